// The global template library of a large back end: 1,000 templates over
// the eighteen kinds and a few unknown keys, grouped, each group sorted by
// name and the groups by label, as every load and chip choice does (budget
// 16 ms, one frame); the own library's grouping by type; and 2,000 stored
// documents read from the back end's reply into the store's list model
// (budget 30 ms).
#include "modules/contracte/contracte_documente.h"
#include "modules/contracte/contracte_templates.h"

#include <benchmark/benchmark.h>

namespace {

// Makes templates whose category and name follow from the index, so each run sorts and groups the
// same data. BM_GroupOwn takes its records from here too.
QList<Contracte::TemplateGlobal> makeGlobal(int n)
{
    using namespace Contracte;
    QList<TemplateGlobal> out;
    const QList<DocumentKind> &kinds = documentKinds();
    for (int i = 0; i < n; ++i) {
        TemplateGlobal t;
        t.id = i + 1;
        // Indexes divisible by 23 get a made-up key: 0, 23 and 46 give categorie_0, categorie_2
        // and categorie_1. With 1,000 templates that is 44 of them; the rest go round the known
        // kinds.
        t.categorie = i % 23 == 0 ? QStringLiteral("categorie_%1").arg(i % 3)
                                  : QString::fromLatin1(kinds[i % kinds.size()].key);
        // The names mix a capital with diacritics and a lower-case start. The number is scattered:
        // with n = 1000, indexes 1, 2 and 3 give 919, 838 and 757. As 7919 shares no factor with
        // 1000, no number comes twice, and the sort gets unsorted input. The product fits an int
        // up to about 271,000 templates.
        t.denumire = QStringLiteral("%1 model %2 — Școala Gimnazială")
                         .arg(i % 2 ? QStringLiteral("Înștiințare") : QStringLiteral("cerere"))
                         .arg((i * 7919) % n);
        t.fisierNume = QStringLiteral("model_%1.docx").arg(i);
        out.append(t);
    }
    return out;
}

// One pass covers both the grouping and the list of categories present, so the reported time is
// their sum.
void BM_GroupGlobal(benchmark::State &state)
{
    const QList<Contracte::TemplateGlobal> templates = makeGlobal(1000);
    for (auto _ : state) {
        auto groups = Contracte::groupGlobal(templates, std::nullopt);
        auto chips = Contracte::presentCategories(templates);
        benchmark::DoNotOptimize(groups);
        benchmark::DoNotOptimize(chips);
    }
}
BENCHMARK(BM_GroupGlobal)->Unit(benchmark::kMillisecond);

void BM_GroupOwn(benchmark::State &state)
{
    QList<Contracte::TemplatePersonal> own;
    // The category becomes the type, so the own library has the same spread of keys as the global
    // one.
    for (const Contracte::TemplateGlobal &g : makeGlobal(1000)) {
        Contracte::TemplatePersonal t;
        t.id = g.id;
        t.tip = g.categorie;
        t.denumire = g.denumire;
        own.append(t);
    }
    for (auto _ : state) {
        auto groups = Contracte::groupOwnByType(own);
        benchmark::DoNotOptimize(groups);
    }
}
BENCHMARK(BM_GroupOwn)->Unit(benchmark::kMillisecond);

// The rows stay as parsed JSON outside the loop; the timed part is the reading into records and
// the filling of the model, without the parsing of a reply text.
void BM_LoadDocuments(benchmark::State &state)
{
    json::array rows;
    for (int i = 0; i < 2000; ++i) {
        rows.push_back(json::object{{"id", i + 1},
                                    {"abonat_id", 1},
                                    {"tip", i % 3 ? "adeverinta" : "cerere"},
                                    {"titlu", QStringLiteral("Adeverință elev %1 — Școala Gimnazială").arg(i).toStdString()},
                                    {"numar_document", std::to_string(100 + i)},
                                    {"data_document", "2026-03-05"},
                                    {"fisier_nume", "Adeverinta.docx"},
                                    {"fisier_dimensiune", 14336},
                                    {"template_denumire", i % 2 ? json::value("Adeverință de elev") : json::value(nullptr)},
                                    {"observatii", "Popescu Ana, clasa a IX-a A"},
                                    {"status", i % 5 ? "draft" : "finalizat"}});
    }
    for (auto _ : state) {
        // The list is moved into the model below, so it has to be built anew in each pass. The
        // model is also created and destroyed inside the timed part.
        QList<Contracte::DocumentMeu> docs;
        docs.reserve(2000);
        for (const json::value &v : rows)
            docs.append(Contracte::DocumentMeu::fromJson(v.as_object()));
        Contracte::DocumenteModel model;
        model.setRecords(std::move(docs));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_LoadDocuments)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
