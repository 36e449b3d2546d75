#pragma once
// The platform server's address: one setting (`server/url`, scheme, host and
// an optional port), with a default compiled in. Every endpoint and script URL
// is formed from it.
#include <QString>
#include <QUrl>
#include <optional>

namespace ServerConfig {

inline constexpr const char *settingKey = "server/url";

// The compiled-in default.
QUrl defaultUrl();
// The stored setting when it is valid, else the default.
QUrl baseUrl();
void setBaseUrl(const QUrl &url);

// None when `url` may serve as the server address; otherwise why not, in
// Romanian. HTTPS always; plain HTTP only for loopback hosts.
std::optional<QString> validate(const QUrl &url);
bool isLoopbackHost(const QString &host);

// Only scheme, host and port of `url`.
QUrl normalised(const QUrl &url);

} // namespace ServerConfig
