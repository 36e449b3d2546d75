#pragma once
// Colour helpers of the documents: a colour lightened or darkened by scaling
// its HSL lightness (the hue and saturation stay), and a colour made
// translucent for decorations drawn over other fills.
#include <QColor>

#include <algorithm>

namespace pdf {

// `c` with its HSL lightness multiplied by `factor`, kept within 0 and 1.
inline QColor scaledLightness(const QColor &c, qreal factor)
{
    const QColor hsl = c.toHsl();
    const qreal l = std::clamp(hsl.lightnessF() * factor, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l, hsl.alphaF()).toRgb();
}

// `c` at `opacity` (0 transparent, 1 opaque).
inline QColor translucent(const QColor &c, qreal opacity)
{
    QColor t = c;
    t.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return t;
}

} // namespace pdf
