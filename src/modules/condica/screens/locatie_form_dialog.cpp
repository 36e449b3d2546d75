// The location form. The parser runs on every change of the coordinates
// field; a pair taken from the edited location counts as recognised as it
// is. A refused save keeps the dialog open with what was typed.
#include "modules/condica/screens/locatie_form_dialog.h"

#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/condica/condica_api.h"
#include "modules/condica/screens/condica_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

// Lets the user enter one location, keeps track of whether its coordinates are understood, and
// sends it to the server. Each edit of the coordinates goes through _parseaza, which replaces
// m_coord and m_mesaj together, and refreshStatus shows the outcome; saveTask refuses to send
// without m_coord. m_saving and m_saved tell the closing logic in reject whether to block, ask or
// let go. Unsaved changes are found by comparing stare() with the copy taken when the constructor
// ended.
QString LocatieFormDialog::textAjutor()
{
    return QStringLiteral("1. Deschideți Google Maps și găsiți clădirea școlii.\n"
                          "2. Click DREAPTA exact pe clădire.\n"
                          "3. Primul rând din meniu sunt coordonatele (ex: 46.5670, 26.9145) — click pe ele ca să le copiați.\n"
                          "4. Reveniți aici și lipiți (Ctrl+V) în câmpul de mai jos.");
}

