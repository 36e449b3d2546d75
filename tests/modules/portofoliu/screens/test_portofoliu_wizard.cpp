// The fixed document wizard against the sample platform over loopback:
// what the generation request carries, kind by kind; the order of the three
// checks; class changes and late student lists; the notices without
// classes; the result view and the portfolio's reload; the generation entry
// of the portfolio page (class-master kinds, the template fetch failing);
// and answers after the wizard closed.
#include "test_cadre_support.h"
#include "answer_at_once.h"
#include "net_wait.h"

#include "core/clock.h"
#include "core/net/http_client.h"
#include "modules/portofoliu/portofoliu_rules.h"
#include "modules/portofoliu/screens/portofoliu_document_wizard.h"
#include "modules/portofoliu/screens/portofoliu_screen.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// Endpoint of the generation calls. Classes and students come from another one, kEndpoint, so
// replies for them are registered there.
const QString kPort = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");

// Signs in and pushes the wizard through the router with the same kind of parameters the route
// takes, without passing the portfolio page. It returns only once the classes and the subjects are
// in, so tests can use the combo boxes at once; nullptr means that one of these steps failed.
// Replies for the classes must be registered before this call, since the wizard asks for them on
// opening.
PortofoliuDocumentWizard *openWizard(GuiFixture &f, const QString &tip, const QString &clase = QStringLiteral("all"),
                                     bool ai = false, std::optional<QString> diriginte = std::nullopt)
{
    if (!signInTeacher(f))
        return nullptr;
    fake::answerAtOnce(f.server(), QStringLiteral("document_genereaza"));
    WizardParams p;
    p.tip = tip;
    // A kind without a label of its own is shown by its code, so the wizard never gets an empty
    // name from here.
    p.denumire = Portofoliu::scanKindLabel(tip).isEmpty() ? tip : Portofoliu::scanKindLabel(tip);
    p.claseAplicabile = clase;
    p.ai = ai;
    // Left unset for kinds that are not tied to a class master. When it has a value, the wizard
    // narrows the classes to that one class, as classFilter shows.
    p.clasaDiriginte = diriginte;
    f.router().pushScreen(QStringLiteral("/cadre"), QStringLiteral("portofoliu_wizard"), p.toExtra());
    auto *w = waitTop<PortofoliuDocumentWizard>(f);
    if (!w || !TestWait::until([&] { return !w->classesLoading(); }))
        return nullptr;
    if (!TestWait::repliesTaken(f)) // the subjects, asked together with the classes
        return nullptr;
    return w;
}

// Qt emits activated only when the user picks an entry; setCurrentIndex by itself does not.
// Emitting it here makes the choice look like a user's to code that listens for that signal.
void choose(QComboBox *c, int i)
{
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

// Gives false when the class box is absent, as it is when no class fits, or when it has too few
// entries. On success the student list of the chosen class has finished loading, so wizElev can be
// used right after.
bool chooseClass(GuiFixture &f, PortofoliuDocumentWizard *w, int i)
{
    auto *c = f.find<QComboBox>(QStringLiteral("wizClasa"));
    if (!c || c->count() <= i)
        return false;
    choose(c, i);
    return TestWait::until([&] { return !w->studentsLoading(); });
}

// Every step has its own button, named after its index, so this must be called again after each
// move. A pointer kept from the step before would press the wrong button.
QPushButton *forward(PortofoliuDocumentWizard *w)
{
    return w->findChild<QPushButton *>(QStringLiteral("wizForward_%1").arg(w->currentStep()));
}

// An absent class box gives an empty list, the same as a box without entries.
QStringList classItems(GuiFixture &f)
{
    QStringList out;
    if (auto *c = f.find<QComboBox>(QStringLiteral("wizClasa")))
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    return out;
}

// "name=value;..." typed into the details step (sliders by their name).
void fill(GuiFixture &f, PortofoliuDocumentWizard *w, const QString &typed)
{
    // The name ends at the first "=", and the rest is the value with its spaces kept, so "
    // 123/2026 " reaches the field untrimmed and tests the wizard's own trimming. A value cannot
    // hold ";" because that separates the pairs.
    for (const QString &part : typed.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.section(u'=', 0, 0);
        const QString value = part.section(u'=', 1);
        // The kind of widget decides how the value is set: sliders take a number, combo boxes look
        // the value up in their item data and not in the visible text, and everything else is
        // typed in.
        if (auto *s = w->findChild<QSlider *>(name))
            s->setValue(value.toInt());
        else if (auto *c = w->findChild<QComboBox *>(name))
            choose(c, c->findData(value));
        else
            QVERIFY2(f.type(name, value), qPrintable(name));
    }
}

// Steps through to the end, filling the details step, then generates.
void runThrough(GuiFixture &f, PortofoliuDocumentWizard *w, const QString &typed)
{
    // Starts from the step the wizard is on, so a test may handle the first steps itself. It
    // relies on "Următor" moving on without any check. A kind without a details step passes
    // through without using the typed text.
    while (true) {
        if (w->steps()[w->currentStep()] == Portofoliu::Pas::Detalii)
            fill(f, w, typed);
        // Read before the click, because the click changes the step. On the last step the same
        // button starts the generation, and the loop must end after pressing it once.
        const bool last = w->currentStep() == w->steps().size() - 1;
        GuiFixture::click(forward(w));
        if (last)
            break;
    }
}

bj::value parse(const QString &s)
{
    // The byte array has to outlive the string_view that points into it. UTF-8 keeps letters such
    // as "ț" equal to those in the request body. Malformed text makes boost throw.
    const QByteArray b = s.toUtf8();
    return bj::parse(std::string_view(b.constData(), size_t(b.size())));
}

} // namespace

