// Parsing a large reply: 50,000 grade-like rows (about 10 MB) from the wire
// bytes to records, the way a screen receives them. BM_ParseGradesVsDom
// sets the whole read against Boost.JSON's DOM parse alone of the same bytes
// in the same run (the two in turn, the order swapped every round), giving the
// share that goes past the parse: the field copies and lookups. The
// matriculation list and the catalogue are set against their parse the same way.
// BM_ParseGradesVsSimdjson and BM_GradeBookVsSimdjson set the reads against
// simdjson's DOM-to-records of the same reply, the second with the teacher's
// grade book records as the service reads them.
#include "core/json/json_read.h"
#include "core/json/shared_texts.h"
#include "core/net/api_reply.h"
#include "core/records/cadre_models.h"
#include "core/records/shared_list.h"
#include "modules/biblioteca/biblio_records.h"
#include "modules/foi_matricole/foi_matricole_providers.h"

#include <benchmark/benchmark.h>
#include <boost/json/basic_parser_impl.hpp>

#include <QString>

#ifdef VELATRO_HAVE_SIMDJSON
#include <simdjson.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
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
             + R"(","materie":"Limba și literatura română","nota":")" + QByteArray::number(1 + i % 10) + R"(","data":"2026-10-)"
             + QByteArray::number(10 + i % 19) + R"(","tip":"oral","observatii":"Răspuns foarte bun la lecția de recapitulare","id_profesor":")"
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

// The rows read straight from the bytes, without a DOM: the parser's events
// land in one row's fields through the same lenient rules (a number in a text
// field reads as its text, an id from a number or a digit text, the flag from
// its text form), measured beside the DOM read to see what reading without a
// DOM is worth. The fields by position in the record.
enum Field { fId, fCnp, fMaterie, fNota, fData, fTip, fObservatii, fIdProfesor, fTeza, fNone };

Field fieldOf(std::string_view k)
{
    static constexpr std::string_view names[] = {"id",  "cnp",        "materie",     "nota", "data",
                                                 "tip", "observatii", "id_profesor", "teza"};
    for (int i = 0; i < fNone; ++i)
        if (names[i] == k)
            return Field(i);
    return fNone;
}

struct RowBuilder {
    GradeRow row{};
    Field field = fNone;

    QString *textField()
    {
        switch (field) {
        case fCnp:
            return &row.cnp;
        case fMaterie:
            return &row.materie;
        case fNota:
            return &row.nota;
        case fData:
            return &row.data;
        case fTip:
            return &row.tip;
        case fObservatii:
            return &row.observatii;
        default:
            return nullptr;
        }
    }
    qint64 *intField() { return field == fId ? &row.id : field == fIdProfesor ? &row.idProfesor : nullptr; }
    // Scalars other than a plain text or integer take the DOM readers' own route.
    void other(const json::value &v)
    {
        if (QString *t = textField())
            *t = jr::text(&v);
        else if (qint64 *n = intField())
            *n = jr::toInt(&v);
        else if (field == fTeza)
            row.teza = jr::flag(&v, {"1", "true"});
    }
    void string(std::string_view s)
    {
        if (QString *t = textField())
            *t = jr::fromJson(json::string_view(s.data(), s.size()));
        else if (field != fNone)
            other(json::value(json::string_view(s.data(), s.size())));
    }
    void integer(int64_t n)
    {
        if (qint64 *i = intField())
            *i = n;
        else if (QString *t = textField())
            *t = QString::number(n);
        else if (field == fTeza)
            row.teza = n == 1;
    }
};

struct GradesHandler {
    constexpr static std::size_t max_object_size = std::size_t(-1);
    constexpr static std::size_t max_array_size = std::size_t(-1);
    constexpr static std::size_t max_key_size = std::size_t(-1);
    constexpr static std::size_t max_string_size = std::size_t(-1);

    std::vector<GradeRow> *out = nullptr;
    RowBuilder b;
    int depth = 0;       // containers open
    bool inData = false; // the root's "data" object is open
    bool inList = false; // data's "grades" array is open
    std::string key, part;

