// Parsing a large reply: 50,000 grade-like rows (about 10 MB) from the wire
// bytes to records, the way a screen receives them. BM_ParseGradesVsDom
// sets the whole read against Boost.JSON's DOM parse alone of the same bytes
// in the same run (the two in turn, the order swapped every round), giving the
// share that goes past the parse: the field copies and lookups. The
// matriculation list and the catalogue are set against their parse the same way.
#include "core/json/json_read.h"
#include "core/json/shared_texts.h"
#include "core/net/api_reply.h"
#include "modules/biblioteca/biblio_records.h"
#include "modules/foi_matricole/foi_matricole_providers.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

struct GradeRow {
    qint64 id;
    QString cnp;
    QString materie;
    QString nota;
    QString data;
    QString tip;
    QString observatii;
    qint64 idProfesor;
    bool teza;
};

QByteArray makeReply(int rows)
{
    QByteArray b;
    b.reserve(rows * 210);
    b += R"({"success":true,"data":{"grades":[)";
    for (int i = 0; i < rows; ++i) {
        if (i)
            b += ',';
        b += R"({"id":)" + QByteArray::number(100000 + i) + R"(,"cnp":"50909150400)" + QByteArray::number(i % 10)
            + R"(","materie":"Limba și literatura română","nota":")" + QByteArray::number(1 + i % 10)
            + R"(","data":"2026-10-)" + QByteArray::number(10 + i % 19)
            + R"(","tip":"oral","observatii":"Răspuns foarte bun la lecția de recapitulare","id_profesor":")"
            + QByteArray::number(700 + i % 40) + R"(","teza":)" + (i % 7 == 0 ? "1" : "0") + "}";
    }
    b += "]}}";
    return b;
}

std::vector<GradeRow> parse(const QByteArray &bytes)
{
    HttpResponse r;
    r.json = jr::parse(bytes);
    const json::array list = Reply::listAt(Reply::object(std::move(r)), "grades");
    std::vector<GradeRow> out;
    out.reserve(list.size());
    const jr::SharedTexts shared; // as records::from reads a list
    for (const json::value &v : list) {
        const json::object &o = v.get_object();
        out.push_back({jr::toInt(o, "id"), jr::text(o, "cnp"), jr::text(o, "materie"), jr::text(o, "nota"),
                       jr::text(o, "data"), jr::text(o, "tip"), jr::text(o, "observatii"), jr::toInt(o, "id_profesor"),
                       jr::flag(o, "teza", {"1", "true"})});
    }
    return out;
}

void BM_ParseGrades(benchmark::State &state)
{
    const QByteArray bytes = makeReply(50000);
    for (auto _ : state) {
        auto rows = parse(bytes);
        benchmark::DoNotOptimize(rows.data());
        if (rows.size() != 50000)
            state.SkipWithError("wrong row count");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_ParseGrades)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Processor time of this thread, so that waiting for a processor on a
// loaded machine does not count.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

template <class F>
double secondsOf(F &&f)
{
    const double t0 = cpuSeconds();
    f();
    return cpuSeconds() - t0;
}

// Each round times the DOM parse and every read in turn, starting one step
// further along every round; each read's time over the parse's gives its
// ratio_min/median/max counters (prefixed by its name).
void vsDom(benchmark::State &state, const QByteArray &bytes,
           const std::vector<std::pair<std::string, std::function<void()>>> &reads)
{
    std::vector<std::function<void()>> steps{[&] { benchmark::DoNotOptimize(jr::parse(bytes).has_value()); }};
    for (const auto &r : reads)
        steps.push_back(r.second);
    std::vector<std::vector<double>> ratios(reads.size());
    std::size_t round = 0;
    for (auto _ : state) {
        std::vector<double> t(steps.size());
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const std::size_t i = (round + k) % steps.size();
            t[i] = secondsOf(steps[i]);
        }
        for (std::size_t i = 0; i < reads.size(); ++i)
            ratios[i].push_back(t[i + 1] / t[0]);
        ++round;
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
        std::vector<double> &r = ratios[i];
        std::sort(r.begin(), r.end());
        state.counters[reads[i].first + "ratio_min"] = r.front();
        state.counters[reads[i].first + "ratio_median"] = r[r.size() / 2];
        state.counters[reads[i].first + "ratio_max"] = r.back();
    }
}

void BM_ParseGradesVsDom(benchmark::State &state)
{
    const QByteArray bytes = makeReply(50000);
    vsDom(state, bytes, {{"", [&] { benchmark::DoNotOptimize(parse(bytes).size()); }}});
}
BENCHMARK(BM_ParseGradesVsDom)->Unit(benchmark::kMillisecond)->Iterations(15);

