// The competence certificate's supplement at its heaviest: page 1 with
// every field filled and a 6 x 5 CAP III grid of long descriptors on page
// 2, built and written as a PDF (goal under 300 ms).
#include "bench_gui_main.h"
#include "modules/certificate/cert_supliment_pdf_service.h"

#include <benchmark/benchmark.h>

namespace {

// Gives the flat record that BM_Supliment6x5 passes to the service next to the arrays from
// competente() and grila(). The fields are plain texts, dates included, and they come in two
// written forms: year first for the issue date, day first for the birth date.
json::object certificat()
{
    json::object c;
    c["subtip"] = "strain";
    c["limba"] = "engleză";
    c["nume"] = "Popescu";
    c["initiala"] = "I";
    c["prenume"] = "Ana-Maria";
    c["cnp"] = "6090512040021";
    c["serie_supliment"] = "SB";
    c["numar_supliment"] = "004217";
    c["unitate_emitenta"] = "Colegiul Național „Vasile Alecsandri” Bacău";
    c["data_eliberarii"] = "2026-07-09";
    c["nr_inreg_supliment"] = "1234";
    c["sediu_unitate"] = "Str. Vasile Alecsandri nr. 37, Bacău";
    c["cif"] = "RO 4353250";
    c["data_nasterii"] = "12.05.2009";
    c["loc_nastere"] = "Bacău";
    c["nationalitate"] = "română";
    c["domiciliu"] = "Str. Lungă nr. 3, bl. 4, sc. B, ap. 12, Bacău";
    c["presedinte_comisie"] = "Ionescu Maria";
    c["nume_secretar"] = "Vasile Dan";
    // A JSON text held in a string field, not a nested object. Its four keys are the same ones
    // competente() lists, so a key renamed here must be renamed there too.
    c["competente_json"] = R"({"ascultare": "B2", "citire": "C1", "scriere": "B1", "vorbire": "B2"})";
    return c;
}

json::array competente()
{
    json::array a;
    for (const char *k : {"ascultare", "citire", "scriere", "vorbire"}) {
        json::object o;
        o["cheie"] = k;
        // The label is the key in capitals: "citire" gives "CITIRE". The keys are plain ASCII, so
        // reading them as Latin-1 loses nothing.
        o["eticheta"] = jr::toJson(QString::fromLatin1(k).toUpper());
        a.push_back(o);
    }
    return a;
}

json::object grila()
{
    json::object g;
    g["titlu"] = "CAPITOLUL III - Descrierea nivelurilor de competență";
    // Five headings go with four cells per row, because a row keeps its level under "nivel", apart
    // from "celule".
    json::array cols{"Nivel", "Ascultare", "Citire", "Scriere", "Vorbire"};
    g["coloane"] = cols;
    json::array rows;
    for (const char *n : {"A1", "A2", "B1", "B2", "C1", "C2"}) {
        json::object r;
        r["nivel"] = n;
        json::array cells;
        // The cells of a row differ in their last number alone, 1 to 4, and the line break before
        // it makes each descriptor at least two lines high.
        for (int c = 0; c < 4; ++c)
            cells.push_back(jr::toJson(QStringLiteral("Pot înțelege expresii familiare și cuvinte de bază privind "
                                                      "propria persoană, familia și mediul concret imediat, "
                                                      "atunci când se vorbește rar și clar.\nDescriptorul %1.")
                                           .arg(c + 1)));
        r["celule"] = cells;
        rows.push_back(r);
    }
    g["randuri"] = rows;
    return g;
}

void BM_Supliment6x5(benchmark::State &state)
{
    // The inputs are built before the loop, so the time covers randeaza() and not the making of
    // the JSON.
    const json::object c = certificat();
    const json::array comp = competente();
    const std::optional<json::object> g = grila();
    for (auto _ : state) {
        QByteArray pdf = CertLingvisticSuplimentService::randeaza(g, c, comp, true, QImage());
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(BM_Supliment6x5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
