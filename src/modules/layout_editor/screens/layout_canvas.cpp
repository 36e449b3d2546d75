// See layout_canvas.h. The picture and grid are cached as one pixmap of the
// box's size, so a drag step repaints only the markers over it.
#include "modules/layout_editor/screens/layout_canvas.h"

#include "documents/overprint/overprint_layout.h"
#include "ui/theme.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Gives 9 pt bold for the selected marker and 7.5 pt regular for the others. The constructor
// stores them so that the bool `sel` works as the index: 0 is unselected, 1 is selected.
QFont labelFont(bool selected)
{
    QFont f;
    f.setPointSizeF(selected ? 9 : 7.5);
    f.setBold(selected);
    return f;
}

constexpr double kGap = 2;
constexpr double kDelete = 13;
constexpr double kPadX = 3, kPadY = 1;
constexpr double kShadow = 3; // the dot's shadow and border reach past its row

} // namespace

// The metrics are built from m_fonts, so m_fonts has to stay declared before m_metrics in the
// class: members are initialised in declaration order.
LayoutCanvas::LayoutCanvas(QWidget *parent)
    : QWidget(parent)
    , m_fonts{labelFont(false), labelFont(true)}
    , m_metrics{QFontMetricsF(m_fonts[0]), QFontMetricsF(m_fonts[1])}
{
    setObjectName(QStringLiteral("layoutCanvas"));
    // Without a focus policy the widget would get no key events, and the arrows and Delete would
    // do nothing.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(300, 220);
    // Qt no longer clears the background before a paint, so paintEvent() must itself cover the
    // whole dirty area; it does so with its first fillRect().
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Emits no signal, so the screen can pass its own selection back from refresh() without starting a
// loop.
void LayoutCanvas::setSelection(int i)
{
    m_sel = i;
    update();
}

void LayoutCanvas::setGrid(bool on)
{
    // The screen passes the grid state on each refresh; leaving early when it is unchanged keeps
    // the cached pixmap.
    if (m_grid == on)
        return;
    m_grid = on;
    // A null pixmap marks the cache as stale, and layer() draws it again at the next paint.
    m_layer = QPixmap();
    update();
}

void LayoutCanvas::setBackground(const QImage &img, const QString &replacement)
{
    m_image = img;
    m_replacement = replacement;
    m_layer = QPixmap();
    update();
}

QRectF LayoutCanvas::box() const { return OverprintLayout::cutie(size(), 10); }

// Places the label to the right of the dot, top edges level. For a selected marker with d = 16 it
// starts at a.x - 8 + 16 + 2, which is 10 px right of the anchor. There is no index check here:
// callers must have tested m_campuri and i.
QRectF LayoutCanvas::labelRect(int i) const
{
    const Overprint::InstantaCamp &c = (*m_campuri)[i];
    const bool sel = i == m_sel;
    const QFontMetricsF &fm = m_metrics[sel];
    const double d = diameter(i);
    const QRectF b = box();
    const QPointF a = b.topLeft() + OverprintLayout::laPixeli(c.xl, c.yl, b.size());
    // Label widths are measured once per text: a drag repaints often.
    const QString text = OverprintLayout::eticheta(c);
    // Each font has its own cache, since the same text is wider in the bold face.
    auto it = m_widths[sel].constFind(text);
    if (it == m_widths[sel].constEnd())
        it = m_widths[sel].insert(text, fm.horizontalAdvance(text));
    return QRectF(a.x() - d / 2 + d + kGap, a.y() - d / 2, *it + 2 * kPadX, fm.height() + 2 * kPadY);
}

// Spans from the dot's left edge to the label's right edge, plus 2 + 13 = 15 px for the × when
// selected. An invalid index gives an empty rectangle, which contains no point and intersects
// nothing.
QRectF LayoutCanvas::markerRect(int i) const
{
    if (!m_campuri || i < 0 || i >= m_campuri->size())
        return {};
    const Overprint::InstantaCamp &c = (*m_campuri)[i];
    const double d = diameter(i);
    const QRectF b = box();
    const QPointF a = b.topLeft() + OverprintLayout::laPixeli(c.xl, c.yl, b.size());
    const QRectF l = labelRect(i);
    double right = l.right();
    if (i == m_sel)
        right += kGap + kDelete;
    return QRectF(a.x() - d / 2, a.y() - d / 2, right - (a.x() - d / 2), std::max(d, l.height()));
}

QRectF LayoutCanvas::deleteRect() const
{
    if (!m_campuri || m_sel < 0 || m_sel >= m_campuri->size())
        return {};
    const QRectF l = labelRect(m_sel);
    return QRectF(l.right() + kGap, l.top() + (l.height() - kDelete) / 2, kDelete, kDelete);
}

std::optional<int> LayoutCanvas::hitTest(const QPointF &pos) const
{
    if (!m_campuri)
        return std::nullopt;
    // A later marker lies above an earlier one.
    for (int i = int(m_campuri->size()) - 1; i >= 0; --i)
        if (markerRect(i).contains(pos))
            return i;
    return std::nullopt;
}

// Returns the cached background and redraws it only when it was dropped or the box has another
// size.
const QPixmap &LayoutCanvas::layer() const
{
    const QRectF b = box();
    if (!m_layer.isNull() && m_layerSize == b.size())
        return m_layer;
    m_layerSize = b.size();
    const qreal dpr = devicePixelRatioF();
    // The pixmap is made in device pixels: a 400 x 280 box at ratio 2 gives 800 x 560. At least 1
    // x 1 is kept because a painter cannot open on a null pixmap.
    m_layer = QPixmap((b.size() * dpr).toSize().expandedTo(QSize(1, 1)));
    m_layer.setDevicePixelRatio(dpr);
    m_layer.fill(AppTheme::divider);
    QPainter p(&m_layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(QPointF(0, 0), b.size());
    if (!m_image.isNull()) {
        p.drawImage(r, m_image);
    } else if (!m_replacement.isEmpty()) {
        p.fillRect(r, AppTheme::white);
        p.setPen(AppTheme::grey);
        p.drawText(r, Qt::AlignCenter, m_replacement);
    }
    if (m_grid)
        OverprintLayout::paintCaroiaj(p, b.size());
    return m_layer;
}

void LayoutCanvas::paintMarker(QPainter &p, int i, const QRectF &b) const
{
    const Overprint::InstantaCamp &c = (*m_campuri)[i];
    const bool sel = i == m_sel;
    const double d = diameter(i);
    const QPointF a = b.topLeft() + OverprintLayout::laPixeli(c.xl, c.yl, b.size());
    // A soft shadow, then the dot with its white border and the move arrows.
    p.setPen(Qt::NoPen);
    QColor shadow(AppTheme::text);
    shadow.setAlphaF(0.25);
    p.setBrush(shadow);
    p.drawEllipse(a + QPointF(0, 1.2), d / 2 + 0.8, d / 2 + 0.8);
    p.setBrush(sel ? AppTheme::error : AppTheme::blue);
    p.setPen(QPen(AppTheme::white, 1.5));
    p.drawEllipse(a, d / 2, d / 2);
    // Half the length of an arrow stroke: 4.4 px in a 16 px dot, about 3 px in an 11 px one, so
    // the cross stays inside the border.
    const double s = 0.55 * d / 2;
    p.setPen(QPen(AppTheme::white, sel ? 1.2 : 0.9));
    p.drawLine(a - QPointF(s, 0), a + QPointF(s, 0));
    p.drawLine(a - QPointF(0, s), a + QPointF(0, s));
    const QRectF l = labelRect(i);
    QColor bg = sel ? AppTheme::error : AppTheme::white;
    bg.setAlphaF(sel ? 0.9 : 0.75);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(l, 3, 3);
    p.setFont(m_fonts[sel]);
    p.setPen(sel ? AppTheme::white : AppTheme::text);
    p.drawText(l.adjusted(kPadX, kPadY, -kPadX, -kPadY), Qt::AlignLeft | Qt::AlignVCenter, OverprintLayout::eticheta(c));
    if (sel) {
        const QRectF x = deleteRect();
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::text);
        p.drawEllipse(x);
        p.setPen(QPen(AppTheme::white, 1.4));
        const QRectF in = x.adjusted(4, 4, -4, -4);
        p.drawLine(in.topLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomLeft());
    }
}

void LayoutCanvas::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRect dirty = e->rect();
    p.fillRect(dirty, AppTheme::divider);
    const QRectF b = box();
    p.drawPixmap(b.topLeft(), layer());
    if (!m_campuri)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // A drag step repaints only around the moved marker: skip the others.
    const QRectF area = QRectF(dirty).adjusted(-kShadow, -kShadow, kShadow, kShadow);
    for (int i = 0; i < m_campuri->size(); ++i)
        if (markerRect(i).intersects(area))
            paintMarker(p, i, b);
}

