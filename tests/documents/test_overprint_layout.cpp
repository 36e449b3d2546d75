// The layout editor's rules without widgets: rounding a half upwards,
// pixels against millimetres, drags and nudges kept on the page and
// rounded at every step (a small movement is lost), what the sliders show
// for stored values they cannot reach, the chips' filter and counter, the
// save list, and the preview values of both rule sets as one table.
#include "documents/overprint/overprint_layout.h"
#include "documents/overprint/overprint_preview.h"

#include <QTest>

using Overprint::InstantaCamp;
using Overprint::TipCamp;

namespace {

// In Boost.JSON get_object() does not check the kind as as_object() does, so the text must hold an
// object, and it must parse, because the result is used without a test.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->get_object(); }

// Sets only the key and the position. Size, width, pitch and the rest keep the record's own
// defaults, so a test that depends on one of them has to set it.
InstantaCamp at(double x, double y)
{
    InstantaCamp c;
    c.camp = QStringLiteral("nume");
    c.xl = x;
    c.yl = y;
    return c;
}

} // namespace

// The rules are free functions over plain records: those that move a field change the record
// passed in, the others only read it and return a value. That is why these tests need neither a
// window nor mouse events.
class TestOverprintLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A half goes towards plus infinity, not away from zero: 150.25 becomes 150.3, but -0.25
    // becomes -0.2. The column k is the number of decimals to keep.
    void rounding_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<int>("k");
        QTest::addColumn<double>("want");
        QTest::newRow("half up to whole") << 6.5 << 0 << 7.0;
        QTest::newRow("below half") << 6.49 << 0 << 6.0;
        QTest::newRow("one decimal half") << 150.25 << 1 << 150.3;
        // The double nearest to 0.15 is slightly less than 0.15, so the right answer is 0.1.
        // Multiplying by ten first would round to exactly 1.5 and then give 0.2, so the simple
        // floor(v * 10 + 0.5) does not satisfy this row.
        QTest::newRow("binary just below a half") << 0.15 << 1 << 0.1;
        QTest::newRow("negative half goes up") << -0.25 << 1 << -0.2;
        QTest::newRow("tiny to zero") << 0.04 << 1 << 0.0;
        // Takes away the tiny error that adding steps of 0.1 leaves in a slider position.
        QTest::newRow("pitch step") << 6.0000000001 << 1 << 6.0;
    }
    void rounding()
    {
        QFETCH(double, v);
        QFETCH(int, k);
        QFETCH(double, want);
        // QCOMPARE on doubles allows a relative difference of about one in 10^12, so the last bits
        // of the result need not match.
        QCOMPARE(OverprintLayout::rotunjit(v, k), want);
    }

    void geometryAndBox()
    {
        // The box keeps 297:210 inside the margin and is centred.
        const QRectF wide = OverprintLayout::cutie(QSizeF(1000, 500), 10);
        // The margin leaves 980 by 480. At full height the box is 480 * 297 / 210, about 678.9
        // wide, which fits in 980, so the height sets the scale.
        QCOMPARE(wide.height(), 480.0);
        // That width has no exact binary value, hence a tolerance here instead of an equality.
        QVERIFY(qAbs(wide.width() / wide.height() - 297.0 / 210.0) < 1e-9);
        QCOMPARE(wide.center(), QPointF(500, 250));
        // Here the width is the limit: 317 less two margins is 297, which gives a height of 210.
        const QRectF tall = OverprintLayout::cutie(QSizeF(317, 900), 10);
        QCOMPARE(tall.width(), 297.0);
        QCOMPARE(tall.height(), 210.0);
        // mm -> px -> mm.
        const QSizeF box(594, 420);
        // A box of 594 by 420 has two pixels to the millimetre in both directions, so 150 by 105
        // mm lies at 300 by 210, and the second call must lead back to the start.
        QCOMPARE(OverprintLayout::laPixeli(150, 105, box), QPointF(300, 210));
        QCOMPARE(OverprintLayout::laMm(QPointF(300, 210), box), QPointF(150, 105));
    }

    // Positions are in millimetres and movements in pixels. The first row moves by 10 * 0.5 = 5 mm
    // to the right and 4 * 0.5 = 2 mm up, as y grows downwards.
    void moves_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("wantX");
        QTest::addColumn<double>("wantY");
        // In a 594 x 420 box one pixel is 0.5 mm both ways.
        QTest::newRow("plain") << 150.0 << 105.0 << 10.0 << -4.0 << 155.0 << 103.0;
        // The sum would be 340 by 250 mm, and each axis is held at its own limit, 297 and 210. A
        // drag that leaves the page ends on its edge and is not refused.
        QTest::newRow("past the right and bottom edges") << 290.0 << 200.0 << 100.0 << 100.0 << 297.0 << 210.0;
        QTest::newRow("past the left and top edges") << 3.0 << 2.0 << -50.0 << -50.0 << 0.0 << 0.0;
        // 0.09 px is 0.045 mm, so x reaches 150.045 and goes back to 150.0.
        QTest::newRow("under 0.05 mm is lost") << 150.0 << 105.0 << 0.09 << 0.08 << 150.0 << 105.0;
        QTest::newRow("0.05 mm rounds up") << 150.0 << 105.0 << 0.1 << 0.0 << 150.1 << 105.0;
        // 0.37 px is 0.185 mm, so x reaches 10.185 and is stored as 10.2.
        QTest::newRow("rounded to 0.1") << 10.0 << 10.0 << 0.37 << 0.0 << 10.2 << 10.0;
    }
    void moves()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(double, wantX);
        QFETCH(double, wantY);
        InstantaCamp c = at(x, y);
        OverprintLayout::muta(c, dx, dy, QSizeF(594, 420));
        QCOMPARE(c.xl, wantX);
        QCOMPARE(c.yl, wantY);
    }

    void smallStepsOfOneDragAreAllLost()
    {
        // Each movement is rounded at once: ten movements of 0.04 mm leave
        // the field in place although they add up to 0.4 mm.
        InstantaCamp c = at(100, 100);
        // Nothing carries the lost part over to the next call. Each call starts again from the
        // stored 100.0, reaches 100.04 and stores 100.0. A caller that wants slow drags to count
        // would have to add up the movements itself before calling.
        for (int i = 0; i < 10; ++i)
            OverprintLayout::muta(c, 0.08, 0, QSizeF(594, 420));
        QCOMPARE(c.xl, 100.0);
    }

    // Nudges are given in millimetres, not in pixels, so they need no box size. The three calls
    // act on the same record and each starts where the one before it ended.
    void nudges()
    {
        InstantaCamp c = at(297, 0.2);
        OverprintLayout::impinge(c, 0.5, 0);
        QCOMPARE(c.xl, 297.0);
        // 0.2 less 0.5 would be -0.3, which is held at 0. The next nudge then starts from 0 and
        // gives 0.5, not 0.2.
        OverprintLayout::impinge(c, 0, -0.5);
        QCOMPARE(c.yl, 0.0);
        OverprintLayout::impinge(c, -0.5, 0.5);
        QCOMPARE(c.xl, 296.5);
        QCOMPARE(c.yl, 0.5);
    }

    // Each row compares three outputs: where the handle stands, the short label and the value with
    // its unit. Only the handle is forced into the slider's range. The texts keep showing the
    // stored number, so a size of 30 has its handle at 22 and still reads "30 pt".
    void slidersShowClampedButKeepTheValue_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("position");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("size above range") << "size" << 30.0 << 22.0 << "30"
                                          << "30 pt";
        QTest::newRow("size below range") << "size" << 4.0 << 6.0 << "4"
                                          << "4 pt";
        QTest::newRow("size in range") << "size" << 11.0 << 11.0 << "11"
                                       << "11 pt";
        // A width of 0 means no limit and is shown in words and as a sign, not as "0 mm".
        QTest::newRow("width none") << "maxw" << 0.0 << 0.0 << "fără limită"
                                    << "∞";
        QTest::newRow("width above range") << "maxw" << 200.0 << 150.0 << "200"
                                           << "200 mm";
        // A pitch of 0 puts the handle at 6 although the texts say 0.0, so the handle's position
        // must not be taken for the stored value.
        QTest::newRow("pitch unset stands at 6") << "pitch" << 0.0 << 6.0 << "0.0"
                                                 << "0.0 mm";
        QTest::newRow("pitch above range") << "pitch" << 15.0 << 12.0 << "15.0"
                                           << "15.0 mm";
        QTest::newRow("pitch in range") << "pitch" << 4.5 << 4.5 << "4.5"
                                        << "4.5 mm";
    }
    void slidersShowClampedButKeepTheValue()
    {
        QFETCH(QString, which);
        QFETCH(double, stored);
        QFETCH(double, position);
        QFETCH(QString, label);
        QFETCH(QString, value);
        InstantaCamp c = at(1, 1);
        // Only the property under test gets the stored number. The other two take ordinary values,
        // 11 for the size and 0 for the width and the pitch, so that they cannot affect the
        // result.
        c.size = which == QLatin1String("size") ? stored : 11;
        c.maxw = which == QLatin1String("maxw") ? stored : 0;
        c.pitch = which == QLatin1String("pitch") ? stored : 0;
        // Any name other than size and maxw ends up at the pitch slider, so a new kind of row
        // needs a branch of its own here, above and in the last check.
        const OverprintLayout::Slider s = which == QLatin1String("size")   ? OverprintLayout::marime(c)
                                          : which == QLatin1String("maxw") ? OverprintLayout::latime(c)
                                                                           : OverprintLayout::pasCasete(c);
        QCOMPARE(s.position, position);
        QCOMPARE(s.label, label);
        QCOMPARE(s.value, value);
        // Reading the slider does not touch the record.
        QCOMPARE(which == QLatin1String("size") ? c.size : which == QLatin1String("maxw") ? c.maxw : c.pitch, stored);
    }

    void sliderPositionsBecomeValues()
    {
        // Size and width become whole numbers, with a half going up, so 6.5 gives 7 and not 6.
        QCOMPARE(OverprintLayout::marimeDin(6.5), 7.0);
        QCOMPARE(OverprintLayout::marimeDin(21.5), 22.0);
        QCOMPARE(OverprintLayout::latimeDin(149.6), 150.0);
        // Position 17 steps of 0.1 above 3. The pitch keeps one decimal, which also clears the
        // error of the multiplication.
        QCOMPARE(OverprintLayout::pasDin(3.0 + 17 * 0.1), 4.7);
    }

    void filterAndCounter()
    {
        auto t = [](const char *camp, const char *et) {
            TipCamp x;
            x.camp = QString::fromUtf8(camp);
            x.eticheta = QString::fromUtf8(et);
            return x;
        };
        // The second entry has "cnp" in neither text, the fourth has it only in its label, in
        // upper case, and the last key is "serie", which does not contain "seria", so that entry
        // can be found by its label alone.
        const QList<TipCamp> tipuri = {t("cnp", "Cod numeric"), t("nume", "Numele"), t("cnp_cotor", "CNP pe cotor"),
                                       t("x", "Seria CNPului"), t("serie", "Seria")};
        // An empty filter lets everything through. The results are positions in the list passed
        // in, so they stay valid only as long as that list is not changed.
        QCOMPARE(OverprintLayout::filtrate(tipuri, QString()), QList<int>({0, 1, 2, 3, 4}));
        // The caller lower-cases the filter; keys and labels match in any case.
        QCOMPARE(OverprintLayout::filtrate(tipuri, QStringLiteral("cnp")), QList<int>({0, 2, 3}));
        QCOMPARE(OverprintLayout::filtrate(tipuri, QStringLiteral("seria")), QList<int>({3, 4}));
        QCOMPARE(OverprintLayout::filtrate(tipuri, QStringLiteral("zzz")), QList<int>());
        // The first number is the fields on offer and the second the fields already placed.
        QCOMPARE(OverprintLayout::contor(5, 0), QStringLiteral("5 câmpuri disponibile · 0 plasate pe tipizat"));
    }

    void saveListHasNineKeysPerEntryInOrder()
    {
        // The two entries share the same key and differ only in xl, so the save list must keep
        // repeated fields apart and in order. The label and the type are filled in, which shows
        // that they are left out on purpose and not because they were empty.
        InstantaCamp a = at(10, 20);
        a.eticheta = QStringLiteral("Nume");
        a.tip = QStringLiteral("boxes");
        InstantaCamp b = a;
        b.xl = 30;
        const json::array out = OverprintLayout::deSalvat({a, b});
        QCOMPARE(out.size(), std::size_t(2));
        QCOMPARE(out[0].as_object().size(), std::size_t(9));
        QVERIFY(!out[0].as_object().contains("eticheta"));
        QVERIFY(!out[0].as_object().contains("tip"));
        QCOMPARE(out[1].as_object().at("xl").as_double(), 30.0);
        // With nothing placed the result is an empty array, not an entry with empty values.
        QVERIFY(OverprintLayout::deSalvat({}).empty());
    }

    void placementDefaults()
    {
        TipCamp t;
        t.camp = QStringLiteral("cnp");
        t.tip = QStringLiteral("boxes");
        t.pitch = 5;
        // The size was not set on the type, so the default of 11 applies. Once it is 14, the new
        // record takes it over.
        QCOMPARE(InstantaCamp::nou(t).size, 11.0);
        t.size = 14;
        const InstantaCamp c = InstantaCamp::nou(t);
        QCOMPARE(c.size, 14.0);
        QCOMPARE(c.xl, 150.0);
        QCOMPARE(c.yl, 105.0);
        QCOMPARE(c.pitch, 5.0);
        // The record has no label, so its key is shown instead.
        QCOMPARE(OverprintLayout::eticheta(c), QStringLiteral("cnp"));
    }

    // Each row asks for one field of one record under one of the two rule sets. The same key can
    // be computed from other fields in one set and read directly in the other, so the cert column
    // matters as much as the key.
    void previewValues_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("camp");
        QTest::addColumn<bool>("cert");
        QTest::addColumn<QString>("want");
        // This record serves many rows, so changing a value here moves several expected results.
        // It mixes padded text, an empty initial, a decimal comma and a cnp stored as a number,
        // not as text.
        const QString full = QStringLiteral(R"({"nume":"  Popescu ","initiala":"","prenume":" Ana   Maria ","sesiunea":"iunie-iulie 2024",)"
                                            R"("data_eliberarii":"2024-07-15","media_generala":"9,50","media_litere":"nouă 50",)"
                                            R"("loc_nastere":"Bacău","judet_nastere":"Bacău","cnp":6050312045678,"cif":"12345",)"
                                            R"("nr_inregistrare":" 77 ","sex":"M"})");
        // The parts are trimmed, the empty initial adds no second space, and the run of spaces
        // inside "Ana   Maria" shrinks to one.
        QTest::newRow("name joined") << full << "nume" << false << "Popescu Ana Maria";
        // A surname of blanks counts as empty, and only when no part is left is the full name
        // column used.
        QTest::newRow("name fallback") << R"({"nume":" ","prenume":"","nume_prenume":"Ionescu Dan"})"
                                       << "nume" << false << "Ionescu Dan";
        // The year is looked for inside the session text: "iunie-iulie 2024" gives 24 here, 2024
        // as sesiune_an, and what remains without the year as sesiune_luna.
        QTest::newRow("exam year") << full << "an_examen" << false << "24";
        QTest::newRow("session year") << full << "sesiune_an" << false << "2024";
        QTest::newRow("session month") << full << "sesiune_luna" << false << "iunie-iulie";
        QTest::newRow("no year in session") << R"({"sesiunea":" toamna "})"
                                            << "an_examen" << false << "";
        // Without a year the whole trimmed text counts as the month, while the year fields stay
        // empty.
        QTest::newRow("session without year") << R"({"sesiunea":" toamna "})"
                                              << "sesiune_luna" << false << "toamna";
        QTest::newRow("day") << full << "data_zi" << false << "15";
        QTest::newRow("month") << full << "data_luna" << false << "07";
        QTest::newRow("year") << full << "data_an" << false << "2024";
        QTest::newRow("year2") << full << "data_an2" << false << "24";
        QTest::newRow("month text") << full << "data_luna_text" << false << "iulie";
        // The pieces of the date are passed on without a range check, so month 13 is printed as it
        // stands. Only the month's name comes out empty.
        QTest::newRow("month 13") << R"({"data_eliberarii":"2024-13-01"})"
                                  << "data_luna" << false << "13";
        QTest::newRow("month 13 no name") << R"({"data_eliberarii":"2024-13-01"})"
                                          << "data_luna_text" << false << "";
        // A date that is not written with hyphens is not split at all, so its day and its year
        // both come out empty instead of holding a wrong piece.
        QTest::newRow("dotted date") << R"({"data_eliberarii":"15.07.2024"})"
                                     << "data_zi" << false << "";
        QTest::newRow("dotted date year") << R"({"data_eliberarii":"15.07.2024"})"
                                          << "data_an" << false << "";
        QTest::newRow("media both") << full << "media_compusa" << false << "9,50 (nouă 50)";
        QTest::newRow("media only digits") << R"({"media_generala":"8"})"
                                           << "media_compusa" << false << "8";
        // The average in words goes only inside the brackets after the figure, so alone it gives
        // nothing.
        QTest::newRow("media none") << R"({"media_litere":"opt"})"
                                    << "media_compusa" << false << "";
        // Place and county are both written even when they are equal, and the separator appears
        // only when both are there.
        QTest::newRow("place and county") << full << "loc_judet" << false << "Bacău / Bacău";
        QTest::newRow("place only") << R"({"loc_nastere":"Onești"})"
                                    << "loc_judet" << false << "Onești";
        QTest::newRow("county only") << R"({"judet_nastere":"Vrancea"})"
                                     << "loc_judet" << false << "Vrancea";
        QTest::newRow("neither") << R"({})"
                                 << "loc_judet" << false << "";
        QTest::newRow("cnp stub") << full << "cnp_cotor" << false << "6050312045678";
        // The code is filled up on the left with hyphens to ten characters: five digits get five
        // hyphens and three digits get seven.
        QTest::newRow("cif padded") << full << "cif" << false << "-----12345";
        QTest::newRow("cif stub") << R"({"cif":"123"})"
                                  << "cif_cotor" << false << "-------123";
        QTest::newRow("cif of ten") << R"({"cif":"1234567890"})"
                                    << "cif" << false << "1234567890";
        // An empty code stays empty. Padding it would print a row of ten hyphens.
        QTest::newRow("cif empty") << R"({"cif":""})"
                                   << "cif" << false << "";
        // The sex field wins when it is filled in. Only without it does the first digit of the cnp
        // decide, as in the row where 6 gives the female ending.
        QTest::newRow("sex M beats CNP 2") << R"({"sex":"M","cnp":"2990101"})"
                                           << "titlu" << false << "-lui";
        QTest::newRow("sex f lower") << R"({"sex":"f"})"
                                     << "gen_absolvent" << false << "ă";
        QTest::newRow("cnp 6 female") << R"({"sex":"","cnp":"6050312"})"
                                      << "titlu" << false << "-rei";
        QTest::newRow("no sex no cnp") << R"({})"
                                       << "gen_absolvent" << false << "";
        QTest::newRow("other key trimmed") << R"({"serie_diploma":" AB 12 "})"
                                           << "serie_diploma" << false << "AB 12";
        QTest::newRow("missing key") << R"({})"
                                     << "serie_diploma" << false << "";
        QTest::newRow("null key") << R"({"x":null})"
                                  << "x" << false << "";
        QTest::newRow("case kept") << R"({"nume":"pOP"})"
                                   << "nume" << false << "pOP";
        // Competence certificates.
        QTest::newRow("cert number") << full << "nr_certificat" << true << "77";
        // The certificate rules take this value from nr_inregistrare. Under the diploma rules the
        // key has no special meaning, so it is looked up as it is, and the record does not have
        // it.
        QTest::newRow("diploma has no certificate number") << full << "nr_certificat" << false << "";
        QTest::newRow("cert name") << full << "nume" << true << "Popescu Ana Maria";
        QTest::newRow("cert month text") << full << "data_luna_text" << true << "iulie";
        QTest::newRow("cert cif") << full << "cif" << true << "-----12345";
        // Under these rules cif_cotor is read directly from the record, while cif is still padded,
        // so the two fields do not behave alike.
        QTest::newRow("cert cif stub unpadded") << R"({"cif":"123","cif_cotor":"C"})"
                                                << "cif_cotor" << true << "C";
        QTest::newRow("cert loc is the key") << R"({"loc_judet":"L","loc_nastere":"X"})"
                                             << "loc_judet" << true << "L";
        // The session does contain a year, but these rules do not compute this key from it, and
        // the record has no an_examen of its own.
        QTest::newRow("cert exam year is the key") << full << "an_examen" << true << "";
        QTest::newRow("cert female") << R"({"cnp":"2"})"
                                     << "titlu" << true << "-rei";
    }
    void previewValues()
    {
        QFETCH(QString, record);
        QFETCH(QString, camp);
        QFETCH(bool, cert);
        QFETCH(QString, want);
        // The temporary UTF-8 buffer lives until the end of this statement, which is long enough
        // because obj() returns an object that does not point into it.
        const json::object r = obj(record.toUtf8().constData());
        QCOMPARE(OverprintPreview::valoareCurenta(r, camp, cert ? OverprintPreview::Reguli::certificat : OverprintPreview::Reguli::diplome),
                 want);
    }
};

// No application object exists here at all, so code that needs an event loop or fonts cannot be
// tested in this program.
QTEST_APPLESS_MAIN(TestOverprintLayout)
#include "test_overprint_layout.moc"
