// The locations screen. A load asks the unit, the settings and the
// locations one after the other; the settings card is built from that load,
// and the cards are redrawn with the radius shown (typed or saved). Reloads
// after a save or a delete are not awaited, so a notice may show over the
// spinner.
#include "modules/condica/screens/condica_locatii_screen.h"

#include "core/session/app_context.h"
#include "modules/condica/condica_api.h"
#include "modules/condica/screens/condica_common.h"
#include "modules/condica/screens/locatie_form_dialog.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"
#include "ui/widgets/page_column.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <utility>

namespace {
// The name ties the style to this frame and keeps it off the labels inside, which are QFrames too.
// QColor::name() gives the colour without its alpha, so a translucent tint would come out opaque.
QFrame *tintedCard(const QString &name, const QColor &bg, const QColor &edge)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    f->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }").arg(name, bg.name(), edge.name()));
    return f;
}

QLabel *iconLabel(const QString &icon, const QColor &color, int size = 22)
{
    auto *l = Icons::label(icon, color, size);
    l->setFixedSize(size, size);
    return l;
}

QString gpsSubtitle(bool on)
{
    return on ? QStringLiteral("Profesorul trebuie să fie la școală (în rază) ca să poată semna.")
              : QStringLiteral("Profesorii pot semna de oriunde (NU se verifică locația).");
}

// Takes the text by value because remove() changes it in place; the marker goes wherever it
// stands, not just at the start.
QString fara(QString text) { return text.remove(QStringLiteral("Exception: ")); }
} // namespace

// Builds the lasting frame: title row, scroll area, status view and message bar. The banner, the
// settings card and the location cards come from build() once a load has succeeded; until then
// m_cards is null, which hasUnsavedChanges() and redrawCards() test for.
CondicaLocatiiScreen::CondicaLocatiiScreen(AppContext &ctx, bool embedded, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_embedded(embedded)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("condicaLocatii"));
    // Embedded in another screen, that screen's help stands.
    if (!embedded)
        CondicaUi::paginaAjutor(this);
    auto *outer = pageColumn(this);

    QToolButton *refresh = m_embedded ? CondicaUi::butonIcon(QStringLiteral("condicaRefresh"), AppTheme::primary,
                                                             QStringLiteral("Reîncarcă"), QStringLiteral("locatiiReincarca"))
                                      : appBarButton(QStringLiteral("condicaRefresh"), QStringLiteral("Reîncarcă"),
                                                     QStringLiteral("locatiiReincarca"));
    // A reload asked for by hand throws typed settings away, so it asks first and then passes
    // false. The reloads after a save or a delete use the default and carry the typed values over.
    connect(refresh, &QToolButton::clicked, this, [this] {
        if (!hasUnsavedChanges() || UnsavedChanges::askToLeave(this))
            _incarca(false);
    });
    // loadTask() switches off the buttons in this list while it runs, whichever of the two looks
    // was built.
    m_refresh << refresh;
    if (!m_embedded) {
        auto *bar = new QFrame;
        // The themed look of a title bar; not the common one: no session line.
        bar->setObjectName(QStringLiteral("appBar"));
        auto *bl = Layouts::hbox(bar, {8, 8, 12, 8});
        QToolButton *back = appBarButton(QStringLiteral("back"), QStringLiteral("Înapoi"), QStringLiteral("locatiiInapoi"));
        connect(back, &QToolButton::clicked, this, &CondicaUi::inapoi);
        bl->addWidget(back);
        QLabel *title = plainLabel(QStringLiteral("Locații GPS condică"),
                                   QStringLiteral("color: white; font-size: 15pt; font-weight: bold;"),
                                   QStringLiteral("locatiiTitlu"));
        bl->addWidget(title, 1);
        bl->addWidget(refresh);
        outer->addWidget(bar);
    } else {
        auto *header = Layouts::hbox(nullptr, {12, 8, 8, 8});
        QLabel *title = plainLabel(QStringLiteral("Locații GPS condică electronică"), QString(), QStringLiteral("locatiiTitlu"));
        AppTheme::setRole(title, "strong");
        header->addWidget(title, 1);
        auto *add = new QPushButton(Icons::icon(QStringLiteral("condicaPinAdd"), AppTheme::primary), QStringLiteral("Adaugă locație"));
        add->setObjectName(QStringLiteral("locatiiAdauga"));
        AppTheme::setRole(add, "secondary");
        connect(add, &QPushButton::clicked, this, [this] { _deschideFormular(std::nullopt); });
        header->addWidget(add);
        header->addWidget(refresh);
        outer->addLayout(header);
        auto *line = Layouts::divider();
        outer->addWidget(line);
    }

    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    m_content = new QWidget;
    m_list = new QVBoxLayout(m_content);
    m_list->setContentsMargins(16, 12, 16, m_embedded ? 16 : 84); // room for the floating button
    m_list->setSpacing(12);
    scroll->setWidget(m_content);
    m_status = new StatusView(scroll);
    m_status->setObjectName(QStringLiteral("locatiiStatus"));
    // A failed load leaves m_setari, m_gps and m_raza as they were, so a retry can still tell
    // typed settings from saved ones and keep them.
    connect(m_status, &StatusView::retryRequested, this, [this] { _incarca(); });
    outer->addWidget(m_status, 1);
    outer->addWidget(m_bar);

    // The button lies over the content instead of in the layout, so placeFab() has to move it by
    // hand. Embedded, the header's own button does the same work and m_fab stays null.
    if (!m_embedded) {
        m_fab = CondicaUi::butonPlutitor(this, QStringLiteral("condicaPinAdd"), QStringLiteral("Adaugă locație"),
                                         QStringLiteral("locatiiAdauga"));
        connect(m_fab, &QPushButton::clicked, this, [this] { _deschideFormular(std::nullopt); });
    }
    // Comes last because the task runs at once up to its first wait and already uses m_status and
    // m_refresh.
    _incarca();
}

void CondicaLocatiiScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeFab();
}

void CondicaLocatiiScreen::placeFab()
{
    if (m_fab)
        CondicaUi::aseazaPlutitor(m_fab, this, m_bar);
}

// Starts the load and returns at its first wait; the rest runs later from the event loop, so
// callers must not expect new data in m_setari when this returns.
void CondicaLocatiiScreen::_incarca(bool keepTyped) { loadTask(keepTyped); }

// Compares what is shown with what was last loaded or saved. With 300 saved, typing 250 gives true
// and typing 300 again gives false. During a load, and before the first build, the answer is
// false.
bool CondicaLocatiiScreen::hasUnsavedChanges() const
{
    return !m_loading && m_cards && (m_gps != m_setari.gps || m_raza != m_setari.razaDefault);
}

// Runs one load from start to end: note the typed settings, lock the refresh buttons, ask the
// server, take the answer into the members, rebuild the content and show it. The members change
// after all three answers are in, so a failure halfway leaves the old data whole.
QCoro::Task<void> CondicaLocatiiScreen::loadTask(bool keepTyped)
{
    // Has to be read before m_loading is set below, since hasUnsavedChanges() answers false during
    // a load and the typed values would then be lost.
    std::optional<std::pair<bool, qint64>> typed;
    if (keepTyped && hasUnsavedChanges())
        typed = std::pair(m_gps, m_raza);
    m_loading = true;
    for (QToolButton *b : m_refresh)
        b->setEnabled(false);
    m_status->showLoading();
    // The request captures this pointer and not the screen, so nothing inside it reads a member of
    // a screen that may be destroyed while an answer is awaited.
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(
        this, &m_loads,
        [api]() -> QCoro::Task<Condica::Setari> {
            // Each call starts after the one before it has answered. If one throws, the later ones
            // are not sent and citesteSetari() is not reached.
            auto who = Condica::Api(*api).locatiiWhoami();
            const json::object whoami = co_await std::move(who);
            auto set = Condica::Api(*api).setariGet();
            const json::object setari = co_await std::move(set);
            auto list = Condica::Api(*api).locatiiLista();
            const json::array locatii = co_await std::move(list);
            co_return Condica::citesteSetari(whoami, setari, locatii);
        },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // On an empty result no member is touched: m_loading, the buttons and the status view stay as
    // they are.
    if (!r)
        co_return;
    m_loading = false;
    for (QToolButton *b : m_refresh)
        b->setEnabled(true);
    // Returns before m_setari is assigned. The buttons are already on again, so the user can
    // reload from the error page.
    if (!r->ok()) {
        m_status->showError(fara(r->failure));
        co_return;
    }
    m_setari = *r->value;
    // m_setari takes the server's values while the typed ones go to m_gps and m_raza. With 300
    // saved and 250 typed, m_setari.razaDefault is 300 and m_raza 250, so the change still counts
    // as unsaved. Both have to be set before build(), which fills the controls from them.
    m_gps = typed ? typed->first : m_setari.gps;
    m_raza = typed ? typed->second : m_setari.razaDefault;
    build();
    m_status->showContent();
    placeFab();
}

// Empties the list and makes its content anew from m_setari, m_gps and m_raza. It replaces m_cards
// and, through cardSetari(), m_gpsSubtitle, since the old ones go with their parents.
void CondicaLocatiiScreen::build()
{
    // takeAt() hands over the layout item but not the widget, which still belongs to m_content and
    // needs its own removal. hide() takes it off the screen at once, as deleteLater() waits for
    // the event loop. The closing stretch has no widget, so just its item is deleted.
    while (QLayoutItem *it = m_list->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    QFrame *banner = tintedCard(QStringLiteral("locatiiBanner"), AppTheme::primaryTint, AppTheme::primaryLight);
    auto *bl = Layouts::hbox(banner, {14, 12, 14, 12});
    bl->addWidget(iconLabel(QStringLiteral("info"), AppTheme::primary), 0, Qt::AlignTop);
    auto *bt = new QVBoxLayout;
    QLabel *unit = plainLabel(Condica::titluBanner(m_setari), QString(), QStringLiteral("locatiiUnitate"));
    AppTheme::setRole(unit, "strong");
    unit->setWordWrap(true);
    bt->addWidget(unit);
    QLabel *info = plainLabel(QStringLiteral("Configurați coordonatele GPS ale școlii. La semnarea condicii, telefonul "
                                             "profesorului trebuie să fie în raza configurată față de una dintre locații."));
    info->setWordWrap(true);
    bt->addWidget(info);
    bl->addLayout(bt, 1);
    m_list->addWidget(banner);
    m_list->addWidget(cardSetari());

    auto *heading = new QHBoxLayout;
    heading->addWidget(iconLabel(QStringLiteral("condicaPin"), AppTheme::primary, 20));
    QLabel *h = plainLabel(QStringLiteral("Locații (%1)").arg(m_setari.locatii.size()), QString(), QStringLiteral("locatiiNumar"));
    AppTheme::setRole(h, "heading");
    heading->addWidget(h, 1);
    // The heading's layout is wrapped in a widget because the loop above removes widgets: of a
    // bare layout, the labels would stay behind in m_content.
    auto *hw = new QWidget;
    hw->setLayout(heading);
    m_list->addWidget(hw);
    m_cards = new QWidget;
    m_cards->setObjectName(QStringLiteral("locatiiCarduri"));
    Layouts::vbox(m_cards, {0, 0, 0, 0}, 10);
    m_list->addWidget(m_cards);
    m_list->addStretch();
    // Needs the new m_cards and its layout, so it comes after both.
    redrawCards();
}

// Shows m_gps and m_raza, which may be typed values carried over a reload, and not the saved ones
// in m_setari.
QWidget *CondicaLocatiiScreen::cardSetari()
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("locatiiSetari"));
    AppTheme::setRole(card, "card");
    auto *l = Layouts::vbox(card, {16, 14, 16, 14}, 8);
    QLabel *h = plainLabel(QStringLiteral("Setări verificare GPS"));
    AppTheme::setRole(h, "heading");
    l->addWidget(h);
    auto *sw = new QCheckBox(QStringLiteral("GPS obligatoriu la semnare"));
    sw->setObjectName(QStringLiteral("locatiiGps"));
    sw->setChecked(m_gps);
    l->addWidget(sw);
    m_gpsSubtitle = plainLabel(gpsSubtitle(m_gps), QString(), QStringLiteral("locatiiGpsSubtitlu"));
    AppTheme::setRole(m_gpsSubtitle, "secondaryText");
    m_gpsSubtitle->setWordWrap(true);
    l->addWidget(m_gpsSubtitle);
    // Connected after setChecked(), so the starting value causes no redraw. Typing a radius
    // changes m_raza without redrawing the cards; they take it up at the next redraw, such as this
    // one.
    connect(sw, &QCheckBox::toggled, this, [this](bool on) {
        m_gps = on;
        m_gpsSubtitle->setText(gpsSubtitle(on));
        redrawCards();
    });
    auto *row = new QHBoxLayout;
    QLabel *cap = plainLabel(QStringLiteral("Rază de toleranță implicită (metri)"));
    row->addWidget(cap);
    // The radius field: digits only; what is not a whole number reads as the
    // radius the field was built with.
    auto *raza = new QLineEdit(QString::number(m_raza));
    raza->setObjectName(QStringLiteral("locatiiRaza"));
    // The pattern also accepts an empty field, so the number can be cleared before a new one is
    // typed.
    raza->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), raza));
    raza->setMaximumWidth(100);
    cap->setBuddy(raza);
    // Copied into the lambda, which outlives this call. With 300 built in, typing 45 gives 45 and
    // clearing the field gives 300 again, not the last number typed.
    const qint64 built = m_raza;
    connect(raza, &QLineEdit::textChanged, this,
            [this, built](const QString &t) { m_raza = Condica::razaDinText(t, built); });
    row->addWidget(raza);
    row->addWidget(plainLabel(QStringLiteral("m")));
    row->addStretch();
    auto *save = new QPushButton(Icons::icon(QStringLiteral("save"), Qt::white), QStringLiteral("Salvează setările"));
    save->setObjectName(QStringLiteral("locatiiSalveazaSetari"));
    connect(save, &QPushButton::clicked, this, [this] { _salveazaSetari(); });
    row->addWidget(save);
    l->addLayout(row);
    return card;
}

