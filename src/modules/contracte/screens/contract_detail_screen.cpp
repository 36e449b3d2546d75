#include "modules/contracte/screens/contract_detail_screen.h"

#include "core/clock.h"
#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/contracte_texte.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

// --- details ---

QList<std::pair<QString, QString>> randuriDetalii(const Contract &c)
{
    const QString dash = QStringLiteral("-");
    auto orDash = [&dash](const OptText &t) { return t && !t->isEmpty() ? *t : dash; };
    QString categorie = c.categorieTip.value_or(dash) + u' ';
    if (c.categorieObiect)
        categorie += QStringLiteral("— ") + *c.categorieObiect;
    QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Număr contract"), c.numarContract},
        {QStringLiteral("Client"), orDash(c.clientDenumire)},
        {QStringLiteral("Categorie"), categorie},
        {QStringLiteral("Status"), c.statusLabel()},
        {QStringLiteral("Periodicitate"), c.tipPeriodicitate},
        {QStringLiteral("Regenerare automată"), c.regenerareAutomata ? QStringLiteral("Da") : QStringLiteral("Nu")},
        {QStringLiteral("Data înregistrare"), orDash(c.dataInregistrare)},
        {QStringLiteral("Data început"), c.dataInceput},
        {QStringLiteral("Data sfârșit"), orDash(c.dataSfarsit)},
        {QStringLiteral("Valoare"), c.valoareTotala ? zecimalText(*c.valoareTotala) + u' ' + c.moneda : dash},
    };
    if (c.observatii && !c.observatii->isEmpty())
        rows.append({QStringLiteral("Observații"), *c.observatii});
    return rows;
}

// --- the attached modules' model and view ---

void AtasamenteModel::setLista(ListaAtasamente l)
{
    beginResetModel();
    m_lista = std::move(l);
    m_expandate.clear();
    endResetModel();
}

int AtasamenteModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_lista.size(); }

QVariant AtasamenteModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lista.size())
        return {};
    const json::object &o = m_lista.items().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitluRole:
        return jr::text(o.if_contains("titlu"));
    case ContinutRole:
        return jr::text(o.if_contains("continut"));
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
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList AtasamenteModel::mimeTypes() const { return {mimeType}; }

QMimeData *AtasamenteModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *m = new QMimeData;
    m->setData(mimeType, QByteArray::number(indexes.first().row()));
    return m;
}

bool AtasamenteModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                               int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1)
        return false;
    ListaAtasamente moved = m_lista;
    if (!moved.muta(sourceRow, destinationChild))
        return false;
    if (!beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild))
        return false;
    m_lista = std::move(moved);
    m_expandate.clear();
    endMoveRows();
    Q_EMIT mutat(sourceRow, destinationChild);
    return true;
}

void AtasamenteModel::toggle(int row)
{
    if (row < 0 || row >= m_lista.size())
        return;
    if (!m_expandate.remove(row))
        m_expandate.insert(row);
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i);
}

