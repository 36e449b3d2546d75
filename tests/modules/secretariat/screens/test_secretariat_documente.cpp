// The secretariat documents screen against the sample platform, signed in
// as the secretariat: the requests on the wire, the empty texts and the
// disabled buttons, a class change clearing the student, a late student list
// dropped, the selection by row, the dialogs' defaults and results, the full
// class name printed, the error prefixes, a cancelled dialog, the veil, and
// closing while a document is made. VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "net_wait.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/secretariat/screens/secretariat_dialogs.h"
#include "modules/secretariat/screens/secretariat_documente_screen.h"
#include "platform/desktop.h"
#include "test_env.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Path for which scripted replies are registered; the second argument of on() and onQueue(), such
// as "elevi", picks the action answered there.
const QString kSec = QStringLiteral("/cataloage/api/velatro3/api.php");

// Joins the text of the pages with single spaces. simplified() collapses line breaks and runs of
// blanks, so a sentence that wraps in the PDF still matches a one-line needle. A file that can't
// be opened gives an empty string, and the contains() checks then fail.
QString pdfText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    // The buffer points at bytes and the document reads from the buffer, so both must outlive doc.
    // Declared in this order, they are destroyed after it.
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buf);
    QStringList t;
    for (int i = 0; i < doc.pageCount(); ++i)
        t << doc.getAllText(i).text().simplified();
    return t.join(u' ');
}

// Where the generated PDFs are looked for. Open empties it before each use, which is what lets the
// tests count exactly one file or none.
QDir folder() { return QDir(StandardFolders::documents() + QStringLiteral("/velatro3_secretariat")); }

