// The canteen's four report PDFs read back through Qt PDF: titles, the
// header block and its empty fields, the period line, the cash book's opening
// row, numbering, description fallbacks and the server's balances, a long
// book over pages (no split row, the column header and the page's number on
// every page, the sums carried over each break), the invoice register's
// order by number, skipped rows and sums with the `rest` fallback, the bank
// register's invoice cell, the
// students' headings, the empty payer and the empty list; A4 pages.
#include "core/json/json_read.h"
#include "modules/cantina/cantina_rapoarte_pdf.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QFile>
#include <QTest>

namespace {
// The parse result is dereferenced without a check, so a literal passed here has to be valid JSON.
json::value J(const char *s) { return *jr::parse(QByteArray(s)); }
// Returned by value, so the object outlives the temporary value it comes from; the literal's top
// level has to be an object.
json::object O(const char *s) { return J(s).as_object(); }

// A header with its six fields filled in. The tests for missing or empty header fields pass their
// own record instead.
const char *kAntet = R"({"denumire":"Liceul Teoretic Demo","adresa":"Str. Mare 1","cif":"4353467",
                         "telefon":"0234 111 222","email":"cantina@demo.ro","director":"Prof. Maria Pop"})";

// Leaves the PDF on disk for a person to look at. It checks nothing, and a file that cannot be
// opened is passed over, so it has no say in a test's result.
void keep(const QString &name, const QByteArray &bytes)
{
    // Empty both when the variable is unset and when it is set to nothing; either way nothing is
    // written.
    const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    // The file closes when the function returns. The page images below are drawn from the bytes in
    // memory, so they do not depend on the PDF having reached the disk.
    QFile f(dir + u'/' + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    // And its pages at 60 dpi, to look at.
    PdfReader pdf(bytes);
    // PDF units are 1/72 inch, so a scale of 60/72 gives 60 dpi: a 595 x 842 page becomes about
    // 496 x 702 pixels. The 60.0 matters, since 60 / 72 in integers is 0. Images are numbered from
    // 1, as in cantina_registru_casa.pdf-1.png.
    for (int p = 0; p < pdf.pages(); ++p)
        pdf.render(p, 60.0 / 72).save(dir + u'/' + name + QStringLiteral("-%1.png").arg(p + 1));
}
} // namespace

