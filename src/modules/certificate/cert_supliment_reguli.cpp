// The supplement's pure rules: padding, names, dates, levels, page-2 choice
// and file name.
#include "modules/certificate/cert_supliment_reguli.h"

#include "documents/document_output.h"

#include <QRegularExpression>

namespace Certificate::Supliment {

// Turns a certificate's JSON record into the texts printed on the supplement and settles what its
// second page holds. The functions keep no changing state and do no I/O, so a result depends on
// the arguments alone. Absent or unusable input comes back as an empty value or a fallback, not as
// an exception raised here. The full name is read through this trimming accessor; the file name
// goes to the raw values instead.
QString camp(const json::object &certificat, std::string_view key) { return jr::text(certificat, key).trimmed(); }

QString _digits(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The range test accepts ASCII digits only; QChar::isDigit would also let through digits
        // of other scripts.
        if (c >= u'0' && c <= u'9')
            out += c;
    }
    return out;
}

// Letters and spaces go before the padding is counted: "RO 1234567" leaves seven digits and
// becomes "---1234567".
QString _cifPad(const QString &text) { return _digits(text).rightJustified(10, u'-'); }

QString _numeComplet(const json::object &certificat)
{
    // A filled full-name field wins outright; the separate parts are not consulted then.
    const QString np = camp(certificat, "nume_prenume");
    if (!np.isEmpty())
        return np.toUpper();
    QStringList parts;
    const QString nume = camp(certificat, "nume");
    const QString initiala = camp(certificat, "initiala");
    const QString prenume = camp(certificat, "prenume");
    if (!nume.isEmpty())
        parts << nume;
    if (!initiala.isEmpty())
        parts << (initiala.endsWith(u'.') ? initiala : initiala + u'.'); // "A." is already written with its dot
    if (!prenume.isEmpty())
        parts << prenume;
    // Only non-empty parts were collected, so a missing one leaves no double space: "Popescu",
    // "A", "Ion" gives "POPESCU A. ION".
    return parts.join(u' ').toUpper();
}

DataLinie dataEliberarii(const QString &text)
{
    // Anchored at the start only, so a timestamp such as "2026-06-15T10:00" also matches and
    // yields "26", "06", "15".
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const auto m = iso.match(text);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).right(2), m.captured(2), m.captured(3)};
}

json::object niveluri(const json::value *v)
{
    if (!v)
        return {};
    if (v->is_object())
        return v->as_object();
    if (v->is_string() && !v->as_string().empty()) {
        const auto &s = v->as_string();
        const auto parsed = jr::parse(QByteArray(s.data(), qsizetype(s.size())));
        // Valid JSON of another kind, such as "[1]", falls through to the empty object.
        if (parsed && parsed->is_object())
            return parsed->as_object();
    }
    return {};
}

Pagina2 alegePagina2(const std::optional<json::object> &grila, bool imagineDisponibila)
{
    if (grila) {
        // A grid object whose "randuri" is missing or empty counts as no grid, and the picture
        // gets its turn.
        const json::array *randuri = jr::arrayAt(*grila, "randuri");
        if (randuri && !randuri->empty())
            return Pagina2::Grila;
    }
    return imagineDisponibila ? Pagina2::Imagine : Pagina2::Nimic;
}

std::optional<QString> caleImagine(const QString &subtip)
{
    if (subtip != u"oral_ro" && subtip != u"strain" && subtip != u"digital")
        return std::nullopt;
    return QStringLiteral(":/assets/cert_competente/supliment_cap3_%1.jpg").arg(subtip);
}

QString numeFisier(const json::object &certificat, const QDateTime &cand)
{
    QString nume;
    if (auto np = jr::textOpt(certificat, "nume_prenume"))
        nume = *np;
    else if (auto n = jr::textOpt(certificat, "nume"))
        nume = *n;
    else if (auto c = jr::textOpt(certificat, "cnp"))
        nume = *c;
    else
        nume = QStringLiteral("elev");
    // The digital-competence supplement is no language supplement.
    const bool digital = jr::text(certificat, "subtip") == QLatin1String("digital");
    return (digital ? QStringLiteral("Supliment_competente_digitale_") : QStringLiteral("Supliment_lingvistic_"))
           + DocumentOutput::curataNume(nume) + u'_' + cand.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".pdf");
}

} // namespace Certificate::Supliment
