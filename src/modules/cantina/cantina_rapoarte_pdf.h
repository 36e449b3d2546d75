#pragma once
// The canteen's four report PDFs, A4 portrait with 2 cm margins, as many
// pages as their tables need: the cash register book, the register of issued
// invoices with what was collected on them, the register of bank collections
// and the students per payer. A table over pages repeats its header row,
// every page is numbered, and the registers carry their sums from page to
// page. Static builders without I/O: the reports screen fetches the data,
// builds the header record and saves the bytes. Balances and the cash book's
// totals are printed as the server sent them; the two other registers add
// up their own rows as printed.
#include <boost/json.hpp>

#include <QByteArray>
#include <QString>

namespace json = boost::json;

class CantinaRapoartePdf {
public:
    // The header record of every report: `denumire`, `adresa`, `cif` from the
    // `cantina_antet` answer, each falling back to the settings'
    // `furnizor_denumire`, `furnizor_adresa`, `furnizor_cui` when empty (a
    // value of blanks counts as present); `telefon`, `email`, `director` from
    // the header answer alone.
    static json::object antet(const json::object &antetServer, const json::object &setari);

    // Each throws std::runtime_error when no document font is installed or the
    // document cannot be written. `deLa`/`panaLa` are ISO dates.
    static QByteArray registruCasa(const json::object &antet, const QString &deLa, const QString &panaLa, const json::object &registru);
    static QByteArray registruFacturi(const json::object &antet, const QString &deLa, const QString &panaLa,
                                      const json::array &facturi);
    static QByteArray registruBanca(const json::object &antet, const QString &deLa, const QString &panaLa, const json::array &incasari);
    static QByteArray clientiElevi(const json::object &antet, const json::object &raport);
};
