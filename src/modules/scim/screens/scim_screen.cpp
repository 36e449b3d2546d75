// See scim_screen.h. A selection empties what hangs below it at once and
// drops the answers still running for the previous one; the template pane
// keeps its own loading flag, so a category that answers with no templates
// says so instead of turning forever.
#include "modules/scim/screens/scim_screen.h"

#include "core/debounce_timer.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/safe_file_name.h"
#include "documents/word_editor.h"
#include "modules/scim/scim_api.h"
#include "modules/scim/scim_records.h"
#include "modules/scim/screens/scim_lists.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/table_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Each value is the index of a page in m_tplPane, so the order here has to match the order in
// which the constructor adds the pages: hint, spinner, empty page, list. Inserting a page in the
// middle shifts every index after it.
enum PaginaTemplate { FaraCategorie, Incarcare, Gol, Lista };

// The label is built without a parent; the stack or layout it is then put in becomes its owner.
QLabel *hint(const QString &text, const QString &name)
{
    QLabel *l = plainLabel(text, QString(), name);
    AppTheme::setRole(l, "emptyState");
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

// An icon over a text and an optional smaller note, centred.
QWidget *emptyPage(const QString &icon, QLabel *text, const QString &note = QString())
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addStretch();
    auto *i = Icons::label(icon, AppTheme::textHint, 48);
    i->setAlignment(Qt::AlignCenter);
    v->addWidget(i);
    v->addWidget(text);
    if (!note.isEmpty()) {
        QLabel *n = plainLabel(note, QString(), QStringLiteral("scimNota"));
        AppTheme::setRole(n, "footnote");
        n->setAlignment(Qt::AlignCenter);
        v->addWidget(n);
    }
    v->addStretch();
    return w;
}

// One recipe for both template lists, that of a category and that of the search. The delegate is
// handed to `parent` because setItemDelegate() does not take ownership of it.
QListView *templateView(const QString &name, ScimTemplateModel *model, QObject *parent)
{
    auto *v = new QListView;
    v->setObjectName(name);
    v->setModel(model);
    v->setItemDelegate(new ScimTemplateDelegate(parent));
    // Without tracking, the viewport gets move events only while a mouse button is held down.
    v->setMouseTracking(true);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view measures one row and applies its height to the rest, so the delegate must give
    // every row the same size.
    v->setUniformItemSizes(true);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    AppTheme::setRole(v, "transparent");
    return v;
}

} // namespace

