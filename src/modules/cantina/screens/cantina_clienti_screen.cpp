// The payers list (see the header).
#include "modules/cantina/screens/cantina_clienti_screen.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_clienti_model.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "modules/cantina/cantina_api.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Shows the payers as a searchable list and starts their editing and deleting. The search text and
// the type filter are kept in m_q and m_tip, and _load() sends both to the server and puts the
// reply in the model, so no filtering happens here. ClientDelegate draws each row and reports a
// click on its delete mark through onDelete. A saved form and a successful delete both end in a
// new _load(), so the rows always come from a server reply.
constexpr int kRowHeight = 58;

// A badge, the name, the subtitle and the red delete mark at the row's end;
// a click on the mark asks to delete, anywhere else opens the form.
class ClientDelegate : public QStyledItemDelegate {
public:
    // Receives the row number; it may be left unset, and editorEvent tests it before the call.
    std::function<void(int)> onDelete;
    using QStyledItemDelegate::QStyledItemDelegate;

    // Used for both drawing and hit testing, so the two cannot drift apart. For a row 300 wide and
    // 58 high at 0,0 it gives x = 299 - 40 = 259 and y = (58 - 28) / 2 = 15, 28 pixels square.
    static QRect deleteRect(const QRect &r) { return QRect(r.right() - 40, r.top() + (r.height() - 28) / 2, 28, 28); }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {300, kRowHeight}; }

    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        // The view uses one painter for all rows, so pen, brush, font and hints are put back at
        // the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = opt.rect;
        // Selection wins over hover when a row has both states.
        if (opt.state & QStyle::State_Selected)
            p->fillRect(r, AppTheme::primaryTint);
        else if (opt.state & QStyle::State_MouseOver)
            p->fillRect(r, AppTheme::surfaceMuted);
        p->setPen(AppTheme::divider);
        p->drawLine(r.bottomLeft(), r.bottomRight());
        const bool pj = index.data(CantinaClientiModel::TipRole).toString() == QLatin1String("PJ");
        const QRect badge(r.left() + 10, r.top() + (r.height() - 36) / 2, 36, 36);
        p->setPen(Qt::NoPen);
        p->setBrush(pj ? AppTheme::indigo : AppTheme::tealBright);
        p->drawEllipse(badge);
        p->drawPixmap(badge.adjusted(8, 8, -8, -8),
                      Icons::pixmap(pj ? QStringLiteral("building") : QStringLiteral("person"), Qt::white, 20));
        // In a row 300 wide the text starts at 57 and is 300 - 36 - 80 = 184 wide, so it ends at
        // 240, short of the delete mark at 259. Its height of 42 is split into two lines of 21,
        // the name above and the subtitle below.
        const QRect text(badge.right() + 12, r.top() + 8, r.width() - badge.width() - 80, r.height() - 16);
        QFont f = opt.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(AppTheme::text);
        // Measured with the bold font, since the name is drawn in bold; metrics of the normal font
        // would cut it too late.
        const QFontMetrics fm(f);
        p->drawText(text.adjusted(0, 0, 0, -text.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        f.setBold(false);
        p->setFont(f);
        p->setPen(AppTheme::textSecondary);
        p->drawText(text.adjusted(0, text.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(f).elidedText(index.data(CantinaClientiModel::SubtitleRole).toString(), Qt::ElideRight,
                                               text.width()));
        // The icon is drawn 20 pixels wide inside the 28 pixel square, so the clickable area is a
        // little larger than the picture.
        p->drawPixmap(deleteRect(r).adjusted(4, 4, -4, -4), Icons::pixmap(QStringLiteral("cantinaDelete"), AppTheme::error, 20));
        p->restore();
    }

    bool editorEvent(QEvent *e, QAbstractItemModel *, const QStyleOptionViewItem &opt, const QModelIndex &index) override
    {
        // The release counts, not the press, and its position is compared with the mark of this
        // row's own rectangle.
        if (e->type() == QEvent::MouseButtonRelease
            && deleteRect(opt.rect).contains(static_cast<QMouseEvent *>(e)->position().toPoint())) {
            if (onDelete)
                onDelete(index.row());
            return true;
        }
        return false;
    }
};

} // namespace

