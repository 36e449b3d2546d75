// The contract and letter layouts of the Word export, over the shared
// writer's paragraphs and package.
#include "modules/contracte/contracte_docx.h"

#include "documents/docx/docx_writer.h"

namespace Contracte {

namespace {
using DocxWriter::para;
using DocxWriter::paraCenter;
using DocxWriter::paraEmpty;
using DocxWriter::paragraph;

const QLatin1String kSignatureLine("_________________________");

// Names all four outer edges and both inner directions as "none", so neither the frame nor the
// line between the two columns is drawn.
QString tableBorders()
{
    QString borders = QStringLiteral("<w:tblBorders>");
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        borders += QLatin1String("<w:") + QLatin1String(side)
                   + QLatin1String(" w:val=\"none\" w:sz=\"0\" w:space=\"0\" w:color=\"auto\"/>");
    return borders + QLatin1String("</w:tblBorders>");
}

// Widths of type pct count fiftieths of a percent: 2500 is half, so two cells fill the table's
// 5000. WordprocessingML wants at least one paragraph in a cell, so `paragraphs` must not be
// empty.
QString cell(const QString &paragraphs)
{
    return QLatin1String("<w:tc><w:tcPr><w:tcW w:w=\"2500\" w:type=\"pct\"/></w:tcPr>\n") + paragraphs + QLatin1String("</w:tc>\n");
}

// Shared by the contract and letter layouts. The text "a\n\nb" gives three paragraphs, the middle
// one blank, and an empty text still gives one, because split returns a single empty piece for it.
QString modulesBody(const QList<json::object> &module)
{
    QString body;
    for (const json::object &modul : module) {
        body += para(jr::text(modul, "titlu"), true, 24, 200);
        // Every piece becomes a paragraph, empty ones included; a carriage
        // return before the line feed stays at the end of its piece.
        for (const QString &line : jr::text(modul, "continut").split(QLatin1Char('\n')))
            body += para(line, false, 22);
    }
    return body;
}

// Readers that lay a table out from its grid (python-docx among them) refuse
// a table without one: two equal columns over the text width.
QString tableGrid()
{
    const QString column = QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(DocxWriter::textWidth / 2);
    return QLatin1String("<w:tblGrid>") + column + column + QLatin1String("</w:tblGrid>\n");
}
} // namespace

// Builds the body strictly from top to bottom, since the order of appending is the order on the
// page. The text modules come before the signature table, whose single row holds one cell per
// party.
QString DocxGenerator::_document(const std::optional<QString> &beneficiar, const QString &data,
                                 const QList<json::object> &module, const QString &numar, const DocxAntet &antet)
{
    QString body = paraCenter(antet.titlu, 32);
    body += paraCenter(QStringLiteral("NR: ") + numar + QStringLiteral(" din ") + data, 26);
    body += paraEmpty();
    body += modulesBody(module);
    body += paraEmpty();
    body += paraEmpty();

    // The schema fixes the order inside a table: properties, then grid, then rows. The grid's two
    // columns must match the two cells appended below.
    body += QLatin1String("<w:tbl>\n<w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/>") + tableBorders()
            + QLatin1String("</w:tblPr>\n") + tableGrid() + QLatin1String("<w:tr>\n");
    body += cell(para(antet.semnaturaStanga, true, 20) + paraEmpty() + paraEmpty() + para(kSignatureLine, false, 22));
    // A missing beneficiary is replaced by an empty paragraph, so this cell has five paragraphs
    // either way and its signature line stays at the same height.
    body += cell(para(antet.semnaturaDreapta, true, 20) + (beneficiar ? para(*beneficiar, false, 22) : paraEmpty())
                 + para(antet.functieDreapta, false, 22) + paraEmpty() + para(kSignatureLine, false, 22));
    body += QLatin1String("</w:tr>\n</w:tbl>\n");
    return DocxWriter::document(body);
}

// Packs the text that _document builds; keeping the two apart lets the XML be had without writing
// an archive.
QByteArray DocxGenerator::genereaza(const std::optional<QString> &beneficiar, const QString &data,
                                    const QList<json::object> &module, const QString &numar, const DocxAntet &antet)
{
    return DocxWriter::package(_document(beneficiar, data, module, numar, antet));
}

// Unlike the contract, a letter has one signer, so its signature block is made of right-aligned
// paragraphs and needs no table.
QString DocxGenerator::_documentScrisoare(const DocxScrisoare &s, const QList<json::object> &module)
{
    const QString right = QStringLiteral("<w:jc w:val=\"right\"/>");
    QString body;
    for (qsizetype i = 0; i < s.antet.size(); ++i)
        body += para(s.antet[i], i == 0, 20);
    // The blank line belongs to the letterhead: without one the letter starts directly at the
    // recipient.
    if (!s.antet.isEmpty())
        body += paraEmpty();
    body += para(QStringLiteral("Destinatar:"), false, 20);
    body += s.destinatar.isEmpty() ? paraEmpty() : para(s.destinatar, false, 20);
    body += paragraph(QStringLiteral("Nr. ") + s.numar, right, true, 20);
    body += paragraph(QStringLiteral("din ") + s.data, right, false, 20);
    body += paraEmpty();
    body += paraCenter(s.subiect, 32);
    body += paraEmpty();
    body += modulesBody(module);
    body += paraEmpty();
    body += paraEmpty();
    body += paragraph(s.functie, right, true, 20);
    body += paraEmpty();
    body += paraEmpty();
    body += paragraph(kSignatureLine, right, false, 22);
    // An unnamed signer still takes up a paragraph, so the block keeps its height.
    body += s.semnatar.isEmpty() ? paraEmpty() : paragraph(s.semnatar, right, false, 22);
    return DocxWriter::document(body);
}

QByteArray DocxGenerator::genereazaScrisoare(const DocxScrisoare &scrisoare, const QList<json::object> &module)
{
    return DocxWriter::package(_documentScrisoare(scrisoare, module));
}

} // namespace Contracte
