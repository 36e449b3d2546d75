// The main menu, its school-year selector, the two module groups with their
// enabling rules, the common app bar and the help dialog.
#include "core/app_constants.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "test_env.h"
#include "ui/help_dialog.h"
#include "ui/router.h"
#include "ui/widgets/menu_tile.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

namespace {
// Path under which the school-year replies in these tests are registered.
const QString kSec = SamplePlatform::secretariat;

// Signs in as secretary and returns once a year is selected and loading has ended. Tests that make
// the year list fail cannot use it, because idSelectat would stay at 0 and the wait would run out;
// they start and sign in themselves.
bool openMenu(GuiFixture &f)
{
    if (!f.start() || !f.signInSecretar())
        return false;
    return TestWait::until([&] {
        return f.ctx().anScolar().state().idSelectat > 0 && !f.ctx().anScolar().state().isLoading;
    });
}

// False covers both a disabled tile and one that find does not return, so a true result also
// proves that the tile is there.
bool tileEnabled(GuiFixture &f, const QString &name)
{
    QWidget *w = f.find(name);
    return w && w->isEnabled();
}
} // namespace

// The tests sign in through the fixture instead of the form, then compare the widgets with the
// school-year state in the context. That state decides which group tiles are enabled and what the
// app bar's subtitle says.
class TestMeniu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    void init() { TestEnv::clearSettings(); }

    void menuShowsWhoAndTheCurrentYear()
    {
        GuiFixture f;
        QVERIFY(openMenu(f));
        QCOMPARE(f.text(QStringLiteral("appBarTitle")), QStringLiteral("VELATRO III - BC - Bacău  v") + AppConstants::version());
        QCOMPARE(f.text(QStringLiteral("appBarSubtitle")), QStringLiteral("Popescu Maria"));
        QVERIFY(!f.find(QStringLiteral("appBarBack")));
        const fake::Request *r = f.server().last(QStringLiteral("an_scolar"));
        QVERIFY(r);
        // The request must carry the token of the current session. The header is raw bytes, so the
        // token is converted to UTF-8 before the two are compared.
        QCOMPARE(r->header("Authorization"), "Bearer " + f.ctx().api().token()->toUtf8());
        auto *ani = f.find<QComboBox>(QStringLiteral("anCombo"));
        QVERIFY(ani);
        // Newest first; the server's current year (7) is selected.
        QCOMPARE(ani->count(), 3);
        QCOMPARE(ani->itemText(0), QStringLiteral("2026-2027"));
        QCOMPARE(ani->itemText(2), QStringLiteral("2024-2025"));
        QCOMPARE(ani->currentData().toLongLong(), qint64(7));
        for (const char *t : {"tileIsj", "tileAdministrare", "tileScim", "tileContracte"})
            QVERIFY2(tileEnabled(f, QString::fromLatin1(t)), t);
        f.shot(QStringLiteral("meniu"));
    }

    void pickingAYearSelectsIt()
    {
        GuiFixture f;
        QVERIFY(openMenu(f));
        auto *ani = f.find<QComboBox>(QStringLiteral("anCombo"));
        // The entries are looked up by year id and not by text, since the label may be absent from
        // the server's answer.
        const int idx = ani->findData(qint64(5));
        QVERIFY(idx >= 0);
        ani->setCurrentIndex(idx);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the signal is sent by hand to act as that choice.
        Q_EMIT ani->activated(idx);
        const AnScolarState &s = f.ctx().anScolar().state();
        // All parts of the state have to follow the choice: id 5 belongs to 2024, its catalogue is
        // closed, and the label is written "2024/2025" with a slash, unlike the dash in the combo.
        QCOMPARE(s.idSelectat, qint64(5));
        QCOMPARE(s.anSelectat, qint64(2024));
        QVERIFY(!s.catalogDeschis);
        QCOMPARE(s.labelSelectat(), QStringLiteral("2024/2025"));
        // The group's app bar shows the chosen year.
        f.click(QStringLiteral("tileAdministrare"));
        QVERIFY(f.waitForLocation(QStringLiteral("/grup-administrare")));
        QCOMPARE(f.find<VelatroAppBar>(QStringLiteral("appBar"))->subtitle(),
                 QStringLiteral("BACĂU | 2024/2025 | Popescu Maria | v") + AppConstants::version());
    }

    void yearWithoutLabelIsListedByItsId()
    {
        GuiFixture f;
        // The id arrives as a string and there is no label. It must still become the number 12 in
        // the state, and the combo shows "12" rather than the year 2030. No entry is marked as
        // current, yet the only one is selected.
        f.server().on(kSec, QStringLiteral("an_scolar"),
                      fake::Reply::json(R"({"success":true,"data":{"ani":[{"id_an_scolar":"12","an":2030}]}})"));
        QVERIFY(openMenu(f));
        auto *ani = f.find<QComboBox>(QStringLiteral("anCombo"));
        QCOMPARE(ani->count(), 1);
        QCOMPARE(ani->itemText(0), QStringLiteral("12"));
        QCOMPARE(f.ctx().anScolar().state().idSelectat, qint64(12));
    }

    void groupsEnableTilesByTheYear_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("yearSelected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<bool>>("enabled");
        // Position i stands for grupTile i+1, so without a year the enabled tiles are 4, 7, 11, 12
        // and 13. With a year all 13 are enabled, while the other group has four tiles and enables
        // none without a year.
        const QList<bool> adminNoYear{false, false, false, true, false, false, true,
                                      false, false, false, true, true,  true};
        QTest::newRow("administrare without year") << "/grup-administrare" << false << "Administrare viderad azoror" << adminNoYear;
        QTest::newRow("administrare with year")
            << "/grup-administrare" << true << "Administrare viderad azoror" << QList<bool>(13, true);
        QTest::newRow("isj without year") << "/grup-isj" << false << "Inspectoratul Școlar Județean" << QList<bool>(4, false);
        QTest::newRow("isj with year") << "/grup-isj" << true << "Inspectoratul Școlar Județean" << QList<bool>(4, true);
    }
    void groupsEnableTilesByTheYear()
    {
        QFETCH(QString, route);
        QFETCH(bool, yearSelected);
        QFETCH(QString, title);
        QFETCH(QList<bool>, enabled);
        GuiFixture f;
        // A failing first load leaves no year selected.
        if (!yearSelected)
            f.server().on(kSec, QStringLiteral("an_scolar"), fake::Reply::text("", 500));
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        // Waiting for the request comes first: isLoading is false before the load begins as well,
        // so the next wait alone could end too early.
        QVERIFY(f.waitForRequest(QStringLiteral("an_scolar")));
        QVERIFY(TestWait::until([&] { return !f.ctx().anScolar().state().isLoading; }));
        QCOMPARE(f.ctx().anScolar().state().idSelectat > 0, yearSelected);
        if (!yearSelected) {
            // The main menu's tiles stay enabled and the selector shows its hint.
            QVERIFY(tileEnabled(f, QStringLiteral("tileIsj")));
            QCOMPARE(f.find<QComboBox>(QStringLiteral("anCombo"))->currentIndex(), -1);
        }
        // Pushed by route and not through a tile, so each row opens its group directly over the
        // menu.
        f.push(route);
        QCOMPARE(f.text(QStringLiteral("appBarTitle")), title);
        QCOMPARE(f.find(QStringLiteral("grupNotice")) != nullptr, !yearSelected);
        for (int i = 0; i < enabled.size(); ++i)
            QVERIFY2(tileEnabled(f, QStringLiteral("grupTile%1").arg(i + 1)) == enabled[i], qPrintable(QString::number(i + 1)));
        // The number after the last expected one must not exist, which pins the size of the group:
        // 14 for the first group and 5 for the second.
        QVERIFY(!f.find(QStringLiteral("grupTile%1").arg(enabled.size() + 1)));
        if (route == QLatin1String("/grup-administrare") && !yearSelected)
            f.shot(QStringLiteral("grup_administrare_fara_an"));
        if (route == QLatin1String("/grup-administrare") && yearSelected)
            f.shot(QStringLiteral("grup_administrare"));
    }

    void disabledTileDoesNothing()
    {
        GuiFixture f;
        f.server().on(kSec, QStringLiteral("an_scolar"), fake::Reply::refused(QStringLiteral("x")));
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        QVERIFY(TestWait::until([&] {
            // The count shows that the request was made and isLoading that it ended, so the
            // refusal has been handled and no year is selected.
            return f.server().count(QStringLiteral("an_scolar")) > 0 && !f.ctx().anScolar().state().isLoading;
        }));
        f.push(QStringLiteral("/grup-isj"));
        // The event goes straight to the tile with QTest, not through the fixture's click. A
        // disabled widget ignores it, so the location must not change.
        QTest::mouseClick(f.find(QStringLiteral("grupTile1")), Qt::LeftButton);
        QCOMPARE(f.location(), QStringLiteral("/grup-isj"));
    }

    void printTilesOpenIncadrareWithTheirKind_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("tip");
        QTest::newRow("fisa") << 2 << "incadrare_fisa";
        QTest::newRow("proiect") << 3 << "incadrare_proiect";
        QTest::newRow("vacante") << 4 << "incadrare_vacante";
    }
    void printTilesOpenIncadrareWithTheirKind()
    {
        QFETCH(int, tile);
        QFETCH(QString, tip);
        GuiFixture f;
        QVERIFY(openMenu(f));
        QString got;
        // A temporary screen takes over the route and records the argument it was opened with, so
        // the test sees what the tile passes on without building the real screen.
        Router::registerScreen(QStringLiteral("/incadrare"), [&got](AppContext &, const RouteMatch &m) {
            got = RouteArgs::incadrareTip(m);
            return new QWidget;
        });
        f.click(QStringLiteral("tileIsj"));
        f.click(QStringLiteral("grupTile%1").arg(tile));
        // The lambda refers to the local variable got, so its registration is replaced before that
        // variable goes out of scope.
        Router::registerScreen(QStringLiteral("/incadrare"), nullptr);
        QCOMPARE(f.location(), QStringLiteral("/incadrare"));
        QCOMPARE(got, tip);
        // Menu, group and target make three levels: each tile pushes its screen on top instead of
        // replacing the one below.
        QCOMPARE(f.router().depth(), 3);
    }

    void appBarBackAndHome()
    {
        GuiFixture f;
        QVERIFY(openMenu(f));
        f.click(QStringLiteral("tileAdministrare"));
        f.click(QStringLiteral("grupTile4")); // "/burse", the scholarship screen
        QCOMPARE(f.location(), QStringLiteral("/burse"));
        QCOMPARE(f.text(QStringLiteral("appBarTitle")), QStringLiteral("Burse școlare"));
        QVERIFY(f.find(QStringLiteral("appBarHome")));
        f.click(QStringLiteral("appBarBack"));
        QCOMPARE(f.location(), QStringLiteral("/grup-administrare"));
        // Gone to (not pushed): back leads to the menu.
        f.open(QStringLiteral("/burse"));
        // open leaves nothing beneath the screen, so back has no page to return to and must choose
        // the menu itself.
        QVERIFY(!f.router().canPop());
        f.click(QStringLiteral("appBarBack"));
        QCOMPARE(f.location(), QStringLiteral("/meniu"));
        f.open(QStringLiteral("/scim"));
        f.click(QStringLiteral("appBarHome"));
        QCOMPARE(f.location(), QStringLiteral("/meniu"));
    }

    void restrictedModesHaveNoMenuButton_data()
    {
        // The mode travels through the table as an int and is cast back to Velatro3Mod where the
        // test signs in.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("home");
        QTest::newRow("biblioteca") << int(Velatro3Mod::biblioteca) << "/biblioteca";
        QTest::newRow("catalog") << int(Velatro3Mod::catalog) << "/administrare-catalog";
        QTest::newRow("cantina") << int(Velatro3Mod::cantina) << "/cantina";
    }
    // These modes have a home of their own. The bar there offers neither back nor home, only
    // sign-out, and home stays absent even on a screen pushed over it, where back appears.
    void restrictedModesHaveNoMenuButton()
    {
        QFETCH(int, mode);
        QFETCH(QString, home);
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar(Velatro3Mod(mode)));
        QCOMPARE(f.location(), home);
        QVERIFY(!f.find(QStringLiteral("appBarBack")));
        QVERIFY(!f.find(QStringLiteral("appBarHome")));
        QVERIFY(f.find(QStringLiteral("appBarLogout")));
        // Pushed over the home, back is offered.
        f.push(QStringLiteral("/parole-acces"));
        QCOMPARE(f.location(), QStringLiteral("/parole-acces"));
        QVERIFY(f.find(QStringLiteral("appBarBack")));
        QVERIFY(!f.find(QStringLiteral("appBarHome")));
        // The menu is not theirs.
        f.open(QStringLiteral("/meniu"));
        // Asking for the menu by its route must end on the mode's own home, so hiding the button
        // is not the only thing that keeps these accounts out of it.
        QCOMPARE(f.location(), home);
    }

    void appBarWithoutSessionOrYear()
    {
        GuiFixture f;
        {
            // The bar is built on its own before anyone has signed in, so it has to cope without a
            // session: the subtitle is empty, but the buttons are still there.
            VelatroAppBar bar(f.ctx(), QStringLiteral("Titlu"));
            bar.show();
            QCOMPARE(bar.subtitle(), QString());
            QVERIFY(bar.findChild<QToolButton *>(QStringLiteral("appBarBack"))->isVisibleTo(&bar));
            QVERIFY(bar.findChild<QToolButton *>(QStringLiteral("appBarHome"))->isVisibleTo(&bar));
            QVERIFY(bar.findChild<QToolButton *>(QStringLiteral("appBarLogout"))->isVisibleTo(&bar));
        }
        f.server().on(kSec, QStringLiteral("an_scolar"), fake::Reply::text("", 500));
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        f.push(QStringLiteral("/cataloage"));
        // With the year load failed, a dash takes the place of the year while the school, the user
        // and the version stay in their positions.
        QCOMPARE(f.find<VelatroAppBar>(QStringLiteral("appBar"))->subtitle(),
                 QStringLiteral("BACĂU | — | Popescu Maria | v") + AppConstants::version());
        QCOMPARE(f.find<QLabel>(QStringLiteral("appBarSubtitle"))->textFormat(), Qt::PlainText);
    }

    void bothSignOutControlsLandOnLogin_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("title bar") << "meniuLogout";
        QTest::newRow("button") << "meniuIesire";
    }
    // Both controls must have the same full effect: session, token and school-year state are
    // cleared, so the next account does not start with the previous one's year.
    void bothSignOutControlsLandOnLogin()
    {
        QFETCH(QString, control);
        GuiFixture f;
        QVERIFY(openMenu(f));
        QVERIFY(f.click(control));
        QVERIFY(f.waitForLocation(QStringLiteral("/login")));
        QVERIFY(!f.ctx().auth().session());
        QVERIFY(!f.ctx().api().token());
        // The school year goes with the session that chose it.
        QCOMPARE(f.ctx().anScolar().state().idSelectat, qint64(0));
        QVERIFY(f.ctx().anScolar().state().ani.isEmpty());
    }

    // Passes through three sessions in one fixture, as the school-year state is shared between
    // them and must be emptied and loaded anew for each.
    void theYearShownIsAlwaysThisSessions()
    {
        GuiFixture f;
        QVERIFY(openMenu(f));
        QVERIFY(f.click(QStringLiteral("meniuIesire")));
        QVERIFY(f.waitForLocation(QStringLiteral("/login")));
        // A catalogue administrator's home does not pass through the menu:
        // its bar loads the years itself.
        QVERIFY(f.signInSecretar(Velatro3Mod::catalog));
        auto *bar = f.find<VelatroAppBar>(QStringLiteral("appBar"));
        QVERIFY(bar);
        WAIT_VERIFY2(bar->subtitle().contains(QStringLiteral(" | 2026/2027 | ")), qPrintable(bar->subtitle()));
        // Signs out through the auth object and not a button, so the cleared year cannot depend on
        // which control was used.
        Async::waitFor(f.ctx().auth().logout());
        QCOMPARE(f.ctx().anScolar().state().labelSelectat(), QStringLiteral("—"));
        // A teacher's screens show the year the teacher's classes are in,
        // never the one the administrator had.
        QVERIFY(f.signIn(UserType::cadre, QStringLiteral("1800101040017")));
        // The year was reset to the dash just above, so id 7 here must come from a load made for
        // the teacher's session.
        WAIT_VERIFY(f.ctx().anScolar().state().idSelectat == 7);
        QCOMPARE(f.ctx().anScolar().state().labelSelectat(), QStringLiteral("2026/2027"));
    }

    void helpDialogRendersMarkdown()
    {
        GuiFixture f;
        HelpDialog d(QStringLiteral("assets/help/baza_proprie.md"), QStringLiteral("Ghid: Baza proprie elevi"));
        d.show();
        // The text is polled for because it may not be there as soon as the dialog is shown.
        QVERIFY(TestWait::until([&] { return !d.bodyText().isEmpty(); }));
        QVERIFY(d.bodyText().contains(QStringLiteral("Baza proprie elevi")));
        // No # may remain in the text, which shows that the headings were rendered and not
        // displayed as raw Markdown.
        QVERIFY(!d.bodyText().contains(u'#'));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("helpTitle"))->text(), QStringLiteral("Ghid: Baza proprie elevi"));
        // With openLinks off, a clicked link does not make the text browser load its target in
        // place of the help page.
        QVERIFY(!d.findChild<QTextBrowser *>(QStringLiteral("helpBody"))->openLinks());
        f.shot(QStringLiteral("help"), &d);
        d.findChild<QToolButton *>(QStringLiteral("helpClose"))->click();
        QVERIFY(!d.isVisible());
    }

    // A help file that cannot be found still gives the dialog a body, which names the path so that
    // the absent page can be identified.
    void missingHelpShowsThePath()
    {
        GuiFixture f;
        HelpDialog d(QStringLiteral("assets/help/lipsa.md"), QStringLiteral("Ghid"));
        d.show();
        QVERIFY(TestWait::until([&] { return !d.bodyText().isEmpty(); }));
        QVERIFY(d.bodyText().startsWith(QStringLiteral("Help indisponibil: ")));
        QVERIFY(d.bodyText().contains(QStringLiteral("Cale: assets/help/lipsa.md")));
    }
};

QTEST_MAIN(TestMeniu)
#include "test_meniu.moc"
