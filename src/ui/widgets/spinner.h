#pragma once
// A turning progress circle.
#include <QColor>
#include <QWidget>

class QTimer;

class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diameter = 36, QColor color = QColor(0x15, 0x65, 0xC0), QWidget *parent = nullptr);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    int m_diameter;
    QColor m_color;
    int m_angle = 0;
    QTimer *m_timer;
};

// A page with a progress circle of `diameter` in its middle: a stacked
// body's face while it loads.
QWidget *spinnerPage(int diameter = 32);

// Three pulsing dots, in place of a button while it works.
class PulsingDots : public QWidget {
    Q_OBJECT
public:
    explicit PulsingDots(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {120, 40}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    int m_phase = 0;
    QTimer *m_timer;
};
