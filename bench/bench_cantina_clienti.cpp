// The payers list at the size of a school's whole intake: a reply of 2,000
// payers (both kinds, every key of the form) read and turned into the
// list's rows (< 30 ms).
#include "core/json/json_read.h"
#include "modules/cantina/cantina_clienti_model.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// Times the reading of a payers reply into the list's model, with no widget or painting involved.
// reply builds the JSON text once; each pass parses it and passes the array under data.clienti to
// one model that is kept, so from the second pass on the rows of the previous one are replaced.
QByteArray reply(int n)
{
    boost::json::array a;
    for (int i = 0; i < n; ++i) {
        // One payer in seven is of the PJ kind: 286 of 2,000, starting with row 0. The two kinds
        // carry different keys, so a row lacks those of the other kind.
        const bool pj = i % 7 == 0;
        boost::json::object c{
            {"id_client", i + 1}, {"tip", pj ? "PJ" : "PF"}, {"adresa", "Str. Mărășești nr. 12, Bacău"}, {"nr_elevi", i % 4}};
        if (pj) {
            c["denumire"] = "SC Firma " + std::to_string(i) + " SRL";
            c["cui"] = "RO" + std::to_string(10000000 + i);
            c["cod_caen"] = "5629";
            c["nr_reg_com"] = "J04/" + std::to_string(i) + "/2015";
        } else {
            c["denumire"] = "Ionescu M. Andreea " + std::to_string(i);
            c["nume"] = "Ionescu";
            c["prenume"] = "Andreea";
            // The LL suffix keeps the sum in 64 bits, as the number does not fit in 32. Adding up
            // to 1999 leaves it at 13 digits.
            c["cnp"] = std::to_string(2800101040000LL + i);
            c["act_tip"] = "CI";
            c["act_serie"] = "XC";
            c["act_nr"] = std::to_string(100000 + i);
        }
        a.push_back(std::move(c));
    }
    return jr::serialize(boost::json::object{{"success", true}, {"data", {{"clienti", a}}}});
}

void BM_Clienti2000(benchmark::State &state)
{
    const QByteArray body = reply(2000);
    CantinaClientiModel model;
    for (auto _ : state) {
        const std::optional<boost::json::value> v = jr::parse(body);
        model.setRows(v->as_object().at("data").as_object().at("clienti").as_array());
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_Clienti2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The core application is enough here, since the model is used without a view.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
