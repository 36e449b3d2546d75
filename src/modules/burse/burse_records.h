#pragma once
// The scholarship screen's rules that need no widget: a holder's display
// name, the filters of the awarded list, of the data-entry table and of the
// holders' table with their options and totals, the export rows and file
// names, the typed numbers (working days, a manual value, a year) and the
// holder form's checks and values. Rows are the server's maps, read by key.
#include "core/json/json_read.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace Burse {

// "", "Ianuarie" .. "Decembrie", indexed by month number.
const QStringList &numeLuni();
// The month's name for 1..12, else "".
QString numeLuna(int luna);

// numele, prenumele1, prenumele2 that are not blank, joined by blanks;
// else nume_prenume; else "—".
QString elevNume(const json::object &row);
// The non-blank prenumele1..3, joined by one blank.
QString prenume(const json::object &row);

// A whole number read from the value's text (ids, months).
std::optional<qint64> whole(const json::object &row, std::string_view key);
// An amount read from the value's text; missing or unreadable is 0. A
// decimal comma counts as the point.
double amount(const json::object &row, std::string_view key);
// Two decimals with a point, no grouping: 150 -> "150.00".
QString lei(double value);

struct TypeOption {
    qint64 id = 0;
    QString name;
    bool operator==(const TypeOption &) const = default;
};
// Every numeric id_tip_bursa in order of first appearance, named after the
// last row of that id (tip_bursa, "—" when missing).
QList<TypeOption> typeOptions(const QList<json::object> &rows);
// The distinct class labels that are neither empty nor "—", by year of study.
QStringList classOptions(const QList<json::object> &rows, std::string_view key = "clasa_eticheta");

// --- the awarded list ---
struct BurseFilter {
    QString search;
    std::optional<qint64> tip;
    std::optional<QString> clasa;
};
bool passes(const json::object &row, const BurseFilter &f);
// Positions of the rows that pass, in order.
QList<int> filtered(const QList<json::object> &rows, const BurseFilter &f);
// Sum of `valoare` over the given positions.
double total(const QList<json::object> &rows, const QList<int> &shown);
// The rows sent to the report script, keys in the document's column order.
json::array exportRowsBurse(const QList<json::object> &rows, const QList<int> &shown);
// Burse_acordate_2025_luna3.pdf / Burse_acordate_2025.xlsx
QString exportNameBurse(qint64 idAnul, int luna, const QString &format);
// Burse_absente_2025_2025-03-01_2025-03-21.xlsx
QString exportNameAbsente(qint64 idAnul, const QDate &start, const QDate &stop, const QString &format);

// --- the data-entry table ---
struct IntroFilter {
    std::optional<qint64> tip;
    std::optional<QString> clasa;
};
bool passes(const json::object &row, const IntroFilter &f);
QList<int> filtered(const QList<json::object> &rows, const IntroFilter &f);
// id_burse_scolare; 0 when missing or not a number.
qint64 recordId(const json::object &row);
// "Selectează tot (filtrat)": all shown selected clears them, else adds them.
void toggleAllShown(QSet<qint64> &selection, const QList<json::object> &rows, const QList<int> &shown);
// How many shown rows are selected (for the tri-state heading).
int selectedShown(const QSet<qint64> &selection, const QList<json::object> &rows, const QList<int> &shown);

// Working days or a record's days: the trimmed text as a whole number in 1..31.
std::optional<int> days(const QString &text);
// A manual value: "," read as ".", a number of at least 0; none otherwise.
std::optional<double> manualValue(const QString &text);
// A scholarship year: 2018..2100.
bool validYear(qint64 year);

// --- the holders' table ---
struct EleviFilter {
    QString nume;
    QString prenume;
    QString cnp;
    std::optional<QString> clasa;
};
bool passes(const json::object &row, const EleviFilter &f);
QList<int> filtered(const QList<json::object> &rows, const EleviFilter &f);

// --- the absences report ---
// A count shown as a whole number: cut towards zero, 0 when missing.
qint64 count(const json::object &row, std::string_view key);
struct AbsenteFilter {
    QString search;
    std::optional<QString> clasa;
    int minNemotivate = 0;
    bool doarNemotivate = false;
};
bool passes(const json::object &row, const AbsenteFilter &f);
QList<int> filtered(const QList<json::object> &rows, const AbsenteFilter &f);
json::array exportRowsAbsente(const QList<json::object> &rows, const QList<int> &shown);
// 01.03.2025, "—" for none.
QString fmtRo(const QDate &d);
// A threshold typed in a field: the trimmed whole number, else the stored one.
int threshold(const QString &text, int stored);
// The path with ".ext" appended unless it already ends so, in any case.
QString withExtension(const QString &path, const QString &ext);

// --- the payment statement ---
struct StatFilter {
    QString search;
    std::optional<QString> clasa;
};
bool passes(const json::object &row, const StatFilter &f);
QList<int> filtered(const QList<json::object> &rows, const StatFilter &f);
// Exactly the five keys, values as received (null when missing).
json::array exportRowsStat(const QList<json::object> &rows, const QList<int> &shown);
QString exportNameStat(qint64 idAnul, int luna, const QString &format);

// --- treasury and verification ---
QString exportNameOpme(qint64 idAnul, int luna, const QString &format);
QString exportNameVerificare(qint64 idAnul, const QString &format);
// The server's file name reduced to a safe base name ending in ".xml";
// burse_2025_03.xml when it gives none.
QString xmlDownloadName(const std::optional<json::object> &info, qint64 idAnul, int luna);
// Sum of an amount over every row.
double totalOf(const QList<json::object> &rows, std::string_view key);

// --- the holder form ---
struct HolderForm {
    QString numele, initiala, prenumele1, prenumele2, prenumele3, cnp, contBancar, cnpTitular, titular;
    std::optional<qint64> banca;
    bool faraCnp = false;
    bool verificaCnpElev = true;
    bool verificaCnpTitular = true;
};
// The form filled from a holder record (missing values empty).
HolderForm holderFormOf(const json::object &elev);
// The first failing check, in order: IBAN, the holder's CNP, the account holder's CNP.
std::optional<QString> holderProblem(const HolderForm &f);
// The values handed to the save, keys in their order, texts trimmed.
json::object holderValues(const HolderForm &f);
inline const QString ibanMessage = QStringLiteral("Contul IBAN trebuie să aibă exact 24 de caractere, fără spații sau semne.");

} // namespace Burse
