/*
 * Builds a three-page wizard whose state is the ordered staff selection, a period or a list of
 * days, a reason and two free texts. The handlers change that state and then call refresh(), which
 * redraws the step marks, ticks, buttons and summary from it. The day and reason chips are rebuilt
 * separately by refreshZile() and refreshTip(), which have to run when their data changes.
 * inainte() moves on only when _potContinua() allows it, and inapoi() steps back without clearing
 * anything. _salveaza() copies the state into one bulk request, then either closes the page with
 * the returned value or shows the failure and stays.
 */
#include "modules/condica/screens/wizard_completare_screen.h"

#include "modules/condica/condica_api.h"
#include "modules/condica/screens/condica_common.h"
#include "core/clock.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/condica/condica_admin.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/date_range_dialog.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"
#include "ui/widgets/page_column.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace CA = CondicaAdmin;

namespace {
// Ties a model row to its entry in m_selectate; both roles sit above Qt::UserRole, clear of the
// roles Qt uses itself.
constexpr int kCnpRole = Qt::UserRole + 1;
constexpr int kNumeRole = Qt::UserRole + 2; // the name, absent for rows without one

// The search matches names only, case-blind; a row without a name never
// matches a search.
class CadreFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // The text has to be stored before invalidateFilter(), since that makes the proxy run
    // filterAcceptsRow() again with the new value. The text is not trimmed, so a single space
    // already counts as a search.
    void setCautare(const QString &s)
    {
        m_cautare = s;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (m_cautare.isEmpty())
            return true;
        // The row number is the source model's, so the name is read there and not through the
        // proxy. A row that never got kNumeRole yields an invalid QVariant, which tells it apart
        // from the label it displays.
        const QVariant n = sourceModel()->index(row, 0, parent).data(kNumeRole);
        return n.isValid() && n.toString().contains(m_cautare, Qt::CaseInsensitive);
    }

private:
    QString m_cautare;
};

QWidget *divider()
{
    auto *line = Layouts::divider();
    return line;
}
} // namespace

