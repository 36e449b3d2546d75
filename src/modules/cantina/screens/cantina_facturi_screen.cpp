// The canteen invoice list (see the header).
#include "modules/cantina/screens/cantina_facturi_screen.h"

#include "core/async_thread.h"
#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "core/text/list_filter_release.h"
#include "modules/cantina/cantina_facturi.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/lazy_list_model.h"
#include "ui/widgets/list_model_rows.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "modules/cantina/cantina_api.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// Private roles between rowData(), which answers them, and RowDelegate, which asks for them. They
// start just above Qt::UserRole (256), so they run 257, 258, 259 and clash with no role of Qt's
// own.
enum Role { Titlu = Qt::UserRole + 1, Subtitlu, Stare };
// Pixels at the right edge of a row that belong to the menu button. Painting, the click test in
// InvoiceList and the popup position share it, so the drawn button and the area that reacts move
// together.
constexpr int kMenuWidth = 36;

// Orange leaves the switch and takes the final return, which also gives the function a value for
// anything the cases do not name.
QColor culoare(const QString &stare)
{
    switch (Cantina::culoareStare(stare)) {
    case Cantina::CuloareStare::Verde:
        return AppTheme::success;
    case Cantina::CuloareStare::Rosu:
        return AppTheme::error;
    case Cantina::CuloareStare::Portocaliu:
        break;
    }
    return AppTheme::warning;
}

// One invoice: title and grey subtitle at the left, the state chip and the
// menu button at the right, a thin divider under it.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Two text lines plus 22 pixels: paint() uses 9 above the title, 2 between the lines and
    // leaves 11 below. With a font 18 high the row is 58. Changing an offset there means changing
    // the 22 here.
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const override
    {
        // The width is the view's: the chip and the menu button stay in sight.
        return QSize(1, QFontMetrics(o.font).height() * 2 + 22);
    }
    // Works from right to left: the chip is placed against the menu strip, and the texts get what
    // is left. The painter is shared by all rows, so its state is saved first and restored at the
    // end.
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        p->save();
        const QRect r = o.rect;
        Cantina::paintRowState(p, o);
        QFont bold = o.font;
        bold.setBold(true);
        const QFontMetrics fm(o.font);
        // The chip: the state's label in small white text on its colour.
        const QString stare = i.data(Stare).toString();
        const QString eticheta = Cantina::etichetaStare(stare);
        QFont small = o.font;
        small.setPointSizeF(o.font.pointSizeF() * 0.8);
        const QFontMetrics sfm(small);
        const int chipW = sfm.horizontalAdvance(eticheta) + 14;
        // For a row from 0 to 399 and a chip 60 wide, the left edge is 399 - 36 - 60 - 4 = 299,
        // which leaves 4 pixels before the menu strip. The 3 and 6 give the text equal room above
        // and below.
        const QRect chip(r.right() - kMenuWidth - chipW - 4, r.center().y() - sfm.height() / 2 - 3, chipW, sfm.height() + 6);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(culoare(stare));
        p->drawRoundedRect(chip, chip.height() / 2.0, chip.height() / 2.0);
        p->setFont(small);
        p->setPen(Qt::white);
        p->drawText(chip, Qt::AlignCenter, eticheta);
        // The menu button.
        const QRect menu(r.right() - kMenuWidth, r.top(), kMenuWidth, r.height());
        Icons::icon(QStringLiteral("cantinaMore"), AppTheme::grey, 20).paint(p, menu.adjusted(8, 0, -8, 0));
        // The texts start 14 in and end 10 before the chip: with the chip at 299 the width is 275,
        // so they run from 14 to 289. A longer state label therefore shortens the texts instead of
        // covering them.
        const int textW = chip.left() - r.left() - 24;
        p->setFont(bold);
        p->setPen(AppTheme::text);
        // The title is cut with the bold font's own metrics, since bold text is usually wider and
        // the plain metrics would let it run past its box.
        p->drawText(QRect(r.left() + 14, r.top() + 9, textW, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(bold).elidedText(i.data(Titlu).toString(), Qt::ElideRight, textW));
        p->setFont(o.font);
        p->setPen(AppTheme::grey);
        p->drawText(QRect(r.left() + 14, r.top() + 11 + fm.height(), textW, fm.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(i.data(Subtitlu).toString(), Qt::ElideRight, textW));
        p->setPen(QPen(AppTheme::divider, 1));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }
};

