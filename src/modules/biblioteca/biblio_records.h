#pragma once
// The library's records and the rules its screens share: one small reader
// per record (title row, copy, fund, shelf location, digital file, access
// code), the shelf-location label, the material types, the checks of the
// title and copy editors, the request bodies in the order the server reads
// them, and the settings page's fields. The records stay the server's JSON
// maps; numbers in them are truncated to whole numbers before use.
#include <boost/json.hpp>

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace json = boost::json;

namespace Biblio {

// A number of a record truncated to a whole number (12.7 gives 12; a text
// holding a number counts too); none when absent, null or not a number.
std::optional<qint64> numOpt(const json::object &o, std::string_view key);
qint64 num(const json::object &o, std::string_view key, qint64 fallback = 0);
// The text form of a member, "" when absent or null.
QString text(const json::object &o, std::string_view key);

struct Option {
    QString value;
    QString label;
};
// The nine material types of a title, in the editor's order; the catalogue's
// filter offers the first seven.
const QList<Option> &tipuri();
QList<Option> tipuriFiltru();
// The label of a type ("" for an unknown one).
QString tipLabel(const QString &tip);
// The icon of a title row by its type.
QString tipIcon(const QString &tip);
const QList<Option> &regimuri();
const QList<Option> &stari();

// A row of the catalogue (`titluri`).
struct Titlu {
    qint64 id = 0;
    QString titlu;
    QString autorul;
    QString cota;
    QString tip;
    qint64 nrExemplare = 0;
    qint64 nrDisponibile = 0;

    static Titlu from(const json::object &o);
    // The catalogue's rows in the server's order, rows that are not objects
    // left out; the texts the rows repeat are read once.
    static QList<Titlu> list(const json::array &rows);
    bool operator==(const Titlu &) const = default;
    // The author and "CZU " + call number, the parts that are not empty joined by " • ".
    QString subtitlu() const;
    // "2/5".
    QString counts() const;
};

// A shelf location's label: room, shelf, board and side, empty parts left
// out, joined by " · "; "(fără)" when all four are empty.
QString locatieEticheta(const json::object &locatie);

struct Gestiune {
    qint64 id = 0;
    QString gestiune;
    QString responsabil;
    static Gestiune from(const json::object &o);
};

struct Locatie {
    qint64 id = 0;
    QString camera, raft, polita, fata, obs;
    static Locatie from(const json::object &o);
    QString eticheta() const;
};

// A copy of a title (`exemplare`).
struct Exemplar {
    std::optional<json::value> idRaw; // `id_exemplar` exactly as received
    qint64 id = 0;
    QString inventar;
    QString codBare;
    std::optional<qint64> idGestiune;
    std::optional<qint64> idLocatie;
    QString regim;
    QString stare;
    QString pret;
    QString dataIntrarii;
    QString documentIntrare;
    static Exemplar from(const json::object &o);
    // "Inv. 1203  ·  împrumut".
    QString cardTitlu() const;
    // "Stare: disponibil  ·  gest: …  ·  loc: …  ·  cod …"; the fund and the
    // location by the loaded lists, left out when not found there.
    QString cardSubtitlu(const QList<json::object> &gestiuni, const QList<json::object> &locatii) const;
};

// The fund's name / the location's label of a copy, "" when the copy has
// none or it is not among the loaded ones.
QString gestiuneNume(const Exemplar &e, const QList<json::object> &gestiuni);
QString locatieNume(const Exemplar &e, const QList<json::object> &locatii);

// --- title editor ---
struct CampTitlu {
    const char *key;
    QString label;
};
// The thirteen text fields of a title, in the order they are saved.
const QList<CampTitlu> &campuriTitlu();
// The publication year's message, none when acceptable (empty included).
std::optional<QString> valideazaAn(const QString &an, int anCurent);
// The body of a title save: `id_titlu` when known, `tip`, `vizibil`, `force`
// when forced, then the thirteen texts trimmed, in their order.
json::object titluBody(std::optional<qint64> idTitlu, const QString &tip, bool vizibil, bool force, const QStringList &texte);

// --- copy editor ---
enum class ModExemplar { Nou, Editare, Duplicare };
struct ExemplarForm {
    QString inventar;
    QString codBare;
    std::optional<qint64> idGestiune;
    std::optional<qint64> idLocatie;
    QString regim = QStringLiteral("imprumut");
    QString stare = QStringLiteral("disponibil");
    QString pret;
    QString dataIntrarii;
    QString documentIntrare;
};
// The editor's starting values for the mode; `nextInventar` for a new copy
// and a duplicate (none when it could not be fetched).
ExemplarForm startExemplar(ModExemplar mod, const Exemplar *e, std::optional<qint64> nextInventar);
QString titluDialogExemplar(ModExemplar mod);
bool eDataValida(const QString &s);
// The first failing check's message, in order: inventory number, date, price.
std::optional<QString> verificaExemplar(const ExemplarForm &f);
// The save body, keys in the server's order; the ids null for "—" and the
// price with its comma as a point.
json::object exemplarBody(const std::optional<json::value> &idExemplar, qint64 idTitlu, const ExemplarForm &f);

// --- funds and locations ---
// The save map: the id as listed when editing, then the fields trimmed.
json::object listaBody(const char *idKey, const std::optional<json::value> &id, const QList<const char *> &keys,
                       const QStringList &texte);

// --- digital files ---
// "1.5 MB", "2 KB", "512 B".
QString marime(qint64 bytes);
// "PDF · 2 KB · 3 cod(uri)".
QString fisierSubtitlu(const json::object &fisier);
// The small print under a code: "valabil până …", then the accesses and the
// session length when limited.
QString codDetalii(const json::object &cod);
// The days of validity (7 when blank or not a whole number) and the optional
// fields (none when blank or not a whole number) of "Emite cod".
std::optional<qint64> intreg(const QString &s);

// --- settings ---
struct Setare {
    const char *key;
    QString label;
    bool intreg;
    bool multiLinie;
};
const QList<Setare> &setari();
// The settings body in the order of the fields; an integer field that is
// not blank and not a whole number is refused with a message naming it.
struct SetariBody {
    std::optional<json::object> body;
    QString eroare;
};
SetariBody setariBody(const QStringList &texte);

} // namespace Biblio
