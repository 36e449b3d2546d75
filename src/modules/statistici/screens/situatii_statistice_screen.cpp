/*
 * Builds a screen of year-end school statistics: one tab per form, one card per chapter, each card
 * with a table that can be exported to Excel and then opened. Results are kept per key rather than
 * per card: load() fetches a reply or an error into the KeyState of a key, and refreshKey()
 * redraws the cards that carry that key through fillBody(). The constructor builds every card
 * first, and the first show event then starts the requests through requestAll(). Picking another
 * structure drops all results and asks again, with generations keeping late answers of the old
 * structure out. Export works from the reply already in memory and makes no request of its own.
 */
#include "modules/statistici/screens/situatii_statistice_screen.h"

#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "modules/statistici/screens/stat_table_view.h"
#include "modules/statistici/statistici_api.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/help_dialog.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Statistici;

namespace {

const QString kNoClasses = QStringLiteral("Nu există clase pentru anul selectat. Selectează anul TRECUT (sfârșit de an), iar catalogul acelui an trebuie să "
                                          "existe în VELATRO.");

// The legend squares and the chapter badges both take their colour from here, so a source looks
// the same in both places. The switch has no default branch, and the return after it covers a
// value outside the enumerators.
QColor sourceColour(Sursa s)
{
    switch (s) {
    case Sursa::catalogCorigente:
        return AppTheme::success;
    case Sursa::import400:
        return AppTheme::teal;
    case Sursa::bacDiplome:
        return AppTheme::indigo;
    case Sursa::manual:
        return AppTheme::grey;
    }
    return AppTheme::grey;
}

// Builds a style sheet colour from the red, green and blue of c and a separate alpha; the alpha of
// c itself is ignored. Red 10, green 20, blue 30 with 0.15 gives "rgba(10,20,30,0.15)".
QString rgba(const QColor &c, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// The class list of the year, then the per-class report over it; one task, so
// one generation covers both steps.
QCoro::Task<json::object> classSituation(ApiService *api, qint64 an, qint64 unit, qint64 county, QString raport,
                                         QString formatiune, QString moment)
{
    // The report needs class ids, so the two requests run one after the other. An exception from
    // either step leaves this coroutine and reaches load() as the failure text of the chapter.
    auto classesTask = api->getClase(an);
    const json::array clase = co_await std::move(classesTask);
    QList<qint64> ids;
    for (const json::value &c : clase) {
        const json::object *o = c.if_object();
        // Entries that are not objects, or that carry no readable id, are skipped without failing
        // the report. A list holding an object with id 12, an object without an id and a plain
        // string leaves just 12 in ids.
        if (!o)
            continue;
        const std::optional<qint64> id = jr::intOpt(jr::member(*o, "id_clasa_siiir"));
        if (id)
            ids.append(*id);
    }
    // Stops before the report request when no usable id was found, so the card shows advice on
    // picking a year instead of an answer about no classes. This also happens when the list had
    // entries but none of them had an id.
    if (ids.isEmpty())
        throw ApiException(kNoClasses);
    auto reportTask = Statistici::Api(*api).statCap1(ids, formatiune, an, county, unit, moment, raport);
    json::object reply = co_await std::move(reportTask);
    // A report that refused in its own fields is a failure, not an empty year.
    if (const std::optional<QString> m = refusal(reply))
        throw ApiException(*m);
    co_return reply;
}

// The button is returned without a parent; the caller must put it into a layout of a widget, which
// then owns it.
QPushButton *outlined(const QString &icon, const QString &text, const QString &name)
{
    auto *b = new QPushButton(Icons::icon(icon, AppTheme::primary, 16), text);
    b->setObjectName(name);
    AppTheme::setRole(b, "secondary");
    // Compact: the header and the cards stay short on a small screen.
    b->setStyleSheet(QStringLiteral("QPushButton { min-height: 30px; min-width: 0; font-size: 11pt; padding: 0 12px; }"));
    return b;
}

} // namespace

// The parts of one chapter card that change after it is built. The widgets belong to their Qt
// parents, while the Body itself lives in m_bodies. form and cap are positions in formulare() and
// in its capitole, so the chapter can be looked up again at any time. Several bodies may have the
// same key and then show the same result.
struct SituatiiStatisticeScreen::Body {
    QString key;
    int form = 0;
    int cap = 0;
    QStackedWidget *stack = nullptr;
    QFrame *errorBox = nullptr;
    QLabel *errorText = nullptr;
    QWidget *content = nullptr;
    QVBoxLayout *contentLayout = nullptr;
    QPushButton *exportButton = nullptr;
    QPushButton *openButton = nullptr;
    // Path of the last successful export of this chapter, empty until there is one. The open
    // button stays hidden until _exportChapter() has set it.
    QString exported;
};

// The order of construction matters: legenda() creates the year label that refreshYear() writes
// to, and tabFormular() creates the cards that requestAll() walks later. No request is sent from
// here.
SituatiiStatisticeScreen::SituatiiStatisticeScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("situatiiStatisticeScreen"));
    auto *root = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    root->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Statistici la sfârșit de an școlar")));
    HelpDialog::setPage(this, QStringLiteral("assets/help/statistici.md"), QStringLiteral("Ghid: Statistici la sfârșit de an"));
    root->addWidget(legenda());

    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("statTabs"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    // Two-line labels: the code over the level.
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; padding: 4px 22px; }"));
    const QList<Form> &forms = formulare();
    for (const Form &f : forms)
        m_tabs->addTab(tabLabel(f));
    auto *tabStrip = new QFrame;
    tabStrip->setObjectName(QStringLiteral("statTabStrip"));
    tabStrip->setStyleSheet(QStringLiteral("#statTabStrip { background: %1; }").arg(AppTheme::primary.name()));
    auto *tl = Layouts::hbox(tabStrip, {0, 0, 0, 0});
    tl->addWidget(m_tabs);
    tl->addStretch();
    root->addWidget(tabStrip);
    auto *line = Layouts::divider();
    root->addWidget(line);

    // Every form's page is built with the screen, so each chapter table is
    // asked for once right after the first frame.
    m_pages = new QStackedWidget;
    // Tabs and pages are both added in the order of formulare(), so one index serves for the form,
    // its tab and its page. The same order fills m_bodies, and so decides the order of the
    // requests.
    for (int i = 0; i < forms.size(); ++i)
        m_pages->addWidget(tabFormular(i));
    root->addWidget(m_pages, 1);
    // Below the pages: an export's outcome never covers a table.
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("statMesaj"));
    root->addWidget(m_bar);
    // Connected after both sides are filled. The first tab and the first page become current by
    // themselves when added, so the two start out in step at index 0.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    connect(&m_ctx.anScolar(), &AnScolarNotifier::stateChanged, this, [this] { refreshYear(); });
    refreshYear();
}

