#pragma once
// "Burse acordate", the first tab: the year's (or one month's) awards with
// holder, class, type, month, days and amount, narrowed by text, type and
// class, with the count and total of what is shown, a double click to the
// holder's record, and the export of what is shown as PDF or workbook.
#include "core/net/latest_request.h"
#include "modules/burse/burse_records.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QWidget>

class BurseScreen;
class BurseState;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

// The shown awards, one entry of two lines and an amount each.
class AcordateModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { DetailRole = Qt::UserRole + 1, AmountRole, ManualRole };
    explicit AcordateModel(const BurseState &state, QObject *parent = nullptr);
    void setShown(QList<int> shown);
    const QList<int> &shown() const { return m_shown; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const BurseState &m_state;
    QList<int> m_shown;
};

class AcordateTab : public QWidget {
    Q_OBJECT
public:
    explicit AcordateTab(BurseScreen &screen);

    void load() { loadTask(); }
    // Positions in the state's rows that pass the filters, in order.
    const QList<int> &shown() const { return m_model->shown(); }
    QString summary() const;
    QListView *list() const { return m_list; }
    void refresh() { show(true); }

    // The export bar of a kind, shared with the absences tab.
    static QWidget *exportBar(BurseScreen &screen, const QString &kind);

private:
    QCoro::Task<void> loadTask();
    void fillFilters();
    // Shows the rows that pass the filters; `filters`: their lists are
    // filled again from the rows (a keystroke in the search leaves them).
    void show(bool filters);
    QList<int> filtered() const;
    void openRow(const QModelIndex &index);

    BurseScreen &m_screen;
    BurseState &m_state;
    RequestGeneration m_loads;
    AcordateModel *m_model;
    QStackedWidget *m_pages;
    QStackedWidget *m_body;
    QLineEdit *m_search;
    QComboBox *m_tip;
    QComboBox *m_clasa;
    QLabel *m_summary;
    QListView *m_list;
    // What the search looks at in each loaded row, worked out once per load:
    // the holder's name in lower case and the CNP; and the amount the
    // summary adds up.
    struct Searched {
        QString name;
        std::optional<QString> cnp;
        double amount = 0;
    };
    // The rows with what the search and the filters' lists read in them,
    // built off the UI thread.
    struct Built {
        QList<json::object> rows;
        QList<Searched> searched;
        QList<Burse::TypeOption> types;
        QStringList classes;
    };
    static Built indexed(QList<json::object> rows);
    // The rows built for a load become the tab's; the previous ones are freed elsewhere.
    void install(Built built);
    QList<Searched> m_searched;
    QList<Burse::TypeOption> m_types;
    QStringList m_classes;
    RequestGeneration m_builds;
    bool m_filling = false;
};
