// The tests-and-questionnaires endpoints of the sample school: each
// teacher's bank of disciplines and chapters, the library of tests and
// satisfaction questionnaires with their launches, canned generation of
// mixed questions (formulas, diagram descriptions), saving by endpoint,
// deletions refused while something is filed under a discipline or chapter,
// and the exchange package out and back in. The teacher is the one of the
// bearer token; each keeps a state of their own.
#include "sample_platform.h"

#include <QDateTime>

namespace json = boost::json;
using sample::str;

namespace {

const QString kTeste = QStringLiteral("/cataloage/api_cadre/ai_chestionar_v3.php");
const QString kSatisfactie = QStringLiteral("/cataloage/api_cadre/ai_chestionar_satisfactie.php");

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

json::array &list(json::object &b, const char *key)
{
    json::value &v = b[key];
    if (!v.is_array())
        v = json::array();
    return v.as_array();
}

qint64 nextId(json::object &b)
{
    const qint64 id = b["next_id"].to_number<qint64>();
    b["next_id"] = id + 1;
    return id;
}

qint64 bodyInt(const fake::Request &r, const char *key) { return r.bodyText(key).toLongLong(); }
QString text(const json::object &o, const char *key) { return sample::text(o.if_contains(key)); }

fake::Reply done(const json::value &data = json::object()) { return sample::ok(data); }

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
    for (json::value &d : list(b, "discipline")) {
        for (json::value &c : list(d.as_object(), "capitole")) {
            if (c.as_object()["id"].to_number<qint64>() == id)
                return {&d.as_object(), &c.as_object()};
        }
    }
    return {nullptr, nullptr};
}

bool holdsQuestionnaires(json::object &b, const QString &disciplina, const std::optional<QString> &capitol)
{
    for (const json::value &v : list(b, "biblioteca")) {
        const json::object &c = v.as_object();
        if (text(c, "disciplina") == disciplina && (!capitol || text(c, "capitol") == *capitol))
            return true;
    }
    return false;
}

json::object libraryEntry(const json::object &c)
{
    json::object o;
    for (const char *k : {"id", "titlu", "disciplina", "capitol", "descriere", "tip_chestionar", "creat_la"}) {
        if (const json::value *v = c.if_contains(k))
            o[k] = *v;
    }
    const json::value *q = c.if_contains("intrebari");
    o["nr_intrebari"] = q && q->is_array() ? qint64(q->as_array().size()) : qint64(0);
    o["activ"] = 1;
    return o;
}

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

json::array generated(const json::array &canned, qint64 n)
{
    json::array out;
    for (qint64 i = 0; i < n && !canned.empty(); ++i)
        out.push_back(canned[size_t(i) % canned.size()]);
    return out;
}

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
        for (auto it = caps.begin(); it != caps.end(); ++it) {
            if (it->as_object()["id"].to_number<qint64>() == id) {
                caps.erase(it);
                break;
            }
        }
        return done();
    });
}

void installLibrary(SamplePlatform &p)
{
    p.handle(kTeste, QStringLiteral("get_biblioteca"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array out;
        for (const json::value &v : list(bank(r, sp), "biblioteca"))
            out.push_back(libraryEntry(v.as_object()));
        return done(out);
    });
    p.handle(kTeste, QStringLiteral("get_trimiteri"), [](const fake::Request &r, SamplePlatform &sp) {
        return done(list(bank(r, sp), "trimiteri"));
    });
    p.handle(kTeste, QStringLiteral("delete_chestionar"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object &b = bank(r, sp);
        json::array &lib = list(b, "biblioteca");
        const qint64 id = bodyInt(r, "chestionar_id");
        for (auto it = lib.begin(); it != lib.end(); ++it) {
            if (it->as_object()["id"].to_number<qint64>() != id)
                continue;
            lib.erase(it);
            json::array &tri = list(b, "trimiteri");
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
        json::object pachet;
        pachet["format"] = "velatro3_chestionar";
        pachet["versiune"] = 1;
        pachet["exportat_la"] = str(now());
        pachet["disciplina_sursa"] = (*c)["disciplina"];
        pachet["capitol_sursa"] = (*c)["capitol"];
        pachet["chestionar"] = json::object{{"titlu", (*c)["titlu"]}, {"descriere", (*c)["descriere"]},
                                            {"tip_chestionar", (*c)["tip_chestionar"]}};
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
        if (r.bodyValue("disciplina_id")) {
            d = findById(list(b, "discipline"), bodyInt(r, "disciplina_id"));
        } else if (!r.bodyText("disciplina_noua").trimmed().isEmpty()) {
            list(b, "discipline").push_back(json::object{{"id", nextId(b)}, {"denumire", str(r.bodyText("disciplina_noua").trimmed())},
                                                         {"capitole", json::array()}});
            d = &list(b, "discipline").back().as_object();
        }
        if (!d)
            return sample::refused(QStringLiteral("Alegeți disciplina."));
        QString capitol;
        if (r.bodyValue("capitol_id")) {
            auto [cd, c] = findCapitol(b, bodyInt(r, "capitol_id"));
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
        c["descriere"] = meta && meta->if_contains("descriere") ? meta->at("descriere") : json::value(nullptr);
        c["tip_chestionar"] = meta && meta->if_contains("tip_chestionar") ? meta->at("tip_chestionar") : json::value("test_cunostinte");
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
        json::array pool;
        for (const json::value &q : canned) {
            if (tip == QLatin1String("mix") || sample::text(q.as_object().if_contains("tip_intrebare")) == tip)
                pool.push_back(q);
        }
        return done(json::object{{"intrebari", generated(pool, bodyInt(r, "nr_intrebari"))}});
    });
    p.handle(kTeste, QStringLiteral("salveaza"), [](const fake::Request &r, SamplePlatform &sp) { return save(r, sp, "test_cunostinte"); });
    p.handle(kSatisfactie, QStringLiteral("genereaza"), [](const fake::Request &r, SamplePlatform &sp) {
        if (r.bodyText("tema").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Tema este obligatorie."));
        return done(json::object{{"intrebari", generated(list(bank(r, sp), "generare_satisfactie"), bodyInt(r, "nr_intrebari"))}});
    });
    p.handle(kSatisfactie, QStringLiteral("salveaza"), [](const fake::Request &r, SamplePlatform &sp) { return save(r, sp, "satisfactie"); });
}

void install(SamplePlatform &p)
{
    installBank(p);
    installLibrary(p);
    installGeneration(p);
}

SamplePlatform::Module reg("chestionare", install);

} // namespace
