#pragma once
// What every module on the teacher's home shares: the teacher service of the
// current session and the way between the home at "/cadre" and the screens
// pushed on top of it (the catalogue's, the tests', the portfolio's, the
// forum's).
#include "core/services/cadre_api_service.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class AppContext;

namespace TeacherNav {

// cadreApiProvider: the service of the session as it is now (rebuilt on
// every sign-in and sign-out); screens take it at each request.
std::shared_ptr<const CadreApiService> api(AppContext &ctx);

inline const QString baseRoute = QStringLiteral("/cadre");

// A screen pushed on the teacher's home by its key ("clasa", "elev",
// "diriginte", "forum", "chestionare", "portofoliu", ...); the extra
// carries its records.
void push(const QString &key, QVariantMap extra = {});

// A module of the home's cards by its key: "diriginte", "forum",
// "chestionare", "portofoliu", "discipline", "nota_teza", "medie_primar",
// "corigente", "condica_orar".
void openModule(const QString &key, QVariantMap extra = {});

} // namespace TeacherNav
