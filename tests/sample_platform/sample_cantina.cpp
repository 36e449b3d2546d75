// The canteen of the sample school, for the canteen account only: the
// unit's header (a full one and one with empty fields, to see the fallbacks
// to the supplier settings), the settings, payers with and without
// students, invoices in every state (issued ones with and without `rest`),
// collections by bank and in cash, a cash register book long enough for two
// pages with its balances computed here, the students-per-payer report and
// the proposals, kept in memory. Dates of the fixture are days of the
// current month (or of the one before), so the default period of the
// reports finds them.
#include "sample_platform.h"
#include "sample_cantina_casa.h"
#include "sample_cantina_facturi.h"

#include "core/clock.h"

#include <QDate>

#include <algorithm>

namespace json = boost::json;
using sample::str;

namespace {

const QString kCantina = QStringLiteral("velatro3:cantina");

QString iso(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// "luna" (months from the current one) and "zi" become the record's `key` date.
void dateaza(json::array &a, const char *key)
{
    // Day 17 goes back 16 days to the 1st. The start has to be a 1st, because month.addDays(zi -
    // 1) below counts from the first day of the month.
    const QDate first = Clock::today().addDays(1 - Clock::today().day());
    for (json::value &v : a) {
        json::object &o = v.as_object();
        const QDate month = first.addMonths(int(o.contains("luna") ? o.at("luna").to_number<int>() : 0));
        // A zi of 31 becomes 30 in a 30-day month, so the record can't slip into the next one. The
        // lower end isn't clamped: zi counts from 1.
        const int zi = std::min(int(o.contains("zi") ? o.at("zi").to_number<int>() : 1), month.daysInMonth());
        o[key] = str(iso(month.addDays(zi - 1)));
        // The two helpers leave the record, since the replies copy records whole and would send
        // them along.
        o.erase("luna");
        o.erase("zi");
    }
}

// Loads the fixture on first use and keeps it in sp.state. The reference points into that state,
// so what a handler changes through it is what later requests read.
json::object &cantina(SamplePlatform &sp)
{
    if (!sp.state.contains("cantina")) {
        // Prepared as a local value and moved into the state once its dates are in place. The
        // fixture must hold facturi, incasari and casa.miscari as arrays, since as_array does not
        // convert another kind.
        json::value f = SamplePlatform::fixture(QStringLiteral("cantina.json"));
        json::object &o = f.as_object();
        dateaza(o["facturi"].as_array(), "data_factura");
        dateaza(o["incasari"].as_array(), "data");
        dateaza(o["casa"].as_object()["miscari"].as_array(), "data");
        sp.state["cantina"] = std::move(f);
    }
    return sp.state["cantina"].as_object();
}

// A copy of the request's object, so handlers may change it. No JSON, or JSON of another kind,
// gives an empty object: a request with no fields.
json::object body(const fake::Request &r)
{
    return r.json && r.json->is_object() ? r.json->as_object() : json::object();
}
QString field(const json::object &b, const char *k) { return sample::text(b.if_contains(k)); }

double amount(const json::value *v)
{
    bool ok = false;
    const double d = sample::text(v).toDouble(&ok);
    return ok ? d : 0;
}

// Inside the period: each end only when given.
bool inPeriod(const QString &date, const QString &deLa, const QString &panaLa)
{
    // Both ends belong to the period: 2026-10-01 to 2026-10-31 takes in both days. The comparison
    // is by text, which follows the calendar as long as the dates are all yyyy-MM-dd.
    return (deLa.isEmpty() || date >= deLa) && (panaLa.isEmpty() || date <= panaLa);
}

QString numeClient(const json::object &c)
{
    if (sample::text(c.if_contains("tip")) == QLatin1String("PJ"))
        return sample::text(c.if_contains("denumire"));
    QStringList parts;
    for (const char *k : {"nume", "initiala", "prenume"}) {
        const QString p = sample::text(c.if_contains(k));
        // Empty parts are skipped, or the join would leave two spaces: Pop, no initial, Ana gives
        // "Pop Ana".
        if (!p.isEmpty())
            parts << p;
    }
    return parts.join(u' ');
}

// The supplier settings in force: the commercial account, or the Treasury
// one when `setari_activ` says "trezorerie".
json::object &setari(SamplePlatform &sp)
{
    json::object &c = cantina(sp);
    // Decided anew on each call, so cantina_setari and cantina_setari_set work on the same one of
    // the two objects. A value other than "trezorerie" means the commercial account.
    return c[sample::text(c.if_contains("setari_activ")) == QLatin1String("trezorerie") ? "setari_trezorerie" : "setari"]
        .as_object();
}

// Text that is not a whole number gives 0, toLongLong's answer on failure. nextId starts at 1, so
// 0 is free to mean no id.
qint64 idOf(const json::object &o, const char *k) { return sample::text(o.if_contains(k)).toLongLong(); }

// The pointer goes into the array itself: writing through it changes the catalogue, and adding to
// or erasing from the array may leave it dangling. Null means no such id, and the first match
// wins.
json::object *byId(json::array &a, const char *k, qint64 id)
{
    for (json::value &v : a) {
        if (idOf(v.as_object(), k) == id)
            return &v.as_object();
    }
    return nullptr;
}

// One above the highest id rather than the count, as deletions leave gaps: 3, 7 and 5 give 8,
// where the count would lead to 4. An empty array gives 1.
qint64 nextId(const json::array &a, const char *k)
{
    qint64 max = 0;
    for (const json::value &v : a)
        max = std::max(max, idOf(v.as_object(), k));
    return max + 1;
}

// Products, series, banks and the payers' own actions: the payer save
// replaces the links, the delete only marks the payer.
void installNomenclatoare(const std::function<void(const char *, SamplePlatform::Handler)> &only)
{
    only("cantina_produse", [](const fake::Request &r, SamplePlatform &sp) {
        const QString q = field(body(r), "q").toLower();
        json::array rows;
        for (const json::value &v : cantina(sp)["produse"].as_array()) {
            if (q.isEmpty() || sample::text(v.as_object().if_contains("denumire")).toLower().contains(q))
                rows.push_back(v);
        }
        return sample::ok(json::object{{"produse", rows}});
    });
    only("cantina_produs_save", [](const fake::Request &r, SamplePlatform &sp) {
        json::object b = body(r);
        json::array &all = cantina(sp)["produse"].as_array();
        if (field(b, "denumire").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Denumirea produsului lipsește."));
        if (b.contains("id_produs")) {
            json::object *p = byId(all, "id_produs", idOf(b, "id_produs"));
            if (!p)
                return sample::refused(QStringLiteral("Produs inexistent."));
            if (sample::text(p->if_contains("facturat")) == QLatin1String("1"))
                return sample::refused(QStringLiteral("Produsul este pe o factură și nu mai poate fi modificat."));
            // Copying by name keeps id_produs and facturat out of the request's reach. b[k] makes
            // a missing member null, so an edit has to send all four.
            for (const char *k : {"denumire", "um", "pret", "cota_tva"})
                (*p)[k] = b[k];
            return sample::ok(*p);
        }
        // The id and the invoiced mark are set here, whatever the request says: a new product
        // starts with facturat 0 and so can still be edited or deleted.
        b["id_produs"] = nextId(all, "id_produs");
        b["facturat"] = 0;
        all.push_back(b);
        return sample::ok(b);
    });
    only("cantina_produs_sterge", [](const fake::Request &r, SamplePlatform &sp) {
        json::array &all = cantina(sp)["produse"].as_array();
        const qint64 id = idOf(body(r), "id_produs");
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (idOf(it->as_object(), "id_produs") != id)
                continue;
            if (sample::text(it->as_object().if_contains("facturat")) == QLatin1String("1"))
                return sample::refused(QStringLiteral("Produsul apare pe facturi."));
            // Returning at once is needed, because erase invalidates the iterator that the loop
            // would advance.
            all.erase(it);
            return sample::ok();
        }
        return sample::refused(QStringLiteral("Produs inexistent."));
    });
    only("cantina_setari_set", [](const fake::Request &r, SamplePlatform &sp) {
        json::object &s = setari(sp);
        // A merge: settings the request doesn't name keep their values. The target is the account
        // in force, so the other one's settings stay as they are.
        for (const auto &kv : body(r))
            s[kv.key()] = kv.value();
        return sample::ok();
    });
    only("cantina_serii", [](const fake::Request &, SamplePlatform &sp) {
        return sample::ok(json::object{{"serii", cantina(sp)["serii"]}});
    });
    only("cantina_serie_save", [](const fake::Request &r, SamplePlatform &sp) {
        // serie, next_nr and activ are rewritten on each save. activ becomes 1 when it reads as
        // "true" and 0 otherwise.
        const json::object b = body(r);
        json::array &all = cantina(sp)["serii"].as_array();
        if (field(b, "serie").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Seria lipsește."));
        // An id that isn't found counts like no id: the series is added under a fresh number, not
        // the one sent.
        json::object *s = b.contains("id_serie") ? byId(all, "id_serie", idOf(b, "id_serie")) : nullptr;
        if (!s) {
            all.push_back(json::object{{"id_serie", nextId(all, "id_serie")}});
            s = &all.back().as_object();
        }
        (*s)["serie"] = b.at("serie");
        (*s)["next_nr"] = idOf(b, "next_nr");
        (*s)["activ"] = sample::text(b.if_contains("activ")) == QLatin1String("true") ? 1 : 0;
        return sample::ok(json::object{{"id_serie", s->at("id_serie")}});
    });
    only("cantina_banci", [](const fake::Request &, SamplePlatform &sp) {
        return sample::ok(json::object{{"banci", cantina(sp)["banci"]}});
    });
    only("cantina_client_get", [](const fake::Request &r, SamplePlatform &sp) {
        json::object *c = byId(cantina(sp)["clienti"].as_array(), "id_client", idOf(body(r), "id_client"));
        if (!c)
            return sample::refused(QStringLiteral("Client inexistent."));
        json::object out = *c;
        return sample::ok(out);
    });
    only("cantina_client_save", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        json::array &all = cantina(sp)["clienti"].as_array();
        if (field(b, "adresa").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Adresa este obligatorie."));
        json::object *c = b.contains("id_client") ? byId(all, "id_client", idOf(b, "id_client")) : nullptr;
        if (!c) {
            all.push_back(json::object{{"id_client", nextId(all, "id_client")}});
            c = &all.back().as_object();
        }
        // Members not sent keep their old values. id_client is skipped so that a save can't
        // renumber the payer, elevi because the links are rebuilt below in another shape.
        for (const auto &kv : b) {
            if (kv.key() != "elevi" && kv.key() != "id_client")
                (*c)[kv.key()] = kv.value();
        }
        // The server names a PF from its parts.
        if (sample::text(b.if_contains("tip")) != QLatin1String("PJ"))
            (*c)["denumire"] = str(numeClient(*c));
        // The list sent is the payer's whole set of links.
        json::array links;
        // A request without an elevi array leaves links empty and so clears the payer's students;
        // an edit must send the list even when it hasn't changed.
        if (const json::value *e = b.if_contains("elevi"); e && e->is_array()) {
            for (const json::value &v : e->as_array()) {
                const json::object &x = v.as_object();
                links.push_back(json::object{{"id_elev_siiir", idOf(x, "id_elev_siiir")},
                                             {"elev_cnp", str(sample::text(x.if_contains("cnp")))},
                                             {"elev_nume", str(sample::text(x.if_contains("nume")))},
                                             {"elev_clasa", str(sample::text(x.if_contains("clasa")))}});
            }
        }
        (*c)["nr_elevi"] = qint64(links.size());
        (*c)["elevi"] = std::move(links);
        return sample::ok(json::object{{"id_client", c->at("id_client")}});
    });
    only("cantina_client_del", [](const fake::Request &r, SamplePlatform &sp) {
        // The record stays in the array: cantina_clienti passes over it because sters is there,
        // while lookups by id, such as the one that names the payer of a collection, still find
        // it.
        json::object *c = byId(cantina(sp)["clienti"].as_array(), "id_client", idOf(body(r), "id_client"));
        if (!c)
            return sample::refused(QStringLiteral("Client inexistent."));
        (*c)["sters"] = 1;
        return sample::ok();
    });
    only("cantina_elevi_cauta", [](const fake::Request &r, SamplePlatform &sp) {
        const QString q = field(body(r), "q").trimmed().toLower();
        json::array rows;
        if (q.size() >= 2) {
            for (const json::value &v : cantina(sp)["catalog_elevi"].as_array()) {
                const json::object &e = v.as_object();
                // One text per student, so a search can span the fields: "pop ana" finds nume Pop
                // with prenume Ana, but "ana pop" does not.
                const QString hay = (sample::text(e.if_contains("nume")) + u' ' + sample::text(e.if_contains("prenume"))
                                     + u' ' + sample::text(e.if_contains("cnp")))
                                        .toLower();
                if (hay.contains(q))
                    rows.push_back(e);
            }
        }
        return sample::ok(json::object{{"elevi", rows}});
    });
}

void install(SamplePlatform &p)
{
    // p is held by reference since this helper is used while install runs; the registered handler
    // outlives the helper and so captures h by value.
    auto only = [&p](const char *action, SamplePlatform::Handler h) {
        p.handle(SamplePlatform::secretariat, QString::fromLatin1(action), [h](const fake::Request &r, SamplePlatform &sp) {
            if (sp.accountOf(r) != kCantina)
                return sample::refused(QStringLiteral("Acces permis doar administratorului cantinei."));
            return h(r, sp);
        });
    };

    only("cantina_antet", [](const fake::Request &, SamplePlatform &sp) {
        json::object &c = cantina(sp);
        const std::string activ = std::string(c["antet_activ"].as_string());
        return sample::ok(json::object{{"antet", c["antete"].as_object()[activ]}});
    });
    only("cantina_setari", [](const fake::Request &, SamplePlatform &sp) {
        return sample::ok(json::object{{"setari", setari(sp)}});
    });
    only("cantina_clienti", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        const QString q = field(b, "q").toLower(), tip = field(b, "tip");
        json::array rows;
        for (const json::value &v : cantina(sp)["clienti"].as_array()) {
            // A copy, because the students are taken out before the row is sent; the stored payer
            // keeps them.
            json::object c = v.as_object();
            const QString coduri = sample::text(c.if_contains("cnp")) + u' ' + sample::text(c.if_contains("cui"));
            if (!tip.isEmpty() && sample::text(c.if_contains("tip")) != tip)
                continue;
            if (c.contains("sters"))
                continue;
            if (!q.isEmpty() && !numeClient(c).toLower().contains(q) && !coduri.toLower().contains(q))
                continue;
            c.erase("elevi");
            rows.push_back(std::move(c));
        }
        return sample::ok(json::object{{"clienti", rows}});
    });
    only("cantina_facturi", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        const QString stare = field(b, "stare"), q = field(b, "q").toLower();
        // The field's presence is what counts, so sending it as false switches the filter on too.
        const bool neincasate = b.contains("doar_neincasate");
        json::array rows;
        for (const json::value &v : cantina(sp)["facturi"].as_array()) {
            const json::object &f = v.as_object();
            if (!stare.isEmpty() && sample::text(f.if_contains("stare")) != stare)
                continue;
            if (!inPeriod(sample::text(f.if_contains("data_factura")), field(b, "de_la"), field(b, "pana_la")))
                continue;
            const QString cauta = sample::text(f.if_contains("serie")) + u' ' + sample::text(f.if_contains("numar"))
                                  + u' ' + sample::text(f.if_contains("client_denumire"));
            if (!q.isEmpty() && !cauta.toLower().contains(q))
                continue;
            // Worked out from total and incasat, as not every issued invoice has a `rest`: 100
            // with 40 collected leaves 60 and stays, 100 with 100 collected leaves 0 and is passed
            // over.
            if (neincasate && amount(f.if_contains("total")) - amount(f.if_contains("incasat")) <= 0)
                continue;
            rows.push_back(f);
        }
        return sample::ok(json::object{{"facturi", rows}});
    });
    only("cantina_raport_clienti_elevi", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        const qint64 id = field(b, "id_client").toLongLong();
        json::array out;
        qint64 elevi = 0;
        for (const json::value &v : cantina(sp)["clienti"].as_array()) {
            const json::object &c = v.as_object();
            if (id > 0 && sample::text(c.if_contains("id_client")).toLongLong() != id)
                continue;
            const json::array &e = c.at("elevi").as_array();
            elevi += qint64(e.size());
            const QString ident =
                sample::text(c.if_contains(sample::text(c.if_contains("tip")) == QLatin1String("PJ") ? "cui" : "cnp"));
            out.push_back(json::object{
                {"tip", c.at("tip")}, {"nume_afisat", str(numeClient(c))}, {"identificator", str(ident)}, {"elevi", e}});
        }
        // Counted after the filter. total_elevi adds up links, so a student tied to two payers
        // counts twice.
        return sample::ok(json::object{{"clienti", out}, {"total_clienti", qint64(out.size())}, {"total_elevi", elevi}});
    });
    only("cantina_propunere", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        if (field(b, "mesaj").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Mesajul este gol."));
        cantina(sp)["propuneri"].as_array().push_back(json::object{{"subiect", str(field(b, "subiect"))},
                                                                   {"mesaj", str(field(b, "mesaj"))}});
        return sample::ok();
    });
    installNomenclatoare(only);
    // Invoicing: its answers and records are in their own file.
    auto onlyCantina = [](SamplePlatform::Handler h) -> SamplePlatform::Handler {
        // The same guard as in `only`, but it hands the wrapped handler back instead of
        // registering it, so the other files can register under their own action names.
        return [h](const fake::Request &r, SamplePlatform &sp) {
            if (sp.accountOf(r) != kCantina)
                return sample::refused(QStringLiteral("Acces permis doar administratorului cantinei."));
            return h(r, sp);
        };
    };
    // The catalogue goes over as a function, not a reference: it is loaded on first use, so there
    // may be nothing to refer to yet while the handlers are installed.
    sample::installCantinaFacturi(
        p, [](SamplePlatform &sp) -> json::object & { return cantina(sp); }, onlyCantina);
    // Collections, payments and the cash book, in their own file too.
    sample::installCantinaCasa(
        p, [](SamplePlatform &sp) -> json::object & { return cantina(sp); }, onlyCantina);
}

// An object at namespace scope, so its constructor runs during static initialisation and is given
// install without a call from elsewhere in this file.
SamplePlatform::Module reg("cantina", [](SamplePlatform &p) { install(p); });

} // namespace
