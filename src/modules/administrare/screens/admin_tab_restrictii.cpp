// "Restricții absențe": the unit's absence-editing regime, one switch that
// saves at once. Until a read succeeded the switch is not offered: a
// regime never read must not be overwritten by a guess.
#include "modules/administrare/screens/admin_common.h"
#include "modules/administrare/screens/admin_tabs.h"

#include "core/session/app_context.h"
#include "modules/administrare/administrare_api.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/layouts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Admin {

// Shows and changes one setting of the whole unit, and starts reading it on construction. m_regim
// and m_failed decide what render() draws: neither set means a spinner, m_failed an error with a
// retry button, a value in m_regim the switch. load() clears both, reads the setting and renders
// again. set() shows the new position before the answer arrives and takes it back if the write
// fails, with m_busy keeping a second write out meanwhile.
TabRestrictii::TabRestrictii(AppContext &ctx, MessageBar *bar, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(bar)
{
    setObjectName(QStringLiteral("tabRestrictii"));
    m_root = Layouts::vbox(this, {0, 0, 0, 0});
    load();
}

// Renders twice: first the spinner, then the outcome. The retry button calls it again after a
// failed read.
QCoro::Task<void> TabRestrictii::load()
{
    m_failed = false;
    // Drops the known value too, so the switch disappears during a new read and set() refuses to
    // run until it ends well.
    m_regim.reset();
    render();
    auto request = Admin::request(this, &m_loads, m_ctx, [](ApiService &s) { return Administrare::Api(s).getSetari(); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok()) {
        // Only the value 1 means unrestricted; 0 or another number reads as restricted.
        m_regim = *r->value == 1;
    } else {
        m_failed = true;
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
    }
    render();
}

// Replaces m_content as a whole and leaves m_root in place, so a state never has to undo the
// widgets of another.
void TabRestrictii::render()
{
    // Rebuilt from the switch's own flip: the old content goes later.
    bool hadFocus = false;
    if (m_content) {
        // Has to be read before hide(), because hiding a widget takes the focus away from its
        // children. With no focused widget the answer is false.
        hadFocus = m_content->isAncestorOf(QApplication::focusWidget());
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    m_root->addWidget(m_content);
    m_content->show();
    auto *outer = Layouts::vbox(m_content, {0, 0, 0, 0});
    // No value and no failure: a read is under way. Returning here is what lets the code below
    // dereference m_regim once m_failed is ruled out.
    if (!m_regim && !m_failed) {
        outer->addStretch();
        auto *s = new Spinner;
        s->setObjectName(QStringLiteral("adminLoading"));
        outer->addWidget(s, 0, Qt::AlignCenter);
        outer->addStretch();
        return;
    }
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *col = new QWidget;
    auto *l = Layouts::vbox(col, {16, 16, 16, 16}, 10);
    scroll->setWidget(col);
    outer->addWidget(scroll);

    auto *h = new Label(QStringLiteral("Editarea absențelor — regim de timp"));
    AppTheme::setRole(h, "heading");
    l->addWidget(h);
    auto *sub = new Label(QStringLiteral("Se aplică întregii unități."));
    AppTheme::setRole(sub, "hintText");
    l->addWidget(sub);

    auto *card = new Card(nullptr, 16);
    card->setObjectName(QStringLiteral("restrictiiCard"));
    if (m_failed) {
        auto *row = new QHBoxLayout;
        auto *err = new Label(QStringLiteral("Regimul actual nu a putut fi citit; comutatorul revine după o citire reușită."));
        err->setObjectName(QStringLiteral("restrictiiEroare"));
        err->setWordWrap(true);
        AppTheme::setRole(err, "errorText");
        row->addWidget(err, 1);
        auto *retry = new QPushButton(QStringLiteral("Reîncearcă"));
        retry->setObjectName(QStringLiteral("restrictiiRetry"));
        AppTheme::setRole(retry, "secondary");
        // load() renders at once, which replaces this button while its click is still being
        // handled; the deferred deletion above allows that.
        connect(retry, &QPushButton::clicked, this, [this] { load(); });
        row->addWidget(retry);
        card->body()->addLayout(row);
    } else {
        // True means absences may be edited at any time, so the open lock and the success colour
        // go with the switch being on.
        const bool on = *m_regim;
        auto *row = new QHBoxLayout;
        auto *icon = new Label;
        icon->setPixmap(Icons::pixmap(on ? QStringLiteral("lockOpen") : QStringLiteral("lock"),
                                      on ? AppTheme::success : AppTheme::darkRed, 28));
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        auto *title = new Label(on ? QStringLiteral("NERESTRICȚIONAT — absențe oricând")
                                   : QStringLiteral("RESTRICȚIONAT (recomandat)"));
        title->setObjectName(QStringLiteral("restrictiiTitlu"));
        AppTheme::setRole(title, "strong");
        texts->addWidget(title);
        auto *subtitle =
            new Label(on ? QStringLiteral("Secretarul/cadrele pot adăuga, modifica și șterge absențe oricând în anul școlar curent.")
                         : QStringLiteral("Absențele se trec doar în ziua respectivă, se modifică până pe data de 6 a lunii "
                                          "următoare (decembrie → 6 ianuarie) și se șterg doar în ziua respectivă."));
        subtitle->setObjectName(QStringLiteral("restrictiiSubtitlu"));
        subtitle->setWordWrap(true);
        AppTheme::setRole(subtitle, "secondaryText");
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        auto *sw = new ToggleSwitch;
        sw->setObjectName(QStringLiteral("restrictiiSwitch"));
        sw->setAccessibleName(QStringLiteral("Absențe oricând"));
        sw->setQuietly(on);
        // Disabled while a write is pending; the render() at the end of set() builds an enabled
        // one.
        sw->setEnabled(!m_busy);
        connect(sw, &ToggleSwitch::flipped, this, [this](bool v) { set(v); });
        row->addWidget(sw, 0, Qt::AlignVCenter);
        // Deferred to the event loop, after this rebuild is done. With sw as the context, the call
        // is dropped if another render() has destroyed the switch by then.
        if (hadFocus)
            QTimer::singleShot(0, sw, [sw] { sw->setFocus(); });
        card->body()->addLayout(row);
    }
    l->addWidget(card);

    auto *info = new QFrame;
    info->setObjectName(QStringLiteral("restrictiiInfo"));
    // The selector names the frame, so the background and rounded corners do not pass to the
    // labels inside it. It must match the object name set above.
    info->setStyleSheet(
        QStringLiteral("QFrame#restrictiiInfo { background: %1; border-radius: 8px; }").arg(AppTheme::primaryTint.name()));
    auto *il = Layouts::hbox(info, {12, 10, 12, 10});
    auto *ii = Icons::label(QStringLiteral("info"), AppTheme::primary, 20);
    il->addWidget(ii, 0, Qt::AlignTop);
    auto *it = new Label(QStringLiteral("Indiferent de această setare, absențele se pot opera doar în anul școlar curent, "
                                        "iar elevii blocați administrativ (tab „Blocaj elevi\") rămân protejați separat."));
    it->setWordWrap(true);
    it->setStyleSheet(QStringLiteral("font-size: 10pt;"));
    il->addWidget(it, 1);
    l->addWidget(info);
    l->addStretch();
}

// Shows the choice first and confirms it later. From restricted, a flip to on sets m_regim to true
// and draws the unrestricted texts at once; if the write fails, m_regim returns to false and the
// error is shown.
QCoro::Task<void> TabRestrictii::set(bool nerestrictionat)
{
    // Without a value read there is nothing to go back to, and a second write during the first
    // would take an unconfirmed value as its former one.
    if (!m_regim || m_busy)
        co_return;
    // Saved before m_regim is overwritten, as the only record of the value to restore.
    const bool former = *m_regim;
    m_busy = true;
    m_regim = nerestrictionat;
    // Both m_busy and m_regim are set by now, so the rebuilt switch is in its new position and
    // disabled.
    render();
    auto request = Admin::request(
        this, nullptr, m_ctx,
        [nerestrictionat](ApiService &s) { return Administrare::Api(s).setAbsentOricand(nerestrictionat); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Cleared on success and failure alike, and before the final render(), which would otherwise
    // draw the switch disabled.
    m_busy = false;
    if (r->ok()) {
        m_bar->showSuccess(nerestrictionat ? QStringLiteral("Editare absențe: NERESTRICȚIONAT.")
                                           : QStringLiteral("Editare absențe: RESTRICȚIONAT."));
    } else {
        m_regim = former;
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
    }
    render();
}

} // namespace Admin
