// The class master's screen against the sample platform: reaching it from the
// home, the tab lifetime, excusing absences (ticking order, equal and
// missing ids, refusals), the record book (late answers, the PDF, its
// temporary copy and the saved file read back), the three data forms with
// their bodies and refusals, the remark sheet with its markers and the
// specialisation picker, and the headers every script gets.
#include "test_cadre_support.h"
#include "net_wait.h"
#include "settle_wait.h"

#include "core/clock.h"
#include "fake_opener.h"
#include "modules/cadre/screens/diriginte/diriginte_screen.h"
#include "modules/cadre/screens/diriginte/diriginte_tabs.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "platform/process_runner.h"
#include "private_file_check.h"
#include "ui/dialogs.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/pdf_preview.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

using namespace cadre_test;
using namespace Diriginte;

namespace {
// Paths of the class master's scripts on the fake server. The first three are scripted with an
// empty action and told apart by path, while the last three serve several actions. The shared
// prefix kScripts is also what headersOnEveryScript uses to pick these requests out of the log.
const QString kAbs = kScripts + QStringLiteral("absente_nemotivate.php");
const QString kMot = kScripts + QStringLiteral("motiveaza_absenta.php");
const QString kCarnet = kScripts + QStringLiteral("carnet_elev.php");
const QString kDate = kScripts + QStringLiteral("diriginte_date.php");
const QString kMent = kScripts + QStringLiteral("mentiuni_elev.php");
const QString kOrdine = kScripts + QStringLiteral("catalog_ordine.php");

// Signs in, lets the home finish its own requests, applies the test's script, clears the log and
// only then opens the screen. Null when the sign-in fails or the home's replies aren't taken in
// time. Tests can therefore count from zero: one request on kAbs is the first tab's own load.
DiriginteScreen *openScreen(GuiFixture &f, const std::function<void()> &script = {})
{
    if (!signInTeacher(f))
        return nullptr;
    waitRequest(f.server(), QStringLiteral("classes"), "GET");
    // The home asks for the class's unexcused absences for its card: that
    // request must be in before the log is cleared, or the tests that count
    // the tab's own requests count it too.
    (void)TestWait::until([&] { return countOnPath(f.server(), kAbs) > 0; });
    if (!TestWait::repliesTaken(f))
        return nullptr;
    // Scripted after the home is done, because the home also asks for the absences. In
    // loadErrorsRetry the queued 500 would otherwise go to the home's card and the tab would get
    // the good reply at once.
    if (script)
        script();
    f.server().clearRequests();
    Cadre::Nav::openModule(QStringLiteral("diriginte"));
    return waitTop<DiriginteScreen>(f);
}

// Null when there is no screen or when the current tab is of another type, so one check covers
// both. Changing tabs destroys the old one, so the pointer has to be fetched again after
// setCurrentTab.
template<typename T>
T *tabAs(DiriginteScreen *s)
{
    return s ? qobject_cast<T *>(s->currentTab()) : nullptr;
}

// True once loading is over, whether it ended in data or in an error. It says nothing about a
// reload that hasn't begun, so after a save the tests first wait for the new request to be
// counted. A null view waits out the time limit and gives false.
bool loaded(StatusView *v)
{
    return TestWait::until([v] { return v && !v->isLoading(); });
}

QString labelText(QWidget *w, const QString &name)
{
    auto *l = w ? w->findChild<QLabel *>(name) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

QList<QLabel *> labelsOf(QWidget *w) { return w ? w->findChildren<QLabel *>() : QList<QLabel *>(); }

// Looks through the labels at any depth and wants the whole text to match, spaces included.
// addressSaved depends on that for an address that ends in a space.
bool hasLabel(QWidget *w, const QString &text)
{
    for (QLabel *l : labelsOf(w)) {
        if (l->text() == text)
            return true;
    }
    return false;
}

QString bodyOf(const fake::Request *r) { return r ? r->bodyAsText() : QString(); }

// Opens a card's form through the keyboard, which makes the tests that use it cover Enter on a
// card too. The index is the card's position in the list, starting at 0. Null when there is no
// such card.
QDialog *openForm(QWidget *tab, int index, const QString &name)
{
    auto *card = tab->findChild<TapCard *>(QStringLiteral("elev_%1").arg(index));
    if (!card)
        return nullptr;
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Return); // Enter opens a card's form
    return waitDialog(name);
}

// Replaces the whole content of a field. QLineEdit::setText doesn't emit textEdited, so this isn't
// the same as typing; where the difference matters the tests use keyClicks. A name that isn't
// found is passed over, and the later check of the request body is where it would show.
void setField(QDialog *d, const QString &name, const QString &text)
{
    if (auto *e = d->findChild<QLineEdit *>(name))
        e->setText(text);
}

// Does nothing unless VELATRO_SHOTS_DIR is set, so ordinary runs skip both the resizing and the
// waiting. With it, a name such as diriginte_absente gives diriginte_absente_1280x800 and
// diriginte_absente_800x600.
void sizes(GuiFixture &f, const QString &name, QWidget *w = nullptr)
{
    if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
        return;
    for (const QSize &s : {QSize(1280, 800), QSize(800, 600)}) {
        f.window().resize(s);
        // Gives the layout time to follow the new window size before the picture is taken.
        QTest::qWait(50);
        f.shot(name + QStringLiteral("_%1x%2").arg(s.width()).arg(s.height()), w);
    }
    // Back to the first size, so that the rest of the test doesn't go on in the small window.
    f.window().resize(1280, 800);
}

// Reads the text of a PDF back through a file in a temporary folder. A document that fails to load
// has no pages to walk and gives an empty string, which then fails the caller's search for the
// subjects.
QString pdfText(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.pdf"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    // Closing flushes what is still buffered; loading before it could meet a shortened file.
    out.close();
    // Declared after the temporary folder, so it is destroyed first and lets go of the file before
    // the folder is removed.
    QPdfDocument doc;
    doc.load(path);
    QString all;
    for (int i = 0; i < doc.pageCount(); ++i)
        all += doc.getAllText(i).text() + u'\n';
    return all;
}
} // namespace

