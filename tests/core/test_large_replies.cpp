// Large replies are decoded and unpacked on a worker: what a caller gets is
// the same as when the same reply is read on the UI thread (values, refusals,
// errors and their texts, the session's end), replies reach their callers in
// the order they ended, and a caller that went while its reply was read is
// left alone. A long list sent is written on a worker and goes out as it
// would from the UI thread.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "core/net/session_expiry.h"
#include "fake_server.h"
#include "test_env.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <limits>

namespace {

const QString kSec = ApiService::secretariatPath;

using Rows::Form;
using Rows::Items;
using Rows::Method;
using Rows::Result;

const Rows::Action kTolerantList{
    .op = "lista", .method = Method::Post, .action = "t_lista", .form = Form::Tolerant, .result = Result::List, .key = "facturi"};
const Rows::Action kChecked{
    .op = "verificat", .action = "t_verificat", .form = Form::Checked, .result = Result::DataList, .fallback = "Lista nu a putut fi citită."};
const Rows::Action kPlain{
    .op = "simplu", .action = "t_simplu", .form = Form::Plain, .result = Result::ListStrict, .key = "elevi", .items = Items::Objects};
const Rows::Action kBytes{.op = "fisier", .action = "t_fisier", .form = Form::Bytes, .result = Result::None};
const Rows::Action kEnvelope{.op = "plic", .method = Method::Post, .action = "t_plic", .form = Form::Envelope, .result = Result::Whole};

// The shape of a reply that is read until the test lets it go: the test
// does something (closes the caller, ends the session) while it is read.
std::atomic<bool> g_reading{false};
QSemaphore g_letGo;
json::value heldShape(const json::object &reply)
{
    g_reading = true;
    g_letGo.tryAcquire(1, 10000);
    return reply;
}
const Rows::Action kHeld{.op = "tinut", .action = "t_tinut", .form = Form::Plain, .result = Result::Custom, .shape = &heldShape};

const Rows::Action &rowNamed(const QString &name)
{
    for (const Rows::Action *a : {&kTolerantList, &kChecked, &kPlain, &kBytes, &kEnvelope})
        if (name == QLatin1String(a->op))
            return *a;
    throw std::logic_error("no such row");
}

// A long list as the platform sends it: numbers, diacritics, quotes.
json::array rows(int n)
{
    json::array a;
    for (int i = 0; i < n; ++i)
        a.push_back(json::object{{"id", i},
                                 {"numar", "CANT " + std::to_string(i)},
                                 {"client", "Școala Gimnazială „Ion Creangă” nr. " + std::to_string(i % 40)},
                                 {"total", i % 3 == 0 ? json::value(12.5) : json::value("7,30")},
                                 {"achitat", i % 2 == 0}});
    return a;
}

QByteArray text(const json::value &v) { return QByteArray::fromStdString(json::serialize(v)); }

// How a request ended, in one line: its value and bytes, or its failure's kind and text.
QString ending(QCoro::Task<Rows::Outcome> &&task)
{
    try {
        const Rows::Outcome o = Async::waitFor(std::move(task));
        return QStringLiteral("value %1 bytes %2 file %3")
            .arg(QString::fromUtf8(jr::serialize(o.value)), QString::number(qHash(o.bytes)), o.fileName);
    } catch (const RequestCancelled &e) {
        return QStringLiteral("cancelled: ") + errorMessage(e);
    } catch (const TransportError &e) {
        return QStringLiteral("transport %1 status %2: ").arg(int(e.kind())).arg(e.status()) + errorMessage(e);
    } catch (const ReplyShapeError &e) {
        return QStringLiteral("shape: ") + errorMessage(e);
    } catch (const ApiException &e) {
        return QStringLiteral("refused: ") + errorMessage(e);
    } catch (const std::exception &e) {
        return QStringLiteral("other: ") + errorMessage(e);
    }
}

// The contracts back end's way: the request of the row on a client, then its envelope.
QCoro::Task<Rows::Outcome> viaClient(const ApiService *api, const Rows::Action *row)
{
    HttpRequest request = Rows::request(*row, {}, std::nullopt);
    auto task = api->dio().send(std::move(request));
    HttpResponse res = co_await std::move(task);
    co_return Rows::unpack(*row, std::move(res), {});
}

// Sends `request` and notes its name in `ended` when its reply or failure comes back.
QCoro::Task<void> noteEnd(const HttpClient *client, HttpRequest request, QString name, std::shared_ptr<QStringList> ended)
{
    try {
        auto task = client->send(std::move(request));
        co_await std::move(task);
    } catch (const std::exception &) {
        name += QStringLiteral(" (failed)");
    }
    ended->append(name);
}

} // namespace

class TestLargeReplies : public QObject {
    Q_OBJECT
    fake::Server server;
    std::unique_ptr<ApiService> api;
    int expired = 0;

    void answer(const char *action, int status, const QByteArray &type, const QByteArray &body)
    {
        fake::Reply r;
        r.status = status;
        r.contentType = type;
        r.body = body;
        server.on(kSec, QString::fromLatin1(action), r);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        SessionExpiry::listen(this, [this] { ++expired; });
    }

