#pragma once
// A page that scrolls on the screen's background with its content in one
// column at most so wide, centred: a form or a settings page that should not
// stretch across a wide window.
#include <QMargins>

class QScrollArea;
class QVBoxLayout;

// The scroll area (role "transparent") to put in the screen; `column` gets
// the column's layout (no margins, `spacing` between its items); `margins`
// stand around the column inside the page.
QScrollArea *centredColumn(QVBoxLayout **column, int maxWidth, const QMargins &margins, int spacing);