// Redraws the location cards alone and leaves the settings card, with its focus and typed text,
// untouched. It sends no request: the locations come from the last load.
void CondicaLocatiiScreen::redrawCards()
{
    if (!m_cards)
        return;
    // The cast holds because build() gives m_cards a vertical layout; another kind of layout there
    // would break it.
    auto *cl = static_cast<QVBoxLayout *>(m_cards->layout());
    while (QLayoutItem *it = cl->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    // With no location, one warning card takes the place of the list.
    if (m_setari.locatii.isEmpty()) {
        QFrame *empty = tintedCard(QStringLiteral("locatiiGol"), AppTheme::warningTint, AppTheme::warningSoft);
        auto *el = Layouts::hbox(empty, {14, 12, 14, 12});
        el->addWidget(iconLabel(QStringLiteral("condicaWarning"), AppTheme::warningDark), 0, Qt::AlignTop);
        QLabel *t = plainLabel(QStringLiteral("Nicio locație configurată. Profesorii NU pot semna condica până nu "
                                              "adăugați cel puțin o locație. Apăsați „Adaugă locație\"."),
                               QString(), QStringLiteral("locatiiGolText"));
        t->setWordWrap(true);
        el->addWidget(t, 1);
        cl->addWidget(empty);
        return;
    }
    for (const json::object &l : m_setari.locatii)
        cl->addWidget(cardLocatie(l));
}

// Builds one location's card: badge, title, coordinates, radius, an address line if there is one,
// and the two actions. An inactive location differs here by its grey badge and keeps both actions.
QWidget *CondicaLocatiiScreen::cardLocatie(const json::object &loc)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("locatieCard"));
    AppTheme::setRole(card, "card");
    auto *l = Layouts::hbox(card, {14, 10, 8, 10}, 12);
    const bool activa = Condica::esteActiva(loc);
    auto *badge = new Label;
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(Icons::pixmap(QStringLiteral("condicaPin"), Qt::white, 22));
    // The radius of 20 px is half the fixed size of 40, which makes the badge a circle.
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 20px;").arg((activa ? AppTheme::primary : AppTheme::slateLight).name()));
    l->addWidget(badge, 0, Qt::AlignTop);
    auto *text = Layouts::vbox(nullptr, 2);
    QLabel *title = plainLabel(Condica::titluLocatie(loc), QString(), QStringLiteral("cardTitlu"));
    AppTheme::setRole(title, "itemTitle");
    text->addWidget(title);
    text->addWidget(plainLabel(Condica::liniaCoordonate(loc), QString(), QStringLiteral("cardCoordonate")));
    // Passes m_raza and not m_setari.razaDefault, so the line is worked out with the radius on
    // screen even before it is saved.
    QLabel *raza = plainLabel(Condica::liniaRaza(loc, m_raza), QString(), QStringLiteral("cardRaza"));
    AppTheme::setRole(raza, "secondaryText");
    text->addWidget(raza);
    if (const std::optional<QString> a = Condica::adresa(loc)) {
        QLabel *adr = plainLabel(*a, AppTheme::css(QStringLiteral("font-style: italic; font-size: 9pt; color: {textSecondary};")),
                                 QStringLiteral("cardAdresa"));
        adr->setWordWrap(true);
        text->addWidget(adr);
    }
    l->addLayout(text, 1);
    auto *edit = CondicaUi::butonIcon(QStringLiteral("condicaEdit"), AppTheme::primary, QStringLiteral("Editează"),
                                      QStringLiteral("locatieEditeaza"));
    // The lambdas keep their own copy of the location: the next load replaces m_setari, and a
    // reference into its list would dangle.
    connect(edit, &QToolButton::clicked, this, [this, loc] { _deschideFormular(loc); });
    auto *del = CondicaUi::butonIcon(QStringLiteral("condicaBin"), AppTheme::error, QStringLiteral("Șterge"),
                                     QStringLiteral("locatieSterge"));
    connect(del, &QToolButton::clicked, this, [this, loc] { _sterge(loc); });
    l->addWidget(edit, 0, Qt::AlignVCenter);
    l->addWidget(del, 0, Qt::AlignVCenter);
    return card;
}

