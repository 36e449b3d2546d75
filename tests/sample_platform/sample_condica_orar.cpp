// The class timetable of the sample school's class master (class "a IX-a
// A"): the week as the timetable script lists it (times as the database
// keeps them, "08:00:00"; Friday empty; two religion groups in one hour),
// the class's subjects with their teachers (one teacher without a CNP, two
// entries sharing a subject id), saving and deleting slots for the run. A
// second slot in a taken interval of a day is refused unless both have a
// group. Only the class master's token is answered.
#include "sample_cadre.h"
#include "sample_platform.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace json = boost::json;
using sample::str;
using sample::text;

namespace {

// Answers four actions on one path from a State that the handlers share. Set-up fills the subjects
// first and then the week, because each slot copies its subject and teacher from that list. Every
// request passes the check of the class master's account in the wrapper before it reaches its
// handler. Saving and deleting change the flat list of slots, and listing groups that list by day.
const QString kOrar = QStringLiteral("/cataloage/api/velatro3/condica_electronica/condica_orar_api.php");
// The accepted spellings of a day as well as their order: salveaza compares against them exactly,
// and lista makes one key for each.
const char *const kZile[] = {"luni", "marti", "miercuri", "joi", "vineri"};

// The module's own state, beside its handlers.
struct State {
    json::array discipline;
    // One flat list for all days, in the order of adding. Sorting happens when it is listed.
    json::array sloturi;
    // Next slot id. The initial week uses 1 to 16, so the first slot added by a request gets 17.
    qint64 urmatorul = 1;
};

json::array disciplineInitiale()
{
    struct D {
        qint64 id;
        const char *nume;
        const char *profesor;
        const char *cnp;
    };
    static const D all[] = {
        {1, "Matematică", "Georgescu Mihai", "1800101040017"},
        {2, "Informatică", "Georgescu Mihai", "1800101040017"},
        {3, "Limba și literatura română", "Popa Irina", "2780315040028"},
        {4, "Fizică", "Ene Cristina", nullptr},
        {5, "Limba engleză", "Matei Dan", "1850720040031"},
        {6, "Istorie", "Lupu Sorin", "1760212040045"},
        {7, "Religie", "Pr. Andrieș Vasile", "1690811040052"},
        {7, "Religie", "Pr. Kovács István", "1710923040066"},
        {8, "Educație fizică", "Dobre Alina", "2830405040079"},
    };
    json::array out;
    for (const D &d : all) {
        json::object o;
        o["id_disciplina"] = d.id;
        o["disciplina"] = str(QString::fromUtf8(d.nume));
        o["nume_profesor"] = str(QString::fromUtf8(d.profesor));
        // An unknown CNP is stored as a JSON null instead of being left out, because the slots
        // read this key with at(), which throws when a key is absent.
        o["cnp_profesor"] = d.cnp ? json::value(d.cnp) : json::value(nullptr);
        out.push_back(o);
    }
    return out;
}

// Finds a subject by id, preferring the entry with the given CNP. Id 7 has two entries: the CNP of
// the second one selects it, while an empty or unknown CNP falls back to the first. An unknown id
// gives null. The pointer leads into the subject list, so that list must not change while it is
// used.
const json::object *disciplina(const State &st, qint64 id, const QString &cnp)
{
    const json::object *first = nullptr;
    for (const json::value &d : st.discipline) {
        const json::object &o = d.as_object();
        if (o.at("id_disciplina").as_int64() != id)
            continue;
        if (!first)
            first = &o;
        if (text(o.if_contains("cnp_profesor")) == cnp)
            return &o;
    }
    return first;
}

// Takes times as HH:MM and adds the seconds. The id must exist in the subject list, since the
// lookup result is used without a test, and no check for a taken interval is made here.
void adauga(State &st, const char *ziua, const char *start, const char *stop, qint64 id, const char *grupa = nullptr,
            bool obligatorie = true, const char *cnp = "")
{
    const json::object *d = disciplina(st, id, QString::fromLatin1(cnp));
    json::object s;
    s["id"] = st.urmatorul++;
    s["ziua"] = ziua;
    s["ora_start"] = str(QString::fromLatin1(start) + QStringLiteral(":00"));
    s["ora_stop"] = str(QString::fromLatin1(stop) + QStringLiteral(":00"));
    s["id_disciplina"] = id;
    s["disciplina"] = d->at("disciplina");
    s["cnp_profesor"] = d->at("cnp_profesor");
    s["nume_profesor"] = d->at("nume_profesor");
    s["grupa"] = grupa ? json::value(str(QString::fromUtf8(grupa))) : json::value(nullptr);
    s["participare_obligatorie"] = obligatorie ? 1 : 0;
    st.sloturi.push_back(s);
}

void saptamana(State &st)
{
    adauga(st, "luni", "08:00", "08:50", 1);
    adauga(st, "luni", "09:00", "09:50", 3);
    adauga(st, "luni", "10:00", "10:50", 5);
    adauga(st, "luni", "11:00", "11:50", 4);
    adauga(st, "luni", "12:00", "12:50", 6);
    adauga(st, "marti", "08:00", "08:50", 3);
    adauga(st, "marti", "09:00", "09:50", 1);
    // Without a CNP this takes the first entry of subject 7, and the next line names the second
    // one. Both carry a group, which is what salveaza demands of slots in one interval.
    adauga(st, "marti", "10:00", "10:50", 7, "ortodoxă", false);
    adauga(st, "marti", "10:00", "10:50", 7, "romano-catolică", false, "1710923040066");
    adauga(st, "marti", "11:00", "11:50", 8);
    adauga(st, "miercuri", "08:00", "08:50", 2);
    adauga(st, "miercuri", "09:00", "09:50", 5);
    adauga(st, "miercuri", "10:00", "10:50", 1);
    adauga(st, "joi", "08:00", "08:50", 6);
    adauga(st, "joi", "09:00", "09:50", 4);
    adauga(st, "joi", "10:00", "10:50", 3);
}

// True when the request's account is "cadre:" followed by the CNP of the teacher in the sample
// catalogue.
bool diriginte(const fake::Request &r, SamplePlatform &sp)
{
    const json::object &prof = sample_catalog::catalog(sp)["profesor"].as_object();
    return sp.accountOf(r) == QStringLiteral("cadre:") + text(prof.if_contains("cnp"));
}

fake::Reply lista(const State &st)
{
    // Every day gets its array first, so a day without slots is still listed, as an empty array.
    // The loop below also needs the key to be there before it appends.
    json::object zile;
    for (const char *z : kZile)
        zile[z] = json::array();
    for (const json::value &s : st.sloturi)
        zile[text(s.as_object().if_contains("ziua")).toStdString()].as_array().push_back(s);
    // Listed by start time, as the database orders them.
    for (auto &z : zile)
        std::stable_sort(z.value().as_array().begin(), z.value().as_array().end(), [](const json::value &a, const json::value &b) {
            // Comparing as text works because the hours have two digits: "08:00:00" sorts before
            // "10:00:00". The stable sort keeps groups of the same hour in stored order.
            return text(a.as_object().if_contains("ora_start")) < text(b.as_object().if_contains("ora_start"));
        });
    json::object d;
    d["nume_clasa"] = "a IX-a A";
    d["pe_zile"] = zile;
    // Counts slots, not hours: two groups in one interval count as two, so the initial week gives
    // 16.
    d["total"] = qint64(st.sloturi.size());
    return sample::ok(d);
}

// Gives the time back, or an empty text when it is not a two-digit HH:MM: "23:59" passes, while
// "8:00", "24:00" and "08:00:00" do not.
QString ora(const fake::Request &r, const char *key)
{
    static const QRegularExpression re(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    const QString t = r.bodyText(key);
    return re.match(t).hasMatch() ? t : QString();
}

// Creates a slot or replaces one, depending on the id. All checks come before the write, so a
// refusal leaves the week unchanged.
fake::Reply salveaza(const fake::Request &r, State &st)
{
    const QString ziua = r.bodyText("ziua");
    if (std::find(std::begin(kZile), std::end(kZile), ziua.toStdString()) == std::end(kZile))
        return sample::refused(QStringLiteral("Ziua nu este validă."));
    const QString start = ora(r, "ora_start");
    const QString stop = ora(r, "ora_stop");
    if (start.isEmpty() || stop.isEmpty())
        return sample::refused(QStringLiteral("Orele trebuie să fie de forma HH:MM."));
    // Works as a text comparison because ora let only two-digit times through. Equal times are
    // refused too.
    if (start >= stop)
        return sample::refused(QStringLiteral("Ora de început trebuie să fie înaintea orei de sfârșit."));
    const json::value *idv = r.bodyValue("id_disciplina");
    const QString cnp = r.bodyText("cnp_profesor");
    // The id has to be a JSON integer, so "3" in quotes is refused like an unknown subject.
    const json::object *d = idv && idv->is_int64() ? disciplina(st, idv->as_int64(), cnp) : nullptr;
    if (!d)
        return sample::refused(QStringLiteral("Disciplina nu există în catalogul clasei."));
    // 0 stands for a new slot and matches no stored one, as ids start at 1.
    const qint64 id = r.bodyValue("id") && r.bodyValue("id")->is_int64() ? r.bodyValue("id")->as_int64() : 0;
    const QString grupa = r.bodyText("grupa").trimmed();
    json::object *target = nullptr;
    // One pass both finds the slot being edited and looks for a conflict. The edited slot is
    // skipped, or saving it unchanged would collide with itself.
    for (json::value &v : st.sloturi) {
        json::object &o = v.as_object();
        if (o.at("id").as_int64() == id) {
            target = &o;
            continue;
        }
        // The interval counts as the same when day, start and end are all equal. The stored
        // "10:00:00" is cut to "10:00" to compare it with the request.
        const bool acelasi = text(o.if_contains("ziua")) == ziua && text(o.if_contains("ora_start")).left(5) == start
                             && text(o.if_contains("ora_stop")).left(5) == stop;
        // One side without a group is enough to refuse, so an hour can be split only after the
        // slot already there has a group.
        if (acelasi && (grupa.isEmpty() || text(o.if_contains("grupa")).isEmpty()))
            return sample::refused(QStringLiteral("Există deja o oră %1–%2 în această zi. Dacă mai mulți profesori "
                                                  "predau aceeași oră, completați grupa la fiecare.")
                                       .arg(start, stop));
    }
    if (id > 0 && !target)
        return sample::refused(QStringLiteral("Ora nu există."));
    json::object s;
    // The counter moves for a new slot alone; an edited one keeps its id.
    s["id"] = id > 0 ? id : st.urmatorul++;
    s["ziua"] = str(ziua);
    s["ora_start"] = str(start + QStringLiteral(":00"));
    s["ora_stop"] = str(stop + QStringLiteral(":00"));
    s["id_disciplina"] = d->at("id_disciplina");
    s["disciplina"] = d->at("disciplina");
    s["cnp_profesor"] = d->at("cnp_profesor");
    s["nume_profesor"] = d->at("nume_profesor");
    s["grupa"] = grupa.isEmpty() ? json::value(nullptr) : json::value(str(grupa));
    // Anything other than 0, an absent value too, makes attendance compulsory.
    s["participare_obligatorie"] = r.bodyText("participare_obligatorie") == QLatin1String("0") ? 0 : 1;
    // The pointer is still good because nothing was added to the list since the loop. The slot is
    // replaced whole, so a group that was not sent is cleared.
    if (target)
        *target = s;
    else
        st.sloturi.push_back(s);
    return sample::ok();
}

fake::Reply sterge(const fake::Request &r, State &st)
{
    const json::value *id = r.bodyValue("id");
    if (!id || !id->is_int64())
        return sample::refused(QStringLiteral("Id invalid."));
    for (auto it = st.sloturi.begin(); it != st.sloturi.end(); ++it) {
        if (it->as_object().at("id").as_int64() == id->as_int64()) {
            // The iterator is invalid after erasing, hence the immediate return.
            st.sloturi.erase(it);
            return sample::ok();
        }
    }
    return sample::refused(QStringLiteral("Ora nu există."));
}

const SamplePlatform::Module registration("condica_orar", [](SamplePlatform &platform) {
    auto st = std::make_shared<State>();
    st->discipline = disciplineInitiale();
    // Must follow the line above, since adauga looks each subject up in the filled list.
    saptamana(*st);
    // Each handler keeps its own copy of the shared pointer, so the state outlives this set-up
    // function. The account is checked again on every request.
    auto on = [&platform, st](const QString &action, std::function<fake::Reply(const fake::Request &, State &)> fn) {
        platform.handle(kOrar, action, [st, fn = std::move(fn)](const fake::Request &r, SamplePlatform &sp) {
            if (!diriginte(r, sp))
                return sample::refused(QStringLiteral("Doar dirigintele clasei își poate edita orarul."));
            return fn(r, *st);
        });
    };
    on(QStringLiteral("lista"), [](const fake::Request &, State &s) { return lista(s); });
    on(QStringLiteral("discipline"), [](const fake::Request &, State &s) {
        json::object d;
        d["discipline"] = s.discipline;
        return sample::ok(d);
    });
    on(QStringLiteral("salveaza"), salveaza);
    on(QStringLiteral("sterge"), sterge);
});

} // namespace
