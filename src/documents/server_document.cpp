#include "documents/server_document.h"

#include "core/json/json_read.h"
#include "core/net/server_text.h"
#include "documents/zip/zip_archive.h"

#include <QXmlStreamReader>

namespace ServerDocument {

Kind kindForFormat(const QString &format) { return format == QStringLiteral("pdf") ? Kind::Pdf : Kind::Workbook; }

bool isPdf(const QByteArray &bytes)
{
    // A header alone is no document: a real one ends with an end-of-file marker.
    return bytes.startsWith("%PDF-") && bytes.size() > 32 && bytes.right(1024).contains("%%EOF");
}

bool isPdfHeader(const QByteArray &bytes) { return bytes.size() >= 5 && bytes.startsWith("%PDF"); }

namespace {
std::optional<QString> envelopeMessage(const QByteArray &bytes)
{
    const QByteArray head = bytes.trimmed();
    if (!head.startsWith('{'))
        return std::nullopt;
    if (const std::optional<json::value> v = jr::parse(head); v && v->is_object())
        return ServerText::message(jr::member(v->as_object(), "message"));
    return std::nullopt;
}
} // namespace

QString replyText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (std::optional<QString> m = envelopeMessage(bytes))
        return *m;
    // A short plain sentence is the server's own explanation; a page, binary
    // bytes or a long text say nothing the user can act on.
    constexpr qsizetype shortText = 200;
    if (ServerText::isMarkup(bytes) || ServerText::isBinary(bytes) || bytes.trimmed().size() > shortText
        || ServerText::fault(QString::fromUtf8(bytes)))
        return unexpected;
    const QString t = ServerText::cleaned(QString::fromUtf8(bytes));
    return t.isEmpty() ? unexpected : t;
}

bool isWorkbook(const QByteArray &bytes)
{
    if (!bytes.startsWith("PK"))
        return false;
    try {
        ZipArchive zip(bytes);
        return zip.indexOf(QStringLiteral("xl/workbook.xml")) >= 0;
    } catch (...) {
        return false;
    }
}

bool isXml(const QByteArray &bytes)
{
    QXmlStreamReader r(bytes);
    bool root = false;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement)
            root = true;
        else if (t == QXmlStreamReader::DTD)
            return false; // entity declarations have no place in a payment file
    }
    return root && !r.hasError();
}

std::optional<QString> problem(const QByteArray &bytes, Kind kind)
{
    bool ok = false;
    switch (kind) {
    case Kind::Pdf:
        ok = isPdf(bytes);
        break;
    case Kind::Workbook:
        ok = isWorkbook(bytes);
        break;
    case Kind::Xml:
        ok = isXml(bytes);
        break;
    }
    if (ok)
        return std::nullopt;
    if (std::optional<QString> m = envelopeMessage(bytes))
        return m;
    return unexpected;
}

} // namespace ServerDocument
