// The year-end statistics of the sample school: two structures, the
// report-400 and baccalaureate tables per structure (whole unit when no
// `formatiune` is sent), one table refused with a message, one dimension
// without data, one structure whose baccalaureate results are empty maps,
// and the per-class school situation of catalog_pdf.php (sc42_cap1,
// sc22_cap1) over the year's classes. The fixture sits in the shared state,
// so an import that changes it shows the next time the tables load.
#include "sample_platform.h"

namespace json = boost::json;

namespace {
const QString kReport = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");

json::object &stat(SamplePlatform &sp)
{
    if (!sp.state.contains("statistici"))
        sp.state["statistici"] = SamplePlatform::fixture(QStringLiteral("statistici.json"));
    return sp.state["statistici"].as_object();
}

// The table of `key` for the request's structure; none when it has none.
const json::object *tableOf(const fake::Request &r, SamplePlatform &sp, const QString &key)
{
    const json::object &tabele = stat(sp).at("tabele").as_object();
    const json::value *section = tabele.if_contains(sample::str(r.queryValue(QStringLiteral("formatiune"))));
    if (!section || !section->is_object())
        return nullptr;
    const json::value *t = section->as_object().if_contains(sample::str(key));
    return t && t->is_object() ? &t->as_object() : nullptr;
}

fake::Reply answer(const fake::Request &r, SamplePlatform &sp, const QString &key, const QString &missing)
{
    if (const json::value *m = stat(sp).at("refuzate").as_object().if_contains(sample::str(key)))
        return sample::refused(sample::text(m));
    if (const json::object *t = tableOf(r, sp, key))
        return sample::ok(*t);
    return sample::refused(missing);
}

void install(SamplePlatform &p)
{
    const QString sec = SamplePlatform::secretariat;
    const QString no400 = QStringLiteral("Nu există date importate (raport 400).");
    const QString noBac = QStringLiteral("Nu există date bac importate.");
    p.handle(sec, QStringLiteral("stat_structuri"), [](const fake::Request &, SamplePlatform &sp) {
        json::object d;
        d["structuri"] = stat(sp).at("structuri");
        return sample::ok(d);
    });
    p.handle(sec, QStringLiteral("stat_dim"), [no400](const fake::Request &r, SamplePlatform &sp) {
        const QString key = QStringLiteral("dim|%1|%2|%3").arg(r.queryValue(QStringLiteral("dim")),
                                                              r.queryValue(QStringLiteral("nivel")),
                                                              r.queryValue(QStringLiteral("moment")));
        return answer(r, sp, key, no400);
    });
    p.handle(sec, QStringLiteral("stat_varste_nivel"), [no400](const fake::Request &r, SamplePlatform &sp) {
        const QString key = QStringLiteral("varste|%1|%2").arg(r.queryValue(QStringLiteral("nivel")),
                                                              r.queryValue(QStringLiteral("moment")));
        return answer(r, sp, key, no400);
    });
    p.handle(sec, QStringLiteral("stat_bac_dim"), [noBac](const fake::Request &r, SamplePlatform &sp) {
        return answer(r, sp, QStringLiteral("bacdim|") + r.queryValue(QStringLiteral("dim")), noBac);
    });
    p.handle(sec, QStringLiteral("stat_bac_cap5"), [noBac](const fake::Request &r, SamplePlatform &sp) {
        return answer(r, sp, QStringLiteral("bac_cap5"), noBac);
    });
    // The class situation answers a bare object; classes it does not know
    // give no rows.
    for (const QString raport : {QStringLiteral("sc42_cap1"), QStringLiteral("sc22_cap1")}) {
        p.handle(kReport, raport, [raport](const fake::Request &r, SamplePlatform &sp) {
            if (r.queryValue(QStringLiteral("clase")).isEmpty()) {
                json::object o;
                o["success"] = true;
                o["randuri"] = json::array();
                return fake::Reply::json(o);
            }
            if (const json::object *t = tableOf(r, sp, raport))
                return fake::Reply::json(*t);
            json::object o;
            o["success"] = false;
            o["message"] = "Structura cerută nu există.";
            return fake::Reply::json(o);
        });
    }
}

SamplePlatform::Module reg("statistici", install);
} // namespace
