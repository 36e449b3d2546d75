// The matriculation sheet PDF read back through Qt PDF: both pages of a gim
// sheet in reading order, the document kinds and levels, the register line's
// blanks, the boxed CNP and C.I.F., the mentions box, the metadata and the
// shrinking of page 2 with its render counts.
#include "fm_brute_fixtures.h"
#include "modules/foi_matricole/fm_brute_processor.h"
#include "modules/foi_matricole/foaie_matricola_pdf_service.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QFile>
#include <QTest>

// The macro specialises a Qt template, so it stands at file scope, outside the unnamed namespace
// below. kinds_data streams the level through a table column of this type.
Q_DECLARE_METATYPE(NivelFM)

namespace {

using Svc = FoaieMatricolaPdfService;

DocumentComplet gimSheet()
{
    // The 17 and 2025-06-20 passed here are what gimSheetReadBack later expects as "Nr. 17 din
    // 20.06.2025".
    const json::object m = FmBruteProcessor(FmFixtures::istoricGim(), NivelFM::gim, 17, QStringLiteral("2025-06-20")).proceseaza();
    return FmBruteProcessor::caDocument(m, NivelFM::gim);
}

// A stored sheet of the level, as "fm_obtine" returns it: two subjects with
// a value in every class-year (Matematică 9, Fizică 10; XIII 5 for both on
// lic), one page-1 row per class-year.
DocumentComplet storedSheet(NivelFM nivel)
{
    json::object o;
    o["nivel"] = jr::toJson(nivelName(nivel));
    o["master"] = json::parse(R"({"cnp":"1800101040017","numele_prenumele":"Ionescu Maria","adeve_matrico":"FOAIE MATRICOLĂ",
        "unitate":"Liceul Teoretic „Ion Creangă”","cif":"1234567890","mentiuni":"-"})");
    json::array pag1, disc;
    // The column keys of the level drive both loops, so a level with more class-years gets more
    // page-1 rows and more marks per subject without a change here.
    const QStringList chei = coloaneMediiBD(nivel);
    for (qsizetype i = 0; i < chei.size(); ++i) {
        json::object r;
        r["ordine"] = i + 1;
        r["unitatea"] = "Liceul Teoretic X";
        // The first row gives 2010-2011 and each later one starts a year later; kinds and
        // cellSizesOnThePage search for that first year.
        r["anul_scolar"] = jr::toJson(QStringLiteral("20%1-20%2").arg(10 + i).arg(11 + i));
        r["observatii"] = "Filiera Teoretică";
        pag1.push_back(r);
    }
    int ordine = 1;
    for (const char *name : {"Matematică", "Fizică"}) {
        json::object r;
        r["ordine"] = ordine++;
        r["disciplina"] = name;
        // ordine has already been incremented, so it is 2 while Matematică is filled and 3 for
        // Fizică, which picks 9 and 10. The 5 under the "13_" keys makes class XIII visible in the
        // overall mean: (4 × 9.50 + 5) / 5 = 8.60 with it, 9.50 without.
        for (const QString &k : chei)
            r[k.toStdString()] = k.startsWith(QLatin1String("13_")) ? "5" : (ordine == 2 ? "9" : "10");
        disc.push_back(r);
    }
    o["pag1"] = pag1;
    o["discipline"] = disc;
    return DocumentComplet::fromJson(o);
}

// Pieces that must appear in this order in `text`.
bool inOrder(const QString &text, const QStringList &pieces, QString *missing)
{
    qsizetype at = 0;
    for (const QString &p : pieces) {
        // Each search starts after the end of the previous hit, so a piece listed twice must stand
        // on the page twice, and a piece found only earlier counts as missing.
        const qsizetype found = text.indexOf(p, at);
        if (found < 0) {
            *missing = p + QStringLiteral("  |  ") + text.mid(at);
            return false;
        }
        // Moving past the whole piece, not just its first character, keeps two pieces from
        // matching overlapping text.
        at = found + p.size();
    }
    return true;
}

