#pragma once
// The class master's weekly timetable (Monday to Friday) on which the staff
// attendance register rests: the two read-only records built from the
// "lista" reply, the day table shared by the screen, the slot form and the
// PDF, the subject entries of the "discipline" reply, and the slot form's
// starting values and the body it sends. Widget-free, so it is tested
// headless.
#include "core/json/json_read.h"

#include <QList>
#include <QString>
#include <QTime>
#include <optional>

// One lesson hour of the class.
struct CondicaSlot {
    qint64 id = 0;
    QString ziua;
    QString oraStart; // at most five characters ("08:00:00" comes as "08:00")
    QString oraStop;
    std::optional<qint64> idDisciplina;
    std::optional<QString> disciplina;
    std::optional<QString> cnpProfesor;
    std::optional<QString> numeProfesor;
    std::optional<QString> grupa;
    bool participareObligatorie = true;

    // Never fails: a missing or unreadable value takes its default.
    static CondicaSlot fromJson(const json::object &o);
};

// The whole timetable: the five days in the day table's order, each with
// its slots in the server's order (never sorted), and the slot count as the
// server counts it.
struct CondicaOrar {
    struct Zi {
        QString key;
        QList<CondicaSlot> sloturi;
    };
    std::optional<QString> numeClasa;
    QList<Zi> peZile; // exactly the five day keys, in the day table's order
    qint64 total = 0;

    // The data object of the "lista" reply. A `pe_zile` that is not an
    // object, a day that is not a list or a slot that is not an object throws
    // ReplyShapeError: the load failed.
    static CondicaOrar fromJson(const json::object &o);
    // The day's slots (empty for a key outside the day table).
    QList<CondicaSlot> zi(const QString &key) const;
};

namespace CondicaOrarZile {
struct Eticheta {
    QString key;   // "luni" … "vineri", no diacritics
    QString label; // "Luni" … "Vineri"
};
// The five working days, Monday first.
const QList<Eticheta> &zile();
// The day's label; the raw key when it is none of the five.
QString eticheta(const QString &key);
} // namespace CondicaOrarZile

// A subject the class can have in a slot: one entry of the "discipline"
// reply, pairing a subject of the class's catalogue with its teacher.
struct DisciplinaOrar {
    std::optional<qint64> idDisciplina;
    QString disciplina;
    QString numeProfesor;
    std::optional<QString> cnpProfesor;

    static DisciplinaOrar fromJson(const json::object &o);
    // The drop-down's text: the subject, then " — " and the teacher when known.
    QString text() const;
};

namespace CondicaOrarForm {

// The slot card's hour badge: the start up to its first ":", "?" without a start.
QString badge(const CondicaSlot &s);
// The deletion question's line: "Matematică  08:00–08:50 (Luni)".
QString liniaStergere(const CondicaSlot &s);

// What the time picker opens at for a field's text: the hour before the
// first ":" (8 when it is not a whole number of the day), the minute after
// it (0 when missing or not a minute).
QTime oraInitiala(const QString &field);
// What a chosen time writes into the field: "07:05".
QString textOra(const QTime &t);

// The teacher's CNP that goes with a chosen subject id: the first entry of
// that id decides (none when it has no CNP or there is no such entry).
std::optional<QString> cnpPentru(const QList<DisciplinaOrar> &discipline, qint64 idDisciplina);

// The form's values, as it opens and as the user changes them.
struct Stare {
    std::optional<qint64> id; // the slot changed; none for a new one
    QString ziua;
    QString oraStart;
    QString oraStop;
    QString grupa;
    std::optional<qint64> idDisciplina;
    std::optional<QString> cnpProfesor;
    bool participareObligatorie = true;
    bool operator==(const Stare &) const = default;
};
// A new slot on `ziuaInitiala` (08:00–08:50, compulsory), or `existing` as it is.
Stare initiala(const std::optional<CondicaSlot> &existing, const QString &ziuaInitiala);
// The slot as the save sends it, members in this order: id (changing only),
// ziua, ora_start and ora_stop trimmed, id_disciplina, cnp_profesor when
// known, grupa trimmed when not blank, participare_obligatorie 1 or 0.
// The subject must be chosen.
json::object corp(const Stare &s);

} // namespace CondicaOrarForm