SituatiiStatisticeScreen::~SituatiiStatisticeScreen() = default;

// Qt sends a show event each time the screen becomes visible again; m_started limits the initial
// loading to the first one.
void SituatiiStatisticeScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_started)
        return;
    m_started = true;
    // The zero timer starts the requests once control is back in the event loop, not inside the
    // show event. With this as its context, the timer does nothing if the screen is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        _loadStructuri();
        requestAll();
    });
}

// Besides the legend it creates the year label and the structure row, which other methods fill
// later. It must run before refreshYear() and _loadStructuri(), as both use these pointers without
// a check.
QWidget *SituatiiStatisticeScreen::legenda()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("statLegenda"));
    box->setStyleSheet(AppTheme::css(QStringLiteral("#statLegenda { background: %1; border-bottom: 1px solid {divider}; }"))
                           .arg(AppTheme::deepPurpleTint.name()));
    auto *l = Layouts::vbox(box, {14, 8, 14, 8}, 6);
    m_year = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textBody};")), QStringLiteral("statAnScolar"));
    m_year->setWordWrap(true);
    l->addWidget(m_year);

    auto *row = new QWidget;
    auto *fl = new FlowLayout(row, 12);
    fl->setContentsMargins(0, 0, 0, 0);
    for (Sursa s : kSurse) {
        auto *item = new QWidget;
        auto *il = Layouts::hbox(item, {0, 0, 0, 0}, 5);
        auto *square = new Label;
        square->setFixedSize(11, 11);
        square->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(sourceColour(s).name()));
        il->addWidget(square);
        il->addWidget(plainLabel(eticheta(s), AppTheme::css(QStringLiteral("font-size: 10pt; color: {textBody};"))));
        fl->addWidget(item);
    }
    QPushButton *imp400 = outlined(QStringLiteral("upload"), QStringLiteral("Import raport 400"), QStringLiteral("statImport400"));
    QPushButton *impBac = outlined(QStringLiteral("school"), QStringLiteral("Import bac"), QStringLiteral("statImportBac"));
    connect(imp400, &QPushButton::clicked, this, [] { Router::instance()->push(QStringLiteral("/import-stat400")); });
    connect(impBac, &QPushButton::clicked, this, [] { Router::instance()->push(QStringLiteral("/import-bac")); });
    fl->addWidget(imp400);
    fl->addWidget(impBac);
    l->addWidget(row);

    m_structRow = new QWidget;
    m_structRow->setObjectName(QStringLiteral("statStructuraRand"));
    auto *sl = Layouts::hbox(m_structRow, {0, 0, 0, 0}, 6);
    auto *icon = Icons::label(QStringLiteral("building"), AppTheme::deepPurple, 18);
    sl->addWidget(icon);
    QLabel *sText = plainLabel(QStringLiteral("Structura: "));
    sl->addWidget(sText);
    m_structCombo = new QComboBox;
    m_structCombo->setObjectName(QStringLiteral("statStructura"));
    m_structCombo->setAccessibleName(QStringLiteral("Structura"));
    // Sizes the box by a fixed count of characters instead of its longest entry, so a long
    // structure name cannot stretch the whole row.
    m_structCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_structCombo->setMinimumContentsLength(28);
    sText->setBuddy(m_structCombo);
    // The activated signal comes from a choice by the user and not from setCurrentIndex(), so
    // filling the list in _loadStructuri() does not trigger a second round of requests. The first
    // entry has no item data; its invalid QVariant becomes nullopt, meaning no single structure is
    // selected.
    connect(m_structCombo, &QComboBox::activated, this, [this](int i) {
        const QVariant v = m_structCombo->itemData(i);
        _schimbaStructura(v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt);
    });
    sl->addWidget(m_structCombo);
    sl->addStretch();
    // Stays hidden until _loadStructuri() finds that there is a choice to make.
    m_structRow->hide();
    l->addWidget(m_structRow);
    return box;
}

