#pragma once
// The document model: blocks that a document builder puts together
// (paragraphs, stacks, rows, boxes, tables, bar charts, images, barcodes,
// spacers, page breaks). Blocks are immutable once built and may be shared.
#include "documents/pdf/pdf_layout.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace pdf {

class Block {
public:
    virtual ~Block() = default;
    virtual LaidPtr layout(qreal width, LayoutContext &ctx) const = 0;
    // The width the block takes when nothing constrains it.
    virtual qreal naturalWidth(LayoutContext &ctx) const = 0;

    bool keepTogether = false;
    bool keepWithNext = false;

protected:
    LaidPtr finish(std::shared_ptr<Laid> l) const;
};
using BlockPtr = std::shared_ptr<const Block>;

struct Run {
    QString text;
    TextStyle style;
};

// Wrapped text of one or more runs of different styles; "\n" breaks a line.
class Paragraph : public Block {
public:
    std::vector<Run> runs;
    Align align = Align::Left;
    qreal lineSpacing = 1.0; // multiple of the line height
    // > 0: the lines after this many are dropped, without an ellipsis
    // (1 gives a one-line form clipped at the last word that fits).
    int maxLines = 0;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// Children one under the other.
class Stack : public Block {
public:
    std::vector<BlockPtr> children;
    qreal spacing = 0; // between children
    Cross cross = Cross::Stretch;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// Children side by side; a row is not split between pages unless it
// continues: then its children split at the same height (a statement beside
// its badge goes on over the next page, the badge staying with its first lines).
class Row : public Block {
public:
    struct Item {
        BlockPtr block;
        qreal flex = 0;       // > 0: share of the free width; 0: natural width
        qreal fixedWidth = 0; // > 0: exactly this wide
    };
    std::vector<Item> items;
    Spread spread = Spread::Start;
    VAlign valign = VAlign::Top;
    qreal spacing = 0;
    bool continues = false;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// A linear gradient between two colours across a box.
struct Gradient {
    enum class Direction { Vertical, Horizontal, Diagonal }; // top to bottom, left to right, top left to bottom right
    QColor from;
    QColor to;
    Direction direction = Direction::Vertical;
    bool valid() const { return from.isValid() && to.isValid(); }
};

// A soft shadow under a box: its shape widened by `blur` and fading out,
// moved by `offset`.
struct Shadow {
    qreal blur = 0;
    QPointF offset;
    QColor color = QColor(0, 0, 0, 40);
    bool none() const { return blur <= 0 && offset.isNull(); }
};

struct BoxStyle {
    QColor fill; // invalid: no fill; a colour with alpha is translucent
    Stroke border;
    qreal radius = 0;
    QMarginsF padding;
    // Only the bottom side is drawn (an underline under a filled-in value).
    bool bottomOnly = false;
    // The box is at least this tall; the child sits in it by `valign`.
    qreal minHeight = 0;
    VAlign valign = VAlign::Top;
    // Drawn instead of `fill` when valid; each piece of a box split between
    // pages carries the whole gradient.
    Gradient gradient;
    Shadow shadow;
    // > 0: exactly this wide (as far as the room allows); with minHeight and
    // radius at half of it, a disc.
    qreal width = 0;
};

// A child inside padding, an optional fill and a border with rounded
// corners; split between pages, each piece drawn as a closed box.
class Box : public Block {
public:
    BlockPtr child;
    BoxStyle style;
    bool shrinkToContent = false; // natural width instead of the full width
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// Vertical space; dropped when it falls at a page break.
class Spacer : public Block {
public:
    qreal height = 0;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &) const override { return 0; }
};

class PageBreak : public Block {
public:
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &) const override { return 0; }
};

// A full-width horizontal line.
class Rule : public Block {
public:
    Stroke stroke;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &) const override { return 0; }
};

struct Column {
    qreal fixed = 0;      // points
    qreal flex = 0;       // share of what the fixed columns leave
    bool content = false; // as wide as its widest single cell, padding included
    static Column pt(qreal w) { return {w, 0}; }
    static Column share(qreal f) { return {0, f}; }
    static Column fit() { return {0, 0, true}; }
};

struct TableCell {
    BlockPtr content; // null: an empty cell
    int span = 1;
    QColor background; // invalid: the row's
    VAlign valign = VAlign::Top;
};

struct TableRow {
    std::vector<TableCell> cells;
    QColor background; // invalid: the table's stripes
};

struct TableStyle {
    QMarginsF padding{4, 4, 4, 4};
    Stroke outer;
    Stroke innerH;
    Stroke innerV;
    QColor headerBackground;
    std::vector<QColor> stripes; // body rows cycle through these when they have no background

