/*
 * Shows the modules attached to one document as cards and stores each change to their order or
 * number. AtasamenteModel holds the list and the set of open rows, AtasamentDelegate measures and
 * paints the cards and turns clicks into actions, and AtasamenteView turns drops and keys into
 * moveRows, toggle or the elimina signal. AtasamenteTab listens to both and talks to the services
 * through the functions in TipAtasamente. A move changes the model first, is then sent, and is
 * undone when the sending fails; adding and removing are sent first and the list is loaded again.
 * Changes wait for a successful _incarcaModule, which sets m_incarcate.
 */
#include "modules/contracte/screens/atasamente_tab.h"

#include "core/text/format_ro.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_texte.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QToolButton>
#include <QTabWidget>

namespace Contracte {

// Leaves bibliotecaGoala empty and toateAtasateAvertizare at its default of true. _incarcaModule
// therefore keeps a refused library as a refusal, which _adaugaModul reports when the button is
// pressed.
TipAtasamente atasamenteContract()
{
    return atasamenteDin(QStringLiteral("contract"), QStringLiteral("Adaugă module din biblioteca de capitole."),
                         &ContracteService::getContractModule, &ContracteService::setContractModule);
}

TipAtasamente atasamenteAdresa()
{
    TipAtasamente t = atasamenteDin(QStringLiteral("adresa"), QStringLiteral("Adaugă module din biblioteca de adrese."),
                                    &AdreseService::getAdresaModule, &AdreseService::setAdresaModule);
    // This text does two jobs: _adaugaModul shows it for an empty library, and its being set makes
    // _incarcaModule treat a refused library as an empty one.
    t.bibliotecaGoala = QStringLiteral("Nu există module în biblioteca de adrese. Adaugă-le întâi din meniul „Module adrese\".");
    t.toateAtasateAvertizare = false;
    return t;
}

// --- the attached modules' model and view ---

void AtasamenteModel::setLista(ListaAtasamente l)
{
    // The whole list may differ, so the model is reset. The open rows are kept by row number and
    // would point at other entries afterwards, so all cards come up closed.
    beginResetModel();
    m_lista = std::move(l);
    m_expandate.clear();
    endResetModel();
}

// The list is flat: a valid parent is an entry, and entries have no children.
int AtasamenteModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_lista.size(); }

QVariant AtasamenteModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gets an empty value, because at() must not be called outside the list.
    if (!index.isValid() || index.row() >= m_lista.size())
        return {};
    const json::object &o = m_lista.items().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitluRole:
        return jr::text(o.if_contains("titlu"));
    case ContinutRole:
        return jr::text(o.if_contains("continut"));
    // Positions are shown from 1 while rows count from 0, so row 0 carries a 1 in its circle.
    case PozitieRole:
        return index.row() + 1;
    case ExpandatRole:
        return m_expandate.contains(index.row());
    case Qt::ToolTipRole:
        return QStringLiteral("Trageți pentru a muta (Alt+Sus / Alt+Jos) • Spațiu: arată textul • Delete: elimină");
    default:
        return {};
    }
}

Qt::ItemFlags AtasamenteModel::flags(const QModelIndex &index) const
{
    // Drops are allowed on the root, which means between the cards or below them. The cards lack
    // the drop flag, so an entry can't be dropped onto another one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList AtasamenteModel::mimeTypes() const { return {mimeType}; }

// The dragged data is just the row number as text, for example "2" for the third card. It means
// something only for this list in its present order; dropAt reads it back.
QMimeData *AtasamenteModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *m = new QMimeData;
    m->setData(mimeType, QByteArray::number(indexes.first().row()));
    return m;
}

// The move is tried on a copy first, since beginMoveRows must be called before the model's own
// list changes, yet muta has to say beforehand whether the move is possible. Views are told of
// nothing when either of them refuses.
bool AtasamenteModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                               const QModelIndex &destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1)
        return false;
    ListaAtasamente moved = m_lista;
    if (!moved.muta(sourceRow, destinationChild))
        return false;
    // Qt refuses a move that changes nothing: row 2 to gap 2 or gap 3 leaves the entry where it
    // is. Returning here also keeps mutat from being emitted, so such a drop sends nothing.
    if (!beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild))
        return false;
    m_lista = std::move(moved);
    // Open cards are remembered by row number, and a move shifts the rows between source and
    // target, so all of them close.
    m_expandate.clear();
    endMoveRows();
    // Emitted after endMoveRows, when lista() already gives the new order that _reordoneazaModule
    // sends. setLista doesn't emit it, so putting an old order back causes no second request.
    Q_EMIT mutat(sourceRow, destinationChild);
    return true;
}

