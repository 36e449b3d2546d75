/*
 * Shows a contact form with an optional attachment and sends it as one message. The constructor
 * builds the fields and fills them from the session; _pickFile and _stergeAtasament change the
 * attachment, and _trimite checks the form and waits for the answer. What the buttons show follows
 * from three pieces of state, the attachment, the sending flag and the success flag, which
 * refresh() turns into visible and enabled controls. Code that changes one of them must call
 * refresh() afterwards. Success closes the dialog after a short pause, while a failure leaves the
 * form filled in for another try.
 */
#include "ui/widgets/trimite_mesaj_dialog.h"

#include "core/clock.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QString TrimiteMesajDialog::supportEmail()
{
    // Read from the settings at each call, with a built-in value when none is stored. In this
    // dialog it only appears in the introductory line.
    return QSettings().value(QStringLiteral("support/email"), QStringLiteral("suport@velatro.ro")).toString();
}

// Returns the first problem found, or an empty string when the field is good. The order matters:
// an empty e-mail is reported as missing, not as invalid. Lengths are taken after trimming, so
// five letters padded with ten spaces still fail a minimum of 10.
QString TrimiteMesajDialog::checkField(const QString &text, bool email, int minChars)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Câmp obligatoriu");
    // Checks only the form: one @, no spaces, and a dot with text on both sides after the @. Being
    // static, the expression is built once.
    static const QRegularExpression shape(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"));
    if (email && !shape.match(t).hasMatch())
        return QStringLiteral("Email invalid");
    if (t.size() < minChars)
        return QStringLiteral("Minim ") + FormatRo::count(minChars, QStringLiteral("caracter"), QStringLiteral("caractere"));
    return QString();
}

