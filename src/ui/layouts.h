#pragma once
// The layouts every screen builds: a box with its margins and spacing in
// one call, a plain scroll area and the thin line between parts. A screen's
// own column on the theme's background is pageColumn (widgets/page_column.h).
#include <QMargins>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace Layouts {

// A box on `parent` (may be null: the layout is placed later) with these
// margins and spacing between its items; what is not given keeps the
// style's default.
QVBoxLayout *vbox(QWidget *parent, const QMargins &margins, int spacing);
QVBoxLayout *vbox(QWidget *parent, const QMargins &margins);
QVBoxLayout *vbox(QWidget *parent, int spacing);
QHBoxLayout *hbox(QWidget *parent, const QMargins &margins, int spacing);
QHBoxLayout *hbox(QWidget *parent, const QMargins &margins);
QHBoxLayout *hbox(QWidget *parent, int spacing);
QGridLayout *grid(QWidget *parent, const QMargins &margins, int spacing);
QGridLayout *grid(QWidget *parent, const QMargins &margins);
QGridLayout *grid(QWidget *parent, int spacing);

// A scroll area with no frame that resizes the widget it holds.
QScrollArea *scrollArea(QWidget *parent = nullptr);

// The thin horizontal line between parts of a page (role "divider").
QFrame *divider();

} // namespace Layouts
