#pragma once
// A chip of a choice: a rounded button in a colour, a light tint of it when
// not selected and the full colour with white text when selected. A plain
// chip (not clickable) shows a value only. Laid out by FlowLayout.
#include <QColor>
#include <QPushButton>

class ChoiceChip : public QPushButton {
    Q_OBJECT
public:
    ChoiceChip(const QString &text, const QColor &color, bool selected, QWidget *parent = nullptr);
    bool isSelected() const { return m_selected; }
    QColor color() const { return m_color; }

    // A chip that only shows a value, in grey or in the given colour.
    static QWidget *plain(const QString &text, const QColor &color = QColor(0x61, 0x61, 0x61), bool bold = false);

private:
    QColor m_color;
    bool m_selected;
};
