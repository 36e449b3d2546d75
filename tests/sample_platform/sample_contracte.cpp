// The contracts back end of the sample school ("/contracte_admin/api/…").
// The bridge turns a main secretariat token into a contracts token (one
// per main token) and picks the subscriber by the account that bridges:
// `secretar` works for the sample school as a school unit, `contracte` for
// a subscriber that is not a school unit and may manage the global
// templates. The state key "contracte_refuza_bridge" set to true makes the
// bridge refuse, and "refuza_set_module" inside the contracts sample's own
// object ("contracte_sample") refuses the attachment lists. Then the
// contracts, clients (both kinds), categories (an employment and an
// inspection one), text modules, attached documents and
// the signature and stamp of the subscriber, each answered for that
// subscriber only and kept in the state for the run. The `contracte`
// subscriber has contracts of every status (monthly ones, one without a
// registration date, one ending today, an employment and an inspection
// contract). Its letters come in every status (one with a client, one
// undated), with modules attached to two of them.
#include "modules/contracte/contracte_docx.h"
#include "sample_contracte_generare.h"
#include "sample_contracte_pv.h"
#include "sample_platform.h"

#include <QDate>
#include <memory>

namespace json = boost::json;
using sample::str;

namespace {

// Plays a contracts service with its own login. The bridge exchanges a main token for a contracts
// token, guarded turns that token into a subscriber id on each request, and the handlers use this
// id for the records they keep per subscriber. Contracts, clients, categories and modules live in
// the platform's shared state, reached through cs, while letters, templates, personal documents
// and the unit's data live in objects owned by the handlers. The last constant runs the install
// functions in order.
const QString kBase = QStringLiteral("/contracte_admin/api/");

QString path(const char *script) { return kBase + QString::fromLatin1(script); }

// Loads the sample on first use and afterwards gives the same object back, so writes last for the
// run. An object already stored under this key is used as it is. The reference leads into the
// platform state itself, not into a copy.
json::object &cs(SamplePlatform &sp)
{
    if (!sp.state.contains("contracte_sample")) {
        json::value sample = SamplePlatform::fixture(QStringLiteral("contracte.json"));
        // A contract that ends today: the list shows it as expired from today's 00:00.
        for (json::value &c : sample.as_object()["contracte"].as_array()) {
            // The marker text is swapped for the current day when the sample is loaded, not on
            // each request, so a run that passes midnight keeps the earlier day.
            if (json::value *end = c.as_object().if_contains("data_sfarsit"); end && end->is_string() && end->as_string() == "AZI")
                *end = str(QDate::currentDate().toString(Qt::ISODate));
        }
        sp.state["contracte_sample"] = std::move(sample);
    }
    return sp.state["contracte_sample"].as_object();
}

// Reads an id or flag however it was sent. Boost.JSON keeps signed, unsigned and floating numbers
// as separate kinds, so each is tested before it is read. 12 and "12" both give 12, a double loses
// its fraction, and null, an absent value or other text gives 0, which works as "no id" because
// generated ids start at 1.
qint64 toI(const json::value *v)
{
    if (!v || v->is_null())
        return 0;
    if (v->is_int64())
        return v->as_int64();
    if (v->is_uint64())
        return qint64(v->as_uint64());
    if (v->is_double())
        return qint64(v->as_double());
    return sample::text(v).toLongLong();
}

// The subscriber key ("secretar", "contracte") of a contracts token, "" when none.
QString abonatOf(const fake::Request &r, SamplePlatform &sp)
{
    const QString acc = sp.accountOf(r);
    const QString prefix = QStringLiteral("contracte_admin:");
    // "contracte_admin:secretar" gives "secretar". An account of the main platform has another
    // prefix and gives an empty text, so a main token does not open these handlers.
    return acc.startsWith(prefix) ? acc.mid(prefix.size()) : QString();
}

// Gives 0 for a key that is not among the subscribers.
qint64 abonatId(SamplePlatform &sp, const QString &key)
{
    const json::value *a = cs(sp)["abonati"].as_object().if_contains(key.toStdString());
    return a ? toI(a->as_object().if_contains("id")) : 0;
}

fake::Reply noToken()
{
    return fake::Reply::json(R"({"success":false,"message":"Token contracte_admin invalid sau expirat."})", 401);
}

// The records of one list that belong to the subscriber.
json::array mine(SamplePlatform &sp, const char *list, qint64 abonat)
{
    // The records are copied, so a caller may add fields to them without changing the store.
    // contracteOf depends on this.
    json::array out;
    for (const json::value &v : cs(sp)[list].as_array()) {
        if (toI(v.as_object().if_contains("abonat_id")) == abonat)
            out.push_back(v);
    }
    return out;
}

// Gives a pointer into the list, so a change through it is a change to the store. It must not be
// used after the list has grown or lost a record, as the elements may have moved.
json::object *findById(json::array &list, qint64 id)
{
    for (json::value &v : list) {
        if (toI(v.as_object().if_contains("id")) == id)
            return &v.as_object();
    }
    return nullptr;
}

// One above the highest id in the list, whoever owns it: 3 and 7 give 8, an empty list gives 1.
// Ids are therefore unique across subscribers, but deleting the highest record frees its number
// for the next one.
qint64 nextId(SamplePlatform &sp, const char *list)
{
    qint64 max = 0;
    for (const json::value &v : cs(sp)[list].as_array())
        max = std::max(max, toI(v.as_object().if_contains("id")));
    return max + 1;
}

// Null when the request has no JSON body or its body is not an object, so callers test it before
// reading a key.
const json::object *bodyObject(const fake::Request &r)
{
    return r.json && r.json->is_object() ? &r.json->as_object() : nullptr;
}

// Registers a handler that needs a contracts token; `fn` gets the subscriber's id.
using Scripted = std::function<fake::Reply(const fake::Request &, SamplePlatform &, qint64 abonat)>;
// Script and action are turned into QString during the call, so a caller may pass text that lives
// no longer than the call. The closing true registers the handler as open: the dispatcher does not
// ask for a main token, and the check inside takes its place.
void guarded(SamplePlatform &p, const char *script, const char *action, Scripted fn)
{
    p.handle(
        path(script), QString::fromLatin1(action),
        [fn](const fake::Request &r, SamplePlatform &sp) {
            const QString key = abonatOf(r, sp);
            if (key.isEmpty())
                return noToken();
            // The id is worked out from the token on every request and not taken from the body, so
            // handlers can use it as the owner.
            return fn(r, sp, abonatId(sp, key));
        },
        true);
}

// The contracts of the subscriber with the client's and category's names joined in.
json::array contracteOf(SamplePlatform &sp, qint64 abonat)
{
    // The names are joined at reading time, so a renamed client shows in every contract at once. A
    // contract whose client or category is not found is still listed, without the joined fields.
    json::array out = mine(sp, "contracte", abonat);
    json::array &clienti = cs(sp)["clienti"].as_array();
    json::array &categorii = cs(sp)["categorii"].as_array();
    for (json::value &v : out) {
        json::object &c = v.as_object();
        if (const json::object *cl = findById(clienti, toI(c.if_contains("client_id"))))
            c["client_denumire"] = cl->at("denumire");
        if (const json::object *cat = findById(categorii, toI(c.if_contains("categorie_id")))) {
            c["categorie_tip"] = cat->at("tip");
            c["categorie_obiect"] = cat->at("obiect");
        }
    }
    return out;
}

// The new id is answered twice, inside data and at the top level, so a caller can read it from
// either place.
fake::Reply added(qint64 id)
{
    json::object d{{"id", id}};
    json::object o{{"success", true}, {"message", "Salvat."}, {"data", d}, {"id", id}};
    return fake::Reply::json(o);
}

fake::Reply saved(const char *message)
{
    json::object o{{"success", true}, {"message", message}, {"data", nullptr}};
    return fake::Reply::json(o);
}

// Adds or updates a record of `list` from the request body.
fake::Reply upsert(const fake::Request &r, SamplePlatform &sp, qint64 abonat, const char *list, bool update)
{
    const json::object *b = bodyObject(r);
    if (!b)
        return sample::refused(QStringLiteral("Date lipsă."), 400);
    json::array &rows = cs(sp)[list].as_array();
    if (update) {
        json::object *row = findById(rows, toI(b->if_contains("id")));
        // A record of another subscriber gets the same answer as one that does not exist.
        if (!row || toI(row->if_contains("abonat_id")) != abonat)
            return sample::refused(QStringLiteral("Înregistrarea nu există."));
        // An update merges: keys that were sent overwrite, and the others keep their value.
        // Sending one field does not clear the rest.
        for (const auto &kv : *b)
            (*row)[kv.key()] = kv.value();
        return saved("Actualizat.");
    }
    // The body is copied first and the three fields are set afterwards, so an id, owner or active
    // flag sent by the client is overwritten.
    json::object row = *b;
    const qint64 id = nextId(sp, list);
    row["id"] = id;
    row["abonat_id"] = abonat;
    row["activ"] = 1;
    rows.push_back(row);
    return added(id);
}

// Deletes a record when both id and owner match. Without a body the id is 0, which no generated id
// has, so the request ends in the refusal.
fake::Reply removeRow(const fake::Request &r, SamplePlatform &sp, qint64 abonat, const char *list)
{
    const json::object *b = bodyObject(r);
    const qint64 id = b ? toI(b->if_contains("id")) : 0;
    json::array &rows = cs(sp)[list].as_array();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (toI(it->as_object().if_contains("id")) == id && toI(it->as_object().if_contains("abonat_id")) == abonat) {
            // Erasing invalidates the iterator, so the function returns straight away.
            rows.erase(it);
            return saved("Șters.");
        }
    }
    return sample::refused(QStringLiteral("Înregistrarea nu există."));
}

