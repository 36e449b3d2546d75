#pragma once
// The application's line icons, drawn as vectors so they take any colour
// (white on the app bar and on tiles, blue or grey elsewhere).
#include <QColor>
#include <QIcon>
#include <QString>

namespace Icons {
// Known names: back, home, logout, help, close, eye, eyeOff, mail, attach,
// upload, send, school, download, update, error, check, printer, folder,
// apps, building, pdf, chart, table, savings, calendar, award, verified,
// badge, sharedFolder, person, assignment, login, cancel, document, info.
QIcon icon(const QString &name, const QColor &color, int size = 24);
QPixmap pixmap(const QString &name, const QColor &color, int size = 24);
} // namespace Icons