// Builds the whole widget tree first and only then asks for the departments, since refresh()
// touches nearly every one of these widgets. `ctx` is kept as a reference and has to outlive the
// screen.
ScimScreen::ScimScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_debounce(std::make_unique<DebounceTimer>(300))
    , m_catModel(new ScimCategoriiModel(this))
    , m_tplModel(new ScimTemplateModel(this))
    , m_rezModel(new ScimTemplateModel(this))
{
    QVBoxLayout *root = screenRoot(this, QStringLiteral("scimScreen"));
    root->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Modul SCIM")));
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("scimBar"));
    root->addWidget(m_bar);

    auto *content = new QWidget;
    auto *cv = Layouts::vbox(content, {12, 8, 12, 12}, 8);

    // The search bar.
    auto *sr = new QHBoxLayout;
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("scimSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută template (cod, denumire, descriere)…"));
    m_search->addAction(Icons::icon(QStringLiteral("scimSearch"), AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(36);
    connect(m_search, &QLineEdit::textChanged, this, &ScimScreen::onTextChanged);
    // Enter searches without the pause. The pending timer is cancelled first, otherwise the same
    // text would be searched a second time when it ran out.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        m_debounce->cancel();
        _runSearch(m_search->text());
    });
    sr->addWidget(m_search, 1);
    auto *ghid = new QPushButton(Icons::icon(QStringLiteral("book"), AppTheme::primary, 18), QStringLiteral("Ghid"));
    ghid->setObjectName(QStringLiteral("scimGhid"));
    ghid->setToolTip(QStringLiteral("Ghid de utilizare SCIM"));
    AppTheme::setRole(ghid, "secondary");
    ghid->setMinimumHeight(36);
    connect(ghid, &QPushButton::clicked, this, [this] { _deschideGhidUtilizator(); });
    sr->addWidget(ghid);
    cv->addLayout(sr);

    // The department bar, scrolling sideways.
    auto *chipsArea = Layouts::scrollArea();
    chipsArea->setObjectName(QStringLiteral("scimCompartimente"));
    chipsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsArea->setFixedHeight(50);
    AppTheme::setRole(chipsArea, "transparent");
    m_chipsBar = new QWidget;
    m_chips = Layouts::hbox(m_chipsBar, {0, 4, 0, 4}, 8);
    // This stretch stays the last item of the layout for good: it keeps the chips to the left, and
    // rebuildChips() counts on finding it there.
    m_chips->addStretch();
    chipsArea->setWidget(m_chipsBar);
    m_chipsArea = chipsArea;
    cv->addWidget(chipsArea);

    m_mod = new QStackedWidget;
    // Browse: categories and templates.
    auto *panes = new QWidget;
    auto *ph = Layouts::hbox(panes, {0, 0, 0, 0}, 10);
    m_catPane = new QStackedWidget;
    m_catPane->setFixedWidth(340);
    m_catPane->setObjectName(QStringLiteral("scimCategoriiPane"));
    m_catPane->setStyleSheet(AppTheme::css(QStringLiteral("QStackedWidget#scimCategoriiPane { background: {white}; }")));
    // Page 0 of m_catPane; the category list added further down is page 1. refresh() selects them
    // by these bare numbers.
    m_catPane->addWidget(hint(QStringLiteral("Selectează un compartiment"), QStringLiteral("scimFaraCompartiment")));
    m_catView = new QListView;
    m_catView->setObjectName(QStringLiteral("scimCategorii"));
    m_catView->setModel(m_catModel);
    m_catView->setItemDelegate(new ScimCategorieDelegate(this));
    m_catView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_catView->setUniformItemSizes(true);
    AppTheme::setRole(m_catView, "transparent");
    // Rows the model marks as disabled are ignored here. A double click can come in through both
    // signals; the second load then replaces the first, as both go through m_tplGen.
    auto pickCategorie = [this](const QModelIndex &i) {
        if (i.isValid() && (m_catModel->flags(i) & Qt::ItemIsEnabled))
            _selectCategorie(m_catModel->idAt(i.row()));
    };
    connect(m_catView, &QListView::clicked, this, pickCategorie);
    connect(m_catView, &QListView::activated, this, pickCategorie);
    m_catPane->addWidget(m_catView);
    ph->addWidget(m_catPane);

    m_tplPane = new QStackedWidget;
    m_tplPane->setObjectName(QStringLiteral("scimTemplatePane"));
    m_tplPane->setStyleSheet(AppTheme::css(QStringLiteral("QStackedWidget#scimTemplatePane { background: {white}; }")));
    m_tplPane->addWidget(hint(QStringLiteral("Selectează o categorie din stânga"), QStringLiteral("scimFaraCategorie")));
    m_tplPane->addWidget(spinnerPage());
    m_tplPane->addWidget(emptyPage(QStringLiteral("scimInbox"),
                                   hint(QStringLiteral("Nu există template-uri active în această categorie"), QStringLiteral("scimGol")),
                                   QStringLiteral("(versiunile arhivate sau în lucru sunt ascunse)")));
    m_tplView = templateView(QStringLiteral("scimTemplateuri"), m_tplModel, this);
    m_tplPane->addWidget(m_tplView);
    ph->addWidget(m_tplPane, 1);
    m_mod->addWidget(panes);

    // Search results.
    m_rezPane = new QStackedWidget;
    m_rezPane->setObjectName(QStringLiteral("scimRezultatePane"));
    m_rezPane->setStyleSheet(AppTheme::css(QStringLiteral("QStackedWidget#scimRezultatePane { background: {white}; }")));
    // refresh() addresses this stack by number as well: 0 is the spinner, 1 the page without
    // results, 2 the list.
    m_rezPane->addWidget(spinnerPage());
    m_rezNone = hint(QString(), QStringLiteral("scimNiciunRezultat"));
    m_rezPane->addWidget(emptyPage(QStringLiteral("scimSearchOff"), m_rezNone));
    m_rezView = templateView(QStringLiteral("scimRezultate"), m_rezModel, this);
    m_rezPane->addWidget(m_rezView);
    m_mod->addWidget(m_rezPane);
    cv->addWidget(m_mod, 1);

    // Both lists get the same wiring. The filter sits on the viewport because a scrolling view
    // receives its mouse events there and not on the view itself.
    for (auto [view, model] : {std::pair{m_tplView, m_tplModel}, std::pair{m_rezView, m_rezModel}}) {
        view->viewport()->installEventFilter(this);
        connect(view, &QListView::clicked, this,
                [this, view = view, model = model](const QModelIndex &i) { templateActivat(view, model, i, true); });
        connect(view, &QListView::activated, this, [this, view = view, model = model](const QModelIndex &i) {
            // Enter opens the details; a click reaches here through clicked.
            if (!(QApplication::mouseButtons() & Qt::LeftButton))
                templateActivat(view, model, i, false);
        });
    }

    m_status = new StatusView(content);
    m_status->setObjectName(QStringLiteral("scimStatus"));
    // Whichever list failed, its error ends up on this one status page, so a retry starts again
    // from the departments and clears the chosen department and category.
    connect(m_status, &StatusView::retryRequested, this, [this] { _loadCompartimente(); });
    root->addWidget(m_status, 1);

    // m_loading starts out true, so the first picture is the loading one and not an empty pair of
    // panes.
    refresh();
    _loadCompartimente();
}