void installBridge(SamplePlatform &p)
{
    // Needs the main token (not open): the dispatcher refuses without one.
    p.handle(path("auth.php"), QStringLiteral("login_from_velatro3"), [](const fake::Request &r, SamplePlatform &sp) {
        // Tested first, so the switch makes the bridge refuse whatever account is asking. Only a
        // real JSON true counts; the text "true" does not.
        if (const json::value *off = sp.state.if_contains("contracte_refuza_bridge"); off && off->is_bool() && off->as_bool())
            return sample::refused(QStringLiteral("Serviciul Contracte este indisponibil momentan. Încercați mai târziu."), 503);
        const QString acc = sp.accountOf(r);
        // The prefix has nine characters: "velatro3:contracte" gives "contracte". Any other kind
        // of account gives an empty text, which is then looked up among the subscribers like any
        // key.
        const QString user = acc.startsWith(QStringLiteral("velatro3:")) ? acc.mid(9) : QString();
        json::object &abonati = cs(sp)["abonati"].as_object();
        const json::value *abonat = abonati.if_contains(user.toStdString());
        if (!abonat)
            return sample::refused(QStringLiteral("Contul nu are abonament la modulul Contracte."), 403);
        if (r.bodyText("judet").isEmpty())
            return sample::refused(QStringLiteral("Județul lipsește."), 400);
        // One contracts token per main token.
        const QString main = QString::fromUtf8(r.header("Authorization").mid(7));
        // The token table is made on the first bridge. Its keys are main tokens, read from the
        // header after the seven characters of "Bearer ".
        json::object &tokens = cs(sp)["tokens"].is_object() ? cs(sp)["tokens"].as_object() : cs(sp)["tokens"].emplace_object();
        QString token = sample::text(tokens.if_contains(main.toStdString()));
        // Bridging again with the same main token gives the same contracts token, so one obtained
        // earlier stays in use. A new main token gets a new one.
        if (token.isEmpty()) {
            token = sp.issueToken(QStringLiteral("contracte_admin:") + user);
            tokens[main.toStdString()] = str(token);
        }
        json::object data{{"token", str(token)}, {"abonat", *abonat}, {"expira_in", 28800}};
        return sample::ok(data);
    });
}

