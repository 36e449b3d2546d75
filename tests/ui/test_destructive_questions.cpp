// Every question whose "yes" deletes or resets something takes the safe
// answer on Enter: the user presses Enter where the focus lands as the
// question opens, and nothing is deleted.
#include "core/debounce_timer.h"
#include "gui_fixture.h"
#include "modules/biblioteca/screens/biblio_card_list.h"
#include "modules/biblioteca/screens/biblio_circulatie_screen.h"
#include "modules/biblioteca/screens/biblio_pick.h"
#include "modules/cadre/screens/cadre_common.h"
#include "modules/cadre/screens/student_detail_screen.h"
#include "modules/certificate/screens/atestat_profesional_screen.h"
#include "modules/certificate/screens/cert_competente_hub_screen.h"
#include "modules/certificate/screens/cert_lingvistic_lista_screen.h"
#include "modules/forum/screens/forum_tema_detail_screen.h"
#include "modules/layout_editor/screens/layout_editor_screen.h"
#include "modules/secretariat/screens/diplome_bac_screen.h"
#include "test_cadre_support.h"
#include "ui/router.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QToolButton>

namespace {

// Polls until the router's current screen casts to T and returns null if the wait gives up. While
// another screen is still on top the cast yields null and the polling goes on, so callers can push
// a screen and call this at once, but must check the result.
template<typename T>
T *shownScreen(GuiFixture &f)
{
    T *s = nullptr;
    return TestWait::until([&] { return (s = qobject_cast<T *>(f.router().currentScreen())) != nullptr; }) ? s : nullptr;
}

// The first shown button of this name on the screen on top, once there.
QToolButton *shownButton(GuiFixture &f, const QString &name)
{
    QToolButton *b = nullptr;
    return TestWait::until([&] { return (b = f.find<QToolButton>(name)) != nullptr; }) ? b : nullptr;
}

// The library's reader with a returned loan in the third row.
bool pickReader(GuiFixture &f)
{
    // Needs the circulation screen on top, since its button opens the reader dialog.
    f.click(QStringLiteral("bibCircAlegeCititor"));
    auto *d = qobject_cast<BiblioPickDialog *>(f.waitForDialog(QStringLiteral("bibPickClient")));
    if (!d)
        return false;
    auto *field = d->findChild<QLineEdit *>(QStringLiteral("bibPickSearch"));
    field->setText(QStringLiteral("Vasilescu"));
    QTest::keyClick(field, Qt::Key_Return);
    // The comma expression runs choose(0) only after the wait has succeeded, so there is a first
    // result to choose; whatever choose returns, the function then yields true.
    return TestWait::until([&] { return !d->isSearching() && d->resultCount() > 0; }) && (d->choose(0), true);
}

// The labels of the red buttons of the next modal dialog, read as it shows,
// before Enter is pressed on it (GuiFixture::keyOnNextDialog's way).
void readRedThenEnter(QString *shown, QStringList *red, int left = 500)
{
    // The look is put on a timer so that it is armed before the question opens; should the opening
    // call block in the dialog's own event loop, the timer still fires inside it. Each miss arms
    // another 20 ms timer with left reduced by one, so 500 gives up after roughly ten seconds,
    // with the name still empty.
    QTimer::singleShot(20, [shown, red, left] {
        QWidget *m = QApplication::activeModalWidget();
        // The dialog must be the active window as well as visible, because the test depends on
        // where the focus really lands. A visible dialog that is not active yet is asked to
        // activate and looked at again on the next tick.
        if (!m || !m->isVisible() || QApplication::activeWindow() != m) {
            if (m && m->isVisible())
                m->activateWindow();
            if (left > 0)
                readRedThenEnter(shown, red, left - 1);
            return;
        }
        // Labels and name are collected ahead of the key press, as Enter may close the dialog and
        // take its buttons with it.
        for (QPushButton *b : m->findChildren<QPushButton *>())
            if (b->property("role").toString() == QLatin1String("danger"))
                *red << b->text();
        *shown = m->objectName().isEmpty() ? m->windowTitle() : m->objectName();
        // Enter goes to the widget holding the dialog's focus, as a user's key would, and to the
        // dialog itself only if no child has it. Aiming at a chosen button would defeat the test.
        QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
    });
}

// One register screen with its rows loaded, signed in as the secretariat.
template<typename T>
T *registerScreen(GuiFixture &f, const std::function<void()> &open)
{
    // The selected school year must be 7 before the screen is opened, so that the register does
    // not start loading while the selection is still unsettled.
    if (!f.signInSecretar() || !TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }))
        return nullptr;
    open();
    T *s = shownScreen<T>(f);
    // T has to offer loading() and rows(). Waiting for a non-empty list matters because the
    // callers go on to delete row 0.
    return s && TestWait::until([&] { return !s->loading() && !s->rows().isEmpty(); }) ? s : nullptr;
}

