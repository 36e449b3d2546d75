#pragma once
// "Client nou" / "Editează client": one client of either kind. The kind
// choice shows that kind's fields and keeps whatever was typed in the
// others; a complete CNP fills the birth date (and the county Bacău for
// code 04, into an empty county). Saving checks the name, the CNP and the
// numbers, sends the record, and stays open with the back end's message
// when it refuses.
#include "modules/contracte/contracte_clienti_logic.h"

#include <QDialog>
#include <QHash>
#include <QCoroTask>
#include <optional>

class DateField;
class MessageBar;
class QComboBox;
class QLabel;
class QPushButton;

namespace Contracte {

class ContracteAdminService;

class ClientFormDialog : public QDialog {
    Q_OBJECT
public:
    ClientFormDialog(ContracteAdminService &admin, std::optional<Client> client, QWidget *parent = nullptr);

    bool _isEdit() const { return m_client.has_value(); }
    void setTip(TipPersoana t);
    TipPersoana tip() const { return m_tip; }
    // The form as typed now.
    ClientForm formular() const;
    void _autocompleteCnp(const QString &cnp);
    QCoro::Task<void> _salveaza();
    // The field of a record key ("denumire", "cnp", "judet", …).
    QWidget *camp(const QString &key) const { return m_fields.value(key); }
    DateField *dataNastere() const { return m_dataNastere; }

private:
    void showKind();
    ContracteAdminService &m_admin;
    std::optional<Client> m_client;
    TipPersoana m_tip = TipPersoana::pj;
    QHash<QString, QWidget *> m_fields;
    // Rows shown for one kind only.
    QList<QWidget *> m_doarPj, m_doarPf;
    QLabel *m_numeLabel;
    QPushButton *m_pj, *m_pf, *m_save, *m_cancel;
    DateField *m_dataNastere, *m_ciData;
    QComboBox *m_grad;
    MessageBar *m_bar;
    bool m_saving = false;
};

} // namespace Contracte
