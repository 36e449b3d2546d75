#include "ui/widgets/card.h"

#include "ui/theme.h"
#include "ui/widgets/soft_shadow.h"

#include <QVBoxLayout>

Card::Card(QWidget *parent, int padding)
    : QFrame(parent)
    , m_body(new QVBoxLayout(this))
{
    AppTheme::setRole(this, "card");
    m_body->setContentsMargins(padding, padding, padding, padding);
    m_body->setSpacing(10);
    // The corner is the card role's border radius (theme.cpp).
    setGraphicsEffect(new SoftShadow(14, QPointF(0, 2), QColor(0, 0, 0, 40), 8, this));
}
