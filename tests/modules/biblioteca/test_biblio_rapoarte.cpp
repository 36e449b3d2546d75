// The library's report writers and catalogue cards, read back: the workbook
// through the XLSX reader (sheet name, headings, typed cells), the table PDF
// and the cards through Qt PDF (pages, repeated heading, footers, column
// shares, card texts and cuts); and the request parameters per report type.
#include "core/json/json_read.h"
#include "documents/xlsx/xlsx_reader.h"
#include "modules/biblioteca/biblio_fise_catalog_pdf_service.h"
#include "modules/biblioteca/biblio_rapoarte.h"
#include "modules/biblioteca/biblio_raport_excel_service.h"
#include "modules/biblioteca/biblio_raport_pdf_service.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QTest>

using namespace BiblioRapoarte;

namespace {

// Meant for literals in this file: the parse result is dereferenced unchecked, so the text must be
// valid JSON.
json::value J(const char *s) { return *jr::parse(QByteArray(s)); }
json::array A(const char *s) { return J(s).as_array(); }

// Inventory numbers run from 1001 and titles from 1, so the last title tells whether all n rows
// were written. The price is text with a decimal comma.
json::array rows(int n)
{
    json::array a;
    for (int i = 1; i <= n; ++i)
        a.push_back(json::object{{"inventar", QString::number(1000 + i).toStdString()},
                                 {"titlu", QStringLiteral("Titlul %1").arg(i).toStdString()},
                                 {"pret", "12,50"}});
    return a;
}

// In each column k is the row key, e the heading and w the share of the width. Only the title sets
// w, and the PDF test expects the other two to count as 1.
const char *kCols = R"([{"k":"inventar","e":"Nr. inv."},{"k":"titlu","e":"Titlu","w":3},{"k":"pret","e":"Preț"}])";

// The x centre of the first occurrence of `needle` on `page`.
qreal centreOf(const QByteArray &bytes, int page, const QString &needle)
{
    // QBuffer takes a pointer to a byte array it may change, so it works on a copy of the const
    // input.
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    // Declared after the buffer, so it is destroyed first; the document reads from that device
    // while it is open.
    QPdfDocument doc;
    doc.load(&buf);
    const QString all = doc.getAllText(page).text();
    const qsizetype at = all.indexOf(needle);
    // A text that is not found gives -1, far from any expected centre, so the caller's comparison
    // fails.
    if (at < 0)
        return -1;
    // The position in the page's full text doubles as the character index of the selection, whose
    // bounding box gives the centre.
    const QRectF r = doc.getSelectionAtIndex(page, int(at), int(needle.size())).boundingRectangle();
    return r.center().x();
}

// With VELATRO_SHOTS_DIR set, keeps the document to look at.
void keep(const QString &name, const QByteArray &bytes)
{
    const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QFile f(dir + u'/' + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

class TestBiblioRapoarte : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void sheetName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        // The slash is replaced by a space and its neighbours stay, hence three spaces in a row.
        QTest::newRow("slash") << "Împrumuturi / Restanțieri"
                               << "Împrumuturi   Restanțieri";
        // Excel allows at most 31 characters in a sheet name.
        QTest::newRow("forty") << QString(40, u'a') << QString(31, u'a');
        // Once the forbidden characters have become spaces nothing is left to show, so the default
        // name steps in, as it does for an empty title.
        QTest::newRow("only forbidden") << "[]?? [*]"
                                        << "Raport";
        QTest::newRow("empty") << ""
                               << "Raport";
        QTest::newRow("colon") << "Fond: valoare\\total"
                               << "Fond  valoare total";
    }
    void sheetName()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(BiblioRaportExcelService::numeFoaie(title), name);
        // The workbook keeps the name as given.
        const QByteArray bytes = BiblioRaportExcelService::genereaza(A(kCols), rows(1), title);
        // The name is read back from the file too, so a writer that altered it again would be
        // noticed.
        xlsx::Reader rd(bytes);
        QCOMPARE(rd.sheetNames(), QStringList{name});
    }