// The list's keys and clicks: a click on the menu button, a right click or
// the Menu key open the row's menu; Enter and a click elsewhere open it.
class InvoiceList : public QListView {
public:
    explicit InvoiceList(CantinaFacturiScreen *screen)
        : m_screen(screen)
    {
        // The last row scrolls clear of the floating button over the list.
        setViewportMargins(0, 0, 0, 64);
    }

protected:
    // A left release on the menu strip returns before the base class sees it. The base would emit
    // clicked, and the editor would open along with the menu. In a viewport 400 wide the strip is
    // every x above 364.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const QModelIndex i = indexAt(e->pos());
        if (i.isValid() && e->button() == Qt::LeftButton && e->pos().x() > viewport()->width() - kMenuWidth) {
            setCurrentIndex(i);
            m_screen->openMenu(i.row());
            return;
        }
        QListView::mouseReleaseEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent *e) override
    {
        // With the mouse the row under the pointer counts, even if another is current; from the
        // keyboard the current row does. Over the blank area below the rows the index is invalid
        // and no menu opens.
        const QModelIndex i = e->reason() == QContextMenuEvent::Mouse ? indexAt(e->pos()) : currentIndex();
        if (i.isValid())
            m_screen->openMenu(i.row());
    }

private:
    CantinaFacturiScreen *m_screen;
};

} // namespace

// Each pair is the label shown and the state sent to the server, in the order of the filter box.
// Built once and returned by reference.
const QList<std::pair<QString, QString>> &CantinaFacturiScreen::stari()
{
    static const QList<std::pair<QString, QString>> s{{QStringLiteral("Toate"), QString()},
                                                      {QStringLiteral("Ciorne"), QStringLiteral("ciorna")},
                                                      {QStringLiteral("Emise"), QStringLiteral("emisa")},
                                                      {QStringLiteral("Anulate"), QStringLiteral("anulata")}};
    return s;
}

