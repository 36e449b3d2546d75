// The contracts records: lenient reading (whole numbers, decimals, flags,
// enumerations, texts that come as numbers), strict writing (key order,
// `id` only for a stored record, read-only joins never written, flags as 1
// or 0), the strict and counting whole numbers, the display getters, and the
// editing copies' names and files.
#include "modules/contracte/contracte_records.h"
#include "documents/word_editor.h"
#include "modules/contracte/contracte_documente.h"
#include "documents/document_output.h"
#include "platform/desktop.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

using namespace Contracte;

namespace {
// Returned by value, so the object outlives the temporary parse result it is taken from.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// Lists the keys in the order the object iterates them, which is the order they were inserted.
// Comparing this list with a literal one therefore checks both which keys toJson writes and in
// what sequence.
QStringList keysOf(const json::object &o)
{
    QStringList k;
    // A key is a view with a length, not a zero-terminated text, so data and size are passed
    // together.
    for (const auto &kv : o)
        k << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return k;
}

// Gives a field as serialized JSON, which keeps the kinds apart: the integer 3 gives 3, the text 3
// gives "3" with its quotes, a JSON null gives null, and a key that is not there gives <absent>.
// Expected values below carry quotes exactly when the field must be a text.
QString valueText(const json::object &o, const char *key)
{
    const json::value *v = o.if_contains(key);
    return v ? QString::fromStdString(json::serialize(*v)) : QStringLiteral("<absent>");
}
} // namespace

