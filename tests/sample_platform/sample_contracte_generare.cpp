// The school's data for generated documents ("date_unitate_pentru_documente"
// on the secretariat endpoint: one key left empty, so its placeholder is
// typed) and the DOCX templates the own library's downloads answer.
#include "sample_contracte_generare.h"

#include "documents/zip/zip_archive.h"
#include "sample_platform.h"

#include <atomic>

namespace json = boost::json;

namespace {
// Read by the endpoint's handler on each request, so a change made through
// setRefuzaDateUnitateDocumente shows in the next answer without installing the handler again.
// Being atomic, it may be set on one thread while a request is answered on another.
std::atomic<bool> g_refuza{false};

QString para(const QString &runs) { return QStringLiteral("<w:p>") + runs + QStringLiteral("</w:p>"); }
// The text is escaped, so a name with "&" or "<" still gives well-formed XML. xml:space="preserve"
// keeps spaces at a run's ends, such as the one after "și " in the contract text. Both values go
// into a single arg() call, so a "%1" inside the text is not taken for a place marker.
QString run(const QString &text, bool bold = false)
{
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(bold ? QStringLiteral("<w:rPr><w:b/></w:rPr>") : QString(), text.toHtmlEscaped());
}
QString part(const char *root, const QString &body)
{
    // The root's name fills both the opening and the closing tag. The r namespace has to be
    // declared here because the section properties in the body refer to the header and footer with
    // r:id.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<w:%1 xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">%2</w:%1>")
        .arg(QString::fromLatin1(root), body);
}
} // namespace

namespace sample {

void setRefuzaDateUnitateDocumente(bool refuse) { g_refuza = refuse; }

QByteArray templateDocx(const QString &denumire, const QString &tip)
{
    // Only these two types get the contract text; another value, an empty one included, gives the
    // school letter. The same flag later chooses the header's second placeholder.
    const bool contract = tip == QLatin1String("contract") || tip == QLatin1String("act_aditional");
    QString body = para(run(denumire, true));
    if (contract) {
        body += para(run(QStringLiteral("Contract nr. {{nr_contract}} din {{data_contract}}, început la {{data_inceput}}.")));
        body += para(run(QStringLiteral("Între {{nume_scoala}}, CIF {{cif_scoala}}, reprezentată de {{director_titlu}} {{director_nume}}, și ")));
        body += para(run(QStringLiteral("{{nume_salariat}}, CNP {{cnp}}, domiciliat în {{adresa_prestator}}, funcția {{functie}}.")));
        body += para(run(QStringLiteral("Norma: {{ore_saptamana}} ore pe săptămână ({{ore_luna}} pe lună), salariu {{salariu_brut}} lei.")));
    } else {
        body += para(run(QStringLiteral("Nr. {{nr_inregistrare}} din {{data_zi}}.{{data_luna}}.{{data_an}}")));
        body += para(run(QStringLiteral("Se adeverește că elevul {{nume_elev}} din clasa {{clasa}} este înscris la {{nume_scoala}}.")));
        body += para(run(QStringLiteral("Director, {{director_titlu}} {{director_nume}}; secretar-șef {{secretar_sef_nume}}.")));
    }
    // The section properties close the body, after its paragraphs. rIdH and rIdF must be the same
    // ids as in word/_rels/document.xml.rels below, or the header and footer are not found.
    body += QStringLiteral("<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/>"
                           "<w:footerReference w:type=\"default\" r:id=\"rIdF\"/></w:sectPr>");
    // The header's placeholder is split over three runs, the middle one bold.
    const QString header = para(run(QStringLiteral("{{nume_")) + run(QStringLiteral("scoa"), true) + run(QStringLiteral("la}} — "))
                                + run(contract ? QStringLiteral("{{nr_contract}}") : QStringLiteral("{{minister_uppercase}}")));
    const QString footer = para(run(QStringLiteral("Contact: {{email_scoala}} · {{telefon_scoala}}")));
    ZipWriter z;
    // The header, footer and main document each need an Override here, since the Default for "xml"
    // only calls them plain XML. A part added to the archive later needs its own entry.
    z.addDeflated(QStringLiteral("[Content_Types].xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                  "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                  "<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
                  "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"
                  "</Types>");
    // The package's entry point: a reader finds the main document through this relationship.
    z.addDeflated(QStringLiteral("_rels/.rels"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/>"
                  "</Relationships>");
    // Targets are relative to the word folder, so "header1.xml" means word/header1.xml.
    z.addDeflated(QStringLiteral("word/_rels/document.xml.rels"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rIdH\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header1.xml\"/>"
                  "<Relationship Id=\"rIdF\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" Target=\"footer1.xml\"/>"
                  "</Relationships>");
    // Only the main document wraps its paragraphs in w:body; the header and footer hold theirs
    // directly under the root. The text is written as UTF-8, as the XML declaration in part()
    // states.
    z.addDeflated(QStringLiteral("word/document.xml"),
                  part("document", QStringLiteral("<w:body>") + body + QStringLiteral("</w:body>")).toUtf8());
    z.addDeflated(QStringLiteral("word/header1.xml"), part("hdr", header).toUtf8());
    z.addDeflated(QStringLiteral("word/footer1.xml"), part("ftr", footer).toUtf8());
    return z.finish();
}

} // namespace sample

namespace {
// A namespace-scope object, so it is constructed during static initialization and hands over the
// lambda that installs the handler; nothing in this file calls it by name.
const SamplePlatform::Module reg("contracte_generare", [](SamplePlatform &p) {
    p.handle(SamplePlatform::secretariat, QStringLiteral("date_unitate_pentru_documente"), [](const fake::Request &, SamplePlatform &) {
        if (g_refuza)
            return sample::refused(QStringLiteral("Datele unității nu sunt disponibile."));
        // The keys are the placeholder names without their braces: "nume_scoala" fills
        // {{nume_scoala}}. The contract's, person's and letter's own values, such as
        // {{nr_contract}} or {{nume_elev}}, are not part of this answer and have to come from
        // elsewhere.
        return sample::ok(json::object{{"nume_scoala", "LICEUL TEORETIC „VASILE ALECSANDRI” BACĂU"},
                                       {"cif_scoala", "4353000"},
                                       {"adresa_scoala", "Str. Mihai Eminescu nr. 1, Bacău"},
                                       {"telefon_scoala", "0234 000 000"},
                                       {"email_scoala", "secretariat@liceu-demo.ro"},
                                       {"director_titlu", "prof."},
                                       {"director_nume", "Ionescu Maria"},
                                       {"secretar_sef_titlu", "ec."},
                                       {"secretar_sef_nume", ""},
                                       {"minister_uppercase", "MINISTERUL EDUCAȚIEI"}});
    });
});
} // namespace