// Widgets are created without text where that depends on state; the refresh calls at the end fill
// them in. Those calls touch nearly every widget member, so they must stay after all the pages and
// the bottom row are built.
WizardCompletareScreen::WizardCompletareScreen(AppContext &ctx, qint64 idAnScolar, boost::json::array cadre, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_an(idAnScolar)
    , m_cadre(jr::objects(cadre))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("condicaWizard"));
    auto *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Completează condica — 3 pași")));
    CondicaUi::paginaAjutor(this);

    auto *steps = Layouts::hbox(nullptr, {24, 12, 24, 12});
    const QStringList labels = {QStringLiteral("Cadre"), QStringLiteral("Când"), QStringLiteral("Atribut")};
    // Gives disc, line, disc, line, disc: the line is skipped for i = 0. m_discuri and m_etichete
    // are filled in step order because refresh() indexes them with the same 0 to 2 as m_pas. The
    // object names count from 1, so step 0 is "wizardPas1".
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            auto *line = new QFrame;
            line->setFixedHeight(2);
            line->setStyleSheet(AppTheme::css(QStringLiteral("background: {border};")));
            steps->addWidget(line, 1);
        }
        auto *disc = new Label;
        disc->setObjectName(QStringLiteral("wizardPas%1").arg(i + 1));
        // The 26 pixel side goes with the 13 pixel border radius set in refresh(); together they
        // make a circle, so change them together.
        disc->setFixedSize(26, 26);
        disc->setAlignment(Qt::AlignCenter);
        steps->addWidget(disc);
        QLabel *label = plainLabel(labels[i]);
        steps->addWidget(label);
        m_discuri << disc;
        m_etichete << label;
    }
    outer->addLayout(steps);
    outer->addWidget(divider());

    // Pages are added in step order, so a page's index equals m_pas and refresh() can pass it
    // straight to setCurrentIndex().
    m_pasi = new QStackedWidget;
    // Step 1: the staff.
    auto *p1 = new QWidget;
    auto *l1 = Layouts::vbox(p1, {16, 12, 16, 8});
    auto *searchRow = new QHBoxLayout;
    m_cautare = new QLineEdit;
    m_cautare->setObjectName(QStringLiteral("wizardCautare"));
    m_cautare->setPlaceholderText(QStringLiteral("Caută cadru…"));
    m_cautare->addAction(Icons::icon(QStringLiteral("search"), AppTheme::textSecondary), QLineEdit::LeadingPosition);
    m_cautare->setClearButtonEnabled(true);
    searchRow->addWidget(m_cautare, 1);
    m_toate = new QPushButton;
    m_toate->setObjectName(QStringLiteral("wizardToate"));
    AppTheme::setRole(m_toate, "text");
    connect(m_toate, &QPushButton::clicked, this, &WizardCompletareScreen::toate);
    searchRow->addWidget(m_toate);
    l1->addLayout(searchRow);
    m_numar = plainLabel(QString(), QString(), QStringLiteral("wizardNumar"));
    AppTheme::setRole(m_numar, "secondaryText");
    l1->addWidget(m_numar);
    m_model = new QStandardItemModel(this);
    for (const boost::json::object &row : m_cadre) {
        auto *item = new QStandardItem(CA::numeCadru(row));
        item->setData(CA::cnpCadru(row), kCnpRole);
        // The role is left unset when there is no name, and the filter relies on that absence. The
        // displayed text comes from CA::numeCadru() and plays no part in the search.
        if (const std::optional<QString> n = jr::textOpt(row, "nume"))
            item->setData(*n, kNumeRole);
        item->setCheckable(true);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    // The typed local is kept for the lambda below, as m_proxy has the base class type, which has
    // no setCautare().
    auto *proxy = new CadreFilter(this);
    proxy->setSourceModel(m_model);
    m_proxy = proxy;
    m_lista = new QListView;
    m_lista->setObjectName(QStringLiteral("wizardLista"));
    m_lista->setModel(m_proxy);
    // Lets the view measure one row and reuse its size, which holds while every row is a single
    // line of text with a check box.
    m_lista->setUniformItemSizes(true);
    l1->addWidget(m_lista, 1);
    connect(m_cautare, &QLineEdit::textChanged, this, [proxy](const QString &t) { proxy->setCautare(t); });
    // Connected after the rows are filled, so filling does not fire it. A tick by the user differs
    // from m_selectate and goes to comuta(). When comuta() is called from code instead, it appends
    // the cnp, refresh() ticks the item, this slot runs again, finds both sides equal and stops.
    // Without the comparison that second run would undo the change.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        const QString cnp = item->data(kCnpRole).toString();
        const bool ticked = item->checkState() == Qt::Checked;
        if (ticked != m_selectate.contains(cnp))
            comuta(cnp);
    });
    m_pasi->addWidget(p1);

    // Step 2: when.
    auto *p2 = new QWidget;
    auto *l2 = Layouts::vbox(p2, {16, 16, 16, 8}, 12);
    auto *seg = Layouts::hbox(nullptr, 0);
    m_segPerioada = new QPushButton(Icons::icon(QStringLiteral("calendar"), AppTheme::primary), QStringLiteral("Perioadă continuă"));
    m_segPerioada->setObjectName(QStringLiteral("wizardModPerioada"));
    m_segZile = new QPushButton(Icons::icon(QStringLiteral("calendar"), AppTheme::primary), QStringLiteral("Zile separate"));
    m_segZile->setObjectName(QStringLiteral("wizardModZile"));
    // A checkable button flips itself on each click, even when it is already the chosen one. Both
    // click handlers end in refresh(), which sets the two checked states again from m_mod, so
    // exactly one stays on.
    for (QPushButton *b : {m_segPerioada, m_segZile}) {
        b->setCheckable(true);
        b->setMinimumHeight(36);
        seg->addWidget(b);
    }
    seg->addStretch();
    connect(m_segPerioada, &QPushButton::clicked, this, [this] { alegeMod(QStringLiteral("perioada")); });
    connect(m_segZile, &QPushButton::clicked, this, [this] { alegeMod(QStringLiteral("zile")); });
    l2->addLayout(seg);
    m_panouPerioada = new QWidget;
    auto *pp = Layouts::hbox(m_panouPerioada, {0, 0, 0, 0});
    m_perioadaBtn = new QPushButton(Icons::icon(QStringLiteral("calendar"), AppTheme::primary), QString());
    m_perioadaBtn->setObjectName(QStringLiteral("wizardPerioada"));
    AppTheme::setRole(m_perioadaBtn, "secondary");
    connect(m_perioadaBtn, &QPushButton::clicked, this, &WizardCompletareScreen::alegePerioada);
    pp->addWidget(m_perioadaBtn);
    pp->addStretch();
    l2->addWidget(m_panouPerioada);
    m_panouZile = new QWidget;
    auto *pz = Layouts::vbox(m_panouZile, {0, 0, 0, 0});
    auto *zr = new QHBoxLayout;
    auto *adauga = new QPushButton(Icons::icon(QStringLiteral("condicaPlus"), AppTheme::primary), QStringLiteral("Adaugă zi"));
    adauga->setObjectName(QStringLiteral("wizardAdaugaZi"));
    AppTheme::setRole(adauga, "secondary");
    connect(adauga, &QPushButton::clicked, this, [this] {
        // The day arrives through a callback that may run after this screen is destroyed; the
        // QPointer is then null and the day is dropped.
        QPointer<WizardCompletareScreen> self(this);
        DateRange::pickDay(this, QStringLiteral("Adaugă zi"), CA::primaZi(), CA::ultimaZi(), Clock::today(), [self](const QDate &d) {
            if (self)
                self->adaugaZi(d);
        });
    });
    zr->addWidget(adauga);
    m_nrZile = plainLabel(QString(), QString(), QStringLiteral("wizardNrZile"));
    zr->addWidget(m_nrZile);
    zr->addStretch();
    pz->addLayout(zr);
    m_chipsBox = new QWidget;
    m_chipsZile = new FlowLayout(m_chipsBox, 8);
    pz->addWidget(m_chipsBox);
    l2->addWidget(m_panouZile);
    l2->addStretch();
    m_pasi->addWidget(p2);

    // Step 3: the reason.
    auto *p3 = new QWidget;
    auto *l3 = Layouts::vbox(p3, {16, 16, 16, 8}, 10);
    l3->addWidget(plainLabel(QStringLiteral("Atribut (ce se completează în condică):"), QStringLiteral("font-weight: bold;")));
    m_tipBox = new QWidget;
    m_chipsTip = new FlowLayout(m_tipBox, 8);
    l3->addWidget(m_tipBox);
    m_nrDoc = new QLineEdit;
    m_nrDoc->setObjectName(QStringLiteral("wizardNrDocument"));
    m_nrDoc->setPlaceholderText(QStringLiteral("Nr. document (opțional)"));
    l3->addWidget(m_nrDoc);
    m_obs = new QPlainTextEdit;
    m_obs->setObjectName(QStringLiteral("wizardObservatie"));
    m_obs->setPlaceholderText(QStringLiteral("Observație (opțional)"));
    // Tab moves on to the next field instead of typing a tab character into the remark.
    m_obs->setTabChangesFocus(true);
    // Room for two lines of text in the current font, plus 16 pixels for margins and frame.
    m_obs->setFixedHeight(m_obs->fontMetrics().lineSpacing() * 2 + 16);
    l3->addWidget(m_obs);
    m_sumar = plainLabel(QString(),
                         AppTheme::css(QStringLiteral("background: {successTint}; border: 1px solid {successSoft}; border-radius: 6px; padding: 10px;")),
                         QStringLiteral("wizardSumar"));
    m_sumar->setWordWrap(true);
    l3->addWidget(m_sumar);
    l3->addStretch();
    m_pasi->addWidget(p3);
    outer->addWidget(m_pasi, 1);
    outer->addWidget(m_bar);
    outer->addWidget(divider());

    auto *bottom = Layouts::hbox(nullptr, {16, 8, 16, 8});
    m_inapoi = new QPushButton(QStringLiteral("Înapoi"));
    m_inapoi->setObjectName(QStringLiteral("wizardInapoi"));
    AppTheme::setRole(m_inapoi, "secondary");
    connect(m_inapoi, &QPushButton::clicked, this, &WizardCompletareScreen::inapoi);
    bottom->addWidget(m_inapoi);
    bottom->addStretch();
    m_continua = new QPushButton(QStringLiteral("Continuă"));
    m_continua->setObjectName(QStringLiteral("wizardContinua"));
    connect(m_continua, &QPushButton::clicked, this, &WizardCompletareScreen::inainte);
    bottom->addWidget(m_continua);
    m_completeaza = new QPushButton(Icons::icon(QStringLiteral("check"), Qt::white), QStringLiteral("Completează condica"));
    m_completeaza->setObjectName(QStringLiteral("wizardCompleteaza"));
    m_completeaza->setStyleSheet(AppTheme::css(
        QStringLiteral("QPushButton { background: {success}; color: white; border-radius: 6px; "
                       "padding: 6px 16px; font-weight: bold; } QPushButton:disabled { background: {successSoft}; }")));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(m_completeaza, &QPushButton::clicked, this, [this] { _salveaza(); });
    bottom->addWidget(m_completeaza);
    outer->addLayout(bottom);

    // Enter goes through the button and not straight to _salveaza(), because click() does nothing
    // on a disabled button, as this one is during a save.
    connect(m_nrDoc, &QLineEdit::returnPressed, m_completeaza, &QPushButton::click);
    // refresh() does not create chips, so both chip rows need this first build of their own.
    refreshTip();
    refreshZile();
    refresh();
    m_cautare->setFocus();
}

