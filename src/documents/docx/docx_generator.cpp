// The small Word document written from fixed XML texts. Paragraphs carry
// their formatting directly (Arial, sizes in half-points) and refer to no
// style; the three styles are there for the user's later edits.
#include "documents/docx/docx_generator.h"

#include "documents/docx/docx_placeholder_service.h"
#include "documents/zip/zip_archive.h"

namespace {

// Builds a complete .docx package from fixed XML pieces and the caller's texts. genereaza and
// genereazaScrisoare first assemble the main document as one string, appending paragraphs in page
// order, and then package() zips it with the fixed parts. Caller text enters the XML only through
// paragraph(), which escapes it, so new content should go through it or its wrappers. Archive
// failures leave as DocxError.
const QLatin1String kDeclaration("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
// Shared by styles() and runProperties(), so the named styles and the directly formatted runs stay
// in the same font.
const QLatin1String kFonts("<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>");
const QLatin1String kSignatureLine("_________________________");

// The Default entries type parts by extension, and the Overrides give the two Word parts their own
// types. A further part added in package() needs an entry here when its extension's default does
// not fit.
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

// Leads a reader from the package to its main part; the target is relative to the package root.
QString packageRelationships()
{
    return kDeclaration
        + QLatin1String("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                        "<Relationship Id=\"rId1\" "
                        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"word/document.xml\"/>\n"
                        "</Relationships>\n");
}

// The target is relative to the folder of document.xml, so "styles.xml" means word/styles.xml, the
// name package() uses.
QString documentRelationships()
{
    return kDeclaration
        + QLatin1String("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
                        "<Relationship Id=\"rId1\" "
                        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                        "Target=\"styles.xml\"/>\n"
                        "</Relationships>\n");
}

// Normal is the default style, so it also reaches paragraphs that name no style: they inherit its
// 6 pt gap after (120 twentieths) and 1.15 line spacing (276/240) wherever they set nothing
// themselves.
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

// The size is in half-points, so 22 means 11 pt. The schema fixes the order font, bold, size.
QString runProperties(bool bold, int size)
{
    return QLatin1String("<w:rPr>") + kFonts + (bold ? QLatin1String("<w:b/>") : QLatin1String())
        + QLatin1String("<w:sz w:val=\"") + QString::number(size) + QLatin1String("\"/></w:rPr>");
}

// paragraphStart is inserted as raw XML and must be markup built here, never user text. It comes
// before the run properties because the schema wants spacing and alignment ahead of them.
QString paragraph(const QString &text, const QString &paragraphStart, bool bold, int size)
{
    const QString rPr = runProperties(bold, size);
    // The properties appear twice: once for the paragraph mark, which also sets the height of an
    // empty line, and once for the run. Without xml:space="preserve", leading and trailing blanks
    // could be dropped.
    return QLatin1String("<w:p><w:pPr>") + paragraphStart + rPr + QLatin1String("</w:pPr><w:r>") + rPr
        + QLatin1String("<w:t xml:space=\"preserve\">") + DocxPlaceholderService::_escapeRunText(text)
        + QLatin1String("</w:t></w:r></w:p>\n");
}

// The inner borders are switched off as well, so the table only places the two signature blocks
// side by side.
QString tableBorders()
{
    QString borders = QStringLiteral("<w:tblBorders>");
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        borders += QLatin1String("<w:") + QLatin1String(side)
            + QLatin1String(" w:val=\"none\" w:sz=\"0\" w:space=\"0\" w:color=\"auto\"/>");
    return borders + QLatin1String("</w:tblBorders>");
}

// Widths of type pct count fiftieths of a percent: 2500 is 50%, so two cells fill the row. A cell
// must hold at least one paragraph, so the argument may not be empty.
QString cell(const QString &paragraphs)
{
    return QLatin1String("<w:tc><w:tcPr><w:tcW w:w=\"2500\" w:type=\"pct\"/></w:tcPr>\n") + paragraphs
        + QLatin1String("</w:tc>\n");
}

// The package around a "word/document.xml" text.
QByteArray package(const QString &document)
{
    try {
        // The entry names must match the ones given in contentTypes() and the two relationship
        // parts, or a reader will not find them.
        ZipWriter out;
        out.addDeflated(QStringLiteral("[Content_Types].xml"), contentTypes().toUtf8());
        out.addDeflated(QStringLiteral("_rels/.rels"), packageRelationships().toUtf8());
        out.addDeflated(QStringLiteral("word/_rels/document.xml.rels"), documentRelationships().toUtf8());
        out.addDeflated(QStringLiteral("word/styles.xml"), styles().toUtf8());
        out.addDeflated(QStringLiteral("word/document.xml"), document.toUtf8());
        QByteArray bytes = out.finish();
        // Thrown inside the try on purpose, so the catch below turns it into a DocxError like any
        // other archive failure.
        if (bytes.isEmpty())
            throw ZipError(ZipError::Kind::WriteFailed, QStringLiteral("the writer yielded nothing"));
        return bytes;
    } catch (const ZipError &error) {
        throw DocxError(error);
    }
}

// An empty list adds nothing. A module with empty content still gets one blank paragraph, because
// splitting an empty string yields one empty piece.
QString modulesBody(const QList<json::object> &module)
{
    QString body;
    for (const json::object &modul : module) {
        body += DocxGenerator::_para(jr::text(modul, "titlu"), true, 24, 200);
        // Every piece becomes a paragraph, empty ones included; a carriage
        // return before the line feed stays at the end of its piece.
        for (const QString &line : jr::text(modul, "continut").split(QLatin1Char('\n')))
            body += DocxGenerator::_para(line, false, 22);
    }
    return body;
}

// A4 with 2 cm margins (twentieths of a point), stated so the page does not
// depend on the word processor's defaults.
constexpr int kPageWidth = 11906, kPageHeight = 16838, kMargin = 1134;
// 11906 - 2 * 1134 = 9638 twentieths of a point, about 17 cm.
constexpr int kTextWidth = kPageWidth - 2 * kMargin;

QString sectionProperties()
{
    // %3 stands four times in the text, and the single arg(kMargin) fills all four.
    return QStringLiteral("<w:sectPr><w:pgSz w:w=\"%1\" w:h=\"%2\"/><w:pgMar w:top=\"%3\" w:right=\"%3\" "
                          "w:bottom=\"%3\" w:left=\"%3\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>\n")
        .arg(kPageWidth)
        .arg(kPageHeight)
        .arg(kMargin);
}

// Readers that lay a table out from its grid (python-docx among them) refuse
// a table without one: two equal columns over the text width.
QString tableGrid()
{
    // 9638 / 2 = 4819 for each column, in line with the 50% cells; another number of cells needs
    // another grid.
    const QString column = QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(kTextWidth / 2);
    return QLatin1String("<w:tblGrid>") + column + column + QLatin1String("</w:tblGrid>\n");
}

// Leaves body and document open; _document and _documentScrisoare each append the closing tags.
const QLatin1String kBodyStart("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
                               "<w:body>\n");

} // namespace

QString DocxGenerator::_esc(const QString &text)
{
    return DocxPlaceholderService::_escapeXml(text);
}

QString DocxGenerator::_para(const QString &text, bool bold, int size, int spacingBefore)
{
    // Zero or less writes no spacing element, so the value comes from Normal. 200 gives 10 pt
    // above the paragraph.
    const QString spacing = spacingBefore >= 1
        ? QLatin1String("<w:spacing w:before=\"") + QString::number(spacingBefore) + QLatin1String("\"/>")
        : QString();
    return paragraph(text, spacing, bold, size);
}

QString DocxGenerator::_paraCenter(const QString &text, int size)
{
    return paragraph(text, QStringLiteral("<w:jc w:val=\"center\"/>"), true, size);
}

// Has no run and no size of its own, so its height follows the Normal style.
QString DocxGenerator::_paraEmpty()
{
    return QStringLiteral("<w:p><w:pPr/></w:p>\n");
}

QString DocxGenerator::_document(const std::optional<QString> &beneficiar, const QString &data,
                                 const QList<json::object> &module, const QString &numar, const DocxAntet &antet)
{
    QString body = kDeclaration + kBodyStart;
    body += _paraCenter(antet.titlu, 32);
    // Reads like "NR: 12 din 05.03.2024"; both values are printed as the caller formatted them.
    body += _paraCenter(QStringLiteral("NR: ") + numar + QStringLiteral(" din ") + data, 26);
    body += _paraEmpty();
    body += modulesBody(module);
    body += _paraEmpty();
    body += _paraEmpty();

    // 5000 fiftieths of a percent is the full text width. Properties, grid and rows must follow in
    // this order.
    body += QLatin1String("<w:tbl>\n<w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/>") + tableBorders()
        + QLatin1String("</w:tblPr>\n") + tableGrid() + QLatin1String("<w:tr>\n");
    body += cell(_para(antet.semnaturaStanga, true, 20) + _paraEmpty() + _paraEmpty() + _para(kSignatureLine, false, 22));
    // Without a beneficiary an empty paragraph takes the name's place, so the function and the
    // signature line below keep their position.
    body += cell(_para(antet.semnaturaDreapta, true, 20)
                 + (beneficiar ? _para(*beneficiar, false, 22) : _paraEmpty())
                 + _para(antet.functieDreapta, false, 22) + _paraEmpty() + _para(kSignatureLine, false, 22));
    // The section properties must be the last element of the body, so anything new goes before
    // them.
    body += QLatin1String("</w:tr>\n</w:tbl>\n") + sectionProperties() + QLatin1String("</w:body>\n</w:document>\n");
    return body;
}

QByteArray DocxGenerator::genereaza(const std::optional<QString> &beneficiar, const QString &data,
                                    const QList<json::object> &module, const QString &numar, const DocxAntet &antet)
{
    return package(_document(beneficiar, data, module, numar, antet));
}

QString DocxGenerator::_documentScrisoare(const DocxScrisoare &s, const QList<json::object> &module)
{
    const QString right = QStringLiteral("<w:jc w:val=\"right\"/>");
    QString body = kDeclaration + kBodyStart;
    // Only the first header line is bold.
    for (qsizetype i = 0; i < s.antet.size(); ++i)
        body += _para(s.antet[i], i == 0, 20);
    // Without header lines there is no gap either, and the letter starts directly with
    // "Destinatar:".
    if (!s.antet.isEmpty())
        body += _paraEmpty();
    body += _para(QStringLiteral("Destinatar:"), false, 20);
    body += s.destinatar.isEmpty() ? _paraEmpty() : _para(s.destinatar, false, 20);
    // Calls paragraph() directly because _para can set spacing but not alignment.
    body += paragraph(QStringLiteral("Nr. ") + s.numar, right, true, 20);
    body += paragraph(QStringLiteral("din ") + s.data, right, false, 20);
    body += _paraEmpty();
    body += _paraCenter(s.subiect, 32);
    body += _paraEmpty();
    // The same module layout as in _document, so a change in modulesBody shows in both kinds of
    // document.
    body += modulesBody(module);
    body += _paraEmpty();
    body += _paraEmpty();
    body += paragraph(s.functie, right, true, 20);
    body += _paraEmpty();
    body += _paraEmpty();
    body += paragraph(kSignatureLine, right, false, 22);
    // An empty signatory still takes up a line under the signature.
    body += s.semnatar.isEmpty() ? _paraEmpty() : paragraph(s.semnatar, right, false, 22);
    body += sectionProperties() + QLatin1String("</w:body>\n</w:document>\n");
    return body;
}

QByteArray DocxGenerator::genereazaScrisoare(const DocxScrisoare &scrisoare, const QList<json::object> &module)
{
    // Uses the same package parts as genereaza, so letters carry the same three styles.
    return package(_documentScrisoare(scrisoare, module));
}
