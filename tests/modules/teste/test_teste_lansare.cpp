// The launch rules without a screen: window texts, the extension's new end,
// the search and state filter, the students a launch goes to, the form's
// checks in their order and the picker's discipline chips.
#include "modules/teste/teste_lansare.h"

#include <QTest>

namespace TL = TesteLansare;
namespace bj = boost::json;

namespace {
// Builds one launch from UTF-8 literals; the fields not named here keep the defaults of Trimitere.
// The note is optional, so a launch without a note stays distinct from one whose note is an empty
// text.
Trimitere launch(qint64 id, const char *titlu, const char *chestionar, std::optional<QString> nota, bool activa)
{
    Trimitere t;
    t.id = id;
    t.titluAfisat = QString::fromUtf8(titlu);
    t.chestionarTitlu = QString::fromUtf8(chestionar);
    t.notaProfesor = std::move(nota);
    t.esteActiva = activa;
    return t;
}

// Builds one class as the launch form holds it, ticked or not. The school year defaults to 2026;
// pass another one to see that the year sent with a student comes from that student's class.
ClasaLansare clasa(qint64 idClasa, const char *nume, bool selectat, qint64 anull = 2026)
{
    ClasaLansare c;
    c.idClasa = idClasa;
    // The two ids differ on purpose: class 1 gets idClase 101. The students in selectedStudents()
    // are keyed 1, 2 and 3, so code that looked them up by idClase would find nobody.
    c.idClase = idClasa + 100;
    c.anull = anull;
    c.numeClasa = QString::fromUtf8(nume);
    c.selectat = selectat;
    return c;
}

// Builds a student row in the server's JSON shape. A nullopt name or class leaves the key out
// altogether, which is not the same as a key holding null or an empty text.
bj::object elev(const char *cnp, std::optional<const char *> nume, bool selectat, std::optional<const char *> cls = std::nullopt)
{
    bj::object o{{"cnp", cnp}, {"selectat", selectat}};
    if (nume)
        o["nume_prenume"] = *nume;
    if (cls)
        o["clasa"] = *cls;
    return o;
}
} // namespace

