// The contracts home's pages against the sample platform, driven as a user
// does: the school unit's data (loaded, trimmed, saved, a refusal kept), the
// signature and stamp (upload, replace, a file that is no image, delete after
// the question), the categories (search, add, edit keeping the sharing flag,
// a refusal keeping the dialog), the clients (counts, both forms by mouse and
// keyboard with the CNP auto-fill, delete) and the staff import run twice.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_clienti_logic.h"
#include "modules/contracte/screens/categorii_screen.h"
#include "modules/contracte/screens/clienti_screen.h"
#include "modules/contracte/screens/semnatura_stampila_dialog.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Contracte;

namespace {
// Where a test gives the fake server an answer of its own, it names one of these paths and an
// action. Recorded requests are looked up by the action alone, and "add" goes to both the clients'
// and the categories' path, so the tests also compare the path of what they found.
const QString kSec = SamplePlatform::secretariat;
const QString kClienti = QStringLiteral("/contracte_admin/api/clienti.php");
const QString kCategorii = QStringLiteral("/contracte_admin/api/categorii.php");

// Signs in and waits for the contracts home to stand. It returns a bool because QVERIFY ends its
// function with a bare return, which would not compile here; the callers wrap the call in QVERIFY
// instead, and a failed start or sign-in stops them there.
bool openHome(GuiFixture &f, const QString &user)
{
    if (!f.start() || !f.signIn(UserType::velatro3, user))
        return false;
    f.open(QStringLiteral("/contracte"));
    return TestWait::until([&] { return f.find<QWidget>(QStringLiteral("contracteDashboard")) != nullptr; });
}

// Looks the label up again on each call and gives an empty text when there is none, so a wait can
// poll it while a page or a tile is being rebuilt.
QString labelText(GuiFixture &f, const QString &name)
{
    auto *l = f.find<QLabel>(name);
    return l ? l->text() : QString();
}

// A small one-coloured picture encoded as a real PNG, so it passes the dialog's image check. Two
// colours give two different byte strings, which lets a test tell a first upload from its
// replacement.
QByteArray png(const QColor &c)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(c);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

// Takes the picture at two window sizes and goes back to the larger one, so the steps after it run
// at 1366 by 768 whatever was pictured before.
void shots(GuiFixture &f, const QString &name, QWidget *w = nullptr)
{
    f.window().resize(1366, 768);
    QCoreApplication::processEvents(); // the new size laid out
    f.shot(name + QStringLiteral("_1366"), w);
    f.window().resize(800, 600);
    QCoreApplication::processEvents(); // the new size laid out
    f.shot(name + QStringLiteral("_800"), w);
    f.window().resize(1366, 768);
}

// The text of a message bar (shown or not) of a shown window or dialog.
QString barText(const QString &name)
{
    // Hidden windows are passed over, so the bar of a dialog that was closed but still exists is
    // not read in place of the visible one. The bar itself may be hidden: its text is returned all
    // the same.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto *b = top->findChild<MessageBar *>(name))
            return b->text();
    }
    // Differs from an empty text, so a failed comparison shows whether the bar was missing or just
    // had nothing to say.
    return QStringLiteral("<no bar>");
}

// Waits through the event loop's turns (widgets laid out anew show on a later turn).
bool eventually(const std::function<bool()> &pred) { return TestWait::until(pred, 5000); }

// Counts the recorded requests by action, on whatever path they went. The count runs from the
// start of the test or from the last clearRequests(), so a check for zero holds for that stretch.
int count(GuiFixture &f, const QString &action)
{
    int n = 0;
    // The comparison is a bool and adds 0 or 1.
    for (const fake::Request &r : f.server().requests())
        n += r.action() == action;
    return n;
}

// Clients whose fields test the search: upper case and diacritics, a CNP
// that holds letters (compared as it is), texts that would match only
// across two fields, both kinds.
json::array searchClients()
{
    // The order and the ids 1 to 6 matter: the tests compare lists of ids in this order, and
    // currentClientThroughSearch picks its clients by row, where row 3 is id 4.
    json::array a;
    auto add = [&a](qint64 id, const char *tip, const char *denumire, json::object more) {
        more["id"] = id;
        more["tip_persoana"] = tip;
        more["denumire"] = denumire;
        a.push_back(std::move(more));
    };
    add(1, "PJ", "ȘCOALA Gimnazială Nr. 1", {{"cif", "RO123"}, {"localitate", "Bacău"}, {"judet", "Bacău"}});
    add(2, "PF", "Ionescu Ana", {{"cnp", "2850505Ab0023"}, {"functie", "Profesor"}, {"email", "ana@x.ro"}});
    add(3, "PJ", "Papetăria SRL", {{"localitate", "Onești"}, {"judet", "BC"}, {"telefon", "0234 567"}});
    add(4, "PF", "Popa Ion", {{"cnp", "1800101040017"}, {"nume_contact", "Ion"}, {"functie", "Contabil"}});
    add(5, "PJ", "Ab", {{"cif", "c"}, {"localitate", "ONEȘTI"}});
    add(6, "PF", "Ștefan Bacău", {{"cnp", "1900101"}, {"email", "STEFAN@Y.RO"}});
    return a;
}

// As many clients as make their rows take a while to work out.
json::array manyClients(int n)
{
    // The ids start at 1000, so none can be taken for one of the ids 1 to 6 of searchClients(). Of
    // three clients in a row the first is a natural person and the other two are legal persons.
    json::array a;
    a.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        a.push_back(json::object{{"id", 1000 + i},
                                 {"tip_persoana", i % 3 ? "PJ" : "PF"},
                                 {"denumire", "Client " + std::to_string(i)},
                                 {"localitate", "Bacău"}});
    return a;
}

// Reduces clients to their ids in list order, so comparing two lists checks both the content and
// the order. A client without an id becomes -1 rather than being left out, which keeps the lengths
// honest.
QList<qint64> ids(const QList<Client> &clients)
{
    QList<qint64> out;
    for (const Client &c : clients)
        out << c.id.value_or(-1);
    return out;
}
} // namespace

