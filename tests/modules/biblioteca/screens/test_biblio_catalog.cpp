// The library hub and the catalogue against the sample platform, signed in
// as the librarian: the hub's title and cards, the account page pushed over
// it, sign-out; the catalogue's searches on the wire (one request after
// quick typing, Enter at once, untrimmed text, the type filter), its rows,
// the envelope's failure texts, and the reloads when the editor page ends.
// VELATRO_SHOTS_DIR saves pictures.
#include "test_biblio_support.h"

#include "core/session/app_context.h"
#include "modules/biblioteca/screens/biblio_catalog_screen.h"
#include "modules/biblioteca/screens/biblio_titlu_editor_screen.h"
#include "modules/biblioteca/screens/biblioteca_screen.h"
#include "ui/frame/placeholder_screen.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace biblio_test;

namespace {

// Signs in, opens the catalogue from its hub card and waits out the first load, so the tests start
// with one biblio_titluri request already made. A failed step gives a null pointer, which the
// caller checks with QVERIFY; the macro returns without a value, so it cannot be used in here.
BiblioCatalogScreen *openCatalog(GuiFixture &f)
{
    if (!signIn(f))
        return nullptr;
    auto *card = f.find<TapCard>(QStringLiteral("bibCard_catalog"));
    if (!card)
        return nullptr;
    card->click();
    BiblioCatalogScreen *s = waitTop<BiblioCatalogScreen>(f);
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

// Waits for the running load to end. Callers wait for the request count first and settle after it:
// in the other order isLoading() could still be false because the request has not started, and the
// model would be read too early.
bool settle(BiblioCatalogScreen *s)
{
    return TestWait::until([&] { return !s->isLoading(); });
}

} // namespace

// Every test builds its own GuiFixture, so each signs in afresh and the request counts begin from
// that test's own page. Qt Test runs the private slots, and feeds failuresKeepTheRows from the
// table in its _data twin.
class TestBiblioCatalog : public QObject {
    Q_OBJECT
private slots:
    void hubShowsTheUnitAndNineCards()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        QCOMPARE(f.location(), QStringLiteral("/biblioteca"));
        auto *hub = waitTop<BibliotecaScreen>(f);
        QVERIFY(hub);
        QCOMPARE(hub->findChild<VelatroAppBar *>()->title(), QStringLiteral("Bibliotecă — Liceul Teoretic „Vasile Alecsandri” Bacău"));
        // Without a unit name the title is the bare word, with no dash left hanging after it.
        QCOMPARE(BibliotecaScreen::titleFor(QString()), QStringLiteral("Bibliotecă"));
        // Only sign-out: no back and no main menu on the hub.
        QVERIFY(!GuiFixture::isShown(f.find(QStringLiteral("appBarBack"))));
        QVERIFY(!GuiFixture::isShown(f.find(QStringLiteral("appBarHome"))));
        const QList<TapCard *> cards = hub->findChildren<TapCard *>();
        QCOMPARE(cards.size(), 9);
        QSet<int> rowsWide;
        // Counts cards by the y of their top edge within the hub. Cards on one row share a y, so
        // the map's size is the number of rows and each value is the number of cards on that row.
        QMap<int, int> perRow;
        for (TapCard *c : cards)
            ++perRow[c->mapTo(hub, QPoint()).y()];
        QCOMPARE(perRow.size(), 3);
        for (int n : perRow)
            QCOMPARE(n, 3);
        f.shot(QStringLiteral("bib_hub_wide"));
        f.window().resize(600, 700);
        // The cards are laid out again some time after the resize, so measuring at once could read
        // the old positions. Once the first and third cards differ in y, they no longer stand side
        // by side.
        QVERIFY(TestWait::until([&] {
            return cards.first()->mapTo(hub, QPoint()).y() != cards.at(2)->mapTo(hub, QPoint()).y();
        }));
        // The old y positions must go, or the new counts would be added to the wide layout's rows.
        perRow.clear();
        for (TapCard *c : cards)
            ++perRow[c->mapTo(hub, QPoint()).y()];
        // Nine cards with at most two on a row need at least five rows, so this bound and the loop
        // below agree.
        QVERIFY(perRow.size() > 3);
        for (int n : perRow)
            QVERIFY(n <= 2);
        f.shot(QStringLiteral("bib_hub_narrow"));
    }

