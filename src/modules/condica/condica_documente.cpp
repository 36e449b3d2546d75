/*
 * Builds the file names of the rendered PDFs and picks the screen texts of a staffing kind. Both
 * names take the school year from its first calendar year through the same helper, so they spell
 * it alike.
 */
#include "modules/condica/condica_documente.h"
#include "core/text/safe_file_name.h"

namespace Condica {

namespace {
// The year is the one in which the school year starts: 2024 gives "2024-2025".
QString ani(qint64 an) { return QStringLiteral("%1-%2").arg(an).arg(an + 1); }
} // namespace

// The three texts go into one arg() call, which fills the places in a single pass, so a "%2"
// inside tip stays plain text.
QString numeCondica(const QString &tip, qint64 an, const QString &cod)
{
    return QStringLiteral("condica_%1_%2_%3.pdf").arg(tip, ani(an), cod);
}

QString numeIncadrare(const QString &tip, qint64 an, const QString &cod)
{
    // Only the kind is cleaned; the years and the county code join it as they are.
    const QString curat = SafeFileName::part(tip);
    return QStringLiteral("%1_%2_%3.pdf").arg(curat, ani(an), cod);
}

TipIncadrare tipIncadrare(const QString &tip)
{
    if (tip == QLatin1String("incadrare_fisa"))
        return {QStringLiteral("FIȘĂ DE ÎNCADRARE"), QStringLiteral("Fișă de Încadrare"),
                QStringLiteral("Generează fișa individuală de încadrare.")};
    if (tip == QLatin1String("incadrare_proiect"))
        return {QStringLiteral("PROIECT DE ÎNCADRARE"), QStringLiteral("Proiect de Încadrare"),
                QStringLiteral("Generează raportul complet cu toate cadrele didactice, structurile, orele TC/CDS, "
                               "normele și totalurile pe fiecare disciplină.")};
    if (tip == QLatin1String("incadrare_vacante"))
        return {QStringLiteral("POSTURI VACANTE / REZERVATE"), QStringLiteral("Posturi Vacante / Rezervate"),
                QStringLiteral("Generează raportul cu posturile vacante și rezervate din unitate.")};
    return {QStringLiteral("ÎNCADRARE"), QStringLiteral("Încadrare"), QString()};
}

} // namespace Condica