namespace {
constexpr int kHeader = 52;
constexpr int kPad = 14;
constexpr int kRemoveHeight = 30;

QRect cardOf(const QRect &r) { return r.adjusted(2, 3, -2, -3); }
QRect textRectOf(const QRect &card) { return QRect(card.left() + 56, card.top() + kHeader, card.width() - 56 - kPad, 0); }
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
    {
    }
    int textHeight(const QStyleOptionViewItem &o, const QModelIndex &i, int width) const
    {
        const QFontMetrics fm(o.font);
        return fm.boundingRect(QRect(0, 0, std::max(width, 40), 100000), Qt::TextWordWrap, i.data(AtasamenteModel::ContinutRole).toString())
            .height();
    }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const int w = m_view->viewport()->width();
        int h = kHeader + 6;
        if (i.data(AtasamenteModel::ExpandatRole).toBool())
            h += textHeight(o, i, w - 56 - kPad - 4) + kRemoveHeight + 24;
        return QSize(w, h);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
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
        const QRect title(circle.right() + 12, card.top(), chevron.left() - circle.right() - 20, kHeader);
        p->setPen(AppTheme::text);
        p->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(bold).elidedText(i.data(AtasamenteModel::TitluRole).toString(), Qt::ElideRight, title.width()));
        p->save();
        p->translate(chevron.center());
        p->rotate(open ? -90 : 90);
        p->translate(-chevron.center());
        p->drawPixmap(chevron, Icons::pixmap(QStringLiteral("chevronRight"), AppTheme::textSecondary, 24));
        p->restore();
        if (open) {
            QRect text = textRectOf(card);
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
    bool editorEvent(QEvent *e, QAbstractItemModel *, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        const QPoint pos = static_cast<QMouseEvent *>(e)->position().toPoint();
        const QRect card = cardOf(o.rect);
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

AtasamenteView::AtasamenteView(QWidget *parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("contractModuleLista"));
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

int AtasamenteView::tinta(const QPoint &pos) const
{
    const QModelIndex i = indexAt(pos);
    if (!i.isValid())
        return model()->rowCount();
    const QRect r = visualRect(i);
    return pos.y() < r.center().y() ? i.row() : i.row() + 1;
}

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
    setState(NoState);
    viewport()->update();
}

void AtasamenteView::keyPressEvent(QKeyEvent *e)
{
    const int row = currentIndex().row();
    if (row >= 0 && (e->modifiers() & Qt::AltModifier) && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        const int to = e->key() == Qt::Key_Up ? row - 1 : row + 2;
        const int landed = ListaAtasamente::pozitieNoua(row, to);
        if (model()->moveRows({}, row, 1, {}, to))
            setCurrentIndex(model()->index(landed, 0));
        e->accept();
        return;
    }
    if (row >= 0 && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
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

// --- the screen ---

namespace {
QLabel *countLabel(const QString &name)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    AppTheme::setRole(l, "secondaryText");
    return l;
}

QPushButton *headerButton(const QString &text, const QString &name)
{
    auto *b = new QPushButton(Icons::icon(QStringLiteral("ctrPlus"), AppTheme::white), text);
    b->setObjectName(name);
    return b;
}

QString iconForDocument(const QString &tip)
{
    if (tip == QLatin1String("proces_verbal"))
        return QStringLiteral("assignment");
    if (tip == QLatin1String("act_aditional"))
        return QStringLiteral("ctrAddendum");
    if (tip == QLatin1String("declaratie"))
        return QStringLiteral("ctrPen");
    if (tip == QLatin1String("anexa"))
        return QStringLiteral("attach");
    return QStringLiteral("document");
}

QWidget *centred(const QStringList &lines, const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *l = new QVBoxLayout(w);
    l->addStretch();
    for (const QString &t : lines) {
        QLabel *lab = plainLabel(t);
        lab->setAlignment(Qt::AlignCenter);
        lab->setWordWrap(true);
        AppTheme::setRole(lab, l->count() == 1 ? "emptyStateLarge" : "emptyState");
        l->addWidget(lab);
    }
    l->addStretch();
    return w;
}

QString replyMessage(const json::object &reply, const QString &fallback)
{
    const QString m = jr::text(reply.if_contains("message")).trimmed();
    return m.isEmpty() ? fallback : m;
}
} // namespace

ContractDetailScreen::ContractDetailScreen(AppContext &ctx, ContracteAdminService &admin, Contract contract, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_contract(std::move(contract))
    , m_appBar(new VelatroAppBar(ctx, m_contract.titlu))
    , m_bar(new MessageBar)
    , m_tabs(new QTabWidget)
    , m_model(new AtasamenteModel(this))
{
    setObjectName(QStringLiteral("contractDetailScreen"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    QToolButton *gen = appBarButton(QStringLiteral("ctrTemplate"), QStringLiteral("Generează document din template"),
                                    QStringLiteral("contractGenereaza"));
    QToolButton *preview = appBarButton(QStringLiteral("ctrEye"), QStringLiteral("Vizionare contract"), QStringLiteral("contractVizionare"));
    QToolButton *edit = appBarButton(QStringLiteral("ctrPen"), QStringLiteral("Editează"), QStringLiteral("contractEditeaza"));
    connect(gen, &QToolButton::clicked, this, [this] { _genereaza(); });
    connect(preview, &QToolButton::clicked, this, [this] {
        auto t = _previzualizeaza();
        Q_UNUSED(t);
    });
    connect(edit, &QToolButton::clicked, this, [this] { _editeaza(); });
    for (QToolButton *b : {gen, preview, edit})
        m_appBar->addAction(b);
    l->addWidget(m_appBar);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 8);
    m_bar->setObjectName(QStringLiteral("contractMesaj"));
    body->addWidget(m_bar);
    m_tabs->setObjectName(QStringLiteral("contractTabs"));
    m_tabs->setDocumentMode(true);
    body->addWidget(m_tabs, 1);
    l->addLayout(body, 1);
    auto t = _incarcaTot();
    Q_UNUSED(t);
}

QCoro::Task<void> ContractDetailScreen::_incarcaTot()
{
    m_tabs->addTab(buildDetalii(), QStringLiteral("Detalii"));
    m_tabs->addTab(buildModule(), QStringLiteral("Module"));
    m_tabs->addTab(buildDocumente(), QStringLiteral("Documente"));
    showModule();
    showDocumente();
    if (!m_contract.id)
        co_return;
    // Both at once; each draws itself when it is done.
    auto docs = _incarcaDocumente();
    auto module = _incarcaModule();
    co_await std::move(docs);
    co_await std::move(module);
}

QWidget *ContractDetailScreen::buildDetalii()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("contractDetalii"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(8, 16, 8, 16);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    int row = 0;
    for (const auto &[label, value] : randuriDetalii(m_contract)) {
        QLabel *k = plainLabel(label);
        k->setFixedWidth(170);
        k->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        AppTheme::setRole(k, "secondaryText");
        QLabel *v = plainLabel(value);
        v->setObjectName(QStringLiteral("detaliu_") + label);
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        AppTheme::setRole(v, "bodyText");
        grid->addWidget(k, row, 0);
        grid->addWidget(v, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    scroll->setWidget(page);
    return scroll;
}

QWidget *ContractDetailScreen::buildModule()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("contractModule"));
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 12, 0, 0);
    auto *header = new QHBoxLayout;
    m_addModul = headerButton(QStringLiteral("Adaugă modul"), QStringLiteral("contractAdaugaModul"));
    connect(m_addModul, &QPushButton::clicked, this, [this] { _adaugaModul(); });
    header->addWidget(m_addModul);
    header->addStretch();
    m_countModule = countLabel(QStringLiteral("contractNumarModule"));
    header->addWidget(m_countModule);
    l->addLayout(header);

    m_moduleStack = new QStackedWidget;
    m_moduleStack->addWidget(centred({QStringLiteral("Niciun modul atașat."), QStringLiteral("Adaugă module din biblioteca de capitole.")},
                                     QStringLiteral("contractModuleGol")));
    m_view = new AtasamenteView;
    m_view->setModel(m_model);
    m_view->setItemDelegate(new AtasamentDelegate(m_view, m_model));
    connect(m_model, &AtasamenteModel::mutat, this, [this](int from, int to) {
        auto t = _reordoneazaModule(from, to);
        Q_UNUSED(t);
    });
    connect(m_view, &AtasamenteView::elimina, this, [this](int row) {
        auto t = _stergeModul(row);
        Q_UNUSED(t);
    });
    m_moduleStack->addWidget(m_view);
    auto *status = new StatusView(m_moduleStack);
    status->setObjectName(QStringLiteral("contractModuleStare"));
    connect(status, &StatusView::retryRequested, this, [this] {
        auto t = _incarcaModule();
        Q_UNUSED(t);
    });
    l->addWidget(status, 1);
    return page;
}

QWidget *ContractDetailScreen::buildDocumente()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("contractDocumente"));
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 12, 0, 0);
    auto *header = new QHBoxLayout;
    QPushButton *add = headerButton(QStringLiteral("Adaugă document"), QStringLiteral("contractAdaugaDocument"));
    connect(add, &QPushButton::clicked, this, [this] { _adaugaDocument(); });
    header->addWidget(add);
    header->addStretch();
    m_countDocumente = countLabel(QStringLiteral("contractNumarDocumente"));
    header->addWidget(m_countDocumente);
    l->addLayout(header);
    m_docStack = new QStackedWidget;
    m_docStack->addWidget(loadingPage());
    m_docStack->addWidget(centred({QStringLiteral("Niciun document conex")}, QStringLiteral("contractDocumenteGol")));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    AppTheme::setRole(scroll, "transparent");
    auto *cards = new QWidget;
    cards->setObjectName(QStringLiteral("contractDocumenteLista"));
    auto *outer = new QVBoxLayout(cards);
    outer->setContentsMargins(0, 0, 0, 0);
    m_docCards = new QVBoxLayout;
    m_docCards->setSpacing(8);
    outer->addLayout(m_docCards);
    outer->addStretch();
    scroll->setWidget(cards);
    m_docStack->addWidget(scroll);
    l->addWidget(m_docStack, 1);
    return page;
}

