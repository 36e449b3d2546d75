#pragma once
// "Date personale", the third tab: the year's holders with identity and bank
// data, four filters and a count; a double click (here, in the awarded list
// or in the absences) opens the holder's record with the year's
// scholarships and their total, which leads to the edit dialog.
#include "modules/burse/screens/burse_tab.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_rows_model.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QCoroTask>
#include <QWidget>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class SizeHintMemo;

class EleviModel : public ShownRowsModel {
    Q_OBJECT
public:
    explicit EleviModel(const BurseState &state, QObject *parent = nullptr);
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    const BurseState &m_state;
};

class DatePersonaleTab : public BurseTab {
    Q_OBJECT
public:
    explicit DatePersonaleTab(BurseScreen &screen);
    // The holder's record by CNP and/or holder id.
    void openElev(const QString &cnp, std::optional<qint64> idElev) { openTask(cnp, idElev); }
    void editElev(const json::object &elev) { editTask(elev); }
    // The record dialog shown last (for tests), while it is open.
    QDialog *recordDialog() const;
    static QDialog *dialogElev(QWidget *parent, const json::object &elev, const json::array &burse, double total,
                               std::optional<qint64> idAnul);
    static QString recordTitle(const json::object &elev);

    const QList<int> &shown() const { return m_model->shown(); }
    QString summary() const;
    QTableView *table() const { return m_table; }
    void refresh() override;

Q_SIGNALS:
    void recordShown(QDialog *dialog);
    void saved();

private:
    QCoro::Task<void> loadTask() override;
    QCoro::Task<void> openTask(QString cnp, std::optional<qint64> idElev);
    QCoro::Task<void> editTask(json::object elev);
    QList<int> filtered() const;

    EleviModel *m_model;
    QStackedWidget *m_body;
    QLineEdit *m_nume, *m_prenume, *m_cnp;
    QComboBox *m_clasa;
    QLabel *m_summary;
    QTableView *m_table;
    SizeHintMemo *m_memo;
    QPointer<QDialog> m_record;
    // What the filters read in each loaded row, once per load: the name and
    // the given names in lower case, the CNP and the class.
    struct Searched {
        QString numele;
        QString prenume;
        QString cnp;
        QString clasa;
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
