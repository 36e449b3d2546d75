/*
 * Declares a layout whose height depends on its width: heightForWidth() answers with a dry run of
 * doLayout(), and setGeometry() runs it again to move the items.
 */
#pragma once
// Items laid out left to right, wrapping onto new lines (chips, class cards).
#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr, int spacing = 8);
    ~FlowLayout() override;
    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index out of range, which is how QLayout's callers find the end.
    QLayoutItem *itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem *takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return doLayout(QRect(0, 0, w, 0), true); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect &r) override;

private:
    // Returns the height used; with `testOnly` no item is moved.
    int doLayout(const QRect &r, bool testOnly) const;
    QList<QLayoutItem *> m_items;
    // Pixels between neighbours in a row and also between rows.
    int m_gap;
};
