/*
 * Keeps the rows of the last successful load in the screen and expresses the filters as a list of
 * positions in them. Each filter setter recomputes the positions, hands them to the table model
 * and refreshes the visible state; a load does the same once it has replaced the rows. The export
 * is given the same positions as the table. The model borrows the rows through a bare pointer, so
 * it must be detached before they are replaced.
 */
#pragma once
// Every student's absences over an interval: loaded on demand from the
// report script, filtered here by class, name or CNP and a minimum of
// unexcused absences, and exported as a workbook.
#include "core/net/latest_request.h"
#include "modules/rapoarte/absente_scoala.h"

#include <QAbstractTableModel>
#include <QCoroTask>
#include <QDate>
#include <QWidget>
#include <optional>

class AppContext;
class DateField;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

class AbsenteModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // A flat table: a valid parent has no children, hence 0.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_idx.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 7; }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void set(const QList<AbsenteScoala::Rand> *rows, QList<qsizetype> idx);

private:
    // Not owned; points at the screen's m_rows, or is null.
    const QList<AbsenteScoala::Rand> *m_rows = nullptr;
    QList<qsizetype> m_idx;
};

class AbsenteScoalaScreen : public QWidget {
    Q_OBJECT
public:
    explicit AbsenteScoalaScreen(AppContext &ctx, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isLoaded() const { return m_loaded; }
    QString errorText() const { return m_error; }
    const QList<AbsenteScoala::Rand> &rows() const { return m_rows; }
    const QList<qsizetype> &filtered() const { return m_filtered; }
    QString summary() const;
    MessageBar *messageBar() const { return m_bar; }

    void setInterval(std::optional<QDate> start, std::optional<QDate> stop);
    void setCautare(const QString &t);
    void setClasa(const QString &clasa);
    void setPrag(qint64 prag);
    // Starts the coroutine and returns at once; the outcome shows in the state and not in a return
    // value.
    void _load() { loadTask(); }
    void _exportExcel() { exportTask(); }
    static QString _fmtIso(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
    // Where the workbook goes (tests point it elsewhere).
    static void setDownloadsForTests(std::optional<QString> folder);

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> exportTask();
    void _filtrate();
    void showState();

    AppContext &m_ctx;
    bool m_loading = false;
    // Set by the first successful load and never cleared by a later failure.
    bool m_loaded = false;
    QString m_error;
    QList<AbsenteScoala::Rand> m_rows;
    AbsenteScoala::Totaluri m_totaluri;
    // Positions in m_rows, valid only for the list they were computed from.
    QList<qsizetype> m_filtered;
    QString m_cautare;
    QString m_clasa;
    qint64 m_prag = 0;
    // Empty means no limit on that side.
    std::optional<QDate> m_start;
    std::optional<QDate> m_stop;
    RequestGeneration m_loads;
    quint64 m_incarcari = 0; // loads started: only the latest one's rows are taken
    AbsenteModel *m_model;
    MessageBar *m_bar;
    DateField *m_de;
    DateField *m_pana;
    QPushButton *m_totAnul;
    QPushButton *m_incarca;
    QWidget *m_filters;
    QLineEdit *m_search;
    QComboBox *m_clase;
    QComboBox *m_praguri;
    QPushButton *m_export;
    QLabel *m_summary;
    QStackedWidget *m_body;
    QLabel *m_errorLabel;
    QLabel *m_emptyLabel;
    QLabel *m_initialLabel;
    QTableView *m_table;
};
