// The competence-certificate register against the sample platform, signed
// in as the secretariat, in both categories: the list on the wire by
// subtype and session, the counts and pills, search and status filters, a
// refused list, a vanished session, overlapping loads; the import (the
// question, .XLS refused, an empty file, the body, the message); the link,
// edit and common-data dialogs with what they send; deletion and the pushed
// print and CAP III screens. VELATRO_SHOTS_DIR saves pictures.
#include "core/session/an_scolar_notifier.h"
#include "net_wait.h"
#include "settle_wait.h"
#include "core/session/app_context.h"
#include "fake_tools.h"
#include "gui_fixture.h"
#include "modules/certificate/screens/cert_competente_hub_screen.h"
#include "modules/certificate/screens/cert_lega_elev_dialog.h"
#include "modules/certificate/screens/cert_lingvistic_lista_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/overprint/print_overprint_screen.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "wait_macros.h"

#include <QDialog>
#include <QPdfDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

namespace {

// Each subtype has its own script: oral Romanian, the foreign language and digital. Tests compare
// the request's path with these to see that a subtype reached the right one, and replies scripted
// for one path do not affect the other two.
const QString kOral = QStringLiteral("/cataloage/api/velatro3/cert_lingvistic/cert_lingvistic_api.php");
const QString kStrain = QStringLiteral("/cataloage/api/velatro3/cert_limba_moderna/cert_limba_moderna_api.php");
const QString kDigital = QStringLiteral("/cataloage/api/velatro3/cert_competente_digitale/cert_competente_digitale_api.php");

// It holds the signed-in fixture and the register opened in one category. As in the other fixtures
// of this kind, `ok` must be checked first, because `s` is null when the start failed.
struct Open {
    GuiFixture f;
    CertLingvisticListaScreen *s = nullptr;
    bool ok = false;

    explicit Open(const QString &categorie = QStringLiteral("lingvistic"), const std::function<void(GuiFixture &)> &before = {})
    {
        // Each early return leaves `ok` false, and the test then stops at its first check instead
        // of waiting on a screen that was not opened.
        if (!f.start() || !f.signInSecretar())
            return;
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }))
            return;
        if (before)
            before(f);
        // The route is pushed directly, with the category as an extra, so these tests do not pass
        // through the hub. `before` has already run here and can prepare the first list.
        f.router().pushScreen(CertLingvisticListaScreen::route, CertLingvisticListaScreen::key,
                              {{QStringLiteral("categorie"), categorie}});
        ok = TestWait::until([&] { return (s = f.findType<CertLingvisticListaScreen>()) != nullptr; }) && loaded();
    }
    bool loaded()
    {
        return TestWait::until([&] { return !s->loading(); });
    }
    // Loading and being busy are separate states: a load fetches the list, while busy covers
    // actions such as the supplement. A test that starts an action waits for both to end before it
    // reads the message bar.
    bool idle()
    {
        return TestWait::until([&] { return !s->loading() && !s->busy(); });
    }
    QString bar() const { return s->bar()->text(); }
    // Buttons are tried before labels under the same name, so one helper reads both the status
    // buttons and the error label. If neither exists the result is empty.
    QString text(const QString &n) const
    {
        if (auto *b = f.find<QPushButton>(n))
            return b->text();
        return f.find<QLabel>(n) ? f.find<QLabel>(n)->text() : QString();
    }
    // Tests name records by id because positions change with reloads and deletions. The result is
    // an index into the current rows and must be looked up again after a reload; -1 means that the
    // id is not loaded.
    int row(const char *id) const
    {
        for (int i = 0; i < s->registru().rows.size(); ++i)
            if (jr::text(s->registru().rows[i], "id") == QLatin1String(id))
                return i;
        return -1;
    }
    // Hidden labels are left out, so the list matches what the user sees and not what exists in
    // the widget tree.
    QList<QLabel *> pills() const
    {
        QList<QLabel *> out;
        for (QLabel *l : s->findChildren<QLabel *>(QStringLiteral("clPill")))
            if (GuiFixture::isShown(l))
                out << l;
        return out;
    }
    bool reloadAfter(const std::function<void()> &act)
    {
        // The count is read before `act`, so a request sent right away is not missed. The
        // comparison asks for more than `n`, then `idle()` waits for the action behind the reload
        // as well as for the list.
        const int n = f.server().count(QStringLiteral("lista"));
        act();
        return TestWait::until([&] { return f.server().count(QStringLiteral("lista")) > n; }) && idle();
    }
    // Answers the requests `first` takes; the sample platform the others.
    void answer(std::function<std::optional<fake::Reply>(const fake::Request &)> first)
    {
        // The handler in force is copied and called for whatever `first` declines with nullopt.
        // Calling `answer()` again wraps the earlier one, so the latest rule is asked first and
        // the sample platform last.
        const fake::Server::Handler prev = f.server().handler();
        f.server().setHandler([first, prev](const fake::Request &r) -> std::optional<fake::Reply> {
            if (std::optional<fake::Reply> rep = first(r))
                return rep;
            return prev(r);
        });
    }
    // The result is null both when the dialog does not appear and when it has another type, so
    // callers that use the pointer verify it first.
    template<typename D = QDialog>
    D *dialog(const QString &name)
    {
        return qobject_cast<D *>(f.waitForDialog(name));
    }
};

} // namespace

