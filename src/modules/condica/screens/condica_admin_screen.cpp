/*
 * Shows the register's administration page: six cards that open a screen, a dialog or a PDF
 * preview for the school year selected in the session. _incarca loads that year's staff into
 * m_cadre, which the wizard and the dialog of cards 3 and 4 receive. refresh reads m_loading and
 * m_error to choose between the waiting, error and content pages. m_dStart and m_dStop hold the
 * working period and go only to the situation table and the printed register. Each request is
 * guarded, so an answer that comes after the screen is gone touches nothing.
 */
#include "modules/condica/screens/condica_admin_screen.h"

#include "core/json/json_read.h"
#include "core/clock.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/server_document.h"
#include "modules/condica/condica_admin.h"
#include "modules/condica/condica_api.h"
#include "modules/condica/screens/condica_common.h"
#include "modules/condica/screens/cadru_data_dialog.h"
#include "ui/shown_request.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/date_range_dialog.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace CA = CondicaAdmin;

namespace {
// The card is also the context of the connection, so the action is released with it. The actions
// passed in capture the screen, which owns the cards through its layout and therefore outlives
// them.
QWidget *actionCard(const QString &name, const QString &title, const QString &subtitle, const QString &icon,
                    const QColor &color, std::function<void()> action)
{
    auto *card = new TapCard;
    card->setObjectName(name);
    card->setAccessibleName(title);
    auto *l = Layouts::hbox(card, {16, 12, 16, 12}, 14);
    auto *badge = new Label;
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(Icons::icon(icon, Qt::white).pixmap(24, 24));
    // A radius of 22, half the 44 side, turns the square badge into a circle.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;").arg(color.name()));
    l->addWidget(badge);
    auto *texts = Layouts::vbox(nullptr, 2);
    QLabel *t = plainLabel(title, QStringLiteral("font-weight: bold;"));
    QLabel *s = plainLabel(subtitle);
    s->setWordWrap(true);
    AppTheme::setRole(s, "secondaryText");
    texts->addWidget(t);
    texts->addWidget(s);
    l->addLayout(texts, 1);
    auto *arrow = new Label;
    arrow->setPixmap(Icons::icon(QStringLiteral("chevronRight"), AppTheme::textHint).pixmap(20, 20));
    l->addWidget(arrow);
    QObject::connect(card, &TapCard::clicked, card, std::move(action));
    return card;
}
} // namespace

