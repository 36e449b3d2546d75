/*
 * Shows the awards of a year, or of one month, as a list narrowed by text, type and class. A load
 * asks the service for the rows, builds them and a search index on a worker thread, installs both
 * and emits burseChanged; that leads to refresh, which chooses the page, filters and gives the
 * model its positions. The model holds no rows: its positions point into the list in BurseState,
 * so once the rows are replaced they must be worked out again before the list is read. Opening an
 * entry hands its holder to the personal data tab.
 */
#include "modules/burse/screens/burse_acordate_tab.h"

#include "core/async_thread.h"
#include "core/json/json_read.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/screens/burse_date_personale_tab.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_widgets.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "core/text/list_filter_release.h"
#include "ui/widgets/list_model_rows.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <utility>

namespace {

// Name on the first line, details on the second, the amount at the right.
class AcordateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &) const override
    {
        // Two lines of text, the 6 px margins above and below and the 4 px gap that paint() uses
        // need 2h + 16; two pixels are left over. With a font 16 px high an entry is 50 px. Change
        // this together with the offsets in paint().
        return {200, opt.fontMetrics.height() * 2 + 18};
    }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(opt);
        // The base paint() is not called, so the selection background and the divider below are
        // drawn by hand.
        initStyleOption(&o, index);
        p->save();
        if (o.state & QStyle::State_Selected)
            p->fillRect(o.rect, AppTheme::primaryTint);
        p->setPen(AppTheme::divider);
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        const QRect r = o.rect.adjusted(12, 6, -12, -6);
        QFont bold = o.font;
        bold.setWeight(QFont::DemiBold);
        const QString amount = index.data(AcordateModel::AmountRole).toString();
        QFont amountFont = o.font;
        amountFont.setBold(true);
        // Measured in the bold font the amount is drawn with, plus a gap of 12, so that the name
        // and the details are cut short before they reach it.
        const int aw = QFontMetrics(amountFont).horizontalAdvance(amount) + 12;
        p->setFont(amountFont);
        p->setPen(AppTheme::success);
        p->drawText(r, Qt::AlignRight | Qt::AlignVCenter, amount);
        const QRect left = r.adjusted(0, 0, -aw, 0);
        const int h = o.fontMetrics.height();
        p->setFont(bold);
        p->setPen(AppTheme::text);
        // The name is elided with the metrics of its own heavier font; the plain font's metrics
        // would let a long name run too wide.
        p->drawText(QRect(left.left(), left.top(), left.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, left.width()));
        p->setFont(o.font);
        p->setPen(AppTheme::textSecondary);
        p->drawText(QRect(left.left(), left.top() + h + 4, left.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                    o.fontMetrics.elidedText(index.data(AcordateModel::DetailRole).toString(), Qt::ElideRight, left.width()));
        p->restore();
    }
};

} // namespace

AcordateModel::AcordateModel(const BurseState &state, QObject *parent)
    : QAbstractListModel(parent)
    , m_state(state)
{}

void AcordateModel::setShown(QList<int> shown)
{
    // A full reset also makes the view drop its selection and current entry, so after each new
    // filtering nothing is selected.
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
}

int AcordateModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QVariant AcordateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    // A row of the list is a place in m_shown, and the value there is the position in the state's
    // rows: with m_shown = {0, 2, 5}, row 1 reads burse.at(2).
    const json::object &r = m_state.burse.at(m_shown.at(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return Burse::elevNume(r);
    case DetailRole: {
        QString d = jr::text(r, "tip_bursa", QStringLiteral("—")) + QStringLiteral("  •  ")
                    + FormatRo::withClasa(QStringLiteral("clasa"), jr::text(r, "clasa_eticheta", QStringLiteral("-")))
                    + QStringLiteral("  •  luna ") + jr::text(r, "id_luna_anul") + QStringLiteral("  •  ")
                    + FormatRo::count(jr::text(r, "numar_zile", QStringLiteral("-")), QStringLiteral("zi"), QStringLiteral("zile"));
        if (jr::text(r, "valid_corectie_manuala") == QStringLiteral("1"))
            d += QStringLiteral("  •  corecție manuală");
        return d;
    }
    case AmountRole:
        return Burse::lei(Burse::amount(r, "valoare")) + QStringLiteral(" lei");
    // The delegate draws three separate texts, so a screen reader is given the same three joined
    // into one sentence.
    case Qt::AccessibleTextRole:
        return data(index, Qt::DisplayRole).toString() + QStringLiteral(", ") + data(index, DetailRole).toString()
               + QStringLiteral(", ") + data(index, AmountRole).toString();
    default:
        return {};
    }
}

