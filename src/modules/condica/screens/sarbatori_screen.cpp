/*
 * Shows the holidays of one school year as cards and lets the user add or delete them on the
 * server. The dialog gathers a name and a period, while the screen hands it the save function and
 * so keeps the server calls to itself. After an accepted add or a delete that went through, the
 * whole list is loaded again instead of being patched, so m_lista holds what the last successful
 * load returned. Requests are awaited in coroutines, and an empty result means returning without
 * touching the screen.
 */
#include "modules/condica/screens/sarbatori_screen.h"

#include "modules/condica/condica_api.h"
#include "modules/condica/screens/condica_common.h"
#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/condica/condica_admin.h"
#include "ui/shown_request.h"
#include "ui/dialog_wait.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_range_dialog.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"
#include "ui/widgets/page_column.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoroSignal>

namespace CA = CondicaAdmin;

namespace {
// Serves both ways: sent as the name when the user leaves it blank, and shown as the title of a
// card that has no "motivare".
const QString kImplicit = QStringLiteral("Sărbătoare legală");
}

SarbatoareDialog::SarbatoareDialog(QWidget *parent)
    : SavingDialog(parent)
{
    setObjectName(QStringLiteral("sarbatoareDialog"));
    setWindowTitle(QStringLiteral("Adaugă sărbătoare legală"));
    Dialogs::style(this, 420);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("condicaFlag"), AppTheme::warning, QStringLiteral("Adaugă sărbătoare legală")));
    m_nume = new QLineEdit;
    m_nume->setObjectName(QStringLiteral("sarbatoareDenumire"));
    m_nume->setPlaceholderText(QStringLiteral("Denumire (ex: Ziua Națională)"));
    l->addWidget(m_nume);
    m_perioada = new QPushButton(Icons::icon(QStringLiteral("calendar"), AppTheme::primary), QStringLiteral("Alege perioada"));
    m_perioada->setObjectName(QStringLiteral("sarbatoarePerioada"));
    // Push buttons in a dialog are auto-default unless told otherwise; switched off here and on
    // "Renunță" so that Enter stays with "Adaugă".
    m_perioada->setAutoDefault(false);
    AppTheme::setRole(m_perioada, "secondary");
    connect(m_perioada, &QPushButton::clicked, this, &SarbatoareDialog::alegePerioada);
    l->addWidget(m_perioada);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Renunță"));
    cancel->setObjectName(QStringLiteral("sarbatoareRenunta"));
    cancel->setAutoDefault(false);
    AppTheme::setRole(cancel, "text");
    // reject is virtual, so this runs SarbatoareDialog::reject with its checks, not the plain one.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto *ok = new QPushButton(QStringLiteral("Adaugă"));
    ok->setObjectName(QStringLiteral("sarbatoareAdauga"));
    ok->setDefault(true);
    // Goes through adauga() rather than straight to accept(), so that the period is checked first.
    connect(ok, &QPushButton::clicked, this, &SarbatoareDialog::adauga);
    buttons->addWidget(ok);
    l->addLayout(buttons);
}

// The text as typed; _adauga trims it when the save runs.
QString SarbatoareDialog::denumire() const { return m_nume->text(); }

void SarbatoareDialog::alegePerioada()
{
    std::optional<DateRange::Range> initial;
    // The picker opens on the earlier choice if there is one, otherwise without a preset.
    if (m_start && m_stop)
        initial = DateRange::Range{*m_start, *m_stop};
    const std::optional<DateRange::Range> r = DateRange::pick(this, QStringLiteral("Perioada sărbătorii"),
                                                              CA::primaZi(), CA::ultimaZi(), initial);
    // A cancelled picker leaves the earlier period and the button's text as they were.
    if (!r)
        return;
    // Both days are set together and nowhere else, so either both are present or neither is.
    m_start = r->start;
    m_stop = r->stop;
    m_perioada->setText(CA::textPerioada(*m_start, *m_stop));
}

// Without a period the click has no effect. This check is what allows the save function set in
// _adauga to dereference start() and stop().
void SarbatoareDialog::adauga()
{
    if (m_start && m_stop)
        accept();
}

