/*
 * Shows the clients as cards that can be searched, filtered by kind, edited and deleted.
 * _incarca() fetches the records and builds a search index from them on another thread;
 * _filtreaza() asks that index for the matching row numbers and gives them to the model;
 * showState() then picks the page to display. The numbers refer to positions in the loaded list,
 * so the index and the model's records must be replaced together. Saving a form and deleting a
 * client both lead back to _incarca(), so the list is not patched in place.
 */
#include "modules/contracte/screens/clienti_screen.h"

#include "core/async_thread.h"
#include "core/session/app_context.h"
#include "modules/contracte/contracte_clienti_logic.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/client_form_dialog.h"
#include "modules/contracte/screens/refresh_cadre_button.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/list_filter_current.h"
#include "core/text/list_filter_release.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace Contracte {

// --- model and filter ---

QString ClientiModel::subtitlu(const Client &c)
{
    // Joins the parts that are present, so a missing one leaves no stray separator. A person
    // without CNP, with the function "Profesor", the town "Onești" and the county "Bacău", gives
    // "Profesor • Onești • Bacău". With nothing to show the result is empty, and the card gives
    // the title its full height.
    QStringList parts;
    auto add = [&parts](const QString &t) {
        if (!t.isEmpty())
            parts << t;
    };
    if (c.tipPersoana == TipPersoana::pf) {
        if (c.cnp && !c.cnp->isEmpty())
            parts << QStringLiteral("CNP ") + *c.cnp;
        add(c.functie.value_or(QString()));
    } else {
        add(c.cif.value_or(QString()));
    }
    add(c.localitate.value_or(QString()));
    add(c.judet.value_or(QString()));
    return parts.join(QStringLiteral(" • "));
}

// Swaps the records and the row numbers inside one reset, so a view cannot see new numbers with
// old records. The numbers in shown must be valid positions in the new list. The old records are
// handed on for release after the reset has ended.
void ClientiModel::setRecords(QList<Client> records, QList<int> shown)
{
    beginResetModel();
    QList<Client> old = std::exchange(m_records, std::move(records));
    m_shown = std::move(shown);
    endResetModel();
    ListFilter::releaseElsewhere(std::move(old));
}

// Changes which records are visible, not the records themselves. A model reset makes the view
// forget its current row, which is why _filtreaza() saves and restores it around this call.
void ClientiModel::setShown(QList<int> shown)
{
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
}

// A valid parent has no children: the model is a flat list, and its rows are positions in m_shown.
int ClientiModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_shown.size()); }

QVariant ClientiModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const Client &c = shownAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return c.denumire;
    case SubtitleRole:
        return subtitlu(c);
    case PfRole:
        return c.tipPersoana == TipPersoana::pf;
    case Qt::ToolTipRole:
        return QStringLiteral("Enter: editează • Delete: șterge");
    default:
        return {};
    }
}

// --- the card ---

