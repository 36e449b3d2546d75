// The shadow is the shape's alpha blurred by Qt's own blur and filled with
// the colour, as Qt's drop shadow does it. An opaque rounded rectangle's
// shadow is the same at every size away from its corners, so one blurred
// template serves every widget of at least its size; a smaller one gets its
// own (small) blur at each paint.
#include "ui/widgets/soft_shadow.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <qdrawutil.h>

#include <cmath>

SoftShadow::SoftShadow(qreal blurRadius, QPointF offset, QColor color, qreal cornerRadius, QObject *parent)
    : QGraphicsEffect(parent)
    , m_blur(blurRadius)
    , m_offset(offset)
    , m_color(color)
    , m_corner(cornerRadius)
{
    const int reach = int(std::ceil(m_blur));
    // Pad, then the corner and the blur's reach inside the shape (its tail
    // goes on past the radius).
    m_margin = 3 * reach + int(std::ceil(m_corner)) + 2;
    const int side = 2 * (m_margin - reach) + 8;
    m_shapeSize = QSize(side, side);
}

QRectF SoftShadow::boundingRectFor(const QRectF &rect) const
{
    // As QPixmapDropShadowFilter pads it.
    return rect.united(rect.translated(m_offset).adjusted(-m_blur, -m_blur, m_blur, m_blur));
}

// The shape of `size` at (blur, blur) in an image padded by the blur on each
// side, blurred and coloured.
QImage SoftShadow::blurredShape(const QSize &size) const
{
    const int reach = int(std::ceil(m_blur));
    QGraphicsScene scene;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), m_corner, m_corner);
    auto *item = scene.addPath(shape, Qt::NoPen, Qt::black);
    // Qt's blur effect scales its radius by 2.5 before the blur the drop
    // shadow runs unscaled, and the shadow skips the quality pass.
    auto *blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(m_blur / 2.5);
    blur->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    item->setGraphicsEffect(blur);
    const QRectF area(-reach, -reach, size.width() + 2 * reach, size.height() + 2 * reach);
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    scene.render(&p, QRectF(QPointF(0, 0), area.size()), area);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), m_color);
    return image;
}

void SoftShadow::draw(QPainter *painter)
{
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const QSize size = source.size().toSize();
    const int reach = int(std::ceil(m_blur));
    const QRect target =
        QRect(source.topLeft().toPoint(), size).adjusted(-reach, -reach, reach, reach).translated(m_offset.toPoint());
    if (size.width() < m_shapeSize.width() || size.height() < m_shapeSize.height()) {
        painter->drawImage(target.topLeft(), blurredShape(size));
    } else {
        // One template per look, shared by every card through Qt's pixmap cache.
        const QString key = QStringLiteral("velatro-soft-shadow-%1-%2-%3-%4-%5")
                                .arg(m_blur)
                                .arg(m_offset.x())
                                .arg(m_offset.y())
                                .arg(m_color.rgba())
                                .arg(m_corner);
        QPixmap piece;
        if (!QPixmapCache::find(key, &piece)) {
            piece = QPixmap::fromImage(blurredShape(m_shapeSize));
            QPixmapCache::insert(key, piece);
        }
        const QMargins m(m_margin, m_margin, m_margin, m_margin);
        qDrawBorderPixmap(painter, target, m, piece, piece.rect(), m, QTileRules(Qt::StretchTile));
    }
    drawSource(painter);
}
