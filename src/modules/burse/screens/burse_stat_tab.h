#pragma once
// "Stat plată", the seventh tab: one month's payment lines as the server
// computes them, narrowed by name or CNP and class, with count and total;
// the lines shown go to the report script as PDF or workbook. The unit's
// header data are edited from here too.
#include "modules/burse/screens/burse_tab.h"

#include <QCoroTask>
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

class StatTab : public BurseTab {
    Q_OBJECT
public:
    explicit StatTab(BurseScreen &screen);
    void chooseMonth(int luna);
    void _exportStat(const QString &format) { exportTask(format); }
    void _editAntet();
    const QList<int> &shown() const;
    QString summary() const;
    QTableView *table() const { return m_table; }
    void refresh() override;

private:
    QCoro::Task<void> loadTask() override;
    QCoro::Task<void> exportTask(QString format);
    // The loaded lines changed: what the filters read is worked out again.
    void index();
    QList<int> filtered() const;

    RowsTableModel *m_model;
    QStackedWidget *m_body;
    QComboBox *m_luna, *m_clasa;
    QLineEdit *m_search;
    QPushButton *m_pdf, *m_xls;
    QLabel *m_summary, *m_empty;
    QTableView *m_table;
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
};