// An empty `existing` means a new location. The parameter is moved into m_existing before the body
// runs, so the body must read the member, not the parameter. The default radius is used twice: for
// the starting values here and again when the radius is sent.
LocatieFormDialog::LocatieFormDialog(AppContext &ctx, std::optional<json::object> existing, qint64 razaDefault,
                                     std::function<void()> onSaved, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_existing(std::move(existing))
    , m_razaDefault(razaDefault)
    , m_onSaved(std::move(onSaved))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("locatieForm"));
    Dialogs::style(this, 480);
    const QString titlu = m_existing ? QStringLiteral("Editează locația") : QStringLiteral("Adaugă locație");
    setWindowTitle(titlu);
    const Condica::FormLocatie init = Condica::formInitial(m_existing, razaDefault);
    // Taken over directly, so an edited location can be saved without touching its coordinates;
    // saveTask tests this member and not the text.
    m_coord = init.coord;

    auto *l = Layouts::vbox(this, 10);
    l->addWidget(Dialogs::title(QStringLiteral("condicaPin"), AppTheme::primary, titlu));

    // The help, closed at first.
    auto *help = new QToolButton;
    help->setObjectName(QStringLiteral("locatieAjutor"));
    help->setText(QStringLiteral("Cum copiez coordonatele din Google Maps?"));
    help->setIcon(Icons::icon(QStringLiteral("help"), AppTheme::primary));
    help->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    help->setCheckable(true);
    help->setAutoRaise(true);
    QLabel *helpText = plainLabel(textAjutor(), QString(), QStringLiteral("locatieAjutorText"));
    helpText->setWordWrap(true);
    AppTheme::setRole(helpText, "secondaryText");
    helpText->setVisible(false);
    // The button's checked state is passed straight on as the visibility, which is why the text
    // starts hidden while the button starts unchecked.
    connect(help, &QToolButton::toggled, helpText, &QWidget::setVisible);
    l->addWidget(help);
    l->addWidget(helpText);

    m_coordonate = new QLineEdit;
    m_coordonate->setObjectName(QStringLiteral("locatieCoordonate"));
    m_coordonate->setPlaceholderText(QStringLiteral("46.5670, 26.9145"));
    m_coordonate->addAction(Icons::icon(QStringLiteral("condicaPin"), AppTheme::grey), QLineEdit::LeadingPosition);
    m_coordonate->setClearButtonEnabled(true);
    m_coordonate->setText(init.coordonate);
    l->addWidget(captioned(QStringLiteral("Coordonate (lipește din Google Maps)"), m_coordonate, {.spacing = 3}));
    // Set after the starting text: a pair of the edited location is not parsed.
    connect(m_coordonate, &QLineEdit::textChanged, this, [this](const QString &t) { _parseaza(t); });

    auto *status = Layouts::hbox(nullptr, 6);
    m_statusIcon = new Label;
    m_status = plainLabel(QString(), QString(), QStringLiteral("locatieStatus"));
    m_status->setWordWrap(true);
    status->addWidget(m_statusIcon, 0, Qt::AlignTop);
    status->addWidget(m_status, 1);
    l->addLayout(status);

    m_denumire = new QLineEdit(init.denumire);
    m_denumire->setObjectName(QStringLiteral("locatieDenumire"));
    l->addWidget(captioned(QStringLiteral("Denumire (ex: Corp principal, Structură sat)"), m_denumire, {.spacing = 3}));
    m_adresa = new QLineEdit(init.adresa);
    m_adresa->setObjectName(QStringLiteral("locatieAdresa"));
    l->addWidget(captioned(QStringLiteral("Adresă (opțional)"), m_adresa, {.spacing = 3}));

    auto *row = new QHBoxLayout;
    auto *razaBox = new QWidget;
    auto *rl = Layouts::vbox(razaBox, {0, 0, 0, 0}, 3);
    QLabel *razaCaption = plainLabel(QStringLiteral("Rază de toleranță"));
    AppTheme::setRole(razaCaption, "fieldLabel");
    rl->addWidget(razaCaption);
    auto *razaRow = new QHBoxLayout;
    m_raza = new QLineEdit(init.raza);
    m_raza->setObjectName(QStringLiteral("locatieRaza"));
    // Digits or nothing: "300" can be typed, "-5" and "2.5" cannot. An empty field is accepted
    // too, and razaTrimisa receives the default along with the text. The field owns the validator.
    m_raza->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_raza));
    // Merely a hint for on-screen keyboards; the validator does the enforcing.
    m_raza->setInputMethodHints(Qt::ImhDigitsOnly);
    m_raza->setMaximumWidth(120);
    razaCaption->setBuddy(m_raza);
    razaRow->addWidget(m_raza);
    razaRow->addWidget(plainLabel(QStringLiteral("m")));
    razaRow->addStretch();
    rl->addLayout(razaRow);
    QLabel *note = plainLabel(QStringLiteral("Recomandat 300 m"));
    AppTheme::setRole(note, "hintText");
    rl->addWidget(note);
    row->addWidget(razaBox, 1);
    m_activ = new QCheckBox(QStringLiteral("Activă"));
    m_activ->setObjectName(QStringLiteral("locatieActiva"));
    m_activ->setChecked(init.activ);
    row->addWidget(m_activ, 0, Qt::AlignRight | Qt::AlignVCenter);
    l->addLayout(row);

    l->addWidget(m_bar);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_anuleaza = new QPushButton(QStringLiteral("Anulează"));
    m_anuleaza->setObjectName(QStringLiteral("locatieAnuleaza"));
    AppTheme::setRole(m_anuleaza, "text");
    // Keeps this button from becoming the default one when it has the focus, so Enter stays with
    // "Salvează".
    m_anuleaza->setAutoDefault(false);
    // reject is virtual, so the click lands in the override below and the question about unsaved
    // changes is asked here too.
    connect(m_anuleaza, &QPushButton::clicked, this, &QDialog::reject);
    m_spinner = new Spinner(18);
    m_spinner->setVisible(false);
    m_salveaza = new QPushButton(Icons::icon(QStringLiteral("save"), Qt::white), QStringLiteral("Salvează"));
    m_salveaza->setObjectName(QStringLiteral("locatieSalveaza"));
    m_salveaza->setDefault(true);
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });
    buttons->addWidget(m_anuleaza);
    buttons->addWidget(m_spinner);
    buttons->addWidget(m_salveaza);
    l->addLayout(buttons);

    // Shows the pair of an edited location as recognised at once, since no text change has
    // triggered the parser yet.
    refreshStatus();
    m_coordonate->setFocus();
    // Must stay last: it records the fields as the widgets hold them after all starting values are
    // set. Taken earlier, it would make an untouched form look changed.
    m_deschis = stare();
}

