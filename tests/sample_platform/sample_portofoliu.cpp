// The portfolio endpoint of the sample school: each teacher (taken from the
// bearer token) has a portfolio of generated and scanned documents, the
// templates of a dozen kinds, a status with sections and kinds, and the
// status as a small PDF. Uploads and generations add to the list; an
// oversized upload and the generation of one kind are refused, and one
// kind's template cannot be fetched. The legal sections add templates in
// all five sections (and one of none), the documents' PDF addresses, the
// registration data, deletion and the portfolio index (OPIS).
#include "sample_platform.h"

#include <QDateTime>
#include <QRegularExpression>

namespace json = boost::json;
using sample::str;

namespace {

// Answers the actions of one portfolio endpoint from JSON kept in the platform's shared state. The
// static registration at the end hands install to the platform, and install wraps each handler
// body in a guard that turns the bearer token into the teacher's own portfolio object or refuses
// with 403. Templates and the status come from a fixture common to the teachers, while documents
// and next_id are copied per teacher. Uploads, generations, edits and deletions therefore show in
// that teacher's later docs_list replies and in nobody else's.
const QString kPortofoliu = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");

// Declared early because fixtureOf extends the fixture as it loads it, while the definition sits
// further down with the rest of the legal sections.
void adaugaSectiuniLegale(json::object &fixture);

// Loads the fixture on first use, then serves it from the shared state. Loading and extending
// belong under the same check: a second run of adaugaSectiuniLegale would append its eight
// templates again.
json::object &fixtureOf(SamplePlatform &sp)
{
    if (!sp.state.contains("portofoliu_fixture")) {
        sp.state["portofoliu_fixture"] = SamplePlatform::fixture(QStringLiteral("portofoliu.json"));
        adaugaSectiuniLegale(sp.state["portofoliu_fixture"].as_object());
    }
    return sp.state["portofoliu_fixture"].as_object();
}

// The portfolio of the request's teacher, made from the fixture on first use.
json::object *portofoliu(const fake::Request &r, SamplePlatform &sp)
{
    const QString account = sp.accountOf(r);
    // The account's prefix decides the role. Another kind of account, or the empty one of an
    // invalid token, yields null, which the guard in install answers with a 403.
    if (!account.startsWith(QStringLiteral("cadre:")))
        return nullptr;
    json::object &all = sp.state["portofolii"].is_object() ? sp.state["portofolii"].as_object()
                                                           : (sp.state["portofolii"] = json::object()).as_object();
    const std::string key = account.toStdString();
    if (!all.contains(key)) {
        json::object p;
        // Assigning copies the array and the counter, so each teacher starts from the same
        // documents and the same next id, and later changes leave the fixture as it was loaded.
        // Ids are thus unique within one portfolio, not across teachers.
        p["documents"] = fixtureOf(sp)["documents"];
        p["next_id"] = fixtureOf(sp)["next_id"];
        all[key] = std::move(p);
    }
    return &all[key].as_object();
}

// Null stands for a field that was not sent; the handlers use this to tell a missing field from an
// empty one.
const json::value *member(const fake::Request &r, const char *key) { return r.bodyValue(key); }

QString bodyText(const fake::Request &r, const char *key) { return sample::text(member(r, key)); }

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The year turns in September: 31 August 2026 gives "2025-2026" and 1 September 2026 gives
// "2026-2027". Uploads are stamped with it, whereas a generation takes the year from its request.
QString schoolYear()
{
    const QDate d = QDate::currentDate();
    return d.month() >= 9 ? QStringLiteral("%1-%2").arg(d.year()).arg(d.year() + 1)
                          : QStringLiteral("%1-%2").arg(d.year() - 1).arg(d.year());
}

// A one-page PDF with a line of text, its cross-reference table computed.
QByteArray statusPdf(const QString &line)
{
    // The page's font is addressed in single bytes, so the line goes out as Latin-1; letters
    // outside that set, such as "ș", do not survive the conversion.
    QByteArray text = line.toLatin1();
    // Parentheses delimit a string in PDF content, so one inside the text could end the string
    // early.
    text.replace('(', ' ').replace(')', ' ');
    const QByteArray stream = "BT /F1 14 Tf 60 780 Td (" + text + ") Tj ET";
    // An object's number is its position in this list plus one, and the "2 0 R" style references
    // inside the texts count on it. Inserting or reordering an entry means renumbering them and
    // the /Root of the trailer.
    QList<QByteArray> objs{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objs.size(); ++i) {
        // The offset is taken before the object is appended, so it points at the first byte of "N
        // 0 obj". The header line is 9 bytes long, hence object 1 is recorded at 9.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list: five objects give "0 6" here and /Size 6 below.
    pdf += "xref\n0 " + QByteArray::number(objs.size() + 1) + "\n0000000000 65535 f \n";
    // Cross-reference entries have a fixed width of 20 bytes, which is why the offset is padded to
    // ten digits and a space precedes the newline. Offset 9 becomes "0000000009 00000 n ".
    for (qsizetype o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objs.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Looks the kind up in the shared templates, the added legal ones included. An unlisted kind keeps
// its code as its name, so template_get and document_genereaza still answer for it.
QString officialName(SamplePlatform &sp, const QString &tip)
{
    for (const json::value &t : fixtureOf(sp)["templates"].as_array()) {
        if (sample::text(t.as_object().if_contains("tip_document")) == tip)
            return sample::text(t.as_object().if_contains("denumire_oficiala"));
    }
    return tip;
}

// --- legal sections: more templates, PDF addresses, registration data, deletion, OPIS ---

void adaugaSectiuniLegale(json::object &fixture)
{
    json::array &t = fixture["templates"].as_array();
    // Builds one template entry in the fixture's own array. A null clase leaves clase_aplicabile
    // out of the object altogether, so clients meet templates with and without that member.
    const auto tpl = [&t](const char *tip, const char *nume, bool ai, const char *clase) {
        json::object o;
        o["tip_document"] = tip;
        o["denumire_oficiala"] = json::string(nume);
        o["foloseste_ai"] = ai;
        o["cicluri_aplicabile"] = "gimnaziu,liceu";
        if (clase)
            o["clase_aplicabile"] = clase;
        t.push_back(std::move(o));
    };
    tpl("cv_europass", "CV Europass", false, nullptr);
    tpl("declaratie_anexa2", "Declarație Anexa 2 (GDPR + autenticitate)", false, nullptr);
    tpl("raport_program_national", "Raport program național (Școala altfel/SDS/...)", true, nullptr);
    tpl("planificare_extracurriculara", "Planificare activitate extracurriculară", true, "V,VI,VII,VIII");
    tpl("pv_sedinta_parinti", "PV ședință cu părinții", true, nullptr);
    tpl("informare_regulamente", "Document informare regulamente (ROFUIP/ROI)", false, "all");
    tpl("lista_publicatii", "Listă publicații didactice/științifice", false, nullptr);
    tpl("fise_activitati_metodice", "Fișă activitate metodică (workshop/conferință)", true, nullptr);
    // Every document gets the address of its PDF; one is spelt in capitals.
    for (json::value &v : fixture["documents"].as_array()) {
        json::object &d = v.as_object();
        // Both %1 marks are filled by the first arg call, so document 503 gets
        // "/cataloage/portofoliu/docs/503/Document_503.PDF" and the others end in ".pdf". This
        // runs over the fixture's documents; those uploaded or generated later carry no cale_pdf
        // in the list.
        const qint64 id = d["id_doc"].to_number<qint64>();
        const char *ext = id == 503 ? ".PDF" : ".pdf";
        d["cale_pdf"] = str(QStringLiteral("/cataloage/portofoliu/docs/%1/Document_%1%2").arg(id).arg(QLatin1String(ext)));
    }
}

// The server keeps registration dates as "yyyy-MM-dd"; the client sends them as typed.
QString dataServer(const QString &typed)
{
    // "05.10.2026" is stored as "2026-10-05" and an empty date as "0000-00-00". Text that does not
    // parse as a day, month and year is kept unchanged, which also lets a date already in the
    // server's form through.
    const QDate d = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
    if (d.isValid())
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    return typed.isEmpty() ? QStringLiteral("0000-00-00") : typed;
}

// Returns a pointer into the documents array, so that the caller can edit the entry in place. It
// holds until the array gains or loses an element; null means no document has that id.
json::object *documentOf(json::object &port, qint64 id)
{
    for (json::value &v : port["documents"].as_array()) {
        if (v.as_object()["id_doc"].to_number<qint64>() == id)
            return &v.as_object();
    }
    return nullptr;
}

// The guard is a lambda local to install, whose type cannot be named here, so it arrives as a
// template parameter. Each body passed through it may count on a signed-in teacher and an existing
// portfolio.
template<typename Guard>
void installSectiuniLegale(SamplePlatform &p, Guard teacherOnly)
{
    p.handle(kPortofoliu, QStringLiteral("portofoliu_doc_update_meta"),
             teacherOnly([](const fake::Request &r, SamplePlatform &, json::object &port) {
                 // Presence is what counts: an empty number or date passes and clears the stored
                 // value. The refusal names the first missing field and keeps the default HTTP
                 // status of 200, so a client has to read the body to notice it.
                 for (const char *k : {"id_doc", "nr_inregistrare", "data_inregistrare"}) {
                     if (!member(r, k))
                         return sample::refused(QStringLiteral("Lipsește câmpul %1.").arg(QString::fromLatin1(k)));
                 }
                 // The id is read through its text form. Text that is not a number converts to 0
                 // and so normally ends in the 404 below.
                 json::object *d = documentOf(port, sample::text(member(r, "id_doc")).toLongLong());
                 if (!d)
                     return sample::refused(QStringLiteral("Documentul nu există."), 404);
                 (*d)["nr_inregistrare"] = str(bodyText(r, "nr_inregistrare"));
                 (*d)["data_inregistrare"] = str(dataServer(bodyText(r, "data_inregistrare")));
                 return sample::ok(json::object());
             }));
    p.handle(kPortofoliu, QStringLiteral("doc_delete"), teacherOnly([](const fake::Request &r, SamplePlatform &, json::object &port) {
                 json::array &docs = port["documents"].as_array();
                 const qint64 id = sample::text(member(r, "id_doc")).toLongLong();
                 for (auto it = docs.begin(); it != docs.end(); ++it) {
                     if (it->as_object()["id_doc"].to_number<qint64>() == id) {
                         // Erasing invalidates the iterator, so the handler returns at once
                         // instead of continuing the loop. The entry is really gone: a second
                         // deletion of the same id falls through to the 404.
                         docs.erase(it);
                         return sample::ok(json::object());
                     }
                 }
                 return sample::refused(QStringLiteral("Documentul nu există sau a fost deja șters."), 404);
             }));
    p.handle(kPortofoliu, QStringLiteral("portofoliu_opis_genereaza"),
             teacherOnly([](const fake::Request &, SamplePlatform &, json::object &port) {
                 // Counted at the time of the request, so earlier uploads and deletions by this
                 // teacher change both the number in the PDF and nr_docs.
                 const qsizetype n = port["documents"].as_array().size();
                 const QByteArray pdf = statusPdf(QStringLiteral("OPIS portofoliu: %1 documente").arg(n));
                 json::object d;
                 // The content travels as "pdf_base64" here but as "base64" in
                 // portofoliu_stadiu_pdf; a client has to read each action's own field.
                 d["pdf_base64"] = str(QString::fromLatin1(pdf.toBase64()));
                 // The server names the file with its own folders.
                 d["nume_fisier"] = "portofolii/2026/../OPIS_portofoliu_Ionescu.pdf";
                 d["nr_docs"] = n;
                 return sample::ok(d);
             }));
}

// The fixture's status with a section in every band and a kind for every
// shortcut of the status card: an upload-only kind (one of them with a
// template), a mandatory kind to generate, a kind made by the platform whose
// template is not listed, "exista" sent as 1 and a section without kinds.
json::value stadiuEsantion(json::object st)
{
    // The status arrives by value, so the additions go to a copy made for this one reply.
    // Appending to the fixture itself would make the sections grow with each request.
    json::array &secs = st["sectiuni"].as_array();
    // Fetches the kinds of a section anew on each call. The at() throws when the section does not
    // exist, so the fixture has to bring at least two sections of its own.
    auto tipuri = [&](size_t i) -> json::array & { return secs.at(i).as_object()["tipuri"].as_array(); };
    tipuri(0).push_back({{"cod", "adeverinta_vechime"},
                         {"denumire", "Adeverință de vechime"},
                         {"importanta", "obligatoriu"},
                         {"exista", false},
                         {"nr_docs", 0},
                         {"implementat", 0},
                         {"mod_generare", "upload"}});
    // An upload-only kind that is nevertheless marked as implemented. It is also the kind whose
    // template_get is refused with a 404.
    tipuri(1).push_back({{"cod", "fisa_observare_lectie"},
                         {"denumire", "Fișă de observare a lecției"},
                         {"importanta", "recomandat"},
                         {"exista", false},
                         {"nr_docs", 0},
                         {"implementat", 1},
                         {"mod_generare", "upload"}});
    // Carries no mod_generare, unlike the two kinds above, so a client has to cope with the member
    // being absent.
    tipuri(1).push_back({{"cod", "pii"},
                         {"denumire", "Plan individualizat de învățare"},
                         {"importanta", "obligatoriu"},
                         {"exista", false},
                         {"nr_docs", 0},
                         {"implementat", 1}});
    // The figures are written out, not computed from the kinds listed: 3 of 4 gives the 75
    // percent, while two kinds are shown. "exista" and "implementat" appear both as numbers and as
    // booleans, so a reader must accept either form.
    secs.push_back({{"cod", "d"},
                    {"eticheta", "Formare continuă"},
                    {"procent", 75},
                    {"total", 4},
                    {"existente", 3},
                    {"tipuri", json::array{json::object{{"cod", "certificat_formare"},
                                                        {"denumire", "Certificat de formare"},
                                                        {"importanta", "recomandat"},
                                                        {"exista", 1},
                                                        {"nr_docs", 3},
                                                        {"implementat", 0},
                                                        {"ultima_data", "2026-03-14 10:22:05"}},
                                           json::object{{"cod", "raport_activitate_cerc"},
                                                        {"denumire", "Raport activitate cerc"},
                                                        {"importanta", "recomandat"},
                                                        {"exista", false},
                                                        {"nr_docs", 0},
                                                        {"implementat", true}}}}});
    // The percentage stands on its own here: it is 69 although the counts are 0 of 0, so it cannot
    // be derived from them.
    secs.push_back(
        {{"cod", "e"}, {"eticheta", "Evaluare și autoevaluare"}, {"procent", 69}, {"total", 0}, {"existente", 0}, {"tipuri", json::array()}});
    return st;
}

// Registers the actions of the endpoint. A body receives the caller's portfolio as its third
// argument and changes it in place; that object is the whole memory of the module between
// requests.
void install(SamplePlatform &p)
{
    // Wraps a body into a handler that finds the portfolio first. The body is captured by value,
    // because the handler outlives install, and the spelt-out return type makes the refusal and
    // the body's result one type.
    const auto teacherOnly = [](auto body) {
        return [body](const fake::Request &r, SamplePlatform &sp) -> fake::Reply {
            json::object *port = portofoliu(r, sp);
            if (!port)
                return sample::refused(QStringLiteral("Portofoliul este disponibil doar cadrelor didactice."), 403);
            return body(r, sp, *port);
        };
    };

    p.handle(kPortofoliu, QStringLiteral("templates_list"), teacherOnly([](const fake::Request &, SamplePlatform &sp, json::object &) {
                 return sample::ok(fixtureOf(sp)["templates"]);
             }));
    p.handle(kPortofoliu, QStringLiteral("docs_list"), teacherOnly([](const fake::Request &r, SamplePlatform &, json::object &port) {
                 // The flag has to be a JSON boolean: a missing one, 0 or "false" in quotes is
                 // refused. Its value does not alter the list, since doc_delete removes entries
                 // outright.
                 const json::value *v = member(r, "include_sterse");
                 if (!v || !v->is_bool())
                     return sample::refused(QStringLiteral("Parametrul include_sterse lipsește."));
                 return sample::ok(port["documents"]);
             }));
    p.handle(kPortofoliu, QStringLiteral("portofoliu_stadiu"),
             teacherOnly([](const fake::Request &, SamplePlatform &sp, json::object &) {
                 // The conversion to a by-value parameter copies the fixture's status. The
                 // teacher's own portfolio is not consulted, so an upload leaves this reply
                 // unchanged although the PDF below counts it.
                 return sample::ok(stadiuEsantion(fixtureOf(sp)["stadiu"].as_object()));
             }));
    p.handle(kPortofoliu, QStringLiteral("portofoliu_stadiu_pdf"),
             teacherOnly([](const fake::Request &, SamplePlatform &sp, json::object &port) {
                 const QByteArray pdf =
                     statusPdf(QStringLiteral("Stadiu portofoliu: %1 documente").arg(port["documents"].as_array().size()));
                 json::object d;
                 d["nume_fisier"] = fixtureOf(sp)["nume_fisier_pdf"];
                 d["base64"] = str(QString::fromLatin1(pdf.toBase64()));
                 return sample::ok(d);
             }));
    p.handle(kPortofoliu, QStringLiteral("doc_upload"), teacherOnly([](const fake::Request &r, SamplePlatform &, json::object &port) {
                 // Decoding skips characters outside the Base64 alphabet, so a field without
                 // usable data comes out empty and is reported as a missing file.
                 const QByteArray content = QByteArray::fromBase64(bodyText(r, "fisier_base64").toLatin1());
                 if (content.isEmpty())
                     return sample::refused(QStringLiteral("Fișierul lipsește."));
                 // The limit applies to the decoded bytes: 2 * 1024 * 1024 = 2097152 is still
                 // accepted and one byte more gets the 413. The Base64 text of a file at the limit
                 // is about 2.8 million characters long.
                 if (content.size() > 2097152)
                     return sample::refused(QStringLiteral("Fișierul depășește 2 MB."), 413);
                 // The id is taken after the checks, so a refused upload neither uses up a number
                 // nor adds a document.
                 const qint64 id = port["next_id"].to_number<qint64>();
                 port["next_id"] = id + 1;
                 json::object d;
                 d["id_doc"] = id;
                 d["tip"] = str(bodyText(r, "tip"));
                 d["titlu"] = str(bodyText(r, "titlu"));
                 d["nume_elev"] = "";
                 d["cnp_elev"] = "";
                 d["clasa"] = "";
                 d["anul_scolar"] = str(schoolYear());
                 d["generat_la"] = str(now());
                 d["generat_de_ai"] = 0;
                 d["marime_bytes"] = content.size();
                 d["mime"] = str(bodyText(r, "mime"));
                 // Registration data is stored when it was sent and left out otherwise, so listed
                 // documents may lack these members.
                 if (member(r, "nr_inregistrare"))
                     d["nr_inregistrare"] = str(bodyText(r, "nr_inregistrare"));
                 if (member(r, "data_inregistrare"))
                     d["data_inregistrare"] = str(bodyText(r, "data_inregistrare"));
                 // New documents go to the front, which puts the latest upload or generation first
                 // in docs_list.
                 port["documents"].as_array().insert(port["documents"].as_array().begin(), d);
                 json::object out;
                 out["id_doc"] = id;
                 return sample::ok(out);
             }));
    p.handle(kPortofoliu, QStringLiteral("template_get"), teacherOnly([](const fake::Request &r, SamplePlatform &sp, json::object &) {
                 const QString tip = bodyText(r, "tip_document");
                 // One kind's template is missing on the sample server: the
                 // portfolio falls back to its fixed wizard.
                 if (tip == u"fisa_observare_lectie")
                     return sample::refused(QStringLiteral("Șablonul nu a fost găsit."), 404);
                 json::object d;
                 d["tip_document"] = str(tip);
                 d["denumire_oficiala"] = str(officialName(sp, tip));
                 // Assumes a kind without schema; the loop below overrides this when the template
                 // has one. An unknown kind therefore still gets a successful reply, with its code
                 // as the official name.
                 d["are_intake_schema"] = false;
                 // Some kinds carry an intake schema: their wizard is built from it.
                 for (const json::value &t : fixtureOf(sp)["templates"].as_array())
                     if (const json::value *sc = t.as_object().if_contains("intake_schema_json");
                         sc && t.as_object().at("tip_document").as_string() == tip.toStdString()) {
                         d["are_intake_schema"] = true;
                         d["intake_schema_json"] = *sc;
                     }
                 return sample::ok(d);
             }));
    p.handle(kPortofoliu, QStringLiteral("document_genereaza"),
             teacherOnly([](const fake::Request &r, SamplePlatform &sp, json::object &port) {
                 // These fields must be present but may be empty; a document for a whole class,
                 // for instance, sends an empty nume_elev. The loop also has to come before the
                 // next check, which dereferences campuri_specifice without testing for null.
                 for (const char *k : {"tip_document", "nume_elev", "clasa", "anul_scolar", "judet_cod_elev",
                                       "id_unit_sc_elev", "perioada", "campuri_specifice"}) {
                     if (!member(r, k))
                         return sample::refused(QStringLiteral("Lipsește câmpul %1.").arg(QString::fromLatin1(k)));
                 }
                 if (!member(r, "campuri_specifice")->is_object())
                     return sample::refused(QStringLiteral("campuri_specifice trebuie să fie un obiect."));
                 // Static, so the pattern is compiled once. It checks the shape alone: "2025-2026"
                 // passes and "2025/2026" does not, while the two years are not compared with each
                 // other.
                 static const QRegularExpression year(QStringLiteral("^\\d{4}-\\d{4}$"));
                 if (!year.match(bodyText(r, "anul_scolar")).hasMatch())
                     return sample::refused(QStringLiteral("An școlar invalid."));
                 const QString tip = bodyText(r, "tip_document");
                 // Refused after the validation but before an id is taken, so a malformed request
                 // for this kind still gets its specific message and a valid one leaves the
                 // portfolio untouched.
                 if (tip == u"proiect_lectie")
                     return sample::refused(QStringLiteral("Generatorul AI pentru proiecte de lecție este ocupat. Reîncearcă peste câteva minute."))
                         .after(400);
                 const qint64 id = port["next_id"].to_number<qint64>();
                 port["next_id"] = id + 1;
                 const QString name = officialName(sp, tip);
                 const QString elev = bodyText(r, "nume_elev");
                 // The student's name wins over the class. With the official name "CV Europass",
                 // no student and class "V A", the title is "CV Europass — V A".
                 const QString titlu = elev.isEmpty() ? name + QStringLiteral(" — ") + bodyText(r, "clasa")
                                                      : name + QStringLiteral(" — ") + elev;
                 json::object d;
                 d["id_doc"] = id;
                 d["tip"] = str(tip);
                 d["titlu"] = str(titlu);
                 d["denumire_oficiala"] = str(name);
                 d["nume_elev"] = str(elev);
                 d["cnp_elev"] = str(bodyText(r, "cnp_elev"));
                 d["clasa"] = str(bodyText(r, "clasa"));
                 d["anul_scolar"] = str(bodyText(r, "anul_scolar"));
                 d["generat_la"] = str(now());
                 d["generat_de_ai"] = 1;
                 // A fixed size of 150 * 1024 bytes, since generation adds an entry to the list
                 // without producing a file.
                 d["marime_bytes"] = 153600;
                 port["documents"].as_array().insert(port["documents"].as_array().begin(), d);
                 json::object out;
                 // The title and the duration are sent for each kind; which addresses follow, and
                 // whether id_doc does, depends on the kind.
                 out["titlu"] = str(titlu);
                 out["durata_ms"] = 2480;
                 const QString pdf = QStringLiteral("/cataloage/api_cadre/portofoliu_doc.php?id=%1").arg(id);
                 const QString html = QStringLiteral("/cataloage/api_cadre/portofoliu_doc_html.php?id=%1").arg(id);
                 // The schema kinds answer each form the server uses: a relative
                 // PDF path with an editable page, only `url`, only the page, or
                 // neither (the plan for the first module).
                 if (tip == u"raport_activitate_extra") {
                     // Dropping the first character removes the leading slash, which makes the
                     // path relative.
                     out["cale_pdf"] = str(pdf.mid(1));
                     out["cale_html"] = str(html);
                     out["id_doc"] = id;
                 } else if (tip == u"fisa_autoevaluare") {
                     // No id_doc here, so the client has just the address to go by, although the
                     // document is in the list under its id.
                     out["url"] = str(pdf);
                 } else if (tip == u"plan_remedial") {
                     // For "modul1" the reply holds no address and no id at all, yet the document
                     // was added above and a fresh docs_list shows it.
                     if (bodyText(r, "perioada") != u"modul1")
                         out["cale_html"] = str(html);
                 } else {
                     out["cale_pdf"] = str(pdf);
                     out["id_doc"] = id;
                 }
                 return sample::ok(out).after(600);
             }));
    installSectiuniLegale(p, teacherOnly);
}

// Constructing this object registers the module. Objects of one source file are initialised in the
// order they are defined, so kPortofoliu is ready by then; keep the registration last.
SamplePlatform::Module reg("portofoliu", install);

} // namespace
