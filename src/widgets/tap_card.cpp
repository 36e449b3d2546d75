/*
 * A frame that emits clicked() when the left button is released inside its bounds; a release
 * outside them is ignored.
 */
#include "widgets/tap_card.h"

#include <QMouseEvent>

TapCard::TapCard(QWidget *parent)
    : QFrame(parent)
{
    setProperty("role", QStringLiteral("card"));
    setCursor(Qt::PointingHandCursor);
}

void TapCard::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(e);
}
