#include "core/session/user_session.h"

#include "core/text/judete.h"

QString userTypeName(UserType t)
{
    switch (t) {
    case UserType::velatro3:
        return QStringLiteral("velatro3");
    case UserType::cadre:
        return QStringLiteral("cadre");
    case UserType::elev:
        return QStringLiteral("elev");
    }
    return {};
}

QString velatro3ModName(Velatro3Mod m)
{
    switch (m) {
    case Velatro3Mod::secretar:
        return QStringLiteral("secretar");
    case Velatro3Mod::catalog:
        return QStringLiteral("catalog");
    case Velatro3Mod::biblioteca:
        return QStringLiteral("biblioteca");
    case Velatro3Mod::cantina:
        return QStringLiteral("cantina");
    }
    return {};
}

std::optional<UserType> userTypeFromName(const QString &name)
{
    for (UserType t : {UserType::velatro3, UserType::cadre, UserType::elev}) {
        if (userTypeName(t) == name)
            return t;
    }
    return std::nullopt;
}

Velatro3Mod velatro3ModFromName(const QString &name)
{
    if (name == QStringLiteral("catalog"))
        return Velatro3Mod::catalog;
    if (name == QStringLiteral("biblioteca"))
        return Velatro3Mod::biblioteca;
    if (name == QStringLiteral("cantina"))
        return Velatro3Mod::cantina;
    return Velatro3Mod::secretar;
}

QString describe(UserType t) { return QStringLiteral("UserType.") + userTypeName(t); }
QString describe(Velatro3Mod m) { return QStringLiteral("Velatro3Mod.") + velatro3ModName(m); }

QString UserSession::_judetDenumire(const QString &cod) { return Judete::denumire(cod); }

namespace {
// The user fields sit under data.user when that is an object, else in data itself.
const json::object &userRecord(const json::object &data)
{
    if (const json::object *u = jr::objectAt(data, "user"))
        return *u;
    return data;
}
} // namespace

UserSession UserSession::fromVelatro3(const json::object &data, const QString &cod)
{
    const json::object &u = userRecord(data);
    UserSession s;
    s.idUnitate = jr::toInt(u, "id_unitate");
    s.cod = cod;
    s.judetDenumire = jr::text(u, "judet_denumire", QString(""));
    s.idJudet = jr::toInt(u, "judet_id");
    s.utilizator = jr::text(u, "utilizator", QString(""));
    s.numePrenume = jr::text(u, "nume_prenume", QString(""));
    s.nume = jr::text(u, "nume", QString(""));
    s.prenume = jr::text(u, "prenume", QString(""));
    s.unitateNume = jr::text(u, "unitate_nume", QString(""));
    s.token = jr::text(data, "token", QString(""));
    s.idAnScolar = jr::toInt(u, "id_an_scolar");
    s.userType = UserType::velatro3;
    s.mod = velatro3ModFromName(jr::text(u, "mod"));
    return s;
}

static UserSession fromPerson(const json::object &data, const QString &cod, UserType type)
{
    const json::object &u = userRecord(data);
    UserSession s;
    const json::value *idUnitate = jr::member(u, "id_unitate");
    s.idUnitate = jr::toInt(idUnitate ? idUnitate : jr::member(u, "id_unit_sc"));
    s.cod = cod;
    s.judetDenumire = UserSession::_judetDenumire(cod);
    s.idJudet = jr::toInt(u, "judet_id");
    s.utilizator = jr::text(u, "cnp", QString(""));
    const json::value *np = jr::member(u, "nume_prenume");
    if (np && !np->is_null())
        s.numePrenume = jr::text(u, "nume_prenume", QString(""));
    else
        s.numePrenume = (jr::text(u, "nume", QString("")) + u' ' + jr::text(u, "prenume", QString(""))).trimmed();
    s.token = jr::text(data, "token", QString(""));
    s.idAnScolar = jr::toInt(u, "id_an_scolar");
    s.userType = type;
    s.mod = Velatro3Mod::secretar;
    return s;
}

UserSession UserSession::fromCadre(const json::object &data, const QString &cod)
{
    return fromPerson(data, cod, UserType::cadre);
}

UserSession UserSession::fromElev(const json::object &data, const QString &cod)
{
    return fromPerson(data, cod, UserType::elev);
}

UserSession UserSession::from(UserType type, const json::object &data, const QString &cod)
{
    switch (type) {
    case UserType::cadre:
        return fromCadre(data, cod);
    case UserType::elev:
        return fromElev(data, cod);
    default:
        return fromVelatro3(data, cod);
    }
}

AuthState AuthState::copyWith(bool loading, std::optional<UserSession> newSession, std::optional<QString> newError) const
{
    AuthState s;
    s.session = newSession ? std::move(newSession) : session;
    s.isLoading = loading;
    s.error = std::move(newError);
    return s;
}
