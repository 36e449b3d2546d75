// The competence-certificate register at its heaviest: 2,000 records read
// into the register (statuses, missing lists and counts, once per load) and
// the shown list filtered by status and search text. Goal for both together
// under 16 ms, one frame.
#include "modules/certificate/cert_competente.h"

#include <benchmark/benchmark.h>

namespace {

// Times the building of the certificate register from raw records and two filterings of it.
// records makes the input once; each pass builds a new register from it with this list of field
// names, then asks for one list with a search text alone and one with a status as well. The names
// must match the keys written in records, or a field would be absent from all the rows.
const QStringList kPrint = {QStringLiteral("nume"),
                            QStringLiteral("prenume"),
                            QStringLiteral("cnp"),
                            QStringLiteral("data_nasterii"),
                            QStringLiteral("nivel"),
                            QStringLiteral("serie_certificat"),
                            QStringLiteral("numar_certificat"),
                            QStringLiteral("data_eliberarii"),
                            QStringLiteral("presedinte_comisie"),
                            QStringLiteral("unitate_emitenta")};

QList<json::object> records(int n)
{
    QList<json::object> out;
    for (int i = 0; i < n; ++i) {
        json::object o;
        o["id"] = i;
        o["nume"] = jr::toJson(QStringLiteral("Ionescu%1").arg(i));
        o["initiala"] = "M.";
        o["prenume"] = i % 2 ? "Ana Maria" : "Ștefan";
        o["clasa"] = jr::toJson(QStringLiteral("a XII-a %1").arg(QChar(u'A' + i % 5)));
        // Every seventh record has an empty CNP and is marked "manual" below, 286 of 2,000. With
        // the empty series on every third record, 1,143 records have all the kPrint fields filled.
        o["cnp"] = i % 7 ? jr::toJson(QString::number(5050101000000LL + i)) : json::string("");
        if (i % 7 == 0)
            o["match_status"] = "manual";
        o["data_nasterii"] = "01/01/2005";
        o["nivel"] = "Utilizator avansat";
        o["serie_certificat"] = i % 3 ? "CL" : "";
        o["numar_certificat"] = jr::toJson(QString::number(1000 + i));
        o["data_eliberarii"] = "2026-06-15";
        o["presedinte_comisie"] = "Prof. Marinescu Dan";
        o["unitate_emitenta"] = "Colegiul Național Bacău";
        // The value is a string that itself holds JSON text, not a nested object.
        o["competente_json"] = R"({"receptare":"avansat","producere":"mediu"})";
        out << o;
    }
    return out;
}

void BM_CountsAndFilter(benchmark::State &state)
{
    const QList<json::object> rows = records(2000);
    for (auto _ : state) {
        // Built inside the loop because the cost of a load is part of the figure.
        const Certificate::Competente::Registru reg = Certificate::Competente::Registru::din(rows, kPrint);
        // "ana" occurs in the first name of the odd records, "Ana Maria", so half the rows hold
        // it. No status is given here.
        auto all = reg.filtrate(std::nullopt, QStringLiteral("ana"));
        // The class "a XII-a C" belongs to records with i % 5 == 2, which is 400 of them; the
        // status narrows these further. The search text is in lower case while the class is not.
        auto gata = reg.filtrate(2, QStringLiteral("xii-a c"));
        benchmark::DoNotOptimize(reg.nrGata);
        benchmark::DoNotOptimize(all);
        benchmark::DoNotOptimize(gata);
    }
}
BENCHMARK(BM_CountsAndFilter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
