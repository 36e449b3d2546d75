// The DOCX placeholder engine: run joining, filling, listing and the text
// around each placeholder, on packages built here from XML texts and on two
// documents saved by LibreOffice Writer. Every result is read back with
// libzip and QXmlStreamReader (tests/support/docx_reader).
#include "documents/docx/docx_placeholder_service.h"
#include "docx_reader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace DocxReader;
using Values = QMap<QString, QString>;

// Gives the row types to Qt's meta-type system, so that addColumn can store them and QFETCH can
// read them back. The alias has a purpose here: the comma in QMap<QString, QString> would split
// the macro's argument in two.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(QList<PlaceholderContexts>)

namespace {

// Plain ASCII, so its length is the same in UTF-16 and in UTF-8. refusals_data relies on cutting
// exactly this many bytes off a part to put other text right after the declaration.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");

// Wraps inner in a root that binds the w prefix, so row fragments may use that prefix without
// declaring it. arg() runs on each literal before inner is joined on, so a percent sign followed
// by a digit in a row's text is never taken for a place marker.
QString part(const QString &root, const QString &inner)
{
    return kDeclaration
           + QStringLiteral("<w:%1 xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">").arg(root)
           + inner + QStringLiteral("</w:%1>").arg(root);
}

// The paragraphs go in as raw XML. Whatever a row passes must already be balanced and escaped, or
// the fault shows up as a parse error of the filled part.
QString body(const QString &paragraphs)
{
    return part(QStringLiteral("document"), QStringLiteral("<w:body>") + paragraphs + QStringLiteral("</w:body>"));
}

// A paragraph of one run per piece; a piece starting with "*" is bold.
QString runs(const QStringList &pieces)
{
    // Pieces are pasted in unescaped, which lets rows write entities themselves. A piece that is
    // just "*" gives an empty bold run and an empty piece an empty plain run; the expected results
    // use both for runs whose text was moved away.
    QString p = QStringLiteral("<w:p>");
    for (QString piece : pieces) {
        const bool bold = piece.startsWith(QLatin1Char('*'));
        if (bold)
            piece.remove(0, 1);
        // The space attribute keeps blanks at the edges of a piece, as in " {{". It is also part
        // of the exact text that joinsRuns compares, so changing it here changes both sides of the
        // rows built with runs() but not the rows spelled out by hand.
        p += QStringLiteral("<w:r>") + (bold ? QStringLiteral("<w:rPr><w:b/></w:rPr>") : QString())
             + QStringLiteral("<w:t xml:space=\"preserve\">") + piece + QStringLiteral("</w:t></w:r>");
    }
    return p + QStringLiteral("</w:p>");
}

// The smallest package the engine accepts in these tests: the document part alone, without content
// types or relationships.
QByteArray docWith(const QString &documentXml)
{
    return makePackage({{QStringLiteral("word/document.xml"), documentXml.toUtf8()}});
}

// A file that cannot be opened gives an empty array and no error of its own, so a caller has to
// check for emptiness before it reads anything into the engine's result. The fixtures macro must
// expand to a string literal, because it is pasted to the next one.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(VELATRO_TEST_FIXTURES "/docx/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One placeholder cut into three runs, "Elev: {{", a bold "nume_" and "elev}}". The joining,
// filling, package and context tests share it, so a change here shifts the expected values of all
// four.
const QString kWorkedExample =
    QStringLiteral("<w:p><w:r><w:t>Elev: {{</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>nume_</w:t></w:r><w:r><w:t>elev}}</w:t></w:r></w:p>");

// Fails with its Romanian text, or gives an empty text when nothing failed.
template<typename Fn>
QString failure(Fn &&fn, ZipError::Kind *kind = nullptr)
{
    // Only DocxError is turned into text; another exception passes through and fails the test.
    // Since every expected refusal has a message, a call that wrongly succeeds gives the empty
    // text and fails the comparison too.
    try {
        fn();
    } catch (const DocxError &error) {
        if (kind)
            *kind = error.kind();
        return error.text();
    }
    return {};
}

} // namespace

// Checks the engine at two levels. joinsRuns calls the joining step alone and compares its XML
// character by character, while the other tests pass whole packages through the public calls and
// read the results back with DocxReader, so the engine is not judged by its own reading alone.
// Each _data slot builds the rows for the slot of the same name, which runs once per row. The
// class holds no state, so tests and rows can run alone or in any order.
class TestDocxPlaceholderService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected column is exact XML, so a row also pins which run survives, which formatting
    // and attributes it keeps, and whether an emptied run stays behind.
    void joinsRuns_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("joined");

        // The joined text takes the properties of the run that holds the opening braces. That run
        // is plain here, so the bold of "nume_" is gone and a single run is left.
        QTest::newRow("worked example") << kWorkedExample << QStringLiteral("<w:p><w:r><w:t>Elev: {{nume_elev}}</w:t></w:r></w:p>");
        const QString whole = runs({QStringLiteral("Elev: {{nume}}"), QStringLiteral("*gras")});
        QTest::newRow("whole placeholder untouched") << whole << whole;
        // Text after the closing braces comes along when the boundary before it is removed: "{{",
        // "nume" and "}} rest" end as the one run "{{nume}} rest".
        QTest::newRow("bold middle of three runs")
            << runs({QStringLiteral("{{"), QStringLiteral("*nume"), QStringLiteral("}} rest")})
            << runs({QStringLiteral("{{nume}} rest")});
        // Empty run properties must count as run properties as well. The first run keeps its empty
        // element, and the bold one and the second empty one vanish with the boundaries they
        // belong to.
        QTest::newRow("LibreOffice empty run properties")
            << QStringLiteral("<w:p><w:r><w:rPr></w:rPr><w:t>Către {{nume_</w:t></w:r><w:r><w:rPr><w:b/></w:rPr>"
                              "<w:t>client</w:t></w:r><w:r><w:rPr></w:rPr><w:t>}},</w:t></w:r></w:p>")
            << QStringLiteral("<w:p><w:r><w:rPr></w:rPr><w:t>Către {{nume_client}},</w:t></w:r></w:p>");
        // A run tag with attributes is still a run boundary. The first run keeps its own rsid,
        // while the second run's rsid, italics and space attribute go. The input has no paragraph
        // around it, so removing a boundary does not depend on one.
        QTest::newRow("run with attributes and rsid")
            << QStringLiteral("<w:r w:rsidR=\"00A1\"><w:t>{{a</w:t></w:r><w:r w:rsidR=\"00B2\"><w:rPr><w:i/></w:rPr>"
                              "<w:t xml:space=\"preserve\">b}}</w:t></w:r>")
            << QStringLiteral("<w:r w:rsidR=\"00A1\"><w:t>{{ab}}</w:t></w:r>");

