// The question before edits are dropped, over the editors with a save button
// (the sheet editor has its own test): an opened editor leaves at once, an
// edited one asks, "Nu" keeps it on view with the edit, "Da" leaves. The
// subject template dialog asks the same before it closes unsaved.
#include "gui_fixture.h"
#include "modules/foi_matricole/screens/fm_template_editor_dialog.h"
#include "modules/layout_editor/screens/layout_editor_screen.h"
#include "modules/portofoliu/screens/portofoliu_document_wizard.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/overprint/print_overprint_screen.h"
#include "ui/router.h"
#include "ui/unsaved_changes.h"
#include "event_wait.h"

#include <QComboBox>
#include <QMainWindow>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

// Runs a table of editors through one scenario: sign in, push the screen, wait until it has read
// its content, make one edit, then leave twice, first answering the question with "Nu" and then
// with "Da". Each row supplies the account, the screen to push and two callbacks, one telling when
// the editor is ready and one making the edit. Answers are scripted before the pop or reject that
// raises the question. A second test takes the template dialog through the same steps with
// reject() in place of the router.
enum class Account { Secretar, Biblioteca, Cadre };

// One row of the table. Route, key and extra go unchanged to Router::pushScreen; the edit callback
// runs after ready has returned true, so it may rely on whatever ready checked.
struct EditorCase {
    const char *name;
    Account account;
    QString route;
    QString key;
    QVariantMap extra;
    // True once the editor has read what it edits.
    std::function<bool(QWidget *)> ready;
    // Makes one edit the way a user would.
    std::function<void(GuiFixture &, QWidget *)> edit;
};

// Gives null when the widget is of another class. The ready callbacks test for that, which is why
// the edit callbacks can use the result directly.
template<typename T>
T *as(QWidget *w)
{
    return qobject_cast<T *>(w);
}

// The first shown field of this name takes the text.
std::function<void(GuiFixture &, QWidget *)> typeInto(const char *field, const char *text)
{
    // The capture copies the two pointers and not the text, so callers must pass string literals.
    // The text is read as UTF-8 because some rows type Romanian letters. A failing QVERIFY leaves
    // this lambda, not the test function that called it.
    return [=](GuiFixture &f, QWidget *) { QVERIFY(f.type(QString::fromLatin1(field), QString::fromUtf8(text))); };
}

std::function<bool(QWidget *)> hasField(const char *field)
{
    return [=](QWidget *top) {
        // Looked up again on each poll, since an editor may create or enable the field after it
        // was pushed.
        QWidget *w = top->findChild<QWidget *>(QString::fromLatin1(field));
        return w && GuiFixture::isShown(w) && w->isEnabled();
    };
}

const QByteArray kDiploma = R"({"id":1,"nume":"Pop","prenume":"Ana"})";

// Built on the first call and kept for the whole run, so the index stored by the _data function
// picks the same case in the test.
const QList<EditorCase> &cases()
{
    static const QList<EditorCase> c{
        {"CAP III editor",
         Account::Secretar,
         QStringLiteral("/certificate-competente"),
         QStringLiteral("cap3"),
         {{QStringLiteral("subtip"), QStringLiteral("strain")}},
         hasField("cap3Titlu"),
         typeInto("cap3Titlu", "Grila școlii")},
        {"layout editor",
         Account::Secretar,
         QStringLiteral("/diplome-bac"),
         QStringLiteral("layout"),
         {{QStringLiteral("row"), kDiploma}},
         [](QWidget *top) { return as<LayoutEditorScreen>(top) && !as<LayoutEditorScreen>(top)->loading(); },
         [](GuiFixture &, QWidget *top) {
             auto *s = as<LayoutEditorScreen>(top);
             // first() must not be called on an empty list, so the kinds are checked before one is
             // added.
             QVERIFY(!s->tipuri().isEmpty());
             s->_adauga(s->tipuri().first());
         }},
        {"diploma print calibration",
         Account::Secretar,
         QStringLiteral("/diplome-bac"),
         QStringLiteral("print"),
         {{QStringLiteral("row"), kDiploma}},
         [](QWidget *top) { return as<OverprintPrintScreen>(top) && as<OverprintPrintScreen>(top)->calibrareCitita(); },
         [](GuiFixture &, QWidget *top) { as<OverprintPrintScreen>(top)->_bump(0.5, 0); }},
        {"library title editor",
         Account::Biblioteca,
         QStringLiteral("/biblioteca"),
         QStringLiteral("titlu"),
         {},
         hasField("bibTitlu_titlu"),
         typeInto("bibTitlu_titlu", "Amintiri din copilărie")},
        {"library settings",
         Account::Biblioteca,
         QStringLiteral("/biblioteca"),
         QStringLiteral("setari"),
         {},
         hasField("bibSetare_zile_imprumut_elev"),
         typeInto("bibSetare_zile_imprumut_elev", "21")},
        {"test editor",
         Account::Cadre,
         QStringLiteral("/cadre"),
         QStringLiteral("chestionar_detaliu"),
         {{QStringLiteral("chestionarId"), QVariant::fromValue(qint64(201))}},
         [](QWidget *top) {
             // This row opens an existing test by its id, so the title stays empty until the
             // answer has arrived. The creation row below uses the same field name but starts with
             // nothing to read, so there a shown and enabled field is enough.
             auto *t = top->findChild<QLineEdit *>(QStringLiteral("titluField"));
             return t && !t->text().isEmpty();
         },
         typeInto("titluField", "Test recapitulativ")},
        {"test creation", Account::Cadre, QStringLiteral("/cadre"), QStringLiteral("chestionare"), {}, hasField("titluField"), typeInto("titluField", "Test nou")},
        {"portfolio wizard",
         Account::Cadre,
         QStringLiteral("/cadre"),
         QStringLiteral("portofoliu_wizard"),
         {{QStringLiteral("tip"), QStringLiteral("raport_final_diriginte")},
          {QStringLiteral("denumire"), QStringLiteral("Raport final diriginte")}},
         [](QWidget *top) {
             auto *w = as<PortofoliuDocumentWizard>(top);
             auto *c = top->findChild<QComboBox *>(QStringLiteral("wizClasa"));
             // The edit picks entry 0, so waiting for the load to end is not enough: the list must
             // also hold at least one class.
             return w && !w->classesLoading() && c && c->count() > 0;
         },
         [](GuiFixture &, QWidget *top) {
             auto *c = top->findChild<QComboBox *>(QStringLiteral("wizClasa"));
             c->setCurrentIndex(0);
             // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by
             // the user, so the signal is sent by hand.
             Q_EMIT c->activated(0);
             as<PortofoliuDocumentWizard>(top)->next();
             // Step 1 shows that the class was accepted and the wizard really moved on from step
             // 0.
             QCOMPARE(as<PortofoliuDocumentWizard>(top)->currentStep(), 1);
         }},
        {"portfolio schema wizard",
         Account::Cadre,
         QStringLiteral("/cadre"),
         QStringLiteral("portofoliu_wizard_schema"),
         {{QStringLiteral("tip"), QStringLiteral("fisa_autoevaluare")},
          {QStringLiteral("denumire"), QStringLiteral("Fișă de autoevaluare anuală")},
          {QStringLiteral("schema"), QStringLiteral("{}")}},
         [](QWidget *top) { return top->findChild<QPlainTextEdit *>(QStringLiteral("wizSchemaContext")) != nullptr; },
         [](GuiFixture &, QWidget *top) {
             top->findChild<QPlainTextEdit *>(QStringLiteral("wizSchemaContext"))->setPlainText(QStringLiteral("Anul acesta"));
         }},
    };
    return c;
}

