/*
 * Turns a frame into a button-like card: a left click or a key press ends in the same clicked()
 * signal, and other keys go on to QFrame.
 */
#include "ui/widgets/tap_card.h"

#include "ui/theme.h"

#include <QKeyEvent>
#include <QMouseEvent>

TapCard::TapCard(QWidget *parent)
    : QFrame(parent)
{
    AppTheme::setRole(this, "card");
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The focus mark comes from the application style (role "card" :focus).
    setAttribute(Qt::WA_StyledBackground, true);
}

void TapCard::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    QFrame::keyPressEvent(e);
}

void TapCard::mouseReleaseEvent(QMouseEvent *e)
{
    // A press that is dragged off the card and released outside does not count.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(e);
}
