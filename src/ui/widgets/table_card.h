#pragma once
// Pieces of the list screens of the secretariat (classes, students,
// catalogues): a card under a dark-blue title strip, a page that only turns
// a progress circle, a grey centred note for an empty list, and the layer
// that covers a screen and takes its input while long work runs.
#include <QFrame>
#include <QString>

class QAbstractItemModel;
class QLabel;
class QListView;
class QPushButton;
class QTableView;
class QVBoxLayout;

// Names the screen, puts it on the theme's background and gives its root
// column (no margins, no spacing) for the title bar, the message bar and the body.
QVBoxLayout *screenRoot(QWidget *screen, const QString &name);

// A list of classes: one line each, wrapping, a single selection, no frame
// and no sideways scrolling.
QListView *classList(const QString &name, QAbstractItemModel *model);

// A list of students as a table without headers, grid, frame or editing,
// rows `rowHeight` high, nothing selected.
QTableView *studentTable(const QString &name, QAbstractItemModel *model, int rowHeight);

// "Ieșire" with a back arrow: back to the previous screen, else "/meniu".
QPushButton *exitButton(const QString &name);

// A card named `name` whose top is a dark-blue strip with a white bold
// title (named name + "Titlu", wrapping) and whose body fills the rest.
QFrame *tableCard(const QString &name, QLabel *&title, QWidget *body);

// A grey, centred, wrapping note on white, for an empty list.
QLabel *greyNote(const QString &text, const QString &name);

// A dark translucent layer over `parent` (kept to its size) that takes the
// input; in its middle a white card with a progress circle, the working
// text and a grey note under it. Hidden until shown.
class WorkLayer : public QWidget {
    Q_OBJECT
public:
    WorkLayer(QWidget *parent, const QString &name, const QString &note);
    void setText(const QString &text);
    QString text() const;
    // Shows it over the whole parent and takes the focus.
    void cover();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLabel *m_text;
};
