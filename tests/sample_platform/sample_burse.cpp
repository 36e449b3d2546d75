// The scholarship scripts of the sample school: years and months, banks and
// types, the holders' register (a bad CNP, a holder without IBAN, one
// without CNP, a bank that is not listed), the awards with their amounts
// (the type's monthly value times days over working days, unless set by
// hand), month opening (the previous month copied; September promotes and
// lets the final years go), recalculation, days, values, deletions, awards
// and holder edits; catalogue absences by date matched by CNP, holders paid
// by other units, the payment statement (one amount written with a comma),
// national and local values, the payer data, payment orders (holders
// without IBAN left out) and the treasury file stored per month; all kept in
// the state for the run. The report scripts answer a real PDF or workbook;
// the treasury script the stored XML. The unit comes from the sign-in; a
// request naming another unit is refused.
#include "sample_platform.h"

#include "documents/pdf/pdf_document.h"
#include "documents/xlsx/xlsx_writer.h"

#include <QGuiApplication>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace json = boost::json;
using sample::str;

namespace {

// The JSON script answers many actions, told apart by the action name given to p.handle in
// install. The two PDF scripts and the XML script have paths of their own, but their handlers go
// through the same guard and the same state.
const QString kApi = QStringLiteral("/cataloage/api/velatro3/burse/burse_api.php");
const QString kPdf = QStringLiteral("/cataloage/api/velatro3/burse/burse_pdf.php");
const QString kXml = QStringLiteral("/cataloage/api/velatro3/burse/burse_xml.php");
const QString kCatalogPdf = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");

// The fixture is read on the first request that reaches a handler and then lives in sp.state. The
// reference points into that state, so what one handler changes the next request sees. The
// fixture's top level has to be a JSON object, since as_object throws on anything else.
json::object &bs(SamplePlatform &sp)
{
    if (!sp.state.contains("burse_sample"))
        sp.state["burse_sample"] = SamplePlatform::fixture(QStringLiteral("burse.json"));
    return sp.state["burse_sample"].as_object();
}

// A request's parameter: the query's for a GET, the body's for a POST.
QString param(const fake::Request &r, const char *key)
{
    const QString k = QString::fromLatin1(key);
    // The query wins when it holds the key, even with an empty value; the body is read only when
    // the query lacks it.
    if (r.hasQuery(k))
        return r.queryValue(k);
    return r.bodyText(key);
}

// Text that is missing or not a whole number becomes 0, because toLongLong returns 0 when it
// fails. Handlers therefore see 0 for an absent month, and lista uses that to mean the whole year.
qint64 num(const fake::Request &r, const char *key) { return param(r, key).toLongLong(); }

// Ids and counts can come as JSON numbers or as text, from the fixture or from a form, so every
// comparison of ids in this module goes through here. Both 12 and "12" give 12.
qint64 toI(const json::value *v)
{
    // A missing key arrives as a null pointer from if_contains and counts as 0, which lets callers
    // read optional fields without a check.
    if (!v)
        return 0;
    if (v->is_int64())
        return v->as_int64();
    if (v->is_uint64())
        return qint64(v->as_uint64());
    // The cast drops the fraction, so 3.9 gives 3 and not 4.
    if (v->is_double())
        return qint64(v->as_double());
    return sample::text(v).toLongLong();
}
// Shorthand for a field of an object; an absent field gives 0, so a missing "manual" reads as not
// set by hand.
qint64 toI(const json::object &o, const char *k) { return toI(o.if_contains(k)); }

// Reads an amount that may be a number or a text with either decimal sign: 225.5, "225.5" and
// "225,5" give the same value.
double toD(const json::value *v)
{
    if (!v)
        return 0;
    if (v->is_number())
        return v->to_number<double>();
    return sample::text(v).replace(u',', u'.').toDouble();
}

// The unit of the signed-in secretariat account.
qint64 unitOf(const fake::Request &r, SamplePlatform &sp)
{
    // Account names have the form "velatro3:user". Other kinds of account get 0, which guarded
    // takes as no access.
    const QString acc = sp.accountOf(r);
    if (!acc.startsWith(QStringLiteral("velatro3:")))
        return 0;
    // The prefix "velatro3:" has 9 characters, so the rest is the user name as the secretariat
    // list stores it. A change of prefix has to change this number and the one in unitName.
    const QString user = acc.mid(9);
    const json::value *list = sp.state.if_contains("secretariat");
    // Checked before as_array, which throws on another type; without the list nobody has a unit.
    if (!list || !list->is_array())
        return 0;
    for (const json::value &a : list->as_array()) {
        if (a.is_object() && sample::text(a.as_object().if_contains("utilizator")) == user)
            return toI(a.as_object(), "id_unitate");
    }
    // A signed-in user who is not in the list is treated like one without access.
    return 0;
}

using BHandler = std::function<fake::Reply(const fake::Request &, SamplePlatform &, json::object &)>;

// Secretariat only; an id_unitate that is not the account's is refused.
SamplePlatform::Handler guarded(BHandler h)
{
    // The handler is moved into the returned lambda, so it lives as long as the registration. Each
    // request runs the account check, then the unit check, and only then loads the state and calls
    // the handler, which may rely on a known secretariat user.
    return [h = std::move(h)](const fake::Request &r, SamplePlatform &sp) {
        const qint64 unit = unitOf(r, sp);
        // Unit 0 means that no secretariat account was found, so an account stored with unit 0
        // would be refused here too.
        if (unit == 0)
            return sample::refused(QStringLiteral("Doar secretariatul are acces la burse."), 403);
        const QString given = param(r, "id_unitate");
        // Leaving id_unitate out is accepted, as the unit comes from the account. Text that is not
        // a number parses to 0, differs from the unit and is refused.
        if (!given.isEmpty() && given.toLongLong() != unit)
            return sample::refused(QStringLiteral("Unitatea cerută nu este a contului conectat."));
        return h(r, sp, bs(sp));
    };
}

// Gives the list under a key, ready to read or append to. A missing key or a value of another type
// is replaced by an empty array, so callers need no check of their own. The reference is good
// until a new key is added to s, as Boost.JSON may then move the values.
json::array &arr(json::object &s, const char *k)
{
    if (!s[k].is_array())
        s[k] = json::array();
    return s[k].as_array();
}

// The pointer leads into the register itself, so elev_update can write through it. It holds until
// the register grows. With a repeated id the first entry wins, and null means an unknown holder.
json::object *holder(json::object &s, qint64 id)
{
    for (json::value &h : arr(s, "bursieri"))
        if (toI(h.as_object(), "id_elevi_bursieri") == id)
            return &h.as_object();
    return nullptr;
}

json::object *holderByCnp(json::object &s, const QString &cnp)
{
    // Holders without a CNP are legitimate and may be several. If empty matched empty, the second
    // of them would be refused as a duplicate in bursier_add, and verificareRows could pair
    // unrelated people.
    if (cnp.isEmpty())
        return nullptr;
    for (json::value &h : arr(s, "bursieri"))
        if (sample::text(h.as_object().if_contains("cnp")) == cnp)
            return &h.as_object();
    return nullptr;
}

// A month is open exactly when it has an entry in "luni". The optional keeps "not open" apart from
// "open with 0 days", and luna_deschide, luna_recalc and acorda decide on that difference.
std::optional<qint64> workingDays(json::object &s, qint64 an, qint64 luna)
{
    for (const json::value &l : arr(s, "luni"))
        if (toI(l.as_object(), "an") == an && toI(l.as_object(), "luna") == luna)
            return toI(l.as_object(), "zile");
    return std::nullopt;
}

// An unknown id gives an empty text, which acorda and valoare_cl_save use as the test that a type
// exists. A type listed without a name would therefore count as unknown.
QString typeName(json::object &s, qint64 id)
{
    for (const json::value &t : arr(s, "tip_burse"))
        if (toI(t.as_object(), "id_tip_burse") == id)
            return sample::text(t.as_object().if_contains("denumire"));
    return {};
}

// A holder may carry the id of a bank that is not in the list; the empty text then goes out as
// banca_nume and the holder is still shown.
QString bankName(json::object &s, qint64 id)
{
    for (const json::value &b : arr(s, "banci"))
        if (toI(b.as_object(), "id_banci") == id)
            return sample::text(b.as_object().if_contains("banca"));
    return {};
}

// Builds the label that the lists and reports show: 9 with "B" gives "IX B", 0 with "A" gives
// "Preg. A". Without a letter the trim removes the space left at the end.
QString classLabel(qint64 clasa, const QString &litera)
{
    static const char *roman[] = {"Preg.", "I",    "II", "III", "IV", "V",   "VI",
                                  "VII",   "VIII", "IX", "X",   "XI", "XII", "XIII"};
    // The bounds match the 14 entries of the table, index 0 to 13, and have to change with it. A
    // class outside them is written in digits, so 14 gives "14" instead of reading past the end.
    const QString c = clasa >= 0 && clasa <= 13 ? QString::fromLatin1(roman[clasa]) : QString::number(clasa);
    return (c + u' ' + litera).trimmed();
}

// The sample's rule: the type's monthly value, by days over working days, to the ban.
double computed(json::object &s, const json::object &b)
{
    // An amount set by hand is returned as stored, untouched by days, monthly value or rounding.
    if (toI(b, "manual") == 1)
        return toD(b.if_contains("valoare"));
    // "valori" is an object whose keys are type ids written as text, hence to_string. A type
    // without an entry yields 0, and so does the award.
    const double full = toD(s["valori"].as_object().if_contains(std::to_string(toI(b, "id_tip_bursa"))));
    // The divisor is looked up at every call, not stored with the award, so a change of the
    // month's working days reaches all its computed amounts at once.
    const qint64 zile = workingDays(s, toI(b, "an"), toI(b, "luna")).value_or(0);
    // A month that is not open or has no working days gives 0 and avoids a division by zero.
    if (zile <= 0)
        return 0;
    // With a monthly value of 300, 15 days out of 20 give 300 * 15 / 20 = 225. With 100 and 7 days
    // out of 22 the quotient is 31.818..., times 100 rounds to 3182, and the result is 31.82.
    return std::round(full * double(toI(b, "numar_zile")) / double(zile) * 100.0) / 100.0;
}

// Stores the current result in the award. The lists and reports call computed again instead of
// reading this field, so for an award not set by hand the stored amount is just a copy.
void recompute(json::object &s, json::object &b) { b["valoare"] = computed(s, b); }

// Turns a stored award into the row that lista answers, joining the holder, the type name and the
// class label, and renaming "luna" and "manual" to the keys the client gets.
json::object row(json::object &s, const json::object &b)
{
    json::object o;
    o["id_burse_scolare"] = toI(b, "id_burse_scolare");
    o["id_elev_bursier"] = toI(b, "id_elev_bursier");
    // An award whose holder is not in the register still gives a row, but without the name and CNP
    // keys.
    if (const json::object *h = holder(s, toI(b, "id_elev_bursier"))) {
        // A field that the holder lacks goes out as an empty text, so these four keys are present
        // whenever the holder is known.
        for (const char *k : {"numele", "prenumele1", "prenumele2", "cnp"})
            o[k] = h->contains(k) ? h->at(k) : json::value("");
        o["nume_prenume"] =
            str((sample::text(h->if_contains("numele")) + u' ' + sample::text(h->if_contains("prenumele1"))).trimmed());
    }
    o["clasa_eticheta"] = str(classLabel(toI(b, "clasa"), sample::text(b.if_contains("litera"))));
    o["id_tip_bursa"] = toI(b, "id_tip_bursa");
    o["tip_bursa"] = str(typeName(s, toI(b, "id_tip_bursa")));
    o["id_luna_anul"] = toI(b, "luna");
    o["numar_zile"] = toI(b, "numar_zile");
    // Computed now and not copied from the award, since awards made by acorda or copied by
    // luna_deschide carry no "valoare" until one is set.
    o["valoare"] = computed(s, b);
    // The flag goes out as the text "1" or "0", while the state keeps it as a number under
    // "manual".
    o["valid_corectie_manuala"] = toI(b, "manual") == 1 ? "1" : "0";
    return o;
}

json::object holderOut(json::object &s, const json::object &h, qint64 an)
{
    // Works on a copy, so the derived names and label added below do not end up in the register.
    json::object o = h;
    o["banca_nume"] = str(bankName(s, toI(h, "banca")));
    o["nume_complet"] = str((sample::text(h.if_contains("numele")) + u' ' + sample::text(h.if_contains("initiala"))
                             + QStringLiteral(". ") + sample::text(h.if_contains("prenumele1")))
                                .simplified());
    // The class of the holder's last award of the year.
    QString label;
    // There is no break, so the last match in list order decides. Awards are appended as they are
    // made, which means the latest added one and not necessarily the one with the highest month.
    for (const json::value &b : arr(s, "burse")) {
        const json::object &bo = b.as_object();
        if (toI(bo, "id_elev_bursier") == toI(h, "id_elevi_bursieri") && toI(bo, "an") == an)
            label = classLabel(toI(bo, "clasa"), sample::text(bo.if_contains("litera")));
    }
    // No award in the asked year leaves the label empty and a dash is shown instead.
    o["clasa_eticheta"] = str(label.isEmpty() ? QStringLiteral("—") : label);
    return o;
}

// Reads the ids of a batch action. A missing or non-array "ids" gives an empty list, so the action
// changes nothing and still answers ok. Ids sent as text work as well, through toI.
QList<qint64> idsOf(const fake::Request &r)
{
    QList<qint64> out;
    if (const json::value *v = r.bodyValue("ids"); v && v->is_array())
        for (const json::value &x : v->as_array())
            out << toI(&x);
    return out;
}

// Gives a fresh id and records it. The list is scanned because its ids may be ahead of the
// counter; the counter is kept because the highest entry may have been deleted. With counter 5 and
// a highest id of 8 the result is 9; if entry 9 is then deleted, the next call gives 10.
qint64 nextId(json::object &s, const char *counter, const char *list, const char *key)
{
    qint64 m = toI(s, counter);
    for (const json::value &x : arr(s, list))
        m = std::max(m, toI(x.as_object(), key));
    s[counter] = m + 1;
    return m + 1;
}

QByteArray pdfOf(const QString &title, const QStringList &heads, const QList<QStringList> &rows)
{
    pdf::Document doc;
    doc.title = title;
    pdf::Section &sec = doc.addSection(pdf::PageSetup::a4Landscape(28));
    auto table = std::make_shared<pdf::Table>();
    // The first column, usually a name, gets twice the share of each other one. One column is made
    // per heading, so rows are expected to have as many cells as there are headings.
    for (int i = 0; i < heads.size(); ++i)
        table->columns.push_back(pdf::Column::share(i == 0 ? 3 : 1.5));
    pdf::TableRow h;
    for (const QString &t : heads)
        h.cells.push_back({pdf::text(t, pdf::style(8, true))});
    table->header.push_back(h);
    // Cells go in by position, in the order tabulate or the caller put them.
    for (const QStringList &r : rows) {
        pdf::TableRow tr;
        for (const QString &t : r)
            tr.cells.push_back({pdf::text(t, pdf::style(8))});
        table->rows.push_back(tr);
    }
    table->style.grid(pdf::Stroke::solid(0.5, QColor(0x99, 0x99, 0x99)));
    sec.body = {pdf::text(title, pdf::style(13, true)), pdf::spacer(8), table};
    return doc.toPdf();
}

// The title is in row 0, the headings in row 2 and the data from row 3 on, leaving row 1 blank.
// Every cell is written as text, amounts included, so they show just as the caller formatted them.
QByteArray xlsxOf(const QString &title, const QStringList &heads, const QList<QStringList> &rows)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Raport"));
    s.setText(0, 0, title, {.bold = true});
    for (int c = 0; c < heads.size(); ++c)
        s.setText(2, c, heads.at(c), {.bold = true});
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            s.setText(3 + r, c, rows.at(r).at(c));
    return wb.toBytes();
}

