// The template libraries against the sample platform, driven as a user
// does: the global library (groups and chips in their order, the search on
// the server, the details, a copy into the own library, downloads), its
// administration for the super-administrator (the form's checks, upload,
// update, a refusal that gives the form back, delete), the own library
// (both tabs, the rows' marks, properties with and without sharing,
// download, cloning a shared template, delete) and the editing round trip
// in a word processor with a recording process runner (an unchanged copy,
// one save and two presses, the copy removed, no LibreOffice); the document
// store (filters on the wire, chips, range labels, the status badge, the
// document dialog's checks and key sets, delete, download, the round trip
// with its texts and a closed screen) and the module guide.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/session/app_context.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/contracte/contracte_admin_service.h"
#include "documents/word_editor.h"
#include "modules/contracte/contracte_documente.h"
#include "core/clock.h"
#include "modules/contracte/screens/biblioteca_mea_screen.h"
#include "modules/contracte/screens/contracte_ghid.h"
#include "modules/contracte/screens/documente_mele_screen.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "modules/contracte/screens/template_admin_screen.h"
#include "modules/contracte/screens/template_library_screen.h"
#include "modules/contracte/screens/word_round_trip.h"
#include "private_file_check.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/date_range_dialog.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/toggle_switch.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QComboBox>
#include <functional>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

using namespace Contracte;

// Presses a widget that must be there.
#define CLICK(expr)                                                                                                    \
    do {                                                                                                               \
        QWidget *pressed_ = (expr);                                                                                    \
        QVERIFY2(pressed_, #expr);                                                                                     \
        GuiFixture::click(pressed_);                                                                                   \
    } while (false)

namespace {
// The paths are compared letter for letter, in calls() and in the scripted replies of
// f.server().on(). Several actions share one path, so a request is picked out by path and action
// together: "list" on kGlobal says nothing about "list" on kOwn.
const QString kGlobal = QStringLiteral("/contracte_admin/api/templates_global.php");
const QString kOwn = QStringLiteral("/contracte_admin/api/templateuri.php");
const QString kDocs = QStringLiteral("/contracte_admin/api/documente_mele.php");

// Keeps the order of the list, so comparing the result checks the sorting as well as the
// membership: {3, 4, 2} and {2, 3, 4} are different answers.
QList<qint64> idsOf(const QList<DocumentMeu> &docs)
{
    QList<qint64> out;
    for (const DocumentMeu &d : docs)
        out << d.id;
    return out;
}

// The index found in documents() is used as the row of the view's model and of partRect(), so the
// screen's list and the model must keep the same order. Rows move when the list reloads or loses
// an entry; ask again by id after each change instead of keeping the number. An id that is not
// there gives -1.
int rowOfDoc(DocumenteMeleScreen *s, qint64 id)
{
    for (qsizetype i = 0; i < s->documents().size(); ++i) {
        if (s->documents()[i].id == id)
            return int(i);
    }
    return -1;
}

// Presses a card's control as the mouse does.
void pressPart(DocumenteMeleScreen *s, qint64 id, int part)
{
    // A failed QVERIFY in a helper leaves the helper only: the test is marked as failed, but its
    // caller runs on to the next line.
    const int row = rowOfDoc(s, id);
    QVERIFY(row >= 0);
    // The click goes to a point of the viewport, so the card has to be scrolled into view before
    // its rectangle is asked for. Of the parts, 1 is the status badge, 2 opens the edit round trip
    // and 3 downloads.
    s->view()->scrollTo(s->view()->model()->index(row, 0));
    QTest::mouseClick(s->view()->viewport(), Qt::LeftButton, {}, s->partRect(row, part).center());
}

// Null until the contracts home is on screen, which is what openEntry() polls for. It is looked up
// at each use, so no pointer outlives the page.
DashboardScreen *dashboard(GuiFixture &f) { return f.find<DashboardScreen>(QStringLiteral("contracteDashboard")); }

// Signs in, opens the contracts home and shows the entry.
template<typename Screen>
Screen *openEntry(GuiFixture &f, const QString &account, int entry, const QString &name)
{
    // Failures come back as null because QVERIFY contains a plain return and cannot stand in a
    // function that returns a pointer. Each caller therefore has to check the result with QVERIFY
    // before it uses the screen.
    if (!f.start() || !f.signIn(UserType::velatro3, account))
        return nullptr;
    // The window gets its size before the route opens, so the page is laid out at this width from
    // the start. shots() returns to the same size.
    f.window().resize(1366, 768);
    f.open(QStringLiteral("/contracte"));
    if (!TestWait::until([&] { return dashboard(f) != nullptr; }))
        return nullptr;
    dashboard(f)->select(entry);
    Screen *s = nullptr;
    // The lambda assigns `s` while it polls, and the && keeps seIncarca() away from a null
    // pointer. Waiting for the end of the load also means that the screen's first "list" request
    // is already in the log when a test starts counting.
    if (!TestWait::until([&] { return (s = f.find<Screen>(name)) && !s->seIncarca(); }))
        return nullptr;
    // Widgets added to a shown page show on the next turn of the loop.
    if (!TestWait::settled(f))
        return nullptr;
    return s;
}

// Filters the server's whole log, so the counts only grow during a test: after two updates the
// next one is number 3 and has index 2. The requests are copied out, which lets a test keep one
// while later requests arrive.
QList<fake::Request> calls(GuiFixture &f, const QString &path, const QString &action)
{
    QList<fake::Request> out;
    for (const fake::Request &r : f.server().requests()) {
        if (r.path == path && r.action() == action)
            out << r;
    }
    return out;
}

// Not hidden on purpose up to `root`: a widget just added to a shown page
// counts before the loop shows it; the ones a rebuild took away do not.
bool present(QWidget *w, QWidget *root)
{
    // isHidden() is also true for a widget that was created but not shown yet; the attribute tells
    // that case from a real hide() or show(). One ancestor hidden on purpose rules out everything
    // below it, such as the page of a tab that is not in front. `root` itself is not looked at.
    for (QWidget *p = w; p && p != root; p = p->parentWidget()) {
        if (p->testAttribute(Qt::WA_WState_ExplicitShowHide) && p->isHidden())
            return false;
    }
    return true;
}

// findChildren() goes through the whole tree in the order of the child lists, so for widgets added
// one after another the result can be compared as an order on screen. Widgets a rebuild has hidden
// but not yet deleted are dropped by present(); without that, old and new rows would be counted
// together.
template<typename T = QWidget>
QList<T *> shownChildren(QWidget *root, const QString &name)
{
    QList<T *> out;
    for (T *w : root->findChildren<T *>(name)) {
        if (present(w, root))
            out << w;
    }
    return out;
}

// The property is read as text, so numeric ids are compared as strings, for example {"10", "2"}. A
// widget that lacks the property adds an empty string instead of being skipped, which makes a
// misspelt property name show up in the comparison.
QStringList keysOf(QWidget *root, const QString &name, const char *property)
{
    QStringList out;
    for (QWidget *w : shownChildren(root, name))
        out << w->property(property).toString();
    return out;
}

// Null when no visible row carries the id. Screens build their rows anew after a load, so fetch
// the row again after each reload instead of holding on to the pointer.
QWidget *rowOf(QWidget *root, const QString &name, qint64 id)
{
    for (QWidget *w : shownChildren(root, name)) {
        if (w->property("templateId").toLongLong() == id)
            return w;
    }
    return nullptr;
}

// Null has two meanings here: there is no such row, or the row has no such control. A test that
// expects a control to be missing should therefore also prove that the row exists. The control
// itself is not passed through present().
template<typename T = QToolButton>
T *inRow(QWidget *root, const QString &rowName, qint64 id, const QString &name)
{
    QWidget *row = rowOf(root, rowName, id);
    return row ? row->findChild<T *>(name) : nullptr;
}

// A missing bar reads as an empty text, so a waiting comparison keeps polling instead of following
// a null pointer. With a null QString as name, findChild() takes the first MessageBar under `root`
// whatever it is called; the form checks find the dialog's bar that way.
QString barText(QWidget *root, const QString &name)
{
    auto *b = root->findChild<MessageBar *>(name);
    return b ? b->text() : QString();
}

// The four bytes of a ZIP entry's signature, with which a .docx file begins, then the tail. They
// count in sizes: a tail of 1532 bytes makes a file of 1536.
QByteArray docxLike(const QByteArray &tail) { return QByteArray("PK\x03\x04") + tail; }

// Ends at the width openEntry() chose, so the steps after a picture run in the same layout as
// those before it. Without the last resize they would go on at 800 by 600.
void shots(GuiFixture &f, const QString &name, QWidget *w = nullptr)
{
    f.window().resize(1366, 768);
    QCoreApplication::processEvents(); // the new size laid out
    f.shot(name + QStringLiteral("_1366"), w);
    f.window().resize(800, 600);
    QCoreApplication::processEvents(); // the new size laid out
    f.shot(name + QStringLiteral("_800"), w);
    f.window().resize(1366, 768);
}

// Runs `fn` on the dialog of this name once it is up (polling, since it
// may be asked inside a request's answer).
void onDialog(const QString &name, std::function<void(QWidget *)> fn)
{
    // Must be called before the click that opens the dialog: a modal dialog runs its own event
    // loop inside that click, and the test's next line is reached only after it closes. The
    // callback may use the test's locals by reference as long as the dialog opens and closes
    // within their scope.
    auto *poll = new QTimer(qApp);
    // 400 ticks of 20 ms give the dialog about 8 seconds. When the time runs out the timer just
    // goes away and reports nothing, so the caller has to check something the callback sets, as
    // roundTrip() does with the dialog's title.
    auto ticks = std::make_shared<int>(400);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, name, fn, ticks] {
        if (--*ticks == 0)
            poll->deleteLater();
        // The name is compared on every tick, so another modal dialog in front is left alone and
        // the polling goes on until the wanted one is up.
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || m->objectName() != name)
            return;
        // The timer is given up before the callback runs, so one call of onDialog() serves one
        // dialog; a second dialog of the same name needs a second call.
        poll->deleteLater();
        fn(m);
    });
    poll->start(20);
}

// The object names focus visits by Tab from `start`, once round.
QStringList tabChain(QWidget *start, int steps)
{
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // window is activated first; if that does not succeed the chain is empty and the callers'
    // contains() checks fail.
    QStringList out;
    start->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(start->window()))
        return out;
    start->setFocus();
    // `steps` is a limit, not a count of widgets: it has to be large enough to reach the names a
    // test asks for. The start widget is not recorded, and a name appears once for each widget
    // that carries it, as with a row of chips.
    for (int i = 0; i < steps; ++i) {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            break;
        QTest::keyClick(w, Qt::Key_Tab);
        if (QWidget *now = QApplication::focusWidget())
            out << now->objectName();
    }
    return out;
}
} // namespace

