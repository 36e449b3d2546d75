// The CAP III editor against the server test double, signed in as the
// secretariat: the form built from the grid (labels of columns and cells,
// surplus cells named "Descriptor i"), the save sending every text trimmed
// and keeping the typed form, the subtype without a grid, load and save
// failures, and a keyboard pass. VELATRO_SHOTS_DIR saves pictures.
#include "gui_fixture.h"

#include "fake_tools.h"
#include "modules/certificate/cert_supliment_pdf_service.h"
#include "modules/certificate/screens/cap3_editor_screen.h"
#include "platform/desktop.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "settle_wait.h"

#include <QDir>
#include <QFile>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace bj = boost::json;

namespace {

// The two endpoints differ by subtype: the tests open "strain" against this path and "oral_ro"
// against the one below, and a reply registered under the wrong path would not reach the form.
const QString kStrain = QStringLiteral("/cataloage/api/velatro3/cert_limba_moderna/cert_limba_moderna_api.php");
const QString kOral = QStringLiteral("/cataloage/api/velatro3/cert_lingvistic/cert_lingvistic_api.php");

// Deliberately uneven: three columns leave two cell headings per row, yet row A1 has four cells
// (two surplus) and row B2 has one. The blanks around " Citire " let the tests tell raw text from
// trimmed text.
bj::value grid()
{
    return bj::parse(R"({"grila": {
        "titlu": "CAPITOLUL III",
        "coloane": ["Nivel", " Citire ", "Scriere"],
        "randuri": [
            {"nivel": "A1", "celule": ["Înțelege texte scurte", "Scrie propoziții", "în plus 1", "în plus 2"]},
            {"nivel": "B2", "celule": ["Înțelege articole"]}
        ]}})");
}

// Returns null when start, sign-in or navigation fails, so callers check it first. A non-null
// screen is only the current one, not a loaded one: callers register the cap3_get reply beforehand
// and then wait for a form field or the error label.
CertLingvisticCap3EditorScreen *open(GuiFixture &f, const QString &subtip)
{
    if (!f.start() || !f.signInSecretar())
        return nullptr;
    f.router().pushScreen(QStringLiteral("/certificate-competente"), QStringLiteral("cap3"),
                          QVariantMap{{QStringLiteral("subtip"), subtip}});
    CertLingvisticCap3EditorScreen *s = nullptr;
    const bool shown = TestWait::until([&] {
        s = qobject_cast<CertLingvisticCap3EditorScreen *>(f.router().currentScreen());
        return s != nullptr;
    });
    return shown ? s : nullptr;
}

QString label(CertLingvisticCap3EditorScreen *s, int row, int cell)
{
    auto *l = s->findChild<QLabel *>(QStringLiteral("cap3Eticheta%1_%2").arg(row).arg(cell));
    return l ? l->text() : QStringLiteral("<none>");
}

bool saveShown(GuiFixture &f) { return f.find<QToolButton>(QStringLiteral("cap3Salveaza")) != nullptr; }

} // namespace

