// The competence certificates of the sample school, one script per subtype
// (oral Romanian, foreign language, digital): registers with records of
// every print status over two sessions, the print fields, the students of
// the own base that a record can be linked to, imports that add a matched
// and an unmatched record, updates and deletions kept in state, the common
// data with its apply, the supplement data (a three-column CAP III grid for
// the foreign language, none for oral Romanian, a score for digital), the
// CAP III grid itself, the calibration and a one-page overprint PDF.
#include "sample_platform.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace json = boost::json;
using sample::str;

namespace {

// Both script paths in a row of kScripts are appended to this, so they are written without a
// leading slash.
const QString kBase = QStringLiteral("/cataloage/api/velatro3/");

// One row ties a subtype to its two scripts. subtip is also the key of the subtype's section in
// the fixture; if that section is missing, as_object in of throws on the first request.
struct Script {
    const char *subtip;
    const char *api;
    const char *pdf;
};
const Script kScripts[] = {
    {"oral_ro", "cert_lingvistic/cert_lingvistic_api.php", "cert_lingvistic/cert_lingvistic_pdf.php"},
    {"strain", "cert_limba_moderna/cert_limba_moderna_api.php", "cert_limba_moderna/cert_limba_moderna_pdf.php"},
    {"digital", "cert_competente_digitale/cert_competente_digitale_api.php", "cert_competente_digitale/cert_competente_digitale_pdf.php"},
};

// The state of all three subtypes, loaded from the fixture on first use and then kept in sp.state.
// Handlers change it in place through the returned reference, which is how an import or an update
// shows up in the next listing.
json::object &all(SamplePlatform &sp)
{
    if (!sp.state.contains("cert_competente"))
        sp.state["cert_competente"] = SamplePlatform::fixture(QStringLiteral("cert_competente.json"));
    return sp.state["cert_competente"].as_object();
}

json::object &of(SamplePlatform &sp, const char *subtip) { return all(sp)[subtip].as_object(); }

QString id(const json::value &v) { return sample::text(v.as_object().if_contains("id")); }

// Ids are compared as text because request parameters arrive as text. The pointer leads into the
// certificate array itself, so writes through it are kept, but it must not be used after rows are
// added or removed.
json::object *find(json::object &d, const QString &recId)
{
    for (json::value &v : d["certificate"].as_array())
        if (id(v) == recId)
            return &v.as_object();
    return nullptr;
}

// Collects the distinct non-empty sessions in the order they first appear: records of sessions A,
// B, A and one without a session give [A, B].
json::array sesiuni(const json::object &d)
{
    QStringList seen;
    for (const json::value &v : d.at("certificate").as_array()) {
        const QString s = sample::text(v.as_object().if_contains("sesiunea"));
        if (!s.isEmpty() && !seen.contains(s))
            seen << s;
    }
    json::array out;
    for (const QString &s : seen)
        out.push_back(str(s));
    return out;
}

// Draws the page in memory, the writer sending its output through the buffer into out. ox and oy
// are shifts in millimetres added to each field position but not to the background, which always
// covers the whole page.
QByteArray overprint(const json::object &row, double ox, double oy, bool bg, bool upper)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Landscape);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 dots per inch one painter unit is one PDF point, the unit k converts to; at the
    // writer's default of 1200 the same numbers would squeeze everything into a corner. Layout and
    // resolution have to be set before the painter starts on the page.
    w.setResolution(72);
    QPainter p(&w);
    // Millimetres to points, about 2.835. With ox at 2, a field at x 110 lands at 112 mm, some
    // 317.5 points from the left edge.
    const double k = 72 / 25.4;
    if (bg)
        p.fillRect(QRectF(0, 0, 297 * k, 210 * k), QColor(0xEE, 0xF3, 0xE8));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(11);
    p.setFont(f);
    auto field = [&](double x, double y, const char *key) {
        QString v = sample::text(row.if_contains(key));
        if (v.isEmpty())
            v = QStringLiteral("-");
        p.drawText(QPointF((x + ox) * k, (y + oy) * k), upper ? v.toUpper() : v);
    };
    field(110, 70, "nume");
    field(170, 70, "prenume");
    field(110, 85, "cnp");
    field(110, 100, "nivel");
    // Ending the painter makes the writer put the closing parts of the PDF into out. Left to the
    // destructor, that would happen only after the return statement.
    p.end();
    return out;
}

