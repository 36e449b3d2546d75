/*
 * Registers the class and student screens with Cadre::Nav and puts one factory on "/cadre" in the
 * router. That factory reads the query: without the screen key it builds the home, otherwise it
 * lets Cadre::Nav::build pick the screen, whose factory takes its objects from the route's extra
 * data.
 */
#include "screens/cadre/cadre_routes.h"

#include "core/router.h"
#include "screens/cadre/cadre_common.h"
#include "screens/cadre/class_detail_screen.h"
#include "screens/cadre/home_cadre_screen.h"
#include "screens/cadre/student_detail_screen.h"

namespace {
// A wrong stored type gives nullopt, the same as a missing key.
template<typename T>
std::optional<T> extraValue(const RouteMatch &m, const char *key)
{
    if (!m.extra)
        return std::nullopt;
    const QVariant v = m.extra->value(QString::fromLatin1(key));
    if (!v.canConvert<T>() || v.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return v.value<T>();
}
} // namespace

void registerCadreScreens()
{
    Cadre::Nav::registerScreen(QStringLiteral("clasa"), [](const RouteMatch &m) -> QWidget * {
        const std::optional<ClassRoom> c = extraValue<ClassRoom>(m, "classRoom");
        return c ? new ClassDetailScreen(*c) : nullptr;
    });
    Cadre::Nav::registerScreen(QStringLiteral("elev"), [](const RouteMatch &m) -> QWidget * {
        const std::optional<Student> s = extraValue<Student>(m, "student");
        const std::optional<ClassRoom> c = extraValue<ClassRoom>(m, "classRoom");
        // Both objects are needed; with a student but no class the route yields nullptr. Missing
        // subjects or grade values become empty lists.
        if (!s || !c)
            return nullptr;
        return new StudentDetailScreen(*s, *c, extraValue<QList<Subject>>(m, "subjects").value_or(QList<Subject>()),
                                       extraValue<QList<GradeValue>>(m, "gradeValues").value_or(QList<GradeValue>()));
    });
    Router::registerScreen(QStringLiteral("/cadre"), [](const RouteMatch &m) -> QWidget * {
        if (!m.queryValue(Cadre::Nav::keyEcran))
            return new HomeCadreScreen;
        return Cadre::Nav::build(m);
    });
}
