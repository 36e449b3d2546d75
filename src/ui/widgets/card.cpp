#include "ui/widgets/card.h"

#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>

Card::Card(QWidget *parent, int padding)
    : QFrame(parent)
    , m_body(new QVBoxLayout(this))
{
    setProperty("role", QStringLiteral("card"));
    m_body->setContentsMargins(padding, padding, padding, padding);
    m_body->setSpacing(10);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(14);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);
}
