// See overprint_layout.h. Rounding works on the exact binary value (a long
// double product), so 0.15 — stored just below a half — rounds down, as
// writing the number with one decimal would, while a true half rounds up.
#include "documents/overprint/overprint_layout.h"

#include "core/text/format_ro.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace OverprintLayout {

double rotunjit(double v, int decimals)
{
    // Infinity and NaN become 0, so that neither reaches a stored position or the saved JSON.
    if (!std::isfinite(v))
        return 0;
    long double p = 1;
    for (int i = 0; i < decimals; ++i)
        p *= 10;
    // Adding a half and taking the floor sends halves upwards for negative values too: 6.5 gives 7
    // and -2.5 gives -2.
    const long double n = std::floor(static_cast<long double>(v) * p + 0.5L);
    const double out = double(n / p);
    return out == 0 ? 0.0 : out; // no "-0.0" on the wire
}

QRectF cutie(const QSizeF &area, double margin)
{
    const double w = std::max(0.0, area.width() - 2 * margin);
    const double h = std::max(0.0, area.height() - 2 * margin);
    // The box first takes the full width and falls back to the full height if that is too tall. An
    // area of 614 x 300 with margin 10 leaves 594 x 280; full width would need a height of 420, so
    // the box becomes 396 x 280 at (109, 10).
    double bw = w, bh = w * pageH / pageW;
    if (bh > h) {
        bh = h;
        bw = h * pageW / pageH;
    }
    return QRectF((area.width() - bw) / 2, (area.height() - bh) / 2, bw, bh);
}

QPointF laPixeli(double xl, double yl, const QSizeF &box)
{
    return {xl * box.width() / pageW, yl * box.height() / pageH};
}

QPointF laMm(const QPointF &px, const QSizeF &box)
{
    // cutie() returns an empty box when the area is no larger than its margins; dividing by its
    // sides would then fail.
    if (box.isEmpty())
        return {};
    return {px.x() * pageW / box.width(), px.y() * pageH / box.height()};
}

// In a box of 594 x 420 pixels one millimetre is 2 pixels, so a drag of 5 pixels moves the field
// 2.5 mm. An empty box leaves the field where it was.
void muta(Overprint::InstantaCamp &c, double dxPx, double dyPx, const QSizeF &box)
{
    if (box.isEmpty())
        return;
    // Clamping comes before rounding; as both page limits are whole millimetres, rounding cannot
    // push the point off the page.
    c.xl = rotunjit(std::clamp(c.xl + dxPx * pageW / box.width(), 0.0, pageW), 1);
    c.yl = rotunjit(std::clamp(c.yl + dyPx * pageH / box.height(), 0.0, pageH), 1);
}

void impinge(Overprint::InstantaCamp &c, double sxMm, double syMm)
{
    c.xl = rotunjit(std::clamp(c.xl + sxMm, 0.0, pageW), 1);
    c.yl = rotunjit(std::clamp(c.yl + syMm, 0.0, pageH), 1);
}

namespace {
QString fix(double v, int d) { return QString::number(v, 'f', d); }
} // namespace

Slider marime(const Overprint::InstantaCamp &c)
{
    // The texts use the stored size, not the clamped one: a size of 30 puts the handle at 22 and
    // still reads "30 pt".
    return {6, 22, 32, std::clamp(c.size, 6.0, 22.0), fix(c.size, 0), fix(c.size, 0) + QStringLiteral(" pt")};
}

Slider latime(const Overprint::InstantaCamp &c)
{
    // A stored width of 0 means no limit, so it is shown in words and as a sign instead of as "0
    // mm".
    const bool none = c.maxw == 0;
    return {0,
            150,
            150,
            std::clamp(c.maxw, 0.0, 150.0),
            none ? QStringLiteral("fără limită") : fix(c.maxw, 0),
            none ? QStringLiteral("∞") : fix(c.maxw, 0) + QStringLiteral(" mm")};
}

