/*
 * Holds a stack of pages and moves between them according to two fields, m_busy and m_error. The
 * first show of the widget queues bridgeStep, which sets those fields around one login request and
 * calls showState to pick the page. The retry button runs the same step again. The home page is
 * built on the first success and stays in the stack afterwards.
 */
#include "modules/contracte/screens/contracte_module_entry.h"

#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Contracte {

ContracteModuleEntry::ContracteModuleEntry(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("contracteModuleEntry"));
    auto *l = Layouts::vbox(this, {0, 0, 0, 0});
    l->addWidget(m_stack);
    m_connecting = buildConnecting();
    m_errorPage = buildError();
    m_stack->addWidget(m_connecting);
    m_stack->addWidget(m_errorPage);
    // Matches m_busy, which starts as true, so the page and isBusy() agree before the first step
    // has run.
    m_stack->setCurrentWidget(m_connecting);
}

QWidget *ContracteModuleEntry::buildConnecting()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("contracteConnecting"));
    auto *l = Layouts::vbox(page, 16);
    l->addStretch();
    l->addWidget(new Spinner(40), 0, Qt::AlignHCenter);
    auto *text = new Label(QStringLiteral("Conectare la serviciul Contracte..."));
    text->setObjectName(QStringLiteral("contracteConnectingText"));
    text->setTextFormat(Qt::PlainText);
    AppTheme::setRole(text, "secondaryText");
    l->addWidget(text, 0, Qt::AlignHCenter);
    l->addStretch();
    return page;
}

// Also sets m_errorText and m_retry, which showState uses without a null check, so this must run
// before any state is shown.
QWidget *ContracteModuleEntry::buildError()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("contracteErrorPage"));
    auto *l = Layouts::vbox(page, {0, 0, 0, 0}, 0);
    // Back to the previous page, else to the main menu.
    l->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Modul Contracte")));

    auto *column = new QWidget;
    column->setMaximumWidth(480);
    auto *cl = Layouts::vbox(column, {24, 24, 24, 24}, 14);
    auto *icon = Icons::label(QStringLiteral("error"), AppTheme::error, 56);
    cl->addWidget(icon, 0, Qt::AlignHCenter);
    auto *headline = new Label(QStringLiteral("Nu m-am putut conecta la serviciul Contracte"));
    headline->setObjectName(QStringLiteral("contracteErrorTitle"));
    headline->setTextFormat(Qt::PlainText);
    headline->setWordWrap(true);
    headline->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(headline, "heading");
    cl->addWidget(headline);
    m_errorText = new Label;
    m_errorText->setObjectName(QStringLiteral("contracteErrorText"));
    // The reason comes from outside the widget, so plain text shows a "<" in it as typed instead
    // of reading it as markup.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AppTheme::setRole(m_errorText, "secondaryText");
    cl->addWidget(m_errorText);
    m_retry = new QPushButton(QStringLiteral("Reîncearcă"));
    m_retry->setObjectName(QStringLiteral("contracteRetry"));
    m_retry->setIcon(Icons::icon(QStringLiteral("update"), Qt::white));
    m_retry->setDefault(true);
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without its Task object.
    connect(m_retry, &QPushButton::clicked, this, [this] { bridgeStep(); });
    cl->addWidget(m_retry, 0, Qt::AlignHCenter);

    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(column, 1);
    row->addStretch();
    l->addStretch();
    l->addLayout(row);
    l->addStretch();
    return page;
}

void ContracteModuleEntry::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the widget reappears, for instance after another page
    // covered it; the flag keeps that from starting a second login.
    if (m_started)
        return;
    m_started = true;
    // Once the screen is up, so the connecting page is what the user sees.
    QTimer::singleShot(0, this, [this] { bridgeStep(); });
}

// Each path sets m_busy and m_error before it calls showState, since the page is chosen from those
// two alone.
QCoro::Task<> ContracteModuleEntry::bridgeStep()
{
    const std::optional<UserSession> &session = m_ctx.auth().session();
    if (!session) {
        m_busy = false;
        m_error = QStringLiteral("Sesiune VELATRO3 lipsă");
        showState();
        co_return;
    }
    if (m_admin.hasSessionFor(session->token)) {
        m_busy = false;
        m_error.reset();
        showState();
        co_return;
    }
    m_busy = true;
    m_error.reset();
    showState();
    // The token and cod are copied before the wait because session refers to data that can change
    // meanwhile. The lambda captures no this, so the request does not lean on the screen.
    ContracteAdminService *admin = &m_admin;
    const QString token = session->token;
    const QString judet = session->cod;
    auto request = LatestRequest::guard(
        this, &m_bridges, [admin, token, judet]() { return admin->ensureLoggedIn(token, judet); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return; // screen gone; the session, if opened, is kept
    m_busy = false;
    // m_error was reset before the request, so a success leaves it empty and showState goes on to
    // the home.
    if (!r->ok())
        m_error = r->failure;
    showState();
}

// Busy is tested first, then the error, and the home is what remains. With m_busy false and
// m_error set, the error page shows and the retry button takes the keyboard focus.
void ContracteModuleEntry::showState()
{
    if (m_busy) {
        m_stack->setCurrentWidget(m_connecting);
        return;
    }
    if (m_error) {
        m_errorText->setText(*m_error);
        m_stack->setCurrentWidget(m_errorPage);
        m_retry->setFocus();
        return;
    }
    // Built here and not in the constructor, so the dashboard first exists when a session is open.
    // The stack becomes its parent and owner.
    if (!m_home) {
        m_home = new DashboardScreen(m_ctx, m_admin);
        m_stack->addWidget(m_home);
    }
    m_stack->setCurrentWidget(m_home);
}

} // namespace Contracte
