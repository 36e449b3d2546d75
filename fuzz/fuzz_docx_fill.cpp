// Hostile values for the two DOCX writers: the minimal generator (contract
// and letter layouts) and the placeholder filler over a template body taken
// from the input. Property: every XML part the generator writes parses as
// XML, and every part the filler rewrites parses whenever the template's own
// part did, whatever characters the values hold (controls, lone surrogates,
// U+FFFE), however many placeholders the template holds or however long a
// value is. A part that no longer parses is a finding (the run traps).
//
// Input: pieces separated by the byte 0xFF. The first byte of the first
// piece chooses the layout and the heavy cases (see flagsOf); the second
// piece is the template's body (paragraphs); then names and values in turns.
// A piece starting with 0xFE is read as UTF-16 (lone surrogates reach the
// writers), any other as UTF-8.
//
//     build-fuzz/fuzz/fuzz_docx_fill -dict=fuzz/fuzz_docx_fill.dict fuzz/corpus/fuzz_docx_fill
#include "modules/contracte/contracte_docx.h"
#include "documents/docx/docx_placeholder_service.h"
#include "documents/zip/zip_archive.h"
#include "fuzz_support.h"

#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>

namespace {

// The heavy cases take a second each: only their own first bytes choose
// them, so mutations seldom stumble on them and the run stays quick.
enum Flags : uint8_t {
    Letter = 1,              // the letter layout of the generator
    ManyPlaceholders = 0x10, // the template repeats a placeholder 100,000 times
    LongValue = 0x20,        // the value of {{v}} is stretched to 10 MB
};

uint8_t flagsOf(uint8_t first)
{
    if (first == 0xA2)
        return ManyPlaceholders;
    if (first == 0xA4)
        return LongValue;
    return first & Letter;
}

QString piece(const QByteArray &raw)
{
    if (raw.startsWith('\xfe'))
        return QString(reinterpret_cast<const QChar *>(raw.constData() + 1), (raw.size() - 1) / 2);
    return QString::fromUtf8(raw);
}

bool parses(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

const QString kDocumentStart =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>");
const QString kDocumentEnd = QStringLiteral("</w:body></w:document>");

// Every XML part of a package parses.
void requireParts(const QByteArray &docx, const char *what)
{
    ZipArchive archive(docx, DocxPlaceholderService::limits());
    for (qsizetype i = 0; i < archive.entries().size(); ++i) {
        const ZipEntry &e = archive.entries()[i];
        if (!e.isDirectory && (e.name.endsWith(QLatin1String(".xml")) || e.name.endsWith(QLatin1String(".rels"))))
            fuzz::require(parses(archive.read(i)), what);
    }
}

void generate(uint8_t flags, const QStringList &texts)
{
    const auto at = [&](qsizetype i) { return texts.value(i); };
    QList<json::object> module;
    for (qsizetype i = 3; i + 1 < texts.size() && module.size() < 50; i += 2) {
        json::object m;
        m["titlu"] = json::string(at(i).toStdString());
        m["continut"] = json::string(at(i + 1).toStdString());
        module.append(std::move(m));
    }
    QByteArray docx;
    if (flags & Letter) {
        Contracte::DocxScrisoare s;
        s.destinatar = at(0);
        s.numar = at(1);
        s.data = at(2);
        s.subiect = at(3);
        s.semnatar = at(4);
        docx = Contracte::DocxGenerator::genereazaScrisoare(s, module);
    } else {
        Contracte::DocxAntet antet;
        if (texts.size() > 5)
            antet.titlu = at(5);
        docx = Contracte::DocxGenerator::genereaza(texts.isEmpty() ? std::nullopt : std::optional<QString>(at(0)),
                                                   at(1), module, at(2), antet);
    }
    requireParts(docx, "a generated part does not parse");
}

void fill(uint8_t flags, const QString &body, const QStringList &texts)
{
    QMap<QString, QString> values;
    for (qsizetype i = 0; i + 1 < texts.size(); i += 2)
        values.insert(texts[i], texts[i + 1]);
    if (texts.size() % 2)
        values.insert(QStringLiteral("v"), texts.last());
    // A short template may repeat a name thousands of times: values stay
    // short unless stretched on purpose below.
    for (QString &value : values)
        value.truncate(256);

    QString inner = body;
    if (flags & LongValue) {
        // One place for a value of 10 MB (5 M UTF-16 units; 1 M when it holds
        // line breaks, each of which becomes a break element).
        QString seed = values.value(QStringLiteral("v"));
        if (seed.isEmpty())
            seed = QStringLiteral("x");
        const qsizetype length = seed.contains(u'\v') ? (1 << 20) : (5 << 20);
        QString v;
        v.reserve(length + seed.size());
        while (v.size() < length)
            v += seed;
        values.insert(QStringLiteral("v"), v);
        inner = QStringLiteral("<w:p><w:r><w:t>{{v}}</w:t></w:r></w:p>");
    }
    if ((flags & ManyPlaceholders) && !(flags & LongValue)) {
        for (QString &value : values)
            value.truncate(32);
        inner.reserve(inner.size() + 100'000 * 40);
        for (int i = 0; i < 100'000; ++i)
            inner += QStringLiteral("<w:p><w:r><w:t>{{v}}</w:t></w:r></w:p>");
    }
    const QByteArray documentXml = (kDocumentStart + inner + kDocumentEnd).toUtf8();
    const bool templateParses = parses(documentXml);

    ZipWriter w;
    w.addDeflated(QStringLiteral("word/document.xml"), documentXml, 1);
    if (!(flags & LongValue))
        w.addDeflated(QStringLiteral("word/header1.xml"), documentXml.left(20'000), 1);
    const QByteArray docx = w.finish();
    QByteArray filled;
    try {
        filled = DocxPlaceholderService::substitute(docx, values);
        (void)DocxPlaceholderService::unfilledPlaceholders(filled);
        (void)DocxPlaceholderService::extractPlaceholdersWithContext(filled);
    } catch (const DocxError &) {
        return; // a part over the size caps
    }
    if (!templateParses)
        return;
    ZipArchive archive(filled, DocxPlaceholderService::limits());
    const qsizetype doc = archive.indexOf(QStringLiteral("word/document.xml"));
    fuzz::require(doc >= 0 && parses(archive.read(doc)), "a filled part does not parse");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 65'536)
        return 0;
    const QList<QByteArray> raw = fuzz::bytes(data, size).split('\xff');
    const uint8_t flags = flagsOf(uint8_t(raw[0].isEmpty() ? 0 : raw[0][0]));
    QStringList texts;
    for (qsizetype i = 2; i < raw.size(); ++i)
        texts.append(piece(raw[i]));
    if (!(flags & (ManyPlaceholders | LongValue)))
        generate(flags, raw.size() > 1 ? QStringList{piece(raw[0].mid(1))} + texts : texts);
    fill(flags, raw.size() > 1 ? piece(raw[1]) : QString(), texts);
    return 0;
}
