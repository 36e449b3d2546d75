// The canteen's menu rules and notice board, headless: the ticks as an
// ordered set with the total over the catalogue (ids no longer listed count
// nothing), the menu rows and the delete question's label, the save map in
// order, the 2 MiB act bound, the stored act's file name, the new component
// and the price dialog's refusals and maps, the history rows with the
// current mark, the catalogue model; the notice board read back through
// Qt PDF (heading and its fallbacks, titles, lines, totals, the empty day,
// the signatures, a long day over two pages).
#include "core/json/json_read.h"
#include "modules/cantina/cantina_avizier_pdf.h"
#include "modules/cantina/cantina_componente_model.h"
#include "modules/cantina/cantina_meniu.h"
#include "modules/cantina/cantina_valori.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

json::value J(const QString &s) { return *jr::parse(s.toUtf8()); }
json::object O(const QString &s) { return J(s).as_object(); }
QList<json::object> L(const QString &s) { return jr::objects(J(s).as_array()); }
QString S(const json::value &v) { return QString::fromUtf8(jr::serialize(v)); }

const char *kCatalog = R"([{"id_componenta":1,"denumire":"Supă","um":"porție","pret_curent":"4.50"},
                           {"id_componenta":2,"denumire":"Pâine","um":"","pret_curent":0.5},
                           {"id_componenta":"3","denumire":"Apă","pret_curent":"gratis"},
                           {"id_componenta":4,"denumire":"Desert","um":"buc","pret_curent":3.25}])";

void keep(const QString &name, const QByteArray &bytes)
{
    const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QFile f(dir + u'/' + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    // And its pages at 60 dpi, to look at.
    PdfReader pdf(bytes);
    for (int p = 0; p < pdf.pages(); ++p)
        pdf.render(p, 60.0 / 72).save(dir + u'/' + name + QStringLiteral("-%1.png").arg(p + 1));
}

} // namespace