// A page of the matriculation list: 20,000 lower-secondary sheets whose
// school, heads and dates repeat, the names and places differ.
QByteArray makeMatriculationPage(int rows)
{
    QByteArray b;
    b.reserve(rows * 560);
    b += R"({"success":true,"data":{"total":)" + QByteArray::number(rows) + R"(,"rows":[)";
    for (int i = 0; i < rows; ++i) {
        if (i)
            b += ',';
        b += R"({"id_catalog_documente_elev_fm":)" + QByteArray::number(1 + i) + R"(,"id_judet":"4","id_unit_sc":)"
            + QByteArray::number(1200 + i % 3) + R"(,"cnp":"50909150)" + QByteArray::number(10000 + i)
            + R"(","nr_registru":")" + QByteArray::number(i % 400) + R"(","data_registru":"2026-06-2)"
            + QByteArray::number(i % 8) + R"(","director":"Prof. Ionescu Maria","secretar":"Popa Elena",)"
            + R"("antet":"ROMÂNIA","numele_prenumele":"Popescu Andrei )" + QByteArray::number(i)
            + R"(","unitate":"Școala Gimnazială nr. 1 Bacău","minister":"Ministerul Educației",)"
            + R"("nationalitatea":"română","data_si_locul_nasterii":"15.09.2010, Bacău","tata":"Popescu Ion",)"
            + R"("mama":"Popescu Ana","adeve_matrico":"FOAIE MATRICOLĂ","mentiuni":null,"cnp_unitate":"4353250",)"
            + R"("cif":"RO 4353250","stat_cp":"0","stat_1":"1","stat_2":"","stat_3":null,"stat_4":"0000-00-00"})";
    }
    b += "]}}";
    return b;
}

// The reply's data object, as the services hand it to the readers.
json::object dataOf(const QByteArray &bytes)
{
    HttpResponse r;
    r.json = jr::parse(bytes);
    json::object reply = Reply::object(std::move(r));
    return std::move(reply.at("data").as_object());
}

// A catalogue of 50,000 titles: authors, call numbers and kinds repeat.
QByteArray makeCatalogue(int rows)
{
    QByteArray b;
    b.reserve(rows * 190);
    b += R"({"success":true,"data":{"titluri":[)";
    static const char *const tipuri[] = {"carte", "periodic", "pdf", "audio", "video", "harta"};
    static const char *const autori[] = {"Ion Creangă", "Mihai Eminescu", "Liviu Rebreanu", "Marin Preda"};
    for (int i = 0; i < rows; ++i) {
        if (i)
            b += ',';
        b += R"({"id_titlu":)" + QByteArray::number(i + 1) + R"(,"titlu":"Amintiri din copilărie, volumul )"
            + QByteArray::number(i) + R"(","autorul":")" + autori[i % 4] + R"(","cota":"821.135.1-3)"
            + QByteArray::number(i % 10) + R"(","tip":")" + tipuri[i % 6] + R"(","nr_exemplare":")"
            + QByteArray::number(i % 7) + R"(","nr_disponibile":)" + QByteArray::number(i % 3) + "}";
    }
    b += "]}}";
    return b;
}

// The matriculation list and the library's catalogue, each read by its
// reader and, in the same run, by a plain loop over its records without
// shared texts (as they were read before).
void BM_MatriculationListVsDom(benchmark::State &state)
{
    const QByteArray page = makeMatriculationPage(20000);
    auto reader = [&] {
        qint64 total = 0;
        benchmark::DoNotOptimize(FoiMatricoleProviders::rowsOfList(dataOf(page), NivelFM::gim, total).size());
    };
    auto plain = [&] {
        const json::object data = dataOf(page);
        QList<DocumentMaster> rows;
        for (const json::value &v : data.at("rows").get_array())
            rows.append(DocumentMaster::fromJson(v.get_object(), NivelFM::gim));
        benchmark::DoNotOptimize(rows.size());
    };
    vsDom(state, page, {{"", reader}, {"plain_", plain}});
}
BENCHMARK(BM_MatriculationListVsDom)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_CatalogueVsDom(benchmark::State &state)
{
    const QByteArray catalogue = makeCatalogue(50000);
    auto reader = [&] {
        const json::object data = dataOf(catalogue);
        benchmark::DoNotOptimize(Biblio::Titlu::list(data.at("titluri").get_array()).size());
    };
    auto plain = [&] {
        const json::object data = dataOf(catalogue);
        QList<Biblio::Titlu> rows;
        for (const json::value &v : data.at("titluri").get_array())
            rows.append(Biblio::Titlu::from(v.get_object()));
        benchmark::DoNotOptimize(rows.size());
    };
    vsDom(state, catalogue, {{"", reader}, {"plain_", plain}});
}
BENCHMARK(BM_CatalogueVsDom)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
