#pragma once
// The two passes of the engine. Layout turns a block into a laid block of a
// fixed width whose height is known and which can be split at a page end;
// painting draws a laid block (or a piece of one) at a position. Documents
// lay everything out first, so that the number of pages is known when the
// pages are painted.
#include "documents/pdf/pdf_style.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;

namespace pdf {

// The document's font family and its fallbacks, taken from the fonts the
// system has. Romanian diacritics are in all of them.
class FontSet {
public:
    // Roboto, then Noto Sans, then DejaVu Sans.
    static QStringList defaultCandidates();
    // The first installed candidate becomes the family, the others its
    // fallbacks; throws std::runtime_error when none is installed.
    static FontSet resolve(const QStringList &candidates = defaultCandidates());

    QString family() const { return families_.value(0); }
    QStringList families() const { return families_; }

private:
    QStringList families_;
};

// Text is shaped and drawn at kTextScale times its size, under a painter
// scaled back by as much: glyph advances then match the widths embedded in
// the PDF closely enough for viewers to extract the text as words, and the
// 1/64-pixel rounding of the shaper is lost in the scale.
constexpr qreal kTextScale = 50;

// Fonts and metrics of the text styles in use, made for the output device.
class FontCache {
public:
    FontCache(FontSet fonts, const QPaintDevice *device);
    struct Entry {
        Entry(const QFont &f, const QFontMetricsF &m)
            : font(f)
            , metrics(m)
        {}
        QFont font;            // at kTextScale times the style's size
        QFontMetricsF metrics; // in scaled units
        qreal ascent = 0;      // points
        qreal descent = 0;     // points
        qreal spacing = 0;     // letter spacing, scaled units
        qreal lineHeight() const { return ascent + descent; }
        qreal advance(const QString &t) const { return metrics.horizontalAdvance(t) / kTextScale; }

        // The fast road for one line of one style: glyphs straight from the
        // font's character map, advances cached per glyph (no shaping, so no
        // kerning or ligatures). False when a character is not in the font.
        QRawFont raw;
        quint32 blankGlyph = 0; // the glyph of U+0020, 0 when the font has none
        bool glyphs(const QString &t, QList<quint32> &ids, QList<QPointF> *positions, qreal *width);
        // The advance of a glyph that glyphs() has returned, letter spacing
        // included, in scaled units.
        qreal advanceOf(quint32 id) const { return glyphAdvance_[id] + spacing; }

    private:
        // By glyph id, scaled units; negative until looked up. A face has a
        // few thousand glyphs at most, and every glyph of every line is
        // looked up here: an index beats a hash.
        std::vector<qreal> glyphAdvance_;
    };
    Entry &get(const TextStyle &s);
    const QPaintDevice *device() const { return device_; }
    const FontSet &fonts() const { return fonts_; }

private:
    FontSet fonts_;
    const QPaintDevice *device_;
    // A document uses a handful of styles: a short list compared field by
    // field is cheaper than building a key for every lookup.
    std::vector<std::pair<TextStyle, Entry *>> entries_;
    Entry *last_ = nullptr;
    TextStyle lastStyle_;
    std::vector<std::unique_ptr<Entry>> owned_;
};

struct LayoutContext {
    FontCache *fonts = nullptr;
    // The height of the current section's page body; 0 when not known.
    qreal pageRoom = 0;
};

struct PaintContext {
    QPainter *painter = nullptr;
    FontCache *fonts = nullptr;
    int page = 1; // from 1
    int pageCount = 1;

    // Lines of one font and colour drawn one after the other go out as one
    // glyph run: the writer's cost is per run far more than per glyph. Text
    // keeps its drawing order, so viewers still read it in order.
    // The glyphs are set one after the other by their advances, as
    // FontCache::Entry::glyphs() places them.
    void addGlyphs(FontCache::Entry *font, const QColor &color, QPointF baseline, const QList<quint32> &ids);
    // Draws what is pending; call before text of another kind and at the end of a page.
    void flushText();
    // The painter for lines, fills and images, in page points. Text runs
    // leave the painter in their enlarged space so that runs drawn one after
    // another share it; this sets the page space back only when needed.
    QPainter *shapes();

private:
    bool scaled_ = false; // the painter is in the enlarged text space
    FontCache::Entry *batchFont_ = nullptr;
    QColor batchColor_;
    QList<quint32> batchIds_;
    QList<QPointF> batchPositions_; // scaled page units
};

class Laid;
using LaidPtr = std::shared_ptr<const Laid>;

struct Split {
    LaidPtr head; // what goes on this page; null when nothing fits
    LaidPtr tail; // what is left; null when everything fits
};

class Laid : public std::enable_shared_from_this<Laid> {
public:
    virtual ~Laid() = default;

    qreal width = 0;
    qreal height = 0;
    bool keepTogether = false;   // move whole to the next page rather than split
    bool keepWithNext = false;   // do not end a page after this block
    bool discardAtBreak = false; // spacing that vanishes at the top of a page
    bool forcesBreak = false;    // a page break
    bool containsBreak = false;  // holds a page break somewhere inside

    // Splits so that the head fits `avail`. `atTop` means nothing stands
    // above on the page: then a head must come out, even an overflowing one.
    Split split(qreal avail, bool atTop) const;
    // The smallest head a split can give (the first line, the first row).
    virtual qreal minHead() const { return height; }
    virtual void paint(PaintContext &pc, QPointF at) const = 0;

protected:
    virtual bool splittable() const { return false; }
    virtual Split doSplit(qreal avail, bool atTop) const;
    LaidPtr self() const { return shared_from_this(); }
};

} // namespace pdf
