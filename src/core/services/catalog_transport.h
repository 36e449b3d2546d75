#pragma once
// The request frame shared by the teacher's and the student's services: who
// is calling, how requests reach the role endpoint and the teacher's sibling
// scripts, and the reply families those services read.
#include "core/json/json_read.h"
#include "core/net/api_actions_table.h"
#include "core/net/catalog_replies.h"
#include "core/net/http_client.h"
#include "core/net/module_client.h"
#include "core/session/user_session.h"

#include <QCoroTask>
#include <memory>
#include <optional>

class ApiService;

namespace catalog {

// The caller's values (county code, token, CNP), fixed when a service is
// built from the session: the same identity as the other module services.
using Caller = ModuleIdentity;

// The rows of these services run on two transports: a row without a script
// goes to the endpoint of the signed-in account kind (ApiService::activeDio,
// with its county and bearer-token headers), a row whose script is a path on
// the platform host goes through a client made for that one call: "X-Judet",
// "X-Cnp" while a CNP is held, "Authorization" while a token is held; 15 s to
// connect, 30 s to receive. The county code and token parameters carry the
// caller's.
class Client {
public:
    Client(ApiService &api, const std::optional<UserSession> &session)
        : m_api(&api)
        , m_caller(Caller::from(session))
    {}
    const Caller &caller() const { return m_caller; }

    // Not a coroutine: the task it gives holds copies of what it needs, so a
    // service dropped while a request is under way is not touched again.
    QCoro::Task<Rows::Outcome> run(const Rows::Action &a, Rows::Args args = {}) const;
    // The row's result; a lenient or success-gated read that did not succeed
    // (null) reads as the empty list or map.
    QCoro::Task<json::value> value(const Rows::Action &a, Rows::Args args = {}) const;
    QCoro::Task<json::array> list(const Rows::Action &a, Rows::Args args = {}) const;
    QCoro::Task<json::object> map(const Rows::Action &a, Rows::Args args = {}) const;
    QCoro::Task<QString> text(const Rows::Action &a, Rows::Args args = {}) const;
    QCoro::Task<void> none(const Rows::Action &a, Rows::Args args = {}) const;

private:
    ApiService *m_api;
    Caller m_caller;
};

// The headers the sibling-script client puts on every request.
HeaderList scriptHeaders(const Caller &caller);

} // namespace catalog
