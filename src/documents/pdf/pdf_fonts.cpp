// Font resolution and the per-document font cache.
#include "documents/pdf/pdf_layout.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPaintDevice>

#include <algorithm>
#include <stdexcept>

namespace pdf {

QSizeF PageSetup::pageSize() const
{
    // A4 in points; QPageSize rounds to whole points, the documents lay out on the exact size.
    const QSizeF a4(595.28, 841.89);
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

QStringList FontSet::defaultCandidates()
{
    return {QStringLiteral("Roboto"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")};
}

FontSet FontSet::resolve(const QStringList &candidates)
{
    // The font database needs the GUI application; without it every query would abort.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw std::runtime_error("Fontul documentului nu poate fi încărcat fără aplicația grafică.");
    // Asking the font database costs a fontconfig round per family; a class's
    // record books ask for the same families dozens of times in a row. Only a
    // found set is kept, so that a font installed later is still looked for.
    static QMutex lock;
    static QHash<QStringList, QStringList> found;
    {
        QMutexLocker locked(&lock);
        const auto it = found.constFind(candidates);
        if (it != found.constEnd()) {
            FontSet set;
            set.families_ = *it;
            return set;
        }
    }
    FontSet set;
    for (const QString &c : candidates) {
        if (QFontDatabase::hasFamily(c))
            set.families_ << c;
    }
    if (!set.families_.isEmpty()) {
        QMutexLocker locked(&lock);
        found.insert(candidates, set.families_);
    }
    if (set.families_.isEmpty())
        throw std::runtime_error(QStringLiteral("Fontul documentului nu a fost găsit (%1).").arg(candidates.join(", ")).toStdString());
    return set;
}

FontCache::FontCache(FontSet fonts, const QPaintDevice *device)
    : fonts_(std::move(fonts))
    , device_(device)
{}

FontCache::Entry &FontCache::get(const TextStyle &s)
{
    // Most lookups ask again for the style just asked for.
    auto same = [&s](const TextStyle &t) {
        return t.size == s.size && t.bold == s.bold && t.italic == s.italic && t.underline == s.underline
               && t.family == s.family && t.letterSpacing == s.letterSpacing;
    };
    if (last_ && same(lastStyle_))
        return *last_;
    for (const auto &[style, e] : entries_) {
        if (same(style)) {
            last_ = e;
            lastStyle_ = s;
            return *e;
        }
    }
    QFont f;
    QStringList families = fonts_.families();
    if (!s.family.isEmpty())
        families.prepend(s.family);
    f.setFamilies(families);
    f.setPointSizeF(s.size * kTextScale);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setKerning(true);
    if (s.letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, s.letterSpacing * kTextScale);
    // Unhinted outlines keep the advances of the design, as a printed page needs.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    QFont resolved = device_ ? QFont(f, device_) : f;
    auto entry = std::make_unique<Entry>(resolved, device_ ? QFontMetricsF(resolved, device_) : QFontMetricsF(resolved));
    entry->raw = QRawFont::fromFont(resolved);
    if (entry->raw.isValid())
        entry->blankGlyph = entry->raw.glyphIndexesForString(QStringLiteral(" ")).value(0);
    entry->ascent = entry->metrics.ascent() / kTextScale;
    entry->descent = entry->metrics.descent() / kTextScale;
    entry->spacing = s.letterSpacing * kTextScale;
    Entry *raw = entry.get();
    owned_.push_back(std::move(entry));
    entries_.emplace_back(s, raw);
    last_ = raw;
    lastStyle_ = s;
    return *raw;
}

bool FontCache::Entry::glyphs(const QString &t, QList<quint32> &ids, QList<QPointF> *positions, qreal *width)
{
    if (!raw.isValid())
        return false;
    ids = raw.glyphIndexesForString(t);
    if (ids.size() != t.size())
        return false; // surrogate pairs and the like go through the shaper
    quint32 top = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QChar c = t.at(i);
        if (ids[i] == 0 || c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Other_Control)
            return false;
        top = std::max(top, ids[i]);
    }
    if (top >= glyphAdvance_.size())
        glyphAdvance_.resize(size_t(top) + 1, -1);
    QList<quint32> missing;
    for (quint32 id : std::as_const(ids)) {
        if (glyphAdvance_[id] < 0) {
            missing << id;
            glyphAdvance_[id] = 0; // asked once even when the line repeats it
        }
    }
    if (!missing.isEmpty()) {
        const QList<QPointF> adv = raw.advancesForGlyphIndexes(missing, QRawFont::UseDesignMetrics);
        for (qsizetype i = 0; i < missing.size(); ++i)
            glyphAdvance_[missing[i]] = adv.value(i).x();
    }
    qreal x = 0;
    if (positions)
        positions->resize(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (positions)
            (*positions)[i] = QPointF(x, 0);
        x += glyphAdvance_[ids[i]] + spacing;
    }
    if (width)
        *width = x / kTextScale;
    return true;
}

} // namespace pdf
