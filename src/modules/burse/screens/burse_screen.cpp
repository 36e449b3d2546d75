/*
 * Runs the scholarships screen: a header with year and month, eight tabs, a message bar and a busy
 * layer, all working on one shared BurseState. Loading begins with the list of years; its first
 * entry becomes the current year, then the bank and type lists and the awards are requested. The
 * header's choices reload the awards, while the other tabs fetch when tapped and still unfilled.
 * Changes travel back as the state's signals, which redraw the frame or the busy layer. Exports
 * gather rows, ask the server for a document, check it, save it and open it, with the busy layer
 * up meanwhile.
 */
#include "modules/burse/screens/burse_screen.h"

#include "core/clock.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "documents/server_document.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_absente_tab.h"
#include "modules/burse/screens/burse_acordate_tab.h"
#include "modules/burse/screens/burse_date_personale_tab.h"
#include "modules/burse/screens/burse_introducere_tab.h"
#include "modules/burse/screens/burse_stat_tab.h"
#include "modules/burse/screens/burse_valori_tab.h"
#include "modules/burse/screens/burse_verificare_tab.h"
#include "modules/burse/screens/burse_xml_tab.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QCoroTimer>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

constexpr int snackMs = 3000;

// Must keep the order of the stacked bodies and of the BurseState tab numbers, because the index
// alone links them. A label missing here would leave a null pointer and a blank tab; one too many
// would not compile.
const char *const tabLabels[BurseState::tabCount] = {"Burse acordate",   "Absențe (catalog)", "Date personale",
                                                     "Introducere date", "Valori burse",      "XML Trezorerie",
                                                     "Stat plată",       "Verificare"};

} // namespace

// Hands out a reference to one function shared by all screens, so assigning to it redirects later
// saves. An empty function is allowed: saving then falls back to the private folder.
std::function<QString()> &BurseScreen::downloadsFolder()
{
    static std::function<QString()> f = [] { return StandardFolders::downloads(); };
    return f;
}

std::optional<UserSession> BurseScreen::session() const { return m_ctx.auth().session(); }

BurseScreen::BurseScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("burseScreen"));
    auto *root = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    root->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Burse școlare")));

    m_ready = new QWidget;
    m_ready->setObjectName(QStringLiteral("burseReady"));
    auto *rl = Layouts::vbox(m_ready, {0, 0, 0, 0}, 0);
    rl->addWidget(buildHeader());

    m_tabBar = new QTabBar;
    m_tabBar->setObjectName(QStringLiteral("burseTabs"));
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setDrawBase(true);
    m_tabBar->setFocusPolicy(Qt::StrongFocus);
    for (const char *l : tabLabels)
        m_tabBar->addTab(QString::fromUtf8(l));
    m_tabBar->setStyleSheet(AppTheme::css(QStringLiteral("QTabBar::tab { padding: 8px 14px; color: {textBody}; background: transparent; border: none;"
                                                         " border-bottom: 3px solid transparent; }"
                                                         "QTabBar::tab:selected { color: {primary}; font-weight: bold; border-bottom: 3px solid {primary}; }"
                                                         "QTabBar::tab:focus { background: {primaryTint}; }")));
    m_tabBar->installEventFilter(this);
    auto *tabRow = new QWidget;
    tabRow->setObjectName(QStringLiteral("burseTabRow"));
    tabRow->setStyleSheet(AppTheme::css(QStringLiteral("QWidget#burseTabRow { background: {white}; border-bottom: 1px solid {divider}; }")));
    auto *trl = Layouts::hbox(tabRow, {8, 0, 8, 0});
    m_tabBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    trl->addWidget(m_tabBar, 1);
    rl->addWidget(tabRow);

    m_tabs = new QStackedWidget;
    m_tabs->setObjectName(QStringLiteral("burseTabBodies"));
    m_acordate = new AcordateTab(*this);
    m_datePersonale = new DatePersonaleTab(*this);
    m_intro = new IntroducereTab(*this);
    m_absente = new AbsenteTab(*this);
    m_valori = new ValoriTab(*this);
    m_xml = new XmlTab(*this);
    m_stat = new StatTab(*this);
    m_verif = new VerificareTab(*this);
    // Stack order, not construction order: currentChanged passes the tab's index straight to the
    // stack, so a swap here would show one tab's body under another's label.
    for (QWidget *t : std::initializer_list<QWidget *>{m_acordate, m_absente, m_datePersonale, m_intro, m_valori, m_xml, m_stat, m_verif})
        m_tabs->addWidget(t);
    // A holder's data saved: the absences report names them too.
    connect(m_datePersonale, &DatePersonaleTab::saved, this, [this] {
        if (m_state.absenteIncarcate)
            m_absente->load();
    });
    rl->addWidget(m_tabs, 1);
    // Turning the page and loading are separate: the arrow keys change the page alone, while a
    // click or Enter goes through tapTab, which also loads.
    connect(m_tabBar, &QTabBar::currentChanged, m_tabs, &QStackedWidget::setCurrentIndex);
    connect(m_tabBar, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0)
            tapTab(i);
    });

    // The busy layer lies over header, tabs and bodies; the title bar stays usable.
    m_busyLayer = new QWidget(m_ready);
    m_busyLayer->setObjectName(QStringLiteral("burseBusy"));
    m_busyLayer->setAttribute(Qt::WA_StyledBackground);
    m_busyLayer->setStyleSheet(QStringLiteral("QWidget#burseBusy { background: rgba(0, 0, 0, 120); }"));
    auto *bl = new QVBoxLayout(m_busyLayer);
    bl->addWidget(new Spinner(44, AppTheme::white), 0, Qt::AlignCenter);
    m_busyLayer->hide();
    m_ready->installEventFilter(this);

    m_status = new StatusView(m_ready);
    m_status->setObjectName(QStringLiteral("burseStatus"));
    connect(m_status, &StatusView::retryRequested, this, [this] { _initData(); });
    root->addWidget(m_status, 1);

    // Under the tabs, in a place of its own: a message covers no row.
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("burseMessage"));
    rl->insertWidget(rl->indexOf(m_tabs), m_bar);
    installEventFilter(this);

    connect(&m_state, &BurseState::frameChanged, this, &BurseScreen::refreshFrame);
    connect(&m_state, &BurseState::busyChanged, this, &BurseScreen::refreshBusy);

    refreshFrame();
    _initData();
}