Slider pasCasete(const Overprint::InstantaCamp &c)
{
    // A pitch of 0 lies outside the range, and the handle then rests at 6 and not at the lower
    // end, while the texts show the stored 0.0. The 90 divisions are steps of 0.1 mm, the
    // precision pasDin() keeps.
    const double at = c.pitch == 0 ? 6.0 : std::clamp(c.pitch, 3.0, 12.0);
    return {3, 12, 90, at, fix(c.pitch, 1), fix(c.pitch, 1) + QStringLiteral(" mm")};
}

double marimeDin(double position) { return rotunjit(position, 0); }
double latimeDin(double position) { return rotunjit(position, 0); }
double pasDin(double position) { return rotunjit(position, 1); }

bool esteCasete(const Overprint::InstantaCamp &c) { return c.tip == QLatin1String("boxes"); }

bool trece(const Overprint::TipCamp &t, const QString &filtruLower)
{
    return filtruLower.isEmpty() || t.eticheta.toLower().contains(filtruLower) || t.camp.toLower().contains(filtruLower);
}

// Returns positions in `tipuri`, so a chip can be traced back to its type.
QList<int> filtrate(const QList<Overprint::TipCamp> &tipuri, const QString &filtruLower)
{
    QList<int> out;
    for (int i = 0; i < tipuri.size(); ++i)
        if (trece(tipuri[i], filtruLower))
            out << i;
    return out;
}

QString contor(int tipuri, int plasate)
{
    return FormatRo::count(tipuri, QStringLiteral("câmp disponibil"), QStringLiteral("câmpuri disponibile"))
           + QStringLiteral(" · ")
           + FormatRo::count(plasate, QStringLiteral("plasat pe tipizat"), QStringLiteral("plasate pe tipizat"));
}

json::array deSalvat(const QList<Overprint::InstantaCamp> &campuri)
{
    json::array out;
    for (const Overprint::InstantaCamp &c : campuri)
        out.emplace_back(c.toSaveJson());
    return out;
}

QString eticheta(const Overprint::InstantaCamp &c) { return c.eticheta.isEmpty() ? c.camp : c.eticheta; }

void paintCaroiaj(QPainter &p, const QSizeF &box)
{
    const QColor thick(0x3C, 0x5A, 0xC8), thin(0xB0, 0xC8, 0xF0);
    const QPen thickPen(thick, 1.2), thinPen(thin, 0.6);
    // Pixels per millimetre on each axis; the lines below are counted in millimetres and scaled by
    // these.
    const double kx = box.width() / pageW, ky = box.height() / pageH;
    p.save();
    // The last vertical line is at 290, since the page's 297 mm is no multiple of ten; the
    // horizontal ones reach the lower edge at 210.
    for (int x = 0; x <= 290; x += 10) {
        p.setPen(x % 50 == 0 ? thickPen : thinPen);
        p.drawLine(QPointF(x * kx, 0), QPointF(x * kx, box.height()));
    }
    for (int y = 0; y <= 210; y += 10) {
        p.setPen(y % 50 == 0 ? thickPen : thinPen);
        p.drawLine(QPointF(0, y * ky), QPointF(box.width(), y * ky));
    }
    QFont f = p.font();
    f.setPointSizeF(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(thick);
    // drawText() places the baseline, so adding the ascent sets the top of the digits one pixel
    // below the line.
    const double ascent = QFontMetricsF(f).ascent();
    // Labels start at 50, which leaves the corner, where both scales would write 0, empty.
    for (int x = 50; x <= 290; x += 50)
        p.drawText(QPointF(x * kx + 1, 1 + ascent), QString::number(x));
    for (int y = 50; y <= 210; y += 50)
        p.drawText(QPointF(1, y * ky + 1 + ascent), QString::number(y));
    // Gives the caller back its own pen and font.
    p.restore();
}

} // namespace OverprintLayout