fake::Reply document(const fake::Request &r, const QString &title, QStringList heads, const QList<QStringList> &rows,
                     const QString &format)
{
    // A report without rows has no headings either, since tabulate takes them from the first row.
    // One placeholder heading keeps the table from having no columns at all.
    if (heads.isEmpty())
        heads << QStringLiteral("(fără rânduri)");
    (void)r;
    if (format == QStringLiteral("pdf")) {
        // Laying out text needs Qt's font system, which exists only under a QGuiApplication. With
        // a plain QCoreApplication the request is refused before any drawing starts.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return sample::refused(QStringLiteral("PDF indisponibil pe acest server."));
        return fake::Reply::bytes(pdfOf(title, heads, rows), "application/pdf");
    }
    // Any format other than "pdf", an empty one too, gets the workbook.
    return fake::Reply::bytes(xlsxOf(title, heads, rows), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
}

// Rows as texts in the order of their keys.
void tabulate(const json::array &list, QStringList &heads, QList<QStringList> &rows)
{
    // Headings come from the first object, while later objects are laid out by the position of
    // their keys. Rows with other keys, or the same keys in another order, would land under the
    // wrong headings, so a list has to be uniform.
    for (const json::value &x : list) {
        if (!x.is_object())
            continue;
        QStringList line;
        for (const auto &kv : x.as_object()) {
            // True only while the first object is read, because its line is added after the inner
            // loop; that is what keeps the headings from being repeated.
            if (rows.isEmpty())
                heads << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
            // Amounts as the statement prints them, not in the JSON's short form.
            line << (kv.value().is_double() ? QString::number(kv.value().as_double(), 'f', 2) : sample::text(&kv.value()));
        }
        rows << line;
    }
}

// Declared ahead because report, just below, uses both and their definitions come later.
json::array verificareRows(const fake::Request &r, SamplePlatform &sp, json::object &s);
json::array ordine(json::object &s, qint64 an, qint64 luna);

// The posted rows of a report (or, for the verification and the orders,
// the sample's own), as texts in the order of their keys.
fake::Reply report(const fake::Request &r, SamplePlatform &sp, json::object &s)
{
    // All report names registered for the PDF script end up in this one function, so the choice is
    // made again here from the body.
    const QString raport = r.bodyText("raport");
    QStringList heads;
    QList<QStringList> rows;
    if (raport == QStringLiteral("verificare")) {
        tabulate(verificareRows(r, sp, s), heads, rows);
    } else if (raport == QStringLiteral("xml")) {
        tabulate(ordine(s, r.bodyText("id_anul").toLongLong(), r.bodyText("id_luna_anul").toLongLong()), heads, rows);
    } else {
        // Names the body's list that holds the rows. Anything that is neither "absente" nor
        // "stat_plata" reads "burse".
        const char *listKey = raport == QStringLiteral("absente")      ? "elevi"
                              : raport == QStringLiteral("stat_plata") ? "stat"
                                                                       : "burse";
        // A missing list is no error: the report comes out with the title and the placeholder
        // heading.
        if (const json::value *v = r.bodyValue(listKey); v && v->is_array())
            tabulate(v->as_array(), heads, rows);
    }
    // Both values are given in one arg call, which fills the places in a single pass. A "%2"
    // inside the posted report name is then not taken for a place to fill.
    const QString title = QStringLiteral("Raport %1 — anul %2").arg(raport, r.bodyText("id_anul"));
    return document(r, title, heads, rows, r.bodyText("format"));
}

// The trim covers a holder with just one of the two names, which would otherwise keep a space at
// one end.
QString holderName(const json::object &h)
{
    return (sample::text(h.if_contains("numele")) + u' ' + sample::text(h.if_contains("prenumele1"))).trimmed();
}

// Counts on guarded having run before: the account then has the 9-character prefix and
// "secretariat" is an array, so neither is tested again here.
QString unitName(const fake::Request &r, SamplePlatform &sp)
{
    const QString user = sp.accountOf(r).mid(9);
    for (const json::value &a : sp.state["secretariat"].as_array())
        if (sample::text(a.as_object().if_contains("utilizator")) == user)
            return sample::text(a.as_object().if_contains("unitate_nume"));
    return {};
}

// Finds holders who are also paid by another unit. Each entry of "alte_unitati" is matched to the
// register by CNP, and the holder's awards here for the whole year are summed and set beside the
// other unit's amount. It serves both the verificare action and the report of that name.
json::array verificareRows(const fake::Request &r, SamplePlatform &sp, json::object &s)
{
    const qint64 an = param(r, "id_anul").toLongLong();
    json::array out;
    for (const json::value &o : arr(s, "alte_unitati")) {
        const json::object &oo = o.as_object();
        json::object *h = holderByCnp(s, sample::text(oo.if_contains("cnp")));
        // The other unit's entry concerns nobody in this register, or has no CNP to match by.
        if (!h)
            continue;
        double here = 0;
        QString clasa;
        // Adds up all months and types of the year; the class shown is that of the last matching
        // award in the list.
        for (const json::value &b : arr(s, "burse")) {
            const json::object &bo = b.as_object();
            if (toI(bo, "an") == an && toI(bo, "id_elev_bursier") == toI(*h, "id_elevi_bursieri")) {
                here += computed(s, bo);
                clasa = classLabel(toI(bo, "clasa"), sample::text(bo.if_contains("litera")));
            }
        }
        // A holder without an amount here is not paid twice, so there is nothing to report.
        if (here <= 0)
            continue;
        // The sum is rounded again, because adding amounts such as 31.82 in binary floating point
        // can leave a tiny remainder. Keys with at() are required in the data, as at() throws when
        // they are missing.
        out.push_back(json::object{{"nume_prenume", str(holderName(*h))},
                                   {"cnp", h->at("cnp")},
                                   {"clasa", str(clasa)},
                                   {"UNITATEA_PJ", str(unitName(r, sp))},
                                   {"valoare", std::round(here * 100) / 100},
                                   {"UNITATEA_PJ_2", oo.at("unitate")},
                                   {"valoare2", oo.at("valoare")}});
    }
    return out;
}

// One order per holder with a bank account and an amount above 0.
json::array ordine(json::object &s, qint64 an, qint64 luna)
{
    // The payer's own explanation, when filled in, takes the place of the generated one in every
    // order.
    const QString obs = sample::text(s["trez_config"].as_object().if_contains("xml_obs")).trimmed();
    json::array out;
    int nr = 0;
    // The loop goes over awards, so a holder with two types of scholarship in the month gets two
    // orders, each with its own amount.
    for (const json::value &b : arr(s, "burse")) {
        const json::object &bo = b.as_object();
        if (toI(bo, "an") != an || toI(bo, "luna") != luna)
            continue;
        const json::object *h = holder(s, toI(bo, "id_elev_bursier"));
        const double v = computed(s, bo);
        // The null test has to stay first, as the account is read through h. A blank account is
        // trimmed before the test, so spaces alone do not count as an IBAN.
        if (!h || v <= 0 || sample::text(h->if_contains("cont_bancar")).trimmed().isEmpty())
            continue;
        // The account may belong to someone else than the pupil. The name and the CNP of its owner
        // are looked at separately, and each falls back to the holder's own when blank.
        const QString titular = sample::text(h->if_contains("nume_prenume_titular")).trimmed();
        const QString cnpTit = sample::text(h->if_contains("cnp_titular")).trimmed();
        // Without a text from the payer the explanation is made of type, month, year and days, and
        // ends for example in "9/2024 20 zile".
        const QString expl =
            obs.isEmpty()
                ? QStringLiteral("%1 %2/%3 %4 zile").arg(typeName(s, toI(bo, "id_tip_bursa"))).arg(luna).arg(an).arg(toI(bo, "numar_zile"))
                : obs;
        // The number rises only when an order is really written, so skipped awards leave no gaps:
        // of three awards with the second skipped, the orders are 1 and 2.
        out.push_back(json::object{{"nr_op", ++nr},
                                   {"den_beneficiar", str(titular.isEmpty() ? holderName(*h) : titular)},
                                   {"cui_beneficiar", str(cnpTit.isEmpty() ? sample::text(h->if_contains("cnp")) : cnpTit)},
                                   {"iban_beneficiar", h->at("cont_bancar")},
                                   {"suma_op", v},
                                   {"xml_obs", str(expl)}});
    }
    return out;
}

// The key under which a month's treasury file is stored. The month has no leading zero, so
// September 2024 is "2024-9", unlike the "2024-09" written in the file. All readers and writers of
// "xml_fisiere" have to build the key here.
std::string monthKey(qint64 an, qint64 luna) { return QStringLiteral("%1-%2").arg(an).arg(luna).toStdString(); }

// The treasury file: the payer's eight values and the document number,
// then one order per holder; UTF-8 with a declaration.
QByteArray treasuryFile(json::object &s, qint64 an, qint64 luna, qint64 nr)
{
    QByteArray out;
    // Writing into a QByteArray makes the stream writer produce UTF-8, and it escapes characters
    // such as & and < in names by itself.
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("opme"));
    w.writeStartElement(QStringLiteral("antet"));
    const json::object &cfg = s["trez_config"].as_object();
    // The order of this list is the order of the elements. mid(4) cuts "xml_" from the key, so
    // "xml_cui_ip" becomes the element "cui_ip"; a new key needs the same prefix.
    for (const char *k : {"xml_nume_ip", "xml_adresa_ip", "xml_cui_ip", "xml_iban_platitor", "xml_cod_program",
                          "xml_cod_angajament", "xml_ind_angajament", "xml_obs"})
        w.writeTextElement(QString::fromLatin1(k).mid(4), sample::text(cfg.if_contains(k)));
    w.writeTextElement(QStringLiteral("nr_document"), QString::number(nr));
    // The month is padded to two digits here, giving "2024-09".
    w.writeTextElement(QStringLiteral("luna"), QStringLiteral("%1-%2").arg(an).arg(luna, 2, 10, QLatin1Char('0')));
    w.writeEndElement();
    // The orders are built anew from the state. The caller, xml_genereaza, has just built them
    // too, and nothing changes in between, so its count and total agree with the file.
    for (const json::value &o : ordine(s, an, luna)) {
        const json::object &oo = o.as_object();
        w.writeStartElement(QStringLiteral("ordin"));
        w.writeTextElement(QStringLiteral("nr_op"), sample::text(oo.if_contains("nr_op")));
        w.writeTextElement(QStringLiteral("beneficiar"), sample::text(oo.if_contains("den_beneficiar")));
        w.writeTextElement(QStringLiteral("cnp_cui"), sample::text(oo.if_contains("cui_beneficiar")));
        w.writeTextElement(QStringLiteral("iban"), sample::text(oo.if_contains("iban_beneficiar")));
        // Written with two decimals and a dot: 225.5 becomes "225.50".
        w.writeTextElement(QStringLiteral("suma"), QString::number(toD(oo.if_contains("suma_op")), 'f', 2));
        w.writeTextElement(QStringLiteral("explicatii"), sample::text(oo.if_contains("xml_obs")));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Registers the handlers on a platform. Each is wrapped in guarded and gets the module's state as
// s, so a handler starts with the sign-in checked and its edits kept for later requests.
void install(SamplePlatform &p)
{
    // Years go out newest first, each with its open months in the order they were opened. A month
    // appears only if its year is in "ani", the list that an_add extends.
    p.handle(kApi, QStringLiteral("ani_luni"), guarded([](const fake::Request &, SamplePlatform &, json::object &s) {
                 QList<qint64> ani;
                 for (const json::value &a : arr(s, "ani"))
                     ani << toI(&a);
                 std::sort(ani.begin(), ani.end(), std::greater<>());
                 json::array out;
                 for (qint64 an : ani) {
                     json::array luni;
                     for (const json::value &l : arr(s, "luni"))
                         if (toI(l.as_object(), "an") == an)
                             luni.push_back(json::object{{"id_luna_anul", toI(l.as_object(), "luna")},
                                                         {"zile_lucratoare", toI(l.as_object(), "zile")}});
                     out.push_back(json::object{{"id_anul", an}, {"luni", luni}});
                 }
                 return sample::ok(json::object{{"ani", out}});
             }));
    p.handle(kApi, QStringLiteral("lookups"), guarded([](const fake::Request &, SamplePlatform &, json::object &s) {
                 return sample::ok(json::object{{"banci", arr(s, "banci")}, {"tip_burse", arr(s, "tip_burse")}});
             }));
    // Lists the awards of a month, or of the whole year when the month is 0 or missing.
    p.handle(kApi, QStringLiteral("lista"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul"), luna = num(r, "id_luna_anul");
                 json::array out;
                 double total = 0;
                 for (const json::value &b : arr(s, "burse")) {
                     const json::object &bo = b.as_object();
                     if (toI(bo, "an") != an || (luna > 0 && toI(bo, "luna") != luna))
                         continue;
                     json::object o = row(s, bo);
                     // Adds the rounded amounts of the rows, so the total matches the sum of what
                     // the client shows.
                     total += toD(o.if_contains("valoare"));
                     out.push_back(std::move(o));
                 }
                 json::object d{{"burse", out}, {"total_valoare", std::round(total * 100) / 100}};
                 // Working days belong to one month. For a whole year, or a month that is not
                 // open, the field is sent as null and not left out.
                 const std::optional<qint64> z = luna > 0 ? workingDays(s, an, luna) : std::nullopt;
                 d["zile_lucratoare"] = z ? json::value(*z) : json::value(nullptr);
                 return sample::ok(d);
             }));
    p.handle(kApi, QStringLiteral("an_add"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul");
                 // Also catches missing or unreadable input, which num turns into 0.
                 if (an < 2018 || an > 2100)
                     return sample::refused(QStringLiteral("An invalid."));
                 json::array &ani = arr(s, "ani");
                 // Adding a year twice answers ok and leaves one entry, so the client can repeat
                 // the request.
                 if (std::none_of(ani.begin(), ani.end(), [an](const json::value &v) { return toI(&v) == an; }))
                     ani.push_back(an);
                 return sample::ok();
             }));
    // Opens a month and fills it with the awards of the latest earlier month that has any. Both
    // refusals come before the first change, so a refused request leaves the state as it was.
    p.handle(kApi, QStringLiteral("luna_deschide"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul"), luna = num(r, "id_luna_anul"), zile = num(r, "zile_lucratoare");
                 if (zile < 1 || zile > 31)
                     return sample::refused(QStringLiteral("Zile lucrătoare invalide."));
                 // Opening an open month again would add a second "luni" entry and copy the awards
                 // once more.
                 if (workingDays(s, an, luna))
                     return sample::refused(QStringLiteral("Luna este deja deschisă."));
                 arr(s, "luni").push_back(json::object{{"an", an}, {"luna", luna}, {"zile", zile}});
                 // The previous month with awards: the last one before this.
                 qint64 pa = an, pl = luna;
                 std::optional<std::pair<qint64, qint64>> prev;
                 // Walks back one month at a time, up to 24, and stops at the first with an award.
                 // Months without awards, such as a summer break, are stepped over.
                 for (int step = 0; step < 24 && !prev; ++step) {
                     // January steps back to December of the year before: from 2025-1 the first
                     // try is 2024-12.
                     if (--pl == 0) {
                         pl = 12;
                         --pa;
                     }
                     for (const json::value &b : arr(s, "burse"))
                         if (toI(b.as_object(), "an") == pa && toI(b.as_object(), "luna") == pl)
                             prev = std::make_pair(pa, pl);
                 }
                 // "copiati" counts the new awards. The other two are raised only when September
                 // is opened.
                 qint64 copiati = 0, promovati = 0, absolventi = 0;
                 QSet<qint64> finale;
                 for (const json::value &f : arr(s, "clase_finale"))
                     finale.insert(toI(&f));
                 if (prev) {
                     // The copies are gathered apart, because adding to "burse" while looping over
                     // it could move its elements and break the loop.
                     json::array copies;
                     for (const json::value &b : arr(s, "burse")) {
                         const json::object &bo = b.as_object();
                         if (toI(bo, "an") != prev->first || toI(bo, "luna") != prev->second)
                             continue;
                         qint64 clasa = toI(bo, "clasa");
                         // September starts a school year. An award in a final class is not
                         // carried over, and any other class goes up by one: if 8 is final and 5
                         // is not, the pupil in 8 is dropped and the one in 5 continues in 6.
                         if (luna == 9) {
                             if (finale.contains(clasa)) {
                                 ++absolventi;
                                 continue;
                             }
                             ++clasa;
                             ++promovati;
                         }
                         // The copy gets the new month's full working days and "manual" 0, so
                         // reduced days and amounts set by hand do not carry over. No amount is
                         // stored; computed supplies it when the award is read.
                         json::object c{{"an", an},
                                        {"luna", luna},
                                        {"id_elev_bursier", toI(bo, "id_elev_bursier")},
                                        {"id_tip_bursa", toI(bo, "id_tip_bursa")},
                                        {"clasa", clasa},
                                        {"litera", bo.contains("litera") ? bo.at("litera") : json::value("")},
                                        {"numar_zile", zile},
                                        {"manual", 0}};
                         copies.push_back(std::move(c));
                     }
                     // Ids are given only now, one by one, with nextId recording each before the
                     // next is asked for.
                     for (json::value &c : copies) {
                         c.as_object()["id_burse_scolare"] = nextId(s, "next_bursa", "burse", "id_burse_scolare");
                         arr(s, "burse").push_back(c);
                         ++copiati;
                     }
                 }
                 json::object d{{"copiati", copiati}};
                 // The promotion counts are sent only for September, where they are present even
                 // if both are 0.
                 if (luna == 9)
                     d["promovare"] = json::object{{"promovati", promovati}, {"absolventi", absolventi}};
                 return sample::ok(d);
             }));
    // Changes the working days of an open month. The amounts follow without being rewritten, since
    // computed divides by the days stored in "luni".
    p.handle(kApi, QStringLiteral("luna_recalc"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul"), luna = num(r, "id_luna_anul"), zile = num(r, "zile_lucratoare");
                 // Read before the entry is overwritten, because the loop over the awards has to
                 // know which of them had the full old number of days.
                 const std::optional<qint64> vechi = workingDays(s, an, luna);
                 if (!vechi)
                     return sample::refused(QStringLiteral("Luna nu este deschisă."));
                 for (json::value &l : arr(s, "luni"))
                     if (toI(l.as_object(), "an") == an && toI(l.as_object(), "luna") == luna)
                         l.as_object()["zile"] = zile;
                 qint64 n = 0;
                 for (json::value &b : arr(s, "burse")) {
                     json::object &bo = b.as_object();
                     if (toI(bo, "an") != an || toI(bo, "luna") != luna || toI(bo, "manual") == 1)
                         continue;
                     // Awards for the full month stay full, others keep their days. Going from 20
                     // to 21, an award of 20 days gets 21 and keeps its amount, while one of 15
                     // days stays at 15 and, with a monthly value of 300, goes from 225 to 214.29.
                     if (toI(bo, "numar_zile") == *vechi)
                         bo["numar_zile"] = zile;
                     // Counts every award not set by hand, also those whose days stay the same, as
                     // the new divisor affects them too.
                     ++n;
                 }
                 return sample::ok(json::object{{"zile_vechi", *vechi}, {"zile_nou", zile}, {"recalculate", n}});
             }));
    p.handle(kApi, QStringLiteral("burse_set_zile"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const QList<qint64> ids = idsOf(r);
                 const qint64 zile = num(r, "zile");
                 for (json::value &b : arr(s, "burse")) {
                     json::object &bo = b.as_object();
                     if (ids.contains(toI(bo, "id_burse_scolare"))) {
                         // Days and flag are set before recompute: while "manual" is 1, computed
                         // would hand back the old amount. Setting days thus ends an earlier
                         // correction by hand.
                         bo["numar_zile"] = zile;
                         bo["manual"] = 0;
                         recompute(s, bo);
                     }
                 }
                 return sample::ok();
             }));
    p.handle(kApi, QStringLiteral("burse_set_valoare"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const QList<qint64> ids = idsOf(r);
                 // toD is used so that an amount typed with a comma, like "225,50", is accepted.
                 const double v = toD(r.bodyValue("valoare"));
                 for (json::value &b : arr(s, "burse")) {
                     json::object &bo = b.as_object();
                     if (ids.contains(toI(bo, "id_burse_scolare"))) {
                         // The flag makes computed return this amount as it is and makes
                         // luna_recalc pass the award by, until burse_set_zile clears it.
                         bo["manual"] = 1;
                         bo["valoare"] = v;
                     }
                 }
                 return sample::ok();
             }));
    p.handle(kApi, QStringLiteral("burse_sterge"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const QList<qint64> ids = idsOf(r);
                 json::array &a = arr(s, "burse");
                 json::array kept;
                 // The awards to keep are copied into a new array that then replaces the old one,
                 // so nothing is removed from a list while it is being walked. Ids that do not
                 // exist have no effect.
                 for (json::value &b : a)
                     if (!ids.contains(toI(b.as_object(), "id_burse_scolare")))
                         kept.push_back(b);
                 a = kept;
                 return sample::ok(json::object{{"sterse", qint64(ids.size())}});
             }));
    p.handle(kApi, QStringLiteral("bursier_cauta"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 // Not finding anyone is a normal answer, ok with "gasit" false, and not a
                 // refusal. The year passed to holderOut is 0, as the search is not tied to a
                 // school year.
                 if (const json::object *h = holderByCnp(s, param(r, "cnp").trimmed()))
                     return sample::ok(json::object{{"gasit", true}, {"elev", holderOut(s, *h, 0)}});
                 return sample::ok(json::object{{"gasit", false}});
             }));
    p.handle(kApi, QStringLiteral("bursier_add"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const QString cnp = r.bodyText("cnp").trimmed();
                 // An empty CNP passes, because holderByCnp finds nobody for it; that is how
                 // holders without one are added.
                 if (holderByCnp(s, cnp))
                     return sample::refused(QStringLiteral("Există deja un bursier cu acest CNP."));
                 if (r.bodyText("numele").trimmed().isEmpty())
                     return sample::refused(QStringLiteral("Numele este obligatoriu."));
                 json::object h;
                 // Taken after the checks, so a refused request does not use up an id.
                 h["id_elevi_bursieri"] = nextId(s, "next_bursier", "bursieri", "id_elevi_bursieri");
                 for (const char *k : {"numele", "initiala", "prenumele1", "prenumele2", "prenumele3", "cnp",
                                       "cont_bancar", "cnp_titular", "nume_prenume_titular"})
                     h[k] = str(r.bodyText(k));
                 // The bank is kept as an id, 0 when missing, and is not checked against the list
                 // of banks.
                 h["banca"] = toI(r.bodyValue("banca"));
                 h["fara_cnp"] = toI(r.bodyValue("fara_cnp"));
                 arr(s, "bursieri").push_back(h);
                 return sample::ok(json::object{{"id_elevi_bursieri", h["id_elevi_bursieri"]}});
             }));
    // Gives one award. All conditions are checked first: an open month, a known holder, a known
    // type, no such award yet and a valid number of days. Only then are an id taken and the award
    // added.
    p.handle(kApi, QStringLiteral("acorda"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul"), luna = num(r, "id_luna_anul"), elev = num(r, "id_elev_bursier"),
                              tip = num(r, "id_tip_bursa");
                 const std::optional<qint64> wd = workingDays(s, an, luna);
                 if (!wd)
                     return sample::refused(QStringLiteral("Luna nu este deschisă. Deschide întâi luna."));
                 if (!holder(s, elev))
                     return sample::refused(QStringLiteral("Bursier necunoscut."));
                 if (typeName(s, tip).isEmpty())
                     return sample::refused(QStringLiteral("Tip de bursă necunoscut."));
                 // An award is unique by year, month, holder and type. The same pupil may have a
                 // second type in the same month.
                 for (const json::value &b : arr(s, "burse")) {
                     const json::object &bo = b.as_object();
                     if (toI(bo, "an") == an && toI(bo, "luna") == luna && toI(bo, "id_elev_bursier") == elev
                         && toI(bo, "id_tip_bursa") == tip)
                         return sample::refused(QStringLiteral("Elevul are deja această bursă în luna aleasă."));
                 }
                 const QString zileText = r.bodyText("numar_zile").trimmed();
                 // Days left blank mean the full month. A typed 0 is not blank, so it reaches the
                 // range check below and is refused.
                 const qint64 zile = zileText.isEmpty() ? *wd : zileText.toLongLong();
                 if (zile < 1 || zile > 31)
                     return sample::refused(QStringLiteral("Număr de zile invalid."));
                 // No "valoare" is stored, since the readers compute it from the days.
                 json::object b{{"an", an},
                                {"luna", luna},
                                {"id_elev_bursier", elev},
                                {"id_tip_bursa", tip},
                                {"clasa", r.bodyText("clasa").toLongLong()},
                                {"litera", str(r.bodyText("litera"))},
                                {"numar_zile", zile},
                                {"manual", 0}};
                 b["id_burse_scolare"] = nextId(s, "next_bursa", "burse", "id_burse_scolare");
                 arr(s, "burse").push_back(b);
                 return sample::ok(json::object{{"id_burse_scolare", b["id_burse_scolare"]}});
             }));
    p.handle(kApi, QStringLiteral("elevi_bursieri"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul");
                 // The set holds a pupil once however many awards there are in the year, and the
                 // output follows the order of the register.
                 QSet<qint64> ids;
                 for (const json::value &b : arr(s, "burse"))
                     if (toI(b.as_object(), "an") == an)
                         ids.insert(toI(b.as_object(), "id_elev_bursier"));
                 json::array out;
                 for (const json::value &h : arr(s, "bursieri"))
                     if (ids.contains(toI(h.as_object(), "id_elevi_bursieri")))
                         out.push_back(holderOut(s, h.as_object(), an));
                 return sample::ok(json::object{{"elevi", out}});
             }));
    p.handle(kApi, QStringLiteral("elev_detalii"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul");
                 // An id in the query decides, even if it matches nobody; the CNP is used only
                 // when no id was sent there.
                 json::object *h = r.hasQuery(QStringLiteral("id_elev_bursier")) ? holder(s, num(r, "id_elev_bursier"))
                                                                                 : holderByCnp(s, param(r, "cnp"));
                 if (!h)
                     return sample::refused(QStringLiteral("Bursierul nu a fost găsit."));
                 json::array burse;
                 double total = 0;
                 for (const json::value &b : arr(s, "burse")) {
                     const json::object &bo = b.as_object();
                     if (toI(bo, "an") != an || toI(bo, "id_elev_bursier") != toI(*h, "id_elevi_bursieri"))
                         continue;
                     const double v = computed(s, bo);
                     // Sums the rounded monthly amounts, so the total agrees with the rows; the
                     // last rounding below only clears binary remainders.
                     total += v;
                     burse.push_back(json::object{{"id_luna_anul", toI(bo, "luna")},
                                                  {"tip_bursa", str(typeName(s, toI(bo, "id_tip_bursa")))},
                                                  {"numar_zile", toI(bo, "numar_zile")},
                                                  {"valid_corectie_manuala", toI(bo, "manual") == 1 ? "1" : "0"},
                                                  {"valoare", v},
                                                  {"clasa", toI(bo, "clasa")},
                                                  {"litera", bo.contains("litera") ? bo.at("litera") : json::value("")}});
                 }
                 return sample::ok(json::object{
                     {"elev", holderOut(s, *h, an)}, {"burse", burse}, {"total", std::round(total * 100) / 100}});
             }));
    p.handle(kApi, QStringLiteral("elev_update"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 json::object *h = holder(s, toI(r.bodyValue("id_elev_bursier")));
                 if (!h)
                     return sample::refused(QStringLiteral("Bursierul nu a fost găsit."));
                 const QString cnp = r.bodyText("cnp").trimmed();
                 // Both pointers lead into the same register, so comparing them tells whether the
                 // CNP found is the holder's own. Saving a form with the CNP unchanged is
                 // therefore allowed.
                 if (json::object *other = holderByCnp(s, cnp); other && other != h)
                     return sample::refused(QStringLiteral("Există deja un bursier cu acest CNP."));
                 // Each of these fields is overwritten from the body, so the client has to send
                 // the unchanged ones too. Awards refer to the holder by id and are not touched.
                 for (const char *k : {"numele", "initiala", "prenumele1", "prenumele2", "prenumele3", "cnp",
                                       "cont_bancar", "cnp_titular", "nume_prenume_titular"})
                     (*h)[k] = str(r.bodyText(k));
                 (*h)["banca"] = toI(r.bodyValue("banca"));
                 (*h)["fara_cnp"] = toI(r.bodyValue("fara_cnp"));
                 return sample::ok();
             }));
    p.handle(kApi, QStringLiteral("absente_catalog"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul");
                 // The dates are compared as text further down, which is right only for a
                 // fixed-width form with the year first, such as 2024-09-15. Both ends of the
                 // range are included.
                 const QString a = param(r, "data_start"), b = param(r, "data_stop");
                 json::array out;
                 qint64 tot = 0, mot = 0, nem = 0;
                 for (const json::value &hv : arr(s, "bursieri")) {
                     const json::object &h = hv.as_object();
                     QString clasa;
                     qint64 anStudiu = 0;
                     // Finds the pupil's class in the asked year from the last matching award; an
                     // empty label afterwards means there was none, and the holder is left out.
                     for (const json::value &bv : arr(s, "burse")) {
                         const json::object &bo = bv.as_object();
                         if (toI(bo, "an") == an && toI(bo, "id_elev_bursier") == toI(h, "id_elevi_bursieri")) {
                             clasa = classLabel(toI(bo, "clasa"), sample::text(bo.if_contains("litera")));
                             anStudiu = toI(bo, "clasa");
                         }
                     }
                     const QString cnp = sample::text(h.if_contains("cnp"));
                     if (clasa.isEmpty() || cnp.isEmpty())
                         continue; // matched by CNP: a holder without one has no catalogue
                     // The two counts start again for each holder and are added to the grand
                     // totals after the loop. A holder without absences is still listed, with
                     // zeros.
                     qint64 t = 0, m = 0;
                     for (const json::value &av : arr(s, "absente")) {
                         const json::object &ao = av.as_object();
                         const QString d = sample::text(ao.if_contains("data"));
                         if (sample::text(ao.if_contains("cnp")) == cnp && d >= a && d <= b) {
                             ++t;
                             // "motivata" is summed as 1 or 0, so m counts the excused absences
                             // and t - m the others.
                             m += toI(ao, "motivata");
                         }
                     }
                     tot += t;
                     mot += m;
                     nem += t - m;
                     out.push_back(json::object{{"nume", str(holderName(h))},
                                                {"cnp", str(cnp)},
                                                {"clasa_eticheta", str(clasa)},
                                                {"an_studiu", anStudiu},
                                                {"total_absente", t},
                                                {"motivate", m},
                                                {"nemotivate", t - m}});
                 }
                 return sample::ok(json::object{
                     {"elevi", out}, {"totaluri", json::object{{"total", tot}, {"motivate", mot}, {"nemotivate", nem}}}});
             }));
    p.handle(kApi, QStringLiteral("verificare"), guarded([](const fake::Request &r, SamplePlatform &sp, json::object &s) {
                 return sample::ok(json::object{{"rows", verificareRows(r, sp, s)}});
             }));
    p.handle(kApi, QStringLiteral("stat_plata"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul"), luna = num(r, "id_luna_anul");
                 json::array out;
                 for (const json::value &bv : arr(s, "burse")) {
                     const json::object &bo = bv.as_object();
                     if (toI(bo, "an") != an || toI(bo, "luna") != luna)
                         continue;
                     const json::object *h = holder(s, toI(bo, "id_elev_bursier"));
                     // The statement needs a name and a CNP, so an award without a known holder is
                     // left out, unlike in lista.
                     if (!h)
                         continue;
                     const double v = computed(s, bo);
                     // The amount starts as a number, and in the first kept row it is replaced by
                     // text such as "225,00". Readers of the rows have to cope with both kinds.
                     json::object line{
                         {"nume_prenume", str(holderName(*h))},
                         {"clasa", str(classLabel(toI(bo, "clasa"), sample::text(bo.if_contains("litera"))))},
                         {"cnp", h->at("cnp")},
                         {"descriere",
                          str(QStringLiteral("%1, luna %2, %3 zile").arg(typeName(s, toI(bo, "id_tip_bursa"))).arg(luna).arg(toI(bo, "numar_zile")))},
                         {"valoare", v}};
                     // The statement script writes some amounts with a decimal comma.
                     if (out.empty())
                         line["valoare"] = str(QString::number(v, 'f', 2).replace(u'.', u','));
                     out.push_back(std::move(line));
                 }
                 return sample::ok(json::object{{"rows", out}});
             }));
    // These two lists are for display and editing. computed takes its monthly values from
    // "valori", a separate object, so edits here leave the award amounts as they are.
    p.handle(kApi, QStringLiteral("valori_lista"), guarded([](const fake::Request &, SamplePlatform &, json::object &s) {
                 return sample::ok(json::object{{"nationale", arr(s, "valori_nationale")}, {"locale", arr(s, "valori_locale")}});
             }));
    p.handle(kApi, QStringLiteral("valoare_cl_save"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 id = toI(r.bodyValue("id_valoare")), tip = toI(r.bodyValue("id_tip_bursa"));
                 const qint64 a = toI(r.bodyValue("luna_start")), b = toI(r.bodyValue("luna_stop"));
                 if (typeName(s, tip).isEmpty())
                     return sample::refused(QStringLiteral("Tip de bursă necunoscut."));
                 // The interval lies within one calendar year: 9 to 12 is accepted, 11 to 2 is
                 // refused. Missing months read as 0 and are refused as well.
                 if (a < 1 || b > 12 || a > b)
                     return sample::refused(QStringLiteral("Intervalul de luni este invalid."));
                 json::object v{{"id_tip_bursa", tip},
                                {"tip_bursa", str(typeName(s, tip))},
                                {"valoare", toD(r.bodyValue("valoare"))},
                                {"luna_start", a},
                                {"luna_stop", b}};
                 json::array &list = arr(s, "valori_locale");
                 // Id 0, or none, means a new entry; any other id has to exist already.
                 if (id == 0) {
                     v["id_burse_valori_cl"] = nextId(s, "next_valoare", "valori_locale", "id_burse_valori_cl");
                     list.push_back(v);
                     return sample::ok();
                 }
                 for (json::value &x : list)
                     if (toI(x.as_object(), "id_burse_valori_cl") == id) {
                         // The new object replaces the whole entry, so the id has to be put in
                         // first or the entry could not be found again.
                         v["id_burse_valori_cl"] = id;
                         x = v;
                         return sample::ok();
                     }
                 return sample::refused(QStringLiteral("Valoarea nu mai există."));
             }));
    p.handle(kApi, QStringLiteral("valoare_cl_delete"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 id = toI(r.bodyValue("id_valoare"));
                 json::array &list = arr(s, "valori_locale");
                 json::array kept;
                 for (json::value &x : list)
                     if (toI(x.as_object(), "id_burse_valori_cl") != id)
                         kept.push_back(x);
                 // Equal sizes mean that no entry had the id, which is reported and not passed
                 // over in silence.
                 if (kept.size() == list.size())
                     return sample::refused(QStringLiteral("Valoarea nu mai există."));
                 list = kept;
                 return sample::ok();
             }));
    p.handle(kApi, QStringLiteral("xml_status"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 // Makes sure that the store of files is an object, creating an empty one on first
                 // use, so the code below can search it without further checks.
                 json::object &files = s["xml_fisiere"].is_object() ? s["xml_fisiere"].as_object()
                                                                    : (s["xml_fisiere"] = json::object()).as_object();
                 const std::string k = monthKey(num(r, "id_anul"), num(r, "id_luna_anul"));
                 qint64 next = 1;
                 // Proposes one more than the highest document number over all months, or 1 when
                 // there are no files: with numbers 3 and 7 stored it gives 8. It is a proposal,
                 // as xml_genereaza accepts any positive number.
                 for (const auto &kv : files)
                     next = std::max(next, toI(kv.value().as_object(), "xml_nr_document") + 1);
                 if (const json::value *f = files.if_contains(k)) {
                     json::object info{{"denumire", f->as_object().at("denumire")},
                                       {"xml_nr_document", f->as_object().at("xml_nr_document")}};
                     return sample::ok(json::object{{"exista", true}, {"info", info}, {"urmator_nr", next}});
                 }
                 return sample::ok(json::object{{"exista", false}, {"urmator_nr", next}});
             }));
    // Shows the orders as they stand now, without storing anything. They can differ from a file
    // made earlier if awards changed since.
    p.handle(kApi, QStringLiteral("xml_lista"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 return sample::ok(json::object{{"ordine", ordine(s, num(r, "id_anul"), num(r, "id_luna_anul"))}});
             }));
    p.handle(kApi, QStringLiteral("xml_genereaza"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 const qint64 an = num(r, "id_anul"), luna = num(r, "id_luna_anul"), nr = toI(r.bodyValue("nr_document"));
                 if (nr <= 0)
                     return sample::refused(QStringLiteral("Număr document invalid."));
                 json::object &files = s["xml_fisiere"].is_object() ? s["xml_fisiere"].as_object()
                                                                    : (s["xml_fisiere"] = json::object()).as_object();
                 const std::string k = monthKey(an, luna);
                 // A stored file is not replaced; xml_sterge has to remove it first. This check
                 // comes before any work on the orders.
                 if (files.contains(k))
                     return sample::refused(QStringLiteral("Există deja un fișier pentru această lună. Șterge-l întâi."));
                 const json::array o = ordine(s, an, luna);
                 // A month without awards, or whose holders all lack an account or an amount,
                 // gives no file at all instead of an empty one.
                 if (o.empty())
                     return sample::refused(QStringLiteral("Nicio ordine de plată în această lună."));
                 double total = 0;
                 for (const json::value &x : o)
                     total += toD(x.as_object().if_contains("suma_op"));
                 const QByteArray file = treasuryFile(s, an, luna, nr);
                 // The finished XML is stored as text together with its number, so later changes
                 // to awards or payer data do not alter it. For September 2024 and number 7 the
                 // name is "OPME_2024_09_nr7.xml".
                 files[k] = json::object{
                     {"denumire", str(QStringLiteral("OPME_%1_%2_nr%3.xml").arg(an).arg(luna, 2, 10, QLatin1Char('0')).arg(nr))},
                     {"xml_nr_document", nr},
                     {"continut", str(QString::fromUtf8(file))}};
                 return sample::ok(json::object{{"numar", qint64(o.size())}, {"total", std::round(total * 100) / 100}});
             }));
    p.handle(kApi, QStringLiteral("xml_sterge"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 // The type is tested because as_object would throw before the first file exists.
                 // Erasing a month without a file does nothing, and the answer is ok either way.
                 if (s["xml_fisiere"].is_object())
                     s["xml_fisiere"].as_object().erase(monthKey(num(r, "id_anul"), num(r, "id_luna_anul")));
                 return sample::ok();
             }));
    p.handle(kApi, QStringLiteral("trez_config_get"), guarded([](const fake::Request &, SamplePlatform &, json::object &s) {
                 return sample::ok(json::object{{"config", s["trez_config"]}});
             }));
    p.handle(kApi, QStringLiteral("trez_config_save"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 // The new values are collected in a separate object and take effect only after
                 // all checks, so a refused save leaves the old payer data complete.
                 json::object cfg;
                 for (const char *k : {"xml_nume_ip", "xml_adresa_ip", "xml_cui_ip", "xml_iban_platitor",
                                       "xml_cod_program", "xml_cod_angajament", "xml_ind_angajament", "xml_obs"}) {
                     // The key has to be present, but its value may be empty; an empty xml_obs
                     // makes ordine generate the explanations.
                     if (!r.bodyValue(k))
                         return sample::refused(QStringLiteral("Lipsește %1.").arg(QString::fromLatin1(k)));
                     cfg[k] = str(r.bodyText(k));
                 }
                 // size() counts UTF-16 units, so a letter such as ș stored as one code point
                 // counts as 1, though it takes two bytes in UTF-8.
                 if (r.bodyText("xml_obs").size() > 45)
                     return sample::refused(QStringLiteral("Explicațiile au cel mult 45 de caractere."));
                 s["trez_config"] = cfg;
                 return sample::ok();
             }));
    p.handle(kXml, QString(), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 // Only looks, and creates nothing: without a store or without the month the
                 // pointer is null and the request is refused.
                 const json::value *f =
                     s["xml_fisiere"].is_object()
                         ? s["xml_fisiere"].as_object().if_contains(monthKey(num(r, "id_anul"), num(r, "id_luna_anul")))
                         : nullptr;
                 if (!f)
                     return sample::refused(QStringLiteral("Nu există fișier XML pentru această lună."));
                 // The stored text is turned back into UTF-8, the encoding the file had when
                 // treasuryFile wrote it.
                 return fake::Reply::bytes(sample::text(f->as_object().if_contains("continut")).toUtf8(), "application/xml");
             }));
    p.handle(kCatalogPdf, QStringLiteral("bursa_risc"), guarded([](const fake::Request &r, SamplePlatform &, json::object &s) {
                 // Holders of a social scholarship with at least prag_abs unexcused absences.
                 const qint64 prag = param(r, "prag_abs").toLongLong();
                 QList<QStringList> rows;
                 for (const json::value &hv : arr(s, "bursieri")) {
                     const json::object &h = hv.as_object();
                     const QString cnp = sample::text(h.if_contains("cnp"));
                     qint64 nem = 0;
                     // Counts over the whole list of absences, with no date range. One without
                     // "motivata" reads as 0 and so counts as unexcused.
                     for (const json::value &av : arr(s, "absente"))
                         if (sample::text(av.as_object().if_contains("cnp")) == cnp && toI(av.as_object(), "motivata") == 0)
                             ++nem;
                     // Holders without a CNP are left out, as absences cannot be tied to them. A
                     // missing threshold is 0, which lets every holder with a CNP through.
                     if (!cnp.isEmpty() && nem >= prag)
                         rows << QStringList{holderName(h), cnp, QString::number(nem)};
                 }
                 // The headings are given explicitly, so they appear even when no pupil reaches
                 // the threshold.
                 return document(r, QStringLiteral("Elevi care pierd bursa socială"),
                                 {QStringLiteral("Elev"), QStringLiteral("CNP"), QStringLiteral("Abs. nemotivate")},
                                 rows, param(r, "format"));
             }));
    // The same function serves all five names and reads "raport" from the body to tell them apart,
    // so a new name needs an entry here and its list key in report.
    for (const char *raport : {"burse", "absente", "stat_plata", "verificare", "xml"})
        p.handle(kPdf, QString::fromLatin1(raport), guarded(report));
}

// A global object, built during static initialization, that hands install to the platform under
// the name "burse". The path constants are defined earlier in the same source and so are already
// initialized by then.
SamplePlatform::Module reg("burse", install);

} // namespace
