#pragma once
// The class record-book report's figures, without widgets: the detail rows
// of grades and absences as read, the per-student summary with its failing
// subjects, the annual averages by student, the three formatters and the
// filters of the detail list. The report screen lays these out.
#include "core/json/json_read.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

namespace CarnetRaport {

// One grade or absence of the `carnet_note` reply.
struct Rand {
    QString tip;
    QString clasa;
    QString nume;
    QString numeMic; // lower-cased, for the name filter
    QString cnp;
    QString disciplina;
    bool areNota = false;            // `nota` present
    QString nota;                    // its text, "" when absent
    std::optional<double> notaNumar; // when `nota` is a JSON number
    QString data;                    // as sent
    std::optional<QDate> zi;         // parseData(data)
    bool motivat = false;            // JSON true only
};
Rand citeste(const json::object &row);
QList<Rand> citeste(const json::array &rows);

struct Sumar {
    QString cnp;
    QString nume;
    QString clasa;
    QSet<QString> discipline;
    int note = 0;
    int abs = 0;
    int mot = 0;
    int nem = 0;
    QMap<QString, QList<double>> notePerDisc;
    int corigente = 0;
    int nrDiscipline = 0;
};
// One record per distinct CNP, sorted by name in code-unit order.
QList<Sumar> sumar(const QList<Rand> &rows);
// Failing: floor(mean + 0.5) < 5.
bool corigent(const QList<double> &grades);
QHash<QString, int> absPerCnp(const QList<Rand> &rows);
// Distinct non-empty subjects, in code-unit order.
QStringList materii(const QList<Rand> &rows);

// The averages reply: column names 1..25 and each student's entry by CNP.
struct Medii {
    QMap<int, QString> coloane;
    QHash<QString, json::object> elevi;
};
Medii citesteMedii(const json::object &reply);
// A matrix header: the column's name trimmed, else "D" and its number.
QString antetColoana(const Medii &m, int column);
inline constexpr int coloane = 25;

// "" for none, "0" for a number equal to 0, other numbers with two decimals
// and a decimal comma, any other value as its text.
QString fmtMedie(const json::value *v);
bool esteZero(const json::value *v);
// The first 10 characters as an ISO date; none when shorter or unreadable.
std::optional<QDate> parseData(const QString &text);
// dd.MM.yyyy when it reads as a date, else the text unchanged.
QString fmtData(const QString &text);

struct Filtre {
    QString nume;
    QString cnp;
    std::optional<QString> disciplina;
    std::optional<QDate> de;
    std::optional<QDate> pana;
    QString absMin;
    QString absMax;
    QString tip = QStringLiteral("toate"); // "toate", "nota", "absenta"
};
// Indices of the rows that pass, in order. `abs` from absPerCnp(all rows).
QList<int> filtreaza(const QList<Rand> &rows, const QHash<QString, int> &abs, const Filtre &f);

} // namespace CarnetRaport
