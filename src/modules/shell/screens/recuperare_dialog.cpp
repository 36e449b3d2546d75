/*
 * Walks a user through a password reset in one modal dialog: step 1 asks for a code, step 2 takes
 * the code and the new password. Two static functions build it, and the flag they set,
 * m_secretariat, picks the wording, the input checks and the server calls. The primary button goes
 * through primary(), which starts sendCode() or reset() depending on m_step. Both coroutines check
 * the input, turn on the busy state, await a guarded request and then show the failure or move on.
 * setStep() redraws everything that depends on the step, the busy flag or m_info, so those are
 * changed before it runs.
 */
#include "modules/shell/screens/recuperare_dialog.h"

#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "core/text/judete.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The edit is made without a parent; the page layout it is added to later gives it one.
QLineEdit *field(const QString &name, const QString &placeholder)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(placeholder);
    return e;
}
QLabel *caption(const QString &text)
{
    auto *l = new Label(text);
    AppTheme::setRole(l, "fieldLabel");
    return l;
}
} // namespace

QString RecuperareDialog::roleLabel(Velatro3Mod mod)
{
    // There is no default branch, so a compiler that checks switches can point out a new
    // enumerator. secretar leaves the switch and shares the final return with values outside the
    // enum.
    switch (mod) {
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

RecuperareDialog *RecuperareDialog::forEmail(ApiService &api, UserType kind, const QString &judetCod, QWidget *parent)
{
    // The work mode and the empty user name are fillers: with the flag false, neither is read
    // again.
    return new RecuperareDialog(api, false, kind, Velatro3Mod::secretar, judetCod, QString(), parent);
}

RecuperareDialog *RecuperareDialog::forSecretariat(ApiService &api, Velatro3Mod mod, const QString &judetCod,
                                                   const QString &utilizator, QWidget *parent)
{
    // The account type is fixed here, since it affects wording and requests just in the e-mail
    // variant.
    return new RecuperareDialog(api, true, UserType::velatro3, mod, judetCod, utilizator, parent);
}

RecuperareDialog::RecuperareDialog(ApiService &api, bool secretariat, UserType kind, Velatro3Mod mod,
                                   const QString &judetCod, const QString &utilizator, QWidget *parent)
    : QDialog(parent)
    , m_api(api)
    , m_secretariat(secretariat)
    , m_kind(kind)
    , m_mod(mod)
    , m_judet(judetCod)
    , m_intro(new Label)
    , m_info2(new Label)
    , m_first(secretariat ? field(QStringLiteral("recUser"), QStringLiteral("Utilizator"))
                          : field(QStringLiteral("recEmail"), QStringLiteral("Email")))
    , m_code(field(QStringLiteral("recCode"), QString()))
    , m_password(field(QStringLiteral("recPassword"), QString()))
    , m_confirm(field(QStringLiteral("recConfirm"), QString()))
    , m_eye(new QToolButton)
    , m_error(new Label)
    , m_pages(new QStackedWidget)
    , m_left(new QPushButton)
    , m_cancel(new QPushButton(QStringLiteral("Renunță")))
    , m_primary(new QPushButton)
    , m_spinner(new Spinner(18, Qt::white))
{
    setObjectName(secretariat ? QStringLiteral("recuperareParolaDialog") : QStringLiteral("recuperareEmailDialog"));
    setModal(true);
    // Wide enough for the three buttons' labels; the height follows the
    // content, so a message makes the dialog taller instead of the fields
    // smaller.
    setMinimumWidth(470);
    // The dialog is destroyed after it closes, so a caller that keeps the pointer needs a QPointer
    // or must drop it then.
    setAttribute(Qt::WA_DeleteOnClose);
    // A county code without an entry is shown as it came, so the intro line still names something.
    const Judet *j = Judete::byCod(judetCod);
    m_judetLabel = j ? j->denumire : judetCod;
    const QString role = secretariat ? roleLabel(mod)
                                     : (kind == UserType::elev ? QStringLiteral("Elev") : QStringLiteral("Cadru didactic"));

    auto *l = Layouts::vbox(this, {20, 18, 20, 16}, 10);

    auto *page1 = new QWidget;
    auto *p1 = Layouts::vbox(page1, {0, 0, 0, 0});
    m_intro->setObjectName(QStringLiteral("recIntro"));
    m_intro->setWordWrap(true);
    // Plain text keeps characters in the county label from being read as markup. The info and
    // error labels are set the same way because they show text from the server.
    m_intro->setTextFormat(Qt::PlainText);
    m_intro->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey};")));
    m_intro->setText(QStringLiteral("Rol: ") + role + QStringLiteral(" · Județ: ") + m_judetLabel
                     + (secretariat ? QStringLiteral(". Îți trimitem un cod de resetare pe email-ul tău de recuperare "
                                                     "(sau, dacă nu e setat, pe email-ul oficial al unității).")
                                    : QStringLiteral(". Introdu emailul contului — îți trimitem un cod de resetare pe el.")));
    p1->addWidget(m_intro);
    p1->addWidget(caption(secretariat ? QStringLiteral("Utilizator") : QStringLiteral("Email")));
    // The secretariat variant starts with the user name handed in by the caller; the e-mail field
    // starts empty.
    if (secretariat)
        m_first->setText(utilizator.trimmed());
    else
        m_first->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    p1->addWidget(m_first);
    p1->addStretch();

    auto *page2 = new QWidget;
    auto *p2 = Layouts::vbox(page2, {0, 0, 0, 0});
    m_info2->setObjectName(QStringLiteral("recInfo"));
    m_info2->setWordWrap(true);
    m_info2->setTextFormat(Qt::PlainText);
    m_info2->setStyleSheet(AppTheme::css(QStringLiteral("color: {success};")));
    p2->addWidget(m_info2);
    p2->addWidget(caption(secretariat ? QStringLiteral("Cod (6 cifre)") : QStringLiteral("Cod de resetare (din email)")));
    // This is a hint to on-screen keyboards, not a check; reset() tests just that the code isn't
    // empty.
    if (secretariat)
        m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    p2->addWidget(m_code);
    p2->addWidget(caption(QStringLiteral("Parola nouă")));
    auto *pwRow = new QHBoxLayout;
    m_password->setEchoMode(QLineEdit::Password);
    m_confirm->setEchoMode(QLineEdit::Password);
    pwRow->addWidget(m_password, 1);
    m_eye->setObjectName(QStringLiteral("recEye"));
    m_eye->setIcon(Icons::icon(QStringLiteral("eye"), AppTheme::grey));
    m_eye->setAutoRaise(true);
    // One flag drives both password fields, so the new password and its confirmation are shown or
    // masked together.
    connect(m_eye, &QToolButton::clicked, this, [this] {
        m_shown = !m_shown;
        m_password->setEchoMode(m_shown ? QLineEdit::Normal : QLineEdit::Password);
        m_confirm->setEchoMode(m_shown ? QLineEdit::Normal : QLineEdit::Password);
        m_eye->setIcon(Icons::icon(m_shown ? QStringLiteral("eyeOff") : QStringLiteral("eye"), AppTheme::grey));
    });
    pwRow->addWidget(m_eye);
    p2->addLayout(pwRow);
    p2->addWidget(caption(QStringLiteral("Confirmă parola nouă")));
    p2->addWidget(m_confirm);
    p2->addStretch();

    // The order of the pages matters: setStep() shows step 1 as index 0 and step 2 as index 1.
    m_pages->addWidget(page1);
    m_pages->addWidget(page2);
    l->addWidget(m_pages);

    m_error->setObjectName(QStringLiteral("recError"));
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::PlainText);
    AppTheme::setRole(m_error, "errorText");
    m_error->hide();
    l->addWidget(m_error);

    auto *buttons = new QHBoxLayout;
    m_left->setObjectName(QStringLiteral("recLeft"));
    m_cancel->setObjectName(QStringLiteral("recCancel"));
    m_primary->setObjectName(QStringLiteral("recPrimary"));
    for (QPushButton *b : {m_left, m_cancel}) {
        AppTheme::setRole(b, "text");
    }
    m_primary->setMinimumWidth(170);
    // Enter sends the code or resets the password, whatever has the focus.
    m_primary->setDefault(true);
    // The spinner sits inside the primary button, over the place of its label; setStep() blanks
    // the label while a request runs.
    auto *pl = Layouts::hbox(m_primary, {0, 0, 0, 0});
    pl->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_spinner->hide();
    buttons->addWidget(m_left);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_primary);
    l->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // From step 1 this opens step 2 without requesting a code, for a user who already has one;
    // from step 2 it goes back. The message is cleared because it belongs to the step being left.
    connect(m_left, &QPushButton::clicked, this, [this] {
        setError(QString());
        setStep(m_step == 1 ? 2 : 1);
    });
    connect(m_primary, &QPushButton::clicked, this, &RecuperareDialog::primary);
    // Comes last because setStep() needs both pages in the stack to set their size policies.
    setStep(1);
}

