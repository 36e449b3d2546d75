/*
 * Builds the outgoing letters' screens: the list, the form, the details and the preview. The
 * form's constructor lays out the widgets and hands the page frame two coroutines, one to load and
 * one to save. Loading stores the clients and categories first and then lets fill() copy the
 * letter in, because the pickers' choices are kept as indexes into those two lists. Saving goes
 * the other way: adresa() checks the widgets and turns them back into a record, which _salveaza()
 * sends as an add or an update. The details page shows a letter's rows beside its modules and
 * opens the preview or the form with a copy of the letter.
 */
#include "modules/contracte/screens/adrese_screens.h"

#include "core/clock.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_formular.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/atasamente_tab.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/documente_lista_screen.h"
#include "ui/help_dialog.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/type_ahead_picker.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
const QString kBase = QStringLiteral("/contracte");
// Stored value and shown label of each status. The form's combo box and the details rows both read
// this list, and its first entry is also the form's fallback for a status not found here.
const QList<std::pair<QString, QString>> kStatusuri{{QStringLiteral("draft"), QStringLiteral("Ciornă")},
                                                    {QStringLiteral("trimisa"), QStringLiteral("Trimisă")},
                                                    {QStringLiteral("arhivata"), QStringLiteral("Arhivată")}};

QLabel *heading(const QString &text)
{
    QLabel *l = plainLabel(text);
    AppTheme::setRole(l, "heading");
    return l;
}

} // namespace

AdresaPreviewScreen::AdresaPreviewScreen(AppContext &ctx, ContracteAdminService &admin, PrevizualizareAdresaArgs args, QWidget *parent)
    : DocumentPreviewScreen(ctx, admin, descriereAdresa(admin, args.adresa, args.client), args.module, parent)
{}

QWidget *adreseListScreen(ContracteAdminService &admin)
{
    return HelpDialog::withPage(new DocumenteListScreen(admin, listaAdrese()), QStringLiteral("assets/help/adrese.md"),
                                QStringLiteral("Adrese"));
}

// --- the form ---

AdresaFormScreen::AdresaFormScreen(AppContext &ctx, ContracteAdminService &admin, std::optional<Adresa> adresa, QWidget *parent)
    : FormPage(ctx, admin, adresa ? QStringLiteral("Editează adresa") : QStringLiteral("Adresă nouă"), parent)
    , m_adresa(std::move(adresa))
{
    // The parameter has been moved from by now, so the body asks m_adresa whether this is an edit;
    // the title in the base initializer could still test the parameter.
    setObjectName(QStringLiteral("adresaFormScreen"));
    frame(
        QStringLiteral("adresa"), buildForm(), m_adresa.has_value(), [this] { return _salveaza(); },
        [this] { return _incarcaDate(); });
}

