// The executor of the action rows: builds the request of a row from the
// arguments, sends it on the secretariat client and unpacks the reply in the
// row's form.
#include "core/net/api_actions_table.h"
#include "core/net/server_text.h"

#include "core/net/api_errors.h"
#include "core/net/api_reply.h"
#include "core/net/catalog_replies.h"
#include "core/net/api_service.h"
#include "core/text/safe_file_name.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Rows {

// The index holds views of the rows' `op` text and positions in `m_rows`, not copies, so each `op`
// must outlive the table, as a string literal does. The rows are filled in once here and not
// resized later, which keeps the positions valid.
Table::Table(std::initializer_list<Action> rows)
    : m_rows(rows)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // emplace leaves an existing entry alone and reports false, so a repeated name stops the
        // construction instead of letting one row hide the other.
        if (!m_byName.emplace(std::string_view(m_rows[i].op), i).second)
            throw std::logic_error(std::string("two action rows for ") + m_rows[i].op);
    }
}

// The reference points into `m_rows` and lives as long as the table. ApiService::run keeps such a
// reference across its await, so tables have to outlive the calls made from them.
const Action &Table::operator[](std::string_view op) const
{
    auto it = m_byName.find(op);
    if (it == m_byName.end())
        throw std::logic_error("no action row for " + std::string(op));
    return m_rows[it->second];
}

Arg arg(const QString &v) { return json::value(jr::toJson(v)); }
// Without this overload a string literal would pick arg(bool), because the built-in
// pointer-to-bool conversion ranks above the one to QString.
Arg arg(const char *v) { return arg(QString::fromUtf8(v)); }
// An empty optional becomes an empty Arg, which the omission rules treat as not given. The other
// optional overloads do the same.
Arg arg(const std::optional<QString> &v) { return v ? arg(*v) : Arg(); }
Arg arg(qint64 v) { return json::value(std::int64_t(v)); }
// Needed beside the qint64 overload: a plain int converts equally well to qint64, double and bool,
// so arg(5) would be ambiguous.
Arg arg(int v) { return json::value(std::int64_t(v)); }
Arg arg(const std::optional<qint64> &v) { return v ? arg(*v) : Arg(); }
Arg arg(double v) { return json::value(v); }
Arg arg(const std::optional<double> &v) { return v ? arg(*v) : Arg(); }
Arg arg(bool v) { return json::value(v); }
Arg arg(const json::object &v) { return json::value(v); }
Arg arg(const json::array &v) { return json::value(v); }
// The moved container keeps its memory resource, and request() looks at that resource to decide
// where the body is built.
Arg arg(json::object &&v) { return json::value(std::move(v)); }
Arg arg(json::array &&v) { return json::value(std::move(v)); }
Arg arg(const std::optional<json::value> &v) { return v; }
Arg arg(const QStringList &v)
{
    json::array a;
    for (const QString &s : v)
        a.emplace_back(jr::toJson(s));
    return json::value(std::move(a));
}
Arg arg(const std::optional<QStringList> &v) { return v ? arg(*v) : Arg(); }
Arg arg(const QList<qint64> &v)
{
    json::array a;
    for (qint64 n : v)
        a.emplace_back(std::int64_t(n));
    return json::value(std::move(a));
}

// The result carries all nine keys whatever comes in: a value that is not an object is read as an
// empty one, so its numbers come out as 0. Members outside the nine are dropped.
json::object layoutField(const json::value &field)
{
    const json::object empty;
    const json::object &f = field.is_object() ? field.get_object() : empty;
    // Numbers pass as they are and texts are trimmed and parsed with a decimal point: " 12.5 "
    // gives 12.5, while "12,5" does not parse and gives 0. Booleans, null and missing members give
    // 0 too.
    auto number = [&](const char *key) {
        const json::value *v = jr::member(f, key);
        if (v && v->is_number())
            return v->to_number<double>();
        if (v && v->is_string()) {
            bool ok = false;
            const double d = jr::fromJson(v->get_string()).trimmed().toDouble(&ok);
            return ok ? d : 0.0;
        }
        return 0.0;
    };
    json::object out;
    out["camp"] = jr::toJson(jr::text(jr::member(f, "camp")));
    out["xl"] = number("xl");
    out["yl"] = number("yl");
    out["size"] = number("size");
    // The cast makes the member a JSON integer instead of a real and cuts toward zero, so 1.0
    // gives 1 and 0.9 gives 0.
    out["bold"] = std::int64_t(number("bold"));
    out["italic"] = std::int64_t(number("italic"));
    out["maxw"] = number("maxw");
    out["pitch"] = number("pitch");
    out["wrap"] = std::int64_t(number("wrap"));
    return out;
}

