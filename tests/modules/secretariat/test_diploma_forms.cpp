// The diploma record forms as data: their items in order with their
// counts, the issue date read from the row and written back, a cleared
// date, a stored date the form cannot show, keys the row lacks, and where
// the date picker opens.
#include "modules/secretariat/diploma_forms.h"

#include <QSet>
#include <QTest>

using namespace DiplomaForms;

namespace {

// Meant for literals that are valid JSON with an object at the top, since the parse result is
// dereferenced without a check. The object is returned by value, so it outlives the parsed
// temporary.
json::object row(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// Keeps the object's own iteration order, so comparing the result with a list checks the order of
// the members as well as their presence.
QStringList keysOf(const json::object &o)
{
    QStringList out;
    for (const auto &kv : o)
        out << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return out;
}

QString at(const json::object &o, const char *k) { return jr::text(o, k); }

} // namespace

class TestDiplomaForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The positions are pinned on purpose of the index: dateRoundTripAndClear takes items[14] as
    // the date, so an item inserted before it breaks both tests. keys() is shorter than items, 18
    // against 27 here, because some entries, such as notes, carry no key to save.
    void formsInOrder()
    {
        const Form &m = manual();
        QCOMPARE(m.items.size(), 27);
        QCOMPARE(m.keys().size(), 18);
        QCOMPARE(m.items.first().kind, Item::Kind::Note);
        QCOMPARE(m.items[1].label, QStringLiteral("Părinți (fiul / fiica lui …)"));
        QCOMPARE(m.keys().first(), QStringLiteral("prenume_tata"));
        QCOMPARE(m.keys().last(), QStringLiteral("examen_d"));
        QCOMPARE(m.items[7].label, QStringLiteral("CIF unitate (auto „-\" în față până la 10 caractere)"));
        QCOMPARE(m.color, QRgb(0xFF7B1FA2));
        // Each comparison adds 0 or 1. A count of one, together with the check on items[14],
        // proves that item to be the form's only date.
        int dates = 0;
        for (const Item &i : m.items)
            dates += i.kind == Item::Kind::DateField;
        QCOMPARE(dates, 1);
        QCOMPARE(m.items[14].key, QStringLiteral("data_eliberarii"));
        QCOMPARE(m.items[14].kind, Item::Kind::DateField);

        const Form &c = complet();
        QCOMPARE(c.items.size(), 105);
        QCOMPARE(c.keys().size(), 97);
        QCOMPARE(c.color, QRgb(0xFFEF6C00));
        QCOMPARE(c.items[42].kind, Item::Kind::Note);
        QCOMPARE(c.items[41].label, QStringLiteral("Câmpuri suplimentare din Excel (toate celelalte coloane)"));
        QCOMPARE(c.items[43].key, QStringLiteral("telefon"));
        QCOMPARE(c.items[44].key, QStringLiteral("email"));
        QCOMPARE(c.items.last().key, QStringLiteral("pachetbirotica"));
        QVERIFY(c.keys().contains(QStringLiteral("cartificat_c")));
        for (const Item &i : c.items)
            QVERIFY(i.kind != Item::Kind::DateField);
        // No key twice in a form: a save map would silently drop one.
        for (const Form *f : {&m, &c}) {
            // The set folds equal keys together, so the two sizes differ as soon as one key occurs
            // twice.
            const QStringList keys = f->keys();
            QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
        }
    }

    void saveMaps_data()
    {
        QTest::addColumn<QByteArray>("row");
        // An entry replaces the initial text of its key, as if the user had typed it. The next two
        // columns run in parallel: the first value belongs to the first key, and so on.
        QTest::addColumn<QStringList>("typed"); // key=value pairs
        QTest::addColumn<QStringList>("keys");
        // In the first row the null prenume_mama counts as absent, the number 4353201 goes out as
        // text, " 12 " loses its outer blanks, and cif comes before numar_diploma although the row
        // has them the other way round.
        QTest::addColumn<QStringList>("values");
        // The id as received, then the fields present in the row in form order.
        QTest::newRow("untouched") << QByteArray(R"({"id":"5","numar_diploma":" 12 ","cif":4353201,"prenume_mama":null})")
                                   << QStringList{} << QStringList{"id", "cif", "numar_diploma"}
                                   << QStringList{"5", "4353201", "12"};
        // Outer blanks are trimmed and the two inside "Ion  Vasile" stay. Blanks alone typed for a
        // key the row lacks send nothing, so prenume_mama does not appear.
        QTest::newRow("typed into a missing key")
            << QByteArray(R"({"id":1})") << QStringList{"prenume_tata=  Ion  Vasile ", "prenume_mama=   "}
            << QStringList{"id", "prenume_tata"} << QStringList{"1", "Ion  Vasile"};
        // An emptied field is still sent when the row has the key. Leaving it out would keep the
        // old "nouă" on the server.
        QTest::newRow("emptied present key") << QByteArray(R"({"id":1,"media_litere":"nouă"})") << QStringList{"media_litere="}
                                             << QStringList{"id", "media_litere"} << QStringList{"1", ""};
        QTest::newRow("stored ISO date round trip")
            << QByteArray(R"({"id":1,"data_eliberarii":"2025-07-15"})") << QStringList{}
            << QStringList{"id", "data_eliberarii"} << QStringList{"1", "2025-07-15"};
        QTest::newRow("stored empty date") << QByteArray(R"({"id":1,"data_eliberarii":""})") << QStringList{}
                                           << QStringList{"id", "data_eliberarii"} << QStringList{"1", ""};
        // The server's text stays as it is while the user does not touch the date.
        QTest::newRow("untouched non-ISO date left out") << QByteArray(R"({"id":1,"data_eliberarii":"15.07.2025"})")
                                                         << QStringList{} << QStringList{"id"} << QStringList{"1"};
        // The text has the ISO shape, but February has no 30th, so no valid date comes of it and
        // it is treated like the unreadable one above.
        QTest::newRow("impossible day left out") << QByteArray(R"({"id":1,"data_eliberarii":"2025-02-30"})")
                                                 << QStringList{} << QStringList{"id"} << QStringList{"1"};
    }
    // Plays the form's part: fill the fields from the row, lay the typed texts over them, then
    // build the save map and compare it with the expected lists.
    void saveMaps()
    {
        QFETCH(QByteArray, row);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        const json::object r = jr::parse(row)->as_object();
        QHash<QString, QString> texts;
        for (const QString &k : manual().keys())
            texts.insert(k, initialText(r, k));
        // The key ends at the first "=" and the rest is the value, so "media_litere=" gives an
        // empty text that overwrites the stored one.
        for (const QString &t : typed)
            texts.insert(t.section(u'=', 0, 0), t.section(u'=', 1));
        // The last argument holds the dates the user touched. It is empty here, so the date in the
        // output comes from the row itself.
        const json::object out = saveMap(r, manual(), texts, {});
        QCOMPARE(keysOf(out), keys);
        QStringList got;
        for (const QString &k : keys)
            got << jr::text(out, k.toStdString());
        QCOMPARE(got, values);
        // Texts always go as texts, whatever the row held.
        for (const auto &kv : out)
            if (kv.key() != "id")
                QVERIFY(kv.value().is_string());
    }