// Defined here and not in the header, because the unique_ptr members need the complete types of
// DebounceTimer and BusyWait to destroy them.
ScimScreen::~ScimScreen() = default;

// Runs before the list handles the press, so m_lastPress is already set when `clicked` is emitted.
// The point is in viewport coordinates, the same ones visualRect() uses. The event is passed on,
// so selection and clicks keep working.
bool ScimScreen::eventFilter(QObject *o, QEvent *e)
{
    // Where the row was pressed tells the open button from the rest of the row.
    if (e->type() == QEvent::MouseButtonPress)
        m_lastPress = static_cast<QMouseEvent *>(e)->position().toPoint();
    return QWidget::eventFilter(o, e);
}

// Details are the default outcome. Opening needs a mouse click, a template that may be opened, one
// that is not being opened already, and a press inside the button's rectangle. With m_deschis at
// 7, a click on the button of row 7 shows its details, while one on the button of row 8 reaches
// _deschideInWord(), which answers with a warning.
void ScimScreen::templateActivat(QListView *view, ScimTemplateModel *model, const QModelIndex &i, bool click)
{
    if (!i.isValid())
        return;
    const json::object t = model->at(i.row());
    if (click && Scim::poateDeschide(t) && !(m_deschis && *m_deschis == jr::toInt(t, "id"))) {
        if (ScimTemplateDelegate::openButtonRect(view->visualRect(i)).contains(m_lastPress)) {
            _deschideInWord(t);
            return;
        }
    }
    _showDetaliu(jr::toInt(t, "id"));
}

// The text stays in m_error until _loadCompartimente() clears it, and while it is there the error
// page takes the place of all the content. Failures that should leave the lists visible go to
// m_bar instead.
void ScimScreen::showError(const QString &text)
{
    m_error = text;
    refresh();
}

// Derives the visible pages from the state fields and starts no request, so it may be called as
// often as needed. Code that changes one of those fields has to call it afterwards, or the screen
// keeps showing the old state. Loading wins over an error left from before.
void ScimScreen::refresh()
{
    if (m_loading)
        m_status->showLoading();
    else if (!m_error.isEmpty())
        m_status->showError(m_error);
    else
        m_status->showContent();
    m_chipsArea->setVisible(!m_searchMode);
    m_mod->setCurrentIndex(m_searchMode ? 1 : 0);

    m_catPane->setCurrentIndex(m_categorii.isEmpty() ? 0 : 1);
    m_catModel->setSelectata(m_categorie);
    // Counted after filtering: a category with three templates of which none is active shows the
    // empty page, although m_templateuri holds three entries.
    const QList<json::object> active = Scim::activeInCategorie(m_templateuri);
    // The order of these tests matters. The list is emptied as soon as a category is chosen, so
    // testing for emptiness before loading would announce "no templates" while the answer is still
    // on its way.
    if (!m_categorie)
        m_tplPane->setCurrentIndex(FaraCategorie);
    else if (m_tplLoading)
        m_tplPane->setCurrentIndex(Incarcare);
    else if (active.isEmpty())
        m_tplPane->setCurrentIndex(Gol);
    else
        m_tplPane->setCurrentIndex(Lista);
    m_tplModel->setDeschis(m_deschis);
    m_rezModel->setDeschis(m_deschis);
    m_rezNone->setText(QStringLiteral("Niciun template activ nu corespunde căutării \"") + m_search->text() + u'"');
    if (m_searchLoading)
        m_rezPane->setCurrentIndex(0);
    else
        m_rezPane->setCurrentIndex(m_rezModel->rowCount() == 0 ? 1 : 2);
}

