#pragma once
// The pieces the teacher's list screens share (the grade book's disciplines,
// the disciplines and chapters of the tests' bank, a questionnaire's
// questions): the frame of a list of cards that loads from the server, the
// add button that floats at the bottom right corner, the "more" button of a
// card's menu, and the dialog that asks for one name. What differs (the
// request, the texts, the cards and what their menus open) stays with each
// screen.
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class AppContext;
class MessageBar;
class QDialog;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace Teacher {

// Keeps `button` at the bottom right corner of its parent, over the content.
void placeFloating(QWidget *button);
// The round add button (a white plus on the primary blue, 56 px) with its tooltip.
void roundAddButton(QPushButton *button, const QString &objectName, const QString &tooltip);
// The grey "Opțiuni" button of a card, which opens its menu at once (`menu`,
// or the one the caller sets later).
QToolButton *moreButton(const QString &objectName, int iconSize = 22, QMenu *menu = nullptr);

// The dialog that asks for one name: a title, an optional warning above the
// field, the field (`hint` as its placeholder, `initial` in it), "Anulează"
// and `okText`.
struct NameDialog {
    QString objectName;
    QString title;
    QString hint;
    QString initial;
    QString okText;
    QString warning;
    int minWidth = 440;
    // A lone first letter typed in lower case turns upper case, as on a phone keyboard.
    bool capitalise = false;
};
// Opens it, deleted when it closes. `onName` gets the trimmed name and
// says whether it sent a change: the dialog then waits for the change's
// answer (ui/widgets/dialog_save.h), else it closes.
QDialog *nameDialog(QWidget *parent, const NameDialog &spec, std::function<bool(QDialog *, QString)> onName);

// The frame of a teacher's list screen: the app bar with `title`, the message
// bar, a progress circle while the list loads, the screen's own `emptyPage`,
// the cards in a scrolling column, and the add button floating over them
// (its look and its click are the screen's).
class TeacherListScreen : public QWidget {
    Q_OBJECT
public:
    MessageBar *messageBar() const { return m_bar; }
    QPushButton *addButton() const { return m_add; }

protected:
    TeacherListScreen(AppContext &ctx, const QString &objectName, const QString &title, QWidget *emptyPage, QWidget *parent);
    // The progress circle while loading; else the empty page when there is
    // no card, or the `count` cards `card` makes, with `roomBelow` under the
    // last for the floating button.
    void showList(bool loading, int count, const std::function<QWidget *(int)> &card, int roomBelow);
    void resizeEvent(QResizeEvent *e) override;
    virtual void placeAddButton();

    AppContext &m_ctx;
    MessageBar *m_bar;
    QStackedWidget *m_pages;
    QVBoxLayout *m_list = nullptr;
    QPushButton *m_add;
};

} // namespace Teacher
