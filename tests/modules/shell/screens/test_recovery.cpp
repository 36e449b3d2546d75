// The password recovery dialogs of the sign-in screen: their local checks,
// what they send, and what the sign-in form holds afterwards.
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "modules/shell/screens/login_screen.h"
#include "modules/shell/screens/recuperare_dialog.h"
#include "test_env.h"
#include "event_wait.h"
#include "settle_wait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QString kSec = SamplePlatform::secretariat;

// Starts the fixture, picks the user kind and, if given, the mode, types the user name even when
// it is empty, then presses the forgotten-password button. It returns null when the start fails or
// no dialog shows up in time, so callers check the pointer before using it.
RecuperareDialog *openDialog(GuiFixture &f, const QString &kind, const QString &mode = QString(), const QString &user = QString())
{
    if (!f.start())
        return nullptr;
    f.click(kind);
    if (!mode.isEmpty())
        f.click(mode);
    f.type(QStringLiteral("userField"), user);
    f.click(QStringLiteral("forgotButton"));
    RecuperareDialog *d = nullptr;
    return TestWait::until([&] { return (d = f.findType<RecuperareDialog>()) != nullptr; }) ? d : nullptr;
}

// setText replaces the whole content of the field. The name must belong to an existing QLineEdit,
// since the lookup result is used directly.
void fill(RecuperareDialog *d, const char *name, const QString &text)
{
    d->findChild<QLineEdit *>(QLatin1String(name))->setText(text);
}
// QPushButton::click does nothing on a disabled button, so a press while the dialog keeps its
// button disabled goes unnoticed here and only shows in the checks that follow.
void press(RecuperareDialog *d, const char *name) { d->findChild<QPushButton *>(QLatin1String(name))->click(); }
} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Qt Test runs this before each test function and again for each data row, so settings saved
    // by one case cannot steer the next.
    void init() { TestEnv::clearSettings(); }

    // The rows pin the order of the checks as well as the texts. The first row has both an empty
    // code and a short password, yet expects the message about the code.
    void emailDialogChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty code and short password") << ""
                                                       << "abc"
                                                       << "abc"
                                                       << "Introduceți codul primit pe email.";
        // Three spaces count as no code, so the check has to look at the trimmed text.
        QTest::newRow("blank code") << "   "
                                    << "abcd"
                                    << "abcd"
                                    << "Introduceți codul primit pe email.";
        QTest::newRow("3 characters") << "123456"
                                      << "abc"
                                      << "abc"
                                      << "Parola nouă: minim 4 caractere.";
        // Both passwords have exactly 4 characters, which passes the length check and leaves the
        // difference as the only possible complaint.
        QTest::newRow("mismatch") << "123456"
                                  << "abcd"
                                  << "abce"
                                  << "Parolele nu coincid.";
    }
    void emailDialogChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        GuiFixture f;
        RecuperareDialog *d = openDialog(f, QStringLiteral("tipCadre"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Recuperare parolă — Cadru didactic"));
        // On the first step the left button jumps to step 2 without asking the server, so no
        // address is needed to reach the code fields.
        press(d, "recLeft"); // "Am deja un cod"
        QCOMPARE(d->step(), 2);
        QCOMPARE(d->windowTitle(), QStringLiteral("Introdu codul primit"));
        fill(d, "recCode", code);
        fill(d, "recPassword", password);
        fill(d, "recConfirm", confirm);
        press(d, "recPrimary");
        QTEST(d->errorText(), "error");
        // The wait comes before the count: a request sent by mistake might not have arrived yet
        // right after the press, and a zero would then prove nothing.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("reset_password")), 0);
    }

    // The text is not empty, only the @ is missing, yet the dialog gives the message that asks for
    // the account's email.
    void emailWithoutAtSendsNothing()
    {
        GuiFixture f;
        RecuperareDialog *d = openDialog(f, QStringLiteral("tipElev"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Recuperare parolă — Elev"));
        fill(d, "recEmail", QStringLiteral("parinte.example.ro"));
        press(d, "recPrimary");
        QCOMPARE(d->errorText(), QStringLiteral("Introduceți emailul contului."));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("recover_password")), 0);
    }

    void emailFlowSendsAndResets()
    {
        GuiFixture f;
        RecuperareDialog *d = openDialog(f, QStringLiteral("tipElev"));
        QVERIFY(d);
        QVERIFY(d->findChild<QWidget *>(QStringLiteral("recIntro")));
        // The spaces around the address are deliberate: the request must carry it trimmed, while
        // the field keeps what was typed.
        fill(d, "recEmail", QStringLiteral("  parinte@example.ro "));
        press(d, "recPrimary");
        const fake::Request *r = f.waitForRequest(QStringLiteral("recover_password"));
        QVERIFY(r);
        // The path shows that the user kind chosen on the sign-in form decides which endpoint
        // receives the request.
        QCOMPARE(r->path, SamplePlatform::elev);
        QCOMPARE(r->bodyText("email"), QStringLiteral("parinte@example.ro"));
        QCOMPARE(r->bodyText("judet"), QStringLiteral("bc"));
        QVERIFY(TestWait::until([&] { return d->step() == 2; }));
        // "Înapoi" keeps the address.
        press(d, "recLeft");
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("recEmail"))->text(), QStringLiteral("  parinte@example.ro "));
        // The left button has two roles: on step 2 it goes back, on step 1 it goes forward. This
        // second press therefore returns to the code fields without a new recovery request.
        press(d, "recLeft");
        // Not empty, so it passes the local check and the refusal has to come from the server.
        fill(d, "recCode", QStringLiteral("000000"));
        fill(d, "recPassword", QStringLiteral("nou1"));
        fill(d, "recConfirm", QStringLiteral("nou1"));
        press(d, "recPrimary");
        QVERIFY(TestWait::until([&] { return !d->errorText().isEmpty(); }));
        QCOMPARE(d->errorText(), QStringLiteral("Cod de resetare invalid sau expirat."));
        // A refused code must release the dialog, since the second attempt below goes through the
        // same button.
        QVERIFY(!d->busy());
        // Success closes the dialog and may delete it, after which the plain pointer would dangle.
        // The QPointer turns null in that case, and the wait below accepts either a deleted or a
        // hidden dialog.
        QPointer<RecuperareDialog> alive(d);
        fill(d, "recCode", QStringLiteral(" 123456 "));
        press(d, "recPrimary");
        QVERIFY(TestWait::until([&] { return !alive || !alive->isVisible(); }));
        // Two resets have been sent by now, so last() is needed to get the accepted one and not
        // the refused 000000.
        const fake::Request *reset = f.server().last(QStringLiteral("reset_password"));
        QCOMPARE(reset->bodyText("token"), QStringLiteral("123456"));
        QCOMPARE(reset->bodyText("parola_noua"), QStringLiteral("nou1"));
        QCOMPARE(reset->bodyText("email"), QStringLiteral("parinte@example.ro"));
        QVERIFY(TestWait::until([&] { return f.find(QStringLiteral("loginMessageBar")) != nullptr; }));
        QCOMPARE(f.text(QStringLiteral("messageBarText")), QStringLiteral("Parola a fost resetată. Te poți autentifica acum."));
        // A teacher's or student's form is left as it was.
        QCOMPARE(f.text(QStringLiteral("passwordField")), QString());
    }

    void haveCodeSendsTheEmptyAddressAndShowsTheServer()
    {
        GuiFixture f;
        // Registered before the dialog opens, so that the reset gets this refusal in place of the
        // platform's usual answer.
        f.server().on(SamplePlatform::cadre, QStringLiteral("reset_password"),
                      fake::Reply::refused(QStringLiteral("Emailul este obligatoriu.")));
        RecuperareDialog *d = openDialog(f, QStringLiteral("tipCadre"));
        QVERIFY(d);
        press(d, "recLeft");
        fill(d, "recCode", QStringLiteral("1"));
        fill(d, "recPassword", QStringLiteral("abcd"));
        fill(d, "recConfirm", QStringLiteral("abcd"));
        press(d, "recPrimary");
        const fake::Request *r = f.waitForRequest(QStringLiteral("reset_password"));
        QVERIFY(r);
        // The missing address is not checked locally on this route: it travels as an empty text
        // and the server's own message ends up in the dialog.
        QCOMPARE(r->bodyText("email"), QString());
        QVERIFY(TestWait::until([&] { return !d->errorText().isEmpty(); }));
        QCOMPARE(d->errorText(), QStringLiteral("Emailul este obligatoriu."));
    }

    void secretariatFlowFillsTheSignInForm()
    {
        GuiFixture f;
        RecuperareDialog *d = openDialog(f, QStringLiteral("tipVelatro3"), QStringLiteral("modBiblioteca"),
                                         QStringLiteral(" biblioteca "));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Recuperare parolă"));
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("recIntro"))->text().startsWith(QStringLiteral("Rol: Bibliotecă · Județ: Bacău.")));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("recUser"))->text(), QStringLiteral("biblioteca"));
        press(d, "recPrimary");
        const fake::Request *r = f.waitForRequest(QStringLiteral("parola_recuperare"));
        QVERIFY(r);
        // List equality also compares positions, so this fixes the order of the keys as well as
        // their names.
        QCOMPARE(r->bodyKeys(), (QStringList{"utilizator", "judet", "rol"}));
        QCOMPARE(r->bodyText("rol"), QStringLiteral("biblioteca"));
        QVERIFY(TestWait::until([&] { return d->step() == 2; }));
        QCOMPARE(d->infoText(), QStringLiteral("Dacă utilizatorul există, am trimis un cod la s*******t@liceu-demo.ro."));
        fill(d, "recCode", QStringLiteral("123456"));
        fill(d, "recPassword", QStringLiteral("parolaNoua"));
        fill(d, "recConfirm", QStringLiteral("parolaNoua"));
        press(d, "recPrimary");
        const fake::Request *reset = f.waitForRequest(QStringLiteral("parola_reset_token"));
        QVERIFY(reset);
        QCOMPARE(reset->bodyKeys(), (QStringList{"utilizator", "judet", "cod", "parola_noua", "rol"}));
        // Unlike the email flow, which leaves the password field empty, this one hands the new
        // password to the form. The form is filled only after the reply, hence the wait.
        QVERIFY(TestWait::until([&] { return f.text(QStringLiteral("passwordField")) == QLatin1String("parolaNoua"); }));
        QCOMPARE(f.text(QStringLiteral("userField")), QStringLiteral("biblioteca"));
    }

    // A reply without the masked address and one with an empty address must give the same neutral
    // text, with no gap where the address would stand.
    void secretariatChecks_data()
    {
        QTest::addColumn<QString>("maskedReply");
        QTest::addColumn<QString>("info");
        QTest::newRow("no address") << R"({"success":true,"data":{}})"
                                    << "Dacă utilizatorul există și are un email asociat, ai primit un cod.";
        QTest::newRow("empty address") << R"({"success":true,"data":{"email_mascat":""}})"
                                       << "Dacă utilizatorul există și are un email asociat, ai primit un cod.";
    }
    void secretariatChecks()
    {
        QFETCH(QString, maskedReply);
        GuiFixture f;
        f.server().on(kSec, QStringLiteral("parola_recuperare"), fake::Reply::json(maskedReply.toUtf8().constData()));
        RecuperareDialog *d = openDialog(f, QStringLiteral("tipVelatro3"));
        QVERIFY(d);
        // No user name was typed on the sign-in form, so the field starts empty and the first
        // press stops at the local check.
        press(d, "recPrimary");
        QCOMPARE(d->errorText(), QStringLiteral("Introduceți utilizatorul."));
        fill(d, "recUser", QStringLiteral("secretar"));
        press(d, "recPrimary");
        QVERIFY(TestWait::until([&] { return d->step() == 2; }));
        QTEST(d->infoText(), "info");
        press(d, "recPrimary");
        QCOMPARE(d->errorText(), QStringLiteral("Introduceți codul primit."));
        fill(d, "recCode", QStringLiteral("1"));
        fill(d, "recPassword", QStringLiteral("abcd"));
        fill(d, "recConfirm", QStringLiteral("abcd"));
        // A refusal without a message: the dialog has to fall back on its own text.
        f.server().on(kSec, QStringLiteral("parola_reset_token"), fake::Reply::json(R"({"success":false})"));
        press(d, "recPrimary");
        // The message about the missing code was still showing before this press. It has to be
        // cleared when the request starts, or the wait would end at once and the comparison would
        // meet the old text.
        QVERIFY(TestWait::until([&] { return !d->errorText().isEmpty(); }));
        QCOMPARE(d->errorText(), QStringLiteral("Eroare la resetare."));
    }
};

// The class with Q_OBJECT lives in this .cpp, so its generated moc code is included below the main
// function.
QTEST_MAIN(TestRecovery)
#include "test_recovery.moc"
