// The dialog kit's questions: a scripted answer shows the real dialog and
// presses its real button (Esc for "no"), a dialog asked a question outlives
// it so its caller can read it, the kit's own non-blocking dialogs go when
// they close, and a destructive question takes the safe answer on Enter.
#include "gui_fixture.h"
#include "ui/dialogs.h"
#include "wait_macros.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

// Runs the blocking and the non-blocking Dialogs calls over a shown GuiFixture window and compares
// the answer, the dialogs that received a Show event and, where lifetime matters, whether a
// QPointer to the dialog went null. An answer is either queued with a setNext call before the
// question or given by a real key or click that arrives while the question is open. The helpers
// question, choice and listChoice build dialogs that end through accept, reject or done, and the
// tests that use them delete them by hand. The metatype declaration lets a data column carry an
// optional entry, where empty means that nothing is chosen.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Every dialog that shows, by object name (a message box by its title).
class ShownDialogs : public QObject {
public:
    // A filter on qApp sees the events of other objects in the main thread, so dialogs created
    // inside Dialogs are recorded without a pointer to them.
    ShownDialogs() { qApp->installEventFilter(this); }
    ~ShownDialogs() override { qApp->removeEventFilter(this); }
    // Kept in the order of showing, with repeats, so comparing the whole list also catches an
    // extra dialog or one shown twice.
    QStringList names;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto *d = qobject_cast<QDialog *>(o))
                names << (qobject_cast<QMessageBox *>(d) ? d->windowTitle() : d->objectName());
        }
        // The base class returns false, so the event still reaches the dialog; the filter only
        // watches.
        return QObject::eventFilter(o, e);
    }
};

// A question of the caller's own making: a field, "Renunță" and "Salvează"
// (the default, or, with `danger`, the marked confirming button).
struct Question {
    // The pointers own nothing. The three widgets die with the dialog, so read the field before
    // deleting it.
    QDialog *dialog;
    QLineEdit *field;
    QPushButton *no;
    QPushButton *yes;
};
Question question(QWidget *parent, bool danger)
{
    auto *d = new QDialog(parent);
    d->setObjectName(QStringLiteral("intrebare"));
    Dialogs::style(d);
    // The layout sits on the dialog, so addWidget makes the parentless field and buttons its
    // children and one delete of the dialog frees them.
    auto *l = new QVBoxLayout(d);
    auto *field = new QLineEdit(QStringLiteral("scris"));
    l->addWidget(field);
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    auto *yes = new QPushButton(QStringLiteral("Salvează"));
    l->addWidget(no);
    l->addWidget(yes);
    // reject and accept end the dialog with 0 and 1, so a click on a real button is what decides
    // the answer.
    QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(yes, &QPushButton::clicked, d, &QDialog::accept);
    // The two branches exclude each other: with danger the choice of the default button is left to
    // safeDefault, and setting "Salvează" as default here as well would defeat the Enter test.
    if (danger)
        Dialogs::safeDefault(no, yes);
    else
        yes->setDefault(true);
    return {d, field, no, yes};
}

// A choice among three buttons ending with done(1 + index).
QDialog *choice(QWidget *parent)
{
    auto *d = new QDialog(parent);
    d->setObjectName(QStringLiteral("alegere"));
    Dialogs::style(d);
    auto *l = new QHBoxLayout(d);
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::number(i));
        b->setObjectName(QStringLiteral("alege%1").arg(i));
        // Adding one keeps the first button apart from QDialog::Rejected, which is 0: button 0
        // ends with 1 and button 2 with 3. The index is captured by value because the loop
        // variable is gone when the click comes.
        QObject::connect(b, &QPushButton::clicked, d, [d, i] { d->done(1 + i); });
        l->addWidget(b);
    }
    return d;
}

