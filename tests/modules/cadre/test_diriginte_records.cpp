// The class master's list rules without widgets: remark end markers and the
// chips that set them, the specialisation picker's filter, cap and note,
// absence ids and the "select all" set, address and register lines, register
// numbers and the record book's temporary file name.
#include "modules/cadre/diriginte_records.h"

#include <QTest>

using namespace Diriginte;

namespace {
// The text must be valid JSON with an object at the top, since neither the parse result nor its
// kind is checked first.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
QString u(const char *s) { return QString::fromUtf8(s); }
// "-" for none, else A, T, R.
QString code(std::optional<Marcaj> m)
{
    if (!m)
        return QStringLiteral("-");
    // The last branch takes whatever is not Amanat or Transferat, so a further Marcaj value would
    // also read as R until it gets its own letter.
    return *m == Marcaj::Amanat       ? QStringLiteral("A")
           : *m == Marcaj::Transferat ? QStringLiteral("T")
                                      : QStringLiteral("R");
}
} // namespace

// The _data slots hold the cases and their partners the checks. Checks in a partner that use fixed
// input, such as the Selectie part of shownIds, simply repeat for each row.
class TestDiriginteRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void markers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marker");
        QTest::newRow("plain") << u("Premiul I") << "-";
        QTest::newRow("full stop") << u("Scutit.") << "-";
        QTest::newRow("two dots") << u("Transferat ..") << "T";
        QTest::newRow("three dots") << u("Amânat ...") << "A";
        // Four dots also end in two dots, so the three-dot ending must be tried first; otherwise
        // this row and the one above would read as T.
        QTest::newRow("four dots") << u("Text....") << "A";
        QTest::newRow("dot space dot") << u("Repetent . .") << "R";
        QTest::newRow("no space needed") << u("x.. ") << "T";
        // The repetent marker allows exactly one space between its dots; with two, the text ends
        // in an ordinary full stop and has no marker.
        QTest::newRow("dot two spaces dot") << u("Text.  .") << "-";
        QTest::newRow("repetent then blanks") << u("Text . .  \n\n") << "R";
        QTest::newRow("bare repetent") << u(". .") << "R";
        QTest::newRow("empty") << QString() << "-";
    }
    void markers()
    {
        QFETCH(QString, text);
        QFETCH(QString, marker);
        QCOMPARE(code(marcaj(text)), marker);
    }

    void chips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("after");
        const int a = int(Marcaj::Amanat), t = int(Marcaj::Transferat), r = int(Marcaj::Repetent);
        // The single full stop is removed before the marker is added. Left in place, it would give
        // "Mutat. .." instead of "Mutat ..".
        QTest::newRow("full stop gives way") << u("Mutat.") << t << u("Mutat ..");
        // A chip works as a toggle: pressing the one already set strips its marker and the space
        // before it.
        QTest::newRow("same chip removes") << u("Mutat ..") << t << u("Mutat");
        QTest::newRow("other chip replaces") << u("Mutat ..") << a << u("Mutat ...");
        QTest::newRow("repetent replaces amanat") << u("X ...") << r << u("X . .");
        // The marker is added with its leading space even when there is no text before it.
        // Trimming turns " . ." into ". .", which marcaj still recognises, as the "bare repetent"
        // row shows.
        QTest::newRow("empty remark") << QString() << r << u(" . .");
        QTest::newRow("trailing blanks") << u("Ana  \n") << a << u("Ana ...");
    }
    void chips()
    {
        QFETCH(QString, text);
        QFETCH(int, chip);
        QFETCH(QString, after);
        const QString got = aplicaChip(text, Marcaj(chip));
        QCOMPARE(got, after);
        // Never two markers: the result reads as the chip's own or none.
        const std::optional<Marcaj> m = marcaj(got);
        // No marker at all is a valid outcome, because pressing the same chip again removes it.
        QVERIFY(!m || *m == Marcaj(chip));
        QCOMPARE(scoate(u("Text . .")), u("Text"));
        // An empty remark saved with REPETENT keeps it after trimming.
        QCOMPARE(code(marcaj(aplicaChip(QString(), Marcaj::Repetent).trimmed())), QStringLiteral("R"));
    }

    void picker_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("note");
        // The note needs both more than ten entries and an empty search. The "search no note" row
        // also matches 12 and is cut to 10, but shows no note.
        QTest::newRow("capped with note")
            << 12 << QString() << 10 << QString() << u("Se afișează primele 10 — caută pentru a filtra (din 12).");
        QTest::newRow("exactly ten") << 10 << QString() << 10 << QString() << QString();
        QTest::newRow("search ignores case") << 12 << u("SPEC 1") << 4 << QString() << QString(); // 1, 10, 11, 12
        QTest::newRow("search no note") << 12 << u("spec") << 10 << QString() << QString();
        QTest::newRow("no match") << 12 << u("zzz") << 0 << u("Niciun rezultat.") << QString();
        // An empty source list is reported as a failed load, not as a search without results, so
        // filtreaza has to tell the two apart before it filters.
        QTest::newRow("empty list") << 0 << QString() << 0 << u("Nu s-a putut încărca lista de specializări.") << QString();
    }
    void picker()
    {
        QFETCH(int, count);
        QFETCH(QString, search);
        QFETCH(int, rows);
        QFETCH(QString, message);
        QFETCH(QString, note);
        QList<json::object> all;
        for (int i = 1; i <= count; ++i) {
            json::object s;
            s["id"] = i;
            // The rows above rely on these names: "SPEC 1" matches Spec 1, 10, 11 and 12, which
            // gives the 4 expected there.
            s["nume"] = jr::toJson(QStringLiteral("Spec %1").arg(i));
            all.append(s);
        }
        const AlegereSpecializare a = filtreaza(all, search);
        QCOMPARE(a.randuri.size(), rows);
        QCOMPARE(a.mesaj, message);
        QCOMPARE(a.nota, note);
        // The guard matters because first() must not be called on an empty list, which is what the
        // rows with 0 expect.
        if (rows)
            QCOMPARE(jr::toInt(a.randuri.first(), "id") >= 1, true);
    }

    void absenceIds_data()
    {
        QTest::addColumn<QString>("absence");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("has");
        QTest::addColumn<QString>("date");
        QTest::newRow("id_absenta") << R"({"id_absenta":7,"id":8,"data":"2026-10-01"})" << qint64(7) << true << "2026-10-01";
        QTest::newRow("id as text") << R"({"id":"12","data_format":"01.10.2026"})" << qint64(12) << true << "01.10.2026";
        QTest::newRow("catalogue id") << R"({"id_note_catalog":5})" << qint64(5) << true << "";
        // areId looks at whether a key is present, not at its value, so an unreadable id gives 0
        // together with true. An id of 0 alone therefore does not mean the absence came without
        // one.
        QTest::newRow("unreadable") << R"({"id_absenta":"x"})" << qint64(0) << true << "";
        // A null id_absenta still counts as the first key present, so the usable id of 3 behind it
        // is not read.
        QTest::newRow("first present wins") << R"({"id_absenta":null,"id":3})" << qint64(0) << true << "";
        QTest::newRow("none") << R"({"disciplina":"Fizică"})" << qint64(0) << false << "";
    }
    void absenceIds()
    {
        QFETCH(QString, absence);
        QFETCH(qint64, id);
        QFETCH(bool, has);
        QFETCH(QString, date);
        const json::object a = obj(absence.toUtf8().constData());
        QCOMPARE(absentaId(a), id);
        QCOMPARE(areId(a), has);
        QCOMPARE(absentaData(a), date);
    }

    void shownIds_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QList<qint64>>("ids");
        // Ids keep the order of the groups and of the absences in them, unsorted, and the flat
        // list's 9 is left out.
        QTest::newRow("groups win over the flat list")
            << R"({"discipline":[{"absente":[{"id_absenta":2},{"id":1}]},{"absente":[{"id_absenta":3}]}],"absente":[{"id_absenta":9}]})"
            << QList<qint64>{2, 1, 3};
        // An empty discipline array falls back to the flat list. The entry without an id key is
        // skipped, and the text "5" is read as a number.
        QTest::newRow("flat when no groups")
            << R"({"discipline":[],"absente":[{"id_absenta":4},{"x":1},{"id":"5"}]})" << QList<qint64>{4, 5};
        QTest::newRow("only groups") << R"({"discipline":[{"absente":[{"id_absenta":6}]}]})" << QList<qint64>{6};
        QTest::newRow("nothing") << R"({})" << QList<qint64>{};
    }
    void shownIds()
    {
        QFETCH(QString, student);
        QFETCH(QList<qint64>, ids);
        QCOMPARE(idsAfisate(obj(student.toUtf8().constData())), ids);
        Selectie s;
        // The second 3 is ignored and the first keeps its place, giving 3, 1, 2. One remove(3) is
        // then enough to clear it and leaves the others in order.
        for (qint64 id : {qint64(3), qint64(1), qint64(3), qint64(2)})
            s.add(id);
        QCOMPARE(s.ids(), (QList<qint64>{3, 1, 2}));
        s.remove(3);
        QCOMPARE(s.ids(), (QList<qint64>{1, 2}));
    }

    void names()
    {
        // The three name functions rank the same keys differently: numeAbsente takes nume_complet
        // before nume_prenume, numeLista takes nume_prenume before nume, and numeFormular takes
        // nume before nume_complet. Swapping one for another changes the name shown.
        QCOMPARE(numeAbsente(obj(R"({"nume_elev":"D","nume_prenume":"C","nume_complet":"B"})")), u("B"));
        QCOMPARE(numeAbsente(obj(R"({"nume":"","nume_complet":"B"})")), QString()); // present, though empty
        QCOMPARE(numeLista(obj(R"({"nume":"N","nume_prenume":"P"})")), u("P"));
        QCOMPARE(numeFormular(obj(R"({"nume_complet":"C","nume":"N"})")), u("N"));
        QCOMPARE(numeFormular(obj(R"({"nume_complet":"C"})")), u("C"));
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("filled");
        QTest::newRow("map") << R"({"adresa":{"strada":"Str. Mare","numar":"4","localitate":"Bacău"}})"
                             << QStringList{u("Str. Mare 4"), u("Bacău")} << true;
        QTest::newRow("map without street")
            << R"({"adresa":{"strada":"","localitate":"Onești"}})" << QStringList{u("Onești")} << true;
        // Street and number are joined by a blank, which stays at the end of the line when the
        // number is missing.
        QTest::newRow("street without number") << R"({"adresa":{"strada":"Str. Mică"}})" << QStringList{u("Str. Mică ")} << true;
        QTest::newRow("text with locality") << R"({"adresa":"Str. Florilor 3","localitate":"Onești","are_adresa":true})"
                                            << QStringList{u("Str. Florilor 3"), u("Onești")} << true;
        QTest::newRow("flag only") << R"({"are_adresa":true})" << QStringList{} << true;
        // The locality next to adresa is used only when adresa is a text; beside a map, even an
        // empty one, it adds no line.
        QTest::newRow("empty map") << R"({"adresa":{},"are_adresa":false,"localitate":"X"})" << QStringList{} << false;
        // A text is shown as a line but does not make the address count as filled; that takes a
        // map with content or are_adresa set to true.
        QTest::newRow("text not counted") << R"({"adresa":"ceva"})" << QStringList{u("ceva")} << false;
    }
    void addresses()
    {
        QFETCH(QString, student);
        QFETCH(QStringList, lines);
        QFETCH(bool, filled);
        const json::object e = obj(student.toUtf8().constData());
        QCOMPARE(liniiAdresa(e), lines);
        QCOMPARE(adresaCompletata(e), filled);
        QCOMPARE(campuriAdresa().size(), 16);
        QCOMPARE(QString::fromLatin1(campuriAdresa().first().key), u("judet"));
        QCOMPARE(QString::fromLatin1(campuriAdresa().last().key), u("nume_tata"));
    }

    void registerNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("accepted");
        // Empty input is accepted as 0, which leaves the empty optional to mean input that must be
        // refused.
        QTest::newRow("empty is 0") << QString() << qint64(0) << true;
        QTest::newRow("blanks are 0") << u("  ") << qint64(0) << true;
        QTest::newRow("digits trimmed") << u(" 012 ") << qint64(12) << true;
        QTest::newRow("largest") << u("9223372036854775807") << qint64(9223372036854775807LL) << true;
        // This is one above the largest qint64, so it is refused instead of wrapping round to a
        // negative number.
        QTest::newRow("too long") << u("9223372036854775808") << qint64(0) << false;
        QTest::newRow("not digits") << u("12a") << qint64(0) << false;
    }
    void registerNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, value);
        QFETCH(bool, accepted);
        const std::optional<qint64> n = numarRegistru(typed);
        QCOMPARE(n.has_value(), accepted);
        // In refused rows the value column is only a filler, and there is no number in n to read.
        if (accepted)
            QCOMPARE(*n, value);
    }

    void registerLines()
    {
        QCOMPARE(linieRegistru(obj(R"({"registru":{"numar":12,"volumul":"IV","pagina":"3"}})")), u("Nr: 12 · Vol: IV · Pag: 3"));
        // The flag alone is enough for a full line, with a dash for each missing part.
        QCOMPARE(linieRegistru(obj(R"({"are_registru":true})")), u("Nr: - · Vol: - · Pag: -"));
        QVERIFY(registruPrezent(obj(R"({"are_registru":true})")));
        QVERIFY(!registruPrezent(obj(R"({"registru":"12"})")));
        QVERIFY(registruPrezent(obj(R"({"registru":{"numar":1}})")));
    }

    void contacts()
    {
        // Only the number 1 passes here; true and the text "1" do not. The motivat test in
        // numaraCarnet is looser, since it accepts true as well.
        QVERIFY(primesteEmail(obj(R"({"primesc_email":1})")));
        QVERIFY(!primesteEmail(obj(R"({"primesc_email":true})")));
        QVERIFY(!primesteEmail(obj(R"({"primesc_email":"1"})")));
        QVERIFY(areEmail(obj(R"({"email":"a@b.ro"})")));
        QVERIFY(!areEmail(obj(R"({"email":null})")));
    }

    void recordBook()
    {
        // Only true and the number 1 count as motivate. The text "1", false, a missing key and 0
        // all fall to nemotivate, so the two groups together give 2 and 4.
        const json::object c = obj(R"({"discipline":[{"absente":[{"motivat":true},{"motivat":1},{"motivat":"1"},{"motivat":false},{}]},{"absente":[{"motivat":0}]}]})");
        const NumarAbsente n = numaraCarnet(jr::arrayAt(c, "discipline"));
        QCOMPARE(n.motivate, 2);
        QCOMPARE(n.nemotivate, 4);
        QCOMPARE(n.total(), 6);
        const QDateTime at(QDate(2025, 3, 4), QTime(9, 5, 7));
        // The time is passed in, not read from the clock, so the stamp can be checked exactly;
        // single digits are padded to two.
        QCOMPARE(numeCopieCarnet(u("A B"), at), u("carnet_A_B_20250304_090507.pdf"));
        QCOMPARE(numeCopieCarnet(QString(), at), u("carnet__20250304_090507.pdf"));
        // The whole run of blanks, slashes and dots between the names collapses into one
        // underscore, so no path separator reaches the file name, while the letter Ș is kept.
        QCOMPARE(numeCopieCarnet(u("Ștefan / ../Radu"), at), u("carnet_Ștefan_Radu_20250304_090507.pdf"));
        QCOMPARE(elevId(obj(R"({"id_elevi_siiir":"501"})")), 501);
        // An id that cannot be read gives 0, so callers can tell it from the real 501 above.
        QCOMPARE(elevId(obj(R"({"id_elevi_siiir":"x"})")), 0);
        QCOMPARE(dataCarnet(obj(R"({"data":"2026-10-01","data_format":"01.10.2026"})")), u("01.10.2026"));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include below
// must stay, because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDiriginteRecords)
#include "test_diriginte_records.moc"
