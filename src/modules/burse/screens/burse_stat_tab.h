#pragma once
// "Stat plată", the seventh tab: one month's payment lines as the server
// computes them, narrowed by name or CNP and class, with count and total;
// the lines shown go to the report script as PDF or workbook. The unit's
// header data are edited from here too.
#include "modules/burse/screens/burse_tab.h"

#include <QCoroTask>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class RowsTableModel;
class StatCells;
class StatRowsTable;

class StatTab : public BurseTab {
    Q_OBJECT
public:
    explicit StatTab(BurseScreen &screen);
    void chooseMonth(int luna);
    void _exportStat(const QString &format) { exportTask(format); }
    void _editAntet();
    const QList<int> &shown() const;
    QString summary() const;
    QTableView *table() const;
    void refresh() override;

private:
    QCoro::Task<void> loadTask() override;
    QCoro::Task<void> exportTask(QString format);
    struct Built;
    // What the filters and the fit read in `lines`, worked out once per load
    // (off the UI thread for a load); install makes them the tab's, the
    // previous lines freed elsewhere.
    static Built indexed(QList<json::object> lines);
    void install(Built built);
    bool indexHolds() const;
    QList<int> filtered() const;
    // The rows fitted to their texts, as the vertical header's own fit does.
    void fitRows();
    void fitRowsLater();

    RowsTableModel *m_model;
    QStackedWidget *m_body;
    QComboBox *m_luna, *m_clasa;
    QLineEdit *m_search;
    QPushButton *m_pdf, *m_xls;
    QLabel *m_summary, *m_empty;
    StatRowsTable *m_table;
    StatCells *m_cells;
    // What the filters and the total read in each loaded line, once per
    // load: the name in lower case, the CNP, the class and the amount.
    struct Searched {
        std::optional<QString> name;
        std::optional<QString> cnp;
        QString clasa;
        double valoare;
    };
    // The lines with what is read in them, made together.
    struct Built {
        QList<json::object> lines;
        QList<Searched> searched;
        QStringList classes;
        // Each line's description as one of the load's distinct texts.
        QList<int> description;
        int descriptions = 0;
    };
    QList<Searched> m_searched;
    QStringList m_classes;
    QList<int> m_description;
    const json::object *m_indexedFor = nullptr; // the lines m_searched was made of
    // For the fit of the rows: the height of each distinct description wrapped
    // in the column's width m_wrappedAt (-1: not measured yet), and of a cell on
    // one line, the same in every row (-1: not measured). They hold for the
    // table's font and style of m_measuredFor.
    QList<int> m_wrapped;
    int m_wrappedAt = -1;
    int m_line = -1;
    int m_measuredFor = -1;
    bool m_fitting = false, m_fitPending = false;
};
