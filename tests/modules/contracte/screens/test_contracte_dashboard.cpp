// The contracts dashboard against the sample platform: the rail and the
// bottom bar of both sample subscribers (`contracte`: every entry in four
// groups; `secretar`, a school unit: "CADRE" and "BIBLIOTECĂ", starting on
// "Clienți"), the width rule (800 narrow, 801 wide), no subscriber held, an
// entry's screen made anew at every switch, the title bar's actions by
// keyboard, the way back that ends the contracts session; and the document
// picker's filter and answers. VELATRO_SHOTS_DIR saves pictures.
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "core/async.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "modules/contracte/screens/file_picker_helper.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Contracte;

namespace {
// Action name under which the fake server counts bridge requests; backEndsTheSession expects 1
// after the first opening and 2 after the next visit.
const QString kBridge = QStringLiteral("login_from_velatro3");

// Looked up anew at each call and null while no dashboard is there. Tests dereference the result
// without a check, so they call it only after openAs or their own wait has succeeded.
DashboardScreen *dashboard(GuiFixture &f) { return f.find<DashboardScreen>(QStringLiteral("contracteDashboard")); }

// Starts the fixture, signs in on the main platform and only then opens the module, because the
// bridge to the contracts service is made with the main session's token. A failing step returns
// false, so callers must wrap the call in QVERIFY.
bool openAs(GuiFixture &f, const QString &account)
{
    if (!f.start())
        return false;
    if (!f.signIn(UserType::velatro3, account))
        return false;
    f.open(QStringLiteral("/contracte"));
    // Opening the route does not give a dashboard at once: the bridge has to be answered first, so
    // its appearance is polled for.
    return TestWait::until([&] { return dashboard(f) != nullptr; });
}

// The shown items of the rail or the bar, in order.
QList<NavButton *> items(GuiFixture &f, const QString &nav)
{
    // A missing rail or bar gives an empty list, so a comparison of labels fails with a readable
    // difference instead of a crash on null.
    QWidget *w = f.find<QWidget>(nav);
    QList<NavButton *> out;
    if (!w)
        return out;
    for (NavButton *b : w->findChildren<NavButton *>()) {
        // Because hidden buttons are left out, a position in this list is not always the entry's
        // index: for `secretar`, position 1 is "Bibliotecă", which is entry 9.
        if (GuiFixture::isShown(b))
            out << b;
    }
    return out;
}

QStringList labels(const QList<NavButton *> &bs)
{
    QStringList out;
    for (NavButton *b : bs)
        out << b->text();
    return out;
}

// Unlike items(), this does not filter by visibility: a heading that was merely hidden would still
// be listed. The two headings expected for the school unit therefore mean that the rail holds no
// others.
QStringList headings(GuiFixture &f)
{
    QStringList out;
    if (QWidget *rail = f.find<QWidget>(QStringLiteral("contracteRail"))) {
        for (QLabel *l : rail->findChildren<QLabel *>(QStringLiteral("contracteRailHeading")))
            out << l->text();
    }
    return out;
}

// Gives the position within the list passed in, not the button's index(), and -1 when none is
// checked. With "Clienți" shown for `secretar` it gives 0 while shownIndex() is 3. The search
// stops at the first match, so a second checked button goes unnoticed here.
int checkedPosition(const QList<NavButton *> &bs)
{
    for (qsizetype i = 0; i < bs.size(); ++i) {
        if (bs[i]->isChecked())
            return int(i);
    }
    return -1;
}

// Waits after the resize, since the change between rail and bar has to be through before a caller
// reads isWide() or looks up buttons. Button pointers taken before a resize should be fetched
// again with items().
bool sized(GuiFixture &f, int w, int h)
{
    f.window().resize(w, h);
    return TestWait::settled(f);
}
} // namespace

