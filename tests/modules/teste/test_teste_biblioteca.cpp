// The library of tests and questionnaires without its screen: states from
// the launches, the search and chips, the exchange file (name, indentation,
// member order, refusals) and the completeness rules of the import
// destination.
#include "modules/teste/exchange_json.h"
#include "modules/teste/teste_biblioteca.h"
#include "test_env.h"

#include <QTest>

using MaybeId = std::optional<qint64>;
// Lets a data column carry an id that may be missing; an empty one means nothing is chosen. The
// macro has to stand at global scope, hence its place before the unnamed namespace.
Q_DECLARE_METATYPE(MaybeId)

namespace {
using namespace TesteBiblioteca;
using Launches = QList<Trimitere>;

// Fills just the fields the state rules are tested with: which questionnaire was launched, whether
// the launch is running and how many works came in.
Trimitere launch(qint64 chestionarId, bool activa, qint64 lucrari)
{
    Trimitere t;
    t.chestionarId = chestionarId;
    t.esteActiva = activa;
    t.nrLucrariTrimise = lucrari;
    return t;
}

// The description is optional, so an entry without one differs from an entry with an empty one.
// The search has to cope with both the filled and the missing case.
Chestionar entry(qint64 id, const QString &titlu, const QString &disc, const QString &cap, std::optional<QString> desc = std::nullopt)
{
    Chestionar c;
    c.id = id;
    c.titlu = titlu;
    c.disciplina = disc;
    c.capitol = cap;
    c.descriere = std::move(desc);
    return c;
}

// Passes the length along, so the bytes need no closing zero. The parser throws on malformed text,
// so this is for input that must be valid; doubtful bytes go through ExchangeJson::read().
json::value parsed(const QByteArray &b) { return json::parse(std::string_view(b.constData(), size_t(b.size()))); }
} // namespace

