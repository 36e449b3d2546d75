#include "documents/server_document.h"

#include "core/json/json_read.h"
#include "core/net/server_text.h"
#include "documents/zip/zip_archive.h"

#include <QXmlStreamReader>

namespace ServerDocument {

Kind kindForFormat(const QString &format)
{
    return format == QStringLiteral("pdf") ? Kind::Pdf : Kind::Workbook;
}

bool isPdf(const QByteArray &bytes)
{
    // A header alone is no document: a real one ends with an end-of-file marker.
    return bytes.startsWith("%PDF-") && bytes.size() > 32 && bytes.right(1024).contains("%%EOF");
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
    const QByteArray head = bytes.trimmed();
    if (head.startsWith('{')) {
        if (const std::optional<json::value> v = jr::parse(head); v && v->is_object()) {
            if (std::optional<QString> m = ServerText::message(jr::member(v->as_object(), "message")))
                return m;
        }
    }
    return unexpected;
}

} // namespace ServerDocument
