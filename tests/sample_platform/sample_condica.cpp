// The register scripts of the sample school: the printed register (a real
// PDF naming the period, the staff group, the level and the structure; a
// bare "%PDF" for a level without staff), the register's administration
// script (the unit, the GPS settings with the switch stored as a text until
// the first save, the locations kept in the state for the run) and the three
// staffing documents and the generic one (an unknown kind answers a
// plain-text error). A
// request naming another unit than the signed-in one is refused.
#include "sample_platform.h"

#include "documents/pdf/pdf_document.h"

#include <QDate>

namespace json = boost::json;
using sample::str;

namespace {

const QString kCondicaPdf = QStringLiteral("/cataloage/api/velatro3/condica_pdf.php");
const QString kAdmin = QStringLiteral("/cataloage/api/velatro3/condica_electronica/condica_admin_api.php");
const QString kIncadrare = QStringLiteral("/cataloage/api/velatro3/incadrare_pdf.php");

// Loads the fixture on first use and hands out a reference into sp.state, so what one handler
// writes is seen by the next request on the same platform. Callers must not replace the
// "condica_sample" entry while they hold the reference.
json::object &cs(SamplePlatform &sp)
{
    if (!sp.state.contains("condica_sample"))
        sp.state["condica_sample"] = SamplePlatform::fixture(QStringLiteral("condica.json"));
    return sp.state["condica_sample"].as_object();
}

// Reads a number whatever JSON type carries it, because ids and switches may arrive as integers,
// doubles or text. A null pointer gives 0, a double loses its fraction (3.9 becomes 3), and text
// that doesn't parse as a whole number gives 0.
qint64 toI(const json::value *v)
{
    if (!v)
        return 0;
    if (v->is_int64())
        return v->as_int64();
    if (v->is_uint64())
        return qint64(v->as_uint64());
    if (v->is_double())
        return qint64(v->as_double());
    return sample::text(v).toLongLong();
}

// Finds the signed-in unit by matching the account's user name against "utilizator" in the shared
// "secretariat" list. It returns 0 when the account has another prefix, the list is absent or no
// entry matches, so 0 stands for "no unit found".
qint64 unitOf(const fake::Request &r, SamplePlatform &sp)
{
    const QString acc = sp.accountOf(r);
    if (!acc.startsWith(QStringLiteral("velatro3:")))
        return 0;
    // The prefix "velatro3:" is 9 characters long, so "velatro3:ana" leaves "ana". Changing the
    // prefix means changing this number too.
    const QString user = acc.mid(9);
    const json::value *list = sp.state.if_contains("secretariat");
    if (!list || !list->is_array())
        return 0;
    for (const json::value &a : list->as_array()) {
        if (a.is_object() && sample::text(a.as_object().if_contains("utilizator")) == user)
            return toI(a.as_object().if_contains("id_unitate"));
    }
    return 0;
}

// Turns "2024-09-05" into "05.09.2024". Text that isn't a valid ISO date, empty text included,
// comes back unchanged, so the document still shows what was sent.
QString ro(const QString &isoDate)
{
    const QDate d = QDate::fromString(isoDate, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : isoDate;
}

QByteArray pdfOf(const QString &title, const QStringList &lines)
{
    pdf::Document doc;
    doc.title = title;
    // The section belongs to doc and is filled through this reference, so the body must be
    // complete before toPdf runs.
    pdf::Section &sec = doc.addSection(pdf::PageSetup::a4Portrait(36));
    sec.body = {pdf::text(title, pdf::style(15, true)), pdf::spacer(10)};
    for (const QString &l : lines)
        sec.body.push_back(pdf::text(l, pdf::style(10)));
    return doc.toPdf();
}

fake::Reply pdfReply(const QByteArray &bytes) { return fake::Reply::bytes(bytes, "application/pdf"); }

// Gives the name to print for the requested structure: a fixed text for all of them when the query
// has no id, the stored "denumire" when the id is listed, otherwise the id itself, so that 7
// prints as "Structura 7". Ids are compared as text.
QString structura(const fake::Request &r, SamplePlatform &sp)
{
    if (!r.hasQuery(QStringLiteral("id_structura")))
        return QStringLiteral("Toate structurile");
    const QString id = r.queryValue(QStringLiteral("id_structura"));
    if (const json::value *list = sp.state.if_contains("structuri"); list && list->is_array()) {
        for (const json::value &s : list->as_array()) {
            if (s.is_object() && sample::text(s.as_object().if_contains("id_structura")) == id)
                return sample::text(s.as_object().if_contains("denumire"));
        }
    }
    return QStringLiteral("Structura %1").arg(id);
}

fake::Reply condicaPdf(const fake::Request &r, SamplePlatform &sp)
{
    if (r.queryValue(QStringLiteral("id_unitate")).toLongLong() != unitOf(r, sp))
        return sample::refused(QStringLiteral("Unitate necunoscută."), 403);
    const QString nivel = r.queryValue(QStringLiteral("nivel"));
    // Checked before any other field is read, so for a listed level the period, group and
    // structure have no effect on the answer. The level must match the fixture's text exactly.
    const json::value *fara = cs(sp).if_contains("fara_personal");
    if (fara && fara->is_array()) {
        for (const json::value &n : fara->as_array())
            if (sample::text(&n) == nivel)
                return pdfReply("%PDF"); // a level without staff: the header alone
    }
    // Any value other than "cadre", or none at all, selects the auxiliary staff heading.
    const bool cadre = r.queryValue(QStringLiteral("tip")) == QLatin1String("cadre");
    const QString grup = cadre ? QStringLiteral("Cadre didactice") : QStringLiteral("Personal auxiliar și nedidactic");
    const QString director = r.queryValue(QStringLiteral("director"));
    return pdfReply(pdfOf(
        QStringLiteral("Condică de prezență — %1").arg(grup),
        {QStringLiteral("Perioada: %1 – %2").arg(ro(r.queryValue(QStringLiteral("data_start"))), ro(r.queryValue(QStringLiteral("data_stop")))),
         QStringLiteral("Nivel: ") + nivel, QStringLiteral("Structura: ") + structura(r, sp),
         QStringLiteral("Director: ") + (director.trimmed().isEmpty() ? QStringLiteral("—") : director)}));
}

// Returns the live array, so edits made through it are edits to the state. It throws if the
// fixture's "locatii" isn't an array.
json::array &locatii(SamplePlatform &sp) { return cs(sp)["locatii"].as_array(); }

fake::Reply whoami(const fake::Request &r, SamplePlatform &sp)
{
    const qint64 unit = unitOf(r, sp);
    json::object d;
    d["id_unit_sc"] = unit;
    // JSON object keys are text, hence the conversion of the unit number. A unit missing from
    // "unitati" still gets a successful answer, just without "denumire_unit".
    if (const json::value *n = cs(sp)["unitati"].as_object().if_contains(std::to_string(unit)))
        d["denumire_unit"] = *n;
    return sample::ok(d);
}

fake::Reply setariSalveaza(const fake::Request &r, SamplePlatform &sp)
{
    const json::value *raza = r.bodyValue("raza_default");
    // The radius must be a JSON integer from 0 to 100000, both ends allowed; 50.0 or "50" is
    // refused. The switch below is looser, since toI also accepts text.
    if (!raza || !raza->is_int64() || raza->as_int64() < 0 || raza->as_int64() > 100000)
        return sample::refused(QStringLiteral("Rază invalidă."));
    json::object s;
    // Only a value that reads as 1 turns the switch on: 1 and "1" store 1, while 2, "da" or a
    // missing field store 0.
    s["gps_obligatoriu"] = toI(r.bodyValue("gps_obligatoriu")) == 1 ? 1 : 0; // stored as a number from now on
    s["raza_default"] = raza->as_int64();
    cs(sp)["setari"] = s;
    return sample::ok();
}

// Adds or updates a location, depending on whether the body has a positive id. All checks come
// before the first write, so a refused request leaves the list and the id counter as they were.
fake::Reply locatieSalveaza(const fake::Request &r, SamplePlatform &sp)
{
    const json::value *lat = r.bodyValue("gps_lat");
    const json::value *lng = r.bodyValue("gps_lng");
    if (!lat || !lng || !lat->is_number() || !lng->is_number())
        return sample::refused(QStringLiteral("Coordonate lipsă."));
    if (r.bodyText("denumire").trimmed().isEmpty())
        return sample::refused(QStringLiteral("Denumirea este obligatorie."));
    json::object l;
    const qint64 id = toI(r.bodyValue("id"));
    json::array &list = locatii(sp);
    json::object *target = nullptr;
    if (id > 0) {
        // target points into the list itself, so the list must not grow or shrink until the
        // assignment through it below.
        for (json::value &x : list)
            if (x.is_object() && toI(x.as_object().if_contains("id")) == id)
                target = &x.as_object();
        if (!target)
            return sample::refused(QStringLiteral("Locația nu există."));
    }
    // A new location takes the stored counter, which then moves on by one: with the counter at 4,
    // the entry gets id 4 and 5 is kept for the next.
    l["id"] = id > 0 ? id : toI(cs(sp).if_contains("urmatorul_id"));
    if (id <= 0)
        cs(sp)["urmatorul_id"] = l["id"].as_int64() + 1;
    // Copies only these fields, with the JSON type they were sent in; other body fields are
    // ignored. An update replaces the whole entry, so a field left out of the request is not
    // carried over.
    for (const char *k : {"denumire", "adresa", "gps_lat", "gps_lng", "coordonate", "raza_metri", "activ"})
        if (const json::value *v = r.bodyValue(k))
            l[k] = *v;
    if (target)
        *target = l;
    else
        list.push_back(l);
    return sample::ok(l);
}

fake::Reply locatieSterge(const fake::Request &r, SamplePlatform &sp)
{
    const json::value *id = r.bodyValue("id");
    if (!id || !id->is_int64())
        return sample::refused(QStringLiteral("Id invalid."));
    json::array &list = locatii(sp);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->is_object() && toI(it->as_object().if_contains("id")) == id->as_int64()) {
            // Erasing invalidates the iterator, so the loop must end here. The id counter isn't
            // lowered, so a deleted id isn't handed out again.
            list.erase(it);
            return sample::ok();
        }
    }
    return sample::refused(QStringLiteral("Locația nu există."));
}

