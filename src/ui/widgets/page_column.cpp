/*
 * Both functions install the screen's outer layout, pageBody by way of pageColumn, so a screen
 * calls just one of them, once.
 */
#include "ui/widgets/page_column.h"

#include "ui/theme.h"
#include "ui/layouts.h"

#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout *pageColumn(QWidget *screen)
{
    // A plain QWidget paints a style sheet's background only when asked to.
    screen->setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(screen, "screenBackground");
    auto *column = Layouts::vbox(screen, {0, 0, 0, 0}, 0);
    return column;
}

QVBoxLayout *pageBody(QWidget *screen, QWidget *appBar, QWidget *bar)
{
    QVBoxLayout *outer = pageColumn(screen);
    outer->addWidget(appBar);
    auto *body = new QWidget;
    auto *column = Layouts::vbox(body, {16, 12, 16, 12}, 10);
    column->addWidget(bar);
    // The stretch gives the body the height the app bar leaves free.
    outer->addWidget(body, 1);
    return column;
}
