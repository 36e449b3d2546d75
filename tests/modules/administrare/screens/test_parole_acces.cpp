// "Contul meu" against the sample platform: reached from the catalogue
// administration, the library and the canteen with the role's own label;
// the password dialog's checks in their order, what goes on the wire, the
// recovery e-mail with a failed read that keeps saving off, and no request
// at all without a session. VELATRO_SHOTS_DIR saves pictures.
#include "event_wait.h"
#include "gui_fixture.h"

#include "core/session/app_context.h"
#include "modules/administrare/screens/parole_acces_screen.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QDialog>
#include <QMainWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// Drives the account screen through its widgets, found by object name, and judges it by the texts
// shown and the requests the fixture's server recorded. openAs starts the fixture, signs in with
// one role, pushes the route and hands over to current, which returns the screen once its load is
// over; typePasswords and dialogError then work the dialog that schimbaParola returns. Each test
// builds its own GuiFixture, so scripted replies and request counts don't carry over. Replies
// meant for the first e-mail read must be queued before openAs, because the screen reads it while
// opening.
const QString kSec = SamplePlatform::secretariat;

// For pictures at another window size: VELATRO_SHOTS_SIZE=800x600.
void shotSize(GuiFixture &f)
{
    // An unset variable splits into one single part, so the size check below leaves the window
    // alone. 800x600 gives two parts and resizes; a part that is no number becomes 0 through
    // toInt.
    const QStringList wh = qEnvironmentVariable("VELATRO_SHOTS_SIZE").split(u'x');
    if (wh.size() == 2)
        f.window().resize(wh.at(0).toInt(), wh.at(1).toInt());
}

// Returns the router's current screen, ready to be inspected, or null when it is of another class
// or its load doesn't end in the time TestWait::until allows.
ParoleAccesScreen *current(GuiFixture &f)
{
    // Resized before the wait, so the layout already has the picture's size when a test calls
    // shot.
    shotSize(f);
    auto *s = qobject_cast<ParoleAccesScreen *>(f.router().currentScreen());
    if (s && !TestWait::until([s] { return !s->isLoading(); }))
        return nullptr;
    // Delivers the events still queued when the load ends, so that texts and visibility are up to
    // date for the caller.
    QCoreApplication::processEvents();
    return s;
}

// The order is fixed: the server must run before the sign-in, and the session must exist before
// the route is pushed. The check stops at the first failure, so a null result means a failed setup
// and has to be verified before use.
ParoleAccesScreen *openAs(GuiFixture &f, Velatro3Mod mod)
{
    if (!f.start() || !f.signInSecretar(mod))
        return nullptr;
    f.push(QStringLiteral("/parole-acces"));
    return current(f);
}

// Gives an empty text both when there is no message bar and when it is hidden, so an old text in a
// hidden bar isn't taken for an error. isVisible also needs the dialog itself to be on screen.
QString dialogError(QDialog *d)
{
    auto *b = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"));
    return b && b->isVisible() ? b->text() : QString();
}

// Takes the current password, the new one and its repetition, in that order. setText replaces the
// content instead of appending, so it can be called again on the same dialog.
void typePasswords(QDialog *d, const QString &a, const QString &b, const QString &c)
{
    d->findChild<QLineEdit *>(QStringLiteral("parolaActuala"))->setText(a);
    d->findChild<QLineEdit *>(QStringLiteral("parolaNoua"))->setText(b);
    d->findChild<QLineEdit *>(QStringLiteral("parolaConfirmare"))->setText(c);
}

} // namespace

