// The portfolio status screen against the sample platform: opened from the
// portfolio page, its figures and kinds, the PDF export (saved where chosen
// under a safe name, the user's alone, a planted link replaced, read back),
// its failures and the cancelled save, a failed load, a chosen kind handed
// back to the page, and answers after the screen closed.
#include "test_cadre_support.h"
#include "net_wait.h"

#include "private_file_check.h"

#include "modules/portofoliu/screens/portofoliu_document_wizard.h"
#include "modules/portofoliu/screens/portofoliu_screen.h"
#include "modules/portofoliu/screens/portofoliu_stadiu_card.h"
#include "modules/portofoliu/screens/portofoliu_stadiu_screen.h"
#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/expandable_card.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPdfDocument>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// Tests replace the reply to one action under this path with on(), naming the action as the second
// argument; actions left alone keep the sample replies.
const QString kPort = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");

// Signs in, opens the module and waits for the first load to end. Every failed step gives nullptr
// instead of a QVERIFY, because that macro returns without a value and cannot stand in a function
// that returns a pointer. Callers must check the result.
PortofoliuScreen *page(GuiFixture &f)
{
    if (!signInTeacher(f))
        return nullptr;
    TeacherNav::openModule(QStringLiteral("portofoliu"));
    PortofoliuScreen *p = waitTop<PortofoliuScreen>(f);
    if (!p || !TestWait::until([&] { return !p->isLoading(); }))
        return nullptr;
    return p;
}

// The status page is opened from the unfolded status card.
bool openFromCard(GuiFixture &f)
{
    auto *card = f.find<PortofoliuStadiuCard>(QStringLiteral("stadiuCard"));
    if (!card)
        return false;
    card->setExpanded(true);
    return f.click(QStringLiteral("openStadiu"));
}

