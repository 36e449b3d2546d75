#pragma once
// The school years of the unit and the selected one. Belongs to one session:
// it is emptied at sign-out and when another account signs in, so a year is
// never shown to a user who did not choose it. The main menu reloads it
// whenever it opens.
#include "core/json/json_read.h"

#include <QList>
#include <QObject>
#include <QCoroTask>

class ApiService;

struct AnScolarState {
    QList<json::object> ani; // newest first
    qint64 idSelectat = 0;
    qint64 anSelectat = 0;
    bool catalogDeschis = false;
    bool isLoading = false;

    // "2024/2025", or "—" when no year is selected.
    QString labelSelectat() const;
    AnScolarState copyWith(std::optional<QList<json::object>> ani = std::nullopt,
                           std::optional<qint64> idSelectat = std::nullopt, std::optional<qint64> anSelectat = std::nullopt,
                           std::optional<bool> catalogDeschis = std::nullopt, std::optional<bool> isLoading = std::nullopt) const;
};

class AnScolarNotifier : public QObject {
    Q_OBJECT
public:
    explicit AnScolarNotifier(ApiService &api, QObject *parent = nullptr);
    const AnScolarState &state() const { return m_state; }

    // Never fails: on a failed request only isLoading goes back to false.
    QCoro::Task<void> load();
    void selectAn(const json::object &an);
    // The year a session reached without the list (a teacher's classes name
    // their year): selected only while no year is.
    void selectKnown(qint64 idAnScolar, qint64 an);
    // Loads the years once per session when none are there yet (the homes
    // of the modes that do not pass through the main menu).
    void ensureLoaded();
    // Back to no years and no selection.
    void clear();

    // Text form parsed as a decimal integer; 0 when absent or not whole.
    static qint64 lenientInt(const json::value *v);

Q_SIGNALS:
    void stateChanged(const AnScolarState &state);

private:
    void setState(AnScolarState s);
    ApiService &m_api;
    AnScolarState m_state;
    quint64 m_generation = 0;
    bool m_ensured = false;
};
