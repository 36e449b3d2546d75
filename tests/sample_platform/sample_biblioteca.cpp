// The school library of the sample school, for the library account only:
// titles of every material type with their copies, the classification
// tree, funds, shelf locations, settings, digital files with their access
// codes; searches by text and type, the check for a similar title unless
// forced, the next free inventory number, uploads kept in memory, codes
// issued and revoked; and the circulation: readers (students with classes,
// staff, outside readers), the roster of a school year from the sample
// school's students and staff, loans in every state with due dates from the
// settings and overdue against today, returns that wake a reservation, set
// loans with titles lacking a free copy, a per-type loan limit, and the copy
// lookup by inventory number, barcode and title.
#include "sample_platform.h"

#include <QDate>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>

namespace json = boost::json;
using sample::str;

namespace {

// The account name that the handlers below compare with accountOf(r) before they do any work.
const QString kBiblioteca = QStringLiteral("velatro3:biblioteca");

// Loads the fixture into the shared state at the first use and returns the same object afterwards,
// so changes made by one request are seen by the next. Without the contains test, each call would
// put the fixture back and lose them.
json::object &bib(SamplePlatform &sp)
{
    if (!sp.state.contains("biblioteca"))
        sp.state["biblioteca"] = SamplePlatform::fixture(QStringLiteral("biblioteca.json"));
    return sp.state["biblioteca"].as_object();
}

// Gives a reference to the stored array, so a push_back or an erase through it is kept. The key
// must name an array of the fixture.
json::array &list(SamplePlatform &sp, const char *key) { return bib(sp)[key].as_array(); }

// Makes text comparable without case or diacritics. Form D splits a letter from its marks, the
// marks are dropped and the rest is lowered: "Învățământ" becomes "invatamant". Both sides of a
// comparison must be folded, or a query typed without diacritics would miss.
QString fold(const QString &s)
{
    QString out;
    for (QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    }
    return out;
}

// Reads an id through its text form, so a number 12 and a string "12" both give 12. A missing or
// non-numeric value gives 0, which the save handlers take to mean "no id"; stored ids therefore
// have to be positive.
qint64 idOf(const json::object &o, const char *key)
{
    bool ok = false;
    const qint64 n = sample::text(o.if_contains(key)).toLongLong(&ok);
    return ok ? n : 0;
}

// One more than the highest id in use: ids 3 and 7 give 8, and an empty array gives 1. Gaps are
// not filled, but the highest id is given out again once its record has been deleted.
qint64 nextId(const json::array &a, const char *key)
{
    qint64 m = 0;
    for (const json::value &v : a)
        m = qMax(m, idOf(v.as_object(), key));
    return m + 1;
}

// Returns the first record with that id, or null. The pointer leads into the array, so it is good
// for edits in place but not after the array grows or loses an element.
json::object *find(json::array &a, const char *key, qint64 id)
{
    for (json::value &v : a) {
        if (idOf(v.as_object(), key) == id)
            return &v.as_object();
    }
    return nullptr;
}

// Removes the first match and returns at once, because erasing makes the loop's iterator invalid.
// An id that is not found changes nothing, and the delete handlers still answer ok.
void erase(json::array &a, const char *key, qint64 id)
{
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (idOf(it->as_object(), key) == id) {
            a.erase(it);
            return;
        }
    }
}

// Returns a copy, so handlers can add or drop keys before storing it. A missing body, or one that
// is not an object, becomes an empty object.
json::object body(const fake::Request &r)
{
    return r.json && r.json->is_object() ? r.json->as_object() : json::object();
}

// The counterpart of idOf for the request: a field that is not a number reads as 0, and the save
// handlers then create a record instead of editing one.
qint64 bodyId(const fake::Request &r, const char *key)
{
    bool ok = false;
    const qint64 n = r.bodyText(key).toLongLong(&ok);
    return ok ? n : 0;
}

// Builds the list row of a title, with the counts worked out from the copies at each call so that
// they cannot go stale. Four copies with one on loan give nr_exemplare 4 and nr_disponibile 3. The
// second count looks at stare alone, not at the reading-room regime that lendable also tests.
json::object titleRow(SamplePlatform &sp, const json::object &t)
{
    const qint64 id = idOf(t, "id_titlu");
    qint64 total = 0;
    qint64 free = 0;
    for (const json::value &v : list(sp, "exemplare")) {
        const json::object &e = v.as_object();
        if (idOf(e, "id_titlu") != id)
            continue;
        ++total;
        if (sample::text(e.if_contains("stare")) == QLatin1String("disponibil"))
            ++free;
    }
    json::object row;
    // Keys the title lacks are left out of the row and not sent as null.
    for (const char *k : {"id_titlu", "titlu", "autorul", "cota", "tip"}) {
        if (const json::value *v = t.if_contains(k))
            row[k] = *v;
    }
    row["nr_exemplare"] = total;
    row["nr_disponibile"] = free;
    return row;
}

// The copies of a title as the editor reads them.
json::array copiesOf(SamplePlatform &sp, qint64 idTitlu)
{
    json::array out;
    for (const json::value &v : list(sp, "exemplare")) {
        if (idOf(v.as_object(), "id_titlu") == idTitlu)
            out.push_back(v);
    }
    return out;
}

