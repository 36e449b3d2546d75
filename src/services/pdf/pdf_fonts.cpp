// Font resolution and the per-document font cache.
#include "services/pdf/pdf_layout.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPaintDevice>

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
    FontSet set;
    for (const QString &c : candidates) {
        if (QFontDatabase::hasFamily(c))
            set.families_ << c;
    }
    if (set.families_.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Fontul documentului nu a fost găsit (%1).").arg(candidates.join(", ")).toStdString());
    return set;
}

FontCache::FontCache(FontSet fonts, const QPaintDevice *device) : fonts_(std::move(fonts)), device_(device) {}

const FontCache::Entry &FontCache::get(const TextStyle &s)
{
    const QString key = s.family + QLatin1Char('|') + QString::number(s.size, 'g', 6) + QLatin1Char('|')
                        + QLatin1Char(s.bold ? 'b' : '-') + QLatin1Char(s.italic ? 'i' : '-')
                        + QLatin1Char(s.underline ? 'u' : '-');
    if (Entry *e = entries_.value(key))
        return *e;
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
    // Unhinted outlines keep the advances of the design, as a printed page needs.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    QFont resolved = device_ ? QFont(f, device_) : f;
    auto entry = std::make_unique<Entry>(Entry{resolved, device_ ? QFontMetricsF(resolved, device_) : QFontMetricsF(resolved)});
    entry->ascent = entry->metrics.ascent() / kTextScale;
    entry->descent = entry->metrics.descent() / kTextScale;
    Entry *raw = entry.get();
    owned_.push_back(std::move(entry));
    entries_.insert(key, raw);
    return *raw;
}

} // namespace pdf