// Registers the actions that work on the shared sample. Further actions of the same scripts are
// added by installOperations and installUnitate, which write to the same lists.
void installData(SamplePlatform &p)
{
    guarded(p, "contracte.php", "list",
            [](const fake::Request &, SamplePlatform &sp, qint64 a) { return sample::ok(contracteOf(sp, a)); });
    guarded(p, "contracte.php", "add",
            [](const fake::Request &r, SamplePlatform &sp, qint64 a) { return upsert(r, sp, a, "contracte", false); });
    guarded(p, "contracte.php", "get_module", [](const fake::Request &r, SamplePlatform &sp, qint64) {
        // Attachments are kept by contract id written as text. A contract without an entry has no
        // modules and gets an empty list, not a refusal.
        const json::value *att =
            cs(sp)["module_atasate"].as_object().if_contains(r.queryValue(QStringLiteral("contract_id")).toStdString());
        json::array out;
        json::array &module = cs(sp)["module"].as_array();
        if (att) {
            for (const json::value &v : att->as_array()) {
                // Works on a copy, so the title and text are joined for the answer alone. Editing
                // a module therefore changes what every contract with it shows, and an attachment
                // to a deleted module stays listed without title and text.
                json::object item = v.as_object();
                if (const json::object *m = findById(module, toI(item.if_contains("modul_id")))) {
                    item["titlu"] = m->at("titlu");
                    item["continut"] = m->at("continut");
                }
                out.push_back(item);
            }
        }
        return sample::ok(out);
    });
    guarded(p, "contracte.php", "set_module", [](const fake::Request &r, SamplePlatform &sp, qint64) {
        // The switch "refuza_set_module" (in the contracts sample's own
        // object) refuses every list, to try the screens' refused writes.
        if (const json::value *off = cs(sp).if_contains("refuza_set_module"); off && off->is_bool() && off->as_bool())
            return sample::refused(QStringLiteral("Modulele nu pot fi modificate acum."));
        const json::object *b = bodyObject(r);
        // The order matters: at() throws for an absent key, so its presence is tested before its
        // kind.
        if (!b || !b->if_contains("module") || !b->at("module").is_array())
            return sample::refused(QStringLiteral("Lista de module lipsește."), 400);
        // The sent list replaces the old one, so an empty array detaches every module. toI makes
        // 12 and "12" the same key, "12", which is what get_module looks up.
        cs(sp)["module_atasate"].as_object()[std::to_string(toI(b->if_contains("contract_id")))] = b->at("module");
        return saved("Module salvate.");
    });
    guarded(p, "clienti.php", "list",
            [](const fake::Request &, SamplePlatform &sp, qint64 a) { return sample::ok(mine(sp, "clienti", a)); });
    // A client that a contract refers to is refused first, since contracteOf would no longer find
    // its name. The owner is checked afterwards, in removeRow.
    guarded(p, "clienti.php", "delete", [](const fake::Request &r, SamplePlatform &sp, qint64 a) {
        const json::object *b = bodyObject(r);
        const qint64 id = b ? toI(b->if_contains("id")) : 0;
        for (const json::value &c : cs(sp)["contracte"].as_array()) {
            if (toI(c.as_object().if_contains("client_id")) == id)
                return sample::refused(QStringLiteral("Clientul are contracte și nu poate fi șters."));
        }
        return removeRow(r, sp, a, "clienti");
    });
    guarded(p, "categorii.php", "list",
            [](const fake::Request &, SamplePlatform &sp, qint64 a) { return sample::ok(mine(sp, "categorii", a)); });
    guarded(p, "categorii.php", "add",
            [](const fake::Request &r, SamplePlatform &sp, qint64 a) { return upsert(r, sp, a, "categorii", false); });
    guarded(p, "categorii.php", "update",
            [](const fake::Request &r, SamplePlatform &sp, qint64 a) { return upsert(r, sp, a, "categorii", true); });
    guarded(p, "module.php", "list",
            [](const fake::Request &, SamplePlatform &sp, qint64 a) { return sample::ok(mine(sp, "module", a)); });
    guarded(p, "documente.php", "list", [](const fake::Request &r, SamplePlatform &sp, qint64) {
        const qint64 contract = r.queryValue(QStringLiteral("contract_id")).toLongLong();
        json::array out;
        for (const json::value &v : cs(sp)["documente"].as_array()) {
            if (toI(v.as_object().if_contains("contract_id")) == contract)
                out.push_back(v);
        }
        return sample::ok(out);
    });
    guarded(p, "documente.php", "add", [](const fake::Request &r, SamplePlatform &sp, qint64) {
        const json::object *b = bodyObject(r);
        // The contract id must be above zero, so a document added here has a contract to be listed
        // under.
        if (!b || toI(b->if_contains("contract_id")) <= 0)
            return sample::refused(QStringLiteral("Contractul lipsește."), 400);
        json::object row = *b;
        const qint64 id = nextId(sp, "documente");
        row["id"] = id;
        cs(sp)["documente"].as_array().push_back(row);
        return added(id);
    });
    guarded(p, "documente.php", "delete", [](const fake::Request &r, SamplePlatform &sp, qint64) {
        const json::object *b = bodyObject(r);
        json::array &rows = cs(sp)["documente"].as_array();
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            // Without a body no record matches, and the loop runs through to the refusal.
            if (b && toI(it->as_object().if_contains("id")) == toI(b->if_contains("id"))) {
                rows.erase(it);
                return saved("Document șters.");
            }
        }
        return sample::refused(QStringLiteral("Documentul nu există."));
    });
    // The signature and stamp images, per subscriber.
    for (const char *kind : {"semnatura", "stampila"}) {
        // Each kind has its own store in the sample, "imagini_semnatura" or "imagini_stampila",
        // with the subscriber id as key. The handlers keep a copy of this text, because the
        // variable ends with the loop pass.
        const std::string key = std::string("imagini_") + kind;
        guarded(p, "auth.php", (std::string("get_") + kind).c_str(), [key](const fake::Request &, SamplePlatform &sp, qint64 a) {
            // Having no image is not an error: the answer is a success whose data has no imagine
            // key.
            const json::value *store = cs(sp).if_contains(key);
            const json::value *img = store && store->is_object() ? store->as_object().if_contains(std::to_string(a)) : nullptr;
            json::object data;
            if (img)
                data["imagine"] = *img;
            return sample::ok(data);
        });
        guarded(p, "auth.php", (std::string("upload_") + kind).c_str(), [key](const fake::Request &r, SamplePlatform &sp, qint64 a) {
            const QString img = r.bodyText("imagine");
            if (img.isEmpty())
                return sample::refused(QStringLiteral("Imaginea lipsește."), 400);
            // The square brackets add a null for an absent key, so the first upload has to turn it
            // into an object before writing to it. A later upload replaces the image.
            json::value &store = cs(sp)[key];
            if (!store.is_object())
                store.emplace_object();
            store.as_object()[std::to_string(a)] = str(img);
            return saved("Imagine salvată.");
        });
        guarded(p, "auth.php", (std::string("delete_") + kind).c_str(), [key](const fake::Request &, SamplePlatform &sp, qint64 a) {
            // Erasing a key that is not there does nothing, so deleting twice succeeds both times.
            if (json::value *store = cs(sp).if_contains(key); store && store->is_object())
                store->as_object().erase(std::to_string(a));
            return saved("Imagine ștearsă.");
        });
    }
}

