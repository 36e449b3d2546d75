// The document engine under load: a 500-page table, and the class record
// book of a 35-student class with a full year of grades and absences.
#include "bench_gui_main.h"
#include "documents/carnet/pdf_carnet_service.h"
#include "documents/pdf/pdf_document.h"
#include "modules/biblioteca/biblio_fise_catalog_pdf_service.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

using namespace pdf;

namespace {

// VELATRO_BENCH_PDF_OUT names a folder where one copy of each benchmark's
// document is written, to look at what the writer made.
void keepCopy(const char *name, const QByteArray &pdf)
{
    // Lives for the whole process, so a benchmark that the library calls several times with
    // growing iteration counts still writes its document once.
    static QSet<QString> written;
    const QString dir = qEnvironmentVariable("VELATRO_BENCH_PDF_OUT");
    if (dir.isEmpty() || written.contains(name))
        return;
    // Marked before the file is opened: a folder that can't be written to is tried once per name
    // and not again on each iteration.
    written.insert(name);
    QFile f(dir + QLatin1Char('/') + QLatin1String(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(pdf);
}

// Rows of a five-column register.
Document tableDocument(int rows)
{
    // The document is built from the row number alone, with no random or clock input, so two runs
    // lay out the same text.
    Document doc;
    Section &s = doc.addSection(PageSetup::a4Portrait(32));
    s.header = samePage(stack({text(QStringLiteral("REGISTRU DE TEST"), style(14, true, QColor("#0D47A1"))), spacer(6),
                               rule(2, QColor("#1565C0")), spacer(10)}));
    s.footer = pageNumberFooter(style(8, false, QColor("#9E9E9E")));
    auto t = std::make_shared<Table>();
    t->columns = {Column::pt(30), Column::share(3), Column::share(2), Column::pt(60), Column::pt(60)};
    t->style.grid(Stroke::solid(0.5, QColor("#E0E0E0")));
    t->style.headerBackground = QColor("#1565C0");
    t->style.stripes = {QColor(Qt::white), QColor("#FAFAFA")};
    const TextStyle h = style(8, true, Qt::white);
    const TextStyle b = style(8);
    t->header.push_back({{cell("Nr.", h), cell("Elev", h), cell("Disciplina", h), cell("Data", h), cell("Nota", h)}, {}});
    // The day is 1 + i % 28, padded to two digits, so it stays between 01 and 28 and is a valid
    // March date: row 27 gives 28.03.2025 and row 28 goes back to 01.03.2025. The grade runs from
    // 1 to 10 in the same way.
    for (int i = 1; i <= rows; ++i)
        t->rows.push_back({{cell(QString::number(i), b), cell(QStringLiteral("Elevul Ștefănescu %1").arg(i), b),
                            cell(QStringLiteral("Limba și literatura română"), b),
                            cell(QStringLiteral("%1.03.2025").arg(1 + i % 28, 2, 10, QLatin1Char('0')), b),
                            cell(QString::number(1 + i % 10), style(8, true))},
                           {}});
    s.body.push_back(t);
    return doc;
}

void BM_Table500Pages(benchmark::State &state)
{
    // 31.3 rows fit a page under the header (wrapped subject names make some rows taller): 500 pages.
    const int rows = 15650;
    // Both hold the last iteration's values. The document doesn't change between iterations, so
    // any one of them stands for the rest.
    int pages = 0;
    qint64 bytes = 0;
    const Document doc = tableDocument(rows); // the blocks are the caller's; layout and writing are timed
    for (auto _ : state) {
        LayoutSummary sum;
        const QByteArray pdf = doc.toPdf(&sum);
        pages = sum.pageCount;
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
        // Inside the timed loop: with an output folder set, the first iteration also carries the
        // file write, and later ones leave at the lookup of the name.
        keepCopy("table.pdf", pdf);
    }
    state.counters["pages"] = pages;
    // The lower bound of 1 keeps the division defined if no page was counted.
    state.counters["KB_per_page"] = double(bytes) / 1024.0 / std::max(1, pages);
    // The library multiplies this value by the iteration count and divides by the measured time,
    // so the figure for one iteration is passed, not a running total: 500 pages in each of 2
    // iterations over 1 s shows as 1000 pages per second.
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Table500Pages)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One student's year: 13 subjects, 8 to 14 grades each, up to 9 absences.
QList<json::object> studentYear(int student)
{
    static const char *subjects[] = {"Limba și literatura română",
                                     "Matematică",
                                     "Fizică",
                                     "Chimie",
                                     "Biologie",
                                     "Istorie",
                                     "Geografie",
                                     "Limba engleză",
                                     "Limba franceză",
                                     "Educație fizică",
                                     "Religie",
                                     "Informatică",
                                     "Educație plastică"};
    QList<json::object> out;
    // The bound must equal the number of names in the subject array: a smaller one drops subjects,
    // a larger one reads past the end.
    for (int s = 0; s < 13; ++s) {
        json::object o;
        o["disciplina"] = subjects[s];
        o["profesor"] = jr::toJson(QStringLiteral("Profesor%1 Ionescu").arg(s + 1));
        json::array note, absente;
        // Gives 8 to 14 grades, shifted by student and subject so the books differ in length:
        // student 3, subject 5 has 8 + 8 % 7 = 9.
        const int n = 8 + (student + s) % 7;
        for (int k = 0; k < n; ++k) {
            json::object g;
            // Grades lie between 4 and 10. The step of 5 shares no factor with 7, so seven grades
            // in a row are all different: student 0, subject 0 starts 4, 9, 7.
            g["nota"] = 4 + (student * 7 + s * 3 + k * 5) % 7;
            // Grades come 19 days apart. The furthest is k = 13 in subject 12, 259 days after the
            // start, which is 27 May 2025, so the dates stay inside one school year.
            g["data"] = jr::toJson(QDate(2024, 9, 10).addDays(k * 19 + s).toString(Qt::ISODate));
            note.push_back(g);
        }
        // The count runs from 0 to 9. Student 0 has none in subject 0, so the case without
        // absences is laid out too.
        for (int k = 0; k < (student + s * 2) % 10; ++k) {
            json::object a;
            a["data"] = jr::toJson(QDate(2024, 9, 16).addDays(k * 23 + s).toString(Qt::ISODate));
            // True for the first, fourth and seventh absence, which puts both kinds in a list of
            // two or more.
            a["motivat"] = (k % 3 == 0);
            absente.push_back(a);
        }
        // Both lists are stored even when empty, so each subject object has the same four keys.
        o["note"] = note;
        o["absente"] = absente;
        out << o;
    }
    return out;
}

std::vector<QList<json::object>> classYears()
{
    // The position in this list is the student's number: studentName() and the grades are paired
    // by it later, so the order must be kept.
    std::vector<QList<json::object>> years;
    for (int i = 0; i < 35; ++i)
        years.push_back(studentYear(i));
    return years;
}

// Each page object of Qt's writer carries one /Contents entry.
int pageCount(const QByteArray &pdf) { return int(pdf.count("/Contents")); }

// Used both for our PDFs and for the JSON given to the script, as is studentName(), so the two
// sides draw the same text.
const QString kClass = QStringLiteral("a VIII-a A");
// Takes a zero-based index and shows it from one: index 0 is "Elevul 1 Ștefănescu".
QString studentName(size_t i) { return QStringLiteral("Elevul %1 Ștefănescu").arg(i + 1); }

// The record books of a 35-student class, one document each.
QList<QByteArray> classRecordBooks(const std::vector<QList<json::object>> &years)
{
    QList<QByteArray> out;
    for (size_t i = 0; i < years.size(); ++i)
        out << PdfCarnetService::carnetPdf(studentName(i), kClass, years[i]);
    return out;
}

void BM_ClassRecordBooks35(benchmark::State &state)
{
    // Built before the loop so that the making of the test data isn't timed.
    const auto years = classYears();
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        // Cleared on each pass. Otherwise the totals would grow with the number of iterations and
        // the counters would no longer describe one class.
        bytes = 0;
        pages = 0;
        const QList<QByteArray> books = classRecordBooks(years);
        for (const QByteArray &pdf : books) {
            bytes += pdf.size();
            pages += pageCount(pdf);
        }
        // first() needs a non-empty list, which classYears() ensures with its 35 students.
        keepCopy("carnet.pdf", books.first());
    }
    state.counters["pages"] = pages;
    state.counters["KB_per_page"] = double(bytes) / 1024.0 / std::max(1, pages);
}
BENCHMARK(BM_ClassRecordBooks35)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The catalogue data of one copy, every line of the card filled.
json::array catalogueRows(int n)
{
    json::array out;
    for (int i = 0; i < n; ++i) {
        json::object r;
        // The shelf number repeats after 97 rows (i = 97 gives 100 again), while the inventory
        // number below is different for each copy.
        r["cota"] = jr::toJson(QStringLiteral("821.135.1-31 / %1").arg(100 + i % 97));
        r["inventar"] = jr::toJson(QString::number(20000 + i));
        r["cota_denumire"] = "Literatură română. Proză";
        r["cota_master"] = "Literatură";
        r["autorul"] = jr::toJson(QStringLiteral("Sadoveanu, Mihail %1").arg(i));
        r["titlu"] = jr::toJson(QStringLiteral("Baltagul: roman, ediția a %1-a, cu o prefață și note").arg(1 + i % 12));
        r["responsabilitate"] = "prefață de Ștefan Cazimir";
        r["editie"] = "Ed. a II-a";
        r["locul_aparitiei"] = "București";
        r["editura"] = "Editura Minerva";
        r["anul_aparitiei"] = jr::toJson(QString::number(1960 + i % 60));
        r["descriere_fizica"] = "224 p. ; 20 cm";
        r["isbn"] = "978-973-21-0123-4";
        r["limba"] = "română";
        r["colectie"] = "Biblioteca școlarului";
        r["subiecte"] = "literatură română, roman, proză rurală";
        r["gestiune"] = "Biblioteca";
        r["locatie"] = jr::toJson(QStringLiteral("R%1").arg(1 + i % 20));
        // Every fifth copy, 100 of the 500, is for the reading room and the others are for loan.
        r["regim"] = (i % 5 == 0) ? "sala_lectura" : "imprumut";
        r["pret"] = "12,50";
        out.push_back(r);
    }
    return out;
}

void BM_CatalogueCards500(benchmark::State &state)
{
    const json::array rows = catalogueRows(500);
    // Declared outside the loop so the last document is still there for the counters, and its
    // pages are counted after timing has ended.
    QByteArray pdf;
    for (auto _ : state) {
        pdf = BiblioFiseCatalogPdfService::genereaza(rows);
        benchmark::DoNotOptimize(pdf.data());
        keepCopy("fise.pdf", pdf);
    }
    state.counters["pages"] = pageCount(pdf);
    state.counters["KB_per_page"] = double(pdf.size()) / 1024.0 / std::max(1, pageCount(pdf));
}
BENCHMARK(BM_CatalogueCards500)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// ReportLab side by side: bench/reportlab_documents.py lays out and draws the
// same documents from the same data (written here as JSON), following our
// writers' layout; rounds alternate which side goes first. The script times
// only its layout, drawing and saving, cold (its first document in a fresh
// interpreter) and warm (the same document again in that process); ours is
// set against both.
struct Figures {
    // The fields are filled by position in runOurs and runTheirs, so their order must match both
    // initialisers. For our side the warm pair stays at zero.
    double seconds = 0;
    qint64 bytes = 0;
    int pages = 0;
    double cpuSeconds = 0; // the process's own CPU time, which other load on the machine hardly moves
    double warmSeconds = 0;
    double warmCpuSeconds = 0;
};

std::string loadavg()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    // The line starts with the averages over 1, 5 and 15 minutes, followed by fields that are
    // dropped here.
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() >= 3 ? (parts[0] + ' ' + parts[1] + ' ' + parts[2]).toStdString() : std::string("?");
}

double processCpuSeconds()
{
    // This clock adds up the threads of this process but not its children, so the Python runs
    // don't count towards our CPU time; the script reports its own.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double median(std::vector<double> v)
{
    // Sorts its own copy, so the caller's rounds keep their order. An even count averages the
    // middle two: 3, 1, 2, 4 gives 2.5. The list must not be empty.
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool runTool(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    // Waits up to ten minutes. A program that can't be started also ends up here, and the exit
    // code is looked at after the exit status because it means nothing after a crash.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

// Debian's package is for the system interpreter, which another python3
// earlier on the PATH may hide; VELATRO_BENCH_PYTHON names another one.
QString pythonWithReportLab()
{
    // Tried in this order, and the first interpreter that can import reportlab wins. An unset
    // variable or a failed search gives an empty string, which is skipped.
    for (const QString &candidate :
         {qEnvironmentVariable("VELATRO_BENCH_PYTHON"), QStandardPaths::findExecutable(QStringLiteral("python3")),
          QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")})}) {
        QProcess probe;
        if (candidate.isEmpty())
            continue;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import reportlab")});
        if (probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

// `kind` is the script's name for the document ("carnet", "fise"), `data`
// what our writer was given.
void compareWithReportLab(const char *name, const char *kind, const json::value &data,
                          const std::function<QList<QByteArray>()> &ours, int rounds)
{
    const QString python = pythonWithReportLab();
    if (python.isEmpty()) {
        std::printf("%s: ReportLab (python3-reportlab) not installed, comparison skipped\n", name);
        return;
    }
    // Holds the input file until the function returns, so it is there for each round, and is then
    // removed with its contents.
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("data.json"));
    {
        // The inner scope closes the file, which flushes it, before the script is started to read
        // it.
        QFile f(input);
        const std::string text = json::serialize(data);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qint64(text.size())) != qint64(text.size()))
            return;
    }
    // An untimed pass supplies our sizes and page counts, so the timed runs needn't scan the
    // bytes. It also means each timed run of ours comes after at least one full pass.
    Figures mine;
    for (const QByteArray &pdf : ours()) {
        mine.bytes += pdf.size();
        mine.pages += pageCount(pdf);
    }
    auto runOurs = [&] {
        QElapsedTimer t;
        t.start();
        const double cpu = processCpuSeconds();
        const QList<QByteArray> again = ours();
        benchmark::DoNotOptimize(again.constData());
        // Braced values are evaluated from left to right, so wall time is read first and CPU time
        // next, both before the documents are freed.
        return Figures{double(t.nsecsElapsed()) / 1e9, 0, 0, processCpuSeconds() - cpu};
    };
    auto runTheirs = [&](Figures &f) {
        QByteArray out;
        if (!runTool(python, {QStringLiteral(BENCH_REPORTLAB_SCRIPT), QLatin1String(kind), input}, &out))
            return false;
        // The script prints six values separated by spaces, in the order of the fields of Figures:
        // cold seconds, bytes, pages, cold CPU seconds, warm seconds, warm CPU seconds. With any
        // other count the run is treated as failed.
        const QList<QByteArray> parts = out.trimmed().split(' ');
        if (parts.size() != 6)
            return false;
        f = {parts[0].toDouble(), parts[1].toLongLong(), parts[2].toInt(),
             parts[3].toDouble(), parts[4].toDouble(),   parts[5].toDouble()};
        return true;
    };
    std::vector<double> ratios, oursS, theirsS, cpuRatios, warmRatios, warmS, warmCpuRatios;
    Figures theirs;
    // Even rounds start with ours and odd ones with the script; with 11 rounds ours goes first in
    // 6. One failed script run ends the comparison before any figures are printed.
    for (int r = 0; r < rounds; ++r) {
        Figures a;
        if (r % 2 == 0)
            a = runOurs();
        if (!runTheirs(theirs))
            return;
        if (r % 2 == 1)
            a = runOurs();
        oursS.push_back(a.seconds);
        theirsS.push_back(theirs.seconds);
        // Each ratio is taken within one round, where both sides ran close together, so slow
        // drifts in machine load affect it less. Below 1 means ours is faster: 0.2 s against 0.8 s
        // is 0.25.
        ratios.push_back(a.seconds / theirs.seconds);
        cpuRatios.push_back(a.cpuSeconds / theirs.cpuSeconds);
        warmS.push_back(theirs.warmSeconds);
        // The same run of ours is set against the warm figures, since one script run yields both
        // cold and warm.
        warmRatios.push_back(a.seconds / theirs.warmSeconds);
        warmCpuRatios.push_back(a.cpuSeconds / theirs.warmCpuSeconds);
    }
    // Read once after the rounds, so the four ratio lines show the same load.
    const std::string load = loadavg();
    auto put = [&](const char *against, const char *what, const std::vector<double> &r) {
        const auto [lo, hi] = std::minmax_element(r.begin(), r.end());
        // The factor is the inverse of the median ratio: 0.25 prints as 4.00x.
        std::printf("%s: ours / ReportLab %s %s: min %.3f median %.3f max %.3f (%.2fx faster at the median; load %s)\n",
                    name, against, what, *lo, median(r), *hi, 1 / median(r), load.c_str());
    };
    std::printf("%s: %d rounds; ours %.3f s, ReportLab cold %.3f s, warm %.3f s (medians)\n", name, rounds,
                median(oursS), median(theirsS), median(warmS));
    put("cold", "time", ratios);
    put("cold", "CPU time", cpuRatios);
    put("warm", "time", warmRatios);
    put("warm", "CPU time", warmCpuRatios);
    // Our figures come from the untimed pass, the script's from the last round. A ratio below 1
    // means our pages take fewer bytes.
    std::printf("%s: pages ours %d, ReportLab %d; bytes per page ours %.0f, ReportLab %.0f (ratio %.2f)\n", name, mine.pages,
                theirs.pages, double(mine.bytes) / std::max(1, mine.pages), double(theirs.bytes) / std::max(1, theirs.pages),
                (double(mine.bytes) / std::max(1, mine.pages)) / (double(theirs.bytes) / std::max(1, theirs.pages)));
}

// The record books' data as the script reads it: one entry per student.
json::value recordBooksData(const std::vector<QList<json::object>> &years)
{
    // Taken once, so each student's entry carries the same text.
    const QString generat = PdfCarnetService::_textGenerare({});
    json::array out;
    for (size_t i = 0; i < years.size(); ++i) {
        json::array subjects;
        for (const json::object &o : years[i])
            subjects.push_back(o);
        // These keys are what the script looks up, so a change here needs the same change there.
        out.push_back(json::object{{"nume", jr::toJson(studentName(i))},
                                   {"clasa", jr::toJson(kClass)},
                                   {"generat", jr::toJson(generat)},
                                   {"discipline", std::move(subjects)}});
    }
    return out;
}

} // namespace

// VELATRO_BENCH_REPORTLAB_ROUNDS sets the rounds of the ReportLab comparison
// (11 unless set; 0 leaves it out).
int main(int argc, char **argv)
{
    const int status = runGuiBenchmarks(argc, argv, [] {
        // The variable is tested for presence first because its integer value is 0 both when unset
        // and when not a number. Unset gives 11 rounds, while a word such as "many" gives 0 and
        // skips the comparison.
        const int rounds = qEnvironmentVariableIsSet("VELATRO_BENCH_REPORTLAB_ROUNDS")
                               ? qEnvironmentVariableIntValue("VELATRO_BENCH_REPORTLAB_ROUNDS")
                               : 11;
        if (rounds <= 0)
            return;
        // The lambdas below hold this by reference, which is sound because compareWithReportLab
        // calls them before it returns.
        const auto years = classYears();
        compareWithReportLab(
            "class record books, 35 students", "carnet", recordBooksData(years), [&] { return classRecordBooks(years); }, rounds);
        // The same rows go to the script as JSON and to our writer. Our single PDF is wrapped in a
        // list of one, to fit the signature shared with the record books.
        const json::array rows = catalogueRows(500);
        compareWithReportLab(
            "500 catalogue cards", "fise", rows,
            [&] { return QList<QByteArray>{BiblioFiseCatalogPdfService::genereaza(rows)}; }, rounds);
    });
    return status;
}
