#pragma once
// The application's line icons, drawn as vectors so they take any colour
// (white on the app bar and on tiles, blue or grey elsewhere). One registry:
// a module adds the icons only it draws at install (Icons::add).
#include <QColor>
#include <QIcon>
#include <QString>
#include <QPointF>
#include <functional>
#include <initializer_list>

class QLabel;
class QPainter;

namespace Icons {
// Known names: back, home, logout, help, close, eye, eyeOff, mail, attach,
// upload, send, school, download, update, error, check, printer, folder,
// apps, building, pdf, chart, table, savings, calendar, award, verified,
// badge, sharedFolder, person, assignment, login, cancel, document, info;
// and save, filter, gear, book, arrowBack, calendarOff, lock, people, search,
// chevronRight.
// Draws on a 24 x 24 grid, the pen set in the icon's colour, 2 units wide.
using Drawer = std::function<void(QPainter &, const QColor &)>;
// Adds (or replaces) an icon of this name.
void add(const QString &name, Drawer draw);
bool has(const QString &name);
// The strokes drawers are made of, on the grid: a line, and a line through
// the points.
void line(QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2);
void poly(QPainter &p, std::initializer_list<QPointF> points);
// Pictograms more than one module draws under its own name.
void drawPlus(QPainter &p);
void drawPencil(QPainter &p);
void drawBin(QPainter &p);
QIcon icon(const QString &name, const QColor &color, int size = 24);
QPixmap pixmap(const QString &name, const QColor &color, int size = 24);
// A label showing that pixmap.
QLabel *label(const QString &name, const QColor &color, int size = 24);
} // namespace Icons
