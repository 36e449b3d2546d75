#pragma once
// "Absențe (catalog)", the second tab: the holders' catalogue absences over
// an interval of days, matched by CNP on the server, narrowed by text, class
// and unexcused absences, exported as shown; and the report of the pupils who
// lose a social scholarship, by two thresholds kept in local preferences,
// saved where the user chooses.
#include "modules/burse/screens/burse_tab.h"
#include "modules/burse/burse_records.h"

#include <QCoroTask>
#include <QWidget>

class DateField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class SizeHintMemo;
class RowsTableModel;

class AbsenteTab : public BurseTab {
    Q_OBJECT
public:
    explicit AbsenteTab(BurseScreen &screen);
    void _raportPierdereBursa() { raportTask(); }
    const QList<int> &shown() const;
    QString summary() const;
    QTableView *table() const { return m_table; }
    DateField *startField() const { return m_start; }
    void refresh() override;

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
    QCoro::Task<void> loadTask() override;
    QCoro::Task<void> raportTask();
    QList<int> filtered() const;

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
    SizeHintMemo *m_memo;
    // What the filters read in each loaded row, once per load: the name in
    // lower case, the CNP, the class and the unexcused count.
    struct Searched {
        QString name;
        std::optional<QString> cnp;
        QString clasa;
        qint64 nemotivate;
    };
    // The rows with what the filters read in them, built off the UI thread.
    struct Built {
        QList<json::object> rows;
        QList<Searched> searched;
        QStringList classes;
    };
    static Built indexed(QList<json::object> rows);
    // The rows built for a load become the tab's; the previous ones are freed elsewhere.
    void install(Built built);
    QList<Searched> m_searched;
    QStringList m_classes;
};