        // Mended: a brace that completes no placeholder keeps the runs and
        // their formatting.
        const QString strayOpen = runs({QStringLiteral("Notă { vezi "), QStringLiteral("*anexa"), QStringLiteral(" }")});
        // A single brace opens nothing, so the three runs come back unchanged and "anexa" stays
        // bold.
        QTest::newRow("stray opening brace") << strayOpen << strayOpen;
        const QString strayClose = runs({QStringLiteral("text"), QStringLiteral("*gras}}")});
        // Closing braces with no opening ones before them leave the runs alone in the same way.
        QTest::newRow("stray closing braces") << strayClose << strayClose;
        const QString spaced = runs({QStringLiteral("{{nume "), QStringLiteral("*elev}}")});
        // Joined, the text would read "{{nume elev}}", and a name with a blank is no placeholder.
        // Joining would cost the bold and gain nothing, so the runs stay apart.
        QTest::newRow("joined text is no placeholder") << spaced << spaced;
        // The decision is made per placeholder and not per paragraph: "{x" and the bold "y" stay
        // two runs, while " {{", "n" and "}}" become one.
        QTest::newRow("stray brace beside a real placeholder")
            << runs({QStringLiteral("{x"), QStringLiteral("*y"), QStringLiteral(" {{"), QStringLiteral("*n"), QStringLiteral("}}")})
            << runs({QStringLiteral("{x"), QStringLiteral("*y"), QStringLiteral(" {{n}}")});

        // Mended: runs kept apart by a mark, or braces split over two runs,
        // are joined in the paragraph's text; the marks stay where they are.
        QTest::newRow("bookmark between runs")
            << QStringLiteral("<w:p><w:r><w:t>{{nume</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"b\"/><w:r><w:t>_elev}}</w:t></w:r></w:p>")
            << QStringLiteral("<w:p><w:r><w:t>{{nume_elev}}</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"b\"/><w:r><w:t></w:t></w:r></w:p>");
        // The mark stands between the two runs, so the boundary cannot simply be cut out. The text
        // "me}}" moves to the run with the opening braces instead, and the second run stays behind
        // with an empty text.
        QTest::newRow("proofing mark between runs")
            << QStringLiteral("<w:p><w:r><w:t>{{nu</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:t>me}}</w:t></w:r></w:p>")
            << QStringLiteral("<w:p><w:r><w:t>{{nume}}</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:t></w:t></w:r></w:p>");
        // The opening pair itself is split. The first run, which has the first brace, receives
        // "{nume}}", and only the tail " x" stays in the second run.
        QTest::newRow("opening braces apart by a proofing mark")
            << QStringLiteral("<w:p><w:r><w:t>{</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:t>{nume}} x</w:t></w:r></w:p>")
            << QStringLiteral("<w:p><w:r><w:t>{{nume}}</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:t> x</w:t></w:r></w:p>");
        // Only the missing brace moves to the first run. The rest, " din", was never part of the
        // placeholder and keeps its bold run.
        QTest::newRow("closing braces in two runs") << runs({QStringLiteral("Către {{client}"), QStringLiteral("*} din")})
                                                    << runs({QStringLiteral("Către {{client}}"), QStringLiteral("* din")});
        // A line feed inside the run properties keeps the boundary from being removed, so the join
        // happens in the paragraph's text: the name moves over and the bold run stays, properties
        // and all, with nothing in it.
        QTest::newRow("run properties over a line break")
            << QStringLiteral("<w:r><w:t>{{</w:t></w:r><w:r><w:rPr><w:b/>\n</w:rPr><w:t>nume}}</w:t></w:r>")
            << QStringLiteral("<w:r><w:t>{{nume}}</w:t></w:r><w:r><w:rPr><w:b/>\n</w:rPr><w:t></w:t></w:r>");
        // A carriage return has the same effect as the line feed above, so both characters need
        // their own row.
        QTest::newRow("run properties over a carriage return")
            << QStringLiteral("<w:r><w:t>{{</w:t></w:r><w:r><w:rPr><w:b/>\r</w:rPr><w:t>nume}}</w:t></w:r>")
            << QStringLiteral("<w:r><w:t>{{nume}}</w:t></w:r><w:r><w:rPr><w:b/>\r</w:rPr><w:t></w:t></w:r>");
        // "{{nu" and "me}}" would make a valid name together, but a placeholder never reaches over
        // the end of a paragraph.
        const QString twoParagraphs = runs({QStringLiteral("{{nu")}) + runs({QStringLiteral("me}}")});
        QTest::newRow("paragraphs never joined") << twoParagraphs << twoParagraphs;
        // Both pieces are in one run with a tab element between them. Joining them would move text
        // across the tab, so the XML is left as it is.
        const QString tab = QStringLiteral("<w:p><w:r><w:t>{{nu</w:t><w:tab/><w:t>me}}</w:t></w:r></w:p>");
        QTest::newRow("a tab parts the pieces") << tab << tab;

        // These three rows fix the reach of boundary removal. It works when at most 40 characters
        // lie between the boundary and the braces on at least one side: 40 and 41, or 41 and 40.
        // With 41 on both sides the name of 82 characters is still joined, but in the paragraph's
        // text, which leaves the emptied bold run behind.
        const QString a40(40, QLatin1Char('a')), a41(41, QLatin1Char('a')), b41(41, QLatin1Char('b'));
        QTest::newRow("40 characters after the opening")
            << runs({QStringLiteral("{{") + a40, QStringLiteral("*") + b41 + QStringLiteral("}}")})
            << runs({QStringLiteral("{{") + a40 + b41 + QStringLiteral("}}")});
        QTest::newRow("40 characters before the closing")
            << runs({QStringLiteral("{{") + a41, QStringLiteral("*") + a40 + QStringLiteral("}}")})
            << runs({QStringLiteral("{{") + a41 + a40 + QStringLiteral("}}")});
        QTest::newRow("41 characters on both sides")
            << runs({QStringLiteral("{{") + a41, QStringLiteral("*") + b41 + QStringLiteral("}}")})
            << runs({QStringLiteral("{{") + a41 + b41 + QStringLiteral("}}"), QStringLiteral("*")});