AcordateTab::AcordateTab(BurseScreen &screen)
    : m_screen(screen)
    , m_state(screen.state())
    , m_model(new AcordateModel(screen.state(), this))
{
    setObjectName(QStringLiteral("burseTabBurse"));
    auto *root = Layouts::vbox(this, {0, 0, 0, 0});
    m_pages = new QStackedWidget;
    root->addWidget(m_pages);
    // show() picks the pages by number, in the order they are added here: 0 loading, 1 no years, 2
    // the content.
    m_pages->addWidget(BurseUi::loadingPage());
    m_pages->addWidget(BurseScreen::_info(QStringLiteral("Nu există ani configurați pentru această unitate."),
                                          QStringLiteral("burseFaraAni")));

    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {12, 10, 12, 6}, 8);
    auto *filterRow = new QWidget;
    auto *filters = new FlowLayout(filterRow, 8);
    m_search = BurseUi::searchField(QStringLiteral("Caută elev / CNP..."), 220, QStringLiteral("burseSearch"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_state.searchBurse = t;
        // A keystroke: the rows and the filters' lists are as they were.
        show(false);
    });
    filters->addWidget(m_search);
    m_tip = BurseUi::combo(QStringLiteral("burseFiltruTip"), QStringLiteral("Tip bursă"));
    m_clasa = BurseUi::combo(QStringLiteral("burseFiltruClasa"), QStringLiteral("Clasă"));
    filters->addWidget(m_tip);
    filters->addWidget(m_clasa);
    filters->addWidget(exportBar(screen, QStringLiteral("burse")));
    cl->addWidget(filterRow);
    // activated comes only from a choice made by the user, so fillFilters can clear and refill the
    // combo without changing the filter in the state.
    connect(m_tip, &QComboBox::activated, this, [this](int i) {
        // The first entry, "Toate tipurile", is added without data; its invalid variant clears the
        // filter.
        const QVariant v = m_tip->itemData(i);
        m_state.filtruTip = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
        refresh();
    });
    connect(m_clasa, &QComboBox::activated, this, [this](int i) {
        m_state.filtruClasa = i > 0 ? std::optional<QString>(m_clasa->itemText(i)) : std::nullopt;
        refresh();
    });

    m_summary = BurseUi::band(QStringLiteral("burseSummary"));
    cl->addWidget(m_summary);

    m_body = new QStackedWidget;
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("burseList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new AcordateDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    connect(m_list, &QListView::doubleClicked, this, &AcordateTab::openRow);
    // Enter on an entry opens it as a double click does.
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), m_list, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut works only while the list itself has the focus. With no current entry the index
    // is invalid and openRow ignores it.
    connect(enter, &QShortcut::activated, this, [this] { openRow(m_list->currentIndex()); });
    m_body->addWidget(m_list);
    m_body->addWidget(BurseScreen::_info(QStringLiteral("Nicio bursă pentru filtrele curente."), QStringLiteral("burseNicioBursa")));
    cl->addWidget(m_body, 1);
    m_pages->addWidget(content);

    // The rows change only with their index (a load) or all at once (a year reset).
    connect(&m_state, &BurseState::burseChanged, this, &AcordateTab::refresh);
    connect(&m_state, &BurseState::yearReset, this, &AcordateTab::refresh);
    refresh();
}

// Builds a bar whose buttons export the given kind; "burse" names them burseExportPdf and
// burseExportXlsx. The connections have the bar as context and end with it, but they keep a plain
// pointer to the screen, which must outlive the bar.
QWidget *AcordateTab::exportBar(BurseScreen &screen, const QString &kind)
{
    auto *w = new QWidget;
    auto *l = Layouts::hbox(w, {0, 0, 0, 0});
    auto *pdf = new QPushButton(Icons::icon(QStringLiteral("pdf"), AppTheme::error, 18), QStringLiteral("PDF (landscape)"));
    pdf->setObjectName(kind + QStringLiteral("ExportPdf"));
    AppTheme::setRole(pdf, "secondary");
    auto *xls = new QPushButton(Icons::icon(QStringLiteral("table"), AppTheme::success, 18), QStringLiteral("Excel"));
    xls->setObjectName(kind + QStringLiteral("ExportXlsx"));
    AppTheme::setRole(xls, "secondary");
    l->addWidget(pdf);
    l->addWidget(xls);
    BurseScreen *s = &screen;
    QObject::connect(pdf, &QPushButton::clicked, w, [s, kind] { s->_export(kind, QStringLiteral("pdf")); });
    QObject::connect(xls, &QPushButton::clicked, w, [s, kind] { s->_export(kind, QStringLiteral("xlsx")); });
    auto sync = [s, pdf, xls] {
        pdf->setEnabled(!s->state().busy);
        xls->setEnabled(!s->state().busy);
    };
    QObject::connect(&screen.state(), &BurseState::busyChanged, w, sync);
    // busyChanged reports only later changes, so the buttons take the current state once here.
    sync();
    return w;
}

