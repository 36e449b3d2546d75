// The catalogue administration of the sample school: its classes (one
// whose id and count are no numbers, one of another year), the students of
// each class with their blocking, movements and accounts, the exit reasons
// and the absence regime. Every write is kept, so a student added changes
// the class's count (one who left stays listed and counted); one CNP is refused, and so is
// a class of another unit.
#include "sample_platform.h"

#include <functional>
#include <memory>

namespace json = boost::json;
using sample::str;
using sample::text;

namespace {

// The module's state lives beside its handlers, not in the shared state:
// adding a key there would move the objects other modules hold on to.
using State = json::object;
// Returns its argument itself, not a copy, so a write made through adm(sp) lands in the one State
// that the handlers share.
json::object &adm(State &st) { return st; }

// The class id is the key under elevi. if_contains leaves the map as it is, where operator[] would
// add an empty entry for an unknown class. A null result means the class has no list, and callers
// must test for it.
json::array *eleviClasa(State &sp, const QString &clasa)
{
    json::object &e = adm(sp)["elevi"].as_object();
    const std::string key = clasa.toStdString();
    if (json::value *v = e.if_contains(key))
        return &v->as_array();
    return nullptr;
}

// Searches the lists of all classes, since a request names the student and not the class. The
// pointer leads into the stored list, so writes through it are kept, but it must not be used after
// a push_back on that list, which may move the elements.
json::object *elev(State &sp, const QString &id)
{
    for (auto &[k, list] : adm(sp)["elevi"].as_object()) {
        for (json::value &v : list.as_array()) {
            if (text(v.as_object().if_contains("id_elevi_siiir")) == id)
                return &v.as_object();
        }
    }
    return nullptr;
}

bool altaUnitate(State &sp, const QString &clasa)
{
    for (const json::value &v : adm(sp)["alta_unitate"].as_array()) {
        if (text(&v) == clasa)
            return true;
    }
    return false;
}

// The counts follow the class lists: every student listed, those who left
// included, as the tabs list them.
void recount(State &sp)
{
    // Classes whose nr_elevi is missing or not an integer are passed over, so their odd value
    // survives every write. A class without a list also keeps the count it had.
    for (json::value &c : adm(sp)["clase"].as_array()) {
        json::object &o = c.as_object();
        if (!o.contains("nr_elevi") || !o.at("nr_elevi").is_int64())
            continue;
        if (json::array *list = eleviClasa(sp, text(o.if_contains("id_clasa")))) {
            o["nr_elevi"] = qint64(list->size());
        }
    }
}

fake::Reply clase(const fake::Request &r, State &sp)
{
    // The year is compared as text. A year that matches no class gives an empty list in a normal
    // reply, not a refusal.
    const QString an = r.queryValue(QStringLiteral("id_an_scolar"));
    json::array out;
    for (const json::value &c : adm(sp)["clase"].as_array()) {
        if (text(c.as_object().if_contains("id_an_scolar")) == an)
            out.push_back(c);
    }
    json::object d;
    d["clase"] = std::move(out);
    return sample::ok(d);
}

fake::Reply elevi(const fake::Request &r, State &sp)
{
    const QString clasa = r.queryValue(QStringLiteral("id_clasa"));
    // The refusal comes before the list is read. A class that is merely unknown is not refused: it
    // gets an empty list further down.
    if (altaUnitate(sp, clasa))
        return sample::refused(QStringLiteral("Clasa nu aparține unității dumneavoastră."));
    json::object d;
    const json::array *list = eleviClasa(sp, clasa);
    d["elevi"] = list ? *list : json::array();
    return sample::ok(d);
}

fake::Reply blocatSet(const fake::Request &r, State &sp)
{
    // The flag becomes 1 just for the text "1"; other values unblock the student. The reply
    // reports one row even when the flag already had that value, unlike blocatClasa, which counts
    // real changes.
    json::object *e = elev(sp, r.bodyText("id_elevi_siiir"));
    if (!e)
        return sample::refused(QStringLiteral("Elevul nu există."));
    (*e)["blocat"] = r.bodyText("blocat") == QLatin1String("1") ? 1 : 0;
    json::object d;
    d["randuri"] = 1;
    return sample::ok(d);
}

fake::Reply blocatClasa(const fake::Request &r, State &sp)
{
    const QString clasa = r.bodyText("id_clasa");
    json::array *list = eleviClasa(sp, clasa);
    if (!list || altaUnitate(sp, clasa))
        return sample::refused(QStringLiteral("Clasa nu aparține unității dumneavoastră."));
    const int b = r.bodyText("blocat") == QLatin1String("1") ? 1 : 0;
    qint64 changed = 0;
    for (json::value &v : *list) {
        json::object &o = v.as_object();
        // The old flag must be compared before it is overwritten, or nothing would count as
        // changed. In a class of three with one student already blocked, blocking the class sets
        // three flags and reports randuri 2.
        if (text(o.if_contains("blocat")) != QString::number(b))
            ++changed;
        o["blocat"] = b;
    }
    json::object d;
    d["randuri"] = changed;
    return sample::ok(d);
}

fake::Reply intrare(const fake::Request &r, State &sp)
{
    const QString cnp = r.bodyText("cnp");
    // The CNP and the class are both checked before the id counter moves, so a refused entry uses
    // up no id and leaves the lists alone.
    if (cnp == text(adm(sp).if_contains("cnp_refuzat")))
        return sample::refused(QStringLiteral("CNP-ul există deja în baza de date a unității."));
    json::array *list = eleviClasa(sp, r.bodyText("id_clasa"));
    if (!list)
        return sample::refused(QStringLiteral("Clasa nu aparține unității dumneavoastră."));
    // The current counter value becomes the new id and the counter then steps on: with 501 stored,
    // this student gets 501 and the next one 502.
    const qint64 id = adm(sp)["urmatorul_id"].to_number<qint64>();
    adm(sp)["urmatorul_id"] = id + 1;
    json::object e;
    e["id_elevi_siiir"] = id;
    e["nume_complet"] = str(r.bodyText("nume") + u' ' + r.bodyText("prenume1"));
    e["status_elev"] = 1;
    e["blocat"] = 0;
    for (const char *k : {"cnp", "nume", "initiala_tatalui", "prenume1", "prenume2", "prenume3", "mentiuni", "data_intrarii"})
        e[k] = str(r.bodyText(k));
    list->push_back(std::move(e));
    // Must follow the push_back, because recount takes the size of the list; run earlier, it would
    // miss the new student.
    recount(sp);
    json::object d;
    d["id_elevi_siiir"] = id;
    return sample::ok(d);
}

fake::Reply iesire(const fake::Request &r, State &sp)
{
    json::object *e = elev(sp, r.bodyText("id_elevi_siiir"));
    if (!e)
        return sample::refused(QStringLiteral("Elevul nu există."));
    const QString motiv = r.bodyText("motivul_iesirii");
    QString denumire;
    // The reason's name is copied onto the student, so the list can show it without a lookup. An
    // id that matches no reason leaves the name empty, and the exit is still recorded.
    for (const json::value &m : adm(sp)["motive"].as_array()) {
        if (text(m.as_object().if_contains("id")) == motiv)
            denumire = text(m.as_object().if_contains("denumire"));
    }
    (*e)["status_elev"] = 0;
    (*e)["motivul_iesirii"] = motiv.toLongLong();
    (*e)["motiv_iesire_text"] = str(denumire);
    (*e)["data_iesirii"] = str(r.bodyText("data_iesirii"));
    (*e)["mentiuni"] = str(r.bodyText("mentiuni"));
    // The student is marked with status 0 but not removed from the list, so the class size stays
    // the same here.
    recount(sp);
    return sample::ok();
}

fake::Reply elevGet(const fake::Request &r, State &sp)
{
    json::object *e = elev(sp, r.queryValue(QStringLiteral("id_elevi_siiir")));
    if (!e)
        return sample::refused(QStringLiteral("Elevul nu există."));
    return sample::ok(*e);
}

fake::Reply dateSet(const fake::Request &r, State &sp)
{
    json::object *e = elev(sp, r.bodyText("id_elevi_siiir"));
    if (!e)
        return sample::refused(QStringLiteral("Elevul nu există."));
    // Tested before the first write, so a refused change leaves the student as before.
    if (r.bodyText("cnp") == text(adm(sp).if_contains("cnp_refuzat")))
        return sample::refused(QStringLiteral("CNP-ul există deja în baza de date a unității."));
    for (const char *k : {"cnp", "nume", "initiala_tatalui", "prenume1", "prenume2", "prenume3"})
        (*e)[k] = str(r.bodyText(k));
    (*e)["nume_complet"] = str(r.bodyText("nume") + u' ' + r.bodyText("prenume1"));
    return sample::ok();
}

fake::Reply emailSet(const fake::Request &r, State &sp)
{
    json::object *e = elev(sp, r.bodyText("id_elevi_siiir"));
    // A student without a cont object is refused here, which is what lets the write below treat
    // cont as an object.
    if (!e || !e->contains("cont"))
        return sample::refused(QStringLiteral("Elevul nu are cont."));
    const QString email = r.bodyText("email");
    // An empty address passes and clears the stored one; a non-empty one needs just an @ to be
    // accepted.
    if (!email.isEmpty() && !email.contains(u'@'))
        return sample::refused(QStringLiteral("Adresa de email nu este validă."));
    (*e)["cont"].as_object()["email"] = str(email);
    return sample::ok();
}

const SamplePlatform::Module registration("administrare", [](SamplePlatform &platform) {
    // The fixture is read once, when the module is set up, and the handlers then change that copy
    // in memory. The shared_ptr keeps it alive for as long as a handler holds it.
    auto st = std::make_shared<State>(SamplePlatform::fixture(QStringLiteral("administrare.json")).as_object());
    struct On {
        SamplePlatform &platform;
        std::shared_ptr<State> st;
        void handle(const QString &path, const QString &action, std::function<fake::Reply(const fake::Request &, State &)> fn)
        {
            // The init capture copies the shared_ptr member into the lambda. Capturing this
            // instead would leave a dangling pointer, because the On object is a local of the
            // registration function and is gone when requests arrive.
            platform.handle(path, action, [st = st, fn = std::move(fn)](const fake::Request &r, SamplePlatform &) {
                return fn(r, *st);
            });
        }
    } sp{platform, st};
    const QString sec = SamplePlatform::secretariat;
    sp.handle(sec, QStringLiteral("admin_clase"), clase);
    sp.handle(sec, QStringLiteral("admin_elevi"), elevi);
    sp.handle(sec, QStringLiteral("admin_motive_iesire"), [](const fake::Request &, State &p) {
        json::object d;
        d["motive"] = adm(p)["motive"];
        return sample::ok(d);
    });
    sp.handle(sec, QStringLiteral("admin_blocat_set"), blocatSet);
    sp.handle(sec, QStringLiteral("admin_blocat_clasa"), blocatClasa);
    sp.handle(sec, QStringLiteral("admin_elev_intrare"), intrare);
    sp.handle(sec, QStringLiteral("admin_elev_iesire"), iesire);
    sp.handle(sec, QStringLiteral("admin_elev_get"), elevGet);
    sp.handle(sec, QStringLiteral("admin_elev_date_set"), dateSet);
    sp.handle(sec, QStringLiteral("admin_cont_email_set"), emailSet);
    sp.handle(sec, QStringLiteral("admin_cont_reset_parola"), [](const fake::Request &r, State &p) {
        // Just checks that the student exists; no password is kept in the state, so there is
        // nothing to write.
        if (!elev(p, r.bodyText("id_elevi_siiir")))
            return sample::refused(QStringLiteral("Elevul nu există."));
        return sample::ok();
    });
    sp.handle(sec, QStringLiteral("admin_get_setari"), [](const fake::Request &, State &p) {
        json::object d;
        d["intro_absent_oricand"] = adm(p)["intro_absent_oricand"];
        return sample::ok(d);
    });
    sp.handle(sec, QStringLiteral("admin_set_absent_oricand"), [](const fake::Request &r, State &p) {
        // Stored as a number, 1 for the text "1" and 0 for other values, and read back by
        // admin_get_setari.
        adm(p)["intro_absent_oricand"] = r.bodyText("valoare") == QLatin1String("1") ? 1 : 0;
        return sample::ok();
    });
});

} // namespace