namespace {

// An absent argument and a JSON null count the same here, so a null is omitted under every rule
// except Always.
bool given(const Arg &v) { return v && !v->is_null(); }

// Decides from the value alone whether a parameter is sent. request() calls it before any
// conversion, so the rule sees the argument as the caller gave it, not its 0/1 or joined form.
bool include(When when, const Arg &v)
{
    switch (when) {
    case When::Always:
        return true;
    case When::Given:
        return given(v);
    case When::NotEmpty:
        if (!given(v))
            return false;
        if (v->is_string())
            return !v->get_string().empty();
        if (v->is_array())
            return !v->get_array().empty();
        if (v->is_object())
            return !v->get_object().empty();
        // Numbers and booleans have no empty state, so NotEmpty sends a 0 or a false.
        return true;
    case When::Positive:
        if (!given(v))
            return false;
        // A value that yields no number is left out, the same as zero or a negative one.
        if (auto n = jr::numberOpt(&*v))
            return *n > 0;
        return false;
    case When::True:
        return given(v) && jr::isTrue(&*v);
    case When::Unset:
        return given(v); // the key is looked at where it is placed
    }
    return false;
}

// A value as it is written in a query string.
QString queryText(const json::value &v)
{
    // Used for query values and also for joined lists and the fallback name of a document, so a
    // boolean reads as 1 or 0 in all of them.
    if (v.is_bool())
        return v.get_bool() ? QStringLiteral("1") : QStringLiteral("0");
    // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 is written as
    // 0.3.
    if (v.is_double())
        return QString::number(v.get_double(), 'g', 15);
    // Elements go through the same function, so a nested list flattens: [1,[2,3]] becomes "1,2,3".
    // An empty list becomes an empty text.
    if (v.is_array()) {
        QStringList parts;
        for (const json::value &e : v.get_array())
            parts << queryText(e);
        return parts.join(u',');
    }
    if (v.is_object())
        return QString::fromUtf8(jr::serialize(v));
    return jr::text(&v);
}

// Works on its own copy of the list, so the reply is left unchanged. Only the list results of
// extract() pass through here; for other results the row's `items` has no effect.
json::array items(json::array list, Items kind)
{
    switch (kind) {
    case Items::AsIs:
        return list;
    case Items::Objects:
        return Reply::objectsOnly(list);
    case Items::Texts: {
        json::array out;
        for (const json::value &v : list)
            out.emplace_back(jr::toJson(jr::text(&v)));
        return out;
    }
    case Items::KeepObjects:
        // A row that is not an object is left out; the others still show.
        list.erase(std::remove_if(list.begin(), list.end(), [](const json::value &v) { return !v.is_object(); }), list.end());
        return list;
    }
    return list;
}

// A string_view must not be built from a null pointer, so a row without a key gives an empty view.
std::string_view keyOf(const Action &a) { return a.key ? std::string_view(a.key) : std::string_view(); }
QString textOf(const char *t) { return t ? QString::fromUtf8(t) : QString(); }

// Reads the row's result out of an object that unpack() has already accepted for its form. The
// JSON kind returned has to suit the typed wrapper used by the operation: runList needs an array,
// runMap an object, runInt a signed integer, and they throw on anything else.
json::value extract(const Action &a, const json::object &reply)
{
    switch (a.result) {
    case Result::None:
        return nullptr;
    case Result::Whole:
        return reply;
    case Result::Data:
        return Reply::dataMap(reply);
    case Result::DataLenient:
        return Reply::dataMap(reply, true);
    // Guarded and BurseChecked look for the data object before they get here and fail with the
    // fallback text; under the other forms a missing object ends in this shape error.
    case Result::DataStrict: {
        const json::value *d = jr::member(reply, "data");
        if (!d || !d->is_object())
            throw ReplyShapeError(QStringLiteral("lipsește obiectul data"));
        return *d;
    }
    case Result::DataList:
        return items(Reply::dataList(reply), a.items);
    case Result::List:
        return items(Reply::listAt(reply, keyOf(a), Reply::Missing::Lenient), a.items);
    case Result::ListStrict:
        return items(Reply::listAt(reply, keyOf(a), Reply::Missing::Strict), a.items);
    case Result::Int:
        return std::int64_t(Reply::dataInt(reply, keyOf(a), a.intDefault));
    case Result::Success:
        return Reply::successFlag(reply);
    // A missing or null member gives an empty map, but a member of another kind, such as a list,
    // is a shape error.
    case Result::MapAt: {
        const json::object d = Reply::dataMap(reply);
        const json::value *v = jr::member(d, keyOf(a));
        if (!v || v->is_null())
            return json::object();
        if (!v->is_object())
            throw ReplyShapeError(QStringLiteral("%1 nu este un obiect").arg(QString::fromUtf8(a.key)));
        return *v;
    }
    case Result::TextAt:
        return jr::toJson(jr::text(jr::member(jr::member(reply, "data"), keyOf(a))));
    // A row with this result must set `shape`; the pointer is called without a check.
    case Result::Custom:
        return a.shape(reply);
    case Result::DataValue: {
        const json::value *d = jr::member(reply, "data");
        return d ? *d : json::value(nullptr);
    }
    case Result::Message:
        return jr::toJson(Reply::messageOr(reply, textOf(a.done)));
    case Result::MessageText:
        return jr::toJson(catalog::messageText(reply, textOf(a.done)));
    case Result::RowsAt:
        return catalog::rowsAt(&reply, keyOf(a));
    case Result::DataRowsAt: {
        const json::object d = Reply::dataMap(reply);
        return catalog::rowsAt(&d, keyOf(a));
    }
    }
    return nullptr;
}

// The pointer leads into the reply and is valid only while the reply keeps its `json`. It is null
// when there is no JSON or the JSON is not an object, which callers test before using it.
const json::object *objectBody(const HttpResponse &r)
{
    return r.json && r.json->is_object() ? &r.json->get_object() : nullptr;
}

bool hasMessage(const json::object *o) { return o && ServerText::message(jr::member(*o, "message")).has_value(); }

bool hasKey(const QueryItems &q, const char *key)
{
    const QString k = QString::fromUtf8(key);
    return std::any_of(q.begin(), q.end(), [&](const auto &item) { return item.first == k; });
}

} // namespace

