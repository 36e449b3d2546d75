/*
 * Reads the attached modules from a reply, reorders them and builds the numbered lists to send
 * back. Only muta and mutaCu change the held items; cuAdaugat and fara return a new list and leave
 * them alone. Positions count the held items, including those without a readable id, which drop
 * out only in lista().
 */
#include "modules/contracte/contracte_atasamente.h"

#include "core/json/json_fields.h"

namespace Contracte {

std::optional<ListaAtasamente> ListaAtasamente::dinRaspuns(const json::object &reply)
{
    if (!jr::isTrue(reply.if_contains("success")))
        return std::nullopt;
    const json::value *data = reply.if_contains("data");
    if (!data || data->is_null())
        return ListaAtasamente();
    if (!data->is_array())
        return std::nullopt;
    return ListaAtasamente(jr::objects(data->as_array()));
}

// A modul_id that is present but unreadable gives none; `id` is not tried then.
std::optional<qint64> ListaAtasamente::idModul(const json::object &item)
{
    const json::value *v = item.if_contains("modul_id");
    if (!v || v->is_null())
        v = item.if_contains("id");
    return jr::wholeOpt(v);
}

qint64 ListaAtasamente::ordine(const json::object &item)
{
    return jr::wholeOpt(item.if_contains("ordine")).value_or(0);
}

// An item without a readable id equals no number, so it never matches.
bool ListaAtasamente::contine(qint64 modulId) const
{
    return std::any_of(m_items.begin(), m_items.end(), [modulId](const json::object &o) { return idModul(o) == modulId; });
}

QList<ModulContract> ListaAtasamente::neatasate(const QList<ModulContract> &biblioteca) const
{
    QList<ModulContract> out;
    for (const ModulContract &m : biblioteca) {
        if (m.id && !contine(*m.id))
            out.append(m);
    }
    return out;
}

QList<ModulAtasat> ListaAtasamente::lista() const
{
    QList<ModulAtasat> out;
    out.reserve(m_items.size());
    for (const json::object &o : m_items) {
        // Numbered by what is already in `out`, so a skipped item leaves no gap: ids 5, none, 9
        // become (5, 0) and (9, 1).
        if (const auto id = idModul(o))
            out.append(ModulAtasat{*id, qint64(out.size())});
    }
    return out;
}

QList<ModulAtasat> ListaAtasamente::cuAdaugat(qint64 modulId) const
{
    QList<ModulAtasat> out = lista();
    out.append(ModulAtasat{modulId, qint64(out.size())});
    return out;
}

// Removes from a copy before numbering, because `pos` counts unreadable items too. A position out
// of range gives the full list.
QList<ModulAtasat> ListaAtasamente::fara(int pos) const
{
    ListaAtasamente rest(*this);
    if (pos >= 0 && pos < rest.m_items.size())
        rest.m_items.removeAt(pos);
    return rest.lista();
}

bool ListaAtasamente::muta(int from, int to)
{
    const int n = int(m_items.size());
    if (from < 0 || from >= n || to < 0 || to > n)
        return false;
    const int dest = pozitieNoua(from, to);
    // Both gaps beside the entry, `to` = from and `to` = from + 1, leave it in place.
    if (dest == from)
        return false;
    m_items.move(from, dest);
    return true;
}

bool ListaAtasamente::mutaCu(int pos, int delta)
{
    // Moving down needs one more, as pozitieNoua takes one off: pos 1, delta 1 gives gap 3 and
    // position 2. For the last entry the gap exceeds the size and muta refuses.
    const int to = delta < 0 ? pos + delta : pos + delta + 1;
    return muta(pos, to);
}

} // namespace Contracte
