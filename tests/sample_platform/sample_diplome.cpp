// The baccalaureate diplomas of the sample school: a register for the year
// with two sessions (promoted and failed candidates, bad CNPs, with and
// without series), the common data, the printed fields of a diploma in
// groups with gaps, updates, deletions and imports kept in state, the
// school's calibration per family, and overprint PDFs drawn at a default
// layout shifted by the offsets (grid, a stand-in background, capitals).
#include "sample_platform.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace json = boost::json;
using sample::str;

namespace {

const QString kBase = QStringLiteral("/cataloage/api/velatro3/");

json::object &data(SamplePlatform &sp)
{
    if (!sp.state.contains("diplome"))
        sp.state["diplome"] = SamplePlatform::fixture(QStringLiteral("diplome.json"));
    return sp.state["diplome"].as_object();
}

double num(const QString &s) { return s.toDouble(); }

// One landscape A4 page with the record's fields at their places, shifted by ox/oy.
QByteArray overprint(const json::object &row, int fata, double ox, double oy, bool bg, bool grid, bool upper)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Landscape);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    const double k = 72 / 25.4; // points per mm
    if (bg) {
        p.fillRect(QRectF(0, 0, 297 * k, 210 * k), QColor(0xF5, 0xEE, 0xD8));
        p.drawText(QPointF(10 * k, 200 * k), QStringLiteral("FORMULAR"));
    }
    if (grid) {
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0.3));
        for (int x = 0; x <= 297; x += 10)
            p.drawLine(QPointF(x * k, 0), QPointF(x * k, 210 * k));
        for (int y = 0; y <= 210; y += 10)
            p.drawLine(QPointF(0, y * k), QPointF(297 * k, y * k));
    }
    p.setPen(Qt::black);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(11);
    p.setFont(f);
    auto field = [&](double x, double y, const char *key) {
        QString v = sample::text(row.if_contains(key));
        if (v.isEmpty())
            v = QStringLiteral("-");
        if (upper)
            v = v.toUpper();
        p.drawText(QPointF((x + ox) * k, (y + oy) * k), v);
    };
    if (fata == 2) {
        field(60, 50, "media_generala");
        field(60, 70, "status_final");
    } else {
        field(120, 60, "nume");
        field(120, 75, "prenume");
        field(120, 90, "cnp");
        field(40, 180, "serie_diploma");
    }
    p.end();
    return out;
}

fake::Reply pdfReply(const fake::Request &r, SamplePlatform &sp)
{
    const qint64 id = r.queryValue(QStringLiteral("id")).toLongLong();
    for (const json::value &v : data(sp)["diplome"].as_array()) {
        const json::object &row = v.as_object();
        if (sample::text(row.if_contains("id")).toLongLong() != id)
            continue;
        fake::Reply rep;
        rep.contentType = "application/pdf";
        rep.body = overprint(row, r.queryValue(QStringLiteral("fata")).toInt(), num(r.queryValue(QStringLiteral("ox"))),
                             num(r.queryValue(QStringLiteral("oy"))), r.hasQuery(QStringLiteral("bg")),
                             r.hasQuery(QStringLiteral("grid")), r.hasQuery(QStringLiteral("upper")));
        return rep;
    }
    return fake::Reply::json(R"({"success":false,"message":"Diploma nu există."})");
}