void ContractDetailScreen::showModule()
{
    auto *status = m_moduleStack ? qobject_cast<StatusView *>(m_moduleStack->parentWidget()) : nullptr;
    if (!status)
        return;
    const int n = m_model->lista().size();
    m_countModule->setText(m_moduleIncarcate && n > 0 ? QStringLiteral("%1 module").arg(n) : QString());
    m_addModul->setEnabled(m_moduleIncarcate && !m_loadingModule);
    if (m_loadingModule) {
        status->showLoading();
        return;
    }
    if (!m_moduleIncarcate) {
        status->showError(m_moduleErrorText);
        return;
    }
    status->showContent();
    m_moduleStack->setCurrentIndex(n == 0 ? 0 : 1);
}

QCoro::Task<void> ContractDetailScreen::_incarcaModule()
{
    if (!m_contract.id)
        co_return;
    m_loadingModule = true;
    showModule();
    ContracteAdminService *admin = &m_admin;
    const qint64 id = *m_contract.id;
    // Two requests, each guarded: nothing of the screen (nor the session
    // behind it) is touched once the screen is gone.
    auto attachedCall = LatestRequest::guard(this, &m_moduleLoads, [admin, id] { return ContracteService(*admin).getContractModule(id); },
                                             LatestRequest::Texts::Stripped);
    const auto attached = co_await std::move(attachedCall);
    if (!attached)
        co_return;
    // Whatever the attachments said, the library too.
    auto libraryCall = LatestRequest::guard(this, &m_moduleLoads, [admin] { return ContracteService(*admin).getModule(); },
                                            LatestRequest::Texts::Stripped);
    const auto library = co_await std::move(libraryCall);
    if (!library)
        co_return;
    m_loadingModule = false;
    QString error;
    if (!attached->ok()) {
        error = QStringLiteral("Eroare: ") + attached->failure;
    } else if (std::optional<ListaAtasamente> l = ListaAtasamente::dinRaspuns(*attached->value)) {
        m_model->setLista(std::move(*l));
        m_moduleIncarcate = true;
    } else {
        error = replyMessage(*attached->value, QStringLiteral("Modulele atașate nu au putut fi încărcate."));
    }
    if (!library->ok()) {
        m_bibliotecaRefuz = library->failure;
    } else if (library->value->refused) {
        m_bibliotecaRefuz = library->value->message.isEmpty() ? QStringLiteral("Eroare") : library->value->message;
    } else {
        m_biblioteca = library->value->items;
        m_bibliotecaRefuz.reset();
    }
    if (!error.isEmpty()) {
        // Without the stored list nothing may be rewritten over it.
        m_moduleIncarcate = false;
        m_moduleErrorText = error;
    }
    showModule();
}

