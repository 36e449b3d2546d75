// The schema-driven document wizard against the sample platform over
// loopback: a schema kind opened from the portfolio and filled in through
// every field kind (a file attached) up to the result view and the listed
// document; what the generation request carries when no student or no class
// step is used; the checks that keep a step (nothing sent); the maximum
// selection; the result variants and the opening of addresses (refusals
// included); a malformed schema; answers after the wizard closed.
#include "test_cadre_support.h"
#include "answer_at_once.h"
#include "net_wait.h"

#include "core/json/json_read.h"
#include "modules/portofoliu/screens/portofoliu_common.h"
#include "modules/portofoliu/screens/portofoliu_screen.h"
#include "modules/portofoliu/screens/portofoliu_wizard_schema.h"
#include "ui/dialogs.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// Path half of the key under which a test replaces one server answer; the other half is the action
// name, such as `document_genereaza` or `template_get`.
const QString kPort = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");

// Picks entry i as a user would. setCurrentIndex() alone does not emit activated(), which Qt keeps
// for user choices, so the signal is sent by hand after the index is set. Index i must exist:
// choosing 1 needs at least two entries, so lists filled from the server have to be awaited first.
void choose(QComboBox *c, int i)
{
    QVERIFY(c && c->count() > i);
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

// Signs in, opens the module and waits until the page has finished loading, because generate() and
// the document count read its lists straight afterwards. Any step that fails gives null, which
// callers check with QVERIFY.
PortofoliuScreen *openPortfolio(GuiFixture &f)
{
    if (!signInTeacher(f))
        return nullptr;
    fake::answerAtOnce(f.server(), QStringLiteral("document_genereaza"));
    TeacherNav::openModule(QStringLiteral("portofoliu"));
    PortofoliuScreen *p = waitTop<PortofoliuScreen>(f);
    if (!p || !TestWait::until([&] { return !p->isLoading(); }))
        return nullptr;
    return p;
}

// Starts the generation of a kind as the page's entries do; the sample
// schema kinds partly belong to no legal section, so no tile lists them.
bool generate(PortofoliuScreen *p, const QString &tip)
{
    // Looks through the loaded templates and starts the first whose `tip_document` matches. The
    // result only says that the kind was found and started, not that a wizard opened:
    // malformedSchema() gets true here and still expects to stay on the page.
    for (const boost::json::object &t : p->templates()) {
        if (jr::text(t, "tip_document") == tip) {
            p->_genereazaDocument(t);
            return true;
        }
    }
    return false;
}

// Shortcut for tests that need only the wizard. Those that also look at the portfolio page call
// openPortfolio() and generate() themselves. Answers replaced with server().on() have to be set
// before this call when the opening itself depends on them.
PortofoliuWizardSchema *openKind(GuiFixture &f, const QString &tip)
{
    PortofoliuScreen *p = openPortfolio(f);
    if (!p || !generate(p, tip))
        return nullptr;
    return waitTop<PortofoliuWizardSchema>(f);
}

// A hidden bar counts as empty, so text left over from an earlier message cannot satisfy a
// comparison. The wizard pointer must be valid.
QString barText(PortofoliuWizardSchema *w) { return w->messageBar()->isHidden() ? QString() : w->messageBar()->text(); }

// Addresses handed to the test opener, in order. It sits outside the class so that the
// capture-free lambda in init() can reach it.
QStringList openedUrls;

// With VELATRO_SHOTS set, the window at 1280x800 is saved there for a look.
void shot(GuiFixture &f, const QString &name)
{
    // Unset or empty means no picture, and also no resize and no wait, so ordinary runs keep the
    // window as the fixture made it.
    const QString dir = qEnvironmentVariable("VELATRO_SHOTS");
    if (dir.isEmpty())
        return;
    f.window().resize(1280, 800);
    // Lets the event loop lay out and paint the resized window before it is grabbed.
    QTest::qWait(60);
    f.window().grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Every test builds its own GuiFixture, so replaced answers, the sign-in and the generated
// documents stay within one test. The address opener is the state shared between them, which is
// why init() and cleanup() handle it.
class TestPortofoliuWizardSchema : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test runs init() before each test function and each data row, so a row of
        // refusedAddress() cannot see addresses recorded by the previous one.
        openedUrls.clear();
        // Records the address instead of starting a browser, and returns true so that the wizard
        // takes the opening as successful.
        PortofoliuWizardSchema::openerForTests() = [](const QUrl &u) {
            openedUrls << u.toString();
            return true;
        };
    }
    // The hook is reached through a static call and outlives the wizard, so it is emptied after
    // each test, failed ones included.
    void cleanup() { PortofoliuWizardSchema::openerForTests() = nullptr; }

    // A new user's road: every field kind over two steps, a file attached,
    // the summary, the generation, "Deschide PDF" and the listed document.
    void wholeRoad()
    {
        GuiFixture f;
        PortofoliuScreen *page = openPortfolio(f);
        QVERIFY(page);
        // Counted before generating, as the end of the test expects exactly one document more.
        const qsizetype before = page->documents().size();
        QVERIFY(generate(page, QStringLiteral("raport_activitate_extra")));
        auto *w = waitTop<PortofoliuWizardSchema>(f);
        QVERIFY(w);
        // Four pages: the standard input, the two schema steps and the summary. currentStep()
        // counts from 0, so the summary checked below is step 3 while the counter starts at 1.
        QCOMPARE(w->counterText(), QStringLiteral("Pas 1/4"));
        QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("wizSchemaBack"))->isVisible());
        // The classes come from the server after the wizard opens; without this wait the choice of
        // entry 0 further down could find an empty list.
        QVERIFY(TestWait::until([&] { return !w->classes().isEmpty(); }));
        w->next();
        QCOMPARE(barText(w), QStringLiteral("Selectează clasa."));
        choose(w->findChild<QComboBox *>(QStringLiteral("wizSchemaClasa")), 0);
        // Students load only after a class is chosen, so the two waits and choices must keep this
        // order.
        QVERIFY(TestWait::until([&] { return !w->students().isEmpty(); }));
        w->next();
        QCOMPARE(barText(w), QStringLiteral("Selectează elevul."));
        shot(f, QStringLiteral("1_standard"));
        choose(w->findChild<QComboBox *>(QStringLiteral("wizSchemaElev")), 0);
        // The period is not chosen by the test: this preselected entry is what the summary row and
        // the `modul1` value in the request later rest on.
        QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("wizSchemaPerioada"))->currentText(), QStringLiteral("Modulul I"));
        w->next();
        QCOMPARE(w->currentStep(), 1);

        // Step 1: the text checks first, then the rest.
        w->next();
        // Each next() reports one failing check and stays on the step, so the fields are mended
        // one at a time and the following message shows which check comes next. "Cerc" has 4
        // characters and misses the minimum of 5.
        QCOMPARE(barText(w), QStringLiteral("Câmp obligatoriu: «Tema activității»"));
        QVERIFY(f.type(QStringLiteral("camp_tema_edit"), QStringLiteral("Cerc")));
        w->next();
        QCOMPARE(barText(w), QStringLiteral("«Tema activității» necesită minim 5 caractere."));
        QVERIFY(f.type(QStringLiteral("camp_tema_edit"), QStringLiteral("Cerc de lectură")));
        // "Cerc de lectură" is 15 characters. A count of 15 and not 19 also shows that typing
        // replaced the earlier "Cerc".
        QCOMPARE(f.text(QStringLiteral("camp_tema_counter")), QStringLiteral("15/80"));
        // Real key presses, so that the field's input filter is exercised: the minus and the
        // letter are dropped and "24" remains. setText() could bypass such a filter.
        QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("camp_nr_participanti_edit")), QStringLiteral("-2a4"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("camp_nr_participanti_edit"))->text(), QStringLiteral("24"));
        w->next();
        QCOMPARE(barText(w), QStringLiteral("Câmp obligatoriu: «Data activității»"));
        auto *date = w->findChild<DateField *>(QStringLiteral("camp_data_activitatii_date"));
        QVERIFY(date);
        // Measured from today, so the check does not age: the field must allow at least nine years
        // back and nine ahead.
        QVERIFY(date->minimumDate() <= QDate::currentDate().addYears(-9)
                && date->maximumDate() >= QDate::currentDate().addYears(9));
        date->setDate(QDate(2026, 3, 5));
        w->next();
        QCOMPARE(barText(w), QStringLiteral("Câmp obligatoriu: «Tipul activității»"));
        // Entry 1 shows "Cerc" in the summary but travels as the code `cerc`; both forms are
        // checked below.
        choose(w->findChild<QComboBox *>(QStringLiteral("camp_tip_activitate_combo")), 1);
        shot(f, QStringLiteral("2_pas1"));
        w->next();
        QCOMPARE(w->currentStep(), 2);

        // Step 2: the selection limits, then the required file.
        w->next();
        // Zero chosen breaks the minimum of 1. Chips 2 and 0 then fill the maximum of 2, so the
        // click on chip 1 must be undone: it stays unchecked and the count stays at 2.
        QCOMPARE(barText(w), QStringLiteral("«Competențe vizate» — selectează cel puțin 1 opțiune."));
        QVERIFY(f.click(QStringLiteral("camp_competente_chip2")));
        QVERIFY(f.click(QStringLiteral("camp_competente_chip0")));
        QVERIFY(f.click(QStringLiteral("camp_competente_chip1")));
        QCOMPARE(barText(w), QStringLiteral("Maxim 2 opțiuni."));
        QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("camp_competente_chip1"))->isChecked());
        QCOMPARE(f.text(QStringLiteral("camp_competente_count")), QStringLiteral("2 opțiuni selectate"));
        w->next();
        QCOMPARE(barText(w), QStringLiteral("Câmp obligatoriu: «Anexă (listă de prezență)»"));
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("camp_anexa_choose"))->text().endsWith(QStringLiteral("(max 2 MB, pdf/docx)")));
        // The picked file has to be set before the click that asks for one. 3 * 1048576 bytes is
        // 3.00 MB, over the 2 MB limit; the complaint is about size, so the upper-case extension
        // was not what stopped it.
        Dialogs::setNextPickedFile(PickedFile{QString(), QStringLiteral("Prezenta.PDF"), QByteArray(3 * 1048576, 'x')});
        QVERIFY(f.click(QStringLiteral("camp_anexa_choose")));
        QVERIFY(barText(w).startsWith(QStringLiteral("Fișier prea mare (3.00 MB). Maxim 2 MB.")));
        // 2048 bytes are shown as 2 KB. The upper-case DOCX must still lead to the right
        // `anexa_mime` in the request.
        Dialogs::setNextPickedFile(PickedFile{QString(), QStringLiteral("Prezenta.DOCX"), QByteArray(2048, 'p')});
        QVERIFY(f.click(QStringLiteral("camp_anexa_choose")));
        QCOMPARE(f.text(QStringLiteral("camp_anexa_size")), QStringLiteral("2 KB"));
        shot(f, QStringLiteral("3_pas2"));
        w->next();
        shot(f, QStringLiteral("4_sumar"));
        QCOMPARE(w->currentStep(), 3);

        // Summary, then generation.
        const auto rows = w->summaryRows();
        // Rows are label and shown value. "Recomand repetarea" and "Impact estimat" were not
        // touched, so NU and 1 are their starting values, and they are sent as well.
        QVERIFY(rows.contains({QStringLiteral("Perioada"), QStringLiteral("Modulul I")}));
        QVERIFY(rows.contains({QStringLiteral("Tipul activității"), QStringLiteral("Cerc")}));
        QVERIFY(rows.contains({QStringLiteral("Competențe vizate"), QStringLiteral("Civică, Comunicare")}));
        QVERIFY(rows.contains({QStringLiteral("Recomand repetarea"), QStringLiteral("NU")}));
        QVERIFY(rows.contains({QStringLiteral("Impact estimat"), QStringLiteral("1")}));
        QVERIFY(rows.contains({QStringLiteral("Anexă (listă de prezență)"), QStringLiteral("✓ Prezenta.DOCX (2 KB)")}));
        QVERIFY(f.click(QStringLiteral("wizSchemaGenerate")));
        // last() is read only once the request has reached the server.
        QVERIFY(f.server().waitFor(QStringLiteral("document_genereaza")));
        const fake::Request *req = f.server().last(QStringLiteral("document_genereaza"));
        QVERIFY(req->bodyValue("cnp_elev") && req->bodyValue("id_elevi_siiir"));
        QCOMPARE(req->bodyText("perioada"), QStringLiteral("modul1"));
        QVERIFY(!req->bodyValue("context_extra"));
        const bj::object &cs = req->bodyValue("campuri_specifice")->as_object();
        // The wire forms differ by field kind: the date as day.month.year text, the number as
        // text, the choice as its code, the yes/no as a real boolean and the impact as an integer.
        QCOMPARE(jr::text(cs, "data_activitatii"), QStringLiteral("05.03.2026"));
        QCOMPARE(jr::text(cs, "nr_participanti"), QStringLiteral("24"));
        QCOMPARE(jr::text(cs, "tip_activitate"), QStringLiteral("cerc"));
        QVERIFY(cs.at("recomandat").is_bool() && !cs.at("recomandat").as_bool());
        QCOMPARE(cs.at("impact").to_number<qint64>(), 1);
        QCOMPARE(jr::text(cs, "nota_info"), QStringLiteral("anexa"));
        QCOMPARE(bj::serialize(cs.at("competente")), std::string(R"(["civic","comunicare"])"));
        // Nothing was entered for this field, so its key must be absent rather than sent empty.
        QVERIFY(!cs.contains("descriere"));
        QCOMPARE(jr::text(cs, "anexa_mime"),
                 QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"));
        QCOMPARE(jr::text(cs, "anexa_nume"), QStringLiteral("Prezenta.DOCX"));
        // One file field becomes four keys sharing the prefix `anexa_`: mime, name, size and
        // base64. The size is that of the raw 2048 bytes, not of the longer base64 text.
        QCOMPARE(cs.at("anexa_marime_bytes").to_number<qint64>(), 2048);
        QCOMPARE(jr::text(cs, "anexa_base64"), QString::fromLatin1(QByteArray(2048, 'p').toBase64()));
        // The same field object that was sent is used to ask for the timeout: 300000 ms, five
        // minutes.
        QCOMPARE(PortofoliuApiService::documentGenereazaTimeoutMs(QStringLiteral("raport_activitate_extra"), cs), 300000);

        QVERIFY(TestWait::until([&] { return w->hasResult(); }, 5000));
        QCOMPARE(f.text(QStringLiteral("wizSchemaRezultatTitlu")), QStringLiteral("Document generat cu succes!"));
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("wizSchemaSalvat"))
                && w->findChild<QWidget *>(QStringLiteral("wizSchemaEditabil")));
        shot(f, QStringLiteral("5_rezultat"));
        QVERIFY(f.click(QStringLiteral("wizSchemaDeschidePdf")));
        QVERIFY(TestWait::until([&] { return !openedUrls.isEmpty(); }));
        // Only the start is compared, since the id at the end is given by the server.
        QVERIFY2(openedUrls.first().startsWith(f.server().baseUrl().toString()
                                               + QStringLiteral("/cataloage/api_cadre/portofoliu_doc.php?id=")),
                 qPrintable(openedUrls.first()));
        QVERIFY(f.click(QStringLiteral("wizSchemaInapoiPortofoliu")));
        // Comparing pointers proves that the wizard returned to the page it came from and did not
        // open a second one.
        QVERIFY(TestWait::until([&] { return top<PortofoliuScreen>(f) == page; }));
        QVERIFY(TestWait::until([&] { return !page->isLoading() && page->documents().size() == before + 1; }));
        // The new document is expected at the head of the list.
        QCOMPARE(jr::text(page->documents().first(), "tip"), QStringLiteral("raport_activitate_extra"));
    }

    // No standard input and no steps: one page, the required context and
    // the request without class or student; only `url` in the answer.
    void summaryOnly()
    {
        GuiFixture f;
        auto *w = openKind(f, QStringLiteral("fisa_autoevaluare"));
        QVERIFY(w);
        // With nothing to fill in beforehand the summary is the first and last page, so Generate
        // shows at once and Forward does not.
        QCOMPARE(w->counterText(), QStringLiteral("Pas 1/1"));
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("wizSchemaGenerate"))->isVisible());
        QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("wizSchemaForward"))->isVisible());
        QCOMPARE(f.text(QStringLiteral("wizSchemaContextLabel")), QStringLiteral("Realizări principale *"));
        auto *ctx = w->findChild<QPlainTextEdit *>(QStringLiteral("wizSchemaContext"));
        // 18 characters with the spaces but 14 without: the minimum of 15 applies to the trimmed
        // text.
        ctx->setPlainText(QStringLiteral("  12345678901234  "));
        QVERIFY(f.click(QStringLiteral("wizSchemaGenerate")));
        QCOMPARE(barText(w), QStringLiteral("«Realizări principale» — minim 15 caractere obligatorii."));
        // Gives a request sent by mistake time to arrive; without the pause a count of 0 would
        // prove little.
        QTest::qWait(50);
        QCOMPARE(f.server().count(QStringLiteral("document_genereaza")), 0);
        // Exactly 15 after trimming, the smallest text accepted; the request must carry it without
        // the spaces.
        ctx->setPlainText(QStringLiteral(" 123456789012345 "));
        QVERIFY(f.click(QStringLiteral("wizSchemaGenerate")));
        QVERIFY(f.server().waitFor(QStringLiteral("document_genereaza")));
        const fake::Request *req = f.server().last(QStringLiteral("document_genereaza"));
        // The student and class number keys are left out altogether, while the unit goes as 0 and
        // the period as `anual`.
        QVERIFY(!req->bodyValue("cnp_elev") && !req->bodyValue("id_elevi_siiir") && !req->bodyValue("numar_clasa"));
        QCOMPARE(req->bodyText("clasa"), QString());
        QCOMPARE(req->bodyText("nume_elev"), QString());
        QCOMPARE(req->bodyText("id_unit_sc_elev"), QStringLiteral("0"));
        QCOMPARE(req->bodyText("perioada"), QStringLiteral("anual"));
        QCOMPARE(req->bodyText("context_extra"), QStringLiteral("123456789012345"));
        QVERIFY(TestWait::until([&] { return w->hasResult(); }, 5000));
        QCOMPARE(f.text(QStringLiteral("wizSchemaRezultatTitlu")), QStringLiteral("Document generat cu succes!"));
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("wizSchemaDeschidePdf")));
        QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("wizSchemaEditeaza")));
    }

    // `necesita_elev` 1 asks for no student; the class-level notice shows.
    void studentFlagOne()
    {
        GuiFixture f;
        auto *w = openKind(f, QStringLiteral("plan_remedial"));
        QVERIFY(w);
        QVERIFY(TestWait::until([&] { return !w->classes().isEmpty(); }));
        choose(w->findChild<QComboBox *>(QStringLiteral("wizSchemaClasa")), 0);
        // Lets the effects of the class choice run before checking that the student list stayed
        // hidden.
        QTest::qWait(50);
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("wizSchemaElev"))->isVisible());
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("wizSchemaNivelClasa"))->isVisible());
        w->next();
        QCOMPARE(w->currentStep(), 1);
        // Schema pages are numbered from 0 without the standard page, so `wizSchemaPas_0` is the
        // page at currentStep() 1.
        QCOMPARE(w->findChild<QWidget *>(QStringLiteral("wizSchemaPas_0"))
                     ->findChild<QLabel *>(QStringLiteral("wizSchemaHeading"))
                     ->text(),
                 QStringLiteral("Pas 1"));
        QVERIFY(f.type(QStringLiteral("camp_obiectiv_edit"), QStringLiteral("Recuperare")));
        w->next();
        QVERIFY(f.click(QStringLiteral("wizSchemaGenerate")));
        QVERIFY(f.server().waitFor(QStringLiteral("document_genereaza")));
        const fake::Request *req = f.server().last(QStringLiteral("document_genereaza"));
        QVERIFY(!req->bodyValue("cnp_elev"));
        QCOMPARE(req->bodyText("nume_elev"), QString());
        // Unlike in summaryOnly(), the class is sent here; only the student is missing.
        QVERIFY(req->bodyText("clasa").size() > 0);
        QVERIFY(TestWait::until([&] { return w->hasResult(); }, 5000));
        // The other result variant: a neutral title and an edit button, with neither the saved
        // notice nor the PDF button.
        QCOMPARE(f.text(QStringLiteral("wizSchemaRezultatTitlu")), QStringLiteral("Generare terminată"));
        shot(f, QStringLiteral("6_terminata"));
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("wizSchemaSalvat")));
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("wizSchemaEditeaza")));
        QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("wizSchemaDeschidePdf")));
    }

    // Addresses elsewhere than the platform are never opened.
    void refusedAddress_data()
    {
        // Each row is a separate run of refusedAddress(). The first shows that https alone is not
        // enough when the host is foreign.
        QTest::addColumn<QString>("adresa");
        QTest::newRow("other host") << "https://rau.example/a.pdf";
        QTest::newRow("plain http elsewhere") << "http://example.org/a.pdf";
    }
    void refusedAddress()
    {
        QFETCH(QString, adresa);
        GuiFixture f;
        // The generation itself succeeds and the PDF button appears; only the address behind it is
        // foreign, so the refusal happens at the click.
        f.server().on(kPort, QStringLiteral("document_genereaza"),
                      fake::Reply::ok(bj::object{{"cale_pdf", adresa.toStdString()}, {"id_doc", 9}}));
        auto *w = openKind(f, QStringLiteral("fisa_autoevaluare"));
        QVERIFY(w);
        // 22 characters, above this kind's minimum of 15, so the generation is not held back by
        // the context check.
        w->findChild<QPlainTextEdit *>(QStringLiteral("wizSchemaContext"))->setPlainText(QStringLiteral("destule caractere aici"));
        QVERIFY(f.click(QStringLiteral("wizSchemaGenerate")));
        QVERIFY(TestWait::until([&] { return w->hasResult(); }, 5000));
        QVERIFY(f.click(QStringLiteral("wizSchemaDeschidePdf")));
        QVERIFY(TestWait::until([&] { return barText(w).startsWith(QStringLiteral("Nu pot deschide: ")); }));
        // Checked after the refusal has appeared, when the click has been dealt with; checked
        // earlier, an empty list could just mean "not yet".
        QVERIFY(openedUrls.isEmpty());
        QCOMPARE(barText(w), QStringLiteral("Nu pot deschide: ") + adresa);
    }

    // A generation refused by the server keeps everything; "Eroare generare: ".
    void refusal()
    {
        GuiFixture f;
        f.server().on(kPort, QStringLiteral("document_genereaza"), fake::Reply::json(R"({"success":false,"message":"Ocupat"})"));
        auto *w = openKind(f, QStringLiteral("fisa_autoevaluare"));
        QVERIFY(w);
        w->findChild<QPlainTextEdit *>(QStringLiteral("wizSchemaContext"))->setPlainText(QStringLiteral("destule caractere aici"));
        QVERIFY(f.click(QStringLiteral("wizSchemaGenerate")));
        QVERIFY(TestWait::until([&] { return barText(w).startsWith(QStringLiteral("Eroare generare: ")); }, 5000));
        QVERIFY(barText(w).contains(QStringLiteral("Ocupat")));
        QVERIFY(!w->hasResult());
        // The button must be usable again after the failure, so the user can retry from the same
        // page.
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("wizSchemaGenerate"))->isEnabled());
    }

    // A malformed schema opens nothing and says why.
    void malformedSchema()
    {
        GuiFixture f;
        // The answer is well-formed JSON with success true; the fault lies in the schema, a slider
        // whose minimum 5 exceeds its maximum 2.
        f.server().on(kPort, QStringLiteral("template_get"), fake::Reply::json(R"({"success":true,"data":{"are_intake_schema":true,"intake_schema_json":
                          {"pasi_aditionali":[{"campuri":[{"key":"s","tip":"slider","min":5,"max":2}]}]}}})"));
        PortofoliuScreen *p = openPortfolio(f);
        QVERIFY(p);
        QVERIFY(generate(p, QStringLiteral("fisa_autoevaluare")));
        QVERIFY(f.server().waitFor(QStringLiteral("template_get")));
        // Once the schema was requested, a wizard opened by mistake gets time to appear before the
        // top page is compared.
        QTest::qWait(100);
        QCOMPARE(top<PortofoliuScreen>(f), p);
        QVERIFY(p->findChild<MessageBar *>()->text().startsWith(QStringLiteral("Schema documentului nu poate fi citită")));
    }

    // An answer after the wizard closed changes nothing and shows nothing.
    void answerAfterClosing()
    {
        GuiFixture f;
        // The server holds its reply until this object is destroyed. Being declared after the
        // fixture, it is also destroyed first if a check ends the test early.
        auto held = std::make_unique<QObject>(); // answered once the wizard is gone
        f.server().on(kPort, QStringLiteral("document_genereaza"), fake::Reply::ok(bj::object{{"id_doc", 3}}).until(held.get()));
        auto *w = openKind(f, QStringLiteral("fisa_autoevaluare"));
        QVERIFY(w);
        // Turns null when the wizard is deleted; the plain pointer w must not be used after the
        // pop below.
        QPointer<PortofoliuWizardSchema> guard(w);
        w->findChild<QPlainTextEdit *>(QStringLiteral("wizSchemaContext"))->setPlainText(QStringLiteral("destule caractere aici"));
        QVERIFY(f.click(QStringLiteral("wizSchemaGenerate")));
        // The request must be on its way before leaving, otherwise no late answer would exist to
        // test.
        QVERIFY(f.server().waitFor(QStringLiteral("document_genereaza")));
        // Not generated yet: leaving asks, "Da" leaves.
        Dialogs::setNextConfirm(true);
        f.router().pop();
        QVERIFY(TestWait::until([&] { return guard.isNull(); }));
        // Releases the answer, only now that the wizard is known to be destroyed. repliesTaken()
        // then has to succeed before the page on top is checked.
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(top<PortofoliuScreen>(f));
    }
};

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPortofoliuWizardSchema)
#include "test_portofoliu_wizard_schema.moc"
