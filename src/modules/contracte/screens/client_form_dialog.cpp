/*
 * Shows one client as a scrolling form, reads it back as a ClientForm and sends it to the service.
 * A table of text fields drives both ends: the constructor creates a widget per entry and files it
 * in m_fields by key, and formular() walks the same table to collect the texts. The kind in m_tip
 * decides which rows are visible, and showKind() brings the widgets in line with it. A save checks
 * the form first, then waits for the service, and closes the dialog on success alone.
 */
#include "modules/contracte/screens/client_form_dialog.h"

#include "modules/contracte/contracte_services.h"
#include "core/net/latest_request.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// Digits installs a validator that blocks other characters as they are typed. Phone, Email and
// Decimal merely give a hint to on-screen keyboards, so other text can still be entered there.
// Multi creates a multi-line editor in place of a line edit.
enum Input { Text, Digits, Phone, Email, Decimal, Multi };

// One row of the field table. The key names the text in ClientForm::texte, the widget in m_fields
// and, with "client_" in front, the widget's object name, so it has to be unique. A maxLength of 0
// sets no limit. The label of "denumire" is empty because showKind() writes it according to the
// kind.
struct Camp {
    const char *key;
    const char *label;
    Input input;
    int maxLength;
};

// Every text field of the form, both kinds.
const Camp kCampuri[] = {
    {"denumire", "", Text, 0},
    {"cif", "CIF/CUI", Text, 0},
    {"reg_com", "Reg. comerț", Text, 0},
    {"cnp", "CNP (13 cifre)", Digits, 13},
    {"nationalitate", "Naționalitate", Text, 0},
    {"ci_seria", "CI seria", Text, 5},
    {"ci_numar", "CI număr", Text, 0},
    {"ci_emitent", "CI emitent (SPCLEP …)", Text, 0},
    {"strada", "Stradă, nr., bl., sc., apt.", Text, 0},
    {"cod_postal", "Cod poștal", Text, 0},
    {"adresa", "Adresă", Multi, 0},
    {"localitate", "Localitate", Text, 0},
    {"judet", "Județ", Text, 0},
    {"tara", "Țara", Text, 0},
    {"nume_contact", "Persoană de contact", Text, 0},
    {"telefon", "Telefon", Phone, 0},
    {"email", "Email", Email, 0},
    {"functie", "Funcție (ex. Profesor matematică)", Text, 0},
    {"cor", "Cod COR", Digits, 0},
    {"vechime_invatamant_ani", "Vechime învățământ (ani)", Digits, 0},
    {"ore_saptamana", "Ore/săpt", Decimal, 0},
    {"salariu_brut", "Salariu brut (lei)", Decimal, 0},
    {"banca", "Banca", Text, 0},
    {"iban", "IBAN", Text, 0},
    {"cod_client", "Cod intern client (opțional)", Text, 0},
    {"note", "Note", Multi, 0},
};

// The order here is the order of the combo box, and formular() turns the current index straight
// back into an entry, so items must not be added to or sorted in the box separately. The first
// entry stands for no grade.
const std::pair<const char *, std::optional<GradDidactic>> kGrade[] = {
    {"—", std::nullopt},
    {"Debutant", GradDidactic::debutant},
    {"Definitiv", GradDidactic::definitiv},
    {"Gradul II", GradDidactic::gradII},
    {"Gradul I", GradDidactic::gradI},
    {"Doctor", GradDidactic::doctor},
};

// Tries the two editor classes in turn. Another kind of widget, or a null pointer from a key that
// is not in m_fields, gives an empty string.
QString fieldText(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->toPlainText();
    return {};
}

// Puts the label above the field in a new widget that becomes the parent of both. The result has
// no parent itself until the caller places it in a layout. The buddy link ties the label to its
// field for keyboard shortcuts and accessibility.
QWidget *captioned(QLabel *lab, QWidget *field)
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 3);
    AppTheme::setRole(lab, "fieldLabel");
    lab->setBuddy(field);
    l->addWidget(lab);
    l->addWidget(field);
    return w;
}