CantinaFacturiScreen::CantinaFacturiScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    const Cantina::Page page = Cantina::makePage(ctx, this, QStringLiteral("cantinaFacturiScreen"), QStringLiteral("Facturi cantină"));
    m_message = page.message;
    // The helper captures by reference because it is only called inside this constructor. The
    // click handler outlives it and so keeps its own copy of the key.
    auto tool = [&](const char *name, const QString &icon, const QString &tip, const QString &key) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(Icons::icon(icon, Qt::white, 22));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [key] { Cantina::push(key); });
        page.bar->addAction(b);
    };
    // Products and the supplier's settings open over the list; it does not
    // reload when they close.
    tool("cantinaFacturiProduse", QStringLiteral("cantinaRestaurant"), QStringLiteral("Produse de vânzare"),
         QStringLiteral("produse"));
    tool("cantinaFacturiSetari", QStringLiteral("gear"), QStringLiteral("Setări furnizor"), QStringLiteral("setari"));

    QVBoxLayout *l = page.body;
    auto *filtru = new QHBoxLayout;
    QLabel *label = plainLabel(QStringLiteral("Stare: "));
    filtru->addWidget(label);
    m_filtru = new QComboBox;
    m_filtru->setObjectName(QStringLiteral("cantinaFacturiStare"));
    for (const auto &[text, stare] : stari())
        m_filtru->addItem(text, stare);
    label->setBuddy(m_filtru);
    filtru->addWidget(m_filtru);
    filtru->addStretch();
    l->addLayout(filtru);
    // Connected after the entries are in: adding the first one changes the current index, which
    // would start a load before the progress bar, model and list exist.
    connect(m_filtru, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_stare = m_filtru->itemData(i).toString();
        _load();
    });

    // The bar keeps its place, so the rows do not move while loading.
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("cantinaFacturiProgres"));
    // An empty range makes the bar a moving busy sign, as the length of a load is not known.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    QSizePolicy keep = m_progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);
    m_progress->hide();
    l->addWidget(m_progress);

    m_empty = Cantina::emptyState(QStringLiteral("Nicio factură. Apasă „Factură nouă\"."), QStringLiteral("cantinaFacturiGol"));
    l->addWidget(m_empty);

    // The model holds no invoices: it knows a row count and asks rowData() for each text. m_rows
    // and that count must therefore change together, which is what fill() is for.
    m_model = new LazyListModel([this](int row, int role) { return rowData(row, role); }, this);
    auto *list = new InvoiceList(this);
    m_list = list;
    m_list->setObjectName(QStringLiteral("cantinaFacturiLista"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new RowDelegate(m_list));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    m_list->setMinimumHeight(240);
    // Every row is as high as the font makes it: the view lays out one, not each.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    l->addWidget(m_list, 1);
    // A click opens the invoice, as does Enter (activated); a double click
    // must not open it twice.
    auto open = [this](const QModelIndex &i) {
        // A double click can bring both clicked and activated. The first one pushes the editor, so
        // this screen is no longer the current one and the second is ignored.
        if (i.isValid() && i.row() < m_rows.size() && Router::instance()->currentScreen() == this) {
            const json::value *id = jr::member(m_rows.at(i.row()), "id_factura");
            openEditor(jr::intOpt(id));
        }
    };
    connect(m_list, &QListView::clicked, this, open);
    connect(m_list, &QListView::activated, this, open);
    // Limited to the list's own focus, so the key does not open a row's menu while the filter or a
    // button has it.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_Menu), m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (m_list->currentIndex().isValid())
            openMenu(m_list->currentIndex().row());
    });

    // A child of the screen that is in no layout: resizeEvent() alone gives it its size and place.
    m_nou = new QPushButton(Icons::icon(QStringLiteral("cantinaAdd"), Qt::white, 20), QStringLiteral("Factură nouă"), this);
    m_nou->setObjectName(QStringLiteral("cantinaFacturaNoua"));
    m_nou->setMinimumHeight(44);
    m_nou->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_nou, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    auto *reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(reload, &QShortcut::activated, this, [this] { _load(); });
    // Matches the view to the still empty m_rows, so the empty text stands in for the list until
    // the first reply.
    fill();
    _load();
}

// The list and its model are child objects, deleted by the QWidget base only after this class's
// members are gone. A list still attached to the model could ask rowData() for rows that have
// already been moved away.
CantinaFacturiScreen::~CantinaFacturiScreen()
{
    // A long list's invoices are freed off this thread; the list lets go of them first.
    m_list->setModel(nullptr);
    ListFilter::releaseElsewhere(std::move(m_rows));
}

void CantinaFacturiScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The extended button floats at the lower right, over the list.
    m_nou->adjustSize();
    // Adds 16 to the natural width, with 160 as the least: a hint of 130 gives 160, one of 170
    // gives 186.
    m_nou->resize(qMax(m_nou->width() + 16, 160), 44);
    // Keeps 24 from the right edge and 20 from the bottom. In a screen of 800 by 600 a button 186
    // wide lands at 590, 536.
    m_nou->move(width() - m_nou->width() - 24, height() - m_nou->height() - 20);
    m_nou->raise();
}

// To be called right after m_rows changes. It gives the model the new count and shows either the
// list or the empty text, not both.
void CantinaFacturiScreen::fill()
{
    m_model->reset(int(m_rows.size()));
    m_empty->setVisible(m_rows.isEmpty());
    m_list->setVisible(!m_rows.isEmpty());
}

