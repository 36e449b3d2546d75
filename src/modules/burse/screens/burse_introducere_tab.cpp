/*
 * Runs the tab in which a month is opened and its scholarships are filtered, ticked and changed in
 * bulk. What it shows lives in the shared BurseState: the rows, the ticked ids, the month, both
 * filters and the month's working days. Handlers change that state and call refresh(), which
 * redraws the whole tab from it, or load(), when other rows are needed; a change announced by
 * introChanged ends in refresh() too. The model holds no rows, just positions in the state's list.
 * The actions share one course: check the session and the input, ask the user where needed, then
 * send a body built on the unit's.
 */
#include "modules/burse/screens/burse_introducere_tab.h"

#include "core/clock.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/screens/burse_acorda_dialog.h"
#include "modules/burse/screens/burse_acordate_tab.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QStringList introColumns{QStringLiteral("Nr."),          QStringLiteral("Nume și prenume"),
                               QStringLiteral("CNP"),          QStringLiteral("Clasă"),
                               QStringLiteral("Tip bursă"),    QStringLiteral("Zile"),
                               QStringLiteral("Valoare (lei)")};

// A QSet has no fixed order, so the ids are sorted: a selection of 12, 3 and 7 is sent as 3, 7,
// 12, and the same ticks give the same body.
json::array idsOf(const QSet<qint64> &sel)
{
    QList<qint64> ids(sel.begin(), sel.end());
    std::sort(ids.begin(), ids.end());
    json::array a;
    for (qint64 id : ids)
        a.push_back(id);
    return a;
}

// A number the server sent, as text ("21", "3.5"); "0" when missing.
QString shownNumber(const json::object &o, std::string_view key) { return jr::text(o, key, QStringLiteral("0")); }

// For counts put into messages: a missing or unreadable value, or one that wholeOf() can't turn
// into a whole number, counts as 0 and the sentence still reads well.
qint64 countOf(const json::object &o, std::string_view key)
{
    const std::optional<double> d = jr::numberOpt(jr::member(o, key));
    return d ? jr::wholeOf(*d).value_or(0) : 0;
}

// Without a role the button keeps the default look and gets a white icon; with a role the icon
// takes the primary colour. A button that needs both a role and a white icon can't come from here.
QPushButton *button(const QString &name, const QString &icon, const QString &text, const char *role = nullptr)
{
    auto *b = new QPushButton(Icons::icon(icon, role ? AppTheme::primary : AppTheme::white, 18), text);
    b->setObjectName(name);
    if (role)
        AppTheme::setRole(b, role);
    return b;
}

} // namespace

// The state is taken non-const because setData() writes the ticks straight into it.
IntroModel::IntroModel(BurseState &state, QObject *parent)
    : ShownRowsModel(parent)
    , m_state(state)
{}

// A table's cells have no children, so a valid parent gets 0 columns, as Qt asks of flat models.
int IntroModel::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(introColumns.size()); }

QVariant IntroModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section >= introColumns.size())
        return {};
    // The leading spaces keep the text clear of the tick box that placeHeadingTick() lays over
    // this heading.
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("      Nr.") : introColumns.at(section);
    if (role == Qt::TextAlignmentRole && section >= 5)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags IntroModel::flags(const QModelIndex &index) const
{
    // Without the checkable flag the view would draw the tick but ignore clicks on it, and
    // setData() would not be called.
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant IntroModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    // Two steps from row to record: with m_shown holding 4 and 9, row 1 reads the state's record
    // 9. The positions are valid just for the list they were computed from, so a new list of rows
    // needs a new setShown().
    const json::object &r = m_state.intro.at(m_shown.at(index.row()));
    // A value set by hand is marked twice in the last column, by the warning colour and by "(m)"
    // after the amount.
    const bool manual = jr::text(r, "valid_corectie_manuala") == QStringLiteral("1");
    switch (role) {
    case Qt::CheckStateRole:
        // Other columns must return an empty value here; any valid state would make the view draw
        // a tick box in them too.
        if (index.column() == 0)
            return m_state.selIntro.contains(Burse::recordId(r)) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return index.column() >= 5 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (index.column() == 1 || index.column() == 6) {
            QFont f;
            f.setWeight(index.column() == 1 ? QFont::DemiBold : QFont::Bold);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        if (index.column() == 6)
            return manual ? AppTheme::warningDark : AppTheme::success;
        return {};
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            // The place in the filtered list, counted from 1; the same record gets another number
            // under another filter.
            return index.row() + 1;
        case 1:
            return Burse::elevNume(r);
        case 2:
            return jr::text(r, "cnp");
        case 3:
            return jr::text(r, "clasa_eticheta", QStringLiteral("—"));
        case 4:
            return jr::text(r, "tip_bursa", QStringLiteral("—"));
        case 5:
            return jr::text(r, "numar_zile", QStringLiteral("-"));
        case 6:
            return Burse::lei(Burse::amount(r, "valoare")) + (manual ? QStringLiteral("  (m)") : QString());
        }
        return {};
    default:
        return {};
    }
}

