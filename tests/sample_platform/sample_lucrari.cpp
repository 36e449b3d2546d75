// The county authority's worksheets of the sample school: three posted for
// the year (one locked with "1", one without an author and without columns
// yet), a structure with a gap, a "." column, each type (also a lower-case
// date type), one list shared by two columns; rows with lower-case keys, an
// extra key, a row holding both d12 and D12 and values that break their
// rules. Saves are kept; a write to the locked worksheet or for another
// unit is refused with a message.
#include "sample_platform.h"

#include <memory>

namespace json = boost::json;
using sample::text;

namespace {

// Kept beside the handlers, not in the shared state.
using State = json::object;

std::string key(const QString &s) { return s.toStdString(); }

const SamplePlatform::Module registration("lucrari", [](SamplePlatform &platform) {
    auto st = std::make_shared<State>(SamplePlatform::fixture(QStringLiteral("lucrari.json")).as_object());
    const QString sec = SamplePlatform::secretariat;
    platform.handle(sec, QStringLiteral("lucrari"), [st](const fake::Request &, SamplePlatform &) {
        json::object d;
        d["lucrari"] = (*st)["lucrari"];
        return sample::ok(d);
    });
    platform.handle(sec, QStringLiteral("lucrare_structura"), [st](const fake::Request &r, SamplePlatform &) {
        const json::value *s = (*st)["structuri"].as_object().if_contains(key(r.queryValue(QStringLiteral("id_lucrare"))));
        return sample::ok(s ? *s : json::object());
    });
    platform.handle(sec, QStringLiteral("listele"), [st](const fake::Request &r, SamplePlatform &) {
        const json::value *l = (*st)["liste"].as_object().if_contains(key(r.queryValue(QStringLiteral("id_baza0"))));
        json::object d;
        d["items"] = l ? *l : json::array();
        return sample::ok(d);
    });
    platform.handle(sec, QStringLiteral("lucrare_date"), [st](const fake::Request &r, SamplePlatform &) {
        const qint64 unit = (*st)["unitate"].as_int64();
        json::object &randuri = (*st)["randuri"].as_object();
        if (r.method == "GET") {
            const std::string id = key(r.queryValue(QStringLiteral("id_lucrare")));
            json::object d;
            const bool own = r.queryValue(QStringLiteral("id_unitate")) == QString::number(unit);
            const json::value *rows = own ? randuri.if_contains(id) : nullptr;
            d["rows"] = rows ? *rows : json::array();
            return sample::ok(d);
        }
        const QString id = r.bodyText("id_lucrare");
        if (r.bodyText("id_unitate") != QString::number(unit))
            return sample::refused(QStringLiteral("Nu puteți salva datele altei unități."));
        for (const json::value &l : (*st)["lucrari"].as_array()) {
            const json::object &o = l.as_object();
            if (text(o.if_contains("id_lucrari0")) == id && text(o.if_contains("blocat")) == QLatin1String("1"))
                return sample::refused(QStringLiteral("Lucrarea este blocată de ISJ; nu se mai primesc date."));
        }
        const json::value *rows = r.bodyValue("rows");
        if (!rows || !rows->is_array())
            return sample::refused(QStringLiteral("Date lipsă."));
        randuri[key(id)] = *rows;
        return sample::ok();
    });
});

} // namespace
