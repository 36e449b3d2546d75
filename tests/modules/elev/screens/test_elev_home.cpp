// The student's home against the sample platform: the title following the
// session, today's items by subject, the school years and their detail
// (record book needing both replies, details, situation by subject), the
// record book's PDF built, previewed, saved and read back, the account
// dialogs and the sign-out.
#include "fake_opener.h"
#include "gui_fixture.h"

#include "core/clock.h"
#include "core/session/app_context.h"
#include "core/session/auth_notifier.h"
#include "modules/elev/screens/an_scolar_detail_screen.h"
#include "modules/elev/screens/elev_common.h"
#include "modules/elev/screens/home_elev_screen.h"
#include "platform/process_runner.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/frame/placeholder_screen.h"
#include "ui/page_slots.h"
#include "ui/router.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/pdf_preview.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QAccessible>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace bj = boost::json;

namespace {

// The account that openHome() signs in with. The texts expected further down are the sample
// platform's data for this student.
const QString kStudent = QStringLiteral("5090915040039");
// The endpoint under which tests replace single sample replies; actions that are not scripted keep
// their sample answers.
const QString kEp = SamplePlatform::elev;

// Gives the current screen if it is a T. It may be called at any moment: a missing app or router,
// or a screen of another type, yields null.
template<typename T>
T *top(GuiFixture &f)
{
    return f.app() && f.app()->router() ? qobject_cast<T *>(f.router().currentScreen()) : nullptr;
}

// Looks the screen up again after the wait, so the pointer is that of the screen on top at return.
// A wait that runs out gives null.
template<typename T>
T *waitTop(GuiFixture &f)
{
    return TestWait::until([&] { return top<T>(f) != nullptr; }) ? top<T>(f) : nullptr;
}

// Starts the app, signs the student in and waits until today's tab has loaded, so that request
// counts taken afterwards begin from a settled state. Any step that fails gives null, which
// callers check with QVERIFY. Replies must be scripted before this call to affect the first load.
HomeElevScreen *openHome(GuiFixture &f)
{
    if (!f.start() || !f.signIn(UserType::elev, kStudent))
        return nullptr;
    HomeElevScreen *h = waitTop<HomeElevScreen>(f);
    if (!h || !TestWait::until([&] { return !h->situatieTab()->isLoading(); }))
        return nullptr;
    return h;
}

// Finds a dialog by object name among the top-level windows. Hidden ones are skipped, so a dialog
// that was closed but not yet deleted is not mistaken for a new one of the same name.
QDialog *dialog(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->objectName() == name)
            return d;
    }
    return nullptr;
}

QDialog *waitDialog(const QString &name)
{
    return TestWait::until([&] { return dialog(name) != nullptr; }) ? dialog(name) : nullptr;
}

QString text(QWidget *in, const QString &name)
{
    auto *l = in ? in->findChild<QLabel *>(name) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// Counts recorded requests by action alone. Tests that claim nothing was reloaded compare this
// number before and after a step.
int count(fake::Server &s, const QString &action)
{
    int n = 0;
    for (const fake::Request &r : s.requests())
        n += r.action() == action ? 1 : 0;
    return n;
}

// Builds a catalogue entry whose grade, absence and motivated marks can each be missing, which is
// what the grouping test varies.
NotaCatalog entry(const QString &disciplina, std::optional<QString> nota, std::optional<qint64> absenta = std::nullopt,
                  std::optional<qint64> motivata = std::nullopt)
{
    NotaCatalog n;
    n.disciplina = disciplina;
    n.nota = std::move(nota);
    n.absenta = absenta;
    n.motivata = motivata;
    return n;
}

// With VELATRO_SHOTS_DIR set: pictures at the two laptop sizes, then back.
void sizes(GuiFixture &f, const QString &name)
{
    // Without the variable nothing is resized, so a normal run keeps the window as it is.
    if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
        return;
    for (const QSize &s : {QSize(1366, 768), QSize(800, 600)}) {
        f.window().resize(s);
        f.shot(name + QStringLiteral("_%1x%2").arg(s.width()).arg(s.height()));
    }
    // Goes back to the working size and lets the event loop run briefly, so the steps that follow
    // do not meet a half-done resize.
    f.window().resize(1280, 800);
    QTest::qWait(50);
}

// Opens the year at the given place in the list, counting from 0, and returns once its record book
// has stopped loading. A refused record book also counts as finished, which
// carnetNeedsBothReplies() relies on.
AnScolarDetailScreen *openYear(GuiFixture &f, HomeElevScreen *h, int index)
{
    // The tab has to be chosen first: aniTab() is null until then, and its cards exist only after
    // the list has arrived.
    h->tabs()->setCurrentIndex(1);
    if (!TestWait::until([&] { return !h->aniTab()->isLoading(); }))
        return nullptr;
    auto *card = h->aniTab()->findChild<TapCard *>(QStringLiteral("an_%1").arg(index));
    if (!card)
        return nullptr;
    card->click();
    AnScolarDetailScreen *d = waitTop<AnScolarDetailScreen>(f);
    if (!d || !TestWait::until([&] { return !d->carnet()->isLoading(); }))
        return nullptr;
    return d;
}

} // namespace

