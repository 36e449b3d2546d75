// The contracts' Word export and the shared writer under it: its five entries, the body's paragraphs and
// the signature table, read back with libzip and QXmlStreamReader.
#include "documents/docx/docx_writer.h"
#include "modules/contracte/contracte_docx.h"
#include "docx_reader.h"

#include <QCryptographicHash>
#include <QTest>
#include <QXmlStreamReader>

using namespace DocxReader;
using namespace Contracte;

namespace {

// Builds one module as the generator receives it. With nullopt the "continut" key is left out
// altogether, which is a different case from an empty text. Taking a JSON value lets a row pass a
// number as well as a string.
json::object modul(const char *titlu, std::optional<json::value> continut)
{
    json::object o{{"titlu", titlu}};
    if (continut)
        o["continut"] = *continut;
    return o;
}

// "B24+200:text" for a bold 24 half-point paragraph with 200 before;
// "C32:text" centred; "-" an empty paragraph (no run).
QString describe(const Paragraph &p)
{
    // A paragraph without runs gives "-", while one with a run of empty text gives "P22:". The
    // expected lists rely on that difference.
    if (p.runs.isEmpty())
        return QStringLiteral("-");
    // Size and weight come from the first run only, whereas the text is that of the whole
    // paragraph.
    const Run &r = p.runs.first();
    // Centring wins over weight, so a paragraph that is both centred and bold is shown as "C".
    QString d = p.centred ? QStringLiteral("C") : (r.bold ? QStringLiteral("B") : QStringLiteral("P"));
    d += QString::number(r.size);
    // Zero spacing is left out, so "B20:" means a bold paragraph with nothing set before it.
    if (p.spacingBefore)
        d += QStringLiteral("+") + QString::number(p.spacingBefore);
    return d + QStringLiteral(":") + p.text;
}

// Lists the paragraphs inside the table or those outside it, in document order. A test that needs
// both calls it twice on the same bytes.
QStringList describeBody(const QByteArray &docx, bool table)
{
    QStringList out;
    for (const Paragraph &p : paragraphs(partText(docx, QStringLiteral("word/document.xml")))) {
        if (p.inTable == table)
            out << describe(p);
    }
    return out;
}

// The line to sign on, 25 underscores, which ends both cells of the signature table.
const QString kLine(25, QLatin1Char('_'));

} // namespace

