// The canteen's collections and cash register book on the sample platform
// (see the header).
#include "sample_cantina_casa.h"

#include <QDate>

#include <algorithm>

namespace json = boost::json;
using sample::str;

namespace {

using Cantina = std::function<json::object &(SamplePlatform &)>;

json::object body(const fake::Request &r)
{
    return r.json && r.json->is_object() ? r.json->as_object() : json::object();
}
QString field(const json::object &b, const char *k) { return sample::text(b.if_contains(k)); }
// Takes a decimal comma as well as a point: "12,50" is 12.5. With both, "1.234,50" turns into
// "1.234.50", doesn't parse and counts as 0, which the saves refuse as not positive.
double suma(const json::value *v)
{
    bool ok = false;
    const double d = sample::text(v).replace(u',', u'.').toDouble(&ok);
    return ok ? d : 0;
}
qint64 idOf(const json::object &o, const char *k) { return sample::text(o.if_contains(k)).toLongLong(); }
bool inPeriod(const QString &date, const QString &deLa, const QString &panaLa)
{
    return (deLa.isEmpty() || date >= deLa) && (panaLa.isEmpty() || date <= panaLa);
}
// Refuses days that don't exist, such as 2026-02-30, and other ways to write a date. The periods
// and the sorting compare dates as text, so another format would land in the wrong place.
bool dataValida(const QString &d) { return QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid(); }

// The pointer goes into the array, so a push_back or an erase may leave it dangling; salveaza has
// to mind this when it edits in place.
json::object *gaseste(json::array &a, const char *k, qint64 id)
{
    for (json::value &v : a) {
        if (v.is_object() && idOf(v.as_object(), k) == id)
            return &v.as_object();
    }
    return nullptr;
}

// The highest number of a series' documents ("CH 17", "DP 43").
qint64 ultimul(const QStringList &documente, const QString &serie)
{
    qint64 max = 0;
    for (const QString &d : documente) {
        // The text splits at the first space: of "CH 9", "CH 17" and "DP 43", the series CH gives
        // 17. A series with no documents stays at 0, so its first number is 1 once the caller adds
        // one.
        if (d.section(u' ', 0, 0) == serie)
            max = std::max(max, d.section(u' ', 1).toLongLong());
    }
    return max;
}

// At first use the book's own receipts become cash collections: from then
// on the book is the cash collections and the payments.
json::object &casa(const Cantina &cantina, SamplePlatform &sp)
{
    json::object &c = cantina(sp);
    json::object &k = c["casa"].as_object();
    // The mark makes the conversion run once. The handlers that read or change collections call
    // casa first, so the book's receipts are there to be listed, numbered and deleted.
    if (k.contains("pregatita"))
        return k;
    json::array &incasari = c["incasari"].as_array();
    qint64 id = 0;
    for (const json::value &v : incasari)
        id = std::max(id, idOf(v.as_object(), "id_incasare"));
    json::array plati;
    for (const json::value &v : k["miscari"].as_array()) {
        const json::object &m = v.as_object();
        if (field(m, "tip") != QLatin1String("incasare")) {
            plati.push_back(m);
            continue;
        }
        const QString doc = field(m, "document");
        // Numbered on from the highest id there is. No id_factura is set, so aplica leaves the
        // invoices alone for these. The document "CH 17" becomes series CH and number 17, which
        // the next receipt then counts from.
        json::object i{{"id_incasare", ++id},
                       {"canal", "numerar"},
                       {"suma", m.at("suma")},
                       {"data", m.at("data")},
                       {"chitanta_serie", str(doc.section(u' ', 0, 0))},
                       {"chitanta_nr", doc.section(u' ', 1).toLongLong()}};
        if (m.contains("descriere"))
            i["observatii"] = m.at("descriere");
        incasari.push_back(std::move(i));
    }
    k["miscari"] = std::move(plati);
    k["pregatita"] = true;
    return k;
}

// What a collection adds to (or, taken back, removes from) its invoice.
void aplica(json::array &facturi, const json::object &incasare, double semn)
{
    if (!incasare.contains("id_factura"))
        return;
    json::object *f = gaseste(facturi, "id_factura", idOf(incasare, "id_factura"));
    if (!f)
        return;
    // With total 100 and 40 collected, a collection of 25 and semn 1 give 65 collected and 35
    // left; semn -1 returns to 40 and 60. rest is worked out from the total, so an invoice that
    // had none gets it here.
    const double incasat = suma(f->if_contains("incasat")) + semn * suma(incasare.if_contains("suma"));
    (*f)["incasat"] = incasat;
    (*f)["rest"] = suma(f->if_contains("total")) - incasat;
}

QString numeClient(const json::object &c)
{
    if (field(c, "tip") == QLatin1String("PJ"))
        return field(c, "denumire");
    QStringList parts;
    for (const char *k : {"nume", "initiala", "prenume"}) {
        if (const QString p = field(c, k); !p.isEmpty())
            parts << p;
    }
    return parts.join(u' ');
}

fake::Reply salveaza(const fake::Request &r, SamplePlatform &sp, const Cantina &cantina)
{
    const json::object b = body(r);
    json::object &c = cantina(sp);
    // Called for its effect: the book's receipts must be among the collections before an id is
    // looked up or a number is chosen.
    casa(cantina, sp);
    json::array &incasari = c["incasari"].as_array();
    json::array &facturi = c["facturi"].as_array();
    const double s = suma(b.if_contains("suma"));
    const QString canal = field(b, "canal"), data = field(b, "data");
    // Also refuses NaN, which a test for s <= 0 would let through.
    if (!(s > 0))
        return sample::refused(QStringLiteral("Suma trebuie să fie pozitivă."));
    if (!dataValida(data))
        return sample::refused(QStringLiteral("Data „") + data + QStringLiteral("\" nu este validă (AAAA-LL-ZZ)."));
    if (canal != QLatin1String("numerar") && canal != QLatin1String("banca"))
        return sample::refused(QStringLiteral("Canal necunoscut."));
    json::object *vechi = nullptr;
    if (b.contains("id_incasare")) {
        // vechi points into incasari, so nothing may be added to that array until the record is
        // overwritten below; the one push_back is on the path without vechi.
        vechi = gaseste(incasari, "id_incasare", idOf(b, "id_incasare"));
        if (!vechi)
            return sample::refused(QStringLiteral("Încasarea nu există."));
    }
    // An edit first takes back what the old amount did to its invoice.
    const json::object inainte = vechi ? *vechi : json::object();
    // Without this an edit would compete with itself: on an invoice of 100 paid in full, changing
    // the 100 to 90 would find a rest of 0 and be refused. From here on a refusal must apply
    // inainte again, as the two below do, or the invoice would lose the old amount. For a new
    // collection inainte is empty and nothing happens.
    aplica(facturi, inainte, -1);
    json::object nou{{"canal", str(canal)},
                     {"suma", s},
                     {"data", str(data)},
                     {"doc_extern", str(field(b, "doc_extern"))},
                     {"observatii", str(field(b, "observatii"))}};
    if (b.contains("id_factura")) {
        const json::object *f = gaseste(facturi, "id_factura", idOf(b, "id_factura"));
        if (!f || field(*f, "stare") != QLatin1String("emisa")) {
            aplica(facturi, inainte, 1);
            return sample::refused(QStringLiteral("Factura nu este emisă."));
        }
        const double rest = suma(f->if_contains("total")) - suma(f->if_contains("incasat"));
        // The 0.005 absorbs rounding in the doubles: 60 passes even if the rest comes out as
        // 59.9999999, while 60.01 against a rest of 60 is refused.
        if (s > rest + 0.005) {
            aplica(facturi, inainte, 1);
            return sample::refused(
                QStringLiteral("Suma depășește restul de plată al facturii (%1 RON).").arg(QString::number(rest, 'f', 2)));
        }
        nou["id_factura"] = f->at("id_factura");
        nou["f_serie"] = f->at("serie");
        nou["f_numar"] = f->at("numar");
        if (f->contains("client_denumire"))
            nou["client_denumire"] = f->at("client_denumire");
    }
    if (b.contains("id_client")) {
        nou["id_client"] = idOf(b, "id_client");
        // A payer that is found gives its present name, in place of the one copied from the
        // invoice.
        if (const json::object *cl = gaseste(c["clienti"].as_array(), "id_client", idOf(b, "id_client")))
            nou["client_denumire"] = str(numeClient(*cl));
    }
    // A cash collection keeps its receipt, or gets the next one.
    json::object raspuns;
    if (canal == QLatin1String("numerar")) {
        // An edit that stays in cash keeps its receipt. One that moves from bank to cash takes a
        // new number, and one that moves to the bank loses the receipt, since nou has none.
        if (vechi && vechi->contains("chitanta_nr") && field(*vechi, "canal") == QLatin1String("numerar")) {
            nou["chitanta_serie"] = vechi->at("chitanta_serie");
            nou["chitanta_nr"] = vechi->at("chitanta_nr");
        } else {
            QStringList chitante;
            // Put back together as "CH 17" because ultimul reads whole documents; the next receipt
            // is then CH 18.
            for (const json::value &v : incasari)
                chitante << field(v.as_object(), "chitanta_serie") + u' ' + field(v.as_object(), "chitanta_nr");
            nou["chitanta_serie"] = "CH";
            nou["chitanta_nr"] = ultimul(chitante, QStringLiteral("CH")) + 1;
        }
        raspuns["chitanta_serie"] = nou["chitanta_serie"];
        raspuns["chitanta_nr"] = nou["chitanta_nr"];
    }
    // Uses the invoice in nou, which may differ from the one in inainte: the amount then moves
    // from one invoice to the other.
    aplica(facturi, nou, 1);
    if (vechi) {
        // The whole record is replaced, so a link to an invoice or a payer that the request leaves
        // out is dropped; the id has to be carried over by hand.
        nou["id_incasare"] = vechi->at("id_incasare");
        *vechi = nou;
    } else {
        qint64 id = 0;
        for (const json::value &v : incasari)
            id = std::max(id, idOf(v.as_object(), "id_incasare"));
        nou["id_incasare"] = id + 1;
        incasari.push_back(nou);
    }
    raspuns["id_incasare"] = nou["id_incasare"];
    return sample::ok(raspuns);
}

// The book of a period: the opening balance carries every movement before
// it, each movement the running balance after it.
fake::Reply registru(const fake::Request &r, SamplePlatform &sp, const Cantina &cantina)
{
    const json::object b = body(r);
    const QString deLa = field(b, "de_la"), panaLa = field(b, "pana_la");
    json::object &k = casa(cantina, sp);
    std::vector<json::object> toate;
    for (const json::value &v : cantina(sp)["incasari"].as_array()) {
        const json::object &i = v.as_object();
        if (field(i, "canal") != QLatin1String("numerar"))
            continue;
        // Turned into the shape of the payments in miscari, so both kinds can be sorted and summed
        // together.
        json::object m{{"tip", "incasare"},
                       {"suma", i.at("suma")},
                       {"data", i.at("data")},
                       {"document", str((field(i, "chitanta_serie") + u' ' + field(i, "chitanta_nr")).trimmed())}};
        QString d = field(i, "observatii");
        if (d.isEmpty() && !field(i, "client_denumire").isEmpty())
            d = QStringLiteral("Încasare — ") + field(i, "client_denumire");
        if (!d.isEmpty())
            m["descriere"] = str(d);
        toate.push_back(std::move(m));
    }
    for (const json::value &v : k["miscari"].as_array())
        toate.push_back(v.as_object());
    // Collections were put in before payments, and a stable sort keeps that within a day, so the
    // running balance takes a day's receipts first.
    std::stable_sort(toate.begin(), toate.end(),
                     [](const json::object &a, const json::object &c) { return field(a, "data") < field(c, "data"); });
    auto semn = [](const json::object &m) { return field(m, "tip") == QLatin1String("incasare") ? 1 : -1; };
    double sold = suma(k.if_contains("sold_start")), incasat = 0, platit = 0;
    for (const json::object &m : toate) {
        // With 100 in sold_start, 50 received and 30 paid before de_la, the period opens at 120.
        // Without de_la nothing is carried and it opens at sold_start.
        if (!deLa.isEmpty() && field(m, "data") < deLa)
            sold += semn(m) * suma(m.if_contains("suma"));
    }
    const double initial = sold;
    json::array miscari;
    // m is a copy, since it gets its own sold; movements outside the period change neither the
    // balance nor the totals in this loop.
    for (json::object m : toate) {
        if (!inPeriod(field(m, "data"), deLa, panaLa))
            continue;
        const double s = suma(m.if_contains("suma"));
        sold += semn(m) * s;
        (semn(m) > 0 ? incasat : platit) += s;
        m["sold"] = sold;
        miscari.push_back(std::move(m));
    }
    // sold_final is sold_initial plus total_incasari minus total_plati: opening at 120, 20 in and
    // 5 out close at 135. Movements after pana_la are not in it.
    return sample::ok(json::object{
        {"sold_initial", initial}, {"total_incasari", incasat}, {"total_plati", platit}, {"sold_final", sold}, {"miscari", miscari}});
}

} // namespace