// Picks one of four documents by "tip", after the unit check, so a foreign unit gets the 403 even
// with an unknown kind.
fake::Reply incadrarePdf(const fake::Request &r, SamplePlatform &sp)
{
    if (r.queryValue(QStringLiteral("id_unitate")).toLongLong() != unitOf(r, sp))
        return sample::refused(QStringLiteral("Unitate necunoscută."), 403);
    const QString tip = r.queryValue(QStringLiteral("tip"));
    const QString an = r.queryValue(QStringLiteral("id_an_scolar"));
    const QString judet = r.queryValue(QStringLiteral("judet")).toUpper();
    QString title;
    QStringList lines;
    if (tip == QLatin1String("incadrare_fisa")) {
        title = QStringLiteral("Fișă de încadrare");
        lines = {QStringLiteral("Georgescu Mihai — Matematică, 18 ore (normă întreagă)"),
                 QStringLiteral("Popa Irina — Limba română, 18 ore (normă întreagă)")};
    } else if (tip == QLatin1String("incadrare_proiect")) {
        title = QStringLiteral("Proiect de încadrare");
        // Fixed text whose sums agree on a norm of 18 hours: 36 + 2 = 38 hours give 2,11, 34 give
        // 1,89, and the 72 in total give 4,00. Change one figure and the others must follow.
        lines = {QStringLiteral("Matematică: 36 ore TC, 2 ore CDS — 2,11 norme"),
                 QStringLiteral("Limba română: 34 ore TC — 1,89 norme"), QStringLiteral("Total: 72 ore — 4,00 norme")};
    } else if (tip == QLatin1String("incadrare")) {
        title = QStringLiteral("Încadrare");
        lines = {QStringLiteral("Cadre didactice încadrate: 2"), QStringLiteral("Posturi vacante: 1")};
    } else if (tip == QLatin1String("incadrare_vacante")) {
        title = QStringLiteral("Posturi vacante / rezervate");
        lines = {QStringLiteral("Fizică — 12 ore, vacant"), QStringLiteral("Educație fizică — 18 ore, rezervat")};
    } else {
        // The status is 200 here too, so a caller can tell this error from a document only by the
        // content type or the body.
        return fake::Reply::text("Tip de document necunoscut.", 200, "text/plain; charset=utf-8");
    }
    // Added after the branches so that all four kinds open with the same line. The two-argument
    // arg fills both places in one pass, so a "%2" inside the year text would not be replaced.
    lines.prepend(QStringLiteral("An școlar: %1 · Județ: %2").arg(an, judet));
    return pdfReply(pdfOf(title, lines));
}

void install(SamplePlatform &p)
{
    p.handle(kCondicaPdf, QString(), condicaPdf);
    p.handle(kAdmin, QStringLiteral("whoami"), whoami);
    p.handle(kAdmin, QStringLiteral("setari_get"),
             [](const fake::Request &, SamplePlatform &sp) { return sample::ok(cs(sp)["setari"]); });
    p.handle(kAdmin, QStringLiteral("locatii_lista"), [](const fake::Request &, SamplePlatform &sp) {
        json::object d;
        // The list is copied into the answer, so the reply doesn't share data with the state.
        d["locatii"] = locatii(sp);
        return sample::ok(d);
    });
    p.handle(kAdmin, QStringLiteral("setari_salveaza"), setariSalveaza);
    p.handle(kAdmin, QStringLiteral("locatii_salveaza"), locatieSalveaza);
    p.handle(kAdmin, QStringLiteral("locatii_sterge"), locatieSterge);
    p.handle(kIncadrare, QString(), incadrarePdf);
}

// A namespace-scope object, so the module is registered during static initialization, with no
// explicit call. The path constants stand above it in the same file and are therefore already
// built.
SamplePlatform::Module reg("condica", install);

} // namespace