// Counts the rows that pass the search, not the chosen ones: with 40 staff, 5 chosen and a search
// matching 2 names, this is 2.
int WizardCompletareScreen::vizibile() const { return m_proxy->rowCount(); }

// Step 0 needs at least one staff member; step 1 looks only at the active mode. With a period
// picked but the mode on separate days and no day added, the answer is false. The last step
// answers true, and it is the m_pas < 2 test in inainte() that stops there.
bool WizardCompletareScreen::_potContinua() const
{
    if (m_pas == 0)
        return !m_selectate.isEmpty();
    if (m_pas == 1)
        return m_mod == QLatin1String("perioada") ? (m_start && m_stop) : !m_zile.isEmpty();
    return true;
}

// m_selectate is a list and not a set because its order is kept and sent. Unticking and ticking
// again moves an entry to the end: from A, B, C, toggling A twice gives B, C, A.
void WizardCompletareScreen::comuta(const QString &cnp)
{
    if (m_selectate.contains(cnp))
        m_selectate.removeAll(cnp);
    else
        m_selectate.append(cnp);
    refresh();
}

void WizardCompletareScreen::toate()
{
    // Clears only when everything is chosen; a partial selection is completed first. With 30 staff
    // and 3 chosen, the first click appends the other 27 and the second empties the list.
    // refresh() uses the same comparison for the button's text, so the two must agree.
    if (m_selectate.size() == m_cadre.size()) {
        m_selectate.clear();
    } else {
        // Every row of the whole list, also the ones the search hides; those
        // already chosen keep their place.
        for (const boost::json::object &row : m_cadre) {
            const QString cnp = CA::cnpCadru(row);
            if (!m_selectate.contains(cnp))
                m_selectate.append(cnp);
        }
    }
    refresh();
}

