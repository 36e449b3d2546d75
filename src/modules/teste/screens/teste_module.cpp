/*
 * Plugs the questionnaire module into the module host: two session services, the icons the screens
 * draw with, and one factory per screen. `install` is the entry point, and the module keeps no
 * state of its own here. A screen is built when the host calls its factory, which gets the
 * AppContext and, for sub-screens, the matched route. What one screen hands to the next travels as
 * named extras on that route, so the key strings read here must match those the opening screen
 * writes. A factory whose required extra is missing or unusable returns nullptr instead of a
 * screen.
 */
#include "modules/teste/screens/teste_module.h"

#include "core/session/session_service.h"
#include "modules/teste/screens/chestionar_detaliu_screen.h"
#include "modules/teste/screens/chestionare_screen.h"
#include "modules/teste/screens/teste_common.h"
#include "modules/teste/screens/teste_discipline_screen.h"
#include "modules/teste/screens/teste_lansare_creare_screen.h"
#include "modules/teste/screens/teste_lansare_screen.h"
#include "modules/teste/screens/teste_rezultate_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/widgets/pdf_preview.h"

#include <QPainter>
#include <QPainterPath>

namespace Teste {

namespace {
// Registers each icon as a name and a painter function. The shapes are laid out around (12, 12)
// and stay within about 2 to 22 on both axes, so a new icon should keep to that range to match the
// others in size. Most painters ignore the colour argument and draw with the pen and brush already
// set on the QPainter.
void addIcons()
{
    // The painters capture this helper by value, because a painter may run after addIcons has
    // returned, when a reference to the local would dangle.
    const auto line = [](QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2) {
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    };
    Icons::add(QStringLiteral("plus_circle"), [line](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        line(p, 12, 7.5, 12, 16.5);
        line(p, 7.5, 12, 16.5, 12);
    });
    // The two halves mirror each other about x = 12: control points at 2, 3, 8 and 10 on the left
    // answer 22, 21, 16 and 14 on the right. Move a point on one side and its partner has to move
    // too.
    Icons::add(QStringLiteral("heart"), [](QPainter &p, const QColor &) {
        QPainterPath h;
        h.moveTo(12, 20);
        h.cubicTo(2, 13, 3, 4, 8, 4.5);
        h.cubicTo(10, 4.7, 11.3, 6, 12, 7.5);
        h.cubicTo(12.7, 6, 14, 4.7, 16, 4.5);
        h.cubicTo(21, 4, 22, 13, 12, 20);
        p.drawPath(h);
    });
    // Two four-pointed stars. Each side is a quadratic curve whose control point lies close to the
    // star's centre, (10, 10) for the large one and (18, 18) for the small one, which bends the
    // sides inwards and leaves sharp tips.
    Icons::add(QStringLiteral("sparkle"), [](QPainter &p, const QColor &) {
        QPainterPath s;
        s.moveTo(10, 3);
        s.quadTo(11, 9, 17, 10);
        s.quadTo(11, 11, 10, 17);
        s.quadTo(9, 11, 3, 10);
        s.quadTo(9, 9, 10, 3);
        p.drawPath(s);
        QPainterPath t;
        t.moveTo(18, 14);
        t.quadTo(18.5, 17.5, 21, 18);
        t.quadTo(18.5, 18.5, 18, 21);
        t.quadTo(17.5, 18.5, 15, 18);
        t.quadTo(17.5, 17.5, 18, 14);
        p.drawPath(t);
    });
    Icons::add(QStringLiteral("note"), [line](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(5, 3, 14, 18), 2, 2);
        line(p, 8, 8, 16, 8);
        line(p, 8, 12, 16, 12);
        line(p, 8, 16, 13, 16);
    });
    // The bow's loops are 4.5 wide from x = 7.5 and x = 12, so they touch at x = 12, right above
    // the ribbon.
    Icons::add(QStringLiteral("gift"), [line](QPainter &p, const QColor &) {
        p.drawRect(QRectF(4, 10, 16, 10));
        p.drawRect(QRectF(3, 7, 18, 3));
        line(p, 12, 7, 12, 20);
        p.drawEllipse(QRectF(7.5, 3, 4.5, 4));
        p.drawEllipse(QRectF(12, 3, 4.5, 4));
    });
    Icons::add(QStringLiteral("bookmark"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(18, 3), QPointF(18, 21), QPointF(12, 16), QPointF(6, 21)}));
    });
    Icons::add(QStringLiteral("image"), [](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
        p.drawEllipse(QRectF(7, 7, 3, 3));
        p.drawPolyline(QPolygonF({QPointF(4, 18), QPointF(10, 12), QPointF(14, 16), QPointF(16, 14), QPointF(20, 18)}));
    });
    // The frame is two open outlines with a gap between them, from 12 to 16 at the top and 10 to
    // 14 at the bottom; the zigzag crack runs through that gap.
    Icons::add(QStringLiteral("image_broken"), [line](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(12, 4), QPointF(3, 4), QPointF(3, 20), QPointF(10, 20)}));
        p.drawPolyline(QPolygonF({QPointF(14, 20), QPointF(21, 20), QPointF(21, 4), QPointF(16, 4)}));
        p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(11, 10), QPointF(14, 13), QPointF(11, 21)}));
        line(p, 5, 17, 9, 12);
    });
    Icons::add(QStringLiteral("text_field"), [line](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(2, 7, 20, 10), 2, 2);
        line(p, 6, 10, 6, 14);
    });
    Icons::add(QStringLiteral("search"), [line](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(4, 4, 12, 12));
        line(p, 14.5, 14.5, 20, 20);
    });
    Icons::add(QStringLiteral("lansPeople"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(5, 4, 6, 6));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 0
        // to 180 * 16 is the upper half of the ellipse: shoulders from y = 18 up to y = 12. The
        // lower half of the rectangle, down to 24, is never drawn.
        p.drawArc(QRectF(2, 12, 12, 12), 0, 180 * 16);
        p.drawEllipse(QRectF(14, 5, 5, 5));
        p.drawArc(QRectF(12, 12, 10, 10), 0, 180 * 16);
    });
    Icons::add(QStringLiteral("lansTimer"), [line](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(4, 5, 16, 16));
        line(p, 12, 13, 12, 9);
        line(p, 9, 2.5, 15, 2.5);
    });
    Icons::add(QStringLiteral("lansClock"), [line](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        line(p, 12, 7, 12, 12);
        line(p, 12, 12, 16, 14);
    });
    Icons::add(QStringLiteral("lansChevron"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
    });
    Icons::add(QStringLiteral("lansEdit"), [line](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19)}));
        line(p, 13.5, 6.5, 17.5, 10.5);
    });
    Icons::add(QStringLiteral("lansDelete"), [line](QPainter &p, const QColor &) {
        line(p, 4, 6, 20, 6);
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(9, 3), QPointF(15, 3), QPointF(15, 6)}));
    });
    Icons::add(QStringLiteral("lansQuiz"), [line](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
        line(p, 8, 8, 16, 8);
        line(p, 8, 12, 16, 12);
        line(p, 8, 16, 12, 16);
    });
    Icons::add(QStringLiteral("resPlay"), [](QPainter &p, const QColor &c) {
        // A filled shape, so the brush has to be set to the icon's colour here; the outline icons
        // leave it alone.
        p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(7, 4), QPointF(19, 12), QPointF(7, 20)}));
    });
    Icons::add(QStringLiteral("resStop"), [](QPainter &p, const QColor &c) {
        p.setBrush(c);
        p.drawRoundedRect(QRectF(5, 5, 14, 14), 2, 2);
    });
    // A head in profile with a small gear of thought.
    Icons::add(QStringLiteral("resPsychology"), [](QPainter &p, const QColor &) {
        // The outline runs from the back of the neck at (8, 21) over the skull to the nose at
        // (20.5, 13.5), then by the chin to the front of the neck at (15, 21). It is not closed,
        // so no line is stroked across the neck.
        QPainterPath h;
        h.moveTo(8, 21);
        h.lineTo(8, 16.5);
        h.cubicTo(4.5, 14.5, 3.5, 10.5, 5, 7.5);
        h.cubicTo(7, 3, 14.5, 2, 17.5, 6);
        h.cubicTo(18.5, 7.5, 18.8, 9, 18.6, 10);
        h.lineTo(20.5, 13.5);
        h.lineTo(18.5, 14);
        h.lineTo(18.5, 17);
        h.cubicTo(18.5, 18, 17.5, 18.5, 16.5, 18.5);
        h.lineTo(15, 18.5);
        h.lineTo(15, 21);
        p.drawPath(h);
        p.drawEllipse(QRectF(9.5, 7, 5, 5));
    });
    Icons::add(QStringLiteral("filter_off"), [line](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(20, 5), QPointF(14, 12), QPointF(14, 19), QPointF(10, 17), QPointF(10, 12)}));
        line(p, 3, 3, 21, 21);
    });
}
} // namespace

