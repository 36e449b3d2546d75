// See overprint.h. The families' scripts and the lenient readers are tables
// and small functions so that the three print screens and the layout editor
// read the server's records one way.
#include "documents/overprint/overprint.h"
#include "core/text/safe_file_name.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPdfDocument>
#include <QTransform>
#include <QFileInfo>
#include <QRegularExpression>

namespace Overprint {

namespace {
// Only "strain" and "digital" have folders of their own; every other subtype, the empty default
// included, uses the linguistic one.
QString certFolder(const QString &subtip)
{
    if (subtip == QLatin1String("strain"))
        return QStringLiteral("cert_limba_moderna");
    if (subtip == QLatin1String("digital"))
        return QStringLiteral("cert_competente_digitale");
    return QStringLiteral("cert_lingvistic");
}
} // namespace

QString apiScript(Familie f, const QString &subtip)
{
    switch (f) {
    case Familie::diplome:
        return QStringLiteral("diplome/diplome_api.php");
    case Familie::atestat:
        return QStringLiteral("atestat_profesional/atestat_profesional_api.php");
    case Familie::certLing:
        break;
    }
    // The folder name is also the script's prefix: "strain" gives
    // "cert_limba_moderna/cert_limba_moderna_api.php". pdfScript() builds its path the same way,
    // so a renamed folder changes both.
    const QString d = certFolder(subtip);
    return d + u'/' + d + QStringLiteral("_api.php");
}

QString pdfScript(Familie f, const QString &subtip)
{
    switch (f) {
    case Familie::diplome:
        return QStringLiteral("diplome/diplome_pdf.php");
    case Familie::atestat:
        return QStringLiteral("atestat_profesional/atestat_profesional_pdf.php");
    case Familie::certLing:
        break;
    }
    const QString d = certFolder(subtip);
    return d + u'/' + d + QStringLiteral("_pdf.php");
}

int sides(Familie f) { return f == Familie::certLing ? 1 : 2; }

QString sideLabel(int side) { return QStringLiteral("Fața %1").arg(side); }

// For the certificates the image follows the subtype and `side` is ignored: "strain" gives
// "assets/cert_competente/form_strain_land.jpg". The other two families ignore the subtype
// instead.
QString formImage(Familie f, int side, const QString &subtip)
{
    switch (f) {
    case Familie::diplome:
        return QStringLiteral("assets/diplome/form_fata%1_land.jpg").arg(side);
    case Familie::atestat:
        return QStringLiteral("assets/atestat/form_fata%1_land.jpg").arg(side);
    case Familie::certLing:
        break;
    }
    return QStringLiteral("assets/cert_competente/form_") + subtip + QStringLiteral("_land.jpg");
}

const QList<CertCategorie> &categorii()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const QList<CertCategorie> c = {
        {"lingvistic",
         "Competențe lingvistice",
         "Certificat de competență lingvistică (comunicare orală în limba română) + limbă străină",
         "person",
         0xFF1565C0,
         true,
         {{"oral_ro", "Comunicare orală — limba română"}, {"strain", "Limbă de circulație internațională"}}},
        {"digital",
         "Competențe digitale",
         "Certificat de competențe digitale + supliment (nivel + puncte/100)",
         "apps",
         0xFF2E7D32,
         true,
         {{"digital", "Competențe digitale"}}},
        {"profesional",
         "Competențe profesionale",
         "Atestat de competențe profesionale (filieră tehnologică) + situația la examen",
         "badge",
         0xFF6A1B9A,
         true,
         {{"profesional", "Atestat profesional"}}},
    };
    return c;
}

