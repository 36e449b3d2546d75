// The desktop habits every window keeps: window titles without a suffix,
// Enter and Esc in dialogs, drop-down lists that show their items, the wheel
// over an unfocused drop-down, Tab out of a multi-line field, Romanian file
// dialogs, message bars that move nothing, the keyboard's way through the
// teacher's screens and back (to the card that opened a screen), Enter on a
// focused button or tile, F1 on every screen, the date picker and a red menu
// entry.
#include "core/app_constants.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "help_on_f1.h"
#include "modules/cadre/screens/catalog_dialogs.h"
#include "modules/cadre/screens/home_cadre_screen.h"
#include "modules/cadre/screens/student_detail_screen.h"
#include "test_cadre_support.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/help_dialog.h"
#include "ui/router.h"
#include "ui/widgets/account_dialogs.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/lazy_tabs.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/trimite_mesaj_dialog.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

using namespace cadre_test;

namespace {

// Sends one wheel turn to the middle of the widget. The delta is the vertical angle: -120 is one
// notch down. sendEvent returns after the event is handled, so a caller can check the result at
// once.
void sendWheel(QWidget *w, int delta)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Sends the key down and up, then handles the events it queued. Loads, animations and server
// answers can take longer than that, which is why callers still use the WAIT_ macros for them.
void press(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(w, Qt::Key(key), mods);
    QApplication::processEvents();
}

QList<Subject> subjects()
{
    return {Subject{1, QStringLiteral("Matematică")}, Subject{2, QStringLiteral("Limba română")},
            Subject{3, QStringLiteral("Fizică")}};
}

QList<GradeValue> values()
{
    QList<GradeValue> v;
    // The first number is one more than the grade, so 10 becomes {11, "10", 10}. Code that mixes
    // the two numbers up ends with another grade instead of passing by luck.
    for (int n = 1; n <= 10; ++n)
        v.append(GradeValue{n + 1, QString::number(n), n});
    return v;
}

// Signs in a sample account of the kind: "cadre", "elev" or a secretariat mode.
bool signInAs(GuiFixture &f, const QString &account)
{
    // The fixture has to be started before either kind of sign-in; a failed start is returned as a
    // failed sign-in.
    if (!f.start())
        return false;
    if (account == QLatin1String("cadre"))
        return f.signIn(UserType::cadre, kTeacher);
    if (account == QLatin1String("elev"))
        return f.signIn(UserType::elev, QStringLiteral("5090915040039"));
    // Any name other than "cadre" and "elev" is read as a secretariat mode, so a mistyped account
    // in a data row ends up here too.
    return f.signInSecretar(velatro3ModFromName(account));
}

} // namespace

