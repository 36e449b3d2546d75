// The contract preview against the sample platform, as the `contracte`
// subscriber, opened from the contract's detail: built from the modules in
// edit mode, edited from the keyboard, saved (the content with its
// signatories' entry, then the contract's update on the wire), reopened
// read-only from the saved content; the PDF and the Word file on the
// Desktop, read back; the signature and stamp menu. VELATRO_SHOTS_DIR
// saves pictures.
#include "core/async.h"
#include "core/session/app_context.h"
#include "docx_reader.h"
#include "fake_tools.h"
#include "contracte_screens_support.h"
#include "gui_fixture.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contract_detail_screen.h"
#include "modules/contracte/screens/contract_preview_screen.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "test_env.h"
#include "private_file_check.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace Contracte;
using namespace ContracteScreensTest;

namespace {
// The admin service comes from the fixture's context, so the module must already be registered
// there: the looked-up pointer is dereferenced at once. The wrapper is returned by value and made
// anew for each call.
ContracteService svc(GuiFixture &f) { return ContracteService(*f.ctx().find<ContracteAdminService>()); }

// Reaches the preview the way a user does: it finds the contract in the listing, pushes its detail
// screen and clicks through. A null result covers an id that is not listed, modules that do not
// finish loading, a refused click and a preview that does not build, so callers check it first. On
// success two screens have been added, the detail and the preview, hence the pairs of pops in the
// tests.
ContractPreviewScreen *openPreview(GuiFixture &f, qint64 id)
{
    const Listing<Contract> l = Async::waitFor(svc(f).getContracte());
    for (const Contract &c : l.items) {
        if (c.id != id)
            continue;
        // The route takes the whole contract, not its id, which is why the listing is fetched
        // first.
        f.router().pushScreen(QStringLiteral("/contracte"), keyContract, {{QStringLiteral("contract"), QVariant::fromValue(c)}});
        auto *d = qobject_cast<ContractDetailScreen *>(f.router().currentScreen());
        // The detail loads its modules asynchronously, and the click is tried only once that has
        // ended. The cast gives null if the push did not bring up a detail screen.
        if (!d || !TestWait::until([d] { return !d->seIncarcaModule(); }) || !f.click(QStringLiteral("contractVizionare")))
            return nullptr;
        ContractPreviewScreen *p = nullptr;
        // The current screen is read again at each poll, since it may still be the detail at
        // first. The signatory field, rather than the screen alone, shows that the preview has its
        // content.
        const bool shown = TestWait::until([&] {
            p = qobject_cast<ContractPreviewScreen *>(f.router().currentScreen());
            return p && p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_prestator"));
        });
        return shown ? p : nullptr;
    }
    return nullptr;
}

QString chip(ContractPreviewScreen *p) { return p->findChild<QToolButton *>(QStringLiteral("previewChip"))->text(); }
MessageBar *bar(ContractPreviewScreen *p) { return p->findChild<MessageBar *>(QStringLiteral("previewMesaj")); }

// Makes a real PNG in memory for the uploads, a single flat colour of the given size. The buffer
// writes straight into the returned array.
QByteArray png(Qt::GlobalColor color, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

} // namespace

// Each test makes its own fixture, logs in through openAs and opens a preview, so none relies on a
// screen left by another. Files on the Desktop can outlast a test, and the tests that look for
// them clear them first.
class TestContractePrevizualizareScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // Edit mode from the modules; typing marks it a draft; saving sends the
    // items and the signatories' entry, then the update; a reopening reads
    // the saved content in read mode.
    void editSaveReopen()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        ContractPreviewScreen *p = openPreview(f, 202);
        QVERIFY(p);
        QVERIFY(p->editing());
        // Only the two modules count here; the signatories become a third entry when the content
        // is sent.
        QCOMPARE(p->items().size(), 2);
        QCOMPARE(chip(p), QStringLiteral("Ciornă"));
        QVERIFY(f.server().last(QStringLiteral("get_content")));
        QCOMPARE(f.server().last(QStringLiteral("get_content"))->queryValue(QStringLiteral("contract_id")), QStringLiteral("202"));
        f.shot(QStringLiteral("preview_edit"), p);

