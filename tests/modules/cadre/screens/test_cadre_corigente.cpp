// The re-examination screen against the sample platform: the class list and
// its names, subjects with counts, rows by kind, the grade dialog's check
// and rounding, what a save and a delete send, refusals, repeating students
// and answers that arrive after the selection moved on.
#include "test_cadre_support.h"
#include "net_wait.h"

#include "ui/theme.h"
#include "ui/widgets/tap_card.h"

#include "modules/cadre/screens/corigente_screen.h"
#include "modules/cadre/screens/end_of_year.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/end_of_year_frame.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;
using namespace Cadre::EndOfYear;

namespace {

// lastOf(), countOf() and waitRequest() look requests up by action and verb without a path, so the
// tests compare the path with this constant where the script matters.
const QString kCorig = kScripts + QStringLiteral("corigente.php");

// Signs in, opens the module from the navigation and returns when the first load has ended. Null
// means one of these steps failed, so the result must be checked before use. Answers meant for the
// opening requests have to be put on the server before this call; answers for a later class or
// subject can be added after it.
CorigenteScreen *openScreen(GuiFixture &f)
{
    if (!signInTeacher(f))
        return nullptr;
    Cadre::Nav::openModule(QStringLiteral("corigente"));
    CorigenteScreen *s = waitTop<CorigenteScreen>(f);
    // Only the end of loading is awaited, not its success. A failed opening still returns a
    // screen, which failedOpeningRetries needs.
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

// Setting the index from code does not emit activated(), which Qt keeps for a choice made by the
// user. It is emitted by hand here, and that also makes choosing the index that is already current
// count as a choice.
void choose(QComboBox *c, int i)
{
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

// Returns when the subjects' request has ended, also when it ended in a notice or a refusal. The
// wait counts on subjectsLoading() being true by the time choose() returns; a flag raised later
// would let it pass at once.
bool chooseClass(CorigenteScreen *s, int i)
{
    choose(s->frame()->classCombo(), i);
    return TestWait::until([&] { return !s->subjectsLoading(); });
}

// A class must be chosen first, since its answer fills this combo. Index 0 is the first real
// subject: the combo holds no placeholder entry.
bool chooseSubject(CorigenteScreen *s, int i)
{
    choose(s->frame()->subjectCombo(), i);
    return TestWait::until([&] { return !s->eleviLoading(); });
}

// Rows are found by their position in the list shown, from 0. The result is null while there is no
// such row, so after a reload the row is looked up again instead of reusing the old pointer.
QWidget *row(CorigenteScreen *s, int i) { return s->findChild<QWidget *>(QStringLiteral("elev_%1").arg(i)); }

QString labelOf(QWidget *w, const char *name)
{
    auto *l = w ? w->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// With VELATRO_SHOTS_DIR set: pictures at the two laptop sizes, then back.
void sizes(GuiFixture &f, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
        return;
    for (const QSize &s : {QSize(1366, 768), QSize(800, 600)}) {
        f.window().resize(s);
        f.shot(name + QStringLiteral("_%1x%2").arg(s.width()).arg(s.height()));
    }
    f.window().resize(1280, 800);
    // The wait runs the event loop, so the resize back is handled before the caller goes on
    // clicking in the window.
    QTest::qWait(50);
}

// The cast is not checked at run time: r must be an existing TapCard, so the row has to be proved
// present before it is clicked.
void clickRow(QWidget *r) { static_cast<TapCard *>(r)->click(); }

} // namespace

// The screen tests build their own fixture, so stubbed answers, request counts and recorded grades
// do not pass from one to the next. They usually go through openScreen(), chooseClass() and
// chooseSubject(), in that order because each step fills the next control, and then check both
// what reached the fake server and what the screen shows. gradeInput and qualifiers call plain
// functions and need no window.
class TestCadreCorigente : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Runs after each data row too, when the test's local fixture is already destroyed, so events
    // still queued are handled before the next fixture is built.
    void cleanup() { QApplication::processEvents(); }

    // The range is checked on the typed number; the result is rounded after.
    void gradeInput_data()
    {
        // In each row exactly one of "sent" and "error" is empty: an input gives either a text to
        // send or a message, and gradeInput compares both.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("error");
        const QString range = QStringLiteral("Nota trebuie să fie între 1.00 și 10.00");
        const QString number = QStringLiteral("Introduceți un număr (ex: 5.00)");
        QTest::newRow("comma half") << "9,5"
                                    << "9.50"
                                    << "";
        QTest::newRow("ten") << "10"
                             << "10.00"
                             << "";
        QTest::newRow("one") << "1"
                             << "1.00"
                             << "";
        // A comma is taken as the decimal sign and the text sent has a point and two decimals:
        // 7,456 becomes 7.46.
        QTest::newRow("rounded up") << "7,456"
                                    << "7.46"
                                    << "";
        QTest::newRow("whole") << "8"
                               << "8.00"
                               << "";
        // 6.125 is exact in binary, so this is a true tie: it goes up to 6.13, where rounding half
        // to even would give 6.12.
        QTest::newRow("half cent") << "6.125"
                                   << "6.13"
                                   << "";
        QTest::newRow("under one") << "0,99"
                                   << "" << range;
        QTest::newRow("just over ten") << "10.001"
                                       << "" << range;
        // Rounded first, 10.004 would become 10.00 and be accepted. Checked as typed it is above
        // ten and is refused.
        QTest::newRow("over ten, rounds to ten") << "10,004"
                                                 << "" << range;
        // Text that is no number gets its own message, so reading the number has to come before
        // the range check. An empty field must not be reported as a grade below 1.00.
        QTest::newRow("empty") << ""
                               << "" << number;
        QTest::newRow("two points") << "7.5.1"
                                    << "" << number;
        QTest::newRow("lone comma") << ","
                                    << "" << number;
    }
    void gradeInput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, error);
        const GradeInput in = readGrade(typed);
        // No value is turned into an empty string, which is how the data rows write "nothing to
        // send".
        QCOMPARE(in.value.value_or(QString()), sent);
        QCOMPARE(in.error, error);
    }

