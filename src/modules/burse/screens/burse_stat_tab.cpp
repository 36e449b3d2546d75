#include "modules/burse/screens/burse_stat_tab.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "core/text/list_filter_release.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_rows_model.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_widgets.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_unitate_dialog.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/list_model_rows.h"
#include "ui/widgets/search_index_sizes.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <vector>

// The statement's table: what the fit of its rows needs of the view, the
// options its cells are measured with and a count of the changes (font,
// style, locale) after which they measure anew.
class StatRowsTable : public MeasuredTable {
public:
    int looks() const { return m_looks; }
    std::function<void()> onLooks; // after such a change, once the view has taken it
    // Rows changed height while the header was quiet: laid out and painted again from the first.
    void rowsResized() { rowResized(0, 0, 0); }

protected:
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LocaleChange:
        case QEvent::Polish:
            ++m_looks;
            if (onLooks)
                onLooks();
            break;
        default:
            break;
        }
        return MeasuredTable::event(e);
    }

private:
    int m_looks = 0;
};

namespace {
// The statement's columns: the description is the one whose texts wrap.
constexpr int kDescription = 4;
} // namespace

// The statement's cells: sizes remembered as the search re-filters, and
// only the description wrapping (to three lines at most, the rows' limit);
// the other texts keep to one line.
class StatCells : public SizeHintMemo {
public:
    using SizeHintMemo::SizeHintMemo;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        SizeHintMemo::initStyleOption(option, index);
        if (index.column() != kDescription)
            option->features &= ~QStyleOptionViewItem::WrapText;
    }
};

StatTab::StatTab(BurseScreen &screen)
    : BurseTab(screen, QStringLiteral("burseTabStat"))
{
    m_model =
        new RowsTableModel({{QStringLiteral("Nr."), "", RowColumn::Position},
                            {QStringLiteral("Nume și prenume"), "nume_prenume", RowColumn::Text, QStringLiteral("—"), true},
                            {QStringLiteral("Clasă"), "clasa"},
                            {QStringLiteral("CNP"), "cnp"},
                            {QStringLiteral("Descriere"), "descriere", RowColumn::Text, QString(), false, QColor(), 3},
                            {QStringLiteral("Valoare"), "valoare", RowColumn::Amount, QString(), true, AppTheme::success}},
                           &m_state.stat, this);
    statePages(QStringLiteral("statFaraAni"));
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {12, 10, 12, 6}, 8);
    auto *bar = new QWidget;
    auto *bl = new FlowLayout(bar, 8);
    QLabel *lunaLabel = plainLabel(QStringLiteral("Luna:"), QStringLiteral("font-weight: bold;"));
    bl->addWidget(lunaLabel);
    m_luna = BurseUi::combo(QStringLiteral("statLuna"), QStringLiteral("Luna"));
    for (int m = 1; m <= 12; ++m)
        m_luna->addItem(Burse::numeLuna(m), m);
    lunaLabel->setBuddy(m_luna);
    connect(m_luna, &QComboBox::activated, this, [this](int i) { chooseMonth(m_luna->itemData(i).toInt()); });
    bl->addWidget(m_luna);
    auto *antet = new QPushButton(Icons::icon(QStringLiteral("school"), AppTheme::primary, 18), QStringLiteral("Editează antet"));
    antet->setObjectName(QStringLiteral("statAntet"));
    AppTheme::setRole(antet, "secondary");
    connect(antet, &QPushButton::clicked, this, &StatTab::_editAntet);
    bl->addWidget(antet);
    m_pdf = new QPushButton(Icons::icon(QStringLiteral("pdf"), AppTheme::error, 18), QStringLiteral("PDF"));
    m_pdf->setObjectName(QStringLiteral("statPdf"));
    AppTheme::setRole(m_pdf, "secondary");
    m_xls = new QPushButton(Icons::icon(QStringLiteral("table"), AppTheme::success, 18), QStringLiteral("Excel"));
    m_xls->setObjectName(QStringLiteral("statXlsx"));
    AppTheme::setRole(m_xls, "secondary");
    connect(m_pdf, &QPushButton::clicked, this, [this] { _exportStat(QStringLiteral("pdf")); });
    connect(m_xls, &QPushButton::clicked, this, [this] { _exportStat(QStringLiteral("xlsx")); });
    bl->addWidget(m_pdf);
    bl->addWidget(m_xls);
    cl->addWidget(bar);
    auto *frow = new QWidget;
    auto *fl = new FlowLayout(frow, 8);
    m_search = BurseUi::searchField(QStringLiteral("Caută elev / CNP..."), 220, QStringLiteral("statSearch"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_state.searchStat = t;
        refresh();
    });
    fl->addWidget(m_search);
    m_clasa = BurseUi::combo(QStringLiteral("statClasa"), QStringLiteral("Clasă"));
    connect(m_clasa, &QComboBox::activated, this, [this](int i) {
        m_state.clasaStat = i > 0 ? std::optional<QString>(m_clasa->itemText(i)) : std::nullopt;
        refresh();
    });
    fl->addWidget(m_clasa);
    cl->addWidget(frow);
    m_summary = plainLabel(QString(), QStringLiteral("font-weight: bold;"), QStringLiteral("statSummary"));
    cl->addWidget(m_summary);
    m_body = new QStackedWidget;
    m_table = new StatRowsTable;
    BurseUi::setupTable(m_table, QStringLiteral("statTable"));
    m_table->setModel(m_model);
    // The columns and rows fit the shown lines after every key: each text is measured once per cell width.
    m_cells = new StatCells(m_table);
    m_table->onLooks = [this] { fitRowsLater(); };
    m_table->setWordWrap(true);
    // The rows fit their contents (fitRows), once per change, not on each of the header's own passes.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_fitting)
            fitRowsLater();
    });
    // Long texts wrap to at most three lines.
    m_table->verticalHeader()->setMaximumSectionSize(m_table->fontMetrics().lineSpacing() * 3 + 12);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_body->addWidget(m_table);
    auto *empty = new QWidget;
    auto *el = new QVBoxLayout(empty);
    m_empty = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {grey};")), QStringLiteral("statGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    el->addWidget(m_empty);
    m_body->addWidget(empty);
    cl->addWidget(m_body, 1);
    m_pages->addWidget(content);
    connect(&m_state, &BurseState::statChanged, this, &StatTab::refresh);
    resetWithYear(m_state.loadingStat);
    refresh();
}

