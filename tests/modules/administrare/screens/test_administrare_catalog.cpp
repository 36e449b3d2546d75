// The catalogue administration against the sample platform, signed in as
// `catalog`: the picker and its reload, tabs made anew on show and on another
// class, blocking (one student at once, reverts, the whole class), the
// movements with their dialogs, the personal data with the account and the
// reset, the absence regime. What goes on the wire is checked.
// VELATRO_SHOTS_DIR saves pictures.
#include "net_wait.h"
#include "gui_fixture.h"

#include "core/clock.h"
#include "core/prefs.h"
#include "core/session/app_context.h"
#include "modules/administrare/screens/admin_tabs.h"
#include "modules/administrare/screens/administrare_catalog_screen.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/toggle_switch.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QScreen>
#include <QDialog>
#include <QMainWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>

namespace {

// First argument of the canned replies set with on() and onQueue(), so those replies belong to
// this one part of the sample platform.
const QString kSec = SamplePlatform::secretariat;

// For pictures at another window size: VELATRO_SHOTS_SIZE=800x600.
void shotSize(GuiFixture &f)
{
    // An unset variable gives an empty string, which splits into one part, and the window keeps
    // its size. "800x600" gives two parts and a window of 800 by 600.
    const QStringList wh = qEnvironmentVariable("VELATRO_SHOTS_SIZE").split(u'x');
    if (wh.size() == 2)
        f.window().resize(wh.at(0).toInt(), wh.at(1).toInt());
}

// Starts the platform, signs in and waits for the first load. It returns null if any of these
// steps fails or if another screen is current, so each test checks the result before going on. A
// reply that must shape this first load has to be set before the call, as noSchoolYear does.
AdministrareCatalogScreen *home(GuiFixture &f)
{
    shotSize(f);
    if (!f.start() || !f.signInSecretar(Velatro3Mod::catalog))
        return nullptr;
    auto *s = qobject_cast<AdministrareCatalogScreen *>(f.router().currentScreen());
    // The tests pick classes by index, so the class list has to be in the picker before the screen
    // is handed out. A null screen skips the wait and is returned as it is.
    if (s && !TestWait::until([s] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

// Gives the labels in picker order, so one comparison covers their number, order and wording.
QStringList pickerTexts(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Picks the class of this picker index as the user does.
void pick(AdministrareCatalogScreen *s, int index)
{
    auto *c = s->findChild<QComboBox *>(QStringLiteral("adminClasaPicker"));
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so it
    // is emitted by hand. It is also emitted when the index stays the same, which is how the tests
    // choose the same class twice.
    c->setCurrentIndex(index);
    emit c->activated(index);
}

// Gives the current tab once it has loaded, or null if it is of another type or its load does not
// end in time. Call it again after picking another class or showing another tab, because a pointer
// taken before then belongs to the replaced tab.
template<typename T>
T *tab(AdministrareCatalogScreen *s)
{
    T *t = qobject_cast<T *>(s->currentTab());
    if (t && !TestWait::until([t] { return !t->isLoading(); }))
        return nullptr;
    // Widgets added to a shown page show on the next turn of the loop.
    QCoreApplication::processEvents();
    return t;
}

// The indexes used here are 0 for blocking, 1 for movements, 2 for personal data and 3 for the
// absence regime. QTabBar signals a change only when the index differs, so asking for the tab
// already shown does not make it anew.
void showTab(AdministrareCatalogScreen *s, int index)
{
    s->findChild<QTabBar *>(QStringLiteral("adminTabs"))->setCurrentIndex(index);
}

MessageBar *bar(AdministrareCatalogScreen *s) { return s->findChild<MessageBar *>(QStringLiteral("adminMessage")); }

// The tests read this list by index as the rows of the class. isVisibleTo asks about visibility
// relative to the tab, so hidden switches are left out whatever the state of the window above it.
QList<ToggleSwitch *> switches(QWidget *t)
{
    QList<ToggleSwitch *> out;
    for (ToggleSwitch *w : t->findChildren<ToggleSwitch *>(QStringLiteral("blocajSwitch")))
        if (w->isVisibleTo(t))
            out << w;
    return out;
}

// Several labels can share a name, so the first one visible within the given widget is taken. The
// loop is turned first so that labels just added count as shown. With no visible label the result
// is empty, which fails a comparison with an expected text.
QString shownText(QWidget *in, const QString &name)
{
    QCoreApplication::processEvents();
    for (QLabel *l : in->findChildren<QLabel *>(name))
        if (l->isVisibleTo(in))
            return l->text();
    return {};
}

// A null result means that no QDialog of this name was obtained. The callers check it before they
// touch any field.
QDialog *dialog(GuiFixture &f, const QString &name) { return qobject_cast<QDialog *>(f.waitForDialog(name)); }

// The named field must exist in the dialog, since the pointer is used at once. QLineEdit::setText
// emits textChanged but not textEdited, so a dialog sees this as a change of text and not as key
// presses.
void setText(QDialog *d, const QString &name, const QString &text) { d->findChild<QLineEdit *>(name)->setText(text); }

// An empty result means that no message is on show, even if the hidden bar still holds an old
// text.
QString dialogError(QDialog *d)
{
    auto *b = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"));
    return b && b->isVisible() ? b->text() : QString();
}

} // namespace

// Each test makes its own GuiFixture and signs in again, so request counts and changed sample data
// do not pass from one test to the next. Qt Test runs the private slots and repeats a test for
// each row of the function with the same name and the ending _data.
class TestAdministrareCatalog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row. Settings outlive a fixture, so a
    // reset password stored by one test would otherwise still be there for the next.
    void init() { QSettings().remove(QStringLiteral("administrare_parola_reset")); }

    // An entry or personal data typed and then "Renunță" / "Închide": "Nu"
    // keeps the dialog with the text, "Da" closes it; untouched, no question.
    void closingAsksAboutTypedInput_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("answer");
        // Two dialogs with three rows each give six runs, named for example "intrareDialog_nu".
        // The answer in the untouched rows plays no part in what is expected.
        for (const char *d : {"intrareDialog", "dateDialog"}) {
            const QByteArray n(d);
            QTest::newRow((n + "_neatins").constData()) << QString::fromLatin1(d) << false << false;
            QTest::newRow((n + "_nu").constData()) << QString::fromLatin1(d) << true << false;
            QTest::newRow((n + "_da").constData()) << QString::fromLatin1(d) << true << true;
        }
    }
    void closingAsksAboutTypedInput()
    {
        QFETCH(QString, dialogName);
        QFETCH(bool, typed);
        QFETCH(bool, answer);
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        const bool intrare = dialogName == QLatin1String("intrareDialog");
        // The tab is shown first and the class picked afterwards, so the pick has to fill a tab
        // that is already open. The personal data tab goes the same way.
        showTab(s, intrare ? 1 : 2);
        pick(s, 0);
        if (intrare) {
            QVERIFY(tab<Admin::TabMiscari>(s));
            QVERIFY(f.click(QStringLiteral("miscariAdauga")));
        } else {
            auto *t = tab<Admin::TabDatePersonale>(s);
            QVERIFY(t);
            // value(0) takes the first student's button and gives null on an empty list, where
            // at(0) would be out of range.
            GuiFixture::click(t->findChildren<QPushButton *>(QStringLiteral("dateEditeaza")).value(0));
        }
        // The dialog may be deleted once closed. QPointer then turns null, so the checks below can
        // still ask about it.
        QPointer<QDialog> d = dialog(f, dialogName);
        QVERIFY(d);
        // A dialog kept open goes with the test, not by a close that would ask again.
        const auto drop = qScopeGuard([&d] { delete d.data(); });
        const QString field = intrare ? QStringLiteral("intrareNume") : QStringLiteral("datePrenume2");
        if (typed)
            setText(d, field, QStringLiteral("Ioana"));
        // An untouched dialog should not ask at all. If it did, the "no" prepared here would keep
        // it open and the check below would fail, so an unwanted question is caught.
        Dialogs::setNextConfirm(typed ? answer : false);
        QVERIFY(f.click(intrare ? QStringLiteral("movementCancel") : QStringLiteral("dateInchide")));
        QApplication::processEvents();
        // Only typed text answered with "no" keeps the dialog. Typed with "yes", or not typed at
        // all, must close it, and since the closing may take some turns of the loop, the state is
        // polled.
        const bool stays = typed && !answer;
        QVERIFY(TestWait::until([&] { return stays == (d && d->isVisible()); }));
        if (stays)
            QCOMPARE(d->findChild<QLineEdit *>(field)->text(), QStringLiteral("Ioana"));
    }

    void landsHomeWithThePicker()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        QCOMPARE(f.location(), QStringLiteral("/administrare-catalog"));
        // The class list is asked for by the id of the school year, 7 in the sample, while the
        // label shows the year's name.
        QCOMPARE(f.server().last(QStringLiteral("admin_clase"))->queryValue(QStringLiteral("id_an_scolar")), QStringLiteral("7"));
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("adminAn"))->text(), QStringLiteral("2026/2027"));
        auto *c = s->findChild<QComboBox *>(QStringLiteral("adminClasaPicker"));
        // Other tests pick by these positions: 0 is class 5011 with four students, 1 is the empty
        // class, 2 is class 5013 with two students, and 3 is the imported class whose id is no
        // number.
        QCOMPARE(pickerTexts(c), (QStringList{"a IX-a A  (4 elevi)", "a X-a B  (0 elevi)", "a VI-a A  (2 elevi)",
                                              "a XII-a (import vechi)  (0 elevi)"}));
        // Index -1 means that nothing is chosen, and QComboBox shows its placeholder only in that
        // state. Were a class preselected, the tab below would load students instead of asking for
        // a class.
        QCOMPARE(c->currentIndex(), -1);
        QCOMPARE(c->placeholderText(), QStringLiteral("Alege clasa…"));
        // The class tabs ask for a class first; nothing is loaded for them.
        QCOMPARE(shownText(s->currentTab(), QStringLiteral("adminPrompt")),
                 QStringLiteral("Alege o clasă pentru a administra blocajul elevilor."));
        QCOMPARE(f.server().count(QStringLiteral("admin_elevi")), 0);
        f.shot(QStringLiteral("admin_fara_clasa"));
    }

    // The class list opens inside the screen, whatever the window's size,
    // and each count is the number of students the class tabs list.
    void classPopupStaysOnScreenAndCountsWhatIsListed()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        const QRect avail = f.window().screen()->availableGeometry();
        // The window fills the same rectangle the popup is later measured against, so the picker
        // lies where it would on a maximised screen.
        f.window().setGeometry(avail);
        auto *c = s->findChild<QComboBox *>(QStringLiteral("adminClasaPicker"));
        QTRY_VERIFY(c->isVisible());
        c->showPopup();
        // The view is a child of the popup's own top-level window. That window has the position
        // and size to check, not the view.
        QWidget *popup = c->view()->window();
        QTRY_VERIFY(popup->isVisible());
        QCoreApplication::processEvents();
        if (const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR"); !dir.isEmpty()) {
            // The screen as the user sees it: the window with the list over it.
            QPixmap screen(avail.size());
            screen.fill(Qt::darkGray);
            QPainter p(&screen);
            // Both widgets have their positions in screen coordinates, while the picture starts at
            // the corner of the available area. With that corner at (0, 30), a popup at (200, 90)
            // is drawn at (200, 60).
            p.drawPixmap(f.window().geometry().topLeft() - avail.topLeft(), f.window().grab());
            p.drawPixmap(popup->geometry().topLeft() - avail.topLeft(), popup->grab());
            // Painting has to end before the pixmap is saved, as the painter still holds it until
            // then.
            p.end();
            screen.save(dir + QStringLiteral("/admin_clase_popup_%1.png").arg(avail.width()));
        }
        // contains() demands that the whole frame lies inside, not just a corner of it. On failure
        // the message gives the popup's place and size beside the size of the area.
        QVERIFY2(avail.contains(popup->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                        .arg(popup->x())
                                                                        .arg(popup->y())
                                                                        .arg(popup->width())
                                                                        .arg(popup->height())
                                                                        .arg(avail.width())
                                                                        .arg(avail.height())));
        c->hidePopup();
        // These are the two classes with students. The label's number comes with the class list
        // and the switches from the student list, so the comparison ties two separate answers
        // together: 4 for index 0 and 2 for index 2.
        for (int i : {0, 2}) {
            pick(s, i);
            auto *t = tab<Admin::TabBlocaj>(s);
            QVERIFY(t);
            QVERIFY2(c->itemText(i).endsWith(QStringLiteral("(%1 elevi)").arg(switches(t).size())), qPrintable(c->itemText(i)));
        }
    }

    void noSchoolYear()
    {
        GuiFixture f;
        // Set before home(), because the year is read during the first load. An empty list leaves
        // the screen without a year, shown as a dash, and the class list is still asked for with
        // the id 0.
        f.server().on(kSec, QStringLiteral("an_scolar"), fake::Reply::ok(boost::json::object{{"ani", boost::json::array()}}));
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("adminAn"))->text(), QStringLiteral("—"));
        QCOMPARE(f.server().last(QStringLiteral("admin_clase"))->queryValue(QStringLiteral("id_an_scolar")), QStringLiteral("0"));
    }

    void tabsAreMadeOnShowAndForAnotherClass()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        pick(s, 0);
        QVERIFY(tab<Admin::TabBlocaj>(s));
        // The tab shown before any class was picked may count too, so the later checks compare
        // with this value and not with a fixed number.
        const int made = s->tabsMade();
        QCOMPARE(f.server().count(QStringLiteral("admin_elevi")), 1);
        pick(s, 0); // the same class: nothing new
        QCOMPARE(s->tabsMade(), made);
        QCOMPARE(f.server().count(QStringLiteral("admin_elevi")), 1);
        pick(s, 2);
        QVERIFY(tab<Admin::TabBlocaj>(s));
        // Another class costs exactly one new tab, and the request names that class: index 2 is
        // 5013.
        QCOMPARE(s->tabsMade(), made + 1);
        QCOMPARE(f.server().last(QStringLiteral("admin_elevi"))->queryValue(QStringLiteral("id_clasa")), QStringLiteral("5013"));
        showTab(s, 3);
        QVERIFY(qobject_cast<Admin::TabRestrictii *>(s->currentTab()));
        // The read must have reached the server before the tab is left. Otherwise the count of 2
        // checked further down would depend on timing.
        QVERIFY(f.server().waitFor(QStringLiteral("admin_get_setari")));
        showTab(s, 0); // shown again: made anew, loaded anew
        QVERIFY(tab<Admin::TabBlocaj>(s));
        // Three loads: the first class, the other class, and the blocking tab shown again. Picking
        // the same class twice added none.
        QCOMPARE(f.server().count(QStringLiteral("admin_elevi")), 3);
        showTab(s, 3);
        QTRY_COMPARE(f.server().count(QStringLiteral("admin_get_setari")), 2);
        // A class whose id is no number: the class tabs behave as without one.
        showTab(s, 0);
        pick(s, 3);
        QCOMPARE(shownText(s->currentTab(), QStringLiteral("adminPrompt")),
                 QStringLiteral("Alege o clasă pentru a administra blocajul elevilor."));
        // The fifth tab is opened while a class with an unusable id is chosen, and only its
        // presence is checked.
        showTab(s, 4);
        QVERIFY(s->currentTab());
        f.shot(QStringLiteral("admin_locatii"));
    }

    void blockingOneStudent()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        pick(s, 0);
        auto *t = tab<Admin::TabBlocaj>(s);
        QVERIFY(t);
        // The counter gives blocked over listed students. Of the four rows the second and third
        // start blocked, so the first can be switched on below.
        QCOMPARE(shownText(t, QStringLiteral("blocajCounter")), QStringLiteral("2 / 4 blocați"));
        QCOMPARE(shownText(t, QStringLiteral("blocajIesit")), QStringLiteral("ieșit din clasă"));
        QList<ToggleSwitch *> sw = switches(t);
        QCOMPARE(sw.size(), 4);
        QCOMPARE(sw.at(1)->isChecked(), true);  // "1" as text
        QCOMPARE(sw.at(3)->isChecked(), false); // "da"
        // A blocked student's switch is drawn in the red of "Blocat", not in green.
        const QColor track = sw.at(1)->grab().toImage().pixelColor(sw.at(1)->width() / 4, sw.at(1)->height() / 2);
        QVERIFY2(track.red() > 150 && track.green() < 80, qPrintable(track.name()));
        f.shot(QStringLiteral("admin_blocaj"));
        GuiFixture::click(sw.at(0));
        QVERIFY(sw.at(0)->isChecked()); // moved before the answer
        const fake::Request *r = f.waitForRequest(QStringLiteral("admin_blocat_set"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("id_elevi_siiir"), QStringLiteral("70001"));
        QCOMPARE(r->bodyText("blocat"), QStringLiteral("1"));
        QCOMPARE(r->bodyText("id_an_scolar"), QStringLiteral("7"));
        // The switch already moved on the click, so seeing it on proves nothing by itself. The
        // pause leaves time for the answer to arrive, and a wrong revert would show after it.
        QTest::qWait(100);
        QVERIFY(sw.at(0)->isChecked());
        // One more than the two blocked at the start, while the total stays at four.
        QCOMPARE(shownText(t, QStringLiteral("blocajCounter")), QStringLiteral("3 / 4 blocați"));
    }

    void aRefusalRevertsItsOwnRowWhileAnotherRuns()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        pick(s, 0);
        auto *t = tab<Admin::TabBlocaj>(s);
        QVERIFY(t);
        // The refusal is held until the acceptance has been taken.
        auto late = std::make_unique<QObject>();
        // A reply with until() is held back for as long as the given object lives, and destroying
        // the object lets it go. This lets the second request be answered before the first.
        f.server().onQueue(kSec, QStringLiteral("admin_blocat_set"),
                           {fake::Reply::refused(QStringLiteral("Anul școlar este închis.")).until(late.get()),
                            fake::Reply::ok(boost::json::object{{"randuri", 1}})});
        QList<ToggleSwitch *> sw = switches(t);
        GuiFixture::click(sw.at(0)); // refused, late
        // The second row's save starts once the first's has reached the
        // server: the queue's refusal is the first row's.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("admin_blocat_set")) == 1; }));
        GuiFixture::click(sw.at(1)); // accepted first
        QTRY_COMPARE(f.server().count(QStringLiteral("admin_blocat_set")), 2);
        // Two requests were sent and one reply is still pending. That one is the held refusal, so
        // the acceptance for the second row has been taken by now.
        QVERIFY(TestWait::until([&] { return TestWait::repliesPending(f) == 1; }));
        late.reset();
        QTRY_VERIFY(bar(s)->isVisible());
        QCOMPARE(bar(s)->text(), QStringLiteral("Eroare la salvare: Anul școlar este închis."));
        QCOMPARE(sw.at(0)->isChecked(), false);
        QCOMPARE(sw.at(1)->isChecked(), false);
        // The student's own record is checked as well as the switch, so the drawing and the data
        // cannot drift apart unnoticed.
        QCOMPARE(t->elevi().at(1).blocat(), false);
        // The count starts at 2, goes to 3 when the first row is switched on, back to 2 when the
        // second is switched off, and to 1 when the first is reverted. Restoring the whole list as
        // it was before the first click would give 2 again.
        QCOMPARE(shownText(t, QStringLiteral("blocajCounter")), QStringLiteral("1 / 4 blocați"));
    }

    void wholeClass_data()
    {
        QTest::addColumn<bool>("blocat");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // The class lists four students, so a message with 17 can come only from the reply and not
        // from counting rows.
        QTest::newRow("block") << true << "blocajClasa"
                               << "Blocați: 17 elevi.";
        QTest::newRow("unblock") << false << "deblocajClasa"
                                 << "Deblocați: 17 elevi.";
    }
    void wholeClass()
    {
        QFETCH(bool, blocat);
        QFETCH(QString, button);
        QFETCH(QString, message);
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        pick(s, 0);
        auto *t = tab<Admin::TabBlocaj>(s);
        QVERIFY(t);
        // The server's count is shown, whatever the rows; its answer is held
        // while the busy state is looked at.
        auto held = std::make_unique<QObject>();
        f.server().on(kSec, QStringLiteral("admin_blocat_clasa"),
                      fake::Reply::ok(boost::json::object{{"randuri", 17}}).until(held.get()));
        // The question is first answered with "no", and after a short pause no request may have
        // been sent. The second click with "yes" then has to be the first one that reaches the
        // server.
        Dialogs::setNextConfirm(false);
        QVERIFY(f.click(button));
        QTest::qWait(50);
        QCOMPARE(f.server().count(QStringLiteral("admin_blocat_clasa")), 0);
        Dialogs::setNextConfirm(true);
        QVERIFY(f.click(button));
        // Busy has to be set by the click itself, before the request is seen. The row switches are
        // disabled meanwhile, so no single save can cross the one for the whole class.
        QVERIFY(t->isBusy());
        QVERIFY(!switches(t).at(0)->isEnabled());
        const fake::Request *r = f.waitForRequest(QStringLiteral("admin_blocat_clasa"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("blocat"), blocat ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(r->bodyText("id_clasa"), QStringLiteral("5011"));
        // The request has arrived but its reply is held, so the tab must still be busy. It may
        // become free only after the release below.
        QVERIFY(t->isBusy());
        held.reset();
        QTRY_VERIFY(!t->isBusy());
        QCOMPARE(bar(s)->text(), message);
        // All rows must follow, including those already in the wanted state: blocking changes the
        // first and fourth, unblocking the second and third.
        for (ToggleSwitch *w : switches(t))
            QCOMPARE(w->isChecked(), blocat);
    }

    void emptyClassAsksNothing()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        pick(s, 1);
        auto *t = tab<Admin::TabBlocaj>(s);
        QVERIFY(t);
        QCOMPARE(shownText(t, QStringLiteral("blocajCounter")), QStringLiteral("0 / 0 blocați"));
        QCOMPARE(shownText(t, QStringLiteral("adminEmpty")), QStringLiteral("Nu sunt elevi în această clasă."));
        f.shot(QStringLiteral("admin_blocaj_gol"));
        QVERIFY(f.click(QStringLiteral("blocajClasa")));
        // A question or a request might come a few turns later, so their absence is checked only
        // after a pause.
        QTest::qWait(50);
        QVERIFY(!f.find<QWidget>(QStringLiteral("blocajClasaDialog")));
        QCOMPARE(f.server().count(QStringLiteral("admin_blocat_clasa")), 0);
    }

    // An empty expected error means that some message must appear but its wording is left to the
    // validator. The other rows fix the exact text.
    void entryDialogChecks_data()
    {
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("prenume");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "Completați CNP, numele și primul prenume.";
        // The required fields come before the CNP check.
        QTest::newRow("bad cnp, no name") << "123"
                                          << "  "
                                          << "Ana"
                                          << "Completați CNP, numele și primul prenume.";
        // The last digit of a CNP is a control digit. The first twelve digits, weighted by 2 7 9 1
        // 4 6 3 5 8 2 7 9, add up to 207, and 207 modulo 11 is 9. Ending in 8, this number has the
        // right length and still fails.
        QTest::newRow("bad cnp") << "5090915040038"
                                 << "Pop"
                                 << "Ana"
                                 << "";
    }
    void entryDialogChecks()
    {
        QFETCH(QString, cnp);
        QFETCH(QString, nume);
        QFETCH(QString, prenume);
        QFETCH(QString, error);
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        showTab(s, 1);
        pick(s, 0);
        QVERIFY(tab<Admin::TabMiscari>(s));
        QVERIFY(f.click(QStringLiteral("miscariAdauga")));
        QDialog *d = dialog(f, QStringLiteral("intrareDialog"));
        QVERIFY(d);
        setText(d, QStringLiteral("intrareCnp"), cnp);
        setText(d, QStringLiteral("intrareNume"), nume);
        setText(d, QStringLiteral("intrarePrenume1"), prenume);
        QVERIFY(f.click(QStringLiteral("intrareAdauga")));
        if (error.isEmpty())
            QVERIFY(!dialogError(d).isEmpty()); // the validator's own message
        else
            QCOMPARE(dialogError(d), error);
        // A failed check leaves the dialog open for correction and sends nothing.
        QVERIFY(d->isVisible());
        QCOMPARE(f.server().count(QStringLiteral("admin_elev_intrare")), 0);
        f.shot(QStringLiteral("admin_intrare_eroare"), d);
    }

    void entryAndExitFollowThePicker()
    {
        GuiFixture f;
        // The day is fixed before the screen is made, so the dates the dialogs fill in are known:
        // 2026-11-03 on the wire and 03.11.2026 on screen. The last line of the test takes the
        // fixed time away again.
        Clock::setForTests({QDateTime(QDate(2026, 11, 3), QTime(9, 0)), std::nullopt});
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        showTab(s, 1);
        pick(s, 0);
        auto *t = tab<Admin::TabMiscari>(s);
        QVERIFY(t);
        QCOMPARE(f.server().count(QStringLiteral("admin_motive_iesire")), 1);
        QCOMPARE(shownText(t, QStringLiteral("miscariHeader")), QStringLiteral("4 elevi în „a IX-a A\""));
        QStringList exits;
        for (QLabel *l : t->findChildren<QLabel *>(QStringLiteral("miscariIesire")))
            if (l->isVisibleTo(t))
                exits << l->text();
        // The reason and the day are shown only where they are recorded. The second student has
        // neither, which leaves the bare word.
        QCOMPARE(exits, (QStringList{"Ieșit — Transfer la altă unitate (15.10.2026)", "Ieșit"}));
        f.shot(QStringLiteral("admin_miscari"));

        QVERIFY(f.click(QStringLiteral("miscariAdauga")));
        QDialog *d = dialog(f, QStringLiteral("intrareDialog"));
        QVERIFY(d);
        f.shot(QStringLiteral("admin_intrare"), d);
        // The CNP the server refuses: everything stays as typed.
        setText(d, QStringLiteral("intrareCnp"), QStringLiteral(" 5010101040011 "));
        setText(d, QStringLiteral("intrareNume"), QStringLiteral("  Marin "));
        setText(d, QStringLiteral("intrarePrenume1"), QStringLiteral(" Luca"));
        d->findChild<QPlainTextEdit *>(QStringLiteral("intrareMentiuni"))->setPlainText(QStringLiteral("  venit prin transfer  "));
        QVERIFY(f.click(QStringLiteral("intrareAdauga")));
        QVERIFY(f.waitForRequest(QStringLiteral("admin_elev_intrare")));
        QTRY_COMPARE(dialogError(d), QStringLiteral("CNP-ul există deja în baza de date a unității."));
        // The fields have to be usable again after the refusal, with the spaces as typed, since
        // trimming concerns only what is sent.
        QVERIFY(d->findChild<QLineEdit *>(QStringLiteral("intrareNume"))->isEnabled());
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("intrareNume"))->text(), QStringLiteral("  Marin "));
        setText(d, QStringLiteral("intrareCnp"), QStringLiteral("6100305040028 "));
        // Without this the wait below could be met by the refused request. The counts start again
        // from zero too, and the later checks on the class list and the exit reasons rely on that.
        f.server().clearRequests();
        QVERIFY(f.click(QStringLiteral("intrareAdauga")));
        const fake::Request *r = f.waitForRequest(QStringLiteral("admin_elev_intrare"));
        QVERIFY(r);
        // The CNP and the names travel without the spaces around them, while the remarks further
        // down go exactly as typed.
        QCOMPARE(r->bodyText("cnp"), QStringLiteral("6100305040028"));
        QCOMPARE(r->bodyText("nume"), QStringLiteral("Marin"));
        QCOMPARE(r->bodyText("prenume1"), QStringLiteral("Luca"));
        QCOMPARE(r->bodyText("mentiuni"), QStringLiteral("  venit prin transfer  "));
        QCOMPARE(r->bodyText("data_intrarii"), QStringLiteral("2026-11-03"));
        QCOMPARE(r->bodyText("id_clasa"), QStringLiteral("5011"));
        QCOMPARE(r->bodyText("id_an_scolar"), QStringLiteral("7"));
        QVERIFY(f.waitForRequest(QStringLiteral("admin_clase")));
        // The reload keeps the same class chosen, and its label grows from 4 to 5 students.
        QTRY_COMPARE(s->findChild<QComboBox *>(QStringLiteral("adminClasaPicker"))->currentText(),
                     QStringLiteral("a IX-a A  (5 elevi)"));
        QCOMPARE(bar(s)->text(), QStringLiteral("Elev adăugat în clasă."));
        // Asked for again so that the wait covers the reload of the student list, which has to be
        // over before its size is read.
        t = tab<Admin::TabMiscari>(s);
        QCOMPARE(t->elevi().size(), 5);
        // The reasons are held for the tab's life.
        QCOMPARE(f.server().count(QStringLiteral("admin_motive_iesire")), 0);

        // The exit of the first student, who has no recorded reason.
        QPushButton *out = t->findChildren<QPushButton *>(QStringLiteral("miscariScoate")).value(0);
        QVERIFY(out);
        GuiFixture::click(out);
        d = dialog(f, QStringLiteral("iesireDialog"));
        QVERIFY(d);
        // The day shows as every date on screen; it travels as yyyy-MM-dd.
        QCOMPARE(d->findChild<DateField *>(QStringLiteral("iesireData"))->displayText(), QStringLiteral("03.11.2026"));
        QVERIFY(f.click(QStringLiteral("iesireScoate")));
        // No reason is chosen when the dialog opens. The check is made in the dialog, so no exit
        // request goes out.
        QCOMPARE(dialogError(d), QStringLiteral("Alegeți motivul ieșirii."));
        QCOMPARE(f.server().count(QStringLiteral("admin_elev_iesire")), 0);
        f.shot(QStringLiteral("admin_iesire"), d);
        d->findChild<QComboBox *>(QStringLiteral("iesireMotiv"))->setCurrentIndex(0);
        QVERIFY(f.click(QStringLiteral("iesireScoate")));
        r = f.waitForRequest(QStringLiteral("admin_elev_iesire"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("id_elevi_siiir"), QStringLiteral("70001"));
        QCOMPARE(r->bodyText("motivul_iesirii"), QStringLiteral("1"));
        QCOMPARE(r->bodyText("data_iesirii"), QStringLiteral("2026-11-03"));
        // The picker reloads; the student stays listed, so the count stays.
        QTRY_COMPARE(bar(s)->text(), QStringLiteral("Elev scos din clasă."));
        // Counted since the requests were cleared: one reload after the entry and one after the
        // exit.
        QTRY_COMPARE(f.server().count(QStringLiteral("admin_clase")), 2);
        QTRY_COMPARE(s->findChild<QComboBox *>(QStringLiteral("adminClasaPicker"))->currentText(),
                     QStringLiteral("a IX-a A  (5 elevi)"));
        // The time was set through a static call and would outlast this fixture, so the following
        // tests need it taken back.
        Clock::setForTests({});
    }

    void personalDataWithAnAccount()
    {
        GuiFixture f;
        // Stored before the screen is made, so that the button and the question can show it.
        AdministrarePrefs::setParolaReset(QStringLiteral("9507"));
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        showTab(s, 2);
        pick(s, 0);
        auto *t = tab<Admin::TabDatePersonale>(s);
        QVERIFY(t);
        f.shot(QStringLiteral("admin_date"));
        GuiFixture::click(t->findChildren<QPushButton *>(QStringLiteral("dateEditeaza")).value(0));
        QDialog *d = dialog(f, QStringLiteral("dateDialog"));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("dateEmail"))->text(), QStringLiteral("parinte.vasilescu@example.ro"));
        auto *reset = d->findChild<QPushButton *>(QStringLiteral("dateReset"));
        QCOMPARE(reset->text(), QStringLiteral("Resetează parola la 9507"));
        f.shot(QStringLiteral("admin_date_dialog"), d);
        // The question names the student by the fields as edited.
        setText(d, QStringLiteral("dateNumeField"), QStringLiteral("Vasilescu-Pop"));
        setText(d, QStringLiteral("datePrenume1"), QStringLiteral("Ana Maria"));
        GuiFixture::click(reset);
        // This question opens over the data dialog and is answered through its button, because its
        // text has to be read first. The data dialog must still be there afterwards.
        QDialog *q = dialog(f, QStringLiteral("resetDialog"));
        QVERIFY(q);
        QCOMPARE(q->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
                 QStringLiteral("Resetezi parola elevului „Vasilescu-Pop Ana Maria\" la „9507\"? Elevul se va putea loga "
                                "cu CNP + 9507 și își va putea schimba parola."));
        GuiFixture::click(q->findChild<QPushButton *>(QStringLiteral("confirmYes")));
        const fake::Request *r = f.waitForRequest(QStringLiteral("admin_cont_reset_parola"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("id_elevi_siiir"), QStringLiteral("70001"));
        QVERIFY(!r->bodyAsText().contains(QStringLiteral("9507"))); // never sent
        // The server sets the password; the client does not claim to know it.
        QTRY_COMPARE(bar(s)->text(), QStringLiteral("Parola a fost resetată."));
        QVERIFY(d->isVisible()); // stays for a save or a close

        // The e-mail refused after the identity was saved: the dialog stays.
        f.server().on(kSec, QStringLiteral("admin_cont_email_set"),
                      fake::Reply::refused(QStringLiteral("Adresa de email nu este validă.")));
        setText(d, QStringLiteral("dateCnp"), QStringLiteral(" 5090915040039 "));
        setText(d, QStringLiteral("dateEmail"), QStringLiteral("  gresit "));
        QVERIFY(f.click(QStringLiteral("dateSalveaza")));
        QVERIFY(f.waitForRequest(QStringLiteral("admin_cont_email_set")));
        QTRY_COMPARE(dialogError(d), QStringLiteral("Adresa de email nu este validă."));
        r = f.server().last(QStringLiteral("admin_elev_date_set"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("cnp"), QStringLiteral("5090915040039"));
        QCOMPARE(r->bodyText("nume"), QStringLiteral("Vasilescu-Pop"));
        QCOMPARE(f.server().last(QStringLiteral("admin_cont_email_set"))->bodyText("email"), QStringLiteral("gresit"));
        QVERIFY(d->isVisible());
        QVERIFY(d->findChild<QLineEdit *>(QStringLiteral("dateCnp"))->isEnabled());
        f.shot(QStringLiteral("admin_date_eroare"), d);
        // Closing reloads the list.
        const int loads = f.server().count(QStringLiteral("admin_elevi"));
        Dialogs::setNextConfirm(true); // typed and refused: closing asks
        QVERIFY(f.click(QStringLiteral("dateInchide")));
        QTRY_COMPARE(f.server().count(QStringLiteral("admin_elevi")), loads + 1);
    }

    void personalDataWithoutAnAccount()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        showTab(s, 2);
        pick(s, 0);
        auto *t = tab<Admin::TabDatePersonale>(s);
        QVERIFY(t);
        // `exista` comes as 1: no account.
        GuiFixture::click(t->findChildren<QPushButton *>(QStringLiteral("dateEditeaza")).value(1));
        QDialog *d = dialog(f, QStringLiteral("dateDialog"));
        QVERIFY(d);
        // findChild also finds hidden widgets, so this checks that the e-mail field and the reset
        // button were not made at all.
        QVERIFY(!d->findChild<QLineEdit *>(QStringLiteral("dateEmail")));
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("dateReset")));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("dateFaraCont"))->text(),
                 QStringLiteral("Elevul nu are cont (cont_elev) pentru acest CNP."));
        setText(d, QStringLiteral("dateNumeField"), QString());
        QVERIFY(f.click(QStringLiteral("dateSalveaza")));
        QCOMPARE(dialogError(d), QStringLiteral("Completați CNP, numele și primul prenume."));
        setText(d, QStringLiteral("dateNumeField"), QStringLiteral(" Radu "));
        QVERIFY(f.click(QStringLiteral("dateSalveaza")));
        QVERIFY(f.waitForRequest(QStringLiteral("admin_elev_date_set")));
        const QPointer<QDialog> gone(d); // deleted once closed
        QTRY_VERIFY(!gone);
        QCOMPARE(f.server().last(QStringLiteral("admin_elev_date_set"))->bodyText("nume"), QStringLiteral("Radu"));
        // Without an account a save consists of the identity request alone.
        QCOMPARE(f.server().count(QStringLiteral("admin_cont_email_set")), 0);
        QCOMPARE(bar(s)->text(), QStringLiteral("Date personale salvate."));
    }

    void absenceRegime()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        // No class is picked here, since the absence regime does not depend on one.
        showTab(s, 3);
        auto *t = qobject_cast<Admin::TabRestrictii *>(s->currentTab());
        QVERIFY(t);
        // The value stays empty until the read is answered, so an unread regime differs from a
        // restricted one, which is false.
        QTRY_VERIFY(t->nerestrictionat().has_value());
        QCOMPARE(*t->nerestrictionat(), false);
        QCOMPARE(shownText(t, QStringLiteral("restrictiiTitlu")), QStringLiteral("RESTRICȚIONAT (recomandat)"));
        f.shot(QStringLiteral("admin_restrictii"));
        // The answer is held while the busy state is looked at.
        auto held = std::make_unique<QObject>();
        f.server().on(kSec, QStringLiteral("admin_set_absent_oricand"), fake::Reply::ok().until(held.get()));
        auto *sw = t->findChild<ToggleSwitch *>(QStringLiteral("restrictiiSwitch"));
        GuiFixture::click(sw);
        // The title changes with the click, before the answer, and the tab stays busy until the
        // held reply is let go.
        QVERIFY(t->isBusy());
        QCOMPARE(shownText(t, QStringLiteral("restrictiiTitlu")), QStringLiteral("NERESTRICȚIONAT — absențe oricând"));
        const fake::Request *r = f.waitForRequest(QStringLiteral("admin_set_absent_oricand"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("valoare"), QStringLiteral("1"));
        QVERIFY(t->isBusy());
        held.reset();
        QTRY_VERIFY(!t->isBusy());
        QCOMPARE(bar(s)->text(), QStringLiteral("Editare absențe: NERESTRICȚIONAT."));
        // Refused: back to the former regime.
        f.server().on(kSec, QStringLiteral("admin_set_absent_oricand"), fake::Reply::refused(QStringLiteral("Nu aveți drept.")));
        // The switch is looked up again, so the click does not depend on the former widget having
        // outlived the save.
        GuiFixture::click(t->findChild<ToggleSwitch *>(QStringLiteral("restrictiiSwitch")));
        QTRY_VERIFY(!t->isBusy());
        // The first change was accepted and gave true. The refused click asked for false, so the
        // value has to be true again.
        QCOMPARE(*t->nerestrictionat(), true);
        QCOMPARE(bar(s)->text(), QStringLiteral("Eroare: Nu aveți drept."));
    }

    void aFailedRegimeReadOffersNoSwitch()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        // Set after home() and before the tab is shown, because showing the tab starts the read.
        // The first read meets a 502 with a page that is no JSON, and the retry gets a proper
        // answer.
        f.server().onQueue(kSec, QStringLiteral("admin_get_setari"),
                           {fake::Reply::text("<html>502</html>", 502),
                            fake::Reply::ok(boost::json::object{{"intro_absent_oricand", 1}})});
        showTab(s, 3);
        auto *t = qobject_cast<Admin::TabRestrictii *>(s->currentTab());
        QTRY_VERIFY(t->readFailed());
        // With no regime read there is no state to draw, so the user gets a retry button in place
        // of a switch.
        QVERIFY(!f.find<ToggleSwitch>(QStringLiteral("restrictiiSwitch")));
        QVERIFY(bar(s)->text().startsWith(QStringLiteral("Eroare: ")));
        f.shot(QStringLiteral("admin_restrictii_eroare"));
        QCOMPARE(f.server().count(QStringLiteral("admin_set_absent_oricand")), 0);
        // The rebuilt card's widgets are shown on the next turn of the loop.
        QTRY_VERIFY(f.find(QStringLiteral("restrictiiRetry")));
        QVERIFY(f.click(QStringLiteral("restrictiiRetry")));
        QTRY_VERIFY(t->nerestrictionat().has_value());
        // The number 1 in the answer is read as unrestricted.
        QCOMPARE(*t->nerestrictionat(), true);
    }

    void keyboardPicksAClassAndTogglesABlock()
    {
        GuiFixture f;
        AdministrareCatalogScreen *s = home(f);
        QVERIFY(s);
        auto *c = s->findChild<QComboBox *>(QStringLiteral("adminClasaPicker"));
        c->setFocus();
        // From no choice at all, the Down key goes to the first class. The key press replaces
        // pick(), so the combo box sends its own signals here.
        QTest::keyClick(c, Qt::Key_Down);
        // Both conditions are needed before tab() is called: the class must have been taken and
        // the blocking tab must be the current one.
        QTRY_VERIFY(qobject_cast<Admin::TabBlocaj *>(s->currentTab()) && s->selectata());
        auto *t = tab<Admin::TabBlocaj>(s);
        QVERIFY(t);
        ToggleSwitch *first = switches(t).value(0);
        QVERIFY(first);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Space);
        QVERIFY(f.waitForRequest(QStringLiteral("admin_blocat_set")));
        auto *tabs = s->findChild<QTabBar *>(QStringLiteral("adminTabs"));
        tabs->setFocus();
        // One step to the right of the blocking tab is the movements tab, which must be current
        // straight after the key.
        QTest::keyClick(tabs, Qt::Key_Right);
        QVERIFY(qobject_cast<Admin::TabMiscari *>(s->currentTab()));
    }
};

// Makes the application object and the main function that runs the test class. The include after
// it is needed because a Q_OBJECT class declared in a .cpp file has its generated code compiled in
// the same file.
QTEST_MAIN(TestAdministrareCatalog)
#include "test_administrare_catalog.moc"