// More subject rows (and mention lines) than a page holds.
DocumentComplet longSheet(int subjects, int mentionLines = 0)
{
    DocumentComplet d = gimSheet();
    // A copy, not a reference: the appends below may reallocate the list. The sheet must have at
    // least one subject for front() to be valid.
    const RandDisciplina model = d.discipline.front();
    for (int i = 0; i < subjects; ++i) {
        RandDisciplina r = model;
        r.disciplina = QStringLiteral("Disciplina opțională %1").arg(i + 1);
        // Numbers run upward from 100, so the added rows have distinct order numbers among
        // themselves.
        r.ordine = 100 + i;
        d.discipline.append(r);
    }
    QStringList lines;
    for (int i = 0; i < mentionLines; ++i)
        lines << QStringLiteral("Mențiunea %1").arg(i + 1);
    // With no mention lines asked for, the sheet keeps the mentions it got from gimSheet.
    if (mentionLines)
        d.master.mentiuni = lines.join(u'\n');
    return d;
}

// VELATRO_PDF_OUT names a folder for a copy of each document, to look at.
void keepCopy(const QString &name, const QByteArray &pdf)
{
    // Unset and empty both mean that nothing is written, so a normal run leaves no files behind.
    const QString dir = qEnvironmentVariable("VELATRO_PDF_OUT");
    if (dir.isEmpty())
        return;
    // Row tags contain spaces: "lic with XIII" is saved as lic_with_XIII.pdf, replacing an earlier
    // copy. A folder that can't be written to is passed over and doesn't fail the test.
    QFile f(dir + u'/' + QString(name).replace(u' ', u'_') + QStringLiteral(".pdf"));
    if (f.open(QIODevice::WriteOnly))
        f.write(pdf);
}

// Lays the sheet out at one fixed scale and keeps just the page count. shrinking uses it to find a
// sheet for a given step without going through randeaza's own search.
int pagesAt(const DocumentComplet &d, double s)
{
    int p = 0;
    Svc::randeazaLaScala(d, true, s, &p);
    return p;
}

} // namespace