// A choice of a row of a list, confirmed by its default button.
QDialog *listChoice(QWidget *parent)
{
    auto *d = new QDialog(parent);
    d->setObjectName(QStringLiteral("alegereLista"));
    Dialogs::style(d);
    auto *l = new QVBoxLayout(d);
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    l->addWidget(list);
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    auto *ok = new QPushButton(QStringLiteral("Alege"));
    ok->setDefault(true);
    l->addWidget(no);
    l->addWidget(ok);
    QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, d, [d, list] {
        // currentRow is -1 while no row is current; the press then does nothing and the dialog
        // stays open. Row 2 ends it with 3, the same numbering as the buttons of choice.
        if (list->currentRow() >= 0)
            d->done(1 + list->currentRow());
    });
    return d;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptedQuestionsPressTheirButtons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("danger");
        // Two answers, two danger values and three kinds of question make twelve rows, so a
        // scripted yes must also work where the confirming button is not the default.
        for (const bool answer : {true, false}) {
            for (const bool danger : {false, true}) {
                const QByteArray tag = QByteArray(answer ? "yes" : "no") + (danger ? ", danger" : "");
                QTest::newRow("confirm, " + tag) << "confirm" << answer << danger;
                QTest::newRow("own dialog, " + tag) << "dialog" << answer << danger;
                QTest::newRow("ask, " + tag) << "ask" << answer << danger;
            }
        }
    }
    void scriptedQuestionsPressTheirButtons()
    {
        QFETCH(QString, kind);
        QFETCH(bool, answer);
        QFETCH(bool, danger);
        GuiFixture f;
        f.window().show();
        ShownDialogs shown;
        // Queued before the question is asked, because confirm and confirmDialog return only once
        // they are answered.
        Dialogs::setNextConfirm(answer);
        bool yes = false;
        QString name;
        if (kind == QLatin1String("confirm")) {
            // The title doubles as the expected name, since ShownDialogs records a message box by
            // its window title.
            name = QStringLiteral("Ștergi?");
            yes = Dialogs::confirm(&f.window(), name, QStringLiteral("Sigur?"), QStringLiteral("Șterge"),
                                   QStringLiteral("Renunță"), danger);
        } else if (kind == QLatin1String("dialog")) {
            const Question q = question(&f.window(), danger);
            name = q.dialog->objectName();
            int pressed = 0;
            // The counter hangs on the button that matches the answer. For a no that is "Renunță",
            // and its count must stay 0, which tells a dialog rejected by key from one rejected by
            // click.
            connect(answer ? q.yes : q.no, &QPushButton::clicked, q.dialog, [&pressed] { ++pressed; });
            yes = Dialogs::confirmDialog(q.dialog);
            // A yes is the real button's; a no is Esc, never the button.
            QCOMPARE(pressed, answer ? 1 : 0);
            delete q.dialog;
        } else {
            name = QStringLiteral("intrebare");
            int onYes = 0;
            // Answered before the call returns.
            QVERIFY(!Dialogs::ask(&f.window(), name, QStringLiteral("Ștergi?"), QStringLiteral("Sigur?"),
                                  QStringLiteral("Șterge"), danger, [&onYes] { ++onYes; }));
            // ask reports a yes through its callback, so a no leaves the count at 0. Comparing
            // with exactly 1 also fails a callback that ran twice.
            yes = onYes == 1;
        }
        QCOMPARE(shown.names, QStringList{name});
        QCOMPARE(yes, answer);
        WAIT_VERIFY(!QApplication::activeModalWidget());
    }

    void scriptedChoicesPressTheirEntry_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<std::optional<int>>("entry");
        for (const bool list : {false, true}) {
            const QByteArray tag = list ? "list, " : "buttons, ";
            // Entry 0 and no entry are different answers; this row fails if an optional holding
            // zero is taken for an empty one.
            QTest::newRow(tag + "first") << list << std::optional<int>(0);
            QTest::newRow(tag + "last") << list << std::optional<int>(2);
            QTest::newRow(tag + "none") << list << std::optional<int>();
        }
    }
    void scriptedChoicesPressTheirEntry()
    {
        QFETCH(bool, list);
        QFETCH(std::optional<int>, entry);
        GuiFixture f;
        f.window().show();
        ShownDialogs shown;
        QDialog *d = list ? listChoice(&f.window()) : choice(&f.window());
        Dialogs::setNextChoice(entry);
        // The dialog's result has to be turned back into an index: for entry 2 the dialog ends
        // with done(3) and the call must return 2, while a rejected dialog's 0 must come back as
        // an empty optional.
        QCOMPARE(Dialogs::chooseDialog(d), entry);
        QCOMPARE(shown.names, QStringList{d->objectName()});
        delete d;
    }

    void scriptedTextAndDateGoThroughTheirDialogs()
    {
        GuiFixture f;
        f.window().show();
        ShownDialogs shown;
        Dialogs::setNextText(QStringLiteral("Clasa a IX-a"));
        QCOMPARE(Dialogs::askText(&f.window(), QStringLiteral("nume"), QStringLiteral("Redenumește"),
                                  QStringLiteral("Nume"), QStringLiteral("vechi"), QStringLiteral("Salvează")),
                 std::optional<QString>(QStringLiteral("Clasa a IX-a")));
        // An empty optional scripts a cancelled dialog, which must come back as nullopt and not as
        // the old text "vechi".
        Dialogs::setNextText(std::nullopt);
        QCOMPARE(Dialogs::askText(&f.window(), QStringLiteral("nume"), QStringLiteral("Redenumește"),
                                  QStringLiteral("Nume"), QStringLiteral("vechi"), QStringLiteral("Salvează")),
                 std::nullopt);
        const QDateTime initial(QDate(2026, 3, 18), QTime(8, 0));
        // The calendar keeps the day within its range.
        Dialogs::setNextDateTime(QDateTime(QDate(2026, 5, 2), QTime(14, 35, 50)));
        // 2 May lies past the last allowed day, so 30 April is expected, and 14:35:50 comes back
        // as 14:35:00 because the seconds are dropped.
        QCOMPARE(Dialogs::pickDateTime(&f.window(), initial, QDate(2026, 3, 1), QDate(2026, 4, 30)),
                 std::optional<QDateTime>(QDateTime(QDate(2026, 4, 30), QTime(14, 35))));
        Dialogs::setNextDateTime(std::nullopt);
        QCOMPARE(Dialogs::pickDateTime(&f.window(), initial, QDate(2026, 3, 1), QDate(2026, 4, 30)), std::nullopt);
        // The cancelled pick shows the date dialog alone, so the list ends with "datePicker" and
        // has no second "timePicker".
        QCOMPARE(shown.names, (QStringList{QStringLiteral("nume"), QStringLiteral("nume"), QStringLiteral("datePicker"),
                                           QStringLiteral("timePicker"), QStringLiteral("datePicker")}));
    }

    void askedDialogsOutliveTheirQuestion_data()
    {
        QTest::addColumn<bool>("scripted");
        QTest::addColumn<bool>("deleteOnClose");
        QTest::newRow("user, styled") << false << false;
        QTest::newRow("user, marked to go on close") << false << true;
        QTest::newRow("scripted, marked to go on close") << true << true;
    }
    void askedDialogsOutliveTheirQuestion()
    {
        QFETCH(bool, scripted);
        QFETCH(bool, deleteOnClose);
        GuiFixture f;
        f.window().show();
        const Question q = question(&f.window(), false);
        // Dialogs::style, called in question, must leave this attribute off; the next line then
        // sets it as the row asks.
        QVERIFY(!q.dialog->testAttribute(Qt::WA_DeleteOnClose));
        q.dialog->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        // QPointer turns null when the dialog is destroyed, so the check after the question reads
        // no dangling pointer.
        QPointer<QDialog> alive(q.dialog);
        if (scripted) {
            Dialogs::setNextConfirm(true);
        } else {
            // The zero timer fires inside the event loop that confirmDialog runs, so it must be
            // started before that call. The button is its context, so the callback is dropped if
            // the button dies first.
            QTimer::singleShot(0, q.yes, [q] {
                q.field->setText(QStringLiteral("schimbat"));
                q.yes->click();
            });
        }
        QVERIFY(Dialogs::confirmDialog(q.dialog));
        QApplication::processEvents();
        QVERIFY(alive);
        // Reading the field after the answer is why the dialog has to survive: the user rows find
        // the text changed while it was open, the scripted row the initial one.
        QCOMPARE(q.field->text(), scripted ? QStringLiteral("scris") : QStringLiteral("schimbat"));
        QDialog *c = choice(&f.window());
        c->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        QPointer<QDialog> choiceAlive(c);
        // The choice is scripted in all three rows, so here only the delete-on-close attribute
        // varies.
        Dialogs::setNextChoice(1);
        QCOMPARE(Dialogs::chooseDialog(c), std::optional<int>(1));
        QApplication::processEvents();
        QVERIFY(choiceAlive);
        delete q.dialog;
        delete c;
    }

    void nonBlockingDialogsGoWhenClosed()
    {
        GuiFixture f;
        f.window().show();
        // No answer is queued, so ask returns the open dialog, where the scripted case above
        // expects null.
        QPointer<QDialog> asked = Dialogs::ask(&f.window(), QStringLiteral("q"), QStringLiteral("Ștergi?"),
                                               QStringLiteral("Sigur?"), QStringLiteral("Șterge"), false, {});
        QPointer<QDialog> text = Dialogs::showText(&f.window(), QStringLiteral("t"), QStringLiteral("info"),
                                                   QStringLiteral("Titlu"), QStringLiteral("Text"));
        // Both dialogs are open at once. The loop holds pointers to the QPointers, so it sees the
        // originals turn null rather than a copy of the address.
        for (QPointer<QDialog> *d : {&asked, &text}) {
            QVERIFY(*d && (*d)->isVisible());
            (*d)->done(0);
            WAIT_VERIFY(d->isNull());
        }
    }

    // A busy wait says what it waits for and ends with its work, whichever
    // way the work ends; Esc and a close do not end it, unless it can be
    // cancelled, and then the cancel runs once.
    void busyWaitEndsWithItsWork_data()
    {
        QTest::addColumn<QString>("way");
        // "scope" has no branch of its own in the test: there the wait ends just by leaving the
        // try block.
        for (const char *way : {"scope", "exception", "end", "ownerGone", "cancelButton", "cancelEsc"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void busyWaitEndsWithItsWork()
    {
        QFETCH(QString, way);
        GuiFixture f;
        f.window().show();
        // A separate child of the window, so that one row can delete it while the wait is running
        // and the window stays.
        auto *owner = new QWidget(&f.window());
        owner->show();
        // Declared outside the try block, as is the counter, because both are checked after the
        // wait has been destroyed.
        QPointer<QDialog> shown;
        int cancels = 0;
        try {
            Dialogs::BusyWait wait(owner, QStringLiteral("Se așteaptă editorul..."));
            shown = wait.dialog();
            QVERIFY(shown && shown->isVisible());
            QCOMPARE(shown->findChild<QLabel *>(QStringLiteral("busyText"))->text(), QStringLiteral("Se așteaptă editorul..."));
            // Cancelling is not allowed yet, so neither Esc nor close may hide the dialog or end
            // the wait.
            QTest::keyClick(shown, Qt::Key_Escape);
            shown->close();
            QApplication::processEvents();
            QVERIFY(shown && shown->isVisible() && wait.active());
            if (way == QLatin1String("end")) {
                wait.end();
                QVERIFY(!wait.active());
            } else if (way == QLatin1String("exception")) {
                // Unwinding destroys the wait before the handler runs, so the checks below see
                // what its destructor left behind.
                throw std::runtime_error("lucrare eșuată");
            } else if (way == QLatin1String("ownerGone")) {
                // The wait outlives its owner here: it must report itself inactive at once, and
                // its destructor must later cope with a dialog that is already gone.
                delete owner;
                QVERIFY(!wait.active());
            } else if (way.startsWith(QLatin1String("cancel"))) {
                wait.allowCancel(QStringLiteral("Nu mai aștept"), [&] { ++cancels; });
                if (way == QLatin1String("cancelEsc"))
                    QTest::keyClick(shown, Qt::Key_Escape);
                else
                    shown->findChild<QPushButton *>(QStringLiteral("busyCancel"))->click();
                QVERIFY(!wait.active());
                // Checked here and again after the block, so a destructor that ran the cancel a
                // second time would be caught.
                QCOMPARE(cancels, 1);
            }
        } catch (const std::runtime_error &) {}
        WAIT_VERIFY(shown.isNull());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(cancels, way.startsWith(QLatin1String("cancel")) ? 1 : 0);
    }

    // Enter where the focus lands as the question opens: only a harmless
    // question confirms; a destructive one answers no.
    void enterTakesTheSafeAnswerOfADestructiveQuestion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("danger");
        for (const bool danger : {false, true}) {
            const QByteArray tag = danger ? ", danger" : "";
            QTest::newRow("confirm" + tag) << "confirm" << danger;
            QTest::newRow("own dialog" + tag) << "dialog" << danger;
            QTest::newRow("ask" + tag) << "ask" << danger;
        }
    }
    void enterTakesTheSafeAnswerOfADestructiveQuestion()
    {
        QFETCH(QString, kind);
        QFETCH(bool, danger);
        GuiFixture f;
        f.window().show();
        // The key goes to where the focus lands, and that depends on the application having an
        // active window.
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        QString shown;
        bool yes = false;
        if (kind == QLatin1String("confirm")) {
            // Armed before the call, because confirm blocks. In the ask branch it comes
            // afterwards, since that call returns with its dialog open.
            GuiFixture::keyOnNextDialog(Qt::Key_Return, &shown);
            yes = Dialogs::confirm(&f.window(), QStringLiteral("Ștergi?"), QStringLiteral("Sigur?"),
                                   QStringLiteral("Șterge"), QStringLiteral("Renunță"), danger);
        } else if (kind == QLatin1String("dialog")) {
            const Question q = question(&f.window(), danger);
            GuiFixture::keyOnNextDialog(Qt::Key_Return, &shown);
            yes = Dialogs::confirmDialog(q.dialog);
            delete q.dialog;
        } else {
            QDialog *d = Dialogs::ask(&f.window(), QStringLiteral("intrebare"), QStringLiteral("Ștergi?"),
                                      QStringLiteral("Sigur?"), QStringLiteral("Șterge"), danger, [&yes] { yes = true; });
            QPointer<QDialog> alive(d);
            GuiFixture::keyOnNextDialog(Qt::Key_Return, &shown);
            WAIT_VERIFY(!alive);
        }
        // An empty name would mean the key found no dialog, and then the no expected of a
        // destructive question would prove nothing.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(yes, !danger);
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
