// The printed class catalogues of the sample school: "catalog_pdf.php"
// without a report name renders a class's catalogue (A4, or A3 with
// format=a3bis) as a real PDF and keeps it per class and format;
// "catalog_pdf_check.php" tells whether the A4 file exists, where it lies,
// when it was made and whether the class's students changed since. The
// stored files are served at their addresses without a sign-in, as the
// platform serves them. Class 5013 starts with an A4 made before its last
// movement of students and no A3.
#include "sample_platform.h"

#include <QBuffer>
#include <QHash>
#include <QDateTime>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace json = boost::json;

namespace {
const QString kScript = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");
const QString kCheck = QStringLiteral("/cataloage/api/velatro3/catalog_pdf_check.php");
const QString kFolder = QStringLiteral("/cataloage/cataloage_pdf/");

QString fileOf(const QString &clasa, bool a3)
{
    return kFolder + QStringLiteral("catalog_") + clasa + (a3 ? QStringLiteral("_bis") : QString()) + QStringLiteral(".pdf");
}

json::array studentsOf(SamplePlatform &sp, const QString &clasa)
{
    const json::object *all = sp.state.if_contains("elevi_clasa") ? sp.state.at("elevi_clasa").if_object() : nullptr;
    const json::value *list = all ? all->if_contains(clasa.toStdString()) : nullptr;
    return list && list->is_array() ? list->as_array() : json::array();
}

QString className(SamplePlatform &sp, const QString &clasa)
{
    for (const json::value &c : sp.state.at("clase").as_array()) {
        if (sample::text(c.as_object().if_contains("id_clasa_siiir")) == clasa)
            return sample::text(c.as_object().if_contains("denumire_clasa"));
    }
    return QString();
}

// What the catalogue was made from: the class's students, in order.
QString fingerprint(SamplePlatform &sp, const QString &clasa)
{
    QStringList names;
    for (const json::value &e : studentsOf(sp, clasa))
        names << sample::text(e.as_object().if_contains("nume_prenume"));
    return names.join(u'|');
}

// The generations of each sample platform, kept beside its state: adding a
// member to the shared state would move the objects other modules' handlers
// hold on to. Emptied when a platform installs this module.
json::object &stored(SamplePlatform &sp)
{
    static QHash<const SamplePlatform *, json::object> all;
    if (all[&sp].empty()) {
        json::object seed;
        json::object old;
        old["data"] = "2026-10-01 09:30:00";
        old["amprenta"] = "";
        seed["5013|a4"] = old;
        all[&sp] = seed;
    }
    return all[&sp];
}

void reset(SamplePlatform &sp)
{
    stored(sp).clear();
    stored(sp);
}

QByteArray render(SamplePlatform &sp, const QString &clasa, bool a3)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setPageSize(QPageSize(a3 ? QPageSize::A3 : QPageSize::A4));
    w.setResolution(72);
    w.setTitle(QStringLiteral("Catalog ") + className(sp, clasa));
    QPainter p(&w);
    QFont f = p.font();
    f.setPointSize(16);
    p.setFont(f);
    p.drawText(QPointF(40, 60), QStringLiteral("Catalogul clasei ") + className(sp, clasa)
                                    + (a3 ? QStringLiteral(" (A3)") : QStringLiteral(" (A4)")));
    f.setPointSize(11);
    p.setFont(f);
    int y = 100, n = 0;
    for (const json::value &e : studentsOf(sp, clasa)) {
        p.drawText(QPointF(40, y),
                   QString::number(++n) + QStringLiteral(". ") + sample::text(e.as_object().if_contains("nume_prenume")));
        y += 20;
    }
    p.end();
    return out;
}

fake::Reply generate(const fake::Request &r, SamplePlatform &sp)
{
    // Other reports of the script keep their own handlers.
    if (r.hasQuery(QStringLiteral("raport")))
        return fake::Reply::json(R"({"success":false,"message":"Raport necunoscut."})", 404);
    const QString clasa = r.queryValue(QStringLiteral("id_clasa_siiir"));
    if (className(sp, clasa).isEmpty())
        return fake::Reply::text("<html><body>Clasa nu există.</body></html>", 200);
    const bool a3 = r.queryValue(QStringLiteral("format")) == QLatin1String("a3bis");
    json::object rec;
    rec["data"] = sample::str(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    rec["amprenta"] = sample::str(fingerprint(sp, clasa));
    stored(sp)[(clasa + (a3 ? QStringLiteral("|a3") : QStringLiteral("|a4"))).toStdString()] = rec;
    return fake::Reply::bytes(render(sp, clasa, a3), "application/pdf");
}

fake::Reply check(const fake::Request &r, SamplePlatform &sp)
{
    const QString clasa = r.queryValue(QStringLiteral("id_clasa_siiir"));
    json::object o;
    const json::value *a4 = stored(sp).if_contains((clasa + QStringLiteral("|a4")).toStdString());
    o["pdf_exists"] = a4 != nullptr;
    if (a4) {
        const QByteArray host = r.header("Host").isEmpty() ? QByteArray("127.0.0.1") : r.header("Host");
        o["pdf_url"] = sample::str(QStringLiteral("http://") + QString::fromLatin1(host) + fileOf(clasa, false));
        o["pdf_date"] = a4->as_object().at("data");
        o["needs_update"] = sample::text(a4->as_object().if_contains("amprenta")) != fingerprint(sp, clasa);
    }
    return fake::Reply::json(json::value(std::move(o)));
}

const SamplePlatform::Module registration("cataloage", [](SamplePlatform &sp) {
    reset(sp);
    sp.handle(kScript, QString(), generate);
    sp.handle(kCheck, QString(), check);
    for (const json::value &c : sp.state.at("clase").as_array()) {
        const QString clasa = sample::text(c.as_object().if_contains("id_clasa_siiir"));
        for (bool a3 : {false, true}) {
            sp.handle(
                fileOf(clasa, a3), QString(),
                [clasa, a3](const fake::Request &, SamplePlatform &p) {
                    if (!stored(p).if_contains((clasa + (a3 ? QStringLiteral("|a3") : QStringLiteral("|a4"))).toStdString()))
                        return fake::Reply::text("<html><body>404 Not Found</body></html>", 404);
                    return fake::Reply::bytes(render(p, clasa, a3), "application/pdf");
                },
                true);
        }
    }
});
} // namespace
