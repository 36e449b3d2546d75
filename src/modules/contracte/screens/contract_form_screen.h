#pragma once
// Writing a new contract or editing a stored one: the general data, the
// client and category pickers, the periods, the value and status, and the
// employment (CIM) and inspection sections the chosen category calls for.
// A save sends the whole record and closes the page with true.
#include "modules/contracte/contracte_formular.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/form_page.h"

#include <QMap>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class DateField;
class GrowingTextEdit;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class ToggleSwitch;
class TypeAheadPicker;

namespace Contracte {

class ContracteAdminService;

class ContractFormScreen : public FormPage {
    Q_OBJECT
public:
    ContractFormScreen(AppContext &ctx, ContracteAdminService &admin, std::optional<Contract> contract, QWidget *parent = nullptr);

    QCoro::Task<void> _incarcaDate();
    QCoro::Task<void> _salveaza();
    // The form's values as now shown (the fields read back).
    ContractFormular formular() const;
    QFrame *sectiuneCIM() const { return m_cim; }
    QFrame *sectiuneInspectie() const { return m_insp; }
    TypeAheadPicker *pickerClient() const { return m_client; }
    TypeAheadPicker *pickerCategorie() const { return m_categorie; }
    TypeAheadPicker *pickerCadru() const { return m_cadru; }

private:
    QWidget *buildForm();
    void fill();
    void updateSections();
    void readInto(ContractFormular &f) const;
    void showErrors(const QMap<QString, QString> &errors);

    std::optional<Contract> m_contract;
    QList<Client> m_clienti;
    QList<CategorieContract> m_categorii;
    ContractFormular m_f;
    QMap<QString, QWidget *> m_texts; // key → QLineEdit or GrowingTextEdit
    QMap<QString, QLabel *> m_errors; // key → message under the field
    TypeAheadPicker *m_client = nullptr;
    TypeAheadPicker *m_categorie = nullptr;
    TypeAheadPicker *m_cadru = nullptr;
    DateField *m_inregistrare = nullptr;
    DateField *m_inceput = nullptr;
    DateField *m_sfarsit = nullptr;
    DateField *m_registru = nullptr;
    QComboBox *m_periodicitate = nullptr;
    ToggleSwitch *m_regenerare = nullptr;
    QComboBox *m_moneda = nullptr;
    QComboBox *m_status = nullptr;
    QComboBox *m_durata = nullptr;
    QComboBox *m_norma = nullptr;
    QComboBox *m_tipInspectie = nullptr;
    QComboBox *m_grad = nullptr;
    QFrame *m_cim = nullptr;
    QFrame *m_insp = nullptr;
};

} // namespace Contracte
