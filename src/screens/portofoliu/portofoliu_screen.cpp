// The portfolio page. The four requests of a load run together and are
// awaited together; the class-master check and the status may fail without
// spoiling the page. Filtering and sorting run on every keystroke over the
// whole list, while only a page of cards is built at a time, so a long
// portfolio stays quick to search.
#include "screens/portofoliu/portofoliu_screen.h"

#include "core/portofoliu_schema.h"

#include "core/clock.h"
#include "core/providers/cadre_api_service.h"
#include "core/router.h"
#include "core/theme.h"
#include "screens/cadre/cadre_common.h"
#include "screens/portofoliu/portofoliu_common.h"
#include "screens/portofoliu/portofoliu_stadiu_card.h"
#include "screens/portofoliu/portofoliu_document_wizard.h"
#include "widgets/date_field.h"
#include "widgets/dialogs.h"
#include "widgets/flow_layout.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/message_bar.h"
#include "widgets/status_view.h"
#include "widgets/velatro_app_bar.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Portofoliu;

namespace {

// A request's value or its failure, so that several run side by side and
// each is looked at after all have finished.
template<typename T>
struct Settled {
    // After settle() exactly one of the two members is set: a value on success, the exception
    // otherwise. Testing either one is enough.
    std::optional<T> value;
    std::exception_ptr failure;
};
// Awaits the task and stores any exception instead of letting it out, so awaiting the result does
// not throw the request's error. A QCoro task starts running when it is called, hence calling
// settle() is already enough to get the request going.
template<typename T>
QCoro::Task<Settled<T>> settle(QCoro::Task<T> task)
{
    Settled<T> s;
    try {
        s.value = co_await std::move(task);
    } catch (...) {
        s.failure = std::current_exception();
    }
    co_return s;
}

// The class-master check; nothing to ask without the teacher's service.
QCoro::Task<json::object> checkDiriginte(std::shared_ptr<const CadreApiService> cadre)
{
    // The service is a by-value parameter, so the coroutine keeps it alive while the request is
    // pending. The empty object returned here is also what a failed check leaves in LoadResult.
    if (!cadre)
        co_return json::object();
    json::object o = co_await cadre->checkDiriginte();
    co_return o;
}

// What one load brings back. The first two lists are required; the last two objects stay empty
// when their request fails.
struct LoadResult {
    json::array docs;
    json::array templates;
    json::object diriginte;
    json::object stadiu;
};

// Turns a server date into the day-first form. "2024-03-05 10:20:00" is cut to its first ten
// characters, split at the hyphens and returned as "05.03.2024". An empty or all-zero date gives a
// blank to be filled in by hand, and text without hyphens, such as "05.03.2024", comes back
// unchanged.
QString regDate(const QString &d)
{
    if (d.isEmpty() || d == u"0000-00-00")
        return QStringLiteral("__.__.____");
    if (d.size() >= 10 && d.contains(u'-')) {
        const QStringList p = d.left(10).split(u'-');
        if (p.size() == 3)
            return p[2] + u'.' + p[1] + u'.' + p[0];
    }
    return d;
}

// The size policy keeps the width from following the longest entry, so a long document name cannot
// stretch the filter row; the width stays between 160 and 300 pixels.
QComboBox *selector(const QString &name)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    c->setMinimumWidth(160);
    c->setMaximumWidth(300);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// Wraps the field under its caption and takes it over as a child. Hiding the returned widget hides
// both, which refreshSelectors() relies on.
QWidget *captioned(const QString &caption, QWidget *field)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto *c = plainLabel(caption);
    c->setProperty("role", QStringLiteral("fieldLabel"));
    l->addWidget(c);
    l->addWidget(field);
    return w;
}

// Puts `value` back as the selection of `c` (index 0, "all", for none).
void select(QComboBox *c, const std::optional<QString> &value)
{
    // A value that is no longer in the list gives -1, which shows a blank selector. Falling back
    // to index 0 would claim "all" while m_filtre still narrows the cards.
    const int i = value ? c->findData(*value) : 0;
    c->setCurrentIndex(i >= 0 ? i : -1);
}

} // namespace

