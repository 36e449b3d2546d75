// The class record-book report of the sample school (catalog_pdf.php,
// reports carnet_note and carnet_medii, bare JSON): the rows and averages of
// "a IX-a A" for any signed-in secretariat or class-master token, nothing
// for another class.
#include "sample_platform.h"

namespace json = boost::json;

namespace {
const QString kReport = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");

json::object &report(SamplePlatform &sp)
{
    if (!sp.state.contains("carnet_raport"))
        sp.state["carnet_raport"] = SamplePlatform::fixture(QStringLiteral("carnet_raport.json"));
    return sp.state["carnet_raport"].as_object();
}

bool forClass(const fake::Request &r, SamplePlatform &sp)
{
    return r.queryValue(QStringLiteral("id_clasa_siiir")) == sample::text(report(sp).if_contains("clasa"));
}

void install(SamplePlatform &p)
{
    p.handle(kReport, QStringLiteral("carnet_note"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object o;
        o["rows"] = forClass(r, sp) ? report(sp).at("rows") : json::value(json::array());
        return fake::Reply::json(o);
    });
    p.handle(kReport, QStringLiteral("carnet_medii"), [](const fake::Request &r, SamplePlatform &sp) {
        if (!forClass(r, sp)) {
            json::object o;
            o["discipline"] = json::object();
            o["elevi"] = json::array();
            return fake::Reply::json(o);
        }
        return fake::Reply::json(report(sp).at("medii"));
    });
}

SamplePlatform::Module reg("carnet_raport", install);
} // namespace
