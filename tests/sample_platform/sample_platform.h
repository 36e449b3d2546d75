#pragma once
// A small sample school served over the test double: the accounts, school
// years, classes and students of the fixtures, answering the platform's
// actions the way the real server does. Each module adds its own handlers
// in a file of its own (see SAMPLE_MODULE below).
#include "fake_server.h"

#include <boost/json.hpp>

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

class SamplePlatform {
public:
    using Handler = std::function<fake::Reply(const fake::Request &, SamplePlatform &)>;

    explicit SamplePlatform(fake::Server &server);

    // Registers the answer to `action` on `path` (a path of the server, e.g.
    // "/cataloage/api/velatro3/api.php"). `open`: no sign-in needed.
    void handle(const QString &path, const QString &action, Handler h, bool open = false);

    // Fixture file of fixtures/ (embedded), parsed.
    static boost::json::value fixture(const QString &name);

    // Tokens handed out by the sign-ins, with the account they belong to.
    QString issueToken(const QString &account);
    // The account of the request's bearer token, or "" when none is valid.
    QString accountOf(const fake::Request &r) const;

    // The version gate demands an update when set.
    bool demandUpdate = false;
    // Mutable state shared by the module handlers (the fixtures, as loaded).
    boost::json::object state;

    // Endpoint paths; inline so a test's own constant may copy them at
    // static-initialisation time, whatever the link order.
    static inline const QString secretariat = QStringLiteral("/cataloage/api/velatro3/api.php");
    static inline const QString cadre = QStringLiteral("/cataloage/api_cadre/api.php");
    static inline const QString elev = QStringLiteral("/cataloage/api_elev/api.php");

    // Every module file adds itself through one of these, at static init.
    struct Module {
        Module(const char *name, std::function<void(SamplePlatform &)> install);
    };

private:
    std::optional<fake::Reply> dispatch(const fake::Request &r);
    struct Route {
        Handler handler;
        bool open;
    };
    QHash<QString, Route> m_routes;
    QHash<QString, QString> m_tokens;
    fake::Server &m_server;
};

// Helpers for handlers.
namespace sample {
boost::json::string str(const QString &s);
fake::Reply ok(const boost::json::value &data = boost::json::object());
fake::Reply refused(const QString &message, int status = 200);
QString text(const boost::json::value *v);
} // namespace sample