// The tests share the opener and the runner, and init and cleanup renew or reset the shared state
// around them. Most go through openScreen, switch to a tab by its index (0 absences to 7
// statistics), act on it, and then check both what was sent and what is shown after the reload.
class TestDiriginte : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    FakeOpener opener;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(opener.write());
    }
    // Installed anew before a test, so that recordBook can expect exactly one recorded call from
    // its own save.
    void init() { runner = opener.install(); }
    // Qt Test calls this after a failed test too. A clock left fixed or a dialog answer left
    // unused would otherwise reach the next test and change its result.
    void cleanup()
    {
        FakeOpener::uninstall();
        Clock::setForTests({});
        Dialogs::clearAnswers();
    }

    // Home -> class-master card -> the screen with its eight tabs; leaving a
    // tab drops it, coming back loads it afresh with nothing ticked.
    void reachedFromHomeWithEightTabs()
    {
        // Goes through the home's card instead of openScreen, because that way in is part of what
        // is tested here.
        GuiFixture f;
        QVERIFY(signInTeacher(f));
        QVERIFY(TestWait::until([&] { return f.find<QWidget>(QStringLiteral("diriginteCard")) != nullptr; }));
        GuiFixture::click(f.find<QWidget>(QStringLiteral("diriginteCard")));
        DiriginteScreen *s = waitTop<DiriginteScreen>(f);
        QVERIFY(s);
        QCOMPARE(s->findChild<VelatroAppBar *>()->title(), QStringLiteral("Diriginte"));
        const QStringList titles{QString::fromUtf8("Motivare Absențe"),
                                 QStringLiteral("Carnet Elev"),
                                 QStringLiteral("Adrese"),
                                 QStringLiteral("Matricol"),
                                 QString::fromUtf8("Contact Părinți"),
                                 QStringLiteral("Catalog"),
                                 QString::fromUtf8("Mențiuni"),
                                 QStringLiteral("Statistici")};
        QCOMPARE(s->tabBar()->count(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(s->tabBar()->tabText(i), titles[i]);
            QVERIFY(!s->tabBar()->tabIcon(i).isNull());
        }
        auto *abs = tabAs<AbsenteTab>(s);
        QVERIFY(abs && loaded(abs->status()));
        abs->toggle(7001, true);
        QCOMPARE(abs->selectie().size(), 1);
        // A QPointer turns null when the tab is destroyed, and it is read right after the switch
        // without any wait. A deletion put off to the event loop would fail here.
        const QPointer<QWidget> old = abs;
        const int before = countOnPath(f.server(), kAbs);
        s->setCurrentTab(2);
        QVERIFY(!old); // dropped at once
        QVERIFY(tabAs<AdreseTab>(s));
        s->setCurrentTab(0);
        abs = tabAs<AbsenteTab>(s);
        QVERIFY(abs && loaded(abs->status()));
        // Coming back adds exactly one request: the tab is built and loaded again, and the tick
        // set above is gone with the old one.
        QCOMPARE(countOnPath(f.server(), kAbs), before + 1);
        QVERIFY(abs->selectie().isEmpty());
        // F5 reloads the tab on show.
        s->setFocus();
        QTest::keyClick(s, Qt::Key_F5);
        QVERIFY(TestWait::until([&] { return countOnPath(f.server(), kAbs) == before + 2; }));
        // The catalogue and statistics tabs come through their page slots.
        s->setCurrentTab(5);
        QVERIFY(qobject_cast<CatalogTab *>(s->currentTab()));
        s->setCurrentTab(7);
        QVERIFY(qobject_cast<StatisticiTab *>(s->currentTab()));
    }

    // Ticks go out in ticking order; after the excuse the list reloads with
    // nothing selected and the band loses its action.
    void excuseInTickingOrder()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        auto *t = tabAs<AbsenteTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(labelText(t, QStringLiteral("totalAbsente")), QStringLiteral("5"));
        auto *card = t->findChild<ExpandableCard *>(QStringLiteral("elev_0"));
        QVERIFY(card);
        card->setExpanded(true);
        sizes(f, QStringLiteral("diriginte_absente"));
        // Vasilescu Ana, grouped by subject: Limba română (7003), Matematică (7001).
        auto *first = t->findChild<QCheckBox *>(QStringLiteral("abs_0_1"));
        auto *second = t->findChild<QCheckBox *>(QStringLiteral("abs_0_0"));
        QVERIFY(first && second);
        // Ticked in the reverse of the order on show: abs_0_1 is 7001 and abs_0_0 is 7003. The
        // expected 7001, 7003 is therefore the ticking order, and a selection sorted by position
        // would give 7003 first.
        first->click();
        second->click();
        QCOMPARE(t->selectie().ids(), (QList<qint64>{7001, 7003}));
        auto *mot = t->findChild<QPushButton *>(QStringLiteral("motiveaza"));
        QVERIFY(GuiFixture::isShown(mot));
        QCOMPARE(labelText(t, QStringLiteral("selectate")), QStringLiteral("2 selectate"));
        GuiFixture::click(mot);
        QVERIFY(waitRequest(f.server(), QString(), "PUT"));
        const fake::Request *put = lastOnPath(f.server(), kMot);
        QVERIFY(put);
        QCOMPARE(put->method, QByteArray("PUT"));
        // Compared as raw text, so this also fixes that the ids go out as numbers and that nothing
        // else is in the body; the county travels in the query.
        QCOMPARE(bodyOf(put), QStringLiteral(R"({"absente":[7001,7003]})"));
        QCOMPARE(put->queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        QVERIFY(waitBar(s->messageBar(), QString::fromUtf8("2 absențe motivate")));
        // The first load and the reload after the excuse. Waiting for the count before calling
        // loaded matters, since the view isn't loading in the moment before the reload starts.
        QVERIFY(TestWait::until([&] { return countOnPath(f.server(), kAbs) == 2; }));
        t = tabAs<AbsenteTab>(s);
        QVERIFY(loaded(t->status()));
        QVERIFY(t->selectie().isEmpty());
        // Five absences less the two just excused.
        QCOMPARE(labelText(t, QStringLiteral("totalAbsente")), QStringLiteral("3"));
        QVERIFY(!GuiFixture::isShown(t->findChild<QPushButton *>(QStringLiteral("motiveaza"))));
    }

    // "Selectează tot" ticks what the cards show: the groups when a student
    // has them (Popa Andrei's come only there), else the flat list.
    void selectAllTicksWhatIsShown()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        auto *t = tabAs<AbsenteTab>(s);
        QVERIFY(t && loaded(t->status()));
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("selecteazaTot")));
        // Here the order is that of the cards, so 7003 comes before 7001, unlike the ticking order
        // in excuseInTickingOrder. The five ids match the total of 5 which that test reads from
        // the same sample.
        QCOMPARE(t->selectie().ids(), (QList<qint64>{7003, 7001, 7011, 7021, 7022}));
        for (QCheckBox *c : t->findChildren<QCheckBox *>())
            QVERIFY(c->isChecked());
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("deselecteaza")));
        QVERIFY(t->selectie().isEmpty());
    }

    // Equal ids, and absences without any id (all 0), tick together; a flat
    // list shows when there are no groups; a card may have nothing under it.
    void equalAndMissingIds()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] {
            // The two absences with id 5 differ in key and type: id as a number and id_absenta as
            // text. The last two have no id under either key and are held as 0. The second student
            // has a name under nome_elev's counterpart key and no absence list at all.
            f.server().on(kAbs, QString(),
                          fake::Reply::json(R"({"elevi":[ {"nume":"A","total_absente":4,"absente":[{"id":5,"disciplina":"Fizică","data":"2026-10-01"}, {"id_absenta":"5","disciplina":"Chimie","data_format":"02.10.2026"},{"disciplina":"Sport"},{"disciplina":"Desen"}]}, {"nume_elev":"B","total_absente":0}]})"));
        });
        auto *t = tabAs<AbsenteTab>(s);
        QVERIFY(t && loaded(t->status()));
        // The student's own total is 4 and the band still shows 0, because the figure isn't added
        // up from the rows and this reply gives none for the class.
        QCOMPARE(labelText(t, QStringLiteral("totalAbsente")), QStringLiteral("0"));
        auto *c0 = t->findChild<QCheckBox *>(QStringLiteral("abs_0_0"));
        auto *c1 = t->findChild<QCheckBox *>(QStringLiteral("abs_0_1"));
        auto *c2 = t->findChild<QCheckBox *>(QStringLiteral("abs_0_2"));
        auto *c3 = t->findChild<QCheckBox *>(QStringLiteral("abs_0_3"));
        QVERIFY(c0 && c1 && c2 && c3);
        // The raw date is shown when there is no data_format, as in the first row; the second row
        // has one and shows that.
        QCOMPARE(c0->text(), QString::fromUtf8("Fizică — 2026-10-01"));
        QCOMPARE(c1->text(), QString::fromUtf8("Chimie — 02.10.2026"));
        c0->click();
        QVERIFY(c1->isChecked());
        c2->click();
        QVERIFY(c3->isChecked());
        // The selection holds ids and not rows, so four ticked boxes leave two entries, 5 and 0,
        // in the order in which they were first ticked.
        QCOMPARE(t->selectie().ids(), (QList<qint64>{5, 0}));
        // Unticking works through the shared id as well: clearing one box clears its twin.
        c3->click();
        QVERIFY(!c2->isChecked());
        QVERIFY(!t->findChild<ExpandableCard *>(QStringLiteral("elev_1"))->findChild<QCheckBox *>());
        // "Selectează tot" skips the lines without an id.
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("deselecteaza")));
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("selecteazaTot")));
        QCOMPARE(t->selectie().ids(), (QList<qint64>{5}));
    }

    void excuseAnswers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("bar");
        QTest::newRow("success false") << QByteArray(R"({"success":false,"message":"Perioada este închisă."})") << 200
                                       << false << QString::fromUtf8("Exception: Perioada este închisă.");
        // A success of 0 is a refusal just like false, and without a message the text falls back
        // to "Eroare". A missing success key, in the next row, counts as done.
        QTest::newRow("success 0") << QByteArray(R"({"success":0})") << 200 << false << QStringLiteral("Exception: Eroare");
        QTest::newRow("no success key") << QByteArray(R"({"message":"ok"})") << 200 << true
                                        << QString::fromUtf8("1 absență motivată");
        // An empty bar text means that the wording isn't checked in this row, only that some
        // message appears and that it is an error.
        QTest::newRow("server error") << QByteArray("{}") << 500 << false << QString();
    }
    // A refusal shows in red and keeps the selection; no success key is done.
    void excuseAnswers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, done);
        QFETCH(QString, bar);
        GuiFixture f;
        DiriginteScreen *s =
            openScreen(f, [&] { f.server().on(kMot, QString(), fake::Reply::json(reply.constData(), status)); });
        auto *t = tabAs<AbsenteTab>(s);
        QVERIFY(t && loaded(t->status()));
        // Ticks by id and calls the action directly, so the test is about the answers and doesn't
        // depend on the boxes or on the button.
        t->toggle(7011, true);
        t->_motiveaza();
        QVERIFY(TestWait::until([&] { return !s->messageBar()->text().isEmpty(); }));
        if (!bar.isEmpty())
            QCOMPARE(s->messageBar()->text(), bar);
        QCOMPARE(s->messageBar()->level(), done ? MessageBar::Level::Success : MessageBar::Level::Error);
        if (!done) {
            // Lets the traffic come to rest first. Without it, a reload sent wrongly after the
            // refusal could arrive after the count below and go unnoticed.
            QVERIFY(TestWait::settled(f));
            QCOMPARE(countOnPath(f.server(), kAbs), 1);
            QCOMPARE(t->selectie().ids(), QList<qint64>{7011});
        }
    }

    // Load failures show the failure text with "Reîncearcă", which loads again.
    void loadErrorsRetry()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] {
            // The first load takes the 500 and the retry takes the empty list, which then shows
            // the "no absences" text instead of the error.
            f.server().onQueue(kAbs, QString(), {fake::Reply::json("{}", 500), fake::Reply::json(R"({"elevi":[]})")});
        });
        auto *t = tabAs<AbsenteTab>(s);
        QVERIFY(t && loaded(t->status()));
        QVERIFY(t->status()->isError());
        QVERIFY(!t->status()->errorText().isEmpty());
        GuiFixture::click(t->status()->findChild<QPushButton *>());
        // Both conditions are needed: while the retry runs the error may already be gone although
        // nothing has been loaded.
        QVERIFY(TestWait::until([&] { return !t->status()->isError() && !t->status()->isLoading(); }));
        QCOMPARE(labelText(t, QStringLiteral("emptyText")), QString::fromUtf8("Nu există absențe nemotivate"));
    }

    // The chosen student's record book, counted; an answer for an earlier
    // choice is dropped; the PDF opens in the preview with its temporary
    // copy made, and the saved file reads back with the grades.
    void recordBook()
    {
        // The first student is chosen and then the second, with the first answer held back. Once
        // the second's record book is shown the held answer is let go, and it must not replace it.
        // After that the same record book is followed through the preview, the temporary copy and
        // the saved file.
        GuiFixture f;
        auto held = std::make_unique<QObject>();
        DiriginteScreen *s = openScreen(f, [&] {
            // The first student's record book arrives late: once the second's was taken.
            const fake::Server::Handler inner = f.server().handler();
            // Wraps the server's existing handler and delays one student's reply, leaving the rest
            // as it was. The gate is a QPointer because the handler outlives the held object:
            // after the reset it reads as null instead of pointing at freed memory.
            f.server().setHandler([inner, gate = QPointer<QObject>(held.get())](const fake::Request &r) -> std::optional<fake::Reply> {
                std::optional<fake::Reply> out = inner(r);
                if (out && r.path == kCarnet && r.queryValue(QStringLiteral("id_elevi_siiir")) == QStringLiteral("501"))
                    out->until(gate);
                return out;
            });
        });
        s->setCurrentTab(1);
        auto *t = tabAs<CarnetTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(labelText(t, QStringLiteral("eleviHeader")), QStringLiteral("Elevi (5)"));
        sizes(f, QStringLiteral("diriginte_carnet_gol"));
        GuiFixture::click(t->findChild<TapCard *>(QStringLiteral("elev_0")));
        // Clicked while the first request is still unanswered, which is what makes the first
        // answer a late one.
        GuiFixture::click(t->findChild<TapCard *>(QStringLiteral("elev_1")));
        QVERIFY(TestWait::until([&] { return t->carnet().has_value(); }));
        QCOMPARE(t->alesId(), 502);
        const fake::Request *req = lastOnPath(f.server(), kCarnet);
        QCOMPARE(req->queryValue(QStringLiteral("id_elevi_siiir")), QStringLiteral("502"));
        held.reset();
        QVERIFY(TestWait::repliesTaken(f)); // the late one has arrived by now
        // Still the second student's name after the late reply has been taken, so the answer for
        // 501 was dropped.
        QCOMPARE(jr::text(*t->carnet(), "nume_elev"), QString::fromUtf8("Radu I. Ștefan"));
        QCOMPARE(t->findChild<TapCard *>(QStringLiteral("elev_1"))->property("chosen").toBool(), true);
        QCOMPARE(labelText(t, QStringLiteral("statNemotivateValue")), QStringLiteral("1"));
        QCOMPARE(labelText(t, QStringLiteral("statTotalValue")), QStringLiteral("1"));
        auto *subject = t->findChild<ExpandableCard *>(QStringLiteral("disciplina_0"));
        QVERIFY(subject);
        subject->setExpanded(true);
        sizes(f, QStringLiteral("diriginte_carnet"));

        const QDateTime at(QDate(2025, 3, 4), QTime(9, 5, 7));
        // Both file names contain the time, so it is fixed before the PDF is made: 4 March 2025,
        // 09:05:07 becomes 20250304_090507. In the name "Radu I. Ștefan" the spaces turn into
        // underscores, the dot goes and the letter Ș stays.
        Clock::setForTests({at});
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("generatePdf")));
        auto *p = waitTop<PdfPreviewScreen>(f);
        QVERIFY(p);
        QCOMPARE(p->title(), QString::fromUtf8("Carnet — Radu I. Ștefan"));
        QCOMPARE(p->saveButton()->toolTip(),
                 QString::fromUtf8("Salvează și deschide (pentru tipărire folosește print-ul aplicației sistem)"));
        sizes(f, QStringLiteral("diriginte_carnet_pdf"));
        // The temporary copy, in this run's own folder; it and the saved file are the user's alone.
        const QString copy = QDir(StandardFolders::sessionTemp()).filePath(QStringLiteral("carnet_Radu_I_Ștefan_20250304_090507.pdf"));
        QCOMPARE(PrivateFileCheck::problem(copy), QString());
        GuiFixture::click(p->saveButton());
        // Saving also opens the file, and that goes through the fake runner, so one recorded call
        // shows it without starting a real program. It also tells the test that the file can be
        // looked for.
        WAIT_COMPARE(runner->calls.size(), qsizetype(1));
        const QString saved = PdfPreviewScreen::reportsFolder() + QStringLiteral("/Carnet_Radu_I_Ștefan_20250304_090507.pdf");
        QCOMPARE(PrivateFileCheck::problem(saved), QString());
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // PDF text comes back with line breaks where the page has them. simplified() turns these
        // into single spaces, so a subject name that was wrapped on the page still matches.
        const QString text = pdfText(file.readAll()).simplified();
        for (const char *want : {"Matematică", "Limba și literatura română"})
            QVERIFY2(text.contains(QString::fromUtf8(want)), qPrintable(text.left(400)));
        QVERIFY2(text.contains(QStringLiteral("Radu")), qPrintable(text.left(400)));
    }

    // A refused record book: red bar, the invitation again, the choice kept.
    void recordBookRefused()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] { f.server().on(kCarnet, QString(), fake::Reply::json("{}", 500)); });
        s->setCurrentTab(1);
        auto *t = tabAs<CarnetTab>(s);
        QVERIFY(t && loaded(t->status()));
        GuiFixture::click(t->findChild<TapCard *>(QStringLiteral("elev_2")));
        // Loading has to end before the checks, since an empty record book is also what the tab
        // holds while the request is under way.
        QVERIFY(TestWait::until([&] { return !t->carnetLoading(); }));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
        QVERIFY(!t->carnet());
        // The third card is student 503, following 501 and 502 for the first two. The choice
        // survives the refusal even though there is nothing to show for it.
        QCOMPARE(t->alesId(), 503);
        QVERIFY(GuiFixture::isShown(t->findChild<QWidget *>(QStringLiteral("carnetInvite"))));
    }

    // The address form sends cnp and the sixteen keys trimmed, in order, the
    // typed county under judet; the county code stays in the query and the
    // header; the saved address shows after the reload.
    void addressSaved()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        s->setCurrentTab(2);
        auto *t = tabAs<AdreseTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(labelText(t, QStringLiteral("adreseBandText")), QStringLiteral("Adrese completate: 3 / 5"));
        // The address kept as a text, with the locality beside it.
        auto *munteanu = t->findChild<TapCard *>(QStringLiteral("elev_2"));
        QVERIFY(hasLabel(munteanu, QStringLiteral("Str. Florilor nr. 3, bl. C2")));
        QVERIFY(hasLabel(munteanu, QString::fromUtf8("Onești")));
        sizes(f, QStringLiteral("diriginte_adrese"));
        QDialog *d = openForm(t, 3, QStringLiteral("adresaForm"));
        QVERIFY(d);
        QCOMPARE(labelText(d, QStringLiteral("formTitle")), QString::fromUtf8("Adresă — Popa"));
        sizes(f, QStringLiteral("diriginte_adresa_form"), d);
        // The spaces around the name check the trimming, and the county differs from the signed-in
        // one on purpose, so the two uses of "judet" can be told apart.
        setField(d, QStringLiteral("judet"), QString::fromUtf8(" Neamț "));
        setField(d, QStringLiteral("localitate"), QStringLiteral("Roman"));
        setField(d, QStringLiteral("strada"), QStringLiteral("Str. Nouă"));
        setField(d, QStringLiteral("numar"), QStringLiteral("  "));
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("formSave")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("adresa"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("adresa"), "POST");
        // The expected keys are built from the same field table that the form uses, between cnp
        // and token. A field added to that table needs no change here, but a change in the order
        // of sending is caught.
        QStringList keys{QStringLiteral("cnp")};
        for (const CampAdresa &c : campuriAdresa())
            keys << QString::fromLatin1(c.key);
        keys << QStringLiteral("token");
        QCOMPARE(r->bodyKeys(), keys);
        QCOMPARE(r->bodyText("cnp"), QStringLiteral("5091201040065"));
        // The typed county is in the body, while the query and the X-Judet header below keep "bc".
        // Sending the typed one in their place would point the request at another county.
        QCOMPARE(r->bodyText("judet"), QString::fromUtf8("Neamț"));
        QCOMPARE(r->bodyText("numar"), QString());
        QCOMPARE(r->queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        QCOMPARE(r->header("X-Judet"), QByteArray("bc"));
        QVERIFY(waitBar(s->messageBar(), QString::fromUtf8("Adresa a fost salvată.")));
        QVERIFY(TestWait::until([&] {
            return countOf(f.server(), QStringLiteral("adrese"), "GET") == 2 && !t->isLoading();
        }));
        QCOMPARE(labelText(t, QStringLiteral("adreseBandText")), QStringLiteral("Adrese completate: 4 / 5"));
        // The trailing space belongs to the expected text: street and number are joined by a
        // space, and the number was sent empty.
        QVERIFY(hasLabel(t->findChild<TapCard *>(QStringLiteral("elev_3")), QString::fromUtf8("Str. Nouă ")));
        // The typed county came back with the address.
        d = openForm(t, 3, QStringLiteral("adresaForm"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("judet"))->text(), QString::fromUtf8("Neamț"));
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("adresaForm")); }));
        // Still the one save from before: Esc closed the reopened form without sending anything.
        QCOMPARE(countOf(f.server(), QStringLiteral("adresa"), "POST"), 1);
    }

    // A row gives the tab's index, the action that saves, the form's name and the action that
    // loads the list. The last is needed to show that no reload follows a refusal.
    void savesRefused_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("list");
        QTest::newRow("address") << 2 << QStringLiteral("adresa") << QStringLiteral("adresaForm") << QStringLiteral("adrese");
        QTest::newRow("register") << 3 << QStringLiteral("registru_save") << QStringLiteral("registruForm")
                                  << QStringLiteral("registru");
        QTest::newRow("contact") << 4 << QStringLiteral("contact_save") << QStringLiteral("contactForm")
                                 << QStringLiteral("contacte");
    }
    // A save answered with success false is a refusal: red, the server's
    // message in the form, which stays open; no reload.
    void savesRefused()
    {
        QFETCH(int, tab);
        QFETCH(QString, action);
        QFETCH(QString, form);
        QFETCH(QString, list);
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] {
            f.server().on(kDate, action, fake::Reply::json(R"({"success":false,"message":"Refuzat."})"));
        });
        s->setCurrentTab(tab);
        // The three tabs share the base ListTab, which is enough for this test and lets one body
        // serve the three rows.
        auto *t = qobject_cast<ListTab *>(s->currentTab());
        QVERIFY(t && loaded(t->status()));
        QDialog *d = openForm(t, 0, form);
        QVERIFY(d);
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("formSave")));
        // The message belongs to the form's own bar. The last check of the test makes sure that
        // the screen's bar, which the form covers, stays empty.
        MessageBar *bar = waitDialogBar(d);
        QVERIFY(bar && waitBar(bar, QStringLiteral("Exception: Refuzat.")));
        QCOMPARE(bar->level(), MessageBar::Level::Error);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), list, "GET"), 1);
        QVERIFY(dialog(form));
        // Enabled again after the refusal, so the user can correct the data and try once more in
        // the same form.
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("formSave"))->isEnabled());
        QCOMPARE(s->messageBar()->text(), QString());
    }

    // The register form: integers for the number and page, empty as 0, a
    // number too long refused in the form with nothing sent.
    void registerSaved()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        s->setCurrentTab(3);
        auto *t = tabAs<RegistruTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(labelText(t, QStringLiteral("registruBandText")), QStringLiteral("Registru completat: 3 / 5"));
        QVERIFY(hasLabel(t->findChild<TapCard *>(QStringLiteral("elev_0")), QString::fromUtf8("Nr: 123 · Vol: IV · Pag: 18")));
        QVERIFY(hasLabel(t->findChild<TapCard *>(QStringLiteral("elev_4")), QString::fromUtf8("Fără date registru")));
        sizes(f, QStringLiteral("diriginte_registru"));
        QDialog *d = openForm(t, 4, QStringLiteral("registruForm"));
        QVERIFY(d);
        sizes(f, QStringLiteral("diriginte_registru_form"), d);
        // Twenty digits. The largest signed 64-bit integer, 9223372036854775807, has nineteen, so
        // this can't be sent as the number the server expects.
        setField(d, QStringLiteral("numar"), QStringLiteral("99999999999999999999"));
        setField(d, QStringLiteral("volumul"), QStringLiteral(" V bis "));
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("formSave")));
        QVERIFY(d->isVisible());
        QVERIFY(GuiFixture::isShown(d->findChild<QLabel *>(QStringLiteral("formProblem"))));
        QCOMPARE(countOf(f.server(), QStringLiteral("registru_save"), "POST"), 0);
        // The same form is used again after the problem was shown, so the test also covers that a
        // corrected value can be saved without reopening it.
        setField(d, QStringLiteral("numar"), QStringLiteral("126"));
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("formSave")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("registru_save"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("registru_save"), "POST");
        QCOMPARE(r->bodyKeys(), (QStringList{QStringLiteral("cnp"), QStringLiteral("numar"), QStringLiteral("volumul"),
                                             QStringLiteral("pagina"), QStringLiteral("judet"), QStringLiteral("token")}));
        QCOMPARE(r->bodyText("cnp"), QStringLiteral("6090430040071"));
        // The type is checked apart from the value, because a text "126" would look the same
        // through bodyText.
        QVERIFY(r->bodyValue("numar")->is_int64());
        QCOMPARE(r->bodyValue("numar")->as_int64(), 126);
        QCOMPARE(r->bodyText("volumul"), QStringLiteral("V bis"));
        QVERIFY(r->bodyValue("pagina")->is_int64());
        // The page was left empty and goes out as the number 0, not as null or an empty text.
        // After the reload the card shows it as "Pag: 0".
        QCOMPARE(r->bodyValue("pagina")->as_int64(), 0);
        QVERIFY(TestWait::until([&] {
            return countOf(f.server(), QStringLiteral("registru"), "GET") == 2 && !t->isLoading();
        }));
        QVERIFY(hasLabel(t->findChild<TapCard *>(QStringLiteral("elev_4")), QString::fromUtf8("Nr: 126 · Vol: V bis · Pag: 0")));
    }

    // Contacts: the two counts, card icons by state, the body with 1 or 0.
    void contactSaved()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        s->setCurrentTab(4);
        auto *t = tabAs<ContacteTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(labelText(t, QStringLiteral("chipEmailValue")), QStringLiteral("2"));
        QCOMPARE(labelText(t, QStringLiteral("chipNotifValue")), QStringLiteral("2"));
        // One state for each of the five cards, in list order. The two "bell" entries match the
        // count of 2 read from chipNotifValue.
        const QStringList states{QStringLiteral("bell"), QStringLiteral("person"), QStringLiteral("bell"),
                                 QStringLiteral("person"), QStringLiteral("person")};
        for (int i = 0; i < states.size(); ++i)
            QCOMPARE(t->findChild<TapCard *>(QStringLiteral("elev_%1").arg(i))
                         ->findChild<QLabel *>(QStringLiteral("circle"))
                         ->property("state")
                         .toString(),
                     states[i]);
        QVERIFY(hasLabel(t->findChild<TapCard *>(QStringLiteral("elev_0")), QStringLiteral("Email activ")));
        sizes(f, QStringLiteral("diriginte_contacte"));
        QDialog *d = openForm(t, 1, QStringLiteral("contactForm"));
        QVERIFY(d);
        QVERIFY(!d->findChild<QCheckBox *>(QStringLiteral("primescEmail"))->isChecked());
        sizes(f, QStringLiteral("diriginte_contact_form"), d);
        setField(d, QStringLiteral("telefon"), QStringLiteral(" 0755 000 111 "));
        // The email is emptied while the subscription is switched on. The form lets this
        // combination through, and the body carries an empty text beside primesc_email 1.
        setField(d, QStringLiteral("email"), QString());
        d->findChild<QCheckBox *>(QStringLiteral("primescEmail"))->setChecked(true);
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("formSave")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("contact_save"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("contact_save"), "POST");
        QCOMPARE(r->bodyKeys(),
                 (QStringList{QStringLiteral("id_elevi_siiir"), QStringLiteral("telefon"), QStringLiteral("email"),
                              QStringLiteral("primesc_email"), QStringLiteral("judet"), QStringLiteral("token")}));
        QCOMPARE(r->bodyValue("id_elevi_siiir")->as_int64(), 502);
        QCOMPARE(r->bodyText("telefon"), QStringLiteral("0755 000 111"));
        QCOMPARE(r->bodyText("email"), QString());
        // The flag must be the integer 1, not true: the reading side counts only the number, as
        // contactFlags shows.
        QVERIFY(r->bodyValue("primesc_email")->is_int64());
        QCOMPARE(r->bodyValue("primesc_email")->as_int64(), 1);
        QVERIFY(TestWait::until([&] {
            return countOf(f.server(), QStringLiteral("contacte"), "GET") == 2 && !t->isLoading();
        }));
        // One more than the 2 at the start, since the student saved here wasn't subscribed before.
        QCOMPARE(labelText(t, QStringLiteral("chipNotifValue")), QStringLiteral("3"));
        QVERIFY(hasLabel(t->findChild<TapCard *>(QStringLiteral("elev_1")), QStringLiteral("Tel: 0755 000 111")));
    }

    // Only the number 1 subscribes: true and "1" do not.
    void contactFlags()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] {
            f.server().on(kDate, QStringLiteral("contacte"),
                          fake::Reply::json(R"({"data":{"elevi":[ {"nume":"A","id_elevi_siiir":1,"email":"a@b.ro","primesc_email":true}, {"nume":"B","id_elevi_siiir":2,"primesc_email":"1"}]}})"));
        });
        s->setCurrentTab(4);
        auto *t = tabAs<ContacteTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(labelText(t, QStringLiteral("chipEmailValue")), QStringLiteral("1"));
        QCOMPARE(labelText(t, QStringLiteral("chipNotifValue")), QStringLiteral("0"));
        // An address without a valid subscription gives "mail". This student has an email, but its
        // flag is true instead of 1, so it doesn't reach the "bell" state.
        QCOMPARE(t->findChild<TapCard *>(QStringLiteral("elev_0"))
                     ->findChild<QLabel *>(QStringLiteral("circle"))
                     ->property("state")
                     .toString(),
                 QStringLiteral("mail"));
        QDialog *d = openForm(t, 1, QStringLiteral("contactForm"));
        QVERIFY(d && !d->findChild<QCheckBox *>(QStringLiteral("primescEmail"))->isChecked());
    }

    // The remark sheet: chips set, replace and remove the marker; the save
    // sends the trimmed remark with the specialisation id; the list reloads.
    void remarkMarkers()
    {
        // The expected remarks spell out the markers, which are the dots at the end of the text:
        // ".." for Transferat, "..." for Amanat and ". ." for Repetent, set off by a space from
        // what stands before.
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        s->setCurrentTab(6);
        auto *t = tabAs<MentiuniTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(t->specializari().size(), 12);
        QCOMPARE(countOf(f.server(), QStringLiteral("spec_lista"), "GET"), 1);
        sizes(f, QStringLiteral("diriginte_mentiuni"));
        GuiFixture::click(t->findChild<TapCard *>(QStringLiteral("elev_0")));
        auto *sheet = qobject_cast<BottomSheet *>(waitDialog(QStringLiteral("mentiuneSheet")));
        QVERIFY(sheet);
        auto *edit = sheet->findChild<QPlainTextEdit *>(QStringLiteral("mentiuneText"));
        QCOMPARE(labelText(sheet, QStringLiteral("specText")), QString::fromUtf8("Matematică-informatică"));
        // Looked up anew on each call instead of being kept in a variable, so a chip that the
        // sheet rebuilt after a change is still found.
        auto chip = [&](Marcaj m) { return sheet->findChild<ChoiceChip *>(QStringLiteral("chip_%1").arg(int(m))); };
        auto *cancelForcing = sheet->findChild<QPushButton *>(QStringLiteral("anuleazaFortarea"));
        QVERIFY(!GuiFixture::isShown(cancelForcing));
        GuiFixture::click(chip(Marcaj::Transferat));
        QCOMPARE(edit->toPlainText(), QString::fromUtf8("Premiul I la olimpiada județeană de matematică .."));
        QVERIFY(TestWait::until([&] { return chip(Marcaj::Transferat) && chip(Marcaj::Transferat)->isSelected(); }));
        QVERIFY(GuiFixture::isShown(cancelForcing));
        // Choosing another chip replaces the marker: the two dots become three and aren't added
        // to. Clicking the chosen chip again, below, removes the marker together with the space
        // before it.
        GuiFixture::click(chip(Marcaj::Amanat));
        QCOMPARE(edit->toPlainText(), QString::fromUtf8("Premiul I la olimpiada județeană de matematică ..."));
        sizes(f, QStringLiteral("diriginte_mentiune_sheet"), sheet);
        GuiFixture::click(chip(Marcaj::Amanat));
        QCOMPARE(edit->toPlainText(), QString::fromUtf8("Premiul I la olimpiada județeană de matematică"));
        GuiFixture::click(chip(Marcaj::Repetent));
        // The spaces and the line break after the marker must be gone from the body. The dots of
        // the marker and the space between them have to survive that trimming.
        edit->setPlainText(edit->toPlainText() + QStringLiteral("  \n"));
        GuiFixture::click(sheet->findChild<QPushButton *>(QStringLiteral("sheetSave")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("save"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("save"), "POST");
        QCOMPARE(r->bodyKeys().mid(0, 3), (QStringList{QStringLiteral("id_elevi_siiir"), QStringLiteral("mentiuni"),
                                                       QStringLiteral("id_catalog_spec_calif")}));
        // The marker set by the Repetent chip, with nothing after it. No question is expected
        // here, since the marker was set by a chip and not typed.
        QCOMPARE(r->bodyText("mentiuni"), QString::fromUtf8("Premiul I la olimpiada județeană de matematică . ."));
        QCOMPARE(r->bodyText("id_catalog_spec_calif"), QStringLiteral("1"));
        QVERIFY(waitBar(s->messageBar(), QString::fromUtf8("Mențiunile au fost salvate.")));
        QVERIFY(TestWait::until([&] { return countOf(f.server(), QStringLiteral("lista"), "GET") == 2; }));
        // The specialisations are not asked again once held.
        QCOMPARE(countOf(f.server(), QStringLiteral("spec_lista"), "GET"), 1);
        // The marker is removed again through "Anulează forțarea situației".
        QVERIFY(loaded(t->status()));
        // Opens the saved remark from the reloaded list, so the marker removed here is the one
        // that came back from the server.
        GuiFixture::click(t->findChild<TapCard *>(QStringLiteral("elev_0")));
        sheet = qobject_cast<BottomSheet *>(waitDialog(QStringLiteral("mentiuneSheet")));
        QVERIFY(sheet);
        GuiFixture::click(sheet->findChild<QPushButton *>(QStringLiteral("anuleazaFortarea")));
        QCOMPARE(sheet->findChild<QPlainTextEdit *>(QStringLiteral("mentiuneText"))->toPlainText(),
                 QString::fromUtf8("Premiul I la olimpiada județeană de matematică"));
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("mentiuneSheet")); }));
    }

    // A remark ending in a marker neither found there nor set by a chip is
    // saved only after the question naming the situation.
    void typedMarkerAsksFirst()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        s->setCurrentTab(6);
        auto *t = tabAs<MentiuniTab>(s);
        QVERIFY(t && loaded(t->status()));
        GuiFixture::click(t->findChild<TapCard *>(QStringLiteral("elev_2")));
        auto *sheet = waitDialog(QStringLiteral("mentiuneSheet"));
        QVERIFY(sheet);
        // Set as plain text, without a chip, and with the dots right after the word. The marker is
        // recognised without a space before it.
        sheet->findChild<QPlainTextEdit *>(QStringLiteral("mentiuneText"))->setPlainText(QStringLiteral("De revenit..."));
        // The next question is answered with no. The sheet has to stay open with its text and
        // nothing may be sent, which is why the traffic is left to settle before counting.
        Dialogs::setNextConfirm(false);
        GuiFixture::click(sheet->findChild<QPushButton *>(QStringLiteral("sheetSave")));
        QVERIFY(TestWait::settled(f));
        QVERIFY(sheet->isVisible());
        QCOMPARE(countOf(f.server(), QStringLiteral("save"), "POST"), 0);
        Dialogs::setNextConfirm(true);
        GuiFixture::click(sheet->findChild<QPushButton *>(QStringLiteral("sheetSave")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("save"), "POST"));
        QCOMPARE(lastOf(f.server(), QStringLiteral("save"), "POST")->bodyText("mentiuni"), QStringLiteral("De revenit..."));
        // A marker present at opening saves without asking (Radu: "..").
        QVERIFY(TestWait::until([&] {
            return countOf(f.server(), QStringLiteral("lista"), "GET") == 2 && !t->status()->isLoading();
        }));
        GuiFixture::click(t->findChild<TapCard *>(QStringLiteral("elev_1")));
        sheet = waitDialog(QStringLiteral("mentiuneSheet"));
        QVERIFY(sheet);
        // Again the answer would be no, so a question asked here would stop the save. The arrival
        // of a second POST is the proof that none was asked.
        Dialogs::setNextConfirm(false);
        GuiFixture::click(sheet->findChild<QPushButton *>(QStringLiteral("sheetSave")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("save"), "POST", 2));
        // id_catalog_spec_calif 0 from the list goes back as 0.
        QCOMPARE(lastOf(f.server(), QStringLiteral("save"), "POST")->bodyText("id_catalog_spec_calif"), QStringLiteral("0"));
    }

    // The picker: the first ten with the count note, the search, no match,
    // and "— fără / ca a clasei —" saving none.
    void specialisationPicker()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        s->setCurrentTab(6);
        auto *t = tabAs<MentiuniTab>(s);
        QVERIFY(t && loaded(t->status()));
        GuiFixture::click(t->findChild<TapCard *>(QStringLiteral("elev_0")));
        auto *sheet = waitDialog(QStringLiteral("mentiuneSheet"));
        QVERIFY(sheet);
        auto *clear = sheet->findChild<QToolButton *>(QStringLiteral("specClear"));
        QVERIFY(clear->property("clears").toBool());
        GuiFixture::click(clear);
        QCOMPARE(labelText(sheet, QStringLiteral("specText")), QString::fromUtf8("— ca a clasei (fără specializare individuală) —"));
        GuiFixture::click(sheet->findChild<TapCard *>(QStringLiteral("specRow")));
        auto *picker = waitDialog(QStringLiteral("specPicker"));
        QVERIFY(picker);
        // A function, so that the wait counts the buttons afresh on each try while the list is
        // being rebuilt after a search.
        auto rows = [&] {
            return picker->findChild<QWidget *>(QStringLiteral("specList"))->findChildren<QPushButton *>().size();
        };
        // The sample has 12 specialisations and the list stops at ten; the note below gives both
        // numbers.
        WAIT_COMPARE(rows(), qsizetype(10));
        QCOMPARE(labelText(picker, QStringLiteral("specNote")),
                 QString::fromUtf8("Se afișează primele 10 — caută pentru a filtra (din 12)."));
        sizes(f, QStringLiteral("diriginte_picker"), picker);
        auto *search = picker->findChild<QLineEdit *>(QStringLiteral("specSearch"));
        // In capitals to show that case is ignored. Four matches fit within the limit of ten, so
        // the note disappears.
        search->setText(QStringLiteral("TEHNICIAN"));
        WAIT_COMPARE(rows(), qsizetype(4));
        QCOMPARE(labelText(picker, QStringLiteral("specNote")), QStringLiteral("<none>"));
        search->setText(QStringLiteral("zzz"));
        WAIT_COMPARE(labelText(picker, QStringLiteral("specMessage")), QStringLiteral("Niciun rezultat."));
        search->setText(QStringLiteral("turism"));
        WAIT_COMPARE(rows(), qsizetype(1));
        // The name spec_0 is a position in the filtered list, not in the full one. Here it is the
        // single match for "turism".
        GuiFixture::click(picker->findChild<QWidget *>(QStringLiteral("specList"))->findChild<QPushButton *>(QStringLiteral("spec_0")));
        QCOMPARE(labelText(sheet, QStringLiteral("specText")), QString::fromUtf8("Tehnician în turism"));
        GuiFixture::click(sheet->findChild<TapCard *>(QStringLiteral("specRow")));
        picker = waitDialog(QStringLiteral("specPicker"));
        GuiFixture::click(picker->findChild<QPushButton *>(QStringLiteral("specNone")));
        GuiFixture::click(sheet->findChild<QPushButton *>(QStringLiteral("sheetSave")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("save"), "POST"));
        // No specialisation is sent as null. It is kept apart from the 0 that typedMarkerAsksFirst
        // expects to go back unchanged when the list itself gave 0.
        QVERIFY(lastOf(f.server(), QStringLiteral("save"), "POST")->bodyValue("id_catalog_spec_calif")->is_null());
    }

    // The remarks' load error is the fixed text; a failed specialisation
    // list leaves the picker with its own message.
    void remarksLoadError()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] {
            // The first answer is a refusal with its own message and the second holds one student
            // whose remark is null. The error view must show the tab's fixed text and not the
            // server's "Nu", and the null remark must read as "Fără mențiuni".
            f.server().onQueue(kMent, QStringLiteral("lista"),
                               {fake::Reply::refused(QStringLiteral("Nu")),
                                fake::Reply::json(R"({"success":true,"data":{"elevi":[{"id_elevi_siiir":1,"nume":"X","mentiuni":null}]}})")});
            f.server().on(kMent, QStringLiteral("spec_lista"), fake::Reply::json("{}", 500));
        });
        s->setCurrentTab(6);
        auto *t = tabAs<MentiuniTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(t->status()->errorText(), MentiuniTab::loadError);
        GuiFixture::click(t->status()->findChild<QPushButton *>());
        QVERIFY(TestWait::until([&] { return !t->status()->isError() && !t->status()->isLoading(); }));
        QVERIFY(hasLabel(t, QStringLiteral("Fără mențiuni")));
        GuiFixture::click(t->findChild<TapCard *>(QStringLiteral("elev_0")));
        auto *sheet = waitDialog(QStringLiteral("mentiuneSheet"));
        // The picker still opens although its list could not be loaded, and it tells the user so
        // itself; the remarks tab stays usable.
        GuiFixture::click(sheet->findChild<TapCard *>(QStringLiteral("specRow")));
        auto *picker = waitDialog(QStringLiteral("specPicker"));
        QVERIFY(picker);
        QCOMPARE(labelText(picker, QStringLiteral("specMessage")), QString::fromUtf8("Nu s-a putut încărca lista de specializări."));
    }

    // The catalogue tab: header card, columns, the column-25 notice; a column
    // added through the suggestions, then deleted after the question.
    void catalogueColumns()
    {
        // Follows the columns through adding, editing and deleting. The expected number of
        // get_catalog requests grows by one with each save, so a step added in between changes the
        // counts after it.
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        s->setCurrentTab(5);
        auto *t = tabAs<CatalogTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(labelText(t, QStringLiteral("antet_judet")), QString::fromUtf8("Bacău"));
        QCOMPARE(labelText(t, QStringLiteral("nota25Text")), QString::fromUtf8("Coloana 25 (PURTARE) nu este configurată!"));
        QVERIFY(t->findChild<QWidget *>(QStringLiteral("coloana_2")));
        sizes(f, QStringLiteral("diriginte_catalog"));
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("adauga")));
        QDialog *d = waitDialog(QStringLiteral("coloanaForm"));
        QVERIFY(d);
        QCOMPARE(labelText(d, QStringLiteral("formTitle")), QString::fromUtf8("Adaugă Disciplină"));
        auto *save = d->findChild<QPushButton *>(QStringLiteral("formSave"));
        auto *cadru = d->findChild<QLineEdit *>(QStringLiteral("cadru"));
        // One character gives no suggestion; two do, by "contains".
        QTest::keyClicks(cadru, QStringLiteral("M"));
        auto *model = cadru->completer()->model();
        QCOMPARE(model->rowCount(), 0);
        QTest::keyClicks(cadru, QStringLiteral("ih"));
        QCOMPARE(model->rowCount(), 2);
        // Typed but not chosen: no save, with the hint.
        QVERIFY(!save->isEnabled());
        QVERIFY(GuiFixture::isShown(d->findChild<QLabel *>(QStringLiteral("cadruHint"))));
        sizes(f, QStringLiteral("diriginte_coloana_form"), d);
        // Setting the text alone would leave it as something typed. The completer's activated
        // signal, sent by hand in the next line, is what marks the suggestion as chosen and
        // enables the save.
        cadru->setText(QString::fromUtf8("Georgescu Mihai - Matematică"));
        Q_EMIT cadru->completer()->activated(QString::fromUtf8("Georgescu Mihai - Matematică"));
        QVERIFY(save->isEnabled());
        d->findChild<QLineEdit *>(QStringLiteral("ordine"))->setText(QStringLiteral("25"));
        d->findChild<QLineEdit *>(QStringLiteral("disciStandard"))->setText(QStringLiteral("Purtare"));
        GuiFixture::click(save);
        QVERIFY(waitRequest(f.server(), QStringLiteral("save_profesor"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("save_profesor"), "POST");
        // The whole list of keys, so it also shows that a new column is sent without an id. An
        // existing row carries one, as the edit below does with 41.
        QCOMPARE(r->bodyKeys(), (QStringList{QStringLiteral("id_catalog_ordine_discipline_predate"), QStringLiteral("ordine"),
                                             QStringLiteral("cadru_disciplina"), QStringLiteral("numele_prenumele"),
                                             QStringLiteral("disci_standard"), QStringLiteral("judet")}));
        QCOMPARE(r->bodyValue("ordine")->as_int64(), 25);
        // The chosen suggestion travels twice: its code as cadru_disciplina and its visible text
        // as numele_prenumele.
        QCOMPARE(r->bodyText("cadru_disciplina"), QStringLiteral("1"));
        QCOMPARE(r->bodyText("numele_prenumele"), QString::fromUtf8("Georgescu Mihai - Matematică"));
        QVERIFY(TestWait::until([&] {
            return countOf(f.server(), QStringLiteral("get_catalog"), "GET") == 2 && !t->status()->isLoading();
        }));
        QVERIFY(t->findChild<QWidget *>(QStringLiteral("coloana_3")));
        // The new column has number 25 and the subject Purtare, so the notice checked at the start
        // has to be gone after the reload.
        QVERIFY(!t->findChild<QWidget *>(QStringLiteral("nota25")));
        // An unchanged row saves as it is, with its id.
        GuiFixture::click(t->findChild<QWidget *>(QStringLiteral("coloana_0"))->findChild<QToolButton *>(QStringLiteral("edit")));
        d = waitDialog(QStringLiteral("coloanaForm"));
        // An existing row already has its teacher and subject, so the form can be saved without
        // choosing a suggestion again.
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("formSave"))->isEnabled());
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("formSave")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("save_profesor"), "POST", 2));
        r = lastOf(f.server(), QStringLiteral("save_profesor"), "POST");
        QCOMPARE(r->bodyValue("id")->as_int64(), 41);
        QCOMPARE(r->bodyText("cadru_disciplina"), QStringLiteral("3"));
        QVERIFY(TestWait::until([&] {
            return countOf(f.server(), QStringLiteral("get_catalog"), "GET") == 3 && !t->status()->isLoading();
        }));
        // Delete after the question.
        Dialogs::setNextConfirm(true);
        GuiFixture::click(t->findChild<QWidget *>(QStringLiteral("coloana_1"))->findChild<QToolButton *>(QStringLiteral("delete")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("delete_profesor"), "POST"));
        QCOMPARE(bodyOf(lastOf(f.server(), QStringLiteral("delete_profesor"), "POST")), QStringLiteral(R"({"id":42})"));
        QVERIFY(waitBar(s->messageBar(), QString::fromUtf8("Disciplină ștearsă")));
    }

    // The badge and the notice read a column given as text the same way:
    // "25" is column 25 for both.
    void catalogueColumn25_data()
    {
        QTest::addColumn<QByteArray>("ordine");
        QTest::addColumn<QByteArray>("subject");
        QTest::addColumn<bool>("badge25");
        QTest::addColumn<QString>("notice"); // "" for none
        QTest::newRow("number, behaviour") << QByteArray("25") << QByteArray("Purtare") << true << "";
        QTest::newRow("text, behaviour") << QByteArray("\"25\"") << QByteArray("Purtare") << true << "";
        // The badge looks at the number alone and the notice also at the subject. Column 25 with
        // Sport therefore keeps the badge and gets a different text from a catalogue that has no
        // column 25.
        QTest::newRow("text, other subject")
            << QByteArray("\"25\"") << QByteArray("Sport") << true << "Coloana 25 ar trebui să fie PURTARE";
        QTest::newRow("another column") << QByteArray("\"24\"") << QByteArray("Purtare") << false
                                        << "Coloana 25 (PURTARE) nu este configurată!";
    }
    void catalogueColumn25()
    {
        QFETCH(QByteArray, ordine);
        QFETCH(QByteArray, subject);
        QFETCH(bool, badge25);
        QFETCH(QString, notice);
        GuiFixture f;
        // The number goes in as raw JSON, so the bytes 25 become a number and the bytes "25" with
        // their quotes a text. The placeholder is in capitals and replace() is case-sensitive, so
        // the key "ordine" isn't touched.
        const QByteArray reply = QByteArray(R"({"success":true,"data":{"header":{"judet":"Bacău"},"profesori":[)"
                                            R"({"ordine":ORD,"numele_prenumele":"Popa Irina","disci_standard":"SUBJ"}]}})")
                                     .replace("ORD", ordine)
                                     .replace("SUBJ", subject);
        DiriginteScreen *s = openScreen(f, [&] {
            f.server().on(kOrdine, QStringLiteral("get_catalog"), fake::Reply::json(reply.constData()));
        });
        s->setCurrentTab(5);
        auto *t = tabAs<CatalogTab>(s);
        QVERIFY(t && loaded(t->status()));
        auto *badge = t->findChild<QLabel *>(QStringLiteral("ordine"));
        QVERIFY(badge);
        QCOMPARE(badge->property("coloana25").toBool(), badge25);
        // An empty notice in the table means that the widget must not exist, rather than exist
        // with an empty text.
        if (notice.isEmpty())
            QVERIFY(!t->findChild<QWidget *>(QStringLiteral("nota25")));
        else
            QCOMPARE(labelText(t, QStringLiteral("nota25Text")), notice);
    }

    // Refusals: a refused catalogue is the error view (not "never
    // configured"); a refused save is red, in its form, with no reload.
    void catalogueRefusals()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] {
            // First the refusal, then a catalogue that has a header but no columns. The second
            // leads to the "no subjects" text and not to the offer to configure the catalogue.
            f.server().onQueue(kOrdine, QStringLiteral("get_catalog"),
                               {fake::Reply::json(R"({"success":false,"message":"Nu sunteți diriginte."})"),
                                fake::Reply::json(R"({"success":true,"data":{"header":{"judet":"Bacău","id_catalog_ordine_discipline_predate":3},"profesori":[]}})")});
            f.server().on(kOrdine, QStringLiteral("save_profesor"), fake::Reply::json(R"({"success":0,"message":"Coloana există."})"));
        });
        s->setCurrentTab(5);
        auto *t = tabAs<CatalogTab>(s);
        QVERIFY(t && loaded(t->status()));
        QVERIFY(t->status()->isError());
        QCOMPARE(t->status()->errorText(), QString::fromUtf8("Exception: Nu sunteți diriginte."));
        GuiFixture::click(t->status()->findChild<QPushButton *>());
        QVERIFY(TestWait::until([&] { return !t->status()->isLoading() && !t->status()->isError(); }));
        QCOMPARE(labelText(t, QStringLiteral("faraDiscipline")), QString::fromUtf8("Nu există discipline adăugate"));
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("adauga")));
        QDialog *d = waitDialog(QStringLiteral("coloanaForm"));
        // Saved without filling anything in. An empty teacher field doesn't block the button,
        // unlike a text that was typed and not chosen; the column number then goes out as 0.
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("formSave")));
        MessageBar *bar = waitDialogBar(d);
        QVERIFY(bar && waitBar(bar, QString::fromUtf8("Exception: Coloana există.")));
        QVERIFY(dialog(QStringLiteral("coloanaForm")));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("save_profesor"), "POST");
        QCOMPARE(r->bodyValue("ordine")->as_int64(), 0);
        // bodyValue gives null for a key that isn't in the body, so these two lines check that the
        // keys are left out and not that they are sent empty.
        QVERIFY(!r->bodyValue("cds_optional"));
        QVERIFY(!r->bodyValue("id"));
        QVERIFY(TestWait::settled(f));
        // The refused load and its retry. A reload after the refused save would make it three.
        QCOMPARE(countOf(f.server(), QStringLiteral("get_catalog"), "GET"), 2);
    }

    // A new header starts from the class master's defaults; the save sends
    // the ids present only, the typed county under judet.
    void catalogueHeader()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] {
            // The header is an empty object, which counts as a catalogue not configured yet. The
            // defaults come from diriginte_info beside it.
            f.server().on(kOrdine, QStringLiteral("get_catalog"),
                          fake::Reply::json(R"({"success":true,"data":{"header":{}, "diriginte_info":{"unitate":"Liceul X","denumire_clasa":"a IX-a A","an_scolar":"2026-2027","nume":"Georgescu Mihai","siiir_unitate":77}, "profesori":[]}})"));
        });
        s->setCurrentTab(5);
        auto *t = tabAs<CatalogTab>(s);
        QVERIFY(t && loaded(t->status()));
        QCOMPARE(labelText(t, QStringLiteral("emptyText")), QStringLiteral("Catalogul nu este configurat"));
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("configureaza")));
        QDialog *d = waitDialog(QStringLiteral("antetForm"));
        QVERIFY(d);
        QCOMPARE(labelText(d, QStringLiteral("formTitle")), QString::fromUtf8("Creează Antet Catalog"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("unitatea_de_invatamant"))->text(), QStringLiteral("Liceul X"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("diriginte"))->text(), QStringLiteral("Georgescu Mihai"));
        // The defaults hold no locality, so the field starts empty, and the level below starts
        // with nothing selected instead of the first entry.
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("localitatea"))->text(), QString());
        QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("nivelStudiu"))->currentIndex(), -1);
        QVERIFY(d->findChild<QComboBox *>(QStringLiteral("id_filiera")));
        sizes(f, QStringLiteral("diriginte_antet_form"), d);
        d->findChild<QLineEdit *>(QStringLiteral("judet"))->setText(QString::fromUtf8("Neamț"));
        d->findChild<QLineEdit *>(QStringLiteral("localitatea"))->setText(QStringLiteral("Roman"));
        auto *profil = d->findChild<QComboBox *>(QStringLiteral("id_profil"));
        // Setting the index in code doesn't emit activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand after it.
        profil->setCurrentIndex(1);
        Q_EMIT profil->activated(1);
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("formSave")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("save_header"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("save_header"), "POST");
        QCOMPARE(r->bodyText("judet"), QString::fromUtf8("Neamț"));
        QCOMPARE(r->queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        QCOMPARE(r->bodyValue("id_profil")->as_int64(), 2);
        // The selectors that weren't touched are left out of the body. So is the header's id,
        // because this header is new; siiir_unitate 77 is passed on from the defaults without
        // being a field the test fills.
        QVERIFY(!r->bodyValue("id_filiera"));
        QVERIFY(!r->bodyValue("nivel_studiu"));
        QVERIFY(!r->bodyValue("id_catalog_ordine_discipline_predate"));
        QCOMPARE(r->bodyValue("siiir_unitate")->as_int64(), 77);
    }

    void cataloguePdf_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("written");
        // With nothing to serve, the test leaves the sample platform's own PDF in place. The other
        // row puts an HTML page under the same address.
        QTest::newRow("a PDF") << QByteArray() << QByteArray() << true;
        QTest::newRow("HTML refused") << QByteArray("<html>Eroare</html>") << QByteArray("text/html") << false;
    }
    // The link is fetched with a plain GET (no token, no platform header);
    // only a PDF is written, under "Catalog_" and its last segment.
    void cataloguePdf()
    {
        QFETCH(QByteArray, served);
        QFETCH(QByteArray, type);
        QFETCH(bool, written);
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] {
            if (!served.isEmpty())
                f.server().on(QStringLiteral("/cataloage/fisiere/catalog a IX-a A.pdf"), QString(),
                              fake::Reply::bytes(served, type));
        });
        s->setCurrentTab(5);
        auto *t = tabAs<CatalogTab>(s);
        QVERIFY(t && loaded(t->status()));
        // The catalogue names students: the user's private folder, never the shared temporary one.
        const QString target = QDir(*PrivateFiles::folder()).filePath(QStringLiteral("Catalog_catalog a IX-a A.pdf"));
        // Both rows use the same target. The first leaves a file there, and without this removal
        // the second would find it and fail its check that nothing was written.
        QFile::remove(target);
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("descarcaPdf")));
        QVERIFY(TestWait::until([&] {
            return countOnPath(f.server(), QStringLiteral("/cataloage/fisiere/catalog a IX-a A.pdf")) == 1;
        }));
        const fake::Request *g = lastOnPath(f.server(), QStringLiteral("/cataloage/fisiere/catalog a IX-a A.pdf"));
        QCOMPARE(g->method, QByteArray("GET"));
        // The file is fetched outside the scripts, so neither the bearer token nor the county
        // header may go along with the request.
        QVERIFY(!g->hasHeader("Authorization"));
        QVERIFY(!g->hasHeader("X-Judet"));
        if (written) {
            // The request being counted doesn't mean that the file is written. lastPdf is empty
            // until then, so it serves as the sign that the target can be opened.
            QVERIFY(TestWait::until([&] { return !t->lastPdf().isEmpty(); }));
            QCOMPARE(t->lastPdf(), target);
            QCOMPARE(PrivateFileCheck::problem(target), QString());
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().startsWith("%PDF"));
        } else {
            // The message marks the end of the refused download; looking for the file earlier
            // could pass simply because the download was still running.
            QVERIFY(waitBar(s->messageBar(), QString::fromUtf8("Nu s-a putut descărca PDF-ul de pe server.")));
            QVERIFY(!QFile::exists(target));
        }
    }

    // exista_fisier 1 is not true: the explanation, no download.
    void cataloguePdfNotGenerated()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f, [&] {
            // The flag is the number 1 and not true, and it is read strictly, so an address in the
            // reply isn't enough to start a download.
            f.server().on(kOrdine, QStringLiteral("get_pdf"),
                          fake::Reply::json(R"({"success":true,"data":{"url":"http:\/\/127.0.0.1:1\/x.pdf","exista_fisier":1}})"));
        });
        s->setCurrentTab(5);
        auto *t = tabAs<CatalogTab>(s);
        QVERIFY(t && loaded(t->status()));
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("descarcaPdf")));
        QDialog *d = waitDialog(QStringLiteral("pdfNegenerat"));
        QVERIFY(d);
        QVERIFY(hasLabel(d, QString::fromUtf8("PDF-ul nu a fost generat")));
        QTest::keyClick(d, Qt::Key_Escape);
    }

    // Keyboard only: Tab moves from card to card, Enter opens the form, Esc
    // closes it without a save.
    void keyboardPass()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        s->setCurrentTab(3);
        auto *t = tabAs<RegistruTab>(s);
        QVERIFY(t && loaded(t->status()));
        // Keyboard focus needs an active window; without it the card would not report hasFocus and
        // the Tab key would have no starting point.
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        auto *first = t->findChild<TapCard *>(QStringLiteral("elev_0"));
        first->setFocus();
        WAIT_VERIFY(first->hasFocus());
        // The keys go to whatever has the focus and not to a card chosen by the test, so the walk
        // follows the focus as a user's would. A Tab that landed elsewhere would fail at the next
        // comparison.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        WAIT_COMPARE(QApplication::focusWidget(), t->findChild<TapCard *>(QStringLiteral("elev_1")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QDialog *d = waitDialog(QStringLiteral("registruForm"));
        QVERIFY(d);
        QCOMPARE(labelText(d, QStringLiteral("formTitle")), QString::fromUtf8("Registru Matricol — Radu"));
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("registruForm")); }));
        QCOMPARE(countOf(f.server(), QStringLiteral("registru_save"), "POST"), 0);
    }

    // Every script of the screen carries the county, both CNP headers and the
    // bearer token; no token travels in a query.
    void headersOnEveryScript()
    {
        GuiFixture f;
        DiriginteScreen *s = openScreen(f);
        // Visits six of the eight tabs, leaving out the catalogue (5) and the statistics (7).
        for (int i : {0, 1, 2, 3, 4, 6}) {
            s->setCurrentTab(i);
            // The next switch destroys the tab on show, so its requests are allowed to finish
            // before going on.
            QVERIFY(TestWait::settled(f));
        }
        int seen = 0;
        for (const fake::Request &r : f.server().requests()) {
            if (!r.path.startsWith(kScripts))
                continue;
            ++seen;
            QCOMPARE(r.header("X-Cnp"), kTeacher.toUtf8());
            QCOMPARE(r.header("X-CNP"), kTeacher.toUtf8());
            QVERIFY(r.header("Authorization").startsWith("Bearer "));
            QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
            QVERIFY2(!r.hasQuery(QStringLiteral("token")), qPrintable(r.path));
        }
        // The loop would also pass with nothing to look at. This asks for at least one request for
        // each tab visited.
        QVERIFY(seen >= 6);
    }
};

// The tests need the QApplication that this creates, and the .moc include below it is required for
// a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TestDiriginte)
#include "test_diriginte.moc"