double lenientReal(const json::value *v)
{
    if (!v)
        return 0;
    if (v->is_number())
        return v->to_number<double>();
    if (v->is_string()) {
        bool ok = false;
        // The text must be a number as a whole, with a decimal point whatever the user's locale: "
        // 12.5 " gives 12.5, while "12,5" gives 0.
        const double d = jr::fromJson(v->get_string()).trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return 0;
}

qint64 lenientInt(const json::value *v)
{
    if (!v)
        return 0;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return qint64(v->get_uint64());
    if (v->is_double())
        return qint64(v->get_double()); // towards zero
    if (v->is_string()) {
        bool ok = false;
        // A text must hold a whole number: "3" gives 3 but "3.7" gives 0, whereas the JSON number
        // 3.7 was cut to 3 above.
        const qint64 n = jr::fromJson(v->get_string()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

TipCamp TipCamp::fromJson(const json::object &o)
{
    // The numbers go through the lenient reader, so one sent as text is accepted and an unreadable
    // one becomes 0 without failing the record.
    TipCamp t;
    t.camp = jr::text(o, "camp");
    t.eticheta = jr::text(o, "eticheta");
    t.tip = jr::text(o, "tip");
    t.size = lenientReal(jr::member(o, "size"));
    t.maxw = lenientReal(jr::member(o, "maxw"));
    t.pitch = lenientReal(jr::member(o, "pitch"));
    return t;
}

InstantaCamp InstantaCamp::fromJson(const json::object &o)
{
    InstantaCamp i;
    i.camp = jr::text(o, "camp");
    i.eticheta = jr::text(o, "eticheta");
    i.tip = jr::text(o, "tip");
    i.xl = lenientReal(jr::member(o, "xl"));
    i.yl = lenientReal(jr::member(o, "yl"));
    i.size = lenientReal(jr::member(o, "size"));
    i.bold = lenientInt(jr::member(o, "bold"));
    i.italic = lenientInt(jr::member(o, "italic"));
    i.maxw = lenientReal(jr::member(o, "maxw"));
    i.pitch = lenientReal(jr::member(o, "pitch"));
    i.wrap = lenientInt(jr::member(o, "wrap"));
    return i;
}

// Bold, italic and wrap are not part of a type and keep their default of 0.
InstantaCamp InstantaCamp::nou(const TipCamp &t)
{
    InstantaCamp i;
    i.camp = t.camp;
    i.eticheta = t.eticheta;
    i.tip = t.tip;
    i.xl = 150.0;
    i.yl = 105.0;
    // A type without a usable size would give invisible text, so 11 takes its place; a maximum
    // width or pitch of 0 is copied as it is.
    i.size = t.size > 0 ? t.size : 11;
    i.maxw = t.maxw;
    i.pitch = t.pitch;
    return i;
}

// The label and the type are left out; `camp` alone tells the server which field is placed.
json::object InstantaCamp::toSaveJson() const
{
    json::object o;
    o["camp"] = jr::toJson(camp);
    o["xl"] = xl;
    o["yl"] = yl;
    o["size"] = size;
    o["bold"] = bold;
    o["italic"] = italic;
    o["maxw"] = maxw;
    o["pitch"] = pitch;
    o["wrap"] = wrap;
    return o;
}

bool promovat(const json::object &row) { return jr::text(row, "status_final").toLower() == QLatin1String("promovat"); }

// Returns positions in `rows`, not copies, so the result holds only as long as that list keeps its
// order. An empty search passes every row that the first filter lets through.
QList<int> filtreaza(const QList<json::object> &rows, const QString &search, bool doarPromovati)
{
    const QString q = search.toLower();
    QList<int> out;
    out.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const json::object &r = rows[i];
        if (doarPromovati && !promovat(r))
            continue;
        if (!q.isEmpty()) {
            // The parts are joined with spaces so that a search across surname and first name,
            // such as "popescu ion", matches even when the combined field is empty. The joining
            // also means that part of a CNP finds its row.
            const QString hay = (jr::text(r, "nume_prenume") + u' ' + jr::text(r, "nume") + u' '
                                 + jr::text(r, "prenume") + u' ' + jr::text(r, "cnp"))
                                    .toLower();
            if (!hay.contains(q))
                continue;
        }
        out << i;
    }
    return out;
}

QString grup(const json::object &camp)
{
    const json::value *g = jr::member(camp, "grup");
    // A record without a group joins the last of the fixed groups. A group sent as an empty text
    // is not replaced and counts as a group of its own.
    if (!g || g->is_null())
        return QStringLiteral("Alte câmpuri");
    return jr::text(g);
}

QStringList grupuri(const QList<json::object> &campuri)
{
    // The first pass collects each group once, in order of appearance; the two after it sort them.
    // Records in "X", "Examen", "Studii", "X" give "Studii", "Examen", "X". A fixed group with no
    // record is not listed.
    QStringList seen;
    for (const json::object &c : campuri) {
        const QString g = grup(c);
        if (!seen.contains(g))
            seen << g;
    }
    QStringList out;
    for (const QString &g : ordineGrupuri)
        if (seen.contains(g))
            out << g;
    for (const QString &g : seen)
        if (!out.contains(g))
            out << g;
    return out;
}

QString numeExport(const QString &prefix, const QString &fallback, const QString &nume, std::optional<int> side,
                   bool bg, const QString &hhmmss)
{
    // The fallback is chosen before cleaning, so it passes through the same rules as a real name.
    const QString s = SafeFileName::part(nume.isEmpty() ? fallback : nume, {}, true);
    QString name = prefix + s;
    // Without a side the "_fata" part is dropped. Prefix "diploma_", cleaned name "Popescu", side
    // 1, no background and "101530" give "diploma_Popescu_fata1_real-101530.pdf".
    if (side)
        name += QStringLiteral("_fata%1").arg(*side);
    name += u'_' + (bg ? QStringLiteral("TEST_cu_fundal") : QStringLiteral("real")) + u'-' + hhmmss + QStringLiteral(".pdf");
    return name;
}

QString numeLiber(const QString &folder, const QString &name)
{
    const QDir d(folder);
    if (!QFileInfo::exists(d.filePath(name)))
        return name;
    // The ending is taken off so that the number lands before it: with "a.pdf" and "a_2.pdf"
    // present the result is "a_3.pdf". A name without ".pdf" gains it only when it has to be
    // numbered.
    const QString base = name.endsWith(QLatin1String(".pdf")) ? name.chopped(4) : name;
    for (int n = 2;; ++n) {
        const QString c = base + QStringLiteral("_%1.pdf").arg(n);
        if (!QFileInfo::exists(d.filePath(c)))
            return c;
    }
}

QByteArray rasterPagina(const QByteArray &pdf, QString *error)
{
    // QBuffer wants an array it may modify, hence the copy, which shares its data with `pdf`. The
    // buffer is declared before the document and so outlives it, as the document reads from it
    // while rendering.
    QByteArray copy = pdf;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buf);
    if (doc.status() != QPdfDocument::Status::Ready) {
        *error = QStringLiteral("Răspuns invalid de la server (nu este PDF).");
        return {};
    }
    // A document without pages returns empty bytes and leaves `error` untouched, so callers must
    // test the bytes as well as the message.
    if (doc.pageCount() < 1)
        return {};
    const QSizeF pt = doc.pagePointSize(0);
    // Page sizes come in points, 72 to the inch: 595 x 842 points become 1074 x 1520 pixels.
    const QSize px(qRound(pt.width() * 130 / 72.0), qRound(pt.height() * 130 / 72.0));
    QImage img = doc.render(0, px);
    if (img.isNull()) {
        *error = QStringLiteral("Pagina nu a putut fi desenată.");
        return {};
    }
    // The quarter turn swaps the sides, so a raster of 1074 x 1520 comes out as 1520 x 1074.
    img = img.transformed(QTransform().rotate(90));
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    img.save(&out, "PNG");
    return png;
}

} // namespace Overprint