// The library account is a secretariat sign-in with the library module; the teacher signs in as a
// separate user type.
bool signIn(GuiFixture &f, Account a)
{
    switch (a) {
    case Account::Secretar:
        return f.signInSecretar();
    case Account::Biblioteca:
        return f.signInSecretar(Velatro3Mod::biblioteca);
    case Account::Cadre:
        return f.signIn(UserType::cadre, QStringLiteral("1800101040017"));
    }
    return false;
}

} // namespace

class TestUnsavedChanges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void editorsAskBeforeAnEditIsDropped_data()
    {
        // The column carries the case's index, because a case holds callbacks and a plain int
        // needs no registration as a test data type.
        QTest::addColumn<int>("row");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << i;
    }

    void editorsAskBeforeAnEditIsDropped()
    {
        QFETCH(int, row);
        const EditorCase &c = cases()[row];
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(signIn(f, c.account));
        // Depth and location are taken before the push, so that the end of the test can show the
        // pop removed this one screen and came back to the one below.
        const int depth = f.router().depth();
        const QString below = f.location();
        // A QPointer turns null if the screen is deleted, so the wait below fails cleanly instead
        // of reading a dead widget.
        QPointer<QWidget> top = f.router().pushScreen(c.route, c.key, c.extra);
        QVERIFY(top);
        QVERIFY2(TestWait::until([&] { return top && c.ready(top); }), "the editor did not read its content");
        // Filling the fields from the server must not count as an edit, hence the check for no
        // changes right after the content is read.
        QVERIFY(!UnsavedChanges::in(top));
        c.edit(f, top);
        QVERIFY(UnsavedChanges::in(top));
        Dialogs::setNextConfirm(false);
        f.router().pop();
        // After "Nu" the very same widget must still be current, not a freshly built copy that
        // would have lost the edit.
        QCOMPARE(f.router().currentScreen(), top.data());
        Dialogs::setNextConfirm(true);
        f.router().pop();
        QCOMPARE(f.router().depth(), depth);
        QCOMPARE(f.location(), below);
    }

    // Closing it unsaved asks; "Nu" keeps it open with what was typed.
    void templateDialogAsksBeforeClosing()
    {
        GuiFixture f;
        QVERIFY(f.start());
        // Declared after the fixture, so it is destroyed before the window that is its parent.
        TemplateEditorDialog d(f.ctx(), std::nullopt, &f.window());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Untouched, it closes at once (a scripted "Nu" would keep it).
        Dialogs::setNextConfirm(false);
        d.reject();
        QVERIFY(!d.isVisible());
        // The untouched dialog closed without asking, so the scripted "Nu" was not used up. It is
        // dropped here so that it cannot answer a later question.
        Dialogs::clearAnswers();
        // reject() hides the dialog without destroying it, so the same object is shown again for
        // the edited half.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->setText(QStringLiteral("Liceu uman"));
        QVERIFY(d.hasUnsavedChanges());
        Dialogs::setNextConfirm(false);
        d.reject();
        QVERIFY(d.isVisible());
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("fmTplDenumire"))->text(), QStringLiteral("Liceu uman"));
        Dialogs::setNextConfirm(true);
        d.reject();
        QVERIFY(!d.isVisible());
    }
};

QTEST_MAIN(TestUnsavedChanges)
#include "test_unsaved_changes.moc"