// Each test function makes its own widgets, so the tests do not depend on their order. Where a
// GuiFixture is used it is declared ahead of the local widgets: locals go in reverse order, so the
// fixture outlives them.
class TestDesktopHabits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowTitlesCarryNoSuffix()
    {
        GuiFixture f;
        // An empty display name ends every title: the platform appends nothing.
        QVERIFY(QGuiApplication::applicationDisplayName().isEmpty());
        QVERIFY(f.start());
        f.window().setWindowTitle(AppConstants::windowTitle());
        // Reads the title from the QWindow under the widget, one step closer to the platform than
        // QWidget::windowTitle(). windowHandle() is null until a native window exists, so this
        // comes after start().
        QCOMPARE(f.window().windowHandle()->title(), AppConstants::windowTitle());
    }

    void enterConfirmsAndEscCancels_data()
    {
        // The string picks the branch that builds the dialog in enterConfirmsAndEscCancels;
        // whatever is not "email" or "ask" builds the password dialog.
        QTest::addColumn<QString>("which");
        QTest::newRow("recovery e-mail") << "email";
        QTest::newRow("question") << "ask";
        QTest::newRow("password") << "password";
    }
    void enterConfirmsAndEscCancels()
    {
        QFETCH(QString, which);
        GuiFixture f;
        QVERIFY(f.start());
        // Each key gets a new dialog and a new counter, since the first key already closes its
        // dialog. Enter has to give one confirmation and Esc none.
        for (const bool enter : {true, false}) {
            int confirmed = 0;
            QDialog *d = nullptr;
            QString confirm;
            if (which == QLatin1String("email")) {
                // The save's success closes it, as the home's request would.
                d = AccountDialogs::email(&f.window(), QStringLiteral("a@b.ro"), [&](QDialog *dlg, const QString &) {
                    ++confirmed;
                    DialogSave::finished(dlg, std::nullopt);
                });
                confirm = QStringLiteral("emailSave");
            } else if (which == QLatin1String("ask")) {
                // Here the callback just counts: the question closes without a
                // DialogSave::finished, while the two saving dialogs are closed by their
                // callbacks.
                d = Dialogs::ask(&f.window(), QStringLiteral("q"), QStringLiteral("Șterge"), QStringLiteral("Sigur?"),
                                 QStringLiteral("Șterge"), false, [&] { ++confirmed; });
                confirm = QStringLiteral("confirmYes");
            } else {
                d = AccountDialogs::password(
                    &f.window(), [](const QString &) {},
                    [&](QDialog *dlg, const QString &, const QString &) {
                        ++confirmed;
                        DialogSave::finished(dlg, std::nullopt);
                    });
                confirm = QStringLiteral("passwordChange");
                // The new password and its repeat get the same text, so there is no mismatch to
                // refuse and Enter can reach the callback.
                for (const char *n : {"parolaActuala", "parolaNoua", "parolaConfirmare"})
                    d->findChild<QLineEdit *>(QLatin1String(n))->setText(QStringLiteral("abcd1234"));
            }
            QVERIFY(QTest::qWaitForWindowExposed(d));
            // The dialog may delete itself on closing. The guarded pointer then turns null, so the
            // wait below accepts both a hidden dialog and a deleted one.
            QPointer<QDialog> alive(d);
            // The focus on the cancelling button first: Enter still confirms.
            auto *defaultButton = d->findChild<QPushButton *>(confirm);
            QVERIFY(defaultButton->isDefault());
            // In a QDialog a push button is autoDefault unless told otherwise, and such a button
            // becomes the default when it takes the focus. One left that way would take Enter from
            // the confirming button.
            for (QPushButton *b : d->findChildren<QPushButton *>()) {
                if (b != defaultButton)
                    QVERIFY2(!b->autoDefault() && !b->isDefault(), qPrintable(b->objectName()));
            }
            // The key goes to the dialog's focused child, as a real keyboard would send it, or to
            // the dialog itself when no child has the focus.
            QWidget *target = d->focusWidget() ? d->focusWidget() : d;
            press(target, enter ? Qt::Key_Return : Qt::Key_Escape);
            WAIT_VERIFY(!alive || !alive->isVisible());
            QCOMPARE(confirmed, enter ? 1 : 0);
        }
    }

    void recoveryStepsSendOnEnter()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.click(QStringLiteral("forgotButton")));
        auto *d = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("recuperareParolaDialog")));
        QVERIFY(d);
        auto *primary = d->findChild<QPushButton *>(QStringLiteral("recPrimary"));
        QVERIFY(primary->isDefault());
        // The two other buttons must not become the default on taking the focus, or Enter would go
        // back or cancel instead of sending the step.
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("recLeft"))->autoDefault());
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("recCancel"))->autoDefault());
        // Every button shows its whole label.
        for (QPushButton *b : d->findChildren<QPushButton *>()) {
            // The bare text width is the least a button needs, as it leaves out the padding.
            // Hidden buttons are skipped because a layout need not have given them their size yet.
            if (b->isVisible() && !b->text().isEmpty())
                QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(b->text()));
        }
        auto *user = d->findChild<QLineEdit *>(QStringLiteral("recUser"));
        QVERIFY(user);
        // A message makes the dialog taller; the field keeps its height.
        user->clear();
        user->setFocus();
        // Taken before the error shows, because the comparison is between the heights without and
        // with the message.
        const int fieldHeight = user->height();
        press(user, Qt::Key_Return);
        WAIT_VERIFY(d->findChild<QLabel *>(QStringLiteral("recError"))->isVisible());
        // The label can be visible before the layout has been redone around it; handling the
        // pending events gives the field its final height.
        QApplication::processEvents();
        QCOMPARE(user->height(), fieldHeight);
        user->setText(QStringLiteral("secretar"));
        user->setFocus();
        // Counted before the key is pressed, since the request may already be out when press
        // returns. The wait asks for more requests, not for an exact number.
        const int before = f.server().requests().size();
        press(user, Qt::Key_Return);
        WAIT_VERIFY(f.server().requests().size() > before);
        QVERIFY(d->isVisible()); // on to the code step, not closed
    }

    void dropDownsShowTheirItems()
    {
        GuiFixture f;
        QVERIFY(f.start());
        // The dialog is made with new and deletes itself on close through WA_DeleteOnClose, so `d`
        // must not be used after d->close().
        auto *d = new GradeDialog(false, subjects(), values(), &f.window());
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->open();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        auto *combo = d->findChild<QComboBox *>(QStringLiteral("gradeValue"));
        QVERIFY(combo && combo->count() >= 10);
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        WAIT_VERIFY(view->isVisible());
        // The list may be visible before its rows have their final places; the last row is
        // measured after the pending events.
        QApplication::processEvents();
        // All ten values, "10" included, are in sight.
        const QRect last = view->visualRect(combo->model()->index(combo->count() - 1, 0));
        // The rectangle is in viewport coordinates and QRect::bottom() is the last pixel inside
        // it. In a viewport 300 high, a row ending at 299 passes and one ending at 300 is cut.
        WAIT_VERIFY2(last.top() >= 0 && last.bottom() < view->viewport()->height(),
                     qPrintable(QStringLiteral("%1 rows high, last at %2-%3 of %4")
                                    .arg(double(view->viewport()->height()) / view->sizeHintForRow(0))
                                    .arg(last.top())
                                    .arg(last.bottom())
                                    .arg(view->viewport()->height())));
        f.shot(QStringLiteral("grade_dialog_list"), d);
        // The drop-down list is a top-level window of its own, so a picture of the dialog does not
        // contain it and it gets a second one.
        f.shot(QStringLiteral("grade_dialog_list_popup"), view->window());
        combo->hidePopup();
        d->close();
    }

    void wheelOverAnUnfocusedDropDownScrollsThePage()
    {
        GuiFixture f;
        QScrollArea area;
        area.resize(400, 300);
        auto *page = new QWidget;
        auto *l = new QVBoxLayout(page);
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("unu"), QStringLiteral("doi"), QStringLiteral("trei")});
        // The middle item has a neighbour on both sides, so a wheel step in either direction would
        // show as a changed index.
        combo->setCurrentIndex(1);
        auto *field = new QLineEdit;
        l->addWidget(field);
        l->addWidget(combo);
        // Makes the page far taller than the 300-pixel area; without it the scroll bar would have
        // no range and its value would stay 0.
        l->addSpacing(1500);
        area.setWidget(page);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        // Gives the focus to another widget first, so the first wheel turn meets a drop-down that
        // does not have it.
        field->setFocus();
        // The wheel never hands the drop-down the focus.
        QCOMPARE(combo->focusPolicy(), Qt::StrongFocus);
        sendWheel(combo, -120);
        // The same notch has two effects to check: the value stays at index 1 and the page moves
        // down. A wheel that was merely swallowed would pass this line and fail the scroll bar
        // check.
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(!combo->hasFocus());
        QVERIFY(area.verticalScrollBar()->value() > 0);
        // Once the user chose the drop-down, the wheel changes its value.
        combo->setFocus();
        WAIT_VERIFY(combo->hasFocus());
        sendWheel(combo, -120);
        // One notch down moves from index 1 to index 2, now that the drop-down has the focus.
        QCOMPARE(combo->currentIndex(), 2);
    }

    void tabLeavesTheContactMessage()
    {
        GuiFixture f;
        QVERIFY(f.start());
        auto *d = new TrimiteMesajDialog(f.ctx(), {}, QString(), &f.window());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        auto *mesaj = d->findChild<QPlainTextEdit *>(QStringLiteral("contactMesaj"));
        mesaj->setFocus();
        WAIT_VERIFY(mesaj->hasFocus());
        // By default a QPlainTextEdit takes Tab as text. Both signs are checked: the focus has
        // left the field, and no tab character was put into the message on the way.
        press(mesaj, Qt::Key_Tab);
        QVERIFY(!mesaj->hasFocus());
        QVERIFY(!mesaj->toPlainText().contains(u'\t'));
        // The attachment hint is whole: it wraps instead of being cut.
        auto *hint = d->findChild<QLabel *>(QStringLiteral("contactAttachText"));
        QVERIFY(hint->wordWrap());
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // smaller label would cut its last line.
        QVERIFY(hint->height() >= hint->heightForWidth(hint->width()));
        f.shot(QStringLiteral("contact_dialog"), d);
        d->close();
    }

    // A tab whose page is built when first chosen keeps the keyboard's way of
    // a page built up front: tab bar, the page's fields, then what follows the
    // tabs in the window (built before the page was), and back.
    void tabsBuiltWhenChosenKeepTheKeyboardOrder_data()
    {
        // "eager" is the number of ordinary tabs added first, 0 or 1, and "index" is the tab the
        // test chooses. With one eager tab the lazy ones start at index 1.
        QTest::addColumn<int>("eager");
        QTest::addColumn<int>("index");
        QTest::newRow("second of three") << 1 << 1;
        QTest::newRow("third of three") << 1 << 2;
        QTest::newRow("first, built at once") << 0 << 0;
    }

    void tabsBuiltWhenChosenKeepTheKeyboardOrder()
    {
        QFETCH(int, eager);
        QFETCH(int, index);
        QWidget window;
        auto *l = new QVBoxLayout(&window);
        auto *before = new QLineEdit;
        before->setObjectName(QStringLiteral("before"));
        l->addWidget(before);
        auto *tabs = new QTabWidget;
        l->addWidget(tabs);
        // Made before the lazy pages. Qt's focus order follows the order of creation by default,
        // so a page built later would come after this button unless it is moved to its place.
        auto *after = new QPushButton(QStringLiteral("După"));
        l->addWidget(after);
        window.resize(640, 360); // wide enough for the tab bar to need no scroll arrows
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int builds = 0;
        // page(i) builds nothing: it returns the function that will. That function runs after the
        // loop has moved on, so it keeps its own copy of `i`, while the counter is shared by
        // reference.
        auto page = [&builds](int i) {
            return [&builds, i]() -> QWidget * {
                ++builds;
                auto *w = new QWidget;
                w->setObjectName(QStringLiteral("page%1").arg(i));
                auto *pl = new QVBoxLayout(w);
                for (const char *name : {"a", "b"}) {
                    auto *e = new QLineEdit;
                    e->setObjectName(QString::fromLatin1(name));
                    pl->addWidget(e);
                }
                return w;
            };
        };
        if (eager)
            tabs->addTab(new QLineEdit, QStringLiteral("Sus"));
        // The label carries the tab's own index: with one eager tab these are "Fila 1" and "Fila
        // 2", without it "Fila 0" to "Fila 2".
        for (int i = eager; i < 3; ++i)
            LazyTabs::add(tabs, QIcon(), QStringLiteral("Fila %1").arg(i), page(i));
        QCOMPARE(tabs->count(), 3);
        // The first tab added to a QTabWidget becomes the current one. An eager tab takes that
        // place and no page is built; without it the first lazy tab is current and is built
        // straight away.
        QCOMPARE(builds, eager ? 0 : 1);
        // Index 0 is either the ordinary tab or the page just built, so in both cases the tabs
        // still waiting are 1 and 2.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(LazyTabs::isPending(tabs, i), i != 0);
        QCOMPARE(tabs->tabText(index), QStringLiteral("Fila %1").arg(index));

        tabs->setCurrentIndex(index);
        // Read right after the choice, with no wait: the page has to be built within
        // setCurrentIndex.
        QWidget *built = tabs->currentWidget();
        QCOMPARE(built->objectName(), QStringLiteral("page%1").arg(index));
        // The page must take over the index of its tab, with the count still 3. A page added
        // beside the waiting tab would shift the tabs after it.
        QCOMPARE(tabs->widget(index), built);
        QCOMPARE(tabs->count(), 3);
        // One build in each row: the eager rows build the chosen page now, and the 0/0 row built
        // its page when the tab was added.
        QCOMPARE(builds, 1);
        QVERIFY(!LazyTabs::isPending(tabs, index));
        QCOMPARE(tabs->tabText(index), QStringLiteral("Fila %1").arg(index));

        // The walk starts on the tab bar and goes tab bar, a, b, after, then the same way back.
        // Each step waits for the focus to arrive, because the next key is sent to that widget.
        tabs->tabBar()->setFocus();
        WAIT_VERIFY(tabs->tabBar()->hasFocus());
        auto *a = built->findChild<QLineEdit *>(QStringLiteral("a"));
        auto *b = built->findChild<QLineEdit *>(QStringLiteral("b"));
        press(tabs->tabBar(), Qt::Key_Tab);
        WAIT_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a));
        press(a, Qt::Key_Tab);
        WAIT_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b));
        press(b, Qt::Key_Tab);
        WAIT_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
        press(after, Qt::Key_Backtab);
        WAIT_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b));
        press(b, Qt::Key_Backtab);
        WAIT_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a));
        press(a, Qt::Key_Backtab);
        WAIT_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tabs->tabBar()));

        // Choosing it again builds nothing.
        tabs->setCurrentIndex(index == 0 ? 1 : 0);
        tabs->setCurrentIndex(index);
        QCOMPARE(tabs->widget(index), built);
        // With index 0 the detour goes to tab 1, which is still waiting and gets built, so the
        // count is 2. With index 1 or 2 it goes to tab 0, an ordinary tab, and the count stays 1.
        QCOMPARE(builds, index == 0 ? 2 : 1); // the first row chose its second tab on the way
    }

    void fileDialogsSpeakRomanian()
    {
        GuiFixture f;
        // Made without a parent, so the unique_ptr is its sole owner. The dialog is not shown: its
        // labels and tool tips can be read as they are.
        std::unique_ptr<QFileDialog> d(DesktopHabits::fileDialog(nullptr, QStringLiteral("Alege")));
        d->setAcceptMode(QFileDialog::AcceptOpen);
        QCOMPARE(d->labelText(QFileDialog::LookIn), QStringLiteral("Caută în:"));
        QCOMPARE(d->labelText(QFileDialog::FileName), QStringLiteral("Nume fișier:"));
        QCOMPARE(d->labelText(QFileDialog::FileType), QStringLiteral("Tip fișiere:"));
        QCOMPARE(d->labelText(QFileDialog::Reject), QStringLiteral("Anulează"));
        // Qt's other texts through our own translation.
        auto *back = d->findChild<QToolButton *>(QStringLiteral("backButton"));
        // The back button is a widget of Qt's own file dialog; a native platform dialog would have
        // no such child to find.
        QVERIFY(back);
        QCOMPARE(back->toolTip(), QStringLiteral("Înapoi"));
        // Asks the installed translators directly, by context and source text. This reaches texts
        // that no widget of this dialog shows at the moment.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("Deschide"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anulează"));
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Date Modified"), QStringLiteral("Modificat"));
        // Texts the client does not know stay as Qt gives them.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Unheard of"), QStringLiteral("Unheard of"));
    }

    // A bar holds no place without a message: the first row sits at the
    // top; a message takes its line and moves the content by that line
    // only; closing it gives the line back.
    void messageBarsTakeTheirLineOnlyWhileShown()
    {
        GuiFixture f;
        QWidget screen;
        screen.resize(500, 400);
        auto *l = new QVBoxLayout(&screen);
        auto *bar = new MessageBar;
        l->addWidget(bar);
        auto *row = new QPushButton(QStringLiteral("Primul rând"));
        l->addWidget(row);
        // The stretch takes the spare height, so the row sits right under what is above it and its
        // y shows exactly what the bar takes.
        l->addStretch();
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QApplication::processEvents();
        const int top = row->y();
        // A hidden bar must cost neither height nor spacing, which leaves the row at the layout's
        // top margin.
        QCOMPARE(top, l->contentsMargins().top());
        bar->showSuccess(QStringLiteral("Notă adăugată cu succes"));
        WAIT_VERIFY(bar->isVisible() && row->y() > top);
        // The row moves by the bar and one gap. With a top of 9, a bar 40 high and a spacing of 6,
        // it has to stand at 55.
        QCOMPARE(row->y(), top + bar->height() + l->spacing());
        QVERIFY(!bar->geometry().intersects(row->geometry()));
        QCOMPARE(bar->width(), row->width());
        bar->clear();
        WAIT_COMPARE(row->y(), top);
        // clear() has to empty the text as well as give back the line; other tests read an empty
        // text as "no message".
        QCOMPARE(bar->text(), QString());
        // A long message takes its lines while it shows, and covers nothing.
        bar->showError(QStringList(40, QStringLiteral("refuzat")).join(u' '));
        WAIT_VERIFY(row->y() > top);
        QVERIFY(!bar->geometry().intersects(row->geometry()));
        bar->clear();
        WAIT_COMPARE(row->y(), top);
    }

    // An error stays however long: only its close control or the next
    // message takes it away. A success fades after the time it was given.
    void errorsStayUntilClosed()
    {
        GuiFixture f;
        QWidget screen;
        screen.resize(500, 300);
        auto *l = new QVBoxLayout(&screen);
        auto *bar = new MessageBar;
        l->addWidget(bar);
        l->addStretch();
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Asked to fade after 20 ms: a timer of twice that, started after, ends
        // after any the bar could have started.
        bar->show(MessageBar::Level::Error, QStringLiteral("Eroare salvare: refuzat"), 20);
        QTimer later;
        later.setSingleShot(true);
        later.start(40);
        // Handles events until the second timer has run out, so a fade started by the bar would
        // have had its chance to act before the text is read.
        QVERIFY(TestWait::until([&] { return !later.isActive(); }));
        QCOMPARE(bar->text(), QStringLiteral("Eroare salvare: refuzat"));
        auto *close = bar->findChild<QToolButton *>(QStringLiteral("messageBarClose"));
        QVERIFY(close && close->isVisible());
        QCOMPARE(close->toolTip(), QStringLiteral("Închide"));
        int dismissed = 0;
        // Connected before the click, so the count takes in the signal of the close control; the
        // success that fades below must not add to it.
        connect(bar, &MessageBar::dismissed, this, [&] { ++dismissed; });
        close->click();
        QCOMPARE(bar->text(), QString());
        QCOMPARE(dismissed, 1);
        bar->showSuccess(QStringLiteral("Salvat"), 20);
        // Read before any events are handled, so the 20 ms timer cannot have fired yet and the
        // text must still be there.
        QCOMPARE(bar->text(), QStringLiteral("Salvat"));
        WAIT_COMPARE_WITH_TIMEOUT(bar->text(), QString(), 2000);
        // Still 1: a message that fades on its own is not reported as dismissed, which is kept for
        // the user's own closing.
        QCOMPARE(dismissed, 1);
    }

    // On a real screen, at both window sizes, the bar covers neither the
    // tab bar nor the first row, however long its message.
    void barsCoverNoContent_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("words");
        QTest::newRow("1366x768, one line") << QSize(1366, 768) << 4;
        QTest::newRow("800x600, one line") << QSize(800, 600) << 4;
        QTest::newRow("800x600, long") << QSize(800, 600) << 60;
    }
    void barsCoverNoContent()
    {
        QFETCH(QSize, size);
        QFETCH(int, words);
        GuiFixture f;
        QVERIFY(signInTeacher(f));
        // The window gets its size before the screen opens, so the screen is laid out at that size
        // from the start.
        f.window().resize(size);
        Student student;
        student.idEleviSiiir = 501;
        student.cnp = QStringLiteral("5090915040039");
        student.numeComplet = QStringLiteral("Vasilescu M. Ana");
        Cadre::Nav::openStudent(student, ClassRoom(11, QStringLiteral("a IX-a A"), 101, 2026, 4, 5011, 5), subjects(), values());
        auto *book = waitTop<StudentDetailScreen>(f);
        QVERIFY(book);
        // The loading has to be over and the list filled, because the first row's rectangle is
        // measured below and an empty list has none.
        WAIT_VERIFY(!book->isLoading() && book->gradeList()->model()->rowCount() > 0);
        auto *tabs = book->findChild<QTabBar *>();
        book->messageBar()->showError(QStringLiteral("Eroare: ") + QStringList(words, QStringLiteral("refuzat")).join(u' '));
        // Lets the layout make room for the message; before that the rectangles would still be
        // those without the bar.
        QApplication::processEvents();
        QListView *list = book->gradeList();
        // visualRect is relative to the list's viewport. All three rectangles are brought into the
        // book's coordinates, since intersects means nothing between rectangles with different
        // origins.
        const QRect firstRow(list->viewport()->mapTo(book, list->visualRect(list->model()->index(0, 0)).topLeft()),
                             list->visualRect(list->model()->index(0, 0)).size());
        const QRect tabBar(tabs->mapTo(book, QPoint(0, 0)), tabs->size());
        const QRect bar(book->messageBar()->mapTo(book, QPoint(0, 0)), book->messageBar()->size());
        QVERIFY2(!bar.intersects(tabBar),
                 qPrintable(QStringLiteral("bar %1,%2 %3x%4").arg(bar.x()).arg(bar.y()).arg(bar.width()).arg(bar.height())));
        QVERIFY(!bar.intersects(firstRow));
        // The width and the word count together tell the rows apart: 1366_4, 800_4 and 800_60. The
        // width alone would overwrite one picture.
        f.shot(QStringLiteral("bar_over_book_%1_%2").arg(size.width()).arg(words));
    }

    void teacherCardsAndRowsTakeTheKeyboard()
    {
        GuiFixture f;
        QVERIFY(signInTeacher(f));
        f.window().activateWindow();
        // hasFocus() is true only in the active window, so without this wait the loop below could
        // not succeed.
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        // The cards are rebuilt when the home's loads end: take the shown one.
        QPointer<TapCard> card;
        // The lambda is called anew at each try of the wait and looks the card up again, so a card
        // that was rebuilt in between is replaced by the new one.
        WAIT_VERIFY([&] {
            card = f.find<TapCard>(QStringLiteral("classCard"));
            if (!card)
                return false;
            card->setFocus();
            return card->hasFocus();
        }());
        // A focus policy is a set of bits. The mask asks just for the Tab bit, so a policy that
        // also takes clicks passes.
        QCOMPARE(card->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        const QString home = f.location();
        press(card, Qt::Key_Return);
        // The depth counts the screens on the router's stack: 1 is the home, 2 the class, and 3
        // the student's book opened below.
        WAIT_VERIFY(f.router().depth() == 2);
        // The student rows: Enter opens the keyboard's row.
        auto *list = f.find<QAbstractItemView>(QStringLiteral("studentList"));
        // The list is looked up again inside the wait, as the class screen may not have it yet; it
        // also needs a row for Enter to open.
        WAIT_VERIFY((list = f.find<QAbstractItemView>(QStringLiteral("studentList"))) != nullptr && list->model()->rowCount() > 0);
        QVERIFY(list->focusPolicy() & Qt::TabFocus);
        list->setFocus();
        // Taking the focus must by itself give the list a current row, because Enter acts on the
        // current row and nothing has been clicked.
        WAIT_VERIFY(list->currentIndex().isValid());
        press(list, Qt::Key_Return);
        WAIT_VERIFY(f.router().depth() == 3);
        // A message about one tab's work does not stay on the next tab.
        auto *book = waitTop<StudentDetailScreen>(f);
        QVERIFY(book);
        auto *tabs = book->findChild<QTabBar *>();
        QVERIFY(tabs && tabs->count() > 1);
        book->messageBar()->showSuccess(QStringLiteral("Notă adăugată cu succes"));
        tabs->setCurrentIndex(1);
        // Checked with no wait: the message has to go during the tab change, not through its own
        // fading.
        QCOMPARE(book->messageBar()->text(), QString());
        // Back with the keyboard: Alt+Left, then Esc.
        QWidget *screen = f.router().currentScreen();
        press(screen, Qt::Key_Left, Qt::AltModifier);
        WAIT_COMPARE(f.router().depth(), 2);
        press(f.router().currentScreen(), Qt::Key_Escape);
        WAIT_COMPARE(f.router().depth(), 1);
        // At home there is nothing to go back to.
        press(f.router().currentScreen(), Qt::Key_Escape);
        // press has already handled the events of the key, so a wrongly closed home would show
        // here as another depth or another location.
        QCOMPARE(f.router().depth(), 1);
        QCOMPARE(f.location(), home);
    }

    // F1 on a screen of each account kind: the screen's own page where it
    // names one (a stand-in screen with the app bar's help among them), else
    // the help's contents.
    void f1OpensTheHelpOnEveryScreen_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        const QString contents = QStringLiteral("Cuprins");
        QTest::newRow("secretariat menu") << "secretar"
                                          << "/meniu"
                                          << "Ajutor" << contents;
        QTest::newRow("own student base") << "secretar"
                                          << "/foi-matricole/baza-proprie"
                                          << "Ghid: Baza proprie elevi"
                                          << "Baza proprie elevi";
        QTest::newRow("subject templates") << "secretar"
                                           << "/foi-matricole/templates"
                                           << "Ghid: Templates discipline"
                                           << "Templates discipline";
        QTest::newRow("app bar's help") << "secretar"
                                        << "/scim"
                                        << "Ghid: Baza proprie elevi"
                                        << "Baza proprie elevi";
        QTest::newRow("online catalogue") << "catalog"
                                          << "/administrare-catalog"
                                          << "Ghid: Administrare catalog"
                                          << "Administrare catalog";
        QTest::newRow("library") << "biblioteca"
                                 << "/biblioteca"
                                 << "Ajutor" << contents;
        QTest::newRow("canteen") << "cantina"
                                 << "/cantina"
                                 << "Ghid: Cantină"
                                 << "Cantină";
        QTest::newRow("teacher's home") << "cadre"
                                        << "/cadre"
                                        << "Ajutor" << contents;
        QTest::newRow("student's home") << "elev"
                                        << "/elev"
                                        << "Spațiul elevului"
                                        << "Spațiul elevului";
    }
    void f1OpensTheHelpOnEveryScreen()
    {
        QFETCH(QString, account);
        QFETCH(QString, location);
        QFETCH(QString, title);
        QFETCH(QString, body);
        GuiFixture f;
        // Signing in leads to the account's own first screen, which for several rows is already
        // the one under test.
        QVERIFY(signInAs(f, account));
        // A screen whose bar carries the help button names its page there.
        Router::registerScreen(QStringLiteral("/scim"), [](AppContext &ctx, const RouteMatch &) {
            auto *screen = new QWidget;
            auto *l = new QVBoxLayout(screen);
            auto *bar = new VelatroAppBar(ctx, QStringLiteral("Ecran"));
            bar->setHelp(QStringLiteral("assets/help/baza_proprie.md"), QStringLiteral("Ghid: Baza proprie elevi"));
            l->addWidget(bar);
            l->addWidget(new QLineEdit);
            return screen;
        });
        // Opens the location only when the sign-in did not already lead there, so the first screen
        // is tested as it came up.
        if (f.location() != location)
            f.open(location);
        QVERIFY(f.waitForLocation(location));
        const HelpOnF1::Shown help = HelpOnF1::press(f);
        // An empty title is caught first, which tells "no help came up" apart from "the wrong page
        // came up".
        QVERIFY(!help.title.isEmpty());
        const QString &shownTitle = help.title;
        const QString &shownBody = help.body;
        QCOMPARE(shownTitle, title);
        // Compares the beginning alone, so the rest of a help page can be rewritten without
        // touching this test. A failure prints the first 80 characters.
        QVERIFY2(shownBody.startsWith(body), qPrintable(shownBody.left(80)));
        if (body == QLatin1String("Cuprins")) {
            // The contents have to name each page HelpDialog knows, so a page that was added but
            // not listed fails with its title.
            for (const HelpDialog::Page &p : HelpDialog::pages())
                QVERIFY2(shownBody.contains(p.title), qPrintable(p.title));
        }
    }

    void helpContentsOpenTheirPages()
    {
        GuiFixture f;
        const QList<HelpDialog::Page> pages = HelpDialog::pages();
        // Compares the list of pages with the .md files in the resources: a help file without an
        // entry, or an entry more than there are files, makes the two counts differ.
        QCOMPARE(pages.size(), QDir(QStringLiteral(":/assets/help")).entryList({QStringLiteral("*.md")}).size());
        QVERIFY(pages.size() >= 2);
        // No page path is given, and the dialog then shows the contents, which the next check
        // waits for.
        HelpDialog d(QString(), QStringLiteral("Ajutor"), &f.window());
        d.show();
        WAIT_VERIFY(d.bodyText().startsWith(QStringLiteral("Cuprins")));
        auto *browser = d.findChild<QTextBrowser *>(QStringLiteral("helpBody"));
        // Emits the browser's own signal instead of clicking, which spares finding the link's
        // place in the text. The last page is used, so the text has to change from the contents.
        Q_EMIT browser->anchorClicked(QUrl(pages.last().assetPath));
        WAIT_VERIFY2(d.bodyText().startsWith(pages.last().title), qPrintable(d.bodyText().left(80)));
    }

    // Enter on a focused button presses that button; from a field (or a
    // toggle) it presses the default one.
    void enterPressesTheFocusedButton_data()
    {
        // "focus" names the widget that gets Enter, and "added" says whether that must ask for a
        // save. The value list is no button, so its Enter goes to the default one.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("added");
        QTest::newRow("cancel") << "gradeCancel" << false;
        QTest::newRow("add") << "gradeOk" << true;
        QTest::newRow("value list") << "gradeValue" << true;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(bool, added);
        GuiFixture f;
        QVERIFY(f.start());
        auto *d = new GradeDialog(false, subjects(), values(), &f.window());
        d->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QDialog> alive(d);
        // The add button asks for the save and the dialog waits for the
        // server's answer; cancel closes it.
        int saves = 0;
        // The handler counts and gives no answer, so after a save request the dialog stays open as
        // if the server were still busy.
        connect(d, &GradeDialog::saveRequested, d, [&saves] { ++saves; });
        d->open();
        d->activateWindow();
        WAIT_COMPARE(QApplication::activeWindow(), d);
        // Chooses an entry in both lists, since the add button is checked to be enabled next and
        // Enter on a disabled button would ask for nothing.
        for (const char *name : {"gradeSubject", "gradeValue"}) {
            if (auto *combo = d->findChild<QComboBox *>(QLatin1String(name)))
                combo->setCurrentIndex(1);
        }
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("gradeOk"))->isEnabled());
        QWidget *w = d->findChild<QWidget *>(focus);
        w->setFocus();
        QVERIFY(w->hasFocus());
        press(w, Qt::Key_Return);
        if (added) {
            WAIT_COMPARE(saves, 1);
            QVERIFY(alive);
            // Nobody answers the save request, so the test closes the dialog, which also deletes
            // it.
            d->close();
        } else {
            // Waits for the deletion, not just for a hidden dialog: WA_DeleteOnClose makes the
            // guarded pointer null once the cancel has really closed it.
            WAIT_VERIFY(!alive);
            QCOMPARE(saves, 0);
        }
    }

    // Enter on a focused tile or card opens it; each way back returns the
    // focus to it.
    void backReturnsTheFocus_data()
    {
        // "opener" is the object name of the tile or card that gets Enter. "back" is the way home:
        // "esc", "alt", and any other word means the app bar's button.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("back");
        QTest::newRow("menu tile, Esc") << "secretar"
                                        << "/meniu"
                                        << "tileIsj"
                                        << "esc";
        QTest::newRow("group tile, back button") << "secretar"
                                                 << "/grup-administrare"
                                                 << "grupTile13"
                                                 << "button";
        QTest::newRow("class card, Alt+Left") << "cadre"
                                              << "/cadre"
                                              << "classCard"
                                              << "alt";
    }
    void backReturnsTheFocus()
    {
        QFETCH(QString, account);
        QFETCH(QString, location);
        QFETCH(QString, opener);
        QFETCH(QString, back);
        GuiFixture f;
        QVERIFY(signInAs(f, account));
        if (f.location() != location)
            f.push(location);
        QVERIFY(f.waitForLocation(location));
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        // Some rows start on a pushed screen and others on the account's first one, so later
        // depths are compared with this value and not with fixed numbers.
        const int depth = f.router().depth();
        // The teacher's home rebuilds its cards as each of its loads ends.
        if (auto *home = qobject_cast<HomeCadreScreen *>(f.router().currentScreen()))
            WAIT_VERIFY(!home->isLoading() && home->isDiriginte());
        // Guarded because a screen may rebuild its tiles. Not being null after the return proves
        // that the same widget is still there, not a new one with the same name.
        QPointer<QWidget> w;
        WAIT_VERIFY([&] {
            w = f.find(opener);
            if (!w)
                return false;
            w->setFocus();
            return w->hasFocus();
        }());
        press(w, Qt::Key_Return);
        // The opened screen has to be on the stack before currentScreen() is read; otherwise the
        // key for going back would be sent to the screen with the tile.
        WAIT_COMPARE(f.router().depth(), depth + 1);
        QWidget *screen = f.router().currentScreen();
        if (back == QLatin1String("esc"))
            press(screen, Qt::Key_Escape);
        else if (back == QLatin1String("alt"))
            press(screen, Qt::Key_Left, Qt::AltModifier);
        else
            QVERIFY(f.click(QStringLiteral("appBarBack")));
        WAIT_COMPARE(f.router().depth(), depth);
        QVERIFY(f.waitForLocation(location));
        QVERIFY(w);
        // The focus has to be on the very widget that opened the screen, so pressing Enter again
        // would open the same thing.
        WAIT_COMPARE(QApplication::focusWidget(), w.data());
    }

    void datePickerShowsWholeWeeksAndGreysOutOfRange()
    {
        GuiFixture f;
        // Fixes the current moment at 18 March 2026, which is also the last day of the range
        // below, so the result does not depend on the day the test runs.
        Clock::setForTests({QDateTime(QDate(2026, 3, 18), QTime(10, 0)), std::nullopt});
        QWidget host;
        auto *l = new QVBoxLayout(&host);
        auto *field = new DateField(QStringLiteral("Data"), QStringLiteral("dd.MM.yyyy"));
        l->addWidget(field);
        host.show();
        field->setRange(QDate(2026, 3, 2), QDate(2026, 3, 18));
        field->setDate(QDate(2026, 3, 10));
        QDialog *d = field->openPicker();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        auto *cal = d->findChild<QCalendarWidget *>(QStringLiteral("datePickerCalendar"));
        auto *view = cal->findChild<QTableView *>();
        QVERIFY(view);
        // The calendar sets its row heights and column widths while it is laid out; they are
        // measured after the pending events.
        QApplication::processEvents();
        // Header row and six weeks, all in sight; day names whole.
        const int lastRow = view->model()->rowCount() - 1;
        // Row 0 holds the day names and rows 1 to 6 the weeks, so the last row index is 6.
        QCOMPARE(lastRow, 6);
        // The row's top plus its height is its lower edge. If that is beyond the viewport, the
        // sixth week is cut or has to be scrolled to.
        QVERIFY(view->rowViewportPosition(lastRow) + view->rowHeight(lastRow) <= view->viewport()->height());
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QString name = view->model()->index(0, c).data().toString();
            // Compares each column with the width of its own day name, taken from the header row,
            // so a shortened or clipped name shows up.
            QVERIFY(view->columnWidth(c) >= view->fontMetrics().horizontalAdvance(name));
        }
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("datePickerOk"))->isDefault());
        // Outside the bounds: greyed; inside: as usual.
        const QColor outside = cal->dateTextFormat(QDate(2026, 3, 25)).foreground().color();
        QCOMPARE(outside, QColor(0xBD, 0xBD, 0xBD));
        // 25 March is past the last day, the 18th, and 1 March is one day ahead of the first, the
        // 2nd: both sides of the range must have the same grey.
        QCOMPARE(cal->dateTextFormat(QDate(2026, 3, 1)).foreground().color(), outside);
        // A day inside the range must carry no colour of its own, which leaves it to the
        // calendar's usual colours; checking for "not grey" would let another colour pass.
        QVERIFY(!cal->dateTextFormat(QDate(2026, 3, 10)).hasProperty(QTextFormat::ForegroundBrush));
        f.shot(QStringLiteral("date_picker"), d);
        d->close();
    }

    void signInFitsALaptopScreen_data()
    {
        QTest::addColumn<QSize>("size");
        // The window gets 38 less than the screen's height, 768 - 38 = 730. The test adds the same
        // 38 back for its picture names, so the two numbers have to change together.
        QTest::newRow("1366x768") << QSize(1366, 768 - 38);
        QTest::newRow("800x600") << QSize(800, 600 - 38);
    }
    void signInFitsALaptopScreen()
    {
        QFETCH(QSize, size);
        GuiFixture f;
        // The size is set before start(), so the sign-in screen is laid out in the small window
        // from its first showing.
        f.window().resize(size);
        QVERIFY(f.start());
        QWidget *login = f.find(QStringLiteral("loginScreen"));
        QVERIFY(login);
        auto *button = f.find<QPushButton>(QStringLiteral("loginButton"));
        // The picture names carry the whole screen's size again: 730 + 38 gives "1366x768".
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height() + 38);
        // Switching the kind back and forth leaves every row its height.
        for (const char *kind : {"tipCadre", "tipElev", "tipVelatro3"}) {
            QVERIFY(f.click(QLatin1String(kind)));
            // Each kind shows other rows; their heights are read after the layout has settled for
            // the kind just chosen.
            QApplication::processEvents();
            for (QRadioButton *r : login->findChildren<QRadioButton *>()) {
                // Rows of the other kinds are hidden and may have any height, so just the shown
                // buttons are held to their size hint.
                if (GuiFixture::isShown(r))
                    QVERIFY2(r->height() >= r->sizeHint().height(), qPrintable(r->objectName()));
            }
            f.shot(QStringLiteral("login_%1_%2").arg(QLatin1String(kind), tag));
        }
        // The wrong-password message and the button are in sight without
        // scrolling on a laptop screen.
        f.type(QStringLiteral("userField"), QStringLiteral("secretar"));
        f.type(QStringLiteral("passwordField"), QStringLiteral("gresita"));
        f.click(button);
        WAIT_VERIFY(f.find(QStringLiteral("loginErrorBox")));
        QApplication::processEvents();
        f.shot(QStringLiteral("login_error_%1").arg(tag));
        // True for the window 730 high and false for the one 562 high, where the button may need
        // scrolling to.
        if (size.height() >= 700) {
            auto *area = login->findChild<QScrollArea *>(QStringLiteral("screenScroll"));
            // The button's lower edge in the viewport's own coordinates: a y above the viewport's
            // height means the button is cut or below the visible part.
            const QPoint bottom = button->mapTo(area->viewport(), QPoint(0, button->height()));
            QVERIFY2(bottom.y() <= area->viewport()->height(), qPrintable(QString::number(bottom.y())));
        }
        // Another kind of account: the refusal of the last one goes.
        QVERIFY(f.click(QStringLiteral("tipCadre")));
        // Not waited for: the message has to be gone as soon as the click on another kind returns.
        QVERIFY(!f.find(QStringLiteral("loginErrorBox")));
        // Goes back to the kind that was chosen during the failed sign-in before the recovery
        // dialog is opened from it.
        QVERIFY(f.click(QStringLiteral("tipVelatro3")));
        QVERIFY(f.click(QStringLiteral("forgotButton")));
        QWidget *rec = f.waitForDialog(QStringLiteral("recuperareParolaDialog"));
        QVERIFY(rec);
        f.shot(QStringLiteral("recovery_%1").arg(tag), rec);
        rec->close();
    }

    void deletingMenuEntryIsRed()
    {
        GuiFixture f;
        QMenu menu;
        menu.addAction(QStringLiteral("Editează"));
        QAction *del = menu.addAction(QStringLiteral("Șterge"));
        DesktopHabits::markDanger(&menu, del);
        QVERIFY(DesktopHabits::isDanger(del));
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The grab paints the menu into an image, so the colour is checked as drawn and not as a
        // property that the style might ignore.
        const QImage img = menu.grab().toImage();
        // Counts the red pixels of a menu entry. The rectangle is cut to the image's edges,
        // because pixelColor needs a point inside the image.
        auto reddish = [&img](const QRect &r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom() && y < img.height(); ++y)
                for (int x = r.left(); x <= r.right() && x < img.width(); ++x) {
                    // Menu geometry is in logical pixels and the image in device pixels. At a
                    // ratio of 2 the point (10, 5) is read at (20, 10).
                    const QColor c = img.pixelColor(x * img.devicePixelRatio(), y * img.devicePixelRatio());
                    // The condition adds 1 or 0. A red such as (200, 40, 40) counts; a grey such
                    // as (189, 189, 189) does not, since its green and blue are over the limit.
                    n += c.red() > 150 && c.green() < 100 && c.blue() < 100;
                }
            return n;
        };
        // The smoothed edges of letters are paler than their strokes, so the test asks for more
        // than 10 clearly red pixels and not for an exact number.
        QVERIFY(reddish(menu.actionGeometry(del)) > 10);
        // The ordinary entry must have no red at all, which shows that the mark colours its own
        // entry and not the whole menu.
        QCOMPARE(reddish(menu.actionGeometry(menu.actions().first())), 0);
        menu.close();
    }
};

QTEST_MAIN(TestDesktopHabits)
#include "test_desktop_habits.moc"
