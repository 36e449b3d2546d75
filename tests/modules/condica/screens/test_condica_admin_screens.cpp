// The register administration against the sample platform and scripted
// replies: the screen (the month, the staff list and its year, the six
// cards), the wizard driven as a user does (search, "Toate", ticks in
// order, both modes, days twice, the reasons, what goes on the wire, a
// refusal), the staff-day dialog in both uses (the hours reset and the late
// list dropped, a failed hour load, the body rules, the counts), the
// situation made from those writes, the holidays (list, guard, default
// name, delete, failed load) and the period's register (checked, previewed,
// saved and printed).
#include "core/clock.h"
#include "net_wait.h"
#include "core/json/json_read.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "event_wait.h"
#include "fake_tools.h"
#include "gui_fixture.h"
#include "modules/condica/screens/cadru_data_dialog.h"
#include "modules/condica/screens/condica_admin_screen.h"
#include "modules/condica/screens/sarbatori_screen.h"
#include "modules/condica/screens/situatie_condica_screen.h"
#include "modules/condica/screens/wizard_completare_screen.h"
#include "platform/desktop.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/date_range_dialog.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/pdf_preview.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/system_print.h"
#include "ui/widgets/tap_card.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPdfDocument>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QToolButton>

namespace json = boost::json;

namespace {
// The register's PDF has a path of its own, apart from the JSON actions. A test can therefore
// script a bad PDF under kPdf while the staff list, asked for under kApi, still gets its usual
// answer.
const QString kApi = QStringLiteral("/cataloage/api/velatro3/condica_electronica/condica_secretar_api.php");
const QString kPdf = QStringLiteral("/cataloage/api/velatro3/condica_electronica/condica_secretar_pdf.php");

// Gives null while there is no app or router yet, and also while the current screen is of another
// type. Wait conditions can thus call it from the start of a transition, and a non-null result
// proves both that the screen exists and that it is the one in front.
template<typename T>
T *top(GuiFixture &f)
{
    return f.app() && f.app()->router() ? qobject_cast<T *>(f.router().currentScreen()) : nullptr;
}
const fake::Request *last(GuiFixture &f, const QString &action) { return f.server().last(action); }
// Null and a value that is not an array both give an empty list, so a missing key looks the same
// as an empty array. Tests that care about a key's absence check bodyValue itself instead.
QStringList texts(const json::value *v)
{
    QStringList out;
    if (v && v->is_array())
        for (const json::value &x : v->as_array())
            out << jr::text(&x);
    return out;
}
// Picks a day in the calendar of the next day picker, as a user does.
bool pickDayInDialog(GuiFixture &f, const QDate &d)
{
    // A missing dialog or a missing part of it gives false instead of a crash, so the caller's
    // QVERIFY fails at the line that asked for the day.
    QWidget *dlg = f.waitForDialog(QStringLiteral("datePicker"));
    if (!dlg)
        return false;
    auto *cal = dlg->findChild<QCalendarWidget *>(QStringLiteral("datePickerCalendar"));
    auto *ok = dlg->findChild<QPushButton *>(QStringLiteral("datePickerOk"));
    if (!cal || !ok)
        return false;
    // The date is set on the calendar directly, so the month on display does not matter. The
    // events are run after OK so that work queued by closing the picker is done before the caller
    // reads the result.
    cal->setSelectedDate(d);
    ok->click();
    QApplication::processEvents();
    return true;
}
// Ticks a staff row of the wizard's list through its view's model.
void tick(WizardCompletareScreen *w, const QString &name)
{
    // The model is the one the view shows, so a name hidden by the current search is not found and
    // nothing is ticked, without an error. Clear the search before calling this. The state is set
    // to Checked and not toggled, so a second call for the same name does not ask for an untick.
    auto *view = w->findChild<QListView *>(QStringLiteral("wizardLista"));
    QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == name)
            m->setData(m->index(r, 0), int(Qt::Checked), Qt::CheckStateRole);
}
// Builds the sample's CNP for a staff index counted from zero. For i = 1 the parts are "19",
// 700102 and 4407 padded to "04407", which gives 1970010204407. The padding keeps the result at 13
// digits for the indexes used here, 0 to 29.
QString cnpAt(int i)
{
    return QStringLiteral("19%1%2").arg(700101 + i, 6, 10, QChar(u'0')).arg(4400 + i * 7, 5, 10, QChar(u'0'));
}
// The sample answers the second staff member's hours late, after a time;
// here that answer waits for `gate` to go instead (at once without a gate).
void holdLateHours(GuiFixture &f, QObject *gate)
{
    // The handler outlives this call, so it keeps a QPointer and not the raw pointer: once the
    // gate is destroyed the pointer reads null, and a later request does not touch a dead object.
    const QPointer<QObject> held(gate);
    // The present handler is captured and asked first, and the new one changes a single kind of
    // answer. Other actions, and requests the inner handler leaves unanswered, pass through as
    // they were. Handlers scripted before this call therefore stay in force beneath it.
    f.server().setHandler([inner = f.server().handler(), held](const fake::Request &r) {
        std::optional<fake::Reply> reply = inner(r);
        if (reply && r.action() == QLatin1String("cadru_ore_zi") && r.queryValue(QStringLiteral("cnp")) == cnpAt(1)) {
            // The sample's own delay is removed so that the gate alone decides when the answer
            // goes, and the test does not depend on timing.
            reply->delayMs = 0;
            reply->until(held);
        }
        return reply;
    });
}
} // namespace

// Each test builds its own GuiFixture, so the application, the scripted replies and the recorded
// requests start fresh, and tests do not rely on writes made by an earlier one. The clock, the
// prepared picker answers and the print choice live outside the fixture, which is why init and
// cleanup handle them. Most tests enter through openAdmin, then open a card and wait for a state,
// not for a length of time.
class TestCondicaAdminScreens : public QObject {
    Q_OBJECT