void ScimScreen::rebuildChips()
{
    // Stops at one item so that the stretch survives: with three chips the layout holds four items
    // and three are taken. takeAt() only detaches an item, so the widget and the item are deleted
    // separately.
    while (m_chips->count() > 1) {
        QLayoutItem *it = m_chips->takeAt(0);
        delete it->widget();
        delete it;
    }
    for (int i = 0; i < m_compartimente.size(); ++i) {
        const json::object &c = m_compartimente[i];
        const qint64 id = jr::toInt(c, "id");
        const bool sel = m_compartiment && *m_compartiment == id;
        auto *chip = new ChoiceChip(Scim::etichetaCompartiment(c), AppTheme::primaryDark, sel);
        chip->setObjectName(QStringLiteral("scimCompartiment%1").arg(id));
        chip->setFixedHeight(36);
        chip->setIcon(Icons::icon(Scim::iconFor(jr::text(c, "icon")), sel ? Qt::white : AppTheme::primaryDark, 18));
        connect(chip, &QPushButton::clicked, this, [this, id] { _selectCompartiment(id); });
        // Index i lies before the stretch, which moves one place along with each chip.
        m_chips->insertWidget(i, chip);
    }
}

// An empty field leaves the search at once; fewer than two characters after trimming start
// nothing; anything longer waits for the pause. If "ab" is typed and the "b" deleted before the
// pause ends, the timer still fires for "ab", finds "a" in the field and does nothing.
void ScimScreen::onTextChanged(const QString &text)
{
    // Called before the early returns because the sentence for an empty result quotes the field's
    // current text.
    refresh();
    if (text.isEmpty()) {
        m_debounce->cancel();
        _clearSearch();
        return;
    }
    if (text.trimmed().size() < 2)
        return;
    // Searches only when the field still holds this text once the pause ends.
    m_debounce->start([this, text] {
        if (m_search->text() == text)
            _runSearch(text);
    });
}

// Starts the screen over, on opening and on retry. Everything below the departments is emptied and
// its two generations invalidated, so that a late answer for categories or templates cannot fill
// the lists that were just cleared.
QCoro::Task<void> ScimScreen::_loadCompartimente()
{
    m_error.clear();
    m_compartiment.reset();
    m_categorie.reset();
    m_categorii.clear();
    m_templateuri.clear();
    m_catModel->setCategorii({});
    m_tplModel->setTemplateuri({}, false);
    m_catGen.invalidate();
    m_tplGen.invalidate();
    auto fetch = fetchList(&m_depGen, &m_loading, &m_compartimente, [](const Scim::Api &a) { return a.compartimente(); });
    // False stands for both a dropped and a failed answer. A failure has been shown by fetchList()
    // already, so the callers just stop.
    if (!co_await std::move(fetch))
        co_return;
    rebuildChips();
    refresh();
    // The first department is chosen by itself, which goes on to choose a category, so a fresh
    // screen normally ends with templates in view. With no departments the hint pages remain.
    if (!m_compartimente.isEmpty())
        _selectCompartiment(jr::toInt(m_compartimente.first(), "id"));
}

