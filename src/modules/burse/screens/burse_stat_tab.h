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
class SizeHintMemo;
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
    // The loaded lines changed: what the filters read is worked out again.
    void index();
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
    SizeHintMemo *m_memo;
    // What the filters and the total read in each loaded line, once per
    // load: the name in lower case, the CNP, the class and the amount.
    struct Searched {
        std::optional<QString> name;
        std::optional<QString> cnp;
        QString clasa;
        double valoare;
    };
    QList<Searched> m_searched;
    QStringList m_classes;
    bool m_stale = true;
    // A cell's size for the fit of the rows: laid out on one line (invalid:
    // not measured yet), and its heights when wrapped at the last few widths. Kept per
    // loaded line and column but the position's, whose text follows the row
    // (m_positions, per row); they hold for the table's font and style of
    // m_measuredFor.
    struct Cell {
        QSize line;
        static constexpr int kWidths = 4;
        int wrappedAt[kWidths] = {-1, -1, -1, -1};
        int wrapped[kWidths] = {};
        int older = 0; // the slot the next width takes
    };
    QList<Cell> m_cells;
    QList<Cell> m_positions;
    int m_measuredFor = -1;
    bool m_fitting = false, m_fitPending = false;
};