CantinaClientiScreen::CantinaClientiScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaClientiScreen"), QStringLiteral("Clienți"));
    m_message = page.message;
    QVBoxLayout *l = page.body;

    auto *top = new QHBoxLayout;
    m_search = Cantina::searchField(QStringLiteral("cantinaClientiSearch"), QStringLiteral("Caută nume / denumire / CNP / CUI"));
    top->addWidget(m_search, 1);
    m_filter = new QComboBox;
    m_filter->setObjectName(QStringLiteral("cantinaClientiTip"));
    // The item data is the value for the server; the empty one of "Toate" becomes no type filter
    // in _load().
    m_filter->addItem(QStringLiteral("Toate"), QString());
    m_filter->addItem(QStringLiteral("Pers. fizice"), QStringLiteral("PF"));
    m_filter->addItem(QStringLiteral("Pers. juridice"), QStringLiteral("PJ"));
    top->addWidget(m_filter);
    auto *nou = new QPushButton(Icons::icon(QStringLiteral("cantinaPersonAdd"), Qt::white, 18), QStringLiteral("Client nou"));
    nou->setObjectName(QStringLiteral("cantinaClientNou"));
    nou->setMinimumHeight(34);
    top->addWidget(nou);
    l->addLayout(top);

    m_progress = Cantina::thinProgress(QStringLiteral("cantinaClientiProgress"));
    l->addWidget(m_progress);

    // Page 0 is the empty text and page 1 the list; _load() switches by these numbers.
    m_stack = new QStackedWidget;
    QLabel *empty = Cantina::emptyState(QStringLiteral("Niciun client. Apasă „Client nou\"."), QStringLiteral("cantinaClientiEmpty"));
    m_stack->addWidget(empty);
    m_model = new CantinaClientiModel(this);
    m_view = new QListView;
    m_view->setObjectName(QStringLiteral("cantinaClientiList"));
    m_view->setModel(m_model);
    m_view->setUniformItemSizes(true);
    m_view->setMouseTracking(true);
    // Room for six rows, 6 * 58 = 348 pixels.
    m_view->setMinimumHeight(kRowHeight * 6);
    // setItemDelegate does not take ownership, so the view is made the parent and frees the
    // delegate.
    auto *delegate = new ClientDelegate(m_view);
    delegate->onDelete = [this](int row) { _sterge(row); };
    m_view->setItemDelegate(delegate);
    m_view->installEventFilter(this);
    m_stack->addWidget(m_view);
    l->addWidget(m_stack, 1);

    connect(m_search, &QLineEdit::textChanged, this, &CantinaClientiScreen::_onSearch);
    connect(m_filter, &QComboBox::activated, this, [this] {
        m_tip = m_filter->currentData().toString();
        // A search still waiting would only load the same thing again: _onSearch has already put
        // the newest text in m_q, and the load below sends it.
        m_debounce.cancel();
        _load();
    });
    connect(m_view, &QListView::activated, this, [this](const QModelIndex &i) { _editeaza(i.row()); });
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex &i) { _editeaza(i.row()); });
    // -1 is no row of the model, so _editeaza opens the form without a record, for a new payer.
    connect(nou, &QPushButton::clicked, this, [this] { _editeaza(-1); });
    m_search->setFocus();
    _load();
}

void CantinaClientiScreen::setLoading(bool on)
{
    m_loading = on;
    m_progress->setVisible(on);
}

bool CantinaClientiScreen::eventFilter(QObject *o, QEvent *e)
{
    // Delete on the highlighted row asks as its red mark does.
    if (o == m_view && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete
        && m_view->currentIndex().isValid()) {
        _sterge(m_view->currentIndex().row());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void CantinaClientiScreen::_onSearch(const QString &text)
{
    // Sent as typed: the server decides how blanks around it count.
    m_q = text;
    // m_q is already up to date while the load waits, so a load started by something else in the
    // meantime uses the new text too.
    m_debounce.start([this] { _load(); });
}

QCoro::Task<> CantinaClientiScreen::_load()
{
    setLoading(true);
    // Copied before the wait, so the request keeps the values of this call even if the user types
    // on.
    const QString q = m_q, tip = m_tip;
    auto request = Cantina::request(this, &m_loads, [&api = m_ctx.api(), q, tip] {
        // An empty text or type is left out of the request instead of being sent as an empty
        // filter.
        return Cantina::Api(api).clienti(q.isEmpty() ? std::nullopt : std::optional<QString>(q),
                                         tip.isEmpty() ? std::nullopt : std::optional<QString>(tip));
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // After a failure the model and the page stay as they were, so the last good list remains
    // under the error message.
    if (r->ok()) {
        m_model->setRows(*r->value);
        m_stack->setCurrentIndex(m_model->rowCount() > 0 ? 1 : 0);
    } else {
        m_message->showError(r->failure);
    }
    setLoading(false);
}

void CantinaClientiScreen::_editeaza(int row)
{
    QVariantMap extra;
    // A row outside the model leaves "client" out of the map. The record travels as JSON text,
    // because the map holds QVariants.
    if (row >= 0 && row < m_model->rowCount())
        extra.insert(QStringLiteral("client"), QString::fromUtf8(jr::serialize(m_model->record(row))));
    // The callback runs when the form closes, and this screen may be gone by then; the pointer
    // turns null in that case.
    QPointer<CantinaClientiScreen> self(this);
    // Only a form closed with true, as its save does, causes a reload; leaving it without saving
    // keeps the list as it is.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &saved) {
                     if (self && saved.toBool())
                         self->_load();
                 }}));
    Router::instance()->pushScreen(Cantina::hubRoute, QStringLiteral("client"), extra);
}

QCoro::Task<> CantinaClientiScreen::_sterge(int row)
{
    // The row comes from the delegate or the Delete key, and record() is called only once it is
    // known to exist.
    if (row < 0 || row >= m_model->rowCount())
        co_return;
    // The record is copied before the question, and the row number is not used again. If the list
    // changes while the question is open, the payer named in it is still the one deleted.
    const boost::json::object c = m_model->record(row);
    const QString den = jr::text(c, "denumire");
    if (!Dialogs::confirm(this, QStringLiteral("Șterge clientul?"),
                          QStringLiteral("„") + (den.isEmpty() ? QStringLiteral("—") : den)
                              + QStringLiteral("\" va fi marcat ca șters (se păstrează pentru facturile existente)."),
                          QStringLiteral("Șterge"), QStringLiteral("Anulează"), true))
        co_return;
    const qint64 id = jr::toInt(c, "id_client");
    // The id is captured by value, because the request outlives this stretch of the coroutine.
    auto request = Cantina::requestShown(this, nullptr, m_message,
                                         [&api = m_ctx.api(), id] { return Cantina::Api(api).clientDel(id); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Reached only with a reply in hand. The row is not taken out locally; the reload below brings
    // the list under the current search and type.
    m_message->showSuccess(QStringLiteral("Client șters."), 5000);
    _load();
}
