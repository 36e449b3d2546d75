#pragma once
// The outgoing letters' screens: the list (the documents list over the
// letters' kind), the form, the details with their modules tab, and the
// preview (the document preview over the letter's kind).
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/documente_lista.h"
#include "modules/contracte/screens/document_preview_screen.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/detail_page.h"
#include "modules/contracte/screens/form_page.h"

#include <QMetaType>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class DateField;
class GrowingTextEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class TypeAheadPicker;

namespace Contracte {

class ContracteAdminService;

// The letters' screens over "/contracte", by key; the letter travels as the
// extra "adresa" (an `Adresa`), the preview's arguments as "previzualizare".
inline const QString keyAdresa = QStringLiteral("adresa");
inline const QString keyAdresaFormular = QStringLiteral("adresa_formular");
inline const QString keyAdresaPrevizualizare = QStringLiteral("adresa_previzualizare");

// What the letter preview is opened with.
struct PrevizualizareAdresaArgs {
    Adresa adresa;
    QList<json::object> module;
    std::optional<Client> client;
};

class AdresaPreviewScreen : public DocumentPreviewScreen {
    Q_OBJECT
public:
    AdresaPreviewScreen(AppContext &ctx, ContracteAdminService &admin, PrevizualizareAdresaArgs args, QWidget *parent = nullptr);
};

// A new letter (none given) or a stored one: number, date, status,
// subject, the client and category pickers, the free-text recipient and the
// remarks. A save sends the whole record and closes the page with true; a
// refused one keeps what was typed.
class AdresaFormScreen : public FormPage {
    Q_OBJECT
public:
    AdresaFormScreen(AppContext &ctx, ContracteAdminService &admin, std::optional<Adresa> adresa, QWidget *parent = nullptr);

    QCoro::Task<void> _incarcaDate();
    QCoro::Task<void> _salveaza();
    // The letter the form would send now; none (and the messages under the
    // fields shown) when a required field is empty.
    std::optional<Adresa> adresa();

private:
    QWidget *buildForm();
    void fill();

    std::optional<Adresa> m_adresa;
    QList<Client> m_clienti;
    QList<CategorieContract> m_categorii;
    std::optional<int> m_client, m_categorie;             // indexes of the lists
    bool m_clientSters = false, m_categorieSters = false; // cleared by the user
    QLineEdit *m_numar = nullptr;
    GrowingTextEdit *m_subiect = nullptr, *m_destinatar = nullptr, *m_observatii = nullptr;
    DateField *m_data = nullptr;
    QComboBox *m_status = nullptr;
    TypeAheadPicker *m_pickerClient = nullptr, *m_pickerCategorie = nullptr;
    QLabel *m_numarEroare = nullptr, *m_subiectEroare = nullptr;
};

// One stored letter in two tabs: its details and its attached modules; the
// title bar opens the preview and the form (a saved edit closes this page
// with true).
class AdresaDetailScreen : public DetailPage {
    Q_OBJECT
public:
    AdresaDetailScreen(AppContext &ctx, ContracteAdminService &admin, Adresa adresa, QWidget *parent = nullptr);

    QCoro::Task<void> _previzualizeaza();
    void _editeaza();

private:
    Adresa m_adresa;
};

// The rows of the letter's "Detalii" tab: label and value, in order.
QList<std::pair<QString, QString>> randuriDetaliiAdresa(const Adresa &a);

// The letters' list of the dashboard's entry "Adrese".
QWidget *adreseListScreen(ContracteAdminService &admin);

} // namespace Contracte

Q_DECLARE_METATYPE(Contracte::PrevizualizareAdresaArgs)