class TestCantinaMeniu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // "+n" ticks, "-n" unticks, "~n" toggles; the ids in order and the total.
    void ticks_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("total");
        QTest::newRow("none") << QStringList{} << QList<qint64>{} << "0.00";
        QTest::newRow("in tick order") << QStringList{"+4", "+1", "+2"} << QList<qint64>{4, 1, 2} << "8.25";
        QTest::newRow("ticked twice counts once") << QStringList{"+1", "+1"} << QList<qint64>{1} << "4.50";
        QTest::newRow("unticked and ticked again goes last")
            << QStringList{"+1", "+2", "+4", "-1", "+1"} << QList<qint64>{2, 4, 1} << "8.25";
        QTest::newRow("toggle") << QStringList{"~2", "~4", "~2"} << QList<qint64>{4} << "3.25";
        QTest::newRow("unreadable price counts 0") << QStringList{"+3", "+2"} << QList<qint64>{3, 2} << "0.50";
        QTest::newRow("id no longer listed counts nothing") << QStringList{"+99", "+1"} << QList<qint64>{99, 1} << "4.50";
        QTest::newRow("removing an absent id") << QStringList{"-7", "+2"} << QList<qint64>{2} << "0.50";
    }
    void ticks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, total);
        Cantina::Bifate b;
        for (const QString &s : steps) {
            const qint64 id = s.mid(1).toLongLong();
            if (s.startsWith(u'+'))
                b.add(id);
            else if (s.startsWith(u'-'))
                b.remove(id);
            else
                b.toggle(id);
        }
        QCOMPARE(b.ids(), ids);
        for (qint64 id : ids)
            QVERIFY(b.contains(id));
        QCOMPARE(Cantina::textBani(Cantina::totalMeniu(L(QString::fromUtf8(kCatalog)), b)), total);
    }

    // The editor's catalogue: rows, checks, the ticks surviving a reload.
    void catalogueModel()
    {
        CantinaComponenteModel m;
        QSignalSpy changed(&m, &CantinaComponenteModel::bifateChanged);
        m.setComponente(J(QString::fromUtf8(kCatalog)).as_array());
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(m.index(0).data().toString(), QStringLiteral("Supă (porție)"));
        QCOMPARE(m.index(1).data().toString(), QStringLiteral("Pâine"));
        QCOMPARE(m.index(2).data(CantinaComponenteModel::PriceRole).toString(), QStringLiteral("0.00 Lei"));
        QCOMPARE(m.index(3).data(CantinaComponenteModel::PriceRole).toString(), QStringLiteral("3.25 Lei"));
        m.comuta(3);
        m.comuta(0);
        QVERIFY(m.setData(m.index(1), Qt::Checked, Qt::CheckStateRole));
        m.comuta(3);
        QCOMPARE(m.bifate().ids(), (QList<qint64>{1, 2}));
        QCOMPARE(m.index(0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m.index(3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(Cantina::textBani(m.total()), QStringLiteral("5.00"));
        QCOMPARE(m.total(), Cantina::totalMeniu(m.componente(), m.bifate()));
        // A reload without component 1: still ticked, counting nothing.
        m.setComponente(J(R"([{"id_componenta":2,"denumire":"Pâine","pret_curent":0.6}])").as_array());
        QCOMPARE(m.bifate().ids(), (QList<qint64>{1, 2}));
        QCOMPARE(Cantina::textBani(m.total()), QStringLiteral("0.60"));
        QCOMPARE(m.total(), Cantina::totalMeniu(m.componente(), m.bifate()));
        QCOMPARE(changed.count(), 6);
    }

    void menuRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("label");
        QTest::newRow("full") << R"({"id_meniu":1,"data":"2025-03-28","titlu":"Meniul zilei","nr_componente":5,"total":"19.75"})"
                              << "28.03.2025 · Meniul zilei"
                              << "5 componente"
                              << "19.75 Lei"
                              << "Meniul zilei";
        QTest::newRow("no title") << R"({"data":"2025-03-07","titlu":"","nr_componente":"3","total":7.7})"
                                  << "07.03.2025"
                                  << "3 componente"
                                  << "7.70 Lei"
                                  << "din 07.03.2025";
        QTest::newRow("one component") << R"({"data":"2025-03-07","nr_componente":1})"
                                       << "07.03.2025"
                                       << "1 componentă"
                                       << "0.00 Lei"
                                       << "din 07.03.2025";
        QTest::newRow("twenty components") << R"({"data":"2025-03-07","nr_componente":20})"
                                           << "07.03.2025"
                                           << "20 de componente"
                                           << "0.00 Lei"
                                           << "din 07.03.2025";
        QTest::newRow("nothing") << R"({})"
                                 << ""
                                 << "0 componente"
                                 << "0.00 Lei"
                                 << "din ";
        QTest::newRow("date-time") << R"({"data":"2025-03-07 12:00:00","total":"x"})"
                                   << "07.03.2025"
                                   << "0 componente"
                                   << "0.00 Lei"
                                   << "din 07.03.2025";
    }
    void menuRows()
    {
        QFETCH(QString, row);
        const json::object m = O(row);
        QTEST(Cantina::meniuTitlu(m), "title");
        QTEST(Cantina::meniuSubtitlu(m), "subtitle");
        QTEST(Cantina::meniuTotal(m), "total");
        QTEST(Cantina::etichetaStergere(m), "label");
    }

    void deleteQuestion()
    {
        QCOMPARE(Cantina::textStergere(QStringLiteral("din 07.03.2025")),
                 QStringLiteral("Meniul „din 07.03.2025\" și TOATĂ compunerea lui (legăturile la componente) vor fi "
                                "șterse DEFINITIV.\n\nComponentele rămân în nomenclator (sunt refolosibile). Acțiunea NU "
                                "poate fi anulată.\n\nEști sigur?"));
    }

    void saveMap_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("act");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new menu") << false << false << R"({"data":"2025-03-28","titlu":"Meniul zilei","observatii":"","ca_nr":"12","ca_data":"","componente":[4,1,2]})";
        QTest::newRow("stored menu") << true << false << R"({"id_meniu":7,"data":"2025-03-28","titlu":"Meniul zilei","observatii":"Porții mici","ca_nr":"12","ca_data":"2025-01-10","componente":[4,1,2]})";
        QTest::newRow("new menu with act")
            << false << true
            << R"({"data":"2025-03-28","titlu":"Meniul zilei","observatii":"","ca_nr":"12","ca_data":"","act_base64":"JVBERi0=","act_nume":"hot.pdf","act_mime":"application/pdf","componente":[4,1,2]})";
        QTest::newRow("stored menu with act")
            << true << true
            << R"({"id_meniu":7,"data":"2025-03-28","titlu":"Meniul zilei","observatii":"Porții mici","ca_nr":"12","ca_data":"2025-01-10","act_base64":"JVBERi0=","act_nume":"hot.pdf","act_mime":"application/pdf","componente":[4,1,2]})";
    }
    void saveMap()
    {
        QFETCH(bool, stored);
        QFETCH(bool, act);
        Cantina::MeniuTastat t;
        t.data = QStringLiteral("2025-03-28");
        t.titlu = QStringLiteral("  Meniul zilei ");
        t.caNr = QStringLiteral(" 12 ");
        t.componente = {4, 1, 2};
        if (stored) {
            t.idMeniu = 7;
            t.continut = QStringLiteral("  Porții mici\n");
            t.caData = QStringLiteral("2025-01-10");
        }
        if (act) {
            t.actBase64 = QStringLiteral("JVBERi0=");
            t.actNume = QStringLiteral("hot.pdf");
        }
        QTEST(S(Cantina::meniuDeSalvat(t)), "expected");
    }

    void actBound_data()
    {
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << qsizetype(0) << true;
        QTest::newRow("exactly 2 MiB") << qsizetype(2097152) << true;
        QTest::newRow("one byte more") << qsizetype(2097153) << false;
    }
    void actBound()
    {
        QFETCH(qsizetype, bytes);
        QTEST(Cantina::actPrimit(bytes), "accepted");
    }

    void actName_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("name");
        QTest::newRow("no name") << "{}"
                                 << "act_meniu.pdf";
        QTest::newRow("empty name") << R"({"fisier":""})"
                                    << "act_meniu.pdf";
        QTest::newRow("blanks") << R"({"fisier":"Act meniu 1.pdf"})"
                                << "Act_meniu_1.pdf";
        QTest::newRow("diacritics") << R"({"fisier":"Hotărâre CA nr 12.pdf"})"
                                    << "Hotărâre_CA_nr_12.pdf";
        QTest::newRow("upper-case extension") << R"({"fisier":"ACT.PDF"})"
                                              << "ACT.PDF";
        QTest::newRow("another extension") << R"({"fisier":"act.html"})"
                                           << "act.html.pdf";
        QTest::newRow("no extension") << R"({"fisier":"hotarare"})"
                                      << "hotarare.pdf";
        QTest::newRow("dots only") << R"({"fisier":".."})"
                                   << "_...pdf";
    }
    void actName()
    {
        QFETCH(QString, reply);
        QTEST(Cantina::numeAct(O(reply)), "name");
    }

    // Name, unit and price as typed: the map, the first price, or the refusal.
    void newComponent_data()
    {
        QTest::addColumn<QString>("den");
        QTest::addColumn<QString>("um");
        QTest::addColumn<QString>("pret");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("decimal comma") << " Supă de legume "
                                       << " porție "
                                       << "12,5"
                                       << R"({"denumire":"Supă de legume","um":"porție"})"
                                       << "12.50"
                                       << "";
        QTest::newRow("no price") << "Pâine"
                                  << ""
                                  << ""
                                  << R"({"denumire":"Pâine","um":""})"
                                  << ""
                                  << "";
        QTest::newRow("zero") << "Pâine"
                              << ""
                              << "0"
                              << R"({"denumire":"Pâine","um":""})"
                              << ""
                              << "";
        QTest::newRow("negative") << "Pâine"
                                  << ""
                                  << "-2"
                                  << R"({"denumire":"Pâine","um":""})"
                                  << ""
                                  << "";
        QTest::newRow("blank price") << "Pâine"
                                     << "felie"
                                     << "  "
                                     << R"({"denumire":"Pâine","um":"felie"})"
                                     << ""
                                     << "";
        QTest::newRow("unreadable price") << "Pâine"
                                          << ""
                                          << "doi lei"
                                          << ""
                                          << ""
                                          << "Prețul nu este un număr valid.";
        QTest::newRow("thousands") << "Pâine"
                                   << ""
                                   << "1.234,50"
                                   << ""
                                   << ""
                                   << "Prețul nu este un număr valid.";
        QTest::newRow("no name") << "   "
                                 << "buc"
                                 << "3"
                                 << ""
                                 << ""
                                 << "Denumirea e obligatorie.";
    }
    void newComponent()
    {
        QFETCH(QString, den);
        QFETCH(QString, um);
        QFETCH(QString, pret);
        QFETCH(QString, map);
        QFETCH(QString, first);
        const Cantina::ComponentaNoua n = Cantina::componentaNoua(den, um, pret);
        QCOMPARE(n.componenta ? S(*n.componenta) : QString(), map);
        QCOMPARE(n.pret ? Cantina::bani(*n.pret) : QString(), first);
        QTEST(n.refuz, "refusal");
    }

    void firstPrice()
    {
        QCOMPARE(S(Cantina::pretInitial(31, 12.5, QStringLiteral("2025-03-28"))),
                 QStringLiteral(R"({"id_componenta":31,"pret":1.25E1,"data_aplicare":"2025-03-28"})"));
    }

    void priceSave_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("pret");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new") << ""
                             << "4,75"
                             << " 2025-03-28 "
                             << R"({"id_componenta":5,"pret":4.75E0,"data_aplicare":"2025-03-28"})"
                             << "";
        QTest::newRow("edited") << R"({"id_cpret":"12","pret":4,"data_aplicare":"2024-09-02"})"
                                << "4.2"
                                << "2025-01-13"
                                << R"({"id_componenta":5,"id_cpret":12,"pret":4.2E0,"data_aplicare":"2025-01-13"})"
                                << "";
        QTest::newRow("record without id") << R"({"pret":4})"
                                           << "4"
                                           << "2025-01-13"
                                           << R"({"id_componenta":5,"pret":4E0,"data_aplicare":"2025-01-13"})"
                                           << "";
        QTest::newRow("zero is a price") << ""
                                         << "0"
                                         << "2025-01-13"
                                         << R"({"id_componenta":5,"pret":0E0,"data_aplicare":"2025-01-13"})"
                                         << "";
        QTest::newRow("empty") << ""
                               << " "
                               << "2025-01-13"
                               << ""
                               << "Prețul e obligatoriu.";
        QTest::newRow("unreadable") << R"({"id_cpret":12})"
                                    << "patru"
                                    << "2025-01-13"
                                    << ""
                                    << "Prețul nu este un număr valid.";
    }
    void priceSave()
    {
        QFETCH(QString, record);
        QFETCH(QString, pret);
        QFETCH(QString, data);
        const std::optional<json::object> rec = record.isEmpty() ? std::nullopt : std::optional(O(record));
        const Cantina::Cerere c = Cantina::pretDeSalvat(5, rec ? &*rec : nullptr, pret, data);
        QTEST(c.map ? S(*c.map) : QString(), "map");
        QTEST(c.refuz, "refusal");
    }

    void priceRows_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("text");
        QTest::newRow("current") << R"({"pret":"4.5","data_aplicare":"2025-01-13"})" << true << "4.50 Lei · de la 13.01.2025  (curent)";
        QTest::newRow("older") << R"({"pret":4,"data_aplicare":"2024-09-02"})" << false << "4.00 Lei · de la 02.09.2024";
        QTest::newRow("unreadable") << R"({"pret":"x","data_aplicare":"?"})" << false << "0.00 Lei · de la ";
    }
    void priceRows()
    {
        QFETCH(QString, record);
        QFETCH(bool, current);
        QTEST(Cantina::pretRand(O(record), current), "text");
    }

    void boardHeading_data()
    {
        QTest::addColumn<QString>("antet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own heading") << R"({"denumire":"Liceul Demo","adresa":"Str. Mică 2","cif":"456","director":"Prof. Ana Pop","telefon":"0234"})"
                                     << R"({"denumire":"Liceul Demo","adresa":"Str. Mică 2","cif":"456","director":"Prof. Ana Pop"})";
        QTest::newRow("empty heading") << R"({"denumire":"","adresa":""})"
                                       << R"({"denumire":"Cantina Liceului","adresa":"Str. Mare 1","cif":"RO123","director":""})";
        QTest::newRow("no heading") << "{}"
                                    << R"({"denumire":"Cantina Liceului","adresa":"Str. Mare 1","cif":"RO123","director":""})";
    }
    void boardHeading()
    {
        QFETCH(QString, antet);
        const json::object setari = O(R"({"furnizor_denumire":"Cantina Liceului","furnizor_adresa":"Str. Mare 1","furnizor_cui":"RO123"})");
        QTEST(S(CantinaAvizierPdf::antet(O(antet), setari)), "expected");
    }

    // The page read back: what it must hold and what it must not.
    void board_data()
    {
        QTest::addColumn<QString>("antet");
        QTest::addColumn<QString>("menus");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("two menus") << R"({"denumire":"Liceul Demo","adresa":"Str. Mică 2","cif":"456","director":"Prof. Ana Pop"})"
                                   << R"([{"meniu":{"titlu":"Meniul zilei"},"componente":[{"denumire":"Supă","um":"porție","pret":"4.5"},{"denumire":"Pâine","um":"","pret":0.5}],"total":"5"},
                  {"meniu":{"titlu":""},"componente":[{"denumire":"Desert","um":"buc","pret":"x"}]}])"
                                   << QStringList{"Liceul Demo",
                                                  "Str. Mică 2 · CUI 456",
                                                  "AVIZIER CANTINĂ",
                                                  "Data: 28.03.2025",
                                                  "Meniul zilei",
                                                  "Supă (porție)",
                                                  "4.50 Lei",
                                                  "Pâine 0.50 Lei",
                                                  "TOTAL MENIU 5.00 Lei",
                                                  "Meniu Desert (buc) 0.00 Lei",
                                                  "TOTAL MENIU 0.00 Lei",
                                                  "Contabil,",
                                                  "Director,",
                                                  "Prof. Ana Pop",
                                                  "...................."}
                                   << QStringList{"niciun meniu", "Pâine ()"};
        QTest::newRow("empty day") << R"({"denumire":"Cantina Liceului","adresa":"","cif":"RO123","director":""})"
                                   << "[]"
                                   << QStringList{"Cantina Liceului", "AVIZIER CANTINĂ", "Data: 28.03.2025",
                                                  "— niciun meniu pentru această zi —",
                                                  "Contabil, .................... Director, ...................."}
                                   << QStringList{"CUI", "TOTAL MENIU"};
        QTest::newRow("address without a code") << R"({"denumire":"Liceul Demo","adresa":"Str. Mică 2","cif":"","director":""})"
                                                << "[]" << QStringList{"Str. Mică 2"} << QStringList{"CUI"};
    }
    void board()
    {
        QFETCH(QString, antet);
        QFETCH(QString, menus);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QByteArray bytes = CantinaAvizierPdf::genereaza(QStringLiteral("2025-03-28"), L(menus), O(antet));
        keep(QStringLiteral("avizier_%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')), bytes);
        PdfReader pdf(bytes);
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 1);
        QCOMPARE(pdf.size(0).toSize(), QSize(595, 842));
        QVERIFY(pdf.meta(QPdfDocument::MetaDataField::Title).isEmpty());
        const QString all = pdf.all();
        for (const QString &t : present)
            QVERIFY2(all.contains(t), qPrintable(t + QStringLiteral(" in ") + all));
        for (const QString &t : absent)
            QVERIFY2(!all.contains(t), qPrintable(t + QStringLiteral(" in ") + all));
    }

    // Menus that do not fit one page go on over the next; the signatures stand once, on the last.
    void longDaySpansPages()
    {
        QString menus = QStringLiteral("[");
        for (int m = 1; m <= 6; ++m) {
            menus += QStringLiteral(R"({"meniu":{"titlu":"Meniul %1"},"total":%1,"componente":[)").arg(m);
            for (int c = 1; c <= 8; ++c)
                menus += QStringLiteral(R"({"denumire":"Fel %1.%2","um":"porție","pret":1},)").arg(m).arg(c);
            menus.chop(1);
            menus += QStringLiteral("]},");
        }
        menus.chop(1);
        menus += u']';
        const QByteArray bytes = CantinaAvizierPdf::genereaza(QStringLiteral("2025-03-28"), L(menus),
                                                              O(R"({"denumire":"Liceul Demo","director":"Prof. Ana Pop"})"));
        keep(QStringLiteral("avizier_lung.pdf"), bytes);
        PdfReader pdf(bytes);
        QCOMPARE(pdf.pages(), 2);
        const QString all = pdf.all();
        for (int m = 1; m <= 6; ++m) {
            QVERIFY2(all.contains(QStringLiteral("Meniul %1").arg(m)), qPrintable(all));
            QVERIFY(all.contains(QStringLiteral("Fel %1.8 (porție) 1.00 Lei").arg(m)));
        }
        QCOMPARE(occurrences(all, QStringLiteral("TOTAL MENIU")), 6);
        QVERIFY(!pdf.flat(0).contains(QStringLiteral("Contabil,")));
        QVERIFY(pdf.flat(1).contains(QStringLiteral("Contabil,")));
        QVERIFY(pdf.flat(1).contains(QStringLiteral("Prof. Ana Pop")));
        // A menu is not cut between the pages.
        for (int p = 0; p < 2; ++p) {
            const QString page = pdf.flat(p);
            QCOMPARE(occurrences(page, QStringLiteral("Meniul ")), occurrences(page, QStringLiteral("TOTAL MENIU")));
        }
    }

    void menuWithoutItsRecordFails()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 CantinaAvizierPdf::genereaza(QStringLiteral("2025-03-28"), L(R"([{"meniu":[1]}])"), {}));
    }
};

QTEST_MAIN(TestCantinaMeniu)
#include "test_cantina_meniu.moc"
