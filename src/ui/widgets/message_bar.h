#pragma once
// The coloured bar that reports the outcome of an action: red for failures,
// green for successes, orange for warnings. Server text is shown as plain
// text, never interpreted as markup.
//
// On a screen the bar's place in the layout is held by a stand-in one line
// high whether a message shows or not, and the bar is laid over that place:
// nothing moves under the pointer when one comes or goes, and the bar covers
// no content (a message of several lines widens the place once, and it
// stays so). In a dialog the bar takes its place in the layout and the
// dialog grows instead.
//
// An error stays until the user closes it or another message replaces it;
// only the other levels may fade after a time.
#include <QFrame>
#include <QPointer>

class QLabel;
class QTimer;
class QToolButton;

class MessageBar : public QFrame {
    Q_OBJECT
public:
    // Muted: blue-grey, for a note such as where a file was saved.
    enum class Level { Error, Success, Warning, Info, Muted };
    explicit MessageBar(QWidget *parent = nullptr);

    // timeoutMs 0 keeps the bar until it is replaced or hidden; an error
    // ignores it and always stays.
    void show(Level level, const QString &text, int timeoutMs = 0);
    void showError(const QString &text) { show(Level::Error, text); }
    void showSuccess(const QString &text, int timeoutMs = 0) { show(Level::Success, text, timeoutMs); }
    void showWarning(const QString &text, int timeoutMs = 0) { show(Level::Warning, text, timeoutMs); }
    void clear();

    QString text() const;
    Level level() const { return m_level; }
    // A bar on a form that must fit its window (the sign-in) holds no place:
    // it takes room in the layout only while it shows, as in a dialog.
    // Call before the bar is first placed in a layout.
    void setHoldsPlace(bool holds) { m_holdsPlace = holds; }
    // True while the bar is laid over its held place in a screen.
    bool floating() const { return m_anchor != nullptr; }

Q_SIGNALS:
    // The user closed the bar with its close control.
    void dismissed();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void detach();
    void place();
    void dress(Level level, const QString &text);
    int heightAt(int width) const;
    QPointer<QWidget> m_anchor;
    bool m_detachTried = false;
    bool m_holdsPlace = true;
    QLabel *m_icon;
    QLabel *m_text;
    QToolButton *m_close;
    QTimer *m_timer;
    Level m_level = Level::Info;
};
