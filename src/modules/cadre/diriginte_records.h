#pragma once
// How the class master's lists read the server's student rows, and the
// rules behind the class master's tabs that need no widgets: absence ids and
// the "select all" set, record-book counts, the remark end markers and the
// specialisation picker, address lines and bodies, register numbers and
// parents' contacts. The tabs only lay these out.
#include "core/json/json_read.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Diriginte {

// --- names ---
// The first present key of `keys` as text; "" when none is present.
QString firstText(const json::object &o, std::initializer_list<std::string_view> keys);
// Name of a student in the unexcused-absence list.
QString numeAbsente(const json::object &e);
// Name in the other lists: nume_complet, nume_prenume, nume.
QString numeLista(const json::object &e);
// Name in a form's title: nume, nume_complet.
QString numeFormular(const json::object &e);

// --- unexcused absences ---
// The first present of id_absenta, id, id_note_catalog as an integer (a
// number, or a decimal text); 0 when none is present or it does not read.
qint64 absentaId(const json::object &a);
bool areId(const json::object &a);
// data, else data_format, else "".
QString absentaData(const json::object &a);
// The ids of the absences a student's card shows (the subject groups when
// there are any, else the flat list), in order; absences without any id key
// are left out.
QList<qint64> idsAfisate(const json::object &elev);

// The ticked ids, each once, in ticking order.
class Selectie {
public:
    bool contains(qint64 id) const { return m_ids.contains(id); }
    void add(qint64 id)
    {
        if (!m_ids.contains(id))
            m_ids.append(id);
    }
    void remove(qint64 id) { m_ids.removeAll(id); }
    void clear() { m_ids.clear(); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    qsizetype size() const { return m_ids.size(); }
    const QList<qint64> &ids() const { return m_ids; }

private:
    QList<qint64> m_ids;
};

// --- record book ---
// id_elevi_siiir: a number, or a decimal text; 0 otherwise.
qint64 elevId(const json::object &e);
// data_format, else data, else "".
QString dataCarnet(const json::object &o);
struct NumarAbsente {
    int nemotivate = 0;
    int motivate = 0;
    int total() const { return nemotivate + motivate; }
};
NumarAbsente numara(const json::array *absente);
NumarAbsente numaraCarnet(const json::array *discipline);
// The temporary copy's name: "carnet_" and the name, every run of characters
// other than A-Z, a-z, 0-9, "_" and "-" made one "_", then "_", the moment
// as yyyyMMdd_HHmmss, ".pdf".
QString numeCopieCarnet(const QString &nume, const QDateTime &moment);

// --- remarks ---
enum class Marcaj { Amanat, Transferat, Repetent };
struct MarcajInfo {
    Marcaj marcaj;
    QString situatie;   // "AMÂNAT"
    QString terminatie; // " ..."
    QString explicatie;
};
// In the order of the chips: AMÂNAT, TRANSFERAT, REPETENT.
const QList<MarcajInfo> &marcaje();
const MarcajInfo &info(Marcaj m);
// The marker the remark ends in (trailing whitespace ignored), if any.
std::optional<Marcaj> marcaj(const QString &text);
// The remark without the run of dots and whitespace at its end.
QString scoate(const QString &text);
// A tap on a chip: the marker removed, and the chip's own appended unless it
// was the one already there.
QString aplicaChip(const QString &text, Marcaj chip);

// The specialisation picker under a search text.
struct AlegereSpecializare {
    QList<json::object> randuri; // at most 10, in the order received
    QString mesaj;               // empty list or no match, else ""
    QString nota;                // the count note, else ""
};
AlegereSpecializare filtreaza(const QList<json::object> &toate, const QString &cautare);
inline constexpr int maxSpecializari = 10;

// --- addresses ---
struct CampAdresa {
    const char *key;
    QString label;
    QString sectiune;
};
// The sixteen fields, in the form's order.
const QList<CampAdresa> &campuriAdresa();
bool adresaCompletata(const json::object &e);
// Up to two lines: street and number, then the locality.
QStringList liniiAdresa(const json::object &e);
// The field's start value: its key in the address map, as text.
QString valoareAdresa(const json::object &e, const char *key);

// --- register ---
bool registruPrezent(const json::object &e);
// "Nr: 12 · Vol: IV · Pag: 3", a missing value shown as "-".
QString linieRegistru(const json::object &e);
// A typed number: empty gives 0; digits give their value; none when it does
// not fit an integer (or is not digits).
std::optional<qint64> numarRegistru(const QString &typed);

// --- parents' contacts ---
bool areEmail(const json::object &e);
// primesc_email is the number 1.
bool primesteEmail(const json::object &e);

} // namespace Diriginte
