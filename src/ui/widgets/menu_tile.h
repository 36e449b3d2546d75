#pragma once
// One tile of the menus: an icon above a one- or two-line caption, white on
// its colour when enabled, grey and inert when not.
#include <QColor>
#include <QToolButton>

class MenuTile : public QToolButton {
    Q_OBJECT
public:
    MenuTile(const QString &label, const QString &icon, const QColor &color, QWidget *parent = nullptr);
    QString label() const { return m_label; }

protected:
    void changeEvent(QEvent *e) override;

private:
    void restyle();
    QString m_label;
    QColor m_color;
};
