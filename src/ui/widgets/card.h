#pragma once
// A white card with rounded corners and a soft shadow.
#include <QFrame>

class QVBoxLayout;

class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget *parent = nullptr, int padding = 24);
    QVBoxLayout *body() const { return m_body; }

private:
    QVBoxLayout *m_body;
};
