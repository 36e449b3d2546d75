// The baccalaureate diplomas of the sample school: a register for the year
// with two sessions (promoted and failed candidates, bad CNPs, with and
// without series), the common data, the printed fields of a diploma in
// groups with gaps, updates, deletions and imports kept in state, the
// school's calibration per family, the form layouts of the three families
// (defaults, saved and reset per side or subtype), and overprint PDFs drawn
// at the side's layout shifted by the offsets (grid, a stand-in
// background, capitals).
#include "sample_platform.h"

#include "documents/overprint/overprint.h"
#include "documents/overprint/overprint_preview.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace json = boost::json;
using sample::str;

namespace {

// Common start of the addresses for the diploma and "atestat" registers and for the form layouts.
// Each register is loaded from its fixture into the platform's state on first use and changed
// there by its handlers; both PDF endpoints then draw a stored row through overprint, at the
// places that layouts::current gives for the family and side.
const QString kBase = QStringLiteral("/cataloage/api/velatro3/");

// Loads the fixture on the first call only; later calls return the same object, so updates,
// deletions and imports last as long as the platform's state. The reference leads into that state
// and is best fetched anew in each handler.
json::object &data(SamplePlatform &sp)
{
    if (!sp.state.contains("diplome"))
        sp.state["diplome"] = SamplePlatform::fixture(QStringLiteral("diplome.json"));
    return sp.state["diplome"].as_object();
}

// Text that is missing or not a number gives 0, so an absent offset means no shift. The decimal
// sign must be a point: "1.5" is read, "1,5" gives 0.
double num(const QString &s) { return s.toDouble(); }

namespace layouts {
// Declared ahead because pdfReply needs the layout before the namespace is defined further down.
json::object current(SamplePlatform &sp, const QString &familie, const QString &side);
}

// One landscape A4 page with the record's fields at the places of the
// side's layout (as the editor last saved it), shifted by ox/oy.
QByteArray overprint(const json::object &row, const json::array &instante, double ox, double oy, bool bg, bool grid, bool upper)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    // Page size, orientation, margins and resolution have to be set before the painter starts,
    // since that begins the first page. With no margins the origin is the sheet's corner, and at
    // 72 dpi one unit is one point.
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Landscape);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    const double k = 72 / 25.4; // points per mm
    // Drawn before the grid and the fields, which would otherwise be covered by the filled page.
    if (bg) {
        p.fillRect(QRectF(0, 0, 297 * k, 210 * k), QColor(0xF5, 0xEE, 0xD8));
        p.drawText(QPointF(10 * k, 200 * k), QStringLiteral("FORMULAR"));
    }
    if (grid) {
        p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0.3));
        // A line every 10 mm. Across the 297 mm width the last one falls at 290, while down the
        // 210 mm height the last lies on the edge.
        for (int x = 0; x <= 297; x += 10)
            p.drawLine(QPointF(x * k, 0), QPointF(x * k, 210 * k));
        for (int y = 0; y <= 210; y += 10)
            p.drawLine(QPointF(0, y * k), QPointF(297 * k, y * k));
    }
    p.setPen(Qt::black);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(11);
    p.setFont(f);
    for (const json::value &v : instante) {
        const Overprint::InstantaCamp c = Overprint::InstantaCamp::fromJson(v.as_object());
        QString t = OverprintPreview::valoareCurenta(row, c.camp, OverprintPreview::Reguli::diplome);
        // An empty value prints a dash, so the field's place can still be seen on the page.
        if (t.isEmpty())
            t = QStringLiteral("-");
        if (upper)
            t = t.toUpper();
        // Size, weight and slant are set again for each field because the font object is reused;
        // otherwise a bold field would leave the next ones bold. A size of 0 falls back to 11
        // points.
        f.setPointSizeF(c.size > 0 ? c.size : 11);
        f.setBold(c.bold == 1);
        f.setItalic(c.italic == 1);
        p.setFont(f);
        // Layout places and offsets are both in millimetres and are added before conversion. A
        // field at 90, 58 with ox=2 and oy=0 lands at 92 * 72 / 25.4 = 260.8 and 58 * 72 / 25.4 =
        // 164.4 points.
        const QPointF at((c.xl + ox) * k, (c.yl + oy) * k);
        if (c.tip == QLatin1String("boxes")) {
            // One character per box, a fixed step apart whatever its width; a pitch of 0 becomes 6
            // mm. For a CNP of 13 digits the last one starts 12 * 6 = 72 mm to the right of the
            // first.
            const double pitch = (c.pitch > 0 ? c.pitch : 6) * k;
            for (int i = 0; i < t.size(); ++i)
                p.drawText(at + QPointF(i * pitch, 0), QString(t[i]));
        } else if (c.wrap == 1 && c.maxw > 0) {
            // Drawing into a rectangle starts from its top, while drawing at a point starts from
            // the baseline. Moving the rectangle up by the font size keeps the first line near the
            // height an unwrapped field would have. Wrapping needs a width, so a field with wrap
            // but maxw 0 goes to the plain branch.
            p.drawText(QRectF(at.x(), at.y() - f.pointSizeF(), c.maxw * k, 40 * k), Qt::TextWordWrap, t);
        } else {
            p.drawText(at, t);
        }
    }
    // The PDF is completed only when painting ends, so this must come before the bytes are
    // returned.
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
        // Only "2" chooses the second side; a missing or other value means the first. The side is
        // part of the layout's key, so it is reduced to "1" or "2" here.
        const QString fata = r.queryValue(QStringLiteral("fata")) == QLatin1String("2") ? QStringLiteral("2")
                                                                                        : QStringLiteral("1");
        // The offsets come from the request alone; the stored calibration is not added, so a
        // client has to send it as ox and oy. "bg", "grid" and "upper" count by being present,
        // which means "grid=0" also draws the grid.
        rep.body = overprint(row, layouts::current(sp, QStringLiteral("diplome"), fata)["instante"].as_array(),
                             num(r.queryValue(QStringLiteral("ox"))), num(r.queryValue(QStringLiteral("oy"))),
                             r.hasQuery(QStringLiteral("bg")), r.hasQuery(QStringLiteral("grid")),
                             r.hasQuery(QStringLiteral("upper")));
        return rep;
    }
    // An unknown id is answered with JSON instead of a PDF, so a client has to look at what it got
    // before treating it as a document.
    return fake::Reply::json(R"({"success":false,"message":"Diploma nu există."})");
}

