#pragma once
// The root view: a waiting screen while the server is asked whether this
// build must be updated, then either the update screen for the rest of the
// run or the routed application. The question is asked once the view is
// shown and its first frame painted. Closing the window asks first when a
// screen holds unsaved changes, as leaving that screen would.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QCoroTask>
#include <memory>

class AppContext;
class QStackedWidget;
class Router;

class Velatro3App : public QWidget {
    Q_OBJECT
public:
    explicit Velatro3App(AppContext &ctx, QWidget *parent = nullptr);
    ~Velatro3App() override;

    bool checking() const { return m_checking; }
    bool needsUpdate() const { return m_needsUpdate; }
    int versiuneServer() const { return m_versiuneServer; }
    QString mesaj() const { return m_mesaj; }
    // The router of the routed application; null until it starts.
    Router *router() const { return m_router.get(); }

Q_SIGNALS:
    void checkFinished();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startCheck();
    QCoro::Task<void> _checkVersion();
    void startRouted();

    AppContext &m_ctx;
    QStackedWidget *m_stack;
    QTimer m_checkTimer;
    std::unique_ptr<Router> m_router;
    bool m_checkStarted = false;
    QPointer<QWidget> m_watchedWindow;
    bool m_checking = true;
    bool m_needsUpdate = false;
    int m_versiuneServer = 0;
    QString m_mesaj;
};