// Runs while the arguments of frame() are evaluated, so the widgets exist before the load
// coroutine passed with them can reach them. It sets no values; those come later from fill().
QWidget *AdresaFormScreen::buildForm()
{
    QVBoxLayout *l = nullptr;
    QScrollArea *scroll = formColumn(&l);

    l->addWidget(heading(QStringLiteral("Date generale")));
    m_numar = new QLineEdit;
    m_numar->setObjectName(QStringLiteral("adresaNumar"));
    // The error label is created a few lines below. That order works because the lambda reads the
    // member when the text changes, and nothing changes the text before the label exists. The
    // subject field relies on the same.
    connect(m_numar, &QLineEdit::textChanged, this, [this] { m_numarEroare->hide(); });
    m_data = new DateField(QString(), QStringLiteral("dd.MM.yyyy"));
    m_data->setObjectName(QStringLiteral("adresaData"));
    m_data->setRange(QDate(2020, 1, 1), QDate(2035, 1, 1));
    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("adresaStatus"));
    // The stored value travels as item data: fill() finds the entry by it and adresa() reads it
    // back, so a label can be reworded without touching stored letters.
    for (const auto &[value, label] : kStatusuri)
        m_status->addItem(label, value);
    auto *row = Layouts::hbox(nullptr, 12);
    m_numarEroare = fieldError(QStringLiteral("Obligatoriu"));
    QWidget *numar = captioned(QStringLiteral("Nr. adresă *"), m_numar, m_numarEroare);
    m_numarEroare->setObjectName(QStringLiteral("adresaNumarEroare"));
    numar->setFixedWidth(180);
    row->addWidget(numar, 0, Qt::AlignTop);
    row->addWidget(captioned(QStringLiteral("Data adresă *"), m_data), 1, Qt::AlignTop);
    row->addWidget(captioned(QStringLiteral("Status"), m_status), 1, Qt::AlignTop);
    l->addLayout(row);
    m_subiect = new GrowingTextEdit(nullptr, 1);
    m_subiect->setObjectName(QStringLiteral("adresaSubiect"));
    connect(m_subiect, &GrowingTextEdit::textChanged, this, [this] { m_subiectEroare->hide(); });
    m_subiectEroare = fieldError(QStringLiteral("Obligatoriu"));
    l->addWidget(captioned(QStringLiteral("Subiect *"), m_subiect, m_subiectEroare));
    m_subiectEroare->setObjectName(QStringLiteral("adresaSubiectEroare"));

    l->addWidget(heading(QStringLiteral("Destinatar")));
    m_pickerClient = new TypeAheadPicker(QStringLiteral("Client (opțional — dacă e în listă)"),
                                         QStringLiteral("Tastați pentru a căuta..."));
    m_pickerClient->setObjectName(QStringLiteral("adresaClient"));
    m_pickerClient->setClearable(QStringLiteral("Fără client"));
    // An entry carries the client's position in m_clienti, not its position among the matches: if
    // only clients 2 and 5 match the typed text, the entries hold 2 and 5, and the picked handler
    // can index the list directly.
    m_pickerClient->setSource([this](const QString &q) {
        QList<TypeAheadPicker::Entry> out;
        for (int i = 0; i < m_clienti.size(); ++i)
            if (clientPotrivit(m_clienti.at(i), q))
                out.append({i, textClient(m_clienti.at(i)), QString()});
        return out;
    });
    // The index stays valid because m_clienti is assigned in _incarcaDate(), just before fill().
    // Replacing or reordering the list later would make m_client point at another client.
    connect(m_pickerClient, &TypeAheadPicker::picked, this, [this](int i) {
        m_client = i;
        m_pickerClient->setChosen(i, textClient(m_clienti.at(i)));
        // A recipient already typed stays.
        if (m_destinatar->toPlainText().isEmpty())
            m_destinatar->setPlainText(m_clienti.at(i).denumire);
    });
    // Without the flag, adresa() could not tell a client the user removed from a stored one the
    // loaded list lacks, and would put the stored id back. The flag may stay set after a new pick,
    // since a chosen index takes precedence.
    connect(m_pickerClient, &TypeAheadPicker::cleared, this, [this] {
        m_client.reset();
        m_clientSters = true;
    });
    l->addWidget(m_pickerClient);
    m_destinatar = new GrowingTextEdit(nullptr, 2);
    m_destinatar->setObjectName(QStringLiteral("adresaDestinatar"));
    m_destinatar->setPlaceholderText(QStringLiteral("Ex: Primăria Bacău, Str. Mărășești nr. 6..."));
    l->addWidget(captioned(QStringLiteral("Destinatar (text liber)"), m_destinatar));
    m_pickerCategorie = new TypeAheadPicker(QStringLiteral("Categorie (opțional)"), QStringLiteral("Tastați pentru a căuta..."));
    m_pickerCategorie->setObjectName(QStringLiteral("adresaCategorie"));
    m_pickerCategorie->setClearable(QStringLiteral("Fără categorie"));
    // Works like the client source: entries hold positions in m_categorii, which the handlers
    // below store in m_categorie.
    m_pickerCategorie->setSource([this](const QString &q) {
        QList<TypeAheadPicker::Entry> out;
        for (int i = 0; i < m_categorii.size(); ++i)
            if (categoriePotrivita(m_categorii.at(i), q))
                out.append({i, m_categorii.at(i).toString(), QString()});
        return out;
    });
    connect(m_pickerCategorie, &TypeAheadPicker::picked, this, [this](int i) {
        m_categorie = i;
        m_pickerCategorie->setChosen(i, m_categorii.at(i).toString());
    });
    connect(m_pickerCategorie, &TypeAheadPicker::cleared, this, [this] {
        m_categorie.reset();
        m_categorieSters = true;
    });
    l->addWidget(m_pickerCategorie);
    m_observatii = new GrowingTextEdit(nullptr, 3);
    m_observatii->setObjectName(QStringLiteral("adresaObservatii"));
    l->addWidget(captioned(QStringLiteral("Observații"), m_observatii));

    // The button runs the same coroutine that frame() was given in the constructor, so both ways
    // of saving pass the same guard and checks.
    m_saveButton = formSaveButton(l, this, m_adresa ? QStringLiteral("Salvează modificările") : QStringLiteral("Creează adresa"),
                                  QStringLiteral("adresaSalveaza"), [this] { return _salveaza(); });
    AppTheme::setRole(m_saveButton, "primaryButton");
    return scroll;
}

