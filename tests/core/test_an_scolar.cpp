// The school-year holder: order, the current year's choice, the lenient
// reading of its fields, and failures that keep what was there.
#include "core/net/api_service.h"
#include "core/session/an_scolar_notifier.h"
#include "fake_server.h"
#include "test_env.h"

#include <QTest>

class TestAnScolar : public QObject {
    Q_OBJECT
    fake::Server server;
    // The notifier is built on this service, so it is declared after it and is destroyed first.
    std::unique_ptr<ApiService> api;
    std::unique_ptr<AnScolarNotifier> ani;

    // Scripts the server's answer for the an_scolar action. The list is pasted as raw JSON into
    // the envelope, so it must be a complete array such as "[]".
    void reply(const char *list)
    {
        server.on(ApiService::secretariatPath, QStringLiteral("an_scolar"),
                  fake::Reply::json((QByteArray(R"({"success":true,"data":{"ani":)") + list + "}}").constData()));
    }
    // The ids in the order the notifier holds them, read with its own lenient reader: a text "10"
    // counts as 10 and an unreadable id as 0.
    QList<qint64> ids() const
    {
        QList<qint64> out;
        for (const json::object &a : ani->state().ani)
            out << AnScolarNotifier::lenientInt(a.if_contains("id_an_scolar"));
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }
    // Each test row starts with a new notifier, so a selection made by one row cannot carry over
    // to the next.
    void init()
    {
        server.clearScript();
        server.clearRequests();
        api = std::make_unique<ApiService>(server.baseUrl());
        api->setAuth(QStringLiteral("tok"), QStringLiteral("bc"), UserType::velatro3);
        ani = std::make_unique<AnScolarNotifier>(*api);
    }

    void loadSortsAndSelects_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<qint64>("an");
        QTest::addColumn<bool>("deschis");
        // The current year is neither the largest id nor first after sorting, so selecting 8 shows
        // that an_curent decides and not the position.
        QTest::newRow("current not first")
            << QByteArray(R"([{"id_an_scolar":7,"an":2024},{"id_an_scolar":9,"an":2026},{"id_an_scolar":8,"an":2025,"an_curent":1,"catalog_deschis":1}])")
            << QList<qint64>{9, 8, 7} << qint64(8) << qint64(2025) << true;
        QTest::newRow("no current: largest id")
            << QByteArray(R"([{"id_an_scolar":7,"an":2024},{"id_an_scolar":9,"an":2026},{"id_an_scolar":8,"an":2025}])")
            << QList<qint64>{9, 8, 7} << qint64(9) << qint64(2026) << false;
        // Ids, years and an_curent are understood as texts, but catalog_deschis "1" is not: the
        // register counts as open in the first row, where it is the number 1.
        QTest::newRow("texts") << QByteArray(R"([{"id_an_scolar":"10","an":"2027","an_curent":"1","catalog_deschis":"1"},{"id_an_scolar":"11","an":"2028"}])")
                               << QList<qint64>{11, 10} << qint64(10) << qint64(2027) << false;
        // The id "x" becomes 0 and so ends up behind 3 in the descending order.
        QTest::newRow("odd ids sort as 0")
            << QByteArray(R"([{"id_an_scolar":"x","an":2020},{"id_an_scolar":3,"an":2021,"an_curent":2}])")
            << QList<qint64>{3, 0} << qint64(3) << qint64(2021) << false;
    }
    void loadSortsAndSelects()
    {
        QFETCH(QByteArray, list);
        reply(list.constData());
        await(ani->load());
        const fake::Request *r = server.last(QStringLiteral("an_scolar"));
        QVERIFY(r);
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer tok"));
        QTEST(ids(), "order");
        QTEST(ani->state().idSelectat, "selected");
        QTEST(ani->state().anSelectat, "an");
        QTEST(ani->state().catalogDeschis, "deschis");
        QVERIFY(!ani->state().isLoading);
    }

    void labels()
    {
        // Before any load nothing is selected and the label is a dash. A year gives itself and the
        // next one, 2024 becoming "2024/2025"; selecting an empty object brings back the zeros and
        // the dash.
        QCOMPARE(ani->state().labelSelectat(), QStringLiteral("—"));
        ani->selectAn(json::parse(R"({"id_an_scolar":4,"an":2024})").as_object());
        QCOMPARE(ani->state().labelSelectat(), QStringLiteral("2024/2025"));
        ani->selectAn(json::object());
        QCOMPARE(ani->state().idSelectat, qint64(0));
        QCOMPARE(ani->state().anSelectat, qint64(0));
        QVERIFY(!ani->state().catalogDeschis);
        QCOMPARE(ani->state().labelSelectat(), QStringLiteral("—"));
    }

    void failureKeepsTheEarlierState_data()
    {
        // Three ways to fail: by status, by a refusal inside a 200 reply, and by a body that is no
        // JSON although it is declared as such.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("http 500") << QByteArray("x") << 500;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Nu"})") << 200;
        QTest::newRow("not json") << QByteArray("<html>") << 200;
    }
    void failureKeepsTheEarlierState()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // A good load first, so that there is a list and a selection to lose.
        reply(R"([{"id_an_scolar":5,"an":2023,"an_curent":1}])");
        await(ani->load());
        QCOMPARE(ani->state().idSelectat, qint64(5));
        server.on(ApiService::secretariatPath, QStringLiteral("an_scolar"), fake::Reply::text(body, status, "application/json"));
        bool sawLoading = false;
        // Collects whether a loading state was announced at any moment; the final state alone
        // could not tell, because the flag is down again by then.
        connect(ani.get(), &AnScolarNotifier::stateChanged, this,
                [&](const AnScolarState &s) { sawLoading |= s.isLoading; });
        await(ani->load());
        QVERIFY(sawLoading);
        QVERIFY(!ani->state().isLoading);
        QCOMPARE(ids(), QList<qint64>{5});
        QCOMPARE(ani->state().idSelectat, qint64(5));
    }

    // A successful empty answer differs from a failure: the list is emptied, yet the selected id
    // stays at 6. With nothing selected before, it stays at 0.
    void emptyListKeepsTheSelection()
    {
        reply("[]");
        await(ani->load());
        QCOMPARE(ani->state().idSelectat, qint64(0));
        reply(R"([{"id_an_scolar":6,"an":2025}])");
        await(ani->load());
        reply("[]");
        await(ani->load());
        QVERIFY(ani->state().ani.isEmpty());
        QCOMPARE(ani->state().idSelectat, qint64(6));
    }
};

// The test runs on a core application without a GUI, so it needs no display.
QTEST_GUILESS_MAIN(TestAnScolar)
#include "test_an_scolar.moc"
