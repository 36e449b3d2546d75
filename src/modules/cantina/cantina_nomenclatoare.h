#pragma once
// What the canteen's invoices name, as rules without widgets: the products
// for sale (row text, lock, the save map), the supplier settings and the
// invoice series (the eight keys, the next number), and the payers (the one
// table of the form's fields with their checks, the save map, the list's
// subtitle, the linked students). The screens only lay these out.
#include <boost/json.hpp>

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace json = boost::json;

namespace Cantina {

// ---- products ----

// On an invoice already (1 or true): locked against editing and deletion.
bool facturat(const json::object &produs);
// "<pret> RON[ / <um>] · TVA <cota_tva>%".
QString produsSubtitlu(const json::object &produs);
// What the product dialog typed.
struct ProdusTastat {
    QString denumire, um, pret, cotaTva;
};
// The dialog's texts for a record (none: a new product, rate "21").
ProdusTastat produsInitial(const json::object *produs);
// The save map in the server's order, or the refusal to show in orange.
struct Rezultat {
    std::optional<json::object> map;
    QString refuz;
};
Rezultat produsDeSalvat(const json::object *produs, const ProdusTastat &t);

// ---- supplier settings and series ----

// The seven typed keys of the settings form, in its order (the bank apart).
const QList<const char *> &cheiSetari();
// The body of `cantina_setari_set`: each text trimmed, the IBAN cleaned.
json::object setariDeSalvat(const QHash<QString, QString> &texte, const QString &banca);
// The series dialog's save map, or its refusal. `coboara` tells the caller
// to ask first: the next number is lower than the series' own.
struct SerieRezultat {
    std::optional<json::object> map;
    QString refuz;
    bool coboara = false;
};
SerieRezultat serieDeSalvat(const json::object *serie, const QString &text, const QString &nextNr, bool activ);
bool serieActiva(const json::object &serie);
QString serieSubtitlu(const json::object &serie);

// ---- payers ----

enum class TipCamp { PF, PJ, Ambele };
enum class Verificare { Niciuna, Cnp, Cui };
// One field of the payer form, in the form's order.
struct CampClient {
    const char *key;
    QString label;
    TipCamp tip;
    bool obligatoriu = false;
    Verificare verificare = Verificare::Niciuna;
    bool numeric = false;
    // Drawn beside the field before it.
    bool alaturi = false;
    // A separator above the field.
    bool separator = false;
};
const QList<CampClient> &campuriClient();
// The 18 text keys, in the order of the payer record.
const QList<const char *> &cheiClient();
QString tipClient(const json::object &client);

std::optional<QString> validCnp(const QString &text);
std::optional<QString> validCui(const QString &text);
// The message under a field of the shown type at save, or none.
std::optional<QString> mesajCamp(const CampClient &camp, const QString &text);

// A linked student, as the form holds and sends it.
json::object elevDinClient(const json::object &elev);  // from cantina_client_get
json::object elevDinCautare(const json::object &elev); // from the student search
QString numeElev(const json::object &rezultat);        // nume, initiala, prenume
// The save map: `tip`, `id_client` when the record has one, the 18 keys
// trimmed (the other type's keys empty; a PF keeps the `denumire` it was
// opened with), `elevi`.
json::object clientDeSalvat(const QString &tip, const json::object *client, const QHash<QString, QString> &texte,
                            const json::array &elevi);
// The list row's subtitle: CUI and CAEN or CNP, then the students.
QString clientSubtitlu(const json::object &client);

} // namespace Cantina
