// The chip's look comes from its colour alone, so a screen only names the
// colour of each choice.
#include "ui/widgets/choice_chip.h"

#include "ui/theme.h"
#include "ui/widgets/labels.h"

#include <QLabel>

namespace {
QString rgb(const QColor &c) { return c.name(QColor::HexRgb); }
// The alpha runs from 0 to 255: 30 gives a fill about 12 percent opaque.
QString tint(const QColor &c, int alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}
} // namespace

ChoiceChip::ChoiceChip(const QString &text, const QColor &color, bool selected, QWidget *parent)
    : QPushButton(text, parent)
    , m_color(color)
    , m_selected(selected)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Push buttons inside a QDialog are auto-default otherwise, and Enter pressed elsewhere in the
    // dialog could then click a chip.
    setAutoDefault(false);
    setProperty("selected", selected);
    // The look is settled once, here. The class has no setter for the selection or the colour, so
    // a changed choice needs a new chip.
    const QString base = selected ? QStringLiteral("background: %1; color: white; border: 2px solid %1;").arg(rgb(color))
                                  : QStringLiteral("background: %1; color: %2; border: 1px solid %3;")
                                        .arg(tint(color, 30), rgb(color.darker(120)), tint(color, 120));
    // The colours of the chip are filled in after css() has replaced the theme's names, so %1 has
    // to pass through css() untouched.
    setStyleSheet(AppTheme::css(QStringLiteral("ChoiceChip { %1 border-radius: 16px; padding: 6px 16px; font-size: 12pt; "
                                               "font-weight: 600; min-width: 40px; }"
                                               "ChoiceChip:focus { border: 2px solid {text}; }"))
                      .arg(base));
}

QWidget *ChoiceChip::plain(const QString &text, const QColor &color, bool bold)
{
    auto *l = new Label(text);
    // Without this a QLabel guesses the format, and a value that looks like markup would be
    // rendered instead of shown as written.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; padding: 4px 12px; "
                                    "font-size: 11pt; %3 }")
                         .arg(tint(color, 28), rgb(color.darker(110)), bold ? QStringLiteral("font-weight: 700;") : QString()));
    return l;
}
