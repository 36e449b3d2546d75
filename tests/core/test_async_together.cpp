// Requests asked together: the answers come back in the order given; a
// failure is raised only once every request has ended, and it is the first
// in that order even when a later request failed sooner. Work awaited on a
// thread of its own: it runs there, and its result or failure comes back on
// the awaiting thread.
#include "core/async_thread.h"
#include "core/async_together.h"
#include "test_env.h"

#include <QCoroTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <string>

namespace {

// Answers `v`, or fails with `v` as its message, after `ms`; `ended` counts
// the requests that have finished either way.
QCoro::Task<int> request(int v, bool fails, int ms, int *ended)
{
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
    ++*ended;
    if (fails)
        throw std::runtime_error(std::to_string(v));
    co_return v;
}

} // namespace

class TestAsyncTogether : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }

    void togetherKeepsTheOrderGiven_data()
    {
        QTest::addColumn<bool>("firstFails");
        QTest::addColumn<bool>("secondFails");
        QTest::addColumn<QString>("expected"); // the answers, or the failure raised
        QTest::newRow("both answer") << false << false << QStringLiteral("1,2");
        QTest::newRow("the first fails") << true << false << QStringLiteral("1");
        QTest::newRow("the second fails") << false << true << QStringLiteral("2");
        QTest::newRow("both fail, the second sooner") << true << true << QStringLiteral("1");
    }

    void togetherKeepsTheOrderGiven()
    {
        QFETCH(bool, firstFails);
        QFETCH(bool, secondFails);
        QFETCH(QString, expected);
        int ended = 0;
        // The second ends first: the order given, not the order of ending, decides.
        auto first = request(1, firstFails, 40, &ended);
        auto second = request(2, secondFails, 5, &ended);
        QString got;
        try {
            auto both = Async::together(std::move(first), std::move(second));
            const std::tuple<int, int> r = await(std::move(both));
            got = QStringLiteral("%1,%2").arg(std::get<0>(r)).arg(std::get<1>(r));
        } catch (const std::exception &e) {
            got = QString::fromStdString(e.what());
        }
        QCOMPARE(got, expected);
        QCOMPARE(ended, 2);
    }

    void onThreadRunsAwayAndComesBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("ms");           // how long the work takes
        QTest::addColumn<QString>("expected"); // the result, or the failure raised
        QTest::newRow("a result") << QStringLiteral("value") << 30 << QStringLiteral("42");
        QTest::newRow("a quick result") << QStringLiteral("value") << 0 << QStringLiteral("42");
        QTest::newRow("nothing to give") << QStringLiteral("void") << 30 << QStringLiteral("done");
        QTest::newRow("a failure") << QStringLiteral("throws") << 30 << QStringLiteral("refused");
    }

    void onThreadRunsAwayAndComesBack()
    {
        QFETCH(QString, kind);
        QFETCH(int, ms);
        QFETCH(QString, expected);
        QThread *const caller = QThread::currentThread();
        std::atomic<QThread *> ranOn{nullptr};
        auto work = [&ranOn, ms, kind] {
            ranOn = QThread::currentThread();
            QThread::msleep(ms);
            if (kind == QStringLiteral("throws"))
                throw std::runtime_error("refused");
            return 42;
        };
        QString got;
        try {
            if (kind == QStringLiteral("void")) {
                auto task = Async::onThread([work]() mutable { work(); });
                await(std::move(task));
                got = QStringLiteral("done");
            } else {
                auto task = Async::onThread(work);
                got = QString::number(await(std::move(task)));
            }
        } catch (const std::exception &e) {
            got = QString::fromStdString(e.what());
        }
        QCOMPARE(got, expected);
        QVERIFY(ranOn.load() != nullptr);
        QVERIFY(ranOn.load() != caller);
        QCOMPARE(QThread::currentThread(), caller);
    }
};

QTEST_MAIN(TestAsyncTogether)
#include "test_async_together.moc"
