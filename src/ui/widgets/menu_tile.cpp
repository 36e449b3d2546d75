/*
 * Builds a menu tile of fixed height and lets a style sheet of its own carry the colour and
 * caption size. restyle writes that sheet from the caption and the enabled state, once in the
 * constructor and again at each change of that state.
 */
#include "ui/widgets/menu_tile.h"

#include "ui/icons.h"
#include "ui/theme.h"

#include <QEvent>

MenuTile::MenuTile(const QString &label, const QString &icon, const QColor &color, QWidget *parent)
    : QToolButton(parent)
    , m_label(label)
    , m_color(color)
{
    AppTheme::setRole(this, "tile");
    // A lone "&" would turn into a keyboard mnemonic.
    setText(QString(label).replace(u'&', QStringLiteral("&&")));
    setIcon(Icons::icon(icon, Qt::white, 40));
    setIconSize(QSize(40, 40));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Equal shares of the row, whatever the caption's length.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMinimumWidth(120);
    setFixedHeight(120);
    setCursor(Qt::PointingHandCursor);
    restyle();
}

void MenuTile::changeEvent(QEvent *e)
{
    QToolButton::changeEvent(e);
    // Setting a style sheet sends change events too, so restyling on every event would call itself
    // again.
    if (e->type() == QEvent::EnabledChange)
        restyle();
}

void MenuTile::restyle()
{
    // Long captions get a smaller font rather than an ellipsis.
    qsizetype longest = 0;
    // Each line counts by itself: two lines of 20 characters keep the normal size, while one of 31
    // gets 11pt.
    for (const QString &line : m_label.split(u'\n'))
        longest = qMax(longest, line.size());
    const QString font = longest > 30 ? QStringLiteral("font-size: 11pt;") : QString();
    if (isEnabled()) {
        setStyleSheet(QStringLiteral("QToolButton { background: %1; %3 } QToolButton:hover { background: %2; }")
                          .arg(m_color.name(), m_color.lighter(112).name(), font));
        setCursor(Qt::PointingHandCursor);
    } else {
        // No background is set here, so a disabled tile drops its own colour.
        setStyleSheet(font.isEmpty() ? QString() : QStringLiteral("QToolButton { %1 }").arg(font));
        setCursor(Qt::ArrowCursor);
    }
}
