// The canteen's menus on the sample platform, for the canteen account only:
// a catalogue of components with their price histories (the current price
// is the one of the latest date; one component has none yet), menus of
// today (one without a title, one with a stored act whose name holds blanks
// and diacritics), yesterday, last week and tomorrow; saving and deleting
// menus, components and prices, and the stored act. Menu dates are days
// from today, fixed at first use; a menu's prices are those valid on its day.
#include "sample_platform.h"

#include "core/clock.h"
#include "documents/pdf/pdf_document.h"

#include <QDate>

#include <algorithm>
#include <functional>
#include <memory>

namespace json = boost::json;
using sample::str;
using sample::text;

namespace {

// Compared as a whole with the account of each request in the registration at the end.
const QString kCantina = QStringLiteral("velatro3:cantina");

// The module's records live beside its handlers, not in the shared state.
struct State {
    json::object data;
    bool loaded = false;
    // One counter serves new menus, components and prices. It is raised before use, so the first
    // new id is 101, which stays unique as long as the fixture's ids do not go above 100.
    qint64 next = 100;
};

json::object &meniu(State &st)
{
    // The fixture is read once for each State; afterwards every handler sees the changes made by
    // the others.
    if (!st.loaded) {
        st.loaded = true;
        st.data = SamplePlatform::fixture(QStringLiteral("cantina_meniu.json")).as_object();
        for (json::value &v : st.data["meniuri"].as_array()) {
            json::object &m = v.as_object();
            // `zi` is a distance in days, so -1 becomes yesterday's date and 0 today's. It is
            // removed afterwards, which leaves fixture menus with the same `data` field as saved
            // ones.
            const QDate d = Clock::today().addDays(m.at("zi").to_number<int>());
            m["data"] = str(d.toString(QStringLiteral("yyyy-MM-dd")));
            m.erase("zi");
        }
    }
    return st.data;
}

// A missing or non-object body reads as empty, so that handlers refuse it through their own field
// checks.
json::object body(const fake::Request &r)
{
    return r.json && r.json->is_object() ? r.json->as_object() : json::object();
}
qint64 idOf(const json::object &o, const char *k) { return text(o.if_contains(k)).toLongLong(); }
double num(const json::value *v) { return text(v).toDouble(); }

// `key` names the id field, so one search serves menus, components and prices. The pointer leads
// into the stored array and holds only until that array grows or loses an element.
json::object *gaseste(json::array &a, const char *key, qint64 id)
{
    for (json::value &v : a) {
        if (v.is_object() && idOf(v.as_object(), key) == id)
            return &v.as_object();
    }
    return nullptr;
}

// A component's prices, newest valid-from date first.
std::vector<json::object> preturi(State &st, qint64 id)
{
    // The prices are copies, so callers may change or empty them without touching the stored
    // history.
    std::vector<json::object> out;
    for (const json::value &v : meniu(st)["preturi"].as_array()) {
        if (idOf(v.as_object(), "id_componenta") == id)
            out.push_back(v.as_object());
    }
    std::stable_sort(out.begin(), out.end(), [](const json::object &a, const json::object &b) {
        const QString da = text(a.if_contains("data_aplicare")), db = text(b.if_contains("data_aplicare"));
        // Dates written as yyyy-MM-dd sort as text in calendar order. On the same date the higher
        // id comes first, so the price added later is the one in force.
        return da != db ? da > db : idOf(a, "id_cpret") > idOf(b, "id_cpret");
    });
    return out;
}

// The price valid on `zi` (the latest one when none was valid yet), 0 without any.
double pretLa(State &st, qint64 id, const QString &zi)
{
    const std::vector<json::object> p = preturi(st, id);
    for (const json::object &o : p) {
        // With the newest first, the first price not after `zi` is the valid one. For prices
        // starting on days 1 and 10, day 5 takes the first and day 12 the second; day 0 falls
        // through to the latest, that of day 10. An empty `zi` takes the latest at once.
        if (zi.isEmpty() || text(o.if_contains("data_aplicare")) <= zi)
            return num(o.if_contains("pret"));
    }
    return p.empty() ? 0 : num(p.front().if_contains("pret"));
}

// The menu's components with the prices of its day, and their total.
std::pair<json::array, double> compunere(State &st, const json::object &m)
{
    json::array out;
    double total = 0;
    const QString zi = text(m.if_contains("data"));
    // at() throws when the list is missing, so every stored menu needs `componente`, even if
    // empty.
    for (const json::value &id : m.at("componente").as_array()) {
        json::object *c = gaseste(meniu(st)["componente"].as_array(), "id_componenta", id.to_number<qint64>());
        // An id without a component is left out of both the rows and the total, whereas a
        // component without prices keeps its row at 0.
        if (!c)
            continue;
        const double pret = pretLa(st, id.to_number<qint64>(), zi);
        total += pret;
        out.push_back(json::object{
            {"id_componenta", c->at("id_componenta")}, {"denumire", c->at("denumire")}, {"um", c->at("um")}, {"pret", pret}});
    }
    return {out, total};
}

// The stored board decision of the sample: a one-page PDF made at first use.
QByteArray actExemplu(const json::object &m)
{
    pdf::Document doc;
    pdf::Section &s = doc.addSection(pdf::PageSetup::a4Portrait(56));
    // The decision number comes from the menu, so the page matches the record it is attached to.
    s.body = {pdf::text(QStringLiteral("HOTĂRÂREA CONSILIULUI DE ADMINISTRAȚIE nr. ") + text(m.if_contains("ca_nr")),
                        pdf::style(14, true)),
              pdf::spacer(12), pdf::text(QStringLiteral("Se aprobă prețurile meniului cantinei."), pdf::style(11))};
    return doc.toPdf();
}

fake::Reply lista(const fake::Request &r, State &st)
{
    const json::object b = body(r);
    const QString deLa = text(b.if_contains("de_la")), panaLa = text(b.if_contains("pana_la"));
    std::vector<json::object> rows;
    for (const json::value &v : meniu(st)["meniuri"].as_array()) {
        const json::object &m = v.as_object();
        const QString zi = text(m.if_contains("data"));
        // An empty bound leaves that side open, and both ends are included. Comparing text is
        // enough because the dates are all yyyy-MM-dd.
        if ((!deLa.isEmpty() && zi < deLa) || (!panaLa.isEmpty() && zi > panaLa))
            continue;
        // Totals are not stored but worked out at each request, so a price edited later also
        // changes the total of menus already saved.
        const auto [componente, total] = compunere(st, m);
        // The list gives the total as text with two decimals, 12.5 as "12.50", while the single
        // menu gives it as a number. The count covers only components that were found.
        rows.push_back(json::object{{"id_meniu", m.at("id_meniu")},
                                    {"data", m.at("data")},
                                    {"titlu", m.at("titlu")},
                                    {"nr_componente", qint64(componente.size())},
                                    {"total", str(QString::number(total, 'f', 2))}});
    }
    // Newest day first, and the day's menus in the order they were made.
    std::stable_sort(rows.begin(), rows.end(), [](const json::object &a, const json::object &c) {
        return text(a.if_contains("data")) > text(c.if_contains("data"));
    });
    json::array out;
    for (json::object &o : rows)
        out.push_back(std::move(o));
    return sample::ok(json::object{{"meniuri", out}});
}

fake::Reply get(const fake::Request &r, State &st)
{
    json::object *m = gaseste(meniu(st)["meniuri"].as_array(), "id_meniu", idOf(body(r), "id_meniu"));
    if (!m)
        return sample::refused(QStringLiteral("Meniul nu există."));
    const auto [componente, total] = compunere(st, *m);
    // The detail tells only whether an act exists; its content is fetched by the separate act
    // action.
    const bool act = m->contains("act");
    json::object detaliu{{"titlu", m->at("titlu")}, {"continut", m->at("continut")}, {"data", m->at("data")},
                         {"ca_nr", m->at("ca_nr")}, {"ca_data", m->at("ca_data")},   {"are_act", act ? 1 : 0}};
    return sample::ok(json::object{{"meniu", detaliu}, {"componente", componente}, {"total", total}});
}

fake::Reply save(const fake::Request &r, State &st)
{
    const json::object b = body(r);
    const QString zi = text(b.if_contains("data"));
    // The form is checked because the list filter, the sorting and the price search all compare
    // this date as text.
    if (!QDate::fromString(zi, QStringLiteral("yyyy-MM-dd")).isValid())
        return sample::refused(QStringLiteral("Data meniului lipsește sau nu este validă."));
    const json::value *ids = b.if_contains("componente");
    // The list has to be present, but it may be empty: such a menu has a total of 0.
    if (!ids || !ids->is_array())
        return sample::refused(QStringLiteral("Lista componentelor lipsește."));
    json::array &meniuri = meniu(st)["meniuri"].as_array();
    json::object *m = nullptr;
    // The presence of the key decides, not its value: a request with an unknown `id_meniu` is
    // refused and doesn't create a menu.
    if (b.contains("id_meniu")) {
        m = gaseste(meniuri, "id_meniu", idOf(b, "id_meniu"));
        if (!m)
            return sample::refused(QStringLiteral("Meniul nu există."));
    } else {
        meniuri.push_back(json::object{{"id_meniu", ++st.next}});
        // Taken only after the append, which may move the menus already in the array.
        m = &meniuri.back().as_object();
    }
    (*m)["data"] = str(zi);
    // These keys are written even when the request lacks them, because the list and the detail
    // read them with at(). The request's `observatii` is stored as `continut`, the name under
    // which the detail gives it back.
    for (const char *k : {"titlu", "ca_nr", "ca_data"})
        (*m)[k] = str(text(b.if_contains(k)));
    (*m)["continut"] = str(text(b.if_contains("observatii")));
    json::array componente;
    for (const json::value &id : ids->as_array()) {
        // Anything that isn't a number is dropped, since compunere converts each stored id with
        // to_number.
        if (id.is_number())
            componente.push_back(id.to_number<qint64>());
    }
    (*m)["componente"] = std::move(componente);
    // A request without a file leaves the act already stored as it is.
    if (b.contains("act_base64")) {
        if (text(b.if_contains("act_mime")) != QLatin1String("application/pdf"))
            return sample::refused(QStringLiteral("ACT-ul trebuie să fie PDF."));
        (*m)["act"] = json::object{{"fisier", str(text(b.if_contains("act_nume")))}, {"base64", b.at("act_base64")}};
    }
    return sample::ok(json::object{{"id_meniu", m->at("id_meniu")}});
}

fake::Reply sterge(const fake::Request &r, State &st)
{
    json::array &meniuri = meniu(st)["meniuri"].as_array();
    const qint64 id = idOf(body(r), "id_meniu");
    // The search keeps an iterator rather than a pointer because erase() needs one.
    const auto it = std::find_if(meniuri.begin(), meniuri.end(),
                                 [id](const json::value &v) { return idOf(v.as_object(), "id_meniu") == id; });
    if (it == meniuri.end())
        return sample::refused(QStringLiteral("Meniul nu există."));
    meniuri.erase(it);
    return sample::ok();
}

fake::Reply act(const fake::Request &r, State &st)
{
    json::object *m = gaseste(meniu(st)["meniuri"].as_array(), "id_meniu", idOf(body(r), "id_meniu"));
    if (!m || !m->contains("act"))
        return sample::refused(QStringLiteral("Meniul nu are ACT atașat."));
    json::object &a = (*m)["act"].as_object();
    // An uploaded act already has its content. One without it gets the sample PDF on the first
    // request, and that is kept in the menu, so later requests return the same bytes.
    if (!a.contains("base64"))
        a["base64"] = str(QString::fromLatin1(actExemplu(*m).toBase64()));
    return sample::ok(json::object{{"fisier", a.at("fisier")}, {"continut_base64", a.at("base64")}});
}

fake::Reply componente(const fake::Request &, State &st)
{
    std::vector<json::object> rows;
    for (const json::value &v : meniu(st)["componente"].as_array()) {
        // A copy, so that the computed `pret_curent` is not stored with the component, where the
        // next price change would make it stale.
        json::object c = v.as_object();
        // The empty day asks pretLa for the price of the latest date; a component without any
        // price shows 0.
        c["pret_curent"] = pretLa(st, idOf(c, "id_componenta"), QString());
        rows.push_back(std::move(c));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const json::object &a, const json::object &b) {
        // The comparison follows the locale, so names with diacritics stand where a reader expects
        // them and not after "z".
        return text(a.if_contains("denumire")).localeAwareCompare(text(b.if_contains("denumire"))) < 0;
    });
    json::array out;
    for (json::object &o : rows)
        out.push_back(std::move(o));
    return sample::ok(json::object{{"componente", out}});
}

