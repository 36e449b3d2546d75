/*
 * Ties three screen names to factories that unpack what a caller put in the route's extra data,
 * and hands the student screen a factory for its progress page. registerCadreDocumentScreens()
 * must run before navigation to those names; a factory that lacks required data returns nullptr
 * instead of a screen.
 */
#include "screens/cadre/cadre_document_routes.h"

#include "core/router.h"
#include "screens/cadre/cadre_common.h"
#include "screens/cadre/discipline_screen.h"
#include "screens/cadre/progres_tab.h"
#include "screens/cadre/statistici_screen.h"
#include "screens/cadre/student_detail_screen.h"
#include "widgets/pdf_preview.h"

namespace {
// Yields a value when extra data exists and the stored type is exactly T; nothing is converted, so
// an int under "title" counts as missing when a QString is asked for.
template<typename T>
std::optional<T> extraValue(const RouteMatch &m, const char *key)
{
    if (!m.extra)
        return std::nullopt;
    const QVariant v = m.extra->value(QString::fromLatin1(key));
    if (v.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return v.value<T>();
}
} // namespace

void registerCadreDocumentScreens()
{
    Cadre::Nav::registerScreen(QStringLiteral("discipline"), [](const RouteMatch &m) -> QWidget * {
        // From the home card without a callback; from the grade book with one.
        const std::optional<DisciplineChangedCallback> cb = extraValue<DisciplineChangedCallback>(m, "onChanged");
        return new DisciplineManagementScreen(cb ? cb->call : std::function<void()>());
    });
    Cadre::Nav::registerScreen(QStringLiteral("statistici"), [](const RouteMatch &m) -> QWidget * {
        const std::optional<ClassRoom> c = extraValue<ClassRoom>(m, "classRoom");
        if (!c)
            return nullptr;
        // Missing subjects still open the screen, with an empty list.
        return new StatisticiClasaScreen(*c, extraValue<QList<Subject>>(m, "subjects").value_or(QList<Subject>()));
    });
    Cadre::Nav::registerScreen(QStringLiteral("pdf"), [](const RouteMatch &m) -> QWidget * {
        const std::optional<QByteArray> bytes = extraValue<QByteArray>(m, "bytes");
        if (!bytes)
            return nullptr;
        return new PdfPreviewScreen(*bytes, extraValue<QString>(m, "title").value_or(QString()));
    });
    StudentDetailScreen::setProgressPageFactory([](StudentDetailScreen *s) -> QWidget * { return new ProgresTab(s); });
}