// The rest of the screens' operations: services, the letters' and minutes'
// text modules, letters, minutes, saved contents, the personal documents
// and both template libraries. Their lists live beside these handlers (not
// in the shared state); downloads answer small DOCX files.
using Ops = json::object;

// The name has to be a list of the fixture, because a key added by the brackets would be null and
// not an array.
json::array &opsList(Ops &o, const char *list) { return o[list].as_array(); }

// The counterpart of mine for lists outside the shared state; it also gives copies.
json::array mineIn(const json::array &rows, qint64 abonat)
{
    json::array out;
    for (const json::value &v : rows) {
        if (toI(v.as_object().if_contains("abonat_id")) == abonat)
            out.push_back(v);
    }
    return out;
}

// Same rule as nextId: the highest id over all owners plus one, so 1 for an empty list.
qint64 nextIn(const json::array &rows)
{
    qint64 max = 0;
    for (const json::value &v : rows)
        max = std::max(max, toI(v.as_object().if_contains("id")));
    return max + 1;
}

// Works like upsert on a list handed in by the caller, but sets no active flag on new records.
fake::Reply upsertIn(const fake::Request &r, json::array &rows, qint64 abonat, bool update)
{
    const json::object *b = bodyObject(r);
    if (!b)
        return sample::refused(QStringLiteral("Date lipsă."), 400);
    if (update) {
        json::object *row = findById(rows, toI(b->if_contains("id")));
        if (!row || toI(row->if_contains("abonat_id")) != abonat)
            return sample::refused(QStringLiteral("Înregistrarea nu există."));
        for (const auto &kv : *b)
            (*row)[kv.key()] = kv.value();
        return saved("Actualizat.");
    }
    json::object row = *b;
    const qint64 id = nextIn(rows);
    row["id"] = id;
    row["abonat_id"] = abonat;
    rows.push_back(row);
    return added(id);
}

// A record without an owner field may be deleted by whoever gets this far. The global templates
// need that, as they belong to no subscriber; their handler checks the administrator flag before
// calling.
fake::Reply removeIn(const fake::Request &r, json::array &rows, qint64 abonat)
{
    const json::object *b = bodyObject(r);
    const qint64 id = b ? toI(b->if_contains("id")) : 0;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const json::object &o = it->as_object();
        if (toI(o.if_contains("id")) == id && (!o.contains("abonat_id") || toI(o.if_contains("abonat_id")) == abonat)) {
            rows.erase(it);
            return saved("Șters.");
        }
    }
    return sample::refused(QStringLiteral("Înregistrarea nu există."));
}

// A small Word document standing for a stored file.
QByteArray sampleDocx(const QString &title)
{
    json::object modul{{"titlu", str(title)}, {"continut", "Document de probă: {{NUME}}, {{DATA}}."}};
    return Contracte::DocxGenerator::genereaza(std::nullopt, QStringLiteral("01.03.2026"), {modul}, QStringLiteral("1"));
}