QTableView *StatTab::table() const { return m_table; }
const QList<int> &StatTab::shown() const { return m_model->shown(); }
QString StatTab::summary() const { return m_summary->text(); }

StatTab::Built StatTab::indexed(QList<json::object> lines)
{
    Built out;
    out.searched.reserve(lines.size());
    out.description.reserve(lines.size());
    // A month's descriptions are a few texts over and over: each is measured once.
    QHash<QString, int> ids;
    for (const json::object &r : lines) {
        std::optional<QString> name = jr::textOpt(r, "nume_prenume");
        if (name)
            *name = name->toLower();
        out.searched.append({std::move(name), jr::textOpt(r, "cnp"), jr::text(r, "clasa"), Burse::amount(r, "valoare")});
        QString text = jr::text(r, "descriere");
        if (text.trimmed().isEmpty())
            text.clear();
        out.description.append(*ids.insert(text, ids.value(text, int(ids.size()))));
    }
    out.descriptions = int(ids.size());
    out.classes = Burse::classOptions(lines, "clasa");
    out.lines = std::move(lines);
    return out;
}

void StatTab::install(Built built)
{
    ListFilter::releaseElsewhere(std::exchange(m_state.stat, std::move(built.lines)));
    ListFilter::releaseElsewhere(std::exchange(m_searched, std::move(built.searched)));
    m_description = std::move(built.description);
    m_classes = std::move(built.classes);
    m_wrapped = QList<int>(built.descriptions, -1);
    m_indexedFor = m_state.stat.constData();
}

bool StatTab::indexHolds() const
{
    return m_searched.size() == m_state.stat.size() && (m_state.stat.isEmpty() || m_indexedFor == m_state.stat.constData());
}

// Burse::filtered's rule for the statement, over the index.
QList<int> StatTab::filtered() const
{
    const QString q = m_state.searchStat.toLower();
    QList<int> out;
    out.reserve(m_searched.size());
    for (int i = 0; i < m_searched.size(); ++i) {
        const Searched &s = m_searched.at(i);
        if (m_state.clasaStat && s.clasa != *m_state.clasaStat)
            continue;
        if (!q.isEmpty() && !(s.name && s.name->contains(q)) && !(s.cnp && s.cnp->contains(q)))
            continue;
        out << i;
    }
    return out;
}

