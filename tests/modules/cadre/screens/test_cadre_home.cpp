// The teacher's home against the sample platform: classes, class-master
// card, module cards and their switches, account dialogs, sign-out.
#include "test_cadre_support.h"
#include "net_wait.h"
#include "settle_wait.h"

#include "modules/cadre/screens/diriginte/diriginte_screen.h"

#include "modules/cadre/screens/class_detail_screen.h"
#include "modules/cadre/screens/home_cadre_screen.h"
#include "ui/dialogs.h"
#include "ui/frame/placeholder_screen.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "wait_macros.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <memory>

using namespace cadre_test;

namespace {

// Signs in, waits for the home to be the top screen, then for the first load to end, the
// class-master check to reach the server and the traffic to settle. A step that fails or times out
// gives null, so callers check the pointer before using it. Replies a test wants to replace must
// be registered before this call, since the home sends its requests while it opens.
HomeCadreScreen *openHome(GuiFixture &f)
{
    if (!signInTeacher(f))
        return nullptr;
    HomeCadreScreen *home = waitTop<HomeCadreScreen>(f);
    if (!home)
        return nullptr;
    // Classes and the class-master check both answered.
    if (!TestWait::until([&] { return !home->isLoading(); })
        || !TestWait::until([&] { return countOnPath(f.server(), kScripts + QStringLiteral("diriginte.php")) > 0; })
        || !TestWait::settled(f))
        return nullptr;
    return home;
}

// Sorting makes the result independent of where the cards stand in the layout; bodyOrder() is the
// helper for position. The names come back without the five characters of "card_", so "card_forum"
// is listed as "forum".
QStringList shownCards(HomeCadreScreen *home)
{
    QStringList out;
    for (QWidget *w : home->findChildren<QWidget *>()) {
        // isVisibleTo(home) asks whether the card would show together with the home, so it holds
        // even when another screen covers it. A card marked "dying" is left out although it may
        // still be a child.
        if (w->objectName().startsWith(QStringLiteral("card_")) && w->isVisibleTo(home) && !w->property("dying").toBool())
            out << w->objectName().mid(5);
    }
    out.sort();
    return out;
}

// Several widgets may carry the same name, for example an old card and its replacement, so the
// first one not hidden under root is taken; a plain findChild could return a hidden one. Null
// means none is visible, which the tests also use to prove absence.
template<typename T = QWidget>
T *shown(QWidget *root, const QString &name)
{
    for (T *w : root->findChildren<T *>(name)) {
        if (w->isVisibleTo(root))
            return w;
    }
    return nullptr;
}

// The body's blocks in layout order, by object name ("card_…" for modules).
QStringList bodyOrder(HomeCadreScreen *home)
{
    QStringList out;
    QWidget *page = home->findChild<QWidget *>(QStringLiteral("homePage"));
    if (!page || !page->layout())
        return out;
    // Only the direct items of the page's layout are listed, so a row holding two cards counts
    // once, under its own name. Spacers have no widget and are skipped, while an unnamed widget
    // leaves "?" and still holds its position. Visibility is not considered.
    for (int i = 0; i < page->layout()->count(); ++i) {
        if (QWidget *w = page->layout()->itemAt(i)->widget())
            out << (w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName());
    }
    return out;
}

} // namespace

