// The preview engine without a screen: placeholders filled in their order
// with their blanks, saved content and its signatories' entry, the list a
// save sends, the Desktop file names, and the PDF read back through Qt PDF
// (one and three pages, headers from page 2, footers, the image box).
#include "docx_reader.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_previzualizare.h"
#include "modules/contracte/documente_lista.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QNetworkAccessManager>
#include <QTest>

using namespace Contracte;

namespace {
// The date of end and the monthly value stay unset here on purpose: the rows "no end" and "two
// decimals" rest on those gaps, so filling them in changes what placeholders() has to expect.
Contract contract()
{
    Contract c;
    c.id = 7;
    c.numarContract = QStringLiteral("12/2024");
    c.titlu = QStringLiteral("Mentenanță");
    c.dataInregistrare = QStringLiteral("2024-03-05");
    c.dataInceput = QStringLiteral("2024-04-01");
    c.valoareTotala = 12.5;
    return c;
}
// Just the name, the fiscal code and the county are set. The contact and the rest of the address
// stay empty, which "no contact" and "county alone" need.
Client client()
{
    Client k;
    k.denumire = QStringLiteral("SC Alfa SRL");
    k.cif = QStringLiteral("RO123");
    k.judet = QStringLiteral("Cluj");
    return k;
}
// The blank of 20 underscores expected for a name, a contact, an address or a recipient that has
// no value. The fiscal code has a shorter blank of 9, written out where it is expected.
const QString u20 = QString(20, u'_');

// The recipient is an optional so that a test can tell "no recipient" from a recipient with text.
// The date is in ISO form, while the letter prints it as 07.03.2025.
Adresa adresa(const std::optional<QString> &destinatar)
{
    Adresa a;
    a.id = 15;
    a.numarAdresa = QStringLiteral("15/2025");
    a.subiect = QStringLiteral("Solicitare date");
    a.dataAdresa = QStringLiteral("2025-03-07");
    a.destinatar = destinatar;
    return a;
}

// Builds a letter for the list tests. The texts go through fromUtf8, so diacritics in a narrow
// literal survive. The C library has a rand() without arguments; the arguments given here select
// this overload.
Adresa rand(const char *numar, const char *data, const char *status, const char *subiect = "S")
{
    Adresa a;
    a.numarAdresa = QString::fromUtf8(numar);
    a.dataAdresa = QString::fromUtf8(data);
    a.status = QString::fromUtf8(status);
    a.subiect = QString::fromUtf8(subiect);
    return a;
}
} // namespace

