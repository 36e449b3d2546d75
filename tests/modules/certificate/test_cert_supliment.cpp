// The competence certificate's supplement: its pure rules (fiscal-code
// padding, digits, full name, date line, levels, page-2 choice, picture
// path, file name) as tables, the page-fitting blocks of the PDF engine,
// and the document read back through Qt PDF: pages, sizes and orientation
// per case, headings and level headers per subtype, the date line, the name
// and values in capitals, the boxes, the levels and the grid.
#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_fit.h"
#include "modules/certificate/cert_supliment_pdf_service.h"
#include "modules/certificate/cert_supliment_reguli.h"
#include "test_pdf_reader.h"

#include <QFile>
#include <QPdfSelection>
#include <QTemporaryDir>

namespace Supliment = Certificate::Supliment;

using Supliment::Pagina2;

namespace {

// The result of the parse is dereferenced unchecked, so the JSON in the tables must be valid and
// have an object at its root.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

json::array arr(const char *text) { return jr::parse(QByteArray(text))->as_array(); }

// The base record for the document tests. Values such as "sb" and "avansat" are in small letters
// on purpose of the capitals test, and the fiscal code carries letters and a blank that must be
// left out of the boxes. Many expected texts below quote these values, so a change here has to be
// carried over to them.
json::object certificat(const char *subtip)
{
    json::object c = obj(R"({
      "nume": "Popescu", "initiala": "i", "prenume": "Ana", "cnp": "6090512040021",
      "serie_supliment": "sb", "numar_supliment": "0042", "unitate_emitenta": "Liceul Teoretic Bacău",
      "data_eliberarii": "2026-07-09", "nr_inreg_supliment": "123", "sediu_unitate": "Str. Mare 1, Bacău",
      "cif": "RO 4353250", "data_nasterii": "12.05.2009", "loc_nastere": "Bacău", "nationalitate": "română",
      "domiciliu": "Str. Lungă 3", "presedinte_comisie": "Ionescu Maria", "nume_secretar": "Vasile Dan",
      "limba": "engleză", "nivel": "avansat", "punctaj_mediu": "87"})");
    // The levels go in as JSON text, not as an object, so the document tests also pass through the
    // parsing of that text. There is no level for vorbire, which leaves one cell of the table
    // empty.
    c["competente_json"] = "{\"citire\": \"b2\", \"scriere\": \"c1\"}";
    c["subtip"] = subtip;
    return c;
}

// The key links a competence to its level in competente_json, and the label is what gets printed.
// Vorbire has no level in the record and shows that its row is printed all the same.
json::array competente()
{
    return arr(R"([{"cheie": "citire", "eticheta": "Citire"}, {"cheie": "scriere", "eticheta": "Scriere"},
                   {"cheie": "vorbire", "eticheta": "Vorbire"}])");
}

// Here coloane counts the level column too, while celule counts only the descriptors of a row. A
// grid of 3 columns thus has room for 2 cells, and a larger or smaller celule makes rows with too
// many or too few. A value of 0 for coloane gives an empty list of headers.
json::object grilaDe(int coloane, int randuri, int celule)
{
    json::object g;
    g["titlu"] = "CAPITOLUL III - GRILA";
    json::array cols;
    for (int i = 0; i < coloane; ++i)
        cols.push_back(jr::toJson(i == 0 ? QStringLiteral("Nivel") : QStringLiteral("Comp%1").arg(i)));
    g["coloane"] = cols;
    json::array rows;
    for (int r = 0; r < randuri; ++r) {
        json::object row;
        row["nivel"] = jr::toJson(QStringLiteral("Nivel%1").arg(r + 1));
        json::array cells;
        // The cell names its row and column, D1x2 for row 1 and cell 2, so that a test can look
        // for one cell. The line break makes the cell two lines high and must come out as a blank
        // in the flattened text.
        for (int c = 0; c < celule; ++c)
            cells.push_back(jr::toJson(QStringLiteral("D%1x%2 descriere\na doua linie").arg(r + 1).arg(c + 1)));
        row["celule"] = cells;
        rows.push_back(row);
    }
    g["randuri"] = rows;
    return g;
}

