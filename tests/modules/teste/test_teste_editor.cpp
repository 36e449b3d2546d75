// The editor's rules and the answer-key document: score colours, number
// texts, the decimal comma, what option dialogs send, image types from the
// bytes; the notation clean-up, points, raised and lowered runs, and the
// document read back through Qt PDF.
#include "documents/image_fetch.h"
#include "documents/pdf/pdf_document.h"
#include "fake_server.h"
#include "modules/teste/pdf_martor_service.h"
#include "modules/teste/teste_editor.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QBuffer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTest>

using namespace TesteEditor;
using MaybeDouble = std::optional<double>;
// Lets data columns carry a number that may be missing: an empty one means the text could not be
// read, or that no score is sent.
Q_DECLARE_METATYPE(MaybeDouble)

namespace {

// The value is optional and separate from the label: the numeric question in answerKeyReadBack()
// gets its expected answer from it.
OptiuneDB opt(qint64 id, const QString &e, bool ok, std::optional<QString> valoare = std::nullopt)
{
    OptiuneDB o;
    o.id = id;
    o.eticheta = e;
    o.esteCorecta = ok;
    o.valoare = std::move(valoare);
    return o;
}

IntrebareDB question(qint64 id, const QString &enunt, const QString &tip, double pct, QList<OptiuneDB> o)
{
    IntrebareDB q;
    q.id = id;
    q.enunt = enunt;
    q.tipIntrebare = tip;
    q.punctajIntrebare = pct;
    q.optiuni = std::move(o);
    return q;
}

// The heading title falls back to "Previzualizare" when the title is empty, while titlu itself
// stays empty. emptyTitleAndLongStatements() relies on the two being different.
PdfMartorService::Input input(QList<IntrebareDB> qs, const QString &titlu = QStringLiteral("Fracții"))
{
    PdfMartorService::Input in;
    in.titlu = titlu;
    in.titluAntet = titlu.isEmpty() ? QStringLiteral("Previzualizare") : titlu;
    in.disciplina = QStringLiteral("Matematică");
    in.profesor = QStringLiteral("Georgescu Mihai");
    in.intrebari = std::move(qs);
    return in;
}

// Makes a real picture of the wanted size in memory, so that type detection and decoding work on
// genuine PNG bytes. The buffer writes straight into b.
QByteArray png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// The box of the character at `index` on the page.
QRectF charBox(PdfReader &r, int page, int index)
{
    // Selects one character by its index in the page's extracted text, so the rectangle is that
    // character's alone. In these boxes y grows downwards: a smaller bottom means higher on the
    // page.
    const QPdfSelection s = r.document().getSelectionAtIndex(page, index, 1);
    return s.boundingRectangle();
}

} // namespace

class TestTesteEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void likert_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QColor>("color");
        QTest::newRow("5") << 5.0 << QColor(0x43, 0xA0, 0x47);
        // Scores are rounded to a whole step before the colour is chosen, so 4.5 gets the colour
        // of 5.
        QTest::newRow("4.5 rounds up") << 4.5 << QColor(0x43, 0xA0, 0x47);
        QTest::newRow("4") << 4.0 << QColor(0x7C, 0xB3, 0x42);
        // A half goes up here too. Rounding halves to the even number would give 2 and the colour
        // of the next row.
        QTest::newRow("2.5 rounds to 3") << 2.5 << QColor(0x9E, 0x9E, 0x9E);
        QTest::newRow("2") << 2.0 << QColor(0xFF, 0xA7, 0x26);
        QTest::newRow("1.4") << 1.4 << QColor(0xEF, 0x53, 0x50);
        // Beyond the scale the score is not pulled back to 5 but gets a neutral colour. In the
        // next row 0.4 rounds to 0, falls below the scale and gets the same one.
        QTest::newRow("7") << 7.0 << QColor(0xBD, 0xBD, 0xBD);
        QTest::newRow("0.4") << 0.4 << QColor(0xBD, 0xBD, 0xBD);
    }
    void likert()
    {
        QFETCH(double, score);
        QFETCH(QColor, color);
        QCOMPARE(likertColor(score), color);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MaybeDouble>("read");
        QTest::newRow("point") << "2.5" << MaybeDouble(2.5);
        // The decimal comma is read like the point, so both spellings give 2.5.
        QTest::newRow("comma") << "2,5" << MaybeDouble(2.5);
        QTest::newRow("blanks") << " 4,5 " << MaybeDouble(4.5);
        QTest::newRow("whole") << "3" << MaybeDouble(3);
        QTest::newRow("empty") << "" << MaybeDouble();
        QTest::newRow("word") << "doi" << MaybeDouble();
        // Turning commas into points gives 1.2.3, which is no number. The whole text is refused
        // rather than read up to the second comma.
        QTest::newRow("two commas") << "1,2,3" << MaybeDouble();
        // Qt's own conversion accepts "inf" as a number, so finiteness has to be checked
        // separately.
        QTest::newRow("not finite") << "inf" << MaybeDouble();
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(MaybeDouble, read);
        QCOMPARE(citesteNumar(text), read);
        // A whole number keeps one decimal, while others show as many as they need. The points in
        // the PDF follow a different rule, tested in formatPunctaj().
        QCOMPARE(numarText(1), QStringLiteral("1.0"));
        QCOMPARE(numarText(2.5), QStringLiteral("2.5"));
        QCOMPARE(numarText(0.1), QStringLiteral("0.1"));
    }

    void types()
    {
        QCOMPARE(tipuri().size(), 5);
        QCOMPARE(tipOf(QStringLiteral("radio_text")).badge, QStringLiteral("RADIO+TEXT"));
        QCOMPARE(tipOf(QStringLiteral("numeric")).label, QStringLiteral("Numeric — răspuns numeric exact"));
        QCOMPARE(tipOf(QStringLiteral("scala")).badge, QStringLiteral("SCALA"));
    }

    // Label ← value ← "-" for free answers; emptied score or value left out.
    void optionValues_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("eticheta");
        QTest::addColumn<QString>("punctaj");
        QTest::addColumn<QString>("valoare");
        // Empty when the dialog must send nothing at all, which is different from sending an
        // option with an empty label.
        QTest::addColumn<QString>("sent"); // "" nothing sent
        QTest::addColumn<MaybeDouble>("score");
        // The marker keeps a missing value apart from an empty one, which a plain string column
        // could not do.
        QTest::addColumn<QString>("value"); // "<none>"
        // The label is blank after trimming, so the trimmed value "12" takes its place and is sent
        // as the value too.
        QTest::newRow("numeric, value only") << false << "numeric"
                                             << " "
                                             << ""
                                             << " 12 "
                                             << "12" << MaybeDouble() << "12";
        // With neither label nor value a numeric option still needs a label, so "-" is sent and
        // the value is left out.
        QTest::newRow("numeric, nothing") << false << "numeric"
                                          << ""
                                          << ""
                                          << ""
                                          << "-" << MaybeDouble() << "<none>";
        // The fallback is for free answers only: a radio option without a label can't be shown as
        // a choice, so it is refused.
        QTest::newRow("radio needs a label") << false << "radio"
                                             << "  "
                                             << ""
                                             << ""
                                             << "" << MaybeDouble() << "<none>";
        QTest::newRow("score with comma") << false << "radio"
                                          << "Mult"
                                          << "4,5"
                                          << ""
                                          << "Mult" << MaybeDouble(4.5) << "<none>";
        // Editing has no fallback. The same kind of input that gives a label when adding is
        // refused here, even with the value 12 filled in.
        QTest::newRow("edit, emptied label") << true << "numeric"
                                             << " "
                                             << ""
                                             << "12"
                                             << "" << MaybeDouble() << "<none>";
        // Emptying the score is a valid edit: the option is sent without a score, not with 0.
        QTest::newRow("edit, emptied score") << true << "radio"
                                             << "Bine"
                                             << ""
                                             << ""
                                             << "Bine" << MaybeDouble() << "<none>";
    }
    void optionValues()
    {
        QFETCH(bool, edit);
        QFETCH(QString, tip);
        QFETCH(QString, eticheta);
        QFETCH(QString, punctaj);
        QFETCH(QString, valoare);
        QFETCH(QString, sent);
        QFETCH(MaybeDouble, score);
        QFETCH(QString, value);
        // Editing does not take the question type, so it can't apply the rule for free answers
        // that adding does.
        const auto o = edit ? optiuneEditata(eticheta, false, false, punctaj, valoare)
                            : optiuneNoua(tip, eticheta, false, false, punctaj, valoare);
        // An empty expected label means that no option may come back; such rows end at the return
        // below.
        QCOMPARE(o.has_value(), !sent.isEmpty());
        if (!o)
            return;
        QCOMPARE(o->eticheta, sent);
        QCOMPARE(o->punctajSatisfactie, score);
        QCOMPARE(o->valoare.value_or(QStringLiteral("<none>")), value);
    }

    void imageTypes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mime");
        QTest::newRow("png") << png(4, 4) << "image/png";
        // The length is given because the array is built from raw bytes: four of signature and
        // four of text. Only the beginning identifies the type, as the rest is no picture.
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0rest", 8) << "image/jpeg";
        QTest::newRow("gif") << QByteArray("GIF89a....") << "image/gif";
        // Leading blanks are skipped, and in the next row an XML declaration may come before the
        // svg tag.
        QTest::newRow("svg") << QByteArray("  <svg xmlns='http://www.w3.org/2000/svg'/>") << "image/svg+xml";
        QTest::newRow("xml svg") << QByteArray("<?xml version='1.0'?>\n<svg/>") << "image/svg+xml";
        // The bytes contain zeros, so without the explicit length of 16 the array would stop at
        // the first one. WebP is recognised by no rule here and gives no type, like plain text.
        QTest::newRow("webp") << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << "";
        QTest::newRow("text") << QByteArray("salut") << "";
    }
    void imageTypes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mime);
        // No type at all is compared as an empty text, as the column can't hold a missing one.
        QCOMPARE(mimeImagine(bytes).value_or(QString()), mime);
    }

    void cleanLatex_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Four control characters mark where a raised run starts and ends (1 and 2) and where a
        // lowered one does (3 and 4). They keep the result a plain string that can be split into
        // runs later.
        const QString r0(QChar(1)), r1(QChar(2)), l0(QChar(3)), l1(QChar(4));
        // Everything inside the braces is raised, and the braces themselves go: x^{2n} becomes x,
        // mark 1, "2n", mark 2.
        QTest::newRow("raised braced") << "x^{2n}"
                                       << "x" + r0 + "2n" + r1;
        // Without braces only the next character is raised, so the blank and the plus sign stay on
        // the line. The fraction is written on one line as a/b.
        QTest::newRow("raised char then frac") << "x^2 + \\frac{a}{b}"
                                               << "x" + r0 + "2" + r1 + " + a/b";
        QTest::newRow("lowered") << "a_{i+1} + b_2"
                                 << "a" + l0 + "i+1" + l1 + " + b" + l0 + "2" + l1;
        QTest::newRow("symbols") << "a \\cdot b \\leq c \\neq d \\pm e"
                                 << "a * b <= c != d +/- e";
        // Named symbols and roots become plain words. The root loses its braces without gaining
        // brackets, giving sqrt2.
        QTest::newRow("names") << "\\pi r \\sqrt{2}"
                               << "pi r sqrt2";
        // The sizing commands vanish but their brackets stay. The two spacing commands give one
        // blank each, hence the two blanks before y.
        QTest::newRow("left right spaces") << "\\left( x \\right)\\,\\;y"
                                           << "( x )  y";
        QTest::newRow("text and mathrm") << "\\text{km} \\mathrm{h}"
                                         << "km h";
        // An unknown command is dropped by name, and the blank left in front of x then falls to
        // the final trimming.
        QTest::newRow("unknown command") << "\\foo x"
                                         << "x";
        // The line break command disappears while the blanks on both sides stay. Double blanks
        // inside the text are not merged; only the ends are trimmed.
        QTest::newRow("double backslash") << "a \\\\ b"
                                          << "a  b";
        // Without a closing brace there is no group to raise, so no marks are written. The caret
        // stays as text and the stray brace is removed.
        QTest::newRow("open brace left alone") << "a^{"
                                               << "a^";
        QTest::newRow("trimmed") << "   x   "
                                 << "x";
    }
    void cleanLatex()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(PdfMartorService::_cleanLatex(in), out);
    }

    void formatPunctaj_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("text");
        // Whole points print without decimals, and anything else with exactly two: 1.5 becomes
        // 1.50.
        QTest::newRow("whole") << 2.0 << "2";
        QTest::newRow("half") << 1.5 << "1.50";
        QTest::newRow("quarter") << 0.25 << "0.25";
        QTest::newRow("total") << 3.25 << "3.25";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void formatPunctaj()
    {
        QFETCH(double, v);
        QFETCH(QString, text);
        QCOMPARE(PdfMartorService::_formatPunctaj(v), text);
    }

    // Both runs read back: title, author, part labels, banner, question
    // lines with points, the summary with letters and TOTAL, page numbers.
    void answerKeyReadBack()
    {
        // One question of each kind: several right options, a free text and a number. The points
        // are 1.5, 2 and 0.25, so the total is 3.75.
        const QList<IntrebareDB> qs{question(1, QStringLiteral("Care fracții sunt egale cu 1/2?"), QStringLiteral("checkbox"), 1.5,
                                             {opt(11, QStringLiteral("2/4"), true), opt(12, QStringLiteral("2/3"), false),
                                              opt(13, QStringLiteral("3/6"), true)}),
                                    question(2, QStringLiteral("Gazul eliberat de plante"), QStringLiteral("text"), 2,
                                             {opt(21, QStringLiteral("oxigen"), true, QStringLiteral("oxigen"))}),
                                    question(3, QStringLiteral("Cât face 3 la pătrat?"), QStringLiteral("numeric"),
                                             0.25, {opt(31, QStringLiteral("9"), false, QStringLiteral("9"))})};
        // No images are passed, and the time is fixed so that the "Generat" line can be compared
        // exactly.
        const QByteArray bytes = PdfMartorService::build(input(qs), {}, QDateTime(QDate(2026, 12, 26), QTime(9, 30)));
        // Writes the PDF into the folder named by the variable, for looking at by eye. Without the
        // variable nothing is written, and a file that can't be opened does not fail the test.
        if (const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR"); !dir.isEmpty()) {
            QFile out(dir + QStringLiteral("/martor.pdf"));
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes);
        }
        PdfReader r(bytes);
        QVERIFY(r.ok());
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("Martor: Fracții"));
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Author), QStringLiteral("Georgescu Mihai"));
        const int n = r.pages();
        QVERIFY(n >= 2);
        QString run1, run2;
        // Index of the first page of the second run, the one with the answers, or -1 while it has
        // not been found.
        int split = -1;
        for (int i = 0; i < n; ++i) {
            // The heading is looked for before the page's text is added, so that the page opening
            // the second run already counts as part of it. The blank added after each page keeps
            // words of neighbouring pages apart.
            if (r.flat(i).contains(QStringLiteral("BAREM EVALUARE")) && split < 0)
                split = i;
            (split < 0 ? run1 : run2) += r.flat(i) + u' ';
            // The page numbers run through both runs together, so the total is the page count of
            // the whole document.
            QVERIFY2(r.flat(i).contains(QStringLiteral("Pagina %1 / %2").arg(i + 1).arg(n)), qPrintable(r.flat(i)));
            QVERIFY(r.flat(i).contains(QStringLiteral("Profesor: Georgescu Mihai")));
            QVERIFY(r.flat(i).contains(QStringLiteral("Generat: 26.12.2026 09:30")));
        }
        // The answer run must exist and can't start on the first page, otherwise run1 would be
        // empty and its negative checks below would mean nothing.
        QVERIFY(split > 0);
        QVERIFY(run1.contains(QStringLiteral("CHESTIONAR ELEV")));
        QVERIFY(run1.contains(QStringLiteral("Chestionar: Fracții")));
        QVERIFY(run1.contains(QStringLiteral("Disciplina: Matematică")));
        // These details are not set in the input, so their labels must be missing too, not printed
        // with nothing after them.
        QVERIFY(!run1.contains(QStringLiteral("Destinatari")));
        QVERIFY(!run1.contains(QStringLiteral("Perioada")));
        QVERIFY(run1.contains(QStringLiteral("Alegere multipla — 1.50 pct")));
        QVERIFY(run1.contains(QStringLiteral("Răspuns liber — 2 pct")));
        QVERIFY(run1.contains(QStringLiteral("Răspuns numeric — 0.25 pct")));
        // The first run goes to pupils, so neither ticks nor expected answers may show in it,
        // although both runs are built from the same questions.
        QVERIFY(!run1.contains(QStringLiteral("✓")));
        QVERIFY(!run1.contains(QStringLiteral("răspuns așteptat")));
        QVERIFY(run2.contains(QStringLiteral("DOCUMENT CONFIDENȚIAL — Răspunsurile corecte sunt marcate cu verde")));
        QVERIFY(run2.contains(QStringLiteral("✓")));
        // The option of the numeric question is not marked as correct; its value 9 is still
        // printed as the expected answer.
        QVERIFY(run2.contains(QStringLiteral("răspuns așteptat: 9")));
        QVERIFY(run2.contains(QStringLiteral("CENTRALIZATOR PUNCTAJE")));
        // Letters follow the position of the options: 2/4 is A, 2/3 is B and 3/6 is C. The right
        // ones, A and C, stand in the summary between the question number and its points.
        QVERIFY2(run2.contains(QStringLiteral("1 A, C 1.50")), qPrintable(run2));
        QVERIFY(run2.contains(QStringLiteral("TOTAL 3.75")));
    }

    void emptyTitleAndLongStatements()
    {
        // 400 numbered words are repeated twice below, 800 in one statement, which is more than a
        // page holds. The digits repeat from 0 to 9, so any page with a few words of it can be
        // recognised.
        QString longText;
        for (int i = 0; i < 400; ++i)
            longText += QStringLiteral("cuvânt%1 ").arg(i % 10);
        const QList<IntrebareDB> qs{question(1, longText.repeated(2), QStringLiteral("radio"), 1, {opt(1, "a", true)})};
        QByteArray bytes;
        // A layout that can't break the long statement may throw; catching it reports the message
        // as an ordinary failure of this test.
        try {
            bytes = PdfMartorService::build(input(qs, QString()), {}, QDateTime::currentDateTime());
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        PdfReader r(bytes);
        QVERIFY(r.ok());
        // The empty title is replaced by the heading title from input(), so the metadata does not
        // end after the colon.
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("Martor: Previzualizare"));
        QVERIFY(r.flat(0).contains(QStringLiteral("Chestionar: Disciplina")) || r.flat(0).contains(QStringLiteral("Chestionar:")));
        QVERIFY(r.pages() >= 4); // the statement runs over pages in both runs
        // It starts on the first page beside its badge and goes on over the next.
        QVERIFY(r.flat(0).contains(QStringLiteral("cuvânt0 cuvânt1")));
        QVERIFY(r.flat(1).contains(QStringLiteral("cuvânt5")));
    }

    // A raised run sits above the line's text, a lowered one below it, and
    // the line grows for them.
    void raisedAndLoweredRuns()
    {
        // Works on the PDF layer directly, without the answer key, so a fault in positioning shows
        // apart from the notation clean-up.
        pdf::Document doc;
        pdf::Section &s = doc.addSection(pdf::PageSetup::a4Portrait(40));
        const pdf::TextStyle base = pdf::style(20);
        // The runs are 13 points against 20 for the base, moved up by 7 in the first line and down
        // by 3 in the second. The third line is plain and serves to check the distance below the
        // lowered digit.
        s.body = {pdf::rich({{QStringLiteral("x"), base}, {QStringLiteral("2"), base.sized(13).risen(7)}}),
                  pdf::rich({{QStringLiteral("H"), base}, {QStringLiteral("2"), base.sized(13).risen(-3)}, {QStringLiteral("O"), base}}),
                  pdf::text(QStringLiteral("plain"), base)};
        PdfReader r(doc.toPdf());
        QVERIFY(r.ok());
        const QString t = r.text(0);
        // The letters serve as anchors: both lines contain a 2, and searching from x or from H
        // finds the one that belongs to that line.
        const int x = int(t.indexOf(u'x'));
        const int h = int(t.indexOf(u'H'));
        QVERIFY(x >= 0 && h >= 0);
        // Text extraction may put the raised digit on a line of its own.
        const QRectF bx = charBox(r, 0, x), b2 = charBox(r, 0, int(t.indexOf(u'2', x)));
        // The digit's bottom must be higher by more than 3, well within the rise of 7, so that
        // differences between glyph shapes don't decide the result.
        QVERIFY2(b2.bottom() < bx.bottom() - 3, qPrintable(QStringLiteral("%1 %2").arg(b2.bottom()).arg(bx.bottom())));
        QVERIFY(b2.height() < bx.height());
        const QRectF bh = charBox(r, 0, h), l2 = charBox(r, 0, int(t.indexOf(u'2', h)));
        QVERIFY2(l2.bottom() > bh.bottom(), qPrintable(QStringLiteral("%1 %2").arg(l2.bottom()).arg(bh.bottom())));
        // Lines hold their runs: nothing of one line reaches into the next.
        const QRectF bp = charBox(r, 0, int(t.indexOf(QStringLiteral("plain"))));
        QVERIFY(b2.top() < bx.top());
        // The second line must begin below the raised digit, and the plain line below the lowered
        // one. The last check allows an overlap of 2, as the boxes need not match the line height
        // exactly.
        QVERIFY(bh.top() > b2.bottom());
        QVERIFY(bp.top() > l2.bottom() - 2);
    }

    // The fetch's limits as the answer key meets them: bodies under 50 bytes
    // ignored, SVG drawn 400 wide with its height in proportion and clamped.
    void imageBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QSize>("size"); // empty: no image
        const QByteArray small = "<svg width='8' height='4'></svg>";
        // The drawing is padded with blanks to the exact length. The same valid SVG is ignored at
        // 49 bytes and drawn at 50, so the length alone makes the difference.
        QTest::newRow("49 bytes") << QByteArray(small).append(QByteArray(49 - small.size(), ' ')) << QSize();
        // Small drawings are enlarged: 8 by 4 is scaled by 50 to 400 by 200.
        QTest::newRow("50 bytes") << QByteArray(small).append(QByteArray(50 - small.size(), ' ')) << QSize(400, 200);
        // The height follows the width: 300 * 400 / 800 = 150.
        QTest::newRow("800 x 300") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='800' height='300'></svg>")
                                   << QSize(400, 150);
        // In proportion the height would be 10000 * 400 = 4,000,000, so it is held at 2000.
        // Without the limit a tiny file could ask for a huge image.
        QTest::newRow("1 x 10000") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='1' height='10000'></svg>")
                                   << QSize(400, 2000);
        // A width of 0 gives no proportion to scale by, so the result is no image rather than a
        // division by zero.
        QTest::newRow("zero width") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='0' height='100'></svg>")
                                    << QSize();
        // The svg tag starts only after 210 blanks, too far in to be recognised, although the body
        // is long enough.
        QTest::newRow("late svg") << QByteArray(210, ' ').append("<svg width='8' height='4'></svg>") << QSize();
    }
    void imageBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QSize, size);
        const auto r = ImageFetch::decode(body);
        // A default QSize counts as empty, which is how the rows say that no image may come back.
        QCOMPARE(r.has_value(), !size.isEmpty());
        if (r)
            QCOMPARE(r->image.size(), size);
    }

    // Images: one request at a time in document order, none without images;
    // a body that is no picture is left out.
    void imagesInDocumentOrder()
    {
        fake::Server server;
        QVERIFY(server.start());
        QNetworkAccessManager nam;
        server.on(QStringLiteral("/img"), QString(), fake::Reply::bytes(png(40, 20), "image/png"));
        IntrebareDB q1 = question(1, "a", "radio", 1, {opt(11, "x", true), opt(12, "y", false)});
        q1.areImagine = true;
        // Only the second option has an image, so no request may go out for option 11.
        q1.optiuni[1].areImagine = true;
        IntrebareDB q2 = question(2, "b", "radio", 1, {});
        q2.areImagine = true;
        PdfMartorService::Input in = input({q1, q2});
        const QString base = server.baseUrl().toString();
        // The address is captured by value, so the callbacks own their copy when they are stored
        // in the input and reused for the second one below.
        in.imagineIntrebare = [base](qint64 id) {
            return base + QStringLiteral("/img?tip=enunt&id=") + QString::number(id);
        };
        in.imagineOptiune = [base](qint64 id) {
            return base + QStringLiteral("/img?tip=optiune&id=") + QString::number(id);
        };
        // The replies are handed out in the order of the requests: the first statement gets a
        // picture, option 12 a 49-byte body and the second statement another picture. A different
        // order would put the bad body on another item.
        server.onQueue(QStringLiteral("/img"), QString(),
                       {fake::Reply::bytes(png(40, 20), "image/png"), fake::Reply::bytes(QByteArray(49, 'x'), "image/png"),
                        fake::Reply::bytes(png(10, 10), "image/png")});
        const PdfMartorService::Imagini imgs = await(PdfMartorService::colecteazaImagini(in, &nam, server.baseUrl()));
        QStringList order;
        for (const fake::Request &r : server.requests())
            order << r.queryValue(QStringLiteral("tip")) + r.queryValue(QStringLiteral("id"));
        // Each entry joins tip and id. A question's options come right after its statement and
        // before the next question.
        QCOMPARE(order, (QStringList{"enunt1", "optiune12", "enunt2"}));
        QCOMPARE(imgs.intrebari.size(), 2);
        QVERIFY(imgs.optiuni.isEmpty()); // the 49-byte body
        // Clears the record, so that the count at the end covers only the second document.
        server.clearRequests();
        PdfMartorService::Input none = input({question(1, "a", "radio", 1, {opt(1, "x", true)})});
        // The callbacks are set although no item has an image. That way the missing requests are
        // due to the areImagine flags, not to missing addresses.
        none.imagineIntrebare = in.imagineIntrebare;
        none.imagineOptiune = in.imagineOptiune;
        const QString b64 = await(PdfMartorService::genereazaPdfMartor(none, &nam, server.baseUrl()));
        // The service returns the document as base64 text; decoded, it must start with the PDF
        // signature.
        QVERIFY(QByteArray::fromBase64(b64.toLatin1()).startsWith("%PDF"));
        QCOMPARE(server.requests().size(), 0);
    }
};

// Drawing images and laying out text with fonts need a GUI application, so the guiless main of the
// other two tests is not enough here.
QTEST_MAIN(TestTesteEditor)
#include "test_teste_editor.moc"