    void dateRoundTripAndClear()
    {
        const json::object r = row(R"({"id":3,"data_eliberarii":"2025-07-15T00:00:00"})");
        // Index 14 is the date item that formsInOrder pins.
        const Item &item = manual().items[14];
        const QDate d = initialDate(r, item.key);
        QCOMPARE(d, QDate(2025, 7, 15));
        QCOMPARE(dateCaption(item, d), QStringLiteral("Data eliberării: 15.07.2025"));
        QCOMPARE(dateCaption(item, QDate()), QStringLiteral("Data eliberării"));
        // Without a label the caption falls back to the plain "Data"; the "x" of the item is not
        // shown.
        QCOMPARE(dateCaption(Item{Item::Kind::DateField, QStringLiteral("x"), QString()}, QDate()), QStringLiteral("Data"));
        // A date read with a time is sent back as the day.
        QCOMPARE(at(saveMap(r, manual(), {}, {}), "data_eliberarii"), QStringLiteral("2025-07-15"));
        // Cleared: sent as the empty text.
        const json::object cleared = saveMap(r, manual(), {}, {{item.key, DateState{QDate(), true}}});
        // Presence is checked apart from the value: the key must go out with an empty text, not be
        // left out. The last case of this test shows the opposite, where the row had no date.
        QVERIFY(cleared.contains("data_eliberarii"));
        QCOMPARE(at(cleared, "data_eliberarii"), QString());
        // Chosen for a row without one, and for a stored text the form could not show.
        for (const char *stored : {R"({"id":3})", R"({"id":3,"data_eliberarii":"15.07.2025"})"}) {
            // The true in DateState marks the date as changed by the user, which makes the picked
            // day win over the stored text, readable or not.
            const json::object picked = saveMap(row(stored), manual(), {}, {{item.key, DateState{QDate(2026, 6, 30), true}}});
            QCOMPARE(at(picked, "data_eliberarii"), QStringLiteral("2026-06-30"));
            QCOMPARE(keysOf(picked).last(), QStringLiteral("data_eliberarii"));
        }
        // Cleared where the row had none: nothing to blank.
        QVERIFY(!saveMap(row(R"({"id":3})"), manual(), {}, {{item.key, DateState{QDate(), true}}}).contains("data_eliberarii"));
    }

    void completeFormSendsWhatTheRowHas()
    {
        const json::object r = row(R"({"id":9,"nume":"Pop","media_generala":9.5,"pachetbirotica":"MS Office","cnp":"1"})");
        // No texts are passed, so the values come from the row. cnp is in the row but does not go
        // out: the map is limited to what the form holds.
        const json::object out = saveMap(r, complet(), {}, {});
        QCOMPARE(keysOf(out), (QStringList{"id", "nume", "media_generala", "pachetbirotica"}));
        QCOMPARE(at(out, "media_generala"), QStringLiteral("9.5"));
    }

    // The start is the stored date, or today when there is none, held between 1 January 2023 and 1
    // January 2030. The upper end is that single day, so 2 January 2030 already falls back to the
    // 1st.
    void pickerStart_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::newRow("stored date") << QDate(2025, 7, 15) << QDate(2026, 1, 1) << QDate(2025, 7, 15);
        QTest::newRow("today") << QDate() << QDate(2026, 6, 1) << QDate(2026, 6, 1);
        QTest::newRow("stored before 2023") << QDate(2019, 6, 30) << QDate(2026, 1, 1) << QDate(2023, 1, 1);
        QTest::newRow("today past the end") << QDate() << QDate(2031, 3, 4) << QDate(2030, 1, 1);
        QTest::newRow("stored past the end") << QDate(2030, 1, 2) << QDate(2026, 1, 1) << QDate(2030, 1, 1);
        QTest::newRow("first day") << QDate(2023, 1, 1) << QDate(2026, 1, 1) << QDate(2023, 1, 1);
    }
    void pickerStart()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        // The qualifier is needed: inside the class the plain name would find this slot and not
        // the function under test.
        QCOMPARE(DiplomaForms::pickerStart(date, today), start);
    }
};

// No window system is needed, as the forms are tested as plain data. The generated moc file has to
// be included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestDiplomaForms)
#include "test_diploma_forms.moc"