// Registers the same handlers once per row of kScripts. The lambdas capture st, a pointer to a
// string literal that outlives them, and call of with it on each request, which keeps the records
// of the subtypes apart.
void install(SamplePlatform &sp)
{
    for (const Script &sc : kScripts) {
        const char *st = sc.subtip;
        const QString api = kBase + QString::fromLatin1(sc.api);
        sp.handle(api, QStringLiteral("lista"), [st](const fake::Request &r, SamplePlatform &s) {
            json::object &d = of(s, st);
            const QString ses = r.queryValue(QStringLiteral("sesiunea"));
            json::array rows;
            for (const json::value &v : d["certificate"].as_array())
                if (ses.isEmpty() || sample::text(v.as_object().if_contains("sesiunea")) == ses)
                    rows.push_back(v);
            json::object out;
            out["certificate"] = rows;
            out["campuri_print"] = d["campuri_print"];
            // Sessions are collected from all records, not from the filtered rows, so the choice
            // stays complete while one session is selected.
            out["sesiuni"] = sesiuni(d);
            return sample::ok(out);
        });
        sp.handle(api, QStringLiteral("import"), [st](const fake::Request &r, SamplePlatform &s) {
            json::object &d = of(s, st);
            // The file is only checked for being there and its content is not read: any non-empty
            // upload adds the same two records, and the counts in the reply are constants.
            if (r.bodyText("fisier_base64").isEmpty())
                return sample::refused(QStringLiteral("Fișier lipsă."));
            const QString ses = r.bodyText("sesiunea");
            json::array &rows = d["certificate"].as_array();
            const qint64 next = 100 + qint64(rows.size());
            json::object a;
            a["id"] = next;
            a["nume"] = "Preda";
            a["initiala"] = "L.";
            a["prenume"] = "Sorina";
            a["cnp"] = "6050808045674";
            a["clasa"] = "a XII-a D";
            a["nivel"] = "Utilizator avansat";
            a["sesiunea"] = str(ses);
            // The unmatched record has an empty personal code, no class and match_status manual.
            // resolve_match later fills in the code and the class and sets the status to ok.
            json::object b;
            b["id"] = next + 1;
            b["nume"] = "Neagu";
            b["prenume"] = "Tudor";
            b["cnp"] = "";
            b["match_status"] = "manual";
            b["sesiunea"] = str(ses);
            rows.push_back(a);
            rows.push_back(b);
            json::object out;
            out["inserati"] = 2;
            out["duplicate"] = 1;
            out["nematch"] = 1;
            return sample::ok(out);
        });
        sp.handle(api, QStringLiteral("cauta_elev"), [](const fake::Request &r, SamplePlatform &s) {
            // Names and personal codes share one query, and a hit in either is enough. Both sides
            // of the name search are lower-cased to ignore case. A blank query returns every
            // student, as any text contains the empty one.
            const QString q = r.queryValue(QStringLiteral("q")).trimmed().toLower();
            json::array found;
            for (const json::value &v : all(s)["elevi"].as_array()) {
                const json::object &e = v.as_object();
                if (sample::text(e.if_contains("nume_complet")).toLower().contains(q)
                    || sample::text(e.if_contains("cnp")).contains(q))
                    found.push_back(v);
            }
            json::object out;
            out["elevi"] = found;
            return sample::ok(out);
        });
        sp.handle(api, QStringLiteral("resolve_match"), [st](const fake::Request &r, SamplePlatform &s) {
            json::object *rec = find(of(s, st), r.bodyText("id"));
            const QString cnp = r.bodyText("cnp");
            const json::object *elev = nullptr;
            for (const json::value &v : all(s)["elevi"].as_array())
                if (sample::text(v.as_object().if_contains("cnp")) == cnp)
                    elev = &v.as_object();
            // Both lookups come before the first write, so a refusal leaves the record as it was.
            // On success the student's class and birth data are copied into it; at throws if the
            // student lacks one of them.
            if (!rec || !elev)
                return sample::refused(QStringLiteral("Elevul nu a fost găsit în baza proprie."));
            (*rec)["cnp"] = str(cnp);
            (*rec)["match_status"] = "ok";
            (*rec)["clasa"] = elev->at("clasa");
            (*rec)["data_nasterii"] = elev->at("data_nasterii");
            (*rec)["loc_nastere"] = elev->at("loc_nastere");
            json::object ident;
            ident["data_nasterii"] = elev->at("data_nasterii");
            ident["loc_nastere"] = elev->at("loc_nastere");
            json::object out;
            out["cnp"] = str(cnp);
            out["ident"] = ident;
            return sample::ok(out);
        });
        sp.handle(api, QStringLiteral("update"), [st](const fake::Request &r, SamplePlatform &s) {
            if (!r.json || !r.json->is_object())
                return sample::refused(QStringLiteral("Date lipsă."));
            json::object *rec = find(of(s, st), sample::text(r.json->as_object().if_contains("id")));
            if (!rec)
                return sample::refused(QStringLiteral("Certificatul nu există."));
            // A partial update: fields sent replace or extend the record and the others stay. The
            // id is skipped because every later lookup depends on it.
            for (const auto &kv : r.json->as_object())
                if (kv.key() != "id")
                    (*rec)[kv.key()] = kv.value();
            return sample::ok();
        });
        sp.handle(api, QStringLiteral("sterge"), [st](const fake::Request &r, SamplePlatform &s) {
            json::array &rows = of(s, st)["certificate"].as_array();
            const QString recId = r.bodyText("id");
            json::array kept;
            for (const json::value &v : rows)
                if (id(v) != recId)
                    kept.push_back(v);
            rows = kept;
            return sample::ok();
        });
        sp.handle(api, QStringLiteral("template_get"),
                  [st](const fake::Request &, SamplePlatform &s) { return sample::ok(of(s, st)["template"]); });
        sp.handle(api, QStringLiteral("template_set"), [st](const fake::Request &r, SamplePlatform &s) {
            // Only an object is stored, since template_apply calls as_object on it and would throw
            // on anything else; other input leaves the old data in place.
            if (const json::value *v = r.bodyValue("date"); v && v->is_object())
                of(s, st)["template"].as_object()["date"] = *v;
            return sample::ok();
        });
        sp.handle(api, QStringLiteral("template_apply"), [st](const fake::Request &r, SamplePlatform &s) {
            json::object &d = of(s, st);
            const QString ses = r.bodyText("sesiunea");
            const json::object &date = d["template"].as_object()["date"].as_object();
            qint64 n = 0;
            // An empty session in the request means every record, otherwise only those of that
            // session. Each common field overwrites the record's own value, and n counts the
            // records touched: if 2 of 3 records belong to the session, randuri is 2.
            for (json::value &v : d["certificate"].as_array()) {
                json::object &rec = v.as_object();
                if (!ses.isEmpty() && sample::text(rec.if_contains("sesiunea")) != ses)
                    continue;
                for (const auto &kv : date)
                    rec[kv.key()] = kv.value();
                ++n;
            }
            json::object out;
            out["randuri"] = n;
            return sample::ok(out);
        });
        sp.handle(api, QStringLiteral("supliment_data"), [st](const fake::Request &r, SamplePlatform &s) {
            json::object &d = of(s, st);
            json::object *rec = find(d, r.queryValue(QStringLiteral("id")));
            if (!rec)
                return sample::refused(QStringLiteral("Certificatul nu există."));
            // A copy, so that adding subtip for the reply does not write it into the stored
            // record.
            json::object cert = *rec;
            cert["subtip"] = st;
            json::object unitate;
            unitate["denumire"] = "Colegiul Național „Ferdinand I\" Bacău";
            json::object out;
            out["certificat"] = cert;
            out["competente"] = d["competente"];
            out["unitate"] = unitate;
            // The same grid that cap3_get returns and cap3_set replaces, so an edited grid appears
            // in the next supplement.
            out["cap3"] = d["cap3"];
            return sample::ok(out);
        });
        sp.handle(api, QStringLiteral("cap3_get"), [st](const fake::Request &, SamplePlatform &s) {
            json::object out;
            out["grila"] = of(s, st)["cap3"];
            return sample::ok(out);
        });
        sp.handle(api, QStringLiteral("cap3_set"), [st](const fake::Request &r, SamplePlatform &s) {
            const json::value *g = r.bodyValue("grila");
            if (!g || !g->is_object())
                return sample::refused(QStringLiteral("Grila lipsește."));
            of(s, st)["cap3"] = *g;
            return sample::ok();
        });
        sp.handle(api, QStringLiteral("calibrare_get"), [st](const fake::Request &, SamplePlatform &s) {
            json::object &d = of(s, st);
            if (!d.contains("calibrare"))
                d["calibrare"] = json::object{{"ox1", 0.0}, {"oy1", 0.0}, {"ox2", 0}, {"oy2", 0}};
            return sample::ok(d["calibrare"]);
        });
        sp.handle(api, QStringLiteral("calibrare_set"), [st](const fake::Request &r, SamplePlatform &s) {
            json::object c;
            for (const char *k : {"ox1", "oy1", "ox2", "oy2"})
                if (const json::value *v = r.bodyValue(k))
                    c[k] = *v;
            of(s, st)["calibrare"] = c;
            return sample::ok();
        });
        sp.handle(kBase + QString::fromLatin1(sc.pdf), QString(), [st](const fake::Request &r, SamplePlatform &s) {
            const json::object *rec = find(of(s, st), r.queryValue(QStringLiteral("id")));
            if (!rec)
                return fake::Reply::json(R"({"success":false,"message":"Certificatul nu există."})");
            fake::Reply rep;
            rep.contentType = "application/pdf";
            rep.body = overprint(*rec, r.queryValue(QStringLiteral("ox")).toDouble(),
                                 r.queryValue(QStringLiteral("oy")).toDouble(), r.hasQuery(QStringLiteral("bg")),
                                 r.hasQuery(QStringLiteral("upper")));
            return rep;
        });
    }
}

// Handing install to the constructor of this namespace-scope object means no other code has to
// name the module. Its object file should be linked directly, as a linker may drop it from a
// static library when nothing refers to it.
SamplePlatform::Module reg("certificate", install);

} // namespace
