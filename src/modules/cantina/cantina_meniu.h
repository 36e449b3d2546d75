#pragma once
// The rules of the canteen's menus, without widgets: the texts of a menu row
// and of its delete question, the ticked components as an ordered set and
// the menu's total over them, the editor's save map, the new component with
// its optional first price, a component's price history rows and the price
// save map, the stored act's file name and the 2 MiB bound of a new act.
#include "modules/cantina/cantina_bani.h"

#include <boost/json.hpp>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace json = boost::json;

namespace Cantina {

// A server id read as a number and made whole; none when absent or unreadable.
std::optional<qint64> idDin(const json::object &o, std::string_view key);

// --- the menu list ---
// "dd.MM.yyyy", then " · <titlu>" when the menu has a title.
QString meniuTitlu(const json::object &meniu);
// "<nr_componente> componente" (0 when missing).
QString meniuSubtitlu(const json::object &meniu);
// The total's money text with " Lei".
QString meniuTotal(const json::object &meniu);
// The title, else "din <dd.MM.yyyy>".
QString etichetaStergere(const json::object &meniu);
// The question's text around that label.
QString textStergere(const QString &eticheta);

// --- ticks ---
// The ids of the ticked components in the order they were ticked; ticking
// an id again after unticking it puts it last.
class Bifate {
public:
    bool contains(qint64 id) const { return m_pos.contains(id); }
    void add(qint64 id);
    void remove(qint64 id);
    // Ticks or unticks; gives the new state.
    bool toggle(qint64 id);
    const QList<qint64> &ids() const { return m_ids; }
    qsizetype size() const { return m_ids.size(); }

private:
    QList<qint64> m_ids;
    QHash<qint64, qsizetype> m_pos; // index in m_ids
};

// The component's name and, when it has one, " (<um>)".
QString numeComponenta(const json::object &c);
// The current prices of the catalogue's ticked components; a ticked id no
// longer in the catalogue counts nothing, an unreadable price 0.
Bani totalMeniu(const QList<json::object> &componente, const Bifate &bifate);

// What the editor holds when it saves.
struct MeniuTastat {
    std::optional<qint64> idMeniu;
    QString data; // ISO
    QString titlu;
    QString continut; // the stored menu's text, shown nowhere
    QString caNr;
    QString caData;                   // ISO, or "" when never picked
    std::optional<QString> actBase64; // a newly chosen act only
    std::optional<QString> actNume;
    QList<qint64> componente;
};
// Keys in order: id_meniu (stored menu only), data, titlu, observatii,
// ca_nr, ca_data, then act_base64/act_nume/act_mime for a new act, last
// componente.
json::object meniuDeSalvat(const MeniuTastat &m);

// --- the act ---
inline constexpr qsizetype actMaxBytes = 2 * 1024 * 1024;
inline bool actPrimit(qsizetype bytes) { return bytes <= actMaxBytes; }
// The stored act's name: the server's (act_meniu.pdf when it gives none),
// its characters made safe, ending in ".pdf".
QString numeAct(const json::object &raspuns);

// --- components and prices ---
// An answer or a refusal (a text shown in orange).
struct Cerere {
    std::optional<json::object> map;
    QString refuz;
};
struct ComponentaNoua {
    std::optional<json::object> componenta; // {denumire, um}
    std::optional<double> pret;             // a first price above 0, else none
    QString refuz;
};
// The new component's fields: a name is required; an empty price, 0 or less
// make no price record, a price that does not read is refused.
ComponentaNoua componentaNoua(const QString &denumire, const QString &um, const QString &pret);
// {id_componenta, pret, data_aplicare} of a first price.
json::object pretInitial(qint64 idComponenta, double pret, const QString &azi);

// A history row: "<pret> Lei · de la <dd.MM.yyyy>", the first with "  (curent)".
QString pretRand(const json::object &pret, bool curent);
// Keys in order: id_componenta, id_cpret (editing a record that has one),
// pret, data_aplicare (trimmed). An empty or unreadable price is refused.
Cerere pretDeSalvat(qint64 idComponenta, const json::object *record, const QString &pret, const QString &data);

} // namespace Cantina