// The tests that use the window build their own GuiFixture, so requests, scripted replies and
// sample data do not pass from one to the next. What they share are the three folders below, which
// last for the whole run, and the process runner, which init() renews. A new test needs file names
// of its own in `files`, or it meets the files of an earlier one.
class TestContracteBiblioteca : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    QTemporaryDir bin;
    // Stays empty. Pointing the program lookup at it is how roundTripEdges() gets a machine
    // without LibreOffice.
    QTemporaryDir noBin;
    // The files the user picks or saves. They are kept between tests.
    QTemporaryDir files;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::ensure();
        // The lookup needs a file that exists and may be executed, so the stub gets its
        // permissions after it is written; QFile creates files without the execute bit. Starting
        // it goes to the recording runner, so the script's content does not matter.
        QFile lo(bin.filePath(QStringLiteral("libreoffice")));
        QVERIFY(lo.open(QIODevice::WriteOnly));
        lo.write("#!/bin/sh\n");
        lo.close();
        lo.setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
        // The desktop's opener, used when the user picks choice 1 in the question about the
        // missing Word; choice 2 starts LibreOffice.
        QFile op(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(op.open(QIODevice::WriteOnly));
        op.write("#!/bin/sh\n");
        op.close();
        op.setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    }
    void init()
    {
        // A new runner for each test, so programs() begins empty and can be compared as a whole.
        // The answers are filed by the way of starting: xdg-open is run and waited for, so it
        // needs a finished result, while LibreOffice is started detached and needs only the word
        // that it started.
        runner = std::make_shared<FakeProcessRunner>();
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        runner->detachedResults.insert(QStringLiteral("libreoffice"), true);
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({bin.path()});
        // Several tests expect this folder to be empty or to hold exactly one copy, while
        // documentsFiles() ends with a copy left in it on purpose. Without this line the result
        // would depend on the order of the tests.
        QDir(editCopies().folder).removeRecursively();
    }
    void cleanup()
    {
        // The fixture is a local of the test and is already gone here, so the runner and the
        // folder list can be reset without a screen still using them. The events it left in the
        // queue are handled before the next init().
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
        QApplication::processEvents();
    }

    // Groups and chips in the order of their lower-cased labels, the unknown
    // key as its own grey group without a chip; the copied template's mark.
    void globalGroupsAndChips()
    {
        // This account is an ordinary subscriber of a school unit: it sees the library but not the
        // button for its administration, which is checked below.
        GuiFixture f;
        auto *lib = openEntry<TemplateLibraryScreen>(f, QStringLiteral("secretar"), Navigation::biblioteca,
                                                     QStringLiteral("templateLibrary"));
        QVERIFY(lib);
        const QList<fake::Request> lists = calls(f, kGlobal, QStringLiteral("list"));
        QCOMPARE(lists.size(), 1);
        QVERIFY(!lists[0].hasQuery(QStringLiteral("q")));
        // The sorting uses the visible labels, not the keys. "instiintare" stands last because its
        // label starts with "Î", whose code lies after "z"; by key it would come before
        // "regulament". "formular_special" appears among the groups and is missing from the chips.
        QCOMPARE(keysOf(lib, QStringLiteral("templateGrup"), "categorie"),
                 (QStringList{"act_aditional", "adeverinta", "anexa", "cerere", "contract", "fisa_post",
                              "formular_special", "regulament", "instiintare"}));
        QCOMPARE(keysOf(lib, QStringLiteral("templateChip"), "categorie"),
                 (QStringList{"", "act_aditional", "adeverinta", "anexa", "cerere", "contract", "fisa_post", "regulament", "instiintare"}));
        // Inside a group by name: "de elev" before "de salariat".
        ExpandableCard *adeverinte = shownChildren<ExpandableCard>(lib, QStringLiteral("templateGrup"))[1];
        QCOMPARE(keysOf(adeverinte, QStringLiteral("templateRand"), "templateId"), (QStringList{"10", "2"}));
        // Template 1 has been copied already: the mark takes the place of the add button. The
        // check for the mark comes first and proves that the row exists, so the missing button on
        // the next line is not just a missing row.
        QVERIFY(inRow<QLabel>(lib, QStringLiteral("templateRand"), 1, QStringLiteral("templateDejaClonat")));
        QVERIFY(!inRow(lib, QStringLiteral("templateRand"), 1, QStringLiteral("templateAdauga")));
        QVERIFY(inRow(lib, QStringLiteral("templateRand"), 2, QStringLiteral("templateAdauga")));
        // The sizes test the change of unit at 1024: 1023 is one short of it and stays in bytes,
        // while the 1536-byte file in administration() is shown as 1.5 KB. One decimal is kept
        // even when it is zero, as in "1.0 MB".
        QCOMPARE(inRow<QLabel>(lib, QStringLiteral("templateRand"), 8, QStringLiteral("templateDimensiune"))->text(),
                 QStringLiteral("1.0 MB"));
        QCOMPARE(inRow<QLabel>(lib, QStringLiteral("templateRand"), 6, QStringLiteral("templateDimensiune"))->text(),
                 QStringLiteral("1023 B"));
        // A row without a known file type still has its badge label, only without text, so the
        // label may be read without a null check.
        QCOMPARE(inRow<QLabel>(lib, QStringLiteral("templateRand"), 9, QStringLiteral("templateBadge"))->text(), QString());
        QCOMPARE(inRow<QLabel>(lib, QStringLiteral("templateRand"), 10, QStringLiteral("templateBadge"))->text(),
                 QStringLiteral("DOCX"));
        // Checked for this account only; administration() signs in with one that has the button.
        QVERIFY(!f.find<QPushButton>(QStringLiteral("templateGestionare")));
        shots(f, QStringLiteral("biblioteca_globala"));

        // A chip shows its category alone; pressed again, everything.
        auto chip = [&](const QString &key) {
            // The chip is looked up at each press because the screen may have rebuilt its chips
            // since the last one. Both returns have to give the same pointer type, since the
            // lambda's return type is deduced; hence the cast on the null.
            for (QWidget *w : shownChildren(lib, QStringLiteral("templateChip"))) {
                if (w->property("categorie").toString() == key)
                    return qobject_cast<QPushButton *>(w);
            }
            return static_cast<QPushButton *>(nullptr);
        };
        CLICK(chip(QStringLiteral("cerere")));
        WAIT_COMPARE(keysOf(lib, QStringLiteral("templateGrup"), "categorie"), QStringList{"cerere"});
        QCOMPARE(*lib->categorie(), QStringLiteral("cerere"));
        CLICK(chip(QStringLiteral("cerere")));
        // Nine groups again, the unknown one included: pressing the chosen chip takes the filter
        // off and does not just choose another category.
        WAIT_COMPARE(keysOf(lib, QStringLiteral("templateGrup"), "categorie").size(), 9);
        CLICK(chip(QStringLiteral("regulament")));
        WAIT_COMPARE(keysOf(lib, QStringLiteral("templateGrup"), "categorie"), QStringList{"regulament"});
        CLICK(chip(QString()));
        WAIT_COMPARE(keysOf(lib, QStringLiteral("templateGrup"), "categorie").size(), 9);
        // The chips sort out what is already loaded, so the request from the opening is still the
        // only one. In the document store the chips are a filter of the server, see
        // documentsFilters().
        QVERIFY(calls(f, kGlobal, QStringLiteral("list")).size() == 1); // chips ask nothing

        // A chosen category the search does not match: an empty area, not the empty text.
        CLICK(chip(QStringLiteral("cerere")));
        QVERIFY(f.type(QStringLiteral("templateCautare"), QStringLiteral("  salariat ")));
        QCOMPARE(calls(f, kGlobal, QStringLiteral("list")).size(), 1); // typing asks nothing
        QTest::keyClick(f.find<QLineEdit>(QStringLiteral("templateCautare")), Qt::Key_Return);
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("list")).size(), 2);
        QCOMPARE(calls(f, kGlobal, QStringLiteral("list")).last().queryValue(QStringLiteral("q")), QStringLiteral("salariat"));
        WAIT_VERIFY(!lib->seIncarca());
        // templates() is the list as the server sent it, before the chip is applied. The one match
        // is not of the category "cerere", so no group is shown; yet the empty text stays away,
        // because it goes by the loaded list and not by what is visible.
        QCOMPARE(lib->templates().size(), 1);
        QVERIFY(keysOf(lib, QStringLiteral("templateGrup"), "categorie").isEmpty());
        QVERIFY(!f.find<QLabel>(QStringLiteral("templateGol")));
        QCOMPARE(*lib->categorie(), QStringLiteral("cerere")); // kept over reloads

        // Blanks are no search; the clear button empties and reloads.
        QVERIFY(f.type(QStringLiteral("templateCautare"), QStringLiteral("   ")));
        QTest::keyClick(f.find<QLineEdit>(QStringLiteral("templateCautare")), Qt::Key_Return);
        // Three blanks are trimmed to nothing. The list is still loaded again, as the count of 3
        // shows, but the key "q" is left out instead of being sent empty.
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("list")).size(), 3);
        QVERIFY(!calls(f, kGlobal, QStringLiteral("list")).last().hasQuery(QStringLiteral("q")));
        QVERIFY(f.type(QStringLiteral("templateCautare"), QStringLiteral("zzz")));
        // "zzz" was typed but not confirmed with Enter, so it has reached no request. The clear
        // action empties the field and loads at once, without a further key.
        f.find<QLineEdit>(QStringLiteral("templateCautare"))
            ->findChild<QAction *>(QStringLiteral("templateCautareSterge"))
            ->trigger();
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("list")).size(), 4);
        QVERIFY(!calls(f, kGlobal, QStringLiteral("list")).last().hasQuery(QStringLiteral("q")));
        QCOMPARE(f.text(QStringLiteral("templateCautare")), QString());
        CLICK(f.find<QToolButton>(QStringLiteral("templateReincarca")));
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("list")).size(), 5);

        // A failed list is an empty library.
        f.server().on(kGlobal, QStringLiteral("list"), fake::Reply::json(R"({"success":false,"message":"x"})"));
        CLICK(f.find<QToolButton>(QStringLiteral("templateReincarca")));
        // The answer carries a message, but the library shows its empty text instead of an error,
        // and the row of chips is hidden with it.
        WAIT_VERIFY(f.find<QLabel>(QStringLiteral("templateGol")));
        QVERIFY(!GuiFixture::isShown(f.find<QWidget>(QStringLiteral("templateChips"))));
    }

    // The details, a copy into the own library and the downloads.
    void globalActions()
    {
        GuiFixture f;
        auto *lib = openEntry<TemplateLibraryScreen>(f, QStringLiteral("secretar"), Navigation::biblioteca,
                                                     QStringLiteral("templateLibrary"));
        QVERIFY(lib);
        // The details of a template with a source and tags; closed.
        QStringList lines;
        // Scheduled before the click, because click() on the row returns only after the details
        // are closed; the lambda runs inside the dialog's own event loop. It gathers the texts
        // into `lines`, and the comparison comes afterwards. A failed check inside the lambda
        // leaves the lambda only.
        QTimer::singleShot(0, [&] {
            WAIT_VERIFY(f.find(QStringLiteral("templateDetalii")));
            QWidget *d = f.find(QStringLiteral("templateDetalii"));
            for (QLabel *l : d->findChildren<QLabel *>(QStringLiteral("templateDetaliu")))
                lines << l->text();
            lines << f.find<QLabel>(QStringLiteral("templateDetaliuDescriere"))->text();
            // Records whether the details offer to add the template. Template 1 has already been
            // copied, so the last entry expected below is "0".
            lines << QString::number(bool(f.find(QStringLiteral("templateDetaliiAdauga"))));
            shots(f, QStringLiteral("biblioteca_detalii"), d->window());
            QVERIFY(f.click(QStringLiteral("templateDetaliiInchide")));
        });
        qobject_cast<TapCard *>(rowOf(lib, QStringLiteral("templateRand"), 1))->click();
        QCOMPARE(lines, (QStringList{"<b>Categorie:</b> Cerere", "<b>Fișier:</b> Cerere_concediu.docx", "<b>Dimensiune:</b> 0 B",
                                     "<b>Sursă oficială:</b> Codul muncii", "<b>Etichete:</b> concediu, personal",
                                     "<b>Descărcări:</b> 4", "Cerere de concediu de odihnă", "0"}));

        // Adding from the details: the copy, the message, the check mark.
        Dialogs::setNextChoice(2);
        // The choice set above answers the details without showing them; 2 stands for adding, as
        // the clone request on the next line proves.
        qobject_cast<TapCard *>(rowOf(lib, QStringLiteral("templateRand"), 2))->click();
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("clone")).size(), 1);
        QCOMPARE(calls(f, kGlobal, QStringLiteral("clone"))[0].body, QByteArray(R"({"id":2})"));
        WAIT_COMPARE(barText(lib, QStringLiteral("templateMesaj")),
                     QStringLiteral("Adăugat — vezi în \"Biblioteca mea\" și poți edita în Word"));
        // The row changes in place of the add button being pressed again: once the copy exists,
        // the same template shows the mark that template 1 had from the start.
        WAIT_VERIFY(inRow<QLabel>(lib, QStringLiteral("templateRand"), 2, QStringLiteral("templateDejaClonat")));
        QCOMPARE(lib->findChild<MessageBar *>(QStringLiteral("templateMesaj"))->level(), MessageBar::Level::Success);

        // A refused copy keeps the add button and says why.
        f.server().on(kGlobal, QStringLiteral("clone"), fake::Reply::json(R"({"success":false})"));
        CLICK(inRow(lib, QStringLiteral("templateRand"), 3, QStringLiteral("templateAdauga")));
        // The refusal has no message of its own, so the bar falls back on the plain "Eroare". A
        // message from the server is shown as it is, as with "Interzis" in administration().
        WAIT_COMPARE(barText(lib, QStringLiteral("templateMesaj")), QStringLiteral("Eroare"));
        QVERIFY(inRow(lib, QStringLiteral("templateRand"), 3, QStringLiteral("templateAdauga")));

        // Download: the save dialog with the name's last part, the file, the message.
        // A link planted under the chosen name is replaced, never followed.
        const QString target = files.filePath(QStringLiteral("salvat.docx"));
        const QString elsewhere = files.filePath(QStringLiteral("altundeva.txt"));
        {
            // The inner block closes the file, so its text is on disk before the link is made and
            // the download runs.
            QFile e(elsewhere);
            QVERIFY(e.open(QIODevice::WriteOnly));
            e.write("neatins");
        }
        // The link stands at `target` and points to `elsewhere`. A save that simply opened the
        // chosen name for writing would put the contract into altundeva.txt.
        QVERIFY(QFile::link(elsewhere, target));
        Dialogs::setNextSaveAs(target);
        CLICK(inRow(lib, QStringLiteral("templateRand"), 4, QStringLiteral("templateDescarca")));
        // The bar names the template's own file, not the name the user chose: the file on disk is
        // called salvat.docx.
        WAIT_COMPARE(barText(lib, QStringLiteral("templateMesaj")), QStringLiteral("Salvat: Contract_prestari.docx"));
        QCOMPARE(Dialogs::lastSaveAs().title, QStringLiteral("Salvează template-ul"));
        QVERIFY(Dialogs::lastSaveAs().suggestedPath.endsWith(QStringLiteral("/Contract_prestari.docx")));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("PK"));
        // Together with the text read back below, this shows that the save put a new file under
        // the name: it is a regular file, readable and writable by its owner alone, and the linked
        // file still says "neatins".
        QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(PrivateFileCheck::modeOf(target), 0600);
        QFile other(elsewhere);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("neatins"));
        // The download is a request with its values in the query, so id and token are looked for
        // there and not in a body. The token changes with the sign-in, so it is only required to
        // be present.
        const fake::Request *dl = f.server().last(QStringLiteral("download"));
        QCOMPARE(dl->queryValue(QStringLiteral("id")), QStringLiteral("4"));
        QVERIFY(!dl->queryValue(QStringLiteral("token")).isEmpty());

        // A server path in the name is not offered as a folder.
        f.server().on(kGlobal, QStringLiteral("list"),
                      fake::Reply::json(R"({"success":true,"data":[{"id":4,"categorie":"contract","denumire":"X",)"
                                        R"("fisier_nume":"../../etc/Contract.docx"}]})"));
        CLICK(f.find<QToolButton>(QStringLiteral("templateReincarca")));
        // The new length is waited for before the loading flag: right after the click the flag
        // could still be false from before, while a list of one can only be the scripted answer.
        WAIT_COMPARE(lib->templates().size(), 1);
        WAIT_VERIFY(!lib->seIncarca());
        // No value means that the user cancels the save dialog. What the dialog was offered is
        // recorded all the same, so "../../etc/Contract.docx" can be seen to shrink to
        // "Contract.docx" without writing a file.
        Dialogs::setNextSaveAs(std::nullopt);
        CLICK(inRow(lib, QStringLiteral("templateRand"), 4, QStringLiteral("templateDescarca")));
        WAIT_VERIFY(Dialogs::lastSaveAs().suggestedPath.endsWith(QStringLiteral("/Contract.docx")));
        QVERIFY(!Dialogs::lastSaveAs().suggestedPath.contains(QStringLiteral("..")));

        // A refused download, and a write that fails.
        f.server().on(kGlobal, QStringLiteral("download"), fake::Reply::text("nu", 404, "text/plain"));
        CLICK(inRow(lib, QStringLiteral("templateRand"), 4, QStringLiteral("templateDescarca")));
        WAIT_COMPARE(barText(lib, QStringLiteral("templateMesaj")), QStringLiteral("Eroare la descărcare"));
        // Drops the scripted 404, so the download itself works again. The list's script goes with
        // it and is set anew below.
        f.server().clearScript();
        f.server().on(kGlobal, QStringLiteral("list"),
                      fake::Reply::json(R"({"success":true,"data":[{"id":4,"categorie":"contract","denumire":"X","fisier_nume":"C.docx"}]})"));
        // The folder lipsa/dosar does not exist and is not created by the save, so here the bytes
        // arrive and the write fails. That gives a message other than the one for a failed
        // download.
        Dialogs::setNextSaveAs(files.filePath(QStringLiteral("lipsa/dosar/C.docx")));
        CLICK(inRow(lib, QStringLiteral("templateRand"), 4, QStringLiteral("templateDescarca")));
        WAIT_VERIFY(barText(lib, QStringLiteral("templateMesaj")).startsWith(QStringLiteral("Fișierul nu a putut fi salvat")));
        QCOMPARE(lib->findChild<MessageBar *>(QStringLiteral("templateMesaj"))->level(), MessageBar::Level::Error);
    }

    // The super-administrator's page: the form's checks, the upload with its
    // nulls, the update clearing an emptied source, a refusal that gives the
    // typed form back, delete after the question, and the library reloaded.
    void administration()
    {
        // This account is the one with the right to administer the library.
        GuiFixture f;
        auto *lib = openEntry<TemplateLibraryScreen>(f, QStringLiteral("contracte"), Navigation::biblioteca,
                                                     QStringLiteral("templateLibrary"));
        QVERIFY(lib);
        QPushButton *manage = f.find<QPushButton>(QStringLiteral("templateGestionare"));
        QVERIFY(manage);
        // Taken before the page opens and compared near the end, where a higher count shows that
        // the administration loaded lists of its own.
        const int listsBefore = calls(f, kGlobal, QStringLiteral("list")).size();
        CLICK(manage);
        TemplateAdminScreen *admin = nullptr;
        WAIT_VERIFY((admin = f.find<TemplateAdminScreen>(QStringLiteral("templateAdmin"))) && !admin->seIncarca());
        QCOMPARE(shownChildren(admin, QStringLiteral("templateAdminCard")).size(), 10);
        QCOMPARE(inRow<QLabel>(admin, QStringLiteral("templateAdminCard"), 1, QStringLiteral("templateAdminSubtitlu"))->text(),
                 QStringLiteral("Cerere_concediu.docx · 0 B · 4 descărcări · Codul muncii"));
        shots(f, QStringLiteral("biblioteca_admin"));

        // A new template: the checks in order, the file, the upload.
        CLICK(f.find<QPushButton>(QStringLiteral("templateAdminAdauga")));
        // The form does not block the click that opens it, so the test goes on in line while it is
        // open. The details in globalActions() need their steps scheduled beforehand.
        QWidget *form = f.waitForDialog(QStringLiteral("templateForm"));
        QVERIFY(form);
        QCOMPARE(f.find<QComboBox>(QStringLiteral("templateFormCategorie"))->currentText(), QStringLiteral("Cerere"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("templateFormCategorie"))->count(), 18);
        QCOMPARE(f.find<QPushButton>(QStringLiteral("templateFormFisier"))->text(), QStringLiteral("Alege fișier *"));
        QVERIFY(f.type(QStringLiteral("templateFormDenumire"), QStringLiteral("   ")));
        QVERIFY(f.click(QStringLiteral("templateFormSalveaza")));
        // Name and file are both missing, and the name is reported first. Blanks count as an empty
        // name. The form stays open after each failed check, so the next attempt works on the same
        // fields.
        QCOMPARE(barText(form, QString()), QStringLiteral("Denumirea e obligatorie"));
        QVERIFY(f.type(QStringLiteral("templateFormDenumire"), QStringLiteral("  Decizie de numire  ")));
        QVERIFY(f.click(QStringLiteral("templateFormSalveaza")));
        QCOMPARE(barText(form, QString()), QStringLiteral("Selectează un fișier"));
        QVERIFY(form->isVisible());
        QFile picked(files.filePath(QStringLiteral("Decizie.docx")));
        QVERIFY(picked.open(QIODevice::WriteOnly));
        // 4 bytes of signature and 1532 of filling make 1536, which is 1.5 times 1024: hence "1.5
        // KB" below and the same 1536 after decoding the uploaded text.
        picked.write(docxLike(QByteArray(1532, 'x')));
        picked.close();
        // The next pick has to be set before the button is pressed, since the press takes it at
        // once. The file was closed above, so its whole content is there to be read.
        Dialogs::setNextFile(picked.fileName());
        QVERIFY(f.click(QStringLiteral("templateFormFisier")));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("templateFormFisier"))->text(), QStringLiteral("Fișier nou: Decizie.docx"));
        QCOMPARE(f.find<QLabel>(QStringLiteral("templateFormDimensiune"))->text(), QStringLiteral("1.5 KB"));
        QCOMPARE(Dialogs::lastPickFile().title, QStringLiteral("Selectează fișierul template"));
        auto *cat = f.find<QComboBox>(QStringLiteral("templateFormCategorie"));
        // Selected by the stored key and not by position or label, so the test does not depend on
        // the order of the 18 entries.
        cat->setCurrentIndex(cat->findData(QStringLiteral("decizie")));
        shots(f, QStringLiteral("biblioteca_admin_formular"), form->window());
        QVERIFY(f.click(QStringLiteral("templateFormSalveaza")));
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("upload")).size(), 1);
        const fake::Request up = calls(f, kGlobal, QStringLiteral("upload"))[0];
        // A new template sends all seven keys, with null for the optional texts left empty. An
        // update works differently, see below.
        QCOMPARE(up.bodyKeys(),
                 (QStringList{"categorie", "denumire", "descriere", "sursa_oficiala", "tags", "fisier_nume", "fisier_base64"}));
        QCOMPARE(up.bodyText("categorie"), QStringLiteral("decizie"));
        QCOMPARE(up.bodyText("denumire"), QStringLiteral("Decizie de numire"));
        QVERIFY(up.bodyValue("sursa_oficiala")->is_null());
        QVERIFY(up.bodyValue("tags")->is_null());
        QCOMPARE(QByteArray::fromBase64(up.bodyText("fisier_base64").toLatin1()).size(), 1536);
        WAIT_COMPARE(shownChildren(admin, QStringLiteral("templateAdminCard")).size(), 11);

        // Editing: no file picked sends none; an emptied source goes out empty.
        CLICK(inRow(admin, QStringLiteral("templateAdminCard"), 1, QStringLiteral("templateAdminEditeaza")));
        QVERIFY((form = f.waitForDialog(QStringLiteral("templateForm"))));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("templateFormFisier"))->text(),
                 QStringLiteral("Înlocuiește (Cerere_concediu.docx)"));
        QCOMPARE(f.text(QStringLiteral("templateFormSursa")), QStringLiteral("Codul muncii"));
        QVERIFY(f.type(QStringLiteral("templateFormSursa"), QStringLiteral("  ")));
        QVERIFY(f.type(QStringLiteral("templateFormTags"), QStringLiteral(" concediu ")));
        QVERIFY(f.click(QStringLiteral("templateFormSalveaza")));
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("update")).size(), 1);
        const fake::Request upd = calls(f, kGlobal, QStringLiteral("update"))[0];
        // The two file keys are left out altogether when no new file is picked, so the update does
        // not speak of the stored file at all.
        QCOMPARE(upd.bodyKeys(), (QStringList{"id", "categorie", "denumire", "descriere", "sursa_oficiala", "tags"}));
        // An emptied source is sent as an empty text and not as null. In an update the empty text
        // is what clears the old value "Codul muncii", so the two must not be mixed up.
        QCOMPARE(upd.bodyText("sursa_oficiala"), QString());
        QCOMPARE(upd.bodyText("tags"), QStringLiteral("concediu"));
        WAIT_COMPARE(barText(admin, QStringLiteral("templateAdminMesaj")), QStringLiteral("Template actualizat."));
        WAIT_VERIFY(!admin->seIncarca());

        // A refusal gives the form back as typed, with the picked file.
        f.server().on(kGlobal, QStringLiteral("update"), fake::Reply::json(R"({"success":false,"message":"Interzis"})"));
        CLICK(inRow(admin, QStringLiteral("templateAdminCard"), 2, QStringLiteral("templateAdminEditeaza")));
        QVERIFY((form = f.waitForDialog(QStringLiteral("templateForm"))));
        QVERIFY(f.type(QStringLiteral("templateFormDenumire"), QStringLiteral("Nume nou")));
        Dialogs::setNextFile(picked.fileName());
        QVERIFY(f.click(QStringLiteral("templateFormFisier")));
        QVERIFY(f.click(QStringLiteral("templateFormSalveaza")));
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("update")).size(), 2);
        // The first six keys are those of an update without a file; mid(6) leaves the two that a
        // newly picked file adds at the end.
        QCOMPARE(calls(f, kGlobal, QStringLiteral("update"))[1].bodyKeys().mid(6), (QStringList{"fisier_nume", "fisier_base64"}));
        WAIT_COMPARE(barText(admin, QStringLiteral("templateAdminMesaj")), QStringLiteral("Interzis"));
        // The form comes back as a new dialog after the refusal. The pointer from the first one
        // must not be used any more, so the fields are looked up again through the fixture.
        WAIT_VERIFY(f.find(QStringLiteral("templateForm")));
        QCOMPARE(f.text(QStringLiteral("templateFormDenumire")), QStringLiteral("Nume nou"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("templateFormFisier"))->text(), QStringLiteral("Fișier nou: Decizie.docx"));
        QVERIFY(f.click(QStringLiteral("templateFormAnuleaza")));
        WAIT_VERIFY(!f.find(QStringLiteral("templateForm")));
        // Without this the scripted refusal would answer each later update too.
        f.server().clearScript();
        WAIT_VERIFY(!admin->seIncarca());

        // Delete: "no" sends nothing, "yes" deletes.
        Dialogs::setNextConfirm(false);
        CLICK(inRow(admin, QStringLiteral("templateAdminCard"), 3, QStringLiteral("templateAdminSterge")));
        QCOMPARE(calls(f, kGlobal, QStringLiteral("delete")).size(), 0);
        Dialogs::setNextConfirm(true);
        CLICK(inRow(admin, QStringLiteral("templateAdminCard"), 3, QStringLiteral("templateAdminSterge")));
        // Exactly one request after two presses: this also shows that the press answered with "no"
        // did not send one late.
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("delete")).size(), 1);
        QCOMPARE(calls(f, kGlobal, QStringLiteral("delete"))[0].body, QByteArray(R"({"id":3})"));
        // Both conditions are needed: during a load the row could be missing only because the
        // cards are being rebuilt.
        WAIT_VERIFY(!admin->seIncarca() && !rowOf(admin, QStringLiteral("templateAdminCard"), 3));

        // Back in the library, which loads again.
        const int listsNow = calls(f, kGlobal, QStringLiteral("list")).size();
        // Leaving the administration makes the library below load once more. It would otherwise
        // still show the template deleted here.
        f.router().pop();
        WAIT_COMPARE(calls(f, kGlobal, QStringLiteral("list")).size(), listsNow + 1);
        QVERIFY(listsNow > listsBefore);
        WAIT_VERIFY(!lib->seIncarca());
        // Ten at the start, one uploaded, one deleted: ten again.
        QCOMPARE(lib->templates().size(), 10);
    }

    // The rules of the form without a window or a server: what check() refuses, in which order,
    // and how an empty text differs between upload and update.
    void templateFormValues()
    {
        TemplateGlobal t;
        t.id = 5;
        t.categorie = QStringLiteral("raport");
        t.denumire = QStringLiteral("R");
        t.sursaOficiala = QStringLiteral("S");
        t.fisierNume = QStringLiteral("r.docx");
        TemplateForm f = TemplateForm::of(t);
        // An existing template passes without a picked file, because it already has one. The new
        // form further down has none and is refused until a file is picked.
        QCOMPARE(f.check(), QString());
        f.denumire = QStringLiteral(" ");
        QCOMPARE(f.check(), QStringLiteral("Denumirea e obligatorie"));
        TemplateForm nou;
        nou.denumire = QStringLiteral("x");
        QCOMPARE(nou.check(), QStringLiteral("Selectează un fișier"));
        QCOMPARE(nou.fileButtonText(), QStringLiteral("Alege fișier *"));
        nou.picked = FilePickerHelper::PickedFile{QStringLiteral("a.pdf"), QByteArray("1")};
        QCOMPARE(nou.fileButtonText(), QStringLiteral("Fișier nou: a.pdf"));
        QCOMPARE(nou.check(), QString());
        // In an upload a blank optional text becomes "no value", which goes out as null.
        QVERIFY(!nou.upload().sursaOficiala);
        QCOMPARE(nou.upload().fisierNume, QStringLiteral("a.pdf"));
        f.sursaOficiala.clear();
        // value_or() tells the two cases apart: "none" would mean that the source was left out,
        // while the expected empty text means that it is sent and clears the old one.
        QCOMPARE(f.update().sursaOficiala.value_or(QStringLiteral("none")), QString());
        // No picked file, no bytes: the update leaves the stored file alone.
        QVERIFY(!f.update().bytes);
    }

    // Both tabs of a school unit, the rows' marks, properties with the
    // sharing key, the download without a file name, cloning, delete.
    void ownLibrary()
    {
        // The account of a school unit, which is why there is a second tab and a switch for
        // sharing.
        GuiFixture f;
        auto *own = openEntry<BibliotecaMeaScreen>(f, QStringLiteral("secretar"), Navigation::bibliotecaMea,
                                                   QStringLiteral("bibliotecaMea"));
        QVERIFY(own);
        QCOMPARE(own->tabs()->count(), 2);
        QCOMPARE(own->tabs()->tabText(1), QStringLiteral("Bibliotecă școli"));
        QCOMPARE(keysOf(own, QStringLiteral("bibliotecaGrup"), "cheie"),
                 (QStringList{"act_aditional", "cerere", "contract", "regulament", "instiintare"}));
        // The presence and the absence of a mark are checked on different rows, so neither a mark
        // on every row nor one on none would pass.
        QVERIFY(inRow<QWidget>(own, QStringLiteral("bibliotecaRand"), 2, QStringLiteral("bibliotecaChipContract")));
        QVERIFY(!inRow<QWidget>(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaChipContract")));
        QVERIFY(inRow<QWidget>(own, QStringLiteral("bibliotecaRand"), 3, QStringLiteral("bibliotecaChipPartajat")));
        QCOMPARE(inRow<QLabel>(own, QStringLiteral("bibliotecaRand"), 2, QStringLiteral("templateBadge"))->text(),
                 QStringLiteral("📋"));
        // Template 4 has no file name, so its row has no file label. The download below and the
        // "no file name" case of roundTripEdges() use the same template and fall back on
        // "template.docx".
        QVERIFY(!inRow<QLabel>(own, QStringLiteral("bibliotecaRand"), 4, QStringLiteral("bibliotecaFisier")));
        QCOMPARE(inRow<QLabel>(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaFisier"))->text(),
                 QStringLiteral("Cerere_concediu.docx · 0 B · din \"Cerere de concediu\""));
        shots(f, QStringLiteral("biblioteca_mea"));
        // The page has to be in front before its rows are asked for, because present() leaves out
        // everything on a hidden page.
        own->tabs()->setCurrentIndex(1);
        // The groups are headed by the names of the schools and are not in alphabetical order:
        // "Școala" comes before "Colegiul". Templates without a known source have a group of their
        // own at the end.
        QCOMPARE(keysOf(own, QStringLiteral("scoliGrup"), "cheie"),
                 (QStringList{"Școala Gimnazială nr. 10 Bacău", "Colegiul Național „Ferdinand I” Bacău", "Sursă necunoscută"}));
        ExpandableCard *first = shownChildren<ExpandableCard>(own, QStringLiteral("scoliGrup"))[0];
        QCOMPARE(keysOf(first, QStringLiteral("bibliotecaRand"), "templateId"), (QStringList{"6", "8"}));
        // A template of another school can be copied but not changed in place. The comparison
        // above has shown that row 6 exists, so the missing controls are really missing.
        QVERIFY(!inRow(own, QStringLiteral("bibliotecaRand"), 6, QStringLiteral("bibliotecaEditeazaWord")));
        QVERIFY(!inRow(own, QStringLiteral("bibliotecaRand"), 6, QStringLiteral("bibliotecaMeniu")));
        shots(f, QStringLiteral("biblioteca_scoli"));

        // Cloning a shared template, then the own tab.
        Dialogs::setNextConfirm(true);
        CLICK(inRow(own, QStringLiteral("bibliotecaRand"), 6, QStringLiteral("bibliotecaCloneaza")));
        WAIT_COMPARE(calls(f, kOwn, QStringLiteral("clone_shared")).size(), 1);
        QCOMPARE(calls(f, kOwn, QStringLiteral("clone_shared"))[0].body, QByteArray(R"({"id_template_partajat":6})"));
        // After the copy the screen goes back to the own tab by itself, once its list is loaded
        // again.
        WAIT_VERIFY(!own->seIncarca() && own->tabs()->currentIndex() == 0);
        // The copy is of a kind the library did not have, so a new group appears. It takes its
        // place by label, between "contract" and "regulament", which is index 3.
        WAIT_COMPARE(keysOf(own, QStringLiteral("bibliotecaGrup"), "cheie").at(3), QStringLiteral("decizie"));
        QCOMPARE(own->bar()->text(), QStringLiteral("Template clonat în biblioteca ta."));

        // Properties: the sharing key of a school unit.
        QToolButton *more = inRow(own, QStringLiteral("bibliotecaRand"), 3, QStringLiteral("bibliotecaMeniu"));
        // The action is triggered directly on the button's menu, without opening the menu, so no
        // popup is left in the way of the dialog.
        more->menu()->findChild<QAction *>(QStringLiteral("meta"))->trigger();
        QWidget *props = f.waitForDialog(QStringLiteral("templateProprietati"));
        QVERIFY(props);
        QCOMPARE(f.find<QComboBox>(QStringLiteral("proprietatiTip"))->currentText(), QStringLiteral("Înștiințare"));
        auto *share = f.find<ToggleSwitch>(QStringLiteral("proprietatiPartajat"));
        QVERIFY(share && share->isChecked());
        shots(f, QStringLiteral("biblioteca_proprietati"), props->window());
        // The template was shared, as checked just before; this press turns it off, and the
        // request carries "0". The key is sent although the new value is "off": leaving it out
        // would not tell the server about the change.
        CLICK(share);
        QVERIFY(f.type(QStringLiteral("proprietatiDenumire"), QStringLiteral("  Înștiințare absențe v2 ")));
        QVERIFY(f.click(QStringLiteral("proprietatiSalveaza")));
        WAIT_COMPARE(calls(f, kOwn, QStringLiteral("update")).size(), 1);
        const fake::Request upd = calls(f, kOwn, QStringLiteral("update"))[0];
        QCOMPARE(upd.bodyKeys(), (QStringList{"id", "tip", "denumire", "descriere", "partajat_unitati_scolare"}));
        QCOMPARE(upd.bodyText("denumire"), QStringLiteral("Înștiințare absențe v2"));
        QCOMPARE(upd.bodyText("partajat_unitati_scolare"), QStringLiteral("0"));
        // rowOf() is part of the condition because inRow() is also null for a missing row: without
        // it the wait could end while the rows are being rebuilt.
        WAIT_VERIFY(!own->seIncarca() && rowOf(own, QStringLiteral("bibliotecaRand"), 3)
                    && !inRow<QWidget>(own, QStringLiteral("bibliotecaRand"), 3, QStringLiteral("bibliotecaChipPartajat")));

        // A refused change gives the dialog back as typed.
        f.server().on(kOwn, QStringLiteral("update"), fake::Reply::json(R"({"success":false,"message":"Nu se poate"})"));
        inRow(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaMeniu"))
            ->menu()
            ->findChild<QAction *>(QStringLiteral("meta"))
            ->trigger();
        QVERIFY(f.waitForDialog(QStringLiteral("templateProprietati")));
        QVERIFY(f.type(QStringLiteral("proprietatiDescriere"), QStringLiteral("Descriere scrisă")));
        QVERIFY(f.click(QStringLiteral("proprietatiSalveaza")));
        // The message of the refusal appears in the screen's bar, and the dialog opens anew with
        // the typed text, so nothing has to be written twice.
        WAIT_COMPARE(own->bar()->text(), QStringLiteral("Nu se poate"));
        WAIT_VERIFY(f.find(QStringLiteral("templateProprietati")));
        QCOMPARE(f.text(QStringLiteral("proprietatiDescriere")), QStringLiteral("Descriere scrisă"));
        QVERIFY(f.click(QStringLiteral("proprietatiAnuleaza")));
        f.server().clearScript();

        // Download of a template without a file name.
        Dialogs::setNextSaveAs(files.filePath(QStringLiteral("t.docx")));
        CLICK(inRow(own, QStringLiteral("bibliotecaRand"), 4, QStringLiteral("bibliotecaDescarca")));
        // The suggested name is used in the message, although the file was saved as t.docx.
        WAIT_COMPARE(own->bar()->text(), QStringLiteral("Salvat: template.docx"));
        QVERIFY(Dialogs::lastSaveAs().suggestedPath.endsWith(QStringLiteral("/template.docx")));

        // Delete after the question.
        Dialogs::setNextConfirm(true);
        inRow(own, QStringLiteral("bibliotecaRand"), 5, QStringLiteral("bibliotecaMeniu"))
            ->menu()
            ->findChild<QAction *>(QStringLiteral("delete"))
            ->trigger();
        WAIT_COMPARE(calls(f, kOwn, QStringLiteral("delete")).size(), 1);
        QCOMPARE(calls(f, kOwn, QStringLiteral("delete"))[0].body, QByteArray(R"({"id":5})"));
        // Waits for the reloaded list and not only for the request, since the row disappears with
        // the new list.
        WAIT_VERIFY(!own->seIncarca() && !rowOf(own, QStringLiteral("bibliotecaRand"), 5));
    }

    // A subscriber that is not a school unit: one tab, no switch, no key.
    void ownLibraryNotASchool()
    {
        // The same screen for an account that is not a school unit.
        GuiFixture f;
        auto *own = openEntry<BibliotecaMeaScreen>(f, QStringLiteral("contracte"), Navigation::bibliotecaMea,
                                                   QStringLiteral("bibliotecaMea"));
        QVERIFY(own);
        QCOMPARE(own->tabs()->count(), 1);
        inRow(own, QStringLiteral("bibliotecaRand"), 10, QStringLiteral("bibliotecaMeniu"))
            ->menu()
            ->findChild<QAction *>(QStringLiteral("meta"))
            ->trigger();
        QVERIFY(f.waitForDialog(QStringLiteral("templateProprietati")));
        QVERIFY(!f.find(QStringLiteral("proprietatiPartajat")));
        QVERIFY(f.click(QStringLiteral("proprietatiSalveaza")));
        WAIT_COMPARE(calls(f, kOwn, QStringLiteral("update")).size(), 1);
        // The sharing key is missing and not "0": an account without the switch says nothing about
        // sharing.
        QCOMPARE(calls(f, kOwn, QStringLiteral("update"))[0].bodyKeys(), (QStringList{"id", "tip", "denumire", "descriere"}));
    }

    // An editor whose opener does not end: the wait says what it opens, a
    // second edit meanwhile is refused, and the user may stop waiting and
    // go on to the editing dialog. The editor is a real program that ends
    // when told.
    void roundTripWaitsForTheEditor()
    {
        QTemporaryDir tools;
        // The script runs until a file of this name exists, so the test decides when the editor
        // ends.
        const QString marker = tools.filePath(QStringLiteral("gata"));
        QFile editor(tools.filePath(QStringLiteral("xdg-open")));
        QVERIFY(editor.open(QIODevice::WriteOnly));
        const QString pidFile = tools.filePath(QStringLiteral("pid"));
        // The script first writes down its own process number and then looks for the marker every
        // 0.05 seconds. In arg() the first value fills %1, the marker, and the second %2, the
        // number's file, although %2 stands earlier in the text.
        editor.write(
            QStringLiteral("#!/bin/sh\necho $$ > '%2'\nwhile [ ! -e '%1' ]; do sleep 0.05; done\n").arg(marker, pidFile).toUtf8());
        editor.close();
        editor.setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({tools.path()});
        GuiFixture f;
        auto *own = openEntry<BibliotecaMeaScreen>(f, QStringLiteral("secretar"), Navigation::bibliotecaMea,
                                                   QStringLiteral("bibliotecaMea"));
        QVERIFY(own);
        // Choice 1 is the desktop's opener, the one that is waited for. LibreOffice is started
        // detached and would not bring up the waiting dialog.
        Dialogs::setNextChoice(1);
        QToolButton *edit = inRow(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaEditeazaWord"));
        CLICK(edit);
        QDialog *wait = nullptr;
        WAIT_VERIFY((wait = own->findChild<QDialog *>(QStringLiteral("wordEditWait"))) && wait->isVisible());
        QVERIFY(wait->findChild<QLabel *>(QStringLiteral("busyText"))->text().startsWith(QStringLiteral("Se deschide „")));
        // Counted while the first opening is under way; the second press must not add a download
        // to it.
        const int downloads = calls(f, kOwn, QStringLiteral("download")).size();
        // Calls the button directly instead of going through the mouse, so the press does not
        // depend on whether the waiting dialog lets the mouse reach the screen.
        edit->click();
        QVERIFY(own->findChild<MessageBar *>()->text().startsWith(QStringLiteral("Un fișier se deschide deja pentru editare.")));
        QCOMPARE(calls(f, kOwn, QStringLiteral("download")).size(), downloads);
        // Cancelling ends the wait and not the program: the script goes on running while the
        // editing dialog opens and closes, and only the marker ends it.
        wait->findChild<QPushButton *>(QStringLiteral("busyCancel"))->click();
        auto *d = qobject_cast<WordEditDialog *>(f.waitForDialog(QStringLiteral("wordEditDialog")));
        QVERIFY(d);
        QVERIFY(f.click(QStringLiteral("wordEditInchide")));
        WAIT_VERIFY(!f.find(QStringLiteral("wordEditDialog")));
        QFile pid(pidFile);
        QVERIFY(pid.open(QIODevice::ReadOnly));
        // The folder under /proc exists until the process has been reaped, so a script that has
        // ended but is still waiting for its parent would be noticed here.
        const QString proc = QStringLiteral("/proc/") + QString::fromLatin1(pid.readAll().trimmed());
        QFile done(marker);
        // Opening the file for writing creates it, which is the sign the script's loop waits for.
        QVERIFY(done.open(QIODevice::WriteOnly));
        done.close();
        QVERIFY(!QApplication::activeModalWidget());
        // The opener ends with the editor: once the editor is reaped, the
        // opening it waited on finishes too, and leaves nothing behind.
        WAIT_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(proc), 10000);
        WAIT_VERIFY(!own->findChild<QDialog *>(QStringLiteral("wordEditWait")));
    }

    // The edit round trip: LibreOffice opens the private copy; an unchanged
    // copy is not sent; one save and two presses send twice; closing removes
    // the copy; the dialog closes only by its buttons.
    void roundTrip()
    {
        GuiFixture f;
        auto *own = openEntry<BibliotecaMeaScreen>(f, QStringLiteral("secretar"), Navigation::bibliotecaMea,
                                                   QStringLiteral("bibliotecaMea"));
        QVERIFY(own);
        QString choiceShown;
        // The question runs inside the click below, so its answer has to be arranged first.
        onDialog(QStringLiteral("wordLipsaDialog"), [&](QWidget *d) {
            choiceShown = d->windowTitle();
            shots(f, QStringLiteral("biblioteca_word_lipsa"), d);
            // The button for choice 2, LibreOffice; the real dialog is pressed here, whereas other
            // tests answer it through setNextChoice().
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("wordLipsa2")));
        });
        CLICK(inRow(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaEditeazaWord")));
        auto *d = qobject_cast<WordEditDialog *>(f.waitForDialog(QStringLiteral("wordEditDialog")));
        QVERIFY(d);
        // Also proves that the callback ran; had the question not come up, the text would be
        // empty.
        QCOMPARE(choiceShown, QStringLiteral("Microsoft Word nu e instalat"));
        // Kept in a local because the dialog is gone by the time the copy's removal is checked.
        const QString copy = d->path();
        // The name contains the template's id, here 1, followed by a part that is not fixed; only
        // the beginning and the ending can be compared.
        QVERIFY(copy.startsWith(editCopies().folder + QStringLiteral("/contracte_edit_1_")));
        QVERIFY(copy.endsWith(QStringLiteral(".docx")));
        QVERIFY(QFile::exists(copy));
        QCOMPARE(runner->programs(), QStringList{"libreoffice"});
        QCOMPARE(runner->calls[0].arguments, QStringList{copy});
        QCOMPARE(f.find<QLabel>(QStringLiteral("wordEditSubiect"))->text(), QStringLiteral("Template: Cerere de concediu"));
        QCOMPARE(f.find<QLabel>(QStringLiteral("wordEditCale"))->toolTip(), copy);
        shots(f, QStringLiteral("biblioteca_word_editare"), d);

        // Esc and the window's close do not end it.
        QTest::keyClick(d, Qt::Key_Escape);
        // Neither way out closes the dialog: a closing that is not meant would also remove the
        // copy with the user's changes.
        d->close();
        QVERIFY(d->isVisible());

        // Unchanged: the orange message and nothing sent.
        QVERIFY(f.click(QStringLiteral("wordEditSalveaza")));
        QCOMPARE(d->bar()->text(), QStringLiteral("Fișierul nu a fost modificat. Apasă Ctrl+S în Word mai întâi."));
        QCOMPARE(d->bar()->level(), MessageBar::Level::Warning);
        QCOMPARE(calls(f, kOwn, QStringLiteral("upload_blob")).size(), 0);

        // The word processor saves once; two presses send it twice.
        {
            QFile c(copy);
            QVERIFY(c.open(QIODevice::WriteOnly | QIODevice::Truncate));
            c.write(docxLike("salvat in LibreOffice"));
            // The dialog tells a change by the file's time against referenceTime(). The time is
            // set 5 seconds later explicitly, since a write this soon after the opening could be
            // too close to the reference to be told apart.
            QVERIFY(c.setFileTime(QDateTime::fromMSecsSinceEpoch(d->referenceTime()).addSecs(5), QFileDevice::FileModificationTime));
        }
        // Counted before the save, because one successful upload makes the screen load its list
        // once more.
        const int lists = calls(f, kOwn, QStringLiteral("list")).size();
        QVERIFY(f.click(QStringLiteral("wordEditSalveaza")));
        WAIT_COMPARE(calls(f, kOwn, QStringLiteral("upload_blob")).size(), 1);
        const fake::Request up = calls(f, kOwn, QStringLiteral("upload_blob"))[0];
        QCOMPARE(up.bodyKeys(), (QStringList{"id", "fisier_nume", "fisier_base64"}));
        QCOMPARE(up.bodyText("fisier_nume"), QStringLiteral("Cerere_concediu.docx"));
        QCOMPARE(QByteArray::fromBase64(up.bodyText("fisier_base64").toLatin1()), docxLike("salvat in LibreOffice"));
        WAIT_VERIFY(d->saved());
        QVERIFY(GuiFixture::isShown(f.find(QStringLiteral("wordEditSalvat"))));
        WAIT_COMPARE(calls(f, kOwn, QStringLiteral("list")).size(), lists + 1);
        // The copy has not been touched since the first upload, and the press still sends it: a
        // successful save does not turn it back into an unchanged file.
        QVERIFY(f.click(QStringLiteral("wordEditSalveaza")));
        WAIT_COMPARE(calls(f, kOwn, QStringLiteral("upload_blob")).size(), 2);
        QVERIFY(d->isVisible());
        // The next download gives the file sent back.
        Dialogs::setNextSaveAs(files.filePath(QStringLiteral("inapoi.docx")));
        // The upload reloads the list behind the dialog. The button of row 1 is looked up only
        // when the load is over.
        WAIT_VERIFY(!own->seIncarca());
        CLICK(inRow(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaDescarca")));
        WAIT_COMPARE(own->bar()->text(), QStringLiteral("Salvat: Cerere_concediu.docx"));
        QFile back(files.filePath(QStringLiteral("inapoi.docx")));
        QVERIFY(back.open(QIODevice::ReadOnly));
        // Reads back what the server stored, so the upload is checked by its effect and not only
        // by the request.
        QCOMPARE(back.readAll(), docxLike("salvat in LibreOffice"));

        // Reopen uses the application chosen before; "Închide" removes the copy.
        QVERIFY(f.click(QStringLiteral("wordEditRedeschide")));
        // A second start without a second question: the dialog remembers the application for as
        // long as it is open.
        WAIT_COMPARE(runner->programs(), (QStringList{"libreoffice", "libreoffice"}));
        QVERIFY(f.click(QStringLiteral("wordEditInchide")));
        WAIT_VERIFY(!f.find(QStringLiteral("wordEditDialog")));
        QVERIFY(!QFile::exists(copy));

        // A refused upload keeps the dialog and the copy.
        f.server().on(kOwn, QStringLiteral("upload_blob"), fake::Reply::json(R"({"success":false})"));
        Dialogs::setNextChoice(1);
        // The list reloads after the save: its rows come back a moment later.
        WAIT_VERIFY(inRow(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaEditeazaWord")));
        CLICK(inRow(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaEditeazaWord")));
        // The first dialog is gone, so the pointer is set to the new one before it is used again.
        QVERIFY((d = qobject_cast<WordEditDialog *>(f.waitForDialog(QStringLiteral("wordEditDialog")))));
        QCOMPARE(runner->programs().last(), QStringLiteral("xdg-open"));
        {
            QFile c(d->path());
            QVERIFY(c.open(QIODevice::ReadWrite));
            // Nothing is written here; the file is only dated 5 seconds back. A time before the
            // reference counts as a change too, and the upload is tried.
            QVERIFY(c.setFileTime(QDateTime::fromMSecsSinceEpoch(d->referenceTime()).addSecs(-5), QFileDevice::FileModificationTime));
        }
        QVERIFY(f.click(QStringLiteral("wordEditSalveaza")));
        WAIT_COMPARE(d->bar()->text(), QStringLiteral("Eroare"));
        QVERIFY(!d->saved());
        // After a refused upload this copy is the only place with the user's text, so it must
        // outlive the failure.
        QVERIFY(QFile::exists(d->path()));
        // A copy that can no longer be read.
        const QString gone = d->path();
        // A folder takes the place of the file under the same name: the path still exists, but it
        // can no longer be read as a file. That is how the reading error is provoked.
        QFile::remove(gone);
        QDir().mkpath(gone);
        QVERIFY(f.click(QStringLiteral("wordEditSalveaza")));
        WAIT_COMPARE(d->bar()->text(), QStringLiteral("Eroare la citirea fișierului"));
        QDir(gone).removeRecursively();
        QVERIFY(f.click(QStringLiteral("wordEditInchide")));
        WAIT_VERIFY(!f.find(QStringLiteral("wordEditDialog")));
    }

    // The choice cancelled or dismissed removes the copy and opens nothing;
    // without LibreOffice nothing opens but the dialog shows the copy; a
    // template without a file name; a download that fails.
    void roundTripEdges_data()
    {
        // One row for each way through the question. `choice` is 0 for cancel, 1 for the desktop's
        // opener and 2 for LibreOffice; `uploadName` is used only where a dialog is expected,
        // since the test returns before it otherwise.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("choice"); // -1 dismissed
        QTest::addColumn<bool>("libreOffice");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<QString>("uploadName");
        QTest::newRow("cancelled") << qint64(1) << 0 << true << false << QStringList{} << QString();
        QTest::newRow("dismissed") << qint64(1) << -1 << true << false << QStringList{} << QString();
        // LibreOffice is chosen but not found: no program is started, and the dialog still opens
        // so that the user can open the copy by its path.
        QTest::newRow("no LibreOffice") << qint64(1) << 2 << false << true << QStringList{} << "Cerere_concediu.docx";
        // Template 4 has no file name; the copy still ends in .docx, and the upload names it
        // "template.docx".
        QTest::newRow("no file name") << qint64(4) << 2 << true << true << QStringList{"libreoffice"} << "template.docx";
    }
    void roundTripEdges()
    {
        QFETCH(qint64, id);
        QFETCH(int, choice);
        QFETCH(bool, libreOffice);
        QFETCH(bool, dialog);
        QFETCH(QStringList, programs);
        QFETCH(QString, uploadName);
        // Overrides the folder set by init() before the screen exists; the empty one hides
        // xdg-open as well.
        if (!libreOffice)
            setSystemExecutableDirsForTests({noBin.path()});
        GuiFixture f;
        auto *own = openEntry<BibliotecaMeaScreen>(f, QStringLiteral("secretar"), Navigation::bibliotecaMea,
                                                   QStringLiteral("bibliotecaMea"));
        QVERIFY(own);
        Dialogs::setNextChoice(choice < 0 ? std::nullopt : std::optional<int>(choice));
        CLICK(inRow(own, QStringLiteral("bibliotecaRand"), id, QStringLiteral("bibliotecaEditeazaWord")));
        // The file is downloaded before the question is asked, so even a cancelled edit causes one
        // download. That is why the cancelled cases have a copy to clean up.
        WAIT_VERIFY(calls(f, kOwn, QStringLiteral("download")).size() == 1);
        // Where no dialog is expected the wait uses up its whole time, so it is cut to 300 ms;
        // where one is expected it may take up to 5 seconds.
        auto *d = qobject_cast<WordEditDialog *>(f.waitForDialog(QStringLiteral("wordEditDialog"), dialog ? 5000 : 300));
        QCOMPARE(bool(d), dialog);
        QCOMPARE(runner->programs(), programs);
        const QStringList left = QDir(editCopies().folder).entryList(QDir::Files);
        if (!d) {
            // The copy was made before the question, so an empty folder means that cancelling
            // removed it.
            QVERIFY(left.isEmpty());
            return;
        }
        QCOMPARE(left.size(), 1);
        QVERIFY(d->path().endsWith(QStringLiteral(".docx")));
        QFile c(d->path());
        QVERIFY(c.open(QIODevice::ReadWrite));
        // The change of time alone is enough for the dialog to send the copy, so its content is
        // left as it was downloaded.
        QVERIFY(c.setFileTime(QDateTime::fromMSecsSinceEpoch(d->referenceTime()).addSecs(3), QFileDevice::FileModificationTime));
        c.close();
        QVERIFY(f.click(QStringLiteral("wordEditSalveaza")));
        WAIT_COMPARE(calls(f, kOwn, QStringLiteral("upload_blob")).size(), 1);
        QCOMPARE(calls(f, kOwn, QStringLiteral("upload_blob"))[0].bodyText("fisier_nume"), uploadName);
        QVERIFY(f.click(QStringLiteral("wordEditInchide")));
        WAIT_VERIFY(QDir(editCopies().folder).entryList(QDir::Files).isEmpty());
    }

    // A failed download ends the round trip before the question: no choice is asked, no copy stays
    // behind.
    void roundTripDownloadFails()
    {
        GuiFixture f;
        auto *own = openEntry<BibliotecaMeaScreen>(f, QStringLiteral("secretar"), Navigation::bibliotecaMea,
                                                   QStringLiteral("bibliotecaMea"));
        QVERIFY(own);
        f.server().on(kOwn, QStringLiteral("download"), fake::Reply::text("nu", 404, "text/plain"));
        CLICK(inRow(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaEditeazaWord")));
        WAIT_COMPARE(own->bar()->text(), QStringLiteral("Nu s-a putut descărca fișierul"));
        QVERIFY(!f.find(QStringLiteral("wordLipsaDialog")));
        QVERIFY(QDir(editCopies().folder).entryList(QDir::Files).isEmpty());
        // Zero bytes count as no file.
        f.server().on(kOwn, QStringLiteral("download"), fake::Reply::bytes(QByteArray(), "application/octet-stream"));
        // The same text is expected again. Without emptying the bar the next wait would be
        // satisfied by the message of the first failure.
        own->bar()->clear();
        CLICK(inRow(own, QStringLiteral("bibliotecaRand"), 1, QStringLiteral("bibliotecaEditeazaWord")));
        WAIT_COMPARE(own->bar()->text(), QStringLiteral("Nu s-a putut descărca fișierul"));
    }

    // The list's filters on the wire and on screen: chips, search, range.
    void documentsFilters()
    {
        GuiFixture f;
        auto *docs = openEntry<DocumenteMeleScreen>(f, QStringLiteral("secretar"), Navigation::documenteMele,
                                                    QStringLiteral("documenteMele"));
        QVERIFY(docs);
        // Reads the log anew at each call, so the numbers below count from the opening of the
        // screen: the opening is 1, each filter that loads adds one.
        auto lists = [&] { return calls(f, kDocs, QStringLiteral("list")); };
        QCOMPARE(lists().size(), 1);
        QCOMPARE(lists()[0].queryKeys(), QStringList{"action"});
        // The order is the server's: document 3 is of 5 March 2026, 4 and 2 lie in February, and
        // 7, which has no date, is last.
        QCOMPARE(idsOf(docs->documents()), (QList<qint64>{3, 4, 2, 5, 6, 8, 7}));
        QCOMPARE(keysOf(docs, QStringLiteral("documenteChip"), "tip"),
                 (QStringList{"", "contract", "adeverinta", "cerere", "decizie", "proces_verbal", "anexa", "instiintare"}));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documenteInterval"))->text(), QStringLiteral("Interval dată"));
        QVERIFY(!GuiFixture::isShown(f.find<QWidget>(QStringLiteral("documenteIntervalSterge"))));
        shots(f, QStringLiteral("documente_lista"));

        // Looked up at each press because the chips change with the loaded list. The written
        // return type lets the lambda return a plain nullptr.
        auto chip = [&](const QString &key) -> QPushButton * {
            for (QWidget *w : shownChildren(docs, QStringLiteral("documenteChip"))) {
                if (w->property("tip").toString() == key)
                    return qobject_cast<QPushButton *>(w);
            }
            return nullptr;
        };
        // A type: only its chip and "Toate" stay; "Toate" brings the others back.
        CLICK(chip(QStringLiteral("decizie")));
        WAIT_COMPARE(lists().size(), 2);
        // Here the type is sent to the server, so each press of a chip costs a request.
        QCOMPARE(lists().last().queryValue(QStringLiteral("tip")), QStringLiteral("decizie"));
        WAIT_VERIFY(!docs->seIncarca());
        WAIT_COMPARE(keysOf(docs, QStringLiteral("documenteChip"), "tip"), (QStringList{"", "decizie"}));
        CLICK(chip(QString()));
        WAIT_COMPARE(lists().size(), 3);
        QVERIFY(!lists().last().hasQuery(QStringLiteral("tip")));
        WAIT_VERIFY(!docs->seIncarca());
        WAIT_COMPARE(keysOf(docs, QStringLiteral("documenteChip"), "tip").size(), 8);
        // The chosen chip again clears it.
        CLICK(chip(QStringLiteral("anexa")));
        // Both are waited for together: the request must have gone out and its answer must be in
        // before the same chip is pressed again.
        WAIT_VERIFY(lists().size() == 4 && !docs->seIncarca());
        CLICK(chip(QStringLiteral("anexa")));
        WAIT_COMPARE(lists().size(), 5);
        QVERIFY(!lists().last().hasQuery(QStringLiteral("tip")));
        WAIT_VERIFY(!docs->seIncarca());

        // Search: trimmed, Enter only; blanks send none; the clear button loads.
        QVERIFY(f.type(QStringLiteral("documenteCautare"), QStringLiteral("  popescu ")));
        QCOMPARE(lists().size(), 5);
        QTest::keyClick(f.find<QLineEdit>(QStringLiteral("documenteCautare")), Qt::Key_Return);
        WAIT_COMPARE(lists().size(), 6);
        QCOMPARE(lists().last().queryValue(QStringLiteral("q")), QStringLiteral("popescu"));
        // Only document 3 matches; the trimmed "popescu" was sent, not the text with its blanks.
        WAIT_COMPARE(idsOf(docs->documents()), QList<qint64>{3});
        QVERIFY(f.type(QStringLiteral("documenteCautare"), QStringLiteral("   ")));
        QTest::keyClick(f.find<QLineEdit>(QStringLiteral("documenteCautare")), Qt::Key_Return);
        WAIT_COMPARE(lists().size(), 7);
        QVERIFY(!lists().last().hasQuery(QStringLiteral("q")));
        QVERIFY(f.type(QStringLiteral("documenteCautare"), QStringLiteral("x")));
        f.find<QLineEdit>(QStringLiteral("documenteCautare"))
            ->findChild<QAction *>(QStringLiteral("documenteCautareSterge"))
            ->trigger();
        WAIT_COMPARE(lists().size(), 8);
        QVERIFY(!lists().last().hasQuery(QStringLiteral("q")));

        // A range: both days sent, the label, the clear button; one day sends both too.
        // The picker itself, looked at and closed with Esc: nothing changes.
        onDialog(QStringLiteral("dateRangeDialog"), [&](QWidget *d) {
            shots(f, QStringLiteral("documente_interval"), d);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        CLICK(f.find<QPushButton>(QStringLiteral("documenteInterval")));
        // Still 8: closing the picker with Esc neither loads nor sets a range.
        QCOMPARE(lists().size(), 8);
        QVERIFY(!docs->interval());
        DateRange::setNextRange(DateRange::Range{QDate(2026, 2, 1), QDate(2026, 2, 28)});
        CLICK(f.find<QPushButton>(QStringLiteral("documenteInterval")));
        WAIT_COMPARE(lists().size(), 9);
        // The same day has two forms: 2026-02-01 on the wire and 01.02.26 on the button.
        QCOMPARE(lists().last().queryValue(QStringLiteral("data_start")), QStringLiteral("2026-02-01"));
        QCOMPARE(lists().last().queryValue(QStringLiteral("data_end")), QStringLiteral("2026-02-28"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documenteInterval"))->text(), QStringLiteral("01.02.26 - 28.02.26"));
        WAIT_COMPARE(idsOf(docs->documents()), (QList<qint64>{4, 2}));
        DateRange::setNextRange(DateRange::Range{QDate(2026, 3, 5), QDate(2026, 3, 5)});
        CLICK(f.find<QPushButton>(QStringLiteral("documenteInterval")));
        WAIT_COMPARE(lists().size(), 10);
        // For a single day start and end are equal, and both are still sent; only the label is
        // shortened to one date.
        QCOMPARE(lists().last().queryValue(QStringLiteral("data_start")), QStringLiteral("2026-03-05"));
        QCOMPARE(lists().last().queryValue(QStringLiteral("data_end")), QStringLiteral("2026-03-05"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documenteInterval"))->text(), QStringLiteral("05.03.26"));
        DateRange::setNextRange(std::nullopt);
        CLICK(f.find<QPushButton>(QStringLiteral("documenteInterval")));
        QCOMPARE(lists().size(), 10); // cancelled: nothing changes
        // Cancelling keeps the range chosen before, it does not clear it.
        QCOMPARE(docs->interval()->start, QDate(2026, 3, 5));
        WAIT_VERIFY(GuiFixture::isShown(f.find<QWidget>(QStringLiteral("documenteIntervalSterge"))));
        CLICK(f.find<QWidget>(QStringLiteral("documenteIntervalSterge")));
        WAIT_COMPARE(lists().size(), 11);
        QVERIFY(!lists().last().hasQuery(QStringLiteral("data_start")));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documenteInterval"))->text(), QStringLiteral("Interval dată"));
    }

    // The status badge, the delete rule, the dialog's checks and key sets.
    void documentsActions()
    {
        // The new document's date is "today", so the clock is fixed to 10 March 2026; the form
        // then has to show 10.03.2026 and the upload to send 2026-03-10. It is set back at the
        // end.
        Clock::setForTests({QDateTime(QDate(2026, 3, 10), QTime(9, 0)), std::nullopt});
        GuiFixture f;
        auto *docs = openEntry<DocumenteMeleScreen>(f, QStringLiteral("secretar"), Navigation::documenteMele,
                                                    QStringLiteral("documenteMele"));
        QVERIFY(docs);
        // The badge: "finalizat" unlocks with the two keys only.
        pressPart(docs, 4, 1);
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("update")).size(), 1);
        QCOMPARE(calls(f, kDocs, QStringLiteral("update"))[0].body, QByteArray(R"({"id":4,"status":"draft"})"));
        WAIT_COMPARE(docs->bar()->text(), QStringLiteral("✎ Document NESALVAT (poți modifica)"));
        // The row is looked up again by id, since the reload may have put the document elsewhere.
        WAIT_VERIFY(!docs->seIncarca() && docs->documents()[rowOfDoc(docs, 4)].status == QStringLiteral("draft"));
        pressPart(docs, 3, 1);
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("update")).size(), 2);
        QCOMPARE(calls(f, kDocs, QStringLiteral("update"))[1].body, QByteArray(R"({"id":3,"status":"finalizat"})"));
        WAIT_COMPARE(docs->bar()->text(), QStringLiteral("✓ Document SALVAT"));
        WAIT_VERIFY(!docs->seIncarca());

        // Delete: disabled for a locked one, asked for a draft.
        QMenu *locked = docs->cardMenu(rowOfDoc(docs, 3), docs);
        QAction *del = locked->findChild<QAction *>(QStringLiteral("delete"));
        QVERIFY(!del->isEnabled());
        QCOMPARE(del->text(), QStringLiteral("Șterge (doar Nesalvat)"));
        // The disabled entry explains itself in a second one, so the user learns that the document
        // has to be unlocked first.
        QCOMPARE(locked->findChild<QAction *>(QStringLiteral("deleteHint"))->text(),
                 QStringLiteral("Click pe „Salvat\" întâi ca să-l faci Nesalvat"));
        delete locked;
        QMenu *draft = docs->cardMenu(rowOfDoc(docs, 5), docs);
        QVERIFY(draft->findChild<QAction *>(QStringLiteral("delete"))->isEnabled());
        Dialogs::setNextConfirm(true);
        // The question is answered inside trigger(), which is why the "yes" is set before it and
        // the menu is deleted only afterwards.
        draft->findChild<QAction *>(QStringLiteral("delete"))->trigger();
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("delete")).size(), 1);
        QCOMPARE(calls(f, kDocs, QStringLiteral("delete"))[0].body, QByteArray(R"({"id":5})"));
        delete draft;
        WAIT_VERIFY(!docs->seIncarca() && rowOfDoc(docs, 5) < 0);

        // A new document: today, "cerere", "draft"; the checks in order; the eight keys.
        CLICK(f.find<QPushButton>(QStringLiteral("documenteNou")));
        QWidget *form = f.waitForDialog(QStringLiteral("documentForm"));
        QVERIFY(form);
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documentData"))->text(), QStringLiteral("10.03.2026"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("documentTip"))->currentData().toString(), QStringLiteral("cerere"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("documentTip"))->count(), 18);
        QCOMPARE(f.find<QComboBox>(QStringLiteral("documentStatus"))->currentText(), QStringLiteral("Nesalvat (poate fi modificat)"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documentFisier"))->text(), QStringLiteral("Alege fișier *"));
        QVERIFY(f.click(QStringLiteral("documentSalveaza")));
        // As with the templates, the first failed check is the one reported: the title before the
        // file.
        QCOMPARE(barText(form, QString()), QStringLiteral("Titlul e obligatoriu"));
        QVERIFY(f.type(QStringLiteral("documentTitlu"), QStringLiteral("  Cerere de înscriere ")));
        QVERIFY(f.click(QStringLiteral("documentSalveaza")));
        QCOMPARE(barText(form, QString()), QStringLiteral("Selectează un fișier"));
        QFile picked(files.filePath(QStringLiteral("Cerere.docx")));
        QVERIFY(picked.open(QIODevice::WriteOnly));
        picked.write(docxLike("cerere"));
        picked.close();
        // What is not a regular file under the limit is refused before it is
        // opened (a pipe would hang the window, a huge file end the program);
        // the form keeps what was typed.
        const QString pipe = files.filePath(QStringLiteral("conducta.docx"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString folder = files.filePath(QStringLiteral("dosar.docx"));
        QVERIFY(QDir().mkpath(folder));
        QFile huge(files.filePath(QStringLiteral("Mare.docx")));
        // One byte over the limit, the smallest size that must be refused.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(Dialogs::pickLimitBytes + 1)); // sparse: no disk used
        huge.close();
        // The size in the message is rounded up to the next tenth: 50 MB and one byte read as
        // "50,1 MB". Plain rounding would say 50 MB and contradict the limit named in the same
        // sentence.
        const QList<std::pair<QString, QString>> refusals{
            {pipe, QStringLiteral("„conducta.docx” nu este un fișier obișnuit")},
            {folder, QStringLiteral("„dosar.docx” nu este un fișier obișnuit")},
            {huge.fileName(), QStringLiteral("Fișierul „Mare.docx” are 50,1 MB. Se pot alege fișiere de cel mult 50 MB.")}};
        for (const auto &[path, reason] : refusals) {
            Dialogs::setNextFile(path);
            QVERIFY(f.click(QStringLiteral("documentFisier")));
            QVERIFY2(Dialogs::lastNotice().startsWith(reason), qPrintable(Dialogs::lastNotice()));
            QCOMPARE(f.find<QPushButton>(QStringLiteral("documentFisier"))->text(), QStringLiteral("Alege fișier *"));
            // The title is still there with its blanks; it is trimmed only when it is sent.
            QCOMPARE(f.text(QStringLiteral("documentTitlu")), QStringLiteral("  Cerere de înscriere "));
        }
        Dialogs::setNextFile(picked.fileName());
        QVERIFY(f.click(QStringLiteral("documentFisier")));
        QCOMPARE(Dialogs::lastPickFile().title, QStringLiteral("Selectează fișierul documentului"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documentFisier"))->text(), QStringLiteral("Fișier nou: Cerere.docx"));
        shots(f, QStringLiteral("documente_nou"), form->window());
        QVERIFY(f.click(QStringLiteral("documentSalveaza")));
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("upload")).size(), 1);
        const fake::Request up = calls(f, kDocs, QStringLiteral("upload"))[0];
        // A new document always states its eight keys here, the empty number and notes as null.
        QCOMPARE(up.bodyKeys(), (QStringList{"tip", "titlu", "fisier_nume", "fisier_base64", "numar_document",
                                             "data_document", "observatii", "status"}));
        QCOMPARE(up.bodyText("titlu"), QStringLiteral("Cerere de înscriere"));
        QCOMPARE(QByteArray::fromBase64(up.bodyText("fisier_base64").toLatin1()), docxLike("cerere"));
        QCOMPARE(up.bodyText("data_document"), QStringLiteral("2026-03-10"));
        QVERIFY(up.bodyValue("numar_document")->is_null());
        QVERIFY(up.bodyValue("observatii")->is_null());
        QCOMPARE(up.bodyText("status"), QStringLiteral("draft"));
        // Seven at the start, one deleted, one added.
        WAIT_VERIFY(!docs->seIncarca() && docs->documents().size() == 7);

        // Editing an undated one: the date stays empty and is left out; cleared texts go out empty.
        QMenu *m7 = docs->cardMenu(rowOfDoc(docs, 7), docs);
        m7->findChild<QAction *>(QStringLiteral("meta"))->trigger();
        // The form does not depend on the menu that opened it, so the menu can go while the form
        // is coming up.
        delete m7;
        QVERIFY((form = f.waitForDialog(QStringLiteral("documentForm"))));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documentData"))->text(), QStringLiteral("-"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documentFisier"))->text(), QStringLiteral("Înlocuiește fișier (Anexa_inventar)"));
        shots(f, QStringLiteral("documente_editare"), form->window());
        QVERIFY(f.click(QStringLiteral("documentSalveaza")));
        // The third update of the test: the first two were the presses on the badge.
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("update")).size(), 3);
        const fake::Request upd = calls(f, kDocs, QStringLiteral("update"))[2];
        // "data_document" is left out because the document has no date, while the empty number is
        // sent as an empty text. So a missing date is not turned into today's when something else
        // is edited.
        QCOMPARE(upd.bodyKeys(), (QStringList{"id", "tip", "titlu", "numar_document", "observatii", "status"}));
        QCOMPARE(upd.bodyText("numar_document"), QString());
        WAIT_VERIFY(!docs->seIncarca());

        // A refused save gives the dialog back as typed, with the picked file.
        f.server().on(kDocs, QStringLiteral("update"), fake::Reply::json(R"({"success":false,"message":"Document blocat"})"));
        QMenu *m3 = docs->cardMenu(rowOfDoc(docs, 3), docs);
        m3->findChild<QAction *>(QStringLiteral("meta"))->trigger();
        delete m3;
        QVERIFY((form = f.waitForDialog(QStringLiteral("documentForm"))));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documentData"))->text(), QStringLiteral("05.03.2026"));
        QVERIFY(f.type(QStringLiteral("documentNumar"), QString()));
        QVERIFY(f.type(QStringLiteral("documentObservatii"), QStringLiteral("scris acum")));
        Dialogs::setNextFile(picked.fileName());
        QVERIFY(f.click(QStringLiteral("documentFisier")));
        QVERIFY(f.click(QStringLiteral("documentSalveaza")));
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("update")).size(), 4);
        const fake::Request refused = calls(f, kDocs, QStringLiteral("update"))[3];
        // With a date and a new file the same request has nine keys: the date in its place before
        // the notes, the file at the end.
        QCOMPARE(refused.bodyKeys(), (QStringList{"id", "tip", "titlu", "numar_document", "data_document", "observatii",
                                                  "status", "fisier_nume", "fisier_base64"}));
        QCOMPARE(refused.bodyText("data_document"), QStringLiteral("2026-03-05"));
        WAIT_COMPARE(docs->bar()->text(), QStringLiteral("Document blocat"));
        WAIT_VERIFY(f.find(QStringLiteral("documentForm")));
        QCOMPARE(f.text(QStringLiteral("documentObservatii")), QStringLiteral("scris acum"));
        // The picked file survives the refusal too, so a second attempt would send it without
        // picking it again.
        QCOMPARE(f.find<QPushButton>(QStringLiteral("documentFisier"))->text(), QStringLiteral("Fișier nou: Cerere.docx"));
        QVERIFY(f.click(QStringLiteral("documentAnuleaza")));
        f.server().clearScript();

        // An unknown status becomes "draft".
        f.server().on(kDocs, QStringLiteral("list"),
                      fake::Reply::json(R"({"success":true,"data":[{"id":3,"abonat_id":1,"titlu":"T","tip":"cerere","status":"arhivat","fisier_nume":"T"}]})"));
        CLICK(f.find<QToolButton>(QStringLiteral("documenteReincarca")));
        WAIT_VERIFY(!docs->seIncarca() && docs->documents().size() == 1);
        // The badge leads from an unknown status to "draft", the same way as from "finalizat": a
        // document is not locked by a status the program does not know.
        pressPart(docs, 3, 1);
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("update")).size(), 5);
        QCOMPARE(calls(f, kDocs, QStringLiteral("update"))[4].body, QByteArray(R"({"id":3,"status":"draft"})"));
        // Takes the fixed time away again, since the clock is shared by the whole program and not
        // by this fixture alone.
        Clock::setForTests({});
    }

    // Download and the edit round trip with the store's texts; a closed screen keeps the copy.
    void documentsFiles()
    {
        GuiFixture f;
        auto *docs = openEntry<DocumenteMeleScreen>(f, QStringLiteral("secretar"), Navigation::documenteMele,
                                                    QStringLiteral("documenteMele"));
        QVERIFY(docs);
        Dialogs::setNextSaveAs(files.filePath(QStringLiteral("doc3.docx")));
        pressPart(docs, 3, 3);
        WAIT_COMPARE(docs->bar()->text(), QStringLiteral("Salvat: Adeverinta_elev_112.docx"));
        QCOMPARE(Dialogs::lastSaveAs().title, QStringLiteral("Salvează documentul"));
        QCOMPARE(calls(f, kDocs, QStringLiteral("download")).last().queryValue(QStringLiteral("id")), QStringLiteral("3"));
        f.server().on(kDocs, QStringLiteral("download"), fake::Reply::text("nu", 404, "text/plain"));
        pressPart(docs, 3, 3);
        WAIT_COMPARE(docs->bar()->text(), QStringLiteral("Eroare la descărcare"));
        // The edit below begins with a download of its own, which the scripted 404 would also
        // refuse.
        f.server().clearScript();

        QString title;
        onDialog(QStringLiteral("wordLipsaDialog"), [&](QWidget *d) {
            title = d->windowTitle();
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("wordLipsa2")));
        });
        pressPart(docs, 3, 2);
        auto *d = qobject_cast<WordEditDialog *>(f.waitForDialog(QStringLiteral("wordEditDialog")));
        QVERIFY(d);
        // The store asks the same question as the own library with its own title; the library's
        // begins with "Microsoft Word". The subject line likewise has no "Template:" in front.
        QCOMPARE(title, QStringLiteral("Word nu e instalat"));
        QCOMPARE(f.find<QLabel>(QStringLiteral("wordEditSubiect"))->text(), QStringLiteral("Adeverință elev — Popescu Ana"));
        QVERIFY(f.find<QPushButton>(QStringLiteral("wordEditRedeschide"))->text() == QStringLiteral("Redeschide"));
        shots(f, QStringLiteral("documente_editare_word"), d);
        QVERIFY(f.click(QStringLiteral("wordEditSalveaza")));
        QCOMPARE(d->bar()->text(), QStringLiteral("Fișierul nu a fost modificat. Apasă Ctrl+S în Word mai întâi."));
        {
            QFile c(d->path());
            QVERIFY(c.open(QIODevice::WriteOnly | QIODevice::Truncate));
            c.write(docxLike("adeverinta editata"));
            // Dated 4 seconds after the reference, so the copy counts as changed.
            QVERIFY(c.setFileTime(QDateTime::fromMSecsSinceEpoch(d->referenceTime()).addSecs(4), QFileDevice::FileModificationTime));
        }
        const int lists = calls(f, kDocs, QStringLiteral("list")).size();
        QVERIFY(f.click(QStringLiteral("wordEditSalveaza")));
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("upload_blob")).size(), 1);
        const fake::Request up = calls(f, kDocs, QStringLiteral("upload_blob"))[0];
        QCOMPARE(up.bodyKeys(), (QStringList{"id", "fisier_nume", "fisier_base64"}));
        QCOMPARE(up.bodyText("fisier_nume"), QStringLiteral("Adeverinta_elev_112.docx"));
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("list")).size(), lists + 1);
        QVERIFY(f.click(QStringLiteral("wordEditSalveaza")));
        // As in the own library, one save in the word processor may be sent twice, and the dialog
        // stays open in between.
        WAIT_COMPARE(calls(f, kDocs, QStringLiteral("upload_blob")).size(), 2);
        QVERIFY(f.click(QStringLiteral("wordEditInchide")));
        WAIT_VERIFY(QDir(editCopies().folder).entryList(QDir::Files).isEmpty());

        // The screen closes while the dialog is open: the copy stays.
        Dialogs::setNextChoice(2);
        pressPart(docs, 4, 2);
        QVERIFY((d = qobject_cast<WordEditDialog *>(f.waitForDialog(QStringLiteral("wordEditDialog")))));
        const QString copy = d->path();
        // Becomes null when the screen is deleted, so the wait below is for the real end of the
        // screen and not just for its leaving the view.
        QPointer<DocumenteMeleScreen> gone(docs);
        dashboard(f)->select(Navigation::bibliotecaMea);
        WAIT_VERIFY(!gone);
        QVERIFY(f.click(QStringLiteral("wordEditInchide")));
        WAIT_VERIFY(!f.find(QStringLiteral("wordEditDialog")));
        // The screen that would have removed the copy no longer exists, so "Închide" closes the
        // dialog and leaves the file. init() clears it away before the next test.
        QVERIFY(QFile::exists(copy));
    }

    // The guide: ten chapters, jumps to each and back, selectable text, F1.
    void guide()
    {
        // The guide belongs to the contracts home and not to one of its entries, so the test signs
        // in and opens the route itself instead of using openEntry().
        GuiFixture f;
        QVERIFY(f.start() && f.signIn(UserType::velatro3, QStringLiteral("secretar")));
        f.window().resize(1366, 768);
        f.open(QStringLiteral("/contracte"));
        WAIT_VERIFY(dashboard(f));
        const QList<HelpChapter> chapters = guideChapters();
        QCOMPARE(chapters.size(), 10);
        QStringList ids;
        for (const HelpChapter &c : chapters) {
            ids << c.id;
            QVERIFY2(!c.continut.isEmpty() && !c.emoji.isEmpty(), qPrintable(c.id));
        }
        // The ids name the widgets looked up below, "ghidLinie_" for the line in the contents and
        // "capitol_" for the card, so changing an id changes both names.
        QCOMPARE(ids, (QStringList{"intro", "meniu", "workflow", "clienti", "biblioteca", "foloseste", "module",
                                   "documente", "proprietati", "faq"}));
        QCOMPARE(chapters[1].emoji, QStringLiteral("🗂️"));
        QCOMPARE(chapters[9].titlu, QStringLiteral("Întrebări frecvente"));
        QVERIFY(chapters[0].continut.contains(QStringLiteral("VELATRO3")));
        CLICK(f.find<QToolButton>(QStringLiteral("contracteAjutor")));
        auto *g = qobject_cast<ContracteGhid *>(f.waitForDialog(QStringLiteral("contracteGhid")));
        QVERIFY(g);
        QCOMPARE(g->scroll()->verticalScrollBar()->value(), 0);
        shots(f, QStringLiteral("documente_ghid"), g);
        QScrollBar *bar = g->scroll()->verticalScrollBar();
        // The contents' card at the top of the visible area.
        const int tocTop = g->targetFor(g->findChild<QWidget *>(QStringLiteral("ghidCuprins")), 0.0);
        // A scroll under way is taken to its end: where it lands is what
        // matters here, its length is checked above, not waited out.
        const auto landed = [&g] {
            // Setting the time to the full duration ends the animation at its final value. The
            // state is asked first, so a scroll that has already ended is left alone.
            if (g->animation()->state() == QAbstractAnimation::Running)
                g->animation()->setCurrentTime(g->animation()->duration());
        };
        for (const QString &id : ids) {
            CLICK(g->findChild<QPushButton *>(QStringLiteral("ghidLinie_") + id));
            QCOMPARE(g->animation()->duration(), 350);
            QCOMPARE(g->animation()->easingCurve().type(), QEasingCurve::OutCubic);
            QWidget *card = g->findChild<QWidget *>(QStringLiteral("capitol_") + id);
            QVERIFY(card);
            // The place is calculated by the guide itself for the card in question, so the test
            // holds no pixel numbers that a changed text would upset.
            const int target = g->targetFor(card, 0.02);
            landed();
            WAIT_COMPARE(bar->value(), target);
            // A target of 0 would be the position the guide opens at, and the jump would prove
            // nothing.
            QVERIFY(target > 0);
            CLICK(card->findChild<QToolButton *>(QStringLiteral("capitolCuprins")));
            landed();
            WAIT_COMPARE(bar->value(), tocTop);
        }
        // The last chapter ends as high as the column allows.
        QCOMPARE(g->targetFor(g->findChild<QWidget *>(QStringLiteral("capitol_faq")), 0.02) <= bar->maximum(), true);
        CLICK(g->findChild<QPushButton *>(QStringLiteral("ghidLinie_documente")));
        landed();
        // Makes sure that the view has left the contents; otherwise the way back could pass
        // without moving. The two buttons tried here, "ghidLaCuprins" and "ghidInapoi", lead to
        // the same place as the one on each chapter.
        WAIT_VERIFY(bar->value() > 0);
        CLICK(g->findChild<QToolButton *>(QStringLiteral("ghidLaCuprins")));
        landed();
        WAIT_COMPARE(bar->value(), tocTop);
        CLICK(g->findChild<QPushButton *>(QStringLiteral("ghidLinie_faq")));
        landed();
        WAIT_VERIFY(bar->value() > tocTop);
        CLICK(g->findChild<QPushButton *>(QStringLiteral("ghidInapoi")));
        landed();
        WAIT_COMPARE(bar->value(), tocTop);
        for (QLabel *l : g->findChildren<QLabel *>(QStringLiteral("capitolText")))
            QVERIFY(l->textInteractionFlags() & Qt::TextSelectableByMouse);
        CLICK(g->findChild<QPushButton *>(QStringLiteral("ghidAmInteles")));
        WAIT_VERIFY(!f.find(QStringLiteral("contracteGhid")));
        // F1 opens it again, at the top.
        QTest::keyClick(dashboard(f), Qt::Key_F1);
        // The first guide was closed, so this is another dialog and the pointer is set anew. It
        // starts at the top and not where the last one was left.
        QVERIFY((g = qobject_cast<ContracteGhid *>(f.waitForDialog(QStringLiteral("contracteGhid")))));
        QCOMPARE(g->scroll()->verticalScrollBar()->value(), 0);
        // By keyboard through the contents.
        const QStringList chain = tabChain(g->findChild<QToolButton *>(QStringLiteral("ghidInchide")), 14);
        QVERIFY(chain.contains(QStringLiteral("ghidLinie_faq")));
        CLICK(g->findChild<QToolButton *>(QStringLiteral("ghidInchide")));
        WAIT_VERIFY(!f.find(QStringLiteral("contracteGhid")));
    }

    // By keyboard: filter chips and the list take the focus; Enter on a card opens its actions.
    void documentsKeyboard()
    {
        GuiFixture f;
        auto *docs = openEntry<DocumenteMeleScreen>(f, QStringLiteral("secretar"), Navigation::documenteMele,
                                                    QStringLiteral("documenteMele"));
        QVERIFY(docs);
        // The names are only looked for in the chain, not compared in order, so a new control
        // between them does no harm as long as 30 steps still reach "documenteNou".
        const QStringList chain = tabChain(f.find<QLineEdit>(QStringLiteral("documenteCautare")), 30);
        for (const char *name : {"documenteReincarca", "documenteInterval", "documenteChip", "documenteLista", "documenteNou"})
            QVERIFY2(chain.contains(QLatin1String(name)), name);
        docs->view()->setFocus();
        // Row 1 is document 4, which is locked at this point. The key acts on the current row, so
        // the row is set before Enter is sent.
        docs->view()->setCurrentIndex(docs->view()->model()->index(1, 0));
        QMenu *shown = nullptr;
        QTest::keyClick(docs->view(), Qt::Key_Return);
        // The menu is a popup and not a modal dialog, so it is found through activePopupWidget().
        WAIT_VERIFY((shown = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QCOMPARE(shown->objectName(), QStringLiteral("documentMeniu"));
        QStringList names;
        for (QAction *a : shown->actions())
            names << a->objectName();
        QCOMPARE(names, (QStringList{"status", "word", "download", "", "meta", "delete", "deleteHint"}));
        QTest::keyClick(shown, Qt::Key_Escape);
        WAIT_VERIFY(!QApplication::activePopupWidget());
    }

    // By keyboard: every row action of both libraries takes the focus.
    void keyboard()
    {
        GuiFixture f;
        auto *lib = openEntry<TemplateLibraryScreen>(f, QStringLiteral("secretar"), Navigation::biblioteca,
                                                     QStringLiteral("templateLibrary"));
        QVERIFY(lib);
        // Each row brings several stops with it, so a list of ten templates needs far more steps
        // than the guide: 80 here.
        const QStringList chain = tabChain(f.find<QLineEdit>(QStringLiteral("templateCautare")), 80);
        for (const char *name : {"templateReincarca", "templateChip", "templateGrup", "templateRand", "templateDescarca", "templateAdauga"})
            QVERIFY2(chain.contains(QLatin1String(name)), name);
        // Enter on a row opens its details; Esc closes them.
        QWidget *row = rowOf(lib, QStringLiteral("templateRand"), 2);
        row->setFocus();
        QString shown;
        // Set up before Enter, because the details block until they are closed. The name of the
        // dialog that got the Esc lands in `shown`.
        GuiFixture::keyOnNextDialog(Qt::Key_Escape, &shown);
        QTest::keyClick(row, Qt::Key_Return);
        WAIT_COMPARE(shown, QStringLiteral("templateDetalii"));

        dashboard(f)->select(Navigation::bibliotecaMea);
        BibliotecaMeaScreen *own = nullptr;
        WAIT_VERIFY((own = f.find<BibliotecaMeaScreen>(QStringLiteral("bibliotecaMea"))) && !own->seIncarca());
        // Starts from the tab bar, so the rows of the page in front are what the chain runs
        // through.
        const QStringList ownChain = tabChain(own->tabs()->tabBar(), 60);
        for (const char *name : {"bibliotecaEditeazaWord", "bibliotecaDescarca", "bibliotecaMeniu"})
            QVERIFY2(ownChain.contains(QLatin1String(name)), name);
    }
};

// Starts a QApplication and runs the private slots of the class. Since a class with Q_OBJECT is
// defined in a .cpp here, its moc output has to be included after it, or the link fails.
QTEST_MAIN(TestContracteBiblioteca)
#include "test_contracte_biblioteca.moc"