// The slots share no members: a test builds its own JSON, has the PDF made in memory and searches
// the text read back from it. In that text the cells of a table row follow each other with one
// blank between them, so a single contains() checks a row's content and its column order together.
class TestCantinaRapoartePdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, before the first test, when the application object already exists.
    void initTestCase() { TestEnv::init(); }

    void registruCasa()
    {
        // Amounts are mixed on purpose, some as text and some as numbers, and both kinds have to
        // print with two decimals. The last two rows also break the arithmetic: a payment of 1
        // takes the balance from 335.50 to 999, which shows whether the report recomputes
        // anything.
        const QByteArray bytes = CantinaRapoartePdf::registruCasa(O(kAntet), QStringLiteral("2025-03-01"),
                                                                  QStringLiteral("2025-03-31"), O(R"({
            "sold_initial":"250", "total_incasari":120.5, "total_plati":"35", "sold_final":335.5,
            "miscari":[
              {"tip":"incasare","suma":"100.5","document":"CH 7","data":"2025-03-03","descriere":"Masă elev Popa","sold":350.5},
              {"tip":"incasare","suma":20,"document":"CH 8","data":"2025-03-04 10:00:00","sold":370.5},
              {"tip":"plata","suma":35,"document":"DP 2","data":"2025-03-05","sold":"335.50"},
              {"tip":"plata","suma":1,"document":"DP 3","descriere":"Fără dată","sold":999}]})"));
        keep(QStringLiteral("cantina_registru_casa.pdf"), bytes);
        PdfReader pdf(bytes);
        // Comes before the text checks, so an unreadable PDF fails here and not as a missing
        // title.
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 1);
        // Page sizes are in points. toSize() rounds, so an exact A4 of 595.28 x 841.89 compares
        // equal to 595 x 842.
        QCOMPARE(pdf.size(0).toSize(), QSize(595, 842));
        const QString t = pdf.all();
        // On failure the whole extracted text is printed, since a bare contains() would not tell
        // what the page held.
        QVERIFY2(t.contains(QStringLiteral("REGISTRU DE CASĂ (cod 14-4-7A)")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Liceul Teoretic Demo")));
        // The `cif` field prints under the label CUI, joined to the address by a middle dot.
        QVERIFY(t.contains(QStringLiteral("Str. Mare 1 · CUI 4353467")));
        QVERIFY(t.contains(QStringLiteral("0234 111 222 · cantina@demo.ro")));
        // The period goes in as ISO dates and comes out day first, with an en dash between the
        // two.
        QVERIFY(t.contains(QStringLiteral("Perioada: 01.03.2025 – 31.03.2025")));
        QVERIFY(t.contains(QStringLiteral("Nr. crt Nr. act casă Explicații Încasări Plăți Sold")));
        // The opening row takes `sold_initial` and carries no number, so the first movement below
        // it is number 1.
        QVERIFY(t.contains(QStringLiteral("Report sold ziua precedentă 250.00")));
        // An empty cell leaves no text, so receipts and payments alike read as one amount followed
        // by the balance. This check covers the amount but not which of the two columns it stands
        // in.
        QVERIFY(t.contains(QStringLiteral("1 CH 7 03.03.2025 — Masă elev Popa 100.50 350.50")));
        // Without a `descriere` the text falls back to the kind of movement, Încasare here and
        // Plată in the next row. The time after the date is dropped.
        QVERIFY(t.contains(QStringLiteral("2 CH 8 04.03.2025 — Încasare 20.00 370.50")));
        QVERIFY(t.contains(QStringLiteral("3 DP 2 05.03.2025 — Plată 35.00 335.50")));
        // Without a date the text starts with the dash; the server's balance stays.
        QVERIFY(t.contains(QStringLiteral("4 DP 3 — Fără dată 1.00 999.00")));
        // The totals are the record's own fields, not sums of the rows: the payments listed add up
        // to 36, yet 35.00 is printed, and the final balance is 335.50 although the last row says
        // 999.
        QVERIFY(t.contains(QStringLiteral("TOTAL / Sold final 120.50 35.00 335.50")));
        QVERIFY(t.contains(QStringLiteral("Casier,")));
        QVERIFY(t.contains(QStringLiteral("Compartiment financiar-contabil,")));
        // Two dotted lines for the two signature headings checked above, neither of which has a
        // name to print.
        QCOMPARE(occurrences(t, QStringLiteral("....................")), 2);
        // The page number has to be the last text on the page.
        QVERIFY(t.endsWith(QStringLiteral("Pagina 1 / 1")));
        // One page has no break, so neither carry row may appear; ignoring case covers both
        // "Transport" and "De transportat".
        QVERIFY(!t.contains(QStringLiteral("transport"), Qt::CaseInsensitive));
    }

    void registruCasaGol()
    {
        // Header and report are both empty objects. The book must still come out, with its opening
        // row and its totals at 0.00 and with no movement list in the record.
        const QByteArray bytes = CantinaRapoartePdf::registruCasa(O("{}"), QStringLiteral("2025-03-01"),
                                                                  QStringLiteral("2025-03-15"), O("{}"));
        PdfReader pdf(bytes);
        QVERIFY(pdf.ok());
        const QString t = pdf.all();
        QVERIFY(t.contains(QStringLiteral("Report sold ziua precedentă 0.00")));
        QVERIFY(t.contains(QStringLiteral("TOTAL / Sold final 0.00 0.00 0.00")));
        // The label has to vanish together with the missing fiscal code, not stay behind with
        // nothing after it.
        QVERIFY(!t.contains(QStringLiteral("CUI")));
        QVERIFY(t.contains(QStringLiteral("Perioada: 01.03.2025 – 15.03.2025")));
    }

    // A book of three pages: the column header and "Pagina i / n" on every
    // page, no row cut in two, and each break carried: "De transportat" with
    // the cash received and paid out so far and the last balance the server
    // gave closes a page, "Transport" with the same opens the next one.
    void registruCasaLung()
    {
        json::array m;
        // Movements whose number divides by 3 are payments, the others receipts. Amounts run from
        // 11.25 to 110.25; a quarter is exact in binary, so rounding cannot disturb the
        // comparison.
        for (int i = 1; i <= 100; ++i)
            m.push_back(json::object{{"tip", i % 3 ? "incasare" : "plata"},
                                     {"suma", 10.25 + i},
                                     {"document", "CH " + std::to_string(i)},
                                     {"data", "2025-03-10"},
                                     {"descriere", "Mișcarea numărul " + std::to_string(i)},
                                     {"sold", 1000 + i}});
        // No totals and no final balance are given, so the last page is checked below for the
        // label of the totals row and not for its figures.
        const QByteArray bytes = CantinaRapoartePdf::registruCasa(O(kAntet), QStringLiteral("2025-03-01"),
                                                                  QStringLiteral("2025-03-31"),
                                                                  json::object{{"sold_initial", "500"}, {"miscari", m}});
        keep(QStringLiteral("cantina_registru_casa_lung.pdf"), bytes);
        PdfReader pdf(bytes);
        // Fixed at three because the checks below rely on it, in the "/ 3" of the page number and
        // in flat(2) as the last page.
        QCOMPARE(pdf.pages(), 3);
        // Turns hundredths into text, padding the second part to two digits: 1125 gives 11.25 and
        // 1005 gives 10.05.
        auto bani = [](qint64 b) { return QStringLiteral("%1.%2").arg(b / 100).arg(b % 100, 2, 10, QLatin1Char('0')); };
        // Running sums kept as whole hundredths, so the expected text does not depend on adding
        // doubles. Row 3 adds 1025 + 300 = 1325 to the payments, the 13.25 of its record.
        qint64 inc = 0, plati = 0;
        // Until a movement has been read, the last known balance is the opening one.
        QString sold = QStringLiteral("500.00");
        // Lives outside the page loop, so a page takes up the search at the row where the page
        // before it stopped.
        int next = 1;
        for (int p = 0; p < pdf.pages(); ++p) {
            const QString t = pdf.flat(p);
            QVERIFY2(t.contains(QStringLiteral("Nr. crt Nr. act casă Explicații Încasări Plăți Sold")),
                     qPrintable(QString::number(p)));
            QVERIFY2(t.endsWith(QStringLiteral("Pagina %1 / 3").arg(p + 1)), qPrintable(t.right(60)));
            // Taken before this page's rows are added, so it holds the sums and the balance as
            // they stood at the end of the previous page.
            const QString carried = bani(inc) + u' ' + bani(plati) + u' ' + sold;
            // Compares two booleans: the carry row has to follow the column header directly on
            // pages two and three, and must be absent on the first, where `carried` is "0.00 0.00
            // 500.00".
            QCOMPARE(t.contains(QStringLiteral("Explicații Încasări Plăți Sold Transport ") + carried + u' '), p > 0);
            // Each row whole on its page, in order.
            for (; next <= 100; ++next) {
                // One arg() fills the three places. The blank after the number keeps row 1 from
                // being found inside row 10 or 100.
                const QString row = QStringLiteral("%1 CH %1 10.03.2025 — Mișcarea numărul %1 ").arg(next);
                // The first row not found ends this page. A row cut in two would be whole on
                // neither page, so `next` would stick at it and the count after the loop would
                // fail.
                if (!t.contains(row))
                    break;
                (next % 3 ? inc : plati) += 1025 + 100 * next;
                // The balances are 1000 + i and have no relation to the amounts, so a carried
                // balance worked out from the sums would not match.
                sold = QStringLiteral("%1.00").arg(1000 + next);
            }
            // Runs after this page's rows were added, so the closing row must include them. The
            // last page has nothing to carry on.
            if (p + 1 < pdf.pages())
                QVERIFY2(t.contains(QStringLiteral("De transportat ") + bani(inc) + u' ' + bani(plati) + u' ' + sold + u' '),
                         qPrintable(t.right(200)));
        }
        // Reaches 101 when the hundred rows were found whole and in order.
        QCOMPARE(next, 101);
        const QString last = pdf.flat(2);
        QVERIFY(!last.contains(QStringLiteral("De transportat")));
        QVERIFY(last.contains(QStringLiteral("TOTAL / Sold final")));
    }

    void registruFacturi()
    {
        // The records are out of print order and hold one of each special case: a draft without a
        // number, an invoice without `rest`, a cancelled one, and one with no series, no client
        // and an unreadable total. The parsed temporary lives to the end of the statement, long
        // enough for the call.
        const QByteArray bytes = CantinaRapoartePdf::registruFacturi(O(kAntet), QStringLiteral("2025-03-01"),
                                                                     QStringLiteral("2025-03-31"),
                                                                     J(R"([
            {"stare":"emisa","serie":"CANT","numar":101,"data_factura":"2025-03-02","client_denumire":"Popa Ștefan","total":"450","incasat":450,"rest":0},
            {"stare":"ciorna","serie":"","numar":null,"data_factura":"2025-03-03","client_denumire":"Ciornă","total":10,"incasat":0,"rest":10},
            {"stare":"emisa","serie":"CANT","numar":102,"data_factura":"2025-03-04","client_denumire":"Ionescu","total":225,"incasat":"100.50"},
            {"stare":"anulata","serie":"CANT","numar":103,"total":999},
            {"stare":"emisa","numar":104,"data_factura":"2025-03-06","total":"abc"}])")
                                                                         .as_array());
        keep(QStringLiteral("cantina_registru_facturi.pdf"), bytes);
        PdfReader pdf(bytes);
        QVERIFY(pdf.ok());
        const QString t = pdf.all();
        QVERIFY(t.contains(QStringLiteral("REGISTRU FACTURI ȘI ÎNCASĂRI")));
        QVERIFY(t.contains(QStringLiteral("Nr. crt Serie/Nr Data Client Total Încasat Rest")));
        // By their numbers, one without a series first.
        QVERIFY(t.contains(QStringLiteral("1 104 06.03.2025 — 0.00 0.00 0.00")));
        // First in the input but second in print: the row numbers are given after sorting.
        QVERIFY(t.contains(QStringLiteral("2 CANT 101 02.03.2025 Popa Ștefan 450.00 450.00 0.00")));
        // The rest falls back to total minus cashed; the draft is not numbered.
        QVERIFY(t.contains(QStringLiteral("3 CANT 102 04.03.2025 Ionescu 225.00 100.50 124.50")));
        QVERIFY(!t.contains(QStringLiteral("Ciornă")));
        // The cancelled invoice has no row; that its 999 stays out of the sums as well shows in
        // the totals below.
        QVERIFY(!t.contains(QStringLiteral("999")));
        // No totals are passed in, so the register adds up its own rows: 0 + 450 + 225 = 675.00 in
        // total, 0 + 450 + 100.50 = 550.50 cashed and 0 + 0 + 124.50 = 124.50 left.
        QVERIFY(t.contains(QStringLiteral("TOTAL 675.00 550.50 124.50")));
        QVERIFY(t.contains(QStringLiteral("Contabil,")));
        QVERIFY(t.contains(QStringLiteral("Director,")));
        QVERIFY(t.contains(QStringLiteral("Prof. Maria Pop")));
        // Just one dotted line, since the director's name is known and printed under its heading.
        QCOMPARE(occurrences(t, QStringLiteral("....................")), 1);
    }

    void registruBanca()
    {
        // The header has a fiscal code but no address, and an empty director, for the header and
        // signature checks at the end.
        const QByteArray bytes =
            CantinaRapoartePdf::registruBanca(O(R"({"denumire":"Liceul","cif":"4353467","email":"e@demo.ro","director":""})"),
                                              QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"),
                                              J(R"([
            {"data":"2025-03-03","client_denumire":"Popa","doc_extern":"OP 1452","f_serie":"CANT","f_numar":101,"suma":"450"},
            {"data":"2025-03-05","client_denumire":"Ionescu","doc_extern":"OP 88","suma":75.5},
            {"data":"2025-03-06","doc_extern":"Extras 3","f_serie":"CANT","suma":"x"}])")
                                                  .as_array());
        keep(QStringLiteral("cantina_registru_banca.pdf"), bytes);
        PdfReader pdf(bytes);
        const QString t = pdf.all();
        QVERIFY(t.contains(QStringLiteral("REGISTRU ÎNCASĂRI PRIN BANCĂ")));
        QVERIFY(t.contains(QStringLiteral("Nr. crt Data Client Document (OP/extras) Factură Sumă")));
        QVERIFY(t.contains(QStringLiteral("1 03.03.2025 Popa OP 1452 CANT 101 450.00")));
        // A payment with no invoice leaves that cell blank, whereas a missing client, as in the
        // next row, prints a dash.
        QVERIFY(t.contains(QStringLiteral("2 05.03.2025 Ionescu OP 88 75.50")));
        // A series without a number leaves the invoice cell empty.
        QVERIFY(t.contains(QStringLiteral("3 06.03.2025 — Extras 3 0.00")));
        // 450 + 75.50 + 0: the unreadable "x" prints as 0.00 and adds nothing.
        QVERIFY(t.contains(QStringLiteral("TOTAL 525.50")));
        // No address: no address line, the fiscal code not shown; the e-mail alone.
        QVERIFY(!t.contains(QStringLiteral("CUI")));
        // Name, e-mail and title standing next to each other show that nothing was printed between
        // them.
        QVERIFY(t.contains(QStringLiteral("Liceul e@demo.ro REGISTRU")));
        // An empty director leaves dots under "Director,".
        QCOMPARE(occurrences(t, QStringLiteral("....................")), 2);
    }

    void clientiElevi()
    {
        // The three payers differ in what they lack: an empty identifier, nothing, and finally an
        // unknown `tip` together with no `elevi` list. The record also leaves out `total_elevi`.
        const QByteArray bytes = CantinaRapoartePdf::clientiElevi(O(kAntet), O(R"({
            "total_clienti":3,
            "clienti":[
              {"tip":"PF","nume_afisat":"Popa Ștefan","identificator":"","elevi":[
                 {"elev_nume":"Popa Luca","elev_clasa":"a X-a C","elev_cnp":"5081122040017"},
                 {"elev_nume":"Popa Ana","elev_clasa":"a V-a A","elev_cnp":"6130101040015"}]},
              {"tip":"PJ","nume_afisat":"Asociația Părinților","identificator":"RO31122334","elevi":[
                 {"elev_nume":"Neagu Irina","elev_clasa":"a VII-a B","elev_cnp":"6110303040013"}]},
              {"tip":"X","nume_afisat":"Vasilescu Dan","identificator":"1790512040032"}]})"));
        keep(QStringLiteral("cantina_clienti_elevi.pdf"), bytes);
        PdfReader pdf(bytes);
        const QString t = pdf.all();
        QVERIFY(t.contains(QStringLiteral("SITUAȚIA ELEVILOR PE PLĂTITORI (CLIENȚI)")));
        // A missing total shows as a dash and is not counted from the lists, which hold three
        // pupils.
        QVERIFY2(t.contains(QStringLiteral("3 clienți · — elevi")), qPrintable(t));
        // This report takes no dates, so it must not print a period line.
        QVERIFY(!t.contains(QStringLiteral("Perioada")));
        // The empty identifier takes its middle dot away with it, and the number in brackets is
        // that of the pupils listed.
        QVERIFY(t.contains(QStringLiteral("1. [PF] Popa Ștefan (2 elevi)")));
        QVERIFY(t.contains(QStringLiteral("Nr. Elev Clasa CNP 1 Popa Luca a X-a C 5081122040017 2 Popa Ana")));
        QVERIFY(t.contains(QStringLiteral("2. [PJ] Asociația Părinților · RO31122334 (1 elev)")));
        // A `tip` that is neither PF nor PJ is shown as PF, and a missing pupil list counts as 0.
        QVERIFY(t.contains(QStringLiteral("3. [PF] Vasilescu Dan · 1790512040032 (0 elevi)")));
        QVERIFY(t.contains(QStringLiteral("— fără elevi asociați —")));
        QVERIFY(t.contains(QStringLiteral("Administrator cantină,")));
        QVERIFY(t.contains(QStringLiteral("Prof. Maria Pop")));
    }

    // Counts read as Romanian writes them, in the totals line and in each payer's heading.
    void clientiEleviCounts_data()
    {
        // The column names and types must match the QFETCH calls of the test, which runs once per
        // row.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("heading");
        // Plain literals become QString values read as UTF-8, so the diacritics and the middle dot
        // survive.
        QTest::newRow("one") << 1 << "1 client · 1 elev"
                             << "1. [PF] Popa Ștefan (1 elev)";
        // From 20 on, Romanian puts "de" between the number and the noun. The plain plural, with 2
        // and 3, is covered in clientiElevi.
        QTest::newRow("twenty") << 20 << "20 de clienți · 20 de elevi"
                                << "1. [PF] Popa Ștefan (20 de elevi)";
    }
    void clientiEleviCounts()
    {
        QFETCH(int, n);
        json::array elevi;
        // The same pupil is added n times; the heading has to count entries, not distinct pupils.
        for (int i = 0; i < n; ++i)
            elevi.push_back(json::object{{"elev_nume", "Popa Luca"}, {"elev_clasa", "a X-a C"}, {"elev_cnp", "5081122040017"}});
        // `total_clienti` is n although one payer is listed, so the totals line is shown to use
        // the field, while the heading counts the `elevi` entries.
        const json::object raport{
            {"total_clienti", n},
            {"total_elevi", n},
            {"clienti", json::array{json::object{{"tip", "PF"}, {"nume_afisat", "Popa Ștefan"}, {"elevi", elevi}}}}};
        const QByteArray bytes = CantinaRapoartePdf::clientiElevi(O(kAntet), raport);
        PdfReader pdf(bytes);
        const QString t = pdf.all();
        QFETCH(QString, totals);
        QFETCH(QString, heading);
        QVERIFY2(t.contains(totals), qPrintable(t));
        QVERIFY2(t.contains(heading), qPrintable(t));
    }

    void clientiEleviGol()
    {
        // `total_clienti` is absent here and still has to read as 0 beside the empty list, unlike
        // the dash that a missing `total_elevi` gets in clientiElevi.
        const QByteArray bytes = CantinaRapoartePdf::clientiElevi(O(R"({"denumire":"Liceul"})"),
                                                                  O(R"({"clienti":[],"total_elevi":0})"));
        PdfReader pdf(bytes);
        const QString t = pdf.all();
        QVERIFY(t.contains(QStringLiteral("0 clienți · 0 elevi")));
        QVERIFY(t.contains(QStringLiteral("Nu există clienți cu elevi asociați.")));
        // An empty list gives the sentence alone, with no table header above nothing.
        QVERIFY(!t.contains(QStringLiteral("Nr. Elev")));
        QVERIFY(t.contains(QStringLiteral("Administrator cantină,")));
        QCOMPARE(pdf.size(0).toSize(), QSize(595, 842));
    }
};

// Linked with Qt Gui or Widgets, this makes the application object that fonts and painting need.
// The .moc include below is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCantinaRapoartePdf)
#include "test_cantina_rapoarte_pdf.moc"
