// The own student database screen against the sample platform, signed in as
// the secretariat: the list requests (page, per_page, q only when not blank)
// and the paging bar at 100 and 101 records, the table and the cards at
// 720 px, the birth date in each form, the add and edit form with its
// checks and bodies, the HTTP error text, deletion (refused included), the
// move back from an empty last page, and the import of the sample "report
// 400" workbook with its failures. VELATRO_SHOTS_DIR saves pictures.
#include "event_wait.h"
#include "core/clock.h"
#include "documents/xlsx/xlsx_writer.h"
#include "gui_fixture.h"
#include "modules/foi_matricole/screens/baza_proprie_edit_dialog.h"
#include "modules/foi_matricole/screens/baza_proprie_screen.h"
#include "sample_raport400.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Path under which the tests replace single server actions with their own replies.
const QString kSec = QStringLiteral("/cataloage/api/velatro3/api.php");

// Birth date and nationality are left out of the object when null, so the record has no such key
// at all, which differs from an empty text. First name and birthplace are the same in each record.
json::object elev(qint64 id, const char *cnp, const char *nume, const char *data = nullptr, const char *nat = nullptr)
{
    json::object o{{"id_baza", id}, {"cnp", cnp}, {"nume", nume}, {"prenume1", "Ana"}};
    if (data)
        o["data_nasterii"] = data;
    if (nat)
        o["nationalitate"] = nat;
    o["localitate_nasterii"] = "Bacău";
    return o;
}

// The total is given apart from the rows, so a test can announce far more records than it sends.
fake::Reply lista(const json::array &rows, qint64 total)
{
    return fake::Reply::ok(json::object{{"rows", rows}, {"total", total}});
}

// Only the ids differ, from 1000 upwards; the CNP and the name repeat in each row, which is enough
// for tests that look at counts.
json::array many(int n)
{
    json::array a;
    for (int i = 0; i < n; ++i)
        a.push_back(elev(1000 + i, "5090915040039", "Pop"));
    return a;
}

// Brings one test to a loaded screen: fixed clock, fixture start, secretariat sign-in, route,
// first list answer. A failed step leaves ok false and possibly s null, so a test must check ok
// before it uses anything else here.
struct Open {
    GuiFixture f;
    BazaProprieScreen *s = nullptr;
    bool ok = false;

    // The hook runs after the sign-in and before the route opens, so replies replaced in it
    // already apply to the screen's first list request.
    explicit Open(const std::function<void(GuiFixture &)> &before = {})
    {
        // Today is pinned to 10 March 2026; addSendsTheCnpLast expects the calendar to end on that
        // day.
        Clock::setForTests({QDateTime(QDate(2026, 3, 10), QTime(10, 0)), std::nullopt});
        if (!f.start() || !f.signInSecretar())
            return;
        if (before)
            before(f);
        f.open(BazaProprieScreen::route);
        // The order matters: loaded() dereferences s, and the && keeps it from running when the
        // screen was not found.
        ok = TestWait::until([&] { return (s = f.findType<BazaProprieScreen>()) != nullptr; }) && loaded();
    }
    // Page 0 of the stack counts as still loading. Any other page ends the wait, including the
    // empty and error ones, so a true result does not mean that rows arrived.
    bool loaded()
    {
        return TestWait::until([&] {
            auto *st = s->findChild<QStackedWidget *>(QStringLiteral("bpStari"));
            return st->currentIndex() != 0;
        });
    }
    template<typename T = QWidget>
    T *w(const QString &name) const
    {
        return f.find<T>(name);
    }
    // Gives an empty text when the label is not found, so a comparison with a real text fails
    // instead of dereferencing null.
    QString text(const QString &name) const { return w<QLabel>(name) ? w<QLabel>(name)->text() : QString(); }
    bool shown(const QString &name) const { return w(name) != nullptr; }
    QString bar() const { return s->findChild<MessageBar *>(QStringLiteral("bpBar"))->text(); }
    // The list request after `before` of them, once it came and its answer is shown.
    const fake::Request *nextList(int before)
    {
        // The caller must take the count before the action that triggers the request. Comparing
        // with that number also catches a request that arrived before this wait began. Null means
        // that either the request or its display timed out.
        if (!TestWait::until([&] { return f.server().count(QStringLiteral("fm_baza_lista")) > before; }))
            return nullptr;
        if (!loaded())
            return nullptr;
        return f.server().last(QStringLiteral("fm_baza_lista"));
    }
    QString cell(int row, int col) const { return s->model()->index(row, col).data().toString(); }
    // Null if no such dialog comes up in time or if it has another type, hence the check after
    // each call that goes on to read the form.
    EditElevDialog *dialog() { return qobject_cast<EditElevDialog *>(f.waitForDialog(QStringLiteral("bpEditDialog"))); }
    void clickRow(const QString &button, int row = 0)
    {
        QList<QToolButton *> all;
        // The buttons of all rows share one object name, so the row number counts through the
        // visible ones only. Hidden buttons would otherwise shift the index.
        for (QToolButton *b : s->findChildren<QToolButton *>(button))
            if (GuiFixture::isShown(b))
                all << b;
        GuiFixture::click(all.value(row));
    }
};

