#pragma once
// The worksheet editor's writes, in one queue: one request in flight at a
// time; an auto-save asked for meanwhile waits, and a newer one replaces it
// before it starts (a write is never dropped for being older once sent, and
// never overtakes a newer one); the final save goes after the one in flight
// and replaces any waiting auto-save. A failed auto-save is remembered
// ("nesalvat") until a save succeeds.
#include "core/json/json_read.h"

#include <QObject>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <optional>

class ApiService;

class LucrareSalvare : public QObject {
    Q_OBJECT
public:
    LucrareSalvare(ApiService &api, qint64 idLucrare, qint64 idUnitate, QObject *parent = nullptr);

    // A snapshot of the whole worksheet to send when the queue is free;
    // ignored once the final save was asked for.
    void autoSave(json::array rows);
    // The final save: `done` gets none when the server took it, else the
    // failure's text. Later auto-saves are ignored while it runs.
    void finalSave(json::array rows, std::function<void(std::optional<QString>)> done);

    // A request runs or waits.
    bool busy() const { return m_running; }
    // The one running is an auto-save.
    bool autoSaving() const { return m_running && !m_sendingFinal; }
    bool finalRunning() const { return m_final.has_value() || m_sendingFinal; }
    // The last auto-save failed and no save succeeded since.
    bool nesalvat() const { return m_nesalvat; }
    // Sends that reached the server, auto-saves and final saves alike.
    int sent() const { return m_sent; }

Q_SIGNALS:
    void changed();
    void autoSaveFailed(const QString &text);

private:
    QCoro::Task<void> pump();
    ApiService &m_api;
    qint64 m_idLucrare;
    qint64 m_idUnitate;
    std::optional<json::array> m_auto;
    std::optional<json::array> m_final;
    std::function<void(std::optional<QString>)> m_done;
    bool m_running = false;
    bool m_sendingFinal = false;
    bool m_nesalvat = false;
    int m_sent = 0;
};