// Opens the form and returns without waiting for it. The radius handed over is the one shown now,
// saved or not.
LocatieFormDialog *CondicaLocatiiScreen::_deschideFormular(const std::optional<json::object> &existing)
{
    // After a save: close the dialog and reload. The dialog is the screen's
    // child, so the screen outlives it.
    auto made = std::make_shared<QPointer<LocatieFormDialog>>();
    // The callback is made before the dialog exists, so it shares a holder that is filled right
    // after construction. The holder is a QPointer and reads as null once the dialog is destroyed,
    // in which case the callback just reloads.
    auto *dlg = new LocatieFormDialog(
        m_ctx, existing, m_raza,
        [this, made] {
            if (*made)
                (*made)->close();
            _incarca();
        },
        this);
    *made = dlg;
    // Closing the dialog also deletes it. m_form is a QPointer and turns null then; the returned
    // raw pointer does not, so callers must not keep it past the close.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    m_form = dlg;
    dlg->open();
    return dlg;
}

void CondicaLocatiiScreen::_salveazaSetari() { saveSetariTask(); }

// Sends the settings shown and, on success, records them in m_setari without a reload. On failure
// m_setari stays as it was, so the settings still count as unsaved.
QCoro::Task<void> CondicaLocatiiScreen::saveSetariTask()
{
    ApiService *api = &m_ctx.api();
    // Fixed before the wait because the user can go on typing. If 250 is sent and 400 typed
    // meanwhile, m_setari gets 250 while m_raza is 400, and the newer change still counts as
    // unsaved.
    const bool gps = m_gps;
    const qint64 raza = m_raza;
    auto request = LatestRequest::guard(
        this, nullptr, [=] { return Condica::Api(*api).setariSalveaza(gps, raza); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok()) {
        m_setari.gps = gps;
        m_setari.razaDefault = raza;
        m_bar->show(MessageBar::Level::Info, QStringLiteral("Setări salvate."), 4000);
    } else
        m_bar->showError(fara(r->failure));
}

// Asks first and deletes on a yes. The callback holds a copy of the location and a QPointer to the
// screen, so an answer given after the screen is gone does nothing.
void CondicaLocatiiScreen::_sterge(const json::object &locatie)
{
    const QString nume = jr::text(locatie, "denumire");
    Dialogs::ask(this, QStringLiteral("stergeLocatie"), QStringLiteral("Ștergere locație"),
                 QStringLiteral("Ștergeți locația „%1\"?").arg(nume), QStringLiteral("Șterge"), true,
                 [self = QPointer<CondicaLocatiiScreen>(this), locatie] {
                     if (self)
                         self->deleteTask(locatie);
                 });
}

// The location comes by value, so it lives in the coroutine's frame and does not depend on the
// callback that started the task.
QCoro::Task<void> CondicaLocatiiScreen::deleteTask(json::object locatie)
{
    // Without a usable identifier the task ends with a message and sends nothing.
    const std::optional<qint64> id = Condica::idLocatie(locatie);
    if (!id) {
        m_bar->showError(QStringLiteral("Locația nu are un identificator valid."));
        co_return;
    }
    ApiService *api = &m_ctx.api();
    const qint64 idv = *id;
    auto request = LatestRequest::guard(
        this, nullptr, [=] { return Condica::Api(*api).locatieSterge(idv); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // A failed delete leaves the cards as they are and skips the reload.
    if (!r->ok()) {
        m_bar->showError(fara(r->failure));
        co_return;
    }
    m_bar->show(MessageBar::Level::Info, QStringLiteral("Locație ștearsă."), 4000);
    // The card is not taken out by hand: the reload brings the list as the server now has it. With
    // the default argument, settings typed and not saved are carried over.
    _incarca();
}
