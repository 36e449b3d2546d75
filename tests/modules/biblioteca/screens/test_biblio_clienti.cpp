// The readers screen against the sample platform, signed in as the
// librarian: the school year it starts on, the list's search and type
// filter on the wire, enrolling a student and a teacher from the roster
// ("înrolat" rows cannot be chosen, searches with and without `q`), the
// reader form for an outside reader and for an edit (kept open until
// saved). VELATRO_SHOTS_DIR saves pictures.
#include "test_biblio_support.h"

#include "modules/biblioteca/screens/biblio_card_list.h"
#include "modules/biblioteca/screens/biblio_clienti_screen.h"
#include "ui/widgets/message_bar.h"
#include "event_wait.h"
#include "settle_wait.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace biblio_test;
namespace bj = boost::json;

namespace {

// True while the widget exists and is visible. The QPointer turns null when a dialog is deleted,
// so a closed dialog reads as not shown whether it was hidden or destroyed.
bool shown(const QPointer<QWidget> &w) { return w && GuiFixture::isShown(w); }

MessageBar *bar(QWidget *s) { return s->findChild<MessageBar *>(QStringLiteral("bibMessage")); }

// Opens the readers page and waits for rows as well as for the end of loading, since isLoading()
// alone could be false before the list has arrived. Returns null when a step fails, for the
// caller's QVERIFY.
BiblioClientiScreen *openReaders(GuiFixture &f)
{
    if (!signIn(f))
        return nullptr;
    auto *s = openPage<BiblioClientiScreen>(f, QStringLiteral("clienti"));
    if (!s || !TestWait::until([&] { return !s->isLoading() && s->rowCount() > 0; }))
        return nullptr;
    return s;
}

} // namespace