CondicaAdminScreen::CondicaAdminScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("condicaAdmin"));
    setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(this, "screenBackground");
    // Only the starting value of the period, taken from today's date; afterwards _pickPerioada
    // alone changes it.
    const CA::Perioada luna = CA::lunaDe(Clock::today());
    m_dStart = luna.start;
    m_dStop = luna.stop;

    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    auto *appBar = new VelatroAppBar(m_ctx, QStringLiteral("Condică electronică — administrare"));
    CondicaUi::paginaAjutor(this);
    QToolButton *reload = appBarButton(QStringLiteral("condicaRefresh"), QStringLiteral("Reîncarcă"),
                                       QStringLiteral("condicaAdminReincarca"));
    connect(reload, &QToolButton::clicked, this, [this] { _incarca(); });
    appBar->addAction(reload);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 and the button take the same path, and _incarca may be started again while a load is
    // running: the newer request replaces the older.
    connect(f5, &QShortcut::activated, this, [this] { _incarca(); });
    outer->addWidget(appBar);

    m_body = CondicaUi::corpCuIncarcare(QStringLiteral("condicaAdminEroare"), &m_error);

    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    auto *centre = new QHBoxLayout(page);
    auto *column = new QWidget;
    column->setMaximumWidth(820);
    centre->addWidget(column);
    auto *cl = Layouts::vbox(column, {16, 16, 16, 24}, 10);
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("condicaAdminAntet"));
    QHBoxLayout *hl = CondicaUi::cardCuIcon(header, QStringLiteral("calendar"), AppTheme::primary, 10);
    m_header = plainLabel(QString(), QStringLiteral("font-weight: bold;"), QStringLiteral("condicaAdminAntetText"));
    m_header->setWordWrap(true);
    hl->addWidget(m_header, 1);
    m_perioada = new QPushButton(Icons::icon(QStringLiteral("calendar"), AppTheme::primary), QString());
    m_perioada->setObjectName(QStringLiteral("condicaAdminPerioada"));
    AppTheme::setRole(m_perioada, "text");
    connect(m_perioada, &QPushButton::clicked, this, &CondicaAdminScreen::_pickPerioada);
    hl->addWidget(m_perioada);
    cl->addWidget(header);
    QLabel *note = plainLabel(QStringLiteral("Perioada selectată se aplică la „Tabel situație\" și „Printează condica\"."));
    note->setWordWrap(true);
    AppTheme::setRole(note, "secondaryText");
    cl->addWidget(note);
    // The six actions in their order; a card's name carries its number.
    struct Actiune {
        const char *titlu;
        const char *subtitlu;
        const char *icon;
        // Refers to the theme's own colour instead of copying it; it is read only while the cards
        // are built below.
        const QColor &culoare;
        std::function<void()> deschide;
    };
    const Actiune actiuni[] = {
        {"1. Completează condica (3 pași)", "Selectează mai multe cadre × perioadă/zile × atribut → completează automat",
         "condicaChecklist", AppTheme::success, [this] { _deschideWizard(); }},
        {"2. Tabel / situație condică", "Vezi semnături, motivări și absențe pe perioada selectată", "table",
         AppTheme::primary, [this] { _deschideSituatie(); }},
        {"3. Intervenție / penalizare", "Marchează ABSENT + blochează (nu a intrat / a semnat fals)", "condicaGavel",
         AppTheme::error, [this] { _interventie(); }},
        {"4. Semnează în locul cadrului", "Semnătură asistată (telefon furat/pierdut/defect)", "condicaAgent",
         AppTheme::teal, [this] { _semnaturaManuala(); }},
        {"5. Sărbători legale (an școlar)", "Administrează zilele de sărbătoare legală pentru toată unitatea",
         "condicaFlag", AppTheme::warning, [this] { _deschideSarbatori(); }},
        {"6. Printează condica (perioadă)", "Generează PDF-ul condicii pe perioada selectată", "pdf",
         AppTheme::indigoDark, [this] { _printeaza(); }},
    };
    int numar = 0;
    // The object names are counted, from condicaAdminAct1 to condicaAdminAct6, while the digit in
    // each title is typed by hand, so moving an entry means changing its title too. Titles hold
    // letters outside Latin-1 and need fromUtf8; the icon names are plain ASCII.
    for (const Actiune &a : actiuni)
        cl->addWidget(actionCard(QStringLiteral("condicaAdminAct%1").arg(++numar), QString::fromUtf8(a.titlu),
                                 QString::fromUtf8(a.subtitlu), QString::fromLatin1(a.icon), a.culoare, a.deschide));
    cl->addStretch();
    scroll->setWidget(page);
    // refresh selects the pages by number: 0 while loading, 1 for the error, 2 for the content.
    // This page has to land at index 2, so nothing may be added to the stack before it.
    m_body->addWidget(scroll);
    outer->addWidget(m_body, 1);
    outer->addWidget(m_bar);

    // The header follows the year; the list is the year's own, so a change
    // of year loads it again (the old year's answer is dropped on arrival).
    connect(&m_ctx.anScolar(), &AnScolarNotifier::stateChanged, this, [this](const AnScolarState &s) {
        refresh();
        // m_anIncarcat is set as soon as a load begins, so further signals for the same year start
        // no second one. A change reported while the notifier is still loading waits for a later
        // signal.
        if (s.idSelectat != m_anIncarcat && !s.isLoading)
            _incarca();
    });
    // These calls come last because they use the header, the period button, the stack and the
    // error label created above.
    refresh();
    _incarca();
}

void CondicaAdminScreen::refresh()
{
    const AnScolarState &s = m_ctx.anScolar().state();
    m_header->setText(QStringLiteral("An școlar ") + s.labelSelectat() + QStringLiteral(" • ")
                      + FormatRo::count(qint64(m_cadre.size()), QStringLiteral("cadru"), QStringLiteral("cadre")));
    m_perioada->setText(CA::textPerioada(m_dStart, m_dStop));
    // Loading wins over an error, and an error over the content. The order matters little to
    // _incarca, which clears the old error first, but it keeps the three states exclusive.
    if (m_loading)
        m_body->setCurrentIndex(0);
    else if (!m_error->text().isEmpty())
        m_body->setCurrentIndex(1);
    else
        m_body->setCurrentIndex(2);
}