QLabel *sectionTitle(const QString &t)
{
    auto *l = plainLabel(t);
    l->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-weight: bold; margin-top: 6px;")));
    return l;
}

// A row of widgets with their stretch factors.
QWidget *row(std::initializer_list<std::pair<QWidget *, int>> parts)
{
    auto *w = new QWidget;
    auto *l = Layouts::hbox(w, {0, 0, 0, 0}, 10);
    for (auto [p, s] : parts)
        l->addWidget(p, s);
    return w;
}

// Gives the date as ISO text, for example "2024-03-05", and no value for a cleared field, so that
// an unset date stays distinct from an empty string.
std::optional<QString> dateOf(const DateField *f)
{
    if (!f->hasDate())
        return std::nullopt;
    return f->date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The reverse of dateOf(). Absent text and text that is no real date, such as "2024-02-30", both
// end as an invalid QDate and clear the field.
void setDateText(DateField *f, const std::optional<QString> &t)
{
    const QDate d = t ? QDate::fromString(*t, QStringLiteral("yyyy-MM-dd")) : QDate();
    if (d.isValid())
        f->setDate(d);
    else
        f->clearDate();
}
} // namespace

// The order of the steps matters: the fields and labels are created first, then cap() takes them
// out of the maps to place them, and showKind() comes last because it needs the row lists, the
// name label and the town's containers.
ClientFormDialog::ClientFormDialog(ContracteAdminService &admin, std::optional<Client> client, QWidget *parent)
    : QDialog(parent)
    , m_admin(admin)
    , m_client(std::move(client))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("clientFormDialog"));
    const QString title = m_client ? QStringLiteral("Editează client") : QStringLiteral("Client nou");
    setWindowTitle(title);
    Dialogs::style(this, 600);
    // Reads m_client and not the parameter, which has already been moved from.
    const ClientForm initial = ClientForm::of(m_client);
    m_tip = initial.tip;

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Dialogs::title(QStringLiteral("person"), AppTheme::primary, title));
    m_bar->setObjectName(QStringLiteral("clientFormMesaj"));
    outer->addWidget(m_bar);
    auto *scroll = Layouts::scrollArea();
    auto *page = new QWidget;
    page->setFixedWidth(560);
    auto *l = Layouts::vbox(page, {0, 0, 8, 0}, 8);

    // These labels have no parent until cap() wraps them, so a key added to the table also needs a
    // place in the layout below.
    QHash<QString, QLabel *> labels;
    for (const Camp &c : kCampuri) {
        const QString key = QString::fromLatin1(c.key);
        QWidget *field;
        if (c.input == Multi) {
            auto *e = new GrowingTextEdit(nullptr, 2);
            e->setTabChangesFocus(true);
            e->setPlainText(initial.texte.value(key));
            field = e;
        } else {
            auto *e = new QLineEdit(initial.texte.value(key));
            if (c.maxLength)
                e->setMaxLength(c.maxLength);
            switch (c.input) {
            case Digits:
                // The pattern accepts an empty field too. The validator checks typing but not text
                // set by code, so a loaded value is shown as it is. The line edit is its parent
                // and deletes it.
                e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
                e->setInputMethodHints(Qt::ImhDigitsOnly);
                break;
            case Phone:
                e->setInputMethodHints(Qt::ImhDialableCharactersOnly);
                break;
            case Email:
                e->setInputMethodHints(Qt::ImhEmailCharactersOnly);
                break;
            case Decimal:
                e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
                break;
            default:
                break;
            }
            field = e;
        }
        field->setObjectName(QStringLiteral("client_") + key);
        m_fields.insert(key, field);
        labels.insert(key, plainLabel(QString::fromUtf8(c.label)));
    }
    // Wraps the label and field of one key. Use it once per key: a second call would pull both out
    // of the first wrapper.
    auto cap = [&](const char *key) {
        const QString k = QString::fromLatin1(key);
        return captioned(labels.value(k), m_fields.value(k));
    };

    // The kind.
    m_pj = new QPushButton(Icons::icon(QStringLiteral("building"), AppTheme::primary), QStringLiteral("Persoană juridică"));
    m_pj->setObjectName(QStringLiteral("clientTipPj"));
    m_pf = new QPushButton(Icons::icon(QStringLiteral("person"), AppTheme::primary), QStringLiteral("Persoană fizică"));
    m_pf->setObjectName(QStringLiteral("clientTipPf"));
    // A button group is exclusive by default, so one of the two kinds stays checked even when the
    // active one is clicked again.
    auto *group = new QButtonGroup(this);
    for (QPushButton *b : {m_pj, m_pf}) {
        b->setCheckable(true);
        // Keeps the two buttons from taking over as the dialog's default button, so Enter stays
        // with the save button.
        b->setAutoDefault(false);
        AppTheme::setRole(b, "chip");
        group->addButton(b);
    }
    // Listens to clicked and not toggled: setChecked() in showKind() does not emit clicked, so
    // updating the buttons does not call setTip() again.
    connect(m_pj, &QPushButton::clicked, this, [this] { setTip(TipPersoana::pj); });
    connect(m_pf, &QPushButton::clicked, this, [this] { setTip(TipPersoana::pf); });
    l->addWidget(row({{m_pj, 1}, {m_pf, 1}}));

    m_numeLabel = labels.value(QStringLiteral("denumire"));
    l->addWidget(cap("denumire"));

    // Legal person: identity.
    QWidget *pjId = row({{cap("cif"), 1}, {cap("reg_com"), 1}});
    l->addWidget(pjId);
    // A row put in m_doarPj or m_doarPf is shown or hidden by showKind(); a row in neither list is
    // visible for both kinds.
    m_doarPj << pjId;

    // Natural person: identity.
    m_dataNastere = new DateField(QStringLiteral("Data nașterii"), QStringLiteral("yyyy-MM-dd"));
    m_dataNastere->setObjectName(QStringLiteral("client_data_nastere"));
    m_ciData = new DateField(QStringLiteral("Data eliberării CI"), QStringLiteral("yyyy-MM-dd"));
    m_ciData->setObjectName(QStringLiteral("client_ci_data_eliberare"));
    for (DateField *f : {m_dataNastere, m_ciData}) {
        f->setRange(QDate(1900, 1, 1), QDate(2100, 1, 1));
        f->setClearable(QStringLiteral("Alege data"), QStringLiteral("Golește data"));
    }
    setDateText(m_dataNastere, initial.dataNastere);
    setDateText(m_ciData, initial.ciDataEliberare);
    QWidget *pfId = new QWidget;
    auto *pfl = Layouts::vbox(pfId, {0, 0, 0, 0});
    pfl->addWidget(sectionTitle(QStringLiteral("Identitate")));
    pfl->addWidget(cap("cnp"));
    pfl->addWidget(row({{m_dataNastere, 1}, {cap("nationalitate"), 1}}));
    pfl->addWidget(row({{cap("ci_seria"), 1}, {cap("ci_numar"), 2}}));
    pfl->addWidget(cap("ci_emitent"));
    pfl->addWidget(m_ciData);
    l->addWidget(pfId);
    m_doarPf << pfId;
    // Connected after the stored CNP was put in the field, so opening an existing client does not
    // trigger the autofill; later changes do.
    connect(qobject_cast<QLineEdit *>(m_fields.value(QStringLiteral("cnp"))), &QLineEdit::textChanged, this,
            &ClientFormDialog::_autocompleteCnp);

    // Address.
    l->addWidget(sectionTitle(QStringLiteral("Adresă")));
    QWidget *pfAdr = new QWidget;
    auto *pal = Layouts::vbox(pfAdr, {0, 0, 0, 0});
    pal->addWidget(cap("strada"));
    QWidget *pfLocalitate = nullptr;
    QWidget *pjAdr = cap("adresa");
    // One town field, moved between the two address forms as the kind changes.
    QWidget *localitate = cap("localitate");
    // The row starts with the postal code alone and the town is added behind it, at twice its
    // width. This is the arrangement for a person; showKind() moves the town away for a company.
    pfLocalitate = row({{cap("cod_postal"), 1}});
    static_cast<QHBoxLayout *>(pfLocalitate->layout())->addWidget(localitate, 2);
    pal->addWidget(pfLocalitate);
    l->addWidget(pfAdr);
    m_doarPf << pfAdr;
    l->addWidget(pjAdr);
    m_doarPj << pjAdr;
    auto *pjLoc = new QWidget;
    Layouts::vbox(pjLoc, {0, 0, 0, 0});
    l->addWidget(pjLoc);
    m_doarPj << pjLoc;
    l->addWidget(row({{cap("judet"), 1}, {cap("tara"), 1}}));
    // The town sits beside the postal code for a person, under the address for a company.
    m_fields.insert(QStringLiteral("_localitateRow"), localitate);
    // The underscore keys hold containers, not input fields. They do not reach the record because
    // formular() goes through kCampuri and not through m_fields.
    m_fields.insert(QStringLiteral("_pjLoc"), pjLoc);
    m_fields.insert(QStringLiteral("_pfLoc"), pfLocalitate);

    // Contact.
    l->addWidget(sectionTitle(QStringLiteral("Contact")));
    QWidget *contact = cap("nume_contact");
    l->addWidget(contact);
    m_doarPj << contact;
    l->addWidget(row({{cap("telefon"), 1}, {cap("email"), 1}}));

    // Professional data.
    m_grad = new QComboBox;
    m_grad->setObjectName(QStringLiteral("client_grad_didactic"));
    // Two empty optionals compare equal, so a client without a grade selects the dash. With no
    // match the box stays on its first item, which is the same dash.
    for (const auto &[text, g] : kGrade) {
        m_grad->addItem(QString::fromUtf8(text));
        if (g == initial.grad)
            m_grad->setCurrentIndex(m_grad->count() - 1);
    }
    // Leaves out focus by mouse wheel, which a combo box accepts by default and could pick up
    // while the page is being scrolled.
    m_grad->setFocusPolicy(Qt::StrongFocus);
    QWidget *prof = new QWidget;
    auto *prl = Layouts::vbox(prof, {0, 0, 0, 0});
    prl->addWidget(sectionTitle(QStringLiteral("Date profesionale (opțional)")));
    prl->addWidget(cap("functie"));
    prl->addWidget(row({{cap("cor"), 1}, {captioned(plainLabel(QStringLiteral("Grad didactic")), m_grad), 2}}));
    prl->addWidget(row({{cap("vechime_invatamant_ani"), 1}, {cap("ore_saptamana"), 1}, {cap("salariu_brut"), 1}}));
    l->addWidget(prof);
    m_doarPf << prof;

    l->addWidget(sectionTitle(QStringLiteral("Date bancare")));
    l->addWidget(row({{cap("banca"), 1}, {cap("iban"), 2}}));
    l->addWidget(cap("cod_client"));
    l->addWidget(cap("note"));
    l->addStretch();
    scroll->setWidget(page);
    scroll->setMinimumWidth(580);
    outer->addWidget(scroll, 1);

    auto *box = new QDialogButtonBox;
    m_cancel = box->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("clientAnuleaza"));
    m_save = box->addButton(m_client ? QStringLiteral("Salvează") : QStringLiteral("Adaugă"), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("clientSalveaza"));
    m_save->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The button starts the save and does not close the dialog; that is left to accept() at the
    // end of _salveaza(). The coroutine runs on after its task object is dropped.
    connect(m_save, &QPushButton::clicked, this, [this] {
        auto t = _salveaza();
        Q_UNUSED(t);
    });
    outer->addWidget(box);
    showKind();
    resize(640, 640);
    m_fields.value(QStringLiteral("denumire"))->setFocus();
}