TrimiteMesajDialog::TrimiteMesajDialog(AppContext &ctx, Sender send, const QString &mesajInitial, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_sender(std::move(send))
{
    setObjectName(QStringLiteral("trimiteMesajDialog"));
    setWindowTitle(QStringLiteral("Trimite mesaj la VELATRO Software"));
    setModal(true);
    // The dialog deletes itself when closed, so it must be created with new, and code that waits
    // for something must expect it to be gone.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 680);
    setMaximumSize(700, 720);

    auto *outer = Layouts::vbox(this, {22, 18, 22, 16}, 10);
    auto *head = new QHBoxLayout;
    auto *icon = Icons::label(QStringLiteral("mail"), AppTheme::primary, 28);
    head->addWidget(icon);
    auto *title = new Label(QStringLiteral("Trimite mesaj la VELATRO Software"));
    AppTheme::setRole(title, "primaryTitle");
    head->addWidget(title, 1);
    outer->addLayout(head);
    auto *line = new Label(QStringLiteral("Sugestii, observații, modele de documente SCIM care lipsesc — le primim la ")
                           + supportEmail());
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 10pt;")));
    outer->addWidget(line);
    auto *div = Layouts::divider();
    outer->addWidget(div);

    auto *area = Layouts::scrollArea();
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("contactForm"));
    form->setStyleSheet(QStringLiteral("QWidget#contactForm { background: white; }"));
    auto *fl = Layouts::vbox(form, {0, 0, 6, 0}, 4);
    auto *names = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    m_nume = _camp(QStringLiteral("Nume *"), QStringLiteral("contactNume"), left);
    m_prenume = _camp(QStringLiteral("Prenume *"), QStringLiteral("contactPrenume"), right);
    names->addLayout(left);
    names->addLayout(right);
    // The two columns were filled before they belonged to a widget; joining the form's layout here
    // is what makes the form the parent of their fields.
    fl->addLayout(names);
    m_scoala = _camp(QStringLiteral("Școala / Unitatea de învățământ *"), QStringLiteral("contactScoala"), fl, false,
                     QStringLiteral("ex. Liceul Teoretic „Mihai Eminescu” Bacău"));
    m_email = _camp(QStringLiteral("Email pentru răspuns *"), QStringLiteral("contactEmail"), fl, true,
                    QStringLiteral("ex. secretariat@scoala.ro"));
    auto *ml = new Label(QStringLiteral("Mesaj *"));
    AppTheme::setRole(ml, "fieldLabel");
    fl->addWidget(ml);
    m_mesaj = new QPlainTextEdit;
    m_mesaj->setObjectName(QStringLiteral("contactMesaj"));
    m_mesaj->setPlaceholderText(QStringLiteral("Descrie sugestia ta sau atașează modelul SCIM lipsă..."));
    // The height follows the font, between four and six lines: with a line spacing of 18 px that
    // is 18 * 4 + 20 = 92 to 18 * 6 + 20 = 128 px.
    const int lineH = m_mesaj->fontMetrics().lineSpacing();
    m_mesaj->setMinimumHeight(lineH * 4 + 20);
    m_mesaj->setMaximumHeight(lineH * 6 + 20);
    fl->addWidget(m_mesaj);
    auto *me = new Label;
    me->setObjectName(QStringLiteral("contactMesajError"));
    AppTheme::setRole(me, "fieldError");
    me->hide();
    fl->addWidget(me);
    // checkAll() finds the error label by the input's pointer and uses it without a null test, so
    // an input checked there must be registered here or in _camp().
    m_errors.insert(m_mesaj, me);

    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("attachBox"));
    box->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#attachBox { background: {surfaceMuted}; border: 1px solid {divider}; border-radius: 6px; }"
                                                    "QFrame#attachBox QLabel { background: transparent; }")));
    auto *bl = Layouts::hbox(box, {10, 8, 10, 8});
    auto *ai = Icons::label(QStringLiteral("attach"), AppTheme::grey, 20);
    bl->addWidget(ai);
    m_attachText = new Label;
    m_attachText->setObjectName(QStringLiteral("contactAttachText"));
    m_attachText->setTextFormat(Qt::PlainText);
    m_attachText->setMinimumWidth(50);
    // The hint wraps rather than being cut; a file's name wraps too.
    m_attachText->setWordWrap(true);
    // The text's own width is ignored, so a long file name cannot push the buttons out of the box.
    m_attachText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bl->addWidget(m_attachText, 1);
    m_pick = new QPushButton(QStringLiteral("Selectează fișier"));
    m_pick->setObjectName(QStringLiteral("contactPick"));
    AppTheme::setRole(m_pick, "success");
    m_pick->setIcon(Icons::icon(QStringLiteral("upload"), Qt::white, 18));
    bl->addWidget(m_pick);
    m_remove = new QToolButton;
    m_remove->setObjectName(QStringLiteral("contactRemoveAttach"));
    m_remove->setToolTip(QStringLiteral("Elimină atașament"));
    m_remove->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::error, 18));
    m_remove->setAutoRaise(true);
    bl->addWidget(m_remove);
    fl->addSpacing(6);
    fl->addWidget(box);
    fl->addStretch();
    area->setWidget(form);
    outer->addWidget(area, 1);

    m_errorBar = new MessageBar;
    m_errorBar->setObjectName(QStringLiteral("contactError"));
    outer->addWidget(m_errorBar);
    m_successBar = new MessageBar;
    m_successBar->setObjectName(QStringLiteral("contactSuccess"));
    outer->addWidget(m_successBar);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Renunță"));
    m_cancel->setObjectName(QStringLiteral("contactCancel"));
    AppTheme::setRole(m_cancel, "secondary");
    buttons->addWidget(m_cancel);
    m_send = new QPushButton(QStringLiteral("Trimite mesajul"));
    m_send->setObjectName(QStringLiteral("contactSend"));
    m_send->setDefault(true);
    m_send->setIcon(Icons::icon(QStringLiteral("send"), Qt::white, 18));
    m_send->setIconSize(QSize(18, 18));
    // The spinner is a child of the button but in no layout, so it has to be placed by hand. This
    // position is provisional; refresh() computes the real one when sending starts.
    m_spinner = new Spinner(18, Qt::white, m_send);
    m_spinner->move(14, 11);
    m_spinner->hide();
    buttons->addWidget(m_send);
    outer->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pick, &QPushButton::clicked, this, &TrimiteMesajDialog::_pickFile);
    connect(m_remove, &QToolButton::clicked, this, &TrimiteMesajDialog::_stergeAtasament);
    // The returned task is dropped on purpose of the slot's void shape; the coroutine runs on by
    // itself and reports through the message bars.
    connect(m_send, &QPushButton::clicked, this, [this] { _trimite(); });

    // Prefill from the session; the e-mail is never guessed.
    if (!mesajInitial.isEmpty())
        m_mesaj->setPlainText(mesajInitial);
    if (m_ctx.auth().session()) {
        const UserSession &s = *m_ctx.auth().session();
        m_nume->setText(s.nume);
        m_prenume->setText(s.prenume);
        m_scoala->setText(s.unitateNume);
        // Splits the full name only when both parts are empty, so parts given separately are not
        // overwritten. The first word goes to m_prenume and the rest to m_nume: "A B C" gives "A"
        // and "B C". A single word goes to m_nume, and the user has to fill in the other field.
        if (s.nume.isEmpty() && s.prenume.isEmpty() && !s.numePrenume.isEmpty()) {
            const QStringList words = s.numePrenume.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (words.size() >= 2) {
                m_prenume->setText(words.first());
                m_nume->setText(words.mid(1).join(u' '));
            } else if (words.size() == 1) {
                m_nume->setText(words.first());
            }
        }
    }
    // Sets the attachment text and hides the remove button, since neither was given its starting
    // state above.
    refresh();
}

