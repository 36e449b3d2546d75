// See lucrari_screen.h. The selection is kept by id, not by row, so the
// colours follow the entry; the view only moves the current row, which the
// arrow keys and a click both turn into the selection.
#include "modules/statistici/screens/lucrari_screen.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "modules/statistici/lucrare.h"
#include "modules/statistici/screens/lucrare_strip.h"
#include "modules/statistici/statistici_api.h"
#include "ui/help_dialog.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/table_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Lists the works of the selected school year and opens the chosen one at its own route. The table
// model holds the entries and derives each cell's text and colours from the entry, its lock state
// and the selected id. Clicks, arrow keys and Enter all go through select(), which updates the
// screen and the model together. Loading, errors and selection only change members, and refresh()
// then brings the page, error strip, banner and open button in line with them.
qint64 idOf(const json::object &e) { return jr::toInt(e, "id_lucrari0"); }
} // namespace

void LucrariModel::setEntries(QList<json::object> entries)
{
    // The reset makes the view drop its current row, but m_selected is untouched, so an entry with
    // the same id is coloured as selected again wherever it now stands.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void LucrariModel::setSelected(std::optional<qint64> id)
{
    m_selected = id;
    // Two rows change colour, the one left and the one chosen, and only the new id is known here,
    // so all three columns of every row are announced. An empty list has no last row to name:
    // rowCount() - 1 would be -1.
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 2));
}

QVariant LucrariModel::data(const QModelIndex &i, int role) const
{
    if (!i.isValid() || i.row() >= m_entries.size())
        return {};
    const json::object &e = m_entries[i.row()];
    const bool blocat = Lucrare::esteBlocat(jr::member(e, "blocat"));
    // Selection wins over the lock in every colour below. A locked row is dark red with white text
    // and a white lock; once selected it takes the tint, the normal text colours and a dark red
    // lock, which stays visible on the light background.
    const bool sel = m_selected && *m_selected == idOf(e);
    switch (role) {
    case Qt::DisplayRole:
        return jr::text(e, i.column() == 0 ? "data" : i.column() == 1 ? "lucrare" : "mesaj");
    case Qt::DecorationRole:
        if (i.column() == 1 && blocat)
            return Icons::icon(QStringLiteral("lock"), sel ? AppTheme::darkRed : Qt::white, 16);
        return {};
    case Qt::BackgroundRole:
        if (sel)
            return AppTheme::primaryTintStrong;
        if (blocat)
            return AppTheme::darkRed;
        // Unlocked, unselected rows alternate by position: row 0 is white, row 1 muted, row 2
        // white again.
        return i.row() % 2 ? AppTheme::surfaceMuted : AppTheme::white;
    case Qt::ForegroundRole:
        if (blocat && !sel)
            return AppTheme::white;
        return i.column() == 0 ? AppTheme::primary : AppTheme::text;
    case Qt::FontRole:
        if (i.column() == 0) {
            QFont f;
            f.setPointSizeF(9);
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignTop);
    default:
        return {};
    }
}

QVariant LucrariModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0   ? QStringLiteral("Data")
               : section == 1 ? QStringLiteral("Lucrare")
                              : QStringLiteral("Mesaj");
    return {};
}

LucrariScreen::LucrariScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_model(new LucrariModel(this))
{
    QVBoxLayout *root = screenRoot(this, QStringLiteral("lucrariScreen"));
    root->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Lucrări")));
    HelpDialog::setPage(this, QStringLiteral("assets/help/lucrari.md"), QStringLiteral("Ghid: Lucrări"));

    m_stack = new QStackedWidget;
    // The order of the pages matters: refresh() picks the spinner as index 0 and the content as
    // index 1.
    m_stack->addWidget(spinnerPage());
    auto *page = new QWidget;
    auto *pv = Layouts::vbox(page, {12, 8, 12, 8}, 8);

    m_errorStrip = new QFrame;
    QHBoxLayout *eh = LucrareStrip::dress(m_errorStrip, QStringLiteral("lucrariEroare"), QStringLiteral("darkRed"),
                                          QStringLiteral("error"), QMargins(10, 6, 6, 6));
    m_errorText = plainLabel(QString(), QString(), QStringLiteral("lucrariEroareText"));
    m_errorText->setWordWrap(true);
    m_errorText->setStyleSheet(QStringLiteral("color: white; font-size: 10pt;"));
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    eh->addWidget(m_errorText, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("lucrariEroareInchide"));
    close->setIcon(Icons::icon(QStringLiteral("close"), Qt::white, 16));
    close->setToolTip(QStringLiteral("Închide eroarea"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] {
        // The error text is itself the state: an empty one makes refresh() hide the strip.
        m_error.clear();
        refresh();
    });
    eh->addWidget(close);
    pv->addWidget(m_errorStrip);

    m_banner = new QFrame;
    m_banner->setObjectName(QStringLiteral("lucrariBanner"));
    auto *bh = Layouts::hbox(m_banner, {10, 8, 10, 8});
    m_bannerIcon = new Label;
    bh->addWidget(m_bannerIcon);
    m_bannerText = plainLabel(QString(), QString(), QStringLiteral("lucrariBannerText"));
    m_bannerText->setWordWrap(true);
    bh->addWidget(m_bannerText, 1);
    pv->addWidget(m_banner);

    m_view = new QTableView;
    m_view->setObjectName(QStringLiteral("lucrariLista"));
    // The model must be set before the lines below: the header has no sections 0 and 1 to
    // configure without its columns, and setModel() installs a new selection model, so a
    // currentChanged connection made earlier would be lost.
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off because the model paints the selected row; the current index still
    // moves with the arrow keys and drives currentChanged.
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setWordWrap(true);
    m_view->setShowGrid(false);
    m_view->verticalHeader()->hide();
    // Row heights follow the contents, so a long wrapped text in any column makes its row taller
    // instead of being cut.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->setColumnWidth(0, 100);
    m_view->setColumnWidth(1, 320);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            select(idOf(m_model->entries().at(i.row())));
    });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        select(idOf(m_model->entries().at(i.row())));
        _deschide();
    });
    // Qt can emit activated for a double click too, while the left button is still down; without
    // the button test the work would be pushed on the router twice.
    connect(m_view, &QTableView::activated, this, [this](const QModelIndex &i) {
        // Enter opens; a double click arrives through doubleClicked.
        if (i.isValid() && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            select(idOf(m_model->entries().at(i.row())));
            _deschide();
        }
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid())
            select(idOf(m_model->entries().at(i.row())));
    });
    pv->addWidget(m_view, 1);
    m_stack->addWidget(page);
    root->addWidget(m_stack, 1);

    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("lucrariBara"));
    auto *bl = Layouts::hbox(bar, {12, 6, 12, 10});
    bl->addStretch();
    m_open = new QPushButton;
    m_open->setObjectName(QStringLiteral("lucrariDeschide"));
    m_open->setMinimumHeight(36);
    connect(m_open, &QPushButton::clicked, this, [this] { _deschide(); });
    bl->addWidget(m_open);
    QPushButton *exit = exitButton(QStringLiteral("lucrariIesire"));
    AppTheme::setRole(exit, "danger");
    exit->setMinimumHeight(36);
    bl->addWidget(exit);
    // The bar sits outside the stack, so its buttons stay in view while the spinner is shown.
    root->addWidget(bar);

    // refresh() uses the stack, strip, banner and open button, so it can run only after all of
    // them are built.
    refresh();
    _load();
}