void AcordateTab::fillFilters()
{
    // While this is set, a refresh that comes from inside the filling does not start it again.
    m_filling = true;
    m_tip->clear();
    m_tip->addItem(QStringLiteral("Toate tipurile"));
    for (const Burse::TypeOption &o : m_types)
        m_tip->addItem(o.name, o.id);
    // findData gives -1 for a type that is not among the options, and qMax turns that into the
    // first entry. With types 3 and 7 listed and 7 chosen, the entry selected is number 2.
    m_tip->setCurrentIndex(m_state.filtruTip ? qMax(0, m_tip->findData(*m_state.filtruTip)) : 0);
    m_clasa->clear();
    m_clasa->addItem(QStringLiteral("Toate clasele"));
    m_clasa->addItems(m_classes);
    m_clasa->setCurrentIndex(m_state.filtruClasa ? qMax(0, m_clasa->findText(*m_state.filtruClasa)) : 0);
    // Set only when it differs: setText moves the cursor to the end and emits textChanged, which
    // would filter once more.
    if (m_search->text() != m_state.searchBurse)
        m_search->setText(m_state.searchBurse);
    m_filling = false;
}

QString AcordateTab::summary() const { return m_summary->text(); }

// Entry i of the index describes row i, an agreement that filtered() and the total in show() rely
// on. It uses no member of the tab, which is what allows loadTask to run it on another thread.
AcordateTab::Built AcordateTab::indexed(QList<json::object> rows)
{
    Built out;
    out.searched.reserve(rows.size());
    for (const json::object &r : rows)
        out.searched.append({Burse::elevNume(r).toLower(), jr::textOpt(r, "cnp"), Burse::amount(r, "valoare")});
    out.types = Burse::typeOptions(rows);
    out.classes = Burse::classOptions(rows);
    // The rows are moved out last, because the loop and both option lists read them.
    out.rows = std::move(rows);
    return out;
}

void AcordateTab::install(Built built)
{
    // Rows and index are replaced together, so that a position means the same award in both. The
    // old lists are handed on instead of being destroyed here.
    ListFilter::releaseElsewhere(std::exchange(m_state.burse, std::move(built.rows)));
    ListFilter::releaseElsewhere(std::exchange(m_searched, std::move(built.searched)));
    m_types = std::move(built.types);
    m_classes = std::move(built.classes);
}

// Burse::filtered's rule, the text over the index: the type and the class
// are checked by the rule itself (with no text), the text as the rule does,
// on the name in lower case and on the CNP as it is.
QList<int> AcordateTab::filtered() const
{
    const Burse::BurseFilter other{QString(), m_state.filtruTip, m_state.filtruClasa};
    // Without a type or a class chosen, the rule is not called for the rows at all.
    const bool byOther = other.tip || other.clasa;
    const QString q = m_state.searchBurse.toLower();
    QList<int> out;
    out.reserve(m_state.burse.size());
    for (int i = 0; i < m_state.burse.size(); ++i) {
        if (byOther && !Burse::passes(m_state.burse.at(i), other))
            continue;
        if (!m_state.searchBurse.isEmpty()) {
            const Searched &s = m_searched.at(i);
            // Either match is enough: "Ana" is lowered to "ana" and finds "ioana", while digits
            // can find a CNP. A row without a CNP can match only by its name.
            if (!s.name.contains(q) && !(s.cnp && s.cnp->contains(q)))
                continue;
        }
        out << i;
    }
    return out;
}