void ContractDetailScreen::_adaugaModul()
{
    if (!m_moduleIncarcate || m_loadingModule)
        return;
    if (m_bibliotecaRefuz) {
        m_bar->showError(QStringLiteral("Biblioteca de module nu a putut fi încărcată: ") + *m_bibliotecaRefuz);
        return;
    }
    const QList<ModulContract> libere = m_model->lista().neatasate(m_biblioteca);
    if (libere.isEmpty()) {
        m_bar->showWarning(QStringLiteral("Toate modulele sunt deja atașate"), 4000);
        return;
    }
    QDialog d(this);
    d.setObjectName(QStringLiteral("adaugaModulDialog"));
    d.setWindowTitle(QStringLiteral("Adaugă modul"));
    Dialogs::style(&d, 460);
    auto *l = new QVBoxLayout(&d);
    l->addWidget(Dialogs::title(QStringLiteral("ctrPlus"), AppTheme::primary, QStringLiteral("Adaugă modul")));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    AppTheme::setRole(scroll, "transparentArea");
    auto *list = new QWidget;
    auto *ll = new QVBoxLayout(list);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(6);
    for (int i = 0; i < libere.size(); ++i) {
        const ModulContract &m = libere.at(i);
        auto *b = new QPushButton;
        b->setObjectName(QStringLiteral("modulDeAtasat_%1").arg(i));
        b->setAccessibleName(m.titlu);
        b->setMinimumHeight(56);
        b->setStyleSheet(AppTheme::css(QStringLiteral(
            "QPushButton { text-align: left; background: white; border: 1px solid {divider}; border-radius: 8px; padding: 6px; }"
            "QPushButton:hover, QPushButton:focus { border: 2px solid {primary}; background: {primaryTint}; }")));
        auto *row = new QHBoxLayout(b);
        row->setContentsMargins(10, 6, 10, 6);
        QLabel *circle = numberCircle(QString::number(m.ordine));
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
        b->setMinimumHeight(row->sizeHint().height());
        connect(b, &QPushButton::clicked, &d, [&d, i] { d.done(1 + i); });
        ll->addWidget(b);
    }
    ll->addStretch();
    scroll->setWidget(list);
    scroll->setMinimumHeight(std::min(360, list->sizeHint().height() + 8));
    l->addWidget(scroll, 1);
    auto *box = new QDialogButtonBox;
    QPushButton *cancel = box->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("adaugaModulAnuleaza"));
    connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    l->addWidget(box);
    QPointer<ContractDetailScreen> self(this);
    const std::optional<int> chosen = Dialogs::chooseDialog(&d);
    if (!self || !chosen || *chosen >= libere.size())
        return;
    auto t = _atasazaModul(libere.at(*chosen));
    Q_UNUSED(t);
}

