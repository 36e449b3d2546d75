#pragma once
// The rules of the register's administration, without widgets: the absence
// reasons and their labels, the date texts, the working period of a month,
// the staff list's names and search, the hour rows of a staff member's day
// and the lines of the register situation. The screens draw these.
#include <boost/json.hpp>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace CondicaAdmin {

namespace json = boost::json;

// "yyyy-MM-dd": how every date travels; "dd.MM.yyyy": how dates show.
inline const QString fmtApi = QStringLiteral("yyyy-MM-dd");
inline const QString fmtRo = QStringLiteral("dd.MM.yyyy");
// The days the register's pickers offer.
inline QDate primaZi() { return QDate(2023, 1, 1); }
inline QDate ultimaZi() { return QDate(2030, 1, 1); }

struct Motiv {
    QString tip;
    QString eticheta;
};
// The eleven reasons in their fixed order.
const QList<Motiv> &motive();
// The label of a reason key; an unknown key reads as itself.
QString etichetaTip(const QString &tip);
// A server date text as "dd.MM.yyyy" when it begins "yyyy-MM-dd"; any
// other text unchanged; nothing gives "".
QString fmtData(const json::value *v);
QString fmtData(const QString &s);

// The first and last day of the month of `zi`.
struct Perioada {
    QDate start;
    QDate stop;
};
Perioada lunaDe(const QDate &zi);
// "dd.MM.yyyy – dd.MM.yyyy".
QString textPerioada(const QDate &start, const QDate &stop);

// A staff row: its CNP, and its name (the CNP when it has none).
QString cnpCadru(const json::object &row);
QString numeCadru(const json::object &row);
// The rows whose name, case-blind, holds `cautare` (all for an empty
// search); rows without a name never match, CNPs are not searched.
bool potrivire(const json::object &row, const QString &cautare);

// An hour row of `cadru_ore_zi`: its id (0 when not whole), and
// "08:00–08:50 · Matematică · cls 12".
qint64 idOra(const json::object &row);
QString textOra(const json::object &row);
// The first five characters of a time; a shorter one whole.
QString ora5(const QString &t);

// The wizard's summary line.
QString sumar(const QString &tip, int cadre, const QString &mod, int zile);

// The register situation's rows.
struct Rand {
    QString titlu;
    QString subtitlu;
    bool absent = false; // entries: the red cross instead of the check
};
// The display name of a CNP from the situation's `nume` map.
QString num(const json::object &nume, const QString &cnp);
// Whether the secretariat blocked an entry (1 or "1").
bool blocat(const json::value *v);
Rand randInregistrare(const json::object &e, const json::object &nume);
Rand randMotivare(const json::object &m, const json::object &nume);
// The three parts of a situation: a missing or wrongly shaped part is empty.
struct Situatie {
    QList<json::object> inregistrari;
    QList<json::object> motivari;
    json::object nume;
};
Situatie citesteSituatie(const json::object &data);

} // namespace CondicaAdmin