    bool inRow() const { return inList && depth == 4; }
    bool open()
    {
        ++depth;
        if (depth == 2 && key == "data")
            inData = true;
        else if (depth == 3 && inData && key == "grades")
            inList = true;
        else if (inList && depth == 4)
            b = RowBuilder{};
        else if (inRow())
            b.field = fNone;
        return true;
    }
    bool close()
    {
        if (inList && depth == 4)
            out->push_back(std::move(b.row));
        else if (inList && depth == 3)
            inList = false;
        else if (inData && depth == 2)
            inData = false;
        --depth;
        return true;
    }
    bool on_document_begin(json::error_code &) { return true; }
    bool on_document_end(json::error_code &) { return true; }
    bool on_array_begin(json::error_code &) { return open(); }
    bool on_array_end(std::size_t, json::error_code &) { return close(); }
    bool on_object_begin(json::error_code &) { return open(); }
    bool on_object_end(std::size_t, json::error_code &) { return close(); }
    bool on_string_part(json::string_view s, std::size_t, json::error_code &)
    {
        part.append(s.data(), s.size());
        return true;
    }
    bool on_string(json::string_view s, std::size_t, json::error_code &)
    {
        if (inRow()) {
            if (part.empty()) {
                b.string(std::string_view(s.data(), s.size()));
            } else {
                part.append(s.data(), s.size());
                b.string(part);
            }
        }
        part.clear();
        return true;
    }
    bool on_key_part(json::string_view s, std::size_t, json::error_code &)
    {
        part.append(s.data(), s.size());
        return true;
    }
    bool on_key(json::string_view s, std::size_t, json::error_code &)
    {
        part.append(s.data(), s.size());
        key.swap(part);
        part.clear();
        if (inRow())
            b.field = fieldOf(key);
        return true;
    }
    bool on_number_part(json::string_view, json::error_code &) { return true; }
    bool on_int64(int64_t i, json::string_view, json::error_code &)
    {
        if (inRow())
            b.integer(i);
        return true;
    }
    bool on_uint64(uint64_t u, json::string_view, json::error_code &)
    {
        if (inRow())
            b.other(json::value(u));
        return true;
    }
    bool on_double(double d, json::string_view, json::error_code &)
    {
        if (inRow())
            b.other(std::isfinite(d) ? json::value(d) : json::value(nullptr));
        return true;
    }
    bool on_bool(bool v, json::error_code &)
    {
        if (inRow())
            b.other(json::value(v));
        return true;
    }
    bool on_null(json::error_code &)
    {
        if (inRow())
            b.other(json::value(nullptr));
        return true;
    }
    bool on_comment_part(json::string_view, json::error_code &) { return true; }
    bool on_comment(json::string_view, json::error_code &) { return true; }
};

std::vector<GradeRow> parseHandler(const QByteArray &bytes)
{
    std::vector<GradeRow> out;
    out.reserve(50000);
    const jr::SharedTexts shared;
    json::basic_parser<GradesHandler> p(json::parse_options{});
    p.handler().out = &out;
    json::error_code ec;
    p.write_some(false, bytes.constData(), size_t(bytes.size()), ec);
    if (ec)
        out.clear();
    return out;
}

bool sameRows(const std::vector<GradeRow> &a, const std::vector<GradeRow> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const GradeRow &x, const GradeRow &y) {
        return x.id == y.id && x.cnp == y.cnp && x.materie == y.materie && x.nota == y.nota && x.data == y.data
               && x.tip == y.tip && x.observatii == y.observatii && x.idProfesor == y.idProfesor && x.teza == y.teza;
    });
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

template<class F>
double secondsOf(F &&f)
{
    const double t0 = cpuSeconds();
    f();
    return cpuSeconds() - t0;
}

using Reads = std::vector<std::pair<std::string, std::function<void()>>>;

