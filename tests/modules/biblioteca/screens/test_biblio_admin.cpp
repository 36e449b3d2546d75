// The library's smaller pages against the sample platform, signed in as the
// librarian: a title's digital files (sizes, upload with its parts, deletion
// after the question, codes loaded once per row, issuing without the
// optional fields, revoking, failures said and retried), the funds and
// shelf-location lists with their dialogs, and the settings page.
// VELATRO_SHOTS_DIR saves pictures.
#include "test_biblio_support.h"

#include "modules/biblioteca/screens/biblio_fisiere_screen.h"
#include "modules/biblioteca/screens/biblio_liste_screen.h"
#include "modules/biblioteca/screens/biblio_setari_screen.h"
#include "ui/dialogs.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "event_wait.h"
#include "settle_wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace biblio_test;
namespace bj = boost::json;

namespace {

// Drives the digital files, list and settings pages from the user's click to the request the
// server recorded, and back to the texts on the page. openFiles and openList sign in, open a page
// and return it once its first load is over, or null. Replies arrive after the click, so tests
// wait for a request count or a page state before reading results. A scripted reply must be set
// before the action it answers, and clearScript brings the sample answers back before a retry.
// Dialogs are held by QPointer because closing may delete them; shown treats a deleted one as not
// shown.
bool shown(const QPointer<QWidget> &w) { return w && GuiFixture::isShown(w); }

// Looked up anew at each call, so a test keeps no pointer to the bar while the page changes.
MessageBar *bar(QWidget *s) { return s->findChild<MessageBar *>(QStringLiteral("bibMessage")); }

// In the sample data title 5 has two files and title 1 has one. The default serves the reading
// tests, and the upload test asks for 1.
BiblioFisiereScreen *openFiles(GuiFixture &f, qint64 idTitlu = 5)
{
    if (!signIn(f))
        return nullptr;
    // The title text stays the same whatever id is asked for, so it can't be used to tell titles
    // apart.
    auto *s = openPage<BiblioFisiereScreen>(f, QStringLiteral("fisiere"),
                                            {{QStringLiteral("idTitlu"), QVariant::fromValue<qint64>(idTitlu)},
                                             {QStringLiteral("titlu"), QStringLiteral("Ghidul profesorului diriginte")}});
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

// Finds a row by the server's file id, which is part of its object name, not by its position. An
// id without a row gives null.
BiblioFisierTile *tile(BiblioFisiereScreen *s, qint64 id)
{
    return s->findChild<BiblioFisierTile *>(QStringLiteral("bibFisier_%1").arg(id));
}

// Collects the texts in the order of the child widgets, so an expected list also fixes the order
// of the rows. Hidden labels are included, because findChildren doesn't look at visibility.
QStringList texts(QWidget *w, const QString &name)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>(name))
        out << l->text();
    return out;
}

// For pages that need no parameters. S has to be the class of the page behind the key, since the
// caller gets the screen as that type.
template<typename S>
S *openList(GuiFixture &f, const QString &key)
{
    if (!signIn(f))
        return nullptr;
    auto *s = openPage<S>(f, key);
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

} // namespace

// Each slot builds its own GuiFixture and its expected counts start from the sample data again, so
// a slot must not rely on what an earlier one saved or deleted.
class TestBiblioAdmin : public QObject {
    Q_OBJECT
private slots:
    void filesWithTheirSizes()
    {
        GuiFixture f;
        BiblioFisiereScreen *s = openFiles(f);
        QVERIFY(s);
        QCOMPARE(s->tiles().size(), 2);
        // The subtitle joins type, size and number of codes. The unit follows the size, MB or KB
        // here and B in the upload test, and a single code takes the singular "cod".
        QCOMPARE(texts(tile(s, 1), QStringLiteral("bibFisierSubtitlu")), QStringList{"PDF · 1.5 MB · 2 coduri"});
        QCOMPARE(texts(tile(s, 2), QStringLiteral("bibFisierSubtitlu")), QStringList{"DOCX · 2 KB · 1 cod"});
        // The id travels in the query string, while the requests that change something carry their
        // fields in the body.
        QCOMPARE(f.server().last(QStringLiteral("biblio_fisiere"))->queryValue(QStringLiteral("id_titlu")), QStringLiteral("5"));
    }