// Loads the staff of the selected year and is the only method that changes m_cadre. A failed
// request leaves the list as it was and puts its text into m_error, which brings up the error
// page.
QCoro::Task<void> CondicaAdminScreen::_incarca()
{
    m_loading = true;
    m_error->clear();
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    // Recorded before the early return and before the wait: the handler of stateChanged compares
    // with the year last asked for, not with the last one that arrived.
    m_anIncarcat = an;
    if (an < 1) {
        // A request for an earlier year may still be on its way; without this its answer would
        // count as the latest and fill the list again after it was emptied.
        m_loads.invalidate();
        m_loading = false;
        m_cadre.clear();
        m_error->setText(QStringLiteral("Selectați un an școlar din meniul principal."));
        refresh();
        co_return;
    }
    refresh();
    ApiService *api = &m_ctx.api();
    auto task = LatestRequest::guard(this, &m_loads, [api, an] { return Condica::Api(*api).secCadre(an); });
    const auto r = co_await std::move(task);
    // Overtaken by a newer load, or the screen is gone. m_loading stays untouched, since the newer
    // load ends it.
    if (!r)
        co_return;
    m_loading = false;
    if (r->ok())
        m_cadre = *r->value;
    else
        m_error->setText(r->failure);
    refresh();
}

// Cancelling keeps the old period. A new one needs no reload, because the staff list depends on
// the year alone; refresh just rewrites the button.
void CondicaAdminScreen::_pickPerioada()
{
    const std::optional<DateRange::Range> r = DateRange::pick(this, QStringLiteral("Perioada de lucru"), CA::primaZi(),
                                                              CA::ultimaZi(), DateRange::Range{m_dStart, m_dStop});
    if (!r)
        return;
    m_dStart = r->start;
    m_dStop = r->stop;
    refresh();
}

void CondicaAdminScreen::_deschideWizard()
{
    QPointer<CondicaAdminScreen> self(this);
    // The staff list travels as JSON text, a snapshot: a later reload here does not change what
    // the wizard received.
    QVariantMap extra{{QStringLiteral("id_an_scolar"), m_ctx.anScolar().state().idSelectat},
                      {QStringLiteral("cadre"), jr::serialize(m_cadre)}};
    // Runs when the wizard closes. The type of the value is the signal: a qint64 is the number of
    // records saved, and anything else ends without a message. The weak pointer covers a screen
    // destroyed in the meantime.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &v) {
                     // Saved: the wizard's count first, then this screen's own word.
                     if (!self || v.metaType() != QMetaType::fromType<qint64>())
                         return;
                     self->m_bar->showSuccess(FormatRo::count(v.value<qint64>(), QStringLiteral("înregistrare adăugată"),
                                                              QStringLiteral("înregistrări adăugate"))
                                                  + u'.',
                                              2500);
                     // Waits as long as the first message is shown, so the second follows it and
                     // does not cut it short. With the screen as context, the timer does nothing
                     // once the screen is destroyed.
                     QTimer::singleShot(Clock::shownMs(2500), self, [self] {
                         if (self)
                             self->m_bar->showSuccess(QStringLiteral("Completare salvată în condică."), 4000);
                     });
                 }}));
    Router::instance()->pushScreen(route, keyWizard, extra);
}

// The dates go as text in the format the API uses, the same one _printeaza sends.
void CondicaAdminScreen::_deschideSituatie()
{
    Router::instance()->pushScreen(route, keySituatie,
                                   {{QStringLiteral("id_an_scolar"), m_ctx.anScolar().state().idSelectat},
                                    {QStringLiteral("data_start"), m_dStart.toString(CA::fmtApi)},
                                    {QStringLiteral("data_stop"), m_dStop.toString(CA::fmtApi)}});
}

void CondicaAdminScreen::_deschideSarbatori()
{
    Router::instance()->pushScreen(route, keySarbatori, {{QStringLiteral("id_an_scolar"), m_ctx.anScolar().state().idSelectat}});
}

QCoro::Task<void> CondicaAdminScreen::_interventie() { return cadruData(true); }
QCoro::Task<void> CondicaAdminScreen::_semnaturaManuala() { return cadruData(false); }

