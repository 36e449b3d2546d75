// The diploma record forms from the register, against the sample platform:
// what "Manual" and "Din Excel" send (form order, trimmed, only the keys the
// row has or the user filled), the issue date chosen in the picker (which
// opens inside its days whatever the clock says), a cleared date, a refused
// save, and "Renunță". VELATRO_SHOTS_DIR saves pictures.
#include "event_wait.h"
#include "core/clock.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "modules/secretariat/screens/diploma_form_dialog.h"
#include "modules/secretariat/screens/diplome_bac_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/widgets/message_bar.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Serves both as the path a save is expected to use and as the address under which a test replaces
// the server's reply.
const QString kApi = QStringLiteral("/cataloage/api/velatro3/diplome/diplome_api.php");

// Brings a signed-in register screen up for one test. The constructor cannot report failure, so
// each test checks ok before it touches s, which may still be null.
struct Open {
    GuiFixture f;
    DiplomeBacScreen *s = nullptr;
    bool ok = false;

    // The hook runs after sign-in and before the screen opens, so replies it replaces are in place
    // from the screen's first request.
    explicit Open(const std::function<void(GuiFixture &)> &before = {})
    {
        if (!f.start() || !f.signInSecretar())
            return;
        // The school year is settled before the screen opens, so its first load already runs with
        // year 7 selected.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }))
            return;
        if (before)
            before(f);
        f.open(DiplomeBacScreen::route);
        // The first wait assigns s as it searches; the && keeps the second from using s when the
        // screen never appeared.
        ok = TestWait::until([&] { return (s = f.findType<DiplomeBacScreen>()) != nullptr; })
             && TestWait::until([&] { return !s->loading(); });
    }
    DiplomaFormDialog *dialog()
    {
        // Gives null when no dialog appears or when the one found is of another class.
        return qobject_cast<DiplomaFormDialog *>(f.waitForDialog(QStringLiteral("dipFormDialog")));
    }
    // Returns when the request has reached the server, not when the form has handled the reply, so
    // callers wait separately for the message or the reload. Gives null if no request arrives in
    // time.
    const fake::Request *saveAndWait(DiplomaFormDialog *d)
    {
        // Counted before the click, so an update sent earlier in the same test cannot pass for
        // this one.
        const int n = f.server().count(QStringLiteral("update"));
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dipFormSalveaza")));
        if (!TestWait::until([&] { return f.server().count(QStringLiteral("update")) > n; }))
            return nullptr;
        return f.server().last(QStringLiteral("update"));
    }
};

} // namespace

class TestDiplomaFormDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test, failed ones included, so the fixed clock, prepared dialog answers and
    // settings do not leak into the next.
    void cleanup()
    {
        Dialogs::clearAnswers();
        Clock::setForTests({});
        TestEnv::clearSettings();
        QApplication::processEvents();
    }

    void manualFormSendsWhatWasTypedAndTheChosenDate()
    {
        Open o;
        QVERIFY(o.ok);
        // A clock past the picker's last day.
        Clock::setForTests({QDateTime(QDate(2031, 3, 4), QTime(9, 0)), std::nullopt});
        QVERIFY(o.s->_editManual(0));
        DiplomaFormDialog *d = o.dialog();
        QVERIFY(d);
        // The field shows the stored text with its spaces; they are trimmed only on the way out,
        // as the request below shows.
        QCOMPARE(d->input(QStringLiteral("judet_nastere"))->text(), QStringLiteral("  Bacău "));
        QPushButton *date = d->dateButton(QStringLiteral("data_eliberarii"));
        QCOMPARE(date->text(), QStringLiteral("Data eliberării"));
        // With no date set there is nothing to clear, so the clear button is hidden until a date
        // is picked.
        QVERIFY(!d->findChild<QToolButton *>(QStringLiteral("dipFormDataSterge_data_eliberarii"))->isVisible());
        o.f.shot(QStringLiteral("diploma_form_manual"), d);
        // Spaces at both ends and a double one inside: the ends are trimmed, while the inner pair
        // is sent as typed.
        d->input(QStringLiteral("prenume_tata"))->setText(QStringLiteral("  Ion  Vasile "));
        GuiFixture::click(date);
        QWidget *picker = o.f.waitForDialog(QStringLiteral("datePicker"));
        QVERIFY(picker);
        auto *cal = picker->findChild<QCalendarWidget *>(QStringLiteral("datePickerCalendar"));
        // The clock says 4 March 2031, yet the selection lands on 1 January 2030, inside the
        // picker's days.
        QCOMPARE(cal->selectedDate(), QDate(2030, 1, 1));
        QCOMPARE(cal->minimumDate(), QDate(2023, 1, 1));
        cal->setSelectedDate(QDate(2025, 7, 15));
        GuiFixture::click(picker->findChild<QPushButton *>(QStringLiteral("datePickerOk")));
        // The button shows day.month.year, while the request carries the same date as 2025-07-15.
        QVERIFY(TestWait::until([&] { return date->text() == QStringLiteral("Data eliberării: 15.07.2025"); }));
        QVERIFY(TestWait::until([&] {
            return d->findChild<QToolButton *>(QStringLiteral("dipFormDataSterge_data_eliberarii"))->isVisible();
        }));
        // Taken before the save, so the later comparison proves a fresh load and not the one that
        // opened the screen.
        const int loads = o.f.server().count(QStringLiteral("lista"));
        const fake::Request *r = o.saveAndWait(d);
        QVERIFY(r);
        QCOMPARE(r->path, kApi);
        // Only the father's name and the date were filled in here; the county and the diploma
        // number go along because the row has them. The order is the form's, not the order of
        // typing.
        QCOMPARE(r->bodyKeys(), (QStringList{"id", "prenume_tata", "judet_nastere", "numar_diploma", "data_eliberarii"}));
        QCOMPARE(r->bodyText("prenume_tata"), QStringLiteral("Ion  Vasile"));
        QCOMPARE(r->bodyText("judet_nastere"), QStringLiteral("Bacău"));
        QCOMPARE(r->bodyText("data_eliberarii"), QStringLiteral("2025-07-15"));
        // The id travels as a JSON integer, not as text like the fields.
        QVERIFY(r->bodyValue("id")->is_int64());
        QVERIFY(TestWait::until([&] { return o.s->bar()->text() == QStringLiteral("Salvat."); }));
        QVERIFY(TestWait::until([&] { return o.f.server().count(QStringLiteral("lista")) > loads; }));

        // Reopened from the reloaded row: the date shows, and cleared it goes as "".
        QVERIFY(TestWait::until([&] { return !o.s->loading(); }));
        QVERIFY(o.s->_editManual(0));
        d = o.dialog();
        QVERIFY(d);
        // The form is built from the reloaded row, so this shows that the saved date came back
        // from the server.
        QCOMPARE(d->dateButton(QStringLiteral("data_eliberarii"))->text(), QStringLiteral("Data eliberării: 15.07.2025"));
        GuiFixture::click(d->findChild<QToolButton *>(QStringLiteral("dipFormDataSterge_data_eliberarii")));
        QCOMPARE(d->dateButton(QStringLiteral("data_eliberarii"))->text(), QStringLiteral("Data eliberării"));
        r = o.saveAndWait(d);
        QVERIFY(r);
        QCOMPARE(r->bodyText("data_eliberarii"), QString());
        // An empty text compares equal to a null one, so the key itself is checked too: clearing a
        // date must send it, not leave it out.
        QCOMPARE(r->bodyKeys().last(), QStringLiteral("data_eliberarii"));
    }

    void completeFormAndCancel()
    {
        Open o;
        QVERIFY(o.ok);
        // The argument is a row index, so this opens the second record.
        QVERIFY(o.s->_editComplet(1));
        DiplomaFormDialog *d = o.dialog();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Editare completă — date din Excel"));
        o.f.shot(QStringLiteral("diploma_form_complet"), d);
        // "Renunță" sends nothing.
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dipFormRenunta")));
        // That no request was sent cannot be waited for as a condition, so a stray one gets a
        // short time to arrive before the count.
        QTest::qWait(50);
        QCOMPARE(o.f.server().count(QStringLiteral("update")), 0);
        QVERIFY(o.s->_editComplet(1));
        d = o.dialog();
        QVERIFY(d);
        d->input(QStringLiteral("telefon"))->setText(QStringLiteral(" 0722 000 111 "));
        const fake::Request *r = o.saveAndWait(d);
        QVERIFY(r);
        // Only the phone was typed; the other keys come from the row.
        QCOMPARE(r->bodyKeys(),
                 (QStringList{"id", "nume", "prenume", "nume_prenume", "sesiunea", "media_generala", "status_final", "telefon"}));
        QCOMPARE(r->bodyText("telefon"), QStringLiteral("0722 000 111"));
        // The average is sent as text, so its final zero survives.
        QCOMPARE(r->bodyText("media_generala"), QStringLiteral("5.10"));
    }

    void refusedSaveIsShownAndNothingReloads()
    {
        // The refusal is installed through the hook and stays in force until the test replaces it
        // further down.
        Open o([](GuiFixture &f) {
            f.server().on(kApi, QStringLiteral("update"), fake::Reply::json(R"({"success":false,"message":"Diploma este blocată."})"));
        });
        QVERIFY(o.ok);
        const int loads = o.f.server().count(QStringLiteral("lista"));
        QVERIFY(o.s->_editManual(0));
        DiplomaFormDialog *d = o.dialog();
        QVERIFY(d);
        d->input(QStringLiteral("numar_diploma"))->setText(QStringLiteral("B 123"));
        // A refused save still counts here, because the helper looks for the request and not for
        // its outcome.
        QVERIFY(o.saveAndWait(d));
        // The refusal shows in the dialog, which stays open with what was typed.
        QTRY_VERIFY(d->findChild<MessageBar *>(QStringLiteral("dialogMessage"))
                    && d->findChild<MessageBar *>(QStringLiteral("dialogMessage"))->isVisible());
        // The server's message is shown behind the "Exception: " prefix, which is part of the
        // expected text.
        QCOMPARE(d->findChild<MessageBar *>(QStringLiteral("dialogMessage"))->text(),
                 QStringLiteral("Exception: Diploma este blocată."));
        QVERIFY(d->isVisible());
        QCOMPARE(d->input(QStringLiteral("numar_diploma"))->text(), QStringLiteral("B 123"));
        // The button must be enabled again before the second save below can click it, and that
        // happens only once the reply is handled.
        QTRY_VERIFY(d->findChild<QPushButton *>(QStringLiteral("dipFormSalveaza"))->isEnabled());
        QTest::qWait(50);
        QCOMPARE(o.f.server().count(QStringLiteral("lista")), loads);
        // Taken the second time: it closes, and the list reloads.
        o.f.server().on(kApi, QStringLiteral("update"), fake::Reply::json(R"({"success":true})"));
        // Closing may delete the dialog, which would leave d dangling; the guarded pointer turns
        // null instead, and the check accepts either a deleted or a hidden dialog.
        QPointer<DiplomaFormDialog> alive(d);
        QVERIFY(o.saveAndWait(d));
        QTRY_VERIFY(!alive || !alive->isVisible());
        QTRY_COMPARE(o.s->bar()->text(), QStringLiteral("Salvat."));
        QTRY_VERIFY(o.f.server().count(QStringLiteral("lista")) > loads);
    }

    void cardButtonsOpenTheForms()
    {
        Open o;
        QVERIFY(o.ok);
        // The card buttons may appear after loading ends, so the test waits for one before
        // clicking.
        QVERIFY(TestWait::until([&] { return o.f.find(QStringLiteral("dipManual")) != nullptr; }));
        QVERIFY(o.f.click(QStringLiteral("dipManual")));
        DiplomaFormDialog *d = o.dialog();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Completare manuală — nu vine din Excel"));
        // Both forms share one object name, so the first is closed before the other is opened.
        d->reject();
        QVERIFY(o.f.click(QStringLiteral("dipExcel")));
        // The title is part of the condition because a search by name alone could still find the
        // form just closed.
        QVERIFY(TestWait::until([&] {
            auto *x = qobject_cast<DiplomaFormDialog *>(o.f.find(QStringLiteral("dipFormDialog")));
            return x && x->windowTitle() == QStringLiteral("Editare completă — date din Excel");
        }));
    }
};

// Widgets need a full QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestDiplomaFormDialog)
#include "test_diploma_form_dialog.moc"