void AtasamenteModel::toggle(int row)
{
    if (row < 0 || row >= m_lista.size())
        return;
    // remove answers whether the row was in the set: an open card is closed by it, and a closed
    // one is then inserted. dataChanged follows because both the look and the height of the card
    // depend on this.
    if (!m_expandate.remove(row))
        m_expandate.insert(row);
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i);
}

namespace {
constexpr int kHeader = 52;
constexpr int kPad = 14;
constexpr int kRemoveHeight = 30;

// The card is the row less 2 px at each side and 3 px above and below. Painting and hit testing
// both start from this rectangle, so they must keep using the same function.
QRect cardOf(const QRect &r) { return r.adjusted(2, 3, -2, -3); }
// Gives the place and width of the text with a height of 0; paint sets the height after measuring.
// The 56 and kPad here appear again in sizeHint and must change together.
QRect textRectOf(const QRect &card)
{
    return QRect(card.left() + 56, card.top() + kHeader, card.width() - 56 - kPad, 0);
}
// Counted from the card's bottom, so the button stays under the text whatever its length. paint
// draws it here and editorEvent tests clicks against the same rectangle.
QRect removeRectOf(const QRect &card)
{
    return QRect(card.left() + 52, card.bottom() - kRemoveHeight - 8, 96, kRemoveHeight);
}

class AtasamentDelegate : public QStyledItemDelegate {
public:
    AtasamentDelegate(AtasamenteView *view, AtasamenteModel *model)
        : QStyledItemDelegate(view)
        , m_view(view)
        , m_model(model)
    {}
    // Measures the wrapped text. The 100000 leaves the height practically unlimited, and the lower
    // bound of 40 keeps a very narrow or not yet laid out view from wrapping to a zero or negative
    // width.
    int textHeight(const QStyleOptionViewItem &o, const QModelIndex &i, int width) const
    {
        const QFontMetrics fm(o.font);
        return fm
            .boundingRect(QRect(0, 0, std::max(width, 40), 100000), Qt::TextWordWrap,
                          i.data(AtasamenteModel::ContinutRole).toString())
            .height();
    }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const int w = m_view->viewport()->width();
        // A closed row is 52 + 6 = 58 px, and cardOf takes 6 of them, so the card is exactly one
        // header high.
        int h = kHeader + 6;
        // The width repeats the card's geometry: a 400 px row has a 396 px card and 400 - 56 - 14
        // - 4 = 326 px of text. With a text 100 px high the row is 58 + 100 + 30 + 24 = 212 px and
        // the card 206; the text ends 152 px below the card's top and the button starts at 167.
        if (i.data(AtasamenteModel::ExpandatRole).toBool())
            h += textHeight(o, i, w - 56 - kPad - 4) + kRemoveHeight + 24;
        return QSize(w, h);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // The painter is shared by all rows, so whatever is set here is put back at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect card = cardOf(o.rect);
        const bool current = (o.state & QStyle::State_HasFocus) || (o.state & QStyle::State_Selected);
        QPainterPath path;
        path.addRoundedRect(card, 8, 8);
        p->fillPath(path, current ? AppTheme::primaryTint : AppTheme::white);
        p->setPen(QPen(current ? AppTheme::primary : AppTheme::divider, current ? 2 : 1));
        p->drawPath(path);
        // The position in a circle.
        const QRect circle(card.left() + 12, card.top() + (kHeader - 32) / 2, 32, 32);
        p->setPen(Qt::NoPen);
        p->setBrush(AppTheme::primary);
        p->drawEllipse(circle);
        QFont bold = o.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(AppTheme::white);
        p->drawText(circle, Qt::AlignCenter, QString::number(i.data(AtasamenteModel::PozitieRole).toInt()));
        const bool open = i.data(AtasamenteModel::ExpandatRole).toBool();
        const QRect chevron(card.right() - 36, card.top() + (kHeader - 24) / 2, 24, 24);
        // The title starts 12 px after the circle and ends 8 px before the chevron, hence the 20
        // taken from the width. It is elided with the bold metrics because it is drawn in bold.
        const QRect title(circle.right() + 12, card.top(), chevron.left() - circle.right() - 20, kHeader);
        p->setPen(AppTheme::text);
        p->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(bold).elidedText(i.data(AtasamenteModel::TitluRole).toString(), Qt::ElideRight, title.width()));
        // The pixmap points right and is turned about its own centre: 90 degrees makes it point
        // down for a closed card, -90 up for an open one. The inner save and restore keep the
        // rotation away from the text drawn next.
        p->save();
        p->translate(chevron.center());
        p->rotate(open ? -90 : 90);
        p->translate(-chevron.center());
        p->drawPixmap(chevron, Icons::pixmap(QStringLiteral("chevronRight"), AppTheme::textSecondary, 24));
        p->restore();
        if (open) {
            QRect text = textRectOf(card);
            // Measured with the same function as in sizeHint, so that the painted text fits the
            // height the row was given.
            text.setHeight(textHeight(o, i, text.width()));
            p->setFont(o.font);
            p->setPen(AppTheme::text);
            p->drawText(text, Qt::TextWordWrap, i.data(AtasamenteModel::ContinutRole).toString());
            const QRect remove = removeRectOf(card);
            p->setPen(AppTheme::error);
            p->drawPixmap(QRect(remove.left() + 4, remove.center().y() - 9, 18, 18),
                          Icons::pixmap(QStringLiteral("ctrDelete"), AppTheme::error, 18));
            p->drawText(remove.adjusted(28, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Elimină"));
        }
        p->restore();
    }
    // Acts on the release of the button and answers false for other events, which leaves selecting
    // and dragging to the view. A click on the opened text does nothing here, so reading a card
    // doesn't close it.
    bool editorEvent(QEvent *e, QAbstractItemModel *, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        const QPoint pos = static_cast<QMouseEvent *>(e)->position().toPoint();
        const QRect card = cardOf(o.rect);
        // The button counts only while the card is open: a closed card doesn't draw it, but
        // removeRectOf would still give a rectangle lying over the header.
        if (i.data(AtasamenteModel::ExpandatRole).toBool() && removeRectOf(card).contains(pos)) {
            Q_EMIT m_view->elimina(i.row());
            return true;
        }
        if (pos.y() < card.top() + kHeader) {
            m_model->toggle(i.row());
            return true;
        }
        return false;
    }

private:
    AtasamenteView *m_view;
    AtasamenteModel *m_model;
};
} // namespace

