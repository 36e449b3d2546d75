#pragma once
// The two left columns of a screen that works on the students of one class
// (the catalogue print, the secretariat's student documents): the classes
// of the selected school year in a card 200 px wide, and the students of
// the chosen class in a card beside it; each turns a progress circle while
// it loads and shows a note when it is empty. The screen fills the two
// models and says what a click does.
#include <QString>
#include <optional>

class QBoxLayout;
class QLabel;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

struct ClassStudentPanels {
    // What differs between the screens. The object names are `prefix` +
    // "Clase", "ClaseCard", "Elevi" and "EleviCard"; the notes are named by
    // the screen.
    struct Look {
        QString prefix;
        QString claseCss;
        QLabel *claseGol = nullptr;
        int eleviRowHeight = 30;
        QString eleviCss;
        QLabel *eleviGol = nullptr;
    };

    // Adds both cards to `row`, the students' taking the room left.
    void build(QBoxLayout *row, const Look &look, QStandardItemModel *clase, QStandardItemModel *elevi);
    // The classes card after its model was filled: the title with the count,
    // the note of an empty list for school year `idAn`, the class at row
    // `selected` (none when -1) selected.
    void showClase(bool loading, int count, int selected, qint64 idAn);
    // The students card after its model was filled: the title with the
    // chosen class, the note when the class has no students.
    void showElevi(bool loading, const std::optional<QString> &clasa, bool empty);

    QStackedWidget *clasePanou = nullptr;
    QStackedWidget *claseCorp = nullptr;
    QLabel *claseTitlu = nullptr;
    QLabel *claseGol = nullptr;
    QListView *claseLista = nullptr;
    QStackedWidget *eleviPanou = nullptr;
    QStackedWidget *eleviCorp = nullptr;
    QLabel *eleviTitlu = nullptr;
    QTableView *eleviLista = nullptr;
};
