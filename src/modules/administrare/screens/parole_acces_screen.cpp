/*
 * Shows the account page of the signed-in role and runs its two actions, changing the password in
 * a dialog and editing the recovery e-mail in place. The constructor ends by starting
 * incarcaEmail(), whose reply fills the field, the saved copy, the unit's address and the server's
 * role label. showEmailState() turns m_loading and m_loaded into the one part of the e-mail card
 * to show. salveazaEmail() refuses to run until a read has succeeded, and a successful save moves
 * the saved copy that hasUnsavedChanges() compares with. After each wait the coroutines go on only
 * if there is a result.
 */
#include "modules/administrare/screens/parole_acces_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/administrare/screens/admin_common.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/account_dialogs.h"
#include "ui/widgets/card.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Closes the role label that the sentences in refreshLabels() open with a low quote.
const QString kQuote = QStringLiteral("\"");

// A titled card of the screen: the icon and the title in the card's colour,
// a divider, then the card's own lines.
Card *sectiune(const QString &objectName, const QString &icon, const QColor &color, const QString &title)
{
    auto *card = new Card(nullptr, 20);
    card->setObjectName(objectName);
    auto *head = new QHBoxLayout;
    auto *ic = Icons::label(icon, color, 24);
    head->addWidget(ic);
    auto *t = new Label(title);
    t->setTextFormat(Qt::PlainText);
    t->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: %1;").arg(color.name()));
    head->addWidget(t, 1);
    card->body()->addLayout(head);
    card->body()->addWidget(Admin::rowDivider());
    return card;
}

// Plain text matters here: two of these labels show the role name that can come from the server,
// and any markup in it must appear as typed characters.
QLabel *wrapped(const QString &name)
{
    auto *l = new Label;
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    AppTheme::setRole(l, "bodyText");
    return l;
}

} // namespace

