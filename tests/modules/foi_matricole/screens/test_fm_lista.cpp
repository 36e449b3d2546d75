// The sheet list against the sample platform, signed in as the
// secretariat: the first load and its wire, paging over 137 documents, the
// type filter (a reselected chip asks nothing), the debounced search and a
// level change that drops it, the combined tab (its own action, no add
// button, no level on the wire), the empty states, the error banner over
// the kept rows, deletion (cancel sends nothing; the tab's wire name; the
// three outcomes), the per-row routes and the combined PDF read back, plus
// a keyboard pass. VELATRO_SHOTS_DIR saves pictures.
#include "event_wait.h"
#include "core/debounce_timer.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/foi_matricole/screens/fm_lista_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/widgets/message_bar.h"

#include "ui/router.h"

#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Each test builds its own Lista on the stack, so filters, deletions and canned replies set in one
// test do not reach the next. A constructor cannot report failure, so the outcome is left in ok,
// and a test checks it before using screen() or table().
struct Lista {
    GuiFixture f;
    std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
    bool ok = false;

    // The before hook runs after sign-in but ahead of opening the list, so a changed platform
    // state or a canned reply is already in place for the first load.
    explicit Lista(const std::function<void(GuiFixture &)> &before = {})
    {
        // The fake runner is installed ahead of the fixture's start, so a later launch ends up in
        // runner->calls, where a test can read its arguments.
        ProcessRunner::setInstance(runner);
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        // An early return leaves ok false, and the test then stops at its first check.
        if (!f.start() || !f.signInSecretar())
            return;
        if (before)
            before(f);
        // With the manual clock a debounce runs out only through DebounceTimer::advance. That is
        // how a test can show that typing alone sends nothing.
        DebounceTimer::useManualClock(true);
        // Clearing the log drops the sign-in traffic, so the counts and the wait below see only
        // what the list itself sends.
        f.server().clearRequests();
        f.open(QStringLiteral("/foi-matricole"));
        // The request is awaited first and the end of the load second. Before the request goes out
        // the screen may not be loading yet, and settled() alone could then return at once.
        ok = f.waitForRequest(QStringLiteral("fm_lista")) && settled();
    }
    // The runner is a global instance, so it is taken out here before the members are destroyed.
    ~Lista() { ProcessRunner::setInstance(nullptr); }

