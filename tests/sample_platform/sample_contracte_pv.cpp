// The minutes of the sample subscribers: for `contracte` minutes in every
// status, with and without a reference period (one with a month but no
// year), with and without a contract, one dated the 31st; their attached
// text modules and one saved text; the minutes module library with the
// minutes' placeholders. Everything is kept beside these handlers (not in
// the shared state) for the run; the contracts sample's "refuza_set_module"
// refuses the attachment lists here too. Clients, contracts and categories are read
// from the contracts sample to join their names in, as the back end does.
#include "sample_contracte_pv.h"

#include "sample_platform.h"

#include <memory>

namespace json = boost::json;
using sample::str;

namespace {

// Common start of the addresses served here; installProceseVerbale adds "procese_verbale.php" or
// "module_pv.php". A request first has its token turned into a subscriber's id, then its handler
// reads or changes one State object that the handlers share.
const QString kBase = QStringLiteral("/contracte_admin/api/");

// Starting data, parsed afresh by each installProceseVerbale call. "atasate" and "continut" are
// keyed by the minutes' id as text, and minutes without an entry there, such as 303, have no
// modules or saved text. Amounts come as a number, as the text "1500.00" and as null on purpose of
// variety in kind, so readers must accept each. The last element of a saved text is a signatories'
// record marked "_semnatari", not a module.
const char *const kData = R"({
 "procese_verbale": [
  {"id": 301, "abonat_id": 2, "client_id": 21, "categorie_id": 4, "contract_id": 203, "numar_pv": "PV-1/2026",
   "titlu": "Recepție transport elevi — ianuarie", "data_pv": "2026-01-31", "perioada_referinta_luna": 1,
   "perioada_referinta_an": 2026, "valoare_totala": 1500, "moneda": "RON", "status": "draft",
   "observatii": "Transport zilnic pe ruta Bacău — Mărgineni", "aplica_semnatura": 0},
  {"id": 302, "abonat_id": 2, "client_id": 21, "categorie_id": 4, "contract_id": 203, "numar_pv": "PV-2/2026",
   "titlu": "Recepție transport elevi — februarie", "data_pv": "2026-02-27", "perioada_referinta_luna": 2,
   "perioada_referinta_an": 2026, "valoare_totala": "1500.00", "moneda": "RON", "status": "finalizat",
   "observatii": null, "aplica_semnatura": 1},
  {"id": 303, "abonat_id": 2, "client_id": 22, "categorie_id": null, "contract_id": null, "numar_pv": "PV 3",
   "titlu": "Predare-primire echipament sportiv", "data_pv": "2026-03-10", "perioada_referinta_luna": null,
   "perioada_referinta_an": null, "valoare_totala": null, "moneda": "RON", "status": "trimis",
   "observatii": null, "aplica_semnatura": 0},
  {"id": 304, "abonat_id": 2, "client_id": 23, "categorie_id": 5, "contract_id": 205, "numar_pv": "PV 4",
   "titlu": "Pregătire lot — martie", "data_pv": "2026-03-16", "perioada_referinta_luna": 3,
   "perioada_referinta_an": null, "valoare_totala": 800.5, "moneda": "EUR", "status": "draft",
   "observatii": "", "aplica_semnatura": 0},
  {"id": 311, "abonat_id": 1, "client_id": 13, "categorie_id": 3, "contract_id": 103, "numar_pv": "PV-7/2026",
   "titlu": "Recepție rechizite", "data_pv": "2026-02-28", "perioada_referinta_luna": 2,
   "perioada_referinta_an": 2026, "valoare_totala": 2400, "moneda": "RON", "status": "finalizat",
   "observatii": null, "aplica_semnatura": 0}
 ],
 "module_pv": [
  {"id": 401, "abonat_id": 2, "categorie_id": null, "ordine": 1, "titlu": "Părțile",
   "continut": "Încheiat astăzi, {{data_pv}}, între {{client_denumire}} (CIF {{client_cif}}), cu sediul în {{client_adresa}}, în calitate de beneficiar, și {{abonat_denumire}}, în calitate de prestator."},
  {"id": 402, "abonat_id": 2, "categorie_id": null, "ordine": 2, "titlu": "Obiectul",
   "continut": "Prezentul proces verbal nr. {{numar_pv}} confirmă serviciile prestate în luna {{perioada_referinta}} ({{luna_referinta}} {{an_referinta}}) în baza contractului nr. {{contract_numar}} — {{contract_titlu}}."},
  {"id": 403, "abonat_id": 2, "categorie_id": null, "ordine": 3, "titlu": "Valoare",
   "continut": "Valoarea serviciilor prestate este de {{valoare_totala}} {{moneda}}."},
  {"id": 404, "abonat_id": 2, "categorie_id": null, "ordine": 4, "titlu": "Concluzii",
   "continut": "Serviciile au fost recepționate fără obiecțiuni.\nDrept pentru care s-a încheiat prezentul proces verbal în două exemplare."},
  {"id": 405, "abonat_id": 1, "categorie_id": null, "ordine": 1, "titlu": "Predare-primire",
   "continut": "Se predau următoarele documente: {{titlu_pv}}."}
 ],
 "atasate": {
  "301": [{"modul_id": 401, "ordine": 0}, {"modul_id": 402, "ordine": 1}, {"modul_id": 403, "ordine": 2}],
  "302": [{"modul_id": 401, "ordine": 0}, {"modul_id": 402, "ordine": 1}, {"modul_id": 404, "ordine": 2}],
  "304": [{"modul_id": 402, "ordine": 0}]
 },
 "continut": {
  "302": [
   {"titlu": "Părțile", "continut": "Încheiat astăzi, 27.02.2026, între SC Transport Elevi SRL și Asociația Părinților „Vasile Alecsandri”.", "modul_id": 401},
   {"titlu": "Obiectul", "continut": "Serviciile de transport aferente lunii Februarie 2026.", "modul_id": 402},
   {"titlu": "Concluzii", "continut": "Serviciile au fost recepționate fără obiecțiuni.", "modul_id": 404},
   {"_semnatari": true, "prestator": "PRESTATORUL,", "beneficiar": "SC Transport Elevi SRL",
    "beneficiar_functie": "Administrator,", "aplica_semnatura": true, "aplica_stampila": false}
  ]
 }
})";