// Builds label, input and hidden error label in that order and registers the pair in m_errors.
// `email` here only hints the on-screen keyboard; the check of the address is switched on
// separately in checkAll().
QLineEdit *TrimiteMesajDialog::_camp(const QString &label, const QString &name, QLayout *into, bool email, const QString &hint)
{
    auto *l = new Label(label);
    AppTheme::setRole(l, "fieldLabel");
    into->addWidget(l);
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    if (email)
        e->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    into->addWidget(e);
    auto *err = new Label;
    err->setObjectName(name + QStringLiteral("Error"));
    AppTheme::setRole(err, "fieldError");
    err->hide();
    into->addWidget(err);
    m_errors.insert(e, err);
    return e;
}

QString TrimiteMesajDialog::errorText() const { return m_errorBar->text(); }
QString TrimiteMesajDialog::successText() const { return m_successBar->text(); }

void TrimiteMesajDialog::refresh()
{
    const bool has = m_atasamentNume.has_value();
    if (has) {
        // The size shown is that of the file itself, not of its longer Base64 text: 1536 bytes
        // reads "1.5 KB".
        m_attachText->setText(*m_atasamentNume + QStringLiteral("  (")
                              + QString::number(m_atasamentMarime / 1024.0, 'f', 1) + QStringLiteral(" KB)"));
        m_attachText->setToolTip(m_attachText->text());
    } else {
        m_attachText->setText(QStringLiteral("Atașament opțional (max 2 MB) — docx, pdf, imagini, etc."));
        m_attachText->setToolTip(QString());
    }
    // Only one of the two buttons is visible, so a chosen file has to be removed before another
    // can be picked.
    m_pick->setVisible(!has);
    m_remove->setVisible(has);
    m_pick->setEnabled(!m_seTrimite);
    m_remove->setEnabled(!m_seTrimite);
    m_cancel->setEnabled(!m_seTrimite);
    // Stays disabled after a success as well, so the same message cannot go out again in the pause
    // before the dialog closes.
    m_send->setEnabled(!m_seTrimite && !m_succes);
    // While sending, the circle turns where the icon was: the icon's place
    // is kept (a blank icon) so the text does not move under it.
    if (m_seTrimite) {
        QPixmap blank(18, 18);
        blank.fill(Qt::transparent);
        m_send->setIcon(QIcon(blank));
        // Icon, a 4 px gap and text are taken as one centred block. With a button 160 wide and a
        // text of 110, the block is 18 + 4 + 110 = 132 and the spinner starts at (160 - 132) / 2 =
        // 14; it never starts left of 4.
        const int content = m_send->iconSize().width() + 4 + m_send->fontMetrics().horizontalAdvance(m_send->text());
        m_spinner->move(qMax(4, (m_send->width() - content) / 2), (m_send->height() - m_spinner->height()) / 2);
    } else {
        m_send->setIcon(Icons::icon(QStringLiteral("send"), Qt::white, 18));
    }
    m_spinner->setVisible(m_seTrimite);
}

void TrimiteMesajDialog::_pickFile()
{
    m_errorBar->clear();
    // A failure while picking or encoding becomes a line in the error bar instead of an exception
    // leaving a slot, which Qt does not support.
    try {
        const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Alege atașamentul"));
        // No file means the user cancelled. This and the other early returns leave the attachment
        // as it was, so they need no refresh().
        if (!f)
            return;
        if (!f->bytes) {
            m_errorBar->showError(QStringLiteral("Nu s-au putut citi datele fișierului"));
            return;
        }
        const qint64 size = f->bytes->size();
        // The limit applies to the raw bytes, and a file of exactly maxAtasament passes. A refused
        // file of 2621440 bytes is reported as 2.50 MB.
        if (size > maxAtasament) {
            m_errorBar->showError(QStringLiteral("Fișierul depășește 2 MB (")
                                  + QString::number(size / 1024.0 / 1024.0, 'f', 2) + QStringLiteral(" MB)."));
            return;
        }
        // Name, data and size change together, here and in _stergeAtasament(): refresh() goes by
        // the name alone, while the message carries both name and data. Base64 is plain ASCII, so
        // fromLatin1 loses nothing.
        m_atasamentNume = f->name;
        m_atasamentBase64 = QString::fromLatin1(f->bytes->toBase64());
        m_atasamentMarime = size;
    } catch (const std::exception &e) {
        m_errorBar->showError(QStringLiteral("Eroare selectare fișier: ") + QString::fromUtf8(e.what()));
    }
    refresh();
}

