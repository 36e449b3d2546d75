// The internal-control template library against the sample platform: the
// first department and its first category with templates, untappable
// categories, the pane filters and their empty texts, the search with its
// debounce on the manual clock, Enter and clearing, the error banner, the
// details dialog, and the DOCX opened through the word-processor opener
// (file names from "content-disposition", the three outcomes), late
// answers and a closed screen.
#include "core/debounce_timer.h"
#include "net_wait.h"
#include "core/session/app_context.h"
#include "documents/word_editor.h"
#include "docx_reader.h"
#include "event_wait.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/scim/screens/scim_lists.h"
#include "modules/scim/screens/scim_screen.h"
#include "platform/process_runner.h"
#include "test_env.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"

#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Pictures of the window at the two sizes the screens must fit (with VELATRO_SHOTS_DIR set).
void shots(GuiFixture &f, const QString &name)
{
    // In a normal run this returns at once, so the window is never resized.
    if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
        return;
    // The size is put back afterwards, because the tests go on clicking at places worked out from
    // the layout.
    const QSize was = f.window().size();
    for (const QSize &s : {QSize(1366, 768), QSize(800, 600)}) {
        f.window().resize(s);
        // Lets the new size reach the layout before the picture is taken; the width then goes into
        // the name, as in "scim_browse_1366".
        QApplication::processEvents();
        f.shot(name + QStringLiteral("_%1").arg(s.width()));
    }
    f.window().resize(was);
    QApplication::processEvents();
}
// The address under which the tests script the fake server's answers; the action name picks the
// call.
const QString kSec = QStringLiteral("/cataloage/api/velatro3/api.php");

// The ids in row order, so comparing them checks the sorting as well as the filter.
QStringList ids(ScimTemplateModel *m)
{
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i)
        out << jr::text(m->at(i), "id");
    return out;
}
} // namespace

// Every test starts its own server, session and window through GuiFixture; only the two temporary
// folders live as long as the class. init() puts in a fake process runner and the tool folder, and
// cleanup() takes them out again, so no test sees programs or calls from the one before.
class TestScimScreen : public QObject {
    Q_OBJECT
    QTemporaryDir bin;
    // Where WordEditor puts its copies. It is shared by all the tests, so those that look at the
    // files also delete them.
    QTemporaryDir temp;
    // Replaced before every test and shared with ProcessRunner. The tests keep hold of it to set
    // results and to read which programs were asked for.
    std::shared_ptr<FakeProcessRunner> runner;

