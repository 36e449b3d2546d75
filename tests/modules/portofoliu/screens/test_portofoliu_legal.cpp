// The portfolio page's legal structure against the sample platform over
// loopback: the notices, the legal banner kept open across a reload, the
// feedback block, the generators by section (search, badges, opening, the
// class-master lock), the document cards' actions (registration data, PDF
// and editable copy through the link check, deletion), the scanned upload
// of one kind, and the portfolio index written into the private folder.
#include "test_cadre_support.h"
#include "net_wait.h"

#include "core/clock.h"
#include "fake_tools.h"
#include "modules/portofoliu/portofoliu_rules.h"
#include "modules/portofoliu/screens/portofoliu_document_wizard.h"
#include "modules/portofoliu/screens/portofoliu_screen.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/trimite_mesaj_dialog.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// Scripted replies are keyed by this address plus an action name such as "docs_list", so one
// address serves every portfolio call the tests replace. Requests are counted and looked up by the
// action name alone.
const QString kPort = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");
const QString kDiriginte = QStringLiteral("/cataloage/api_cadre/diriginte.php");

// Polls until the page stops loading and gives false on a timeout. A page that has not started
// reloading also counts as loaded, so tests that expect a reload also check the number of
// docs_list requests or of documents.
bool loaded(PortofoliuScreen *s)
{
    return TestWait::until([&] { return !s->isLoading(); });
}

// Signs in, lets the sign-in traffic finish, then opens the module and waits for its first load.
// Any failed step gives null, which callers must check before using the page. A page opened this
// way leaves docs_list at 1, so one later reload makes it 2.
PortofoliuScreen *openPage(GuiFixture &f)
{
    if (!signInTeacher(f))
        return nullptr;
    if (!TestWait::repliesTaken(f))
        return nullptr;
    // The log is emptied after the sign-in replies are in and before the module opens. The page's
    // own first requests therefore stay in the log, while those of the sign-in do not disturb the
    // counts.
    f.server().clearRequests();
    TeacherNav::openModule(QStringLiteral("portofoliu"));
    PortofoliuScreen *s = waitTop<PortofoliuScreen>(f);
    if (s && !loaded(s))
        return nullptr;
    return s;
}

// Takes away the class-master role by replacing the server's answer for any later request. It has
// to run before openPage, otherwise the page may already have been built with the role granted by
// the sample answer.
void notClassMaster(GuiFixture &f)
{
    f.server().on(kDiriginte, QString(), fake::Reply::json(R"({"success":true,"is_diriginte":false})"));
}

// Finds a card by the document identifier stored in its idDoc property. Null means that the list
// shows no such document, which the deletion test relies on. Tests look the card up again after a
// reload instead of keeping a pointer that the reload may have made stale.
QFrame *card(PortofoliuScreen *s, qint64 id)
{
    for (QFrame *c : s->findChildren<QFrame *>(QStringLiteral("docCard")))
        if (c->property("idDoc").toLongLong() == id)
            return c;
    return nullptr;
}