fake::Reply componentaSave(const fake::Request &r, State &st)
{
    const json::object b = body(r);
    // Trimmed before the test, so a name made only of blanks is refused as well.
    const QString den = text(b.if_contains("denumire")).trimmed();
    if (den.isEmpty())
        return sample::refused(QStringLiteral("Denumirea componentei lipsește."));
    const qint64 id = ++st.next;
    // A new component starts without prices and counts as 0 in menus until one is saved for it.
    meniu(st)["componente"].as_array().push_back(
        json::object{{"id_componenta", id}, {"denumire", str(den)}, {"um", str(text(b.if_contains("um")).trimmed())}});
    return sample::ok(json::object{{"id_componenta", id}});
}

fake::Reply istoric(const fake::Request &r, State &st)
{
    json::array out;
    // The order is that of preturi, newest first. The component's id is removed from the copies
    // only, as the caller already knows it.
    for (json::object &p : preturi(st, idOf(body(r), "id_componenta"))) {
        p.erase("id_componenta");
        out.push_back(std::move(p));
    }
    return sample::ok(json::object{{"preturi", out}});
}

fake::Reply pretSave(const fake::Request &r, State &st)
{
    const json::object b = body(r);
    const qint64 comp = idOf(b, "id_componenta");
    // Checked before anything is written, so no price can be added for a component that doesn't
    // exist.
    if (!gaseste(meniu(st)["componente"].as_array(), "id_componenta", comp))
        return sample::refused(QStringLiteral("Componenta nu există."));
    const json::value *pret = b.if_contains("pret");
    // The price has to be a JSON number; one sent as text is refused. 0 is accepted, a negative
    // price is not.
    if (!pret || !pret->is_number() || num(pret) < 0)
        return sample::refused(QStringLiteral("Prețul nu este valid."));
    const QString zi = text(b.if_contains("data_aplicare"));
    if (!QDate::fromString(zi, QStringLiteral("yyyy-MM-dd")).isValid())
        return sample::refused(QStringLiteral("Data de aplicare nu este validă."));
    // All the checks on the price and its date are behind this point, so a request they refuse
    // leaves the history as it was.
    json::array &all = meniu(st)["preturi"].as_array();
    json::object *p = nullptr;
    if (b.contains("id_cpret")) {
        p = gaseste(all, "id_cpret", idOf(b, "id_cpret"));
        if (!p)
            return sample::refused(QStringLiteral("Prețul nu există."));
    } else {
        // A new price gets its id and component here; the amount and date are set below for new
        // and edited prices alike.
        all.push_back(json::object{{"id_cpret", ++st.next}, {"id_componenta", comp}});
        p = &all.back().as_object();
    }
    (*p)["pret"] = *pret;
    (*p)["data_aplicare"] = str(zi);
    return sample::ok(json::object{{"id_cpret", p->at("id_cpret")}});
}

