/*
 * Carries the tabs' common control flow over the shared state. A derived tab calls statePages
 * first, adds its own page after the two made there, and asks showsStatePage on refresh whether
 * one of those two applies. Commands go through post, which raises the busy flag and lowers it
 * once answered; a success then reloads the tab.
 */
#include "modules/burse/screens/burse_tab.h"

#include "core/net/api_service.h"
#include "modules/burse/screens/burse_widgets.h"
#include "ui/layouts.h"

#include <QStackedWidget>
#include <QVBoxLayout>

BurseTab::BurseTab(BurseScreen &screen, const QString &objectName)
    : m_screen(screen)
    , m_state(screen.state())
{
    setObjectName(objectName);
}

QStackedWidget *BurseTab::statePages(const QString &faraAniName)
{
    auto *root = Layouts::vbox(this, {0, 0, 0, 0});
    m_pages = new QStackedWidget;
    root->addWidget(m_pages);
    m_pages->addWidget(BurseScreen::_info(QStringLiteral("Nu există ani configurați."), faraAniName));
    m_pages->addWidget(BurseUi::loadingPage());
    return m_pages;
}

bool BurseTab::showsStatePage(bool loading)
{
    // A missing year wins over a running load.
    if (!m_state.idAnul) {
        m_pages->setCurrentIndex(0);
        return true;
    }
    if (loading) {
        m_pages->setCurrentIndex(1);
        return true;
    }
    return false;
}

void BurseTab::resetWithYear(bool &loading)
{
    // The flag is held by reference, so it must outlive this connection. It is lowered here
    // because a dropped load returns before lowering it itself.
    connect(&m_state, &BurseState::yearReset, this, [this, &loading] {
        // Rows of the year left behind must neither fill nor mark the tab.
        m_loads.invalidate();
        m_builds.invalidate();
        loading = false;
        refresh();
    });
}

QCoro::Task<void> BurseTab::command(QString action, json::object body, QString errorPrefix,
                                    std::function<QString(const json::object &)> done)
{
    auto request = post(std::move(action), std::move(body), std::move(errorPrefix));
    const std::optional<json::object> r = co_await std::move(request);
    // The failure was already told by post, which also emitted actionFinished.
    if (!r)
        co_return;
    m_screen._snack(done(*r), true);
    // The reload is started, not awaited, so actionFinished may come before the new rows.
    load();
    Q_EMIT actionFinished();
}

QCoro::Task<void> BurseTab::command(QString action, json::object body, QString done)
{
    return command(std::move(action), std::move(body), QStringLiteral("Eroare: "),
                   [done](const json::object &) { return done; });
}

QList<json::object> BurseTab::rowsOf(const json::object &answer, std::string_view key)
{
    const json::array *a = jr::arrayAt(answer, key);
    return a ? jr::objects(*a) : QList<json::object>();
}

QCoro::Task<std::optional<json::object>> BurseTab::post(QString action, json::object body, QString errorPrefix)
{
    m_state.setBusy(true);
    ApiService *api = &m_screen.ctx().api();
    // No generation is given, so a later load or a year reset does not drop a command's answer.
    auto request = LatestRequest::guard(
        this, nullptr, [api, action, body] { return Burse::Api(*api).post(action, body); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return std::nullopt;
    m_state.setBusy(false);
    if (!r->ok()) {
        m_screen._snack(errorPrefix + r->failure);
        Q_EMIT actionFinished();
        co_return std::nullopt;
    }
    co_return std::optional<json::object>(*r->value);
}