ParoleAccesScreen::ParoleAccesScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("paroleAccesScreen"));
    auto *root = Layouts::vbox(this, {0, 0, 0, 0}, 0);

    auto *back = appBarButton(QStringLiteral("back"), QStringLiteral("Înapoi"), QStringLiteral("appBarBack"));
    // Goes back when there is a page under this one; otherwise, as when the page was opened
    // directly, it goes to the menu so that the arrow still leads somewhere.
    connect(back, &QToolButton::clicked, this, [] {
        Router *r = Router::instance();
        if (r && r->canPop())
            r->pop();
        else if (r)
            r->go(QStringLiteral("/meniu"));
    });
    m_title = new Label;
    // The bar comes with a subtitle that this page does not use, so an empty label is passed and
    // the child named "homeSubtitle" is hidden. The lookup is not checked for null, so it relies
    // on homeAppBar() keeping that name.
    QFrame *bar = homeAppBar(m_title, new Label, {});
    bar->findChild<QLabel *>(QStringLiteral("homeSubtitle"))->hide();
    // Position 0 puts the arrow before the title. The cast relies on the bar being laid out by a
    // QHBoxLayout.
    static_cast<QHBoxLayout *>(bar->layout())->insertWidget(0, back);
    root->addWidget(bar);

    m_message = new MessageBar;
    m_message->setObjectName(QStringLiteral("paroleMessage"));
    root->addWidget(m_message);

    QVBoxLayout *cl = nullptr;
    auto *scroll = centredColumn(&cl, 640, {16, 16, 16, 24}, 16);
    root->addWidget(scroll, 1);

    m_intro = wrapped(QStringLiteral("paroleIntro"));
    // Replaces the body text role that wrapped() has just set.
    AppTheme::setRole(m_intro, "secondaryText");
    cl->addWidget(m_intro);

    Card *parola = sectiune(QStringLiteral("paroleCardParola"), QStringLiteral("shield"), AppTheme::primary,
                            QStringLiteral("Parola mea"));
    m_parolaText = wrapped(QStringLiteral("paroleParolaText"));
    parola->body()->addWidget(m_parolaText);
    auto *change = new QPushButton(Icons::icon(QStringLiteral("lock"), AppTheme::white, 18), QStringLiteral("Schimbă parola"));
    change->setObjectName(QStringLiteral("paroleSchimba"));
    connect(change, &QPushButton::clicked, this, [this] { schimbaParola(); });
    auto *cr = new QHBoxLayout;
    cr->addWidget(change);
    cr->addStretch();
    parola->body()->addLayout(cr);
    cl->addWidget(parola);

    Card *email = sectiune(QStringLiteral("paroleCardEmail"), QStringLiteral("mail"), AppTheme::warning,
                           QStringLiteral("Emailul meu de recuperare"));
    QLabel *emailText = wrapped(QStringLiteral("paroleEmailText"));
    emailText->setText(QStringLiteral("Adresa pe care primești codul de resetare dacă uiți parola. Dacă o lași goală, "
                                      "codul se trimite pe email-ul oficial al unității."));
    email->body()->addWidget(emailText);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("paroleEmailProgress"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    email->body()->addWidget(m_progress);

    // A failed read is said, with a retry: saving an address never read
    // would erase the one on the server.
    m_emailError = new QWidget;
    m_emailError->setObjectName(QStringLiteral("paroleEmailError"));
    auto *el = Layouts::hbox(m_emailError, {0, 0, 0, 0});
    m_emailErrorText = new Label;
    m_emailErrorText->setObjectName(QStringLiteral("paroleEmailErrorText"));
    m_emailErrorText->setTextFormat(Qt::PlainText);
    m_emailErrorText->setWordWrap(true);
    AppTheme::setRole(m_emailErrorText, "errorText");
    el->addWidget(m_emailErrorText, 1);
    auto *retry = new QPushButton(QStringLiteral("Reîncearcă"));
    retry->setObjectName(QStringLiteral("paroleEmailRetry"));
    AppTheme::setRole(retry, "secondary");
    // Starts the same read as the constructor; m_loading goes true again, so the error row gives
    // way to the progress bar.
    connect(retry, &QPushButton::clicked, this, [this] { incarcaEmail(); });
    el->addWidget(retry);
    email->body()->addWidget(m_emailError);

    m_emailForm = new QWidget;
    auto *fl = Layouts::vbox(m_emailForm, {0, 0, 0, 0}, 6);
    auto *cap = new Label(QStringLiteral("Email recuperare"));
    AppTheme::setRole(cap, "fieldLabel");
    fl->addWidget(cap);
    m_email = new QLineEdit;
    m_email->setObjectName(QStringLiteral("paroleEmail"));
    m_email->addAction(Icons::icon(QStringLiteral("mail"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_email->setPlaceholderText(QStringLiteral("ex: ion.popescu@gmail.com"));
    m_email->setAccessibleName(QStringLiteral("Email recuperare"));
    cap->setBuddy(m_email);
    fl->addWidget(m_email);
    m_fallback = new Label;
    m_fallback->setObjectName(QStringLiteral("paroleFallback"));
    m_fallback->setTextFormat(Qt::PlainText);
    AppTheme::setRole(m_fallback, "hintText");
    fl->addWidget(m_fallback);
    m_saveEmail = new QPushButton(Icons::icon(QStringLiteral("save"), AppTheme::white, 18), QStringLiteral("Salvează emailul"));
    m_saveEmail->setObjectName(QStringLiteral("paroleSalveazaEmail"));
    connect(m_saveEmail, &QPushButton::clicked, this, [this] { salveazaEmail(); });
    // Goes through the button instead of calling the save directly: click() does nothing on a
    // disabled button, so Enter pressed during a save has no effect.
    connect(m_email, &QLineEdit::returnPressed, m_saveEmail, &QPushButton::click);
    auto *sr = new QHBoxLayout;
    sr->addWidget(m_saveEmail);
    sr->addStretch();
    fl->addLayout(sr);
    email->body()->addWidget(m_emailForm);
    cl->addWidget(email);
    cl->addStretch();

    // The labels are first written with the local role name, as m_etichetaServer is still empty; a
    // successful read writes them again with the server's name if it gave one.
    refreshLabels();
    showEmailState();
    incarcaEmail();
}

Velatro3Mod ParoleAccesScreen::mod() const
{
    const std::optional<UserSession> &s = m_ctx.auth().session();
    return s ? s->mod : Velatro3Mod::secretar;
}

QString ParoleAccesScreen::etichetaLocala() const
{
    // No default branch, so a compiler can warn when a mode is added and not named here.
    // `secretar` leaves the switch and shares the return below it.
    switch (mod()) {
    case Velatro3Mod::catalog:
        return QStringLiteral("Administrare catalog");
    case Velatro3Mod::biblioteca:
        return QStringLiteral("Bibliotecă");
    case Velatro3Mod::cantina:
        return QStringLiteral("Administrator cantină");
    case Velatro3Mod::secretar:
        break;
    }
    return QStringLiteral("Secretariat");
}

QString ParoleAccesScreen::eticheta() const { return m_etichetaServer.isEmpty() ? etichetaLocala() : m_etichetaServer; }

// Every sentence that names the role is written here, so a label arriving late from the server
// changes all of them together.
void ParoleAccesScreen::refreshLabels()
{
    const QString e = eticheta();
    m_title->setText(QStringLiteral("Contul meu — ") + e);
    m_intro->setText(QStringLiteral("Gestionezi contul tău de „") + e + kQuote
                     + QStringLiteral(". Fiecare rol (secretar, administrare catalog, bibliotecar) are parola și emailul "
                                      "lui — separat."));
    m_parolaText->setText(QStringLiteral("Parola cu care intri ca „") + e + kQuote
                          + QStringLiteral(". O poți recupera pe email din ecranul de autentificare, dacă o uiți."));
}

// Exactly one of three parts is visible: the progress bar while loading, the error row when the
// read failed, the form once a read succeeded. To be called after any change of m_loading,
// m_loaded or m_emailUnitate.
void ParoleAccesScreen::showEmailState()
{
    m_progress->setVisible(m_loading);
    m_emailError->setVisible(!m_loading && !m_loaded);
    m_emailForm->setVisible(!m_loading && m_loaded);
    // The line sits inside the form, so it appears only with the form, and only if the unit has an
    // address.
    m_fallback->setVisible(!m_emailUnitate.isEmpty());
    m_fallback->setText(QStringLiteral("Fallback (email unitate): ") + m_emailUnitate);
}

QCoro::Task<void> ParoleAccesScreen::incarcaEmail()
{
    m_loading = true;
    showEmailState();
    // Reads share m_loads as their generation counter; the save and the password change pass
    // nullptr and so stay outside it.
    auto request = Admin::request(
        this, &m_loads, m_ctx, [](ApiService &s) { return s.parolaEmailGet(); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // Without a result no member may be touched, as the screen itself may be gone.
    if (!r)
        co_return;
    m_loading = false;
    if (r->ok()) {
        m_loaded = true;
        m_email->setText(jr::text(*r->value, "email_recuperare"));
        // Taken from the field rather than from the reply, so both sides of the later comparison
        // are made the same way. A reply of " ab " stays so in the field, gives "ab" here, and
        // does not count as unsaved.
        m_emailSalvat = m_email->text().trimmed();
        m_emailUnitate = jr::text(*r->value, "email_unitate");
        // An empty or absent label leaves this empty, and eticheta() then falls back to the local
        // name.
        m_etichetaServer = jr::text(*r->value, "eticheta");
        refreshLabels();
    } else {
        m_emailErrorText->setText(QStringLiteral("Emailul de recuperare nu a putut fi citit: ") + r->failure);
    }
    showEmailState();
}

// Spaces around the address are no change. Before a successful read there is nothing to compare
// with, so the answer is false.
bool ParoleAccesScreen::hasUnsavedChanges() const { return m_loaded && m_email->text().trimmed() != m_emailSalvat; }

QCoro::Task<void> ParoleAccesScreen::salveazaEmail()
{
    // Until a read succeeds the field does not show the server's address, and saving it would
    // overwrite that. m_saving stops a second save, as this method is public and can be called
    // without the button.
    if (!m_loaded || m_saving)
        co_return;
    // The text as it is now is what gets sent and, on success, what is remembered. If "a" is sent
    // and the user types "ab" during the wait, m_emailSalvat becomes "a" and the field rightly
    // still counts as unsaved.
    const QString email = m_email->text().trimmed();
    m_saving = true;
    m_saveEmail->setEnabled(false);
    // A child of the button, so it is destroyed with it if the page closes during the wait.
    auto *spin = new Spinner(16, AppTheme::white, m_saveEmail);
    // Kept before the icon is cleared, to be put back after the reply.
    const QIcon icon = m_saveEmail->icon();
    m_saveEmail->setIcon(QIcon());
    // Centred in height: a button 36 high puts the 16 pixel spinner at 10.
    spin->move(12, (m_saveEmail->height() - 16) / 2);
    spin->show();
    auto request = Admin::request(
        this, nullptr, m_ctx, [email](ApiService &s) { return s.parolaEmailSet(email); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // Has to come before the clean-up: with the page gone, the button and its spinner are gone
    // too.
    if (!r)
        co_return;
    delete spin;
    m_saveEmail->setIcon(icon);
    m_saving = false;
    m_saveEmail->setEnabled(true);
    if (r->ok()) {
        m_emailSalvat = email;
        // An empty address is a valid save that removes the stored one, hence the separate
        // message.
        m_message->showSuccess(email.isEmpty() ? QStringLiteral("Email de recuperare șters.")
                                               : QStringLiteral("Email de recuperare salvat."));
    } else {
        m_message->showError(r->failure);
    }
}

// The first callback has nothing to do on this page. The second hands the dialog and both
// passwords to sendParola(), which answers in the dialog.
QDialog *ParoleAccesScreen::schimbaParola()
{
    return AccountDialogs::password(
        this, [](const QString &) {},
        [this](QDialog *d, const QString &veche, const QString &noua) { sendParola(d, veche, noua); },
        AccountDialogs::PasswordChecks::Role);
}

// The parameters are taken by value because the coroutine outlives the caller's references. The
// dialog is held by a guarded pointer, since the user can close it before the reply.
QCoro::Task<void> ParoleAccesScreen::sendParola(QPointer<QDialog> dialog, QString veche, QString noua)
{
    // The local name hides the method, hence `this->`. The mode is read before the wait, so the
    // request names the role that was active on submit.
    const QString mod = velatro3ModName(this->mod());
    auto request = Admin::request(
        this, nullptr, m_ctx, [mod, veche, noua](ApiService &s) { return s.parolaSchimba(mod, veche, noua); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // A closed dialog is skipped. An open one leaves its busy state first and then gets the
    // outcome: no value for success, the failure text otherwise.
    if (dialog) {
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("passwordChange"));
        DialogSave::setBusy(dialog, button, false);
        DialogSave::finished(dialog, r->ok() ? std::nullopt : std::optional<QString>(r->failure));
    }
    // Said on the page, outside the dialog, so it is seen even when the dialog is already closed.
    if (r->ok())
        m_message->showSuccess(QStringLiteral("Parola a fost schimbată."), 4000);
}