// A snapshot of everything the user can edit. A new input has to be added here, or its changes
// would be lost on closing without a question.
QStringList LocatieFormDialog::stare() const
{
    return {m_coordonate->text(), m_denumire->text(), m_adresa->text(), m_raza->text(),
            m_activ->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
}

// Compares contents, not keystrokes: a radius changed from "300" to "350" and back to "300" is no
// change. After a successful save the answer is false whatever the fields hold.
bool LocatieFormDialog::hasUnsavedChanges() const { return !m_saved && stare() != m_deschis; }

// Cancel, Escape and the window's close button all arrive here. m_saved is tested first because
// m_saving stays true after a success; the other way round, a saved form could not be closed.
// During a save the call is dropped without a question.
void LocatieFormDialog::reject()
{
    // A save on its way keeps the form; once saved, the screen closes it.
    if (!m_saved && (m_saving || (hasUnsavedChanges() && !UnsavedChanges::askToLeave(this))))
        return;
    QDialog::reject();
}

// Both results are overwritten on every change, so a pair recognised earlier does not survive a
// later text that the parser rejects, and cannot be saved by mistake.
void LocatieFormDialog::_parseaza(const QString &text)
{
    const Condica::Parsare p = Condica::parseazaCoordonate(text);
    m_coord = p.coord;
    m_mesaj = p.mesaj;
    refreshStatus();
}

QString LocatieFormDialog::statusText() const { return m_status->text(); }

// Three states, in order of priority: a recognised pair, a message, or nothing. The pair wins even
// if a message is also set.
void LocatieFormDialog::refreshStatus()
{
    if (m_coord) {
        m_statusIcon->setPixmap(Icons::pixmap(QStringLiteral("check"), AppTheme::success, 18));
        m_status->setText(Condica::recunoscut(*m_coord));
        m_status->setStyleSheet(AppTheme::css(QStringLiteral("color: {success};")));
    } else if (!m_mesaj.isEmpty()) {
        m_statusIcon->setPixmap(Icons::pixmap(QStringLiteral("error"), AppTheme::error, 18));
        m_status->setText(m_mesaj);
        m_status->setStyleSheet(AppTheme::css(QStringLiteral("color: {error};")));
    } else {
        m_statusIcon->clear();
        m_status->clear();
    }
    // With neither pair nor message the icon is hidden, so it takes no room in the row.
    m_statusIcon->setVisible(m_coord || !m_mesaj.isEmpty());
}

// Drops repeated requests. m_saving is set before the first wait and is cleared only on failure,
// so a click after a successful save does nothing either.
void LocatieFormDialog::_salveaza()
{
    if (!m_saving)
        saveTask();
}

QCoro::Task<void> LocatieFormDialog::saveTask()
{
    // Without a pair the refusal appears in the status line under the field, and the form stays
    // fully usable.
    if (!m_coord) {
        m_mesaj = Condica::mesajInvalid;
        refreshStatus();
        co_return;
    }
    // The id tells the request which location is meant. An id of 17 is passed on as 17; a new
    // location, or one without an "id" member, passes none.
    std::optional<qint64> id;
    if (m_existing && jr::member(*m_existing, "id")) {
        id = Condica::idLocatie(*m_existing);
        // A member that is there but gives no number stops the save; going on would send an edited
        // location without its id.
        if (!id) {
            m_bar->showError(QStringLiteral("Locația nu are un identificator valid."));
            co_return;
        }
        // Zero and negative ids are treated like a missing one.
        if (*id <= 0)
            id.reset();
    }
    // Set after all the checks, so that their early returns leave no busy state behind. It blocks
    // a second save and closing through reject.
    m_saving = true;
    m_salveaza->setText(QStringLiteral("Se salvează..."));
    m_salveaza->setIcon(QIcon());
    m_spinner->setVisible(true);
    m_salveaza->setEnabled(false);
    m_anuleaza->setEnabled(false);

    // Everything is read from the widgets before the wait. The text fields stay enabled during the
    // save, so what is typed meanwhile does not reach this request.
    ApiService *api = &m_ctx.api();
    const bool activ = m_activ->isChecked();
    const std::optional<QString> adresa = Condica::adresaTrimisa(m_adresa->text());
    const QString coordonate = m_coordonate->text();
    const QString denumire = Condica::denumireTrimisa(m_denumire->text());
    // Dereferenced without a test because the check at the top has passed and nothing since could
    // have changed m_coord.
    const double lat = m_coord->lat, lng = m_coord->lng;
    const qint64 raza = Condica::razaTrimisa(m_raza->text(), m_razaDefault);
    auto request = LatestRequest::guard(
        this, nullptr,
        [=] { return Condica::Api(*api).locatieSalveaza(activ, adresa, coordonate, denumire, id, lat, lng, raza); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // No result means the task ends without touching the dialog.
    if (!r)
        co_return;
    if (r->ok()) {
        // The dialog stays busy: the screen closes it.
        m_saved = true;
        // m_saved is already true at this point, so if the callback closes the dialog, reject lets
        // it through without asking. An empty std::function would throw when called, hence the
        // test.
        if (m_onSaved)
            m_onSaved();
        // Nothing may follow the callback, since it may have closed or destroyed the dialog.
        co_return;
    }
    // Undoes each step of the busy state set before the request; a step added there needs its
    // counterpart here, or a failed save would leave the form half locked.
    m_saving = false;
    m_salveaza->setText(QStringLiteral("Salvează"));
    m_salveaza->setIcon(Icons::icon(QStringLiteral("save"), Qt::white));
    m_spinner->setVisible(false);
    m_salveaza->setEnabled(true);
    m_anuleaza->setEnabled(true);
    // Works on a copy, as remove() edits the string in place and the result is const. "Exception:
    // Rază invalidă" is shown as "Rază invalidă".
    m_bar->showError(QString(r->failure).remove(QStringLiteral("Exception: ")));
}
