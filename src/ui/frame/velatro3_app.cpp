/*
 * Keeps a stack that starts with a spinner page and moves to the update screen or the routed
 * application once the version reply is in. Control runs from showEvent through a zero-interval
 * timer to startCheck and the _checkVersion coroutine, which calls startRouted unless an update is
 * needed. m_router stays null until then, so eventFilter tests it before use.
 */
#include "ui/frame/velatro3_app.h"

#include "core/app_constants.h"
#include "core/session/app_context.h"
#include "ui/frame/update_screen.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

Velatro3App::Velatro3App(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("velatro3App"));
    auto *l = Layouts::vbox(this, {0, 0, 0, 0});
    l->addWidget(m_stack);

    auto *wait = new QWidget;
    wait->setObjectName(QStringLiteral("versionCheckScreen"));
    wait->setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(wait, "screenBackground");
    auto *wl = new QVBoxLayout(wait);
    wl->addStretch();
    wl->addWidget(new Spinner(44), 0, Qt::AlignHCenter);
    auto *text = new Label(QStringLiteral("Se verifică versiunea..."));
    text->setObjectName(QStringLiteral("versionCheckText"));
    text->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 12pt; margin-top: 12px;")));
    wl->addWidget(text, 0, Qt::AlignHCenter);
    wl->addStretch();
    m_stack->addWidget(wait);
    m_checkTimer.setSingleShot(true);
    // Queued: the frame reaches the screen before the request is built.
    connect(&m_checkTimer, &QTimer::timeout, this, &Velatro3App::startCheck, Qt::QueuedConnection);
}

void Velatro3App::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window the root view was placed in: its close is a way out too.
    if (QWidget *w = window(); w != this && w != m_watchedWindow) {
        // showEvent runs again each time the view is shown, so the filter goes only on a window
        // not yet watched.
        w->installEventFilter(this);
        m_watchedWindow = w;
    }
    // A zero-interval timer fires once the window system's events, the
    // first paint among them, are handled: the check's request loads the
    // TLS library, which would otherwise hold up the first frame.
    if (!m_checkStarted && !m_checkTimer.isActive())
        m_checkTimer.start(0);
}

bool Velatro3App::eventFilter(QObject *watched, QEvent *event)
{
    // Before the router exists, during the check or on the update screen, a close goes through
    // without a question.
    if (event->type() == QEvent::Close && watched == m_watchedWindow && m_router && !m_router->mayLeave()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Velatro3App::startCheck()
{
    if (m_checkStarted)
        return;
    m_checkStarted = true;
    // The returned task can be dropped: a QCoro coroutine starts at once and runs on without its
    // handle.
    _checkVersion();
}

Velatro3App::~Velatro3App()
{
    // Clears the global pointer before m_router dies with the members; another view's router is
    // left in place.
    if (Router::instance() == m_router.get())
        Router::setInstance(nullptr);
}

QCoro::Task<void> Velatro3App::_checkVersion()
{
    // The view may be deleted while the reply is awaited; this guard then turns null, and no
    // member may be touched.
    QPointer<Velatro3App> self(this);
    const json::object reply = co_await m_ctx.api().checkVersiune(AppConstants::buildNumber());
    if (!self)
        co_return;
    try {
        int versiune = 0;
        // A missing or null version counts as 0; a string or a fraction throws and ends in the
        // catch below.
        if (const json::value *v = reply.if_contains("versiune_server"); v && !v->is_null()) {
            if (v->is_int64())
                versiune = int(v->as_int64());
            else if (v->is_uint64())
                versiune = int(v->as_uint64());
            else
                throw std::runtime_error("versiune_server is not an integer");
        }
        m_needsUpdate = jr::isTrue(reply.if_contains("needs_update"));
        m_versiuneServer = versiune;
        const json::value *m = reply.if_contains("mesaj");
        m_mesaj = m && !m->is_null() ? jr::text(m) : QString();
    } catch (const std::exception &) {
        // Reading the message may throw after the flag was set to true, so it is reset and the
        // routed application starts.
        m_needsUpdate = false;
    }
    m_checking = false;
    if (m_needsUpdate) {
        auto *u = new UpdateScreen(m_ctx, m_versiuneServer, m_mesaj);
        m_stack->addWidget(u);
        m_stack->setCurrentWidget(u);
    } else {
        startRouted();
    }
    // Emitted last, so that slots find checking() false and the new page already current.
    Q_EMIT checkFinished();
}

void Velatro3App::startRouted()
{
    m_router = std::make_unique<Router>(m_ctx);
    Router::setInstance(m_router.get());
    m_stack->addWidget(m_router->view());
    m_stack->setCurrentWidget(m_router->view());
    // No initial location: "/" matches nothing and the redirect leads a
    // signed-out user to the sign-in screen.
    m_router->go(QStringLiteral("/"));
}