        auto *text = p->findChild<QPlainTextEdit *>(QStringLiteral("previewContinut_0"));
        QVERIFY(text && !text->isReadOnly());
        text->setFocus();
        // Ctrl+End puts the caret after the existing text, so the typed words must come last in
        // what is sent, as checked below.
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral(" Adaugat"));
        auto *functie = p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_beneficiar_functie"));
        functie->setFocus();
        // The existing title is selected so that typing replaces it; otherwise the exact value
        // expected in the request would not match.
        functie->selectAll();
        QTest::keyClicks(functie, QStringLiteral("Presedinte,"));
        QVERIFY(f.click(QStringLiteral("previewSave")));
        // Saving is asynchronous. The message is waited for before the mode, the chip and the
        // recorded requests are read.
        WAIT_COMPARE(bar(p)->text(), QStringLiteral("Conținut salvat"));
        QVERIFY(!p->editing());
        QCOMPARE(chip(p), QStringLiteral("Salvat"));

        const fake::Request *save = f.server().last(QStringLiteral("save_content"));
        QVERIFY(save);
        QCOMPARE(save->bodyText("contract_id"), QStringLiteral("202"));
        const json::array sent = save->bodyValue("continut")->as_array();
        // Two modules plus the signatories' object, which stands last at index 2.
        QCOMPARE(sent.size(), 3u);
        QVERIFY(jr::text(sent[0].as_object(), "continut").endsWith(QStringLiteral(" Adaugat")));
        // The object is compared as serialized text, so the order of its keys and the unquoted
        // booleans count too. The beneficiary's name is copied from the request itself, so this
        // comparison does not check that name.
        QCOMPARE(jr::serialize(sent[2]),
                 QByteArray(R"({"_semnatari":true,"prestator":"PRESTATORUL DE SERVICII INFORMATICE,","beneficiar":")")
                     + jr::text(sent[2].as_object(), "beneficiar").toUtf8()
                     + QByteArray(R"(","beneficiar_functie":"Presedinte,","aplica_semnatura":false,"aplica_stampila":false})"));
        const fake::Request *upd = f.server().last(QStringLiteral("update"));
        QVERIFY(upd);
        QCOMPARE(upd->bodyText("status"), QStringLiteral("suspendat")); // only a draft turns active
        QCOMPARE(upd->bodyText("id"), QStringLiteral("202"));

        // The first pop leaves the preview and the second the detail, so that openPreview can walk
        // the whole way again with freshly fetched data.
        f.router().pop();
        f.router().pop();
        p = openPreview(f, 202);
        QVERIFY(p);
        // With saved content the screen opens for reading, unlike the first opening, which had
        // none and started in edit mode.
        QVERIFY(!p->editing());
        QCOMPARE(chip(p), QStringLiteral("Salvat"));
        QCOMPARE(p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_beneficiar_functie"))->text(),
                 QStringLiteral("Presedinte,"));
        QVERIFY(p->findChild<QPlainTextEdit *>(QStringLiteral("previewContinut_0"))->isReadOnly());
        f.shot(QStringLiteral("preview_read"), p);
        QVERIFY(f.click(QStringLiteral("previewEdit")));
        QVERIFY(p->editing());
        QVERIFY(!p->findChild<QPlainTextEdit *>(QStringLiteral("previewContinut_0"))->isReadOnly());
    }

    // The PDF and the Word file on the Desktop, replaced when written again;
    // an opener that fails is said so in orange.
    void documents_data()
    {
        // The first column is the exit code the fake opener returns, the second the message level
        // it should lead to. The level is held as an int, and the test casts the bar's level the
        // same way.
        QTest::addColumn<int>("openExit");
        QTest::addColumn<int>("level");
        QTest::newRow("opened") << 0 << int(MessageBar::Level::Success);
        QTest::newRow("not opened") << 1 << int(MessageBar::Level::Warning);
    }
    void documents()
    {
        QFETCH(int, openExit);
        QFETCH(int, level);
        fake::Tools tools;
        // The exit code is set before any export, since the opener runs as part of the click's
        // work.
        tools.openExitCode = openExit;
        GuiFixture f;
        QVERIFY(openAs(f));
        // A Desktop the client has to make is the user's alone.
        QDir(QDir::homePath() + QStringLiteral("/Desktop")).removeRecursively();
        ContractPreviewScreen *p = openPreview(f, 202);
        QVERIFY(p);
        // The unit's key is filled from "Date unitate".
        const QString parti = QStringLiteral("Între LICEUL TEORETIC „VASILE ALECSANDRI” BACĂU și Matei Dan.");
        // The items already hold the unit's name in place of its key, before any export begins.
        QCOMPARE(jr::text(p->items().at(0), "continut"), parti);
        const QString pdfPath = QDir::homePath() + QStringLiteral("/Desktop/Contract_8.pdf");
        const QString docxPath = QDir::homePath() + QStringLiteral("/Desktop/Contract_8.docx");
        // The second round writes over the file of the first. Clearing the bar each time makes the
        // wait see the new message instead of the one left from the round before.
        for (int i = 0; i < 2; ++i) {
            bar(p)->clear();
            QVERIFY(f.click(QStringLiteral("previewPdf")));
            WAIT_VERIFY(!bar(p)->text().isEmpty());
        }
        QCOMPARE(int(bar(p)->level()), level);
        if (openExit == 0)
            QCOMPARE(bar(p)->text(), QStringLiteral("PDF deschis — folosiți Ctrl+P pentru print"));
        else
            QCOMPARE(bar(p)->text(), QStringLiteral("PDF salvat pe Desktop, dar nu a putut fi deschis: ") + pdfPath);
        // The opener is handed the path in both rows; a failing exit code changes the message, not
        // the attempt.
        QVERIFY(tools.opened().join(u' ').contains(pdfPath));
        QCOMPARE(PrivateFileCheck::problem(pdfPath), QString());
        PdfReader r(readAll(pdfPath));
        QVERIFY(r.ok());
        QVERIFY(r.all().contains(QStringLiteral("Contract prestări servicii informatice")));
        // The PDF writes the date with dots, while the Word file below has the same date with
        // dashes.
        QVERIFY(r.all().contains(QStringLiteral("NR: 8 din 01.12.2026")));
        QVERIFY(r.all().contains(QStringLiteral("Pagina 1 din")));
        QVERIFY(r.all().contains(QStringLiteral("VASILE ALECSANDRI")));
        QVERIFY(!r.all().contains(QStringLiteral("[unitate_denumire]")));

        QVERIFY(f.click(QStringLiteral("previewWord")));
        // The bar is not cleared after the PDF, so a text that is merely not empty could still be
        // the old message. The wait therefore asks for one that begins with "Word".
        WAIT_VERIFY(QFile::exists(docxPath) && !bar(p)->text().isEmpty() && bar(p)->text().startsWith(QStringLiteral("Word")));
        if (openExit == 0)
            QCOMPARE(bar(p)->text(), QStringLiteral("Word salvat pe Desktop: Contract_8.docx"));
        else
            QCOMPARE(bar(p)->text(), QStringLiteral("Word salvat pe Desktop, dar nu a putut fi deschis: ") + docxPath);
        WAIT_VERIFY(tools.opened().join(u' ').contains(docxPath));
        QCOMPARE(PrivateFileCheck::problem(docxPath), QString());
        // A Word file is a zip archive, and the contract's text lies in this part of it.
        const QString xml = DocxReader::partText(readAll(docxPath), QStringLiteral("word/document.xml"));
        QVERIFY(xml.contains(QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,")));
        QVERIFY(xml.contains(QStringLiteral("01-12-2026")));
        QVERIFY(xml.contains(QStringLiteral("VASILE ALECSANDRI")));
    }

    // A key no value filled is named before a print or an export: "Nu"
    // writes nothing, "Continuă" writes the file.
    void keysLeftAsked()
    {
        fake::Tools tools;
        GuiFixture f;
        QVERIFY(openAs(f));
        ContractPreviewScreen *p = openPreview(f, 202);
        QVERIFY(p);
        auto *text = p->findChild<QPlainTextEdit *>(QStringLiteral("previewContinut_1"));
        QVERIFY(text);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        // The typed key has no value to fill it, so it is still in brackets when the export looks
        // for leftovers.
        QTest::keyClicks(text, QStringLiteral(" Cod [cod_intern]."));
        const QString pdfPath = QDir::homePath() + QStringLiteral("/Desktop/Contract_8.pdf");
        const QString docxPath = QDir::homePath() + QStringLiteral("/Desktop/Contract_8.docx");
        // The documents test writes these same two paths, so leftovers must go first or the checks
        // on existence would prove nothing.
        QFile::remove(pdfPath);
        QFile::remove(docxPath);
        QString shown;
        // The answer is armed before the click that raises the dialog. Escape counts as a refusal,
        // and the captured text shows that the right dialog came up.
        GuiFixture::keyOnNextDialog(Qt::Key_Escape, &shown);
        QVERIFY(f.click(QStringLiteral("previewPdf")));
        WAIT_COMPARE(shown, QStringLiteral("Câmpuri necompletate"));
        Dialogs::setNextConfirm(false);
        QVERIFY(f.click(QStringLiteral("previewWord")));
        // A file that should not appear cannot be waited for, so pending work is left to finish
        // before its absence is checked.
        QVERIFY(TestWait::settled(f));
        QVERIFY(!QFile::exists(pdfPath) && !QFile::exists(docxPath));
        // The text still holds the same unfilled key; only the answer differs from the refused
        // export.
        Dialogs::setNextConfirm(true);
        QVERIFY(f.click(QStringLiteral("previewWord")));
        WAIT_VERIFY(QFile::exists(docxPath));
    }

    // Without images both choices warn; with both uploaded the stamp alone
    // fills the box, then the signature joins it.
    void signatureMenu()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        // Both images are removed before the preview opens, so that it starts with neither of
        // them.
        Async::waitFor(svc(f).deleteSemnatura());
        Async::waitFor(svc(f).deleteStampila());
        ContractPreviewScreen *p = openPreview(f, 202);
        QVERIFY(p);
        auto *menu = p->findChild<QMenu *>(QStringLiteral("previewSemnaturaOptiuni"));
        QVERIFY(menu);
        // The images load asynchronously, and the menu's choices depend on them, so the wait comes
        // before the first trigger.
        WAIT_VERIFY(p->imaginiIncarcate());
        // Action 0 is the signature and action 1 the stamp, as the two warnings show. The order
        // matters because the test picks them by index.
        menu->actions().at(0)->trigger();
        QCOMPARE(bar(p)->text(), QStringLiteral("Încărcați semnătura din meniul principal (✏️)"));
        QCOMPARE(bar(p)->level(), MessageBar::Level::Warning);
        menu->actions().at(1)->trigger();
        QCOMPARE(bar(p)->text(), QStringLiteral("Încărcați ștampila din meniul principal (✏️)"));
        QVERIFY(!p->findChild<QWidget *>(QStringLiteral("previewSemnaturaBox")));
        f.router().pop();
        f.router().pop();

        Async::waitFor(svc(f).uploadSemnatura(png(Qt::blue, {200, 100})));
        Async::waitFor(svc(f).uploadStampila(png(Qt::red, {100, 100})));
        f.server().clearRequests();
        p = openPreview(f, 202);
        QVERIFY(p);
        WAIT_VERIFY(p->imaginiIncarcate());
        // The menu is looked up again because the earlier pointer belonged to the preview that was
        // popped.
        menu = p->findChild<QMenu *>(QStringLiteral("previewSemnaturaOptiuni"));
        // The bar is emptied so that the check after the stamp can tell that choosing it raised no
        // warning.
        bar(p)->clear();
        menu->actions().at(1)->trigger();
        QVERIFY(p->findChild<QWidget *>(QStringLiteral("previewSemnaturaBox")));
        QVERIFY(bar(p)->text().isEmpty());
        menu->actions().at(0)->trigger();
        QVERIFY(p->findChild<QWidget *>(QStringLiteral("previewSemnaturaBox")));
        f.shot(QStringLiteral("preview_semnatura"), p);
        Async::waitFor(svc(f).deleteSemnatura());
        Async::waitFor(svc(f).deleteStampila());
    }

    // A draft contract turns active on its first saved content, with the
    // signature choice; the rest of the record goes back as it was.
    void draftBecomesActive()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        // The contract is given a module before the screen opens, so that the preview has
        // something to build from.
        Async::waitFor(svc(f).setContractModule(203, {ModulAtasat{4, 0}}));
        ContractPreviewScreen *p = openPreview(f, 203);
        QVERIFY(p);
        QVERIFY(p->editing());
        // Nothing is typed first: a save goes through, and activates the contract, even when the
        // text was left as built.
        QVERIFY(f.click(QStringLiteral("previewSave")));
        WAIT_COMPARE(bar(p)->text(), QStringLiteral("Conținut salvat"));
        const fake::Request *upd = f.server().last(QStringLiteral("update"));
        QVERIFY(upd);
        QCOMPARE(upd->bodyText("id"), QStringLiteral("203"));
        QCOMPARE(upd->bodyText("status"), QStringLiteral("activ"));
        // The number was not touched on this screen; finding it in the request shows that the
        // update carries the other fields along.
        QCOMPARE(upd->bodyText("numar_contract"), QStringLiteral("9"));
    }
};

// The screens are widgets, so this main is the one that sets up a full application object and not
// just an event loop.
QTEST_MAIN(TestContractePrevizualizareScreen)
#include "test_contracte_vizionare.moc"