    void cell_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // JSON, "none" for a missing value
        QTest::addColumn<int>("kind");      // 0 text, 1 integer, 2 decimal
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        // The key decides before the look of the value: inventar, cnp and cod_bare stay text even
        // when all digits, since a number would lose the leading zeros.
        QTest::newRow("inventar keeps zeros") << "inventar"
                                              << R"("000123")" << 0 << "000123" << 0.0;
        QTest::newRow("cnp") << "cnp"
                             << R"("5090915040039")" << 0 << "5090915040039" << 0.0;
        QTest::newRow("cod_bare") << "cod_bare"
                                  << R"("0042")" << 0 << "0042" << 0.0;
        // Under another key the same text becomes the integer 123, but the text kept beside it
        // still has its zeros.
        QTest::newRow("other zeros") << "nr"
                                     << R"("000123")" << 1 << "000123" << 123.0;
        // Surrounding blanks are trimmed from the text as well, and a sign does not prevent a
        // number.
        QTest::newRow("signed") << "nr"
                                << R"(" -7 ")" << 1 << "-7" << -7.0;
        // A decimal comma is understood in the number, while the text keeps the comma.
        QTest::newRow("comma") << "pret"
                               << R"("3,5")" << 2 << "3,5" << 3.5;
        QTest::newRow("12,50") << "pret"
                               << R"("12,50")" << 2 << "12,50" << 12.5;
        // The whole text has to be numeric; a leading 12 is not enough.
        QTest::newRow("mixed") << "nr"
                               << R"("12a")" << 0 << "12a" << 0.0;
        QTest::newRow("missing") << "nr"
                                 << "none" << 0 << "" << 0.0;
        QTest::newRow("number int") << "nr"
                                    << "12" << 1 << "12" << 12.0;
        QTest::newRow("number real") << "nr"
                                     << "12.5" << 2 << "12.5" << 12.5;
        // Number parsers often accept nan, which is no usable cell value, so it has to stay text.
        QTest::newRow("nan text") << "nr"
                                  << R"("nan")" << 0 << "nan" << 0.0;
    }
    void cell()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(double, number);
        // The word none is not parsed but turned into an empty optional, which the next line hands
        // over as a null pointer, the form for a key the row does not have.
        const std::optional<json::value> v = value == u"none" ? std::nullopt : jr::parse(value.toUtf8());
        const BiblioRaportExcelService::Celula c = BiblioRaportExcelService::_cell(key, v ? &*v : nullptr);
        // The kinds in the table are the numeric values of the cell type enum, so reordering that
        // enum breaks these rows.
        QCOMPARE(int(c.tip), kind);
        QCOMPARE(c.text, text);
        // The number is compared only for numeric cells; the 0.0 in the text rows is a filler.
        if (kind)
            QCOMPARE(c.numar, number);
    }

    void workbookReadBack()
    {
        // The second row has no inventar and gives its price as a JSON number, so a gap and both
        // sources of a numeric cell are covered.
        const QByteArray bytes = BiblioRaportExcelService::genereaza(
            A(kCols), A(R"([{"inventar":"0007","titlu":"Ion","pret":"12,50"},{"titlu":"Baltagul","pret":3}])"), "Registru");
        xlsx::Reader rd(bytes);
        const QList<xlsx::Row> r = rd.rows(0);
        // One heading row comes first, so data row n of the input is found at index n counted from
        // 1.
        QCOMPARE(r.size(), 3);
        QCOMPARE(xlsx::valueText(r[0].cell(0)), QStringLiteral("Nr. inv."));
        QCOMPARE(xlsx::valueText(r[0].cell(2)), QStringLiteral("Preț"));
        QCOMPARE(r[1].cell(0)->type, xlsx::CellType::Text);
        QCOMPARE(r[1].cell(0)->text(), QStringLiteral("0007"));
        // The text "12,50" reaches the workbook as a real number, whereas the inventory number
        // above keeps its zeros as text.
        QCOMPARE(r[1].cell(2)->type, xlsx::CellType::Real);
        QCOMPARE(r[1].cell(2)->number, 12.5);
        QCOMPARE(r[2].cell(2)->type, xlsx::CellType::Integer);
        QCOMPARE(r[2].cell(2)->integer, 3);
        // A missing value is an empty text cell (or no value at all).
        QVERIFY(!r[2].cell(0) || r[2].cell(0)->text().isEmpty());
    }

    void reportPdfPages()
    {
        // 200 rows are enough to run over several pages, which the checks on repeated headings
        // need.
        const QByteArray bytes = BiblioRaportPdfService::genereaza(A(kCols), rows(200), "Generat din VELATRO3 · 200 de înregistrări",
                                                                   "Registru inventar");
        keep(QStringLiteral("raport.pdf"), bytes);
        PdfReader r(bytes);
        QVERIFY(r.ok());
        QVERIFY(r.pages() > 1);
        // A4 lying on its side, in points: 297 by 210 mm.
        QVERIFY(std::abs(r.size(0).width() - 841.89) < 1 && std::abs(r.size(0).height() - 595.28) < 1);
        // The column headings and the footer repeat on each page, with the page number counted
        // from 1.
        for (int p = 0; p < r.pages(); ++p) {
            const QString t = r.flat(p);
            QVERIFY2(t.contains(QStringLiteral("Nr. inv.")) && t.contains(QStringLiteral("Titlu")), qPrintable(t.left(80)));
            QVERIFY(t.contains(QStringLiteral("Pagina %1 / %2 · 200 de înregistrări").arg(p + 1).arg(r.pages())));
            // Comparing with p == 0 checks both directions: the title must be on the first page
            // and absent from the later ones.
            QCOMPARE(t.contains(QStringLiteral("Registru inventar")), p == 0);
            QCOMPARE(t.contains(QStringLiteral("Generat din VELATRO3")), p == 0);
        }
        // The last row must survive the page breaks.
        QVERIFY(r.all().contains(QStringLiteral("Titlul 200")));
        // Shares 1 : 3 : 1 over the 801.89 pt between the margins; headings are centred.
        const qreal w = 841.89 - 40;
        // The five shares are about 160.4 points each, so the column centres lie at 0.1, 0.5 and
        // 0.9 of the width: near 100.2, 420.9 and 741.7 points from the left edge.
        QVERIFY(std::abs(centreOf(bytes, 0, QStringLiteral("Nr. inv.")) - (20 + w * 0.1)) < 4);
        QVERIFY(std::abs(centreOf(bytes, 0, QStringLiteral("Titlu")) - (20 + w * 0.5)) < 4);
        QVERIFY(std::abs(centreOf(bytes, 0, QStringLiteral("Preț")) - (20 + w * 0.9)) < 4);
    }

    void reportPdfEmpty()
    {
        // With no rows there is still one page with the title, a message and a footer counting 0,
        // but no column headings.
        PdfReader r(BiblioRaportPdfService::genereaza(A(kCols), {}, QString(), "Cititori"));
        QCOMPARE(r.pages(), 1);
        const QString t = r.flat(0);
        QVERIFY(t.contains(QStringLiteral("Cititori")));
        QVERIFY(t.contains(QStringLiteral("Nicio înregistrare pentru filtrele alese.")));
        QVERIFY(t.contains(QStringLiteral("Pagina 1 / 1 · 0 înregistrări")));
        QVERIFY(!t.contains(QStringLiteral("Nr. inv.")));
    }

    void cardsPerPage_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("pages");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("two") << 2 << 1;
        // Two cards share a page, so an odd count leaves the last page half empty.
        QTest::newRow("three") << 3 << 2;
        QTest::newRow("four") << 4 << 2;
    }
    void cardsPerPage()
    {
        QFETCH(int, cards);
        QFETCH(int, pages);
        json::array a;
        for (int i = 0; i < cards; ++i)
            a.push_back(json::object{{"inventar", QString::number(500 + i).toStdString()}, {"titlu", "T"}});
        PdfReader r(BiblioFiseCatalogPdfService::genereaza(a));
        QCOMPARE(r.pages(), pages);
        // Each card prints its number label once, so counting it counts the cards: three cards
        // give 2 on the first page and 1 on the second.
        for (int p = 0; p < pages; ++p)
            QCOMPARE(occurrences(r.flat(p), QStringLiteral("Nr. inventar")), std::min(2, cards - 2 * p));
        // The dashed cut line sits only between two cards: look for grey dashes at mid-page.
        for (int p = 0; p < pages; ++p) {
            // At 2 pixels per point the dashes stay wide enough to tell from the gaps between
            // them.
            const QImage img = r.render(p, 2);
            const bool two = cards - 2 * p >= 2;
            int greyRows = 0;
            // Searches only the middle tenth of the height, where the cut line is expected, and
            // below that the middle half of the width, away from the page edges.
            for (int y = img.height() * 45 / 100; y < img.height() * 55 / 100; ++y) {
                int dark = 0, light = 0;
                for (int x = img.width() / 4; x < img.width() * 3 / 4; ++x) {
                    const QColor c = img.pixelColor(x, y);
                    (c.red() < 230 ? dark : light)++;
                }
                // A dashed row has plenty of both dark and light pixels. A blank row lacks the
                // dark ones and a solid line the light ones, so neither is counted.
                if (dark > img.width() / 8 && light > img.width() / 8)
                    ++greyRows;
            }
            QCOMPARE(greyRows > 0, two);
        }
    }

    void cardTexts()
    {
        const json::object full = J(R"({"cota":"821.135.1","inventar":"1001","cota_denumire":"Literatură română",
            "cota_master":"Literatură română","autorul":"Ion Creangă","titlu":"Amintiri","responsabilitate":"îngrijită de X",
            "editie":"Ed. a 2-a","locul_aparitiei":"București","anul_aparitiei":"2012","isbn":"978","limba":"română",
            "colectie":"BPT","subiecte":"proză","gestiune":"Fond","locatie":"Sala 1 · A","regim":"sala_lectura","pret":"25.50"})")
                                      .as_object();
        // Three cards: one full, one with only a regim, one empty. The third falls alone on the
        // second page, where its texts can be checked separately.
        const QByteArray cards =
            BiblioFiseCatalogPdfService::genereaza(json::array{full, J(R"({"regim":"imprumut"})"), json::object()});
        keep(QStringLiteral("fise.pdf"), cards);
        PdfReader r(cards);
        const QString p1 = r.flat(0);
        // cota_denumire and cota_master hold the same words here, and the card must print them
        // only once.
        QCOMPARE(occurrences(p1, QStringLiteral("Literatură română")), 1);
        // A full stop is put between responsibility and edition, since the first does not end in
        // one.
        QVERIFY(p1.contains(QStringLiteral("îngrijită de X. Ed. a 2-a")));
        QVERIFY(p1.contains(QStringLiteral("București, 2012")));
        QVERIFY(p1.contains(QStringLiteral("ISBN 978 · Limba: română · (BPT)")));
        QVERIFY(p1.contains(QStringLiteral("Subiecte: proză")));
        QVERIFY(p1.contains(QStringLiteral("Gestiune: Fond · Raft: Sala 1 · A · Sala de lectură · Preț: 25.50 lei")));
        // This comes from the second card, as the first one is a reading-room copy.
        QVERIFY(p1.contains(QStringLiteral("Împrumut-retur")));
        QCOMPARE(occurrences(p1, QStringLiteral("—")), 2); // the second card's CZU box and number
        // A card without a regim says nothing about lending, neither of the two wordings.
        QVERIFY(!r.flat(1).contains(QStringLiteral("Împrumut")) && !r.flat(1).contains(QStringLiteral("Sala de")));
    }

    void cardJoins_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("publicare");
        QTest::addColumn<QString>("subsol");
        QTest::newRow("place year") << R"({"locul_aparitiei":"Iași","anul_aparitiei":"1999"})"
                                    << "Iași, 1999"
                                    << "";
        // With only the publisher given, the colon before it and the comma after it both
        // disappear.
        QTest::newRow("publisher") << R"({"editura":"Polirom"})"
                                   << "Polirom"
                                   << "";
        // A regim other than sala_lectura prints as Împrumut-retur, even an unknown one; the first
        // row shows that a missing regim prints nothing.
        QTest::newRow("all") << R"({"locul_aparitiei":"Iași","editura":"Polirom","anul_aparitiei":"1999","regim":"x"})"
                             << "Iași : Polirom, 1999"
                             << "Împrumut-retur";
        // The price is trimmed before lei is added, and no separator is left over from the empty
        // parts.
        QTest::newRow("price only") << R"({"pret":" 9 "})"
                                    << ""
                                    << "Preț: 9 lei";
    }
    void cardJoins()
    {
        QFETCH(QString, row);
        QFETCH(QString, publicare);
        QFETCH(QString, subsol);
        const json::object o = jr::parse(row.toUtf8())->as_object();
        QCOMPARE(BiblioFiseCatalogPdfService::liniePublicare(o), publicare);
        QCOMPARE(BiblioFiseCatalogPdfService::linieSubsol(o), subsol);
    }

    // A title that is too long loses its end without any ellipsis, unlike the titles on the
    // labels.
    void cardTitleCapped()
    {
        QString longTitle;
        for (int i = 1; i <= 60; ++i)
            longTitle += QStringLiteral("cuvânt%1 ").arg(i);
        PdfReader r(BiblioFiseCatalogPdfService::genereaza(json::array{json::object{{"titlu", longTitle.toStdString()}}}));
        const QString t = r.flat(0);
        // The trailing space matters: without it cuvânt10 would satisfy the check as well.
        QVERIFY(t.contains(QStringLiteral("cuvânt1 ")));
        QVERIFY(!t.contains(QStringLiteral("cuvânt60")));
        QVERIFY(!t.contains(QStringLiteral("…")));
    }

    void params_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("wire");
        // All rows use the same fully filled form, so whatever is absent from the expected text
        // was left out because of the report type.
        QTest::newRow("copies") << "registru_inventar"
                                << R"({"tip":"registru_inventar","sort":"autor","gestiune":2,"locatie":3,"czu":"82","tip_material":"carte","dela":"10","pana_la":"20"})";
        // Reports on titles drop the filters that belong to single copies: place, shelf and number
        // range.
        QTest::newRow("titles") << "catalog_autor"
                                << R"({"tip":"catalog_autor","sort":"autor","czu":"82","tip_material":"carte"})";
        QTest::newRow("loans") << "imprumuturi"
                               << R"({"tip":"imprumuturi","sort":"autor","stare":"activ","data_de":"2025-01-01","data_la":"2025-02-01"})";
        // Keeps the date range of the loans report but not the loan state.
        QTest::newRow("top") << "top_imprumutate"
                             << R"({"tip":"top_imprumutate","sort":"autor","data_de":"2025-01-01","data_la":"2025-02-01"})";
        QTest::newRow("readers") << "cititori"
                                 << R"({"tip":"cititori","sort":"autor","tip_client":"elev"})";
        // Even with gestiune filled in, this type sends nothing beyond its name and the sort
        // order.
        QTest::newRow("fund") << "fond_gestiune"
                              << R"({"tip":"fond_gestiune","sort":"autor"})";
    }
    void params()
    {
        QFETCH(QString, tip);
        QFETCH(QString, wire);
        // Each field is set, some with stray blanks that must be gone from the request: " 82 " is
        // sent as 82 and " 20" as 20.
        Alegeri a;
        a.tip = tip;
        a.sort = QStringLiteral("autor");
        a.gestiune = 2;
        a.locatie = 3;
        a.tipMaterial = QStringLiteral("carte");
        a.stare = QStringLiteral("activ");
        a.tipClient = QStringLiteral("elev");
        a.czu = QStringLiteral(" 82 ");
        a.dela = QStringLiteral("10");
        a.panaLa = QStringLiteral(" 20");
        a.dataDe = QStringLiteral("2025-01-01 ");
        a.dataLa = QStringLiteral("2025-02-01");
        // The expected text is parsed and serialised again, so spacing and escaping cannot cause a
        // difference; key order and the types of values still count.
        QCOMPARE(QString::fromUtf8(jr::serialize(_params(a))), QString::fromUtf8(jr::serialize(*jr::parse(wire.toUtf8()))));
    }

    void namesAndHeading()
    {
        // At 100 rows everything fits the preview; from 101 the heading says that only the first
        // 100 are shown. Romanian puts de after 100 but not after 101, so the wording follows the
        // last two digits.
        QCOMPARE(titluPreview(QStringLiteral("R"), 100), QStringLiteral("R — 100 de înregistrări"));
        QCOMPARE(titluPreview(QStringLiteral("R"), 101), QStringLiteral("R — 101 înregistrări (preview: primele 100)"));
        QCOMPARE(numeExcel(QStringLiteral("cititori"), QDate(2025, 3, 7)), QStringLiteral("cititori_2025-03-07.xlsx"));
        // The extension is recognised in either case and left as typed, so no second one is added.
        QCOMPARE(cuExtensieXlsx(QStringLiteral("/a/b.XLSX")), QStringLiteral("/a/b.XLSX"));
        QCOMPARE(cuExtensieXlsx(QStringLiteral("/a/b")), QStringLiteral("/a/b.xlsx"));
        // Another extension is kept and .xlsx appended; replacing it would change the name the
        // user chose.
        QCOMPARE(cuExtensieXlsx(QStringLiteral("/a/b.xls")), QStringLiteral("/a/b.xls.xlsx"));
    }
};

// The PDF writers and the page rendering need a GUI application object.
QTEST_MAIN(TestBiblioRapoarte)
#include "test_biblio_rapoarte.moc"