QCoro::Task<void> ScimScreen::_selectCompartiment(qint64 id)
{
    m_compartiment = id;
    m_categorie.reset();
    m_categorii.clear();
    m_templateuri.clear();
    // Must be reset by hand: a request that has been dropped returns from fetchList() without
    // clearing its flag, and the spinner would otherwise stay for the next category.
    m_tplLoading = false;
    m_catModel->setCategorii({});
    m_tplModel->setTemplateuri({}, false);
    // The templates of the previous department's category are no longer wanted.
    m_tplGen.invalidate();
    // Done before the request, so the highlight moves to the new chip at once and not when the
    // categories arrive.
    rebuildChips();
    // No flag is passed for this list; until the categories arrive m_categorii is empty and
    // refresh() keeps m_catPane on page 0.
    auto fetch = fetchList(&m_catGen, nullptr, &m_categorii, [id](const Scim::Api &a) { return a.categorii(id); });
    if (!co_await std::move(fetch))
        co_return;
    m_catModel->setCategorii(m_categorii);
    refresh();
    // Opens the first category that has templates. If there is none, m_categorie stays unset and
    // the right pane asks the user to pick one.
    if (const std::optional<qint64> prima = Scim::primaCategorieCuTemplateuri(m_categorii))
        _selectCategorie(*prima);
}

// The id is stored before the request so that the refresh() inside fetchList() can already
// highlight the category and show the spinner. Choosing another category meanwhile goes through
// the same generation, which drops the earlier answer.
QCoro::Task<void> ScimScreen::_selectCategorie(qint64 id)
{
    m_categorie = id;
    m_templateuri.clear();
    m_tplModel->setTemplateuri({}, false);
    auto fetch = fetchList(&m_tplGen, &m_tplLoading, &m_templateuri,
                           [id](const Scim::Api &a) { return a.templateLista(id); });
    if (!co_await std::move(fetch))
        co_return;
    // The model gets only the active templates, while m_templateuri keeps the full answer.
    // refresh() applies the same filter when it picks the page, so the two must stay in step.
    m_tplModel->setTemplateuri(Scim::activeInCategorie(m_templateuri), false);
    refresh();
}

// `text` is taken by value because a coroutine may outlive the string its caller passed. The
// length is tested again since Enter comes here without going through onTextChanged(): " a " trims
// to one character and ends the search.
QCoro::Task<void> ScimScreen::_runSearch(QString text)
{
    const QString q = text.trimmed();
    if (q.size() < 2) {
        endSearch();
        co_return;
    }
    // Set before fetchList(), whose first refresh() then switches m_mod to the results pane with
    // its spinner.
    m_searchMode = true;
    auto fetch = fetchList(&m_searchGen, &m_searchLoading, &m_rezultate,
                           [q](const Scim::Api &a) { return a.templateSearch(q); });
    if (!co_await std::move(fetch))
        co_return;
    m_rezModel->setTemplateuri(Scim::activeInCautare(m_rezultate), true);
    refresh();
}

