// Preparing a template of 300 placeholders (each split over runs as a word
// processor leaves them) for generation: the names, their contexts, the
// split against the date and school values and a contract's prefill, as
// the click on "Folosește" or on a template card does before showing
// anything (budget 50 ms).
#include "documents/docx/docx_placeholder_service.h"
#include "documents/zip/zip_archive.h"
#include "modules/contracte/contracte_generare.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray makeTemplate(int n)
{
    QString body;
    for (int i = 0; i < n; ++i)
        body += QStringLiteral("<w:p><w:r><w:t>Rândul %1: {{camp_</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>%1}} și text de completare.</w:t></w:r></w:p>")
                    .arg(i);
    const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
                                       "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>%1</w:body></w:document>")
                            .arg(body);
    ZipWriter z;
    z.addDeflated(QStringLiteral("[Content_Types].xml"), "<Types/>");
    z.addDeflated(QStringLiteral("word/document.xml"), doc.toUtf8());
    z.addDeflated(QStringLiteral("word/header1.xml"), "<w:hdr><w:p><w:r><w:t>{{nume_scoala}}</w:t></w:r></w:p></w:hdr>");
    return z.finish();
}

void BM_PrepareTemplate(benchmark::State &state)
{
    using namespace Contracte;
    const QByteArray docx = makeTemplate(300);
    QMap<QString, QString> scoala;
    for (int i = 0; i < 40; ++i)
        scoala.insert(QStringLiteral("camp_%1").arg(i * 7), QStringLiteral("valoare %1").arg(i));
    Contract c;
    c.numarContract = QStringLiteral("12/2024");
    c.dataInceput = QStringLiteral("2024-09-15");
    c.oreSaptamana = 18;
    for (auto _ : state) {
        const QStringList names = DocxPlaceholderService::extractPlaceholders(docx);
        const auto contexts = DocxPlaceholderService::extractPlaceholdersWithContext(docx);
        const auto split = Generare::imparte(names, Generare::valoriCunoscute(QDate(2026, 3, 5), scoala));
        const auto prefill = Generare::prefillContract(c, std::nullopt, std::nullopt, std::nullopt, QDate(2026, 3, 5));
        benchmark::DoNotOptimize(contexts);
        benchmark::DoNotOptimize(split);
        benchmark::DoNotOptimize(prefill);
    }
}
BENCHMARK(BM_PrepareTemplate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
