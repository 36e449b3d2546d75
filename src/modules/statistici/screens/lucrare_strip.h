#pragma once
// The coloured strips the work screens put above their content (an error,
// a locked work): rounded, in one of the theme's colours, a white icon first.
#include <QMargins>
#include <QString>

class QFrame;
class QHBoxLayout;

namespace LucrareStrip {
// Dresses `strip` (named `objectName`, its background the theme colour
// `colour`) and hands back its row, the icon already in it.
QHBoxLayout *dress(QFrame *strip, const QString &objectName, const QString &colour, const QString &icon, const QMargins &margins);
} // namespace LucrareStrip
