/*
 * Shows the loaded contracts as painted cards and turns clicks and keys on them into actions. The
 * state object loads the contracts and signals each change; the screen then asks its index for the
 * positions that match the filter and the search, and hands them to the model together with the
 * whole list. The delegate paints from the model and takes the card's geometry from one function
 * for painting, clicks and tooltips, so a button reacts where it is drawn. Filtering works on what
 * is already loaded; only a reload goes back to the service for the list.
 */
#include "modules/contracte/screens/contracte_list_screen.h"

#include "core/clock.h"
#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contract_detail_screen.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/duplicare_dialog.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace Contracte {

namespace {
enum Role { ContractRole = Qt::UserRole + 1, StatusRole, LabelRole };
// The row adds 8 to this and rectsOf takes 4 off at the top and at the bottom, so the card itself
// is 84 high.
constexpr int kCardHeight = 84;
const QString kBase = QStringLiteral("/contracte");
} // namespace

// The positions must be valid indexes into the list given with them, because contract() looks them
// up without a check of its own. The reset also clears the view's current row, so after each call
// the row keys do nothing until a row is chosen again.
void ContracteModel::setContracte(QList<Contract> toate, QList<int> pozitii, QDateTime acum)
{
    // The rows of an earlier load are let go on a worker: freeing 50,000
    // contracts (plain values) took the UI thread about a tenth of a second.
    QList<Contract> vechi;
    // A new filter over the same load passes a list that shares its data with the kept one, so
    // there is nothing to free. Only after a new load do the two differ, and then the old rows are
    // moved out before they are overwritten.
    if (!m_toate.isSharedWith(toate))
        vechi = std::move(m_toate);
    beginResetModel();
    m_toate = std::move(toate);
    m_pozitii = std::move(pozitii);
    m_acum = std::move(acum);
    endResetModel();
    // The lambda is mutable so that it can assign an empty list to its capture, which lets go of
    // the rows on the worker rather than wherever the lambda is destroyed.
    if (!vechi.isEmpty())
        QThreadPool::globalInstance()->start([vechi = std::move(vechi)]() mutable { vechi = QList<Contract>(); });
}

// Follows the positions, not the order of the load: with A, B, C loaded and positions 2, 0 the
// result is C, A.
QList<Contract> ContracteModel::contracte() const
{
    QList<Contract> out;
    out.reserve(m_pozitii.size());
    for (int i : m_pozitii)
        out.append(m_toate.at(i));
    return out;
}

// In a flat list a valid parent is itself a row, and rows have no children.
int ContracteModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_pozitii.size()); }

QVariant ContracteModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_pozitii.size())
        return {};
    const Contract &c = contract(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return c.titlu;
    case StatusRole:
        // Status and label are judged at the instant given to setContracte, not at the time of
        // painting. A contract that ends while the list is on screen therefore changes its chip at
        // the next rebuild, together with the filter's result.
        return statusReal(c, m_acum);
    case LabelRole:
        return statusLabelReal(c, m_acum);
    case Qt::AccessibleDescriptionRole:
        return c.numarContract + QStringLiteral(" • ") + c.clientDenumire.value_or(QString());
    default:
        return {};
    }
}

QString ContracteListScreen::tooltipDuplicare(const Contract &c)
{
    return Duplicare::esteLunar(c) ? QStringLiteral("Duplică pe luna următoare") : QStringLiteral("Duplică");
}

// Expects the real status, with the end date already taken into account: a contract stored as
// "activ" but past its end should arrive here as "expirat" and get the error colour. Any value not
// named below, "reziliat" among them, is grey.
QColor ContracteListScreen::statusColor(const QString &s)
{
    if (s == QLatin1String("activ"))
        return AppTheme::success;
    if (s == QLatin1String("draft"))
        return AppTheme::warning;
    if (s == QLatin1String("expirat"))
        return AppTheme::error;
    if (s == QLatin1String("suspendat"))
        return AppTheme::amber;
    return AppTheme::grey;
}