// Runs the whole path from sign-in to the status screen. A non-null result says that loading has
// ended, not that it succeeded. A test that needs another status reply must set it between page()
// and openFromCard(), so such tests call those two themselves.
PortofoliuStadiuScreen *openStatus(GuiFixture &f)
{
    if (!page(f) || !openFromCard(f))
        return nullptr;
    PortofoliuStadiuScreen *s = waitTop<PortofoliuStadiuScreen>(f);
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

// Waits for the export to end in whatever way: saved, failed or cancelled. Callers check the
// message bar for the outcome.
bool exported(PortofoliuStadiuScreen *s)
{
    return TestWait::until([&] { return !s->isExporting(); });
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot named with _data
// supplies the rows for its namesake. Each test builds its own GuiFixture, so a reply replaced in
// one test is set on that test's server alone.
class TestPortofoliuStadiu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Runs after every test and every data row, when the local fixture is already destroyed, so
    // that events still queued are delivered before the next one starts.
    void cleanup() { QApplication::processEvents(); }

    // From the portfolio page: the figures, then the PDF saved where chosen,
    // under the server's name made safe.
    void exportSaves()
    {
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        QCOMPARE(f.location(), QStringLiteral("/cadre-portofoliu-stadiu"));
        // 3 of 8 is 37.5 percent, shown as a whole number. The screen takes this figure from the
        // reply and does not work it out from the counts; the numbers in summaryBoxes show this.
        QCOMPARE(f.text(QStringLiteral("stadiuProcent")), QStringLiteral("38%"));
        QCOMPARE(f.text(QStringLiteral("stadiuTotal")), QStringLiteral("3 din 8 tipuri de documente"));
        QCOMPARE(s->findChildren<QWidget *>(QStringLiteral("stadiuSectiune")).size(), 5);
        f.shot(QStringLiteral("portofoliu_stadiu"));
        // True only when the variable is set and not empty, so an ordinary run skips the resizing
        // and its waits.
        if (!qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR")) {
            for (const QSize &size : {QSize(1366, 768), QSize(800, 600)}) {
                f.window().resize(size);
                // Gives the layout time to follow the new window size before the picture is taken.
                QTest::qWait(50);
                f.shot(QStringLiteral("portofoliu_stadiu_%1").arg(size.width()));
            }
        }
        // A link planted under the chosen name is replaced, its target untouched.
        QTemporaryDir dir;
        // The path lies in a temporary folder that is deleted with its contents when dir goes out
        // of scope.
        const QString path = dir.filePath(QStringLiteral("ales.pdf"));
        const QString target = PrivateFileCheck::plantLink(path);
        QVERIFY(!target.isEmpty());
        // The answer to the save dialog has to be set before the click, as nobody is there to
        // choose a file during the test.
        Dialogs::setNextSaveAs(path);
        QVERIFY(s->downloadButton()->isEnabled());
        GuiFixture::click(s->downloadButton());
        // Checked straight after the click, before any wait: the button must be disabled by the
        // click itself, or a second click could start another export.
        QVERIFY(!s->downloadButton()->isEnabled()); // busy until the answer
        QVERIFY(f.server().waitFor(QStringLiteral("portofoliu_stadiu_pdf")));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("✓ PDF stadiu salvat")));
        QVERIFY(s->downloadButton()->isEnabled());
        // The suggested name and the chosen one are independent: the dialog offers this name,
        // while the file is written to ales.pdf.
        QCOMPARE(s->lastSuggestedName(), QStringLiteral("Stadiu_portofoliu_Georgescu_Mihai.pdf"));
        // An empty string means that no problem was found with the file.
        QCOMPARE(PrivateFileCheck::problem(path), QString());
        // Had the export written through the link, the bytes would have landed in the target and
        // changed it.
        QVERIFY(PrivateFileCheck::untouched(target));
        QPdfDocument pdf;
        // Loading the file again shows that the decoded bytes reached the disk as a readable PDF.
        // Page numbers start at 0, so getAllText(0) reads the only page.
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(pdf.getAllText(0).text().contains(QStringLiteral("Stadiu portofoliu: 10 documente")));
    }

    void exportFailures_data()
    {
        // An empty value marks the row in which the server refuses the request; the others are
        // parsed as the data of a successful reply.
        QTest::addColumn<QByteArray>("reply"); // the data member, as JSON
        QTest::addColumn<bool>("dialogAsked");
        QTest::addColumn<QString>("message");
        // A missing base64 member and an empty one must end in the same message, and neither may
        // open the save dialog.
        QTest::newRow("no base64") << QByteArray(R"({"nume_fisier":"a.pdf"})") << false << "Eroare export: Exception: PDF gol";
        QTest::newRow("empty base64") << QByteArray(R"({"nume_fisier":"a.pdf","base64":""})") << false
                                      << "Eroare export: Exception: PDF gol";
        QTest::newRow("invalid base64") << QByteArray(R"({"base64":"@@@ nu e base64"})") << false
                                        << "Eroare export: Conținutul PDF primit nu este Base64 valid.";
        QTest::newRow("refused") << QByteArray() << false << "Eroare export: Exception: PDF indisponibil";
        // This content passes the Base64 check, so the export gets as far as the dialog and fails
        // only at the write. The reply has no nume_fisier, yet a suggested name is still expected,
        // so a missing name must not stop the export.
        QTest::newRow("cannot write") << QByteArray(R"({"base64":"JVBERi0xLjQK"})") << true
                                      << "Eroare export: Fișierul nu a putut fi scris";
    }
    void exportFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, dialogAsked);
        QFETCH(QString, message);
        GuiFixture f;
        // The refusal needs its own branch because bj::parse throws on empty input. Either reply
        // can be set before the screen opens, since the PDF is requested only by the click.
        if (reply.isEmpty()) {
            f.server().on(kPort, QStringLiteral("portofoliu_stadiu_pdf"), fake::Reply::refused(QStringLiteral("PDF indisponibil")));
        } else {
            f.server().on(kPort, QStringLiteral("portofoliu_stadiu_pdf"),
                          fake::Reply::ok(bj::parse(std::string_view(reply.constData(), size_t(reply.size())))));
        }
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        // A folder that does not exist: the write fails.
        Dialogs::setNextSaveAs(QStringLiteral("/nonexistent-folder/x/stadiu.pdf"));
        GuiFixture::click(s->downloadButton());
        // Compares only the beginning, so a row may leave out details that follow the fixed part
        // of the message.
        QVERIFY(TestWait::until([&] { return s->messageBar()->text().startsWith(message); }));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
        QVERIFY(exported(s));
        QVERIFY(s->downloadButton()->isEnabled());
        // A name is suggested only when the save dialog opens.
        QCOMPARE(!s->lastSuggestedName().isEmpty(), dialogAsked);
    }

    // A cancelled save: no message, the action enabled again.
    void cancelledSave()
    {
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        // std::nullopt stands for a user who closes the dialog without choosing a file.
        Dialogs::setNextSaveAs(std::nullopt);
        GuiFixture::click(s->downloadButton());
        // The dialog comes after the PDF has been fetched, so even a cancelled save sends the
        // request.
        QVERIFY(f.server().waitFor(QStringLiteral("portofoliu_stadiu_pdf")));
        QVERIFY(exported(s));
        // The next check expects nothing to appear; the pause gives a late message the chance to
        // show up and fail it.
        QTest::qWait(50);
        QCOMPARE(s->messageBar()->text(), QString());
        QVERIFY(s->downloadButton()->isEnabled());
    }

    void failedLoad()
    {
        GuiFixture f;
        QVERIFY(page(f));
        // Set only after page() has finished, so the portfolio page loads with the usual replies
        // and the refusal meets the request of the status screen.
        f.server().on(kPort, QStringLiteral("portofoliu_stadiu"), fake::Reply::refused(QStringLiteral("Stadiu indisponibil")));
        f.server().clearRequests();
        QVERIFY(openFromCard(f));
        PortofoliuStadiuScreen *s = waitTop<PortofoliuStadiuScreen>(f);
        QVERIFY(s);
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Eroare încărcare stadiu: Exception: Stadiu indisponibil")));
        // Not waited for: by the time the error is shown, the screen must already have left its
        // loading state.
        QVERIFY(!s->isLoading());
        // After a failed load there is no status object, and the text checked below appears in
        // place of the figures.
        QVERIFY(!s->status());
        QCOMPARE(f.text(QStringLiteral("stadiuEroare")), QStringLiteral("Eroare date."));
    }

    // "Generează acum" closes the screen and hands the kind to the page;
    // back hands nothing.
    void kindHandedBack()
    {
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        // The status screen is the last widget of the stack, at count() - 1, so the page that
        // opened it is at count() - 2. With three widgets these are indexes 2 and 1. The cast
        // gives nullptr if another kind of widget is there.
        auto *p = qobject_cast<PortofoliuScreen *>(f.router().view()->widget(f.router().view()->count() - 2));
        QVERIFY(p);
        QStringList chosen;
        // Every emission is kept, so the list shows both which kind was handed back and how many
        // times.
        connect(p, &PortofoliuScreen::kindChosen, this, [&](const QString &k) { chosen << k; });
        // The kinds show once their sections are unfolded.
        for (ExpandableCard *c : s->findChildren<ExpandableCard *>(QStringLiteral("stadiuSectiune")))
            c->setExpanded(true);
        QVERIFY(f.find(QStringLiteral("genereaza_proiect_lectie")));
        QVERIFY(!f.find(QStringLiteral("genereaza_fisa_progres")));               // exists already
        QVERIFY(!f.find(QStringLiteral("genereaza_planificare_calendaristica"))); // not made by the platform
        QVERIFY(f.click(QStringLiteral("genereaza_raport_final_diriginte")));
        QVERIFY(TestWait::until([&] { return !chosen.isEmpty(); }));
        // Comparing the whole list also proves that one click emitted the signal once.
        QCOMPARE(chosen, QStringList{QStringLiteral("raport_final_diriginte")});
        // The page goes on to generate that kind.
        auto *w = waitTop<PortofoliuDocumentWizard>(f);
        QVERIFY(w);
        QCOMPARE(w->steps().size(), 2);
        f.router().pop();
        // Compares the pointer, not just the type: the same page must come back, since the signal
        // connection above belongs to that object.
        QVERIFY(TestWait::until([&] { return top<PortofoliuScreen>(f) == p; }));

        QVERIFY(openFromCard(f));
        QVERIFY(waitTop<PortofoliuStadiuScreen>(f));
        QVERIFY(f.click(QStringLiteral("appBarBack")));
        QVERIFY(TestWait::until([&] { return top<PortofoliuScreen>(f) == p; }));
        // Leaves time for a stray signal after going back; the count must still be 1 from the
        // first visit.
        QTest::qWait(50);
        QCOMPARE(chosen.size(), 1);
    }

    // Each kind's row on the page: icon, grey title when not made by the
    // platform, badge, count, date without its time, "· în lucru", and
    // "Generează acum" only for a missing kind the platform makes.
    void kindRows_data()
    {
        // The code selects the row to check. Empty docs or data stand for a label that is absent
        // or has no text, while the last two columns say whether a widget exists at all.
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("docs");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("inLucru");
        QTest::addColumn<bool>("genereaza");
        // A kind that already has a document can still be one the platform does not make: the
        // title is grey and marked as in progress, although the icon says it exists.
        QTest::newRow("exists, one doc") << "cv_europass"
                                         << "stadiuOk" << true << "OBLIG"
                                         << "1 doc"
                                         << "· 2025-12-01" << true << false;
        QTest::newRow("exists, two docs") << "fisa_progres"
                                          << "stadiuOk" << false << "OBLIG"
                                          << "2 docs"
                                          << "· 2026-10-30" << false << false;
        // Only a missing mandatory kind gets the stadiuLipsa icon; missing recommended and
        // optional ones below get stadiuGol. There is no button, because the grey title marks a
        // kind the platform does not make.
        QTest::newRow("mandatory missing") << "planificare_calendaristica"
                                           << "stadiuLipsa" << true << "OBLIG"
                                           << ""
                                           << "" << true << false;
        QTest::newRow("recommended missing, made") << "raport_final_diriginte"
                                                   << "stadiuGol" << false << "RECOM"
                                                   << ""
                                                   << "" << false << true;
        QTest::newRow("optional") << "pv_sedinta_parinti"
                                  << "stadiuGol" << true << "opt"
                                  << ""
                                  << "" << true << false;
        // The flag arrives as a number here, and as a boolean for implementat in the next row;
        // both spellings must be read as true.
        QTest::newRow("exista as 1") << "certificat_formare"
                                     << "stadiuOk" << true << "RECOM"
                                     << "3 docs"
                                     << "· 2026-03-14" << true << false;
        QTest::newRow("implementat as true") << "raport_activitate_cerc"
                                             << "stadiuGol" << false << "RECOM"
                                             << ""
                                             << "" << false << true;
    }
    void kindRows()
    {
        QFETCH(QString, cod);
        QFETCH(QString, icon);
        QFETCH(bool, grey);
        QFETCH(QString, badge);
        QFETCH(QString, docs);
        QFETCH(QString, data);
        QFETCH(bool, inLucru);
        QFETCH(bool, genereaza);
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        QWidget *row = nullptr;
        // The section cards are still folded at this point. That does not matter, because
        // findChildren walks the object tree and ignores visibility.
        for (QWidget *w : s->findChildren<QWidget *>(QStringLiteral("stadiuTip")))
            if (w->property("cod").toString() == cod)
                row = w;
        QVERIFY(row);
        // Gives nullptr when the row has no such label. The icon, title and badge are expected in
        // every row and are used directly; the other labels are optional and are tested first.
        auto label = [&](const char *name) { return row->findChild<QLabel *>(QString::fromLatin1(name)); };
        QCOMPARE(label("stadiuTipIcon")->property("icon").toString(), icon);
        // Greyness is read from the style sheet: the title is grey when it carries the hint colour
        // of the theme.
        QCOMPARE(label("stadiuTipTitlu")->styleSheet().contains(AppTheme::textHint.name()), grey);
        QCOMPARE(label("stadiuTipInsigna")->text(), badge);
        QCOMPARE(label("stadiuTipDocs") ? label("stadiuTipDocs")->text() : QString(), docs);
        QCOMPARE(label("stadiuTipData") ? label("stadiuTipData")->text() : QString(), data);
        QCOMPARE(label("stadiuTipInLucru") != nullptr, inLucru);
        // The button's object name ends in the kind's code, so a button made for another kind
        // would not match.
        QCOMPARE(row->findChild<QToolButton *>(QStringLiteral("genereaza_") + cod) != nullptr, genereaza);
    }

    // The summary's boxes appear only for counts above 0; the band colours
    // the figure, the bars and the section badges at their edges.
    void summaryBoxes_data()
    {
        QTest::addColumn<int>("procent");
        QTest::addColumn<int>("oblig");
        QTest::addColumn<int>("recom");
        QTest::addColumn<QString>("obligText"); // "" for no box
        QTest::addColumn<QString>("recomText");
        // The percentages sit on both sides of the band edges: 39 and 40, then 69 and 70. The
        // counts cover the singular with 1 and the plural with 2 and 4.
        QTest::newRow("39, both") << 39 << 2 << 1 << "Lipsesc 2 documente OBLIGATORII"
                                  << "Lipsește 1 document recomandat";
        QTest::newRow("40, none") << 40 << 0 << 0 << ""
                                  << "";
        QTest::newRow("69, recommended only") << 69 << 0 << 4 << ""
                                              << "Lipsesc 4 documente recomandate";
        QTest::newRow("70, mandatory only") << 70 << 1 << 0 << "Lipsește 1 document OBLIGATORIU"
                                            << "";
        // Romanian puts "de" between the number and the noun from 20 on: "2 documente", but "20 de
        // documente".
        QTest::newRow("20 mandatory") << 10 << 20 << 0 << "Lipsesc 20 de documente OBLIGATORII"
                                      << "";
    }
    void summaryBoxes()
    {
        QFETCH(int, procent);
        QFETCH(int, oblig);
        QFETCH(int, recom);
        QFETCH(QString, obligText);
        QFETCH(QString, recomText);
        GuiFixture f;
        QVERIFY(page(f));
        // The counts deliberately disagree with the percentage: 4 of 9 would be 44 and 1 of 3
        // would be 33, yet the row's own value is expected in both places. A screen that computed
        // the figures itself would fail here.
        bj::object st{
            {"procent_global", procent},
            {"stats", {{"existente", 4}, {"total", 9}, {"obligatorii_lipsa", oblig}, {"recomandate_lipsa", recom}}},
            {"sectiuni",
             bj::array{bj::object{{"cod", "a"}, {"eticheta", "Documente"}, {"procent", procent}, {"total", 3}, {"existente", 1}}}}};
        f.server().on(kPort, QStringLiteral("portofoliu_stadiu"), fake::Reply::ok(st));
        QVERIFY(openFromCard(f));
        PortofoliuStadiuScreen *s = waitTop<PortofoliuStadiuScreen>(f);
        QVERIFY(s);
        QVERIFY(TestWait::until([&] { return !s->isLoading(); }));
        // The expected colour comes from the same functions that define the bands, so changing a
        // colour needs no edit here. The figure's bar and the section's bar must both use it.
        const QColor band = culoareBanda(PortofoliuStadiu::banda(procent));
        QCOMPARE(f.text(QStringLiteral("stadiuProcent")), QStringLiteral("%1%").arg(procent));
        QCOMPARE(f.text(QStringLiteral("stadiuTotal")), QStringLiteral("4 din 9 tipuri de documente"));
        QVERIFY(s->findChild<QWidget *>(QStringLiteral("stadiuBara"))->styleSheet().contains(band.name()));
        QCOMPARE(f.text(QStringLiteral("stadiuSectiuneProcent")), QStringLiteral("%1% (1/3)").arg(procent));
        QVERIFY(s->findChild<QWidget *>(QStringLiteral("stadiuSectiuneBara"))->styleSheet().contains(band.name()));
        auto *o = s->findChild<QLabel *>(QStringLiteral("stadiuLipsaObligatoriiText"));
        auto *r = s->findChild<QLabel *>(QStringLiteral("stadiuLipsaRecomandateText"));
        // A box that was not created counts as an empty text, which is how the rows describe a
        // count of 0.
        QCOMPARE(o ? o->text() : QString(), obligText);
        QCOMPARE(r ? r->text() : QString(), recomText);
        QVERIFY(f.find<QWidget>(QStringLiteral("stadiuLegenda")));
        QCOMPARE(f.text(QStringLiteral("stadiuNota")),
                 QStringLiteral("Lista de referință e orientativă conform Anexei 1 OMEC 3858/2026 (art. 6 alin. 2)."));
        // Section cards start folded; a section without kinds shows no rows.
        auto *sec = s->findChild<ExpandableCard *>(QStringLiteral("stadiuSectiune"));
        QVERIFY(sec && !sec->isExpanded());
        // The section in this reply has no list of kinds at all, and the screen must accept that.
        QVERIFY(s->findChildren<QWidget *>(QStringLiteral("stadiuTip")).isEmpty());
        // One picture is enough, and this is the row that has both boxes.
        if (procent == 39)
            f.shot(QStringLiteral("portofoliu_stadiu_boxes"));
    }

    // A keyboard pass: Tab reaches a section, Enter unfolds it, Tab reaches
    // "Generează acum", Space hands its kind back.
    void keyboardPass()
    {
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        QList<ExpandableCard *> secs = s->findChildren<ExpandableCard *>(QStringLiteral("stadiuSectiune"));
        QCOMPARE(secs.size(), 5);
        // Relies on the sections being found in the order they were created, so index 2 is the
        // third of the five.
        ExpandableCard *c = secs.at(2); // "c": the class master's kinds
        f.window().activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the key presses below
        // would have no receiver.
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        QVERIFY(c->isExpanded());
        auto *gen = c->findChild<QToolButton *>(QStringLiteral("genereaza_raport_final_diriginte"));
        // isVisible() is true only when all parents are shown too, so this confirms that Enter
        // really unfolded the section.
        QVERIFY(gen && gen->isVisible());
        f.shot(QStringLiteral("portofoliu_stadiu_rows"));
        // Each Tab goes to whichever widget has the focus at that moment. The limit of 20 makes an
        // unreachable button fail in the comparison below instead of looping forever.
        for (int i = 0; i < 20 && QApplication::focusWidget() != gen; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), gen);
        // Space closes the screen, which may delete it. The guarded pointer turns null in that
        // case, and s is afterwards only compared, never dereferenced.
        QPointer<PortofoliuStadiuScreen> alive(s);
        QTest::keyClick(gen, Qt::Key_Space);
        QVERIFY(TestWait::until([&] { return alive.isNull() || top<PortofoliuStadiuScreen>(f) != s; }));
    }

    void closedBeforeAnswer()
    {
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        auto held = std::make_unique<QObject>(); // answered once the screen is gone
        // The server holds this reply back until the given object is destroyed, which lets the
        // test choose the moment of the answer.
        f.server().on(kPort, QStringLiteral("portofoliu_stadiu_pdf"), fake::Reply::refused(QStringLiteral("x")).until(held.get()));
        GuiFixture::click(s->downloadButton());
        // The request must have reached the server before the screen closes; otherwise there would
        // be no pending answer to test.
        QVERIFY(f.server().waitFor(QStringLiteral("portofoliu_stadiu_pdf")));
        QPointer<PortofoliuStadiuScreen> alive(s);
        f.router().pop();
        // Waits for the screen to be deleted, not just taken off the stack, so that the answer
        // arrives when its receiver no longer exists.
        QVERIFY(TestWait::until([&] { return alive.isNull(); }));
        // Destroying the object releases the reply. The next line waits for it to be taken, so the
        // check at the end does not run too early.
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
        auto *p = top<PortofoliuScreen>(f);
        QVERIFY(p);
        // The refusal must not surface on the page that is now on top.
        QCOMPARE(p->messageBar()->text(), QString());
    }
};

// Supplies main() with a QApplication, since widgets are used. The .moc file has to be included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestPortofoliuStadiu)
#include "test_portofoliu_stadiu.moc"
