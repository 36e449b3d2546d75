// The contact dialog: prefill from the session, the checks of its fields,
// the attachment limits, what goes on the wire and the outcome shown.
#include "core/clock.h"
#include "core/session/app_context.h"
#include "net_wait.h"
#include "gui_fixture.h"
#include "modules/portofoliu/screens/portofoliu_common.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/trimite_mesaj_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
const QString kSec = SamplePlatform::secretariat;

// One reader for both kinds of input: a single-line field is tried first, then the multi-line one,
// so the name has to belong to one of the two.
QString field(TrimiteMesajDialog *d, const char *name)
{
    if (auto *e = d->findChild<QLineEdit *>(QLatin1String(name)))
        return e->text();
    return d->findChild<QPlainTextEdit *>(QLatin1String(name))->toPlainText();
}
void setField(TrimiteMesajDialog *d, const char *name, const QString &v)
{
    if (auto *e = d->findChild<QLineEdit *>(QLatin1String(name)))
        e->setText(v);
    else
        d->findChild<QPlainTextEdit *>(QLatin1String(name))->setPlainText(v);
}
// The error label is named after its field with "Error" appended. A hidden label counts as no
// error whatever text it still holds; isHidden looks at the label's own state, so this also works
// while the dialog is not on screen.
QString fieldError(TrimiteMesajDialog *d, const char *name)
{
    QLabel *l = d->findChild<QLabel *>(QLatin1String(name) + QStringLiteral("Error"));
    return l->isHidden() ? QString() : l->text();
}
// Fills every field so that the checks pass. The blanks around the name, the mail and the message
// are deliberate, for the tests that look at the trimmed text on the wire.
void fillValid(TrimiteMesajDialog *d)
{
    setField(d, "contactNume", QStringLiteral(" Popescu "));
    setField(d, "contactPrenume", QStringLiteral("Maria"));
    setField(d, "contactScoala", QStringLiteral("Liceul Teoretic"));
    setField(d, "contactEmail", QStringLiteral(" maria@liceu.ro "));
    setField(d, "contactMesaj", QStringLiteral("  Lipsește modelul de decizie.  "));
}
// Writes size bytes of 'a', so a test can rebuild the content to compare it. The file is closed
// when f goes out of scope, which puts the bytes on disk before the path is used.
QString writeFile(QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(size, 'a'));
    return path;
}
} // namespace

class TestContactDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // The rule is tried on its own, without a dialog: the text, whether it is a mail address, the
    // least number of characters, and the error expected, empty when the text is accepted.
    void checkField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("email");
        QTest::addColumn<int>("minChars");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << "" << false << 1 << "Câmp obligatoriu";
        // The text is trimmed before it is judged, so blanks alone count as nothing entered.
        QTest::newRow("blanks") << "   " << false << 1 << "Câmp obligatoriu";
        QTest::newRow("name") << "A" << false << 1 << "";
        QTest::newRow("mail ok") << "a@b.ro" << true << 1 << "";
        QTest::newRow("mail two dots") << "a@b.c.ro" << true << 1 << "";
        QTest::newRow("mail padded") << "  a@b.ro " << true << 1 << "";
        // A dot before the at sign does not help; the part after it needs one of its own.
        QTest::newRow("mail no dot after at") << "a.b@ro" << true << 1 << "Email invalid";
        QTest::newRow("mail blank inside") << "a b@c.ro" << true << 1 << "Email invalid";
        QTest::newRow("mail second at") << "a@b@c.ro" << true << 1 << "Email invalid";
        // At least one character has to stand between the at sign and the dot, and in the next row
        // one after the dot.
        QTest::newRow("mail dot right after at") << "a@.ro" << true << 1 << "Email invalid";
        QTest::newRow("mail ends with dot") << "a@b." << true << 1 << "Email invalid";
        // The length is taken after trimming: 13 characters here, 9 without the blanks, one short
        // of 10.
        QTest::newRow("message 9") << "  123456789  " << false << 10 << "Minim 10 caractere";
        QTest::newRow("message 10") << "1234567890" << false << 10 << "";
    }
    void checkField()
    {
        QFETCH(QString, text);
        QFETCH(bool, email);
        QFETCH(int, minChars);
        QTEST(TrimiteMesajDialog::checkField(text, email, minChars), "error");
    }

    void prefill_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("prenume");
        QTest::addColumn<QString>("numePrenume");
        QTest::addColumn<QString>("wantNume");
        QTest::addColumn<QString>("wantPrenume");
        // The first word becomes the given name and the others the family name, with runs of
        // blanks reduced to one: "Ion" and "Popa Vasile".
        QTest::newRow("three words") << ""
                                     << ""
                                     << "  Ion  Popa   Vasile "
                                     << "Popa Vasile"
                                     << "Ion";
        // A single word goes to the family name, and the given name stays empty.
        QTest::newRow("one word") << ""
                                  << ""
                                  << "Ion"
                                  << "Ion"
                                  << "";
        // One separate name is enough for the full name to be ignored: "Ion" is not taken over
        // although the given name is empty.
        QTest::newRow("names given") << "Stan"
                                     << ""
                                     << "Ion Popa"
                                     << "Stan"
                                     << "";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void prefill()
    {
        QFETCH(QString, nume);
        QFETCH(QString, prenume);
        QFETCH(QString, numePrenume);
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        // The session as the server described it, with the names of the row.
        UserSession s = *f.ctx().auth().session();
        s.nume = nume;
        s.prenume = prenume;
        s.numePrenume = numePrenume;
        s.unitateNume = QStringLiteral("Școala X");
        json::object data;
        data["token"] = jr::toJson(s.token);
        json::object user;
        user["nume"] = jr::toJson(nume);
        user["prenume"] = jr::toJson(prenume);
        user["nume_prenume"] = jr::toJson(numePrenume);
        user["unitate_nume"] = "Școala X";
        user["mod"] = "secretar";
        data["user"] = user;
        // The dialog reads its names from the session, so the row's names have to get there
        // through a login; this answer replaces the usual one for the second sign-in.
        f.server().on(kSec, QStringLiteral("login"), fake::Reply::ok(data));
        // Waited for, because the fields are filled while the dialog is constructed and a session
        // arriving later would be missed.
        QVERIFY(Async::waitFor(f.ctx().auth().loginDirect(QStringLiteral("secretar"), QStringLiteral("x"),
                                                          QStringLiteral("bc"), UserType::velatro3, Velatro3Mod::secretar)));
        TrimiteMesajDialog d(f.ctx());
        QTEST(field(&d, "contactNume"), "wantNume");
        QTEST(field(&d, "contactPrenume"), "wantPrenume");
        QCOMPARE(field(&d, "contactScoala"), QStringLiteral("Școala X"));
        // The login answer carries no mail address, so the user has to enter it.
        QCOMPARE(field(&d, "contactEmail"), QString());
    }

    void initialMessageFillsTheMessageField()
    {
        GuiFixture f;
        // No start or sign-in is needed to look at the field. The text is taken as it stands, with
        // its two line ends, so that typing can go on below it.
        TrimiteMesajDialog d(f.ctx(), {}, QStringLiteral("Cerere raport nou (Rapoarte secretar):\n\n"));
        QCOMPARE(field(&d, "contactMesaj"), QStringLiteral("Cerere raport nou (Rapoarte secretar):\n\n"));
    }

    void sendsTrimmedTextsWithoutAttachment()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        Clock::setForTests({.timeScale = 0.05}); // its closing 2 s later in 100 ms
        f.click(QStringLiteral("contactButton"));
        TrimiteMesajDialog *d = nullptr;
        // The dialog is opened by the application's own button, so it has to be found once it
        // exists; the condition stores it in d as it checks.
        QVERIFY(QTest::qWaitFor([&] { return (d = f.findType<TrimiteMesajDialog>()) != nullptr; }));
        QCOMPARE(field(d, "contactNume"), QStringLiteral("Popescu"));
        QCOMPARE(field(d, "contactPrenume"), QStringLiteral("Maria"));
        setField(d, "contactEmail", QStringLiteral(" maria@liceu.ro "));
        setField(d, "contactMesaj", QStringLiteral("  Lipsește modelul de decizie.  "));
        f.shot(QStringLiteral("contact"), d);
        d->findChild<QPushButton *>(QStringLiteral("contactSend"))->click();
        const fake::Request *r = f.waitForRequest(QStringLiteral("mesaj_contact"));
        QVERIFY(r);
        QCOMPARE(r->path, kSec);
        QCOMPARE(r->method, QByteArray("POST"));
        // The comparison covers the order of the keys as well, and it shows that no attachment
        // keys are sent, not even empty ones, when nothing was picked.
        QCOMPARE(r->bodyKeys(), (QStringList{"nume", "prenume", "scoala", "email", "mesaj"}));
        QCOMPARE(r->bodyText("email"), QStringLiteral("maria@liceu.ro"));
        QCOMPARE(r->bodyText("mesaj"), QStringLiteral("Lipsește modelul de decizie."));
        // The dialog closes by itself later and may be destroyed then; the guarded pointer turns
        // null in that case, and the waits can go on asking it.
        QPointer<TrimiteMesajDialog> alive(d);
        QVERIFY(QTest::qWaitFor([&] { return alive && !alive->successText().isEmpty(); }));
        QCOMPARE(d->successText(), QStringLiteral("Mesajul a fost trimis. Vă mulțumim!"));
        // Sending stays blocked while the thanks are shown, so a second click cannot send the
        // message twice.
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("contactSend"))->isEnabled());
        // It closes itself two seconds later.
        QVERIFY(QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, 4000));
        QCOMPARE(f.location(), QStringLiteral("/meniu"));
    }

    void portfolioPathGoesToThePortfolioEndpoint()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signIn(UserType::cadre, QStringLiteral("1800101040017")));
        const QString path = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");
        f.server().on(path, QStringLiteral("trimite_contact"), fake::Reply::json(R"({"success":true,"message":"Primit, mulțumim."})"));
        // The sender passed in decides where the message goes; the dialog and its checks stay the
        // same as with the default one.
        TrimiteMesajDialog d(f.ctx(), Portofoliu::contactSender(f.ctx()));
        fillValid(&d);
        d.findChild<QPushButton *>(QStringLiteral("contactSend"))->click();
        const fake::Request *r = f.waitForRequest(QStringLiteral("trimite_contact"));
        QVERIFY(r);
        QCOMPARE(r->path, path);
        QCOMPARE(r->bodyText("mesaj"), QStringLiteral("Lipsește modelul de decizie."));
        QVERIFY(r->header("Authorization").startsWith("Bearer "));
        QVERIFY(QTest::qWaitFor([&] { return !d.successText().isEmpty(); }));
        // The server's own wording is shown when it sends one, in place of the dialog's standard
        // thanks.
        QCOMPARE(d.successText(), QStringLiteral("Primit, mulțumim."));
        // The message must go to the portfolio endpoint instead of the general one, not to both.
        QCOMPARE(f.server().count(QStringLiteral("mesaj_contact")), 0);
    }

    void sendingCircleLeavesTheLabelReadable()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signIn(UserType::cadre, QStringLiteral("1800101040017")));
        // Answered once the circle has been looked at.
        auto held = std::make_unique<QObject>();
        // The reply is held back for as long as the object in held lives, which keeps the dialog
        // in its sending state until held.reset().
        f.server().on(QStringLiteral("/cataloage/api_cadre/portofoliu_api.php"), QStringLiteral("trimite_contact"),
                      fake::Reply::json(R"({"success":true,"message":"Primit."})").until(held.get()));
        TrimiteMesajDialog d(f.ctx(), Portofoliu::contactSender(f.ctx()));
        d.show();
        // The geometry compared below is real once the window is on screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        fillValid(&d);
        auto *send = d.findChild<QPushButton *>(QStringLiteral("contactSend"));
        // Taken before the click, to show later that the circle does not make the button grow or
        // shrink.
        const QSize before = send->size();
        send->click();
        Spinner *circle = send->findChild<Spinner *>();
        QVERIFY(circle);
        QTRY_VERIFY(circle->isVisible());
        // The circle turns where the icon was; the text stays where it was.
        const int textWidth = send->fontMetrics().horizontalAdvance(send->text());
        // Icon, a gap of 4 and text are centred together, and this is the right edge of the icon.
        // With a button 200 wide, an icon of 16 and a text of 100 it is (200 - 120) / 2 + 16 = 56;
        // the text starts 4 further on, so a circle ending before 56 cannot touch it.
        const int textLeft = (send->width() - (send->iconSize().width() + 4 + textWidth)) / 2 + send->iconSize().width();
        QVERIFY2(circle->geometry().right() < textLeft,
                 qPrintable(QStringLiteral("%1 vs %2").arg(circle->geometry().right()).arg(textLeft)));
        QCOMPARE(send->size(), before);
        held.reset();
        QVERIFY(QTest::qWaitFor([&] { return !d.successText().isEmpty(); }));
    }

    void invalidFieldsSendNothing()
    {
        GuiFixture f;
        QVERIFY(f.start());
        // Nobody is signed in, so nothing is prefilled: the given name, which the test never sets,
        // is still empty and must be reported too.
        TrimiteMesajDialog d(f.ctx());
        d.show();
        setField(&d, "contactNume", QStringLiteral("   "));
        setField(&d, "contactEmail", QStringLiteral("a@b"));
        setField(&d, "contactMesaj", QStringLiteral("scurt"));
        d.findChild<QPushButton *>(QStringLiteral("contactSend"))->click();
        QCOMPARE(fieldError(&d, "contactNume"), QStringLiteral("Câmp obligatoriu"));
        QCOMPARE(fieldError(&d, "contactPrenume"), QStringLiteral("Câmp obligatoriu"));
        QCOMPARE(fieldError(&d, "contactEmail"), QStringLiteral("Email invalid"));
        QCOMPARE(fieldError(&d, "contactMesaj"), QStringLiteral("Minim 10 caractere"));
        // The errors are there at once, but a request sent by mistake would need a moment to reach
        // the server's log; without this pause the zero could come too early.
        QTest::qWait(100);
        QCOMPARE(f.server().count(QStringLiteral("mesaj_contact")), 0);
    }

    void attachmentLimits_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        // The size is shown in units of 1024 bytes: 1536 / 1024 = 1.5.
        QTest::newRow("1536 bytes") << qint64(1536) << "doc.pdf  (1.5 KB)"
                                    << "";
        // The limit itself is still accepted: 2 x 1024 x 1024 = 2097152 bytes, shown as 2048.0 KB.
        QTest::newRow("exactly 2 MiB") << qint64(2097152) << "doc.pdf  (2048.0 KB)"
                                       << "";
        // One byte over is refused, although two decimals still round the size to 2.00 MB.
        QTest::newRow("one byte more") << qint64(2097153) << ""
                                       << "Fișierul depășește 2 MB (2.00 MB).";
    }
    void attachmentLimits()
    {
        QFETCH(qint64, size);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        GuiFixture f;
        QVERIFY(f.start());
        QTemporaryDir dir;
        TrimiteMesajDialog d(f.ctx());
        // Shown because isVisible is false for every child of a window that is not, and the checks
        // on the pick button would then mean nothing.
        d.show();
        // Answers the next file question in place of the system's dialog, so it has to be set
        // before the click that asks.
        Dialogs::setNextFile(writeFile(dir, QStringLiteral("doc.pdf"), size));
        d.findChild<QPushButton *>(QStringLiteral("contactPick"))->click();
        QCOMPARE(d.errorText(), error);
        // An empty text marks the refused row: nothing is kept, and the pick button stays there
        // for another try.
        if (shown.isEmpty()) {
            QVERIFY(!d.atasamentNume());
            QVERIFY(d.findChild<QPushButton *>(QStringLiteral("contactPick"))->isVisible());
            return;
        }
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("contactAttachText"))->text(), shown);
        QVERIFY(!d.findChild<QPushButton *>(QStringLiteral("contactPick"))->isVisible());
        fillValid(&d);
        d.findChild<QPushButton *>(QStringLiteral("contactSend"))->click();
        const fake::Request *r = f.waitForRequest(QStringLiteral("mesaj_contact"));
        QVERIFY(r);
        // The two attachment keys follow the five usual ones, and they come together.
        QCOMPARE(r->bodyKeys(), (QStringList{"nume", "prenume", "scoala", "email", "mesaj", "atasament_nume", "atasament_base64"}));
        QCOMPARE(r->bodyText("atasament_nume"), QStringLiteral("doc.pdf"));
        // Decoded again and compared byte by byte, so a file at the full limit is shown to arrive
        // whole.
        QCOMPARE(QByteArray::fromBase64(r->bodyText("atasament_base64").toLatin1()), QByteArray(size, 'a'));
    }

    void cancelledOrUnreadablePick()
    {
        GuiFixture f;
        QVERIFY(f.start());
        TrimiteMesajDialog d(f.ctx());
        d.show();
        // No file at all means the user cancelled, which is neither an error nor a change.
        Dialogs::setNextFile(std::nullopt);
        d.findChild<QPushButton *>(QStringLiteral("contactPick"))->click();
        QCOMPARE(d.errorText(), QString());
        QVERIFY(!d.atasamentNume());
        // Here a file was chosen but its content is missing, which stands for a failed read: the
        // user is told, and nothing is attached.
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/x/y.pdf"), QStringLiteral("y.pdf"), std::nullopt});
        d.findChild<QPushButton *>(QStringLiteral("contactPick"))->click();
        QCOMPARE(d.errorText(), QStringLiteral("Nu s-au putut citi datele fișierului"));
        QVERIFY(!d.atasamentNume());
        // Removing an attachment brings the pick button back.
        QTemporaryDir dir;
        Dialogs::setNextFile(writeFile(dir, QStringLiteral("a.txt"), 10));
        d.findChild<QPushButton *>(QStringLiteral("contactPick"))->click();
        QVERIFY(d.atasamentNume());
        // A successful pick also takes away the error left by the one before.
        QCOMPARE(d.errorText(), QString());
        d.findChild<QToolButton *>(QStringLiteral("contactRemoveAttach"))->click();
        QVERIFY(!d.atasamentNume());
        // The size is reset along with the name, so nothing of the removed file lingers.
        QCOMPARE(d.atasamentMarime(), qint64(0));
    }

    void refusalsAndFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // Success has to be a JSON true: the number 1 counts as a refusal, and the message sent
        // with it is shown as the error.
        QTest::newRow("success as number") << QByteArray(R"({"success":1,"message":"Trimis?"})") << 200 << "Trimis?";
        QTest::newRow("refused without message") << QByteArray(R"({"success":false})") << 200 << "Eroare necunoscută";
        // The expected text ends after the colon because just the opening is compared; what
        // follows depends on the failure.
        QTest::newRow("server error") << QByteArray("eroare") << 500 << "Eroare trimitere: ";
        QTest::newRow("markup stays text") << QByteArray(R"({"success":false,"message":"<i>nu</i>"})") << 200 << "<i>nu</i>";
    }
    void refusalsAndFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        GuiFixture f;
        QVERIFY(f.start());
        // Sent as raw text under a JSON content type, so that a body which is not JSON at all, as
        // in the server error row, can be tried too.
        f.server().on(kSec, QStringLiteral("mesaj_contact"), fake::Reply::text(body, status, "application/json"));
        TrimiteMesajDialog d(f.ctx());
        d.show();
        fillValid(&d);
        d.findChild<QPushButton *>(QStringLiteral("contactSend"))->click();
        QVERIFY(QTest::qWaitFor([&] { return !d.errorText().isEmpty(); }));
        QVERIFY2(d.errorText().startsWith(error), qPrintable(d.errorText()));
        // The form stays as typed and can be sent again.
        QCOMPARE(field(&d, "contactPrenume"), QStringLiteral("Maria"));
        QVERIFY(d.findChild<QPushButton *>(QStringLiteral("contactSend"))->isEnabled());
        // Plain text keeps the label from rendering what the server sends: "<i>nu</i>" appears
        // with its tags instead of in italics.
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("messageBarText"))->textFormat(), Qt::PlainText);
    }

    void closingWhileSendingDropsTheOutcome()
    {
        GuiFixture f;
        QVERIFY(f.start());
        auto held = std::make_unique<QObject>(); // answered once the dialog is gone
        f.server().on(kSec, QStringLiteral("mesaj_contact"), fake::Reply::ok().until(held.get()));
        // Created on the heap because the dialog deletes itself once closed; the guarded pointer
        // turns null then, which is what the test waits for.
        QPointer<TrimiteMesajDialog> d = new TrimiteMesajDialog(f.ctx());
        d->show();
        fillValid(d);
        d->findChild<QPushButton *>(QStringLiteral("contactSend"))->click();
        // Cancel is blocked during sending, so the dialog is closed below as its window would be.
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("contactCancel"))->isEnabled());
        // The request has to be on its way before the dialog closes, otherwise there would be no
        // late answer to drop.
        QVERIFY(f.waitForRequest(QStringLiteral("mesaj_contact")));
        d->close();
        QVERIFY(QTest::qWaitFor([&] { return d.isNull(); }));
        // Released once the dialog is destroyed; a handler still bound to it would now reach into
        // freed memory.
        held.reset();
        QVERIFY(TestWait::repliesTaken(f)); // the late answer arrives and is dropped
    }
};

QTEST_MAIN(TestContactDialog)
#include "test_contact_dialog.moc"
