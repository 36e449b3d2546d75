// The unit-data dialog against the sample platform, signed in as the
// secretariat: loading with the default ministry, the CIF limit, saving the
// trimmed texts with the server's insert/update answer, the two-second close
// and an earlier close, a failed load that keeps "Salvează" off until a retry
// succeeds, a failed save, a save answered without data, the modal opener
// with the keyboard, and the deletion notice's bullet line. VELATRO_SHOTS_DIR
// saves pictures.
#include "core/debounce_timer.h"
#include "gui_fixture.h"
#include "test_env.h"
#include "ui/widgets/date_unitate_dialog.h"
#include "event_wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Drives DateUnitateDialog against the fixture's fake server and checks both what the user sees
// and the requests sent. Most tests go through Open, which signs in, lets a hook store data or
// script replies, shows the dialog and waits for loading to end; they verify its ok flag before
// touching the dialog. Time runs on DebounceTimer's manual clock, so the delayed close happens
// when a test calls advance and not while it waits. Stored values live in the platform state,
// which store changes before the dialog asks for them.
const QString kSec = QStringLiteral("/cataloage/api/velatro3/api.php");

struct Open {
    // Declared before the dialog so that it is destroyed after it: the dialog uses the fixture's
    // context and is a child of its window, and must be deleted before that window would delete it
    // too.
    GuiFixture f;
    std::unique_ptr<DateUnitateDialog> d;
    // Stays false, with the dialog pointer still null, when start or sign-in fails, so a test must
    // verify it before using the other helpers.
    bool ok = false;

    // `before` runs once signed in, before the dialog opens (server scripts, stored data).
    explicit Open(const std::function<void(GuiFixture &)> &before = {})
    {
        // Switched before the dialog exists, so no timer of its own can start on the real clock.
        DebounceTimer::useManualClock(true);
        if (!f.start() || !f.signInSecretar())
            return;
        // Must come before the dialog is built and shown, or its load would go out without the
        // stored data or the scripted reply.
        if (before)
            before(f);
        d = std::make_unique<DateUnitateDialog>(f.ctx(), &f.window());
        d->show();
        // This says that loading is over, not that it succeeded: the test of a failed load also
        // expects ok to be true.
        ok = QTest::qWaitForWindowExposed(d.get()) && TestWait::until([&] { return !d->seIncarca(); });
    }
    template<typename T = QWidget>
    T *w(const QString &name) const
    {
        // Gives null for an unknown name or a wrong type. shown allows for that, while line and
        // canSave dereference the result and need an existing widget.
        return d->findChild<T *>(name);
    }
    QString line(const QString &name) const { return w<QLineEdit>(name)->text(); }
    // Asks about visibility relative to the dialog, so a message box counts as shown even when the
    // dialog itself is hidden.
    bool shown(const QString &name) const { return w(name) && w(name)->isVisibleTo(d.get()); }
    bool canSave() const { return w<QPushButton>("fmDuSalveaza")->isEnabled(); }
    bool save()
    {
        GuiFixture::click(w("fmDuSalveaza"));
        // True for a refused save as well, since either message ends the wait; callers must still
        // check which one appeared.
        return TestWait::until([&] { return !d->salvare() && (!d->succes().isEmpty() || !d->eroare().isEmpty()); });
    }
};

void store(GuiFixture &f, const char *data)
{
    // The lambda returns a reference into the platform state, so the assignment below changes what
    // the server answers from. The fixture is loaded only when "fm" is absent, which keeps entries
    // already there.
    json::object &fm = [&]() -> json::object & {
        if (!f.platform().state.contains("fm"))
            f.platform().state["fm"] = SamplePlatform::fixture(QStringLiteral("fm.json"));
        return f.platform().state["fm"].as_object();
    }();
    // Replaces the whole entry, so fields left out of the text are missing and not carried over.
    // The text must hold a JSON object.
    fm["date_unitate"] = jr::parse(QByteArray(data))->as_object();
}

} // namespace