// Tests that need the platform build their own GuiFixture, so request counts and registered
// entries do not carry over: backEndsTheSession can expect exactly 1 bridge whatever ran before
// it.
class TestContracteDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the environment is prepared
    // before a fixture is built.
    void initTestCase() { TestEnv::ensure(); }

    // One dashboard is carried through both layouts, so the choice has to survive each change:
    // entry 5 is chosen in the rail and must be checked in the bar, then entry 11 is chosen in the
    // bar and must be checked in the rail.
    void allEntriesForASubscriberThatIsNoSchool()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        QVERIFY(sized(f, 1366, 768));
        DashboardScreen *d = dashboard(f);
        QVERIFY(d->isWide());
        QCOMPARE(headings(f), (QStringList{"CONTRACTE", "DATE BAZĂ", "BLOCURI TEXT", "BIBLIOTECĂ"}));
        const QList<NavButton *> rail = items(f, QStringLiteral("contracteRail"));
        // With the twelve entries shown, position and entry index are the same, which is why
        // rail[5] and bar[11] below can be compared directly with shownIndex().
        QCOMPARE(labels(rail),
                 (QStringList{"Contracte", "Procese verbale", "Adrese", "Clienți", "Categorii", "Servicii", "Module contracte",
                              "Module PV", "Module adrese", "Bibliotecă", "Biblioteca mea", "Documentele mele"}));
        QCOMPARE(checkedPosition(rail), 0);
        QVERIFY(!f.find<QWidget>(QStringLiteral("contracteBottomBar")));
        QCOMPARE(d->appBar()->title(), QStringLiteral("Contracte"));
        auto *name = f.find<QToolButton>(QStringLiteral("contracteAbonatNume"));
        QVERIFY(name);
        QCOMPARE(name->toolTip(), QStringLiteral("Asociația Părinților „Vasile Alecsandri”"));
        // Without focus the subscriber's name is no stop for Tab, so the keyboard goes past it to
        // the title bar's actions.
        QCOMPARE(name->focusPolicy(), Qt::NoFocus);
        // For a school unit the dashboard moves to entry 3 after its first frame. Settling first
        // gives such a step time to happen; checked too early, index 0 would pass even if this
        // subscriber were moved as well.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(d->shownIndex(), 0); // no start step for this subscriber
        f.shot(QStringLiteral("contracte_dashboard_1366"));

        // A press on "Servicii" shows it and moves the highlight.
        GuiFixture::click(rail[5]);
        QCOMPARE(d->shownIndex(), 5);
        QCOMPARE(d->appBar()->title(), QStringLiteral("Servicii"));
        // The buttons are fetched again instead of reusing `rail`, so the check does not depend on
        // the old buttons outliving the switch.
        QCOMPARE(checkedPosition(items(f, QStringLiteral("contracteRail"))), 5);

        // 800 is narrow: the bar with all twelve; 801 is wide again.
        QVERIFY(sized(f, 800, 600));
        // The message prints the minimum widths because content that needs more than 800 pixels
        // would keep the window from shrinking that far; the dashboard would then stay wide for a
        // reason other than the width rule.
        QVERIFY2(!d->isWide(), qPrintable(QStringLiteral("dashboard %1, minimum %2, bar %3")
                                              .arg(d->width())
                                              .arg(d->minimumSizeHint().width())
                                              .arg(d->appBar()->minimumSizeHint().width())));
        QVERIFY(!f.find<QWidget>(QStringLiteral("contracteRail")));
        const QList<NavButton *> bar = items(f, QStringLiteral("contracteBottomBar"));
        QCOMPARE(bar.size(), 12);
        QCOMPARE(checkedPosition(bar), 5);
        f.shot(QStringLiteral("contracte_dashboard_800"));
        GuiFixture::click(bar[11]);
        QCOMPARE(d->shownIndex(), 11);
        QCOMPARE(d->appBar()->title(), QStringLiteral("Documentele mele"));
        QVERIFY(sized(f, 801, 600));
        QVERIFY(d->isWide());
        QVERIFY(!f.find<QWidget>(QStringLiteral("contracteBottomBar")));
        QCOMPARE(checkedPosition(items(f, QStringLiteral("contracteRail"))), 11);
    }

    // Every way of choosing an entry (a click, Enter, Space, the
    // accessibility action "Toggle") switches the pane, and one entry alone is
    // drawn chosen, in the rail and in the bottom bar.
    void everyWayOfChoosing_data()
    {
        // Two layouts times four ways give eight rows, such as "bar, Space". The texts in `way`
        // must match those compared in the test, where whatever is not "click", "Enter" or "Space"
        // takes the accessibility branch.
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("way");
        for (const bool wide : {true, false}) {
            for (const char *way : {"click", "Enter", "Space", "toggle"})
                QTest::addRow("%s, %s", wide ? "rail" : "bar", way) << wide << QString::fromLatin1(way);
        }
    }
    void everyWayOfChoosing()
    {
        QFETCH(bool, wide);
        QFETCH(QString, way);
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        // The layout is chosen through the window's width alone: 1366 gives the rail, and 800, the
        // widest narrow size, gives the bar.
        QVERIFY(sized(f, wide ? 1366 : 800, wide ? 768 : 600));
        DashboardScreen *d = dashboard(f);
        const QString nav = wide ? QStringLiteral("contracteRail") : QStringLiteral("contracteBottomBar");
        // value() gives null past the end of the list instead of asserting. Using the entry's
        // index as a position works only because `contracte` sees the twelve entries; the check on
        // index() below confirms it.
        NavButton *b = items(f, nav).value(Navigation::categorii);
        QVERIFY(b && b->index() == Navigation::categorii);
        if (way == QLatin1String("click")) {
            GuiFixture::click(b);
        } else if (way == QLatin1String("Enter") || way == QLatin1String("Space")) {
            b->setFocus();
            // The "Enter" row sends Key_Return, the key of the main keyboard block, and not
            // Key_Enter of the numeric keypad.
            QTest::keyClick(b, way == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Space);
        } else {
            // This way goes through the accessibility interface with no mouse or key event, so a
            // dashboard that listened only for those would leave shownIndex() behind.
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(b);
            QVERIFY(a && a->actionInterface());
            const QString action = QAccessibleActionInterface::toggleAction();
            QVERIFY(a->actionInterface()->actionNames().contains(action));
            a->actionInterface()->doAction(action);
        }
        // Waited for rather than compared at once, so that a way whose effect arrives through the
        // event loop passes too.
        WAIT_COMPARE(d->shownIndex(), int(Navigation::categorii));
        QCOMPARE(d->appBar()->title(), QStringLiteral("Categorii"));
        const QList<NavButton *> now = items(f, nav);
        // Counting is needed besides checkedPosition(), which stops at the first checked button
        // and would not see that the previous entry had stayed checked.
        QCOMPARE(std::count_if(now.begin(), now.end(), [](NavButton *x) { return x->isChecked(); }), 1);
        QCOMPARE(now.value(checkedPosition(now))->index(), int(Navigation::categorii));
    }

    // At 1366 × 768 the rail does not hold its twelve entries: its scroll
    // bar shows, and the last entry can be scrolled to.
    void railScrolls()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        QVERIFY(sized(f, 1366, 768));
        QWidget *rail = f.find<QWidget>(QStringLiteral("contracteRail"));
        QVERIFY(rail);
        auto *scroll = rail->findChild<QScrollArea *>();
        QVERIFY(scroll);
        WAIT_VERIFY(scroll->verticalScrollBar()->isVisible());
        // A maximum above 0 means the content is taller than the viewport, so there is a real
        // distance to scroll.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        NavButton *last = items(f, QStringLiteral("contracteRail")).value(Navigation::documenteMele);
        QVERIFY(last);
        // The test does not move the scroll bar itself: giving the last entry the focus must be
        // enough to bring it into view.
        last->setFocus();
        // mapTo() turns the button's corner into viewport coordinates, and contains() asks for the
        // whole rectangle, so an entry cut off at the lower edge still fails.
        WAIT_VERIFY(scroll->viewport()->rect().contains(QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size())));
        f.shot(QStringLiteral("contracte_rail_1366"));
    }

    // Every button the keyboard reaches on the module's screens says what it
    // is to a screen reader (an icon alone: its tooltip), once loaded.
    void everyButtonHasAName()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        QVERIFY(sized(f, 1366, 768));
        DashboardScreen *d = dashboard(f);
        // Collects the object names of buttons that are shown, can be reached by Tab and have no
        // accessible name. A button without an object name adds an empty string, which still makes
        // the list non-empty and so still fails the check.
        auto unnamed = [](QWidget *screen) {
            QStringList out;
            for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
                // The test on the TabFocus bit also takes in StrongFocus and WheelFocus, which
                // contain it; a NoFocus button such as the subscriber's name is passed over.
                if (!b->isVisibleTo(screen) || !(b->focusPolicy() & Qt::TabFocus))
                    continue;
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(b);
                // A name made only of spaces counts as missing, hence trimmed().
                if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                    out << b->objectName();
            }
            return out;
        };
        // True when no spinner is visible, and so also for a screen that has none or has not shown
        // one yet. It is therefore paired below with settling, or with a wait for a widget that
        // belongs to the loaded content.
        auto loaded = [](QWidget *screen) {
            const QList<Spinner *> spinners = screen->findChildren<Spinner *>();
            return std::none_of(spinners.begin(), spinners.end(), [screen](Spinner *s) { return s->isVisibleTo(screen); });
        };
        for (int i = 0; i < Navigation::entryCount; ++i) {
            d->select(i);
            // content() is read again on each pass, because every switch replaces the entry's
            // screen and an earlier pointer would not be valid.
            WAIT_VERIFY(loaded(d->content()));
            QVERIFY(TestWait::settled(f));
            QVERIFY2(unnamed(d).isEmpty(),
                     qPrintable(Navigation::items().at(i).label + QStringLiteral(": ") + unnamed(d).join(u' ')));
        }
        // The template administration is not one of the dashboard's entries, so the loop above
        // does not reach it; it is pushed over the dashboard instead.
        f.router().pushScreen(QStringLiteral("/contracte"), QStringLiteral("templates_admin"), {});
        QWidget *admin = nullptr;
        // The assignment sits inside the wait, so `admin` follows the current screen at each
        // attempt. The order matters: null is ruled out before the screen is used, then the
        // dashboard itself, and the edit button is asked for last because an absent spinner alone
        // does not show that the content has arrived.
        WAIT_VERIFY((admin = f.router().currentScreen()) && admin != d && loaded(admin)
                    && admin->findChild<QWidget *>(QStringLiteral("templateAdminEditeaza")));
        QVERIFY2(unnamed(admin).isEmpty(), qPrintable(unnamed(admin).join(u' ')));
    }

    // The school unit sees four of the twelve entries, those with the indices 3, 9, 10 and 11, so
    // positions and indices differ throughout this test.
    void schoolUnitSeesStaffAndLibraries()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("secretar")));
        QVERIFY(sized(f, 1366, 768));
        DashboardScreen *d = dashboard(f);
        // After the first frame "Clienți" is shown.
        WAIT_COMPARE(d->shownIndex(), 3);
        QCOMPARE(headings(f), (QStringList{"CADRE", "BIBLIOTECĂ"}));
        const QList<NavButton *> rail = items(f, QStringLiteral("contracteRail"));
        QCOMPARE(labels(rail), (QStringList{"Clienți", "Bibliotecă", "Biblioteca mea", "Documentele mele"}));
        // Position 0 of the rail is entry 3 here: the highlight must follow the start step to
        // "Clienți".
        QCOMPARE(checkedPosition(rail), 0);
        QCOMPARE(d->appBar()->title(), QStringLiteral("Clienți"));
        f.shot(QStringLiteral("contracte_dashboard_scoala_1366"));

        QVERIFY(sized(f, 800, 600));
        QList<NavButton *> bar = items(f, QStringLiteral("contracteBottomBar"));
        QCOMPARE(labels(bar), (QStringList{"Clienți", "Bibliotecă", "Biblioteca mea", "Documentele mele"}));
        QCOMPARE(checkedPosition(bar), 0);
        f.shot(QStringLiteral("contracte_dashboard_scoala_800"));
        GuiFixture::click(bar[1]);
        // The press on position 1 must show entry 9. Were the position taken for the index, entry
        // 1, "Procese verbale", would open, which this subscriber does not have.
        QCOMPARE(d->shownIndex(), 9);
        QCOMPARE(d->appBar()->title(), QStringLiteral("Bibliotecă"));
        QCOMPARE(checkedPosition(items(f, QStringLiteral("contracteBottomBar"))), 1);
    }

    // Without a subscriber map (the session cleared elsewhere) every entry
    // shows and no name; the audience is read at every use.
    void noSubscriber()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("secretar")));
        auto *admin = f.ctx().find<ContracteAdminService>();
        // Cleared before the second dashboard is made, so that one has no subscriber from its
        // first moment, although the session opened above belonged to a school unit.
        admin->clearAuth();
        // Made directly and not by the router. It is declared after the fixture and so destroyed
        // before it, while the context and the service passed to it still exist.
        DashboardScreen d(f.ctx(), *admin);
        d.resize(1200, 700);
        d.show();
        QVERIFY(TestWait::settled(f));
        QVERIFY(!d.eScoala());
        // findChildren() counts hidden buttons too, so 12 also shows that the rail and the bar are
        // not both filled at once, which would give 24.
        QCOMPARE(d.findChildren<NavButton *>().size(), 12);
        QVERIFY(!d.findChild<QToolButton *>(QStringLiteral("contracteAbonatNume"))->isVisible());
        // The move to "Clienți" belongs to school units; with no subscriber the dashboard stays on
        // the first entry.
        QCOMPARE(d.shownIndex(), 0);
    }

    // Each switch makes the entry's screen anew; what was typed is gone.
    void entryStateDiscarded()
    {
        GuiFixture f;
        QVERIFY(f.start());
        auto &reg = f.ctx().holder<DashboardRegistry>([](AppContext &) { return std::make_unique<DashboardRegistry>(); });
        int made = 0;
        // Replaces entry 1 with a plain field and counts how often it is built. The field is
        // returned without a parent; the dashboard takes it over and deletes it at the next
        // switch, as the QPointer below shows.
        reg.setEntry(1, [&made](AppContext &, ContracteAdminService &) {
            ++made;
            auto *e = new QLineEdit;
            e->setObjectName(QStringLiteral("entryField"));
            return e;
        });
        QVERIFY(f.signIn(UserType::velatro3, QStringLiteral("contracte")));
        f.open(QStringLiteral("/contracte"));
        QVERIFY(TestWait::until([&] { return dashboard(f) != nullptr; }));
        DashboardScreen *d = dashboard(f);
        // The first entry is the contract list.
        QVERIFY(f.find<QWidget>(QStringLiteral("contracteListScreen")));
        d->select(1);
        QCOMPARE(made, 1);
        QVERIFY(f.type(QStringLiteral("entryField"), QStringLiteral("scris")));
        // A QPointer turns null when the widget is deleted, where a plain pointer would dangle and
        // could not be tested.
        QPointer<QWidget> first = d->content();
        // Changed while the dashboard is already open, and still in force for the switch that
        // follows: the registry is consulted when an entry is selected.
        reg.setEntry(2, {}); // an entry without a screen
        d->select(2);
        // Waited for, so that a deletion put off to the event loop counts as well.
        WAIT_VERIFY(first.isNull());
        // An entry not built yet shows "În lucru".
        QVERIFY(f.find<QLabel>(QStringLiteral("contracteInLucruText")));
        d->select(1);
        QCOMPARE(made, 2);
        QCOMPARE(f.text(QStringLiteral("entryField")), QString());
    }

    // Tab reaches the rail; arrows move along it; Enter shows the entry; the
    // title bar's actions are reached and act.
    void keyboardPass()
    {
        GuiFixture f;
        QVERIFY(f.start());
        auto &reg = f.ctx().holder<DashboardRegistry>([](AppContext &) { return std::make_unique<DashboardRegistry>(); });
        int helps = 0;
        int signatures = 0;
        // Counters take the place of the real help and signature dialogs, so a key press opens
        // nothing over the dashboard and each press must raise its count by exactly one.
        reg.setHelp([&helps](QWidget *, AppContext &, ContracteAdminService &) { ++helps; });
        reg.setSignatureDialog([&signatures](QWidget *, AppContext &, ContracteAdminService &) { ++signatures; });
        QVERIFY(f.signIn(UserType::velatro3, QStringLiteral("contracte")));
        f.open(QStringLiteral("/contracte"));
        QVERIFY(TestWait::until([&] { return dashboard(f) != nullptr; }));
        QVERIFY(sized(f, 1366, 768));
        DashboardScreen *d = dashboard(f);
        const QList<NavButton *> rail = items(f, QStringLiteral("contracteRail"));
        rail[0]->setFocus();
        QTest::keyClick(rail[0], Qt::Key_Down);
        QVERIFY(rail[1]->hasFocus());
        QTest::keyClick(rail[1], Qt::Key_Down);
        QTest::keyClick(rail[2], Qt::Key_Down);
        QVERIFY(rail[3]->hasFocus()); // across the group's heading
        QTest::keyClick(rail[3], Qt::Key_Up);
        QVERIFY(rail[2]->hasFocus());
        QTest::keyClick(rail[2], Qt::Key_Return);
        QCOMPARE(d->shownIndex(), 2);
        // Showing an entry must not take the focus away from its button, or the arrow keys would
        // stop working after each choice. The button is fetched anew in case the rail was rebuilt.
        QVERIFY(items(f, QStringLiteral("contracteRail"))[2]->hasFocus());

        // Every title-bar action by Tab.
        QStringList reached;
        // Forty presses are an upper limit meant to lead through the focus chain. Each key goes to
        // whichever widget holds the focus at that moment, and names are gathered once each, so
        // the order of the stops is not checked.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QWidget *w = QApplication::focusWidget(); w && !reached.contains(w->objectName()))
                reached << w->objectName();
        }
        for (const char *name : {"appBarBack", "contracteAjutor", "contracteDateUnitate", "contracteSemnatura"})
            QVERIFY2(reached.contains(QLatin1String(name)), name);
        auto *help = f.find<QToolButton>(QStringLiteral("contracteAjutor"));
        help->setFocus();
        QTest::keyClick(help, Qt::Key_Space);
        QCOMPARE(helps, 1);
        // F1 on the dashboard is a second way to the same help, so the count goes from 1 to 2.
        QTest::keyClick(d, Qt::Key_F1);
        QCOMPARE(helps, 2);
        auto *sig = f.find<QToolButton>(QStringLiteral("contracteSemnatura"));
        QCOMPARE(sig->toolTip(), QStringLiteral("Semnătură & Ștampilă"));
        sig->setFocus();
        QTest::keyClick(sig, Qt::Key_Space);
        QCOMPARE(signatures, 1);
        // The school data are pushed over the dashboard.
        auto *unit = f.find<QToolButton>(QStringLiteral("contracteDateUnitate"));
        QCOMPARE(unit->toolTip(), QStringLiteral("Date unitate (denumire, CIF, adresă, director, etc.)"));
        unit->setFocus();
        QTest::keyClick(unit, Qt::Key_Space);
        // Depth 2 means the dashboard is still underneath the pushed screen, so one pop() must
        // bring it back.
        WAIT_COMPARE(f.router().depth(), 2);
        f.router().pop();
        WAIT_VERIFY(dashboard(f));
    }

    // Help and signature stay off while no screen provides them.
    void actionsOffUntilProvided()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        // May be null if nothing has made a registry in this context; the comparisons below then
        // expect both actions to be off.
        const DashboardRegistry *reg = f.ctx().find<DashboardRegistry>();
        auto *help = dashboard(f)->findChild<QToolButton *>(QStringLiteral("contracteAjutor"));
        auto *sig = dashboard(f)->findChild<QToolButton *>(QStringLiteral("contracteSemnatura"));
        // The expected state is worked out from the registry instead of being fixed, so the test
        // holds whether or not a help screen is registered: what it checks is that button and
        // registry agree.
        QCOMPARE(help->isEnabled(), reg && bool(reg->help()));
        QCOMPARE(sig->isEnabled(), reg && bool(reg->signatureDialog()));
        QCOMPARE(help->toolTip(), QStringLiteral("Ajutor — ce conține modulul"));
    }

    // The module's own entries: the clients and the categories open their
    // screens, the title bar's signature action opens its dialog.
    void moduleEntriesOpenTheirScreens()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        DashboardScreen *d = dashboard(f);
        d->select(Navigation::clienti);
        WAIT_VERIFY(f.find<QWidget>(QStringLiteral("clientiScreen")));
        d->select(Navigation::categorii);
        WAIT_VERIFY(f.find<QWidget>(QStringLiteral("categoriiScreen")));
        QVERIFY(!f.find<QLabel>(QStringLiteral("contracteInLucruText")));
        auto *sig = d->findChild<QToolButton *>(QStringLiteral("contracteSemnatura"));
        // Nothing is registered by this test, so the action enabled here is the module's own,
        // unlike the counter used in keyboardPass().
        QVERIFY(sig->isEnabled());
        GuiFixture::click(sig);
        QVERIFY(f.waitForDialog(QStringLiteral("semnaturaStampilaDialog")));
    }

    // Back ends the contracts session, without a question; the next visit bridges again.
    void backEndsTheSession()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        QCOMPARE(f.server().count(kBridge), 1);
        auto *back = dashboard(f)->findChild<QToolButton *>(QStringLiteral("appBarBack"));
        QCOMPARE(back->toolTip(), QStringLiteral("Înapoi la meniu VELATRO3"));
        GuiFixture::click(back);
        QVERIFY(f.waitForLocation(QStringLiteral("/meniu")));
        // Depth 1 shows that the menu replaced the dashboard and was not pushed over it.
        QCOMPARE(f.router().depth(), 1);
        // Only the contracts token goes; the main session checked next must remain, since the new
        // bridge below depends on it.
        QVERIFY(!f.ctx().find<ContracteAdminService>()->token());
        QVERIFY(f.ctx().auth().session().has_value());
        f.open(QStringLiteral("/contracte"));
        // The count is waited for because the request goes out after the route opens; 2 proves
        // that the earlier contracts session was not reused.
        QVERIFY(TestWait::until([&] { return f.server().count(kBridge) == 2; }));
        QVERIFY(TestWait::until([&] { return dashboard(f) != nullptr; }));
    }

    // The sample back end answers the screens' operations for the subscriber.
    void sampleBackEnd()
    {
        // Calls the services directly, without a screen; the dashboard is opened only to obtain
        // the contracts session. The steps build on each other, as the added service and the
        // cloned template are read back from the same sample data.
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        auto &admin = *f.ctx().find<ContracteAdminService>();
        const ContracteService c(admin);
        QCOMPARE(Async::waitFor(c.getServicii()).items.size(), 3);
        Serviciu s;
        s.denumire = QStringLiteral("Consultanță");
        s.pretUnitar = 99.5;
        QVERIFY(jr::isTrue(Async::waitFor(c.addServiciu(s)).if_contains("success")));
        const Listing<Serviciu> servicii = Async::waitFor(c.getServicii());
        QCOMPARE(servicii.items.size(), 4);
        // value_or(0) turns a missing price into 0, which fails against 99.5 instead of throwing.
        QCOMPARE(servicii.items.last().pretUnitar.value_or(0), 99.5);
        QCOMPARE(Async::waitFor(ProceseVerbaleService(admin).getProceseVerbale()).items.size(), 4);
        QCOMPARE(Async::waitFor(ProceseVerbaleService(admin).getPvContent(302)).value().size(), size_t(4));
        // Contract 101 has no stored content and gives an empty optional, where report 302 above
        // gives four items.
        QVERIFY(!Async::waitFor(ContracteService(admin).getContractContent(101)));
        const TemplatesService t(admin);
        const Listing<TemplateGlobal> lib = Async::waitFor(t.list());
        QCOMPARE(lib.items.size(), 10);
        QVERIFY(!lib.items[0].dejaClonat);
        QVERIFY(jr::isTrue(Async::waitFor(t.clone(1)).if_contains("success")));
        // The same kind of flag was false before clone(1); the list is requested again because the
        // earlier one is a result already received.
        QVERIFY(Async::waitFor(t.list(QStringLiteral("concediu"))).items.at(0).dejaClonat);
        const std::optional<QByteArray> docx = Async::waitFor(t.download(1));
        // A .docx file is a ZIP package, whose data begin with the letters "PK"; this tells a
        // document from an error text.
        QVERIFY(docx && docx->startsWith("PK"));
        QVERIFY(!Async::waitFor(t.download(999)));
        DocumenteService::Update u;
        u.id = 1;
        u.status = QStringLiteral("finalizat");
        QVERIFY(jr::isTrue(Async::waitFor(DocumenteService(admin).update(u)).if_contains("success")));
        QCOMPARE(Async::waitFor(DocumenteService(admin).list()).items.at(0).status, QStringLiteral("finalizat"));
        QVERIFY(Async::waitFor(DocumenteService(admin).download(1)).value().startsWith("PK"));
    }

    void pickFilter_data()
    {
        QTest::addColumn<QStringList>("extensions");
        QTest::addColumn<QString>("filter");
        // Extensions are listed in both cases because file name matching is case-sensitive on some
        // systems.
        QTest::newRow("the screens' list")
            << QStringList{"doc", "docx", "pdf", "xls", "xlsx", "rtf", "odt", "txt"}
            << "Documente (*.doc *.DOC *.docx *.DOCX *.pdf *.PDF *.xls *.XLS *.xlsx *.XLSX *.rtf *.RTF *.odt *.ODT *.txt *.TXT)";
        // The order follows the request, and the spelling given does not matter: "exe" is dropped,
        // "PDF" gives "*.pdf *.PDF", and "Docx" gives "*.docx *.DOCX".
        QTest::newRow("unknown skipped, any case") << QStringList{"exe", "PDF", "Docx"} << "Documente (*.pdf *.PDF *.docx *.DOCX)";
        // With no known extension left, the filter is an empty text and not a "Documente ()" that
        // would match nothing.
        QTest::newRow("none known") << QStringList{"exe", "zip"} << "";
        QTest::newRow("empty") << QStringList{} << "";
    }
    void pickFilter()
    {
        QFETCH(QStringList, extensions);
        QFETCH(QString, filter);
        QCOMPARE(FilePickerHelper::documentFilter(extensions), filter);
    }

    void pickDocument()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Cerere tip.docx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The space after \x04 is needed: a hex escape takes in every hex digit that follows, so
        // "\x04cerere" would read "ce" as part of the number.
        f.write("PK\x03\x04 cerere");
        f.close();
        // Sets the answer of the next file dialog in advance, so none opens and waits for a user.
        // It has to be set again before each further pick.
        Dialogs::setNextFile(path);
        const auto picked = FilePickerHelper::pickDocument(nullptr, {QStringLiteral("docx")},
                                                           QStringLiteral("Selectează fișierul template"));
        QVERIFY(picked);
        QCOMPARE(picked->name, QStringLiteral("Cerere tip.docx"));
        QCOMPARE(picked->bytes, QByteArray("PK\x03\x04 cerere"));
        // Cancelled: none.
        Dialogs::setNextFile(std::nullopt);
        QVERIFY(!FilePickerHelper::pickDocument(nullptr, {QStringLiteral("docx")}, QStringLiteral("x")));
        // Unreadable: a clear failure, not an empty file.
        Dialogs::setNextPickedFile(PickedFile{dir.filePath(QStringLiteral("ascuns.pdf")), QStringLiteral("ascuns.pdf"), std::nullopt});
        // Without this flag the test would also pass if no exception came, since the check inside
        // the catch block would simply not run.
        bool threw = false;
        try {
            FilePickerHelper::pickDocument(nullptr, {QStringLiteral("pdf")}, QStringLiteral("x"));
        } catch (const ApiException &e) {
            threw = true;
            QVERIFY(e.message().contains(QStringLiteral("ascuns.pdf")));
        }
        QVERIFY(threw);
    }
};

// Supplies main() with the application object that widgets need. The .moc file must be included
// after it because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestContracteDashboard)
#include "test_contracte_dashboard.moc"