// Forms that leave the switch with `break` go on to the file-name step at the end; those that
// return inside it skip that step, so `safeNameKey` has no effect on them. Where a form finds no
// success and does not throw, `out.value` stays null.
Outcome unpack(const Action &a, const HttpResponse &r, const Args &args)
{
    Outcome out;
    const QString fallback = a.fallback ? QString::fromUtf8(a.fallback) : QString();
    switch (a.form) {
    case Form::Bytes:
        out.bytes = r.bytes;
        return out;
    case Form::Envelope:
        // The request's reader made the envelope where the body was read.
        out.value = r.json ? *r.json : json::value(Reply::envelope(r.status, r.contentType, r.bytes));
        return out;
    case Form::CheckedPdf:
        out.bytes = Reply::checkedPdf(r);
        return out;
    case Form::Docx: {
        // Only status 200 with a non-empty body counts as a document; an empty 200 fails as well.
        if (r.status != 200 || r.bytes.isEmpty())
            throw ApiException(QStringLiteral("Descărcare eșuată: status %1").arg(r.status));
        out.bytes = r.bytes;
        // The document's name as the server wrote it, to be shown; whoever
        // writes it to disk makes a safe name of it (SafeFileName::whole).
        out.fileName = SafeFileName::shownFromContentDisposition(r.header("content-disposition"));
        if (out.fileName.isEmpty()) {
            // With a first argument of 17 the name becomes "template_17.docx"; without a first
            // argument it is "template_.docx".
            const QString id = !args.empty() && args.front() ? queryText(*args.front()) : QString();
            out.fileName = QStringLiteral("template_%1.docx").arg(id);
        }
        return out;
    }
    case Form::ReportGuarded:
        // A refusal without the list reads as the server's message, not as an empty list.
        if (r.json && r.json->is_object() && catalog::refused(r.json->get_object()) && !jr::member(r.json->get_object(), keyOf(a)))
            throw ApiException(Reply::messageOr(r.json->get_object(), fallback));
        [[fallthrough]];
    case Form::Report:
        // Result::List is the only result told apart here. Any other one gives the report object
        // as read, and `items` is not applied to either.
        if (a.result == Result::List)
            out.value = Reply::reportList(r, keyOf(a));
        else
            out.value = Reply::reportObject(r);
        return out;
    case Form::Screened:
        out.value = Reply::screenedText(r, fallback);
        return out;
    // The value found is wrapped in a made-up envelope so that extract() can read it as data. Its
    // `success` is set here and says nothing about what the server answered.
    case Form::Tolerant: {
        json::object env;
        env["success"] = true;
        env["data"] = Reply::tolerant(r);
        out.value = extract(a, env);
        break;
    }
    case Form::Plain:
        out.value = extract(a, Reply::object(r));
        break;
    case Form::Strict:
        out.value = extract(a, catalog::strict(r, fallback));
        break;
    case Form::Lenient:
        if (const std::optional<json::object> o = catalog::lenient(r))
            out.value = extract(a, *o);
        break;
    case Form::WholeObject:
        out.value = extract(a, catalog::whole(r));
        break;
    // The refusal is looked at before the result is taken, so a refused reply fails with its
    // message and not with a shape error about missing data.
    case Form::WholeObjectGuarded: {
        const json::object o = catalog::whole(r);
        catalog::refuseOnFalse(o, fallback);
        out.value = extract(a, o);
        break;
    }
    case Form::WriteDone:
        out.value = catalog::writeDone(r, fallback);
        break;
    case Form::OnSuccessGuarded:
        if (catalog::refused(Reply::object(r)))
            throw ApiException(Reply::messageOr(Reply::object(r), fallback));
        [[fallthrough]];
    // Unlike Checked, a reply whose success is merely absent does not throw: the value stays null,
    // which runOptMap turns into nullopt. OnSuccessGuarded reaches this point once an explicit
    // refusal is ruled out.
    case Form::OnSuccess:
        if (const json::object &o = Reply::object(r); catalog::succeeded(o))
            out.value = extract(a, o);
        break;
    case Form::Checked: {
        const json::object &o = Reply::object(r);
        Reply::check(o, fallback);
        out.value = extract(a, o);
        break;
    }
    case Form::Guarded: {
        const json::object &o = Reply::object(r);
        if (catalog::refused(o))
            throw ApiException(Reply::messageOr(o, fallback));
        // A write whose answer must carry data: without it nothing says the
        // write happened, so it fails as a refusal without a message does.
        if (a.result == Result::DataStrict) {
            const json::value *d = jr::member(o, "data");
            if (!d || !d->is_object())
                throw ApiException(fallback);
        }
        out.value = extract(a, o);
        break;
    }
    case Form::BurseChecked:
    case Form::MapChecked: {
        // A body that is not an object gets the fallback, never a shape error.
        const json::object *o = objectBody(r);
        // hasMessage() is false for a null pointer, so `*o` is read only when there is an object.
        // The lambda always throws, which is why the code after each call may use `o` without
        // testing it again.
        auto fail = [&]() { throw ApiException(hasMessage(o) ? Reply::messageOr(*o, fallback) : fallback); };
        if (!o || !jr::isTrue(jr::member(*o, "success")))
            fail();
        if (a.form == Form::BurseChecked && a.result == Result::DataStrict) {
            const json::value *d = jr::member(*o, "data");
            if (!d || !d->is_object())
                fail();
        }
        out.value = extract(a, *o);
        break;
    }
    // Success returns an empty outcome. Otherwise the server's message comes first; without one
    // the short form throws the fallback, and the long form the status with the first 250
    // characters of the body, cut after decoding so that no UTF-8 sequence is split.
    case Form::LayoutSave:
    case Form::LayoutSaveShort: {
        const json::object *o = objectBody(r);
        if (o && jr::isTrue(jr::member(*o, "success")))
            return out;
        if (hasMessage(o))
            throw ApiException(*ServerText::message(jr::member(*o, "message")));
        if (a.form == Form::LayoutSaveShort)
            throw ApiException(fallback);
        throw ApiException(QStringLiteral("Răspuns invalid (HTTP %1): %2").arg(r.status).arg(QString::fromUtf8(r.bytes).left(250)));
    }
    // Success is tested before the status, so 409 matters only for a reply that did not succeed.
    // It gets an exception type of its own, which lets a caller tell it from other failures;
    // request() lets statuses below 500 through for this form.
    case Form::Add: {
        const json::object *o = objectBody(r);
        if (o && jr::isTrue(jr::member(*o, "success"))) {
            out.value = Reply::dataMap(*o);
            return out;
        }
        const QString message = ServerText::message(o ? jr::member(*o, "message") : nullptr).value_or(fallback);
        if (r.status == 409)
            throw ApiAdaugaExista(message);
        throw ApiException(message);
    }
    }
    // Replaces the name in place, and only when it is a non-empty text; a missing or empty name
    // stays as it was.
    if (a.safeNameKey && out.value.is_object()) {
        json::object &m = out.value.get_object();
        if (json::value *n = m.if_contains(a.safeNameKey); n && n->is_string() && !n->get_string().empty())
            *n = jr::toJson(SafeFileName::baseName(jr::fromJson(n->get_string())));
    }
    return out;
}

