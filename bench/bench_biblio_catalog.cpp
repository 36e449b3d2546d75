// The library's long lists: a reply of 5,000 titles from the wire bytes to
// rows painted in the catalogue's list, and a reply of 2,000 loans to tiles
// painted in the circulation's loan list (parse, model reset, layout and one
// paint of the visible rows). The figure to hold for each: < 50 ms.
#include "core/json/json_read.h"
#include "core/net/api_reply.h"
#include "core/session/app_context.h"
#include "modules/biblioteca/screens/biblio_catalog_screen.h"
#include "modules/biblioteca/screens/biblio_circulatie_screen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QPixmap>

namespace {

// Builds JSON replies in memory and times the path from those bytes to a painted pixmap. makeReply
// and makeLoans write the texts once, before timing starts; each pass then parses the text, finds
// the row array under "data", hands it to the view's data and renders into a pixmap. The widgets
// live across passes, so a pass replaces the rows of an existing list. main must have built the
// QApplication before a benchmark body runs, since the bodies create widgets and pixmaps.
QByteArray makeReply(int rows)
{
    QByteArray b;
    // 180 bytes a row is more than the longest row built here, so the buffer is allocated once:
    // 900,000 bytes for 5,000 rows.
    b.reserve(rows * 180);
    b += R"({"success":true,"data":{"titluri":[)";
    static const char *const tipuri[] = {"carte", "periodic", "pdf", "audio", "video", "harta"};
    for (int i = 0; i < rows; ++i) {
        if (i)
            b += ',';
        b += R"({"id_titlu":)" + QByteArray::number(i + 1) + R"(,"titlu":"Amintiri din copilărie, volumul )"
             + QByteArray::number(i) + R"(","autorul":"Ion Creangă","cota":"821.135.1-31","tip":")" + tipuri[i % 6]
             + R"(","nr_exemplare":)" + QByteArray::number(i % 7) + R"(,"nr_disponibile":)" + QByteArray::number(i % 3) + "}";
    }
    b += "]}}";
    return b;
}

void BM_CatalogShows5000Titles(benchmark::State &state)
{
    const QByteArray wire = makeReply(5000);
    BiblioTitluModel model;
    QListView view;
    view.setModel(&model);
    // A view does not take ownership of its delegate; the parent passed here is what frees it.
    view.setItemDelegate(new BiblioTitluDelegate(&view));
    // Lets the view take one size for all items instead of asking the delegate for each of the
    // 5,000.
    view.setUniformItemSizes(true);
    view.resize(1280, 700);
    view.show();
    QPixmap target(view.size());
    for (auto _ : state) {
        // Parsed anew in each pass, so that the time includes it. The key "titluri" must stay the
        // same as in makeReply, as the result is used without a check.
        const std::optional<json::value> v = jr::parse(wire);
        const json::array *rows = jr::arrayAt(*jr::objectAt(v->as_object(), "data"), "titluri");
        model.setRows(*rows);
        view.render(&target);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK(BM_CatalogShows5000Titles)->Unit(benchmark::kMillisecond);

QByteArray makeLoans(int rows)
{
    QByteArray b;
    b.reserve(rows * 260);
    b += R"({"success":true,"data":{"imprumuturi":[)";
    static const char *const stari[] = {"activ", "intarziat", "returnat"};
    for (int i = 0; i < rows; ++i) {
        if (i)
            b += ',';
        // Only stare_efectiva cycles through the three states, while stare stays "activ": row 1
        // has "intarziat" beside "activ".
        b += R"({"id_imprumut":)" + QByteArray::number(i + 1) + R"(,"stare_efectiva":")" + stari[i % 3]
             + R"(","stare":"activ","zile_diferenta":)" + QByteArray::number(i % 9)
             + R"(,"denumire_titlu":"Amintiri din copilărie","nume_client":"Vasilescu Ana","inventar":")"
             + QByteArray::number(1000 + i) + R"(","data_scadenta":"2026-12-30","data_retur":"2026-12-20"})";
    }
    b += "]}}";
    return b;
}

void BM_LoansShow2000Tiles(benchmark::State &state)
{
    const QByteArray wire = makeLoans(2000);
    // A context nobody answers: painting the tiles asks nothing.
    AppContext ctx(QUrl(QStringLiteral("https://localhost")), std::make_unique<MemoryCredentialStore>());
    BiblioImprumutList list(ctx, nullptr, false, [] {});
    list.resize(1280, 700);
    list.show();
    QPixmap target(list.size());
    for (auto _ : state) {
        const std::optional<json::value> v = jr::parse(wire);
        const json::array *rows = jr::arrayAt(*jr::objectAt(v->as_object(), "data"), "imprumuturi");
        list.setLoans(jr::objects(*rows));
        list.render(&target);
        benchmark::DoNotOptimize(list.loans().size());
    }
}
BENCHMARK(BM_LoansShow2000Tiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    // It replaces a value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