void SituatiiStatisticeScreen::refreshYear()
{
    m_year->setText(QStringLiteral("An școlar selectat: ") + m_ctx.anScolar().state().labelSelectat()
                    + QStringLiteral("  ·  Formularele oficiale NU se completează aici — tabelele sunt pentru inspirație."));
}

QWidget *SituatiiStatisticeScreen::tabFormular(int formIndex)
{
    const Form &f = formulare().at(formIndex);
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("statPagina") + QString::number(formIndex));
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    auto *l = Layouts::vbox(page, {16, 12, 16, 16}, 10);
    l->addWidget(plainLabel(f.cod + QStringLiteral(" — ") + f.denumire,
                            AppTheme::css(QStringLiteral("font-size: 15pt; font-weight: bold; color: {text};"))));
    l->addWidget(plainLabel(f.isced + QStringLiteral(" · ") + f.perioada,
                            AppTheme::css(QStringLiteral("font-size: 10pt; color: {textSecondary};"))));
    for (int c = 0; c < f.capitole.size(); ++c)
        l->addWidget(cardCapitol(formIndex, c));
    l->addStretch();
    scroll->setWidget(page);
    return scroll;
}

// Builds one card and, for a chapter with data, registers it in m_chapterOf and m_bodies. Both
// indices must be valid positions, since at() does not accept others.
QWidget *SituatiiStatisticeScreen::cardCapitol(int formIndex, int capIndex)
{
    const Form &f = formulare().at(formIndex);
    const Cap &c = f.capitole.at(capIndex);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("statCard_%1_%2").arg(formIndex).arg(capIndex));
    AppTheme::setRole(card, "card");
    auto *l = Layouts::vbox(card, {14, 12, 14, 12}, 6);

    auto *head = new QWidget;
    auto *hl = new FlowLayout(head, 6);
    hl->setContentsMargins(0, 0, 0, 0);
    QLabel *title = plainLabel(c.cod + QStringLiteral("  ") + c.titlu,
                               AppTheme::css(QStringLiteral("font-weight: bold; font-size: 12pt; color: {text};")),
                               QStringLiteral("statCapTitlu"));
    hl->addWidget(title);
    for (Sursa s : c.surse) {
        const QColor col = sourceColour(s);
        QLabel *badge = plainLabel(eticheta(s),
                                   QStringLiteral("font-size: 9pt; color: %1; background: %2; border-radius: 4px; "
                                                  "padding: 1px 6px;")
                                       .arg(col.name(), rgba(col, 0.15)),
                                   QStringLiteral("statBadge"));
        hl->addWidget(badge);
    }
    l->addWidget(head);
    QLabel *desc = plainLabel(c.descriere, AppTheme::css(QStringLiteral("font-size: 10pt; color: {textBody};")),
                              QStringLiteral("statCapDescriere"));
    desc->setWordWrap(true);
    l->addWidget(desc);

    // A chapter of this kind has nothing to fetch, so its card lists what to do for each source
    // and ends here. It gets no Body and no key, which keeps it out of requestAll(), refreshKey()
    // and the export.
    if (kindOf(c) == Kind::None) {
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("statStareSurse"));
        box->setStyleSheet(
            QStringLiteral("#statStareSurse { background: %1; border-radius: 6px; }").arg(AppTheme::amberTint.name()));
        auto *bl = Layouts::vbox(box, {10, 8, 10, 8}, 3);
        bl->addWidget(plainLabel(QStringLiteral("Necompletat. Ca să apară date:"),
                                 AppTheme::css(QStringLiteral("font-weight: 600; color: {text};")),
                                 QStringLiteral("statNecompletat")));
        for (Sursa s : c.surse) {
            QLabel *line = plainLabel(instructiune(s), AppTheme::css(QStringLiteral("font-size: 10pt; color: {textBody};")),
                                      QStringLiteral("statInstructiune"));
            line->setWordWrap(true);
            bl->addWidget(line);
        }
        l->addWidget(box);
        return card;
    }

    auto *line = Layouts::divider();
    l->addWidget(line);

    auto body = std::make_shared<Body>();
    body->key = keyOf(f, c);
    body->form = formIndex;
    body->cap = capIndex;
    // Lets load() get from a key back to its form and chapter. When two cards share a key, the one
    // built last replaces the earlier entry, and its chapter is the one the request is made from.
    m_chapterOf.insert(body->key, {formIndex, capIndex});
    // The order in which pages are added is fixed: 0 is the spinner, 1 the error, 2 the content.
    // fillBody() switches by these numbers, so a new page belongs at the end or the numbers there
    // must change too.
    body->stack = new QStackedWidget;
    body->stack->setObjectName(QStringLiteral("statCorp"));

    auto *loading = new QWidget;
    loading->setObjectName(QStringLiteral("statIncarcare"));
    auto *ll = Layouts::hbox(loading, {0, 8, 0, 8});
    ll->addWidget(new Spinner(22, AppTheme::primary));
    ll->addWidget(plainLabel(QStringLiteral("Se încarcă…"), AppTheme::css(QStringLiteral("color: {textSecondary};"))));
    ll->addStretch();
    body->stack->addWidget(loading);

    // The class situation's failures are red; the imports' amber.
    const bool red = kindOf(c) == Kind::ClassSituation;
    body->errorBox = new QFrame;
    body->errorBox->setObjectName(QStringLiteral("statEroare"));
    body->errorBox->setStyleSheet(QStringLiteral("#statEroare { background: %1; border-radius: 6px; }")
                                      .arg((red ? AppTheme::errorTint : AppTheme::amberTint).name()));
    auto *el = Layouts::hbox(body->errorBox, {10, 8, 10, 8});
    auto *info = Icons::label(QStringLiteral("info"), red ? AppTheme::error : AppTheme::warning, 20);
    el->addWidget(info, 0, Qt::AlignTop);
    body->errorText = plainLabel(QString(), QStringLiteral("color: %1;").arg((red ? AppTheme::error : AppTheme::text).name()),
                                 QStringLiteral("statEroareText"));
    body->errorText->setWordWrap(true);
    body->errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    el->addWidget(body->errorText, 1);
    auto *retry = new QPushButton(QStringLiteral("Reîncarcă"));
    retry->setObjectName(QStringLiteral("statReincarca"));
    AppTheme::setRole(retry, "text");
    // A copy for the retry handler, which runs long after this method has returned.
    const QString key = body->key;
    connect(retry, &QPushButton::clicked, this, [this, key] { reload(key); });
    el->addWidget(retry, 0, Qt::AlignTop);
    auto *errorPage = new QWidget;
    auto *epl = Layouts::vbox(errorPage, {0, 0, 0, 0});
    epl->addWidget(body->errorBox);
    body->stack->addWidget(errorPage);

    body->content = new QWidget;
    body->contentLayout = Layouts::vbox(body->content, {0, 0, 0, 0}, 4);
    body->stack->addWidget(body->content);
    l->addWidget(body->stack);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    body->openButton = new QPushButton(Icons::icon(QStringLiteral("table"), AppTheme::success, 16), QStringLiteral("Deschide"));
    body->openButton->setObjectName(QStringLiteral("statDeschide"));
    AppTheme::setRole(body->openButton, "text");
    body->openButton->setToolTip(QStringLiteral("Deschide fișierul exportat"));
    body->openButton->hide();
    // The button handlers keep a plain pointer. It stays valid because m_bodies holds the shared
    // Body and nothing here takes entries out of that list.
    Body *raw = body.get();
    connect(body->openButton, &QPushButton::clicked, this, [this, raw] { openExported(raw->exported); });
    actions->addWidget(body->openButton);
    body->exportButton = outlined(QStringLiteral("download"), QStringLiteral("Export Excel"), QStringLiteral("statExport"));
    // The export button is there in every state of the card; _exportChapter() decides whether
    // there is anything to write.
    connect(body->exportButton, &QPushButton::clicked, this, [this, raw] {
        const Form &form = formulare().at(raw->form);
        _exportChapter(form, form.capitole.at(raw->cap));
    });
    actions->addWidget(body->exportButton);
    l->addLayout(actions);

    m_bodies.append(body);
    // No result exists yet on the first build, so this puts the card on its spinner page.
    fillBody(*body);
    return card;
}