QCoro::Task<bool> ContractDetailScreen::trimiteModule(QList<ModulAtasat> lista)
{
    if (!m_contract.id) {
        m_bar->showError(QStringLiteral("Eroare: contractul nu are număr de înregistrare."));
        co_return false;
    }
    ContracteAdminService *admin = &m_admin;
    const qint64 id = *m_contract.id;
    auto guarded = LatestRequest::guard(this, nullptr, [admin, id, lista] { return ContracteService(*admin).setContractModule(id, lista); },
                                        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return false;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return false;
    }
    if (!jr::isTrue(r->value->if_contains("success"))) {
        m_bar->showError(replyMessage(*r->value, QStringLiteral("Modulele nu au fost salvate.")));
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> ContractDetailScreen::_atasazaModul(ModulContract m)
{
    if (!m_moduleIncarcate || !m.id)
        co_return;
    QPointer<ContractDetailScreen> self(this);
    auto send = trimiteModule(m_model->lista().cuAdaugat(*m.id));
    co_await std::move(send);
    if (!self)
        co_return;
    auto reload = _incarcaModule();
    co_await std::move(reload);
}

QCoro::Task<void> ContractDetailScreen::_reordoneazaModule(int from, int to)
{
    // The model has moved the entry already: the order before it, kept for a refusal.
    ListaAtasamente inainte = m_model->lista();
    const int landed = ListaAtasamente::pozitieNoua(from, to);
    inainte.muta(landed, landed < from ? from + 1 : from);
    showModule();
    QPointer<ContractDetailScreen> self(this);
    auto send = trimiteModule(m_model->lista().lista());
    const bool ok = co_await std::move(send);
    if (!self || ok)
        co_return;
    m_model->setLista(std::move(inainte));
    showModule();
}

QCoro::Task<void> ContractDetailScreen::_stergeModul(int pos)
{
    if (!m_moduleIncarcate || pos < 0 || pos >= m_model->lista().size())
        co_return;
    QPointer<ContractDetailScreen> self(this);
    auto send = trimiteModule(m_model->lista().fara(pos));
    co_await std::move(send);
    if (!self)
        co_return;
    auto reload = _incarcaModule();
    co_await std::move(reload);
}

// --- documents ---

void ContractDetailScreen::showDocumente()
{
    const int n = int(m_documente.size());
    m_countDocumente->setText(n > 0 ? QStringLiteral("%1 documente").arg(n) : QString());
    if (m_loadingDocumente) {
        m_docStack->setCurrentIndex(0);
        return;
    }
    clearCards(m_docCards);
    if (n == 0) {
        m_docStack->setCurrentIndex(1);
        return;
    }
    for (const DocumentConex &d : m_documente) {
        QHBoxLayout *row = nullptr;
        QFrame *card = cardFrame(QStringLiteral("documentConex"), &row);
        auto *icon = new QLabel;
        icon->setPixmap(Icons::pixmap(iconForDocument(d.tipDocument), AppTheme::primary, 28));
        row->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *title = plainLabel(d.titlu);
        title->setWordWrap(true);
        AppTheme::setRole(title, "itemTitle");
        QLabel *line = plainLabel(d.tipLabel() + QStringLiteral(" • ") + d.numarDocument.value_or(QString()) + QStringLiteral(" • ")
                                  + d.dataDocument.value_or(QString()));
        line->setObjectName(QStringLiteral("documentConexLinie"));
        AppTheme::setRole(line, "secondaryText");
        texts->addWidget(title);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        const bool final = d.status == QLatin1String("finalizat");
        QLabel *chip = plainLabel(final ? QStringLiteral("Finalizat") : QStringLiteral("Ciornă"));
        chip->setObjectName(QStringLiteral("documentConexStatus"));
        chip->setStyleSheet(AppTheme::css(final ? QStringLiteral("QLabel { background: {successTint}; color: {success}; border-radius: 10px; padding: 2px 10px; }")
                                                : QStringLiteral("QLabel { background: {warningTint}; color: {warning}; border-radius: 10px; padding: 2px 10px; }")));
        row->addWidget(chip);
        QToolButton *del = cardButton(QStringLiteral("documentConexSterge"), QStringLiteral("ctrDelete"), AppTheme::error,
                                      QStringLiteral("Șterge document"));
        connect(del, &QToolButton::clicked, this, [this, d] {
            auto t = _stergeDocument(d);
            Q_UNUSED(t);
        });
        row->addWidget(del);
        m_docCards->addWidget(card);
    }
    m_docStack->setCurrentIndex(2);
}

QCoro::Task<void> ContractDetailScreen::_incarcaDocumente()
{
    m_loadingDocumente = true;
    showDocumente();
    if (m_contract.id) {
        ContracteAdminService *admin = &m_admin;
        const qint64 id = *m_contract.id;
        auto guarded = LatestRequest::guard(this, &m_docLoads, [admin, id] { return ContracteService(*admin).getDocumente(id); },
                                            LatestRequest::Texts::Stripped);
        const auto r = co_await std::move(guarded);
        if (!r)
            co_return;
        if (!r->ok())
            m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        else if (r->value->refused)
            m_bar->showError(r->value->message.isEmpty() ? QStringLiteral("Documentele nu au putut fi încărcate.") : r->value->message);
        else
            m_documente = r->value->items;
    }
    m_loadingDocumente = false;
    showDocumente();
}

void ContractDetailScreen::_adaugaDocument()
{
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("documentConexDialog"));
    d->setWindowTitle(QStringLiteral("Document conex nou"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(d, 420);
    auto *l = new QVBoxLayout(d);
    l->addWidget(Dialogs::title(QStringLiteral("document"), AppTheme::primary, QStringLiteral("Document conex nou")));
    auto caption = [l](const QString &text, QWidget *field) {
        auto *c = new QLabel(text);
        AppTheme::setRole(c, "fieldLabel");
        c->setBuddy(field);
        l->addWidget(c);
        l->addWidget(field);
    };
    auto *tip = new QComboBox;
    tip->setObjectName(QStringLiteral("documentConexTip"));
    for (const char *key : {"proces_verbal", "act_aditional", "declaratie", "anexa", "alt_document"}) {
        DocumentConex probe;
        probe.tipDocument = QString::fromLatin1(key);
        tip->addItem(probe.tipLabel(), probe.tipDocument);
    }
    caption(QStringLiteral("Tip document"), tip);
    auto *titlu = new QLineEdit;
    titlu->setObjectName(QStringLiteral("documentConexTitlu"));
    caption(QStringLiteral("Titlu *"), titlu);
    auto *eroare = new QLabel;
    eroare->setObjectName(QStringLiteral("documentConexEroare"));
    AppTheme::setRole(eroare, "fieldError");
    eroare->hide();
    l->addWidget(eroare);
    auto *numar = new QLineEdit;
    numar->setObjectName(QStringLiteral("documentConexNumar"));
    caption(QStringLiteral("Număr document"), numar);
    auto *box = new QDialogButtonBox;
    QPushButton *cancel = box->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("documentConexAnuleaza"));
    QPushButton *ok = box->addButton(QStringLiteral("Adaugă"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("documentConexAdauga"));
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    QPointer<ContractDetailScreen> self(this);
    connect(ok, &QPushButton::clicked, d, [self, d, tip, titlu, numar, eroare] {
        if (titlu->text().trimmed().isEmpty()) {
            eroare->setText(QStringLiteral("Titlul este obligatoriu"));
            eroare->show();
            titlu->setFocus();
            return;
        }
        if (!self || !self->m_contract.id)
            return d->reject();
        DocumentConex doc;
        doc.contractId = *self->m_contract.id;
        doc.tipDocument = tip->currentData().toString();
        doc.titlu = titlu->text().trimmed();
        doc.numarDocument = numar->text().trimmed();
        doc.dataDocument = Clock::today().toString(Qt::ISODate);
        doc.status = QStringLiteral("draft");
        d->accept();
        ContracteAdminService *admin = &self->m_admin;
        [](QPointer<ContractDetailScreen> screen, ContracteAdminService *admin, DocumentConex doc) -> QCoro::Task<void> {
            auto guarded = LatestRequest::guard(screen.data(), nullptr, [admin, doc] { return ContracteService(*admin).addDocument(doc); },
                                                LatestRequest::Texts::Stripped);
            const auto r = co_await std::move(guarded);
            if (!r || !screen)
                co_return;
            if (!r->ok())
                screen->m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
            else if (!jr::isTrue(r->value->if_contains("success")))
                screen->m_bar->showError(replyMessage(*r->value, QStringLiteral("Documentul nu a fost adăugat.")));
            auto reload = screen->_incarcaDocumente();
            co_await std::move(reload);
        }(self, admin, std::move(doc));
    });
    l->addWidget(box);
    titlu->setFocus();
    d->open();
}

QCoro::Task<void> ContractDetailScreen::_stergeDocument(DocumentConex d)
{
    QPointer<ContractDetailScreen> self(this);
    const bool yes = Dialogs::confirm(this, QStringLiteral("Șterge document"),
                                      QStringLiteral("Sigur doriți să ștergeți \"%1\"?").arg(d.titlu), QStringLiteral("Da, șterge"),
                                      QStringLiteral("Nu"), true);
    if (!self || !yes || !d.id)
        co_return;
    ContracteAdminService *admin = &m_admin;
    const qint64 id = *d.id;
    auto guarded = LatestRequest::guard(this, nullptr, [admin, id] { return ContracteService(*admin).deleteDocument(id); },
                                        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    if (!r->ok())
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
    else if (!jr::isTrue(r->value->if_contains("success")))
        m_bar->showError(replyMessage(*r->value, QStringLiteral("Documentul nu a fost șters.")));
    auto reload = _incarcaDocumente();
    co_await std::move(reload);
}

// --- the title bar's actions ---

QCoro::Task<void> ContractDetailScreen::_previzualizeaza()
{
    if (m_model->lista().isEmpty()) {
        m_bar->showWarning(QStringLiteral("Adăugați module pentru a previzualiza contractul"), 4000);
        co_return;
    }
    ContracteAdminService *admin = &m_admin;
    auto guarded = LatestRequest::guard(this, nullptr, [admin] { return ContracteService(*admin).getClienti(); });
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    PrevizualizareArgs args{m_contract, m_model->lista().items(), std::nullopt};
    if (r->ok()) {
        for (const Client &c : r->value->items) {
            if (c.id == m_contract.clientId) {
                args.client = c;
                break;
            }
        }
    }
    if (Router *router = Router::instance())
        router->pushScreen(QStringLiteral("/contracte"), keyContractPrevizualizare,
                           {{QStringLiteral("previzualizare"), QVariant::fromValue(args)}});
}

void ContractDetailScreen::_editeaza()
{
    Router *router = Router::instance();
    if (!router)
        return;
    QPointer<ContractDetailScreen> self(this);
    const ScreenClosed closed{[self](const QVariant &v) {
        // A saved edit closes the detail too; the list reloads behind it.
        if (!self || v.toBool() != true)
            return;
        QTimer::singleShot(0, self, [self] {
            Router *r = Router::instance();
            if (self && r && r->currentScreen() == self)
                r->popWith(true);
        });
    }};
    router->pushScreen(QStringLiteral("/contracte"), keyContractFormular,
                       {{QStringLiteral("contract"), QVariant::fromValue(m_contract)}, {Router::keyOnClosed, QVariant::fromValue(closed)}});
}

void ContractDetailScreen::_genereaza()
{
    if (Router *router = Router::instance())
        router->pushScreen(QStringLiteral("/contracte"), keyGenereazaDocument, {{QStringLiteral("contract"), QVariant::fromValue(m_contract)}});
}

void addContractIcons()
{
    Icons::add(QStringLiteral("ctrEye"), [](QPainter &p, const QColor &) {
        QPainterPath eye;
        eye.moveTo(2, 12);
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.drawPath(eye);
        p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
    });
    Icons::add(QStringLiteral("ctrTemplate"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(6, 3), QPointF(6, 21), QPointF(18, 21), QPointF(18, 7), QPointF(14, 3)}));
        p.drawLine(QPointF(9, 11), QPointF(15, 11));
        p.drawLine(QPointF(9, 15), QPointF(15, 15));
        p.drawLine(QPointF(12, 8), QPointF(12, 18));
    });
    Icons::add(QStringLiteral("ctrCopy"), [](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(8, 8, 12, 13), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(5, 16), QPointF(4, 16), QPointF(4, 3), QPointF(15, 3), QPointF(15, 5)}));
    });
    Icons::add(QStringLiteral("ctrAddendum"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(5, 3), QPointF(5, 21), QPointF(19, 21), QPointF(19, 8), QPointF(14, 3)}));
        p.drawLine(QPointF(12, 10), QPointF(12, 17));
        p.drawLine(QPointF(8.5, 13.5), QPointF(15.5, 13.5));
    });
}

} // namespace Contracte
