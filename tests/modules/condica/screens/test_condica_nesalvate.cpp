// The register's editors never drop what was typed without asking: the
// location form, the GPS settings (leaving the screen, its tab of the
// catalogue administration), the absence-reason wizard, the staff-day
// dialog, the holiday dialog and the timetable slot form. Something typed,
// then a way out: "Nu" keeps the editor with the text, "Da" leaves; nothing
// typed leaves without a question.
#include "core/session/app_context.h"
#include "event_wait.h"
#include "gui_fixture.h"
#include "modules/condica/screens/cadru_data_dialog.h"
#include "modules/condica/screens/condica_admin_screen.h"
#include "modules/condica/screens/condica_locatii_screen.h"
#include "modules/condica/screens/condica_orar_screen.h"
#include "modules/condica/screens/locatie_form_dialog.h"
#include "modules/condica/screens/sarbatori_screen.h"
#include "modules/condica/screens/slot_form.h"
#include "modules/condica/screens/wizard_completare_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/tap_card.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

namespace {
// Only the "slot" editor signs in as this teacher; the other editors are opened from a secretary's
// session.
const QString kTeacher = QStringLiteral("1800101040017");

// Gives the current screen only if it is a T, and null before the application or its router exists
// or while another screen is on top. That makes it usable in a polling wait from the first moment.
template<typename T>
T *top(GuiFixture &f)
{
    return f.app() && f.app()->router() ? qobject_cast<T *>(f.router().currentScreen()) : nullptr;
}

// True means that the card was clicked, not that its target has opened: each caller still waits
// for its own screen or dialog.
bool openAdminCard(GuiFixture &f, int n)
{
    // The register's administration is pushed only once a school year is selected, that is once
    // its id is no longer 0.
    if (!(f.start() && f.signInSecretar() && TestWait::until([&] { return f.ctx().anScolar().state().idSelectat != 0; })))
        return false;
    f.push(CondicaAdminScreen::route);
    if (!TestWait::until([&] { return top<CondicaAdminScreen>(f) && !top<CondicaAdminScreen>(f)->loading(); }))
        return false;
    // The number becomes part of the object name, so 4 clicks "condicaAdminAct4". The result of
    // the search is used unchecked, so n must name an existing card.
    top<CondicaAdminScreen>(f)->findChild<TapCard *>(QStringLiteral("condicaAdminAct%1").arg(n))->click();
    QApplication::processEvents();
    return true;
}

CondicaLocatiiScreen *openLocatii(GuiFixture &f)
{
    if (!(f.start() && f.signInSecretar()))
        return nullptr;
    f.push(QStringLiteral("/condica-locatii"));
    CondicaLocatiiScreen *s = nullptr;
    // The predicate assigns s on each poll, so after a successful wait it is the loaded screen; a
    // timeout gives null even if the screen was reached but still loading.
    return TestWait::until([&] { return (s = top<CondicaLocatiiScreen>(f)) && !s->loading(); }) ? s : nullptr;
}

// The editor under test, open; `field` is the text typed into, `out` how it is left.
struct Editor {
    // A QPointer turns null when its widget is destroyed, which is how the test can tell
    // afterwards that an editor is gone. It is also null when opening failed.
    QPointer<QWidget> widget;
    QString field;
    std::function<void()> out;
    // Decides how leaving is judged (visibility for a dialog, location or destruction for a
    // screen) and whether the test deletes the widget itself.
    bool isDialog = true;
};

// Brings the named editor up in a fresh session. Any failure on the way, or an unknown name, shows
// only as a null widget, so the caller must check that before it uses `out`.
Editor open(GuiFixture &f, const QString &name)
{
    Editor e;
    // The returned function keeps a reference to the fixture and a copy of the name, so the
    // fixture has to outlive the Editor.
    auto button = [&f](const QString &n) { return [&f, n] { f.click(n); }; };
    auto back = [&f] { f.router().pop(); };
    if (name == QLatin1String("locatie")) {
        if (CondicaLocatiiScreen *s = openLocatii(f))
            e.widget = s->_deschideFormular(std::nullopt);
        e.field = QStringLiteral("locatieDenumire");
        e.out = button(QStringLiteral("locatieAnuleaza"));
    } else if (name == QLatin1String("setari")) {
        e.widget = openLocatii(f);
        e.field = QStringLiteral("locatiiRaza");
        e.out = back;
        e.isDialog = false;
    } else if (name == QLatin1String("setariTab")) {
        // The catalogue administration's home, its last tab.
        QTabBar *tabs = nullptr;
        if (f.start() && f.signInSecretar(Velatro3Mod::catalog)
            && TestWait::until([&] { return (tabs = f.find<QTabBar>(QStringLiteral("adminTabs"))) != nullptr; })) {
            tabs->setCurrentIndex(4);
            CondicaLocatiiScreen *s = nullptr;
            if (TestWait::until([&] { return (s = f.findType<CondicaLocatiiScreen>()) && !s->loading(); }))
                e.widget = s;
            // Here the way out is another tab, not the router. It is set only when the tab bar was
            // found, so `out` stays empty after a failed start.
            e.out = [tabs] { tabs->setCurrentIndex(0); };
        }
        e.field = QStringLiteral("locatiiRaza");
        e.isDialog = false;
    } else if (name == QLatin1String("wizard")) {
        // The predicate stores the screen straight into e.widget, so the wait both finds the
        // wizard and hands it over.
        if (!openAdminCard(f, 1)
            || !TestWait::until([&] { return (e.widget = top<WizardCompletareScreen>(f)) != nullptr; }))
            e.widget = nullptr;
        e.field = QStringLiteral("wizardCautare"); // a search is no input of its own: a tick is
        e.out = back;
        e.isDialog = false;
    } else if (name == QLatin1String("cadruData")) {
        if (openAdminCard(f, 4))
            e.widget = f.waitForDialog(QStringLiteral("cadruDataDialog"));
        e.field = QStringLiteral("cadruDataMotiv");
        e.out = button(QStringLiteral("cadruDataRenunta"));
    } else if (name == QLatin1String("sarbatoare")) {
        if (openAdminCard(f, 5)
            && TestWait::until([&] { return top<SarbatoriScreen>(f) && !top<SarbatoriScreen>(f)->loading(); })) {
            f.click(QStringLiteral("sarbatoriAdauga"));
            e.widget = f.waitForDialog(QStringLiteral("sarbatoareDialog"));
        }
        e.field = QStringLiteral("sarbatoareDenumire");
        e.out = button(QStringLiteral("sarbatoareRenunta"));
    } else if (name == QLatin1String("slot")) {
        if (f.start() && f.signIn(UserType::cadre, kTeacher)
            && TestWait::until([&] { return f.find(QStringLiteral("card_condica_orar")) != nullptr; })) {
            f.click(QStringLiteral("card_condica_orar"));
            CondicaOrarScreen *s = nullptr;
            if (TestWait::until([&] { return (s = top<CondicaOrarScreen>(f)) && !s->loading(); }))
                e.widget = s->_deschideFormular(std::nullopt, QStringLiteral("marti"));
        }
        e.field = QStringLiteral("slotGrupa");
        e.out = button(QStringLiteral("slotAnuleaza"));
    }
    return e;
}

// Looks for a single-line field first, then for a multi-line one. A name that matches neither
// gives an empty string, which then fails the comparison with the typed text.
QString fieldText(QWidget *editor, const QString &name)
{
    if (auto *l = editor->findChild<QLineEdit *>(name))
        return l->text();
    if (auto *p = editor->findChild<QPlainTextEdit *>(name))
        return p->toPlainText();
    return QString();
}
} // namespace

