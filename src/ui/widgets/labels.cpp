/*
 * Heights of wrapping labels are served from a small cache: heightForWidth compares a snapshot of
 * the label's settings with the one its stored heights belong to, and lets QLabel lay the text out
 * when the settings or the width are new. The two state labels are built on plainLabel, so their
 * text is not read as markup either. Labels are made without a parent, so the caller has to place
 * them in a layout or widget that owns them.
 */
#include "ui/widgets/labels.h"

#include "ui/theme.h"

#include <QStringList>

#include <algorithm>

Label::Measured Label::measured() const
{
    // A setting that can alter the wrapped height belongs in this snapshot; one left out would let
    // an old height be returned after it changed.
    return {text(),
            font(),
            contentsMargins(),
            minimumSize(),
            maximumSize(),
            int(alignment()),
            margin(),
            indent(),
            frameWidth(),
            int(layoutDirection()),
            int(textFormat()),
            int(textInteractionFlags()),
            logicalDpiY(),
            wordWrap()};
}

int Label::heightForWidth(int width) const
{
    // Only a wrapping text is worth remembering; pictures, movies and single lines are quick.
    if (!wordWrap() || !pixmap().isNull() || !picture().isNull() || movie())
        return QLabel::heightForWidth(width);
    Measured now = measured();
    if (!(now == m_for)) {
        m_for = std::move(now);
        // Emptying the widths is enough: a height is read only through its matching width.
        std::fill(std::begin(m_width), std::end(m_width), -1);
    }
    for (int k = 0; k < kWidths; ++k)
        if (m_width[k] == width)
            return m_height[k];
    const int h = QLabel::heightForWidth(width);
    // The slots form a ring: widths 300, 310, 320 and 330 fill slots 0 to 3, and 340 then
    // overwrites 300, the oldest.
    m_width[m_next] = width;
    m_height[m_next] = h;
    m_next = (m_next + 1) % kWidths;
    return h;
}

QLabel *plainLabel(const QString &text, const QString &style, const QString &name)
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QLabel *emptyStateLabel(const QString &text, const QString &name)
{
    QLabel *l = plainLabel(text, QString(), name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    AppTheme::setRole(l, "emptyState");
    return l;
}

QLabel *errorStateLabel(const QString &objectName)
{
    QLabel *l = plainLabel(QString(), QString(), objectName);
    AppTheme::setRole(l, "errorState");
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QFont emojiFont(const QFont &base, qreal pointSize)
{
    QFont f = base;
    QStringList families = f.families();
    // The insert at 1 needs an entry before it; families A, B become A, Noto Color Emoji, B.
    if (families.isEmpty())
        families << f.family();
    // Right after the text's own family: the later fallbacks draw some emoji
    // in black and white.
    families.insert(1, QStringLiteral("Noto Color Emoji"));
    f.setFamilies(families);
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    return f;
}
