// The year-end statistics of the sample school: two structures, the
// report-400 and baccalaureate tables per structure (whole unit when no
// `formatiune` is sent), one table refused with a message, one dimension
// without data, one structure whose baccalaureate results are empty maps,
// and the per-class school situation of catalog_pdf.php (sc42_cap1,
// sc22_cap1) over the year's classes. The fixture sits in the shared state,
// so an import that changes it shows the next time the tables load.
//
// The imports of report 400 (per year and moment) and of the baccalaureate
// results (per year and exam period) are kept beside these handlers; while a
// year holds an import, the whole unit's tables of that year count from it
// (report 400: by the dimension's column and `sex`; bac: by the dimension's
// column and `rezultat`). A repeated CNP in one import is an error line, and
// imports into year 6 (an old, closed year) are refused with a message.
#include "sample_platform.h"

#include <QDateTime>
#include <QSet>

#include <array>
#include <map>
#include <memory>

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

struct Imports {
    std::map<std::pair<QString, QString>, json::array> r400; // (year, moment) → students
    std::map<std::pair<QString, QString>, json::array> bac;  // (year, exam period) → candidates
    std::map<std::pair<QString, QString>, QString> ultim;    // (year, moment) → when
};

QString textOf(const json::object &o, const char *key)
{
    const json::value *v = o.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->as_string())) : QString();
}

// The students or candidates of a year, all moments' or periods' together for bac.
const json::array *held400(const Imports &im, const QString &an, const QString &moment)
{
    const auto it = im.r400.find({an, moment});
    return it == im.r400.end() || it->second.empty() ? nullptr : &it->second;
}

json::array heldBac(const Imports &im, const QString &an)
{
    json::array all;
    for (const auto &[k, v] : im.bac) {
        if (k.first == an)
            all.insert(all.end(), v.begin(), v.end());
    }
    return all;
}

// Counts of a dimension over the held students, girls apart.
json::object countDim(const json::array &elevi, const QString &dim)
{
    std::map<QString, std::pair<qint64, qint64>> c;
    qint64 t = 0, f = 0;
    for (const json::value &v : elevi) {
        const json::object &o = v.as_object();
        QString k = textOf(o, dim.toUtf8().constData());
        if (k.isEmpty())
            k = QStringLiteral("nespecificat");
        const bool fem = textOf(o, "sex").startsWith(u'F', Qt::CaseInsensitive);
        ++c[k].first, ++t;
        if (fem)
            ++c[k].second, ++f;
    }
    json::array rows;
    for (const auto &[k, n] : c)
        rows.push_back(json::object{{"valoare", sample::str(k)}, {"total", n.first}, {"feminin", n.second}});
    return json::object{{"randuri", rows}, {"total", json::object{{"total", t}, {"feminin", f}}}};
}

json::object countBac(const json::array &cand, const QString &dim)
{
    std::map<QString, std::array<qint64, 4>> c;
    for (const json::value &v : cand) {
        const json::object &o = v.as_object();
        QString k = textOf(o, dim.toUtf8().constData());
        if (k.isEmpty())
            k = QStringLiteral("nespecificat");
        const bool fem = textOf(o, "sex").startsWith(u'F', Qt::CaseInsensitive);
        const bool reusit = textOf(o, "rezultat").compare(QStringLiteral("Promovat"), Qt::CaseInsensitive) == 0;
        auto &n = c[k];
        ++n[0];
        n[1] += fem;
        n[2] += reusit;
        n[3] += reusit && fem;
    }
    json::array rows;
    for (const auto &[k, n] : c)
        rows.push_back(json::object{
            {"valoare", sample::str(k)}, {"prezentati_t", n[0]}, {"prezentati_f", n[1]}, {"reusiti_t", n[2]}, {"reusiti_f", n[3]}});
    return json::object{{"randuri", rows}};
}

// The records of an import, a repeated CNP becoming an error line.
std::pair<json::array, json::array> primite(const fake::Request &r)
{
    json::array kept, errors;
    QSet<QString> seen;
    const json::value *e = r.bodyValue("elevi");
    if (e && e->is_array()) {
        for (const json::value &v : e->as_array()) {
            if (!v.is_object())
                continue;
            const QString cnp = textOf(v.as_object(), "cnp");
            if (seen.contains(cnp)) {
                errors.push_back(json::object{{"cnp", sample::str(cnp)}, {"eroare", "CNP duplicat în fișier"}});
                continue;
            }
            seen.insert(cnp);
            kept.push_back(v);
        }
    }
    return {kept, errors};
}