class TestFmDateUnitate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Lets events still queued by one test run before the next one starts.
    void cleanup() { QApplication::processEvents(); }

    void loads_data()
    {
        QTest::addColumn<QByteArray>("stored");  // "" for a school that never saved
        QTest::addColumn<QStringList>("fields"); // director, secretar, minister, cif, antet
        QTest::newRow("nothing stored") << QByteArray() << QStringList{"", "", "MINISTERUL EDUCAȚIEI ȘI CERCETĂRII", "", ""};
        // The CIF is stored as a number here and as text in other tests; the field must show
        // 4353250 either way.
        QTest::newRow("stored values") << QByteArray(R"({"director": "IONESCU DAN", "secretar": "POPESCU MARIA", "antet": "Str. Mare 1\nBacău",
                              "minister": "MINISTERUL EDUCAȚIEI", "cif": 4353250})")
                                       << QStringList{"IONESCU DAN", "POPESCU MARIA", "MINISTERUL EDUCAȚIEI", "4353250",
                                                      "Str. Mare 1\nBacău"};
        // Only a ministry with no text gets the default. The next row, three blanks, is kept as it
        // is, so loading must not trim before it compares.
        QTest::newRow("empty ministry gets the default") << QByteArray(R"({"director": "X", "minister": ""})")
                                                         << QStringList{"X", "", "MINISTERUL EDUCAȚIEI ȘI CERCETĂRII", "", ""};
        QTest::newRow("a ministry of blanks stays")
            << QByteArray(R"({"minister": "   "})") << QStringList{"", "", "   ", "", ""};
    }
    void loads()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, fields);
        // For the empty row store is not called at all, so the server answers from its own unsaved
        // state and not from an empty object.
        Open o([&](GuiFixture &f) {
            if (!stored.isEmpty())
                store(f, stored.constData());
        });
        QVERIFY(o.ok);
        const fake::Request *r = o.f.server().last("fm_date_suplimentare_get");
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("GET"));
        QCOMPARE(o.line("fmDuDirector"), fields.at(0));
        QCOMPARE(o.line("fmDuSecretar"), fields.at(1));
        QCOMPARE(o.line("fmDuMinister"), fields.at(2));
        QCOMPARE(o.line("fmDuCif"), fields.at(3));
        QCOMPARE(o.w<QPlainTextEdit>("fmDuAntet")->toPlainText(), fields.at(4));
        QVERIFY(o.canSave());
        QVERIFY(!o.shown("fmDuEroareBox"));
    }

    void layoutAndLimits()
    {
        Open o;
        QVERIFY(o.ok);
        QCOMPARE(o.w<QLineEdit>("fmDuMinister")->placeholderText(), QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII"));
        QVERIFY(o.w<QLineEdit>("fmDuDirector")->placeholderText().startsWith("ex. "));
        QVERIFY(o.w<QPlainTextEdit>("fmDuAntet")->placeholderText().startsWith("Localitatea X, str. Y, nr. Z, județul B"));
        QVERIFY(o.w<QPlainTextEdit>("fmDuAntet")->placeholderText().endsWith("Tel: 02XX XXX XXX"));
        auto *cif = o.w<QLineEdit>("fmDuCif");
        cif->setFocus();
        // Fourteen characters are typed and the first ten stay, letters included: "RO" and eight
        // digits.
        QTest::keyClicks(cif, "RO123456789012");
        QCOMPARE(cif->text(), QStringLiteral("RO12345678"));
        // Director and secretary share a row equally; the ministry takes three times the CIF's width.
        QCOMPARE(o.w("fmDuDirector")->width(), o.w("fmDuSecretar")->width());
        // With a CIF field 100 wide and a ministry field 288 wide this gives (288 + 12) / 100 =
        // 3.0. The bounds leave room for layout rounding, and a failure prints the ratio.
        const double ratio = double(o.w("fmDuMinister")->width() + 12) / (o.w("fmDuCif")->width());
        QVERIFY2(ratio > 2.5 && ratio < 3.5, qPrintable(QString::number(ratio)));
        o.f.shot("fm_date_unitate", o.d.get());
    }

    void savesTrimmedTextsAndClosesTwoSecondsLater_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<QString>("succes");
        QTest::newRow("first save") << false << "Date salvate (rând nou creat).";
        QTest::newRow("update") << true << "Date actualizate.";
    }
    void savesTrimmedTextsAndClosesTwoSecondsLater()
    {
        QFETCH(bool, storedBefore);
        QFETCH(QString, succes);
        Open o([&](GuiFixture &f) {
            // One stored field is enough to make the save an update; without a row the server
            // reports an insert, and the message differs.
            if (storedBefore)
                store(f, R"({"director": "A"})");
        });
        QVERIFY(o.ok);
        o.w<QLineEdit>("fmDuDirector")->setText("  IONESCU DAN ");
        o.w<QLineEdit>("fmDuSecretar")->setText("   ");
        o.w<QLineEdit>("fmDuCif")->setText(" 4353250");
        // Trimming takes the outer line breaks and blanks, while the break between the two address
        // lines has to survive into the request.
        o.w<QPlainTextEdit>("fmDuAntet")->setPlainText("\n Str. Mare 1\nBacău  \n");
        QVERIFY(o.save());
        const fake::Request *r = o.f.server().last("fm_date_suplimentare_save");
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("POST"));
        // Comparing the serialized text also fixes the order of the keys and the CIF being sent as
        // a string. The ministry is sent although the test never typed it, because loading filled
        // in the default.
        QCOMPARE(QString::fromUtf8(jr::serialize(*r->json)),
                 QStringLiteral(R"({"director":"IONESCU DAN","secretar":"","antet":"Str. Mare 1\nBacău",)"
                                R"("minister":"MINISTERUL EDUCAȚIEI ȘI CERCETĂRII","cif":"4353250"})"));
        QCOMPARE(o.d->succes(), succes);
        QVERIFY(o.shown("fmDuSuccesBox"));
        QCOMPARE(o.w<QLabel>("fmDuSucces")->text(), succes);
        // Saving stays off while the success message shows, so a second click cannot send the data
        // again before the close.
        QVERIFY(!o.canSave());
        QVERIFY(o.d->isVisible());
        // 1999 ms must not close the dialog and one more must, which pins the delay to exactly
        // 2000 ms.
        DebounceTimer::advance(1999);
        QVERIFY(o.d->isVisible());
        DebounceTimer::advance(1);
        QVERIFY(!o.d->isVisible());
        QCOMPARE(o.d->result(), int(QDialog::Accepted));
    }

    void closingEarlierCancelsTheClose()
    {
        Open o;
        QVERIFY(o.ok);
        QVERIFY(o.save());
        // The one pending timer is the delayed close, so the later count of 0 shows that it was
        // cancelled and not merely ignored.
        QCOMPARE(DebounceTimer::pendingCount(), 1);
        GuiFixture::click(o.w("fmDuRenunta"));
        QVERIFY(!o.d->isVisible());
        QCOMPARE(o.d->result(), int(QDialog::Rejected));
        QCOMPARE(DebounceTimer::pendingCount(), 0);
        // Goes well past the two seconds: a timer still alive would turn the Rejected result into
        // Accepted.
        DebounceTimer::advance(5000);
        QCOMPARE(o.d->result(), int(QDialog::Rejected));
    }

    void failedLoadKeepsSaveOffUntilARetry()
    {
        Open o([](GuiFixture &f) {
            f.server().on(kSec, "fm_date_suplimentare_get",
                          fake::Reply::json(R"({"success": false, "message": "Baza de date indisponibilă."})", 503));
        });
        QVERIFY(o.ok);
        QVERIFY(o.d->eroare().startsWith("Eroare încărcare: "));
        QVERIFY(o.shown("fmDuEroareBox"));
        // The default ministry belongs to a successful load; after a failed one the field stays
        // empty, so it is not mistaken for data that was read.
        QCOMPARE(o.line("fmDuMinister"), QString());
        QVERIFY(!o.canSave());
        QVERIFY(o.shown("fmDuReincearca"));
        // Pressing Enter does not save over the unread data either.
        QTest::keyClick(o.w("fmDuDirector"), Qt::Key_Return);
        QCOMPARE(o.f.server().count("fm_date_suplimentare_save"), 0);
        // Without the script the platform gives its normal answer, so the retry can succeed.
        o.f.server().clearScript();
        GuiFixture::click(o.w("fmDuReincearca"));
        // The first request was the failed load, so the count must reach 2. Waiting for the
        // loading flag alone could end before the retry has begun.
        QVERIFY(TestWait::until([&] { return !o.d->seIncarca() && o.f.server().count("fm_date_suplimentare_get") == 2; }));
        QVERIFY(TestWait::until([&] { return o.canSave(); }));
        QVERIFY(!o.shown("fmDuEroareBox"));
        QCOMPARE(o.line("fmDuMinister"), QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII"));
    }

    void failedSaveCanBeRepeated()
    {
        Open o([](GuiFixture &f) {
            // The replies are used in order: the first save is refused and the second gets
            // "update", which gives the "Date actualizate." text.
            f.server().onQueue(kSec, "fm_date_suplimentare_save",
                               {fake::Reply::refused(QStringLiteral("Nu aveți drept de scriere.")),
                                fake::Reply::ok(json::object{{"mod", "update"}})});
        });
        QVERIFY(o.ok);
        QVERIFY(o.save());
        QCOMPARE(o.d->eroare(), QStringLiteral("Eroare salvare: Exception: Nu aveți drept de scriere."));
        QVERIFY(o.canSave());
        // The retry button belongs to a failed load; after a failed save the user presses
        // "Salvează" again.
        QVERIFY(!o.shown("fmDuReincearca"));
        QVERIFY(o.save());
        // The new attempt has to clear the old error, or both messages would stand in the dialog.
        QCOMPARE(o.d->eroare(), QString());
        QCOMPARE(o.d->succes(), QStringLiteral("Date actualizate."));
    }

    // A save answered without data is not a save: the dialog stays open with
    // what was typed and the message of the other failed saves.
    void saveAnsweredWithoutDataFails_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no data") << QByteArray(R"({"success":true})");
        QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})");
    }
    void saveAnsweredWithoutDataFails()
    {
        QFETCH(QByteArray, reply);
        Open o([&](GuiFixture &f) {
            f.server().on(kSec, "fm_date_suplimentare_save", fake::Reply::json(reply.constData()));
        });
        QVERIFY(o.ok);
        o.w<QLineEdit>("fmDuDirector")->setText("IONESCU DAN");
        QVERIFY(o.save());
        QCOMPARE(o.d->succes(), QString());
        QCOMPARE(o.d->eroare(), QStringLiteral("Eroare salvare: Exception: Eroare la salvarea datelor suplimentare."));
        QVERIFY(o.shown("fmDuEroareBox"));
        QVERIFY(!o.shown("fmDuSuccesBox"));
        QVERIFY(o.canSave());
        QCOMPARE(o.line("fmDuDirector"), QStringLiteral("IONESCU DAN"));
        // More than the closing delay passes, so a close scheduled by mistake would show here.
        DebounceTimer::advance(5000);
        QVERIFY(o.d->isVisible());
    }

    void modalOpenerAndKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("result");
        QTest::newRow("Enter saves, then it closes") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << false;
    }
    void modalOpenerAndKeyboard()
    {
        QFETCH(int, key);
        QFETCH(bool, result);
        DebounceTimer::useManualClock(true);
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        QStringList reached;
        // For Esc there is no message to wait for, so the flag starts true; for Enter it starts
        // false and the callback must set it.
        bool confirmed = key != Qt::Key_Return; // Enter: the saved message shows before it closes
        // deschide blocks until the dialog closes, so the script is queued first and runs inside
        // the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<DateUnitateDialog *>(f.waitForDialog("dateUnitateDialog"));
            if (!d || !TestWait::until([&] { return !d->seIncarca(); }))
                return;
            d->activateWindow();
            if (!QTest::qWaitForWindowActive(d))
                return;
            QWidget *first = d->findChild<QWidget *>("fmDuDirector");
            first->setFocus();
            QWidget *w = first;
            // Follows Tab until the focus is back on the first field, with 20 steps as the limit
            // so that a chain which never returns still ends.
            for (int i = 0; i < 20; ++i) {
                reached << w->objectName();
                // In the multi-line field Tab must move the focus instead of typing a tab, or the
                // walk would stop there and the buttons after it would be missing from the list.
                QTest::keyClick(w, Qt::Key_Tab);
                w = QApplication::focusWidget();
                if (!w || w == first)
                    break;
            }
            QTest::keyClicks(first, "POPA ION");
            QTest::keyClick(first, Qt::Key(key));
            if (key == Qt::Key_Return) {
                confirmed = TestWait::until([&] { return !d->succes().isEmpty(); });
                // Moves the manual clock over the closing delay; otherwise the dialog would stay
                // open and deschide would not return.
                DebounceTimer::advance(2000);
            }
        });
        QCOMPARE(DateUnitateDialog::deschide(f.ctx(), &f.window()), result);
        QVERIFY(confirmed);
        QCOMPARE(f.server().count("fm_date_suplimentare_save"), result ? 1 : 0);
        for (const char *name : {"fmDuDirector", "fmDuSecretar", "fmDuMinister", "fmDuCif", "fmDuAntet", "fmDuRenunta", "fmDuSalveaza"})
            QVERIFY2(reached.contains(QLatin1String(name)), name);
    }

    void bulletLine()
    {
        LinieInfo l(QStringLiteral("rândurile din situația școlară generală (a)"));
        auto *t = l.findChild<QLabel *>("linieInfoText");
        QVERIFY(t);
        QCOMPARE(t->text(), QStringLiteral("rândurile din situația școlară generală (a)"));
        // The named text label and one more beside it, for the bullet.
        QCOMPARE(l.findChildren<QLabel *>().size(), 2);
    }

    void pictures()
    {
        if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            QSKIP("VELATRO_SHOTS_DIR not set");
        for (QSize size : {QSize(1280, 800), QSize(1366, 768), QSize(800, 600)}) {
            Open o([&](GuiFixture &f) {
                // The window gets its size before the dialog opens over it, so the dialog is laid
                // out for that size.
                f.window().resize(size);
                store(f, R"({"director": "IONESCU DAN", "secretar": "POPESCU MARIA", "antet": "Str. Mare 1, Bacău\nTel: 0234 000 000",
                             "minister": "MINISTERUL EDUCAȚIEI", "cif": "4353250"})");
            });
            QVERIFY(o.ok);
            QVERIFY(o.save());
            // Real time passes for painting, but the manual clock stands still, so the dialog
            // stays open with its success message for the picture.
            QTest::qWait(50);
            o.f.shot(QStringLiteral("fm_date_unitate_%1x%2").arg(size.width()).arg(size.height()), o.d.get());
        }
    }
};

QTEST_MAIN(TestFmDateUnitate)
#include "test_fm_date_unitate.moc"