using State = json::object;

// Reads an id or order number whatever its JSON kind, so 21 and "21" compare equal. A missing or
// null value gives 0, as does text that is not a whole number; a fraction is cut, 2.9 to 2.
// Callers therefore treat 0 as "none", and real ids must not be 0.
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

// The contracts sample (clients, contracts, categories, subscribers) as the
// contracts handlers keep it; read only here. Before those handlers have
// loaded it, a copy of its fixture.
const json::object &contracteSample(SamplePlatform &sp, State &st)
{
    // Looked up on each call, so once the shared sample exists it wins over the copy, and changes
    // made through its handlers show in the joined names.
    if (const json::value *v = sp.state.if_contains("contracte_sample"); v && v->is_object())
        return v->as_object();
    // The copy is stored in the state and not in a local, because the function returns a reference
    // that must outlive the call. It is loaded once.
    if (!st.contains("copie_contracte"))
        st["copie_contracte"] = SamplePlatform::fixture(QStringLiteral("contracte.json"));
    return st["copie_contracte"].as_object();
}

const json::array &listOf(const json::object &o, const char *key)
{
    // A static array, so a missing or wrongly typed list can still be returned by reference and
    // simply loops zero times.
    static const json::array empty;
    const json::value *v = o.if_contains(key);
    return v && v->is_array() ? v->as_array() : empty;
}

// Returns the first match, or null. The pointer leads into the caller's array and holds only until
// that array changes. A null foreign key arrives as 0 and finds nothing as long as the rows carry
// nonzero ids.
const json::object *byId(const json::array &rows, qint64 id)
{
    for (const json::value &v : rows)
        if (v.is_object() && toI(v.as_object().if_contains("id")) == id)
            return &v.as_object();
    return nullptr;
}

