// The library tab against the sample platform: both lists loaded together,
// states from the launches, search with the chips, deletion after yes (a
// refusal in red), the export file written where the teacher chose (the
// user's alone, no link followed) and read back, the import refusals and
// destinations on the wire, the editor opened from a card with a reload when
// it closes, and late answers ignored.
#include "test_teste_support.h"
#include "net_wait.h"

#include "core/clock.h"
#include "core/text/format_ro.h"
#include "fake_opener.h"
#include "modules/teste/exchange_json.h"
#include "modules/teste/screens/teste_biblioteca_screen.h"
#include "modules/teste/screens/teste_import_dialog.h"
#include "private_file_check.h"
#include "ui/dialogs.h"
#include "ui/widgets/status_view.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

using namespace teste_test;

namespace {

// Opens the workspace, switches to the library tab and waits for its first load to end. Returns
// null when the workspace or the page can't be had, so callers check the result with QVERIFY. A
// load that ended in an error returns the page too, which failedLoadAndRetry relies on. wsOut is
// filled only once the workspace exists.
TesteBibliotecaScreen *openLibrary(GuiFixture &f, ChestionareScreen **wsOut = nullptr)
{
    ChestionareScreen *ws = openWorkspace(f);
    if (!ws)
        return nullptr;
    ws->selectTab(1);
    if (wsOut)
        *wsOut = ws;
    auto *b = pageOf<TesteBibliotecaScreen>(ws);
    // The outcome of the wait is dropped: after a timeout the page is still returned, and the
    // test's own checks are the ones that fail.
    if (b)
        (void)TestWait::until([&] { return !b->isLoading(); });
    return b;
}

// Titles of the rows now in the model, in row order, so a comparison checks the order of the cards
// as well as which ones passed the filter.
QStringList titles(TesteBibliotecaScreen *b)
{
    QStringList out;
    for (int i = 0; i < b->model()->rowCount(); ++i)
        out << b->model()->at(i)->titlu;
    return out;
}

QString count(TesteBibliotecaScreen *b) { return b->findChild<QLabel *>(QStringLiteral("countLabel"))->text(); }

// Row of an entry by its id, since rows shift with filters and reloads. Gives -1 when the entry is
// not among those shown; callers hand the result straight on, so use it only for an id known to be
// in the list.
int rowOf(TesteBibliotecaScreen *b, qint64 id)
{
    for (int i = 0; i < b->model()->rowCount(); ++i) {
        if (b->model()->at(i)->id == id)
            return i;
    }
    return -1;
}

// Finds a card menu's action by object name, so the tests don't depend on the visible wording.
// Null when the menu has no such action.
QAction *menuEntry(QMenu *m, const char *name)
{
    for (QAction *a : m->actions()) {
        if (a->objectName() == QLatin1String(name))
            return a;
    }
    return nullptr;
}

// The file is closed when f goes out of scope, so its bytes are flushed by the time the caller
// gets the path.
QString writeFile(QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A complete package with two questions, the source of the "2 întrebări" in the dialog and in the
// message after the import. Its source discipline and chapter are the names the dialog proposes
// for new ones.
const QByteArray kPackage = R"({"format":"velatro3_chestionar","versiune":1,"disciplina_sursa":"Chimie","capitol_sursa":"Reacții","chestionar":{"titlu":"Reacții de bază","tip_chestionar":"test_cunostinte"},"intrebari":[{"enunt":"H2O?","variante":[]},{"enunt":"NaCl?","variante":[]}]})";

// The file answer has to be queued before the import starts, because the import takes it instead
// of showing a file picker. Returns null if the dialog doesn't appear in time, for example when
// the file was refused.
TesteImportDialog *startImport(GuiFixture &, TesteBibliotecaScreen *b, const QString &path)
{
    Dialogs::setNextFile(path);
    b->_importChestionar();
    (void)TestWait::until([&] { return dialog(QStringLiteral("importDialog")) != nullptr; });
    return qobject_cast<TesteImportDialog *>(dialog(QStringLiteral("importDialog")));
}

} // namespace

class TestTesteBibliotecaTab : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    FakeOpener opener;

private slots:
    void initTestCase()
    {
        TestEnv::init();
        // A failure here stops the whole run: Qt Test runs no test function after initTestCase has
        // failed.
        QVERIFY(opener.write());
    }
    // Runs before every test function and every data row, so runner is the one installed for the
    // row in progress and its calls can be read by that test.
    void init() { runner = opener.install(); }
    // Runs after every row, also a failed one, when the test's local fixture is already gone. The
    // opener, the fixed clock and the queued dialog answers are global, so an answer left unused
    // by one row would otherwise be taken by the next.
    void cleanup()
    {
        FakeOpener::uninstall();
        Clock::setForTests({});
        Dialogs::clearAnswers();
        QApplication::processEvents();
    }

