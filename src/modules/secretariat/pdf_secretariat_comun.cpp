// See pdf_secretariat_comun.h.
#include "modules/secretariat/pdf_secretariat_comun.h"

#include "core/net/api_errors.h"
#include "documents/document_output.h"

namespace SecretariatPdf {

namespace {

// Returns a reference, either into data or to gol, so both must outlive its use. Absent and null
// give gol; a text, number or list under the key throws, with the key named in the message.
const json::object &obiect(const json::object &data, std::string_view key, const json::object &gol)
{
    const json::value *v = jr::member(data, key);
    if (!v || v->is_null())
        return gol;
    if (!v->is_object())
        throw ReplyShapeError(QStringLiteral("%1 nu este un obiect").arg(QLatin1String(key.data(), qsizetype(key.size()))));
    return v->get_object();
}

pdf::BlockPtr centrat(const QString &t, const pdf::TextStyle &s) { return pdf::text(t, s, pdf::Align::Center); }

} // namespace

// Objects and lists read as empty here and do not throw, unlike in obiect(): a misplaced structure
// in a single field costs that field and not the whole document.
QString text(const json::object &o, std::string_view key)
{
    const json::value *v = jr::member(o, key);
    if (!v || v->is_null() || v->is_object() || v->is_array())
        return QString();
    return jr::text(v);
}

// Collects the members into plain texts, so the layout code does not deal with missing ones.
DateElev citeste(const json::object &data, bool cuDiscipline)
{
    // Static, so the references e and u stay good when a section is missing; every field read from
    // it then comes out empty.
    static const json::object gol;
    const json::object &e = obiect(data, "elev", gol);
    const json::object &u = obiect(data, "unitate", gol);
    DateElev d;
    d.nume = text(e, "nume_prenume");
    d.cnp = text(e, "cnp_formatat");
    // The formatted number is preferred, and the plain one is a fallback for when it is absent or
    // empty.
    if (d.cnp.isEmpty())
        d.cnp = text(e, "cnp");
    d.cnp = d.cnp.trimmed();
    d.numeClasa = text(e, "nume_clasa").trimmed();
    d.unitatePj = text(e, "unitate_pj");
    d.dataSiLoculNasterii = text(e, "data_si_locul_nasterii");
    d.nationalitatea = text(e, "nationalitatea");
    d.tata = text(e, "tata");
    d.mama = text(e, "mama");
    // The default replaces only an absent or null member. A ministry sent as "" is kept, and its
    // row prints empty.
    d.minister = jr::member(u, "minister") && !jr::member(u, "minister")->is_null() ? text(u, "minister") : ministerImplicit;
    d.cif = text(u, "cif");
    d.antet = text(u, "antet");
    d.director = text(u, "director");
    d.secretar = text(u, "secretar");
    d.anScolar = text(data, "an_scolar_label");
    // When the subjects are not wanted, the member is not even checked and the list stays empty.
    // The elements are not examined here; the table builder does that.
    if (cuDiscipline) {
        const json::value *v = jr::member(data, "discipline");
        if (v && !v->is_null()) {
            if (!v->is_array())
                throw ReplyShapeError(QStringLiteral("discipline nu este o listă"));
            d.discipline = v->get_array();
        }
    }
    return d;
}

pdf::BlockPtr antet(const DateElev &d, qreal spatiuAntet)
{
    std::vector<pdf::BlockPtr> c;
    c.push_back(centrat(QStringLiteral("ROMÂNIA"), pdf::style(12, true)));
    c.push_back(spatiu(2));
    c.push_back(centrat(d.minister, pdf::style(12, true)));
    c.push_back(spatiu(8));
    c.push_back(centrat(d.unitatePj, pdf::style(12, true)));
    c.push_back(centrat(QStringLiteral("(unitatea de învățământ)"), pdf::style(8)));
    c.push_back(spatiu(4));
    c.push_back(pdf::row({{DocumentOutput::_cifCasete(DocumentOutput::textCif(d.cif)), 0, 0}}, pdf::Spread::Center));
    c.push_back(spatiu(4));
    // A heading text of spaces only counts as none, so no blank 8 pt row is added.
    if (!d.antet.trimmed().isEmpty())
        c.push_back(centrat(d.antet, pdf::style(8)));
    c.push_back(spatiu(spatiuAntet));
    return pdf::stack(std::move(c));
}

// Both halves get the same weight, so the two signatures share the width equally. spatiuNume is
// the gap between the role and the name: 6 pt on the certificate, 4 pt on the situation.
pdf::BlockPtr semnaturi(const DateElev &d, qreal spatiuNume)
{
    auto jumatate = [spatiuNume](const QString &rol, const QString &nume) {
        return pdf::stack({centrat(rol, pdf::style(11, true)), spatiu(spatiuNume), centrat(nume, pdf::style(11, true))});
    };
    return pdf::row({{jumatate(QStringLiteral("DIRECTOR,"), d.director), 1, 0},
                     {jumatate(QStringLiteral("SECRETAR,"), d.secretar), 1, 0}});
}

// The test is whether a number was given, not whether it is nonzero: 0 prints as "0", and only an
// empty optional gives underscores.
QString numar(std::optional<qint64> nr, int underscores)
{
    return nr ? QString::number(*nr) : QString(underscores, u'_');
}

// An optional holding an invalid date is treated like an empty one; its toString() would be an
// empty text and leave no blank to write on.
QString data(std::optional<QDate> d, int underscores)
{
    return d && d->isValid() ? d->toString(QStringLiteral("dd.MM.yyyy")) : QString(underscores, u'_');
}

pdf::BlockPtr spatiu(qreal pt) { return pdf::spacer(pt); }

} // namespace SecretariatPdf
