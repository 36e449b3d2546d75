#pragma once
// The secretariat actions described as data: one row per operation of
// ApiService (action, method, script, parameters with their omission rules,
// reply form, result, fallback text, time-outs). The executor in
// ApiService::run builds the request from a row and unpacks the reply; the
// public operations are one-line wrappers that hand over their arguments in
// the row's parameter order.
#include "core/json/json_read.h"
#include "core/net/http_client.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Rows {

enum class Method { Get, Post, Put, Delete };

// A script chosen by an argument (the `subtip` parameter), relative to the
// client's folder.
using ScriptBy = const char *(*)(const QString &subtip);

// When an optional parameter is sent.
enum class When {
    Always,
    Given,    // not none
    NotEmpty, // not none, and for texts and lists not empty
    Positive, // not none and above zero
    True,     // only when the flag is true
    Unset,    // not none, and no earlier parameter put the key (a record's own value stays)
};

// What a parameter carries.
enum class Kind {
    Arg,       // the next argument as it is
    Flag01,    // the next argument, a truth value, as 1 or 0
    Joined,    // the next argument, a list, joined with ","
    Spread,    // every member of the next argument (a map), replacing earlier keys
    FixedText, // `text`, no argument
    FixedInt,  // `number`, no argument
    Judet,     // the county code held by the client, none when it holds none
    JudetOrBc, // the county code held by the client, "bc" when it holds none
    Token,     // the token held by the client, none when it holds none
    Layout,    // the next argument, a list of placed fields, each cut to its nine layout keys
};

// Where a parameter goes; Auto is the query of a GET or DELETE and the body of
// a POST or PUT.
enum class Where { Auto, Query, Body };

struct Param {
    const char *key = "";
    When when = When::Always;
    Kind kind = Kind::Arg;
    Where where = Where::Auto;
    const char *text = nullptr;
    qint64 number = 0;
};

// How the reply is unpacked.
enum class Form {
    Plain,           // success not looked at
    Checked,         // only the boolean true is success; else message or fallback
    Guarded,         // plain, but an explicit refusal (success false or 0) fails; with
                     // DataStrict a reply without a data object fails with the fallback
    Tolerant,        // every status read, noise around the JSON skipped
    Report,          // report script without envelope
    ReportGuarded,   // the same, but an explicit refusal without the result fails with its message
    Bytes,           // the raw body
    CheckedPdf,      // the body must be a PDF; every status below 500 read
    BurseChecked,    // scholarship variant of the checked reply
    MapChecked,      // statistics tables: a non-object body gets the fallback
    Screened,        // plain text that must be a JSON object (fallback = file message)
    LayoutSave,      // every status below 600 read; long message when not an object
    LayoutSaveShort, // as LayoutSave, with the fallback text instead
    Add,             // every status below 500 read; 409 raises ApiAdaugaExista
    Docx,            // bytes and a file name from Content-Disposition
    Envelope,        // the contracts back end's {success, message, data}, never raising: every
                     // status read; a page or JSON that is not an object becomes a refusal map
    // The teacher's and student's replies (catalog::strict and the others):
    Strict,             // catalog::strict with the fallback
    Lenient,            // catalog::lenient: a reply that did not succeed gives null
    WholeObject,        // catalog::whole
    WholeObjectGuarded, // catalog::whole, then catalog::refuseOnFalse with the fallback
    WriteDone,          // catalog::writeDone with the fallback; the result is its data map
    OnSuccess,          // an object (else a shape error); success not true gives null
    OnSuccessGuarded,   // as OnSuccess, but an explicit refusal fails with its message or the fallback
};

// What the operation returns, read from the reply (for the tolerant form,
// from the returned data map).
enum class Result {
    None,
    Whole,       // the whole reply object
    Data,        // data as a map; missing {}; not an object is a shape error
    DataLenient, // data as a map; anything but an object gives {}
    DataStrict,  // data must be an object
    DataList,    // data itself as a list; missing []
    List,        // a list under data.<key>; missing data or key []
    ListStrict,  // as List, but data itself must be present
    Int,         // a number under data.<key>; missing gives `intDefault`
    Success,     // success as a truth value; missing false
    MapAt,       // a map under data.<key>; missing {}
    TextAt,      // data.<key> as text; missing ""
    Custom,      // `shape` builds it from the reply object
    DataValue,   // data as it is; missing null
    Message,     // the reply's message when it is a text that is not blank, else `done`
    MessageText, // catalog::messageText with `done`
    RowsAt,      // catalog::rowsAt of the reply under <key>
    DataRowsAt,  // catalog::rowsAt of the data map under <key>
};

// Elements of a list result.
enum class Items {
    AsIs,
    Objects, // each must be an object (else a shape error)
    Texts,
    KeepObjects, // the members that are not objects are left out
};

using Shape = json::value (*)(const json::object &reply);

