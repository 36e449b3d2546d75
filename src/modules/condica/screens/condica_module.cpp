// Plugs the register's screens in, one registration each, and the line
// icons only they draw.
#include "modules/condica/screens/condica_module.h"

#include "core/json/json_read.h"
#include "modules/condica/screens/condica_admin_screen.h"
#include "modules/condica/screens/condica_locatii_screen.h"
#include "modules/condica/screens/condica_orar_screen.h"
#include "modules/condica/screens/condica_screen.h"
#include "modules/condica/screens/incadrare_screen.h"
#include "modules/condica/screens/sarbatori_screen.h"
#include "modules/condica/screens/situatie_condica_screen.h"
#include "modules/condica/screens/wizard_completare_screen.h"
#include "platform/desktop.h"
#include "ui/widgets/pdf_preview.h"
#include "ui/icons.h"
#include "ui/module_host.h"
#include "ui/page_slots.h"
#include "ui/teacher/teacher_nav.h"

#include <QPainter>
#include <QPainterPath>

namespace Condica {

namespace json = boost::json;

namespace {
// The outline runs clockwise from the tip at (12, 21): a curve up to (5, 9.5), a half circle over
// the top to (19, 9.5), and a curve back down. The arc's box is centred on (12, 9.5), so 180
// degrees is its left end, exactly where the first curve stops; if the two points differed, arcTo
// would add a straight line between them.
void pin(QPainter &p)
{
    QPainterPath path;
    path.moveTo(12, 21);
    path.cubicTo(12, 21, 5, 13.5, 5, 9.5);
    path.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
    path.cubicTo(19, 13.5, 12, 21, 12, 21);
    p.drawPath(path);
    p.drawEllipse(QPointF(12, 9.5), 2.5, 2.5);
}

// Screens ask for these drawings by name, as the timetable does for condicaRefresh, condicaPlus
// and condicaEdit, so a name changed here must change there too. The painters leave their colour
// argument unused and draw with the pen and brush the painter already carries.
void addIcons()
{
    Icons::add(QStringLiteral("condicaPin"), [](QPainter &p, const QColor &) { pin(p); });
    Icons::add(QStringLiteral("condicaPinAdd"), [](QPainter &p, const QColor &) {
        pin(p);
        p.drawLine(QPointF(18, 17), QPointF(23, 17));
        p.drawLine(QPointF(20.5, 14.5), QPointF(20.5, 19.5));
    });
    Icons::add(QStringLiteral("condicaEdit"), [](QPainter &p, const QColor &) {
        // drawPolyline does not join its ends, so the outline repeats its first point, (4, 20), to
        // close. drawPolygon, used for other icons here, closes by itself.
        p.drawPolyline(QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19), QPointF(4, 20)}));
        p.drawLine(QPointF(14, 6), QPointF(18, 10));
    });
    Icons::add(QStringLiteral("condicaBin"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
    });
    Icons::add(QStringLiteral("condicaRefresh"), [](QPainter &p, const QColor &) {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 60 and running 300 degrees leaves the gap between 0 and 60, at the upper
        // right, where the arrowhead goes.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(17.5, 5.5), QPointF(14.5, 8)}));
    });
    Icons::add(QStringLiteral("condicaWarning"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(22, 20), QPointF(2, 20)}));
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        p.drawPoint(QPointF(12, 17));
    });
    Icons::add(QStringLiteral("condicaPlus"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
    Icons::add(QStringLiteral("condicaChecklist"), [](QPainter &p, const QColor &) {
        for (int i = 0; i < 3; ++i) {
            // The rows fall at y = 6, 12 and 18; in the last one the tick goes from 18 down to 20
            // and up to 16.
            const double y = 6 + i * 6;
            p.drawPolyline(QPolygonF({QPointF(3, y), QPointF(5, y + 2), QPointF(8, y - 2)}));
            p.drawLine(QPointF(11, y), QPointF(21, y));
        }
    });
    Icons::add(QStringLiteral("condicaGavel"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(9, 3), QPointF(15, 9), QPointF(12, 12), QPointF(6, 6)}));
        p.drawLine(QPointF(12, 9), QPointF(20, 17));
        p.drawLine(QPointF(4, 21), QPointF(13, 21));
    });
    Icons::add(QStringLiteral("condicaAgent"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 9), 4, 4);
        // The upper half of a circle centred on (12, 10) ends at (5, 10) and (19, 10), the points
        // from which the two short lines run down.
        p.drawArc(QRectF(5, 3, 14, 14), 0, 180 * 16);
        p.drawLine(QPointF(5, 10), QPointF(5, 12));
        p.drawLine(QPointF(19, 10), QPointF(19, 12));
        p.drawArc(QRectF(4, 15, 16, 12), 0, 180 * 16);
    });
    Icons::add(QStringLiteral("condicaClock"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(15.5, 14)}));
    });
    Icons::add(QStringLiteral("condicaFlag"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(5, 3), QPointF(5, 21));
        p.drawPolygon(QPolygonF({QPointF(5, 4), QPointF(18, 4), QPointF(15, 8.5), QPointF(18, 13), QPointF(5, 13)}));
    });
}
} // namespace