// Changes visibility but no values, so switching to the other kind and back loses nothing.
void ClientFormDialog::setTip(TipPersoana t)
{
    m_tip = t;
    showKind();
}

// Derives the whole display from m_tip, so it can be called repeatedly with the same result.
void ClientFormDialog::showKind()
{
    const bool pf = m_tip == TipPersoana::pf;
    m_pj->setChecked(!pf);
    m_pf->setChecked(pf);
    m_numeLabel->setText(pf ? QStringLiteral("Nume și prenume *") : QStringLiteral("Denumire *"));
    for (QWidget *w : std::as_const(m_doarPj))
        w->setVisible(!pf);
    for (QWidget *w : std::as_const(m_doarPf))
        w->setVisible(pf);
    QWidget *town = m_fields.value(QStringLiteral("_localitateRow"));
    QWidget *target = m_fields.value(pf ? QStringLiteral("_pfLoc") : QStringLiteral("_pjLoc"));
    // Skips the move when the town is already in place. Otherwise adding it to the new layout also
    // takes it out of the old one. In the person row it lands after the postal code, with the same
    // stretch of 2 as at construction.
    if (town->parentWidget() != target) {
        if (pf)
            static_cast<QHBoxLayout *>(target->layout())->addWidget(town, 2);
        else
            target->layout()->addWidget(town);
    }
}

