#pragma once
// The documents the server renders for the register and the staffing: their
// file names and the texts of the staffing kinds.
#include <QString>

namespace Condica {

// "condica_cadre_2024-2025_bc.pdf".
QString numeCondica(const QString &tip, qint64 an, const QString &cod);
// The kind with everything but ASCII letters, digits, "_" and "-" made "_",
// then the years and the county code: "incadrare_fisa_2024-2025_bc.pdf".
QString numeIncadrare(const QString &tip, qint64 an, const QString &cod);

// The texts of a staffing kind; any unknown kind reads as "incadrare".
struct TipIncadrare {
    QString titlu;     // title bar
    QString eticheta;  // heading
    QString descriere; // "" for the generic kind
};
TipIncadrare tipIncadrare(const QString &tip);

} // namespace Condica