void LucrariScreen::select(qint64 id)
{
    // A click on another row arrives through both currentChanged and clicked, and a double click
    // adds one more call; the repeated id stops here, before any repaint.
    if (m_selected == id)
        return;
    m_selected = id;
    m_model->setSelected(id);
    refresh();
}

// Three outcomes: none when nothing is selected, a copy of the entry when its id is in the list,
// and an empty object when the id is set but the list does not hold it, for instance after a
// reload.
std::optional<json::object> LucrariScreen::_sel() const
{
    if (!m_selected)
        return std::nullopt;
    for (const json::object &e : m_model->entries()) {
        if (idOf(e) == *m_selected)
            return e;
    }
    return json::object();
}

void LucrariScreen::_deschide()
{
    const std::optional<json::object> e = _sel();
    // Both the missing and the empty result stop here, so a work is opened only from an entry that
    // is in the list.
    if (!e || e->empty())
        return;
    QVariantMap extra;
    extra.insert(QStringLiteral("titlu"), jr::text(*e, "lucrare"));
    extra.insert(QStringLiteral("readonly"), Lucrare::esteBlocat(jr::member(*e, "blocat")));
    // The id goes into the path, so entry 42 opens "/lucrari/42", while the title and the
    // read-only flag travel beside it in the map.
    Router::instance()->push(QStringLiteral("/lucrari/") + QString::number(*m_selected), extra);
}

QCoro::Task<void> LucrariScreen::_load()
{
    m_loading = true;
    m_error.clear();
    refresh();
    // The service pointer and the year are taken before the wait and captured by value, so the
    // request does not reach through the screen and keeps the year it started with.
    ApiService *api = &m_ctx.api();
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    auto request = LatestRequest::guard(this, &m_loads, [api, an] { return Statistici::Api(*api).lucrari(an); });
    const auto r = co_await std::move(request);
    // Without a result the coroutine ends before touching any member, leaving the loading state
    // and the entries as they are.
    if (!r)
        co_return;
    m_loading = false;
    if (r->ok())
        m_model->setEntries(jr::objects(*r->value));
    else
        m_error = r->failure;
    refresh();
}

void LucrariScreen::refresh()
{
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    m_errorStrip->setVisible(!m_error.isEmpty());
    m_errorText->setText(m_error);

    const std::optional<json::object> e = _sel();
    const bool blocat = e && Lucrare::esteBlocat(jr::member(*e, "blocat"));
    const QString autor = e ? jr::text(*e, "autor") : QString();
    // The prompt covers an entry without an author as well as no selection at all.
    if (autor.isEmpty())
        m_bannerText->setText(QStringLiteral("Selectați o lucrare"));
    else if (blocat)
        m_bannerText->setText(QStringLiteral("Lucrare blocată (citire) — postată de: ") + autor);
    else
        m_bannerText->setText(QStringLiteral("Lucrare postată de: ") + autor);
    const QColor c = blocat ? AppTheme::warningDark : AppTheme::grey;
    m_bannerIcon->setPixmap(Icons::pixmap(blocat ? QStringLiteral("lock") : QStringLiteral("info"), c, 18));
    // The selector names the banner, so the background does not spread to the icon and text labels
    // inside it; the text colour is set on its own label below.
    m_banner->setStyleSheet(
        AppTheme::css(blocat ? QStringLiteral("QFrame#lucrariBanner { background: {warningTint}; border-radius: 6px; }")
                             : QStringLiteral("QFrame#lucrariBanner { background: {surfaceGrey}; border-radius: 6px; }")));
    m_bannerText->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));

    m_open->setEnabled(m_selected.has_value());
    m_open->setText(blocat ? QStringLiteral("Vizualizez Lucrarea") : QStringLiteral("Deschid Lucrarea"));
    m_open->setIcon(Icons::icon(blocat ? QStringLiteral("eye") : QStringLiteral("lucrareCreion"), Qt::white, 18));
}
