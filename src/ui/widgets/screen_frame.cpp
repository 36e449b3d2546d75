/*
 * Builds a screen as a vertical stack: the optional bar on top, then a padded content widget
 * holding one column whose layout is what body() hands out for filling. The bar stays outside the
 * scroll area, so it remains in place while the content moves.
 */
#include "ui/widgets/screen_frame.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

ScreenFrame::ScreenFrame(QWidget *bar, bool scroll, int maxWidth, QWidget *parent)
    : QWidget(parent)
    , m_bar(bar)
{
    setObjectName(QStringLiteral("screen"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    if (bar)
        outer->addWidget(bar);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("screenContent"));
    auto *row = Layouts::hbox(content, {24, 24, 24, 24});
    auto *column = new QWidget;
    m_body = Layouts::vbox(column, {0, 0, 0, 0}, 16);
    if (maxWidth > 0) {
        column->setMaximumWidth(maxWidth);
        row->addStretch();
        // The column grows first, up to its maximum, and only the leftover goes to the stretches:
        // with maxWidth 600 a wider window leaves equal margins.
        row->addWidget(column, 100);
        row->addStretch();
    } else {
        row->addWidget(column);
    }

    if (scroll) {
        auto *area = Layouts::scrollArea();
        area->setObjectName(QStringLiteral("screenScroll"));
        area->setWidget(content);
        outer->addWidget(area, 1);
    } else {
        outer->addWidget(content, 1);
    }
}
