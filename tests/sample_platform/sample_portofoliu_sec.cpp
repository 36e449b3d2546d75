// The portfolio browsers of the sample school, for the secretariat account:
// the student and staff searches (by name or CNP, capped as the server caps
// them), each person's portfolio, the small PDFs its addresses point to, and
// the portfolio archives, real ZIP files sent as Base64 (one reply with an
// empty archive, one listing files missing on the server's disk).
#include "documents/zip/zip_archive.h"
#include "sample_platform.h"

namespace json = boost::json;
using sample::str;

namespace {

// Serves the secretariat's portfolio searches, document lists and archives from one fixture kept
// in the shared state. The handlers are wrapped in a check for exactly this account, read the
// fixture and shape copies of it: searches filter rows, document lists get the asking server's
// address filled in, and archive entries have their file count replaced by a real ZIP. Nothing is
// written back, so equal requests to the same server give equal data.
const QString kSecretar = QStringLiteral("velatro3:secretar");
const QString kUploads = QStringLiteral("/cataloage/uploads/portofoliu/");

// Loaded on first use and then read by the handlers below, which work on copies of its entries.
json::object &data(SamplePlatform &sp)
{
    if (!sp.state.contains("portofoliu_sec"))
        sp.state["portofoliu_sec"] = SamplePlatform::fixture(QStringLiteral("portofoliu_sec.json"));
    return sp.state["portofoliu_sec"].as_object();
}

// Makes the search blind to case and diacritics: decomposition splits "Ș" into "S" and a combining
// mark, the mark is dropped, and "Ștefan" becomes "stefan". Needle and row must both pass through
// it to match.
QString fold(const QString &s)
{
    QString out;
    for (QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    }
    return out;
}

// The documents' addresses name the server they were asked from.
json::value withServer(const json::value &v, const QString &server)
{
    // Walks the value recursively and rebuilds objects and arrays, leaving the fixture's
    // placeholder in place for the next request. Numbers, booleans, nulls and strings without the
    // placeholder are returned as they are.
    if (v.is_string()) {
        QString s = sample::text(&v);
        if (s.contains(QStringLiteral("{server}")))
            return str(s.replace(QStringLiteral("{server}"), server));
        return v;
    }
    if (v.is_object()) {
        json::object o;
        for (const auto &kv : v.get_object())
            o[kv.key()] = withServer(kv.value(), server);
        return o;
    }
    if (v.is_array()) {
        json::array a;
        for (const auto &e : v.get_array())
            a.push_back(withServer(e, server));
        return a;
    }
    return v;
}

// The Host header carries the name and port the client used, so the addresses in a reply lead back
// to the same running server.
QString serverOf(const fake::Request &r) { return QStringLiteral("http://") + QString::fromLatin1(r.header("Host")); }

json::array search(const json::array &rows, const QString &q, int limit, std::initializer_list<const char *> keys)
{
    // After trimming, an empty query is contained in each row, so it lists rows from the start up
    // to the cap.
    const QString needle = fold(q.trimmed());
    json::array out;
    for (const json::value &row : rows) {
        QStringList hay;
        for (const char *k : keys)
            hay << sample::text(row.as_object().if_contains(k));
        // The fields are joined with a space in the order of keys, so a query may span
        // neighbouring fields, such as a surname followed by a first name. Reordering the keys
        // changes which such queries match.
        if (fold(hay.join(u' ')).contains(needle))
            out.push_back(row);
        // The cap counts matches, not rows read: with a limit of 2 the search stops right after
        // the second hit. It is meant for a positive limit.
        if (int(out.size()) == limit)
            break;
    }
    return out;
}

// A real archive of `files` small PDFs, as the server builds it.
QString archive(int files)
{
    ZipWriter w;
    // With a count of 0 the loop adds nothing, and the result is a valid archive without entries.
    for (int i = 1; i <= files; ++i)
        w.addDeflated(QStringLiteral("document_%1.pdf").arg(i), QByteArray("%PDF-1.4\n% sample ") + QByteArray::number(i));
    return QString::fromLatin1(w.finish().toBase64());
}

json::object zipReply(const json::value *entry)
{
    // A person without an archive entry gets an empty object, not an error.
    if (!entry || !entry->is_object())
        return {};
    // Works on a copy, because "fisiere" is removed below and the fixture has to keep it for later
    // requests. An entry without that count passes through unchanged.
    json::object z = entry->as_object();
    if (const json::value *n = z.if_contains("fisiere")) {
        // The count is read before "base64" is inserted; the insertion may move the members and
        // leave n stale, so the removal goes by key.
        z["base64"] = str(archive(int(n->to_number<int>())));
        z.erase("fisiere");
    }
    return z;
}

void install(SamplePlatform &p)
{
    const QString ep = SamplePlatform::secretariat;
    // Compares the whole account name, so teachers and other signed-in accounts get the 403 as
    // well. The handler is kept by value because it outlives install.
    auto secretarOnly = [](SamplePlatform::Handler h) {
        return [h](const fake::Request &r, SamplePlatform &sp) {
            if (sp.accountOf(r) != kSecretar)
                return sample::refused(QStringLiteral("Acces permis doar secretariatului."), 403);
            return h(r, sp);
        };
    };
    p.handle(ep, QStringLiteral("portofoliu_sec_search_elevi"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const int limit = r.queryValue(QStringLiteral("limit")).toInt();
                 return sample::ok(json::object{{"elevi", search(data(sp)["elevi"].as_array(), r.queryValue(QStringLiteral("q")),
                                                                 limit, {"nume_complet", "nume", "prenume1", "cnp"})}});
             }));
    p.handle(ep, QStringLiteral("portofoliu_sec_docs_elev"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const json::value *d =
                     data(sp)["docs_elev"].as_object().if_contains(r.queryValue(QStringLiteral("cnp_elev")).toStdString());
                 // An unknown CNP is a successful reply with null here, whereas
                 // portofoliu_cadre_docs answers an unknown one with an empty object; clients have
                 // to accept both.
                 return sample::ok(d ? withServer(*d, serverOf(r)) : json::value(nullptr));
             }));
    p.handle(ep, QStringLiteral("portofoliu_sec_zip_elev"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 return sample::ok(zipReply(
                     data(sp)["zip_elev"].as_object().if_contains(r.queryValue(QStringLiteral("cnp_elev")).toStdString())));
             }));
    p.handle(ep, QStringLiteral("portofoliu_cadre_lista"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const int limit = r.queryValue(QStringLiteral("limit")).toInt();
                 return sample::ok(json::object{{"cadre", search(data(sp)["cadre"].as_array(), r.queryValue(QStringLiteral("q")),
                                                                 limit, {"nume_complet", "nume", "prenume", "cnp"})}});
             }));
    p.handle(ep, QStringLiteral("portofoliu_cadre_docs"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const json::value *d =
                     data(sp)["docs_cadru"].as_object().if_contains(r.queryValue(QStringLiteral("cnp_cadru")).toStdString());
                 return sample::ok(d ? withServer(*d, serverOf(r)) : json::value(json::object()));
             }));
    p.handle(ep, QStringLiteral("portofoliu_cadre_zip"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 return sample::ok(zipReply(data(sp)["zip_cadru"].as_object().if_contains(
                     r.queryValue(QStringLiteral("cnp_cadru")).toStdString())));
             }));
    // The documents themselves, for the secretariat's browser.
    for (const char *f : {"fisa_ionescu.pdf", "adeverinta.pdf", "cerere.pdf", "cv.pdf", "fisa_ana.pdf"}) {
        // Registered by path with no action name and without the secretariat check, but also
        // without opening it to unsigned requests.
        p.handle(kUploads + QLatin1String(f), QString(), [](const fake::Request &, SamplePlatform &) {
            fake::Reply rep;
            rep.contentType = "application/pdf";
            rep.body = "%PDF-1.4\n% sample portfolio document\n";
            return rep;
        });
    }
}

SamplePlatform::Module reg("portofoliu_sec", install);

} // namespace
