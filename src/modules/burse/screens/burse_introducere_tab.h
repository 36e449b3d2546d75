#pragma once
// "Introducere date", the fourth tab: a month is opened with its working
// days (the server copies the previous month's holders and, in September,
// promotes them), its days corrected, a new calendar year added; the month's
// records are listed with ticks, and the selection (which survives the
// filters) gets its days, a manual value, or is deleted. Awards start here.
#include "modules/burse/screens/burse_rows_model.h"
#include "modules/burse/screens/burse_tab.h"
#include "modules/burse/burse_records.h"

#include <QAbstractTableModel>
#include <QCoroTask>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

class IntroModel : public ShownRowsModel {
    Q_OBJECT
public:
    explicit IntroModel(BurseState &state, QObject *parent = nullptr);
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

Q_SIGNALS:
    void selectionEdited();

private:
    BurseState &m_state;
};

class IntroducereTab : public BurseTab {
    Q_OBJECT
public:
    explicit IntroducereTab(BurseScreen &screen);
    void chooseMonth(int luna);
    void selectAllShown();
    // The heading tick: all shown rows on, or all off when all were on.
    void toggleHeading();
    void _adaugaAn() { adaugaAnTask(); }
    void _deschideLuna() { deschideTask(); }
    void _recalcLuna() { recalcTask(); }
    void _bulkSetZile() { bulkZileTask(); }
    void _bulkValoare() { bulkValoareTask(); }
    void _bulkSterge() { bulkStergeTask(); }
    void _adaugaBursa() { adaugaBursaTask(); }

    const QList<int> &shown() const { return m_model->shown(); }
    IntroModel *model() const { return m_model; }
    QTableView *table() const { return m_table; }
    QString summary() const;
    QString statusChip() const;
    Qt::CheckState headingState() const;
    void refresh() override;

private:
    QCoro::Task<void> loadTask() override;
    QCoro::Task<void> adaugaAnTask();
    QCoro::Task<void> deschideTask();
    QCoro::Task<void> recalcTask();
    QCoro::Task<void> bulkZileTask();
    QCoro::Task<void> bulkValoareTask();
    QCoro::Task<void> bulkStergeTask();
    QCoro::Task<void> adaugaBursaTask();
    // The session for a command on the ticked rows; none (the hint shown) without any.
    std::optional<UserSession> forSelection();
    void placeHeadingTick();
    void fitNameColumn();
    bool eventFilter(QObject *o, QEvent *e) override;

    IntroModel *m_model;
    QStackedWidget *m_body;
    QComboBox *m_luna;
    QLineEdit *m_zile;
    QLabel *m_chip;
    QPushButton *m_deschide;
    QPushButton *m_recalc;
    QComboBox *m_tip;
    QComboBox *m_clasa;
    QPushButton *m_selectTot;
    QPushButton *m_bulkZile, *m_bulkValoare, *m_bulkSterge;
    QLabel *m_summary;
    QTableView *m_table;
    QCheckBox *m_heading;
    bool m_filling = false;
};
