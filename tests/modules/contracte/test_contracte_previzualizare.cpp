// The preview engine without a screen: placeholders filled in their order
// with their blanks, saved content and its signatories' entry, the list a
// save sends, the Desktop file names, and the PDF read back through Qt PDF
// (one and three pages, headers from page 2, footers, the image box).
#include "modules/contracte/contracte_previzualizare.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QTest>

using namespace Contracte;

namespace {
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
Client client()
{
    Client k;
    k.denumire = QStringLiteral("SC Alfa SRL");
    k.cif = QStringLiteral("RO123");
    k.judet = QStringLiteral("Cluj");
    return k;
}
const QString u20 = QString(20, u'_');
} // namespace

class TestContractePrevizualizare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withClient");
        QTest::addColumn<QString>("want");
        QTest::newRow("client name") << "{{client_denumire}}" << true << "SC Alfa SRL";
        QTest::newRow("no client name") << "{{client_denumire}}" << false << u20;
        QTest::newRow("no client cif") << "{{client_cif}}" << false << QString(9, u'_');
        QTest::newRow("no contact") << "{{client_contact}}" << true << u20;
        QTest::newRow("county alone") << "{{client_adresa}}" << true << "Cluj";
        QTest::newRow("no address") << "{{client_adresa}}" << false << u20;
        QTest::newRow("dates") << "{{data_inregistrare}}/{{data_inceput}}" << true << "05.03.2024/01.04.2024";
        QTest::newRow("no end") << "{{data_sfarsit}}" << true << "____.____.________";
        QTest::newRow("two decimals") << "{{valoare_totala}} {{valoare_lunara}} {{moneda}}" << true << "12.50 12.50 RON";
        QTest::newRow("object from title") << "{{obiect_contract}}" << true << "Mentenanță";
        QTest::newRow("unknown") << "a {{cod_intern}} b {{x-y}}" << true << "a [cod_intern] b {{x-y}}";
        QTest::newRow("every occurrence") << "{{numar_contract}}-{{numar_contract}}" << true << "12/2024-12/2024";
    }
    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(bool, withClient);
        QFETCH(QString, want);
        const std::optional<Client> k = withClient ? std::optional<Client>(client()) : std::nullopt;
        QCOMPARE(inlocuiestePlaceholdere(text, contract(), k), want);
    }

    void noValue()
    {
        Contract c = contract();
        c.valoareTotala.reset();
        QCOMPARE(inlocuiestePlaceholdere(QStringLiteral("{{valoare_totala}}|{{valoare_lunara}}"), c, std::nullopt),
                 QStringLiteral("________|________"));
        QCOMPARE(formatData(QStringLiteral("nu e data"), QStringLiteral("dd-MM-yyyy")), QStringLiteral("nu e data"));
        QCOMPARE(formatData(QStringLiteral("2024-03-05 10:00:00"), QStringLiteral("dd-MM-yyyy")), QStringLiteral("05-03-2024"));
    }

    void fromModules()
    {
        const QList<json::object> module{json::object{{"id", 3}, {"modul_id", 9}, {"titlu", "A"}, {"continut", "{{moneda}}"}},
                                         json::object{{"id", 4}, {"titlu", "B"}}};
        const QList<json::object> items = continutDinModule(module, [](const QString &t) { return t + u'!'; });
        QCOMPARE(items.size(), 2);
        QCOMPARE(jr::toInt(items[0], "modul_id"), 9);
        QCOMPARE(jr::toInt(items[1], "modul_id"), 4);
        QCOMPARE(jr::text(items[1], "continut"), QStringLiteral("!"));
        QCOMPARE(items[0].size(), 3u);
    }

    void savedContent_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("signatories");
        QTest::newRow("empty list") << QByteArray("[]") << false << 0 << false;
        QTest::newRow("no signatories") << QByteArray(R"([{"titlu":"A"},{"titlu":"B"}])") << true << 2 << false;
        QTest::newRow("flag of 1 is no entry") << QByteArray(R"([{"titlu":"A"},{"_semnatari":1}])") << true << 2 << false;
        QTest::newRow("entry taken out") << QByteArray(R"([{"titlu":"A"},{"_semnatari":true,"prestator":"P"}])") << true << 1 << true;
        QTest::newRow("bad shape") << QByteArray(R"([{"titlu":"A"},3])") << false << 0 << false;
    }
    void savedContent()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, read);
        QFETCH(int, items);
        QFETCH(bool, signatories);
        const std::optional<ContinutSalvat> s = citesteContinutSalvat(jr::parse(json)->as_array());
        QCOMPARE(bool(s), read);
        if (s) {
            QCOMPARE(s->items.size(), items);
            QCOMPARE(bool(s->semnatari), signatories);
        }
    }

    void saveList()
    {
        const json::object entry = intrareSemnatari({{QStringLiteral("prestator"), QStringLiteral("P")},
                                                      {QStringLiteral("beneficiar"), QStringLiteral("B")},
                                                      {QStringLiteral("beneficiar_functie"), QStringLiteral("F")}},
                                                     true, false);
        const json::array a = listaDeSalvat({json::object{{"titlu", "A"}}}, entry);
        QCOMPARE(jr::serialize(a),
                 QByteArray(R"([{"titlu":"A"},{"_semnatari":true,"prestator":"P","beneficiar":"B","beneficiar_functie":"F","aplica_semnatura":true,"aplica_stampila":false}])"));
        QCOMPARE(numeFisier(QStringLiteral("Contract_"), QStringLiteral("12/2024"), QStringLiteral(".pdf")), QStringLiteral("Contract_12_2024.pdf"));
    }

    void numberOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("want");
        QTest::newRow("10 before 9") << "10" << "9" << -1;
        QTest::newRow("blanks and sign") << " -3 " << "2" << 1;
        QTest::newRow("equal numbers") << "007" << "7" << 0;
        QTest::newRow("A-9 before A-10") << "A-9" << "A-10" << -1;
        QTest::newRow("beyond 64 bits as text") << "99999999999999999999" << "9" << -1;
        QTest::newRow("64-bit max") << "9223372036854775807" << "9223372036854775806" << -1;
    }
    void numberOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, want);
        QCOMPARE(compareNumar(a, b), want);
        QCOMPARE(compareNumar(b, a), -want);
    }

    void lettersSort()
    {
        QList<Adresa> l;
        for (const auto &[nr, data] : QList<std::pair<QString, QString>>{{"1", ""}, {"9", "2026-01-02"}, {"10", "2026-01-02"}, {"3", "2026-02-01"}}) {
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
        p.linieNumar = QStringLiteral("NR: 12/2024 din 05.03.2024");
        p.antet = QStringLiteral("Contract nr. 12/2024");
        p.stangaTitlu = QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,");
        p.dreaptaTexte = {QStringLiteral("SC Alfa SRL"), QStringLiteral("Director,")};
        for (int i = 0; i < modules; ++i)
            p.items.append({QStringLiteral("Capitolul %1").arg(i + 1), QString(QStringLiteral("Text lung de contract. ")).repeated(60)});
        int n = 0;
        PdfReader r(genereazaPdf(p, &n));
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), pages);
        QCOMPARE(n, pages);
        QVERIFY(!r.flat(0).contains(QStringLiteral("Contract nr. 12/2024")));
        QVERIFY(r.flat(0).contains(QStringLiteral("NR: 12/2024 din 05.03.2024")));
        for (int i = 0; i < pages; ++i) {
            QVERIFY(r.flat(i).contains(QStringLiteral("Pagina %1 din %2").arg(i + 1).arg(pages)));
            if (i > 0)
                QVERIFY(r.flat(i).contains(QStringLiteral("Contract nr. 12/2024")));
        }
        QVERIFY(r.all().contains(QStringLiteral("BENEFICIAR, SC Alfa SRL Director,")));
    }

    // A wide red stamp drawn into its 85 × 85 square keeps its proportions:
    // the lower half of the square stays white.
    void imageBox()
    {
        PaginaPdf p;
        p.titlu = QStringLiteral("T");
        p.stangaTitlu = QStringLiteral("P");
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::red);
        p.stampila = wide;
        PdfReader r(genereazaPdf(p));
        const QImage img = r.render(0, 1);
        int redRows = 0;
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(60, y);
            if (c.red() > 200 && c.green() < 80)
                ++redRows;
        }
        QVERIFY2(redRows > 35 && redRows < 50, qPrintable(QString::number(redRows)));
    }
};

QTEST_MAIN(TestContractePrevizualizare)
#include "test_contracte_previzualizare.moc"