    CondicaAdminScreen *openAdmin(GuiFixture &f)
    {
        // The steps run in this order and stop at the first that fails. The wait for a non-zero
        // year matters: the screen shows a text instead of its content when no year is selected,
        // so pushing it too early would test the wrong state. A null return stands for failure at
        // whichever step, and callers check it before use.
        if (!(f.start() && f.signInSecretar()
              && TestWait::until([&] { return f.ctx().anScolar().state().idSelectat != 0; })))
            return nullptr;
        f.push(CondicaAdminScreen::route);
        // The screen may not be in front at the first look, so it is looked up anew on each try
        // and asked about loading only when found. Returning after the load lets tests read the
        // staff list at once.
        if (!TestWait::until([&] { return top<CondicaAdminScreen>(f) && !top<CondicaAdminScreen>(f)->loading(); }))
            return nullptr;
        return top<CondicaAdminScreen>(f);
    }
    static MessageBar *bar(QWidget *w) { return w->findChild<MessageBar *>(); }
    // The cards by number, as the tests below use them: 1 the wizard, 2 the situation, 3 the
    // intervention, 4 the assisted signature, 5 the holidays, 6 the register PDF. What a card
    // opens may need a request first, so callers still wait for the screen or dialog after this
    // returns.
    static void card(CondicaAdminScreen *s, int n)
    {
        s->findChild<TapCard *>(QStringLiteral("condicaAdminAct%1").arg(n))->click();
        QApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Expected values hang on this moment: the screen opens on 1 to 30 November 2026, and the
    // saved PDF carries 20261120_103000 in its name. Changing the date or the time here means
    // changing those too.
    void init() { Clock::setForTests({QDateTime(QDate(2026, 11, 20), QTime(10, 30)), std::nullopt}); }
    void cleanup()
    {
        // Qt Test runs cleanup after a failed test as well, so a range or print choice that was
        // prepared but not used cannot answer a picker in the next test.
        Clock::setForTests({});
        DateRange::resetForTests();
        SystemPrint::resetForTests();
        QApplication::processEvents();
    }

    // The screen: the month, the list of the selected year, the header.
    void screenLoads()
    {
        GuiFixture f;
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        QCOMPARE(s->dStart(), QDate(2026, 11, 1));
        QCOMPARE(s->dStop(), QDate(2026, 11, 30));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("condicaAdminPerioada"))->text(), QStringLiteral("01.11.2026 – 30.11.2026"));
        const fake::Request *r = last(f, QStringLiteral("cadre_lista"));
        QVERIFY(r);
        QCOMPARE(r->path, kApi);
        // The year is read from the application's state and not written as a number, so the check
        // is that the request follows the selection, whichever year the sample starts with.
        const qint64 an = f.ctx().anScolar().state().idSelectat;
        QCOMPARE(r->queryValue(QStringLiteral("id_an_scolar")).toLongLong(), an);
        QCOMPARE(s->cadre().size(), size_t(30));
        QCOMPARE(f.text(QStringLiteral("condicaAdminAntetText")),
                 QStringLiteral("An școlar ") + f.ctx().anScolar().state().labelSelectat() + QStringLiteral(" • 30 de cadre"));
        for (int i = 1; i <= 6; ++i)
            QVERIFY(f.find(QStringLiteral("condicaAdminAct%1").arg(i)));
        f.shot(QStringLiteral("condica_admin_1366"));