// Signs the account in, opens the screen and asks its question, with Enter
// pressed on it once it shows (its name goes to `shown`).
bool ask(GuiFixture &f, const QString &question, QString *shown, QStringList *red)
{
    // Each branch calls this just before the step that raises its question. Armed earlier, it
    // could spend its single Enter on another modal dialog met during the setup.
    const auto enter = [shown, red] { readRedThenEnter(shown, red); };
    if (!f.start())
        return false;
    if (question == QLatin1String("forum file")) {
        if (!f.signIn(UserType::cadre, cadre_test::kTeacher))
            return false;
        f.router().pushScreen(QStringLiteral("/cadre"), QStringLiteral("forum_tema"),
                              {{QStringLiteral("idTema"), QVariant::fromValue<qint64>(1)}});
        auto *s = shownScreen<ForumTemaDetailScreen>(f);
        if (!s || !TestWait::until([&] { return s->detaliu() && !s->isLoading(); }))
            return false;
        enter();
        s->_stergeFisier(s->detaliu()->fisiereTema.first());
    } else if (question == QLatin1String("layout reset")) {
        if (!f.signInSecretar())
            return false;
        f.open(QStringLiteral("/diplome-bac"));
        f.router().pushScreen(QStringLiteral("/diplome-bac"), QStringLiteral("layout"),
                              {{QStringLiteral("row"), QByteArray(R"({"id":1,"nume":"Popescu","prenume":"Ana"})")},
                               {QStringLiteral("familie"), QStringLiteral("diplome")}});
        auto *s = shownScreen<LayoutEditorScreen>(f);
        if (!s || !TestWait::until([&] { return !s->loading(); }))
            return false;
        enter();
        f.click(QStringLiteral("layoutReset"));
    } else if (question == QLatin1String("student's grade")) {
        if (!f.signIn(UserType::cadre, cadre_test::kTeacher))
            return false;
        Student st;
        st.idEleviSiiir = 501;
        st.cnp = QStringLiteral("5090915040039");
        st.numeComplet = QStringLiteral("Vasilescu M. Ana");
        Cadre::Nav::openStudent(st, ClassRoom(11, QStringLiteral("a IX-a A"), 101, 2026, 4, 5011, 5),
                                {Subject{1, QStringLiteral("Matematică")}}, {GradeValue{10, QStringLiteral("9"), 9}});
        auto *s = shownScreen<StudentDetailScreen>(f);
        if (!s || !TestWait::until([&] { return !s->isLoading() && !s->grades().isEmpty(); }))
            return false;
        enter();
        s->_confirmDeleteGrade(0);
    } else if (question == QLatin1String("library loan")) {
        DebounceTimer::useManualClock(true);
        if (!f.signInSecretar(Velatro3Mod::biblioteca))
            return false;
        f.router().pushScreen(QStringLiteral("/biblioteca"), QStringLiteral("circulatie"));
        auto *s = shownScreen<BiblioCirculatieScreen>(f);
        auto *t = s ? qobject_cast<BiblioTabImprumutRetur *>(s->currentTab()) : nullptr;
        // The order counts: the tab must exist, then a reader is picked, and only then can that
        // reader's loans arrive. More than two are needed because row index 2 is pressed below.
        if (!t || !pickReader(f) || !TestWait::until([&] { return t->loans()->loans().size() > 2; }))
            return false;
        enter();
        t->loans()->view()->press(2, 0);
    } else if (question == QLatin1String("diploma")) {
        auto *s = registerScreen<DiplomeBacScreen>(f, [&] { f.open(DiplomeBacScreen::route); });
        if (!s)
            return false;
        enter();
        s->_sterge(0);
    } else if (question == QLatin1String("professional certificate")) {
        // The hub is opened first and the certificate screen pushed on top of it. registerScreen
        // waits for the pushed type, so the hub does not satisfy it.
        auto *s = registerScreen<AtestatProfesionalScreen>(f, [&] {
            f.open(CertCompetenteHubScreen::route);
            f.router().pushScreen(CertCompetenteHubScreen::route, CertCompetenteHubScreen::atestatKey);
        });
        if (!s)
            return false;
        enter();
        s->_sterge(0);
    } else if (question == QLatin1String("competence certificate")) {
        // registerScreen does not fit here, as this screen keeps its rows under registru(); the
        // same waits for the year and the rows are written out instead.
        if (!f.signInSecretar() || !TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }))
            return false;
        f.router().pushScreen(CertLingvisticListaScreen::route, CertLingvisticListaScreen::key,
                              {{QStringLiteral("categorie"), QStringLiteral("lingvistic")}});
        auto *s = shownScreen<CertLingvisticListaScreen>(f);
        if (!s || !TestWait::until([&] { return !s->loading() && !s->registru().rows.isEmpty(); }))
            return false;
        enter();
        s->_sterge(0);
    } else {
        // Serves both remaining questions, and any unknown name ends up here as the own student
        // base. A new data row therefore needs its own branch above.
        if (!f.signInSecretar())
            return false;
        const bool sheet = question == QLatin1String("matriculation sheet");
        f.open(sheet ? QStringLiteral("/foi-matricole") : QStringLiteral("/foi-matricole/baza-proprie"));
        QToolButton *del = shownButton(f, sheet ? QStringLiteral("fmSterge") : QStringLiteral("bpSterge"));
        if (!del)
            return false;
        enter();
        GuiFixture::click(del);
    }
    // True means the question was asked for, not that a dialog appeared; the caller finds that out
    // from the recorded name.
    return true;
}

} // namespace