// The last price of a component that a menu uses stays: the menu's total rests on it.
fake::Reply pretSterge(const fake::Request &r, State &st)
{
    json::array &all = meniu(st)["preturi"].as_array();
    const qint64 id = idOf(body(r), "id_cpret");
    const auto it = std::find_if(all.begin(), all.end(),
                                 [id](const json::value &v) { return idOf(v.as_object(), "id_cpret") == id; });
    if (it == all.end())
        return sample::refused(QStringLiteral("Prețul nu există."));
    const qint64 comp = idOf(it->as_object(), "id_componenta");
    bool folosita = false;
    // Menus of every date count, past ones too, since their totals are worked out anew at each
    // request.
    for (const json::value &m : meniu(st)["meniuri"].as_array()) {
        for (const json::value &c : m.as_object().at("componente").as_array())
            folosita = folosita || c.to_number<qint64>() == comp;
    }
    // The count is taken before erasing, so 1 means that this very price is the last. With two
    // prices either may go, and a component in no menu may lose its last one.
    if (folosita && preturi(st, comp).size() == 1)
        return sample::refused(QStringLiteral("Este singurul preț al unei componente folosite în meniuri."));
    // The iterator still holds here, because the checks above only read the array.
    all.erase(it);
    return sample::ok();
}

const SamplePlatform::Module registration("cantina_meniu", [](SamplePlatform &platform) {
    // Each platform that installs the module gets its own State, so changes don't pass from one
    // platform to another. The handlers share it, and it lives as long as any of them.
    auto st = std::make_shared<State>();
    auto on = [&platform, st](const char *action, std::function<fake::Reply(const fake::Request &, State &)> fn) {
        platform.handle(SamplePlatform::secretariat, QString::fromLatin1(action),
                        [st, fn = std::move(fn)](const fake::Request &r, SamplePlatform &sp) {
                            // The account is checked here for all the actions, before the fixture
                            // is even loaded, so the functions above carry no check of their own
                            // and have to be registered through `on`.
                            if (sp.accountOf(r) != kCantina)
                                return sample::refused(QStringLiteral("Acces permis doar administratorului cantinei."));
                            return fn(r, *st);
                        });
    };
    on("cantina_meniuri", lista);
    on("cantina_meniu_get", get);
    on("cantina_meniu_save", save);
    on("cantina_meniu_sterge", sterge);
    on("cantina_meniu_act", act);
    on("cantina_componente", componente);
    on("cantina_componenta_save", componentaSave);
    on("cantina_componenta_preturi", istoric);
    on("cantina_componenta_pret_save", pretSave);
    on("cantina_componenta_pret_sterge", pretSterge);
});

} // namespace
