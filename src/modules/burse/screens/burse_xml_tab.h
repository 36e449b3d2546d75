#pragma once
// "XML Trezorerie", the sixth tab: one month's payment orders as the server
// selects them, the treasury file the server generates from them (its
// number asked first), downloaded unchanged once it reads as one XML
// document, deleted to generate again; the order list's export; and the
// payer data the server writes into the file's header.
#include "modules/burse/screens/burse_tab.h"
#include "modules/burse/screens/burse_widgets.h"

#include <QCoroTask>
#include <QDialog>
#include <QWidget>
#include "core/json/json_read.h"

class AppContext;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class RowsTableModel;

class XmlTab : public BurseTab {
    Q_OBJECT
public:
    explicit XmlTab(BurseScreen &screen);
    void chooseMonth(int luna);
    void _genereazaXml() { genereazaTask(); }
    void _descarcaXml() { descarcaTask(); }
    void _stergeXml() { stergeTask(); }
    void _exportXml(const QString &format) { exportTask(format); }
    void _configTrezorerie() { configTask(); }
    QString summary() const;
    QString chip() const;
    QTableView *table() const { return m_table; }
    void refresh() override;

    static inline const QStringList configKeys{"xml_nume_ip",        "xml_adresa_ip",   "xml_cui_ip",
                                               "xml_iban_platitor",  "xml_cod_program", "xml_cod_angajament",
                                               "xml_ind_angajament", "xml_obs"};

private:
    QCoro::Task<void> loadTask() override;
    QCoro::Task<void> genereazaTask();
    QCoro::Task<void> descarcaTask();
    QCoro::Task<void> stergeTask();
    QCoro::Task<void> exportTask(QString format);
    QCoro::Task<void> configTask();

    RowsTableModel *m_model;
    QStackedWidget *m_body;
    QComboBox *m_luna;
    QLabel *m_chip, *m_summary, *m_empty;
    QPushButton *m_descarca, *m_sterge, *m_genereaza, *m_pdf, *m_xls;
    QTableView *m_table;
};

// The payer data of the unit: eight texts in their order, trimmed when sent.
class TrezConfigDialog : public BurseSaveDialog {
    Q_OBJECT
public:
    TrezConfigDialog(AppContext &ctx, const json::object &config, QWidget *parent = nullptr);

private:
    QCoro::Task<void> saveTask() override;
    QList<class QLineEdit *> m_fields;
};