// --- form layouts of the three families (the layout editor) ---
// Per family and side (a subtype for the competence certificates): the
// default layout, or the one last saved, which a reset drops. The defaults
// hold a "boxes" CNP type and a text type that wraps at its width.
namespace layouts {

// Describes a field that may be placed, without a position. Size, width and pitch are passed as
// double so they are stored as JSON doubles, which pus relies on. A size of 0 means the type sets
// none of its own.
json::object tip(const char *camp, const char *eticheta, const char *tipCamp, double size, double maxw, double pitch)
{
    return json::object{{"camp", camp}, {"eticheta", eticheta}, {"tip", tipCamp},
                        {"size", size}, {"maxw", maxw},         {"pitch", pitch}};
}

// Turns a type into a placed field: it copies the type and adds position and style. The result
// carries label and kind too, which a saved layout has to get back in current.
json::object pus(const json::object &t, double xl, double yl, int wrap = 0)
{
    json::object o = t;
    o["xl"] = xl;
    o["yl"] = yl;
    o["bold"] = 0;
    o["italic"] = 0;
    o["wrap"] = wrap;
    // as_double throws on an integer value, so the size must have been stored as a double, as tip
    // does. A type with size 0 is placed at 11 points.
    if (o["size"].as_double() == 0)
        o["size"] = 11.0;
    return o;
}

// {tipuri, instante} of the default layout.
json::object implicit(const QString &familie, const QString &side)
{
    json::array tipuri, instante;
    // Built before the branches because both the language certificates and the first side use it.
    const json::object cnp = tip("cnp", "CNP", "boxes", 12, 0, 6);
    // Tested before the side: for this family the second argument is a subtype, and each subtype
    // starts from the same default.
    if (familie == QLatin1String("certLing")) {
        const json::object nume = tip("nume", "Numele și prenumele", "text", 13, 0, 0);
        const json::object unitate = tip("unitate", "Unitatea de învățământ", "text", 11, 120, 0);
        tipuri = {nume,
                  cnp,
                  unitate,
                  tip("nr_certificat", "Nr. certificat", "text", 11, 0, 0),
                  tip("data_zi", "Ziua eliberării", "text", 0, 0, 0),
                  tip("data_luna_text", "Luna (în litere)", "text", 0, 0, 0),
                  tip("data_an", "Anul eliberării", "text", 0, 0, 0),
                  tip("cif", "CIF", "boxes", 10, 0, 5)};
        // "tipuri" lists what may be placed, "instante" what is placed already. Of the eight types
        // here only three are on the form at first; the last one wraps at its width of 120 mm.
        instante = {pus(nume, 30, 58), pus(cnp, 30, 75), pus(unitate, 30, 88, 1)};
    } else if (side == QLatin1String("2")) {
        // The second side of the "diplome" and "atestat" families, with a single field placed at
        // first.
        const json::object media = tip("media_compusa", "Media (cifre și litere)", "text", 12, 0, 0);
        tipuri = {tip("nume", "Numele și prenumele", "text", 0, 0, 0), media,
                  tip("sesiune_luna", "Luna sesiunii", "text", 0, 0, 0),
                  tip("sesiune_an", "Anul sesiunii", "text", 0, 0, 0), tip("observatii", "Observații", "text", 10, 140, 0)};
        instante = {pus(media, 60, 123)};
    } else {
        const json::object nume = tip("nume", "Numele și prenumele", "text", 13, 0, 0);
        const json::object loc = tip("loc_judet", "Locul / județul nașterii", "text", 11, 90, 0);
        tipuri = {nume,
                  cnp,
                  loc,
                  tip("cnp_cotor", "CNP (cotor)", "boxes", 9, 0, 4),
                  tip("titlu", "Terminația titlului", "text", 0, 0, 0),
                  tip("gen_absolvent", "Absolvent(ă)", "text", 0, 0, 0),
                  tip("an_examen", "Anul examenului (2 cifre)", "text", 0, 0, 0),
                  tip("data_luna_text", "Luna eliberării (în litere)", "text", 0, 0, 0),
                  tip("serie_diploma", "Seria diplomei", "text", 0, 0, 0)};
        // Serves as the default for a side other than "2" too, an empty one included. The place of
        // birth wraps at 90 mm.
        instante = {pus(nume, 90, 58), pus(cnp, 90, 88), pus(loc, 90, 103, 1)};
    }
    return json::object{{"tipuri", tipuri}, {"instante", instante}};
}

// Keyed by family and side, such as "diplome/1", or by family and subtype for "certLing". A
// missing key means that the default applies.
json::object &saved(SamplePlatform &sp)
{
    if (!sp.state.contains("layouts"))
        sp.state["layouts"] = json::object();
    return sp.state["layouts"].as_object();
}

// The stored layout: a saved one keeps only the nine keys, so the label and
// kind come back from the side's types, as the real server joins them.
json::object current(SamplePlatform &sp, const QString &familie, const QString &side)
{
    // Starts from the default because its types are needed in either case; a saved layout replaces
    // only the placed fields. A saved empty array therefore gives a form with nothing on it, not
    // the default.
    json::object l = implicit(familie, side);
    const std::string key = (familie + u'/' + side).toStdString();
    if (const json::value *v = saved(sp).if_contains(key)) {
        json::array inst;
        for (const json::value &e : v->as_array()) {
            json::object o = e.as_object();
            // Joined by "camp", so a field placed twice gets its label and kind both times. The
            // kind matters for printing: without "boxes" a CNP would be drawn as ordinary text. A
            // field whose "camp" is not among the types is kept as it was saved.
            for (const json::value &t : l["tipuri"].as_array())
                if (sample::text(t.as_object().if_contains("camp")) == sample::text(o.if_contains("camp"))) {
                    o["eticheta"] = t.as_object().at("eticheta");
                    o["tip"] = t.as_object().at("tip");
                }
            inst.push_back(o);
        }
        l["instante"] = inst;
    }
    return l;
}

QString sideOf(const fake::Request &r, const QString &familie, bool post)
{
    // Language certificates send their subtype in the address even when posting; the other
    // families send "fata" in the address for reading and in the body for saving or resetting.
    // Reading and writing must arrive at the same key, or a saved layout would not be found again.
    if (familie == QLatin1String("certLing"))
        return r.queryValue(QStringLiteral("subtip"));
    return post ? r.bodyText("fata") : r.queryValue(QStringLiteral("fata"));
}

void install(SamplePlatform &sp, const QString &api, const QString &familie)
{
    // The family is captured by value, because the handler runs long after this call has ended.
    sp.handle(api, QStringLiteral("layout_get"), [familie](const fake::Request &r, SamplePlatform &s) {
        return sample::ok(current(s, familie, sideOf(r, familie, false)));
    });
    sp.handle(api, QStringLiteral("layout_save"), [familie](const fake::Request &r, SamplePlatform &s) {
        const json::value *c = r.bodyValue("campuri");
        // Only an array is accepted, since current calls as_array on the stored value, which
        // throws on another kind.
        if (!c || !c->is_array())
            return sample::refused(QStringLiteral("Câmpuri lipsă."));
        saved(s)[(familie + u'/' + sideOf(r, familie, true)).toStdString()] = *c;
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("layout_reset"), [familie](const fake::Request &r, SamplePlatform &s) {
        // Dropping the entry is enough, because current then falls back to the default. Resetting
        // a layout that was never saved changes nothing and still succeeds.
        saved(s).erase((familie + u'/' + sideOf(r, familie, true)).toStdString());
        return sample::ok();
    });
}

void installAll(SamplePlatform &sp)
{
    install(sp, kBase + QStringLiteral("diplome/diplome_api.php"), QStringLiteral("diplome"));
    install(sp, kBase + QStringLiteral("atestat_profesional/atestat_profesional_api.php"), QStringLiteral("atestat"));
    // The folder name is also the start of the script's name, as in
    // cert_lingvistic/cert_lingvistic_api.php. The three share one family, so a layout saved for a
    // subtype through one of them is seen through the others as well.
    for (const char *d : {"cert_lingvistic", "cert_limba_moderna", "cert_competente_digitale"})
        install(sp, kBase + QString::fromLatin1(d) + u'/' + QString::fromLatin1(d) + QStringLiteral("_api.php"),
                QStringLiteral("certLing"));
}

} // namespace layouts

void install(SamplePlatform &sp)
{
    const QString api = kBase + QStringLiteral("diplome/diplome_api.php");
    sp.handle(api, QStringLiteral("lista"), [](const fake::Request &r, SamplePlatform &s) {
        json::object &d = data(s);
        const QString ses = r.queryValue(QStringLiteral("sesiunea"));
        json::array rows;
        // Without a session in the request every row is returned; otherwise the session must match
        // exactly.
        for (const json::value &v : d["diplome"].as_array())
            if (ses.isEmpty() || sample::text(v.as_object().if_contains("sesiunea")) == ses)
                rows.push_back(v);
        json::object out;
        out["diplome"] = rows;
        // The sessions are sent unfiltered, so a client can still offer the others after choosing
        // one.
        out["sesiuni"] = d["sesiuni"];
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("import"), [](const fake::Request &r, SamplePlatform &s) {
        json::object &d = data(s);
        const QString ses = r.bodyText("sesiunea");
        json::array &ss = d["sesiuni"].as_array();
        // An imported session is added to the list only if it is not there yet, so importing twice
        // into one session does not repeat it.
        bool known = false;
        for (const json::value &v : ss)
            known = known || sample::text(&v) == ses;
        if (!known)
            ss.push_back(str(ses));
        json::object row;
        // The id is 100 plus the number of rows before the import: with five rows stored the new
        // one gets 105.
        row["id"] = 100 + qint64(d["diplome"].as_array().size());
        row["nume"] = "Marin";
        row["prenume"] = "Elena";
        row["cnp"] = "6050312045678";
        row["status_final"] = "promovat";
        row["sesiunea"] = str(ses);
        d["diplome"].as_array().push_back(row);
        json::object out;
        // Fixed counts: whatever is uploaded, the import adds the one candidate above and reports
        // two duplicates.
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
        // The common data is replaced whole, not merged. A request without "date" changes nothing
        // and is still answered with success.
        if (const json::value *v = r.bodyValue("date"))
            data(s)["template"] = *v;
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("campuri_diploma"), [](const fake::Request &, SamplePlatform &s) {
        json::object out;
        // The groups come straight from the fixture, whichever diploma is asked for. The
        // certificates further down work theirs out from the row.
        out["campuri"] = data(s)["campuri"];
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("update"), [](const fake::Request &r, SamplePlatform &s) {
        if (!r.json || !r.json->is_object())
            return sample::refused(QStringLiteral("Date lipsă."));
        // Ids are compared as text, so the number 5 and the text "5" mean the same row.
        const QString id = sample::text(r.json->as_object().if_contains("id"));
        for (json::value &v : data(s)["diplome"].as_array()) {
            json::object &row = v.as_object();
            if (sample::text(row.if_contains("id")) != id)
                continue;
            // A merge: columns that were not sent keep their value. An id that matches no row
            // changes nothing and the answer is still success.
            for (const auto &kv : r.json->as_object())
                row[kv.key()] = kv.value();
        }
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("sterge"), [](const fake::Request &r, SamplePlatform &s) {
        const QString id = r.bodyText("id");
        json::array &rows = data(s)["diplome"].as_array();
        // The rows to keep are collected in a new array that then replaces the old one, so nothing
        // is erased from a list while it is being walked. An unknown id leaves the rows as they
        // were.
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
        // Only these four offsets, a pair for each side, are taken from the body. They replace the
        // earlier set whole, so an offset left out is gone and does not keep its former value.
        json::object c;
        for (const char *k : {"ox1", "oy1", "ox2", "oy2"})
            if (const json::value *v = r.bodyValue(k))
                c[k] = *v;
        data(s)["calibrare"].as_object()["diplome"] = c;
        return sample::ok();
    });
    sp.handle(kBase + QStringLiteral("diplome/diplome_pdf.php"), QString(), pdfReply);
    // Installs the layout actions of the "atestat" and language families as well, so the
    // certificates' own installer further down does not register them.
    layouts::installAll(sp);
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

// Kept apart from the diplomas under a state key of its own; only the saved layouts are common to
// both registers.
json::object &atestat(SamplePlatform &sp)
{
    if (!sp.state.contains("atestat"))
        sp.state["atestat"] = SamplePlatform::fixture(QStringLiteral("atestat.json"));
    return sp.state["atestat"].as_object();
}

// The pointer leads into the stored array, so changes through it last. It must not be used after
// rows are added or the array is replaced.
json::object *atestatRow(SamplePlatform &sp, const QString &id)
{
    for (json::value &v : atestat(sp)["atestate"].as_array())
        if (sample::text(v.as_object().if_contains("id")) == id)
            return &v.as_object();
    return nullptr;
}

// Surname first, then one or two given names. The second is joined only when it is not empty, so
// that no trailing space is left.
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
        // Stored as "atestate" but sent as "diplome", the same reply shape as the diploma list.
        out["diplome"] = rows;
        out["sesiuni"] = d["sesiuni"];
        return sample::ok(out);
    });
    sp.handle(api, QStringLiteral("cauta_elev"), [](const fake::Request &r, SamplePlatform &) {
        const QString q = r.queryValue(QStringLiteral("q")).trimmed().toLower();
        json::array elevi;
        // Held in a local for the whole loop, because the rows below are references into it.
        const json::value fm = SamplePlatform::fixture(QStringLiteral("fm.json"));
        for (const json::value &v : fm.as_object().at("baza").as_array()) {
            const json::object &e = v.as_object();
            const QString nume = numeElev(e);
            const QString cnp = sample::text(e.if_contains("cnp"));
            // An empty search finds nobody instead of listing the whole school. The search text
            // was trimmed and lowercased above, so names match in either case, and part of a CNP
            // is enough.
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
        // Checked across the whole register and not only the requested session, so a student
        // already listed in one session gets 409 for another too.
        for (const json::value &v : d["atestate"].as_array())
            if (sample::text(v.as_object().if_contains("cnp")) == cnp)
                return sample::refused(QStringLiteral("Elevul este deja pe listă."), 409);
        const json::object *elev = nullptr;
        // A copy that lives until the handler ends; elev points into it and is still read further
        // down.
        const json::value baza = SamplePlatform::fixture(QStringLiteral("fm.json")).as_object().at("baza");
        for (const json::value &v : baza.as_array())
            if (sample::text(v.as_object().if_contains("cnp")) == cnp)
                elev = &v.as_object();
        if (!elev)
            return sample::refused(QStringLiteral("Elevul nu este în baza proprie."));
        // One more than the highest id in use, but never under 100. While the stored ids are below
        // 100 the first student added gets 100 and the next one 101.
        qint64 id = 100;
        for (const json::value &v : d["atestate"].as_array())
            id = qMax(id, sample::text(v.as_object().if_contains("id")).toLongLong() + 1);
        // The year's common data goes in first and the student's values after it, so a column
        // found in both ends up with the student's value.
        json::object row = d["template"].as_object();
        row["id"] = id;
        row["nume"] = elev->at("nume");
        QString prenume = sample::text(elev->if_contains("prenume1"));
        if (const QString p2 = sample::text(elev->if_contains("prenume2")); !p2.isEmpty())
            prenume += u' ' + p2;
        row["prenume"] = str(prenume);
        // The full name in capitals is a column of its own, filled once here; a later update of
        // "nume" or "prenume" does not change it.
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
        // Must be an object, because adding a student and template_apply both call as_object on
        // it, which throws on another kind.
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
            // Empty common values are skipped, so a field left blank in the template does not wipe
            // what a certificate already holds; filled ones overwrite it.
            for (const auto &kv : d["template"].as_object())
                if (!sample::text(&kv.value()).isEmpty())
                    row[kv.key()] = kv.value();
            // Counts the certificates in the chosen session, including those whose values did not
            // change.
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
            // A copy of the field's description, so the value and gap mark of one certificate do
            // not end up in the shared list.
            json::object c = v.as_object();
            // "col" names the column of the row that fills this field. A column the row lacks is
            // sent as null.
            const json::value *val = row->if_contains(c.at("col").as_string());
            c["valoare"] = val ? *val : json::value(nullptr);
            // The gap mark is worked out on each request, so a field filled by an update or by
            // template_apply is no longer reported as empty.
            c["gol"] = sample::text(val).isEmpty();
            campuri.push_back(c);
        }
        return sample::ok(json::object{{"campuri", campuri}});
    });
    sp.handle(api, QStringLiteral("update"), [](const fake::Request &r, SamplePlatform &s) {
        if (!r.json || !r.json->is_object())
            return sample::refused(QStringLiteral("Date lipsă."));
        json::object *row = atestatRow(s, sample::text(r.json->as_object().if_contains("id")));
        // Unlike the diploma update, an unknown id is refused here.
        if (!row)
            return sample::refused(QStringLiteral("Atestatul nu există."));
        // The id is left out of the merge, so the stored one keeps its value and its JSON kind
        // even when the request sends it as text.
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
        // As with the diplomas, the kept rows replace the old array, so pointers from atestatRow
        // end here.
        rows = kept;
        return sample::ok();
    });
    sp.handle(api, QStringLiteral("calibrare_get"),
              [](const fake::Request &, SamplePlatform &s) { return sample::ok(atestat(s)["calibrare"]); });
    sp.handle(api, QStringLiteral("calibrare_set"), [](const fake::Request &r, SamplePlatform &s) {
        // One set of offsets for this register, without a level per family as the diplomas have.
        // Offsets that are not sent are dropped.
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
                  const QString fata = r.queryValue(QStringLiteral("fata")) == QLatin1String("2") ? QStringLiteral("2")
                                                                                                  : QStringLiteral("1");
                  // The same drawing as for diplomas, with this family's layout. current returns a
                  // temporary, but it lives until the whole statement ends, so the array taken
                  // from it stays valid during the drawing.
                  rep.body = overprint(*row, layouts::current(s, QStringLiteral("atestat"), fata)["instante"].as_array(),
                                       num(r.queryValue(QStringLiteral("ox"))), num(r.queryValue(QStringLiteral("oy"))),
                                       r.hasQuery(QStringLiteral("bg")), r.hasQuery(QStringLiteral("grid")),
                                       r.hasQuery(QStringLiteral("upper")));
                  return rep;
              });
}

SamplePlatform::Module regAtestat("atestat", installAtestat);

} // namespace
