// The reply forms over real HTTP: one table of bodies x statuses per form.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "fake_server.h"
#include "test_env.h"

#include <QElapsedTimer>
#include <QTest>

namespace {
// The address both ends must share: script() registers replies here, and the calls made through
// ApiService have to arrive here to find them.
const QString kPath = ApiService::secretariatPath;

// Outcome as one line: "ok:<result>" or "fail:<message>" or "transport:<status>" or "shape".
QString outcome(const std::function<QString()> &f)
{
    // The call runs inside the try together with its fetch, so an error raised while sending and
    // one raised while reading the reply both end up as text. One QCOMPARE can then hold a success
    // or a failure. An exception of another type is not turned into text.
    try {
        // An empty result leaves the bare "ok:", which is what the tables expect for an empty map.
        return QStringLiteral("ok:") + f();
    } catch (const ApiException &e) {
        return QStringLiteral("fail:") + e.message();
    } catch (const TransportError &e) {
        // Just the status is kept, so the expected value does not depend on how the transport
        // error is worded.
        return QStringLiteral("transport:%1").arg(e.status());
    } catch (const ReplyShapeError &) {
        return QStringLiteral("shape");
    }
}
} // namespace

// Each test first scripts the fake server's answer for the operation "t", then fetches it over
// HTTP and hands the response to one of the reply forms. The server and the ApiService are shared
// by all tests, so a test must script its own reply before it fetches.
class TestReplyForms : public QObject {
    Q_OBJECT
    fake::Server server;
    // Made in initTestCase(), once the server has started and can state its base URL. Declared
    // after the server, it is destroyed before it.
    std::unique_ptr<ApiService> api;

    // The accepted range decides who deals with a status: one inside it comes back as a response
    // for the form to read, one outside it raises TransportError before a form sees the body. With
    // the default {} the tables expect 200 to pass and 500 to raise.
    HttpResponse fetch(const StatusRange &accept, ResponseType type = ResponseType::Json)
    {
        CallOptions o;
        o.accept = accept;
        o.responseType = type;
        return await(api->get(api->dio(), QStringLiteral("t"), {}, o));
    }

