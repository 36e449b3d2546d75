// The teacher's grade book of one student against the sample platform:
// tabs, grade and absence entry under both absence regimes, observations,
// refusals and failed loads.
#include "core/clock.h"
#include "net_wait.h"
#include "test_cadre_support.h"

#include "modules/cadre/screens/catalog_dialogs.h"
#include "modules/cadre/screens/class_detail_screen.h"
#include "modules/cadre/screens/home_cadre_screen.h"
#include "modules/cadre/screens/student_detail_screen.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// Observations are served from their own path, while grades and absences go through kEndpoint.
// Scripted replies are set per path and action, so a reply for an observation action has to be
// registered under this path.
const QString kObs = QStringLiteral("/cataloage/api_cadre/observatii.php");

// Id 501 is the student whose grades, absences and observations the sample school holds, and its
// cnp is the one expected in the observation requests. Any other id gets a different cnp, and the
// tests use 599 for a book whose tabs all count zero. Only calificativ equal to 1 selects
// qualifiers.
Student sampleStudent(qint64 id = 501, qint64 calificativ = 0)
{
    Student s;
    s.idEleviSiiir = id;
    s.cnp = id == 501 ? QStringLiteral("5090915040039") : QStringLiteral("5000000000000");
    s.nume = QStringLiteral("Vasilescu");
    s.prenume = QStringLiteral("Ana");
    s.numeComplet = QStringLiteral("Vasilescu M. Ana");
    s.calificativ = calificativ;
    return s;
}

// The values 11, 101 and 2026 come back in quickObservation as id_clasa, id_unit_sc and anull, so
// changing them here breaks the exact body compared there.
ClassRoom sampleClass() { return ClassRoom(11, QStringLiteral("a IX-a A"), 101, 2026, 4, 5011, 5); }

// The ids are one more than the positions in the subject combo: choosing index 1, "Informatică",
// must send disciplina 2. Tests rely on this gap to tell an id from an index.
QList<Subject> sampleSubjects()
{
    return {Subject{1, QStringLiteral("Matematică")}, Subject{2, QStringLiteral("Informatică")}};
}

// Ids 1 to 20: 2-11 are grades "1".."10", 12-16 qualifiers, the rest neither.
QList<GradeValue> allValues()
{
    const QStringList q{"FB", "B", "S", "I", "N"};
    QList<GradeValue> v;
    for (int id = 1; id <= 20; ++id) {
        QString text = id >= 2 && id <= 11    ? QString::number(id - 1)
                       : id >= 12 && id <= 16 ? q[id - 12]
                                              : QStringLiteral("v%1").arg(id);
        v.append(GradeValue{id, text, id});
    }
    return v;
}

// Signs in, opens the book directly without the home and class screens, and returns once the first
// loads are over. Tests take their request counts after this call, so a first load still under way
// would spoil those baselines. Returns null when sign-in fails or the screen does not appear, so
// callers check it first.
StudentDetailScreen *openBook(GuiFixture &f, const Student &s = sampleStudent())
{
    if (!signInTeacher(f))
        return nullptr;
    // The offered values come from allValues() and not from the server, which is why tests can
    // predict the position and the id of each choice in the grade dialog.
    Cadre::Nav::openStudent(s, sampleClass(), sampleSubjects(), allValues());
    StudentDetailScreen *b = waitTop<StudentDetailScreen>(f);
    // The wait ends on a refused load as well as on a good one, since it looks only at
    // isLoading(). Its result is dropped, as are those of the next two waits, so a timeout shows
    // up in the caller's own checks. Observations are fetched by a separate request and get their
    // own wait.
    if (b)
        (void)TestWait::until([&] { return !b->isLoading(); });
    (void)TestWait::until([&] { return countOf(f.server(), QStringLiteral("get_observatii"), "POST") > 0; });
    (void)TestWait::repliesTaken(f);
    return b;
}

template<typename T>
T *in(QDialog *d, const char *name)
{
    return d ? d->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

QStringList comboItems(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The regime is passed as JSON text and parsed, so that a test can choose the type as well as the
// value: 1 is a number, "\"1\"" is a string and true is a boolean, and the screen treats them
// differently.
fake::Reply absencesReply(const char *intro, bj::array rows)
{
    bj::object d;
    d["absences"] = std::move(rows);
    d["total"] = 2;
    d["motivate"] = 0;
    d["nemotivate"] = 2;
    d["intro_absent_oricand"] = bj::parse(intro);
    return fake::Reply::ok(d);
}

// Row 0 is from an earlier day and row 1 is flagged este_azi, so the pair covers both sides of the
// deletion rule. The second date carries a time, which the card has to drop: it shows 20/10/2026.
bj::array twoAbsences()
{
    return bj::array{
        bj::object{{"id_absenta", 61}, {"disciplina", "Matematică"}, {"data", "2026-10-01"}, {"motivat", 0}, {"este_azi", 0}},
        bj::object{{"id_absenta", 62}, {"disciplina", "Informatică"}, {"data", "2026-10-20 08:00:00"}, {"motivat", 1}, {"este_azi", 1}}};
}

// Runs one of the book's five writes through its dialog: add, change or
// delete a grade, add or delete an absence.
void runWrite(StudentDetailScreen *b, int op)
{
    switch (op) {
    // The add button adds a grade only while the first tab is current, which is how a freshly
    // opened book starts. Both combos have to be set, because the OK button stays disabled until a
    // subject and a value are chosen.
    case 0: {
        b->addButton()->click();
        QDialog *d = waitDialog(QStringLiteral("gradeDialog"));
        in<QComboBox>(d, "gradeSubject")->setCurrentIndex(0);
        in<QComboBox>(d, "gradeValue")->setCurrentIndex(0);
        in<QPushButton>(d, "gradeOk")->click();
        break;
    }
    case 1:
        // The edit dialog opens with a value and a date already filled in, so it can be saved
        // without touching anything.
        in<QPushButton>(b->_showEditGradeDialog(0), "gradeOk")->click();
        break;
    case 2:
        in<QPushButton>(b->_confirmDeleteGrade(0), "confirmYes")->click();
        break;
    case 3: {
        // The same button adds an absence once this tab is current, so the switch has to come
        // before the click.
        b->setCurrentTab(1);
        b->addButton()->click();
        QDialog *d = waitDialog(QStringLiteral("absenceDialog"));
        in<QComboBox>(d, "absenceSubject")->setCurrentIndex(0);
        in<QPushButton>(d, "absenceOk")->click();
        break;
    }
    case 4:
        in<QPushButton>(b->_confirmDeleteAbsence(0), "confirmYes")->click();
        break;
    }
}

// The card's button is drawn by the delegate and is no widget that could be looked up and clicked.
// Its place is worked out from the row's rectangle with the delegate's own function, and the click
// goes to the viewport, whose coordinates visualRect() uses.
void clickButtonOf(QListView *list, int row)
{
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, EntryCardDelegate::buttonRect(item).center());
    QApplication::processEvents();
}

} // namespace

