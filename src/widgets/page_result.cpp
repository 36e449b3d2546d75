// The link lives as a child of the pushed screen: the screen's deletion
// (however it was closed) is what hands the value back, so an opener never
// waits for a screen that went without a word.
#include "widgets/page_result.h"

#include "core/router.h"

#include <QTimer>
#include <QWidget>

namespace {
class Link : public QObject {
public:
    Link(QWidget *screen, QObject *opener, PageResult::Handler onClose)
        : QObject(screen)
        , m_opener(opener)
        , m_onClose(std::move(onClose))
    {
        setObjectName(QStringLiteral("pageResultLink"));
    }
    ~Link() override
    {
        if (!m_opener || !m_onClose)
            return;
        // Handed on after the screen's teardown, never from inside it.
        QTimer::singleShot(0, m_opener.data(), [cb = std::move(m_onClose), v = m_value] { cb(v); });
    }
    std::optional<QVariant> m_value;

private:
    QPointer<QObject> m_opener;
    PageResult::Handler m_onClose;
};

void attach(QObject *opener, QWidget *before, PageResult::Handler onClose)
{
    Router *r = Router::instance();
    QWidget *screen = r ? r->currentScreen() : nullptr;
    if (!screen || screen == before)
        return; // nothing was pushed (redirected, or no match)
    new Link(screen, opener, std::move(onClose));
}
} // namespace

namespace PageResult {

void push(QObject *opener, const QString &location, QVariantMap extra, Handler onClose)
{
    Router *r = Router::instance();
    if (!r)
        return;
    QWidget *before = r->currentScreen();
    r->push(location, std::move(extra));
    attach(opener, before, std::move(onClose));
}

void pushScreen(QObject *opener, const QString &baseRoute, const QString &key, QVariantMap extra, Handler onClose)
{
    Router *r = Router::instance();
    if (!r)
        return;
    QWidget *before = r->currentScreen();
    r->pushScreen(baseRoute, key, std::move(extra));
    attach(opener, before, std::move(onClose));
}

void finish(QWidget *screen, const QVariant &value)
{
    if (!screen)
        return;
    if (auto *link = dynamic_cast<Link *>(
            screen->findChild<QObject *>(QStringLiteral("pageResultLink"), Qt::FindDirectChildrenOnly)))
        link->m_value = value;
    Router *r = Router::instance();
    if (r && r->currentScreen() == screen)
        r->pop();
}

} // namespace PageResult