// A row's texts, worked out when the list asks for them.
QVariant CantinaFacturiScreen::rowData(int row, int role) const
{
    // Trusts the row to be below the count last given to the model, which holds as long as fill()
    // follows every change of m_rows.
    const json::object &f = m_rows.at(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Titlu:
        return Cantina::titluFactura(f);
    case Subtitlu:
        return Cantina::subtitluFactura(f);
    case Stare:
        // The raw state, not its label: the delegate derives both the label and the chip colour
        // from it.
        return Cantina::stareFactura(f);
    // The delegate paints the subtitle and state itself, so a screen reader learns of them only
    // through this text.
    case Qt::AccessibleTextRole:
        return Cantina::titluFactura(f) + QStringLiteral(", ") + Cantina::subtitluFactura(f) + QStringLiteral(", ")
               + Cantina::etichetaStare(Cantina::stareFactura(f));
    default:
        return {};
    }
}

// Fetches the invoices of the current filter, sorts them on a worker thread and swaps them in. Two
// counters guard it: m_loads for the wait on the server, m_builds for the sorting after it. Until
// the swap the previous rows stay visible and usable.
QCoro::Task<> CantinaFacturiScreen::_load()
{
    m_progress->show();
    const QString stare = m_stare;
    auto request = Cantina::request(this, &m_loads,
                                    [&api = m_ctx.api(), stare] { return Cantina::Api(api).facturi(stare); });
    // Taken before the first wait, so a later load makes this one stale at whatever stage it is.
    // If load A is being sorted when the filter starts load B, A's number is no longer current and
    // its rows are dropped, even if they are ready after B's.
    const quint64 g = m_builds.next();
    auto r = co_await std::move(request);
    // The bar is left alone: if a newer load displaced this one, it is still running and hides the
    // bar itself.
    if (!r)
        co_return;
    if (!r->ok()) {
        m_progress->hide();
        // m_rows is untouched, so a failed reload leaves the earlier list on screen under the
        // message.
        m_message->showError(r->failure);
        co_return;
    }
    // The rows are taken and put in order off this thread (at tens of
    // thousands of invoices their collation keys take most of an opening);
    // the bar stays up until they are in. A screen closed or a newer load
    // started meanwhile drops them.
    const QPointer<CantinaFacturiScreen> self(this);
    // The reply moves into the lambda, which uses nothing of the screen, so closing the screen
    // during the sort cannot pull data from under the worker.
    auto ordonare = Async::onThread([reply = std::move(*r->value)]() mutable {
        QList<json::object> rows = ListModelRows::take(reply);
        Cantina::ordoneazaFacturi(rows);
        return rows;
    });
    QList<json::object> rows = co_await std::move(ordonare);
    // The pointer is tested first because m_builds is a member: with the screen gone it must not
    // be read.
    if (!self || !m_builds.isCurrent(g))
        co_return;
    m_progress->hide();
    // The previous rows are freed off this thread.
    ListFilter::releaseElsewhere(std::exchange(m_rows, std::move(rows)));
    // Follows the swap with no wait between, so the view gets no chance to ask for a row by the
    // old count.
    fill();
}

// Reached from the button, a right click and the Menu key. The index is checked again here, so
// callers may pass one that no longer fits.
void CantinaFacturiScreen::openMenu(int i)
{
    if (i < 0 || i >= m_rows.size())
        return;
    // A copy, because a reload can replace m_rows while the menu is open. The entries then still
    // act on the invoice that was picked, not on whatever has taken its index.
    const json::object row = m_rows.at(i);
    // Not blocking: the menu goes when it closes and its entry runs after.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cantinaFacturaMeniu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (Cantina::sePoateStorna(row)) {
        QAction *st = menu->addAction(Icons::icon(QStringLiteral("cantinaUndo"), AppTheme::deepOrange, 18),
                                      QStringLiteral("Stornează"));
        connect(
            st, &QAction::triggered, this, [this, row] { storno(row); }, Qt::QueuedConnection);
    }
    // Offered for every invoice, unlike the reversal, which depends on sePoateStorna(). Whether
    // the deletion is allowed shows only in the reply that sterge() gets.
    QAction *del = menu->addAction(Icons::icon(QStringLiteral("cantinaDelete"), AppTheme::error, 18), QStringLiteral("Șterge"));
    DesktopHabits::markDanger(menu, del);
    connect(
        del, &QAction::triggered, this, [this, row] { sterge(row); }, Qt::QueuedConnection);
    // visualRect is in viewport coordinates, hence the mapping from the viewport and not from the
    // list. The menu opens at the lower left of the row's button, also when asked for by keyboard.
    const QRect r = m_list->visualRect(m_model->index(i, 0));
    menu->popup(m_list->viewport()->mapToGlobal(QPoint(r.right() - kMenuWidth, r.bottom())));
}