class TestBiblioClienti : public QObject {
    Q_OBJECT
private slots:
    void startsOnTheCurrentYear()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // The current year wins over the session's (7).
        f.server().on(kEp, QStringLiteral("an_scolar"),
                      fake::Reply::ok(bj::object{{"ani", bj::array{bj::object{{"id_an_scolar", 7}, {"an", 2026}, {"an_curent", 0}},
                                                                   bj::object{{"id_an_scolar", 6}, {"an_curent", 1}},
                                                                   bj::object{{"id_an_scolar", 8}, {"an", 2027}}}}}));
        auto *s = openPage<BiblioClientiScreen>(f, QStringLiteral("clienti"));
        QVERIFY(s && TestWait::until([&] { return !s->isLoading() && s->rowCount() > 0; }));
        QCOMPARE(s->anSelectat(), qint64(6));
        auto *an = f.find<QComboBox>(QStringLiteral("bibCliAn"));
        QVERIFY(an);
        // With no `an` to build a label from, the year's id is shown instead.
        QCOMPARE(an->currentText(), QStringLiteral("6"));
        // A start year of 2027 becomes "2027/2028". This entry was sent last and stands first, so
        // the box does not keep the order of the reply.
        QCOMPARE(an->itemText(0), QStringLiteral("2027/2028"));
        // The reader list never carries the year.
        QVERIFY(!f.server().last(QStringLiteral("biblio_clienti"))->hasQuery(QStringLiteral("id_an_scolar")));
    }

    void listSearchAndFilter()
    {
        GuiFixture f;
        BiblioClientiScreen *s = openReaders(f);
        QVERIFY(s);
        QCOMPARE(s->rowCount(), 4);
        QCOMPARE(s->anSelectat(), qint64(7));
        auto *list = f.find<BiblioCardList>(QStringLiteral("bibCliList"));
        // The subtitle joins class, CNP and e-mail with bullets. In the outside reader's card
        // below, the missing class is dropped together with its bullet, while a missing CNP stays
        // as a dash.
        QCOMPARE(list->cards()->card(0).subtitle, QStringLiteral("a IX-a A • CNP 5090915040039 • ana.vasilescu@elev-demo.ro"));
        QCOMPARE(list->cards()->card(3).subtitle, QStringLiteral("CNP — • elena.dobre@exemplu.ro"));
        QCOMPARE(list->cards()->card(2).icon, QStringLiteral("bibBadge"));
        f.shot(QStringLiteral("bib_clienti"));
        const int before = count(f, QStringLiteral("biblio_clienti"));
        auto *search = f.find<QLineEdit>(QStringLiteral("bibCliSearch"));
        // Each key restarts the pause. The loop ends 100 ms after the last key, so the 250 ms that
        // follow complete the 350 and one request goes out, with the last text.
        for (const char *t : {"r", "ra", "rad"}) {
            search->setText(QString::fromLatin1(t));
            DebounceTimer::advance(100);
        }
        QCOMPARE(count(f, QStringLiteral("biblio_clienti")), before);
        DebounceTimer::advance(250);
        QVERIFY(waitCount(f, QStringLiteral("biblio_clienti"), before + 1));
        QCOMPARE(f.server().last(QStringLiteral("biblio_clienti"))->queryValue(QStringLiteral("q")), QStringLiteral("rad"));
        // The row count is part of the wait because the page may not be loading yet, or may still
        // show the old four rows.
        QVERIFY(TestWait::until([&] { return !s->isLoading() && s->rowCount() == 1; }));
        search->setText(QString());
        DebounceTimer::advance(350);
        // The full list must be back before the type filter is tried, or its result could not be
        // told from that of the search.
        QVERIFY(TestWait::until([&] { return !s->isLoading() && s->rowCount() == 4; }));
        auto *tip = f.find<QComboBox>(QStringLiteral("bibCliTip"));
        tip->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which stands for a user's choice, so it is
        // emitted by hand.
        Q_EMIT tip->activated(2);
        QVERIFY(TestWait::until([&] { return !s->isLoading() && s->rowCount() == 1; }));
        QCOMPARE(f.server().last(QStringLiteral("biblio_clienti"))->queryValue(QStringLiteral("tip")), QStringLiteral("cadru"));
        tip->setCurrentIndex(0);
        Q_EMIT tip->activated(0);
        QVERIFY(TestWait::until([&] { return !s->isLoading() && s->rowCount() == 4; }));
        QVERIFY(!f.server().last(QStringLiteral("biblio_clienti"))->hasQuery(QStringLiteral("tip")));
    }

    void enrolFromTheRoster_data()
    {
        // The type is both the argument that opens the dialog and the value sent. The person must
        // match the start of a roster entry, and the cnp is what the enrolment has to carry.
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("cnp");
        QTest::newRow("student") << "elev"
                                 << "Elev din catalog"
                                 << "Munteanu Ioana"
                                 << "6091112040042";
        QTest::newRow("teacher") << "cadru"
                                 << "Cadru din catalog"
                                 << "Popa Irina"
                                 << "2850607040025";
    }
    void enrolFromTheRoster()
    {
        QFETCH(QString, tip);
        QFETCH(QString, title);
        QFETCH(QString, person);
        QFETCH(QString, cnp);
        GuiFixture f;
        BiblioClientiScreen *s = openReaders(f);
        QVERIFY(s);
        s->dinCatalog(tip);
        auto *d = qobject_cast<BiblioRosterDialog *>(f.waitForDialog(QStringLiteral("bibRosterDialog")));
        QVERIFY(d);
        // The dialog closes after the enrolment and may be deleted, so its end is watched through
        // this pointer and not through d.
        QPointer<QWidget> dp(d);
        QCOMPARE(d->windowTitle(), title);
        // Opening the dialog asks for nothing; until the first search it shows a hint.
        QCOMPARE(count(f, QStringLiteral("biblio_roster_cauta")), 0);
        QCOMPARE(f.text(QStringLiteral("bibRosterHint")),
                 QStringLiteral("Scrie un nume (sau lasă gol și apasă lupa) ca să vezi lista."));
        auto *field = d->findChild<QLineEdit *>(QStringLiteral("bibRosterSearch"));
        // Enter in the empty field lists the roster without a name filter, and the request then
        // has no q at all.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return !d->isSearching() && d->resultCount() > 0; }));
        const fake::Request *r = f.server().last(QStringLiteral("biblio_roster_cauta"));
        QCOMPARE(r->queryValue(QStringLiteral("tip")), tip);
        // The year selected on the readers screen goes with the roster search, although the reader
        // list is asked for without it.
        QCOMPARE(r->queryValue(QStringLiteral("id_an_scolar")), QStringLiteral("7"));
        QVERIFY(!r->hasQuery(QStringLiteral("q")));
        auto *list = d->findChild<QListWidget *>(QStringLiteral("bibRosterList"));
        // -1 means not found. The sample roster must hold both a person already enrolled and the
        // one to enrol, or the checks below would have nothing to work on.
        int enrolled = -1, target = -1;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().endsWith(QStringLiteral("înrolat")))
                enrolled = i;
            if (list->item(i)->text().startsWith(person))
                target = i;
        }
        QVERIFY(enrolled >= 0 && target >= 0);
        QCOMPARE(list->item(enrolled)->flags(), Qt::NoItemFlags);
        f.shot(QStringLiteral("bib_dialog_roster_") + tip, d);
        // The row's flags stop a user from choosing it, but this call goes past the list, so the
        // dialog itself has to refuse. The count is read after settling, to give a wrong request
        // time to appear.
        d->enrol(enrolled);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f, QStringLiteral("biblio_client_inroleaza")), 0);
        // The first four letters, "Munt" or "Popa", narrow the roster to one person, so row 0 is
        // the one to enrol below.
        field->setText(person.left(4));
        DebounceTimer::advance(350);
        // The first roster search was the one started by Enter, so this is the second.
        QVERIFY(TestWait::until([&] { return count(f, QStringLiteral("biblio_roster_cauta")) == 2 && !d->isSearching(); }));
        QCOMPARE(f.server().last(QStringLiteral("biblio_roster_cauta"))->queryValue(QStringLiteral("q")), person.left(4));
        QCOMPARE(d->resultCount(), 1);
        d->enrol(0);
        QVERIFY(waitCount(f, QStringLiteral("biblio_client_inroleaza"), 1));
        // The whole body is compared, so the order of the keys matters too, as does the year being
        // a number while the cnp is a string.
        QCOMPARE(f.server().last(QStringLiteral("biblio_client_inroleaza"))->bodyAsText(),
                 QStringLiteral(R"({"tip":"%1","cnp":"%2","id_an_scolar":7})").arg(tip, cnp));
        QVERIFY(TestWait::until([&] { return !shown(dp); }));
        // The four sample readers and the new one: the page has loaded its list again after the
        // enrolment.
        QVERIFY(TestWait::until([&] { return !s->isLoading() && s->rowCount() == 5; }));
        QCOMPARE(bar(s)->text(), QStringLiteral("„") + person + QStringLiteral("\" înrolat în bibliotecă."));
    }

    void readerForm()
    {
        GuiFixture f;
        BiblioClientiScreen *s = openReaders(f);
        QVERIFY(s);
        // No id means a new reader, and the second argument preselects the type. The box keeps the
        // code that is sent as the entry's data, apart from its label.
        s->edit(std::nullopt, QStringLiteral("extern"));
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibClientDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Client nou"));
        QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("bibClientTip"))->currentData().toString(), QStringLiteral("extern"));
        f.shot(QStringLiteral("bib_dialog_client"), d);
        // A refusal keeps the form open with what was typed.
        f.type(QStringLiteral("bibClient_prenume"), QStringLiteral("Maria"));
        // The surname is still empty, yet the form sends the request; the refusal comes back from
        // the server and is shown inside the form.
        f.click(QStringLiteral("bibClientSalveaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_client_save"), 1));
        QVERIFY(TestWait::until([&] {
            return f.text(QStringLiteral("bibClientEroare")) == QStringLiteral("Numele cititorului lipsește.");
        }));
        QVERIFY(shown(d));
        QCOMPARE(f.text(QStringLiteral("bibClient_prenume")), QStringLiteral("Maria"));
        // The blanks around the name and after the e-mail are there to be trimmed, unlike in the
        // catalogue's search. The body below has "Pavel", sends untouched fields as empty strings
        // and carries no id_client.
        f.type(QStringLiteral("bibClient_nume"), QStringLiteral(" Pavel "));
        f.type(QStringLiteral("bibClient_email"), QStringLiteral("maria.pavel@exemplu.ro "));
        f.click(QStringLiteral("bibClientSalveaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_client_save"), 2));
        QCOMPARE(f.server().last(QStringLiteral("biblio_client_save"))->bodyAsText(),
                 QStringLiteral(R"({"tip":"extern","nume":"Pavel","prenume":"Maria","cnp":"","email":"maria.pavel@exemplu.ro","telefon":"","adresa":""})"));
        QVERIFY(TestWait::until([&] { return !shown(d) && !s->isLoading() && s->rowCount() == 5; }));

        // Editing sends the reader's id as listed.
        s->editRow(3);
        d = f.waitForDialog(QStringLiteral("bibClientDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Editează client"));
        // The form opens filled with the reader's stored data, so changing the telephone alone is
        // enough for a save.
        QCOMPARE(f.text(QStringLiteral("bibClient_adresa")), QStringLiteral("Str. Mărășești 12, Bacău"));
        f.type(QStringLiteral("bibClient_telefon"), QStringLiteral("0744999888"));
        f.click(QStringLiteral("bibClientSalveaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_client_save"), 3));
        const fake::Request *r = f.server().last(QStringLiteral("biblio_client_save"));
        // The id_client key is what sets an edit apart from a new reader, whose body began with
        // the type.
        QCOMPARE(r->bodyKeys().first(), QStringLiteral("id_client"));
        QCOMPARE(r->bodyText("id_client"), QStringLiteral("4"));
        QCOMPARE(r->bodyText("telefon"), QStringLiteral("0744999888"));
        QVERIFY(TestWait::until([&] { return !shown(d); }));
    }
};

// Qt Test's main function for this class. The moc output follows it because the class is declared
// in this source file.
QTEST_MAIN(TestBiblioClienti)
#include "test_biblio_clienti.moc"