class TestTesteBiblioteca : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // Launches of other questionnaires never count; a running launch wins.
    void states_data()
    {
        QTest::addColumn<Launches>("trimiteri");
        QTest::addColumn<QString>("stare");
        // The only launch is running and has three works, but it belongs to questionnaire 8, while
        // the test asks about 7.
        QTest::newRow("none") << Launches{launch(8, true, 3)} << "nelansat";
        QTest::newRow("active, no works") << Launches{launch(7, true, 0)} << "activ";
        // The finished launch comes first and has 12 works, yet the running one without works
        // decides. Neither the order of the list nor the number of works may change that.
        QTest::newRow("active wins over works") << Launches{launch(7, false, 12), launch(7, true, 0)} << "activ";
        // One finished launch with works is enough, here the second: the first one's zero must not
        // settle the state.
        QTest::newRow("finished with works") << Launches{launch(7, false, 0), launch(7, false, 2)} << "cu_raspunsuri";
        QTest::newRow("finished, no works") << Launches{launch(7, false, 0)} << "fara_raspunsuri";
    }
    void states()
    {
        QFETCH(Launches, trimiteri);
        QFETCH(QString, stare);
        QCOMPARE(stareChestionar(7, trimiteri), stare);
        // The same rows go through Index as well, so the free function and the index can't drift
        // apart. stareOf() takes the position in the list, so 0 here is the entry whose id is 7.
        const Index idx({entry(7, QStringLiteral("T"), QString(), QString())}, trimiteri);
        QCOMPARE(idx.stareOf(0), stare);
    }

    void stateLooks()
    {
        // The four looks belong to the four keys the states table expects: nelansat, activ,
        // cu_raspunsuri and fara_raspunsuri. A new state needs a look here and a rule there.
        QCOMPARE(stari().size(), 4);
        QCOMPARE(stare(QStringLiteral("fara_raspunsuri")).badge, QStringLiteral("◐ FĂRĂ RĂSPUNSURI"));
        QCOMPARE(stare(QStringLiteral("fara_raspunsuri")).color, QColor(0xFF, 0x98, 0x00));
        QCOMPARE(stare(QStringLiteral("cu_raspunsuri")).color, QColor(0x38, 0x8E, 0x3C));
        QCOMPARE(stare(QStringLiteral("activ")).tint, QColor(0xE8, 0xF5, 0xE9));
        QCOMPARE(stare(QStringLiteral("nelansat")).chip, QStringLiteral("Nelansat"));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("search");
        // The columns are plain strings, so an empty one stands for no filter and is turned into
        // an empty optional in filters().
        QTest::addColumn<QString>("disc");  // "" none
        QTest::addColumn<QString>("stare"); // "" none
        QTest::addColumn<QList<int>>("rows");
        // The expected numbers are positions in the list of entries, not ids: 0 to 3 stand for the
        // entries with ids 1 to 4.
        QTest::newRow("all") << ""
                             << ""
                             << "" << QList<int>{0, 1, 2, 3};
        // The text "  FRAC  " becomes "frac", which is found in the lower-cased title "Fracții".
        QTest::newRow("lower-cased then trimmed") << "  FRAC  "
                                                  << ""
                                                  << "" << QList<int>{0};
        // Entry 3 has this word in its description only, with a capital letter. The other entries
        // have no description and must simply not match.
        QTest::newRow("description only") << "recapitulare"
                                          << ""
                                          << "" << QList<int>{2};
        QTest::newRow("chapter") << "ecuații"
                                 << ""
                                 << "" << QList<int>{1};
        // A plain t does not match ț, so "fractii" fails to find "Fracții". Users have to type the
        // diacritics.
        QTest::newRow("no folding of diacritics") << "fractii"
                                                  << ""
                                                  << "" << QList<int>{};
        QTest::newRow("discipline exactly") << ""
                                            << "Matematică"
                                            << "" << QList<int>{0, 1, 2};
        // Entry 1 has a running launch and entry 2 a finished one with a work, so only entries 3
        // and 4 are left as never launched.
        QTest::newRow("state") << ""
                               << ""
                               << "nelansat" << QList<int>{2, 3};
        // The filters are joined by and: "test" occurs in the title of entry 3, which also has the
        // discipline and the state asked for.
        QTest::newRow("all three") << "test"
                                   << "Matematică"
                                   << "nelansat" << QList<int>{2};
        QTest::newRow("not across fields") << "ă fizică"
                                           << ""
                                           << "" << QList<int>{};
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(QString, disc);
        QFETCH(QString, stare);
        QFETCH(QList<int>, rows);
        const Index idx({entry(1, QStringLiteral("Fracții"), QStringLiteral("Matematică"), QStringLiteral("Numere")),
                         entry(2, QStringLiteral("Lucrare"), QStringLiteral("Matematică"), QStringLiteral("Ecuații")),
                         entry(3, QStringLiteral("Test final"), QStringLiteral("Matematică"), QString(), QStringLiteral("Recapitulare de an")),
                         entry(4, QStringLiteral("Forțe"), QStringLiteral("Fizică"), QString())},
                        {launch(1, true, 0), launch(2, false, 1)});
        // An empty optional switches a filter off. Passing the empty string itself would ask for
        // entries whose discipline or state is empty.
        QCOMPARE(idx.filter(search, disc.isEmpty() ? std::nullopt : std::optional<QString>(disc),
                            stare.isEmpty() ? std::nullopt : std::optional<QString>(stare)),
                 rows);
    }

    void disciplineChips()
    {
        const Index idx({entry(1, "a", QStringLiteral("Matematică"), ""), entry(2, "b", QStringLiteral("Fizică"), ""),
                         entry(3, "c", QString(), ""), entry(4, "d", QStringLiteral("Matematică"), ""),
                         entry(5, "e", QStringLiteral("Istorie"), "")},
                        {});
        // The disciplines go in as Matematică, Fizică, empty, Matematică, Istorie. They come out
        // sorted, each once, and the empty one gets no chip.
        QCOMPARE(idx.disciplineUnice(),
                 (QStringList{QStringLiteral("Fizică"), QStringLiteral("Istorie"), QStringLiteral("Matematică")}));
        // When no entry has a discipline the list is empty, rather than holding one blank chip.
        QVERIFY(Index({entry(1, "a", QString(), "")}, {}).disciplineUnice().isEmpty());
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("name");
        // A run of characters that can't stay becomes one underscore: both ": " and "/" give a
        // single "_". Letters with diacritics are kept.
        QTest::newRow("punctuation and diacritics")
            << QStringLiteral("Test 1: Fracții/B") << "Chestionar_Test_1_Fracții_B_20261226_090507.json";
        // The leading "../../" shrinks to one underscore, so no separator or dots are left to lead
        // out of the chosen folder. The double underscore comes from the prefix's own underscore
        // next to it.
        QTest::newRow("path parts") << QStringLiteral("../../etc/passwd") << "Chestionar__etc_passwd_20261226_090507.json";
        QTest::newRow("kept") << QStringLiteral("a-b_C9") << "Chestionar_a-b_C9_20261226_090507.json";
        // An empty title is no failure. Nothing stands between the two separators, and the time
        // stamp still tells the files apart.
        QTest::newRow("empty") << QString() << "Chestionar__20261226_090507.json";
    }
    void fileNames()
    {
        QFETCH(QString, titlu);
        QFETCH(QString, name);
        // The time is passed in rather than read from the clock, so the name can be compared
        // whole. 9:05:07 must come out padded as 090507.
        QCOMPARE(ExchangeJson::fileName(titlu, QDateTime(QDate(2026, 12, 26), QTime(9, 5, 7))), name);
    }

    // The package goes out as received: same members in the same order,
    // nested objects and arrays indented two spaces, UTF-8 text.
    void exchangeFileRoundTrip()
    {
        // The members are deliberately out of alphabetical order, so sorting them would show. The
        // sample also holds nested and empty containers, escaped quotes, a fraction, a null and a
        // letter outside ASCII.
        const QByteArray server = "{\"format\":\"velatro3_chestionar\",\"zeta\":1,\"alfa\":{\"b\":[1,2.5,{\"x\":\"ă\"}],\"a\":[],\"c\":{}},"
                                  "\"intrebari\":[{\"enunt\":\"Cât e \\\"1/2\\\"?\",\"punctaj\":1.5}],\"nul\":null}";
        const json::value v = parsed(server);
        const QByteArray text = ExchangeJson::indented(v);
        // Equality of JSON objects ignores the order of their members, so this proves that no
        // value was lost but says nothing about order. The keys are compared separately below.
        QCOMPARE(parsed(text), v);
        // Only the beginning is compared, down into the nested array, where the indentation has
        // reached six spaces.
        const QByteArray expected = "{\n"
                                    "  \"format\": \"velatro3_chestionar\",\n"
                                    "  \"zeta\": 1,\n"
                                    "  \"alfa\": {\n"
                                    "    \"b\": [\n"
                                    "      1,\n"
                                    "      2.5,\n";
        QVERIFY2(text.startsWith(expected), text.constData());
        // The fraction has to keep its short form; an exponent form such as 1.5E0 would fail here.
        // The line break follows at once because punctaj is the last member of its object.
        QVERIFY(text.contains("\"punctaj\": 1.5\n"));
        const json::value back = parsed(text);
        // Collects the top-level keys in the order they stand in the written text. Each key is
        // converted with its length, as it is a view and not a zero-ended string.
        const QStringList keys = [&] {
            QStringList k;
            for (const auto &kv : back.as_object())
                k << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
            return k;
        }();
        QCOMPARE(keys, (QStringList{"format", "zeta", "alfa", "intrebari", "nul"}));
        // Empty arrays and objects stay on one line instead of being opened over two, and the
        // closing brace returns to the indentation of its parent.
        QVERIFY(text.contains("\n    \"a\": [],\n    \"c\": {}\n  },"));
        QVERIFY(text.contains("\"x\": \"ă\"")); // UTF-8 as is, not escaped
        QVERIFY(!text.contains('\t'));
    }

    void readRefusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The failure travels as an int so that -1 can stand for an accepted file.
        QTest::addColumn<int>("failure"); // -1 accepted
        QTest::newRow("package") << QByteArray(R"({"format":"velatro3_chestionar","chestionar":{}})") << -1;
        // This is valid JSON and even holds a package, but the top level must be an object.
        // Anything else counts as NotJson, like the bare string two rows below.
        QTest::newRow("array") << QByteArray(R"([{"format":"velatro3_chestionar"}])") << int(ExchangeJson::ReadFailure::NotJson);
        QTest::newRow("plain text") << QByteArray("nu e json") << int(ExchangeJson::ReadFailure::NotJson);
        QTest::newRow("string") << QByteArray("\"velatro3_chestionar\"") << int(ExchangeJson::ReadFailure::NotJson);
        // The byte 0xFF can't occur in UTF-8. Structure and format are otherwise right, so the
        // encoding alone causes the refusal.
        QTest::newRow("not UTF-8") << QByteArray("{\"format\":\"velatro3_chestionar\",\"t\":\"\xff\"}")
                                   << int(ExchangeJson::ReadFailure::NotJson);
        // From here on the file is a JSON object, so the refusal changes to NotVelatro. The format
        // must be present, be text and match exactly; the number 1 in the last of these rows must
        // not raise an error of its own.
        QTest::newRow("missing format") << QByteArray(R"({"chestionar":{}})") << int(ExchangeJson::ReadFailure::NotVelatro);
        QTest::newRow("other format") << QByteArray(R"({"format":"velatro2"})") << int(ExchangeJson::ReadFailure::NotVelatro);
        QTest::newRow("format not text") << QByteArray(R"({"format":1})") << int(ExchangeJson::ReadFailure::NotVelatro);
    }
    void readRefusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, failure);
        const auto r = ExchangeJson::read(bytes);
        // The result holds either the object or the reason. The alternative is checked before
        // std::get, which throws when the variant holds the other one.
        if (failure < 0) {
            QVERIFY(std::holds_alternative<json::object>(r));
        } else {
            QVERIFY(std::holds_alternative<ExchangeJson::ReadFailure>(r));
            QCOMPARE(int(std::get<ExchangeJson::ReadFailure>(r)), failure);
        }
        QCOMPARE(ExchangeJson::failureText(ExchangeJson::ReadFailure::NotJson), QStringLiteral("Fișier invalid (nu e JSON)."));
        QCOMPARE(ExchangeJson::failureText(ExchangeJson::ReadFailure::NotVelatro),
                 QStringLiteral("Nu e un chestionar VELATRO exportat."));
    }

    void destinationRules_data()
    {
        QTest::addColumn<MaybeId>("disc");
        QTest::addColumn<QString>("discNoua");
        QTest::addColumn<MaybeId>("cap");
        QTest::addColumn<QString>("capNoua");
        QTest::addColumn<bool>("complete");
        // An empty id means that nothing has been picked yet. It differs from nou, which is the
        // choice to create something new and therefore needs a name.
        const std::optional<qint64> none;
        QTest::newRow("nothing chosen") << none << "D" << none << "C" << false;
        // A new discipline has no chapters to pick from, so the missing chapter choice does not
        // matter; the typed chapter name is enough. Both names are expected trimmed.
        QTest::newRow("new discipline, names") << std::optional<qint64>(nou) << " D " << none << " C " << true;
        // Two blanks trim to nothing, so the destination is incomplete although a chapter name is
        // given.
        QTest::newRow("new discipline, emptied name") << std::optional<qint64>(nou) << "  " << none << "C" << false;
        QTest::newRow("new discipline, no chapter name") << std::optional<qint64>(nou) << "D" << none << "" << false;
        // With an existing discipline the chapter must be chosen, either one that exists or a new
        // one. Leaving it open is not read as a new chapter.
        QTest::newRow("existing, no chapter") << std::optional<qint64>(5) << "" << none << "" << false;
        // Names are not needed when both places are picked by id.
        QTest::newRow("existing, existing chapter") << std::optional<qint64>(5) << "" << std::optional<qint64>(9) << "" << true;
        QTest::newRow("existing, new chapter") << std::optional<qint64>(5) << "" << std::optional<qint64>(nou) << "C" << true;
        QTest::newRow("existing, new chapter blank") << std::optional<qint64>(5) << "" << std::optional<qint64>(nou) << " " << false;
    }
    void destinationRules()
    {
        QFETCH(MaybeId, disc);
        QFETCH(QString, discNoua);
        QFETCH(MaybeId, cap);
        QFETCH(QString, capNoua);
        QFETCH(bool, complete);
        const auto d = destinatie(disc, discNoua, cap, capNoua, QStringLiteral("  Titlu  "));
        QCOMPARE(d.has_value(), complete);
        // Incomplete rows end here. Past this point disc has a value, since no row without one is
        // complete, so it can be dereferenced below.
        if (!d)
            return;
        QCOMPARE(d->titlu, QStringLiteral("Titlu"));
        const bool discNou = *disc == nou;
        // A destination carries either an id or a new name for each level, not both. The expected
        // name is empty when the id is set.
        QCOMPARE(d->disciplinaId.has_value(), !discNou);
        QCOMPARE(d->disciplinaNoua.value_or(QString()), discNou ? discNoua.trimmed() : QString());
        // The order of the test matters: with a new discipline cap may be empty, and the first
        // half being true keeps it from being dereferenced.
        const bool capNou = discNou || *cap == nou;
        QCOMPARE(d->capitolId.has_value(), !capNou);
        QCOMPARE(d->capitolNoua.value_or(QString()), capNou ? capNoua.trimmed() : QString());
    }

    void dialogTexts()
    {
        const json::object full = parsed(R"({"disciplina_sursa":"Mate","capitol_sursa":"Fracții","chestionar":{"titlu":"T"},"intrebari":[1,2,3]})")
                                      .as_object();
        QCOMPARE(dinText(full), QStringLiteral("Din: Mate / Fracții  ·  3 întrebări"));
        QCOMPARE(titluPropus(full), QStringLiteral("T"));
        // Nothing here is usable: the sources and the title are missing and intrebari is text
        // instead of a list. The texts fall back to question marks, a count of 0 and a default
        // title rather than failing.
        const json::object bare = parsed(R"({"intrebari":"x"})").as_object();
        QCOMPARE(dinText(bare), QStringLiteral("Din: ? / ?  ·  0 întrebări"));
        QCOMPARE(titluPropus(bare), QStringLiteral("Chestionar importat"));
    }
};

// No screen is needed, so the tests run on a core application without a GUI.
QTEST_GUILESS_MAIN(TestTesteBiblioteca)
#include "test_teste_biblioteca.moc"
