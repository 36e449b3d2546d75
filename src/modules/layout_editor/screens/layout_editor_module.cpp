// The layout editor plugs in under the diploma register's route as the
// pushed screen "layout" that every print screen opens, with the register
// row, the family ("diplome", "atestat" or "certLing") and, for the
// competence certificates, the subtype. The pictures of the blanks are a
// resource of their own, initialised here.
#include "modules/layout_editor/screens/layout_editor_module.h"

#include "core/json/json_read.h"
#include "modules/layout_editor/screens/layout_editor_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"

#include <QPainter>
#include <QPainterPath>

// Q_INIT_RESOURCE declares an external function and cannot be used inside a namespace, so this
// wrapper has to stay at global scope.
static void initFormPictures() { Q_INIT_RESOURCE(form_pictures); }

namespace LayoutEditor {

namespace {

// The inner lines at 9.3 and 14.7 cut the 16-unit square into near thirds: 5.3, 5.4 and 5.3.
void grid(QPainter &p)
{
    p.drawRect(QRectF(4, 4, 16, 16));
    p.drawLine(QPointF(9.3, 4), QPointF(9.3, 20));
    p.drawLine(QPointF(14.7, 4), QPointF(14.7, 20));
    p.drawLine(QPointF(4, 9.3), QPointF(20, 9.3));
    p.drawLine(QPointF(4, 14.7), QPointF(20, 14.7));
}

// Draws a chevron pointing right, turned about the point (12, 12). With y running downwards a
// positive angle turns clockwise, so 90 points down and 270 up. Save and restore keep the turn
// from reaching later drawing.
void arrow(QPainter &p, double angle)
{
    p.save();
    p.translate(12, 12);
    p.rotate(angle);
    p.drawPolyline(QPolygonF({QPointF(-3, -5), QPointF(3, 0), QPointF(-3, 5)}));
    p.restore();
}

// The drawing functions ignore the colour argument and use the pen the painter arrives with.
void addIcons()
{
    Icons::add(QStringLiteral("layGrid"), [](QPainter &p, const QColor &) { grid(p); });
    Icons::add(QStringLiteral("layGridOff"), [](QPainter &p, const QColor &) {
        grid(p);
        p.drawLine(QPointF(2, 2), QPointF(22, 22));
    });
    Icons::add(QStringLiteral("layPlus"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
    Icons::add(QStringLiteral("laySearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    });
    Icons::add(QStringLiteral("laySave"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(4, 4, 16, 16));
        p.drawRect(QRectF(8, 4, 8, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
    });
    Icons::add(QStringLiteral("layRestart"), [](QPainter &p, const QColor &) {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: the
        // arc starts at 100° and runs 280°, leaving an 80° gap at the upper right.
        p.drawArc(QRectF(5, 5, 14, 14), 100 * 16, 280 * 16);
        p.drawPolyline(QPolygonF({QPointF(6, 3), QPointF(9.5, 6), QPointF(6, 9)}));
    });
    Icons::add(QStringLiteral("layClose"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
    Icons::add(QStringLiteral("layRight"), [](QPainter &p, const QColor &) { arrow(p, 0); });
    Icons::add(QStringLiteral("layDown"), [](QPainter &p, const QColor &) { arrow(p, 90); });
    Icons::add(QStringLiteral("layLeft"), [](QPainter &p, const QColor &) { arrow(p, 180); });
    Icons::add(QStringLiteral("layUp"), [](QPainter &p, const QColor &) { arrow(p, 270); });
}

} // namespace

// Pictures and icons are registered before the route, so they are there by the time the route's
// factory can build an editor.
void install(ModuleHost &host)
{
    initFormPictures();
    addIcons();
    host.addSubScreen(QStringLiteral("/diplome-bac"), QStringLiteral("layout"),
                      QStringLiteral("Editor așezare câmpuri"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          // The register row travels as JSON bytes and is parsed here. A missing,
                          // unreadable or non-object row yields no screen, and the check must come
                          // before get_object() below.
                          const std::optional<QByteArray> bytes = m.extra<QByteArray>(QStringLiteral("row"));
                          const std::optional<json::value> row = bytes ? jr::parse(*bytes) : std::nullopt;
                          if (!row || !row->is_object())
                              return nullptr;
                          const QString familie = m.extra<QString>(QStringLiteral("familie")).value_or(QString());
                          const QString subtip = m.extra<QString>(QStringLiteral("subtip")).value_or(QString());
                          if (familie == QLatin1String("certLing")) {
                              // The certificate layout is loaded, saved and reset by subtype
                              // alone, so without one there is nothing to edit.
                              if (subtip.isEmpty())
                                  return nullptr;
                              return new CertLingvisticLayoutEditorScreen(ctx, subtip, row->get_object());
                          }
                          if (familie == QLatin1String("atestat"))
                              return new AtestatLayoutEditorScreen(ctx, row->get_object());
                          // The diploma editor is the fallback: a missing or unknown family ends
                          // here as well as "diplome".
                          return new DiplomeLayoutEditorScreen(ctx, row->get_object());
                      });
}

} // namespace LayoutEditor