QCoro::Task<void> AdresaFormScreen::_incarcaDate()
{
    auto load = incarcaClientiCategorii(this, m_admin);
    std::optional<ClientiCategorii> got = co_await std::move(load);
    // Without a result the load ends here, before the lists or the widgets are touched.
    if (!got)
        co_return;
    m_clienti = std::move(got->clienti);
    m_categorii = std::move(got->categorii);
    // Load errors do not stop the form: it is filled with whatever lists arrived, and the messages
    // are joined into one notice, so "A" and "B" read "A; B" after the prefix.
    const QString error = got->erori.join(QStringLiteral("; "));
    // Must follow the two list assignments, since it looks up the letter's client and category in
    // them.
    fill();
    if (!error.isEmpty())
        m_bar->show(MessageBar::Level::Info, QStringLiteral("Eroare încărcare date: ") + error, 4000);
    arataFormular();
    m_numar->setFocus();
}

void AdresaFormScreen::fill()
{
    // A new letter gets today's date and nothing else; the combo box already stands on its first
    // entry, "draft".
    if (!m_adresa) {
        m_data->setDate(Clock::today());
        return;
    }
    const Adresa &a = *m_adresa;
    m_numar->setText(a.numarAdresa);
    m_subiect->setPlainText(a.subiect);
    m_destinatar->setPlainText(a.destinatar.value_or(QString()));
    m_observatii->setPlainText(a.observatii.value_or(QString()));
    // findData() gives -1 for a status outside kStatusuri, and the first entry is then selected.
    const int s = m_status->findData(a.status);
    m_status->setCurrentIndex(s < 0 ? 0 : s);
    // An unreadable stored date is not replaced by today: the user picks one.
    const QDate d = QDate::fromString(a.dataAdresa.left(10), Qt::ISODate);
    // Ten characters are read, so "2025-03-04T10:00:00" gives 4 March 2025.
    if (d.isValid())
        m_data->setDate(d);
    else
        m_data->startEmpty(QStringLiteral("Alegeți data"));
    // A letter without a client matches nothing. When its client is not in the list, m_client
    // stays empty and adresa() falls back on the stored id.
    for (int i = 0; i < m_clienti.size(); ++i)
        if (a.clientId && m_clienti.at(i).id == a.clientId) {
            m_client = i;
            m_pickerClient->setChosen(i, textClient(m_clienti.at(i)));
            break;
        }
    for (int i = 0; i < m_categorii.size(); ++i)
        if (a.categorieId && m_categorii.at(i).id == a.categorieId) {
            m_categorie = i;
            m_pickerCategorie->setChosen(i, m_categorii.at(i).toString());
            break;
        }
}

std::optional<Adresa> AdresaFormScreen::adresa()
{
    const QString numar = m_numar->text().trimmed();
    const QString subiect = m_subiect->toPlainText().trimmed();
    // Blanks alone fill nothing.
    m_numarEroare->setVisible(numar.isEmpty());
    // The marks are all updated before the return below, so the user sees the missing fields
    // together, and a field filled since the last attempt loses its mark.
    m_subiectEroare->setVisible(subiect.isEmpty());
    m_data->setProperty("error", !m_data->hasDate());
    if (numar.isEmpty() || subiect.isEmpty() || !m_data->hasDate())
        return std::nullopt;
    // Starting from the stored record carries over what the form has no widget for, such as the
    // id.
    Adresa a = m_adresa.value_or(Adresa{});
    a.numarAdresa = numar;
    a.subiect = subiect;
    a.dataAdresa = m_data->date().toString(QStringLiteral("yyyy-MM-dd"));
    // An emptied box is stored as a present but empty string, not as an absent one; this is why
    // the details rows test for emptiness as well as presence.
    a.destinatar = m_destinatar->toPlainText().trimmed();
    a.observatii = m_observatii->toPlainText().trimmed();
    a.status = m_status->currentData().toString();
    // A stored client or category that is not in the loaded lists is kept
    // as stored unless the user cleared or replaced it.
    a.clientId = m_client ? m_clienti.at(*m_client).id : (m_clientSters ? std::nullopt : a.clientId);
    // With a stored id of 7 missing from the list: untouched, 7 is sent again; cleared, none is
    // sent; another category picked, that one's id is sent.
    a.categorieId = m_categorie ? m_categorii.at(*m_categorie).id : (m_categorieSters ? std::nullopt : a.categorieId);
    return a;
}