class TestCondicaNesalvate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // The untouched rows queue an answer that is not meant to be used up; without this it would be
    // waiting for the first question of the next row.
    void cleanup() { Dialogs::clearAnswers(); }

    void leavingAsksAboutTypedInput_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("answer");
        // Seven editors with three rows each give 21 runs, named for example "slot_neatins",
        // "slot_nu" and "slot_da".
        for (const char *e : {"locatie", "setari", "setariTab", "wizard", "cadruData", "sarbatoare", "slot"}) {
            const QByteArray n(e);
            QTest::newRow((n + "_neatins").constData()) << QString::fromLatin1(e) << false << false;
            QTest::newRow((n + "_nu").constData()) << QString::fromLatin1(e) << true << false;
            QTest::newRow((n + "_da").constData()) << QString::fromLatin1(e) << true << true;
        }
    }
    void leavingAsksAboutTypedInput()
    {
        QFETCH(QString, editor);
        QFETCH(bool, typed);
        QFETCH(bool, answer);
        GuiFixture f;
        Editor e = open(f, editor);
        // A form kept open goes with the test, not by a close that would ask again.
        const auto drop = qScopeGuard([&e] {
            // The guard is declared last, so it runs before the Editor and the fixture go. If the
            // dialog has already destroyed itself the pointer is null and the delete does nothing.
            if (e.isDialog)
                delete e.widget.data();
        });
        QVERIFY(e.widget);
        QVERIFY(TestWait::until([&] { return GuiFixture::isShown(e.widget); }));
        const QString location = f.location();
        // The prefix covers both "setari" and "setariTab", whose field gets a number. The wizard
        // uses neither text, as its input is a tick.
        const QString typedText = editor.startsWith(QLatin1String("setari")) ? QStringLiteral("450") : QStringLiteral("Corp B");
        if (typed) {
            if (editor == QLatin1String("wizard")) {
                QAbstractItemModel *m = e.widget->findChild<QListView *>(QStringLiteral("wizardLista"))->model();
                QVERIFY(m->rowCount() > 0);
                // Ticks the first row through the model, without a click on the list.
                m->setData(m->index(0, 0), int(Qt::Checked), Qt::CheckStateRole);
            } else {
                QVERIFY(f.type(e.field, typedText));
            }
        }
        // Untouched, a "Nu" would keep the editor: it must not be asked at all.
        Dialogs::setNextConfirm(typed ? answer : false);
        e.out();
        QApplication::processEvents();
        // For "_nu" this is true && !false, so the editor stays; for "_da" true && !true and for
        // "_neatins" false both mean that it goes.
        const bool stays = typed && !answer;
        if (e.isDialog) {
            // A dialog counts as gone whether it was destroyed or only hidden, so the pointer is
            // tested before its visibility.
            QVERIFY(TestWait::until([&] { return stays == (e.widget && e.widget->isVisible()); }));
        } else if (editor == QLatin1String("setariTab")) {
            // Changing the tab is judged by the embedded screen itself: it is expected to be
            // destroyed when left and to be alive when kept.
            QVERIFY(TestWait::until([&] { return stays == bool(e.widget); }));
        } else {
            // A routed screen is judged by the location recorded before leaving: still the same
            // means that the pop was held back.
            QVERIFY(TestWait::until([&] { return stays == (f.location() == location); }));
        }
        if (stays && editor != QLatin1String("wizard"))
            QCOMPARE(fieldText(e.widget, e.field), typedText);
        if (stays)
            QVERIFY(e.widget->isVisible());
    }
};

QTEST_MAIN(TestCondicaNesalvate)
#include "test_condica_nesalvate.moc"
