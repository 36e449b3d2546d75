#pragma once
// Shared set-up of the teacher and student service tests: a signed-in
// session against the server test double, and one-line outcomes.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/session/user_session.h"
#include "fake_server.h"
#include "test_env.h"

#include <QStringList>
#include <functional>

namespace catalog_test {

inline UserSession session(UserType type, const QString &user, const QString &token = QStringLiteral("tok-1"),
                           const QString &cod = QStringLiteral("bc"))
{
    UserSession s;
    s.cod = cod;
    s.utilizator = user;
    s.token = token;
    s.userType = type;
    s.idUnitate = 101;
    s.idJudet = 4;
    return s;
}

// "ok:<what f gives>", "fail:<message>", "shape", "transport:<status>".
inline QString outcome(const std::function<QString()> &f)
{
    try {
        return QStringLiteral("ok:") + f();
    } catch (const ApiException &e) {
        return QStringLiteral("fail:") + e.message();
    } catch (const TransportError &e) {
        return QStringLiteral("transport:%1").arg(e.status());
    } catch (const ReplyShapeError &) {
        return QStringLiteral("shape");
    }
}

// The query as "k=v&k=v", in the order it arrived.
inline QString queryText(const fake::Request &r)
{
    QStringList parts;
    for (const auto &[k, v] : r.query)
        parts << k + u'=' + v;
    return parts.join(u'&');
}

inline QString bodyText(const fake::Request &r)
{
    return r.json ? QString::fromUtf8(jr::serialize(*r.json)) : QString::fromUtf8(r.body);
}

// How many headers of this name arrived (names compared without case).
inline int headerCount(const fake::Request &r, const QByteArray &name)
{
    int n = 0;
    for (const auto &h : r.headers)
        n += h.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return n;
}

inline QString keysOf(const json::object &o)
{
    QStringList k;
    for (const auto &kv : o)
        k << jr::fromJson(kv.key());
    return k.join(u',');
}

inline QString jsonText(const json::value &v) { return QString::fromUtf8(jr::serialize(v)); }

} // namespace catalog_test
