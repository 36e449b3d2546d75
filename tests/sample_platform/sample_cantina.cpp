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
    const QDate first = Clock::today().addDays(1 - Clock::today().day());
    for (json::value &v : a) {
        json::object &o = v.as_object();
        const QDate month = first.addMonths(int(o.contains("luna") ? o.at("luna").to_number<int>() : 0));
        const int zi = std::min(int(o.contains("zi") ? o.at("zi").to_number<int>() : 1), month.daysInMonth());
        o[key] = str(iso(month.addDays(zi - 1)));
        o.erase("luna");
        o.erase("zi");
    }
}

json::object &cantina(SamplePlatform &sp)
{
    if (!sp.state.contains("cantina")) {
        json::value f = SamplePlatform::fixture(QStringLiteral("cantina.json"));
        json::object &o = f.as_object();
        dateaza(o["facturi"].as_array(), "data_factura");
        dateaza(o["incasari"].as_array(), "data");
        dateaza(o["casa"].as_object()["miscari"].as_array(), "data");
        sp.state["cantina"] = std::move(f);
    }
    return sp.state["cantina"].as_object();
}

json::object body(const fake::Request &r) { return r.json && r.json->is_object() ? r.json->as_object() : json::object(); }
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
    return (deLa.isEmpty() || date >= deLa) && (panaLa.isEmpty() || date <= panaLa);
}

QString numeClient(const json::object &c)
{
    if (sample::text(c.if_contains("tip")) == QLatin1String("PJ"))
        return sample::text(c.if_contains("denumire"));
    QStringList parts;
    for (const char *k : {"nume", "initiala", "prenume"}) {
        const QString p = sample::text(c.if_contains(k));
        if (!p.isEmpty())
            parts << p;
    }
    return parts.join(u' ');
}

void install(SamplePlatform &p)
{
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
        return sample::ok(json::object{{"setari", cantina(sp)["setari"]}});
    });
    only("cantina_clienti", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        const QString q = field(b, "q").toLower(), tip = field(b, "tip");
        json::array rows;
        for (const json::value &v : cantina(sp)["clienti"].as_array()) {
            json::object c = v.as_object();
            const QString coduri = sample::text(c.if_contains("cnp")) + u' ' + sample::text(c.if_contains("cui"));
            if (!tip.isEmpty() && sample::text(c.if_contains("tip")) != tip)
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
        const bool neincasate = b.contains("doar_neincasate");
        json::array rows;
        for (const json::value &v : cantina(sp)["facturi"].as_array()) {
            const json::object &f = v.as_object();
            if (!stare.isEmpty() && sample::text(f.if_contains("stare")) != stare)
                continue;
            if (!inPeriod(sample::text(f.if_contains("data_factura")), field(b, "de_la"), field(b, "pana_la")))
                continue;
            if (!q.isEmpty() && !sample::text(f.if_contains("client_denumire")).toLower().contains(q))
                continue;
            if (neincasate && amount(f.if_contains("total")) - amount(f.if_contains("incasat")) <= 0)
                continue;
            rows.push_back(f);
        }
        return sample::ok(json::object{{"facturi", rows}});
    });
    only("cantina_incasari", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        const QString canal = field(b, "canal");
        json::array rows;
        for (const json::value &v : cantina(sp)["incasari"].as_array()) {
            const json::object &i = v.as_object();
            if (!canal.isEmpty() && sample::text(i.if_contains("canal")) != canal)
                continue;
            if (inPeriod(sample::text(i.if_contains("data")), field(b, "de_la"), field(b, "pana_la")))
                rows.push_back(i);
        }
        return sample::ok(json::object{{"incasari", rows}});
    });
    // The server's balances: the opening one carries every movement before
    // the period, each movement's the running balance after it.
    only("cantina_registru_casa", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        const QString deLa = field(b, "de_la"), panaLa = field(b, "pana_la");
        json::object &casa = cantina(sp)["casa"].as_object();
        std::vector<json::object> all;
        for (const json::value &v : casa["miscari"].as_array())
            all.push_back(v.as_object());
        std::stable_sort(all.begin(), all.end(), [](const json::object &a, const json::object &c) {
            return sample::text(a.if_contains("data")) < sample::text(c.if_contains("data"));
        });
        double sold = amount(casa.if_contains("sold_start")), incasari = 0, plati = 0;
        for (const json::object &m : all) {
            if (!deLa.isEmpty() && sample::text(m.if_contains("data")) < deLa)
                sold += (sample::text(m.if_contains("tip")) == QLatin1String("incasare") ? 1 : -1) * amount(m.if_contains("suma"));
        }
        const double initial = sold;
        json::array miscari;
        for (json::object m : all) {
            if (!inPeriod(sample::text(m.if_contains("data")), deLa, panaLa))
                continue;
            const double suma = amount(m.if_contains("suma"));
            if (sample::text(m.if_contains("tip")) == QLatin1String("incasare")) {
                sold += suma;
                incasari += suma;
            } else {
                sold -= suma;
                plati += suma;
            }
            m["sold"] = sold;
            miscari.push_back(std::move(m));
        }
        return sample::ok(json::object{{"sold_initial", initial}, {"total_incasari", incasari}, {"total_plati", plati},
                                       {"sold_final", sold}, {"miscari", miscari}});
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
            const QString ident = sample::text(c.if_contains(sample::text(c.if_contains("tip")) == QLatin1String("PJ") ? "cui" : "cnp"));
            out.push_back(json::object{{"tip", c.at("tip")}, {"nume_afisat", str(numeClient(c))}, {"identificator", str(ident)},
                                       {"elevi", e}});
        }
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
    // Invoicing: its answers and records are in their own file.
    sample::installCantinaFacturi(
        p, [](SamplePlatform &sp) -> json::object & { return cantina(sp); },
        [](SamplePlatform::Handler h) -> SamplePlatform::Handler {
            return [h](const fake::Request &r, SamplePlatform &sp) {
                if (sp.accountOf(r) != kCantina)
                    return sample::refused(QStringLiteral("Acces permis doar administratorului cantinei."));
                return h(r, sp);
            };
        });
}

SamplePlatform::Module reg("cantina", [](SamplePlatform &p) { install(p); });

} // namespace