// Returns the state of a key and creates an empty one on first use. Each state sits in its own
// heap object, so its address holds while other keys are added; load() relies on this, since it
// keeps a reference, and hands out the address of gen, across a co_await.
SituatiiStatisticeScreen::KeyState &SituatiiStatisticeScreen::state(const QString &key)
{
    std::unique_ptr<KeyState> &s = m_keys[key];
    if (!s)
        s = std::make_unique<KeyState>();
    return *s;
}

// Lookup that does not create anything: null means the key was never loaded, which callers treat
// like a result that is still missing.
const SituatiiStatisticeScreen::KeyState *SituatiiStatisticeScreen::keyState(const QString &key) const
{
    const auto it = m_keys.find(key);
    return it == m_keys.end() ? nullptr : it->second.get();
}

// Draws a card purely from the stored state of its key, so it can be called at any time and as
// often as needed. An error is tested first, then a missing reply, and only then is the table
// built. An error therefore wins if both were ever set.
void SituatiiStatisticeScreen::fillBody(Body &b)
{
    const KeyState *s = keyState(b.key);
    if (s && s->error) {
        b.errorText->setText(*s->error);
        b.stack->setCurrentIndex(1);
        return;
    }
    if (!s || !s->reply) {
        b.stack->setCurrentIndex(0);
        return;
    }
    // Empties the content before rebuilding, or each refresh would stack another table below the
    // last. Deleting a layout item does not delete the widget it holds, so both are deleted, the
    // widget first while the item can still name it.
    while (QLayoutItem *item = b.contentLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Cap &c = formulare().at(b.form).capitole.at(b.cap);
    const Table t = table(kindOf(c), *s->reply);
    // A reply without rows is still a success: the card shows the text that came with the table on
    // the content page, not the error page with its retry button.
    if (t.rows.isEmpty()) {
        b.contentLayout->addWidget(plainLabel(t.empty, AppTheme::css(QStringLiteral("font-size: 10pt; color: {textSecondary};")),
                                              QStringLiteral("statGol")));
    } else {
        if (!t.note.isEmpty())
            b.contentLayout->addWidget(plainLabel(t.note, AppTheme::css(QStringLiteral("font-size: 10pt; color: {textSecondary};")),
                                                  QStringLiteral("statNota")));
        b.contentLayout->addWidget(statTableView(t));
    }
    b.stack->setCurrentIndex(2);
}

void SituatiiStatisticeScreen::refreshKey(const QString &key)
{
    for (const std::shared_ptr<Body> &b : std::as_const(m_bodies)) {
        if (b->key == key)
            fillBody(*b);
    }
}

void SituatiiStatisticeScreen::requestAll()
{
    // In the order of the forms table; a key two chapters share goes once.
    for (const std::shared_ptr<Body> &b : std::as_const(m_bodies)) {
        // Skips keys already asked for since the set was last cleared. Cards with keys A, B, A
        // lead to two loads, and the answer for A fills both of its cards.
        if (m_requested.contains(b->key))
            continue;
        m_requested.insert(b->key);
        // The task is not awaited, so the loads do not wait for one another; each runs on by
        // itself and redraws its own cards when it ends.
        load(b->key);
    }
}

// Loads again even if the key was requested before. Marking it first keeps a requestAll() that is
// still waiting on its timer from loading it a second time.
void SituatiiStatisticeScreen::reload(const QString &key)
{
    m_requested.insert(key);
    load(key);
}

// Changes the filter for all chapters at once. The new structure is stored first because load()
// reads m_structura when it starts, and the requests go out from a timer after every card has been
// put back on its spinner.
void SituatiiStatisticeScreen::_schimbaStructura(std::optional<QString> structura)
{
    m_structura = std::move(structura);
    // Without this requestAll() would find each key already marked and send nothing, leaving the
    // cards on their spinners.
    m_requested.clear();
    for (auto &[key, s] : m_keys) {
        // Answers still on their way belong to the old structure.
        s->gen.invalidate();
        s->reply.reset();
        s->error.reset();
    }
    for (const std::shared_ptr<Body> &b : std::as_const(m_bodies))
        fillBody(*b);
    QTimer::singleShot(0, this, [this] { requestAll(); });
}

QCoro::Task<void> SituatiiStatisticeScreen::_loadStructuri()
{
    ApiService *api = &m_ctx.api();
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    // The lambda copies the pointer and the year, so the call does not depend on the locals of
    // this method.
    auto request = LatestRequest::guard(this, &m_structLoad,
                                        [api, an] { return Statistici::Api(*api).statStructuri(an); });
    const auto r = co_await std::move(request);
    // A failure leaves the list empty: the drop-down stays hidden.
    if (!r || !r->ok())
        co_return;
    m_structuri = *r->value;
    m_structCombo->clear();
    m_structCombo->addItem(QStringLiteral("Toate structurile (PJ)"));
    for (const QString &s : std::as_const(m_structuri)) {
        const QString shown = m_structCombo->fontMetrics().elidedText(s, Qt::ElideRight, 420);
        // Only the label is shortened, to 420 pixels. The full name goes into the item data, which
        // is what a selection passes on, and into the tooltip.
        m_structCombo->addItem(shown, s);
        m_structCombo->setItemData(m_structCombo->count() - 1, s, Qt::ToolTipRole);
    }
    const int at = m_structura ? m_structCombo->findData(*m_structura) : 0;
    m_structCombo->setCurrentIndex(qMax(0, at));
    // With one structure or none there is nothing to choose between: a list of 1 keeps the row
    // hidden, a list of 2 shows it.
    m_structRow->setVisible(m_structuri.size() >= 2);
}

// Fetches the result of one key and moves its cards from spinner to table or error. The key is
// taken by value because it is needed again after the co_await, when the string of the caller may
// be gone. Year and structure are read at the start, so a change made later does not alter a
// request under way.
QCoro::Task<void> SituatiiStatisticeScreen::load(QString key)
{
    // A key that no card registered is ignored, and no state is created for it.
    const auto where = m_chapterOf.constFind(key);
    if (where == m_chapterOf.constEnd())
        co_return;
    const Form f = formulare().at(where->first);
    const Cap c = f.capitole.at(where->second);
    KeyState &s = state(key);
    ApiService *api = &m_ctx.api();
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    const QString formatiune = m_structura.value_or(QString());
    const QString nivel = nivelForm(f), moment = momentForm(f);
    // The switch only chooses the call; sending it, clearing the old result and handling the
    // answer are the same for every kind and follow below.
    std::function<QCoro::Task<json::object>()> call;
    switch (kindOf(c)) {
    case Kind::ClassSituation: {
        // Of the kinds here this is the one that needs the unit and county of the session. Without
        // a session the chapter gets an error at once and no request is sent.
        const std::optional<UserSession> &session = m_ctx.auth().session();
        if (!session) {
            // An earlier request for this key may still be running; moving the generation on keeps
            // its answer from replacing the error set here.
            s.gen.invalidate();
            s.reply.reset();
            s.error = LatestRequest::noSessionText;
            refreshKey(key);
            co_return;
        }
        const qint64 unit = session->idUnitate, county = session->idJudet;
        const QString raport = c.raport;
        // Captures by value because the call is used after the switch, where unit, county and
        // raport no longer exist.
        call = [=] { return classSituation(api, an, unit, county, raport, formatiune, moment); };
        break;
    }
    case Kind::BacCap5:
        call = [=] { return Statistici::Api(*api).statBacCap5(an, formatiune); };
        break;
    case Kind::BacDim: {
        const QString dim = c.bacDim;
        call = [=] { return Statistici::Api(*api).statBacDim(dim, formatiune, an); };
        break;
    }
    case Kind::VarsteNivel:
        call = [=] { return Statistici::Api(*api).statVarsteNivel(formatiune, an, moment, nivel); };
        break;
    case Kind::Dim: {
        const QString dim = c.dim;
        call = [=] { return Statistici::Api(*api).statDim(dim, formatiune, an, moment, nivel); };
        break;
    }
    case Kind::None:
        co_return;
    }
    // Both must be cleared before the redraw: fillBody() shows the spinner only when there is
    // neither an error nor a reply. After a retry the old message would otherwise stay up until
    // the answer came.
    s.reply.reset();
    s.error.reset();
    refreshKey(key);
    // Tied to the generation of this key alone, so loading one chapter does not cancel another. A
    // second load of the same key makes the first one stale.
    auto request = LatestRequest::guard(this, &s.gen, std::move(call), LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return; // screen gone, or the key was loaded again meanwhile
    // Both fields were emptied above, so exactly one of them is set from here on. The state is
    // touched only after the null check, because with the screen gone the reference s would point
    // at freed memory.
    if (r->ok())
        s.reply = std::move(*r->value);
    else
        s.error = stripExceptionPrefix(r->failure);
    refreshKey(key);
}

// Writes the stored reply of the chapter to a file and then offers that file for opening. It uses
// the lookup that does not create a state, so a click on export leaves m_keys unchanged.
void SituatiiStatisticeScreen::_exportChapter(const Form &form, const Cap &cap)
{
    const QString name = fileName(form, cap);
    const KeyState *s = keyState(keyOf(form, cap));
    // Still loading, failed or never loaded: nothing to export.
    if (!s || !s->reply)
        return;
    const ExportRows rows = exportRows(kindOf(cap), *s->reply);
    // A single row does not count as data to export: sizes 0 and 1 give the warning, 2 and more go
    // on to the save dialog.
    if (rows.size() < 2) {
        m_bar->showWarning(QStringLiteral("Nu sunt date de exportat (încarcă întâi tabelul)."), 4000);
        return;
    }
    const std::optional<QString> path = _exportExcel(name, rows);
    // Null stands for a cancelled dialog, an empty workbook, a failed write or a screen destroyed
    // meanwhile. In the last case the members are gone, so nothing of this object may be used
    // before this return.
    if (!path)
        return;
    const QString key = keyOf(form, cap);
    // Every card with this key shows the same data, so each of them gets the path and its open
    // button, not just the one that was clicked.
    for (const std::shared_ptr<Body> &b : std::as_const(m_bodies)) {
        if (b->key == key) {
            b->exported = *path;
            b->openButton->show();
        }
    }
}

// Asks for a target and writes the workbook. It reports success and failure in the message bar
// itself, so the caller needs no message of its own; a cancelled dialog stays silent.
std::optional<QString> SituatiiStatisticeScreen::_exportExcel(const QString &name, const ExportRows &rows)
{
    QPointer<SituatiiStatisticeScreen> self(this);
    try {
        // The bytes are made before the dialog opens. A chapter that reloads while the user picks
        // a name does not change what is written, and an empty workbook ends the export without
        // asking for a file.
        const QByteArray bytes = workbook(rows);
        if (bytes.isEmpty())
            return std::nullopt;
        const std::optional<QString> chosen =
            Dialogs::saveAs(this, QStringLiteral("Salvează „") + name + u'"',
                            QDir(StandardFolders::documents()).filePath(name + QStringLiteral(".xlsx")),
                            QStringLiteral("Excel (*.xlsx)"));
        // The screen may be destroyed while the dialog is open, so self is tested before any
        // member is used again.
        if (!self || !chosen)
            return std::nullopt;
        const QString path = xlsxPath(*chosen);
        // Counts by class and by nationality: the user's alone.
        QString reason;
        // A failed write is thrown to the handler below, so it gets the same message prefix as an
        // error from building the workbook.
        if (!PrivateFiles::writeFile(path, bytes, &reason))
            throw std::runtime_error(
                QStringLiteral("fișierul „%1” nu a putut fi scris: %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
        m_bar->showSuccess(QStringLiteral("Exportat: ") + path);
        return path;
    } catch (const std::exception &e) {
        // The handler can also be reached after the screen is gone, in which case there is no
        // message bar left to write to.
        if (self)
            m_bar->showError(QStringLiteral("Eroare export: ") + stripExceptionPrefix(errorMessage(e)));
    }
    return std::nullopt;
}

// Takes the path by value: the coroutine may still be waiting when a later export puts a new path
// into the Body.
QCoro::Task<void> SituatiiStatisticeScreen::openExported(QString path)
{
    QPointer<SituatiiStatisticeScreen> self(this);
    auto opened = Desktop::openWithDefaultOutcome(path);
    const Desktop::OpenOutcome o = co_await std::move(opened);
    // Success shows nothing, as the opened file speaks for itself. On failure the error text is
    // preferred, and the exit code is given when that text is empty: code 3 without a text ends
    // the message with "codul de ieșire 3".
    if (self && !o.ok)
        m_bar->showError(QStringLiteral("Nu s-a putut deschide: ")
                         + (o.error.isEmpty() ? QStringLiteral("codul de ieșire ") + QString::number(o.exitCode) : o.error));
}
