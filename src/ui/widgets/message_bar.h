#pragma once
// The coloured bar that reports the outcome of an action: red for failures,
// green for successes, orange for warnings. Server text is shown as plain
// text, never interpreted as markup.
//
// On a screen the bar floats over the top of the content below its place in
// the layout, so nothing moves under the pointer when it comes or goes. In a
// dialog it takes its place in the layout and the dialog grows instead.
#include <QFrame>
#include <QPointer>

class QLabel;
class QTimer;

class MessageBar : public QFrame {
    Q_OBJECT
public:
    // Muted: blue-grey, for a note such as where a file was saved.
    enum class Level { Error, Success, Warning, Info, Muted };
    explicit MessageBar(QWidget *parent = nullptr);

    // timeoutMs 0 keeps the bar until it is replaced or hidden.
    void show(Level level, const QString &text, int timeoutMs = 0);
    void showError(const QString &text, int timeoutMs = 0) { show(Level::Error, text, timeoutMs); }
    void showSuccess(const QString &text, int timeoutMs = 0) { show(Level::Success, text, timeoutMs); }
    void showWarning(const QString &text, int timeoutMs = 0) { show(Level::Warning, text, timeoutMs); }
    void clear();

    QString text() const;
    Level level() const { return m_level; }
    // True while the bar floats over the content.
    bool floating() const { return m_anchor != nullptr; }

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void detach();
    void place();
    QPointer<QWidget> m_anchor;
    bool m_detachTried = false;
    QLabel *m_icon;
    QLabel *m_text;
    QTimer *m_timer;
    Level m_level = Level::Info;
};