BurseScreen::~BurseScreen() = default;

QWidget *BurseScreen::buildHeader()
{
    auto *h = new QWidget;
    h->setObjectName(QStringLiteral("burseHeader"));
    h->setAttribute(Qt::WA_StyledBackground);
    h->setStyleSheet(AppTheme::css(QStringLiteral("QWidget#burseHeader { background: {primaryTint}; }")));
    auto *l = Layouts::hbox(h, {16, 8, 16, 8}, 8);
    auto *icon = Icons::label(QStringLiteral("savings"), AppTheme::primary, 26);
    l->addWidget(icon);
    l->addSpacing(6);
    l->addWidget(plainLabel(QStringLiteral("An:"), QStringLiteral("font-weight: bold;")));
    m_anCombo = new QComboBox;
    m_anCombo->setObjectName(QStringLiteral("burseAn"));
    m_anCombo->setMinimumWidth(100);
    l->addWidget(m_anCombo);
    l->addSpacing(12);
    l->addWidget(plainLabel(QStringLiteral("Luna:"), QStringLiteral("font-weight: bold;")));
    m_lunaCombo = new QComboBox;
    m_lunaCombo->setObjectName(QStringLiteral("burseLuna"));
    // Month 0 stands for all months, which makes a month's number equal to its index in the list;
    // refreshFrame relies on that.
    m_lunaCombo->addItem(QStringLiteral("Toate"), 0);
    for (int m = 1; m <= 12; ++m)
        m_lunaCombo->addItem(Burse::numeLuna(m), m);
    m_lunaCombo->setMinimumWidth(130);
    l->addWidget(m_lunaCombo);
    l->addStretch();
    auto *iesire = new QPushButton(Icons::icon(QStringLiteral("arrowBack"), AppTheme::primary, 18), QStringLiteral("Ieșire"));
    iesire->setObjectName(QStringLiteral("burseIesire"));
    AppTheme::setRole(iesire, "secondary");
    connect(iesire, &QPushButton::clicked, this, [] {
        Router *r = Router::instance();
        if (!r)
            return;
        if (r->depth() > 1)
            r->pop();
        else
            r->go(QStringLiteral("/meniu"));
    });
    l->addWidget(iesire);

    // activated: a choice by the user, the one already shown included.
    connect(m_anCombo, &QComboBox::activated, this, [this](int i) {
        if (m_filling)
            return;
        const QVariant v = m_anCombo->itemData(i);
        chooseYear(v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt);
    });
    connect(m_lunaCombo, &QComboBox::activated, this, [this](int i) {
        if (!m_filling)
            chooseMonth(m_lunaCombo->itemData(i).toInt());
    });
    return h;
}

