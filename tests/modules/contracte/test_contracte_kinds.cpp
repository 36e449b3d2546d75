// The contracts records that the screens read and show: services, global
// templates, minutes, the stored documents' derived texts, the categories'
// kinds and the enumerations' order and texts, as one table of edge cases
// (a record, a JSON item, the value asked, what it reads as).
#include "modules/contracte/contracte_records.h"
#include "test_env.h"

#include <QTest>
#include <stdexcept>

using namespace Contracte;

namespace {
// "none" keeps a missing number apart from 0. QString::number() writes a double in its short form,
// so 12.50 shows as "12.5" and 7.0 as "7", which is how the table spells them.
QString opt(const std::optional<double> &v) { return v ? QString::number(*v) : QStringLiteral("none"); }
QString opt(const std::optional<qint64> &v) { return v ? QString::number(*v) : QStringLiteral("none"); }
QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// Reads the whole record first and only then picks the field, so a bad value under one key raises
// even when the row asks for another. Exceptions are left to edgeCases(), which turns them into
// "FAIL".
QString value(const QString &record, const json::object &o, const QString &field)
{
    if (record == QLatin1String("Serviciu")) {
        const Serviciu s = Serviciu::fromJson(o);
        if (field == QLatin1String("id"))
            return opt(s.id);
        if (field == QLatin1String("pret_unitar"))
            return opt(s.pretUnitar);
        if (field == QLatin1String("moneda"))
            return s.moneda;
        // Compares the serialized text, so the order of the keys and the way numbers are written
        // are part of what is checked.
        if (field == QLatin1String("json"))
            return QString::fromUtf8(jr::serialize(json::value(s.toJson())));
    }
    if (record == QLatin1String("TemplateGlobal")) {
        const TemplateGlobal t = TemplateGlobal::fromJson(o);
        if (field == QLatin1String("downloads"))
            return QString::number(t.downloads);
        if (field == QLatin1String("fisier_dimensiune"))
            return QString::number(t.fisierDimensiune);
        if (field == QLatin1String("deja_clonat"))
            return flag(t.dejaClonat);
        if (field == QLatin1String("categorieLabel"))
            return t.categorieLabel();
        if (field == QLatin1String("extensie"))
            return t.extensie();
    }
    if (record == QLatin1String("ProcesVerbal")) {
        const ProcesVerbal p = ProcesVerbal::fromJson(o);
        if (field == QLatin1String("valoare_totala"))
            return opt(p.valoareTotala);
        if (field == QLatin1String("client_id"))
            return QString::number(p.clientId);
        if (field == QLatin1String("status"))
            return p.status;
    }
    if (record == QLatin1String("DocumentMeu")) {
        const DocumentMeu d = DocumentMeu::fromJson(o);
        if (field == QLatin1String("dimensiune"))
            return d.dimensiuneFormatata();
        if (field == QLatin1String("tipLabel"))
            return d.tipLabel();
        if (field == QLatin1String("extensie"))
            return d.extensie();
    }
    if (record == QLatin1String("CategorieContract")) {
        const CategorieContract c = CategorieContract::fromJson(o);
        if (field == QLatin1String("esteCIM"))
            return flag(c.esteCIM());
        if (field == QLatin1String("metodist"))
            return flag(c.esteContractServiciiMetodist());
        if (field == QLatin1String("toString"))
            return c.toString();
    }
    if (record == QLatin1String("enum")) {
        // if_contains() returns a null pointer when the key is missing, and that pointer goes
        // straight to fromApi(). The row with {} tests exactly this.
        const json::value *v = o.if_contains("v");
        if (field == QLatin1String("GradVizat"))
            return GradVizatX::fromApi(v) ? toString(*GradVizatX::fromApi(v)) : QStringLiteral("none");
        // Unlike the other three enumerations here, this one reads to a plain value, not an
        // optional, so there is no "none" for it.
        if (field == QLatin1String("TipPersoana"))
            return toString(TipPersoanaX::fromApi(v));
        if (field == QLatin1String("TipNorma"))
            return TipNormaX::fromApi(v) ? toString(*TipNormaX::fromApi(v)) : QStringLiteral("none");
        if (field == QLatin1String("TipDurata"))
            return TipDurataX::fromApi(v) ? toString(*TipDurataX::fromApi(v)) : QStringLiteral("none");
    }
    // Reached by a record or field name not listed above. No row expects "?", so a misspelt name
    // in the table fails instead of passing unnoticed.
    return QStringLiteral("?");
}
} // namespace

