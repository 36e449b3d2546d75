#pragma once
// The lines of a canteen invoice as the editor holds them while the user
// types: each line's texts, its rate and the two ids it carries, the line
// values and the invoice totals computed from the texts on every call by
// the money rule (cantina_bani.h: each line rounded as it prints, the
// totals the sums of the lines), and the line map sent on save.
// Widget-free, so the arithmetic is tested headless.
#include "modules/cantina/cantina_bani.h"

#include <boost/json.hpp>

#include <QList>
#include <QString>
#include <optional>

namespace json = boost::json;

namespace Cantina {

// One invoice line.
struct Linie {
    QString denumire;
    QString um;
    QString cantitate = QStringLiteral("1");
    QString pret;
    double cotaTva = 21;
    std::optional<qint64> idElevSiiir;
    std::optional<qint64> idProdus; // while set, name, unit and price are read-only

    // The value without VAT, quantity × price rounded to the ban; none
    // when either text does not read or the value is beyond what is held.
    std::optional<Bani> valoare() const;
    // As shown while typing: what does not read counts as 0.
    Bani vfara() const { return valoare().value_or(0); }
    // The VAT of the rounded value, itself rounded to the ban.
    Bani vtva() const;
    // Why the line cannot be sent (its quantity or price typed but not a
    // number, or a value too large), none when it can; `nr` counts from 1.
    std::optional<QString> refuz(int nr) const;
    // "= <value with VAT> RON (TVA <VAT>)".
    QString text() const;

    // A stored line of `cantina_factura_get`; its own `cota_tva` is kept.
    static Linie dinServer(const json::object &o, double cotaImplicita);
    // The map sent in `linii`, keys in the server's order.
    json::object spreServer() const;
    // Takes a product of the picker: name (kept when it has none), unit,
    // price as the number's shortest decimal text, its id; the rate and the
    // quantity stay.
    void alegeProdus(const json::object &produs);
};

// The sums of the lines' rounded figures.
struct Totaluri {
    Bani faraTva = 0;
    Bani tva = 0;
    Bani total() const { return faraTva + tva; }
};

// The lines of one invoice, never empty once filled.
class LiniiFactura {
public:
    const QList<Linie> &linii() const { return m_linii; }
    Linie &linie(int i) { return m_linii[i]; }
    int count() const { return m_linii.size(); }
    double cota() const { return m_cota; }

    // The invoice's rate for new lines, without touching existing ones.
    void setCotaImplicita(double cota) { m_cota = cota; }
    // The rate chosen for the whole invoice: copied into every line.
    void setCota(double cota);
    // The stored lines, each with its own rate (a line without one takes
    // the invoice's); then one empty line when there is none.
    void incarca(const json::array &linii);
    void adauga();
    // Removes line `i`; when none is left, one empty line takes its place.
    void sterge(int i);
    void asiguraUna();

    Totaluri totaluri() const;
    // The first reason the lines cannot be sent, none when they can.
    std::optional<QString> refuz() const;
    json::array spreServer() const;

private:
    QList<Linie> m_linii;
    double m_cota = 21;
};

// The shortest decimal text of a number, ".0" for whole ones (10 → "10.0").
QString zecimal(double v);
// A rate's text: "21" for 21.0, "5.5" kept.
QString cotaText(double v);

} // namespace Cantina
