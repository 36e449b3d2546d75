// The guarded request of screens: a late answer is dropped when its owner is
// gone or a newer request started; no service means the missing-session
// outcome without asking; a failure becomes its text by the chosen policy.
#include "core/net/api_errors.h"
#include "core/net/latest_request.h"
#include "test_env.h"

#include <QCoroTimer>
#include <QTest>
#include <QTimer>

namespace {

// Answers with the value it was given after a wait of `ms` milliseconds, so a test decides which
// of several requests ends first. The counter is held by pointer: `answer` is const and the guard
// sees a `const Service`, yet the count can still go up, and it stays readable in the test once
// the request has ended.
struct Service {
    QCoro::Task<int> answer(int v, int ms) const
    {
        QTimer t;
        t.setSingleShot(true);
        t.start(ms);
        co_await t;
        // Counted after the wait, so the count tells of requests that ran to their end and not of
        // those merely started.
        ++*calls;
        co_return v;
    }
    int *calls;
};

// Takes the exception by value, so the coroutine frame keeps it alive across the wait. The failure
// thus comes after a suspension, as one from a network would, and not during the call that starts
// the request.
QCoro::Task<int> failing(std::exception_ptr e)
{
    QTimer t;
    t.setSingleShot(true);
    t.start(1);
    co_await t;
    // Leaves the coroutine by throwing; the task stores the exception and hands it to whoever
    // awaits it, so no `co_return` is needed.
    std::rethrow_exception(e);
}

// Runs the guarded request and reports what the owner got.
template<typename Task>
auto outcome(Task task)
{
    return await(std::move(task));
}

} // namespace

class TestLatestRequest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }

    void valueReachesALivingOwner()
    {
        QObject owner;
        int calls = 0;
        auto s = std::make_shared<const Service>(Service{&calls});
        const auto r = outcome(LatestRequest::guard(&owner, nullptr, s, [](const Service &x) { return x.answer(7, 1); }));
        QVERIFY(r && r->ok());
        QCOMPARE(*r->value, 7);
        QVERIFY(!r->noSession);
    }

    void ownerGoneDropsTheAnswer()
    {
        auto *owner = new QObject;
        int calls = 0;
        auto s = std::make_shared<const Service>(Service{&calls});
        // The 20 ms wait leaves the request pending when the owner is deleted on the next line,
        // before anything is awaited.
        auto task = LatestRequest::guard(owner, nullptr, s, [](const Service &x) { return x.answer(7, 20); });
        delete owner;
        QVERIFY(!await(std::move(task)));
        // Dropping concerns the delivery only: the guard gives an empty result, but the service
        // call is not cut short.
        QCOMPARE(calls, 1); // the request itself ran to its end
    }

    void theLatestRequestWins()
    {
        QObject owner;
        // Shared by all three requests of this test; passing the same generation is what makes a
        // later request outdate an earlier one. The tests that pass null are guarded by the
        // owner's life alone.
        RequestGeneration gen;
        int calls = 0;
        auto s = std::make_shared<const Service>(Service{&calls});
        // The first answers last: it is dropped, the second is delivered.
        auto slow = LatestRequest::guard(&owner, &gen, s, [](const Service &x) { return x.answer(1, 60); });
        // Started while the 60 ms request is pending, so that one is already outdated when its
        // answer arrives, long after this 5 ms one.
        auto fast = LatestRequest::guard(&owner, &gen, s, [](const Service &x) { return x.answer(2, 5); });
        const auto second = await(std::move(fast));
        const auto first = await(std::move(slow));
        QVERIFY(second && second->ok());
        QCOMPARE(*second->value, 2);
        QVERIFY(!first);
        // A reset drops what is under way.
        auto third = LatestRequest::guard(&owner, &gen, s, [](const Service &x) { return x.answer(3, 5); });
        // No newer request exists here, so the invalidation alone must be what drops the answer.
        gen.invalidate();
        QVERIFY(!await(std::move(third)));
    }

    void noServiceAsksNothing()
    {
        QObject owner;
        std::shared_ptr<const Service> none;
        bool asked = false;
        // The flag is captured by reference, which holds because the request is awaited to its end
        // within this statement.
        const auto r = outcome(LatestRequest::guard(&owner, nullptr, none, [&asked](const Service &x) {
            asked = true;
            return x.answer(1, 1);
        }));
        // The result itself is present, unlike a dropped answer: the owner is alive and has to
        // learn that there is no session.
        QVERIFY(r && !r->ok() && r->noSession);
        QCOMPARE(r->failure, LatestRequest::noSessionText);
        QVERIFY(!asked);
    }

    void failureTexts_data()
    {
        QTest::addColumn<int>("kind"); // 0 refusal, 1 transport, 2 other
        QTest::addColumn<bool>("keepPrefix");
        QTest::addColumn<QString>("text");
        QTest::newRow("refusal kept") << 0 << true << "Exception: Nu aveți acces";
        QTest::newRow("refusal stripped") << 0 << false << "Nu aveți acces";
        QTest::newRow("transport kept") << 1 << true << "Nu s-a putut contacta serverul";
        QTest::newRow("transport stripped") << 1 << false << "Nu s-a putut contacta serverul";
        // The exception of kind 2 carries "Exception: ceva", and both policies give "ceva";
        // keeping the prefix makes a difference for refusals only.
        QTest::newRow("other stripped") << 2 << false << "ceva";
        QTest::newRow("other kept") << 2 << true << "ceva";
    }
    void failureTexts()
    {
        QFETCH(int, kind);
        QFETCH(bool, keepPrefix);
        QFETCH(QString, text);
        std::exception_ptr e;
        if (kind == 0)
            e = std::make_exception_ptr(ApiException(QStringLiteral("Nu aveți acces")));
        else if (kind == 1)
            e = std::make_exception_ptr(TransportError(TransportError::Kind::ConnectionError, QString()));
        else
            e = std::make_exception_ptr(std::runtime_error("Exception: ceva"));
        QObject owner;
        const auto texts = keepPrefix ? LatestRequest::Texts::KeepPrefix : LatestRequest::Texts::Stripped;
        // This form of the guard takes no service, so the request is a callable without arguments.
        // It copies the exception pointer, and the failure must come back as a text in the result
        // instead of being thrown at the awaiting code.
        const auto r = outcome(LatestRequest::guard(
            &owner, nullptr, [e] { return failing(e); }, texts));
        QVERIFY(r && !r->ok() && !r->noSession);
        if (kind == 1)
            QCOMPARE(r->failure, TransportError(TransportError::Kind::ConnectionError, QString()).message());
        else
            QCOMPARE(r->failure, text);
    }
};

QTEST_MAIN(TestLatestRequest)
#include "test_latest_request.moc"