    FoiMatricoleListaScreen *screen() const { return f.findType<FoiMatricoleListaScreen>(); }
    bool settled()
    {
        // The screen is checked for null on each poll, because it exists only once the route has
        // been built.
        return TestWait::until([&] { return screen() && !screen()->lista().state().loading; });
    }
    // Clicks and waits for the next request of the action and the end of the load.
    const fake::Request *clickAndWait(const QString &name, const QString &action)
    {
        // The count is taken before the click, so a request sent during the click itself still
        // counts as new. With one request logged before, the wait ends at the second.
        const int before = f.server().count(action);
        if (!f.click(name))
            return nullptr;
        if (!TestWait::until([&] { return f.server().count(action) > before; }))
            return nullptr;
        // The request is returned even when the load ends in an error, which
        // errorBannerKeepsTheRows relies on. Null means that the click failed or that no request
        // followed.
        settled();
        return f.server().last(action);
    }
    QString text(const QString &name) const
    {
        auto *l = f.find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // A widget that is not found reads as disabled, so a true result proves both that it is there
    // and that it is enabled.
    bool enabled(const QString &name) const { return f.find(name) && f.find(name)->isEnabled(); }
    QTableView *table() const { return screen()->findChild<QTableView *>(QStringLiteral("fmTabel")); }
    QString bar() const
    {
        auto *b = f.findType<MessageBar>();
        return b ? b->text() : QString();
    }
    // The action button of a row by its object name.
    QToolButton *rowButton(int row, const QString &name) const
    {
        // The buttons sit in a widget placed on the row's Actiuni cell, so they are reached
        // through indexWidget and not through the model's data. Null means no such button in that
        // row, which rowRoutes uses to prove an absence.
        QWidget *cell = table()->indexWidget(table()->model()->index(row, FmListaModel::Actiuni));
        return cell ? cell->findChild<QToolButton *>(name) : nullptr;
    }
};

} // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills the table for the slot of
// the same name, which then runs once for each row.
class TestFmLista : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test, when its Lista is already gone, and lets events still queued from the
    // teardown be handled before the next test starts.
    void cleanup() { QApplication::processEvents(); }

    void firstLoadAndPaging()
    {
        Lista l;
        QVERIFY(l.ok);
        const fake::Request *r = l.f.server().last(QStringLiteral("fm_lista"));
        QCOMPARE(r->queryValue(QStringLiteral("nivel")), QStringLiteral("gim"));
        QCOMPARE(r->queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(r->queryValue(QStringLiteral("per_page")), QStringLiteral("50"));
        QVERIFY(!r->hasQuery(QStringLiteral("q")));
        QVERIFY(!r->hasQuery(QStringLiteral("tip")));
        // On a wrong row count the failure message is the error held in the list state, or an
        // empty text if there is none.
        QVERIFY2(l.screen()->lista().state().rows.size() == 50, qPrintable(l.screen()->lista().state().error.value_or("")));
        QCOMPARE(l.table()->model()->rowCount(), 50);
        QVERIFY(GuiFixture::isShown(l.table()));
        // 137 documents at 50 a page make three pages: 50, 50 and 37. On the first page only the
        // two forward buttons are enabled.
        QCOMPARE(l.text("fmInterval"), QStringLiteral("1-50 din 137"));
        QCOMPARE(l.text("fmPagina"), QStringLiteral("Pagina 1 / 3"));
        QVERIFY(!l.enabled("fmPrima") && !l.enabled("fmInapoi") && l.enabled("fmInainte") && l.enabled("fmUltima"));
        l.f.shot(QStringLiteral("fm_lista_gim"));

        r = l.clickAndWait(QStringLiteral("fmUltima"), QStringLiteral("fm_lista"));
        QVERIFY(r);
        QCOMPARE(r->queryValue(QStringLiteral("page")), QStringLiteral("3"));
        // The last page starts after two full ones, at 2 x 50 + 1 = 101, and holds the remaining
        // 37 rows. The button states are now the reverse of those on page 1.
        QCOMPARE(l.text("fmInterval"), QStringLiteral("101-137 din 137"));
        QVERIFY(l.enabled("fmPrima") && l.enabled("fmInapoi") && !l.enabled("fmInainte") && !l.enabled("fmUltima"));
        r = l.clickAndWait(QStringLiteral("fmInapoi"), QStringLiteral("fm_lista"));
        QCOMPARE(r->queryValue(QStringLiteral("page")), QStringLiteral("2"));

        // The date rule and the type chip as shown.
        QAbstractItemModel *m = l.table()->model();
        QStringList date;
        // The first six rows of page 2 must include both a date written as day.month.year and an
        // empty cell. An empty cell matches QString(), because Qt compares null and empty strings
        // as equal.
        for (int i = 0; i < 6; ++i)
            date << m->index(i, FmListaModel::Data).data().toString();
        QVERIFY2(date.contains(QStringLiteral("30.06.2023")) && date.contains(QString()), qPrintable(date.join(u'|')));
        QCOMPARE(m->headerData(FmListaModel::Nume, Qt::Horizontal).toString(), QStringLiteral("Numele și prenumele"));
    }

    void typeFilterAndSearch()
    {
        Lista l;
        QVERIFY(l.ok);
        const fake::Request *r = l.clickAndWait(QStringLiteral("fmTip_adeverinta"), QStringLiteral("fm_lista"));
        QVERIFY(r);
        // The wire carries the full type name with its diacritics, not the short key found in the
        // chip's object name.
        QCOMPARE(r->queryValue(QStringLiteral("tip")), QStringLiteral("ADEVERINȚĂ DE STUDII"));
        QCOMPARE(r->queryValue(QStringLiteral("page")), QStringLiteral("1"));
        const int n = l.f.server().count(QStringLiteral("fm_lista"));
        // Both clicks pick what is already active, the type chip and the level tab, so neither may
        // send a request. The wait gives a stray one time to show up in the count.
        QVERIFY(l.f.click(QStringLiteral("fmTip_adeverinta")));
        QVERIFY(l.f.click(QStringLiteral("fmTab_gim")));
        QTest::qWait(100);
        QCOMPARE(l.f.server().count(QStringLiteral("fm_lista")), n);

        // The spaces around the word check the trimming: the field gets them, while the q sent
        // further down is just Popescu. The count must not move yet, since the clock has not been
        // advanced.
        QVERIFY(l.f.type(QStringLiteral("fmCautare"), QStringLiteral("  Popescu ")));
        QCOMPARE(l.f.server().count(QStringLiteral("fm_lista")), n);
        DebounceTimer::advance(350);
        QVERIFY(TestWait::until([&] { return l.f.server().count(QStringLiteral("fm_lista")) > n; }));
        l.settled();
        r = l.f.server().last(QStringLiteral("fm_lista"));
        // The search is added to the active type filter and does not replace it, so both values go
        // out in the same request.
        QCOMPARE(r->queryValue(QStringLiteral("q")), QStringLiteral("Popescu"));
        QCOMPARE(r->queryValue(QStringLiteral("tip")), QStringLiteral("ADEVERINȚĂ DE STUDII"));
        // Without this check an empty result would pass the loop below with no row examined.
        QVERIFY(l.table()->model()->rowCount() > 0);
        for (int i = 0; i < l.table()->model()->rowCount(); ++i)
            QVERIFY(l.table()->model()->index(i, FmListaModel::Nume).data().toString().contains(QStringLiteral("Popescu")));

        // A search typed just before a level change is dropped with the field's text.
        QVERIFY(l.f.type(QStringLiteral("fmCautare"), QStringLiteral("Ionescu")));
        // The clock has not been advanced since Ionescu was typed, so its debounce is still
        // pending when the tab is clicked. The new request carries neither that text nor the
        // earlier Popescu.
        r = l.clickAndWait(QStringLiteral("fmTab_lic"), QStringLiteral("fm_lista"));
        QVERIFY(r);
        QCOMPARE(r->queryValue(QStringLiteral("nivel")), QStringLiteral("lic"));
        QVERIFY(!r->hasQuery(QStringLiteral("q")));
        QCOMPARE(l.f.find<QLineEdit>(QStringLiteral("fmCautare"))->text(), QString());
        const int dupa = l.f.server().count(QStringLiteral("fm_lista"));
        // The earlier search fired after 350, so 1000 is more than enough to set off a pending
        // debounce that survived the level change. An unchanged count shows that none did.
        DebounceTimer::advance(1000);
        QTest::qWait(100);
        QCOMPARE(l.f.server().count(QStringLiteral("fm_lista")), dupa);
        // The type filter stays across levels.
        QCOMPARE(r->queryValue(QStringLiteral("tip")), QStringLiteral("ADEVERINȚĂ DE STUDII"));
    }

    void emptyStates_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("action"); // the tab's list request
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::newRow("lic, searched") << "fmTab_lic"
                                       << "fm_lista"
                                       << "zzz"
                                       << "Niciun document nu corespunde căutării."
                                       << "";
        QTest::newRow("combined, searched") << "fmTab_combinat"
                                            << "fm_lista_combinata"
                                            << "zzz"
                                            << "Niciun document nu corespunde căutării."
                                            << "";
    }
    void emptyStates()
    {
        QFETCH(QString, tab);
        QFETCH(QString, action);
        QFETCH(QString, search);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        Lista l;
        QVERIFY(l.ok);
        // The tab is opened and loaded first, so the request counted from here on is the one
        // caused by the search.
        QVERIFY(l.clickAndWait(tab, action));
        l.settled();
        const int before = l.f.server().requests().size();
        QVERIFY(l.f.type(QStringLiteral("fmCautare"), search));
        DebounceTimer::advance(350);
        QVERIFY(TestWait::until([&] { return l.f.server().requests().size() > before; }));
        l.settled();
        QVERIFY(TestWait::until([&] { return l.text("fmGolText") == text; }));
        // An empty hint column means the hint label must be absent altogether, not merely blank.
        // When a search finds nothing there is no hint, unlike on an empty level.
        QCOMPARE(l.f.find(QStringLiteral("fmGolIndiciu")) != nullptr, !hint.isEmpty());
        QVERIFY(!l.f.find(QStringLiteral("fmPaginare")));
        l.f.shot(QStringLiteral("fm_lista_gol_") + tab);
    }

    void emptyLevelShowsItsHint()
    {
        Lista l([](GuiFixture &f) {
            // A school whose only documents are lower-secondary ones.
            f.platform().state["fm"] = SamplePlatform::fixture(QStringLiteral("fm.json"));
            f.platform().state["fm"].as_object()["foi_seed"] = true;
            // With an empty foi array the very first load returns no rows and no search is active,
            // so the text for an empty level appears instead of the one for a failed search.
            f.platform().state["fm"].as_object()["foi"] = json::array();
        });
        QVERIFY(l.ok);
        QCOMPARE(l.text("fmGolText"), QStringLiteral("Nu există documente pentru nivelul gimnazial."));
        QCOMPARE(l.text("fmGolIndiciu"), QStringLiteral("Apasă „Adaugă document\" pentru a crea unul."));
        QVERIFY(!l.f.find(QStringLiteral("fmPaginare")));
        // The hint tells the user to press the add button, so the button has to be there. On the
        // combined tab the hint reads differently and the button is gone.
        QVERIFY(l.f.find(QStringLiteral("fmAdauga")));
        l.f.click(QStringLiteral("fmTab_combinat"));
        // The wait is on the text itself, because the empty text of the previous tab is already on
        // screen and only its wording shows that the switch is complete.
        QVERIFY(TestWait::until([&] { return l.text("fmGolText").endsWith(QStringLiteral("i-viii (combinat).")); }));
        QVERIFY(l.text("fmGolIndiciu").startsWith(QStringLiteral("Aici apar elevii")));
        QVERIFY(!l.f.find(QStringLiteral("fmAdauga")));
        l.f.shot(QStringLiteral("fm_lista_gol_combinat"));
    }

    void combinedTab()
    {
        Lista l;
        QVERIFY(l.ok);
        QVERIFY(l.f.click(QStringLiteral("fmTab_combinat")));
        // A count above zero is enough here: the log was cleared before the list opened, and the
        // first load uses the other action.
        QVERIFY(TestWait::until([&] { return l.f.server().count(QStringLiteral("fm_lista_combinata")) > 0; }));
        l.settled();
        const fake::Request *r = l.f.server().last(QStringLiteral("fm_lista_combinata"));
        QVERIFY(!r->hasQuery(QStringLiteral("nivel")));
        QCOMPARE(r->queryValue(QStringLiteral("per_page")), QStringLiteral("50"));
        QVERIFY(!l.f.find(QStringLiteral("fmAdauga")));
        QCOMPARE(l.table()->model()->rowCount(), 3);
        QWidget *cell = l.table()->indexWidget(l.table()->model()->index(0, FmListaModel::Actiuni));
        // A combined row offers a single button, the combined PDF used below, so it cannot be
        // edited or deleted from this tab.
        QCOMPARE(cell->findChildren<QToolButton *>().size(), 1);
        l.f.shot(QStringLiteral("fm_lista_combinat"));

        // The combined document, fetched, merged, written and opened.
        GuiFixture::click(l.rowButton(0, QStringLiteral("fmPdfCombinat")));
        QVERIFY(l.f.waitForRequest(QStringLiteral("fm_obtine_combinat")));
        QCOMPARE(l.f.server().last(QStringLiteral("fm_obtine_combinat"))->queryValue(QStringLiteral("cnp")),
                 QStringLiteral("5100101040000"));
        // The fake runner records the launch, and the last argument of its first call is the path
        // of the written file. The PDF is read back from that path.
        QVERIFY(TestWait::until([&] { return !l.runner->calls.isEmpty(); }));
        const QString path = l.runner->calls.front().arguments.last();
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QString all;
        for (int p = 0; p < pdf.pageCount(); ++p)
            all += pdf.getAllText(p).text();
        // The text of all pages is joined first, so the name may stand on any page. Case is
        // ignored, and a failure prints the first 1200 characters.
        QVERIFY2(all.contains(QStringLiteral("Popescu Ana"), Qt::CaseInsensitive), qPrintable(all.left(1200)));
    }

    void combinedPdfFailure()
    {
        // The reply has success true, but master is the number 5. The error must therefore come
        // from handling the data, not from a refused request.
        Lista l([](GuiFixture &f) {
            f.server().on(SamplePlatform::secretariat, QStringLiteral("fm_obtine_combinat"),
                          fake::Reply::json(R"({"success": true, "data": {"master": 5}})"));
        });
        QVERIFY(l.ok);
        QVERIFY(l.f.click(QStringLiteral("fmTab_combinat")));
        QVERIFY(TestWait::until([&] { return l.table()->model()->rowCount() == 3; }));
        GuiFixture::click(l.rowButton(0, QStringLiteral("fmPdfCombinat")));
        QVERIFY(TestWait::until([&] { return l.bar().startsWith(QStringLiteral("Eroare PDF combinat: ")); }));
        // After the error no process may have been started, so no document was opened.
        QVERIFY(l.runner->calls.isEmpty());
    }

    void errorBannerKeepsTheRows()
    {
        Lista l;
        QVERIFY(l.ok);
        // The failing reply is set only after the first load, so 50 rows are already on screen
        // when the refresh gets status 500.
        l.f.server().on(SamplePlatform::secretariat, QStringLiteral("fm_lista"),
                        fake::Reply::json(R"({"success": false, "message": "<b>Baza de date</b> indisponibilă"})", 500));
        QVERIFY(l.clickAndWait(QStringLiteral("fmRefresh"), QStringLiteral("fm_lista")));
        QVERIFY(TestWait::until([&] { return l.f.find(QStringLiteral("fmEroare")); }));
        auto *banner = l.f.find<QLabel>(QStringLiteral("fmEroare"));
        // The message holds markup on purpose. The plain text format makes the label show the tags
        // as characters instead of rendering text that came from the server.
        QCOMPARE(banner->textFormat(), Qt::PlainText);
        QVERIFY2(!banner->text().isEmpty(), "no error text");
        QCOMPARE(l.table()->model()->rowCount(), 50);
        l.f.shot(QStringLiteral("fm_lista_eroare"));
    }

    void deletion_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("nivel");
        QTest::newRow("gim") << "fmTab_gim"
                             << "gim";
        QTest::newRow("lic") << "fmTab_lic"
                             << "lic";
    }
    void deletion()
    {
        QFETCH(QString, tab);
        QFETCH(QString, nivel);
        Lista l;
        QVERIFY(l.ok);
        // The screen opens on gim, and clicking the active tab sends nothing, so clickAndWait
        // would wait in vain and return null for that row.
        if (nivel != QLatin1String("gim"))
            QVERIFY(l.clickAndWait(tab, QStringLiteral("fm_lista")));
        // The total covers the whole level, not the page shown: 137 on gim, while the table holds
        // 50 rows.
        const qint64 rows = l.screen()->lista().state().total;
        const DocumentMaster first = l.screen()->lista().state().rows.first();

        // The answer is set before the click that asks for it, and again for every later deletion,
        // because it applies to the next confirmation.
        Dialogs::setNextConfirm(false);
        GuiFixture::click(l.rowButton(0, QStringLiteral("fmSterge")));
        QTest::qWait(100);
        QCOMPARE(l.f.server().count(QStringLiteral("fm_sterge")), 0);

        Dialogs::setNextConfirm(true);
        GuiFixture::click(l.rowButton(0, QStringLiteral("fmSterge")));
        const fake::Request *r = l.f.waitForRequest(QStringLiteral("fm_sterge"));
        QVERIFY(r);
        // The level and the id travel in the request body, not in the query as for the list. The
        // id must be that of the row read before the deletion.
        QCOMPARE(r->bodyText("nivel"), nivel);
        QCOMPARE(r->bodyText("id"), QString::number(first.id));
        QVERIFY(TestWait::until([&] { return l.bar() == QStringLiteral("Document șters"); }));
        // The total falls by one, from 137 to 136 on gim. Waiting for it also means that the next
        // click acts on the updated list.
        QVERIFY(TestWait::until([&] { return l.screen()->lista().state().total == rows - 1; }));

        // The server no longer has it: a second deletion of the same row answers false.
        l.f.server().on(SamplePlatform::secretariat, QStringLiteral("fm_sterge"), fake::Reply::json(R"({"success": false})"));
        Dialogs::setNextConfirm(true);
        // The button is looked up again for each click and not kept, since the rows have changed
        // since the last one.
        GuiFixture::click(l.rowButton(0, QStringLiteral("fmSterge")));
        QVERIFY(TestWait::until([&] { return l.bar() == QStringLiteral("Ștergere eșuată"); }));
        // The third outcome is a reply that is not JSON, with status 502. It gets its own message,
        // of which only the fixed beginning is compared, unlike the plain refusal above.
        l.f.server().on(SamplePlatform::secretariat, QStringLiteral("fm_sterge"), fake::Reply::json("nu e json", 502));
        Dialogs::setNextConfirm(true);
        GuiFixture::click(l.rowButton(0, QStringLiteral("fmSterge")));
        QVERIFY(TestWait::until([&] { return l.bar().startsWith(QStringLiteral("Eroare ștergere: ")); }));
    }

    void deletionDialog()
    {
        Lista l;
        QVERIFY(l.ok);
        // Only the name and the CNP are filled in. With no type given, the question and the button
        // both say Document.
        DocumentMaster fara;
        fara.numelePrenumele = QStringLiteral("Stan Ana");
        fara.cnp = 5100101040003;
        std::unique_ptr<QDialog> d(FoiMatricoleListaScreen::dialogStergere(&l.f.window(), fara));
        // The unique_ptr owns the dialog, so it must not delete itself on closing: result() is
        // read after Enter has closed it. Being declared after l, it is also destroyed before its
        // parent window.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("fmStergereText"))->text(),
                 QStringLiteral("Sigur vrei să ștergi Document pentru:"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("fmStergereElev"))->text(), QStringLiteral("Stan Ana\nCNP 5100101040003"));
        QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("fmStergereDa"))->text(), QStringLiteral("Șterge Document"));
        d->show();
        // The window must be on screen before the picture is taken and the key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        l.f.shot(QStringLiteral("fm_lista_stergere"), d.get());
        // Enter takes the safe answer.
        QTest::keyClick(d.get(), Qt::Key_Return);
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    void rowRoutes_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("location");
        // An empty tab means staying on gim, where the list opens. Editing and the PDF lead to the
        // same route, and the PDF only adds pdf=1.
        QTest::newRow("edit") << ""
                              << "fmEditeaza"
                              << "/foi-matricole/1000?nivel=gim";
        QTest::newRow("pdf") << ""
                             << "fmPdf"
                             << "/foi-matricole/1000?nivel=gim&pdf=1";
        QTest::newRow("lic with XIII") << "fmTab_lic"
                                       << "fmPdfCuXIII"
                                       << "/foi-matricole/3001?nivel=lic&pdf=1";
        // The two variants differ by a single parameter: leaving XIII out adds xiii=0, while
        // including it adds nothing to the location.
        QTest::newRow("lic without XIII") << "fmTab_lic"
                                          << "fmPdfFaraXIII"
                                          << "/foi-matricole/3001?nivel=lic&pdf=1&xiii=0";
    }
    void rowRoutes()
    {
        QFETCH(QString, tab);
        QFETCH(QString, button);
        QFETCH(QString, location);
        Lista l;
        QVERIFY(l.ok);
        if (!tab.isEmpty())
            QVERIFY(l.clickAndWait(tab, QStringLiteral("fm_lista")));
        // The buttons that choose between with and without XIII belong to the lic rows, so a gim
        // row must not have them.
        if (tab.isEmpty())
            QVERIFY(!l.rowButton(0, QStringLiteral("fmPdfCuXIII")));
        GuiFixture::click(l.rowButton(0, button));
        QVERIFY2(l.f.waitForLocation(location), qPrintable(l.f.location()));
        // Back returns to the list, still loaded.
        const int n = l.f.server().count(QStringLiteral("fm_lista"));
        // Going back must show the list as it was, so the request count taken before the pop may
        // not rise.
        l.f.router().pop();
        QVERIFY(l.f.waitForLocation(QStringLiteral("/foi-matricole")));
        QCOMPARE(l.f.server().count(QStringLiteral("fm_lista")), n);
    }

    void keyboardPass()
    {
        Lista l;
        QVERIFY(l.ok);
        auto *search = l.f.find<QLineEdit>(QStringLiteral("fmCautare"));
        search->setFocus();
        // Focus may arrive only after the window becomes active, so it is awaited before the first
        // Tab. Otherwise the key could start from the wrong place.
        QVERIFY(TestWait::until([&] { return search->hasFocus(); }));
        QTest::keyClick(search, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("fmAdauga"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("fmDateUnitate"));
        const int n = l.f.server().count(QStringLiteral("fm_lista"));
        // F5 is sent to the screen itself, not to the focused widget, and must load the list again
        // just as the refresh button does.
        QTest::keyClick(l.screen(), Qt::Key_F5);
        QVERIFY(TestWait::until([&] { return l.f.server().count(QStringLiteral("fm_lista")) > n; }));
        // The window is shrunk for the picture alone, with a short wait for the layout to follow.
        // Nothing is compared at this size.
        l.f.window().resize(800, 600);
        QTest::qWait(50);
        l.f.shot(QStringLiteral("fm_lista_800"));
    }
};

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The moc include must follow
// because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestFmLista)
#include "test_fm_lista.moc"