// Each test builds its own GuiFixture and signs in afresh, so what one adds or deletes does not
// reach the next. A slot whose name ends in _data feeds the slot of the same name without the
// ending, which runs once for each row.
class TestContracteClienti : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, before the first test and so before any fixture is built.
    void initTestCase() { TestEnv::ensure(); }

    void schoolUnitData()
    {
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("contracte")));
        f.push(QStringLiteral("/contracte?ecran=date_unitate"));
        // The record arrives after the page is shown, so the wait is for a known value in a field
        // and not just for the page.
        QVERIFY(TestWait::until([&] { return f.text(QStringLiteral("dateUnitate_cif")) == QLatin1String("4353000"); }));
        const fake::Request *raw = f.waitForRequest(QStringLiteral("date_unitate_raw"));
        QCOMPARE(raw->header("X-Judet"), QByteArray("bc"));
        // The token is read from the running session, so the check holds whatever token the
        // sign-in handed out.
        QCOMPARE(raw->header("Authorization"), "Bearer " + f.ctx().auth().session()->token.toUtf8());
        QCOMPARE(f.text(QStringLiteral("dateUnitate_sirues")), QString()); // null
        shots(f, QStringLiteral("contracte_date_unitate"));
        // A refusal keeps what was typed.
        QVERIFY(f.type(QStringLiteral("dateUnitate_UNITATEA_PJ"), QStringLiteral("   ")));
        // Three spaces count as an empty name, because the values are trimmed before they are
        // judged.
        QVERIFY(f.click(QStringLiteral("dateUnitateSalveaza")));
        QVERIFY(TestWait::until([&] { return barText(QStringLiteral("dateUnitateMesaj")).startsWith("Eroare"); }));
        QCOMPARE(barText(QStringLiteral("dateUnitateMesaj")), QStringLiteral("Eroare: Denumirea unității este obligatorie."));
        QVERIFY(f.find<QWidget>(QStringLiteral("dateUnitateScreen")));
        // The button must be usable again after the refusal, as the same page is corrected and
        // saved below.
        QVERIFY(f.find<QPushButton>(QStringLiteral("dateUnitateSalveaza"))->isEnabled());
        // Saved trimmed, the eight keys in order, then the page closes.
        f.server().clearRequests();
        // Spaces are put around the values on purpose. In the address the trimming may touch the
        // two ends alone: " Str. 1\nBacău " has to arrive as "Str. 1\nBacău", with its line break
        // kept.
        QVERIFY(f.type(QStringLiteral("dateUnitate_UNITATEA_PJ"), QStringLiteral("  LICEUL NOU  ")));
        QVERIFY(f.type(QStringLiteral("dateUnitate_email"), QStringLiteral(" a@b.ro ")));
        QVERIFY(f.type(QStringLiteral("dateUnitate_adresa"), QStringLiteral(" Str. 1\nBacău ")));
        QVERIFY(f.click(QStringLiteral("dateUnitateSalveaza")));
        const fake::Request *up = f.waitForRequest(QStringLiteral("date_unitate_update"));
        QVERIFY(up);
        // Lists are compared element by element, so a key that is missing, added or moved fails
        // here.
        QCOMPARE(up->bodyKeys(), ContracteAdminService::cheiUnitate);
        QCOMPARE(up->bodyText("UNITATEA_PJ"), QStringLiteral("LICEUL NOU"));
        QCOMPARE(up->bodyText("email"), QStringLiteral("a@b.ro"));
        QCOMPARE(up->bodyText("adresa"), QStringLiteral("Str. 1\nBacău"));
        QCOMPARE(up->bodyText("sirues"), QString());
        // The field that was read as null goes back as an empty string. The type is checked apart
        // from the text so that a null sent in its place would be noticed.
        QVERIFY(up->bodyValue("sirues")->is_string());
        // The page has to be gone before it is opened again, or the wait below could read the
        // typed text from the old page instead of the record from the server.
        QVERIFY(TestWait::until([&] { return f.find<QWidget>(QStringLiteral("dateUnitateScreen")) == nullptr; }));
        // Opened again, the record is read afresh.
        f.push(QStringLiteral("/contracte?ecran=date_unitate"));
        QVERIFY(TestWait::until([&] {
            return f.text(QStringLiteral("dateUnitate_UNITATEA_PJ")) == QLatin1String("LICEUL NOU");
        }));
        QVERIFY(f.click(QStringLiteral("dateUnitateAnuleaza")));
        QVERIFY(TestWait::until([&] { return f.find<QWidget>(QStringLiteral("dateUnitateScreen")) == nullptr; }));
    }

    void signatureAndStamp()
    {
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("contracte")));
        auto *admin = f.ctx().find<ContracteAdminService>();
        // Stands in for the home page's message bar. News of a finished upload or delete lands
        // here, while refusals appear in the dialog's own bar, semnaturaMesaj. It is a local
        // object that the dialog was given by address, so it has to outlive the dialog's work.
        MessageBar home;
        SemnaturaStampilaDialog::arata(*admin, &home, &f.window());
        QVERIFY(f.waitForDialog(QStringLiteral("semnaturaStampilaDialog")));
        // The state labels appear once the dialog knows what is stored, which is later than the
        // dialog itself.
        QVERIFY(TestWait::until([&] { return f.find<QLabel>(QStringLiteral("stare_semnatura")) != nullptr; }));
        QCOMPARE(labelText(f, QStringLiteral("stare_semnatura")), QStringLiteral("Neîncărcată"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("incarca_semnatura"))->text(), QStringLiteral("Adaugă"));
        // With nothing uploaded there is nothing to delete, so the button is not there at all. It
        // is looked for again after an upload.
        QVERIFY(!f.find<QPushButton>(QStringLiteral("sterge_semnatura")));
        // A cancelled pick sends nothing.
        Dialogs::setNextFile(std::nullopt);
        // The answer to the file pick is set ahead of the click, because the click asks for it at
        // once. The same order holds for the other picks and for the confirmations below.
        QVERIFY(f.click(QStringLiteral("incarca_semnatura")));
        QCOMPARE(count(f, QStringLiteral("upload_semnatura")), 0);
        // A file that is no image is refused before sending.
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/x/a.png"), QStringLiteral("a.png"), QByteArray("not a picture")});
        QVERIFY(f.click(QStringLiteral("incarca_semnatura")));
        // Compared without a wait: the check of the picked bytes runs within the click. The file
        // is named a.png, so it is the content that decides and not the extension.
        QCOMPARE(barText(QStringLiteral("semnaturaMesaj")), QStringLiteral("Fișierul ales nu este o imagine."));
        QCOMPARE(count(f, QStringLiteral("upload_semnatura")), 0);
        // Upload: the bytes as chosen, the tile shows them at once.
        const QByteArray red = png(Qt::red);
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/x/s.png"), QStringLiteral("s.png"), red});
        QVERIFY(f.click(QStringLiteral("incarca_semnatura")));
        const fake::Request *up = f.waitForRequest(QStringLiteral("upload_semnatura"));
        QVERIFY(up);
        // The picture travels as base64 text. Decoding it and comparing with the picked bytes
        // shows that it was not encoded anew or scaled on the way.
        QCOMPARE(QByteArray::fromBase64(up->bodyText("imagine").toLatin1()), red);
        // The tile changes after the reply, a turn or more later than the request seen above, so
        // its label is polled.
        QVERIFY(eventually([&] { return labelText(f, QStringLiteral("stare_semnatura")) == QStringLiteral("Încărcată"); }));
        QCOMPARE(home.text(), QStringLiteral("Semnătură salvată"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("incarca_semnatura"))->text(), QStringLiteral("Înlocuiește"));
        // The signature and the stamp are kept apart: uploading one leaves the state of the other
        // as it was.
        QCOMPARE(labelText(f, QStringLiteral("stare_stampila")), QStringLiteral("Neîncărcată"));
        shots(f, QStringLiteral("contracte_semnatura"), f.find<QWidget>(QStringLiteral("semnaturaStampilaDialog")));
        // Replace.
        const QByteArray blue = png(Qt::blue);
        // Drops the first upload from the record, so the wait below cannot be met by it and hand
        // back the red picture.
        f.server().clearRequests();
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/x/b.png"), QStringLiteral("b.png"), blue});
        QVERIFY(f.click(QStringLiteral("incarca_semnatura")));
        up = f.waitForRequest(QStringLiteral("upload_semnatura"));
        QCOMPARE(QByteArray::fromBase64(up->bodyText("imagine").toLatin1()), blue);
        // The state label reads "Încărcată" before and after a replacement, so it cannot tell when
        // the work is done. The stamp's button being there and enabled can, and that button is
        // clicked next.
        QVERIFY(eventually([&] {
            auto *b = f.find<QPushButton>(QStringLiteral("incarca_stampila"));
            return b && b->isEnabled();
        }));
        QVERIFY(f.find<QPushButton>(QStringLiteral("sterge_semnatura")));
        // A refused upload keeps the tile and says why.
        f.server().on(QStringLiteral("/contracte_admin/api/auth.php"), QStringLiteral("upload_stampila"),
                      fake::Reply::json(R"({"success":false,"message":"Imagine prea mare"})"));
        Dialogs::setNextPickedFile(PickedFile{QStringLiteral("/x/c.png"), QStringLiteral("c.png"), red});
        QVERIFY(f.click(QStringLiteral("incarca_stampila")));
        QVERIFY(TestWait::until([&] {
            return barText(QStringLiteral("semnaturaMesaj")) == QLatin1String("Imagine prea mare");
        }));
        // The tile may be laid out anew after the refusal, so the label is polled. It must still
        // say that no stamp is stored.
        QVERIFY(eventually([&] {
            return labelText(f, QStringLiteral("stare_stampila")) == QStringLiteral("Neîncărcată");
        }));
        // Delete asks first; "Nu" sends nothing.
        Dialogs::setNextConfirm(false);
        // The delete button is looked for again, since the tiles may have been rebuilt by the
        // refused upload just before.
        QVERIFY(eventually([&] { return f.find<QWidget>(QStringLiteral("sterge_semnatura")) != nullptr; }));
        QVERIFY(f.click(QStringLiteral("sterge_semnatura")));
        // Checked right after the click: with the question answered "no", no request has gone out
        // by the time the click returns.
        QCOMPARE(count(f, QStringLiteral("delete_semnatura")), 0);
        Dialogs::setNextConfirm(true);
        QVERIFY(f.click(QStringLiteral("sterge_semnatura")));
        QVERIFY(f.waitForRequest(QStringLiteral("delete_semnatura")));
        QVERIFY(eventually([&] {
            return labelText(f, QStringLiteral("stare_semnatura")) == QStringLiteral("Neîncărcată");
        }));
        QCOMPARE(home.text(), QStringLiteral("Semnătură ștearsă"));
        // Closes the dialog while the message bar it was given still exists; that bar is destroyed
        // when this function ends.
        QVERIFY(f.click(QStringLiteral("semnaturaInchide")));
    }

    void categories()
    {
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("contracte")));
        f.push(QStringLiteral("/contracte?ecran=categorii"));
        // Finding the screen is not enough, as it exists while its list is still on the way. The
        // number taken below would then be too small.
        QVERIFY(TestWait::until([&] {
            auto *s = f.find<CategoriiScreen>(QStringLiteral("categoriiScreen"));
            return s && !s->seIncarca();
        }));
        auto *screen = f.find<CategoriiScreen>(QStringLiteral("categoriiScreen"));
        // The size is taken from the sample data instead of being written down, so the checks
        // below are relative to it: all again once the search is cleared, all + 1 after the add.
        const int all = int(screen->toate().size());
        QVERIFY(all > 0);
        shots(f, QStringLiteral("contracte_categorii"));
        QVERIFY(f.type(QStringLiteral("categoriiCautare"), QStringLiteral("zzz")));
        QCOMPARE(labelText(f, QStringLiteral("categoriiGol")), QStringLiteral("Niciun rezultat"));
        // type() replaces the whole text of a field, so an empty string clears the search.
        QVERIFY(f.type(QStringLiteral("categoriiCautare"), QString()));
        QCOMPARE(screen->filtrate().size(), all);
        // Add: no id.
        QVERIFY(f.click(QStringLiteral("categoriiAdauga")));
        QVERIFY(f.waitForDialog(QStringLiteral("categorieDialog")));
        QVERIFY(f.type(QStringLiteral("categorieTip"), QStringLiteral("  Civil prestări servicii IT  ")));
        QVERIFY(f.type(QStringLiteral("categorieObiect"), QStringLiteral("Mentenanță")));
        QVERIFY(f.click(QStringLiteral("categorieSalveaza")));
        const fake::Request *add = f.waitForRequest(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->path, kCategorii);
        QVERIFY(!add->bodyKeys().contains(QStringLiteral("id")));
        QCOMPARE(add->bodyText("tip"), QStringLiteral("Civil prestări servicii IT"));
        // Two conditions are needed: the new category is in the list, and the reload that brought
        // it is over, so the search below works on a list that no longer changes.
        QVERIFY(TestWait::until([&] { return screen->toate().size() == all + 1 && !screen->seIncarca(); }));
        // Found by a capitalised word with spaces.
        QVERIFY(f.type(QStringLiteral("categoriiCautare"), QStringLiteral("  MENTENANȚĂ ")));
        // The text was stored as "Mentenanță" in the object field. It is found from "  MENTENANȚĂ
        // " once the ends are trimmed and the case is ignored, for Ț and Ă too. One hit also means
        // that the edit button clicked below belongs to the category just added.
        QCOMPARE(screen->filtrate().size(), 1);
        // Edit: the id and the category's own sharing flag.
        QVERIFY(eventually([&] { return f.find<QWidget>(QStringLiteral("categorieEditeaza")) != nullptr; }));
        QVERIFY(f.click(QStringLiteral("categorieEditeaza")));
        QVERIFY(f.waitForDialog(QStringLiteral("categorieDialog")));
        QCOMPARE(f.text(QStringLiteral("categorieTip")), QStringLiteral("Civil prestări servicii IT"));
        shots(f, QStringLiteral("contracte_categorie_dialog"), f.find<QWidget>(QStringLiteral("categorieDialog")));
        QVERIFY(f.type(QStringLiteral("categorieDescriere"), QStringLiteral("Lunar")));
        QVERIFY(f.click(QStringLiteral("categorieSalveaza")));
        const fake::Request *upd = f.waitForRequest(QStringLiteral("update"));
        QVERIFY(upd);
        QCOMPARE(upd->bodyKeys().first(), QStringLiteral("id"));
        QCOMPARE(upd->bodyText("descriere"), QStringLiteral("Lunar"));
        // bodyValue() gives a pointer, so this checks that the key was sent along, whatever its
        // value. The edit did not touch the flag, and the request has to carry it all the same.
        QVERIFY(upd->bodyValue("partajat_unitati_scolare"));
        // Waits for the first dialog to go, so that the lookups by the same name below find the
        // second one.
        QVERIFY(TestWait::until([&] { return f.find<QWidget>(QStringLiteral("categorieDialog")) == nullptr; }));
        // A refusal keeps the dialog open with the back end's message.
        f.server().on(kCategorii, QStringLiteral("update"), fake::Reply::json(R"({"success":false,"message":"Categorie blocată"})"));
        QVERIFY(eventually([&] { return f.find<QWidget>(QStringLiteral("categorieEditeaza")) != nullptr; }));
        QVERIFY(f.click(QStringLiteral("categorieEditeaza")));
        QVERIFY(f.waitForDialog(QStringLiteral("categorieDialog")));
        QVERIFY(f.click(QStringLiteral("categorieSalveaza")));
        // The pointer stays good for the rest of the test because a refusal leaves the dialog
        // open.
        auto *dialog = f.find<CategorieDialog>(QStringLiteral("categorieDialog"));
        QVERIFY(TestWait::until([&] {
            return dialog->findChild<MessageBar *>()->text() == QStringLiteral("Categorie blocată");
        }));
        QVERIFY(dialog->isVisible());
        // Closes the refused dialog without saving, so no dialog is left open when the fixture
        // goes.
        dialog->reject();
    }

    void clients()
    {
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("secretar")));
        f.push(QStringLiteral("/contracte?ecran=clienti"));
        auto loaded = [&] {
            auto *s = f.find<ClientiScreen>(QStringLiteral("clientiScreen"));
            return s && !s->seIncarca();
        };
        QVERIFY(TestWait::until(loaded));
        auto *screen = f.find<ClientiScreen>(QStringLiteral("clientiScreen"));
        // The sample platform starts with three clients, one legal and two natural persons. The
        // totals further down build on this: 4 after the first add, 5 after the second, 4 after
        // the delete.
        QCOMPARE(f.find<QPushButton>(QStringLiteral("clientiToti"))->text(), QStringLiteral("Toți (3)"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("clientiPj"))->text(), QStringLiteral("Pers. juridice (1)"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("clientiPf"))->text(), QStringLiteral("Pers. fizice (2)"));
        shots(f, QStringLiteral("contracte_clienti"));
        // The kind and the search text work together. The client searched for is a legal person,
        // so nothing is left among the natural ones; switching to all kinds keeps the text and
        // brings that one client back.
        QVERIFY(f.click(QStringLiteral("clientiPf")));
        QVERIFY(f.type(QStringLiteral("clientiCautare"), QStringLiteral("papetăria")));
        QCOMPARE(labelText(f, QStringLiteral("clientiGol")), QStringLiteral("Niciun rezultat"));
        QVERIFY(f.click(QStringLiteral("clientiToti")));
        QCOMPARE(screen->afisati().size(), 1);
        // Clears the search before the form is opened, so the clients added below are not hidden
        // by it.
        QVERIFY(f.type(QStringLiteral("clientiCautare"), QString()));

        // A legal person, by the keyboard: the name has the focus, Enter adds.
        QVERIFY(f.click(QStringLiteral("clientiAdauga")));
        QWidget *dialog = f.waitForDialog(QStringLiteral("clientFormDialog"));
        QVERIFY(dialog);
        QCOMPARE(f.text(QStringLiteral("client_tara")), QStringLiteral("România"));
        // The keys below go to whichever widget has the focus, and the focus reaches the name
        // field some turns after the dialog opens. Typing earlier would send the text elsewhere.
        WAIT_VERIFY(QApplication::focusWidget() == f.find<QWidget>(QStringLiteral("client_denumire")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SC Tastatura SRL"));
        // Tab leads from the name straight to the CIF, which is confirmed further down by RO555
        // arriving under that key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("RO555"));
        shots(f, QStringLiteral("contracte_client_pj"), dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const fake::Request *add = f.waitForRequest(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->path, kClienti);
        QCOMPARE(add->bodyText("tip_persoana"), QStringLiteral("PJ"));
        QCOMPARE(add->bodyText("denumire"), QStringLiteral("SC Tastatura SRL"));
        QCOMPARE(add->bodyText("cif"), QStringLiteral("RO555"));
        // The list is loaded again after the add: 3 sample clients and the new one.
        QVERIFY(TestWait::until([&] { return screen->toti().size() == 4; }));

        // A natural person: the kind from the keyboard, the CNP fills date and county.
        f.server().clearRequests();
        QVERIFY(f.click(QStringLiteral("clientiAdauga")));
        dialog = f.waitForDialog(QStringLiteral("clientFormDialog"));
        WAIT_VERIFY(QApplication::focusWidget() == f.find<QWidget>(QStringLiteral("client_denumire")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ionescu Ana"));
        // Going back from the name leads to the choice of kind, and Space then picks the natural
        // person. The fields below the name change with the kind.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("clientTipPf"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("client_denumire"));
        // The name was typed before the kind was changed and must survive the change of form.
        QCOMPARE(f.text(QStringLiteral("client_denumire")), QStringLiteral("Ionescu Ana"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The same Tab that led to the CIF for a legal person now leads to the CNP, so the tab
        // order follows the kind.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("client_cnp"));
        // A CNP holds the sex and century, the date of birth and the county in fixed places. Here
        // 1 means a man born in the 1900s, 85 03 15 gives 15 March 1985, and 04 is the code of
        // Bacău.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1850315040011"));
        auto *birth = f.find<DateField>(QStringLiteral("client_data_nastere"));
        // Read without a wait, as the date is filled in while the CNP is being typed.
        QCOMPARE(birth->date(), QDate(1985, 3, 15));
        QCOMPARE(f.text(QStringLiteral("client_judet")), QStringLiteral("Bacău"));
        // A decimal comma is accepted: "17,5" has to be sent as the number 17.5, not as text.
        QVERIFY(f.type(QStringLiteral("client_ore_saptamana"), QStringLiteral("17,5")));
        shots(f, QStringLiteral("contracte_client_pf"), dialog);
        // An unreadable salary is refused, naming the field; nothing is sent.
        QVERIFY(f.type(QStringLiteral("client_salariu_brut"), QStringLiteral("mult")));
        QVERIFY(f.click(QStringLiteral("clientSalveaza")));
        QCOMPARE(barText(QStringLiteral("clientFormMesaj")), QStringLiteral("„Salariu brut (lei)” trebuie să fie un număr"));
        // The record was cleared after the first client was added, so zero means that nothing of
        // this second form has been sent yet.
        QCOMPARE(count(f, QStringLiteral("add")), 0);
        // An empty salary is fine; it was the word that could not be read as a number that stopped
        // the save.
        QVERIFY(f.type(QStringLiteral("client_salariu_brut"), QString()));
        // The mouse click and the typing have moved the focus. It is put back on a plain field so
        // that Enter sends the form from there.
        f.find<QWidget>(QStringLiteral("client_denumire"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        add = f.waitForRequest(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->bodyText("tip_persoana"), QStringLiteral("PF"));
        QCOMPARE(add->bodyText("data_nastere"), QStringLiteral("1985-03-15"));
        QCOMPARE(add->bodyText("judet"), QStringLiteral("Bacău"));
        // For a natural person the contact's name and CNP are taken from the person: neither was
        // typed, yet both arrive.
        QCOMPARE(add->bodyText("nume_contact"), QStringLiteral("Ionescu Ana"));
        QCOMPARE(add->bodyText("cnp_contact"), QStringLiteral("1850315040011"));
        QCOMPARE(add->bodyValue("ore_saptamana")->as_double(), 17.5);
        // A natural person has no CIF. Leaving the key out and sending null are both accepted; a
        // text, even an empty one, is not.
        QVERIFY(add->bodyValue("cif") == nullptr || add->bodyValue("cif")->is_null());
        QVERIFY(TestWait::until([&] { return screen->toti().size() == 5 && !screen->seIncarca(); }));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("clientiPf"))->text(), QStringLiteral("Pers. fizice (3)"));

        // Delete after the question, from the keyboard.
        QVERIFY(f.type(QStringLiteral("clientiCautare"), QStringLiteral("tastatura")));
        // One hit makes row 0 the client to delete. The Delete key acts on the list's current row,
        // so a second hit could remove the wrong one.
        QCOMPARE(screen->afisati().size(), 1);
        QListView *list = screen->lista();
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        Dialogs::setNextConfirm(true);
        QTest::keyClick(list, Qt::Key_Delete);
        const fake::Request *del = f.waitForRequest(QStringLiteral("delete"));
        QVERIFY(del);
        QCOMPARE(del->path, kClienti);
        QVERIFY(TestWait::until([&] { return screen->toti().size() == 4 && !screen->seIncarca(); }));
        // The search text is still in place after the reload, and the one client that matched it
        // is gone.
        QCOMPARE(labelText(f, QStringLiteral("clientiGol")), QStringLiteral("Niciun rezultat"));
    }

    // Typed key by key (and taken back), the list after every key is the
    // search rule applied to the loaded clients, in their order.
    void searchKeyByKey_data()
    {
        QTest::addColumn<QString>("typed");
        // The object name of the button that picks a kind, or empty to leave both kinds in the
        // list.
        QTest::addColumn<QString>("kind");
        QTest::newRow("name, any case") << QStringLiteral("IONESCU") << QString();
        QTest::newRow("diacritics") << QStringLiteral("școala") << QString();
        QTest::newRow("cnp as it is") << QStringLiteral("05ab") << QString();
        QTest::newRow("cnp letters typed as stored") << QStringLiteral("5505Ab") << QString();
        // Client 1 has the CIF RO123 and the town Bacău. If the fields were joined into one text
        // with nothing between them, "3bac" would be found there.
        QTest::newRow("across fields is no match") << QStringLiteral("3bac") << QString();
        QTest::newRow("county and town") << QStringLiteral("bacău") << QString();
        QTest::newRow("e-mail upper case") << QStringLiteral("stefan@") << QString();
        // Between the spaces, "one" occurs in the texts of clients 2, 3 and 5. Typed key by key,
        // the search passes through a lone space first and ends with a trailing one.
        QTest::newRow("spaces trimmed") << QStringLiteral(" one ") << QString();
        // The text "on" occurs in clients of both kinds: 3 and 5 are legal persons, 2 and 4
        // natural ones. The two rows therefore differ by the kind alone.
        QTest::newRow("legal persons") << QStringLiteral("on") << QStringLiteral("clientiPj");
        QTest::newRow("natural persons") << QStringLiteral("on") << QStringLiteral("clientiPf");
    }
    void searchKeyByKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("secretar")));
        // Set before the page is opened, because opening it sends the request for the list.
        f.server().on(kClienti, QStringLiteral("list"), fake::Reply::ok(searchClients()));
        f.push(QStringLiteral("/contracte?ecran=clienti"));
        ClientiScreen *screen = nullptr;
        QVERIFY(TestWait::until([&] {
            screen = f.find<ClientiScreen>(QStringLiteral("clientiScreen"));
            return screen && !screen->seIncarca() && screen->toti().size() == 6;
        }));
        // Left empty, it stands for both kinds, as in the rows that name no button.
        std::optional<TipPersoana> tip;
        if (!kind.isEmpty()) {
            QVERIFY(f.click(kind));
            tip = kind == QLatin1String("clientiPf") ? TipPersoana::pf : TipPersoana::pj;
        }
        auto *search = f.find<QLineEdit>(QStringLiteral("clientiCautare"));
        QVERIFY(search);
        // Works the answer out from scratch with the plain search rule over all loaded clients.
        // The screen, which gets the text one key at a time, has to arrive at the same ids in the
        // same order.
        auto expected = [&] {
            QList<Client> out;
            for (const Client &c : screen->toti())
                if (clientGasit(c, textCautare(search->text()), tip))
                    out << c;
            return ids(out);
        };
        // The texts the field goes through, growing and then shrinking. For "on" they are "o",
        // "on", "o" and the empty text, so there are two steps for each character.
        QList<QString> steps;
        for (int i = 1; i <= typed.size(); ++i)
            steps << typed.left(i);
        for (int i = typed.size() - 1; i >= 0; --i)
            steps << typed.left(i);
        bool narrowed = false;
        for (const QString &step : steps) {
            // The field holds the step before this one, so a longer step means one more character
            // to type and a shorter one means a Backspace.
            if (step.size() > search->text().size())
                // One key with its text (keyClicks takes Latin-1 only).
                QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, step.right(1), Qt::NoModifier);
            else
                QTest::keyClick(search, Qt::Key_Backspace);
            // Makes sure that the key did what the step says; otherwise the list would be compared
            // for another text than intended.
            QCOMPARE(search->text(), step);
            WAIT_COMPARE(ids(screen->afisati()), expected());
            // Remembers whether the list was shorter than the whole at some step. Without that, a
            // row whose text matches all clients would pass even if the search did nothing.
            narrowed = narrowed || screen->afisati().size() < screen->toti().size();
        }
        QVERIFY(narrowed);
    }

    // The user acts while a long list is still loading (its rows read and
    // indexed after the reply): keys typed meanwhile are the search applied
    // once the rows are in, a newer load wins over the older one's rows, a
    // screen closed meanwhile is left alone. The list stays hidden behind
    // the loading page until its rows are in.
    void actingWhileLoading_data()
    {
        QTest::addColumn<QString>("act");
        QTest::newRow("keys typed") << QStringLiteral("type");
        QTest::newRow("a newer load") << QStringLiteral("reload");
        QTest::newRow("screen closed") << QStringLiteral("close");
    }
    void actingWhileLoading()
    {
        QFETCH(QString, act);
        // Large enough that reading and indexing the rows goes on for a while after the reply,
        // which is the stretch this test acts in.
        constexpr int kMany = 20000;
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("secretar")));
        f.server().on(kClienti, QStringLiteral("list"), fake::Reply::ok(searchClients()));
        f.push(QStringLiteral("/contracte?ecran=clienti"));
        // The screen is deleted in the closing case. A QPointer turns null then, which is how the
        // test sees it happen.
        QPointer<ClientiScreen> screen;
        QVERIFY(TestWait::until([&] {
            screen = f.find<ClientiScreen>(QStringLiteral("clientiScreen"));
            return screen && !screen->seIncarca() && screen->toti().size() == 6;
        }));
        // Taken before the reload, so the wait below can tell the new request from those already
        // made.
        const int loads = f.server().count(QStringLiteral("list"));
        // Typing gets an answer held until the keys landed while loading.
        auto held = std::make_unique<QObject>();
        f.server().on(kClienti, QStringLiteral("list"),
                      act == QLatin1String("type") ? fake::Reply::ok(manyClients(kMany)).until(held.get())
                                                   : fake::Reply::ok(manyClients(kMany)));
        QTest::keyClick(screen->lista(), Qt::Key_F5);
        QVERIFY(screen->seIncarca());
        QVERIFY(!screen->lista()->isVisible());
        // The request for the long list must have reached the server before the test goes on. In
        // the newer-load case the answer is changed next, and an earlier change would give the
        // short list to the older load too.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("list")) > loads; }));
        auto *search = f.find<QLineEdit>(QStringLiteral("clientiCautare"));
        QVERIFY(search);
        if (act == QLatin1String("type")) {
            // The reply is still held, so the keys below surely land while the screen is loading.
            QVERIFY(screen->seIncarca());
            QTest::keyClicks(search, QStringLiteral("t 12"));
            held.reset();
            QVERIFY(TestWait::until([&] { return !screen->seIncarca(); }, 20000));
            // The search narrows what is shown, not what was loaded.
            QCOMPARE(screen->toti().size(), kMany);
            QList<Client> expected;
            for (const Client &c : screen->toti())
                if (clientGasit(c, textCautare(QStringLiteral("t 12")), std::nullopt))
                    expected << c;
            // Guards against an empty or trivial comparison. Client n matches when its number
            // begins with 12: 12, 120 to 129, 1200 to 1299 and 12000 to 12999, which makes 1111 of
            // the 20000.
            QVERIFY(!expected.isEmpty() && expected.size() < kMany);
            QCOMPARE(ids(screen->afisati()), ids(expected));
            QVERIFY(screen->lista()->isVisible());
        } else if (act == QLatin1String("reload")) {
            // From here on the server gives the short list, so the two loads can be told apart by
            // their ids.
            f.server().on(kClienti, QStringLiteral("list"), fake::Reply::ok(searchClients()));
            QTest::keyClick(screen->lista(), Qt::Key_F5);
            QVERIFY(TestWait::until([&] { return !screen->seIncarca(); }, 20000));
            // Whatever of the older load was still under way lands too late.
            QVERIFY(TestWait::settled(f));
            // Asked again after things have settled: late rows of the older load must neither
            // replace the list nor bring the loading page back.
            QVERIFY(!screen->seIncarca());
            QCOMPARE(ids(screen->afisati()), (QList<qint64>{1, 2, 3, 4, 5, 6}));
            auto *all = f.find<QPushButton>(QStringLiteral("clientiToti"));
            QVERIFY(all);
            QCOMPARE(all->text(), QStringLiteral("Toți (6)"));
            QVERIFY(screen->lista()->isVisible());
        } else {
            f.router().pop();
            // The screen is really deleted, not just hidden, while rows of its load may still be
            // on the way.
            QVERIFY(TestWait::until([&] { return screen.isNull(); }));
            // Gives what is left of that load time to land. It would now find no screen, and the
            // home page must still be standing afterwards.
            QVERIFY(TestWait::settled(f));
            QVERIFY(f.find<QWidget>(QStringLiteral("contracteDashboard")));
        }
    }

    // The current client stays current (and selected) while a search still
    // shows it; when it goes, the next client still shown takes its place
    // (else the one before it), selected.
    void currentClientThroughSearch()
    {
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("secretar")));
        f.server().on(kClienti, QStringLiteral("list"), fake::Reply::ok(searchClients()));
        f.push(QStringLiteral("/contracte?ecran=clienti"));
        ClientiScreen *screen = nullptr;
        QVERIFY(TestWait::until([&] {
            screen = f.find<ClientiScreen>(QStringLiteral("clientiScreen"));
            return screen && !screen->seIncarca() && screen->toti().size() == 6;
        }));
        QListView *list = screen->lista();
        // Turns the view's current row into a client id, since a row number means another client
        // after each search. It gives -1 when there is no current row; a row beyond the shown list
        // gives -1 too, because value() then returns an empty client.
        auto currentId = [&] {
            const QModelIndex i = list->currentIndex();
            return i.isValid() ? screen->afisati().value(i.row()).id.value_or(-1) : qint64(-1);
        };
        // Reads the selection apart from the current index: the two are separate in Qt's views,
        // and a current row that is not selected would look like no choice to the user.
        auto selectedId = [&] {
            const QModelIndexList rows = list->selectionModel()->selectedRows();
            return rows.isEmpty() ? qint64(-1) : screen->afisati().value(rows.first().row()).id.value_or(-1);
        };
        list->setFocus();
        list->setCurrentIndex(list->model()->index(3, 0)); // Popa Ion
        QCOMPARE(currentId(), qint64(4));
        QCOMPARE(selectedId(), qint64(4));
        auto *search = f.find<QLineEdit>(QStringLiteral("clientiCautare"));
        QTest::keyClicks(search, QStringLiteral("p"));
        // Client 2 matches through its function, "Profesor". The codes PJ and PF also hold a p,
        // yet clients 1, 5 and 6 drop out, so the kind is not part of the searched text.
        WAIT_COMPARE(ids(screen->afisati()), (QList<qint64>{2, 3, 4}));
        QCOMPARE(currentId(), qint64(4));
        QCOMPARE(selectedId(), qint64(4));
        QTest::keyClick(search, Qt::Key_Backspace);
        WAIT_COMPARE(screen->afisati().size(), 6);
        // The client has moved from row 2 of three to row 3 of six. Keeping the row number instead
        // of the client would have made id 3 current here.
        QCOMPARE(currentId(), qint64(4));
        list->setCurrentIndex(list->model()->index(2, 0)); // Papetăria
        QCOMPARE(selectedId(), qint64(3));
        QTest::keyClicks(search, QStringLiteral("io"));
        WAIT_COMPARE(ids(screen->afisati()), (QList<qint64>{2, 4}));
        // Client 3 was current and no longer matches. Both neighbours, 2 and 4, are still shown,
        // and the later one wins.
        QCOMPARE(currentId(), qint64(4));
        QCOMPARE(selectedId(), qint64(4));
        QTest::keyClicks(search, QStringLiteral("nes"));
        WAIT_COMPARE(ids(screen->afisati()), (QList<qint64>{2}));
        // The text is now "iones". Client 4 goes and no later one is shown, so the choice falls
        // back to the one before it.
        QCOMPARE(currentId(), qint64(2));
        QCOMPARE(selectedId(), qint64(2));
        QTest::keyClicks(search, QStringLiteral("z"));
        WAIT_COMPARE(ids(screen->afisati()), QList<qint64>());
        // With an empty list there is no current client left.
        QCOMPARE(currentId(), qint64(-1));
    }

    void staffImport()
    {
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("secretar")));
        f.push(QStringLiteral("/contracte?ecran=clienti"));
        QVERIFY(TestWait::until([&] {
            auto *s = f.find<ClientiScreen>(QStringLiteral("clientiScreen"));
            return s && !s->seIncarca();
        }));
        auto *screen = f.find<ClientiScreen>(QStringLiteral("clientiScreen"));
        auto *button = f.find<QPushButton>(QStringLiteral("refreshCadre"));
        QCOMPARE(button->toolTip(), QStringLiteral("Aduce cadrele din VELATRO3 și le adaugă ca PF dacă lipsesc"));
        // Looked up on each use, because each run brings its own message and the one before it is
        // gone.
        auto result = [&] { return f.find<QLabel>(QStringLiteral("refreshCadreMesaj")); };
        // Tells whether the progress window of the import is on screen. It is looked for among the
        // top-level windows, as it is not inside the main one.
        auto waitShown = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("refreshCadreProgres") && w->isVisible())
                    return true;
            return false;
        };
        // The sample staff are four: two are new, one is already a client and one fails, 2 + 1 + 1
        // = 4. On the second run the two added before count as existing, so it reads 0 + 3 + 1 =
        // 4.
        const QString first = QStringLiteral("• Cadre noi adăugate: 2\n• Existau deja: 1\n• Cadre din VELATRO3: 4\n• Erori: 1");
        const QString second = QStringLiteral("• Cadre noi adăugate: 0\n• Existau deja: 3\n• Cadre din VELATRO3: 4\n• Erori: 1");
        for (const QString &expected : {first, second}) {
            // Makes the checks by last() below speak of this run; otherwise the requests of the
            // first run would satisfy them in the second.
            f.server().clearRequests();
            QVERIFY(f.click(QStringLiteral("refreshCadre")));
            // Checked right after the click: the button is off while the import runs, so a second
            // one cannot be started with it.
            QVERIFY(!button->isEnabled());
            QVERIFY(TestWait::until([&] { return result() != nullptr; }));
            QCOMPARE(result()->property("plainMessage").toString(), expected);
            QCOMPARE(result()->window()->windowTitle(), QStringLiteral("Sincronizare completă"));
            // The import takes two steps: the staff are read from the secretariat, then sent on to
            // the contracts back end. Both requests must be there.
            QVERIFY(f.server().last(QStringLiteral("sync_cadre_pf")));
            QCOMPARE(f.server().last(QStringLiteral("cadre_pentru_contracte"))->header("X-Judet"), QByteArray("bc"));
            if (expected == first)
                shots(f, QStringLiteral("contracte_import"), result()->window());
            QVERIFY(f.click(QStringLiteral("refreshCadreOk")));
            // The list is loaded again after the import, so the message, the button and the list
            // all have to come to rest before it is counted and the next run starts.
            QVERIFY(TestWait::until([&] { return result() == nullptr && button->isEnabled() && !screen->seIncarca(); }));
            // Three sample clients and the two added by the first run. The second run adds none,
            // so the number is the same both times.
            QCOMPARE(screen->toti().size(), 5);
            // The wait is gone with the work: nothing modal keeps the window from the user.
            QVERIFY(TestWait::until([&] { return !waitShown() && !QApplication::activeModalWidget(); }));
        }
        // No eligible staff: nothing goes to the contracts back end.
        f.server().on(kSec, QStringLiteral("cadre_pentru_contracte"), fake::Reply::ok(json::object{{"cadre", json::array{}}}));
        f.server().clearRequests();
        QVERIFY(f.click(QStringLiteral("refreshCadre")));
        QVERIFY(TestWait::until([&] { return result() != nullptr; }));
        QCOMPARE(result()->window()->windowTitle(), QStringLiteral("Niciun cadru găsit"));
        QCOMPARE(result()->property("plainMessage").toString(),
                 QStringLiteral("Nu există cadre cu CNP valid și încadrare în această școală."));
        // The record was cleared before the click, so this speaks of the run that found no staff.
        QVERIFY(!f.server().last(QStringLiteral("sync_cadre_pf")));
        QVERIFY(f.click(QStringLiteral("refreshCadreOk")));
        // A failure shows its message.
        f.server().on(kSec, QStringLiteral("cadre_pentru_contracte"),
                      fake::Reply::json(R"({"success":false,"message":"Server ocupat"})"));
        // The message of the run before has to be gone, or the wait after the click would be met
        // by the old one.
        QVERIFY(TestWait::until([&] { return result() == nullptr; }));
        QVERIFY(f.click(QStringLiteral("refreshCadre")));
        QVERIFY(TestWait::until([&] { return result() != nullptr; }));
        QCOMPARE(result()->window()->windowTitle(), QStringLiteral("Sincronizare eșuată"));
        QCOMPARE(result()->property("plainMessage").toString(), QStringLiteral("Server ocupat"));
        QVERIFY(f.click(QStringLiteral("refreshCadreOk")));
        // A failed import must also take its progress window away and leave no modal window
        // behind.
        QVERIFY(TestWait::until([&] { return !waitShown() && !QApplication::activeModalWidget(); }));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc is included below because
// the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestContracteClienti)
#include "test_contracte_clienti.moc"