bool IntroModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= m_shown.size())
        return false;
    // The tick is kept by record id and not by row, so it stays with its record when a filter
    // moves or hides the row.
    const qint64 id = Burse::recordId(m_state.intro.at(m_shown.at(index.row())));
    if (value.toInt() == Qt::Checked)
        m_state.selIntro.insert(id);
    else
        m_state.selIntro.remove(id);
    // The order matters: selectionEdited runs the tab's refresh(), which gives the model its rows
    // anew, so the index is used for the last time before that.
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT selectionEdited();
    return true;
}

IntroducereTab::IntroducereTab(BurseScreen &screen)
    : BurseTab(screen, QStringLiteral("burseTabIntroducere"))
    , m_model(new IntroModel(screen.state(), this))
{
    auto *root = Layouts::vbox(this, {0, 0, 0, 0});
    // Page 0 is the invitation to add a year, page 1 the working content. refresh() switches by
    // these numbers, so the pages must be added in this order.
    m_pages = new QStackedWidget;
    root->addWidget(m_pages);
    {
        // A unit without years begins here.
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addWidget(BurseScreen::_info(QStringLiteral("Nu există ani configurați."), QStringLiteral("introFaraAni")));
        QPushButton *an = button(QStringLiteral("introAdaugaAnPrim"), QStringLiteral("calendar"),
                                 QStringLiteral("Adaugă an"), "secondary");
        connect(an, &QPushButton::clicked, this, [this] { _adaugaAn(); });
        l->addWidget(an, 0, Qt::AlignHCenter);
        l->addStretch();
        m_pages->addWidget(w);
    }
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {12, 10, 12, 6}, 8);

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("introPanel"));
    // The rule names the panel because QLabel is a QFrame as well: a bare QFrame rule would put a
    // border around the labels inside.
    panel->setStyleSheet(AppTheme::css(QStringLiteral(
        "QFrame#introPanel { background: {warningTint}; border: 1px solid {warningSoft}; border-radius: 6px; }")));
    auto *pl = Layouts::vbox(panel, {12, 8, 12, 8});
    auto *ptitle = new QHBoxLayout;
    auto *lock = Icons::label(QStringLiteral("lock"), AppTheme::warningDark, 18);
    ptitle->addWidget(lock);
    ptitle->addWidget(plainLabel(QStringLiteral("DESCHIDERE luni & ani calendaristici"),
                                 AppTheme::css(QStringLiteral("color: {warningDark}; font-weight: bold;"))));
    ptitle->addStretch();
    pl->addLayout(ptitle);
    auto *prow = new QWidget;
    auto *flow = new FlowLayout(prow, 8);
    QLabel *lunaLabel = plainLabel(QStringLiteral("Luna:"), QStringLiteral("font-weight: bold;"));
    flow->addWidget(lunaLabel);
    m_luna = BurseUi::combo(QStringLiteral("introLuna"), QStringLiteral("Luna"));
    // Entry 0 is month 1 and so on up to 11 for month 12; refresh() relies on this when it selects
    // lunaIntro - 1.
    for (int m = 1; m <= 12; ++m)
        m_luna->addItem(Burse::numeLuna(m), m);
    lunaLabel->setBuddy(m_luna);
    flow->addWidget(m_luna);
    // Takes free text. deschideTask() and recalcTask() pass it through Burse::days() before
    // anything is sent.
    m_zile = new QLineEdit;
    m_zile->setObjectName(QStringLiteral("introZile"));
    m_zile->setPlaceholderText(QStringLiteral("Zile lucrătoare"));
    m_zile->setAccessibleName(QStringLiteral("Zile lucrătoare"));
    m_zile->setFixedWidth(130);
    m_zile->setMinimumHeight(34);
    flow->addWidget(m_zile);
    m_chip = plainLabel(QString(), QString(), QStringLiteral("introChip"));
    flow->addWidget(m_chip);
    m_recalc = button(QStringLiteral("introRecalc"), QStringLiteral("chart"), QStringLiteral("Recalculează zilele"));
    m_deschide = button(QStringLiteral("introDeschide"), QStringLiteral("calendar"), QStringLiteral("Deschide luna"));
    QPushButton *an = button(QStringLiteral("introAdaugaAn"), QStringLiteral("calendar"), QStringLiteral("Adaugă an"), "secondary");
    flow->addWidget(m_recalc);
    flow->addWidget(m_deschide);
    flow->addWidget(an);
    pl->addWidget(prow);
    cl->addWidget(panel);
    // activated comes from the user's choice alone, not from setCurrentIndex(). With
    // currentIndexChanged, refresh() would set off chooseMonth(), which calls refresh() and loads
    // again. The two filters below depend on the same difference.
    connect(m_luna, &QComboBox::activated, this, [this](int i) { chooseMonth(m_luna->itemData(i).toInt()); });
    connect(m_recalc, &QPushButton::clicked, this, [this] { _recalcLuna(); });
    connect(m_deschide, &QPushButton::clicked, this, [this] { _deschideLuna(); });
    connect(an, &QPushButton::clicked, this, [this] { _adaugaAn(); });

    auto *frow = new QWidget;
    auto *ff = new FlowLayout(frow, 8);
    m_tip = BurseUi::combo(QStringLiteral("introTip"), QStringLiteral("Tip bursă"));
    m_clasa = BurseUi::combo(QStringLiteral("introClasa"), QStringLiteral("Clasă"));
    ff->addWidget(m_tip);
    ff->addWidget(m_clasa);
    m_selectTot = new QPushButton(QStringLiteral("Selectează tot (filtrat)"));
    m_selectTot->setObjectName(QStringLiteral("introSelectTot"));
    AppTheme::setRole(m_selectTot, "text");
    ff->addWidget(m_selectTot);
    QPushButton *adauga = button(QStringLiteral("introAdaugaBursier"), QStringLiteral("person"),
                                 QStringLiteral("Adaugă bursier"), "secondary");
    ff->addWidget(adauga);
    m_bulkZile = button(QStringLiteral("introBulkZile"), QStringLiteral("calendar"), QString(), "secondary");
    m_bulkValoare = button(QStringLiteral("introBulkValoare"), QStringLiteral("savings"), QString(), "secondary");
    // Built by hand, as button() would give a button with a role a primary coloured icon, and this
    // one has a white icon on the danger role.
    m_bulkSterge = new QPushButton(Icons::icon(QStringLiteral("cancel"), AppTheme::white, 18), QString());
    m_bulkSterge->setObjectName(QStringLiteral("introBulkSterge"));
    AppTheme::setRole(m_bulkSterge, "danger");
    ff->addWidget(m_bulkZile);
    ff->addWidget(m_bulkValoare);
    ff->addWidget(m_bulkSterge);
    cl->addWidget(frow);
    connect(m_tip, &QComboBox::activated, this, [this](int i) {
        const QVariant v = m_tip->itemData(i);
        // "Toate tipurile" carries no data, so choosing it clears the filter.
        m_state.tipIntro = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
        refresh();
    });
    connect(m_clasa, &QComboBox::activated, this, [this](int i) {
        // Class entries have no data, so the position decides: entry 0 stands for all classes, the
        // others filter by their text.
        m_state.clasaIntro = i > 0 ? std::optional<QString>(m_clasa->itemText(i)) : std::nullopt;
        refresh();
    });
    connect(m_selectTot, &QPushButton::clicked, this, &IntroducereTab::selectAllShown);
    connect(adauga, &QPushButton::clicked, this, [this] { _adaugaBursa(); });
    connect(m_bulkZile, &QPushButton::clicked, this, [this] { _bulkSetZile(); });
    connect(m_bulkValoare, &QPushButton::clicked, this, [this] { _bulkValoare(); });
    connect(m_bulkSterge, &QPushButton::clicked, this, [this] { _bulkSterge(); });

    m_summary = BurseUi::band(QStringLiteral("introSummary"));
    cl->addWidget(m_summary);

    // The order is again a contract with refresh(): 0 loading, 1 table, 2 nothing to show.
    m_body = new QStackedWidget;
    m_body->addWidget(BurseUi::loadingPage());
    m_table = new QTableView;
    BurseUi::setupTable(m_table, QStringLiteral("introTable"));
    m_table->setModel(m_model);
    // The spare width belongs to the name column, which fitNameColumn() widens; a stretched last
    // section would take it first.
    m_table->horizontalHeader()->setStretchLastSection(false);
    // QHeaderView offers no tick box, so this one is a child widget laid over the first heading.
    // The view's layout knows nothing of it, and it has to be moved by hand whenever the header or
    // a section changes size.
    m_heading = new QCheckBox(m_table->horizontalHeader());
    m_heading->setObjectName(QStringLiteral("introHeadingTick"));
    m_heading->setAccessibleName(QStringLiteral("Toate rândurile afișate"));
    // Needed for the partly selected state. A click also steps the box through its own three
    // states, but toggleHeading() ends in refresh(), which sets the state again from the ticks.
    m_heading->setTristate(true);
    connect(m_heading, &QCheckBox::clicked, this, &IntroducereTab::toggleHeading);
    m_table->horizontalHeader()->installEventFilter(this);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, &IntroducereTab::placeHeadingTick);
    m_body->addWidget(m_table);
    {
        auto *w = BurseScreen::_info(QStringLiteral("Nicio bursă în această lună.\n\nDeschide luna (copiază automat din "
                                                    "luna precedentă) sau adaugă bursieri manual."),
                                     QStringLiteral("introNicioBursa"));
        m_body->addWidget(w);
    }
    cl->addWidget(m_body, 1);
    m_pages->addWidget(content);

    // A single tick changes the count, the total of selected rows, the bulk buttons and the
    // heading's state, so the whole tab is redrawn.
    connect(m_model, &IntroModel::selectionEdited, this, &IntroducereTab::refresh);
    connect(&m_state, &BurseState::introChanged, this, &IntroducereTab::refresh);
    resetWithYear(m_state.loadingIntro);
    refresh();
}