// Loads the second fixture once at set-up. The handlers share it through a pointer they each hold,
// so their writes see one another and last as long as the handlers do.
void installOperations(SamplePlatform &p)
{
    auto st = std::make_shared<Ops>(SamplePlatform::fixture(QStringLiteral("contracte_operatii.json")).as_object());
    // Files sent back from a word processor, by script and id.
    (*st)["fisiere"] = json::object{};
    // Adds the shared lists to what guarded passes on, so the token check is the same as for the
    // other handlers.
    auto on = [&p, st](const char *script, const char *action,
                       std::function<fake::Reply(const fake::Request &, Ops &, SamplePlatform &, qint64)> fn) {
        guarded(p, script, action,
                [st, fn](const fake::Request &r, SamplePlatform &sp, qint64 a) { return fn(r, *st, sp, a); });
    };
    // Lists with add, update and delete.
    struct Crud {
        const char *script;
        const char *list;
    };
    for (const Crud c : {Crud{"servicii.php", "servicii"}, Crud{"module_adresa.php", "module_adresa"}, Crud{"module_pv.php", "module_pv"},
                         Crud{"adrese.php", "adrese"}, Crud{"procese_verbale.php", "procese_verbale"}}) {
        // The loop variable ends with each pass, but the pointer it holds leads to a string
        // literal, which lasts for the whole program and may be captured.
        const char *list = c.list;
        on(c.script, "list", [list](const fake::Request &, Ops &o, SamplePlatform &, qint64 a) {
            return sample::ok(mineIn(opsList(o, list), a));
        });
        on(c.script, "add", [list](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
            return upsertIn(r, opsList(o, list), a, false);
        });
        on(c.script, "update", [list](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
            return upsertIn(r, opsList(o, list), a, true);
        });
        on(c.script, "delete", [list](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
            return removeIn(r, opsList(o, list), a);
        });
    }
    // The letters' attached modules, with the letter library's titles and texts joined in.
    on("adrese.php", "get_module", [](const fake::Request &r, Ops &o, SamplePlatform &, qint64) {
        // Same join as for contracts, but keyed by letter and using the letters' own module
        // library.
        const json::value *att = o["adrese_module"].as_object().if_contains(r.queryValue(QStringLiteral("adresa_id")).toStdString());
        json::array out;
        if (att) {
            for (const json::value &v : att->as_array()) {
                json::object item = v.as_object();
                if (const json::object *m = findById(opsList(o, "module_adresa"), toI(item.if_contains("modul_id")))) {
                    item["titlu"] = m->at("titlu");
                    item["continut"] = m->at("continut");
                }
                out.push_back(item);
            }
        }
        return sample::ok(out);
    });
    on("adrese.php", "set_module", [](const fake::Request &r, Ops &o, SamplePlatform &sp, qint64) {
        // Read from the shared sample and not from the lists here, so one switch refuses the
        // contracts' and the letters' attachments together.
        if (const json::value *off = cs(sp).if_contains("refuza_set_module"); off && off->is_bool() && off->as_bool())
            return sample::refused(QStringLiteral("Modulele nu pot fi modificate acum."));
        const json::object *b = bodyObject(r);
        if (!b || !b->if_contains("module") || !b->at("module").is_array())
            return sample::refused(QStringLiteral("Lista de module lipsește."), 400);
        // Replaces the letter's whole list, so modules left out of the request are detached.
        o["adrese_module"].as_object()[std::to_string(toI(b->if_contains("adresa_id")))] = b->at("module");
        return saved("Module salvate.");
    });
    // The contracts and contract modules of the shared sample.
    on("contracte.php", "update",
       [](const fake::Request &r, Ops &, SamplePlatform &sp, qint64 a) { return upsert(r, sp, a, "contracte", true); });
    on("contracte.php", "delete",
       [](const fake::Request &r, Ops &, SamplePlatform &sp, qint64 a) { return removeRow(r, sp, a, "contracte"); });
    on("module.php", "add",
       [](const fake::Request &r, Ops &, SamplePlatform &sp, qint64 a) { return upsert(r, sp, a, "module", false); });
    on("module.php", "update",
       [](const fake::Request &r, Ops &, SamplePlatform &sp, qint64 a) { return upsert(r, sp, a, "module", true); });
    on("module.php", "delete",
       [](const fake::Request &r, Ops &, SamplePlatform &sp, qint64 a) { return removeRow(r, sp, a, "module"); });
    // Saved contents, by script and id.
    struct Content {
        const char *script;
        const char *idKey;
    };
    for (const Content c : {Content{"contracte.php", "contract_id"}, Content{"adrese.php", "adresa_id"},
                            Content{"procese_verbale.php", "pv_id"}}) {
        // Copied for the handlers, which use it as the first key of the content store; the
        // record's id is the second.
        const std::string script = c.script;
        const char *idKey = c.idKey;
        on(c.script, "get_content", [script, idKey](const fake::Request &r, Ops &o, SamplePlatform &, qint64) {
            // Nothing saved yet is answered as a success with null, so a caller can tell it from a
            // saved empty array.
            const json::value *v =
                o["continut"].as_object()[script].as_object().if_contains(r.queryValue(QString::fromLatin1(idKey)).toStdString());
            return sample::ok(v ? *v : json::value(nullptr));
        });
        on(c.script, "save_content", [script, idKey](const fake::Request &r, Ops &o, SamplePlatform &, qint64) {
            const json::object *b = bodyObject(r);
            // Content has to be an array. It replaces what was saved before, without merging.
            if (!b || !b->if_contains("continut") || !b->at("continut").is_array())
                return sample::refused(QStringLiteral("Conținutul lipsește."), 400);
            o["continut"].as_object()[script].as_object()[std::to_string(toI(b->if_contains(idKey)))] = b->at("continut");
            return saved("Conținut salvat.");
        });
    }
    // The personal documents.
    on("documente_mele.php", "list", [](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        QList<json::object> found;
        // Both the search text and the searched fields are lowered, which makes the search ignore
        // case.
        const QString q = r.queryValue(QStringLiteral("q")).toLower();
        const QString tip = r.queryValue(QStringLiteral("tip"));
        const QString from = r.queryValue(QStringLiteral("data_start"));
        const QString to = r.queryValue(QStringLiteral("data_end"));
        for (const json::value &v : mineIn(opsList(o, "documente_mele"), a)) {
            const json::object &d = v.as_object();
            if (!tip.isEmpty() && sample::text(d.if_contains("tip")) != tip)
                continue;
            // The search looks at the title, the number and the remarks.
            const QString hay = (sample::text(d.if_contains("titlu")) + u' ' + sample::text(d.if_contains("numar_document"))
                                 + u' ' + sample::text(d.if_contains("observatii")))
                                    .toLower();
            if (!q.isEmpty() && !hay.contains(q))
                continue;
            const QString day = sample::text(d.if_contains("data_document"));
            // Days written as yyyy-MM-dd sort correctly as text: from 2026-03-01 on, "2026-02-28"
            // is dropped. Both limits are inclusive, and an undated document is left out as soon
            // as either one is set.
            if (!from.isEmpty() && (day.isEmpty() || day < from))
                continue;
            if (!to.isEmpty() && (day.isEmpty() || day > to))
                continue;
            found.append(d);
        }
        // Newest first by the document's date (undated last), as the back end orders them.
        std::stable_sort(found.begin(), found.end(), [](const json::object &x, const json::object &y) {
            // The reversed comparison puts later days first. An empty text is smaller than any
            // date, which moves undated documents to the end, and the stable sort keeps equal days
            // in list order.
            return sample::text(x.if_contains("data_document")) > sample::text(y.if_contains("data_document"));
        });
        json::array out;
        for (const json::object &d : found)
            out.push_back(d);
        return sample::ok(out);
    });
    on("documente_mele.php", "upload", [](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        const json::object *b = bodyObject(r);
        const QByteArray bytes = QByteArray::fromBase64(sample::text(b ? b->if_contains("fisier_base64") : nullptr).toLatin1());
        // A body without the file decodes to no bytes, so an absent and an empty file are refused
        // alike.
        if (!b || bytes.isEmpty())
            return sample::refused(QStringLiteral("Fișierul lipsește."), 400);
        if (sample::text(b->if_contains("titlu")).isEmpty())
            return sample::refused(QStringLiteral("Titlul lipsește."), 400);
        json::object row = *b;
        // The file is taken out of the record so that lists do not carry it. It goes to the file
        // store below, under a key such as "documente_mele.php/5".
        row.erase("fisier_base64");
        json::array &rows = opsList(o, "documente_mele");
        const qint64 id = nextIn(rows);
        row["id"] = id;
        row["abonat_id"] = a;
        row["template_denumire"] = nullptr;
        // The size of the decoded file: 1000 bytes arrive as 1336 base64 characters, and 1000 is
        // stored.
        row["fisier_dimensiune"] = std::int64_t(bytes.size());
        rows.push_back(row);
        // Kept as base64, the form it came in; the download decodes it.
        o["fisiere"].as_object()["documente_mele.php/" + std::to_string(id)] = b->at("fisier_base64");
        return added(id);
    });
    on("documente_mele.php", "upload_blob", [](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        const json::object *b = bodyObject(r);
        // Replaces the file of an existing document. The row stays null without a body, so one
        // test below covers an absent body, an unknown id and, with the owner, someone else's
        // document.
        json::object *row = b ? findById(opsList(o, "documente_mele"), toI(b->if_contains("id"))) : nullptr;
        const QByteArray bytes = QByteArray::fromBase64(sample::text(b ? b->if_contains("fisier_base64") : nullptr).toLatin1());
        if (!row || toI(row->if_contains("abonat_id")) != a)
            return sample::refused(QStringLiteral("Documentul nu există."));
        if (bytes.isEmpty())
            return sample::refused(QStringLiteral("Fișierul lipsește."), 400);
        (*row)["fisier_dimensiune"] = std::int64_t(bytes.size());
        // The key is built from the stored id, so the next download finds this file in place of
        // the earlier one.
        o["fisiere"].as_object()["documente_mele.php/" + std::to_string(toI(row->if_contains("id")))] = b->at("fisier_base64");
        return saved("Document actualizat.");
    });
    on("documente_mele.php", "update", [](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        json::array &rows = opsList(o, "documente_mele");
        const json::object *b = bodyObject(r);
        json::object *row = b ? findById(rows, toI(b->if_contains("id"))) : nullptr;
        if (!row || toI(row->if_contains("abonat_id")) != a)
            return sample::refused(QStringLiteral("Documentul nu există."));
        for (const auto &kv : *b) {
            // A file sent along with the properties is routed to the file store, and the record
            // gets its new size alone. Without this branch the base64 text would land in the
            // record and in every list.
            if (kv.key() == "fisier_base64") {
                (*row)["fisier_dimensiune"] = std::int64_t(QByteArray::fromBase64(sample::text(&kv.value()).toLatin1()).size());
                o["fisiere"].as_object()["documente_mele.php/" + std::to_string(toI(row->if_contains("id")))] = kv.value();
            } else {
                (*row)[kv.key()] = kv.value();
            }
        }
        return saved("Document actualizat.");
    });
    on("documente_mele.php", "delete", [](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        return removeIn(r, opsList(o, "documente_mele"), a);
    });
    // The global library: every subscriber reads it, the super-administrator keeps it.
    on("templates_global.php", "list", [](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        const QString q = r.queryValue(QStringLiteral("q")).toLower();
        // The ids of the global templates this subscriber has cloned, or null before the first
        // clone, in which case all are marked as not cloned.
        const json::value *cl = o["clonate"].as_object().if_contains(std::to_string(a));
        json::array out;
        for (const json::value &v : opsList(o, "templates_global")) {
            json::object t = v.as_object();
            // The search looks at the name, the tags and the description.
            const QString hay = (sample::text(t.if_contains("denumire")) + u' ' + sample::text(t.if_contains("tags"))
                                 + u' ' + sample::text(t.if_contains("descriere")))
                                    .toLower();
            if (!q.isEmpty() && !hay.contains(q))
                continue;
            bool clonat = false;
            if (cl) {
                for (const json::value &id : cl->as_array())
                    clonat = clonat || toI(&id) == toI(t.if_contains("id"));
            }
            // Set on a copy, as the mark depends on who asks and must not stay on the record all
            // subscribers share.
            t["deja_clonat"] = clonat;
            out.push_back(t);
        }
        return sample::ok(out);
    });
    // The handlers know the subscriber by id while the table is keyed by name, so the entry is
    // searched for. An id that is not found counts as not an administrator.
    auto superadmin = [](SamplePlatform &sp, qint64 a) {
        for (const auto &kv : cs(sp)["abonati"].as_object()) {
            const json::object &ab = kv.value().as_object();
            if (toI(ab.if_contains("id")) == a)
                return toI(ab.if_contains("is_superadmin")) == 1;
        }
        return false;
    };
    on("templates_global.php", "upload", [superadmin](const fake::Request &r, Ops &o, SamplePlatform &sp, qint64 a) {
        if (!superadmin(sp, a))
            return sample::refused(QStringLiteral("Doar administratorii pot modifica biblioteca."), 403);
        const json::object *b = bodyObject(r);
        if (!b || sample::text(b->if_contains("fisier_base64")).isEmpty())
            return sample::refused(QStringLiteral("Fișierul lipsește."), 400);
        // The record gets the size of the file but not its content, and no owner is set, so the
        // template belongs to the library as a whole.
        json::object row = *b;
        row.erase("fisier_base64");
        json::array &rows = opsList(o, "templates_global");
        const qint64 id = nextIn(rows);
        row["id"] = id;
        row["downloads"] = 0;
        row["fisier_dimensiune"] =
            std::int64_t(QByteArray::fromBase64(sample::text(b->if_contains("fisier_base64")).toLatin1()).size());
        rows.push_back(row);
        return added(id);
    });
    on("templates_global.php", "update", [superadmin](const fake::Request &r, Ops &o, SamplePlatform &sp, qint64 a) {
        if (!superadmin(sp, a))
            return sample::refused(QStringLiteral("Doar administratorii pot modifica biblioteca."), 403);
        const json::object *b = bodyObject(r);
        json::object *row = b ? findById(opsList(o, "templates_global"), toI(b->if_contains("id"))) : nullptr;
        if (!row)
            return sample::refused(QStringLiteral("Template-ul nu există."));
        for (const auto &kv : *b) {
            // The file text is skipped, which keeps it out of the records that the list returns.
            if (kv.key() != "fisier_base64")
                (*row)[kv.key()] = kv.value();
        }
        return saved("Template actualizat.");
    });
    on("templates_global.php", "delete", [superadmin](const fake::Request &r, Ops &o, SamplePlatform &sp, qint64 a) {
        if (!superadmin(sp, a))
            return sample::refused(QStringLiteral("Doar administratorii pot modifica biblioteca."), 403);
        return removeIn(r, opsList(o, "templates_global"), a);
    });
    on("templates_global.php", "clone", [](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        const json::object *b = bodyObject(r);
        const json::object *t = b ? findById(opsList(o, "templates_global"), toI(b->if_contains("id"))) : nullptr;
        if (!t)
            return sample::refused(QStringLiteral("Template-ul nu există."));
        // Made on the first clone. The list tests for membership, so cloning one template twice
        // marks it the same way but adds a second own template.
        json::value &cl = o["clonate"].as_object()[std::to_string(a)];
        if (!cl.is_array())
            cl.emplace_array();
        cl.as_array().push_back(t->at("id"));
        json::array &mineRows = opsList(o, "templateuri");
        const qint64 id = nextIn(mineRows);
        // The source pointer stays good during this insertion because it leads into the global
        // list, not the one that grows. The fields read with at() must exist in the global record;
        // its categorie becomes the copy's tip.
        mineRows.push_back(json::object{{"id", id},
                                        {"abonat_id", a},
                                        {"template_global_id", t->at("id")},
                                        {"template_global_denumire", t->at("denumire")},
                                        {"tip", t->at("categorie")},
                                        {"denumire", t->at("denumire")},
                                        {"descriere", t->at("descriere")},
                                        {"fisier_nume", t->at("fisier_nume")},
                                        {"fisier_dimensiune", 0},
                                        {"sursa", "propriu"},
                                        {"sursa_denumire", nullptr},
                                        {"partajat_unitati_scolare", 0}});
        return added(id);
    });
    on("templateuri.php", "list", [](const fake::Request &, Ops &o, SamplePlatform &, qint64 a) {
        return sample::ok(mineIn(opsList(o, "templateuri"), a));
    });
    // The own library: properties, deletion, a shared template's copy and a
    // file sent back from the word processor (kept for the next download).
    auto ownTemplate = [](const fake::Request &r, Ops &o, qint64 a) -> json::object * {
        const json::object *b = bodyObject(r);
        json::object *row = b ? findById(opsList(o, "templateuri"), toI(b->if_contains("id"))) : nullptr;
        // A template counts as own when it has this owner and the source "propriu". One shared by
        // somebody else can therefore not be changed here, but has to be copied with clone_shared
        // first.
        if (!row || toI(row->if_contains("abonat_id")) != a || sample::text(row->if_contains("sursa")) != QStringLiteral("propriu"))
            return nullptr;
        return row;
    };
    on("templateuri.php", "update", [ownTemplate](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        json::object *row = ownTemplate(r, o, a);
        if (!row)
            return sample::refused(QStringLiteral("Template-ul nu există în biblioteca ta."));
        // The body needs no test of its own, since ownTemplate found the row through the id in it.
        for (const auto &kv : *bodyObject(r))
            (*row)[kv.key()] = kv.value();
        return saved("Proprietăți salvate.");
    });
    on("templateuri.php", "delete", [ownTemplate](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        // Checked before removeIn, which compares the owner but does not look at the source.
        if (!ownTemplate(r, o, a))
            return sample::refused(QStringLiteral("Template-ul nu există în biblioteca ta."));
        return removeIn(r, opsList(o, "templateuri"), a);
    });
    on("templateuri.php", "upload_blob", [ownTemplate](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        json::object *row = ownTemplate(r, o, a);
        const json::object *b = bodyObject(r);
        const QByteArray bytes = QByteArray::fromBase64(sample::text(b ? b->if_contains("fisier_base64") : nullptr).toLatin1());
        // Must stay ahead of the lines that read the body: a found row proves that there is one.
        if (!row)
            return sample::refused(QStringLiteral("Template-ul nu există în biblioteca ta."));
        if (bytes.isEmpty())
            return sample::refused(QStringLiteral("Fișierul lipsește."), 400);
        (*row)["fisier_nume"] = b->at("fisier_nume");
        (*row)["fisier_dimensiune"] = std::int64_t(bytes.size());
        // The download looks under this key first, so the edited file takes the place of the
        // generated one.
        o["fisiere"].as_object()["templateuri.php/" + std::to_string(toI(row->if_contains("id")))] = b->at("fisier_base64");
        return saved("Fișier actualizat.");
    });
    on("templateuri.php", "clone_shared", [](const fake::Request &r, Ops &o, SamplePlatform &, qint64 a) {
        const json::object *b = bodyObject(r);
        json::array &rows = opsList(o, "templateuri");
        const json::object *t = b ? findById(rows, toI(b->if_contains("id_template_partajat"))) : nullptr;
        if (!t || sample::text(t->if_contains("sursa")) != QStringLiteral("partajat"))
            return sample::refused(QStringLiteral("Template-ul partajat nu există."));
        // Copied before the insertion below, because the source lies in the same list and growing
        // it could leave the pointer dangling. The fields that follow make the copy an unshared,
        // own template of the asking subscriber.
        json::object copy = *t;
        copy["id"] = nextIn(rows);
        copy["abonat_id"] = a;
        copy["sursa"] = "propriu";
        copy["sursa_denumire"] = nullptr;
        copy["partajat_unitati_scolare"] = 0;
        rows.push_back(copy);
        return saved("Template clonat în biblioteca ta.");
    });
    // Downloads carry the contracts token in the address, not in a header.
    for (const char *script : {"documente_mele.php", "templates_global.php", "templateuri.php"}) {
        // Comparing with std::string compares the characters; two plain pointers would compare
        // addresses.
        const char *list = script == std::string("documente_mele.php")     ? "documente_mele"
                           : script == std::string("templates_global.php") ? "templates_global"
                                                                           : "templateuri";
        p.handle(
            path(script), QStringLiteral("download"),
            [st, list, script](const fake::Request &r, SamplePlatform &sp) {
                // The token of the address, asked as the bearer token would be.
                fake::Request asBearer;
                // Puts the token of the address into a made-up request, so accountOf resolves it
                // by the same rules as a header. This handler does not go through guarded, which
                // would read the real header.
                asBearer.headers.append({QByteArray("Authorization"), "Bearer " + r.queryValue(QStringLiteral("token")).toUtf8()});
                const QString acc = sp.accountOf(asBearer);
                const QString prefix = QStringLiteral("contracte_admin:");
                if (!acc.startsWith(prefix))
                    return fake::Reply::text("Acces interzis", 403, "text/plain");
                const json::object *row = findById(opsList(*st, list), r.queryValue(QStringLiteral("id")).toLongLong());
                if (!row)
                    return fake::Reply::text("Fișier inexistent", 404, "text/plain");
                // Same form as the keys written by the uploads: script, slash, id. A file sent
                // back by the user is preferred, and a document is generated only when there is
                // none.
                const std::string kept = std::string(script) + "/" + r.queryValue(QStringLiteral("id")).toStdString();
                if (const json::value *b = (*st)["fisiere"].as_object().if_contains(kept))
                    return fake::Reply::bytes(QByteArray::fromBase64(sample::text(b).toLatin1()), "application/octet-stream");
                // The subscriber's own templates get a document made from their name and kind; the
                // other two lists get the general sample below.
                if (list == std::string("templateuri"))
                    return fake::Reply::bytes(sample::templateDocx(sample::text(row->if_contains("denumire")),
                                                                   sample::text(row->if_contains("tip"))),
                                              "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
                // Global templates carry a denumire and personal documents a titlu, so the first
                // one that is not empty becomes the title.
                return fake::Reply::bytes(sampleDocx(sample::text(row->if_contains("denumire")).isEmpty()
                                                         ? sample::text(row->if_contains("titlu"))
                                                         : sample::text(row->if_contains("denumire"))),
                                          "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
            },
            true);
    }
}

// The school unit's identity and staff on the main platform's secretariat
// endpoint, kept beside these handlers (not in the shared state); and the
// contracts back end's clients written by the form and by the staff import.
const char *kUnitate = R"({
  "UNITATEA_PJ": "LICEUL TEORETIC „VASILE ALECSANDRI” BACĂU", "cif": "4353000", "sirues": null,
  "adresa": "Str. Mihai Eminescu nr. 1, Bacău", "telefon": "0234 000 000", "email": "secretariat@liceu-demo.ro",
  "www": "https://liceu-demo.ro", "isj_denumire": "Inspectoratul Școlar Județean Bacău"})";