// These types travel through test data columns as QVariant values, which needs a metatype for
// each. The macro has to stand outside any namespace and ahead of the first column that uses the
// type.
Q_DECLARE_METATYPE(QList<json::object>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(DocxAntet)

class TestDocxGenerator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the archive from the outside in: its entries, then the content types and
    // relationships that lead to the document, then the styles, and last the table's own markup.
    void packageEntries()
    {
        const QByteArray docx =
            DocxGenerator::genereaza(QStringLiteral("Școala Gimnazială Nr. 1"), QStringLiteral("05-03-2025"),
                                     {modul("Obiectul contractului", json::value("Text"))}, QStringLiteral("7"));
        const QList<Entry> list = entries(docx);
        QStringList names;
        for (const Entry &e : list) {
            names << e.name;
            // Method 8 is deflate in the ZIP format, so an entry that was merely stored would fail
            // here.
            QCOMPARE(e.method, 8);
            const QString text = QString::fromUtf8(e.bytes);
            // An XML declaration is valid only at the very start of a part, so the raw text is
            // checked and not the parsed one.
            QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n")));
            QVERIFY2(xmlError(text).isEmpty(), qPrintable(e.name + QStringLiteral(": ") + xmlError(text)));
        }
        // The list is compared in order, so neither a moved entry nor an additional one passes.
        QCOMPARE(names, (QStringList{QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                                     QStringLiteral("word/_rels/document.xml.rels"), QStringLiteral("word/styles.xml"),
                                     QStringLiteral("word/document.xml")}));

        // Relationships and content types, as a word processor looks them up.
        QXmlStreamReader types(partText(docx, QStringLiteral("[Content_Types].xml")));
        QStringList typeRows;
        while (!types.atEnd()) {
            types.readNext();
            // A row by extension has no PartName and a row by part has no Extension, and a missing
            // attribute reads as empty. Joining both therefore gives whichever exists, such as
            // "rels=..." or "/word/document.xml=...". The root element is skipped because it has
            // neither.
            if (types.isStartElement() && types.name() != u"Types")
                typeRows << (types.attributes().value(QStringLiteral("Extension")).toString()
                             + types.attributes().value(QStringLiteral("PartName")).toString() + QStringLiteral("=")
                             + types.attributes().value(QStringLiteral("ContentType")).toString());
        }
        QCOMPARE(typeRows, (QStringList{QStringLiteral("rels=application/vnd.openxmlformats-package.relationships+xml"),
                                        QStringLiteral("xml=application/xml"),
                                        QStringLiteral("/word/document.xml=application/vnd.openxmlformats-officedocument."
                                                       "wordprocessingml.document.main+xml"),
                                        QStringLiteral("/word/styles.xml=application/vnd.openxmlformats-officedocument."
                                                       "wordprocessingml.styles+xml")}));
        QVERIFY(partText(docx, QStringLiteral("_rels/.rels"))
                    .contains(QStringLiteral("Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                             "relationships/officeDocument\" Target=\"word/document.xml\"")));
        // This part uses rId1 just as the package's own relationships do. The two do not clash,
        // since an id only has to be unique within its relationships part.
        QVERIFY(partText(docx, QStringLiteral("word/_rels/document.xml.rels"))
                    .contains(QStringLiteral("Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                             "relationships/styles\" Target=\"styles.xml\"")));

        // The three styles: id, name, default flag, run size, bold.
        QXmlStreamReader st(partText(docx, QStringLiteral("word/styles.xml")));
        // Each style becomes one string: a style element starts it, and the elements inside add to
        // the last one in the order they are met. Heading1 ends up as "Heading1|heading
        // 1|240/120/|jc|b|32", where the blank after 120/ means that no line height is given. The
        // asterisk marks the default style.
        QStringList styles;
        while (!st.atEnd()) {
            st.readNext();
            if (!st.isStartElement())
                continue;
            const QXmlStreamAttributes a = st.attributes();
            if (st.name() == u"style")
                styles << a.value(QStringLiteral("w:styleId")).toString()
                              + (a.hasAttribute(QStringLiteral("w:default")) ? QStringLiteral("*") : QString());
            else if (st.name() == u"name" || st.name() == u"sz")
                styles.last() += QStringLiteral("|") + a.value(QStringLiteral("w:val")).toString();
            else if (st.name() == u"b" || st.name() == u"jc")
                styles.last() += QStringLiteral("|") + st.name().toString();
            else if (st.name() == u"spacing")
                styles.last() += QStringLiteral("|") + a.value(QStringLiteral("w:before")).toString()
                                 + QStringLiteral("/") + a.value(QStringLiteral("w:after")).toString()
                                 + QStringLiteral("/") + a.value(QStringLiteral("w:line")).toString();
            else if (st.name() == u"rFonts")
                QCOMPARE(a.value(QStringLiteral("w:ascii")).toString() + a.value(QStringLiteral("w:hAnsi")).toString()
                             + a.value(QStringLiteral("w:cs")).toString(),
                         QStringLiteral("ArialArialArial"));
        }
        QCOMPARE(styles, (QStringList{QStringLiteral("Normal*|Normal|/120/276|22"), QStringLiteral("Heading1|heading 1|240/120/|jc|b|32"),
                                      QStringLiteral("Heading2|heading 2|200/80/|b|24")}));

        // The borderless table over the full width, two half-width cells.
        const QString xml = partText(docx, QStringLiteral("word/document.xml"));
        // Widths of type pct are in fiftieths of a percent: 5000 is 100% of the text width and
        // each 2500 is 50%.
        QVERIFY(xml.contains(QStringLiteral("<w:tblW w:w=\"5000\" w:type=\"pct\"/>")));
        QCOMPARE(xml.count(QStringLiteral("<w:tcW w:w=\"2500\" w:type=\"pct\"/>")), 2);
        // The inner borders are listed along with the four outer ones; a missing one of the six
        // would be named in the failure.
        for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"})
            QVERIFY2(xml.contains(QStringLiteral("<w:%1 w:val=\"none\" w:sz=\"0\" w:space=\"0\" w:color=\"auto\"/>").arg(QLatin1String(side))),
                     side);
        // No paragraph refers to a style, so formatting has to stand on the runs themselves, as
        // the font check below confirms for each run.
        QVERIFY(!xml.contains(QStringLiteral("pStyle")));
        for (const Paragraph &p : paragraphs(xml)) {
            for (const Run &r : p.runs)
                QCOMPARE(r.font, QStringLiteral("Arial"));
        }
    }

    // The page is stated (A4, 2 cm margins) as the body's last element, and
    // the signature table has its grid: two equal columns over the text width.
    void pageAndTableGrid_data()
    {
        // The documents are generated while the rows are built, and the test itself only reads
        // them. A contract has the signature table; the letter has none, so its grid is empty.
        QTest::addColumn<QByteArray>("docx");
        QTest::addColumn<QStringList>("grid");

        // The two columns fill the text width exactly: 11906 less two margins of 1134 is 9638, and
        // half of that is 4819.
        QTest::newRow("contract") << DocxGenerator::genereaza(QStringLiteral("B"), QStringLiteral("d"),
                                                              {modul("T", json::value("x"))}, QStringLiteral("1"))
                                  << QStringList{QStringLiteral("4819"), QStringLiteral("4819")};
        DocxScrisoare letter;
        letter.destinatar = QStringLiteral("Primăria");
        QTest::newRow("letter") << DocxGenerator::genereazaScrisoare(letter, {modul("T", json::value("x"))}) << QStringList{};
    }
    void pageAndTableGrid()
    {
        QFETCH(QByteArray, docx);
        QFETCH(QStringList, grid);
        QXmlStreamReader r(partText(docx, QStringLiteral("word/document.xml")));
        QStringList columns, page, bodyChildren;
        // Counts the open elements. The document element is at 1, the body at 2 and the body's
        // direct children at 3, which is the level collected below.
        int depth = 0;
        while (!r.atEnd()) {
            r.readNext();
            // The reader reports an end for a self-closing element too, so each start is matched
            // by one decrease and the depth does not drift.
            if (r.isEndElement())
                --depth;
            if (!r.isStartElement())
                continue;
            ++depth;
            const QXmlStreamAttributes a = r.attributes();
            if (depth == 3)
                bodyChildren << r.name().toString();
            if (r.name() == u"gridCol")
                columns << a.value(QStringLiteral("w:w")).toString();
            else if (r.name() == u"pgSz")
                page << a.value(QStringLiteral("w:w")).toString() + QStringLiteral("x") + a.value(QStringLiteral("w:h")).toString();
            else if (r.name() == u"pgMar")
                for (const char *side : {"top", "right", "bottom", "left"})
                    page << QLatin1String(side) + QStringLiteral("=")
                                + a.value(QStringLiteral("w:") + QLatin1String(side)).toString();
        }
        // The loop also stops at a parse error. Without this check a document cut short would
        // surface only as missing values.
        QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
        QCOMPARE(columns, grid);
        // Sizes are in twentieths of a point, 1440 to the inch, so 1134 is about 2 cm.
        QCOMPARE(page, (QStringList{QStringLiteral("11906x16838"), QStringLiteral("top=1134"), QStringLiteral("right=1134"),
                                    QStringLiteral("bottom=1134"), QStringLiteral("left=1134")}));
        QCOMPARE(bodyChildren.last(), QStringLiteral("sectPr"));
        // A document may hold several sections; a single sectPr means that the same page settings
        // apply from start to end.
        QCOMPARE(bodyChildren.count(QStringLiteral("sectPr")), 1);
    }

    // Characters XML forbids never reach the document; a vertical tab
    // (Word's line break, pasted) becomes a break inside the run.
    void forbiddenCharactersDropped()
    {
        // Mixes control characters, the noncharacter U+FFFE and a lone surrogate with things that
        // must survive: a tab and an emoji, which is itself a surrogate pair. The "e" and the tab
        // keep the lone surrogate from standing next to the emoji's pair.
        const QString hostile = QStringLiteral("a\vb") + QChar(0x01) + QStringLiteral("c") + QChar(0x0C) + QChar(0x1F)
                                + QStringLiteral("d") + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("e\t😀");
        // The reader gives a break inside a run as a line separator, so the vertical tab shows up
        // as that character, while the forbidden ones leave no gap: "b", "c", "d" and "e" end up
        // side by side.
        const QString shown = QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("bcde\t😀");
        // The module's text is passed as UTF-8, which cannot hold a lone surrogate. The exact
        // comparisons below therefore use the number line, the module's title and the beneficiary.
        const QByteArray contract =
            DocxGenerator::genereaza(hostile, hostile, {modul("T\v1", json::value(hostile.toStdString()))}, hostile);
        const QString xml = partText(contract, QStringLiteral("word/document.xml"));
        QVERIFY2(xmlError(xml).isEmpty(), qPrintable(xmlError(xml)));
        QStringList texts;
        for (const Paragraph &p : paragraphs(xml))
            texts << p.text;
        // The number and the date share one paragraph, so this single match covers both arguments.
        QVERIFY2(texts.contains(QStringLiteral("NR: ") + shown + QStringLiteral(" din ") + shown), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("T") + QChar::LineSeparator + QStringLiteral("1")));
        QVERIFY(texts.contains(shown)); // the beneficiary

        DocxScrisoare letter;
        // The same text goes into five fields of the letter, so a field written without the
        // filtering would make the part malformed and fail the parse.
        letter.destinatar = letter.numar = letter.data = letter.subiect = letter.semnatar = hostile;
        const QString letterXml = partText(DocxGenerator::genereazaScrisoare(letter, {}), QStringLiteral("word/document.xml"));
        QVERIFY2(xmlError(letterXml).isEmpty(), qPrintable(xmlError(letterXml)));
        QVERIFY(letterXml.contains(QStringLiteral("<w:br/>")));
    }

    void body_data()
    {
        // The expected lists begin at the third paragraph, because the test compares the title and
        // the number line itself.
        QTest::addColumn<QList<json::object>>("modules");
        QTest::addColumn<QStringList>("expected"); // between the number line and the table

        // The three empty paragraphs are one ahead of the modules and two after them, so they stay
        // even when the list is empty.
        QTest::newRow("no modules") << QList<json::object>{}
                                    << QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
        // A module with no text still gets a paragraph under its title, with an empty run, and so
        // reads "P22:" and not "-".
        QTest::newRow("module without text") << QList<json::object>{modul("Art. 1", std::nullopt)}
                                             << QStringList{QStringLiteral("-"), QStringLiteral("B24+200:Art. 1"),
                                                            QStringLiteral("P22:"), QStringLiteral("-"), QStringLiteral("-")};
        // The text is split at each line feed, so "a", a blank line and "b" make three paragraphs,
        // and spaces at either end stay. The second module shows that an empty title keeps its
        // heading and that a number is written as text, 12.5.
        QTest::newRow("empty line kept, spaces preserved")
            << QList<json::object>{modul("Durata", json::value("  primul rând \n\nal treilea  ")), modul("", json::value(12.5))}
            << QStringList{QStringLiteral("-"),
                           QStringLiteral("B24+200:Durata"),
                           QStringLiteral("P22:  primul rând "),
                           QStringLiteral("P22:"),
                           QStringLiteral("P22:al treilea  "),
                           QStringLiteral("B24+200:"),
                           QStringLiteral("P22:12.5"),
                           QStringLiteral("-"),
                           QStringLiteral("-")};
        // The reader undoes the escaping, so the expected texts are the same as the input. Left
        // unescaped, the "<b>" would be read as an element and drop out of the title.
        QTest::newRow("markup in texts is escaped")
            << QList<json::object>{modul("<b>Preț</b> & \"TVA\"", json::value("1 < 2 > 0 'x'"))}
            << QStringList{QStringLiteral("-"), QStringLiteral("B24+200:<b>Preț</b> & \"TVA\""),
                           QStringLiteral("P22:1 < 2 > 0 'x'"), QStringLiteral("-"), QStringLiteral("-")};
    }
    void body()
    {
        QFETCH(QList<json::object>, modules);
        QFETCH(QStringList, expected);
        // No beneficiary is passed; it would appear inside the table, which this test leaves out.
        const QByteArray docx = DocxGenerator::genereaza(std::nullopt, QStringLiteral("01-09-2024"), modules,
                                                         QStringLiteral("12/2024"));
        QStringList got = describeBody(docx, false);
        // These two lines come first whatever the modules are, so they are compared once here and
        // kept out of the rows.
        QCOMPARE(got.mid(0, 2), (QStringList{QStringLiteral("C32:Contract prestări servicii informatice"),
                                             QStringLiteral("C26:NR: 12/2024 din 01-09-2024")}));
        QCOMPARE(got.mid(2), expected);
    }

    void carriageReturnKeptAtEndOfPieces()
    {
        // Only the line feed splits the text: "a\r\nb\r\n" gives "a\r", "b\r" and an empty last
        // piece, three runs in all.
        const QByteArray docx = DocxGenerator::genereaza(std::nullopt, QString(),
                                                         {modul("T", json::value("a\r\nb\r\n"))}, QString());
        const QString xml = partText(docx, QStringLiteral("word/document.xml"));
        // The raw markup is searched because an XML parser turns a literal carriage return into a
        // line feed, which would hide the character being checked.
        QCOMPARE(xml.count(QStringLiteral("<w:t xml:space=\"preserve\">a\r</w:t>")), 1);
        QCOMPARE(xml.count(QStringLiteral("<w:t xml:space=\"preserve\">b\r</w:t>")), 1);
        QCOMPARE(xml.count(QStringLiteral("<w:t xml:space=\"preserve\"></w:t>")), 1);
    }

    void signatureTable_data()
    {
        // The expected lists follow the table in reading order: the whole left cell, then the
        // whole right one.
        QTest::addColumn<std::optional<QString>>("beneficiar");
        QTest::addColumn<DocxAntet>("antet");
        QTest::addColumn<QStringList>("expected");

        // The left cell is the same for each row with the default headings, whatever the
        // beneficiary's name is.
        const QStringList left{QStringLiteral("B20:PRESTATORUL DE SERVICII INFORMATICE,"), QStringLiteral("-"),
                               QStringLiteral("-"), QStringLiteral("P22:") + kLine};
        QTest::newRow("name escaped") << std::optional<QString>(QStringLiteral("A & B")) << DocxAntet{}
                                      << left
                                             + QStringList{QStringLiteral("B20:BENEFICIAR,"),
                                                           QStringLiteral("P22:A & B"), QStringLiteral("P22:Director,"),
                                                           QStringLiteral("-"), QStringLiteral("P22:") + kLine};
        // Without a name the paragraph stays but has no run, so the right cell keeps its five
        // paragraphs and its line stays in place.
        QTest::newRow("no name") << std::optional<QString>() << DocxAntet{}
                                 << left
                                        + QStringList{QStringLiteral("B20:BENEFICIAR,"), QStringLiteral("-"),
                                                      QStringLiteral("P22:Director,"), QStringLiteral("-"),
                                                      QStringLiteral("P22:") + kLine};
        // An empty name is still a name: its paragraph has a run with empty text, "P22:", where a
        // missing one gives "-".
        QTest::newRow("empty name") << std::optional<QString>(QString()) << DocxAntet{}
                                    << left
                                           + QStringList{QStringLiteral("B20:BENEFICIAR,"), QStringLiteral("P22:"),
                                                         QStringLiteral("P22:Director,"), QStringLiteral("-"),
                                                         QStringLiteral("P22:") + kLine};
        // Both headings change here, so the shared left cell cannot be used. The "Director," line
        // stays as it is, since the headings do not touch it.
        QTest::newRow("a letter's headings")
            << std::optional<QString>(QStringLiteral("Primăria Bacău"))
            << DocxAntet{QStringLiteral("Adresă"), QStringLiteral("EMITENT,"), QStringLiteral("DESTINATAR & CO,")}
            << QStringList{QStringLiteral("B20:EMITENT,"),
                           QStringLiteral("-"),
                           QStringLiteral("-"),
                           QStringLiteral("P22:") + kLine,
                           QStringLiteral("B20:DESTINATAR & CO,"),
                           QStringLiteral("P22:Primăria Bacău"),
                           QStringLiteral("P22:Director,"),
                           QStringLiteral("-"),
                           QStringLiteral("P22:") + kLine};
    }
    void signatureTable()
    {
        QFETCH(std::optional<QString>, beneficiar);
        QFETCH(DocxAntet, antet);
        QFETCH(QStringList, expected);
        // The module list is empty, so the table is the only part of the document that differs
        // between rows, apart from the title.
        const QByteArray docx = DocxGenerator::genereaza(beneficiar, QStringLiteral("d"), {}, QStringLiteral("n"), antet);
        QCOMPARE(describeBody(docx, true), expected);
        // The first paragraph outside the table is the title, taken from the same headings object.
        // value(0) gives an empty string for an empty list, so a missing title fails the
        // comparison without stopping the program.
        QCOMPARE(describeBody(docx, false).value(0), QStringLiteral("C32:") + antet.titlu);
        QVERIFY(xmlError(partText(docx, QStringLiteral("word/document.xml"))).isEmpty());
    }

    void paragraphForms()
    {
        // An empty paragraph has properties but no run, which is the form that describe() shows as
        // "-".
        QCOMPARE(DocxWriter::paraEmpty(), QStringLiteral("<w:p><w:pPr/></w:p>\n"));
        // The run properties are expected twice in a paragraph, once for the paragraph mark inside
        // pPr and once for the run that holds the text.
        const QString rPr = QStringLiteral("<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/><w:b/><w:sz w:val=\"24\"/></w:rPr>");
        // The arguments after the text are weight, size in half-points and space before: 24 is 12
        // points, and 200 becomes the spacing element.
        QCOMPARE(DocxWriter::para(QStringLiteral("a<b"), true, 24, 200),
                 QStringLiteral("<w:p><w:pPr><w:spacing w:before=\"200\"/>") + rPr + QStringLiteral("</w:pPr><w:r>")
                     + rPr + QStringLiteral("<w:t xml:space=\"preserve\">a&lt;b</w:t></w:r></w:p>\n"));
        // With the default of no space before, the element is left out and not written with a
        // zero.
        QVERIFY(!DocxWriter::para(QStringLiteral("x")).contains(QStringLiteral("spacing")));
        // The alignment comes before the run properties, an order that the format's schema fixes
        // inside pPr.
        QVERIFY(DocxWriter::paraCenter(QStringLiteral("x"), 26).startsWith(QStringLiteral("<w:p><w:pPr><w:jc w:val=\"center\"/><w:rPr>")));
        // An ampersand is escaped even where it already begins an entity, so "&amp;" becomes
        // "&amp;amp;". A text must therefore be escaped only once. Letters such as "ș" pass
        // through as they are.
        QCOMPARE(DocxWriter::esc(QStringLiteral("&amp;<>\"'ș")), QStringLiteral("&amp;amp;&lt;&gt;&quot;&apos;ș"));
    }

    // The contract's document part is fixed text (its digest taken once the
    // page and the table's grid were written): not one byte changes.
    void contractDocumentUnchanged()
    {
        // The inputs are constants, with a line feed in the text so that the splitting into
        // paragraphs is covered by the digest too.
        const QList<json::object> items{modul("Titlu", json::value("Rând 1\nRând 2"))};
        const QString xml = DocxGenerator::_document(QStringLiteral("Beneficiar"), QStringLiteral("05-03-2025"), items,
                                                     QStringLiteral("7/2025"));
        // The digest is taken over the UTF-8 bytes, so even a changed space or line end in the
        // markup fails. A deliberate change to the document's markup needs a new digest here.
        QCOMPARE(QCryptographicHash::hash(xml.toUtf8(), QCryptographicHash::Sha256).toHex(),
                 QByteArray("672436a786614433e29106f8d1d1b7382c4b0aa593cb28f1c6ab12a93aa6ae3f"));
        // The part read back from the finished archive must equal the string that was hashed,
        // which extends the digest to what genereaza() puts in the file.
        QCOMPARE(partText(DocxGenerator::genereaza(QStringLiteral("Beneficiar"), QStringLiteral("05-03-2025"), items,
                                                   QStringLiteral("7/2025")),
                          QStringLiteral("word/document.xml")),
                 xml);
    }
};

// The generator and the reader work on bytes and strings, so this test runs with a core
// application and needs no display.
QTEST_GUILESS_MAIN(TestDocxGenerator)
#include "test_contracte_docx.moc"