    // One row is followed through loading, issuing and revoking, and each step builds on the one
    // before: 2 codes at first, then 3 and 4 after issuing, 3 after revoking. A step added in
    // between shifts the later numbers.
    void codesLoadOnceAndAreIssuedAndRevoked()
    {
        GuiFixture f;
        BiblioFisiereScreen *s = openFiles(f);
        QVERIFY(s);
        BiblioFisierTile *t = tile(s, 1);
        // The codes don't come with the list of files; unfolding a row is what asks for them.
        QCOMPARE(count(f, QStringLiteral("biblio_coduri_acces")), 0);
        t->setExpanded(true);
        QVERIFY(TestWait::until([&] { return t->codesLoaded(); }));
        // The line holds only what a code has: the first shows an access limit and a duration, the
        // second just its date.
        QCOMPARE(texts(t, QStringLiteral("bibCodDetalii")),
                 (QStringList{"valabil până 2027-01-15 · 2/5 accesări · 45 min", "valabil până 2026-12-31"}));
        QCOMPARE(texts(t, QStringLiteral("bibCodText")), (QStringList{"DIR7-K2QX", "DIR7-M8TB"}));
        f.shot(QStringLiteral("bib_fisiere_open"));
        t->setExpanded(false);
        t->setExpanded(true);
        // To show that no second request comes, the traffic must come to rest first. A count read
        // at once would be 1 even with another request on its way.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f, QStringLiteral("biblio_coduri_acces")), 1);

        // Issuing with the validity cleared and the optional fields empty.
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("bibEmiteCod")));
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibEmiteCodDialog"));
        QVERIFY(d);
        QCOMPARE(f.text(QStringLiteral("bibCodZile")), QStringLiteral("7"));
        f.shot(QStringLiteral("bib_dialog_emite_cod"), d);
        f.type(QStringLiteral("bibCodZile"), QString());
        f.click(QStringLiteral("bibCodEmite"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_cod_acces_nou"), 1));
        const fake::Request *r = f.server().last(QStringLiteral("biblio_cod_acces_nou"));
        // An optional field left blank is missing from the body altogether, while the cleared
        // validity goes back to 7, the value the dialog opened with.
        QCOMPARE(r->bodyKeys(), (QStringList{"id_fisier", "zile_valabil"}));
        QCOMPARE(r->bodyText("zile_valabil"), QStringLiteral("7"));
        QVERIFY(TestWait::until([&] { return bar(s)->text().startsWith(QStringLiteral("Cod emis: ")); }));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Success);
        // Read without a further wait, so the codes must already be reloaded when the success
        // message shows. A page that announced success first could fail here.
        QCOMPARE(count(f, QStringLiteral("biblio_coduri_acces")), 2);
        QCOMPARE(texts(t, QStringLiteral("bibCodText")).size(), 3);
        // "Cod emis: " is 10 characters long, so mid(10) leaves the code itself, which must be
        // among those listed in the row.
        QVERIFY(texts(t, QStringLiteral("bibCodText")).contains(bar(s)->text().mid(10)));

        // With the optional fields: both travel.
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("bibEmiteCod")));
        QVERIFY(f.waitForDialog(QStringLiteral("bibEmiteCodDialog")));
        f.type(QStringLiteral("bibCodZile"), QStringLiteral(" 30 "));
        f.type(QStringLiteral("bibCodDurata"), QStringLiteral("45"));
        f.type(QStringLiteral("bibCodMax"), QStringLiteral("zece"));
        f.click(QStringLiteral("bibCodEmite"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_cod_acces_nou"), 2));
        r = f.server().last(QStringLiteral("biblio_cod_acces_nou"));
        // "zece" is no number, so the access limit is left out of the body without holding up the
        // request, while 45 goes as durata_min. The validity typed as " 30 " arrives trimmed.
        QCOMPARE(r->bodyKeys(), (QStringList{"id_fisier", "zile_valabil", "durata_min"}));
        QCOMPARE(r->bodyText("zile_valabil"), QStringLiteral("30"));
        QVERIFY(TestWait::until([&] { return texts(t, QStringLiteral("bibCodText")).size() == 4; }));

        // Revoking asks nothing and reloads the codes.
        GuiFixture::click(t->findChildren<QToolButton *>(QStringLiteral("bibCodRevoca")).first());
        QVERIFY(waitCount(f, QStringLiteral("biblio_cod_acces_revoke"), 1));
        // The buttons come in the order of the child widgets, so the first one belongs to the
        // first code, whose id is 1.
        QCOMPARE(f.server().last(QStringLiteral("biblio_cod_acces_revoke"))->bodyText("id_cod"), QStringLiteral("1"));
        QVERIFY(TestWait::until([&] { return texts(t, QStringLiteral("bibCodText")).size() == 3; }));

        // A refused revoke is said in red, and the codes are read again.
        const int loads = count(f, QStringLiteral("biblio_coduri_acces"));
        f.server().on(kEp, QStringLiteral("biblio_cod_acces_revoke"), fake::Reply::refused(QStringLiteral("Codul e în uz.")));
        GuiFixture::click(t->findChildren<QToolButton *>(QStringLiteral("bibCodRevoca")).first());
        QVERIFY(TestWait::until([&] { return bar(s)->text() == QStringLiteral("Codul e în uz."); }));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Error);
        // The base is the count taken just before the click, so this asks for one load after the
        // refusal and doesn't depend on how many came earlier.
        QVERIFY(waitCount(f, QStringLiteral("biblio_coduri_acces"), loads + 1));
        // The count rises when the request reaches the server, before the row has its reply, so
        // the end of the load is awaited too. Three codes remain because nothing was revoked.
        QVERIFY(TestWait::until([&] { return !t->isLoadingCodes(); }));
        QCOMPARE(texts(t, QStringLiteral("bibCodText")).size(), 3);
    }

    void aFailedCodeLoadIsSaidWithARetry()
    {
        GuiFixture f;
        BiblioFisiereScreen *s = openFiles(f);
        QVERIFY(s);
        // Set after the page has opened and before the row unfolds, so the list of files loads
        // normally and only the codes fail.
        f.server().on(kEp, QStringLiteral("biblio_coduri_acces"), fake::Reply::text("", 500));
        BiblioFisierTile *t = tile(s, 2);
        t->setExpanded(true);
        QVERIFY(TestWait::until([&] { return t->findChild<QLabel *>(QStringLiteral("bibCoduriEroare")); }));
        QCOMPARE(t->findChild<QLabel *>(QStringLiteral("bibCoduriEroare"))->text(), QStringLiteral("Eroare server (HTTP 500)."));
        // A failed load must not also show the label for an empty list, which would tell the
        // librarian that the file has no codes.
        QVERIFY(!t->findChild<QLabel *>(QStringLiteral("bibCoduriGol")));
        f.server().clearScript();
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("bibCoduriReincearca")));
        QVERIFY(TestWait::until([&] { return t->codesLoaded(); }));
        // This code has an access limit but no duration, so the line ends after the accesses.
        QCOMPARE(texts(t, QStringLiteral("bibCodDetalii")), QStringList{"valabil până 2027-02-01 · 0/10 accesări"});
    }

    void uploadSendsItsPartsAndDeleteAsksFirst()
    {
        GuiFixture f;
        BiblioFisiereScreen *s = openFiles(f, 1);
        QVERIFY(s);
        QCOMPARE(s->tiles().size(), 1);
        // A file that cannot be read sends nothing.
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/x/Fișă.pdf"), QStringLiteral("Fișă.pdf"), std::nullopt});
        // The picked file is laid down before the click, in place of a user's choice. A content of
        // nullopt is a file that was chosen but couldn't be read.
        f.click(QStringLiteral("bibFisierIncarca"));
        QCOMPARE(bar(s)->text(), QStringLiteral("Nu am putut citi fișierul."));
        QCOMPARE(count(f, QStringLiteral("biblio_fisier_upload")), 0);

        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/x/Fișă de lectură.pdf"),
                                              QStringLiteral("Fișă de lectură.pdf"), QByteArray("%PDF-1.4 sample")});
        f.click(QStringLiteral("bibFisierIncarca"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_fisier_upload"), 1));
        const fake::Request *r = f.server().last(QStringLiteral("biblio_fisier_upload"));
        // The parts are checked by position, with the file last. The diacritics of the name must
        // survive as UTF-8 twice, in denumire and in the file name of the last part.
        QCOMPARE(r->parts.size(), 3);
        QCOMPARE(r->parts.at(0).name, QByteArray("id_titlu"));
        QCOMPARE(r->parts.at(0).data, QByteArray("1"));
        QCOMPARE(r->parts.at(1).name, QByteArray("denumire"));
        QCOMPARE(QString::fromUtf8(r->parts.at(1).data), QStringLiteral("Fișă de lectură.pdf"));
        QCOMPARE(r->parts.at(2).name, QByteArray("fisier"));
        QCOMPARE(QString::fromUtf8(r->parts.at(2).fileName), QStringLiteral("Fișă de lectură.pdf"));
        QCOMPARE(r->parts.at(2).data, QByteArray("%PDF-1.4 sample"));
        // The number of tiles alone could be right while the page is still busy, so the end of the
        // load is awaited as well.
        QVERIFY(TestWait::until([&] { return s->tiles().size() == 2 && !s->isLoading(); }));
        QCOMPARE(bar(s)->text(), QStringLiteral("Fișier încărcat."));
        // The server gave the new file the id 4. The uploaded content has 15 characters, all of
        // them single bytes, hence 15 B.
        QCOMPARE(texts(tile(s, 4), QStringLiteral("bibFisierSubtitlu")), QStringList{"PDF · 15 B · 0 coduri"});

        // An upload the server refuses without a message.
        f.server().on(kEp, QStringLiteral("biblio_fisier_upload"), fake::Reply::json(R"({"success": false})"));
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/x/a.txt"), QStringLiteral("a.txt"), QByteArray("a")});
        f.click(QStringLiteral("bibFisierIncarca"));
        // The reply brings no message, so the page falls back on a text of its own.
        QVERIFY(TestWait::until([&] { return bar(s)->text() == QStringLiteral("Eroare la încărcare."); }));
        // The upload must be over before the delete button is used in the next step.
        QVERIFY(TestWait::until([&] { return !s->isUploading(); }));

        GuiFixture::click(tile(s, 4)->findChild<QToolButton *>(QStringLiteral("bibFisierSterge")));
        QPointer<QWidget> q = f.waitForDialog(QStringLiteral("bibFisierStergeDialog"));
        QVERIFY(q);
        QCOMPARE(q->findChild<QLabel *>(QStringLiteral("bibFisierStergeText"))->text(),
                 QStringLiteral("„Fișă de lectură.pdf\" va fi șters DEFINITIV de pe server (fără recuperare)."));
        f.shot(QStringLiteral("bib_dialog_sterge_fisier"), q);
        f.click(QStringLiteral("bibFisierStergeNu"));
        // As with the codes, that nothing was sent can only be told once the traffic has come to
        // rest.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f, QStringLiteral("biblio_fisier_del")), 0);
        GuiFixture::click(tile(s, 4)->findChild<QToolButton *>(QStringLiteral("bibFisierSterge")));
        QVERIFY(f.waitForDialog(QStringLiteral("bibFisierStergeDialog")));
        f.click(QStringLiteral("bibFisierStergeDa"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_fisier_del"), 1));
        QCOMPARE(f.server().last(QStringLiteral("biblio_fisier_del"))->bodyText("id_fisier"), QStringLiteral("4"));
        // The deletion is followed by a reload, which leaves the one file the title started with.
        QVERIFY(TestWait::until([&] { return s->tiles().size() == 1 && !s->isLoading(); }));
    }

    // Follows one list through adding, a refused edit and a refused deletion. The row count goes
    // from 2 to 3 and stays there, and the later steps depend on it.
    void fundsKeepWhatWasTyped()
    {
        GuiFixture f;
        auto *s = openList<BiblioListaScreen>(f, QStringLiteral("gestiuni"));
        QVERIFY(s);
        QCOMPARE(s->rowCount(), 2);
        // Two rows but one subtitle: the other fund gets no label at all rather than a blank one.
        QCOMPARE(texts(s, QStringLiteral("bibListaSubtitlu")), QStringList{"Responsabil: Stan Elena"});
        f.shot(QStringLiteral("bib_gestiuni"));
        f.click(QStringLiteral("bibListaAdd"));
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibListaDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Gestiune nouă"));
        // Three spaces count as no name. The dialog itself refuses them, so it stays open with the
        // other field kept and no request goes out.
        f.type(QStringLiteral("bibLista_gestiune"), QStringLiteral("   "));
        f.type(QStringLiteral("bibLista_responsabil"), QStringLiteral("Ionescu Dan"));
        f.click(QStringLiteral("bibListaSalveaza"));
        QCOMPARE(f.text(QStringLiteral("bibListaEroare")), QStringLiteral("Denumirea e obligatorie."));
        QVERIFY(shown(d));
        QCOMPARE(f.text(QStringLiteral("bibLista_responsabil")), QStringLiteral("Ionescu Dan"));
        QCOMPARE(count(f, QStringLiteral("biblio_gestiune_save")), 0);
        f.shot(QStringLiteral("bib_dialog_gestiune"), d);
        f.type(QStringLiteral("bibLista_gestiune"), QStringLiteral(" Donații 2025 "));
        f.click(QStringLiteral("bibListaSalveaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_gestiune_save"), 1));
        // The body is compared as a whole: the name is trimmed and there is no id_gestiune, which
        // is what sets a new fund apart from the edited one below.
        QCOMPARE(f.server().last(QStringLiteral("biblio_gestiune_save"))->bodyAsText(),
                 QStringLiteral(R"({"gestiune":"Donații 2025","responsabil":"Ionescu Dan"})"));
        QVERIFY(TestWait::until([&] { return s->rowCount() == 3 && !s->isLoading(); }));
        QVERIFY(!shown(d));

        // Editing sends the id as listed; a refusal stays in the dialog.
        f.server().on(kEp, QStringLiteral("biblio_gestiune_save"), fake::Reply::refused(QStringLiteral("Nume deja folosit.")));
        // Rows count from 0, so this opens the second one, Primite ISJ 2024. The refusal is
        // scripted beforehand because it answers the save from this dialog.
        s->editRow(1);
        d = f.waitForDialog(QStringLiteral("bibListaDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Editează gestiune"));
        QCOMPARE(f.text(QStringLiteral("bibLista_gestiune")), QStringLiteral("Primite ISJ 2024"));
        f.click(QStringLiteral("bibListaSalveaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_gestiune_save"), 2));
        QCOMPARE(f.server().last(QStringLiteral("biblio_gestiune_save"))->bodyKeys(),
                 (QStringList{"id_gestiune", "gestiune", "responsabil"}));
        // The refusal comes with the reply, so it is waited for, while the missing name above was
        // reported at once.
        QVERIFY(TestWait::until([&] {
            return f.text(QStringLiteral("bibListaEroare")) == QStringLiteral("Nume deja folosit.");
        }));
        QVERIFY(shown(d));
        f.click(QStringLiteral("bibListaRenunta"));

        // Deleting asks; a fund in use is refused in red and the list stays.
        s->deleteRow(0);
        QPointer<QWidget> q = f.waitForDialog(QStringLiteral("bibListaDelDialog"));
        QVERIFY(q);
        QCOMPARE(q->windowTitle(), QStringLiteral("Ștergi gestiunea?"));
        f.click(QStringLiteral("bibListaDelNu"));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f, QStringLiteral("biblio_gestiune_del")), 0);
        s->deleteRow(0);
        QVERIFY(f.waitForDialog(QStringLiteral("bibListaDelDialog")));
        f.click(QStringLiteral("bibListaDelDa"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_gestiune_del"), 1));
        // The page sends the deletion without checking for use itself; the objection comes from
        // the server after the yes.
        QVERIFY(TestWait::until([&] { return bar(s)->text() == QStringLiteral("Există exemplare care o folosesc."); }));
        QCOMPARE(s->rowCount(), 3);
    }

    void locationsAreLabelledAndSavedTrimmed()
    {
        GuiFixture f;
        auto *s = openList<BiblioListaScreen>(f, QStringLiteral("locatii"));
        QVERIFY(s);
        // The title joins the filled fields among room, shelf, level and side and skips the blank
        // ones without leaving a gap. A location with none of them reads "(fără)".
        QCOMPARE(texts(s, QStringLiteral("bibListaTitlu")), (QStringList{"Sala 1 · 3 · 2 · A", "Sala 1 · 5 · B", "(fără)"}));
        QCOMPARE(texts(s, QStringLiteral("bibListaSubtitlu")),
                 (QStringList{"Literatură română", "Depozit, neinventariat pe rafturi"}));
        f.shot(QStringLiteral("bib_locatii"));
        f.click(QStringLiteral("bibListaAdd"));
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibListaDialog"));
        QVERIFY(d);
        f.shot(QStringLiteral("bib_dialog_locatie"), d);
        f.type(QStringLiteral("bibLista_camera"), QStringLiteral("  "));
        f.type(QStringLiteral("bibLista_raft"), QStringLiteral(" 3"));
        f.type(QStringLiteral("bibLista_fata"), QStringLiteral("A "));
        f.click(QStringLiteral("bibListaSalveaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_locatie_save"), 1));
        // All five fields travel even when blank, unlike the optional fields of a code. A blank
        // room is no obstacle here, whereas a fund can't be saved without its name.
        QCOMPARE(f.server().last(QStringLiteral("biblio_locatie_save"))->bodyAsText(),
                 QStringLiteral(R"({"camera":"","raft":"3","polita":"","fata":"A","obs":""})"));
        QVERIFY(TestWait::until([&] { return s->rowCount() == 4 && !s->isLoading(); }));
        // Only shelf and side were filled in, so the label is built from these two.
        QCOMPARE(texts(s, QStringLiteral("bibListaTitlu")).last(), QStringLiteral("3 · A"));
    }

    // Checks the loaded values first, then a save stopped on the page, one that succeeds and one
    // the server refuses. The field for teachers' loan days is typed anew for each try.
    void settingsLoadAndSave()
    {
        GuiFixture f;
        auto *s = openList<BiblioSetariScreen>(f, QStringLiteral("setari"));
        QVERIFY(s);
        QCOMPARE(f.text(QStringLiteral("bibSetare_zile_imprumut_elev")), QStringLiteral("14"));
        QCOMPARE(f.text(QStringLiteral("bibSetare_email_bibliotecar")), QStringLiteral("biblioteca@liceu-demo.ro"));
        QCOMPARE(f.text(QStringLiteral("bibSetare_sablon_email_intarziere")), QString());
        f.shot(QStringLiteral("bib_setari"));
        // A text that is no whole number is refused, naming its field.
        f.type(QStringLiteral("bibSetare_zile_imprumut_cadru"), QStringLiteral("14 zile"));
        f.click(QStringLiteral("bibSetariSave"));
        // The whole text must be a number. A lenient reading would take the 14 from "14 zile" and
        // silently drop the rest.
        QCOMPARE(bar(s)->text(), QStringLiteral("„Zile împrumut cadru” trebuie să fie un număr întreg."));
        QCOMPARE(count(f, QStringLiteral("biblio_setari_set")), 0);
        f.type(QStringLiteral("bibSetare_zile_imprumut_cadru"), QStringLiteral(" 21 "));
        // A negative number passes, because only the form of a whole number is checked and not its
        // range.
        f.type(QStringLiteral("bibSetare_max_imprumuturi_elev"), QStringLiteral("-3"));
        f.click(QStringLiteral("bibSetariSave"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_setari_set"), 1));
        const fake::Request *r = f.server().last(QStringLiteral("biblio_setari_set"));
        // Every save sends all ten settings, changed or not, and in this order.
        QCOMPARE(r->bodyKeys(), (QStringList{"zile_imprumut_elev", "zile_imprumut_cadru", "max_imprumuturi_elev", "max_imprumuturi_cadru",
                                             "zile_valabilitate_rezervare", "zile_preaviz_scadenta", "nume_bibliotecar",
                                             "email_bibliotecar", "sablon_email_scadenta", "sablon_email_intarziere"}));
        // bodyText gives the number as text, so the JSON type is checked on the value itself: a
        // whole number has to go out as a number, not as a string.
        QVERIFY(r->bodyValue("zile_imprumut_cadru")->is_int64());
        QCOMPARE(r->bodyText("zile_imprumut_cadru"), QStringLiteral("21"));
        QCOMPARE(r->bodyText("max_imprumuturi_elev"), QStringLiteral("-3"));
        QCOMPARE(r->bodyText("sablon_email_intarziere"), QString());
        QVERIFY(TestWait::until([&] { return !s->isSaving(); }));
        QCOMPARE(bar(s)->text(), QStringLiteral("Setări salvate."));
        // Trimming applies only to what is sent; the field keeps the spaces as typed.
        QCOMPARE(f.text(QStringLiteral("bibSetare_zile_imprumut_cadru")), QStringLiteral(" 21 "));

        // Refused with a success of 0: the server's message, not a success,
        // and the fields as typed.
        f.server().on(kEp, QStringLiteral("biblio_setari_set"),
                      fake::Reply::json(R"({"success":0,"message":"Nu aveți drept de modificare."})"));
        f.type(QStringLiteral("bibSetare_zile_imprumut_cadru"), QStringLiteral("30"));
        f.click(QStringLiteral("bibSetariSave"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_setari_set"), 2));
        // The bar may still hold the success text of the save before, so it is read only after
        // this save has ended.
        QVERIFY(TestWait::until([&] { return !s->isSaving(); }));
        QCOMPARE(bar(s)->text(), QStringLiteral("Nu aveți drept de modificare."));
        QCOMPARE(f.text(QStringLiteral("bibSetare_zile_imprumut_cadru")), QStringLiteral("30"));
    }

    void settingsCannotBeSavedOverAFailedLoad()
    {
        GuiFixture f;
        // openList would sign in and open the page in one go, but the refusal has to be scripted
        // between the two steps.
        QVERIFY(signIn(f));
        f.server().on(kEp, QStringLiteral("biblio_setari"), fake::Reply::refused());
        auto *s = openPage<BiblioSetariScreen>(f, QStringLiteral("setari"));
        QVERIFY(s && TestWait::until([&] { return !s->isLoading(); }));
        auto *status = s->findChild<StatusView *>(QStringLiteral("bibSetariStatus"));
        QVERIFY(status->isError());
        // The refusal carries no message of its own, so the general text is shown.
        QCOMPARE(status->errorText(), QStringLiteral("Eroare server"));
        // Every save sends all the settings, so one made after a failed load would overwrite the
        // stored values with fields that were never filled.
        QVERIFY(!f.find(QStringLiteral("bibSetariSave")));
        f.server().clearScript();
        // Emitting the signal stands in for the user's click on retry. The script is cleared
        // first, so that this load gets the sample answer.
        Q_EMIT status->retryRequested();
        QVERIFY(TestWait::until([&] { return !s->isLoading() && !status->isError(); }));
        QCOMPARE(f.text(QStringLiteral("bibSetare_nume_bibliotecar")), QStringLiteral("Stan Elena"));
        // The button is back once a load has succeeded, so the failure doesn't shut off saving for
        // good.
        QVERIFY(f.find(QStringLiteral("bibSetariSave")));
    }
};

QTEST_MAIN(TestBiblioAdmin)
#include "test_biblio_admin.moc"
