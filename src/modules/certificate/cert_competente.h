#pragma once
// The competence-certificate register's rules as plain functions: reading a
// record's values, its print status and the fields it still lacks, the
// field table (edit labels, missing-field labels, the common keys), the
// issue-date conversions of the edit dialog, the competence levels a record
// carries, and the filtered list with its counts. No widgets; the register
// screen and its dialogs call these, and they are tested headless.
#include "core/json/json_read.h"

#include <QList>
#include <QPair>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

namespace Certificate::Competente {

// A record's value as trimmed text; a missing or null value is "".
QString v(const json::object &rec, std::string_view key);
// The record id as sent back: the value's text parsed as an integer, else 0.
qint64 idOf(const json::object &rec);
// Exactly 13 decimal digits (the whole trimmed text); no check digit.
bool cnp13(const QString &text);
// "manual": the import found no student and the record waits to be linked.
bool manual(const json::object &rec);
// Surname, father's initial and first name joined by single spaces, trimmed.
QString numeAfisat(const json::object &rec);

// One row of the field table.
struct Camp {
    const char *key;
    const char *edit;  // label in the edit dialog, nullptr when not there
    const char *lipsa; // label in the missing-field text, nullptr: the key itself
    bool comun;        // the common-data dialog labels it with `edit`
};
const QList<Camp> &campuri();
// The missing-field label of a key, or the key itself.
QString eticheta(const QString &key);
// The label of a common-data key: the edit label for a common key, else the key.
QString etichetaComuna(const QString &key);
// The keys of the edit dialog for a subtype, in table order (`limba` only
// for "strain", `punctaj_mediu` only for "digital"), with their labels.
QList<QPair<QString, QString>> campuriEditare(const QString &subtip);

// The labels of the print fields (skipping "cnp") whose value is blank.
QStringList lipsaPrint(const json::object &rec, const QStringList &campuriPrint);
// 0 to resolve (no 13-digit CNP), 1 incomplete, 2 ready to print.
int statusPrint(const json::object &rec, const QStringList &campuriPrint);

// The pill of a status: its text, colours and tooltip ("" for none).
struct Pill {
    QString text;
    QRgb fundal;
    QRgb culoare;
};
Pill pill(int status);
QString pillTooltip(int status, const QStringList &lipsa);

// The issue date as the dialog shows it and as it goes back.
QString isoToRo(const QString &text);
QString roToIso(const QString &text);

// The (competence, level) pairs of `competente_json`: a text decoded as a
// JSON object, or an object as it is; anything else gives none.
QList<QPair<QString, QString>> competente(const json::object &rec);
// The label of a competence field: every "_" shown as a space.
QString etichetaCompetenta(const QString &key);

// The register as loaded: the records with their statuses and missing
// lists, computed once per load, and the counts over all of them.
struct Registru {
    QList<json::object> rows;
    QList<int> status;
    QList<QStringList> lipsa;
    // nume, prenume and clasa lower-cased, joined by a character no search text holds.
    QStringList cheiCautare;
    int nrGata = 0, nrIncomplet = 0, nrManual = 0;

    static Registru din(QList<json::object> rows, const QStringList &campuriPrint);
    int total() const { return int(rows.size()); }
    // The indices that pass the status filter and the search text (trimmed,
    // lower-cased, a plain substring of nume, prenume or clasa; no folding).
    QList<int> filtrate(std::optional<int> filtruStatus, const QString &cautare) const;
};

} // namespace Certificate::Competente