// QTest runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, whose body then runs once per row.
class TestParoleAcces : public QObject {
    Q_OBJECT
private slots:
    // Takes the user's way, in by the button on the home page and back by the app bar, so both the
    // push and the pop of the route are covered.
    void fromTheCatalogueHome()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar(Velatro3Mod::catalog));
        QVERIFY(f.click(QStringLiteral("adminContulMeu")));
        QVERIFY(f.waitForLocation(QStringLiteral("/parole-acces")));
        ParoleAccesScreen *s = current(f);
        QVERIFY(s);
        // The role's name after the dash can come from the server's eticheta, as
        // aFailedEmailReadKeepsSavingOff shows with another name.
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("homeTitle"))->text(), QStringLiteral("Contul meu — Administrare catalog"));
        QCOMPARE(s->findChild<QLineEdit *>(QStringLiteral("paroleEmail"))->text(), QStringLiteral("catalog@liceu-demo.ro"));
        QCOMPARE(f.text(QStringLiteral("paroleFallback")), QStringLiteral("Fallback (email unitate): office@liceu-demo.ro"));
        f.shot(QStringLiteral("parole_acces"));
        QVERIFY(f.click(QStringLiteral("appBarBack")));
        QVERIFY(f.waitForLocation(QStringLiteral("/administrare-catalog")));
    }

    void theSameScreenForEveryRole_data()
    {
        // The role is kept as an int, so the enum needs no registration with the meta-type system;
        // the test casts it back.
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("local");
        QTest::newRow("library") << int(Velatro3Mod::biblioteca) << "Bibliotecă";
        QTest::newRow("canteen") << int(Velatro3Mod::cantina) << "Administrator cantină";
        QTest::newRow("secretariat") << int(Velatro3Mod::secretar) << "Secretariat";
    }
    void theSameScreenForEveryRole()
    {
        QFETCH(int, mod);
        QFETCH(QString, local);
        GuiFixture f;
        ParoleAccesScreen *s = openAs(f, Velatro3Mod(mod));
        QVERIFY(s);
        QCOMPARE(s->etichetaLocala(), local);
        QCOMPARE(s->eticheta(), local); // the sample server names the role the same
        // Pins the sentence only up to the closing quote, which is a plain one after the low
        // opening quote. The rest of the text may change freely.
        QVERIFY(f.text(QStringLiteral("paroleIntro")).startsWith(QStringLiteral("Gestionezi contul tău de „") + local + u'"'));
    }

    // openAs pushes the route itself and so can't show that the library's card leads here; this
    // test clicks the card.
    void theLibraryEntryPushesIt()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar(Velatro3Mod::biblioteca));
        QVERIFY(f.click(QStringLiteral("bibCard_cont")));
        QVERIFY(f.waitForLocation(QStringLiteral("/parole-acces")));
        QVERIFY(current(f));
    }

    // The first two rows break several rules at once, so the message tells which check runs first.
    // "ab" is too short and differs from "cd", yet the missing current password is named; "abc"
    // has three characters and differs from "zzz", yet the length is named. In the last row both
    // new passwords have four characters, which leaves only the mismatch.
    void passwordChecksInOrder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("error");
        QTest::newRow("no current") << ""
                                    << "ab"
                                    << "cd"
                                    << "Introduceți parola actuală.";
        QTest::newRow("short before mismatch") << "x"
                                               << "abc"
                                               << "zzz"
                                               << "Parola nouă: minim 4 caractere.";
        QTest::newRow("mismatch") << "x"
                                  << "abcd"
                                  << "abce"
                                  << "Parolele nu coincid.";
    }
    void passwordChecksInOrder()
    {
        // This local hides the helper current in the body, which is why the screen comes from
        // openAs.
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, again);
        QFETCH(QString, error);
        GuiFixture f;
        ParoleAccesScreen *s = openAs(f, Velatro3Mod::catalog);
        QVERIFY(s);
        QDialog *d = s->schimbaParola();
        typePasswords(d, current, next, again);
        QVERIFY(f.click(QStringLiteral("passwordChange")));
        // There is no wait after the click, so the message must be up by the time click returns.
        // Moving the checks to a later event would break this.
        QCOMPARE(dialogError(d), error);
        QCOMPARE(f.server().count(QStringLiteral("parola_schimba")), 0);
        f.shot(QStringLiteral("parole_dialog_eroare"), d);
    }

    // Passwords are not trimmed: three spaces count as a current password, and " ab c " reaches
    // the server with both its outer spaces. Trimming would set a different password from the one
    // typed.
    void passwordGoesAsTyped()
    {
        GuiFixture f;
        ParoleAccesScreen *s = openAs(f, Velatro3Mod::catalog);
        QVERIFY(s);
        // The call returns while the dialog is open, which lets the test go on to fill it in.
        QDialog *d = s->schimbaParola();
        QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("passwordCancel"))->text(), QStringLiteral("Renunță"));
        f.shot(QStringLiteral("parole_dialog"), d);
        // A wrong current password first: the message stays inside, as typed.
        typePasswords(d, QStringLiteral("   "), QStringLiteral(" ab c "), QStringLiteral(" ab c "));
        QVERIFY(f.click(QStringLiteral("passwordChange")));
        const fake::Request *r = f.waitForRequest(QStringLiteral("parola_schimba"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("mod"), QStringLiteral("catalog"));
        QCOMPARE(r->bodyText("parola_veche"), QStringLiteral("   "));
        QCOMPARE(r->bodyText("parola_noua"), QStringLiteral(" ab c "));
        // The refusal comes with the server's reply, so it is polled for, unlike the local checks
        // in passwordChecksInOrder.
        QTRY_COMPARE(dialogError(d), QStringLiteral("Parola veche nu este corectă."));
        // After a refusal the dialog must be usable again: field enabled, button back to its
        // caption, new password kept. The second try below retypes only the current one.
        QVERIFY(d->findChild<QLineEdit *>(QStringLiteral("parolaNoua"))->isEnabled());
        QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("passwordChange"))->text(), QStringLiteral("Salvează"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("parolaNoua"))->text(), QStringLiteral(" ab c "));
        d->findChild<QLineEdit *>(QStringLiteral("parolaActuala"))->setText(QStringLiteral("demo1234"));
        // QPointer turns null when the dialog is destroyed, so the poll can watch for that without
        // touching d, which is dangling afterwards.
        const QPointer<QDialog> gone(d); // deleted once closed
        QVERIFY(f.click(QStringLiteral("passwordChange")));
        QTRY_VERIFY(!gone);
        // The dialog is gone by now, so success is told on the screen's own message bar.
        auto *bar = s->findChild<MessageBar *>(QStringLiteral("paroleMessage"));
        QCOMPARE(bar->text(), QStringLiteral("Parola a fost schimbată."));
    }

    // A recovery e-mail typed and not saved is asked about on the way back;
    // one left as read, or saved, is not.
    void leavingWithATypedEmail_data()
    {
        // The answer matters only where the e-mail is typed and not saved. Of the four rows only
        // "nu" keeps the screen; the others leave it.
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("answer");
        QTest::newRow("neatins") << false << false << false;
        QTest::newRow("nu") << true << false << false;
        QTest::newRow("da") << true << false << true;
        QTest::newRow("salvat") << true << true << false;
    }
    void leavingWithATypedEmail()
    {
        QFETCH(bool, typed);
        QFETCH(bool, saved);
        QFETCH(bool, answer);
        GuiFixture f;
        ParoleAccesScreen *s = openAs(f, Velatro3Mod::catalog);
        QVERIFY(s);
        // The end of loading doesn't prove that the read succeeded, so emailLoaded is asked for as
        // well.
        QVERIFY(TestWait::until([s] { return s->emailLoaded(); }));
        const QString location = f.location();
        if (typed)
            QVERIFY(f.type(QStringLiteral("paroleEmail"), QStringLiteral("alt.email@example.ro")));
        if (saved) {
            const int before = f.server().count(QStringLiteral("parola_email_set"));
            s->salveazaEmail();
            // Two waits are needed: this one shows that the request arrived, the next that the
            // screen counts the text as saved. A pop between the two could still bring up the
            // question.
            QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("parola_email_set")) > before; }));
            QVERIFY(TestWait::until([&] { return !s->hasUnsavedChanges(); }));
        }
        // The answer is laid down before the pop that triggers the question. Where no question is
        // due it is false, so one asked by mistake would keep the screen and fail the wait below.
        Dialogs::setNextConfirm(typed && !saved ? answer : false);
        f.router().pop();
        // For "nu" the condition below holds at once if nothing has moved, so events run first to
        // let a wrong pop show itself.
        QApplication::processEvents();
        const bool stays = typed && !saved && !answer;
        QVERIFY(TestWait::until([&] { return stays == (f.location() == location); }));
        if (stays)
            QCOMPARE(f.text(QStringLiteral("paroleEmail")), QStringLiteral("alt.email@example.ro"));
    }

    void aFailedEmailReadKeepsSavingOff()
    {
        GuiFixture f;
        // The replies are used in order, the failure for the read on opening and the JSON for the
        // retry. The second has an eticheta of its own, so the new title can only come from the
        // retry.
        f.server().onQueue(kSec, QStringLiteral("parola_email"),
                           {fake::Reply::text(QByteArray(), 500),
                            fake::Reply::ok(boost::json::object{{"email_recuperare", "vechi@liceu-demo.ro"},
                                                                {"email_unitate", ""},
                                                                {"eticheta", "Catalog online"}})});
        ParoleAccesScreen *s = openAs(f, Velatro3Mod::catalog);
        QVERIFY(s);
        QVERIFY(!s->emailLoaded());
        // Saving over an address that was never read could replace it unseen, so the button is out
        // of reach until a read succeeds.
        QVERIFY(!f.find<QPushButton>(QStringLiteral("paroleSalveazaEmail")));
        QCOMPARE(f.text(QStringLiteral("paroleEmailErrorText")),
                 QStringLiteral("Emailul de recuperare nu a putut fi citit: Eroare server (HTTP 500)."));
        f.shot(QStringLiteral("parole_email_eroare"));
        QVERIFY(f.click(QStringLiteral("paroleEmailRetry")));
        QTRY_VERIFY(s->emailLoaded());
        // Gives the widgets a pass of events to catch up with the reply before the title is read.
        QCoreApplication::processEvents();
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("homeTitle"))->text(), QStringLiteral("Contul meu — Catalog online"));
        QVERIFY(!f.find<QLabel>(QStringLiteral("paroleFallback")));
        auto *bar = s->findChild<MessageBar *>(QStringLiteral("paroleMessage"));
        // Saved as trimmed, the field keeps what was typed; blank erases.
        QVERIFY(f.type(QStringLiteral("paroleEmail"), QStringLiteral("  nou@liceu-demo.ro ")));
        QVERIFY(f.click(QStringLiteral("paroleSalveazaEmail")));
        QCOMPARE(f.waitForRequest(QStringLiteral("parola_email_set"))->bodyText("email"), QStringLiteral("nou@liceu-demo.ro"));
        QTRY_COMPARE(bar->text(), QStringLiteral("Email de recuperare salvat."));
        QCOMPARE(f.text(QStringLiteral("paroleEmail")), QStringLiteral("  nou@liceu-demo.ro "));
        // Drops the first save from the record, so the next waitForRequest can only find the
        // second one.
        f.server().clearRequests();
        QVERIFY(f.type(QStringLiteral("paroleEmail"), QStringLiteral("   ")));
        QVERIFY(f.click(QStringLiteral("paroleSalveazaEmail")));
        // Three spaces trim to nothing and the request still goes out; the bar then speaks of
        // erasing rather than saving.
        QCOMPARE(f.waitForRequest(QStringLiteral("parola_email_set"))->bodyText("email"), QString());
        QTRY_COMPARE(bar->text(), QStringLiteral("Email de recuperare șters."));
    }

    // Nobody signs in, and the screen is built by hand instead of by the router. It is declared
    // after the fixture, so it is destroyed before the context it was given.
    void withoutASessionNothingIsSent()
    {
        GuiFixture f;
        QVERIFY(f.start());
        ParoleAccesScreen s(f.ctx());
        s.resize(800, 600);
        s.show();
        QTRY_VERIFY(!s.isLoading());
        // With no session to take a role from, the screen falls back to secretar and its label.
        QCOMPARE(s.mod(), Velatro3Mod::secretar);
        QCOMPARE(s.eticheta(), QStringLiteral("Secretariat"));
        QDialog *d = s.schimbaParola();
        // These entries pass the local checks, with four characters and both alike, so the missing
        // session is what stops the change.
        typePasswords(d, QStringLiteral("demo1234"), QStringLiteral("abcd"), QStringLiteral("abcd"));
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("passwordChange")));
        QTRY_COMPARE(dialogError(d), QStringLiteral("Sesiune expirată."));
        QCOMPARE(f.server().count(QStringLiteral("parola_schimba")), 0);
        QCOMPARE(f.server().count(QStringLiteral("parola_email")), 0);
        // No successful change closes the dialog here, so it is closed by hand before the screen
        // goes out of scope.
        d->reject();
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below; without it the
// meta-object would be undefined at link time.
QTEST_MAIN(TestParoleAcces)
#include "test_parole_acces.moc"
