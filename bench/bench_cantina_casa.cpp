// The cash register book of a busy year: a reply of 5,000 movements read,
// turned into the list's rows and painted in the movements list as the tab
// shows it (< 50 ms).
#include "core/json/json_read.h"
#include "modules/cantina/cantina_casa.h"
#include "modules/cantina/screens/cantina_casa_lista.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

namespace {

// Times a cash book reply from JSON text to a painted list, first as a whole and then in two of
// its parts. reply builds the text with a running balance; BM_Registru5000 parses it, computes the
// summary, fills the model and renders the list, while BM_Citire5000 repeats just the parsing and
// BM_Randuri5000 just the filling of the model. Comparing the three shows where a slower total
// comes from, which holds as long as they use the same row count.
QByteArray reply(int n)
{
    boost::json::array a;
    double sold = 250;
    for (int i = 0; i < n; ++i) {
        const bool in = i % 5 != 0;
        const double suma = 20 + i % 40;
        // The balance is carried from row to row. Row 0 is a payment of 20, so 250 becomes 230;
        // row 1 is a receipt of 21 and gives 251.
        sold += in ? suma : -suma;
        boost::json::object m{{"tip", in ? "incasare" : "plata"},
                              {"suma", suma},
                              {"document", (in ? "CH " : "DP ") + std::to_string(100 + i)},
                              {"data", "2025-03-" + std::to_string(10 + i % 19)},
                              {"sold", sold}};
        // Every third row, from row 0 on, lacks the key, so rows without a description are read
        // too.
        if (i % 3)
            m["descriere"] = "Încasare masă elev — Popa Ștefan";
        a.push_back(std::move(m));
    }
    // sold_initial is text while sold_final is a number, so the summary meets both forms. It must
    // match the starting value of sold above; the two totals are fixed and do not follow from the
    // movements.
    return jr::serialize(boost::json::object{
        {"success", true},
        {"data", {{"sold_initial", "250"}, {"total_incasari", 1}, {"total_plati", 2}, {"sold_final", sold}, {"miscari", a}}}});
}

void BM_Registru5000(benchmark::State &state)
{
    const QByteArray body = reply(5000);
    CantinaCasaModel model;
    CantinaCasaLista list(&model, false);
    list.resize(740, 420);
    list.show();
    QPixmap canvas(list.size());
    for (auto _ : state) {
        const std::optional<boost::json::value> v = jr::parse(body);
        const boost::json::object &data = v->as_object().at("data").as_object();
        const QList<Cantina::LinieSumar> sumar = Cantina::sumarRegistru(data);
        model.setMiscari(data.at("miscari").as_array());
        list.render(&canvas);
        benchmark::DoNotOptimize(sumar.size() + model.rowCount());
    }
}
BENCHMARK(BM_Registru5000)->Unit(benchmark::kMillisecond);

// The parts: reading the reply, then the rows' texts.
void BM_Citire5000(benchmark::State &state)
{
    const QByteArray body = reply(5000);
    // The parsed value is a temporary that dies within the pass, so freeing it is timed as well.
    for (auto _ : state)
        benchmark::DoNotOptimize(jr::parse(body));
}
BENCHMARK(BM_Citire5000)->Unit(benchmark::kMillisecond);

void BM_Randuri5000(benchmark::State &state)
{
    // v has to outlive the loop, because miscari is a reference into it.
    const std::optional<boost::json::value> v = jr::parse(reply(5000));
    const boost::json::array &miscari = v->as_object().at("data").as_object().at("miscari").as_array();
    CantinaCasaModel model;
    for (auto _ : state) {
        model.setMiscari(miscari);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_Randuri5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Keeps a platform chosen by the caller and falls back to offscreen when the variable is unset
    // or empty. It must be set before QApplication reads it.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Cantina::addCasaIcons();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