Outcome unpack(const Action &a, HttpResponse &&r, const Args &args)
{
    // Only an envelope already made is moved out, which leaves the reply's `json` in a moved-from
    // state. Everything else goes to the const overload, which also makes the envelope when there
    // is none yet.
    if (a.form == Form::Envelope && r.json) {
        // Constructed, not assigned: an assignment would copy the whole list
        // into the target's memory resource instead of taking the reply's.
        return Outcome{json::value(std::move(*r.json)), {}, {}};
    }
    return unpack(a, std::as_const(r), args);
}

HttpRequest request(const Action &a, const Args &args, const std::optional<QString> &judet, const std::optional<QString> &token)
{
    // The copy is a temporary, so this call picks the overload that consumes its arguments and the
    // caller's own stay intact.
    return request(a, Args(args), judet, token);
}

HttpRequest request(const Action &a, Args &&args, const std::optional<QString> &judet, const std::optional<QString> &token)
{
    HttpRequest req;
    switch (a.method) {
    case Method::Get:
        req.method = HttpMethod::Get;
        break;
    case Method::Post:
        req.method = HttpMethod::Post;
        break;
    case Method::Put:
        req.method = HttpMethod::Put;
        break;
    case Method::Delete:
        req.method = HttpMethod::Delete;
        break;
    }
    const bool hasBody = a.method == Method::Post || a.method == Method::Put;
    // Put in before the parameters, so a later Unset parameter named `action` finds the key taken
    // when it goes to the query.
    if (a.action)
        req.query.append({QStringLiteral("action"), QString::fromUtf8(a.action)});
    // The body lives in the memory of the first argument that brings one of
    // its own (a large array made in a pool of its own), so that argument
    // moves in uncopied and goes at once with the request.
    json::storage_ptr memory;
    // Arguments on the default resource are passed over. With one on the default, one in pool A
    // and one in pool B, the body is built in A; the one from B is then copied into it, since
    // values move uncopied only within one resource.
    for (const Arg &x : args)
        if (x && x->storage().get() != memory.get()) {
            memory = x->storage();
            break;
        }
    json::object body(memory);
    QString subtip;
    size_t next = 0;
    for (const Param &p : a.params) {
        Arg value;
        switch (p.kind) {
        case Kind::Arg:
        case Kind::Flag01:
        case Kind::Joined:
        case Kind::Spread:
        case Kind::Layout:
            // The position advances even when the argument is missing or its parameter is later
            // omitted, so the rest stay aligned. For an argument, a fixed text and another
            // argument, args[0] goes to the first and args[1] to the third. Missing arguments
            // count as not given and surplus ones are ignored.
            if (next < args.size())
                value = std::move(args[next]);
            ++next;
            break;
        case Kind::FixedText:
            value = json::value(p.text);
            break;
        case Kind::FixedInt:
            value = json::value(std::int64_t(p.number));
            break;
        case Kind::Judet:
            if (judet)
                value = json::value(jr::toJson(*judet));
            break;
        case Kind::JudetOrBc:
            value = json::value(jr::toJson(judet ? *judet : QStringLiteral("bc")));
            break;
        case Kind::Token:
            if (token)
                value = json::value(jr::toJson(*token));
            break;
        }
        if (!include(p.when, value))
            continue;
        // Computed per parameter, since a POST or PUT row may still send single parameters in the
        // query.
        const bool inQuery = p.where == Where::Query || (p.where == Where::Auto && !hasBody);
        // Sees only what earlier parameters have put in the same place, so the order of the row
        // matters: a spread record has to come before the Unset parameter that fills in a key it
        // may lack.
        if (p.when == When::Unset && (inQuery ? hasKey(req.query, p.key) : body.contains(p.key)))
            continue;
        if (p.kind == Kind::Spread) {
            // Reading through `value` relies on the rule having ruled out an absent argument, as
            // the Given set by spread() does.
            if (!value->is_object())
                continue;
            // In the body a member replaces an earlier one of the same key; in the query it is
            // appended, and an earlier item of that name stays too.
            for (const auto &kv : value->get_object()) {
                if (inQuery)
                    req.query.append({QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), queryText(kv.value())});
                else
                    body[kv.key()] = kv.value();
            }
            continue;
        }
        // Under Always an absent argument gets this far and is sent as null rather than dropped.
        json::value v = value ? std::move(*value) : json::value(nullptr);
        // Any non-zero integer counts as true, so 5 is sent as 1.
        if (p.kind == Kind::Flag01)
            v = std::int64_t(jr::isTrue(&v) || (v.is_int64() && v.get_int64() != 0) ? 1 : 0);
        else if (p.kind == Kind::Joined)
            v = jr::toJson(queryText(v));
        else if (p.kind == Kind::Layout && v.is_array()) {
            json::array fields;
            for (const json::value &f : v.get_array())
                fields.emplace_back(layoutField(f));
            v = std::move(fields);
        }
        // Has to happen before the value is moved into the body. The text is taken after the
        // conversions above, and it stays empty when the parameter was omitted; scriptBy receives
        // it in either case.
        if (std::string_view(p.key) == "subtip")
            subtip = jr::text(&v);
        if (inQuery)
            req.query.append({QString::fromUtf8(p.key), queryText(v)});
        else
            body[p.key] = std::move(v);
    }
    // For a GET or DELETE whatever was collected in `body` is dropped here, so a parameter fixed
    // to Where::Body is not sent with those methods.
    if (hasBody)
        req.json = json::value(std::move(body));
    // `scriptBy` wins over `script`. With neither, the path stays empty, which ApiService::run
    // leaves alone so that the request goes to the endpoint itself.
    if (a.scriptBy)
        req.path = QString::fromUtf8(a.scriptBy(subtip));
    else if (a.script)
        req.path = QString::fromUtf8(a.script);
    req.receiveTimeoutMs = a.receiveMs;
    req.sendTimeoutMs = a.sendMs;
    // Has to match what unpack() reads for the form: `bytes` for the file forms, `json` for the
    // forms under default.
    switch (a.form) {
    case Form::Bytes:
    case Form::CheckedPdf:
    case Form::Docx:
        req.responseType = ResponseType::Bytes;
        break;
    case Form::Envelope:
        // Read as bytes in its declared character set; JSON data, so the
        // cap of JSON replies, not the one of files. The envelope is made
        // where the body is read (off the UI thread for a long list) and
        // kept in the reply's `json`.
        req.responseType = ResponseType::Bytes;
        req.maxBytes = maxJsonReplyBytes;
        req.read = [](HttpResponse &r) { r.json.emplace(Reply::envelope(r.status, r.contentType, r.bytes)); };
        break;
    case Form::Screened:
        req.responseType = ResponseType::Text;
        break;
    default:
        req.responseType = ResponseType::Json;
        break;
    }
    // The widened ranges let error statuses reach unpack(), which needs their bodies for the
    // server's message or, for Add, the 409. Forms not named keep the range HttpRequest starts
    // with.
    switch (a.form) {
    case Form::Tolerant:
    case Form::Envelope:
        req.accept = StatusRange::any();
        break;
    case Form::CheckedPdf:
    case Form::Add:
        req.accept = StatusRange::below(500);
        break;
    case Form::LayoutSave:
    case Form::LayoutSaveShort:
        req.accept = StatusRange::below(600);
        break;
    default:
        break;
    }
    return req;
}

} // namespace Rows

