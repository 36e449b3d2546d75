// The portfolio page against the sample platform over loopback: the four
// requests of a load, absorbed and blocking failures, the newest load
// winning, filters and search kept across reloads, the selectors, the cards'
// lines, the upload dialog and what an upload sends or refuses, and answers
// that arrive after the page closed.
#include "test_cadre_support.h"
#include "net_wait.h"

#include "modules/portofoliu/portofoliu_rules.h"
#include "modules/portofoliu/screens/portofoliu_screen.h"
#include "ui/dialogs.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// The portfolio requests share this path and are told apart by their action, so scripts and counts
// on it name one.
const QString kPort = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");
// The class-master check is scripted with an empty action and counted by path instead.
const QString kDiriginte = QStringLiteral("/cataloage/api_cadre/diriginte.php");

// Only looks at the loading flag, so it is also true before a load has begun. After triggering a
// reload, wait first for its request to reach the server, as filtersAndReload does, and then call
// this.
bool loaded(PortofoliuScreen *s)
{
    return TestWait::until([&] { return !s->isLoading(); });
}

// Gives a page whose first load has ended, or null when sign-in, navigation or the load does not
// finish. A load that ended in an error still gives the page, which failures() relies on. Scripted
// answers must be set before the call, since opening the page sends the requests.
PortofoliuScreen *openPage(GuiFixture &f, bool fromHome = true)
{
    if (!signInTeacher(f))
        return nullptr;
    // What the home asked is not the page's.
    if (!TestWait::repliesTaken(f))
        return nullptr;
    // Cleared only after the home's replies are taken, so that a late home request cannot slip
    // into the counts. From here one docs_list means the load made by opening the page.
    f.server().clearRequests();
    if (fromHome) {
        // The wait's own result is dropped because the lambda leaves the found card in this
        // pointer; null after the wait means that the card never appeared.
        TapCard *card = nullptr;
        (void)TestWait::until([&] { return (card = f.find<TapCard>(QStringLiteral("card_portofoliu"))) != nullptr; });
        if (!card)
            return nullptr;
        card->click();
    } else {
        TeacherNav::openModule(QStringLiteral("portofoliu"));
    }
    PortofoliuScreen *s = waitTop<PortofoliuScreen>(f);
    if (s && !loaded(s))
        return nullptr;
    return s;
}

QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
// signal is sent by hand. Without it, code connected to activated would not notice the choice. The
// index may come from findData, which gives -1 for a missing value and would leave the combo with
// nothing selected.
void choose(QComboBox *c, int i)
{
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

// findChildren walks the object tree, so the titles come in the order of the child objects and not
// by their position on screen.
QStringList cardTitles(PortofoliuScreen *s)
{
    QStringList out;
    for (QLabel *l : s->findChildren<QLabel *>(QStringLiteral("docTitle")))
        out << l->text();
    return out;
}

// The text carries shown and total counts: "(2/10)" means that the filters leave two of ten
// documents.
QString header(PortofoliuScreen *s) { return s->findChild<QLabel *>(QStringLiteral("filtreHeader"))->text(); }

// Builds a row with only the basic keys. Student, size and registration keys are added by the test
// that needs them, so by default they are absent rather than empty.
bj::object document(int id, const char *tip, const char *titlu, const char *clasa, const char *an, const char *la)
{
    bj::object d;
    d["id_doc"] = id;
    d["tip"] = tip;
    d["titlu"] = titlu;
    d["clasa"] = clasa;
    d["anul_scolar"] = an;
    d["generat_la"] = la;
    return d;
}

// Null when the button cannot be clicked or the dialog does not appear. Callers check the result
// before they reach for the fields.
QDialog *openUpload(GuiFixture &f, PortofoliuScreen *)
{
    if (!f.click(QStringLiteral("uploadButton")))
        return nullptr;
    return waitDialog(QStringLiteral("uploadDialog"));
}

// Matches both object name and widget type, so a field that exists with another type also gives
// null. A null dialog is passed on as null.
template<typename T>
T *in(QDialog *d, const char *name)
{
    return d ? d->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

// Five bytes replace five, so from size 5 upwards the length stays exactly as asked, which the 2
// MiB limit tests depend on. The content starts like a PDF whatever the name, so for "poza.png" an
// expected image/png can only follow from the extension. No file is written; the path is just text
// and the bytes travel in the struct.
PickedFile picked(const QString &name, qint64 size)
{
    QByteArray b(size, 'x');
    b.replace(0, 5, "%PDF-");
    return PickedFile{QStringLiteral("/tmp/") + name, name, b};
}

} // namespace

// Each test builds its own GuiFixture and scripts that fixture's server, so a test must set up
// everything it needs itself. Qt Test calls a function ending in _data first and then runs its
// partner once for each row.
class TestPortofoliuScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Runs after every test function and data row, when the local fixture is already gone, so
    // events still queued are handled before the next test starts.
    void cleanup() { QApplication::processEvents(); }

    // From the teacher's home: the four requests go out together and the
    // page shows the sample teacher's documents, newest first.
    void loadsFromHome()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f);
        QVERIFY(s);
        // Gives a pointer that must be checked first: QVERIFY returns from the test on failure, so
        // the lines below do not run with null.
        const fake::Request *docs = f.server().last(QStringLiteral("docs_list"));
        QVERIFY(docs);
        QCOMPARE(docs->path, kPort);
        // The type is checked as well as the presence, so a 0 or the text "false" would fail here.
        // It also has to come before as_bool, which throws for a value of another kind.
        QVERIFY(docs->bodyValue("include_sterse") && docs->bodyValue("include_sterse")->is_bool());
        QCOMPARE(docs->bodyValue("include_sterse")->as_bool(), false);
        QCOMPARE(f.server().count(QStringLiteral("templates_list")), 1);
        QCOMPARE(f.server().count(QStringLiteral("portofoliu_stadiu")), 1);
        QCOMPARE(countOnPath(f.server(), kDiriginte), 1);
        QCOMPARE(s->documents().size(), 10);
        QVERIFY(s->esteDiriginte());
        QCOMPARE(s->clasaDiriginte(), QStringLiteral("a IX-a A"));
        QCOMPARE(header(s), QStringLiteral("Documentele mele (10/10)"));
        QCOMPARE(cardTitles(s).first(), QStringLiteral("PEI — Dumitru Ioana"));
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("stadiuCardProcent"))->text(), QStringLiteral("38%"));
        f.shot(QStringLiteral("portofoliu_list"));
        // The extra window sizes are tried only when the variable is non-empty, so an ordinary run
        // skips the waits. The short wait after each resize lets the layout settle before the
        // picture is taken.
        if (!qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR")) {
            for (const QSize &size : {QSize(1366, 768), QSize(800, 600)}) {
                f.window().resize(size);
                QTest::qWait(50);
                f.shot(QStringLiteral("portofoliu_list_%1").arg(size.width()));
            }
        }
    }

    // The information lines of a card, registration data present, absent and "0000-00-00".
    void cardLines()
    {
        GuiFixture f;
        bj::array docs;
        // Every optional part is present. 184320 / 1024 gives "180 KB", the fraction of the
        // seconds is cut from the time, and the ISO date 2026-10-13 is shown as 13.10.2026.
        bj::object a = document(1, "fisa_progres", "Fișa A", "a IX-a A", "2026-2027", "2026-10-12 09:15:33.000000");
        a["nume_elev"] = "Popescu Ana";
        a["cnp_elev"] = "6090915040011";
        a["marime_bytes"] = 184320;
        a["generat_de_ai"] = 1;
        a["nr_inregistrare"] = "1204";
        a["data_inregistrare"] = "2026-10-13";
        docs.push_back(a);
        // Blank title, class and year: the title falls back to the kind's name and the year to a
        // dash. 1536 / 1024 is 1.5 and shows as "2 KB", so the size is rounded, not cut. A number
        // with a zero date keeps its line, with blanks to fill in for the date.
        bj::object b = document(2, "diploma_concurs", "", "", "", "2026-04-20 18:40:00");
        b["nr_inregistrare"] = "87";
        b["data_inregistrare"] = "0000-00-00";
        b["marime_bytes"] = 1536;
        docs.push_back(b);
        // A zero date counts as no date, and with no number either the registration line is left
        // out altogether. The student has neither class nor CNP, so the brackets and the CNP part
        // must disappear too.
        bj::object c = document(3, "alt_document", "Fără înregistrare", "", "2025-2026", "2025-01-01 00:00:00");
        c["data_inregistrare"] = "0000-00-00";
        c["nume_elev"] = "Elev Fără Clasă";
        docs.push_back(c);
        // The reverse case, a date without a number: the line stays with a dash for the number,
        // and a date already written with dots is shown unchanged.
        bj::object d = document(4, "alt_document", "Doar data", "", "2025-2026", "2024-01-01 00:00:00");
        d["data_inregistrare"] = "15.11.2026";
        docs.push_back(d);
        f.server().on(kPort, QStringLiteral("docs_list"), fake::Reply::ok(docs));
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        // The creation times of the four rows fall from 2026-10 to 2024-01, so with the newest
        // first cards[0] to cards[3] match a to d. A new row has to keep that order or the indexes
        // below shift.
        const QList<QFrame *> cards = s->findChildren<QFrame *>(QStringLiteral("docCard"));
        QCOMPARE(cards.size(), 4);
        const auto label = [](QWidget *card, const char *name) {
            auto *l = card->findChild<QLabel *>(QString::fromLatin1(name));
            return l ? l->text() : QStringLiteral("<none>");
        };
        QCOMPARE(label(cards[0], "docElev"), QStringLiteral("👤 Popescu Ana (a IX-a A) · CNP 6090915040011"));
        QCOMPARE(label(cards[0], "docInfo"), QStringLiteral("📅 An 2026-2027 · 🕐 2026-10-12 09:15:33 · 📄 180 KB"));
        QCOMPARE(label(cards[0], "docInreg"), QStringLiteral("📋 Nr.înreg: 1204 din 13.10.2026"));
        // No title: the kind's official name from the templates.
        QCOMPARE(label(cards[1], "docTitle"), QStringLiteral("Diplomă concurs"));
        QCOMPARE(label(cards[1], "docInfo"), QStringLiteral("📅 An — · 🕐 2026-04-20 18:40:00 · 📄 2 KB"));
        QCOMPARE(label(cards[1], "docInreg"), QStringLiteral("📋 Nr.înreg: 87 din __.__.____"));
        QCOMPARE(label(cards[2], "docElev"), QStringLiteral("👤 Elev Fără Clasă"));
        QCOMPARE(label(cards[2], "docInreg"), QStringLiteral("<none>"));
        QCOMPARE(label(cards[3], "docInreg"), QStringLiteral("📋 Nr.înreg: — din 15.11.2026"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("failing"); // action, or "diriginte" / "stadiu"
        QTest::addColumn<QString>("error");   // "" when the page loads
        // The document and template lists block the page when they fail; the class-master check
        // and the status are absorbed, which their empty error text below stands for.
        QTest::newRow("document list") << "docs_list"
                                       << "Exception: Lista indisponibilă";
        QTest::newRow("template list") << "templates_list"
                                       << "Exception: Lista indisponibilă";
        QTest::newRow("class-master check") << "diriginte"
                                            << "";
        QTest::newRow("status") << "portofoliu_stadiu"
                                << "";
    }
    void failures()
    {
        QFETCH(QString, failing);
        QFETCH(QString, error);
        GuiFixture f;
        // This row fails with a plain text HTTP 500, the others with a refusal from the platform,
        // so both kinds of failure are covered.
        if (failing == u"diriginte")
            f.server().on(kDiriginte, QString(), fake::Reply::text("Internal error", 500));
        else
            f.server().on(kPort, failing, fake::Reply::refused(QStringLiteral("Lista indisponibilă")));
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        QCOMPARE(s->statusView()->errorText(), error);
        if (error.isEmpty()) {
            // An absorbed failure empties only its own part. With "diriginte" failing,
            // esteDiriginte() is false while the status is still filled; with "portofoliu_stadiu"
            // failing it is the other way round.
            QCOMPARE(s->documents().size(), 10);
            QCOMPARE(s->esteDiriginte(), failing != u"diriginte");
            if (failing == u"diriginte")
                QCOMPARE(s->clasaDiriginte(), QString());
            QCOMPARE(s->stadiu().empty(), failing == u"portofoliu_stadiu");
        } else {
            f.shot(QStringLiteral("portofoliu_error"));
            // Holds for the template row too: there the document list was answered, yet none of it
            // is kept.
            QVERIFY(s->documents().isEmpty());
            // "Reîncearcă" loads again, now successfully.
            f.server().clearScript();
            // The script has to be cleared before this click, or the retry would get the same
            // refusal again.
            QVERIFY(f.click(QStringLiteral("retryButton")));
            // Both conditions are needed: the flag alone could still be false from the failed
            // load, while ten documents can come only from the new one.
            QVERIFY(TestWait::until([&] { return !s->isLoading() && s->documents().size() == 10; }));
            QCOMPARE(s->statusView()->errorText(), QString());
        }
    }

    // Type, class and year filters and the search work together; each
    // selector lists its values once; all of it survives a reload.
    void filtersAndReload()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        // These pointers are used again after the reload, so the page has to keep the same combo
        // objects and update them in place.
        auto *tip = s->findChild<QComboBox *>(QStringLiteral("tipCombo"));
        auto *clasa = s->findChild<QComboBox *>(QStringLiteral("clasaCombo"));
        auto *an = s->findChild<QComboBox *>(QStringLiteral("anCombo"));
        // Classes are ordered by grade, not by letters: sorted as text, "a IX-a A" would come
        // before "a VI-a A". Entry 0 is the one that lifts the condition.
        QCOMPARE(items(clasa), (QStringList{"Toate clasele", "a VI-a A", "a IX-a A", "a X-a B"}));
        QCOMPARE(items(an), (QStringList{"Toți anii", "2025-2026", "2026-2027"}));
        QCOMPARE(items(tip).size(), 25);
        // The filters narrow step by step: ten documents, then two progress sheets, then the one
        // of class a IX-a A.
        choose(tip, tip->findData(QStringLiteral("fisa_progres")));
        QCOMPARE(header(s), QStringLiteral("Documentele mele (2/10)"));
        choose(clasa, clasa->findData(QStringLiteral("a IX-a A")));
        QCOMPARE(cardTitles(s), QStringList{QStringLiteral("Fișă progres — Popescu Ana")});
        // The blanks and capitals are deliberate input. Nothing matches yet, because the class
        // filter still holds; once it is lifted below, " RADU " finds "zamfir Radu", so the search
        // ignores both outer blanks and case.
        QVERIFY(f.type(QStringLiteral("searchField"), QStringLiteral(" RADU ")));
        QCOMPARE(header(s), QStringLiteral("Documentele mele (0/10)"));
        QCOMPARE(f.text(QStringLiteral("docsEmpty")), QStringLiteral("Nicio potrivire pentru filtrele curente"));
        f.shot(QStringLiteral("portofoliu_no_match"));
        choose(clasa, 0); // "Toate clasele" lifts only the class condition
        QCOMPARE(cardTitles(s), QStringList{QStringLiteral("Fișă progres — zamfir Radu")});
        auto *sort = s->findChild<QComboBox *>(QStringLiteral("sortCombo"));
        // Index 2 is the sort by name ascending, which the reload part checks as "nume_asc".
        choose(sort, 2);
        f.type(QStringLiteral("searchField"), QString());
        // Both progress sheets belong to this year, so the filter removes neither and two cards
        // remain to show the sort order.
        choose(an, an->findData(QStringLiteral("2026-2027")));
        // Capital before small: "Popescu" before "zamfir".
        QCOMPARE(cardTitles(s), (QStringList{"Fișă progres — Popescu Ana", "Fișă progres — zamfir Radu"}));

        // A search is set before the reload so that its survival is visible: type and year alone
        // would leave two cards, this leaves one.
        f.type(QStringLiteral("searchField"), QStringLiteral("popescu"));
        auto *search = f.find<QLineEdit>(QStringLiteral("searchField"));
        // Keyboard focus needs an active window, so activation is awaited before the key is sent.
        // With focus in the search field, the test also shows that F5 reloads while the user is
        // typing.
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        search->setFocus();
        QTest::keyClick(search, Qt::Key_F5);
        // One request came from opening the page and the second from F5. Waiting for it first
        // keeps loaded() from returning before the reload has begun.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("docs_list")) == 2; }));
        QVERIFY(loaded(s));
        QCOMPARE(s->filtre().tip, std::optional<QString>(QStringLiteral("fisa_progres")));
        QCOMPARE(s->filtre().an, std::optional<QString>(QStringLiteral("2026-2027")));
        QCOMPARE(s->filtre().sortare, QStringLiteral("nume_asc"));
        // The filter state and the widgets are checked separately, since a reload could keep one
        // and reset the other.
        QCOMPARE(tip->currentData().toString(), QStringLiteral("fisa_progres"));
        QCOMPARE(sort->currentIndex(), 2);
        QCOMPARE(f.text(QStringLiteral("searchField")), QStringLiteral("popescu"));
        QCOMPARE(cardTitles(s), QStringList{QStringLiteral("Fișă progres — Popescu Ana")});
    }

    // Without documents: 0/0, no class or year selector, the empty text.
    void emptyPortfolio()
    {
        GuiFixture f;
        // The templates are emptied as well as the documents, which is why the type selector is
        // expected to be missing along with class and year.
        f.server().on(kPort, QStringLiteral("docs_list"), fake::Reply::ok(bj::array()));
        f.server().on(kPort, QStringLiteral("templates_list"), fake::Reply::ok(bj::array()));
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        QCOMPARE(header(s), QStringLiteral("Documentele mele (0/0)"));
        QVERIFY(!f.find(QStringLiteral("clasaCombo")));
        QVERIFY(!f.find(QStringLiteral("anCombo")));
        QVERIFY(!f.find(QStringLiteral("tipCombo")));
        // A different text from the one filtersAndReload sees when documents exist but the filters
        // hide all of them.
        QCOMPARE(f.text(QStringLiteral("docsEmpty")), QStringLiteral("Niciun document încă în portofoliu"));
        f.shot(QStringLiteral("portofoliu_empty"));
    }

    // Two loads overlap: the newer one is shown even when the older ends last.
    void newestLoadWins()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        bj::array older;
        older.push_back(document(1, "alt_document", "Vechi", "", "", "2020-01-01"));
        bj::array newer;
        newer.push_back(document(2, "alt_document", "Nou", "", "", "2021-01-01"));
        // The older answer is held until the newer one is shown.
        auto held = std::make_unique<QObject>();
        // The queue is handed out in the order of the requests: the first reload gets the older
        // list, the second the newer one. The older answer waits until the object in held is
        // destroyed.
        f.server().onQueue(kPort, QStringLiteral("docs_list"), {fake::Reply::ok(older).until(held.get()), fake::Reply::ok(newer)});
        s->_loadAll();
        // The count is the opening load plus the first reload. That request must have reached the
        // server before the second _loadAll(), or the two could take each other's answers from the
        // queue.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("docs_list")) == 2; }));
        s->_loadAll();
        // The loading state has to end here although the older answer is still held, so it follows
        // the newest load only.
        QVERIFY(TestWait::until([&] { return !s->isLoading() && !s->documents().isEmpty(); }));
        // Destroying the object releases the older answer. It must be taken by the client before
        // the titles are compared, otherwise the check would pass without the late answer ever
        // having come.
        held.reset();
        QVERIFY(TestWait::repliesTaken(f)); // the older answer arrives meanwhile
        QCOMPARE(cardTitles(s), QStringList{QStringLiteral("Nou")});
    }

    // Answers that arrive after the page closed change nothing.
    void closedBeforeAnswer()
    {
        GuiFixture f;
        // openPage() cannot be used here: it waits for the load to end, and this load is held
        // open.
        QVERIFY(signInTeacher(f));
        auto held = std::make_unique<QObject>();
        f.server().on(kPort, QStringLiteral("docs_list"), fake::Reply::ok(bj::array()).until(held.get()));
        TeacherNav::openModule(QStringLiteral("portofoliu"));
        // QPointer turns null when the page is destroyed, which is how the test sees that closing
        // really deleted it.
        QPointer<PortofoliuScreen> s = waitTop<PortofoliuScreen>(f);
        QVERIFY(s);
        // The page may be closed only once the request is on its way, otherwise there would be no
        // late answer to test.
        QVERIFY(f.server().waitFor(QStringLiteral("docs_list")));
        f.router().pop();
        // The answer is released only after the page is gone, so it is certain to arrive without a
        // receiver.
        QVERIFY(TestWait::until([&] { return s.isNull(); }));
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(f.location(), QStringLiteral("/cadre"));
    }

    // Without a session nothing is asked.
    void noSession()
    {
        GuiFixture f;
        QVERIFY(f.start());
        // Built directly, since without a sign-in there is no home to open it from. It is declared
        // after the fixture and so destroyed before it, while the context it was given still
        // exists.
        PortofoliuScreen s(f.ctx());
        QVERIFY(loaded(&s));
        QCOMPARE(s.statusView()->errorText(), QStringLiteral("Sesiune expirată."));
        QCOMPARE(f.server().count(QStringLiteral("docs_list")), 0);
    }

    // The upload dialog: the kind's label fills only an empty title, and
    // "Selectează fișier" needs a title that is not blank.
    void uploadDialog()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        QDialog *d = openUpload(f, s);
        QVERIFY(d);
        auto *tip = in<QComboBox>(d, "uploadTip");
        auto *titlu = in<QLineEdit>(d, "uploadTitlu");
        auto *pick = in<QPushButton>(d, "uploadPick");
        QCOMPARE(tip->count(), 40);
        // The dialog starts on the general kind but does not put its label in the title, so the
        // button is still disabled.
        QCOMPARE(tip->currentData().toString(), QStringLiteral("alt_document"));
        QVERIFY(!pick->isEnabled());
        titlu->setText(QStringLiteral("   "));
        QVERIFY(!pick->isEnabled());
        // The title holds three blanks at this point and is still replaced, so blank counts as
        // empty. Once it holds real text, the next choice leaves it alone.
        choose(tip, 0);
        QCOMPARE(titlu->text(), QStringLiteral("Diplomă concurs"));
        QVERIFY(pick->isEnabled());
        choose(tip, 1);
        QCOMPARE(titlu->text(), QStringLiteral("Diplomă concurs")); // a title already there stays
        f.shot(QStringLiteral("portofoliu_upload"), d);
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("uploadDialog")); }));
        QCOMPARE(f.server().count(QStringLiteral("doc_upload")), 0);
    }

    // What an upload sends: optional keys left out when blank, the MIME
    // type by extension in any case, the Base64 of the whole file; then the
    // success message and the reload with the new document.
    void uploadSends_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<bool>("optional"); // fill description, number and date
        QTest::newRow("pdf, all fields") << "diploma.pdf"
                                         << "application/pdf" << true;
        QTest::newRow("capital PDF, blanks") << "SCAN.PDF"
                                             << "application/pdf" << false;
        QTest::newRow("png") << "poza.png"
                             << "image/png" << false;
        QTest::newRow("jpeg") << "poza.jpeg"
                              << "image/jpeg" << true;
    }
    void uploadSends()
    {
        QFETCH(QString, file);
        QFETCH(QString, mime);
        QFETCH(bool, optional);
        GuiFixture f;
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        QDialog *d = openUpload(f, s);
        QVERIFY(d);
        // Entry 0 is the kind sent as "diploma_concurs". Choosing it first fills the title, which
        // the next line then overwrites with one that has blanks around it to be trimmed.
        choose(in<QComboBox>(d, "uploadTip"), 0);
        in<QLineEdit>(d, "uploadTitlu")->setText(QStringLiteral("  Diplomă Olimpiadă  "));
        in<QPlainTextEdit>(d, "uploadDescriere")->setPlainText(optional ? QStringLiteral(" etapa județeană ") : QStringLiteral("  "));
        in<QLineEdit>(d, "uploadNr")->setText(optional ? QStringLiteral("1234") : QStringLiteral(" "));
        in<QLineEdit>(d, "uploadData")->setText(optional ? QStringLiteral("05.03.2026") : QString());
        // 2 × 1024 × 1024 = 2097152, so the limit itself is allowed; uploadRefused covers 2097153.
        const PickedFile pf = picked(file, 2097152); // exactly 2 MiB passes
        // Must be set before the click, because the dialog takes this file in place of a real file
        // chooser.
        Dialogs::setNextPickedFile(pf);
        GuiFixture::click(in<QPushButton>(d, "uploadPick"));
        QVERIFY(f.server().waitFor(QStringLiteral("doc_upload")));
        const fake::Request *r = f.server().last(QStringLiteral("doc_upload"));
        // The whole set of keys is compared, so a blank optional field has to be absent and not
        // sent as "". Both lists are sorted because the order of the keys does not matter.
        QStringList expected{"action", "tip", "titlu", "fisier_base64", "mime"};
        if (optional)
            expected << "descriere"
                     << "nr_inregistrare"
                     << "data_inregistrare";
        QStringList keys = r->bodyKeys();
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(r->bodyText("tip"), QStringLiteral("diploma_concurs"));
        QCOMPARE(r->bodyText("titlu"), QStringLiteral("Diplomă Olimpiadă"));
        QCOMPARE(r->bodyText("mime"), mime);
        // The text is decoded and compared byte for byte, so a file cut short would fail. For
        // 2097152 bytes the Base64 text is 2796204 characters long.
        QCOMPARE(QByteArray::fromBase64(r->bodyText("fisier_base64").toLatin1()), *pf.bytes);
        if (optional) {
            QCOMPARE(r->bodyText("descriere"), QStringLiteral("etapa județeană"));
            QCOMPARE(r->bodyText("nr_inregistrare"), QStringLiteral("1234"));
            // The date goes out as it was typed, with dots, and is not turned into ISO form.
            QCOMPARE(r->bodyText("data_inregistrare"), QStringLiteral("05.03.2026"));
        }
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("✓ Document încărcat")));
        // The sample platform's ten documents plus the uploaded one make eleven, which only the
        // reload after the upload can bring.
        QVERIFY(TestWait::until([&] { return s->documents().size() == 11 && !s->isLoading(); }));
        QVERIFY(cardTitles(s).contains(QStringLiteral("Diplomă Olimpiadă")));
    }

    // Refused before sending: one byte over 2 MiB, or no bytes; a refusal
    // of the server shows; each in the dialog, which stays with what was
    // typed, and nothing is reloaded.
    void uploadRefused_data()
    {
        QTest::addColumn<qint64>("size"); // -1: the bytes could not be read
        QTest::addColumn<bool>("serverRefuses");
        QTest::addColumn<QString>("message");
        // 2097153 / 1048576 is just above 2, so two decimals show "2.00" even though the file is
        // over the limit.
        QTest::newRow("one byte over") << qint64(2097153) << false << "Fișier prea mare (2.00 MB). Maxim 2 MB.";
        QTest::newRow("no bytes") << qint64(-1) << false << "Nu am putut citi fișierul";
        QTest::newRow("server refusal") << qint64(100) << true << "Eroare upload: Exception: Fișier corupt";
    }
    void uploadRefused()
    {
        QFETCH(qint64, size);
        QFETCH(bool, serverRefuses);
        QFETCH(QString, message);
        GuiFixture f;
        if (serverRefuses)
            f.server().on(kPort, QStringLiteral("doc_upload"), fake::Reply::refused(QStringLiteral("Fișier corupt")));
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        QDialog *d = openUpload(f, s);
        QVERIFY(d);
        in<QLineEdit>(d, "uploadTitlu")->setText(QStringLiteral("Scan"));
        // The row with -1 still needs a valid size to build the file, so it is raised to 1 and the
        // bytes are removed afterwards. No bytes at all means an unreadable file, which is not the
        // same as an empty one.
        PickedFile pf = picked(QStringLiteral("scan.pdf"), std::max<qint64>(size, 1));
        if (size < 0)
            pf.bytes.reset();
        Dialogs::setNextPickedFile(pf);
        QTest::keyClick(in<QLineEdit>(d, "uploadTitlu"), Qt::Key_Return); // Enter confirms
        MessageBar *bar = waitDialogBar(d);
        QVERIFY(bar && waitBar(bar, message));
        QCOMPARE(bar->level(), MessageBar::Level::Error);
        QVERIFY(d->isVisible());
        QCOMPARE(in<QLineEdit>(d, "uploadTitlu")->text(), QStringLiteral("Scan"));
        // The size and read checks stop the upload before any request, so only the row refused by
        // the server counts one.
        QCOMPARE(f.server().count(QStringLiteral("doc_upload")), serverRefuses ? 1 : 0);
        // A reload that should not happen gives no event to wait for, so a little time is allowed
        // for it to show up. The one docs_list is from opening the page.
        QTest::qWait(100);
        QCOMPARE(f.server().count(QStringLiteral("docs_list")), 1);
    }

    // Keyboard only: Space on the upload button, typing, Tab through the
    // dialog's fields, Esc to leave it without sending.
    void keyboardPass()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        f.window().activateWindow();
        auto *up = f.find<QPushButton>(QStringLiteral("uploadButton"));
        up->setFocus();
        QTest::keyClick(up, Qt::Key_Space);
        QDialog *d = waitDialog(QStringLiteral("uploadDialog"));
        QVERIFY(d);
        d->activateWindow();
        auto *titlu = in<QLineEdit>(d, "uploadTitlu");
        // Focus arrives through events after the dialog is activated, so it is polled for instead
        // of checked once. The title must get it without a click.
        QTRY_VERIFY(titlu->hasFocus());
        QTest::keyClicks(titlu, QStringLiteral("Diploma"));
        QVERIFY(in<QPushButton>(d, "uploadPick")->isEnabled());
        QTest::keyClick(titlu, Qt::Key_Tab);
        QTRY_VERIFY(in<QPlainTextEdit>(d, "uploadDescriere")->hasFocus());
        // The key goes to whatever holds the focus, so the test follows the real Tab chain. A
        // QPlainTextEdit by default takes Tab as text, so this step passes only if the description
        // field gives Tab up for moving the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(in<QLineEdit>(d, "uploadNr")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(in<QLineEdit>(d, "uploadData")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("uploadDialog")); }));
        QCOMPARE(f.server().count(QStringLiteral("doc_upload")), 0);
    }

    // A cancelled file choice sends nothing.
    void uploadCancelledPick()
    {
        GuiFixture f;
        PortofoliuScreen *s = openPage(f, false);
        QVERIFY(s);
        QDialog *d = openUpload(f, s);
        QVERIFY(d);
        in<QLineEdit>(d, "uploadTitlu")->setText(QStringLiteral("Scan"));
        // An empty optional stands for a cancelled choice, unlike a picked file without bytes,
        // which uploadRefused expects to be reported as an error.
        Dialogs::setNextPickedFile(std::nullopt);
        GuiFixture::click(in<QPushButton>(d, "uploadPick"));
        // Nothing is expected to happen, so a fixed wait gives a wrong upload or message time to
        // appear.
        QTest::qWait(200);
        QCOMPARE(f.server().count(QStringLiteral("doc_upload")), 0);
        QCOMPARE(s->messageBar()->text(), QString());
    }
};

// Creates the QApplication that the widgets need and runs the test slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPortofoliuScreen)
#include "test_portofoliu_screen.moc"