// Lists the PDFs whose names start with prefix, newest first. An empty prefix becomes "*.pdf" and
// matches any PDF, which is how tests check that nothing was made.
QStringList files(const QString &prefix)
{
    return folder().entryList({prefix + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
}

// Brings a signed-in application up to the loaded documents screen and holds the helpers the tests
// use. The constructor can't fail the calling test, so it stops at the first failed wait and
// leaves ok false; callers check ok before touching s.
struct Open {
    GuiFixture f;
    // Not owned. It dangles once the screen is closed, so a test that leaves the screen must not
    // use s, bar() or clasa() afterwards.
    SecretariatDocumenteScreen *s = nullptr;
    std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
    bool ok = false;

    // The before hook runs after sign-in and year selection but ahead of the screen, so replies
    // scripted in it are in place for the first class request.
    explicit Open(const std::function<void(GuiFixture &)> &before = {})
    {
        // Fixes the current time, so the dates expected in the dialogs and PDFs don't depend on
        // the day the tests run.
        Clock::setForTests({QDateTime(QDate(2026, 10, 15), QTime(10, 0)), std::nullopt});
        // Canned results for the two desktop openers. The fake runner records what it is asked to
        // run in calls, and the certificate test looks there for the PDF's path.
        runner->results.insert(QStringLiteral("gio"), ProcessResult{true, 0, {}, {}});
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        ProcessRunner::setInstance(runner);
        // PDFs left by an earlier test would upset the file counts.
        folder().removeRecursively();
        if (!f.start() || !f.signInSecretar())
            return;
        // The menu offers the screen once a school year is selected.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }))
            return;
        if (before)
            before(f);
        f.open(SecretariatDocumenteScreen::route);
        // The first wait also stores the screen in s, and && keeps the second from dereferencing a
        // null pointer. The second wait ends when class loading stops, whether it succeeded or
        // failed; the load error test relies on that.
        ok = TestWait::until([&] { return (s = f.findType<SecretariatDocumenteScreen>()) != nullptr; })
             && TestWait::until([&] { return !s->incarcareClase(); });
    }
    // The runner is process-wide, so it is unset here, before the members are destroyed, and the
    // next test doesn't inherit this one.
    ~Open() { ProcessRunner::setInstance(nullptr); }
    // Finds a widget by name through the fixture, dialogs included. The result is null when there
    // is no match, which tests use to see that a dialog has gone.
    template<typename T = QWidget>
    T *w(const QString &name) const
    {
        return f.find<T>(name);
    }
    // A missing label reads as an empty string, so a comparison with real text fails instead of
    // crashing.
    QString text(const QString &name) const { return w<QLabel>(name) ? w<QLabel>(name)->text() : QString(); }
    // Text of the screen's message bar; empty means no error is being reported.
    QString bar() const { return s->findChild<MessageBar *>(QStringLiteral("secBar"))->text(); }
    // Selects a class and waits for its student request to end. The count is taken first because
    // an earlier request must not satisfy the wait: with one already made, n is 1 and the server
    // has to reach 2. A failed load also returns true, since the loading flag drops then too.
    bool clasa(int row)
    {
        const int n = f.server().count(QStringLiteral("elevi"));
        s->_selectClasa(row);
        return TestWait::until([&] { return f.server().count(QStringLiteral("elevi")) > n && !s->incarcareElevi(); });
    }
    // Column 0 holds the row number and column 1 the name; model rows match the index given to
    // selecteazaElev().
    QAbstractItemModel *elevi() const { return w<QTableView>("secElevi")->model(); }
    // True when both document buttons are enabled, so its negation means that at least one is
    // disabled.
    bool canIssue() const { return w("secAdeverinta")->isEnabled() && w("secSituatie")->isEnabled(); }
};

} // namespace

// A slot that needs the screen builds its own Open, so selections, scripted replies and made files
// don't pass from one test to the next.
class TestSecretariatDocumente : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // By now the test's local fixture has been destroyed; events still queued are handled before
    // the next test starts.
    void cleanup() { QApplication::processEvents(); }

    void classesStudentsAndTheSelection()
    {
        Open o;
        QVERIFY(o.ok);
        const fake::Request *r = o.f.server().last("clase");
        QVERIFY(r);
        // The class list must be asked for the selected school year, the same 7 that Open waited
        // for.
        QCOMPARE(r->queryValue("id_an_scolar"), QStringLiteral("7"));
        QCOMPARE(o.text("secClaseCardTitlu"), QStringLiteral("Formațiune (3)"));
        QCOMPARE(o.w<QListView>("secClase")->model()->index(0, 0).data().toString(),
                 QStringLiteral("Clasa a IX-a A — Matematică-Informatică"));
        QCOMPARE(o.text("secNotaText"), QStringLiteral("Selectează clasa apoi elevul pentru a genera document."));
        QVERIFY(!o.canIssue());

        QVERIFY(o.clasa(0));
        r = o.f.server().last("elevi");
        // Row 0 of the sample class list has id 5011; row 2, used in the veil test, has 5013.
        QCOMPARE(r->queryValue("id_clasa_siiir"), QStringLiteral("5011"));
        QCOMPARE(r->queryValue("id_an_scolar"), QStringLiteral("7"));
        QCOMPARE(o.text("secEleviCardTitlu"), QStringLiteral("Elevi formațiune – Clasa a IX-a A — Matematică-Informatică"));
        QCOMPARE(o.elevi()->rowCount(), 3);
        // Numbering starts at 1, so model row 1 shows "2.".
        QCOMPARE(o.elevi()->index(1, 0).data().toString(), QStringLiteral("2."));
        // A class alone isn't enough to issue a document; a student has to be selected as well.
        QVERIFY(!o.canIssue());
        o.s->selecteazaElev(1);
        QCOMPARE(o.text("secSelNume"), QStringLiteral("Radu Ștefan"));
        QCOMPARE(o.text("secSelCnp"), QStringLiteral("CNP: 5100203040051  •  2026/2027"));
        // Bold marks the selected row. Row 0 is checked too, so a table that is bold throughout
        // would fail.
        QVERIFY(o.elevi()->index(1, 1).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!o.elevi()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(o.canIssue());

        // Another class: the student goes at once, before its list arrives.
        auto list = std::make_unique<QObject>();
        o.f.server().on(kSec, "elevi", fake::Reply::ok(json::object{{"elevi", json::array()}}).until(list.get()));
        // Called directly because clasa() would wait for the list, and that reply is held for as
        // long as the list object exists.
        o.s->_selectClasa(1);
        // -1 stands for no student. Nothing has been awaited since the call, so this proves the
        // selection is cleared at once and not when the reply comes.
        QCOMPARE(o.s->elevSelectat(), -1);
        QCOMPARE(o.s->numarElevi(), 0);
        QVERIFY(!o.canIssue());
        // Destroying the object releases the held reply, here an empty list.
        list.reset();
        QVERIFY(TestWait::until([&] { return !o.s->incarcareElevi(); }));
        QVERIFY(GuiFixture::isShown(o.w("secEleviGol")));
        QCOMPARE(o.text("secEleviGol"), QStringLiteral("Niciun elev găsit."));
    }

    // The first two students both lack a CNP, so comparing by CNP would mark them as the same
    // person.
    void studentsWithoutCnpAreToldApartByRow()
    {
        Open o([](GuiFixture &f) {
            f.server().on(kSec, "elevi",
                          fake::Reply::ok(json::object{
                              {"elevi", json::array{json::object{{"nume_prenume", "Fără Cnp Unu"}}, json::object{{"nume_prenume", "Fără Cnp Doi"}},
                                                    json::object{{"nume_prenume", "Cu Cnp"}, {"cnp", "5130708040017"}}}}}));
        });
        QVERIFY(o.ok);
        QVERIFY(o.clasa(2));
        o.s->selecteazaElev(1);
        int bold = 0;
        for (int i = 0; i < 3; ++i)
            bold += o.elevi()->index(i, 1).data(Qt::FontRole).value<QFont>().bold() ? 1 : 0;
        // With row 1 selected exactly one name is bold; matching on the missing CNP would have
        // given 2.
        QCOMPARE(bold, 1);
        QCOMPARE(o.text("secSelCnp"), QStringLiteral("CNP: -  •  2026/2027"));
        // cnp is used when cnp_elev is absent, cnp_elev wins when both are there, and text that
        // isn't a number gives 0. The 13 digits need a 64-bit integer.
        QCOMPARE(SecretariatDocumenteScreen::cnpElev(json::object{{"cnp", "5130708040017"}}), 5130708040017LL);
        QCOMPARE(SecretariatDocumenteScreen::cnpElev(json::object{{"cnp_elev", "6130506040012"}, {"cnp", "1"}}), 6130506040012LL);
        QCOMPARE(SecretariatDocumenteScreen::cnpElev(json::object{{"cnp_elev", "x"}}), 0LL);
    }

    void lateStudentListIsDropped()
    {
        Open o;
        QVERIFY(o.ok);
        // The first class's list is held until the second one's is shown.
        auto late = std::make_unique<QObject>();
        // Queued replies are handed out in order of arrival: the first request gets "Vechi", held
        // until late is destroyed, and the second gets "Nou" straight away.
        o.f.server().onQueue(
            kSec, "elevi",
            {fake::Reply::ok(json::object{{"elevi", json::array{json::object{{"nume_prenume", "Vechi"}}}}}).until(late.get()),
             fake::Reply::ok(json::object{{"elevi", json::array{json::object{{"nume_prenume", "Nou"}}}}})});
        o.s->_selectClasa(0);
        // The second starts once the first has reached the server: the
        // queue's held answer is the first one's.
        QVERIFY(TestWait::until([&] { return o.f.server().count("elevi") == 1; }));
        o.s->_selectClasa(1);
        // Loading must count as finished although the first request is still unanswered: the flag
        // follows the newest request.
        QVERIFY(TestWait::until([&] { return o.f.server().count("elevi") == 2 && !o.s->incarcareElevi(); }));
        late.reset();
        // Waits until the released reply has been taken in. Without this the checks below could
        // pass merely because the old list had not arrived yet.
        QVERIFY(TestWait::repliesTaken(o.f));
        QCOMPARE(o.s->numarElevi(), 1);
        QCOMPARE(o.elevi()->index(0, 1).data().toString(), QStringLiteral("Nou"));
        // The outdated reply is dropped silently, without an error for the user.
        QVERIFY(o.bar().isEmpty());
    }

    void emptyYearAndLoadErrors_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("classes") << "clase"
                                 << "Eroare încărcare clase: ";
        QTest::newRow("students") << "elevi"
                                  << "Eroare încărcare elevi: ";
    }
    // Runs once per row above. The class failure is scripted before the screen opens, because
    // classes are requested on opening; the student failure can wait until a class is picked.
    void emptyYearAndLoadErrors()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        Open o([&](GuiFixture &f) {
            if (action == QLatin1String("clase"))
                f.server().on(kSec, action, fake::Reply::json(R"({"success": false, "message": "Indisponibil"})", 503));
        });
        QVERIFY(o.ok);
        if (action == QLatin1String("elevi")) {
            o.f.server().on(kSec, action, fake::Reply::json(R"({"success": false, "message": "Indisponibil"})", 503));
            // True here means the request has ended, not that it succeeded; the 503 shows in the
            // empty list and the bar.
            QVERIFY(o.clasa(0));
            QCOMPARE(o.s->numarElevi(), 0);
        } else {
            QCOMPARE(o.text("secClaseGol"), QStringLiteral("Nicio clasă găsită\npentru an=7"));
        }
        // The size check requires some detail after the prefix, so a bare "Eroare încărcare clase:
        // " fails.
        QVERIFY2(o.bar().startsWith(prefix) && o.bar().size() > prefix.size(), qPrintable(o.bar()));
        QVERIFY(!o.canIssue());
    }

    void certificateDialogDefaultsAndTheDocument()
    {
        Open o;
        QVERIFY(o.ok);
        QVERIFY(o.clasa(0));
        o.s->selecteazaElev(0);
        // A cancelled dialog: no request, no veil.
        o.f.click("secAdeverinta");
        auto *d = qobject_cast<AdeverintaDialog *>(o.f.waitForDialog("secAdeverintaDialog"));
        QVERIFY(d);
        QCOMPARE(o.text("secPentru"), QStringLiteral("Pentru: Vasilescu Ana"));
        QCOMPARE(d->findChild<QLineEdit *>("secNr")->text(), QString());
        QCOMPARE(d->dataField()->date(), QDate(2026, 10, 15));
        QCOMPARE(d->dataField()->minimumDate(), QDate(2000, 1, 1));
        // The latest date allowed is 365 days after the fixed today, which is 15 October 2027.
        QCOMPARE(d->dataField()->maximumDate(), QDate(2026, 10, 15).addDays(365));
        QCOMPARE(d->findChild<QPlainTextEdit *>("secScop")->toPlainText(), QString());
        QCOMPARE(d->findChild<QPlainTextEdit *>("secFrecventa")->toPlainText(),
                 QStringLiteral("fără întrerupere și nu repetă anul școlar"));
        auto *inc = d->findChild<QCheckBox *>("secInclude");
        QVERIFY(inc->isChecked());
        QCOMPARE(o.text("secIncludeTitlu"), QStringLiteral("Include propoziția „Menționăm că elevul/a frecventează cursurile…\""));
        QCOMPARE(o.text("secIncludeSubtitlu"),
                 QStringLiteral("Bifat: propoziția apare în PDF (cu textul de mai jos sau cu underscore dacă e gol)."));
        inc->setChecked(false);
        QCOMPARE(o.text("secIncludeSubtitlu"), QStringLiteral("Debifat: propoziția NU apare deloc în PDF."));
        // Unticking hides the text field too. isVisibleTo() asks whether it would show within the
        // dialog, whatever the state of the windows above.
        QVERIFY(!d->findChild<QPlainTextEdit *>("secFrecventa")->isVisibleTo(d));
        inc->setChecked(true);
        o.f.shot("secretariat_adeverinta_dialog", d);
        o.f.click("secRenunta");
        // The first dialog has to be gone before the button is pressed again, or the next lookup
        // by the same name could find the old one.
        QVERIFY(TestWait::until([&] { return !o.w("secAdeverintaDialog"); }));
        QVERIFY(!o.s->generare());
        QVERIFY(!GuiFixture::isShown(o.w("secVeil")) && !o.s->findChild<QWidget *>("secVeil")->isVisible());
        QCOMPARE(o.f.server().count("sec_date_elev"), 0);

        // The number with leading zeros, a cleared date, a purpose.
        o.f.click("secAdeverinta");
        d = qobject_cast<AdeverintaDialog *>(o.f.waitForDialog("secAdeverintaDialog"));
        QVERIFY(d);
        auto *nr = d->findChild<QLineEdit *>("secNr");
        // The letter is refused as it is typed, which leaves "0042"; inputs() then reads it as the
        // number 42.
        QTest::keyClicks(nr, "00a42");
        QCOMPARE(nr->text(), QStringLiteral("0042"));
        // A cleared date is a valid input: inputs() returns no date and the PDF gets a line of
        // underscores to fill in by hand.
        d->dataField()->clearDate();
        d->findChild<QPlainTextEdit *>("secScop")->setPlainText("  la bibliotecă  ");
        const AdeverintaInputs in = d->inputs();
        QCOMPARE(in.nr, std::optional<qint64>(42));
        QVERIFY(!in.data);
        o.f.click("secGenereaza");
        // Waiting for the request first matters: generare() is also false before generation
        // starts, so the next wait alone could end too early.
        QVERIFY(o.f.server().waitFor("sec_date_elev"));
        QVERIFY(TestWait::until([&] { return !o.s->generare(); }, 10000));
        QVERIFY2(o.bar().isEmpty(), qPrintable(o.bar()));
        const QStringList made = files(QStringLiteral("ADEVERINTA_Vasilescu_Ana_"));
        QCOMPARE(made.size(), 1);
        const QString path = folder().filePath(made.first());
        const QString t = pdfText(path);
        // The number is printed from its value, so the leading zeros typed above are lost: "0042"
        // becomes "Nr. 42".
        QVERIFY2(t.contains(QStringLiteral("Nr. 42 Data: ________________")), qPrintable(t));
        // The class list's full name, not the short one sent with the student.
        QVERIFY(t.contains(QStringLiteral("în clasa a IX-a A — Matematică-Informatică anul școlar 2026-2027 în "
                                          "învățământul liceal.")));
        // The full stop follows the word directly, which shows the trailing blanks typed into the
        // purpose were trimmed.
        QVERIFY(t.contains(QStringLiteral("la bibliotecă.")));
        // The wait allows the opener to be called a little after generare() has dropped.
        QVERIFY(TestWait::until([&] { return !o.runner->calls.isEmpty(); }));
        QVERIFY(o.runner->calls.last().arguments.contains(path));
    }

    void situationWithAnEmptyNumber()
    {
        Open o;
        QVERIFY(o.ok);
        QVERIFY(o.clasa(0));
        o.s->selecteazaElev(1); // subjects enough for two pages
        o.f.click("secSituatie");
        auto *d = qobject_cast<SituatieDialog *>(o.f.waitForDialog("secSituatieDialog"));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLineEdit *>("secNr")->text(), QString());
        QCOMPARE(d->findChild<QPlainTextEdit *>("secMentiuni")->toPlainText(), QString());
        QCOMPARE(d->dataField()->date(), QDate(2026, 10, 15));
        d->findChild<QPlainTextEdit *>("secMentiuni")->setPlainText("Transferat la Liceul X.");
        o.f.shot("secretariat_situatie_dialog", d);
        o.f.click("secGenereaza");
        // Both conditions are needed: the count shows that generation began, the flag that it
        // ended.
        QVERIFY(TestWait::until([&] { return o.f.server().count("sec_date_elev") == 1 && !o.s->generare(); }, 10000));
        // Blanks in the student's name become underscores in the file name, while the letter ș is
        // kept.
        const QStringList made = files(QStringLiteral("SITUATIE_SCOLARA_Radu_Ștefan_"));
        QCOMPARE(made.size(), 1);
        const QString t = pdfText(folder().filePath(made.first()));
        // An empty number prints four underscores, and the untouched date field prints the fixed
        // today.
        QVERIFY2(t.contains(QStringLiteral("Nr. ____ din 15.10.2026")), qPrintable(t.left(300)));
        QVERIFY(t.contains(QStringLiteral("clasa a IX-a A — Matematică-Informatică")));
        QVERIFY(t.contains(QStringLiteral("(06-X)")));   // excused as true
        QVERIFY(t.contains(QStringLiteral("(01-XII)"))); // excused as 1
        QVERIFY(t.contains(QStringLiteral("Transferat la Liceul X.")));
    }

    void failedGenerationKeepsTheSelection()
    {
        Open o;
        QVERIFY(o.ok);
        QVERIFY(o.clasa(0));
        o.s->selecteazaElev(2);
        // The request succeeds but elev is text where an object is needed, so the failure comes
        // from the content of the reply and not from the server.
        o.f.server().on(kSec, "sec_date_elev", fake::Reply::json(R"({"success": true, "data": {"elev": "text"}})"));
        o.f.click("secSituatie");
        QVERIFY(o.f.waitForDialog("secSituatieDialog"));
        o.f.click("secGenereaza");
        QVERIFY(TestWait::until([&] { return o.f.server().count("sec_date_elev") == 1 && !o.s->generare(); }));
        QVERIFY2(o.bar().startsWith(QStringLiteral("Eroare generare situație: ")), qPrintable(o.bar()));
        // The row stays selected and the buttons come back, so the user can try again without
        // choosing the student anew.
        QCOMPARE(o.s->elevSelectat(), 2);
        QVERIFY(o.canIssue());
        QVERIFY(files(QString()).isEmpty());
        // Replaces the malformed reply for the same action with a refusal by the server, this time
        // for the certificate.
        o.f.server().on(kSec, "sec_date_elev", fake::Reply::json(R"({"success": false, "message": "Elev inexistent"})", 404));
        o.f.click("secAdeverinta");
        QVERIFY(o.f.waitForDialog("secAdeverintaDialog"));
        o.f.click("secGenereaza");
        // The failed first attempt has already counted one request, so this one has to bring the
        // count to 2.
        QVERIFY(TestWait::until([&] { return o.f.server().count("sec_date_elev") == 2 && !o.s->generare(); }));
        QVERIFY2(o.bar().startsWith(QStringLiteral("Eroare generare adeverință: ")), qPrintable(o.bar()));
    }

    void veilAndClosingDuringAGeneration()
    {
        Open o;
        QVERIFY(o.ok);
        QVERIFY(o.clasa(2));
        o.s->selecteazaElev(1); // no cnp_elev: the request uses cnp
        // The student's data come once the screen has gone.
        o.f.server().on(kSec, "sec_date_elev",
                        fake::Reply::ok(json::object{{"elev", json::object{{"nume_prenume", "Stoica Paul"}}}}).until(o.s));
        o.f.click("secAdeverinta");
        QVERIFY(o.f.waitForDialog("secAdeverintaDialog"));
        o.f.click("secGenereaza");
        QVERIFY(o.f.server().waitFor("sec_date_elev"));
        const fake::Request *r = o.f.server().last("sec_date_elev");
        // The full key list is compared, so an extra parameter such as an empty cnp_elev would
        // fail as well.
        QCOMPARE(r->queryKeys(), (QStringList{"action", "cnp", "id_an_scolar", "id_clasa_siiir"}));
        QCOMPARE(r->queryValue("cnp"), QStringLiteral("5130708040017"));
        QCOMPARE(r->queryValue("id_clasa_siiir"), QStringLiteral("5013"));
        // The reply is tied to the screen's lifetime, so generation can't finish while these
        // checks and the picture are made.
        QVERIFY(o.s->generare());
        QVERIFY(o.s->findChild<QWidget *>("secVeil")->isVisible());
        QCOMPARE(o.text("secVeilText"), QStringLiteral("Se generează adeverința..."));
        QVERIFY(!o.canIssue());
        o.f.shot("secretariat_veil");
        // Closing now: nothing is shown and no document is made afterwards.
        QPointer<SecretariatDocumenteScreen> alive(o.s);
        // Leaving destroys the screen, and that is also what releases the held reply: the data
        // arrive with nobody left to receive them.
        o.f.open(QStringLiteral("/meniu"));
        QVERIFY(TestWait::until([&] { return !o.f.findType<SecretariatDocumenteScreen>(); }));
        // The screen can leave the window before it is deleted, so the guarded pointer is awaited
        // as well.
        QVERIFY(TestWait::until([&] { return !alive; }));
        // The late reply must have been handled before the absence of files and opener calls
        // proves anything.
        QVERIFY(TestWait::repliesTaken(o.f));
        QVERIFY(files(QString()).isEmpty());
        QVERIFY(o.runner->calls.isEmpty());
    }

    // The function changes the document's data in place. A full name is trimmed before it replaces
    // the short one, a blank one leaves "IX A" as it was, and an elev that isn't an object is left
    // untouched.
    void fullClassNameRule()
    {
        json::object d{{"elev", json::object{{"nume_clasa", "IX A"}}}};
        SecretariatDocumenteScreen::_aplicaDenumireClasaCompleta(d, json::object{{"denumire_clasa", "  Clasa a IX-a A  "}});
        QCOMPARE(jr::text(d.at("elev").as_object(), "nume_clasa"), QStringLiteral("Clasa a IX-a A"));
        json::object blank{{"elev", json::object{{"nume_clasa", "IX A"}}}};
        SecretariatDocumenteScreen::_aplicaDenumireClasaCompleta(blank, json::object{{"denumire_clasa", "  "}});
        QCOMPARE(jr::text(blank.at("elev").as_object(), "nume_clasa"), QStringLiteral("IX A"));
        json::object noElev{{"elev", "x"}};
        SecretariatDocumenteScreen::_aplicaDenumireClasaCompleta(noElev, json::object{{"denumire_clasa", "A"}});
        QCOMPARE(jr::text(noElev, "elev"), QStringLiteral("x"));
    }

    void keyboardPass()
    {
        Open o;
        QVERIFY(o.ok);
        auto *clase = o.w<QListView>("secClase");
        clase->setFocus();
        // Making a row current doesn't select the class; Return does.
        clase->setCurrentIndex(clase->model()->index(0, 0));
        QTest::keyClick(clase, Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return o.s->clasaSelectata().has_value() && !o.s->incarcareElevi(); }));
        auto *elevi = o.w<QTableView>("secElevi");
        elevi->setFocus();
        // Starts on row 0, so one press of Down and then Return must select student 1.
        elevi->setCurrentIndex(elevi->model()->index(0, 1));
        QTest::keyClick(elevi, Qt::Key_Down);
        QTest::keyClick(elevi, Qt::Key_Return);
        QCOMPARE(o.s->elevSelectat(), 1);
        auto *adev = o.w<QPushButton>("secAdeverinta");
        adev->setFocus();
        QTest::keyClick(adev, Qt::Key_Space);
        QWidget *d = o.f.waitForDialog("secAdeverintaDialog");
        QVERIFY(d);
        // Focus may reach the number field only after the dialog is shown, so the comparison is
        // retried.
        QTRY_COMPARE(QApplication::focusWidget(), d->findChild<QLineEdit *>("secNr"));
        // Escape is sent to the focused field and must still close the dialog, with the same
        // result as cancelling: no generation and no request.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !o.w("secAdeverintaDialog"); }));
        QVERIFY(!o.s->generare());
        QCOMPARE(o.f.server().count("sec_date_elev"), 0);
    }

    // Builds a bare fixture because Open goes straight to the route, while here the screen has to
    // be reached through its tile.
    void reachedFromTheMenu()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        QVERIFY(TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }));
        f.open(QStringLiteral("/grup-administrare"));
        QWidget *tile = nullptr;
        // The wait stores the tile as it finds it, and goes on until it is enabled, since a click
        // on a disabled tile would do nothing.
        QVERIFY(TestWait::until([&] { return (tile = f.find(QStringLiteral("grupTile10"))) && tile->isEnabled(); }));
        GuiFixture::click(tile);
        QVERIFY(f.waitForLocation(SecretariatDocumenteScreen::route));
        QVERIFY(TestWait::until([&] { return f.findType<SecretariatDocumenteScreen>() != nullptr; }));
    }

    void exitAndPictures()
    {
        Open o;
        QVERIFY(o.ok);
        QVERIFY(o.clasa(0));
        o.s->selecteazaElev(1);
        o.f.shot("secretariat_documente");
        o.f.window().resize(800, 600);
        // Lets the layout settle at the smaller size before the picture is taken.
        QTest::qWait(50);
        o.f.shot("secretariat_documente_800");
        o.f.window().resize(1280, 800);
        o.f.click("secIesire");
        QVERIFY(o.f.waitForLocation(QStringLiteral("/meniu")));
    }
};

// Supplies main() with a QApplication, which the widgets need. The test class is declared in a
// .cpp file, so its generated meta-object code has to be included below.
QTEST_MAIN(TestSecretariatDocumente)
#include "test_secretariat_documente.moc"
