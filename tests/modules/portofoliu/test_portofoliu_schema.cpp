// The intake schema of a portfolio document kind read headless: the step
// sequence, flags that count only when exactly true, malformed schemas
// refused, the checks of an extra step and of the summary, accepted
// extensions and MIME types, summary values and sizes, the answers sent,
// the class filter and the joining of document addresses.
#include "core/json/json_read.h"
#include "modules/portofoliu/portofoliu_schema.h"
#include "test_env.h"

#include <QTest>

using namespace PortofoliuSchema;
namespace bj = boost::json;

namespace {

// Feeds small JSON literals to the schema reader and checks what comes out, from the step sequence
// to the fields that are sent. The helpers build on one another: obj() parses the text, schema()
// reads it and insists on success, and camp() wraps a single field in a one-step schema. Answers
// live in Raspunsuri, with typed text in texte and other values in valori, both under the field's
// key; the validation, summary and sending checks fill it by hand or through initiale(). Most
// tests are tables whose rows come from the matching _data slot.
bj::object obj(const char *text) { return bj::parse(text).as_object(); }

// For schemas that are expected to be valid. Tests of refused schemas must call citeste()
// themselves, since a refusal here ends the whole run.
Schema schema(const char *text)
{
    const Citire c = citeste(obj(text));
    // qFatal aborts the program, so the next line can read the optional without a further check,
    // and the reader's own message shows which literal was wrong.
    if (!c.schema)
        qFatal("schema refused: %s", qPrintable(c.eroare));
    return *c.schema;
}

// Passing the field through the full reader means it gets the same defaults and checks as one in a
// real schema. The text must be a single JSON object.
Camp camp(const char *text)
{
    // The joined QByteArray lives until the end of this statement, so its pointer stays valid
    // during the parse, and the field is returned by value before the temporary schema goes away.
    return schema((QByteArray(R"({"pasi_aditionali":[{"campuri":[)") + text + "]}]}").constData()).pasi[0].campuri[0];
}

// The level is given apart from the name, which allows "PREG A" with level 0, a class without a
// numeral.
ClassRoom clasa(const char *nume, qint64 numar)
{
    ClassRoom c;
    c.numeClasa = QString::fromUtf8(nume);
    c.numarClasa = numar;
    return c;
}

} // namespace