// Collects the fields of both kinds, hidden ones included, and leaves it to the code that takes
// the form to choose by tip.
ClientForm ClientFormDialog::formular() const
{
    ClientForm f;
    f.tip = m_tip;
    for (const Camp &c : kCampuri) {
        const QString key = QString::fromLatin1(c.key);
        f.texte.insert(key, fieldText(m_fields.value(key)));
    }
    f.dataNastere = dateOf(m_dataNastere);
    f.ciDataEliberare = dateOf(m_ciData);
    // A combo box without a selection reports -1; the clamp turns that into entry 0, no grade, and
    // keeps the array access in range.
    f.grad = kGrade[std::max(0, m_grad->currentIndex())].second;
    return f;
}

// Runs at each change of the CNP text. Without a result both targets keep their content, so
// deleting the CNP does not undo an earlier fill. A date found replaces the one in the field,
// while a county that holds more than spaces is kept.
void ClientFormDialog::_autocompleteCnp(const QString &cnp)
{
    const std::optional<CnpAutofill> a = autocompleteCnp(cnp);
    if (!a)
        return;
    if (a->dataNastere)
        m_dataNastere->setDate(QDate::fromString(*a->dataNastere, QStringLiteral("yyyy-MM-dd")));
    auto *judet = qobject_cast<QLineEdit *>(m_fields.value(QStringLiteral("judet")));
    if (a->judetBacau && judet->text().trimmed().isEmpty())
        judet->setText(QStringLiteral("Bacău"));
}