// Follows the header's width and its first showing, when the sizes become real. The events are
// just watched and go on to the header.
bool IntroducereTab::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_table->horizontalHeader() && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
        fitNameColumn();
        placeHeadingTick();
    }
    return QWidget::eventFilter(o, e);
}

void IntroducereTab::fitNameColumn()
{
    QHeaderView *h = m_table->horizontalHeader();
    // With a viewport of 900 and columns of 760 together, the name column grows by 140. With
    // nothing to spare it stays as it is, and the table scrolls sideways. The column is never
    // narrowed here.
    const int spare = m_table->viewport()->width() - h->length();
    if (spare > 0)
        h->resizeSection(1, h->sectionSize(1) + spare);
}

void IntroducereTab::placeHeadingTick()
{
    QHeaderView *h = m_table->horizontalHeader();
    const QSize s = m_heading->sizeHint();
    // Four pixels in from the first section's left edge and centred in height: in a header 30
    // high, a box of 16 sits at 7.
    m_heading->setGeometry(h->sectionViewportPosition(0) + 4, (h->height() - s.height()) / 2, s.width(), s.height());
}

QString IntroducereTab::summary() const { return m_summary->text(); }
QString IntroducereTab::statusChip() const { return m_chip->text(); }
Qt::CheckState IntroducereTab::headingState() const { return m_heading->checkState(); }

