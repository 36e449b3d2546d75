// The internal-control template library of the sample school
// (fixtures/scim.json): departments (one with an icon the client does not
// know), categories with subcategories and empty ones, templates of every
// status and type with review marks, the search over the ready ones, full
// details for a few, and downloads of a real small DOCX, named by
// "content-disposition" in several forms or not at all.
#include "sample_platform.h"

#include "documents/docx/docx_writer.h"

namespace json = boost::json;

namespace {

// Read-only, so it lives outside the shared state (a member added there
// would move the objects other modules' handlers hold on to).
const json::object &scim(SamplePlatform &)
{
    // Loaded on the first call and kept until the program ends, so references into it stay valid
    // between requests and all platform objects in the process share it. Handlers must copy what
    // they want to change.
    static const json::value fixture = SamplePlatform::fixture(QStringLiteral("scim.json"));
    return fixture.as_object();
}

// The key must exist, since at() throws on a missing one: a section with nothing in it still has
// to stand in the fixture as an empty object.
const json::object &section(SamplePlatform &sp, const char *key) { return scim(sp).at(key).as_object(); }

// Looks up an id among an object's keys and returns a copy of its array. A missing key or a value
// that is no array gives an empty array, so a category without templates needs no entry. The copy
// also lets callers loop over the result directly.
json::array listOf(const json::object &o, const QString &key)
{
    const json::value *v = o.if_contains(key.toStdString());
    return v && v->is_array() ? v->as_array() : json::array();
}

// Every template with its department and category (and the parent category).
struct Where {
    json::object t;
    json::object compartiment;
    json::object categorie;
    // Empty for a category at the top level, or when the parent id matches no category of the same
    // department.
    std::optional<json::object> parinte;
};

// Flattens the fixture by following ids: a department's id is a key in "categorii", and a
// category's id is a key in "templateuri". The result holds copies and is built anew on each call,
// in fixture order.
QList<Where> everyTemplate(SamplePlatform &sp)
{
    QList<Where> out;
    for (const json::value &c : scim(sp).at("compartimente").as_array()) {
        const QString dep = sample::text(c.as_object().if_contains("id"));
        const json::array cats = listOf(section(sp, "categorii"), dep);
        for (const json::value &cat : cats) {
            std::optional<json::object> parinte;
            const json::value *pid = cat.as_object().if_contains("parinte_id");
            for (const json::value &p : cats) {
                // A null or absent parinte_id marks a top-level category. Ids are compared as text
                // on both sides, and only one level up is looked for.
                if (pid && !pid->is_null() && sample::text(p.as_object().if_contains("id")) == sample::text(pid))
                    parinte = p.as_object();
            }
            for (const json::value &t : listOf(section(sp, "templateuri"), sample::text(cat.as_object().if_contains("id"))))
                out.append({t.as_object(), c.as_object(), cat.as_object(), parinte});
        }
    }
    return out;
}

// Returns a copy of the first template with this id; the copy is needed because the list it was
// found in is gone when the loop ends.
std::optional<Where> find(SamplePlatform &sp, const QString &id)
{
    for (const Where &w : everyTemplate(sp)) {
        if (sample::text(w.t.if_contains("id")) == id)
            return w;
    }
    return std::nullopt;
}

// The envelope shared by the successful JSON replies of this module: the payload goes under
// "data", beside "success".
fake::Reply data(const json::value &v)
{
    json::object o;
    o["success"] = true;
    o["data"] = v;
    return fake::Reply::json(json::value(std::move(o)));
}

// Both filters are optional. An empty q is contained in any text, and an empty status skips the
// second test, so a request with neither returns the whole library.
fake::Reply search(const fake::Request &r, SamplePlatform &sp)
{
    const QString q = r.queryValue(QStringLiteral("q")).trimmed();
    const QString status = r.queryValue(QStringLiteral("status"));
    json::array out;
    for (const Where &w : everyTemplate(sp)) {
        // Code and name are joined by a space and searched as one text, ignoring case. For code
        // "A1" and name "Plan", the queries "a1", "plan" and "1 pl" all match.
        const QString text = sample::text(w.t.if_contains("cod")) + u' ' + sample::text(w.t.if_contains("denumire"));
        if (!text.contains(q, Qt::CaseInsensitive))
            continue;
        if (!status.isEmpty() && sample::text(w.t.if_contains("status_implementare")) != status)
            continue;
        // A copy, so the names added below do not end up in the shared fixture.
        json::object t = w.t;
        t["compartiment_nume"] = w.compartiment.at("nume");
        t["categorie_nume"] = w.categorie.at("nume");
        out.push_back(std::move(t));
    }
    return data(out);
}

fake::Reply detail(const fake::Request &r, SamplePlatform &sp)
{
    const QString id = r.queryValue(QStringLiteral("template_id"));
    const std::optional<Where> w = find(sp, id);
    // An unknown id is answered as a success with an empty object, unlike the download, which
    // answers 404.
    if (!w)
        return data(json::object());
    json::object d = w->t;
    d["compartiment_nume"] = w->compartiment.at("nume");
    d["categorie_nume"] = w->categorie.at("nume");
    if (w->parinte)
        d["parinte_nume"] = w->parinte->at("nume");
    // Runs last on purpose of order: a key in "detalii" replaces the same key taken from the
    // template or set above.
    if (const json::value *extra = section(sp, "detalii").if_contains(id.toStdString())) {
        for (const auto &kv : extra->as_object())
            d[kv.key()] = kv.value();
    }
    return data(d);
}

fake::Reply download(const fake::Request &r, SamplePlatform &sp)
{
    const QString id = r.queryValue(QStringLiteral("template_id"));
    const std::optional<Where> w = find(sp, id);
    // The test of w comes first because the second half reads through it. A template without the
    // are_docx mark gets the same 404 as an unknown id.
    if (!w || sample::text(w->t.if_contains("are_docx")) != QLatin1String("1"))
        return fake::Reply::json(R"({"success":false,"message":"Template-ul nu are document."})", 404);
    // The school, the template's number and date, its code and its name.
    const QByteArray docx = DocxWriter::package(
        DocxWriter::document(DocxWriter::paraCenter(QStringLiteral("Liceul Teoretic „Vasile Alecsandri” Bacău"), 32)
                             + DocxWriter::paraCenter(QStringLiteral("NR: ") + id + QStringLiteral(" din 01.09.2026"), 26)
                             + DocxWriter::para(sample::text(w->t.if_contains("cod")), true, 24, 200)
                             + DocxWriter::para(sample::text(w->t.if_contains("denumire")))));
    fake::Reply reply = fake::Reply::bytes(docx, "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    // Three cases in order: a header given in "descarcari" is sent as it stands; otherwise the
    // file name is made from the template's name in UTF-8; template 112, if it has no entry there,
    // goes out with no header, so the client has to find a name itself.
    if (const json::value *cd = section(sp, "descarcari").if_contains(id.toStdString()))
        reply.withHeader("Content-Disposition", sample::text(cd).toUtf8());
    else if (id != QLatin1String("112"))
        reply.withHeader("Content-Disposition",
                         "attachment; filename=\"" + sample::text(w->t.if_contains("denumire")).toUtf8() + ".docx\"");
    return reply;
}

// Constructing this object hands the module's routes over under the name "scim". The handlers
// capture nothing and work on the platform passed to them with each request.
const SamplePlatform::Module registration("scim", [](SamplePlatform &sp) {
    const QString sec = SamplePlatform::secretariat;
    sp.handle(sec, QStringLiteral("scim_compartimente"),
              [](const fake::Request &, SamplePlatform &p) { return data(scim(p).at("compartimente")); });
    sp.handle(sec, QStringLiteral("scim_categorii"), [](const fake::Request &r, SamplePlatform &p) {
        return data(listOf(section(p, "categorii"), r.queryValue(QStringLiteral("compartiment_id"))));
    });
    sp.handle(sec, QStringLiteral("scim_template_lista"), [](const fake::Request &r, SamplePlatform &p) {
        return data(listOf(section(p, "templateuri"), r.queryValue(QStringLiteral("categorie_id"))));
    });
    sp.handle(sec, QStringLiteral("scim_template_search"), search);
    sp.handle(sec, QStringLiteral("scim_template_detaliu"), detail);
    sp.handle(sec, QStringLiteral("scim_template_descarca"), download);
});
} // namespace