void StatTab::refresh()
{
    if (showsStatePage(m_state.loadingStat))
        return;
    m_pages->setCurrentIndex(2);
    if (!indexHolds())
        install(indexed(m_state.stat));
    m_luna->setCurrentIndex(m_state.lunaStat - 1);
    const QString clasa = m_state.clasaStat.value_or(QString());
    m_clasa->clear();
    m_clasa->addItem(QStringLiteral("Toate clasele"));
    m_clasa->addItems(m_classes);
    m_clasa->setCurrentIndex(m_state.clasaStat ? qMax(0, m_clasa->findText(clasa)) : 0);
    m_pdf->setEnabled(!m_state.stat.isEmpty());
    m_xls->setEnabled(!m_state.stat.isEmpty());
    QList<int> shown = filtered();
    // Burse::total's sum, in the same order, of the amounts read at the load.
    double total = 0;
    for (int i : shown)
        total += m_searched.at(i).valoare;
    const QString luna = Burse::numeLuna(m_state.lunaStat) + u' ' + QString::number(*m_state.idAnul);
    m_summary->setText(QStringLiteral("%1  •  Total: %2 lei  •  %3")
                           .arg(FormatRo::count(shown.size(), QStringLiteral("elev"), QStringLiteral("elevi")),
                                Burse::lei(total), luna));
    m_empty->setText(QStringLiteral("Niciun stat de plată pentru %1.").arg(luna));
    m_body->setCurrentIndex(shown.isEmpty() ? 1 : 0);
    m_model->setShown(std::move(shown));
    m_fitting = true;
    m_table->resizeColumnsToContents();
    m_table->setColumnWidth(4, qMin(m_table->columnWidth(4), 260));
    m_fitting = false;
    fitRows();
    m_cells->measureAhead();
}

void StatTab::fitRowsLater()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_fitPending = false;
        fitRows();
    });
}

