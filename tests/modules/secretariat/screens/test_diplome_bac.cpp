// The diploma register against the sample platform, signed in as the
// secretariat: the list on the wire with and without a session, a refused
// list, a vanished session, the counts, the filters and the cards, the
// import (empty session, the question dismissed, the body), the common data
// (trimmed, and no dialog after a failed read), the field dialog (gaps
// only, nothing to fill) and deletion. VELATRO_SHOTS_DIR saves pictures.
#include "event_wait.h"
#include "core/debounce_timer.h"
#include "core/prefs.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "modules/secretariat/screens/diplome_bac_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/widgets/message_bar.h"

#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// The register's single endpoint. Calls to it are told apart by action name, such as "lista" or
// "update", so a scripted reply needs both the path and the action.
const QString kApi = QStringLiteral("/cataloage/api/velatro3/diplome/diplome_api.php");

// Signs in, opens the register and waits for the first list. A return inside a constructor cannot
// end the calling test, so the outcome goes into `ok`. Check `ok` before touching `s`, which stays
// null when an earlier step fails.
struct Open {
    GuiFixture f;
    DiplomeBacScreen *s = nullptr;
    bool ok = false;

    // `before` runs after sign-in but ahead of the screen, so a reply scripted in it already
    // answers the first list request.
    explicit Open(const std::function<void(GuiFixture &)> &before = {})
    {
        if (!f.start() || !f.signInSecretar())
            return;
        // The year must be selected first because the list request carries it; listCountsAndCards
        // expects exactly this 7 in `id_an_scolar`.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }))
            return;
        if (before)
            before(f);
        f.open(DiplomeBacScreen::route);
        // The lambda also stores the screen it finds. `&&` stops there on a timeout, so loaded()
        // does not run with a null `s`.
        ok = TestWait::until([&] { return (s = f.findType<DiplomeBacScreen>()) != nullptr; }) && loaded();
    }
    bool loaded()
    {
        // True at once when nothing is in flight. After an action, use reloadAfter(), which first
        // makes sure that a new request went out.
        return TestWait::until([&] { return !s->loading(); });
    }
    QString bar() const { return s->bar()->text(); }
    // An absent label reads as an empty string, so a comparison with real text fails in the test
    // and does not crash on a null pointer.
    QString label(const QString &n) const { return f.find<QLabel>(n) ? f.find<QLabel>(n)->text() : QString(); }
    int cards() const
    {
        int n = 0;
        // findChildren also returns hidden cards, so only the shown ones add 1 to the count.
        for (QWidget *w : s->findChildren<QWidget *>(QStringLiteral("dipCard")))
            n += GuiFixture::isShown(w);
        return n;
    }
    // Runs `act` and waits for the list request it causes, then for its answer. With one list
    // request so far, `n` is 1 and the wait ends at 2. Without the count, loaded() could succeed
    // before the reload had begun.
    bool reloadAfter(const std::function<void()> &act)
    {
        const int n = f.server().count(QStringLiteral("lista"));
        act();
        return TestWait::until([&] { return f.server().count(QStringLiteral("lista")) > n; }) && loaded();
    }
};

// Runs `fn` on the modal dialog of this name once it shows (its own event
// loop is running then), polling for up to five seconds.
void whenModal(const QString &name, std::function<void(QWidget *)> fn, int left = 250)
{
    // One look every 20 ms, with `left` going from 250 down to 0, makes 251 looks. The captures
    // are copies because whenModal returns before the timer fires. If the dialog does not come,
    // `fn` is simply not run, so callers must check something that it sets.
    QTimer::singleShot(20, [name, fn, left] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->objectName() == name && w->isVisible())
            fn(w);
        else if (left > 0)
            whenModal(name, fn, left - 1);
    });
}

} // namespace