// Redraws everything from the state and asks the server nothing, so it can be called after any
// change. The typed number of days is left alone, because a tick or a filter must not wipe what
// the user is typing.
void IntroducereTab::refresh()
{
    // The way out without a year comes first, as the summary below reads *idAnul.
    if (!m_state.idAnul) {
        m_pages->setCurrentIndex(0);
        return;
    }
    m_pages->setCurrentIndex(1);
    m_filling = true;
    m_luna->setCurrentIndex(m_state.lunaIntro - 1);
    // A month counts as open when its working days are known. That one fact chooses between the
    // two buttons: recalculate for an open month, open for the others.
    const bool open = m_state.zileLucratoare.has_value();
    m_chip->setText(open ? QStringLiteral("Lună deschisă · ")
                               + FormatRo::count(*m_state.zileLucratoare, QStringLiteral("zi"), QStringLiteral("zile"))
                         : QStringLiteral("Lună neînchisă"));
    m_chip->setStyleSheet(AppTheme::css(open ? QStringLiteral("background: {successTintStrong}; color: {successDark};"
                                                              " padding: 4px 10px; border-radius: 12px;")
                                             : QStringLiteral("background: {surfaceGrey}; color: {textBody};"
                                                              " padding: 4px 10px; border-radius: 12px;")));
    m_recalc->setVisible(open);
    m_deschide->setVisible(!open);

    // Both lists are rebuilt from the month's own rows, so they offer types and classes that occur
    // in it, and the chosen filter is then looked up again by id or by text.
    m_tip->clear();
    m_tip->addItem(QStringLiteral("Toate tipurile"));
    for (const Burse::TypeOption &o : Burse::typeOptions(m_state.intro))
        m_tip->addItem(o.name, o.id);
    m_tip->setCurrentIndex(m_state.tipIntro ? qMax(0, m_tip->findData(*m_state.tipIntro)) : 0);
    m_clasa->clear();
    m_clasa->addItem(QStringLiteral("Toate clasele"));
    m_clasa->addItems(Burse::classOptions(m_state.intro));
    m_clasa->setCurrentIndex(m_state.clasaIntro ? qMax(0, m_clasa->findText(*m_state.clasaIntro)) : 0);
    m_filling = false;

    QList<int> shown = Burse::filtered(m_state.intro, Burse::IntroFilter{m_state.tipIntro, m_state.clasaIntro});
    // Counts every tick, also those on rows the filter hides. The bulk actions send the same full
    // set, so the number on their buttons is the number of records they work on, while the count
    // and total in the summary cover the filtered rows.
    const qsizetype k = m_state.selIntro.size();
    m_selectTot->setEnabled(!shown.isEmpty());
    m_bulkZile->setText(QStringLiteral("Zile (%1)").arg(k));
    m_bulkValoare->setText(QStringLiteral("Valoare (%1)").arg(k));
    m_bulkSterge->setText(QStringLiteral("Șterge (%1)").arg(k));
    for (QPushButton *b : {m_bulkZile, m_bulkValoare, m_bulkSterge})
        b->setVisible(k > 0);
    m_summary->setText(QStringLiteral("%1 în %2 %3  •  Total: %4 lei  •  selectați: %5")
                           .arg(FormatRo::count(shown.size(), QStringLiteral("bursă"), QStringLiteral("burse")))
                           .arg(Burse::numeLuna(m_state.lunaIntro))
                           .arg(*m_state.idAnul)
                           .arg(Burse::lei(Burse::total(m_state.intro, shown)))
                           .arg(k));
    const int on = Burse::selectedShown(m_state.selIntro, m_state.intro, shown);
    // Zero is tested first, so an empty list gives unticked and not ticked, although 0 equals its
    // size. Of 3 rows shown, 0 ticked gives unticked, 2 partly ticked and 3 ticked.
    m_heading->setCheckState(on == 0 ? Qt::Unchecked : on == shown.size() ? Qt::Checked : Qt::PartiallyChecked);
    m_heading->setEnabled(!shown.isEmpty());
    // Loading goes before the rest: the former rows may still be in the state, and the page hides
    // them until the new ones arrive.
    m_body->setCurrentIndex(m_state.loadingIntro ? 0 : shown.isEmpty() ? 2 : 1);
    // The list is moved away here, so whatever reads it has to stay above. The column widths are
    // computed after it, from the new rows.
    m_model->setShown(std::move(shown));
    // Every column as wide as its content, the name taking what is left; a
    // narrow window scrolls sideways.
    m_table->resizeColumnsToContents();
    // Has to follow the resize to contents, which would undo the widened name column.
    fitNameColumn();
    placeHeadingTick();
}

