#include "ui/widgets/screen_frame.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

ScreenFrame::ScreenFrame(QWidget *bar, bool scroll, int maxWidth, QWidget *parent)
    : QWidget(parent)
    , m_bar(bar)
{
    setObjectName(QStringLiteral("screen"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (bar)
        outer->addWidget(bar);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("screenContent"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(24, 24, 24, 24);
    auto *column = new QWidget;
    m_body = new QVBoxLayout(column);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(16);
    if (maxWidth > 0) {
        column->setMaximumWidth(maxWidth);
        row->addStretch();
        row->addWidget(column, 100);
        row->addStretch();
    } else {
        row->addWidget(column);
    }

    if (scroll) {
        auto *area = new QScrollArea;
        area->setObjectName(QStringLiteral("screenScroll"));
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(content);
        outer->addWidget(area, 1);
    } else {
        outer->addWidget(content, 1);
    }
}
