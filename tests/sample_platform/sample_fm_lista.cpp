// The stored matriculation sheets of the sample school, for the secretariat
// account: 137 lower-secondary documents (enough for three pages), a few
// primary and high-school ones (one with class XIII, one made from a CNP
// alone), register dates that are missing, zero or "NULL", every document
// type and none; the paged list per level with search and type filter, the
// combined I-VIII list and document of students with both lower levels,
// the whole document, the cascading deletion, the three edit actions (new
// rows stored under new ids) and the subject templates.
//
// Tests steer it through state["fm"]: "refuza_discipline" (the subject write
// is refused), "refuza_master" (the master write is refused).
#include "sample_platform.h"

#include <QStringList>

namespace json = boost::json;
using sample::str;

namespace {

// The account every handler here compares with the caller; a request from another account is
// refused before it reads or changes a sheet.
const QString kSecretar = QStringLiteral("velatro3:secretar");

// Loads the fixture on first use and afterwards returns the same object, so edits and the switches
// set by tests last as long as sp.state. A test that puts its own object under "fm" beforehand
// keeps it, since the fixture is read just when the key is absent.
json::object &fm(SamplePlatform &sp)
{
    if (!sp.state.contains("fm"))
        sp.state["fm"] = SamplePlatform::fixture(QStringLiteral("fm.json"));
    return sp.state["fm"].as_object();
}

// The id column has another name at each level, and the same holds for the two row tables below.
// The last return serves "gim" and also every level string that is not listed, so a misspelt level
// gets the lower-secondary name and raises no error.
QString masterIdKey(const QString &nivel)
{
    if (nivel == QLatin1String("primar"))
        return QStringLiteral("id_catalog_documente_elev_prim");
    if (nivel == QLatin1String("lic"))
        return QStringLiteral("id_catalog_documente_elev_lic");
    return QStringLiteral("id_catalog_documente_elev");
}

QString pag1IdKey(const QString &nivel)
{
    if (nivel == QLatin1String("primar"))
        return QStringLiteral("id_catalog_documente_elev_fm_pag1_prim");
    if (nivel == QLatin1String("lic"))
        return QStringLiteral("id_catalog_documente_elev_fm_pag1_lic");
    return QStringLiteral("id_catalog_documente_elev_fm_pag1");
}

// The lower-secondary name ends in "_gim" here, while the master and page-one names for that level
// have no suffix, so the name can't be built by one common rule.
QString discIdKey(const QString &nivel)
{
    if (nivel == QLatin1String("primar"))
        return QStringLiteral("id_catalog_documente_elev_fm_prim");
    if (nivel == QLatin1String("lic"))
        return QStringLiteral("id_catalog_documente_elev_fm_lic");
    return QStringLiteral("id_catalog_documente_elev_fm_gim");
}

// The returned view points into holder, so holder must outlive it and must not change while it is
// in use. Reusing one holder for successive insertions works because the JSON object copies each
// key as it is inserted.
json::string_view key(const QString &k, std::string &holder)
{
    holder = k.toStdString();
    return {holder.data(), holder.size()};
}

// Returns the current counter and stores the next one: with 50000 stored it returns 50000 and
// leaves 50001. New sheet rows and new templates draw from this same counter. Because it adds no
// key, references into the state held by callers stay valid.
qint64 nextId(json::object &state)
{
    // The key exists from the seeding on, so this never adds one.
    const qint64 id = state.at("urmatorul_id").as_int64();
    state.at("urmatorul_id") = id + 1;
    return id;
}

// Keys run in class order: "0_media" to "4_media" for primary, "9_media_numeric" to
// "13_media_numeric" for high school, and "5_media_numeric" to "8_media_numeric" otherwise.
// document() relies on the last high-school key being class 13.
QStringList cheiMedii(const QString &nivel)
{
    QStringList k;
    if (nivel == QLatin1String("primar")) {
        for (int i = 0; i <= 4; ++i)
            k << QStringLiteral("%1_media").arg(i);
    } else if (nivel == QLatin1String("lic")) {
        for (int i = 9; i <= 13; ++i)
            k << QStringLiteral("%1_media_numeric").arg(i);
    } else {
        for (int i = 5; i <= 8; ++i)
            k << QStringLiteral("%1_media_numeric").arg(i);
    }
    return k;
}

// One document {id, nivel, master, pag1, discipline, medii_ref}.
json::object document(qint64 id, const QString &nivel, qint64 cnp, const QString &nume, const json::value &tip,
                      const json::value &data, bool cuRanduri, json::object &state)
{
    // The variations below depend on the id by remainder, so a given id yields the same master
    // fields in every run. The row ids are different: they come from the shared counter, so they
    // depend on the order in which documents are built.
    json::object m;
    std::string h;
    m[key(masterIdKey(nivel), h)] = id;
    m["cnp"] = cnp;
    // Null for ids divisible by 7, otherwise the id itself: 1001 has no register number, 1002 has
    // 1002.
    m["nr_registru"] = id % 7 == 0 ? json::value(nullptr) : json::value(id);
    m["data_registru"] = data;
    m["adeve_matrico"] = tip;
    m["numele_prenumele"] = str(nume);
    // Null for ids divisible by 5, such as 1000. Otherwise the name keeps two blanks on each side,
    // as in "  Ion Ionescu  " for 1001, which gives the reader of the sheet untrimmed text to cope
    // with.
    m["tata"] = id % 5 == 0 ? json::value(nullptr)
                            : json::value(str(QStringLiteral("  Ion %1  ").arg(nume.section(u' ', 0, 0))));
    m["mama"] = str(QStringLiteral("Maria %1").arg(nume.section(u' ', 0, 0)));
    // Present for ids divisible by 3, such as 1002. The text is long and has diacritics, so the
    // field is tested both empty and with a full sentence.
    m["mentiuni"] = id % 3 == 0 ? json::value(str(QStringLiteral("Transferat de la Școala Gimnazială nr. 2 Bacău, "
                                                                 "cu mențiunea continuării studiilor")))
                                : json::value(nullptr);
    m["unitate"] = "Școala Gimnazială „Mihai Eminescu\" Bacău";
    m["nationalitatea"] = "română";
    m["data_si_locul_nasterii"] = "12.03.2011, Bacău";
    m["director"] = "Prof. Ionescu Dan";
    m["secretar"] = "Popa Elena";
    m["minister"] = "MINISTERUL EDUCAȚIEI";
    m["antet"] = "Str. Mare nr. 1, Bacău";
    m["cif"] = "4353250";
    json::object doc;
    doc["id"] = id;
    doc["nivel"] = str(nivel);
    doc["master"] = m;
    json::array pag1;
    json::array disc;
    if (cuRanduri) {
        // Five school years for primary, four for the other levels. High school also gets four
        // page-one rows here, although cheiMedii() gives it five average keys.
        const int ani = nivel == QLatin1String("primar") ? 5 : 4;
        for (int i = 0; i < ani; ++i) {
            json::object r;
            // The row id goes under the column name of the level's own table; scrieRanduri() later
            // finds the row by that same name, so both must use pag1IdKey().
            r[key(pag1IdKey(nivel), h)] = nextId(state);
            r["cnp"] = cnp;
            r["ordine"] = i + 1;
            r["unitatea"] = "Școala Gimnazială „Mihai Eminescu\" Bacău";
            // Number and year advance together: "100/2019" for the first row, "101/2020" for the
            // second.
            r["matricol"] = str(QStringLiteral("%1/%2").arg(100 + i).arg(2019 + i));
            r["anul_forma"] = str(QStringLiteral("Anul %1, zi").arg(i + 1));
            r["anul_scolar"] = str(QStringLiteral("%1-%2").arg(2019 + i).arg(2020 + i));
            r["observatii"] = "";
            pag1.push_back(r);
        }
        const QStringList materii{"Limba și literatura română",
                                  "Matematică",
                                  "Limba engleză",
                                  "Istorie",
                                  "Geografie",
                                  "Biologie",
                                  "Educație fizică"};
        const QStringList chei = cheiMedii(nivel);
        for (int i = 0; i < materii.size(); ++i) {
            json::object r;
            r[key(discIdKey(nivel), h)] = nextId(state);
            r["cnp"] = cnp;
            // Stored out of order: the editor sorts them.
            r["ordine"] = materii.size() - i;
            // The name is taken from the same end as the order number, so the pair stays right:
            // the first stored row has order 7 and the seventh subject, the last has order 1 and
            // the first subject.
            r["disciplina"] = str(materii[materii.size() - 1 - i]);
            for (int c = 0; c < chei.size(); ++c) {
                // True for the class 13 key of a high-school sheet with an odd id. Sheet 3001
                // therefore has no class 13 key at all, while 3002 has one with a value.
                const bool ultima = nivel == QLatin1String("lic") && c == chei.size() - 1 && id % 2 == 1;
                // Primary averages are qualifiers that alternate by class, FB, B, FB, B, FB. The
                // others are grades from 8 to 10 stored as text: subject 1 in the second class
                // gives 8 + (1 + 1) % 3 = 10.
                if (nivel == QLatin1String("primar"))
                    r[key(chei[c], h)] = c % 2 == 0 ? "FB" : "B";
                else if (!ultima || nivel != QLatin1String("lic"))
                    r[key(chei[c], h)] = str(QStringLiteral("%1").arg(8 + (i + c) % 3));
            }
            // The key is spelled differently by level, and a reader must look for the spelling of
            // its level. It is written as null, so the key is present although it has no value.
            r[nivel == QLatin1String("gim") ? "direfente" : "diferente"] = nullptr;
            disc.push_back(r);
        }
    }
    // Both tables are stored as arrays even when they have no rows, so the edit actions can call
    // as_array() on a sheet that was seeded empty.
    doc["pag1"] = pag1;
    doc["discipline"] = disc;
    doc["medii_ref"] = json::object();
    return doc;
}

// Fills the state once. The documents, their rows and the templates all live in this one object,
// and the handlers change it in place.
void seed(json::object &state)
{
    // The marker, not the content, decides whether to seed, so a test that deletes sheets or
    // templates doesn't see them come back on the next request.
    if (state.contains("foi_seed"))
        return;
    // Every key first: adding one later moves the object's values and would
    // leave the references below dangling.
    state["foi_seed"] = true;
    // A counter that came with the fixture or the test is kept; 50000 is the start when there is
    // none. It must exist before the first document with rows is built, as nextId() reads it with
    // at().
    if (!state.contains("urmatorul_id"))
        state["urmatorul_id"] = 50000;
    state["templates"] = json::array();
    json::value &foi = state["foi"];
    // An array already in the state is kept and the sheets below are added after it, while a
    // missing value or one of another kind is replaced by an empty array.
    if (!foi.is_array())
        foi = json::array();
    json::array &a = foi.as_array();
    const QStringList nume{"Popescu",  "Ionescu", "Dumitrescu", "Stan",  "Ene",  "Munteanu", "Zamfir",
                           "Cojocaru", "Șerban",  "Țurcanu",    "Lungu", "Radu", "Moraru"};
    const QStringList prenume{"Ana",  "Mihai", "Ștefan", "Ioana", "Andrei", "Elena",
                              "Vlad", "Maria", "Tudor",  "Irina", "Bianca"};
    // Four types against six dates: the pairing repeats after twelve sheets, so a type meets
    // several dates, and every fourth sheet, from the third on, has no type.
    const QList<json::value> tipuri{json::value("FOAIE MATRICOLĂ"), json::value("ADEVERINȚĂ DE STUDII"),
                                    json::value(nullptr), json::value("FOAIE MATRICOLĂ")};
    // A plain date, a zero date, the text "NULL", a date with time, a real null and a text that is
    // no date. Code that shows or sorts the register date has to get through each of them.
    const QList<json::value> date{json::value("2023-06-30"), json::value("0000-00-00"),
                                  json::value("NULL"),       json::value("2024-09-02 10:15:00"),
                                  json::value(nullptr),      json::value("nu e o dată")};
    for (int i = 0; i < 137; ++i) {
        // The surname changes at each step and the first name after every 13 sheets: i = 14 gives
        // "Ionescu Mihai". 13 surnames by 11 first names make 143 pairs, so no name repeats among
        // the 137.
        const QString n = nume[i % nume.size()] + QLatin1Char(' ') + prenume[(i / nume.size()) % prenume.size()];
        const qint64 cnp = 5100101040000LL + i;
        // The first 20 sheets and then every ninth index have rows; 27 has them, 28 has none. Each
        // such sheet takes 4 + 7 = 11 ids, so with a counter starting at 50000 sheet 1000 holds
        // rows 50000 to 50010.
        a.push_back(document(1000 + i, QStringLiteral("gim"), cnp, n, tipuri[i % tipuri.size()], date[i % date.size()],
                             i < 20 || i % 9 == 0, state));
    }
    // Primary sheets of the first three lower-secondary students: they make the combined list.
    for (int i = 0; i < 3; ++i) {
        // Index i below 13 also had first name 0 in the loop above, so name and CNP equal those of
        // sheet 1000 + i. The CNP is what joins the two levels; the ids 2000 to 2002 play no part
        // in it.
        const QString n = nume[i] + QLatin1Char(' ') + prenume[0];
        a.push_back(document(2000 + i, QStringLiteral("primar"), 5100101040000LL + i, n, tipuri[i], date[i], true, state));
    }
    // This CNP has no lower-secondary sheet, so the student is in the primary list but not in the
    // combined one.
    a.push_back(document(2100, QStringLiteral("primar"), 6100101040011LL, QStringLiteral("Vasile Daria"),
                         json::value(nullptr), json::value(nullptr), false, state));
    a.push_back(document(3001, QStringLiteral("lic"), 5050505040012LL, QStringLiteral("Marin George"),
                         json::value("FOAIE MATRICOLĂ"), json::value("2022-07-01"), true, state));
    a.push_back(document(3002, QStringLiteral("lic"), 6050505040013LL, QStringLiteral("Costache Ilinca"),
                         json::value("ADEVERINȚĂ DE STUDII"), json::value("2021-07-01"), true, state));
    // Made from a CNP alone: no rows at all.
    a.push_back(document(3003, QStringLiteral("lic"), 5060606040014LL, QString(), json::value(nullptr), json::value(""), false, state));
    // The empty name passed in was stored as text; it is replaced by a real null here, so the list
    // also has a row without any name.
    a.back().as_object()["master"].as_object()["numele_prenumele"] = nullptr;

    json::array templates;
    // Builds one template; a null date gives a null data_modificare, which stands for a template
    // that was never changed.
    auto sablon = [](qint64 id, const char *denumire, const char *nivel, QStringList discipline, const char *data) {
        json::object t;
        t["id_template"] = id;
        t["denumire"] = denumire;
        t["nivel"] = nivel;
        json::array d;
        for (int i = 0; i < discipline.size(); ++i)
            d.push_back(json::object{{"ordine", i + 1}, {"disciplina", str(discipline[i])}});
        t["discipline"] = d;
        // The count is stored next to the subjects because the template list leaves the subjects
        // out and has just this number to show.
        t["nr_discipline"] = discipline.size();
        t["data_creare"] = "2024-09-01 08:00:00";
        if (data)
            t["data_modificare"] = data;
        else
            t["data_modificare"] = nullptr;
        return t;
    };
    templates.push_back(sablon(1, "Gimnaziu 2024", "gim",
                               {"Limba și literatura română", "Limba engleză", "Limba franceză", "Matematică", "Fizică",
                                "Chimie", "Biologie", "Istorie", "Geografie", "Religie", "Educație fizică", "Muzică"},
                               "2024-09-15 14:30:00"));
    templates.push_back(sablon(2, "Primar standard", "primar",
                               {"Comunicare în limba română", "Matematică și explorarea mediului", "Arte vizuale"}, nullptr));
    templates.push_back(sablon(3, "Combinat I-VIII", "combinat", {"Limba română", "Matematică"}, "2024-10-01 09:00:00"));
    // Assigning through at() replaces the empty array made earlier and adds no key.
    state.at("templates") = templates;
}

// The way in to the sheets that makes sure they are seeded. The template handlers call it and
// ignore the result, because the templates are created by the same seeding.
json::array &foi(SamplePlatform &sp)
{
    json::object &state = fm(sp);
    seed(state);
    return state["foi"].as_array();
}

QString nivelDoc(const json::object &d) { return sample::text(d.if_contains("nivel")); }

// Gives 0 for a missing or non-integer id. The seeded sheets start at 1000, so 0 matches none of
// them.
qint64 idDoc(const json::object &d)
{
    const json::value *v = d.if_contains("id");
    return v && v->is_int64() ? v->as_int64() : 0;
}

// The CNP is seeded as a number, but the master edit stores whatever value the request sends, so
// it may have become text; that text is parsed here, and one that is no number gives 0.
qint64 cnpDoc(const json::object &d)
{
    const json::value *v = d.at("master").as_object().if_contains("cnp");
    return v && v->is_int64() ? v->as_int64() : sample::text(v).toLongLong();
}

// Both filters must hold, and an empty one lets every sheet through. The type is compared exactly.
// The search ignores case and looks for q anywhere in name, CNP and register number joined by
// blanks, but letters with diacritics stay distinct: "serban" does not find "Șerban".
bool potriveste(const json::object &master, const QString &q, const QString &tip)
{
    if (!tip.isEmpty() && sample::text(master.if_contains("adeve_matrico")) != tip)
        return false;
    if (q.isEmpty())
        return true;
    const QString hay = (sample::text(master.if_contains("numele_prenumele")) + QLatin1Char(' ')
                         + sample::text(master.if_contains("cnp")) + QLatin1Char(' ')
                         + sample::text(master.if_contains("nr_registru")))
                            .toLower();
    return hay.contains(q.toLower());
}

// A page or page size that does not parse as a positive number becomes 1. The total counts all
// matches, not the rows sent: 137 matches with 50 per page give indexes 100 to 136 on page 3, and
// page 4 gives no rows but still a total of 137.
fake::Reply pagina(const fake::Request &r, const QList<json::object> &toate)
{
    const qint64 page = std::max<qint64>(1, r.queryValue(QStringLiteral("page")).toLongLong());
    const qint64 per = std::max<qint64>(1, r.queryValue(QStringLiteral("per_page")).toLongLong());
    json::array rows;
    for (qint64 i = (page - 1) * per; i < std::min<qint64>(toate.size(), page * per); ++i)
        rows.push_back(toate[int(i)]);
    return sample::ok(json::object{{"rows", rows}, {"total", qint64(toate.size())}});
}

// The level must match as well as the id. The pointer leads into the stored array, so writing
// through it changes the sheet, and it must not be used after the array gains or loses an element.
json::object *gaseste(SamplePlatform &sp, qint64 id, const QString &nivel)
{
    for (json::value &v : foi(sp)) {
        json::object &d = v.as_object();
        if (idDoc(d) == id && nivelDoc(d) == nivel)
            return &d;
    }
    return nullptr;
}

// Returns the first match, so if two sheets of one level share a CNP, the later one is not reached
// this way.
json::object *gasesteCnp(SamplePlatform &sp, qint64 cnp, const QString &nivel)
{
    for (json::value &v : foi(sp)) {
        json::object &d = v.as_object();
        if (cnpDoc(d) == cnp && nivelDoc(d) == nivel)
            return &d;
    }
    return nullptr;
}

// Rows of one table: deletions, updates by id, new rows under new ids.
void scrieRanduri(json::object &state, json::array &stocate, const json::array &randuri, const json::array &sterse,
                  const QString &idKey, qint64 cnp)
{
    // The string must live as long as the view made from it, which the lambda below uses until the
    // end of the function.
    std::string h;
    const json::string_view k = key(idKey, h);
    auto idRand = [&](const json::object &o) -> qint64 {
        const json::value *v = o.if_contains(k);
        return v && v->is_int64() ? v->as_int64() : 0;
    };
    QList<qint64> ids;
    for (const json::value &v : sterse)
        if (v.is_int64())
            ids << v.as_int64();
    // Deletions are applied first. An id that is both deleted and sent as a row therefore loses
    // its place and is added again at the end under the same id.
    json::array rezultat;
    for (const json::value &v : stocate) {
        if (!ids.contains(idRand(v.as_object())))
            rezultat.push_back(v);
    }
    for (const json::value &v : randuri) {
        json::object rand = v.as_object();
        // The request calls the row id "id", the stored row uses the table's own column name, so
        // it is moved from one key to the other. Missing, non-integer, zero or negative ids count
        // as a new row.
        const json::value *idv = rand.if_contains("id");
        const qint64 id = idv && idv->is_int64() ? idv->as_int64() : 0;
        rand.erase("id");
        rand[k] = id > 0 ? id : nextId(state);
        // The CNP of the sheet overrides one sent inside the row, so a row can't be attached to
        // another student.
        rand["cnp"] = cnp;
        bool inlocuit = false;
        for (json::value &s : rezultat) {
            if (id > 0 && idRand(s.as_object()) == id) {
                // The whole row is replaced, not merged: a field that the request leaves out is
                // gone afterwards. The row keeps its position.
                s = rand;
                inlocuit = true;
            }
        }
        // Reached by new rows and also by a positive id that is not stored; that row is added
        // under the id it came with. Example: with 50004 and 50005 stored, deleting 50004 and
        // sending 50005 plus a row without id leaves 50005 updated, followed by the new row.
        if (!inlocuit)
            rezultat.push_back(rand);
    }
    // The stored table changes just here, in one assignment, so an exception thrown while the rows
    // are read leaves it as it was, although ids already drawn stay used.
    stocate = rezultat;
}

void install(SamplePlatform &p)
{
    const QString ep = SamplePlatform::secretariat;
    // Wraps a handler so that the account is compared first. The handler is captured by value,
    // because the inner lambda is called long after install() has returned.
    auto secretarOnly = [](SamplePlatform::Handler h) {
        return [h](const fake::Request &r, SamplePlatform &sp) {
            if (sp.accountOf(r) != kSecretar)
                return sample::refused(QStringLiteral("Acces permis doar secretariatului."));
            return h(r, sp);
        };
    };

    // Sends the master records without their rows. Filtering comes before paging, so the total
    // follows the search and type in use.
    p.handle(ep, QStringLiteral("fm_lista"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const QString nivel = r.queryValue(QStringLiteral("nivel"));
                 const QString q = r.queryValue(QStringLiteral("q")).trimmed();
                 const QString tip = r.queryValue(QStringLiteral("tip"));
                 QList<json::object> toate;
                 for (const json::value &v : foi(sp)) {
                     const json::object &d = v.as_object();
                     if (nivelDoc(d) == nivel && potriveste(d.at("master").as_object(), q, tip))
                         toate << d.at("master").as_object();
                 }
                 return pagina(r, toate);
             }));
    // Starts from the lower-secondary sheets and keeps those whose CNP also has a primary one;
    // with the seeded data these are sheets 1000 to 1002. The search looks at the lower-secondary
    // master, not at the primary one.
    p.handle(ep, QStringLiteral("fm_lista_combinata"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const QString q = r.queryValue(QStringLiteral("q")).trimmed();
                 const QString tip = r.queryValue(QStringLiteral("tip"));
                 QList<json::object> toate;
                 for (const json::value &v : foi(sp)) {
                     const json::object &d = v.as_object();
                     if (nivelDoc(d) != QLatin1String("gim") || !gasesteCnp(sp, cnpDoc(d), QStringLiteral("primar")))
                         continue;
                     // A copy, so that the extra id_gim reaches the answer but not the stored
                     // master.
                     json::object m = d.at("master").as_object();
                     if (!potriveste(m, q, tip))
                         continue;
                     m["id_gim"] = idDoc(d);
                     toate << m;
                 }
                 return pagina(r, toate);
             }));
    p.handle(ep, QStringLiteral("fm_obtine"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const json::object *d = gaseste(sp, r.queryValue(QStringLiteral("id")).toLongLong(),
                                                 r.queryValue(QStringLiteral("nivel")));
                 if (!d)
                     return sample::refused(QStringLiteral("Documentul nu există."));
                 return sample::ok(*d);
             }));
    // Needs a sheet at both levels. The master comes from the lower-secondary one, while the rows
    // of the two levels stay in separate lists, since their id columns and average keys differ.
    p.handle(ep, QStringLiteral("fm_obtine_combinat"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 const qint64 cnp = r.queryValue(QStringLiteral("cnp")).toLongLong();
                 const json::object *prim = gasesteCnp(sp, cnp, QStringLiteral("primar"));
                 const json::object *gim = gasesteCnp(sp, cnp, QStringLiteral("gim"));
                 if (!prim || !gim)
                     return sample::refused(QStringLiteral("Elevul nu are documente pe ambele niveluri."));
                 return sample::ok(json::object{{"master", gim->at("master")},
                                                {"pag1_prim", prim->at("pag1")},
                                                {"pag1_gim", gim->at("pag1")},
                                                {"disc_prim", prim->at("discipline")},
                                                {"disc_gim", gim->at("discipline")},
                                                {"medii_ref", json::object()}});
             }));
    p.handle(ep, QStringLiteral("fm_sterge"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 // Without a body or without an id the value is 0, which ends in the not-found
                 // answer for the seeded sheets.
                 const qint64 id =
                     r.json ? r.json->as_object().contains("id") ? r.json->as_object().at("id").to_number<qint64>() : 0 : 0;
                 const QString nivel = r.bodyText("nivel");
                 json::array &a = foi(sp);
                 for (auto it = a.begin(); it != a.end(); ++it) {
                     if (idDoc(it->as_object()) == id && nivelDoc(it->as_object()) == nivel) {
                         // The master goes with its rows of both tables.
                         a.erase(it);
                         // Returns at once, because erasing has made the loop's iterator unusable.
                         return sample::ok(json::object{{"sters", id}});
                     }
                 }
                 json::object o;
                 o["success"] = false;
                 o["message"] = "Documentul nu a fost găsit.";
                 return fake::Reply::json(o);
             }));
    p.handle(ep, QStringLiteral("fm_actualizeaza_master"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 if (fm(sp).contains("refuza_master"))
                     return sample::refused(QStringLiteral("Master refuzat."));
                 const json::object &b = r.json->as_object();
                 json::object *d = gaseste(sp, b.at("id").to_number<qint64>(), sample::text(b.if_contains("nivel")));
                 if (!d)
                     return sample::refused(QStringLiteral("Documentul nu există."));
                 json::object &m = (*d)["master"].as_object();
                 // A merge: fields that are sent overwrite or extend the master, the others stay.
                 // The id and level serve to find the sheet and are not copied into it.
                 for (const auto &kv : b) {
                     if (kv.key() != "id" && kv.key() != "nivel")
                         m[kv.key()] = kv.value();
                 }
                 return sample::ok(json::object{{"actualizat", true}});
             }));
    for (const char *action : {"fm_actualizeaza_pag1", "fm_actualizeaza_discipline"}) {
        // The two edits share one body and differ in the table, its id column and the refusal
        // switch. The flag is captured by value, since the handler runs after the loop has ended.
        const bool pag1 = QLatin1String(action) == QLatin1String("fm_actualizeaza_pag1");
        p.handle(ep, QString::fromLatin1(action), secretarOnly([pag1](const fake::Request &r, SamplePlatform &sp) {
                     // The switch stops the subject write and not the page-one write, so a test
                     // can produce a save that succeeds for one table and fails for the other.
                     if (!pag1 && fm(sp).contains("refuza_discipline"))
                         return sample::refused(QStringLiteral("Disciplinele nu au putut fi salvate."));
                     const json::object &b = r.json->as_object();
                     const QString nivel = sample::text(b.if_contains("nivel"));
                     const qint64 cnp = b.at("cnp").to_number<qint64>();
                     // The sheet is found by CNP and level, not by document id as in the master
                     // edit.
                     json::object *d = gasesteCnp(sp, cnp, nivel);
                     if (!d)
                         return sample::refused(QStringLiteral("Documentul nu există."));
                     const json::value *randuri = b.if_contains("randuri");
                     const json::value *sterse = b.if_contains("sterge_ids");
                     // Both lists must be sent, even if empty, and this is checked before anything
                     // is written.
                     if (!randuri || !randuri->is_array() || !sterse || !sterse->is_array())
                         return sample::refused(QStringLiteral("randuri și sterge_ids trebuie să fie liste."));
                     scrieRanduri(fm(sp), (*d)[pag1 ? "pag1" : "discipline"].as_array(), randuri->as_array(),
                                  sterse->as_array(), pag1 ? pag1IdKey(nivel) : discIdKey(nivel), cnp);
                     // The number of rows received, new and updated together; deletions are not
                     // counted.
                     return sample::ok(json::object{{"randuri", randuri->as_array().size()}});
                 }));
    }
    p.handle(ep, QStringLiteral("fm_template_lista"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 foi(sp);
                 const QString nivel = r.queryValue(QStringLiteral("nivel"));
                 json::array out;
                 for (const json::value &v : fm(sp)["templates"].as_array()) {
                     const json::object &t = v.as_object();
                     // An empty level lists the templates of all levels, including "combinat";
                     // otherwise the level must match exactly.
                     if (!nivel.isEmpty() && sample::text(t.if_contains("nivel")) != nivel)
                         continue;
                     json::object rand = t;
                     // Works on a copy: the subjects are dropped from the list answer and stay
                     // available through fm_template_obtine.
                     rand.erase("discipline");
                     out.push_back(rand);
                 }
                 return sample::ok(json::object{{"templates", out}});
             }));
    p.handle(ep, QStringLiteral("fm_template_obtine"), secretarOnly([](const fake::Request &r, SamplePlatform &sp) {
                 foi(sp);
                 const qint64 id = r.queryValue(QStringLiteral("id_template")).toLongLong();
                 for (const json::value &v : fm(sp)["templates"].as_array()) {
                     if (v.as_object().at("id_template").as_int64() == id)
                         return sample::ok(v);
                 }
                 return sample::refused(QStringLiteral("Template-ul nu există."));
             }));
}