// Each test builds its schema and answers anew, so a row can be added or run alone without regard
// to the others.
class TestPortofoliuSchema : public QObject {
    Q_OBJECT
private slots:
    // The expected order is fixed: one standard step if a built-in field is needed, the extra
    // steps numbered from 0, and the final step, which is there even for an empty schema.
    void steps_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("tipuri");
        QTest::newRow("nothing") << "{}" << QStringList{"final"};
        // Extra steps without any fields still count, so two empty objects give aditional:0 and
        // aditional:1.
        QTest::newRow("student and two steps") << R"({"campuri_implicite":{"necesita_elev":true},"pasi_aditionali":[{},{}]})"
                                               << QStringList{"standard", "aditional:0", "aditional:1", "final"};
        QTest::newRow("steps only") << R"({"pasi_aditionali":[{"campuri":[]}]})" << QStringList{"aditional:0", "final"};
        // One needed built-in field is enough for the standard step; it does not depend on the
        // student.
        QTest::newRow("period only") << R"({"campuri_implicite":{"necesita_perioada":true}})" << QStringList{"standard", "final"};
        // The number 1 and the text "true" are not the JSON value true, so neither flag counts and
        // the standard step is absent.
        QTest::newRow("flag as 1") << R"({"campuri_implicite":{"necesita_elev":1,"necesita_disciplina":"true"}})"
                                   << QStringList{"final"};
        // A null is read like a missing key, unlike a value of the wrong type, which
        // malformed_data() expects to be refused.
        QTest::newRow("nulls") << R"({"campuri_implicite":null,"pasi_aditionali":null})" << QStringList{"final"};
    }
    void steps()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, tipuri);
        const Schema s = schema(json.toUtf8().constData());
        // The count is compared first because the loop below relies on it; a mismatch ends this
        // row at once.
        QCOMPARE(s.totalPasi(), tipuri.size());
        QStringList got;
        for (int i = 0; i < s.totalPasi(); ++i)
            got << s.tipPas(i);
        QCOMPARE(got, tipuri);
    }

    void defaults()
    {
        const Schema s = schema("{}");
        QCOMPARE(s.perioadaDefault, QStringLiteral("anual"));
        QCOMPARE(s.contextLabel, QStringLiteral("Observații suplimentare (opțional)"));
        QVERIFY(!s.contextObligatoriu);
        // A period code outside the known ones is kept as it is and, having no label of its own,
        // is shown as its code.
        const Schema t = schema(R"({"campuri_implicite":{"perioada_default":"semestrul_x","context_extra_obligatoriu":true}})");
        QCOMPARE(t.perioadaDefault, QStringLiteral("semestrul_x"));
        QCOMPARE(etichetaPerioada(t.perioadaDefault), QStringLiteral("semestrul_x"));
        QCOMPARE(etichetaPerioada("modul3"), QStringLiteral("Modulul III"));
        QVERIFY(t.contextObligatoriu);
        // For a required field labelCu() only adds the star; the words of the label stay
        // unchanged.
        QCOMPARE(labelCu(t.contextLabel, true), QStringLiteral("Observații suplimentare (opțional) *"));
    }

    // Each row spoils one thing in an otherwise readable schema. A wrong type anywhere refuses the
    // schema as a whole; no part of it is returned.
    void malformed_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("implicit list") << R"({"campuri_implicite":[]})";
        QTest::newRow("steps object") << R"({"pasi_aditionali":{}})";
        QTest::newRow("step text") << R"({"pasi_aditionali":["x"]})";
        QTest::newRow("fields object") << R"({"pasi_aditionali":[{"campuri":{}}]})";
        QTest::newRow("field number") << R"({"pasi_aditionali":[{"campuri":[3]}]})";
        // Limits must be whole JSON numbers, so 2.5 is refused, as is the text "5" in the next
        // row.
        QTest::newRow("limit real") << R"({"pasi_aditionali":[{"campuri":[{"key":"a","max_lungime":2.5}]}]})";
        QTest::newRow("limit text") << R"({"pasi_aditionali":[{"campuri":[{"key":"a","max_mb":"5"}]}]})";
        QTest::newRow("slider text") << R"({"pasi_aditionali":[{"campuri":[{"key":"a","tip":"slider","min":"1"}]}]})";
        // A slider needs room to move: with min 3 and max 3 the range is empty and the schema is
        // refused.
        QTest::newRow("slider flat") << R"({"pasi_aditionali":[{"campuri":[{"key":"a","tip":"slider","min":3,"max":3}]}]})";
        // The key is required because answers are stored and sent under it.
        QTest::newRow("no key") << R"({"pasi_aditionali":[{"campuri":[{"tip":"text"}]}]})";
        // The default of a multi_select cannot be a plain text, as its value is a list.
        QTest::newRow("multi default") << R"({"pasi_aditionali":[{"campuri":[{"key":"a","tip":"multi_select","default":"x"}]}]})";
    }
    void malformed()
    {
        QFETCH(QString, json);
        const Citire c = citeste(obj(json.toUtf8().constData()));
        QVERIFY(!c.schema);
        // Only the fixed beginning is compared, so the detail after it can be reworded without
        // touching this test.
        QVERIFY(c.eroare.startsWith(QStringLiteral("Schema documentului nu poate fi citită: ")));
    }

    // One schema covers the starting answers of several kinds and then what is sent when the user
    // changes nothing.
    void kindsAndInitial()
    {
        const Schema s = schema(R"({"pasi_aditionali":[{"campuri":[
            {"key":"a"},{"key":"b","tip":"ciudat"},{"key":"s","tip":"slider","min":2.7,"max":9},
            {"key":"z","tip":"boolean"},{"key":"m","tip":"multi_select"},{"key":"i","tip":"info","default":"X"},
            {"key":"t","tip":"text","default":"ignored"}]}]})");
        const auto &f = s.pasi[0].campuri;
        // A field without tip and one with an unknown tip both become a text field; neither makes
        // the schema invalid.
        QCOMPARE(f[0].tip, QStringLiteral("text"));
        QCOMPARE(f[1].tip, QStringLiteral("text"));
        const Raspunsuri r = initiale(s);
        // A slider starts at its minimum cut to a whole number, so 2.7 gives 2. Unlike the length
        // limits, a fractional minimum is accepted.
        QCOMPARE(r.valori.value("s").as_int64(), 2);
        QVERIFY(r.valori.value("z").is_bool() && !r.valori.value("z").as_bool());
        QVERIFY(r.valori.value("m").is_array());
        // The default of a text field is not taken over; the field starts empty.
        QCOMPARE(r.texte.value("t"), QString());
        // Empty texts and the empty selection are left out, while false is a real answer and is
        // sent. The info field sends its default. The keys follow the order of the schema, which
        // the exact text comparison depends on.
        const bj::object sent = campuriSpecifice(s, r);
        QCOMPARE(bj::serialize(sent), std::string(R"({"s":2,"z":false,"i":"X"})"));
    }

    // An option may be an object or a bare string, and none of the five is dropped. A missing
    // label falls back to the value, so "c" is shown as "c".
    void options()
    {
        const Camp c = camp(R"({"key":"d","tip":"dropdown","optiuni":[{"valoare":"a","eticheta":"Alfa"},"b","",{"valoare":"c"},{}]})");
        QCOMPARE(c.optiuni.size(), 5);
        QCOMPARE(c.optiuni[0].eticheta, QStringLiteral("Alfa"));
        QCOMPARE(c.optiuni[1].valoare, QStringLiteral("b"));
        // The empty string and the empty object get different labels: the first is marked as not
        // specified, the second shows just a dash.
        QCOMPARE(c.optiuni[2].eticheta, QStringLiteral("— (nespecificat)"));
        QCOMPARE(c.optiuni[3].eticheta, QStringLiteral("c"));
        QCOMPARE(c.optiuni[4].eticheta, QStringLiteral("—"));
    }

    // An empty message means that the step is accepted. For kinds that are not text the second
    // column is parsed as JSON, and the word null there means that no answer is stored.
    void validation_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text"); // the text contents, or a JSON value for kept kinds
        QTest::addColumn<QString>("message");
        QTest::newRow("blank text") << R"({"key":"a","label":"Tema","obligatoriu":true})"
                                    << "   "
                                    << "Câmp obligatoriu: «Tema»";
        // Without a label the message names the field by its key.
        QTest::newRow("key for name") << R"({"key":"tema","obligatoriu":true})"
                                      << ""
                                      << "Câmp obligatoriu: «tema»";
        // Length counts characters as typed and not the number they form: "007" has three and
        // passes a minimum of 3, while "7" in the next row has one and fails.
        QTest::newRow("number 007") << R"({"key":"n","tip":"number","obligatoriu":true,"min_lungime":3})"
                                    << "007"
                                    << "";
        QTest::newRow("number 7") << R"({"key":"n","label":"Nr","tip":"number","obligatoriu":true,"min_lungime":3})"
                                  << "7"
                                  << "«Nr» necesită minim 3 caractere.";
        // The minimum length is not enforced on an optional field, so five characters pass despite
        // the 20.
        QTest::newRow("optional short") << R"({"key":"t","tip":"textarea","min_lungime":20})"
                                        << "abcde"
                                        << "";
        // Length is counted in UTF-16 units, as QString does. Each emoji takes two, so two of them
        // reach the minimum of 4.
        QTest::newRow("utf16 length") << R"({"key":"t","label":"T","obligatoriu":true,"min_lungime":4})"
                                      << "😀😀"
                                      << "";
        // As with the step flags, obligatoriu counts only as the JSON value true; the number 1
        // leaves the field optional.
        QTest::newRow("flag 1") << R"({"key":"a","obligatoriu":1})"
                                << ""
                                << "";
        QTest::newRow("dropdown empty") << R"({"key":"d","label":"D","tip":"dropdown","obligatoriu":true})"
                                        << "\"\""
                                        << "Câmp obligatoriu: «D»";
        QTest::newRow("dropdown set") << R"({"key":"d","tip":"dropdown","obligatoriu":true})"
                                      << "\"x\""
                                      << "";
        // A required multi_select without min_selectii needs one choice. The noun in the message
        // follows the number: "opțiune" for 1, "opțiuni" for 2.
        QTest::newRow("multi none") << R"({"key":"m","label":"M","tip":"multi_select","obligatoriu":true})"
                                    << "[]"
                                    << "«M» — selectează cel puțin 1 opțiune.";
        QTest::newRow("multi min 2") << R"({"key":"m","label":"M","tip":"multi_select","obligatoriu":true,"min_selectii":2})"
                                     << "[\"a\"]"
                                     << "«M» — selectează cel puțin 2 opțiuni.";
        QTest::newRow("file missing") << R"({"key":"f","label":"Anexă","tip":"file_upload","obligatoriu":true})"
                                      << "null"
                                      << "Câmp obligatoriu: «Anexă»";
        QTest::newRow("file held") << R"({"key":"f","tip":"file_upload","obligatoriu":true})"
                                   << R"({"nume":"a.pdf","base64":"QQ==","marime_bytes":1})"
                                   << "";
        // A required slider passes even without a stored answer; initiale() normally gives it one.
        QTest::newRow("slider required") << R"({"key":"s","tip":"slider","obligatoriu":true})"
                                         << "null"
                                         << "";
    }
    void validation()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const Camp c = camp(field.toUtf8().constData());
        PasAditional p;
        p.campuri = {c};
        Raspunsuri r;
        // The answer must go into the store that belongs to the field's kind. With "null" the key
        // stays absent, which is how a file not yet chosen looks.
        if (esteTipText(c.tip))
            r.texte[c.key] = text;
        else if (text != u"null")
            r.valori[c.key] = bj::parse(text.toStdString());
        QCOMPARE(validarePas(p, r).value_or(QString()), message);
    }

    void context()
    {
        const Schema s = schema(R"({"campuri_implicite":{"context_extra_obligatoriu":true,"context_extra_label":"Situația"}})");
        // The text is 18 characters long with its blanks but 14 once trimmed, one short of the
        // minimum of 15.
        QCOMPARE(validareFinal(s, "  12345678901234  ").value_or(QString()),
                 QStringLiteral("«Situația» — minim 15 caractere obligatorii."));
        QVERIFY(!validareFinal(s, "123456789012345"));
        // The minimum applies only when the context is required, so an empty text passes with the
        // default schema.
        QVERIFY(!validareFinal(schema("{}"), ""));
    }

    // The sources are tried in order: the extension list, then the MIME types, then pdf as the
    // last resort.
    void extensions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("ext");
        QTest::newRow("default") << R"({"key":"f","tip":"file_upload"})" << QStringList{"pdf"};
        QTest::newRow("excel mimes") << R"({"key":"f","tip":"file_upload","mime_acceptat":["application/vnd.ms-excel","application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"]})"
                                     << QStringList{"xls", "xlsx"};
        // Entries are trimmed, lose their leading dot and are lowercased before repeats are
        // removed, so " .PDF" and "pdf" become one. The csv type is ignored because usable
        // extensions are present.
        QTest::newRow("extensions win") << R"({"key":"f","tip":"file_upload","extensii_acceptate":[" .PDF","pdf"," docx "],"mime_acceptat":["text/csv"]})"
                                        << QStringList{"pdf", "docx"};
        // An empty extension list counts as not given, so the MIME types are used.
        QTest::newRow("empty list") << R"({"key":"f","tip":"file_upload","extensii_acceptate":[],"mime_acceptat":["text/plain"]})"
                                    << QStringList{"txt"};
        // image/png has no extension assigned here, and since nothing else remains, the result is
        // the default pdf and not an empty list.
        QTest::newRow("nothing known") << R"({"key":"f","tip":"file_upload","mime_acceptat":["image/png"]})" << QStringList{"pdf"};
    }
    void extensions()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, ext);
        QCOMPARE(extensiiAcceptate(camp(field.toUtf8().constData())), ext);
    }

    void mime_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mime");
        QTest::newRow("XLSX") << "Note.XLSX"
                              << "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
        QTest::newRow("pdf") << "a.b.Pdf"
                             << "application/pdf";
        QTest::newRow("csv") << "x.csv"
                             << "text/csv";
        // A name without an extension gets application/msword as its fallback.
        QTest::newRow("none") << "fara"
                              << "application/msword";
    }
    void mime()
    {
        QFETCH(QString, name);
        QFETCH(QString, mime);
        QCOMPARE(mimeDupaNume(name), mime);
    }

    // The value column is JSON in every row, as none of these kinds keeps its answer as typed
    // text.
    void summary_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // From 1048576 bytes upward the size is shown in MB with two decimals.
        QTest::newRow("1 MiB") << R"({"key":"f","tip":"file_upload"})"
                               << R"({"nume":"a.pdf","marime_bytes":1048576,"base64":"x"})"
                               << "✓ a.pdf (1.00 MB)";
        // One byte below the limit is still shown in KB: 1048575 / 1024 = 1023.999, rounded to
        // 1024. The missing file name gets a placeholder.
        QTest::newRow("under 1 MiB") << R"({"key":"f","tip":"file_upload"})"
                                     << R"({"marime_bytes":1048575,"base64":"x"})"
                                     << "✓ (fără nume) (1024 KB)";
        QTest::newRow("dropdown label") << R"({"key":"d","tip":"dropdown","optiuni":[{"valoare":"1","eticheta":"Unu"}]})"
                                        << "\"1\""
                                        << "Unu";
        // A value that matches no option is shown as it is, so an answer does not vanish from the
        // summary.
        QTest::newRow("dropdown unknown") << R"({"key":"d","tip":"dropdown","optiuni":["a"]})"
                                          << "\"q\""
                                          << "q";
        // The order is that of the selection, not of the options. The label replaces the value
        // where one exists, and the unknown "c" stays as it is.
        QTest::newRow("multi") << R"({"key":"m","tip":"multi_select","optiuni":[{"valoare":"a","eticheta":"A"},"b"]})"
                               << R"(["b","a","c"])"
                               << "b, A, c";
        QTest::newRow("multi empty") << R"({"key":"m","tip":"multi_select"})"
                                     << "[]"
                                     << "";
        // Only the JSON value true reads as DA; the number 1 gives NU.
        QTest::newRow("bool one") << R"({"key":"b","tip":"boolean"})"
                                  << "1"
                                  << "NU";
        QTest::newRow("bool true") << R"({"key":"b","tip":"boolean"})"
                                   << "true"
                                   << "DA";
        QTest::newRow("slider") << R"({"key":"s","tip":"slider"})"
                                << "4"
                                << "4";
    }
    void summary()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        const Camp c = camp(field.toUtf8().constData());
        Raspunsuri r;
        r.valori[c.key] = bj::parse(value.toStdString());
        QCOMPARE(formatValSumar(c, r), shown);
    }

    void sent()
    {
        // The key "d" occurs in both steps. Answers are stored by key, so the two fields share one
        // value, and it appears once in the result.
        const Schema s = schema(R"({"pasi_aditionali":[{"campuri":[{"key":"d","tip":"date"},{"key":"n","tip":"number"},
            {"key":"gol"},{"key":"f","tip":"file_upload"},{"key":"dd","tip":"dropdown"}]},
            {"campuri":[{"key":"d","tip":"date"},{"key":"m","tip":"multi_select"}]}]})");
        // Starting from initiale() leaves "dd" without a choice and "m" with an empty list, and
        // neither is expected in the result.
        Raspunsuri r = initiale(s);
        r.texte["d"] = "05.03.2026";
        r.texte["n"] = "42";
        // Blanks alone count as no answer, so the key is left out instead of being sent as empty
        // text.
        r.texte["gol"] = "   ";
        r.valori["f"] = bj::parse(R"({"nume":"a.pdf","mime":"application/pdf","marime_bytes":3,"base64":"QUJD"})");
        // A file field is spread over four keys built from its own key, and the key "f" itself is
        // not sent. The number field goes out as the text "42", while the file size stays a JSON
        // number.
        const bj::object o = campuriSpecifice(s, r);
        QCOMPARE(bj::serialize(o),
                 std::string(R"({"d":"05.03.2026","n":"42","f_base64":"QUJD","f_mime":"application/pdf","f_nume":"a.pdf","f_marime_bytes":3})"));
    }

    // The column fara holds the flag filtrareClase() reports when the levels match no class; in
    // that case the list is returned whole.
    void classes_data()
    {
        QTest::addColumn<QString>("aplicabile");
        QTest::addColumn<QString>("restrictie");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<bool>("fara");
        QTest::newRow("all") << "all"
                             << "" << QStringList{"a IX-a B", "X B", "XII B", "PREG A"} << false;
        // A level selects by exact numeral: "IX, XII" leaves out the X class although X is part of
        // both.
        QTest::newRow("level") << "IX, XII"
                               << "" << QStringList{"a IX-a B", "XII B"} << false;
        // A token that is no numeral is matched against the class name, which is how a class with
        // level 0 can be selected.
        QTest::newRow("word token") << "PREG"
                                    << "" << QStringList{"PREG A"} << false;
        // Nothing matches VIII, so every class is kept and the flag is true, leaving the caller to
        // tell this case from a real match.
        QTest::newRow("no match") << "VIII"
                                  << "" << QStringList{"a IX-a B", "X B", "XII B", "PREG A"} << true;
        QTest::newRow("master X B") << "all"
                                    << "X B" << QStringList{"X B"} << false;
        // A class master's class that is not in the list gives an empty result, without the
        // fallback that unmatched levels have. "XII B" must not pass for "II B".
        QTest::newRow("master II B") << "all"
                                     << "II B" << QStringList{} << false;
        QTest::newRow("master IX B") << "all"
                                     << "IX B" << QStringList{"a IX-a B"} << false;
    }
    void classes()
    {
        QFETCH(QString, aplicabile);
        QFETCH(QString, restrictie);
        QFETCH(QStringList, kept);
        QFETCH(bool, fara);
        const QList<ClassRoom> all{clasa("a IX-a B", 9), clasa("X B", 10), clasa("XII B", 12), clasa("PREG A", 0)};
        // The flag starts as false, so a row expecting true proves that the call has set it.
        bool got = false;
        const auto out = filtrareClase(all, aplicabile,
                                       restrictie.isEmpty() ? std::nullopt : std::optional<QString>(restrictie), &got);
        QStringList names;
        for (const ClassRoom &c : out)
            names << c.numeClasa;
        QCOMPARE(names, kept);
        QCOMPARE(got, fara);
    }

    // The column absolut is the joined text, filled in even for an address that is refused; ok
    // tells whether a usable url was returned as well.
    void addresses_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<QString>("absolut");
        QTest::addColumn<bool>("ok");
        // The path of the base is not kept: the address is joined to the root of the host, so
        // "cataloage" does not appear in the result.
        QTest::newRow("relative") << "https://scoala.ro/cataloage"
                                  << "docs/a.pdf"
                                  << "https://scoala.ro/docs/a.pdf" << true;
        QTest::newRow("rooted") << "https://scoala.ro"
                                << "/docs/a.pdf"
                                << "https://scoala.ro/docs/a.pdf" << true;
        QTest::newRow("own https") << "https://scoala.ro"
                                   << "https://scoala.ro/x.pdf"
                                   << "https://scoala.ro/x.pdf" << true;
        // The host is the right one, but plain http is refused when the base uses https.
        QTest::newRow("plain http") << "https://scoala.ro"
                                    << "http://scoala.ro/x.pdf"
                                    << "http://scoala.ro/x.pdf" << false;
        // An address that is already absolute is left unchanged, and one on a host other than the
        // base's gets no url.
        QTest::newRow("other host") << "https://scoala.ro"
                                    << "https://rau.example/x"
                                    << "https://rau.example/x" << false;
        // Plain http is accepted here, where the base itself is a loopback address. The port of
        // the base is kept.
        QTest::newRow("loopback http") << "http://127.0.0.1:8080"
                                       << "/a.pdf"
                                       << "http://127.0.0.1:8080/a.pdf" << true;
        // Two leading slashes do not start a new host: the text is appended to the base and
        // becomes part of the path, so the request stays with the base host.
        QTest::newRow("scheme relative") << "https://scoala.ro"
                                         << "//rau.example/x"
                                         << "https://scoala.ro//rau.example/x" << true;
        // A scheme other than http or https is not recognised as an absolute address, so the whole
        // text ends up as a path on the base host.
        QTest::newRow("file") << "https://scoala.ro"
                              << "file:///etc/passwd"
                              << "https://scoala.ro/file:///etc/passwd" << true;
    }
    void addresses()
    {
        QFETCH(QString, base);
        QFETCH(QString, adresa);
        QFETCH(QString, absolut);
        QFETCH(bool, ok);
        const Adresa a = construiesteUrlAbsolut(adresa, QUrl(base));
        QCOMPARE(a.absolut, absolut);
        // A refused address is reported through an empty url, so callers have to test url and not
        // absolut.
        QCOMPARE(!a.url.isEmpty(), ok);
    }
};

// No window is created, so a main without a GUI is enough. The include below supplies the
// meta-object code through which Qt Test finds the slots.
QTEST_GUILESS_MAIN(TestPortofoliuSchema)
#include "test_portofoliu_schema.moc"