// Each test builds its own GuiFixture, so scripted replies and recorded requests do not leak from
// one test to the next. The test clock is the exception, and cleanup() resets it. A slot ending in
// _data fills the table for the slot of the same name, which then runs once per row.
class TestCadreElev : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Qt Test calls this after every test function and every data row, including those that
    // failed. A failing QVERIFY leaves the function at once, so a reset written at the end of a
    // test would be skipped and the pinned date would reach the next one.
    void cleanup()
    {
        Clock::setForTests({});
        QApplication::processEvents();
    }

    // Home, class, student; a grade added, changed and deleted and an
    // absence added and deleted, each step seen in the reloaded list.
    void theTeachersRoad()
    {
        // The new grade keeps the date offered by the dialog, which is today. Without a pinned day
        // the comparison with 2026-10-20 below would depend on when the test runs.
        Clock::setForTests({QDateTime(QDate(2026, 10, 20), QTime(12, 0))});
        GuiFixture f;
        QVERIFY(signInTeacher(f));
        HomeCadreScreen *home = waitTop<HomeCadreScreen>(f);
        QVERIFY(home);
        WAIT_VERIFY(!home->isLoading());
        // value(0) gives null when the home screen has no class card, so the check below fails
        // cleanly where indexing an empty list would not.
        auto *card = home->findChildren<TapCard *>(QStringLiteral("classCard")).value(0);
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        ClassDetailScreen *cls = waitTop<ClassDetailScreen>(f);
        QVERIFY(cls);
        WAIT_VERIFY(!cls->isLoading());
        QListView *students = cls->studentList();
        const QRect first = students->visualRect(students->model()->index(0, 0));
        QTest::mouseClick(students->viewport(), Qt::LeftButton, {}, QPoint(first.left() + 120, first.center().y()));
        StudentDetailScreen *b = waitTop<StudentDetailScreen>(f);
        QVERIFY(b);
        WAIT_VERIFY(!b->isLoading());
        // The starting count also serves as the index of the grade added next, because the
        // reloaded list has the new one last. With 4 grades at the start, the new one is row 4.
        const int grades = int(b->grades().size());

        b->addButton()->click();
        QDialog *d = waitDialog(QStringLiteral("gradeDialog"));
        in<QComboBox>(d, "gradeSubject")->setCurrentIndex(0);
        // The grades offered run from "1" to "10", so index i shows i + 1.
        in<QComboBox>(d, "gradeValue")->setCurrentIndex(5); // "6"
        in<QPushButton>(d, "gradeOk")->click();
        WAIT_COMPARE(int(b->grades().size()), grades + 1);
        // Grades arrive before absences in a load, so the new count can be visible while the same
        // load is still running. The test goes on only when the whole reload is over.
        WAIT_VERIFY(!b->isLoading());
        QCOMPARE(b->grades().last().nota, std::optional<QString>(QStringLiteral("6")));
        QCOMPARE(b->grades().last().data, QStringLiteral("2026-10-20"));
        QCOMPARE(b->tabText(0), QStringLiteral("Note (%1)").arg(grades + 1));

        d = b->_showEditGradeDialog(grades);
        QCOMPARE(in<QComboBox>(d, "gradeValue")->currentText(), QStringLiteral("6"));
        in<QComboBox>(d, "gradeValue")->setCurrentIndex(6); // "7"
        in<QPushButton>(d, "gradeOk")->click();
        // Changing a grade leaves the count as it was, so the wait has to look at the value
        // itself.
        WAIT_COMPARE(b->grades().last().nota, std::optional<QString>(QStringLiteral("7")));

        in<QPushButton>(b->_confirmDeleteGrade(grades), "confirmYes")->click();
        WAIT_COMPARE(int(b->grades().size()), grades);
        WAIT_VERIFY(!b->isLoading());

        b->setCurrentTab(1);
        const int absences = int(b->absences().size());
        b->addButton()->click();
        d = waitDialog(QStringLiteral("absenceDialog"));
        in<QComboBox>(d, "absenceSubject")->setCurrentIndex(1);
        // This field exists only where absences may be entered for any day, as in the sample
        // school. The chosen day is earlier than the pinned today and lies after 1 September, so
        // it is inside the allowed range.
        in<DateField>(d, "absenceDate")->setDate(QDate(2026, 10, 2));
        in<QPushButton>(d, "absenceOk")->click();
        WAIT_COMPARE(int(b->absences().size()), absences + 1);
        WAIT_VERIFY(!b->isLoading());
        QCOMPARE(b->absences().last().data, QStringLiteral("2026-10-02"));
        // The absence is dated 18 days before the pinned today, so it can be deleted only because
        // the any-day regime is on.
        QVERIFY(b->canDeleteAbsence(absences));
        in<QPushButton>(b->_confirmDeleteAbsence(absences), "confirmYes")->click();
        WAIT_COMPARE(int(b->absences().size()), absences);

        // Back down the stack, each screen as it was.
        f.router().pop();
        // The pointers are compared, so this proves that the earlier screens were kept on the
        // stack and not built again.
        WAIT_COMPARE(top<ClassDetailScreen>(f), cls);
        f.router().pop();
        WAIT_COMPARE(top<HomeCadreScreen>(f), home);
    }

    void tabsFollowTheMode_data()
    {
        QTest::addColumn<int>("calificativ");
        QTest::addColumn<QString>("firstTab");
        QTest::addColumn<QString>("addLabel");
        QTest::newRow("qualifiers") << 1 << "Calificative (0)"
                                    << "Adaugă calificativ";
        QTest::newRow("grades") << 0 << "Note (0)"
                                << "Adaugă notă";
        // Only the value 1 means qualifiers. This row guards against a test for "not zero", which
        // would turn 2 into qualifiers too.
        QTest::newRow("other value") << 2 << "Note (0)"
                                     << "Adaugă notă";
    }

    void tabsFollowTheMode()
    {
        QFETCH(int, calificativ);
        QFETCH(QString, firstTab);
        QFETCH(QString, addLabel);
        GuiFixture f;
        // Student 599 has nothing recorded in the sample school, which gives the zero counts and
        // the empty-list labels on every tab.
        StudentDetailScreen *b = openBook(f, sampleStudent(599, calificativ));
        QVERIFY(b);
        QCOMPARE(b->tabText(0), firstTab);
        QCOMPARE(b->tabText(1), QStringLiteral("Absențe (0)"));
        QCOMPARE(b->tabText(2), QStringLiteral("Observații (0)"));
        QCOMPARE(b->tabText(3), QStringLiteral("Fișa progres"));
        // isVisibleTo(b) asks whether the label would show if the book did, so the answer depends
        // on the tabs and not on whether the window itself is on screen.
        QVERIFY(b->findChild<QLabel *>(QStringLiteral("noGrades"))->isVisibleTo(b));
        // The empty text speaks of "note" in both modes; only the tab title and the add button
        // follow calificativ.
        QCOMPARE(b->findChild<QLabel *>(QStringLiteral("noGrades"))->text(), QStringLiteral("Nu există note"));
        QVERIFY(b->addButton()->isVisibleTo(b));
        QCOMPARE(b->addButton()->text(), addLabel);
        b->setCurrentTab(1);
        QCOMPARE(b->addButton()->text(), QStringLiteral("Adaugă absență"));
        QVERIFY(b->findChild<QLabel *>(QStringLiteral("noAbsences"))->isVisibleTo(b));
        b->setCurrentTab(2);
        QVERIFY(!b->addButton()->isVisibleTo(b));
        QVERIFY(b->findChild<QLabel *>(QStringLiteral("noObservatii"))->isVisibleTo(b));
        b->setCurrentTab(3);
        QVERIFY(!b->addButton()->isVisibleTo(b));
        // Coming back from a tab without an add button must restore both the button and its label,
        // since the absence tab changed the text in between.
        b->setCurrentTab(0);
        QVERIFY(b->addButton()->isVisibleTo(b));
        QCOMPARE(b->addButton()->text(), addLabel);
    }

    void loadsGradesThenAbsences()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        // Both positions start at -1, so a request that was never made fails the check below.
        // Comparing positions in the server's record shows the order of sending: absences are
        // asked for after grades.
        int grades = -1, absences = -1;
        for (int i = 0; i < f.server().requests().size(); ++i) {
            const fake::Request &r = f.server().requests()[i];
            if (r.action() == QLatin1String("grades"))
                grades = i;
            if (r.action() == QLatin1String("absences"))
                absences = i;
        }
        QVERIFY(grades >= 0 && absences > grades);
        QCOMPARE(queryText(*lastOf(f.server(), QStringLiteral("grades"), "GET")),
                 QStringLiteral("action=grades&judet=bc&id_elevi_siiir=501"));
        QCOMPARE(queryText(*lastOf(f.server(), QStringLiteral("absences"), "GET")),
                 QStringLiteral("action=absences&judet=bc&id_elevi_siiir=501"));
        const fake::Request *obs = lastOf(f.server(), QStringLiteral("get_observatii"), "POST");
        QCOMPARE(obs->path, kObs);
        // The whole body is compared as text, so the order of the keys counts too. Observations
        // find the student by elev_cnp, while grades and absences use id_elevi_siiir in the query.
        QCOMPARE(bodyText(*obs), QStringLiteral(R"({"action":"get_observatii","elev_cnp":"5090915040039"})"));

        // The grade count is read from the book, while the counts of absences and observations are
        // those of the sample school for student 501 and change with its data.
        QCOMPARE(b->tabText(0), QStringLiteral("Note (%1)").arg(b->grades().size()));
        QCOMPARE(b->tabText(1), QStringLiteral("Absențe (3)"));
        QCOMPARE(b->tabText(2), QStringLiteral("Observații (2)"));
        QAbstractItemModel *m = b->gradeList()->model();
        QCOMPARE(m->index(0, 0).data(GradeListModel::NotaRole).toString(), QStringLiteral("9"));
        QCOMPARE(m->index(0, 0).data(GradeListModel::SubjectRole).toString(), QStringLiteral("Matematică"));
        QCOMPARE(m->index(0, 0).data(GradeListModel::DateRole).toString(), QStringLiteral("22/09/2026"));
        QCOMPARE(b->findChild<VelatroAppBar *>()->title(), QStringLiteral("Vasilescu M. Ana"));
    }

    void gradeCardTexts()
    {
        GuiFixture f;
        f.server().on(kEndpoint, QStringLiteral("grades"),
                      fake::Reply::ok(bj::object{
                          {"grades", bj::array{bj::object{{"id_note_catalog", 1}},
                                               bj::object{{"id_note_catalog", 2}, {"data", "2024-03-05 10:20:00"}}}}}));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        QAbstractItemModel *m = b->gradeList()->model();
        QCOMPARE(m->index(0, 0).data(GradeListModel::NotaRole).toString(), QStringLiteral("-"));
        QCOMPARE(m->index(0, 0).data(GradeListModel::SubjectRole).toString(), QStringLiteral("Disciplină"));
        QCOMPARE(m->index(0, 0).data(GradeListModel::DateRole).toString(), QString());
        QCOMPARE(m->index(1, 0).data(GradeListModel::DateRole).toString(), QStringLiteral("05/03/2024"));
        // A date that is not in the server's year-month-day form comes back unchanged, so text
        // that cannot be parsed is still shown and not replaced by an empty string.
        QCOMPARE(StudentDetailScreen::_formatDate(QStringLiteral("05.03.2024")), QStringLiteral("05.03.2024"));
    }

    void offeredValues_data()
    {
        QTest::addColumn<int>("calificativ");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("qualifiers") << 1 << "Calificativ" << QList<qint64>{12, 13, 14, 15, 16};
        QTest::newRow("grades") << 0 << "Nota" << QList<qint64>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }

    void offeredValues()
    {
        QFETCH(int, calificativ);
        QFETCH(QString, label);
        QFETCH(QList<qint64>, ids);
        QList<qint64> got;
        // The filter is checked alone first and then through the dialog, so a failure tells
        // whether the choice of values or the filling of the combo went wrong.
        for (const GradeValue &v : Cadre::filteredGradeValues(allValues(), calificativ == 1))
            got << v.idNota;
        QCOMPARE(got, ids);

        GuiFixture f;
        StudentDetailScreen *b = openBook(f, sampleStudent(599, calificativ));
        QVERIFY(b);
        b->addButton()->click();
        QDialog *d = waitDialog(QStringLiteral("gradeDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), calificativ == 1 ? QStringLiteral("Adaugă calificativ") : QStringLiteral("Adaugă notă"));
        QStringList texts;
        // The expected texts are gathered in the order of allValues(), so the comparison also
        // fixes the order in the combo. For qualifiers, ids 12 to 16 give FB, B, S, I, N.
        for (const GradeValue &v : allValues()) {
            if (ids.contains(v.idNota))
                texts << v.nota;
        }
        QCOMPARE(comboItems(in<QComboBox>(d, "gradeValue")), texts);
        bool labelled = false;
        // The label is looked for by its text among all labels of the dialog, so its place in the
        // layout does not matter.
        for (QLabel *l : d->findChildren<QLabel *>())
            labelled |= l->text() == label;
        QVERIFY(labelled);
        d->close();
    }

    void addGrade()
    {
        // Today is both the preselected date and the latest one allowed, so the checks on the date
        // field need a fixed day.
        Clock::setForTests({QDateTime(QDate(2026, 10, 20), QTime(12, 0))});
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        const int before = int(b->grades().size());
        // Counted before the write, so that the reload can be recognised later as one GET more
        // than this.
        const int loads = countOf(f.server(), QStringLiteral("grades"), "GET");
        b->addButton()->click();
        QDialog *d = waitDialog(QStringLiteral("gradeDialog"));
        QVERIFY(d);
        auto *ok = in<QPushButton>(d, "gradeOk");
        QCOMPARE(ok->text(), QStringLiteral("Adaugă"));
        QVERIFY(!ok->isEnabled());
        // Matches the order of sampleSubjects(), which makes index 1 below the subject with id 2.
        QCOMPARE(comboItems(in<QComboBox>(d, "gradeSubject")), (QStringList{"Matematică", "Informatică"}));
        in<QComboBox>(d, "gradeSubject")->setCurrentIndex(1);
        QVERIFY(!ok->isEnabled());                          // a subject alone is not enough
        in<QComboBox>(d, "gradeValue")->setCurrentIndex(8); // "9", id 10
        QVERIFY(ok->isEnabled());
        auto *date = in<DateField>(d, "gradeDate");
        QCOMPARE(date->date(), QDate(2026, 10, 20));
        QCOMPARE(date->displayText(), QStringLiteral("20/10/2026"));
        // Grades have a fixed earliest date, unlike absences, whose earliest date follows the
        // school year.
        QCOMPARE(date->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(date->maximumDate(), QDate(2026, 10, 20));
        // The limits are checked again in the calendar, because the picker is a separate dialog
        // and has to take them over from the field.
        QDialog *picker = date->openPicker();
        auto *cal = picker->findChild<QCalendarWidget *>();
        QCOMPARE(cal->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(cal->maximumDate(), QDate(2026, 10, 20));
        cal->setSelectedDate(QDate(2026, 10, 5));
        picker->findChild<QPushButton *>(QStringLiteral("datePickerOk"))->click();
        QCOMPARE(date->displayText(), QStringLiteral("05/10/2026"));
        ok->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("grades"), "POST"));
        // Open until the answer, closed by the success.
        WAIT_VERIFY(!dialog(QStringLiteral("gradeDialog")));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("grades"), "POST");
        QCOMPARE(queryText(*r), QStringLiteral("action=grades&judet=bc"));
        // The exact list fixes which keys are sent and in what order, so an added or dropped key
        // fails here even if the server would accept it.
        QCOMPARE(r->bodyKeys(), (QStringList{"id_elevi_siiir", "disciplina", "nota", "data", "semestrul", "judet", "token"}));
        QCOMPARE(r->bodyText("id_elevi_siiir"), QStringLiteral("501"));
        // Subject and value travel as ids, not as texts: "Informatică" is 2 and the grade "9" is
        // 10. The reloaded list at the end has the texts again, which shows that the ids meant
        // what the dialog displayed.
        QCOMPARE(r->bodyText("disciplina"), QStringLiteral("2"));
        QCOMPARE(r->bodyText("nota"), QStringLiteral("10"));
        QCOMPARE(r->bodyText("data"), QStringLiteral("2026-10-05"));
        QCOMPARE(r->bodyText("semestrul"), QStringLiteral("1"));
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Notă adăugată cu succes")));
        QCOMPARE(b->messageBar()->level(), MessageBar::Level::Success);
        // The success message alone does not prove a reload, so the extra GET is awaited before
        // the new count.
        QVERIFY(waitRequest(f.server(), QStringLiteral("grades"), "GET", loads + 1));
        WAIT_COMPARE(int(b->grades().size()), before + 1);
        QCOMPARE(b->grades().last().nota, std::optional<QString>(QStringLiteral("9")));
        QCOMPARE(b->grades().last().disciplina, std::optional<QString>(QStringLiteral("Informatică")));
    }

    void editGrade_data()
    {
        QTest::addColumn<QByteArray>("grade");
        QTest::addColumn<QString>("preselected");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("subjectLine");
        // Id 9 stands for the text "8" in allValues(), so the dialog must find the stored value
        // among the offered ones and select it.
        QTest::newRow("offered value, stored date")
            << QByteArray(R"({"id_note_catalog":77,"disciplina":"Fizică","id_nota":9,"nota":"8","data":"2026-10-02"})")
            << "8" << QDate(2026, 10, 2) << "Disciplină: Fizică";
        QTest::newRow("date with time") << QByteArray(R"({"id_note_catalog":77,"disciplina":"Fizică","id_nota":9,"nota":"8","data":"2026-10-02 11:00:00"})")
                                        << "8" << QDate(2026, 10, 2) << "Disciplină: Fizică";
        // Not offered: the first offered value; unreadable date: today.
        QTest::newRow("value not offered, unreadable date")
            << QByteArray(R"({"id_note_catalog":77,"id_nota":14,"nota":"S","data":"ieri"})") << "1"
            << QDate(2026, 10, 20) << "Disciplină: ";
    }

    void editGrade()
    {
        QFETCH(QByteArray, grade);
        QFETCH(QString, preselected);
        QFETCH(QDate, date);
        QFETCH(QString, subjectLine);
        // Needed by the row with the unreadable date, where the dialog falls back to today.
        Clock::setForTests({QDateTime(QDate(2026, 10, 20), QTime(12, 0))});
        GuiFixture f;
        bj::object data;
        data["grades"] = bj::array{bj::parse(grade.constData())};
        f.server().on(kEndpoint, QStringLiteral("grades"), fake::Reply::ok(data));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        // Through the card's menu.
        clickButtonOf(b->gradeList(), 0);
        QMenu *menu = nullptr;
        // The menu appears only after the click has been handled, so it is looked up again on each
        // try. The lookup comes before isVisible() in the condition, which keeps a null menu from
        // being used.
        WAIT_VERIFY((menu = b->findChild<QMenu *>(QStringLiteral("gradeMenu"))) && menu->isVisible());
        QAction *edit = menu->findChild<QAction *>(QStringLiteral("gradeEdit"));
        QCOMPARE(edit->text(), QStringLiteral("Editează"));
        QCOMPARE(menu->findChild<QAction *>(QStringLiteral("gradeDelete"))->text(), QStringLiteral("Șterge"));
        edit->trigger();
        // Triggering the action from code does not close the menu as a mouse click on the entry
        // would, so it is closed here before the dialog is used.
        menu->close();
        QDialog *d = waitDialog(QStringLiteral("gradeDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Editează nota"));
        QCOMPARE(in<QLabel>(d, "gradeSubjectText")->text(), subjectLine);
        // The subject of an existing grade is shown as text and cannot be changed, so the combo of
        // the add dialog must not be there.
        QVERIFY(!in<QComboBox>(d, "gradeSubject"));
        QCOMPARE(in<QComboBox>(d, "gradeValue")->currentText(), preselected);
        QCOMPARE(in<DateField>(d, "gradeDate")->date(), date);
        auto *save = in<QPushButton>(d, "gradeOk");
        QCOMPARE(save->text(), QStringLiteral("Salvează"));
        QVERIFY(save->isEnabled());
        save->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("grades"), "PUT"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("grades"), "PUT");
        // The grade is named by its catalogue id in the query. The body carries neither student
        // nor subject, only the new value and date beside judet and token.
        QCOMPARE(queryText(*r), QStringLiteral("action=grades&judet=bc&id=77"));
        QCOMPARE(r->bodyKeys(), (QStringList{"judet", "token", "nota", "data"}));
        const QList<GradeValue> values = allValues();
        // Turns the shown text back into the id the request has to carry: "8" becomes 9, and the
        // fallback "1" becomes 2. The text must be one from allValues(), since the result is used
        // without a check.
        const GradeValue chosen = *std::find_if(values.begin(), values.end(),
                                                [&](const GradeValue &v) { return v.nota == preselected; });
        QCOMPARE(r->bodyText("nota"), QString::number(chosen.idNota));
        // The stored date may have had a time, but only the day is sent back: "2026-10-02
        // 11:00:00" leaves as 2026-10-02.
        QCOMPARE(r->bodyText("data"), date.toString(Qt::ISODate));
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Notă actualizată")));
    }

    // Id 30 is neither a grade (2 to 11) nor a qualifier (12 to 16), so the filter leaves no
    // values. A dialog with an empty combo could never be saved, and the method returns null
    // without opening one.
    void editWithoutOfferedValuesOpensNothing()
    {
        GuiFixture f;
        if (!signInTeacher(f))
            QFAIL("sign-in");
        Cadre::Nav::openStudent(sampleStudent(), sampleClass(), sampleSubjects(), {GradeValue{30, "x", 1}});
        StudentDetailScreen *b = waitTop<StudentDetailScreen>(f);
        QVERIFY(b);
        WAIT_VERIFY(!b->isLoading());
        // Makes sure that row 0 exists, so the null below can come only from the missing values
        // and not from a missing grade.
        QVERIFY(!b->grades().isEmpty());
        QVERIFY(!b->_showEditGradeDialog(0));
        QVERIFY(!dialog(QStringLiteral("gradeDialog")));
    }

    void deleteGrade()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        // Kept as a copy, because the reload after the deletion replaces the list, and the id is
        // still needed for the last check.
        const Grade first = b->grades().first();
        QDialog *d = b->_confirmDeleteGrade(0);
        QCOMPARE(d->windowTitle(), QStringLiteral("Confirmare"));
        QCOMPARE(in<QLabel>(d, "confirmText")->text(), QStringLiteral("Ștergeți nota 9 de la Matematică?"));
        in<QPushButton>(d, "confirmNo")->click();
        // Showing that nothing was sent takes a wait first; counting right after the click would
        // miss a request that leaves a moment later.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), QStringLiteral("grades"), "DELETE"), 0);
        d = b->_confirmDeleteGrade(0);
        in<QPushButton>(d, "confirmYes")->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("grades"), "DELETE"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("grades"), "DELETE");
        QCOMPARE(queryText(*r), QStringLiteral("action=grades&judet=bc&id=%1").arg(first.idNoteCatalog));
        QVERIFY(r->body.isEmpty());
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Notă ștearsă")));
        // Waits until another grade stands first, which means that the list came back without the
        // deleted one. The isEmpty() part protects first() and also requires that some grades
        // remain.
        WAIT_VERIFY(!b->grades().isEmpty() && b->grades().first().idNoteCatalog != first.idNoteCatalog);
    }

    // A refused write shows red, after "Eroare: ", and the list is not
    // reloaded; a write from a dialog shows it in the dialog, which stays.
    void refusedWritesAreRed_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("dialogName");
        QTest::newRow("add grade") << "grades" << QByteArray("POST") << 0 << "gradeDialog";
        QTest::newRow("change grade") << "grades" << QByteArray("PUT") << 1 << "gradeDialog";
        // Deletions go through a confirmation that holds no message bar of its own in this test,
        // so an empty dialog name means that the failure is expected on the screen's bar.
        QTest::newRow("delete grade") << "grades" << QByteArray("DELETE") << 2 << "";
        QTest::newRow("add absence") << "absences" << QByteArray("POST") << 3 << "absenceDialog";
        QTest::newRow("delete absence") << "absences" << QByteArray("DELETE") << 4 << "";
    }

    void refusedWritesAreRed()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, method);
        QFETCH(int, op);
        QFETCH(QString, dialogName);
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        // Refuse only the write; reads still reach the sample school.
        f.server().on(kEndpoint, action, fake::Reply::refused(QStringLiteral("Catalogul este închis.")));
        // Taken after the first load and compared at the end: a refused write must not cause a new
        // read of the grades.
        const int reads = countOf(f.server(), QStringLiteral("grades"), "GET");
        runWrite(b, op);
        QVERIFY(waitRequest(f.server(), action, method));
        // Starts as the screen's bar and is replaced by the dialog's bar for writes that keep
        // their dialog open, so the checks below serve both kinds.
        MessageBar *bar = b->messageBar();
        if (!dialogName.isEmpty()) {
            QDialog *d = waitDialog(dialogName);
            QVERIFY(d);
            // The dialog's bar may not exist until the refusal arrives, so the search is repeated,
            // and the assignment inside the condition keeps what was found.
            QVERIFY(TestWait::until([&] { return (bar = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"))); }));
        }
        QVERIFY(waitBar(bar, QStringLiteral("Eroare: Exception: Catalogul este închis.")));
        QCOMPARE(bar->level(), MessageBar::Level::Error);
        QVERIFY(TestWait::settled(f));
        // Comes after the settling wait, so a late reload would have been counted by now.
        QCOMPARE(countOf(f.server(), QStringLiteral("grades"), "GET"), reads);
        if (!dialogName.isEmpty()) {
            QVERIFY(dialog(dialogName));
            // The failure is told in one place only: with the dialog still open, the screen's bar
            // stays empty.
            QCOMPARE(b->messageBar()->text(), QString());
        }
    }

    // A refused grade keeps its dialog open with the grade as chosen and the
    // server's words inside it; the next save, accepted, closes it. The same
    // request goes both times.
    void refusedGradeStaysInItsDialog_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("success");
        QTest::newRow("add") << false << QByteArray("POST") << "Notă adăugată cu succes";
        QTest::newRow("change") << true << QByteArray("PUT") << "Notă actualizată";
    }

    void refusedGradeStaysInItsDialog()
    {
        QFETCH(bool, edit);
        QFETCH(QByteArray, method);
        QFETCH(QString, success);
        Clock::setForTests({QDateTime(QDate(2026, 10, 20), QTime(12, 0))});
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b && !b->grades().isEmpty());
        f.server().on(kEndpoint, QStringLiteral("grades"), fake::Reply::refused(QStringLiteral("Catalogul este închis.")));
        // The dialog may be destroyed once it is accepted, and a QPointer turns null in that case.
        // The last wait reads it after the closing, when a plain pointer could be dangling.
        QPointer<QDialog> d = edit ? b->_showEditGradeDialog(0) : b->_showAddGradeDialog();
        QVERIFY(d);
        if (!edit)
            in<QComboBox>(d, "gradeSubject")->setCurrentIndex(1);
        in<QComboBox>(d, "gradeValue")->setCurrentIndex(7); // "8"
        in<DateField>(d, "gradeDate")->setDate(QDate(2026, 10, 12));
        auto *ok = in<QPushButton>(d, "gradeOk");
        ok->click();
        // The button goes off within the click itself, before any answer, so a second quick click
        // cannot send the same grade twice.
        QVERIFY(!ok->isEnabled()); // one request at a time
        QVERIFY(waitRequest(f.server(), QStringLiteral("grades"), method));
        // Copied, not pointed to, because the first request is compared with the second after the
        // server has recorded more.
        const fake::Request first = *lastOf(f.server(), QStringLiteral("grades"), method);
        QCOMPARE(first.bodyText("nota"), QStringLiteral("9")); // id of "8"
        QCOMPARE(first.bodyText("data"), QStringLiteral("2026-10-12"));
        if (!edit)
            QCOMPARE(first.bodyText("disciplina"), QStringLiteral("2"));
        MessageBar *bar = nullptr;
        QVERIFY(TestWait::until([&] { return (bar = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"))); }));
        QVERIFY(waitBar(bar, QStringLiteral("Eroare: Exception: Catalogul este închis.")));
        QVERIFY(d && d->isVisible());
        // Value and date must survive the refusal, so that the teacher can try again without
        // entering them anew.
        QCOMPARE(in<QComboBox>(d, "gradeValue")->currentText(), QStringLiteral("8"));
        QCOMPARE(in<DateField>(d, "gradeDate")->date(), QDate(2026, 10, 12));
        // The button comes back with the refusal; otherwise the dialog would stay open with no way
        // to save.
        QVERIFY(ok->isEnabled());
        QCOMPARE(b->messageBar()->text(), QString());
        f.shot(QStringLiteral("grade_dialog_refused"), d);

        // The sample school takes the second try.
        f.server().clearScript();
        ok->click();
        // Waits for the second request of this method, since the first is still in the server's
        // record and would satisfy a plain wait at once.
        QVERIFY(waitRequest(f.server(), QStringLiteral("grades"), method, 2));
        const fake::Request *second = lastOf(f.server(), QStringLiteral("grades"), method);
        // The query and the whole body are the same as before, so the refusal changed nothing in
        // what the dialog sends.
        QCOMPARE(queryText(*second), queryText(first));
        QCOMPARE(second->bodyAsText(), first.bodyAsText());
        // Closed can mean hidden or already destroyed, and both count. The null test comes first,
        // so isVisible() is not called on a dialog that is gone.
        WAIT_VERIFY(!d || !d->isVisible());
        QVERIFY(waitBar(b->messageBar(), success));
    }

    // A server that did the work may answer 200 with an empty or non-JSON
    // body: the write counts as done, the green bar shows and the book reloads.
    void bareRepliesCountAsDone_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("message");
        // The type also decides the body in the test: the JSON type goes with an empty body and
        // the HTML type with a small page. Neither can be read as a JSON answer.
        const QByteArray js = "application/json", html = "text/html; charset=utf-8";
        QTest::newRow("add grade, empty") << "grades" << QByteArray("POST") << 0 << js << "Notă adăugată cu succes";
        QTest::newRow("add grade, html") << "grades" << QByteArray("POST") << 0 << html << "Notă adăugată cu succes";
        QTest::newRow("change grade, empty") << "grades" << QByteArray("PUT") << 1 << js << "Notă actualizată";
        QTest::newRow("delete grade, html") << "grades" << QByteArray("DELETE") << 2 << html << "Notă ștearsă";
        QTest::newRow("add absence, empty") << "absences" << QByteArray("POST") << 3 << js << "Absență adăugată";
        QTest::newRow("delete absence, html") << "absences" << QByteArray("DELETE") << 4 << html << "Absență ștearsă";
    }

    void bareRepliesCountAsDone()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, method);
        QFETCH(int, op);
        QFETCH(QByteArray, type);
        QFETCH(QString, message);
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        // Only the write is answered bare; reads still reach the sample school.
        const QByteArray body = type.startsWith("text/html") ? QByteArray("<html><body>OK</body></html>") : QByteArray();
        // The earlier handler is captured before it is replaced, and everything but the tested
        // write is passed on to it. The reply is wrapped in std::optional explicitly, because both
        // returns of the lambda must have one type.
        f.server().setHandler([inner = f.server().handler(), action, method, body, type](const fake::Request &r) {
            // The method has to match as well as the action, since the reload uses the same action
            // with GET and must still get real data.
            if (r.action() == action && r.method == method)
                return std::optional<fake::Reply>(fake::Reply::text(body, 200, type));
            return inner(r);
        });
        const int reads = countOf(f.server(), QStringLiteral("grades"), "GET");
        runWrite(b, op);
        QVERIFY(waitRequest(f.server(), action, method));
        QVERIFY(waitBar(b->messageBar(), message));
        QCOMPARE(b->messageBar()->level(), MessageBar::Level::Success);
        // The bare reply is given in place of the sample school's, so the school never carries out
        // the write and the list stays the same. The reload can be seen only as one more GET.
        WAIT_COMPARE(countOf(f.server(), QStringLiteral("grades"), "GET"), reads + 1);
    }

    // One grade whose value comes as a number no longer hides the book:
    // it shows as its text, the other grades and the absences load.
    void numericGradeValueShows()
    {
        GuiFixture f;
        f.server().on(kEndpoint, QStringLiteral("grades"),
                      fake::Reply::json(R"({"success":true,"data":{"grades":[)"
                                        R"({"id_note_catalog":5,"disciplina":"Matematică","nota":9,"data":"2026-10-05"},)"
                                        R"({"id_note_catalog":6,"disciplina":"Informatică","nota":"10","data":"2026-10-06"},)"
                                        R"({"id_note_catalog":7,"disciplina":{"x":1},"nota":"8"}]}})"));
        f.server().on(kEndpoint, QStringLiteral("absences"), absencesReply("0", twoAbsences()));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        // One unusable row must not turn the whole load into an error.
        QVERIFY(!b->statusView()->isError());
        QAbstractItemModel *m = b->gradeList()->model();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(0, 0).data(GradeListModel::NotaRole).toString(), QStringLiteral("9"));
        QCOMPARE(m->index(1, 0).data(GradeListModel::NotaRole).toString(), QStringLiteral("10"));
        QCOMPARE(b->absences().size(), 2);
        QCOMPARE(b->tabText(1), QStringLiteral("Absențe (2)"));
    }

    void refusedLoadShowsTheErrorView_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("grades") << "grades";
        QTest::newRow("absences") << "absences";
    }

    void refusedLoadShowsTheErrorView()
    {
        QFETCH(QString, action);
        GuiFixture f;
        // The queue gives its replies in order: the refusal goes to the first load and the good
        // answer to the retry. Only the tested action is scripted, so the other list comes from
        // the sample school.
        f.server().onQueue(kEndpoint, action,
                           {fake::Reply::refused(QStringLiteral("Elevul nu aparține clasei.")),
                            action == QLatin1String("grades")
                                ? fake::Reply::ok(bj::object{{"grades", bj::array{bj::object{{"id_note_catalog", 5}}}}})
                                : absencesReply("1", twoAbsences())});
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        QVERIFY(b->statusView()->isError());
        QCOMPARE(b->statusView()->errorText(), QStringLiteral("Exception: Elevul nu aparține clasei."));
        // An error must not look like an empty book, so the label for "no grades" stays hidden.
        QVERIFY(!b->findChild<QLabel *>(QStringLiteral("noGrades"))->isVisible());
        // The load stops at the refused grades, and the absences are not even asked for.
        if (action == QLatin1String("grades"))
            QCOMPARE(countOf(f.server(), QStringLiteral("absences"), "GET"), 0);
        b->statusView()->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
        WAIT_VERIFY(!b->isLoading());
        QVERIFY(!b->statusView()->isError());
        // The retry runs the whole load again, so both lists have to be filled, whichever of them
        // was refused the first time.
        QVERIFY(!b->grades().isEmpty());
        QVERIFY(!b->absences().isEmpty());
    }

    // The number 1 is not the boolean true. Such an answer is not shown as a failure, but its data
    // is not taken either: the reply holds one grade and the book stays empty.
    void successOneIsNotAnError()
    {
        GuiFixture f;
        f.server().on(kEndpoint, QStringLiteral("grades"),
                      fake::Reply::json(R"({"success":1,"data":{"grades":[{"id_note_catalog":5}]}})"));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        QVERIFY(!b->statusView()->isError());
        QVERIFY(b->grades().isEmpty());
        QVERIFY(b->findChild<QLabel *>(QStringLiteral("noGrades"))->isVisibleTo(b));
    }

    void latestLoadWins()
    {
        GuiFixture f;
        // The number of rows marks which answer the book took: one row for the first load and two
        // for the second.
        auto grades = [](int n) {
            bj::array rows;
            for (int i = 0; i < n; ++i)
                rows.push_back(bj::object{{"id_note_catalog", i + 1}});
            return fake::Reply::ok(bj::object{{"grades", rows}});
        };
        auto held = std::make_unique<QObject>(); // the first answer, sent once the second was taken
        // The first answer is held back until the object is destroyed, while the second goes out
        // at once, so the answers arrive in the opposite order to the requests.
        f.server().onQueue(kEndpoint, QStringLiteral("grades"), {grades(1).until(held.get()), grades(2)});
        QVERIFY(signInTeacher(f));
        // The book is opened by hand here, because openBook() waits for the end of loading, and
        // the first answer is being held.
        Cadre::Nav::openStudent(sampleStudent(), sampleClass(), sampleSubjects(), allValues());
        StudentDetailScreen *b = waitTop<StudentDetailScreen>(f);
        QVERIFY(b);
        // The first request has to reach the server before the reload is pressed, or the reload
        // could be the one to draw the held answer.
        QVERIFY(waitRequest(f.server(), QStringLiteral("grades"), "GET"));
        b->findChild<QToolButton *>(QStringLiteral("studentReload"))->click();
        WAIT_VERIFY(!b->isLoading());
        QCOMPARE(b->grades().size(), 2);
        // Destroying the object releases the old answer. The check after it must follow the wait
        // for that answer to be taken in, or it would pass merely because nothing had arrived yet.
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(b->grades().size(), 2);
    }

    void absenceRegime_data()
    {
        QTest::addColumn<QByteArray>("intro");
        QTest::addColumn<bool>("anyDay");
        QTest::newRow("number 1") << QByteArray("1") << true;
        QTest::newRow("number 0") << QByteArray("0") << false;
        // Only the JSON number 1 opens the any-day regime. The text "1" and the boolean true leave
        // the stricter rule in force, so a loose conversion to bool would fail on these two rows.
        QTest::newRow("text \"1\"") << QByteArray("\"1\"") << false;
        QTest::newRow("true") << QByteArray("true") << false;
    }

    // Only absences recorded today can be deleted, unless any day is allowed.
    void absenceRegime()
    {
        QFETCH(QByteArray, intro);
        QFETCH(bool, anyDay);
        GuiFixture f;
        f.server().on(kEndpoint, QStringLiteral("absences"), absencesReply(intro.constData(), twoAbsences()));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        QCOMPARE(b->introAbsentOricand(), anyDay);
        QCOMPARE(b->canDeleteAbsence(0), anyDay); // an earlier day
        // An absence recorded today can be deleted under both regimes, so this holds for every row
        // of the table.
        QCOMPARE(b->canDeleteAbsence(1), true);   // recorded today
        QAbstractItemModel *m = b->absenceList()->model();
        // The list has its own role for this, and it has to agree with canDeleteAbsence(), since
        // the card is drawn from the model.
        QCOMPARE(m->index(0, 0).data(AbsenceListModel::DeletableRole).toBool(), anyDay);
        QCOMPARE(m->index(1, 0).data(AbsenceListModel::ExcusedRole).toBool(), true);
        QCOMPARE(m->index(1, 0).data(AbsenceListModel::DateRole).toString(), QStringLiteral("20/10/2026"));
        b->setCurrentTab(1);
        // The bin of a card that may not be deleted does nothing.
        clickButtonOf(b->absenceList(), 0);
        // A dialog that wrongly opens might come a moment after the click, so the test waits
        // before looking for it.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(dialog(QStringLiteral("confirmDeleteAbsence")) != nullptr, anyDay);
        // In the any-day regime the first bin did open a confirmation. It is closed unanswered, so
        // that the next wait cannot find this dialog in place of the one for row 1.
        if (QDialog *d = dialog(QStringLiteral("confirmDeleteAbsence")))
            d->close();
        clickButtonOf(b->absenceList(), 1);
        QDialog *d = waitDialog(QStringLiteral("confirmDeleteAbsence"));
        QVERIFY(d);
        QCOMPARE(in<QLabel>(d, "confirmText")->text(), QStringLiteral("Ștergeți absența de la Informatică?"));
        in<QPushButton>(d, "confirmYes")->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("absences"), "DELETE"));
        // Id 62 is that of row 1, so the deletion follows the card that was clicked.
        QCOMPARE(queryText(*lastOf(f.server(), QStringLiteral("absences"), "DELETE")),
                 QStringLiteral("action=absences&judet=bc&id=62"));
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Absență ștearsă")));
    }

    // Under the today-only regime the dialog has no date field, and a subject alone is enough to
    // enable the button.
    void absenceTodayOnly()
    {
        GuiFixture f;
        f.server().on(kEndpoint, QStringLiteral("absences"), absencesReply("0", twoAbsences()));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        QDialog *d = b->_showAddAbsenceDialog();
        QCOMPARE(d->windowTitle(), QStringLiteral("Adaugă absență"));
        QCOMPARE(in<QLabel>(d, "absenceInfo")->text(), QStringLiteral("Absența va fi înregistrată cu data de azi."));
        QVERIFY(!in<DateField>(d, "absenceDate"));
        auto *ok = in<QPushButton>(d, "absenceOk");
        QVERIFY(!ok->isEnabled());
        in<QComboBox>(d, "absenceSubject")->setCurrentIndex(0);
        QVERIFY(ok->isEnabled());
        ok->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("absences"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("absences"), "POST");
        // There is no "data" key at all, in contrast to the any-day request, so under this regime
        // the app sends no date of its own.
        QCOMPARE(r->bodyKeys(), (QStringList{"id_elevi_siiir", "disciplina", "semestrul", "judet", "token"}));
        QCOMPARE(r->bodyText("disciplina"), QStringLiteral("1"));
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Absență adăugată")));
    }

    void absenceAnyDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("earliest");
        QTest::addColumn<QDate>("picked");
        // The earliest day is the 1 September that began the current school year: March 2025 goes
        // back to 2024, October 2025 stays in 2025, and 1 September itself is already in the new
        // year, which leaves a range of a single day.
        QTest::newRow("15 March 2025") << QDate(2025, 3, 15) << QDate(2024, 9, 1) << QDate(2024, 10, 2);
        QTest::newRow("10 October 2025") << QDate(2025, 10, 10) << QDate(2025, 9, 1) << QDate(2025, 10, 2);
        QTest::newRow("1 September 2025") << QDate(2025, 9, 1) << QDate(2025, 9, 1) << QDate(2025, 9, 1);
    }

    void absenceAnyDay()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, earliest);
        QFETCH(QDate, picked);
        Clock::setForTests({QDateTime(today, QTime(12, 0))});
        GuiFixture f;
        StudentDetailScreen *b = openBook(f); // the sample school allows any day
        QVERIFY(b);
        QVERIFY(b->introAbsentOricand());
        b->setCurrentTab(1);
        b->addButton()->click();
        QDialog *d = waitDialog(QStringLiteral("absenceDialog"));
        QVERIFY(d);
        QCOMPARE(in<QLabel>(d, "absenceInfo")->text(), QStringLiteral("Alege disciplina și data absenței."));
        auto *date = in<DateField>(d, "absenceDate");
        QVERIFY(date);
        QCOMPARE(date->date(), today);
        QCOMPARE(date->minimumDate(), earliest);
        QCOMPARE(date->maximumDate(), today);
        QDialog *picker = date->openPicker();
        auto *cal = picker->findChild<QCalendarWidget *>();
        QCOMPARE(cal->minimumDate(), earliest);
        QCOMPARE(cal->maximumDate(), today);
        cal->setSelectedDate(picked);
        picker->findChild<QPushButton *>(QStringLiteral("datePickerOk"))->click();
        // The absence field shows its date with dots, while the field of the grade dialog uses
        // slashes. The request below has the ISO form in either case.
        QCOMPARE(date->displayText(), picked.toString(QStringLiteral("dd.MM.yyyy")));
        in<QComboBox>(d, "absenceSubject")->setCurrentIndex(1);
        in<QPushButton>(d, "absenceOk")->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("absences"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("absences"), "POST");
        // The date stands between judet and token, and it is the only difference from the keys
        // sent under the today-only regime.
        QCOMPARE(r->bodyKeys(), (QStringList{"id_elevi_siiir", "disciplina", "semestrul", "judet", "data", "token"}));
        QCOMPARE(r->bodyText("data"), picked.toString(Qt::ISODate));
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Absență adăugată")));
        // Looks for the picked day anywhere in the list, so the place where the server puts the
        // new absence does not matter. The condition is read again on each try until the reload
        // has brought it.
        WAIT_VERIFY(std::any_of(b->absences().begin(), b->absences().end(),
                                [&](const Absence &a) { return a.data == picked.toString(Qt::ISODate); }));
    }

    void quickObservation()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        b->setCurrentTab(2);
        // The observations were already fetched when the book opened, so the reload after sending
        // is recognised as one request more.
        const int reloads = countOf(f.server(), QStringLiteral("get_observatii"), "POST");
        auto *chip = b->findChild<QToolButton *>(QStringLiteral("chip_8"));
        QCOMPARE(chip->text(), QStringLiteral("⭐ Foarte activ"));
        // A short click sends the observation at once, without a dialog and with an empty mesaj.
        // Holding the button down is what asks for a message.
        QTest::mouseClick(chip, Qt::LeftButton);
        QVERIFY(waitRequest(f.server(), QStringLiteral("add_observatie"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("add_observatie"), "POST");
        QCOMPARE(r->path, kObs);
        QCOMPARE(r->bodyKeys(), (QStringList{"action", "elev_cnp", "elev_nume", "id_clasa", "id_unit_sc", "anull",
                                             "categorie", "emoji", "tip", "mesaj"}));
        // The class, unit and year are sent as JSON numbers and the rest as text. Comparing the
        // full text catches a change of type that a comparison of values as strings would let
        // through.
        QCOMPARE(bodyText(*r), QStringLiteral(R"({"action":"add_observatie","elev_cnp":"5090915040039",)"
                                              R"("elev_nume":"Vasilescu M. Ana","id_clasa":11,"id_unit_sc":101,)"
                                              R"("anull":2026,"categorie":"Foarte activ","emoji":"⭐",)"
                                              R"("tip":"pozitiv","mesaj":""})"));
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("⭐ Foarte activ trimis")));
        QVERIFY(waitRequest(f.server(), QStringLiteral("get_observatii"), "POST", reloads + 1));
        WAIT_COMPARE(b->tabText(2), QStringLiteral("Observații (3)"));
    }

    // The number in a chip's name and the argument of _sendObservatieCuMesaj() are positions in
    // this table, so reordering it changes what a chip sends.
    void quickObservationTable()
    {
        const QList<Cadre::QuickObservation> &q = Cadre::observatiiRapide();
        QCOMPARE(q.size(), 16);
        QStringList negative, positive;
        for (const Cadre::QuickObservation &o : q) {
            // Counted in code points because size() counts UTF-16 units: 0x1F634 takes two of
            // them, while 0x26A0 takes one.
            QCOMPARE(o.emoji.toUcs4().size(), 1); // one code point, no variation selector
            (o.tip == QLatin1String("negativ") ? negative : positive) << o.text;
        }
        // The texts are written without diacritics, as in "Intarziere". They are sent as
        // categorie, so correcting the spelling would also change the data that goes to the
        // server.
        QCOMPARE(negative, (QStringList{"Neatent", "Comportament neadecvat", "Intarziere", "Telefon", "Deranjeaza",
                                        "Tema nefacuta", "Lipsa materiale", "Avertisment"}));
        QCOMPARE(positive, (QStringList{"Foarte activ", "Atent", "Disciplinat", "Progres", "Ajuta colegii", "Efort",
                                        "Raspunsuri excelente", "Felicitari"}));
        QCOMPARE(q[0].emoji.toUcs4().first(), 0x1F634u);
        QCOMPARE(q[7].emoji.toUcs4().first(), 0x26A0u);
        QCOMPARE(q[15].emoji.toUcs4().first(), 0x1F44Fu);
    }

    void longPressAddsAMessage()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        b->setCurrentTab(2);
        auto *chip = b->findChild<QToolButton *>(QStringLiteral("chip_3"));
        QCOMPARE(chip->text(), QStringLiteral("📱 Telefon"));
        QTest::mousePress(chip, Qt::LeftButton);
        // The mouse button is kept down while waiting, since the dialog has to open from the hold
        // alone. The release comes before the check, so a failure does not leave the chip pressed.
        QDialog *d = waitDialog(QStringLiteral("mesajDialog"), 2000);
        QTest::mouseRelease(chip, Qt::LeftButton);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("📱 Telefon"));
        QCOMPARE(in<QPlainTextEdit>(d, "mesajField")->placeholderText(), QStringLiteral("Mesaj suplimentar..."));
        QVERIFY(TestWait::settled(f));
        // Neither the hold nor the release may count as a click, which would send the observation
        // without its message.
        QCOMPARE(countOf(f.server(), QStringLiteral("add_observatie"), "POST"), 0); // the press sent nothing
        in<QPushButton>(d, "mesajCancel")->click();
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), QStringLiteral("add_observatie"), "POST"), 0);

        // Opens the dialog directly for the same chip, which spares a second long press.
        d = b->_sendObservatieCuMesaj(3);
        in<QPushButton>(d, "mesajSend")->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("add_observatie"), "POST"));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("add_observatie"), "POST");
        QCOMPARE(r->bodyText("categorie"), QStringLiteral("Telefon"));
        QCOMPARE(r->bodyText("tip"), QStringLiteral("negativ"));
        // An empty message is allowed; the field is optional and is sent as an empty text.
        QCOMPARE(r->bodyText("mesaj"), QString());
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("📱 Telefon trimis cu mesaj")));

        d = b->_sendObservatieCuMesaj(0);
        in<QPlainTextEdit>(d, "mesajField")->setPlainText(QStringLiteral("La ora de fizică"));
        in<QPushButton>(d, "mesajSend")->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("add_observatie"), "POST", 2));
        QCOMPARE(lastOf(f.server(), QStringLiteral("add_observatie"), "POST")->bodyText("mesaj"), QStringLiteral("La ora de fizică"));
    }

    void freeTextObservation()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        b->setCurrentTab(2);
        auto *field = b->findChild<QLineEdit *>(QStringLiteral("observatieText"));
        QCOMPARE(field->placeholderText(), QStringLiteral("Scrie o observație text..."));
        // Text made only of spaces counts as empty: nothing is sent, and the field keeps what was
        // typed.
        field->setText(QStringLiteral("   "));
        b->findChild<QToolButton *>(QStringLiteral("observatieSend"))->click();
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), QStringLiteral("add_observatie"), "POST"), 0);
        QCOMPARE(field->text(), QStringLiteral("   "));

        // A refusal keeps the text and shows the failure alone, in red.
        f.server().onQueue(kObs, QStringLiteral("add_observatie"),
                           {fake::Reply::refused(QStringLiteral("Observațiile sunt dezactivate.")),
                            fake::Reply::json(R"({"success":true})")});
        field->setText(QStringLiteral("  A lipsit de la test  "));
        // The Return key and the send button must do the same, so the first try uses the key and
        // the second the button.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Exception: Observațiile sunt dezactivate.")));
        QCOMPARE(b->messageBar()->level(), MessageBar::Level::Error);
        // After a refusal the field has exactly what was typed, outer spaces included, because
        // trimming is applied only to what is sent.
        QCOMPARE(field->text(), QStringLiteral("  A lipsit de la test  "));

        b->findChild<QToolButton *>(QStringLiteral("observatieSend"))->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("add_observatie"), "POST", 2));
        const fake::Request *r = lastOf(f.server(), QStringLiteral("add_observatie"), "POST");
        // Free text travels as the category, trimmed, with no emoji, the neutral type and an empty
        // message. The field is cleared only after the server has accepted it.
        QCOMPARE(r->bodyText("categorie"), QStringLiteral("A lipsit de la test"));
        QCOMPARE(r->bodyText("emoji"), QString());
        QCOMPARE(r->bodyText("tip"), QStringLiteral("neutru"));
        QCOMPARE(r->bodyText("mesaj"), QString());
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Observație trimisă")));
        QCOMPARE(b->messageBar()->level(), MessageBar::Level::Success);
        QCOMPARE(field->text(), QString());
    }

    void observationCardsAndDeletion()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        b->setCurrentTab(2);
        // Cards are separate widgets, so the test waits until there is one for each of the two
        // observations before it indexes the list.
        WAIT_COMPARE(b->findChildren<QFrame *>(QStringLiteral("observatieCard")).size(), 2);
        const QList<QFrame *> cards = b->findChildren<QFrame *>(QStringLiteral("observatieCard"));
        // The card order follows observatii(), so card 0 and index 0 in the deletion calls below
        // mean the same observation.
        QCOMPARE(cards[0]->findChild<QLabel *>(QStringLiteral("observatieTitle"))->text(), b->observatii()[0].titlu);
        QVERIFY(cards[0]->findChild<QLabel *>(QStringLiteral("observatieContent")));
        // An empty content shows only the title and the moment.
        QVERIFY(!cards[1]->findChild<QLabel *>(QStringLiteral("observatieContent")));
        QCOMPARE(cards[1]->findChild<QLabel *>(QStringLiteral("observatieTime"))->text(), QStringLiteral("2026-10-01 08:15"));

        cards[0]->findChild<QToolButton *>(QStringLiteral("observatieDelete"))->click();
        QDialog *d = waitDialog(QStringLiteral("confirmDeleteObservatie"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Șterge observația?"));
        QCOMPARE(in<QLabel>(d, "confirmText")->text(), b->observatii()[0].titlu);
        in<QPushButton>(d, "confirmNo")->click();
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), QStringLiteral("delete_observatie"), "POST"), 0);

        in<QPushButton>(b->_confirmDeleteObservatie(0), "confirmYes")->click();
        QVERIFY(waitRequest(f.server(), QStringLiteral("delete_observatie"), "POST"));
        // The observation is named by its id as a JSON number, not by its position in the list.
        QCOMPARE(bodyText(*lastOf(f.server(), QStringLiteral("delete_observatie"), "POST")),
                 QStringLiteral(R"({"action":"delete_observatie","observatie_id":301})"));
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Observație ștearsă")));
        WAIT_COMPARE(b->tabText(2), QStringLiteral("Observații (1)"));

        // A refused deletion is red, with the failure alone.
        f.server().on(kObs, QStringLiteral("delete_observatie"), fake::Reply::json(R"({"success":false})"));
        // Index 0 now means the observation that is left, because the wait above made sure that
        // the list was reloaded after the first deletion.
        in<QPushButton>(b->_confirmDeleteObservatie(0), "confirmYes")->click();
        // The refusal gives no reason, so the general text "Eroare server" takes its place. Unlike
        // grade and absence writes, observation failures have no "Eroare: " in front.
        QVERIFY(waitBar(b->messageBar(), QStringLiteral("Exception: Eroare server")));
        QCOMPARE(b->messageBar()->level(), MessageBar::Level::Error);
    }

    // The server sends the grades as an HTML fragment, and the dialog shows plain text: each <br>
    // becomes a line break and &nbsp; a space, so two in a row leave an empty line. The second
    // reply has no notare at all and brings up the text for no grades.
    void allGradesOfTheBook()
    {
        GuiFixture f;
        f.server().onQueue(kEndpoint, QStringLiteral("student_all_grades"),
                           {fake::Reply::json(R"({"success":true,"data":{"notare":"a<br><br>b<br>c&nbsp;d"}})"),
                            fake::Reply::json(R"({"success":true,"data":{}})")});
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        b->findChild<QToolButton *>(QStringLiteral("studentAllGrades"))->click();
        QDialog *d = waitDialog(QStringLiteral("allGradesDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Note - Vasilescu M. Ana"));
        QCOMPARE(in<QLabel>(d, "textDialogBody")->text(), QStringLiteral("a\n\nb\nc d"));
        d->close();
        // The first dialog must be gone before the second is asked for, since both have the same
        // name and the wait could find the old one.
        WAIT_VERIFY(!dialog(QStringLiteral("allGradesDialog")));
        b->_showAllGrades();
        d = waitDialog(QStringLiteral("allGradesDialog"));
        QCOMPARE(in<QLabel>(d, "textDialogBody")->text(), QStringLiteral("Nu există note înregistrate."));
        d->close();
    }
};

// Supplies main() with the application object that the widgets need. The .moc file has to be
// included after it because the test class, with its Q_OBJECT, is declared in a source file and
// not in a header.
QTEST_MAIN(TestCadreElev)
#include "test_cadre_elev.moc"