// Each test builds its own GuiFixture, with its own server and signed-in state, while QSettings is
// shared by the whole process. A slot ending in _data supplies the rows for the slot of the same
// name without that ending.
class TestCadreHome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Runs before each test and each data row, so a switch stored by one cannot change the cards
    // another expects.
    void init() { TestEnv::clearSettings(); }
    // The test's local fixture is already destroyed here; events still queued are handled now
    // instead of during the next test.
    void cleanup() { QApplication::processEvents(); }

    void opensWithTheTeachersClasses()
    {
        GuiFixture f;
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        const fake::Request *r = lastOf(f.server(), QStringLiteral("classes"), "GET");
        QVERIFY(r);
        QCOMPARE(r->path, kEndpoint);
        // The whole query is compared as text, so an extra, missing or reordered parameter fails
        // too.
        QCOMPARE(queryText(*r), QStringLiteral("action=classes&judet=bc"));
        QVERIFY(r->header("Authorization").startsWith("Bearer "));

        const UserSession s = *f.ctx().auth().session();
        QCOMPARE(shown<QLabel>(home, QStringLiteral("homeTitle"))->text(), QStringLiteral("Spațiul profesorului — ") + s.judetDenumire);
        QCOMPARE(shown<QLabel>(home, QStringLiteral("homeSubtitle"))->text(), QStringLiteral("Georgescu Mihai"));
        // The first letter of the name in the subtitle, "Georgescu Mihai".
        QCOMPARE(shown<QLabel>(home, QStringLiteral("profilAvatar"))->text(), QStringLiteral("G"));
        QCOMPARE(shown<QLabel>(home, QStringLiteral("profilClasses"))->text(), QStringLiteral("3 clase alocate"));
        QCOMPARE(shown<QLabel>(home, QStringLiteral("classesHeading"))->text(), QStringLiteral("Clasele mele (3)"));
        // The server's order, with the student counts.
        QStringList names, counts;
        for (QLabel *l : home->findChildren<QLabel *>(QStringLiteral("classCardName")))
            names << l->text();
        for (QLabel *l : home->findChildren<QLabel *>(QStringLiteral("classCardCount")))
            counts << l->text();
        // Neither list was sorted, so this checks the order of the cards as well as their texts; a
        // sorted list would put "a VI-a A" before "a X-a B".
        QCOMPARE(names, (QStringList{QStringLiteral("a IX-a A"), QStringLiteral("a X-a B"), QStringLiteral("a VI-a A")}));
        QCOMPARE(counts, (QStringList{QStringLiteral("5 elevi"), QStringLiteral("4 elevi"), QStringLiteral("3 elevi")}));
    }

    // An empty store shows every module card but "Disciplinele mele"; the
    // timetable card only for a class master.
    void preferenceDefaults()
    {
        // The expected value is computed from the key: false for show_discipline, true for the
        // rest. An entry added later with a default of false fails here until the rule is
        // extended.
        for (const Cadre::HomePrefs::Entry &e : Cadre::HomePrefs::entries())
            QCOMPARE(Cadre::HomePrefs::get(e.key), e.key != QLatin1String("show_discipline"));
        // A stored value wins over the default. The store is cleared again afterwards, otherwise
        // the home opened below would lack its forum card.
        QSettings().setValue(QStringLiteral("show_forum"), false);
        QCOMPARE(Cadre::HomePrefs::get(QStringLiteral("show_forum")), false);
        TestEnv::clearSettings();

        GuiFixture f;
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        QVERIFY(home->isDiriginte());
        // The timetable card "condica_orar" is present only because the sample teacher is a class
        // master, checked just above; "discipline" is missing because of its default.
        QCOMPARE(shownCards(home),
                 (QStringList{"chestionare", "condica_orar", "corigente", "forum", "medie_primar", "nota_teza", "portofoliu"}));
        QCOMPARE(home->findChildren<QLabel *>(QStringLiteral("aiBadge")).size(), 2);
    }

    void notAClassMasterNeverSeesTheTimetable()
    {
        // The preference is switched on explicitly, so only the class-master answer can be what
        // keeps the card away.
        QSettings().setValue(QStringLiteral("show_condica_orar"), true);
        GuiFixture f;
        f.server().on(kScripts + QStringLiteral("diriginte.php"), QString(),
                      fake::Reply::json(R"({"success":true,"is_diriginte":false})"));
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        QVERIFY(!shownCards(home).contains(QStringLiteral("condica_orar")));
        QVERIFY(!shown(home, QStringLiteral("diriginteCard")));
        // The dialog is returned at once and the test goes on while it is open. Finding the forum
        // switch first proves that the switches were built, so the missing timetable switch means
        // something.
        QDialog *about = home->_showAboutDialog();
        QVERIFY(about->findChild<QCheckBox *>(QStringLiteral("switch_show_forum")));
        QVERIFY(!about->findChild<QCheckBox *>(QStringLiteral("switch_show_condica_orar")));
        about->close();
    }

    void classMasterCard_data()
    {
        // An empty check stands for a failed class-master request: the test then answers with
        // status 500 instead of JSON.
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<int>("countStatus"); // 0: the sample's count is replaced by `count`
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<bool>("card");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("tone");
        const QByteArray yes = R"({"success":true,"is_diriginte":true,"clasa_denumire":"a IX-a A"})";
        QTest::newRow("no unexcused absences")
            << yes << 200 << QByteArray(R"({"total_absente_nemotivate":0})") << true << "Nicio absență nemotivată"
            << "green";
        QTest::newRow("three") << yes << 200 << QByteArray(R"({"total_absente_nemotivate":3})") << true << "3 absențe nemotivate"
                               << "orange";
        QTest::newRow("count absent") << yes << 200 << QByteArray("{}") << true << "Nicio absență nemotivată"
                                      << "green";
        // The count failing no longer hides the card: it shows as unknown.
        QTest::newRow("count fails") << yes << 500 << QByteArray("{}") << true << "Numărul absențelor nemotivate nu este disponibil"
                                     << "unknown";
        // The number 1, and in the next row the string "1", are expected to give no card; the rows
        // that do expect one send the JSON value true.
        QTest::newRow("is_diriginte 1") << QByteArray(R"({"is_diriginte":1,"clasa_denumire":"X"})") << 200
                                        << QByteArray(R"({"total_absente_nemotivate":0})") << false << ""
                                        << "";
        QTest::newRow("is_diriginte \"1\"") << QByteArray(R"({"is_diriginte":"1"})") << 200
                                            << QByteArray(R"({"total_absente_nemotivate":0})") << false << ""
                                            << "";
        QTest::newRow("check fails") << QByteArray() << 200 << QByteArray(R"({"total_absente_nemotivate":0})") << false << ""
                                     << "";
    }

    void classMasterCard()
    {
        QFETCH(QByteArray, check);
        QFETCH(int, countStatus);
        QFETCH(QByteArray, count);
        QFETCH(bool, card);
        QFETCH(QString, subtitle);
        QFETCH(QString, tone);
        GuiFixture f;
        f.server().on(kScripts + QStringLiteral("diriginte.php"), QString(),
                      check.isEmpty() ? fake::Reply::text("eroare", 500) : fake::Reply::json(check.constData()));
        // With a status other than 200 the count column is not sent at all; the "{}" of the
        // failing row only fills the column.
        f.server().on(kScripts + QStringLiteral("absente_nemotivate.php"), QString(),
                      countStatus == 200 ? fake::Reply::json(count.constData()) : fake::Reply::text("eroare", countStatus));
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        // The card follows two answers; under a sanitizer on a loaded machine
        // that takes longer than QTest's default five seconds.
        if (card)
            WAIT_VERIFY_WITH_TIMEOUT(home->isDiriginte() && shown(home, QStringLiteral("diriginteCard")), 30000);
        // For rows without a card there was nothing to wait for; the settled traffic at the end of
        // openHome() is what makes a null here conclusive.
        QWidget *c = shown(home, QStringLiteral("diriginteCard"));
        QCOMPARE(c != nullptr, card);
        // The timetable card depends on the same answer as the class-master card, so the two
        // appear or stay away together.
        QCOMPARE(shownCards(home).contains(QStringLiteral("condica_orar")), card);
        if (!card)
            return;
        QCOMPARE(shown<QLabel>(c, QStringLiteral("diriginteTitle"))->text(), QStringLiteral("Diriginte — a IX-a A"));
        QCOMPARE(shown<QLabel>(c, QStringLiteral("diriginteSubtitle"))->text(), subtitle);
        QCOMPARE(c->property("tone").toString(), tone);
        // A tap opens the class master's screen.
        static_cast<TapCard *>(c)->click();
        QVERIFY(waitTop<DiriginteScreen>(f));
    }

    // The class-master answer coming after the classes joins the body shown
    // instead of building it again; a refresh replaces the card, never adds one.
    void classMasterJoinsTheBody_data()
    {
        QTest::addColumn<bool>("refresh");
        QTest::newRow("answer after the classes") << false;
        QTest::newRow("refreshed") << true;
    }

    void classMasterJoinsTheBody()
    {
        // Holds the class-master answer back until the body is on screen, releases it, and checks
        // that the existing widgets survive while the two new blocks land in their places. The
        // second row then refreshes and repeats the release with a different count.
        QFETCH(bool, refresh);
        GuiFixture f;
        // Each class-master answer is held until the classes asked with it came.
        auto first = std::make_unique<QObject>();
        auto second = std::make_unique<QObject>();
        const fake::Reply diriginte = fake::Reply::json(R"({"success":true,"is_diriginte":true,"clasa_denumire":"a IX-a A"})");
        // Queued replies are used in request order: the first serves the opening, the second the
        // refresh. The counts queued below pair up the same way, 3 absences first and 0 after the
        // refresh.
        f.server().onQueue(kScripts + QStringLiteral("diriginte.php"), QString(),
                           {fake::Reply(diriginte).until(first.get()), fake::Reply(diriginte).until(second.get())});
        f.server().onQueue(kScripts + QStringLiteral("absente_nemotivate.php"), QString(),
                           {fake::Reply::json(R"({"total_absente_nemotivate":3})"),
                            fake::Reply::json(R"({"total_absente_nemotivate":0})")});
        // The steps of openHome() are done by hand because its wait for settled traffic does not
        // suit a reply that is deliberately held.
        QVERIFY(signInTeacher(f));
        HomeCadreScreen *home = waitTop<HomeCadreScreen>(f);
        QVERIFY(home);
        WAIT_VERIFY_WITH_TIMEOUT(!home->isLoading() && shown(home, QStringLiteral("profilCard")), 30000);
        QVERIFY(!home->isDiriginte());
        const QStringList before = bodyOrder(home);
        QVERIFY2(!before.contains(QStringLiteral("diriginteCard")), qPrintable(before.join(u' ')));
        // A QPointer turns null when its widget is deleted, so these two show later whether the
        // body was kept or built again.
        QPointer<QWidget> profile = shown(home, QStringLiteral("profilCard"));
        QPointer<QWidget> heading = shown(home, QStringLiteral("classesHeading"));
        first.reset();
        WAIT_VERIFY_WITH_TIMEOUT(shown(home, QStringLiteral("diriginteCard")), 30000);
        // Widgets removed with deleteLater() live on until their deferred deletion is handled.
        // Forcing it here makes the two pointers null if the body was rebuilt; without it they
        // could still look valid.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(profile);
        QVERIFY(heading);
        // Collects the subtitles of all class-master cards, hidden ones included, so a leftover
        // second card shows up as a second entry.
        const auto subtitles = [home] {
            QStringList out;
            for (QLabel *l : home->findChildren<QLabel *>(QStringLiteral("diriginteSubtitle")))
                out << l->text();
            return out;
        };
        QCOMPARE(subtitles(), QStringList{QStringLiteral("3 absențe nemotivate")});
        if (refresh) {
            shown<QToolButton>(home, QStringLiteral("homeRefresh"))->click();
            // The 2 asks for the second classes request, the one caused by the refresh; the first
            // was already counted at opening.
            QVERIFY(waitRequest(f.server(), QStringLiteral("classes"), "GET", 2));
            QVERIFY(TestWait::until([&] { return !home->isLoading(); }));
            // Released only after the refreshed classes are in, so the answer again arrives after
            // the classes, as in the first round.
            second.reset();
            // First the new text must appear, then it must be the only one: the old card may stay
            // beside the new one for a moment.
            WAIT_VERIFY_WITH_TIMEOUT(subtitles().contains(QStringLiteral("Nicio absență nemotivată")), 30000);
            WAIT_COMPARE(subtitles(), QStringList{QStringLiteral("Nicio absență nemotivată")});
        }
        // The same order a body built with the answer in hand has.
        QStringList expected = before;
        // The class-master card becomes the second block, and the timetable card goes directly
        // before the classes heading. The index is looked up after the first insertion: a heading
        // that stood at 4 is then at 5, the timetable card takes 5 and the heading moves to 6.
        expected.insert(1, QStringLiteral("diriginteCard"));
        expected.insert(expected.indexOf(QStringLiteral("classesHeading")), QStringLiteral("card_condica_orar"));
        QCOMPARE(bodyOrder(home), expected);
        // Counts hidden children too, so an old card that was merely hidden would also fail.
        QCOMPARE(home->findChildren<QWidget *>(QStringLiteral("diriginteCard")).size(), 1);
    }

    void switchesShowAndHideCards()
    {
        GuiFixture f;
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        QDialog *about = home->_showAboutDialog();
        // Builds the switch's object name from the preference key, so "show_forum" finds
        // "switch_show_forum".
        auto sw = [about](const char *key) {
            return about->findChild<QCheckBox *>(QStringLiteral("switch_") + QLatin1String(key));
        };
        QCOMPARE(sw("show_discipline")->isChecked(), false);
        sw("show_discipline")->setChecked(true);
        // Read without waiting: the setting must be written by the time setChecked() returns. The
        // card itself may follow later, hence the wait below.
        QCOMPARE(QSettings().value(QStringLiteral("show_discipline")).toBool(), true);
        WAIT_VERIFY(shownCards(home).contains(QStringLiteral("discipline")));

        // One of the pair fills the row alone; with both off the row goes.
        sw("show_forum")->setChecked(false);
        WAIT_VERIFY(!shownCards(home).contains(QStringLiteral("forum")));
        QCOMPARE(QSettings().value(QStringLiteral("show_forum")).toBool(), false);
        QWidget *row = shown(home, QStringLiteral("forumChestionareRow"));
        QVERIFY(row);
        // The new width comes with a later layout pass, so it is waited for, not compared at once.
        WAIT_COMPARE(shown(row, QStringLiteral("card_chestionare"))->width(), row->width());
        sw("show_chestionare")->setChecked(false);
        WAIT_VERIFY(!shown(home, QStringLiteral("forumChestionareRow")));
        about->close();

        // The switches belong to the computer: a new home reads them back.
        GuiFixture g;
        HomeCadreScreen *again = openHome(g);
        QVERIFY(again);
        QCOMPARE(shownCards(again),
                 (QStringList{"condica_orar", "corigente", "discipline", "medie_primar", "nota_teza", "portofoliu"}));
    }

    void gridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The rows sit on both sides of the limit: 600 pixels still give two columns, 601 give
        // three.
        QTest::newRow("300") << 300 << 2;
        QTest::newRow("600") << 600 << 2;
        QTest::newRow("601") << 601 << 3;
        QTest::newRow("1200") << 1200 << 3;
    }

    void gridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        ClassGrid grid;
        QList<ClassRoom> classes;
        // Five classes leave the last row incomplete with either column count: 2 + 2 + 1 or 3 + 2.
        for (int i = 0; i < 5; ++i)
            classes.append(ClassRoom(i + 1, QStringLiteral("Clasa %1").arg(i), 1, 2026, 4, 100 + i, 20));
        grid.setClasses(classes);
        // The height is taken from the grid's own answer for this width, and positions are read
        // only once the window is exposed.
        grid.resize(width, grid.heightForWidth(width));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.columnCount(), columns);
        const QList<QWidget *> cards = grid.findChildren<QWidget *>(QStringLiteral("classCard"));
        QCOMPARE(cards.size(), 5);
        // Row by row, 8 pixels apart, 1.6 times as wide as high.
        QCOMPARE(cards[columns]->y(), cards[0]->height() + 8);
        // The horizontal gap may be one pixel over 8, since the width does not always divide
        // evenly: 1200 less two gaps is 1184, which is not a multiple of 3.
        QCOMPARE(cards[1]->x() - cards[0]->x() - cards[0]->width() <= 9, true);
        // Whole pixels cannot hit 1.6 exactly, hence the tolerance: a card 146 wide and 91 high
        // gives about 1.604.
        QVERIFY(qAbs(double(cards[0]->width()) / cards[0]->height() - 1.6) < 0.05);
        // Integer division rounded up: with 2 columns (5 + 1) / 2 = 3 rows, with 3 columns (5 + 2)
        // / 3 = 2 rows. There is one gap fewer than rows, so 16 or 8 pixels are added to the card
        // heights.
        const int rows = (5 + columns - 1) / columns;
        QCOMPARE(grid.heightForWidth(width), rows * cards[0]->height() + (rows - 1) * 8);
    }

    void withoutSessionTheAvatarIsAQuestionMark()
    {
        GuiFixture f;
        // The fixture is started without signing in, so no session exists when the home is built.
        QVERIFY(f.start());
        // Signed out, the request goes through whichever client is active.
        for (const QString &path : {kEndpoint, SamplePlatform::secretariat, SamplePlatform::elev})
            f.server().on(path, QStringLiteral("classes"),
                          fake::Reply::ok(boost::json::object{{"classes", boost::json::array{}}}));
        // Built directly on the stack instead of through the router; being declared after the
        // fixture, it is destroyed before the context it refers to.
        HomeCadreScreen home(f.ctx());
        QVERIFY(TestWait::until([&] { return !home.isLoading(); }));
        QVERIFY(home.findChild<QLabel *>(QStringLiteral("profilAvatar")));
        QCOMPARE(home.findChild<QLabel *>(QStringLiteral("profilAvatar"))->text(), QStringLiteral("?"));
        QCOMPARE(home.findChild<QLabel *>(QStringLiteral("homeSubtitle"))->text(), QStringLiteral("Cadru didactic"));
        // Without a session there is no county name, so the title ends after the dash and its
        // space.
        QCOMPARE(home.findChild<QLabel *>(QStringLiteral("homeTitle"))->text(), QStringLiteral("Spațiul profesorului — "));
        QVERIFY(home.findChild<QLabel *>(QStringLiteral("noClasses")));
        QCOMPARE(home.findChild<QLabel *>(QStringLiteral("noClasses"))->text(), QStringLiteral("Nu aveți clase alocate."));
    }

    void passwordChecks_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirmation");
        // The bar column is the exact message expected, with empty meaning that none appears; sent
        // tells whether the request may reach the server.
        QTest::addColumn<QString>("bar");
        QTest::addColumn<bool>("sent");
        const QString shortPw = QStringLiteral("Parola nouă trebuie să aibă minim 4 caractere");
        const QString differ = QStringLiteral("Parolele noi nu coincid");
        QTest::newRow("empty current") << ""
                                       << "abcdefg"
                                       << "abcdefg"
                                       << "" << false;
        QTest::newRow("empty new") << "demo1234"
                                   << ""
                                   << ""
                                   << "" << false;
        QTest::newRow("three, same") << "demo1234"
                                     << "abc"
                                     << "abc" << shortPw << false;
        // Both rules are broken here, too short and different, and only the message about the
        // difference is expected.
        QTest::newRow("three, differ: comparison first") << "demo1234"
                                                         << "abc"
                                                         << "abd" << differ << false;
        // Trimming would make the two entries equal and long enough, and the request would be
        // sent; the difference in one blank must be reported instead.
        QTest::newRow("blanks are not trimmed") << "demo1234"
                                                << "abcd "
                                                << "abcd" << differ << false;
        // Four characters satisfy the dialog's own minimum but not the server's six, so this row
        // reaches the server and tests its refusal.
        QTest::newRow("four pass, server refuses") << "demo1234"
                                                   << "abcd"
                                                   << "abcd"
                                                   << "Exception: Parola nouă trebuie să aibă cel puțin 6 caractere." << true;
        QTest::newRow("accepted") << "demo1234"
                                  << "parola-noua"
                                  << "parola-noua"
                                  << "Parola a fost schimbată. Contul demonstrativ păstrează parola „demo1234”." << true;
    }

    void passwordChecks()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirmation);
        QFETCH(QString, bar);
        QFETCH(bool, sent);
        GuiFixture f;
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        QDialog *about = home->_showAboutDialog();
        about->findChild<QPushButton *>(QStringLiteral("aboutPassword"))->click();
        QDialog *d = waitDialog(QStringLiteral("passwordDialog"));
        QVERIFY(d);
        // Choosing the password entry closes the about dialog; the two are not stacked.
        QVERIFY(!dialog(QStringLiteral("aboutDialog")));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("parolaNoua"))->echoMode(), QLineEdit::Password);
        d->findChild<QLineEdit *>(QStringLiteral("parolaActuala"))->setText(current);
        d->findChild<QLineEdit *>(QStringLiteral("parolaNoua"))->setText(next);
        d->findChild<QLineEdit *>(QStringLiteral("parolaConfirmare"))->setText(confirmation);
        d->findChild<QPushButton *>(QStringLiteral("passwordChange"))->click();
        if (!sent) {
            // Time is given for a request to show up, otherwise the count of zero below would
            // prove nothing. The dialog must still be open, and its local checks report in the
            // home's bar, not in the dialog.
            QVERIFY(TestWait::settled(f));
            QVERIFY(dialog(QStringLiteral("passwordDialog")));
            QCOMPARE(home->messageBar()->text(), bar);
            if (!bar.isEmpty())
                QCOMPARE(home->messageBar()->level(), MessageBar::Level::Error);
            QCOMPARE(countOf(f.server(), QStringLiteral("change_password"), "POST"), 0);
            d->close();
            return;
        }
        QVERIFY(waitRequest(f.server(), QStringLiteral("change_password"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("change_password"), "POST");
        // The confirmation is compared only in the dialog and is not among the keys sent.
        QCOMPARE(r->bodyKeys(), (QStringList{"parola_veche", "parola_noua", "judet"}));
        QCOMPARE(r->bodyText("parola_noua"), next);
        // A refusal stays in the dialog, the passwords as typed; a success closes it.
        const bool refused = bar.startsWith(QLatin1String("Exception"));
        // This local variable hides the shown() helper for the rest of the function. A refusal is
        // looked for in the dialog's own bar, a success in the home's, because the dialog closes.
        MessageBar *shown = refused ? waitDialogBar(d) : home->messageBar();
        QVERIFY(shown && waitBar(shown, bar));
        QCOMPARE(shown->level(), refused ? MessageBar::Level::Error : MessageBar::Level::Success);
        if (refused) {
            QVERIFY(dialog(QStringLiteral("passwordDialog")));
            QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("parolaNoua"))->text(), next);
            // The refusal must not appear a second time behind the dialog.
            QCOMPARE(home->messageBar()->text(), QString());
            d->close();
        } else {
            WAIT_VERIFY(!dialog(QStringLiteral("passwordDialog")));
        }
    }

    void recoveryEmail()
    {
        GuiFixture f;
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        home->_showAboutDialog()->findChild<QPushButton *>(QStringLiteral("aboutEmail"))->click();
        QDialog *d = waitDialog(QStringLiteral("emailDialog"));
        QVERIFY(d);
        // The dialog is filled from the profile, so that request has been made by the time it is
        // open.
        QCOMPARE(lastOf(f.server(), QStringLiteral("profile"), "GET")->path, kEndpoint);
        auto *field = d->findChild<QLineEdit *>(QStringLiteral("emailField"));
        QCOMPARE(field->text(), QStringLiteral("mihai.georgescu@liceu-demo.ro"));
        // Only blanks: nothing happens.
        field->setText(QStringLiteral("   "));
        d->findChild<QPushButton *>(QStringLiteral("emailSave"))->click();
        // Waiting for quiet makes the zero count of PUT requests below meaningful.
        QVERIFY(TestWait::settled(f));
        QVERIFY(dialog(QStringLiteral("emailDialog")));
        QCOMPARE(countOf(f.server(), QStringLiteral("profile"), "PUT"), 0);
        // Blanks around the address are removed before sending, as the body compared below shows;
        // passwords, in contrast, are sent as typed.
        field->setText(QStringLiteral("  nou@liceu-demo.ro "));
        d->findChild<QPushButton *>(QStringLiteral("emailSave"))->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("profile"), "PUT"));
        QCOMPARE(bodyText(*lastOf(f.server(), QStringLiteral("profile"), "PUT")),
                 QStringLiteral(R"({"email":"nou@liceu-demo.ro","judet":"bc"})"));
        QVERIFY(waitBar(home->messageBar(), QStringLiteral("Adresa de e-mail a fost actualizată.")));
        QCOMPARE(home->messageBar()->level(), MessageBar::Level::Success);

        // A refusal is red, with the server's message after "Exception: ",
        // in the dialog, which stays with the address as typed.
        WAIT_VERIFY(!dialog(QStringLiteral("emailDialog")));
        // Opened only after the first dialog is gone, since waitDialog() searches by name and
        // could otherwise find the old one.
        home->_showEditEmailDialog();
        d = waitDialog(QStringLiteral("emailDialog"));
        d->findChild<QLineEdit *>(QStringLiteral("emailField"))->setText(QStringLiteral("fara-arond"));
        d->findChild<QPushButton *>(QStringLiteral("emailSave"))->click();
        MessageBar *refusal = waitDialogBar(d);
        QVERIFY(refusal && waitBar(refusal, QStringLiteral("Exception: Adresa de e-mail nu este validă.")));
        QCOMPARE(refusal->level(), MessageBar::Level::Error);
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("emailField"))->text(), QStringLiteral("fara-arond"));
    }

    void profileFailureOpensAnEmptyField()
    {
        GuiFixture f;
        // The profile request is refused, yet the dialog must still open: its field is empty and
        // the home's bar stays silent.
        f.server().on(kEndpoint, QStringLiteral("profile"), fake::Reply::refused(QStringLiteral("Nu")));
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        home->_showEditEmailDialog();
        QDialog *d = waitDialog(QStringLiteral("emailDialog"));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("emailField"))->text(), QString());
        QCOMPARE(home->messageBar()->text(), QString());
        d->close();
    }

    void failedLoadRetriesClassesOnly()
    {
        GuiFixture f;
        // The first classes request fails and the second, sent by the retry button, succeeds with
        // an empty list, so "noClasses" must be shown in the end.
        f.server().onQueue(kEndpoint, QStringLiteral("classes"),
                           {fake::Reply::json(R"({"success":false,"message":"Serviciu indisponibil"})"),
                            fake::Reply::ok(boost::json::object{{"classes", boost::json::array{}}})});
        QVERIFY(signInTeacher(f));
        HomeCadreScreen *home = waitTop<HomeCadreScreen>(f);
        QVERIFY(home);
        auto *status = home->findChild<StatusView *>();
        WAIT_VERIFY(status->isError());
        // No data object: the class list cannot be read; the text is shown unchanged.
        QVERIFY(!status->errorText().isEmpty());
        // The class-master check runs apart from the classes. It has to be counted and answered
        // before the baseline is taken, or a late first request would look like one caused by the
        // retry.
        QVERIFY(TestWait::until([&] { return countOnPath(f.server(), kScripts + QStringLiteral("diriginte.php")) == 1; }));
        QVERIFY(TestWait::repliesTaken(f));
        const int checks = countOnPath(f.server(), kScripts + QStringLiteral("diriginte.php"));
        status->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
        WAIT_VERIFY(!status->isError() && !home->isLoading());
        QCOMPARE(countOf(f.server(), QStringLiteral("classes"), "GET"), 2);
        // Only after the traffic has settled can an unchanged count show that the retry left the
        // class-master check alone.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOnPath(f.server(), kScripts + QStringLiteral("diriginte.php")), checks);
        QVERIFY(shown(home, QStringLiteral("noClasses")));

        // The title-bar refresh asks for both again.
        shown<QToolButton>(home, QStringLiteral("homeRefresh"))->click();
        WAIT_COMPARE(countOnPath(f.server(), kScripts + QStringLiteral("diriginte.php")), checks + 1);
        QCOMPARE(countOf(f.server(), QStringLiteral("classes"), "GET"), 3);
    }

    void latestClassLoadWins()
    {
        GuiFixture f;
        // Builds an answer with n classes, so the size of the list tells which of the two answers
        // the home took.
        auto one = [](int n) {
            boost::json::array list;
            for (int i = 0; i < n; ++i)
                list.push_back(boost::json::object{{"id_clase", i + 1}, {"nume_clasa", "C" + std::to_string(i)}});
            return fake::Reply::ok(boost::json::object{{"classes", list}});
        };
        auto held = std::make_unique<QObject>(); // the first answer, sent once the second was taken
        f.server().onQueue(kEndpoint, QStringLiteral("classes"), {one(1).until(held.get()), one(2)});
        QVERIFY(signInTeacher(f));
        HomeCadreScreen *home = waitTop<HomeCadreScreen>(f);
        QVERIFY(home);
        // The first request must reach the server before the second is sent, as the queue hands
        // out its replies in order of arrival.
        QVERIFY(waitRequest(f.server(), QStringLiteral("classes"), "GET"));
        home->_loadClasses();
        // Loading ends with the second answer although the first is still outstanding.
        WAIT_VERIFY(!home->isLoading());
        QCOMPARE(home->classes().size(), 2);
        held.reset();
        QVERIFY(TestWait::repliesTaken(f)); // the first answer arrives last and is dropped
        // Still two classes: had the late answer been accepted, the list would have shrunk to one.
        QCOMPARE(home->classes().size(), 2);
        QVERIFY(!home->isLoading());
    }

    void signOutAsksFirst()
    {
        GuiFixture f;
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        shown<QToolButton>(home, QStringLiteral("homeLogout"))->click();
        QDialog *d = waitDialog(QStringLiteral("logoutDialog"));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("confirmText"))->text(), QStringLiteral("Sigur vrei să te deconectezi?"));
        d->findChild<QPushButton *>(QStringLiteral("confirmNo"))->click();
        // A sign-out started by mistake would get time to take effect before the session is
        // checked.
        QVERIFY(TestWait::settled(f));
        QVERIFY(f.ctx().auth().session());
        // A pre-answered question is not shown: "no" leaves the session alone.
        Dialogs::setNextConfirm(false);
        // With the answer set in advance no dialog is created, so the call returns null. The
        // preset serves one question only: the next call returns a real dialog again.
        QVERIFY(!home->_confirmLogout());
        QVERIFY(TestWait::settled(f));
        QVERIFY(!dialog(QStringLiteral("logoutDialog")));
        QVERIFY(f.ctx().auth().session());
        home->_confirmLogout()->findChild<QPushButton *>(QStringLiteral("confirmYes"))->click();
        QVERIFY(f.waitForLocation(Routes::login));
        WAIT_VERIFY(!f.ctx().auth().session());
    }

    void cardsOpenTheirScreensAndComeBack()
    {
        GuiFixture f;
        HomeCadreScreen *home = openHome(f);
        QVERIFY(home);
        // Taken before leaving the home, to show further down that coming back does not load the
        // classes again.
        const int loads = countOf(f.server(), QStringLiteral("classes"), "GET");
        // The second card, "a X-a B" in the server's order. value() gives null for a missing
        // index, which the next check catches.
        auto *card = home->findChildren<TapCard *>(QStringLiteral("classCard")).value(1);
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        auto *detail = waitTop<ClassDetailScreen>(f);
        QVERIFY(detail);
        QCOMPARE(detail->classRoom.numeClasa, QStringLiteral("a X-a B"));
        QCOMPARE(detail->classRoom.numarClasa, std::optional<qint64>(10));
        // The home and the class detail above it.
        QCOMPARE(f.router().depth(), 2);
        f.router().pop();
        // The pointers are compared, so the same home must come back, not a new one that looks
        // alike.
        WAIT_COMPARE(top<HomeCadreScreen>(f), home);
        QCOMPARE(countOf(f.server(), QStringLiteral("classes"), "GET"), loads);

        static_cast<TapCard *>(shown(home, QStringLiteral("card_forum")))->click();
        // The forum screen is recognised by its object name, so its class is not needed here.
        WAIT_VERIFY(f.router().currentScreen() && f.router().currentScreen()->objectName() == QLatin1String("forumScreen"));
        f.router().pop();
        WAIT_COMPARE(top<HomeCadreScreen>(f), home);
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCadreHome)
#include "test_cadre_home.moc"
