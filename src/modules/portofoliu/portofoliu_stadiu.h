#pragma once
// The rules of the portfolio's completeness status that need no widgets:
// the colour band of a percentage, the state of a document kind and its
// lines on the portfolio page's card and on the status page, and the card's
// shortcut for a missing kind. The server computes every figure; these only
// read the record.
//
// "exista" and "implementat" are read the same way everywhere (the boolean
// true or the number 1), so the card and the status page never disagree
// about one record.
#include <boost/json.hpp>

#include <QList>
#include <QString>

namespace PortofoliuStadiu {
namespace json = boost::json;

// Below 40, 40 to 69, 70 and above.
enum class Banda { Rosu, Portocaliu, Verde };
Banda banda(qint64 procent);

qint64 procentGlobal(const json::object &stadiu);
qint64 obligatoriiLipsa(const json::object &stadiu);
qint64 recomandateLipsa(const json::object &stadiu);
// "Lipsesc N OBLIGATORII" / "Lipsesc N RECOMANDATE" of the card's head ("Lipsește 1 …").
QString chipObligatorii(qint64 n);
QString chipRecomandate(qint64 n);
// "Lipsește 1 …", "Lipsesc 3 …", "Lipsesc 20 de …": the verb and the noun
// agree with the count.
QString lipsesc(qint64 n, const QString &singular, const QString &plural);
// "B) 45%" of a section chip.
QString chipSectiune(const json::object &sectiune);

bool exista(const json::object &tip);
bool implementat(const json::object &tip);

// How a kind's state is drawn: a check, a cross, an empty circle.
enum class Stare { Exista, LipsaObligatoriu, Lipsa };
Stare stare(const json::object &tip);

// The card's state line: "2 docs · 2026-03-14 10:22:05", "OBLIG · lipsește"
// or the importance in upper case.
QString liniaCard(const json::object &tip);

// The card's shortcut for a kind, by the first rule that applies.
enum class Scurtatura {
    Niciuna,   // the kind exists, or it is made but no template was listed
    Incarcare, // only ever uploaded as a scan
    Genereaza, // its template is at hand
    InLucru,   // not made by the platform yet
};
struct Alegere {
    Scurtatura fel = Scurtatura::Niciuna;
    json::object sablon; // Genereaza: the template of the kind
};
Alegere scurtatura(const json::object &tip, const QList<json::object> &sabloane);

// --- the status page ---

// "OBLIG", "RECOM" or "opt"; an absent importance is optional.
QString insigna(const json::object &tip);
// "" for none, "1 doc", "3 docs".
QString documente(qint64 nr);
// The date of "ultima_data" without its time; "" when there is none.
QString dataFaraOra(const json::object &tip);
// Whether the page offers "Generează acum" for the kind.
bool genereazaAcum(const json::object &tip);

} // namespace PortofoliuStadiu