// Builds the fixed frame of the page once; the slots for the completeness card, the generator
// buttons, the selectors and the document cards are filled by each load. The signals are connected
// after the widgets exist, and the first load starts last because it uses them at once.
PortofoliuScreen::PortofoliuScreen(QWidget *parent)
    : QWidget(parent)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("portofoliuScreen"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(AppTheme::css(QStringLiteral("QWidget#portofoliuScreen { background: {background}; }")));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *appBar = new VelatroAppBar(QStringLiteral("Portofoliu Cadru Didactic"));
    QToolButton *refresh = appBarButton(QStringLiteral("update"), QStringLiteral("Reîncarcă"), QStringLiteral("portofoliuRefresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { _loadAll(); });
    appBar->addAction(refresh);
    outer->addWidget(appBar);
    outer->addWidget(m_bar);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("portofoliuScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(20, 16, 20, 24);
    col->setSpacing(12);

    // The completeness card, rebuilt by each load.
    m_stadiuSlot = new QWidget;
    (new QVBoxLayout(m_stadiuSlot))->setContentsMargins(0, 0, 0, 0);
    col->addWidget(m_stadiuSlot);

    // One entry per template, in the server's order.
    auto *genBox = new QFrame;
    genBox->setObjectName(QStringLiteral("generatoriPanel"));
    genBox->setProperty("role", QStringLiteral("card"));
    auto *gl = new QVBoxLayout(genBox);
    gl->setContentsMargins(14, 10, 14, 12);
    gl->addWidget(plainLabel(QStringLiteral("Generează un document"), QStringLiteral("font-weight: bold; font-size: 13pt;")));
    // Only this inner widget is emptied and refilled; the surrounding frame with its heading is
    // reached through parentWidget() when the whole panel has to be hidden.
    m_generatori = new QWidget;
    (new FlowLayout(m_generatori, 8))->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(m_generatori);
    col->addWidget(genBox);

    auto *upload = new QPushButton(QStringLiteral("Adaugă document scanat (PDF/JPG/PNG, max 2 MB)"));
    upload->setObjectName(QStringLiteral("uploadButton"));
    upload->setIcon(Icons::icon(QStringLiteral("upload"), Qt::white, 20));
    connect(upload, &QPushButton::clicked, this, &PortofoliuScreen::_uploadDocument);
    col->addWidget(upload, 0, Qt::AlignLeft);

    auto *filtre = new QWidget;
    filtre->setObjectName(QStringLiteral("filtrePanel"));
    col->addWidget(filtre);
    auto *fl = new QVBoxLayout(filtre);
    fl->setContentsMargins(0, 8, 0, 0);
    fl->setSpacing(8);
    m_header = plainLabel(QString(), QStringLiteral("font-size: 14pt; font-weight: bold;"), QStringLiteral("filtreHeader"));
    m_sort = new QComboBox;
    m_sort->setObjectName(QStringLiteral("sortCombo"));
    // The visible label and the stored key are separate: the key is what goes into
    // m_filtre.sortare and what select() looks up later.
    for (const auto &[key, label] : sortari())
        m_sort->addItem(label, key);
    auto *hr = new QHBoxLayout;
    hr->addWidget(m_header, 1);
    hr->addWidget(m_sort);
    fl->addLayout(hr);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Caută după nume elev / CNP / titlu..."));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(Icons::icon(QStringLiteral("eye"), AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    fl->addWidget(m_search);
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    m_tip = selector(QStringLiteral("tipCombo"));
    m_clasa = selector(QStringLiteral("clasaCombo"));
    m_an = selector(QStringLiteral("anCombo"));
    m_tipBox = captioned(QStringLiteral("Tip"), m_tip);
    m_clasaBox = captioned(QStringLiteral("Clasa"), m_clasa);
    m_anBox = captioned(QStringLiteral("An"), m_an);
    flow->addWidget(m_tipBox);
    flow->addWidget(m_clasaBox);
    flow->addWidget(m_anBox);
    fl->addWidget(row);

    auto *cardsBox = new QWidget;
    cardsBox->setObjectName(QStringLiteral("docList"));
    m_cards = new QVBoxLayout(cardsBox);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(8);
    col->addWidget(cardsBox);
    m_more = new QPushButton;
    m_more->setObjectName(QStringLiteral("moreDocs"));
    m_more->setProperty("role", QStringLiteral("text"));
    connect(m_more, &QPushButton::clicked, this, [this] { addCards(cardPage); });
    col->addWidget(m_more, 0, Qt::AlignHCenter);
    m_empty = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 12pt;")), QStringLiteral("docsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    col->addWidget(m_empty);
    col->addStretch();
    scroll->setWidget(inner);

    // The status view wraps only the scrolled content, so the app bar with its reload button and
    // the message bar stay in view while it shows loading or an error.
    m_status = new StatusView(scroll);
    outer->addWidget(m_status, 1);
    connect(m_status, &StatusView::retryRequested, this, [this] { _loadAll(); });

    // The selectors use activated, which fires for the user's choices and not for
    // setCurrentIndex(). With currentIndexChanged, refilling them in refreshSelectors() would
    // change the filters and rebuild the cards in the middle of a load.
    connect(m_sort, &QComboBox::activated, this, [this](int i) {
        m_filtre.sortare = i >= 0 ? m_sort->itemData(i).toString() : QStringLiteral("data_desc");
        _aplicaFiltreSiSortare();
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_filtre.cautare = t;
        _aplicaFiltreSiSortare();
    });
    // One handler serves three selectors; the member pointer says which filter it writes. The
    // first entry, "all", carries no data, so its invalid QVariant becomes nullopt and switches
    // that filter off.
    const auto onFilter = [this](QComboBox *c, std::optional<QString> Filtre::*field) {
        connect(c, &QComboBox::activated, this, [this, c, field](int i) {
            const QVariant v = c->itemData(i);
            m_filtre.*field = v.isValid() && !v.isNull() ? std::optional<QString>(v.toString()) : std::nullopt;
            _aplicaFiltreSiSortare();
        });
    };
    onFilter(m_tip, &Filtre::tip);
    onFilter(m_clasa, &Filtre::clasa);
    onFilter(m_an, &Filtre::an);

    // F5 reloads, as pulling the list down would.
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // Limits F5 to the time when the focus is on this page or one of its children, so it does not
    // fire for another screen.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { _loadAll(); });

    _loadAll();
}

// Runs one load from request to redrawn page. The guard is given m_loads, so a result overtaken by
// a newer load is dropped before it touches the members. On failure the members keep what the
// previous load put there, and the error takes the place of the content.
QCoro::Task<void> PortofoliuScreen::loadAllTask()
{
    m_loading = true;
    m_status->showLoading();
    std::shared_ptr<const CadreApiService> cadre = Cadre::api();
    auto request = LatestRequest::guard(
        this, &m_loads, Portofoliu::api(), [cadre](const PortofoliuApiService &s) -> QCoro::Task<LoadResult> {
            // All four are under way before the first is awaited.
            auto docs = settle(s.docsList());
            // The captured service and the reference s are used before the first co_await.
            // Captures of a coroutine lambda live in the closure, not in the coroutine's frame, so
            // reading them after a suspension would need the closure to be still alive.
            auto templates = settle(s.templatesList());
            auto diriginte = settle(checkDiriginte(cadre));
            auto stadiu = settle(s.portofoliuStadiu());
            // All four are awaited before a failure is looked at, so no request is left running
            // behind a finished load. The wait is that of the slowest one: 200, 300, 100 and 800
            // ms take about 800 ms together, not 1400.
            Settled<json::array> d = co_await std::move(docs);
            Settled<json::array> t = co_await std::move(templates);
            Settled<json::object> c = co_await std::move(diriginte);
            Settled<json::object> st = co_await std::move(stadiu);
            // Without the documents or the templates there is no page to show, so these failures
            // end the load. If both fail, the one for the documents is reported.
            if (d.failure)
                std::rethrow_exception(d.failure);
            if (t.failure)
                std::rethrow_exception(t.failure);
            LoadResult out;
            out.docs = std::move(*d.value);
            out.templates = std::move(*t.value);
            if (c.value)
                out.diriginte = std::move(*c.value);
            if (st.value)
                out.stadiu = std::move(*st.value);
            co_return out;
        });
    auto r = co_await std::move(request);
    if (!r)
        co_return; // closed, or a newer load is under way
    // Cleared only past the check above: an overtaken load must not mark the page as idle while
    // its successor is still running.
    m_loading = false;
    if (!r->ok()) {
        m_status->showError(r->failure);
        co_return;
    }
    LoadResult &res = *r->value;
    m_docs = jr::objects(res.docs);
    m_templates = jr::objects(res.templates);
    // Emptied first, so that a template the server no longer lists does not keep its name here;
    // numeTip() then falls through to its other sources.
    m_numeTip.clear();
    for (const json::object &t : m_templates)
        m_numeTip.insert(jr::text(t, "tip_document"), jr::text(t, "denumire_oficiala"));
    // Has to be set before rebuildGeneratori(), which picks the lock icon by it, and before a
    // click reaches genereazaTask(), which refuses by it.
    m_diriginte = jr::isTrue(jr::member(res.diriginte, "is_diriginte"));
    m_clasaDiriginte = jr::text(res.diriginte, "clasa_denumire");
    m_stadiu = std::move(res.stadiu);
    _buildStadiuCard();
    refreshSelectors();
    rebuildGeneratori();
    m_status->showContent();
    // Filters the new list with the settings already in m_filtre, so a reload keeps the user's
    // search, filters and order.
    _aplicaFiltreSiSortare();
}

void PortofoliuScreen::rebuildGeneratori()
{
    QLayout *flow = m_generatori->layout();
    // takeAt() hands over the layout item but not the widget it points to, so both are deleted.
    // Deleting the item alone would leave the old button on the page.
    while (QLayoutItem *it = flow->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    for (const json::object &t : m_templates) {
        const QString tip = jr::text(t, "tip_document");
        auto *b = new QPushButton(jr::text(t, "denumire_oficiala"));
        b->setObjectName(QStringLiteral("gen_") + tip);
        b->setProperty("role", QStringLiteral("secondary"));
        // The lock is only a sign: the button stays clickable, and genereazaTask() explains the
        // refusal.
        b->setIcon(Icons::icon(esteTipDiriginte(tip) && !m_diriginte ? QStringLiteral("lock") : QStringLiteral("document"),
                               AppTheme::primary, 18));
        // The template is captured by copy, because the next load replaces m_templates and a
        // reference into it would dangle.
        connect(b, &QPushButton::clicked, this, [this, t] { _genereazaDocument(t); });
        flow->addWidget(b);
    }
    m_generatori->parentWidget()->setVisible(!m_templates.isEmpty());
}

// Checks the right to generate, fetches the full template, then opens the wizard that fits it. The
// list entry is taken by value, since m_templates may be replaced while the request is pending.
QCoro::Task<void> PortofoliuScreen::genereazaTask(json::object tpl)
{
    const QString tip = jr::text(tpl, "tip_document");
    if (esteTipDiriginte(tip) && !m_diriginte) {
        m_bar->showWarning(QStringLiteral(
            "Acest document poate fi generat doar de DIRIGINTE. Tu nu ești marcat ca diriginte în catalog."));
        co_return;
    }
    // A second click while the template is on its way opens no second wizard.
    if (m_opening)
        co_return;
    m_opening = true;
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(),
                                        [tip](const PortofoliuApiService &s) { return s.templateGet(tip); });
    auto r = co_await std::move(request);
    // Nothing of the page may be touched on this path, since it can mean that the page is gone;
    // m_opening is therefore left alone.
    if (!r)
        co_return;
    // Released as soon as the reply is in, ahead of the returns below, so that a refused or failed
    // opening does not block the next click.
    m_opening = false;
    // Only a missing session stops here. Any other failure goes on, fails the r->ok() test below
    // and ends in the fixed wizard.
    if (r->noSession) {
        m_bar->showError(r->failure);
        co_return;
    }
    // Kinds with an intake schema get the schema wizard; the others, and any
    // kind whose template cannot be fetched, the fixed one.
    WizardParams p;
    p.tip = tip;
    p.denumire = jr::text(tpl, "denumire_oficiala");
    // A template that names no classes counts as applicable to all of them.
    p.claseAplicabile = jr::textOpt(tpl, "clase_aplicabile").value_or(QStringLiteral("all"));
    p.ai = jr::isTrue(jr::member(tpl, "foloseste_ai"));
    if (esteTipDiriginte(tip))
        p.clasaDiriginte = m_clasaDiriginte;
    QVariantMap extra = p.toExtra();
    QString key = keyWizard;
    // Both the flag and the schema object are needed. A template that sets the flag but carries no
    // object keeps keyWizard and opens the fixed wizard.
    if (r->ok() && jr::isTrue(jr::member(*r->value, "are_intake_schema"))) {
        if (const json::object *schema = jr::objectAt(*r->value, "intake_schema_json")) {
            // A schema that cannot be read opens nothing rather than a half-built wizard.
            const PortofoliuSchema::Citire citire = PortofoliuSchema::citeste(*schema);
            if (!citire.schema) {
                m_bar->showError(citire.eroare);
                co_return;
            }
            // The schema has just been parsed as a check, but it travels as JSON text, so the
            // parameters remain plain variant values.
            extra.insert(keySchemaJson, QString::fromUtf8(jr::serialize(*schema)));
            key = keyWizardSchema;
        }
    }
    // The callback runs when the wizard closes, long after this coroutine has ended and perhaps
    // after the page is destroyed; the QPointer is then null and nothing happens.
    QPointer<PortofoliuScreen> self(this);
    // Only a wizard that generated a document closes with true.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &v) {
                     // The type is compared first because toBool() also converts other kinds: a
                     // non-empty string such as "x" would read as true and cause a needless
                     // reload.
                     if (self && v.metaType() == QMetaType::fromType<bool>() && v.toBool())
                         self->_loadAll();
                 }}));
    if (Router *router = Router::instance())
        router->pushScreen(baseRoute, key, extra);
}