// The JSON object keeps its keys in insertion order, so the joined string checks the order in
// which fields are sent as well as their names. The request must have a JSON body, since it is
// dereferenced unchecked.
QString bodyKeys(const fake::Request *r)
{
    QStringList k;
    for (const auto &kv : r->json->as_object())
        k << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return k.join(u',');
}

} // namespace

// Each test builds its own Open, and with it a fixture, and counts from 105 sample records: one
// ends at 106, another at 108, and neither number is expected by the next.
class TestFmBazaProprie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    void cleanup()
    {
        Dialogs::clearAnswers();
        QApplication::processEvents();
    }

    void listPagesAndSearches()
    {
        Open o;
        QVERIFY(o.ok);
        const fake::Request *r = o.f.server().last(QStringLiteral("fm_baza_lista"));
        QVERIFY(r);
        QCOMPARE(r->queryValue("page"), QStringLiteral("1"));
        QCOMPARE(r->queryValue("per_page"), QStringLiteral("100"));
        QVERIFY(!r->hasQuery("q"));
        QVERIFY(o.s->tabelAfisat());
        // 105 records at 100 per page make two pages: 100 rows here and the remaining 5 after the
        // step forward, where the next button is disabled.
        QCOMPARE(o.s->model()->rowCount(), 100);
        QCOMPARE(o.text("bpPaginareText"), QStringLiteral("Total: 105 elevi  ·  pagina 1 din 2"));
        QVERIFY(!o.w("bpPaginaAnterioara")->isEnabled());
        int n = o.f.server().count("fm_baza_lista");
        o.f.click("bpPaginaUrmatoare");
        r = o.nextList(n);
        QVERIFY(r);
        QCOMPARE(r->queryValue("page"), QStringLiteral("2"));
        QCOMPARE(o.s->model()->rowCount(), 5);
        QVERIFY(!o.w("bpPaginaUrmatoare")->isEnabled());

        // A search of blanks is no query, and still goes back to page 1.
        n = o.f.server().count("fm_baza_lista");
        // The screen stands on page 2 at this point, so the page number 1 checked below shows a
        // real reset and not a value left from the start.
        o.f.type("bpCautare", "   ");
        r = o.nextList(n);
        QVERIFY(r);
        QCOMPARE(r->queryValue("page"), QStringLiteral("1"));
        QVERIFY(!r->hasQuery("q"));

        n = o.f.server().count("fm_baza_lista");
        // The blanks around the name must be trimmed before sending. One match fits on one page,
        // so the paging bar disappears too.
        o.f.type("bpCautare", "  Iordache ");
        r = o.nextList(n);
        QVERIFY(r);
        QCOMPARE(r->queryValue("q"), QStringLiteral("Iordache"));
        QCOMPARE(o.s->model()->rowCount(), 1);
        QVERIFY(!o.shown("bpPaginare"));

        n = o.f.server().count("fm_baza_lista");
        // An empty search result quotes the search text and drops the import hint, unlike the
        // empty database tested in emptyDatabaseAndLoadError.
        o.f.type("bpCautare", "xyzw");
        QVERIFY(o.nextList(n));
        QCOMPARE(o.text("bpGolTitlu"), QStringLiteral("Niciun elev găsit pentru „xyzw\""));
        QVERIFY(!o.shown("bpGolSub"));
        QVERIFY(!o.shown("bpPaginare"));
    }

    void pagingBar_data()
    {
        // At 100 per page, 100 records need one page and no bar, 101 need two, and 2,000,000 would
        // need 20,000 but are held at 9999. The wording changes as well: Romanian says "101 elevi"
        // but "2000000 de elevi", since numbers ending in 00 or in 20 to 99 take "de".
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("bar"); // "" for none
        QTest::newRow("exactly 100") << 100 << "";
        QTest::newRow("101") << 101 << "Total: 101 elevi  ·  pagina 1 din 2";
        QTest::newRow("held at 9999 pages") << 2'000'000 << "Total: 2000000 de elevi  ·  pagina 1 din 9999";
    }
    void pagingBar()
    {
        QFETCH(int, total);
        QFETCH(QString, bar);
        // No more than one page of rows is sent, as a server would do, while the total stays as
        // the data row gives it. The bar must therefore be worked out from the total and not from
        // the rows received.
        Open o([&](GuiFixture &f) { f.server().on(kSec, "fm_baza_lista", lista(many(qMin(total, 100)), total)); });
        QVERIFY(o.ok);
        QCOMPARE(o.shown("bpPaginare"), !bar.isEmpty());
        if (!bar.isEmpty())
            QCOMPARE(o.text("bpPaginareText"), bar);
    }

    void emptyDatabaseAndLoadError()
    {
        Open o([](GuiFixture &f) { f.server().on(kSec, "fm_baza_lista", lista({}, 0)); });
        QVERIFY(o.ok);
        QCOMPARE(o.text("bpGolTitlu"), QStringLiteral("Nu există elevi în baza proprie"));
        QCOMPARE(o.text("bpGolSub"), QStringLiteral("Importă din Excel (raport SIIIR 400) sau adaugă manual."));
        // The reply is replaced after a good first load, so the reload button has to lead from the
        // empty state to the error state. Import must stay enabled there.
        o.f.server().on(kSec, "fm_baza_lista", fake::Reply::json(R"({"success": false, "message": "Baza indisponibilă"})", 503));
        const int n = o.f.server().count("fm_baza_lista");
        o.f.click("bpReincarca");
        QVERIFY(o.nextList(n));
        QVERIFY(o.text("bpEroare").startsWith(QStringLiteral("Eroare încărcare: ")));
        QVERIFY(o.w("bpImport")->isEnabled());
    }

    void tableAndCardsSwitchAt720()
    {
        Open o;
        QVERIFY(o.ok);
        // 719 and 720 are the two sides of the limit; 700 and 1000 then cross it again in both
        // directions, so the layout must switch back as well as forth.
        for (int width : {719, 720, 700, 1000}) {
            // The limit applies to the screen's own width, so the window gets that width plus
            // whatever surrounds the screen. If the window is 1280 and the screen 1040, the
            // surplus is 240 and a screen of 719 needs a window of 959.
            o.f.window().resize(width + (o.f.window().width() - o.s->width()), 800);
            QVERIFY(TestWait::until([&] { return o.s->width() == width; }));
            QCOMPARE(o.s->tabelAfisat(), width >= 720);
            // The search field is fixed at 320 beside the table and takes nearly the whole row
            // above the cards: at a width of 700 it must be wider than 640.
            auto *search = o.w<QLineEdit>("bpCautare");
            if (width >= 720)
                QCOMPARE(search->width(), 320);
            else
                QVERIFY2(search->width() > width - 60, qPrintable(QString::number(search->width())));
        }
        o.f.window().resize(1280, 800);
    }

    void birthDateForms_data()
    {
        // A year-month-day value is reformatted, with dots in the table and dashes on the card and
        // in the form. Other text is shown unchanged but leaves the form's field empty. With no
        // date the table shows "-", and the card drops the date together with its comma.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("year-month-day") << QByteArray("2008-05-12") << "12.05.2008"
                                        << "Născut(ă): 12-05-2008, Bacău"
                                        << "12-05-2008";
        QTest::newRow("other text") << QByteArray("12/05/2008") << "12/05/2008"
                                    << "Născut(ă): 12/05/2008, Bacău"
                                    << "";
        QTest::newRow("none") << QByteArray() << "-"
                              << "Născut(ă): Bacău"
                              << "";
    }
    void birthDateForms()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, table);
        QFETCH(QString, card);
        QFETCH(QString, dialog);
        Open o([&](GuiFixture &f) {
            // An empty value is passed as nullptr, so the "none" row tests a record without the
            // date key and not one with an empty date.
            f.server().on(kSec, "fm_baza_lista",
                          lista({elev(7, "5080512040035", "Pop", stored.isEmpty() ? nullptr : stored.constData())}, 1));
        });
        QVERIFY(o.ok);
        QCOMPARE(o.cell(0, BazaProprieModel::DataNasterii), table);
        QCOMPARE(o.cell(0, BazaProprieModel::Nationalitate), QStringLiteral("-"));
        // The table texts above were read from the model; the card label and its edit button need
        // the narrow layout, so the window shrinks below 720 first.
        o.f.window().resize(700, 800);
        QVERIFY(TestWait::until([&] { return !o.s->tabelAfisat(); }));
        QCOMPARE(o.text("bpCardNascut"), card);
        o.clickRow("bpEditeazaCard");
        EditElevDialog *d = o.dialog();
        QVERIFY(d);
        QCOMPARE(d->findChild<QLineEdit *>("bpData")->text(), dialog);
        // No nationality stored: the form offers "Română".
        QCOMPARE(d->findChild<QLineEdit *>("bpNat")->text(), QStringLiteral("Română"));
        d->reject();
        o.f.window().resize(1280, 800);
    }

    void addSendsTheCnpLast()
    {
        Open o;
        QVERIFY(o.ok);
        o.f.click("bpAdauga");
        EditElevDialog *d = o.dialog();
        QVERIFY(d);
        QVERIFY(!d->isEdit());
        QCOMPARE(d->findChild<QLineEdit *>("bpNat")->text(), QStringLiteral("Română"));
        auto *cnp = d->findChild<QLineEdit *>("bpCnp");
        QVERIFY(cnp->isEnabled());
        // Five digits are enough for the error to appear, so the CNP is checked while typing,
        // unlike the name fields, whose errors come only on saving.
        QTest::keyClicks(cnp, "50909");
        QCOMPARE(d->eroareCnp(), QStringLiteral("CNP nu are exact 13 cifre"));
        QVERIFY(o.shown("bpCnpEroare"));
        // Fourteen characters are put in at once to test the length limit; the field is then
        // cleared so that the valid number starts from nothing.
        cnp->setText("5090915040039x"); // no letters, at most 13 digits
        QVERIFY(cnp->text().size() <= 13);
        cnp->clear();
        // Digits two to seven of a CNP hold the birth date as yymmdd: 090915 agrees with 15
        // September 2009, picked in the calendar below.
        QTest::keyClicks(cnp, "5090915040039");
        QCOMPARE(d->eroareCnp(), QString());

        // The required fields are checked on saving only.
        o.f.click("bpSalveaza");
        QCOMPARE(o.text("bpNumeEroare"), QStringLiteral("Câmp obligatoriu"));
        QCOMPARE(o.text("bpPrenume1Eroare"), QStringLiteral("Câmp obligatoriu"));
        // A form with errors must stop before the network: no create request may have been sent.
        QCOMPARE(o.f.server().count("fm_baza_creeaza"), 0);

        o.f.type("bpNume", "  Novac ");
        o.f.type("bpPrenume1", "Irina");
        o.f.type("bpVol", "5");
        // The birth date comes from the calendar only.
        QVERIFY(d->findChild<QLineEdit *>("bpData")->isReadOnly());
        QDialog *cal = d->deschideCalendar();
        QVERIFY(cal);
        auto *c = cal->findChild<QCalendarWidget *>();
        // With no date chosen yet the calendar opens on 1 January 2010, and its last day is the
        // pinned today.
        QCOMPARE(c->selectedDate(), QDate(2010, 1, 1));
        QCOMPARE(c->minimumDate(), QDate(1950, 1, 1));
        QCOMPARE(c->maximumDate(), QDate(2026, 3, 10));
        c->setSelectedDate(QDate(2009, 9, 15));
        cal->accept();
        QCOMPARE(d->findChild<QLineEdit *>("bpData")->text(), QStringLiteral("15-09-2009"));

        // Counted before the click, because a successful save makes the screen ask for the list
        // again and nextList below waits for that request.
        const int n = o.f.server().count("fm_baza_lista");
        o.f.click("bpSalveaza");
        QVERIFY(o.f.server().waitFor("fm_baza_creeaza"));
        const fake::Request *r = o.f.server().last("fm_baza_creeaza");
        // All sixteen fields are sent, those left blank in the form included, and the CNP comes
        // after the rest.
        QCOMPARE(bodyKeys(r), QStringLiteral("nume,initiala_tatalui,prenume1,prenume2,prenume3,data_nasterii,"
                                             "localitate_nasterii,nationalitate,volumul,numarul,pagina,filiera,profil,"
                                             "specializare_calificare,domeniu,cnp"));
        const json::object &b = r->json->as_object();
        // The CNP goes out as a JSON number. With 13 digits it exceeds 32 bits, whose signed
        // maximum is 2147483647, so it needs a 64-bit integer all the way.
        QVERIFY(b.at("cnp").is_int64());
        QCOMPARE(b.at("cnp").as_int64(), 5090915040039LL);
        QCOMPARE(jr::text(b, "nume"), QStringLiteral("Novac"));
        QCOMPARE(jr::text(b, "data_nasterii"), QStringLiteral("15-09-2009"));
        QCOMPARE(jr::text(b, "nationalitate"), QStringLiteral("Română"));
        QCOMPARE(jr::text(b, "initiala_tatalui"), QString());
        QVERIFY(o.nextList(n));
        QVERIFY(TestWait::until([&] { return o.bar() == QStringLiteral("Elev adăugat în baza proprie"); }));
        QVERIFY(!o.shown("bpEditDialog"));
        // 105 sample records plus the new one, read from the reloaded list.
        QCOMPARE(o.text("bpPaginareText"), QStringLiteral("Total: 106 elevi  ·  pagina 1 din 2"));
    }

    void editSendsTheKeyAndNoCnp()
    {
        Open o;
        QVERIFY(o.ok);
        QCOMPARE(o.cell(0, BazaProprieModel::Nume), QStringLiteral("Iordache"));
        o.clickRow("bpEditeaza");
        EditElevDialog *d = o.dialog();
        QVERIFY(d);
        QVERIFY(d->isEdit());
        QCOMPARE(d->windowTitle(), QStringLiteral("Editează elev"));
        // The CNP cannot be changed on an existing record: its field is disabled, a note is shown,
        // and the body checked below leaves it out.
        QVERIFY(!d->findChild<QLineEdit *>("bpCnp")->isEnabled());
        QVERIFY(o.shown("bpCnpNota"));
        QCOMPARE(d->findChild<QLineEdit *>("bpData")->text(), QStringLiteral("03-02-2001"));
        QCOMPARE(d->findChild<QPushButton *>("bpSalveaza")->text(), QStringLiteral("Salvează"));
        o.f.type("bpLoc", "Comănești");
        o.f.click("bpSalveaza");
        QVERIFY(o.f.server().waitFor("fm_baza_editeaza"));
        const fake::Request *r = o.f.server().last("fm_baza_editeaza");
        // An edit sends the same fields as an add up to domeniu, then id_baza in the place of the
        // CNP, so the record is found by its id.
        QVERIFY(bodyKeys(r).endsWith(QStringLiteral(",domeniu,id_baza")));
        QVERIFY(!r->json->as_object().contains("cnp"));
        QCOMPARE(r->json->as_object().at("id_baza").as_int64(), 1);
        QVERIFY(TestWait::until([&] { return o.bar() == QStringLiteral("Elev actualizat"); }));
        // The success text and the refreshed row can arrive at different moments, so each gets its
        // own wait. The date below must survive the save: dashes in the form, dots in the table.
        QVERIFY(TestWait::until([&] { return o.cell(0, BazaProprieModel::LocNasterii) == QStringLiteral("Comănești"); }));
        QCOMPARE(o.cell(0, BazaProprieModel::DataNasterii), QStringLiteral("03.02.2001"));
    }

    void failedSaveShowsTheHttpText()
    {
        Open o;
        QVERIFY(o.ok);
        o.f.click("bpAdauga");
        EditElevDialog *d = o.dialog();
        QVERIFY(d);
        o.f.type("bpCnp", "5010203040053"); // already in the base
        o.f.type("bpNume", "Iordache");
        o.f.type("bpPrenume1", "Bogdan");
        o.f.click("bpSalveaza");
        QVERIFY(o.f.server().waitFor("fm_baza_creeaza"));
        auto *bar = d->findChild<MessageBar *>("bpEditBar");
        // waitFor returns once the request has reached the server, while the error text depends on
        // the answer, hence the second wait.
        QVERIFY(TestWait::until([&] { return !bar->text().isEmpty(); }));
        QCOMPARE(bar->text(), QStringLiteral("Eroare salvare: HTTP 409: Există deja un elev cu acest CNP în baza proprie."));
        // After a refusal the form stays open with what was typed, is no longer saving and can be
        // sent again, so the user corrects one field instead of starting over.
        QVERIFY(d->isVisible());
        QVERIFY(!d->salvare());
        QCOMPARE(d->findChild<QLineEdit *>("bpNume")->text(), QStringLiteral("Iordache"));
        QVERIFY(d->findChild<QPushButton *>("bpSalveaza")->isEnabled());
        d->reject();
    }

    void deletion_data()
    {
        // Rows count from 0, and the sample ids follow them from 1, so row 2 must send id_baza 3.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("message"); // "" when nothing is asked
        QTest::addColumn<bool>("noSuccess");  // the server answers without `success`
        QTest::newRow("deleted") << 1 << true << "Elev șters: Munteanu Ioana" << false;
        QTest::newRow("refused with a reason") << 2 << true << "Eroare ștergere: Elevul are foi matricole generate." << false;
        QTest::newRow("not confirmed by the server") << 2 << true << "Ștergere eșuată" << true;
        QTest::newRow("not confirmed") << 1 << false << "" << false;
    }
    void deletion()
    {
        QFETCH(int, row);
        QFETCH(bool, answer);
        QFETCH(QString, message);
        QFETCH(bool, noSuccess);
        Open o;
        QVERIFY(o.ok);
        // This answer is valid JSON but has no success member. The screen must not take that for a
        // deletion and shows its own general text, as the server gave no reason.
        if (noSuccess)
            o.f.server().on(kSec, "fm_baza_sterge", fake::Reply::json(R"({"data": {}})"));
        const int n = o.f.server().count("fm_baza_lista");
        Dialogs::setNextConfirm(answer);
        o.clickRow("bpSterge", row);
        if (message.isEmpty()) {
            // An event that must not happen cannot be waited for, so a short fixed pause gives a
            // wrong request time to arrive before the count is read.
            QTest::qWait(100);
            QCOMPARE(o.f.server().count("fm_baza_sterge"), 0);
            QVERIFY(!o.s->importare());
            return;
        }
        QVERIFY(o.f.server().waitFor("fm_baza_sterge"));
        QCOMPARE(QString::fromUtf8(jr::serialize(*o.f.server().last("fm_baza_sterge")->json)),
                 QStringLiteral(R"({"id_baza":%1})").arg(row + 1));
        QVERIFY2(TestWait::until([&] { return o.bar() == message; }), qPrintable(o.bar()));
        QVERIFY(!o.s->importare());
        // Of the cases that get this far, only the real deletion uses row 1, and only it may
        // reload the list. Both failures must leave the count at n.
        const bool reloaded = row == 1;
        QTest::qWait(100);
        QCOMPARE(o.f.server().count("fm_baza_lista"), n + (reloaded ? 1 : 0));
    }

    void emptyLastPageMovesBack()
    {
        Open o;
        QVERIFY(o.ok);
        int n = o.f.server().count("fm_baza_lista");
        o.f.click("bpPaginaUrmatoare");
        QVERIFY(o.nextList(n));
        QCOMPARE(o.s->pagina(), 2);
        // The last page's records go (as after their deletion elsewhere), and the page is asked again.
        json::array &b = o.f.platform().state["fm"].as_object()["baza"].as_array();
        // Removing 5 of the 105 records straight from the server's state leaves exactly 100, so
        // page 2 is empty while the screen still stands on it.
        b.erase(b.end() - 5, b.end());
        n = o.f.server().count("fm_baza_lista");
        o.f.click("bpReincarca");
        // Two requests are expected: page 2 again, which comes back empty, then page 1. The 100
        // records left fit on one page, so the bar must go as well.
        QVERIFY(TestWait::until([&] { return o.f.server().count("fm_baza_lista") == n + 2; }));
        QVERIFY(o.loaded());
        QCOMPARE(o.f.server().last("fm_baza_lista")->queryValue("page"), QStringLiteral("1"));
        QCOMPARE(o.s->pagina(), 1);
        QCOMPARE(o.s->model()->rowCount(), 100);
        QVERIFY(!o.shown("bpPaginare"));
    }

    void importsTheSampleWorkbook()
    {
        Open o;
        QVERIFY(o.ok);
        const int n = o.f.server().count("fm_baza_lista");
        // The file picker is answered in advance with the workbook's bytes, so the import button
        // leads straight to reading them.
        Dialogs::setNextPickedFile(PickedFile{"/tmp/raport400.xlsx", "raport400.xlsx", SampleRaport400::bytes()});
        o.f.click("bpImport");
        QWidget *raport = o.f.waitForDialog(QStringLiteral("bpRaportImport"));
        QVERIFY(raport);
        QCOMPARE(o.f.server().count("fm_baza_import"), 1);
        const json::array &elevi = o.f.server().last("fm_baza_import")->json->as_object().at("elevi").as_array();
        QCOMPARE(int(elevi.size()), SampleRaport400::randuriValide);
        for (const json::value &e : elevi) {
            // Each imported record has as many fields as the body of the add form, sixteen, again
            // with the CNP as a number.
            QCOMPARE(e.as_object().size(), size_t(16));
            QVERIFY(e.as_object().at("cnp").is_int64());
        }
        // The CNP kept as a number, and the birth dates as cell and as text.
        QCOMPARE(elevi[0].as_object().at("cnp").as_int64(), 5080315040039LL);
        QCOMPARE(jr::text(elevi[0].as_object(), "data_nasterii"), QStringLiteral("15-03-2008"));
        QCOMPARE(jr::text(elevi[1].as_object(), "data_nasterii"), QStringLiteral("04-04-2008"));
        // A date that cannot be read is still sent as it stands, and the refusal comes back from
        // the server as the third line of the details below.
        QCOMPARE(jr::text(elevi[3].as_object(), "data_nasterii"), QStringLiteral("iunie 2008"));

        QCOMPARE(o.text("bpRaportImportati"), QStringLiteral("3 elevi importați cu succes"));
        QCOMPARE(o.text("bpRaportSarite"), QStringLiteral("1 duplicat sărit (CNP existent în școală)"));
        // Two of the errors are found in the workbook and name a row: a CNP of 12 digits in row 6
        // and an absent name in row 9. The third comes from the server and names only the CNP.
        QCOMPARE(o.text("bpRaportErori"), QStringLiteral("3 erori de validare"));
        const QStringList detalii = o.w<QPlainTextEdit>("bpRaportDetalii")->toPlainText().split(u'\n');
        QCOMPARE(detalii, (QStringList{
                              QStringLiteral("Rând 6: CNP „508031504003\" — CNP nu are exact 13 cifre"),
                              QStringLiteral("Rând 9 (CNP 6080505040024): NUME sau PRENUME1 lipsă"),
                              QStringLiteral("CNP 5080606040029: Data nașterii nu poate fi citită: iunie 2008"),
                          }));
        QVERIFY(o.w<QPlainTextEdit>("bpRaportAvertismente")->toPlainText().startsWith(QStringLiteral("Rând 10 (CNP 5080606040029)")));
        // The import counts as running until its report is closed. The add button stays disabled
        // meanwhile, although the list is already asked for again behind the report.
        QVERIFY(o.s->importare());
        QVERIFY(!o.w("bpAdauga")->isEnabled());
        o.f.shot("fm_baza_proprie_raport", raport);
        QVERIFY(o.nextList(n));
        o.f.click("bpRaportOk");
        QVERIFY(TestWait::until([&] { return !o.s->importare(); }));
        // 105 records plus the 3 imported; the duplicate and the rejected rows add nothing.
        QCOMPARE(o.text("bpPaginareText"), QStringLiteral("Total: 108 elevi  ·  pagina 1 din 2"));
    }

    void importFailures_data()
    {
        // Kinds 0 to 2 end before any upload: no file, bytes that are no workbook, a workbook
        // without the needed columns. Kind 3 reads a good workbook and fails at the server.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("bar"); // "" for none
        QTest::newRow("cancelled") << 0 << "";
        QTest::newRow("not a workbook") << 1 << "Eroare import: ";
        QTest::newRow("header") << 2 << "Eroare import: Exception: Antetul fișierului nu conține coloanele necesare";
        QTest::newRow("server failed") << 3 << "Eroare import: ";
    }
    void importFailures()
    {
        QFETCH(int, kind);
        QFETCH(QString, bar);
        Open o;
        QVERIFY(o.ok);
        // This sheet has CNP and NUME but no PRENUME1, so its header is refused although it is a
        // valid workbook. It is built for each kind and used only by kind 2.
        xlsx::Workbook wb;
        xlsx::Sheet &s = wb.addSheet(QStringLiteral("A"));
        s.setText(0, 0, QStringLiteral("CNP"));
        s.setText(0, 1, QStringLiteral("NUME"));
        s.setText(1, 0, QStringLiteral("5090915040039"));
        if (kind == 0)
            Dialogs::setNextPickedFile(std::nullopt);
        else if (kind == 1)
            Dialogs::setNextPickedFile(PickedFile{"/tmp/a.xlsx", "a.xlsx", QByteArray("nu este excel")});
        else if (kind == 2)
            Dialogs::setNextPickedFile(PickedFile{"/tmp/a.xlsx", "a.xlsx", wb.toBytes()});
        else {
            o.f.server().on(kSec, "fm_baza_import", fake::Reply::json(R"({"success": false, "message": "Eroare internă"})", 500));
            Dialogs::setNextPickedFile(PickedFile{"/tmp/a.xlsx", "a.xlsx", SampleRaport400::bytes()});
        }
        const int n = o.f.server().count("fm_baza_lista");
        o.f.click("bpImport");
        if (kind == 3)
            QVERIFY(o.f.server().waitFor("fm_baza_import"));
        QVERIFY(TestWait::until([&] { return !o.s->importare(); }));
        // The text must be longer than the expected prefix, so an error shown without its cause
        // fails too. A cancelled choice is no error and leaves the bar empty.
        if (bar.isEmpty())
            QVERIFY(o.bar().isEmpty());
        else
            QVERIFY2(o.bar().startsWith(bar) && o.bar().size() > bar.size(), qPrintable(o.bar()));
        QTest::qWait(50);
        QVERIFY(!o.shown("bpRaportImport"));
        // None of these ways may reload the list, and only the server failure may have sent an
        // import request.
        QCOMPARE(o.f.server().count("fm_baza_lista"), n); // not reloaded
        QCOMPARE(o.f.server().count("fm_baza_import"), kind == 3 ? 1 : 0);
    }

    void everyRowRejectedAsksNothing()
    {
        Open o;
        QVERIFY(o.ok);
        xlsx::Workbook wb;
        xlsx::Sheet &s = wb.addSheet(QStringLiteral("A"));
        const QStringList h{"CNP", "NUME", "PRENUME1"};
        for (int c = 0; c < 3; ++c)
            s.setText(0, c, h[c]);
        // The only data row has a CNP of two digits. With no valid row left there is nothing to
        // send, yet the report must still open and explain why.
        s.setText(1, 0, QStringLiteral("12"));
        s.setText(1, 1, QStringLiteral("X"));
        s.setText(1, 2, QStringLiteral("Y"));
        Dialogs::setNextPickedFile(PickedFile{"/tmp/a.xlsx", "a.xlsx", wb.toBytes()});
        o.f.click("bpImport");
        QVERIFY(o.f.waitForDialog(QStringLiteral("bpRaportImport")));
        QCOMPARE(o.f.server().count("fm_baza_import"), 0);
        // The counts also test the plural forms: zero takes the plural, "0 duplicate sărite",
        // while one takes the singular, "1 eroare de validare". The sample import shows the
        // opposite pair.
        QCOMPARE(o.text("bpRaportImportati"), QStringLiteral("0 elevi importați cu succes"));
        QCOMPARE(o.text("bpRaportSarite"), QStringLiteral("0 duplicate sărite (CNP existent în școală)"));
        QCOMPARE(o.text("bpRaportErori"), QStringLiteral("1 eroare de validare"));
        o.f.click("bpRaportOk");
    }

    void keyboardPass()
    {
        Open o;
        QVERIFY(o.ok);
        o.f.click("bpAdauga");
        EditElevDialog *d = o.dialog();
        QVERIFY(d);
        // The form must open with the CNP field focused, and Tab then follows the order of entry:
        // surname, initial, first name.
        QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit *>("bpCnp"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit *>("bpNume"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit *>("bpInitiala"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit *>("bpPrenume1"));
        // Enter saves (the form checks run), Esc cancels.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(o.text("bpNumeEroare"), QStringLiteral("Câmp obligatoriu"));
        QVERIFY(d->isVisible());
        // Escape closes the form without sending anything, which the create count of 0 confirms
        // after both keys.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !o.shown("bpEditDialog"); }));
        QCOMPARE(o.f.server().count("fm_baza_creeaza"), 0);
    }

    void pictures()
    {
        if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            QSKIP("VELATRO_SHOTS_DIR not set");
        Open o;
        QVERIFY(o.ok);
        o.f.shot("fm_baza_proprie_tabel");
        o.f.window().resize(700, 800);
        QVERIFY(TestWait::until([&] { return !o.s->tabelAfisat(); }));
        QTest::qWait(50);
        o.f.shot("fm_baza_proprie_carduri");
        // The edit button clicked below belongs to the table, as the cards have their own
        // bpEditeazaCard, so the window must be wide again before that step.
        o.f.window().resize(1280, 800);
        o.f.click("bpAdauga");
        EditElevDialog *d = o.dialog();
        // A CNP cut short puts the field's error text into the picture.
        o.f.type("bpCnp", "50909");
        o.f.shot("fm_baza_proprie_adauga", d);
        d->reject();
        QVERIFY(TestWait::until([&] { return !o.shown("bpEditDialog"); }));
        o.clickRow("bpEditeaza");
        d = o.dialog();
        o.f.shot("fm_baza_proprie_editeaza", d);
        d->reject();
    }
};

QTEST_MAIN(TestFmBazaProprie)
#include "test_fm_baza_proprie.moc"
