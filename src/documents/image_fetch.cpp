// One bounded image fetch with its recognition and SVG rasterisation.
#include "documents/image_fetch.h"

#include "core/net/api_errors.h"
#include "core/net/module_client.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace ImageFetch {

// The binary signatures are tested first, so only a body that is neither PNG nor JPEG is read as
// text. An empty body matches no test and gives None.
Kind sniff(const QByteArray &body)
{
    if (body.startsWith("\x89PNG"))
        return Kind::Png;
    if (body.startsWith("\xFF\xD8\xFF"))
        return Kind::Jpeg;
    // Trimming lets a picture that begins with blank lines still match at its start. A character
    // cut in two at byte 200 cannot disturb the ASCII search.
    const QString head = QString::fromUtf8(body.left(200)).trimmed();
    if (head.startsWith(QLatin1String("<svg")) || head.startsWith(QLatin1String("<?xml")) || head.contains(QLatin1String("<svg")))
        return Kind::Svg;
    return Kind::None;
}

std::optional<QByteArray> svgToPng(const QByteArray &svg, int width, int maxHeight)
{
    // The renderer draws the picture only: no scripts, nothing fetched.
    QSvgRenderer renderer(QString::fromUtf8(svg).toUtf8());
    // A width of zero or less would give an empty raster, so it is refused before anything is
    // sized.
    if (!renderer.isValid() || width <= 0)
        return std::nullopt;
    const QSizeF natural = renderer.defaultSize();
    if (natural.width() <= 0 || natural.height() <= 0)
        return std::nullopt;
    const double scale = double(width) / natural.width();
    // A 200 x 100 picture at width 400 has scale 2 and height 200; a 10 x 1000 one would reach
    // 40000 and is held at 2000 by default. The inner max keeps the upper bound at 1 or more,
    // since std::clamp needs its bounds in order.
    const int height = std::clamp(int(std::lround(natural.height() * scale)), 1, std::max(1, maxHeight));
    QImage raster(width, height, QImage::Format_ARGB32_Premultiplied);
    if (raster.isNull())
        return std::nullopt;
    // A new QImage holds uninitialised pixels, so what the drawing leaves uncovered would
    // otherwise show noise.
    raster.fill(Qt::transparent);
    {
        // The block ends the painter before the raster is saved.
        QPainter p(&raster);
        renderer.render(&p, QRectF(0, 0, width, height));
    }
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    if (!raster.save(&buf, "PNG"))
        return std::nullopt;
    return png;
}

std::optional<Result> decode(const QByteArray &body, const Options &options)
{
    // Both limits are inclusive and tested before any decoding, so they also hold for bodies that
    // did not come through fetch().
    if (body.size() < options.minBytes || body.size() > options.maxBytes)
        return std::nullopt;
    Result r;
    switch (sniff(body)) {
    case Kind::Png:
    case Kind::Jpeg:
        r.bytes = body;
        break;
    case Kind::Svg: {
        auto png = svgToPng(body, options.svgWidth, options.svgMaxHeight);
        if (!png)
            return std::nullopt;
        r.bytes = *png;
        r.fromSvg = true;
        break;
    }
    case Kind::None:
        return std::nullopt;
    }
    // A body that passes its signature but does not decode is left out.
    r.image = QImage::fromData(r.bytes);
    if (r.image.isNull())
        return std::nullopt;
    return r;
}

QCoro::Task<std::optional<Result>> fetch(QNetworkAccessManager *nam, QUrl url, QUrl platform, HeaderList identity, Options options)
{
    const QUrl target = url.isRelative() ? platform.resolved(url) : url;
    // The headers stay empty for another origin, so the identity never leaves the platform's.
    HeaderList headers;
    if (ModuleClient::sameOrigin(target, platform))
        headers = std::move(identity);
    std::optional<QByteArray> body;
    try {
        // This stands inside the try so that a refusal ends like a failed request: `body` stays
        // unset and the caller gets nothing.
        ModuleClient::checkFetchUrl(target, platform);
        const HttpClient client = ModuleClient::make(nam, target, std::move(headers), options.timeoutMs, options.timeoutMs, -1);
        HttpRequest req;
        req.responseType = ResponseType::Bytes;
        req.accept = {200, 200};
        req.totalTimeoutMs = options.timeoutMs;
        req.maxBytes = options.maxBytes;
        const HttpResponse r = co_await client.send(std::move(req));
        body = r.bytes;
    } catch (const std::exception &) {
        // No picture; the caller shows its placeholder.
    }
    if (!body)
        co_return std::nullopt;
    co_return decode(*body, options);
}

} // namespace ImageFetch
