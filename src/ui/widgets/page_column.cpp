#include "ui/widgets/page_column.h"

#include "ui/theme.h"

#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout *pageColumn(QWidget *screen)
{
    // A plain QWidget paints a style sheet's background only when asked to.
    screen->setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(screen, "screenBackground");
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QVBoxLayout *pageBody(QWidget *screen, QWidget *appBar, QWidget *bar)
{
    QVBoxLayout *outer = pageColumn(screen);
    outer->addWidget(appBar);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    column->addWidget(bar);
    outer->addWidget(body, 1);
    return column;
}
