#pragma once
// The coloured bar that reports the outcome of an action: red for failures,
// green for successes, orange for warnings. Server text is shown as plain
// text, never interpreted as markup.
//
// The bar takes its line in the layout only while it shows: no empty band
// waits above the content when there is no message, and what lies below
// moves down by the bar's own height while one shows. It is placed at the
// top of a screen's content, so what moves is the whole content, not a
// control beside the pointer.
//
// An error stays until the user closes it or another message replaces it;
// only the other levels may fade after a time.
#include <QFrame>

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

Q_SIGNALS:
    // The user closed the bar with its close control.
    void dismissed();

private:
    void dress(Level level, const QString &text);
    QLabel *m_icon;
    QLabel *m_text;
    QToolButton *m_close;
    QTimer *m_timer;
    Level m_level = Level::Info;
};
