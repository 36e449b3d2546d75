#pragma once
// What a document script of the server answered, looked at before anything
// is written: the bytes must be a document of the kind asked for (a PDF, a
// workbook, an XML file). A JSON envelope in their place carries the
// server's refusal; anything else (an error page, a truncated file) is an
// unexpected answer. Either way nothing is saved.
#include <QByteArray>
#include <QString>
#include <optional>

namespace ServerDocument {

enum class Kind { Pdf, Workbook, Xml };

// "pdf" asks for a PDF; every other export format is a workbook.
Kind kindForFormat(const QString &format);

inline const QString unexpected = QStringLiteral("răspuns neașteptat de la server.");

// None when `bytes` hold one document of `kind`; otherwise the reason to
// show: the server's message when they are an envelope with one, else
// `unexpected`. Empty bytes are the caller's own case and read as unexpected.
std::optional<QString> problem(const QByteArray &bytes, Kind kind);

// The checks one by one.
bool isPdf(const QByteArray &bytes);
// The looser rule of the register and staffing scripts: at least 5 bytes
// beginning "%PDF" (their PDFs are not checked for an end marker).
bool isPdfHeader(const QByteArray &bytes);
// Why a reply that is no document cannot be taken, in a few words: the
// server's message when it is an envelope with one, a short plain text as
// sent (cleaned), `unexpected` for markup, binary or long text; "" for empty
// bytes (the caller has its own sentence for those).
QString replyText(const QByteArray &bytes);
// A ZIP archive holding xl/workbook.xml.
bool isWorkbook(const QByteArray &bytes);
// One well-formed XML document with a root element.
bool isXml(const QByteArray &bytes);

} // namespace ServerDocument