// Makes the optional known to Qt's meta-type system, as letterPlaceholders_data() uses it as a
// column type and QFETCH reads it back. The macro specialises a Qt template, so it has to stand
// outside any namespace and before that use.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestContractePrevizualizare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a slot named like the test plus "_data" first, then runs the test once per
    // row. The values in a row must follow the order and the types of the columns, and QFETCH
    // finds them by the column's name.
    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withClient");
        QTest::addColumn<QString>("want");
        QTest::newRow("client name") << "{{client_denumire}}" << true << "SC Alfa SRL";
        QTest::newRow("no client name") << "{{client_denumire}}" << false << u20;
        QTest::newRow("no client cif") << "{{client_cif}}" << false << QString(9, u'_');
        // A client is present but its contact is empty: the result is the same blank as with no
        // client, so an empty field does not leave a hole in the text.
        QTest::newRow("no contact") << "{{client_contact}}" << true << u20;
        // With the county as the sole part of the address, no separators are left around it.
        QTest::newRow("county alone") << "{{client_adresa}}" << true << "Cluj";
        QTest::newRow("no address") << "{{client_adresa}}" << false << u20;
        // Stored as 2024-03-05 and printed as 05.03.2024. The slash between the two placeholders
        // is plain text and passes through.
        QTest::newRow("dates") << "{{data_inregistrare}}/{{data_inceput}}" << true << "05.03.2024/01.04.2024";
        // The blank for a date keeps the dots, with 4, 4 and 8 underscores for day, month and
        // year, so it can be filled in by hand.
        QTest::newRow("no end") << "{{data_sfarsit}}" << true << "____.____.________";
        // 12.5 is padded to 12.50. The fixture sets no monthly value and no end date, and the
        // monthly placeholder then shows the total. The currency comes out as RON without being
        // set in the fixture.
        QTest::newRow("two decimals") << "{{valoare_totala}} {{valoare_lunara}} {{moneda}}" << true << "12.50 12.50 RON";
        QTest::newRow("object from title") << "{{obiect_contract}}" << true << "Mentenanță";
        // An unknown key turns into [cod_intern], the form that cheiRamase() later collects.
        // {{x-y}} has a hyphen, does not count as a placeholder and keeps its braces.
        QTest::newRow("unknown") << "a {{cod_intern}} b {{x-y}}" << true << "a [cod_intern] b {{x-y}}";
        QTest::newRow("every occurrence") << "{{numar_contract}}-{{numar_contract}}" << true << "12/2024-12/2024";
        QTest::newRow("capitals") << "{{CLIENT_DENUMIRE}} {{Numar_Contract}}" << true << "SC Alfa SRL 12/2024";
    }
    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(bool, withClient);
        QFETCH(QString, want);
        // The client is wrapped in an optional by hand because the two arms of the conditional
        // need a common type, and a bare Client and nullopt have none.
        const std::optional<Client> k = withClient ? std::optional<Client>(client()) : std::nullopt;
        QCOMPARE(inlocuiestePlaceholdere(text, contract(), k), want);
    }

    // The unit's keys: the documents data under its own keys, "Date unitate"
    // as unitate_*, the subscriber as abonat_* and in place of what the
    // record leaves empty; any case; the document's own keys come first.
    void unitValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withRecord");
        QTest::addColumn<QString>("want");
        // The fiscal code is a JSON number in the record, 4353000, and has to print as plain
        // digits. The record's UNITATEA_PJ is what fills unitate_denumire.
        QTest::newRow("record") << "Între {{unitate_denumire}} ({{UNITATE_CIF}}) și {{client_denumire}}." << true
                                << "Între LICEUL DEMO (4353000) și SC Alfa SRL.";
        // Case is ignored on both sides: the map holds Nume_Scoala and the text asks for
        // nume_scoala, then the map holds director_nume and the text asks for Director_Nume.
        QTest::newRow("documents data") << "{{nume_scoala}}, {{Director_Nume}}" << true << "Liceul Demo, Ionescu Maria";
        QTest::newRow("subscriber") << "{{abonat_denumire}} / {{abonat_email}}" << true << "Asociația Părinților / a@demo.ro";
        // The record's e-mail is a single blank, not an empty string, and still counts as empty,
        // so the subscriber's address takes its place.
        QTest::newRow("empty in the record: the subscriber's") << "{{unitate_email}}" << true << "a@demo.ro";
        // Without a record the name comes from the subscriber. The subscriber offers nothing for
        // sirues, so that key stays in brackets as an unknown one.
        QTest::newRow("no record: the subscriber's")
            << "{{unitate_denumire}} {{unitate_sirues}}" << false << "Asociația Părinților [unitate_sirues]";
        // Here the key exists in the record but its value is JSON null, which ends the same way as
        // a missing key.
        QTest::newRow("empty everywhere stays") << "{{unitate_sirues}}" << true << "[unitate_sirues]";
        // Both the record and the documents map carry numar_contract with the value 99, yet the
        // contract's own 12/2024 is printed. A unit value must not replace a field of the
        // document.
        QTest::newRow("the document's own first") << "{{numar_contract}}" << true << "12/2024";
    }
    void unitValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, withRecord);
        QFETCH(QString, want);
        const json::object record = withRecord ? json::parse(R"({"UNITATEA_PJ":"LICEUL DEMO","cif":4353000,"sirues":null,"email":" ",
                                                               "numar_contract":"99"})")
                                                     .as_object()
                                               : json::object{};
        // Name and e-mail are the two fields set, so the fallback can be seen for these and its
        // absence for sirues.
        Abonat a;
        a.denumire = QStringLiteral("Asociația Părinților");
        a.emailContact = QStringLiteral("a@demo.ro");
        // The keys are in mixed case on purpose, and numar_contract is a decoy for the row "the
        // document's own first".
        const QMap<QString, QString> documente{{QStringLiteral("Nume_Scoala"), QStringLiteral("Liceul Demo")},
                                               {QStringLiteral("director_nume"), QStringLiteral("Ionescu Maria")},
                                               {QStringLiteral("numar_contract"), QStringLiteral("99")}};
        const QMap<QString, QString> unitate = valoriUnitate(documente, record, a);
        QCOMPARE(inlocuiestePlaceholdere(text, contract(), client(), unitate), want);
    }

    // What is left unfilled, each once, in order; the question names it.
    void keysLeft()
    {
        // [cod_intern] appears twice and must be listed once. "[1]" is an ordinary article number
        // in brackets and must not be taken for a key left unfilled.
        const QList<json::object> items{json::object{{"titlu", "A"}, {"continut", "[cod_intern] și [unitate_cif], [cod_intern]"}},
                                        json::object{{"titlu", "B"}, {"continut", "Art. [1] fără nume"}}};
        QCOMPARE(cheiRamase(items), (QStringList{"cod_intern", "unitate_cif"}));
        QVERIFY(intrebareCheiRamase(cheiRamase(items)).contains(QStringLiteral("cod_intern, unitate_cif")));
        // Finished text gives an empty list.
        QVERIFY(cheiRamase({json::object{{"continut", "Totul completat."}}}).isEmpty());
    }

    void noValue()
    {
        Contract c = contract();
        // The fixture sets a total, so it has to be cleared to reach the blank. With the total
        // gone the monthly value has nothing to fall back on either, and both print 8 underscores.
        c.valoareTotala.reset();
        QCOMPARE(inlocuiestePlaceholdere(QStringLiteral("{{valoare_totala}}|{{valoare_lunara}}"), c, std::nullopt),
                 QStringLiteral("________|________"));
        // A text that cannot be read as a date comes back unchanged instead of being lost or
        // turned into a blank.
        QCOMPARE(formatData(QStringLiteral("nu e data"), QStringLiteral("dd-MM-yyyy")), QStringLiteral("nu e data"));
        // The time part is dropped, and the separators come from the format passed in: dashes
        // here, where the placeholders print dots.
        QCOMPARE(formatData(QStringLiteral("2024-03-05 10:00:00"), QStringLiteral("dd-MM-yyyy")), QStringLiteral("05-03-2024"));
    }

    void fromModules()
    {
        // The second module lacks both modul_id and continut, to show what stands in for each of
        // them.
        const QList<json::object> module{json::object{{"id", 3}, {"modul_id", 9}, {"titlu", "A"}, {"continut", "{{moneda}}"}},
                                         json::object{{"id", 4}, {"titlu", "B"}}};
        // The callback stands for the placeholder step. Its "!" leaves a mark that shows the
        // content went through it.
        const QList<json::object> items = continutDinModule(module, [](const QString &t) { return t + u'!'; });
        QCOMPARE(items.size(), 2);
        QCOMPARE(jr::toInt(items[0], "modul_id"), 9);
        // With no modul_id the item takes the module's own id, 4. The first one keeps its 9
        // although its id is 3.
        QCOMPARE(jr::toInt(items[1], "modul_id"), 4);
        // A missing content is treated as empty text and still passes through the callback, hence
        // the lone "!".
        QCOMPARE(jr::text(items[1], "continut"), QStringLiteral("!"));
        // The module has four fields and the item three: its fields are chosen, not copied
        // wholesale from the module.
        QCOMPARE(items[0].size(), 3u);
    }

    void savedContent_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("signatories");
        // An empty list counts as nothing saved: the result is nullopt, not a content with zero
        // items.
        QTest::newRow("empty list") << QByteArray("[]") << false << 0 << false;
        QTest::newRow("no signatories") << QByteArray(R"([{"titlu":"A"},{"titlu":"B"}])") << true << 2 << false;
        // The marker must be the boolean true. With 1 the object stays in the list as an ordinary
        // item, so the count is 2 and there are no signatories.
        QTest::newRow("flag of 1 is no entry") << QByteArray(R"([{"titlu":"A"},{"_semnatari":1}])") << true << 2 << false;
        // The marked object leaves the list, so one item remains out of two and the signatories
        // are set.
        QTest::newRow("entry taken out") << QByteArray(R"([{"titlu":"A"},{"_semnatari":true,"prestator":"P"}])") << true
                                         << 1 << true;
        // One element that is not an object rejects the whole list; the good item before it is not
        // returned on its own.
        QTest::newRow("bad shape") << QByteArray(R"([{"titlu":"A"},3])") << false << 0 << false;
    }
    void savedContent()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        QFETCH(int, items);
        QFETCH(bool, signatories);
        // The parse result is dereferenced without a check, so each row has to be valid JSON with
        // an array at the top. Broken JSON does not belong in this table.
        const std::optional<ContinutSalvat> s = citesteContinutSalvat(jr::parse(json)->as_array());
        QCOMPARE(bool(s), read);
        // The last two columns count just when the content was read; rows with read = false carry
        // 0 and false as fillers.
        if (s) {
            QCOMPARE(s->items.size(), items);
            QCOMPARE(bool(s->semnatari), signatories);
        }
    }

    void saveList()
    {
        // The entry carries the marker _semnatari with the value true, the very form that
        // citesteContinutSalvat() recognises and takes out again on reading.
        const json::object entry = intrareSemnatari({{QStringLiteral("prestator"), QStringLiteral("P")},
                                                     {QStringLiteral("beneficiar"), QStringLiteral("B")},
                                                     {QStringLiteral("beneficiar_functie"), QStringLiteral("F")}},
                                                    true, false);
        const json::array a = listaDeSalvat({json::object{{"titlu", "A"}}}, entry);
        // The comparison is on the serialised bytes, so it also fixes the order of the keys, the
        // place of the entry after the items, and the two flags as JSON booleans rather than 0 and
        // 1.
        QCOMPARE(jr::serialize(a),
                 QByteArray(R"([{"titlu":"A"},{"_semnatari":true,"prestator":"P","beneficiar":"B","beneficiar_functie":"F","aplica_semnatura":true,"aplica_stampila":false}])"));
        // The slash in a contract number would be read as a folder separator in a path, so it
        // becomes an underscore.
        QCOMPARE(numeFisier(QStringLiteral("Contract_"), QStringLiteral("12/2024"), QStringLiteral(".pdf")),
                 QStringLiteral("Contract_12_2024.pdf"));
    }

    // A result of -1 means that a stands before b in the list. The order is descending: the
    // greater number comes first.
    void numberOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("want");
        // Compared as text, descending, "9" would come before "10"; the numeric comparison puts 10
        // first.
        QTest::newRow("10 before 9") << "10"
                                     << "9" << -1;
        // The blanks are trimmed and the minus is read as a sign: -3 is less than 2, so it comes
        // after it and the result is 1.
        QTest::newRow("blanks and sign") << " -3 "
                                         << "2" << 1;
        // Leading zeros carry no weight, and the two count as equal even though the texts differ.
        QTest::newRow("equal numbers") << "007"
                                       << "7" << 0;
        QTest::newRow("A-10 before A-9: by the number") << "A-10"
                                                        << "A-9" << -1;
        QTest::newRow("CANT 105 before CANT 99") << "CANT 105"
                                                 << "CANT 99" << -1;
        // The first number decides, 12 against 9. The year is looked at when the first numbers are
        // equal, as in the next row.
        QTest::newRow("12/2026 before 9/2026") << "12/2026"
                                               << "9/2026" << -1;
        QTest::newRow("same number, later year first") << "9/2027"
                                                       << "9/2026" << -1;
        QTest::newRow("PV 10 before PV 9") << "PV 10"
                                           << "PV 9" << -1;
        // When the text before the number and the number itself are equal, the longer remainder
        // goes first.
        QTest::newRow("text beyond the number") << "A9b"
                                                << "A9" << -1;
        // Twenty nines do not fit in a 64-bit integer, so a plain conversion would fail or
        // overflow. The value must still count as greater than 9.
        QTest::newRow("beyond 64 bits by the number") << "99999999999999999999"
                                                      << "9" << -1;
        // These neighbours at the top of the signed 64-bit range differ by 1. Going through a
        // double would round them to the same value and give 0.
        QTest::newRow("64-bit max") << "9223372036854775807"
                                    << "9223372036854775806" << -1;
    }
    void numberOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, want);
        QCOMPARE(compareNumar(a, b), want);
        // Swapping the arguments must flip the sign. A sort needs this symmetry, since a
        // comparison that contradicts itself gives an undefined order.
        QCOMPARE(compareNumar(b, a), -want);
    }

    void lettersSort()
    {
        QList<Adresa> l;
        // The expected order is the exact reverse of this one, so a sort that does nothing fails.
        // 3 has the latest date, 10 and 9 share a date and are settled by number, and 1 has no
        // date and goes last.
        for (const auto &[nr, data] :
             QList<std::pair<QString, QString>>{{"1", ""}, {"9", "2026-01-02"}, {"10", "2026-01-02"}, {"3", "2026-02-01"}}) {
            Adresa a;
            a.numarAdresa = nr;
            a.dataAdresa = data;
            l << a;
        }
        sorteazaAdrese(l);
        QStringList order;
        for (const Adresa &a : l)
            order << a.numarAdresa;
        QCOMPARE(order, (QStringList{"3", "10", "9", "1"}));
    }

    // Each chapter below has 60 repeats of a 23-character sentence, about 1380 characters, so
    // seven give roughly 9660. The page counts depend on the layout: a change of font, margins or
    // spacing can move them.
    void pdfPages_data()
    {
        QTest::addColumn<int>("modules");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 1 << 1;
        QTest::newRow("three pages") << 7 << 3;
    }
    void pdfPages()
    {
        QFETCH(int, modules);
        QFETCH(int, pages);
        PaginaPdf p;
        p.titlu = QStringLiteral("Contract prestări servicii informatice");
        // The number line and the running header differ in wording, so the search for "Contract
        // nr. 12/2024" on the first page cannot be met by the number line.
        p.linieNumar = QStringLiteral("NR: 12/2024 din 05.03.2024");
        p.antet = QStringLiteral("Contract nr. 12/2024");
        p.stangaTitlu = QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,");
        p.dreaptaTexte = {QStringLiteral("SC Alfa SRL"), QStringLiteral("Director,")};
        for (int i = 0; i < modules; ++i)
            p.items.append({QStringLiteral("Capitolul %1").arg(i + 1),
                            QString(QStringLiteral("Text lung de contract. ")).repeated(60)});
        // genereazaPdf() reports its page count through this pointer. It is compared with the
        // count read back from the file, so the two cannot drift apart. imageBox() leaves the
        // argument out.
        int n = 0;
        PdfReader r(genereazaPdf(p, &n));
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), pages);
        QCOMPARE(n, pages);
        // The first page shows the number line in place of the header; the loop below looks for
        // the header from the second page on.
        QVERIFY(!r.flat(0).contains(QStringLiteral("Contract nr. 12/2024")));
        QVERIFY(r.flat(0).contains(QStringLiteral("NR: 12/2024 din 05.03.2024")));
        for (int i = 0; i < pages; ++i) {
            // The reader counts pages from 0 and the footer from 1, hence i + 1. The total has to
            // be right on the first page too, so it must be known before that footer is drawn.
            QVERIFY(r.flat(i).contains(QStringLiteral("Pagina %1 din %2").arg(i + 1).arg(pages)));
            if (i > 0)
                QVERIFY(r.flat(i).contains(QStringLiteral("Contract nr. 12/2024")));
        }
        // The test does not set "BENEFICIAR,": the generator puts it above the texts of the right
        // column, which follow in the order given.
        QVERIFY(r.all().contains(QStringLiteral("BENEFICIAR, SC Alfa SRL Director,")));
    }

    // A wide red stamp drawn into its 85 × 85 square keeps its proportions:
    // the lower half of the square stays white.
    void imageBox()
    {
        PaginaPdf p;
        p.titlu = QStringLiteral("T");
        p.stangaTitlu = QStringLiteral("P");
        // Twice as wide as tall. Fitted to a width of 85 it is 85 × 42.5; stretched over the
        // square it would be 85 rows high.
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::red);
        p.stampila = wide;
        PdfReader r(genereazaPdf(p));
        const QImage img = r.render(0, 1);
        int redRows = 0;
        for (int y = 0; y < img.height(); ++y) {
            // Counts along a single column of pixels, x = 60, which has to cross the stamp. If the
            // signature block moves sideways, this column may miss it.
            const QColor c = img.pixelColor(60, y);
            // The limits are loose because smoothing at the edges and image compression can shift
            // a pure red a little.
            if (c.red() > 200 && c.green() < 80)
                ++redRows;
        }
        // The window leaves room around the expected 42.5 rows for rounding, yet excludes both a
        // missing stamp (0) and a stretched one (85). The count is printed on failure.
        QVERIFY2(redRows > 35 && redRows < 50, qPrintable(QString::number(redRows)));
    }

    // A letter's placeholders: the client first for {{client_denumire}},
    // the recipient first for {{destinatar}}, dates with dots.
    void letterPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withClient");
        QTest::addColumn<std::optional<QString>>("destinatar");
        QTest::addColumn<QString>("want");
        const std::optional<QString> none;
        const std::optional<QString> primarie = QStringLiteral("Primăria Bacău");
        // With no recipient on the letter, the client's name fills both placeholders.
        QTest::newRow("client, no recipient") << "{{destinatar}}|{{client_denumire}}" << true << none << "SC Alfa SRL|SC Alfa SRL";
        QTest::newRow("recipient and client") << "{{destinatar}}|{{client_denumire}}" << true << primarie << "Primăria Bacău|SC Alfa SRL";
        // The fallback works the other way too: without a client, the recipient's text fills
        // {{client_denumire}}.
        QTest::newRow("recipient alone") << "{{destinatar}}|{{client_denumire}}" << false << primarie << "Primăria Bacău|Primăria Bacău";
        QTest::newRow("neither") << "{{destinatar}}|{{client_denumire}}|{{client_cif}}" << false << none
                                 << u20 + u'|' + u20 + u'|' + QString(9, u'_');
        QTest::newRow("own fields") << "{{numar_adresa}} {{subiect}} {{data_adresa}}" << false << none
                                    << "15/2025 Solicitare date 07.03.2025";
        // A key that is valid in a contract is unknown in a letter and ends in brackets, even with
        // a client present.
        QTest::newRow("contract's own stays unknown") << "{{numar_contract}}" << true << none << "[numar_contract]";
        QTest::newRow("capitals") << "{{CLIENT_DENUMIRE}}|{{Destinatar}}" << true << none << "SC Alfa SRL|SC Alfa SRL";
    }
    void letterPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(bool, withClient);
        QFETCH(std::optional<QString>, destinatar);
        QFETCH(QString, want);
        const std::optional<Client> k = withClient ? std::optional<Client>(client()) : std::nullopt;
        QCOMPARE(inlocuiestePlaceholdereAdresa(text, adresa(destinatar), k), want);
        // The same choice is checked outside the text: the recipient first, then the client. With
        // neither, the function returns an empty string, while the placeholder prints a blank of
        // 20 underscores.
        QCOMPARE(destinatarAdresa(adresa(destinatar), k), destinatar ? *destinatar : (withClient ? client().denumire : QString()));
    }

    // The letter's PDF: the recipient row, number and date, the subject, the
    // signer's block; footers on every page and never a header.
    void letterPdf_data()
    {
        QTest::addColumn<int>("modules");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 1 << 1;
        QTest::newRow("three pages") << 7 << 3;
    }
    void letterPdf()
    {
        QFETCH(int, modules);
        QFETCH(int, pages);
        // Declared before the service that receives its pointer, so it is destroyed after it.
        QNetworkAccessManager nam;
        // A service is needed to build the description. The test checks just what is built locally
        // and waits for no reply.
        ContracteAdminService admin(&nam, QUrl(QStringLiteral("http://127.0.0.1:9")));
        const TipPrevizualizare tip = descriereAdresa(admin, adresa(QStringLiteral("Primăria Bacău")), client());
        // The description keeps the number as written, slash included; numeFisier() is the step
        // that makes it fit for a file name.
        QCOMPARE(tip.prefixFisier + tip.numar, QStringLiteral("Adresa_15/2025"));
        QCOMPARE(numeFisier(tip.prefixFisier, tip.numar, QStringLiteral(".pdf")), QStringLiteral("Adresa_15_2025.pdf"));
        QList<json::object> items;
        for (int i = 0; i < modules; ++i)
            items << json::object{{"titlu", QStringLiteral("Capitolul %1").arg(i + 1).toStdString()},
                                  {"continut", QString(QStringLiteral("Text lung de adresă. ")).repeated(60).toStdString()}};
        int n = 0;
        // The signer is given as name, then function. The page goes through paginaPdf(), so the
        // step from description to page is tested along with the drawing.
        PdfReader r(genereazaPdf(paginaPdf(tip, items, {QStringLiteral("Ion Pop"), QStringLiteral("Director,")}, {}, {}), &n));
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), pages);
        QCOMPARE(n, pages);
        QVERIFY(r.flat(0).contains(QStringLiteral("Destinatar:")));
        QVERIFY(r.flat(0).contains(QStringLiteral("Primăria Bacău")));
        QVERIFY(r.flat(0).contains(QStringLiteral("Nr. 15/2025")));
        QVERIFY(r.flat(0).contains(QStringLiteral("din 07.03.2025")));
        QVERIFY(r.flat(0).contains(QStringLiteral("Solicitare date")));
        for (int i = 0; i < pages; ++i) {
            QVERIFY(r.flat(i).contains(QStringLiteral("Pagina %1 din %2").arg(i + 1).arg(pages)));
            // The search is case-sensitive: the first page does contain "Nr. 15/2025" with a
            // capital, and this lower-case form would come from a running header like the
            // contract's.
            QVERIFY(!r.flat(i).contains(QStringLiteral("nr. 15/2025")));
        }
        QVERIFY(r.all().contains(QStringLiteral("Director,")));
        QVERIFY(r.all().contains(QStringLiteral("Ion Pop")));
        // The contract's right-hand block must not slip into a letter, which has a single signer.
        QVERIFY(!r.all().contains(QStringLiteral("BENEFICIAR")));
    }

    // The letter's Word file: its own layout, the client's name first, the
    // date with dots and the edited signer.
    void letterWord()
    {
        QNetworkAccessManager nam;
        ContracteAdminService admin(&nam, QUrl(QStringLiteral("http://127.0.0.1:9")));
        const TipPrevizualizare tip = descriereAdresa(admin, adresa(QStringLiteral("Primăria Bacău")), client());
        // The line break inside the content has to give two separate paragraphs, as the expected
        // list shows.
        const QByteArray docx = tip.word({json::object{{"titlu", "Obiect"}, {"continut", "Rândul unu\nRândul doi"}}},
                                         {QStringLiteral("Ion Pop"), QStringLiteral("Director adjunct,")});
        QStringList texts;
        for (const DocxReader::Paragraph &p :
             DocxReader::paragraphs(DocxReader::partText(docx, QStringLiteral("word/document.xml"))))
            if (!p.text.isEmpty())
                texts << p.text;
        // From the same letter and client, the PDF shows the letter's own recipient while the Word
        // file shows the client's name. The signer is passed as name, then function, but printed
        // as function, line, name.
        QCOMPARE(texts, (QStringList{"Destinatar:", "SC Alfa SRL", "Nr. 15/2025", "din 07.03.2025", "Solicitare date", "Obiect",
                                     "Rândul unu", "Rândul doi", "Director adjunct,", "_________________________", "Ion Pop"}));
        QVERIFY(!DocxReader::partText(docx, QStringLiteral("word/document.xml")).contains(QStringLiteral("Contract")));
    }

    // The contract's Word file carries the signatory texts as edited.
    void contractWordSignatories()
    {
        QNetworkAccessManager nam;
        ContracteAdminService admin(&nam, QUrl(QStringLiteral("http://127.0.0.1:9")));
        const TipPrevizualizare tip = descriereContract(admin, contract(), client());
        // No content is passed, so the signatories can be checked by themselves.
        const QByteArray docx = tip.word({}, {QStringLiteral("PRESTATOR NOU,"), QStringLiteral("Beneficiar editat"),
                                              QStringLiteral("Președinte,")});
        QStringList table;
        for (const DocxReader::Paragraph &p :
             DocxReader::paragraphs(DocxReader::partText(docx, QStringLiteral("word/document.xml"))))
            if (p.inTable && !p.text.isEmpty())
                table << p.text;
        // The line for signing follows the provider's text directly, but on the beneficiary's side
        // it comes after the name and the function. "BENEFICIAR," is fixed text, not one of the
        // three edited ones.
        QCOMPARE(table, (QStringList{"PRESTATOR NOU,", "_________________________", "BENEFICIAR,", "Beneficiar editat",
                                     "Președinte,", "_________________________"}));
    }

    // The letters' list: the status filter, the search in four fields
    // (trimmed, any case, diacritics included), the later date first,
    // undated last, then 10 before 9 and A-10 before A-9.
    void letterRows_data()
    {
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<QStringList>("numere");
        // 10 and 9 share 2 March and are settled by number, likewise A-10 and A-9 on 1 February. 1
        // is from January, and X has no date.
        QTest::newRow("all") << "toate"
                             << "" << QStringList{"10", "9", "A-10", "A-9", "1", "X"};
        QTest::newRow("blanks only") << "toate"
                                     << "   " << QStringList{"10", "9", "A-10", "A-9", "1", "X"};
        QTest::newRow("sent") << "trimisa"
                              << "" << QStringList{"9", "1"};
        // Both conditions must hold. The text is trimmed and matched in any case against the
        // client's name, which for this row stands in clientDenumire.
        QTest::newRow("sent and searched") << "trimisa"
                                           << " ȘCOALA " << QStringList{"1"};
        QTest::newRow("recipient") << "toate"
                                   << "primăria" << QStringList{"10"};
        // "a-1" is found inside "A-10" but not in "A-9": a part of the number is enough.
        QTest::newRow("number") << "toate"
                                << "a-1" << QStringList{"A-10"};
        // X has a status outside the two filters used here; it shows under "toate" and is absent
        // from this result.
        QTest::newRow("other status under all only") << "draft"
                                                     << "" << QStringList{"10", "A-10", "A-9"};
    }
    void letterRows()
    {
        QFETCH(QString, filtru);
        QFETCH(QString, cautare);
        QFETCH(QStringList, numere);
        Adresa a = rand("10", "2026-03-02", "draft");
        a.destinatar = QStringLiteral("Primăria Bacău");
        Adresa b = rand("1", "2026-01-10", "trimisa");
        b.clientDenumire = QStringLiteral("Școala Gimnazială");
        // The rows are given out of order, so the expected lists also prove the sorting and not
        // just the filtering.
        QList<RandDocument> rows{randAdresa(rand("X", "", "altceva")),
                                 randAdresa(b),
                                 randAdresa(rand("9", "2026-03-02", "trimisa")),
                                 randAdresa(a),
                                 randAdresa(rand("A-10", "2026-02-01", "draft")),
                                 randAdresa(rand("A-9", "2026-02-01", "draft"))};
        QStringList got;
        for (const RandDocument &r : randuriFiltrate(rows, filtru, cautare))
            got << r.numar;
        QCOMPARE(got, numere);
    }
    void letterRowLines()
    {
        Adresa a = rand("7", "2026-03-02", "draft");
        // The list prints the date with slashes, 02/03/2026, unlike the dots used in the letter
        // itself.
        QCOMPARE(randAdresa(a).linie1, QStringLiteral("7 • 02/03/2026"));
        // With neither a client name nor a recipient, the second line is empty rather than a blank
        // of underscores.
        QCOMPARE(randAdresa(a).linie2, QString());
        a.destinatar = QStringLiteral("ISJ");
        QCOMPARE(randAdresa(a).linie2, QStringLiteral("ISJ"));
        a.clientDenumire = QString(); // an empty client name still wins
        QCOMPARE(randAdresa(a).linie2, QString());
        // Without a date the bullet and the blank after it remain. A date that cannot be read, as
        // in the next check, is shown as it stands.
        QCOMPARE(randAdresa(rand("7", "", "draft")).linie1, QStringLiteral("7 • "));
        QCOMPARE(randAdresa(rand("7", "03/2026", "draft")).linie1, QStringLiteral("7 • 03/2026"));
        // The copy takes the new number, trimmed from " 8 " to "8", and the date passed in, and
        // keeps the subject and the recipient.
        const Adresa copie = adresaCopie(a, QStringLiteral(" 8 "), QDate(2026, 4, 1));
        // Fields without a value are written as null instead of being left out, and
        // aplica_semnatura is the number 0, not a boolean as in the contract's signatories entry.
        // The client's name is not sent, although it was set on the source letter.
        QCOMPARE(QString::fromUtf8(jr::serialize(copie.toJson())),
                 QStringLiteral(R"({"client_id":null,"categorie_id":null,"numar_adresa":"8","subiect":"S","data_adresa":"2026-04-01",)"
                                R"("destinatar":"ISJ","status":"draft","observatii":null,"aplica_semnatura":0})"));
    }
};

// Supplies main() with a Qt application object, which drawing text into a PDF needs for its fonts.
// The .moc file is included after it because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestContractePrevizualizare)
#include "test_contracte_previzualizare.moc"