namespace {
QColor tint(QColor c)
{
    // 36 of 255 is about 14 % opacity, a pale ground on which the full colour stays readable.
    c.setAlpha(36);
    return c;
}

// The parts of one card in the view's coordinates. "remove" stays a null rectangle unless the
// contract is a draft, and its users test for that before they draw or hit it.
struct CardRects {
    QRect card, badge, chip, remove, copy, text;
};

// Lays the card out from the right: chip, delete button for a draft, copy button, and the text
// gets what is left. For a row 600 wide and 92 high with a label 50 wide, the card spans x 2 to
// 597 and the chip starts at 515. On a draft the delete button starts at 475 and the copy button
// at 439, leaving 366 for the text from x 65; otherwise the copy button itself moves to 475.
CardRects rectsOf(const QRect &r, const QFont &font, const QString &label, bool draft)
{
    CardRects out;
    out.card = r.adjusted(2, 4, -2, -4);
    out.badge = QRect(out.card.left() + 12, out.card.center().y() - 20, 40, 40);
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.9);
    // Measured at 0.9 of the font size while paint draws the label at 0.85, so the text fits with
    // a little more than the 10 pixels of padding on each side.
    const int chipWidth = QFontMetrics(small).horizontalAdvance(label) + 20;
    out.chip = QRect(out.card.right() - 12 - chipWidth, out.card.center().y() - 12, chipWidth, 24);
    int right = out.chip.left() - 8;
    if (draft) {
        out.remove = QRect(right - 32, out.card.center().y() - 16, 32, 32);
        right = out.remove.left() - 4;
    }
    out.copy = QRect(right - 32, out.card.center().y() - 16, 32, 32);
    // The 20 taken off is the gap of 12 after the badge plus 8 before the copy button.
    out.text = QRect(out.badge.right() + 12, out.card.top() + 8, out.copy.left() - out.badge.right() - 20, out.card.height() - 16);
    return out;
}

