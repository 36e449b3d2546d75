/*
 * Keeps the address in QSettings, opened anew on each call, so the next baseUrl() sees a change.
 * setBaseUrl() strips the URL but does not judge it; validate() runs on the stored text at each
 * read.
 */
#include "core/net/server_config.h"

#include "build_config.h"

#include <QHostAddress>
#include <QSettings>

namespace ServerConfig {

QUrl defaultUrl() { return QUrl(QStringLiteral(VELATRO_DEFAULT_SERVER)); }

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress a;
    return a.setAddress(host) && a.isLoopback();
}

std::optional<QString> validate(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Adresa serverului nu este validă.");
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return std::nullopt;
    if (scheme == QStringLiteral("http") && isLoopbackHost(url.host()))
        return std::nullopt;
    return QStringLiteral("Adresa serverului trebuie să înceapă cu https://.");
}

QUrl normalised(const QUrl &url)
{
    QUrl u;
    u.setScheme(url.scheme().toLower());
    u.setHost(url.host());
    if (url.port() > 0)
        u.setPort(url.port());
    return u;
}

QUrl baseUrl()
{
    QSettings s;
    const QUrl stored(s.value(QString::fromLatin1(settingKey)).toString().trimmed());
    // validate() returns the refusal, so an empty optional means accepted.
    if (!stored.isEmpty() && !validate(stored))
        return normalised(stored);
    return normalised(defaultUrl());
}

void setBaseUrl(const QUrl &url)
{
    QSettings s;
    s.setValue(QString::fromLatin1(settingKey), normalised(url).toString());
}

} // namespace ServerConfig