// The tests share no document: each builds its own, renders it to bytes and reads those bytes back
// with PdfReader, whose page index starts at 0. A slot with a matching _data slot runs once per
// row of that table. Text checks use flat(), while the checks that measure glyphs or lines take
// positions from text() and pixels from render().
class TestFmPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot once, before the first test and before the data tables are built.
    void initTestCase() { TestEnv::init(); }

    void gimSheetReadBack()
    {
        const FoaieMatricolaPdf out = Svc::randeaza(gimSheet());
        // One render means that the sheet fitted at full size, so the texts below are read from an
        // unshrunk layout.
        QCOMPARE(out.randari, 1);
        QCOMPARE(out.pagini, 2);
        PdfReader r(out.bytes);
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), 2);
        // A4 upright in points: 210 mm / 25.4 × 72 = 595.28 and 297 mm / 25.4 × 72 = 841.89. One
        // point of tolerance absorbs rounding in the page box.
        for (int p = 0; p < 2; ++p)
            QVERIFY(std::abs(r.size(p).width() - 595.28) < 1 && std::abs(r.size(p).height() - 841.89) < 1);
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("FOAIE MATRICOLĂ - Popescu Ștefan-Andrei"));
        QString missing;
        // The school's name is needed twice, in the heading and again in the table row, and
        // inOrder demands two separate hits. Digits in boxes come back with a space between them,
        // hence the spaced C.I.F. and CNP.
        QVERIFY2(inOrder(r.flat(0),
                         {"ROMÂNIA",
                          "MINISTERUL EDUCAȚIEI",
                          "Școala Gimnazială Nr. 1 Bacău",
                          "(unitatea de învățământ)",
                          "C.I.F. 4 3 5 3 2 5 0",
                          "Str. Mare 1 Bacău",
                          "Nr. 17 din 20.06.2025",
                          "FOAIE MATRICOLĂ",
                          "pentru clasele V-VIII",
                          "POPESCU ȘTEFAN-ANDREI",
                          "(numele și prenumele)",
                          "Cod numeric personal 5 0 9 0 9 1 5 0 4 0 0 3 9",
                          "15.09.2009, Bacău",
                          "Data și locul nașterii",
                          "română",
                          "naționalitatea",
                          "Numele și prenumele tatălui Popescu Ion",
                          "mamei Popescu Maria",
                          "a) Situația școlară generală",
                          "Unitatea de învățământ Nr. matricol Anul și forma de învățământ Anul școlar Observații*",
                          "Școala Gimnazială Nr. 1 Bacău 123 /vol. 2 /pag. 45 Învățământ de masă, ZI 2020-2021 -",
                          "2023-2024 -",
                          "*Se va menționa, dacă este cazul tipul de clasă absolvită"},
                         &missing),
                 qPrintable(missing));
        // The expected means skip empty marks instead of counting them as zero. Religion has a
        // mark in VIII alone, so V is (9.50 + 8.00 + 10.00) / 3 = 9.17 while VIII is (9.25 + 9.00
        // + 10.00 + 8.00) / 4 = 9.06. The overall 8.66 is the mean of the four class means.
        QVERIFY2(inOrder(r.flat(1),
                         {"b) Situația școlară pe discipline de învățământ și pe clase",
                          "DISCIPLINELE DE ÎNVĂȚĂMÂNT V VI VII VIII Diferențe", "LIMBA ȘI LITERATURA ROMÂNĂ 9,50 9,00 8,50 9,25 -",
                          "MATEMATICĂ 8,00 8,75 7,00 9,00 -", "EDUCAȚIE FIZICĂ 10,00 9,00 7,00 10,00 -", "RELIGIE - - - 8,00 -",
                          "MEDIA GENERALĂ 9,17 8,92 7,50 9,06 -", "Media generală a anilor de studii 8,66 (opt 66%)",
                          "Mențiuni privind performanțele obținute, anii de repetenție, amânare medicală, respingere la "
                          "examenul de absolvire etc.",
                          "2020-2021 - Premiul I : 2023-2024 - Mențiune la olimpiada de matematică",
                          "Se certifică exactitatea datelor din prezenta foaie matricolă.", "DIRECTOR,", "Ionescu Dan",
                          "SECRETAR,", "Vasile Ana", "LS."},
                         &missing),
                 qPrintable(missing));
    }

    void kinds_data()
    {
        // The streamed values of each row must follow the order of these columns, and kinds
        // fetches them by the same names.
        QTest::addColumn<NivelFM>("nivel");
        QTest::addColumn<bool>("cuXIII");
        QTest::addColumn<std::optional<QString>>("tip");
        QTest::addColumn<QStringList>("page1");
        QTest::addColumn<QStringList>("page2");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("metaTitle");
        // Declared as an optional because Qt Test wants a streamed value to have exactly the
        // column's type; a bare QString would not match.
        const std::optional<QString> foaie = QStringLiteral("FOAIE MATRICOLĂ");
        // The two dashes stand for the register number and the form of study, which storedSheet
        // leaves out.
        const QString liceu = QStringLiteral("Liceul Teoretic X - - 2010-2011 Filiera Teoretică");
        QTest::newRow("lic with XIII") << NivelFM::lic << true << foaie
                                       << QStringList{"pentru clasele IX-XIII",
                                                      "Anul școlar Filieră/Profil/Specializare/ Calificare profesională", liceu}
                                       << QStringList{"DISCIPLINELE DE ÎNVĂȚĂMÂNT IX X XI XII XIII Diferențe",
                                                      "Matematică 9,00 9,00 9,00 9,00 5,00 -", "MEDIA GENERALĂ 9,50 9,50 9,50 9,50 5,00 -",
                                                      "Media generală a anilor de studii 8,60 (opt 60%)"}
                                       << QStringList{"Observații*"} << "FOAIE MATRICOLĂ - Ionescu Maria";
        // Same stored marks as the row above, with the flag off: the XIII column goes, and its 5
        // also leaves the overall mean, which rises from 8.60 to 9.50. The absent list catches a
        // column that is hidden in one place but still printed in another.
        QTest::newRow("lic without XIII")
            << NivelFM::lic << false << foaie << QStringList{"pentru clasele IX-XII", "Filieră/Profil/Specializare/", liceu}
            << QStringList{"DISCIPLINELE DE ÎNVĂȚĂMÂNT IX X XI XII Diferențe", "Matematică 9,00 9,00 9,00 9,00 -",
                           "MEDIA GENERALĂ 9,50 9,50 9,50 9,50 -", "Media generală a anilor de studii 9,50 (nouă 50%)"}
            << QStringList{"XIII", "5,00", "IX-XIII"} << "FOAIE MATRICOLĂ - Ionescu Maria";
        // A certificate keeps the class means but shows a dash for the overall mean. "(nouă" in
        // the absent list makes sure that the mean isn't spelled out in words either.
        QTest::newRow("certificate of studies")
            << NivelFM::gim << true << std::optional<QString>(QStringLiteral("ADEVERINȚĂ DE STUDII"))
            << QStringList{"ADEVERINȚĂ DE STUDII", "pentru clasele V-VIII", "Observații*"}
            << QStringList{"MEDIA GENERALĂ 9,50 9,50 9,50 9,50 -", "Media generală a anilor de studii - Mențiuni",
                           "Se certifică exactitatea datelor din prezenta adeverință de studii."}
            << QStringList{"(nouă", "FOAIE MATRICOLĂ", "foaie matricolă"} << "ADEVERINȚĂ DE STUDII - Ionescu Maria";
        // Without a type the page falls back to the FOAIE MATRICOLĂ wording, yet the overall mean
        // is a dash and the PDF title starts with "Document". The page heading and the metadata
        // title therefore have different fallbacks.
        QTest::newRow("no document type")
            << NivelFM::gim << true << std::optional<QString>() << QStringList{"FOAIE MATRICOLĂ", "pentru clasele V-VIII"}
            << QStringList{"Media generală a anilor de studii - Mențiuni", "Se certifică exactitatea datelor din prezenta foaie matricolă."}
            << QStringList{"(nouă", "adeverință"} << "Document - Ionescu Maria";
        // Marks are stored for every class here, yet no mean is expected: the six dashes are the
        // five classes CP to IV plus the differences column.
        QTest::newRow("primar") << NivelFM::primar << true << foaie << QStringList{"pentru clasele I-IV", "Observații*"}
                                << QStringList{"DISCIPLINELE DE ÎNVĂȚĂMÂNT CP I II III IV Diferențe",
                                               "MEDIA GENERALĂ - - - - - -", "Media generală a anilor de studii - Mențiuni"}
                                << QStringList{"(nouă", "V VI"} << "FOAIE MATRICOLĂ - Ionescu Maria";
        QTest::newRow("combinat") << NivelFM::combinat << true << foaie << QStringList{"pentru clasele I-VIII"}
                                  << QStringList{"DISCIPLINELE DE ÎNVĂȚĂMÂNT I II III IV V VI VII VIII Diferențe",
                                                 "Matematică 9,00 9,00 9,00 9,00 9,00 9,00 9,00 9,00 -",
                                                 "MEDIA GENERALĂ - - - - 9,50 9,50 9,50 9,50 -",
                                                 "Media generală a anilor de studii 9,50 (nouă 50%)"}
                                  << QStringList{"CP"} << "FOAIE MATRICOLĂ - Ionescu Maria";
    }
    void kinds()
    {
        QFETCH(NivelFM, nivel);
        QFETCH(bool, cuXIII);
        QFETCH(std::optional<QString>, tip);
        QFETCH(QStringList, page1);
        QFETCH(QStringList, page2);
        QFETCH(QStringList, absent);
        QFETCH(QString, metaTitle);
        DocumentComplet d = storedSheet(nivel);
        // Overwrites the type set by storedSheet; an empty optional removes it.
        d.master.adeveMatrico = tip;
        const FoaieMatricolaPdf out = Svc::randeaza(d, cuXIII);
        // Saved before the checks, so the copy of a failing row is there to look at.
        keepCopy(QTest::currentDataTag(), out.bytes);
        PdfReader r(out.bytes);
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), 2);
        QString missing;
        QVERIFY2(inOrder(r.flat(0), page1, &missing), qPrintable(missing));
        QVERIFY2(inOrder(r.flat(1), page2, &missing), qPrintable(missing));
        // inOrder can't prove that something is missing, so these pieces are looked up in the text
        // of the whole document.
        for (const QString &a : absent)
            QVERIFY2(!r.all().contains(a), qPrintable(a));
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), metaTitle);
    }

    void registerLine_data()
    {
        // Number and date are blanked independently of each other. Each expected line runs on into
        // "FOAIE", the heading that follows, so stray text after the date would break the match.
        QTest::addColumn<std::optional<qint64>>("nr");
        QTest::addColumn<std::optional<QString>>("data");
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing") << std::optional<qint64>() << std::optional<QString>() << "Nr. ____ din ____________ FOAIE";
        // A zero date, the word "null" and text that isn't a date end up as the same blank as no
        // date at all, not as printed rubbish.
        QTest::newRow("zero date") << std::optional<qint64>(5) << std::optional<QString>("0000-00-00") << "Nr. 5 din ____________ FOAIE";
        QTest::newRow("null date") << std::optional<qint64>(5) << std::optional<QString>("null") << "Nr. 5 din ____________ FOAIE";
        QTest::newRow("unreadable date") << std::optional<qint64>() << std::optional<QString>("ieri") << "Nr. ____ din ____________ FOAIE";
        // The time part is dropped and the date turned round: 2024-09-02 08:00:00 prints as
        // 02.09.2024.
        QTest::newRow("date and time") << std::optional<qint64>(120) << std::optional<QString>("2024-09-02 08:00:00")
                                       << "Nr. 120 din 02.09.2024 FOAIE";
    }
    void registerLine()
    {
        QFETCH(std::optional<qint64>, nr);
        QFETCH(std::optional<QString>, data);
        QFETCH(QString, line);
        DocumentComplet d = storedSheet(NivelFM::gim);
        d.master.nrRegistru = nr;
        d.master.dataRegistru = data;
        PdfReader r(Svc::randeaza(d).bytes);
        QVERIFY2(r.flat(0).contains(line), qPrintable(r.flat(0)));
    }

    void boxes_data()
    {
        QTest::addColumn<qint64>("cnp");
        QTest::addColumn<std::optional<QString>>("cif");
        QTest::addColumn<QString>("seen");
        // The closing "Nr." belongs to the next line of the sheet, which shows that the ten digits
        // are followed by nothing else.
        QTest::newRow("ten-digit C.I.F. whole")
            << qint64(1800101040017) << std::optional<QString>("1234567890") << "C.I.F. 1 2 3 4 5 6 7 8 9 0 Nr.";
        // The letters and the space are dropped, so the boxes hold the digits alone.
        QTest::newRow("prefix and blank") << qint64(1800101040017) << std::optional<QString>("RO 4353250") << "C.I.F. 4 3 5 3 2 5 0 Nr.";
        QTest::newRow("no C.I.F.") << qint64(1800101040017) << std::optional<QString>() << "(unitatea de învățământ) C.I.F. Nr.";
        QTest::newRow("CNP") << qint64(1800101040017) << std::optional<QString>() << "personal 1 8 0 0 1 0 1 0 4 0 0 1 7 ";
        // A CNP of 0 stands for none: the boxes stay blank and the next text after the label is
        // the birth-data caption.
        QTest::newRow("no CNP, empty boxes") << qint64(0) << std::optional<QString>() << "Cod numeric personal Data și locul";
    }
    void boxes()
    {
        QFETCH(qint64, cnp);
        QFETCH(std::optional<QString>, cif);
        QFETCH(QString, seen);
        DocumentComplet d = storedSheet(NivelFM::gim);
        d.master.cnp = cnp;
        d.master.cif = cif;
        // The birth data is printed between the CNP and its caption, so it has to be unset for the
        // "no CNP" row to find the two labels side by side.
        d.master.dataSiLoculNasterii.reset();
        d.master.nationalitatea.reset();
        PdfReader r(Svc::randeaza(d).bytes);
        QVERIFY2(r.flat(0).contains(seen), qPrintable(r.flat(0)));
        // Checked on every row: a CNP of 0 padded to thirteen digits would show up as this run of
        // zeros.
        QVERIFY(!r.flat(0).contains(QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0")));
    }

    void mentionsBox_data()
    {
        QTest::addColumn<std::optional<QString>>("mentiuni");
        QTest::addColumn<QString>("seen");
        // An absent value prints a dash, while a present but empty one leaves the box blank. The
        // optional's state decides, not the length of the text.
        QTest::newRow("absent") << std::optional<QString>() << "etc. - Se certifică";
        QTest::newRow("empty") << std::optional<QString>(QString()) << "etc. Se certifică";
        QTest::newRow("text") << std::optional<QString>("Premiul I") << "etc. Premiul I Se certifică";
    }
    void mentionsBox()
    {
        QFETCH(std::optional<QString>, mentiuni);
        QFETCH(QString, seen);
        DocumentComplet d = storedSheet(NivelFM::gim);
        d.master.mentiuni = mentiuni;
        PdfReader r(Svc::randeaza(d).bytes);
        QVERIFY2(r.flat(1).contains(seen), qPrintable(r.flat(1)));
    }

    // Smaller header texts by the cell rule, measured on the page: the
    // 6.5 pt header and the 7.5 pt school year against the 9 pt unit name.
    void cellSizesOnThePage()
    {
        PdfReader r(Svc::randeaza(storedSheet(NivelFM::gim)).bytes);
        // Selection takes character positions in the page's own text, so the pieces are located in
        // text() rather than in flat().
        const QString t = r.text(0);
        auto height = [&](const QString &piece) {
            const qsizetype at = t.indexOf(piece);
            // A piece that isn't found gives height 0, which the check before the ratios turns
            // into a failure instead of a division by zero.
            return at < 0 ? 0.0 : r.document().getSelectionAtIndex(0, int(at), int(piece.size())).boundingRectangle().height();
        };
        // The heading carries another school name, so the first hit for this one is in the table
        // row.
        const qreal unit = height(QStringLiteral("Liceul Teoretic X"));
        const qreal header = height(QStringLiteral("Nr. matricol"));
        const qreal year = height(QStringLiteral("2010-2011"));
        QVERIFY(unit > 0 && header > 0 && year > 0);
        // Dividing by the unit name's height cancels the font's line height per point. The target
        // is 6.5 / 9 = 0.72, so text left at 9 pt, with ratio 1, falls well outside the tolerance.
        QVERIFY2(std::abs(header / unit - 6.5 / 9) < 0.08, qPrintable(QStringLiteral("%1 %2").arg(header).arg(unit)));
        QVERIFY2(std::abs(year / unit - 7.5 / 9) < 0.08, qPrintable(QStringLiteral("%1 %2").arg(year).arg(unit)));
    }

    // The birth date stands on a dashed underline (3 on, 3 off) with no
    // other side of a box drawn around it.
    void dashedUnderline()
    {
        PdfReader r(Svc::randeaza(gimSheet()).bytes);
        const QString t = r.text(0);
        auto bounds = [&](const QString &piece) {
            const qsizetype at = t.indexOf(piece);
            return r.document().getSelectionAtIndex(0, int(at), int(piece.size())).boundingRectangle();
        };
        const QRectF value = bounds(QStringLiteral("15.09.2009, Bacău"));
        const QRectF label = bounds(QStringLiteral("Data și locul nașterii"));
        // y grows downwards, so the caption must lie below the value; that also gives the scan
        // below a strip to work on.
        QVERIFY(value.isValid() && label.isValid() && label.top() > value.bottom());
        constexpr qreal k = 3; // pixels a point
        const QImage img = r.render(0, k);
        // The strip runs from 40 to 280 pt, which is 720 pixels at this scale.
        const int x0 = int(40 * k), x1 = int(280 * k);
        struct Line {
            int dark = 0, runs = 0, longest = 0;
        };
        // Measures one pixel row: how many dark pixels it has, in how many separate runs, and how
        // long the longest run is. Together they tell a dashed line from a solid one.
        auto lineAt = [&](int y) {
            Line l;
            int run = 0;
            for (int x = x0; x < x1; ++x) {
                const bool dark = qGray(img.pixel(x, y)) < 128;
                l.dark += dark;
                run = dark ? run + 1 : 0;
                // A run is counted at its first pixel, so one that reaches the strip's end is
                // counted too.
                l.runs += (dark && run == 1);
                l.longest = std::max(l.longest, run);
            }
            return l;
        };
        int dashedRows = 0;
        for (int y = int(value.bottom() * k); y < int(label.top() * k); ++y) {
            const Line l = lineAt(y);
            // An even dash pattern darkens about half of the 720 pixels; rows below a quarter,
            // 180, are not taken for a line.
            if (l.dark > (x1 - x0) / 4) {
                ++dashedRows;
                // A 6 pt period fits 240 / 6 = 40 times into the strip, so 30 runs leaves a
                // margin. A dash is 9 pixels long and may reach 12 with smoothing, whereas a solid
                // line would be one run of 720.
                QVERIFY2(l.runs >= 30 && l.longest <= int(4 * k), qPrintable(QStringLiteral("%1 %2").arg(l.runs).arg(l.longest)));
            }
        }
        // Without this the loop would also pass on a page with no underline.
        QVERIFY(dashedRows >= 1);
        // The 8 pt above the value must hold no line, dashed or solid, that a box's upper side
        // would leave.
        for (int y = int((value.top() - 8) * k); y < int(value.top() * k); ++y)
            QVERIFY2(lineAt(y).dark < (x1 - x0) / 4, "a line above the value");
    }

    // The CNP's thirteen boxes are 18 pt squares side by side, measured on the page.
    void cnpBoxesOnThePage()
    {
        PdfReader r(Svc::randeaza(gimSheet()).bytes);
        const QString t = r.text(0);
        const QString piece = QStringLiteral("Cod numeric personal");
        const QRectF label = r.document().getSelectionAtIndex(0, int(t.indexOf(piece)), int(piece.size())).boundingRectangle();
        constexpr qreal k = 4;
        const QImage img = r.render(0, k);
        auto dark = [&](int x, int y) { return qGray(img.pixel(x, y)) < 140; };
        // The label's middle height is taken as a row that crosses the boxes, and the scan goes
        // right from there to the first dark pixel, the first box's left side.
        const int yc = int(label.center().y() * k);
        int left = int(label.right() * k) + 1;
        while (left < img.width() && !dark(left, yc))
            ++left;
        // Two points inside the box, past its border and before the digit, so that the walk up and
        // down meets the horizontal sides and not the numeral.
        const int xi = left + int(2 * k);
        int top = yc, bottom = yc;
        while (top > 0 && !dark(xi, top))
            --top;
        while (bottom < img.height() - 1 && !dark(xi, bottom))
            ++bottom;
        // The walk stops at the inner edges of both sides, so the distance falls short of 18 by
        // about a line's width, which the tolerance covers.
        QVERIFY2(std::abs((bottom - top) / k - 18) < 1, qPrintable(QString::number((bottom - top) / k)));
        QList<qreal> borders; // left edges of the vertical lines, in points
        // Just under the upper side, above the digits, where the vertical lines are what the row
        // crosses.
        const int yb = top + int(2 * k);
        // Thirteen boxes take 13 × 18 = 234 pt, so 260 reaches past the last border and would also
        // meet a fourteenth box. Starting two pixels early lets the first border count as a change
        // from light to dark.
        for (int x = left - 2; x < left + int(260 * k); ++x) {
            if (dark(x, yb) && !dark(x - 1, yb))
                borders << x / k;
        }
        // Neighbours share a side: thirteen boxes have 14 borders, while boxes with gaps between
        // them would show 26.
        QCOMPARE(borders.size(), 14);
        for (int i = 1; i < borders.size(); ++i)
            QVERIFY2(std::abs(borders[i] - borders[i - 1] - 18) < 1, qPrintable(QString::number(borders[i] - borders[i - 1])));
    }

    void shrinking()
    {
        // Fits at once.
        FoaieMatricolaPdf once = Svc::randeaza(gimSheet());
        QCOMPARE(once.randari, 1);
        QCOMPARE(once.scala, 1.0);

        // Needs 0.79: the first sheet that overflows at 0.86 and fits at 0.79.
        std::optional<DocumentComplet> at079;
        // Subject rows change the height coarsely and mention lines more finely, so the two loops
        // together search for a sheet that lands between the two scales. Both stop at the first
        // match.
        for (int n = 20; n <= 45 && !at079; ++n) {
            for (int m = 0; m <= 8 && !at079; m += 2) {
                const DocumentComplet d = longSheet(n, m);
                if (pagesAt(d, 0.86) >= 3 && pagesAt(d, 0.79) == 2)
                    at079 = d;
            }
        }
        // Must come before the dereference below. A change in row heights or spacing can leave the
        // search without a match, and then the test stops here.
        QVERIFY(at079);
        const FoaieMatricolaPdf four = Svc::randeaza(*at079);
        // 0.79 is the fourth scale tried, so a changed count points to a changed ladder of scales
        // even where the sheet still fits.
        QCOMPARE(four.randari, 4);
        QCOMPARE(four.scala, 0.79);
        QCOMPARE(four.pagini, 2);
        QCOMPARE(PdfReader(four.bytes).pages(), 2);

        // Never fits: seven renders, the last at 0.62 delivered with its third page.
        const FoaieMatricolaPdf seven = Svc::randeaza(longSheet(60));
        keepCopy(QStringLiteral("never fits"), seven.bytes);
        QCOMPARE(seven.randari, 7);
        QCOMPARE(seven.scala, 0.62);
        PdfReader r(seven.bytes);
        QVERIFY(seven.pagini >= 3);
        // The count reported by the service must agree with the pages in the file, also when the
        // two-page goal is missed.
        QCOMPARE(r.pages(), seven.pagini);
        // The seal mark closes the sheet, so finding it on the last page shows that the overflow
        // wasn't cut off.
        QVERIFY(r.flat(r.pages() - 1).contains(QStringLiteral("LS.")));
        // The table continues on the next page under its header.
        QVERIFY(r.flat(2).contains(QStringLiteral("DISCIPLINELE DE ÎNVĂȚĂMÂNT V VI VII VIII Diferențe")));
    }

    void asynchronousRender()
    {
        // Same flag as in the synchronous call: with false, page 2 must come out without class
        // XIII, which shows that the argument reaches the render.
        const FoaieMatricolaPdf out = await(Svc::genereaza(storedSheet(NivelFM::lic), false));
        QCOMPARE(PdfReader(out.bytes).pages(), 2);
        QVERIFY(!PdfReader(out.bytes).flat(1).contains(QStringLiteral("XIII")));
    }
};

// Supplies main() and runs the class's slots. The .moc include after it is needed because a
// Q_OBJECT class defined in a .cpp has its generated code compiled in the same file.
QTEST_MAIN(TestFmPdf)
#include "test_fm_pdf.moc"