    void loadsBothListsAndShowsStates()
    {
        GuiFixture f;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        // Exactly one request for each list: opening the tab must not load twice. Later tests
        // count on this when they wait for a second get_biblioteca as proof of a reload.
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_biblioteca")), 1);
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_trimiteri")), 1);
        QCOMPARE(count(b), QStringLiteral("6 chestionare"));
        const QList<QPair<qint64, QString>> expected{{201, "cu_raspunsuri"},   {202, "activ"},
                                                     {203, "fara_raspunsuri"}, {204, "activ"},
                                                     {205, "nelansat"},        {206, "nelansat"}};
        // stare() takes a row, not an id, hence the lookup through rowOf.
        for (const auto &[id, stare] : expected)
            QCOMPARE(b->stare(rowOf(b, id)), stare);
        const QModelIndex first = b->model()->index(rowOf(b, 201));
        QCOMPARE(first.data(BibliotecaModel::LinieRole).toString(), QStringLiteral("Matematică - Fracții"));
        QCOMPARE(first.data(BibliotecaModel::NrRole).toLongLong(), qint64(5)); // its stored questions
        b->list()->setFocus();
        f.shot(QStringLiteral("teste_biblioteca"));
        // The narrow window must not leave the list wider than itself; the events are processed
        // first so that the layout has followed the resize.
        f.window().resize(800, 600);
        QApplication::processEvents();
        QVERIFY(b->list()->width() <= 800);
        f.shot(QStringLiteral("teste_biblioteca_800x600"));
    }

    // Search and chips combine; the selected chip tapped again clears its filter.
    void searchWithChips()
    {
        GuiFixture f;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        // Spaces around the text and its case don't count: "  FRAC " searches for "frac", which
        // one entry of the six holds.
        b->setSearch(QStringLiteral("  FRAC "));
        QCOMPARE(titles(b), QStringList{QStringLiteral("Fracții ordinare - test inițial")});
        QCOMPARE(count(b), QStringLiteral("1 chestionar"));
        b->setSearch(QStringLiteral("viteză"));
        QCOMPARE(titles(b), QStringList{QStringLiteral("Mișcarea rectilinie uniformă")}); // description only
        b->setSearch(QString());
        GuiFixture::click(b->findChild<QToolButton *>(QStringLiteral("filterButton")));
        QVERIFY(b->findChild<QWidget *>(QStringLiteral("filterPanel"))->isVisible());
        // Waits for a chip to exist before using the panel, as the chips are looked up by name and
        // a missing one would be a null pointer. Their numbers start at 0, so discChip_2 is the
        // third discipline.
        QVERIFY(TestWait::until([&] { return b->findChild<QPushButton *>(QStringLiteral("discChip_1")) != nullptr; }));
        // Disciplines by character code: Dirigenție, Fizică, Matematică.
        QCOMPARE(b->findChild<QPushButton *>(QStringLiteral("discChip_2"))->text(), QStringLiteral("Matematică"));
        GuiFixture::click(b->findChild<QPushButton *>(QStringLiteral("discChip_2")));
        QCOMPARE(count(b), QStringLiteral("3 chestionare"));
        QVERIFY(TestWait::until([&] {
            return b->findChild<QPushButton *>(QStringLiteral("stareChip_nelansat")) != nullptr;
        }));
        // Both filters hold together: the discipline left three entries, and of those just one was
        // not launched.
        GuiFixture::click(b->findChild<QPushButton *>(QStringLiteral("stareChip_nelansat")));
        QCOMPARE(titles(b), QStringList{QStringLiteral("Geometrie - triunghiuri")});
        f.shot(QStringLiteral("teste_biblioteca_filtre"));
        // The two chips are still on, so a text that would fit the Fizică discipline finds nothing
        // here and the empty text is shown.
        b->setSearch(QStringLiteral("fizic"));
        QCOMPARE(b->model()->rowCount(), 0);
        QVERIFY(b->findChild<QLabel *>(QStringLiteral("emptyLabel"))->isVisible());
        QCOMPARE(b->findChild<QLabel *>(QStringLiteral("emptyLabel"))->text(), QStringLiteral("Niciun chestionar găsit."));
        b->setSearch(QString());
        b->tapDisciplina(QStringLiteral("Matematică")); // the selected one again
        QVERIFY(!b->filtruDisciplina());
        // Only the state filter is left, which gives the two entries not launched, 205 and 206 in
        // the first test. The extra parentheses keep the comma inside the braces from splitting
        // the macro's arguments.
        QCOMPARE(titles(b),
                 (QStringList{QStringLiteral("Orientare după clasa a VIII-a"), QStringLiteral("Geometrie - triunghiuri")}));
        // No value clears the state filter, and with the search already empty all six entries are
        // back.
        b->tapStare(std::nullopt);
        QCOMPARE(count(b), QStringLiteral("6 chestionare"));
    }

