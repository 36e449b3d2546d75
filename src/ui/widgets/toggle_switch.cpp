/*
 * Draws a checkable button as a sliding switch; a user's click goes out as flipped(), while
 * setQuietly() moves the knob without it.
 */
#include "ui/widgets/toggle_switch.h"

#include "ui/theme.h"

#include <QPainter>
#include <QSignalBlocker>

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
    , m_on(AppTheme::successBright)
    , m_onDisabled(AppTheme::successLight)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    // clicked comes from the user and carries the state after the flip; setChecked does not emit
    // it.
    connect(this, &QAbstractButton::clicked, this, [this](bool on) { emit flipped(on); });
}

void ToggleSwitch::setQuietly(bool on)
{
    // Keeps toggled() silent too, for whoever listens to the base class's signals.
    const QSignalBlocker block(this);
    setChecked(on);
    update();
}

void ToggleSwitch::setOnColors(const QColor &on, const QColor &onDisabled)
{
    m_on = on;
    m_onDisabled = onDisabled;
    update();
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    QColor track = on ? m_on : AppTheme::border;
    if (!isEnabled())
        track = on ? m_onDisabled : AppTheme::divider;
    const QRectF r(2, 4, width() - 4, height() - 8);
    if (hasFocus()) {
        p.setPen(QPen(AppTheme::primaryLight, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), height() / 2.0, height() / 2.0);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const qreal d = height() - 6;
    // At 44 x 24 the knob is 18 wide and sits at x = 3 when off and 44 - 18 - 3 = 23 when on.
    const qreal x = on ? width() - d - 3 : 3;
    p.setBrush(AppTheme::white);
    p.setPen(QPen(AppTheme::border, 1));
    p.drawEllipse(QRectF(x, 3, d, d));
}
