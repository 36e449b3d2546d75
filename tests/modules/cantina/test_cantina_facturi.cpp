// The canteen invoice rules without widgets: list row texts, the state
// chips' colours and labels, reversal rule,
// default rate, series entries, the save body and the line map in order,
// line arithmetic and totals, product choice and detaching, the XML name;
// the invoice PDF read back through Qt PDF (columns with and without VAT,
// a reversal, rate texts, party lines, footer, one form of dates and
// amounts, a long invoice with its pages numbered).
#include "core/json/json_read.h"
#include "modules/cantina/cantina_factura_linii.h"
#include "modules/cantina/cantina_factura_pdf.h"
#include "modules/cantina/cantina_facturi.h"
#include "modules/cantina/cantina_valori.h"
#include "test_pdf_reader.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace Cantina;

namespace {
json::value J(const QString &s) { return *jr::parse(s.toUtf8()); }
json::object O(const QString &s) { return J(s).as_object(); }
json::array A(const QString &s) { return J(s).as_array(); }

// With VELATRO_SHOTS_DIR set, the PDF's pages at 60 dpi, to look at.
void keep(const QString &name, const QByteArray &bytes)
{
    const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    PdfReader pdf(bytes);
    for (int p = 0; p < pdf.pages(); ++p)
        pdf.render(p, 60.0 / 72).save(dir + u'/' + name + QStringLiteral("-%1.png").arg(p + 1));
}
} // namespace

