// The canteen's menu rules (see the header).
#include "modules/cantina/cantina_meniu.h"

#include "core/json/json_read.h"
#include "core/text/format_ro.h"
#include "modules/cantina/cantina_salvare.h"
#include "modules/cantina/cantina_valori.h"

namespace Cantina {

// There are two ways to get none: the member gives no number, or wholeOf turns the number down.
// Callers treat both as having no id.
std::optional<qint64> idDin(const json::object &o, std::string_view key)
{
    const std::optional<double> d = jr::numberOpt(jr::member(o, key));
    return d ? jr::wholeOf(*d) : std::nullopt;
}

QString meniuTitlu(const json::object &meniu)
{
    QString t = fmtRo(jr::text(meniu, "data"));
    if (const QString titlu = jr::text(meniu, "titlu"); !titlu.isEmpty())
        t += QStringLiteral(" · ") + titlu;
    return t;
}

QString meniuSubtitlu(const json::object &meniu)
{
    return FormatRo::count(jr::toInt(meniu, "nr_componente"), QStringLiteral("componentă"), QStringLiteral("componente"));
}

QString meniuTotal(const json::object &meniu) { return baniServer(meniu, "total") + QStringLiteral(" Lei"); }

// The result is set between quotes by textStergere, so an untitled menu reads there as „din
// <dd.MM.yyyy>".
QString etichetaStergere(const json::object &meniu)
{
    const QString titlu = jr::text(meniu, "titlu");
    return titlu.isEmpty() ? QStringLiteral("din ") + fmtRo(jr::text(meniu, "data")) : titlu;
}

QString textStergere(const QString &eticheta)
{
    return QStringLiteral("Meniul „") + eticheta
           + QStringLiteral("\" și TOATĂ compunerea lui (legăturile la componente) vor fi șterse DEFINITIV.\n\n"
                            "Componentele rămân în nomenclator (sunt refolosibile). Acțiunea NU poate fi anulată.\n\n"
                            "Ești sigur?");
}

// An id already ticked keeps its place. The list and the hash must always agree: m_ids[m_pos[id]]
// == id for every id held. The position is taken before the append, while size() is still the
// index the new id will get.
void Bifate::add(qint64 id)
{
    if (m_pos.contains(id))
        return;
    m_pos.insert(id, m_ids.size());
    m_ids.append(id);
}

void Bifate::remove(qint64 id)
{
    const auto it = m_pos.constFind(id);
    if (it == m_pos.cend())
        return;
    // Copied out first, because erase invalidates the iterator.
    const qsizetype at = *it;
    m_pos.erase(it);
    m_ids.removeAt(at);
    // Every id after the removed one has moved down by one, so its stored index must follow. With
    // 7, 3, 9 ticked, removing 3 leaves 7, 9 and the index of 9 goes from 2 to 1; left at 2, it
    // would point past the end of the list.
    for (qsizetype i = at; i < m_ids.size(); ++i)
        m_pos[m_ids[i]] = i;
}

bool Bifate::toggle(qint64 id)
{
    if (contains(id)) {
        remove(id);
        return false;
    }
    add(id);
    return true;
}

QString numeComponenta(const json::object &c)
{
    QString n = jr::text(c, "denumire");
    if (const QString um = jr::text(c, "um"); !um.isEmpty())
        n += QStringLiteral(" (") + um + u')';
    return n;
}

// Walks the catalogue and asks the ticks, not the other way round, so the order of ticking has no
// effect on the sum. An entry without a readable id is skipped.
Bani totalMeniu(const QList<json::object> &componente, const Bifate &bifate)
{
    Bani total = 0;
    for (const json::object &c : componente) {
        const std::optional<qint64> id = idDin(c, "id_componenta");
        if (id && bifate.contains(*id))
            total += sumaBani(c, "pret_curent").value_or(0);
    }
    return total;
}

// Keys are inserted in the order they are to be sent. Apart from the act, which may be left out,
// empty texts are still sent as empty, so clearing a field in the editor reaches the server.
json::object meniuDeSalvat(const MeniuTastat &m)
{
    json::object o;
    if (m.idMeniu)
        o["id_meniu"] = *m.idMeniu;
    o["data"] = jr::toJson(m.data);
    o["titlu"] = jr::toJson(m.titlu.trimmed());
    o["observatii"] = jr::toJson(m.continut.trimmed());
    o["ca_nr"] = jr::toJson(m.caNr.trimmed());
    o["ca_data"] = jr::toJson(m.caData.trimmed());
    // The content and the name go together or not at all; without a new act none of the three keys
    // is in the map.
    if (m.actBase64 && m.actNume) {
        o["act_base64"] = jr::toJson(*m.actBase64);
        o["act_nume"] = jr::toJson(*m.actNume);
        o["act_mime"] = "application/pdf";
    }
    json::array ids;
    for (qint64 id : m.componente)
        ids.push_back(id);
    // Always present, even as an empty array, and in the order of m.componente.
    o["componente"] = std::move(ids);
    return o;
}

QString numeAct(const json::object &raspuns)
{
    QString name = jr::text(raspuns, "fisier");
    if (name.isEmpty())
        name = QStringLiteral("act_meniu.pdf");
    // Whatever the server named it, it is opened as what it must be: a PDF.
    name = numeSigur(name, Tipar::Fisier);
    // Tested after numeSigur, so the ending holds for the final name whatever was changed in it.
    // "act.PDF" stays as it is; "act.docx" becomes "act.docx.pdf".
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

// Either refuz is set and componenta stays empty, or the other way round. The price is returned
// beside the component and not inside it, because the price record needs the component's id.
ComponentaNoua componentaNoua(const QString &denumire, const QString &um, const QString &pret)
{
    ComponentaNoua out;
    const QString den = denumire.trimmed();
    if (den.isEmpty()) {
        out.refuz = QStringLiteral("Denumirea e obligatorie.");
        return out;
    }
    // An empty price is allowed and skips the parsing, so only a text that was really typed can be
    // refused.
    if (!pret.trimmed().isEmpty()) {
        const std::optional<Bani> p = baniTastati(pret);
        if (!p) {
            out.refuz = QStringLiteral("Prețul nu este un număr valid.");
            return out;
        }
        // A price of 0 or less is no error: the component is still returned, just without a first
        // price.
        if (*p > 0)
            out.pret = spreServer(*p);
    }
    out.componenta = json::object{{"denumire", jr::toJson(den)}, {"um", jr::toJson(um.trimmed())}};
    return out;
}

// Needs the component's id, so it can be built only once the new component has one.
json::object pretInitial(qint64 idComponenta, double pret, const QString &azi)
{
    return json::object{{"id_componenta", idComponenta}, {"pret", pret}, {"data_aplicare", jr::toJson(azi)}};
}

// The caller says which row is the current one; no date is compared here.
QString pretRand(const json::object &pret, bool curent)
{
    QString t = baniServer(pret, "pret") + QStringLiteral(" Lei · de la ") + fmtRo(jr::text(pret, "data_aplicare"));
    if (curent)
        t += QStringLiteral("  (curent)");
    return t;
}

// A null record means a new price. The record is used only for its id_cpret; the price and the
// date come from the typed texts. Any price that reads is accepted, while componentaNoua makes no
// record for 0 or less.
Cerere pretDeSalvat(qint64 idComponenta, const json::object *record, const QString &pret, const QString &data)
{
    Cerere out;
    if (pret.trimmed().isEmpty()) {
        out.refuz = QStringLiteral("Prețul e obligatoriu.");
        return out;
    }
    // A price that does not read would be saved as 0 and could become the current one.
    const std::optional<Bani> p = baniTastati(pret);
    if (!p) {
        out.refuz = QStringLiteral("Prețul nu este un număr valid.");
        return out;
    }
    json::object o;
    o["id_componenta"] = idComponenta;
    if (record) {
        // A record without a readable id adds no key, and the map is then the same as for a new
        // price.
        if (const std::optional<qint64> id = idDin(*record, "id_cpret"))
            o["id_cpret"] = *id;
    }
    o["pret"] = spreServer(*p);
    o["data_aplicare"] = jr::toJson(data.trimmed());
    // Set only after the checks have passed, so a result with a refuz never carries a map.
    out.map = std::move(o);
    return out;
}

} // namespace Cantina