void installImports(SamplePlatform &p, const std::shared_ptr<Imports> &im)
{
    const QString sec = SamplePlatform::secretariat;
    const QString closed = QStringLiteral("6");
    const QString closedText = QStringLiteral("Anul școlar 2023/2024 este închis: importurile nu mai sunt permise.");
    p.handle(sec, QStringLiteral("stat400_status"), [im](const fake::Request &r, SamplePlatform &) {
        const QString an = r.queryValue(QStringLiteral("anull"));
        json::object momente;
        for (const QString &m : {QStringLiteral("inceput"), QStringLiteral("sfarsit")}) {
            const json::array *e = held400(*im, an, m);
            json::object o{{"nr", e ? qint64(e->size()) : 0}};
            if (e)
                o["ultim"] = sample::str(im->ultim[{an, m}]);
            momente[sample::str(m)] = o;
        }
        return sample::ok(json::object{{"momente", momente}});
    });
    p.handle(sec, QStringLiteral("stat400_import"), [im, closed, closedText](const fake::Request &r, SamplePlatform &) {
        const QString an = r.bodyText("anull");
        if (an == closed)
            return sample::refused(closedText);
        auto [kept, errors] = primite(r);
        const qint64 n = qint64(kept.size());
        const QString m = r.bodyText("moment");
        im->r400[{an, m}] = std::move(kept);
        im->ultim[{an, m}] = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return sample::ok(json::object{{"imported", n}, {"errors", errors}});
    });
    p.handle(sec, QStringLiteral("stat400_sterge_an"), [im](const fake::Request &r, SamplePlatform &) {
        const auto it = im->r400.find({r.bodyText("anull"), r.bodyText("moment")});
        qint64 n = 0;
        if (it != im->r400.end()) {
            n = qint64(it->second.size());
            im->r400.erase(it);
        }
        return sample::ok(json::object{{"randuri", n}});
    });
    p.handle(sec, QStringLiteral("stat_bac_status"), [im](const fake::Request &r, SamplePlatform &) {
        const QString an = r.queryValue(QStringLiteral("anull"));
        json::array sesiuni;
        qint64 total = 0;
        for (const auto &[k, v] : im->bac) {
            if (k.first != an || v.empty())
                continue;
            sesiuni.push_back(json::object{{"sesiunea", sample::str(k.second)}, {"nr", qint64(v.size())}});
            total += qint64(v.size());
        }
        return sample::ok(json::object{{"sesiuni", sesiuni}, {"total", total}});
    });
    p.handle(sec, QStringLiteral("stat_bac_import"), [im, closed, closedText](const fake::Request &r, SamplePlatform &) {
        const QString an = r.bodyText("anull");
        if (an == closed)
            return sample::refused(closedText);
        auto [kept, errors] = primite(r);
        const qint64 n = qint64(kept.size());
        im->bac[{an, r.bodyText("sesiunea")}] = std::move(kept);
        return sample::ok(json::object{{"imported", n}, {"errors", errors}});
    });
    p.handle(sec, QStringLiteral("stat_bac_sterge"), [im](const fake::Request &r, SamplePlatform &) {
        const QString an = r.bodyText("anull");
        const bool one = r.bodyValue("sesiunea") != nullptr;
        const QString ses = r.bodyText("sesiunea");
        qint64 n = 0;
        for (auto it = im->bac.begin(); it != im->bac.end();) {
            if (it->first.first == an && (!one || it->first.second == ses)) {
                n += qint64(it->second.size());
                it = im->bac.erase(it);
            } else {
                ++it;
            }
        }
        return sample::ok(json::object{{"randuri", n}});
    });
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
    const auto im = std::make_shared<Imports>();
    installImports(p, im);
    const QString sec = SamplePlatform::secretariat;
    const QString no400 = QStringLiteral("Nu există date importate (raport 400).");
    const QString noBac = QStringLiteral("Nu există date bac importate.");
    p.handle(sec, QStringLiteral("stat_structuri"), [](const fake::Request &, SamplePlatform &sp) {
        json::object d;
        d["structuri"] = stat(sp).at("structuri");
        return sample::ok(d);
    });
    p.handle(sec, QStringLiteral("stat_dim"), [no400, im](const fake::Request &r, SamplePlatform &sp) {
        // A held import of the year and moment counts for the whole unit.
        if (r.queryValue(QStringLiteral("formatiune")).isEmpty()) {
            if (const json::array *e = held400(*im, r.queryValue(QStringLiteral("id_an_scolar")),
                                               r.queryValue(QStringLiteral("moment"))))
                return sample::ok(countDim(*e, r.queryValue(QStringLiteral("dim"))));
        }
        const QString key = QStringLiteral("dim|%1|%2|%3")
                                .arg(r.queryValue(QStringLiteral("dim")), r.queryValue(QStringLiteral("nivel")),
                                     r.queryValue(QStringLiteral("moment")));
        return answer(r, sp, key, no400);
    });
    p.handle(sec, QStringLiteral("stat_varste_nivel"), [no400](const fake::Request &r, SamplePlatform &sp) {
        const QString key =
            QStringLiteral("varste|%1|%2").arg(r.queryValue(QStringLiteral("nivel")), r.queryValue(QStringLiteral("moment")));
        return answer(r, sp, key, no400);
    });
    p.handle(sec, QStringLiteral("stat_bac_dim"), [noBac, im](const fake::Request &r, SamplePlatform &sp) {
        if (r.queryValue(QStringLiteral("formatiune")).isEmpty()) {
            const json::array held = heldBac(*im, r.queryValue(QStringLiteral("id_an_scolar")));
            if (!held.empty())
                return sample::ok(countBac(held, r.queryValue(QStringLiteral("dim"))));
        }
        return answer(r, sp, QStringLiteral("bacdim|") + r.queryValue(QStringLiteral("dim")), noBac);
    });
    p.handle(sec, QStringLiteral("stat_bac_cap5"), [noBac](const fake::Request &r, SamplePlatform &sp) {
        return answer(r, sp, QStringLiteral("bac_cap5"), noBac);
    });
    // The class situation answers a bare object; classes it does not know
    // give no rows.
    for (const QString &raport : {QStringLiteral("sc42_cap1"), QStringLiteral("sc22_cap1")}) {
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