// The subscriber's id of a contracts token; 0 without one.
qint64 abonatOf(const fake::Request &r, SamplePlatform &sp, State &st)
{
    // An account reads "contracte_admin:" followed by a name, and that name is the key under
    // "abonati" whose "id" is returned. Another kind of account, or a name that is not listed,
    // gives 0, which the caller answers with 401.
    const QString acc = sp.accountOf(r);
    const QString prefix = QStringLiteral("contracte_admin:");
    if (!acc.startsWith(prefix))
        return 0;
    const json::value *a = contracteSample(sp, st).if_contains("abonati");
    const json::value *mine = a && a->is_object() ? a->as_object().if_contains(acc.mid(prefix.size()).toStdString()) : nullptr;
    return mine && mine->is_object() ? toI(mine->as_object().if_contains("id")) : 0;
}

// Null when the body is missing or is not a JSON object. The pointer leads into the request, so it
// must not be kept after the handler returns.
const json::object *bodyOf(const fake::Request &r)
{
    return r.json && r.json->is_object() ? &r.json->as_object() : nullptr;
}

// Answer for changes that have nothing to return; "data" is present but null. Adding a row answers
// differently, with the new id.
fake::Reply saved(const char *message)
{
    return fake::Reply::json(json::object{{"success", true}, {"message", message}, {"data", nullptr}});
}

// The row must be an object, or as_object throws. A row without an owner counts as 0 and matches
// no subscriber, since requests with id 0 are turned away before the handlers run.
bool mine(const json::value &v, qint64 abonat) { return toI(v.as_object().if_contains("abonat_id")) == abonat; }

// Looks at the rows of every subscriber, so ids do not clash between them: with the starting
// minutes 301 to 304 and 311 the next is 312, also for subscriber 2. An empty list starts at 1.
qint64 nextId(const json::array &rows)
{
    qint64 max = 0;
    for (const json::value &v : rows)
        max = std::max(max, toI(v.as_object().if_contains("id")));
    return max + 1;
}

// A list of `key` with add, update and delete, per subscriber.
fake::Reply upsert(const fake::Request &r, json::array &rows, qint64 abonat, bool update)
{
    const json::object *b = bodyOf(r);
    if (!b)
        return sample::refused(QStringLiteral("Date lipsă."), 400);
    if (update) {
        for (json::value &v : rows) {
            json::object &row = v.as_object();
            // Both the id and the owner must match, so another subscriber's row gets the same
            // answer as one that does not exist.
            if (toI(row.if_contains("id")) == toI(b->if_contains("id")) && mine(v, abonat)) {
                // A merge: fields the body leaves out keep their value, while a field sent as null
                // becomes null.
                for (const auto &kv : *b)
                    row[kv.key()] = kv.value();
                return saved("Actualizat.");
            }
        }
        return sample::refused(QStringLiteral("Înregistrarea nu există."));
    }
    json::object row = *b;
    const qint64 id = nextId(rows);
    // Set after the body was copied, so an "id" or "abonat_id" sent by the client is replaced by
    // the assigned id and the token's subscriber.
    row["id"] = id;
    row["abonat_id"] = abonat;
    rows.push_back(row);
    // The new id is given twice, inside "data" and beside it, so a client may read it from either
    // place.
    return fake::Reply::json(json::object{{"success", true}, {"message", "Salvat."}, {"data", json::object{{"id", id}}}, {"id", id}});
}

fake::Reply remove(const fake::Request &r, json::array &rows, qint64 abonat)
{
    const json::object *b = bodyOf(r);
    // Without a usable body the id is 0, which matches no stored row, so the request ends in the
    // refusal below.
    const qint64 id = b ? toI(b->if_contains("id")) : 0;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (toI(it->as_object().if_contains("id")) == id && mine(*it, abonat)) {
            // Erasing invalidates the iterator, so the method returns at once instead of going on
            // with the loop.
            rows.erase(it);
            return saved("Șters.");
        }
    }
    return sample::refused(QStringLiteral("Înregistrarea nu există."));
}