// Loading is tested before error, so a state with both shows the progress. The year list is
// rebuilt from scratch with m_filling up, which makes the two choice handlers ignore it.
void BurseScreen::refreshFrame()
{
    if (m_state.loading)
        m_status->showLoading();
    else if (m_state.error)
        m_status->showError(*m_state.error);
    else
        m_status->showContent();
    m_filling = true;
    m_anCombo->clear();
    if (m_state.ani.isEmpty() || !m_state.idAnul)
        m_anCombo->addItem(QStringLiteral("—"));
    for (const json::object &a : m_state.ani) {
        const qint64 id = jr::toInt(a, "id_anul");
        m_anCombo->addItem(QString::number(id), id);
    }
    // With years 2024 and 2023 listed and 2023 chosen, findData gives 1. A chosen year absent from
    // the list gives -1, which is raised to 0, the first entry.
    const int at = m_state.idAnul ? m_anCombo->findData(*m_state.idAnul) : 0;
    m_anCombo->setCurrentIndex(qMax(0, at));
    m_lunaCombo->setCurrentIndex(qBound(0, m_state.luna, 12));
    m_filling = false;
}

// The message bar joined the same parent after the layer was made and so lies above it; raise()
// brings the layer back on top, to cover the bar and take the clicks.
void BurseScreen::refreshBusy()
{
    m_busyLayer->setGeometry(m_ready->rect());
    m_busyLayer->setVisible(m_state.busy);
    if (m_state.busy)
        m_busyLayer->raise();
}

