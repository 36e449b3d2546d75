// A teacher's class: students, subjects and grade values loaded together,
// blocked students, the all-grades glance and the screens opened from it.
#include "test_cadre_support.h"

#include "modules/cadre/screens/class_detail_screen.h"
#include "modules/cadre/screens/student_detail_screen.h"
#include "ui/widgets/status_view.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <memory>
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

using namespace cadre_test;

namespace {

// Four of these values return in the students query: 101 as id_unit_sc, 2026 as anull, 4 as
// judet_id and 5011 as numar_clasa.
ClassRoom sampleClass() { return ClassRoom(11, QStringLiteral("a IX-a A"), 101, 2026, 4, 5011, 5); }

// Signs in, opens the class and waits until loading has ended, whether it succeeded or failed. Any
// step that does not happen gives nullptr, so callers check the pointer first. Replies meant for
// the load must be set on the server before this call.
ClassDetailScreen *openClass(GuiFixture &f, const ClassRoom &c = sampleClass())
{
    if (!signInTeacher(f))
        return nullptr;
    Cadre::Nav::openClass(c);
    ClassDetailScreen *s = waitTop<ClassDetailScreen>(f);
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

// Clicks a student's card either on the eye, which asks for all grades, or on the card body, which
// opens the grade book.
void clickRow(ClassDetailScreen *s, int row, bool eye)
{
    QListView *list = s->studentList();
    // The rectangle is in viewport coordinates, which is why the click below goes to the viewport
    // and not to the list itself.
    const QRect item = list->visualRect(list->model()->index(row, 0));
    // The eye's place is taken from the delegate, so it follows the layout. The body click uses a
    // fixed point 120 pixels from the left, which must stay clear of the eye.
    const QPoint at = eye ? StudentCardDelegate::eyeRect(item).center() : QPoint(item.left() + 120, item.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

} // namespace

// The tests that need a screen each build their own GuiFixture, so one test's replies do not carry
// over to the next.
class TestCadreClasa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    void cleanup() { QApplication::processEvents(); }

    void loadsTheClass()
    {
        GuiFixture f;
        ClassDetailScreen *s = openClass(f);
        QVERIFY(s);
        const fake::Request *r = lastOf(f.server(), QStringLiteral("students"), "GET");
        QVERIFY(r);
        // The whole query is compared as text, so the order of the parameters matters too.
        QCOMPARE(queryText(*r), QStringLiteral("action=students&judet=bc&anull=2026&id_unit_sc=101&judet_id=4&numar_clasa=5011"));
        QCOMPARE(queryText(*lastOf(f.server(), QStringLiteral("subjects"), "GET")), QStringLiteral("action=subjects&judet=bc"));
        QCOMPARE(queryText(*lastOf(f.server(), QStringLiteral("grade_values"), "GET")),
                 QStringLiteral("action=grade_values&judet=bc"));
        QCOMPARE(s->findChild<VelatroAppBar *>()->title(), QStringLiteral("Clasa a IX-a A"));
        // Five students and two subjects are what the fake server answers by default; other tests
        // here count on the same five.
        QCOMPARE(s->students().size(), 5);
        QCOMPARE(s->subjects().size(), 2);
        QVERIFY(!s->gradeValues().isEmpty());
        // Badges follow the server's order, from 1.
        QAbstractItemModel *m = s->studentList()->model();
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(m->index(0, 0).data(StudentListModel::NumberRole).toInt(), 1);
        QCOMPARE(m->index(4, 0).data(StudentListModel::NumberRole).toInt(), 5);
        QCOMPARE(m->index(0, 0).data(StudentListModel::NameRole).toString(), s->students()[0].displayName());
        QCOMPARE(m->index(4, 0).data(StudentListModel::BlockedRole).toBool(), true);
        // isVisibleTo asks whether the list would show along with its screen, and does not depend
        // on the window itself being visible.
        QVERIFY(s->studentList()->isVisibleTo(s));
    }

    void missingClassNumberIsAskedAsZero()
    {
        GuiFixture f;
        ClassRoom c = sampleClass();
        // The parameter is still sent, with 0, when the class has no number. The server then
        // answers with no students and the label takes the place of the list.
        c.numarClasa.reset();
        ClassDetailScreen *s = openClass(f, c);
        QVERIFY(s);
        QVERIFY(queryText(*lastOf(f.server(), QStringLiteral("students"), "GET")).endsWith(QLatin1String("&numar_clasa=0")));
        QVERIFY(s->students().isEmpty());
        auto *empty = s->findChild<QLabel *>(QStringLiteral("noStudents"));
        QVERIFY(empty->isVisibleTo(s));
        QCOMPARE(empty->text(), QStringLiteral("Nu sunt elevi în această clasă"));
    }

    void blockedStudentsOpenNothing()
    {
        GuiFixture f;
        ClassDetailScreen *s = openClass(f);
        QVERIFY(s);
        // Confirms that the last student really is blocked; otherwise the clicks below would prove
        // nothing.
        QVERIFY(s->students()[4].blocat);
        clickRow(s, 4, true);
        clickRow(s, 4, false);
        // Something that must not happen can only be checked once everything has come to rest;
        // without this wait a late request or screen would go unnoticed.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(top<ClassDetailScreen>(f), s);
        QCOMPARE(countOf(f.server(), QStringLiteral("student_all_grades"), "GET"), 0);

        // Any other student opens the grade book with the class's lists.
        clickRow(s, 1, false);
        auto *book = waitTop<StudentDetailScreen>(f);
        QVERIFY(book);
        QCOMPARE(book->student.idEleviSiiir, s->students()[1].idEleviSiiir);
        QCOMPARE(book->classRoom, s->classRoom);
        // The grade book receives the lists the class already holds.
        QCOMPARE(book->subjects, s->subjects());
        QCOMPARE(book->gradeValues, s->gradeValues());
        f.router().pop();
        WAIT_COMPARE(top<ClassDetailScreen>(f), s);
        // One students request in all: the class screen stayed alive under the grade book.
        QCOMPARE(countOf(f.server(), QStringLiteral("students"), "GET"), 1); // back without a reload
    }

    void cleanNotare_data()
    {
        QTest::addColumn<QString>("notare");
        QTest::addColumn<QString>("shown");
        // Each break becomes a line break and each &nbsp; a plain space.
        QTest::newRow("breaks and spaces") << "a<br><br>b<br>c&nbsp;d"
                                           << "a\n\nb\nc d";
        // Runs of breaks are kept as they are, not shortened to one blank line.
        QTest::newRow("three breaks") << "a<br><br><br>b"
                                      << "a\n\n\nb";
        QTest::newRow("other markup stays") << "<b>Mate</b>:&nbsp;9"
                                            << "<b>Mate</b>: 9";
        // After replacement the text is a line break, a space, x, a space and a line break. The
        // trimming must come last, or the blanks made from the markup would remain.
        QTest::newRow("trimmed") << "<br>&nbsp;x&nbsp;<br>"
                                 << "x";
        QTest::newRow("only breaks and blanks") << "<br> <br>&nbsp;"
                                                << "";
    }

    void cleanNotare()
    {
        QFETCH(QString, notare);
        QFETCH(QString, shown);
        QCOMPARE(Cadre::cleanNotare(notare), shown);
    }

    void allGradesDialog_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("body");
        const QString none = QStringLiteral("Nu există note înregistrate pentru acest elev.");
        QTest::newRow("text") << QByteArray(R"({"success":true,"data":{"notare":"Matematică: 9<br><br>Fizică:&nbsp;8"}})")
                              << "Matematică: 9\n\nFizică: 8";
        // The text is not empty as received but is empty once cleaned, so the choice of the
        // fallback has to look at the cleaned text.
        QTest::newRow("only breaks") << QByteArray(R"({"success":true,"data":{"notare":"<br> <br>"}})") << none;
        QTest::newRow("no notare") << QByteArray(R"({"success":true,"data":{}})") << none;
        // An answer with success false counts as "no grades" here, and its message is not shown.
        QTest::newRow("not a success") << QByteArray(R"({"success":false,"message":"x"})") << none;
    }

    void allGradesDialog()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, body);
        GuiFixture f;
        f.server().on(kEndpoint, QStringLiteral("student_all_grades"), fake::Reply::json(reply.constData()));
        ClassDetailScreen *s = openClass(f);
        QVERIFY(s);
        clickRow(s, 0, true);
        QDialog *d = waitDialog(QStringLiteral("allGradesDialog"));
        QVERIFY(d);
        QCOMPARE(queryText(*lastOf(f.server(), QStringLiteral("student_all_grades"), "GET")),
                 QStringLiteral("action=student_all_grades&judet=bc&id_elevi_siiir=501"));
        // The busy dialog must be gone by the time the grades are on show.
        QVERIFY(!dialog(QStringLiteral("busyDialog")));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("dialogTitle"))->property("fullTitle").toString(),
                 s->students()[0].displayName());
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("textDialogBody"))->text(), body);
        // The dialog lies over the class and is not a screen of the router, so the top screen
        // stays the same.
        QCOMPARE(top<ClassDetailScreen>(f), s);
        d->findChild<QPushButton *>(QStringLiteral("textDialogClose"))->click();
        WAIT_VERIFY(!dialog(QStringLiteral("allGradesDialog")));
    }

    void allGradesFailureIsReported()
    {
        GuiFixture f;
        // An HTTP error, unlike an answer with success false, is reported in the message bar and
        // opens no dialog.
        f.server().on(kEndpoint, QStringLiteral("student_all_grades"), fake::Reply::text("eroare", 500));
        ClassDetailScreen *s = openClass(f);
        QVERIFY(s);
        clickRow(s, 0, true);
        WAIT_VERIFY(s->messageBar()->text().startsWith(QLatin1String("Eroare: ")));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Info);
        QVERIFY(s->messageBar()->text().contains(QLatin1String("500")));
        QVERIFY(!dialog(QStringLiteral("busyDialog")));
        QVERIFY(!dialog(QStringLiteral("allGradesDialog")));
    }

    void failedLoadShowsTheErrorAndRetries()
    {
        GuiFixture f;
        // The replies are used in order: the first load gets the 503, the retry gets a valid but
        // empty subject list.
        f.server().onQueue(kEndpoint, QStringLiteral("subjects"),
                           {fake::Reply::text("indisponibil", 503),
                            fake::Reply::ok(boost::json::object{{"subjects", boost::json::array{}}})});
        // The helper waits only for the end of loading, so it returns the screen after a failed
        // load as well.
        ClassDetailScreen *s = openClass(f);
        QVERIFY(s);
        QVERIFY(s->statusView()->isError());
        QVERIFY(s->statusView()->errorText().contains(QLatin1String("503")));
        QVERIFY(s->students().isEmpty()); // the lists change only when all three succeed
        // Retry asks for all three lists again, not just the failed one, hence the two students
        // requests counted at the end.
        s->statusView()->findChild<QPushButton *>(QStringLiteral("retryButton"))->click();
        WAIT_VERIFY(!s->isLoading());
        QVERIFY(!s->statusView()->isError());
        QCOMPARE(s->students().size(), 5);
        QCOMPARE(countOf(f.server(), QStringLiteral("students"), "GET"), 2);
    }

    void statisticsGetTheSubjectsHeldNow()
    {
        GuiFixture f;
        QList<int> seen;
        Router::registerSubScreen(
            Cadre::Nav::baseRoute, QStringLiteral("statistici"), QString(), [&seen](AppContext &, const RouteMatch &m) -> QWidget * {
                seen << int(m.extra<QList<Subject>>(QStringLiteral("subjects")).value_or(QList<Subject>()).size());
                return new QWidget;
            });
        // The reply to the subjects request is held back for as long as this object lives.
        auto held = std::make_unique<QObject>(); // the subjects, answered once the first press was seen
        f.server().on(kEndpoint, QStringLiteral("subjects"),
                      fake::Reply::ok(boost::json::object{{"subjects", boost::json::array{boost::json::object{
                                                                           {"id_disciplina", 1}, {"nume_disciplina", "Matematică"}}}}})
                          .until(held.get()));
        QVERIFY(signInTeacher(f));
        // Opened directly and not through openClass, which waits for the end of loading and would
        // not see it while the reply is held.
        Cadre::Nav::openClass(sampleClass());
        ClassDetailScreen *s = waitTop<ClassDetailScreen>(f);
        QVERIFY(s && s->isLoading());
        // Pressed while loading: an empty subject list.
        s->findChild<QToolButton *>(QStringLiteral("classStats"))->click();
        WAIT_COMPARE(seen.size(), 1);
        QCOMPARE(seen[0], 0);
        f.router().pop();
        // Destroying the object releases the reply, so loading can finish.
        held.reset();
        WAIT_VERIFY(!s->isLoading());
        s->findChild<QToolButton *>(QStringLiteral("classStats"))->click();
        WAIT_COMPARE(seen.size(), 2);
        // The second press hands over one subject: the list is read at the moment of the press,
        // not kept from when the screen was built.
        QCOMPARE(seen[1], 1);
    }
};

// Real widgets are shown and clicked here, so the full application object is needed.
QTEST_MAIN(TestCadreClasa)
#include "test_cadre_clasa.moc"