// Qt Test runs the private slots one after another. A slot ending in _data fills a table first,
// and the slot of the same name then runs once per row. QFETCH finds a column by its name and
// type, so renaming a column means changing both slots.
class TestTesteLansare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both separators, the space and the T, must be read, and seconds are dropped rather than
    // rounded. Text that is no date comes back as it was, so the window still shows what arrived.
    void windowTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server form") << "2026-12-20 08:05:09"
                                     << "20.12.2026 08:05";
        QTest::newRow("T form") << "2026-12-20T08:05:09"
                                << "20.12.2026 08:05";
        QTest::newRow("no seconds") << "2026-12-20 08:05"
                                    << "20.12.2026 08:05";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("unreadable unchanged") << "mâine"
                                              << "mâine";
        // This text has the right shape but names no real day. It must not roll over into March.
        QTest::newRow("impossible date unchanged") << "2026-02-30 10:00:00"
                                                   << "2026-02-30 10:00:00";
    }
    void windowTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(TL::fmtDt(text), shown);
    }

    // The end is moved by whole minutes and written back in the server's form. An empty expected
    // text means that no new end can be worked out. Over the spring change, 02:50 plus 30 minutes
    // must give 03:20; in a zone whose clock jumps from 03:00 to 04:00 that night, adding real
    // time would give 04:20.
    void extension_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("sent");
        QTest::newRow("same day") << "2026-12-20 14:00:00" << 15 << "2026-12-20 14:15:00";
        QTest::newRow("seconds kept") << "2026-12-20 14:00:37" << 10 << "2026-12-20 14:10:37";
        // The carry runs through day, month and year: 30 of the 45 minutes reach midnight, and the
        // other 15 give 00:15 on 1 January.
        QTest::newRow("past midnight") << "2026-12-31 23:30:00" << 45 << "2027-01-01 00:15:00";
        // A clock change of the local zone does not shift the wall clock.
        QTest::newRow("over the spring change") << "2027-03-28 02:50:00" << 30 << "2027-03-28 03:20:00";
        QTest::newRow("unreadable") << "—" << 10 << "";
    }
    void extension()
    {
        QFETCH(QString, end);
        QFETCH(int, minutes);
        QFETCH(QString, sent);
        const std::optional<QString> r = TL::prelungire(end, minutes);
        QCOMPARE(r.value_or(QString()), sent);
        // The compare above cannot tell nullopt from an optional holding an empty text. This one
        // can, so an unreadable end must give no value at all.
        QCOMPARE(r.has_value(), !sent.isEmpty());
    }

    // The seven days span 28 March, when European clocks change. Seconds are added, so the hour
    // stays 09:41:07 only if parseDt gives a time that ignores the local zone; otherwise the
    // result would be an hour off.
    void sevenDaysToTheSecond()
    {
        const QDateTime s = TL::parseDt(QStringLiteral("2027-03-25 09:41:07"));
        QCOMPARE(TL::wire(s.addSecs(TL::kSaptamana)), QStringLiteral("2027-04-01 09:41:07"));
    }

    // The expected numbers are positions in the list that filter() builds, not launch ids:
    // position 0 is the launch with id 1. They come in list order.
    void filter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("stare");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("all") << ""
                             << "toate" << QList<int>{0, 1, 2, 3};
        // The spaces around the search text are trimmed, and case is ignored for letters with
        // diacritics too, so Ț finds ț.
        QTest::newRow("display title, any case") << "  ECUAȚII "
                                                 << "toate" << QList<int>{0};
        QTest::newRow("questionnaire title") << "climatul"
                                             << "toate" << QList<int>{1};
        QTest::newRow("note") << "calculator"
                              << "toate" << QList<int>{2};
        QTest::newRow("no folding of diacritics") << "ecuatii"
                                                  << "toate" << QList<int>{};
        // "control" ends a text of the first launch and "Climatul" begins one of the second. The
        // search would match only if separate texts were run together with a space.
        QTest::newRow("not across fields") << "control climatul"
                                           << "toate" << QList<int>{};
        QTest::newRow("active") << ""
                                << "active" << QList<int>{0, 2};
        QTest::newRow("expired includes not started") << ""
                                                      << "expirate" << QList<int>{1, 3};
        // All four launches contain an "i", so the search alone would keep them all. The state
        // then drops positions 0 and 2, which shows that both conditions must hold.
        QTest::newRow("search and state") << "i"
                                          << "expirate" << QList<int>{1, 3};
    }
    void filter()
    {
        QFETCH(QString, search);
        QFETCH(QString, stare);
        QFETCH(QList<int>, rows);
        // The index must be given its launches by reset() before filter() is asked; the positions
        // it returns refer to that list.
        TL::Index index;
        index.reset({launch(1, "Ecuații - VII B", "Lucrare de control", std::nullopt, true),
                     launch(2, "", "Climatul clasei", QStringLiteral("chestionar anonim"), false),
                     launch(3, "Fizică", "Mișcare", QStringLiteral("Fără calculator"), true),
                     // not begun yet, so the server does not call it active
                     launch(4, "Geometrie", "Triunghiuri", std::nullopt, false)});
        QCOMPARE(index.filter(search, stare), rows);
    }

    // An empty display title gives way to the questionnaire's title, while a title of the launch's
    // own wins over it.
    void displayTitleFallsBack()
    {
        QCOMPARE(TL::titluAfisat(launch(1, "", "Climatul clasei", std::nullopt, false)), QStringLiteral("Climatul clasei"));
        QCOMPARE(TL::titluAfisat(launch(1, "Propriu", "Climatul clasei", std::nullopt, false)), QStringLiteral("Propriu"));
    }

    // Of seven students three are sent: 111 and 222 from the first class, 444 from the second. The
    // one without a CNP, the unticked 333, the repeated 222 and 555, whose class is not ticked,
    // are left out. Order follows the classes, then the students within each.
    void selectedStudents()
    {
        const QList<ClasaLansare> clase{clasa(1, "a VII-a A", true), clasa(2, "a VII-a B", true, 2025), clasa(3, "a VIII-a", false)};
        QHash<qint64, TL::EleviClasa> elevi;
        elevi[1].elevi = {elev("111", "Ana", true), elev("", "Fără CNP", true), elev("222", "Bogdan", true),
                          elev("333", "Nebifat", false)};
        elevi[2].elevi = {elev("222", "Bogdan (B)", true, "B opțional"), elev("444", std::nullopt, true, "a VII-a B*")};
        elevi[3].elevi = {elev("555", "Clasă nebifată", true)};
        const bj::array out = TL::eleviSelectati(clase, elevi);
        QCOMPARE(out.size(), size_t(3));
        // Comparing the serialized text also fixes the order of the keys and the type of the year,
        // which goes out as text and not as a number. Ana's row has no class of its own, so the
        // name of the class fills it.
        QCOMPARE(bj::serialize(out[0]), std::string(R"({"cnp":"111","nume_prenume":"Ana","clasa":"a VII-a A","anull":"2026"})"));
        // The first occurrence wins, with its class.
        QCOMPARE(bj::serialize(out[1]), std::string(R"({"cnp":"222","nume_prenume":"Bogdan","clasa":"a VII-a A","anull":"2026"})"));
        // A missing name goes as null; the student's own class is kept.
        QCOMPARE(bj::serialize(out[2]), std::string(R"({"cnp":"444","nume_prenume":null,"clasa":"a VII-a B*","anull":"2025"})"));
        // A selected class without fetched students adds nobody.
        QCOMPARE(TL::eleviSelectati({clasa(9, "x", true)}, elevi).size(), size_t(0));
    }

    // Rows that break several rules show which check speaks first: the fresh form breaks all five
    // and must report only the questionnaire. endOffset is the distance in seconds from start to
    // end, so -1 is the nearest failing end and 0 already passes.
    void checksInOrder_data()
    {
        QTest::addColumn<bool>("chestionar");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<int>("clase");
        QTest::addColumn<int>("elevi");
        QTest::addColumn<int>("endOffset");
        QTest::addColumn<QString>("message");
        QTest::newRow("fresh form") << false << "" << 0 << 0 << -5 << "Selectează un chestionar";
        // A title made of spaces counts as missing.
        QTest::newRow("blank title") << true << "   " << 0 << 0 << -5 << "Titlul afișat este obligatoriu";
        QTest::newRow("no class") << true << "T" << 0 << 0 << -5 << "Selectează cel puțin o clasă";
        QTest::newRow("no student") << true << "T" << 1 << 0 << -5 << "Niciun elev selectat";
        QTest::newRow("end before start") << true << "T" << 1 << 2 << -1 << "Data expirare trebuie să fie după start";
        QTest::newRow("end equal to start passes") << true << "T" << 1 << 2 << 0 << "";
        QTest::newRow("all good") << true << "T" << 2 << 5 << 60 << "";
    }
    void checksInOrder()
    {
        QFETCH(bool, chestionar);
        QFETCH(QString, titlu);
        QFETCH(int, clase);
        QFETCH(int, elevi);
        QFETCH(int, endOffset);
        QFETCH(QString, message);
        const QDateTime s = TL::parseDt(QStringLiteral("2026-12-20 10:00:00"));
        const std::optional<QString> r = TL::verifica({chestionar, titlu, clase, elevi, s, s.addSecs(endOffset)});
        // No message means that the form may be sent; value_or turns that into the empty text of
        // the table.
        QCOMPARE(r.value_or(QString()), message);
    }

    // The prefix is cut once, at the start of the text. A repeated prefix keeps its second copy,
    // and a text without one is left as it is.
    void exceptionPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("prefix") << "Exception: Clasa e blocată"
                                << "Clasa e blocată";
        QTest::newRow("only the first") << "Exception: Exception: x"
                                        << "Exception: x";
        QTest::newRow("none") << "Eroare server (500)"
                              << "Eroare server (500)";
    }
    void exceptionPrefix()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(TL::faraExceptie(text), shown);
    }

    // Seven questionnaires give five chips: an empty discipline gets none and the second "Fizică"
    // is merged, but "Fizică" and "fizică" stay apart because spelling is compared exactly.
    void pickerChipsAndSearch()
    {
        QList<Chestionar> all;
        for (const char *d : {"matematică", "Fizică", "", "Învățare", "Matematică", "fizică", "Fizică"}) {
            Chestionar c;
            c.disciplina = QString::fromUtf8(d);
            c.titlu = QStringLiteral("T ") + c.disciplina;
            all.push_back(c);
        }
        // Character codes: capitals, then small letters, then diacritics.
        QCOMPARE(TL::disciplineUnice(all),
                 (QStringList{QStringLiteral("Fizică"), QStringLiteral("Matematică"), QStringLiteral("fizică"),
                              QStringLiteral("matematică"), QStringLiteral("Învățare")}));
        QCOMPARE(TL::filtreazaChestionare(all, QStringLiteral("fizică"), std::nullopt), (QList<int>{1, 5, 6}));
        // The search ignores case and finds 1, 5 and 6. The chip does not ignore it, so position
        // 5, spelled "fizică", drops out.
        QCOMPARE(TL::filtreazaChestionare(all, QStringLiteral("fizică"), QStringLiteral("Fizică")), (QList<int>{1, 6}));
        QCOMPARE(TL::fmtDate(QStringLiteral("2026-11-03 10:00:00")), QStringLiteral("03.11.2026"));
        QCOMPARE(TL::fmtDate(QStringLiteral("ieri")), QStringLiteral("ieri"));
    }
};

// The guiless main starts a core application only, which is enough as no test here draws anything.
// The moc include below is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestTesteLansare)
#include "test_teste_lansare.moc"