// Switching keeps the data of both modes, so going back to the earlier mode finds its period or
// days again. Elsewhere any value other than "perioada" is handled as separate days.
void WizardCompletareScreen::alegeMod(const QString &mod)
{
    m_mod = mod;
    refresh();
}

void WizardCompletareScreen::alegePerioada()
{
    // The earlier period is offered as the starting choice only when both ends are set.
    std::optional<DateRange::Range> initial;
    if (m_start && m_stop)
        initial = DateRange::Range{*m_start, *m_stop};
    const std::optional<DateRange::Range> r = DateRange::pick(this, QStringLiteral("Perioada"), CA::primaZi(),
                                                              CA::ultimaZi(), initial);
    // No range back from the dialog leaves the earlier period untouched. The two ends are assigned
    // together, so they are either both set or both empty.
    if (!r)
        return;
    m_start = r->start;
    m_stop = r->stop;
    refresh();
}

// Invalid dates and days already in the list are ignored, so each day appears once. Days stay in
// the order they were added; nothing sorts them, neither for the chips nor for the request.
void WizardCompletareScreen::adaugaZi(const QDate &zi)
{
    if (!zi.isValid() || m_zile.contains(zi))
        return;
    m_zile.append(zi);
    refreshZile();
    refresh();
}

void WizardCompletareScreen::stergeZi(const QDate &zi)
{
    m_zile.removeAll(zi);
    refreshZile();
    refresh();
}

// A chip gets its chosen state only when it is constructed, so the whole row is rebuilt to move
// the mark from the old reason to the new one.
void WizardCompletareScreen::alegeTip(const QString &tip)
{
    m_tip = tip;
    refreshTip();
    refresh();
}

// The check is repeated here although refresh() disables the button, because this method is public
// and can be called without it.
void WizardCompletareScreen::inainte()
{
    if (m_pas < 2 && _potContinua()) {
        ++m_pas;
        refresh();
    }
}