// Runs one test body over a table of questions, each row in its own fixture. A row names the
// question for ask(), the dialog expected, and the server request that would betray a deletion.
class TestDestructiveQuestions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterDeletesNothing_data()
    {
        QTest::addColumn<QString>("question");
        // Holds the dialog's object name, or its window title when it has no object name, matching
        // what readRedThenEnter records.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("action");
        // An empty method matches a request of any method. The grade row asks for DELETE, so a
        // request with the action "grades" and another method, such as GET, is not counted as a
        // deletion.
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("forum file") << "forum file"
                                    << "Ștergere fișier"
                                    << "fisier_sterge" << QByteArray();
        QTest::newRow("layout reset") << "layout reset"
                                      << "Reset la implicit?"
                                      << "layout_reset" << QByteArray();
        QTest::newRow("student's grade") << "student's grade"
                                         << "confirmDeleteGrade"
                                         << "grades" << QByteArray("DELETE");
        QTest::newRow("library loan") << "library loan"
                                      << "bibImprumutSterge"
                                      << "biblio_imprumut_sterge" << QByteArray();
        QTest::newRow("matriculation sheet") << "matriculation sheet"
                                             << "fmStergereDialog"
                                             << "fm_sterge" << QByteArray();
        QTest::newRow("own student base") << "own student base"
                                          << "bpConfirmStergere"
                                          << "fm_baza_sterge" << QByteArray();
        QTest::newRow("diploma") << "diploma"
                                 << "Ștergeți diploma?"
                                 << "sterge" << QByteArray();
        QTest::newRow("professional certificate") << "professional certificate"
                                                  << "Ștergeți atestatul?"
                                                  << "sterge" << QByteArray();
        QTest::newRow("competence certificate") << "competence certificate"
                                                << "Ștergere certificat"
                                                << "sterge" << QByteArray();
    }
    void enterDeletesNothing()
    {
        QFETCH(QString, question);
        QFETCH(QString, dialog);
        QFETCH(QString, action);
        QFETCH(QByteArray, method);
        GuiFixture f;
        QString shown;
        QStringList red;
        QVERIFY(ask(f, question, &shown, &red));
        // Waits instead of comparing at once, because the timer may fire only after ask() has
        // returned. It also proves the expected question was met, without which zero deletions
        // would mean nothing.
        WAIT_COMPARE(shown, dialog);
        // The deleting answer is the red one.
        QCOMPARE(red.size(), 1);
        // The dialog must be gone, which shows that Enter was taken as an answer and not ignored.
        WAIT_VERIFY(!QApplication::activeModalWidget());
        // Comes before the count, since a delete request sent late would otherwise be missed.
        QVERIFY(TestWait::settled(f));
        int sent = 0;
        // Each matching request adds one, so a single deletion already fails the comparison with
        // 0.
        for (const fake::Request &r : f.server().requests())
            sent += r.action() == action && (method.isEmpty() || r.method == method);
        QCOMPARE(sent, 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestDestructiveQuestions)
#include "test_destructive_questions.moc"