// Icons are registered first, ahead of the screens that name them. The factories capture nothing:
// each builds a new screen from the context and the match it is handed, and passes it no parent,
// so placing it is left to the host.
void install(ModuleHost &host)
{
    addIcons();
    host.addRoute(QStringLiteral("/condica"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CondicaScreen(ctx); });
    // The same class serves here as a screen of its own and, with true, as the embedded page added
    // last.
    host.addRoute(QStringLiteral("/condica-locatii"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CondicaLocatiiScreen(ctx, false); });
    host.addRoute(QStringLiteral("/incadrare"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        return new IncadrareScreen(ctx, RouteArgs::incadrareTip(m));
    });
    const QString admin = CondicaAdminScreen::route;
    host.addRoute(admin, [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CondicaAdminScreen(ctx); });
    // The sub-screens share the administration's route and are told apart by key. Their arguments
    // travel as named extras, so the names read here must match the ones the opener writes.
    host.addSubScreen(admin, CondicaAdminScreen::keyWizard, QStringLiteral("Completează condica — 3 pași"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          // The list arrives as JSON text. A missing entry is read as [], and text
                          // that gives no value, or a value that is not an array such as {"a": 1},
                          // also ends as an empty array, so the wizard opens in either case.
                          const std::optional<json::value> cadre =
                              jr::parse(m.extra<QByteArray>(QStringLiteral("cadre")).value_or(QByteArray("[]")));
                          return new WizardCompletareScreen(ctx, m.extra<qint64>(QStringLiteral("id_an_scolar")).value_or(0),
                                                            cadre && cadre->is_array() ? cadre->as_array() : json::array());
                      });
    host.addSubScreen(admin, CondicaAdminScreen::keySituatie, QStringLiteral("Situație condică"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          // Without an entry the year id is 0 and the dates are null strings; the
                          // screen is built all the same.
                          return new SituatieCondicaScreen(ctx, m.extra<qint64>(QStringLiteral("id_an_scolar")).value_or(0),
                                                           m.extra<QString>(QStringLiteral("data_start")).value_or(QString()),
                                                           m.extra<QString>(QStringLiteral("data_stop")).value_or(QString()));
                      });
    host.addSubScreen(admin, CondicaAdminScreen::keySarbatori, QStringLiteral("Sărbători legale"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          return new SarbatoriScreen(ctx, m.extra<qint64>(QStringLiteral("id_an_scolar")).value_or(0));
                      });
    host.addSubScreen(admin, CondicaAdminScreen::keyPdf, QString(), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        // The bytes are the one extra with no fallback: without them there is nothing to preview
        // and the host gets nullptr instead of a screen. A missing title only leaves it empty.
        const std::optional<QByteArray> bytes = m.extra<QByteArray>(QStringLiteral("bytes"));
        if (!bytes)
            return nullptr;
        auto *p = new PdfPreviewScreen(ctx, *bytes, m.extra<QString>(QStringLiteral("title")).value_or(QString()));
        // The period's register goes to Documents/Condica as condica_<moment>.pdf.
        p->setFolder(StandardFolders::documents() + QStringLiteral("/Condica"));
        p->setFileStem(QStringLiteral("condica"));
        p->enablePrint();
        return p;
    });
    // The class master's timetable, pushed from the teacher's home card: it
    // takes over the placeholder the teacher's module keeps for the key.
    host.addSubScreen(TeacherNav::baseRoute, QStringLiteral("condica_orar"), QStringLiteral("Orar clasă (condică)"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CondicaOrarScreen(ctx); });
    // The catalogue administration shows the locations as one of its tabs.
    host.addPage(PageSlots::condicaLocatii,
                 [](AppContext &ctx, const QVariantMap &) -> QWidget * { return new CondicaLocatiiScreen(ctx, true); });
}

} // namespace Condica