// Refills the selectors from the loaded data and puts the choices in m_filtre back. The filters
// themselves are not changed here, so the caller still has to apply them.
void PortofoliuScreen::refreshSelectors()
{
    const QFontMetrics fm(m_tip->font());
    m_tip->clear();
    m_tip->addItem(QStringLiteral("Toate tipurile"));
    for (const json::object &t : m_templates) {
        const QString name = jr::text(t, "denumire_oficiala");
        // The name is shortened to 260 pixels for display only. The code stored as item data is
        // what the filter compares, and the full name stays available as a tooltip.
        m_tip->addItem(fm.elidedText(name, Qt::ElideRight, 260), jr::text(t, "tip_document"));
        m_tip->setItemData(m_tip->count() - 1, name, Qt::ToolTipRole);
    }
    select(m_tip, m_filtre.tip);
    m_tipBox->setVisible(!m_templates.isEmpty());

    // Here the value is both the text and the data. The "all" entry gets no data, as the filter
    // handler expects, and the captioned box is hidden when there is nothing to choose from.
    const auto fill = [](QComboBox *c, QWidget *box, const QString &all, const QStringList &values,
                         const std::optional<QString> &current) {
        c->clear();
        c->addItem(all);
        for (const QString &v : values)
            c->addItem(v, v);
        select(c, current);
        box->setVisible(!values.isEmpty());
    };
    fill(m_clasa, m_clasaBox, QStringLiteral("Toate clasele"), valoriDistincte(m_docs, "clasa"), m_filtre.clasa);
    fill(m_an, m_anBox, QStringLiteral("Toți anii"), valoriDistincte(m_docs, "anul_scolar"), m_filtre.an);
    // The sort entries are fixed since construction; only the selection is put back.
    select(m_sort, m_filtre.sortare);
}

