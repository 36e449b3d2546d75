// The outgoing letters against the sample platform, as the `contracte`
// subscriber: the list (order, chips, search, delete of a draft, the
// duplicate dialog and the module copy on the wire), the preview (one
// signer, saved content with its signer's entry, the status kept, PDF and
// Word on the Desktop, read back). VELATRO_SHOTS_DIR saves pictures.
#include "core/async.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "docx_reader.h"
#include "fake_tools.h"
#include "gui_fixture.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/adrese_screens.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "modules/contracte/screens/documente_lista_screen.h"
#include "test_env.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace Contracte;

namespace {
const QString kAdrese = QStringLiteral("/contracte_admin/api/adrese.php");

bool openAs(GuiFixture &f)
{
    if (!f.start() || !f.signIn(UserType::velatro3, QStringLiteral("contracte")))
        return false;
    f.open(QStringLiteral("/contracte"));
    return QTest::qWaitFor([&] { return f.find<DashboardScreen>(QStringLiteral("contracteDashboard")) != nullptr; });
}

AdreseService svc(GuiFixture &f) { return AdreseService(*f.ctx().find<ContracteAdminService>()); }

DocumenteListScreen *openList(GuiFixture &f)
{
    f.find<DashboardScreen>(QStringLiteral("contracteDashboard"))->select(Navigation::adrese);
    DocumenteListScreen *s = nullptr;
    (void)QTest::qWaitFor([&] {
        s = f.find<DocumenteListScreen>(QStringLiteral("adreseListScreen"));
        return s && !s->seIncarca();
    });
    return s;
}

QStringList numbers(DocumenteListScreen *s)
{
    QStringList out;
    for (const RandDocument &r : s->afisate())
        out << r.numar;
    return out;
}

// The card of the letter numbered `numar`, as now shown.
QWidget *cardOf(GuiFixture &f, DocumenteListScreen *s, const QString &numar)
{
    const int i = numbers(s).indexOf(numar);
    return i < 0 ? nullptr : f.find<QWidget>(QStringLiteral("adreseCard_%1").arg(i));
}

std::optional<Adresa> stored(GuiFixture &f, qint64 id)
{
    const Listing<Adresa> l = Async::waitFor(svc(f).getAdrese());
    for (const Adresa &a : l.items)
        if (a.id == id)
            return a;
    return std::nullopt;
}

AdresaPreviewScreen *openPreview(GuiFixture &f, qint64 id)
{
    const std::optional<Adresa> a = stored(f, id);
    if (!a)
        return nullptr;
    const json::object got = Async::waitFor(svc(f).getAdresaModule(id));
    PrevizualizareAdresaArgs args{*a, {}, std::nullopt};
    for (const json::value &v : got.at("data").as_array())
        args.module << v.as_object();
    f.router().pushScreen(QStringLiteral("/contracte"), keyAdresaPrevizualizare, {{QStringLiteral("previzualizare"), QVariant::fromValue(args)}});
    AdresaPreviewScreen *p = nullptr;
    (void)QTest::qWaitFor([&] {
        p = qobject_cast<AdresaPreviewScreen *>(f.router().currentScreen());
        return p && !p->loading();
    });
    return p;
}

MessageBar *bar(QWidget *p, const QString &name) { return p->findChild<MessageBar *>(name); }

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestContracteAdrese : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    void cleanup() { Clock::setForTests({}); }