// The picture is higher than wide, like the upright page it is printed on.
QImage poza()
{
    QImage img(400, 560, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    return img;
}

// Puts the certificate first and gives the rest defaults, so a call without further arguments
// yields page 1 alone: no grid, and a null image that counts as no picture.
QByteArray supliment(const json::object &c, std::optional<json::object> g = std::nullopt, bool upper = false,
                     const QImage &img = QImage())
{
    return CertLingvisticSuplimentService::randeaza(g, c, competente(), upper, img);
}

// The page's text with every blank taken out.
QString dense(const PdfReader &r, int page)
{
    // Needed for the boxes and for neighbouring cells, where the blanks that text extraction puts
    // between characters cannot be relied on.
    QString t = r.text(page);
    t.remove(QRegularExpression(QStringLiteral("\\s+")));
    return t;
}

qreal heightOf(PdfReader &r, int page, const QString &needle)
{
    // The position must come from text() and not from the flattened or dense form, because the
    // selection below counts characters in the page's own text and removed blanks would shift it.
    const int i = r.text(page).indexOf(needle);
    // A height of -1 says that the text is not on the page, which no real selection can give.
    if (i < 0)
        return -1;
    return r.document().getSelectionAtIndex(page, i, int(needle.size())).boundingRectangle().height();
}

// Distances are measured in points from the top of the page downwards, so a larger value stands
// lower. The first occurrence on the page is taken, and -1 again means not found.
qreal topOf(PdfReader &r, int page, const QString &needle)
{
    const int i = r.text(page).indexOf(needle);
    if (i < 0)
        return -1;
    return r.document().getSelectionAtIndex(page, i, int(needle.size())).boundingRectangle().top();
}

// With VELATRO_SHOTS_DIR set, keeps the document there for looking at it.
void keep(const QString &name, const QByteArray &bytes)
{
    // Without the variable, as in an ordinary run, nothing is written. A file that cannot be
    // opened is skipped too, so the outcome of a test does not depend on this folder.
    const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QFile f(dir + u'/' + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A block of exactly `h` points, to measure the fitting blocks by.
pdf::BlockPtr bloc(qreal h)
{
    // The height is known beforehand, so the measured height divided by it gives the scale that a
    // fitting block has used.
    auto f = std::make_shared<pdf::FixedHeight>();
    f->height = h;
    return f;
}

} // namespace

// The first slots test the pure rules by tables, the later ones render a document and read its
// text and positions back. Slots ending in _data fill the rows of the test with the same name, and
// QTEST compares a value with the column named in its second argument.
class TestCertSupliment : public QObject {
    Q_OBJECT
private slots:
    void cifPad_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // An empty code still fills the ten places, with dashes.
        QTest::newRow("empty") << ""
                               << "----------";
        // The letters and the blank go first, then the seven digits left are padded on the left
        // with three dashes.
        QTest::newRow("letters and blank before seven digits") << "RO 4353250"
                                                               << "---4353250";
        QTest::newRow("ten") << "1234567890"
                             << "1234567890";
        // Padding does not cut: eleven digits stay eleven here, and the limit of ten is applied
        // when the boxes are drawn, as the casete test shows.
        QTest::newRow("longer stays whole") << "12345678901"
                                            << "12345678901";
    }
    void cifPad()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Supliment::_cifPad(in), out);
        // The last character is an Arabic-Indic digit. It counts as a digit in Unicode but must be
        // left out, so the filter has to go by the range 0 to 9 and not by the Unicode class.
        QCOMPARE(Supliment::_digits(QStringLiteral("a1 2-3٤")), QStringLiteral("123"));
    }

    void numeComplet_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("out");
        // A filled whole name wins over the parts, so the X in nume is not used.
        QTest::newRow("whole name trimmed") << R"({"nume_prenume": " Pop Ana ", "nume": "X"})"
                                            << "POP ANA";
        // The initial is put in capitals and gets a dot; the next row shows that a dot already
        // there is not doubled.
        QTest::newRow("parts with initial") << R"({"nume": " Pop ", "initiala": "i", "prenume": "Ana"})"
                                            << "POP I. ANA";
        QTest::newRow("initial with its dot") << R"({"nume": "Dumitru", "initiala": "A.", "prenume": "Vlad"})"
                                              << "DUMITRU A. VLAD";
        // A blank initial leaves neither a lone dot nor a second blank between the names.
        QTest::newRow("empty initial left out") << R"({"nume": "Pop", "initiala": " ", "prenume": "Ana"})"
                                                << "POP ANA";
        // Null counts as not filled, so the parts are used. The capitals must work for letters
        // with diacritics as well.
        QTest::newRow("null whole name") << R"({"nume_prenume": null, "nume": "Țuțu", "prenume": "Ștefan"})"
                                         << "ȚUȚU ȘTEFAN";
        QTest::newRow("nothing") << R"({})"
                                 << "";
    }
    void numeComplet()
    {
        QFETCH(QString, json);
        QFETCH(QString, out);
        QCOMPARE(Supliment::_numeComplet(obj(json.toUtf8().constData())), out);
    }

    void dataEliberarii_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("an");
        QTest::addColumn<QString>("luna");
        QTest::addColumn<QString>("zi");
        // The year is cut to its last two digits, 26 for 2026, while month and day keep their
        // leading zero.
        QTest::newRow("iso") << "2026-07-09"
                             << "26"
                             << "07"
                             << "09";
        QTest::newRow("iso with time") << "2026-07-09 10:00"
                                       << "26"
                                       << "07"
                                       << "09";
        // Another form of date gives three empty parts, never a mix of filled and empty ones.
        QTest::newRow("romanian form") << "09.07.2026"
                                       << ""
                                       << ""
                                       << "";
        // Month and day must have two digits; a single digit is not padded but makes the whole
        // date unreadable.
        QTest::newRow("short parts") << "2026-7-9"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }
    void dataEliberarii()
    {
        QFETCH(QString, in);
        const auto d = Supliment::dataEliberarii(in);
        QTEST(d.an, "an");
        QTEST(d.luna, "luna");
        QTEST(d.zi, "zi");
    }

    void niveluri_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("citire");
        QTest::newRow("object") << R"({"v": {"citire": "B1"}})"
                                << "B1";
        // The levels may come as an object or as a text that holds one, and both must give the
        // same result.
        QTest::newRow("text holding an object") << "{\"v\": \"{\\\"citire\\\": \\\"A2\\\"}\"}"
                                                << "A2";
        QTest::newRow("invalid text") << "{\"v\": \"{citire\"}"
                                      << "";
        // Valid JSON is not enough: a list inside the text gives no levels, the same as an invalid
        // text.
        QTest::newRow("text holding a list") << R"({"v": "[1]"})"
                                             << "";
        QTest::newRow("number") << R"({"v": 3})"
                                << "";
        QTest::newRow("absent") << R"({})"
                                << "";
    }
    void niveluri()
    {
        QFETCH(QString, value);
        const json::object o = obj(value.toUtf8().constData());
        // The value sits under "v" so that a row can hold any kind of JSON, or none at all. Asking
        // the result for a missing key gives an empty text, which is how the rows without levels
        // are checked.
        QTEST(jr::text(Supliment::niveluri(jr::member(o, "v")), "citire"), "citire");
    }

    void pagina2_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("imagine");
        QTest::addColumn<int>("out");
        // The grid comes before the picture: with both at hand the grid is chosen.
        QTest::newRow("grid with rows") << R"({"randuri": [{"nivel": "A"}]})" << true << int(Pagina2::Grila);
        // A grid with an empty row list counts as no grid, so the picture takes its place.
        QTest::newRow("grid without rows, picture") << R"({"randuri": []})" << true << int(Pagina2::Imagine);
        // A row value of the wrong type is treated like an empty list and does not throw.
        QTest::newRow("rows not a list") << R"({"randuri": "x"})" << false << int(Pagina2::Nimic);
        QTest::newRow("no grid, picture") << "" << true << int(Pagina2::Imagine);
        QTest::newRow("neither") << "" << false << int(Pagina2::Nimic);
    }
    void pagina2()
    {
        QFETCH(QString, grid);
        QFETCH(bool, imagine);
        std::optional<json::object> g;
        // An empty column means that no grid is passed at all, which is a different input from a
        // grid without rows.
        if (!grid.isEmpty())
            g = obj(grid.toUtf8().constData());
        // The enum is compared as an int because the column is declared as int.
        QTEST(int(Supliment::alegePagina2(g, imagine)), "out");
    }

    void caleImagine_data()
    {
        QTest::addColumn<QString>("subtip");
        QTest::addColumn<bool>("are");
        QTest::newRow("oral_ro") << "oral_ro" << true;
        QTest::newRow("strain") << "strain" << true;
        QTest::newRow("digital") << "digital" << true;
        // The subtype becomes part of a path, so only known names get one. A text with ../ gives
        // nullopt and no path is built from it.
        QTest::newRow("outside the folder") << "../x" << false;
        // The match is exact: the name is neither trimmed nor folded to small letters before the
        // comparison.
        QTest::newRow("blank after") << "strain " << false;
        QTest::newRow("other case") << "Digital" << false;
        QTest::newRow("empty") << "" << false;
    }
    void caleImagine()
    {
        QFETCH(QString, subtip);
        QFETCH(bool, are);
        const auto cale = Supliment::caleImagine(subtip);
        QCOMPARE(cale.has_value(), are);
        // The path begins with a colon, so the picture is read from the Qt resources built into
        // the program and not from the disk.
        if (are)
            QCOMPARE(*cale, QStringLiteral(":/assets/cert_competente/supliment_cap3_") + subtip + QStringLiteral(".jpg"));
    }

    void numeFisier_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("out");
        // The slash and the blank both turn into an underscore, so the name cannot point into
        // another folder.
        QTest::newRow("whole name cleaned") << R"({"nume_prenume": "Pop Ana/Maria", "nume": "X"})"
                                            << "Supliment_lingvistic_Pop_Ana_Maria";
        // Two blanks in a row give one underscore, and letters with diacritics are kept.
        QTest::newRow("null whole name") << R"({"nume_prenume": null, "nume": "Țuțu  Ion"})"
                                         << "Supliment_lingvistic_Țuțu_Ion";
        // Without a name the cnp is used, and without that the word elev, so the file name never
        // lacks its middle part.
        QTest::newRow("cnp") << R"({"cnp": "6090512040021"})"
                             << "Supliment_lingvistic_6090512040021";
        QTest::newRow("nothing") << R"({})"
                                 << "Supliment_lingvistic_elev";
        // A modern language shares the prefix of the oral certificate; of the subtypes tested only
        // digital has its own.
        QTest::newRow("modern language") << R"({"subtip": "strain", "nume_prenume": "Pop Ana"})"
                                         << "Supliment_lingvistic_Pop_Ana";
        QTest::newRow("digital competences") << R"({"subtip": "digital", "nume_prenume": "Pop Ana"})"
                                             << "Supliment_competente_digitale_Pop_Ana";
    }
    void numeFisier()
    {
        QFETCH(QString, json);
        QFETCH(QString, out);
        // The time is passed in rather than read from the clock, so the stamp is known:
        // 20261226_101112.
        const QDateTime t(QDate(2026, 12, 26), QTime(10, 11, 12));
        QCOMPARE(Supliment::numeFisier(obj(json.toUtf8().constData()), t), out + QStringLiteral("_20261226_101112.pdf"));
    }

    // A block wider or taller than the room comes out smaller; a small one keeps its size.
    void scaleDownNeverEnlarges()
    {
        pdf::Document doc;
        // The font cache needs a paint device to measure by. The image is never drawn on here, and
        // it is declared before the cache so that it outlives it.
        QImage device(10, 10, QImage::Format_RGB32);
        pdf::FontCache fc(doc.fonts, &device);
        pdf::LayoutContext ctx{&fc};
        // The height that is left on the page; a block higher than this must shrink.
        ctx.pageRoom = 500;
        // 100 points fit into 500, so the block is not stretched to fill the room.
        QCOMPARE(pdf::scaleDown(bloc(100))->layout(400, ctx)->height, 100.0);
        // 1000 points into 500 gives a scale of one half.
        QCOMPARE(pdf::scaleDown(bloc(1000))->layout(400, ctx)->height, 500.0);
        // The second argument is the width at which the block is laid out. At 800 in a room of 400
        // the scale is one half, so the height falls from 100 to 50.
        QCOMPARE(pdf::scaleDown(bloc(100), 800)->layout(400, ctx)->height, 50.0);
        // The third argument caps the height. The width of 200 fits, so the cap alone decides: 40
        // for 100.
        QCOMPARE(pdf::scaleDown(bloc(100), 200, 40)->layout(400, ctx)->height, 40.0);
    }

    // The foot of a page stands at its bottom however little is above, and
    // flows on when body and foot do not fit one page together.
    void footOfPage()
    {
        pdf::Document doc;
        pdf::Section &s = doc.addSection(pdf::PageSetup::a4Portrait(40));
        // The text above shows that the block takes the height still left on the page and not a
        // full page.
        s.body = {pdf::text(QStringLiteral("Deasupra")),
                  pdf::footOfPage(pdf::text(QStringLiteral("Corpul")), pdf::text(QStringLiteral("Subsolul")))};
        PdfReader r(doc.toPdf());
        QCOMPARE(r.pages(), 1);
        QVERIFY(topOf(r, 0, QStringLiteral("Corpul")) < 80);
        // An A4 page is 841.89 points high. Less the margin of 40 and 20 for the line itself, the
        // foot must start below 781.89.
        QVERIFY2(topOf(r, 0, QStringLiteral("Subsolul")) > 841.89 - 40 - 20, qPrintable(QString::number(topOf(r, 0, "Subsolul"))));

        pdf::Document lung;
        pdf::Section &s2 = lung.addSection(pdf::PageSetup::a4Portrait(40));
        // The body of 700 and its foot would fit a page of their own: the room between the margins
        // is 841.89 - 80 = 761.89.
        s2.body = {pdf::footOfPage(bloc(700), pdf::text(QStringLiteral("Subsolul")))};
        // The extra 100 in front make 800 points, more than the 761.89 available, so the foot has
        // to move to a second page instead of being pushed over the margin.
        s2.body.insert(s2.body.begin(), bloc(100));
        PdfReader r2(lung.toPdf());
        QCOMPARE(r2.pages(), 2);
        QVERIFY(r2.text(1).contains(QStringLiteral("Subsolul")));
    }

    // Pages, sizes and orientation: the grid, the picture, or page 1 alone.
    void pagini_data()
    {
        QTest::addColumn<QString>("subtip");
        QTest::addColumn<int>("coloane");
        QTest::addColumn<int>("randuri");
        QTest::addColumn<bool>("imagine");
        QTest::addColumn<int>("pagini");
        QTest::addColumn<bool>("landscape");
        // The picture is given as well, so two pages in landscape show that the grid was taken.
        // The picture page stays upright.
        QTest::newRow("strain grid") << "strain" << 3 << 4 << true << 2 << true;
        QTest::newRow("oral picture") << "oral_ro" << 0 << 0 << true << 2 << false;
        QTest::newRow("digital neither") << "digital" << 0 << 0 << false << 1 << false;
        // A grid without rows and no picture leave nothing for page 2, so it is not added as an
        // empty page.
        QTest::newRow("grid without rows, no picture") << "strain" << 3 << 0 << false << 1 << false;
        QTest::newRow("grid without rows, picture") << "strain" << 3 << 0 << true << 2 << false;
        // In this table 0 columns means no grid at all, and -1 means a grid whose header list is
        // empty.
        QTest::newRow("rows without columns") << "oral_ro" << -1 << 3 << false << 2 << true;
    }
    void pagini()
    {
        QFETCH(QString, subtip);
        QFETCH(int, coloane);
        QFETCH(int, randuri);
        QFETCH(bool, imagine);
        QFETCH(int, pagini);
        QFETCH(bool, landscape);
        std::optional<json::object> g;
        // The -1 passes this test and becomes 0 in the call, which builds a grid with rows but
        // without headers.
        if (coloane != 0)
            g = grilaDe(std::max(0, coloane), randuri, 2);
        const QByteArray bytes = supliment(certificat(subtip.toUtf8().constData()), g, false, imagine ? poza() : QImage());
        // The row's name becomes part of the file name with underscores for blanks, so the
        // documents of the different rows do not overwrite each other.
        keep(QStringLiteral("supliment_%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')), bytes);
        PdfReader r(bytes);
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), pagini);
        // The sizes are rounded to whole points: 595.28 by 841.89 gives 595 by 842.
        QCOMPARE(r.size(0).toSize(), QSize(595, 842));
        if (pagini == 2)
            QCOMPARE(r.size(1).toSize(), landscape ? QSize(842, 595) : QSize(595, 842));
        // The two cells of each row have no column to go to and are dropped, so the level names
        // follow one another directly.
        if (coloane < 0) // no columns: the levels alone, one under the other
            QVERIFY(r.flat(1).contains(QStringLiteral("Nivel1 Nivel2 Nivel3")));
    }

    void antet_data()
    {
        QTest::addColumn<QString>("subtip");
        QTest::addColumn<QString>("antet");
        QTest::addColumn<QString>("capII");
        QTest::addColumn<QString>("nivelHeader"); // "" : no competences table
        QTest::newRow("oral") << "oral_ro"
                              << "La CERTIFICATUL DE COMPETENȚĂ LINGVISTICĂ DE COMUNICARE ORALĂ ÎN LIMBA ROMÂNĂ"
                              << "Nivelul de competență obținut: avansat, conform Grilei Descriptorilor"
                              << "NIVELUL (utilizator mediu / avansat / experimentat)";
        // The language is written engleză in the record and must appear in capitals in the title,
        // whatever the setting for capitals on values.
        QTest::newRow("foreign, language in capitals") << "strain"
                                                       << "La CERTIFICATUL DE COMPETENȚE LINGVISTICE ÎN LIMBA ENGLEZĂ"
                                                       << "Nivelurile de competență obținute, conform Cadrului European"
                                                       << "NIVELUL";
        // The score of 87 comes from punctaj_mediu. The empty last column says that this subtype
        // has no table of competences.
        QTest::newRow("digital") << "digital"
                                 << "La CERTIFICATUL DE COMPETENȚE DIGITALE"
                                 << "Nivelul de competență obținut: avansat, respectiv un număr de 87 puncte din 100 "
                                    "posibile, conform \"Metodologiei"
                                 << "";
        // An unknown subtype does not fail; it gets the title, the chapter and the table header of
        // the oral certificate.
        QTest::newRow("unknown subtype reads as oral") << "altceva"
                                                       << "DE COMUNICARE ORALĂ ÎN LIMBA ROMÂNĂ"
                                                       << "Nivelul de competență obținut: avansat, conform Grilei"
                                                       << "NIVELUL (utilizator mediu / avansat / experimentat)";
    }
    void antet()
    {
        QFETCH(QString, subtip);
        QFETCH(QString, nivelHeader);
        PdfReader r(supliment(certificat(subtip.toUtf8().constData())));
        const QString t = r.flat(0);
        QVERIFY(t.startsWith(QStringLiteral("R O M Â N I A MINISTERUL EDUCAȚIEI ȘI CERCETĂRII SUPLIMENT DESCRIPTIV")));
        QFETCH(QString, antet);
        QVERIFY2(t.contains(antet), qPrintable(t));
        QFETCH(QString, capII);
        // The first word of the expected sentence, Nivelul or Nivelurile, must follow the heading
        // directly, so nothing else may slip in between.
        QVERIFY2(t.contains(QStringLiteral("CAPITOLUL II : ") + capII.section(u' ', 0, 0)), qPrintable(t));
        QVERIFY2(t.contains(capII), qPrintable(t));
        if (nivelHeader.isEmpty()) {
            // Both the header and a label are looked for, so a table without its heading would be
            // noticed too.
            QVERIFY(!t.contains(QStringLiteral("COMPETENȚELE DOBÂNDITE")));
            QVERIFY(!t.contains(QStringLiteral("Citire")));
        } else {
            QVERIFY(t.contains(QStringLiteral("COMPETENȚELE DOBÂNDITE : COMPETENȚA ") + nivelHeader + u' '));
            // The short header NIVELUL is also the beginning of the long one, so the check above
            // would accept either. The bracket tells them apart.
            QCOMPARE(t.contains(QStringLiteral("(utilizator")), nivelHeader.contains(u'('));
        }
    }

    // Line 6 from the date of issue, the name in capitals, capitals only on
    // values when asked, and the levels by competence key.
    void valori_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::newRow("as typed") << false;
        QTest::newRow("capitals") << true;
    }
    void valori()
    {
        QFETCH(bool, upper);
        // The foreign-language subtype is used because it has the table of levels, so one document
        // covers the date, the name, the values and the levels.
        PdfReader r(supliment(certificat("strain"), std::nullopt, upper));
        const QString t = r.flat(0);
        QVERIFY2(t.contains(QStringLiteral("în anul 2026 , luna 07 , ziua 09 , cu numărul 123")), qPrintable(t));
        // The name is in capitals in both rows, so it does not depend on the setting.
        QVERIFY(t.contains(QStringLiteral("POPESCU I. ANA (numele și prenumele)")));
        QVERIFY(t.contains(QStringLiteral("ROMÂNĂ"))); // nationality always in capitals
        // Gives the expected form of a value: in capitals when the setting is on, as typed
        // otherwise. It is applied to the values only, never to the fixed words around them.
        const auto v = [upper](const QString &s) { return upper ? s.toUpper() : s; };
        QVERIFY2(t.contains(QStringLiteral("Seria ") + v(QStringLiteral("sb"))
                            + QStringLiteral(" numărul 0042 eliberat de ") + v(QStringLiteral("Liceul Teoretic Bacău"))),
                 qPrintable(t));
        QVERIFY(t.contains(v(QStringLiteral("Str. Lungă 3")) + QStringLiteral(" (Domiciliul)")));
        // Vorbire has no level, so its label is followed at once by the next heading. This shows
        // that the levels are matched by key and do not move up into an empty cell.
        QVERIFY(t.contains(QStringLiteral("Citire ") + v(QStringLiteral("b2")) + QStringLiteral(" Scriere ")
                           + v(QStringLiteral("c1")) + QStringLiteral(" Vorbire PREȘEDINTELE")));
        QVERIFY(t.contains(v(QStringLiteral("Ionescu Maria")) + QStringLiteral(" (Numele și prenumele, semnătura )")));
        QVERIFY(t.contains(QStringLiteral("SECRETAR ") + v(QStringLiteral("Vasile Dan"))));
        QVERIFY(t.contains(QStringLiteral("(Data și locul nașterii)"))); // fixed texts keep their case
    }

    void casete_data()
    {
        QTest::addColumn<QString>("cif");
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QString>("cifBoxes");
        QTest::addColumn<QString>("cnpBoxes");
        // The blanks inside the CNP are removed before the digits are counted, so the thirteen
        // boxes are filled.
        QTest::newRow("valid") << "RO 4353250"
                               << "609 0512 040021"
                               << "---4353250"
                               << "6090512040021";
        // The two codes differ when incomplete: an empty fiscal code prints ten dashes, while a
        // CNP of twelve digits prints nothing, not even the digits it has.
        QTest::newRow("empty fiscal code, short CNP") << ""
                                                      << "609051204002"
                                                      << "----------"
                                                      << "";
        // The padding leaves twelve digits whole, and the row of boxes takes the first ten.
        QTest::newRow("long fiscal code cut at ten boxes") << "123456789012"
                                                           << ""
                                                           << "1234567890"
                                                           << "";
    }
    void casete()
    {
        QFETCH(QString, cif);
        QFETCH(QString, cnp);
        json::object c = certificat("oral_ro");
        c["cif"] = jr::toJson(cif);
        c["cnp"] = jr::toJson(cnp);
        // The x serves as a marker right behind the boxes. A digit too many would stand between
        // the expected ones and the x and make the comparison fail.
        c["data_nasterii"] = "x";
        PdfReader r(supliment(c));
        const QString d = dense(r, 0);
        QFETCH(QString, cifBoxes);
        QFETCH(QString, cnpBoxes);
        // The name follows the fiscal code on the page, so matching from the label to the name
        // leaves no room for extra characters.
        QVERIFY2(d.contains(QStringLiteral("C.I.F.") + cifBoxes + QStringLiteral("POPESCU")), qPrintable(d));
        QVERIFY2(d.contains(QStringLiteral("CNP") + cnpBoxes + QStringLiteral("xBacău")), qPrintable(d));
    }

    // The note sits at the foot of page 1, the rest at the top.
    void notaLaSubsol()
    {
        // The digital subtype has no table of competences, so page 1 is shorter and the note would
        // stand higher if it simply followed the text.
        PdfReader r(supliment(certificat("digital")));
        QVERIFY(topOf(r, 0, QStringLiteral("R O M")) < 60);
        const qreal nota = topOf(r, 0, QStringLiteral("NOTĂ"));
        // The limit is 841.89 - 28 - 60 = 753.89, so the note must start in the last 88 points of
        // the page.
        QVERIFY2(nota > 841.89 - 28 - 60, qPrintable(QString::number(nota)));
        // Nothing may be printed after the note on this page.
        QVERIFY(r.flat(0).endsWith(QStringLiteral("lingvistice și digitale.")));
    }

    // The grid: title, headers, level cells, surplus cells dropped, short rows
    // padded; two columns print larger than five; a tall grid is scaled onto one page.
    void grila_data()
    {
        QTest::addColumn<int>("coloane");
        QTest::addColumn<int>("randuri");
        QTest::addColumn<int>("celule");
        QTest::newRow("two columns") << 2 << 3 << 1;
        // Three columns leave room for two descriptors, so two of the four cells are dropped.
        QTest::newRow("three columns, surplus cells") << 3 << 4 << 4;
        // Five columns take four descriptors and the rows bring two, so the last two places of a
        // row stay empty.
        QTest::newRow("five columns, short rows") << 5 << 6 << 2;
        // Forty rows of two lines each are far too high for a page in landscape, and the page
        // count below must still be 2.
        QTest::newRow("tall grid scaled down") << 6 << 40 << 5;
    }
    void grila()
    {
        QFETCH(int, coloane);
        QFETCH(int, randuri);
        QFETCH(int, celule);
        const QByteArray bytes = supliment(certificat("strain"), grilaDe(coloane, randuri, celule));
        keep(QStringLiteral("grila_%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')), bytes);
        PdfReader r(bytes);
        QCOMPARE(r.pages(), 2);
        const QString t = r.flat(1);
        QVERIFY(t.startsWith(QStringLiteral("CAPITOLUL III - GRILA Nivel Comp1")));
        QVERIFY(t.contains(QStringLiteral("Comp%1").arg(coloane - 1)));
        // The last level and its first descriptor stand side by side, as in Nivel40D40x1, which
        // shows that the last row was not cut off. Blanks are removed because the gap between two
        // cells is not fixed.
        QVERIFY2(dense(r, 1).contains(QStringLiteral("Nivel%1D%1x1").arg(randuri)), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("D1x1 descriere a doua linie")));
        // For three columns and four cells this is min(4, 2) = 2, so D1x2 must be there and D1x3
        // must not. For five columns and two cells it is also 2, and D1x3 is absent because it
        // never existed.
        const int shown = std::min(celule, coloane - 1);
        QVERIFY(t.contains(QStringLiteral("D1x%1 ").arg(shown)));
        QVERIFY(!t.contains(QStringLiteral("D1x%1 ").arg(shown + 1)));
        const qreal bottom = topOf(r, 1, QStringLiteral("D%1x1").arg(randuri));
        // The lower bound rules out the -1 for a text not found. The upper one is the height of an
        // A4 page in landscape, 595.28, less 16 points at the bottom.
        QVERIFY2(bottom > 0 && bottom < 595.28 - 16, qPrintable(QString::number(bottom)));
    }
    void grilaMarimi()
    {
        // Both grids have two rows, so the difference in size comes from the number of columns and
        // not from shrinking a tall table.
        PdfReader doua(supliment(certificat("strain"), grilaDe(2, 2, 1)));
        PdfReader cinci(supliment(certificat("strain"), grilaDe(5, 2, 4)));
        const qreal h2 = heightOf(doua, 1, QStringLiteral("Comp1"));
        const qreal h5 = heightOf(cinci, 1, QStringLiteral("Comp1"));
        // The height of the same header word stands for the font size, and it must be more than a
        // quarter larger with two columns.
        QVERIFY2(h2 > h5 * 1.25, qPrintable(QStringLiteral("%1 %2").arg(h2).arg(h5)));
        // The narrow first column: the first descriptor starts about 48 pt from the table's edge.
        const int i = doua.text(1).indexOf(QStringLiteral("D1x1"));
        const qreal x = doua.document().getSelectionAtIndex(1, i, 4).boundingRectangle().left();
        // The table starts 20 points from the edge of the page. With a first column of 48 the
        // descriptor must begin between 68 and 88, which leaves up to 20 points for the padding of
        // the cell.
        QVERIFY2(x > 20 + 48 && x < 20 + 48 + 20, qPrintable(QString::number(x)));
    }

    // The folder: Downloads when writable (the probe leaves nothing), else
    // the documents folder; the file is the user's alone.
    void folderSiFisier()
    {
        // Both folders are removed with their contents when the test ends, so nothing is left
        // behind by the files written below.
        QTemporaryDir dl, docs;
        QCOMPARE(CertLingvisticSuplimentService::_folderTemporar(dl.path(), docs.path()), dl.path());
        // Hidden entries are listed too, so a probe file with a leading dot would also be found.
        QVERIFY(QDir(dl.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // The folder lipsa does not exist, so it cannot be written to and the documents folder is
        // returned. An empty path in the next check ends the same way.
        QCOMPARE(CertLingvisticSuplimentService::_folderTemporar(dl.path() + "/lipsa", docs.path()), docs.path());
        QCOMPARE(CertLingvisticSuplimentService::_folderTemporar(QString(), docs.path()), docs.path());
        const QDateTime t(QDate(2026, 12, 26), QTime(10, 11, 12));
        // The bytes are written as they are, with no check that they form a PDF, so a short text
        // is enough here.
        const QString path = CertLingvisticSuplimentService::scrie("%PDF-x", obj(R"({"nume_prenume": "Pop Ana"})"), dl.path(), t);
        QCOMPARE(path, dl.path() + "/Supliment_lingvistic_Pop_Ana_20261226_101112.pdf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF-x"));
        // Neither the group nor others may read the file, since it holds personal data. The mask
        // leaves the owner's own rights out of the comparison.
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // No file can be created under /proc, not even by an administrator, so the write must
        // fail. The failure has to reach the caller as an exception and not as an empty path.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 CertLingvisticSuplimentService::scrie("x", {}, QStringLiteral("/proc/lipsa"), t));
    }
};

// Creates the application object that laying out text with fonts needs, unlike a test of pure
// rules, which can run without one.
QTEST_MAIN(TestCertSupliment)
#include "test_cert_supliment.moc"
