/*
 * Draws two waiting indicators by hand, each advanced by its own timer that moves a counter and
 * asks for a repaint. Painting only reads that counter. The timers run between show and hide
 * events, so an indicator on a hidden page costs no wakeups and resumes where it stopped.
 */
#include "ui/widgets/spinner.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

QWidget *spinnerPage(int diameter)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addStretch();
    v->addWidget(new Spinner(diameter), 0, Qt::AlignHCenter);
    v->addStretch();
    return w;
}

Spinner::Spinner(int diameter, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_color(color)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(diameter, diameter);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // 6 degrees every 16 ms is 60 ticks a turn, about one second.
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A tenth of the diameter, at least 2.5: 36 gives 3.6, 20 gives 2.5.
    const qreal w = qMax(2.5, m_diameter / 10.0);
    QPen pen(m_color, w, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // Inset by the pen's width so the stroke and its round caps are not clipped.
    const QRectF r = QRectF(rect()).adjusted(w, w, -w, -w);
    // Qt counts arcs in sixteenths of a degree, counterclockwise; the negated start turns the
    // 270-degree arc clockwise.
    p.drawArc(r, -m_angle * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent *) { m_timer->start(); }
void Spinner::hideEvent(QHideEvent *) { m_timer->stop(); }

PulsingDots::PulsingDots(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("pulsingDots"));
    setMinimumHeight(40);
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % 36;
        update();
    });
}

void PulsingDots::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF c = QRectF(rect()).center();
    for (int i = 0; i < 3; ++i) {
        // Each dot trails the one to its left by 6 steps; adding 36 keeps the value positive:
        // phase 0 gives 0, 30 and 24.
        const int ph = (m_phase + 36 - i * 6) % 36;
        // Rises from 0 to 1 at step 18 and falls back: steps 9 and 27 both give 0.5.
        const qreal t = ph < 18 ? ph / 18.0 : (36 - ph) / 18.0;
        QColor col(0x15, 0x65, 0xC0);
        col.setAlphaF(0.35 + 0.65 * t);
        p.setBrush(col);
        const qreal rad = 4 + 2.5 * t;
        p.drawEllipse(QPointF(c.x() + (i - 1) * 20, c.y()), rad, rad);
    }
}

void PulsingDots::showEvent(QShowEvent *) { m_timer->start(); }
void PulsingDots::hideEvent(QHideEvent *) { m_timer->stop(); }