// Each test builds its own fixture, so no server replies or screens carry over between them. Slots
// ending in _data supply the rows for the test of the same name.
class TestCertSuplimentCap3 : public QObject {
    Q_OBJECT
private slots:
    void formSaveTrimmedAndKept()
    {
        GuiFixture f;
        f.server().on(kStrain, QStringLiteral("cap3_get"), fake::Reply::ok(grid()));
        CertLingvisticCap3EditorScreen *s = open(f, QStringLiteral("strain"));
        QVERIFY(s);
        const fake::Request *get = f.waitForRequest(QStringLiteral("cap3_get"));
        QVERIFY(get);
        QCOMPARE(get->path, kStrain);
        QCOMPARE(get->queryValue(QStringLiteral("subtip")), QStringLiteral("strain"));
        QVERIFY(TestWait::until([&] { return f.find<QLineEdit>(QStringLiteral("cap3Titlu")) != nullptr; }));
        QVERIFY(saveShown(f));
        QCOMPARE(f.text(QStringLiteral("cap3Titlu")), QStringLiteral("CAPITOLUL III"));
        // The field shows the column name exactly as the server sent it, blanks included; the cell
        // label checked further down shows it trimmed.
        QCOMPARE(f.text(QStringLiteral("cap3Coloana2")), QStringLiteral(" Citire "));
        QCOMPARE(f.text(QStringLiteral("cap3Celula2_1")), QStringLiteral("Înțelege articole"));
        QStringList labels;
        for (QLabel *l : s->findChildren<QLabel *>())
            labels << l->text();
        QVERIFY(labels.contains(QStringLiteral("Coloana 1 (antet nivel)")));
        QVERIFY(labels.contains(QStringLiteral("Coloana 3 (competență)")));
        // Surplus cells do not add columns: row A1 has four cells, but the form still offers three
        // column fields.
        QVERIFY(!labels.contains(QStringLiteral("Coloana 4 (competență)")));
        // Cell n takes the heading of column n + 1, because column 1 heads the level. Cell 1 gets
        // column 2, "Citire"; cell 3 would need a column 4, which the grid lacks, so it falls back
        // to "Descriptor 3".
        QCOMPARE(label(s, 1, 1), QStringLiteral("Citire"));
        QCOMPARE(label(s, 1, 2), QStringLiteral("Scriere"));
        QCOMPARE(label(s, 1, 3), QStringLiteral("Descriptor 3"));
        QCOMPARE(label(s, 1, 4), QStringLiteral("Descriptor 4"));
        f.shot(QStringLiteral("cap3_editor"));

        // Typed blanks and a line break; a column renamed relabels its cells when saving starts.
        QVERIFY(f.type(QStringLiteral("cap3Titlu"), QStringLiteral("  Grila nouă  ")));
        QVERIFY(f.type(QStringLiteral("cap3Coloana2"), QStringLiteral(" Ascultare ")));
        QVERIFY(f.type(QStringLiteral("cap3Nivel2"), QStringLiteral(" B2 ")));
        QVERIFY(f.type(QStringLiteral("cap3Celula1_1"), QStringLiteral("  rândul unu\nrândul doi \n")));
        // Typing a new column name leaves the cell labels alone; the same label is checked again
        // once the save request has been seen.
        QCOMPARE(label(s, 1, 1), QStringLiteral("Citire"));
        // Registered before the click, so that the reply is in place when the request arrives.
        f.server().on(kStrain, QStringLiteral("cap3_set"), fake::Reply::ok());
        QVERIFY(f.click(QStringLiteral("cap3Salveaza")));
        const fake::Request *set = f.waitForRequest(QStringLiteral("cap3_set"));
        QVERIFY(set);
        QCOMPARE(set->path, kStrain);
        QCOMPARE(set->queryValue(QStringLiteral("subtip")), QStringLiteral("strain"));
        QCOMPARE(set->bodyKeys(), QStringList{QStringLiteral("grila")});
        // Only the outer whitespace goes: the break between "rândul unu" and "rândul doi" stays,
        // while the blanks and the final line break are dropped. Rows keep their own length, so A1
        // still sends four cells and B2 one, with no padding or cutting to the column count.
        const bj::value want = bj::parse(R"({
            "titlu": "Grila nouă",
            "coloane": ["Nivel", "Ascultare", "Scriere"],
            "randuri": [
                {"nivel": "A1", "celule": ["rândul unu\nrândul doi", "Scrie propoziții", "în plus 1", "în plus 2"]},
                {"nivel": "B2", "celule": ["Înțelege articole"]}
            ]})");
        // Comparing serialized text also pins the order of the keys, since Boost.JSON writes an
        // object's members in the order they were inserted.
        QCOMPARE(bj::serialize(*set->bodyValue("grila")), bj::serialize(want));
        QCOMPARE(label(s, 1, 1), QStringLiteral("Ascultare"));
        auto *bar = s->findChild<MessageBar *>(QStringLiteral("cap3Bar"));
        // The bar is already in the screen but hidden, so its text is read only after the reply
        // has made it visible.
        QVERIFY(TestWait::until([&] { return bar->isVisible(); }));
        QCOMPARE(bar->text(), CertLingvisticCap3EditorScreen::textSalvat);
        QCOMPARE(bar->level(), MessageBar::Level::Success);
        // Nothing reloaded; the form keeps what was typed.
        QVERIFY(TestWait::settled(f));
        // The single cap3_get is the load made on opening. Counting after the fixture has settled
        // gives a late reload the chance to show up.
        QCOMPARE(f.server().count(QStringLiteral("cap3_get")), 1);
        // Trimming applies to what is sent, not to the fields: the title went out as "Grila nouă"
        // and still stands here with its blanks.
        QCOMPARE(f.text(QStringLiteral("cap3Titlu")), QStringLiteral("  Grila nouă  "));
        QCOMPARE(f.text(QStringLiteral("cap3Celula1_1")), QStringLiteral("  rândul unu\nrândul doi \n"));
        QVERIFY(f.find<QToolButton>(QStringLiteral("cap3Salveaza"))->isEnabled());
    }

    // A refused save says so with the server's message, keeps the form and can be tried again.
    void saveRefused()
    {
        GuiFixture f;
        f.server().on(kOral, QStringLiteral("cap3_get"),
                      fake::Reply::ok(bj::parse(R"({"grila": {"titlu": "T", "coloane": ["Nivel", "Vorbire"], "randuri": []}})")));
        CertLingvisticCap3EditorScreen *s = open(f, QStringLiteral("oral_ro"));
        QVERIFY(s);
        QVERIFY(TestWait::until([&] { return f.find<QLineEdit>(QStringLiteral("cap3Titlu")) != nullptr; }));
        // Cells are the multi-line editors, so a grid with no rows gives a form with none, and it
        // can still be saved.
        QVERIFY(s->findChildren<QPlainTextEdit *>().isEmpty());
        // Markup in the title, and in the refusal below, must come through as literal characters.
        // The trailing blank shows that trimming applies here too.
        QVERIFY(f.type(QStringLiteral("cap3Titlu"), QStringLiteral("<b>Nou</b> ")));
        auto held = std::make_unique<QObject>(); // the refusal, sent once the running save was looked at
        f.server().on(kOral, QStringLiteral("cap3_set"),
                      fake::Reply::refused(QStringLiteral("Grila <i>invalidă</i>.")).until(held.get()));
        QVERIFY(f.click(QStringLiteral("cap3Salveaza")));
        const fake::Request *set = f.waitForRequest(QStringLiteral("cap3_set"));
        QVERIFY(set);
        // While the save runs, a small spinner stands in the button, which cannot be pressed again.
        auto *save = s->findChild<QToolButton *>(QStringLiteral("cap3Salveaza"));
        QVERIFY(!save->isEnabled());
        QVERIFY(s->findChild<QWidget *>(QStringLiteral("cap3SalvareInCurs"))->isVisible());
        // Pressed while the reply is still held back, since the button is enabled again once the
        // save ends. The count below shows that this press sent nothing.
        GuiFixture::click(save);
        held.reset();
        QVERIFY(TestWait::settled(f)); // a second save would be answered by now
        QCOMPARE(f.server().count(QStringLiteral("cap3_set")), 1);
        QCOMPARE(bj::serialize(*set->bodyValue("grila")),
                 bj::serialize(bj::parse(R"({"titlu": "<b>Nou</b>", "coloane": ["Nivel", "Vorbire"], "randuri": []})")));
        auto *bar = s->findChild<MessageBar *>(QStringLiteral("cap3Bar"));
        QVERIFY(TestWait::until([&] { return bar->isVisible(); }));
        // A refused save shows the server's message behind the prefix "Exception: ", with its tags
        // left as plain characters.
        QCOMPARE(bar->text(), QStringLiteral("Exception: Grila <i>invalidă</i>."));
        QCOMPARE(bar->level(), MessageBar::Level::Error);
        QCOMPARE(f.text(QStringLiteral("cap3Titlu")), QStringLiteral("<b>Nou</b> "));
        QVERIFY(save->isEnabled());
        // The spinner is hidden rather than deleted, so the lookup must still find it after the
        // save.
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("cap3SalvareInCurs"))->isVisible());
    }

    // No grid, or a failed load: the text replaces the form and there is no save.
    void withoutForm_data()
    {
        QTest::addColumn<QString>("reply"); // "500": a server error
        QTest::addColumn<QString>("text");  // "" : any text
        QTest::newRow("no grid") << R"({"success": true, "data": {}})" << CertLingvisticCap3EditorScreen::textFaraGrila;
        // A "grila" of the wrong type is treated like a missing one and gives the same text.
        QTest::newRow("grid not an object")
            << R"({"success": true, "data": {"grila": [1]}})" << CertLingvisticCap3EditorScreen::textFaraGrila;
        QTest::newRow("server error") << "500"
                                      << "";
    }
    void withoutForm()
    {
        QFETCH(QString, reply);
        QFETCH(QString, text);
        GuiFixture f;
        f.server().on(kStrain, QStringLiteral("cap3_get"),
                      reply == u"500" ? fake::Reply::text("oops", 500) : fake::Reply::json(reply.toUtf8().constData()));
        CertLingvisticCap3EditorScreen *s = open(f, QStringLiteral("strain"));
        QVERIFY(s);
        QVERIFY(TestWait::until([&] { return f.find<QLabel>(QStringLiteral("cap3Eroare")) != nullptr; }));
        const QString shown = f.find<QLabel>(QStringLiteral("cap3Eroare"))->text();
        // The wording for a server error is left open, but it must not be empty or carry the
        // "Exception: " prefix that a refused save shows.
        if (text.isEmpty())
            QVERIFY(!shown.isEmpty() && !shown.startsWith(QStringLiteral("Exception: ")));
        else
            QCOMPARE(shown, text);
        QVERIFY(!saveShown(f));
        QVERIFY(!f.find<QLineEdit>(QStringLiteral("cap3Titlu")));
        // The row name becomes part of the picture's name, with blanks replaced: "no grid" gives
        // cap3_fara_grila_no_grid.
        f.shot(QStringLiteral("cap3_fara_grila_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    }

    // The supplement is written into Downloads and opened; a failed opening
    // is told on the calling screen with the opener's reason.
    void supplementOpened_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // An empty message means the bar must stay without text when the opener succeeds.
        QTest::newRow("opened") << 0 << "";
        QTest::newRow("opener failed") << 4 << "Nu s-a putut deschide PDF: codul de ieșire 4";
    }
    void supplementOpened()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        GuiFixture f;
        fake::Tools tools;
        tools.openExitCode = exitCode;
        const QString downloads = StandardFolders::downloads();
        QVERIFY(QDir().mkpath(downloads));
        // A plain widget plays the calling screen. The service is handed only this widget, so a
        // message can reach the bar only by way of it; the bar is its child and is deleted with
        // it.
        QWidget screen;
        auto *bar = new MessageBar(&screen);
        bar->setObjectName(QStringLiteral("screenBar"));
        json::object c;
        c["subtip"] = "digital";
        c["nume_prenume"] = "Pop Ana";
        auto task = CertLingvisticSuplimentService::genereazaSiPreview(std::nullopt, c, {}, QPointer<QWidget>(&screen), false);
        // Blocks until the coroutine has finished, so the file, the opener's record and the bar
        // can be checked without polling.
        QCoro::waitFor(std::move(task));
        // The blank in "Pop Ana" becomes an underscore in the file name; the wildcard covers the
        // part that varies.
        const QStringList files =
            QDir(downloads).entryList({QStringLiteral("Supliment_competente_digitale_Pop_Ana_*.pdf")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString path = QDir(downloads).filePath(files.first());
        QCOMPARE(tools.opened(), QStringList{path});
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Checked in both rows: a failing opener still leaves a written PDF behind.
        QVERIFY(pdf.read(4) == "%PDF");
        QCOMPARE(bar->text(), message);
        // Both rows produce a name matching the same pattern and expect exactly one match, so the
        // file has to go before the next row runs.
        QFile::remove(path);
    }

    // Keyboard only: Tab walks title, columns, level and cells in order; Tab leaves a cell, Enter stays in it.
    void keyboard()
    {
        GuiFixture f;
        f.server().on(kStrain, QStringLiteral("cap3_get"), fake::Reply::ok(grid()));
        CertLingvisticCap3EditorScreen *s = open(f, QStringLiteral("strain"));
        QVERIFY(s);
        QVERIFY(TestWait::until([&] { return f.find<QLineEdit>(QStringLiteral("cap3Titlu")) != nullptr; }));
        // Key focus needs an active window; without it focusWidget() may be null.
        f.window().activateWindow();
        auto *title = f.find<QLineEdit>(QStringLiteral("cap3Titlu"));
        title->setFocus();
        // The title is the starting point and so is not listed. Going on from cap3Celula1_1 to
        // cap3Celula1_2 proves that Tab leaves a cell, where a QPlainTextEdit would by default
        // insert a tab character.
        const QStringList order{"cap3Coloana1", "cap3Coloana2",  "cap3Coloana3",
                                "cap3Nivel1",   "cap3Celula1_1", "cap3Celula1_2"};
        for (const QString &name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), name);
        }
        auto *cell = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
        QVERIFY(cell);
        const int before = cell->height();
        // With the cursor at the end, the six line breaks are appended after the cell's text,
        // which is what the check on the ending relies on.
        cell->moveCursor(QTextCursor::End);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(cell, Qt::Key_Return);
        QVERIFY(cell->toPlainText().endsWith(QStringLiteral("\n\n\n\n\n\n")));
        QVERIFY(cell->height() > before); // grows with its lines, up to six
        QCOMPARE(QApplication::focusWidget(), cell);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCertSuplimentCap3)
#include "test_cert_supliment_cap3.moc"