void install(SamplePlatform &sp)
{
    const QString api = kBase + QStringLiteral("diplome/diplome_api.php");
    sp.handle(api, QStringLiteral("lista"), [](const fake::Request &r, SamplePlatform &s) {
        json::object &d = data(s);
        const QString ses = r.queryValue(QStringLiteral("sesiunea"));
        json::array rows;
        for (const json::value &v : d["diplome"].as_array())
            if (ses.isEmpty() || sample::text(v.as_object().if_contains("sesiunea")) == ses)
                rows.push_back(v);
        json::object out;
        out["diplome"] = rows;
        out["sesiuni"] = d["sesiuni"];
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("import"), [](const fake::Request &r, SamplePlatform &s) {
        json::object &d = data(s);
        const QString ses = r.bodyText("sesiunea");
        json::array &ss = d["sesiuni"].as_array();
        bool known = false;
        for (const json::value &v : ss)
            known = known || sample::text(&v) == ses;
        if (!known)
            ss.push_back(str(ses));
        json::object row;
        row["id"] = 100 + qint64(d["diplome"].as_array().size());
        row["nume"] = "Marin";
        row["prenume"] = "Elena";
        row["cnp"] = "6050312045678";
        row["status_final"] = "promovat";
        row["sesiunea"] = str(ses);
        d["diplome"].as_array().push_back(row);
        json::object out;
        out["inserati"] = 1;
        out["duplicate"] = 2;
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("template_get"), [](const fake::Request &, SamplePlatform &s) {
        json::object out;
        out["date"] = data(s)["template"];
        out["campuri"] = json::array();
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("template_set"), [](const fake::Request &r, SamplePlatform &s) {
        if (const json::value *v = r.bodyValue("date"))
            data(s)["template"] = *v;
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("campuri_diploma"), [](const fake::Request &, SamplePlatform &s) {
        json::object out;
        out["campuri"] = data(s)["campuri"];
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("update"), [](const fake::Request &r, SamplePlatform &s) {
        if (!r.json || !r.json->is_object())
            return sample::refused(QStringLiteral("Date lipsă."));
        const QString id = sample::text(r.json->as_object().if_contains("id"));
        for (json::value &v : data(s)["diplome"].as_array()) {
            json::object &row = v.as_object();
            if (sample::text(row.if_contains("id")) != id)
                continue;
            for (const auto &kv : r.json->as_object())
                row[kv.key()] = kv.value();
        }
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("sterge"), [](const fake::Request &r, SamplePlatform &s) {
        const QString id = r.bodyText("id");
        json::array &rows = data(s)["diplome"].as_array();
        json::array kept;
        for (const json::value &v : rows)
            if (sample::text(v.as_object().if_contains("id")) != id)
                kept.push_back(v);
        rows = kept;
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("calibrare_get"), [](const fake::Request &, SamplePlatform &s) {
        return sample::ok(data(s)["calibrare"].as_object()["diplome"]);
    });
    sp.handle(api, QStringLiteral("calibrare_set"), [](const fake::Request &r, SamplePlatform &s) {
        json::object c;
        for (const char *k : {"ox1", "oy1", "ox2", "oy2"})
            if (const json::value *v = r.bodyValue(k))
                c[k] = *v;
        data(s)["calibrare"].as_object()["diplome"] = c;
        return sample::ok();
    });
    sp.handle(kBase + QStringLiteral("diplome/diplome_pdf.php"), QString(), pdfReply);
}

SamplePlatform::Module reg("diplome", install);

} // namespace

// --- the professional certificates ("atestat") ---
// A register of three certificates in two sessions, students added from the
// sample school's own base (a second add of the same student answers 409),
// the year's common data written into new certificates and applied to the
// existing ones, each certificate's placed fields with their gaps, updates,
// deletions and the overprint PDF, all kept in state.
namespace {

json::object &atestat(SamplePlatform &sp)
{
    if (!sp.state.contains("atestat"))
        sp.state["atestat"] = SamplePlatform::fixture(QStringLiteral("atestat.json"));
    return sp.state["atestat"].as_object();
}

json::object *atestatRow(SamplePlatform &sp, const QString &id)
{
    for (json::value &v : atestat(sp)["atestate"].as_array())
        if (sample::text(v.as_object().if_contains("id")) == id)
            return &v.as_object();
    return nullptr;
}

QString numeElev(const json::object &e)
{
    QString n = sample::text(e.if_contains("nume")) + u' ' + sample::text(e.if_contains("prenume1"));
    const QString p2 = sample::text(e.if_contains("prenume2"));
    return p2.isEmpty() ? n : n + u' ' + p2;
}

void installAtestat(SamplePlatform &sp)
{
    const QString api = kBase + QStringLiteral("atestat_profesional/atestat_profesional_api.php");
    sp.handle(api, QStringLiteral("lista"), [](const fake::Request &r, SamplePlatform &s) {
        json::object &d = atestat(s);
        const QString ses = r.queryValue(QStringLiteral("sesiunea"));
        json::array rows;
        for (const json::value &v : d["atestate"].as_array())
            if (ses.isEmpty() || sample::text(v.as_object().if_contains("sesiunea")) == ses)
                rows.push_back(v);
        json::object out;
        out["diplome"] = rows;
        out["sesiuni"] = d["sesiuni"];
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("cauta_elev"), [](const fake::Request &r, SamplePlatform &) {
        const QString q = r.queryValue(QStringLiteral("q")).trimmed().toLower();
        json::array elevi;
        const json::value fm = SamplePlatform::fixture(QStringLiteral("fm.json"));
        for (const json::value &v : fm.as_object().at("baza").as_array()) {
            const json::object &e = v.as_object();
            const QString nume = numeElev(e);
            const QString cnp = sample::text(e.if_contains("cnp"));
            if (!q.isEmpty() && (nume.toLower().contains(q) || cnp.contains(q)))
                elevi.push_back(json::object{{"nume_complet", str(nume)}, {"cnp", str(cnp)}});
        }
        json::object out;
        out["elevi"] = elevi;
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("adauga"), [](const fake::Request &r, SamplePlatform &s) {
        json::object &d = atestat(s);
        const QString cnp = r.bodyText("cnp");
        const QString ses = r.bodyText("sesiunea");
        for (const json::value &v : d["atestate"].as_array())
            if (sample::text(v.as_object().if_contains("cnp")) == cnp)
                return sample::refused(QStringLiteral("Elevul este deja pe listă."), 409);
        const json::object *elev = nullptr;
        const json::value baza = SamplePlatform::fixture(QStringLiteral("fm.json")).as_object().at("baza");
        for (const json::value &v : baza.as_array())
            if (sample::text(v.as_object().if_contains("cnp")) == cnp)
                elev = &v.as_object();
        if (!elev)
            return sample::refused(QStringLiteral("Elevul nu este în baza proprie."));
        qint64 id = 100;
        for (const json::value &v : d["atestate"].as_array())
            id = qMax(id, sample::text(v.as_object().if_contains("id")).toLongLong() + 1);
        json::object row = d["template"].as_object();
        row["id"] = id;
        row["nume"] = elev->at("nume");
        QString prenume = sample::text(elev->if_contains("prenume1"));
        if (const QString p2 = sample::text(elev->if_contains("prenume2")); !p2.isEmpty())
            prenume += u' ' + p2;
        row["prenume"] = str(prenume);
        row["nume_prenume"] = str(numeElev(*elev).toUpper());
        row["cnp"] = str(cnp);
        row["sesiunea"] = str(ses);
        d["atestate"].as_array().push_back(row);
        json::array &ss = d["sesiuni"].as_array();
        bool known = false;
        for (const json::value &v : ss)
            known = known || sample::text(&v) == ses;
        if (!known)
            ss.push_back(str(ses));
        return sample::ok(json::object{{"id", id}});
    });
    sp.handle(api, QStringLiteral("template_get"), [](const fake::Request &, SamplePlatform &s) {
        json::object out;
        out["date"] = atestat(s)["template"];
        out["campuri"] = json::array();
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("template_set"), [](const fake::Request &r, SamplePlatform &s) {
        const json::value *v = r.bodyValue("date");
        if (!v || !v->is_object())
            return sample::refused(QStringLiteral("Date lipsă."));
        atestat(s)["template"] = *v;
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("template_apply"), [](const fake::Request &r, SamplePlatform &s) {
        json::object &d = atestat(s);
        const QString ses = r.bodyText("sesiunea");
        qint64 n = 0;
        for (json::value &v : d["atestate"].as_array()) {
            json::object &row = v.as_object();
            if (!ses.isEmpty() && sample::text(row.if_contains("sesiunea")) != ses)
                continue;
            for (const auto &kv : d["template"].as_object())
                if (!sample::text(&kv.value()).isEmpty())
                    row[kv.key()] = kv.value();
            ++n;
        }
        return sample::ok(json::object{{"randuri", n}});
    });
    sp.handle(api, QStringLiteral("campuri_diploma"), [](const fake::Request &r, SamplePlatform &s) {
        const json::object *row = atestatRow(s, r.queryValue(QStringLiteral("id")));
        if (!row)
            return sample::refused(QStringLiteral("Atestatul nu există."));
        json::array campuri;
        for (const json::value &v : atestat(s)["campuri"].as_array()) {
            json::object c = v.as_object();
            const json::value *val = row->if_contains(c.at("col").as_string());
            c["valoare"] = val ? *val : json::value(nullptr);
            c["gol"] = sample::text(val).isEmpty();
            campuri.push_back(c);
        }
        return sample::ok(json::object{{"campuri", campuri}});
    });
    sp.handle(api, QStringLiteral("update"), [](const fake::Request &r, SamplePlatform &s) {
        if (!r.json || !r.json->is_object())
            return sample::refused(QStringLiteral("Date lipsă."));
        json::object *row = atestatRow(s, sample::text(r.json->as_object().if_contains("id")));
        if (!row)
            return sample::refused(QStringLiteral("Atestatul nu există."));
        for (const auto &kv : r.json->as_object())
            if (kv.key() != "id")
                (*row)[kv.key()] = kv.value();
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("sterge"), [](const fake::Request &r, SamplePlatform &s) {
        const QString id = r.bodyText("id");
        json::array &rows = atestat(s)["atestate"].as_array();
        json::array kept;
        for (const json::value &v : rows)
            if (sample::text(v.as_object().if_contains("id")) != id)
                kept.push_back(v);
        rows = kept;
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("calibrare_get"), [](const fake::Request &, SamplePlatform &s) {
        return sample::ok(atestat(s)["calibrare"]);
    });
    sp.handle(api, QStringLiteral("calibrare_set"), [](const fake::Request &r, SamplePlatform &s) {
        json::object c;
        for (const char *k : {"ox1", "oy1", "ox2", "oy2"})
            if (const json::value *v = r.bodyValue(k))
                c[k] = *v;
        atestat(s)["calibrare"] = c;
        return sample::ok();
    });
    sp.handle(kBase + QStringLiteral("atestat_profesional/atestat_profesional_pdf.php"), QString(),
              [](const fake::Request &r, SamplePlatform &s) {
                  const json::object *row = atestatRow(s, r.queryValue(QStringLiteral("id")));
                  if (!row)
                      return fake::Reply::json(R"({"success":false,"message":"Atestatul nu există."})");
                  fake::Reply rep;
                  rep.contentType = "application/pdf";
                  rep.body = overprint(*row, r.queryValue(QStringLiteral("fata")).toInt(),
                                       num(r.queryValue(QStringLiteral("ox"))), num(r.queryValue(QStringLiteral("oy"))),
                                       r.hasQuery(QStringLiteral("bg")), r.hasQuery(QStringLiteral("grid")),
                                       r.hasQuery(QStringLiteral("upper")));
                  return rep;
              });
}

SamplePlatform::Module regAtestat("atestat", installAtestat);

} // namespace