// Popa Irina is already a client; the last one has no name, which the
// contracts back end refuses.
const char *kCadre = R"([
  {"cnp": "2850505040023", "nume": "Popa", "prenume": "Irina", "functie": "Profesor limba română", "localitate": "Bacău", "judet": "Bacău"},
  {"cnp": "1780304040011", "nume": "Matei", "prenume": "Dan", "functie": "Profesor limba engleză", "localitate": "Bacău", "judet": "Bacău"},
  {"cnp": "2901115040020", "nume": "Avram", "prenume": "Lucia", "functie": "Profesor biologie", "localitate": "Onești", "judet": "Bacău"},
  {"cnp": "1860220040034", "nume": "", "prenume": "", "functie": "Laborant"}])";

// Serves the unit's data on the main secretariat path, where the caller uses the main token, and
// the client writes on the contracts path behind guarded.
void installUnitate(SamplePlatform &p)
{
    // One object shared by the reading and the updating handler, so a saved change is seen by the
    // next read.
    auto unit = std::make_shared<json::object>(json::parse(kUnitate).as_object());
    const QString sec = SamplePlatform::secretariat;
    p.handle(sec, QStringLiteral("date_unitate_raw"),
             [unit](const fake::Request &, SamplePlatform &) { return sample::ok(*unit); });
    p.handle(sec, QStringLiteral("date_unitate_update"), [unit](const fake::Request &r, SamplePlatform &) {
        const json::object *b = bodyObject(r);
        if (!b)
            return sample::refused(QStringLiteral("Date lipsă."), 400);
        // The name is required in every update, even one meant to change another field. A name
        // made of spaces is refused too.
        if (sample::text(b->if_contains("UNITATEA_PJ")).trimmed().isEmpty())
            return sample::refused(QStringLiteral("Denumirea unității este obligatorie."));
        // Merges the sent keys into the stored ones and then answers with the whole object, so the
        // caller sees the fields it did not send as well.
        for (const auto &kv : *b)
            (*unit)[kv.key()] = kv.value();
        return sample::ok(*unit);
    });
    p.handle(sec, QStringLiteral("cadre_pentru_contracte"), [](const fake::Request &, SamplePlatform &) {
        // Parsed again for each request from the constant text, so these staff are the same
        // throughout the run.
        return sample::ok(json::object{{"cadre", json::parse(kCadre)}});
    });
    guarded(p, "clienti.php", "add",
            [](const fake::Request &r, SamplePlatform &sp, qint64 a) { return upsert(r, sp, a, "clienti", false); });
    guarded(p, "clienti.php", "update",
            [](const fake::Request &r, SamplePlatform &sp, qint64 a) { return upsert(r, sp, a, "clienti", true); });
    // Turns staff into clients and reports three results: inserted, already there, and refused
    // with a reason. One bad record does not stop the others. If the first of the four sample
    // staff is already a client, the answer is 2 inserted, 1 existing and 1 error.
    guarded(p, "clienti.php", "sync_cadre_pf", [](const fake::Request &r, SamplePlatform &sp, qint64 a) {
        const json::object *b = bodyObject(r);
        if (!b || !b->if_contains("cadre") || !b->at("cadre").is_array())
            return sample::refused(QStringLiteral("Lista de cadre lipsește."), 400);
        qint64 inserate = 0, existau = 0;
        json::array erori;
        for (const json::value &v : b->at("cadre").as_array()) {
            const json::object &c = v.as_object();
            const QString cnp = sample::text(c.if_contains("cnp"));
            const QString nume = (sample::text(c.if_contains("nume")) + u' ' + sample::text(c.if_contains("prenume"))).trimmed();
            bool exists = false;
            // The clients are read again for every staff member, so a CNP that occurs twice in one
            // request is inserted once and counted as existing the second time. Clients of other
            // subscribers do not count.
            for (const json::value &cl : mine(sp, "clienti", a))
                exists = exists || sample::text(cl.as_object().if_contains("cnp")) == cnp;
            if (exists) {
                ++existau;
                continue;
            }
            // Comes after the test for an existing client, so a nameless person who is already one
            // is counted there and not as an error.
            if (nume.isEmpty()) {
                erori.push_back(json::object{{"cnp", str(cnp)}, {"eroare", "Nume lipsă"}});
                continue;
            }
            // The id is taken from the list as it stands, and the record is added before the next
            // pass, so consecutive insertions get consecutive ids.
            json::object row{{"id", nextId(sp, "clienti")},
                             {"abonat_id", a},
                             {"activ", 1},
                             {"tip_persoana", "PF"},
                             {"denumire", str(nume)},
                             {"cnp", str(cnp)},
                             {"cnp_contact", str(cnp)},
                             {"nume_contact", str(nume)},
                             {"functie", c.contains("functie") ? c.at("functie") : nullptr},
                             {"localitate", c.contains("localitate") ? c.at("localitate") : nullptr},
                             {"judet", c.contains("judet") ? c.at("judet") : nullptr},
                             {"tara", "România"}};
            cs(sp)["clienti"].as_array().push_back(row);
            ++inserate;
        }
        return sample::ok(json::object{{"inserate", inserate}, {"existau", existau}, {"erori", erori}});
    });
}

// The four local functions only register handlers, and the samples in the shared state are loaded
// on the first request that needs them.
const SamplePlatform::Module reg("contracte", [](SamplePlatform &p) {
    installBridge(p);
    installData(p);
    installOperations(p);
    installUnitate(p);
    // The minutes answer after the generic lists above, in their place.
    installProceseVerbale(p);
});

} // namespace