// Paints a card without child widgets, so its buttons are only rectangles: a click or a tooltip
// finds them by computing the same layout again. The label, the font and the draft flag must be
// passed alike in all three places, or the buttons drift from their pictures.
class ContractDelegate : public QStyledItemDelegate {
public:
    ContractDelegate(QListView *view, ContracteListScreen *screen)
        : QStyledItemDelegate(view)
        , m_view(view)
        , m_screen(screen)
    {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &i) const override
    {
        return floatingRoomHint(QSize(m_view->viewport()->width(), kCardHeight + 8), i);
    }
    const Contract &contractAt(const QModelIndex &i) const
    {
        // The cast holds only while the view shows ContracteModel directly; a proxy model in
        // between would break it. The reference points into the model and is good until the next
        // setContracte.
        return static_cast<const ContracteModel *>(i.model())->contract(i.row());
    }
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const Contract &c = contractAt(i);
        const QString label = i.data(LabelRole).toString();
        const QColor tone = ContracteListScreen::statusColor(i.data(StatusRole).toString());
        // The delete button depends on the stored status, not on the real one used for the colour.
        // The Delete key makes the same test.
        const CardRects r = rectsOf(cardRowRect(o.rect, i), o.font, label, c.status == QLatin1String("draft"));
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const bool current = (o.state & QStyle::State_Selected) || (o.state & QStyle::State_HasFocus);
        QPainterPath path;
        path.addRoundedRect(r.card, 8, 8);
        p->fillPath(path, current ? AppTheme::primaryTint : AppTheme::white);
        p->setPen(QPen(current ? AppTheme::primary : AppTheme::divider, current ? 2 : 1));
        p->drawPath(path);
        p->setPen(Qt::NoPen);
        p->setBrush(tint(tone));
        p->drawEllipse(r.badge);
        p->drawPixmap(r.badge.adjusted(9, 9, -9, -9), Icons::pixmap(QStringLiteral("document"), tone, 22));
        // Title, with the month of a monthly contract in a small badge.
        QFont bold = o.font;
        bold.setBold(true);
        QFont small = o.font;
        small.setPointSizeF(o.font.pointSizeF() * 0.85);
        // The text area holds three lines of equal height: a card of 84 leaves 68, so 22 each.
        const int lineH = r.text.height() / 3;
        // A contract that is not monthly leaves this empty, so no badge is drawn and the title
        // gets the full width. With a badge 76 wide in a text area of 366, the title is cut at
        // 282, which keeps 8 pixels between them.
        const QString luna = Duplicare::esteLunar(c) ? lunaContract(c) : QString();
        const int lunaW = luna.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(luna) + 16;
        const QFontMetrics fmB(bold);
        const QString title = fmB.elidedText(c.titlu, Qt::ElideRight, r.text.width() - (lunaW ? lunaW + 8 : 0));
        p->setFont(bold);
        p->setPen(AppTheme::text);
        // Only as wide as the shortened title, so that the month's badge follows right after the
        // words instead of standing at the end of the line.
        const QRect titleRect(r.text.left(), r.text.top(), fmB.horizontalAdvance(title) + 2, lineH);
        p->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
        if (lunaW) {
            const QRect badge(titleRect.right() + 8, titleRect.center().y() - 10, lunaW, 20);
            QPainterPath bp;
            bp.addRoundedRect(badge, 10, 10);
            p->fillPath(bp, AppTheme::primaryTint);
            p->setFont(small);
            p->setPen(AppTheme::primaryDark);
            p->drawText(badge, Qt::AlignCenter, luna);
        }
        p->setFont(o.font);
        p->setPen(AppTheme::textSecondary);
        const QFontMetrics fm(o.font);
        const QString line1 = c.numarContract + QStringLiteral(" • ") + c.clientDenumire.value_or(QString());
        QString line2 = formatData(c.dataInceput);
        if (c.dataSfarsit)
            line2 += QStringLiteral(" → ") + formatData(*c.dataSfarsit);
        p->drawText(QRect(r.text.left(), r.text.top() + lineH, r.text.width(), lineH), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(line1, Qt::ElideRight, r.text.width()));
        p->drawText(QRect(r.text.left(), r.text.top() + 2 * lineH, r.text.width(), lineH),
                    Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(line2, Qt::ElideRight, r.text.width()));
        p->drawPixmap(r.copy.adjusted(6, 6, -6, -6), Icons::pixmap(QStringLiteral("ctrCopy"), AppTheme::primary, 20));
        if (!r.remove.isNull())
            p->drawPixmap(r.remove.adjusted(6, 6, -6, -6), Icons::pixmap(QStringLiteral("ctrDelete"), AppTheme::error, 20));
        QPainterPath chip;
        chip.addRoundedRect(r.chip, 12, 12);
        p->fillPath(chip, tint(tone));
        p->setFont(small);
        p->setPen(tone);
        p->drawText(r.chip, Qt::AlignCenter, label);
        p->restore();
    }
    bool editorEvent(QEvent *e, QAbstractItemModel *, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        // Cards act on the release. Other events are answered with false, which leaves them to the
        // view, for instance to make the pressed row current.
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        // A copy, not a reference: the actions below can lead to a reload, which replaces the
        // model's rows while the contract is still in use.
        const Contract c = contractAt(i);
        const CardRects r = rectsOf(cardRowRect(o.rect, i), o.font, i.data(LabelRole).toString(),
                                    c.status == QLatin1String("draft"));
        const QPoint pos = static_cast<QMouseEvent *>(e)->position().toPoint();
        // The buttons lie inside the card, so they are tested before it; the other way round each
        // press on them would open the contract. A release in the margin around the card does
        // nothing.
        if (r.copy.contains(pos))
            m_screen->duplica(c);
        else if (!r.remove.isNull() && r.remove.contains(pos)) {
            auto t = m_screen->_stergeContract(c);
            Q_UNUSED(t);
        } else if (r.card.contains(pos))
            m_screen->deschide(c);
        else
            return false;
        return true;
    }
    bool helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        if (!e || !i.isValid())
            return false;
        const Contract &c = contractAt(i);
        const CardRects r = rectsOf(cardRowRect(o.rect, i), o.font, i.data(LabelRole).toString(),
                                    c.status == QLatin1String("draft"));
        QString tip;
        if (r.copy.contains(e->pos()))
            tip = ContracteListScreen::tooltipDuplicare(c);
        else if (!r.remove.isNull() && r.remove.contains(e->pos()))
            tip = QStringLiteral("Șterge ciornă");
        else
            tip = QStringLiteral("Enter: deschide • Ctrl+D: duplică • Delete: șterge ciorna");
        QToolTip::showText(e->globalPos(), tip, view);
        return true;
    }

private:
    QListView *m_view;
    ContracteListScreen *m_screen;
};
} // namespace