// The row comes by value: the coroutine keeps it in its own frame, where it outlives the menu
// action that passed it.
QCoro::Task<> CantinaFacturiScreen::storno(json::object row)
{
    const bool yes = Dialogs::confirm(this, QStringLiteral("Emite factură de stornare?"),
                                      QStringLiteral("Se va emite o factură nouă cu valori negative care anulează „")
                                          + jr::text(row, "serie") + QLatin1Char(' ') + jr::text(row, "numar")
                                          + QStringLiteral("\"."),
                                      QStringLiteral("Stornează"), QStringLiteral("Anulează"), true);
    if (!yes)
        co_return;
    const qint64 id = jr::toInt(row, "id_factura");
    // No generation counter is given, so reversing a second invoice does not displace the answer
    // for the first.
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), id] { return Cantina::Api(api).facturaStorno(id); });
    const auto r = co_await std::move(request);
    // Without a result nothing of the screen is touched, neither message nor list.
    if (!r)
        co_return;
    if (r->ok()) {
        // Series and number come from the reply: they name the new reversal invoice, while the
        // question above named the one being reversed.
        m_message->showSuccess(QStringLiteral("Stornare emisă: ") + jr::text(*r->value, "serie") + QLatin1Char(' ')
                                   + jr::text(*r->value, "numar") + QLatin1Char('.'),
                               6000);
        // Fetches again instead of patching the row, as the reversal adds an invoice. The filter
        // in force still applies.
        _load();
    } else {
        m_message->showError(r->failure);
    }
}

// Same course as storno(): ask, send by id, then report and reload. Only a success reloads; after
// a refusal the list stays as it is.
QCoro::Task<> CantinaFacturiScreen::sterge(json::object row)
{
    const bool yes = Dialogs::confirm(this, QStringLiteral("Șterge factura?"),
                                      QStringLiteral("Ciorna se șterge. O factură emisă se poate șterge DOAR dacă e "
                                                     "ultima — altfel folosește stornarea."),
                                      QStringLiteral("Șterge"), QStringLiteral("Anulează"), true);
    if (!yes)
        co_return;
    const qint64 id = jr::toInt(row, "id_factura");
    auto request = Cantina::request(this, nullptr,
                                    [&api = m_ctx.api(), id] { return Cantina::Api(api).facturaSterge(id); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok()) {
        m_message->showSuccess(QStringLiteral("Șters."), 6000);
        _load();
    } else {
        // A refusal (an issued invoice that is not the last one) is a warning.
        m_message->showWarning(r->failure);
    }
}

// With an id the editor opens that invoice; without one the key is left out of the map and it
// starts a new one.
void CantinaFacturiScreen::openEditor(std::optional<qint64> id)
{
    QVariantMap extra;
    if (id)
        extra.insert(QStringLiteral("id_factura"), QVariant::fromValue<qlonglong>(*id));
    // The callback is handed to the router and may run after this screen is gone, so it holds a
    // guarded pointer and tests it before anything else.
    QPointer<CantinaFacturiScreen> self(this);
    // The editor closes with its saved message; the back arrow gives nothing.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &v) {
                     if (!self || v.toString().isEmpty())
                         return;
                     // The text comes from the editor and is shown as it is. The reload after it
                     // brings in what was saved.
                     self->m_message->showSuccess(v.toString(), 6000);
                     self->_load();
                 }}));
    Router::instance()->pushScreen(Cantina::hubRoute, QStringLiteral("factura"), extra);
}