void TrimiteMesajDialog::_stergeAtasament()
{
    m_atasamentNume.reset();
    m_atasamentBase64.reset();
    m_atasamentMarime = 0;
    refresh();
}

// Goes through the five fields without stopping at the first error, so the user sees them
// together, and the error of a field corrected since the last try is cleared.
bool TrimiteMesajDialog::checkAll()
{
    bool ok = true;
    const struct {
        QWidget *w;
        QString text;
        bool email;
        int min;
    } fields[] = {{m_nume, m_nume->text(), false, 1},
                  {m_prenume, m_prenume->text(), false, 1},
                  {m_scoala, m_scoala->text(), false, 1},
                  {m_email, m_email->text(), true, 1},
                  {m_mesaj, m_mesaj->toPlainText(), false, 10}};
    for (const auto &f : fields) {
        const QString e = checkField(f.text, f.email, f.min);
        QLabel *l = m_errors.value(f.w);
        l->setText(e);
        l->setVisible(!e.isEmpty());
        // `ok` only ever goes from true to false; a good field after a bad one does not restore
        // it.
        ok = ok && e.isEmpty();
    }
    return ok;
}

QCoro::Task<void> TrimiteMesajDialog::_trimite()
{
    // The flags are tested first, so a repeated call during or after sending returns without
    // touching the error labels.
    if (m_seTrimite || m_succes || !checkAll())
        co_return;
    // Set before the first suspension: the event loop runs while the answer is awaited, and a
    // second click must already find it set.
    m_seTrimite = true;
    m_errorBar->clear();
    m_successBar->clear();
    refresh();
    // A snapshot of the form. The fields stay editable during sending, and later edits do not
    // reach this message. The texts are trimmed just as checkField() trimmed them, so what was
    // checked is what is sent.
    ContactMessage msg{m_nume->text().trimmed(),  m_prenume->text().trimmed(),      m_scoala->text().trimmed(),
                       m_email->text().trimmed(), m_mesaj->toPlainText().trimmed(), m_atasamentNume,
                       m_atasamentBase64};
    // The lambda takes copies of the message and the sender and does not capture `this`, so the
    // request does not read the dialog's widgets.
    auto request = LatestRequest::guard(this, nullptr, [ctx = &m_ctx, msg, send = m_sender]() -> QCoro::Task<json::object> {
        // Without a sender from the constructor the message goes through the application's API; a
        // given sender replaces that call entirely.
        if (!send) {
            // The arguments come in a different order from the fields of `msg` above; keep both in
            // step when a field is added.
            json::object reply = co_await ctx->api().trimiteContact(msg.atasamentBase64, msg.atasamentNume, msg.email,
                                                                    msg.mesaj, msg.nume, msg.prenume, msg.scoala);
            co_return reply;
        }
        auto task = send(msg);
        json::object reply = co_await std::move(task);
        co_return reply;
    });
    // The dialog may be deleted during this wait, so no member may be touched before `r` has been
    // tested.
    const auto r = co_await std::move(request);
    if (!r)
        co_return; // closed meanwhile: the outcome is dropped
    m_seTrimite = false;
    // There are two kinds of failure: here the request itself failed, and further down an answer
    // arrived whose "success" is not true. Both clear the sending flag, so the user can try again.
    if (!r->ok()) {
        m_errorBar->showError(QStringLiteral("Eroare trimitere: ") + r->failure);
        refresh();
        co_return;
    }
    const json::object &reply = *r->value;
    const json::value *m = jr::member(reply, "message");
    // A missing or null message becomes an empty string, which selects the built-in text in either
    // branch below.
    const QString message = m && !m->is_null() ? jr::text(m) : QString();
    if (jr::isTrue(jr::member(reply, "success"))) {
        m_succes = true;
        m_successBar->showSuccess(message.isEmpty() ? QStringLiteral("Mesajul a fost trimis. Mulțumim!") : message);
        // With the dialog as context, the timer does nothing if the user closes it first; the
        // cancel button is enabled again by the refresh() below.
        QTimer::singleShot(Clock::shownMs(2000), this, &QDialog::accept);
    } else {
        m_errorBar->showError(message.isEmpty() ? QStringLiteral("Eroare necunoscută") : message);
    }
    refresh();
}