// The chips' layout is built on the chips' widget, so m_chips has to stay declared before
// m_chipsLayout in the class: members are initialised in the order of declaration.
ContracteListScreen::ContracteListScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_state(new ContracteLista(admin, this))
    , m_search(new QLineEdit)
    , m_chips(new QWidget)
    , m_chipsLayout(new FlowLayout(m_chips, 6))
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
    , m_list(new QListView)
    , m_model(new ContracteModel(this))
{
    setObjectName(QStringLiteral("contracteListScreen"));
    auto *l = Layouts::vbox(this, {16, 12, 16, 12}, 8);
    auto *top = new QHBoxLayout;
    dressSearch(m_search, QStringLiteral("contracteCautare"), QStringLiteral("Caută contract..."),
                QStringLiteral("contracteStergeCautarea"));
    // Each change of the text filters the loaded list again, without a new request.
    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
    top->addWidget(m_search, 1);
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("contracteReincarca"));
    refresh->setIcon(Icons::icon(QStringLiteral("ctrRefresh"), AppTheme::primary));
    refresh->setIconSize(QSize(22, 22));
    refresh->setToolTip(QStringLiteral("Reîncarcă (F5)"));
    refresh->setAccessibleName(QStringLiteral("Reîncarcă"));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this, [this] { reload(); });
    top->addWidget(refresh);
    l->addLayout(top);
    m_chips->setObjectName(QStringLiteral("contracteFiltre"));
    l->addWidget(m_chips);
    m_bar->setObjectName(QStringLiteral("contracteMesaj"));
    l->addWidget(m_bar);

    // The loading page has to be added first, because rebuild selects it by index 0; the other two
    // pages are selected by widget.
    m_stack->addWidget(loadingPage());
    m_empty = plainLabel(QString());
    m_empty->setObjectName(QStringLiteral("contracteGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    AppTheme::setRole(m_empty, "emptyState");
    m_stack->addWidget(m_empty);
    m_list->setObjectName(QStringLiteral("contracteLista"));
    m_list->setModel(m_model);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMouseTracking(true);
    AppTheme::setRole(m_list, "transparent");
    m_list->setItemDelegate(new ContractDelegate(m_list, this));
    // The keys go to the list, which has its own use for some of them, so the screen has to see
    // them first.
    m_list->installEventFilter(this);
    m_stack->addWidget(m_list);
    l->addWidget(m_stack, 1);
    // The button floats over the list: it is in no layout, and resizeEvent puts it in its place.
    m_add = floatingAdd(this, QStringLiteral("contracteAdauga"), QStringLiteral("Contract nou"));
    connect(m_add, &QPushButton::clicked, this, [this] { adauga(); });

    // Connected before the first reload at the end of the constructor, so that none of its signals
    // is missed.
    connect(m_state, &ContracteLista::schimbat, this, [this] { rebuild(); });
    connect(m_state, &ContracteLista::mesaj, this, [this](ContracteLista::Nivel n, const QString &t) {
        if (n == ContracteLista::Nivel::eroare)
            m_bar->showError(t);
        else if (n == ContracteLista::Nivel::avertisment)
            m_bar->showWarning(t);
        else
            m_bar->showSuccess(t, 4000);
    });
    rebuildChips();
    reload();
}

void ContracteListScreen::reload()
{
    // The task goes on by itself after its handle is dropped. Its outcome comes back through the
    // state's signals, which call rebuild or fill the message bar.
    auto t = m_state->_incarca();
    Q_UNUSED(t);
}

void ContracteListScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeFloating(this, m_add);
}

void ContracteListScreen::rebuildChips()
{
    // A chip gets its selected state when it is built, so a new choice replaces the whole row of
    // chips.
    clearCards(m_chipsLayout);
    static const QList<std::pair<QString, QString>> chips{{QStringLiteral("toate"), QStringLiteral("Toate")},
                                                          {QStringLiteral("activ"), QStringLiteral("Active")},
                                                          {QStringLiteral("draft"), QStringLiteral("Ciorne")},
                                                          {QStringLiteral("expirat"), QStringLiteral("Expirate")},
                                                          {QStringLiteral("reziliat"), QStringLiteral("Reziliate")},
                                                          {QStringLiteral("lunare"), QStringLiteral("Lunare")}};
    for (const auto &[value, label] : chips) {
        const bool selected = value == m_filtru;
        auto *chip = new ChoiceChip(label, AppTheme::primary, selected);
        chip->setObjectName(QStringLiteral("contracteFiltru_") + value);
        if (value == QLatin1String("lunare") && !selected)
            chip->setIcon(Icons::icon(QStringLiteral("calendar"), AppTheme::primary, 16));
        const QString v = value;
        connect(chip, &QPushButton::clicked, this, [this, v] {
            // Queued: the chip that was pressed goes with the rebuild.
            QMetaObject::invokeMethod(
                this, [this, v] { setFiltru(v); }, Qt::QueuedConnection);
        });
        m_chipsLayout->addWidget(chip);
    }
}

void ContracteListScreen::setFiltru(const QString &filtru)
{
    // Asked before the chips are rebuilt, because the focused chip goes with the old row. The
    // focus then moves to the new chip of the chosen filter, which is found by its object name, so
    // keyboard use can continue from there.
    const bool hadFocus = m_chips->isAncestorOf(QApplication::focusWidget());
    m_filtru = filtru;
    rebuildChips();
    if (hadFocus)
        if (QWidget *w = m_chips->findChild<QWidget *>(QStringLiteral("contracteFiltru_") + filtru))
            w->setFocus();
    rebuild();
}