// The common way for a search, filter, sort or load to reach the screen. m_docs stays whole and
// m_shown holds the matches in order, so with 12 matches out of 340 the header ends in (12/340).
void PortofoliuScreen::_aplicaFiltreSiSortare()
{
    m_shown = aplicaFiltreSiSortare(m_docs, m_filtre);
    m_header->setText(QStringLiteral("Documentele mele (%1/%2)").arg(m_shown.size()).arg(m_docs.size()));
    rebuildCards();
}

void PortofoliuScreen::rebuildCards()
{
    while (QLayoutItem *it = m_cards->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    // addCards() continues from this count, so it must be reset once the old cards are gone;
    // otherwise the first matches would be skipped.
    m_cardsShown = 0;
    addCards(cardPage);
    // Tells an empty portfolio apart from filters that match nothing. With matches present the old
    // text may stay, as the label is hidden below.
    if (m_shown.isEmpty()) {
        m_empty->setText(m_docs.isEmpty() ? QStringLiteral("Niciun document încă în portofoliu")
                                          : QStringLiteral("Nicio potrivire pentru filtrele curente"));
    }
    m_empty->setVisible(m_shown.isEmpty());
}

void PortofoliuScreen::addCards(int count)
{
    // Appends the next stretch of m_shown and never runs past its end. With 45 matches and a count
    // of 20, three calls end at 20, 40 and 45; the button offers 25, then 5, and then disappears.
    const int end = std::min<int>(int(m_shown.size()), m_cardsShown + count);
    for (int i = m_cardsShown; i < end; ++i)
        m_cards->addWidget(_buildCardDocument(m_shown[i]));
    m_cardsShown = end;
    const int left = int(m_shown.size()) - m_cardsShown;
    m_more->setText(QStringLiteral("Arată mai multe (%1 rămase)").arg(left));
    m_more->setVisible(left > 0);
}

// Looks for a readable name in order of preference: the current template, the name stored with the
// document, the label of a scanned kind, and finally the bare code. A document whose template has
// been withdrawn thus still gets a name if it carries one.
QString PortofoliuScreen::numeTip(const QString &tip, const json::object &doc) const
{
    if (const QString n = m_numeTip.value(tip); !n.isEmpty())
        return n;
    if (const QString n = jr::text(doc, "denumire_oficiala"); !n.isEmpty())
        return n;
    if (const QString n = scanKindLabel(tip); !n.isEmpty())
        return n;
    return tip;
}

// Returns a card without a parent; addCards() gives it to the m_cards layout, which places it
// under the list widget.
QWidget *PortofoliuScreen::_buildCardDocument(const json::object &doc) const
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("docCard"));
    card->setProperty("role", QStringLiteral("card"));
    auto *h = new QHBoxLayout(card);
    h->setContentsMargins(14, 10, 14, 10);
    h->setSpacing(12);
    const bool ai = jr::isOne(jr::member(doc, "generat_de_ai"));
    auto *icon = new QLabel;
    icon->setPixmap(Icons::pixmap(QStringLiteral("document"), ai ? AppTheme::purple : AppTheme::primary, 32));
    icon->setAlignment(Qt::AlignTop);
    h->addWidget(icon, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(2);
    h->addLayout(v, 1);

    const QString tip = jr::text(doc, "tip");
    const QString kind = numeTip(tip, doc);
    // An untitled document borrows the name of its kind, which then appears on both lines.
    QString titlu = jr::text(doc, "titlu");
    if (titlu.isEmpty())
        titlu = kind;
    auto *title = plainLabel(titlu, QStringLiteral("font-weight: bold; font-size: 12pt;"), QStringLiteral("docTitle"));
    title->setWordWrap(true);
    v->addWidget(title);
    v->addWidget(plainLabel(kind, AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("docKind")));

    // Adds one wrapped line to the text column. The font is adjusted because the lines begin with
    // emoji, and the name lets a line be found by its object name.
    const auto line = [&](const QString &text, const char *name) {
        auto *l = plainLabel(text, AppTheme::css(QStringLiteral("color: {textBody};")), QString::fromLatin1(name));
        l->setFont(emojiFont(l->font()));
        l->setWordWrap(true);
        v->addWidget(l);
    };
    // Class and CNP are shown only along with a name; a document without a student gets no such
    // line.
    if (const QString nume = jr::text(doc, "nume_elev"); !nume.isEmpty()) {
        QString s = QStringLiteral("👤 ") + nume;
        if (const QString c = jr::text(doc, "clasa"); !c.isEmpty())
            s += QStringLiteral(" (") + c + u')';
        if (const QString cnp = jr::text(doc, "cnp_elev"); !cnp.isEmpty())
            s += QStringLiteral(" · CNP ") + cnp;
        line(s, "docElev");
    }
    QString an = jr::text(doc, "anul_scolar");
    if (an.isEmpty())
        an = QStringLiteral("—");
    // Cuts the fraction of a second: "2024-05-06 10:20:30.123" becomes "2024-05-06 10:20:30".
    QString la = jr::text(doc, "generat_la");
    if (const qsizetype dot = la.indexOf(u'.'); dot >= 0)
        la = la.left(dot);
    // A missing size counts as 0. The figure is rounded to whole kilobytes, so 150000 bytes show
    // as 146 and 300 bytes as 0.
    const double kb = double(jr::numberOpt(jr::member(doc, "marime_bytes")).value_or(0)) / 1024.0;
    // The three texts go into one arg() call, which fills the places in a single pass; with
    // chained calls a "%2" inside a value would be taken for a place.
    line(QStringLiteral("📅 An %1 · 🕐 %2 · 📄 %3 KB").arg(an, la, QString::number(kb, 'f', 0)), "docInfo");
    const QString nr = jr::text(doc, "nr_inregistrare");
    const QString data = jr::text(doc, "data_inregistrare");
    const bool areData = !data.isEmpty() && data != u"0000-00-00";
    // Either half is enough for the line. A number alone gives "1234 din __.__.____", because
    // regDate() supplies the blank, and a date alone gets a dash for its number.
    if (!nr.isEmpty() || areData)
        line(QStringLiteral("📋 Nr.înreg: %1 din %2").arg(nr.isEmpty() ? QStringLiteral("—") : nr, regDate(data)), "docInreg");
    return card;
}