class TestCertCompetente : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // It also runs when a test stopped halfway, so a prepared choice or file cannot reach the next
    // test's dialog.
    void cleanup()
    {
        Dialogs::clearAnswers();
        TestEnv::clearSettings();
        QApplication::processEvents();
    }

    void registerBySubtypeWithCountsAndFilters()
    {
        Open o;
        QVERIFY(o.ok);
        const fake::Request *r = o.f.server().last(QStringLiteral("lista"));
        QCOMPARE(r->path, kOral);
        QCOMPARE(r->queryValue("subtip"), QStringLiteral("oral_ro"));
        QCOMPARE(r->queryValue("id_an_scolar"), QStringLiteral("7"));
        QVERIFY(!r->hasQuery("sesiunea"));
        // The totals must agree with one another: 2 ready, 1 incomplete and 2 to be resolved make
        // the 5 rows loaded.
        QCOMPARE(o.s->registru().total(), 5);
        QCOMPARE(o.text("clStatusToate"), QStringLiteral("Toate (5)"));
        QCOMPARE(o.text("clStatus2"), QStringLiteral("✓ Gata de print (2)"));
        QCOMPARE(o.text("clStatus1"), QStringLiteral("◷ Incomplete (1)"));
        QCOMPARE(o.text("clStatus0"), QStringLiteral("⚠ De rezolvat (2)"));
        // The pills may be laid out after the rows are loaded, so the test waits until all five
        // are visible before it collects their tooltips.
        QVERIFY(TestWait::until([&] { return o.pills().size() == 5; }));
        QStringList tips;
        for (QLabel *p : o.pills())
            tips << p->toolTip();
        QVERIFY(tips.contains(QStringLiteral("Lipsește: Data nașterii (dd/mm/aaaa), Seria certificat")));
        // Two pills ask for a student to be linked, the same number that the status button for
        // unresolved rows shows.
        QCOMPARE(tips.count(QStringLiteral("Leagă elevul (fără CNP din baza proprie)")), 2);
        QVERIFY(o.s->findChild<QLabel *>(QStringLiteral("clAvatarManual")));
        o.f.shot(QStringLiteral("cert_registru_lingvistic"));
        o.f.window().resize(800, 600);
        QApplication::processEvents();
        o.f.shot(QStringLiteral("cert_registru_lingvistic_800"));
        o.f.window().resize(1280, 800);
        QApplication::processEvents();

        // Search: at once, no folding; the counts stay those of the loaded rows.
        QVERIFY(o.f.type(QStringLiteral("clCauta"), QStringLiteral("ion")));
        QCOMPARE(o.s->_filtrate().size(), 2);
        // The query without diacritics finds nothing, and the one with them finds one row. Whoever
        // adds folding here changes this rule of the screen.
        QVERIFY(o.f.type(QStringLiteral("clCauta"), QStringLiteral("stefan")));
        QVERIFY(o.f.find<QLabel>(QStringLiteral("clGol")));
        QVERIFY(o.f.type(QStringLiteral("clCauta"), QStringLiteral("Ștefan")));
        QCOMPARE(o.s->_filtrate().size(), 1);
        // The text is cleared before the status is chosen; the two filters work on the same list,
        // and the count below should be that of the status alone.
        QVERIFY(o.f.type(QStringLiteral("clCauta"), QString()));
        QVERIFY(o.f.click(QStringLiteral("clStatus0")));
        QCOMPARE(o.s->filtruStatus(), std::optional<int>(0));
        QCOMPARE(o.s->_filtrate().size(), 2);
        QVERIFY(o.f.find<QPushButton>(QStringLiteral("clStatus0"))->property("selectat").toBool());
        QCOMPARE(o.text("clStatusToate"), QStringLiteral("Toate (5)"));
        QVERIFY(o.f.click(QStringLiteral("clStatus0")));
        // A second click on the chosen status keeps it. The status buttons do not toggle, so the
        // way back to the full list is the button for all.
        QCOMPARE(o.s->filtruStatus(), std::optional<int>(0));

        // The other subtype of the category: its own script, the session dropped.
        o.s->alegeSesiune(QStringLiteral("iunie 2026"));
        // A session is chosen first so that its loss can be observed: the request for the other
        // subtype must carry no session, and the screen must have none left.
        QVERIFY(o.loaded());
        QVERIFY(o.reloadAfter([&] { o.f.click(QStringLiteral("clSubtip_strain")); }));
        r = o.f.server().last(QStringLiteral("lista"));
        QCOMPARE(r->path, kStrain);
        QCOMPARE(r->queryValue("subtip"), QStringLiteral("strain"));
        QVERIFY(!r->hasQuery("sesiunea"));
        QVERIFY(!o.s->sesiune());
        QCOMPARE(o.s->registru().total(), 3);
        // Reselecting the chosen chip reloads too.
        QVERIFY(o.reloadAfter([&] { o.f.click(QStringLiteral("clSubtip_strain")); }));
    }

    // The hub's two cards lead to this register with their own categories.
    void reachedFromTheHub()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        f.open(CertCompetenteHubScreen::route);
        QVERIFY(TestWait::until([&] { return f.findType<CertCompetenteHubScreen>() != nullptr; }));
        for (int i : {0, 1}) {
            const Overprint::CertCategorie &c = Overprint::categorii()[i];
            CertCompetenteHubScreen::deschide(c);
            CertLingvisticListaScreen *s = nullptr;
            // The screen is taken from the top of the router and not by a search through the
            // window, so the register of the category just opened is the one checked.
            QVERIFY(TestWait::until([&] {
                return (s = qobject_cast<CertLingvisticListaScreen *>(f.router().currentScreen()));
            }));
            QCOMPARE(s->subtip(), QString::fromLatin1(c.subtipuri.first().id));
            // A category with a single subtype shows no chips, since there is nothing to choose;
            // the other shows its two. The opened subtype is the first in the category's list.
            QCOMPARE(s->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^clSubtip_"))).size(),
                     c.subtipuri.size() > 1 ? 2 : 0);
            f.router().pop();
            QApplication::processEvents();
        }
    }

    void digitalCategoryHasNoSubtypeChips()
    {
        Open o(QStringLiteral("digital"));
        QVERIFY(o.ok);
        QCOMPARE(o.f.server().last(QStringLiteral("lista"))->path, kDigital);
        QCOMPARE(o.f.server().last(QStringLiteral("lista"))->queryValue("subtip"), QStringLiteral("digital"));
        QVERIFY(o.s->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^clSubtip_"))).isEmpty());
        // The digital register also counts its ready certificates from its own script's list; the
        // subtype is still sent even though it offers no choice.
        QCOMPARE(o.s->registru().nrGata, 1);
        o.f.shot(QStringLiteral("cert_registru_digital"));
    }

    void sessionsRefusalsAndOverlaps()
    {
        Open o;
        QVERIFY(o.ok);
        QCOMPARE(o.s->sesiuni(), (QStringList{QStringLiteral("iunie 2026"), QStringLiteral("august 2026")}));
        // Overlapping loads: the older request's answer, sent once the newer
        // one was taken, is dropped.
        auto held = std::make_unique<QObject>();
        // The handler stays installed after `held` is gone, so it keeps a QPointer, which turns
        // null when the object is destroyed, and not a raw pointer. Only the june request is held
        // back; the august one falls through to the sample platform.
        o.answer([gate = QPointer<QObject>(held.get())](const fake::Request &r) -> std::optional<fake::Reply> {
            if (r.action() == QLatin1String("lista") && r.queryValue("sesiunea") == QLatin1String("iunie 2026"))
                return fake::Reply::json(R"({"success":true,"data":{"certificate":[{"id":1}],"sesiuni":["iunie 2026"]}})")
                    .until(gate);
            return std::nullopt;
        });
        const int lists = o.f.server().count(QStringLiteral("lista"));
        o.s->alegeSesiune(QStringLiteral("iunie 2026"));
        o.s->alegeSesiune(QStringLiteral("august 2026"));
        // Both requests must have arrived while the june answer is still held. That `loading()`
        // can already end here shows that it follows the newest request and does not wait for the
        // older one.
        QVERIFY(TestWait::until([&] {
            return o.f.server().count(QStringLiteral("lista")) == lists + 2 && !o.s->loading();
        }));
        held.reset();
        QVERIFY(TestWait::repliesTaken(o.f));
        QVERIFY(o.loaded());
        QCOMPARE(o.s->sesiune(), std::optional<QString>(QStringLiteral("august 2026")));
        // The held answer has one row and the august list has two, so a total of 2 after its
        // release shows that the late answer was dropped.
        QCOMPARE(o.s->registru().total(), 2);
        // Choosing the session that is already chosen still loads again, with the same session on
        // the wire.
        QVERIFY(o.reloadAfter([&] { o.s->alegeSesiune(QStringLiteral("august 2026")); }));
        QCOMPARE(o.f.server().last(QStringLiteral("lista"))->queryValue("sesiunea"), QStringLiteral("august 2026"));
        QCOMPARE(o.s->registru().total(), 2);

        // The session vanished on the server: asked again without it.
        o.f.server().onQueue(
            kOral, QStringLiteral("lista"),
            {fake::Reply::json(R"({"success":true,"data":{"certificate":[{"id":3}],"sesiuni":["iunie 2026"]}})"),
             fake::Reply::json(R"({"success":true,"data":{"certificate":[{"id":1},{"id":2}],"sesiuni":["iunie 2026"]}})")});
        const int n = o.f.server().count(QStringLiteral("lista"));
        o.s->_load();
        // Exactly two requests are expected: august is still sent first, its reply no longer lists
        // that session, and the second goes out without it. The totals 1 and 2 in the queued
        // replies tell which of them ended up on screen.
        QVERIFY(TestWait::until([&] { return o.f.server().count(QStringLiteral("lista")) == n + 2 && !o.s->loading(); }));
        QVERIFY(!o.s->sesiune());
        QVERIFY(!o.f.server().last(QStringLiteral("lista"))->hasQuery("sesiunea"));
        QCOMPARE(o.s->registru().total(), 2);

        // A refusal is reported, not shown as an empty register.
        o.f.server().on(kOral, QStringLiteral("lista"), fake::Reply::json(R"({"success":false,"message":"<b>Acces</b> interzis"})"));
        o.s->_load();
        QVERIFY(o.loaded());
        QCOMPARE(o.text("clEroare"), QStringLiteral("Exception: <b>Acces</b> interzis"));
        // The server's text contains markup, which must be shown literally. With automatic text
        // format a QLabel would interpret the tags, and the comparison of its text alone would not
        // reveal that.
        QCOMPARE(o.f.find<QLabel>(QStringLiteral("clEroare"))->textFormat(), Qt::PlainText);
        QVERIFY(!o.f.find<QLabel>(QStringLiteral("clGol")));
    }

    void importQuestionAndFiles()
    {
        Open o;
        QVERIFY(o.ok);
        QTemporaryDir d;
        // It writes the bytes to the temporary folder and returns the path that the next file
        // question will answer with. The folder and its files are removed with `d` at the end of
        // the test.
        auto file = [&](const QString &name, const QByteArray &bytes) {
            QFile f(d.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return f.fileName();
        };
        // "Deschide Date comune": the common data, no file asked.
        Dialogs::setNextChoice(1);
        // A workbook is prepared although this choice should not ask for one. If the import went
        // on regardless, it would find a file and the count of imports would not stay at zero.
        Dialogs::setNextFile(file(QStringLiteral("x.xlsx"), "PK"));
        o.s->_import();
        QVERIFY(o.dialog(QStringLiteral("clComuneDialog")));
        QVERIFY(o.f.click(QStringLiteral("clComuneRenunta")));
        QCOMPARE(o.f.server().count(QStringLiteral("import")), 0);
        // The unused file would otherwise be handed to the next import in this test.
        Dialogs::clearAnswers();
        // Old binary workbooks are refused whatever the case of the extension.
        Dialogs::setNextChoice(2);
        Dialogs::setNextFile(file(QStringLiteral("REZULTATE.XLS"), "\xD0\xCF\x11\xE0"));
        o.s->_import();
        // The notice depends on the file's extension in upper case here, and it appears before
        // anything is sent; the count checked further down covers this import and the empty file
        // together.
        QVERIFY(Dialogs::lastNotice().startsWith(QStringLiteral("Fișierul este în format .xls (vechi, binar).")));
        QCOMPARE(Dialogs::lastNoticeButton(), QStringLiteral("Am înțeles"));
        // An empty file stops silently.
        Dialogs::setNextChoice(2);
        Dialogs::setNextFile(file(QStringLiteral("gol.xlsx"), QByteArray()));
        o.s->_import();
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.f.server().count(QStringLiteral("import")), 0);
        // For the empty file even the message bar stays blank, so neither a request nor a message
        // may follow.
        QVERIFY(o.bar().isEmpty());

        // The workbook goes as Base64 with the session even when empty.
        const QByteArray bytes("PK\x03\x04 competente", 15);
        // The length given for the bytes is counted by hand: 2 letters, 2 control bytes and 11
        // characters from the space onward make 15. Whoever changes the text must change the
        // number too.
        Dialogs::setNextChoice(2);
        Dialogs::setNextFile(file(QStringLiteral("rezultate.xlsx"), bytes));
        QVERIFY(o.f.type(QStringLiteral("clSesiuneImport"), QStringLiteral("   ")));
        QVERIFY(o.reloadAfter([&] { o.s->_import(); }));
        const fake::Request *r = o.f.server().last(QStringLiteral("import"));
        QCOMPARE(r->path, kOral);
        QCOMPARE(r->queryValue("subtip"), QStringLiteral("oral_ro"));
        QCOMPARE(r->bodyKeys(), (QStringList{"id_an_scolar", "subtip", "sesiunea", "fisier_base64"}));
        // The three spaces typed as the session are trimmed to nothing, but the key is still in
        // the body, as the list of keys above shows.
        QCOMPARE(r->bodyText("sesiunea"), QString());
        QCOMPARE(r->bodyText("fisier_base64"), QString::fromLatin1(bytes.toBase64()));
        QCOMPARE(o.bar(), QStringLiteral("Import: 2 adăugate, 1 duplicate, 1 fără potrivire (rezolvă manual mai jos)."));
        // Two added rows raise the total from 5 to 7. The duplicate does not count, and neither
        // does the unmatched row add a further one.
        QCOMPARE(o.s->registru().total(), 7);

        // Without unmatched rows the message has no such part; a refusal is prefixed.
        o.f.server().onQueue(kOral, QStringLiteral("import"),
                             {fake::Reply::json(R"({"success":true,"data":{"inserati":3,"nematch":0}})"),
                              fake::Reply::json(R"({"success":false,"message":"Foaie lipsă"})")});
        Dialogs::setNextChoice(2);
        Dialogs::setNextFile(file(QStringLiteral("b.xlsx"), bytes));
        QVERIFY(o.reloadAfter([&] { o.s->_import(); }));
        // The reply has no number of duplicates, which is read as 0 and still shown. The unmatched
        // part disappears when its number is 0.
        QCOMPARE(o.bar(), QStringLiteral("Import: 3 adăugate, 0 duplicate."));
        Dialogs::setNextChoice(2);
        Dialogs::setNextFile(file(QStringLiteral("c.xlsx"), bytes));
        o.s->_import();
        QVERIFY(o.idle());
        // Two prefixes meet in this text: the screen's own for imports and the general one for a
        // refusal, followed by the server's message.
        QVERIFY(TestWait::until([&] { return o.bar() == QStringLiteral("Eroare import: Exception: Foaie lipsă"); }));
    }

    void linkDialog()
    {
        Open o;
        QVERIFY(o.ok);
        const int row = o.row("3");
        // The count is taken before the dialog opens, because the dialog searches by itself as
        // soon as it is shown.
        const int before = o.f.server().count(QStringLiteral("cauta_elev"));
        o.s->_legaElev(row);
        auto *d = o.dialog<CertLegaElevDialog>(QStringLiteral("clLegaDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Leagă elevul: Știrbu Ioana"));
        // One search by itself right after showing, with the trimmed query and the subtype.
        QVERIFY(TestWait::until([&] {
            return o.f.server().count(QStringLiteral("cauta_elev")) == before + 1 && !d->searching();
        }));
        QCOMPARE(o.f.server().last(QStringLiteral("cauta_elev"))->queryValue("q"), QStringLiteral("Știrbu Ioana"));
        QCOMPARE(o.f.server().last(QStringLiteral("cauta_elev"))->queryValue("subtip"), QStringLiteral("oral_ro"));
        // The name as written in the certificate finds nobody on the sample platform, so the
        // dialog starts with its empty notice and the user has to search with other words.
        QVERIFY(d->rezultate().isEmpty());
        QVERIFY(o.f.find<QLabel>(QStringLiteral("clLegaGol")));
        o.f.shot(QStringLiteral("cert_dialog_lega"), d);
        // One character starts nothing; Enter searches.
        QVERIFY(o.f.type(QStringLiteral("clLegaCauta"), QStringLiteral(" ș ")));
        QVERIFY(o.f.click(QStringLiteral("clLegaCautaBtn")));
        QVERIFY(TestWait::settled(o.f));
        // After trimming, one character is left, and neither typing it nor the button may start a
        // search. The number therefore stays at the one search made on opening.
        QCOMPARE(o.f.server().count(QStringLiteral("cauta_elev")), before + 1);
        QVERIFY(o.f.type(QStringLiteral("clLegaCauta"), QStringLiteral(" știrbu ")));
        QTest::keyClick(o.f.find<QLineEdit>(QStringLiteral("clLegaCauta")), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return d->rezultate().size() == 1; }));
        QCOMPARE(o.f.server().last(QStringLiteral("cauta_elev"))->queryValue("q"), QStringLiteral("știrbu"));
        auto *list = o.f.find<QListWidget>(QStringLiteral("clLegaRezultate"));
        QVERIFY(list);
        QCOMPARE(list->item(0)->text(), QStringLiteral("ȘTIRBU M. IOANA\nCNP 6051120045672 · clasa a XII-a B"));
        o.f.shot(QStringLiteral("cert_dialog_lega_rezultate"), d);
        // The choice is made by emitting the list's click signal with the first item. It closes
        // the dialog's part of the work: the link is sent, and the register loads again.
        QVERIFY(o.reloadAfter([&] { emit list->itemClicked(list->item(0)); }));
        const fake::Request *r = o.f.server().last(QStringLiteral("resolve_match"));
        QCOMPARE(r->bodyKeys(), (QStringList{"id", "cnp"}));
        QCOMPARE(r->bodyText("id"), QStringLiteral("3"));
        QCOMPARE(r->bodyText("cnp"), QStringLiteral("6051120045672"));
        QCOMPARE(o.bar(), QStringLiteral("Elev legat — CNP 6051120045672 · născut 20/11/2005 · Onești"));
        // The linked record now counts as matched by hand, so the total for that kind rises to 1
        // after the reload.
        QCOMPARE(o.s->registru().nrManual, 1);
    }

    void linkSearchKeepsTheLastQuery()
    {
        Open o;
        QVERIFY(o.ok);
        auto held = std::make_unique<QObject>(); // the older search's answer, sent once the newer one was taken
        o.answer([gate = QPointer<QObject>(held.get())](const fake::Request &r) -> std::optional<fake::Reply> {
            if (r.action() != QLatin1String("cauta_elev"))
                return std::nullopt;
            // Replies are chosen by the query and not by arrival. The two searches below can thus
            // be started one right after the other, without waiting for the first to reach the
            // server as a queue would require.
            const QString q = r.queryValue("q");
            if (q == QLatin1String("vechi"))
                return fake::Reply::json(R"({"success":true,"data":{"elevi":[{"nume_complet":"VECHI","cnp":"1"}]}})").until(gate);
            if (q == QLatin1String("nou"))
                return fake::Reply::json(R"({"success":true,"data":{"elevi":[{"nume_complet":"NOU","cnp":"2"}]}})");
            if (q == QLatin1String("eroare"))
                return fake::Reply::json(R"({"success":false})", 500);
            return std::nullopt;
        });
        o.s->_legaElev(o.row("1"));
        auto *d = o.dialog<CertLegaElevDialog>(QStringLiteral("clLegaDialog"));
        QVERIFY(d);
        // The search made on opening must be over before the test types. It is the first of the
        // three counted below, and its answer could otherwise mix with the ones under test.
        QVERIFY(TestWait::until([&] { return d->searches() == 1 && !d->searching(); }));
        QVERIFY(d->rezultate().isEmpty());
        QVERIFY(o.f.type(QStringLiteral("clLegaCauta"), QStringLiteral("vechi")));
        d->cauta();
        QVERIFY(o.f.type(QStringLiteral("clLegaCauta"), QStringLiteral("nou")));
        d->cauta();
        // The opening search and the two typed ones make three. `searching()` ends with the newest
        // answer although the older one is still held.
        QVERIFY(TestWait::until([&] { return d->searches() == 3 && !d->searching(); }));
        held.reset();
        QVERIFY(TestWait::repliesTaken(o.f));
        // The two answers have the same number of rows, so the size alone would prove nothing; the
        // name decides.
        QCOMPARE(d->rezultate().size(), 1);
        QCOMPARE(jr::text(d->rezultate().first(), "nume_complet"), QStringLiteral("NOU"));
        // A failed search shows an empty result and no message.
        QVERIFY(o.f.type(QStringLiteral("clLegaCauta"), QStringLiteral("eroare")));
        d->cauta();
        QVERIFY(TestWait::until([&] { return !d->searching(); }));
        // An HTTP failure empties the results instead of keeping the previous ones, so an old
        // student cannot be linked under a new query.
        QVERIFY(d->rezultate().isEmpty());
        // Esc closes it with no choice.
        QTest::keyClick(o.f.find<QLineEdit>(QStringLiteral("clLegaCauta")), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !o.f.find<QDialog>(QStringLiteral("clLegaDialog")); }));
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.f.server().count(QStringLiteral("resolve_match")), 0);
        // Closing without a choice must also release the screen, or its actions would stay
        // disabled.
        QVERIFY(!o.s->busy());
    }

    void editSendsTrimmedFieldsAndLevels_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("cnpShown");
        QTest::addColumn<QString>("dateShown");
        QTest::addColumn<QStringList>("levels");
        // An empty `levels` means that the dialog shows no competence section and the request has
        // no competence object. An empty `dateShown` stands for a record without an issue date.
        QTest::newRow("levels as text") << "1"
                                        << "6050312045678"
                                        << "15-06-2026"
                                        << QStringList{"receptare_mesaj_oral", "producere_mesaj_oral", "interactiune_orala"};
        QTest::newRow("invalid levels, date with time") << "2"
                                                        << "5050101045671"
                                                        << "15-06-2026" << QStringList();
        // Not 13 digits: shown as stored and sent back unchanged.
        QTest::newRow("twelve-digit cnp") << "4"
                                          << "505010104567"
                                          << "" << QStringList();
    }
    void editSendsTrimmedFieldsAndLevels()
    {
        QFETCH(QString, id);
        QFETCH(QString, cnpShown);
        QFETCH(QString, dateShown);
        QFETCH(QStringList, levels);
        Open o;
        QVERIFY(o.ok);
        o.s->_editeaza(o.row(id.toLatin1().constData()));
        QDialog *d = o.dialog(QStringLiteral("clEditDialog"));
        QVERIFY(d);
        QCOMPARE(o.f.text(QStringLiteral("clEdit_cnp")), cnpShown);
        // The warning follows the length: 13 digits show none, and the value with 12 shows it but
        // remains editable and is stored as it is.
        QCOMPARE(bool(o.f.find<QLabel>(QStringLiteral("clEditCnpInvalid"))), cnpShown.size() != 13);
        QCOMPARE(o.f.text(QStringLiteral("clEdit_data_eliberarii")), dateShown);
        // The language belongs to the foreign-language subtype, so the dialog for oral Romanian
        // must not offer it.
        QVERIFY(!o.f.find<QLineEdit>(QStringLiteral("clEdit_limba")));
        QCOMPARE(bool(o.f.find<QLabel>(QStringLiteral("clEditCompTitlu"))), !levels.isEmpty());
        if (!levels.isEmpty()) {
            o.f.shot(QStringLiteral("cert_dialog_editeaza"), d);
            QVERIFY(o.f.type(QStringLiteral("clComp_interactiune_orala"), QStringLiteral("  mediu ")));
        }
        QVERIFY(o.f.type(QStringLiteral("clEdit_nume"), QStringLiteral("  Pop  ")));
        QVERIFY(o.f.type(QStringLiteral("clEdit_data_nasterii"), QStringLiteral(" 15/06/2005 ")));
        if (!dateShown.isEmpty())
            QVERIFY(o.f.type(QStringLiteral("clEdit_data_eliberarii"), QStringLiteral("01-07-2026")));
        // Enter in a field saves.
        QVERIFY(o.reloadAfter([&] {
            // The count of lists is taken by `reloadAfter()` before the key is pressed, and the
            // request is read after the reload, when the update has certainly arrived.
            QTest::keyClick(o.f.find<QLineEdit>(QStringLiteral("clEdit_nume")), Qt::Key_Return);
        }));
        const fake::Request *r = o.f.server().last(QStringLiteral("update"));
        QCOMPARE(r->queryValue("subtip"), QStringLiteral("oral_ro"));
        QCOMPARE(r->bodyKeys().first(), QStringLiteral("id"));
        QCOMPARE(r->bodyText("id"), id);
        // The id is sent as a whole number, while the edited fields are text.
        QVERIFY(r->bodyValue("id")->is_int64());
        QCOMPARE(r->bodyText("nume"), QStringLiteral("Pop"));
        QCOMPARE(r->bodyText("cnp"), cnpShown);
        QCOMPARE(r->bodyText("data_nasterii"), QStringLiteral("15/06/2005"));
        // The two dates follow different rules. The issue date is shown as dd-mm-yyyy and sent as
        // yyyy-mm-dd, so 01-07-2026 becomes 2026-07-01; the birth date is only trimmed and keeps
        // its slashes. Swapping the two formats would break both comparisons.
        QCOMPARE(r->bodyText("data_eliberarii"), dateShown.isEmpty() ? QString() : QStringLiteral("2026-07-01"));
        QVERIFY(r->bodyValue("serie_supliment"));
        // The body holds the id and 28 fields, 29 keys in total. With levels the competence object
        // makes it 30. Fields that were not touched are sent too, so a new field in the dialog
        // changes this number.
        QCOMPARE(r->bodyKeys().size(), 1 + 28 + (levels.isEmpty() ? 0 : 1));
        const json::value *c = r->bodyValue("competente_json");
        QCOMPARE(bool(c), !levels.isEmpty());
        if (c) {
            QVERIFY(c->is_object());
            // The levels go as a nested JSON object with one entry for each level, not as text.
            // The one typed with spaces around it arrives trimmed.
            QCOMPARE(int(c->as_object().size()), levels.size());
            QCOMPARE(jr::text(c->as_object(), "interactiune_orala"), QStringLiteral("mediu"));
        }
        QVERIFY(TestWait::until([&] { return o.bar() == QStringLiteral("Salvat."); }));
    }

    void editOfTheOtherSubtypesAndCancel()
    {
        Open o(QStringLiteral("digital"));
        QVERIFY(o.ok);
        o.s->_editeaza(o.row("21"));
        QVERIFY(o.dialog(QStringLiteral("clEditDialog")));
        // A field that only makes sense for a score shows that the digital subtype has its own set
        // of fields. Cancelling then sends no update and frees the screen.
        QCOMPARE(o.f.text(QStringLiteral("clEdit_punctaj_mediu")), QStringLiteral("78"));
        QVERIFY(o.f.click(QStringLiteral("clEditRenunta")));
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.f.server().count(QStringLiteral("update")), 0);
        QVERIFY(!o.s->busy());
    }

    void commonData()
    {
        Open o;
        QVERIFY(o.ok);
        // "Salvează": stored, not applied.
        QVERIFY(o.f.click(QStringLiteral("clDateComune")));
        QVERIFY(o.dialog(QStringLiteral("clComuneDialog")));
        QCOMPARE(o.f.server().last(QStringLiteral("template_get"))->queryValue("subtip"), QStringLiteral("oral_ro"));
        QCOMPARE(o.f.text(QStringLiteral("clComun_presedinte_comisie")), QStringLiteral("Prof. Marinescu Dan"));
        QStringList labels;
        for (QLabel *l : o.f.find<QDialog>(QStringLiteral("clComuneDialog"))->findChildren<QLabel *>())
            labels << l->text();
        QVERIFY(labels.contains(QStringLiteral("Președintele comisiei")));
        QVERIFY(labels.contains(QStringLiteral("Director")));
        // A key without a wording of its own is labelled with the key itself, so a field added on
        // the server still appears and can be edited.
        QVERIFY(labels.contains(QStringLiteral("observatii_interne")));
        QCOMPARE(o.text("clComuneAplica"), QStringLiteral("Salvează + aplică la toți"));
        o.f.shot(QStringLiteral("cert_dialog_date_comune"), o.f.find<QDialog>(QStringLiteral("clComuneDialog")));
        QVERIFY(o.f.type(QStringLiteral("clComun_durata_ani"), QStringLiteral(" 4 ani ")));
        QVERIFY(o.f.click(QStringLiteral("clComuneSalveaza")));
        QVERIFY(o.f.server().waitFor(QStringLiteral("template_set")));
        QVERIFY(o.idle());
        const fake::Request *set = o.f.server().last(QStringLiteral("template_set"));
        QCOMPARE(set->bodyKeys(), (QStringList{"id_an_scolar", "date"}));
        QCOMPARE(jr::text(set->bodyValue("date")->as_object(), "durata_ani"), QStringLiteral("4 ani"));
        // The dialog sends the whole set of 8 values and not just the one that was typed, so the
        // stored data is complete after a save.
        QCOMPARE(int(set->bodyValue("date")->as_object().size()), 8);
        WAIT_COMPARE(o.bar(), QStringLiteral("Date comune salvate (se aplică la următorul import)."));
        // The count is checked after the success message. Nothing was applied, so existing
        // certificates keep their values until an apply.
        QCOMPARE(o.f.server().count(QStringLiteral("template_apply")), 0);

        // Apply without a session, then with one: the label and the message name it.
        for (const std::optional<QString> &ses :
             {std::optional<QString>(), std::optional<QString>(QStringLiteral("august 2026"))}) {
            if (ses) {
                o.s->alegeSesiune(*ses);
                // The chosen session starts a load, which must end before the dialog is opened;
                // the reload awaited below would otherwise be confused with this one.
                QVERIFY(o.idle());
            }
            o.s->_dateComune();
            QVERIFY(o.dialog(QStringLiteral("clComuneDialog")));
            QCOMPARE(o.text("clComuneAplica"), ses ? QStringLiteral("Salvează + aplică la toți (sesiunea august 2026)")
                                                   : QStringLiteral("Salvează + aplică la toți"));
            QVERIFY(o.reloadAfter([&] { o.f.click(QStringLiteral("clComuneAplica")); }));
            const fake::Request *a = o.f.server().last(QStringLiteral("template_apply"));
            QCOMPARE(a->queryValue("subtip"), QStringLiteral("oral_ro"));
            // Without a session the key is missing from the body, which addresses the whole year:
            // 5 certificates. With august it is present, and 2 are changed.
            QCOMPARE(a->bodyKeys(), ses ? (QStringList{"id_an_scolar", "sesiunea"}) : (QStringList{"id_an_scolar"}));
            QCOMPARE(o.bar(), ses ? QStringLiteral("Date comune salvate și aplicate la 2 certificate (sesiunea august 2026).")
                                  : QStringLiteral("Date comune salvate și aplicate la 5 certificate."));
        }

        // A failed read opens no dialog.
        o.f.server().on(kOral, QStringLiteral("template_get"), fake::Reply::json("[]", 500));
        o.s->_dateComune();
        QVERIFY(o.idle());
        QVERIFY(TestWait::settled(o.f));
        // The failure goes to the screen's own message bar and the screen is released. Editing
        // values that could not be read would risk saving blanks over them.
        QVERIFY(!o.f.find<QDialog>(QStringLiteral("clComuneDialog")));
        QVERIFY(!o.bar().isEmpty());
    }

    // The edit and the common data save from the open dialog: meanwhile its
    // button waits and Esc does nothing; a refusal shows in it with what was
    // typed; only a success closes it and the register reloads.
    void refusalKeepsDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("request");
        // `request` is the request that will be refused, and `outcome` is the message expected
        // once the same button is pressed again without the refusal.
        QTest::addColumn<QString>("outcome");
        QTest::newRow("edit") << "clEditDialog"
                              << "clEdit_nume"
                              << "clEditSalveaza"
                              << "update"
                              << "Salvat.";
        QTest::newRow("common data") << "clComuneDialog"
                                     << "clComun_durata_ani"
                                     << "clComuneSalveaza"
                                     << "template_set"
                                     << "Date comune salvate (se aplică la următorul import).";
        // Applying stores first and applies second, so the refusal is placed on the store. It must
        // stop the sequence before any `template_apply` is sent.
        QTest::newRow("common data applied") << "clComuneDialog"
                                             << "clComun_durata_ani"
                                             << "clComuneAplica"
                                             << "template_set"
                                             << "Date comune salvate și aplicate la 5 certificate.";
    }
    void refusalKeepsDialog()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, field);
        QFETCH(QString, confirm);
        QFETCH(QString, request);
        QFETCH(QString, outcome);
        Open o;
        QVERIFY(o.ok);
        if (dialog == QLatin1String("clEditDialog"))
            o.s->_editeaza(o.row("1"));
        else
            QVERIFY(o.f.click(QStringLiteral("clDateComune")));
        // The dialog may delete itself after a success, so it is held through a QPointer. The last
        // wait accepts either a null pointer or a hidden dialog.
        QPointer<QDialog> d = o.dialog(dialog);
        QVERIFY(d);
        QVERIFY(o.f.type(field, QStringLiteral("Valoare tastată")));
        const int lists = o.f.server().count(QStringLiteral("lista"));
        auto held = std::make_unique<QObject>(); // the refusal, sent once Esc was pressed during the save
        o.f.server().on(kOral, request, fake::Reply::refused(QStringLiteral("Registru blocat.")).until(held.get()));
        QPointer<QPushButton> ok = d->findChild<QPushButton *>(confirm);
        QVERIFY(o.f.click(confirm));
        QVERIFY(o.f.server().waitFor(request));
        // The request has reached the server but its answer is held back, which fixes the moment
        // of saving. The disabled button prevents a second request from the same dialog.
        QVERIFY(d && ok && !ok->isEnabled());
        QTest::keyClick(d, Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(d && d->isVisible());
        held.reset();
        MessageBar *refusal = nullptr;
        QVERIFY(TestWait::until([&] {
            return d && (refusal = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"))) && refusal->isVisible();
        }));
        QVERIFY2(refusal->text().contains(QStringLiteral("Registru blocat.")), qPrintable(refusal->text()));
        QVERIFY(d->isVisible() && ok->isEnabled());
        QCOMPARE(o.f.text(field), QStringLiteral("Valoare tastată"));
        // The refusal belongs to the dialog, so the register's own bar stays empty and the list is
        // not loaded again.
        QVERIFY(o.bar().isEmpty());
        QCOMPARE(o.f.server().count(QStringLiteral("lista")), lists);
        QCOMPARE(o.f.server().count(QStringLiteral("template_apply")), 0);

        // Stored values alone change no record: only an edit or an apply reloads.
        const bool aplica = confirm == QLatin1String("clComuneAplica");
        // Removing the script lets the sample platform answer. The same dialog is confirmed again
        // with what was typed before, so the user does not have to enter it twice.
        o.f.server().clearScript();
        QVERIFY(o.f.click(confirm));
        QVERIFY(TestWait::until([&] { return !d || !d->isVisible(); }));
        // One refused request and one accepted request make two; the button may not have sent
        // more.
        QCOMPARE(o.f.server().count(request), 2);
        if (aplica || request == QLatin1String("update"))
            QVERIFY(TestWait::until([&] { return o.f.server().count(QStringLiteral("lista")) > lists; }));
        QCOMPARE(o.f.server().count(QStringLiteral("template_apply")), aplica ? 1 : 0);
        QVERIFY(TestWait::until([&] { return o.bar() == outcome; }));
    }

    // The supplement of each subtype is written and opened; the foreign
    // language's grid makes a landscape page 2, oral Romanian has no grid.
    void supplementOpened_data()
    {
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<QString>("subtip");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("grila");
        QTest::newRow("oral_ro") << "lingvistic"
                                 << "oral_ro"
                                 << "1" << false;
        QTest::newRow("strain") << "lingvistic"
                                << "strain"
                                << "11" << true;
        QTest::newRow("digital") << "digital"
                                 << "digital"
                                 << "21" << true;
    }
    void supplementOpened()
    {
        QFETCH(QString, categorie);
        QFETCH(QString, subtip);
        QFETCH(QString, id);
        QFETCH(bool, grila);
        Open o(categorie);
        QVERIFY(o.ok);
        if (subtip == QLatin1String("strain"))
            QVERIFY(o.reloadAfter([&] { o.s->alegeSubtip(subtip); }));
        // The capitals choice is switched on before the supplement is made, since page 1 is later
        // searched for the name in upper case.
        QVERIFY(o.f.click(QStringLiteral("clUpperSupliment")));
        // It must exist before the supplement is asked for, because it records the files that the
        // program opens; the path of the PDF is read from it afterwards.
        fake::Tools tools;
        o.s->_supliment(o.row(id.toLatin1().constData()));
        // Fetching the data, writing the PDF and opening it take longer than an ordinary request,
        // hence 10 seconds. If the wait fails, the message bar's text is printed as the reason.
        QVERIFY2(TestWait::until([&] { return !tools.opened().isEmpty(); }, 10000), qPrintable(o.bar()));
        QVERIFY(o.idle());
        const fake::Request *r = o.f.server().last(QStringLiteral("supliment_data"));
        QCOMPARE(r->queryValue("subtip"), subtip);
        QCOMPARE(r->queryValue("id"), id);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(tools.opened().first()), QPdfDocument::Error::None);
        QVERIFY(pdf.pageCount() >= 1);
        if (grila) {
            QCOMPARE(pdf.pageCount(), 2);
            // Pages are counted from 0, so index 1 is the second page. The grid needs the width,
            // which is why this page must be wider than it is high.
            QVERIFY(pdf.pagePointSize(1).width() > pdf.pagePointSize(1).height());
        }
        // The capitals choice of this screen reaches page 1.
        const QString page1 = pdf.getAllText(0).text();
        // The name is taken from the loaded record and not written into the test, so the check
        // follows the sample data for whichever subtype is being run.
        const QString nume = Certificate::Competente::v(o.s->registru().rows[o.row(id.toLatin1().constData())], "nume");
        QVERIFY2(page1.contains(nume.toUpper()), qPrintable(page1.left(300)));
        QVERIFY(o.bar().isEmpty() || o.s->bar()->level() != MessageBar::Level::Error);
    }

    void deletePrintCap3AndBusy()
    {
        Open o;
        QVERIFY(o.ok);
        Dialogs::setNextConfirm(false);
        o.s->_sterge(o.row("5"));
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.f.server().count(QStringLiteral("sterge")), 0);
        Dialogs::setNextConfirm(true);
        QVERIFY(o.reloadAfter([&] { o.s->_sterge(o.row("5")); }));
        QCOMPARE(o.f.server().last(QStringLiteral("sterge"))->bodyKeys(), QStringList{"id"});
        QCOMPARE(o.f.server().last(QStringLiteral("sterge"))->bodyText("id"), QStringLiteral("5"));
        // The confirmed deletion lowers the total from 5 to 4, after the declined one had sent
        // nothing.
        QCOMPARE(o.s->registru().total(), 4);

        // Busy: the actions wait, the search and the capitals stay usable.
        auto held = std::make_unique<QObject>(); // the answer, sent once the busy screen was looked at
        o.f.server().on(kOral, QStringLiteral("supliment_data"),
                        fake::Reply::json(R"({"success":false,"message":"Lipsă"})").until(held.get()));
        o.s->_supliment(o.row("1"));
        // The screen is busy as soon as the call returns, before the server has answered. The held
        // answer keeps it so while the controls are examined.
        QVERIFY(o.s->busy());
        QApplication::processEvents();
        QVERIFY(!o.f.find<QToolButton>(QStringLiteral("clDateComune"))->isEnabled());
        QVERIFY(!o.f.find<QPushButton>(QStringLiteral("clImport"))->isEnabled());
        QVERIFY(!o.f.find<QPushButton>(QStringLiteral("clStatus0"))->isEnabled());
        QVERIFY(!o.f.find<QToolButton>(QStringLiteral("clSterge"))->isEnabled());
        // These two do not send or change records, so they stay enabled during an action, unlike
        // the import, the common data, the status filter and deletion above.
        QVERIFY(o.f.find<QLineEdit>(QStringLiteral("clCauta"))->isEnabled());
        QVERIFY(o.f.find<QPushButton>(QStringLiteral("clUpperSupliment"))->isEnabled());
        o.f.shot(QStringLiteral("cert_registru_ocupat"));
        held.reset();
        QVERIFY(o.idle());
        // The refused supplement ends the busy state and is shown as an error, so one failure does
        // not lock the register.
        QCOMPARE(o.bar(), QStringLiteral("Exception: Lipsă"));
        QCOMPARE(o.s->bar()->level(), MessageBar::Level::Error);

        // The capitals choice is remembered.
        QVERIFY(o.f.click(QStringLiteral("clUpperCertificat")));
        QVERIFY(o.s->upperCertificat());

        // The print screen gets the record and the subtype; CAP III the subtype.
        o.s->_certificatPrint(o.row("1"));
        QVERIFY(TestWait::until([&] { return qobject_cast<OverprintPrintScreen *>(o.f.router().currentScreen()); }));
        // The print screen loads its calibration from the script of the record's subtype. A wrong
        // path here would mean that the subtype was lost on the way to the shared print screen.
        QVERIFY(o.f.server().waitFor(QStringLiteral("calibrare_get")));
        QCOMPARE(o.f.server().last(QStringLiteral("calibrare_get"))->path, kOral);
        o.f.router().pop();
        QApplication::processEvents();
        o.s->deschideCap3();
        // The check is made on the router's location, so it covers the navigation and not what the
        // pushed screen shows.
        QVERIFY(o.f.location().contains(CertLingvisticListaScreen::cap3Key));
    }
};

QTEST_MAIN(TestCertCompetente)
#include "test_cert_competente.moc"