void ScimScreen::_clearSearch()
{
    m_debounce->cancel();
    if (!m_search->text().isEmpty()) {
        // Clearing the field would otherwise emit textChanged, and onTextChanged() would call this
        // method again.
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    endSearch();
}

void ScimScreen::endSearch()
{
    // The generation is invalidated and the flag cleared together: the dropped request will not
    // touch m_searchLoading any more, so the next refresh() would still see a search running.
    m_searchGen.invalidate();
    m_searchMode = false;
    m_searchLoading = false;
    m_rezultate.clear();
    m_rezModel->setTemplateuri({}, true);
    refresh();
}

// The common path of the department, category, template and search loads. It raises the flag,
// redraws, awaits the call, and then either stores the objects or shows the failure; on failure
// `into` keeps what it held. Filling the models is left to the caller. `gen`, `loading` and `into`
// point at members of the screen.
QCoro::Task<bool> ScimScreen::fetchList(RequestGeneration *gen, bool *loading, QList<json::object> *into,
                                        std::function<QCoro::Task<json::array>(const Scim::Api &)> call)
{
    if (loading)
        *loading = true;
    refresh();
    ApiService *api = &m_ctx.api();
    // The inner lambda captures the service and the call, not the screen, so running the request
    // needs none of the screen's members.
    auto request = LatestRequest::guard(this, gen, [api, call] { return call(Scim::Api(*api)); });
    const auto r = co_await std::move(request);
    // Nothing of the screen may be touched here, since it may be gone. The flag is left alone too:
    // if category B was chosen while A was loading, A's dropped answer ends here and the flag
    // stays raised for B.
    if (!r)
        co_return false;
    // Lowered before the failure is shown, because refresh() prefers the loading page to the error
    // for as long as m_loading is set.
    if (loading)
        *loading = false;
    if (!r->ok()) {
        showError(r->failure);
        co_return false;
    }
    *into = jr::objects(*r->value);
    co_return true;
}

namespace {

QLabel *sectionHeader(const QString &text, const QColor &color = AppTheme::textBody)
{
    QLabel *l = plainLabel(text.toUpper(), QStringLiteral("font-weight: bold; font-size: 9pt; color: %1;").arg(color.name()));
    return l;
}

QLabel *wrapped(const QString &text, const QString &style = QString())
{
    QLabel *l = plainLabel(text, style);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// Fetches the details under a busy notice and builds the dialog from them. The request has no
// generation, so choosing another category or leaving the search does not cancel it.
QCoro::Task<void> ScimScreen::_showDetaliu(qint64 id)
{
    Dialogs::BusyWait busy(this, QStringLiteral("Se încarcă detaliile template-ului..."));
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(this, nullptr, [api, id] { return Scim::Api(*api).templateDetaliu(id); });
    const auto r = co_await std::move(request);
    // Ended explicitly: as a local of the coroutine it would otherwise live until the dialog had
    // been built and opened.
    busy.end();
    if (!r)
        co_return;
    if (!r->ok()) {
        // Goes to the message bar and not to showError(), so the lists stay in place behind a
        // failed request.
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    const json::object d = *r->value;
    const Scim::Detaliu det = Scim::detaliu(d);

    auto *dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("scimDetaliu"));
    // The dialog outlives this coroutine, because open() returns at once. It deletes itself when
    // closed, and its button handlers capture by value since the locals here are gone by then.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(det.titlu);
    Dialogs::style(dlg, 660);
    auto *v = new QVBoxLayout(dlg);
    auto *title = new QHBoxLayout;
    auto *dot = new Label;
    dot->setObjectName(QStringLiteral("scimDetaliuDot"));
    dot->setFixedSize(12, 12);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(ScimStyle::statusColor(det.status).name()));
    title->addWidget(dot);
    QLabel *tt = plainLabel(det.titlu, QStringLiteral("font-weight: bold; font-size: 13pt;"), QStringLiteral("scimDetaliuTitlu"));
    tt->setWordWrap(true);
    title->addWidget(tt, 1);
    v->addLayout(title);

    auto *area = Layouts::scrollArea();
    AppTheme::setRole(area, "transparentArea");
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("scimDetaliuContinut"));
    auto *iv = new QVBoxLayout(inner);
    iv->addWidget(sectionHeader(QStringLiteral("Proprietăți")));
    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 160);
    grid->setColumnStretch(1, 1);
    for (int row = 0; row < det.proprietati.size(); ++row) {
        QLabel *k = plainLabel(det.proprietati[row].first + u':', QStringLiteral("font-weight: bold;"));
        k->setObjectName(QStringLiteral("scimKv%1").arg(row));
        k->setFixedWidth(160);
        grid->addWidget(k, row, 0, Qt::AlignTop);
        QLabel *val = wrapped(det.proprietati[row].second);
        val->setObjectName(QStringLiteral("scimKvValoare%1").arg(row));
        grid->addWidget(val, row, 1);
    }
    iv->addLayout(grid);
    // A section without lines adds nothing, not even its heading. Capturing by reference is fine
    // because the lambda is only called within this function.
    auto section = [&](const QString &name, const QString &titlu, const QStringList &lines, const QColor &color,
                       const QString &style) {
        if (lines.isEmpty())
            return;
        iv->addSpacing(10);
        QLabel *h = sectionHeader(titlu, color);
        h->setObjectName(name);
        iv->addWidget(h);
        for (const QString &line : lines)
            iv->addWidget(wrapped(line, style));
    };
    section(QStringLiteral("scimReferinte"), QStringLiteral("Temei legal (bibliografie)"), det.referinte,
            AppTheme::textBody, QString());
    section(QStringLiteral("scimVersiuni"), QStringLiteral("Istoric versiuni"), det.versiuni, AppTheme::textBody, QString());
    section(QStringLiteral("scimImpacturi"), QStringLiteral("Impacturi legislative neredresate"), det.impacturi,
            AppTheme::darkRed, QStringLiteral("color: %1;").arg(AppTheme::darkRed.name()));
    iv->addStretch();
    area->setWidget(inner);
    area->setMinimumSize(640, 320);
    v->addWidget(area, 1);

    auto *butoane = new QHBoxLayout;
    butoane->addStretch();
    if (det.poateDeschide) {
        auto *open = new QPushButton(Icons::icon(QStringLiteral("scimOpen"), Qt::white, 18), QStringLiteral("Deschide în Word"));
        open->setObjectName(QStringLiteral("scimDeschide"));
        AppTheme::setRole(open, "success");
        // Shaped like a template row, which is what _deschideInWord() takes. The handler keeps its
        // own copy, and the coroutine takes another by value, so the data does not depend on the
        // closed dialog.
        json::object t;
        t["id"] = id;
        t["cod"] = jr::toJson(jr::text(d, "cod"));
        t["denumire"] = jr::toJson(jr::text(d, "denumire"));
        t["are_docx"] = det.areDocx;
        t["status_implementare"] = jr::toJson(det.status);
        connect(open, &QPushButton::clicked, this, [this, dlg, t] {
            dlg->close();
            _deschideInWord(t);
        });
        butoane->addWidget(open);
    }
    auto *inchide = new QPushButton(QStringLiteral("Închide"));
    inchide->setObjectName(QStringLiteral("scimInchide"));
    connect(inchide, &QPushButton::clicked, dlg, &QDialog::close);
    butoane->addWidget(inchide);
    v->addLayout(butoane);
    dlg->resize(680, 560);
    dlg->open();
    // The keyboard starts on the opening when there is one.
    QPushButton *first = det.poateDeschide ? dlg->findChild<QPushButton *>(QStringLiteral("scimDeschide")) : inchide;
    // The default button answers Enter, so a keyboard user can go on without reaching for the
    // mouse.
    first->setDefault(true);
    first->setFocus();
}