    // Codes 1 to 4 have a label and a colour of their own. Codes outside them, here 7 and 0, have
    // no label and fall back to grey, so an unknown code from the server can still be drawn.
    void qualifiers_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("FB") << qint64(1) << "FB" << AppTheme::success;
        QTest::newRow("B") << qint64(2) << "B" << AppTheme::primary;
        QTest::newRow("S") << qint64(3) << "S" << AppTheme::warning;
        QTest::newRow("I") << qint64(4) << "I" << AppTheme::error;
        QTest::newRow("other") << qint64(7) << "" << AppTheme::grey;
        QTest::newRow("zero") << qint64(0) << "" << AppTheme::grey;
    }
    void qualifiers()
    {
        QFETCH(qint64, code);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        QCOMPARE(calificativLabel(code).value_or(QString()), label);
        QCOMPARE(culoare(code), colour);
    }

    // From the home's card to a recorded result, changed and deleted.
    void recordsChangesAndDeletes()
    {
        // The steps share one fixture and depend on their order: the result starts as 6.50, the
        // save makes it 7.46, the delete removes it, and only then can the dialog for a student
        // without a result be checked on the same row.
        GuiFixture f;
        CorigenteScreen *s = openScreen(f);
        QVERIFY(s);
        QCOMPARE(s->frame()->appBar()->title(), QStringLiteral("Corigențe"));
        const fake::Request *clase = lastOf(f.server(), QStringLiteral("clase"), "GET");
        QVERIFY(clase);
        QCOMPARE(clase->path, kCorig);
        // The whole query is compared, so a missing or an additional parameter fails the test too.
        QCOMPARE(queryText(*clase), QStringLiteral("action=clase&judet=bc&anull=2026&id_unit_sc=101"));
        QCOMPARE(items(s->frame()->classCombo()), (QStringList{"Clasa a IX-a A", "Clasa a X-a B", "Clasa a VI-a A"}));
        QCOMPARE(s->frame()->hintText(), QStringLiteral("Alegeți clasa."));

        QVERIFY(chooseClass(s, 0));
        QCOMPARE(queryText(*lastOf(f.server(), QStringLiteral("discipline"), "GET")),
                 QStringLiteral("action=discipline&judet=bc&anull=2026&id_unit_sc=101&id_clasa=5011"));
        // The noun follows the count: singular for 1, plural for 0.
        QCOMPARE(items(s->frame()->subjectCombo()), (QStringList{"Matematică  (1 corigent)", "Informatică  (0 corigenți)"}));
        QCOMPARE(s->frame()->hintText(), QStringLiteral("Alegeți disciplina pentru a vedea corigenții."));
        QVERIFY(chooseSubject(s, 0));
        QWidget *r = row(s, 0);
        QVERIFY(r);
        QCOMPARE(labelOf(r, "rowTitle"), QStringLiteral("Popa D. Andrei"));
        // The start and the end are checked apart, which leaves the digits of the average between
        // them free.
        QVERIFY(labelOf(r, "rowSubtitle").endsWith(QStringLiteral("  •  Corigențe: 1")));
        QVERIFY(labelOf(r, "rowSubtitle").startsWith(QStringLiteral("Media: ")));
        QCOMPARE(labelOf(r, "rowTrailing"), QStringLiteral("Corig: 6.50"));
        QVERIFY(r->findChild<QLabel *>(QStringLiteral("rowTrailing"))->styleSheet().contains(AppTheme::success.name()));

        sizes(f, QStringLiteral("corigente"));
        // Change: the dialog starts on the recorded result.
        clickRow(r);
        QDialog *d = waitDialog(QStringLiteral("notaCorigentaDialog"));
        QVERIFY(d);
        auto *field = child<QLineEdit>(d, QStringLiteral("notaCorigentaField"));
        QCOMPARE(field->text(), QStringLiteral("6.50"));
        QVERIFY(child<QPushButton>(d, QStringLiteral("notaSterge")));
        // As the default button, this one is also pressed by Return in the field, which the save
        // further down uses.
        QVERIFY(child<QPushButton>(d, QStringLiteral("notaSalveaza"))->isDefault());
        f.shot(QStringLiteral("corigente_dialog"), d);
        // Letters are dropped as they are typed.
        field->clear();
        // Sent as key presses, 1x0,0a04 loses the x and the a and leaves 10,004. That is a
        // well-formed number above ten, so the same text then serves the range check.
        QTest::keyClicks(field, QStringLiteral("1x0,0a04"));
        QCOMPARE(field->text(), QStringLiteral("10,004"));
        child<QPushButton>(d, QStringLiteral("notaSalveaza"))->click();
        QCOMPARE(child<QLabel>(d, QStringLiteral("notaCorigentaError"))->text(),
                 QStringLiteral("Nota trebuie să fie între 1.00 și 10.00"));
        // A refused grade leaves the dialog open for correction and sends nothing.
        QVERIFY(d->isVisible());
        QCOMPARE(countOf(f.server(), QStringLiteral("save"), "POST"), 0);
        field->setText(QStringLiteral("7,456"));
        // Counted before the save, because the list was already asked when the subject was chosen.
        // Only a count of lists + 1 shows the reload that the save causes.
        const int lists = countOf(f.server(), QStringLiteral("lista"), "GET");
        QTest::keyClick(field, Qt::Key_Return);
        // The request leaves asynchronously, and save is read below without a null check, so its
        // arrival has to be awaited first.
        QVERIFY(waitRequest(f.server(), QStringLiteral("save"), "POST"));
        const fake::Request *save = lastOf(f.server(), QStringLiteral("save"), "POST");
        QCOMPARE(save->path, kCorig);
        QCOMPARE(queryText(*save), QStringLiteral("action=save&judet=bc"));
        QCOMPARE(save->bodyKeys(),
                 (QStringList{"anull", "id_unit_sc", "id_clasa", "ordine", "id_elevi_siiir", "valoare", "judet", "token"}));
        QCOMPARE(save->bodyText("valoare"), QStringLiteral("7.46"));
        // The JSON type matters as well as the digits: the grade goes out as the text "7.46" and
        // not as a number.
        QVERIFY(save->bodyValue("valoare")->is_string());
        QCOMPARE(save->bodyText("id_clasa"), QStringLiteral("5011"));
        QCOMPARE(save->bodyText("ordine"), QStringLiteral("1"));
        QCOMPARE(save->bodyText("id_elevi_siiir"), QStringLiteral("504"));
        QVERIFY(waitBar(s->frame()->messageBar(), QStringLiteral("Nota de la corigență a fost salvată.")));
        QCOMPARE(s->frame()->messageBar()->level(), MessageBar::Level::Success);
        QVERIFY(waitRequest(f.server(), QStringLiteral("lista"), "GET", lists + 1));
        // The request reaching the server does not mean its answer is on screen. Loading must have
        // ended and the row must exist again before its label is read.
        QVERIFY(TestWait::until([&] { return !s->eleviLoading() && row(s, 0); }));
        WAIT_COMPARE(labelOf(row(s, 0), "rowTrailing"), QStringLiteral("Corig: 7.46"));

        // Delete, without confirmation.
        clickRow(row(s, 0));
        d = waitDialog(QStringLiteral("notaCorigentaDialog"));
        QVERIFY(d);
        child<QPushButton>(d, QStringLiteral("notaSterge"))->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("delete"), "POST"));
        const fake::Request *del = lastOf(f.server(), QStringLiteral("delete"), "POST");
        // The keys are those of the save without "valoare", the student and subject being enough
        // to find the result.
        QCOMPARE(del->bodyKeys(), (QStringList{"anull", "id_unit_sc", "id_clasa", "ordine", "id_elevi_siiir", "judet", "token"}));
        QVERIFY(waitBar(s->frame()->messageBar(), QStringLiteral("Nota de la corigență a fost ștearsă.")));
        // A delete is reported at Info level, while a save is reported as Success.
        QCOMPARE(s->frame()->messageBar()->level(), MessageBar::Level::Info);
        WAIT_VERIFY(row(s, 0) && labelOf(row(s, 0), "rowTrailing").isEmpty()); // the plus sign

        // A student without a result: "5.00" and no "Șterge".
        clickRow(row(s, 0));
        d = waitDialog(QStringLiteral("notaCorigentaDialog"));
        QVERIFY(d);
        QCOMPARE(child<QLineEdit>(d, QStringLiteral("notaCorigentaField"))->text(), QStringLiteral("5.00"));
        QVERIFY(!child<QPushButton>(d, QStringLiteral("notaSterge")));
        child<QPushButton>(d, QStringLiteral("notaRenunta"))->click();
        // Closing is awaited rather than checked at once, since the dialog may go away only when
        // the event loop runs.
        WAIT_VERIFY(!dialog(QStringLiteral("notaCorigentaDialog")));
    }

    // The refusal is decided from the row already loaded: the click shows the message at once,
    // with no dialog and no request.
    void repeatingStudentIsRefused()
    {
        GuiFixture f;
        CorigenteScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(chooseClass(s, 1));
        QVERIFY(chooseSubject(s, 0));
        QWidget *r = row(s, 0);
        QVERIFY(r);
        QCOMPARE(labelOf(r, "rowTitle"), QStringLiteral("Lazăr P. Raluca"));
        QCOMPARE(labelOf(r, "rowSubtitle"), QStringLiteral("REPETENT — 3 corigențe"));
        clickRow(r);
        QCOMPARE(s->frame()->messageBar()->text(),
                 QStringLiteral("Elev REPETENT (3+ corigențe) — nu se introduce notă de corigență."));
        QCOMPARE(s->frame()->messageBar()->level(), MessageBar::Level::Error);
        // Checks that something did not happen prove little right after the click. Pending work
        // gets its turn first, then the missing dialog and the zero saves count.
        QVERIFY(TestWait::settled(f));
        QVERIFY(!dialog(QStringLiteral("notaCorigentaDialog")));
        QCOMPARE(countOf(f.server(), QStringLiteral("save"), "POST"), 0);
    }

    // A strict script's refusal keeps its prefix, and the list is not asked again.
    void refusedSaveKeepsTheList()
    {
        GuiFixture f;
        CorigenteScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(chooseClass(s, 0));
        QVERIFY(chooseSubject(s, 0));
        // Here success is the number 1 and not true, and the answer still has to read as a refusal
        // with the server's message. The stub is added after the list has loaded and covers the
        // save action only.
        f.server().on(kCorig, QStringLiteral("save"), fake::Reply::json(R"({"success": 1, "message": "Catalog închis."})"));
        const int lists = countOf(f.server(), QStringLiteral("lista"), "GET");
        // Calls the save directly with a finished value, so the dialog and its grade check play no
        // part.
        s->_save(s->elevi().first(), QStringLiteral("8.00"));
        QVERIFY(waitBar(s->frame()->messageBar(), QStringLiteral("Eroare: Exception: Catalog închis.")));
        QCOMPARE(s->frame()->messageBar()->level(), MessageBar::Level::Error);
        QVERIFY(TestWait::settled(f));
        // Compared after settling, so a reload started late would still be counted.
        QCOMPARE(countOf(f.server(), QStringLiteral("lista"), "GET"), lists);
        QVERIFY(row(s, 0));
    }

    // The primary flag of the list: qualifier labels, colours and the sheet.
    void primaryClassUsesQualifiers()
    {
        GuiFixture f;
        // Results arrive as text "2", as number 7 and as null, and the qualifier ids as numbers
        // and texts. All of these forms have to end in the right label, so the rows below check
        // them one by one.
        const char *lista = R"({"success": true, "data": {"este_primar": true,
            "elevi": [{"id_elevi_siiir": 531, "nume": "Andrei Luca", "nota_corigenta": "2", "media": 4.2},
                      {"id_elevi_siiir": 532, "nume": "Bălan Sofia", "nota_corigenta": 7, "total_corigente": "2"},
                      {"id_elevi_siiir": 533, "nume": "Cristea Matei", "nota_corigenta": null}],
            "corig_calif": [{"id": 1, "nume": "FB"}, {"id": "2", "nume": "B"}, {"id": 3, "nume": "S"}, {"id": 4, "nume": "I"}]}})";
        f.server().on(kCorig, QStringLiteral("lista"), fake::Reply::json(lista));
        CorigenteScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(chooseClass(s, 0));
        QVERIFY(chooseSubject(s, 0));
        // The class chosen is "Clasa a IX-a A", so the primary mode comes from este_primar in the
        // list's answer and not from the class.
        QVERIFY(s->estePrimar());
        QCOMPARE(labelOf(row(s, 0), "rowBadge"), QStringLiteral("B"));
        QCOMPARE(labelOf(row(s, 0), "rowTrailing"), QStringLiteral("Corig: B"));
        QVERIFY(row(s, 0)->findChild<QLabel *>(QStringLiteral("rowTrailing"))->styleSheet().contains(AppTheme::primary.name()));
        // No average in a primary class.
        QCOMPARE(labelOf(row(s, 0), "rowSubtitle"), QStringLiteral("Corigențe: 1"));
        // Code 7 has no qualifier in the list, so the badge falls back to the code itself, in
        // grey, instead of staying blank.
        QCOMPARE(labelOf(row(s, 1), "rowBadge"), QStringLiteral("7"));
        QVERIFY(row(s, 1)->findChild<QLabel *>(QStringLiteral("rowTrailing"))->styleSheet().contains(AppTheme::grey.name()));
        // This count comes from total_corigente, sent as the text "2". The first student has no
        // such field and is shown with 1.
        QCOMPARE(labelOf(row(s, 1), "rowSubtitle"), QStringLiteral("Corigențe: 2"));
        QCOMPARE(labelOf(row(s, 2), "rowTrailing"), QString()); // the plus sign

        clickRow(row(s, 0));
        QDialog *sheet = waitDialog(QStringLiteral("calificativSheet"));
        QVERIFY(sheet);
        // Chips are named after the qualifier's id. B was sent with the text id "2" and the
        // recorded result is the text "2", so both must be brought to the same form for this chip
        // to start selected.
        auto *b = child<ChoiceChip>(sheet, QStringLiteral("calificativ_2"));
        QVERIFY(b && b->isSelected());
        QVERIFY(!child<ChoiceChip>(sheet, QStringLiteral("calificativ_1"))->isSelected());
        QVERIFY(child<QPushButton>(sheet, QStringLiteral("stergeCorigenta")));
        f.shot(QStringLiteral("corigente_sheet"), sheet);
        sizes(f, QStringLiteral("corigente_primar"));
        // Choosing a chip saves at once, without a separate save button.
        child<ChoiceChip>(sheet, QStringLiteral("calificativ_1"))->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("save"), "POST"));
        // The qualifier's id is sent, not its label: "1" for FB.
        QCOMPARE(lastOf(f.server(), QStringLiteral("save"), "POST")->bodyText("valoare"), QStringLiteral("1"));
        WAIT_VERIFY(!dialog(QStringLiteral("calificativSheet")));

        // Without a result the sheet has no delete; Esc closes it.
        clickRow(row(s, 2));
        sheet = waitDialog(QStringLiteral("calificativSheet"));
        QVERIFY(sheet);
        QVERIFY(!child<QPushButton>(sheet, QStringLiteral("stergeCorigenta")));
        QTest::keyClick(sheet, Qt::Key_Escape);
        WAIT_VERIFY(!dialog(QStringLiteral("calificativSheet")));
    }

    // The subjects of a class asked first but answered last are dropped.
    void lateSubjectsAreDropped()
    {
        GuiFixture f;
        CorigenteScreen *s = openScreen(f);
        QVERIFY(s);
        // The held answer goes out when this object is destroyed, so held.reset() decides the
        // moment.
        auto held = std::make_unique<QObject>(); // the first answer, sent once the second is shown
        // Queued answers are used in the order the requests arrive: the first class gets the held
        // "Veche", the second gets "Nouă" at once. The second answer also has a count of "x",
        // which is no number and reads as 0.
        f.server().onQueue(kCorig, QStringLiteral("discipline"),
                           {fake::Reply::json(R"({"success": true, "data": {"is_eligibil": true,
                                "discipline": [{"ordine": 1, "disciplina": "Veche", "nr_corigenti": 1}]}})")
                                .until(held.get()),
                            fake::Reply::json(R"({"success": true, "data": {"is_eligibil": true,
                                "discipline": [{"ordine": "2", "disciplina": "Nouă", "nr_corigenti": "x"}]}})")});
        // chooseClass() would not do here: it waits for the subjects to finish loading, and their
        // answer is being held.
        choose(s->frame()->classCombo(), 0);
        // The first request must have arrived before the second class is chosen, or the two could
        // take each other's answer from the queue.
        QVERIFY(waitRequest(f.server(), QStringLiteral("discipline"), "GET"));
        QVERIFY(chooseClass(s, 1));
        QCOMPARE(items(s->frame()->subjectCombo()), QStringList{"Nouă  (0 corigenți)"});
        held.reset();
        // Without waiting for the late answer to be taken in, an unchanged combo would only show
        // that it had not come yet.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(items(s->frame()->subjectCombo()), QStringList{"Nouă  (0 corigenți)"});
        // 5012 is the second class; the late answer belonged to 5011.
        QCOMPARE(s->selectedClass()->numarClasa, std::optional<qint64>(5012));
    }

    // The three queued answers are used up by the three class choices in order, so the choices
    // cannot be swapped without swapping the answers.
    void classNoticesAndFailures()
    {
        GuiFixture f;
        f.server().onQueue(kCorig, QStringLiteral("discipline"),
                           {fake::Reply::json(R"({"success": true, "data": {"is_eligibil": false, "discipline": []}})"),
                            fake::Reply::json(R"({"success": true, "data": {"is_eligibil": true}})"),
                            fake::Reply::refused(QStringLiteral("Clasa nu există."))});
        CorigenteScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(chooseClass(s, 0));
        // This answer is both not eligible and empty of subjects. Eligibility is judged first, so
        // its notice wins over the one about having no students to examine.
        QCOMPARE(s->frame()->notice()->text(), QStringLiteral("Clasă neeligibilă (corigențele nu se aplică la pregătitoare)."));
        QVERIFY(s->frame()->notice()->isVisible());
        QVERIFY(!s->frame()->subjectCombo()->isVisible());
        QVERIFY(chooseClass(s, 1));
        // The second answer has no "discipline" key at all, and that reads like an empty list
        // rather than an error.
        QCOMPARE(s->frame()->notice()->text(), QStringLiteral("Nu există corigenți la disciplinele dvs. în această clasă."));
        QVERIFY(chooseClass(s, 2));
        QCOMPARE(s->frame()->notice()->text(), QStringLiteral("Eroare: Exception: Clasa nu există."));
    }

    void withoutClassesNothingIsAsked()
    {
        GuiFixture f;
        // This stub is for the teacher's classes on the shared endpoint, not for the module's own
        // script. When that list is empty the opening stops there and kCorig is not asked at all.
        f.server().on(kEndpoint, QStringLiteral("classes"), fake::Reply::ok(bj::object{{"classes", bj::array()}}));
        CorigenteScreen *s = openScreen(f);
        QVERIFY(s);
        QCOMPARE(s->frame()->hintText(), QStringLiteral("Nu aveți clase eligibile (I–XIII) la care predați."));
        QVERIFY(!s->frame()->classCombo()->isVisible());
        QCOMPARE(countOnPath(f.server(), kCorig), 0);
    }

    void failedOpeningRetries()
    {
        GuiFixture f;
        // The opening gets the 503 and the retry gets an empty class list, so the change from the
        // error to the hint shows that a second request was made.
        f.server().onQueue(kCorig, QStringLiteral("clase"),
                           {fake::Reply::text("indisponibil", 503), fake::Reply::ok(bj::object{{"clase", bj::array()}})});
        CorigenteScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(s->frame()->loadView()->isError());
        QVERIFY(s->frame()->loadView()->errorText().startsWith(QStringLiteral("Nu s-au putut încărca clasele. Verificați conexiunea.\n")));
        Q_EMIT s->frame()->loadView()->retryRequested();
        // The error can disappear as soon as the retry starts, so the end of loading is awaited as
        // well before the hint is read.
        WAIT_VERIFY(!s->frame()->loadView()->isError() && !s->isLoading());
        QCOMPARE(s->frame()->hintText(), QStringLiteral("Nu aveți clase eligibile (I–XIII) la care predați."));
    }

    // A list answered after the screen closed changes nothing.
    void closingDropsTheList()
    {
        GuiFixture f;
        CorigenteScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(chooseClass(s, 0));
        // The answer is tied to the screen's own lifetime: it is sent only when the screen is
        // destroyed, so it cannot arrive while the screen still exists.
        f.server().on(kCorig, QStringLiteral("lista"), fake::Reply::ok(bj::object{{"elevi", bj::array()}}).until(s));
        const int lists = countOf(f.server(), QStringLiteral("lista"), "GET");
        // chooseSubject() would wait for a list that cannot come while the screen is open.
        choose(s->frame()->subjectCombo(), 0);
        QVERIFY(waitRequest(f.server(), QStringLiteral("lista"), "GET", lists + 1));
        // A QPointer turns null when its object is destroyed, which lets the test see the deletion
        // without touching the screen.
        QPointer<CorigenteScreen> gone(s);
        f.router().pop();
        WAIT_VERIFY(!gone);
        // The late answer is let through on purpose before the test ends, so handling it with the
        // screen gone is part of what is tested.
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(f.location().startsWith(QStringLiteral("/cadre")));
    }
};

QTEST_MAIN(TestCadreCorigente)
#include "test_cadre_corigente.moc"