namespace sample {

void installCantinaCasa(SamplePlatform &p, Cantina cantina, std::function<SamplePlatform::Handler(SamplePlatform::Handler)> only)
{
    // Handlers pass through `only`, the guard received from the caller, before they are
    // registered. They copy cantina because they outlive this call.
    auto on = [&p, only](const char *action, SamplePlatform::Handler h) {
        p.handle(SamplePlatform::secretariat, QString::fromLatin1(action), only(std::move(h)));
    };
    on("cantina_incasari", [cantina](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        const QString canal = field(b, "canal");
        casa(cantina, sp);
        json::array rows;
        for (const json::value &v : cantina(sp)["incasari"].as_array()) {
            const json::object &i = v.as_object();
            if (!canal.isEmpty() && field(i, "canal") != canal)
                continue;
            if (inPeriod(field(i, "data"), field(b, "de_la"), field(b, "pana_la")))
                rows.push_back(i);
        }
        // In date order, as the registers print them.
        std::stable_sort(rows.begin(), rows.end(), [](const json::value &a, const json::value &c) {
            return field(a.as_object(), "data") < field(c.as_object(), "data");
        });
        return sample::ok(json::object{{"incasari", rows}});
    });
    on("cantina_incasare_save",
       [cantina](const fake::Request &r, SamplePlatform &sp) { return salveaza(r, sp, cantina); });
    on("cantina_incasare_sterge", [cantina](const fake::Request &r, SamplePlatform &sp) {
        casa(cantina, sp);
        json::object &c = cantina(sp);
        json::array &incasari = c["incasari"].as_array();
        const qint64 id = idOf(body(r), "id_incasare");
        for (auto it = incasari.begin(); it != incasari.end(); ++it) {
            if (idOf(it->as_object(), "id_incasare") == id) {
                // Done before the erase, while the record is still there to read: its amount goes
                // back into the invoice's rest.
                aplica(c["facturi"].as_array(), it->as_object(), -1);
                incasari.erase(it);
                return sample::ok();
            }
        }
        return sample::refused(QStringLiteral("Încasarea nu există."));
    });
    on("cantina_registru_casa",
       [cantina](const fake::Request &r, SamplePlatform &sp) { return registru(r, sp, cantina); });
    on("cantina_casa_plata_save", [cantina](const fake::Request &r, SamplePlatform &sp) {
        const json::object b = body(r);
        const double s = suma(b.if_contains("suma"));
        const QString descriere = field(b, "descriere"), beneficiar = field(b, "beneficiar"), data = field(b, "data");
        if (!(s > 0))
            return sample::refused(QStringLiteral("Suma trebuie să fie pozitivă."));
        if (descriere.isEmpty())
            return sample::refused(QStringLiteral("Descrierea plății lipsește."));
        if (!dataValida(data))
            return sample::refused(QStringLiteral("Data „") + data + QStringLiteral("\" nu este validă (AAAA-LL-ZZ)."));
        json::array &plati = casa(cantina, sp)["miscari"].as_array();
        QStringList documente;
        for (const json::value &v : plati)
            documente << field(v.as_object(), "document");
        // Payments have a series of their own: after DP 43 comes DP 44. The number is also what
        // the reply gives as id_plata.
        const qint64 nr = ultimul(documente, QStringLiteral("DP")) + 1;
        plati.push_back(json::object{
            {"tip", "plata"},
            {"suma", s},
            {"data", str(data)},
            {"document", str(QStringLiteral("DP %1").arg(nr))},
            {"descriere", str(beneficiar.isEmpty() ? descriere : descriere + QStringLiteral(" — ") + beneficiar)}});
        return sample::ok(json::object{{"id_plata", nr}});
    });
}

} // namespace sample
