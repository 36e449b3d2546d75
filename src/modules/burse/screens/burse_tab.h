#pragma once
// What the scholarship tabs are built on: their screen and its state, the
// generation their loads share (a newer load or a year reset drops an older
// answer), the page stack most tabs open with the same two pages (no year
// configured; loading), and the two guarded requests every tab makes: the
// load of the chosen year and a command sent behind the busy layer.
#include "core/async_thread.h"
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/screens/burse_screen.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QStackedWidget;

class BurseTab : public QWidget {
    Q_OBJECT
public:
    void load() { loadTask(); }
    virtual void refresh() = 0;

Q_SIGNALS:
    void actionFinished();

protected:
    BurseTab(BurseScreen &screen, const QString &objectName);
    virtual QCoro::Task<void> loadTask() = 0;

    // Where a load asks: the signed-in unit and its county, the chosen year.
    struct Scope {
        qint64 unit, county, an;
    };

    // The tab's page stack, filling the tab: page 0 says no year is
    // configured (`faraAniName` names it), page 1 is the loading circle.
    QStackedWidget *statePages(const QString &faraAniName);
    // Shows page 0 without a year, page 1 while `loading`; false when
    // neither, the tab's own page is then the caller's to show.
    bool showsStatePage(bool loading);
    // A year reset drops the loads in flight, clears `loading` and redraws.
    void resetWithYear(bool &loading);

    // The load of the chosen year: `loading` is up while it runs (the tab
    // redrawn), `call(api, scope)` makes the request; unless a newer load or
    // a reset came first, the answer goes to `take`, a failure is told as
    // `failurePrefix` and its text, and the state's `changed` is emitted.
    template<typename Call, typename Take>
    QCoro::Task<void> loadYear(bool &loading, void (BurseState::*changed)(), QString failurePrefix,
                               LatestRequest::Texts texts, Call call, Take take)
    {
        const std::optional<UserSession> s = m_screen.session();
        if (!s || !m_state.idAnul)
            co_return;
        // The signal is bound before the first suspension: read after a
        // resumption, g++ 12 took `this` and the member pointer from the
        // caller's stack, gone by then (the sanitized build caught it).
        const auto notify = [state = &m_state, changed] { Q_EMIT(state->*changed)(); };
        loading = true;
        refresh();
        ApiService *api = &m_screen.ctx().api();
        const Scope at{s->idUnitate, s->idJudet, *m_state.idAnul};
        auto request = LatestRequest::guard(
            this, &m_loads, [api, at, call] { return call(Burse::Api(*api), at); }, texts);
        const auto r = co_await std::move(request);
        if (!r)
            co_return;
        loading = false;
        if (r->ok())
            take(*r->value);
        else
            m_screen._snack(failurePrefix + r->failure);
        notify();
    }

    // The same load, its answer made into the tab's rows away from the UI
    // thread: `build(answer)` runs on a thread of its own and makes plain
    // values only (no QObject); `install(built)` then hands them to the tab
    // in one move. `loading` stays up meanwhile; a tab gone, a newer load or
    // a year reset drops what was built.
    template<typename Call, typename Build, typename Install>
    QCoro::Task<void> loadYear(bool &loading, void (BurseState::*changed)(), QString failurePrefix,
                               LatestRequest::Texts texts, Call call, Build build, Install install)
    {
        const std::optional<UserSession> s = m_screen.session();
        if (!s || !m_state.idAnul)
            co_return;
        const auto notify = [state = &m_state, changed] { Q_EMIT(state->*changed)(); };
        loading = true;
        refresh();
        const quint64 g = m_builds.next();
        ApiService *api = &m_screen.ctx().api();
        const Scope at{s->idUnitate, s->idJudet, *m_state.idAnul};
        auto request = LatestRequest::guard(
            this, &m_loads, [api, at, call] { return call(Burse::Api(*api), at); }, texts);
        auto r = co_await std::move(request);
        if (!r)
            co_return;
        if (!r->ok()) {
            loading = false;
            m_screen._snack(failurePrefix + r->failure);
            notify();
            co_return;
        }
        const QPointer<BurseTab> self(this);
        // The answer goes with the work and ends there: its teardown is off
        // the UI thread too.
        auto work = Async::onThread([answer = std::optional<json::object>(std::move(*r->value)), build]() mutable {
            auto out = build(*answer);
            answer.reset();
            return out;
        });
        auto built = co_await std::move(work);
        if (!self || !m_builds.isCurrent(g))
            co_return;
        loading = false;
        install(std::move(built));
        notify();
    }

    // Posts a command with the busy layer; its answer on success, else the
    // failure told after `errorPrefix` and actionFinished emitted.
    QCoro::Task<std::optional<json::object>> post(QString action, json::object body, QString errorPrefix);
    // A command whose success reloads the tab: what `done` makes of the
    // answer is told in green, then actionFinished (on failure too).
    QCoro::Task<void> command(QString action, json::object body, QString errorPrefix,
                              std::function<QString(const json::object &)> done);
    QCoro::Task<void> command(QString action, json::object body, QString done);
    // The objects of the array `key` of an answer; none when it is missing.
    static QList<json::object> rowsOf(const json::object &answer, std::string_view key);

    BurseScreen &m_screen;
    BurseState &m_state;
    RequestGeneration m_loads;
    // Loads whose rows are being built: only the newest one's are taken.
    RequestGeneration m_builds;
    QStackedWidget *m_pages = nullptr;
};