// Offset 0 is today and -3 is three days ago. This text form is the one loanRow and
// biblio_prelungire parse, so the format must stay the same in all of them.
QString day(qint64 offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

// Loans of the fixture carry day offsets from today; they become dates at the first use.
json::array &loans(SamplePlatform &sp)
{
    // Code that needs the loan dates goes through here and not through list(). Each offset key is
    // removed once converted, so later calls find nothing to do and the dates stay fixed from then
    // on. An offset of -5 becomes the date five days before today.
    json::array &a = list(sp, "imprumuturi");
    for (json::value &v : a) {
        json::object &o = v.as_object();
        for (auto [from, to] : {std::pair{"zile_imprumut", "data_imprumut"},
                                std::pair{"zile_scadenta", "data_scadenta"}, std::pair{"zile_retur", "data_retur"}}) {
            // A loan without this offset is left alone, such as one still open that has no return
            // date.
            if (const json::value *z = o.if_contains(from)) {
                // The right side is evaluated before o[to] may insert a key, so z is read while
                // still valid. Growing the object can move its values, which is why z is not used
                // again and the erase goes by key.
                o[to] = str(day(z->to_number<qint64>()));
                o.erase(from);
            }
        }
    }
    return a;
}

// Inventory numbers are compared as text, so "007" and "7" are different copies. Returns null when
// there is no match.
json::object *copyByInventar(SamplePlatform &sp, const QString &inv)
{
    for (json::value &v : list(sp, "exemplare")) {
        if (sample::text(v.as_object().if_contains("inventar")) == inv)
            return &v.as_object();
    }
    return nullptr;
}

// An unknown title gives an empty string, so lists can still show the row.
QString titleName(SamplePlatform &sp, qint64 idTitlu)
{
    const json::object *t = find(list(sp, "titluri"), "id_titlu", idTitlu);
    return t ? sample::text(t->if_contains("titlu")) : QString();
}

// A copy can be lent when it is available, not written off and not kept for the reading room. A
// missing casat reads as 0 through idOf and so counts as not written off.
bool lendable(const json::object &e)
{
    return sample::text(e.if_contains("stare")) == QLatin1String("disponibil") && idOf(e, "casat") == 0
           && sample::text(e.if_contains("regim")) != QLatin1String("sala_lectura");
}

// Takes the first suitable copy in stored order. After lend has marked it as lent, the next call
// for the same title moves on to another copy.
json::object *firstLendable(SamplePlatform &sp, qint64 idTitlu)
{
    for (json::value &v : list(sp, "exemplare")) {
        if (idOf(v.as_object(), "id_titlu") == idTitlu && lendable(v.as_object()))
            return &v.as_object();
    }
    return nullptr;
}

// The loan as the server lists it: its state worked out against today.
json::object loanRow(SamplePlatform &sp, const json::object &l)
{
    // Works on a copy: the computed keys go out with the reply but are not stored, so an overdue
    // loan remains "activ" in the state. Code that looks for open loans relies on that.
    json::object row = l;
    const QString stare = sample::text(l.if_contains("stare"));
    const QDate due = QDate::fromString(sample::text(l.if_contains("data_scadenta")), QStringLiteral("yyyy-MM-dd"));
    QString efectiva = stare;
    qint64 late = 0;
    // A loan due today is not late yet. One due on 1 March and viewed on 4 March is shown as
    // "intarziat" with 3 days. A returned loan keeps its state and 0 days, however late it came
    // back.
    if (stare == QLatin1String("activ") && due.isValid() && due < QDate::currentDate()) {
        efectiva = QStringLiteral("intarziat");
        late = due.daysTo(QDate::currentDate());
    }
    row["stare_efectiva"] = str(efectiva);
    row["zile_diferenta"] = late;
    // The loan holds just the inventory number, so the title is reached through the copy. If the
    // copy has been deleted, the title is left empty and the loan is still listed.
    const json::object *e = copyByInventar(sp, sample::text(l.if_contains("inventar")));
    row["denumire_titlu"] = str(e ? titleName(sp, idOf(*e, "id_titlu")) : QString());
    const json::object *c = find(list(sp, "clienti"), "id_client", idOf(l, "id_client"));
    row["nume_client"] = str(c ? sample::text(c->if_contains("nume_complet")) : QString());
    return row;
}

// Records a loan of a copy; the reason it cannot be made, or "".
QString lend(SamplePlatform &sp, qint64 idClient, json::object &copy)
{
    // The checks run first and nothing is written until all of them pass, so a caller that gets a
    // reason back can refuse without undoing anything.
    const json::object *c = find(list(sp, "clienti"), "id_client", idClient);
    if (!c)
        return QStringLiteral("Cititorul nu există.");
    if (!lendable(copy))
        return QStringLiteral("Exemplarul %1 nu este disponibil pentru împrumut.").arg(sample::text(copy.if_contains("inventar")));
    // Readers of type "cadru" have their own limit and loan period; all other types, outside
    // readers included, use the values for "elev".
    const bool cadru = sample::text(c->if_contains("tip")) == QLatin1String("cadru");
    const json::object &set = bib(sp)["setari"].as_object();
    const qint64 max = idOf(set, cadru ? "max_imprumuturi_cadru" : "max_imprumuturi_elev");
    qint64 open = 0;
    for (const json::value &v : loans(sp)) {
        // Overdue loans count too, because their stored state is still "activ". Returned ones do
        // not.
        if (idOf(v.as_object(), "id_client") == idClient && sample::text(v.as_object().if_contains("stare")) == QLatin1String("activ"))
            ++open;
    }
    // A limit of 0, which is also what a missing setting reads as, means no limit. With a limit of
    // 3, a reader with two open loans may take one more, and a reader with three is refused.
    if (max > 0 && open >= max)
        return QStringLiteral("Limita de %1 împrumuturi pentru %2 a fost atinsă.").arg(max).arg(cadru ? QStringLiteral("cadru") : QStringLiteral("elev"));
    json::array &a = loans(sp);
    // The due date is today plus this many days: 14 gives a date two weeks ahead, and a missing
    // setting gives 0, so the loan is due the same day.
    const qint64 zile = idOf(set, cadru ? "zile_imprumut_cadru" : "zile_imprumut_elev");
    a.push_back(json::object{{"id_imprumut", nextId(a, "id_imprumut")},
                             {"id_client", idClient},
                             {"inventar", copy.at("inventar")},
                             {"data_imprumut", str(day(0))},
                             {"data_scadenta", str(day(zile))},
                             {"stare", "activ"}});
    // Done together with recording the loan: the copy's own state is what lendable and the
    // availability counts read, so without it the same copy could be lent twice.
    copy["stare"] = "imprumutat";
    return QString();
}

void installCirculatie(SamplePlatform &p);
void installRapoarte(SamplePlatform &p);

void install(SamplePlatform &p)
{
    const QString ep = SamplePlatform::secretariat;
    // Wraps a handler with the account check, so that h does not run for other accounts. The inner
    // lambda holds its own copy of h, because the parameter is gone by the time a request comes
    // in.
    auto only = [&p, ep](const char *action, SamplePlatform::Handler h) {
        p.handle(ep, QString::fromLatin1(action), [h](const fake::Request &r, SamplePlatform &sp) {
            if (sp.accountOf(r) != kBiblioteca)
                return sample::refused(QStringLiteral("Acces permis doar bibliotecii."));
            return h(r, sp);
        });
    };

    // --- catalogue ---
    only("biblio_titluri", [](const fake::Request &r, SamplePlatform &sp) {
        // Trimmed and folded once here, then compared with the folded text of each title. An empty
        // query or an empty type leaves that filter out.
        const QString q = fold(r.queryValue(QStringLiteral("q")).trimmed());
        const QString tip = r.queryValue(QStringLiteral("tip"));
        json::array rows;
        for (const json::value &v : list(sp, "titluri")) {
            const json::object &t = v.as_object();
            // A title without a type counts as "carte", so a search for books also finds the
            // records that never had the field set.
            const QString tipT = t.contains("tip") ? sample::text(t.if_contains("tip")) : QStringLiteral("carte");
            if (!tip.isEmpty() && tipT != tip)
                continue;
            // The four fields are joined with spaces and searched as one text, so one query can
            // match the title, the author, the ISBN or the shelf mark.
            QStringList hay;
            for (const char *k : {"titlu", "autorul", "isbn", "cota"})
                hay << sample::text(t.if_contains(k));
            if (!q.isEmpty() && !fold(hay.join(u' ')).contains(q))
                continue;
            rows.push_back(titleRow(sp, t));
        }
        return sample::ok(json::object{{"titluri", rows}});
    });
    only("biblio_titlu_get", [](const fake::Request &r, SamplePlatform &sp) {
        // An id that is not a number becomes 0, finds no title and is refused like an unknown one.
        const qint64 id = r.queryValue(QStringLiteral("id_titlu")).toLongLong();
        json::object *t = find(list(sp, "titluri"), "id_titlu", id);
        if (!t)
            return sample::refused(QStringLiteral("Titlul nu există."));
        return sample::ok(json::object{{"titlu", *t}, {"exemplare", copiesOf(sp, id)}});
    });
    only("biblio_titlu_save", [](const fake::Request &r, SamplePlatform &sp) {
        // A working copy of the body: it loses and gains keys below before it is stored.
        json::object b = body(r);
        json::array &titluri = list(sp, "titluri");
        const qint64 id = bodyId(r, "id_titlu");
        const QString titlu = r.bodyText("titlu").trimmed();
        if (titlu.isEmpty())
            return sample::refused(QStringLiteral("Titlul lipsește."));
        // Looks for a title of the same name just when a new one is added without force. Edits
        // skip this, since a title would otherwise match itself.
        if (id <= 0 && bodyId(r, "force") != 1) {
            for (const json::value &v : titluri) {
                const json::object &t = v.as_object();
                // The whole names must be equal after folding, so "Poezii" matches "POEZII" but
                // not "Poezii alese". The reply is a success marked duplicat with the existing
                // record, and nothing is saved; sending the request again with force 1 adds the
                // title.
                if (fold(sample::text(t.if_contains("titlu"))) == fold(titlu)) {
                    return sample::ok(json::object{{"duplicat", true},
                                                   {"titlu_existent", t.at("titlu")},
                                                   {"autor_existent", t.contains("autorul") ? t.at("autorul") : json::value("")},
                                                   {"id_existent", t.at("id_titlu")}});
                }
            }
        }
        // This key steers the request and is no part of a title, so it is taken out before the
        // body is merged or stored.
        b.erase("force");
        if (id > 0) {
            json::object *t = find(titluri, "id_titlu", id);
            if (!t)
                return sample::refused(QStringLiteral("Titlul nu există."));
            // Merges the sent keys into the record, so fields that the request leaves out keep
            // their old values.
            for (auto &kv : b)
                (*t)[kv.key()] = kv.value();
            return sample::ok(json::object{{"id_titlu", id}});
        }
        const qint64 nou = nextId(titluri, "id_titlu");
        // Set after the id has been worked out from the list, replacing an id_titlu of 0 that the
        // body may carry.
        b["id_titlu"] = nou;
        titluri.push_back(b);
        return sample::ok(json::object{{"id_titlu", nou}});
    });
    only("biblio_next_inventar", [](const fake::Request &, SamplePlatform &sp) {
        // The highest inventory number plus one; a number that is not purely numeric reads as 0
        // and has no influence. The result is a suggestion and is not reserved: two calls without
        // a save between them give the same number.
        qint64 m = 0;
        for (const json::value &v : list(sp, "exemplare"))
            m = qMax(m, sample::text(v.as_object().if_contains("inventar")).toLongLong());
        return sample::ok(json::object{{"inventar", m + 1}});
    });
    only("biblio_exemplar_save", [](const fake::Request &r, SamplePlatform &sp) {
        json::object b = body(r);
        json::array &ex = list(sp, "exemplare");
        const qint64 id = bodyId(r, "id_exemplar");
        QString inv = r.bodyText("inventar");
        // An empty inventory number is filled in the same way as in biblio_next_inventar: with
        // 1041 as the highest, the copy gets 1042.
        if (inv.isEmpty()) {
            qint64 m = 0;
            for (const json::value &v : ex)
                m = qMax(m, sample::text(v.as_object().if_contains("inventar")).toLongLong());
            inv = QString::number(m + 1);
            // The number is put into b as well, because b is what gets stored; inv alone serves
            // the checks below.
            b["inventar"] = str(inv);
        }
        for (const json::value &v : ex) {
            const json::object &e = v.as_object();
            // The copy being edited is left out by its id, or saving it without a new number would
            // be refused as a duplicate of itself. A new copy has id 0 here and is compared with
            // all of them.
            if (sample::text(e.if_contains("inventar")) == inv && idOf(e, "id_exemplar") != id)
                return sample::refused(QStringLiteral("Numărul de inventar %1 există deja.").arg(inv));
        }
        // A copy without a barcode takes its inventory number as one, so a lookup by barcode can
        // find it. This must come after the number has been filled in.
        if (r.bodyText("cod_bare").isEmpty())
            b["cod_bare"] = str(inv);
        // casat is derived from stare and not taken from the request, so the two fields cannot
        // disagree after a save.
        b["casat"] = r.bodyText("stare") == QLatin1String("casat") ? 1 : 0;
        if (id > 0) {
            json::object *e = find(ex, "id_exemplar", id);
            if (!e)
                return sample::refused(QStringLiteral("Exemplarul nu există."));
            // All checks are done by now; the merge keeps fields that were not sent.
            for (auto &kv : b)
                (*e)[kv.key()] = kv.value();
            return sample::ok(json::object{{"id_exemplar", id}});
        }
        const qint64 nou = nextId(ex, "id_exemplar");
        b["id_exemplar"] = nou;
        ex.push_back(b);
        return sample::ok(json::object{{"id_exemplar", nou}});
    });
    only("biblio_exemplar_del", [](const fake::Request &r, SamplePlatform &sp) {
        // An id that is not found is no error: the reply is the same as after a real deletion.
        erase(list(sp, "exemplare"), "id_exemplar", bodyId(r, "id_exemplar"));
        return sample::ok();
    });
    only("biblio_czu", [](const fake::Request &r, SamplePlatform &sp) {
        const QString q = fold(r.queryValue(QStringLiteral("q")).trimmed());
        json::array rows;
        for (const json::value &v : list(sp, "czu")) {
            const json::object &c = v.as_object();
            const QString hay = fold(sample::text(c.if_contains("cod")) + u' ' + sample::text(c.if_contains("denumire")));
            // Unlike the copy lookup, an empty query returns the whole classification. The code
            // and the name are searched as one folded text.
            if (q.isEmpty() || hay.contains(q))
                rows.push_back(c);
        }
        return sample::ok(json::object{{"czu", rows}});
    });

    // --- funds and locations ---
    struct Lista {
        // The fields point at string literals, which live as long as the program, so copying a
        // Lista into a lambda is cheap and leaves no dangling pointer.
        const char *list;
        const char *idKey;
        const char *listAction;
        const char *saveAction;
        const char *delAction;
        QList<const char *> keys;
    };
    // One row here produces the list, save and delete actions of a simple list. The idKey is also
    // the key under which a copy refers to the record, and the delete action depends on that.
    static const QList<Lista> liste{
        {"gestiuni", "id_gestiune", "biblio_gestiuni", "biblio_gestiune_save", "biblio_gestiune_del", {"gestiune", "responsabil"}},
        {"locatii", "id_locatie", "biblio_locatii", "biblio_locatie_save", "biblio_locatie_del", {"camera", "raft", "polita", "fata", "obs"}},
    };
    for (const Lista &l : liste) {
        // Each lambda takes its own copy of l, because the loop's reference does not outlast the
        // registration.
        only(l.listAction, [l](const fake::Request &, SamplePlatform &sp) {
            return sample::ok(json::object{{l.list, list(sp, l.list)}});
        });
        only(l.saveAction, [l](const fake::Request &r, SamplePlatform &sp) {
            json::array &a = list(sp, l.list);
            // Just the funds need a name; a location may be saved with some or all of its fields
            // empty.
            if (QString::fromLatin1(l.list) == QLatin1String("gestiuni") && r.bodyText("gestiune").trimmed().isEmpty())
                return sample::refused(QStringLiteral("Denumirea gestiunii lipsește."));
            // Built from the listed keys alone, so other fields of the request do not reach the
            // stored record.
            json::object rec;
            for (const char *k : l.keys)
                rec[k] = str(r.bodyText(k));
            const qint64 id = bodyId(r, l.idKey);
            if (id > 0) {
                json::object *o = find(a, l.idKey, id);
                if (!o)
                    return sample::refused(QStringLiteral("Înregistrarea nu există."));
                // The id key is not in rec at this point, so the record keeps its id through the
                // edit.
                for (auto &kv : rec)
                    (*o)[kv.key()] = kv.value();
                return sample::ok(json::object{{l.idKey, id}});
            }
            const qint64 nou = nextId(a, l.idKey);
            rec[l.idKey] = nou;
            a.push_back(rec);
            return sample::ok(json::object{{l.idKey, nou}});
        });
        only(l.delAction, [l](const fake::Request &r, SamplePlatform &sp) {
            const qint64 id = bodyId(r, l.idKey);
            for (const json::value &v : list(sp, "exemplare")) {
                // A record that a copy still refers to is not deleted, or that copy would point at
                // a fund or location that no longer exists. One such copy is enough for the
                // refusal.
                if (idOf(v.as_object(), l.idKey) == id)
                    return sample::refused(QStringLiteral("Există exemplare care o folosesc."));
            }
            erase(list(sp, l.list), l.idKey, id);
            return sample::ok();
        });
    }

    // --- digital files and access codes ---
    only("biblio_fisiere", [](const fake::Request &r, SamplePlatform &sp) {
        const qint64 id = r.queryValue(QStringLiteral("id_titlu")).toLongLong();
        json::array rows;
        for (const json::value &v : list(sp, "fisiere")) {
            // A copy of the stored file: the code count added below belongs to the reply and is
            // worked out afresh at each call.
            json::object f = v.as_object();
            if (idOf(f, "id_titlu") != id)
                continue;
            qint64 n = 0;
            // Adds 1 for each code of this file, expired or not, since the expiry date is not
            // looked at here.
            for (const json::value &c : list(sp, "coduri"))
                n += idOf(c.as_object(), "id_fisier") == idOf(f, "id_fisier") ? 1 : 0;
            f["nr_coduri"] = n;
            rows.push_back(f);
        }
        return sample::ok(json::object{{"fisiere", rows}});
    });
    only("biblio_fisier_upload", [](const fake::Request &r, SamplePlatform &sp) {
        QString idText, denumire;
        const fake::Part *file = nullptr;
        // The upload arrives as multipart parts in no fixed order, so they are picked out by name.
        // If a name comes twice, the last part wins. The file is kept as a pointer into r.parts,
        // which stays valid while the request is handled.
        for (const fake::Part &part : r.parts) {
            if (part.name == "id_titlu")
                idText = QString::fromUtf8(part.data);
            else if (part.name == "denumire")
                denumire = QString::fromUtf8(part.data);
            else if (part.name == "fisier")
                file = &part;
        }
        // An empty file is refused along with a missing one, before an id is worked out or a
        // record added.
        if (!file || file->data.isEmpty())
            return sample::refused(QStringLiteral("Fișierul lipsește sau e gol."));
        json::array &a = list(sp, "fisiere");
        const qint64 id = nextId(a, "id_fisier");
        const QString name = QString::fromUtf8(file->fileName);
        // The extension is what follows the last dot: "manual.v2.pdf" gives "pdf", and a name
        // without a dot gives an empty one. The record keeps the size of the data but not the data
        // itself.
        const int dot = name.lastIndexOf(u'.');
        a.push_back(json::object{{"id_fisier", id},
                                 {"id_titlu", idText.toLongLong()},
                                 {"denumire", str(denumire)},
                                 {"extensie", str(dot >= 0 ? name.mid(dot + 1) : QString())},
                                 {"marime_bytes", qint64(file->data.size())}});
        return sample::ok(json::object{{"id_fisier", id}});
    });
    only("biblio_fisier_del", [](const fake::Request &r, SamplePlatform &sp) {
        erase(list(sp, "fisiere"), "id_fisier", bodyId(r, "id_fisier"));
        return sample::ok();
    });
    only("biblio_coduri_acces", [](const fake::Request &r, SamplePlatform &sp) {
        // An unreadable id becomes 0, which normally matches no file, so the reply holds an empty
        // list and not a refusal.
        const qint64 id = r.queryValue(QStringLiteral("id_fisier")).toLongLong();
        json::array rows;
        for (const json::value &v : list(sp, "coduri")) {
            if (idOf(v.as_object(), "id_fisier") == id)
                rows.push_back(v);
        }
        return sample::ok(json::object{{"coduri", rows}});
    });
    only("biblio_cod_acces_nou", [](const fake::Request &r, SamplePlatform &sp) {
        // A missing or unreadable number of days reads as 0 and is refused like a negative one, so
        // a code is valid at least until tomorrow.
        const qint64 zile = bodyId(r, "zile_valabil");
        if (zile <= 0)
            return sample::refused(QStringLiteral("Valabilitatea trebuie să fie de cel puțin o zi."));
        json::array &a = list(sp, "coduri");
        // The set has 32 characters and leaves out I, O, 0 and 1, which are easily mistaken for
        // each other when a code is typed from paper.
        static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
        QString cod;
        for (int i = 0; i < 8; ++i) {
            // The dash goes in before the fifth character, giving the form XXXX-XXXX: eight drawn
            // characters, nine in all.
            if (i == 4)
                cod += u'-';
            // sizeof counts the closing zero byte, so it is taken off: 33 - 1 = 32. As bounded()
            // leaves out its upper limit, the index runs from 0 to 31 and never reaches that byte.
            cod += QChar::fromLatin1(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
        }
        json::object c{{"id_cod", nextId(a, "id_cod")},
                       {"id_fisier", bodyId(r, "id_fisier")},
                       {"cod", str(cod)},
                       {"valabil_pana", str(QDate::currentDate().addDays(zile).toString(QStringLiteral("yyyy-MM-dd")))},
                       {"nr_accesari", 0}};
        // The two limits are optional. A key that was not sent is left out of the record, so a
        // code without a limit differs from one whose limit is 0.
        if (const json::value *m = r.bodyValue("max_accesari"))
            c["max_accesari"] = *m;
        if (const json::value *d = r.bodyValue("durata_min"))
            c["durata_min"] = *d;
        a.push_back(c);
        return sample::ok(json::object{{"cod", str(cod)}});
    });
    only("biblio_cod_acces_revoke", [](const fake::Request &r, SamplePlatform &sp) {
        erase(list(sp, "coduri"), "id_cod", bodyId(r, "id_cod"));
        return sample::ok();
    });

    // --- settings ---
    only("biblio_setari", [](const fake::Request &, SamplePlatform &sp) {
        return sample::ok(json::object{{"setari", bib(sp)["setari"]}});
    });
    only("biblio_setari_set", [](const fake::Request &r, SamplePlatform &sp) {
        // The body replaces the settings as a whole and is not merged, so a form must send all of
        // them. A loan limit left out reads as 0 in lend, which lifts the limit, and a loan period
        // left out makes loans due on the same day.
        bib(sp)["setari"] = body(r);
        return sample::ok();
    });
}

void installCirculatie(SamplePlatform &p)
{
    const QString ep = SamplePlatform::secretariat;
    // The same account check as in install, needed again because that lambda is local to its
    // function.
    auto only = [&p, ep](const char *action, SamplePlatform::Handler h) {
        p.handle(ep, QString::fromLatin1(action), [h](const fake::Request &r, SamplePlatform &sp) {
            if (sp.accountOf(r) != kBiblioteca)
                return sample::refused(QStringLiteral("Acces permis doar bibliotecii."));
            return h(r, sp);
        });
    };
    only("biblio_exemplar_cauta", [](const fake::Request &r, SamplePlatform &sp) {
        const QString q = r.queryValue(QStringLiteral("q")).trimmed();
        json::array rows;
        for (const json::value &v : list(sp, "exemplare")) {
            const json::object &e = v.as_object();
            const QString inv = sample::text(e.if_contains("inventar"));
            const QString cod = sample::text(e.if_contains("cod_bare"));
            const QString titlu = titleName(sp, idOf(e, "id_titlu"));
            // An empty query finds nothing here, so the lookup does not list the whole stock. The
            // inventory number matches by its beginning, the barcode in full and the title by any
            // part: "12" finds the numbers 12, 120 and 1254, but not the barcode 5120.
            if (q.isEmpty() || !(inv.startsWith(q) || cod == q || fold(titlu).contains(fold(q))))
                continue;
            // The at() calls expect the copy to have these keys and throw when one is missing, so
            // a copy in the fixture needs stare, casat and regim.
            rows.push_back(json::object{{"inventar", e.at("inventar")},
                                        {"titlu", str(titlu)},
                                        {"cod_bare", str(cod)},
                                        {"stare", e.at("stare")},
                                        {"casat", e.at("casat")},
                                        {"regim", e.at("regim")}});
        }
        return sample::ok(json::object{{"exemplare", rows}});
    });
    only("biblio_clienti", [](const fake::Request &r, SamplePlatform &sp) {
        const QString q = fold(r.queryValue(QStringLiteral("q")).trimmed());
        const QString tip = r.queryValue(QStringLiteral("tip"));
        json::array rows;
        for (const json::value &v : list(sp, "clienti")) {
            const json::object &c = v.as_object();
            // The type must match exactly, while the text below may match a part of the name or of
            // the CNP. Both filters apply together.
            if (!tip.isEmpty() && sample::text(c.if_contains("tip")) != tip)
                continue;
            const QString hay = fold(sample::text(c.if_contains("nume_complet")) + u' ' + sample::text(c.if_contains("cnp")));
            if (!q.isEmpty() && !hay.contains(q))
                continue;
            rows.push_back(c);
        }
        return sample::ok(json::object{{"clienti", rows}});
    });
    only("biblio_client_save", [](const fake::Request &r, SamplePlatform &sp) {
        json::array &a = list(sp, "clienti");
        json::object rec;
        // clasa is not among these keys, so editing an enrolled student keeps the class stored at
        // enrolment. A reader added by hand gets an empty class further down.
        for (const char *k : {"tip", "nume", "prenume", "cnp", "email", "telefon", "adresa"})
            rec[k] = str(r.bodyText(k));
        if (r.bodyText("nume").isEmpty())
            return sample::refused(QStringLiteral("Numele cititorului lipsește."));
        // The trim removes the space left at the end when the first name is empty.
        rec["nume_complet"] = str((r.bodyText("nume") + u' ' + r.bodyText("prenume")).trimmed());
        const qint64 id = bodyId(r, "id_client");
        if (id > 0) {
            json::object *c = find(a, "id_client", id);
            if (!c)
                return sample::refused(QStringLiteral("Cititorul nu există."));
            // Writes the fields into the stored reader in place, so its id stays the same and its
            // loans and reservations still find it.
            for (auto &kv : rec)
                (*c)[kv.key()] = kv.value();
            return sample::ok(json::object{{"id_client", id}});
        }
        const qint64 nou = nextId(a, "id_client");
        rec["id_client"] = nou;
        rec["clasa"] = "";
        a.push_back(rec);
        return sample::ok(json::object{{"id_client", nou}});
    });
    // The school's people of a year: the students of its classes and its staff.
    auto roster = [](SamplePlatform &sp, const QString &tip, qint64 an) {
        json::array out;
        // The type "elev" reads the classes and their students, and the other types read the
        // staff. The result is built anew at each call, so it follows changes to the shared state.
        if (tip == QLatin1String("elev")) {
            // These keys of the shared state are not created here. If the classes are absent, the
            // roster holds just the extra entries of the library's own fixture.
            if (const json::value *clase = sp.state.if_contains("clase")) {
                for (const json::value &cv : clase->as_array()) {
                    const json::object &c = cv.as_object();
                    if (idOf(c, "id_an_scolar") != an)
                        continue;
                    // The students are kept in a map keyed by the class id as text, so the id is
                    // turned into a string first. A class without an entry there adds nobody.
                    const std::string key = sample::text(c.if_contains("id_clasa_siiir")).toStdString();
                    const json::value *ev = sp.state.at("elevi_clasa").as_object().if_contains(key);
                    if (!ev)
                        continue;
                    for (const json::value &e : ev->as_array()) {
                        const json::object &o = e.as_object();
                        out.push_back(json::object{{"cnp", o.at("cnp")},
                                                   {"nume_complet", str(sample::text(o.if_contains("nume")) + u' '
                                                                        + sample::text(o.if_contains("prenume")))},
                                                   {"detaliu", c.at("denumire")}});
                    }
                }
            }
        } else if (const json::value *cadre = sp.state.if_contains("cadre")) {
            for (const json::value &cv : cadre->as_array()) {
                const json::object &o = cv.as_object();
                if (idOf(o, "id_an_scolar") == an)
                    out.push_back(json::object{{"cnp", o.at("cnp")},
                                               {"nume_complet", str(sample::text(o.if_contains("nume")) + u' '
                                                                    + sample::text(o.if_contains("prenume")))},
                                               {"detaliu", "Cadru didactic"}});
            }
        }
        // People who are in the library's fixture alone. They need the same year and type as the
        // request, so unlike the staff list above they do not show up under another type.
        for (const json::value &v : list(sp, "roster_extra")) {
            const json::object &o = v.as_object();
            if (idOf(o, "id_an_scolar") == an && sample::text(o.if_contains("tip")) == tip)
                out.push_back(json::object{{"cnp", o.at("cnp")}, {"nume_complet", o.at("nume_complet")}, {"detaliu", o.at("detaliu")}});
        }
        // Marks who is already a reader, by comparing the CNP with the enrolled ones. It runs last
        // so that the entries from all sources get the mark, which biblio_client_inroleaza then
        // relies on.
        for (json::value &v : out) {
            const QString cnp = sample::text(v.as_object().if_contains("cnp"));
            bool in = false;
            for (const json::value &c : list(sp, "clienti"))
                in = in || sample::text(c.as_object().if_contains("cnp")) == cnp;
            v.as_object()["inrolat"] = in ? 1 : 0;
        }
        return out;
    };
    // The roster helper is captured by value, because the local variable is gone when
    // installCirculatie returns while the handler lives on.
    only("biblio_roster_cauta", [roster](const fake::Request &r, SamplePlatform &sp) {
        const QString q = fold(r.queryValue(QStringLiteral("q")).trimmed());
        json::array rows;
        for (const json::value &v :
             roster(sp, r.queryValue(QStringLiteral("tip")), r.queryValue(QStringLiteral("id_an_scolar")).toLongLong())) {
            const json::object &o = v.as_object();
            // With no query the whole roster of the year is returned, enrolled people included;
            // their inrolat flag tells them apart.
            if (q.isEmpty()
                || fold(sample::text(o.if_contains("nume_complet")) + u' ' + sample::text(o.if_contains("cnp"))).contains(q))
                rows.push_back(v);
        }
        return sample::ok(json::object{{"roster", rows}});
    });
    only("biblio_client_inroleaza", [roster](const fake::Request &r, SamplePlatform &sp) {
        const QString tip = r.bodyText("tip");
        // The person is looked up in the roster again and not taken from the request, so the name
        // and the class come from the school's data. A CNP that is not in that year's roster ends
        // in the refusal after the loop.
        for (const json::value &v : roster(sp, tip, bodyId(r, "id_an_scolar"))) {
            const json::object &o = v.as_object();
            if (sample::text(o.if_contains("cnp")) != r.bodyText("cnp"))
                continue;
            if (idOf(o, "inrolat") > 0)
                return sample::refused(QStringLiteral("Persoana este deja cititor."));
            json::array &a = list(sp, "clienti");
            // The roster gives just the full name, which is split at the first space: the first
            // word becomes nume and the rest prenume, so a name of three words puts two into
            // prenume.
            const QString nume = sample::text(o.if_contains("nume_complet"));
            // For a student, the roster's detaliu is the name of the class and is kept as clasa.
            // Staff have a fixed text there, so their class stays empty.
            a.push_back(json::object{{"id_client", nextId(a, "id_client")},
                                     {"tip", str(tip)},
                                     {"nume_complet", str(nume)},
                                     {"nume", str(nume.section(u' ', 0, 0))},
                                     {"prenume", str(nume.section(u' ', 1))},
                                     {"cnp", o.at("cnp")},
                                     {"clasa", tip == QLatin1String("elev") ? o.at("detaliu") : json::value("")},
                                     {"email", ""},
                                     {"telefon", ""},
                                     {"adresa", ""}});
            return sample::ok();
        }
        return sample::refused(QStringLiteral("Persoana nu este în catalogul anului ales."));
    });

    only("biblio_imprumuturi", [](const fake::Request &r, SamplePlatform &sp) {
        const QString stare = r.queryValue(QStringLiteral("stare"));
        const qint64 client = r.queryValue(QStringLiteral("id_client")).toLongLong();
        const QString q = fold(r.queryValue(QStringLiteral("q")).trimmed());
        json::array rows;
        for (const json::value &v : loans(sp)) {
            // The filters below work on the computed row and not on the stored loan, because the
            // overdue state and the names of reader and title exist just there.
            const json::object row = loanRow(sp, v.as_object());
            const QString ef = sample::text(row.if_contains("stare_efectiva"));
            if (client > 0 && idOf(row, "id_client") != client)
                continue;
            // Without a state, the list shows what is still out, both active and overdue. "toate"
            // adds the returned loans. A named state must equal the computed one, so "activ"
            // leaves out the overdue loans and "intarziat" shows them alone.
            if (stare.isEmpty() && ef == QLatin1String("returnat"))
                continue;
            if (!stare.isEmpty() && stare != QLatin1String("toate") && ef != stare)
                continue;
            if (!q.isEmpty()
                && !fold(sample::text(row.if_contains("nume_client")) + u' ' + sample::text(row.if_contains("denumire_titlu")))
                        .contains(q))
                continue;
            rows.push_back(row);
        }
        return sample::ok(json::object{{"imprumuturi", rows}});
    });
    only("biblio_imprumut_nou", [](const fake::Request &r, SamplePlatform &sp) {
        const json::value *inv = r.bodyValue("inventar");
        const json::value *client = r.bodyValue("id_client");
        // Both values must be JSON integers: an inventory number sent as the string "12" is
        // refused and not converted.
        if (!inv || !inv->is_int64() || !client || !client->is_int64())
            return sample::refused(QStringLiteral("Parametri invalizi."));
        json::object *copy = copyByInventar(sp, QString::number(inv->as_int64()));
        if (!copy)
            return sample::refused(QStringLiteral("Nu există exemplarul cu nr. inventar %1.").arg(inv->as_int64()));
        // An empty text from lend means the loan was made; otherwise it is the reason, and it is
        // passed on to the user as it stands.
        const QString why = lend(sp, client->as_int64(), *copy);
        if (!why.isEmpty())
            return sample::refused(why);
        // lend appends the new loan at the end of the array, so the last element is the one just
        // made. Adding loans in another place would break this.
        return sample::ok(json::object{{"id_imprumut", loans(sp).back().as_object().at("id_imprumut")}});
    });
    only("biblio_retur", [](const fake::Request &r, SamplePlatform &sp) {
        const qint64 id = bodyId(r, "id_imprumut");
        const QString inv = r.bodyText("inventar");
        for (json::value &v : loans(sp)) {
            json::object &l = v.as_object();
            // Just open loans can be returned. The history of a copy may hold many loans with the
            // same inventory number, so without this test an old one could be matched first.
            if (sample::text(l.if_contains("stare")) != QLatin1String("activ"))
                continue;
            // A loan id, when given, decides alone; otherwise the inventory number does. This lets
            // the desk return a loan from the list or by the number on the book.
            if (id > 0 ? idOf(l, "id_imprumut") != id : sample::text(l.if_contains("inventar")) != inv)
                continue;
            l["stare"] = "returnat";
            l["data_retur"] = str(day(0));
            json::object *copy = copyByInventar(sp, sample::text(l.if_contains("inventar")));
            // Stays null when nobody is waiting for the title, so the reply always has the key.
            json::value woken = nullptr;
            if (copy) {
                copy->operator[]("stare") = "disponibil";
                // Wakes a single reservation, the first active one for this title in stored order,
                // so the reader who asked first comes first. With two active ones, the second
                // waits for the next return.
                for (json::value &rv : list(sp, "rezervari")) {
                    json::object &rz = rv.as_object();
                    if (idOf(rz, "id_titlu") == idOf(*copy, "id_titlu")
                        && sample::text(rz.if_contains("stare")) == QLatin1String("activa")) {
                        // The reservation is marked as ready but the copy is not set aside: it
                        // goes back to "disponibil" and stays open to other loans until the
                        // reservation is honoured.
                        rz["stare"] = "disponibila";
                        woken = json::object{{"id_rezervare", rz.at("id_rezervare")}};
                        break;
                    }
                }
            }
            return sample::ok(json::object{{"rezervare_trezita", woken}});
        }
        return sample::refused(QStringLiteral("Nu există un împrumut activ pentru acest exemplar."));
    });
    only("biblio_prelungire", [](const fake::Request &r, SamplePlatform &sp) {
        json::object *l = find(loans(sp), "id_imprumut", bodyId(r, "id_imprumut"));
        if (!l)
            return sample::refused(QStringLiteral("Împrumutul nu există."));
        // The seven days are added to the later of the due date and today. A loan due on 10 March
        // and extended on 3 March moves to 17 March; extended on 15 March, when already late, it
        // moves to 22 March and not to a date close to today.
        const QDate due = QDate::fromString(sample::text(l->if_contains("data_scadenta")), QStringLiteral("yyyy-MM-dd"));
        (*l)["data_scadenta"] = str(qMax(due, QDate::currentDate()).addDays(7).toString(QStringLiteral("yyyy-MM-dd")));
        return sample::ok();
    });
    only("biblio_imprumut_sterge", [](const fake::Request &r, SamplePlatform &sp) {
        json::array &a = loans(sp);
        const qint64 id = bodyId(r, "id_imprumut");
        // The copy is released first, while l still points at the loan; the erase below removes
        // that element and the pointer must not be used after it.
        if (json::object *l = find(a, "id_imprumut", id)) {
            if (json::object *copy = copyByInventar(sp, sample::text(l->if_contains("inventar"))))
                (*copy)["stare"] = "disponibil";
        }
        erase(a, "id_imprumut", id);
        return sample::ok();
    });

    only("biblio_seturi", [](const fake::Request &, SamplePlatform &sp) {
        json::array rows;
        for (const json::value &v : list(sp, "seturi")) {
            const json::object &s = v.as_object();
            // The list carries the number of titles and not the titles, which biblio_set_get gives
            // for a single set.
            rows.push_back(json::object{{"id_set", s.at("id_set")},
                                        {"nume", s.at("nume")},
                                        {"descriere", s.at("descriere")},
                                        {"nr_titluri", qint64(s.at("titluri").as_array().size())}});
        }
        return sample::ok(json::object{{"seturi", rows}});
    });
    only("biblio_set_get", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object *s = find(list(sp, "seturi"), "id_set", r.queryValue(QStringLiteral("id_set")).toLongLong());
        if (!s)
            return sample::refused(QStringLiteral("Setul nu există."));
        json::array t;
        // A set stores title ids, and the names are looked up at each call, so a renamed title
        // shows its new name. An id without a title gives an empty name.
        for (const json::value &id : s->at("titluri").as_array())
            t.push_back(json::object{{"id_titlu", id}, {"titlu", str(titleName(sp, id.to_number<qint64>()))}});
        return sample::ok(json::object{{"titluri", t}});
    });
    only("biblio_set_save", [](const fake::Request &r, SamplePlatform &sp) {
        if (r.bodyText("nume").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Numele setului lipsește."));
        const json::value *t = r.bodyValue("titluri");
        // Checked here because the other set handlers treat titluri as an array without testing
        // it. An empty array is accepted.
        if (!t || !t->is_array())
            return sample::refused(QStringLiteral("Lista de titluri lipsește."));
        json::array &a = list(sp, "seturi");
        const qint64 id = bodyId(r, "id_set");
        json::object rec{{"nume", str(r.bodyText("nume"))}, {"descriere", str(r.bodyText("descriere"))}, {"titluri", *t}};
        if (id > 0) {
            json::object *s = find(a, "id_set", id);
            if (!s)
                return sample::refused(QStringLiteral("Setul nu există."));
            // titluri is replaced as a whole, so a title missing from the request leaves the set.
            // The id is not in rec and stays as it was.
            for (auto &kv : rec)
                (*s)[kv.key()] = kv.value();
            return sample::ok(json::object{{"id_set", id}});
        }
        rec["id_set"] = nextId(a, "id_set");
        a.push_back(rec);
        return sample::ok(json::object{{"id_set", rec.at("id_set")}});
    });
    only("biblio_set_del", [](const fake::Request &r, SamplePlatform &sp) {
        erase(list(sp, "seturi"), "id_set", bodyId(r, "id_set"));
        return sample::ok();
    });
    only("biblio_imprumut_set", [](const fake::Request &r, SamplePlatform &sp) {
        const json::object *s = find(list(sp, "seturi"), "id_set", bodyId(r, "id_set"));
        if (!s)
            return sample::refused(QStringLiteral("Setul nu există."));
        qint64 n = 0;
        json::array lipsa;
        // A copy of the ids, so the loop does not depend on the stored set while loans are being
        // made.
        const json::array ids = s->at("titluri").as_array();
        for (const json::value &id : ids) {
            json::object *copy = firstLendable(sp, id.to_number<qint64>());
            // Each title is tried on its own and a failure does not undo the loans already made.
            // If one of three titles has no free copy, the reply gives imprumutate 2 and names the
            // third in lipsa. A refusal by lend, such as a reached limit, puts the title there
            // too, without its reason.
            if (copy && lend(sp, bodyId(r, "id_client"), *copy).isEmpty())
                ++n;
            else
                lipsa.push_back(str(titleName(sp, id.to_number<qint64>())));
        }
        return sample::ok(json::object{{"imprumutate", n}, {"lipsa", lipsa}});
    });

    only("biblio_rezervari", [](const fake::Request &r, SamplePlatform &sp) {
        const bool toate = r.queryValue(QStringLiteral("stare")) == QLatin1String("toate");
        json::array rows;
        for (const json::value &v : list(sp, "rezervari")) {
            const json::object &rz = v.as_object();
            const QString st = sample::text(rz.if_contains("stare"));
            // By default the list shows reservations that still wait or are ready to collect;
            // "toate" adds the honoured and cancelled ones.
            if (!toate && st != QLatin1String("activa") && st != QLatin1String("disponibila"))
                continue;
            qint64 disp = 0;
            // Counts the copies that could be lent right now, by the same rule that firstLendable
            // uses when the reservation is honoured, so disp above 0 means a copy will be found.
            for (const json::value &e : list(sp, "exemplare"))
                disp += idOf(e.as_object(), "id_titlu") == idOf(rz, "id_titlu") && lendable(e.as_object()) ? 1 : 0;
            const json::object *c = find(list(sp, "clienti"), "id_client", idOf(rz, "id_client"));
            rows.push_back(json::object{{"id_rezervare", rz.at("id_rezervare")},
                                        {"stare", rz.at("stare")},
                                        {"disp", disp},
                                        {"denumire_titlu", str(titleName(sp, idOf(rz, "id_titlu")))},
                                        {"nume_client", str(c ? sample::text(c->if_contains("nume_complet")) : QString())}});
        }
        return sample::ok(json::object{{"rezervari", rows}});
    });
    only("biblio_rezervare_nou", [](const fake::Request &r, SamplePlatform &sp) {
        json::array &a = list(sp, "rezervari");
        const qint64 id = nextId(a, "id_rezervare");
        // A new reservation starts as "activa", the state that biblio_retur looks for. Appending
        // it keeps the array in order of arrival, which decides who is woken first.
        a.push_back(json::object{
            {"id_rezervare", id}, {"id_client", bodyId(r, "id_client")}, {"id_titlu", bodyId(r, "id_titlu")}, {"stare", "activa"}});
        return sample::ok(json::object{{"id_rezervare", id}});
    });
    only("biblio_rezervare_onoreaza", [](const fake::Request &r, SamplePlatform &sp) {
        json::object *rz = find(list(sp, "rezervari"), "id_rezervare", bodyId(r, "id_rezervare"));
        if (!rz)
            return sample::refused(QStringLiteral("Rezervarea nu există."));
        // The copy is chosen now and not when the reservation was woken, so an active reservation
        // can be honoured too if a copy is free.
        json::object *copy = firstLendable(sp, idOf(*rz, "id_titlu"));
        if (!copy)
            return sample::refused(QStringLiteral("Niciun exemplar liber pentru acest titlu."));
        const QString why = lend(sp, idOf(*rz, "id_client"), *copy);
        // The loan has to succeed before the state changes below. A reader over the limit is
        // refused and the reservation stays open for a later try.
        if (!why.isEmpty())
            return sample::refused(why);
        (*rz)["stare"] = "onorata";
        return sample::ok();
    });
    only("biblio_rezervare_anuleaza", [](const fake::Request &r, SamplePlatform &sp) {
        // The record is kept with a new state and not erased, so it can still be seen with
        // "toate". An unknown id changes nothing and is no error.
        if (json::object *rz = find(list(sp, "rezervari"), "id_rezervare", bodyId(r, "id_rezervare")))
            (*rz)["stare"] = "anulata";
        return sample::ok();
    });
}

// --- reports: the nine types computed from the sample catalogue ---

json::object col(const char *k, const char *e, double w = 0)
{
    json::object c{{"k", k}, {"e", e}};
    // The width is written just when it is positive, so a column made without one has no w key at
    // all.
    if (w > 0)
        c["w"] = w;
    return c;
}

// Joins the filled parts and skips the empty ones: camera "2", raft "A", no polita and fata "1"
// give "2 · A · 1". A location with none of the four gives "(fără)".
QString locLabel(const json::object &l)
{
    QStringList parts;
    for (const char *k : {"camera", "raft", "polita", "fata"}) {
        const QString t = sample::text(l.if_contains(k)).trimmed();
        if (!t.isEmpty())
            parts << t;
    }
    return parts.isEmpty() ? QStringLiteral("(fără)") : parts.join(QStringLiteral(" · "));
}

void installRapoarte(SamplePlatform &p)
{
    p.handle(SamplePlatform::secretariat, QStringLiteral("biblio_raport"), [](const fake::Request &r, SamplePlatform &sp) {
        // The account check is written out here, since the wrappers of the other install functions
        // are local to them.
        if (sp.accountOf(r) != kBiblioteca)
            return sample::refused(QStringLiteral("Acces permis doar bibliotecii."));
        const QString tip = r.queryValue(QStringLiteral("tip"));
        const QString czu = r.queryValue(QStringLiteral("czu"));
        const QString material = r.queryValue(QStringLiteral("tip_material"));
        // An empty or unreadable id becomes 0, which below means no filter by fund or location.
        const qint64 gest = r.queryValue(QStringLiteral("gestiune")).toLongLong();
        const qint64 loc = r.queryValue(QStringLiteral("locatie")).toLongLong();
        // The flags tell a bound that was not given from a bound of 0: with an empty field the
        // conversion fails, and that side of the range stays open.
        bool okDe = false, okLa = false;
        const qint64 de = r.queryValue(QStringLiteral("dela")).toLongLong(&okDe);
        const qint64 la = r.queryValue(QStringLiteral("pana_la")).toLongLong(&okLa);
        auto titleOk = [&](const json::object &t) {
            const QString tt = t.contains("tip") ? sample::text(t.if_contains("tip")) : QStringLiteral("carte");
            // The classification filter goes by the beginning of the shelf mark, so "82" also
            // takes in "821.135.1" and its other subdivisions. An empty filter lets all titles
            // through.
            return (czu.isEmpty() || sample::text(t.if_contains("cota")).startsWith(czu)) && (material.isEmpty() || tt == material);
        };
        auto titleOf = [&](qint64 id) -> const json::object * { return find(list(sp, "titluri"), "id_titlu", id); };
        auto named = [&](const char *listKey, const char *idKey, qint64 id, const char *nameKey) {
            const json::object *o = find(list(sp, listKey), idKey, id);
            return o ? sample::text(o->if_contains(nameKey)) : QString();
        };
        json::array cols, rows;
        QString titlu;
        // These three reports list copies and share their rows and columns; they differ in the
        // heading, and the third also leaves out copies that have been lent.
        const bool copies = tip == u"fise_catalog" || tip == u"registru_inventar" || tip == u"necirculate";
        if (copies) {
            // Collects the numbers of copies with a loan in any state. A copy returned long ago is
            // in the set too, so "necirculate" keeps those with no loan on record.
            QSet<QString> lent;
            for (const json::value &v : list(sp, "imprumuturi"))
                lent.insert(sample::text(v.as_object().if_contains("inventar")));
            for (const json::value &v : list(sp, "exemplare")) {
                const json::object &e = v.as_object();
                const json::object *t = titleOf(idOf(e, "id_titlu"));
                // A copy whose title does not exist is skipped, since the row below starts from
                // the title's fields.
                if (!t || !titleOk(*t))
                    continue;
                const qint64 inv = idOf(e, "inventar");
                // Both ends of the range are included: 10 to 20 keeps the numbers 10 and 20. The
                // range is compared as numbers, so 9 comes before 10. A number that cannot be read
                // counts as 0 and drops out once the lower bound is 1 or more.
                if ((gest && idOf(e, "id_gestiune") != gest) || (loc && idOf(e, "id_locatie") != loc)
                    || (okDe && inv < de) || (okLa && inv > la))
                    continue;
                if (tip == u"necirculate" && lent.contains(sample::text(e.if_contains("inventar"))))
                    continue;
                // The title's fields go in first and the copy's over them, so where both have a
                // key the copy's value is the one shown.
                json::object row = *t;
                for (const auto &kv : e)
                    row[kv.key()] = kv.value();
                // The display names are written after the merge; the other way round, a copy's own
                // gestiune or locatie field would overwrite them.
                row["gestiune"] = str(named("gestiuni", "id_gestiune", idOf(e, "id_gestiune"), "gestiune"));
                const json::object *l = find(list(sp, "locatii"), "id_locatie", idOf(e, "id_locatie"));
                row["locatie"] = str(l ? locLabel(*l) : QString());
                // These four values are the same fixed sample texts on each row. They replace
                // fields of the same name from the title or the copy.
                row["cota_denumire"] = "Literatură română";
                row["cota_master"] = "8 Lingvistică. Literatură";
                row["responsabilitate"] = "ediție îngrijită de colectivul editurii";
                row["editie"] = "Ed. a 2-a";
                rows.push_back(row);
            }
            // The rows hold more fields than the columns name, and they are sent along whole in
            // randuri.
            cols = {col("inventar", "Nr. inv."), col("data_intrarii", "Data intrării"),
                    col("titlu", "Titlu", 3),    col("autorul", "Autor", 2),
                    col("cota", "CZU"),          col("pret", "Preț (lei)")};
            titlu = tip == u"necirculate" ? QStringLiteral("Cărți necirculate") : QStringLiteral("Registru inventar");
            if (tip == u"fise_catalog")
                titlu = QStringLiteral("Fișe de catalog");
        } else if (tip == u"catalog_autor" || tip == u"catalog_domenii") {
            for (const json::value &v : list(sp, "titluri"))
                if (titleOk(v.as_object()))
                    rows.push_back(v);
            const char *key = tip == u"catalog_autor" ? "autorul" : "cota";
            // The stable sort keeps titles with the same author or shelf mark in catalogue order.
            // The comparison goes by character codes and not by Romanian rules, so "Ș" comes after
            // "Z".
            std::stable_sort(rows.begin(), rows.end(), [key](const json::value &a, const json::value &b) {
                return sample::text(a.as_object().if_contains(key)) < sample::text(b.as_object().if_contains(key));
            });
            cols = {col("autorul", "Autor", 2),   col("titlu", "Titlu", 3),      col("cota", "CZU"),
                    col("editura", "Editura", 2), col("anul_aparitiei", "Anul"), col("nr_exemplare", "Ex.")};
            titlu = tip == u"catalog_autor" ? QStringLiteral("Catalog alfabetic pe autor")
                                            : QStringLiteral("Catalog pe domenii (CZU)");
        } else if (tip == u"imprumuturi" || tip == u"top_imprumutate") {
            const QString stare = r.queryValue(QStringLiteral("stare"));
            QMap<QString, qint64> top;
            for (const json::value &v : list(sp, "imprumuturi")) {
                const json::object &l = v.as_object();
                // Compares the stored state, in which an overdue loan is still "activ", unlike
                // biblio_imprumuturi, which filters by the computed one. The filter applies to
                // both report types.
                if (!stare.isEmpty() && sample::text(l.if_contains("stare")) != stare)
                    continue;
                // Stays empty when the copy or its title is gone. Such loans are still listed, and
                // in the top they are counted together under an empty title.
                QString tt;
                for (const json::value &ev : list(sp, "exemplare"))
                    if (sample::text(ev.as_object().if_contains("inventar")) == sample::text(l.if_contains("inventar")))
                        if (const json::object *t = titleOf(idOf(ev.as_object(), "id_titlu")))
                            tt = sample::text(t->if_contains("titlu"));
                // Counts by the name of the title and not by its id, so two records with the same
                // name share one total, and so do all copies of a title.
                ++top[tt];
                rows.push_back(json::object{
                    {"inventar", l.if_contains("inventar") ? *l.if_contains("inventar") : json::value()},
                    {"titlu", str(tt)},
                    {"cititor", str(named("clienti", "id_client", idOf(l, "id_client"), "nume_complet"))},
                    {"data_imprumut", l.if_contains("data_imprumut") ? *l.if_contains("data_imprumut") : json::value()},
                    {"data_scadenta", l.if_contains("data_scadenta") ? *l.if_contains("data_scadenta") : json::value()},
                    {"stare", l.if_contains("stare") ? *l.if_contains("stare") : json::value()}});
            }
            if (tip == u"top_imprumutate") {
                // The rows built per loan are dropped and replaced by one row per title. Both
                // reports share the loop above, which is why they were collected at all.
                rows.clear();
                for (auto it = top.cbegin(); it != top.cend(); ++it)
                    rows.push_back(json::object{{"titlu", str(it.key())}, {"nr", it.value()}});
                cols = {col("titlu", "Titlu", 4), col("nr", "Împrumuturi")};
                titlu = QStringLiteral("Top împrumutate");
            } else {
                cols = {col("inventar", "Nr. inv."),      col("titlu", "Titlu", 3),
                        col("cititor", "Cititor", 2),     col("data_imprumut", "Împrumutat"),
                        col("data_scadenta", "Scadență"), col("stare", "Stare")};
                titlu = QStringLiteral("Împrumuturi / Restanțieri");
            }
        } else if (tip == u"cititori") {
            const QString tc = r.queryValue(QStringLiteral("tip_client"));
            // An empty reader type lists everybody. The rows are the stored readers as they are,
            // with more fields than the columns show.
            for (const json::value &v : list(sp, "clienti"))
                if (tc.isEmpty() || sample::text(v.as_object().if_contains("tip")) == tc)
                    rows.push_back(v);
            cols = {col("nume_complet", "Nume", 3), col("tip", "Tip"), col("clasa", "Clasa"), col("cnp", "CNP", 2),
                    col("telefon", "Telefon", 2)};
            titlu = QStringLiteral("Cititori");
        } else if (tip == u"fond_gestiune") {
            for (const json::value &g : list(sp, "gestiuni")) {
                // Both totals start at zero for each fund, so a fund without copies still gets a
                // row, with 0 and "0,00". A copy that belongs to no listed fund is in none of the
                // totals.
                qint64 n = 0;
                double valoare = 0;
                for (const json::value &v : list(sp, "exemplare"))
                    if (idOf(v.as_object(), "id_gestiune") == idOf(g.as_object(), "id_gestiune")) {
                        ++n;
                        // Prices are read with a dot as the decimal sign; one that cannot be read
                        // adds 0, though its copy is still counted in nr.
                        valoare += sample::text(v.as_object().if_contains("pret")).toDouble();
                    }
                // The value goes out as text with two decimals and a comma: copies at 12.5 and 30
                // give "42,50".
                rows.push_back(json::object{{"gestiune", g.as_object().at("gestiune")},
                                            {"nr", n},
                                            {"valoare", str(QString::number(valoare, 'f', 2).replace(u'.', u','))}});
            }
            cols = {col("gestiune", "Gestiune", 3), col("nr", "Exemplare"), col("valoare", "Valoare (lei)")};
            titlu = QStringLiteral("Fond pe gestiune (valoare)");
        } else {
            // Also reached when no report type was sent, so an empty type is refused and not given
            // a default.
            return sample::refused(QStringLiteral("Tip de raport necunoscut."));
        }
        return sample::ok(json::object{{"coloane", cols}, {"randuri", rows}, {"titlu_raport", str(titlu)}});
    });

    // The copies for the label sheet: of one title, or of a range of inventory numbers.
    p.handle(SamplePlatform::secretariat, QStringLiteral("biblio_exemplare_etichete"), [](const fake::Request &r, SamplePlatform &sp) {
        if (sp.accountOf(r) != kBiblioteca)
            return sample::refused(QStringLiteral("Acces permis doar bibliotecii."));
        // Without a title id this reads as 0 and the title filter is off. The filters combine, so
        // a title and a range together give that title's copies within the range, and with none of
        // them all copies are listed.
        const qint64 idTitlu = r.queryValue(QStringLiteral("id_titlu")).toLongLong();
        bool okDe = false, okLa = false;
        const qint64 de = r.queryValue(QStringLiteral("dela")).toLongLong(&okDe);
        const qint64 la = r.queryValue(QStringLiteral("pana_la")).toLongLong(&okLa);
        json::array out;
        for (const json::value &v : list(sp, "exemplare")) {
            const json::object &e = v.as_object();
            const qint64 inv = idOf(e, "inventar");
            // The same inclusive range as in the copy reports, with each missing bound left open.
            if ((idTitlu > 0 && idOf(e, "id_titlu") != idTitlu) || (okDe && inv < de) || (okLa && inv > la))
                continue;
            const json::object *t = find(list(sp, "titluri"), "id_titlu", idOf(e, "id_titlu"));
            // A copy without a barcode, or whose title is gone, still gets an entry with empty
            // text there. The inventory number is required, as at() throws when it is missing.
            out.push_back(json::object{{"cod_bare", e.contains("cod_bare") ? e.at("cod_bare") : json::value("")},
                                       {"inventar", e.at("inventar")},
                                       {"titlu", t ? t->at("titlu") : json::value("")}});
        }
        return sample::ok(json::object{{"exemplare", out}});
    });
}

// An object at namespace scope, so it is built during static initialisation and hands the module's
// name and set-up function over without a call from elsewhere in this code. The set-up only
// registers handlers; the fixture is read later, when a request first reaches bib().
SamplePlatform::Module reg("biblioteca", [](SamplePlatform &p) {
    install(p);
    installCirculatie(p);
    installRapoarte(p);
});

} // namespace
