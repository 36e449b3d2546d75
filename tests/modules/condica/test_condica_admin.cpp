// The register administration's rules without widgets: the reasons table
// and its labels, the date texts, the month as working period, the staff
// search, the hour rows, the wizard's summary and the lines of the
// situation (missing names and statuses, the lock's forms, unknown keys,
// empty remarks, parts of the wrong shape).
#include "core/json/json_read.h"
#include "modules/condica/condica_admin.h"

#include <QTest>

namespace CA = CondicaAdmin;
namespace json = boost::json;

namespace {
// Parses a literal into the object the tests pass in. The optional from jr::parse is dereferenced
// unchecked and as_object() accepts nothing else, so each literal must be valid JSON with an
// object at the top.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
} // namespace

// Qt Test calls each private slot by itself. A slot with a partner named like it plus _data runs
// once per row of that partner, the others run once. No fields are kept, so no test depends on
// another having run.
class TestCondicaAdmin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pins the length and both ends of the reasons table. Adding a reason or moving the first or
    // last one means changing this slot too.
    void motive()
    {
        QCOMPARE(CA::motive().size(), 11);
        QCOMPARE(CA::motive().first().tip, QStringLiteral("invoire"));
        QCOMPARE(CA::motive().last().tip, QStringLiteral("altele"));
    }
    void etichetaTip_data()
    {
        // QFETCH finds a column by this name and type, and the values streamed after newRow fill
        // the columns in the order they are added here. Plain literals are stored as QString, read
        // as UTF-8, which the diacritics below need.
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("eticheta");
        QTest::newRow("doliu") << "doliu"
                               << "Doliu";
        QTest::newRow("invoire") << "invoire"
                                 << "Învoire";
        QTest::newRow("vacanta") << "activitate_vacanta"
                                 << "În activitate (în vacanță)";
        QTest::newRow("religioasa") << "sarbatoare_religioasa"
                                    << "Sărbătoare religioasă";
        // A key without a label comes back as it is, so a type the table does not know still shows
        // something. The "whole unit" row of motivare_data relies on the same fallback.
        QTest::newRow("unknown") << "sarbatoare_legala"
                                 << "sarbatoare_legala";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("case") << "Doliu"
                              << "Doliu";
    }
    void etichetaTip()
    {
        QFETCH(QString, tip);
        QFETCH(QString, eticheta);
        QCOMPARE(CA::etichetaTip(tip), eticheta);
    }
    void fmtData_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        // The column holds JSON source, inner quotes included, so that null and a bare number can
        // be tested beside texts. Here the time is cut off and 2024-03-05 is turned round into
        // 05.03.2024.
        QTest::newRow("date time") << "\"2024-03-05 08:00:00\""
                                   << "05.03.2024";
        QTest::newRow("date") << "\"2024-03-05\""
                              << "05.03.2024";
        QTest::newRow("already ro") << "\"05.03.2024\""
                                    << "05.03.2024";
        QTest::newRow("null") << "null"
                              << "";
        // Without two-digit month and day the text is not taken for a date: 2024-3-5 is returned
        // unchanged, neither padded nor emptied.
        QTest::newRow("short") << "\"2024-3-5\""
                               << "2024-3-5";
        // A number is not read as a date either; its digits come back as text.
        QTest::newRow("number") << "20240305"
                                << "20240305";
    }
    void fmtData()
    {
        // This local has the same name as the namespace alias. json::value below still compiles,
        // because a name before :: is looked up among namespaces and types only.
        QFETCH(QString, json);
        QFETCH(QString, text);
        const std::optional<json::value> v = jr::parse(json.toUtf8());
        // QVERIFY leaves the slot when it fails, so the dereference on the next line is reached
        // only with a parsed value.
        QVERIFY(v);
        QCOMPARE(CA::fmtData(&*v), text);
        // A null pointer gives empty text, the same result as the JSON null in the "null" row.
        QCOMPARE(CA::fmtData(static_cast<const json::value *>(nullptr)), QString());
    }
    void luna_data()
    {
        QTest::addColumn<QDate>("zi");
        QTest::addColumn<QString>("perioada");
        QTest::newRow("mid-month") << QDate(2025, 3, 15) << "01.03.2025 – 31.03.2025";
        // The end of the month comes from the calendar: 10 February 2024 gives the 29th, while the
        // 2025 row below gives the 28th.
        QTest::newRow("leap February") << QDate(2024, 2, 10) << "01.02.2024 – 29.02.2024";
        QTest::newRow("February") << QDate(2025, 2, 28) << "01.02.2025 – 28.02.2025";
        // The last day of the year must stay in its own month; a step into the next month would
        // show up here as January 2027.
        QTest::newRow("December") << QDate(2026, 12, 31) << "01.12.2026 – 31.12.2026";
        QTest::newRow("first day") << QDate(2026, 4, 1) << "01.04.2026 – 30.04.2026";
    }
    void luna()
    {
        QFETCH(QDate, zi);
        QFETCH(QString, perioada);
        // lunaDe widens a day to its whole month and textPerioada writes the two ends, so one
        // comparison covers both the dates and their format.
        const CA::Perioada p = CA::lunaDe(zi);
        QCOMPARE(CA::textPerioada(p.start, p.stop), perioada);
    }
    void cautare_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<bool>("gasit");
        // An empty search keeps the row; the last row shows that this holds even when there is no
        // name to search in.
        QTest::newRow("empty search") << R"({"cnp":"1","nume":"Popescu Ana"})"
                                      << "" << true;
        QTest::newRow("capitals") << R"({"cnp":"1","nume":"Popescu Ana"})"
                                  << "POPESCU" << true;
        // Ignoring case must also work for Romanian letters: Ș in the search has to match Ș and ș
        // alike, which a comparison of ASCII letters alone would miss.
        QTest::newRow("diacritics in capitals") << R"({"cnp":"1","nume":"Șerban Ștefan"})"
                                                << "ȘTEFAN" << true;
        // The search looks for a run of characters anywhere in the name, not for word starts: "cu
        // a" is the end of Popescu, the blank and the first letter of Ana.
        QTest::newRow("middle") << R"({"cnp":"1","nume":"Popescu Ana"})"
                                << "cu a" << true;
        QTest::newRow("no match") << R"({"cnp":"1","nume":"Popescu Ana"})"
                                  << "Ion" << false;
        QTest::newRow("cnp not searched") << R"({"cnp":"1970101123","nume":"Popescu Ana"})"
                                          << "1970" << false;
        // numeCadru below would show the CNP for this row, yet the search does not use that
        // replacement, so typing part of the CNP finds nothing.
        QTest::newRow("no name, search") << R"({"cnp":"1970101123"})"
                                         << "1970" << false;
        QTest::newRow("no name, empty") << R"({"cnp":"1970101123"})"
                                        << "" << true;
    }
    void cautare()
    {
        QFETCH(QString, row);
        QFETCH(QString, cautare);
        QFETCH(bool, gasit);
        QCOMPARE(CA::potrivire(obj(row.toUtf8().constData()), cautare), gasit);
    }
    void numeCadru()
    {
        QCOMPARE(CA::numeCadru(obj(R"({"cnp":"19","nume":"Ana"})")), QStringLiteral("Ana"));
        QCOMPARE(CA::numeCadru(obj(R"({"cnp":"19"})")), QStringLiteral("19"));
        // A null name counts as a missing one, and a CNP sent as a number is turned into text.
        QCOMPARE(CA::numeCadru(obj(R"({"cnp":19,"nume":null})")), QStringLiteral("19"));
    }
    void ora_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("id");
        // Seconds are dropped from the hours, while the short times in the next row stay as they
        // came, without a leading zero.
        QTest::newRow("seconds") << R"({"id":7,"ora_start":"08:00:00","ora_stop":"08:50:00","disciplina":"Fizică","id_clasa":"9A"})"
                                 << "08:00–08:50 · Fizică · cls 9A" << qint64(7);
        // Both ids may arrive as number or text: "12" is read as the id 12, and the class number
        // 12 is written as text.
        QTest::newRow("short time") << R"({"id":"12","ora_start":"8:00","ora_stop":"8:50","disciplina":"Fizică","id_clasa":12})"
                                    << "8:00–8:50 · Fizică · cls 12" << qint64(12);
        // Missing parts leave their places empty but keep the separators, and an id that is no
        // number becomes 0.
        QTest::newRow("missing") << R"({"id":"x"})"
                                 << "– ·  · cls " << qint64(0);
    }
    void ora()
    {
        QFETCH(QString, row);
        QFETCH(QString, text);
        QFETCH(qint64, id);
        QCOMPARE(CA::textOra(obj(row.toUtf8().constData())), text);
        QCOMPARE(CA::idOra(obj(row.toUtf8().constData())), id);
    }
    void sumar_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("cadre");
        QTest::addColumn<QString>("mod");
        QTest::addColumn<int>("zile");
        QTest::addColumn<QString>("text");
        // For a continuous period the number of days is not written: the 2 passed here appears
        // nowhere in the sentence.
        QTest::newRow("period") << "doliu" << 3 << "perioada" << 2 << "Se va completa „Doliu\" pentru 3 cadre, pe perioadă continuă.";
        QTest::newRow("one of each") << "invoire" << 1 << "zile" << 1 << "Se va completa „Învoire\" pentru 1 cadru, 1 zi separată.";
        // Romanian puts "de" between a number and its noun from 20 on, so this row pins the point
        // where the wording changes for both the staff and the days.
        QTest::newRow("twenty") << "invoire" << 20 << "zile" << 20 << "Se va completa „Învoire\" pentru 20 de cadre, 20 de zile separate.";
    }
    void sumar()
    {
        QFETCH(QString, tip);
        QFETCH(int, cadre);
        QFETCH(QString, mod);
        QFETCH(int, zile);
        QFETCH(QString, text);
        QCOMPARE(CA::sumar(tip, cadre, mod, zile), text);
    }
    void inregistrare_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<bool>("absent");
        QTest::newRow("signed, named") << R"({"cnp_cadru":"1","data":"2025-03-04 08:00:00","nr":3,"status":"semnat"})"
                                       << "Popescu Ana"
                                       << "04.03.2025 • 3 oră(e) • semnat" << false;
        // A record without a status reads as signed, and a count sent as text is shown like a
        // number.
        QTest::newRow("no status") << R"({"cnp_cadru":"1","data":"2025-03-04","nr":"2"})"
                                   << "Popescu Ana"
                                   << "04.03.2025 • 2 oră(e) • semnat" << false;
        // The names object in the slot below holds only the key "1", so CNP 2 has no name and the
        // title falls back to the CNP itself.
        QTest::newRow("missing name") << R"({"cnp_cadru":"2","data":"2025-03-04","nr":1,"status":"semnat"})"
                                      << "CNP 2"
                                      << "04.03.2025 • 1 oră(e) • semnat" << false;
        // The lock adds its mark for the number 1 and, in the next row, the text "1". The 0 and
        // "true" rows below must leave it out.
        QTest::newRow("lock as number") << R"({"cnp_cadru":"1","data":"2025-03-04","nr":1,"status":"absent","blocat_admin":1})"
                                        << "Popescu Ana"
                                        << "04.03.2025 • 1 oră(e) • absent • 🔒 blocat" << true;
        QTest::newRow("lock as text") << R"({"cnp_cadru":"1","data":"2025-03-04","nr":1,"status":"absent","blocat_admin":"1"})"
                                      << "Popescu Ana"
                                      << "04.03.2025 • 1 oră(e) • absent • 🔒 blocat" << true;
        // The absent flag follows the status alone: it stays true here although the lock is off.
        QTest::newRow("lock 0") << R"({"cnp_cadru":"1","data":"2025-03-04","nr":1,"status":"absent","blocat_admin":0})"
                                << "Popescu Ana"
                                << "04.03.2025 • 1 oră(e) • absent" << true;
        QTest::newRow("lock true is not 1") << R"({"cnp_cadru":"1","data":"2025-03-04","nr":1,"blocat_admin":"true"})"
                                            << "Popescu Ana"
                                            << "04.03.2025 • 1 oră(e) • semnat" << false;
    }
    void inregistrare()
    {
        QFETCH(QString, row);
        QFETCH(QString, titlu);
        QFETCH(QString, subtitlu);
        QFETCH(bool, absent);
        const json::object nume = obj(R"({"1":"Popescu Ana"})");
        const CA::Rand r = CA::randInregistrare(obj(row.toUtf8().constData()), nume);
        QCOMPARE(r.titlu, titlu);
        QCOMPARE(r.subtitlu, subtitlu);
        QCOMPARE(r.absent, absent);
    }
    void motivare_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("subtitlu");
        // An asterisk in place of a CNP stands for the whole unit and is not looked up among the
        // names. The type has no label, so its key is shown.
        QTest::newRow("whole unit") << R"({"cnp_cadru":"*","tip":"sarbatoare_legala","data_start":"2025-12-01","data_stop":"2025-12-01","motivare":"Ziua Națională"})"
                                    << "Toată unitatea — sarbatoare_legala"
                                    << "01.12.2025 → 01.12.2025 • Ziua Națională";
        // An empty remark drops its bullet as well, so the line ends with the period. A remark
        // that is missing altogether, in the next row, gives the same.
        QTest::newRow("staff, empty remark")
            << R"({"cnp_cadru":"1","tip":"concediu_medical","data_start":"2025-03-03","data_stop":"2025-03-07","motivare":""})"
            << "Popescu Ana — Concediu medical"
            << "03.03.2025 → 07.03.2025";
        QTest::newRow("unknown staff, no remark") << R"({"cnp_cadru":"9","tip":"doliu","data_start":"2025-03-03","data_stop":"2025-03-04"})"
                                                  << "CNP 9 — Doliu"
                                                  << "03.03.2025 → 04.03.2025";
    }
    void motivare()
    {
        QFETCH(QString, row);
        QFETCH(QString, titlu);
        QFETCH(QString, subtitlu);
        const CA::Rand r = CA::randMotivare(obj(row.toUtf8().constData()), obj(R"({"1":"Popescu Ana"})"));
        QCOMPARE(r.titlu, titlu);
        QCOMPARE(r.subtitlu, subtitlu);
    }
    void situatieShapes()
    {
        // Each part has the wrong shape: null for a list, an object for a list, a list for the
        // names. Reading must give empty parts without throwing.
        CA::Situatie s = CA::citesteSituatie(obj(R"({"inregistrari":null,"motivari":{"a":1},"nume":[1]})"));
        QVERIFY(s.inregistrari.isEmpty());
        QVERIFY(s.motivari.isEmpty());
        QVERIFY(s.nume.empty());
        // A list is filtered item by item: the object is kept and the 3 is dropped, which leaves a
        // size of 1. The absent "motivari" is accepted too.
        s = CA::citesteSituatie(obj(R"({"inregistrari":[{"cnp_cadru":"1"},3],"nume":{"1":"Ana"}})"));
        QCOMPARE(s.inregistrari.size(), 1);
        QCOMPARE(CA::num(s.nume, QStringLiteral("1")), QStringLiteral("Ana"));
        // The lookup itself supplies the "CNP 2" text for an unknown key, the same form the record
        // and reason titles show.
        QCOMPARE(CA::num(s.nume, QStringLiteral("2")), QStringLiteral("CNP 2"));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestCondicaAdmin)
#include "test_condica_admin.moc"
