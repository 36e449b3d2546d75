// The forum screens' shared helpers.
#include "modules/forum/screens/forum_common.h"

#include "core/session/app_context.h"
#include "core/session/session_service.h"

#include <QPointer>

namespace Forum {

// Small helpers for the forum screens, and a picture cache that fills itself asynchronously.
// ImageCache::request marks an address as pending and starts fetchInto, which stores the image and
// emits loaded when the answer comes.
std::shared_ptr<const ForumApiService> api(AppContext &ctx) { return SessionService<ForumApiService>::of(ctx); }

QString baseRoute(bool esteElev) { return esteElev ? QStringLiteral("/elev") : QStringLiteral("/cadre"); }

QString stripped(const QString &failure)
{
    QString t = failure;
    const qsizetype i = t.indexOf(QLatin1String("Exception: "));
    if (i >= 0)
        t.remove(i, 11);
    return t;
}

namespace {
// The address is taken by value, because the coroutine still needs it after the caller has
// returned.
QCoro::Task<void> fetchInto(AppContext *ctx, QPointer<ImageCache> cache, QString url,
                            std::function<void(ImageCache *, const QString &, QImage)> store)
{
    // Stays empty when there is no service, and a null image is then stored, which marks the
    // picture as broken.
    std::optional<ImageFetch::Result> r;
    if (auto service = api(*ctx)) {
        const QUrl target = service->resolve(url);
        auto task = ImageFetch::fetch(ctx->api().network(), target, ctx->api().server(), service->authHeaders());
        r = co_await std::move(task);
    }
    // The cache may have been destroyed during the wait; the QPointer is then null.
    if (cache)
        store(cache, url, r ? r->image : QImage());
}
} // namespace

ImageCache::ImageCache(AppContext &ctx, QObject *parent)
    : QObject(parent)
    , m_ctx(ctx)
{}

std::optional<QImage> ImageCache::cached(const QString &url) const { return m_images.value(url); }

void ImageCache::request(const QString &url)
{
    if (m_images.contains(url))
        return;
    // The empty entry goes in before the fetch, so a second request for the address stops at the
    // test above.
    m_images.insert(url, std::nullopt);
    fetchInto(&m_ctx, QPointer<ImageCache>(this), url, [](ImageCache *c, const QString &u, QImage img) {
        c->m_images.insert(u, std::move(img));
        Q_EMIT c->loaded(u);
    });
}

} // namespace Forum
