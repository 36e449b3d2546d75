#pragma once
// Fetching one image that the platform serves (a question's picture, a forum
// attachment) for showing or for a document. The request is bounded in time
// and size, only addresses on the platform's own origin are fetched, and
// the body is recognised by its first bytes, not by what the server calls
// it: PNG and JPEG are kept as they are, SVG is drawn to a PNG. Anything
// else, or a body that looks right but does not decode, yields nothing; a
// failed fetch never aborts the caller.
#include "core/net/http_client.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

namespace ImageFetch {

enum class Kind { None, Png, Jpeg, Svg };

struct Options {
    int timeoutMs = 10000;               // the whole request
    qint64 maxBytes = 5LL * 1024 * 1024; // a larger body yields nothing
    int minBytes = 50;                   // a shorter body yields nothing
    int svgWidth = 400;                  // raster width of an SVG picture
    int svgMaxHeight = 2000;
};

struct Result {
    QByteArray bytes; // PNG or JPEG
    QImage image;     // the decoded picture
    bool fromSvg = false;
};

// The kind the first bytes announce (SVG: the first 200 bytes, as text,
// start with "<svg" or "<?xml" or contain "<svg").
Kind sniff(const QByteArray &body);

// An SVG picture drawn `width` pixels wide, its height kept in proportion
// and clamped to 1..maxHeight; none when it does not parse or has no size.
std::optional<QByteArray> svgToPng(const QByteArray &svg, int width = 400, int maxHeight = 2000);

// A body already received, checked and decoded as fetch() does.
std::optional<Result> decode(const QByteArray &body, const Options &options = {});

// GET of `url` (relative: on `platform`). `identity` is sent only when the
// address lies on the platform's origin. A refused address, a status other
// than 200, a time-out, a body over the cap or one that does not decode
// yields nothing.
QCoro::Task<std::optional<Result>> fetch(QNetworkAccessManager *nam, QUrl url, QUrl platform, HeaderList identity,
                                         Options options = {});

} // namespace ImageFetch