// Rows can be far taller than the viewport once opened, so scrolling goes by pixels instead of
// whole cards. There is no horizontal bar since sizeHint makes each row as wide as the viewport.
AtasamenteView::AtasamenteView(QWidget *parent)
    : QListView(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSpacing(2);
    AppTheme::setRole(this, "transparent");
}

// The upper half of a card means the gap before it, the lower half the gap after it. Over row 2
// that gives 2 or 3; a point on no card gives the end of the list.
int AtasamenteView::tinta(const QPoint &pos) const
{
    const QModelIndex i = indexAt(pos);
    if (!i.isValid())
        return model()->rowCount();
    const QRect r = visualRect(i);
    return pos.y() < r.center().y() ? i.row() : i.row() + 1;
}

// Answers false for foreign data, for a number that can't be read and for a move the model
// refuses. The gap is counted with the dragged entry still in its place, as moveRows expects.
bool AtasamenteView::dropAt(const QMimeData *data, const QPoint &pos)
{
    if (!data || !data->hasFormat(AtasamenteModel::mimeType))
        return false;
    bool ok = false;
    const int from = data->data(AtasamenteModel::mimeType).toInt(&ok);
    return ok && model()->moveRows({}, from, 1, {}, tinta(pos));
}

void AtasamenteView::dropEvent(QDropEvent *e)
{
    // Only our own entries move; the view itself never removes a row (the
    // drop is answered as a copy, the model has already moved it).
    if (!e->mimeData() || !e->mimeData()->hasFormat(AtasamenteModel::mimeType)) {
        e->ignore();
        return;
    }
    dropAt(e->mimeData(), e->position().toPoint());
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // The base class's dropEvent isn't called, so the dragging state is ended here and the
    // viewport repainted to clear the drop indicator.
    setState(NoState);
    viewport()->update();
}