// isHidden() tells whether the label itself was hidden, so the answer is right even before the
// dialog is on screen, when isVisible() would be false.
QString RecuperareDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }
QString RecuperareDialog::infoText() const { return m_info; }

// Also called with the current step, by setBusy(), to redraw the same page.
void RecuperareDialog::setStep(int step)
{
    m_step = step;
    m_pages->setCurrentIndex(step - 1);
    // The dialog takes the height of the step shown, not of the taller one.
    for (int i = 0; i < m_pages->count(); ++i) {
        // A stacked widget leaves a page with the Ignored policy out of its size hint. For step 2,
        // index 1 gets Preferred and index 0 gets Ignored.
        const QSizePolicy::Policy p = i == step - 1 ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_pages->widget(i)->setSizePolicy(p, p);
    }
    const QString role = m_kind == UserType::elev ? QStringLiteral("Elev") : QStringLiteral("Cadru didactic");
    if (step == 1)
        setWindowTitle(m_secretariat ? QStringLiteral("Recuperare parolă") : QStringLiteral("Recuperare parolă — ") + role);
    else
        setWindowTitle(QStringLiteral("Introdu codul primit"));
    // m_info is empty when the user came here without requesting a code, and the label is then
    // hidden instead of leaving a gap.
    if (m_secretariat) {
        m_info2->setText(m_info);
        m_info2->setVisible(!m_info.isEmpty());
    } else {
        m_info2->setText(QStringLiteral("Verifică emailul și introdu codul primit + parola nouă."));
        m_info2->show();
    }
    m_left->setText(step == 1 ? QStringLiteral("Am deja un cod") : QStringLiteral("Înapoi"));
    m_primary->setText(m_busy ? QString() : (step == 1 ? QStringLiteral("Trimite cod") : QStringLiteral("Resetează parola")));
    adjustSize();
}