// toAlignedRect() rounds outwards, so a partly covered pixel at the edge is repainted too.
QRect LayoutCanvas::paintedRect(int i) const
{
    return markerRect(i).adjusted(-kShadow, -kShadow, kShadow, kShadow).toAlignedRect();
}

void LayoutCanvas::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton)
        return;
    // The × is tested before the markers because it lies inside the selected marker's own
    // rectangle and would otherwise start a drag.
    if (m_sel >= 0 && deleteRect().contains(e->position())) {
        Q_EMIT removeRequested(m_sel);
        return;
    }
    const std::optional<int> hit = hitTest(e->position());
    if (!hit)
        return;
    m_drag = *hit;
    m_last = e->position();
    if (m_sel != *hit) {
        m_sel = *hit;
        Q_EMIT selected(*hit);
        update();
    }
}

void LayoutCanvas::mouseMoveEvent(QMouseEvent *e)
{
    // The index is tested again on each move, since the field can be deleted from the keyboard
    // while the button is still down.
    if (m_drag < 0 || !m_campuri || m_drag >= m_campuri->size())
        return;
    const QPointF d = e->position() - m_last;
    m_last = e->position();
    // The old area is taken before the move; joined with the new one it both erases the marker's
    // former place and paints the present one.
    const QRect before = paintedRect(m_drag);
    OverprintLayout::muta((*m_campuri)[m_drag], d.x(), d.y(), box().size());
    Q_EMIT moved(m_drag);
    update(before.united(paintedRect(m_drag)));
}

void LayoutCanvas::mouseReleaseEvent(QMouseEvent *) { m_drag = -1; }

// Qt sends the second press of a double click here instead of to mousePressEvent(), so it starts
// no drag.
void LayoutCanvas::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (const std::optional<int> hit = hitTest(e->position()))
        Q_EMIT previewRequested(*hit);
}

// Arrows only ask for a step; the screen does the move and repaints. Other keys go on to QWidget,
// which leaves them to the parent.
void LayoutCanvas::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
        Q_EMIT nudgeRequested(-0.5, 0);
        return;
    case Qt::Key_Right:
        Q_EMIT nudgeRequested(0.5, 0);
        return;
    case Qt::Key_Up:
        Q_EMIT nudgeRequested(0, -0.5);
        return;
    case Qt::Key_Down:
        Q_EMIT nudgeRequested(0, 0.5);
        return;
    case Qt::Key_Delete:
        if (m_sel >= 0)
            Q_EMIT removeRequested(m_sel);
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void LayoutCanvas::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The cache needs no reset here, as layer() compares the box size itself.
    update();
}
