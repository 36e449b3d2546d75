#pragma once
// Plain values shared by every document: text styles, lines, alignments and
// the A4 page set-up. Sizes are in PDF points (1/72 inch).
#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>

namespace pdf {

struct TextStyle {
    qreal size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = QColor(0, 0, 0);
    QString family; // empty: the document's font
    // Points the run's baseline moves up (a raised run) or, negative, down
    // (a lowered run); the paragraph's lines grow to hold it.
    qreal rise = 0;
    // Extra points after every character (spaced-out capitals).
    qreal letterSpacing = 0;

    TextStyle sized(qreal s) const
    {
        auto t = *this;
        t.size = s;
        return t;
    }
    TextStyle italicised(bool i = true) const
    {
        auto t = *this;
        t.italic = i;
        return t;
    }
    TextStyle risen(qreal r) const
    {
        auto t = *this;
        t.rise = r;
        return t;
    }
    TextStyle spaced(qreal ls) const
    {
        auto t = *this;
        t.letterSpacing = ls;
        return t;
    }
};

// Shorthand: `style(9, true, grey)`.
inline TextStyle style(qreal size, bool bold = false, const QColor &color = QColor(0, 0, 0))
{
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    return s;
}

enum class Align { Left, Center, Right, Justify };
enum class VAlign { Top, Middle, Bottom };
// How free width is shared out among the children of a row.
enum class Spread { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
// How a stack places children narrower than itself.
enum class Cross { Stretch, Start, Center, End };

// A stroke: none when its width is 0.
struct Stroke {
    qreal width = 0;
    QColor color = QColor(0, 0, 0);
    bool dashed = false;
    // A dashed stroke's dash and gap in points; 0 keeps the pen's own pattern.
    qreal dashLength = 0;
    qreal dashGap = 0;

    bool none() const { return width <= 0; }
    static Stroke solid(qreal w, const QColor &c) { return {w, c, false}; }
    static Stroke dash(qreal w, const QColor &c) { return {w, c, true}; }
    static Stroke dash(qreal w, const QColor &c, qreal length, qreal gap) { return {w, c, true, length, gap}; }
};

struct PageSetup {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{40, 40, 40, 40};

    static PageSetup a4Portrait(qreal margin) { return {QPageLayout::Portrait, {margin, margin, margin, margin}}; }
    static PageSetup a4Landscape(qreal margin) { return {QPageLayout::Landscape, {margin, margin, margin, margin}}; }
    // Full page in points, the orientation applied.
    QSizeF pageSize() const;
};

} // namespace pdf