        // Builds "{{", nine or ten bold single letters, and "}}". Eleven runs have ten boundaries
        // and twelve have eleven, one on each side of what five passes can remove.
        QStringList eleven{QStringLiteral("{{")}, twelve{QStringLiteral("{{")};
        for (int i = 0; i < 9; ++i)
            eleven << QStringLiteral("*") + QChar(u'a' + i);
        for (int i = 0; i < 10; ++i)
            twelve << QStringLiteral("*") + QChar(u'a' + i);
        eleven << QStringLiteral("}}");
        twelve << QStringLiteral("}}");
        QTest::newRow("eleven runs joined in five passes") << runs(eleven) << runs({QStringLiteral("{{abcdefghi}}")});
        // At twelve runs the paragraph's text is joined instead: the first run holds the whole of
        // "{{abcdefghij}}", followed by the ten bold runs and the plain closing run, all emptied.
        // The order of these additions has to mirror the input.
        QStringList twelveJoined{QStringLiteral("{{abcdefghij}}")};
        for (int i = 0; i < 10; ++i)
            twelveJoined << QStringLiteral("*");
        twelveJoined << QString();
        QTest::newRow("twelve runs joined in the paragraph") << runs(twelve) << runs(twelveJoined);
        // Run properties end at their own closing tag: no text between
        // two boundaries is ever swallowed.
        const QString between = runs({QStringLiteral("{{a"), QStringLiteral("*x y"), QStringLiteral("*b}}")});
        // Taking everything from the first boundary to the last as run properties would give
        // "{{ab}}" and lose "x y". Read properly the name is "ax yb", which has a blank, so
        // nothing is joined.
        QTest::newRow("spaced name over three runs") << between << between;
        // The counterpart with valid letters: all of a, b and c must be in the joined name, not
        // just the outer ones.
        QTest::newRow("no run swallowed")
            << runs({QStringLiteral("{{"), QStringLiteral("*a"), QStringLiteral("*b"), QStringLiteral("*c}}")})
            << runs({QStringLiteral("{{abc}}")});
    }
    // Works on the string before any package or parser is involved, so fragments without a root
    // element are allowed here.
    void joinsRuns()
    {
        QFETCH(QString, xml);
        QFETCH(QString, joined);
        QCOMPARE(DocxPlaceholderService::_normalizeRunsForPlaceholders(xml), joined);
    }

    void fills_data()
    {
        QTest::addColumn<QString>("paragraphs");
        QTest::addColumn<Values>("values");
        // The texts show what a reader sees and the raw piece what the text cannot show, such as
        // escaping, formatting or a mark that must survive. An empty raw piece skips that check.
        QTest::addColumn<QStringList>("texts"); // paragraph texts read back
        QTest::addColumn<QString>("rawPiece");  // must appear in the rewritten XML (may be empty)

        // The value holds a bare ampersand, so this row shows escaping on the way in and the same
        // text again after parsing.
        const Values ab{{QStringLiteral("nume_elev"), QStringLiteral("A & B")}};
        QTest::newRow("worked example") << kWorkedExample << ab << QStringList{QStringLiteral("Elev: A & B")}
                                        << QStringLiteral("<w:t>Elev: A &amp; B</w:t>");
        // Runs are joined whether or not a value exists: the placeholder comes back unfilled but
        // whole, in a single run.
        QTest::newRow("worked example, no values")
            << kWorkedExample << Values{} << QStringList{QStringLiteral("Elev: {{nume_elev}}")}
            << QStringLiteral("<w:t>Elev: {{nume_elev}}</w:t>");
        // A name missing from the map leaves its placeholder in the text. The next row differs by
        // one thing, a name that is present with an empty value, and there the placeholder is
        // removed.
        QTest::newRow("whole in one run") << runs({QStringLiteral("Nr. {{nr}} din {{data}}")})
                                          << Values{{QStringLiteral("nr"), QStringLiteral("12/2024")}}
                                          << QStringList{QStringLiteral("Nr. 12/2024 din {{data}}")} << QString();
        QTest::newRow("empty value removes") << runs({QStringLiteral("a{{x}}b")}) << Values{{QStringLiteral("x"), QString()}}
                                             << QStringList{QStringLiteral("ab")} << QString();
        // Values are plain text, never XML. All five special characters are escaped, and the
        // ampersand of an entity typed into a value is escaped again, so the reader sees exactly
        // what was passed.
        QTest::newRow("escaping") << runs({QStringLiteral("{{v}}")})
                                  << Values{{QStringLiteral("v"), QStringLiteral("<&\"'> &amp;")}}
                                  << QStringList{QStringLiteral("<&\"'> &amp;")}
                                  << QStringLiteral("&lt;&amp;&quot;&apos;&gt; &amp;amp;");
        // The value of a looks like the placeholder b, which has a value too. Filling in one pass
        // leaves it alone and gives "{{b}} B"; replacing name after name could give "B B".
        QTest::newRow("values not scanned again")
            << runs({QStringLiteral("{{a}} {{b}}")})
            << Values{{QStringLiteral("a"), QStringLiteral("{{b}}")}, {QStringLiteral("b"), QStringLiteral("B")}}
            << QStringList{QStringLiteral("{{b}} B")} << QString();
        // The match takes the inner two braces on each side, so one brace is left on either end of
        // the value.
        QTest::newRow("triple braces") << runs({QStringLiteral("{{{x}}}")})
                                       << Values{{QStringLiteral("x"), QStringLiteral("v")}}
                                       << QStringList{QStringLiteral("{v}")} << QString();
        // The same name once whole, once split over three runs and once in a second paragraph;
        // every occurrence takes the value.
        QTest::newRow("same name everywhere")
            << runs({QStringLiteral("{{n}}, "), QStringLiteral("{{"), QStringLiteral("*n"), QStringLiteral("}}")})
                   + runs({QStringLiteral("{{n}}")})
            << Values{{QStringLiteral("n"), QStringLiteral("Ion")}}
            << QStringList{QStringLiteral("Ion, Ion"), QStringLiteral("Ion")} << QString();
        // The map has an entry for each of these names, so only the rule for names keeps them
        // unfilled. A blank, a letter outside ASCII, a hyphen or no name at all disqualifies them.
        QTest::newRow("not placeholders")
            << runs({QStringLiteral("{{nume elev}} {{județ}} {{nr-doc}} {{}}")})
            << Values{{QStringLiteral("nume elev"), QStringLiteral("x")},
                      {QStringLiteral("județ"), QStringLiteral("x")},
                      {QStringLiteral("nr-doc"), QStringLiteral("x")},
                      {QString(), QStringLiteral("x")}}
            << QStringList{QStringLiteral("{{nume elev}} {{județ}} {{nr-doc}} {{}}")} << QString();
        // Both spellings are valid names, but the map only has the lower-case one, so the
        // capitalised placeholder stays.
        QTest::newRow("names are case-sensitive")
            << runs({QStringLiteral("{{Nume}}{{nume}}")}) << Values{{QStringLiteral("nume"), QStringLiteral("x")}}
            << QStringList{QStringLiteral("{{Nume}}x")} << QString();
        // A line feed is a character XML allows, so it is written as it is and does not become a
        // break element, unlike the vertical tab in the next row.
        QTest::newRow("line feed in a value stays plain")
            << runs({QStringLiteral("{{adresa}}")}) << Values{{QStringLiteral("adresa"), QStringLiteral("Str. 1\nBacău")}}
            << QStringList{QStringLiteral("Str. 1\nBacău")} << QStringLiteral(">Str. 1\nBacău<");
        // Mended: no character XML forbids reaches the part; a vertical tab
        // (Word's line break, pasted) is a break where the value sits in a run.
        QTest::newRow("vertical tab becomes a break")
            << runs({QStringLiteral("{{adresa}}")}) << Values{{QStringLiteral("adresa"), QStringLiteral("Str. 1\vBacău")}}
            << QStringList{QStringLiteral("Str. 1") + QChar::LineSeparator + QStringLiteral("Bacău")}
            << QStringLiteral(">Str. 1</w:t><w:br/><w:t xml:space=\"preserve\">Bacău<");
        // The control characters, the two noncharacters and the lone surrogate are dropped without
        // a substitute. The tab and the emoji, a complete surrogate pair, stay, so surrogates have
        // to be judged in pairs and not one by one.
        QTest::newRow("forbidden characters dropped")
            << runs({QStringLiteral("{{v}}")})
            << Values{{QStringLiteral("v"), QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0x0C) + QChar(0x1F)
                                                + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("c\t😀")}}
            << QStringList{QStringLiteral("abc\t😀")} << QString();
        // The same value lands in an attribute and in a run's text. An element inside an attribute
        // would break the part, so there the vertical tab is just dropped and "12" remains, while
        // the text gets the break.
        QTest::newRow("no break outside a run's text")
            << QStringLiteral("<w:p w:rsidR=\"{{x}}\"><w:r><w:t>{{x}}</w:t></w:r></w:p>")
            << Values{{QStringLiteral("x"), QStringLiteral("1\v2")}}
            << QStringList{QStringLiteral("1") + QChar::LineSeparator + QStringLiteral("2")}
            << QStringLiteral("<w:p w:rsidR=\"12\">");
        // The raw piece checks that the bookmark's start survives both the joining and the
        // filling. Losing it would leave the bookmark's end without its partner.
        QTest::newRow("split by a bookmark, filled")
            << QStringLiteral("<w:p><w:r><w:t>Elev: {{nume</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"b\"/>"
                              "<w:r><w:rPr><w:b/></w:rPr><w:t>_elev}}</w:t></w:r><w:bookmarkEnd w:id=\"0\"/></w:p>")
            << Values{{QStringLiteral("nume_elev"), QStringLiteral("Ion")}} << QStringList{QStringLiteral("Elev: Ion")}
            << QStringLiteral("<w:bookmarkStart w:id=\"0\" w:name=\"b\"/>");
        // Mended: a boundary is removed only between a run's own tags, so an
        // element that merely starts like one never leaves the part unbalanced.
        QTest::newRow("text inside another element of the run")
            << QStringLiteral("<w:p><w:r><w:t>{{</w:t></w:r><w:r><w:rtl><w:t>v}}</w:t></w:rtl></w:r></w:p>")
            << Values{{QStringLiteral("v"), QStringLiteral("x")}} << QStringList{QStringLiteral("x")} << QString();
        // w:tab begins like w:t, but the text after it sits directly in the run and in no text
        // element. The placeholder is therefore never completed, and the value is not used.
        QTest::newRow("a tab where the text would start")
            << QStringLiteral("<w:p><w:r><w:t>{{</w:t></w:r><w:r><w:tab/>v}}</w:r></w:p>")
            << Values{{QStringLiteral("v"), QStringLiteral("x")}} << QStringList{QStringLiteral("{{")} << QString();
        // The closing braces are one run deeper than the opening ones. Cutting from the end of one
        // text to the start of the next would drop two opening run tags against one closing tag,
        // which the parse check in fills would catch.
        QTest::newRow("a run nested in a run")
            << QStringLiteral("<w:p><w:r><w:t>{{v</w:t></w:r><w:r><w:r><w:t>}}</w:t></w:r></w:r></w:p>")
            << Values{{QStringLiteral("v"), QStringLiteral("x")}} << QStringList{QStringLiteral("x")} << QString();
        // The stray brace and a real placeholder share a paragraph. Filling n must not flatten the
        // bold run between them, which the raw piece checks in the XML itself.
        QTest::newRow("stray brace keeps its bold run")
            << runs({QStringLiteral("Notă { vezi "), QStringLiteral("*anexa"), QStringLiteral(" } {{n}}")})
            << Values{{QStringLiteral("n"), QStringLiteral("1")}} << QStringList{QStringLiteral("Notă { vezi anexa } 1")}
            << QStringLiteral("<w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">anexa<");
    }
    void fills()
    {
        QFETCH(QString, paragraphs);
        QFETCH(Values, values);
        QFETCH(QStringList, texts);
        QFETCH(QString, rawPiece);

        // Goes the whole way: pack, join, fill, unpack, parse. Well-formedness is tested before
        // the texts, so a broken part is reported as a parse error and not as a puzzling
        // difference in text.
        const QByteArray out = DocxPlaceholderService::substitute(docWith(body(paragraphs)), values);
        const QString xml = partText(out, QStringLiteral("word/document.xml"));
        QVERIFY2(xmlError(xml).isEmpty(), qPrintable(xmlError(xml)));
        QStringList got;
        for (const Paragraph &p : DocxReader::paragraphs(xml))
            got << p.text;
        QCOMPARE(got, texts);
        if (!rawPiece.isEmpty())
            QVERIFY2(xml.contains(rawPiece), qPrintable(xml));
    }

    // A package with every kind of entry: processed parts rewritten, the rest
    // byte for byte as it came, in the same order.
    void packageEntries()
    {
        // Any bytes that are not XML would do; they have to come back unchanged. The entry is
        // stored uncompressed, so the test also shows that its method is kept.
        const QByteArray picture = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(200, '\x11');
        const auto p = [](const QString &name, const QString &xml) { return PackageEntry{name, xml.toUtf8()}; };
        // Processed are the document, header, footer, footnotes and endnotes. The others are near
        // misses that carry placeholders too: comments, core properties, content types, a path in
        // other letter case and another part under word/. The order matters, since the picture is
        // looked up by index below.
        const QList<PackageEntry> input{
            p(QStringLiteral("[Content_Types].xml"), kDeclaration + QStringLiteral("<Types>{{doc}}</Types>")),
            p(QStringLiteral("word/document.xml"), body(kWorkedExample + runs({QStringLiteral("{{Zeta}} {{nr_10}} {{nr_2}}")}))),
            {QStringLiteral("word/media/"), {}, PackageEntry::Directory},
            {QStringLiteral("word/media/image1.png"), picture, PackageEntry::Stored},
            p(QStringLiteral("word/header2.xml"),
              part(QStringLiteral("hdr"), runs({QStringLiteral("{{"), QStringLiteral("*unitate"), QStringLiteral("}}")}))),
            p(QStringLiteral("word/footer1.xml"), part(QStringLiteral("ftr"), runs({QStringLiteral("{{adresa}}")}))),
            p(QStringLiteral("word/footnotes.xml"), part(QStringLiteral("footnotes"), runs({QStringLiteral("{{nota}}")}))),
            p(QStringLiteral("word/endnotes.xml"), part(QStringLiteral("endnotes"), runs({QStringLiteral("{{alfa}}")}))),
            p(QStringLiteral("word/comments.xml"), part(QStringLiteral("comments"), runs({QStringLiteral("{{comentariu}}")}))),
            p(QStringLiteral("docProps/core.xml"), kDeclaration + QStringLiteral("<core>{{autor}}</core>")),
            p(QStringLiteral("Word/Document.xml"), body(runs({QStringLiteral("{{majuscule}}")}))),
            p(QStringLiteral("word/diagramă ș.xml"), body(runs({QStringLiteral("{{diagrama}}")}))),
        };
        const QByteArray docx = makePackage(input);

        // The list is sorted by character code, without regard to part or position: "Zeta" comes
        // before the lower-case names, and "nr_10" before "nr_2" because 1 sorts before 2. Names
        // from unprocessed entries must be missing.
        QCOMPARE(DocxPlaceholderService::extractPlaceholders(docx),
                 (QStringList{QStringLiteral("Zeta"), QStringLiteral("adresa"), QStringLiteral("alfa"),
                              QStringLiteral("nota"), QStringLiteral("nr_10"), QStringLiteral("nr_2"),
                              QStringLiteral("nume_elev"), QStringLiteral("unitate")}));

        // Names that occur only in unprocessed entries get values as well, otherwise an entry
        // rewritten by mistake would look untouched. The angle brackets give each filled part an
        // escaped character that the check below can search for.
        Values values;
        for (const QString &name : QStringList{"doc", "nume_elev", "Zeta", "nr_10", "nr_2", "unitate", "adresa", "nota",
                                               "alfa", "comentariu", "autor", "majuscule", "diagrama"})
            values.insert(name, QStringLiteral("<") + name.toUpper() + QStringLiteral(">"));
        const QByteArray out = DocxPlaceholderService::substitute(docx, values);

        const QList<Entry> before = entries(docx), after = entries(out);
        QCOMPARE(after.size(), before.size());
        // Comparing by index is what proves the order of entries; the sizes were compared first,
        // so the index is valid in both lists.
        for (qsizetype i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].name, before[i].name);
            QCOMPARE(after[i].isDirectory, before[i].isDirectory);
            // The engine's own rule picks the branch, so this loop cannot notice a wrong rule. The
            // list of extracted names above and the checks on single parts below do that.
            if (DocxPlaceholderService::_shouldProcessFile(before[i].name)) {
                // Rewritten parts are deflated, which is method 8 in a ZIP.
                QCOMPARE(after[i].method, 8);
                const QString xml = QString::fromUtf8(after[i].bytes);
                QVERIFY2(xmlError(xml).isEmpty(), qPrintable(after[i].name));
                QVERIFY2(!xml.contains(QStringLiteral("{{")), qPrintable(xml));
                QVERIFY2(xml.contains(QStringLiteral("&lt;")), qPrintable(xml));
            } else {
                // The directory entry takes this branch too. Method and checksum are compared
                // along with the contents, so packing an entry anew with another method would be
                // noticed.
                QCOMPARE(after[i].method, before[i].method);
                QCOMPARE(after[i].crc, before[i].crc);
                QCOMPARE(after[i].raw, before[i].raw);
                QCOMPARE(after[i].bytes, before[i].bytes);
            }
        }
        // Index 3 is the picture in the input list, and method 0 means stored. These literal
        // checks hold without relying on the values read from the input package.
        QCOMPARE(after[3].bytes, picture);
        QCOMPARE(after[3].method, 0);
        const QString header = partText(out, QStringLiteral("word/header2.xml"));
        QCOMPARE(DocxReader::paragraphs(header).value(0).text, QStringLiteral("<UNITATE>"));
        QVERIFY(partText(out, QStringLiteral("word/comments.xml")).contains(QStringLiteral("{{comentariu}}")));
        QVERIFY(partText(out, QStringLiteral("docProps/core.xml")).contains(QStringLiteral("{{autor}}")));
    }

    void malformedUtf8BecomesReplacementCharacter()
    {
        // The capitals X and Y appear nowhere else in the built part, so each replace hits one
        // spot. FF and FE can never occur in UTF-8, and C3 starts a two-byte character that the
        // following tag cuts short.
        QByteArray xml = body(runs({QStringLiteral("X{{n}}Y")})).toUtf8();
        xml.replace("X", "\xff\xfe");
        xml.replace("Y", "\xc3");
        const QByteArray out = DocxPlaceholderService::substitute(makePackage({{QStringLiteral("word/document.xml"), xml}}),
                                                                  {{QStringLiteral("n"), QStringLiteral("ț")}});
        const QString text = DocxReader::paragraphs(partText(out, QStringLiteral("word/document.xml"))).value(0).text;
        // Only the first and last characters are checked, so the number of replacement characters
        // made from the two bad bytes stays open. The placeholder between them must be filled all
        // the same.
        QVERIFY2(text.startsWith(QChar(0xfffd)) && text.endsWith(QStringLiteral("ț\ufffd")), qPrintable(text));
        QCOMPARE(DocxPlaceholderService::extractPlaceholders(makePackage({{QStringLiteral("word/document.xml"), xml}})),
                 QStringList{QStringLiteral("n")});
    }

    void emptyArchiveGivesEmptyResult()
    {
        // The end-of-central-directory record alone: a ZIP without entries.
        const QByteArray empty = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
        // An archive without entries is valid and is not refused: filling gives empty bytes rather
        // than an empty ZIP, and both listings are empty.
        QCOMPARE(DocxPlaceholderService::substitute(empty, {}), QByteArray());
        QCOMPARE(DocxPlaceholderService::extractPlaceholders(empty), QStringList());
        QCOMPARE(DocxPlaceholderService::extractPlaceholdersWithContext(empty), QList<PlaceholderContexts>());
    }

    void contexts_data()
    {
        QTest::addColumn<QString>("documentXml");
        QTest::addColumn<QList<PlaceholderContexts>>("expected");

        // The text after the placeholder is 26 characters, short of the limit of thirty, and there
        // is none before it. The ellipses are put on both ends even when nothing was cut.
        QTest::newRow("at the very start")
            << body(runs({QStringLiteral("{{nume}} este elev în clasa a IX-a")}))
            << QList<PlaceholderContexts>{{QStringLiteral("nume"), {QStringLiteral("…{{nume}} este elev în clasa a IX-a…")}}};
        // A name is listed once, at its first appearance, with one context per occurrence. The cut
        // ignores other placeholders: the thirty characters after the first nume_elev end in the
        // middle of the next one, right after its opening braces. Tags and repeated blanks shrink
        // to one blank before anything is counted.
        QTest::newRow("split, tags to blanks, order of first appearance")
            << body(kWorkedExample + runs({QStringLiteral("Clasa {{clasa}},"), QStringLiteral("   diriginte {{nume_elev}}")}))
            << QList<PlaceholderContexts>{{QStringLiteral("nume_elev"),
                                           {QStringLiteral("…Elev: {{nume_elev}} Clasa {{clasa}}, diriginte {{…"),
                                            QStringLiteral("…}} Clasa {{clasa}}, diriginte {{nume_elev}}…")}},
                                          {QStringLiteral("clasa"),
                                           {QStringLiteral("…Elev: {{nume_elev}} Clasa {{clasa}}, diriginte {{nume_elev}}…")}}};
        const QString longText = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
        // Before the placeholder, 29 characters and a blank make thirty. After it the escaped
        // ampersand counts as its five written characters, so the context ends at "i"; a decoded
        // one would reach four letters further.
        QTest::newRow("thirty units each side, entities as they are")
            << body(runs({longText + QStringLiteral(" {{x}} A &amp; B ") + longText}))
            << QList<PlaceholderContexts>{
                   {QStringLiteral("x"), {QStringLiteral("…789abcdefghijklmnopqrstuvwxyz {{x}} A &amp; B 0123456789abcdefghi…")}}};
        // A name with a blank and single braces give no entry at all, not an entry without
        // contexts.
        QTest::newRow("no placeholders") << body(runs({QStringLiteral("{{nu e}} {x}")})) << QList<PlaceholderContexts>{};
    }
    void contexts()
    {
        QFETCH(QString, documentXml);
        QFETCH(QList<PlaceholderContexts>, expected);
        // The header is added to each row with a name that no row expects, so a context taken from
        // outside the document part fails the size check.
        const QByteArray docx = makePackage({{QStringLiteral("word/document.xml"), documentXml.toUtf8()},
                                             {QStringLiteral("word/header1.xml"),
                                              part(QStringLiteral("hdr"), runs({QStringLiteral("{{antet}}")})).toUtf8()}});
        const QList<PlaceholderContexts> got = DocxPlaceholderService::extractPlaceholdersWithContext(docx);
        // Must come before the loop: QCOMPARE leaves the function when it fails, which keeps
        // expected[i] within its list.
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].name, expected[i].name);
            QCOMPARE(got[i].contexts, expected[i].contexts);
        }
    }

    void contextsNeedTheDocumentPart()
    {
        // The directory's name differs from the document part's only by the final slash and must
        // not be taken for it. A package without the part gives an empty list here and is not
        // refused.
        const QByteArray onlyHeader = makePackage({{QStringLiteral("word/header1.xml"),
                                                    part(QStringLiteral("hdr"), runs({QStringLiteral("{{a}}")})).toUtf8()},
                                                   {QStringLiteral("word/document.xml/"), {}, PackageEntry::Directory}});
        QVERIFY(DocxPlaceholderService::extractPlaceholdersWithContext(onlyHeader).isEmpty());
    }

    // Documents saved by LibreOffice Writer: its run splits are joined.
    void libreOfficeDocuments_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("filledText"); // a paragraph of `part` after filling
        QTest::addColumn<QString>("context");    // one context of the first name

        // The names are in sorted order, but the context belongs to the first name in the
        // document's own order, nr_inregistrare. Its thirty characters end after one of the next
        // placeholder's two opening braces.
        QTest::newRow("letter") << QStringLiteral("scrisoare.docx")
                                << QStringList{"adresa_unitate", "clasa",           "data_document", "denumire_unitate",
                                               "director",       "nr_inregistrare", "nume_client",   "nume_elev",
                                               "telefon",        "temei_legal"}
                                << QStringLiteral("word/header1.xml") << QStringLiteral("Antet: [denumire_unitate]")
                                << QStringLiteral("…Nr. {{nr_inregistrare}} din {{data_document}} Către {…");
        // The placeholder nr_anexa is in the endnotes, so this row covers filling in a part other
        // than the body and the header.
        QTest::newRow("contract") << QStringLiteral("contract.docx")
                                  << QStringList{"data_plata",     "denumire_unitate", "nr_anexa",
                                                 "numar_contract", "nume_client",      "valoare"}
                                  << QStringLiteral("word/endnotes.xml") << QStringLiteral("Anexa [nr_anexa].")
                                  << QStringLiteral("…CONTRACT nr. {{numar_contract}} Prestator: {{denumire_unitate…");
    }
    void libreOfficeDocuments()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, names);
        QFETCH(QString, part);
        QFETCH(QString, filledText);
        QFETCH(QString, context);

        const QByteArray docx = fixture(file);
        // Without this check an unreadable fixture would surface later as a refusal by the engine.
        QVERIFY(!docx.isEmpty());
        QCOMPARE(DocxPlaceholderService::extractPlaceholders(docx), names);

        // Each value repeats its name in square brackets. The filled text then shows which name
        // went where, and since no braces are put in, the second extraction must come back empty.
        Values values;
        for (const QString &n : names)
            values.insert(n, QStringLiteral("[") + n + QStringLiteral("]"));
        const QByteArray out = DocxPlaceholderService::substitute(docx, values);
        QCOMPARE(DocxPlaceholderService::extractPlaceholders(out), QStringList());
        QStringList texts;
        for (const Paragraph &p : DocxReader::paragraphs(partText(out, part)))
            texts << p.text;
        QVERIFY2(texts.contains(filledText), qPrintable(texts.join(QLatin1Char('|'))));
        // Looks at all XML entries, those copied unchanged included, and not just the part named
        // in the row.
        for (const Entry &e : entries(out)) {
            if (e.name.endsWith(QLatin1String(".xml")))
                QVERIFY2(xmlError(QString::fromUtf8(e.bytes)).isEmpty(), qPrintable(e.name));
        }

        // Takes the contexts from the unfilled document; the filled one has no placeholders left
        // to list.
        const QList<PlaceholderContexts> contexts = DocxPlaceholderService::extractPlaceholdersWithContext(docx);
        QVERIFY(!contexts.isEmpty());
        QCOMPARE(contexts.first().contexts.first(), context);
        // Only the body: the header's, footer's and notes' names are absent.
        for (const PlaceholderContexts &c : contexts)
            QVERIFY2(!c.name.startsWith(QLatin1String("temei")) && c.name != QLatin1String("nr_anexa")
                         && c.name != QLatin1String("telefon"),
                     qPrintable(c.name));
    }

    void strayBraceInLibreOfficeLetterKeepsBold()
    {
        // No values are passed, so whatever changes in the paragraph comes from joining runs
        // alone.
        const QByteArray out = DocxPlaceholderService::substitute(fixture(QStringLiteral("scrisoare.docx")), {});
        const QList<Paragraph> ps = DocxReader::paragraphs(partText(out, QStringLiteral("word/document.xml")));
        // Without the flag the test would pass when no paragraph starts with the expected text and
        // the loop compares nothing.
        bool found = false;
        for (const Paragraph &p : ps) {
            if (!p.text.startsWith(QStringLiteral("Notă {")))
                continue;
            found = true;
            QCOMPARE(p.runs.size(), 3);
            QCOMPARE(p.runs[1].text, QStringLiteral("anexa"));
            QVERIFY(p.runs[1].bold);
        }
        QVERIFY(found);
    }

    // What a reader would still see between double braces, before a filled
    // document is saved: unfilled names and names no value can fill.
    void listsUnfilled()
    {
        // Covers the ways braces can look to a reader: fillable names, names no value can fill,
        // blanks around a name, an escaped ampersand, and a name split by a proofing mark. Single
        // braces and an empty pair are not to be listed.
        const QString paragraphs =
            runs({QStringLiteral("{{a}} {{b}} {{nume elev}} {{ județ }} {x} {{}} {{p &amp; q}}")})
            + QStringLiteral("<w:p><w:r><w:t>{{c</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:t>}}</w:t></w:r></w:p>");
        const QByteArray docx = makePackage(
            {{QStringLiteral("word/document.xml"), body(paragraphs).toUtf8()},
             {QStringLiteral("word/footer1.xml"),
              part(QStringLiteral("ftr"), runs({QStringLiteral("{{"), QStringLiteral("*f}}")})).toUtf8()},
             {QStringLiteral("word/comments.xml"), part(QStringLiteral("comments"), runs({QStringLiteral("{{z}}")})).toUtf8()}});
        // The listing is sorted and covers the footer but not the comments. Blanks around a name
        // are trimmed and entities decoded, so the names read as they do on the page.
        QCOMPARE(DocxPlaceholderService::unfilledPlaceholders(docx),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("f"),
                              QStringLiteral("județ"), QStringLiteral("nume elev"), QStringLiteral("p & q")}));
        // An empty value counts as filled, and the single braces in the value of f are not
        // reported as a new placeholder. What remains is b, which got no value, and the three
        // names that cannot be filled.
        const QByteArray filled = DocxPlaceholderService::substitute(docx, {{QStringLiteral("a"), QStringLiteral("1")},
                                                                            {QStringLiteral("c"), QString()},
                                                                            {QStringLiteral("f"), QStringLiteral("{x}")}});
        QCOMPARE(DocxPlaceholderService::unfilledPlaceholders(filled),
                 (QStringList{QStringLiteral("b"), QStringLiteral("județ"), QStringLiteral("nume elev"), QStringLiteral("p & q")}));
    }

    // 100,000 placeholders in one run, each value holding a break: every
    // tag is read once, and the part still parses.
    void manyPlaceholdersInOneRun()
    {
        // Six characters a hundred thousand times over make a run of 600,000. Work that started
        // again from the beginning of the run for each placeholder would grow with the square of
        // that.
        const QString text = QStringLiteral("{{v}} ").repeated(100'000);
        QElapsedTimer timer;
        timer.start();
        const QByteArray out = DocxPlaceholderService::substitute(docWith(body(runs({text}))),
                                                                  {{QStringLiteral("v"), QStringLiteral("x\vy")}});
        // A generous bound on wall-clock time, meant to catch growth out of proportion and not
        // small slowdowns. Building the package is included in the time.
        QVERIFY2(timer.elapsed() < 10'000, qPrintable(QString::number(timer.elapsed())));
        const QString xml = partText(out, QStringLiteral("word/document.xml"));
        QVERIFY(xmlError(xml).isEmpty());
        // One break per value shows that none was lost or written twice.
        QCOMPARE(xml.count(QStringLiteral("<w:br/>")), 100'000);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        // The messages are compared in full, so a change of wording in the engine has to be made
        // here too.
        const QString invalid = QStringLiteral("Fișierul nu este un document Word (.docx) valid.");
        const QString tooLarge = QStringLiteral("Documentul depășește dimensiunea permisă.");
        const QByteArray good = docWith(body(runs({QStringLiteral("{{a}}")})));
        QTest::newRow("not a zip") << QByteArray("<w:document>{{a}}</w:document>") << invalid;
        // A ZIP's directory is at its end, so half of the file has lost it.
        QTest::newRow("truncated") << good.left(good.size() / 2) << invalid;
        QTest::newRow("encrypted part") << makePackage(
            {{QStringLiteral("word/document.xml"), body(runs({QStringLiteral("{{a}}")})).toUtf8(), PackageEntry::Encrypted}})
                                        << invalid;
        // 40 MiB of blanks inside the body: refused from the directory.
        QByteArray bomb = body(QString()).toUtf8();
        // The 8 is the length of the body's opening tag. The blanks go right after it, so the part
        // remains well-formed XML and only its size of 41,943,040 bytes can be the reason for the
        // refusal.
        bomb.insert(bomb.indexOf("<w:body>") + 8, QByteArray(40 << 20, ' '));
        const QByteArray bombDocx = makePackage({{QStringLiteral("word/document.xml"), bomb}});
        QTest::newRow("bomb") << bombDocx << tooLarge;
        // The same package claiming 2 KB: stopped while inflating.
        QTest::newRow("bomb with a lying header")
            << withDeclaredSize(bombDocx, QStringLiteral("word/document.xml"), 2048) << tooLarge;
        // Names that would leave the folder the filled document is unpacked
        // in, and document type declarations, are never copied on.
        const QByteArray doc = body(runs({QStringLiteral("{{a}}")})).toUtf8();
        // The full message ends with the entry's name as it stands in the package. Each of these
        // packages also has a good document part, so the name alone causes the refusal.
        const QString path = QStringLiteral("Șablonul Word conține un fișier cu o cale nepermisă: ");
        QTest::newRow("climbing name") << makePackage({{QStringLiteral("word/document.xml"), doc},
                                                       {QStringLiteral("word/../../evil.sh"), QByteArray("x")}})
                                       << path + QStringLiteral("word/../../evil.sh");
        // An absolute path is refused even though it has no parent step in it.
        QTest::newRow("leading slash") << makePackage({{QStringLiteral("word/document.xml"), doc},
                                                       {QStringLiteral("/tmp/evil.xml"), QByteArray("<a/>")}})
                                       << path + QStringLiteral("/tmp/evil.xml");
        // The backslash counts as a separator, since it is one on Windows; a check for forward
        // slashes alone would let this name through.
        QTest::newRow("backslash climb") << makePackage({{QStringLiteral("word/document.xml"), doc},
                                                         {QStringLiteral("..\\evil.xml"), QByteArray("<a/>")}})
                                         << path + QStringLiteral("..\\evil.xml");
        const QString dtd = QStringLiteral("Șablonul Word conține o declarație de tip de document (DOCTYPE), care nu este permisă: ");
        // Brings its own XML declaration, because a declaration may only stand at the very start
        // and the document type has to follow it. That is why the document row cuts the
        // declaration off doc before joining the two.
        const QByteArray entity = kDeclaration.toUtf8() + "<!DOCTYPE w [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>";
        QTest::newRow("doctype in the document")
            << makePackage({{QStringLiteral("word/document.xml"), entity + doc.mid(kDeclaration.toUtf8().size())}})
            << dtd + QStringLiteral("word/document.xml");
        // The styles part is never searched for placeholders, yet it is checked, because it would
        // be copied into the result.
        QTest::newRow("doctype in a part copied as it is")
            << makePackage({{QStringLiteral("word/document.xml"), doc}, {QStringLiteral("word/styles.xml"), entity + "<w:styles/>"}})
            << dtd + QStringLiteral("word/styles.xml");
        // This entry does not end in .xml, so the check cannot go by that ending alone.
        QTest::newRow("doctype in relationships")
            << makePackage({{QStringLiteral("word/document.xml"), doc}, {QStringLiteral("_rels/.rels"), entity + "<Relationships/>"}})
            << dtd + QStringLiteral("_rels/.rels");
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QElapsedTimer timer;
        timer.start();
        // All three calls must refuse with the same message. This includes the contexts call,
        // which takes its text from the document part but still has to reject a package for a
        // fault in another entry.
        QCOMPARE(failure([&] {
                     DocxPlaceholderService::substitute(bytes, {{QStringLiteral("a"), QStringLiteral("b")}});
                 }),
                 message);
        QCOMPARE(failure([&] { DocxPlaceholderService::extractPlaceholders(bytes); }), message);
        QCOMPARE(failure([&] { DocxPlaceholderService::extractPlaceholdersWithContext(bytes); }), message);
        // The limit covers the three calls together, so an oversized part has to be turned down
        // early in each of them.
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDocxPlaceholderService)
#include "test_docx_placeholder_service.moc"