// Each round times the base and every read in turn, starting one step
// further along every round; each read's time over the base's gives its
// ratio_min/median/max counters (prefixed by its name).
void vsBase(benchmark::State &state, const std::function<void()> &base, const Reads &reads)
{
    std::vector<std::function<void()>> steps{base};
    for (const auto &r : reads)
        steps.push_back(r.second);
    std::vector<std::vector<double>> ratios(reads.size());
    // The first read over each other read in the same round ("over_<name>").
    std::vector<std::vector<double>> over(reads.size());
    std::size_t round = 0;
    for (auto _ : state) {
        std::vector<double> t(steps.size());
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const std::size_t i = (round + k) % steps.size();
            t[i] = secondsOf(steps[i]);
        }
        for (std::size_t i = 0; i < reads.size(); ++i)
            ratios[i].push_back(t[i + 1] / t[0]);
        for (std::size_t i = 1; i < reads.size(); ++i)
            over[i].push_back(t[1] / t[i + 1]);
        ++round;
    }
    auto put = [&state](const std::string &name, std::vector<double> &r) {
        std::sort(r.begin(), r.end());
        state.counters[name + "ratio_min"] = r.front();
        state.counters[name + "ratio_median"] = r[r.size() / 2];
        state.counters[name + "ratio_max"] = r.back();
    };
    for (std::size_t i = 0; i < reads.size(); ++i)
        put(reads[i].first, ratios[i]);
    for (std::size_t i = 1; i < reads.size(); ++i)
        put("over_" + reads[i].first, over[i]);
    // The machine's load over the last minute, beside the ratios.
    double load = 0;
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    state.counters["load_1min"] = load;
}

// The base is Boost.JSON's DOM parse alone of the same bytes.
void vsDom(benchmark::State &state, const QByteArray &bytes, const Reads &reads)
{
    vsBase(
        state, [&] { benchmark::DoNotOptimize(jr::parse(bytes).has_value()); }, reads);
}

void BM_ParseGradesVsDom(benchmark::State &state)
{
    const QByteArray bytes = makeReply(50000);
    if (!sameRows(parse(bytes), parseHandler(bytes))) {
        state.SkipWithError("the parser handler read other records");
        return;
    }
    vsDom(state, bytes,
          {{"", [&] { benchmark::DoNotOptimize(parse(bytes).size()); }},
           {"handler_", [&] { benchmark::DoNotOptimize(parseHandler(bytes).size()); }}});
}
BENCHMARK(BM_ParseGradesVsDom)->Unit(benchmark::kMillisecond)->Iterations(15);