// The account check is written out in each handler here because secretarOnly is local to
// install().
void installTemplates(SamplePlatform &p)
{
    const QString ep = SamplePlatform::secretariat;
    p.handle(ep, QStringLiteral("fm_template_salveaza"), [](const fake::Request &r, SamplePlatform &sp) {
        if (sp.accountOf(r) != kSecretar)
            return sample::refused(QStringLiteral("Acces permis doar secretariatului."));
        // Seeding must come before the reference is taken and before templates is read with at(),
        // which throws on a missing key.
        foi(sp);
        json::object &state = fm(sp);
        // One more switch for tests: with refuza_template present, the save is answered as a name
        // conflict with status 409 and nothing is stored.
        if (state.contains("refuza_template")) {
            json::object o;
            o["success"] = false;
            o["message"] = "Există deja un template cu această denumire.";
            return fake::Reply::json(o, 409);
        }
        if (!r.json || !r.json->is_object())
            return sample::refused(QStringLiteral("Corp invalid."));
        const json::object &b = r.json->as_object();
        const json::value *d = b.if_contains("discipline");
        // A name of blanks alone counts as missing. The trimming is for this test; the name is
        // stored as it was sent.
        if (sample::text(b.if_contains("denumire")).trimmed().isEmpty() || !d || !d->is_array() || d->as_array().empty())
            return sample::refused(QStringLiteral("Denumire și discipline obligatorii."));
        json::array &lista = state.at("templates").as_array();
        json::object t;
        const json::value *idv = b.if_contains("id_template");
        // A positive integer id names the template to replace; anything else gets a new id from
        // the shared counter. The reference to the list survives that call, as nextId() adds no
        // key.
        qint64 id = idv && idv->is_int64() ? idv->as_int64() : 0;
        if (id <= 0)
            id = nextId(state);
        t["id_template"] = id;
        t["denumire"] = b.at("denumire");
        t["nivel"] = b.at("nivel");
        t["discipline"] = *d;
        t["nr_discipline"] = d->as_array().size();
        // Fixed times, so that the stored template does not depend on the clock.
        t["data_creare"] = "2026-01-05 14:03:00";
        t["data_modificare"] = "2026-01-05 14:03:00";
        // A known id is replaced in place and keeps its position in the list. A positive id that
        // is not in the list falls through and is added under that same id.
        for (json::value &v : lista) {
            if (v.as_object().at("id_template").as_int64() == id) {
                v = t;
                return sample::ok(json::object{{"id_template", id}});
            }
        }
        lista.push_back(t);
        return sample::ok(json::object{{"id_template", id}});
    });
    p.handle(ep, QStringLiteral("fm_template_sterge"), [](const fake::Request &r, SamplePlatform &sp) {
        if (sp.accountOf(r) != kSecretar)
            return sample::refused(QStringLiteral("Acces permis doar secretariatului."));
        foi(sp);
        // Text that is no number gives 0, which matches no seeded template and leads to the plain
        // failure answer at the end.
        const qint64 id = sample::text(r.bodyValue("id_template")).toLongLong();
        json::array &lista = fm(sp).at("templates").as_array();
        for (auto it = lista.begin(); it != lista.end(); ++it) {
            if (it->as_object().at("id_template").as_int64() == id) {
                lista.erase(it);
                return sample::ok();
            }
        }
        json::object o;
        o["success"] = false;
        return fake::Reply::json(o);
    });
}

