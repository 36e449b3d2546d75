// The teacher's endpoint and the teacher's scripts of the sample school: the
// classes, students, grades, absences and observations of the sample teacher
// (who is also class master of "a IX-a A"), the end-of-year screens and the
// class master's data.
#include "sample_cadre.h"

#include <set>

namespace json = boost::json;
using sample::str;

namespace sample_catalog {

// The fixture is read on the first call and kept in sp.state, so later calls return the same
// object with every change made since. Handlers must therefore keep the reference and write
// through it; a copy of the object would lose the edit when the request ends.
json::object &catalog(SamplePlatform &sp)
{
    if (!sp.state.contains("catalog"))
        sp.state["catalog"] = SamplePlatform::fixture(QStringLiteral("cadre.json"));
    return sp.state["catalog"].as_object();
}

// Works like catalog(), but with its own fixture under its own state key. The student's data and
// the teacher's data are two separate objects, and a grade added through the teacher's handlers
// below does not appear here.
json::object &student(SamplePlatform &sp)
{
    if (!sp.state.contains("catalog_elev"))
        sp.state["catalog_elev"] = SamplePlatform::fixture(QStringLiteral("elev.json"));
    return sp.state["catalog_elev"].as_object();
}

// Gets the list stored under a key and makes an empty one when the key is missing or holds
// something other than an array. Callers can loop or push_back without a check, but even a read
// may add the key. Adding a key can relocate the members of o, so a returned reference holds only
// until o next grows.
json::array &arrayAt(json::object &o, const QString &key)
{
    // operator[] inserts a null value for a missing key, which the type test below then replaces
    // with an empty array.
    json::value &v = o[key.toStdString()];
    if (!v.is_array())
        v = json::array();
    return v.as_array();
}

// Same contract as arrayAt() for a nested object: a missing key or a value of another type is
// replaced by an empty object. An old value of the wrong type is lost at that point.
json::object &objectAt(json::object &o, const QString &key)
{
    json::value &v = o[key.toStdString()];
    if (!v.is_object())
        v = json::object();
    return v.as_object();
}

// One counter serves the teacher's own subjects, grades, absences, observations and catalogue
// columns, so an id handed out here is not repeated among them. With next_id at 900 the call
// returns 900 and leaves 901 in the state.
qint64 nextId(SamplePlatform &sp)
{
    json::object &c = catalog(sp);
    // to_number throws when next_id is missing or not a number, so the fixture has to provide a
    // starting value, and one above the ids it already uses.
    const qint64 id = c["next_id"].to_number<qint64>();
    c["next_id"] = id + 1;
    return id;
}

// Local calendar date in the form the catalogue stores, so it can be compared as plain text with a
// stored date, as the absence list does for este_azi.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Turns a stored date into the form shown to the user: "2026-10-05 12:30" is cut to its first ten
// characters and becomes "05.10.2026". Text that is not a valid date, including empty text, is
// returned whole and unchanged.
QString formatted(const QString &isoDate)
{
    const QDate d = QDate::fromString(isoDate.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : isoDate;
}

// Mean of the grades that read as numbers, with two decimals: 4, 5 and 5 give "4.67". A grade
// whose text is not a number is left out of both the sum and the count. With nothing to count the
// result is an empty string, not "0.00", and callers rely on that to tell "no average" from a low
// one.
QString average(const json::array &grades)
{
    double sum = 0;
    int n = 0;
    for (const json::value &g : grades) {
        bool ok = false;
        const double v = sample::text(g.as_object().if_contains("nota")).toDouble(&ok);
        if (ok) {
            sum += v;
            ++n;
        }
    }
    // The test on n also prevents a division by zero for a student without numeric grades.
    return n ? QString::number(sum / n, 'f', 2) : QString();
}

} // namespace sample_catalog

namespace {
using namespace sample_catalog;

// Scripts are addressed by appending their file name directly, so the trailing slash has to stay.
const QString kScripts = QStringLiteral("/cataloage/api_cadre/");

// Object keys in JSON are text, so numeric ids go through this before they are used to find a
// student's or a class's list.
QString key(qint64 n) { return QString::number(n); }
// Reads an id or a flag through its text, so a numeric string compares equal to the same number.
// Text that is not a whole number gives 0, which is why a real id should not be 0.
qint64 num(const json::value *v) { return sample::text(v).toLongLong(); }
qint64 bodyInt(const fake::Request &r, const char *k) { return num(r.bodyValue(k)); }
qint64 queryInt(const fake::Request &r, const char *k) { return r.queryValue(QString::fromLatin1(k)).toLongLong(); }

// Success reply with a message at the top level and no data, used where the client has nothing to
// read back but a confirmation.
fake::Reply done(const QString &message)
{
    json::object o;
    o["success"] = true;
    o["message"] = str(message);
    return fake::Reply::json(o);
}

// Wraps a payload in the success envelope under "data". It returns the object and not a reply, so
// the caller still has to pass it to fake::Reply::json.
json::object withData(json::object data, const QString &message = QString())
{
    json::object o;
    o["success"] = true;
    o["data"] = std::move(data);
    // The message field is left out altogether when there is no text, so the client does not
    // receive an empty one.
    if (!message.isEmpty())
        o["message"] = str(message);
    return o;
}

// The request's account must equal "cadre:" followed by the cnp of the teacher in the catalogue.
// Changing that cnp in the fixture changes which account passes. teacherOnly uses this as its
// gate, and the class master's script reports it as is_diriginte.
bool isTeacher(const fake::Request &r, SamplePlatform &sp)
{
    return sp.accountOf(r) == QStringLiteral("cadre:") + sample::text(catalog(sp)["profesor"].as_object().if_contains("cnp"));
}

// Joins surname, father's initial and given name with spaces. The initial gets its full stop here,
// so "Nume", "I" and "Prenume" give "Nume I. Prenume"; without an initial the part is skipped and
// no double space appears.
QString fullName(const json::object &s)
{
    QStringList parts;
    parts << sample::text(s.if_contains("nume"));
    const QString init = sample::text(s.if_contains("initiala_tata"));
    if (!init.isEmpty())
        parts << init + u'.';
    parts << sample::text(s.if_contains("prenume"));
    return parts.join(u' ');
}

// The register id of a class as the client names it: the teacher's endpoint
// by its level (numar_clasa, as the class list gives it), the class master's
// and the end-of-year scripts by the register id itself. The sample's classes
// have distinct levels, so the level finds one class.
qint64 registerId(SamplePlatform &sp, qint64 clasa)
{
    // A match on the level returns the register id of that class, the first one found if levels
    // were repeated.
    for (const json::value &c : arrayAt(catalog(sp), QStringLiteral("clase"))) {
        if (num(c.as_object().if_contains("numar_clasa")) == clasa)
            return num(c.as_object().if_contains("id_clasa_siiir"));
    }
    // A number that is no known level is taken to be a register id already and passes through
    // unchanged. This holds as long as no register id equals the level of some class.
    return clasa;
}

// Students of a class, given by level or by register id, as copies with nume_complet added.
// Changing the returned rows does not change the catalogue. An unknown class gives an empty list
// and not an error, because arrayAt() creates the missing entry.
json::array studentsOfClass(SamplePlatform &sp, qint64 clasa)
{
    json::array out;
    for (const json::value &s : arrayAt(objectAt(catalog(sp), QStringLiteral("elevi")), key(registerId(sp, clasa)))) {
        json::object st = s.as_object();
        st["nume_complet"] = str(fullName(st));
        out.push_back(std::move(st));
    }
    return out;
}

// The student and the class register id of a student id.
const json::object *findStudent(SamplePlatform &sp, qint64 id, qint64 *idClasa = nullptr)
{
    // The "elevi" object is keyed by class register id, so the key under which the student is
    // found is itself the answer for idClasa.
    for (auto &kv : objectAt(catalog(sp), QStringLiteral("elevi"))) {
        for (const json::value &s : kv.value().as_array()) {
            if (num(s.as_object().if_contains("id_elevi_siiir")) == id) {
                // The class id is written only when the student is found; on failure the caller's
                // variable keeps the value it had.
                if (idClasa)
                    *idClasa = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())).toLongLong();
                // Points into the catalogue and not at a copy, so it must not be kept across a
                // change to the class lists.
                return &s.as_object();
            }
        }
    }
    return nullptr;
}

// Linear search through the class lists by cnp, with null when nobody matches. The address and
// register handlers use it just to check that the student exists before they store data under that
// cnp.
const json::object *findStudentByCnp(SamplePlatform &sp, const QString &cnp)
{
    for (auto &kv : objectAt(catalog(sp), QStringLiteral("elevi"))) {
        for (const json::value &s : kv.value().as_array()) {
            if (sample::text(s.as_object().if_contains("cnp")) == cnp)
                return &s.as_object();
        }
    }
    return nullptr;
}

