// The shared image fetch over real HTTP: the identity headers stay on the
// platform's origin, the body is recognised by its bytes, SVG becomes a PNG,
// and every way of failing (time, size, status, a body that does not decode,
// a refused address) yields nothing instead of an error.
#include "core/net/api_service.h"
#include "documents/image_fetch.h"
#include "fake_server.h"
#include "test_env.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

namespace {
// Produces a real encoded picture, so its size can be compared after decoding.
QByteArray encoded(const char *format, int w = 30, int h = 20)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it must be named.
    img.save(&b, format);
    return out;
}
const QByteArray kSvg = "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
                        "<rect width=\"100\" height=\"50\" fill=\"red\"/></svg>";
const HeaderList kIdentity{{"X-Cnp", "1800101040017"}, {"Authorization", "Bearer tok-i"}};
} // namespace

// `server` plays the platform and `elsewhere` a foreign origin. Both run for the whole class, and
// init clears their scripts and recorded requests, so a check that nothing was requested speaks
// for the current test alone.
class TestImageFetch : public QObject {
    Q_OBJECT
    fake::Server server;
    fake::Server elsewhere;
    std::unique_ptr<ApiService> api;

    std::optional<ImageFetch::Result> get(const QString &url, ImageFetch::Options o = {})
    {
        // The platform's address goes along with the identity headers. A relative address such as
        // "/f/a.png" is resolved against it.
        return await(ImageFetch::fetch(api->network(), QUrl(url), server.baseUrl(), kIdentity, o));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        QVERIFY(elsewhere.start());
        // Built only after the server has started, because it takes the server's address.
        api = std::make_unique<ApiService>(server.baseUrl());
    }
    void init()
    {
        server.clearScript();
        server.clearRequests();
        elsewhere.clearScript();
        elsewhere.clearRequests();
    }

