#include "ui/widgets/centred_column.h"

#include "ui/theme.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *centredColumn(QVBoxLayout **column, int maxWidth, const QMargins &margins, int spacing)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(margins);
    auto *inner = new QWidget;
    inner->setMaximumWidth(maxWidth);
    auto *l = new QVBoxLayout(inner);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    // Equal stretches on both sides keep the column in the middle.
    row->addStretch();
    row->addWidget(inner, 1);
    row->addStretch();
    scroll->setWidget(page);
    *column = l;
    return scroll;
}