void IntroducereTab::selectAllShown()
{
    Burse::toggleAllShown(m_state.selIntro, m_state.intro, shown());
    refresh();
}

void IntroducereTab::toggleHeading() { selectAllShown(); }

// The ticks are dropped because their ids belong to the rows of the month being left. refresh()
// shows the new month at once, before load() brings its rows.
void IntroducereTab::chooseMonth(int luna)
{
    m_state.lunaIntro = qBound(1, luna, 12);
    m_state.selIntro.clear();
    refresh();
    load();
}

QCoro::Task<void> IntroducereTab::loadTask()
{
    if (!m_screen.session() || !m_state.idAnul)
        co_return;
    // Each reload starts without ticks, so no id stays selected after its row has gone.
    m_state.selIntro.clear();
    // Copied by value into the request, which then asks for this month even if the state moves on
    // to another.
    const qint64 luna = m_state.lunaIntro;
    // The latest month asked for wins: the rows shown belong to the month shown.
    auto load = loadYear(
        m_state.loadingIntro, &BurseState::introChanged, QStringLiteral("Eroare: "), LatestRequest::Texts::KeepPrefix,
        [luna](Burse::Api api, Scope at) { return api.get(QStringLiteral("lista"), at.unit, at.county, at.an, luna); },
        [this](const json::object &v) {
            m_state.intro = rowsOf(v, "burse");
            const json::value *z = jr::member(v, "zile_lucratoare");
            // A missing or null value means that the month isn't open; otherwise 21.0 becomes 21
            // and the tab offers the recalculation.
            const std::optional<double> d = z && !z->is_null() ? jr::numberOpt(z) : std::nullopt;
            m_state.zileLucratoare = d ? std::optional<int>(int(*d)) : std::nullopt;
            // The input is filled here and not in refresh(), so it takes the server's number once
            // per load and keeps the user's edits in between.
            m_zile->setText(m_state.zileLucratoare ? QString::number(*m_state.zileLucratoare) : QString());
        });
    co_await std::move(load);
}