// Runs in two stages: the download, marked by m_deschis, and the editor's opener, marked by
// m_editorRuleaza. deschidereInCurs() joins the two, so a new opening is refused during either,
// even after the user stopped waiting.
QCoro::Task<void> ScimScreen::_deschideInWord(json::object t)
{
    const qint64 id = jr::toInt(t, "id");
    // One opening at a time: a second would start another editor on top of
    // the one the user is still waiting for.
    if (deschidereInCurs()) {
        m_bar->show(MessageBar::Level::Warning,
                    QStringLiteral("Un document se deschide deja în editorul de texte. Așteptați să se deschidă, "
                                   "apoi încercați din nou."),
                    6000);
        co_return;
    }
    m_deschis = id;
    // Names this run. If it gets number 5 and the user stops waiting, the counter goes to 6; when
    // the opener finally ends, 5 no longer matches and the run finishes without a message.
    const quint64 deschidere = ++m_deschidere;
    refresh();
    // The opener is awaited without LatestRequest, so this pointer is what tells, after that wait,
    // whether the screen still exists.
    QPointer<ScimScreen> self(this);
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(this, nullptr, [api, id] { return Scim::Api(*api).templateDescarca(id); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    QString failure = r->failure;
    // An empty path marks failure in the messages at the end; `failure` then holds the reason,
    // from the request or from an exception.
    std::optional<QString> path;
    QString numeDescarcat;
    if (r->ok()) {
        // The bar shows the document's own name; only the copy on disk
        // takes a safe one.
        numeDescarcat = r->value->second;
        QString nume = numeDescarcat;
        nume.remove(QStringLiteral(".docx"));
        nume = SafeFileName::whole(nume);
        // The click handlers drop the returned task, so an exception that left this coroutine
        // would never be shown to the user.
        try {
            path = WordEditor::writeTempFile(id, nume, r->value->first);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    std::optional<QString> label;
    if (path) {
        // The opener may keep running until the editor ends (or shows no
        // window at all): the wait says so and the user may stop waiting.
        m_editorWait = std::make_unique<Dialogs::BusyWait>(this,
                                                           QStringLiteral("Se deschide „%1” în editorul de texte...\nFereastra se eliberează când editorul a preluat documentul.")
                                                               .arg(numeDescarcat),
                                                           QStringLiteral("scimEditorWait"));
        const QString saved = *path;
        m_editorWait->allowCancel(QStringLiteral("Nu mai aștept"), [this, deschidere, saved] {
            // Ignores a cancel that belongs to an opening already finished or replaced.
            if (deschidere != m_deschidere)
                return;
            ++m_deschidere;
            m_deschis.reset();
            m_bar->show(MessageBar::Level::Info,
                        QStringLiteral("Nu se mai așteaptă editorul. Documentul a fost salvat la: ") + saved, 6000);
            refresh();
        });
        // Kept apart from m_deschis, which the cancel handler clears while the opener is still
        // running.
        m_editorRuleaza = true;
        bool failed = false;
        try {
            auto opening = WordEditor::openBest(*path);
            label = co_await std::move(opening);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
            failed = true;
        }
        // Has to come before any member is read, as the screen may have been destroyed during the
        // wait.
        if (!self)
            co_return;
        // Cleared before the number is compared: an abandoned opening must release this flag too,
        // or every later one would be refused.
        m_editorRuleaza = false;
        if (deschidere != m_deschidere)
            co_return; // the user stopped waiting: told already
        m_editorWait.reset();
        // Sends a failed start to the error message. With the path kept and no label set, it would
        // be reported as no word processor being installed.
        if (failed)
            path.reset();
    }
    if (!self)
        co_return;
    // Three outcomes: no path means the download, the saving or the start failed; a path without a
    // label means no editor was found, and the user is told where the file is; both together mean
    // it opened.
    if (!path)
        m_bar->showError(QStringLiteral("Eroare: ") + failure);
    else if (!label)
        m_bar->show(MessageBar::Level::Warning,
                    QStringLiteral("Microsoft Word și LibreOffice nu sunt instalate. Fișierul a fost salvat la: ") + *path, 6000);
    else
        m_bar->showSuccess(QStringLiteral("Deschis în ") + *label + QStringLiteral(": ") + numeDescarcat, 2000);
    m_deschis.reset();
    refresh();
}

// Copies the guide out of the program's resources to a real file first, because a ":/" path exists
// only inside this process and no other program can open it.
QCoro::Task<void> ScimScreen::_deschideGhidUtilizator()
{
    QPointer<ScimScreen> self(this);
    QFile asset(QStringLiteral(":/assets/docs/scim_ghid.html"));
    if (!asset.open(QIODevice::ReadOnly)) {
        m_bar->showError(QStringLiteral("Eroare la deschiderea ghidului: ") + asset.errorString());
        co_return;
    }
    const QByteArray html = asset.readAll();
    const QString folder = m_ghidFolder.isEmpty() ? StandardFolders::documents() : m_ghidFolder;
    const QString path = QDir(folder).filePath(QStringLiteral("SCIM_Ghid_Utilizator.html"));
    // Through the document writer like every file the client leaves: a
    // link planted under the name is replaced, never followed.
    QString motiv = QStringLiteral("folderul „%1” nu poate fi creat.").arg(QDir::toNativeSeparators(folder));
    // `motiv` already holds the folder message, because a failed mkpath() short-circuits the test
    // and writeFile() never runs. When the folder exists, writeFile() gets the same string for its
    // own reason.
    if (!QDir().mkpath(folder) || !PrivateFiles::writeFile(path, html, &motiv)) {
        m_bar->showError(QStringLiteral("Eroare la deschiderea ghidului: ") + motiv);
        co_return;
    }
    auto opening = Desktop::openWithDefaultOutcome(path);
    const Desktop::OpenOutcome o = co_await std::move(opening);
    if (!self)
        co_return;
    // Success stays silent, as the guide itself appears.
    if (!o.ok)
        m_bar->showError(QStringLiteral("Nu s-a putut deschide ghidul: ") + o.error);
}