class TestPortofoliuWizard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    void cleanup()
    {
        // A check that fails returns from the test at once and skips the lines after it. Resetting
        // here keeps a shortened time scale or a fixed date from leaking into the next row.
        HttpClient::setTimeScaleForTests(1.0);
        Clock::setForTests({});
        QApplication::processEvents();
    }

    // What the request carries, kind by kind.
    void request_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("campuri"); // campuri_specifice, as JSON
        QTest::addColumn<QString>("present"); // keys beyond the ones always sent
        QTest::addColumn<QString>("perioada");
        // The only row with a period other than "anual", which shows that the choice made in the
        // period box is what gets sent.
        QTest::newRow("fisa_progres, subject and period") << "fisa_progres"
                                                          << ""
                                                          << "{}"
                                                          << "cnp_elev id_elevi_siiir numar_clasa id_disciplina disciplina"
                                                          << "modul2";
        // Without a period step there is nothing to choose, yet perioada is still sent, as
        // "anual".
        QTest::newRow("observatie_prescolar, no period step") << "observatie_prescolar"
                                                              << ""
                                                              << "{}"
                                                              << "cnp_elev id_elevi_siiir numar_clasa"
                                                              << "anual";
        // With no student in play the three student keys must be left out of the body, and the
        // size of the class, 28 from the class list, goes into the specific fields instead.
        QTest::newRow("raport_final_diriginte, no student") << "raport_final_diriginte"
                                                            << ""
                                                            << R"({"nr_elevi_clasa":28})"
                                                            << "numar_clasa"
                                                            << "anual";
        // The blanks around the theme are typed on purpose; the expected value has them trimmed.
        QTest::newRow("convocare_sedinta_parinti, theme only") << "convocare_sedinta_parinti"
                                                               << "wizTema= Rezultate semestriale "
                                                               << R"({"tema":"Rezultate semestriale","nr_elevi_clasa":28})"
                                                               << "numar_clasa"
                                                               << "anual";
        // One slider is moved to 8 and the other six are sent with their starting value 5. The
        // blank remark is still sent, as an empty text, while the context leaves the specific
        // fields and becomes context_extra at the top level.
        QTest::newRow("orientare, untouched sliders but one")
            << "orientare"
            << "wizSlider_muzical=8;wizObsDiriginte=   ;wizContext= vrea la liceu "
            << R"({"profil":{"logico_matematic":5,"lingvistic":5,"vizual_spatial":5,"kinestezic":5,"muzical":8,)"
               R"("interpersonal":5,"intrapersonal":5,"interese_text":""},"observatii_diriginte":""})"
            << "cnp_elev id_elevi_siiir numar_clasa context_extra"
            << "anual";
        // The type is sent although nobody touched the box: the preselected "altul" counts as a
        // choice. The certificate number was not filled in and does not belong in this kind's
        // body.
        QTest::newRow("pei, CES default") << "pei"
                                          << ""
                                          << R"({"tip_ces":"altul"})"
                                          << "cnp_elev id_elevi_siiir numar_clasa"
                                          << "anual";
        // "adhd" is the item's data and not its caption, since fill looks combo values up that
        // way. The number is sent trimmed.
        QTest::newRow("raport_evaluare_ces, type and certificate") << "raport_evaluare_ces"
                                                                   << "wizTipCes=adhd;wizNrCertificat= 123/2026 "
                                                                   << R"({"tip_ces":"adhd","nr_certificat_CJRAE":"123/2026"})"
                                                                   << "cnp_elev id_elevi_siiir numar_clasa"
                                                                   << "anual";
        QTest::newRow("adeverinta_participare")
            << "adeverinta_participare"
            << "wizTema=Olimpiada;wizDataActivitate=15-17 mai 2026;wizRol=coordonator"
            << R"({"tema":"Olimpiada","data_activitate":"15-17 mai 2026","rol_participare":"coordonator","nr_elevi_clasa":28})"
            << "numar_clasa"
            << "anual";
        QTest::newRow("fisa_observare_lectie") << "fisa_observare_lectie"
                                               << "wizTema=Ecuații;wizCadruObservat=prof. Marinescu Elena"
                                               << R"({"tema":"Ecuații","cadru_observat":"prof. Marinescu Elena","nr_elevi_clasa":28})"
                                               << "numar_clasa id_disciplina disciplina"
                                               << "anual";
        // An unchosen category is left out, so the specific fields are an empty object. The next
        // row picks one and the key appears.
        QTest::newRow("pii without a category") << "pii"
                                                << ""
                                                << "{}"
                                                << "cnp_elev id_elevi_siiir numar_clasa id_disciplina disciplina"
                                                << "anual";
        QTest::newRow("pii with a category") << "pii"
                                             << "wizCategorie=remediere;wizContext=lacune la fracții"
                                             << R"({"categorie":"remediere"})"
                                             << "cnp_elev id_elevi_siiir numar_clasa id_disciplina disciplina context_extra"
                                             << "anual";
        // The situation typed here is mandatory for this kind, as checksInOrder tests, but it
        // travels as context_extra and not inside campuri_specifice.
        QTest::newRow("notificare_parinti") << "notificare_parinti"
                                            << "wizContext= 12 absențe "
                                            << "{}"
                                            << "cnp_elev id_elevi_siiir numar_clasa context_extra"
                                            << "anual";
    }
    void request()
    {
        QFETCH(QString, tip);
        QFETCH(QString, typed);
        QFETCH(QString, campuri);
        QFETCH(QString, present);
        QFETCH(QString, perioada);
        GuiFixture f;
        // A single class with known values makes each expected text traceable: level 9, unit 101
        // and 28 pupils come back in the request as numar_clasa, id_unit_sc_elev and
        // nr_elevi_clasa.
        bj::array clase;
        clase.push_back(bj::object{
            {"id_clase", 11}, {"nume_clasa", "a IX-a A"}, {"id_unit_sc", 101}, {"anull", 2026}, {"judet", 4}, {"numar_clasa", 9}, {"numar_elevi", 28}});
        // Must be in place before openWizard, which waits for the class list.
        f.server().on(kEndpoint, QStringLiteral("classes"), fake::Reply::ok(bj::object{{"classes", clase}}));
        bj::array elevi;
        elevi.push_back(bj::object{{"id_elevi_siiir", 501}, {"cnp", "6090915040011"}, {"nume", "Popescu"}, {"prenume", "Ana"}});
        f.server().on(kEndpoint, QStringLiteral("students"), fake::Reply::ok(bj::object{{"students", elevi}}));
        PortofoliuDocumentWizard *w = openWizard(f, tip);
        QVERIFY(w);
        QVERIFY(chooseClass(f, w, 0));
        // The rule table of the production code decides which boxes the test expects, so one test
        // body serves kinds with and without a student or a subject.
        const Portofoliu::RegulaTip r = Portofoliu::regulaTip(tip);
        if (r.elev) {
            auto *e = f.find<QComboBox>(QStringLiteral("wizElev"));
            QVERIFY(e && e->count() > 0);
            choose(e, 0);
        }
        GuiFixture::click(forward(w));
        // Kinds without this step land on the details or on the confirmation here, and runThrough
        // takes over from there.
        if (w->steps()[w->currentStep()] == Portofoliu::Pas::DisciplinaPerioada) {
            // The step may hold the subject, the period or both, so each box is used only when it
            // is there.
            if (auto *d = f.find<QComboBox>(QStringLiteral("wizDisciplina")))
                choose(d, 0);
            if (auto *p = f.find<QComboBox>(QStringLiteral("wizPerioada")))
                choose(p, p->findData(perioada));
        }
        // The loop resumes at the current step, which is the subject and period step when the kind
        // has one. Walking on from it does not disturb what was chosen there.
        runThrough(f, w, typed);
        QVERIFY(f.server().waitFor(QStringLiteral("document_genereaza")));
        const fake::Request *req = f.server().last(QStringLiteral("document_genereaza"));
        // The keys every kind sends. nume_elev is among them even when no student is needed; it
        // then carries an empty text.
        QStringList expected{"action",          "tip_document", "nume_elev",
                             "clasa",           "anul_scolar",  "judet_cod_elev",
                             "id_unit_sc_elev", "perioada",     "campuri_specifice"};
        expected << present.split(u' ', Qt::SkipEmptyParts);
        // Both lists are sorted because the order of the keys carries no meaning. The comparison
        // is of the full lists, so an extra key fails just as an absent one does, for example a
        // student's number sent with a class document.
        QStringList keys = req->bodyKeys();
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(req->bodyText("tip_document"), tip);
        QCOMPARE(req->bodyText("perioada"), perioada);
        QCOMPARE(req->bodyText("judet_cod_elev"), QStringLiteral("bc"));
        QCOMPARE(req->bodyText("clasa"), QStringLiteral("a IX-a A"));
        QCOMPARE(req->bodyText("id_unit_sc_elev"), QStringLiteral("101"));
        // Compared as JSON values, not as text: the order of the members does not matter, but the
        // types do, so a slider sent as "5" instead of 5 would fail.
        QVERIFY(*req->bodyValue("campuri_specifice") == parse(campuri));
        QCOMPARE(req->bodyText("numar_clasa"), QStringLiteral("9"));
        if (r.elev) {
            QCOMPARE(req->bodyText("cnp_elev"), QStringLiteral("6090915040011"));
            QCOMPARE(req->bodyText("id_elevi_siiir"), QStringLiteral("501"));
            QCOMPARE(req->bodyText("nume_elev"), QStringLiteral("Popescu Ana"));
        } else {
            // The key is known to be present from the list above, so an empty text here means that
            // it was really sent empty.
            QCOMPARE(req->bodyText("nume_elev"), QString());
        }
        if (r.disciplina)
            QCOMPARE(req->bodyText("disciplina"), QStringLiteral("Matematică"));
        // context_extra is typed with a leading blank in several rows, and it must be gone from
        // the request.
        if (present.contains(QStringLiteral("context_extra")))
            QVERIFY(!req->bodyText("context_extra").startsWith(u' '));
        // Waits for the answer, so the generation has ended before the fixture is torn down.
        QVERIFY(TestWait::until([&] { return w->hasResult(); }));
    }

    // The five long kinds wait 300 s for the server, the others 180 s (time
    // scaled down: an answer after 4 "minutes" in 0.005 scale is 1.2 s).
    void longTimeout_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("answered");
        QTest::newRow("short kind times out") << "fisa_psihopedagogica" << false;
        QTest::newRow("long kind waits") << "centralizator_examene" << true;
    }
    void longTimeout()
    {
        QFETCH(QString, tip);
        QFETCH(bool, answered);
        GuiFixture f;
        // Scaled, the short kind gives up after 0.9 s and the long one after
        // 1.5 s; the answer at 1.2 s lies well clear of both on a loaded machine.
        f.server().on(kPort, QStringLiteral("document_genereaza"), fake::Reply::ok(bj::object{{"titlu", "x"}}).after(1200));
        PortofoliuDocumentWizard *w = openWizard(f, tip);
        QVERIFY(w);
        QVERIFY(chooseClass(f, w, 0));
        // Both kinds in the table need a student, otherwise the generation would stop at the first
        // check and no request would go out.
        choose(f.find<QComboBox>(QStringLiteral("wizElev")), 0);
        // Shortened only now, after the sign-in and the lists. Set earlier, it would also cut the
        // time allowed for those calls to 0.005 of the normal one.
        HttpClient::setTimeScaleForTests(0.005);
        runThrough(f, w, QString());
        // The limit of 10 s is real time and is not scaled. It lies far above both scaled
        // timeouts, so it ends the wait only if the wizard never stops generating.
        QVERIFY(TestWait::until([&] { return !w->isGenerating(); }, 10000));
        // Put back before the checks, so that nothing after this line runs with the short
        // timeouts.
        HttpClient::setTimeScaleForTests(1.0);
        QCOMPARE(w->hasResult(), answered);
        // Only the beginning is compared, since the rest of the text comes from the network error.
        if (!answered)
            QVERIFY2(w->messageBar()->text().startsWith(QStringLiteral("Eroare: ")), qPrintable(w->messageBar()->text()));
    }

    // The school year follows the test clock: 31 August is still the old year.
    void schoolYear_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("year");
        // The year turns on 1 September: August 2026 belongs to "2025-2026", and one day later it
        // is "2026-2027".
        QTest::newRow("31 August") << QDate(2026, 8, 31) << "2025-2026";
        QTest::newRow("1 September") << QDate(2026, 9, 1) << "2026-2027";
    }
    void schoolYear()
    {
        QFETCH(QDate, today);
        QFETCH(QString, year);
        // Set before the fixture is built, so that everything made during sign-in sees the same
        // day as the wizard. cleanup puts the real clock back.
        Clock::setForTests({QDateTime(today, QTime(10, 0)), std::nullopt});
        GuiFixture f;
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("raport_final_diriginte"));
        QVERIFY(w);
        QVERIFY(chooseClass(f, w, 0));
        // Starts the generation directly, without walking through the steps. That works because
        // this kind needs no student and the class has been chosen already.
        w->_genereaza();
        QVERIFY(f.server().waitFor(QStringLiteral("document_genereaza")));
        QCOMPARE(f.server().last(QStringLiteral("document_genereaza"))->bodyText("anul_scolar"), year);
    }

    // "Următor" checks nothing; "Generează" checks student, class, situation, in that order.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("classChosen");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("warning");
        // Neither a student nor a class is chosen, and only the message about the student may
        // appear. That is what proves the order of the two checks.
        QTest::newRow("student first") << "fisa_progres" << false << "Selectează un elev" << false;
        QTest::newRow("student, class chosen") << "fisa_progres" << true << "Selectează un elev" << false;
        // The same empty form for a kind without a student: the first check is skipped and the one
        // for the class speaks.
        QTest::newRow("class when no student is needed") << "raport_final_diriginte" << false << "Selectează o clasă" << false;
        // A class and a student are chosen for this row, so just the third check is left to stop
        // the generation. It is also the only one shown as a warning instead of an error.
        QTest::newRow("situation required")
            << "notificare_parinti" << true << "Descrierea situației este obligatorie pentru notificare" << true;
    }
    void checksInOrder()
    {
        QFETCH(QString, tip);
        QFETCH(bool, classChosen);
        QFETCH(QString, message);
        QFETCH(bool, warning);
        GuiFixture f;
        PortofoliuDocumentWizard *w = openWizard(f, tip);
        QVERIFY(w);
        // The student is picked only for the notice to parents. In the row "student, class chosen"
        // the box is left alone, since a class on its own must not satisfy the check.
        if (classChosen) {
            QVERIFY(chooseClass(f, w, 0));
            if (tip == u"notificare_parinti")
                choose(f.find<QComboBox>(QStringLiteral("wizElev")), 0);
        }
        // Three blanks are typed so that a situation made up of spaces is seen to count as empty.
        runThrough(f, w, tip == u"notificare_parinti" ? QStringLiteral("wizContext=   ") : QString());
        // Reaching this message at all shows that "Următor" let an incomplete form through every
        // step up to the end.
        QVERIFY(waitBar(w->messageBar(), message));
        QCOMPARE(w->messageBar()->level(), warning ? MessageBar::Level::Warning : MessageBar::Level::Error);
        // A request sent against the rule would need a moment to arrive. Without this pause the
        // count of zero could be read too early and prove nothing.
        QTest::qWait(50);
        QCOMPARE(f.server().count(QStringLiteral("document_genereaza")), 0);
        QVERIFY(!w->isGenerating());
    }

    // Headers and the confirmation lines.
    void stepsAndConfirmation()
    {
        // This kind has all four steps, so the full row of headers can be checked. The wizard is
        // opened with ai set, and the last header and the summary both speak of AI generation.
        GuiFixture f;
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("pei"), QStringLiteral("all"), true);
        QVERIFY(w);
        QCOMPARE(w->steps().size(), 4);
        QCOMPARE(w->stepTitle(0), QStringLiteral("Selectează clasa și elevul"));
        QCOMPARE(w->stepTitle(1), QStringLiteral("Disciplină / Perioadă"));
        QCOMPARE(w->stepTitle(2), QStringLiteral("Detalii specifice"));
        QCOMPARE(w->stepTitle(3), QStringLiteral("Confirmare + generare AI"));
        QVERIFY(chooseClass(f, w, 0));
        choose(f.find<QComboBox>(QStringLiteral("wizElev")), 0);
        f.shot(QStringLiteral("wizard_pas1"));
        GuiFixture::click(forward(w));
        // The second entry of the period box; the confirmation below shows it as "modul2".
        choose(f.find<QComboBox>(QStringLiteral("wizPerioada")), 1);
        GuiFixture::click(forward(w));
        f.shot(QStringLiteral("wizard_ces"));
        GuiFixture::click(forward(w));
        QCOMPARE(f.text(QStringLiteral("wizSummaryHead")), QStringLiteral("Pregătit pentru generare AI"));
        // The rows come as label and value pairs in display order. No row for a subject is
        // expected, because this kind asks for none.
        const auto rows = w->confirmationRows();
        QStringList labels;
        for (const auto &r : rows)
            labels << r.first;
        QCOMPARE(labels, (QStringList{"Document:", "Elev:", "CNP:", "Clasa:", "Perioada:", "Tip CES:"}));
        // Index 4 is the period and index 5 the type, following the label list just checked. The
        // type was never touched, so its default is confirmed here too.
        QCOMPARE(rows[4].second, QStringLiteral("modul2"));
        QCOMPARE(rows[5].second, QStringLiteral("altul"));
        // On the last step the same button changes its caption from moving on to generating.
        QCOMPARE(forward(w)->text(), QStringLiteral("Generează"));
        f.shot(QStringLiteral("wizard_confirmare"));
        // Back and forth keeps the choices; headers take no clicks.
        GuiFixture::click(w->findChild<QPushButton *>(QStringLiteral("wizBack_3")));
        QCOMPARE(w->currentStep(), 2);
        GuiFixture::click(w->findChild<QWidget *>(QStringLiteral("wizHeader_0")));
        QCOMPARE(w->currentStep(), 2);
    }

    void detailShots()
    {
        // This function makes pictures and checks little else, so without a picture folder it is
        // reported as skipped.
        if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            QSKIP("pictures only");
        for (const char *tip : {"orientare", "adeverinta_participare", "raport_final_diriginte", "notificare_parinti"}) {
            // A new fixture for each kind, so every picture starts from a freshly signed-in window
            // and an untouched wizard.
            GuiFixture f;
            PortofoliuDocumentWizard *w = openWizard(f, QString::fromLatin1(tip));
            QVERIFY(w);
            QVERIFY(chooseClass(f, w, 0));
            f.shot(QStringLiteral("wizard_%1_pas1").arg(QString::fromLatin1(tip)));
            // Stops on the details step or, for a kind that has none, on the last step. Without
            // the second condition the loop would press the last button and start a generation.
            while (w->steps()[w->currentStep()] != Portofoliu::Pas::Detalii && w->currentStep() < w->steps().size() - 1)
                GuiFixture::click(forward(w));
            f.shot(QStringLiteral("wizard_%1_detalii").arg(QString::fromLatin1(tip)));
        }
    }

    // A class change drops the student; a late list of the earlier class is dropped.
    void classChangeAndLateStudents()
    {
        GuiFixture f;
        bj::array first;
        // The two lists hold one student each under different names, so the name left at the end
        // tells which answer was used.
        first.push_back(bj::object{{"id_elevi_siiir", 1}, {"cnp", "1"}, {"nume", "Vechi"}, {"prenume", "Elev"}});
        bj::array second;
        second.push_back(bj::object{{"id_elevi_siiir", 2}, {"cnp", "2"}, {"nume", "Nou"}, {"prenume", "Elev"}});
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("fisa_progres"));
        QVERIFY(w);
        QVERIFY(chooseClass(f, w, 0));
        choose(f.find<QComboBox>(QStringLiteral("wizElev")), 0);
        // Makes sure a student really was chosen; without that, the check after the class change
        // would pass for nothing.
        QVERIFY(w->student());
        // The first list is held until the second one is in.
        auto held = std::make_unique<QObject>();
        // The queue hands its replies out in the order of the requests: the first request gets the
        // held one, the second is answered right away. It is set up after the first class was
        // loaded, so that load does not use up an entry.
        f.server().onQueue(kEndpoint, QStringLiteral("students"),
                           {fake::Reply::ok(bj::object{{"students", first}}).until(held.get()),
                            fake::Reply::ok(bj::object{{"students", second}})});
        // Taken now because the first class has already caused a request. Only the growth from
        // here on counts.
        const int before = f.server().count(QStringLiteral("students"));
        auto *c = f.find<QComboBox>(QStringLiteral("wizClasa"));
        choose(c, 1);
        // Checked with no wait in between: the student and the old list must be gone as soon as
        // the class changes, not when the new list arrives.
        QVERIFY(!w->student());
        QVERIFY(w->students().isEmpty());
        // The request for the second class has to reach the server before the third class is
        // chosen. Otherwise the two could swap places in the queue, and the held reply would go to
        // the wrong class.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("students")) == before + 1; }));
        choose(c, 2);
        // The newer list is in while the older request is still unanswered, so loading must follow
        // the latest request only.
        QVERIFY(TestWait::until([&] { return !w->studentsLoading(); }));
        // Destroying the object releases the held reply, which now arrives after the newer one.
        held.reset();
        // Waits until the late answer has been taken in. Checking sooner would pass even if that
        // answer replaced the list afterwards.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(w->students().size(), 1);
        QCOMPARE(w->students().first().nume, QStringLiteral("Nou"));
    }

    void noClassNotices_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<QString>("notice");
        QTest::newRow("all, no classes") << "all" << true << "Nu aveți clase alocate.";
        // A list is given here, but its only class is of level 6. It fits neither IX nor X, so the
        // notice names the levels instead of saying that there are no classes.
        QTest::newRow("levels not taught")
            << "IX, X" << false
            << "Nu aveți clase de tipul „IX, X\" alocate. Acest document se generează doar pentru aceste clase.";
    }
    void noClassNotices()
    {
        QFETCH(QString, clase);
        QFETCH(bool, emptyList);
        QFETCH(QString, notice);
        GuiFixture f;
        bj::array list;
        if (!emptyList)
            list.push_back(bj::object{{"id_clase", 13}, {"nume_clasa", "a VI-a A"}, {"numar_clasa", 6}});
        f.server().on(kEndpoint, QStringLiteral("classes"), fake::Reply::ok(bj::object{{"classes", list}}));
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("fisa_progres"), clase);
        QVERIFY(w);
        QCOMPARE(f.text(QStringLiteral("wizFaraClase")), notice);
        QVERIFY(!f.find(QStringLiteral("wizClasa")));
        f.shot(QStringLiteral("wizard_fara_clase"));
        // The steps can still be walked without any class. The generation then stops at the check
        // for the student, which comes before the one for the class.
        runThrough(f, w, QString());
        QVERIFY(waitBar(w->messageBar(), QStringLiteral("Selectează un elev")));
    }

    // The level filter and the exact class-master match, on the wire's classes.
    void classFilter()
    {
        GuiFixture f;
        bj::array list;
        // Three classes with the same letter and neighbouring levels, so a comparison by the
        // ending of the name or by part of the Roman numeral would be noticed.
        for (auto [name, level] : {std::pair{"a IX-a A", 9}, std::pair{"a X-a A", 10}, std::pair{"a XI-a A", 11}})
            list.push_back(bj::object{{"nume_clasa", name}, {"numar_clasa", level}, {"numar_elevi", 20}});
        f.server().on(kEndpoint, QStringLiteral("classes"), fake::Reply::ok(bj::object{{"classes", list}}));
        // Both filters are on at once. The class of level 10 already falls to the level filter,
        // and the other two are not the class master's, so nothing is left.
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("orientare"), QStringLiteral("IX,XI,abc"), false,
                                                 QStringLiteral("X A"));
        QVERIFY(w);
        // "a IX-a A" would match "X A" by its ending; only the exact class is kept.
        QCOMPARE(w->classes().size(), 0);
        // The first wizard is closed and the same kind is opened again without a class master,
        // which leaves the level filter to work alone. openWizard is not used, because it would
        // sign in a second time.
        f.router().pop();
        WizardParams p;
        p.tip = QStringLiteral("orientare");
        p.claseAplicabile = QStringLiteral("IX,XI,abc");
        f.router().pushScreen(QStringLiteral("/cadre"), QStringLiteral("portofoliu_wizard"), p.toExtra());
        auto *w2 = waitTop<PortofoliuDocumentWizard>(f);
        QVERIFY(w2 && TestWait::until([&] { return !w2->classesLoading(); }));
        // "abc" is not a level and is passed over without spoiling IX and XI. The caption says "20
        // de elevi", with the "de" that Romanian puts in from 20 on; the sample classes below show
        // smaller counts without it.
        QCOMPARE(classItems(f), (QStringList{"a IX-a A (20 de elevi)", "a XI-a A (20 de elevi)"}));
    }

    // The sample teacher's classes carry their level: a template limited by
    // level offers the classes of those levels.
    void sampleClassesByLevel_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("lower secondary") << "V,VI,VII,VIII" << QStringList{"a VI-a A (3 elevi)"};
        QTest::newRow("IX and X") << "IX,X" << QStringList{"a IX-a A (5 elevi)", "a X-a B (4 elevi)"};
        // No class of the sample teacher is of this level. The list is empty and there is no box
        // to read the captions from.
        QTest::newRow("XII") << "XII" << QStringList{};
    }
    void sampleClassesByLevel()
    {
        QFETCH(QString, clase);
        QFETCH(QStringList, offered);
        GuiFixture f;
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("planificare_extracurriculara"), clase);
        QVERIFY(w);
        // Checked for every row, so the empty one is covered although the comparison of the
        // captions is skipped for it.
        QCOMPARE(w->classes().size(), offered.size());
        if (!offered.isEmpty())
            QCOMPARE(classItems(f), offered);
    }

    // A failed class list: the message and the no-class notice.
    void classesFail()
    {
        GuiFixture f;
        // A plain text with status 500, not the JSON refusal used elsewhere. Loading must end
        // after it all the same, or openWizard would give nullptr.
        f.server().on(kEndpoint, QStringLiteral("classes"), fake::Reply::text("Server down", 500));
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("fisa_progres"));
        QVERIFY(w);
        QVERIFY(w->messageBar()->text().startsWith(QStringLiteral("Eroare clase: ")));
        // The notice is the same as for a teacher without classes. Only the message bar tells the
        // two cases apart.
        QCOMPARE(f.text(QStringLiteral("wizFaraClase")), QStringLiteral("Nu aveți clase alocate."));
    }

    // The result view: the heading, the title and the duration.
    void resultView_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("duration"); // "<none>" when no line
        // The seconds are cut off, not rounded: 9999 ms is 9.999 s and reads "9s".
        QTest::newRow("9999 ms") << R"({"titlu":"Raport 9A","durata_ms":9999})"
                                 << "Durata: 9s";
        QTest::newRow("no duration") << R"({"titlu":"Raport 9A"})"
                                     << "<none>";
        // A duration that is not a whole number is treated as if none had been sent, so no line
        // appears.
        QTest::newRow("duration as a real") << R"({"titlu":"Raport 9A","durata_ms":2500.5})"
                                            << "<none>";
    }
    void resultView()
    {
        QFETCH(QString, reply);
        QFETCH(QString, duration);
        GuiFixture f;
        // The reply is written as JSON text in the table and parsed here, which keeps 9999 an
        // integer and 2500.5 a real, as they would come over the wire.
        f.server().on(kPort, QStringLiteral("document_genereaza"), fake::Reply::ok(parse(reply)));
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("raport_final_diriginte"));
        QVERIFY(w);
        QVERIFY(chooseClass(f, w, 0));
        runThrough(f, w, QString());
        QVERIFY(TestWait::until([&] { return w->hasResult(); }));
        QCOMPARE(f.text(QStringLiteral("wizRezultatTitlu")), QStringLiteral("Raport final diriginte generat cu succes!"));
        QCOMPARE(f.text(QStringLiteral("wizRezultatDoc")), QStringLiteral("Raport 9A"));
        QCOMPARE(f.find<QLabel>(QStringLiteral("wizDurata")) ? f.text(QStringLiteral("wizDurata")) : QStringLiteral("<none>"), duration);
        f.shot(QStringLiteral("wizard_rezultat"));
    }

    // A refusal keeps every choice, and a second try can go.
    void refusedKeepsChoices()
    {
        GuiFixture f;
        // The first attempt is refused and the second succeeds, in the order the requests arrive.
        f.server().onQueue(kPort, QStringLiteral("document_genereaza"),
                           {fake::Reply::refused(QStringLiteral("Generator ocupat")), fake::Reply::ok(bj::object{{"titlu", "ok"}})});
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("plan_managerial_diriginte"));
        QVERIFY(w);
        QVERIFY(chooseClass(f, w, 0));
        runThrough(f, w, QStringLiteral("wizTema=Colectivitate"));
        QVERIFY(waitBar(w->messageBar(), QStringLiteral("Eroare: Exception: Generator ocupat")));
        QVERIFY(!w->isGenerating());
        // The button must come back to life after the refusal, as it is the only way to try again
        // from this step.
        QVERIFY(forward(w)->isEnabled());
        // Pressed on the last step without filling in anything again. The theme found in the
        // second request can only come from the choices kept since the first.
        GuiFixture::click(forward(w));
        QVERIFY(TestWait::until([&] { return w->hasResult(); }));
        const fake::Request *r = f.server().last(QStringLiteral("document_genereaza"));
        QCOMPARE(r->bodyValue("campuri_specifice")->as_object().at("tema").as_string(), "Colectivitate");
    }

    // While generating the user may step back; the result replaces any step.
    void stepsWhileGenerating()
    {
        GuiFixture f;
        auto held = std::make_unique<QObject>(); // answered once stepped back
        // The reply stays open as long as the object lives, so the wizard can be examined in the
        // middle of a generation without depending on timing.
        f.server().on(kPort, QStringLiteral("document_genereaza"), fake::Reply::ok(bj::object{{"titlu", "x"}}).until(held.get()));
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("plan_managerial_diriginte"));
        QVERIFY(w);
        QVERIFY(chooseClass(f, w, 0));
        runThrough(f, w, QString());
        // Holds right after the last click, with no wait, because the state is set before the
        // answer can arrive.
        QVERIFY(w->isGenerating());
        // The caption is trimmed before the comparison, so blanks around it do not matter here.
        QCOMPARE(forward(w)->text().trimmed(), QStringLiteral("Generez..."));
        QVERIFY(!forward(w)->isEnabled());
        GuiFixture::click(w->findChild<QPushButton *>(QStringLiteral("wizBack_2")));
        QCOMPARE(w->currentStep(), 1);
        // The button of the earlier step is blocked as well. Otherwise the user could walk forward
        // and start a second generation while the first is running.
        QVERIFY(!forward(w)->isEnabled());
        held.reset();
        QVERIFY(TestWait::until([&] { return w->hasResult(); }));
        // The result view appears although the user was on step 1 and not on the last one.
        QVERIFY(f.find(QStringLiteral("wizInapoiPortofoliu")));
    }

    // A generation answer after the wizard closed changes nothing.
    void closedBeforeAnswer()
    {
        GuiFixture f;
        auto held = std::make_unique<QObject>(); // answered once the wizard is gone
        f.server().on(kPort, QStringLiteral("document_genereaza"), fake::Reply::ok(bj::object{{"titlu", "x"}}).until(held.get()));
        PortofoliuDocumentWizard *w = openWizard(f, QStringLiteral("raport_final_diriginte"));
        QVERIFY(w);
        QVERIFY(chooseClass(f, w, 0));
        runThrough(f, w, QString());
        // The request must have reached the server before the wizard is closed; otherwise there
        // would be no late answer to test.
        QVERIFY(f.server().waitFor(QStringLiteral("document_genereaza")));
        // Becomes null once the wizard is destroyed, which is what the wait after the pop looks
        // for.
        QPointer<PortofoliuDocumentWizard> alive(w);
        // Not generated yet: leaving asks, "Da" leaves.
        Dialogs::setNextConfirm(true);
        f.router().pop();
        QVERIFY(TestWait::until([&] { return alive.isNull(); }));
        // Released only after the wizard is gone, so the answer finds no screen to act on. The
        // next line waits until it has been taken in, giving a callback into the destroyed wizard
        // the chance to show itself.
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(f.location(), QStringLiteral("/cadre"));
    }

    // From the portfolio page, as a new user: a progress sheet for a student
    // is generated, and back on the page the new document is listed.
    void fromPortfolioPage()
    {
        GuiFixture f;
        // openWizard is not used here because the way through the page is itself under test: the
        // tile, the template fetch and the return.
        QVERIFY(signInTeacher(f));
        fake::answerAtOnce(f.server(), QStringLiteral("document_genereaza"));
        TeacherNav::openModule(QStringLiteral("portofoliu"));
        PortofoliuScreen *p = waitTop<PortofoliuScreen>(f);
        QVERIFY(p && TestWait::until([&] { return !p->isLoading(); }));
        // The size is kept instead of a fixed number, so the test does not depend on how many
        // documents the sample server starts with.
        const qsizetype before = p->documents().size();
        QVERIFY(f.click(QStringLiteral("gen_fisa_progres")));
        QVERIFY(f.click(QStringLiteral("gen_fisa_progres"))); // a double click opens one wizard
        QVERIFY(f.server().waitFor(QStringLiteral("template_get")));
        auto *w = waitTop<PortofoliuDocumentWizard>(f);
        // Gives a second template fetch or a second wizard time to appear before the counts are
        // read.
        QTest::qWait(100);
        QCOMPARE(f.server().count(QStringLiteral("template_get")), 1);
        // The wizard is the third screen on the stack; a second one opened by the other click
        // would make it 4.
        QCOMPARE(f.router().depth(), 3);
        QVERIFY(w && TestWait::until([&] { return !w->classesLoading(); }));
        QCOMPARE(w->classes().size(), 3); // not a class-master kind: every class
        QVERIFY(chooseClass(f, w, 0));
        choose(f.find<QComboBox>(QStringLiteral("wizElev")), 0);
        runThrough(f, w, QString());
        // A longer limit than the usual one, as the sample server does its own generation in this
        // test instead of handing out a prepared reply.
        QVERIFY(TestWait::until([&] { return w->hasResult(); }, 5000));
        QVERIFY(f.text(QStringLiteral("wizDurata")).startsWith(QStringLiteral("Durata: ")));
        QVERIFY(f.click(QStringLiteral("wizInapoiPortofoliu")));
        // Compared by pointer: the button must lead back to the page that was left and not open a
        // new one.
        QVERIFY(TestWait::until([&] { return top<PortofoliuScreen>(f) == p; }));
        // Both conditions are needed. Right after the return the reload may not have begun, and
        // then isLoading is false while the list is still the old one.
        QVERIFY(TestWait::until([&] { return !p->isLoading() && p->documents().size() == before + 1; }));
        QVERIFY(p->shown().first().contains("tip"));
        // The new document is expected at the head of the list.
        QCOMPARE(jr::text(p->documents().first(), "tip"), QStringLiteral("fisa_progres"));
    }

    // Class-master kinds: the orange refusal for a teacher who is not one;
    // for the class master, only that class is offered. A failed template
    // fetch still opens the fixed wizard; back gives no reload.
    void generationEntry()
    {
        {
            GuiFixture f;
            // Must be registered before the sign-in, so that whoever asks for the class-master
            // state first already gets this answer.
            f.server().on(kScripts + QStringLiteral("diriginte.php"), QString(),
                          fake::Reply::json(R"({"success":true,"is_diriginte":false})"));
            QVERIFY(signInTeacher(f));
            TeacherNav::openModule(QStringLiteral("portofoliu"));
            PortofoliuScreen *p = waitTop<PortofoliuScreen>(f);
            QVERIFY(p && TestWait::until([&] { return !p->isLoading(); }));
            // The locked tile's button does nothing; a generation asked from
            // elsewhere (the status card) gets the refusal.
            GuiFixture::click(p->findChild<QToolButton *>(QStringLiteral("gen_plan_managerial_diriginte")));
            // Time for a message to show up if the locked button did act after all.
            QTest::qWait(50);
            QCOMPARE(p->messageBar()->text(), QString());
            // The template object is taken from the page's own list and handed over as it is, so
            // the call gets what a real caller would pass.
            for (const boost::json::object &t : p->templates())
                if (jr::text(t, "tip_document") == u"plan_managerial_diriginte")
                    p->_genereazaDocument(t);
            QVERIFY(waitBar(p->messageBar(), QStringLiteral("Acest document poate fi generat doar de DIRIGINTE. Tu nu "
                                                            "ești marcat ca diriginte în catalog.")));
            QCOMPARE(p->messageBar()->level(), MessageBar::Level::Warning);
            QTest::qWait(50);
            // The refusal comes before the template is asked for, so no request may have gone out,
            // and the page is still on top.
            QCOMPARE(f.server().count(QStringLiteral("template_get")), 0);
            QCOMPARE(top<PortofoliuScreen>(f), p);
        }
        // A second fixture with the sample server's own answer, in which the teacher is a class
        // master. The inner block has already destroyed the first one, so the two do not overlap.
        GuiFixture f;
        QVERIFY(signInTeacher(f));
        TeacherNav::openModule(QStringLiteral("portofoliu"));
        PortofoliuScreen *p = waitTop<PortofoliuScreen>(f);
        QVERIFY(p && TestWait::until([&] { return !p->isLoading(); }));
        f.shot(QStringLiteral("portofoliu_generatori"));
        // Section d starts closed: its button is pressed as the opened tile's would be.
        GuiFixture::click(p->findChild<QToolButton *>(QStringLiteral("gen_plan_managerial_diriginte")));
        auto *w = waitTop<PortofoliuDocumentWizard>(f);
        QVERIFY(w && TestWait::until([&] { return !w->classesLoading(); }));
        // This teacher has three classes, as fromPortfolioPage counts, and only the class master's
        // own is left.
        QCOMPARE(classItems(f).size(), 1);
        QVERIFY(classItems(f).first().startsWith(QStringLiteral("a IX-a A")));
        f.router().pop();
        QVERIFY(TestWait::until([&] { return top<PortofoliuScreen>(f) == p; }));
        // The sample server has no template for this kind.
        GuiFixture::click(p->findChild<QToolButton *>(QStringLiteral("gen_fisa_observare_lectie")));
        auto *w2 = waitTop<PortofoliuDocumentWizard>(f);
        QVERIFY(w2);
        // The steps come from the fixed rules for the kind, so their number does not depend on the
        // template that could not be fetched.
        QCOMPARE(w2->steps().size(), 4);
        f.router().pop();
        QTest::qWait(100);
        // The one call is from the page's first load. Two wizards were closed without a result
        // since then, and neither return may fetch the list again; the pause before gives such a
        // call time to arrive.
        QCOMPARE(f.server().count(QStringLiteral("docs_list")), 1);
    }
};

// As in the other test program, the class lives in the .cpp file, so its moc output is included
// right after the main function is generated.
QTEST_MAIN(TestPortofoliuWizard)
#include "test_portofoliu_wizard.moc"
