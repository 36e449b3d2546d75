#pragma once
// "Verificare", the last tab: the holders also paid a scholarship by another
// unit of the county in the year, side by side with both amounts, as the
// server compares them by CNP; exported by the server as PDF or workbook.
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QWidget>

class BurseScreen;
class BurseState;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class RowsTableModel;

class VerificareTab : public QWidget {
    Q_OBJECT
public:
    explicit VerificareTab(BurseScreen &screen);
    void load() { loadTask(); }
    void _exportVerif(const QString &format) { exportTask(format); }
    QString header() const;
    QTableView *table() const { return m_table; }
    void refresh();

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> exportTask(QString format);

    BurseScreen &m_screen;
    BurseState &m_state;
    RequestGeneration m_loads;
    RowsTableModel *m_model;
    QStackedWidget *m_pages;
    QStackedWidget *m_body;
    QLabel *m_header;
    QPushButton *m_pdf, *m_xls;
    QTableView *m_table;
};