class TestElevHome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Runs after every test and data row, so that events still posted are handled before the next
    // one starts.
    void cleanup() { QApplication::processEvents(); }

    // Grades first, then absences; groups in the order their subject first occurs.
    void todayGrouping()
    {
        // The second absence is a trap: it stands in the absence list but has a grade, so it must
        // be shown as a grade. Entries without a subject go under "Altele".
        const json::object d = bj::parse(R"({
            "note": [{"disciplina": "Fizică", "nota": "8"}, {"nota": "7"}, {"disciplina": "Română", "nota": "10"}],
            "absente": [{"disciplina": "Română", "data": "azi"}, {"disciplina": "Fizică", "nota": "9"}, {}]})")
                                   .as_object();
        const QList<Elev::AziGroup> g = Elev::groupAzi(d);
        QStringList shown;
        for (const Elev::AziGroup &x : g) {
            QStringList items;
            for (const json::object &i : x.items)
                items << (Elev::isGrade(i) ? QStringLiteral("N") + jr::text(i, "nota") : QStringLiteral("A"));
            // Traced: the grades open Fizică, Altele and Română in that order. The absences then
            // add A to Română, N9 to Fizică and A to Altele, giving "Fizică:N8,N9", "Altele:N7,A",
            // "Română:N10,A".
            shown << x.disciplina + u':' + items.join(u',');
        }
        QCOMPARE(shown, (QStringList{"Fizică:N8,N9", "Altele:N7,A", "Română:N10,A"}));
    }

    // Subjects by character code, "Necunoscut" for none; an entry may be both or neither.
    void yearGrouping()
    {
        // The entries cover a grade alone, an absence that is motivated, a grade with an absence,
        // an entry with nothing and a plain absence. The empty one still creates its group, with
        // zero counts.
        const QList<NotaCatalog> entries{entry(QStringLiteral("Română"), QStringLiteral("9")),
                                         entry(QStringLiteral("biologie"), std::nullopt, 1, 1),
                                         entry(QStringLiteral("Matematică"), QStringLiteral("7"), 1),
                                         entry(QString(), std::nullopt), entry(QStringLiteral("biologie"), std::nullopt, 1)};
        const QList<Elev::SubjectGroup> g = Elev::groupSituatie(entries);
        QStringList shown;
        // Each line reads subject:grades/absences/motivated. The two biologie entries give 0/2/1,
        // and that group comes last because a small b has a higher character code than any of the
        // capitals.
        for (const Elev::SubjectGroup &x : g)
            shown << QStringLiteral("%1:%2/%3/%4").arg(x.disciplina).arg(x.note.size()).arg(x.absente.size()).arg(x.motivate);
        QCOMPARE(shown, (QStringList{"Matematică:1/1/0", "Necunoscut:0/0/0", "Română:1/0/0", "biologie:0/2/1"}));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("date") << "2025-03-12"
                              << "12.03.2025";
        // The time part is dropped, not shown and not refused.
        QTest::newRow("with time") << "2025-03-12 08:30:00"
                                   << "12.03.2025";
        QTest::newRow("empty") << ""
                               << "";
        // Text that is not a date comes back unchanged, so the user sees what the server sent
        // instead of a blank.
        QTest::newRow("other") << "12 martie"
                               << "12 martie";
        // This has the right shape, but February has no 30th day; it is handed back as it came and
        // not moved into March.
        QTest::newRow("not a day") << "2025-02-30"
                                   << "2025-02-30";
    }
    void dates()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Elev::formatDate(in), out);
    }

    void labels()
    {
        AnScolar an;
        an.anull = 2024;
        // The badge is the last two digits of the starting year: 2024 gives "24".
        QCOMPARE(Elev::yearBadge(an), QStringLiteral("24"));
        QCOMPARE(Elev::sexText(QStringLiteral("M")), QStringLiteral("Masculin"));
        QCOMPARE(Elev::sexText(QStringLiteral("F")), QStringLiteral("Feminin"));
        // A code other than M or F is shown as it is.
        QCOMPARE(Elev::sexText(QStringLiteral("X")), QStringLiteral("X"));
        NotaCatalog t = entry(QStringLiteral("Mate"), QStringLiteral("8"));
        t.tip = QStringLiteral("teza");
        t.data = QStringLiteral("2025-03-12");
        // The final T marks an entry whose type is "teza". With the date cleared, the next check
        // expects the brackets to stay, empty.
        QCOMPARE(Elev::notaChipText(t), QStringLiteral("8 (12.03.2025) T"));
        t.data.clear();
        QCOMPARE(Elev::notaChipText(t), QStringLiteral("8 () T"));
        CarnetEntry e;
        e.numarAbsente = 5;
        e.numarAbsenteMotivate = 2;
        // 5 absences less 2 motivated leave 3.
        QCOMPARE(AnScolarDetailScreen::nemotivate(e), 3);
        e.numarAbsenteMotivate = 7;
        QCOMPARE(AnScolarDetailScreen::nemotivate(e), 0); // never below 0, as in the PDF
    }

    // Follows one session from today's tab to the years, into one year and back. Request counts
    // are compared along the way, so the order of the steps matters: a check for zero requests
    // must come before the tab that causes them is opened.
    void homeTabsAndYears()
    {
        GuiFixture f;
        HomeElevScreen *h = openHome(f);
        QVERIFY(h);
        QCOMPARE(f.location(), QStringLiteral("/elev"));
        QCOMPARE(h->titleText(), QStringLiteral("Spațiul elevului"));
        QVERIFY(!h->subtitleText().isEmpty());
        QCOMPARE(h->tabs()->count(), 3);
        QCOMPARE(h->tabs()->tabText(0), QStringLiteral("Situație azi"));
        QCOMPARE(h->tabs()->tabText(1), QStringLiteral("Ani școlari"));
        QCOMPARE(h->tabs()->tabText(2), QStringLiteral("Forum"));
        // Today: the sample's grade and absence of the day, grade first.
        QCOMPARE(text(h->situatieTab(), QStringLiteral("aziCount")), QStringLiteral("1 notă, 1 absență"));
        QCOMPARE(text(h->situatieTab(), QStringLiteral("aziGroup_0")), QStringLiteral("Matematică"));
        // Item names hold the group and then the place within it, so aziItem_0_0 is the first item
        // of the first subject.
        QCOMPARE(text(h->situatieTab()->findChild<QWidget *>(QStringLiteral("aziItem_0_0")), QStringLiteral("itemTitle")),
                 QStringLiteral("Nota 9"));
        QCOMPARE(text(h->situatieTab()->findChild<QWidget *>(QStringLiteral("aziItem_0_1")), QStringLiteral("itemTitle")),
                 QStringLiteral("Absență"));
        // Dates as everywhere else: dd.MM.yyyy.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"))
                    .match(text(h->situatieTab()->findChild<QWidget *>(QStringLiteral("aziItem_0_0")), QStringLiteral("itemDate")))
                    .hasMatch());
        // The tab icons stand out on the blue tab bar: drawn light, not in its blue.
        for (int i = 0; i < h->tabs()->count(); ++i) {
            // Renders the icon and counts pixels that are both nearly opaque and light, above 200
            // of 255 on each scale. Faint edge pixels do not count, and an icon drawn in the bar's
            // blue would give none.
            const QImage icon = h->tabs()->tabIcon(i).pixmap(24, 24).toImage();
            int light = 0;
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x) {
                    const QColor c = icon.pixelColor(x, y);
                    if (c.alpha() > 200 && c.lightness() > 200)
                        ++light;
                }
            }
            QVERIFY2(light > 0, qPrintable(h->tabs()->tabText(i)));
        }
        f.shot(QStringLiteral("elev_azi"));
        sizes(f, QStringLiteral("elev_azi"));
        // The school years load when their tab is first shown.
        QCOMPARE(count(f.server(), QStringLiteral("aniScolari")), 0);
        h->tabs()->setCurrentIndex(1);
        WAIT_VERIFY(!h->aniTab()->isLoading());
        // The newest year is first: an_0 starts in 2026, and an_2, two places on, has the badge
        // 24.
        QCOMPARE(text(h->aniTab()->findChild<QWidget *>(QStringLiteral("an_0")), QStringLiteral("anTitle")),
                 QStringLiteral("Anul școlar 2026 / 2027"));
        QCOMPARE(text(h->aniTab()->findChild<QWidget *>(QStringLiteral("an_2")), QStringLiteral("badge")), QStringLiteral("24"));
        f.shot(QStringLiteral("elev_ani"));
        // The card the keyboard is on is what the accessibility bus reports
        // focused: a button named by what it shows, which presses it.
        {
            // Qt reports a focus widget only for the active window, so the window is activated and
            // waited for before the card is given focus.
            f.window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.window()));
            auto *card = h->aniTab()->findChild<QWidget *>(QStringLiteral("an_0"));
            card->setFocus(Qt::TabFocusReason);
            WAIT_COMPARE(QApplication::focusWidget(), card);
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
            QCOMPARE(i->role(), QAccessible::Button);
            QVERIFY(i->state().focused);
            QVERIFY2(i->text(QAccessible::Name).contains(QStringLiteral("Anul școlar 2026 / 2027")),
                     qPrintable(i->text(QAccessible::Name)));
            // Being announced as a button is not enough: the press action must be offered too, so
            // that assistive tools can open the year.
            QVERIFY(i->actionInterface()
                    && i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }

        // A school year on top; coming back reloads nothing.
        const int azi = count(f.server(), QStringLiteral("situatieAzi"));
        // Taken before the year is opened, to be compared after coming back.
        const int ani = count(f.server(), QStringLiteral("aniScolari"));
        AnScolarDetailScreen *d = openYear(f, h, 1);
        QVERIFY(d);
        // Its bar names the session's school year, not "—" and not the year opened.
        auto *bar = d->findChild<VelatroAppBar *>();
        QVERIFY(bar);
        // The opened year is 2025 / 2026, so finding 2026/2027 in the bar proves that it comes
        // from the session.
        QVERIFY2(bar->subtitle().contains(QStringLiteral(" | 2026/2027 | ")), qPrintable(bar->subtitle()));
        const fake::Request *carnet = f.server().last(QStringLiteral("carnetElev"));
        // The type is checked before the value: the year must be sent as a JSON integer and not as
        // text. The value 6 also shows that it is not the calendar year that is sent.
        QVERIFY(carnet->bodyValue("an_scolar")->is_int64());
        QCOMPARE(carnet->bodyValue("an_scolar")->as_int64(), 6);
        QVERIFY(f.server().last(QStringLiteral("detaliiElev"))->bodyValue("an_scolar")->is_int64());
        // Opening the year must not ask for the situation by subject; that request belongs to the
        // third tab and goes out when it is chosen.
        QCOMPARE(count(f.server(), QStringLiteral("noteAbsente")), 0);
        d->tabs()->setCurrentIndex(2);
        WAIT_VERIFY(!d->situatie()->isLoading());
        QVERIFY(f.server().last(QStringLiteral("noteAbsente"))->bodyValue("an_scolar")->is_int64());
        // Back and forth between tabs reloads nothing.
        d->tabs()->setCurrentIndex(0);
        d->tabs()->setCurrentIndex(2);
        QCOMPARE(count(f.server(), QStringLiteral("noteAbsente")), 1);
        QCOMPARE(count(f.server(), QStringLiteral("carnetElev")), 1);
        f.router().pop();
        // Comparing pointers shows that the home screen was kept under the year and not built
        // again.
        QVERIFY(waitTop<HomeElevScreen>(f) == h);
        // Waits until the app is quiet before counting, because a late reload would otherwise be
        // missed.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f.server(), QStringLiteral("situatieAzi")), azi);
        QCOMPARE(count(f.server(), QStringLiteral("aniScolari")), ani);
        QCOMPARE(h->tabs()->currentIndex(), 1);
        // F5 reloads the tab on show only.
        auto *f5 = h->findChild<QShortcut *>();
        QVERIFY(f5 && f5->key() == QKeySequence(QKeySequence::Refresh));
        // The signal is emitted directly, so the check does not depend on which widget has the
        // keyboard focus.
        Q_EMIT f5->activated();
        WAIT_COMPARE(count(f.server(), QStringLiteral("aniScolari")), ani + 1);
        // The school years are on show, so their count rises by one while today's stays the same.
        QCOMPARE(count(f.server(), QStringLiteral("situatieAzi")), azi);
    }

    // Checks that the tab's content comes from a page slot: first the page of the forum module,
    // then whatever is registered under the same name later.
    void forumTabTakesTheForumModulesPage()
    {
        GuiFixture f;
        // The forum module gives the tab its embedded topic list.
        HomeElevScreen *h = openHome(f);
        QVERIFY(h);
        h->tabs()->setCurrentIndex(2);
        QCOMPARE(h->tabs()->widget(2)->objectName(), QStringLiteral("forumScreen"));
        // Whichever module fills the slot last gives the tab its page.
        Router::registerPage(PageSlots::elevForum, [](AppContext &, const QVariantMap &) {
            auto *page = new QLabel(QStringLiteral("forum"));
            // A name that no real page uses, so finding it in the tab proves that the new
            // registration was taken.
            page->setObjectName(QStringLiteral("forumProbe"));
            return page;
        });
        // The first home has already built its forum tab, so a new home is opened to read the slot
        // again. hiddenTabsBuiltWhenChosen() later expects forumScreen once more and so relies on
        // its own GuiFixture to fill the slot anew.
        f.router().go(QStringLiteral("/elev"));
        HomeElevScreen *again = waitTop<HomeElevScreen>(f);
        QVERIFY(again);
        again->tabs()->setCurrentIndex(2);
        QCOMPARE(again->tabs()->widget(2)->objectName(), QStringLiteral("forumProbe"));
    }

    // A hidden tab is built, and asks the server, only when first chosen; once
    // chosen the tab holds the page itself, keeps its title and icon, and Tab
    // from the tab bar goes into it. The other hidden tab still waits.
    void hiddenTabsBuiltWhenChosen_data()
    {
        // "action" is the request the tab makes when chosen and "focusable" a widget that appears
        // inside once its list is there. An empty "page" means that the tab is compared with
        // aniTab() itself and not by name.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("focusable");
        QTest::newRow("school years") << 1 << "aniScolari"
                                      << ""
                                      << "an_0";
        QTest::newRow("forum") << 2 << "teme_lista"
                               << "forumScreen"
                               << "forumTeme";
    }

    // Runs the same steps for both hidden tabs and always checks the other one too, so that
    // building both at once would fail.
    void hiddenTabsBuiltWhenChosen()
    {
        QFETCH(int, index);
        QFETCH(QString, action);
        QFETCH(QString, page);
        QFETCH(QString, focusable);
        GuiFixture f;
        HomeElevScreen *h = openHome(f);
        QVERIFY(h);
        QTabWidget *tabs = h->tabs();
        const int other = index == 1 ? 2 : 1;
        const QString otherAction = index == 1 ? QStringLiteral("teme_lista") : QStringLiteral("aniScolari");
        // Zero requests mean something only after the app has settled; otherwise an early request
        // might still be on its way.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(action), 0);
        QCOMPARE(f.server().count(otherAction), 0);
        // A null aniTab() is the sign that the page has not been built, not just that it is
        // hidden.
        QVERIFY(!h->aniTab());
        QVERIFY(!tabs->findChild<QWidget *>(QStringLiteral("forumScreen")));
        const QString title = tabs->tabText(index);
        // The cache key identifies the icon's content, so an equal key later means that the same
        // icon was carried over to the built page.
        const qint64 icon = tabs->tabIcon(index).cacheKey();

        tabs->tabBar()->setFocus();
        tabs->setCurrentIndex(index);
        QCOMPARE(tabs->currentIndex(), index);
        QCOMPARE(tabs->count(), 3);
        // Read right after the index change without waiting: the page must already be in the tab
        // when setCurrentIndex() returns, though its data arrives later.
        QWidget *built = tabs->widget(index);
        QVERIFY(built);
        QCOMPARE(tabs->currentWidget(), built);
        QVERIFY(built->isVisible());
        if (page.isEmpty())
            QCOMPARE(built, static_cast<QWidget *>(h->aniTab()));
        else
            QCOMPARE(built->objectName(), page);
        QCOMPARE(tabs->tabText(index), title);
        QCOMPARE(tabs->tabIcon(index).cacheKey(), icon);
        // The page is built at once but its request reaches the server a little later, hence the
        // wait.
        WAIT_COMPARE(f.server().count(action), 1);
        QVERIFY(!tabs->widget(0)->isVisible());
        QVERIFY(!tabs->widget(other)->isVisible());
        QCOMPARE(f.server().count(otherAction), 0);
        QVERIFY(index == 1 ? !tabs->findChild<QWidget *>(QStringLiteral("forumScreen")) : !h->aniTab());

        // Keyboard order: from the tab bar into the page (once its list is there).
        WAIT_VERIFY(built->findChild<QWidget *>(focusable));
        // The list widget exists only after the reply, and an invisible widget cannot take focus,
        // so both are waited for before the Tab key is tried.
        QWidget *target = built->findChild<QWidget *>(focusable);
        WAIT_VERIFY(target->isVisible());
        // Focus is set on the tab bar again, so that the key press starts from a known place
        // whatever the building of the page did to it.
        tabs->tabBar()->setFocus();
        WAIT_VERIFY(tabs->tabBar()->hasFocus());
        QTest::keyClick(tabs->tabBar(), Qt::Key_Tab);
        // Any widget inside the page will do; what matters is that the focus entered it.
        WAIT_VERIFY(built->isAncestorOf(QApplication::focusWidget()));

        // Back and forth builds and loads nothing again.
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(index);
        // The same pointer as before: coming back reuses the page instead of building a second
        // one.
        QCOMPARE(tabs->widget(index), built);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(action), 1);
    }

    void emptyAndFailedTabs()
    {
        GuiFixture f;
        // The reply has an empty grade list and no "absente" key; the missing key must count as no
        // absences and lead to the empty text, not to an error.
        f.server().on(kEp, QStringLiteral("situatieAzi"), fake::Reply::ok(bj::object{{"note", bj::array()}}));
        // Replies are served in turn: the refusal for the first load and the empty list for the
        // retry.
        f.server().onQueue(kEp, QStringLiteral("aniScolari"),
                           {fake::Reply::refused(QStringLiteral("Cont suspendat.")), fake::Reply::ok(bj::array())});
        HomeElevScreen *h = openHome(f);
        QVERIFY(h);
        QCOMPARE(text(h->situatieTab(), QStringLiteral("emptyText")), QStringLiteral("Nu ai primit note sau absențe astăzi"));
        h->tabs()->setCurrentIndex(1);
        WAIT_VERIFY(!h->aniTab()->isLoading());
        QVERIFY(h->aniTab()->status()->isError());
        // The server's message is shown with "Exception: " in front, and the tests expect this
        // prefix elsewhere too.
        QCOMPARE(h->aniTab()->status()->errorText(), QStringLiteral("Exception: Cont suspendat."));
        // Emits what the status view sends for a retry; the second queued reply then replaces the
        // error with the empty text.
        Q_EMIT h->aniTab()->status()->retryRequested();
        WAIT_VERIFY(!h->aniTab()->isLoading());
        QCOMPARE(text(h->aniTab(), QStringLiteral("emptyText")), QStringLiteral("Nu există ani școlari disponibili"));
    }

    // The record book needs both of its replies.
    void carnetNeedsBothReplies()
    {
        // The record book's own list is answered normally and just the student's details are
        // refused, yet the tab as a whole must fail.
        GuiFixture f;
        // Two refusals are queued because two tabs ask for the details: the record book, and then
        // the details tab opened at the end.
        f.server().onQueue(kEp, QStringLiteral("detaliiElev"),
                           {fake::Reply::refused(QStringLiteral("Fără date.")), fake::Reply::refused(QStringLiteral("Fără date."))});
        HomeElevScreen *h = openHome(f);
        QVERIFY(h);
        AnScolarDetailScreen *d = openYear(f, h, 0);
        QVERIFY(d);
        QCOMPARE(f.server().count(QStringLiteral("carnetElev")), 1);
        QVERIFY(d->carnet()->status()->isError());
        QCOMPARE(d->carnet()->status()->errorText(), QStringLiteral("Exception: Fără date."));
        // carnetElev did answer, so empty rows show that half a result is not kept.
        QVERIFY(d->carnet()->rows().isEmpty());
        QVERIFY(!d->carnet()->detalii());
        d->tabs()->setCurrentIndex(1);
        WAIT_VERIFY(!d->detaliiTab()->isLoading());
        QVERIFY(d->detaliiTab()->status()->isError());
    }

    // Goes through the three tabs of one year and then through the whole path of the PDF, ending
    // with the text read back from the saved file. The opener, the folder and the clock are set up
    // before the app starts, since the saving step depends on them.
    void yearTabsAndRecordBookPdf()
    {
        FakeOpener opener;
        QVERIFY(opener.write());
        // The runner records each program that would be started, so the opening of the saved file
        // can be checked without a viewer.
        auto runner = opener.install();
        // Clears earlier reports, so that finding the file later proves that this run wrote it.
        QDir(PdfPreviewScreen::reportsFolder()).removeRecursively();
        // Fixes the time that goes into the file name: 20 December 2026, 9:30:15 becomes
        // 20261220_093015.
        Clock::setForTests({QDateTime(QDate(2026, 12, 20), QTime(9, 30, 15))});
        GuiFixture f;
        HomeElevScreen *h = openHome(f);
        QVERIFY(h);
        AnScolarDetailScreen *d = openYear(f, h, 1);
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Anul 2025 / 2026"));
        CarnetTab *c = d->carnet();
        QVERIFY(!c->rows().isEmpty());
        auto *card = c->findChild<ExpandableCard *>(QStringLiteral("carnet_0"));
        QVERIFY(card && !card->isExpanded());
        // Expands the card by keyboard, which also checks that it accepts the focus and the Space
        // key.
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Space);
        QVERIFY(card->isExpanded());
        f.shot(QStringLiteral("elev_carnet"));
        sizes(f, QStringLiteral("elev_carnet"));
        d->tabs()->setCurrentIndex(1);
        WAIT_VERIFY(!d->detaliiTab()->isLoading());
        QCOMPARE(text(d->detaliiTab(), QStringLiteral("numeComplet")), QStringLiteral("Vasilescu M. Ana"));
        QCOMPARE(text(d->detaliiTab()->findChild<QWidget *>(QStringLiteral("rowSex")), QStringLiteral("value")),
                 QStringLiteral("Feminin"));
        QCOMPARE(text(d->detaliiTab(), QStringLiteral("clasaLine")), QStringLiteral("Clasa: a VIII-a A"));
        f.shot(QStringLiteral("elev_detalii"));
        d->tabs()->setCurrentIndex(2);
        WAIT_VERIFY(!d->situatie()->isLoading());
        ExpandableCard *mate = nullptr;
        // Looks for the subject by its title, so the test does not depend on where it stands in
        // the list.
        for (auto *c : d->situatie()->findChildren<ExpandableCard *>()) {
            if (auto *t = c->findChild<QLabel *>(QStringLiteral("cardTitle")); t && t->text() == QStringLiteral("Matematică"))
                mate = c;
        }
        QVERIFY(mate);
        mate->toggle();
        // The chip for the term paper can be found once the card is open; the sample has such a
        // grade in this subject.
        QVERIFY(mate->findChild<QLabel *>(QStringLiteral("chipTeza")));
        f.shot(QStringLiteral("elev_situatie"));
        sizes(f, QStringLiteral("elev_situatie"));

        // The PDF: built, previewed under the student's name, saved and read back.
        d->tabs()->setCurrentIndex(0);
        QVERIFY(c->pdfButton());
        c->pdfButton()->click();
        PdfPreviewScreen *p = waitTop<PdfPreviewScreen>(f);
        QVERIFY(p);
        QCOMPARE(p->title(), QStringLiteral("Carnet — Vasilescu Ana"));
        // The button must be usable again once the preview is open, so that a second PDF can be
        // made.
        QVERIFY(c->pdfButton()->isEnabled());
        f.shot(QStringLiteral("elev_preview"));
        sizes(f, QStringLiteral("elev_preview"));
        p->saveButton()->click();
        // The student's name is part of the file name, with the space turned into an underscore,
        // followed by the fixed date and time.
        const QString path = PdfPreviewScreen::reportsFolder() + QStringLiteral("/carnet_Vasilescu_Ana_20261220_093015.pdf");
        WAIT_VERIFY(QFile::exists(path));
        WAIT_COMPARE(p->messageBar()->text(), QStringLiteral("Salvat: ") + path);
        // Saving also opens the file: exactly one program is started, and the path is its sole
        // argument.
        WAIT_COMPARE(runner->calls.size(), qsizetype(1));
        QCOMPARE(runner->calls[0].arguments, QStringList{path});
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        // The text of all pages is joined, so a subject may stand on any of them.
        QString all;
        for (int i = 0; i < pdf.pageCount(); ++i)
            all += pdf.getAllText(i).text();
        QVERIFY2(all.contains(QStringLiteral("Vasilescu Ana")), qPrintable(all.left(300)));
        // Compares the first ten characters of each subject, so a long name broken over lines
        // after that point still matches.
        for (const CarnetEntry &e : c->rows())
            QVERIFY2(all.contains(e.disciplineNotare.left(10)), qPrintable(e.disciplineNotare));
        // The clock and the opener are set for the whole process, so both are put back for the
        // tests that follow.
        Clock::setForTests({});
        FakeOpener::uninstall();
    }

    void aboutAndAccountDialogs()
    {
        GuiFixture f;
        HomeElevScreen *h = openHome(f);
        QVERIFY(h);
        // The dialog is returned while still open, so the test can click in it instead of being
        // blocked by it.
        QDialog *about = h->_showAboutDialog();
        QVERIFY(about);
        QVERIFY(text(about, QStringLiteral("aboutVersion")).startsWith(QStringLiteral("Versiune: ")));
        QVERIFY(text(about, QStringLiteral("aboutJudet")).startsWith(QStringLiteral("Județ: ")));
        f.shot(QStringLiteral("elev_about"), about);
        about->findChild<QPushButton *>(QStringLiteral("aboutEmail"))->click();
        // The profile is read first.
        QDialog *email = waitDialog(QStringLiteral("emailDialog"));
        QVERIFY(email);
        auto *field = email->findChild<QLineEdit *>(QStringLiteral("emailField"));
        QCOMPARE(field->text(), QStringLiteral("parinte.vasilescu@example.ro"));
        // The spaces around the address must be gone in the request checked below.
        field->setText(QStringLiteral("  ana@example.ro "));
        email->findChild<QPushButton *>(QStringLiteral("emailSave"))->click();
        WAIT_COMPARE(h->messageBar()->text(), QStringLiteral("Adresa de e-mail a fost actualizată."));
        // The save uses the same action as the read, so the last recorded "profile" request is the
        // one with the new address.
        QCOMPARE(f.server().last(QStringLiteral("profile"))->bodyText("email"), QStringLiteral("ana@example.ro"));

        // A failed profile read opens the dialog empty.
        f.server().on(kEp, QStringLiteral("profile"), fake::Reply::refused(QStringLiteral("Nu")));
        // The profile is now refused. The dialog must open all the same, with an empty field, so
        // that the address can still be changed.
        h->_showEditEmailDialog();
        WAIT_VERIFY(dialog(QStringLiteral("emailDialog")));
        QCOMPARE(dialog(QStringLiteral("emailDialog"))->findChild<QLineEdit *>(QStringLiteral("emailField"))->text(), QString());
        dialog(QStringLiteral("emailDialog"))->reject();
    }

    // Empty fields do nothing; a mismatch is told before a short password.
    void passwordChecks_data()
    {
        // "bar" is the message expected and "sent" tells whether a request may leave at all. With
        // an empty "bar" the dialog must stay silent.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<bool>("sent");
        QTest::newRow("no current") << ""
                                    << "abcd"
                                    << "abcd"
                                    << "" << false;
        QTest::newRow("no new") << "demo1234"
                                << ""
                                << ""
                                << "" << false;
        // "abc" and "abd" are both too short and also differ, so the row shows which of the two
        // checks speaks first.
        QTest::newRow("mismatch first") << "demo1234"
                                        << "abc"
                                        << "abd"
                                        << "Parolele noi nu coincid" << false;
        QTest::newRow("short") << "demo1234"
                               << "abc"
                               << "abc"
                               << "Parola nouă trebuie să aibă minim 4 caractere" << false;
        // Four characters pass the check in the dialog, but the platform wants six and refuses.
        // The message is therefore the server's, with the usual prefix.
        QTest::newRow("four is enough") << "demo1234"
                                        << "abcd"
                                        << "abcd"
                                        << "Exception: Parola nouă trebuie să aibă cel puțin 6 caractere." << true;
    }
    void passwordChecks()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, again);
        QFETCH(QString, bar);
        QFETCH(bool, sent);
        GuiFixture f;
        HomeElevScreen *h = openHome(f);
        QVERIFY(h);
        QDialog *d = h->_showChangePasswordDialog();
        d->findChild<QLineEdit *>(QStringLiteral("parolaActuala"))->setText(current);
        d->findChild<QLineEdit *>(QStringLiteral("parolaNoua"))->setText(next);
        d->findChild<QLineEdit *>(QStringLiteral("parolaConfirmare"))->setText(again);
        // QPointer turns null if the field is deleted, so after closing the test can tell a
        // cleared field from one that no longer exists.
        QPointer<QLineEdit> typed = d->findChild<QLineEdit *>(QStringLiteral("parolaNoua"));
        QPointer<QLineEdit> typedCurrent = d->findChild<QLineEdit *>(QStringLiteral("parolaActuala"));
        d->findChild<QPushButton *>(QStringLiteral("passwordChange"))->click();
        if (sent) {
            // Refused: the dialog stays with what was typed and says why.
            MessageBar *refusal = nullptr;
            // The lookup is repeated on each pass of the wait, because the message bar may appear
            // in the dialog only after the reply.
            WAIT_VERIFY((refusal = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"))) && refusal->text() == bar);
            QCOMPARE(refusal->level(), MessageBar::Level::Error);
            QVERIFY(d->isVisible());
            QCOMPARE(typed->text(), next);
            // The refusal belongs to the dialog; the message bar of the screen behind it must stay
            // empty.
            QCOMPARE(h->messageBar()->text(), QString());
            QCOMPARE(f.server().last(QStringLiteral("change_password"))->bodyText("parola_noua"), next);
            // What was typed does not stay in the closed dialog.
            d->reject();
            // Checked directly after reject(), while the fields still exist: both passwords must
            // already have been wiped.
            QVERIFY(typed && typed->text().isEmpty());
            QVERIFY(typedCurrent && typedCurrent->text().isEmpty());
        } else {
            // Waits for quiet before checking, so that a request sent late would still be counted.
            // Here the text appears in the home screen's bar, unlike the server's refusal above.
            QVERIFY(TestWait::settled(f));
            QCOMPARE(h->messageBar()->text(), bar);
            QVERIFY(d->isVisible());
            QCOMPARE(f.server().count(QStringLiteral("change_password")), 0);
            d->reject();
        }
    }

    // Signing out asks first. After the confirmation both effects are checked: the app is at the
    // login page and the session is gone.
    void signOut()
    {
        GuiFixture f;
        HomeElevScreen *h = openHome(f);
        QVERIFY(h);
        QPointer<HomeElevScreen> guard(h);
        QDialog *ask = h->_confirmLogout();
        QVERIFY(ask);
        QCOMPARE(ask->windowTitle().isEmpty() ? QStringLiteral("Deconectare") : ask->windowTitle(), QStringLiteral("Deconectare"));
        QPushButton *yes = nullptr;
        // The button is found by its label, as the question dialog gives no name to search for
        // here.
        for (QPushButton *b : ask->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Deconectare"))
                yes = b;
        QVERIFY(yes);
        yes->click();
        QVERIFY(f.waitForLocation(QStringLiteral("/login")));
        QVERIFY(!f.ctx().auth().session());
    }
};

// Creates a full QApplication, which the widgets, focus checks and screenshots need.
QTEST_MAIN(TestElevHome)
#include "test_elev_home.moc"
