#pragma once
// Writing new minutes or editing stored ones: number and title, the client
// they are for, the contract of that client they refer to, a category, the
// date and reference period, the value and status. A save sends the whole
// record and closes the page with true.
#include "modules/contracte/procese_verbale.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/form_page.h"

#include <QMap>
#include <QMetaType>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class DateField;
class QComboBox;
class QLabel;
class QLineEdit;
class TypeAheadPicker;

namespace Contracte {

class ContracteAdminService;

// The minutes form over "/contracte": the extra "pv" to edit, none for new minutes.
inline const QString keyProcesVerbalFormular = QStringLiteral("proces_verbal_formular");

class ProcesVerbalFormScreen : public FormPage {
    Q_OBJECT
public:
    ProcesVerbalFormScreen(AppContext &ctx, ContracteAdminService &admin, std::optional<ProcesVerbal> pv, QWidget *parent = nullptr);

    QCoro::Task<void> _incarcaDate();
    QCoro::Task<void> _salveaza();
    // The form's values as now shown.
    ProceseVerbale::Formular formular() const;
    // The reference year as last read from "Anul ref.".
    OptInt anReferinta() const { return m_an; }
    TypeAheadPicker *pickerClient() const { return m_client; }
    TypeAheadPicker *pickerContract() const { return m_contract; }
    TypeAheadPicker *pickerCategorie() const { return m_categorie; }

private:
    QWidget *buildForm();
    void fill();
    void readInto(ProceseVerbale::Formular &f) const;
    void showErrors(const QMap<QString, QString> &errors);

    std::optional<ProcesVerbal> m_pv;
    QList<Client> m_clienti;
    QList<CategorieContract> m_categorii;
    QList<Contract> m_contracte;
    ProceseVerbale::Formular m_f;
    OptInt m_an;
    QMap<QString, QWidget *> m_texts; // key → QLineEdit or GrowingTextEdit
    QMap<QString, QLabel *> m_errors; // key → message under the field
    TypeAheadPicker *m_client = nullptr;
    TypeAheadPicker *m_contract = nullptr;
    TypeAheadPicker *m_categorie = nullptr;
    DateField *m_data = nullptr;
    QComboBox *m_luna = nullptr;
    QLineEdit *m_anField = nullptr;
    QComboBox *m_moneda = nullptr;
    QComboBox *m_status = nullptr;
};

} // namespace Contracte
