// The annual exam grade against the sample platform: the three opening
// lists, the grade values offered and their order, both selectors, rows,
// the blocked student, the sheet's date and picker, and what a save and a
// delete send.
#include "test_cadre_support.h"
#include "net_wait.h"

#include "ui/theme.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"

#include "core/clock.h"
#include "modules/cadre/screens/nota_teza_screen.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/end_of_year_frame.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// The address of the actions lista, save and delete. Replies for these are scripted on kTeza,
// while classes and grade_values are scripted on kEndpoint.
const QString kTeza = kScripts + QStringLiteral("nota_teza.php");

// Signs in, then runs `script` (replies meant for the screen, not the home).
NotaTezaScreen *openScreen(GuiFixture &f, const std::function<void()> &script = {})
{
    // Each failed step gives nullptr instead of a failed check, because QVERIFY can only return
    // from a void function. The callers therefore check the pointer before using it.
    if (!signInTeacher(f))
        return nullptr;
    // The home's own loads first.
    waitRequest(f.server(), QStringLiteral("classes"), "GET");
    // The home's replies must be taken before the script runs. Otherwise the home could use up a
    // queued reply that was meant for the screen.
    if (!TestWait::repliesTaken(f))
        return nullptr;
    // From here the server's record holds the screen's own requests, which lets a test expect
    // exactly one GET for classes.
    f.server().clearRequests();
    if (script)
        script();
    Cadre::Nav::openModule(QStringLiteral("nota_teza"));
    NotaTezaScreen *s = waitTop<NotaTezaScreen>(f);
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

// Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the signal is
// sent by hand. The index is set first so that a handler reading the combo box finds the new
// choice.
void choose(QComboBox *c, int i)
{
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

QString labelOf(QWidget *w, const char *name)
{
    auto *l = w ? w->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// Null while the list has no row at that index, which the waits use as the sign that the rows are
// not there yet.
QWidget *row(QWidget *s, int i) { return s->findChild<QWidget *>(QStringLiteral("elev_%1").arg(i)); }

// The text of the grade is simply its id, since the gradeChoices cases compare ids alone. An empty
// ordine stands for a grade value that comes without a place in the order.
GradeValue value(qint64 id, std::optional<qint64> ordine)
{
    GradeValue g;
    g.idNota = id;
    g.nota = QString::number(id);
    g.ordine = ordine;
    return g;
}

// With VELATRO_SHOTS_DIR set: pictures at the two laptop sizes, then back.
void sizes(GuiFixture &f, const QString &name)
{
    // An ordinary run stops here, so the resizing costs nothing unless pictures are wanted.
    if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
        return;
    // The size becomes part of the picture's name, for example nota_teza_1366x768 and
    // nota_teza_800x600.
    for (const QSize &s : {QSize(1366, 768), QSize(800, 600)}) {
        f.window().resize(s);
        f.shot(name + QStringLiteral("_%1x%2").arg(s.width()).arg(s.height()));
    }
    // The checks after the pictures run at 1280x800 again; the short wait lets the resize events
    // be handled first.
    f.window().resize(1280, 800);
    QTest::qWait(50);
}

// Picks the first class and the first subject. The wait asks for row 0 as well as the end of
// loading, so this helper suits only a list with at least one student; an empty or refused list
// never meets the condition.
bool openList(NotaTezaScreen *s)
{
    choose(s->frame()->classCombo(), 0);
    choose(s->frame()->subjectCombo(), 0);
    return TestWait::until([&] { return !s->eleviLoading() && row(s, 0); });
}

} // namespace

class TestCadreNotaTeza : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test function and each data row, also when a check has ended the test early,
    // so a fixed clock cannot reach the next test.
    void cleanup()
    {
        Clock::setForTests({});
        QApplication::processEvents();
    }

    void gradeChoices_data()
    {
        // Of the ids 1, 2, 11, 12 and 16 only 2 and 11 are offered; the neighbours 1 and 12 pin
        // both ends of the range.
        QTest::addColumn<QList<GradeValue>>("all");
        QTest::addColumn<QList<qint64>>("offered");
        QTest::newRow("numeric only") << QList<GradeValue>{value(1, 1), value(2, 2), value(11, 11), value(12, 12), value(16, 16)}
                                      << QList<qint64>{2, 11};
        // The sort key is ordine, or the id where ordine is missing. Id 7 has key 1, id 2 has no
        // ordine and so key 2, and id 5 has key 3, which gives 7, 2, 5.
        QTest::newRow("by ordine, id in its place")
            << QList<GradeValue>{value(5, 3), value(7, 1), value(2, std::nullopt)} << QList<qint64>{7, 2, 5};
    }
    void gradeChoices()
    {
        QFETCH(QList<GradeValue>, all);
        QFETCH(QList<qint64>, offered);
        QList<qint64> ids;
        for (const GradeValue &g : NotaTezaScreen::gradeChoices(all))
            ids << g.idNota;
        QCOMPARE(ids, offered);
    }

    // The day the sheet starts with: the recorded one if are_teza is true and teza_data can be
    // read, otherwise the day passed in as today.
    void startDate_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QDate>("date");
        // Must stay the same day as the one startDate() passes in, because the fallback rows
        // expect it back.
        const QDate today(2026, 12, 20);
        QTest::newRow("recorded") << R"({"are_teza": true, "teza_data": "2025-06-12"})" << QDate(2025, 6, 12);
        // The time part is ignored and the day kept.
        QTest::newRow("with a time") << R"({"are_teza": true, "teza_data": "2025-06-12 10:00:00"})" << QDate(2025, 6, 12);
        // The date here is readable, so this row shows that are_teza decides: a date without a
        // recorded grade is not used.
        QTest::newRow("none") << R"({"are_teza": false, "teza_data": "2025-06-12"})" << today;
        QTest::newRow("unreadable") << R"({"are_teza": true, "teza_data": "12 iunie"})" << today;
        QTest::newRow("empty") << R"({"are_teza": true, "teza_data": ""})" << today;
    }
    void startDate()
    {
        QFETCH(QString, entry);
        QFETCH(QDate, date);
        QCOMPARE(NotaTezaScreen::startDate(bj::parse(entry.toStdString()).as_object(), QDate(2026, 12, 20)), date);
    }

    // One run through the life of a grade. The steps build on each other: the second student's
    // save creates the grade that the delete at the end removes.
    void recordsChangesAndDeletes()
    {
        // Set before the screen opens, since this day is both the latest date the sheet allows and
        // the default for a student without a grade.
        Clock::setForTests({QDateTime(QDate(2026, 12, 20), QTime(10, 0))});
        GuiFixture f;
        NotaTezaScreen *s = openScreen(f);
        QVERIFY(s);
        QCOMPARE(s->frame()->appBar()->title(), QStringLiteral("Notă examen anual"));
        for (const char *a : {"classes", "subjects", "grade_values"})
            QCOMPARE(countOf(f.server(), QString::fromLatin1(a), "GET"), 1);
        QCOMPARE(s->gradeValues().size(), 10);
        QVERIFY(s->frame()->subjectCombo()->isVisible());
        QCOMPARE(s->frame()->hintText(), QStringLiteral("Alegeți clasa și disciplina pentru a vedea elevii."));
        // A subject without a class must neither change the hint nor send a request for the list;
        // the check that lista was asked 0 times holds that.
        choose(s->frame()->subjectCombo(), 0);
        QCOMPARE(s->frame()->hintText(), QStringLiteral("Alegeți clasa și disciplina pentru a vedea elevii."));
        QCOMPARE(countOf(f.server(), QStringLiteral("lista"), "GET"), 0);
        QVERIFY(openList(s));
        const fake::Request *lista = lastOf(f.server(), QStringLiteral("lista"), "GET");
        QCOMPARE(lista->path, kTeza);
        QCOMPARE(queryText(*lista),
                 QStringLiteral("action=lista&judet=bc&anull=2026&id_unit_sc=101&judet_id=4&numar_clasa=9&disciplina=1"));
        // Vasilescu Ana has 9 from 10.12.2026; Ciobanu Maria is blocked with a grade.
        QCOMPARE(labelOf(row(s, 0), "rowBadge"), QStringLiteral("9"));
        QCOMPARE(labelOf(row(s, 0), "rowSubtitle"), QStringLiteral("Teză: 9  •  10.12.2026"));
        QCOMPARE(labelOf(row(s, 1), "rowSubtitle"), QStringLiteral("Fără notă examen"));
        // The blocked student still shows the recorded grade; only the tap is answered
        // differently, with a notice in place of the sheet.
        QWidget *blocked = row(s, 4);
        QCOMPARE(labelOf(blocked, "rowSubtitle"), QStringLiteral("Teză: 8  •  11.12.2026"));
        QVERIFY(blocked->findChild<QLabel *>(QStringLiteral("rowLock")));
        static_cast<TapCard *>(blocked)->click();
        QCOMPARE(s->frame()->messageBar()->text(), QStringLiteral("Catalogul acestui elev este blocat administrativ."));
        QCOMPARE(s->frame()->messageBar()->level(), MessageBar::Level::Info);
        // Waits for things to come to rest before looking for the sheet, so that one opening late
        // would be noticed too.
        QVERIFY(TestWait::settled(f));
        QVERIFY(!dialog(QStringLiteral("tezaSheet")));

        sizes(f, QStringLiteral("nota_teza"));
        // The recorded grade: its day, its chip, the delete.
        static_cast<TapCard *>(row(s, 0))->click();
        QDialog *sheet = waitDialog(QStringLiteral("tezaSheet"));
        QVERIFY(sheet);
        auto *date = child<DateField>(sheet, QStringLiteral("tezaData"));
        QCOMPARE(date->displayText(), QStringLiteral("10.12.2026"));
        QCOMPARE(date->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(date->maximumDate(), QDate(2026, 12, 20));
        // Chips are named after the id of the grade, not the grade itself: this student's 9 is id
        // 10. In the same way id 8 is shown as 7 and id 11 as 10 further down.
        QVERIFY(child<ChoiceChip>(sheet, QStringLiteral("nota_10"))->isSelected());
        QVERIFY(child<QPushButton>(sheet, QStringLiteral("stergeTeza")));
        f.shot(QStringLiteral("nota_teza_sheet"), sheet);
        // The picker: titled, "Anulează" keeps the day, "OK" takes the new one.
        QDialog *picker = date->openPicker();
        QCOMPARE(picker->windowTitle(), QStringLiteral("Selectează data tezei"));
        QStringList texts;
        for (QPushButton *b : picker->findChildren<QPushButton *>())
            texts << b->text();
        QVERIFY(texts.contains(QStringLiteral("Anulează")) && texts.contains(QStringLiteral("OK")));
        auto *cal = picker->findChild<QCalendarWidget *>();
        QCOMPARE(cal->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(cal->maximumDate(), QDate(2026, 12, 20));
        // A day inside the picker's limits of 01.01.2020 and 20.12.2026; accepting the dialog then
        // carries it to the date field.
        cal->setSelectedDate(QDate(2026, 3, 5));
        picker->accept();
        QCOMPARE(date->displayText(), QStringLiteral("05.03.2026"));
        // There is no separate save button: the tap on a chip sends the request, so the date has
        // to be chosen before it.
        child<ChoiceChip>(sheet, QStringLiteral("nota_8"))->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("save"), "POST"));
        const fake::Request *save = lastOf(f.server(), QStringLiteral("save"), "POST");
        QCOMPARE(save->path, kTeza);
        // The keys are compared as a list, so their order counts as well as their names.
        QCOMPARE(save->bodyKeys(), (QStringList{"id_elevi_siiir", "disciplina", "nota", "data", "judet", "token"}));
        // The id goes out, not the grade, and the date goes out as 2026-03-05 although the sheet
        // shows 05.03.2026.
        QCOMPARE(save->bodyText("nota"), QStringLiteral("8"));
        QCOMPARE(save->bodyText("data"), QStringLiteral("2026-03-05"));
        QCOMPARE(save->bodyText("id_elevi_siiir"), QStringLiteral("501"));
        QVERIFY(waitBar(s->frame()->messageBar(), QStringLiteral("Nota la teză a fost actualizată.")));
        QCOMPARE(s->frame()->messageBar()->level(), MessageBar::Level::Success);
        // The row is waited for because it may change after the message appears. Id 8 now reads as
        // 7, with the newly picked day.
        WAIT_COMPARE(labelOf(row(s, 0), "rowSubtitle"), QStringLiteral("Teză: 7  •  05.03.2026"));

        // A student without a grade: today, no delete, the tap on a grade saves.
        static_cast<TapCard *>(row(s, 1))->click();
        sheet = waitDialog(QStringLiteral("tezaSheet"));
        QVERIFY(sheet);
        QCOMPARE(child<DateField>(sheet, QStringLiteral("tezaData"))->displayText(), QStringLiteral("20.12.2026"));
        // Nothing is recorded for this student, so there is nothing to delete and the button is
        // absent.
        QVERIFY(!child<QPushButton>(sheet, QStringLiteral("stergeTeza")));
        QCOMPARE(child<QLabel>(sheet, QStringLiteral("tezaNota"))->text(),
                 QStringLiteral("Alege data, apoi apasă nota pentru a salva. Implicit este data de azi."));
        child<ChoiceChip>(sheet, QStringLiteral("nota_11"))->click();
        QVERIFY(waitBar(s->frame()->messageBar(), QStringLiteral("Nota la teză a fost salvată.")));
        // The date field was not touched, so the day of the fixed clock is sent.
        QCOMPARE(lastOf(f.server(), QStringLiteral("save"), "POST")->bodyText("data"), QStringLiteral("2026-12-20"));
        WAIT_COMPARE(labelOf(row(s, 1), "rowBadge"), QStringLiteral("10"));

        // Delete.
        static_cast<TapCard *>(row(s, 1))->click();
        // The same student now has the grade saved above, so this time the sheet carries the
        // delete button.
        sheet = waitDialog(QStringLiteral("tezaSheet"));
        QVERIFY(sheet);
        child<QPushButton>(sheet, QStringLiteral("stergeTeza"))->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("delete"), "POST"));
        // A delete names the student and the subject only; neither grade nor date is sent.
        QCOMPARE(lastOf(f.server(), QStringLiteral("delete"), "POST")->bodyKeys(),
                 (QStringList{"id_elevi_siiir", "disciplina", "judet", "token"}));
        QVERIFY(waitBar(s->frame()->messageBar(), QStringLiteral("Nota la teză a fost ștearsă.")));
        QCOMPARE(s->frame()->messageBar()->level(), MessageBar::Level::Info);
        WAIT_COMPARE(labelOf(row(s, 1), "rowSubtitle"), QStringLiteral("Fără notă examen"));
    }

    // A refused grade-values request leaves the sheet without chips.
    void refusedGradeValuesLeaveNoChips()
    {
        GuiFixture f;
        // Scripted before the screen opens, because the grade values are among the lists loaded on
        // opening.
        f.server().on(kEndpoint, QStringLiteral("grade_values"), fake::Reply::refused(QStringLiteral("Nu")));
        NotaTezaScreen *s = openScreen(f);
        QVERIFY(s);
        // Refused grade values do not put the whole screen into its error state, unlike a failed
        // classes request. The students can still be listed and the sheet still opens.
        QVERIFY(!s->frame()->loadView()->isError());
        QVERIFY(openList(s));
        static_cast<TapCard *>(row(s, 1))->click();
        QDialog *sheet = waitDialog(QStringLiteral("tezaSheet"));
        QVERIFY(sheet);
        QVERIFY(sheet->findChildren<ChoiceChip *>().isEmpty());
        sheet->close();
    }

    // A list asked for an earlier class is dropped when it comes late.
    void lateListIsDropped()
    {
        GuiFixture f;
        NotaTezaScreen *s = openScreen(f);
        QVERIFY(s);
        // The reply stays back until this object is destroyed. It is declared after the fixture
        // and so goes first, even when a check ends the test early.
        auto held = std::make_unique<QObject>(); // the first list, answered once the second is shown
        // Replies are handed out in the order of the requests: the first class gets "Vechi", held
        // back, and the second gets "Nou" at once.
        f.server().onQueue(
            kTeza, QStringLiteral("lista"),
            {fake::Reply::json(R"({"success": true, "data": {"elevi": [{"id_elevi_siiir": 1, "nume": "Vechi"}]}})").until(held.get()),
             fake::Reply::json(R"({"success": true, "data": {"elevi": [{"id_elevi_siiir": 2, "nume": "Nou"}]}})")});
        // The subject comes first here, which sends nothing by itself. Each class choice then
        // sends one request, matching the two queued replies.
        choose(s->frame()->subjectCombo(), 0);
        choose(s->frame()->classCombo(), 0);
        QVERIFY(waitRequest(f.server(), QStringLiteral("lista"), "GET"));
        choose(s->frame()->classCombo(), 1);
        WAIT_VERIFY(row(s, 0) && !s->eleviLoading());
        QCOMPARE(labelOf(row(s, 0), "rowTitle"), QStringLiteral("Nou"));
        // Lets the old answer out while the newer list is already on show.
        held.reset();
        // Without this wait the next checks could pass simply because the late answer had not
        // arrived yet.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(labelOf(row(s, 0), "rowTitle"), QStringLiteral("Nou"));
        // One student, not two: the late answer was neither shown nor added to the list.
        QCOMPARE(s->elevi().size(), 1);
    }

    void failuresShowTheirText()
    {
        GuiFixture f;
        // Queued through the script so that the home's own classes request does not take the
        // failure. The first answer is a 500, and the second, for the retry, succeeds with an
        // empty object.
        NotaTezaScreen *s = openScreen(f, [&] {
            f.server().onQueue(kEndpoint, QStringLiteral("classes"),
                               {fake::Reply::text("jos", 500), fake::Reply::ok(bj::object{})});
        });
        QVERIFY(s);
        // Only the beginning is compared; what follows the line break is left open.
        QVERIFY(s->frame()->loadView()->errorText().startsWith(QStringLiteral("Nu s-au putut încărca datele. Verificați conexiunea.\n")));
        Q_EMIT s->frame()->loadView()->retryRequested();
        WAIT_VERIFY(!s->isLoading() && !s->frame()->loadView()->isError());
        // A successful answer without any classes counts as an empty list, not as an error.
        QCOMPARE(s->classes().size(), 0);
    }

    void refusedListShowsTheErrorView()
    {
        GuiFixture f;
        f.server().on(kTeza, QStringLiteral("lista"), fake::Reply::refused(QStringLiteral("Clasa nu are teze.")));
        NotaTezaScreen *s = openScreen(f);
        QVERIFY(s);
        // The two choices are made directly because openList() waits for a first row, which a
        // refused list never brings.
        choose(s->frame()->classCombo(), 0);
        choose(s->frame()->subjectCombo(), 0);
        // The error belongs to the list's own view; the loadView checked in the other tests covers
        // the opening loads.
        WAIT_VERIFY(s->frame()->listView()->isError());
        QCOMPARE(s->frame()->listView()->errorText(), QStringLiteral("Eroare: Exception: Clasa nu are teze."));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestCadreNotaTeza)
#include "test_cadre_nota_teza.moc"
