// The proposals form (see the header).
#include "modules/cantina/screens/cantina_propuneri_screen.h"

#include "core/session/app_context.h"
#include "modules/cantina/screens/cantina_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "modules/cantina/cantina_api.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Sends a subject and a message typed by the user to the administrator and reports the outcome in
// the page's message bar. The constructor fills the subject box from subiecte() and connects the
// button to _trimite(), which checks the message, sends it and waits for the answer. setSending()
// brackets that wait: its flag stops a second send and its widgets show that one is running. The
// list itself is built once, on the first call, and the reference stays valid afterwards.
const QStringList &CantinaPropuneriScreen::subiecte()
{
    static const QStringList s{QStringLiteral("Propunere bancă nouă"), QStringLiteral("Observație / problemă"),
                               QStringLiteral("Sugestie de îmbunătățire"), QStringLiteral("Altă propunere")};
    return s;
}

CantinaPropuneriScreen::CantinaPropuneriScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaPropuneriScreen"),
                                                 QStringLiteral("Propuneri & observații"));
    m_message = page.message;
    QVBoxLayout *l = page.body;
    l->setSpacing(12);
    QLabel *note = plainLabel(QStringLiteral("Trimite o propunere sau observație administratorului (ex: o bancă lipsă din "
                                             "listă, o sugestie, o problemă). Se trimite pe email și e verificată."),
                              QString(), QStringLiteral("cantinaPropuneriNota"));
    note->setWordWrap(true);
    AppTheme::setRole(note, "secondaryText");
    l->addWidget(note);

    QLabel *subiectLabel = plainLabel(QStringLiteral("Subiect"));
    AppTheme::setRole(subiectLabel, "fieldLabel");
    l->addWidget(subiectLabel);
    m_subiect = new QComboBox;
    m_subiect->setObjectName(QStringLiteral("cantinaPropunereSubiect"));
    m_subiect->addItems(subiecte());
    subiectLabel->setBuddy(m_subiect);
    l->addWidget(m_subiect);

    QLabel *mesajLabel = plainLabel(QStringLiteral("Mesaj"));
    AppTheme::setRole(mesajLabel, "fieldLabel");
    l->addWidget(mesajLabel);
    m_mesaj = new QPlainTextEdit;
    m_mesaj->setObjectName(QStringLiteral("cantinaPropunereMesaj"));
    m_mesaj->setPlaceholderText(QStringLiteral("Scrie aici propunerea/observația…"));
    const QFontMetrics fm(m_mesaj->font());
    // Room for six lines, plus the document's margin above and below and 8 pixels more. With a
    // line spacing of 17 and a margin of 4 this gives 102 + 8 + 8 = 118.
    m_mesaj->setFixedHeight(fm.lineSpacing() * 6 + 2 * int(m_mesaj->document()->documentMargin()) + 8);
    mesajLabel->setBuddy(m_mesaj);
    l->addWidget(m_mesaj);

    auto *row = new QHBoxLayout;
    m_send = new QPushButton(Icons::icon(QStringLiteral("send"), Qt::white, 18), QStringLiteral("Trimite administratorului"));
    m_send->setObjectName(QStringLiteral("cantinaPropunereTrimite"));
    m_send->setMinimumHeight(38);
    m_spinner = new Spinner(16, Qt::white, m_send);
    // The spinner is a child of the button but in no layout, so it is placed by hand: 11 centres
    // its 16 pixels in a height of 38, as (38 - 16) / 2 = 11.
    m_spinner->move(12, 11);
    m_spinner->hide();
    row->addWidget(m_send);
    row->addStretch();
    l->addLayout(row);
    l->addStretch(); // the labels keep their line; the room is left below
    connect(m_send, &QPushButton::clicked, this, [this] { _trimite(); });
}

// The flag, the button and the spinner change together. The icon is taken away while sending
// because the spinner sits at the button's left end, and it is made anew afterwards.
void CantinaPropuneriScreen::setSending(bool sending)
{
    m_sending = sending;
    m_send->setEnabled(!sending);
    m_send->setIcon(sending ? QIcon() : Icons::icon(QStringLiteral("send"), Qt::white, 18));
    m_spinner->setVisible(sending);
}

QCoro::Task<> CantinaPropuneriScreen::_trimite()
{
    if (m_sending)
        co_return;
    // A message of spaces or line breaks alone becomes empty here and is refused before the form
    // enters its sending state.
    const QString mesaj = m_mesaj->toPlainText().trimmed();
    if (mesaj.isEmpty()) {
        m_message->showWarning(QStringLiteral("Scrie mesajul propunerii."));
        co_return;
    }
    const QString subiect = m_subiect->currentText();
    setSending(true);
    // The subject and the trimmed message are captured by value, so edits made while the request
    // is out do not alter what is sent.
    auto request = Cantina::request(this, nullptr, [&api = m_ctx.api(), subiect, mesaj] {
        return Cantina::Api(api).propunere(subiect, mesaj);
    });
    const auto r = co_await std::move(request);
    // No result means no outcome to report, so neither the message bar nor the form is touched.
    if (!r)
        co_return;
    if (r->ok()) {
        m_message->showSuccess(QStringLiteral("Trimis administratorului. Mulțumim!"), 6000);
        // Cleared on success only; after a failure the text stays so that it can be sent again.
        // The chosen subject is kept in both cases.
        m_mesaj->clear();
    } else {
        m_message->showError(r->failure);
    }
    setSending(false);
}