// Ends in one of three ways: a message in the bar with the dialog open, a silent return, or
// accept().
QCoro::Task<void> ClientFormDialog::_salveaza()
{
    // Stops a second save while the first is still waiting, which could otherwise add the same
    // client twice.
    if (m_saving)
        co_return;
    const ClientSave s = clientDinFormular(formular(), m_client);
    // Leaves before m_saving is set, so the user can correct the input and save again at once.
    if (!s.client) {
        m_bar->showError(s.eroare);
        co_return;
    }
    m_saving = true;
    m_save->setEnabled(false);
    // The request works on copies and on a pointer to the service, not on the dialog's members.
    // The service itself has to outlive the call.
    const Client c = *s.client;
    const bool edit = _isEdit();
    ContracteAdminService *admin = &m_admin;
    auto guarded = LatestRequest::guard(this, nullptr, [admin, c, edit] {
        const ContracteService svc(*admin);
        return edit ? svc.updateClient(c) : svc.addClient(c);
    });
    const auto r = co_await std::move(guarded);
    // Without a result nothing of the dialog is touched any more; code that uses members belongs
    // below this check.
    if (!r)
        co_return;
    // Reset before the reply is examined, so that both error paths below leave the form ready for
    // another try.
    m_saving = false;
    m_save->setEnabled(true);
    // Two levels of failure: here the call itself failed, below it was answered but "success" is
    // not true. The second shows the reply's own message, or a plain "Eroare" when that is empty.
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    if (!jr::isTrue(r->value->if_contains("success"))) {
        const QString m = jr::text(r->value->if_contains("message"));
        m_bar->showError(m.isEmpty() ? QStringLiteral("Eroare") : m);
        co_return;
    }
    // Also emits accepted, on which the client list reloads itself.
    accept();
}

} // namespace Contracte