SarbatoriScreen::SarbatoriScreen(AppContext &ctx, qint64 idAnScolar, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_an(idAnScolar)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("condicaSarbatori"));
    auto *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Sărbători legale")));
    CondicaUi::paginaAjutor(this);
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *content = new QWidget;
    m_cards = new QVBoxLayout(content);
    m_cards->setContentsMargins(16, 12, 16, 84); // room for the floating button
    m_cards->setSpacing(10);
    scroll->setWidget(content);
    m_status = new StatusView(scroll);
    m_status->setObjectName(QStringLiteral("sarbatoriStatus"));
    connect(m_status, &StatusView::retryRequested, this, [this] { _load(); });
    outer->addWidget(m_status, 1);
    outer->addWidget(m_bar);
    // Child of the screen but in no layout, so it floats over the list and resizeEvent has to
    // place it.
    m_fab = new QPushButton(Icons::icon(QStringLiteral("condicaPlus"), Qt::white), QStringLiteral("Adaugă"), this);
    m_fab->setObjectName(QStringLiteral("sarbatoriAdauga"));
    // At this height, with the 24 pixels kept below it, the button takes 72 of the 84 pixels of
    // bottom margin under the cards.
    m_fab->setMinimumHeight(48);
    m_fab->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton#sarbatoriAdauga { background: {primary}; color: white; border-radius: 24px; padding: 0 20px; font-weight: bold; }"
                                                      "QPushButton#sarbatoriAdauga:focus { border: 2px solid {primaryLight}; }")));
    connect(m_fab, &QPushButton::clicked, this, [this] { _adauga(); });
    // Last on purpose: the coroutine starts running at once and uses m_status, and later m_cards,
    // which must exist by then.
    _load();
}

// Keeps the floating button 24 pixels from the right and bottom edges, above the message bar when
// that is visible. In an 800 by 600 screen a button of 120 by 48 goes to (656, 528); a visible bar
// 40 high moves it up to 488.
void SarbatoriScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // No layout sizes the button, so it takes its own size before its width and height are used.
    m_fab->adjustSize();
    const int barSpace = m_bar->isVisible() ? m_bar->height() : 0;
    m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24 - barSpace);
    m_fab->raise();
}

QCoro::Task<void> SarbatoriScreen::_load()
{
    m_loading = true;
    m_status->showLoading();
    ApiService *api = &m_ctx.api();
    // Copied to a local so that the request's lambda captures plain values and not the screen.
    const qint64 an = m_an;
    auto task = LatestRequest::guard(this, &m_loads, [=] { return Condica::Api(*api).secSarbatoriLista(an); });
    const auto r = co_await std::move(task);
    // No result to use: leave without touching any member, m_loading included.
    if (!r)
        co_return;
    m_loading = false;
    // A failure is not an empty year: saying "none added" here had holidays
    // added twice.
    if (!r->ok()) {
        m_status->showError(QStringLiteral("Sărbătorile nu au putut fi încărcate: ") + r->failure);
        co_return;
    }
    // The value is read only after ok() has been checked, and the cards are rebuilt before the
    // content is shown again.
    m_lista = jr::objects(*r->value);
    fill();
    m_status->showContent();
}

void SarbatoriScreen::fill()
{
    // takeAt hands over the layout item, which must be deleted along with its widget. Stretches
    // have no widget, and deleting null does nothing.
    while (QLayoutItem *it = m_cards->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    if (m_lista.isEmpty()) {
        // A stretch above and one below keep the message in the middle of the page.
        m_cards->addStretch();
        QLabel *e = plainLabel(QStringLiteral("Nicio sărbătoare adăugată pentru acest an."), QString(),
                               QStringLiteral("sarbatoriGol"));
        AppTheme::setRole(e, "secondaryText");
        e->setAlignment(Qt::AlignCenter);
        m_cards->addWidget(e);
        m_cards->addStretch();
        return;
    }
    for (const boost::json::object &s : m_lista) {
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("sarbatoareCard"));
        QHBoxLayout *l = CondicaUi::cardCuIcon(card, QStringLiteral("condicaFlag"), AppTheme::warning, 8);
        auto *t = Layouts::vbox(nullptr, 2);
        t->addWidget(plainLabel(jr::text(s, "motivare", kImplicit), QStringLiteral("font-weight: bold;"),
                                QStringLiteral("sarbatoareTitlu")));
        // A holiday of one day is not a special case: it shows the same date on both sides of the
        // arrow.
        QLabel *sub = plainLabel(CA::fmtData(jr::member(s, "data_start")) + QStringLiteral(" → ")
                                     + CA::fmtData(jr::member(s, "data_stop")),
                                 QString(), QStringLiteral("sarbatoareSubtitlu"));
        AppTheme::setRole(sub, "secondaryText");
        t->addWidget(sub);
        l->addLayout(t, 1);
        auto *del = new QToolButton;
        del->setObjectName(QStringLiteral("sarbatoareSterge"));
        del->setIcon(Icons::icon(QStringLiteral("condicaBin"), AppTheme::error));
        del->setIconSize(QSize(22, 22));
        del->setToolTip(QStringLiteral("Șterge"));
        del->setAccessibleName(QStringLiteral("Șterge"));
        del->setAutoRaise(true);
        // Captured by value: s refers into m_lista, which the next successful load replaces while
        // the button's handler may still be connected.
        const qint64 id = jr::intOpt(jr::member(s, "id")).value_or(0);
        connect(del, &QToolButton::clicked, this, [this, id] { _sterge(id); });
        l->addWidget(del);
        m_cards->addWidget(card);
    }
    // Takes the spare height, so that a few cards stay at the top instead of spreading out.
    m_cards->addStretch();
}

