#pragma once
// Who is signed in: the account kind, the secretariat work mode, the session
// built from the login reply, and the session state that the session owner
// publishes.
#include "core/json/json_read.h"

#include <QString>
#include <optional>

enum class UserType { velatro3 = 0, cadre = 1, elev = 2 };
enum class Velatro3Mod { secretar, catalog, biblioteca, cantina };

// Value names ("cadre", "catalog") as they travel and are stored.
QString userTypeName(UserType t);
QString velatro3ModName(Velatro3Mod m);
std::optional<UserType> userTypeFromName(const QString &name);
// "catalog", "biblioteca", "cantina" give their mode; anything else secretar.
Velatro3Mod velatro3ModFromName(const QString &name);
// "UserType.cadre", "Velatro3Mod.catalog"
QString describe(UserType t);
QString describe(Velatro3Mod m);

struct UserSession {
    qint64 idUnitate = 0;
    QString cod;
    QString judetDenumire;
    qint64 idJudet = 0;
    QString utilizator;
    QString numePrenume;
    QString nume;
    QString prenume;
    QString unitateNume;
    QString token;
    qint64 idAnScolar = 0;
    UserType userType = UserType::velatro3;
    Velatro3Mod mod = Velatro3Mod::secretar;

    static UserSession fromVelatro3(const json::object &data, const QString &cod);
    static UserSession fromCadre(const json::object &data, const QString &cod);
    static UserSession fromElev(const json::object &data, const QString &cod);
    static UserSession from(UserType type, const json::object &data, const QString &cod);

    static QString _judetDenumire(const QString &cod);
    static qint64 _toInt(const json::value *v) { return jr::toInt(v); }

    bool operator==(const UserSession &) const = default;
};

struct AuthState {
    std::optional<UserSession> session;
    bool isLoading = false;
    std::optional<QString> error;

    // The session stays when none is given; the error is always replaced.
    AuthState copyWith(bool loading, std::optional<UserSession> newSession = std::nullopt,
                       std::optional<QString> newError = std::nullopt) const;

    bool operator==(const AuthState &) const = default;
};