#ifdef VELATRO_HAVE_SIMDJSON
// What a program would write with simdjson instead: its DOM parse of the same
// reply, then the same records with the same fields, their texts decoded as
// ours are (one shared string for equal short texts), ids from numbers or
// digit texts, the flag from 1. The parser and the padded copy of the bytes
// are made once, as a program reading many replies keeps them.
qint64 simdInt(simdjson::dom::element e)
{
    int64_t n = 0;
    if (e.get_int64().get(n) == simdjson::SUCCESS)
        return n;
    std::string_view s;
    if (e.get_string().get(s) == simdjson::SUCCESS)
        std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

QString simdText(simdjson::dom::element e)
{
    std::string_view s;
    if (e.get_string().get(s) == simdjson::SUCCESS)
        return jr::fromJson(json::string_view(s.data(), s.size()));
    int64_t n = 0;
    if (e.get_int64().get(n) == simdjson::SUCCESS)
        return QString::number(n);
    return QString();
}

std::vector<GradeRow> parseSimdjson(simdjson::dom::parser &parser, const simdjson::padded_string &bytes)
{
    std::vector<GradeRow> out;
    simdjson::dom::array list;
    if (parser.parse(bytes)["data"]["grades"].get_array().get(list) != simdjson::SUCCESS)
        return out;
    out.reserve(list.size());
    const jr::SharedTexts shared;
    for (simdjson::dom::element v : list) {
        simdjson::dom::object o;
        if (v.get_object().get(o) != simdjson::SUCCESS)
            continue;
        int64_t teza = 0;
        if (o["teza"].get_int64().get(teza) != simdjson::SUCCESS)
            teza = 0;
        out.push_back({simdInt(o["id"]), simdText(o["cnp"]), simdText(o["materie"]), simdText(o["nota"]), simdText(o["data"]),
                       simdText(o["tip"]), simdText(o["observatii"]), simdInt(o["id_profesor"]), teza == 1});
    }
    return out;
}

// The same rows through simdjson's On-Demand front end, into the same builder.
std::vector<GradeRow> parseOndemand(simdjson::ondemand::parser &parser, const simdjson::padded_string &bytes)
{
    namespace od = simdjson::ondemand;
    std::vector<GradeRow> out;
    out.reserve(50000);
    const jr::SharedTexts shared;
    od::document doc;
    od::array list;
    if (parser.iterate(bytes).get(doc) || doc["data"]["grades"].get_array().get(list))
        return out;
    for (auto element : list) {
        od::object o;
        if (element.get_object().get(o))
            continue;
        RowBuilder b;
        for (auto member : o) {
            std::string_view k;
            od::value v;
            if (member.unescaped_key().get(k) || member.value().get(v))
                return {};
            b.field = fieldOf(k);
            if (b.field == fNone)
                continue;
            od::json_type type;
            if (v.type().get(type))
                return {};
            std::string_view text;
            int64_t n = 0;
            switch (type) {
            case od::json_type::string:
                if (v.get_string().get(text))
                    return {};
                b.string(text);
                break;
            case od::json_type::number:
                if (v.get_int64().get(n) == simdjson::SUCCESS)
                    b.integer(n);
                else
                    b.other(json::parse(json::string_view(std::string_view(v.raw_json_token()))));
                break;
            case od::json_type::boolean: {
                bool t = false;
                if (v.get_bool().get(t))
                    return {};
                b.other(json::value(t));
                break;
            }
            case od::json_type::null:
                b.other(json::value(nullptr));
                break;
            default:
                break;
            }
        }
        out.push_back(std::move(b.row));
    }
    return out;
}

// Our whole read (and, beside it, the bare DOM parse, the parser handler and
// simdjson's On-Demand read) over simdjson's DOM-to-records of the same
// reply, in turn, the order moved every round; the records must come out equal.
void BM_ParseGradesVsSimdjson(benchmark::State &state)
{
    const QByteArray bytes = makeReply(50000);
    const simdjson::padded_string padded(bytes.constData(), size_t(bytes.size()));
    simdjson::dom::parser parser;
    if (!sameRows(parse(bytes), parseSimdjson(parser, padded))) {
        state.SkipWithError("simdjson read other records");
        return;
    }
    simdjson::ondemand::parser ondemand;
    if (!sameRows(parse(bytes), parseOndemand(ondemand, padded))) {
        state.SkipWithError("simdjson On-Demand read other records");
        return;
    }
    vsBase(state, [&] { benchmark::DoNotOptimize(parseSimdjson(parser, padded).size()); },
           {{"", [&] { benchmark::DoNotOptimize(parse(bytes).size()); }},
            {"dom_", [&] { benchmark::DoNotOptimize(jr::parse(bytes).has_value()); }},
            {"handler_", [&] { benchmark::DoNotOptimize(parseHandler(bytes).size()); }},
            {"ondemand_", [&] { benchmark::DoNotOptimize(parseOndemand(ondemand, padded).size()); }}});
}
BENCHMARK(BM_ParseGradesVsSimdjson)->Unit(benchmark::kMillisecond)->Iterations(15);

// A class's grade book as the server sends it: 50,000 rows (about 10.6 MB)
// with the members the record reads and the ones it does not.
QByteArray makeGradeBook(int rows)
{
    QByteArray b;
    b.reserve(rows * 215);
    b += R"({"success":true,"data":{"grades":[)";
    for (int i = 0; i < rows; ++i) {
        if (i)
            b += ',';
        b += R"({"id_note_catalog":)" + QByteArray::number(100000 + i) + R"(,"id_elevi_siiir":")"
             + QByteArray::number(5000 + i % 30) + R"(","disciplina":"Limba și literatura română","id_nota":")"
             + QByteArray::number(1 + i % 10) + R"(","nota":")" + QByteArray::number(1 + i % 10) + R"(","data":"2026-10-)"
             + QByteArray::number(10 + i % 19) + R"(","tip":"oral","observatii":"Răspuns bun","id_profesor":")"
             + QByteArray::number(700 + i % 40) + R"(","teza":)" + (i % 7 == 0 ? "1" : "0") + "}";
    }
    b += "]}}";
    return b;
}

