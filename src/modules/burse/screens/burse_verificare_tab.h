#pragma once
// "Verificare", the last tab: the holders also paid a scholarship by another
// unit of the county in the year, side by side with both amounts, as the
// server compares them by CNP; exported by the server as PDF or workbook.
#include "modules/burse/screens/burse_tab.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class RowsTableModel;

class VerificareTab : public BurseTab {
    Q_OBJECT
public:
    explicit VerificareTab(BurseScreen &screen);
    void _exportVerif(const QString &format) { exportTask(format); }
    QString header() const;
    QTableView *table() const { return m_table; }
    void refresh() override;

private:
    QCoro::Task<void> loadTask() override;
    QCoro::Task<void> exportTask(QString format);

    RowsTableModel *m_model;
    QStackedWidget *m_body;
    QLabel *m_header;
    QPushButton *m_pdf, *m_xls;
    QTableView *m_table;
};
