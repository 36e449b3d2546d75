// The DOCX engine under load: a template whose body is 1 MB with about 3,000
// placeholders (a third of them split over three runs, the middle one bold,
// as a word processor leaves them), filled and listed; and a 50-module
// document of 20 lines each, generated.
#include "modules/contracte/contracte_docx.h"
#include "documents/docx/docx_placeholder_service.h"
#include "documents/zip/zip_archive.h"

#include <benchmark/benchmark.h>

namespace {

// Sets the number of placeholder paragraphs, and of the filler paragraphs that follow them, so the
// size of the body grows with it.
constexpr int kPlaceholders = 3000;

// Writes the body as raw XML, one placeholder paragraph and one filler paragraph in turn.
QString templateBody()
{
    QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                  "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>");
    const QString filler = QStringLiteral("<w:p><w:pPr><w:jc w:val=\"both\"/></w:pPr><w:r><w:rPr><w:rFonts w:ascii=\"Arial\"/>"
                                          "<w:sz w:val=\"22\"/></w:rPr><w:t xml:space=\"preserve\">Părțile convin ca "
                                          "prezentul contract să fie executat conform clauzelor de mai jos, nr. %1.</w:t></w:r></w:p>");
    for (int i = 0; i < kPlaceholders; ++i) {
        // The 400 names repeat, seven or eight times each. As 400 is not a multiple of 3, a name
        // comes both split and whole: camp_0 is split at index 0 and whole at 400.
        const QString name = QStringLiteral("camp_%1").arg(i % 400);
        if (i % 3 == 0)
            body += QStringLiteral("<w:p><w:r><w:t>Valoare: {{</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>%1</w:t></w:r>"
                                   "<w:r><w:t>}} lei.</w:t></w:r></w:p>")
                        .arg(name);
        else
            body +=
                QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Câmpul {{%1}} este completat.</w:t></w:r></w:p>").arg(name);
        body += filler.arg(i);
    }
    return body + QStringLiteral("</w:body></w:document>");
}

// Packs the document on the first call and returns the same bytes afterwards, so the benchmarks
// share one template and a repeated call costs nothing.
const QByteArray &templateDocx()
{
    static const QByteArray docx = [] {
        ZipWriter w;
        w.addDeflated(QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>"));
        w.addDeflated(QStringLiteral("word/document.xml"), templateBody().toUtf8());
        w.addDeflated(QStringLiteral("word/header1.xml"), QByteArray("<w:hdr><w:p><w:r><w:t>{{unitate}}</w:t></w:r></w:p></w:hdr>"));
        // A large part with no placeholder in it, so the package holds more than the XML.
        w.addDeflated(QStringLiteral("word/media/image1.png"), QByteArray(200'000, 'x'));
        return w.finish();
    }();
    return docx;
}

void BM_Substitute(benchmark::State &state)
{
    const QByteArray &docx = templateDocx();
    QMap<QString, QString> values;
    // Gives a value for all the names in the body, but none for {{unitate}} in the header. The
    // ampersand cannot stand raw in XML text, so each value needs escaping on its way in.
    for (int i = 0; i < 400; ++i)
        values.insert(QStringLiteral("camp_%1").arg(i), QStringLiteral("Valoare & %1").arg(i));
    // Index 1 is word/document.xml because it is added second in templateDocx(); a part put before
    // it would make the counters describe another entry. The entry is copied, since the archive is
    // a temporary that ends with this line.
    const ZipEntry body = ZipArchive(docx).entries().at(1);
    state.counters["document_kb"] = double(body.size) / 1024.0;
    // Plain size over packed size: 10 would mean the body shrank to a tenth.
    state.counters["ratio"] = double(body.size) / double(body.compressedSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(DocxPlaceholderService::substitute(docx, values));
}
BENCHMARK(BM_Substitute)->Unit(benchmark::kMillisecond);

void BM_ExtractPlaceholders(benchmark::State &state)
{
    const QByteArray &docx = templateDocx();
    for (auto _ : state)
        benchmark::DoNotOptimize(DocxPlaceholderService::extractPlaceholders(docx));
}
BENCHMARK(BM_ExtractPlaceholders)->Unit(benchmark::kMillisecond);

// Times the building of a whole document from titles and texts, without a template.
void BM_Generate(benchmark::State &state)
{
    QList<json::object> module;
    for (int m = 0; m < 50; ++m) {
        QStringList lines;
        for (int l = 0; l < 20; ++l)
            lines << QStringLiteral("Linia %1 a modulului %2: obligațiile părților & termenele stabilite.").arg(l).arg(m);
        // The 20 lines become one text with 19 line breaks, so splitting them again is left to the
        // generator and falls in the timed part. Titles count from 1, while the module number
        // inside the lines counts from 0.
        module.append(json::object{{"titlu", jr::toJson(QStringLiteral("Art. %1").arg(m + 1))},
                                   {"continut", jr::toJson(lines.join(QLatin1Char('\n')))}});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Contracte::DocxGenerator::genereaza(QStringLiteral("Beneficiar SRL"), QStringLiteral("05-03-2025"),
                                                                     module, QStringLiteral("12/2024")));
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
