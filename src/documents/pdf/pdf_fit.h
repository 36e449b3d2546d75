#pragma once
// Blocks that fit themselves to the page: a block laid out at a width of its
// own and scaled down as a whole to the room it gets (never enlarged), a
// column whose foot sits at the bottom of the page whatever stands above it,
// and rows of character boxes (a CNP, a fiscal code) of a given box size.
#include "documents/pdf/pdf_blocks.h"

#include <QSizeF>

namespace pdf {

// Bold italic at `size`.
inline TextStyle boldItalic(qreal size, const QColor &color = QColor(0, 0, 0))
{
    TextStyle s = style(size, true, color);
    s.italic = true;
    return s;
}

// `child` laid out `designWidth` wide (0: the room's width) and drawn scaled
// down so that it fits both the room's width and `maxHeight` (0: the height
// of the page's body); never scaled up, never split. Placed by `align`.
class ScaleDown : public Block {
public:
    BlockPtr child;
    qreal designWidth = 0;
    qreal maxHeight = 0;
    Align align = Align::Center;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// `body` at the top and `foot` at the bottom of whatever remains of the
// page: the room between them is an empty filler. When the two together do
// not fit in what remains, they flow on as a plain column.
class FootOfPage : public Block {
public:
    BlockPtr body;
    BlockPtr foot;
    // `foot` stands in the middle of the room under `body` instead (a
    // notice centred in the space a table would have filled).
    bool middle = false;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// A row: `label` in `labelStyle` (none when empty), then `count` boxes of
// `boxSize` with a `border`, box i holding character i of `text` in
// `charStyle`, centred; boxes past the text stay empty and characters past
// `count` are not shown.
struct CharBoxes {
    QString label;
    TextStyle labelStyle = style(10, true);
    QString text;
    int count = 0;
    QSizeF boxSize{16, 18};
    TextStyle charStyle = style(11);
    Stroke border = Stroke::solid(0.5, QColor(0, 0, 0));
    // Characters of `text` that are blank leave their box empty.
    bool blankAsEmpty = false;
};
BlockPtr charBoxes(const CharBoxes &boxes);

std::shared_ptr<ScaleDown> scaleDown(BlockPtr child, qreal designWidth = 0, qreal maxHeight = 0);
std::shared_ptr<FootOfPage> footOfPage(BlockPtr body, BlockPtr foot);

} // namespace pdf