QCoro::Task<void> IntroducereTab::adaugaAnTask()
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s)
        co_return;
    // Offers the year after the chosen one, or the year after today's when the unit has none: with
    // 2025 chosen, 2026.
    const qint64 prefill = m_state.idAnul ? *m_state.idAnul + 1 : Clock::today().year() + 1;
    const std::optional<QString> typed =
        Dialogs::askText(this, QStringLiteral("burseAdaugaAn"), QStringLiteral("Adaugă an calendaristic"),
                         QStringLiteral("Anul (ex. 2026)"), QString::number(prefill), QStringLiteral("Adaugă"));
    if (!typed)
        co_return;
    bool ok = false;
    const qint64 an = typed->trimmed().toLongLong(&ok);
    if (!ok)
        co_return;
    // Text that isn't a number has already ended the task; this refuses numbers that are no
    // acceptable year.
    if (!Burse::validYear(an)) {
        m_screen._snack(QStringLiteral("An invalid."));
        co_return;
    }
    json::object body = BurseUi::unitBody(*s);
    body["id_anul"] = an;
    auto request = post(QStringLiteral("an_add"), body, QStringLiteral("Eroare: "));
    const std::optional<json::object> r = co_await std::move(request);
    // The year joins the local list only once an answer has come; without one the state is left
    // untouched.
    if (!r)
        co_return;
    const bool known = std::any_of(m_state.ani.begin(), m_state.ani.end(),
                                   [an](const json::object &a) { return jr::toInt(a, "id_anul") == an; });
    // The year may already be in the list, and it must not be offered twice.
    if (!known) {
        json::object entry;
        entry["id_anul"] = an;
        m_state.ani.prepend(entry);
    }
    // The new year goes through the header's reset, so no tab keeps rows of the year before.
    m_screen.chooseYear(an);
    m_screen._snack(QStringLiteral("An adăugat. Acum deschide o lună."), true);
    load();
    Q_EMIT actionFinished();
}

