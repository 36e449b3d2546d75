// The canteen's invoicing on the sample platform (see the header). Its own
// records (lines, bank requests) live in one object of
// its own beside the canteen's, loaded from cantina_facturi.json at first use.
#include "sample_cantina_facturi.h"

#include "core/clock.h"

#include <QByteArray>

namespace json = boost::json;
using sample::str;

namespace {

using Cantina = std::function<json::object &(SamplePlatform &)>;

// The invoicing records, beside the canteen's own, loaded at first use.
json::object &facturare(const Cantina &cantina, SamplePlatform &sp)
{
    // The invoicing records hang under a key of the canteen's object, so they live and reset
    // together with it, and the handlers here work on this one shared copy.
    json::object &c = cantina(sp);
    // The key itself is the loaded mark: the fixture is read only while it is missing, and later
    // calls give back the records with the changes made so far.
    if (!c.contains("facturare")) {
        json::object f = SamplePlatform::fixture(QStringLiteral("cantina_facturi.json")).as_object();
        // The list of bank requests has to exist before the first request, since its handler calls
        // as_array() on it without a check.
        f["cereri_banci"] = json::array();
        c["facturare"] = std::move(f);
    }
    return c["facturare"].as_object();
}

// A missing body, or one that isn't a JSON object, reads as an empty object, so handlers meet
// absent fields and answer with their own refusals.
json::object body(const fake::Request &r)
{
    return r.json && r.json->is_object() ? r.json->as_object() : json::object();
}
QString field(const json::object &b, const char *k) { return sample::text(b.if_contains(k)); }
double num(const json::value *v)
{
    // Text that is not a number counts as 0, so one bad field empties an amount instead of
    // stopping the calculation.
    bool ok = false;
    const double d = sample::text(v).toDouble(&ok);
    return ok ? d : 0;
}
// Text that is no whole number gives 0, which the save handler takes as "no id"; real ids
// therefore start at 1.
qint64 idOf(const json::object &b, const char *k) { return sample::text(b.if_contains(k)).toLongLong(); }

// The result points into the array itself, so changes through it are stored, but adding or erasing
// elements can leave it dangling. Null when no invoice has the id.
json::object *gaseste(json::array &facturi, qint64 id)
{
    for (json::value &v : facturi) {
        if (v.is_object() && idOf(v.as_object(), "id_factura") == id)
            return &v.as_object();
    }
    return nullptr;
}

// The stored lines and totals, as the server computes them.
void calculeaza(json::object &f, json::array &linii)
{
    // The sums start from zero and the stored totals are overwritten, so calling this again on the
    // same lines gives the same result. For one line of 3 pieces at 10 with a rate of 19: net 30,
    // VAT 5.7, total 35.7. Nothing is rounded.
    double fara = 0, tva = 0;
    for (json::value &v : linii) {
        json::object &l = v.as_object();
        const double vf = num(l.if_contains("cantitate")) * num(l.if_contains("pret_unitar"));
        const double vt = vf * num(l.if_contains("cota_tva")) / 100;
        // The amounts are written into the caller's lines too, so callers run this before they
        // store the lines.
        l["valoare_fara_tva"] = vf;
        l["valoare_tva"] = vt;
        fara += vf;
        tva += vt;
    }
    f["total_fara_tva"] = fara;
    f["total_tva"] = tva;
    f["total"] = fara + tva;
}

QString numeClient(const json::object &c)
{
    QStringList parts;
    for (const char *k : {"nume", "initiala", "prenume"}) {
        // Empty parts are left out so that no double blank appears: "Pop", "" and "Ana" give "Pop
        // Ana".
        if (const QString t = sample::text(c.if_contains(k)); !t.isEmpty())
            parts << t;
    }
    return parts.join(u' ');
}

} // namespace