    // The tables call this again for each row with the same path and operation, so they count on
    // the latest registration being the one that answers.
    void script(int status, const QByteArray &type, const QByteArray &body)
    {
        server.on(kPath, QStringLiteral("t"), fake::Reply::text(body, status, type));
    }

private Q_SLOTS:
    // The order matters: the base URL is read after start() has succeeded, and a failed start ends
    // the setup before the ApiService is made.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        api = std::make_unique<ApiService>(server.baseUrl());
    }

    // Each row sends one reply and states four outcomes, in column order: plain, checked,
    // tolerant, bytes. After "ok:" come the keys of the data map, so {"a":1} gives "ok:a" and an
    // empty or absent map gives "ok:".
    void forms_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("plain");   // data map keys read as if successful
        QTest::addColumn<QString>("checked"); // fallback "Eroare X"
        QTest::addColumn<QString>("tolerant");
        QTest::addColumn<QString>("bytes"); // "ok": the body unchanged

        const QByteArray js = "application/json";
        const QByteArray html = "text/html";
        QTest::newRow("200 success true") << 200 << js << QByteArray(R"({"success":true,"data":{"a":1}})") << "ok:a"
                                          << "ok:a"
                                          << "ok:a"
                                          << "ok";
        // Tells the three forms apart on a success that is the number 1: plain ignores the flag,
        // checked wants a real true and fails with the server's message, tolerant takes 1 as
        // success.
        QTest::newRow("200 success 1") << 200 << js << QByteArray(R"({"success":1,"data":{"a":1},"message":"m1"})") << "ok:a"
                                       << "fail:m1"
                                       << "ok:a"
                                       << "ok";
        // The same refusal by checked without a message, so the caller's fallback is shown. The
        // data map is there but empty, hence a bare "ok:" in the two forms that accept it.
        QTest::newRow("200 success 1 no message") << 200 << js << QByteArray(R"({"success":1,"data":{}})") << "ok:"
                                                  << "fail:Eroare X"
                                                  << "ok:"
                                                  << "ok";
        // A success of 0 is a refusal, with the server's message when it has one.
        QTest::newRow("200 success 0") << 200 << js << QByteArray(R"({"success":0,"data":{"b":2}})") << "ok:b"
                                       << "fail:Eroare X"
                                       << "fail:Eroare server"
                                       << "ok";
        QTest::newRow("200 success 0 with message")
            << 200 << js << QByteArray(R"({"success":0,"message":"Refuzat","data":{"b":2}})") << "ok:b"
            << "fail:Refuzat"
            << "fail:Refuzat"
            << "ok";
        // A zero written as a real must count like the integer 0, otherwise tolerant would let
        // this refusal through as "ok:b".
        QTest::newRow("200 success 0.0") << 200 << js << QByteArray(R"({"success":0.0,"data":{"b":2}})") << "ok:b"
                                         << "fail:Eroare X"
                                         << "fail:Eroare server"
                                         << "ok";
        // An absent flag is no success for checked, yet no refusal for tolerant at status 200. The
        // row "500 envelope without success" shows that tolerant decides differently at an error
        // status.
        QTest::newRow("200 without success") << 200 << js << QByteArray(R"({"data":{"b":2}})") << "ok:b"
                                             << "fail:Eroare X"
                                             << "ok:b"
                                             << "ok";
        // There is no data key here. Plain does not look at the flag and reads the missing map as
        // empty, so the refusal goes unnoticed in that form.
        QTest::newRow("200 refusal with message") << 200 << js << QByteArray(R"({"success":false,"message":"Nu"})") << "ok:"
                                                  << "fail:Nu"
                                                  << "fail:Nu"
                                                  << "ok";
        QTest::newRow("200 refusal without message") << 200 << js << QByteArray(R"({"success":false})") << "ok:"
                                                     << "fail:Eroare X"
                                                     << "fail:Eroare server"
                                                     << "ok";
        // A success without data is an empty map in all three forms, not a shape error.
        QTest::newRow("200 success true no data") << 200 << js << QByteArray(R"({"success":true})") << "ok:"
                                                  << "ok:"
                                                  << "ok:"
                                                  << "ok";
        // Data that is present with the wrong type is a shape error even when success is true. The
        // bytes form does not interpret the body, so it still succeeds.
        QTest::newRow("200 data is a list") << 200 << js << QByteArray(R"({"success":true,"data":[1]})") << "shape"
                                            << "shape"
                                            << "shape"
                                            << "ok";
        // An error page is never shown: not its tags, not its server paths.
        QTest::newRow("200 html page") << 200 << html << QByteArray("<html>Fatal error</html>") << "shape"
                                       << "shape"
                                       << "fail:Eroare server (HTTP 200)."
                                       << "ok";
        // Three of the forms stop at the status and do not reach the body. Tolerant reads it,
        // recognises a page and answers with a fixed sentence, so /var/www/api.php does not appear
        // in the message.
        QTest::newRow("500 php error page")
            << 500 << html << QByteArray("<br />\n<b>Fatal error</b>: x in /var/www/api.php on line 3<br />") << "transport:500"
            << "transport:500"
            << "fail:Serverul a întâmpinat o eroare. Încercați din nou mai târziu."
            << "transport:500";
        // The length is passed because the body holds a NUL: measured as a C string it would end
        // after four bytes. Ten counts the nine bytes written out and the literal's closing NUL.
        QTest::newRow("200 binary body") << 200 << QByteArray("application/octet-stream")
                                         << QByteArray("PK\x03\x04\x00\x01zip", 10) << "shape"
                                         << "shape"
                                         << "fail:Eroare server (HTTP 200)."
                                         << "ok";
        // Tolerant shows a plain text body behind its own prefix, with each run of blanks, tabs
        // and line ends made one space and both ends trimmed: "Baza\tde \r\n date" becomes "Baza
        // de date".
        QTest::newRow("200 plain text error")
            << 200 << QByteArray("text/plain") << QByteArray("  Baza\tde \r\n date e jos\n") << "shape"
            << "shape"
            << "fail:Eroare server: Baza de date e jos"
            << "ok";
        // Only a text that is not blank counts as a message.
        QTest::newRow("200 blank message") << 200 << js << QByteArray(R"({"success":false,"message":" \n\t "})") << "ok:"
                                           << "fail:Eroare X"
                                           << "fail:Eroare server"
                                           << "ok";
        QTest::newRow("200 empty message") << 200 << js << QByteArray(R"({"success":false,"message":""})") << "ok:"
                                           << "fail:Eroare X"
                                           << "fail:Eroare server"
                                           << "ok";
        // A message that is not a string is treated as missing. It is not written out as JSON, so
        // {"cod":7} does not appear on screen; the list and number rows below keep the same rule.
        QTest::newRow("200 object message") << 200 << js << QByteArray(R"({"success":false,"message":{"cod":7}})") << "ok:"
                                            << "fail:Eroare X"
                                            << "fail:Eroare server"
                                            << "ok";
        QTest::newRow("200 list message") << 200 << js << QByteArray(R"({"success":false,"message":["a","b"]})") << "ok:"
                                          << "fail:Eroare X"
                                          << "fail:Eroare server"
                                          << "ok";
        // Even a plain number is not converted: the expected text is the fallback, not "12".
        QTest::newRow("200 number message") << 200 << js << QByteArray(R"({"success":false,"message":12})") << "ok:"
                                            << "fail:Eroare X"
                                            << "fail:Eroare server"
                                            << "ok";
        // JSON decoding turns the escapes into a real bell character and a real line end. The bell
        // disappears and the line end with its following space becomes one space. The tags stay,
        // because a message inside an envelope is text and is not judged as a page.
        QTest::newRow("200 message with tags and controls")
            << 200 << js << QByteArray(R"({"success":false,"message":"<b>Nu</b>\u0007 aveți\n drept"})") << "ok:"
            << "fail:<b>Nu</b> aveți drept"
            << "fail:<b>Nu</b> aveți drept"
            << "ok";
        // Text printed ahead of the JSON spoils the body for plain and checked, which report a
        // shape error. Tolerant finds the object behind the warning and reads its data, hence
        // "ok:c".
        QTest::newRow("200 php warning then json")
            << 200 << html << QByteArray("Warning: x in y.php\n{\"success\":true,\"data\":{\"c\":3}}") << "shape"
            << "shape"
            << "ok:c"
            << "ok";
        // Valid JSON that is not an object is no envelope. Tolerant then names the status instead
        // of raising a shape error.
        QTest::newRow("200 json list body") << 200 << js << QByteArray("[1,2]") << "shape"
                                            << "shape"
                                            << "fail:Eroare server (HTTP 200)."
                                            << "ok";
        // Tolerant is fetched with every status accepted, so the envelope's own message wins over
        // a general text about the 500.
        QTest::newRow("500 envelope refusal")
            << 500 << js << QByteArray(R"({"success":false,"message":"Baza de date"})") << "transport:500"
            << "transport:500"
            << "fail:Baza de date"
            << "transport:500";
        // At 500 a missing flag is not read as success, although the data map is usable. Compare
        // "200 without success", where tolerant returns the data.
        QTest::newRow("500 envelope without success") << 500 << js << QByteArray(R"({"data":{"a":1}})") << "transport:500"
                                                      << "transport:500"
                                                      << "fail:Eroare server (HTTP 500)."
                                                      << "transport:500";
        // An explicit true outweighs the error status for tolerant; the other forms never get past
        // the 500.
        QTest::newRow("500 envelope success true") << 500 << js << QByteArray(R"({"success":true,"data":{"a":1}})") << "transport:500"
                                                   << "transport:500"
                                                   << "ok:a"
                                                   << "transport:500";
        // With no body there is nothing to quote, so the status makes the message. The text/html
        // type alone does not bring up the sentence used for an error page.
        QTest::newRow("500 empty body") << 500 << html << QByteArray() << "transport:500"
                                        << "transport:500"
                                        << "fail:Eroare server (HTTP 500)."
                                        << "transport:500";
        QTest::newRow("502 text") << 502 << QByteArray("text/plain") << QByteArray("  Bad gateway  ") << "transport:502"
                                  << "transport:502"
                                  << "fail:Eroare server: Bad gateway"
                                  << "transport:502";
    }

    void forms()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, plain);
        QFETCH(QString, checked);
        QFETCH(QString, tolerant);
        QFETCH(QString, bytes);
        // Scripted once and fetched four times below, so the server has to give the same reply to
        // repeated requests.
        script(status, type, body);

        // Lists the keys of a map, joined by commas. That is enough to tell which map was read,
        // and the rows hold at most one key, so the order of iteration does not matter.
        auto keys = [](const json::object &o) {
            QStringList k;
            for (const auto &kv : o)
                k << jr::fromJson(kv.key());
            return k.join(u',');
        };
        // The fetch sits inside the lambda so that outcome() also catches the TransportError of a
        // refused status. Outside it, the 500 rows would leave the test as uncaught exceptions.
        QCOMPARE(outcome([&] { return keys(Reply::dataMap(Reply::object(fetch({})))); }), plain);
        QCOMPARE(outcome([&] { return keys(Reply::checkedData(Reply::object(fetch({})), QStringLiteral("Eroare X"))); }), checked);
        // Accepts every status; with the default range the 500 and 502 rows would end as
        // "transport:" and the form would not be tried on them.
        QCOMPARE(outcome([&] { return keys(Reply::tolerant(fetch(StatusRange::any()))); }), tolerant);
        // The table's "ok" is short for "ok:" and the size of the body sent. For {"success":true}
        // that makes "ok:16". A "transport:500" is left as it stands.
        if (bytes == QStringLiteral("ok"))
            bytes = QStringLiteral("ok:%1").arg(body.size()); // the body unchanged
        QCOMPARE(outcome([&] { return QString::number(fetch({}, ResponseType::Bytes).bytes.size()); }), bytes);
    }

    // The contracts back end's envelope: every status read, nothing raised;
    // what is not an envelope becomes a refusal map with a showable message.
    void envelope_data()
    {
        // The last column joins four readings with "|". For data, "-" means that the key is absent
        // and "null" that it is present with a JSON null, which is how the made-up refusal maps
        // state it.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome"); // success, message, data kind, _raw_status or -
        const QByteArray js = "application/json";
        QTest::newRow("success") << 200 << js << QByteArray(R"({"success":true,"message":"ok","data":[1]})") << "true|ok|array|-";
        // The server's own refusal passes through unchanged at 500: no data key is added and no
        // _raw_status, since the body was an envelope.
        QTest::newRow("refusal at 500") << 500 << js << QByteArray(R"({"success":false,"message":"Nu"})") << "false|Nu|-|-";
        // The tags go and the three spaces shrink to one. The status is stated twice, in the
        // message and as _raw_status, so that a caller can read it without parsing text.
        QTest::newRow("page") << 502 << QByteArray("text/html") << QByteArray("<h1>Bad   Gateway</h1>")
                              << "false|Server 502: Bad Gateway|null|502";
        // The body parsed, but as a list. It gets a message about the JSON instead of the server's
        // text, and no _raw_status.
        QTest::newRow("json list") << 200 << js << QByteArray("[1]")
                                   << "false|Răspuns JSON invalid: răspunsul nu este un obiect JSON|null|-";
        // Two things at once: a body labelled text/plain is still read as JSON, and the charset of
        // the header is obeyed. Byte E3 is ã in ISO-8859-1, while on its own it would be malformed
        // UTF-8.
        QTest::newRow("latin-1 json as text") << 200 << QByteArray("text/plain; charset=iso-8859-1")
                                              << QByteArray("{\"success\":true,\"message\":\"Bac\xe3u\"}") << "true|Bacãu|-|-";
        // The length is given because the first byte is a NUL; as a C string the body would be
        // empty. Binary content is not quoted, a fixed text takes its place.
        QTest::newRow("binary") << 200 << QByteArray("application/octet-stream") << QByteArray("\x00PK\x03", 4)
                                << "false|Server 200: " + ServerText::faultPage + "|null|200";
    }
    void envelope()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        // In this method the fetched value hides the function outcome(), so the reply is taken
        // apart by hand below.
        QFETCH(QString, outcome);
        script(status, type, body);
        // The operation has to be "t", the one script() answers. The same row builds the request
        // and later unpacks the response, so both steps follow the Envelope form.
        const Rows::Action row{.op = "t", .action = "t", .form = Rows::Form::Envelope, .result = Rows::Result::Whole};
        const HttpRequest req = Rows::request(row, {}, std::nullopt);
        // Checked before sending: if the request did not accept the row's status, send() would
        // raise and the comparison at the end would not be reached.
        QCOMPARE(req.accept.contains(status), true);
        const HttpResponse r = await(api->dio().send(req));
        const json::object o = Rows::unpack(row, r, {}).value.as_object();
        // if_contains() gives a null pointer for an absent key, which keeps it apart from a key
        // whose value is JSON null. The chain below must test the pointer first, since the other
        // two tests use it.
        const json::value *data = o.if_contains("data");
        const QString kind = !data              ? QStringLiteral("-")
                             : data->is_null()  ? QStringLiteral("null")
                             : data->is_array() ? QStringLiteral("array")
                                                : QStringLiteral("other");
        const json::value *raw = o.if_contains("_raw_status");
        QCOMPARE(QStringList({jr::isTrue(o.if_contains("success")) ? QStringLiteral("true") : QStringLiteral("false"),
                              jr::text(o.if_contains("message")), kind, raw ? jr::text(raw) : QStringLiteral("-")})
                     .join(u'|'),
                 outcome);
    }

    // A plain text body is cut at 300 characters with no ellipsis, unlike the message of an
    // envelope in the next test. The lambda returns an empty string, so a reply wrongly accepted
    // would show up as "ok:".
    void tolerantKeepsFirst300Characters()
    {
        const QByteArray text(1000, 'x');
        script(200, "text/plain", text);
        const QString r = outcome([&] {
            Reply::tolerant(fetch(StatusRange::any()));
            return QString();
        });
        QCOMPARE(r, QStringLiteral("fail:Eroare server: ") + QString(300, u'x'));
    }

    void hugeMessageIsCapped()
    {
        // 5 MB of message once froze the screens for most of a minute.
        const QByteArray huge = QByteArray("{\"success\":false,\"message\":\"") + QByteArray(5 * 1024 * 1024, 'm') + "\"}";
        script(200, "application/json", huge);
        // Started before the fetches, so the time covers sending 5 MB twice, parsing it and
        // cutting the message, not just the last step.
        QElapsedTimer t;
        t.start();
        // Goes through check(), which is enough here because the refusal is raised before any data
        // would be read.
        const QString checked = outcome([&] {
            Reply::check(Reply::object(fetch({})), QStringLiteral("Eroare X"));
            return QString();
        });
        const QString tolerant = outcome([&] {
            Reply::tolerant(fetch(StatusRange::any()));
            return QString();
        });
        // Both forms cut the message at maxChars and add one "…". The exception's own limit,
        // tested next, is twice maxChars plus one character, so a text already cut here passes it
        // without being cut again.
        for (const QString &r : {checked, tolerant})
            QCOMPARE(r, QStringLiteral("fail:") + QString(ServerText::maxChars, u'm') + QStringLiteral("…"));
        // Any failure text, whoever made it, stays short.
        QCOMPARE(ApiException(QString(10000, u'x')).message().size(), 2 * ServerText::maxChars + 1);
        // The limit is in milliseconds and covers both replies together. A failure prints the time
        // measured.
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    }

    // Every row reads "id" with 5 as the default, so an expected "5" means the value was taken as
    // absent, while "shape" means it was there and unusable.
    void dataIntOnlyFromRepresentableNumbers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected"); // the integer, or "shape"
        QTest::newRow("integer") << QByteArray(R"({"data":{"id":42}})") << "42";
        QTest::newRow("real truncated") << QByteArray(R"({"data":{"id":42.9}})") << "42";
        // Together with the row above this fixes the direction: the fraction is dropped towards
        // zero. Rounding down would give -8 here.
        QTest::newRow("negative real") << QByteArray(R"({"data":{"id":-7.5}})") << "-7";
        QTest::newRow("huge real") << QByteArray(R"({"data":{"id":1.5e300}})") << "shape";
        // The largest 64-bit signed integer is about 9.22e18. Converting a real beyond it is
        // undefined in C++, so the range has to be tested before the cast.
        QTest::newRow("just past the range") << QByteArray(R"({"data":{"id":9.3e18}})") << "shape";
        QTest::newRow("far below the range") << QByteArray(R"({"data":{"id":-1e19}})") << "shape";
        // 1e400 is too large for a double and becomes infinity. It falls back to the default,
        // whereas 1.5e300 is finite and therefore a shape error.
        QTest::newRow("infinite real reads as absent") << QByteArray(R"({"data":{"id":1e400}})") << "5";
        // Digits inside a string are not converted.
        QTest::newRow("text") << QByteArray(R"({"data":{"id":"12"}})") << "shape";
        QTest::newRow("absent") << QByteArray(R"({"data":{}})") << "5";
    }
    // Needs no server: the text is parsed directly and dataInt() is called on the object.
    void dataIntOnlyFromRepresentableNumbers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        const std::optional<json::value> v = jr::parse(reply);
        // Guards the two dereferences below; a reply that does not parse to an object ends the row
        // here.
        QVERIFY(v && v->is_object());
        QString got;
        try {
            got = QString::number(Reply::dataInt(v->get_object(), "id", 5));
        } catch (const ReplyShapeError &) {
            got = QStringLiteral("shape");
        }
        QCOMPARE(got, expected);
    }

    // After "ok:" comes the size of the accepted file: "%PDF-1.4 ..." has 12 bytes. A body that is
    // not a PDF becomes the message itself if it is readable text, or the fixed sentence if it is
    // a page or blank.
    void checkedPdf_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pdf") << 200 << QByteArray("%PDF-1.4 ...") << "ok:12";
        QTest::newRow("exactly %PDF") << 200 << QByteArray("%PDF") << "fail:%PDF"; // more than four bytes needed
        QTest::newRow("html page") << 200 << QByteArray("<html><body>Eroare</body></html>")
                                   << "fail:Răspuns invalid de la server (nu este PDF).";
        // 404 lies inside the range below 500, so the body arrives and its trimmed text is shown
        // as the reason.
        QTest::newRow("plain text error") << 404 << QByteArray("  Diploma inexistentă \n") << "fail:Diploma inexistentă";
        QTest::newRow("empty") << 200 << QByteArray() << "fail:Răspuns invalid de la server (nu este PDF).";
        // Nothing but format characters is no message either.
        QTest::newRow("zero-width space") << 200 << QByteArray("\xE2\x80\x8B") << "fail:Răspuns invalid de la server (nu este PDF).";
        // E2 80 8B is the UTF-8 form of the zero-width space U+200B. Trimming ordinary blanks
        // would leave it behind and produce a message that looks empty.
        QTest::newRow("zero-width spaces around blanks")
            << 404 << QByteArray("\xE2\x80\x8B \n\xE2\x80\x8B") << "fail:Răspuns invalid de la server (nu este PDF).";
        // below(500) leaves out 500 itself, so the fetch raises although the body starts like a
        // PDF.
        QTest::newRow("server error") << 500 << QByteArray("%PDF-1.4") << "transport:500";
    }
    void checkedPdf()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // The type is text/plain for every row, the PDF included, so the outcome rests on the
        // bytes and not on the header.
        script(status, "text/plain; charset=utf-8", body);
        QCOMPARE(outcome([&] {
                     return QString::number(Reply::checkedPdf(fetch(StatusRange::below(500), ResponseType::Bytes)).size());
                 }),
                 expected);
    }

    // After "ok:" comes the number of keys in the object read.
    void screenedText_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Leading blanks and the text/plain label do not matter; the object has one key, hence
        // "ok:1".
        QTest::newRow("json object as text") << QByteArray("text/plain") << QByteArray("  {\"a\":1}") << "ok:1";
        QTest::newRow("zip") << QByteArray("application/octet-stream") << QByteArray("PK\x03\x04...") << "fail:Fișier primit";
        // The line end before %PDF must not hide the file.
        QTest::newRow("pdf") << QByteArray("application/pdf") << QByteArray("\n%PDF-1.7") << "fail:Fișier primit";
        QTest::newRow("list") << QByteArray("text/plain") << QByteArray("[1]") << "shape";
        // Neither a file nor JSON: the answer is a fixed sentence, not the caller's text about a
        // received file.
        QTest::newRow("html") << QByteArray("text/html") << QByteArray("<b>x</b>") << "fail:Răspuns neașteptat de la server (nu e JSON).";
    }
    void screenedText()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        script(200, type, body);
        // Fetched as text, so the body reaches screenedText() undecoded and a file can be
        // recognised before JSON parsing is tried. The second argument is the message for that
        // case.
        QCOMPARE(outcome([&] {
                     const json::object o = Reply::screenedText(fetch({}, ResponseType::Text), QStringLiteral("Fișier primit"));
                     return QString::number(o.size());
                 }),
                 expected);
    }

    // Strict and Lenient differ in one case tested here, a reply with no data at all. A missing or
    // null list inside data counts as empty, and a value of the wrong type is a shape error even
    // when Lenient.
    void plainListShapes()
    {
        // Scripts a new reply on each call, so the comparisons below do not depend on one another.
        auto list = [&](const QByteArray &body, Reply::Missing m) {
            script(200, "application/json", body);
            return outcome([&] { return QString::number(Reply::listAt(Reply::object(fetch({})), "clase", m).size()); });
        };
        QCOMPARE(list(R"({"data":{"clase":[{},{}]}})", Reply::Missing::Strict), QStringLiteral("ok:2"));
        QCOMPARE(list(R"({"data":{}})", Reply::Missing::Strict), QStringLiteral("ok:0"));
        QCOMPARE(list(R"({"data":{"clase":null}})", Reply::Missing::Strict), QStringLiteral("ok:0"));
        QCOMPARE(list(R"({"success":true})", Reply::Missing::Strict), QStringLiteral("shape"));
        QCOMPARE(list(R"({"success":true})", Reply::Missing::Lenient), QStringLiteral("ok:0"));
        QCOMPARE(list(R"({"data":{"clase":"x"}})", Reply::Missing::Lenient), QStringLiteral("shape"));
    }

    // The prefix belongs to toString() alone; errorMessage() gives the bare text that is shown.
    void exceptionTextForm()
    {
        const ApiException e(QStringLiteral("Nu"));
        QCOMPARE(e.toString(), QStringLiteral("Exception: Nu"));
        QCOMPARE(errorMessage(e), QStringLiteral("Nu"));
        // One prefix is removed per call, so a message that itself begins with "Exception: " keeps
        // that part.
        QCOMPARE(stripExceptionPrefix(QStringLiteral("Exception: Exception: x")), QStringLiteral("Exception: x"));
    }
};

// Supplies a main() with an event loop but no GUI, which the network calls need. The .moc include
// must follow because a class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestReplyForms)
#include "test_reply_forms.moc"
