#pragma once
// "Absențe (catalog)", the second tab: the holders' catalogue absences over
// an interval of days, matched by CNP on the server, narrowed by text, class
// and unexcused absences, exported as shown; and the report of the pupils who
// lose a social scholarship, by two thresholds kept in local preferences,
// saved where the user chooses.
#include "core/net/latest_request.h"
#include "modules/burse/burse_records.h"

#include <QCoroTask>
#include <QWidget>

class BurseScreen;
class BurseState;
class DateField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class RowsTableModel;

class AbsenteTab : public QWidget {
    Q_OBJECT
public:
    explicit AbsenteTab(BurseScreen &screen);

    void load() { loadTask(); }
    void _raportPierdereBursa() { raportTask(); }
    const QList<int> &shown() const;
    QString summary() const;
    QTableView *table() const { return m_table; }
    DateField *startField() const { return m_start; }
    void refresh();

    // The loss-risk dialog's answers, for tests: none cancels.
    struct RiscAnswer {
        QString corigente;
        QString absente;
        QString format;
    };
    static void setNextRiscAnswer(std::optional<RiscAnswer> a);

Q_SIGNALS:
    void reportFinished();

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> raportTask();

    BurseScreen &m_screen;
    BurseState &m_state;
    RequestGeneration m_loads;
    RowsTableModel *m_model;
    DateField *m_start, *m_stop;
    QPushButton *m_incarca, *m_risc;
    QLineEdit *m_search;
    QComboBox *m_clasa, *m_min;
    QCheckBox *m_doar;
    QWidget *m_exportBar;
    QLabel *m_summary;
    QStackedWidget *m_body;
    QTableView *m_table;
};