    // Later dates first, equal dates by number, undated last; the chips,
    // the search, and the delete button of drafts only.
    void list()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        f.window().resize(1366, 768);
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        QCOMPARE(numbers(s), (QStringList{"13/2026", "12/2026", "7/2026", "A-9"}));
        QWidget *sent = cardOf(f, s, QStringLiteral("13/2026"));
        QVERIFY(sent);
        QCOMPARE(sent->findChild<QLabel *>(QStringLiteral("cardLinie1"))->text(), QStringLiteral("13/2026 • 02/03/2026"));
        QCOMPARE(sent->findChild<QLabel *>(QStringLiteral("cardLinie2"))->text(), QStringLiteral("SC Transport Elevi SRL"));
        QCOMPARE(sent->findChild<QLabel *>(QStringLiteral("cardStatus"))->text(), QStringLiteral("Trimisă"));
        QVERIFY(!sent->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        QWidget *draft = cardOf(f, s, QStringLiteral("A-9"));
        QVERIFY(draft->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        QCOMPARE(draft->findChild<QLabel *>(QStringLiteral("cardLinie1"))->text(), QStringLiteral("A-9 • "));
        f.shot(QStringLiteral("adrese_lista_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("adrese_lista_800"));

        QVERIFY(f.click(QStringLiteral("adreseFiltru_arhivata")));
        QTRY_COMPARE(numbers(s), QStringList{"7/2026"});
        QTRY_VERIFY(f.click(QStringLiteral("adreseFiltru_toate")));
        QTRY_COMPARE(numbers(s).size(), 4);
        QVERIFY(f.type(QStringLiteral("adreseCautare"), QStringLiteral(" TRANSPORT ")));
        QCOMPARE(numbers(s), QStringList{"13/2026"});
        QVERIFY(f.type(QStringLiteral("adreseCautare"), QStringLiteral("nimic")));
        QVERIFY(f.find<QLabel>(QStringLiteral("adreseGol"))->isVisible());
        QCOMPARE(f.text(QStringLiteral("adreseGol")), QStringLiteral("Nicio adresă"));
    }

    // The question names the letter; "Nu" sends nothing, "Da, șterge"
    // sends the id and reloads; a refusal keeps the list.
    void deleteDraft()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        Dialogs::setNextConfirm(false);
        QWidget *card = cardOf(f, s, QStringLiteral("12/2026"));
        GuiFixture::click(card->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        QCOMPARE(f.server().count(QStringLiteral("delete")), 0);

        f.server().on(kAdrese, QStringLiteral("delete"), fake::Reply::json(R"({"success":false,"message":"Adresa e folosită."})"));
        Dialogs::setNextConfirm(true);
        GuiFixture::click(cardOf(f, s, QStringLiteral("12/2026"))->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        QTRY_COMPARE(s->bar()->text(), QStringLiteral("Adresa e folosită."));
        QCOMPARE(s->bar()->level(), MessageBar::Level::Error);
        QCOMPARE(numbers(s).size(), 4);

        f.server().clearScript();
        Dialogs::setNextConfirm(true);
        GuiFixture::click(cardOf(f, s, QStringLiteral("12/2026"))->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        QTRY_COMPARE(s->bar()->text(), QStringLiteral("Adresă ștearsă"));
        QCOMPARE(f.server().last(QStringLiteral("delete"))->bodyText("id"), QStringLiteral("1"));
        QTRY_COMPARE(numbers(s), (QStringList{"13/2026", "7/2026", "A-9"}));
    }

    // The dialog proposes the next number and today; the copy is a draft
    // without signature; the source's modules follow it in their order only
    // when there are any; a refused module copy is a warning.
    void duplicate_data()
    {
        QTest::addColumn<QString>("numar");
        QTest::addColumn<bool>("refuseModules");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("modules"); // set_module's list, "" when none is sent
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("message");
        QTest::newRow("with modules") << "12/2026" << false << "12/2027" << R"([{"modul_id":1,"ordine":0},{"modul_id":2,"ordine":1}])"
                                      << int(MessageBar::Level::Success) << "Adresă duplicată";
        QTest::newRow("without modules") << "7/2026" << false << "7/2027" << "" << int(MessageBar::Level::Success) << "Adresă duplicată";
        QTest::newRow("modules refused") << "12/2026" << true << "12/2027" << R"([{"modul_id":1,"ordine":0},{"modul_id":2,"ordine":1}])"
                                         << int(MessageBar::Level::Warning)
                                         << "Adresă duplicată, dar fără module: Modulele nu pot fi modificate acum. Atașați-le din detaliile adresei.";
    }
    void duplicate()
    {
        QFETCH(QString, numar);
        QFETCH(bool, refuseModules);
        QFETCH(QString, proposed);
        QFETCH(QString, modules);
        QFETCH(int, level);
        QFETCH(QString, message);
        Clock::setForTests({QDateTime(QDate(2026, 5, 4), QTime(10, 0)), std::nullopt});
        GuiFixture f;
        QVERIFY(openAs(f));
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = refuseModules;
        // Cancelling sends nothing.
        GuiFixture::click(cardOf(f, s, numar)->findChild<QToolButton *>(QStringLiteral("cardDuplica")));
        QVERIFY(f.waitForDialog(QStringLiteral("duplicareDocumentDialog")));
        QVERIFY(f.click(QStringLiteral("duplicareAnuleaza")));
        QCOMPARE(f.server().count(QStringLiteral("add")), 0);

        GuiFixture::click(cardOf(f, s, numar)->findChild<QToolButton *>(QStringLiteral("cardDuplica")));
        QWidget *d = f.waitForDialog(QStringLiteral("duplicareDocumentDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Duplică adresă"));
        QCOMPARE(f.text(QStringLiteral("duplicareNumar")), proposed);
        QCOMPARE(f.find<DateField>(QStringLiteral("duplicareData"))->displayText(), QStringLiteral("04/05/2026"));
        f.shot(QStringLiteral("adrese_duplicare"), d);
        f.server().clearRequests();
        QVERIFY(f.click(QStringLiteral("duplicareConfirma")));
        QTRY_COMPARE(s->bar()->text(), message);
        QCOMPARE(int(s->bar()->level()), level);
        const fake::Request *add = f.server().last(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->path, kAdrese);
        QCOMPARE(add->bodyText("numar_adresa"), proposed);
        QCOMPARE(add->bodyText("data_adresa"), QStringLiteral("2026-05-04"));
        QCOMPARE(add->bodyText("status"), QStringLiteral("draft"));
        QCOMPARE(add->bodyText("aplica_semnatura"), QStringLiteral("0"));
        QVERIFY(!add->bodyValue("id"));
        QVERIFY(f.server().last(QStringLiteral("get_module")));
        const fake::Request *set = f.server().last(QStringLiteral("set_module"));
        if (modules.isEmpty()) {
            QVERIFY(!set);
        } else {
            QVERIFY(set);
            QCOMPARE(QString::fromUtf8(jr::serialize(*set->bodyValue("module"))), modules);
            QVERIFY(set->bodyValue("adresa_id")->is_number());
        }
        QTRY_VERIFY(numbers(s).contains(proposed));
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = false;
    }

    // One signer: the recipient row from the client, edit mode from the
    // modules; the save sends the signer's entry and updates the letter with
    // its status kept; the reopening reads it back; PDF and Word on the Desktop.
    void preview()
    {
        fake::Tools tools;
        GuiFixture f;
        QVERIFY(openAs(f));
        f.window().resize(1366, 768);
        AdresaPreviewScreen *p = openPreview(f, 3);
        QVERIFY(p);
        QCOMPARE(f.server().last(QStringLiteral("get_content"))->queryValue(QStringLiteral("adresa_id")), QStringLiteral("3"));
        QVERIFY(p->editing());
        QCOMPARE(f.text(QStringLiteral("previewDestinatar")), QStringLiteral("Destinatar:\n"));
        QCOMPARE(f.text(QStringLiteral("previewNumar")), QStringLiteral("Nr. 13/2026"));
        QCOMPARE(f.text(QStringLiteral("previewData")), QStringLiteral("din 02.03.2026"));
        QCOMPARE(f.text(QStringLiteral("previewTitlu")), QStringLiteral("Program transport elevi"));
        QCOMPARE(p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_semnatar"))->placeholderText(), QStringLiteral("Nume semnatar"));
        QCOMPARE(p->findChild<QWidget *>(QStringLiteral("previewSemnatarBloc"))->width(), 260);
        f.shot(QStringLiteral("adresa_preview_edit_1366"), p);
        f.window().resize(800, 600);
        f.shot(QStringLiteral("adresa_preview_edit_800"), p);

        auto *semnatar = p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_semnatar"));
        semnatar->setFocus();
        QTest::keyClicks(semnatar, QStringLiteral("Ion Pop"));
        QVERIFY(f.click(QStringLiteral("previewSave")));
        QTRY_COMPARE(bar(p, QStringLiteral("previewMesaj"))->text(), QStringLiteral("Conținut salvat"));
        QVERIFY(!p->editing());
        const fake::Request *save = f.server().last(QStringLiteral("save_content"));
        QCOMPARE(save->path, kAdrese);
        QCOMPARE(save->bodyText("adresa_id"), QStringLiteral("3"));
        const json::array sent = save->bodyValue("continut")->as_array();
        QCOMPARE(sent.size(), 2u);
        QCOMPARE(jr::serialize(sent[1]),
                 QByteArray(R"({"_semnatari":true,"semnatar":"Ion Pop","functie":"Director,","aplica_semnatura":true,"aplica_stampila":true})"));
        const fake::Request *upd = f.server().last(QStringLiteral("update"));
        QCOMPARE(upd->path, kAdrese);
        QCOMPARE(upd->bodyText("status"), QStringLiteral("trimisa"));
        QCOMPARE(upd->bodyText("aplica_semnatura"), QStringLiteral("1"));

        const QString pdfPath = QDir::homePath() + QStringLiteral("/Desktop/Adresa_13_2026.pdf");
        QFile::remove(pdfPath);
        QVERIFY(f.click(QStringLiteral("previewPdf")));
        QTRY_COMPARE(bar(p, QStringLiteral("previewMesaj"))->text(), QStringLiteral("PDF deschis — folosiți Ctrl+P pentru print"));
        PdfReader r(readAll(pdfPath));
        QVERIFY(r.ok());
        QVERIFY(r.all().contains(QStringLiteral("Nr. 13/2026")));
        QVERIFY(r.all().contains(QStringLiteral("din 02.03.2026")));
        QVERIFY(r.all().contains(QStringLiteral("Ion Pop")));
        QVERIFY(r.all().contains(QStringLiteral("Pagina 1 din 1")));
        QVERIFY(f.click(QStringLiteral("previewWord")));
        QTRY_COMPARE(bar(p, QStringLiteral("previewMesaj"))->text(), QStringLiteral("Word salvat pe Desktop: Adresa_13_2026.docx"));
        const QString xml = DocxReader::partText(readAll(QDir::homePath() + QStringLiteral("/Desktop/Adresa_13_2026.docx")),
                                                 QStringLiteral("word/document.xml"));
        QVERIFY(xml.contains(QStringLiteral("Program transport elevi")));
        QVERIFY(xml.contains(QStringLiteral("Ion Pop")));

        f.router().pop();
        p = openPreview(f, 3);
        QVERIFY(p);
        QVERIFY(!p->editing());
        QCOMPARE(p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_semnatar"))->text(), QStringLiteral("Ion Pop"));
        QVERIFY(p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_semnatar"))->isReadOnly());
        f.shot(QStringLiteral("adresa_preview_read_800"), p);
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("adresa_preview_read_1366"), p);
    }
};

QTEST_MAIN(TestContracteAdrese)
#include "test_contracte_adrese.moc"