// The name is not trimmed here, so even a single space counts as a change and brings up the
// question on closing.
bool SarbatoareDialog::hasUnsavedChanges() const { return !m_nume->text().isEmpty() || m_start || m_stop; }

// Escape and the window's close button end up here too, as QDialog routes both through reject().
void SarbatoareDialog::reject()
{
    // A save on its way is waited for: no question, no close.
    if (saving())
        return;
    if (hasUnsavedChanges() && !UnsavedChanges::askToLeave(this))
        return;
    QDialog::reject();
}

// Opens the dialog and waits for it without blocking; the list is reloaded only if it was
// accepted.
QCoro::Task<void> SarbatoriScreen::_adauga()
{
    // The screen or the dialog may be destroyed during the wait, so both are watched and checked
    // before either is used again.
    QPointer<SarbatoriScreen> self(this);
    QPointer<SarbatoareDialog> dlg(new SarbatoareDialog(this));
    SarbatoareDialog *d = dlg.data();
    // The fields are read when the save runs, not when the dialog opens.
    d->setSave([this, d] { return salveaza(*d->start(), *d->stop(), d->denumire().trimmed()); });
    auto finished = DialogWait::open(d);
    const int result = co_await std::move(finished);
    if (!self || !dlg)
        co_return;
    // Deleted later and not at once, since the dialog may still be busy finishing when this
    // resumes.
    dlg->deleteLater();
    if (result == QDialog::Accepted)
        _load();
}

// Returns nothing for a save that succeeded, the failure's text for a refusal, and an empty but
// present string when there is no result, so that this last case does not pass for a success.
QCoro::Task<std::optional<QString>> SarbatoriScreen::salveaza(QDate start, QDate stop, QString nume)
{
    ApiService *api = &m_ctx.api();
    const qint64 an = m_an;
    // A name of spaces only arrives here trimmed to nothing, so "Sărbătoare legală" is sent in its
    // place.
    const QString denumire = nume.isEmpty() ? kImplicit : nume;
    // No generation is passed, unlike in _load: a save is not counted among the loads of the list.
    auto task = LatestRequest::guard(this, nullptr, [=] {
        return Condica::Api(*api).secSarbatoareSalveaza(start.toString(CA::fmtApi), stop.toString(CA::fmtApi), denumire, an);
    });
    const auto r = co_await std::move(task);
    if (!r)
        co_return QString(); // the screen, and its dialog with it, went
    if (!r->ok())
        co_return r->failure;
    co_return std::nullopt;
}

QCoro::Task<void> SarbatoriScreen::_sterge(qint64 id)
{
    ApiService *api = &m_ctx.api();
    // Given the message bar, as the screen has no dialog open here in which a message could
    // appear.
    auto task = ShownRequest::value(
        LatestRequest::guard(this, nullptr, [=] { return Condica::Api(*api).secSarbatoareSterge(id); }), m_bar);
    const auto r = co_await std::move(task);
    // Without a value there is no reload, and the cards stay as they are.
    if (!r)
        co_return;
    _load();
}
