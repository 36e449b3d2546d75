#pragma once
// The circulation desk's and the readers' rules, widget-free: a loan's state
// and how its tile reads, which copies are free or lendable, the lines of
// the pick dialogs, sets and reservations, how a typed or scanned text
// becomes the inventory number to lend or return (a barcode is looked up,
// a whole number that is no barcode stays an inventory number, a collision
// is asked about), the school year the readers screen starts on, and the
// reader form's body.
#include "modules/biblioteca/biblio_records.h"

#include <QList>
#include <QString>
#include <optional>

namespace Biblio {

// --- loans ---
enum class StareImprumut { Deschis, Intarziat, Returnat };
// `stare_efectiva`, else `stare`, else "".
QString stareImprumut(const json::object &loan);
StareImprumut stareClasa(const json::object &loan);
// The tile's second line.
QString imprumutSubtitlu(const json::object &loan);
// The question before deleting a loan.
QString imprumutStergeText(const json::object &loan);

// --- copies ---
bool copieLibera(const json::object &copy);        // "disponibil" and not written off
bool copieImprumutabila(const json::object &copy); // free and not reading-room only
QList<json::object> copiiImprumutabile(const QList<json::object> &copies);
// The suggestion's two lines.
QString sugestieTitlu(const json::object &copy);
QString sugestieDetalii(const json::object &copy);

// A typed text parsed as an inventory number (blanks around allowed).
std::optional<qint64> inventarDinText(const QString &text);

// What a typed or scanned text names, given the copies its lookup found.
struct CopieCautata {
    std::optional<qint64> inventar; // the one copy meant
    QList<json::object> deAles;     // several: the user chooses among them
};
// A copy whose barcode equals the text is meant by its inventory number; a
// whole number that is no barcode stays an inventory number; when the
// barcode of one copy is the inventory number of another, both are offered.
CopieCautata rezolvaCod(const QString &text, const QList<json::object> &gasite);

// --- pick dialogs ---
QString clientEticheta(const json::object &reader);
QString titluEticheta(const json::object &title);

// --- sets and reservations ---
QString setSubtitlu(const json::object &set);
json::object setBody(const std::optional<json::value> &idSet, const QString &nume, const QString &descriere,
                     const QList<json::object> &titluri);
// The message of a set loan and whether it is a full success.
struct RezultatSet {
    QString text;
    bool complet;
};
RezultatSet rezultatSet(const json::object &reply, const QString &numeCititor);
QString rezervareSubtitlu(const json::object &rezervare);

// --- readers ---
// The id the readers screen starts on: the current year over the session's,
// the newest when neither is listed.
qint64 alegeAnScolar(QList<json::object> ani, qint64 idSesiune);
// Sorted by id, newest first.
QList<json::object> aniSortati(QList<json::object> ani);
QString anEticheta(const json::object &an);
QString clientSubtitlu(const json::object &reader);
QString rosterSubtitlu(const json::object &person);
bool rosterInrolat(const json::object &person);
json::object clientBody(const std::optional<json::value> &idClient, const QString &tip, const QStringList &campuri);

} // namespace Biblio
