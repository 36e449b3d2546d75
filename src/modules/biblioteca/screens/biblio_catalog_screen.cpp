// The catalogue screen, its model and its row delegate.
#include "modules/biblioteca/screens/biblio_catalog_screen.h"

#include "core/session/app_context.h"
#include "core/text/list_filter_release.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

// Keeps the reply as received and reads no title yet. m_objects maps a visible row to its place in
// the reply, and m_rows has one empty slot per visible row. For a reply of object, null, object
// the map is 0, 2, so row 1 reads element 2.
void BiblioTitluModel::setRows(json::array rows)
{
    beginResetModel();
    // The previous reply and its titles are freed on a pool thread: at tens
    // of thousands of rows that takes longer than showing the new ones. The
    // new reply is moved in whole, whatever memory it was read into.
    ListFilter::releaseElsewhere(std::move(m_source));
    // Built anew and not assigned: a Boost.JSON array assigned from one with a different memory
    // resource copies its elements, while a newly constructed one takes over the storage.
    m_source.emplace(std::move(rows));
    m_objects.clear();
    m_objects.reserve(qsizetype(m_source->size()));
    for (size_t i = 0; i < m_source->size(); ++i) {
        if ((*m_source)[i].is_object())
            m_objects.append(int(i));
    }
    // Has to come after m_objects is filled, because its size sets the number of slots. Emptying
    // the slots also keeps titles of the previous reply from showing in the new rows.
    ListFilter::releaseElsewhere(std::exchange(m_rows, QList<std::optional<Biblio::Titlu>>(m_objects.size())));
    endResetModel();
}

// Reads a title the first time its row is asked for and keeps it, so a long list costs only for
// the rows looked at. The row must be in range, and the reference holds until the next setRows.
const Biblio::Titlu &BiblioTitluModel::at(int row) const
{
    std::optional<Biblio::Titlu> &t = m_rows[row];
    if (!t)
        t = Biblio::Titlu::from((*m_source)[size_t(m_objects.at(row))].get_object());
    return *t;
}

// Counts the objects and not the reply's elements, so skipped elements leave no blank rows.
int BiblioTitluModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_objects.size()); }

QVariant BiblioTitluModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_objects.size())
        return {};
    // Reached for any role, so even asking for the id reads the whole title into its slot.
    const Biblio::Titlu &t = at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return t.titlu;
    case Qt::AccessibleTextRole:
        return t.titlu + u' ' + t.subtitlu() + u' ' + t.counts();
    case IdRole:
        return t.id;
    case SubtitleRole:
        return t.subtitlu();
    case CountsRole:
        return t.counts();
    case AvailableRole:
        return t.nrDisponibile > 0;
    case IconRole:
        return Biblio::tipIcon(t.tip);
    default:
        return {};
    }
}

// Takes what it shows through the index's roles and not from the model class, so all the texts
// come from BiblioTitluModel::data.
void BiblioTitluDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(r, selected ? AppTheme::primaryTint : AppTheme::white);
    // The frame needs both states; & binds tighter than &&, so the focus flag is tested on its own
    // first.
    if (option.state & QStyle::State_HasFocus && selected) {
        p->setPen(AppTheme::primaryLight);
        p->drawRect(r.adjusted(0, 0, -1, -1));
    }
    p->setPen(AppTheme::divider);
    p->drawLine(r.bottomLeft(), r.bottomRight());

    const QString icon = index.data(BiblioTitluModel::IconRole).toString();
    p->drawPixmap(r.left() + 16, r.top() + (r.height() - 26) / 2, Icons::pixmap(icon, AppTheme::primary, 26));

    QFont bold = option.font;
    bold.setBold(true);
    const QString counts = index.data(BiblioTitluModel::CountsRole).toString();
    // Measured in bold because it is drawn in bold; the 8 pixels are slack.
    const int countsW = QFontMetrics(bold).horizontalAdvance(counts) + 8;
    const QRect counter(r.right() - 16 - countsW, r.top(), countsW, r.height());
    p->setFont(bold);
    p->setPen(index.data(BiblioTitluModel::AvailableRole).toBool() ? AppTheme::successDark : AppTheme::textSecondary);
    p->drawText(counter, Qt::AlignRight | Qt::AlignVCenter, counts);

    const int left = r.left() + 58;
    // The counter is placed first and the title takes what remains. In a row from 0 to 399 with a
    // counter 38 wide, the counter starts at 345 and the text gets 345 - 12 - 58 = 275 pixels.
    const int width = counter.left() - 12 - left;
    QFont titleFont = option.font;
    titleFont.setPointSizeF(option.font.pointSizeF() + 1);
    p->setFont(titleFont);
    p->setPen(AppTheme::text);
    const QFontMetrics tm(titleFont);
    const QString sub = index.data(BiblioTitluModel::SubtitleRole).toString();
    // Without a subtitle the title is centred in the row; otherwise it starts 10 pixels down and
    // leaves room for the second line.
    const int top = sub.isEmpty() ? r.top() + (r.height() - tm.height()) / 2 : r.top() + 10;
    p->drawText(QRect(left, top, width, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                tm.elidedText(index.data().toString(), Qt::ElideRight, width));
    if (!sub.isEmpty()) {
        p->setFont(option.font);
        p->setPen(AppTheme::textSecondary);
        const QFontMetrics sm(option.font);
        p->drawText(QRect(left, top + tm.height() + 2, width, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    sm.elidedText(sub, Qt::ElideRight, width));
    }
    p->restore();
}

QSize BiblioTitluDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The same height with or without a subtitle, which the list's uniform item sizes rely on. The
    // 28 extra pixels cover the top margin, the gap between the lines and the title's larger font.
    return {200, QFontMetrics(option.font).height() * 2 + 28};
}