// The stored grade list of a student, by reference, so that handlers can append to it. The first
// use for an id creates an empty list; the function does not check that the student exists, which
// is left to the caller.
json::array &gradesOf(SamplePlatform &sp, qint64 id)
{
    return arrayAt(objectAt(catalog(sp), QStringLiteral("grades")), key(id));
}
// Counterpart of gradesOf() for absences, with the same creation of an empty list on first use.
json::array &absencesOf(SamplePlatform &sp, qint64 id)
{
    return arrayAt(objectAt(catalog(sp), QStringLiteral("absences")), key(id));
}

// Grades and absences store the subject's name and not its id, so a handler that receives an id
// has to translate it here before it stores or compares. Renaming a subject in the list would
// therefore separate it from its older rows.
QString subjectName(SamplePlatform &sp, qint64 idDisciplina)
{
    for (const json::value &s : arrayAt(catalog(sp), QStringLiteral("subjects"))) {
        if (num(s.as_object().if_contains("id_disciplina")) == idDisciplina)
            return sample::text(s.as_object().if_contains("nume_disciplina"));
    }
    // An id missing from the list still yields a usable and stable name: 77 becomes "Disciplina
    // 77", both when a grade is saved and when it is looked up later.
    return QStringLiteral("Disciplina %1").arg(idDisciplina);
}

// Clients send the id of a grade value, not the grade itself. This finds the text to show for it
// and falls back to the id's own digits when the id is not in grade_values.
QString gradeText(SamplePlatform &sp, qint64 idNota)
{
    for (const json::value &g : arrayAt(catalog(sp), QStringLiteral("grade_values"))) {
        if (num(g.as_object().if_contains("id_nota")) == idNota)
            return sample::text(g.as_object().if_contains("nota"));
    }
    return QString::number(idNota);
}

// Copies the grades whose subject name matches exactly, in their stored order. The result is
// independent of the catalogue, so it can be averaged or reshaped freely.
json::array gradesIn(const json::array &grades, const QString &subject)
{
    json::array out;
    for (const json::value &g : grades) {
        if (sample::text(g.as_object().if_contains("disciplina")) == subject)
            out.push_back(g);
    }
    return out;
}

// The class is held on the teacher's record. Its value goes into studentsOfClass(), where
// registerId() lets a register id through untouched.
qint64 classMasterClass(SamplePlatform &sp)
{
    return num(catalog(sp)["profesor"].as_object().if_contains("clasa_diriginte"));
}

// Removes the rows whose `idKey` is `id`; true when one went.
bool removeRow(json::array &rows, const char *idKey, qint64 id)
{
    // Stops at the first match, so one call removes at most one row. The ids come from a shared
    // counter, and one match is what callers expect.
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (num(it->as_object().if_contains(idKey)) == id) {
            // Erasing shifts the later rows and invalidates the iterator, so the function has to
            // return here and not continue the loop.
            rows.erase(it);
            return true;
        }
    }
    return false;
}

// --- teacher endpoint ---

