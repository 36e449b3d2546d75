#pragma once
// Filling a template's placeholders: the client picker's rules, the client
// map, the date and school values, the split into automatic values and
// fields to type, the summary kept in the remarks, the stored file names,
// and the prefill of a contract's template. Widget-free: the dialogs and
// the contract's generation page only show and collect what this decides.
#include "modules/contracte/contracte_records.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace Contracte::Generare {

// --- the client picker ---
// The clients listed for a query and a kind (none: both), natural persons
// first, then by name in character-code order. The query is trimmed and
// lower-cased; name, CNP, fiscal code and job are compared lower-cased.
QList<Client> clientiListati(const QList<Client> &clienti, const QString &query, std::optional<TipPersoana> tip);
int numarDeTip(const QList<Client> &clienti, TipPersoana tip);
// "CNP …" / "CIF …", job and locality, joined with " • ".
QString subtitluClient(const Client &c);
// "Niciun rezultat pentru „query"" or "Niciun client".
QString textGol(const QString &query);

// --- values ---
// A stored date in year-month-day form (or date and time) as "dd.MM.yyyy";
// none when it does not read as a date.
std::optional<QString> dataRo(const QString &stored);
// A whole number without decimals, anything else with two.
QString trimDouble(double v);
// The client's address: street (else the address line), locality and
// "jud. " + county, each only when not empty, joined with ", ".
QString adresaClient(const Client &c);
QMap<QString, QString> mapareClient(const Client &c);
// data_zi, data_luna, data_an.
QMap<QString, QString> valoriData(const QDate &azi);
// The subscriber's letterhead when the school's data cannot be asked for.
QMap<QString, QString> valoriScoalaRezerva(const Abonat &a);
// Date values, then the school's values over them.
QMap<QString, QString> valoriCunoscute(const QDate &azi, const std::optional<QMap<QString, QString>> &scoala);

struct Impartire {
    QList<QPair<QString, QString>> automate; // placeholder order
    QStringList deCompletat;
};
Impartire imparte(const QStringList &placeholdere, const QMap<QString, QString> &cunoscute);

// "nr_inregistrare" → "Nr inregistrare".
QString prettyLabel(const QString &name);
// The labels (prettyLabel) of the names whose value in `valori` is empty
// or blank, in the order of `names`.
QStringList campuriGoale(const QStringList &names, const QMap<QString, QString> &valori);
// The first 60 characters and "..." for a longer value.
QString scurt60(const QString &value);
// The typed values worth finding again in the remarks, in placeholder order:
// not empty, not the registration number, no personal identifiers.
QString rezumat(const QStringList &deCompletat, const QMap<QString, QString> &tastate);
// The typed remarks and "[Date: summary]", each when not empty, joined with " — ".
QString observatii(const QString &tastate, const QString &rezumat);
// Every character other than an ASCII letter, digit, "_", white space or
// "-" becomes "_".
QString curatNume(const QString &text);
QString numeFisier(const QString &denumire);
QString numeFisierContract(const QString &denumire, const QString &numarContract);

// --- a contract's template ---
QMap<QString, QString> prefillContract(const Contract &c, const std::optional<Client> &client, const std::optional<Client> &cadru,
                                       const std::optional<Abonat> &scoala, const QDate &azi);
// What the user reads of a failure: the DOCX engine's own text, else the
// request's message.
QString textEroare(const std::exception &e);
// How many of the fields hold text.
int completate(const QMap<QString, QString> &campuri);

} // namespace Contracte::Generare