QCoro::Task<void> IntroducereTab::deschideTask()
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    const std::optional<int> zile = Burse::days(m_zile->text());
    if (!zile) {
        m_screen._snack(QStringLiteral("Introdu zilele lucrătoare (1..31)."));
        co_return;
    }
    // Read once, so the question and the body name the same month.
    const int luna = m_state.lunaIntro;
    QString q = QStringLiteral("Deschizi luna %1 %2 cu %3?\n\nSe vor copia automat bursierii din luna "
                               "precedentă (la maxim).")
                    .arg(Burse::numeLuna(luna))
                    .arg(*m_state.idAnul)
                    .arg(FormatRo::count(*zile, QStringLiteral("zi lucrătoare"), QStringLiteral("zile lucrătoare")));
    // A notice for the user alone: the body below is built alike for every month and holds no mark
    // for the promotion.
    if (luna == 9)
        q += QStringLiteral("\n\n⚠️ Fiind septembrie, se va aplica PROMOVAREA (clasa+1, absolvenții ies).");
    if (!m_screen._confirm(q))
        co_return;
    json::object body = BurseUi::unitBody(*s);
    body["id_anul"] = *m_state.idAnul;
    body["id_luna_anul"] = luna;
    body["zile_lucratoare"] = *zile;
    // The message is made from the answer: 42 copied gives "Bursieri copiați: 42.", and the
    // sentence about the promotion is added when the answer holds a "promovare" object.
    auto sent = command(QStringLiteral("luna_deschide"), body, QStringLiteral("Eroare deschidere lună: "), [](const json::object &r) {
        QString msg = QStringLiteral("Lună deschisă. Bursieri copiați: %1.").arg(countOf(r, "copiati"));
        if (const json::object *p = jr::objectAt(r, "promovare"))
            msg += QStringLiteral(" Promovați: %1, absolvenți ieșiți: %2.").arg(countOf(*p, "promovati")).arg(countOf(*p, "absolventi"));
        return msg;
    });
    co_await std::move(sent);
}

// The counterpart of deschideTask() for a month already open: the same checks and the same body
// fields under another command. refresh() shows its button only while the month has its days.
QCoro::Task<void> IntroducereTab::recalcTask()
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    const std::optional<int> zile = Burse::days(m_zile->text());
    if (!zile) {
        m_screen._snack(QStringLiteral("Zile invalide (1..31)."));
        co_return;
    }
    const int luna = m_state.lunaIntro;
    const QString q = QStringLiteral("Corectezi zilele lucrătoare la %1 pentru %2 %3 și recalculezi valorile?\n\n"
                                     "(Bursele cu valoare manuală NU se modifică.)")
                          .arg(*zile)
                          .arg(Burse::numeLuna(luna))
                          .arg(*m_state.idAnul);
    if (!m_screen._confirm(q))
        co_return;
    json::object body = BurseUi::unitBody(*s);
    body["id_anul"] = *m_state.idAnul;
    body["id_luna_anul"] = luna;
    body["zile_lucratoare"] = *zile;
    auto sent = command(QStringLiteral("luna_recalc"), body, QStringLiteral("Eroare: "), [](const json::object &r) {
        // Shown as the server sent them, not rounded: 20 and 21 with 35 records give "Zile: 20 →
        // 21. Recalculate: 35."
        return QStringLiteral("Zile: %1 → %2. Recalculate: %3.")
            .arg(shownNumber(r, "zile_vechi"), shownNumber(r, "zile_nou"), shownNumber(r, "recalculate"));
    });
    co_await std::move(sent);
}

// The common gate of the three bulk actions: they go on only with a session and at least one tick,
// so none of them sends an empty list of ids.
std::optional<UserSession> IntroducereTab::forSelection()
{
    const std::optional<UserSession> s = m_screen.session();
    if (s && !m_state.selIntro.isEmpty())
        return s;
    m_screen._snack(QStringLiteral("Selectează cel puțin un elev."));
    return std::nullopt;
}