// The subscriber's minutes with the client's, category's and contract's texts joined in.
json::array listaPv(SamplePlatform &sp, State &st, qint64 abonat)
{
    // Fetched before the minutes are walked: the first call may insert "copie_contracte" into the
    // same state object, and an insertion can move its members and break references already taken.
    const json::object &cs = contracteSample(sp, st);
    json::array out;
    for (const json::value &v : st["procese_verbale"].as_array()) {
        if (!mine(v, abonat))
            continue;
        // A copy, so the joined texts go only into the answer. The stored minutes keep just the
        // ids, and a client renamed in the contracts sample shows its new name in the next list.
        json::object pv = v.as_object();
        // When the id is null or unknown the joined fields are left out, not set to null. Minutes
        // 303, with a client but no category or contract, get only "client_denumire".
        if (const json::object *c = byId(listOf(cs, "clienti"), toI(pv.if_contains("client_id"))))
            pv["client_denumire"] = c->at("denumire");
        if (const json::object *c = byId(listOf(cs, "categorii"), toI(pv.if_contains("categorie_id")))) {
            pv["categorie_tip"] = c->at("tip");
            pv["categorie_obiect"] = c->at("obiect");
        }
        if (const json::object *c = byId(listOf(cs, "contracte"), toI(pv.if_contains("contract_id")))) {
            pv["contract_numar"] = c->at("numar_contract");
            pv["contract_titlu"] = c->at("titlu");
        }
        out.push_back(pv);
    }
    return out;
}

} // namespace