// Each row as tall as the header's fit to its contents makes it: the most
// of its cells' heights in their columns' widths (a pixel more under a
// grid) and of the header's own hint, within the header's bounds. Only the
// description wraps, so a row is one line high unless its description,
// measured once per distinct text and width, is taller.
void StatTab::fitRows()
{
    if (!indexHolds())
        return;
    QHeaderView *vh = m_table->verticalHeader();
    const int rows = m_model->rowCount(), columns = m_model->columnCount();
    const int precision = vh->resizeContentsPrecision();
    bool own = m_table->itemDelegate() == m_cells && vh->hiddenSectionCount() == 0 && m_table->wordWrap()
               && (precision < 0 || precision >= columns) && m_description.size() == m_state.stat.size();
    for (int c = 0; own && c < columns; ++c)
        own = m_table->itemDelegateForColumn(c) == nullptr;
    if (!own) {
        m_table->resizeRowsToContents();
        return;
    }
    if (rows == 0)
        return;
    // Polished first, as the view's own measure of a row is.
    m_table->ensurePolished();
    const QStyleOptionViewItem option = m_table->itemOption();
    if (m_measuredFor != m_table->looks()) {
        m_line = -1;
        m_wrappedAt = -1;
        m_measuredFor = m_table->looks();
    }
    // Every row shows its position, name and amount, never empty: one line of
    // each is the least a row needs, and no text on one line needs more.
    if (m_line < 0) {
        m_line = 0;
        for (int c = 0; c < columns; ++c)
            if (c != kDescription && !m_table->isColumnHidden(c))
                m_line = qMax(m_line, m_cells->sizeHint(option, m_model->index(0, c)).height());
    }
    const int grid = m_table->showGrid() ? 1 : 0;
    const bool described = !m_table->isColumnHidden(kDescription);
    // Measured as the view measures a cell that may wrap: its column's width, the grid's line off.
    const int width = m_table->columnWidth(kDescription) - grid;
    if (width != m_wrappedAt) {
        m_wrapped.fill(-1);
        m_wrappedAt = width;
    }
    // The model gives the rows no header texts: the header's hint is the same for every row, unless
    // the style sets the first or the last apart.
    const int header = vh->sectionSizeHint(0);
    const bool sameHeader = vh->sectionSizeHint(rows / 2) == header && vh->sectionSizeHint(rows - 1) == header;
    const int least = vh->minimumSectionSize(), most = vh->maximumSectionSize();
    const QList<int> &shown = m_model->shown();
    std::vector<int> heights(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        int hint = m_line;
        if (described) {
            int &wrapped = m_wrapped[m_description.at(shown.at(r))];
            if (wrapped < 0) {
                QStyleOptionViewItem o = option;
                const int rh = m_table->rowHeight(r);
                o.rect = QRect(m_table->columnViewportPosition(kDescription), m_table->rowViewportPosition(r), width,
                               rh == 0 ? 1 : rh);
                wrapped = m_cells->sizeHint(o, m_model->index(r, kDescription)).height();
            }
            hint = qMax(hint, wrapped);
        }
        heights[size_t(r)] = qBound(least, qMax(hint + grid, sameHeader ? header : vh->sectionSizeHint(r)), most);
    }
    // Rows the header adds take its default size: the height most rows have (one line, or the
    // description's when most rows share a long one), so only the others are set one by one. The
    // view hears of the new sizes once, as of the first row, not once per row.
    const int oneLine = qBound(least, qMax(m_line + grid, header), most);
    int common = oneLine;
    if (most - least < 4096) {
        std::vector<int> count(size_t(most - least + 1));
        int best = 0;
        for (int h : heights)
            if (const int n = ++count[size_t(h - least)]; n > best || (n == best && h == oneLine)) {
                best = n;
                common = h;
            }
    }
    const bool updates = vh->updatesEnabled();
    vh->setUpdatesEnabled(false);
    const QSignalBlocker quiet(vh);
    // The header works its least size out of the style at each resize; the
    // tab leaves it to the style, so it is held at that value for the loop.
    vh->setMinimumSectionSize(least);
    bool resized = false;
    if (vh->defaultSectionSize() != common) {
        vh->setDefaultSectionSize(common);
        resized = true;
    }
    for (int r = 0; r < rows; ++r)
        if (vh->sectionSize(r) != heights[size_t(r)]) {
            vh->resizeSection(r, heights[size_t(r)]);
            resized = true;
        }
    vh->setMinimumSectionSize(-1);
    vh->setUpdatesEnabled(updates);
    if (resized)
        m_table->rowsResized();
}

void StatTab::chooseMonth(int luna)
{
    m_state.lunaStat = qBound(1, luna, 12);
    m_state.clasaStat.reset();
    load();
}

void StatTab::_editAntet()
{
    // The unit data change nothing shown here; the result is not needed.
    auto *d = new DateUnitateDialog(m_screen.ctx(), this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
}

QCoro::Task<void> StatTab::loadTask()
{
    const qint64 luna = m_state.lunaStat;
    // The latest month asked for wins: an earlier month's lines never replace it.
    return loadYear(
        m_state.loadingStat, &BurseState::statChanged, QStringLiteral("Eroare stat de plată: "), LatestRequest::Texts::Stripped,
        [luna](Burse::Api api, Scope at) {
            return api.get(QStringLiteral("stat_plata"), at.unit, at.county, at.an, luna);
        },
        [](json::object &v) { return indexed(ListModelRows::take(v, "rows")); },
        [this](Built built) {
            install(std::move(built));
            m_state.statIncarcat = true;
        });
}

QCoro::Task<void> StatTab::exportTask(QString format)
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    if (shown().isEmpty()) {
        m_screen._snack(QStringLiteral("Nicio înregistrare."));
        co_return;
    }
    m_state.setBusy(true);
    const json::value rows = Burse::exportRowsStat(m_state.stat, shown());
    ApiService *api = &m_screen.ctx().api();
    const qint64 unit = s->idUnitate, county = s->idJudet, an = *m_state.idAnul;
    const int luna = m_state.lunaStat;
    auto request = LatestRequest::guard(
        this, nullptr,
        [=] {
            return Burse::Api(*api).bytes(format, an, county, unit, QStringLiteral("stat_plata"), luna, std::nullopt,
                                          std::nullopt, std::nullopt, std::nullopt, rows);
        },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    auto save = m_screen.saveExport(*r, format, Burse::exportNameStat(an, luna, format));
    co_await std::move(save);
}