namespace sample {

void installCantinaFacturi(SamplePlatform &p, Cantina cantina, std::function<SamplePlatform::Handler(SamplePlatform::Handler)> only)
{
    // Each action goes through `only` before it is registered, so the access rule is applied in
    // one place. The handlers hold `cantina` by value because they outlive this call.
    auto on = [&p, only](const char *action, SamplePlatform::Handler h) {
        p.handle(SamplePlatform::secretariat, QString::fromLatin1(action), only(std::move(h)));
    };
    on("cantina_banca_cerere", [cantina](const fake::Request &r, SamplePlatform &sp) {
        const QString banca = field(body(r), "banca").trimmed();
        if (banca.isEmpty())
            return sample::refused(QStringLiteral("Numele băncii lipsește."));
        // Requests are simply appended; the same name sent twice stands twice in the list.
        facturare(cantina, sp)["cereri_banci"].as_array().push_back(str(banca));
        return sample::ok();
    });
    on("cantina_factura_get", [cantina](const fake::Request &r, SamplePlatform &sp) {
        const qint64 id = idOf(body(r), "id_factura");
        json::object *f = gaseste(cantina(sp)["facturi"].as_array(), id);
        if (!f)
            return sample::refused(QStringLiteral("Factura nu există."));
        // A copy, so the client fields and default totals added below reach the reply but not the
        // stored invoice.
        json::object fact = *f;
        // The payer's particulars, as the server joins them in.
        for (const json::value &v : cantina(sp)["clienti"].as_array()) {
            const json::object &c = v.as_object();
            if (idOf(c, "id_client") != idOf(fact, "id_client"))
                continue;
            for (const char *k : {"tip", "cui", "cnp", "reg_com", "adresa"}) {
                // The prefix keeps the client's fields apart from the invoice's own: `cui` becomes
                // `client_cui`. A field the client lacks is not added.
                if (c.contains(k))
                    fact[std::string("client_") + k] = c.at(k);
            }
        }
        json::object &linii = facturare(cantina, sp)["linii"].as_object();
        const std::string key = std::to_string(id);
        // Lines are kept under the invoice id written as text. The key is tested first because
        // operator[] would insert a null for an unknown one; an invoice without stored lines
        // answers with an empty list.
        const json::array ls = linii.contains(key) ? linii[key].as_array() : json::array();
        // An invoice that never went through calculeaza may have only its total. It is then shown
        // as net with VAT 0: a total of 119 gives 119 and 0.
        if (!fact.contains("total_fara_tva"))
            fact["total_fara_tva"] = fact.contains("total") ? fact["total"] : json::value(0);
        if (!fact.contains("total_tva"))
            fact["total_tva"] = 0;
        return sample::ok(json::object{{"factura", fact}, {"linii", ls}});
    });
    on("cantina_factura_save", [cantina](const fake::Request &r, SamplePlatform &sp) {
        json::object b = body(r);
        json::array &facturi = cantina(sp)["facturi"].as_array();
        const qint64 idClient = idOf(b, "id_client");
        if (idClient <= 0)
            return sample::refused(QStringLiteral("Clientul lipsește."));
        // Missing lines, or lines that are not an array, count as none, and the totals then come
        // out as 0.
        json::array ls = b.contains("linii") && b["linii"].is_array() ? b["linii"].as_array() : json::array();
        qint64 id = idOf(b, "id_factura");
        // Id 0 asks for a new invoice; any other id has to exist already.
        json::object *f = id ? gaseste(facturi, id) : nullptr;
        if (id && !f)
            return sample::refused(QStringLiteral("Factura nu există."));
        // Only a draft can be saved again. This check stands before the first write, so an issued
        // invoice stays untouched.
        if (f && field(*f, "stare") == QLatin1String("emisa"))
            return sample::refused(QStringLiteral("Factura emisă nu se mai modifică. Folosește stornarea."));
        if (!f) {
            // The new id is the highest one plus 1: after 3 and 7 comes 8, and an empty list gives
            // 1.
            qint64 max = 0;
            for (const json::value &v : facturi)
                max = std::max(max, idOf(v.as_object(), "id_factura"));
            id = max + 1;
            facturi.push_back(json::object{{"id_factura", id}, {"stare", "ciorna"}, {"incasat", 0}});
            // Taken after the append, because growing the array may move its elements.
            f = &facturi.back().as_object();
        }
        // The save replaces these fields rather than merging them: one left out of the request
        // becomes null.
        for (const char *k : {"id_client", "serie", "data_factura", "data_scadenta", "observatii"})
            (*f)[k] = b.contains(k) ? b[k] : json::value(nullptr);
        for (const json::value &v : cantina(sp)["clienti"].as_array()) {
            const json::object &c = v.as_object();
            // The client's `denumire` wins when the key is there; otherwise the name is put
            // together from its parts.
            if (idOf(c, "id_client") == idClient)
                (*f)["client_denumire"] = c.contains("denumire") ? c.at("denumire") : json::value(str(numeClient(c)));
        }
        // This has to come before the lines are stored further down, since it fills in their
        // amounts and replaces those sent in the request.
        calculeaza(*f, ls);
        (*f)["rest"] = (*f)["total"];
        json::object reply{{"id_factura", id}};
        if (field(b, "stare") == QLatin1String("emisa")) {
            // Numbered in its series.
            const QString serie = field(b, "serie");
            for (json::value &v : cantina(sp)["serii"].as_array()) {
                json::object &s = v.as_object();
                if (field(s, "serie") == serie) {
                    // `next_nr` is the number to give out now: at 12 the invoice gets 12 and the
                    // series moves on to 13.
                    const qint64 nr = idOf(s, "next_nr");
                    s["next_nr"] = nr + 1;
                    (*f)["numar"] = nr;
                }
            }
            // No number means no series matched. The state turns to "emisa" only after this test.
            if (!f->contains("numar") || (*f)["numar"].is_null())
                return sample::refused(QStringLiteral("Seria „") + serie + QStringLiteral("\" nu există."));
            (*f)["stare"] = "emisa";
            reply["serie"] = str(serie);
            reply["numar"] = (*f)["numar"];
        }
        // The whole list is replaced, so lines removed in the editor disappear here too.
        facturare(cantina, sp)["linii"].as_object()[std::to_string(id)] = ls;
        return sample::ok(reply);
    });
    on("cantina_factura_storno", [cantina](const fake::Request &r, SamplePlatform &sp) {
        json::array &facturi = cantina(sp)["facturi"].as_array();
        const qint64 id = idOf(body(r), "id_factura");
        json::object *f = gaseste(facturi, id);
        // A reversal carries `id_factura_stornata`, so it cannot be reversed in its turn.
        if (!f || field(*f, "stare") != QLatin1String("emisa") || f->contains("id_factura_stornata"))
            return sample::refused(QStringLiteral("Doar o factură emisă se poate storna."));
        // The copy brings along the client, the series and the state "emisa", so the reversal is
        // issued at once; what differs is overwritten below.
        json::object n = *f;
        qint64 max = 0;
        for (const json::value &v : facturi)
            max = std::max(max, idOf(v.as_object(), "id_factura"));
        const QString serie = field(*f, "serie");
        qint64 nr = 0;
        for (json::value &v : cantina(sp)["serii"].as_array()) {
            json::object &s = v.as_object();
            if (field(s, "serie") == serie) {
                nr = idOf(s, "next_nr");
                s["next_nr"] = nr + 1;
            }
        }
        n["id_factura"] = max + 1;
        n["numar"] = nr;
        n["id_factura_stornata"] = id;
        n["incasat"] = 0;
        n["achitat"] = 0;
        n["data_factura"] = str(Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
        json::object &linii = facturare(cantina, sp)["linii"].as_object();
        const std::string key = std::to_string(id);
        // Also a copy: the original invoice keeps its positive quantities.
        json::array ls = linii.contains(key) ? linii[key].as_array() : json::array();
        for (json::value &v : ls) {
            json::object &l = v.as_object();
            // Only the quantity changes sign, and calculeaza carries it through: 3 at 10 with a
            // rate of 19 becomes -30, -5.7 and -35.7.
            l["cantitate"] = -num(l.if_contains("cantitate"));
        }
        calculeaza(n, ls);
        n["rest"] = n["total"];
        linii[std::to_string(max + 1)] = ls;
        facturi.push_back(n);
        return sample::ok(json::object{{"id_factura", max + 1}, {"serie", str(serie)}, {"numar", nr}});
    });
    on("cantina_factura_sterge", [cantina](const fake::Request &r, SamplePlatform &sp) {
        json::array &facturi = cantina(sp)["facturi"].as_array();
        const qint64 id = idOf(body(r), "id_factura");
        json::object *f = gaseste(facturi, id);
        if (!f)
            return sample::refused(QStringLiteral("Factura nu există."));
        // Drafts may go in any order. With 5 and 6 issued in one series, 6 can be deleted and 5 is
        // refused; numbers of other series don't count.
        if (field(*f, "stare") == QLatin1String("emisa")) {
            // Only the last number of its series may go.
            const QString serie = field(*f, "serie");
            const qint64 nr = idOf(*f, "numar");
            for (const json::value &v : facturi) {
                const json::object &o = v.as_object();
                if (field(o, "serie") == serie && idOf(o, "numar") > nr)
                    return sample::refused(QStringLiteral("Factura emisă nu este ultima din serie. Folosește stornarea."));
            }
        }
        for (auto it = facturi.begin(); it != facturi.end(); ++it) {
            if (idOf(it->as_object(), "id_factura") == id) {
                facturi.erase(it);
                // The loop has to end here, as erasing invalidates the iterator.
                break;
            }
        }
        return sample::ok();
    });
    on("cantina_factura_xml", [cantina](const fake::Request &r, SamplePlatform &sp) {
        const qint64 id = idOf(body(r), "id_factura");
        json::object *f = gaseste(cantina(sp)["facturi"].as_array(), id);
        if (!f || field(*f, "stare") != QLatin1String("emisa"))
            return sample::refused(QStringLiteral("e-Factura există doar pentru o factură emisă."));
        const QString nume = field(*f, "serie") + u'_' + field(*f, "numar");
        // arg() puts the name, such as "AB_12", in place of the template's lowest-numbered marker;
        // the same name goes into the file name.
        const QString xml = field(facturare(cantina, sp), "xml_exemplu").arg(nume);
        return sample::ok(json::object{{"fisier", str(QStringLiteral("efactura_") + nume + QStringLiteral(".xml"))},
                                       {"xml_base64", str(QString::fromLatin1(xml.toUtf8().toBase64()))}});
    });
}

} // namespace sample