    void grid(const Stroke &s) { outer = innerH = innerV = s; }
};

// Columns of fixed and proportional widths; the header rows come again
// at the top of every page the table continues on; a row taller than the
// room left is split between its cells' lines.
class Table : public Block {
public:
    std::vector<Column> columns;
    std::vector<TableRow> header;
    std::vector<TableRow> rows;
    TableStyle style;
    Align align = Align::Left; // when narrower than the room
    bool repeatHeader = true;
    bool splitRows = true;
    // Rows that carry running totals over a page break: `carryOut` closes
    // every page the table goes on from ("De transportat"), `carryIn` opens
    // the next one, under the repeated header ("Transport"). Each is given
    // how many body rows the earlier pages hold whole. A carried row is one
    // line: it is measured once, given every row, and made with its own
    // numbers when its page is painted.
    std::function<TableRow(size_t rowsBefore)> carryOut;
    std::function<TableRow(size_t rowsBefore)> carryIn;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;

private:
    std::vector<Column> measured(std::vector<Column> cols, LayoutContext &ctx) const;
};

// Columns of bars on a common base line, each with a label above and one
// below; columns too wide for the room are narrowed to fit.
class BarChart : public Block {
public:
    struct Bar {
        QString top;
        QString bottom;
        qreal height = 0; // points
        QColor color;
    };
    std::vector<Bar> bars;
    qreal columnWidth = 20;
    qreal barWidth = 14;
    qreal radius = 2;
    qreal gapAbove = 2; // between the top label and the bar
    qreal gapBelow = 2; // between the bar and the bottom label
    TextStyle topStyle;
    TextStyle bottomStyle;
    Spread spread = Spread::SpaceEvenly;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// A raster image (PNG, JPEG, ...) or an SVG drawing.
class Image : public Block {
public:
    QImage image;
    QByteArray svg;
    qreal width = 0;  // 0: from the height and the aspect ratio, or the room
    qreal height = 0; // 0: from the width and the aspect ratio
    Align align = Align::Left;
    // With both sizes given: the image is drawn as large as fits the
    // width × height box with its proportions kept, at the box's top left
    // (the block stays as tall as the box), instead of stretched to it.
    bool fit = false;
    QSizeF intrinsicSize() const;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// A Code 128 barcode with its text under the bars.
class Barcode : public Block {
public:
    QString data;
    qreal width = 0; // 0: one module per 0.75 pt
    qreal barHeight = 30;
    bool showText = true;
    TextStyle textStyle = style(8);
    qreal textGap = 2;     // between the bars and the text
    qreal totalHeight = 0; // > 0: bars, gap and text together this tall (barHeight ignored)
    Align align = Align::Left;
    // Modules kept clear on each side within the room (a scanner needs ten):
    // the bars narrow until they fit between the two clear zones.
    int quietZone = 0;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// A column of exactly `height` points, never split: `top` from the top and
// `bottom` pinned to the bottom edge, the room between them left empty
// (a card whose footer stands at its foot however long its body).
class FixedHeight : public Block {
public:
    BlockPtr top;
    BlockPtr bottom;
    qreal height = 0;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &ctx) const override;
};

// Blocks at fixed places in an area `height` points tall and as wide as the
// room, painted in order, each over those before it, and clipped to the area
// (a cover page). Never split between pages.
class Layer : public Block {
public:
    struct Item {
        BlockPtr block;
        // Distances from the area's edges; an item with neither left nor
        // right starts at the left, with neither top nor bottom at the top.
        std::optional<qreal> left, top, right, bottom;
        qreal width = 0; // > 0: this wide; else the room between left and right
    };
    std::vector<Item> items;
    qreal height = 0;
    bool clip = true;
    LaidPtr layout(qreal width, LayoutContext &ctx) const override;
    qreal naturalWidth(LayoutContext &) const override { return 0; }
};

// A disc `diameter` wide filled with `fill` (or `gradient` when valid),
// holding `child` in its middle.
std::shared_ptr<Box> disc(qreal diameter, const QColor &fill, BlockPtr child = nullptr, const Gradient &gradient = {});

// Why `data` cannot be drawn as Code 128 (zint's reason), or "" when it can;
// throws documents::MissingPlugin when the barcode plug-in cannot be loaded.
QString code128Problem(const QString &data);

// Builders for the common cases.
std::shared_ptr<Paragraph> text(const QString &text, const TextStyle &style = {}, Align align = Align::Left);
// `text` cut after `maxLines` lines, without an ellipsis.
std::shared_ptr<Paragraph> capped(const QString &text, const TextStyle &style, int maxLines, Align align = Align::Left);
std::shared_ptr<Paragraph> rich(std::vector<Run> runs, Align align = Align::Left);
std::shared_ptr<Stack> stack(std::vector<BlockPtr> children, qreal spacing = 0, Cross cross = Cross::Stretch);
std::shared_ptr<Row> row(std::vector<Row::Item> items, Spread spread = Spread::Start, VAlign valign = VAlign::Top);
std::shared_ptr<Box> box(BlockPtr child, const BoxStyle &style);
BlockPtr spacer(qreal height);
BlockPtr pageBreak();
BlockPtr rule(qreal thickness, const QColor &color);
TableCell cell(const QString &text, const TextStyle &style = {}, Align align = Align::Left);

} // namespace pdf