QCoro::Task<void> AdresaFormScreen::_salveaza()
{
    // While loading, fill() may not have run, so the widgets would not yet show the stored letter;
    // while saving, a second trigger would send the letter twice.
    if (m_loading || m_saving)
        co_return;
    const std::optional<Adresa> a = adresa();
    if (!a) {
        // The number and the subject have messages under their fields; the date has none, so it is
        // named in the bar.
        if (!m_data->hasDate())
            m_bar->show(MessageBar::Level::Info, QStringLiteral("Alegeți data adresei."), 4000);
        co_return;
    }
    // The callable below captures this pointer and copies of the letter and the flag, not the
    // page, so it does not read widgets or members when it runs.
    ContracteAdminService *admin = &m_admin;
    const Adresa x = *a;
    const bool nou = !m_adresa;
    auto write = scrie(
        [admin, x, nou] {
            const AdreseService svc(*admin);
            return nou ? svc.addAdresa(x) : svc.updateAdresa(x);
        },
        nou ? QStringLiteral("Adresă creată") : QStringLiteral("Adresă actualizată"));
    co_await std::move(write);
}

// --- the details ---

QList<std::pair<QString, QString>> randuriDetaliiAdresa(const Adresa &a)
{
    const QString dash = QStringLiteral("-");
    // The client's name wins over the free text, and the dash stands in when both are absent.
    QString destinatar = a.clientDenumire ? *a.clientDenumire : a.destinatar.value_or(dash);
    // Type "A" with object "B" gives "A — B"; with neither, the row shows the dash and a space.
    QString categorie = a.categorieTip.value_or(dash) + u' ';
    if (a.categorieObiect)
        categorie += QStringLiteral("— ") + *a.categorieObiect;
    // A status not in kStatusuri is shown as stored.
    QString status = a.status;
    for (const auto &[value, label] : kStatusuri)
        if (value == a.status)
            status = label;
    QList<std::pair<QString, QString>> rows{{QStringLiteral("Număr adresă"), a.numarAdresa},
                                            {QStringLiteral("Data"), a.dataAdresa},
                                            {QStringLiteral("Subiect"), a.subiect},
                                            {QStringLiteral("Destinatar"), destinatar}};
    // The free text gets its own row when it adds to the client's name. The form copies that name
    // into an empty recipient box, so a letter left that way shows no second row; without a client
    // the text already stands under "Destinatar".
    if (a.clientDenumire && a.destinatar && !a.destinatar->isEmpty() && *a.destinatar != *a.clientDenumire)
        rows.append({QStringLiteral("Detalii destinatar"), *a.destinatar});
    rows.append({QStringLiteral("Categorie"), categorie});
    rows.append({QStringLiteral("Status"), status});
    if (a.observatii && !a.observatii->isEmpty())
        rows.append({QStringLiteral("Observații"), *a.observatii});
    return rows;
}

AdresaDetailScreen::AdresaDetailScreen(AppContext &ctx, ContracteAdminService &admin, Adresa adresa, QWidget *parent)
    : DetailPage(ctx, admin, parent)
    , m_adresa(std::move(adresa))
{
    setObjectName(QStringLiteral("adresaDetailScreen"));
    // The returned module tab is kept because _previzualizeaza() takes the attached modules from
    // it.
    m_module = documentDetails(
        this, new VelatroAppBar(ctx, m_adresa.subiect), m_bar, m_tabs, QStringLiteral("adresa"),
        QStringLiteral("Vizionare adresă"), randuriDetaliiAdresa(m_adresa), admin, atasamenteAdresa(), m_adresa.id,
        [this] { return _previzualizeaza(); }, [this] { _editeaza(); });
}

QCoro::Task<void> AdresaDetailScreen::_previzualizeaza()
{
    if (m_module->atasate().isEmpty()) {
        m_bar->showWarning(QStringLiteral("Adăugați module pentru a previzualiza adresa"), 4000);
        co_return;
    }
    // The modules are copied here, before the client lookup is awaited, so the preview shows them
    // as they were when it was asked for.
    PrevizualizareAdresaArgs args{m_adresa, m_module->atasate().items(), std::nullopt};
    // The clients only for a letter that names one.
    if (m_adresa.clientId) {
        const auto clientId = m_adresa.clientId;
        auto cautat = clientAles(this, m_admin, [clientId](const Client &c) { return c.id == clientId; });
        const auto client = co_await std::move(cautat);
        // A lookup without a result ends the request, and no preview is opened.
        if (!client)
            co_return;
        args.client = *client;
    }
    if (Router *router = Router::instance())
        router->pushScreen(kBase, keyAdresaPrevizualizare, {{QStringLiteral("previzualizare"), QVariant::fromValue(args)}});
}

void AdresaDetailScreen::_editeaza()
{
    editThenClose(this, keyAdresaFormular, QStringLiteral("adresa"), QVariant::fromValue(m_adresa));
}

} // namespace Contracte
