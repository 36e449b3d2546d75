#pragma once
// What the forum's screens share: the forum service of the current session,
// the routes their screens are pushed on (the teacher's home or the
// student's), the failure texts, and the per-screen cache of fetched
// pictures.
#include "core/net/latest_request.h"
#include "documents/image_fetch.h"
#include "modules/forum/forum_api_service.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AppContext;

namespace Forum {

// forumApiProvider: the service of the session as it is now.
std::shared_ptr<const ForumApiService> api(AppContext &ctx);

// The route the forum's screens are pushed on top of.
QString baseRoute(bool esteElev);

// Keys of the pushed screens.
inline const QString keyLista = QStringLiteral("forum");
inline const QString keyTema = QStringLiteral("forum_tema");
inline const QString keyCreare = QStringLiteral("forum_creare");
inline const QString keyParticipanti = QStringLiteral("forum_participanti");
inline const QString keyImagine = QStringLiteral("forum_imagine");

// The failure text with its first "Exception: " removed.
QString stripped(const QString &failure);

// The pictures one screen has fetched, by address: each is asked once, and
// every tile waiting for it is told when it arrives (a null image: broken).
class ImageCache : public QObject {
    Q_OBJECT
public:
    explicit ImageCache(AppContext &ctx, QObject *parent = nullptr);
    // The picture when known (possibly null, for broken); none while it loads.
    std::optional<QImage> cached(const QString &url) const;
    // Starts the fetch once per address.
    void request(const QString &url);
Q_SIGNALS:
    void loaded(const QString &url);

private:
    AppContext &m_ctx;
    QHash<QString, std::optional<QImage>> m_images;
};

} // namespace Forum