// The common path of cards 3 and 4. One flag picks the dialog's texts and later the request, so
// the two cannot drift apart. The dialog gets its own copy of m_cadre, and a reload while it is
// open leaves its list alone.
QCoro::Task<void> CondicaAdminScreen::cadruData(bool interventie)
{
    const CadruDataDialog::Folosire use = interventie ? CadruDataDialog::Folosire::Interventie : CadruDataDialog::Folosire::Semnatura;
    // The request goes from the open dialog, so that a refusal keeps what
    // was chosen and typed; the success is told here.
    auto dialog = CadruDataDialog::ask(this, m_ctx, m_cadre, use, [this, interventie](CadruDataDialog::Rezultat rez) {
        return trimiteCadruData(interventie, rez);
    });
    // The result is not used: trimiteCadruData has already reported the success by the time the
    // dialog closes.
    co_await std::move(dialog);
}

QCoro::Task<std::optional<QString>> CondicaAdminScreen::trimiteCadruData(bool interventie, CadruDataDialog::Rezultat rez)
{
    // The year is not part of Rezultat; it is read when the request is sent.
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    const qint64 idOrar = rez.idOrar.toLongLong();
    // The dialog's "0" for the whole day becomes an absent hour, while "57" is sent as 57. An
    // empty reason is likewise sent as absent, not as empty text.
    const std::optional<qint64> ora = idOrar > 0 ? std::optional<qint64>(idOrar) : std::nullopt;
    const std::optional<QString> motiv = rez.motiv.isEmpty() ? std::nullopt : std::optional<QString>(rez.motiv);
    ApiService *api = &m_ctx.api();
    const QString cnp = rez.cnp;
    const QString data = rez.data;
    // Without a generation counter a later request does not cancel this one: a change already sent
    // still gets its answer reported. The guard covers only the end of the screen.
    auto task = LatestRequest::guard(this, nullptr, [=]() {
        return interventie ? Condica::Api(*api).secInterventie(cnp, data, an, ora, motiv)
                           : Condica::Api(*api).secSemnaturaManuala(cnp, data, an, ora, motiv);
    });
    const auto r = co_await std::move(task);
    // An empty text is still a value, so it is not mistaken for success, which is reported as
    // nullopt.
    if (!r)
        co_return QString(); // the screen, and its dialog with it, went
    if (!r->ok())
        co_return r->failure;
    const QString n = QString::number(*r->value);
    // Both branches report a success; the Error level of the intervention's message does not mean
    // that the request failed.
    if (interventie)
        m_bar->show(MessageBar::Level::Error, QStringLiteral("Intervenție aplicată pe ") + n + QStringLiteral(" oră(e)."), 5000);
    else
        m_bar->showSuccess(QStringLiteral("Semnătură asistată pe ") + n + QStringLiteral(" oră(e)."), 5000);
    co_return std::nullopt;
}

QCoro::Task<void> CondicaAdminScreen::_printeaza()
{
    m_bar->show(MessageBar::Level::Info, QStringLiteral("Se generează condica…"));
    // Copied before the wait, so the title of the preview names the period that was asked for even
    // if the user picks another one meanwhile.
    const QDate start = m_dStart;
    const QDate stop = m_dStop;
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    ApiService *api = &m_ctx.api();
    auto task = ShownRequest::value(LatestRequest::guard(this, nullptr,
                                                         [=]() {
                                                             return Condica::Api(*api).secPdfBytes(start.toString(CA::fmtApi),
                                                                                                   stop.toString(CA::fmtApi), an);
                                                         }),
                                    m_bar);
    const auto r = co_await std::move(task);
    // The value here is the document's bytes, without the ok and failure that _incarca checks, so
    // an absent value is the only sign that there is nothing to show.
    if (!r)
        co_return;
    // Only a document goes to the preview: an error page would be shown,
    // printed or saved as if it were the register.
    if (!ServerDocument::isPdfHeader(*r)) {
        // The reply's own text explains the refusal; an empty reply gets a fixed wording, so the
        // message never ends at the colon.
        const QString why = ServerDocument::replyText(*r);
        m_bar->showError(QStringLiteral("Condica nu a putut fi generată: ")
                         + (why.isEmpty() ? QStringLiteral("serverul a returnat un răspuns gol.") : why));
        co_return;
    }
    // The progress message was shown without a duration, so it is removed before the preview
    // opens.
    m_bar->clear();
    Router::instance()->pushScreen(route, keyPdf,
                                   {{QStringLiteral("bytes"), *r},
                                    {QStringLiteral("title"), QStringLiteral("Condică ") + CA::textPerioada(start, stop)}});
}
