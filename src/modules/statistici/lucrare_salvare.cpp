// See lucrare_salvare.h.
#include "modules/statistici/lucrare_salvare.h"

#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "modules/statistici/statistici_api.h"

#include <QPointer>

// Sends a worksheet's snapshots to the server one after another. autoSave() and finalSave() each
// leave their rows in a slot of their own and start pump() when it is idle. pump() then empties
// the slots until both are vacant, taking the final one first, and reports through changed(),
// autoSaveFailed() or the final save's callback.
LucrareSalvare::LucrareSalvare(ApiService &api, qint64 idLucrare, qint64 idUnitate, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_idLucrare(idLucrare)
    , m_idUnitate(idUnitate)
{}

void LucrareSalvare::autoSave(json::array rows)
{
    if (finalRunning())
        return;
    m_auto = std::move(rows);
    if (!m_running)
        pump();
    Q_EMIT changed();
}

void LucrareSalvare::finalSave(json::array rows, std::function<void(std::optional<QString>)> done)
{
    // The final snapshot holds everything a waiting auto-save would send.
    m_auto.reset();
    m_final = std::move(rows);
    m_done = std::move(done);
    if (!m_running)
        pump();
    Q_EMIT changed();
}

QCoro::Task<void> LucrareSalvare::pump()
{
    m_running = true;
    while (m_final || m_auto) {
        const bool fin = m_final.has_value();
        // A moved-from optional still has a value, so the slot is reset right after; otherwise the
        // loop would see it filled and send again.
        json::array rows = fin ? std::move(*m_final) : std::move(*m_auto);
        (fin ? m_final : m_auto).reset();
        m_sendingFinal = fin;
        Q_EMIT changed();
        ApiService *api = &m_api;
        const qint64 id = m_idLucrare;
        const qint64 unit = m_idUnitate;
        auto request = LatestRequest::guard(this, nullptr, [api, id, unit, rows = std::move(rows)]() mutable {
            return Statistici::Api(*api).lucrareDateSave(id, unit, std::move(rows));
        });
        const auto r = co_await std::move(request);
        if (!r)
            co_return; // the editor closed
        ++m_sent;
        m_nesalvat = !r->ok();
        m_sendingFinal = false;
        if (fin) {
            // The callback may ask for another save or destroy this object, so it is moved out and
            // its slot cleared before it runs.
            auto done = std::move(m_done);
            m_done = nullptr;
            Q_EMIT changed();
            QPointer<LucrareSalvare> self(this);
            if (done)
                done(r->ok() ? std::nullopt : std::optional<QString>(r->failure));
            if (!self)
                co_return; // the editor closed after its final save
            continue;
        }
        if (!r->ok())
            Q_EMIT autoSaveFailed(r->failure);
    }
    m_running = false;
    Q_EMIT changed();
}