// Brings the tab in line with the state. Loading is checked before the missing year, and on either
// of those pages the list, the summary and the filters are left as they were.
void AcordateTab::show(bool filters)
{
    if (m_state.loadingBurse) {
        m_pages->setCurrentIndex(0);
        return;
    }
    if (!m_state.idAnul) {
        m_pages->setCurrentIndex(1);
        return;
    }
    m_pages->setCurrentIndex(2);
    // The sizes differ when the rows were changed without install, such as when they are emptied;
    // the index is then rebuilt here. Only the sizes are compared, so rows swapped for an equal
    // number of others have to go through install.
    if (m_searched.size() != m_state.burse.size())
        install(indexed(m_state.burse));
    if (filters && !m_filling)
        fillFilters();
    QList<int> shown = filtered();
    // Burse::total over the index: the same amounts added in the same order.
    double total = 0;
    for (int i : shown)
        total += m_searched.at(i).amount;
    // The first count and total cover the shown rows, the second count all loaded rows. The year's
    // total is the figure from the service's answer, not a sum made here.
    m_summary->setText(QStringLiteral("%1 din %2  •  Total filtrat: %3 lei  (total an: %4)  •  dublu-clic pe un elev = date personale")
                           .arg(shown.size())
                           .arg(FormatRo::count(m_state.burse.size(), QStringLiteral("bursă"), QStringLiteral("burse")))
                           .arg(Burse::lei(total), Burse::lei(m_state.totalAn)));
    // Has to read the list before the next line moves it into the model.
    m_body->setCurrentIndex(shown.isEmpty() ? 1 : 0);
    m_model->setShown(std::move(shown));
}

void AcordateTab::openRow(const QModelIndex &index)
{
    // Also stops the invalid index that Enter sends when the list has no current entry.
    if (!index.isValid() || index.row() >= shown().size())
        return;
    const json::object &r = m_state.burse.at(shown().at(index.row()));
    // An award row keeps the holder's id under "id_elev_bursier"; the rows of the holders' list
    // use "id_elevi_bursieri".
    m_screen.datePersonale()->openElev(jr::text(r, "cnp"), Burse::whole(r, "id_elev_bursier"));
}

QCoro::Task<void> AcordateTab::loadTask()
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    // Set before refresh, which reads it to switch to the loading page.
    m_state.loadingBurse = true;
    refresh();
    ApiService *api = &m_screen.ctx().api();
    // Copied into locals, so the request keeps the unit and year it was started with, even if the
    // state changes meanwhile.
    const qint64 unit = s->idUnitate, county = s->idJudet, an = *m_state.idAnul;
    const int luna = m_state.luna;
    // A newer choice of year or month starts a newer load: this one's answer is then dropped.
    auto request = LatestRequest::guard(this, &m_loads, [=] {
        // A month of 0 or less asks for the whole year; 3 asks for month 3 alone.
        return Burse::Api(*api).get(QStringLiteral("lista"), unit, county, an, luna > 0 ? std::optional<qint64>(luna) : std::nullopt);
    });
    // Taken before the wait, so that starting a newer load already makes the building of an older
    // one out of date.
    const quint64 g = m_builds.next();
    auto r = co_await std::move(request);
    // A dropped answer leaves the loading flag alone, since a newer load may still be counting on
    // it.
    if (!r)
        co_return;
    if (!r->ok()) {
        // On failure the earlier rows stay in place; the signal below brings the tab back from the
        // loading page.
        m_state.loadingBurse = false;
        m_screen._snack(QStringLiteral("Eroare burse: ") + r->failure);
        Q_EMIT m_state.burseChanged();
        co_return;
    }
    // The rows and their index are built on a thread of their own, the
    // answer ending there too; the list stays loading meanwhile, and a newer
    // load, or the tab gone, drops them.
    const QPointer<AcordateTab> self(this);
    auto work = Async::onThread([answer = std::optional<json::object>(std::move(*r->value))]() mutable {
        // A total that is missing or not a number counts as 0.
        const double total = jr::numberOpt(jr::member(*answer, "total_valoare")).value_or(0);
        auto out = std::pair(indexed(ListModelRows::take(*answer, "burse")), total);
        // Frees the answer on this thread; left in the closure, it would live until the closure
        // itself is destroyed.
        answer.reset();
        return out;
    });
    auto built = co_await std::move(work);
    // The pointer is tested first because m_builds belongs to the tab and cannot be read once the
    // tab is gone.
    if (!self || !m_builds.isCurrent(g))
        co_return;
    // The flag, rows and total must all be in place before the signal, because refresh reads them
    // at once. Until it runs, the model still holds positions into the previous rows, so nothing
    // should wait in between.
    m_state.loadingBurse = false;
    install(std::move(built.first));
    m_state.totalAn = built.second;
    Q_EMIT m_state.burseChanged();
}