struct Action {
    const char *op = "";     // the operation's name on its module's Api
    const char *family = ""; // the family of scripts it belongs to, for the reply-form tests
    Method method = Method::Get;
    // The script, relative to the folder of the client's endpoint; none is the
    // endpoint itself. `scriptBy` picks it from the `subtip` argument instead.
    const char *script = nullptr;
    ScriptBy scriptBy = nullptr;
    const char *action = nullptr; // `action` first in the query; none for scripts that take none
    std::vector<Param> params;
    Form form = Form::Plain;
    Result result = Result::Data;
    const char *key = nullptr;
    Items items = Items::AsIs;
    qint64 intDefault = 0;
    const char *fallback = nullptr;
    const char *done = nullptr; // the text of a success without a message (Result::Message*)
    int receiveMs = 0;          // 0 = the client's 30 s
    int sendMs = 0;             // 0 = none
    Shape shape = nullptr;
    // A member of the result map holding a server-supplied file name, made safe.
    const char *safeNameKey = nullptr;
};

// A module's rows, found by operation name. Each module keeps its table in
// its own api_actions_<module>.cpp and runs the rows through the platform
// client (ApiService::run and its typed forms).
class Table {
public:
    Table(std::initializer_list<Action> rows);
    // The row of an operation; a missing name is a programming error (throws).
    const Action &operator[](std::string_view op) const;
    const std::vector<Action> &all() const { return m_rows; }

private:
    std::vector<Action> m_rows;
    std::unordered_map<std::string_view, std::size_t> m_byName;
};

// The families' rows (each defined beside its wrappers).
const Table &reportsTable();
const Table &diplomeTable();
const Table &sharedTable();

// Arguments of one call, in the row's parameter order; none = not given.
using Arg = std::optional<json::value>;
using Args = std::vector<Arg>;

Arg arg(const QString &v);
Arg arg(const char *v);
Arg arg(const std::optional<QString> &v);
Arg arg(qint64 v);
Arg arg(int v);
Arg arg(const std::optional<qint64> &v);
Arg arg(double v);
Arg arg(const std::optional<double> &v);
Arg arg(bool v);
Arg arg(const json::object &v);
Arg arg(const json::array &v);
// A large array or record handed over: it moves into the argument, and from
// there into the request's body, uncopied.
Arg arg(json::object &&v);
Arg arg(json::array &&v);
Arg arg(const std::optional<json::value> &v);
Arg arg(const QStringList &v);
Arg arg(const std::optional<QStringList> &v);
Arg arg(const QList<qint64> &v);

// Arguments gathered by moving them: a braced list copies every one.
template<class... A>
Args movedArgs(A &&...a)
{
    Args out;
    out.reserve(sizeof...(a));
    (out.push_back(std::forward<A>(a)), ...);
    return out;
}

// What an executed row gives back.
struct Outcome {
    json::value value;
    QByteArray bytes;
    QString fileName;
};

// The request of a row with these arguments: `action` first in the query,
// then the parameters by their rules; its path is the row's script relative
// to the client's folder ("" for the endpoint). `judet`, `token`: what the
// client holds, for the parameters that carry it. Only a POST or PUT has a
// body.
HttpRequest request(const Action &a, const Args &args, const std::optional<QString> &judet,
                    const std::optional<QString> &token = std::nullopt);
// The same, the arguments moved into the request.
HttpRequest request(const Action &a, Args &&args, const std::optional<QString> &judet,
                    const std::optional<QString> &token = std::nullopt);

// Unpacks a reply in the row's form (args: the first one, for the fallback
// file name).
Outcome unpack(const Action &a, const HttpResponse &r, const Args &args);
// The same, taking over what the reply holds (an envelope made when the
// body was read moves into the result instead of being copied).
Outcome unpack(const Action &a, HttpResponse &&r, const Args &args);

// One placed field of a form layout as the server stores it: `camp` (text),
// the reals `xl`, `yl`, `size`, `maxw`, `pitch` and the 0/1 integers `bold`,
// `italic`, `wrap`; numbers are taken as they are, numeric texts parsed,
// anything else is 0.
json::object layoutField(const json::value &field);

// Parameter shorthands for the tables.
inline Param p(const char *key, When when = When::Always) { return Param{key, when}; }
inline Param flag01(const char *key, When when = When::Always) { return Param{key, when, Kind::Flag01}; }
inline Param fixed(const char *key, const char *text)
{
    return Param{key, When::Always, Kind::FixedText, Where::Auto, text};
}
inline Param fixedInt(const char *key, qint64 n)
{
    return Param{key, When::Always, Kind::FixedInt, Where::Auto, nullptr, n};
}
inline Param spread() { return Param{"", When::Given, Kind::Spread}; }
inline Param query(const char *key, When when = When::Always) { return Param{key, when, Kind::Arg, Where::Query}; }
inline Param body(const char *key, When when = When::Always) { return Param{key, when, Kind::Arg, Where::Body}; }
inline Param judetIn(Where where, When when = When::Always) { return Param{"judet", when, Kind::Judet, where}; }
inline Param callerToken() { return Param{"token", When::Given, Kind::Token, Where::Body}; }

} // namespace Rows