void PortofoliuScreen::_buildStadiuCard()
{
    QLayout *slot = m_stadiuSlot->layout();
    // The old card is removed before the check below, so a load whose status request failed leaves
    // the slot empty instead of showing outdated figures.
    while (QLayoutItem *it = slot->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    if (m_stadiu.empty())
        return;
    auto *card = new PortofoliuStadiuCard(m_stadiu, m_templates);
    // A kind requested on the card takes the same path as a generator button, including the
    // class-master check.
    connect(card, &PortofoliuStadiuCard::genereazaCerut, this, [this](const json::object &t) { _genereazaDocument(t); });
    connect(card, &PortofoliuStadiuCard::paginaCeruta, this, &PortofoliuScreen::openStadiu);
    slot->addWidget(card);
}

void PortofoliuScreen::openStadiu()
{
    // A kind chosen there is generated from here.
    QPointer<PortofoliuScreen> self(this);
    const ScreenClosed closed{[self](const QVariant &v) {
        // Leaving that page without a choice brings no QString, and then nothing is generated.
        if (!self || v.metaType() != QMetaType::fromType<QString>())
            return;
        const QString cod = v.toString();
        // The code is looked up when the page closes, in the templates loaded by then. A code that
        // is no longer among them is ignored.
        for (const json::object &t : self->m_templates) {
            if (jr::text(t, "tip_document") == cod) {
                Q_EMIT self->kindChosen(cod);
                self->_genereazaDocument(t);
                return;
            }
        }
    }};
    if (Router *r = Router::instance())
        r->push(routeStadiu, QVariantMap{{Router::keyOnClosed, QVariant::fromValue(closed)}});
}

// Builds the upload form and returns at once, as open() does not block. The form only gathers
// texts; the file is chosen in uploadTask() after it has closed.
void PortofoliuScreen::_uploadDocument()
{
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("uploadDialog"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(QStringLiteral("Adaugă document scanat"));
    Dialogs::style(d, 540);
    auto *l = new QVBoxLayout(d);
    l->addWidget(Dialogs::title(QStringLiteral("upload"), AppTheme::primary, QStringLiteral("Adaugă document scanat")));

    auto *tip = new QComboBox;
    tip->setObjectName(QStringLiteral("uploadTip"));
    for (const ScanKind &k : scanKinds())
        tip->addItem(k.label, k.code);
    // Selected by its code, so the order of scanKinds() does not matter.
    tip->setCurrentIndex(tip->findData(QStringLiteral("alt_document")));
    l->addWidget(captioned(QStringLiteral("Tipul documentului *"), tip));
    auto *titlu = new QLineEdit;
    titlu->setObjectName(QStringLiteral("uploadTitlu"));
    titlu->setPlaceholderText(QStringLiteral("ex: Diplomă Olimpiadă Matematică"));
    l->addWidget(captioned(QStringLiteral("Titlu document *"), titlu));
    auto *descriere = new QPlainTextEdit;
    descriere->setObjectName(QStringLiteral("uploadDescriere"));
    descriere->setMinimumHeight(QFontMetrics(descriere->font()).lineSpacing() * 2 + 16);
    descriere->setMaximumHeight(90);
    l->addWidget(captioned(QStringLiteral("Descriere (opțional)"), descriere));
    l->addWidget(plainLabel(QStringLiteral("Înregistrare oficială (opțional — pentru OPIS):"),
                            AppTheme::css(QStringLiteral("color: {textSecondary}; margin-top: 4px;"))));
    auto *nr = new QLineEdit;
    nr->setObjectName(QStringLiteral("uploadNr"));
    nr->setPlaceholderText(QStringLiteral("ex: 1234"));
    auto *data = new QLineEdit;
    data->setObjectName(QStringLiteral("uploadData"));
    data->setPlaceholderText(QStringLiteral("zz.ll.aaaa"));
    auto *cal = new QToolButton;
    cal->setObjectName(QStringLiteral("uploadCalendar"));
    cal->setIcon(Icons::icon(QStringLiteral("calendar"), AppTheme::primary, 20));
    cal->setToolTip(QStringLiteral("Alege data"));
    auto *dataRow = new QWidget;
    auto *dr = new QHBoxLayout(dataRow);
    dr->setContentsMargins(0, 0, 0, 0);
    dr->addWidget(data, 1);
    dr->addWidget(cal);
    auto *regRow = new QHBoxLayout;
    regRow->addWidget(captioned(QStringLiteral("Nr. înregistrare"), nr), 1);
    regRow->addWidget(captioned(QStringLiteral("Data înreg."), dataRow), 1);
    l->addLayout(regRow);
    // The shared calendar, kept hidden: only its picker is shown.
    auto *picker = new DateField(QStringLiteral("Data înreg."), QStringLiteral("dd.MM.yyyy"), d);
    picker->hide();
    picker->setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    picker->setPickerTexts(QStringLiteral("Data înregistrării"), QStringLiteral("Alege"));
    connect(cal, &QToolButton::clicked, d, [picker] {
        picker->setDate(Clock::today());
        picker->openPicker();
    });
    // An invalid date leaves the text in the field as it is.
    connect(picker, &DateField::dateChanged, d, [data](const QDate &day) {
        if (day.isValid())
            data->setText(day.toString(QStringLiteral("dd.MM.yyyy")));
    });
    l->addWidget(plainLabel(QStringLiteral("Formate: PDF, JPG, PNG. Mărime maximă: 2 MB."),
                            AppTheme::css(QStringLiteral("color: {textSecondary}; font-style: italic;"))));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("uploadCancel"));
    cancel->setProperty("role", QStringLiteral("text"));
    auto *pick = new QPushButton(QStringLiteral("Selectează fișier"));
    pick->setObjectName(QStringLiteral("uploadPick"));
    pick->setIcon(Icons::icon(QStringLiteral("upload"), Qt::white, 18));
    pick->setDefault(true);
    // The field starts empty and textChanged has not fired yet, so the disabled state has to be
    // set by hand.
    pick->setEnabled(false);
    buttons->addWidget(cancel);
    buttons->addWidget(pick);
    l->addLayout(buttons);

    // Fills in the title only while it is blank, so text the user typed is not overwritten. Since
    // activated also fires when the current entry is picked again, the preselected kind can supply
    // its label too.
    connect(tip, &QComboBox::activated, d, [tip, titlu](int i) {
        if (titlu->text().trimmed().isEmpty())
            titlu->setText(scanKindLabel(tip->itemData(i).toString()));
    });
    connect(titlu, &QLineEdit::textChanged, pick, [pick](const QString &t) { pick->setEnabled(!t.trimmed().isEmpty()); });
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    connect(pick, &QPushButton::clicked, d, [this, d, tip, titlu, descriere, nr, data] {
        if (titlu->text().trimmed().isEmpty())
            return; // Enter on a blank title does not go on
        QString code = tip->currentData().toString();
        if (code.isEmpty())
            code = QStringLiteral("alt_document");
        // The inputs are copied out before accept(), which closes the dialog and, through
        // WA_DeleteOnClose, leads to its deletion. The upload then works on its own copies.
        const QString t = titlu->text().trimmed();
        const QString desc = descriere->toPlainText().trimmed();
        const QString n = nr->text().trimmed();
        const QString dt = data->text().trimmed();
        d->accept();
        uploadTask(code, t, desc, n, dt);
    });
    d->open();
    titlu->setFocus();
}

// Picks the file, refuses what cannot be sent, uploads it and reloads the page. The texts are
// by-value parameters because they are needed after the dialog is gone. Cancelling the file choice
// ends it without a message.
QCoro::Task<void> PortofoliuScreen::uploadTask(QString tip, QString titlu, QString descriere, QString nr, QString data)
{
    const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Alege documentul scanat"),
                                                          QStringLiteral("Documente (*.pdf *.jpg *.jpeg *.png)"));
    if (!f)
        co_return;
    // If the content was not read, the size is taken from the disk. Together with testing the size
    // first, this lets a file that is too large be refused for its size rather than as unreadable.
    const qint64 size = f->bytes ? f->bytes->size() : QFileInfo(f->path).size();
    if (const std::optional<QString> refusal = uploadSizeRefusal(size)) {
        m_bar->showError(*refusal);
        co_return;
    }
    if (!f->bytes) {
        m_bar->showError(QStringLiteral("Nu am putut citi fișierul"));
        co_return;
    }
    // Base64 turns 3 bytes into 4 characters, so 1500000 bytes become 2000000 characters; the size
    // limit above is applied to the file, not to this text.
    const QString base64 = QString::fromLatin1(f->bytes->toBase64());
    // The type is derived from the name, so a name is taken from the path when the picker gives
    // none.
    const QString name = f->name.isEmpty() ? QFileInfo(f->path).fileName() : f->name;
    const QString mime = mimeFor(name);
    // Fields left blank are passed as absent rather than as empty strings.
    const auto opt = [](const QString &s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(),
                                        [=](const PortofoliuApiService &s) {
                                            // Several neighbouring arguments are plain strings, so
                                            // the compiler would accept them in the wrong order;
                                            // keep to the order of the service's declaration.
                                            return s.docUpload(opt(data), opt(descriere), base64, mime, opt(nr), tip,
                                                               titlu);
                                        });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare upload: ") + r->failure);
        co_return;
    }
    m_bar->showSuccess(QStringLiteral("✓ Document încărcat"), 3000);
    // The new document reaches the list through a full load. It is subject to the current filters,
    // so it may be counted in the total and still not be shown.
    _loadAll();
}
