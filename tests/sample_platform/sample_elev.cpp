// The student endpoint of the sample school: the sample student's school
// years, today's grades and absences, record book, details and catalogue
// entries. The current year is read from the same catalogue the sample
// teacher writes to.
#include "sample_cadre.h"

namespace json = boost::json;
using sample::str;

namespace {
using namespace sample_catalog;

// Text that is not a whole number becomes 0 here and raises no error, because toLongLong returns 0
// when it cannot read its input.
qint64 num(const json::value *v) { return sample::text(v).toLongLong(); }

// The account must be exactly "elev:" followed by the student's CNP as text. The CNP is read from
// the student object at each call.
bool isStudent(const fake::Request &r, SamplePlatform &sp)
{
    return sp.accountOf(r) == QStringLiteral("elev:") + sample::text(student(sp).if_contains("cnp"));
}

qint64 studentId(SamplePlatform &sp) { return num(student(sp).if_contains("id_elevi_siiir")); }
qint64 currentYear(SamplePlatform &sp) { return num(student(sp).if_contains("an_curent")); }

// JSON object keys are strings, so the numeric id is turned into decimal text for the lookup: id
// 42 is read under "42".
const json::array &gradesNow(SamplePlatform &sp)
{
    return arrayAt(objectAt(catalog(sp), QStringLiteral("grades")), QString::number(studentId(sp)));
}
const json::array &absencesNow(SamplePlatform &sp)
{
    return arrayAt(objectAt(catalog(sp), QStringLiteral("absences")), QString::number(studentId(sp)));
}

fake::Reply data(const json::value &d) { return sample::ok(d); }

// Gathers the subject names first, then scans grades and absences again for each name. The names
// come from both lists, so a subject with absences but no grades still gets a row, with an empty
// "nota".
json::array recordBookNow(SamplePlatform &sp)
{
    // "profesori_discipline" must hold an object: as_object throws on any other kind of value.
    const json::object &teachers = catalog(sp)["profesori_discipline"].as_object();
    QStringList subjects;
    for (const json::value &g : gradesNow(sp))
        subjects << sample::text(g.as_object().if_contains("disciplina"));
    for (const json::value &a : absencesNow(sp))
        subjects << sample::text(a.as_object().if_contains("disciplina"));
    subjects.removeDuplicates();
    // Sorting goes by character code, not by the Romanian alphabet, so a name starting with "Ș"
    // comes after one starting with "Z".
    subjects.sort();
    json::array out;
    for (const QString &subject : subjects) {
        json::array grades;
        QStringList texts;
        for (const json::value &g : gradesNow(sp)) {
            if (sample::text(g.as_object().if_contains("disciplina")) == subject) {
                grades.push_back(g);
                texts << sample::text(g.as_object().if_contains("nota"));
            }
        }
        // Excused absences stay part of the total: three rows with "motivat" 1, 0 and 1 give 3
        // absences, 2 of them excused.
        qint64 absente = 0, motivate = 0;
        for (const json::value &a : absencesNow(sp)) {
            if (sample::text(a.as_object().if_contains("disciplina")) != subject)
                continue;
            ++absente;
            motivate += num(a.as_object().if_contains("motivat")) == 1 ? 1 : 0;
        }
        json::object e;
        e["discipline_notare"] = str(subject);
        e["nota"] = str(texts.join(u'\n'));
        e["numar_absente"] = absente;
        e["numar_absente_motivate"] = motivate;
        // average gets the whole grade rows, not the texts joined above, and is also called with
        // an empty array when a subject has only absences.
        e["media_note"] = str(average(grades));
        e["profesor"] = str(sample::text(teachers.if_contains(subject.toStdString())));
        out.push_back(std::move(e));
    }
    return out;
}

// One flat list in a fixed order: grades, exam grades, absences, with no sorting by date. Grade
// rows carry "nota" and "tip", absence rows "absenta" and "motivata", which is how a reader tells
// them apart.
json::array entriesNow(SamplePlatform &sp)
{
    json::array out;
    for (const json::value &g : gradesNow(sp)) {
        json::object e;
        // at throws on a missing key, so every grade row needs "disciplina", "data" and "nota".
        e["disciplina"] = g.as_object().at("disciplina");
        e["data"] = g.as_object().at("data");
        e["nota"] = g.as_object().at("nota");
        e["tip"] = nullptr;
        out.push_back(std::move(e));
    }
    // The exam grades of the current year.
    for (const json::value &t : arrayAt(catalog(sp), QStringLiteral("teze"))) {
        // Exam grades sit in one list with the student's id on each row, unlike grades and
        // absences, which are already split by student.
        if (num(t.as_object().if_contains("id_elevi_siiir")) != studentId(sp))
            continue;
        json::object e;
        const qint64 subject = num(t.as_object().if_contains("disciplina"));
        // An exam row names its subject by id, so the name is looked up here. With no match the
        // row goes out without a "disciplina" key.
        for (const json::value &s : arrayAt(catalog(sp), QStringLiteral("subjects"))) {
            if (num(s.as_object().if_contains("id_disciplina")) == subject)
                e["disciplina"] = s.as_object().at("nume_disciplina");
        }
        e["data"] = t.as_object().at("data");
        // The stored id is one above the grade itself: "id_nota" 10 is sent as "9".
        e["nota"] = str(QString::number(num(t.as_object().if_contains("id_nota")) - 1));
        e["tip"] = "teza";
        out.push_back(std::move(e));
    }
    for (const json::value &a : absencesNow(sp)) {
        json::object e;
        e["disciplina"] = a.as_object().at("disciplina");
        e["data"] = a.as_object().at("data");
        e["absenta"] = 1;
        e["motivata"] = a.as_object().at("motivat");
        out.push_back(std::move(e));
    }
    return out;
}

void install(SamplePlatform &p)
{
    const QString ep = SamplePlatform::elev;
    // Wraps a handler so that the account check runs before any of its code. The inner lambda
    // holds h by value, since the parameter is gone once studentOnly returns.
    auto studentOnly = [](SamplePlatform::Handler h) {
        return [h](const fake::Request &r, SamplePlatform &sp) {
            if (!isStudent(r, sp))
                return sample::refused(QStringLiteral("Acces permis doar elevilor și părinților."));
            return h(r, sp);
        };
    };
    auto yearOf = [](const fake::Request &r) { return num(r.bodyValue("an_scolar")); };

    p.handle(ep, QStringLiteral("aniScolari"), studentOnly([](const fake::Request &, SamplePlatform &sp) {
                 return data(arrayAt(student(sp), QStringLiteral("ani")));
             }));
    p.handle(ep, QStringLiteral("situatieAzi"), studentOnly([](const fake::Request &, SamplePlatform &sp) {
                 json::array note, absente;
                 for (const json::value &g : gradesNow(sp)) {
                     // Dates are compared as text, so a row counts as today's only when its "data"
                     // is written exactly as today() writes it.
                     if (sample::text(g.as_object().if_contains("data")) == today())
                         note.push_back(g);
                 }
                 for (const json::value &a : absencesNow(sp)) {
                     if (sample::text(a.as_object().if_contains("data")) == today())
                         absente.push_back(a);
                 }
                 // A day without anything recorded yet still shows the tab at work:
                 // a grade and an absence of today, made as the request comes.
                 if (note.empty() && absente.empty()) {
                     // These two rows live in the reply alone and are not added to the catalogue,
                     // so the record book does not show them. One real absence today is enough to
                     // prevent both.
                     json::object g;
                     g["disciplina"] = "Matematică";
                     g["nota"] = "9";
                     g["data"] = str(today());
                     note.push_back(std::move(g));
                     json::object a;
                     a["disciplina"] = "Matematică";
                     a["data"] = str(today());
                     absente.push_back(std::move(a));
                 }
                 json::object d;
                 d["note"] = std::move(note);
                 d["absente"] = std::move(absente);
                 return data(d);
             }));
    // The current year is worked out from the live catalogue at each request. Any other year is
    // read from the student's stored books, under the year's decimal text.
    p.handle(ep, QStringLiteral("carnetElev"), studentOnly([yearOf](const fake::Request &r, SamplePlatform &sp) {
                 const qint64 an = yearOf(r);
                 if (an == currentYear(sp))
                     return data(recordBookNow(sp));
                 return data(arrayAt(objectAt(student(sp), QStringLiteral("carnet_anterior")), QString::number(an)));
             }));
    p.handle(ep, QStringLiteral("noteAbsente"), studentOnly([yearOf](const fake::Request &r, SamplePlatform &sp) {
                 const qint64 an = yearOf(r);
                 if (an == currentYear(sp))
                     return data(entriesNow(sp));
                 return data(arrayAt(objectAt(student(sp), QStringLiteral("note_anterioare")), QString::number(an)));
             }));
    p.handle(ep, QStringLiteral("detaliiElev"), studentOnly([yearOf](const fake::Request &r, SamplePlatform &sp) {
                 const QString an = QString::number(yearOf(r));
                 json::object &clase = objectAt(student(sp), QStringLiteral("clase"));
                 // This test must come before the lookups below: operator[] on a JSON object
                 // inserts a null for a missing key, so an unknown year would be added to "clase"
                 // and then pass as known.
                 if (!clase.contains(an.toStdString()))
                     return sample::refused(QStringLiteral("Nu există date pentru anul școlar ales."));
                 // A copy, so the class and unit of the chosen year do not end up in the student's
                 // stored details.
                 json::object d = student(sp)["detalii"].as_object();
                 d["clasa"] = clase[an.toStdString()];
                 d["unitate"] = objectAt(student(sp), QStringLiteral("unitati"))[an.toStdString()];
                 return data(d);
             }));
    p.handle(ep, QStringLiteral("profile"), studentOnly([](const fake::Request &r, SamplePlatform &sp) {
                 if (r.method == "PUT") {
                     // The one test on the address is that it holds an "@". A refusal leaves the
                     // stored address as it was.
                     if (!r.bodyText("email").contains(u'@'))
                         return sample::refused(QStringLiteral("Adresa de e-mail nu este validă."));
                     // Written into the shared student object, so a later read of the profile
                     // returns the new address.
                     student(sp)["email"] = str(r.bodyText("email"));
                     json::object o;
                     o["success"] = true;
                     o["message"] = "Adresa de e-mail a fost actualizată.";
                     return fake::Reply::json(o);
                 }
                 json::object d;
                 d["email"] = student(sp)["email"];
                 d["cnp"] = student(sp)["cnp"];
                 return data(d);
             }));
    p.handle(ep, QStringLiteral("change_password"), studentOnly([](const fake::Request &r, SamplePlatform &sp) {
                 if (r.bodyText("parola_veche") != sample::text(sp.state.if_contains("parola")))
                     return sample::refused(QStringLiteral("Parola actuală nu este corectă."));
                 // The length counts UTF-16 units: five letters are refused, six pass. Nothing is
                 // stored after these checks, so the old password goes on being the one compared.
                 if (r.bodyText("parola_noua").size() < 6)
                     return sample::refused(QStringLiteral("Parola nouă trebuie să aibă cel puțin 6 caractere."));
                 json::object o;
                 o["success"] = true;
                 o["message"] = "Parola a fost schimbată. Contul demonstrativ păstrează parola „demo1234”.";
                 return fake::Reply::json(o);
             }));
}

// Nothing calls install directly. It is handed to this object's constructor, which runs during
// static initialisation.
SamplePlatform::Module reg("elev", install);

} // namespace