    // Puts an executable of that name in the folder searched for programs. Being found is all it
    // is for: the fake runner answers in its place.
    void makeTool(const QString &name)
    {
        QFile t(bin.filePath(name));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("#!/bin/sh\n");
        t.close();
        t.setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    }
    // Signs in, opens the screen and waits for its first list of templates. It returns null on any
    // failure, since QVERIFY can only be used in a function returning void; callers have to check
    // the pointer.
    ScimScreen *open(GuiFixture &f)
    {
        if (!f.start() || !f.signInSecretar())
            return nullptr;
        f.open(ScimScreen::route);
        ScimScreen *s = nullptr;
        // The category is part of the condition because the screen loads in stages: without it the
        // wait could end before the first category was chosen. This also means open() suits only a
        // start that ends with a category selected.
        if (!TestWait::until([&] {
                s = qobject_cast<ScimScreen *>(f.router().currentScreen());
                return s && !s->loading() && s->categorie() && !s->templateLoading();
            }))
            return nullptr;
        return s;
    }
    // The stack must exist, as its pointer is not checked. For "scimTemplatePane" the tests rely
    // on 0 when no category is selected and 2 for the empty text.
    static int page(GuiFixture &f, const char *name)
    {
        return f.find<QStackedWidget>(QString::fromLatin1(name))->currentIndex();
    }
    // The three loads have separate marks, so all of them have to be down before the screen is at
    // rest.
    static bool idle(ScimScreen *s)
    {
        return TestWait::until([&] { return !s->loading() && !s->templateLoading() && !s->searchLoading(); });
    }
    // No wait left up and nothing modal: the window takes the user's input.
    static bool windowFree()
    {
        // A closed wait dialog may still exist as a hidden widget, so only a visible one counts.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("busyDialog") && w->isVisible())
                return false;
        return !QApplication::activeModalWidget();
    }
    // Clicks a row of a template list: on its open button or elsewhere.
    static void clickRow(QListView *v, int row, bool onButton)
    {
        // visualRect() is in viewport coordinates, which is why the click goes to the viewport and
        // not to the view. The row has to be scrolled into sight.
        const QRect r = v->visualRect(v->model()->index(row, 0));
        // The button's place comes from the delegate itself, so the test follows a change of
        // layout. The other point lies 100 pixels from the left edge.
        const QPoint at = onButton ? ScimTemplateDelegate::openButtonRect(r).center()
                                   : QPoint(r.left() + 100, r.center().y());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase()
    {
        TestEnv::init();
        // Made once and kept for the whole run, so the default opener can be found in every test
        // using this folder. LibreOffice is added only by the tests that need it.
        makeTool(QStringLiteral("xdg-open"));
    }
    void init()
    {
        runner = std::make_shared<FakeProcessRunner>();
        // Exit code 0 means that the opener took the file. A test wanting a failure puts another
        // code over it.
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({bin.path()});
        WordEditor::setTempDirOverride(temp.path());
    }
    void cleanup()
    {
        // This runs after a failed test too, so the settings shared by the whole process are
        // restored here and not at the end of each test.
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
        WordEditor::setTempDirOverride(QString());
        // Left in place, it would be found before xdg-open and change the outcome of later tests.
        QFile::remove(bin.filePath(QStringLiteral("libreoffice")));
        QApplication::processEvents();
    }

    void browse()
    {
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        QVERIFY2(s->errorText().isEmpty(), qPrintable(s->errorText()));
        QVERIFY(TestWait::until([&] { return s->categorie().has_value() && !s->templateLoading(); }));
        QCOMPARE(f.server().last(QStringLiteral("scim_categorii"))->queryText(),
                 QStringLiteral("action=scim_categorii&compartiment_id=1"));
        // The subcategory is the first category with templates.
        QCOMPARE(f.server().last(QStringLiteral("scim_template_lista"))->queryValue(QStringLiteral("categorie_id")),
                 QStringLiteral("11"));
        QCOMPARE(s->categorie(), std::optional<qint64>(11));
        // Ready and not for review, in list order.
        QCOMPARE(ids(s->templateModel()), (QStringList{"101", "104"}));
        // The bracket holds the number of templates and, after the lightning sign, a second count;
        // the chip below has no such count and shows the first number alone.
        QCOMPARE(f.find<QPushButton>(QStringLiteral("scimCompartiment1"))->text(), QStringLiteral("Management  (7 ·⚡1)"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("scimCompartiment2"))->text(), QStringLiteral("Secretariat  (4)"));
        QVERIFY(f.find<QPushButton>(QStringLiteral("scimCompartiment4"))); // an unknown icon still has its chip
        shots(f, QStringLiteral("scim_browse"));

        // A category without templates cannot be chosen.
        auto *cats = f.find<QListView>(QStringLiteral("scimCategorii"));
        // Counted before the click, so that the comparison after it shows no list was asked for.
        const int before = f.server().count(QStringLiteral("scim_template_lista"));
        QTest::mouseClick(cats->viewport(), Qt::LeftButton, {}, cats->visualRect(cats->model()->index(0, 0)).center());
        QApplication::processEvents();
        QCOMPARE(f.server().count(QStringLiteral("scim_template_lista")), before);
        // The reason the click did nothing: row 0 is not enabled, while row 1, the category
        // selected at the start, is.
        QVERIFY(!(cats->model()->flags(cats->model()->index(0, 0)) & Qt::ItemIsEnabled));
        QVERIFY(cats->model()->flags(cats->model()->index(1, 0)) & Qt::ItemIsEnabled);

        // A category whose templates are all archived or in work.
        QTest::mouseClick(cats->viewport(), Qt::LeftButton, {}, cats->visualRect(cats->model()->index(3, 0)).center());
        // Row 3 is category 13. It can be chosen, since it has templates, but none of them passes
        // the pane's filter.
        QVERIFY(TestWait::until([&] { return s->categorie() == 13 && !s->templateLoading(); }));
        QCOMPARE(page(f, "scimTemplatePane"), 2);
        QVERIFY(f.find<QLabel>(QStringLiteral("scimGol")));
        shots(f, QStringLiteral("scim_categorie_goala"));

        // A category whose list comes back empty says so too (no endless spinner).
        f.click(QStringLiteral("scimCompartiment4"));
        QVERIFY(TestWait::until([&] { return s->categorie() == 40 && !s->templateLoading(); }));
        QCOMPARE(page(f, "scimTemplatePane"), 2);

        // No category with templates: none selected.
        f.click(QStringLiteral("scimCompartiment5"));
        // The new department may be set before its request has gone out, so the wait also asks for
        // the request to have reached the server. Only then does idle() below speak of the new
        // load.
        QVERIFY(TestWait::until([&] {
            return s->compartiment() == 5
                   && f.server().last(QStringLiteral("scim_categorii"))->queryValue(QStringLiteral("compartiment_id")) == "5";
        }));
        QVERIFY(idle(s));
        QApplication::processEvents();
        // Means something only after the load has ended; earlier the category could be missing
        // just because the answer had not come.
        QVERIFY(!s->categorie());
        QCOMPARE(page(f, "scimTemplatePane"), 0);

        // The selected chip again reloads and selects the first category again.
        f.click(QStringLiteral("scimCompartiment1"));
        QVERIFY(TestWait::until([&] { return s->categorie() == 11 && !s->templateLoading(); }));
        // Category 11 is selected both before and after the second click, so only the number of
        // requests can show that a reload took place.
        const int lists = f.server().count(QStringLiteral("scim_categorii"));
        f.click(QStringLiteral("scimCompartiment1"));
        // Waiting for the request first matters: the next condition already holds in the old state
        // and could pass before the reload began.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("scim_categorii")) == lists + 1; }));
        QVERIFY(TestWait::until([&] { return s->categorie() == 11 && !s->templateLoading(); }));
    }

    void search()
    {
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        // Turned on once the screen has loaded. From here the search pause moves only through
        // advance(), so the limits below do not depend on the speed of the machine.
        DebounceTimer::useManualClock(true);
        auto *field = f.find<QLineEdit>(QStringLiteral("scimSearch"));
        QVERIFY(field);
        field->setFocus();
        // One character is too short: even after 400 ms nothing is sent and the panes stay.
        QTest::keyClicks(field, QStringLiteral("P"));
        DebounceTimer::advance(400);
        QCOMPARE(f.server().count(QStringLiteral("scim_template_search")), 0);
        QVERIFY(!s->searchMode());
        // A second letter, then a third within the pause: one search, for three.
        QTest::keyClicks(field, QStringLiteral("O"));
        DebounceTimer::advance(200);
        QTest::keyClicks(field, QStringLiteral("-"));
        DebounceTimer::advance(299);
        QCOMPARE(f.server().count(QStringLiteral("scim_template_search")), 0);
        DebounceTimer::advance(1);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("scim_template_search")) == 1; }));
        QVERIFY(idle(s));
        // The whole query is compared, so the filter on ready templates is pinned together with
        // the text.
        QCOMPARE(f.server().last(QStringLiteral("scim_template_search"))->queryText(),
                 QStringLiteral("action=scim_template_search&q=PO-&status=gata_utilizare"));
        QVERIFY(s->searchMode());
        QCOMPARE(ids(s->rezultateModel()), QStringList{"101"}); // PO-02 is marked for review
        QCOMPARE(s->rezultateModel()->data(s->rezultateModel()->index(0), ScimTemplateModel::BreadcrumbRole).toString(),
                 QStringLiteral("Management › Proceduri operaționale"));
        // The department chips are out of the way while results are shown; they are looked for
        // again after clearing.
        QVERIFY(!f.find(QStringLiteral("scimCompartimente")));
        shots(f, QStringLiteral("scim_rezultate"));

        // Blanks change nothing; the query goes trimmed.
        field->setText(QStringLiteral("   "));
        DebounceTimer::advance(400);
        QCOMPARE(f.server().count(QStringLiteral("scim_template_search")), 1);
        QVERIFY(s->searchMode());
        field->setText(QStringLiteral("  zzz "));
        DebounceTimer::advance(300);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("scim_template_search")) == 2; }));
        QVERIFY(idle(s));
        QCOMPARE(f.server().last(QStringLiteral("scim_template_search"))->queryValue(QStringLiteral("q")), QStringLiteral("zzz"));
        // The server gets "zzz", but the message quotes the field as typed, blanks included.
        QCOMPARE(f.find<QLabel>(QStringLiteral("scimNiciunRezultat"))->text(),
                 QStringLiteral("Niciun template activ nu corespunde căutării \"  zzz \""));
        shots(f, QStringLiteral("scim_niciun_rezultat"));

        // Enter with one character leaves search mode and keeps the character.
        field->setText(QStringLiteral("x"));
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(!s->searchMode());
        QCOMPARE(field->text(), QStringLiteral("x"));
        QCOMPARE(f.server().count(QStringLiteral("scim_template_search")), 2);

        // Enter searches at once; clearing brings the panes back as they were.
        field->setText(QStringLiteral("adev"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("scim_template_search")) == 3; }));
        QVERIFY(idle(s));
        QCOMPARE(ids(s->rezultateModel()), QStringList{"211"});
        // An empty field ends the search mode without waiting for the pause. The category and its
        // templates are compared straight away, so they must have been kept and not loaded again.
        field->clear();
        QApplication::processEvents();
        QVERIFY(!s->searchMode());
        QCOMPARE(s->categorie(), std::optional<qint64>(11));
        QCOMPARE(ids(s->templateModel()), (QStringList{"101", "104"}));
        QVERIFY(f.find(QStringLiteral("scimCompartimente")));
    }

    // An older search answering last does not replace the newer one's results.
    void lateSearchDropped()
    {
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        json::array vechi{json::object{{"id", 1}, {"denumire", "Vechi"}}};
        json::array noi{json::object{{"id", 2}, {"denumire", "Nou"}}};
        // The reply waits for this object to be destroyed, so the test decides when the answer
        // leaves.
        auto held = std::make_unique<QObject>(); // the first answer, sent once the second was shown
        // Replies are handed out in the order the requests arrive: the held one to "aa", the quick
        // one to "bb".
        f.server().onQueue(kSec, QStringLiteral("scim_template_search"),
                           {fake::Reply::ok(vechi).until(held.get()), fake::Reply::ok(noi)});
        // Called directly, which leaves out the field and its pause.
        s->_runSearch(QStringLiteral("aa"));
        // The second starts once the first has reached the server: the
        // queue's held answer is the first one's.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("scim_template_search")) == 1; }));
        s->_runSearch(QStringLiteral("bb"));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("scim_template_search")) == 2; }));
        // The newer result has to be on the screen before the older answer is let go, or the order
        // under test would not occur.
        QVERIFY(TestWait::until([&] { return ids(s->rezultateModel()) == QStringList{"2"}; }));
        held.reset();
        // Without this wait the last comparison would pass simply because the late answer had not
        // arrived yet.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(ids(s->rezultateModel()), QStringList{"2"});
    }

    void errorBanner()
    {
        GuiFixture f;
        // open() cannot be used here: the failure has to be scripted between signing in and
        // opening the screen, and no category will ever be selected.
        QVERIFY(f.start() && f.signInSecretar());
        f.server().onQueue(kSec, QStringLiteral("scim_compartimente"), {fake::Reply::text("oops", 500)});
        f.open(ScimScreen::route);
        ScimScreen *s = nullptr;
        QVERIFY(TestWait::until([&] {
            s = qobject_cast<ScimScreen *>(f.router().currentScreen());
            return s && !s->loading();
        }));
        auto *status = f.find<StatusView>(QStringLiteral("scimStatus"));
        QVERIFY(status->isError());
        QVERIFY(!s->errorText().isEmpty());
        QCOMPARE(status->errorText(), s->errorText());
        shots(f, QStringLiteral("scim_eroare"));
        // Takes the failure away before the retry, so that the second attempt gets the sample
        // answers.
        f.server().clearScript();
        QPushButton *retry = nullptr;
        // The button is picked by its text, and only if visible: a hidden one would not show that
        // the user can retry.
        for (QPushButton *b : status->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Reîncearcă") && b->isVisible())
                retry = b;
        QVERIFY(retry);
        retry->click();
        // The retry has to run the whole chain again, down to the templates of the first category.
        QVERIFY(TestWait::until([&] { return !s->loading() && s->categorie() == 11 && !s->templateLoading(); }));
        QVERIFY(!status->isError());
    }

    void details()
    {
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        auto *view = f.find<QListView>(QStringLiteral("scimTemplateuri"));
        // Clicked away from the open button, a row shows the details and does not open the
        // document.
        clickRow(view, 0, false);
        QDialog *d = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("scimDetaliu")));
        QVERIFY(d);
        QCOMPARE(f.server().last(QStringLiteral("scim_template_detaliu"))->queryValue(QStringLiteral("template_id")),
                 QStringLiteral("101"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("scimDetaliuTitlu"))->text(),
                 QStringLiteral("PO-01 · Procedura privind elaborarea procedurilor"));
        const QStringList want{"Management",
                               "Proceduri › Proceduri operaționale",
                               "procedura_operationala",
                               "gata de utilizare",
                               "v2.1",
                               "DA (18432 bytes)",
                               "DA ⚡",
                               "nu",
                               "Ordinul SGG nr. 600/2018",
                               "2024-02-01",
                               "2024-03-15 10:20:00",
                               "Se adaptează la organigrama unității."};
        // The value labels are numbered from 0 in the order of the list above. Number 4 is the
        // version and 5 the DOCX with its size; the second dialog below is checked by the same
        // numbers.
        for (int i = 0; i < want.size(); ++i)
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("scimKvValoare%1").arg(i))->text(), want[i]);
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("scimReferinte")));
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("scimVersiuni")));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("scimImpacturi"))->text(), QStringLiteral("IMPACTURI LEGISLATIVE NEREDRESATE"));
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("scimDeschide")));
        f.shot(QStringLiteral("scim_detalii"), d);
        d->findChild<QPushButton *>(QStringLiteral("scimInchide"))->click();
        // The dialog has to be gone and the window free before the next click, which a modal
        // window would otherwise swallow.
        QVERIFY(TestWait::until([&] { return !f.find(QStringLiteral("scimDetaliu")); }));
        QVERIFY(TestWait::until(windowFree));

        // No DOCX, no code: no opening, a title that begins " · ", no sections.
        clickRow(view, 1, false);
        d = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("scimDetaliu")));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("scimDetaliuTitlu"))->text(),
                 QStringLiteral(" · Procedura privind comunicarea internă"));
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("scimDeschide")));
        QVERIFY(!d->findChild<QLabel *>(QStringLiteral("scimReferinte")));
        // The same two places as in the list above, for a template lacking both: "NU" for the
        // file, a dash for the version.
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("scimKvValoare5"))->text(), QStringLiteral("NU"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("scimKvValoare4"))->text(), QStringLiteral("—"));
        d->close();
    }

    // The names the copies get from "content-disposition", and the opener's three outcomes.
    void openInWordProcessor_data()
    {
        // Despite its name, the value 12 makes the test select category 12; 1 keeps the category
        // chosen at the start. The row is counted within that category's list.
        QTest::addColumn<int>("dep");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("message");
        // The slash is kept in the message, but on disk it becomes an underscore:
        // "elaborare/proceduri" is saved as "elaborare_proceduri". The template's id follows as
        // "_t101_".
        QTest::newRow("quotedWithSlash") << 1 << 0 << "PO-01_Procedura_elaborare_proceduri_t101_"
                                         << "libreoffice"
                                         << "Deschis în LibreOffice: PO-01 Procedura elaborare/proceduri.docx";
        // The copy's name drops both endings before the id is added, while the message shows the
        // name with both.
        QTest::newRow("docxTwice") << 12 << 0 << "DEC-01_Decizie_t111_"
                                   << "xdg-open"
                                   << "Deschis în aplicația implicită: DEC-01_Decizie.docx.docx";
        // With no header the name is built from the id, "template_112", and the id is then added
        // as for any other copy. The message goes on with the path, so only its start is given
        // here.
        QTest::newRow("noHeader") << 12 << 1 << "template_112_t112_"
                                  << "none"
                                  << "Microsoft Word și LibreOffice nu sunt instalate. Fișierul a fost salvat la: ";
    }
    void openInWordProcessor()
    {
        QFETCH(int, dep);
        QFETCH(int, row);
        QFETCH(QString, prefix);
        QFETCH(QString, opener);
        QFETCH(QString, message);
        // xdg-open is there as well in this case, so the row also shows that LibreOffice is
        // preferred when both are found.
        if (opener == QLatin1String("libreoffice")) {
            makeTool(QStringLiteral("libreoffice"));
            runner->detachedResults.insert(QStringLiteral("libreoffice"), true);
        } else if (opener == QLatin1String("none")) {
            // Replaces the success set by init(). A code other than 0 counts as not opened, which
            // leads to the message that the file was only saved.
            runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 4, {}, {}});
        }
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        if (dep == 12) {
            s->_selectCategorie(12);
            QVERIFY(TestWait::until([&] { return s->categorie() == 12 && !s->templateLoading(); }));
        }
        auto *view = f.find<QListView>(QStringLiteral("scimTemplateuri"));
        clickRow(view, row, true);
        // The download is awaited first, because deschis() is also empty before the click has been
        // handled.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("scim_template_descarca")) == 1; }));
        QVERIFY(TestWait::until([&] { return !s->deschis(); }));
        MessageBar *bar = f.find<MessageBar>(QStringLiteral("scimBar"));
        QVERIFY(bar);
        QVERIFY2(bar->text().startsWith(message), qPrintable(bar->text()));
        // Sorted by time, newest first, so the first entry is the copy just made.
        const QStringList files = QDir(temp.path()).entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Time);
        QVERIFY(!files.isEmpty());
        QVERIFY2(files.first().startsWith(prefix), qPrintable(files.first()));
        QFile copy(QDir(temp.path()).filePath(files.first()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Read back from disk and unpacked, which shows that the copy is a whole DOCX and not just
        // a file with the right name.
        QVERIFY(DocxReader::partText(copy.readAll(), QStringLiteral("word/document.xml")).contains(QStringLiteral("01.09.2026")));
        if (opener == QLatin1String("none"))
            QVERIFY(bar->text().endsWith(files.first()));
        // The folder outlives the row; what stayed behind would be counted by shownName().
        for (const QString &f2 : files)
            QFile::remove(QDir(temp.path()).filePath(f2));
    }

    // The bar names the document as the server does; only the copy on disk
    // takes a safe name, one plain file in the copies' folder.
    void shownName()
    {
        makeTool(QStringLiteral("libreoffice"));
        runner->detachedResults.insert(QStringLiteral("libreoffice"), true);
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        f.server().on(kSec, QStringLiteral("scim_template_descarca"),
                      fake::Reply::bytes("PK-docx", "application/octet-stream").withHeader("Content-Disposition", "attachment; filename=\"PO 01/2024: Arhivare.docx\""));
        // An object holding nothing but the id is enough to start an opening.
        s->_deschideInWord(json::object{{"id", 101}});
        QVERIFY(TestWait::until([&] { return !s->deschis(); }));
        QCOMPARE(f.find<MessageBar>(QStringLiteral("scimBar"))->text(),
                 QStringLiteral("Deschis în LibreOffice: PO 01/2024: Arhivare.docx"));
        const QStringList files = QDir(temp.path()).entryList({QStringLiteral("*.docx")}, QDir::Files);
        // One plain file: the slash in the name has not led into a subfolder.
        QCOMPARE(files.size(), 1);
        // Each character that is not kept gives its own underscore, without merging: the colon and
        // the blank after it become two.
        QVERIFY2(files.first().startsWith(QStringLiteral("PO_01_2024__Arhivare_t101_")), qPrintable(files.first()));
        QFile::remove(QDir(temp.path()).filePath(files.first()));
    }

    // The wait for the word processor says what it waits for, ends when the
    // editor's opener ends, can be given up, and a second opening is refused
    // while one runs. The editor here is a real program that ends when told.
    void editorWait()
    {
        // A folder of its own, so the script below is the only program that can be found; neither
        // the empty stub nor LibreOffice gets in the way.
        QTemporaryDir tools;
        const QString marker = tools.filePath(QStringLiteral("gata"));
        QFile editor(tools.filePath(QStringLiteral("xdg-open")));
        QVERIFY(editor.open(QIODevice::WriteOnly));
        // The script stays alive until the marker file exists and looks for it every 0.05 seconds,
        // so the test decides when the editor ends.
        editor.write(QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.05; done\n").arg(marker).toUtf8());
        editor.close();
        editor.setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
        // Takes out the fake runner set by init(), so the script is really started. cleanup()
        // restores the tool folder afterwards.
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({tools.path()});
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        MessageBar *bar = s->findChild<MessageBar *>(QStringLiteral("scimBar"));
        auto *view = f.find<QListView>(QStringLiteral("scimTemplateuri"));
        // A dialog from the earlier pass may still hang under the screen, so a hidden one counts
        // as none.
        auto waitDialog = [&]() -> QDialog * {
            auto *d = s->findChild<QDialog *>(QStringLiteral("scimEditorWait"));
            return d && d->isVisible() ? d : nullptr;
        };
        // In the first pass the editor ends by itself while the wait is up; in the second the user
        // gives up first and the editor ends later.
        for (const bool giveUp : {false, true}) {
            // A marker left from the first pass would end the second editor at once, before the
            // wait could be seen.
            QFile::remove(marker);
            clickRow(view, 0, true);
            QVERIFY(TestWait::until([&] { return waitDialog() != nullptr; }));
            const QString said = waitDialog()->findChild<QLabel *>(QStringLiteral("busyText"))->text();
            QVERIFY2(said.startsWith(QStringLiteral("Se deschide „PO-01 Procedura elaborare/proceduri.docx” în editorul de texte")),
                     qPrintable(said));
            if (!giveUp)
                f.shot(QStringLiteral("scim_asteapta_editorul"), waitDialog());
            // A second opening meanwhile is refused, and nothing else downloads.
            const int downloads = f.server().count(QStringLiteral("scim_template_descarca"));
            // Another template on purpose: the refusal holds for every document, not just the one
            // being opened.
            s->_deschideInWord(json::object{{"id", 102}});
            QVERIFY(bar->text().startsWith(QStringLiteral("Un document se deschide deja")));
            QCOMPARE(f.server().count(QStringLiteral("scim_template_descarca")), downloads);
            if (giveUp) {
                waitDialog()->findChild<QPushButton *>(QStringLiteral("busyCancel"))->click();
                QVERIFY(TestWait::until(windowFree));
                QVERIFY(bar->text().startsWith(QStringLiteral("Nu se mai așteaptă editorul. Documentul a fost salvat la: ")));
                // Giving up clears deschis(), but deschidereInCurs() stays set until the program
                // ends. The refusal below depends on the second mark, not the first.
                QVERIFY(!s->deschis());
                // Still refused while the editor has not taken the file.
                s->_deschideInWord(json::object{{"id", 101}});
                QVERIFY(bar->text().startsWith(QStringLiteral("Un document se deschide deja")));
            }
            // Creating the marker lets the script end. The second pass needs it too, as giving up
            // stops only the waiting, not the editor.
            QFile done(marker);
            QVERIFY(done.open(QIODevice::WriteOnly));
            done.close();
            // Waits for the program itself to end, so the next pass does not begin while an
            // opening is still running.
            QVERIFY(TestWait::until([&] { return !s->deschidereInCurs(); }));
            QVERIFY(TestWait::until(windowFree));
            if (!giveUp)
                QCOMPARE(bar->text(), QStringLiteral("Deschis în aplicația implicită: PO-01 Procedura elaborare/proceduri.docx"));
        }
    }

    // A refused download: "Eroare: " and the refusal whole; the mark is cleared.
    void refusedDownload()
    {
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        // An empty body, so the message can only be built from the status code.
        f.server().on(kSec, QStringLiteral("scim_template_descarca"), fake::Reply::text("", 403));
        s->_deschideInWord(json::object{{"id", 101}});
        // The mark is set within the call, before any answer has come, so waiting for it to clear
        // cannot pass too early.
        QCOMPARE(s->deschis(), std::optional<qint64>(101));
        QVERIFY(TestWait::until([&] { return !s->deschis(); }));
        QVERIFY(f.find<MessageBar>(QStringLiteral("scimBar"))->text().startsWith(QStringLiteral("Eroare: ")));
        QVERIFY(f.find<MessageBar>(QStringLiteral("scimBar"))->text().contains(QStringLiteral("403")));
        // No program may be started for a document that did not arrive.
        QVERIFY(runner->calls.isEmpty());
    }

    // Leaving while a download runs: no message afterwards, nothing opened.
    void closedScreen()
    {
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        // The answer is tied to the screen itself and leaves only once the screen has been
        // destroyed, which is the very case under test.
        f.server().on(kSec, QStringLiteral("scim_template_descarca"), fake::Reply::bytes("PK", "application/zip").until(s));
        s->_deschideInWord(json::object{{"id", 101}});
        // Becomes null when the screen is deleted. The plain pointer s must not be used after
        // that.
        QPointer<ScimScreen> alive(s);
        f.open(QStringLiteral("/meniu"));
        QVERIFY(TestWait::until([&] { return !alive; }));
        // Gives the late answer time to be handled; checking the runner earlier would prove
        // nothing.
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(runner->calls.isEmpty());
    }

    // Keyboard only: a search, Enter on a result, then "Deschide în Word" from the details.
    void keyboardOpensFromSearch()
    {
        makeTool(QStringLiteral("libreoffice"));
        runner->detachedResults.insert(QStringLiteral("libreoffice"), true);
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        auto *field = f.find<QLineEdit>(QStringLiteral("scimSearch"));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("adev"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return s->searchMode() && !s->searchLoading(); }));
        auto *results = f.find<QListView>(QStringLiteral("scimRezultate"));
        QVERIFY(results);
        // The number of stops between the field and the results is not fixed here: up to four Tabs
        // are tried, and the loop ends as soon as the list has the focus.
        for (int i = 0; i < 4 && !results->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(results->hasFocus());
        // Enter acts on the current row, so one has to be set before the key is sent.
        results->setCurrentIndex(results->model()->index(0, 0));
        QTest::keyClick(results, Qt::Key_Return);
        QDialog *d = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("scimDetaliu")));
        QVERIFY(d);
        // From here the local name hides the helper open(). The button must have the focus as soon
        // as the dialog appears, otherwise Space would go elsewhere.
        QPushButton *open = d->findChild<QPushButton *>(QStringLiteral("scimDeschide"));
        QVERIFY(open && open->hasFocus());
        QTest::keyClick(open, Qt::Key_Space);
        QVERIFY(TestWait::until([&] {
            // Both parts are needed: the mark is also clear before the key has had any effect.
            return f.server().count(QStringLiteral("scim_template_descarca")) == 1 && !s->deschis();
        }));
        QVERIFY(f.find<MessageBar>(QStringLiteral("scimBar"))->text().startsWith(QStringLiteral("Deschis în LibreOffice: ")));
        QVERIFY(TestWait::until(windowFree));
    }

    void guide()
    {
        GuiFixture f;
        ScimScreen *s = open(f);
        QVERIFY(s);
        QTemporaryDir docs;
        // Points the guide at a temporary folder, so the test leaves nothing in the user's own
        // documents.
        s->setGhidFolder(docs.path());
        f.click(QStringLiteral("scimGhid"));
        QVERIFY(TestWait::until([&] { return !runner->calls.isEmpty(); }));
        const QString path = docs.filePath(QStringLiteral("SCIM_Ghid_Utilizator.html"));
        // The opener gets the path and nothing else. The file is then read back, which shows that
        // the guide was written there and holds its text.
        QCOMPARE(runner->calls.last().arguments, QStringList{path});
        QFile g(path);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(g.readAll()).contains(QStringLiteral("Deschiderea unui model")));
    }
};

// Real widgets are shown and clicked, so this needs the full application and a display platform,
// unlike a test without a screen.
QTEST_MAIN(TestScimScreen)
#include "test_scim_screen.moc"
