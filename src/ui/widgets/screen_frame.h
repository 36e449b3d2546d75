#pragma once
// The frame of a screen: its title bar on top and its body below, on the
// theme's background, scrolling when the window is too small.
#include <QWidget>

class QVBoxLayout;

class ScreenFrame : public QWidget {
    Q_OBJECT
public:
    // `bar` may be null; `maxWidth` > 0 centres a column of that width.
    ScreenFrame(QWidget *bar, bool scroll = true, int maxWidth = 0, QWidget *parent = nullptr);
    QVBoxLayout *body() const { return m_body; }
    QWidget *bar() const { return m_bar; }

private:
    QWidget *m_bar;
    QVBoxLayout *m_body;
};