        // A one-day period; a cancelled picker changes nothing.
        DateRange::setNextRange(DateRange::Range{QDate(2026, 11, 5), QDate(2026, 11, 5)});
        f.click(QStringLiteral("condicaAdminPerioada"));
        QCOMPARE(s->dStart(), QDate(2026, 11, 5));
        QCOMPARE(s->dStop(), QDate(2026, 11, 5));
        DateRange::setNextRange(std::nullopt);
        f.click(QStringLiteral("condicaAdminPerioada"));
        QCOMPARE(s->dStop(), QDate(2026, 11, 5));
    }

    // No year: the text instead of the content; an empty list keeps the actions.
    void noYearAndEmptyList()
    {
        GuiFixture f;
        // Scripted before the screen opens, so its first load already gets this answer. The reply
        // is a success with no "cadre" key, which has to read as an empty list and not as an
        // error.
        f.server().on(kApi, QStringLiteral("cadre_lista"), fake::Reply::json(R"({"success":true,"data":{}})"));
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        QVERIFY(f.text(QStringLiteral("condicaAdminAntetText")).endsWith(QStringLiteral(" • 0 cadre")));
        QVERIFY(f.find(QStringLiteral("condicaAdminAct1")));
        // The wizard with no staff: "Deselectează", and no way on.
        card(s, 1);
        QVERIFY(TestWait::until([&] { return top<WizardCompletareScreen>(f) != nullptr; }));
        // With 0 of 0 staff selected the button reads as it does in the wizard test at 30 of 30.
        // The button's text alone therefore does not mean that somebody is selected, so Continue
        // is checked separately.
        QCOMPARE(f.text(QStringLiteral("wizardToate")), QStringLiteral("Deselectează"));
        QVERIFY(!f.find<QPushButton>(QStringLiteral("wizardContinua"))->isEnabled());
        // The wizard has to leave first, because the text checked next belongs to the screen
        // beneath it.
        f.router().pop();
        QVERIFY(TestWait::until([&] { return top<CondicaAdminScreen>(f) != nullptr; }));

        f.ctx().anScolar().clear();
        QVERIFY(TestWait::until([&] { return GuiFixture::isShown(f.find(QStringLiteral("condicaAdminEroare"))); }));
        QCOMPARE(f.text(QStringLiteral("condicaAdminEroare")), QStringLiteral("Selectați un an școlar din meniul principal."));
    }

    // A change of year loads that year's list; the old year's late answer is dropped.
    void yearChangeReloads()
    {
        GuiFixture f;
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        // A copy, because the selection changes further down while the checks still need the old
        // year's id to compute the new one.
        const AnScolarState st = f.ctx().anScolar().state();
        // The old year's answer is held until the new year's list is shown.
        auto late = std::make_unique<QObject>();
        f.server().on(kApi, QStringLiteral("cadre_lista"),
                      fake::Reply::json(R"({"success":true,"data":{"cadre":[{"cnp":"1","nume":"Vechi"}]}})").until(late.get()));
        // The count expected once the reload below has been sent. If one list was asked for on
        // opening, this is 2, and the request made by the change of year brings it to 3.
        const int before = f.server().count(QStringLiteral("cadre_lista")) + 1;
        f.click(QStringLiteral("condicaAdminReincarca"));
        // The reload must have reached the server, and taken the held answer, before the script is
        // replaced. Otherwise the old year's request could be answered with the new list and there
        // would be no late answer to drop.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cadre_lista")) == before; }));
        f.server().on(kApi, QStringLiteral("cadre_lista"),
                      fake::Reply::json(R"({"success":true,"data":{"cadre":[{"cnp":"2","nume":"Nou"},{"cnp":"3","nume":"Alt"}]}})"));
        // The next year is made up from the current one, with id and year each one higher. The
        // server check that follows looks for this id, which proves that the request carries the
        // new selection.
        json::object an;
        an["id_an_scolar"] = st.idSelectat + 1;
        an["an"] = st.anSelectat + 1;
        f.ctx().anScolar().selectAn(an);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cadre_lista")) == before + 1; }));
        QCOMPARE(last(f, QStringLiteral("cadre_lista"))->queryValue(QStringLiteral("id_an_scolar")).toLongLong(), st.idSelectat + 1);
        QVERIFY(TestWait::until([&] { return !s->loading() && s->cadre().size() == 2; }));
        // Destroying the gate lets the old answer go, now after the new one. The two lists differ
        // in length on purpose: if the late answer were taken, the screen would hold 1 staff
        // member and not 2.
        late.reset();
        QVERIFY(TestWait::repliesTaken(f)); // the old year's answer arrives and is dropped
        QCOMPARE(s->cadre().size(), size_t(2));
        QVERIFY(f.text(QStringLiteral("condicaAdminAntetText")).endsWith(QStringLiteral(" • 2 cadre")));
    }

    // The wizard as a user runs it, both modes, and what goes on the wire.
    void wizard()
    {
        GuiFixture f;
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        card(s, 1);
        QVERIFY(TestWait::until([&] { return top<WizardCompletareScreen>(f) != nullptr; }));
        WizardCompletareScreen *w = top<WizardCompletareScreen>(f);
        f.shot(QStringLiteral("condica_wizard_1"));
        // Capitals find any case; a CNP finds nobody; "Toate" takes the hidden rows too.
        QVERIFY(f.type(QStringLiteral("wizardCautare"), QStringLiteral("POPESCU")));
        QCOMPARE(w->vizibile(), 1);
        QVERIFY(f.type(QStringLiteral("wizardCautare"), cnpAt(29)));
        QCOMPARE(w->vizibile(), 0);
        QVERIFY(f.type(QStringLiteral("wizardCautare"), QStringLiteral("an")));
        // Some rows have to be hidden at this point. If the search let all 30 through, the "30
        // selectate" below would not show that "Toate" reaches past the filter.
        QVERIFY(w->vizibile() < 30);
        QCOMPARE(f.text(QStringLiteral("wizardToate")), QStringLiteral("Toate"));
        f.click(QStringLiteral("wizardToate"));
        QCOMPARE(f.text(QStringLiteral("wizardNumar")), QStringLiteral("30 selectate"));
        QCOMPARE(f.text(QStringLiteral("wizardToate")), QStringLiteral("Deselectează"));
        f.click(QStringLiteral("wizardToate"));
        QCOMPARE(f.text(QStringLiteral("wizardNumar")), QStringLiteral("0 selectate"));
        QVERIFY(!f.find<QPushButton>(QStringLiteral("wizardContinua"))->isEnabled());
        // Ticked in this order: Stan, Popescu, Ionescu.
        QVERIFY(f.type(QStringLiteral("wizardCautare"), QString()));
        tick(w, QStringLiteral("Stan Maria"));
        tick(w, QStringLiteral("Popescu Ana"));
        tick(w, QStringLiteral("Ionescu Mihai"));
        // The selection keeps the order of ticking: Stan is index 4, Popescu 0 and Ionescu 1, so
        // 4, 0, 1 is expected, where the list's own order would give 0, 1, 4. The same order is
        // expected later in the request.
        QCOMPARE(w->selectate(), QStringList({cnpAt(4), cnpAt(0), cnpAt(1)}));
        QVERIFY(f.type(QStringLiteral("wizardCautare"), QStringLiteral("Stan")));
        // The search now hides two of the three ticked rows. The count stays at 3, so filtering
        // does not undo a choice.
        QCOMPARE(f.text(QStringLiteral("wizardNumar")), QStringLiteral("3 selectate"));
        f.click(QStringLiteral("wizardContinua"));
        QCOMPARE(w->pas(), 1);
        // Step 2: a period, then separate days (one added twice).
        QVERIFY(!f.find<QPushButton>(QStringLiteral("wizardContinua"))->isEnabled());
        DateRange::setNextRange(DateRange::Range{QDate(2026, 11, 2), QDate(2026, 11, 6)});
        f.click(QStringLiteral("wizardPerioada"));
        QCOMPARE(f.text(QStringLiteral("wizardPerioada")), QStringLiteral("02.11.2026 – 06.11.2026"));
        QVERIFY(f.find<QPushButton>(QStringLiteral("wizardContinua"))->isEnabled());
        f.click(QStringLiteral("wizardModZile"));
        // The period chosen a moment ago does not count in this mode. Each mode has to be filled
        // in by itself before the wizard lets the user go on.
        QVERIFY(!f.find<QPushButton>(QStringLiteral("wizardContinua"))->isEnabled());
        for (const QDate &d : {QDate(2026, 11, 10), QDate(2026, 11, 3), QDate(2026, 11, 10)}) {
            f.click(QStringLiteral("wizardAdaugaZi"));
            QVERIFY(pickDayInDialog(f, d));
        }
        // The days 10, 3 and 10 give 10 and 3: the repeated day is dropped and the rest stay in
        // the order of adding, not by date. The request is expected to carry them in this order
        // too.
        QCOMPARE(w->zile(), QList<QDate>({QDate(2026, 11, 10), QDate(2026, 11, 3)}));
        QCOMPARE(f.text(QStringLiteral("wizardNrZile")), QStringLiteral("2 zile"));
        f.shot(QStringLiteral("condica_wizard_2"));
        QVERIFY(f.find<QPushButton>(QStringLiteral("wizardContinua"))->isEnabled());
        f.click(QStringLiteral("wizardContinua"));
        QCOMPARE(w->pas(), 2);
        f.click(QStringLiteral("wizardTip_concediu_medical"));
        f.click(QStringLiteral("wizardTip_concediu_medical")); // stays chosen
        QApplication::processEvents();
        QCOMPARE(w->tip(), QStringLiteral("concediu_medical"));
        QCOMPARE(f.text(QStringLiteral("wizardSumar")),
                 QStringLiteral("Se va completa „Concediu medical\" pentru 3 cadre, 2 zile separate."));
        // Three spaces stand for a field touched but left without content. The request checked
        // below must then lack nr_document altogether, not carry an empty text.
        QVERIFY(f.type(QStringLiteral("wizardNrDocument"), QStringLiteral("   ")));
        f.shot(QStringLiteral("condica_wizard_3"));
        // A refusal keeps the step and every choice.
        f.server().on(kApi, QStringLiteral("motivari_bulk"), fake::Reply::refused(QStringLiteral("Perioadă blocată.")));
        f.click(QStringLiteral("wizardCompleteaza"));
        QVERIFY(TestWait::until([&] { return bar(w)->level() == MessageBar::Level::Error && bar(w)->isVisible(); }));
        QCOMPARE(bar(w)->text(), QStringLiteral("Exception: Perioadă blocată."));
        QCOMPARE(w->pas(), 2);
        QCOMPARE(w->selectate().size(), 3);
        // Removes the scripted refusal, so the same button press now reaches the sample platform's
        // normal answer.
        f.server().clearScript();
        // Saved: the chosen mode's dates only, CNPs in order, no blank fields.
        // The two messages after it take a fifth of their time.
        Clock::setForTests({QDateTime(QDate(2026, 11, 20), QTime(10, 30)), std::nullopt, 0.2});
        f.click(QStringLiteral("wizardCompleteaza"));
        // The wizard leaves on success, so from here on the checks go through the administration
        // screen and the recorded request, and no longer through w.
        QVERIFY(TestWait::until([&] { return top<CondicaAdminScreen>(f) != nullptr; }));
        const fake::Request *r = last(f, QStringLiteral("motivari_bulk"));
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(texts(r->bodyValue("cnps")), QStringList({cnpAt(4), cnpAt(0), cnpAt(1)}));
        QCOMPARE(r->bodyText("mod"), QStringLiteral("zile"));
        QCOMPARE(r->bodyText("tip"), QStringLiteral("concediu_medical"));
        QCOMPARE(texts(r->bodyValue("zile")), QStringList({QStringLiteral("2026-11-10"), QStringLiteral("2026-11-03")}));
        // The period of 2 to 6 November was filled in before the mode was changed. Its absence
        // here shows that dates from the mode not in use stay out of the request.
        QVERIFY(!r->bodyValue("data_start"));
        QVERIFY(!r->bodyValue("data_stop"));
        QVERIFY(!r->bodyValue("nr_document"));
        QVERIFY(!r->bodyValue("motivare"));
        // Three staff members by two days make the 6 records. This message is soon replaced by the
        // next one, so the two waits must stay in this order: looking for the second first would
        // miss the first.
        QVERIFY(TestWait::until([&] { return bar(s)->text() == QStringLiteral("6 înregistrări adăugate."); }));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Success);
        QVERIFY(TestWait::until([&] { return bar(s)->text() == QStringLiteral("Completare salvată în condică."); }));
    }

    // Period mode with the optional fields, by keyboard to its end.
    void wizardPeriodKeyboard()
    {
        GuiFixture f;
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        card(s, 1);
        QVERIFY(TestWait::until([&] { return top<WizardCompletareScreen>(f) != nullptr; }));
        WizardCompletareScreen *w = top<WizardCompletareScreen>(f);
        auto *view = w->findChild<QListView *>(QStringLiteral("wizardLista"));
        // Space ticks the current row only if the view has the focus and a current index, so both
        // are set before the key is sent. Row 2 of the unfiltered list is cnpAt(2).
        view->setFocus();
        view->setCurrentIndex(view->model()->index(2, 0));
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(w->selectate(), QStringList({cnpAt(2)}));
        QTest::keyClick(f.find<QPushButton>(QStringLiteral("wizardContinua")), Qt::Key_Space);
        QCOMPARE(w->pas(), 1);
        // The same day at both ends is a valid period, and both dates are still expected in the
        // request.
        DateRange::setNextRange(DateRange::Range{QDate(2026, 11, 9), QDate(2026, 11, 9)});
        QTest::keyClick(f.find<QPushButton>(QStringLiteral("wizardPerioada")), Qt::Key_Space);
        QTest::keyClick(f.find<QPushButton>(QStringLiteral("wizardContinua")), Qt::Key_Space);
        QCOMPARE(w->pas(), 2);
        QVERIFY(f.type(QStringLiteral("wizardNrDocument"), QStringLiteral("  12/2026 ")));
        QVERIFY(f.type(QStringLiteral("wizardObservatie"), QStringLiteral(" cerere aprobată ")));
        // Return pressed in this one-line field finishes the wizard, with no click on the last
        // button.
        f.find<QLineEdit>(QStringLiteral("wizardNrDocument"))->setFocus();
        QTest::keyClick(f.find<QLineEdit>(QStringLiteral("wizardNrDocument")), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return top<CondicaAdminScreen>(f) != nullptr; }));
        const fake::Request *r = last(f, QStringLiteral("motivari_bulk"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("mod"), QStringLiteral("perioada"));
        QCOMPARE(r->bodyText("data_start"), QStringLiteral("2026-11-09"));
        QCOMPARE(r->bodyText("data_stop"), QStringLiteral("2026-11-09"));
        QVERIFY(!r->bodyValue("zile"));
        // The spaces around the typed text are cut: "  12/2026 " goes out as "12/2026". Inner
        // spaces stay, as the reason "cerere aprobată" shows.
        QCOMPARE(r->bodyText("nr_document"), QStringLiteral("12/2026"));
        QCOMPARE(r->bodyText("motivare"), QStringLiteral("cerere aprobată"));
        // No type was chosen in this test, so this is the one the wizard starts with.
        QCOMPARE(r->bodyText("tip"), QStringLiteral("invoire"));
    }

    // The staff-day dialog: hours, the late list, both uses on the wire, the situation.
    void staffDay()
    {
        GuiFixture f;
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        card(s, 4);
        auto *d = qobject_cast<CadruDataDialog *>(f.waitForDialog(QStringLiteral("cadruDataDialog")));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Semnează în locul cadrului"));
        QCOMPARE(d->confirmButton()->text(), QStringLiteral("Semnează asistat"));
        QVERIFY(!d->confirmButton()->isEnabled());
        // A day first: no load until a staff member is chosen.
        const int before = f.server().count(QStringLiteral("cadru_ore_zi"));
        f.click(QStringLiteral("cadruDataZi"));
        QVERIFY(pickDayInDialog(f, QDate(2026, 11, 17))); // a Tuesday
        QCOMPARE(f.server().count(QStringLiteral("cadru_ore_zi")), before);
        QCOMPARE(f.text(QStringLiteral("cadruDataZi")), QStringLiteral("17.11.2026"));
        // The late list (staff 2) is dropped once staff 3 is chosen: it is
        // held until staff 3's hours are in.
        auto late = std::make_unique<QObject>();
        holdLateHours(f, late.get());
        // alegeCadru counts staff from one while cnpAt counts from zero: 2 here is cnpAt(1), the
        // one whose hours are held, and 3 is cnpAt(2), as the request check below confirms.
        d->alegeCadru(2);
        QVERIFY(d->loadingOre());
        d->alegeCadru(3);
        QVERIFY(TestWait::until([&] { return !d->loadingOre(); }));
        // Both requests must have arrived, one for each staff member, before the gate goes. Only
        // then is staff 2's answer really outstanding and able to come in after staff 3's.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cadru_ore_zi")) == before + 2; }));
        late.reset();
        QVERIFY(TestWait::repliesTaken(f));
        const fake::Request *r = last(f, QStringLiteral("cadru_ore_zi"));
        QCOMPARE(r->queryValue(QStringLiteral("cnp")), cnpAt(2));
        QCOMPARE(r->queryValue(QStringLiteral("data")), QStringLiteral("2026-11-17"));
        QComboBox *ore = d->oreBox();
        QCOMPARE(ore->itemText(0), QStringLiteral("Toată ziua (toate orele)"));
        QVERIFY(ore->itemText(1).startsWith(QStringLiteral("08:00–08:50 · ")));
        // Whole-number division drops the last two digits of the hour's id, so 200 to 299 pass and
        // an id such as 105 would not.
        QVERIFY(ore->itemData(1).toLongLong() / 100 == 2); // staff 3's hours, not staff 2's
        f.shot(QStringLiteral("condica_cadru_zi"), d);
        // An hour, then another day: back to the whole day.
        ore->setCurrentIndex(1);
        // QComboBox sends activated for a user's choice and not for setCurrentIndex, so the signal
        // is sent by hand to make the dialog treat this as a pick.
        Q_EMIT ore->activated(1);
        const qint64 ora = ore->itemData(1).toLongLong();
        d->alegeZi(QDate(2026, 11, 18));
        // Checked before the new hours arrive: the choice must go back to the whole day at once.
        // An hour kept from the 17th could otherwise be confirmed for the 18th, where its id does
        // not belong.
        QCOMPARE(d->oreBox()->currentIndex(), 0);
        QVERIFY(TestWait::until([&] { return !d->loadingOre(); }));
        // Going back to the first day brings its hours again, so the id kept in ora can be
        // compared with the one that is sent.
        d->alegeZi(QDate(2026, 11, 17));
        QVERIFY(TestWait::until([&] { return !d->loadingOre(); }));
        ore->setCurrentIndex(1);
        Q_EMIT ore->activated(1);
        QVERIFY(f.type(QStringLiteral("cadruDataMotiv"), QStringLiteral("  telefon furat ")));
        d->confirmButton()->click();
        QVERIFY(TestWait::until([&] { return bar(s)->text().startsWith(QStringLiteral("Semnătură asistată pe ")); }));
        QCOMPARE(bar(s)->text(), QStringLiteral("Semnătură asistată pe 1 oră(e)."));
        r = last(f, QStringLiteral("semnatura_manuala"));
        // The exact list of keys is compared, so an extra field fails the test as much as a
        // missing one. With an hour chosen id_orar is among them; the whole-day request further
        // down has neither it nor motiv.
        QCOMPARE(r->bodyKeys(), QStringList({"id_an_scolar", "cnp_cadru", "data", "id_orar", "motiv"}));
        QCOMPARE(r->bodyText("cnp_cadru"), cnpAt(2));
        QCOMPARE(r->bodyText("id_orar").toLongLong(), ora);
        QCOMPARE(r->bodyText("motiv"), QStringLiteral("telefon furat"));

        // The intervention for the whole day, blank reason: neither key goes.
        card(s, 3);
        d = qobject_cast<CadruDataDialog *>(f.waitForDialog(QStringLiteral("cadruDataDialog")));
        QVERIFY(d);
        QCOMPARE(d->confirmButton()->text(), QStringLiteral("Marchează ABSENT + blochează"));
        d->confirmButton()->click(); // nothing chosen: stays open
        QVERIFY(d->isVisible());
        // Staff first and then the day, the reverse of the first use. Either order has to end in a
        // load of the hours.
        d->alegeCadru(1);
        d->alegeZi(QDate(2026, 11, 17));
        QVERIFY(TestWait::until([&] { return !d->loadingOre(); }));
        QVERIFY(f.type(QStringLiteral("cadruDataMotiv"), QStringLiteral("   ")));
        d->confirmButton()->click();
        QVERIFY(TestWait::until([&] { return bar(s)->text().startsWith(QStringLiteral("Intervenție aplicată pe ")); }));
        r = last(f, QStringLiteral("interventie"));
        QCOMPARE(r->bodyKeys(), QStringList({"id_an_scolar", "cnp_cadru", "data"}));
        // The number of hours of a whole day depends on the sample timetable, so the check is that
        // it is not zero, without fixing a value.
        QVERIFY(bar(s)->text() != QStringLiteral("Intervenție aplicată pe 0 oră(e)."));

        // Both in the situation of the period.
        DateRange::setNextRange(DateRange::Range{QDate(2026, 11, 16), QDate(2026, 11, 20)});
        // The period is narrowed to a week that holds the 17th, the day of both writes. The
        // situation must ask for these dates, not for the month the screen opened with.
        f.click(QStringLiteral("condicaAdminPerioada"));
        card(s, 2);
        QVERIFY(TestWait::until([&] {
            return top<SituatieCondicaScreen>(f) && !top<SituatieCondicaScreen>(f)->loading();
        }));
        r = last(f, QStringLiteral("situatie"));
        QCOMPARE(r->queryValue(QStringLiteral("data_start")), QStringLiteral("2026-11-16"));
        QCOMPARE(r->queryValue(QStringLiteral("data_stop")), QStringLiteral("2026-11-20"));
        QStringList subs;
        // The rows share one object name, so their labels are gathered and searched together,
        // whatever the order of the rows. The signed row is compared in full because it has
        // exactly one hour; the absent row is matched by its ending.
        for (QLabel *l : top<SituatieCondicaScreen>(f)->findChildren<QLabel *>(QStringLiteral("situatieSubtitlu")))
            subs << l->text();
        QVERIFY(subs.contains(QStringLiteral("17.11.2026 • 1 oră(e) • semnat asistat")));
        QVERIFY(subs.join(u'|').contains(QStringLiteral("17.11.2026 • ")));
        QVERIFY(subs.join(u'|').contains(QStringLiteral("absent • 🔒 blocat")));
        f.shot(QStringLiteral("condica_situatie"));
    }

    // A failed hour load is no day without hours: retry, or the whole day by choice.
    void hoursFailed()
    {
        GuiFixture f;
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        f.server().on(kApi, QStringLiteral("cadru_ore_zi"), fake::Reply::text("eroare", 500));
        card(s, 3);
        auto *d = qobject_cast<CadruDataDialog *>(f.waitForDialog(QStringLiteral("cadruDataDialog")));
        QVERIFY(d);
        d->alegeCadru(1);
        d->alegeZi(QDate(2026, 11, 17));
        QVERIFY(TestWait::until([&] { return !d->loadingOre(); }));
        QVERIFY(d->oreEsuate());
        // A staff member and a day are chosen, yet confirming stays off: not knowing the hours
        // must not turn into a whole-day intervention by default.
        QVERIFY(!d->confirmButton()->isEnabled());
        QVERIFY(f.text(QStringLiteral("cadruDataHint")) != QStringLiteral("Cadrul nu are ore în orar în această zi."));
        QVERIFY(GuiFixture::isShown(f.find(QStringLiteral("cadruDataReincearca"))));
        // The whole day chosen by hand enables the confirmation.
        const int whole = d->oreBox()->findData(0);
        // The whole-day entry is found by its data, 0, and not by its position. As with the hours
        // earlier, activated has to be sent by hand for the dialog to see a deliberate choice.
        d->oreBox()->setCurrentIndex(whole);
        Q_EMIT d->oreBox()->activated(whole);
        QVERIFY(d->confirmButton()->isEnabled());
        // A retry that succeeds.
        f.server().clearScript();
        f.click(QStringLiteral("cadruDataReincearca"));
        QVERIFY(TestWait::until([&] { return !d->loadingOre() && !d->oreEsuate(); }));
        QVERIFY(d->confirmButton()->isEnabled());
        // One entry is the whole day, so more than one means that real hours have come in.
        QVERIFY(d->oreBox()->count() > 1);
        // A success without a count reads 0.
        f.server().on(kApi, QStringLiteral("interventie"), fake::Reply::json(R"({"success":true})"));
        d->confirmButton()->click();
        QVERIFY(TestWait::until([&] { return bar(s)->text() == QStringLiteral("Intervenție aplicată pe 0 oră(e)."); }));
    }

    // The holidays: list, the add guard, the default name, delete, a failed load.
    void holidays()
    {
        GuiFixture f;
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        card(s, 5);
        QVERIFY(TestWait::until([&] { return top<SarbatoriScreen>(f) && !top<SarbatoriScreen>(f)->loading(); }));
        SarbatoriScreen *h = top<SarbatoriScreen>(f);
        QCOMPARE(f.text(QStringLiteral("sarbatoareTitlu")), QStringLiteral("Ziua Națională"));
        QCOMPARE(f.text(QStringLiteral("sarbatoareSubtitlu")), QStringLiteral("01.12.2026 → 01.12.2026"));
        f.click(QStringLiteral("sarbatoriAdauga"));
        QWidget *dlg = f.waitForDialog(QStringLiteral("sarbatoareDialog"));
        QVERIFY(dlg);
        f.click(QStringLiteral("sarbatoareAdauga")); // no period yet: stays open
        QVERIFY(dlg->isVisible());
        DateRange::setNextRange(DateRange::Range{QDate(2026, 12, 25), QDate(2026, 12, 26)});
        f.click(QStringLiteral("sarbatoarePerioada"));
        QCOMPARE(f.text(QStringLiteral("sarbatoarePerioada")), QStringLiteral("25.12.2026 – 26.12.2026"));
        QVERIFY(f.type(QStringLiteral("sarbatoareDenumire"), QStringLiteral("   ")));
        f.shot(QStringLiteral("condica_sarbatoare_dialog"), dlg);
        f.click(QStringLiteral("sarbatoareAdauga"));
        QVERIFY(f.server().waitFor(QStringLiteral("sarbatori_salveaza")));
        const fake::Request *r = last(f, QStringLiteral("sarbatori_salveaza"));
        // Unlike the wizard's optional fields, a blank name is not left out: the key is sent with
        // the default text "Sărbătoare legală".
        QCOMPARE(r->bodyKeys(), QStringList({"id_an_scolar", "data_start", "data_stop", "denumire"}));
        QCOMPARE(r->bodyText("denumire"), QStringLiteral("Sărbătoare legală"));
        QCOMPARE(r->bodyText("data_start"), QStringLiteral("2026-12-25"));
        QVERIFY(TestWait::until([&] {
            // Each row has one delete button, so counting the buttons counts the holidays: the
            // sample's one and the one just added make 2.
            return h->findChildren<QToolButton *>(QStringLiteral("sarbatoareSterge")).size() == 2;
        }));
        f.shot(QStringLiteral("condica_sarbatori"));
        // Deleted at once, no question.
        h->findChildren<QToolButton *>(QStringLiteral("sarbatoareSterge")).first()->click();
        QVERIFY(f.server().waitFor(QStringLiteral("sarbatori_sterge")));
        // The id has to travel as a JSON number. A comparison of its text alone would not tell 7
        // from "7".
        QCOMPARE(last(f, QStringLiteral("sarbatori_sterge"))->bodyValue("id")->is_int64(), true);
        QVERIFY(TestWait::until([&] {
            return !h->loading() && h->findChildren<QToolButton *>(QStringLiteral("sarbatoareSterge")).size() == 1;
        }));
        // A failed load says so, with a retry, not "none added".
        f.server().on(kApi, QStringLiteral("sarbatori_lista"), fake::Reply::text("eroare", 500));
        // Asks for the list again with no write before it, so the failure seen next comes from the
        // load alone.
        h->_load();
        QVERIFY(TestWait::until([&] { return !h->loading(); }));
        auto *status = h->findChild<StatusView *>(QStringLiteral("sarbatoriStatus"));
        QVERIFY(status->isError());
        // The empty-list text would tell the user that there are no holidays, which a failed load
        // cannot know. Error and empty are therefore checked as separate states.
        QVERIFY(!GuiFixture::isShown(f.find(QStringLiteral("sarbatoriGol"))));
        f.server().clearScript();
        Q_EMIT status->retryRequested();
        QVERIFY(TestWait::until([&] { return !h->loading() && !status->isError(); }));
    }

    // A save goes from the open dialog: a refusal shows in it, with every
    // field as typed, Esc does nothing meanwhile; only a success closes it.
    void refusalKeepsDialog_data()
    {
        // Qt Test runs refusalKeepsDialog once for each row. A row names the card to open, the
        // action to refuse, the dialog expected and its confirm button. The first two rows differ
        // in card and action but share the dialog, so its two uses are both covered.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("semnatura") << 4 << QStringLiteral("semnatura_manuala") << QStringLiteral("cadruDataDialog")
                                   << QStringLiteral("cadruDataConfirma");
        QTest::newRow("interventie") << 3 << QStringLiteral("interventie") << QStringLiteral("cadruDataDialog")
                                     << QStringLiteral("cadruDataConfirma");
        QTest::newRow("sarbatoare") << 5 << QStringLiteral("sarbatori_salveaza") << QStringLiteral("sarbatoareDialog")
                                    << QStringLiteral("sarbatoareAdauga");
    }
    // Fills in the dialog that the row names and confirms twice: the first request is refused, the
    // second accepted. The refusal is held at first, which gives three states to look at in turn:
    // waiting, refused and accepted. The holiday row goes through one more screen and a period
    // picker, the other two through the staff and day choice.
    void refusalKeepsDialog()
    {
        QFETCH(int, action);
        QFETCH(QString, request);
        QFETCH(QString, dialog);
        QFETCH(QString, confirm);
        GuiFixture f;
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        card(s, action);
        const bool holiday = dialog == QLatin1String("sarbatoareDialog");
        const QString text = holiday ? QStringLiteral("sarbatoareDenumire") : QStringLiteral("cadruDataMotiv");
        const QString period = holiday ? QStringLiteral("sarbatoarePerioada") : QStringLiteral("cadruDataZi");
        if (holiday) {
            QVERIFY(TestWait::until([&] { return top<SarbatoriScreen>(f) && !top<SarbatoriScreen>(f)->loading(); }));
            f.click(QStringLiteral("sarbatoriAdauga"));
        }
        // Held by QPointer because the dialog closes during the test and may be destroyed with it.
        // The checks for d before each use rely on the pointer turning null by itself.
        QPointer<QWidget> d = f.waitForDialog(dialog);
        QVERIFY(d);
        if (holiday) {
            DateRange::setNextRange(DateRange::Range{QDate(2027, 1, 24), QDate(2027, 1, 24)});
            f.click(period);
        } else {
            auto *c = qobject_cast<CadruDataDialog *>(d.data());
            holdLateHours(f, nullptr); // the hours at once
            c->alegeCadru(2);
            c->alegeZi(QDate(2026, 11, 17));
            QVERIFY(TestWait::until([&] { return !c->loadingOre(); }));
        }
        QVERIFY(f.type(text, QStringLiteral("Ziua Unirii")));
        // Kept as shown on the button now, so the same comparison after the refusal works for a
        // period and for a single day.
        const QString periodText = f.text(period);
        // Remembered so that a refused save can be told from an accepted one: the first must not
        // load the holidays again, the second must.
        const int lists = f.server().count(QStringLiteral("sarbatori_lista"));
        // The refusal is held until the wait has been looked at.
        auto held = std::make_unique<QObject>();
        f.server().on(kApi, request, fake::Reply::refused(QStringLiteral("Perioadă blocată.")).until(held.get()));
        QPointer<QPushButton> ok = d->findChild<QPushButton *>(confirm);
        f.click(confirm);
        // The waiting state exists only once the request is on its way, so the checks below must
        // not run before it has reached the server.
        QVERIFY(f.server().waitFor(request));
        // Waiting: open, the button off, Esc (even answered "Da") keeps it.
        QVERIFY(d && d->isVisible());
        QVERIFY(!ok->isEnabled());
        // Prepares a "yes" in case Esc leads to a question about leaving. Without it a dialog that
        // stayed open might do so merely for lack of an answer. If no question is asked the answer
        // stays unused, and clearAnswers removes it later.
        Dialogs::setNextConfirm(true);
        QTest::keyClick(d, Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(d && d->isVisible());
        held.reset();
        MessageBar *refusal = nullptr;
        QVERIFY(TestWait::until([&] {
            // The dialog is checked again on each try, and the message bar may not be there at
            // first. The assignment inside the condition keeps the bar that was found for the
            // checks after the wait.
            return d && (refusal = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"))) && refusal->isVisible();
        }));
        QCOMPARE(refusal->text(), QStringLiteral("Exception: Perioadă blocată."));
        QVERIFY(d->isVisible());
        QVERIFY(ok->isEnabled());
        QCOMPARE(f.text(text), QStringLiteral("Ziua Unirii"));
        QCOMPARE(f.text(period), periodText);
        if (!holiday)
            QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("cadruDataCadru"))->currentIndex(), 2);
        QCOMPARE(f.server().count(QStringLiteral("sarbatori_lista")), lists);
        Dialogs::clearAnswers();
        // Accepted: the dialog goes and the screen shows the outcome.
        f.server().clearScript();
        f.click(confirm);
        // Closing may hide the dialog or destroy it, and either one ends the wait.
        QVERIFY(TestWait::until([&] { return !d || !d->isVisible(); }));
        // The two kinds show success in different places. The holidays screen loads its list
        // again, while the administration screen shows a message; " pe " stands in both of its
        // texts, "Semnătură asistată pe" and "Intervenție aplicată pe".
        if (holiday)
            QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("sarbatori_lista")) > lists; }));
        else
            QVERIFY(TestWait::until([&] { return bar(s)->text().contains(QStringLiteral(" pe ")); }));
        // One refused and one accepted request. A third would mean that something other than the
        // two clicks, such as the Esc press, had sent the form again.
        QCOMPARE(f.server().count(request), 2);
    }

    // The period's register: checked, previewed, saved and printed.
    void registerPdf()
    {
        GuiFixture f;
        CondicaAdminScreen *s = openAdmin(f);
        QVERIFY(s);
        // An error page is no register: red, nothing shown.
        f.server().on(kPdf, QString(), fake::Reply::text("<html><body>Fatal error</body></html>", 200));
        card(s, 6);
        QVERIFY(TestWait::until([&] { return bar(s)->level() == MessageBar::Level::Error && bar(s)->isVisible(); }));
        QVERIFY(top<CondicaAdminScreen>(f) != nullptr);
        // Both bad answers come with status 200, so the screen has to judge by what was sent and
        // not by the status. A plain text answer is different from the error page in that its
        // words are expected in the message bar.
        f.server().on(kPdf, QString(), fake::Reply::text("Perioadă invalidă.", 200, "text/plain"));
        card(s, 6);
        // The bar already shows an error from the page before, so its level would prove nothing
        // here. The wait is for the new text.
        QVERIFY(TestWait::until([&] { return bar(s)->text().contains(QStringLiteral("Perioadă invalidă.")); }));
        f.server().clearScript();
        card(s, 6);
        QVERIFY(TestWait::until([&] { return top<PdfPreviewScreen>(f) != nullptr; }));
        const fake::Request *r = nullptr;
        // Found by path, since the PDF request is scripted without an action name. The two failed
        // tries went to the same path, so the loop runs to the end and keeps the latest match.
        for (const fake::Request &x : f.server().requests())
            if (x.path == kPdf)
                r = &x;
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("GET"));
        QCOMPARE(r->queryValue(QStringLiteral("data_start")), QStringLiteral("2026-11-01"));
        QCOMPARE(r->queryValue(QStringLiteral("data_stop")), QStringLiteral("2026-11-30"));
        PdfPreviewScreen *p = top<PdfPreviewScreen>(f);
        QCOMPARE(p->title(), QStringLiteral("Condică 01.11.2026 – 30.11.2026"));
        QVERIFY(p->document()->pageCount() >= 1);
        f.shot(QStringLiteral("condica_preview"));
        // Printed as it is, on the chosen queue.
        fake::Tools tools;
        tools.printers = {QStringLiteral("PDF")};
        tools.defaultPrinter = QStringLiteral("PDF");
        SystemPrint::setNextChoice(SystemPrint::Choice{QStringLiteral("PDF"), 1, QString()});
        p->printButton()->click();
        QVERIFY(TestWait::until([&] { return tools.jobs().size() == 1; }));
        QCOMPARE(tools.jobs().first().printer, QStringLiteral("PDF"));
        // The job must hold the same bytes as the preview, and the check after it makes sure that
        // no scaling option is passed along with them.
        QCOMPARE(tools.jobs().first().bytes, p->bytes());
        QVERIFY(!tools.jobs().first().options.join(u' ').contains(QStringLiteral("fit-to-page")));
        // Saved under Documents/Condica as condica_<moment>.pdf.
        p->saveButton()->click();
        // The name comes from the fixed clock: 20 November 2026 at 10:30:00 gives 20261120_103000.
        // The file is waited for first, then the message that names its full path.
        const QString path = StandardFolders::documents() + QStringLiteral("/Condica/condica_20261120_103000.pdf");
        QVERIFY(TestWait::until([&] { return QFileInfo::exists(path); }));
        QVERIFY(TestWait::until([&] { return p->messageBar()->text() == QStringLiteral("Salvat: ") + path; }));
    }
};

// Generates main with a QApplication and runs the slots above. The class is declared in a source
// file and uses Q_OBJECT, so its generated moc code has to be included below or the program does
// not link.
QTEST_MAIN(TestCondicaAdminScreens)
#include "test_condica_admin_screens.moc"