namespace {
// The height of the card itself. sizeHint() asks for 8 pixels more, and painting takes 4 off at
// the top and at the bottom: 76 - 8 = 68.
constexpr int kCardHeight = 68;

// The icon areas are 32 pixels square, measured from the card's right edge. Edit starts at 84 and
// delete at 44 before it, which leaves 40 - 32 = 8 pixels between them. Painting and clicking both
// use these functions, so what is drawn and what responds stay the same.
QRect editRect(const QRect &card) { return QRect(card.right() - 84, card.center().y() - 16, 32, 32); }
QRect deleteRect(const QRect &card) { return QRect(card.right() - 44, card.center().y() - 16, 32, 32); }

// Draws the cards and handles clicks on their two icons, which are painted areas and not widgets.
// The callbacks receive the row in the shown list, not the position in the records. The parent
// should be the list view, because sizeHint() takes the width from it.
class CardDelegate : public QStyledItemDelegate {
public:
    CardDelegate(std::function<void(int)> edit, std::function<void(int)> remove, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_edit(std::move(edit))
        , m_remove(std::move(remove))
    {}
    // As wide as the list shows: the card takes the whole row.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &i) const override
    {
        // Without a list view as parent a width of 400 is used.
        const auto *view = qobject_cast<const QListView *>(parent());
        return floatingRoomHint(QSize(view ? view->viewport()->width() : 400, kCardHeight + 8), i);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // editorEvent() computes the same rectangle; change the two together, or clicks will miss
        // the icons.
        const QRect card = cardRowRect(o.rect, i).adjusted(2, 4, -2, -4);
        const bool selected = o.state & QStyle::State_Selected;
        QPainterPath path;
        path.addRoundedRect(card, 8, 8);
        p->fillPath(path, selected ? AppTheme::primaryTint : AppTheme::white);
        p->setPen(QPen(selected ? AppTheme::primaryLight : AppTheme::divider, 1));
        p->drawPath(path);
        const bool pf = i.data(ClientiModel::PfRole).toBool();
        const QColor tone = pf ? AppTheme::teal : AppTheme::primary;
        const QColor tint = pf ? AppTheme::tealTint : AppTheme::primaryTint;
        const QRect avatar(card.left() + 12, card.center().y() - 20, 40, 40);
        p->setPen(Qt::NoPen);
        p->setBrush(tint);
        p->drawEllipse(avatar);
        // 40 pixels less 9 on either side leaves 22, the size asked of the pixmap, so it is not
        // scaled. The action icons work out the same way: 32 - 12 = 20.
        p->drawPixmap(avatar.adjusted(9, 9, -9, -9),
                      Icons::pixmap(pf ? QStringLiteral("person") : QStringLiteral("building"), tone, 22));
        // Starts 12 pixels after the avatar. The 20 taken off the width covers those 12 and leaves
        // 8 free before the edit icon.
        const QRect text(avatar.right() + 12, card.top() + 10, editRect(card).left() - avatar.right() - 20, card.height() - 20);
        QFont f = o.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(AppTheme::text);
        const QString sub = i.data(ClientiModel::SubtitleRole).toString();
        const QFontMetrics fm(f);
        // With a subtitle the text area is split in half: 68 - 20 = 48 pixels give 24 to each
        // line. Without one the title is centred in the full height.
        const QRect titleRect = sub.isEmpty() ? text : text.adjusted(0, 0, 0, -text.height() / 2);
        p->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(i.data(ClientiModel::TitleRole).toString(), Qt::ElideRight, text.width()));
        if (!sub.isEmpty()) {
            p->setFont(o.font);
            p->setPen(AppTheme::textSecondary);
            p->drawText(text.adjusted(0, text.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(o.font).elidedText(sub, Qt::ElideRight, text.width()));
        }
        p->drawPixmap(editRect(card).adjusted(6, 6, -6, -6), Icons::pixmap(QStringLiteral("ctrPen"), AppTheme::primary, 20));
        p->drawPixmap(deleteRect(card).adjusted(6, 6, -6, -6), Icons::pixmap(QStringLiteral("ctrDelete"), AppTheme::error, 20));
        p->restore();
    }
    bool editorEvent(QEvent *e, QAbstractItemModel *, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        // Acts on release, so a press alone does nothing. True marks the event as handled; false
        // leaves it to the view, for instance for a click elsewhere on the card.
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        const QPoint pos = static_cast<QMouseEvent *>(e)->position().toPoint();
        const QRect card = cardRowRect(o.rect, i).adjusted(2, 4, -2, -4);
        if (editRect(card).contains(pos)) {
            m_edit(i.row());
            return true;
        }
        if (deleteRect(card).contains(pos)) {
            m_remove(i.row());
            return true;
        }
        return false;
    }

private:
    std::function<void(int)> m_edit, m_remove;
};

// The chips are checkable but not exclusive, so a click on the active one would uncheck it. Their
// click handlers go through setTip(), and updateChips() there sets the checks again from m_tip.
QPushButton *chip(const QString &name, const QString &icon)
{
    auto *b = new QPushButton;
    b->setObjectName(name);
    b->setCheckable(true);
    b->setAutoExclusive(false);
    if (!icon.isEmpty())
        b->setIcon(Icons::icon(icon, AppTheme::primary, 18));
    b->setFixedHeight(30);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    b->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {primaryTint}; color: {primaryDark}; border: 1px solid {primaryLight}; border-radius: 14px; padding: 2px 12px; min-height: 0; min-width: 0; }"
                                                  "QPushButton:checked { background: {primary}; color: white; border-color: {primary}; }"
                                                  "QPushButton:focus { border: 2px solid {primaryDark}; }")));
    return b;
}
} // namespace

