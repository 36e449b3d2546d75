// The two statistics imports against the sample platform, signed in as the
// secretariat: the status loaded on opening, a workbook picked, read,
// confirmed and sent (what goes on the wire), the success and failure
// messages, the deletes with their questions, nothing sent after a reading
// failure, a declined question or without a school year, the moment switch,
// a status line without its exam period and a screen closed mid-request.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/session/app_context.h"
#include "net_wait.h"
#include "core/text/cnp_validator.h"
#include "documents/xlsx/xlsx_writer.h"
#include "gui_fixture.h"
#include "modules/statistici/screens/import_bac_screen.h"
#include "modules/statistici/screens/import_stat400_screen.h"
#include "modules/statistici/screens/situatii_statistice_screen.h"
#include "sample_stat_import.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QDialog>
#include <QTimer>
#include <QLabel>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// A reading of n records, for the confirmation texts that only count them.
StatImport::Elevi records(int n)
{
    // The values are just the counter as text, not valid CNPs, so these records suit the
    // confirmation texts but not an import.
    StatImport::Elevi e({"cnp"});
    for (int i = 0; i < n; ++i)
        e.adauga({e.text(QString::number(i))});
    return e;
}
const QString kSec = SamplePlatform::secretariat;

// Appends the check digit of a CNP to its first 12 digits: each digit times its weight, summed,
// modulo 11, with a remainder of 10 written as 1. For 509091504001 the sum is 189 and the
// remainder 2, giving 5090915040012. For 509091504008 the sum is 252 and the remainder 10, so the
// last digit is 1. The input must hold at least 12 characters, all digits.
QString cnp(const QString &first12)
{
    static const int w[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += first12[i].digitValue() * w[i];
    return first12 + QString::number(sum % 11 == 10 ? 1 : sum % 11);
}

// `valid` students and `invalid` rows with a bad CNP.
QByteArray raport(int valid, int invalid, bool bac = false)
{
    // The title takes row 0 and the header row 1, so the reader has to find the header below it.
    // Valid rows come first, invalid ones after them.
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Raport"));
    s.setText(0, 0, QStringLiteral("Titlu"));
    // The last column of the first report, DATA NASTERE, gets a header but no values. The import
    // test relies on this to see that an empty cell still travels under its key.
    const QStringList h = bac ? QStringList{"CNP", "Nume", "Specializare", "Data_nasterii"}
                              : QStringList{"CNP", "NUME", "PRENUME1", "SEX", "DATA NASTERE"};
    for (int c = 0; c < h.size(); ++c)
        s.setText(1, c, h[c]);
    int r = 2;
    for (int i = 0; i < valid; ++i, ++r) {
        // The counter is padded to 3 digits to complete the 12 that cnp() expects: i = 0 gives
        // 509091504001. Each row gets its own CNP, and the length holds up to 999 rows.
        s.setText(r, 0, cnp(QStringLiteral("509091504%1").arg(i + 1, 3, 10, QLatin1Char('0'))));
        s.setText(r, 1, QStringLiteral("Elev %1").arg(i));
        s.setText(r, 2, QStringLiteral("Ion"));
        // The fourth column means different things in the two reports. The bac date is written day
        // first, and the test expects it on the wire as 2006-05-03.
        s.setText(r, 3, bac ? QStringLiteral("03.05.2006") : QStringLiteral("M"));
    }
    for (int i = 0; i < invalid; ++i, ++r) {
        // Five digits cannot be a CNP, which has 13, so the row is skipped whatever the check
        // digit rule says.
        s.setText(r, 0, QStringLiteral("12345"));
        s.setText(r, 1, QStringLiteral("Greșit"));
    }
    return wb.toBytes();
}

// One row past the limit, ten columns wide: long enough to read that a
// frozen window shows.
QByteArray overTheLimit()
{
    // Here the header stands on row 0 with no title above it, so the data rows are numbered from
    // 1.
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Raport"));
    const QStringList h{"CNP",           "NUME",          "PRENUME1",      "SEX",     "NUME CLASA",
                        "NATIONALITATE", "LIMBA MATERNA", "LIMBA PREDARE", "FILIERA", "PROFIL"};
    for (int c = 0; c < h.size(); ++c)
        s.setText(0, c, h[c]);
    // One valid CNP serves all rows: computing it once is enough, and a refusal can then only come
    // from the number of rows, not from bad CNPs.
    const QString valid = cnp(QStringLiteral("509091504001"));
    // Starting at 1 and including limitaRanduri + 1, the loop writes exactly one data row more
    // than the limit.
    for (int r = 1; r <= StatImport::limitaRanduri + 1; ++r) {
        s.setText(r, 0, valid);
        for (int c = 1; c < h.size(); ++c)
            s.setText(r, c, QStringLiteral("valoarea %1").arg(c));
    }
    return wb.toBytes();
}

// A dialog that exists but is hidden counts as none, so the result tells whether the user sees the
// reading dialog at this moment.
QProgressDialog *readingDialog(QWidget *s)
{
    auto *d = s->findChild<QProgressDialog *>(QStringLiteral("statImportCitireDialog"));
    return d && d->isVisible() ? d : nullptr;
}

// A header with CNP and NUME but no row below it: the file opens as a workbook, and the reading
// fails for lack of data.
QByteArray headerOnly()
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Raport"));
    s.setText(0, 0, QStringLiteral("CNP"));
    s.setText(0, 1, QStringLiteral("NUME"));
    return wb.toBytes();
}

