#pragma once
// A white card that reacts to a click (pressed and released on it), for the
// cards of home screens and lists. It takes the focus with Tab and is
// pressed with Space or Enter, like a button.
#include <QFrame>

class QKeyEvent;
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
    void keyPressEvent(QKeyEvent *e) override;
};
