#pragma once
// Writes a small Word package from fixed XML texts: the parts around a
// "word/document.xml" (content types, relations, three styles for the
// user's later edits) and the paragraph forms a body is made of. Paragraphs
// carry their formatting directly (Arial, sizes in half-points) and refer
// to no style. Reads nothing but its arguments and writes no file.
#include "documents/docx/docx_error.h"

#include <QByteArray>
#include <QString>

namespace DocxWriter {

// A4 with 2 cm margins, in twentieths of a point: the width between them.
inline constexpr int textWidth = 11906 - 2 * 1134;

// The package's bytes around the text of "word/document.xml". Throws
// DocxError only when the archive cannot be written.
QByteArray package(const QString &document);
// The text of "word/document.xml": the body's paragraphs and tables, then
// the A4 page with its margins, stated so the page does not depend on the
// word processor's defaults.
QString document(const QString &body);
// One paragraph (followed by a line feed) whose properties start with
// `paragraphStart` (alignment, spacing); the text is escaped here.
QString paragraph(const QString &text, const QString &paragraphStart, bool bold, int size);
QString para(const QString &text, bool bold = false, int size = 22, int spacingBefore = 0);
// Bold and centred.
QString paraCenter(const QString &text, int size);
QString paraEmpty();
QString esc(const QString &text);

} // namespace DocxWriter
