#pragma once
// The list view of the menu screens (the menus, the editor's catalogue, a
// component's prices): each row painted from what the screen says of it
// (an icon or a check box, a title and a grey subtitle, a bold amount, one
// icon button at the end, a tint) over any model. A click on the button, a
// click elsewhere on the row and the keys on the current row are signals;
// nothing is a widget per row, so a long catalogue stays quick.
#include <QColor>
#include <QCoroTask>
#include <QListView>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QPushButton;

namespace Cantina {

struct RowLook {
    QString icon; // leading icon, unless the row has a check box
    QColor iconColor;
    std::optional<bool> checked; // a check box at the start
    QString title;
    bool titleBold = true;
    QString subtitle;
    QString trailing; // before the button
    bool trailingBold = true;
    QString button; // the button's icon; none without
    QColor buttonColor;
    QString buttonTip;
    QColor tint; // the row's background
};

void addMeniuIcons();

// The extended "add" button floating at the lower right of `screen` (Ctrl+N);
// placeFloating() keeps it there when the screen is resized.
QPushButton *floatingButton(QWidget *screen, const QString &text, const QString &objectName, const QString &tooltip);
void placeFloating(QWidget *screen, QPushButton *button);

class RowList : public QListView {
    Q_OBJECT
public:
    explicit RowList(std::function<RowLook(int row)> look, QWidget *parent = nullptr);
    // The button's place in a row of the view.
    QRect buttonRect(const QRect &row) const;
    const std::function<RowLook(int)> &look() const { return m_look; }

Q_SIGNALS:
    void rowClicked(int row);
    void buttonClicked(int row);
    // Space, Enter or Delete on the current row.
    void keyOnRow(int row, int key);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    std::function<RowLook(int)> m_look;
};

} // namespace Cantina
