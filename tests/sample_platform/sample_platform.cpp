/*
 * Routes the requests of the fake server to handlers that modules add from their own files. Each
 * module registers an installer during static initialization; the constructor loads the session
 * state, runs the installers and then takes over the server's requests. A request is matched by
 * path and action, checked for a known token unless its route is open, and passed on with the
 * platform, whose state the handlers share. The helpers in sample convert between Qt and JSON
 * values.
 */
#include "sample_platform.h"

#include <QFile>
#include <QUuid>

namespace json = boost::json;

namespace {
using Installer = std::function<void(SamplePlatform &)>;
// A local static is built on first call, so modules can register from other files whatever the
// order of static initialization.
QList<QPair<QString, Installer>> &modules()
{
    static QList<QPair<QString, Installer>> list;
    return list;
}
} // namespace

SamplePlatform::Module::Module(const char *name, std::function<void(SamplePlatform &)> install)
{
    modules().append({QString::fromLatin1(name), std::move(install)});
}

SamplePlatform::SamplePlatform(fake::Server &server)
    : m_server(server)
{
    // Loaded before the installers run, since they receive this object.
    state = fixture(QStringLiteral("session.json")).as_object();
    for (const auto &[name, install] : modules())
        install(*this);
    server.setHandler([this](const fake::Request &r) { return dispatch(r); });
}

void SamplePlatform::handle(const QString &path, const QString &action, Handler h, bool open)
{
    m_routes.insert(path + u'|' + action, Route{std::move(h), open});
}

// A missing or malformed fixture gives an empty object, not an error.
json::value SamplePlatform::fixture(const QString &name)
{
    QFile f(QStringLiteral(":/sample/fixtures/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return json::object();
    const QByteArray b = f.readAll();
    json::error_code ec;
    json::value v = json::parse(json::string_view(b.constData(), size_t(b.size())), ec);
    return ec ? json::value(json::object()) : v;
}

QString SamplePlatform::issueToken(const QString &account)
{
    const QString t = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_tokens.insert(t, account);
    return t;
}

QString SamplePlatform::accountOf(const fake::Request &r) const
{
    const QByteArray auth = r.header("Authorization");
    if (!auth.startsWith("Bearer "))
        return {};
    return m_tokens.value(QString::fromUtf8(auth.mid(7)));
}

std::optional<fake::Reply> SamplePlatform::dispatch(const fake::Request &r)
{
    // An exact path and action wins; otherwise the path's route with an empty action takes the
    // request.
    auto it = m_routes.constFind(r.path + u'|' + r.action());
    if (it == m_routes.constEnd())
        it = m_routes.constFind(r.path + u'|');
    if (it == m_routes.constEnd())
        return fake::Reply::json(R"({"success":false,"message":"Acțiune necunoscută."})", 404);
    if (!it->open && accountOf(r).isEmpty())
        return sample::refused(QStringLiteral("Sesiune expirată. Reconectați-vă."), 401);
    return it->handler(r, *this);
}

namespace sample {
json::string str(const QString &s)
{
    const QByteArray u = s.toUtf8();
    return json::string(json::string_view(u.constData(), size_t(u.size())));
}

fake::Reply ok(const json::value &data) { return fake::Reply::ok(data); }

fake::Reply refused(const QString &message, int status)
{
    fake::Reply r = fake::Reply::refused(message);
    r.status = status;
    return r;
}

// Strings come back without quotes and other values as their JSON text, so 5 and "5" both give 5.
QString text(const json::value *v)
{
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size()));
    return QString::fromStdString(json::serialize(*v));
}
} // namespace sample