// Pictures at both window sizes the screens must suit (VELATRO_SHOTS_DIR).
void shots(GuiFixture &f, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
        return;
    for (const QSize &sz : {QSize(1366, 768), QSize(800, 600)}) {
        f.window().resize(sz);
        f.shot(name + QStringLiteral("_%1").arg(sz.width()));
    }
    // Back to one fixed size, so that the steps after the pictures run in the same window whatever
    // size was shot last.
    f.window().resize(1280, 800);
}

// The next question, pictured and then declined.
void shootNextQuestion(const QString &name)
{
    const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    // The timer has to be set before the click that opens the question. It fires 400 ms later,
    // when the question should be on screen, and does nothing if no modal window is open. The
    // values are captured by copy because this function has returned by then.
    QTimer::singleShot(400, [dir, name] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            d->grab().save(dir + u'/' + name + QStringLiteral(".png"));
            // Rejecting the dialog is what declines the question, and it lets the click that
            // opened it carry on.
            if (auto *dlg = qobject_cast<QDialog *>(d))
                dlg->reject();
        }
    });
}

// Prepares the answer to the next file dialog, so it must be called before the click that opens
// it. The bytes come with the pick, so no file needs to exist at this path.
void pick(const QByteArray &bytes)
{
    Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/tmp/r.xlsx"), QStringLiteral("r.xlsx"), bytes});
}

// Signs in, waits for the school year and opens the screen S at the given route. A constructor
// cannot report failure, so s stays null when a step does not work out, and the tests check it or
// wait for the screen's first request before going on.
template<typename S>
struct Open {
    GuiFixture f;
    S *s = nullptr;
    explicit Open(const QString &route, bool noYear = false)
    {
        if (!f.start() || !f.signInSecretar())
            return;
        // The year arrives after the sign-in. Opening the screen earlier would let it start
        // without a year, and its requests would differ from run to run.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat > 0; }))
            return;
        // Cleared only once the year has arrived, since a reply still on its way could select one
        // again.
        if (noYear)
            f.ctx().anScolar().clear();
        // Drops the requests of the sign-in, so that the counts and waits in the tests see only
        // what the screen itself causes.
        f.server().clearRequests();
        f.open(route);
        if (!TestWait::until([&] { return (s = f.findType<S>()) != nullptr; }))
            s = nullptr;
    }
    QString bar() { return s->messageBar()->text(); }
    // Gives false when the screen is still busy at the time limit. It is also true before any work
    // has begun, so tests that expect a request wait for that request first and for idleness
    // second.
    bool idle()
    {
        return TestWait::until([&] { return !s->busy(); });
    }
    // The word template is required because s has a type that depends on S; without it the < would
    // be parsed as a comparison.
    QPushButton *button(const QString &name) { return s->template findChild<QPushButton *>(name); }
};

} // namespace

class TestImportStatisticiScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // Follows one import through its life: empty status, import, the texts of a re-import, the
    // switch to the other moment and back, a declined delete and an accepted one. Each part builds
    // on the state left by the one before, so the order matters.
    void raport400ImportAndDelete()
    {
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        QVERIFY(o.s);
        const fake::Request *st = o.f.waitForRequest(QStringLiteral("stat400_status"));
        QVERIFY(st);
        QCOMPARE(st->queryValue(QStringLiteral("anull")), QStringLiteral("7"));
        QTRY_COMPARE(o.f.text(QStringLiteral("stat400Sfarsit")), QStringLiteral("Sfârșit de an: neimportat"));
        QCOMPARE(o.f.text(QStringLiteral("stat400Inceput")), QStringLiteral("Început de an: neimportat"));
        QCOMPARE(o.button(QStringLiteral("stat400Import"))->text(), QStringLiteral("Importă din Excel — sfârșit de an"));
        QVERIFY(!o.button(QStringLiteral("stat400Sterge"))->isVisible());
        shots(o.f, QStringLiteral("stat400_gol"));

        // Five rows, one with a bad CNP: the request must carry 4 students. The file and the
        // answer to the question are both prepared before the click, since the click leads to both
        // dialogs.
        pick(raport(4, 1));
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("stat400Import"));
        const fake::Request *imp = o.f.waitForRequest(QStringLiteral("stat400_import"));
        QVERIFY(imp);
        QCOMPARE(imp->bodyKeys(), (QStringList{"anull", "moment", "elevi"}));
        QCOMPARE(imp->bodyText("anull"), QStringLiteral("7"));
        QCOMPARE(imp->bodyText("moment"), QStringLiteral("sfarsit"));
        const json::array &elevi = imp->bodyValue("elevi")->as_array();
        QCOMPARE(int(elevi.size()), 4);
        QStringList keys;
        for (const auto &kv : elevi[0].as_object())
            keys << QString::fromStdString(std::string(kv.key()));
        // The keys are the headers in lower case with the space turned into an underscore: DATA
        // NASTERE becomes data_nastere. It is there although raport() leaves that column empty.
        QCOMPARE(keys, (QStringList{"cnp", "nume", "prenume1", "sex", "data_nastere"}));
        QVERIFY(o.idle());
        QCOMPARE(o.bar(), QStringLiteral("Import reușit: 4 elevi."));
        // The count on this line comes from the status, which is loaded again after the import, so
        // it can lag behind the message and has to be polled.
        QTRY_COMPARE(o.f.text(QStringLiteral("stat400Sfarsit")), QStringLiteral("4 elevi — sfârșit de an"));
        QVERIFY(o.f.text(QStringLiteral("stat400SfarsitUltim")).startsWith(QStringLiteral("Ultimul import: ")));
        QCOMPARE(o.button(QStringLiteral("stat400Import"))->text(), QStringLiteral("Reimportă (sfârșit de an) — înlocuiește"));
        QVERIFY(o.button(QStringLiteral("stat400Sterge"))->isVisible());
        shots(o.f, QStringLiteral("stat400_importat"));

        // The confirmation of a re-import names the skipped rows and the current count.
        StatImport::Citire c;
        // The reading is made up and passed straight to confirmare(), which allows large counts
        // without a large workbook. The 497 and 3 come from this reading, the 4 from the status of
        // the import just made.
        c.elevi = records(497);
        c.sarite = 3;
        QCOMPARE(o.s->confirmare(c),
                 QStringLiteral("Imporți 497 de elevi pentru anul ") + o.f.ctx().anScolar().state().labelSelectat()
                     + QStringLiteral(" (3 rânduri sărite — CNP invalid).\n\n"
                                      "Atenție: înlocuiește complet importul existent pe acest an (4 elevi acum)."));

        // Switching the moment changes the texts without asking the server.
        const int statusBefore = o.f.server().count(QStringLiteral("stat400_status"));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // The signal is therefore sent by hand, or the screen would miss the change.
        auto *combo = o.f.find<QComboBox>(QStringLiteral("stat400Moment"));
        combo->setCurrentIndex(0);
        Q_EMIT combo->activated(0);
        QCOMPARE(o.s->moment(), QStringLiteral("inceput"));
        // The import exists only for the end of the year. For the other moment the button offers a
        // first import again and the delete button goes away.
        QCOMPARE(o.button(QStringLiteral("stat400Import"))->text(), QStringLiteral("Importă din Excel — început de an"));
        QVERIFY(!o.button(QStringLiteral("stat400Sterge"))->isVisible());
        // With no skipped rows the bracket disappears from the text, and with nothing imported for
        // this moment so does the current count.
        c.sarite = 0;
        QCOMPARE(o.s->confirmare(c), QStringLiteral("Imporți 497 de elevi pentru anul ") + o.f.ctx().anScolar().state().labelSelectat()
                                         + QStringLiteral(".\n\n"
                                                          "Atenție: înlocuiește complet importul existent pe acest an."));
        QCOMPARE(o.f.server().count(QStringLiteral("stat400_status")), statusBefore);
        // Back to the end of the year: the delete below acts on the selected moment, and its
        // button shows only where an import exists.
        combo->setCurrentIndex(1);
        Q_EMIT combo->activated(1);

        // A declined delete sends nothing; an accepted one names its moment.
        Dialogs::setNextConfirm(false);
        o.f.click(QStringLiteral("stat400Sterge"));
        QVERIFY(o.idle());
        QCOMPARE(o.f.server().count(QStringLiteral("stat400_sterge_an")), 0);
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("stat400Sterge"));
        const fake::Request *del = o.f.waitForRequest(QStringLiteral("stat400_sterge_an"));
        QVERIFY(del);
        QCOMPARE(del->bodyText("moment"), QStringLiteral("sfarsit"));
        QCOMPARE(del->bodyText("anull"), QStringLiteral("7"));
        QVERIFY(o.idle());
        QTRY_COMPARE(o.bar(), QStringLiteral("Șters: 4 elevi."));
        QTRY_COMPARE(o.f.text(QStringLiteral("stat400Sfarsit")), QStringLiteral("Sfârșit de an: neimportat"));
    }

    // The first two rows accept the question in advance, so a missing request can only be due to
    // the reading. In the last row the reading succeeds and the refusal of the question is what
    // stops the import, which leaves no message.
    void raport400NothingSent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("message");
        QTest::newRow("reading failure") << headerOnly() << true << QStringLiteral("Eroare: Fișierul nu conține date.");
        QTest::newRow("no valid CNP") << raport(0, 2) << true
                                      << QStringLiteral("Eroare: Niciun elev valid în fișier (verifică CNP-urile).");
        QTest::newRow("declined") << raport(2, 0) << false << QString();
    }
    void raport400NothingSent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, confirm);
        QFETCH(QString, message);
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_status")));
        pick(bytes);
        Dialogs::setNextConfirm(confirm);
        o.f.click(QStringLiteral("stat400Import"));
        QVERIFY(o.idle());
        // There is no event to wait for when nothing should happen, so a fixed pause gives a stray
        // request time to show up before the count.
        QTest::qWait(100);
        QCOMPARE(o.f.server().count(QStringLiteral("stat400_import")), 0);
        QCOMPARE(o.bar(), message);
        // Each way out has to clear the progress text and free the button, or the user could not
        // try another file.
        QVERIFY(!o.s->progressText());
        QVERIFY(o.button(QStringLiteral("stat400Import"))->isEnabled());
    }

    // A workbook past the limit: read off the user-interface thread behind a
    // dialog that says what it reads (the window keeps answering), then
    // refused with the limit named; nothing is sent.
    void overTheLimitRefusedWhileTheWindowAnswers()
    {
        // Built before the timers start, so that the cost of making the workbook is not measured
        // as a pause of the window.
        const QByteArray big = overTheLimit();
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_status")));
        pick(big);
        QElapsedTimer since;
        qint64 longestPause = 0;
        int ticksWhileReading = 0;
        QString dialogText;
        // The timer ticks on the user-interface thread, so it can only fire while the event loop
        // runs. Each tick measures the time since the one before: if the thread were blocked for
        // 500 ms, the next tick would record about 500 and fail the limit of 400 below.
        QTimer beat;
        beat.setInterval(10);
        connect(&beat, &QTimer::timeout, [&] {
            longestPause = qMax(longestPause, since.restart());
            if (QProgressDialog *d = readingDialog(o.s)) {
                // The tick count equals 20 only once, so a single picture is taken, after the
                // dialog has been up for some time.
                if (++ticksWhileReading == 20 && !qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
                    d->grab().save(qEnvironmentVariable("VELATRO_SHOTS_DIR") + QStringLiteral("/stat_import_citire.png"));
                // The text is copied on each tick because the dialog is no longer visible when the
                // checks run.
                dialogText = d->labelText();
            }
        });
        // Must start before the beat: the first tick calls restart(), which needs a running timer
        // to give a meaningful value.
        since.start();
        beat.start();
        o.f.click(QStringLiteral("stat400Import"));
        QVERIFY(o.idle());
        beat.stop();
        QCOMPARE(o.bar(), QStringLiteral("Eroare: ") + StatImport::mesajLimita());
        QVERIFY2(longestPause < 400, qPrintable(QString::number(longestPause)));
        QVERIFY(dialogText.startsWith(QStringLiteral("Se citește fișierul „r.xlsx”…")));
        // At least three ticks with the dialog visible show that it was really on screen while the
        // event loop kept running, and not just created and closed.
        QVERIFY2(ticksWhileReading >= 3, qPrintable(QString::number(ticksWhileReading)));
        QVERIFY(!readingDialog(o.s));
        QCOMPARE(o.f.server().count(QStringLiteral("stat400_import")), 0);
        QVERIFY(o.button(QStringLiteral("stat400Import"))->isEnabled());
    }

    // "Anulează" in the reading dialog stops the reading: nothing is asked,
    // sent or said, and the screen is idle again.
    void readingCancelled()
    {
        // The large workbook keeps the reading going long enough for the dialog to be found and
        // its button pressed before the end.
        const QByteArray big = overTheLimit();
        Open<ImportBacScreen> o(QStringLiteral("/import-bac"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat_bac_status")));
        pick(big);
        o.f.click(QStringLiteral("statBacImport"));
        QProgressDialog *d = nullptr;
        QVERIFY(TestWait::until([&] { return (d = readingDialog(o.s)) != nullptr; }));
        // The button has no name to search by, so the first one found is taken and its text
        // confirms that it is the right one.
        auto *cancel = d->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Anulează"));
        GuiFixture::click(cancel);
        QVERIFY(o.idle());
        QVERIFY(!readingDialog(o.s));
        // Stopping the reading is the user's own choice, so no error is shown. This also tells it
        // apart from the refusal over the limit, which the same workbook would get if read to the
        // end.
        QCOMPARE(o.bar(), QString());
        QVERIFY(!o.s->progressText());
        QCOMPARE(o.f.server().count(QStringLiteral("stat_bac_import")), 0);
    }

    // A pick that came without its bytes is read from its path, off the
    // user-interface thread; a path that is no plain file is refused unopened.
    void pickReadFromItsPath()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("raport.xlsx"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(raport(3, 0));
        // Closing writes out what is still buffered; without it the screen could read an
        // incomplete workbook.
        out.close();
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_status")));
        // The empty optional in place of the bytes is what makes the screen read the file from its
        // path.
        Dialogs::setNextPickedFile(PickedFile{file, QStringLiteral("raport.xlsx"), std::nullopt});
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("stat400Import"));
        const fake::Request *imp = o.f.waitForRequest(QStringLiteral("stat400_import"));
        QVERIFY(imp);
        QCOMPARE(int(imp->bodyValue("elevi")->as_array().size()), 3);
        QVERIFY(o.idle());
        // The import of the first pick is forgotten here, so the zero at the end counts only the
        // second one.
        o.f.server().clearRequests();
        // A pipe named like a workbook: opening it would wait for a writer forever.
        const QString fifo = dir.filePath(QStringLiteral("teava.xlsx"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Dialogs::setNextPickedFile(PickedFile{fifo, QStringLiteral("teava.xlsx"), std::nullopt});
        o.f.click(QStringLiteral("stat400Import"));
        // If the pipe were opened, the reading would hang and the screen would stay busy, so this
        // wait would run out and fail the test.
        QVERIFY(o.idle());
        QCOMPARE(o.bar(), QStringLiteral("Eroare: Fișierul nu poate fi citit: teava.xlsx"));
        QCOMPARE(o.f.server().count(QStringLiteral("stat400_import")), 0);
    }

    // Pairs replies with the text they must give, including the Romanian forms: 1 elev, 2 elevi,
    // 20 de elevi. A missing count reads as 0 and no errors means no bracket.
    void raport400Replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("without imported")
            << QByteArray(R"({"success":true,"data":{}})") << QStringLiteral("Import reușit: 0 elevi.");
        // A fractional count is cut, not rounded: 2.9 gives 2. The errors are counted by the
        // length of their list, whatever the entries hold.
        QTest::newRow("with errors") << QByteArray(R"({"success":true,"data":{"imported":2.9,"errors":[{},{}]}})")
                                     << QStringLiteral("Import reușit: 2 elevi (2 erori).");
        QTest::newRow("one of each") << QByteArray(R"({"success":true,"data":{"imported":1,"errors":[{}]}})")
                                     << QStringLiteral("Import reușit: 1 elev (1 eroare).");
        // Nineteen objects followed by a comma and one without make a list of 20, the first number
        // in this table that takes "de" before the noun.
        QTest::newRow("twenty") << QByteArray(R"({"success":true,"data":{"imported":20,"errors":[)"
                                              + QByteArray("{},").repeated(19) + R"({}]}})")
                                << QStringLiteral("Import reușit: 20 de elevi (20 de erori).");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Baza e ocupată."})")
                                 << QStringLiteral("Eroare: Baza e ocupată.");
    }
    void raport400Replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_status")));
        // Replaces the platform's own answer before the click. The workbook has 2 students in each
        // case, so a message such as the one with 20 shows that the count is taken from the reply
        // and not from the file.
        o.f.server().on(kSec, QStringLiteral("stat400_import"), fake::Reply::text(reply, 200, "application/json"));
        pick(raport(2, 0));
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("stat400Import"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_import")));
        QVERIFY(o.idle());
        QCOMPARE(o.bar(), message);
        // The level has to match the text: the rows starting with Eroare expect the error look,
        // the others the success look.
        QCOMPARE(o.s->messageBar()->level(),
                 message.startsWith(QLatin1String("Eroare")) ? MessageBar::Level::Error : MessageBar::Level::Success);
        if (message.startsWith(QLatin1String("Eroare")))
            shots(o.f, QStringLiteral("stat400_eroare"));
    }

    // The questions as the user sees them (pictures only with VELATRO_SHOTS_DIR).
    void questionPictures()
    {
        if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            QSKIP("pictures only");
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_status")));
        pick(raport(5, 2));
        // No answer is prepared with setNextConfirm here, so that the real question appears for
        // the picture. The timer set by this call then declines it, which is why no import is
        // expected below.
        shootNextQuestion(QStringLiteral("stat400_confirmare"));
        o.f.click(QStringLiteral("stat400Import"));
        QVERIFY(o.idle());
        QCOMPARE(o.f.server().count(QStringLiteral("stat400_import")), 0);
    }

    // The sample platform refuses imports into the closed year 2023/2024.
    void refusedBySamplePlatform()
    {
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        // Selects the closed year by its id while the screen is already open, so the label checked
        // next has to follow the change without reopening.
        for (const json::object &an : o.f.ctx().anScolar().state().ani)
            if (jr::toInt(an, "id_an_scolar") == 6)
                o.f.ctx().anScolar().selectAn(an);
        QCOMPARE(o.s->findChild<QLabel *>(QStringLiteral("statImportAn"))->text(),
                 QStringLiteral("Anul școlar: ") + o.f.ctx().anScolar().state().labelSelectat());
        pick(raport(1, 0));
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("stat400Import"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_import")));
        QVERIFY(o.idle());
        // The refusal is not known to the screen: the import is sent and the server's message
        // comes back. Only its beginning is compared, and the whole text is printed if it differs.
        QVERIFY2(o.bar().startsWith(QStringLiteral("Eroare: Anul școlar 2023/2024 este închis")), qPrintable(o.bar()));
    }

    // Both screens open with the year already cleared. The question is accepted in advance, so
    // that a missing request cannot be explained by a declined one.
    void noYearSendsNothing()
    {
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"), true);
        QVERIFY(o.s);
        QCOMPARE(o.s->findChild<QLabel *>(QStringLiteral("statImportAn"))->text(), QStringLiteral("Anul școlar: —"));
        pick(raport(2, 0));
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("stat400Import"));
        QVERIFY(o.idle());
        QCOMPARE(o.bar(), QStringLiteral("Selectați anul școlar."));
        QCOMPARE(o.f.server().count(QStringLiteral("stat400_import")), 0);

        // A second fixture with its own server, so the count for this screen is read from b and
        // not from o.
        Open<ImportBacScreen> b(QStringLiteral("/import-bac"), true);
        QVERIFY(b.s);
        Dialogs::setNextConfirm(true);
        b.f.click(QStringLiteral("statBacImport"));
        QVERIFY(b.idle());
        QCOMPARE(b.bar(), QStringLiteral("Selectați anul școlar."));
        QCOMPARE(b.f.server().count(QStringLiteral("stat_bac_import")), 0);
    }

    // A failing status request shows nothing and keeps the lines.
    void silentStatusFailure()
    {
        // Built by hand, without Open: the failing reply has to be in place before the screen asks
        // for its status, and Open would already have opened the screen.
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        f.server().on(kSec, QStringLiteral("stat400_status"), fake::Reply::text("<html>eroare</html>", 500));
        f.open(QStringLiteral("/import-stat400"));
        QVERIFY(f.waitForRequest(QStringLiteral("stat400_status")));
        // A silent failure leaves nothing on the screen to poll for, so a fixed pause lets the
        // reply be handled before the texts are read.
        QTest::qWait(150);
        auto *s = f.findType<ImportStat400Screen>();
        QVERIFY(s);
        QCOMPARE(s->messageBar()->text(), QString());
        QCOMPARE(f.text(QStringLiteral("stat400Sfarsit")), QStringLiteral("Sfârșit de an: neimportat"));
    }

    // Closed while the import is on its way: nothing changes, nothing crashes.
    void closedMidImport()
    {
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_status")));
        // Answered once the screen is gone: an import that finished while
        // the screen was still there reloads its status, rightly.
        o.f.server().on(kSec, QStringLiteral("stat400_import"), fake::Reply::ok(json::object{{"imported", 2}}).until(o.s));
        pick(raport(2, 0));
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("stat400Import"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_import")));
        // The reply is held back, so the progress text stays for as long as the checks and the
        // pictures need it.
        QTRY_VERIFY(o.s->progressText().has_value());
        QCOMPARE(*o.s->progressText(), QStringLiteral("Se importă 2 elevi…"));
        shots(o.f, QStringLiteral("stat400_ocupat"));
        // Leaving for another route deletes the screen, and o.s would then dangle. The QPointer
        // turns null, which is how the next wait sees that the screen is really gone.
        QPointer<ImportStat400Screen> s = o.s;
        o.f.open(QStringLiteral("/situatii-statistice"));
        QTRY_VERIFY(!s);
        // The held reply is let go only now. It has to be taken in before the counts, or a reload
        // that it wrongly set off would be missed.
        QVERIFY(TestWait::repliesTaken(o.f));
        QCOMPARE(o.f.server().count(QStringLiteral("stat400_import")), 1);
        // Collects the requests as text, so that a failure shows what was sent and not just a
        // wrong number.
        QStringList seen;
        for (const fake::Request &r : o.f.server().requests())
            seen << r.method + u' ' + r.action() + u' ' + r.queryText();
        // The one status request is that of the opening. A late reply still acting for the closed
        // screen would make it two.
        QVERIFY2(o.f.server().count(QStringLiteral("stat400_status")) == 1, qPrintable(seen.join(u'\n')));
    }

    void bacImportAndDeletes()
    {
        Open<ImportBacScreen> o(QStringLiteral("/import-bac"));
        QVERIFY(o.s);
        const fake::Request *st = o.f.waitForRequest(QStringLiteral("stat_bac_status"));
        QVERIFY(st);
        QCOMPARE(st->queryValue(QStringLiteral("anull")), QStringLiteral("7"));
        QTRY_VERIFY(o.f.find<QLabel>(QStringLiteral("statBacGol")));
        QCOMPARE(o.f.text(QStringLiteral("statBacGol")), QStringLiteral("Nimic importat încă."));
        QVERIFY(!o.button(QStringLiteral("statBacStergeTot"))->isVisible());
        shots(o.f, QStringLiteral("bac_gol"));

        // July gets 3 candidates and August 2, each with one bad row, so the two periods can be
        // told apart by their counts and add up to the total of 5 checked after the loop.
        for (const QString &ses : {QStringLiteral("iulie"), QStringLiteral("august")}) {
            auto *combo = o.f.find<QComboBox>(QStringLiteral("statBacSesiune"));
            const int i = combo->findData(ses);
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
            QCOMPARE(o.button(QStringLiteral("statBacImport"))->text(), QStringLiteral("Importă rezultatele — sesiunea ") + ses);
            // Without this the second round would find the July import still recorded and could
            // check that one in place of its own.
            o.f.server().clearRequests();
            pick(raport(ses == QLatin1String("iulie") ? 3 : 2, 1, true));
            Dialogs::setNextConfirm(true);
            o.f.click(QStringLiteral("statBacImport"));
            const fake::Request *imp = o.f.waitForRequest(QStringLiteral("stat_bac_import"));
            QVERIFY(imp);
            QCOMPARE(imp->bodyKeys(), (QStringList{"anull", "sesiunea", "elevi"}));
            QCOMPARE(imp->bodyText("sesiunea"), ses);
            QStringList keys;
            for (const auto &kv : imp->bodyValue("elevi")->as_array()[0].as_object())
                keys << QString::fromStdString(std::string(kv.key()));
            QCOMPARE(keys, (QStringList{"cnp", "nume", "specializare", "data_nasterii"}));
            // The text 03.05.2006 is read day first and sent as year, month, day.
            QCOMPARE(jr::text(imp->bodyValue("elevi")->as_array()[0].as_object(), "data_nasterii"), QStringLiteral("2006-05-03"));
            QVERIFY(o.idle());
            QCOMPARE(Dialogs::lastPickFile().title,
                     QStringLiteral("Selectează fișierul cu rezultatele la bac (.xlsx) — sesiunea ") + ses);
            QCOMPARE(o.bar(), QStringLiteral("Import reușit: %1 candidați.").arg(ses == QLatin1String("iulie") ? 3 : 2));
        }
        // Both periods must be listed: importing August leaves July in place, since an import
        // replaces only its own period.
        QTRY_COMPARE(o.s->sesiuni().size(), 2);
        QCOMPARE(o.s->total(), 5);
        QVERIFY(o.button(QStringLiteral("statBacStergeTot"))->isVisible());
        QCOMPARE(o.button(QStringLiteral("statBacStergeTot"))->text(),
                 QStringLiteral("Șterge tot bacul pe anul ") + o.f.ctx().anScolar().state().labelSelectat());
        shots(o.f, QStringLiteral("bac_importat"));

        // The question names August because the loop ended there. Unlike the other import, it
        // gives no count of what is already stored.
        StatImport::Citire c;
        c.elevi = records(10);
        c.sarite = 2;
        QCOMPARE(o.s->confirmare(c), QStringLiteral("Imporți 10 candidați pentru sesiunea august, anul ")
                                         + o.f.ctx().anScolar().state().labelSelectat()
                                         + QStringLiteral(" (2 rânduri sărite — CNP invalid).\n\n"
                                                          "Înlocuiește complet datele acestei sesiuni pe anul respectiv."));

        // One period: its name travels; the other stays.
        QList<QPushButton *> lines = o.s->findChildren<QPushButton *>(QStringLiteral("statBacStergeSesiune"));
        QCOMPARE(lines.size(), 2);
        o.f.server().clearRequests();
        Dialogs::setNextConfirm(true);
        // The test does not assume which period stands on the first line. It reads the name from
        // the request and expects the count to match it: 3 for iulie, otherwise 2.
        GuiFixture::click(lines[0]);
        const fake::Request *one = o.f.waitForRequest(QStringLiteral("stat_bac_sterge"));
        QVERIFY(one);
        QCOMPARE(one->bodyKeys(), (QStringList{"anull", "sesiunea"}));
        QVERIFY(o.idle());
        QTRY_COMPARE(o.s->sesiuni().size(), 1);
        QCOMPARE(o.bar(), QStringLiteral("Șters: %1 candidați.").arg(one->bodyText("sesiunea") == QLatin1String("iulie") ? 3 : 2));

        // The whole year: no exam period in the body.
        o.f.server().clearRequests();
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("statBacStergeTot"));
        const fake::Request *all = o.f.waitForRequest(QStringLiteral("stat_bac_sterge"));
        QVERIFY(all);
        // Leaving out the period is what makes the delete cover the whole year, so the body must
        // not hold even an empty one.
        QCOMPARE(all->bodyKeys(), (QStringList{"anull"}));
        QVERIFY(o.idle());
        QTRY_VERIFY(o.f.find<QLabel>(QStringLiteral("statBacGol")));
    }

    // The sample workbooks, as a new user would try them: both moments and
    // both exam periods imported, the statistics counting from them on
    // reopening, and every import deleted again.
    void sampleWorkbooks()
    {
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_status")));
        for (int i : {0, 1}) {
            auto *combo = o.f.find<QComboBox>(QStringLiteral("stat400Moment"));
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
            pick(SampleStatImport::raport400());
            Dialogs::setNextConfirm(true);
            o.f.click(QStringLiteral("stat400Import"));
            QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_import")));
            QVERIFY(o.idle());
            QCOMPARE(o.bar(), QStringLiteral("Import reușit: %1 elevi.").arg(SampleStatImport::elevi400));
            // Cleared so that the wait in the next round cannot be met by the import of this one.
            o.f.server().clearRequests();
        }
        // Both lines keep their 6 students: importing the second moment did not replace the first.
        QTRY_COMPARE(o.f.text(QStringLiteral("stat400Inceput")), QStringLiteral("6 elevi — început de an"));
        QCOMPARE(o.f.text(QStringLiteral("stat400Sfarsit")), QStringLiteral("6 elevi — sfârșit de an"));

        o.f.open(QStringLiteral("/import-bac"));
        ImportBacScreen *b = nullptr;
        QTRY_VERIFY((b = o.f.findType<ImportBacScreen>()) != nullptr);
        for (const QString &ses : {QStringLiteral("iulie"), QStringLiteral("august")}) {
            // The period is set on the screen directly; the way through the combo box is covered
            // by bacImportAndDeletes.
            b->setSesiune(ses);
            pick(SampleStatImport::bac());
            Dialogs::setNextConfirm(true);
            o.f.click(QStringLiteral("statBacImport"));
            const fake::Request *r = o.f.waitForRequest(QStringLiteral("stat_bac_import"));
            QVERIFY(r);
            const json::object &first = r->bodyValue("elevi")->as_array()[0].as_object();
            // Headers of extra columns travel as keys with their diacritics and even their double
            // space kept, so this text has to match exactly.
            QVERIFY(first.contains("observații"));
            QVERIFY(first.contains("medie  finală"));
            QCOMPARE(jr::text(first, "data_nasterii"), QStringLiteral("2006-09-15"));
            QTRY_VERIFY(!b->busy());
            QCOMPARE(b->messageBar()->text(), QStringLiteral("Import reușit: %1 candidați.").arg(SampleStatImport::candidati));
            o.f.server().clearRequests();
        }
        QTRY_COMPARE(b->total(), 2 * SampleStatImport::candidati);

        // The statistics count from the imports the next time they load.
        o.f.open(QStringLiteral("/situatii-statistice"));
        SituatiiStatisticeScreen *st = nullptr;
        QTRY_VERIFY((st = o.f.findType<SituatiiStatisticeScreen>()) != nullptr);
        const QString key = QStringLiteral("dim|nationalitate|liceal|sfarsit");
        // The state may not exist yet, and may exist before its reply is in, so both are checked
        // before the reply is used below.
        QTRY_VERIFY(st->keyState(key) && st->keyState(key)->reply);
        // Both moments were imported with 6 students each, so a total of 6 shows that the key
        // counts only its own moment; adding them up would give 12.
        QCOMPARE(jr::toInt(*jr::objectAt(*st->keyState(key)->reply, "total"), "total"), SampleStatImport::elevi400);
        QTRY_VERIFY(st->keyState(QStringLiteral("bacdim|specializare"))
                    && st->keyState(QStringLiteral("bacdim|specializare"))->reply);

        // Each import deleted again.
        o.f.open(QStringLiteral("/import-stat400"));
        // The screen has been left and opened again, so it is looked up anew; o.s belongs to the
        // first opening.
        ImportStat400Screen *s4 = nullptr;
        QTRY_VERIFY((s4 = o.f.findType<ImportStat400Screen>()) != nullptr);
        for (const QString &m : {QStringLiteral("inceput"), QStringLiteral("sfarsit")}) {
            s4->setMoment(m);
            // The count has to be loaded before the click, since the delete button shows only once
            // the screen knows of an import.
            QTRY_COMPARE(s4->_nrImportat(), qint64(SampleStatImport::elevi400));
            Dialogs::setNextConfirm(true);
            o.f.click(QStringLiteral("stat400Sterge"));
            QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_sterge_an")));
            QTRY_VERIFY(!s4->busy());
            QCOMPARE(s4->messageBar()->text(), QStringLiteral("Șters: 6 elevi."));
            o.f.server().clearRequests();
        }
        o.f.open(QStringLiteral("/import-bac"));
        QTRY_VERIFY((b = o.f.findType<ImportBacScreen>()) != nullptr);
        QTRY_COMPARE(b->total(), 2 * SampleStatImport::candidati);
        Dialogs::setNextConfirm(true);
        o.f.click(QStringLiteral("statBacStergeTot"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat_bac_sterge")));
        QTRY_VERIFY(!b->busy());
        // Two periods of 4 candidates each, removed by one request: 2 * 4 = 8.
        QCOMPARE(b->messageBar()->text(), QStringLiteral("Șters: 8 candidați."));
    }

    // A status line without its exam period cannot delete only itself.
    void bacLineWithoutPeriod()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        // The first line has a count but no period, the second has both. The reply is set before
        // the screen opens, as it is asked for right then.
        f.server().on(kSec, QStringLiteral("stat_bac_status"),
                      fake::Reply::ok(json::object{
                          {"sesiuni", json::array{json::object{{"nr", 4}}, json::object{{"sesiunea", "iulie"}, {"nr", 3}}}},
                          {"total", 7}}));
        f.open(QStringLiteral("/import-bac"));
        ImportBacScreen *s = nullptr;
        QTRY_VERIFY((s = f.findType<ImportBacScreen>()) != nullptr);
        QTRY_COMPARE(s->sesiuni().size(), 2);
        const QList<QPushButton *> lines = s->findChildren<QPushButton *>(QStringLiteral("statBacStergeSesiune"));
        QCOMPARE(lines.size(), 2);
        // A delete without a period would carry only the year, and that is the request that
        // removes all periods. The button is therefore disabled, while the complete line below
        // keeps its own enabled.
        QVERIFY(!lines[0]->isEnabled());
        QVERIFY(lines[1]->isEnabled());
        const QList<QLabel *> texts = s->findChildren<QLabel *>(QStringLiteral("statBacLinie"));
        QCOMPARE(texts[1]->text(), QStringLiteral("• iulie: 3 candidați"));
    }

    // Keyboard only: Tab to the import button, Space; the question answered by key.
    void keyboardImport()
    {
        Open<ImportStat400Screen> o(QStringLiteral("/import-stat400"));
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_status")));
        QPushButton *b = o.button(QStringLiteral("stat400Import"));
        b->setFocus(Qt::TabFocusReason);
        // Focus may arrive only after the window becomes active, so it is waited for. A key sent
        // earlier would test nothing about the focus.
        QVERIFY(b->hasFocus() || TestWait::until([&] { return b->hasFocus(); }));
        pick(raport(2, 0));
        Dialogs::setNextConfirm(true);
        // Space is what presses a focused button in Qt, so the import starts without any mouse
        // event.
        QTest::keyClick(b, Qt::Key_Space);
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_import")));
        QVERIFY(o.idle());
        // The delete button appears only after the status has been loaded again, and a hidden
        // button could not take the focus set next.
        QTRY_VERIFY(o.button(QStringLiteral("stat400Sterge"))->isVisible());
        QPushButton *d = o.button(QStringLiteral("stat400Sterge"));
        d->setFocus(Qt::TabFocusReason);
        Dialogs::setNextConfirm(true);
        QTest::keyClick(d, Qt::Key_Space);
        QVERIFY(o.f.waitForRequest(QStringLiteral("stat400_sterge_an")));
    }
};

QTEST_MAIN(TestImportStatisticiScreens)
#include "test_import_statistici_screens.moc"