QString label(QWidget *w, const char *name)
{
    auto *l = w ? w->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// Shorthand for a typed child lookup that passes a null parent through, so a missing card ends as
// a null child instead of a crash inside the lookup. The caller still has to check the result, or
// use it to prove absence, as with the editable copy on a scan.
template<typename T>
T *in(QWidget *w, const char *name)
{
    return w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

// "key:badge:open" of every section shown, in order.
QStringList sections(PortofoliuScreen *s)
{
    // The list is built from the widgets that exist, without asking whether they are visible, so a
    // section ruled out by a search must be gone from the tree to be missing here. The call mid(9)
    // cuts the nine characters of "sectiune_": an object "sectiune_b" with badge 6, open, becomes
    // "b:6:1".
    QStringList out;
    for (auto *c : s->findChildren<ExpandableCard *>()) {
        if (!c->objectName().startsWith(QStringLiteral("sectiune_")))
            continue;
        out << QStringLiteral("%1:%2:%3").arg(c->objectName().mid(9), label(c, "sectiuneBadge")).arg(int(c->isExpanded()));
    }
    return out;
}

// Gives a copy of the record the page itself holds, so a direct call gets the same fields as a
// click on the tile. An unknown kind gives an empty object.
bj::object templateOf(PortofoliuScreen *s, const QString &tip)
{
    for (const bj::object &t : s->templates())
        if (jr::text(t, "tip_document") == tip)
            return t;
    return {};
}

// Builds a path in the redirected private folder without requiring the file to exist. Without a
// folder the result is an empty string.
QString privateFile(const QString &name)
{
    const std::optional<QString> dir = PrivateFiles::folder();
    return dir ? QDir(*dir).filePath(name) : QString();
}

} // namespace

// Most tests build their own fixture, because they script the server or change its data. Only
// uploadOneKind and opis go through rowPage and share one. The private folder is redirected into a
// temporary directory for the whole run, so written files can be listed exactly.
class TestPortofoliuLegal : public QObject {
    Q_OBJECT
    QTemporaryDir priv;
    // The rows of a table whose checks start from any open page share one
    // signed-in page: signing in and building the page is most of a row.
    std::unique_ptr<GuiFixture> sharedFixture;
    // Watches the page without owning it. If the page is destroyed, this turns null and rowPage
    // builds a new one instead of handing out a dangling pointer.
    QPointer<PortofoliuScreen> sharedPage;
    // The test function the shared fixture was built for. Rows of one function have the same
    // function name, so comparing it tells another row apart from another test.
    QByteArray sharedFor;

    // The page shared by the rows of the running test function, opened on
    // its first row (after `prepare` has scripted the server).
    PortofoliuScreen *rowPage(const std::function<void(GuiFixture &)> &prepare = {})
    {
        // A new page is built when there is none yet, when it belongs to another test function, or
        // when it has died or failed to open. In all other cases the row gets the existing page,
        // and only its scripts, message bar and request log are renewed.
        const QByteArray fn = QTest::currentTestFunction();
        if (!sharedFixture || sharedFor != fn || !sharedPage) {
            // The old fixture must go before the new one is made. Assigning straight to the
            // unique_ptr would construct the second while the first was still alive, leaving two
            // fixtures at once.
            dropShared();
            sharedFixture = std::make_unique<GuiFixture>();
            sharedFor = fn;
            if (prepare)
                prepare(*sharedFixture);
            sharedPage = openPage(*sharedFixture);
        } else if (prepare) {
            // Later rows also script the server, since each row has its own answer. Here the page
            // is already open, so prepare can only affect requests made from now on.
            prepare(*sharedFixture);
        }
        // Rows can end with the same text, such as the two that expect "Eroare: PDF lipsă din
        // răspuns". Without clearing the bar, waiting for the message could succeed on the one
        // left by the row before.
        if (sharedPage)
            sharedPage->messageBar()->clear();
        // Emptied last, so the page's opening requests are dropped too. Counts in a shared row
        // therefore start from 0, whereas a test calling openPage directly starts with docs_list
        // at 1.
        sharedFixture->server().clearRequests();
        return sharedPage;
    }
    void dropShared()
    {
        // Safe to call when nothing is shared. The name is cleared along with the fixture, so the
        // next rowPage starts from nothing.
        sharedPage.clear();
        sharedFixture.reset();
        sharedFor.clear();
    }

private slots:
    void initTestCase()
    {
        TestEnv::init();
        // Set before any test opens a page, so the generated index lands under the temporary
        // directory and not in the user's real private folder.
        PrivateFiles::setBaseForTests(priv.path());
    }
    void cleanupTestCase()
    {
        // The shared page is destroyed while the test folder is still in force; only afterwards is
        // the redirection changed.
        dropShared();
        PrivateFiles::setBaseForTests(QString());
    }
    void init()
    {
        // Qt Test calls this before every row. The shared page is kept between rows of one
        // function and dropped as soon as another function starts, so it never lives beside the
        // fixture that function builds for itself.
        if (sharedFixture && sharedFor != QTest::currentTestFunction())
            dropShared();
    }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            dropShared(); // the next row starts from a fresh page
        // Delivers the events still queued by this row, so they do not run in the middle of the
        // next one.
        QApplication::processEvents();
    }

    // The fixed parts: the two notices with their runs, the banner shut at
    // first and still open after a reload, the feedback block with the
    // support address, the index action in the bar during loading.
    void pageFrame()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        // The texts are compared as the labels hold them, markup included. That is why the
        // expected strings contain bold tags and the entity &quot; where the reader sees a plain
        // quotation mark.
        const QString antet = label(s, "mesajAntetUnitateText");
        QVERIFY(antet.startsWith(QStringLiteral("<b>Antetul unității </b>(Minister, ISJ")));
        QVERIFY(antet.contains(QStringLiteral("<b>„Foi matricole / Adeverințe de studii&quot;</b> → butonul portocaliu "
                                              "<b>„Date unitate&quot;</b>. Dacă observi")));
        QVERIFY(label(s, "mesajAnScolarText")
                    .contains(QStringLiteral("<b>ANUL ȘCOLAR ÎN CURS</b>, care începe la <b>1 "
                                             "septembrie</b> și se încheie la <b>1 septembrie</b> anul următor.")));
        auto *banner = f.find<ExpandableCard>(QStringLiteral("bannerLegal"));
        QVERIFY(banner && !banner->isExpanded());
        QCOMPARE(s->findChildren<QLabel *>(QStringLiteral("bannerBullet")).size(), 7);
        QVERIFY(label(banner, "bannerNota").startsWith(QStringLiteral("Notă: Generatorul de documente")));
        // The point near the top left corner is given explicitly because a click without a
        // position lands in the middle of the widget.
        QTest::mouseClick(banner, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(banner->isExpanded());
        // The width is part of the picture's name, so the three sizes do not overwrite each other.
        // The window stays at 800 by 600 for the rest of the test.
        for (const QSize &size : {QSize(1280, 800), QSize(1366, 768), QSize(800, 600)}) {
            f.window().resize(size);
            f.shot(QStringLiteral("portofoliu_pagina_%1").arg(size.width()));
        }
        QCOMPARE(label(s, "feedbackText"), QStringLiteral("Ne ajuți să îmbunătățim aplicația? Trimite-ne modele de documente care lipsesc, sugestii "
                                                          "sau observații. Mesajul ajunge la ")
                                               + TrimiteMesajDialog::supportEmail() + u'.');

        // The reply waits for as long as this object lives. That makes the loading state stable
        // enough to inspect, instead of a race with a fast loopback answer. It answers with an
        // empty list, so the same reload also brings up the empty portfolio.
        auto held = std::make_unique<QObject>(); // answered once the loading page is seen
        f.server().on(kPort, QStringLiteral("docs_list"), fake::Reply::ok(bj::array()).until(held.get()));
        QVERIFY(f.click(QStringLiteral("portofoliuRefresh")));
        QVERIFY(s->isLoading());
        auto *opis = f.find<QToolButton>(QStringLiteral("portofoliuOpis"));
        QVERIFY(opis && opis->isVisible() && opis->isEnabled());
        QCOMPARE(opis->toolTip(), QStringLiteral("Generează OPIS portofoliu (PDF)"));
        // Destroying the object releases the reply. Calling loaded before this line would only run
        // into its timeout.
        held.reset();
        QVERIFY(loaded(s));
        // The open state is checked both in the page's own flag and in the banner. The banner is
        // looked up again, because the pointer taken before the reload may no longer be the one on
        // screen.
        QVERIFY(s->bannerExpandat());
        QVERIFY(f.find<ExpandableCard>(QStringLiteral("bannerLegal"))->isExpanded());
        // The empty portfolio shows the open folder over its text.
        QVERIFY(f.find<QLabel>(QStringLiteral("docsEmptyIcon"))->isVisible());
        QCOMPARE(f.text(QStringLiteral("docsEmpty")), QStringLiteral("Niciun document încă în portofoliu"));

        QVERIFY(f.click(QStringLiteral("feedbackTrimite")));
        QDialog *d = nullptr;
        // The dialog is found by its type among the top-level windows, and only counts once
        // visible. It is then rejected, so no message is sent and no window is left for the next
        // test.
        QVERIFY(TestWait::until([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *m = qobject_cast<TrimiteMesajDialog *>(w); m && m->isVisible())
                    d = m;
            return d != nullptr;
        }));
        d->reject();
    }

    // A class master sees every section, only "b" open, with counts; a
    // search opens the sections it leaves and recounts them; a search of
    // nothing says so; the query survives a reload; kinds of no section
    // never show.
    void generatorsSearch()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        // The server offers 24 kinds, but the badges below add up to 2 + 6 + 3 + 8 + 3 = 22. The
        // difference is the kinds that belong to no section, two of which are then checked to have
        // no button.
        QCOMPARE(s->templates().size(), 24);
        QCOMPARE(sections(s), (QStringList{"a:2:0", "b:6:1", "c:3:0", "d:8:0", "e:3:0"}));
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("gen_raport_activitate_extra")));
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("gen_fisa_autoevaluare")));
        // The spaces and capitals are deliberate: the query has to be trimmed and compared without
        // regard to case. Six kinds remain, 4 in "b" and one each in "c" and "d"; sections "a" and
        // "e" have no match and vanish.
        QVERIFY(f.type(QStringLiteral("templateSearch"), QStringLiteral("  PLAN ")));
        QCOMPARE(sections(s), (QStringList{"b:4:1", "c:1:1", "d:1:1"}));
        QVERIFY(!GuiFixture::isShown(s->findChild<QLabel *>(QStringLiteral("generatoriNoMatch"))));
        f.window().resize(1280, 800);
        f.shot(QStringLiteral("portofoliu_generatori_cautare"));
        // Typed with a capital, yet the message quotes "xyz", so the text shown is the normalised
        // query and not the raw input.
        QVERIFY(f.type(QStringLiteral("templateSearch"), QStringLiteral("Xyz")));
        QVERIFY(sections(s).isEmpty());
        QVERIFY(GuiFixture::isShown(s->findChild<QLabel *>(QStringLiteral("generatoriNoMatch"))));
        QCOMPARE(label(s, "generatoriNoMatch"), QStringLiteral("Niciun tip găsit pentru „xyz\""));
        QVERIFY(f.type(QStringLiteral("templateSearch"), QStringLiteral("lista_")));
        QVERIFY(f.click(QStringLiteral("portofoliuRefresh")));
        // The second request is awaited first, because a page that never reloaded would also pass
        // the loaded check. Only then do the kept query and the single remaining match in "e" say
        // anything about surviving a reload.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("docs_list")) == 2; }));
        QVERIFY(loaded(s));
        QCOMPARE(s->templateQuery(), QStringLiteral("lista_"));
        QCOMPARE(sections(s), QStringList{"e:1:1"});
        // Clearing the search closes all but "b" again.
        QVERIFY(f.type(QStringLiteral("templateSearch"), QString()));
        QCOMPARE(sections(s), (QStringList{"a:2:0", "b:6:1", "c:3:0", "d:8:0", "e:3:0"}));
        // The class master's kinds carry the class and open the wizard from the tile.
        QCOMPARE(label(s->findChild<QWidget *>(QStringLiteral("tile_orientare")), "tileSubtitle"),
                 QStringLiteral("AI · Doar: VIII · Clasa ta: a IX-a A"));
        QCOMPARE(label(s->findChild<QWidget *>(QStringLiteral("tile_cv_europass")), "tileSubtitle"), QStringLiteral("Auto (fără AI)"));
        QCOMPARE(s->findChild<QToolButton *>(QStringLiteral("gen_pv_sedinta_parinti"))->toolTip(),
                 QStringLiteral("Generează PV ședință cu părinții"));
        // The tile is clicked, not its button, and the request's tip_document shows that the
        // wizard was opened for this very kind.
        s->findChild<TapCard *>(QStringLiteral("tile_plan_managerial_diriginte"))->click();
        auto *w = waitTop<PortofoliuDocumentWizard>(f);
        QVERIFY(w);
        QCOMPARE(f.server().last(QStringLiteral("template_get"))->bodyText("tip_document"),
                 QStringLiteral("plan_managerial_diriginte"));
        f.router().pop();
        // The pause gives an unwanted reload time to reach the server, since a count read straight
        // after the pop could miss it. The 2 requests are the opening load and the refresh above.
        QTest::qWait(100);
        QCOMPARE(f.server().count(QStringLiteral("docs_list")), 2); // closed without a document: no reload
    }

    // Not a class master: the twelve kinds are locked, their button and tile
    // do nothing, and a generation asked from elsewhere is refused in orange.
    void classMasterLock()
    {
        GuiFixture f;
        // Scripted before the page opens, so the role is already missing when the sections are
        // first built.
        notClassMaster(f);
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        // A kind for any teacher serves as the control: the lock must depend on the kind and not
        // fall on all of them.
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("tile_fisa_progres"))->property("blocat").toBool());
        // A search opens the sections it leaves, so the locked tile is unfolded for the picture
        // and the clicks.
        QVERIFY(f.type(QStringLiteral("templateSearch"), QStringLiteral("diriginte")));
        QWidget *tile = s->findChild<QWidget *>(QStringLiteral("tile_plan_managerial_diriginte"));
        QVERIFY(tile && tile->property("blocat").toBool());
        QCOMPARE(label(tile, "tileSubtitle"), QStringLiteral("AI · NECESITĂ DIRIGINTE"));
        auto *lock = s->findChild<QToolButton *>(QStringLiteral("gen_plan_managerial_diriginte"));
        QCOMPARE(lock->toolTip(), QStringLiteral("Blocat — necesită calitate de DIRIGINTE"));
        f.window().resize(1280, 800);
        f.shot(QStringLiteral("portofoliu_generatori_blocat"));
        // Both ways into the wizard are tried, the button and the tile. Neither may ask for a
        // template or write in the bar; the pause lets a late request show up before the count is
        // read.
        GuiFixture::click(lock);
        qobject_cast<TapCard *>(tile)->click();
        QTest::qWait(100);
        QCOMPARE(f.server().count(QStringLiteral("template_get")), 0);
        QCOMPARE(s->messageBar()->text(), QString());
        // Calling the method directly goes past the locked tile, so this reaches the check inside
        // generation itself. Unlike the silent tile, this path has to explain the refusal, yet it
        // still sends no template request.
        s->_genereazaDocument(templateOf(s, QStringLiteral("notificare_parinti")));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Acest document poate fi generat doar de DIRIGINTE. Tu nu ești "
                                                        "marcat ca diriginte în catalog.")));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Warning);
        QCOMPARE(f.server().count(QStringLiteral("template_get")), 0);
    }

    // The card's badge, its actions in order and the editable copy's absence
    // on scans; the PDF and its copy open through the link check, a foreign
    // or empty address opens nothing and shows nothing.
    void cardActionsAndLinks()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        // Records what would be opened, so no real viewer starts. The record begins empty, and the
        // later sizes 1 and 2 count the opens of this test alone.
        fake::Tools tools;
        QFrame *ai = card(s, 501);
        QFrame *scan = card(s, 503);
        QVERIFY(ai && scan);
        QVERIFY(in<QLabel>(ai, "docBadge")->property("ai").toBool());
        QVERIFY(!in<QLabel>(scan, "docBadge")->property("ai").toBool());
        QStringList order;
        for (QToolButton *b : ai->findChildren<QToolButton *>())
            order << b->toolTip();
        QCOMPARE(order, (QStringList{"Set nr+data înregistrare", "Editează în browser (HTML)", "Deschide PDF", "Șterge"}));
        QVERIFY(!in<QToolButton>(scan, "docHtml"));
        // The pictures are taken only when a folder for them is configured. The checks do not
        // depend on this block, so an ordinary run skips the resizing and scrolling.
        if (!qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR")) {
            f.window().resize(1280, 800);
            auto *scroll = s->findChild<QScrollArea *>(QStringLiteral("portofoliuScroll"));
            QTest::qWait(50);
            scroll->ensureWidgetVisible(ai, 0, 300);
            f.shot(QStringLiteral("portofoliu_carduri"));
            scroll->ensureWidgetVisible(s->findChild<QWidget *>(QStringLiteral("blocFeedback")));
            f.shot(QStringLiteral("portofoliu_feedback"));
        }
        // The expected addresses are built from the running server's own base, since documents
        // carry paths on that server. The upper-case "PDF" ending of document 503 must come
        // through unchanged.
        const QString base = f.server().baseUrl().toString();
        GuiFixture::click(in<QToolButton>(scan, "docPdf"));
        // Opening is awaited and not read at once, because the link is checked first. Waiting for
        // the exact size before the next click keeps the two opens in a known order.
        QVERIFY(TestWait::until([&] { return tools.opened().size() == 1; }));
        QCOMPARE(tools.opened().last(), base + QStringLiteral("/cataloage/portofoliu/docs/503/Document_503.PDF"));
        GuiFixture::click(in<QToolButton>(ai, "docHtml"));
        QVERIFY(TestWait::until([&] { return tools.opened().size() == 2; }));
        QCOMPARE(tools.opened().last(), base + QStringLiteral("/cataloage/portofoliu/docs/501/Document_501_editabil.html"));

        // Three links that must not be opened: another host, an empty one, and a local file
        // scheme. Identifiers come from the array's size before each push, giving 1, 2 and 3, and
        // the link doubles as the title.
        bj::array docs;
        for (const char *link : {"https://rau.example.com/x.pdf", "", "file:///etc/passwd"}) {
            bj::object d;
            d["id_doc"] = int(docs.size()) + 1;
            d["tip"] = "fisa_progres";
            d["titlu"] = bj::string(link);
            d["cale_pdf"] = link;
            docs.push_back(d);
        }
        f.server().on(kPort, QStringLiteral("docs_list"), fake::Reply::ok(docs));
        s->_loadAll();
        // Waiting for exactly 3 documents proves that the scripted list has replaced the sample
        // one before cards 1 to 3 are looked up.
        QVERIFY(TestWait::until([&] { return !s->isLoading() && s->documents().size() == 3; }));
        for (qint64 id : {1, 2, 3}) {
            GuiFixture::click(in<QToolButton>(card(s, id), "docPdf"));
            GuiFixture::click(in<QToolButton>(card(s, id), "docHtml"));
        }
        // The replies are taken in before the negative checks, so a late answer cannot open
        // something afterwards. The size must still be 2, from the two valid opens above.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(tools.opened().size(), 2);
        QVERIFY(!dialog(QStringLiteral("linkPdfDialog")));
        QCOMPARE(s->messageBar()->text(), QString());
    }

    // The registration dialog starts from the stored values; what is saved
    // goes trimmed, empty texts included, and the list shows it after the
    // reload; a record without an identifier opens nothing.
    void registration_data()
    {
        // Each row gives the identifier, the two texts the dialog must start with, the two texts
        // typed, and the line shown after saving. With a date but no number, the line puts a dash
        // in the number's place.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("startNr");
        QTest::addColumn<QString>("startData");
        QTest::addColumn<QString>("nr");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("line"); // "<none>": no registration line after the save
        QTest::newRow("stored, changed") << qint64(501) << "1204"
                                         << "13.10.2026"
                                         << "  77/B "
                                         << " 05.03.2026 "
                                         << "📋 Nr.înreg: 77/B din 05.03.2026";
        QTest::newRow("zero date, both cleared") << qint64(503) << "87"
                                                 << ""
                                                 << " "
                                                 << ""
                                                 << "<none>";
        QTest::newRow("nothing stored") << qint64(502) << ""
                                        << ""
                                        << ""
                                        << "01.02.2026"
                                        << "📋 Nr.înreg: — din 01.02.2026";
    }
    void registration()
    {
        QFETCH(qint64, id);
        QFETCH(QString, startNr);
        QFETCH(QString, startData);
        QFETCH(QString, nr);
        QFETCH(QString, data);
        QFETCH(QString, line);
        // A fixture for each row, because saving changes the data the server returns and each row
        // expects the values it started with.
        GuiFixture f;
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        GuiFixture::click(in<QToolButton>(card(s, id), "docSetInreg"));
        QDialog *d = waitDialog(QStringLiteral("inregDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Nr + Data înregistrare"));
        QCOMPARE(in<QLineEdit>(d, "inregNr")->text(), startNr);
        QCOMPARE(in<QLineEdit>(d, "inregData")->text(), startData);
        QVERIFY(label(d, "inregDocument").startsWith(QStringLiteral("Document: ")));
        // One picture is enough, so it is taken only for the row with both fields filled.
        if (id == 501)
            f.shot(QStringLiteral("portofoliu_inreg_dialog"), d);
        in<QLineEdit>(d, "inregNr")->setText(nr);
        in<QLineEdit>(d, "inregData")->setText(data);
        QTest::keyClick(in<QLineEdit>(d, "inregNr"), Qt::Key_Return); // Enter saves
        QVERIFY(f.server().waitFor(QStringLiteral("portofoliu_doc_update_meta")));
        const fake::Request *r = f.server().last(QStringLiteral("portofoliu_doc_update_meta"));
        // Sorted before comparing, so the test fixes which fields are sent and not their order.
        // The same four keys are expected in every row, even when both texts are empty: clearing a
        // value means sending it empty, not leaving it out.
        QStringList keys = r->bodyKeys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"action", "data_inregistrare", "id_doc", "nr_inregistrare"}));
        QCOMPARE(r->bodyText("id_doc"), QString::number(id));
        QCOMPARE(r->bodyText("nr_inregistrare"), nr.trimmed());
        QCOMPARE(r->bodyText("data_inregistrare"), data.trimmed());
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("✓ Nr+Data înregistrare salvate")));
        // One request comes from opening the page and one from the reload after saving. Without
        // this wait, the card could still be read in its old state.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("docs_list")) == 2; }));
        QVERIFY(loaded(s));
        QCOMPARE(label(card(s, id), "docInreg"), line);
    }

    // Cancel and Esc send nothing; the calendar offers 2000 to 2100 from
    // today and writes dd.MM.yyyy; a refusal keeps its prefix; a record
    // whose identifier is 0 opens no dialog.
    void registrationEdges()
    {
        GuiFixture f;
        // Fixes today's date at 3 December 2026, so the calendar's starting selection is known
        // whatever day the test runs.
        Clock::setForTests({QDateTime(QDate(2026, 12, 3), QTime(9, 0)), std::nullopt});
        f.server().on(kPort, QStringLiteral("portofoliu_doc_update_meta"), fake::Reply::refused(QStringLiteral("Document blocat")));
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        GuiFixture::click(in<QToolButton>(card(s, 501), "docSetInreg"));
        QDialog *d = waitDialog(QStringLiteral("inregDialog"));
        QVERIFY(d);
        GuiFixture::click(in<QToolButton>(d, "inregCalendar"));
        QDialog *picker = waitDialog(QStringLiteral("datePicker"));
        QVERIFY(picker);
        auto *cal = picker->findChild<QCalendarWidget *>();
        QCOMPARE(cal->selectedDate(), QDate(2026, 12, 3));
        QCOMPARE(cal->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(cal->maximumDate(), QDate(2100, 1, 1));
        // 9 January 2027 has a one-digit day and month, so the expected "09.01.2027" proves both
        // the zero padding and the day-first order.
        cal->setSelectedDate(QDate(2027, 1, 9));
        picker->findChild<QPushButton *>(QStringLiteral("datePickerOk"))->click();
        QVERIFY(TestWait::until([&] { return in<QLineEdit>(d, "inregData")->text() == u"09.01.2027"; }));
        // The dialog is left by Cancel with a changed date in the field, then reopened and left by
        // Esc. The single count after both shows that neither way sent anything.
        GuiFixture::click(in<QPushButton>(d, "inregCancel"));
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("inregDialog")); }));
        GuiFixture::click(in<QToolButton>(card(s, 501), "docSetInreg"));
        d = waitDialog(QStringLiteral("inregDialog"));
        QVERIFY(d);
        d->activateWindow();
        QTest::keyClick(in<QLineEdit>(d, "inregNr"), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("inregDialog")); }));
        QCOMPARE(f.server().count(QStringLiteral("portofoliu_doc_update_meta")), 0);

        GuiFixture::click(in<QToolButton>(card(s, 501), "docSetInreg"));
        d = waitDialog(QStringLiteral("inregDialog"));
        GuiFixture::click(in<QPushButton>(d, "inregSave"));
        // The refusal shows in the dialog, which stays open.
        MessageBar *bar = waitDialogBar(d);
        QVERIFY(bar && waitBar(bar, QStringLiteral("Eroare: Exception: Document blocat")));
        QCOMPARE(bar->level(), MessageBar::Level::Error);
        QVERIFY(dialog(QStringLiteral("inregDialog")));
        QTest::qWait(100);
        // The list was loaded only at opening: a refused save must not cause a reload.
        QCOMPARE(f.server().count(QStringLiteral("docs_list")), 1);
        d->reject();
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("inregDialog")); }));

        // No card can lead here, so the method is called directly. The two records cover an
        // identifier that is present but 0 and one that is absent; neither may bring up the
        // dialog.
        bj::object zero;
        zero["id_doc"] = 0;
        zero["titlu"] = "Fără id";
        s->_editeazaNrDataInreg(zero);
        s->_editeazaNrDataInreg(bj::object());
        QTest::qWait(100);
        QVERIFY(!dialog(QStringLiteral("inregDialog")));
    }

    // The upload of one kind: its dialog, then the kind, its name, the
    // file's description, the MIME type by the extension in any case and
    // the registration data only when given; then the message and a reload.
    void uploadOneKind_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<bool>("registration");
        QTest::newRow("pdf with registration") << "scan.pdf"
                                               << "application/pdf" << true;
        QTest::newRow("capital PDF") << "SCAN.PDF"
                                     << "application/pdf" << false;
        QTest::newRow("capital PNG") << "poza.PNG"
                                     << "image/png" << false;
        QTest::newRow("jpg") << "poza.jpg"
                             << "image/jpeg" << true;
    }
    void uploadOneKind()
    {
        QFETCH(QString, file);
        QFETCH(QString, mime);
        QFETCH(bool, registration);
        // The page is shared and the server keeps what earlier rows uploaded, so the list grows
        // from row to row. The row therefore remembers the present size and later expects one
        // more, not a fixed total.
        PortofoliuScreen *s = rowPage();
        QVERIFY(s);
        GuiFixture &f = *sharedFixture;
        const qsizetype before = s->documents().size();
        s->_uploadDocumentTipDirect(QStringLiteral("declaratie_anexa2"), QStringLiteral("Declarație Anexa 2"));
        QDialog *d = waitDialog(QStringLiteral("uploadTipDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Încarcă: Declarație Anexa 2"));
        if (registration) {
            f.shot(QStringLiteral("portofoliu_upload_tip"), d);
            in<QLineEdit>(d, "uploadTipNr")->setText(QStringLiteral(" 45 "));
            in<QLineEdit>(d, "uploadTipData")->setText(QStringLiteral("02.12.2026 "));
        } else {
            // Blanks alone count as no number: after trimming nothing is left, and the
            // registration keys must be missing from the request. The registration dialog behaves
            // differently and sends its empty texts.
            in<QLineEdit>(d, "uploadTipNr")->setText(QStringLiteral("   "));
        }
        // 2 × 1024 × 1024 = 2097152 bytes, the largest size accepted. The refusal test uses
        // 2097153, so together they pin the limit to the byte.
        QByteArray bytes(2097152, 'x'); // exactly 2 MiB passes
        // The choice has to be set before the button is clicked, as it stands in for the file
        // dialog. The content travels in the structure, and the test creates no file at that path.
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/tmp/") + file, file, bytes});
        GuiFixture::click(in<QPushButton>(d, "uploadTipPick"));
        QVERIFY(f.server().waitFor(QStringLiteral("doc_upload")));
        const fake::Request *r = f.server().last(QStringLiteral("doc_upload"));
        QStringList expected{"action", "tip", "titlu", "descriere", "fisier_base64", "mime"};
        if (registration)
            expected << "nr_inregistrare"
                     << "data_inregistrare";
        QStringList keys = r->bodyKeys();
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(r->bodyText("tip"), QStringLiteral("declaratie_anexa2"));
        QCOMPARE(r->bodyText("titlu"), QStringLiteral("Declarație Anexa 2"));
        QCOMPARE(r->bodyText("descriere"), QStringLiteral("Document scanat — uploadat din ") + file);
        QCOMPARE(r->bodyText("mime"), mime);
        // Decoding the field and comparing all the bytes catches a shortened or altered file,
        // which a check of its length could miss.
        QCOMPARE(QByteArray::fromBase64(r->bodyText("fisier_base64").toLatin1()), bytes);
        if (registration) {
            QCOMPARE(r->bodyText("nr_inregistrare"), QStringLiteral("45"));
            QCOMPARE(r->bodyText("data_inregistrare"), QStringLiteral("02.12.2026"));
        }
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("✓ Declarație Anexa 2 încărcat")));
        // The success message alone does not show that the list was renewed, so the new size is
        // awaited as well. This also leaves the page idle for the next row.
        QVERIFY(TestWait::until([&] { return !s->isLoading() && s->documents().size() == before + 1; }));
    }

    // Cancelled dialog or file choice: nothing (a cancelled choice keeps the
    // dialog for another try); one byte over: refused before sending; a
    // server refusal keeps its prefix. Both show in the dialog, which stays.
    void uploadOneKindRefused()
    {
        GuiFixture f;
        f.server().on(kPort, QStringLiteral("doc_upload"), fake::Reply::refused(QStringLiteral("Tip necunoscut")));
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        // Opens the same dialog by the same direct call each time. It returns null if the dialog
        // does not appear.
        const auto open = [&] {
            s->_uploadDocumentTipDirect(QStringLiteral("cv_europass"), QStringLiteral("CV Europass"));
            return waitDialog(QStringLiteral("uploadTipDialog"));
        };
        QDialog *d = open();
        GuiFixture::click(in<QPushButton>(d, "uploadTipCancel"));
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("uploadTipDialog")); }));
        d = open();
        // An empty optional plays the part of a cancelled file choice. The dialog and its button
        // must stay usable, since the next steps pick again in the same dialog.
        Dialogs::setNextPickedFile(std::nullopt);
        GuiFixture::click(in<QPushButton>(d, "uploadTipPick"));
        QTest::qWait(100);
        QCOMPARE(s->messageBar()->text(), QString());
        QVERIFY(dialog(QStringLiteral("uploadTipDialog")));
        QVERIFY(in<QPushButton>(d, "uploadTipPick")->isEnabled());
        // One byte above the limit. Divided by 1048576 it is about 2.000001, so the message shows
        // "2.00 MB" although the file is too large.
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/tmp/mare.pdf"), QStringLiteral("mare.pdf"), QByteArray(2097153, 'x')});
        GuiFixture::click(in<QPushButton>(d, "uploadTipPick"));
        MessageBar *bar = waitDialogBar(d);
        QVERIFY(bar && waitBar(bar, QStringLiteral("Fișier prea mare (2.00 MB). Maxim 2 MB.")));
        QCOMPARE(f.server().count(QStringLiteral("doc_upload")), 0);
        // Small enough to pass the size check, so this time the refusal comes from the server. The
        // message also has to replace the size error in the same bar.
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/tmp/a.pdf"), QStringLiteral("a.pdf"), QByteArray("%PDF-1")});
        GuiFixture::click(in<QPushButton>(d, "uploadTipPick"));
        QVERIFY(waitBar(bar, QStringLiteral("Eroare upload: Exception: Tip necunoscut")));
        QVERIFY(dialog(QStringLiteral("uploadTipDialog")));
        QCOMPARE(s->messageBar()->text(), QString());
        QTest::qWait(100);
        QCOMPARE(f.server().count(QStringLiteral("docs_list")), 1);
    }

    // Deletion asks first; "Șterge" removes the document and reloads, a
    // refusal shows with its prefix and reloads nothing.
    void deletion()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        // The first round uses the real question and answers no, to check its wording and that
        // nothing is sent. The later rounds preset the answer with setNextConfirm, which applies
        // to the next question, so it is set again each time.
        GuiFixture::click(in<QToolButton>(card(s, 506), "docDelete"));
        QDialog *d = waitDialog(QStringLiteral("stergeDialog"));
        QVERIFY(d);
        QCOMPARE(label(d, "confirmText"), QStringLiteral("Ștergeți documentul „CV Europass semnat\"?"));
        GuiFixture::click(in<QPushButton>(d, "confirmNo"));
        QTest::qWait(50);
        QCOMPARE(f.server().count(QStringLiteral("doc_delete")), 0);
        Dialogs::setNextConfirm(true);
        GuiFixture::click(in<QToolButton>(card(s, 506), "docDelete"));
        QVERIFY(f.server().waitFor(QStringLiteral("doc_delete")));
        // The identifier must travel as a JSON number here, so the value is read as a number and
        // not as text.
        QCOMPARE(f.server().last(QStringLiteral("doc_delete"))->bodyValue("id_doc")->to_number<qint64>(), 506);
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("✓ Document șters")));
        // The sample platform holds 10 documents, so 9 remain. The missing card then shows that
        // the right one has gone.
        QVERIFY(TestWait::until([&] { return !s->isLoading() && s->documents().size() == 9; }));
        QVERIFY(!card(s, 506));
        // Deleted meanwhile elsewhere: the server's refusal.
        bj::object gone;
        gone["id_doc"] = 506;
        gone["titlu"] = "CV";
        Dialogs::setNextConfirm(true);
        s->_stergeDocument(gone);
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Eroare: Exception: Documentul nu există sau a fost deja șters.")));
        Dialogs::setNextConfirm(true);
        // Without an identifier there is nothing to send. The message lacks the "Exception:" part
        // because no server refusal is involved, and the delete count below stays at 2, from the
        // two calls for 506.
        s->_stergeDocument(bj::object());
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Eroare: documentul nu are identificator")));
        QTest::qWait(100);
        QCOMPARE(f.server().count(QStringLiteral("doc_delete")), 2);
        // One list request for opening and one after the successful deletion. Neither the server's
        // refusal nor the missing identifier adds another.
        QCOMPARE(f.server().count(QStringLiteral("docs_list")), 2);
    }

    // The index: written under the last part of the server's name in the
    // private folder (never outside it), opened, announced, no reload; an
    // answer without a PDF, or a refusal, says so.
    void opis_data()
    {
        // The second and last columns fix the fallbacks: without a file name the index becomes
        // "OPIS.pdf", and without a count the message says 0. A count of 3 beside an empty PDF
        // does not matter, because the missing content decides.
        QTest::addColumn<QString>("answer"); // "sample", a JSON data object, or "refused"
        QTest::addColumn<QString>("file");   // "" when nothing is written
        QTest::addColumn<QString>("message");
        QTest::newRow("sample, folders in the name") << "sample"
                                                     << "OPIS_portofoliu_Ionescu.pdf"
                                                     << "✓ OPIS generat cu 10 documente — deschis automat";
        QTest::newRow("no name, no count") << R"({"pdf_base64":"JVBERi0xLjQK"})"
                                           << "OPIS.pdf"
                                           << "✓ OPIS generat cu 0 documente — deschis automat";
        QTest::newRow("empty pdf") << R"({"pdf_base64":"","nume_fisier":"x.pdf","nr_docs":3})"
                                   << ""
                                   << "Eroare: PDF lipsă din răspuns";
        QTest::newRow("no pdf") << R"({"nume_fisier":"x.pdf"})"
                                << ""
                                << "Eroare: PDF lipsă din răspuns";
        QTest::newRow("refused") << "refused"
                                 << ""
                                 << "Eroare OPIS: Exception: Portofoliu gol";
    }
    void opis()
    {
        QFETCH(QString, answer);
        QFETCH(QString, file);
        QFETCH(QString, message);
        if (answer == u"sample")
            dropShared(); // the platform's own answer needs a server no row has scripted
        // The script is set before the button is pressed, on the first row and on later ones
        // alike. The sample row scripts nothing, so the platform's own answer comes through.
        PortofoliuScreen *s = rowPage([&](GuiFixture &f) {
            if (answer == u"refused")
                f.server().on(kPort, QStringLiteral("portofoliu_opis_genereaza"),
                              fake::Reply::refused(QStringLiteral("Portofoliu gol")));
            else if (answer != u"sample")
                f.server().on(kPort, QStringLiteral("portofoliu_opis_genereaza"), fake::Reply::ok(*jr::parse(answer.toUtf8())));
        });
        QVERIFY(s);
        GuiFixture &f = *sharedFixture;
        // Each row gets a new recorder, so opens of earlier rows are not counted even though the
        // page is shared.
        fake::Tools tools;
        tools.openExitCode = 0;
        // Files of earlier rows would upset the exact listings below, so the folder is removed.
        // The path is asked for again afterwards, and the folder must exist by then, because QFile
        // does not create missing directories.
        QDir(*PrivateFiles::folder()).removeRecursively();
        // A file of an earlier run under the name is replaced, not appended to.
        if (!file.isEmpty()) {
            QFile old(privateFile(file));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("vechi");
        }
        s->findChild<QToolButton *>(QStringLiteral("portofoliuOpis"))->click();
        // The progress text is awaited before the final one, so the test also proves that the user
        // is told while the index is being made.
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("⏳ Generez OPIS portofoliu...")));
        QVERIFY(waitBar(s->messageBar(), message));
        if (file.isEmpty()) {
            QVERIFY(tools.opened().isEmpty());
            QCOMPARE(QDir(*PrivateFiles::folder()).entryList(QDir::Files), QStringList());
        } else {
            const QString path = privateFile(file);
            // The whole list is compared, so the file must be opened exactly once and by its full
            // path in the private folder.
            QCOMPARE(tools.opened(), QStringList{path});
            QFile pdf(path);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.readAll().startsWith("%PDF-1.4"));
            QCOMPARE(QDir(*PrivateFiles::folder()).entryList(QDir::Files), QStringList{file});
            // A server name with folders in it could otherwise lead out of the private folder.
            // Listing the base directory as well shows that no file was written one level up.
            QCOMPARE(QDir(priv.path()).entryList(QDir::Files), QStringList()); // nothing beside the private folder
        }
        QTest::qWait(100);
        QCOMPARE(f.server().count(QStringLiteral("docs_list")), 0); // no reload since the row began
    }

    // Answers that arrive after the page closed show nothing and open nothing.
    void closedBeforeAnswers()
    {
        GuiFixture f;
        // One object holds both replies, so releasing it after the page has closed lets them
        // arrive in the situation under test.
        auto held = std::make_unique<QObject>(); // both answered once the page is gone
        f.server().on(kPort, QStringLiteral("portofoliu_opis_genereaza"),
                      fake::Reply::ok(*jr::parse(R"({"pdf_base64":"JVBERi0xLjQK","nume_fisier":"late.pdf"})")).until(held.get()));
        f.server().on(kPort, QStringLiteral("doc_delete"), fake::Reply::ok(bj::object()).until(held.get()));
        // A QPointer, because the test has to see the page actually destroyed and must not keep a
        // dangling pointer.
        QPointer<PortofoliuScreen> s = openPage(f);
        QVERIFY(s);
        fake::Tools tools;
        s->_genereazaOpis();
        Dialogs::setNextConfirm(true);
        GuiFixture::click(in<QToolButton>(card(s, 506), "docDelete"));
        // The page is closed only after the delete request has reached the server. Closing earlier
        // might leave no answer on its way, and the test would prove nothing.
        QVERIFY(f.server().waitFor(QStringLiteral("doc_delete")));
        f.router().pop();
        // The pop alone does not guarantee that the page is destroyed by then, so its end is
        // awaited before the replies are released.
        QVERIFY(TestWait::until([&] { return s.isNull(); }));
        held.reset();
        // The late replies must have been taken in before the checks for nothing happening,
        // otherwise those would pass simply because they came too early.
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(tools.opened().isEmpty());
        QVERIFY(!QFile::exists(privateFile(QStringLiteral("late.pdf"))));
        QCOMPARE(f.server().count(QStringLiteral("docs_list")), 1);
        QCOMPARE(f.location(), QStringLiteral("/cadre"));
    }

    // Keyboard only: Tab reaches a generator tile, Enter opens its wizard.
    void keyboardTile()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        f.window().activateWindow();
        auto *search = f.find<QLineEdit>(QStringLiteral("templateSearch"));
        search->setFocus();
        // The query leaves the publications list in section "e", already unfolded by the search.
        // That makes the Tab path short: search field, section header, tile.
        QTest::keyClicks(search, QStringLiteral("publica"));
        QApplication::processEvents(); // the rebuilt sections show
        QTest::keyClick(search, Qt::Key_Tab);
        // Focus may arrive only after further events, so it is retried instead of read once. Each
        // following key goes to whichever widget then has the focus, as with a real keyboard.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"sectiune_e");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"tile_lista_publicatii");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(waitTop<PortofoliuDocumentWizard>(f));
    }
};

// Provides the main function that creates the application and runs the slots. The generated moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestPortofoliuLegal)
#include "test_portofoliu_legal.moc"
