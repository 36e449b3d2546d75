// The parts of the small Word package and the paragraph forms of its body.
#include "documents/docx/docx_writer.h"

#include "documents/docx/docx_placeholder_service.h"
#include "documents/zip/zip_archive.h"

namespace DocxWriter {

namespace {

// Starts every part built here. An XML declaration is valid only at the very beginning of a part,
// so nothing may be put in front of it.
const QLatin1String kDeclaration("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
const QLatin1String kFonts("<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>");

// The Default entries cover the .rels and plain .xml parts; the two Overrides give the body and
// the styles their own types. A part added in package() needs an Override here if its type is not
// application/xml.
QString contentTypes()
{
    return kDeclaration
           + QLatin1String("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
                           "<Default Extension=\"rels\" "
                           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
                           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
                           "<Override PartName=\"/word/document.xml\" "
                           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>\n"
                           "<Override PartName=\"/word/styles.xml\" "
                           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>\n"
                           "</Types>\n");
}

// Targets here resolve from the package root, hence the "word/" prefix.
QString packageRelationships()
{
    return kDeclaration
           + QLatin1String("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                           "<Relationship Id=\"rId1\" "
                           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                           "Target=\"word/document.xml\"/>\n"
                           "</Relationships>\n");
}

// Targets here resolve from the folder of word/document.xml, so "styles.xml" means
// word/styles.xml. The id rId1 may recur because ids are unique only within one relationships
// part.
QString documentRelationships()
{
    return kDeclaration
           + QLatin1String("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                           "<Relationship Id=\"rId1\" "
                           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                           "Target=\"styles.xml\"/>\n"
                           "</Relationships>\n");
}

// paragraph() names no style itself, so its output takes the default one, Normal. The headings
// have no basedOn and inherit nothing from Normal, which is why each repeats the font. w:sz counts
// half points: 22 is 11 pt, 32 is 16 pt.
QString styles()
{
    return kDeclaration
           + QLatin1String("<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                           "<w:pPr><w:spacing w:after=\"120\" w:line=\"276\" w:lineRule=\"auto\"/></w:pPr>"
                           "<w:rPr>")
           + kFonts
           + QLatin1String("<w:sz w:val=\"22\"/></w:rPr></w:style>\n"
                           "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
                           "<w:pPr><w:spacing w:before=\"240\" w:after=\"120\"/><w:jc w:val=\"center\"/></w:pPr>"
                           "<w:rPr>")
           + kFonts
           + QLatin1String("<w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>\n"
                           "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/>"
                           "<w:pPr><w:spacing w:before=\"200\" w:after=\"80\"/></w:pPr>"
                           "<w:rPr>")
           + kFonts + QLatin1String("<w:b/><w:sz w:val=\"24\"/></w:rPr></w:style>\n</w:styles>\n");
}

// `size` is in half points, so 24 gives 12 pt. The schema fixes the order of the children: fonts,
// bold, size.
QString runProperties(bool bold, int size)
{
    return QLatin1String("<w:rPr>") + kFonts + (bold ? QLatin1String("<w:b/>") : QLatin1String())
           + QLatin1String("<w:sz w:val=\"") + QString::number(size) + QLatin1String("\"/></w:rPr>");
}

// Twentieths of a point: an A4 page with margins of about 2 cm. The text width is 11906 - 2 * 1134
// = 9638, and the assertion stops the build if the header's textWidth drifts from it.
constexpr int kPageWidth = 11906, kPageHeight = 16838, kMargin = 1134;
static_assert(textWidth == kPageWidth - 2 * kMargin);

// The one value given for %3 fills all four margins, since arg() replaces every occurrence of a
// marker.
QString sectionProperties()
{
    return QStringLiteral("<w:sectPr><w:pgSz w:w=\"%1\" w:h=\"%2\"/><w:pgMar w:top=\"%3\" w:right=\"%3\" "
                          "w:bottom=\"%3\" w:left=\"%3\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>\n")
        .arg(kPageWidth)
        .arg(kPageHeight)
        .arg(kMargin);
}

const QLatin1String kBodyStart("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                               "<w:body>\n");

} // namespace

// `paragraphStart` goes in as raw XML, so it must be well formed and hold only elements the schema
// allows before w:rPr in w:pPr. `text` is escaped here and must arrive unescaped, or "&amp;" would
// show up literally.
QString paragraph(const QString &text, const QString &paragraphStart, bool bold, int size)
{
    // Used twice: in w:pPr it formats the paragraph mark, in w:r the text. A vertical tab in the
    // text splits only the w:t, so both lines stay in this run and keep its formatting.
    const QString rPr = runProperties(bold, size);
    return QLatin1String("<w:p><w:pPr>") + paragraphStart + rPr + QLatin1String("</w:pPr><w:r>") + rPr
           + QLatin1String("<w:t xml:space=\"preserve\">") + DocxPlaceholderService::_escapeRunText(text)
           + QLatin1String("</w:t></w:r></w:p>\n");
}

// Unlike the text of paragraph(), a vertical tab is dropped here, not turned into a break, so the
// result holds no tags.
QString esc(const QString &text) { return DocxPlaceholderService::_escapeXml(text); }

QString para(const QString &text, bool bold, int size, int spacingBefore)
{
    // Zero or a negative value writes no element. Otherwise only w:before is set, and the spacing
    // after still comes from Normal.
    const QString spacing = spacingBefore >= 1
                                ? QLatin1String("<w:spacing w:before=\"") + QString::number(spacingBefore) + QLatin1String("\"/>")
                                : QString();
    return paragraph(text, spacing, bold, size);
}

QString paraCenter(const QString &text, int size)
{
    return paragraph(text, QStringLiteral("<w:jc w:val=\"center\"/>"), true, size);
}

QString paraEmpty() { return QStringLiteral("<w:p><w:pPr/></w:p>\n"); }

// `body` is inserted as it is, so it must already be escaped XML. The section properties must be
// the last child of w:body.
QString document(const QString &body)
{
    return kDeclaration + kBodyStart + body + sectionProperties() + QLatin1String("</w:body>\n</w:document>\n");
}

// `document` is the whole XML of the body part, as document() returns it. The entry names must
// match those in the content types and relationships. toUtf8() agrees with the encoding the
// declaration states.
QByteArray package(const QString &document)
{
    try {
        ZipWriter out;
        out.addDeflated(QStringLiteral("[Content_Types].xml"), contentTypes().toUtf8());
        out.addDeflated(QStringLiteral("_rels/.rels"), packageRelationships().toUtf8());
        out.addDeflated(QStringLiteral("word/_rels/document.xml.rels"), documentRelationships().toUtf8());
        out.addDeflated(QStringLiteral("word/styles.xml"), styles().toUtf8());
        out.addDeflated(QStringLiteral("word/document.xml"), document.toUtf8());
        QByteArray bytes = out.finish();
        // Thrown inside the try so that an empty result also reaches the caller as a DocxError.
        if (bytes.isEmpty())
            throw ZipError(ZipError::Kind::WriteFailed, QStringLiteral("the writer yielded nothing"));
        return bytes;
    } catch (const ZipError &error) {
        throw DocxError(error);
    }
}

} // namespace DocxWriter