QCoro::Task<void> IntroducereTab::bulkZileTask()
{
    const std::optional<UserSession> s = forSelection();
    if (!s)
        co_return;
    const qsizetype k = m_state.selIntro.size();
    const std::optional<QString> typed = Dialogs::askText(this, QStringLiteral("burseZileDialog"),
                                                          QStringLiteral("Zile de școlarizare — %1 selectați").arg(k),
                                                          QStringLiteral("Număr zile"), QString(), QStringLiteral("Aplică"));
    if (!typed)
        co_return;
    bool ok = false;
    const int zile = typed->trimmed().toInt(&ok);
    if (!ok)
        co_return;
    // The number goes back to text so that the same Burse::days() rule as for the month applies: "
    // 07 " is read as 7 and passes, 32 is refused.
    if (!Burse::days(QString::number(zile))) {
        m_screen._snack(QStringLiteral("Zile invalide (1..31)."));
        co_return;
    }
    json::object body = BurseUi::unitBody(*s);
    body["ids"] = idsOf(m_state.selIntro);
    body["zile"] = zile;
    auto sent = command(QStringLiteral("burse_set_zile"), body, QStringLiteral("Zile actualizate + valoare recalculată."));
    co_await std::move(sent);
}

QCoro::Task<void> IntroducereTab::bulkValoareTask()
{
    const std::optional<UserSession> s = forSelection();
    if (!s)
        co_return;
    const qsizetype k = m_state.selIntro.size();
    const std::optional<QString> typed =
        Dialogs::askText(this, QStringLiteral("burseValoareDialog"), QStringLiteral("Valoare manuală — %1 selectați").arg(k),
                         QStringLiteral("Valoare (lei)"), QString(), QStringLiteral("Aplică"),
                         QStringLiteral("Se marchează „corecție manuală\" — valoarea nu se mai recalculează automat."));
    // Cancelling and leaving the field empty both mean that no value is set, and end without a
    // message; text that can't be read as a value gets one.
    if (!typed || typed->trimmed().isEmpty())
        co_return;
    const std::optional<double> v = Burse::manualValue(*typed);
    if (!v) {
        m_screen._snack(QStringLiteral("Valoare invalidă."));
        co_return;
    }
    json::object body = BurseUi::unitBody(*s);
    body["ids"] = idsOf(m_state.selIntro);
    body["valoare"] = *v;
    auto sent = command(QStringLiteral("burse_set_valoare"), body, QStringLiteral("Valoare manuală setată."));
    co_await std::move(sent);
}

QCoro::Task<void> IntroducereTab::bulkStergeTask()
{
    const std::optional<UserSession> s = forSelection();
    if (!s)
        co_return;
    // The month is named for the user's sake; apart from the unit's fields the body carries just
    // the ids, which decide what is deleted.
    const QString q = QStringLiteral("Ștergi %1 din luna %2? Acțiunea nu poate fi anulată.")
                          .arg(FormatRo::count(m_state.selIntro.size(), QStringLiteral("bursă"), QStringLiteral("burse")),
                               Burse::numeLuna(m_state.lunaIntro));
    if (!m_screen._confirm(q))
        co_return;
    json::object body = BurseUi::unitBody(*s);
    body["ids"] = idsOf(m_state.selIntro);
    auto sent = command(QStringLiteral("burse_sterge"), body, QStringLiteral("Șters."));
    co_await std::move(sent);
}

QCoro::Task<void> IntroducereTab::adaugaBursaTask()
{
    if (!m_screen.session() || !m_state.idAnul)
        co_return;
    auto *d = new AcordaDialog(m_screen.ctx(), *m_state.idAnul, m_state.lunaIntro, m_state.tipBurse, m_state.banci, this);
    auto shown = BurseUi::runOwnDialog(this, d);
    const std::optional<int> result = co_await std::move(shown);
    // An empty result never equals Accepted, so the rows are loaded again only when the dialog was
    // confirmed.
    if (result == QDialog::Accepted)
        load();
}