    void init()
    {
        api = std::make_unique<ApiService>(server.baseUrl());
        api->setAuth(QStringLiteral("tok"), QStringLiteral("bc"), UserType::velatro3);
        server.clearRequests();
        server.clearScript();
        expired = 0;
        g_reading = false;
    }

    void cleanup()
    {
        HttpClient::setLargeReplyBytesForTests(largeReplyBytes);
        g_letGo.release(8); // a held read never waits on a failed test
        QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        g_letGo.tryAcquire(g_letGo.available());
    }

    void sameOnBothPaths_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("expires");
        const QByteArray js = "application/json";
        const QByteArray html = "text/html; charset=utf-8";
        const QByteArray list = text(json::object{{"success", true}, {"data", json::object{{"facturi", rows(3000)}}}});
        const QByteArray page = "<html><body><b>Fatal error</b>: Allowed memory size exhausted in /var/www/api.php"
                                + QByteArray(300000, ' ') + "</body></html>";
        QTest::newRow("tolerant list") << "lista" << 200 << js << list << false;
        QTest::newRow("tolerant refusal")
            << "lista" << 200 << js
            << text(json::object{{"success", false}, {"message", "Nu aveți dreptul să vedeți facturile."}, {"data", rows(2000)}})
            << false;
        QTest::newRow("tolerant error page") << "lista" << 500 << html << page << false;
        QTest::newRow("tolerant cut JSON") << "lista" << 200 << js << list.left(list.size() - 40) << false;
        QTest::newRow("checked list") << "verificat" << 200 << js
                                      << text(json::object{{"success", true}, {"data", rows(2000)}}) << false;
        QTest::newRow("checked refusal") << "verificat" << 200 << js
                                         << text(json::object{{"success", 0}, {"data", rows(2000)}}) << false;
        QTest::newRow("plain not an object") << "simplu" << 200 << js << text(rows(2000)) << false;
        QTest::newRow("plain element not an object")
            << "simplu" << 200 << js
            << text(json::object{{"data", json::object{{"elevi", json::array{json::object{{"id", 1}}, 2}}}}}) << false;
        QTest::newRow("plain bad status") << "simplu" << 500 << js << list << false;
        QTest::newRow("plain session ended") << "simplu" << 401 << js << list << true;
        QTest::newRow("bytes") << "fisier" << 200 << QByteArray("application/pdf") << QByteArray("%PDF-1.4\n") + list << false;
        QTest::newRow("envelope list") << "plic" << 200 << js
                                       << text(json::object{{"success", true}, {"message", ""}, {"data", rows(3000)}}) << false;
        QTest::newRow("envelope cut JSON") << "plic" << 200 << js << list.left(list.size() / 2) << false;
        QTest::newRow("envelope error page") << "plic" << 500 << html << page << false;
        QTest::newRow("envelope Latin-1 page")
            << "plic" << 200 << QByteArray("text/html; charset=iso-8859-1")
            << QByteArray("<p>Eroare \xeen baza de date</p>") + QByteArray(300000, ' ') << false;
    }
    void sameOnBothPaths()
    {
        QFETCH(QString, row);
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(bool, expires);
        const Rows::Action &a = rowNamed(row);
        answer(a.action, status, type, body);
        QStringList endings;
        for (const qint64 threshold : {std::numeric_limits<qint64>::max(), qint64(0)}) {
            HttpClient::setLargeReplyBytesForTests(threshold);
            expired = 0;
            endings << (a.form == Form::Envelope ? ending(viaClient(api.get(), &a)) : ending(api->run(a, {})));
            if (expires)
                QTRY_COMPARE(expired, 1);
            else
                QCOMPARE(expired, 0);
        }
        QVERIFY2(!endings[0].startsWith(QStringLiteral("other")), qPrintable(endings[0].left(300)));
        QCOMPARE(endings[1], endings[0]);
        QCOMPARE(server.count(QString::fromLatin1(a.action)), 2);
    }

    // Where a reply is read: on the UI thread below the threshold, on a worker from it on.
    void readWhereItsSizeSays_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("below") << largeReplyBytes - 1 << false;
        QTest::newRow("at") << largeReplyBytes << true;
        QTest::newRow("above") << 4 * largeReplyBytes << true;
    }
    void readWhereItsSizeSays()
    {
        QFETCH(qint64, size);
        QFETCH(bool, onWorker);
        const QByteArray head = "{\"p\":\"";
        const QByteArray tail = "\"}";
        const QByteArray body = head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
        QCOMPARE(body.size(), size);
        answer("t_marime", 200, "application/json", body);
        HttpRequest r;
        r.query = {{QStringLiteral("action"), QStringLiteral("t_marime")}};
        QThread *readOn = nullptr;
        qsizetype decoded = -1;
        r.read = [&](HttpResponse &res) {
            readOn = QThread::currentThread();
            decoded = res.json && res.json->is_object() ? qsizetype(jr::text(res.json->get_object(), "p").size()) : -1;
        };
        Async::waitFor(api->dio().send(std::move(r)));
        QCOMPARE(readOn != QThread::currentThread(), onWorker);
        QCOMPARE(decoded, size - head.size() - tail.size());
    }

    // A small reply that ends while a large one is still read waits for it.
    void repliesKeepTheirOrder()
    {
        answer("t_mare", 200, "application/json", text(json::object{{"data", rows(4000)}}));
        fake::Reply small = fake::Reply::ok(json::object{{"n", 1}});
        small.delayMs = 150;
        server.on(kSec, QStringLiteral("t_mic"), small);
        QSemaphore smallEnded;
        bool largeWaited = false;
        HttpRequest large;
        large.query = {{QStringLiteral("action"), QStringLiteral("t_mare")}};
        large.read = [&](HttpResponse &) { largeWaited = smallEnded.tryAcquire(1, 10000); };
        HttpRequest later;
        later.query = {{QStringLiteral("action"), QStringLiteral("t_mic")}};
        later.read = [&](HttpResponse &) { smallEnded.release(); };
        auto ended = std::make_shared<QStringList>();
        noteEnd(&api->dio(), std::move(large), QStringLiteral("mare"), ended);
        noteEnd(&api->dio(), std::move(later), QStringLiteral("mic"), ended);
        QTRY_COMPARE_WITH_TIMEOUT(ended->size(), 2, 15000);
        QVERIFY(largeWaited); // the small one ended while the large one was read
        QCOMPARE(*ended, QStringList({QStringLiteral("mare"), QStringLiteral("mic")}));
        // Nothing is left waiting: the next reply comes straight through.
        answer("t_simplu", 200, "application/json", text(json::object{{"data", json::object{{"elevi", json::array()}}}}));
        QCOMPARE(ending(api->run(kPlain, {})), QStringLiteral("value [] bytes 0 file "));
    }

    // The caller goes while its reply is read: its answer is dropped and nothing waits behind it.
    // A long list sent is written on a worker: the server gets the same
    // bytes either way, and the list's members keep their order.
    void longListSentAsIs_data()
    {
        QTest::addColumn<int>("items");
        QTest::newRow("written here") << 999;
        QTest::newRow("written on a worker") << 1000;
    }
    void longListSentAsIs()
    {
        QFETCH(int, items);
        answer("t_lista", 200, "application/json", text(json::object{{"facturi", json::array()}}));
        HttpRequest request = Rows::request(kTolerantList, {}, std::nullopt);
        json::object body{{"anull", 7}, {"elevi", rows(items)}, {"moment", "sfarsit"}};
        request.json = json::value(body);
        auto task = api->dio().send(std::move(request));
        Async::waitFor(std::move(task));
        const fake::Request *seen = server.last(QStringLiteral("t_lista"));
        QVERIFY(seen);
        QCOMPARE(seen->body, text(body));
    }

    void callerGoneWhileRead_data()
    {
        QTest::addColumn<bool>("sessionEnds");
        QTest::newRow("screen closed") << false;
        QTest::newRow("session ended") << true;
    }
    void callerGoneWhileRead()
    {
        QFETCH(bool, sessionEnds);
        answer("t_tinut", 200, "application/json", text(json::object{{"data", rows(4000)}}));
        auto owner = std::make_unique<QObject>();
        RequestGeneration loads;
        ApiService *service = api.get();
        auto result = std::make_shared<std::optional<QString>>();
        auto done = std::make_shared<bool>(false);
        [](QObject *o, RequestGeneration *g, ApiService *s, std::shared_ptr<std::optional<QString>> out,
           std::shared_ptr<bool> end) -> QCoro::Task<void> {
            auto request = LatestRequest::guard(o, g, [s] { return s->run(kHeld, {}); });
            const auto r = co_await std::move(request);
            if (r)
                *out = r->ok() ? QStringLiteral("value") : r->failure;
            *end = true;
        }(owner.get(), &loads, service, result, done);
        QTRY_VERIFY_WITH_TIMEOUT(g_reading.load(), 10000);
        if (sessionEnds)
            api.reset();
        else
            owner.reset();
        g_letGo.release();
        QTRY_VERIFY_WITH_TIMEOUT(*done, 10000);
        if (sessionEnds) {
            // As for a request still waiting for its reply when the session ends.
            QVERIFY(result->has_value());
            const QString cancelled =
                LatestRequest::failureText(std::make_exception_ptr(RequestCancelled(QStringLiteral("network access destroyed"))));
            QCOMPARE(**result, cancelled);
            api = std::make_unique<ApiService>(server.baseUrl());
        } else {
            QVERIFY(!result->has_value());
        }
        answer("t_simplu", 200, "application/json", text(json::object{{"data", json::object{{"elevi", json::array()}}}}));
        HttpClient::setLargeReplyBytesForTests(0);
        QCOMPARE(ending(api->run(kPlain, {})), QStringLiteral("value [] bytes 0 file "));
    }
};

QTEST_GUILESS_MAIN(TestLargeReplies)
#include "test_large_replies.moc"