void installProceseVerbale(SamplePlatform &p)
{
    // Shared by the handlers, each of which holds a copy of the pointer, so the state lives as
    // long as they do. Each installation parses its own copy, and changes do not pass from one
    // platform to another.
    auto st = std::make_shared<State>(json::parse(kData).as_object());
    using Fn = std::function<fake::Reply(const fake::Request &, State &, SamplePlatform &, qint64)>;
    // Wraps a handler with the token check. p is captured by reference because it is used only
    // during installation, whereas the registered lambda outlives this call and therefore holds st
    // and fn by value.
    auto on = [&p, st](const char *script, const char *action, Fn fn) {
        p.handle(
            kBase + QString::fromLatin1(script), QString::fromLatin1(action),
            [st, fn](const fake::Request &r, SamplePlatform &sp) {
                const qint64 abonat = abonatOf(r, sp, *st);
                // Past this point the id is nonzero, which the ownership checks in mine, upsert
                // and remove rely on.
                if (!abonat)
                    return fake::Reply::json(R"({"success":false,"message":"Token contracte_admin invalid sau expirat."})", 401);
                return fn(r, *st, sp, abonat);
            },
            true);
    };
    on("procese_verbale.php", "list",
       [](const fake::Request &, State &s, SamplePlatform &sp, qint64 a) { return sample::ok(listaPv(sp, s, a)); });
    // The last argument of upsert chooses between adding (false) and merging into an existing row
    // (true).
    on("procese_verbale.php", "add", [](const fake::Request &r, State &s, SamplePlatform &, qint64 a) {
        return upsert(r, s["procese_verbale"].as_array(), a, false);
    });
    on("procese_verbale.php", "update", [](const fake::Request &r, State &s, SamplePlatform &, qint64 a) {
        return upsert(r, s["procese_verbale"].as_array(), a, true);
    });
    on("procese_verbale.php", "delete", [](const fake::Request &r, State &s, SamplePlatform &, qint64 a) {
        return remove(r, s["procese_verbale"].as_array(), a);
    });
    // Attached modules: the library's texts with the attachment's order.
    on("procese_verbale.php", "get_module", [](const fake::Request &r, State &s, SamplePlatform &, qint64) {
        // Kept as text for the lookup, because JSON object keys are strings: "301" finds the three
        // modules of minutes 301. Minutes with nothing attached answer with an empty list.
        const QString id = r.queryValue(QStringLiteral("pv_id"));
        json::array out;
        const json::value *att = s["atasate"].as_object().if_contains(id.toStdString());
        if (att && att->is_array()) {
            for (const json::value &m : att->as_array()) {
                const json::object &e = m.as_object();
                // Title and text are read from the library each time, so an edited module shows
                // its new text here. An attachment whose module has been deleted is skipped.
                const json::object *lib = byId(s["module_pv"].as_array(), toI(e.if_contains("modul_id")));
                if (!lib)
                    continue;
                // The attachment's own id differs from the module's, as on the back end.
                const qint64 ordine = toI(e.if_contains("ordine"));
                // For minutes 301 the third attachment, order 2, gets the id 301 * 100 + 2 =
                // 30102, while its "modul_id" is 403. The ids stay distinct between minutes while
                // orders are below 100.
                out.push_back(json::object{{"id", id.toLongLong() * 100 + ordine},
                                           {"pv_id", id.toLongLong()},
                                           {"modul_id", lib->at("id")},
                                           {"ordine", ordine},
                                           {"titlu", lib->at("titlu")},
                                           {"continut", lib->at("continut")}});
            }
        }
        return sample::ok(out);
    });
    on("procese_verbale.php", "set_module", [](const fake::Request &r, State &s, SamplePlatform &sp, qint64) {
        // The contracts sample's switch "refuza_set_module" refuses these lists too.
        const json::value *off = contracteSample(sp, s).if_contains("refuza_set_module");
        // Only a real boolean true refuses; a missing switch or another kind of value leaves the
        // lists open to change.
        if (off && off->is_bool() && off->as_bool())
            return sample::refused(QStringLiteral("Modulele nu pot fi modificate acum."));
        const json::object *b = bodyOf(r);
        if (!b || !b->contains("module") || !b->at("module").is_array())
            return sample::refused(QStringLiteral("Lista de module lipsește."), 400);
        // The request is const, so its list is copied before sorting. The new list replaces the
        // stored one whole, and an empty list detaches everything.
        json::array list = b->at("module").as_array();
        // get_module returns the entries as stored, without sorting, so the order must be settled
        // here. Equal orders stay as they were sent, and an entry without "ordine" counts as 0.
        std::stable_sort(list.begin(), list.end(), [](const json::value &x, const json::value &y) {
            return toI(x.as_object().if_contains("ordine")) < toI(y.as_object().if_contains("ordine"));
        });
        // The id passes through toI so that 302 and "302" give the same key, the text that
        // get_module later looks up.
        s["atasate"].as_object()[std::to_string(toI(b->if_contains("pv_id")))] = list;
        return saved("Module salvate.");
    });
    on("procese_verbale.php", "get_content", [](const fake::Request &r, State &s, SamplePlatform &, qint64) {
        const json::value *v = s["continut"].as_object().if_contains(r.queryValue(QStringLiteral("pv_id")).toStdString());
        // Null data means no text was ever saved, which a client can tell from a saved but empty
        // array.
        return sample::ok(v ? *v : json::value(nullptr));
    });
    on("procese_verbale.php", "save_content", [](const fake::Request &r, State &s, SamplePlatform &, qint64) {
        const json::object *b = bodyOf(r);
        if (!b || !b->contains("continut") || !b->at("continut").is_array())
            return sample::refused(QStringLiteral("Conținutul lipsește."), 400);
        // The array is stored as sent and replaces the earlier text. It is separate from the
        // attachments, so later edits to a library module do not change it.
        s["continut"].as_object()[std::to_string(toI(b->if_contains("pv_id")))] = b->at("continut");
        return saved("Conținut salvat.");
    });
    // The minutes module library.
    on("module_pv.php", "list", [](const fake::Request &, State &s, SamplePlatform &, qint64 a) {
        json::array out;
        // Rows come in stored order, not sorted by "ordine", with their placeholders still
        // unfilled; a module just added is last.
        for (const json::value &v : s["module_pv"].as_array())
            if (mine(v, a))
                out.push_back(v);
        return sample::ok(out);
    });
    on("module_pv.php", "add", [](const fake::Request &r, State &s, SamplePlatform &, qint64 a) {
        return upsert(r, s["module_pv"].as_array(), a, false);
    });
    on("module_pv.php", "update", [](const fake::Request &r, State &s, SamplePlatform &, qint64 a) {
        return upsert(r, s["module_pv"].as_array(), a, true);
    });
    // Only the library row goes. Lists in "atasate" may still name the module, and get_module then
    // leaves it out.
    on("module_pv.php", "delete", [](const fake::Request &r, State &s, SamplePlatform &, qint64 a) {
        return remove(r, s["module_pv"].as_array(), a);
    });
}
