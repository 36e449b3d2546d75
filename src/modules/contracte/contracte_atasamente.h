#pragma once
// The text modules attached to a contract, letter or minutes: the items of
// the back end's `get_module` reply, in its order, and the list that
// `set_module` takes in their place as a whole. Every list built here is
// numbered anew from 0 in the shown order, so the stored order is always
// the one on screen whatever `ordine` values came in.
#include "core/json/json_read.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_services.h"

#include <QList>
#include <optional>

namespace Contracte {

class ListaAtasamente {
public:
    ListaAtasamente() = default;
    explicit ListaAtasamente(QList<json::object> items)
        : m_items(std::move(items))
    {}
    // The items of a `get_module` reply: its `data` list when `success` is
    // exactly true (an empty list for a null `data`); none otherwise, or when
    // `data` is not a list.
    static std::optional<ListaAtasamente> dinRaspuns(const json::object &reply);

    // An item's module: `modul_id`, else `id` when that is missing or null,
    // read as a whole number whether it came as a number or as digits.
    static std::optional<qint64> idModul(const json::object &item);
    // An item's `ordine`, 0 when missing or unreadable.
    static qint64 ordine(const json::object &item);

    const QList<json::object> &items() const { return m_items; }
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool contine(qint64 modulId) const;
    // The library's modules not attached yet, in library order.
    QList<ModulContract> neatasate(const QList<ModulContract> &biblioteca) const;

    // What `set_module` gets: the items in order, numbered from 0 (an item
    // without a readable module id is left out: it cannot be named).
    QList<ModulAtasat> lista() const;
    // The list with `modulId` appended at the end.
    QList<ModulAtasat> cuAdaugat(qint64 modulId) const;
    // The list without the item at `pos`.
    QList<ModulAtasat> fara(int pos) const;
    // A drag from `from` onto the gap before `to` (both counted before the
    // move; `to` may be size()): the entry lands at `to` moving up and at
    // `to` - 1 moving down. False when nothing moves.
    bool muta(int from, int to);
    // The entry at `pos` one place up (-1) or down (+1).
    bool mutaCu(int pos, int delta);
    // The new position of an entry moved by muta(from, to).
    static int pozitieNoua(int from, int to) { return from < to ? to - 1 : to; }

private:
    QList<json::object> m_items;
};

} // namespace Contracte