// Brings the page in line with the state, the filter and the search text. During a load only the
// loading page is shown and the model keeps its earlier rows; they are replaced when the state
// signals its next change.
void ContracteListScreen::rebuild()
{
    if (m_state->seIncarca()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // One instant serves both the filter and the model. With two readings a contract could pass
    // the filter as active and then be painted as expired.
    const QDateTime now = Clock::now();
    const IndexContracte &index = m_state->index();
    m_model->setContracte(index.toate(), index.filtreaza(m_filtru, m_search->text(), now), now);
    if (m_model->rowCount() == 0) {
        // The same label serves for "nothing found" and for a refused load, so its text and its
        // role are both set each time; otherwise an earlier error's look would stay.
        m_empty->setText(m_state->refuz().isEmpty() ? QStringLiteral("Niciun contract găsit") : m_state->refuz());
        AppTheme::setRole(m_empty, m_state->refuz().isEmpty() ? "emptyState" : "errorState");
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    m_stack->setCurrentWidget(m_list);
}

bool ContracteListScreen::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_list && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Without a current row this is -1, which the range test below turns away. F5 is handled
        // before that test and so needs no row.
        const int row = m_list->currentIndex().row();
        if (k->key() == Qt::Key_F5) {
            reload();
            return true;
        }
        if (row >= 0 && row < m_model->rowCount()) {
            // Copied, because the action may replace the model's rows.
            const Contract c = m_model->contract(row);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                deschide(c);
                return true;
            }
            if (k->key() == Qt::Key_D && (k->modifiers() & Qt::ControlModifier)) {
                duplica(c);
                return true;
            }
            // On a contract that is not a draft the key is not consumed and goes on to the list.
            if (k->key() == Qt::Key_Delete && c.status == QLatin1String("draft")) {
                auto t = _stergeContract(c);
                Q_UNUSED(t);
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

void ContracteListScreen::deschide(const Contract &c)
{
    Router *router = Router::instance();
    if (!router)
        return;
    // The callback may run after this screen is gone, so it holds a guarded pointer instead of
    // "this".
    QPointer<ContracteListScreen> self(this);
    // Back from the detail, whatever it answers: the list reloads.
    const ScreenClosed closed{[self](const QVariant &) {
        if (self)
            self->reload();
    }};
    // The contract travels whole under the name "contract", which the route registered for this
    // key reads back; name and type must agree on both sides.
    router->pushScreen(kBase, keyContract,
                       {{QStringLiteral("contract"), QVariant::fromValue(c)}, {Router::keyOnClosed, QVariant::fromValue(closed)}});
}

void ContracteListScreen::adauga()
{
    Router *router = Router::instance();
    if (!router)
        return;
    QPointer<ContracteListScreen> self(this);
    // Unlike the detail, the form leads to a reload only when it answers true. Closing it without
    // an answer gives an invalid value, which reads as false.
    const ScreenClosed closed{[self](const QVariant &v) {
        if (self && v.toBool())
            self->reload();
    }};
    router->pushScreen(kBase, keyContractFormular, {{Router::keyOnClosed, QVariant::fromValue(closed)}});
}

void ContracteListScreen::duplica(const Contract &c) { DuplicareDialog::deschide(this, *m_state, c); }

// The contract is taken by value because the coroutine is suspended during the request, when a
// reference into the model could already be stale.
QCoro::Task<void> ContracteListScreen::_stergeContract(Contract c)
{
    QPointer<ContracteListScreen> self(this);
    const bool yes = Dialogs::confirm(this, QStringLiteral("Șterge ciornă"),
                                      QStringLiteral("Sigur doriți să ștergeți contractul \"%1\" (%2)?").arg(c.titlu, c.numarContract),
                                      QStringLiteral("Da, șterge"), QStringLiteral("Nu"), true);
    // The screen may have been closed while the question was open, so this is tested before any
    // member is touched. A contract without an id has nothing to delete on the service.
    if (!self || !yes || !c.id)
        co_return;
    ContracteAdminService *admin = &m_state->admin();
    const qint64 id = *c.id;
    // The request captures the service and the id, not the screen, so it does not read the
    // screen's members while it runs.
    auto guarded = LatestRequest::guard(
        this, nullptr, [admin, id] { return ContracteService(*admin).deleteContract(id); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    // No result means there is nothing to report, and the coroutine ends before it uses the
    // message bar.
    if (!r)
        co_return;
    // Only an accepted deletion is announced and followed by a reload; otherwise the list stays as
    // it was.
    if (writeAccepted(m_bar, *r)) {
        m_bar->showSuccess(QStringLiteral("Contract șters"), 4000);
        reload();
    }
}

} // namespace Contracte