// The coroutine holds `a` by reference, so the row must live until the call ends; a temporary row
// would not. The arguments are taken by value and belong to the call.
QCoro::Task<Rows::Outcome> ApiService::run(const Rows::Action &a, Rows::Args args) const
{
    // The reply's reading needs the first argument at most (a file's name
    // falls back to it); the others move into the request uncopied.
    const Rows::Args first(args.begin(), args.begin() + (args.empty() ? 0 : 1));
    // No token is passed, so a callerToken() parameter, sent only when given, is left out of
    // requests made here.
    HttpRequest req = Rows::request(a, std::move(args), m_judet);
    if (!req.path.isEmpty())
        req.path = scriptUrl(req.path);
    // Unpacked where the body is decoded: a large list is read off the UI
    // thread, and only the row's result comes back.
    auto out = std::make_shared<Rows::Outcome>();
    // Replaces the reader that request() sets for the Envelope form; unpack() then makes the
    // envelope itself when the reply has no `json`. The reader shares ownership of `out`, so its
    // target exists even if this coroutine's frame is gone, and `out` is read only after the
    // await.
    req.read = [&a, first, out](HttpResponse &r) { *out = Rows::unpack(a, r, first); };
    auto task = m_dio->send(std::move(req));
    co_await std::move(task);
    co_return std::move(*out);
}