class TestCantinaFacturi : public QObject {
    Q_OBJECT
private slots:
    void rowTexts_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("storno");
        QTest::newRow("numbered paid") << R"({"stare":"emisa","serie":"CNT","numar":7,"client_denumire":"Pop Ion",
            "data_factura":"2026-03-05","total":121,"achitat":1})"
                                       << "CNT 7 · Pop Ion"
                                       << "05.03.2026 · 121.00 RON · achitată" << true;
        QTest::newRow("draft with series") << R"({"stare":"ciorna","serie":"CNT","total":"10.5"})"
                                           << "(ciornă) · —"
                                           << " · 10.50 RON" << false;
        QTest::newRow("collected a cent") << R"({"stare":"emisa","serie":"A","numar":"2","client_denumire":"X",
            "data_factura":"bad","total":100,"incasat":0.01,"rest":99.99})"
                                          << "A 2 · X"
                                          << " · 100.00 RON · rest 99.99" << true;
        QTest::newRow("collected under half a cent") << R"({"stare":"emisa","serie":"A","numar":3,"total":5,
            "incasat":0.004,"rest":4.996})"
                                                     << "A 3 · —"
                                                     << " · 5.00 RON" << true;
        QTest::newRow("reversal") << R"({"stare":"emisa","serie":"A","numar":4,"total":-5,"id_factura_stornata":3})"
                                  << "A 4 · —"
                                  << " · -5.00 RON · STORNO" << false;
        QTest::newRow("no state, no total") << R"({})"
                                            << "(ciornă) · —"
                                            << " · 0.00 RON" << false;
        QTest::newRow("cancelled") << R"({"stare":"anulata","achitat":1,"total":1})"
                                   << "(ciornă) · —"
                                   << " · 1.00 RON" << false;
    }
    void rowTexts()
    {
        QFETCH(QString, row);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(bool, storno);
        const json::object f = O(row);
        QCOMPARE(titluFactura(f), title);
        QCOMPARE(subtitluFactura(f), subtitle);
        QCOMPARE(sePoateStorna(f), storno);
    }

    void chips_data()
    {
        QTest::addColumn<QString>("stare");
        QTest::addColumn<CuloareStare>("colour");
        QTest::addColumn<QString>("label");
        QTest::newRow("issued") << "emisa" << CuloareStare::Verde << "emisă";
        QTest::newRow("cancelled") << "anulata" << CuloareStare::Rosu << "anulată";
        QTest::newRow("draft") << "ciorna" << CuloareStare::Portocaliu << "ciornă";
        QTest::newRow("reversed") << "stornata" << CuloareStare::Portocaliu << "stornată";
        QTest::newRow("unknown: as sent") << "altceva" << CuloareStare::Portocaliu << "altceva";
    }
    void chips()
    {
        QFETCH(QString, stare);
        QFETCH(CuloareStare, colour);
        QFETCH(QString, label);
        QCOMPARE(culoareStare(stare), colour);
        QCOMPARE(etichetaStare(stare), label);
    }

    void defaultRate_data()
    {
        QTest::addColumn<QString>("setari");
        QTest::addColumn<double>("rate");
        QTest::newRow("nine") << R"({"tva_implicit":"9"})" << 9.0;
        QTest::newRow("number") << R"({"tva_implicit":5.5})" << 5.5;
        QTest::newRow("comma") << R"({"tva_implicit":"5,5"})" << 5.5;
        QTest::newRow("missing") << R"({})" << 21.0;
        QTest::newRow("text") << R"({"tva_implicit":"nu"})" << 21.0;
    }
    void defaultRate()
    {
        QFETCH(QString, setari);
        QFETCH(double, rate);
        QCOMPARE(cotaImplicita(O(setari)), rate);
    }

    void seriesEntries_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("first");
        QTest::newRow("inactive current kept") << "OLD" << QStringList{"OLD (urm. 4)", "CNT (urm. 12)", "B (urm. 1)"} << "CNT";
        QTest::newRow("active current") << "CNT" << QStringList{"CNT (urm. 12)", "B (urm. 1)"} << "CNT";
        QTest::newRow("no current") << "" << QStringList{"CNT (urm. 12)", "B (urm. 1)"} << "CNT";
    }
    void seriesEntries()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, labels);
        QFETCH(QString, first);
        const json::array serii = A(R"([{"serie":"OLD","activ":0,"next_nr":4},{"serie":"CNT","activ":1,"next_nr":12},
                                        {"serie":"B","activ":"1x","next_nr":1},{"serie":"B","activ":1,"next_nr":1}])");
        QStringList got;
        for (const auto &e : intrariSerii(serii, current))
            got << e.eticheta;
        QCOMPARE(got, labels);
        QCOMPARE(primaSerieActiva(serii), first);
        QCOMPARE(primaSerieActiva(A(R"([{"serie":"OLD","activ":0}])")), QString());
    }

    void saveBodyInOrder()
    {
        LiniiFactura l;
        l.setCotaImplicita(9);
        l.incarca(A(R"([{"denumire":" Prânz ","um":"porție","cantitate":2,"pret_unitar":12.5,"cota_tva":9,
                         "id_elev_siiir":1234,"id_produs":5}])"));
        l.adauga();
        l.linie(1).cantitate = "2,5";
        l.linie(1).pret = "1,2";
        CorpFactura c;
        c.idFactura = 8;
        c.idClient = 3;
        c.stare = "emisa";
        c.serie = "CNT";
        c.dataFactura = " 2026-03-05 ";
        c.observatii = " obs ";
        c.linii = l.spreServer();
        QCOMPARE(QString::fromUtf8(jr::serialize(corpFactura(c))),
                 QString::fromUtf8(R"({"id_factura":8,"id_client":3,"stare":"emisa","serie":"CNT","data_factura":"2026-03-05",)"
                                   R"("data_scadenta":"","observatii":"obs","linii":[)"
                                   R"({"denumire":"Prânz","um":"porție","cantitate":"2","pret_unitar":"12.5","cota_tva":9E0,)"
                                   R"("id_elev_siiir":1234,"id_produs":5},)"
                                   R"({"denumire":"","um":"","cantitate":"2.5","pret_unitar":"1.2","cota_tva":9E0,)"
                                   R"("id_elev_siiir":0,"id_produs":0}]})"));
        c.idFactura.reset();
        QVERIFY(!corpFactura(c).contains("id_factura"));
    }

    void lineArithmetic_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal comma") << "2,5"
                                       << "10" << 21.0 << "= 30.25 RON (TVA 5.25)";
        QTest::newRow("empty price") << "1"
                                     << "" << 21.0 << "= 0.00 RON (TVA 0.00)";
        QTest::newRow("unreadable price") << "1"
                                          << "abc" << 21.0 << "= 0.00 RON (TVA 0.00)";
        QTest::newRow("a third") << "1"
                                 << "0.333" << 0.0 << "= 0.33 RON (TVA 0.00)";
        QTest::newRow("half rate") << "3"
                                   << "1,10" << 5.5 << "= 3.48 RON (TVA 0.18)";
        QTest::newRow("VAT half away from zero") << "3"
                                                 << "2,50" << 9.0 << "= 8.18 RON (TVA 0.68)";
        QTest::newRow("written half") << "1"
                                      << "134.575" << 0.0 << "= 134.58 RON (TVA 0.00)";
        QTest::newRow("too large to read") << "1e200"
                                           << "1e200" << 21.0 << "= 0.00 RON (TVA 0.00)";
    }
    void lineArithmetic()
    {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(double, rate);
        QFETCH(QString, text);
        Linie l;
        l.cantitate = qty;
        l.pret = price;
        l.cotaTva = rate;
        QCOMPARE(l.text(), text);
        // Sent as typed, the comma as a point.
        QCOMPARE(jr::text(l.spreServer(), "pret_unitar"), QString(price).replace(',', '.'));
    }

    void numberedInvoiceTexts_data()
    {
        QTest::addColumn<QString>("factura");
        QTest::addColumn<bool>("blocata");
        QTest::addColumn<QString>("numar");
        QTest::addColumn<QString>("nota");
        QTest::newRow("draft") << R"({"stare":"ciorna","serie":"CANT","numar":null})" << false << ""
                               << "";
        QTest::newRow("issued") << R"({"stare":"emisa","serie":"CANT","numar":106})" << true << "CANT 106"
                                << "Factură EMISĂ — numerotată. Nu se mai modifică: corecturile se fac prin stornare, din lista facturilor.";
        QTest::newRow("a reversal") << R"({"stare":"emisa","serie":"CANT","numar":107,"id_factura_stornata":8})" << true << "CANT 107"
                                    << "Factură de STORNARE — emisă și numerotată. Nu se mai modifică.";
        QTest::newRow("reversed") << R"({"stare":"stornata","serie":"CANT","numar":104})" << true << "CANT 104"
                                  << "Factură STORNATĂ — anulată printr-o factură de stornare. Nu se mai modifică.";
        QTest::newRow("cancelled") << R"({"stare":"anulata","serie":"A","numar":3})" << false << "A 3"
                                   << "";
    }
    void numberedInvoiceTexts()
    {
        QFETCH(QString, factura);
        const json::object f = O(factura);
        QTEST(facturaBlocata(stareFactura(f)), "blocata");
        QTEST(numarFactura(f), "numar");
        QTEST(notaFactura(f), "nota");
    }

    void issueQuestionNamesTheNumber()
    {
        const json::array serii = A(R"([{"serie":"CANT","activ":1,"next_nr":107},{"serie":"B","activ":1}])");
        QCOMPARE(intrebareEmitere(serii, "CANT"), QString("Factura primește numărul CANT 107, definitiv. După emitere nu se "
                                                          "mai modifică: corecturile se fac prin stornare."));
        QVERIFY(intrebareEmitere(serii, "B").startsWith("Factura primește următorul număr din seria B,"));
    }

    void totalsAreSumsOfLines()
    {
        // 20 × 12.50 and 3 × 2,50 at 9 %: each line rounded as printed.
        LiniiFactura l;
        l.setCota(9);
        l.incarca({});
        l.adauga();
        l.linie(0).cantitate = "20";
        l.linie(0).pret = "12.50";
        l.linie(1).cantitate = "3";
        l.linie(1).pret = "2,50";
        Totaluri t = l.totaluri();
        QCOMPARE(textBani(t.faraTva), QString("257.50"));
        QCOMPARE(textBani(t.tva), QString("23.18"));
        QCOMPARE(textBani(t.total()), QString("280.68"));
        // Three thirds print 0.33 each: the invoice sums what it prints.
        l.setCota(0);
        l.linie(0).cantitate = l.linie(1).cantitate = "1";
        l.linie(0).pret = l.linie(1).pret = "0.333";
        l.adauga();
        l.linie(2).pret = "0.333";
        QCOMPARE(l.linie(2).text(), QString("= 0.33 RON (TVA 0.00)"));
        QCOMPARE(textBani(l.totaluri().total()), QString("0.99"));
    }

    void randomInvoicesAddUp()
    {
        // Quantities in thousandths, prices in bani, the five rates: every
        // line is checked against whole-number arithmetic and the totals
        // against the sums of what the lines show.
        QRandomGenerator gen(20261228);
        const QList<int> rates{21, 11, 9, 5, 0};
        auto half = [](qint64 num, qint64 den) { // num / den, a half away from zero
            const qint64 a = num < 0 ? -num : num;
            const qint64 q = a / den + ((a % den) * 2 >= den ? 1 : 0);
            return num < 0 ? -q : q;
        };
        auto shown = [](const QString &text, int part) {
            static const QRegularExpression re(QStringLiteral("^= (-?[0-9]+\\.[0-9]{2}) RON \\(TVA (-?[0-9]+\\.[0-9]{2})\\)$"));
            const QRegularExpressionMatch m = re.match(text);
            return m.hasMatch() ? qRound64(m.captured(part).toDouble() * 100) : qint64(-1);
        };
        for (int n = 0; n < 2000; ++n) {
            LiniiFactura l;
            const int rate = rates.at(int(gen.bounded(rates.size())));
            l.setCota(rate);
            l.incarca({});
            const int lines = 1 + int(gen.bounded(6));
            qint64 fara = 0, tva = 0, sumShown = 0, tvaShown = 0;
            for (int i = 0; i < lines; ++i) {
                if (i)
                    l.adauga();
                const qint64 q = 1 + gen.bounded(100000); // 0.001 … 100
                const qint64 p = 1 + gen.bounded(500000); // 0.01 … 5000
                l.linie(i).cantitate = QString::number(q / 1000) + ',' + QString::number(q % 1000).rightJustified(3, '0');
                l.linie(i).pret = QString::number(p / 100) + '.' + QString::number(p % 100).rightJustified(2, '0');
                const qint64 v = half(q * p, 1000);
                const qint64 t = half(v * rate, 100);
                QCOMPARE(l.linie(i).vfara(), v);
                QCOMPARE(l.linie(i).vtva(), t);
                fara += v;
                tva += t;
                sumShown += shown(l.linie(i).text(), 1);
                tvaShown += shown(l.linie(i).text(), 2);
            }
            const Totaluri tot = l.totaluri();
            QCOMPARE(tot.faraTva, fara);
            QCOMPARE(tot.tva, tva);
            QCOMPARE(tot.total(), sumShown);
            QCOMPARE(tot.tva, tvaShown);
            QVERIFY(!l.refuz());
        }
    }

    void unreadableRefused_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refuz");
        QTest::newRow("word quantity") << "abc"
                                       << "10"
                                       << "Linia 1: cantitatea „abc\" nu este un număr.";
        QTest::newRow("exponent price") << "1"
                                        << "1e200"
                                        << "Linia 1: prețul „1e200\" nu este un număr.";
        QTest::newRow("grouped price") << "1"
                                       << "4.567,50"
                                       << "Linia 1: prețul „4.567,50\" nu este un număr.";
        QTest::newRow("too large") << "999999999999"
                                   << "999999999999"
                                   << "Linia 1: valoarea este prea mare.";
        QTest::newRow("empty price stays the server's") << "1"
                                                        << ""
                                                        << "";
        QTest::newRow("comma quantity") << "2,5"
                                        << "10"
                                        << "";
    }
    void unreadableRefused()
    {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, refuz);
        LiniiFactura l;
        l.incarca({});
        l.linie(0).cantitate = qty;
        l.linie(0).pret = price;
        QCOMPARE(l.refuz().value_or(QString()), refuz);
    }

    void storedRatesKept()
    {
        // A mixed-rate invoice keeps each line's rate until a rate is chosen.
        LiniiFactura l;
        l.incarca(A(R"([{"cota_tva":9,"pret_unitar":100},{"cota_tva":21,"pret_unitar":100},{"pret_unitar":"x"}])"));
        QCOMPARE(l.linie(0).cotaTva, 9.0);
        QCOMPARE(l.linie(1).cotaTva, 21.0);
        QCOMPARE(l.linie(2).cotaTva, 21.0); // none stored: the invoice's
        QCOMPARE(l.linie(2).pret, QString("x"));
        QCOMPARE(textBani(l.totaluri().tva), QString("30.00"));
        l.setCota(5);
        for (const Linie &x : l.linii())
            QCOMPARE(x.cotaTva, 5.0);
    }

    void storedLineDefaults()
    {
        LiniiFactura l;
        l.incarca(A(R"([{}])"));
        const Linie &x = l.linie(0);
        QCOMPARE(x.cantitate, QString("1"));
        QCOMPARE(x.pret, QString("0"));
        QVERIFY(!x.idProdus && !x.idElevSiiir);
    }

    void deletingTheLastLineLeavesOne()
    {
        LiniiFactura l;
        l.setCotaImplicita(9);
        l.incarca({});
        QCOMPARE(l.count(), 1);
        l.linie(0).denumire = "x";
        l.sterge(0);
        QCOMPARE(l.count(), 1);
        QCOMPARE(l.linie(0).denumire, QString());
        QCOMPARE(l.linie(0).cantitate, QString("1"));
        QCOMPARE(l.linie(0).cotaTva, 9.0);
    }

    void productChoice_data()
    {
        QTest::addColumn<QString>("produs");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<qint64>("id");
        QTest::newRow("whole price") << R"({"id_produs":4,"denumire":"Prânz","um":"porție","pret":10,"cota_tva":9})"
                                     << "Prânz"
                                     << "10.0" << qint64(4);
        QTest::newRow("text price") << R"({"id_produs":"5","denumire":"Cină","pret":"12.5"})"
                                    << "Cină"
                                    << "12.5" << qint64(5);
        QTest::newRow("no name, bad price") << R"({"id_produs":6,"pret":"x"})"
                                            << "vechi"
                                            << "0.0" << qint64(6);
    }
    void productChoice()
    {
        QFETCH(QString, produs);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(qint64, id);
        Linie l;
        l.denumire = "vechi";
        l.cantitate = "3";
        l.cotaTva = 21;
        l.alegeProdus(O(produs));
        QCOMPARE(l.denumire, name);
        QCOMPARE(l.pret, price);
        QCOMPARE(l.idProdus, std::optional<qint64>(id));
        QCOMPARE(l.cantitate, QString("3"));
        QCOMPARE(l.cotaTva, 21.0);
        l.idProdus.reset(); // detached
        QCOMPARE(jr::toInt(l.spreServer(), "id_produs", -1), qint64(0));
        QCOMPARE(l.denumire, name);
    }

    void rateTexts_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("21.0") << 21.0 << "21";
        QTest::newRow("5.5") << 5.5 << "5.5";
        QTest::newRow("0") << 0.0 << "0";
    }
    void rateTexts()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(cotaText(rate), text);
    }

    void xmlNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "/tmp/factura"
                                      << "/tmp/factura.xml";
        QTest::newRow("upper case") << "/tmp/F.XML"
                                    << "/tmp/F.XML";
        QTest::newRow("other") << "/tmp/f.txt"
                               << "/tmp/f.txt.xml";
    }
    void xmlNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(cuExtensieXml(chosen), written);
        QCOMPARE(numeXmlSugerat(O(R"({"fisier":"CNT_7.xml"})")), QString("CNT_7.xml"));
        QCOMPARE(numeXmlSugerat(O(R"({})")), QString("efactura.xml"));
    }

    void saveMessage()
    {
        QCOMPARE(mesajSalvata(O(R"({"serie":"CNT","numar":7})")), QString("Factură salvată CNT 7."));
        QCOMPARE(mesajSalvata(O(R"({"serie":"CNT"})")), QString("Factură salvată."));
    }

    void pdfColumns_data()
    {
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QString>("linii");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("rate");
        const QString base = R"("serie":"CNT","numar":7,"data_factura":"2026-03-05","client_denumire":"Pop Ion")";
        QTest::newRow("vat") << "{" + base + R"(,"total_fara_tva":100,"total_tva":21,"total":121})"
                             << R"([{"denumire":"Prânz","um":"porție","cantitate":2,"pret_unitar":50,
                                    "valoare_fara_tva":100,"valoare_tva":21,"cota_tva":21.0}])"
                             << true << "21";
        QTest::newRow("reversal") << "{" + base + R"(,"total_fara_tva":-100,"total_tva":-21,"total":-121})"
                                  << R"([{"denumire":"Prânz","cantitate":-2,"pret_unitar":50,
                                         "valoare_fara_tva":-100,"valoare_tva":-21,"cota_tva":"21.00"}])"
                                  << true << "21";
        QTest::newRow("half rate") << "{" + base + R"(,"total_tva":0.55,"total":10.55})"
                                   << R"([{"cantitate":1,"pret_unitar":10,"cota_tva":5.5}])" << true << "5.5";
        QTest::newRow("no vat") << "{" + base + R"(,"total_tva":0,"total":30})"
                                << R"([{"denumire":"Masă","cantitate":3,"valoare_fara_tva":30,"cota_tva":0}])" << false << "0";
        QTest::newRow("no lines") << "{" + base + "}"
                                  << "[]" << false << "0";
    }
    void pdfColumns()
    {
        QFETCH(QString, factura);
        QFETCH(QString, linii);
        QFETCH(bool, vat);
        QFETCH(QString, rate);
        const QByteArray bytes = CantinaFacturaPdf::genereaza(O(factura), "Ana Pop", A(linii), O(R"({})"));
        keep(QStringLiteral("factura_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'), bytes);
        PdfReader pdf(bytes);
        QCOMPARE(pdf.pages(), 1);
        QVERIFY(qAbs(pdf.size(0).width() - 595.28) < 1);
        const QString t = pdf.flat(0);
        QVERIFY2(t.contains("FACTURA"), qPrintable(t));
        QVERIFY2(t.contains("Seria CNT Nr. 7 din 05/03/2026"), qPrintable(t));
        QVERIFY(!t.contains("Scadența"));
        QVERIFY2(t.contains("Cota TVA " + rate + "%"), qPrintable(t));
        QCOMPARE(t.contains("Valoare TVA"), vat);
        QCOMPARE(t.contains("Preț fără TVA"), vat);
        QCOMPARE(t.contains("Preț unitar"), !vat);
        QCOMPARE(t.contains("Total TVA"), vat);
        QVERIFY(t.contains("Total factură"));
        QVERIFY(t.contains("Întocmit de: Ana Pop"));
        QVERIFY(t.contains("Factura este valabilă fără semnătură și ștampilă, conform art. 319 alin. 29 din legea "
                           "227/2015"));
        // One form each: dates with slashes, amounts with a point and "Lei"; one page has no number.
        static const QRegularExpression dotted(QStringLiteral("\\d{2}\\.\\d{2}\\.\\d{4}")),
            comma(QStringLiteral("\\d,\\d{2}\\b"));
        QVERIFY(!t.contains(dotted));
        QVERIFY(!t.contains(comma));
        QVERIFY(!t.contains("RON"));
        QVERIFY(!t.contains("Pagina"));
    }

    void pdfParties_data()
    {
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("person") << R"({"client_tip":"PF","client_cnp":"5010101123456","client_cui":"RO1",
                                       "client_reg_com":"J1/1/2000","data_scadenta":"2026-04-05"})"
                                << QStringList{"CNP: 5010101123456", "Țara: România", "Scadența: 05/04/2026", "Seria - Nr. -"}
                                << QStringList{"CIF: RO1", "Reg. com.:", "Întocmit de:"};
        QTest::newRow("company") << R"({"client_tip":"PJ","client_cnp":"5010101123456","client_cui":"RO1",
                                        "client_reg_com":"J1/1/2000","client_adresa":"Str. A 1"})"
                                 << QStringList{"CIF: RO1", "Reg. com.: J1/1/2000", "Adresa: Str. A 1", "Țara: România"}
                                 << QStringList{"CNP:", "Întocmit de:"};
    }
    void pdfParties()
    {
        QFETCH(QString, factura);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The supplier has a city but no address: no "Adresa:" line of its own.
        const json::object setari = O(R"({"furnizor_denumire":"Liceul Demo","furnizor_cui":"4353467",
                                          "furnizor_oras":"Iași","furnizor_iban":"RO49AAAA1B31007593840000"})");
        const QString t = PdfReader(CantinaFacturaPdf::genereaza(O(factura), "", {}, setari)).flat(0);
        for (const QString &p : present)
            QVERIFY2(t.contains(p), qPrintable(p + " in " + t));
        for (const QString &a : absent)
            QVERIFY2(!t.contains(a), qPrintable(a + " in " + t));
        QVERIFY(t.contains("CIF: 4353467"));
        QCOMPARE(t.count("Adresa:"), factura.contains("client_adresa") ? 1 : 0);
        QVERIFY(!t.contains("Iași"));
    }

    void pdfLongInvoiceGoesOn()
    {
        json::array linii;
        for (int i = 1; i <= 80; ++i)
            linii.push_back(O(QString(R"({"denumire":"Porție %1","cantitate":1,"pret_unitar":10,
                                          "valoare_fara_tva":10,"valoare_tva":2.1,"cota_tva":21})")
                                  .arg(i)));
        const QByteArray bytes = CantinaFacturaPdf::genereaza(O(R"({"total_tva":168,"total":968})"), "Ana", linii,
                                                              O(R"({"furnizor_denumire":"Liceul Demo"})"));
        keep(QStringLiteral("factura_lunga"), bytes);
        PdfReader pdf(bytes);
        QVERIFY2(pdf.pages() >= 2, qPrintable(QString::number(pdf.pages())));
        const QString last = pdf.flat(pdf.pages() - 1);
        QVERIFY(last.contains("Porție 80"));
        QVERIFY(last.contains("Denumire")); // the header again
        QVERIFY(last.contains("Total factură 968.00 Lei"));
        QVERIFY(last.contains("Întocmit de: Ana"));
        QVERIFY(!pdf.flat(0).contains("Total factură"));
        QCOMPARE(occurrences(pdf.all(), "Porție 1 "), 1);
        for (int p = 0; p < pdf.pages(); ++p) {
            QVERIFY(pdf.flat(p).contains("Denumire U.M. Cant."));
            QVERIFY2(pdf.flat(p).endsWith(QStringLiteral("Pagina %1 / %2").arg(p + 1).arg(pdf.pages())),
                     qPrintable(pdf.flat(p).right(60)));
        }
    }
};

QTEST_MAIN(TestCantinaFacturi)
#include "test_cantina_facturi.moc"