// Registers everything the module offers. The screen factories capture nothing and take the
// context as an argument, so they do not depend on anything local to this call.
void install(ModuleHost &host)
{
    // The host receives the address of `make`, not a finished service, so when a service gets
    // built is left to the host.
    host.own<SessionService<ChestionareApiService>>(&SessionService<ChestionareApiService>::make);
    host.own<SessionService<SatisfactieApiService>>(&SessionService<SatisfactieApiService>::make);
    addIcons();
    const QString base = TeacherNav::baseRoute;
    // The widget is created without a parent, so the caller of the factory has to take it over.
    // The spelled-out return type turns the concrete screen pointer into a QWidget *, and it lets
    // the factories further down return either a screen or nullptr.
    host.addSubScreen(base, keyWorkspace, QStringLiteral("Chestionare"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new ChestionareScreen(ctx); });
    host.addSubScreen(base, keyDiscipline, QStringLiteral("Discipline & Capitole"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new TesteDisciplineScreen(ctx); });
    host.addSubScreen(base, keyEditor, QStringLiteral("Detalii Chestionar"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        const std::optional<qint64> id = m.extra<qint64>(QStringLiteral("chestionarId"));
        // The presence test comes first, so an absent id is never dereferenced. An id of 7 opens
        // that questionnaire; a missing id, 0 or a negative one gives nullptr.
        return id && *id > 0 ? new ChestionarDetaliuScreen(ctx, *id) : nullptr;
    });
    // Registered as a page under a slot name that ChestionareScreen defines, not as a sub-screen
    // below the base route. Its arguments are ignored, since the launch list needs nothing but the
    // context.
    host.addPage(ChestionareScreen::slotLansare,
                 [](AppContext &ctx, const QVariantMap &) -> QWidget * { return new TesteLansareScreen(ctx); });
    host.addSubScreen(base, keyLansareNoua, QStringLiteral("Lansare chestionar"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new TesteLansareCreareScreen(ctx); });
    host.addSubScreen(base, keyAlegeChestionar, QStringLiteral("Selectează chestionar"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * {
                          return new SelecteazaChestionarScreen(ctx);
                      });
    host.addSubScreen(base, keyRezultate, QStringLiteral("Rezultate lansare"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        TesteRezultateScreen::Lansare l;
        // A missing id becomes 0 and so falls under the same test as an invalid one. It is the
        // only extra this screen cannot do without.
        l.id = m.extra<qint64>(QStringLiteral("trimitereId")).value_or(0);
        if (l.id <= 0)
            return nullptr;
        l.tipChestionar = m.extra<QString>(QStringLiteral("tipChestionar")).value_or(QString());
        l.titluAfisat = m.extra<QString>(QStringLiteral("titlu")).value_or(QString());
        // Must come after titluAfisat is set, as that is the fallback. With only trimitereId = 42
        // and titlu = "Test 1" given, both titles read "Test 1", the type is empty and the launch
        // counts as not active. The fallback covers an absent value only; an empty string that is
        // present stays empty.
        l.chestionarTitlu = m.extra<QString>(QStringLiteral("chestionarTitlu")).value_or(l.titluAfisat);
        l.esteActiva = m.extra<bool>(QStringLiteral("esteActiva")).value_or(false);
        return new TesteRezultateScreen(ctx, l);
    });
    host.addSubScreen(base, keyPdfFisier, QStringLiteral("Previzualizare PDF"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        const std::optional<QString> path = m.extra<QString>(QStringLiteral("path"));
        // Tests for absence before looking into the string. A path is required, while a missing
        // title merely becomes an empty one.
        if (!path || path->isEmpty())
            return nullptr;
        return PdfPreviewScreen::fromFile(ctx, *path, m.extra<QString>(QStringLiteral("title")).value_or(QString()));
    });
}

} // namespace Teste
