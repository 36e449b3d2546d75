#pragma once
// Small pieces of the teacher's screens: a card that reacts to a click, the
// extra line icons, a layout that wraps chips over lines, and the dialogs
// that confirm, show a text or wait for an answer.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLayout>
#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QLayoutItem;

namespace Cadre {

// Line icons: "chevron", "bin", "pencil", "plus", "lock", "group", "more",
// "forum", "quiz", "chart", "refresh", and every name of Icons.
QIcon icon(const QString &name, const QColor &color, int size = 24);
QPixmap pixmap(const QString &name, const QColor &color, int size = 24);

// A white card that emits clicked() when pressed and released on it.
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

// Items laid out left to right, wrapping onto new lines.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr, int spacing = 8);
    ~FlowLayout() override;
    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem *takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return doLayout(QRect(0, 0, w, 0), true); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect &r) override;

private:
    int doLayout(const QRect &r, bool testOnly) const;
    QList<QLayoutItem *> m_items;
    int m_gap;
};

// A question with "Anulează" and a confirming button; `onYes` runs after it
// closed. `danger`: the confirming button on a red background, else red text.
QDialog *confirm(QWidget *parent, const QString &objectName, const QString &title, const QString &text,
                 const QString &yes, bool danger, std::function<void()> onYes);
// A title with an icon, a scrolling text and "Închide".
QDialog *showText(QWidget *parent, const QString &objectName, const QString &iconName, const QString &title,
                  const QString &text);
// A progress circle that the user cannot dismiss; the caller closes it.
QDialog *busy(QWidget *parent);

// Dialog title row: an icon and the title in bold.
QWidget *dialogTitle(const QString &iconName, const QColor &iconColor, const QString &title);
// A font that draws emoji in colour after the text's own family.
QFont emojiFont(const QFont &base, qreal pointSize = 0);
// The standard dialog look (white, rounded buttons, margins).
void styleDialog(QDialog *d, int minWidth = 420);

} // namespace Cadre