// Checks the records without any server: a JSON literal goes through obj into fromJson, and the
// result is read from the fields or written back with toJson and inspected through keysOf and
// valueText. A slot ending in _data fills the rows for the slot of the same name, which Qt runs
// once per row. The class has no members; what outlives a slot is the process environment, so the
// slots that change HOME put it back at their end.
class TestContracteRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt runs a slot of this name once, before the first test.
    void initTestCase() { TestEnv::init(); }

    // Each row feeds the same input to two fields with different fallbacks: client_id is a plain
    // number that falls back to 0, categorie_id is optional and falls back to no value, shown here
    // as none.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<qint64>("clientId");
        QTest::addColumn<QString>("categorie");
        QTest::newRow("missing") << R"({})" << qint64(0) << "none";
        // Digits sent as text count as a number, so "17" and 17 both give client 17.
        QTest::newRow("text digits") << R"({"client_id":"17","categorie_id":"3"})" << qint64(17) << "3";
        QTest::newRow("text abc") << R"({"client_id":"abc","categorie_id":"x"})" << qint64(0) << "none";
        QTest::newRow("integer") << R"({"client_id":17,"categorie_id":3})" << qint64(17) << "3";
        // An integral real is a whole number: 17.0 is client 17, not 0.
        QTest::newRow("integral real") << R"({"client_id":17.0,"categorie_id":3.0})" << qint64(17) << "3";
        // A fraction is refused, not cut: 12.5 gives 0 and never 12, as a number or as a text.
        QTest::newRow("fraction") << R"({"client_id":12.5,"categorie_id":"12.5"})" << qint64(0) << "none";
        QTest::newRow("null") << R"({"client_id":null,"categorie_id":null})" << qint64(0) << "none";
        // A flag is not a number either: true does not become client 1.
        QTest::newRow("flag") << R"({"client_id":true,"categorie_id":false})" << qint64(0) << "none";
    }
    void wholeNumbers()
    {
        QFETCH(QString, item);
        QFETCH(qint64, clientId);
        QFETCH(QString, categorie);
        const Contract c = Contract::fromJson(obj(item.toUtf8().constData()));
        QCOMPARE(c.clientId, clientId);
        // The optional is turned into a text so that one column can hold both a number and its
        // absence.
        QCOMPARE(c.categorieId ? QString::number(*c.categorieId) : QStringLiteral("none"), categorie);
        // Written back as the JSON integer it read.
        const json::object out = c.toJson();
        // The key is written even when the read fell back, so the "missing" row expects 0 here. As
        // valueText would show quotes around a text, this also proves that "17" went in as a text
        // and came out as an integer.
        QCOMPARE(valueText(out, "client_id"), QString::number(clientId));
    }

    // The value column is raw JSON pasted into the record, so "\"1\"" stands for the JSON text 1
    // and "1" for the number.
    void flags_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << true;
        // Only a JSON true or the number 1 sets a flag. The same things sent as texts leave it
        // off, unlike the whole numbers above, which do accept digits in a text.
        QTest::newRow("text 1") << "\"1\"" << false;
        QTest::newRow("text true") << "\"true\"" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("null") << "null" << false;
    }
    void flags()
    {
        QFETCH(QString, value);
        QFETCH(bool, expected);
        // The same value goes into two flags, so one row covers both fields.
        const QByteArray item = "{\"regenerare_automata\":" + value.toUtf8() + ",\"aplica_semnatura\":" + value.toUtf8() + "}";
        const Contract c = Contract::fromJson(obj(item.constData()));
        QCOMPARE(c.regenerareAutomata, expected);
        QCOMPARE(c.aplicaSemnatura, expected);
        const json::object out = c.toJson();
        // Input true and input 1 both come back as 1. A flag is never written as true or false,
        // nor left out when it is off.
        QCOMPARE(valueText(out, "regenerare_automata"), expected ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Raw JSON again. Unlike flags, a decimal may arrive as a text, and anything unreadable leaves
    // the field without a value, not at 0, so "no amount" and "amount zero" stay apart.
    void decimals_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << "\"1500.50\""
                              << "1500.5";
        QTest::newRow("integer") << "1500"
                                 << "1500";
        // Blanks around the number are ignored.
        QTest::newRow("padded text") << "\" 12.25 \""
                                     << "12.25";
        QTest::newRow("empty text") << "\"\""
                                    << "none";
        QTest::newRow("abc") << "\"abc\""
                             << "none";
        // Only the point is a decimal sign: "12,5" gives no value, neither 12.5 nor 12.
        QTest::newRow("comma") << "\"12,5\""
                               << "none";
        QTest::newRow("null") << "null"
                              << "none";
    }
    void decimals()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QByteArray item = "{\"valoare_totala\":" + value.toUtf8() + "}";
        const Contract c = Contract::fromJson(obj(item.constData()));
        // QString::number drops trailing zeros, which is why the text 1500.50 is expected as
        // 1500.5.
        QCOMPARE(c.valoareTotala ? QString::number(*c.valoareTotala) : QStringLiteral("none"), expected);
        // A decimal goes back as a JSON real, never as a text.
        const json::object out = c.toJson();
        const json::value *v = out.if_contains("valoare_totala");
        // The key must be present in every row; a missing amount is an explicit null, not an
        // absent key.
        QVERIFY(v);
        QVERIFY(c.valoareTotala ? v->is_double() : v->is_null());
    }

    void textFields()
    {
        // A number in a text field is its text; one odd item no longer fails the list.
        const Contract c = Contract::fromJson(obj(R"({"numar_contract":125,"titlu":"T","observatii":12.5})"));
        // The integer 125 in a text field becomes the text "125", without an error.
        QCOMPARE(c.numarContract, QStringLiteral("125"));
        // observatii is optional, and value() throws when it is empty, so a number that was
        // dropped would fail the test as well.
        QCOMPARE(c.observatii.value(), QStringLiteral("12.5"));
        // Other kinds are a fault of the reply.
        QVERIFY_THROWS_EXCEPTION(std::exception, Contract::fromJson(obj(R"({"titlu":true})")));
        // An object in a text field throws out of fromJson, just as the flag above does; there is
        // no silent empty text. Code that reads records has to expect the exception.
        QVERIFY_THROWS_EXCEPTION(std::exception, Client::fromJson(obj(R"({"denumire":{"a":1}})")));
    }

    void contractDefaultsAndStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        // The null QString marks the row whose record has no status key at all.
        QTest::newRow("missing") << QString() << "Ciornă";
        QTest::newRow("activ") << "activ"
                               << "Activ";
        QTest::newRow("expirat") << "expirat"
                                 << "Expirat";
        QTest::newRow("reziliat") << "reziliat"
                                  << "Reziliat";
        QTest::newRow("suspendat") << "suspendat"
                                   << "Suspendat";
        // A status outside the known ones is shown as it came, so a new value from the server
        // still gives a label that can be read.
        QTest::newRow("unknown") << "anulat"
                                 << "anulat";
    }
    void contractDefaultsAndStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        json::object o;
        // Tests for null and not for empty, so that only the "missing" row leaves the key out.
        if (!status.isNull())
            o["status"] = jr::toJson(status);
        const Contract c = Contract::fromJson(o);
        // Period and currency are never in the input, so their defaults must hold whatever the
        // status is.
        QCOMPARE(c.tipPeriodicitate, QStringLiteral("anual"));
        QCOMPARE(c.moneda, QStringLiteral("RON"));
        QCOMPARE(c.statusLabel(), label);
    }

    // Two reading rules side by side. tip_persoana ignores case and falls back to PJ, so it has a
    // value in each row here; grad_didactic must match exactly and has no fallback, so an unknown
    // one becomes null.
    void enumerations_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("pf lower case") << R"({"tip_persoana":"pf"})"
                                       << "tip_persoana"
                                       << "\"PF\"";
        QTest::newRow("pj missing") << R"({})"
                                    << "tip_persoana"
                                    << "\"PJ\"";
        QTest::newRow("pj other") << R"({"tip_persoana":"X"})"
                                  << "tip_persoana"
                                  << "\"PJ\"";
        QTest::newRow("grad II") << R"({"grad_didactic":"II"})"
                                 << "grad_didactic"
                                 << "\"II\"";
        // "ii" differs from "II" only in case and is still no grade.
        QTest::newRow("grad ii") << R"({"grad_didactic":"ii"})"
                                 << "grad_didactic"
                                 << "null";
        QTest::newRow("grad doctor") << R"({"grad_didactic":"doctor"})"
                                     << "grad_didactic"
                                     << "\"doctor\"";
    }
    void enumerations()
    {
        QFETCH(QString, item);
        QFETCH(QString, field);
        QFETCH(QString, written);
        const Client c = Client::fromJson(obj(item.toUtf8().constData()));
        // Checking the written form covers both directions at once: the text has to map to the
        // enumerator and the enumerator back to the server's spelling.
        QCOMPARE(valueText(c.toJson(), field.toUtf8().constData()), written);
    }

    // The contract's enumerations are optional and matched exactly. A text that is not recognised
    // empties the field, and the next write then sends null in its place.
    void contractEnumerations()
    {
        Contract c = Contract::fromJson(
            obj(R"({"tip_inspectie":"curenta_2","grad_vizat":"I","tip_durata":"determinata","tip_norma":"Integrala"})"));
        // The JSON spelling and the enumerator differ: "curenta_2" on the wire, curenta2 in the
        // code.
        QCOMPARE(c.tipInspectie, std::optional<TipInspectie>(TipInspectie::curenta2));
        QCOMPARE(c.gradVizat, std::optional<GradVizat>(GradVizat::gradI));
        QCOMPARE(c.tipDurata, std::optional<TipDurata>(TipDurata::determinata));
        QVERIFY(!c.tipNorma); // case-sensitive
        json::object out = c.toJson();
        QCOMPARE(valueText(out, "tip_inspectie"), QStringLiteral("\"curenta_2\""));
        QCOMPARE(valueText(out, "tip_norma"), QStringLiteral("null"));
        // The enumerator's own spelling is not accepted on the wire: "curenta2" lacks the
        // underscore and gives no value.
        c = Contract::fromJson(obj(R"({"tip_inspectie":"curenta2"})"));
        QVERIFY(!c.tipInspectie);
        QCOMPARE(valueText(c.toJson(), "tip_inspectie"), QStringLiteral("null"));
        c = Contract::fromJson(obj(R"({"tip_inspectie":"speciala_grad_I_doctor"})"));
        QCOMPARE(c.tipInspectie, std::optional<TipInspectie>(TipInspectie::specialaGradIDoctor));
    }

    // Writes the same contract twice, without and with an id. The id alone separates an add from
    // an update: empty, its key is left out; set, it comes first and the other keys stay as they
    // were.
    void contractToJson()
    {
        Contract c = Contract::fromJson(obj(R"({"client_id":4,"numar_contract":"9","titlu":"T","data_inceput":"2026-09-01",
            "client_denumire":"X","categorie_tip":"Y","categorie_obiect":"Z","abonat_id":3,"cadru_inspectat_denumire":"Q"})"));
        // States the starting point outright: a contract that has not been stored yet.
        c.id.reset();
        const json::object added = c.toJson();
        // The complete list in writing order. A key added to, removed from or moved in
        // Contract::toJson has to change here at the same position. Names joined in from other
        // tables, such as client_denumire and categorie_tip, are in the input above and must stay
        // out of this list.
        const QStringList expected{"client_id",
                                   "categorie_id",
                                   "numar_contract",
                                   "titlu",
                                   "data_inregistrare",
                                   "data_inceput",
                                   "data_sfarsit",
                                   "tip_periodicitate",
                                   "regenerare_automata",
                                   "luna_regenerare",
                                   "an_regenerare",
                                   "valoare_totala",
                                   "moneda",
                                   "status",
                                   "observatii",
                                   "aplica_semnatura",
                                   "nr_registru_general",
                                   "data_inregistrare_registru",
                                   "tip_durata",
                                   "tip_norma",
                                   "ore_saptamana",
                                   "salariu_brut",
                                   "spor_rural",
                                   "spor_suprasolicitare",
                                   "indemnizatie_dirigentie_proc",
                                   "norma_hrana",
                                   "loc_munca_secundar",
                                   "concediu_zile",
                                   "cadru_inspectat_id",
                                   "tip_inspectie",
                                   "grad_vizat",
                                   "sesiune_examen",
                                   "nr_ore_inspectie",
                                   "tarif_orar"};
        QCOMPARE(keysOf(added), expected);
        // A field without a value is written as null under its key, so an update sends it as empty
        // and does not skip it.
        QCOMPARE(valueText(added, "data_sfarsit"), QStringLiteral("null"));
        c.id = 55;
        const json::object updated = c.toJson();
        // Prepending "id" to the same list shows that storing the record changes nothing else.
        QCOMPARE(keysOf(updated), QStringList{"id"} + expected);
        QCOMPARE(valueText(updated, "id"), QStringLiteral("55"));
    }

    void clientToJson()
    {
        const Client c = Client::fromJson(obj(R"({"id":"11","tip_persoana":"PF","denumire":"A","abonat_id":1,"activ":1,
            "vechime_invatamant_ani":"18","ore_saptamana":"18","salariu_brut":6850})"));
        const json::object out = c.toJson();
        const QStringList keys = keysOf(out);
        QCOMPARE(keys.first(), QStringLiteral("id"));
        // The 32 keys include the id, so a new client without one writes 31.
        QCOMPARE(keys.size(), 32);
        QVERIFY(!keys.contains("abonat_id"));
        QVERIFY(!keys.contains("activ"));
        // The text "18" is used for two fields on purpose: years of service are a whole number and
        // come back as the integer 18.
        QCOMPARE(valueText(out, "vechime_invatamant_ani"), QStringLiteral("18"));
        // Hours a week are a decimal, so the same "18" comes back as a real. The kind is asked for
        // directly because a real's serialized form need not read 18.
        QVERIFY(out.at("ore_saptamana").is_double());
        QCOMPARE(keys.last(), QStringLiteral("salariu_brut"));
    }

    // Three strengths of whole number. A required one (contract_id, client_id, the ids) throws
    // when it is missing, null or unreadable; a counting one (ordine, the file size) falls back to
    // 0; both accept digits in a text.
    void strictAndCountingNumbers()
    {
        QVERIFY_THROWS_EXCEPTION(std::exception, DocumentConex::fromJson(obj(R"({"titlu":"a"})")));
        // Strict refers to the meaning, not to the JSON kind: "12" still reads as 12.
        QCOMPARE(DocumentConex::fromJson(obj(R"({"contract_id":"12"})")).contractId, qint64(12));
        QVERIFY_THROWS_EXCEPTION(std::exception, DocumentConex::fromJson(obj(R"({"contract_id":"x"})")));
        // An explicit null is refused like a missing key.
        QVERIFY_THROWS_EXCEPTION(std::exception, ProcesVerbal::fromJson(obj(R"({"client_id":null})")));
        QCOMPARE(ModulContract::fromJson(obj(R"({"ordine":"3"})")).ordine, qint64(3));
        QCOMPARE(ModulContract::fromJson(obj(R"({})")).ordine, qint64(0));
        // Compare with contract_id above: the same "x" that throws there gives 0 here.
        QCOMPARE(ModulContract::fromJson(obj(R"({"ordine":"x"})")).ordine, qint64(0));
        // Read as a text, written as an integer; the original kind is not kept.
        QVERIFY(ModulContract::fromJson(obj(R"({"ordine":"3"})")).toJson().at("ordine").is_int64());
        // The size is optional, but id and abonat_id are not: the next two checks leave out one of
        // them each and expect an exception.
        QCOMPARE(DocumentMeu::fromJson(obj(R"({"id":1,"abonat_id":2})")).fisierDimensiune, qint64(0));
        QVERIFY_THROWS_EXCEPTION(std::exception, DocumentMeu::fromJson(obj(R"({"id":1})")));
        QVERIFY_THROWS_EXCEPTION(std::exception, TemplatePersonal::fromJson(obj(R"({"abonat_id":1})")));
        QVERIFY_THROWS_EXCEPTION(std::exception, Abonat::fromJson(obj(R"({"denumire":"A"})")));
    }

    void getters()
    {
        const TemplatePersonal t = TemplatePersonal::fromJson(obj(R"({"id":1,"abonat_id":2,"fisier_nume":"Contract.Model.DOCX"})"));
        // A record without sursa counts as the user's own, so the two questions below always have
        // an answer.
        QCOMPARE(t.sursa, QStringLiteral("propriu"));
        QVERIFY(t.estePropriu());
        QVERIFY(!t.estePartajat());
        // The extension is what follows the last dot, in lower case: "Contract.Model.DOCX" gives
        // docx, not model.docx.
        QCOMPARE(t.extensie(), QStringLiteral("docx"));
        // A name without a dot and a record without a name both give an empty extension, not an
        // error.
        QCOMPARE(TemplatePersonal::fromJson(obj(R"({"id":1,"abonat_id":2,"fisier_nume":"fara"})")).extensie(), QString());
        QCOMPARE(TemplatePersonal::fromJson(obj(R"({"id":1,"abonat_id":2})")).extensie(), QString());
        QVERIFY(TemplatePersonal::fromJson(obj(R"({"id":1,"abonat_id":2,"sursa":"partajat"})")).estePartajat());
        QCOMPARE(DocumentMeu::fromJson(obj(R"({"id":1,"abonat_id":2,"fisier_nume":"A.PDF"})")).extensie(), QStringLiteral("pdf"));
        QCOMPARE(DocumentConex::fromJson(obj(R"({"contract_id":1,"tip_document":"anexa"})")).tipLabel(), QStringLiteral("Anexă"));
        // A type without a display text of its own is shown as its code, as with an unknown
        // status.
        QCOMPARE(DocumentConex::fromJson(obj(R"({"contract_id":1,"tip_document":"contract"})")).tipLabel(),
                 QStringLiteral("contract"));
    }

    void otherRecordsToJson()
    {
        const CategorieContract cat = CategorieContract::fromJson(
            obj(R"({"id":2,"tip":"T","partajat_unitati_scolare":true,"sursa":"propriu","abonat_id":1})"));
        // sursa and abonat_id are read but not written back. The parentheses around the list keep
        // its commas from splitting the macro's arguments.
        QCOMPARE(keysOf(cat.toJson()), (QStringList{"id", "tip", "obiect", "descriere", "partajat_unitati_scolare"}));
        QCOMPARE(valueText(cat.toJson(), "partajat_unitati_scolare"), QStringLiteral("1"));
        const Adresa a = Adresa::fromJson(obj(R"({"subiect":"S","client_denumire":"X"})"));
        // No id was read, so none is written; client_denumire is a joined name and stays out as
        // well.
        QCOMPARE(keysOf(a.toJson()), (QStringList{"client_id", "categorie_id", "numar_adresa", "subiect", "data_adresa",
                                                  "destinatar", "status", "observatii", "aplica_semnatura"}));
        QCOMPARE(valueText(a.toJson(), "destinatar"), QStringLiteral("null"));
        const ProcesVerbal p = ProcesVerbal::fromJson(obj(R"({"id":3,"client_id":"5","valoare_totala":"10.5","contract_numar":"7"})"));
        QCOMPARE(p.clientId, qint64(5));
        // Only the ends of the list and the absent join are checked here, so keys may be added in
        // the middle without touching this test.
        const QStringList pk = keysOf(p.toJson());
        QCOMPARE(pk.first(), QStringLiteral("id"));
        QCOMPARE(pk.last(), QStringLiteral("aplica_semnatura"));
        QVERIFY(!pk.contains("contract_numar"));
        const DocumentConex d = DocumentConex::fromJson(obj(R"({"contract_id":1})"));
        QCOMPARE(keysOf(d.toJson()).size(), 9); // all but the unset id
        const Abonat ab = Abonat::fromJson(obj(R"({"id":1,"denumire":"U","is_superadmin":1,"este_unitate_scolara":true,"director_nume":"D"})"));
        QVERIFY(ab.isSuperadmin);
        QVERIFY(ab.esteUnitateScolara);
        // Of the subscriber only these contact details can be sent back. The id, both flags and
        // director_nume are read but never written, so a profile update cannot carry them.
        QCOMPARE(keysOf(ab.toJson()), (QStringList{"email", "cif", "denumire", "adresa", "cnp_contact", "nume_contact",
                                                   "telefon_contact", "email_contact"}));
    }

    // The extension is kept, in lower case, when it is one of the document kinds; all else becomes
    // docx. The rows show docx, xlsx, odt and pdf kept, while sh, a missing extension and an empty
    // one fall back.
    void copyNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("extension");
        QTest::newRow("upper case") << "Raport.DOCX"
                                    << "docx";
        QTest::newRow("two dots") << "a.b.xlsx"
                                  << "xlsx";
        QTest::newRow("no dot") << "fara_extensie"
                                << "docx";
        QTest::newRow("ends with dot") << "nume."
                                       << "docx";
        QTest::newRow("odt") << "scrisoare.odt"
                             << "odt";
        QTest::newRow("pdf") << "scan.Pdf"
                             << "pdf";
        QTest::newRow("script") << "macro.sh"
                                << "docx";
        // What follows the last dot here is "bashrc", which is no document kind, so neither it nor
        // the folders before it reach the name.
        QTest::newRow("folder in extension") << "x./../../.bashrc"
                                             << "docx";
        QTest::newRow("parent") << ".."
                                << "docx";
    }
    void copyNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, extension);
        // The time is passed in, which makes the name predictable: prefix, document id, time,
        // extension. The given file name contributes its extension and nothing else.
        const QString name = WordEditor::copyName(editCopies(), 42, fileName, 1700000000123);
        QCOMPARE(name, QStringLiteral("contracte_edit_42_1700000000123.") + extension);
        QVERIFY(!name.contains(u'/'));
    }

    // Follows copies through their whole life in a temporary home: write, read, delete, sweep of
    // the old ones, opening. The steps build on each other: a is gone before the sweep, so the
    // sweep has only b and c to judge.
    void editingCopies()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // HOME has to change before the first editCopies() call below, because the folder is
        // derived from it.
        qputenv("HOME", home.path().toLocal8Bit());
        QCOMPARE(editCopies().folder, home.path() + QStringLiteral("/Documents/contracte_admin_edit"));
        const QString a = WordEditor::writeCopy(editCopies(), 7, QStringLiteral("../Contract.DOCX"), "abc");
        // The name holds a time in milliseconds. Both copies have document 7 and the extension
        // docx, so without this pause they could get the same name.
        QTest::qWait(2);
        const QString b = WordEditor::writeCopy(editCopies(), 7, QStringLiteral("Contract.docx"), "abcd");
        QVERIFY(a != b);
        // The "../" in the given name did not move the copy out of the folder.
        QCOMPARE(QFileInfo(a).absolutePath(), editCopies().folder);
        QVERIFY(a.endsWith(QStringLiteral(".docx")));
        // Folder 0700, copies 0600: nobody else reads the personal data.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(editCopies().folder).permissions() & others, QFile::Permissions());
        QCOMPARE(QFileInfo(a).permissions() & others, QFile::Permissions());
        // readBytes gives an optional, so a missing file can be told from an empty one.
        QCOMPARE(WordEditor::readBytes(b).value(), QByteArray("abcd"));
        // A file that exists has a time above 0, which leaves 0 free to mean "not there" below.
        QVERIFY(WordEditor::lastModified(a) > 0);

        // A copy deleted outside counts as changed and reads back as none.
        WordEditor::cleanup(a);
        QCOMPARE(WordEditor::lastModified(a), qint64(0));
        QVERIFY(!WordEditor::readBytes(a));
        WordEditor::cleanup(a); // nothing to remove: no error

        // A copy of an earlier run goes at sign-in; this run's stays.
        struct utimbuf old {
            1000000000, 1000000000
        };
        // Sets b's times far back, to 1,000,000,000 seconds after the epoch, so that it looks left
        // over from an earlier run.
        QCOMPARE(::utime(QFile::encodeName(b).constData(), &old), 0);
        const QString c = WordEditor::writeCopy(editCopies(), 8, QStringLiteral("c.odt"), "x");
        // The result is the number of files removed: b alone, since c was written a moment ago.
        QCOMPARE(WordEditor::cleanupOldCopies(editCopies()), 1);
        QVERIFY(!QFile::exists(b));
        QVERIFY(QFile::exists(c));
        QVERIFY(!WordEditor::wordInstalled());
        // Without the word processor the call answers false and does not throw.
        QVERIFY(!await(WordEditor::openInWord(c)));
        // The temporary home is deleted when this slot ends, so later tests need the former one
        // back.
        qputenv("HOME", oldHome);
    }

    void platformPaths()
    {
        // The module's folders are the home's Documents and Desktop; without
        // a home they are relative ones, never under the root.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldProfile = qgetenv("USERPROFILE");
        // Both variables go, so that neither can supply a home.
        qunsetenv("HOME");
        qunsetenv("USERPROFILE");
        QCOMPARE(StandardFolders::home(), QStringLiteral("."));
        QCOMPARE(StandardFolders::inHome(QStringLiteral("Documents")), QStringLiteral("./Documents"));
        QCOMPARE(StandardFolders::inHome(QStringLiteral("Desktop")), QStringLiteral("./Desktop"));
        qputenv("HOME", "/home/u");
        // The folder is worked out again at each call, so a changed HOME takes effect at once and
        // no earlier path is remembered.
        QCOMPARE(editCopies().folder, QStringLiteral("/home/u/Documents/contracte_admin_edit"));
        qputenv("HOME", oldHome);
        // An unset variable reads as empty; it is then left unset and not created as an empty one.
        if (!oldProfile.isEmpty())
            qputenv("USERPROFILE", oldProfile);
    }

    void desktopFile()
    {
        // A server name cannot leave the folder or hide itself; a folder the
        // client makes is the user's alone, the file too.
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // This folder does not exist yet; the first write below has to create it.
        const QString desktop = tmp.path() + QStringLiteral("/Desktop");
        const QString path = DocumentOutput::scrieInDosar(desktop, QStringLiteral("../../.bashrc"), "x");
        // The folders and the leading dot are stripped: "../../.bashrc" becomes "bashrc" inside
        // the folder.
        QCOMPARE(path, desktop + QStringLiteral("/bashrc"));
        // Qt reports the owner's rights twice, as Owner and as User, so 0700 shows up as six
        // flags. The mask 0x7777 keeps all four groups, and any right for the group or for others
        // would fail the comparison.
        QCOMPARE(QFileInfo(desktop).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        QCOMPARE(QFileInfo(path).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // An ordinary name passes unchanged, with its blank and its extension, and a folder that
        // already exists is used as it is.
        QCOMPARE(DocumentOutput::scrieInDosar(desktop, QStringLiteral("Contract 12.pdf"), "y"),
                 desktop + QStringLiteral("/Contract 12.pdf"));
        // path is a regular file, so no folder can be made below it; the failure reaches the
        // caller as an exception and not as an empty path.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 DocumentOutput::scrieInDosar(path + QStringLiteral("/sub"), QStringLiteral("a.pdf"), "z"));
    }
};

// Starts the tests with a core application only, so no display is needed. The .moc include after
// it is required because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestContracteRecords)
#include "test_contracte_records.moc"
