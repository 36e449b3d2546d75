/*
 * Pins down how reply JSON becomes Qt values and how values are written back. Text goes through
 * jr::parse, which gives an empty optional when it refuses the text. Members are then read either
 * by lenient readers, which fall back to a default, or by strict ones, which throw
 * ReplyShapeError. jr::serialize writes values out, and jw::Out builds bodies member by member.
 * Two kinds of state reach beyond a single read: the table that a SharedTexts scope keeps, and the
 * memory pool that copied values share with their reply.
 */
#include "core/json/json_fields.h"
#include "core/json/json_read.h"
#include "core/json/json_write.h"
#include "core/net/api_errors.h"
#include "core/json/shared_texts.h"

#include <QTest>

#include <thread>

class TestJsonRead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // toInt reports no failure: an absent member, another kind or an unreadable text gives 0,
    // which a caller cannot tell from a real 0. Text is read when it is ASCII digits with at most
    // one leading minus, blanks around it aside.
    void lenientInteger_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("number") << QByteArray(R"({"v": 17})") << qint64(17);
        QTest::newRow("digit text") << QByteArray(R"({"v": "17"})") << qint64(17);
        QTest::newRow("negative text") << QByteArray(R"({"v": "-4"})") << qint64(-4);
        QTest::newRow("padded text") << QByteArray(R"({"v": " 12 "})") << qint64(12);
        QTest::newRow("letters after digits") << QByteArray(R"({"v": "12a"})") << qint64(0);
        QTest::newRow("decimal point text") << QByteArray(R"({"v": "12.5"})") << qint64(0);
        // A real is refused even when it is whole. wholeOpt, tested further down, does read 17.0
        // as 17, so the two readers are not interchangeable.
        QTest::newRow("whole real") << QByteArray(R"({"v": 17.0})") << qint64(0);
        QTest::newRow("absent") << QByteArray(R"({})") << qint64(0);
        QTest::newRow("null") << QByteArray(R"({"v": null})") << qint64(0);
        QTest::newRow("boolean") << QByteArray(R"({"v": true})") << qint64(0);
        QTest::newRow("empty text") << QByteArray(R"({"v": ""})") << qint64(0);
        QTest::newRow("leading zeros") << QByteArray(R"({"v": "0070"})") << qint64(70);
        QTest::newRow("minus zero") << QByteArray(R"({"v": "-0"})") << qint64(0);
        QTest::newRow("minus alone") << QByteArray(R"({"v": "-"})") << qint64(0);
        QTest::newRow("minus twice") << QByteArray(R"({"v": "--5"})") << qint64(0);
        QTest::newRow("digits then minus") << QByteArray(R"({"v": "5-"})") << qint64(0);
        QTest::newRow("18 digits") << QByteArray(R"({"v": "999999999999999999"})") << qint64(999999999999999999);
        QTest::newRow("19 digits") << QByteArray(R"({"v": "9223372036854775807"})") << qint64(9223372036854775807);
        // One past the largest qint64: out of range gives 0, not a wrapped or clamped number. The
        // row above is the limit itself and must still be read.
        QTest::newRow("past 64 bits") << QByteArray(R"({"v": "9223372036854775808"})") << qint64(0);
        // Unicode counts these as decimal digits, so a check like QChar::isDigit would let them
        // through.
        QTest::newRow("Arabic-Indic digits") << QByteArray(R"({"v": "\u0661\u0662"})") << qint64(0);
    }
    void lenientInteger()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, expected);
        const auto v = jr::parse(json);
        QVERIFY(v);
        QCOMPARE(jr::toInt(v->as_object(), "v"), expected);
    }

    void textForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QByteArray(R"({"v": "Bacău"})") << QStringLiteral("Bacău");
        QTest::newRow("integer") << QByteArray(R"({"v": 17})") << QStringLiteral("17");
        QTest::newRow("whole real keeps .0") << QByteArray(R"({"v": 17.0})") << QStringLiteral("17.0");
        QTest::newRow("real") << QByteArray(R"({"v": 9.25})") << QStringLiteral("9.25");
        QTest::newRow("bool") << QByteArray(R"({"v": false})") << QStringLiteral("false");
        // QCOMPARE treats a null and an empty QString as equal, so this row and the next do not
        // settle which of the two comes back.
        QTest::newRow("absent") << QByteArray(R"({})") << QString();
        QTest::newRow("null") << QByteArray(R"({"v": null})") << QString();
    }
    void textForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const auto v = jr::parse(json);
        QCOMPARE(jr::text(v->as_object(), "v"), expected);
    }

    // A flag is set when the member's text form equals one of the listed values, so the list alone
    // decides what counts. Even a JSON false matches when "false" is listed.
    void flagOnlyForNamedValues()
    {
        const auto v = jr::parse(R"({"a": 1, "b": "1", "c": true, "d": "da", "e": 2})");
        const auto &o = v->as_object();
        QVERIFY(jr::flag(o, "a", {"1", "true"}));
        QVERIFY(jr::flag(o, "b", {"1", "true"}));
        QVERIFY(jr::flag(o, "c", {"1", "true"}));
        QVERIFY(!jr::flag(o, "d", {"1", "true"}));
        QVERIFY(!jr::flag(o, "e", {"1", "true"}));
        QVERIFY(!jr::flag(o, "missing", {"1", "true"}));
        // The comparison is exact: "dă" is not "da", and the blank in "1 " counts. The long number
        // is 2^64 - 1, too big for qint64, and must still give its own digits.
        const auto w = jr::parse(R"({"a": "dă", "b": "1 ", "c": false, "d": 18446744073709551615, "e": "\u0000"})");
        const auto &p = w->as_object();
        QVERIFY(jr::flag(p, "a", {"da", "dă"}));
        QVERIFY(!jr::flag(p, "a", {"da"}));
        QVERIFY(!jr::flag(p, "b", {"1"}));
        QVERIFY(jr::flag(p, "c", {"false"}));
        QVERIFY(jr::flag(p, "d", {"18446744073709551615"}));
        QVERIFY(!jr::flag(p, "e", {""}));
    }

    // Within a scope equal short texts come out as one shared string; the
    // values are the same as without it.
    void sharedTexts()
    {
        // a and b are equal, c differs from them only in its diacritics, and f and g are equal but
        // 49 letters long.
        const QByteArray body = "{\"a\": \"Limba română\", \"b\": \"Limba română\", \"c\": \"Limba romana\", "
                                "\"d\": \"\", \"e\": \"\", \"f\": \""
                                + QByteArray(49, 'x') + "\", \"g\": \"" + QByteArray(49, 'x') + "\"}";
        const auto v = jr::parse(body);
        QVERIFY(v);
        const auto &o = v->as_object();
        const QString plainA = jr::text(o, "a");
        const QString plainB = jr::text(o, "b");
        // The baseline: without a scope each read builds its own string, so the sharing seen below
        // comes from the scope.
        QVERIFY(!plainA.isSharedWith(plainB));
        {
            // Sharing lasts as long as this object lives; nothing is ever called on it.
            const jr::SharedTexts outer;
            QString a;
            {
                const jr::SharedTexts inner; // nested: the outer table stays
                a = jr::text(o, "a");
            }
            // Read after inner is gone, yet it must find the text read while inner lived. This
            // fails if the end of a nested scope clears the table.
            const QString b = jr::text(o, "b");
            QCOMPARE(a, plainA);
            QVERIFY(a.isSharedWith(b));
            QCOMPARE(jr::text(o, "c"), QStringLiteral("Limba romana"));
            QCOMPARE(jr::text(o, "d"), QStringLiteral(""));
            // Needs its own check, because the comparison above would also pass for a null string.
            QVERIFY(!jr::text(o, "d").isNull());
            const QString f = jr::text(o, "f");
            QCOMPARE(f, QString(49, u'x'));
            QVERIFY(!f.isSharedWith(jr::text(o, "g"))); // long texts are not kept
            a[0] = u'X';                                // a change to one leaves the others as read
            QCOMPARE(b, plainB);
            QCOMPARE(jr::text(o, "a"), plainA);
        }
        QVERIFY(!jr::text(o, "a").isSharedWith(jr::text(o, "b")));
    }

    // Only the JSON literal true passes, unlike flag, which also takes 1 or a text when they are
    // listed.
    void strictTrue()
    {
        const auto v = jr::parse(R"({"t": true, "one": 1, "s": "true"})");
        const auto &o = v->as_object();
        QVERIFY(jr::isTrue(jr::member(o, "t")));
        QVERIFY(!jr::isTrue(jr::member(o, "one")));
        QVERIFY(!jr::isTrue(jr::member(o, "s")));
    }

    // isOne goes by numeric value, so 1 and 1.0 both pass, while true and the text "1" do not.
    void exactlyOne_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("one");
        QTest::newRow("integer") << QByteArray(R"({"v": 1})") << true;
        QTest::newRow("real") << QByteArray(R"({"v": 1.0})") << true;
        QTest::newRow("two") << QByteArray(R"({"v": 2})") << false;
        QTest::newRow("true") << QByteArray(R"({"v": true})") << false;
        QTest::newRow("text") << QByteArray(R"({"v": "1"})") << false;
        QTest::newRow("absent") << QByteArray(R"({})") << false;
    }
    void exactlyOne()
    {
        QFETCH(QByteArray, json);
        const auto v = jr::parse(json);
        QTEST(jr::isOne(jr::member(v->as_object(), "v")), "one");
    }

    void objectsOfAListSkipTheRest()
    {
        const auto v = jr::parse(R"([{"a": 1}, 2, "x", null, {"b": 2}])");
        const QList<json::object> o = jr::objects(v->as_array());
        // Has to come before the indexing below: QCOMPARE leaves the function when it fails.
        QCOMPARE(o.size(), 2);
        QVERIFY(o[0].contains("a") && o[1].contains("b"));
    }

    void nonFiniteNumbersReadAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The largest double is about 1.8e308, so this number has no finite value.
        QTest::newRow("too large") << QByteArray(R"({"v": 1e400})");
        QTest::newRow("too large negative") << QByteArray(R"({"v": -1e400})");
        // Mathematically zero, but the exponent is far out of range, so it is treated like the
        // overflowing numbers.
        QTest::newRow("huge exponent of zero") << QByteArray(R"({"v": 0e+99999})");
        QTest::newRow("text nan") << QByteArray(R"({"v": "nan"})");
        QTest::newRow("text inf") << QByteArray(R"({"v": "inf"})");
        QTest::newRow("text -Infinity") << QByteArray(R"({"v": "-Infinity"})");
    }
    void nonFiniteNumbersReadAsAbsent()
    {
        QFETCH(QByteArray, json);
        const auto v = jr::parse(json);
        QVERIFY(v);
        // Each row must contain "v", since m is dereferenced below.
        const json::value *m = jr::member(v->as_object(), "v");
        QVERIFY(!jr::numberOpt(m));
        if (!m->is_string()) {
            // Read as null: every reader falls back to its default, and what
            // is written back never holds NaN or Infinity.
            QVERIFY(m->is_null());
            QCOMPARE(jr::text(m, QStringLiteral("implicit")), QStringLiteral("implicit"));
            const QByteArray out = jr::serialize(*v);
            QVERIFY2(!out.contains("NaN") && !out.contains("Infinity") && !out.contains("e99999"), out.constData());
        }
        // Deep inside lists and objects too.
        const auto nested = jr::parse(R"({"a":[1,{"b":[)" + json.mid(6, json.size() - 7) + "]}]}");
        // The mid call above cuts out the bare value: 6 characters before it and the closing brace
        // make 7. {"v": 1e400} thus becomes {"a":[1,{"b":[1e400]}]}. A new row must keep exactly
        // this spacing.
        QVERIFY(nested);
        QCOMPARE(jr::serialize(*nested).contains("null") || json.contains('"'), true);
    }

    // The names z, a, m are not in alphabetical order, so an object that sorted its members would
    // fail here.
    void memberOrderSurvivesRoundTrip()
    {
        // Reals stay reals (2.0 is written 2E0), integers stay integers.
        const QByteArray in = R"({"z":1,"a":2.0,"m":"x"})";
        QCOMPARE(jr::serialize(*jr::parse(in)), QByteArray(R"({"z":1,"a":2E0,"m":"x"})"));
    }
    // A record's fields: wider whole numbers, texts that may be numbers, and
    // a wrong kind or a missing required member said as a shape error.
    void recordFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("whole"); // "" = none, "!" = the strict read fails
        QTest::addColumn<QString>("text");  // "-" = none, "!" = a shape error
        QTest::newRow("integer") << QByteArray(R"({"v": 17})") << "17"
                                 << "17";
        // The number drops the .0 but the text keeps it, so the two readers give different digits
        // for one member.
        QTest::newRow("whole real") << QByteArray(R"({"v": 17.0})") << "17"
                                    << "17.0";
        // A fraction is refused, not rounded or cut to 17.
        QTest::newRow("fraction") << QByteArray(R"({"v": 17.5})") << "!"
                                  << "17.5";
        // Blanks are ignored for the number but stay in the text.
        QTest::newRow("digit text") << QByteArray(R"({"v": " 42 "})") << "42"
                                    << " 42 ";
        // Too large for qint64, so there is no whole number, but the text form still carries all
        // the digits.
        QTest::newRow("past 64 bits") << QByteArray(R"({"v": 9223372036854775808})") << "!"
                                      << "9223372036854775808";
        QTest::newRow("null") << QByteArray(R"({"v": null})") << "!"
                              << "-";
        QTest::newRow("absent") << QByteArray(R"({})") << "!"
                                << "-";
        // scalarText throws for a boolean, whereas jr::text turns one into "true" or "false".
        QTest::newRow("flag") << QByteArray(R"({"v": true})") << "!"
                              << "!";
        QTest::newRow("list") << QByteArray(R"({"v": [1]})") << "!"
                              << "!";
    }
    void recordFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, whole);
        QFETCH(QString, text);
        // A copy, not a reference: the optional that parse returns is destroyed at the end of this
        // statement.
        const json::object o = jr::parse(json)->as_object();
        const std::optional<qint64> n = jr::wholeOpt(o, "v");
        if (whole == u"!") {
            QVERIFY(!n);
            QVERIFY_THROWS_EXCEPTION(ReplyShapeError, jr::wholeStrict(o, "v"));
        } else {
            // value() throws when n is empty, so the *n below is reached only when there is a
            // number.
            QCOMPARE(QString::number(n.value()), whole);
            QCOMPARE(jr::wholeStrict(o, "v"), *n);
        }
        if (text == u"!")
            QVERIFY_THROWS_EXCEPTION(ReplyShapeError, jr::scalarText(o, "v"));
        else
            QCOMPARE(jr::scalarText(o, "v").value_or(QStringLiteral("-")), text);
    }

    // A value kept from a reply reads the same after later replies were
    // parsed and dropped, on this thread and another, and a refused text does
    // not disturb the reply after it.
    void keptValuesOutliveLaterReplies_data()
    {
        QTest::addColumn<int>("laterRows");
        QTest::addColumn<bool>("otherThread");
        QTest::newRow("small replies") << 3 << false;
        QTest::newRow("large replies") << 40000 << false;
        QTest::newRow("large replies dropped on another thread") << 40000 << true;
    }
    void keptValuesOutliveLaterReplies()
    {
        QFETCH(int, laterRows);
        QFETCH(bool, otherThread);
        // Each row's text ends in its index, so a value taken from the wrong row, or from memory
        // used again, does not compare equal.
        auto reply = [](int rows, const QByteArray &text) {
            QByteArray b = R"({"success":true,"data":[)";
            for (int i = 0; i < rows; ++i)
                b += QByteArray(i ? "," : "") + "{\"id\":" + QByteArray::number(i) + ",\"t\":\"" + text
                     + QByteArray::number(i) + "\"}";
            return b + "]}";
        };
        const QByteArray keptText = "Limba și literatura română, rândul ";
        // Copies made as the readers make them share the reply's pool.
        std::optional<json::object> kept;
        std::optional<json::string> keptString;
        {
            auto first = jr::parse(reply(2000, keptText));
            QVERIFY(first);
            // Index 1999 is the last of the 2000 rows. The reply itself dies at the end of this
            // block; from then on the two copies must keep the pool alive.
            kept.emplace(first->as_object().at("data").as_array().at(1999).as_object());
            keptString.emplace(first->as_object().at("data").as_array().at(7).as_object().at("t").as_string());
            QVERIFY(kept->storage() == first->storage());
        }
        // Parsing and dropping several replies gives freed memory the chance to be used again,
        // which would change a kept value that still pointed into it.
        for (int round = 0; round < 4; ++round) {
            std::optional<json::value> later = jr::parse(reply(laterRows, "Răspuns foarte bun la lecția de recapitulare "));
            QVERIFY(later);
            QCOMPARE(later->as_object().at("data").as_array().size(), size_t(laterRows));
            // The reply is moved into the thread so that it is freed there, and join waits for
            // that before the next parse. The lambda is mutable because reset changes the captured
            // value. Without the other thread, later is freed here at the end of the round.
            if (otherThread)
                std::thread([v = std::move(later)]() mutable { v.reset(); }).join();
            // Without its last three characters, }]}, the text stops inside the last row, so parse
            // must give nothing.
            QVERIFY(!jr::parse(reply(laterRows, "x").chopped(3)));
        }
        QCOMPARE(jr::text(*kept, "t"), QString::fromUtf8(keptText + "1999"));
        QCOMPARE(jr::toInt(*kept, "id"), 1999);
        QCOMPARE(jr::fromJson(*keptString), QString::fromUtf8(keptText + "7"));
        QCOMPARE(jr::serialize(*jr::parse(R"({"a":[1,"x"]})")), QByteArray(R"({"a":[1,"x"]})"));
        // A complete value followed by more text is refused too.
        QVERIFY(!jr::parse(R"({"a":1} x)"));
    }

    void bodyWriterKeepsOrderAndNulls()
    {
        jw::Out out;
        // An id without a value is left out, while a whole number without one is written as null.
        // A flag goes out as 1 or 0, not as true or false, and members keep the order of the
        // calls.
        out.id(std::nullopt).text("b", QStringLiteral("ș")).whole("a", std::nullopt).decimal("d", 2.5).flag("f", true);
        QCOMPARE(jr::serialize(json::value(out.take())), QByteArray(R"({"b":"ș","a":null,"d":2.5E0,"f":1})"));
        QCOMPARE(jr::serialize(json::value(jw::Out().id(7).flag("f", false).take())), QByteArray(R"({"id":7,"f":0})"));
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc file included below must be part of this unit
// or the test does not link.
QTEST_GUILESS_MAIN(TestJsonRead)
#include "test_json_read.moc"