void WizardCompletareScreen::inapoi()
{
    if (m_pas > 0) {
        --m_pas;
        refresh();
    }
}

// Hands over the counts of people and days along with the mode; the day count is passed in period
// mode too, where it may be left from an earlier choice.
QString WizardCompletareScreen::sumar() const
{
    return CA::sumar(m_tip, int(m_selectate.size()), m_mod, int(m_zile.size()));
}

void WizardCompletareScreen::refreshZile()
{
    // takeAt() hands over the layout item but not the widget in it, so both are deleted. Deleting
    // only the item would leave the old chip on screen under m_chipsBox.
    while (QLayoutItem *it = m_chipsZile->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    for (const QDate &d : m_zile) {
        auto *chip = new QToolButton;
        chip->setObjectName(QStringLiteral("wizardZi"));
        chip->setText(d.toString(CA::fmtRo) + QStringLiteral("  ✕"));
        chip->setToolTip(QStringLiteral("Scoate ziua"));
        chip->setStyleSheet(AppTheme::css(QStringLiteral("QToolButton { background: {primaryTint}; border: 1px solid {primaryLight}; border-radius: 12px; "
                                                         "padding: 3px 10px; } QToolButton:focus { border: 2px solid {primary}; }")));
        // Deferred: the chip that was clicked is among those remade.
        connect(chip, &QToolButton::clicked, this, [this, d] {
            // The day is copied into the inner lambda, since the outer one is destroyed with its
            // chip. With the screen as context, a call still queued when the screen is destroyed
            // is discarded.
            QMetaObject::invokeMethod(
                this, [this, d] { stergeZi(d); }, Qt::QueuedConnection);
        });
        m_chipsZile->addWidget(chip);
    }
    m_nrZile->setText(FormatRo::count(qint64(m_zile.size()), QStringLiteral("zi"), QStringLiteral("zile")));
}

void WizardCompletareScreen::refreshTip()
{
    while (QLayoutItem *it = m_chipsTip->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    for (const CA::Motiv &m : CA::motive()) {
        auto *chip = new ChoiceChip(m.eticheta, AppTheme::success, m.tip == m_tip);
        chip->setObjectName(QStringLiteral("wizardTip_") + m.tip);
        // The handler outlives this loop, so it holds its own copy of the reason and not a
        // reference to m.
        const QString tip = m.tip;
        // Deferred: the chip that was clicked is among those remade.
        connect(chip, &QPushButton::clicked, this, [this, tip] {
            QMetaObject::invokeMethod(
                this, [this, tip] { alegeTip(tip); }, Qt::QueuedConnection);
        });
        m_chipsTip->addWidget(chip);
    }
}

// Derives everything from the members and changes no choice, so it can be called after any change,
// and repeatedly.
void WizardCompletareScreen::refresh()
{
    for (int i = 0; i < 3; ++i) {
        const bool curent = i == m_pas;
        const bool trecut = i < m_pas;
        // With m_pas = 1, disc 1 is in the success colour with a check mark, disc 2 is in the
        // primary colour with "2" and disc 3 is in the border colour with "3".
        const QColor &bg = curent ? AppTheme::primary : trecut ? AppTheme::success : AppTheme::border;
        m_discuri[i]->setText(trecut ? QStringLiteral("✓") : QString::number(i + 1));
        m_discuri[i]->setStyleSheet(
            QStringLiteral("background: %1; color: white; border-radius: 13px; font-weight: bold;").arg(bg.name()));
        m_etichete[i]->setStyleSheet(curent ? QStringLiteral("font-weight: bold;") : QString());
    }
    m_pasi->setCurrentIndex(m_pas);
    // Step 1: ticks follow the selection.
    // Ticks follow the selection; a tick set here matches it, so the
    // model's change signal finds nothing to do.
    const QSet<QString> chosen(m_selectate.begin(), m_selectate.end());
    // Walks the source model and not the proxy, so rows hidden by the search get the right tick as
    // well.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStandardItem *it = m_model->item(r);
        const Qt::CheckState want = chosen.contains(it->data(kCnpRole).toString()) ? Qt::Checked : Qt::Unchecked;
        if (it->checkState() != want)
            it->setCheckState(want);
    }
    m_toate->setText(m_selectate.size() == m_cadre.size() ? QStringLiteral("Deselectează") : QStringLiteral("Toate"));
    m_numar->setText(QString::number(m_selectate.size()) + QStringLiteral(" selectate"));
    // Step 2.
    const bool perioada = m_mod == QLatin1String("perioada");
    m_segPerioada->setChecked(perioada);
    m_segZile->setChecked(!perioada);
    // Must follow the two setChecked() calls, as the style is chosen from isChecked().
    for (QPushButton *b : {m_segPerioada, m_segZile})
        b->setStyleSheet(b->isChecked()
                             ? AppTheme::css(QStringLiteral("QPushButton { background: {primary}; color: white; border: 1px solid {primary}; padding: 6px 14px; }"))
                             : AppTheme::css(QStringLiteral("QPushButton { background: white; color: {primary}; border: 1px solid {primary}; padding: 6px 14px; }")));
    m_panouPerioada->setVisible(perioada);
    m_panouZile->setVisible(!perioada);
    m_perioadaBtn->setText(m_start && m_stop ? CA::textPerioada(*m_start, *m_stop)
                                             : QStringLiteral("Alege perioada (de la – până la)"));
    // Step 3.
    m_sumar->setText(sumar());
    m_inapoi->setVisible(m_pas > 0);
    m_continua->setVisible(m_pas < 2);
    // Each handler that can change the answer ends in refresh(), which is what keeps this button
    // in step with the choices.
    m_continua->setEnabled(_potContinua());
    m_continua->setDefault(m_pas < 2);
    m_completeaza->setVisible(m_pas == 2);
    m_completeaza->setEnabled(!m_saving);
    m_completeaza->setText(m_saving ? QStringLiteral("Se salvează…") : QStringLiteral("Completează condica"));
}

// The current step and the mode alone do not count as changes. The reason is compared with the
// first entry of CA::motive(), so the initial m_tip has to equal that entry for an untouched
// wizard to count as unchanged.
bool WizardCompletareScreen::hasUnsavedChanges() const
{
    return !m_saved
           && (!m_selectate.isEmpty() || m_start || m_stop || !m_zile.isEmpty() || m_tip != CA::motive().first().tip
               || !m_nrDoc->text().isEmpty() || !m_obs->toPlainText().isEmpty());
}

QCoro::Task<void> WizardCompletareScreen::_salveaza()
{
    // Blocks a second request while one is running. The flag is set before the first suspension
    // point, so no other call can slip in between.
    if (m_saving)
        co_return;
    m_saving = true;
    refresh();
    const bool perioada = m_mod == QLatin1String("perioada");
    // Only the active mode's values are filled. With three separate days, start and stop stay
    // without a value and zile holds three strings; in period mode zile is the one without a
    // value.
    std::optional<QString> start, stop;
    std::optional<QStringList> zile;
    if (perioada) {
        start = m_start ? m_start->toString(CA::fmtApi) : QString();
        stop = m_stop ? m_stop->toString(CA::fmtApi) : QString();
    } else {
        QStringList z;
        for (const QDate &d : m_zile)
            z << d.toString(CA::fmtApi);
        zile = z;
    }
    // Everything the request needs is copied into locals, so the [=] lambda captures neither this
    // nor any member. Edits made while the request runs therefore do not alter it.
    ApiService *api = &m_ctx.api();
    const QStringList cnps = m_selectate;
    const qint64 an = m_an;
    const QString mod = m_mod;
    const QString tip = m_tip;
    const QString motivare = m_obs->toPlainText().trimmed();
    const QString nrDoc = m_nrDoc->text().trimmed();
    auto task = LatestRequest::guard(this, nullptr, [=] {
        return Condica::Api(*api).secMotivariBulk(cnps, start, stop, an, mod, motivare, nrDoc, tip, zile);
    });
    const auto r = co_await std::move(task);
    // Without a result the coroutine ends before touching any member, and r must not be
    // dereferenced past this point otherwise.
    if (!r)
        co_return;
    // Cleared before refresh() runs in the failure branch, so that the button is enabled and gets
    // its usual text back for another try. The choices are not touched.
    m_saving = false;
    if (!r->ok()) {
        m_bar->showError(r->failure);
        refresh();
        co_return;
    }
    // The page closes handing back the count; the screen below tells it.
    m_saved = true;
    // The value travels as a qint64 inside the QVariant, so the receiver should read it as that
    // type and not as a bool.
    Router::instance()->popWith(QVariant::fromValue<qint64>(*r->value));
}