    void cardsPushPagesAndTheAccountOpensOverTheHub()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        f.find<TapCard>(QStringLiteral("bibCard_cont"))->click();
        // Depth 2 is the hub with one page over it.
        QVERIFY(TestWait::until([&] { return f.router().depth() == 2; }));
        QCOMPARE(f.location(), QStringLiteral("/parole-acces"));
        // The roles' own account screen, no longer the placeholder.
        QVERIFY(!qobject_cast<PlaceholderScreen *>(f.router().currentScreen()));
        QCOMPARE(f.router().currentScreen()->objectName(), QStringLiteral("paroleAccesScreen"));
        // Back to depth 1 first. Otherwise the depth would already be 2 before the second card is
        // clicked, and the next wait would prove nothing.
        f.router().pop();
        QVERIFY(waitTop<BibliotecaScreen>(f));
        f.find<TapCard>(QStringLiteral("bibCard_setari"))->click();
        QVERIFY(TestWait::until([&] { return f.router().depth() == 2; }));
        // The settings page keeps the hub's path and is told apart by the ecran query, while the
        // account page above has a path of its own.
        QCOMPARE(f.location(), QStringLiteral("/biblioteca?ecran=setari"));
        // Back appears on a page over the hub.
        QVERIFY(TestWait::until([&] { return GuiFixture::isShown(f.find(QStringLiteral("appBarBack"))); }));
        f.click(QStringLiteral("appBarBack"));
        QVERIFY(waitTop<BibliotecaScreen>(f));
    }

    void signOutReplacesTheStack()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        f.click(QStringLiteral("appBarLogout"));
        QVERIFY(f.waitForLocation(QStringLiteral("/login")));
        // A depth of 1 shows that the login page took the hub's place and does not lie over it, so
        // there is nothing to go back to.
        QCOMPARE(f.router().depth(), 1);
        QVERIFY(!f.ctx().auth().session());
    }

    void searchesOnTheWire()
    {
        GuiFixture f;
        BiblioCatalogScreen *s = openCatalog(f);
        QVERIFY(s);
        const fake::Request *first = f.server().last(QStringLiteral("biblio_titluri"));
        QVERIFY(first);
        // With no text and no type chosen, neither q nor tip is sent, not even as an empty value.
        QCOMPARE(first->queryKeys(), QStringList{"action"});
        QCOMPARE(s->model()->rowCount(), 11);
        f.shot(QStringLiteral("bib_catalog"));

        // Quick typing: one request, 350 ms after the last key.
        auto *search = f.find<QLineEdit>(QStringLiteral("bibCatSearch"));
        // The base for all the counts below: typing makes +1, Enter +2, the pause left running +3,
        // clearing the field +4, the type +5 and "Toate" +6.
        const int before = count(f, QStringLiteral("biblio_titluri"));
        // The keys fall at 0, 200 and 400 ms and the loop ends at 600. A pause that did not
        // restart with each key would have run out at 350 and raised the count; the restarted one
        // is due at 750.
        for (const char *t : {"a", "am", "ami"}) {
            search->setText(QString::fromLatin1(t));
            DebounceTimer::advance(200);
        }
        QCOMPARE(count(f, QStringLiteral("biblio_titluri")), before);
        // 200 ms have passed since the last key, so 150 more complete the 350.
        DebounceTimer::advance(150);
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), before + 1));
        QVERIFY(settle(s));
        QCOMPARE(f.server().last(QStringLiteral("biblio_titluri"))->queryValue(QStringLiteral("q")), QStringLiteral("ami"));
        QCOMPARE(s->model()->rowCount(), 1);

        // Enter asks at once; the pause still runs out and asks again. Blanks travel as typed.
        search->setText(QStringLiteral("  "));
        // setText has just started a pause of its own, and Enter sends its request without waiting
        // for it. Two blanks count as text here, so q is sent, unlike with an empty field.
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), before + 2));
        QCOMPARE(f.server().last(QStringLiteral("biblio_titluri"))->queryValue(QStringLiteral("q")), QStringLiteral("  "));
        // Enter did not cancel the pause, which is why the next advance brings a third request.
        QVERIFY(DebounceTimer::pendingCount() > 0);
        DebounceTimer::advance(350);
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), before + 3));
        QVERIFY(settle(s));

        // A type, then "Toate" again.
        search->setText(QString());
        // The pause from clearing the field is run out and counted here, so that it cannot fire
        // later and upset the counts for the type filter.
        DebounceTimer::advance(350);
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), before + 4));
        auto *tip = f.find<QComboBox>(QStringLiteral("bibCatTip"));
        QCOMPARE(tip->count(), 8);
        tip->setCurrentIndex(2);
        // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the test
        // emits it by hand.
        Q_EMIT tip->activated(2);
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), before + 5));
        const fake::Request *typed = f.server().last(QStringLiteral("biblio_titluri"));
        QCOMPARE(typed->queryValue(QStringLiteral("tip")), QStringLiteral("periodic"));
        QVERIFY(!typed->hasQuery(QStringLiteral("q")));
        tip->setCurrentIndex(0);
        Q_EMIT tip->activated(0);
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), before + 6));
        // The first entry means no filter: the tip key is left out of the request altogether.
        QVERIFY(!f.server().last(QStringLiteral("biblio_titluri"))->hasQuery(QStringLiteral("tip")));
        QVERIFY(settle(s));
    }

    void rowsShowCountsAndTheEmptyText()
    {
        GuiFixture f;
        BiblioCatalogScreen *s = openCatalog(f);
        QVERIFY(s);
        BiblioTitluModel *m = s->model();
        // Finds a row by its title, so the checks do not depend on the order of the list. An
        // unknown title gives an invalid index, whose data reads as an empty value.
        auto row = [&](const QString &titlu) {
            for (int i = 0; i < m->rowCount(); ++i) {
                if (m->at(i).titlu == titlu)
                    return m->index(i);
            }
            return QModelIndex();
        };
        const QModelIndex amintiri = row(QStringLiteral("Amintiri din copilărie"));
        // The first number decides availability: 2 of 3 makes the role true, while 0 of 3 below
        // makes it false though the title has copies.
        QCOMPARE(amintiri.data(BiblioTitluModel::CountsRole).toString(), QStringLiteral("2/3"));
        QVERIFY(amintiri.data(BiblioTitluModel::AvailableRole).toBool());
        QCOMPARE(amintiri.data(BiblioTitluModel::SubtitleRole).toString(), QStringLiteral("Ion Creangă • CZU 821.135.1-31"));
        const QModelIndex poezii = row(QStringLiteral("Poezii"));
        // Comparing the text first proves that the row was found before its flag is expected to be
        // false.
        QCOMPARE(poezii.data(BiblioTitluModel::CountsRole).toString(), QStringLiteral("0/3"));
        QVERIFY(!poezii.data(BiblioTitluModel::AvailableRole).toBool());
        QCOMPARE(row(QStringLiteral("Set planșe chimie")).data(BiblioTitluModel::SubtitleRole).toString(), QString());
        QCOMPARE(row(QStringLiteral("Povești ascultate")).data(BiblioTitluModel::IconRole).toString(), QStringLiteral("bibAudio"));

        f.find<QLineEdit>(QStringLiteral("bibCatSearch"))->setText(QStringLiteral("zzz nimic"));
        DebounceTimer::advance(350);
        // Both conditions are needed: the rows must be gone and the load over before the empty
        // text is looked for.
        QVERIFY(TestWait::until([&] { return m->rowCount() == 0 && !s->isLoading(); }));
        QVERIFY(GuiFixture::isShown(f.find(QStringLiteral("bibCatEmpty"))));
        QCOMPARE(f.find<QLabel>(QStringLiteral("bibCatEmpty"))->text(), QStringLiteral("Niciun titlu. Adaugă unul."));
    }

    void failuresKeepTheRows_data()
    {
        // Each row gives the reply to a refresh and the text the message bar must then show.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown"); // "" when the rows come through
        QTest::newRow("refusal") << 200 << QByteArray(R"({"success": false, "message": "Baza de date e ocupată."})")
                                 << "Baza de date e ocupată.";
        // A refusal without a message falls back to a fixed text, and as the status is 200 no HTTP
        // code is added.
        QTest::newRow("refusal without text") << 200 << QByteArray(R"({"success": false})") << "Eroare server";
        QTest::newRow("empty 5xx") << 500 << QByteArray() << "Eroare server (HTTP 500).";
        // Plain text is shown trimmed after the prefix, and then the status is not mentioned.
        QTest::newRow("text") << 503 << QByteArray("  Serviciu indisponibil temporar  ")
                              << "Eroare server: Serviciu indisponibil temporar";
        // An error page is not shown as text.
        QTest::newRow("html page") << 502 << QByteArray("<html><body>Bad gateway</body></html>") << "Eroare server (HTTP 502).";
        // The JSON object is picked out from the text before and after it, and a success of 1
        // counts as true, so one row arrives and no message is shown.
        QTest::newRow("noisy body") << 200
                                    << QByteArray("Notice: undefined index\n{\"success\": 1, \"data\": {\"titluri\": "
                                                  "[{\"id_titlu\": 1, \"titlu\": \"Unul\"}]}} trailing")
                                    << "";
    }
    void failuresKeepTheRows()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        GuiFixture f;
        BiblioCatalogScreen *s = openCatalog(f);
        QVERIFY(s);
        QCOMPARE(s->model()->rowCount(), 11);
        // Set after the catalogue has opened, so the first load still brings the 11 sample rows.
        // All the bodies go out as text/html, so the content type cannot be what separates plain
        // text from an error page.
        f.server().on(kEp, QStringLiteral("biblio_titluri"), fake::Reply::text(body, status, "text/html"));
        f.click(QStringLiteral("bibCatRefresh"));
        // One request came from opening the page, the second from the refresh.
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), 2));
        QVERIFY(settle(s));
        auto *bar = s->findChild<MessageBar *>(QStringLiteral("bibMessage"));
        if (shown.isEmpty()) {
            QCOMPARE(s->model()->rowCount(), 1);
            QVERIFY(!GuiFixture::isShown(bar));
        } else {
            QVERIFY(TestWait::until([&] { return GuiFixture::isShown(bar); }));
            QCOMPARE(bar->text(), shown);
            QCOMPARE(bar->level(), MessageBar::Level::Error);
            // The 11 rows of the first load are still there: a failed reload adds a message and
            // leaves the model alone.
            QCOMPARE(s->model()->rowCount(), 11);
        }
    }

    void keyboardOnly()
    {
        GuiFixture f;
        BiblioCatalogScreen *s = openCatalog(f);
        QVERIFY(s);
        auto *search = f.find<QLineEdit>(QStringLiteral("bibCatSearch"));
        search->setFocus();
        // Focus can arrive late, as the window has to be active first, so it is waited for before
        // the first Tab.
        WAIT_COMPARE(QApplication::focusWidget(), search);
        const QStringList order{"bibCatTip", "bibCatRefresh", "bibCatList", "bibCatAdd"};
        for (const QString &name : order) {
            // The key goes to whichever widget has the focus at that moment, so each step starts
            // from where the last one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Enter on a row opens its editor; Esc comes back and reloads.
        auto *list = f.find<QListView>(QStringLiteral("bibCatList"));
        list->setFocus();
        list->setCurrentIndex(s->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        auto *ed = waitTop<BiblioTitluEditorScreen>(f);
        QVERIFY(ed);
        QCOMPARE(ed->idTitlu(), std::optional<qint64>(2));
        QVERIFY(TestWait::until([&] { return !ed->isLoading(); }));
        // Nothing may have the focus, in which case the key goes to the editor itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ed, Qt::Key_Escape);
        // The same object as before: the catalogue stayed alive under the editor and was not built
        // again.
        QVERIFY(waitTop<BiblioCatalogScreen>(f) == s);
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), 2));
    }

    void theEditorsEndReloadsOnce()
    {
        GuiFixture f;
        BiblioCatalogScreen *s = openCatalog(f);
        QVERIFY(s);
        QCOMPARE(count(f, QStringLiteral("biblio_titluri")), 1);
        // A row opens its editor; Back, unsaved, reloads.
        auto *list = f.find<QListView>(QStringLiteral("bibCatList"));
        Q_EMIT list->activated(s->model()->index(0, 0));
        auto *ed = waitTop<BiblioTitluEditorScreen>(f);
        QVERIFY(ed);
        QCOMPARE(ed->idTitlu(), std::optional<qint64>(1));
        f.router().pop();
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), 2));
        QVERIFY(settle(s));

        // A new title that meets an existing one: "Deschide existentul" replaces the page and reloads now ...
        f.click(QStringLiteral("bibCatAdd"));
        ed = waitTop<BiblioTitluEditorScreen>(f);
        QVERIFY(ed && TestWait::until([&] { return !ed->isLoading(); }));
        // The sample has "Poezii", so a title that differs just in its capital letter already
        // counts as a duplicate.
        QVERIFY(f.type(QStringLiteral("bibTitlu_titlu"), QStringLiteral("poezii")));
        f.click(QStringLiteral("bibTitluSave"));
        QVERIFY(f.waitForDialog(QStringLiteral("bibDuplicatDialog")));
        f.click(QStringLiteral("bibDupDeschide"));
        // Both pages are editors, so the type alone cannot show the change; the wait is for an
        // editor other than the old one.
        QVERIFY(TestWait::until([&] {
            auto *top = qobject_cast<BiblioTitluEditorScreen *>(f.router().currentScreen());
            return top && top != ed;
        }));
        auto *existing = qobject_cast<BiblioTitluEditorScreen *>(f.router().currentScreen());
        QCOMPARE(existing->idTitlu(), std::optional<qint64>(2));
        // Hub, catalogue and editor make 3. Had the existing title been pushed over the new one,
        // the depth would be 4.
        QCOMPARE(f.router().depth(), 3);
        QVERIFY(waitCount(f, QStringLiteral("biblio_titluri"), 3));
        QVERIFY(settle(s));
        // ... and Back from the replacing editor leads to the catalogue without another reload.
        f.router().pop();
        QVERIFY(waitTop<BiblioCatalogScreen>(f) == s);
        // A request that must not come cannot be waited for, so the application is left to settle
        // before the count is read.
        QVERIFY(TestWait::settled(f));
        // Opening, the first Back and the replacement make 3; the last Back adds none.
        QCOMPARE(count(f, QStringLiteral("biblio_titluri")), 3);
    }
};

// The class is declared in this source file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestBiblioCatalog)
#include "test_biblio_catalog.moc"
