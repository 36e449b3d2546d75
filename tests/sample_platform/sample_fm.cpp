// The matriculation-sheet actions of the sample school, for the secretariat
// account only: the catalogue search (a complete gim history, a transferred
// student, a gim student without primary history, a high-school student and
// names with diacritics) with each hit's raw history, the own student base's
// search, the storing of new sheets (one CNP is refused with status 500) and
// the unit data. The own student base holds over a hundred students (two
// pages), is searched, added to, edited and deleted from (one student is
// kept: a sheet uses it), and imported into (existing CNPs are skipped, a
// birth date that is no date is refused).
#include "core/text/cnp_validator.h"
#include "fm_brute_fixtures.h"
#include "sample_platform.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace json = boost::json;
using sample::str;

namespace {

// secretarOnly compares the whole account text with this, so another role at the same school does
// not pass.
const QString kSecretar = QStringLiteral("velatro3:secretar");

// Loads the fixture at the first call and returns the same object afterwards, so what the actions
// change stays visible to later requests on this platform object. The reference points into
// sp.state, and adding keys there may move it.
json::object &fm(SamplePlatform &sp)
{
    if (!sp.state.contains("fm"))
        sp.state["fm"] = SamplePlatform::fixture(QStringLiteral("fm.json"));
    return sp.state["fm"].as_object();
}

// Letters without their diacritics, lower case: how the server's collation compares names.
QString fold(const QString &s)
{
    QString out;
    // Form D splits a letter from its mark, so "ș" becomes "s" plus a combining comma, and the
    // mark is then dropped: "Ștefan" and "stefan" both fold to "stefan".
    for (QChar c : s.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    }
    return out;
}

// The fields are joined with spaces in the order of keys, so a query may span neighbouring fields:
// "popa andrei" finds nume "Popa" with prenume1 "Andrei", but "andrei popa" does not. An empty
// query is contained in every text and matches everything.
bool matches(const json::object &o, const QString &q, std::initializer_list<const char *> keys)
{
    const QString needle = fold(q.trimmed());
    QStringList hay;
    for (const char *k : keys)
        hay << sample::text(o.if_contains(k));
    return fold(hay.join(u' ')).contains(needle);
}

// The raw history of a hit, in the processor's fixture shapes.
json::object brute(SamplePlatform &sp, const QString &cnp)
{
    if (cnp == QString::number(FmFixtures::kCnp))
        return FmFixtures::istoricGim();
    if (cnp == QStringLiteral("6100203040012"))
        return FmFixtures::istoricTransfer();
    if (cnp == QStringLiteral("6090512040021")) {
        // The complete gim history of another student, without its primary year.
        json::object b = FmFixtures::istoricGim();
        // Number and name are replaced in a copy, so the borrowed history reads as this student's
        // own while the other student's stays whole.
        b["cnp"] = 6090512040021;
        b["nume_actualizat"] = json::object{{"nume_prenume", "Dumitrescu Ana-Maria"}};
        json::array &ist = b["istoric_clase"].as_array();
        // Relies on the primary year being the first entry of "istoric_clase", and on the list not
        // being empty, as erasing begin() of an empty array is undefined.
        ist.erase(ist.begin());
        return b;
    }
    // Kept in a named variable because the string_view below only points at its bytes and does not
    // own them.
    const QByteArray k = cnp.toUtf8();
    if (const json::value *v = fm(sp)["brute"].as_object().if_contains(json::string_view(k.constData(), size_t(k.size()))))
        return v->as_object();
    // An empty object stands for "no history"; fm_brute_data turns it into null.
    return {};
}

// The generated students of the own base, after the fixture's: 102 more,
// with valid CNPs, so the list has two pages.
json::array &baza(SamplePlatform &sp)
{
    json::object &state = fm(sp);
    // The flag makes the filling happen once. Without it each call would append the same 102
    // students again.
    if (!state.contains("baza_completa")) {
        json::array &b = state["baza"].as_array();
        static const char *const nume[] = {"Popa", "Stan", "Dinu",  "Marin", "Tudor",
                                           "Radu", "Ene",  "Lungu", "Sava",  "Nistor"};
        static const char *const prenume[] = {"Andrei", "Maria", "Elena", "Mihai", "Ana",
                                              "Vlad",   "Sofia", "Luca",  "Irina", "Darius"};
        for (int i = 0; i < 102; ++i) {
            // Birth dates step by three days, from 2008-01-01 for i = 0 to 2008-10-30 for i = 101.
            const QDate d = QDate(2008, 1, 1).addDays(i * 3);
            // Builds the twelve digits before the control digit. For i = 0 the parts are 5,
            // 080101, 04 and 101, giving "508010104101". The fifth placeholder gets no value, and
            // left(12) cuts it off. The serial i + 101 ends at 202, so it keeps to three digits.
            const QString first12 = QStringLiteral("%1%2%3%4%5")
                                        .arg(i % 2 ? 6 : 5)
                                        .arg(d.toString(QStringLiteral("yyMMdd")))
                                        .arg(QStringLiteral("04"))
                                        .arg(i + 101, 3, 10, QChar(u'0'))
                                        .left(12);
            const QString cnp = first12 + QString::number(CnpValidator::cifraControl(first12));
            json::object e;
            // The ids run from 100 to 201. fm_baza_sterge protects id 3, which lies outside this
            // range.
            e["id_baza"] = 100 + i;
            e["cnp"] = cnp.toLongLong();
            e["nume"] = nume[i % 10];
            // The surname changes with each student and the first name every ten, which gives 100
            // different pairs. Students 100 and 101 therefore repeat the names of students 0 and
            // 1, with other CNPs.
            e["prenume1"] = prenume[(i / 10) % 10];
            e["data_nasterii"] = str(d.toString(QStringLiteral("yyyy-MM-dd")));
            e["localitate_nasterii"] = "Bacău";
            e["nationalitate"] = "Română";
            e["volumul"] = "2";
            e["numarul"] = str(QString::number(200 + i));
            // Four students share a page number: i = 0 to 3 get "1", and i = 101 gets "26".
            e["pagina"] = str(QString::number(1 + i / 4));
            e["id_judet"] = 4;
            e["id_unit_sc"] = 7;
            b.push_back(std::move(e));
        }
        state["baza_completa"] = true;
    }
    // Looked up again instead of reusing b: adding the flag to state may have moved its values,
    // which would leave b dangling.
    return state["baza"].as_array();
}

// The fields that campuriBaza copies from a body. "id_baza" and "cnp" are left out on purpose of
// the callers' logic: creating and importing set them separately, and editing leaves them
// unchanged.
const char *const kCampuriBaza[] = {
    "nume",          "initiala_tatalui", "prenume1", "prenume2", "prenume3", "data_nasterii", "localitate_nasterii",
    "nationalitate", "volumul",          "numarul",  "pagina",   "filiera",  "profil",        "specializare_calificare",
    "domeniu"};

// The server keeps birth dates as dates: "dd-MM-yyyy" in, "yyyy-MM-dd" stored.
std::optional<QString> dataStocata(const QString &t)
{
    // There are three results: an empty text for no date, the stored form for a good one, nullopt
    // for one that cannot be read. "05-03-2010" gives "2010-03-05"; "31-02-2010" gives nullopt.
    if (t.isEmpty())
        return QString();
    const QDate d = QDate::fromString(t, QStringLiteral("dd-MM-yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Compares ids as text and returns a pointer into the array, or null when no row has the id. The
// pointer holds only until rows are added or erased.
json::object *dupaId(json::array &b, qint64 id)
{
    for (json::value &v : b) {
        if (sample::text(v.as_object().if_contains("id_baza")) == QString::number(id))
            return &v.as_object();
    }
    return nullptr;
}

// Compares as text, so a CNP stored as a number still equals the same digits coming in as a
// string.
bool cnpExista(json::array &b, const QString &cnp)
{
    for (const json::value &v : b) {
        if (sample::text(v.as_object().if_contains("cnp")) == cnp)
            return true;
    }
    return false;
}

// Takes the highest id plus one, not the row count, because deletions leave gaps: ids 1, 3 and 201
// give 202. An empty list gives 1.
qint64 idNou(json::array &b)
{
    qint64 max = 0;
    for (const json::value &v : b)
        max = qMax(max, sample::text(v.as_object().if_contains("id_baza")).toLongLong());
    return max + 1;
}

// The fields of a body, stored the server's way; the problem when there is one.
QString campuriBaza(const json::object &body, json::object &into)
{
    // Fields are written one by one, and a bad birth date stops the loop after the names are
    // already in. Callers therefore pass an object that is not yet part of the list and store it
    // only when the returned text is empty.
    for (const char *k : kCampuriBaza) {
        const QString t = sample::text(body.if_contains(k)).trimmed();
        if (QLatin1String(k) == QLatin1String("data_nasterii")) {
            const std::optional<QString> d = dataStocata(t);
            if (!d)
                return QStringLiteral("Data nașterii nu poate fi citită: ") + t;
            // An empty date is stored as null, like the other empty fields, so it is not an error.
            into[k] = d->isEmpty() ? json::value(nullptr) : json::value(str(*d));
        } else {
            into[k] = t.isEmpty() ? json::value(nullptr) : json::value(str(t));
        }
    }
    return {};
}

// Returns the first problem found, or an empty text. fm_insert_brut reads the body, "master" and
// its "cnp" without further tests, so it depends on these checks having passed.
QString checkInsert(const fake::Request &r)
{
    if (!r.json || !r.json->is_object())
        return QStringLiteral("Cererea nu are un corp JSON.");
    const json::object &b = r.json->as_object();
    static const QStringList niveluri{"primar", "gim", "lic", "combinat"};
    if (!niveluri.contains(sample::text(b.if_contains("nivel"))))
        return QStringLiteral("Nivel necunoscut.");
    const json::value *m = b.if_contains("master");
    // The CNP must be a JSON integer above zero; the same digits sent as a string are refused.
    if (!m || !m->is_object() || !m->as_object().contains("cnp") || !m->as_object().at("cnp").is_int64()
        || m->as_object().at("cnp").as_int64() <= 0)
        return QStringLiteral("master.cnp lipsește.");
    // Both lists must be present, but either may be empty. Each row has to be an object, whose
    // fields are not looked at.
    for (const char *k : {"pag1", "discipline"}) {
        const json::value *v = b.if_contains(k);
        if (!v || !v->is_array())
            return QStringLiteral("%1 trebuie să fie o listă.").arg(QLatin1String(k));
        for (const json::value &row : v->as_array()) {
            if (!row.is_object())
                return QStringLiteral("Un rând din %1 nu este un obiect.").arg(QLatin1String(k));
        }
    }
    return {};
}

void install(SamplePlatform &p)
{
    const QString ep = SamplePlatform::secretariat;
    // Puts the account check in front of a handler, so a refused request neither loads the fixture
    // nor changes anything through the handler.
    auto secretarOnly = [](SamplePlatform::Handler h) {
        return [h](const fake::Request &r, SamplePlatform &sp) {
            if (sp.accountOf(r) != kSecretar)
                return sample::refused(QStringLiteral("Acces permis doar secretariatului."));
            return h(r, sp);
        };
    };

    p.handle(
        ep, QStringLiteral("fm_cauta_elev"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
            const QString q = r.queryValue(QStringLiteral("q"));
            json::array out;
            // Searches the fixture's "cauta" list, which is separate from the own base: a student
            // created there does not appear here.
            for (const json::value &h : fm(sp)["cauta"].as_array()) {
                if (matches(h.as_object(), q, {"nume", "initiala_tatalui", "prenume1", "prenume2", "prenume3", "cnp"}))
                    out.push_back(h);
            }
            return sample::ok(out);
        }));
    p.handle(ep, QStringLiteral("fm_brute_data"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const json::object b = brute(sp, r.queryValue(QStringLiteral("cnp")));
                 if (b.empty())
                     return sample::ok(nullptr);
                 return sample::ok(b);
             }));
    p.handle(ep, QStringLiteral("fm_baza_cauta"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const QString q = r.queryValue(QStringLiteral("q"));
                 json::array rows;
                 // Returns all matches at once, without pages; an empty query returns the whole
                 // base.
                 for (const json::value &e : baza(sp)) {
                     if (matches(e.as_object(), q, {"nume", "prenume1", "prenume2", "prenume3", "cnp"}))
                         rows.push_back(e);
                 }
                 return sample::ok(json::object{{"rows", rows}});
             }));
    p.handle(ep, QStringLiteral("fm_baza_lista"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 // A page that is zero, negative or not a number becomes 1.
                 const qint64 page = qMax<qint64>(1, r.queryValue(QStringLiteral("page")).toLongLong());
                 // Kept between 1 and 500. A value that is not a number reads as 0 and so becomes
                 // 1 row per page.
                 const qint64 per = std::clamp<qint64>(r.queryValue(QStringLiteral("per_page")).toLongLong(), 1, 500);
                 const QString q = r.queryValue(QStringLiteral("q"));
                 json::array all;
                 for (const json::value &e : baza(sp)) {
                     if (q.isEmpty() || matches(e.as_object(), q, {"nume", "prenume1", "prenume2", "prenume3", "cnp"}))
                         all.push_back(e);
                 }
                 json::array rows;
                 // With 105 matches and 100 per page, page 2 takes indexes 100 to 104. A page past
                 // the end gives no rows, while "total" still reports all the matches.
                 for (qint64 i = (page - 1) * per; i < qint64(all.size()) && i < page * per; ++i)
                     rows.push_back(all[size_t(i)]);
                 return sample::ok(json::object{{"rows", rows}, {"total", all.size()}, {"page", page}});
             }));
    p.handle(ep, QStringLiteral("fm_baza_creeaza"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 if (!r.json || !r.json->is_object())
                     return sample::refused(QStringLiteral("Cererea nu are un corp JSON."), 400);
                 const json::object &b = r.json->as_object();
                 const json::value *cnp = b.if_contains("cnp");
                 // The integer test must come first, since as_int64 throws on any other kind of
                 // value.
                 if (!cnp || !cnp->is_int64() || !CnpValidator::esteValid(QString::number(cnp->as_int64())))
                     return sample::refused(QStringLiteral("CNP invalid."), 422);
                 json::array &all = baza(sp);
                 if (cnpExista(all, QString::number(cnp->as_int64())))
                     return sample::refused(QStringLiteral("Există deja un elev cu acest CNP în baza proprie."), 409);
                 // Built apart from the list, so a birth date that cannot be read leaves the base
                 // unchanged.
                 json::object e;
                 e["id_baza"] = idNou(all);
                 e["cnp"] = cnp->as_int64();
                 if (const QString problem = campuriBaza(b, e); !problem.isEmpty())
                     return sample::refused(problem, 422);
                 // Copied, not moved, because the reply still reads the id from e.
                 all.push_back(e);
                 return sample::ok(json::object{{"id_baza", e["id_baza"]}});
             }));
    p.handle(ep, QStringLiteral("fm_baza_editeaza"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 if (!r.json || !r.json->is_object())
                     return sample::refused(QStringLiteral("Cererea nu are un corp JSON."), 400);
                 const json::object &b = r.json->as_object();
                 json::object *e = dupaId(baza(sp), sample::text(b.if_contains("id_baza")).toLongLong());
                 if (!e)
                     return sample::refused(QStringLiteral("Elevul nu există în baza proprie."), 404);
                 // Works on a copy, since campuriBaza may fail after changing some fields. The
                 // stored student is replaced in one step once all fields are accepted.
                 json::object upd = *e;
                 if (const QString problem = campuriBaza(b, upd); !problem.isEmpty())
                     return sample::refused(problem, 422);
                 *e = upd;
                 return sample::ok(json::object{{"id_baza", upd["id_baza"]}});
             }));
    p.handle(ep, QStringLiteral("fm_baza_sterge"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const qint64 id = r.bodyText("id_baza").toLongLong();
                 json::array &all = baza(sp);
                 // A student whose sheet is already issued stays.
                 if (id == 3)
                     return sample::refused(QStringLiteral("Elevul are foi matricole generate."));
                 for (auto it = all.begin(); it != all.end(); ++it) {
                     if (sample::text(it->as_object().if_contains("id_baza")) == QString::number(id)) {
                         // erase invalidates the iterator, so the handler returns at once and does
                         // not go on with the loop.
                         all.erase(it);
                         return sample::ok(nullptr);
                     }
                 }
                 return sample::refused(QStringLiteral("Elevul nu există în baza proprie."));
             }));
    p.handle(ep, QStringLiteral("fm_baza_import"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const json::value *elevi = r.bodyValue("elevi");
                 if (!elevi || !elevi->is_array())
                     return sample::refused(QStringLiteral("Lista de elevi lipsește."), 400);
                 json::array &all = baza(sp);
                 qint64 imported = 0;
                 qint64 skipped = 0;
                 json::array errors;
                 // Each row stands alone: a skipped or refused one does not stop those after it. A
                 // row that is not an object is passed over and appears in none of the counts.
                 for (const json::value &v : elevi->as_array()) {
                     if (!v.is_object())
                         continue;
                     const json::object &b = v.as_object();
                     const QString cnp = sample::text(b.if_contains("cnp"));
                     // Tested against the growing list, so a CNP that comes twice in one import is
                     // added the first time and skipped the second.
                     if (cnpExista(all, cnp)) {
                         ++skipped;
                         continue;
                     }
                     json::object e;
                     // Computed anew for each row. A refused row is never added, so its number
                     // goes to the next accepted one.
                     e["id_baza"] = idNou(all);
                     e["cnp"] = cnp.toLongLong();
                     if (const QString problem = campuriBaza(b, e); !problem.isEmpty()) {
                         errors.push_back(json::object{{"cnp", str(cnp)}, {"eroare", str(problem)}});
                         continue;
                     }
                     all.push_back(std::move(e));
                     ++imported;
                 }
                 return sample::ok(json::object{{"imported", imported}, {"skipped", skipped}, {"errors", errors}});
             }));
    p.handle(ep, QStringLiteral("fm_insert_brut"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const QString problem = checkInsert(r);
                 if (!problem.isEmpty())
                     return sample::refused(problem);
                 json::object &state = fm(sp);
                 const json::object &b = r.json->as_object();
                 const QString cnp = QString::number(b.at("master").as_object().at("cnp").as_int64());
                 // Decided before anything is stored, so the refused CNP leaves no sheet behind
                 // and uses up no id.
                 if (cnp == sample::text(state.if_contains("cnp_refuzat"))) {
                     json::object o;
                     o["success"] = false;
                     o["message"] = str(sample::text(state.if_contains("mesaj_refuz")));
                     return fake::Reply::json(o, 500);
                 }
                 // operator[] creates the key with null on first use, and the test below turns
                 // that into an empty array.
                 json::value &foi = state["foi"];
                 if (!foi.is_array())
                     foi = json::array();
                 // The count can serve as the id because no action here removes sheets: the first
                 // gets 1, the next 2.
                 const qint64 id = qint64(foi.as_array().size()) + 1;
                 json::object stored = b;
                 stored["id"] = id;
                 foi.as_array().push_back(std::move(stored));
                 return sample::ok(json::object{{"id", id}, {"nivel", b.at("nivel")}});
             }));
    p.handle(ep, QStringLiteral("fm_date_suplimentare_get"), secretarOnly([](const fake::Request &, SamplePlatform &sp) {
                 // A school that never saved its data answers without any.
                 if (const json::value *d = fm(sp).if_contains("date_unitate"))
                     return sample::ok(*d);
                 return sample::ok(nullptr);
             }));
    p.handle(ep, QStringLiteral("fm_date_suplimentare_save"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 json::object d;
                 // All five fields are set on a fresh object, so a save replaces the whole record
                 // and does not merge with the earlier one.
                 for (const char *k : {"director", "secretar", "antet", "minister", "cif"})
                     d[k] = str(r.bodyText(k));
                 json::object &state = fm(sp);
                 // Must be read before the assignment below, which creates the key; afterwards the
                 // answer would be "update" even for a first save.
                 const bool inserted = !state.contains("date_unitate");
                 state["date_unitate"] = d;
                 return sample::ok(json::object{{"mod", inserted ? "insert" : "update"}});
             }));
}

// Hands install to the constructor during static initialisation, under the name "fm".
SamplePlatform::Module reg("fm", install);

} // namespace