void installEndpoint(SamplePlatform &p)
{
    const QString ep = SamplePlatform::cadre;
    // Wraps a handler so that the account check runs before it. The handler is captured by value
    // because the wrapper is kept by the platform after this function has returned.
    auto teacherOnly = [](SamplePlatform::Handler h) {
        return [h](const fake::Request &r, SamplePlatform &sp) {
            if (!isTeacher(r, sp))
                return sample::refused(QStringLiteral("Acces permis doar cadrelor didactice."));
            return h(r, sp);
        };
    };

    // Lists the teacher's classes as copies, so adding the student count and dropping the internal
    // key leave the stored classes as they were.
    p.handle(ep, QStringLiteral("classes"), teacherOnly([](const fake::Request &, SamplePlatform &sp) {
                 json::array classes;
                 for (const json::value &c : arrayAt(catalog(sp), QStringLiteral("clase"))) {
                     json::object o = c.as_object();
                     // The count is found by the class's level, the same value the client later
                     // sends as numar_clasa to "students", so both replies agree.
                     o["numar_elevi"] = studentsOfClass(sp, num(o.if_contains("numar_clasa"))).size();
                     o.erase("id_clasa_siiir"); // the sample's own key, not part of the reply
                     classes.push_back(std::move(o));
                 }
                 json::object d;
                 d["classes"] = std::move(classes);
                 return sample::ok(d);
             }));
    p.handle(ep, QStringLiteral("subjects"), teacherOnly([](const fake::Request &, SamplePlatform &sp) {
                 json::object d;
                 d["subjects"] = arrayAt(catalog(sp), QStringLiteral("subjects"));
                 return sample::ok(d);
             }));
    p.handle(ep, QStringLiteral("grade_values"), teacherOnly([](const fake::Request &, SamplePlatform &sp) {
                 json::object d;
                 d["grade_values"] = arrayAt(catalog(sp), QStringLiteral("grade_values"));
                 return sample::ok(d);
             }));
    // numar_clasa is normally a level such as 9; studentsOfClass() turns it into the register id
    // under which the students are stored.
    p.handle(ep, QStringLiteral("students"), teacherOnly([](const fake::Request &r, SamplePlatform &sp) {
                 json::object d;
                 d["students"] = studentsOfClass(sp, queryInt(r, "numar_clasa"));
                 return sample::ok(d);
             }));

    // One action serves four operations, chosen by the HTTP method: GET lists, POST adds, DELETE
    // removes and any other method edits. These are the teacher's own subjects, kept apart from
    // the "subjects" list that subjectName() reads.
    p.handle(ep, QStringLiteral("discipline"), teacherOnly([](const fake::Request &r, SamplePlatform &sp) {
                 json::array &rows = arrayAt(catalog(sp), QStringLiteral("discipline_proprii"));
                 if (r.method == "GET") {
                     json::object d;
                     d["discipline"] = rows;
                     return sample::ok(d);
                 }
                 if (r.method == "POST") {
                     const QString name = r.bodyText("denumire").trimmed();
                     // The name is tested after trimming, so one made of spaces is refused as
                     // well.
                     if (name.isEmpty())
                         return sample::refused(QStringLiteral("Denumirea disciplinei este obligatorie."));
                     json::object row;
                     row["id"] = nextId(sp);
                     row["denumire"] = str(name);
                     row["valid"] = 1;
                     rows.push_back(row);
                     // The whole new row is returned, so the client learns the id given to it and
                     // can edit or delete it without reloading the list.
                     return sample::ok(row);
                 }
                 // Removal and editing take the id from the query string; the body carries just
                 // the fields to change.
                 const qint64 id = queryInt(r, "id");
                 if (r.method == "DELETE") {
                     // A subject with grades must stay, or those grades would name a subject that
                     // no longer exists. Grades carry no subject id, so the check compares names:
                     // the row with the given id is refused as soon as one student's grade has the
                     // same disciplina text.
                     for (auto &kv : objectAt(catalog(sp), QStringLiteral("grades"))) {
                         for (const json::value &g : kv.value().as_array()) {
                             for (const json::value &row : rows) {
                                 if (num(row.as_object().if_contains("id")) == id
                                     && sample::text(g.as_object().if_contains("disciplina"))
                                            == sample::text(row.as_object().if_contains("denumire")))
                                     return sample::refused(QStringLiteral("Disciplina are note și nu poate fi ștearsă."));
                             }
                         }
                     }
                     // Reached when no grade uses the subject. The result of removeRow() separates
                     // a real removal from an id that was not in the list.
                     return removeRow(rows, "id", id) ? sample::ok() : sample::refused(QStringLiteral("Disciplina nu există."));
                 }
                 for (json::value &row : rows) {
                     json::object &o = row.as_object();
                     if (num(o.if_contains("id")) != id)
                         continue;
                     // Partial update: a field missing from the request keeps its stored value, so
                     // the client can switch valid without sending the name again.
                     if (r.bodyValue("denumire"))
                         o["denumire"] = *r.bodyValue("denumire");
                     if (r.bodyValue("valid"))
                         o["valid"] = *r.bodyValue("valid");
                     return sample::ok();
                 }
                 return sample::refused(QStringLiteral("Disciplina nu există."));
             }));

    // GET takes the student's id from the query and POST from the body. The remaining methods take
    // the id of the grade itself, and DELETE is told apart from an edit inside the loop.
    p.handle(ep, QStringLiteral("grades"), teacherOnly([](const fake::Request &r, SamplePlatform &sp) {
                 if (r.method == "GET") {
                     json::object d;
                     d["grades"] = gradesOf(sp, queryInt(r, "id_elevi_siiir"));
                     return sample::ok(d);
                 }
                 if (r.method == "POST") {
                     const qint64 elev = bodyInt(r, "id_elevi_siiir");
                     // The student has to be checked before gradesOf() is called for the write,
                     // since that call would create a list for an id that belongs to nobody.
                     const json::object *s = findStudent(sp, elev);
                     if (!s)
                         return sample::refused(QStringLiteral("Elevul nu există."));
                     // A student with blocat set to 1 receives no new grade; the refusal comes
                     // before an id is taken from the counter.
                     if (num(s->if_contains("blocat")) == 1)
                         return sample::refused(QStringLiteral("Elevul este blocat de administrator."));
                     json::object g;
                     g["id_note_catalog"] = nextId(sp);
                     g["disciplina"] = str(subjectName(sp, bodyInt(r, "disciplina")));
                     // The body's nota is the id of a grade value. The id and its text are stored
                     // together, so later lists and averages can use the text without another
                     // lookup.
                     g["id_nota"] = bodyInt(r, "nota");
                     g["nota"] = str(gradeText(sp, bodyInt(r, "nota")));
                     // A request without a date is recorded under the current day.
                     g["data"] = str(r.bodyText("data").isEmpty() ? today() : r.bodyText("data"));
                     // The list receives a copy of g, which is why its id can still be read below
                     // for the reply.
                     gradesOf(sp, elev).push_back(g);
                     json::object d;
                     d["id_note_catalog"] = g["id_note_catalog"];
                     return sample::ok(d);
                 }
                 const qint64 id = queryInt(r, "id");
                 // The request names the grade and not the student, so the lists of all students
                 // are searched. This works because a grade id is not shared between students.
                 for (auto &kv : objectAt(catalog(sp), QStringLiteral("grades"))) {
                     json::array &rows = kv.value().as_array();
                     if (r.method == "DELETE") {
                         if (removeRow(rows, "id_note_catalog", id))
                             return sample::ok();
                         // Not found in this student's list: go on to the next one without
                         // entering the edit loop below.
                         continue;
                     }
                     for (json::value &row : rows) {
                         json::object &g = row.as_object();
                         if (num(g.if_contains("id_note_catalog")) != id)
                             continue;
                         // The id and its text must change together, or the grade shown would
                         // differ from the one selected. The subject stays as it was, and the date
                         // changes only when a new one is sent.
                         g["id_nota"] = bodyInt(r, "nota");
                         g["nota"] = str(gradeText(sp, bodyInt(r, "nota")));
                         if (!r.bodyText("data").isEmpty())
                             g["data"] = str(r.bodyText("data"));
                         return sample::ok();
                     }
                 }
                 return sample::refused(QStringLiteral("Nota nu există."));
             }));

    p.handle(ep, QStringLiteral("absences"), teacherOnly([](const fake::Request &r, SamplePlatform &sp) {
                 if (r.method == "GET") {
                     json::array list;
                     qint64 motivate = 0;
                     // The rows are copied before este_azi is added, because that flag depends on
                     // the day of the request and must not be stored.
                     for (const json::value &a : absencesOf(sp, queryInt(r, "id_elevi_siiir"))) {
                         json::object o = a.as_object();
                         o["este_azi"] = sample::text(o.if_contains("data")) == today() ? 1 : 0;
                         motivate += num(o.if_contains("motivat")) == 1 ? 1 : 0;
                         list.push_back(std::move(o));
                     }
                     json::object d;
                     // The three counts are taken before the list is moved into the reply; after
                     // the move its size could no longer be used.
                     d["total"] = list.size();
                     d["motivate"] = motivate;
                     // The size is unsigned, so it is cast before the subtraction. With 5 absences
                     // of which 2 are motivated the reply gives 3.
                     d["nemotivate"] = qint64(list.size()) - motivate;
                     d["absences"] = std::move(list);
                     d["intro_absent_oricand"] = 1;
                     return sample::ok(d);
                 }
                 if (r.method == "POST") {
                     // A new absence starts unmotivated. It becomes motivated through the class
                     // master's script, which sets motivat to 1 on the same stored row.
                     json::object a;
                     a["id_absenta"] = nextId(sp);
                     a["disciplina"] = str(subjectName(sp, bodyInt(r, "disciplina")));
                     a["data"] = str(r.bodyText("data").isEmpty() ? today() : r.bodyText("data"));
                     a["motivat"] = 0;
                     absencesOf(sp, bodyInt(r, "id_elevi_siiir")).push_back(a);
                     json::object d;
                     d["id_absenta"] = a["id_absenta"];
                     return sample::ok(d);
                 }
                 // Methods other than GET and POST end here and delete by absence id, searching
                 // the lists of all students as the grade handler does.
                 const qint64 id = queryInt(r, "id");
                 for (auto &kv : objectAt(catalog(sp), QStringLiteral("absences"))) {
                     if (removeRow(kv.value().as_array(), "id_absenta", id))
                         return sample::ok();
                 }
                 return sample::refused(QStringLiteral("Absența nu există."));
             }));

    // Builds one HTML fragment with the grades grouped by subject. Grades 9 and 8 in Biologie and
    // 10 in Chimie give "Biologie:&nbsp;9,&nbsp;8<br>Chimie:&nbsp;10".
    p.handle(ep, QStringLiteral("student_all_grades"), teacherOnly([](const fake::Request &r, SamplePlatform &sp) {
                 // QMap orders its keys, so subjects come out sorted by name, while the grades of
                 // a subject keep the order in which they are stored.
                 QMap<QString, QStringList> bySubject;
                 for (const json::value &g : gradesOf(sp, queryInt(r, "id_elevi_siiir")))
                     bySubject[sample::text(g.as_object().if_contains("disciplina"))]
                         << sample::text(g.as_object().if_contains("nota"));
                 QStringList lines;
                 for (auto it = bySubject.cbegin(); it != bySubject.cend(); ++it)
                     lines << it.key() + QStringLiteral(":&nbsp;") + it.value().join(QStringLiteral(",&nbsp;"));
                 json::object d;
                 d["notare"] = str(lines.join(QStringLiteral("<br>")));
                 return sample::ok(d);
             }));

    p.handle(ep, QStringLiteral("student_progress"), teacherOnly([](const fake::Request &r, SamplePlatform &sp) {
                 qint64 idClasa = 0;
                 const qint64 id = queryInt(r, "id_elevi_siiir");
                 // Besides the student this fills idClasa with the register id of the class, which
                 // is needed further down to find the class name.
                 const json::object *s = findStudent(sp, id, &idClasa);
                 if (!s)
                     return sample::refused(QStringLiteral("Elevul nu există."));
                 // From here on the subject is handled by name, because that is what the grade and
                 // absence rows contain.
                 const QString subject = subjectName(sp, queryInt(r, "id_disciplina"));
                 json::array note;
                 for (const json::value &g : gradesIn(gradesOf(sp, id), subject)) {
                     json::object n;
                     // at() throws on a missing key, so stored grades must have both nota and
                     // data. The rows written by the "grades" handler do.
                     n["nota"] = g.as_object().at("nota");
                     n["data"] = g.as_object().at("data");
                     n["data_format"] = str(formatted(sample::text(g.as_object().if_contains("data"))));
                     note.push_back(std::move(n));
                 }
                 json::array absente;
                 for (const json::value &a : absencesOf(sp, id)) {
                     if (sample::text(a.as_object().if_contains("disciplina")) != subject)
                         continue;
                     json::object n;
                     n["data"] = a.as_object().at("data");
                     n["data_format"] = str(formatted(sample::text(a.as_object().if_contains("data"))));
                     n["motivat"] = a.as_object().at("motivat");
                     absente.push_back(std::move(n));
                 }
                 QString clasa;
                 // The class name is found by register id. If no class matches, clasa stays empty
                 // and the reply is still sent.
                 for (const json::value &c : arrayAt(catalog(sp), QStringLiteral("clase"))) {
                     if (num(c.as_object().if_contains("id_clasa_siiir")) == idClasa)
                         clasa = sample::text(c.as_object().if_contains("nume_clasa"));
                 }
                 json::object d;
                 d["elev"] = str(fullName(*s));
                 d["clasa"] = str(clasa);
                 d["disciplina"] = str(subject);
                 d["note"] = std::move(note);
                 d["absente"] = std::move(absente);
                 return sample::ok(d);
             }));

    // One line per student for a class and a subject: the grades as text, their number and
    // average, and the absences split by motivat. Students without grades or absences are listed
    // too, with an empty average and zero counts.
    p.handle(ep, QStringLiteral("statistici_clasa"), teacherOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const QString subject = subjectName(sp, queryInt(r, "id_disciplina"));
                 json::array elevi;
                 for (const json::value &sv : studentsOfClass(sp, queryInt(r, "numar_clasa"))) {
                     const json::object &s = sv.as_object();
                     const qint64 id = num(s.if_contains("id_elevi_siiir"));
                     // A copy limited to the chosen subject, used for the text, the count and the
                     // average alike, so the three describe the same grades.
                     const json::array g = gradesIn(gradesOf(sp, id), subject);
                     QStringList texts;
                     for (const json::value &x : g)
                         texts << sample::text(x.as_object().if_contains("nota"));
                     // The conditional below selects one of these two counters and adds 1 to it,
                     // so an absence is counted in exactly one of them.
                     qint64 mot = 0, nemot = 0;
                     for (const json::value &a : absencesOf(sp, id)) {
                         if (sample::text(a.as_object().if_contains("disciplina")) != subject)
                             continue;
                         (num(a.as_object().if_contains("motivat")) == 1 ? mot : nemot) += 1;
                     }
                     json::object e;
                     e["nume"] = s.at("nume_complet");
                     e["note"] = str(texts.join(QStringLiteral(", ")));
                     // Counts every grade of the subject, while media uses just the numeric ones.
                     // For 9 and 10 the row shows "9, 10", 2 and "9.50".
                     e["nr_note"] = g.size();
                     e["media"] = str(average(g));
                     e["absente_motivate"] = mot;
                     e["absente_nemotivate"] = nemot;
                     elevi.push_back(std::move(e));
                 }
                 json::object d;
                 d["disciplina"] = str(subject);
                 d["elevi"] = std::move(elevi);
                 return sample::ok(d);
             }));

    // PUT changes the e-mail address and nothing else in the profile; other methods read it. The
    // new address goes into the shared catalogue, so the next read returns it.
    p.handle(ep, QStringLiteral("profile"), teacherOnly([](const fake::Request &r, SamplePlatform &sp) {
                 json::object &prof = catalog(sp)["profesor"].as_object();
                 if (r.method == "PUT") {
                     // A minimal check that the text contains an "@", which also refuses an empty
                     // address.
                     if (!r.bodyText("email").contains(u'@'))
                         return sample::refused(QStringLiteral("Adresa de e-mail nu este validă."));
                     prof["email"] = str(r.bodyText("email"));
                     return done(QStringLiteral("Adresa de e-mail a fost actualizată."));
                 }
                 json::object d;
                 d["email"] = prof["email"];
                 d["nume_complet"] = prof["nume_complet"];
                 return sample::ok(d);
             }));
    // Checks the old password first and then the length of the new one, but leaves the stored
    // password as it is. The demonstration account keeps working with the same password, as the
    // message tells the user.
    p.handle(ep, QStringLiteral("change_password"), teacherOnly([](const fake::Request &r, SamplePlatform &sp) {
                 if (r.bodyText("parola_veche") != sample::text(sp.state.if_contains("parola")))
                     return sample::refused(QStringLiteral("Parola actuală nu este corectă."));
                 // Six characters pass and five are refused.
                 if (r.bodyText("parola_noua").size() < 6)
                     return sample::refused(QStringLiteral("Parola nouă trebuie să aibă cel puțin 6 caractere."));
                 return done(QStringLiteral("Parola a fost schimbată. Contul demonstrativ păstrează parola „demo1234”."));
             }));
}