BiblioCatalogScreen::BiblioCatalogScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_model(new BiblioTitluModel(this))
{
    // Comes first: it supplies the layout filled below and the message bar that a failed load
    // writes to.
    const Biblio::Page page = Biblio::makePage(m_ctx, this, QStringLiteral("bibCatalogScreen"), QStringLiteral("Catalog"));
    m_message = page.message;

    auto *row = Layouts::hbox(nullptr, 8);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("bibCatSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută titlu/autor/ISBN/cotă..."));
    m_search->addAction(Icons::icon(QStringLiteral("bibSearch"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    row->addWidget(m_search, 1);
    m_tip = new QComboBox;
    m_tip->setObjectName(QStringLiteral("bibCatTip"));
    // The null text stands for no filter and is turned into an empty optional when chosen.
    m_tip->addItem(QStringLiteral("Toate"), QString());
    for (const Biblio::Option &o : Biblio::tipuriFiltru())
        m_tip->addItem(o.label, o.value);
    row->addWidget(m_tip);
    QToolButton *refresh = Biblio::iconButton(QStringLiteral("bibRefresh"), AppTheme::primary,
                                              QStringLiteral("Reîncarcă"), QStringLiteral("bibCatRefresh"));
    row->addWidget(refresh);
    page.body->addLayout(row);

    // The order in which pages are added is what showBody counts on: 0 the spinner, 1 the empty
    // notice, 2 the list.
    m_body = new QStackedWidget;
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addWidget(new Spinner, 0, Qt::AlignCenter);
    m_body->addWidget(loading);
    m_body->addWidget(Biblio::greyText(QStringLiteral("Niciun titlu. Adaugă unul."), QStringLiteral("bibCatEmpty")));
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("bibCatList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new BiblioTitluDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Room under the last row for the floating button.
    m_list->setStyleSheet(QStringLiteral("QListView#bibCatList { padding-bottom: 72px; }"));
    m_body->addWidget(m_list);
    page.body->addWidget(m_body, 1);

    auto *add = new Biblio::FloatingButton(QStringLiteral("bibPlus"), QStringLiteral("Titlu"), QStringLiteral("bibCatAdd"), this);

    // The text is stored before the pause begins, so a reload by Enter, F5 or the type filter in
    // the meantime already searches for it.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_text = t;
        m_timer.start([this] { _load(); });
    });
    // Enter loads at once; the pending pause still runs out and loads again.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { _load(); });
    // activated comes from the user's choice and not from changes made by code; picking the same
    // entry again reloads as well.
    connect(m_tip, &QComboBox::activated, this, [this](int i) {
        const QString v = m_tip->itemData(i).toString();
        m_tipAles = v.isEmpty() ? std::nullopt : std::optional<QString>(v);
        _load();
    });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex &i) { open(m_model->data(i, BiblioTitluModel::IdRole).toLongLong()); });
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &i) { open(m_model->data(i, BiblioTitluModel::IdRole).toLongLong()); });
    connect(add, &QPushButton::clicked, this, [this] { open(std::nullopt); });
    auto *f5 = new QAction(this);
    f5->setShortcut(QKeySequence::Refresh);
    // F5 works while the focus is on this screen or one of its children, so it does not reload the
    // catalogue from elsewhere in the window.
    f5->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QAction::triggered, this, [this] { _load(); });
    addAction(f5);

    setTabOrder(m_search, m_tip);
    setTabOrder(m_tip, refresh);
    setTabOrder(refresh, m_list);
    setTabOrder(m_list, add);
    m_search->setFocus();
    // Kept last, since it switches the stacked pages and may report to the message bar, which must
    // exist by then.
    _load();
}

// Loading wins over the row count, so the empty notice does not appear while a reply is awaited,
// even if the model still holds no rows.
void BiblioCatalogScreen::showBody()
{
    if (m_loading)
        m_body->setCurrentIndex(0);
    else
        m_body->setCurrentIndex(m_model->rowCount() == 0 ? 1 : 2);
}

// Without an id the key is left out of the map altogether, which is how the add button opens the
// page; it does not send 0.
void BiblioCatalogScreen::open(std::optional<qint64> idTitlu)
{
    QVariantMap extra;
    if (idTitlu)
        extra.insert(QStringLiteral("idTitlu"), QVariant::fromValue<qint64>(*idTitlu));
    QWidget *page = Biblio::push(QStringLiteral("titlu"), extra);
    // Closed, or replaced by the editor of another title: the list may have changed.
    Biblio::whenEnded(page, this, [this] { _load(); });
}

// The search and filter are copied for the request, as m_text and m_tipAles may change while it
// runs. The client is captured by reference and has to outlive the request; the temporary Api may
// go at once.
void BiblioCatalogScreen::_load()
{
    m_loading = true;
    showBody();
    const QString q = m_text;
    const std::optional<QString> tip = m_tipAles;
    auto request = Biblio::request(this, &m_loads,
                                   [&api = m_ctx.api(), q, tip] { return Biblioteca::Api(api).titluri(q, tip); });
    QCoro::connect(std::move(request), this, [this](auto r) {
        // An empty result leaves m_loading set, so the spinner stays until the reply of another
        // load clears it.
        if (!r)
            return;
        if (r->ok())
            m_model->setRows(std::move(*r->value));
        else
            m_message->showError(r->failure);
        m_loading = false;
        // Runs after setRows, because the choice between the notice and the list depends on the
        // new row count.
        showBody();
    });
}
