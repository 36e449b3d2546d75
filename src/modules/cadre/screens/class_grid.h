#pragma once
// The teacher's classes as cards on the home screen.
#include "core/records/cadre_models.h"

#include <QList>
#include <QWidget>

class QResizeEvent;

// The classes as cards, 3 a row when wider than 600 pixels, else 2; as tall
// as its rows need (it scrolls with the page).
class ClassGrid : public QWidget {
    Q_OBJECT
public:
    explicit ClassGrid(QWidget *parent = nullptr);
    void setClasses(const QList<ClassRoom> &classes);
    static int columnsFor(int width);
    int columnCount() const { return columnsFor(width()); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void classChosen(const ClassRoom &c);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void place();
    QList<ClassRoom> m_classes;
    QList<QWidget *> m_cards;
};