// The grade book through its DOM, as the teacher's service read it before
// (the list copied out of the reply) and as it reads it now (the list moved
// out).
QList<Grade> gradeBookOfDom(const QByteArray &bytes, bool copied)
{
    HttpResponse r;
    r.json = jr::parse(bytes);
    json::array rows = copied ? Reply::listAt(Reply::object(static_cast<const HttpResponse &>(r)), "grades", Reply::Missing::Lenient)
                              : Reply::listAt(Reply::object(std::move(r)), "grades", Reply::Missing::Lenient);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const json::value &v) { return !v.is_object(); }), rows.end());
    return records::fromShared<Grade>(rows);
}

// What a program would write with simdjson instead: its DOM, then the same
// records, ids from numbers or digit texts, texts decoded as ours are.
QList<Grade> gradeBookOfSimdjson(simdjson::dom::parser &parser, const simdjson::padded_string &bytes)
{
    QList<Grade> out;
    simdjson::dom::array list;
    if (parser.parse(bytes)["data"]["grades"].get_array().get(list) != simdjson::SUCCESS)
        return out;
    out.reserve(qsizetype(list.size()));
    const jr::SharedTexts shared;
    for (simdjson::dom::element v : list) {
        simdjson::dom::object o;
        if (v.get_object().get(o) != simdjson::SUCCESS)
            continue;
        Grade g;
        g.idNoteCatalog = simdInt(o["id_note_catalog"]);
        g.disciplina = simdText(o["disciplina"]);
        g.idNota = simdInt(o["id_nota"]);
        g.nota = simdText(o["nota"]);
        g.data = simdText(o["data"]);
        out.append(std::move(g));
    }
    return out;
}

// The grade book read by the teacher's service now (through its DOM, the list
// moved), before (the list copied), and Boost.JSON's bare DOM parse, each over
// simdjson's DOM-to-records of the same reply with a kept parser; simdjson
// with a fresh parser per reply beside them. The records must come out equal.
void BM_GradeBookVsSimdjson(benchmark::State &state)
{
    const QByteArray bytes = makeGradeBook(50000);
    const simdjson::padded_string padded(bytes.constData(), size_t(bytes.size()));
    simdjson::dom::parser parser;
    const QList<Grade> anchor = gradeBookOfSimdjson(parser, padded);
    if (anchor.size() != 50000 || gradeBookOfDom(bytes, false) != anchor || gradeBookOfDom(bytes, true) != anchor) {
        state.SkipWithError("the readings differ");
        return;
    }
    vsBase(state, [&] { benchmark::DoNotOptimize(gradeBookOfSimdjson(parser, padded).size()); },
           {{"", [&] { benchmark::DoNotOptimize(gradeBookOfDom(bytes, false).size()); }},
            {"copied_dom_", [&] { benchmark::DoNotOptimize(gradeBookOfDom(bytes, true).size()); }},
            {"dom_", [&] { benchmark::DoNotOptimize(jr::parse(bytes).has_value()); }},
            // simdjson with a parser and a padded copy made for this one reply
            // (a parser kept between replies holds about twice the largest).
            {"fresh_simdjson_", [&] {
                 simdjson::dom::parser fresh;
                 const simdjson::padded_string copy(bytes.constData(), size_t(bytes.size()));
                 benchmark::DoNotOptimize(gradeBookOfSimdjson(fresh, copy).size());
             }}});
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_GradeBookVsSimdjson)->Unit(benchmark::kMillisecond)->Iterations(15);
#else
// Said once at start: without simdjson there is nothing to set the read against.
[[maybe_unused]] const bool simdjsonSkipped = [] {
    std::fputs("bench_parse: simdjson not found at build time; the comparison with it is skipped\n", stderr);
    return true;
}();
#endif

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
             + QByteArray::number(1200 + i % 3) + R"(,"cnp":"50909150)" + QByteArray::number(10000 + i) + R"(","nr_registru":")"
             + QByteArray::number(i % 400) + R"(","data_registru":"2026-06-2)" + QByteArray::number(i % 8)
             + R"(","director":"Prof. Ionescu Maria","secretar":"Popa Elena",)" + R"("antet":"ROMÂNIA","numele_prenumele":"Popescu Andrei )"
             + QByteArray::number(i) + R"(","unitate":"Școala Gimnazială nr. 1 Bacău","minister":"Ministerul Educației",)"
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