bool BurseScreen::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_ready && e->type() == QEvent::Resize)
        m_busyLayer->setGeometry(m_ready->rect());
    // Enter or Space on the focused tab bar counts as a tap on its label.
    if (o == m_tabBar && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            // The arrow keys have already made this tab current without loading it, so the tap is
            // what fetches its rows. Returning true keeps the key from the tab bar itself.
            tapTab(m_tabBar->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Fetches the years and picks the first. No session, a failed answer and a good one each lower
// loading before frameChanged, because refreshFrame would otherwise keep showing the progress.
QCoro::Task<void> BurseScreen::initTask()
{
    m_state.loading = true;
    m_state.error.reset();
    Q_EMIT m_state.frameChanged();
    const std::optional<UserSession> s = session();
    if (!s) {
        // The progress circle shows for a moment before the message, so a retry is seen.
        QPointer<BurseScreen> self(this);
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(150));
        co_await std::move(pause);
        if (!self)
            co_return;
        m_state.loading = false;
        m_state.error = QStringLiteral("Sesiune expirată.");
        Q_EMIT m_state.frameChanged();
        co_return;
    }
    ApiService *api = &m_ctx.api();
    const qint64 unit = s->idUnitate, county = s->idJudet;
    auto request = LatestRequest::guard(this, &m_init, [api, unit, county] {
        return Burse::Api(*api).get(QStringLiteral("ani_luni"), unit, county);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_state.loading = false;
    if (!r->ok()) {
        m_state.error = r->failure;
        Q_EMIT m_state.frameChanged();
        co_return;
    }
    QList<json::object> ani;
    if (const json::array *a = jr::arrayAt(*r->value, "ani"))
        ani = jr::objects(*a);
    m_state.ani = ani;
    // The server's first year becomes the current one. An empty list, or an answer without "ani",
    // leaves no year, and then the awards are not loaded below.
    m_state.idAnul = ani.isEmpty() ? std::nullopt : std::optional<qint64>(jr::toInt(ani.first(), "id_anul"));
    // The header is redrawn with the new years before yearReset goes out. The lookups are not
    // awaited, so the awards need not wait for the banks and types.
    Q_EMIT m_state.frameChanged();
    Q_EMIT m_state.yearReset();
    loadLookups();
    if (m_state.idAnul)
        m_acordate->load();
}

// Each list is replaced when the answer holds it and otherwise keeps its earlier content. The
// signal comes after both, so a listener sees the two new lists together.
QCoro::Task<void> BurseScreen::loadLookups()
{
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(this, &m_lookups,
                                        [api] { return Burse::Api(*api).get(QStringLiteral("lookups")); });
    const auto r = co_await std::move(request);
    if (!r || !r->ok())
        co_return; // no banks or types offered: the dialogs say so by their empty lists
    if (const json::array *a = jr::arrayAt(*r->value, "banci"))
        m_state.banci = jr::objects(*a);
    if (const json::array *a = jr::arrayAt(*r->value, "tip_burse"))
        m_state.tipBurse = jr::objects(*a);
    Q_EMIT m_state.lookupsChanged();
}

// Moving the tab bar first turns the page through currentChanged; loadTab is called even when the
// tab was already current, so a second tap retries a tab whose loaded flag is still down.
void BurseScreen::tapTab(int index)
{
    if (m_tabBar->currentIndex() != index)
        m_tabBar->setCurrentIndex(index);
    loadTab(index);
}

// Fetches a tab's rows when they are first needed: a raised flag makes further taps do nothing,
// and lowering it makes the next tap load again.
void BurseScreen::loadTab(int index)
{
    switch (index) {
    case BurseState::TabAbsente:
        if (!m_state.absenteIncarcate)
            m_absente->load();
        break;
    case BurseState::TabValori:
        if (!m_state.valoriIncarcate)
            m_valori->load();
        break;
    case BurseState::TabXml:
        if (!m_state.xmlIncarcat)
            m_xml->load();
        break;
    case BurseState::TabStat:
        if (!m_state.statIncarcat)
            m_stat->load();
        break;
    case BurseState::TabVerificare:
        if (!m_state.verifIncarcat)
            m_verif->load();
        break;
    case BurseState::TabDatePersonale:
        if (!m_state.eleviIncarcati)
            m_datePersonale->load();
        break;
    case BurseState::TabIntroducere:
        // No loaded flag here: an empty list counts as not loaded, so a month without records is
        // asked for again at each tap, unless a request is already running.
        if (m_state.intro.isEmpty() && !m_state.loadingIntro)
            m_intro->load();
        break;
    default:
        break; // tab 0 loads on the header's choices only
    }
}

// The state takes the choice first, so that the load works with the new year. There is no test for
// an unchanged value: choosing the same year again reloads the awards. Other tabs are not loaded
// from here.
void BurseScreen::chooseYear(std::optional<qint64> an)
{
    m_state.chooseYear(an);
    m_acordate->load();
}

void BurseScreen::chooseMonth(int luna)
{
    m_state.chooseMonth(luna);
    m_acordate->load();
}

// Queues a message behind the one on show, or shows it at once when none is being timed. The texts
// also stay in m_messages, apart from the queue that empties.
void BurseScreen::_snack(const QString &text, bool ok)
{
    m_messages << text;
    m_snacks.enqueue({text, ok});
    if (!m_snackShown)
        showNextSnack();
}

// Calls itself by timer until the queue is empty. After an error and then a success, the success
// replaces the error after one interval; after an error alone, the last call finds nothing queued
// and leaves it standing, with m_snackShown down so that the next message comes at once.
void BurseScreen::showNextSnack()
{
    if (m_snacks.isEmpty()) {
        m_snackShown = false;
        // An error stays until it is closed or the next message replaces it.
        if (m_bar->level() != MessageBar::Level::Error)
            m_bar->clear();
        return;
    }
    m_snackShown = true;
    const auto [text, ok] = m_snacks.dequeue();
    m_bar->show(ok ? MessageBar::Level::Success : MessageBar::Level::Error, text);
    // Bound to this object, so the timer does nothing once the screen is destroyed.
    QTimer::singleShot(Clock::shownMs(snackMs), this, &BurseScreen::showNextSnack);
}

bool BurseScreen::_confirm(const QString &text)
{
    m_lastQuestion = text;
    return Dialogs::confirm(this, QString(), text);
}

// The widget comes back without a parent, so the caller must place it in a layout or delete it.
// With the name x the label inside is called xText; without a name neither gets one.
QWidget *BurseScreen::_info(const QString &text, const QString &name)
{
    auto *w = new QWidget;
    if (!name.isEmpty())
        w->setObjectName(name);
    auto *l = Layouts::vbox(w, {24, 24, 24, 24});
    QLabel *t = plainLabel(text, AppTheme::css(QStringLiteral("color: {grey};")),
                           name.isEmpty() ? QString() : name + QStringLiteral("Text"));
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    l->addStretch();
    l->addWidget(t);
    l->addStretch();
    return w;
}

// Writes the file, then asks the desktop to open it. A failed write throws, which saveExport turns
// into a message; a failed opening is no error, since the file is saved, and the message just
// names the folder. The arguments are copies, so they stay valid across the wait.
QCoro::Task<void> BurseScreen::_saveSiDeschide(QByteArray bytes, QString fileName)
{
    QString folder = downloadsFolder() ? downloadsFolder()() : QString();
    if (folder.isEmpty())
        folder = PrivateFiles::folder().value_or(QString()); // never the shared temporary folder
    const QString path = folder + u'/' + fileName;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Scholarship lists name students: the user's alone, no link followed.
    QString motiv;
    if (!PrivateFiles::writeFile(path, bytes, &motiv))
        throw std::runtime_error(QStringLiteral("nu pot scrie %1 (%2)").arg(path, motiv).toStdString());
    QPointer<BurseScreen> self(this);
    _snack(QStringLiteral("Salvat: ") + fileName, true);
    const bool opened = co_await Desktop::openWithDefault(path);
    if (self && !opened)
        _snack(QStringLiteral("Salvat în ") + folder + QStringLiteral(" — deschide-l manual."), true);
}

// Two kinds: "absente" sends the absence rows with their interval and no month, anything else
// sends the awards with the month and no interval. Without a session or a year nothing happens.
// The busy state raised here is lowered by saveExport.
QCoro::Task<void> BurseScreen::_export(QString kind, QString format)
{
    const std::optional<UserSession> s = session();
    if (!s || !m_state.idAnul)
        co_return;
    const bool absente = kind == QStringLiteral("absente");
    if (absente && !m_state.absenteIncarcate) {
        _snack(QStringLiteral("Încarcă întâi raportul de absențe pe un interval."));
        co_return;
    }
    m_state.setBusy(true);
    // Year and month are copied before the wait, so the file name and the request describe the
    // same choice.
    const qint64 an = *m_state.idAnul, unit = s->idUnitate, county = s->idJudet;
    const int luna = m_state.luna;
    json::array rows;
    QString name;
    std::optional<QString> start, stop;
    if (absente) {
        rows = absenteRows ? absenteRows() : json::array();
        // The interval the rows were loaded for, not the one chosen since.
        start = m_state.absenteStart.toString(QStringLiteral("yyyy-MM-dd"));
        stop = m_state.absenteStop.toString(QStringLiteral("yyyy-MM-dd"));
        name = Burse::exportNameAbsente(an, m_state.absenteStart, m_state.absenteStop, format);
    } else {
        rows = Burse::exportRowsBurse(m_state.burse, m_acordate->shown());
        name = Burse::exportNameBurse(an, luna, format);
    }
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(this, nullptr, [=]() {
        std::optional<json::value> elevi, burse;
        if (absente)
            elevi = json::value(rows);
        else
            burse = json::value(rows);
        return Burse::Api(*api).bytes(format, an, county, unit, kind,
                                      absente ? std::nullopt : std::optional<qint64>(luna), start, stop, elevi, burse);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    auto save = saveExport(*r, format, name);
    co_await std::move(save);
}

// The checks go in order: a failed request, an empty body, content that does not suit the format,
// and only then the write. Whichever branch ran, the busy state is lowered at the end, as long as
// the screen still exists, and exportFinished follows it.
QCoro::Task<void> BurseScreen::saveExport(LatestRequest::Outcome<QByteArray> r, QString format, QString fileName)
{
    QPointer<BurseScreen> self(this);
    if (!r.ok()) {
        _snack(QStringLiteral("Eroare export: ") + r.failure);
    } else if (r.value->isEmpty()) {
        _snack(QStringLiteral("Fișierul a venit gol."));
    } else if (const std::optional<QString> p = ServerDocument::problem(*r.value, ServerDocument::kindForFormat(format))) {
        // An error page or a refusal in place of the document: nothing is written.
        _snack(QStringLiteral("Eroare export: ") + *p);
    } else {
        try {
            auto save = _saveSiDeschide(*r.value, fileName);
            co_await std::move(save);
        } catch (const std::exception &e) {
            if (self)
                _snack(QStringLiteral("Eroare export: ") + QString::fromUtf8(e.what()));
        }
        if (!self)
            co_return;
    }
    m_state.setBusy(false);
    Q_EMIT exportFinished();
}