// The register's students: three cycles, a combined one, a CNP that is no
// number and a student whose stored history is malformed. The school and
// the county come from the session; a query naming others is refused.
void installRegistru(SamplePlatform &p)
{
    p.handle(QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php"), QStringLiteral("registru_elevi"),
             [](const fake::Request &r, SamplePlatform &sp) {
                 if (sp.accountOf(r) != kSecretar)
                     return sample::refused(QStringLiteral("Acces permis doar secretariatului."));
                 // Both values must be right; a missing one is refused like a wrong one.
                 if (r.queryValue(QStringLiteral("id_unitate")) != QLatin1String("101")
                     || r.queryValue(QStringLiteral("id_judet")) != QLatin1String("4"))
                     return sample::refused(QStringLiteral("Unitatea sau județul nu corespund sesiunii."));
                 // A test can supply its own students under this key; they are sent as they are,
                 // in place of the list below.
                 if (fm(sp).contains("registru_elevi"))
                     return fake::Reply::json(json::object{{"elevi", fm(sp).at("registru_elevi")}});
                 json::array elevi;
                 // A negative cuxiii leaves the key out, which differs from sending 0: the answer
                 // has students with 1, with 0 and without the key.
                 auto elev = [&](const char *nume, const char *cnp, const char *clasa, const char *ciclu, int cuxiii) {
                     json::object e{{"nume", nume}, {"cnp", cnp}, {"clasa", clasa}, {"ciclu", ciclu}};
                     if (cuxiii >= 0)
                         e["cuxiii"] = cuxiii;
                     elevi.push_back(e);
                 };
                 elev("Georgescu Radu", "5080304040030", "a XI-a B", "lic", 1);
                 elev("Popescu Ștefan-Andrei", "5090915040039", "a VIII-a A", "gim", -1);
                 elev("Țîrcă Ioana", "6160411040025", "a III-a A", "primar", -1);
                 elev("Marin Elena", "6100203040012", "a VIII-a A", "gim", 0);
                 elev("Dumitrescu Ana-Maria", "6090512040021", "a VIII-a B", "combinat", -1);
                 elev("Elev Fără CNP", "60905120400AB", "a VIII-a B", "gim", -1);
                 elev("Elev Istoric Defect", "5010101040019", "a XI-a B", "lic", -1);
                 // Without an envelope, as the report script answers.
                 return fake::Reply::json(json::object{{"elevi", elevi}});
             });
}

// Creating these objects at program start hands the install functions to the platform under their
// module names; nothing else here calls them, so a new install function needs its own line.
SamplePlatform::Module reg("fm_lista", install);
SamplePlatform::Module regRegistru("fm_registru", installRegistru);
SamplePlatform::Module regTemplates("fm_templates", installTemplates);

} // namespace
