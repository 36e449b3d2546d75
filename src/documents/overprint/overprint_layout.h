#pragma once
// The arithmetic of the form-layout editor, kept free of widgets so that it
// is tested headless and shared by the canvas and its benchmark: millimetres
// on the landscape A4 page against pixels of the canvas box, moves clamped
// to the page and rounded at every step, what the style sliders show for a
// stored value, the chips' filter and counter, and the save list.
#include "core/json/json_read.h"
#include "documents/overprint/overprint.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace OverprintLayout {

inline constexpr double pageW = 297.0;
inline constexpr double pageH = 210.0;

// `v` written with `decimals` decimals, the nearest such value and a half
// upwards (6.5 becomes 7), read back as a number.
double rotunjit(double v, int decimals);

// The largest box of the page's proportions centred in `area` less `margin`
// on every side.
QRectF cutie(const QSizeF &area, double margin = 10);
// A page point (mm) in pixels from the box's top left corner, and back.
QPointF laPixeli(double xl, double yl, const QSizeF &box);
QPointF laMm(const QPointF &px, const QSizeF &box);

// A drag movement of (dx, dy) pixels in a box of `box` pixels: the position
// moved by as many millimetres, kept on the page, rounded to 0.1 mm.
void muta(Overprint::InstantaCamp &c, double dxPx, double dyPx, const QSizeF &box);
// One press of the nudge pad: a step in millimetres, likewise kept and rounded.
void impinge(Overprint::InstantaCamp &c, double sxMm, double syMm);

// What the style sliders stand at and show. The slider is held inside its
// range while the stored value stays as it is until the slider moves.
struct Slider {
    double min, max;
    int divisions;
    double position; // where the handle stands
    QString label;   // the handle's label
    QString value;   // the text after the slider
};
Slider marime(const Overprint::InstantaCamp &c);
Slider latime(const Overprint::InstantaCamp &c);
Slider pasCasete(const Overprint::InstantaCamp &c);
// A slider position turned into the stored value.
double marimeDin(double position);
double latimeDin(double position);
double pasDin(double position);

bool esteCasete(const Overprint::InstantaCamp &c);

// The chips: a type passes an empty filter, or one its label or its key
// contains (both lower-cased; the filter is lower-cased by the caller).
bool trece(const Overprint::TipCamp &t, const QString &filtruLower);
QList<int> filtrate(const QList<Overprint::TipCamp> &tipuri, const QString &filtruLower);
QString contor(int tipuri, int plasate);

// The placed fields as the save sends them (nine keys each, in order).
json::array deSalvat(const QList<Overprint::InstantaCamp> &campuri);

// The marker's label: the placement's label, else its key.
QString eticheta(const Overprint::InstantaCamp &c);

// The 10 mm grid over a box of the page's proportions (origin at the box's
// top left): thin lines every 10 mm, thick labelled ones every 50 mm. It
// depends on the box size only.
void paintCaroiaj(QPainter &p, const QSizeF &box);

} // namespace OverprintLayout