    // Typed key by key into the field (and taken back): the cards after every
    // key are the entries whose title, discipline, chapter or description
    // holds the text (in lower case, then trimmed), in the loaded order.
    void searchKeyByKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("title, upper case") << QStringLiteral("FRACȚ");
        QTest::newRow("description only") << QStringLiteral("viteză");
        QTest::newRow("discipline") << QStringLiteral("matem");
        // The first key is a space, which trims to an empty search and so keeps every entry; the
        // last key is a space too and changes the field but not the cards.
        QTest::newRow("spaces trimmed") << QStringLiteral(" tri ");
        QTest::newRow("no entry") << QStringLiteral("zzq");
    }
    void searchKeyByKey()
    {
        QFETCH(QString, typed);
        GuiFixture f;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        auto *search = b->findChild<QLineEdit *>(QStringLiteral("searchField"));
        QVERIFY(search);
        const QList<Chestionar> all = b->index().chestionare();
        QVERIFY(all.size() >= 6);
        // Works out the wanted titles from the loaded entries with a plain scan, apart from the
        // index under test. It reads the field at each call, so it follows the text typed so far.
        // A missing description counts as empty and matches only an empty search.
        auto expected = [&] {
            const QString q = search->text().toLower().trimmed();
            QStringList out;
            for (const Chestionar &c : all) {
                const QStringList fields{c.titlu, c.disciplina, c.capitol, c.descriere.value_or(QString())};
                if (std::any_of(fields.begin(), fields.end(), [&](const QString &t) { return t.toLower().contains(q); }))
                    out << c.titlu;
            }
            return out;
        };
        // The field's text after each key, first growing and then shrinking. For "zzq" the steps
        // are z, zz, zzq, zz, z and the empty text, so every row ends with the full list again.
        QList<QString> steps;
        for (int i = 1; i <= typed.size(); ++i)
            steps << typed.left(i);
        for (int i = typed.size() - 1; i >= 0; --i)
            steps << typed.left(i);
        // Guards against a row that proves nothing: at least one step must have shown fewer cards
        // than were loaded.
        bool narrowed = false;
        search->setFocus();
        for (const QString &step : steps) {
            // A step longer than the field is one more character typed, any other step is one
            // taken back.
            if (step.size() > search->text().size())
                // One key with its text (keyClicks takes Latin-1 only).
                QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, step.right(1), Qt::NoModifier);
            else
                QTest::keyClick(search, Qt::Key_Backspace);
            QCOMPARE(search->text(), step);
            // The field changes at once with the key, but the cards are waited for, since they may
            // follow later. The count is compared after them, when the list has settled on this
            // step.
            WAIT_COMPARE(titles(b), expected());
            QCOMPARE(count(b), FormatRo::count(expected().size(), QStringLiteral("chestionar"), QStringLiteral("chestionare")));
            narrowed = narrowed || titles(b).size() < all.size();
        }
        QVERIFY(narrowed);
    }

    void panelWithoutDisciplines()
    {
        GuiFixture f;
        // Scripted before the tab is opened, because opening it already sends the first load. The
        // single entry has no discipline, so there is no chip to offer and that group is hidden,
        // while the states stay.
        f.server().on(kTeste, QStringLiteral("get_biblioteca"),
                      fake::Reply::ok(bj::array{bj::object{{"id", 1}, {"titlu", "Fără disciplină"}, {"nr_intrebari", 0}}}));
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        b->toggleFilters();
        QVERIFY(!b->findChild<QWidget *>(QStringLiteral("disciplinaChips"))->isVisible());
        QVERIFY(b->findChild<QWidget *>(QStringLiteral("stareChips"))->isVisible());
    }

    void failedLoadAndRetry()
    {
        GuiFixture f;
        // The first answer refuses the launches and the second gives an empty list. The library
        // list itself is answered normally both times, so one failed list is enough to put the
        // whole tab in error.
        f.server().onQueue(kTeste, QStringLiteral("get_trimiteri"),
                           {fake::Reply::refused(QStringLiteral("Indisponibil")), fake::Reply::ok(bj::array{})});
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        auto *status = b->findChild<StatusView *>();
        QVERIFY(status->isError());
        QCOMPARE(status->errorText(), QStringLiteral("Eroare: Exception: Indisponibil"));
        Q_EMIT status->retryRequested();
        // Both conditions are needed: a load that fails again also ends the loading.
        QVERIFY(TestWait::until([&] { return !b->isLoading() && !status->isError(); }));
        QCOMPARE(count(b), QStringLiteral("6 chestionare"));
    }

    // While a reload's entries are indexed: the latest load's entries are the
    // ones kept, an overtaken one's answer arriving later is dropped; keys
    // typed meanwhile are the search applied.
    void reloadWhileIndexing_data()
    {
        QTest::addColumn<bool>("overtaken");
        QTest::addColumn<QString>("typed");
        QTest::newRow("overtaken") << true << QString();
        // Against the titles Test 0 to Test 19, "test 1" fits Test 1 and Test 10 to Test 19,
        // eleven of twenty. "ST 7" is lowered to "st 7" and fits Test 7 alone.
        QTest::newRow("typed") << false << QStringLiteral("test 1");
        QTest::newRow("overtaken, typed") << true << QStringLiteral("ST 7");
    }
    // The loads differ in size, 30 entries for the overtaken one and 20 for the latest, so the
    // size of the index tells whose entries were kept. The sample list has six, so it can't be
    // mistaken for either.
    void reloadWhileIndexing()
    {
        QFETCH(bool, overtaken);
        QFETCH(QString, typed);
        GuiFixture f;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        const auto entries = [](int n) {
            bj::array a;
            for (int i = 0; i < n; ++i)
                a.push_back(bj::object{{"id", 100 + i},
                                       {"titlu", QStringLiteral("Test %1").arg(i).toStdString()},
                                       {"disciplina", "Fizică"},
                                       {"nr_intrebari", 1}});
            return fake::Reply::ok(a);
        };
        auto held = std::make_unique<QObject>(); // the overtaken answer, sent once the newer one was taken
        QList<fake::Reply> answers;
        if (overtaken)
            answers << entries(30).until(held.get());
        answers << entries(20);
        f.server().onQueue(kTeste, QStringLiteral("get_biblioteca"), answers);
        // Each load starts once the one before has reached the server: the
        // queue's answers go to the loads in turn.
        for (int i = 0; i < answers.size(); ++i) {
            // The count is taken before the load starts, so the wait ends on this load's own
            // request and not on an earlier one.
            const int asked = f.server().count(QStringLiteral("get_biblioteca"));
            b->_load();
            QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("get_biblioteca")) > asked; }));
        }
        // Set while the reload is still under way, so the search has to be applied to entries that
        // arrive after it.
        b->setSearch(typed);
        QVERIFY(TestWait::until([&] { return !b->isLoading() && b->index().chestionare().size() == 20; }));
        // Destroying the object releases the held answer. This comes after the 20 entries were
        // taken, which makes it truly late.
        held.reset();
        if (overtaken)
            QVERIFY(TestWait::settled(f)); // the overtaken answer arrives and is dropped
        QCOMPARE(b->index().chestionare().size(), 20);
        const QList<int> want = b->index().filter(typed, std::nullopt, std::nullopt);
        // Keeps the comparison below from passing for nothing: an empty search must give all 20
        // entries, a typed one some but not all of them.
        QVERIFY(typed.isEmpty() ? want.size() == 20 : want.size() < 20 && !want.isEmpty());
        QCOMPARE(b->shown(), want);
        QCOMPARE(b->model()->rowCount(), want.size());
    }

    void deletion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no") << false << false;
        QTest::newRow("yes") << true << false;
        QTest::newRow("refused") << true << true;
    }
    void deletion()
    {
        QFETCH(bool, yes);
        QFETCH(bool, refused);
        GuiFixture f;
        if (refused)
            f.server().on(kTeste, QStringLiteral("delete_chestionar"), fake::Reply::refused(QStringLiteral("Are lansări active")));
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        QMenu *m = b->cardMenu(rowOf(b, 205));
        QVERIFY(m);
        // The answer is queued before the trigger, because trigger() runs the connected code at
        // once and the question would otherwise come up with no answer ready.
        Dialogs::setNextConfirm(yes);
        menuEntry(m, "delete")->trigger();
        if (!yes) {
            // A request not seen yet proves nothing, so the fixture is left to settle before the
            // count of zero is taken as final.
            QVERIFY(TestWait::settled(f));
            QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("delete_chestionar")), 0);
            return;
        }
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("delete_chestionar")));
        QCOMPARE(lastOn(f.server(), kTeste, QStringLiteral("delete_chestionar"))->bodyText("chestionar_id"), QStringLiteral("205"));
        if (refused) {
            QVERIFY(waitBar(b->messageBar(), QStringLiteral("Eroare: Exception: Are lansări active")));
            QCOMPARE(b->messageBar()->level(), MessageBar::Level::Error);
            QVERIFY(TestWait::settled(f));
            // Still the one load from opening the tab: a refused deletion changes nothing on the
            // server and brings no reload.
            QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_biblioteca")), 1);
        } else {
            // The second request is the reload after the deletion. Its arrival at the server is
            // not its end, so the loading is waited for before the count goes from six to five.
            QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("get_biblioteca"), 2));
            QVERIFY(TestWait::until([&] { return !b->isLoading(); }));
            QCOMPARE(count(b), QStringLiteral("5 chestionare"));
        }
    }

    // The file holds the server's object as sent, two-space indented, named
    // from the title and the time, the user's alone (a link planted under the
    // name replaced, its target untouched); the done dialog opens the folder.
    void exportWritesTheServersObject()
    {
        GuiFixture f;
        QTemporaryDir dir;
        // The clock is fixed so that the file name is known beforehand: 26 December 2026 at
        // 10:11:12 becomes 20261226_101112. In the title the spaces turn into underscores, while
        // the dash and the diacritics stay.
        Clock::setForTests({QDateTime(QDate(2026, 12, 26), QTime(10, 11, 12))});
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        const QString path = dir.filePath(QStringLiteral("Chestionar_Fracții_ordinare_-_test_inițial_20261226_101112.json"));
        // The link has to stand under the exact name before the export runs, or the replacement
        // would not be put to the test.
        const QString target = PrivateFileCheck::plantLink(path);
        QVERIFY(!target.isEmpty());
        Dialogs::setNextFolder(dir.path());
        menuEntry(b->cardMenu(rowOf(b, 201)), "export")->trigger();
        // The dialog comes after the writing, so once it is there the file can be checked and
        // read.
        QDialog *done = waitDialog(QStringLiteral("exportDoneDialog"));
        QVERIFY(done);
        QCOMPARE(PrivateFileCheck::problem(path), QString());
        QVERIFY(PrivateFileCheck::untouched(target));
        QCOMPARE(done->findChild<QLineEdit *>(QStringLiteral("exportPath"))->text(), QDir::toNativeSeparators(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("{\n  \"format\": \"velatro3_chestionar\",\n  \"versiune\": 1,\n"));
        // Read back and written again, the text is the same: order and indentation kept.
        const bj::value written = bj::parse(std::string_view(text.constData(), size_t(text.size())));
        QCOMPARE(written.at("chestionar").at("titlu").as_string(), "Fracții ordinare - test inițial");
        QCOMPARE(written.at("intrebari").as_array().size(), size_t(2));
        QCOMPARE(QString::fromUtf8(ExchangeJson::indented(written)), QString::fromUtf8(text));
        f.shot(QStringLiteral("teste_export_done"), done);
        GuiFixture::click(done->findChild<QPushButton *>(QStringLiteral("openFolder")));
        QVERIFY(TestWait::until([&] { return !runner->calls.isEmpty(); }));
        // The last argument given to the opener is the folder, not the file in it.
        QCOMPARE(runner->calls.first().arguments.last(), dir.path());
    }

    void exportCancelledOrFailed()
    {
        GuiFixture f;
        QTemporaryDir dir;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        // No value stands for a folder choice that was cancelled. The request still reaches the
        // server, but no file, no dialog and no busy window remain.
        Dialogs::setNextFolder(std::nullopt);
        b->_exportChestionar(*b->model()->at(0));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("export_chestionar")));
        QVERIFY(TestWait::settled(f));
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(!dialog(QStringLiteral("exportDoneDialog")));
        QVERIFY(!dialog(QStringLiteral("busyDialog")));

        // The server refuses although a folder is ready. The notice shows the server's words
        // alone, without the "Eroare: Exception:" that the message bar puts before them, and the
        // folder stays empty.
        f.server().on(kTeste, QStringLiteral("export_chestionar"), fake::Reply::refused(QStringLiteral("Nu se poate exporta")));
        Dialogs::setNextFolder(dir.path());
        b->_exportChestionar(*b->model()->at(0));
        QDialog *failed = waitDialog(QStringLiteral("exportFailedDialog"));
        QVERIFY(failed);
        QCOMPARE(failed->windowTitle(), QStringLiteral("Export eșuat"));
        QCOMPARE(failed->findChild<QLabel *>(QStringLiteral("noticeText"))->text(), QStringLiteral("Nu se poate exporta"));
        QVERIFY(QDir(dir.path()).isEmpty());
        failed->accept();

        // Drops the refusal so that the export is answered again. The chosen folder does not
        // exist, so now it is the writing that fails, and that has a dialog of its own.
        f.server().clearScript();
        Dialogs::setNextFolder(dir.filePath(QStringLiteral("nu/exista")));
        b->_exportChestionar(*b->model()->at(0));
        QVERIFY(waitDialog(QStringLiteral("exportWriteFailedDialog")));
    }

    void importRefusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // This is valid JSON, but its top level is not an object, and it gets the same message as
        // plain text.
        QTest::newRow("array") << QByteArray("[1,2]") << "Fișier invalid (nu e JSON).";
        QTest::newRow("plain text") << QByteArray("salut") << "Fișier invalid (nu e JSON).";
        QTest::newRow("missing format") << QByteArray(R"({"chestionar":{}})") << "Nu e un chestionar VELATRO exportat.";
        QTest::newRow("other format") << QByteArray(R"({"format":"alt"})") << "Nu e un chestionar VELATRO exportat.";
    }
    void importRefusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        GuiFixture f;
        QTemporaryDir dir;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        Dialogs::setNextFile(writeFile(dir, QStringLiteral("x.json"), bytes));
        b->_importChestionar();
        QVERIFY(waitBar(b->messageBar(), message));
        QCOMPARE(b->messageBar()->level(), MessageBar::Level::Error);
        // A refused file must be turned down before the destinations are asked for, so no second
        // request for disciplines may appear.
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_discipline")), 1); // the creation tab's only
        QVERIFY(!dialog(QStringLiteral("importDialog")));
    }

    // What goes on the wire for each destination; the package unchanged.
    void importDestinations_data()
    {
        QTest::addColumn<QString>("kind"); // new, existing, newChapter, emptiedTitle
        QTest::addColumn<QStringList>("members");
        QTest::newRow("new discipline") << "new" << QStringList{"action", "pachet", "disciplina_noua", "capitol_noua", "titlu"};
        QTest::newRow("existing both") << "existing" << QStringList{"action", "pachet", "disciplina_id", "capitol_id", "titlu"};
        QTest::newRow("new chapter") << "newChapter" << QStringList{"action", "pachet", "disciplina_id", "capitol_noua", "titlu"};
        // A title left blank is not sent as empty text: the member is missing from the request
        // altogether.
        QTest::newRow("emptied title") << "emptiedTitle" << QStringList{"action", "pachet", "disciplina_id", "capitol_id"};
    }
    void importDestinations()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, members);
        GuiFixture f;
        QTemporaryDir dir;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        TesteImportDialog *d = startImport(f, b, writeFile(dir, QStringLiteral("p.json"), kPackage));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("dinLabel"))->text(), QStringLiteral("Din: Chimie / Reacții  ·  2 întrebări"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("titluField"))->text(), QStringLiteral("Reacții de bază"));
        if (kind == QLatin1String("new")) {
            // A new discipline can only take a new chapter, so both names are sent and no id. The
            // fields start with the package's source names, which is why nothing is typed here
            // before the import.
            d->selectDisciplina(TesteBiblioteca::nou);
            QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("disciplinaNouaField"))->text(), QStringLiteral("Chimie"));
            f.shot(QStringLiteral("teste_import_dialog"), d);
        } else {
            d->selectDisciplina(13);
            // The chapters belong to the chosen discipline and are loaded after it is selected, so
            // the combo can't be read or set until that load ends.
            QVERIFY(TestWait::until([&] { return !d->capitoleLoading(); }));
            QCOMPARE(lastOn(f.server(), kTeste, QStringLiteral("get_capitole"))->bodyText("disciplina_id"), QStringLiteral("13"));
            auto *caps = d->findChild<QComboBox *>(QStringLiteral("capitolCombo"));
            QCOMPARE(caps->itemText(0), QStringLiteral("➕ Capitol nou"));
            // The entry for a new chapter and the two chapters of discipline 13.
            QCOMPARE(caps->count(), 3);
            d->importa(); // no chapter chosen: nothing
            QVERIFY(d->isVisible());
            d->selectCapitol(kind == QLatin1String("newChapter") ? TesteBiblioteca::nou : 122);
            if (kind == QLatin1String("emptiedTitle"))
                d->findChild<QLineEdit *>(QStringLiteral("titluField"))->setText(QStringLiteral("   "));
        }
        d->importa();
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("import_chestionar")));
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("import_chestionar"));
        QStringList keys = r->bodyKeys();
        // Both lists are sorted because the members matter here, not the order in which they were
        // sent. An extra member fails the comparison just as a missing one does.
        std::sort(keys.begin(), keys.end());
        std::sort(members.begin(), members.end());
        QCOMPARE(keys, members);
        // Compared as parsed values, so the spacing of the text doesn't count but every member of
        // the package does.
        QCOMPARE(*r->bodyValue("pachet"), bj::parse(std::string_view(kPackage.constData(), size_t(kPackage.size()))));
        if (kind == QLatin1String("new")) {
            QCOMPARE(r->bodyText("disciplina_noua"), QStringLiteral("Chimie"));
            QCOMPARE(r->bodyText("capitol_noua"), QStringLiteral("Reacții"));
        } else {
            QCOMPARE(r->bodyText("disciplina_id"), QStringLiteral("13"));
        }
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Importat: 2 întrebări.")));
        QCOMPARE(b->messageBar()->level(), MessageBar::Level::Success);
        // Read with no further wait: the list must already hold the imported entry, seven instead
        // of six, when the message is shown.
        QCOMPARE(count(b), QStringLiteral("7 chestionare"));
    }

    void importIncompleteDoesNothing()
    {
        GuiFixture f;
        QTemporaryDir dir;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        TesteImportDialog *d = startImport(f, b, writeFile(dir, QStringLiteral("p.json"), R"({"format":"velatro3_chestionar"})"));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("titluField"))->text(), QStringLiteral("Chestionar importat"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("dinLabel"))->text(), QStringLiteral("Din: ? / ?  ·  0 întrebări"));
        // Each of the three attempts lacks one thing less than the one before and must leave the
        // dialog open. They are counted together at the end, after the fixture has settled.
        d->importa(); // nothing chosen
        d->selectDisciplina(TesteBiblioteca::nou);
        d->importa(); // no names
        d->findChild<QLineEdit *>(QStringLiteral("disciplinaNouaField"))->setText(QStringLiteral("Chimie"));
        d->importa(); // no chapter name
        QVERIFY(d->isVisible());
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("import_chestionar")), 0);
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dialogCancel")));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("import_chestionar")), 0);
    }

    void importWhenDisciplinesFail()
    {
        GuiFixture f;
        QTemporaryDir dir;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        // Set after the tab is open, because the creation tab asks for the same list and should
        // get its normal answer. The dialog opens all the same, with a new discipline as its only
        // choice.
        f.server().on(kTeste, QStringLiteral("get_discipline"), fake::Reply::refused(QStringLiteral("x")));
        TesteImportDialog *d = startImport(f, b, writeFile(dir, QStringLiteral("p.json"), kPackage));
        QVERIFY(d);
        auto *combo = d->findChild<QComboBox *>(QStringLiteral("disciplinaCombo"));
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("➕ Disciplină nouă"));
        d->reject();
    }

    // An exported entry comes back in a new discipline of the same bank.
    void exportAndImportBack()
    {
        GuiFixture f;
        QTemporaryDir dir;
        TesteBibliotecaScreen *b = openLibrary(f);
        QVERIFY(b);
        Dialogs::setNextFolder(dir.path());
        b->_exportChestionar(*b->model()->at(rowOf(b, 203)));
        QDialog *done = waitDialog(QStringLiteral("exportDoneDialog"));
        QVERIFY(done);
        done->accept();
        // The name holds the time of the export, which is not fixed in this test, so the file is
        // found by listing the folder, where it must be the only one.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        TesteImportDialog *d = startImport(f, b, dir.filePath(files.first()));
        QVERIFY(d);
        d->selectDisciplina(TesteBiblioteca::nou);
        d->findChild<QLineEdit *>(QStringLiteral("disciplinaNouaField"))->setText(QStringLiteral("Consiliere"));
        d->importa();
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Importat: 1 întrebare.")));
        // The discipline was new, so searching for its name finds the copy and not the original.
        // One result also shows that the reload after the import brought it in.
        b->setSearch(QStringLiteral("consiliere"));
        QCOMPARE(titles(b), QStringList{QStringLiteral("Climatul clasei a IX-a A")});
    }

    // A card opens the editor; closing it reloads the library.
    void editorClosingReloads()
    {
        GuiFixture f;
        ChestionareScreen *ws = nullptr;
        TesteBibliotecaScreen *b = openLibrary(f, &ws);
        QVERIFY(b);
        b->openCard(0);
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() != ws; }));
        f.router().pop();
        // The first request came from opening the tab, so the second can only come from the
        // editor's closing.
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("get_biblioteca"), 2));
        QCOMPARE(f.router().currentScreen(), ws);
    }

    // Keyboard only: a card opens with Enter, Esc comes back and the list reloads.
    void keyboardPass()
    {
        GuiFixture f;
        ChestionareScreen *ws = nullptr;
        TesteBibliotecaScreen *b = openLibrary(f, &ws);
        QVERIFY(b);
        b->list()->setFocus();
        // Starts from a known row, so that one press of Down must land on row 1 and Enter opens
        // that card.
        b->list()->setCurrentIndex(b->model()->index(0));
        QTest::keyClick(b->list(), Qt::Key_Down);
        QCOMPARE(b->list()->currentIndex().row(), 1);
        QTest::keyClick(b->list(), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() != ws; }));
        // Sent to the screen now on top, the editor, and not to the list beneath it.
        QTest::keyClick(f.router().currentScreen(), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() == ws; }));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("get_biblioteca"), 2));
    }

    void noSessionSendsNothing()
    {
        GuiFixture f;
        // Starts the application without going through openWorkspace, so there is no session. The
        // screen is built directly on the fixture's context and, being declared later, is
        // destroyed before it.
        QVERIFY(f.start());
        TesteBibliotecaScreen screen(f.ctx());
        QVERIFY(TestWait::until([&] { return !screen.isLoading(); }));
        QCOMPARE(screen.findChild<StatusView *>()->errorText(), QStringLiteral("Eroare: Sesiune expirată."));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_biblioteca")), 0);
    }

    // Answers after the tab was left: no dialog, no bar, no crash.
    void answersAfterLeavingIgnored()
    {
        GuiFixture f;
        ChestionareScreen *ws = nullptr;
        TesteBibliotecaScreen *b = openLibrary(f, &ws);
        QVERIFY(b);
        auto held = std::make_unique<QObject>(); // the refusal, sent once the tab was left
        f.server().on(kTeste, QStringLiteral("export_chestionar"),
                      fake::Reply::refused(QStringLiteral("târziu")).until(held.get()));
        b->_exportChestionar(*b->model()->at(0));
        // The request must have reached the server before the tab is left, or there would be no
        // late answer to ignore.
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("export_chestionar")));
        ws->selectTab(0);
        held.reset();
        // Only after the released refusal was received does the missing dialog mean that it was
        // ignored and not just still on its way.
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(!dialog(QStringLiteral("exportFailedDialog")));
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this .cpp and not in
// a header, and its generated code needs the full definition above it.
QTEST_MAIN(TestTesteBibliotecaTab)
#include "test_teste_biblioteca_tab.moc"
