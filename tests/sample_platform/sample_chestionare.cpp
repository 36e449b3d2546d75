// The tests-and-questionnaires endpoints of the sample school: each
// teacher's bank of disciplines and chapters, the library of tests and
// satisfaction questionnaires with their launches, canned generation of
// mixed questions (formulas, diagram descriptions), saving by endpoint,
// deletions refused while something is filed under a discipline or chapter,
// and the exchange package out and back in. The teacher is the one of the
// bearer token; each keeps a state of their own.
#include "sample_platform.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>

namespace json = boost::json;
using sample::str;

namespace {

const QString kTeste = QStringLiteral("/cataloage/api_cadre/ai_chestionar_v3.php");
// This endpoint answers only generation, saving, the report and the centraliser data. Satisfaction
// questionnaires share the library with the tests, so listing, launching, editing and deleting
// them go through kTeste.
const QString kSatisfactie = QStringLiteral("/cataloage/api_cadre/ai_chestionar_satisfactie.php");

// Returns the state of the account behind the request, loading the fixture on its first request,
// so one teacher's changes are not seen by another. Handlers call this on each request rather than
// keep the reference, because adding another account to the object can move the existing values.
json::object &bank(const fake::Request &r, SamplePlatform &sp)
{
    json::value &all = sp.state["chestionare"];
    if (!all.is_object())
        all = json::object();
    const std::string account = sp.accountOf(r).toStdString();
    json::value &mine = all.as_object()[account];
    if (!mine.is_object())
        mine = SamplePlatform::fixture(QStringLiteral("chestionare.json"));
    return mine.as_object();
}

// Fetches an array member and turns a missing or differently typed one into an empty array, so
// callers can loop over it or append without a check. The reference points into b; inserting a new
// key into b may move it, so it has to be taken again after that.
json::array &list(json::object &b, const char *key)
{
    json::value &v = b[key];
    if (!v.is_array())
        v = json::array();
    return v.as_array();
}

// One counter numbers everything new in a bank: disciplines, chapters, questionnaires, launches,
// questions and options. With next_id at 400 the call returns 400 and stores 401. The fixture has
// to bring a numeric next_id, as to_number throws on anything else.
qint64 nextId(json::object &b)
{
    const qint64 id = b["next_id"].to_number<qint64>();
    b["next_id"] = id + 1;
    return id;
}

qint64 bodyInt(const fake::Request &r, const char *key) { return r.bodyText(key).toLongLong(); }
QString text(const json::object &o, const char *key) { return sample::text(o.if_contains(key)); }

fake::Reply done(const json::value &data = json::object()) { return sample::ok(data); }

// Returns the first entry with the id, or nullptr. The pointer goes into the array's own storage:
// changes through it are kept, but adding to or erasing from the array can make it invalid.
// Entries that are no objects are skipped, while an object without a numeric id makes to_number
// throw.
json::object *findById(json::array &a, qint64 id)
{
    for (json::value &v : a) {
        if (v.is_object() && v.as_object()["id"].to_number<qint64>() == id)
            return &v.as_object();
    }
    return nullptr;
}

// The discipline holding the chapter, and the chapter.
std::pair<json::object *, json::object *> findCapitol(json::object &b, qint64 id)
{
    // Chapters are nested in their disciplines and a chapter id arrives alone, so every discipline
    // is searched. Either both pointers are set or both are null, which lets callers test the
    // chapter before using the discipline.
    for (json::value &d : list(b, "discipline")) {
        for (json::value &c : list(d.as_object(), "capitole")) {
            if (c.as_object()["id"].to_number<qint64>() == id)
                return {&d.as_object(), &c.as_object()};
        }
    }
    return {nullptr, nullptr};
}

// Library entries carry the names of their discipline and chapter, not ids, so the match is by
// exact, case-sensitive text. Without a chapter any entry under the discipline counts; with one,
// both names have to agree, since two disciplines can each have a chapter of the same name.
bool holdsQuestionnaires(json::object &b, const QString &disciplina, const std::optional<QString> &capitol)
{
    for (const json::value &v : list(b, "biblioteca")) {
        const json::object &c = v.as_object();
        if (text(c, "disciplina") == disciplina && (!capitol || text(c, "capitol") == *capitol))
            return true;
    }
    return false;
}

// Declared ahead for libraryEntry, which passes make as false: listing the library must not create
// stored questions for entries that were never opened in the editor.
json::array *detailOf(json::object &b, qint64 id, bool make);

json::object libraryEntry(json::object &b, const json::object &c)
{
    json::object o;
    for (const char *k : {"id", "titlu", "disciplina", "capitol", "descriere", "tip_chestionar", "creat_la"}) {
        if (const json::value *v = c.if_contains(k))
            o[k] = *v;
    }
    const json::value *q = c.if_contains("intrebari");
    o["nr_intrebari"] = q && q->is_array() ? qint64(q->as_array().size()) : qint64(0);
    // Once an entry has stored questions, their number replaces that of the generated list. A test
    // saved with 5 questions shows 5; after it is opened in the editor and one question is added,
    // the stored list has 6 and the library shows 6.
    if (const json::array *d = detailOf(b, c.at("id").to_number<qint64>(), false))
        o["nr_intrebari"] = qint64(d->size());
    o["activ"] = 1;
    return o;
}

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Repeats the canned questions in turn until n are collected: with 3 canned and n at 5 the indexes
// are 0, 1, 2, 0, 1. An empty pool or an n of zero or less gives an empty list; testing for the
// empty pool also keeps the remainder from dividing by zero.
json::array generated(const json::array &canned, qint64 n)
{
    json::array out;
    for (qint64 i = 0; i < n && !canned.empty(); ++i)
        out.push_back(canned[size_t(i) % canned.size()]);
    return out;
}

// Shared by both endpoints; kind is the only difference and becomes the entry's tip_chestionar.
// The title is checked before nextId, so a refused save uses up no id. The questions are stored as
// they came, and detailOf turns them into editable ones when the editor first needs them.
fake::Reply save(const fake::Request &r, SamplePlatform &sp, const char *kind)
{
    json::object &b = bank(r, sp);
    const QString titlu = r.bodyText("titlu").trimmed();
    if (titlu.isEmpty())
        return sample::refused(QStringLiteral("Titlul este obligatoriu."));
    json::object c;
    const qint64 id = nextId(b);
    c["id"] = id;
    c["titlu"] = str(titlu);
    c["disciplina"] = str(r.bodyText("disciplina"));
    c["capitol"] = str(r.bodyText("capitol"));
    c["descriere"] = nullptr;
    c["tip_chestionar"] = kind;
    c["creat_la"] = str(now());
    const json::value *q = r.bodyValue("intrebari");
    c["intrebari"] = q && q->is_array() ? *q : json::array();
    list(b, "biblioteca").push_back(std::move(c));
    return done(json::object{{"chestionar_id", id}});
}

// Handlers for the disciplines and their chapters. The library refers to both by name, hence two
// duties here: a rename is carried over to the library entries, and a deletion is refused while an
// entry still uses the name.
void installBank(SamplePlatform &p)
{
    p.handle(kTeste, QStringLiteral("get_discipline"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array out;
        for (const json::value &d : list(bank(r, sp), "discipline"))
            out.push_back(json::object{{"id", d.as_object().at("id")}, {"denumire", d.as_object().at("denumire")}});
        return done(json::object{{"discipline", out}});
    });
    p.handle(kTeste, QStringLiteral("get_capitole"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object *d = findById(list(bank(r, sp), "discipline"), bodyInt(r, "disciplina_id"));
        return done(json::object{{"capitole", d ? list(*d, "capitole") : json::array()}});
    });
    p.handle(kTeste, QStringLiteral("add_disciplina"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        const QString name = r.bodyText("denumire").trimmed();
        if (name.isEmpty())
            return sample::refused(QStringLiteral("Denumirea este obligatorie."));
        // The trimmed name is compared without regard to case, so with Algebra in the bank a
        // request for algebra is refused. The check runs before nextId and the insertion, which
        // leaves the bank untouched on refusal.
        for (const json::value &d : list(b, "discipline")) {
            if (text(d.as_object(), "denumire").compare(name, Qt::CaseInsensitive) == 0)
                return sample::refused(QStringLiteral("Disciplina există deja."));
        }
        const qint64 id = nextId(b);
        list(b, "discipline").push_back(json::object{{"id", id}, {"denumire", str(name)}, {"capitole", json::array()}});
        return done(json::object{{"id", id}});
    });
    p.handle(kTeste, QStringLiteral("update_disciplina"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        json::object *d = findById(list(b, "discipline"), bodyInt(r, "disciplina_id"));
        if (!d)
            return sample::refused(QStringLiteral("Disciplina nu există."));
        // The old name has to be taken before it is overwritten, as it is the only link to the
        // library entries that must follow.
        const QString old = text(*d, "denumire");
        (*d)["denumire"] = str(r.bodyText("denumire"));
        // The library names its entries' disciplines: they follow the rename.
        for (json::value &v : list(b, "biblioteca")) {
            if (text(v.as_object(), "disciplina") == old)
                v.as_object()["disciplina"] = str(r.bodyText("denumire"));
        }
        return done();
    });
    p.handle(kTeste, QStringLiteral("delete_disciplina"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        json::array &disc = list(b, "discipline");
        const qint64 id = bodyInt(r, "disciplina_id");
        for (auto it = disc.begin(); it != disc.end(); ++it) {
            if (it->as_object()["id"].to_number<qint64>() != id)
                continue;
            if (holdsQuestionnaires(b, text(it->as_object(), "denumire"), std::nullopt))
                return sample::refused(QStringLiteral("Disciplina are chestionare asociate și nu poate fi ștearsă."));
            disc.erase(it);
            return done();
        }
        return sample::refused(QStringLiteral("Disciplina nu există."));
    });
    p.handle(kTeste, QStringLiteral("add_capitol"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        json::object *d = findById(list(b, "discipline"), bodyInt(r, "disciplina_id"));
        const QString name = r.bodyText("denumire").trimmed();
        if (!d)
            return sample::refused(QStringLiteral("Disciplina nu există."));
        if (name.isEmpty())
            return sample::refused(QStringLiteral("Denumirea este obligatorie."));
        const qint64 id = nextId(b);
        list(*d, "capitole").push_back(json::object{{"id", id}, {"denumire", str(name)}});
        return done(json::object{{"id", id}});
    });
    p.handle(kTeste, QStringLiteral("update_capitol"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        auto [d, c] = findCapitol(b, bodyInt(r, "capitol_id"));
        if (!c)
            return sample::refused(QStringLiteral("Capitolul nu există."));
        const QString old = text(*c, "denumire");
        (*c)["denumire"] = str(r.bodyText("denumire"));
        for (json::value &v : list(b, "biblioteca")) {
            json::object &q = v.as_object();
            // Both names are compared: another discipline may have a chapter with the same name,
            // and its questionnaires must keep theirs. Only the chapter was renamed, so the
            // discipline's current name is the right one to compare with.
            if (text(q, "disciplina") == text(*d, "denumire") && text(q, "capitol") == old)
                q["capitol"] = str(r.bodyText("denumire"));
        }
        return done();
    });
    p.handle(kTeste, QStringLiteral("delete_capitol"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        const qint64 id = bodyInt(r, "capitol_id");
        auto [d, c] = findCapitol(b, id);
        if (!c)
            return sample::refused(QStringLiteral("Capitolul nu există."));
        if (holdsQuestionnaires(b, text(*d, "denumire"), text(*c, "denumire")))
            return sample::refused(QStringLiteral("Capitolul are chestionare asociate și nu poate fi șters."));
        json::array &caps = list(*d, "capitole");
        // findCapitol gives a pointer, while erase wants an iterator, so the chapter is found
        // again by id in the list of its discipline. The loop stops right after erasing, since the
        // iterator is no longer valid.
        for (auto it = caps.begin(); it != caps.end(); ++it) {
            if (it->as_object()["id"].to_number<qint64>() == id) {
                caps.erase(it);
                break;
            }
        }
        return done();
    });
}

// Launches: the classes a launch can go to (two share a student, one has a
// student without a personal code), their students, the launch itself
// (recorded and listed, counting the students reached), extension, edit,
// deletion (the finished launch of "Fracții" is refused) and the witness
// PDF of a launch.
void installLaunches(SamplePlatform &p)
{
    p.handle(kTeste, QStringLiteral("get_clase_lansare"),
             [](const fake::Request &r, SamplePlatform &sp) { return done(list(bank(r, sp), "clase_lansare")); });
    p.handle(kTeste, QStringLiteral("get_elevi_clasa"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        // The students are kept in an object keyed by class id, so the id is used as text here.
        // The contains check below matters because operator[] on an unknown class would add a null
        // entry to the state.
        const std::string id = r.bodyText("id_clasa").toStdString();
        json::value &all = b["elevi_clase"];
        if (!all.is_object() || !all.as_object().contains(id))
            return sample::refused(QStringLiteral("Clasa nu există."));
        return done(all.as_object()[id]);
    });
    p.handle(kTeste, QStringLiteral("lansare_chestionar"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        const qint64 cid = bodyInt(r, "chestionar_id");
        json::object *c = findById(list(b, "biblioteca"), cid);
        if (!c)
            return sample::refused(QStringLiteral("Chestionarul nu există."));
        const json::value *elevi = r.bodyValue("elevi_selectati");
        const qint64 n = elevi && elevi->is_array() ? qint64(elevi->as_array().size()) : 0;
        if (n == 0)
            return sample::refused(QStringLiteral("Niciun elev în lansare."));
        json::object t;
        const qint64 id = nextId(b);
        t["id"] = id;
        t["chestionar_id"] = cid;
        t["titlu_afisat"] = str(r.bodyText("titlu_afisat"));
        t["nota_profesor"] = str(r.bodyText("nota_profesor"));
        t["incepe_la"] = str(r.bodyText("incepe_la"));
        t["expira_la"] = str(r.bodyText("expira_la"));
        t["parola"] = str(r.bodyText("parola"));
        // Title and kind are copied from the questionnaire, so the launch keeps the title it was
        // sent out with even if the questionnaire is renamed later.
        t["chestionar_titlu"] = (*c)["titlu"];
        t["tip_chestionar"] = (*c)["tip_chestionar"];
        t["nr_destinatari"] = n;
        t["nr_lucrari_trimise"] = 0;
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Comparing text works as comparing times because the layout runs from year to second with
        // fixed widths; the times in the request need that same layout. On one day, a window from
        // 09:00:00 to 10:00:00 gives 1 at 09:30:00 and 0 at 10:00:01, and both bounds are
        // included.
        t["este_activa"] = r.bodyText("incepe_la") <= now && now <= r.bodyText("expira_la") ? 1 : 0;
        t["pdf_martor"] = str(QStringLiteral("/cataloage/api_cadre/pdf_martor.php?trimitere=") + QString::number(id));
        // Put at the front, so get_trimiteri, which returns the list as stored, shows the newest
        // launch first.
        list(b, "trimiteri").insert(list(b, "trimiteri").begin(), std::move(t));
        return done(json::object{{"nr_destinatari", n}, {"trimitere_id", id}});
    });
    p.handle(kTeste, QStringLiteral("prelungeste_trimitere"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object *t = findById(list(bank(r, sp), "trimiteri"), bodyInt(r, "trimitere_id"));
        if (!t)
            return sample::refused(QStringLiteral("Lansarea nu există."));
        (*t)["expira_la"] = str(r.bodyText("expira_la"));
        return done();
    });
    p.handle(kTeste, QStringLiteral("edit_trimitere"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object *t = findById(list(bank(r, sp), "trimiteri"), bodyInt(r, "trimitere_id"));
        if (!t)
            return sample::refused(QStringLiteral("Lansarea nu există."));
        // Only the fields present in the request are written. Presence is tested on the value and
        // not on its text, so a password sent empty clears the old one, while a request without
        // the field leaves it alone.
        for (const char *k : {"titlu_afisat", "nota_profesor", "parola", "incepe_la", "expira_la"}) {
            if (r.bodyValue(k))
                (*t)[k] = str(r.bodyText(k));
        }
        return done();
    });
    p.handle(kTeste, QStringLiteral("delete_trimitere"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array &tri = list(bank(r, sp), "trimiteri");
        const qint64 id = bodyInt(r, "trimitere_id");
        if (id == 301)
            return sample::refused(QStringLiteral("Lansarea are lucrări arhivate și nu poate fi ștearsă."));
        for (auto it = tri.begin(); it != tri.end(); ++it) {
            if (it->as_object()["id"].to_number<qint64>() == id) {
                tri.erase(it);
                return done();
            }
        }
        return sample::refused(QStringLiteral("Lansarea nu există."));
    });
    p.handle(
        QStringLiteral("/cataloage/api_cadre/pdf_martor.php"), QString(),
        [](const fake::Request &, SamplePlatform &) {
            static const QByteArray pdf =
                "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
            return fake::Reply::bytes(pdf, "application/pdf");
        },
        true);
}

void installLibrary(SamplePlatform &p)
{
    p.handle(kTeste, QStringLiteral("get_biblioteca"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array out;
        for (const json::value &v : list(bank(r, sp), "biblioteca"))
            out.push_back(libraryEntry(bank(r, sp), v.as_object()));
        return done(out);
    });
    p.handle(kTeste, QStringLiteral("get_trimiteri"),
             [](const fake::Request &r, SamplePlatform &sp) { return done(list(bank(r, sp), "trimiteri")); });
    installLaunches(p);
    p.handle(kTeste, QStringLiteral("delete_chestionar"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        json::array &lib = list(b, "biblioteca");
        const qint64 id = bodyInt(r, "chestionar_id");
        for (auto it = lib.begin(); it != lib.end(); ++it) {
            if (it->as_object()["id"].to_number<qint64>() != id)
                continue;
            lib.erase(it);
            json::array &tri = list(b, "trimiteri");
            // The launches of the deleted questionnaire go as well, so none is left pointing at a
            // missing entry. erase returns the position after the removed launch, and t + 1 is
            // used only when nothing was removed; stepping on after an erase would skip a launch.
            for (auto t = tri.begin(); t != tri.end();)
                t = t->as_object()["chestionar_id"].to_number<qint64>() == id ? tri.erase(t) : t + 1;
            return done();
        }
        return sample::refused(QStringLiteral("Chestionarul nu există."));
    });
    p.handle(kTeste, QStringLiteral("export_chestionar"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object *c = findById(list(bank(r, sp), "biblioteca"), bodyInt(r, "chestionar_id"));
        if (!c)
            return sample::refused(QStringLiteral("Chestionarul nu există."));
        // The package names its source discipline and chapter by text and leaves out their ids,
        // which mean nothing in another teacher's bank. The format marker is what
        // import_chestionar checks before it reads the rest.
        json::object pachet;
        pachet["format"] = "velatro3_chestionar";
        pachet["versiune"] = 1;
        pachet["exportat_la"] = str(now());
        pachet["disciplina_sursa"] = (*c)["disciplina"];
        pachet["capitol_sursa"] = (*c)["capitol"];
        pachet["chestionar"] =
            json::object{{"titlu", (*c)["titlu"]}, {"descriere", (*c)["descriere"]}, {"tip_chestionar", (*c)["tip_chestionar"]}};
        pachet["intrebari"] = (*c)["intrebari"];
        return done(pachet);
    });
    p.handle(kTeste, QStringLiteral("import_chestionar"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        const json::value *pv = r.bodyValue("pachet");
        if (!pv || !pv->is_object() || sample::text(pv->as_object().if_contains("format")) != QLatin1String("velatro3_chestionar"))
            return sample::refused(QStringLiteral("Pachetul nu este un chestionar VELATRO."));
        const json::object &pachet = pv->as_object();
        json::object *d = nullptr;
        // The target discipline is either an existing one, given by id, or a new one, given by
        // name; the id wins when both are sent. An unknown id and no choice at all both leave d
        // null and end in the same refusal.
        if (r.bodyValue("disciplina_id")) {
            d = findById(list(b, "discipline"), bodyInt(r, "disciplina_id"));
        } else if (!r.bodyText("disciplina_noua").trimmed().isEmpty()) {
            list(b, "discipline")
                .push_back(json::object{{"id", nextId(b)},
                                        {"denumire", str(r.bodyText("disciplina_noua").trimmed())},
                                        {"capitole", json::array()}});
            d = &list(b, "discipline").back().as_object();
        }
        if (!d)
            return sample::refused(QStringLiteral("Alegeți disciplina."));
        QString capitol;
        if (r.bodyValue("capitol_id")) {
            auto [cd, c] = findCapitol(b, bodyInt(r, "capitol_id"));
            // Both pointers go into the discipline array of the same bank, so comparing addresses
            // is enough to tell whether the chapter belongs to the chosen discipline.
            if (!c || cd != d)
                return sample::refused(QStringLiteral("Capitolul nu aparține disciplinei."));
            capitol = text(*c, "denumire");
        } else if (!r.bodyText("capitol_noua").trimmed().isEmpty()) {
            capitol = r.bodyText("capitol_noua").trimmed();
            list(*d, "capitole").push_back(json::object{{"id", nextId(b)}, {"denumire", str(capitol)}});
        } else {
            return sample::refused(QStringLiteral("Alegeți capitolul."));
        }
        const json::object *meta = pachet.if_contains("chestionar") && pachet.at("chestionar").is_object()
                                       ? &pachet.at("chestionar").as_object()
                                       : nullptr;
        // The title comes from the request, else from the package, else from a fixed text, so the
        // new entry is never stored with an empty one.
        QString titlu = r.bodyText("titlu").trimmed();
        if (titlu.isEmpty())
            titlu = meta ? text(*meta, "titlu") : QString();
        if (titlu.isEmpty())
            titlu = QStringLiteral("Chestionar importat");
        json::object c;
        const qint64 id = nextId(b);
        c["id"] = id;
        c["titlu"] = str(titlu);
        c["disciplina"] = (*d)["denumire"];
        c["capitol"] = str(capitol);
        // A package may come without these fields: the description then becomes null and the kind
        // falls back to test_cunostinte, the one the test endpoint saves with.
        c["descriere"] = meta && meta->if_contains("descriere") ? meta->at("descriere") : json::value(nullptr);
        c["tip_chestionar"] = meta && meta->if_contains("tip_chestionar") ? meta->at("tip_chestionar")
                                                                          : json::value("test_cunostinte");
        c["creat_la"] = str(now());
        const json::value *q = pachet.if_contains("intrebari");
        c["intrebari"] = q && q->is_array() ? *q : json::array();
        const qint64 n = qint64(c["intrebari"].as_array().size());
        list(b, "biblioteca").push_back(std::move(c));
        return done(json::object{{"chestionar_id", id}, {"nr_intrebari", n}});
    });
}

void installGeneration(SamplePlatform &p)
{
    p.handle(kTeste, QStringLiteral("genereaza"), [](const fake::Request &r, SamplePlatform &sp) {
        if (r.bodyText("tema").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Tema este obligatorie."));
        const json::array &canned = list(bank(r, sp), "generare_test");
        const QString tip = r.bodyText("tip_intrebare");
        // The pool holds the canned questions of the requested kind, or all of them for mix. With
        // 2 of a kind and 3 requested, generated returns the first, the second and the first
        // again; a kind with none gives an empty list and still a success.
        json::array pool;
        for (const json::value &q : canned) {
            if (tip == QLatin1String("mix") || sample::text(q.as_object().if_contains("tip_intrebare")) == tip)
                pool.push_back(q);
        }
        return done(json::object{{"intrebari", generated(pool, bodyInt(r, "nr_intrebari"))}});
    });
    p.handle(kTeste, QStringLiteral("salveaza"),
             [](const fake::Request &r, SamplePlatform &sp) { return save(r, sp, "test_cunostinte"); });
    p.handle(kSatisfactie, QStringLiteral("genereaza"), [](const fake::Request &r, SamplePlatform &sp) {
        if (r.bodyText("tema").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Tema este obligatorie."));
        return done(json::object{{"intrebari", generated(list(bank(r, sp), "generare_satisfactie"), bodyInt(r, "nr_intrebari"))}});
    });
    p.handle(kSatisfactie, QStringLiteral("salveaza"),
             [](const fake::Request &r, SamplePlatform &sp) { return save(r, sp, "satisfactie"); });
}

// --- the editor: stored questions, options and images ---

json::array *detailOf(json::object &b, qint64 id, bool make)
{
    // Questions live in two shapes: as generated in the library entry, and as stored ones under
    // detalii, keyed by questionnaire id. The first call with make set converts the former into
    // the latter; from then on the stored list is returned as it is, so edits are not overwritten
    // by another conversion. With make unset an unconverted questionnaire gives nullptr.
    json::value &all = b["detalii"];
    if (!all.is_object())
        all = json::object();
    const std::string key = std::to_string(id);
    if (json::value *v = all.as_object().if_contains(key))
        return &v->as_array();
    if (!make)
        return nullptr;
    // A questionnaire saved from generated questions gets them as stored questions.
    json::array out;
    json::object *c = findById(list(b, "biblioteca"), id);
    if (c && (*c)["intrebari"].is_array()) {
        qint64 ord = 1;
        for (const json::value &v : (*c)["intrebari"].as_array()) {
            const json::object &g = v.as_object();
            // Conversion renames fields, punctaj to punctaj_intrebare here and variante with text
            // to optiuni with eticheta below, and hands out the ids by which the editor addresses
            // single questions and options. Missing fields get defaults: an empty text, radio and
            // 1 point.
            json::object q{{"id", nextId(b)},
                           {"enunt", g.contains("enunt") ? g.at("enunt") : json::value("")},
                           {"tip_intrebare", g.contains("tip_intrebare") ? g.at("tip_intrebare") : json::value("radio")},
                           {"ordinea", ord++},
                           {"punctaj_intrebare", g.contains("punctaj") ? g.at("punctaj") : json::value(1)},
                           {"are_imagine", 0}};
            json::array opts;
            if (const json::value *vs = g.if_contains("variante"); vs && vs->is_array()) {
                for (const json::value &vv : vs->as_array()) {
                    const json::object &va = vv.as_object();
                    // este_corecta changes from a JSON boolean to 1 or 0. Only a true boolean
                    // gives 1; a missing field, a false or a value of another type gives 0.
                    json::object o{{"id", nextId(b)},
                                   {"eticheta", va.contains("text") ? va.at("text") : json::value("")},
                                   {"este_corecta", va.contains("este_corecta") && va.at("este_corecta").is_bool()
                                                            && va.at("este_corecta").as_bool()
                                                        ? 1
                                                        : 0},
                                   {"are_imagine", 0},
                                   {"necesita_text", 0}};
                    if (va.contains("punctaj_satisfactie"))
                        o["punctaj_satisfactie"] = va.at("punctaj_satisfactie");
                    opts.push_back(std::move(o));
                }
            }
            q["optiuni"] = std::move(opts);
            out.push_back(std::move(q));
        }
    }
    // out is moved into the state, so the result is looked up again under its key; a pointer to
    // the local array would dangle.
    all.as_object()[key] = std::move(out);
    return &all.as_object()[key].as_array();
}

// The question (and its questionnaire's list) of a question id.
json::object *findIntrebare(json::object &b, qint64 id, json::array **owner = nullptr)
{
    // Searches the stored questions of all questionnaires in the bank, as a question id arrives
    // without its questionnaire. Questions of a questionnaire that detailOf has not converted yet
    // are not under detalii and so are not found. owner is set only on success and is needed for
    // erasing.
    json::value &all = b["detalii"];
    if (!all.is_object())
        return nullptr;
    for (auto &kv : all.as_object()) {
        for (json::value &q : kv.value().as_array()) {
            if (q.as_object()["id"].to_number<qint64>() == id) {
                if (owner)
                    *owner = &kv.value().as_array();
                return &q.as_object();
            }
        }
    }
    return nullptr;
}

// The same search one level deeper, through the options of each stored question; a question whose
// optiuni is no array is passed over. Here owner is the option array of the question found, the
// one eraseId has to work on.
json::object *findOptiune(json::object &b, qint64 id, json::array **owner = nullptr)
{
    json::value &all = b["detalii"];
    if (!all.is_object())
        return nullptr;
    for (auto &kv : all.as_object()) {
        for (json::value &q : kv.value().as_array()) {
            json::value &opts = q.as_object()["optiuni"];
            if (!opts.is_array())
                continue;
            for (json::value &o : opts.as_array()) {
                if (o.as_object()["id"].to_number<qint64>() == id) {
                    if (owner)
                        *owner = &opts.as_array();
                    return &o.as_object();
                }
            }
        }
    }
    return nullptr;
}

// Removes the first entry with the id and keeps the order of the rest. It returns at once, as
// erase invalidates the iterator. Pointers from findIntrebare or findOptiune into the same array
// must not be used afterwards.
bool eraseId(json::array &a, qint64 id)
{
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (it->as_object()["id"].to_number<qint64>() == id) {
            a.erase(it);
            return true;
        }
    }
    return false;
}

// The stored pictures; the two of the fixture are drawn on first use.
json::object &images(json::object &b)
{
    // Pictures are kept apart from the questions, keyed by kind and id, such as enunt:9001 or
    // optiune:9103; storeImage leaves only a flag and a MIME type in the question or option. The
    // drawn pair is one PNG and one SVG, so both a raster and a vector picture can be fetched.
    json::value &v = b["imagini"];
    if (!v.is_object()) {
        QImage img(160, 90, QImage::Format_RGB32);
        img.fill(QColor(0xE3, 0xF2, 0xFD));
        {
            QPainter p(&img);
            p.setPen(QPen(QColor(0x15, 0x65, 0xC0), 4));
            p.drawEllipse(QRect(20, 15, 60, 60));
            p.drawLine(90, 45, 140, 45);
        }
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
                               "<rect x=\"10\" y=\"10\" width=\"180\" height=\"80\" fill=\"#c8e6c9\" stroke=\"#2e7d32\" stroke-width=\"4\"/>"
                               "<circle cx=\"100\" cy=\"50\" r=\"25\" fill=\"#43a047\"/></svg>";
        v = json::object{{"enunt:9001", json::object{{"b64", png.toBase64().constData()}, {"mime", "image/png"}}},
                         {"optiune:9103", json::object{{"b64", svg.toBase64().constData()}, {"mime", "image/svg+xml"}}}};
    }
    return v.as_object();
}

// Serves the picture of a question or of an option; intrebare picks the id field, the lookup, the
// key prefix and the MIME field together. The target has to exist first, so no picture is stored
// for an unknown id.
fake::Reply storeImage(const fake::Request &r, SamplePlatform &sp, bool intrebare)
{
    json::object &b = bank(r, sp);
    const qint64 id = bodyInt(r, intrebare ? "intrebare_id" : "optiune_id");
    json::object *target = intrebare ? findIntrebare(b, id) : findOptiune(b, id);
    if (!target)
        return sample::refused(intrebare ? QStringLiteral("Întrebarea nu există.") : QStringLiteral("Opțiunea nu există."));
    const std::string key = (intrebare ? "enunt:" : "optiune:") + std::to_string(id);
    const char *mimeKey = intrebare ? "enunt_imagine_mime" : "optiune_imagine_mime";
    const json::value *del = r.bodyValue("delete_imagine");
    // Only a true boolean deletes, and then any bytes sent along are ignored. Picture, flag and
    // MIME type are cleared together so that they keep agreeing.
    if (del && del->is_bool() && del->as_bool()) {
        images(b).erase(key);
        (*target)["are_imagine"] = 0;
        (*target)[mimeKey] = nullptr;
        return done();
    }
    // fromBase64 skips characters outside its alphabet, so the refusal below is for text that
    // decodes to nothing at all. The size limit applies to the decoded bytes, not the longer
    // base64 text: 204800 (200 times 1024) pass, 204801 do not.
    const QByteArray bytes = QByteArray::fromBase64(r.bodyText("imagine_base64").toLatin1());
    if (bytes.isEmpty())
        return sample::refused(QStringLiteral("Imaginea lipsește."));
    if (bytes.size() > 204800)
        return sample::refused(QStringLiteral("Imaginea depășește 200 KB."));
    images(b)[key] = json::object{{"b64", str(r.bodyText("imagine_base64"))}, {"mime", str(r.bodyText("imagine_mime"))}};
    (*target)["are_imagine"] = 1;
    (*target)[mimeKey] = str(r.bodyText("imagine_mime"));
    return done();
}

// Builds an option on top of o, taken by value: a new option passes in just its id and flag, an
// update passes the stored one, so id and picture fields survive. The score and valoare are
// removed when the request lacks them, so an update has to send the complete option, not a part.
json::object optionFrom(const fake::Request &r, json::object o)
{
    o["eticheta"] = str(r.bodyText("eticheta"));
    o["este_corecta"] = bodyInt(r, "este_corecta");
    o["necesita_text"] = bodyInt(r, "necesita_text");
    if (const json::value *p = r.bodyValue("punctaj_satisfactie"))
        o["punctaj_satisfactie"] = *p;
    else
        o.erase("punctaj_satisfactie");
    if (r.bodyValue("valoare"))
        o["valoare"] = str(r.bodyText("valoare"));
    else
        o.erase("valoare");
    return o;
}

void installEditor(SamplePlatform &p)
{
    p.handle(kTeste, QStringLiteral("get_chestionar_detaliu"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        const qint64 id = bodyInt(r, "chestionar_id");
        json::object *c = findById(list(b, "biblioteca"), id);
        if (!c)
            return sample::refused(QStringLiteral("Chestionarul nu există."));
        json::object d{{"id", id},
                       {"titlu", (*c)["titlu"]},
                       {"descriere", (*c)["descriere"]},
                       {"tip_chestionar", (*c)["tip_chestionar"]},
                       {"disciplina_denumire", (*c)["disciplina"]},
                       {"capitol_denumire", (*c)["capitol"]}};
        // Opening a questionnaire is what creates its stored questions. With make set detailOf
        // does not return null, so the result can be dereferenced.
        d["intrebari"] = *detailOf(b, id, true);
        return done(d);
    });
    p.handle(kTeste, QStringLiteral("update_chestionar"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object *c = findById(list(bank(r, sp), "biblioteca"), bodyInt(r, "chestionar_id"));
        if (!c)
            return sample::refused(QStringLiteral("Chestionarul nu există."));
        if (r.bodyText("titlu").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Titlul este obligatoriu."));
        (*c)["titlu"] = str(r.bodyText("titlu"));
        (*c)["descriere"] = str(r.bodyText("descriere"));
        return done();
    });
    p.handle(kTeste, QStringLiteral("add_intrebare"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        // The library is checked first because detailOf with make set would otherwise create an
        // empty list for an id that has no questionnaire.
        json::array *qs = findById(list(b, "biblioteca"), bodyInt(r, "chestionar_id"))
                              ? detailOf(b, bodyInt(r, "chestionar_id"), true)
                              : nullptr;
        if (!qs)
            return sample::refused(QStringLiteral("Chestionarul nu există."));
        // The new question goes after the highest order number, not after the count: with 1, 2 and
        // 4 left after a deletion it gets 5, where counting would give a second 4. In an empty
        // list it gets 1.
        qint64 ord = 0;
        for (const json::value &q : *qs)
            ord = std::max(ord, q.as_object().at("ordinea").to_number<qint64>());
        const qint64 id = nextId(b);
        qs->push_back(json::object{{"id", id},
                                   {"enunt", str(r.bodyText("enunt"))},
                                   {"tip_intrebare", str(r.bodyText("tip_intrebare"))},
                                   {"ordinea", ord + 1},
                                   {"punctaj_intrebare", *r.bodyValue("punctaj")},
                                   {"are_imagine", 0},
                                   {"obligatorie", 1},
                                   {"optiuni", json::array()}});
        return done(json::object{{"intrebare_id", id}});
    });
    p.handle(kTeste, QStringLiteral("update_intrebare"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object *q = findIntrebare(bank(r, sp), bodyInt(r, "intrebare_id"));
        if (!q)
            return sample::refused(QStringLiteral("Întrebarea nu există."));
        (*q)["enunt"] = str(r.bodyText("enunt"));
        (*q)["tip_intrebare"] = str(r.bodyText("tip_intrebare"));
        (*q)["punctaj_intrebare"] = *r.bodyValue("punctaj");
        return done();
    });
    p.handle(kTeste, QStringLiteral("delete_intrebare"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array *owner = nullptr;
        json::object *q = findIntrebare(bank(r, sp), bodyInt(r, "intrebare_id"), &owner);
        if (!q)
            return sample::refused(QStringLiteral("Întrebarea nu există."));
        // A question with options is refused, so the client has to delete these first. eraseId
        // then works on owner, the list in which findIntrebare found the question.
        if ((*q)["optiuni"].is_array() && !(*q)["optiuni"].as_array().empty())
            return sample::refused(QStringLiteral("Întrebarea are opțiuni; ștergeți-le mai întâi."));
        eraseId(*owner, bodyInt(r, "intrebare_id"));
        return done();
    });
    p.handle(kTeste, QStringLiteral("add_optiune"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        json::object *q = findIntrebare(b, bodyInt(r, "intrebare_id"));
        if (!q)
            return sample::refused(QStringLiteral("Întrebarea nu există."));
        const qint64 id = nextId(b);
        json::value &opts = (*q)["optiuni"];
        if (!opts.is_array())
            opts = json::array();
        opts.as_array().push_back(optionFrom(r, json::object{{"id", id}, {"are_imagine", 0}}));
        return done(json::object{{"optiune_id", id}});
    });
    p.handle(kTeste, QStringLiteral("update_optiune"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object *o = findOptiune(bank(r, sp), bodyInt(r, "optiune_id"));
        if (!o)
            return sample::refused(QStringLiteral("Opțiunea nu există."));
        *o = optionFrom(r, *o);
        return done();
    });
    p.handle(kTeste, QStringLiteral("delete_optiune"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array *owner = nullptr;
        if (!findOptiune(bank(r, sp), bodyInt(r, "optiune_id"), &owner))
            return sample::refused(QStringLiteral("Opțiunea nu există."));
        eraseId(*owner, bodyInt(r, "optiune_id"));
        return done();
    });
    p.handle(kTeste, QStringLiteral("upload_imagine_intrebare"),
             [](const fake::Request &r, SamplePlatform &sp) { return storeImage(r, sp, true); });
    p.handle(kTeste, QStringLiteral("upload_imagine_optiune"),
             [](const fake::Request &r, SamplePlatform &sp) { return storeImage(r, sp, false); });
    // The stored bytes, to a valid token only (the dispatcher checks it).
    p.handle(QStringLiteral("/cataloage/api_cadre/imagine_blob_v3.php"), QString(), [](const fake::Request &r, SamplePlatform &sp) {
        // Builds the same key that storeImage and images use, so tip has to be enunt or optiune:
        // tip enunt with id 9001 asks for enunt:9001. The picture is looked up in the bank of the
        // requesting account alone.
        const std::string key = r.queryValue(QStringLiteral("tip")).toStdString() + ":"
                                + r.queryValue(QStringLiteral("id")).toStdString();
        const json::value *img = images(bank(r, sp)).if_contains(key);
        if (!img)
            return fake::Reply::text("Not found", 404, "text/plain");
        const QByteArray bytes = QByteArray::fromBase64(QByteArray(img->as_object().at("b64").as_string().c_str()));
        return fake::Reply::bytes(bytes, img->as_object().at("mime").as_string().c_str());
    });
}

// Results of a launch: the test launch 302 (two classes, a row without a
// class, without a score or with an unknown state, students' PDFs) and the
// satisfaction launch 304; the satisfaction endpoint's report (a full
// analysis for 304, a nearly empty one otherwise) and centraliser data
// (radio, text and untyped questions, a score that is no number, a student
// without a work, a work answering one question twice).
json::object &resultsFixture(SamplePlatform &sp)
{
    // Loaded once per platform and shared by all accounts, unlike the banks, under a key of its
    // own in the state. The handlers only read from it.
    json::value &v = sp.state["chestionare_rezultate"];
    if (!v.is_object())
        v = SamplePlatform::fixture(QStringLiteral("chestionare_rezultate.json"));
    return v.as_object();
}

// Each table is an object keyed by launch id as text, such as 302. A missing table and a launch
// without an entry both give nullptr, and each caller then sends its own fallback answer.
const json::value *byLaunch(SamplePlatform &sp, const char *table, const fake::Request &r)
{
    const json::value *t = resultsFixture(sp).if_contains(table);
    if (!t || !t->is_object())
        return nullptr;
    return t->as_object().if_contains(r.bodyText("trimitere_id").toStdString());
}

void installResults(SamplePlatform &p)
{
    p.handle(kTeste, QStringLiteral("get_rezultate_trimitere"), [](const fake::Request &r, SamplePlatform &sp) {
        // The launch is looked up in the teacher's own bank first, since the results are shared by
        // all accounts; without this, a deleted launch would still show results. A launch with no
        // recorded results gets empty info and an empty list.
        if (!findById(list(bank(r, sp), "trimiteri"), bodyInt(r, "trimitere_id")))
            return sample::refused(QStringLiteral("Lansarea nu există."));
        if (const json::value *d = byLaunch(sp, "rezultate", r))
            return done(*d);
        return done(json::object{{"info", json::object()}, {"rezultate", json::array()}});
    });
    p.handle(
        QStringLiteral("/cataloage/api_cadre/pdf_lucrare.php"), QString(),
        [](const fake::Request &, SamplePlatform &) {
            static const QByteArray pdf =
                "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
            return fake::Reply::bytes(pdf, "application/pdf");
        },
        true);
    p.handle(kSatisfactie, QStringLiteral("genereaza_raport"), [](const fake::Request &r, SamplePlatform &sp) {
        if (const json::value *d = byLaunch(sp, "raport", r))
            return done(*d);
        return done(resultsFixture(sp)["raport_gol"]);
    });
    p.handle(kSatisfactie, QStringLiteral("get_date_centralizator"), [](const fake::Request &r, SamplePlatform &sp) {
        if (const json::value *d = byLaunch(sp, "centralizator", r))
            return done(*d);
        return done(json::object{{"info", json::object()},
                                 {"intrebari", json::array()},
                                 {"optiuni", json::array()},
                                 {"elevi", json::array()},
                                 {"raspunsuri", json::array()}});
    });
}

void install(SamplePlatform &p)
{
    // These calls only register handlers. No fixture is read until a request arrives, as loading
    // sits in bank and resultsFixture.
    installBank(p);
    installLibrary(p);
    installGeneration(p);
    installEditor(p);
    installResults(p);
}

SamplePlatform::Module reg("chestionare", install);

} // namespace
