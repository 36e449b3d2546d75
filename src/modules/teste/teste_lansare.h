#pragma once
// The widget-free rules of the launches tab and of the launch form: reading
// and writing the window's zone-less wall-clock texts, the search and state
// filter over the teacher's launches, the students a launch goes to (each
// personal code once, its first class winning) and the form's checks in
// the order the teacher meets them.
#include "core/json/json_read.h"
#include "modules/teste/test_records.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace TesteLansare {

// --- window texts: wall-clock times without a zone, durations exact ---
// "yyyy-MM-dd HH:mm:ss" (also with a "T" or without seconds); invalid when
// the text does not read as a date-time. The value carries no zone (UTC is
// used as a neutral frame), so adding seconds never meets a clock change.
QDateTime parseDt(const QString &text);
// The present moment as such a wall-clock value.
QDateTime wallNow();
// "dd.MM.yyyy HH:mm"; an unreadable text comes back unchanged.
QString fmtDt(const QString &text);
QString fmtDt(const QDateTime &dt);
// "yyyy-MM-dd HH:mm:ss" as the server takes it.
QString wire(const QDateTime &dt);
// "dd.MM.yyyy" of a server date text; unchanged when unreadable.
QString fmtDate(const QString &text);
inline constexpr qint64 kSaptamana = 604800;
inline constexpr qint64 kAn = 31536000;
inline constexpr qint64 kZi = 86400;
// The extension steps in minutes, 10 chosen at the opening.
inline constexpr int kPasi[] = {5, 10, 15, 20, 30, 45, 60};
inline constexpr int kPasImplicit = 10;
// The new end of an extension: the stored end plus the minutes, whatever
// the clock says; none for an unreadable end.
std::optional<QString> prelungire(const QString &expiraLa, int minute);

// --- the launch list ---
// `titlu_afisat`, else `chestionar_titlu`.
QString titluAfisat(const Trimitere &t);
// "toate", "active", "expirate" (by `este_activa` alone).
bool treceStare(const Trimitere &t, const QString &stare);

class Index {
public:
    void reset(QList<Trimitere> all);
    const QList<Trimitere> &all() const { return m_all; }
    // The rows passing the search (trimmed, lower-cased, diacritics kept)
    // and the state, in the server's order.
    QList<int> filter(const QString &search, const QString &stare) const;

private:
    QList<Trimitere> m_all;
    QList<QString> m_hay;
};

// --- the launch form ---
struct EleviClasa {
    QList<json::object> elevi; // as the server gave them, plus `selectat`
};
// Every selected student of the selected classes, in the class list's
// order: a ticked student with a non-empty personal code, the first
// occurrence of a code winning with its class; `anull` as decimal text.
json::array eleviSelectati(const QList<ClasaLansare> &clase, const QHash<qint64, EleviClasa> &elevi);

struct Formular {
    bool areChestionar = false;
    QString titlu;
    int claseSelectate = 0;
    int eleviSelectati = 0;
    QDateTime start;
    QDateTime end;
};
// The first failing check's message, in the order the form runs them.
std::optional<QString> verifica(const Formular &f);

// The message of a failure with its first "Exception: " taken out.
QString faraExceptie(QString text);

// The discipline chips of the questionnaire picker: the distinct non-empty
// disciplines of `all`, sorted by character code.
QStringList disciplineUnice(const QList<Chestionar> &all);
// The shown rows of the picker.
QList<int> filtreazaChestionare(const QList<Chestionar> &all, const QString &search, const std::optional<QString> &disc);

} // namespace TesteLansare