    void sniff_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::newRow("png") << encoded("PNG") << int(ImageFetch::Kind::Png);
        QTest::newRow("jpeg") << encoded("JPG") << int(ImageFetch::Kind::Jpeg);
        QTest::newRow("svg") << kSvg << int(ImageFetch::Kind::Svg);
        // The tag begins at byte 160, after 150 blanks and a ten-character comment, so it is still
        // found.
        QTest::newRow("late svg") << QByteArray(150, ' ').append("<!-- x --><svg") << int(ImageFetch::Kind::Svg);
        // Here the tag begins at byte 201, too late to count.
        QTest::newRow("svg past 200") << QByteArray(201, 'a').append("<svg") << int(ImageFetch::Kind::None);
        QTest::newRow("html") << QByteArray("<html><body>Eroare</body></html>") << int(ImageFetch::Kind::None);
        // A genuine image signature, yet not one of the kinds that are recognised.
        QTest::newRow("gif") << QByteArray("GIF89a") << int(ImageFetch::Kind::None);
    }
    void sniff()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QCOMPARE(int(ImageFetch::sniff(body)), kind);
    }

    // Which bodies become a picture.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QSize>("size");
        QTest::newRow("png") << encoded("PNG") << true << QSize(30, 20);
        QTest::newRow("jpeg") << encoded("JPG") << true << QSize(30, 20);
        // The drawing is 100 by 50. Scaled to a width of 400 it keeps its proportions and becomes
        // 200 high.
        QTest::newRow("svg at 400 wide") << kSvg << true << QSize(400, 200);
        // The eight signature bytes and the filler make 128, well over the 50-byte minimum, so the
        // refusal comes from decoding and not from the length.
        QTest::newRow("png signature, broken body")
            << QByteArray("\x89PNG\r\n\x1a\n").append(QByteArray(120, 'x')) << false << QSize();
        QTest::newRow("jpeg signature, broken body")
            << QByteArray("\xFF\xD8\xFF").append(QByteArray(120, 'x')) << false << QSize();
        // The markup alone is 46 bytes; the 20 blanks lift it over the minimum, leaving the absent
        // size as the reason.
        QTest::newRow("svg without size")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>").append(QByteArray(20, ' ')) << false << QSize();
        // One byte short of the minimum, with a correct PNG signature.
        QTest::newRow("under 50 bytes") << encoded("PNG").left(49) << false << QSize();
    }
    void decode()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, shown);
        QFETCH(QSize, size);
        const auto r = ImageFetch::decode(body);
        QCOMPARE(r.has_value(), shown);
        if (r) {
            QCOMPARE(r->image.size(), size);
            QCOMPARE(r->fromSvg, ImageFetch::sniff(body) == ImageFetch::Kind::Svg);
            // For an SVG the returned bytes are those of the converted picture, not the source.
            QVERIFY(ImageFetch::sniff(r->bytes) != ImageFetch::Kind::Svg);
        }
    }

    void svgHeightClamped()
    {
        // At a width of 400 the height would be 40000. It is held at 2000 and the width stays, so
        // the proportions are given up.
        const QByteArray tall = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"1000\"></svg>";
        const auto png = ImageFetch::svgToPng(tall);
        QVERIFY(png);
        QCOMPARE(QImage::fromData(*png).size(), QSize(400, 2000));
        QVERIFY(!ImageFetch::svgToPng(tall, 0));
    }

    void identityOnlyOnThePlatform()
    {
        server.on(QStringLiteral("/f/a.png"), QString(), fake::Reply::bytes(encoded("PNG"), "image/png"));
        const auto r = get(QStringLiteral("/f/a.png"));
        QVERIFY(r);
        QCOMPARE(server.last()->header("Authorization"), QByteArray("Bearer tok-i"));
        QCOMPARE(server.last()->header("X-Cnp"), QByteArray("1800101040017"));

        // Another origin over plain http is never asked, with or without headers.
        elsewhere.on(QStringLiteral("/b.png"), QString(), fake::Reply::bytes(encoded("PNG"), "image/png"));
        // The foreign server has a good picture ready, so an empty result cannot come from a
        // missing file. The empty request list then shows that it was not even contacted.
        QVERIFY(!get(elsewhere.baseUrl().toString() + QStringLiteral("/b.png")));
        QVERIFY(elsewhere.requests().isEmpty());
        // Nor through a redirect from the platform.
        server.on(QStringLiteral("/r.png"), QString(), fake::Reply::redirect(elsewhere.baseUrl().resolved(QUrl("/b.png"))));
        // The redirect target has to be checked before it is followed, or the foreign server would
        // have a request on record.
        QVERIFY(!get(QStringLiteral("/r.png")));
        QVERIFY(elsewhere.requests().isEmpty());
        QVERIFY(!get(QStringLiteral("file:///etc/hostname")));
    }

    void failuresYieldNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("bodySize");
        QTest::newRow("404") << 404 << 0 << 0;
        QTest::newRow("204") << 204 << 0 << 0;
        QTest::newRow("too slow") << 200 << 1500 << 0;
        QTest::newRow("over the cap") << 200 << 0 << 20000;
    }
    void failuresYieldNothing()
    {
        QFETCH(int, status);
        QFETCH(int, delayMs);
        QFETCH(int, bodySize);
        // The body is a valid picture, so only the status or the delay can make the first three
        // rows fail.
        QByteArray body = encoded("PNG", 30, 20);
        // The zeros after the picture push the body past the 10000-byte cap set below.
        if (bodySize)
            body = encoded("PNG", 400, 400).append(QByteArray(bodySize, '\0'));
        server.on(QStringLiteral("/x.png"), QString(), fake::Reply::bytes(body, "image/png", status).after(delayMs));
        ImageFetch::Options o;
        o.timeoutMs = 400;
        o.maxBytes = 10000;
        QElapsedTimer t;
        t.start();
        QVERIFY(!get(QStringLiteral("/x.png"), o));
        // The slow reply comes after 1500 ms. Finishing under 1400 proves that the 400 ms limit
        // ended the wait and not the reply itself.
        QVERIFY2(t.elapsed() < 1400, qPrintable(QString::number(t.elapsed())));
    }

    void svgOverTheWire()
    {
        // The declared type says nothing about an image; the bytes alone decide.
        server.on(QStringLiteral("/s"), QString(), fake::Reply::bytes(kSvg, "application/octet-stream"));
        const auto r = get(server.baseUrl().toString() + QStringLiteral("/s"));
        QVERIFY(r);
        QVERIFY(r->fromSvg);
        QCOMPARE(r->image.width(), 400);
    }
};

QTEST_GUILESS_MAIN(TestImageFetch)
#include "test_image_fetch.moc"
