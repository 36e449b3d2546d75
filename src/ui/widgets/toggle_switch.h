#pragma once
// An on/off switch, and the habit of a switch that saves at once: it moves
// when the user flips it, before the server answers, and the screen moves
// it back (quietly, without a new flip) when the save fails.
#include <QAbstractButton>
#include <QColor>

class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {44, 24}; }
    // Sets the position without `flipped` (a revert, a redraw).
    void setQuietly(bool on);
    // The track's colour when on (green by default; a switch whose "on"
    // means a restriction takes a warning colour) and when on but disabled.
    void setOnColors(const QColor &on, const QColor &onDisabled);

Q_SIGNALS:
    // The user flipped it (click, Space); the switch already shows `on`.
    void flipped(bool on);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_on;
    QColor m_onDisabled;
};
