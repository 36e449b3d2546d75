// The competence-certificate register's screens (see certificate_module.h).
// The hub pushes the register with the category's id; the print screen gets
// the record unchanged and its subtype; the CAP III editor's extra names the
// subtype ("subtip").
#include "modules/certificate/screens/certificate_module.h"

#include "core/json/json_read.h"
#include "modules/certificate/screens/cap3_editor_screen.h"
#include "modules/certificate/screens/cert_lingvistic_lista_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"
#include "ui/overprint/print_overprint_screen.h"

#include <QPainter>
#include <QPainterPath>

namespace Certificate {

namespace {

// The drawings ignore the colour argument and set no pen or brush, so they use what the painter
// already carries. Their coordinates lie between 2 and 22 on both axes; a new icon should keep to
// the same range to match the others in size.
void addIcons()
{
    Icons::add(QStringLiteral("clTune"), [](QPainter &p, const QColor &) {
        // Gives lines at y 6, 12 and 18, with the knob at x 15 on the middle line and at x 8 on
        // the other two.
        for (int i = 0; i < 3; ++i) {
            const double y = 6 + i * 6;
            p.drawLine(QPointF(3, y), QPointF(21, y));
            p.drawEllipse(QPointF(i == 1 ? 15 : 8, y), 2, 2);
        }
    });
    Icons::add(QStringLiteral("clGrid"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 4, 18, 16));
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
        p.drawLine(QPointF(9, 4), QPointF(9, 20));
        p.drawLine(QPointF(15, 4), QPointF(15, 20));
        p.drawLine(QPointF(3, 14.5), QPointF(21, 14.5));
    });
    Icons::add(QStringLiteral("clRefresh"), [](QPainter &p, const QColor &) {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc runs from 60 to 340 degrees and leaves a gap of 80, and the arrow head below sits at
        // its 60 degree end.
        p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 280 * 16);
        p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(16.5, 6.5), QPointF(13, 8)}));
    });
    Icons::add(QStringLiteral("clLink"), [](QPainter &p, const QColor &) {
        // The two rings touch at x 12, and the bar from 8 to 16 crosses the joint to tie them
        // together.
        p.drawRoundedRect(QRectF(2, 8, 10, 8), 4, 4);
        p.drawRoundedRect(QRectF(12, 8, 10, 8), 4, 4);
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
    });
    Icons::add(QStringLiteral("clEdit"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19)}));
        p.drawLine(QPointF(13.5, 6.5), QPointF(17.5, 10.5));
    });
    Icons::add(QStringLiteral("clDelete"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawLine(QPointF(9, 6), QPointF(10, 3));
        p.drawLine(QPointF(10, 3), QPointF(14, 3));
        p.drawLine(QPointF(14, 3), QPointF(15, 6));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
    });
    Icons::add(QStringLiteral("clQuestion"), [](QPainter &p, const QColor &) {
        QPainterPath q;
        q.moveTo(8, 8);
        // The first curve is the hook from (8, 8) over to (16, 8), the second brings it down to
        // the stem's end at (12, 15). The dot is a single point, so its size follows the pen
        // width.
        q.cubicTo(8, 3, 16, 3, 16, 8);
        q.cubicTo(16, 11, 12, 11.5, 12, 15);
        p.drawPath(q);
        p.drawPoint(QPointF(12, 19.5));
    });
}

} // namespace

// The three screens share one route and differ by their key. Each factory checks its extras first
// and returns null when one it needs is absent or unusable, so no screen is built on incomplete
// data.
void installCompetente(ModuleHost &host)
{
    // The register and its dialogs ask for these icons by name, so the names are registered before
    // the screens are.
    addIcons();
    const QString base = CertLingvisticListaScreen::route;
    host.addSubScreen(base, CertLingvisticListaScreen::key, QStringLiteral("Certificate de competențe"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          const std::optional<QString> id = m.extra<QString>(QStringLiteral("categorie"));
                          if (!id)
                              return nullptr;
                          // The extra carries only an id, which is looked up again among the known
                          // categories; an unknown id falls through to null. "profesional" is
                          // refused although it is a known category, because the hub sends it to
                          // another register.
                          for (const Overprint::CertCategorie &c : Overprint::categorii())
                              if (*id == QLatin1String(c.id) && *id != QLatin1String("profesional"))
                                  return new CertLingvisticListaScreen(ctx, c);
                          return nullptr;
                      });
    host.addSubScreen(base, CertLingvisticListaScreen::printKey, QStringLiteral("Tipărire certificat"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          const std::optional<QByteArray> bytes = m.extra<QByteArray>(QStringLiteral("row"));
                          const std::optional<QString> subtip = m.extra<QString>(QStringLiteral("subtip"));
                          // The record travels as JSON bytes. Absent bytes and bytes that do not
                          // parse both end as an empty optional, so the test below covers both
                          // before it looks at the value's type.
                          const std::optional<json::value> row = bytes ? jr::parse(*bytes) : std::nullopt;
                          if (!row || !row->is_object() || !subtip)
                              return nullptr;
                          // get_object() is valid here only because is_object() was checked above.
                          return new OverprintPrintScreen(ctx, OverprintFamilies::certLing(*subtip), row->get_object());
                      });
    host.addSubScreen(base, CertLingvisticListaScreen::cap3Key, QStringLiteral("Editor CAP III"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          const std::optional<QString> subtip = m.extra<QString>(QStringLiteral("subtip"));
                          // An empty subtype is refused like an absent one, since the editor is
                          // opened for one subtype.
                          if (!subtip || subtip->isEmpty())
                              return nullptr;
                          return new CertLingvisticCap3EditorScreen(ctx, *subtip);
                      });
}

} // namespace Certificate