void AtasamenteView::keyPressEvent(QKeyEvent *e)
{
    const int row = currentIndex().row();
    if (row >= 0 && (e->modifiers() & Qt::AltModifier) && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        // The target is a gap counted before the move. From row 1, up is gap 0 and down is gap 3,
        // the one after row 2; gap 2 would be the entry's own lower edge and move nothing.
        const int to = e->key() == Qt::Key_Up ? row - 1 : row + 2;
        const int landed = ListaAtasamente::pozitieNoua(row, to);
        // The selection follows the entry, so repeated presses carry the same card along. At
        // either end the move is refused, but the key is still accepted and doesn't reach the base
        // class as plain navigation.
        if (model()->moveRows({}, row, 1, {}, to))
            setCurrentIndex(model()->index(landed, 0));
        e->accept();
        return;
    }
    if (row >= 0 && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // The cast holds because the tab gives this view an AtasamenteModel; another model, such
        // as a proxy, would break it.
        static_cast<AtasamenteModel *>(model())->toggle(row);
        e->accept();
        return;
    }
    if (row >= 0 && e->key() == Qt::Key_Delete) {
        Q_EMIT elimina(row);
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}

void AtasamenteView::resizeEvent(QResizeEvent *e)
{
    QListView::resizeEvent(e);
    // Rows follow the width (the text wraps to it).
    scheduleDelayedItemsLayout();
}

// --- the tab ---

AtasamenteTab::AtasamenteTab(ContracteAdminService &admin, TipAtasamente tip, std::optional<qint64> id, MessageBar *bar, QWidget *parent)
    : QWidget(parent)
    , m_admin(admin)
    , m_tip(std::move(tip))
    , m_id(id)
    , m_bar(bar)
    , m_model(new AtasamenteModel(this))
{
    setObjectName(m_tip.prefix + QStringLiteral("Module"));
    auto *l = Layouts::vbox(this, {0, 12, 0, 0});
    auto *header = new QHBoxLayout;
    m_add = headerButton(QStringLiteral("Adaugă modul"), m_tip.prefix + QStringLiteral("AdaugaModul"));
    connect(m_add, &QPushButton::clicked, this, [this] { _adaugaModul(); });
    header->addWidget(m_add);
    header->addStretch();
    m_count = countLabel(m_tip.prefix + QStringLiteral("NumarModule"));
    header->addWidget(m_count);
    l->addLayout(header);

    m_stack = new QStackedWidget;
    // Page 0 is the empty text and page 1 the list. show() picks them by number, so the order of
    // the two addWidget calls matters.
    m_stack->addWidget(centredLines({QStringLiteral("Niciun modul atașat."), m_tip.textGol},
                                    m_tip.prefix + QStringLiteral("ModuleGol")));
    m_view = new AtasamenteView;
    m_view->setObjectName(m_tip.prefix + QStringLiteral("ModuleLista"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new AtasamentDelegate(m_view, m_model));
    // The tasks started here aren't awaited. A QCoro task begins at once and goes on after its
    // handle is dropped.
    connect(m_model, &AtasamenteModel::mutat, this, [this](int from, int to) {
        auto t = _reordoneazaModule(from, to);
        Q_UNUSED(t);
    });
    // Comes from the button on an open card as well as from the Delete key.
    connect(m_view, &AtasamenteView::elimina, this, [this](int row) {
        auto t = _stergeModul(row);
        Q_UNUSED(t);
    });
    m_stack->addWidget(m_view);
    auto *status = new StatusView(m_stack);
    status->setObjectName(m_tip.prefix + QStringLiteral("ModuleStare"));
    connect(status, &StatusView::retryRequested, this, [this] {
        auto t = _incarcaModule();
        Q_UNUSED(t);
    });
    l->addWidget(status, 1);
    show();
}

// Brings the count, the button and the visible page in line with m_loading, m_incarcate and the
// model; inside this class the name hides QWidget::show. It must be called after any change to
// these. Loading wins over an error, and an error over the content.
void AtasamenteTab::show()
{
    // StatusView becomes the parent of m_stack in the constructor, and it is found through that
    // instead of through a field.
    auto *status = qobject_cast<StatusView *>(m_stack->parentWidget());
    if (!status)
        return;
    const int n = m_model->lista().size();
    m_count->setText(m_incarcate && n > 0 ? FormatRo::count(n, QStringLiteral("modul"), QStringLiteral("module")) : QString());
    m_add->setEnabled(m_incarcate && !m_loading);
    if (m_loading) {
        status->showLoading();
        return;
    }
    if (!m_incarcate) {
        status->showError(m_errorText);
        return;
    }
    status->showContent();
    m_stack->setCurrentIndex(n == 0 ? 0 : 1);
}

QCoro::Task<void> AtasamenteTab::_incarcaModule()
{
    if (!m_id) {
        // Nothing stored to attach to: nothing to load either.
        m_loading = false;
        show();
        co_return;
    }
    m_loading = true;
    show();
    // What the requests need is copied into locals, so their functions don't reach for the tab's
    // members later on.
    ContracteAdminService *admin = &m_admin;
    const qint64 id = *m_id;
    const auto getModule = m_tip.getModule;
    const auto biblioteca = m_tip.biblioteca;
    // Two requests, each guarded: nothing of the tab (nor the session
    // behind it) is touched once the tab is gone.
    auto attachedCall = LatestRequest::guard(
        this, &m_loads, [admin, id, getModule] { return getModule(*admin, id); }, LatestRequest::Texts::Stripped);
    const auto attached = co_await std::move(attachedCall);
    if (!attached)
        co_return;
    // Whatever the attachments said, the library too.
    auto libraryCall = LatestRequest::guard(
        this, &m_loads, [admin, biblioteca] { return biblioteca(*admin); }, LatestRequest::Texts::Stripped);
    const auto library = co_await std::move(libraryCall);
    if (!library)
        co_return;
    m_loading = false;
    QString error;
    // Three outcomes: the request failed, the answer holds a list, or the answer is something else
    // and its message is shown. Only the second sets m_incarcate, which opens the list for
    // changes.
    if (!attached->ok()) {
        error = QStringLiteral("Eroare: ") + attached->failure;
    } else if (std::optional<ListaAtasamente> l = ListaAtasamente::dinRaspuns(*attached->value)) {
        m_model->setLista(std::move(*l));
        m_incarcate = true;
    } else {
        error = mesajRaspuns(*attached->value, QStringLiteral("Modulele atașate nu au putut fi încărcate."));
    }
    // A library that didn't come doesn't spoil the tab: the attached modules can still be moved
    // and removed. The reason is kept until "Adaugă modul" is pressed.
    if (!library->ok()) {
        m_bibliotecaRefuz = library->failure;
    } else if (library->value->refused && m_tip.bibliotecaGoala.isEmpty()) {
        m_bibliotecaRefuz = library->value->message.isEmpty() ? QStringLiteral("Eroare") : library->value->message;
    } else {
        // A refused library of a kind that says "empty" counts as empty.
        m_biblioteca = library->value->items;
        m_bibliotecaRefuz.reset();
    }
    if (!error.isEmpty()) {
        // Without the stored list nothing may be rewritten over it.
        m_incarcate = false;
        m_errorText = error;
    }
    show();
    // Sent after a failed load too, so listeners shouldn't take it as a sign that a list is there;
    // incarcate() tells.
    Q_EMIT schimbat();
}

// The checks go from the general to the particular: list not ready, library not loaded, library
// empty, nothing left to attach. Each ends with its own message except the first, where the button
// is disabled anyway.
void AtasamenteTab::_adaugaModul()
{
    if (!m_incarcate || m_loading)
        return;
    if (m_bibliotecaRefuz) {
        m_bar->showError(QStringLiteral("Biblioteca de module nu a putut fi încărcată: ") + *m_bibliotecaRefuz);
        return;
    }
    if (m_biblioteca.isEmpty() && !m_tip.bibliotecaGoala.isEmpty()) {
        m_bar->showWarning(m_tip.bibliotecaGoala, 5000);
        return;
    }
    const QList<ModulContract> libere = m_model->lista().neatasate(m_biblioteca);
    if (libere.isEmpty()) {
        const QString t = QStringLiteral("Toate modulele sunt deja atașate");
        if (m_tip.toateAtasateAvertizare)
            m_bar->showWarning(t, 4000);
        else
            m_bar->show(MessageBar::Level::Info, t, 4000);
        return;
    }
    QDialog d(this);
    d.setObjectName(QStringLiteral("adaugaModulDialog"));
    d.setWindowTitle(QStringLiteral("Adaugă modul"));
    Dialogs::style(&d, 500);
    auto *l = new QVBoxLayout(&d);
    l->addWidget(Dialogs::title(QStringLiteral("ctrPlus"), AppTheme::primary, QStringLiteral("Adaugă modul")));
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparentArea");
    auto *list = new QWidget;
    auto *ll = Layouts::vbox(list, {0, 0, 0, 0}, 6);
    for (int i = 0; i < libere.size(); ++i) {
        const ModulContract &m = libere.at(i);
        auto *b = new QPushButton;
        b->setObjectName(QStringLiteral("modulDeAtasat_%1").arg(i));
        b->setAccessibleName(m.titlu);
        b->setMinimumHeight(56);
        b->setStyleSheet(AppTheme::css(QStringLiteral(
            "QPushButton { text-align: left; background: white; border: 1px solid {divider}; border-radius: 8px; padding: 6px; }"
            "QPushButton:hover, QPushButton:focus { border: 2px solid {primary}; background: {primaryTint}; }")));
        auto *row = Layouts::hbox(b, {10, 6, 10, 6});
        QLabel *circle = numberCircle(QString::number(m.ordine));
        // The labels lie on top of the button and would swallow the click; with this attribute it
        // reaches the button beneath.
        circle->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(circle, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        QLabel *t = plainLabel(m.titlu);
        AppTheme::setRole(t, "itemTitle");
        QLabel *c = plainLabel(scurtat(m.continut, 60));
        c->setObjectName(QStringLiteral("modulDeAtasatText"));
        c->setWordWrap(true);
        AppTheme::setRole(c, "secondaryText");
        for (QLabel *lab : {t, c}) {
            lab->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(lab);
        }
        row->addLayout(texts, 1);
        // A QPushButton takes its size from its own text and icon, not from a layout placed in it.
        // The row's hint therefore replaces the 56 set above.
        b->setMinimumHeight(row->sizeHint().height());
        // Result 0 is QDialog::Rejected, so the entries count from 1: the third button, i = 2,
        // closes the dialog with 3.
        connect(b, &QPushButton::clicked, &d, [&d, i] { d.done(1 + i); });
        ll->addWidget(b);
    }
    ll->addStretch();
    scroll->setWidget(list);
    // Short lists get just the height they need and long ones stop at 400: contents of 120 px give
    // 128, contents of 900 px give 400 and scroll.
    scroll->setMinimumHeight(std::min(400, list->sizeHint().height() + 8));
    l->addWidget(scroll, 1);
    auto *box = new QDialogButtonBox;
    QPushButton *cancel = box->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("adaugaModulAnuleaza"));
    connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    l->addWidget(box);
    // The tab may be destroyed while the dialog is open, so this pointer is checked before any
    // member is used again.
    QPointer<AtasamenteTab> self(this);
    const std::optional<int> chosen = Dialogs::chooseDialog(&d);
    if (!self || !chosen || *chosen >= libere.size())
        return;
    auto t = _atasazaModul(libere.at(*chosen));
    Q_UNUSED(t);
}

// Sends the complete list and answers true only when the service reports success. Refusals are
// shown in the bar here, so callers add no message. False also covers a tab that is gone, which is
// why each caller checks its own QPointer before going on.
QCoro::Task<bool> AtasamenteTab::trimite(QList<ModulAtasat> lista)
{
    if (!m_id) {
        m_bar->showError(QStringLiteral("Eroare: documentul nu este încă salvat."));
        co_return false;
    }
    ContracteAdminService *admin = &m_admin;
    const qint64 id = *m_id;
    const auto setModule = m_tip.setModule;
    // No counter is passed, unlike in _incarcaModule, so sending a list takes no part in the
    // numbering of the loads.
    auto guarded = LatestRequest::guard(
        this, nullptr, [admin, id, lista, setModule] { return setModule(*admin, id, lista); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return false;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return false;
    }
    if (!jr::isTrue(r->value->if_contains("success"))) {
        m_bar->showError(mesajRaspuns(*r->value, QStringLiteral("Modulele nu au fost salvate.")));
        co_return false;
    }
    co_return true;
}

// The module is taken by value because the coroutine can outlive the caller's list. An entry
// without an id can't be referred to and is skipped.
QCoro::Task<void> AtasamenteTab::_atasazaModul(ModulContract m)
{
    if (!m_incarcate || !m.id)
        co_return;
    QPointer<AtasamenteTab> self(this);
    // The model isn't touched: the new card appears with the reload. The reload runs whatever the
    // sending answered, so the tab ends up showing what is stored.
    auto send = trimite(m_model->lista().cuAdaugat(*m.id));
    co_await std::move(send);
    if (!self)
        co_return;
    auto reload = _incarcaModule();
    co_await std::move(reload);
}

QCoro::Task<void> AtasamenteTab::_reordoneazaModule(int from, int to)
{
    // The model has moved the entry already: the order before it, kept for a refusal.
    ListaAtasamente inainte = m_model->lista();
    // The move is undone on a copy. From 0 to gap 3 the entry lands at 2, and going up it returns
    // to gap 0. From 3 to gap 1 it lands at 1, and going down it needs gap 4, since gaps are
    // counted with the entry still in place.
    const int landed = ListaAtasamente::pozitieNoua(from, to);
    inainte.muta(landed, landed < from ? from + 1 : from);
    show();
    Q_EMIT schimbat();
    QPointer<AtasamenteTab> self(this);
    auto send = trimite(m_model->lista().lista());
    const bool ok = co_await std::move(send);
    if (!self || ok)
        co_return;
    // Also closes any cards opened while the request was running, as setLista forgets the open
    // rows.
    m_model->setLista(std::move(inainte));
    show();
    Q_EMIT schimbat();
}

// The position may come from an older state of the list, so it is checked against the present one.
// As with adding, the card disappears through the reload and not before.
QCoro::Task<void> AtasamenteTab::_stergeModul(int pos)
{
    if (!m_incarcate || pos < 0 || pos >= m_model->lista().size())
        co_return;
    QPointer<AtasamenteTab> self(this);
    auto send = trimite(m_model->lista().fara(pos));
    co_await std::move(send);
    if (!self)
        co_return;
    auto reload = _incarcaModule();
    co_await std::move(reload);
}

AtasamenteTab *documentDetails(QWidget *screen, VelatroAppBar *appBar, MessageBar *bar, QTabWidget *tabs, const QString &prefix,
                               const QString &previewText, const QList<std::pair<QString, QString>> &rows,
                               ContracteAdminService &admin, TipAtasamente tip, std::optional<qint64> id,
                               std::function<QCoro::Task<void>()> onPreview, std::function<void()> onEdit)
{
    QToolButton *preview = appBarButton(QStringLiteral("ctrEye"), previewText, prefix + QStringLiteral("Vizionare"));
    QToolButton *edit = appBarButton(QStringLiteral("ctrPen"), QStringLiteral("Editează"), prefix + QStringLiteral("Editeaza"));
    // The screen is the context of both connections, so they end with it. The callbacks are held
    // by copy and may outlive this call.
    QObject::connect(preview, &QToolButton::clicked, screen, [onPreview] {
        auto t = onPreview();
        Q_UNUSED(t);
    });
    QObject::connect(edit, &QToolButton::clicked, screen, onEdit);
    detailShell(screen, appBar, {preview, edit}, bar, tabs, prefix);
    tabs->addTab(detailsPage(prefix + QStringLiteral("Detalii"), rows, 180, true), QStringLiteral("Detalii"));
    auto *module = new AtasamenteTab(admin, std::move(tip), id, bar);
    tabs->addTab(module, QStringLiteral("Module"));
    // Started once the tab is in place; the caller gets the tab back while the load is still
    // running.
    auto t = module->_incarcaModule();
    Q_UNUSED(t);
    return module;
}

} // namespace Contracte
