#pragma once
// Line icons the shared set lacks, drawn the same way (any colour, any size):
// "save" (a floppy disk), "filter" (a funnel), "gear", "book", "arrowBack",
// "calendarOff" (an absence mark).
#include <QColor>
#include <QIcon>
#include <QString>

namespace ExtraIcons {
QIcon icon(const QString &name, const QColor &color, int size = 24);
QPixmap pixmap(const QString &name, const QColor &color, int size = 24);
} // namespace ExtraIcons