// --- the screen ---

ClientiScreen::ClientiScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_search(new QLineEdit)
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
    , m_list(new QListView)
    , m_model(new ClientiModel(this))
{
    setObjectName(QStringLiteral("clientiScreen"));
    auto *l = Layouts::vbox(this, {16, 12, 16, 12}, 8);
    dressSearch(m_search, QStringLiteral("clientiCautare"),
                QStringLiteral("Caută client (denumire, CIF, CNP, funcție, localitate, email...)"),
                QStringLiteral("clientiSterge"));
    // Filters at each change of the text, without a new request: the index in memory answers it.
    connect(m_search, &QLineEdit::textChanged, this, [this] { _filtreaza(); });
    l->addWidget(m_search);

    auto *chips = new QHBoxLayout;
    m_toti = chip(QStringLiteral("clientiToti"), QString());
    m_pj = chip(QStringLiteral("clientiPj"), QStringLiteral("building"));
    m_pf = chip(QStringLiteral("clientiPf"), QStringLiteral("person"));
    connect(m_toti, &QPushButton::clicked, this, [this] { setTip(std::nullopt); });
    connect(m_pj, &QPushButton::clicked, this, [this] { setTip(TipPersoana::pj); });
    connect(m_pf, &QPushButton::clicked, this, [this] { setTip(TipPersoana::pf); });
    chips->addWidget(m_toti);
    chips->addWidget(m_pj);
    chips->addWidget(m_pf);
    chips->addStretch();
    // The callback is handed to the button and runs later, so it checks through the QPointer that
    // the screen still exists.
    QPointer<ClientiScreen> self(this);
    m_refresh = new RefreshCadreButton(ctx, admin, [self] {
        if (self) {
            auto t = self->_incarca();
            Q_UNUSED(t);
        }
    });
    chips->addWidget(m_refresh);
    l->addLayout(chips);
    m_bar->setObjectName(QStringLiteral("clientiMesaj"));
    l->addWidget(m_bar);

    // The loading page has to be added first, because showState() selects it by index 0. The other
    // two pages are selected by widget.
    m_stack->addWidget(loadingPage());
    m_empty = plainLabel(QString());
    m_empty->setObjectName(QStringLiteral("clientiGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_empty, "emptyState");
    m_stack->addWidget(m_empty);
    m_list->setObjectName(QStringLiteral("clientiLista"));
    m_list->setModel(m_model);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lays the cards out again when the list is resized, so their width follows the viewport.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMouseTracking(true);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // afisat() turns the row into a copy of the client, which stays valid if the list is reloaded
    // while the form is open. The list is the delegate's parent because setItemDelegate() does not
    // take ownership, and because sizeHint() looks for it there.
    m_list->setItemDelegate(new CardDelegate([this](int row) { _deschideFormular(afisat(row).value_or(Client())); },
                                             [this](int row) {
                                                 auto t = sterge(afisat(row).value_or(Client()));
                                                 Q_UNUSED(t);
                                             },
                                             m_list));
    // Lets eventFilter() see the keys before the list handles them itself.
    m_list->installEventFilter(this);
    connect(m_list, &QListView::doubleClicked, this,
            [this](const QModelIndex &i) { _deschideFormular(afisat(i.row()).value_or(Client())); });
    m_stack->addWidget(m_list);
    l->addWidget(m_stack, 1);

    m_add = floatingAdd(this, QStringLiteral("clientiAdauga"), QStringLiteral("Client nou"));
    connect(m_add, &QPushButton::clicked, this, [this] { _deschideFormular(std::nullopt); });
    // Labels the chips with zero counts and checks "Toți" before the first load has returned.
    updateChips();
    auto t = _incarca();
    Q_UNUSED(t);
}

void ClientiScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Places the add button again after a change of size.
    placeFloating(this, m_add);
}

// Returning true stops the key here; keys that are not handled go on to the list.
bool ClientiScreen::eventFilter(QObject *o, QEvent *e)
{
    // The cards' buttons from the keyboard: Enter edits, Delete deletes.
    if (o == m_list && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        const int row = m_list->currentIndex().row();
        // The row is -1 when the list has no current item, and then Enter and Delete pass through.
        if (row >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            _deschideFormular(afisat(row).value_or(Client()));
            return true;
        }
        if (row >= 0 && key == Qt::Key_Delete) {
            auto t = sterge(afisat(row).value_or(Client()));
            Q_UNUSED(t);
            return true;
        }
    }
    // Kept apart from the keys above because reloading needs no current row.
    if (o == m_list && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F5) {
        auto t = _incarca();
        Q_UNUSED(t);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Copies of the visible clients, in the order of the rows.
QList<Client> ClientiScreen::afisati() const
{
    QList<Client> out;
    out.reserve(m_model->rowCount());
    for (int r = 0; r < m_model->rowCount(); ++r)
        out.append(m_model->shownAt(r));
    return out;
}

// Gives no value for a row outside the shown list, which covers the -1 of an invalid index.
std::optional<Client> ClientiScreen::afisat(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return std::nullopt;
    return m_model->shownAt(row);
}

// Counts over the loaded records and not the filtered rows, so typing in the search does not
// change the numbers. With 10 clients, 4 of them natural persons, the chips read 10, 6 and 4. An
// empty m_tip equals neither kind, so then "Toți" alone is checked.
void ClientiScreen::updateChips()
{
    const QList<Client> &all = m_model->records();
    const auto pf = std::count_if(all.begin(), all.end(),
                                  [](const Client &c) { return c.tipPersoana == TipPersoana::pf; });
    m_toti->setText(QStringLiteral("Toți (%1)").arg(all.size()));
    m_pj->setText(QStringLiteral("Pers. juridice (%1)").arg(all.size() - pf));
    m_pf->setText(QStringLiteral("Pers. fizice (%1)").arg(pf));
    m_toti->setChecked(!m_tip);
    m_pj->setChecked(m_tip == TipPersoana::pj);
    m_pf->setChecked(m_tip == TipPersoana::pf);
}

// Sets the kind, with no value meaning both, and applies it together with the current search text.
void ClientiScreen::setTip(std::optional<TipPersoana> tip)
{
    m_tip = tip;
    updateChips();
    _filtreaza();
}

void ClientiScreen::_filtreaza()
{
    QList<int> shown = m_index.filtreaza(m_search->text(), m_tip);
    // Must be created before setShown(): it needs the old row numbers and the view's current row,
    // which the reset discards. restore() then gets the new numbers.
    ListFilter::KeepCurrent current(m_list, m_model->shown());
    m_model->setShown(shown);
    current.restore(shown);
    showState();
}

void ClientiScreen::showState()
{
    // Loading comes before the check for an empty list, so that "Niciun client" does not appear
    // while the answer is still on its way.
    if (m_loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    if (m_model->rowCount() == 0) {
        // Says "no result" when a search text or a kind is set, because clients may exist outside
        // the filter, and "no client" when nothing is filtered.
        m_empty->setText(!m_search->text().isEmpty() || m_tip ? QStringLiteral("Niciun rezultat") : QStringLiteral("Niciun client"));
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    m_stack->setCurrentWidget(m_list);
}

// Waits twice, first for the request and then for the index, and the screen may close or reload
// during either. Members are therefore used again only after the check that follows each wait.
QCoro::Task<void> ClientiScreen::_incarca()
{
    m_loading = true;
    // The number of this load. It is compared with m_incarcari after the second wait, to find out
    // whether another load has started since.
    const quint64 load = ++m_incarcari;
    showState();
    ContracteAdminService *admin = &m_admin;
    auto guarded = LatestRequest::guard(this, &m_loads, [admin] { return ContracteService(*admin).getClienti(); });
    auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    // A call can succeed and still carry a refusal, so both are checked before the rows are used.
    if (r->ok() && !r->value->refused) {
        // The search texts are worked out on a thread of their own; the list
        // stays loading meanwhile. The thread lets go of its own share of the rows.
        struct Incarcati {
            QList<Client> clienti;
            IndexClienti index;
        };
        QPointer<ClientiScreen> self(this);
        // The index is built from the very list that later becomes the model's records, which is
        // what makes its row numbers fit. The rows are moved into the thread's function and not
        // copied.
        auto building = Async::onThread([items = std::move(r->value->items)]() mutable {
            Incarcati out{std::exchange(items, {}), {}};
            out.index = IndexClienti(out.clienti);
            return out;
        });
        Incarcati built = co_await std::move(building);
        // Closed meanwhile, or a newer load started: this one is dropped.
        if (!self || load != m_incarcari) {
            ListFilter::releaseElsewhere(std::move(built));
            co_return;
        }
        // Cleared before _filtreaza(), whose showState() would otherwise stay on the loading page.
        m_loading = false;
        // The rows shown come with the filter below.
        ListFilter::releaseElsewhere(std::exchange(m_index, std::move(built.index)));
        // The empty list of numbers leaves the model without rows until the filter runs, so no
        // number from the old records is applied to the new ones. There is no wait between
        // replacing the index and the records, so a filter cannot run on a mixed pair.
        m_model->setRecords(std::move(built.clienti), {});
        updateChips();
        _filtreaza();
        co_return;
    }
    // From here on the load has failed or was refused. The records and the index are left as they
    // were, so the final _filtreaza() brings back the previous rows with the error above them.
    m_loading = false;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
    } else {
        // A refusal is not an empty list: the user sees why.
        m_bar->showError(r->value->message.isEmpty() ? QStringLiteral("Eroare") : r->value->message);
    }
    _filtreaza();
}

// Opens the form for a new client when there is no value, otherwise for editing. open() returns at
// once, so the result arrives through accepted; cancelling reloads nothing. The dialog deletes
// itself when it closes.
void ClientiScreen::_deschideFormular(std::optional<Client> client)
{
    auto *d = new ClientFormDialog(m_admin, std::move(client), this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ClientiScreen> self(this);
    connect(d, &QDialog::accepted, this, [self] {
        if (self) {
            auto t = self->_incarca();
            Q_UNUSED(t);
        }
    });
    d->open();
}

// Takes the client by value because the coroutine outlives the call that started it, and a
// reference could be left dangling across the wait.
QCoro::Task<void> ClientiScreen::sterge(Client client)
{
    if (!Dialogs::confirm(this, QStringLiteral("Șterge client"),
                          QStringLiteral("Sigur doriți să ștergeți \"%1\"?").arg(client.denumire),
                          QStringLiteral("Da, șterge"), QStringLiteral("Nu"), true))
        co_return;
    // Without an id there is no record to name in the request, so it ends here.
    if (!client.id)
        co_return;
    ContracteAdminService *admin = &m_admin;
    const qint64 id = *client.id;
    auto guarded = LatestRequest::guard(this, nullptr, [admin, id] { return ContracteService(*admin).deleteClient(id); });
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
    } else if (!jr::isTrue(r->value->if_contains("success"))) {
        const QString m = jr::text(r->value->if_contains("message"));
        m_bar->showError(m.isEmpty() ? QStringLiteral("Eroare") : m);
    }
    // Reached after a success, a refusal and a failed call alike, so the list shows what the
    // service holds now. An error message from above stays visible, as loading does not clear the
    // bar.
    auto t = _incarca();
    co_await std::move(t);
}

} // namespace Contracte