// Tests that need the screen build their own Open, so request counts and scripted replies start
// afresh. Dialog answers, preferences and the debounce clock are static and outlive a test, which
// is why they are reset separately.
class TestDiplomeBac : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Qt Test calls this after each test function and each data row, also after a failure. An
    // unused dialog answer would otherwise reply to a dialog in the next test, and a stored
    // preference would change how its screen opens.
    void cleanup()
    {
        Dialogs::clearAnswers();
        TestEnv::clearSettings();
        QApplication::processEvents();
    }

    void listCountsAndCards()
    {
        Open o;
        QVERIFY(o.ok);
        const fake::Request *r = o.f.server().last(QStringLiteral("lista"));
        QCOMPARE(r->path, kApi);
        QCOMPARE(r->queryValue("id_an_scolar"), QStringLiteral("7"));
        // With no session chosen the parameter is left out altogether, not sent empty.
        QVERIFY(!r->hasQuery("sesiunea"));
        QCOMPARE(o.s->rows().size(), 4);
        QVERIFY(o.label("dipHeader").startsWith(QStringLiteral("An școlar ")));
        QVERIFY(o.label("dipHeader").endsWith(QStringLiteral(" • 4 diplome")));
        // The cards are polled for separately, since the end of loading does not by itself show
        // that they are on screen.
        QVERIFY(TestWait::until([&] { return o.cards() == 4; }));
        // One valid CNP; 13 digits failing the control digit, 12 and 14 digits are marked.
        QCOMPARE(o.s->findChildren<QLabel *>(QStringLiteral("dipCnpOk")).size(), 1);
        // 1 valid and 3 marked add up to the 4 rows, so no card goes without a verdict on its CNP.
        QCOMPARE(o.s->findChildren<QLabel *>(QStringLiteral("dipCnpRau")).size(), 3);
        o.f.shot(QStringLiteral("diplome_registru"));
        o.f.window().resize(800, 600);
        QApplication::processEvents();
        o.f.shot(QStringLiteral("diplome_registru_800"));
        o.f.window().resize(1280, 800);

        // The search waits for a pause in typing; Enter filters at once. The
        // count stays that of the loaded rows.
        DebounceTimer::useManualClock(true);
        const int all = int(o.s->_filtrate().size());
        // The filter below must narrow the list to one row; with a single row loaded, that change
        // could not be seen.
        QVERIFY(all > 1);
        QVERIFY(o.f.type(QStringLiteral("dipCauta"), QStringLiteral("pop")));
        QCOMPARE(o.s->_filtrate().size(), all);
        // The delay is 300 ms: after 299 the list is still whole, and one more millisecond applies
        // the filter.
        DebounceTimer::advance(299);
        QCOMPARE(o.s->_filtrate().size(), all);
        DebounceTimer::advance(1);
        // `_filtrate` holds positions in the loaded rows, not ids, so 0 is the first row.
        QCOMPARE(o.s->_filtrate(), QList<int>{0});
        o.f.click(QStringLiteral("dipPromovati"));
        QVERIFY(o.label("dipHeader").endsWith(QStringLiteral(" • 4 diplome")));
        QVERIFY(o.f.type(QStringLiteral("dipCauta"), QStringLiteral("zz")));
        // The clock has not moved since "zz" was typed, so the previous result still stands and
        // the notice for an empty list is not there yet.
        QVERIFY(!o.f.find<QLabel>(QStringLiteral("dipGol")));
        QTest::keyClick(o.f.find<QLineEdit>(QStringLiteral("dipCauta")), Qt::Key_Return);
        // Enter must also cancel the waiting timer, or the same filter would run a second time
        // later.
        QCOMPARE(DebounceTimer::pendingCount(), 0);
        QVERIFY(o.f.find<QLabel>(QStringLiteral("dipGol")));
        DebounceTimer::useManualClock(false);
    }

    // Each row pairs the JSON of one diploma with the exact line expected, spaces and separators
    // included.
    void subtitles_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("full") << QByteArray(R"({"cnp":"1","media_generala":"9.45","status_final":"promovat","serie_diploma":"B","numar_diploma":"12"})")
                              << QStringLiteral("1 • media 9.45 • promovat  ·  B 12");
        // The average may also come as a number: 8 prints as "8". The absent status and number
        // leave their places empty, so the separators and the space after "B" remain.
        QTest::newRow("series only") << QByteArray(R"({"cnp":"1","media_generala":8,"serie_diploma":"B"})")
                                     << QStringLiteral("1 • media 8 •   ·  B ");
        // With neither series nor number the part after the dot is dropped, and an absent average
        // shows as "-".
        QTest::newRow("nothing") << QByteArray("{}") << QStringLiteral(" • media - • ");
    }
    void subtitles()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, line);
        // The function is static and works on the parsed row alone, so no server or screen is
        // started here.
        QCOMPARE(DiplomeBacScreen::subtitlu(jr::parse(row)->as_object()), line);
    }

    void sessionFilterAndItsDisappearance()
    {
        Open o;
        QVERIFY(o.ok);
        QCOMPARE(o.s->sessions(), (QStringList{QStringLiteral("iunie 2026"), QStringLiteral("august 2026")}));
        // The server does the filtering by session: choosing one sends a new request, and 2 of the
        // 4 rows come back.
        QVERIFY(o.reloadAfter([&] { o.s->setSessionFilter(QStringLiteral("august 2026")); }));
        QCOMPARE(o.f.server().last(QStringLiteral("lista"))->queryValue("sesiunea"), QStringLiteral("august 2026"));
        QCOMPARE(o.s->rows().size(), 2);
        // The session is gone on the server: the register asks again for all sessions.
        o.f.server().onQueue(kApi, QStringLiteral("lista"),
                             {fake::Reply::json(R"({"success":true,"data":{"diplome":[{"id":3}],"sesiuni":["iunie 2026"]}})"),
                              fake::Reply::json(R"({"success":true,"data":{"diplome":[{"id":1},{"id":2}],"sesiuni":["iunie 2026"]}})")});
        const int n = o.f.server().count(QStringLiteral("lista"));
        o.s->_load();
        // After the first reply the count is only n + 1, so the wait needs both requests and the
        // end of loading.
        QVERIFY(TestWait::until([&] { return o.f.server().count(QStringLiteral("lista")) == n + 2 && !o.s->loading(); }));
        QVERIFY(!o.s->sessionFilter());
        QVERIFY(!o.f.server().last(QStringLiteral("lista"))->hasQuery("sesiunea"));
        // The first reply has one row and the second has two, so 2 shows that the unfiltered
        // answer is the one kept.
        QCOMPARE(o.s->rows().size(), 2);
    }

    void refusedListIsReported()
    {
        // The refusal has to be scripted before the screen opens, as the list is requested on
        // opening.
        Open o([](GuiFixture &f) {
            f.server().on(kApi, QStringLiteral("lista"), fake::Reply::json(R"({"success":false,"message":"Acces interzis"})"));
        });
        // `ok` is true here too: a refused list ends the loading just as a good one does.
        QVERIFY(o.ok);
        QCOMPARE(o.label("dipEroare"), QStringLiteral("Exception: Acces interzis"));
        // A refusal must not look like a register without diplomas, so the notice for an empty
        // list stays away.
        QVERIFY(!o.f.find<QLabel>(QStringLiteral("dipGol")));
    }

    void importGuards()
    {
        Open o;
        QVERIFY(o.ok);
        // Blank session: refused before any question.
        QVERIFY(o.f.type(QStringLiteral("dipSesiune"), QStringLiteral("   ")));
        // Choice 2 is the one that goes on to the workbook, so a blank session that got past the
        // check would not be stopped by the question.
        Dialogs::setNextChoice(2);
        o.s->_import();
        QCOMPARE(o.bar(), QStringLiteral("Completați „Sesiunea\" (ex: august 2025) înainte de import."));
        QCOMPARE(o.s->bar()->level(), MessageBar::Level::Warning);
        // Dismissing the question opens the common data, not the file picker.
        QVERIFY(o.f.type(QStringLiteral("dipSesiune"), QStringLiteral(" august 2026 ")));
        // No value means the question was dismissed, while 0 is its "Renunță" button. The prepared
        // `false` then declines the common data dialog that follows, so nothing is saved.
        Dialogs::setNextChoice(std::nullopt);
        Dialogs::setNextConfirm(false);
        o.s->_import();
        QVERIFY(o.f.server().waitFor(QStringLiteral("template_get")));
        // A count of zero proves little right after the call, so a short wait lets an unwanted
        // request arrive before the counts are read.
        QTest::qWait(50);
        QCOMPARE(o.f.server().count(QStringLiteral("import")), 0);
        QCOMPARE(o.f.server().count(QStringLiteral("template_set")), 0);
        // "Renunță" stops.
        Dialogs::setNextChoice(0);
        o.s->_import();
        QTest::qWait(50);
        // The 1 is from the dismissed question above; "Renunță" has added no further read of the
        // common data.
        QCOMPARE(o.f.server().count(QStringLiteral("template_get")), 1);
    }

    void importSendsTheWorkbook()
    {
        Open o;
        QVERIFY(o.ok);
        QTemporaryDir d;
        QFile wb(d.filePath(QStringLiteral("bac.xlsx")));
        QVERIFY(wb.open(QIODevice::WriteOnly));
        // The length is given by hand: 4 bytes up to \x04 and 14 for the text make 18. The space
        // after \x04 also ends the hex escape, which would otherwise take in any hex digits that
        // followed.
        const QByteArray bytes("PK\x03\x04 rezultate bac", 18);
        wb.write(bytes);
        // Closing writes out the buffered bytes, which must be on disk before the screen reads the
        // file by name.
        wb.close();
        QVERIFY(o.f.type(QStringLiteral("dipSesiune"), QStringLiteral(" august 2026 ")));
        Dialogs::setNextChoice(2);
        Dialogs::setNextFile(wb.fileName());
        // A finished import reloads the list, so the wait covers the upload as well as the new
        // rows.
        QVERIFY(o.reloadAfter([&] { o.s->_import(); }));
        const fake::Request *r = o.f.server().last(QStringLiteral("import"));
        QVERIFY(r);
        QCOMPARE(r->bodyKeys(), (QStringList{"id_an_scolar", "sesiunea", "fisier_base64"}));
        // The session was typed with a space on either side and must be sent without them.
        QCOMPARE(r->bodyText("sesiunea"), QStringLiteral("august 2026"));
        QCOMPARE(r->bodyText("id_an_scolar"), QStringLiteral("7"));
        QCOMPARE(r->bodyText("fisier_base64"), QString::fromLatin1(bytes.toBase64()));
        // The list can be back before the import flag falls, so the flag is waited for before the
        // message is read.
        QVERIFY(TestWait::until([&] { return !o.s->importing(); }));
        // Only `inserati` and `duplicate` come back: the skipped count reads 0.
        QCOMPARE(o.bar(), QStringLiteral("Import: 1 adăugate, 2 deja existente, 0 sărite."));
        // 4 rows plus 1 added make 5; the 2 duplicates add none.
        QCOMPARE(o.s->rows().size(), 5);
    }

    void commonDataTrimmed()
    {
        Open o;
        QVERIFY(o.ok);
        // The prepared answer accepts the common data dialog with the values as the server gave
        // them.
        Dialogs::setNextConfirm(true);
        o.s->_editTemplate();
        QVERIFY(o.f.server().waitFor(QStringLiteral("template_set")));
        const fake::Request *r = o.f.server().last(QStringLiteral("template_set"));
        const json::object &date = r->bodyValue("date")->as_object();
        // All ten fields go out, filled or not. `presedinte_comisie` below is sent as an empty
        // string; if it were left out, at() would throw.
        QCOMPARE(int(date.size()), 10);
        QCOMPARE(QString::fromUtf8(date.at("loc_nastere").as_string().c_str()), QStringLiteral("Bacău"));
        QCOMPARE(QString::fromUtf8(date.at("cif").as_string().c_str()), QStringLiteral("4353201"));
        QCOMPARE(QString::fromUtf8(date.at("presedinte_comisie").as_string().c_str()), QString());
        QVERIFY(TestWait::until([&] { return o.bar() == QStringLiteral("Date comune salvate."); }));
    }

    void failedCommonDataReadOpensNothing()
    {
        Open o([](GuiFixture &f) {
            f.server().on(kApi, QStringLiteral("template_get"), fake::Reply::json("<html>", 500));
        });
        QVERIFY(o.ok);
        // The dialog would be accepted at once if it opened after the failed read, and a
        // `template_set` would follow. The zero count below therefore shows that it did not open.
        Dialogs::setNextConfirm(true);
        o.s->_editTemplate();
        QVERIFY(TestWait::until([&] { return o.s->bar()->level() == MessageBar::Level::Error && !o.bar().isEmpty(); }));
        QTest::qWait(50);
        QCOMPARE(o.f.server().count(QStringLiteral("template_set")), 0);
    }

    // A refused save keeps the field dialog open with what was typed and the
    // server's words in it; the next "Salvează" that the server takes closes it.
    void refusedFieldSaveStaysInItsDialog()
    {
        Open o([](GuiFixture &f) {
            // Two answers in order: the first "Salvează" is refused, the second is taken.
            f.server().onQueue(kApi, QStringLiteral("update"),
                               {fake::Reply::refused(QStringLiteral("Data eliberării nu este validă.")),
                                fake::Reply::json(R"({"success":true})")});
        });
        QVERIFY(o.ok);
        // The dialog's own event loop runs while it shows: the steps happen
        // in it, and are checked after it closed.
        QString refusal, kept;
        // They start as false, so a step that is not reached fails its check below.
        bool shown = false, stayed = false, usable = false, closed = false;
        // Set up before the dialog is opened, because the steps must run from a timer inside the
        // dialog's own event loop.
        whenModal(QStringLiteral("dipCampuriDialog"), [&](QWidget *d) {
            auto *field = d->findChild<QLineEdit *>(QStringLiteral("dipCamp_obs"));
            auto *save = d->findChild<QPushButton *>(QStringLiteral("dipCampuriDialogSalveaza"));
            if (!field || !save)
                return;
            field->setText(QStringLiteral("duplicat"));
            GuiFixture::click(save);
            // This wait handles events within the dialog's loop, which lets the refusal arrive
            // while the dialog is still up.
            shown = TestWait::until([&] {
                auto *bar = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"));
                return bar && bar->isVisible();
            });
            auto *bar = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"));
            refusal = bar ? bar->text() : QString();
            stayed = d->isVisible();
            kept = field->text();
            usable = save->isEnabled() && field->isEnabled();
            // Closing may delete the dialog. The QPointer then turns null, whereas `d` would be
            // left pointing at freed memory.
            QPointer<QWidget> alive(d);
            if (!stayed)
                return;
            // Pressed again without retyping: the second request must carry the text kept from the
            // first try.
            GuiFixture::click(save);
            closed = TestWait::until([&] { return !alive || !alive->isVisible(); });
        });
        QVERIFY(o.reloadAfter([&] { o.s->_editCampuriDiploma(0, true); }));
        QVERIFY(shown);
        QCOMPARE(refusal, QStringLiteral("Exception: Data eliberării nu este validă."));
        QVERIFY(stayed);
        QCOMPARE(kept, QStringLiteral("duplicat"));
        QVERIFY(usable);
        QVERIFY(closed);
        // One refused and one accepted. The refused save alone must not count as done.
        QCOMPARE(o.f.server().count(QStringLiteral("update")), 2);
        QCOMPARE(o.f.server().last(QStringLiteral("update"))->bodyText("obs"), QStringLiteral("duplicat"));
        QCOMPARE(o.bar(), QStringLiteral("Salvat."));
    }

    void fieldDialog()
    {
        Open o;
        QVERIFY(o.ok);
        // Gaps only: the empty fields, trimmed, with the id as received, the
        // groups in their fixed order before the others.
        Dialogs::setNextConfirm(true);
        // The 0 is a position in the rows; the requests must carry the id of that row, which is 1.
        QVERIFY(o.reloadAfter([&] { o.s->_editCampuriDiploma(0, true); }));
        const fake::Request *r = o.f.server().last(QStringLiteral("campuri_diploma"));
        QCOMPARE(r->queryValue("id"), QStringLiteral("1"));
        r = o.f.server().last(QStringLiteral("update"));
        QCOMPARE(r->bodyKeys(), (QStringList{"id", "data_eliberare", "obs", "tata"}));
        // A gap that was left unfilled is still sent, as an empty string.
        QCOMPARE(r->bodyText("data_eliberare"), QString());
        // The id must keep the JSON type it came with and not turn into text on the way back.
        QVERIFY(r->bodyValue("id")->is_int64());
        QCOMPARE(o.bar(), QStringLiteral("Salvat."));
        // All fields.
        Dialogs::setNextConfirm(true);
        QVERIFY(o.reloadAfter([&] { o.s->_editCampuriDiploma(0, false); }));
        r = o.f.server().last(QStringLiteral("update"));
        // With `false` the filled fields `nume`, `profil` and `serie_diploma` join the three gaps,
        // which together with the id makes 7 keys. Their present values are sent back as well.
        QCOMPARE(r->bodyKeys(), (QStringList{"id", "nume", "profil", "serie_diploma", "data_eliberare", "obs", "tata"}));
        QCOMPARE(r->bodyText("profil"), QStringLiteral("real"));
    }

    void noGapsAndNoFields()
    {
        Open o([](GuiFixture &f) {
            // One field, and it is not empty, so the gaps variant has nothing to show.
            f.server().on(kApi, QStringLiteral("campuri_diploma"),
                          fake::Reply::json(R"({"success":true,"data":{"campuri":[{"col":"nume","valoare":"Pop","gol":false}]}})"));
        });
        QVERIFY(o.ok);
        Dialogs::setNextConfirm(true);
        o.s->_editCampuriDiploma(0, true);
        QVERIFY(TestWait::until([] {
            return Dialogs::lastNotice().contains(QStringLiteral("Nicio poziție goală pe diplomă pentru acest elev. ✅"));
        }));
        QCOMPARE(Dialogs::lastNoticeButton(), QStringLiteral("Închide"));
        QCOMPARE(o.f.server().count(QStringLiteral("update")), 0);
        // An answer without `campuri` counts as no fields at all. Its notice has other words than
        // the first, so the wait below cannot be met by the earlier one.
        o.f.server().on(kApi, QStringLiteral("campuri_diploma"), fake::Reply::json(R"({"success":true,"data":{}})"));
        Dialogs::setNextConfirm(true);
        o.s->_editCampuriDiploma(0, false);
        QVERIFY(TestWait::until([] {
            return Dialogs::lastNotice().contains(QStringLiteral("Nu există câmpuri plasate pe layout."));
        }));
        QCOMPARE(Dialogs::lastNoticeButton(), QStringLiteral("Închide"));
    }

    // The field dialogs as shown: a window title, and each field labelled
    // with the server's label, or with its key when the server gives none.
    void fieldDialogTitlesAndLabels_data()
    {
        QTest::addColumn<bool>("gaps");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        // Each row looks for a label of its own variant: the series is already filled in, so it is
        // among all the fields but not among the gaps.
        QTest::newRow("all fields") << false << QString::fromUtf8("Toate câmpurile de pe diplomă") << "Seria diplomei";
        QTest::newRow("gaps") << true << QString::fromUtf8("Completează golurile de pe diplomă")
                              << QString::fromUtf8("Data eliberării");
    }
    void fieldDialogTitlesAndLabels()
    {
        QFETCH(bool, gaps);
        QFETCH(QString, title);
        QFETCH(QString, label);
        Open o;
        QVERIFY(o.ok);
        QString shownTitle;
        QStringList labels;
        // Notes what the dialog shows, then presses "Renunță", so neither round saves anything. It
        // serves both rounds, and the checks follow outside the dialog's loop.
        const auto look = [&](QWidget *d) {
            shownTitle = d->windowTitle();
            for (QLabel *l : d->findChildren<QLabel *>())
                labels << l->text();
            o.f.shot(gaps ? QStringLiteral("diploma_goluri") : QStringLiteral("diploma_toate"), d);
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dipCampuriDialogRenunta")));
        };
        whenModal(QStringLiteral("dipCampuriDialog"), look);
        o.s->_editCampuriDiploma(0, gaps);
        QTRY_COMPARE(shownTitle, title);
        QVERIFY2(labels.contains(label), qPrintable(labels.join(u'|')));
        // Where the server gives a label, the raw key must not be shown.
        QVERIFY(!labels.contains(QStringLiteral("data_eliberare")));
        // A field the server sends without a label shows its key.
        o.f.server().on(kApi, QStringLiteral("campuri_diploma"),
                        fake::Reply::json(R"({"success":true,"data":{"campuri":[{"col":"camp_nou","valoare":"","gol":true}]}})"));
        // Both are emptied for the second round. With the old title still there, the QTRY_COMPARE
        // below would pass at once, before the new dialog had been seen.
        labels.clear();
        shownTitle.clear();
        whenModal(QStringLiteral("dipCampuriDialog"), look);
        o.s->_editCampuriDiploma(0, gaps);
        QTRY_COMPARE(shownTitle, title);
        QVERIFY2(labels.contains(QStringLiteral("camp_nou")), qPrintable(labels.join(u'|')));
        QTest::qWait(50);
        QCOMPARE(o.f.server().count(QStringLiteral("update")), 0);
    }

    void deleteAsksAndSendsAnInteger()
    {
        Open o;
        QVERIFY(o.ok);
        Dialogs::setNextConfirm(false);
        // 3 is a position in the rows; the request further down carries that row's id, 4.
        o.s->_sterge(3);
        QTest::qWait(50);
        QCOMPARE(o.f.server().count(QStringLiteral("sterge")), 0);
        Dialogs::setNextConfirm(true);
        QVERIFY(o.reloadAfter([&] { o.s->_sterge(3); }));
        const fake::Request *r = o.f.server().last(QStringLiteral("sterge"));
        // The type is checked apart from the value, because bodyText() gives the same digits for a
        // number and for a string.
        QVERIFY(r->bodyValue("id")->is_int64());
        QCOMPARE(r->bodyText("id"), QStringLiteral("4"));
        QCOMPARE(o.s->rows().size(), 3);
    }

    void capitalsChipIsStored()
    {
        Open o;
        QVERIFY(o.ok);
        // The chip starts off because cleanup() clears the stored settings between tests.
        QVERIFY(!o.s->upperCase());
        o.f.click(QStringLiteral("dipMajuscule"));
        // The click itself stores the preference; there is no separate save.
        QVERIFY(DiplomePrefs::getMajuscule());
        QCOMPARE(o.bar(), QStringLiteral("MAJUSCULE PORNIT — se aplică la tipărirea diplomelor."));
        o.f.click(QStringLiteral("dipMajuscule"));
        QVERIFY(!DiplomePrefs::getMajuscule());
        QCOMPARE(o.bar(), QStringLiteral("MAJUSCULE OPRIT."));
    }

    void printButtonOpensThePrintScreen()
    {
        Open o;
        QVERIFY(o.ok);
        QVERIFY(TestWait::until([&] { return o.cards() == 4; }));
        QVERIFY(o.f.click(QStringLiteral("dipTipareste")));
        // Only the opening is checked here; TestDiplomePrint covers what the print screen does.
        QVERIFY(TestWait::until([&] { return o.f.find(QStringLiteral("overprintPrintScreen")) != nullptr; }));
    }
};

// Supplies main() for this one test class. The moc file is included after it because a Q_OBJECT
// class defined in a .cpp has no header for moc to work from.
QTEST_MAIN(TestDiplomeBac)
#include "test_diplome_bac.moc"
