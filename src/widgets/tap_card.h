#pragma once
// A white card that reacts to a click (pressed and released on it), for the
// cards of home screens and lists.
#include <QFrame>

class QMouseEvent;

class TapCard : public QFrame {
    Q_OBJECT
public:
    explicit TapCard(QWidget *parent = nullptr);
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};