// --- observations, exam grade, re-examinations, primary qualifiers ---

void installTeachingScripts(SamplePlatform &p)
{
    const QString obs = kScripts + QStringLiteral("observatii.php");
    // Observations are grouped by the student's cnp, which arrives in the body even for this read.
    // A student without observations gets an empty array.
    p.handle(obs, QStringLiteral("get_observatii"), [](const fake::Request &r, SamplePlatform &sp) {
        json::object o;
        o["success"] = true;
        o["data"] = arrayAt(objectAt(catalog(sp), QStringLiteral("observatii")), r.bodyText("elev_cnp"));
        return fake::Reply::json(o);
    });
    p.handle(obs, QStringLiteral("add_observatie"), [](const fake::Request &r, SamplePlatform &sp) {
        // The category is the one required field, because the title is built from it; the message
        // may be empty.
        if (r.bodyText("categorie").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Alegeți o observație."));
        json::object row;
        row["id"] = nextId(sp);
        const QString emoji = r.bodyText("emoji");
        // The emoji goes before the category with a space between them. Without an emoji the title
        // is the category alone, with no leading space.
        row["titlu"] = str(emoji.isEmpty() ? r.bodyText("categorie") : emoji + u' ' + r.bodyText("categorie"));
        row["continut"] = str(r.bodyText("mesaj"));
        row["creat_la"] = str(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        json::array &list = arrayAt(objectAt(catalog(sp), QStringLiteral("observatii")), r.bodyText("elev_cnp"));
        // Inserted at the front so that the newest observation is listed first. The list is stored
        // in display order and is not sorted when read.
        list.insert(list.begin(), row);
        return done(QStringLiteral("Observația a fost adăugată."));
    });
    p.handle(obs, QStringLiteral("delete_observatie"), [](const fake::Request &r, SamplePlatform &sp) {
        // The observation's id identifies it by itself, so the request need not name the student
        // and the lists are searched in turn.
        for (auto &kv : objectAt(catalog(sp), QStringLiteral("observatii"))) {
            if (removeRow(kv.value().as_array(), "id", bodyInt(r, "observatie_id")))
                return done(QStringLiteral("Observația a fost ștearsă."));
        }
        return sample::refused(QStringLiteral("Observația nu există."));
    });

    const QString teza = kScripts + QStringLiteral("nota_teza.php");
    // Lists the whole class, with the exam grade of the chosen subject where one is recorded. Exam
    // grades keep the subject's id, unlike ordinary grades, so it is compared directly and not
    // through subjectName().
    p.handle(teza, QStringLiteral("lista"), [](const fake::Request &r, SamplePlatform &sp) {
        const qint64 disciplina = queryInt(r, "disciplina");
        json::array elevi;
        for (const json::value &sv : studentsOfClass(sp, queryInt(r, "numar_clasa"))) {
            const json::object &s = sv.as_object();
            json::object e;
            e["id_elevi_siiir"] = s.at("id_elevi_siiir");
            e["nume"] = s.at("nume_complet");
            e["blocat"] = s.at("blocat");
            // Set before the search, so students without an exam grade carry false. The teza_
            // fields are added only on a match, and the client has to look at this flag first.
            e["are_teza"] = false;
            for (const json::value &t : arrayAt(catalog(sp), QStringLiteral("teze"))) {
                const json::object &to = t.as_object();
                // An exam grade is identified by the pair of student and subject; both must match
                // for the row to count.
                if (num(to.if_contains("id_elevi_siiir")) != num(s.if_contains("id_elevi_siiir"))
                    || num(to.if_contains("disciplina")) != disciplina)
                    continue;
                e["are_teza"] = true;
                e["teza_nota"] = str(gradeText(sp, num(to.if_contains("id_nota"))));
                e["teza_id_nota"] = to.at("id_nota");
                e["teza_data"] = to.at("data");
                e["teza_data_fmt"] = str(formatted(sample::text(to.if_contains("data"))));
            }
            elevi.push_back(std::move(e));
        }
        json::object d;
        d["elevi"] = std::move(elevi);
        return fake::Reply::json(withData(d));
    });
    p.handle(teza, QStringLiteral("save"), [](const fake::Request &r, SamplePlatform &sp) {
        // This is the id of a grade value, not the grade. Ids 2 to 11 are accepted, while the
        // message speaks of the grades 1 to 10 the user sees; the list turns the id into text
        // through gradeText().
        const qint64 nota = bodyInt(r, "nota");
        if (nota < 2 || nota > 11)
            return sample::refused(QStringLiteral("Nota tezei trebuie să fie între 1 și 10."));
        json::array &teze = arrayAt(catalog(sp), QStringLiteral("teze"));
        // The row is built before the search, so that the same content serves for replacing an old
        // grade and for adding a new one.
        json::object t;
        t["id_elevi_siiir"] = bodyInt(r, "id_elevi_siiir");
        t["disciplina"] = bodyInt(r, "disciplina");
        t["id_nota"] = nota;
        t["data"] = str(r.bodyText("data").isEmpty() ? today() : r.bodyText("data"));
        for (json::value &old : teze) {
            if (num(old.as_object().if_contains("id_elevi_siiir")) == bodyInt(r, "id_elevi_siiir")
                && num(old.as_object().if_contains("disciplina")) == bodyInt(r, "disciplina")) {
                // Replaces the whole row, which keeps one exam grade per student and subject. The
                // date is replaced as well: saving again without a date moves it to the current
                // day.
                old = t;
                return done(QStringLiteral("Nota la teză a fost actualizată."));
            }
        }
        teze.push_back(t);
        return done(QStringLiteral("Nota la teză a fost salvată."));
    });
    p.handle(teza, QStringLiteral("delete"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array &teze = arrayAt(catalog(sp), QStringLiteral("teze"));
        for (auto it = teze.begin(); it != teze.end(); ++it) {
            // There is no separate id for exam grades, so deletion uses the same pair of keys as
            // saving.
            if (num(it->as_object().if_contains("id_elevi_siiir")) == bodyInt(r, "id_elevi_siiir")
                && num(it->as_object().if_contains("disciplina")) == bodyInt(r, "disciplina")) {
                teze.erase(it);
                return done(QStringLiteral("Nota la teză a fost ștearsă."));
            }
        }
        return sample::refused(QStringLiteral("Elevul nu are notă la teză."));
    });

    // One primary class of the sample teacher, with its column teachers, the
    // qualifiers of the year and the recorded annual qualifiers.
    const QString primar = kScripts + QStringLiteral("medie_primar.php");
    // The explicit reference return type matters: a lambda without it would return a copy of the
    // object, and qualifiers saved through it would be lost.
    auto primarClass = [](SamplePlatform &sp) -> json::object & {
        return objectAt(catalog(sp), QStringLiteral("primar"));
    };
    p.handle(primar, QStringLiteral("clase_primar"), [primarClass](const fake::Request &, SamplePlatform &sp) {
        json::object d;
        d["clase"] = arrayAt(primarClass(sp), QStringLiteral("clase"));
        return fake::Reply::json(withData(d));
    });
    // Tells whether the class is one of the primary classes in the catalogue. Here the id is
    // compared as it stands and does not pass through registerId().
    auto isPrimar = [primarClass](SamplePlatform &sp, qint64 idClasa) {
        for (const json::value &c : arrayAt(primarClass(sp), QStringLiteral("clase"))) {
            if (num(c.as_object().if_contains("id_clasa")) == idClasa)
                return true;
        }
        return false;
    };
    p.handle(primar, QStringLiteral("discipline"), [primarClass, isPrimar](const fake::Request &r, SamplePlatform &sp) {
        json::object d;
        const bool yes = isPrimar(sp, queryInt(r, "id_clasa"));
        d["is_primar"] = yes;
        // For a class that is not primary this action still succeeds, with is_primar false and an
        // empty list, so the client can ask about a class before it knows its kind. The "lista"
        // action refuses in the same case.
        d["discipline"] = yes ? arrayAt(primarClass(sp), QStringLiteral("discipline")) : json::array();
        return fake::Reply::json(withData(d));
    });
    p.handle(primar, QStringLiteral("lista"), [primarClass, isPrimar](const fake::Request &r, SamplePlatform &sp) {
        if (!isPrimar(sp, queryInt(r, "id_clasa")))
            return sample::refused(QStringLiteral("Clasa nu este din ciclul primar."));
        json::object &pc = primarClass(sp);
        const qint64 ordine = queryInt(r, "ordine");
        json::array elevi;
        for (const json::value &ev : arrayAt(pc, QStringLiteral("elevi"))) {
            json::object e = ev.as_object();
            // The field starts as null, so a student without an annual qualifier still has the key
            // and the client can tell "none" from a chosen value.
            e["medie_id"] = nullptr;
            // Qualifiers are stored apart from the students and joined here on the student's id
            // and ordine, which together identify one qualifier.
            for (const json::value &m : arrayAt(pc, QStringLiteral("medii"))) {
                if (num(m.as_object().if_contains("id_elevi_siiir")) == num(e.if_contains("id_elevi_siiir"))
                    && num(m.as_object().if_contains("ordine")) == ordine)
                    e["medie_id"] = m.as_object().at("medie_id");
            }
            elevi.push_back(std::move(e));
        }
        json::object d;
        d["elevi"] = std::move(elevi);
        d["calificative_lookup"] = arrayAt(pc, QStringLiteral("calificative_lookup"));
        d["profesori_coloana"] = arrayAt(pc, QStringLiteral("profesori_coloana"));
        return fake::Reply::json(withData(d));
    });
    p.handle(primar, QStringLiteral("save"), [primarClass](const fake::Request &r, SamplePlatform &sp) {
        const json::value *code = r.bodyValue("medie_calificativ");
        // Stricter than bodyInt(): the value must be a JSON integer from 1 to 4, so the string "2"
        // is refused. The tests run from left to right, and as_int64() is reached only once the
        // value is known to exist and to be an integer.
        if (!code || !code->is_int64() || code->as_int64() < 1 || code->as_int64() > 4)
            return sample::refused(QStringLiteral("Calificativ necunoscut."));
        json::array &medii = arrayAt(primarClass(sp), QStringLiteral("medii"));
        // An existing qualifier for the same student and ordine is changed in place; otherwise a
        // row is added below. This keeps at most one row per pair, which "delete" depends on when
        // it stops at the first match.
        for (json::value &m : medii) {
            if (num(m.as_object().if_contains("id_elevi_siiir")) == bodyInt(r, "id_elevi_siiir")
                && num(m.as_object().if_contains("ordine")) == bodyInt(r, "ordine")) {
                m.as_object()["medie_id"] = *code;
                return done(QStringLiteral("Media anuală a fost actualizată."));
            }
        }
        json::object m;
        m["id_elevi_siiir"] = bodyInt(r, "id_elevi_siiir");
        m["ordine"] = bodyInt(r, "ordine");
        m["medie_id"] = *code;
        medii.push_back(std::move(m));
        return done(QStringLiteral("Media anuală a fost salvată."));
    });
    p.handle(primar, QStringLiteral("delete"), [primarClass](const fake::Request &r, SamplePlatform &sp) {
        json::array &medii = arrayAt(primarClass(sp), QStringLiteral("medii"));
        for (auto it = medii.begin(); it != medii.end(); ++it) {
            if (num(it->as_object().if_contains("id_elevi_siiir")) == bodyInt(r, "id_elevi_siiir")
                && num(it->as_object().if_contains("ordine")) == bodyInt(r, "ordine")) {
                medii.erase(it);
                return done(QStringLiteral("Media anuală a fost ștearsă."));
            }
        }
        return sample::refused(QStringLiteral("Elevul nu are medie anuală."));
    });

    // Re-examinations: the classes of the teacher, the subjects with pupils
    // whose average is under 5.
    const QString corig = kScripts + QStringLiteral("corigente.php");
    // Here id_clasa is the register id, not the level. The client sends it back to the two actions
    // below, where registerId() passes it through.
    p.handle(corig, QStringLiteral("clase"), [](const fake::Request &, SamplePlatform &sp) {
        json::array clase;
        for (const json::value &c : arrayAt(catalog(sp), QStringLiteral("clase"))) {
            json::object o;
            o["nume"] = c.as_object().at("nume_clasa");
            o["id_clasa"] = c.as_object().at("id_clasa_siiir");
            o["id_unit_sc"] = c.as_object().at("id_unit_sc");
            o["anull"] = c.as_object().at("anull");
            clase.push_back(std::move(o));
        }
        json::object d;
        d["clase"] = std::move(clase);
        return fake::Reply::json(withData(d));
    });
    // Students of a class whose average in a subject is under 5, as copies with media added.
    // Grades 4, 5 and 5 give "4.67" and put the student on the list; 5 and 5 do not.
    auto failing = [](SamplePlatform &sp, qint64 numarClasa, const QString &subject) {
        json::array out;
        for (const json::value &sv : studentsOfClass(sp, numarClasa)) {
            const json::array g = gradesIn(gradesOf(sp, num(sv.as_object().if_contains("id_elevi_siiir"))), subject);
            const QString avg = average(g);
            // A student with no numeric grade has an empty average and is skipped, not counted as
            // failing. The comparison uses the rounded text, so an average of 4.996 reads "5.00"
            // and passes.
            if (!avg.isEmpty() && avg.toDouble() < 5.0) {
                json::object e = sv.as_object();
                e["media"] = str(avg);
                out.push_back(std::move(e));
            }
        }
        return out;
    };
    p.handle(corig, QStringLiteral("discipline"), [failing](const fake::Request &r, SamplePlatform &sp) {
        json::array discipline;
        qint64 ordine = 0;
        for (const json::value &s : arrayAt(catalog(sp), QStringLiteral("subjects"))) {
            const QString name = sample::text(s.as_object().if_contains("nume_disciplina"));
            json::object o;
            // ordine is the subject's position in the "subjects" list, counted from 1. It is also
            // the key under which re-examination grades are stored, so reordering or removing
            // subjects would attach saved grades to other subjects.
            o["ordine"] = ++ordine;
            o["disciplina"] = str(name);
            // Calls the same function that "lista" uses, so the number shown beside a subject
            // equals the number of students listed for it.
            o["nr_corigenti"] = failing(sp, queryInt(r, "id_clasa"), name).size();
            discipline.push_back(std::move(o));
        }
        json::object d;
        d["is_eligibil"] = true;
        d["discipline"] = std::move(discipline);
        return fake::Reply::json(withData(d));
    });
    p.handle(corig, QStringLiteral("lista"), [failing](const fake::Request &r, SamplePlatform &sp) {
        const json::array &subjects = arrayAt(catalog(sp), QStringLiteral("subjects"));
        const qint64 ordine = queryInt(r, "ordine");
        // The bounds are checked before the position is used as an index. With 8 subjects, 1 to 8
        // pass and ordine 3 reads subjects[2].
        if (ordine < 1 || ordine > qint64(subjects.size()))
            return sample::refused(QStringLiteral("Disciplina nu există."));
        const QString subject = sample::text(subjects[size_t(ordine - 1)].as_object().if_contains("nume_disciplina"));
        json::array elevi;
        for (const json::value &ev : failing(sp, queryInt(r, "id_clasa"), subject)) {
            const json::object &e = ev.as_object();
            json::object o;
            o["id_elevi_siiir"] = e.at("id_elevi_siiir");
            o["nume"] = e.at("nume_complet");
            o["media"] = e.at("media");
            // Stays an empty string when no re-examination grade has been saved for this student
            // and subject.
            o["nota_corigenta"] = "";
            for (const json::value &c : arrayAt(catalog(sp), QStringLiteral("corigente"))) {
                if (num(c.as_object().if_contains("id_elevi_siiir")) == num(e.if_contains("id_elevi_siiir"))
                    && num(c.as_object().if_contains("ordine")) == ordine)
                    o["nota_corigenta"] = c.as_object().at("valoare");
            }
            // Failed subjects of the student over the whole catalogue: 3 or more repeat the year.
            std::set<QString> failed;
            const json::array &all = gradesOf(sp, num(e.if_contains("id_elevi_siiir")));
            // The loop goes over grades and not subjects, so a subject's average may be computed
            // several times; the set keeps its name once. Failing averages in three subjects give
            // total_corigente 3 and este_repetent true, in two subjects 2 and false.
            for (const json::value &g : all) {
                const QString subj = sample::text(g.as_object().if_contains("disciplina"));
                // The average is taken over the student's grades in that subject, with the same
                // rule as in failing(), so the subject being listed is itself part of the count.
                const QString avg = average(gradesIn(all, subj));
                if (!avg.isEmpty() && avg.toDouble() < 5.0)
                    failed.insert(subj);
            }
            o["total_corigente"] = qint64(failed.size());
            o["este_repetent"] = failed.size() >= 3;
            elevi.push_back(std::move(o));
        }
        json::object d;
        d["este_primar"] = false;
        d["elevi"] = std::move(elevi);
        d["corig_calif"] = json::array();
        return fake::Reply::json(withData(d));
    });
    p.handle(corig, QStringLiteral("save"), [](const fake::Request &r, SamplePlatform &sp) {
        bool ok = false;
        const double v = r.bodyText("valoare").toDouble(&ok);
        if (!ok || v < 1 || v > 10)
            return sample::refused(QStringLiteral("Nota trebuie să fie între 1.00 și 10.00."));
        json::array &rows = arrayAt(catalog(sp), QStringLiteral("corigente"));
        // Updates the row with the same student and ordine if there is one, so saving twice leaves
        // a single grade.
        for (json::value &c : rows) {
            if (num(c.as_object().if_contains("id_elevi_siiir")) == bodyInt(r, "id_elevi_siiir")
                && num(c.as_object().if_contains("ordine")) == bodyInt(r, "ordine")) {
                // The text is stored as it was sent, not the parsed number, so "7.00" is shown
                // again as "7.00".
                c.as_object()["valoare"] = str(r.bodyText("valoare"));
                return done(QStringLiteral("Nota de la corigență a fost salvată."));
            }
        }
        json::object c;
        c["id_elevi_siiir"] = bodyInt(r, "id_elevi_siiir");
        c["ordine"] = bodyInt(r, "ordine");
        c["valoare"] = str(r.bodyText("valoare"));
        rows.push_back(c);
        return done(QStringLiteral("Nota de la corigență a fost salvată."));
    });
    p.handle(corig, QStringLiteral("delete"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array &rows = arrayAt(catalog(sp), QStringLiteral("corigente"));
        // Looks for the pair of student and ordine and stops at the first hit, because the
        // iterator cannot be used after the erase.
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (num(it->as_object().if_contains("id_elevi_siiir")) == bodyInt(r, "id_elevi_siiir")
                && num(it->as_object().if_contains("ordine")) == bodyInt(r, "ordine")) {
                rows.erase(it);
                return done(QStringLiteral("Nota de la corigență a fost ștearsă."));
            }
        }
        return sample::refused(QStringLiteral("Nu există notă de corigență."));
    });
}

// --- class master ---

json::object absenceRow(const json::object &a)
{
    // The part common to the absence lists of the class master. Callers add what differs: the
    // subject for the flat list, or the motivated flag for the student's record.
    json::object o;
    o["id_absenta"] = a.at("id_absenta");
    o["data"] = a.at("data");
    o["data_format"] = str(formatted(sample::text(a.if_contains("data"))));
    return o;
}

// A class-master list: every student of the class with `fill` adding the rest.
json::object classMasterList(SamplePlatform &sp, const std::function<void(const json::object &, json::object &)> &fill)
{
    json::array elevi;
    // Goes through the class of the class master, in register order, and gives every student the
    // same identifying fields.
    for (const json::value &sv : studentsOfClass(sp, classMasterClass(sp))) {
        const json::object &s = sv.as_object();
        json::object e;
        e["id_elevi_siiir"] = s.at("id_elevi_siiir");
        e["cnp"] = s.at("cnp");
        e["nume_complet"] = s.at("nume_complet");
        e["nume"] = s.at("nume");
        e["prenume"] = s.at("prenume");
        // Called after the common fields are set, so it can add to them or replace them. It
        // receives the full student record as well, and it runs before this function returns,
        // which is why callers may capture local references.
        fill(s, e);
        elevi.push_back(std::move(e));
    }
    json::object d;
    d["elevi"] = std::move(elevi);
    return withData(d);
}

void installClassMaster(SamplePlatform &p)
{
    // Tells the client whether the account is a class master and of which class. The class name,
    // unit and year are fixed values and must agree with the fixture; only the class id is read
    // from the catalogue.
    p.handle(kScripts + QStringLiteral("diriginte.php"), QString(), [](const fake::Request &r, SamplePlatform &sp) {
        json::object o;
        o["success"] = true;
        o["is_diriginte"] = isTeacher(r, sp);
        o["clasa_denumire"] = "a IX-a A";
        o["clasa_siiir"] = classMasterClass(sp);
        o["id_unit_sc"] = 101;
        o["anull"] = 2026;
        return fake::Reply::json(o);
    });

    // Unmotivated absences of the class, grouped by student and then by subject, with totals per
    // student and for the class. The stored rows are not changed.
    p.handle(kScripts + QStringLiteral("absente_nemotivate.php"), QString(), [](const fake::Request &, SamplePlatform &sp) {
        json::array elevi;
        qint64 total = 0;
        for (const json::value &sv : studentsOfClass(sp, classMasterClass(sp))) {
            const json::object &s = sv.as_object();
            // Groups by subject name and gives the groups in sorted order; absences keep their
            // stored order inside a group.
            QMap<QString, json::array> bySubject;
            qint64 count = 0;
            for (const json::value &a : absencesOf(sp, num(s.if_contains("id_elevi_siiir")))) {
                if (num(a.as_object().if_contains("motivat")) == 1)
                    continue;
                bySubject[sample::text(a.as_object().if_contains("disciplina"))].push_back(absenceRow(a.as_object()));
                ++count;
            }
            // Students without unmotivated absences are left out of the reply, so its list can be
            // shorter than the class.
            if (!count)
                continue;
            json::array discipline;
            for (auto it = bySubject.cbegin(); it != bySubject.cend(); ++it) {
                json::object d;
                d["disciplina"] = str(it.key());
                d["absente"] = it.value();
                discipline.push_back(std::move(d));
            }
            json::object e;
            e["nume_complet"] = s.at("nume_complet");
            e["total_absente"] = count;
            e["discipline"] = std::move(discipline);
            // The flat list beside the groups, as the server also sends it;
            // Popa Andrei's absences come in the groups only.
            if (num(s.if_contains("id_elevi_siiir")) != 504) {
                json::array flat;
                // Goes through the same absences again with the same filter, so the flat list and
                // the groups hold the same rows. Each flat row names its subject, since it has no
                // group to supply it.
                for (const json::value &a : absencesOf(sp, num(s.if_contains("id_elevi_siiir")))) {
                    if (num(a.as_object().if_contains("motivat")) == 1)
                        continue;
                    json::object row = absenceRow(a.as_object());
                    row["disciplina"] = a.as_object().at("disciplina");
                    flat.push_back(std::move(row));
                }
                e["absente"] = std::move(flat);
            }
            elevi.push_back(std::move(e));
            // The class total adds up the students' counts: 3 for one and 2 for another give 5.
            total += count;
        }
        json::object o;
        o["success"] = true;
        o["total_absente_nemotivate"] = total;
        o["elevi"] = std::move(elevi);
        return fake::Reply::json(o);
    });

    p.handle(kScripts + QStringLiteral("motiveaza_absenta.php"), QString(), [](const fake::Request &r, SamplePlatform &sp) {
        const json::value *ids = r.bodyValue("absente");
        // The ids must come as a non-empty array. A missing field, another type or an empty list
        // all mean that nothing was selected.
        if (!ids || !ids->is_array() || ids->as_array().empty())
            return sample::refused(QStringLiteral("Nu ați ales nicio absență."));
        qint64 n = 0;
        for (const json::value &id : ids->as_array()) {
            for (auto &kv : objectAt(catalog(sp), QStringLiteral("absences"))) {
                for (json::value &a : kv.value().as_array()) {
                    // Absences already motivated are skipped, so the message counts real changes.
                    // For ids 7, 7 and 9 with 9 already motivated, the first 7 is changed, the
                    // second finds it done, and the count is 1. Ids that match nothing are passed
                    // over.
                    if (num(a.as_object().if_contains("id_absenta")) == num(&id) && num(a.as_object().if_contains("motivat")) != 1) {
                        a.as_object()["motivat"] = 1;
                        ++n;
                    }
                }
            }
        }
        return done(QStringLiteral("Au fost motivate %1 absențe.").arg(n));
    });

    // The student's record: for every subject the teacher, the average, the grades and the
    // absences, motivated or not.
    p.handle(kScripts + QStringLiteral("carnet_elev.php"), QString(), [](const fake::Request &r, SamplePlatform &sp) {
        const qint64 id = queryInt(r, "id_elevi_siiir");
        const json::object *s = findStudent(sp, id);
        if (!s)
            return sample::refused(QStringLiteral("Elevul nu există."));
        const json::array &grades = gradesOf(sp, id);
        // Maps subject names to teachers. as_object() throws when the entry is not an object, so
        // the fixture must contain it.
        const json::object &teachers = catalog(sp)["profesori_discipline"].as_object();
        QStringList subjects;
        for (const json::value &g : grades)
            subjects << sample::text(g.as_object().if_contains("disciplina"));
        // Subjects are collected from the absences too, otherwise a subject with absences and no
        // grades would be missing from the record. Such a subject appears with an empty average.
        for (const json::value &a : absencesOf(sp, id))
            subjects << sample::text(a.as_object().if_contains("disciplina"));
        // The list has one name per grade and per absence up to this point; without this step a
        // subject with three grades would be written three times.
        subjects.removeDuplicates();
        subjects.sort();
        json::array discipline;
        for (const QString &subject : subjects) {
            const json::array g = gradesIn(grades, subject);
            json::array note;
            for (const json::value &x : g) {
                json::object n;
                n["nota"] = x.as_object().at("nota");
                n["data"] = x.as_object().at("data");
                n["data_format"] = str(formatted(sample::text(x.as_object().if_contains("data"))));
                note.push_back(std::move(n));
            }
            json::array absente;
            for (const json::value &a : absencesOf(sp, id)) {
                if (sample::text(a.as_object().if_contains("disciplina")) != subject)
                    continue;
                json::object n = absenceRow(a.as_object());
                // Added here because this list mixes both kinds of absence, while absenceRow()
                // leaves the flag out.
                n["motivat"] = a.as_object().at("motivat");
                absente.push_back(std::move(n));
            }
            json::object d;
            d["disciplina"] = str(subject);
            d["profesor"] = str(sample::text(teachers.if_contains(subject.toStdString())));
            d["medie"] = str(average(g));
            d["note"] = std::move(note);
            d["absente"] = std::move(absente);
            discipline.push_back(std::move(d));
        }
        json::object o;
        o["success"] = true;
        o["nume_elev"] = str(fullName(*s));
        o["discipline"] = std::move(discipline);
        return fake::Reply::json(o);
    });

    p.handle(kScripts + QStringLiteral("elevi_clasa.php"), QString(), [](const fake::Request &, SamplePlatform &sp) {
        json::array elevi;
        for (const json::value &sv : studentsOfClass(sp, classMasterClass(sp))) {
            const json::object &s = sv.as_object();
            json::object e;
            e["id_elevi_siiir"] = s.at("id_elevi_siiir");
            e["nume_complet"] = s.at("nume_complet");
            // This form of the name lacks the father's initial, whereas nume_complet includes it;
            // the client receives both.
            e["nume_prenume"] = str(sample::text(s.if_contains("nume")) + u' ' + sample::text(s.if_contains("prenume")));
            e["nume"] = s.at("nume");
            elevi.push_back(std::move(e));
        }
        json::object o;
        o["success"] = true;
        o["elevi"] = std::move(elevi);
        return fake::Reply::json(o);
    });

    const QString date = kScripts + QStringLiteral("diriginte_date.php");
    p.handle(date, QStringLiteral("adrese"), [](const fake::Request &, SamplePlatform &sp) {
        json::object &adrese = objectAt(catalog(sp), QStringLiteral("adrese"));
        // The lambda captures by reference. This is sound because classMasterList() calls it
        // before returning and does not keep it.
        return fake::Reply::json(classMasterList(sp, [&adrese, &sp](const json::object &s, json::object &e) {
            // Addresses are keyed by cnp and may be stored in two forms, an object with separate
            // fields or a single text. A student without one gets an empty object and an empty
            // locality, so the keys are present in all three cases.
            const json::value *a = adrese.if_contains(s.at("cnp").as_string());
            e["are_adresa"] = a != nullptr;
            e["adresa"] = a ? *a : json::value(json::object());
            // An address kept as one text has its locality beside it.
            if (a && a->is_string())
                e["localitate"] = objectAt(catalog(sp), QStringLiteral("adrese_localitate"))[s.at("cnp").as_string()];
            else
                e["localitate"] = a ? a->as_object().at("localitate") : json::value("");
        }));
    });
    p.handle(date, QStringLiteral("adresa"), [](const fake::Request &r, SamplePlatform &sp) {
        const QString cnp = r.bodyText("cnp");
        if (!findStudentByCnp(sp, cnp))
            return sample::refused(QStringLiteral("Elevul nu este în clasa dumneavoastră."));
        // The locality is required here because the address list reads it with at(), which throws
        // on a stored address object that lacks it.
        if (r.bodyText("localitate").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Localitatea este obligatorie."));
        // The address is the request body as sent, minus the cnp, which becomes the key, and the
        // token, which belongs to the request. Other fields are kept without a check.
        json::object a = r.json->as_object();
        a.erase("cnp");
        a.erase("token");
        // Replaces the previous address completely. An address that was kept as one text becomes
        // an object from then on, and its locality is read from that object.
        objectAt(catalog(sp), QStringLiteral("adrese"))[cnp.toStdString()] = std::move(a);
        return done(QStringLiteral("Adresa a fost salvată."));
    });
    p.handle(date, QStringLiteral("registru"), [](const fake::Request &, SamplePlatform &sp) {
        json::object &registru = objectAt(catalog(sp), QStringLiteral("registru"));
        // Adds the register data found by cnp. are_registru tells a missing entry from one saved
        // with empty fields, since both would otherwise look alike.
        return fake::Reply::json(classMasterList(sp, [&registru](const json::object &s, json::object &e) {
            const json::value *x = registru.if_contains(s.at("cnp").as_string());
            e["are_registru"] = x != nullptr;
            e["registru"] = x ? *x : json::value(json::object());
        }));
    });
    p.handle(date, QStringLiteral("registru_save"), [](const fake::Request &r, SamplePlatform &sp) {
        const QString cnp = r.bodyText("cnp");
        if (!findStudentByCnp(sp, cnp))
            return sample::refused(QStringLiteral("Elevul nu este în clasa dumneavoastră."));
        // Only these three fields are copied from the body, so other request data does not reach
        // the register entry. They are kept as text.
        json::object x;
        x["numar"] = str(r.bodyText("numar"));
        x["volumul"] = str(r.bodyText("volumul"));
        x["pagina"] = str(r.bodyText("pagina"));
        objectAt(catalog(sp), QStringLiteral("registru"))[cnp.toStdString()] = std::move(x);
        return done(QStringLiteral("Datele din registrul matricol au fost salvate."));
    });
    p.handle(date, QStringLiteral("contacte"), [](const fake::Request &, SamplePlatform &sp) {
        json::object &contacte = objectAt(catalog(sp), QStringLiteral("contacte"));
        return fake::Reply::json(classMasterList(sp, [&contacte](const json::object &s, json::object &e) {
            // Contacts are keyed by the student's id and not by cnp, unlike addresses and register
            // data; contact_save writes under the same key.
            const json::value *c = contacte.if_contains(key(num(s.if_contains("id_elevi_siiir"))).toStdString());
            e["telefon"] = c ? c->as_object().at("telefon") : json::value("");
            e["email"] = c ? c->as_object().at("email") : json::value("");
            // Without saved contacts the flag is the number 0, the same type contact_save stores,
            // so the client deals with one type.
            e["primesc_email"] = c ? c->as_object().at("primesc_email") : json::value(0);
        }));
    });
    p.handle(date, QStringLiteral("contact_save"), [](const fake::Request &r, SamplePlatform &sp) {
        const QString email = r.bodyText("email").trimmed();
        // An empty address is allowed, which is how a contact e-mail is cleared; a non-empty one
        // must contain "@".
        if (!email.isEmpty() && !email.contains(u'@'))
            return sample::refused(QStringLiteral("Adresa de e-mail nu este validă."));
        // All three fields are written every time, because the contact list reads them with at()
        // and a missing one would throw. A save therefore replaces the whole entry, and a field
        // left out of the request does not keep its old value.
        json::object c;
        c["telefon"] = str(r.bodyText("telefon"));
        c["email"] = str(email);
        c["primesc_email"] = bodyInt(r, "primesc_email");
        objectAt(catalog(sp), QStringLiteral("contacte"))[key(bodyInt(r, "id_elevi_siiir")).toStdString()] = std::move(c);
        return done(QStringLiteral("Datele de contact au fost salvate."));
    });

    const QString ordine = kScripts + QStringLiteral("catalog_ordine.php");
    p.handle(ordine, QStringLiteral("get_catalog"), [](const fake::Request &, SamplePlatform &sp) {
        // Defaults of a new header.
        json::object info;
        info["nume"] = catalog(sp)["profesor"].as_object().at("nume_complet");
        info["unitate"] = "Liceul Teoretic „Vasile Alecsandri” Bacău";
        info["denumire_clasa"] = "a IX-a A";
        info["an_scolar"] = "2026-2027";
        info["siiir_unitate"] = 4061101;
        json::object d;
        // The header as last saved, or null when the catalogue has none. The defaults are sent
        // beside it in either case and are not merged into it, so the choice between them is left
        // to the client.
        d["header"] = catalog(sp)["catalog_header"];
        d["diriginte_info"] = std::move(info);
        d["profesori"] = arrayAt(catalog(sp), QStringLiteral("catalog_profesori"));
        return fake::Reply::json(withData(d));
    });
    p.handle(ordine, QStringLiteral("lookups"), [](const fake::Request &, SamplePlatform &sp) {
        // withData() takes its argument by value, so the reply holds a copy and the stored lists
        // stay intact.
        return fake::Reply::json(withData(catalog(sp)["lookups"].as_object()));
    });
    p.handle(ordine, QStringLiteral("cadre_discipline"), [](const fake::Request &, SamplePlatform &sp) {
        json::object d;
        d["cadre_discipline"] = arrayAt(catalog(sp), QStringLiteral("cadre_discipline"));
        return fake::Reply::json(withData(d));
    });
    p.handle(ordine, QStringLiteral("save_header"), [](const fake::Request &r, SamplePlatform &sp) {
        if (r.bodyText("unitatea_de_invatamant").trimmed().isEmpty())
            return sample::refused(QStringLiteral("Unitatea de învățământ este obligatorie."));
        // The whole body becomes the new header and nothing of the old one survives, so the client
        // has to send the complete form. The unit name is the one field checked.
        catalog(sp)["catalog_header"] = r.json->as_object();
        return done(QStringLiteral("Antetul catalogului a fost salvat."));
    });
    // Adds a catalogue column or changes an existing one, depending on whether the body has an id.
    // The row is prepared the same way for both before that choice is made.
    p.handle(ordine, QStringLiteral("save_profesor"), [](const fake::Request &r, SamplePlatform &sp) {
        json::array &rows = arrayAt(catalog(sp), QStringLiteral("catalog_profesori"));
        json::object row = r.json->as_object();
        row.erase("judet");
        // The teacher-subject pairing comes as its id; the name as chosen.
        for (const json::value &o : arrayAt(catalog(sp), QStringLiteral("cadre_discipline"))) {
            // The option text joins name and subject with " - ", and section() keeps the part
            // before the first separator: "Nume Prenume - Fizica" gives "Nume Prenume". Without a
            // matching pairing the name stays as the client sent it.
            if (num(o.as_object().if_contains("id_discipline_notare")) == num(row.if_contains("cadru_disciplina")))
                row["numele_prenumele"] =
                    str(sample::text(o.as_object().if_contains("numele_prenumele_disciplina")).section(QStringLiteral(" - "), 0, 0));
        }
        // The list shows the subject under disciplina, while the form sends it as disci_standard;
        // the value is copied, and the original field remains in the row.
        row["disciplina"] = row.contains("disci_standard") ? row.at("disci_standard") : json::value("");
        if (const json::value *id = row.if_contains("id")) {
            // The id has to be read before the erase, because the pointer refers to the member
            // that the next line removes.
            const qint64 existing = num(id);
            row.erase("id");
            for (json::value &old : rows) {
                if (num(old.as_object().if_contains("id_catalog_ordine_profesori_la_catedra")) == existing) {
                    // The body's id is stored under the column's own key, so the edited column can
                    // be found again by a later save or delete.
                    row["id_catalog_ordine_profesori_la_catedra"] = existing;
                    old = row;
                    return done(QStringLiteral("Coloana a fost actualizată."));
                }
            }
            // An id that matches no column is an error; it does not fall through to adding a new
            // one.
            return sample::refused(QStringLiteral("Coloana nu există."));
        }
        row["id_catalog_ordine_profesori_la_catedra"] = nextId(sp);
        rows.push_back(row);
        return done(QStringLiteral("Coloana a fost adăugată."));
    });
    p.handle(ordine, QStringLiteral("delete_profesor"), [](const fake::Request &r, SamplePlatform &sp) {
        if (removeRow(arrayAt(catalog(sp), QStringLiteral("catalog_profesori")),
                      "id_catalog_ordine_profesori_la_catedra", bodyInt(r, "id")))
            return done(QStringLiteral("Coloana a fost ștearsă."));
        return sample::refused(QStringLiteral("Coloana nu există."));
    });
    // Reports the catalogue as generated and gives its link. The file itself is served by the path
    // registered right after this handler.
    p.handle(ordine, QStringLiteral("get_pdf"), [](const fake::Request &r, SamplePlatform &) {
        // The secretariat generated the catalogue; the link is served below.
        json::object d;
        // The address is built from the Host header, so the link leads back to the server and port
        // the client is already using. Spaces in the file name are written as %20 here and as
        // plain spaces in the registered path; the two names must be kept in step.
        d["url"] = str(QStringLiteral("http://") + QString::fromUtf8(r.header("Host"))
                       + QStringLiteral("/cataloage/fisiere/catalog%20a%20IX-a%20A.pdf"));
        d["exista_fisier"] = true;
        d["data_generare"] = "20.12.2026 14:30";
        return fake::Reply::json(withData(d));
    });
    // The generated catalogue: its link needs no token.
    p.handle(
        QStringLiteral("/cataloage/fisiere/catalog a IX-a A.pdf"), QString(),
        [](const fake::Request &, SamplePlatform &) {
            // A small document with one blank page of 595 by 842 points, which is A4. Being
            // static, it is built once and reused by later requests.
            static const QByteArray pdf =
                "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
            return fake::Reply::bytes(pdf, "application/pdf");
        },
        true);

    const QString ment = kScripts + QStringLiteral("mentiuni_elev.php");
    p.handle(ment, QStringLiteral("lista"), [](const fake::Request &, SamplePlatform &sp) {
        json::object &mentiuni = objectAt(catalog(sp), QStringLiteral("mentiuni"));
        const json::array &spec = arrayAt(catalog(sp), QStringLiteral("specializari"));
        json::array elevi;
        for (const json::value &sv : studentsOfClass(sp, classMasterClass(sp))) {
            const json::object &s = sv.as_object();
            // Null when nothing has been saved for the student; the fields below then fall back to
            // empty text and 0.
            const json::value *m = mentiuni.if_contains(key(num(s.if_contains("id_elevi_siiir"))).toStdString());
            json::object e;
            e["id_elevi_siiir"] = s.at("id_elevi_siiir");
            e["nume"] = s.at("nume_complet");
            e["mentiuni"] = m ? m->as_object().at("mentiuni") : json::value("");
            const qint64 specId = m ? num(m->as_object().if_contains("id_catalog_spec_calif")) : 0;
            e["id_catalog_spec_calif"] = specId;
            // The name stays empty when the id matches no specialisation, as it should for a
            // student whose id is 0.
            e["spec_nume"] = "";
            for (const json::value &x : spec) {
                if (num(x.as_object().if_contains("id")) == specId)
                    e["spec_nume"] = x.as_object().at("nume");
            }
            elevi.push_back(std::move(e));
        }
        json::object d;
        d["elevi"] = std::move(elevi);
        return fake::Reply::json(withData(d));
    });
    p.handle(ment, QStringLiteral("spec_lista"), [](const fake::Request &, SamplePlatform &sp) {
        json::object d;
        d["specializari"] = arrayAt(catalog(sp), QStringLiteral("specializari"));
        return fake::Reply::json(withData(d));
    });
    p.handle(ment, QStringLiteral("save"), [](const fake::Request &r, SamplePlatform &sp) {
        // Checked before writing, so that no entry is created for an unknown student id.
        if (!findStudent(sp, bodyInt(r, "id_elevi_siiir")))
            return sample::refused(QStringLiteral("Elevul nu există."));
        // Both fields are written at each save, which the list relies on when it reads mentiuni
        // with at(). The specialisation is stored by id and its name is looked up when listing, so
        // a renamed specialisation shows its new name.
        json::object m;
        m["mentiuni"] = str(r.bodyText("mentiuni"));
        m["id_catalog_spec_calif"] = bodyInt(r, "id_catalog_spec_calif");
        objectAt(catalog(sp), QStringLiteral("mentiuni"))[key(bodyInt(r, "id_elevi_siiir")).toStdString()] = std::move(m);
        return done(QStringLiteral("Mențiunile au fost salvate."));
    });
}

// Registers the three groups of handlers. They use different paths and share the catalogue in the
// platform's state, which is loaded by the first request that needs it and not here.
void install(SamplePlatform &p)
{
    installEndpoint(p);
    installTeachingScripts(p);
    installClassMaster(p);
}

// Constructed during static initialisation, this passes install() to the platform under the name
// "cadre"; nothing else in this source calls it. The object has to stay although no code refers to
// it.
SamplePlatform::Module reg("cadre", install);

} // namespace