// The reply is still unpacked, so a refusal throws here as it does in the typed forms; only the
// value is dropped.
QCoro::Task<void> ApiService::runVoid(const Rows::Action &a, Rows::Args args) const
{
    co_await run(a, std::move(args));
}

QCoro::Task<json::array> ApiService::runList(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    // Throws when the value is not an array, including the null left by forms that do not throw on
    // a failed reply, so the row must pair a list result with a form that raises.
    co_return std::move(o.value.as_array());
}

QCoro::Task<json::object> ApiService::runMap(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    co_return std::move(o.value.as_object());
}

QCoro::Task<std::optional<json::object>> ApiService::runOptMap(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    // Takes any value that is not an object, null among them, as no result, which suits the
    // Lenient and OnSuccess forms; runMap would throw there.
    if (!o.value.is_object())
        co_return std::nullopt;
    co_return std::move(o.value.as_object());
}

QCoro::Task<qint64> ApiService::runInt(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    // Accepts only a signed 64-bit JSON integer and does not convert a real; Result::Int casts to
    // exactly that kind.
    co_return qint64(o.value.as_int64());
}

QCoro::Task<bool> ApiService::runBool(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    // The value must be a JSON boolean; a 0 or 1 would throw.
    co_return o.value.as_bool();
}

QCoro::Task<QString> ApiService::runText(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    // Converts instead of demanding a text, so a value of another kind does not throw the way it
    // does in runBool.
    co_return jr::text(&o.value);
}

QCoro::Task<QStringList> ApiService::runTexts(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    QStringList out;
    // Each element is turned into text here, whatever `items` the row names, but the value itself
    // must be an array.
    for (const json::value &v : o.value.as_array())
        out << jr::text(&v);
    co_return out;
}

QCoro::Task<QByteArray> ApiService::runBytes(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    // Only Bytes, CheckedPdf and Docx fill `bytes`; a row of another form gives an empty array
    // here without an error.
    co_return o.bytes;
}

QCoro::Task<std::pair<QByteArray, QString>> ApiService::runFile(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    // The name is set by the Docx form alone and is meant for showing; other forms leave it empty.
    co_return std::pair<QByteArray, QString>(o.bytes, o.fileName);
}
