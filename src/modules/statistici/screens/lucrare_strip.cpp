// See lucrare_strip.h.
#include "modules/statistici/screens/lucrare_strip.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

// The strip gets its object name before the stylesheet, whose QFrame#name selector limits the
// background and rounding to it; a bare QFrame rule would also reach child labels, since QLabel
// derives from QFrame.
QHBoxLayout *LucrareStrip::dress(QFrame *strip, const QString &objectName, const QString &colour, const QString &icon,
                                 const QMargins &margins)
{
    strip->setObjectName(objectName);
    strip->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#%1 { background: {%2}; border-radius: 6px; }").arg(objectName, colour)));
    auto *row = Layouts::hbox(strip, {margins});
    auto *mark = Icons::label(icon, Qt::white, 18);
    row->addWidget(mark);
    return row;
}
