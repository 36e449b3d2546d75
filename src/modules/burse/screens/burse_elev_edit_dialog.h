#pragma once
// The holder's personal and bank data: names, the father's initial, the CNP
// or the mark that there is none, IBAN, bank and the account holder. The
// IBAN's form is checked first, then (unless unticked) both CNPs; the values
// go to the caller's save, which answers nothing or the error to show. The
// dialog itself asks no server.
#include "modules/burse/burse_records.h"

#include <QCoroTask>
#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ElevEditDialog : public QDialog {
    Q_OBJECT
public:
    // Saves the values; none on success, else the text to show.
    using OnSave = std::function<QCoro::Task<std::optional<QString>>(json::object)>;

    ElevEditDialog(const json::object &elev, const QList<json::object> &banci, OnSave onSave, bool nou, QWidget *parent = nullptr);

    Burse::HolderForm form() const;
    QString eroare() const;
    bool saving() const { return m_saving; }
    void _save() { saveTask(); }

private:
    QCoro::Task<void> saveTask();
    QLineEdit *field(const QString &name, const QString &label, const QString &value, bool digits = false);
    void refresh();

    OnSave m_onSave;
    QLineEdit *m_numele, *m_initiala, *m_pre1, *m_pre2, *m_pre3, *m_cnp, *m_cont, *m_titular, *m_cnpTit;
    QComboBox *m_banca;
    QCheckBox *m_verificaElev, *m_faraCnp, *m_verificaTitular;
    QLabel *m_eroare;
    QPushButton *m_anuleaza, *m_salveaza;
    bool m_saving = false;
};