// A new edge case is normally just one more row in edgeCases_data(). value() needs a new branch
// only when the row asks for a record or field it does not know yet.
class TestContracteKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void edgeCases_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // "FAIL": the reading raises
        // The item is kept as raw bytes so that its UTF-8 reaches the parser unchanged. Record and
        // field go through fromLatin1() and must stay plain ASCII.
        auto row = [](const char *tag, const char *record, const char *item, const char *field, const QString &expected) {
            QTest::newRow(tag) << QString::fromLatin1(record) << QByteArray(item) << QString::fromLatin1(field) << expected;
        };
        row("price text 12.50", "Serviciu", R"({"pret_unitar":"12.50"})", "pret_unitar", "12.5");
        // A decimal comma makes the whole price unreadable. It gives no value, instead of stopping
        // at the comma and reading 12.
        row("price text 12,50", "Serviciu", R"({"pret_unitar":"12,50"})", "pret_unitar", "none");
        row("price null", "Serviciu", R"({"pret_unitar":null})", "pret_unitar", "none");
        row("price number", "Serviciu", R"({"pret_unitar":7})", "pret_unitar", "7");
        row("id text 7", "Serviciu", R"({"id":"7"})", "id", "7");
        // An unreadable id on a service counts as no id. A template with the same id raises, as
        // its row further down shows.
        row("id text x", "Serviciu", R"({"id":"x"})", "id", "none");
        // A number written with a fraction part of zero is accepted as an integer.
        row("id 7.0", "Serviciu", R"({"id":7.0})", "id", "7");
        row("currency default", "Serviciu", R"({})", "moneda", "RON");
        // Asks for the currency but fails because of denumire: a text key that holds a boolean
        // makes the reading of the whole service raise.
        row("text key a flag", "Serviciu", R"({"denumire":true})", "moneda", "FAIL");
        // A service without an id is written without that key, while its other missing values are
        // written as null. activ and abonat_id are in the input but not in what is sent back.
        row("service written, new", "Serviciu", R"({"denumire":"Curs","activ":1,"abonat_id":2})", "json",
            R"({"denumire":"Curs","descriere":null,"unitate_masura":null,"pret_unitar":null,"moneda":"RON"})");
        // The price arrives as text and leaves as a number. 1.5E0 is how Boost.JSON writes the
        // double 1.5, so the expected text must use that form.
        row("service written, stored", "Serviciu", R"({"id":3,"denumire":"C","pret_unitar":"1.5","moneda":"EUR"})", "json",
            R"({"id":3,"denumire":"C","descriere":null,"unitate_masura":null,"pret_unitar":1.5E0,"moneda":"EUR"})");
        // The counters are lenient: null, unreadable text and an absent key all read as 0, whereas
        // a missing or unreadable template id raises.
        row("template downloads null", "TemplateGlobal", R"({"id":1,"downloads":null})", "downloads", "0");
        row("template downloads text", "TemplateGlobal", R"({"id":1,"downloads":"x"})", "downloads", "0");
        row("template size absent", "TemplateGlobal", R"({"id":1})", "fisier_dimensiune", "0");
        // Only the JSON value true sets the flag; the number 1 does not.
        row("template clonat 1", "TemplateGlobal", R"({"id":1,"deja_clonat":1})", "deja_clonat", "false");
        row("template clonat true", "TemplateGlobal", R"({"id":1,"deja_clonat":true})", "deja_clonat", "true");
        row("template without id", "TemplateGlobal", R"({"denumire":"x"})", "downloads", "FAIL");
        row("template id text x", "TemplateGlobal", R"({"id":"x"})", "downloads", "FAIL");
        row("template mime a number list", "TemplateGlobal", R"({"id":1,"fisier_mime":[1]})", "downloads", "FAIL");
        row("template kind default", "TemplateGlobal", R"({"id":1})", "categorieLabel", "Alt document");
        row("template kind fisa_post", "TemplateGlobal", R"({"id":1,"categorie":"fisa_post"})", "categorieLabel",
            QStringLiteral("Fișă post"));
        row("template extension upper", "TemplateGlobal", R"({"id":1,"fisier_nume":"Model.DOCX"})", "extensie", "docx");
        // The extension is what follows the last point, so arhiva.tar.gz gives gz. A name that
        // ends in a point and one without a point both give an empty text.
        row("template extension tar.gz", "TemplateGlobal", R"({"id":1,"fisier_nume":"arhiva.tar.gz"})", "extensie", "gz");
        row("template extension trailing point", "TemplateGlobal", R"({"id":1,"fisier_nume":"model."})", "extensie", "");
        row("template extension none", "TemplateGlobal", R"({"id":1,"fisier_nume":"model"})", "extensie", "");
        // Minutes must name their client, so a missing client_id raises; given as text, "4" is
        // read as the number 4.
        row("minutes without client", "ProcesVerbal", R"({"id":1})", "client_id", "FAIL");
        row("minutes client text", "ProcesVerbal", R"({"client_id":"4"})", "client_id", "4");
        row("minutes value text", "ProcesVerbal", R"({"client_id":4,"valoare_totala":"700.00"})", "valoare_totala", "700");
        row("minutes status default", "ProcesVerbal", R"({"client_id":4})", "status", "draft");
        row("document 1023", "DocumentMeu", R"({"id":1,"abonat_id":1,"fisier_dimensiune":1023})", "dimensiune", "1023 B");
        row("document 1024", "DocumentMeu", R"({"id":1,"abonat_id":1,"fisier_dimensiune":1024})", "dimensiune", "1.0 KB");
        row("document 1536", "DocumentMeu", R"({"id":1,"abonat_id":1,"fisier_dimensiune":1536})", "dimensiune", "1.5 KB");
        // The unit is chosen from the byte count before rounding. 1048575 is one byte short of a
        // megabyte, so it stays in KB, and 1023.999 with one decimal becomes "1024.0 KB". One byte
        // more gives "1.0 MB".
        row("document 1048575", "DocumentMeu", R"({"id":1,"abonat_id":1,"fisier_dimensiune":1048575})", "dimensiune", "1024.0 KB");
        row("document 1048576", "DocumentMeu", R"({"id":1,"abonat_id":1,"fisier_dimensiune":1048576})", "dimensiune", "1.0 MB");
        row("document kind", "DocumentMeu", R"({"id":1,"abonat_id":1,"tip":"proces_verbal"})", "tipLabel", "Proces-verbal");
        // A kind that is not in the table shows its raw key instead of the default label, so the
        // user still sees something meaningful.
        row("document kind unknown", "DocumentMeu", R"({"id":1,"abonat_id":1,"tip":"memoriu"})", "tipLabel", "memoriu");
        row("document kind instiintare", "DocumentMeu", R"({"id":1,"abonat_id":1,"tip":"instiintare"})", "tipLabel",
            QStringLiteral("Înștiințare"));
        row("document extension trailing point", "DocumentMeu", R"({"id":1,"abonat_id":1,"fisier_nume":"a."})", "extensie", "");
        // The escapes are the UTF-8 bytes of ă and î. A hex escape swallows any hex digits that
        // follow it, so the next letter matters: after \xae comes n, which is not one. The match
        // expects "munca" with a plain a; the row below, with ă, is not a CIM.
        row("category CIM", "CategorieContract",
            "{\"tip\":\"Individual de munca - norm\xc4\x83 \xc3\xaentreag\xc4\x83\"}", "esteCIM", "true");
        row("category CIM with diacritic", "CategorieContract", "{\"tip\":\"Individual de munc\xc4\x83\"}", "esteCIM", "false");
        row("category metodist by tip", "CategorieContract", R"({"tip":"Civil furnizare servicii"})", "metodist", "true");
        // The type alone says nothing here; the object, a special inspection, is what makes it
        // match. The row after it has the same type without an object and does not match.
        row("category metodist by obiect", "CategorieContract",
            "{\"tip\":\"Contract civil\",\"obiect\":\"Inspec\xc8\x9bie special\xc4\x83\"}", "metodist", "true");
        row("category not metodist", "CategorieContract", R"({"tip":"Contract civil"})", "metodist", "false");
        row("category alone", "CategorieContract", R"({"tip":"CIM"})", "toString", "CIM");
        row("category with object", "CategorieContract", R"({"tip":"CIM","obiect":"Profesor"})", "toString",
            QStringLiteral("CIM — Profesor"));
        // An object that is present but empty still brings the dash, with nothing after it. Only
        // an absent one leaves the type alone.
        row("category with empty object", "CategorieContract", R"({"tip":"CIM","obiect":""})", "toString", QStringLiteral("CIM — "));
        row("GradVizat lower i", "enum", R"({"v":"i"})", "GradVizat", "none");
        row("GradVizat I", "enum", R"({"v":"I"})", "GradVizat", "GradVizat.gradI");
        // Lower-case "pf" is accepted here, while the GradVizat and TipDurata rows show those two
        // refusing a change of case.
        row("TipPersoana pf", "enum", R"({"v":"pf"})", "TipPersoana", "TipPersoana.pf");
        // With no value at all the client is taken to be a company.
        row("TipPersoana none", "enum", R"({})", "TipPersoana", "TipPersoana.pj");
        row("TipNorma partiala", "enum", R"({"v":"partiala"})", "TipNorma", "TipNorma.partiala");
        row("TipDurata case", "enum", R"({"v":"Determinata"})", "TipDurata", "none");
    }
    void edgeCases()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, item);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // Parsed outside the try block on purpose: a malformed item in the table must not pass as
        // an expected "FAIL", which stands for the record's own reading raising.
        const json::object o = json::parse(item.toStdString()).as_object();
        QString got;
        try {
            got = value(record, o, field);
        } catch (const std::exception &) {
            got = QStringLiteral("FAIL");
        }
        QCOMPARE(got, expected);
    }

    // The table of kinds and the enumerations' declaration order.
    void tablesAndOrder()
    {
        const QList<DocumentKind> &kinds = documentKinds();
        // The count and the three positions below pin the table's order, with "contract" first,
        // "proces_verbal" fifth and the catch-all last. Inserting a kind in the middle shifts
        // these positions.
        QCOMPARE(kinds.size(), 18);
        QCOMPARE(QString::fromLatin1(kinds.first().key), QStringLiteral("contract"));
        QCOMPARE(QString::fromLatin1(kinds.at(4).key), QStringLiteral("proces_verbal"));
        QCOMPARE(kinds.last().label, QStringLiteral("Alt document"));
        // Compares the underlying integers, so reordering the enumerators in their declaration
        // breaks these checks even though every name stays the same.
        QVERIFY(int(TipDurata::nedeterminata) < int(TipDurata::determinata));
        QVERIFY(int(TipNorma::integrala) < int(TipNorma::partiala));
        QVERIFY(int(GradDidactic::debutant) < int(GradDidactic::doctor));
        // The text is the enumeration's name, a point and the enumerator's name, not the label a
        // user sees.
        QCOMPARE(toString(TipInspectie::specialaGradIDoctor), QStringLiteral("TipInspectie.specialaGradIDoctor"));
        QCOMPARE(toString(GradDidactic::gradII), QStringLiteral("GradDidactic.gradII"));
    }
};

// No GUI application is created, since the test only reads records and compares texts.
QTEST_GUILESS_MAIN(TestContracteKinds)
#include "test_contracte_kinds.moc"
