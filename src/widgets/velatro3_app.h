#pragma once
// The root view: a waiting screen while the server is asked whether this
// build must be updated, then either the update screen for the rest of the
// run or the routed application.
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

private:
    QCoro::Task<void> _checkVersion();
    void startRouted();

    AppContext &m_ctx;
    QStackedWidget *m_stack;
    std::unique_ptr<Router> m_router;
    bool m_checking = true;
    bool m_needsUpdate = false;
    int m_versiuneServer = 0;
    QString m_mesaj;
};