// An empty text hides the label, which is how the callers clear an earlier message.
void RecuperareDialog::setError(const QString &e)
{
    m_error->setText(e);
    m_error->setVisible(!e.isEmpty());
    adjustSize();
}

void RecuperareDialog::setBusy(bool b)
{
    m_busy = b;
    // The input fields stay enabled; a running request works on copies taken before it started, so
    // typing doesn't change it.
    for (QPushButton *btn : {m_left, m_cancel, m_primary})
        btn->setEnabled(!b);
    m_spinner->setVisible(b);
    // Redraws the primary button, whose label is blank while busy and returns with the step's text
    // afterwards.
    setStep(m_step);
}

void RecuperareDialog::primary()
{
    // A second press during a request is dropped, so one dialog doesn't send two codes or two
    // resets at once.
    if (m_busy)
        return;
    if (m_step == 1)
        sendCode();
    else
        reset();
}

QCoro::Task<void> RecuperareDialog::sendCode()
{
    const QString first = m_first->text();
    if (m_secretariat) {
        // A name made of spaces counts as missing, since the request sends it trimmed.
        if (first.trimmed().isEmpty()) {
            setError(QStringLiteral("Introduceți utilizatorul."));
            co_return;
        }
    } else if (!first.contains(u'@')) {
        // The e-mail check looks just for an '@': "ana" is refused here, "ana@scoala" goes to the
        // server.
        setError(QStringLiteral("Introduceți emailul contului."));
        co_return;
    }
    setError(QString());
    setBusy(true);
    // The secretariat's answer names the masked address the code went to.
    auto request = LatestRequest::guard(
        this, nullptr,
        [api = &m_api, sec = m_secretariat, user = first.trimmed(), judet = m_judet, mod = m_mod,
         kind = m_kind]() -> QCoro::Task<std::optional<json::object>> {
            // The lambda holds copies and a pointer to the service, so it doesn't read the
            // dialog's members while waiting. The e-mail call has no reply to show and gives
            // nullopt.
            if (!sec) {
                co_await api->recoverPasswordCadreElev(kind, user, judet);
                co_return std::nullopt;
            }
            json::object d = co_await api->parolaRecuperare(user, judet, velatro3ModName(mod));
            co_return std::optional<json::object>(std::move(d));
        },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // Without a result the coroutine ends before it touches a widget or the busy flag.
    if (!r)
        co_return;
    setBusy(false);
    if (!r->ok()) {
        setError(r->failure);
        co_return;
    }
    // The outer value is the finished request's result, the inner one the secretariat's reply. For
    // an e-mail account the inner one is empty and m_info stays as it was.
    if (const std::optional<json::object> &d = *r->value) {
        const QString masked = jr::text(*d, "email_mascat", QString());
        m_info = masked.isEmpty() ? QStringLiteral("Dacă utilizatorul există și are un email asociat, ai primit un cod.")
                                  : QStringLiteral("Dacă utilizatorul există, am trimis un cod la ") + masked + u'.';
    }
    // Must follow the change of m_info, because setStep() copies that text into the label.
    setStep(2);
}

QCoro::Task<void> RecuperareDialog::reset()
{
    // The account name is read from step 1's field again. Name and code are trimmed, the password
    // is not, so spaces in it count.
    const QString first = m_first->text().trimmed();
    const QString code = m_code->text().trimmed();
    const QString parola = m_password->text();
    if (code.isEmpty()) {
        setError(m_secretariat ? QStringLiteral("Introduceți codul primit.") : QStringLiteral("Introduceți codul primit pe email."));
        co_return;
    }
    // The length is checked before the match: "abc" is refused for its 3 characters even if both
    // fields agree.
    if (parola.size() < 4) {
        setError(QStringLiteral("Parola nouă: minim 4 caractere."));
        co_return;
    }
    if (parola != m_confirm->text()) {
        setError(QStringLiteral("Parolele nu coincid."));
        co_return;
    }
    setError(QString());
    setBusy(true);
    auto request = LatestRequest::guard(
        this, nullptr,
        [api = &m_api, sec = m_secretariat, first, code, parola, judet = m_judet, mod = m_mod, kind = m_kind]() -> QCoro::Task<void> {
            // The two calls take their strings in different orders: the county comes second in the
            // first call and last in the other. A swap would still compile, as they are all
            // QString.
            if (sec)
                co_await api->parolaResetToken(first, judet, code, parola, velatro3ModName(mod));
            else
                co_await api->resetPasswordCadreElev(kind, first, code, parola, judet);
        },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // The buttons are enabled again just after a failure; on success the dialog closes while still
    // busy.
    if (!r->ok()) {
        setBusy(false);
        setError(r->failure);
        co_return;
    }
    // The flag is copied before accept() closes the dialog. Deletion on close is deferred to the
    // event loop, so the signal can still be emitted afterwards. For an e-mail account it carries
    // the address in place of the user name.
    const bool sec = m_secretariat;
    accept();
    Q_EMIT resetDone(sec, first, parola);
}
