/*
 * Nests a width-limited column in a row on a scroll area's page and returns the column's layout
 * through a pointer that must not be null.
 */
#include "ui/widgets/centred_column.h"

#include "ui/theme.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *centredColumn(QVBoxLayout **column, int maxWidth, const QMargins &margins, int spacing)
{
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    auto *row = Layouts::hbox(page, {margins});
    auto *inner = new QWidget;
    inner->setMaximumWidth(maxWidth);
    auto *l = Layouts::vbox(inner, {0, 0, 0, 0}, spacing);
    // Equal stretches on both sides keep the column in the middle.
    row->addStretch();
    // The spacers have factor 0, so the column grows first, up to its maximum. A row 1000 wide
    // with a maximum of 600 leaves 200 on each side.
    row->addWidget(inner, 1);
    row->addStretch();
    scroll->setWidget(page);
    *column = l;
    return scroll;
}
