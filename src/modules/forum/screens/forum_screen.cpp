// The topic list. Its two requests run together; only the newest load is
// applied, so a slow answer to an earlier category cannot replace the list
// the user asked for last.
#include "modules/forum/screens/forum_screen.h"

#include "core/session/app_context.h"
#include "modules/forum/forum_thread.h"
#include "modules/forum/screens/forum_common.h"
#include "modules/forum/screens/forum_creare_tema_screen.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shows the topic list as painted cards with a row of category chips, and reloads it when
// something may have changed. loadTask fetches categories and topics, sorts the topics and hands
// them to ForumTemeModel; TemaDelegate reads each whole topic back through TemaRole and paints it.
// A chip changes m_categorie and starts a new load. Opening a topic or the new-topic form pushes a
// screen through the router and connects to it, so this list loads again when the thread is
// destroyed or a topic is created.
enum Role { TemaRole = Qt::UserRole + 1 };

// One card per topic: badge, title, class line, author line, reply count.
class TemaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const ForumTema t = i.data(TemaRole).value<ForumTema>();
        // The extra 16 pixels make room for the class line, which paint draws under the same
        // condition. Change the two together.
        return {o.rect.width(), t.numeClasa ? 84 : 68};
    }
    // Paints from left to right: the badge, the text column, then the reply count in a fixed strip
    // at the right edge. The text gets what remains and is shortened with an ellipsis. Painter
    // state is saved and restored because the view uses the same painter for other rows.
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const ForumTema t = i.data(TemaRole).value<ForumTema>();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(o.rect).adjusted(12, 4, -12, -4);
        const bool sel = o.state & QStyle::State_Selected;
        const bool focus = o.state & QStyle::State_HasFocus;
        p->setPen(QPen(focus ? AppTheme::primaryLight : AppTheme::divider, focus ? 2 : 1));
        // Selection and hover share one tint; keyboard focus shows in the border instead, so it
        // stays visible on a tinted card.
        p->setBrush(sel || (o.state & QStyle::State_MouseOver) ? AppTheme::primaryTint : AppTheme::white);
        p->drawRoundedRect(card, 10, 10);

        const QColor c = t.blocat ? AppTheme::error : AppTheme::primary;
        const QRectF badge(card.left() + 14, card.center().y() - 20, 40, 40);
        p->setPen(Qt::NoPen);
        p->setBrush(t.blocat ? AppTheme::errorTint : AppTheme::primaryTint);
        p->drawEllipse(badge);
        // The pin wins over the lock in the icon, but the colours depend on blocat alone, so a
        // topic both pinned and locked shows a pin in the error colour.
        const QString icon = t.fixat    ? QStringLiteral("pin")
                             : t.blocat ? QStringLiteral("lock")
                                        : QStringLiteral("forum");
        // Nine pixels off each side of the 40-pixel badge leave 22, the size the pixmap is asked
        // for.
        p->drawPixmap(badge.adjusted(9, 9, -9, -9).toRect(), Icons::pixmap(icon, c, 22));

        const qreal x = badge.right() + 14;
        const QRectF count(card.right() - 70, card.top(), 60, card.height());
        // In a row 400 wide the card runs from 12 to 388, the text starts at 80 and the count at
        // 318, so w is 318 - 80 - 8 = 230.
        const qreal w = count.left() - x - 8;
        QFont f = o.font;
        f.setBold(true);
        f.setPointSizeF(o.font.pointSizeF() + 1);
        p->setFont(f);
        p->setPen(AppTheme::text);
        qreal y = card.top() + 10;
        const QFontMetrics fm(f);
        p->drawText(QRectF(x, y, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(t.titlu, Qt::ElideRight, int(w)));
        // y moves down by the height of each line drawn, so without a class the author line moves
        // up into its place.
        y += fm.height() + 2;
        QFont small = o.font;
        small.setPointSizeF(o.font.pointSizeF() - 1);
        const QFontMetrics sm(small);
        p->setFont(small);
        p->setPen(AppTheme::textSecondary);
        if (t.numeClasa) {
            const QString line = *t.numeClasa + QStringLiteral(" • ") + t.categorie.value_or(QString());
            p->drawText(QRectF(x, y, w, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        sm.elidedText(line, Qt::ElideRight, int(w)));
            y += sm.height() + 2;
        }
        const QString author = t.autorNume + QStringLiteral(" — ") + Forum::formatData(t.creatLa);
        p->drawText(QRectF(x, y, w, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    sm.elidedText(author, Qt::ElideRight, int(w)));

        p->setFont(f);
        p->setPen(AppTheme::text);
        // The number rests on the bottom of the upper half and its caption hangs from the top of
        // the lower half, so the pair stays around the card's middle at either height.
        p->drawText(count.adjusted(0, 0, 0, -count.height() / 2 + 4), Qt::AlignHCenter | Qt::AlignBottom,
                    QString::number(t.nrRaspunsuri));
        p->setFont(small);
        p->setPen(AppTheme::textSecondary);
        p->drawText(count.adjusted(0, count.height() / 2 + 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("răsp."));
        p->restore();
    }
};
} // namespace

// Lets a ForumTema travel inside a QVariant, as data() and the delegate need for TemaRole.
Q_DECLARE_METATYPE(ForumTema)

int ForumTemeModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_teme.size()); }

// TemaRole hands over a copy of the whole topic for painting. The title also answers the display
// and accessibility roles, which serve the view's type-to-find and screen readers. A row without a
// topic gives an empty value.
QVariant ForumTemeModel::data(const QModelIndex &index, int role) const
{
    const ForumTema *t = at(index.row());
    if (!t)
        return {};
    if (role == TemaRole)
        return QVariant::fromValue(*t);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return t->titlu;
    return {};
}

// A full reset: the view drops its selection and current row, and indexes taken before it are no
// longer valid.
void ForumTemeModel::setTeme(QList<ForumTema> teme)
{
    beginResetModel();
    m_teme = std::move(teme);
    endResetModel();
}

// Builds the screen for three uses: the teacher's pushed list, a pushed list for a student, and
// the tab inside a home. embedded removes the app bar and the F5 shortcut, and the new-topic
// button needs a teacher's list that is not embedded.
ForumScreen::ForumScreen(AppContext &ctx, bool esteElev, bool embedded, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_esteElev(esteElev)
    , m_embedded(embedded)
    , m_model(new ForumTemeModel(this))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("forumScreen"));
    QVBoxLayout *outer = pageColumn(this);
    if (!embedded) {
        auto *appBar = new VelatroAppBar(m_ctx, QStringLiteral("Forum Discuții"));
        QToolButton *refresh = appBarButton(QStringLiteral("refresh"), QStringLiteral("Reîncarcă"), QStringLiteral("forumRefresh"));
        appBar->addAction(refresh);
        connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
        outer->addWidget(appBar);
    }
    outer->addWidget(m_bar);

    m_chipArea = Layouts::scrollArea();
    m_chipArea->setObjectName(QStringLiteral("forumCategorii"));
    m_chipArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipArea->setFixedHeight(60);
    auto *chipHolder = new QWidget;
    m_chips = Layouts::hbox(chipHolder, {12, 10, 12, 10}, 8);
    m_chipArea->setWidget(chipHolder);
    // Hidden until a load brings categories; rebuildChips then decides whether it shows.
    m_chipArea->hide();
    outer->addWidget(m_chipArea);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("forumDivider"));
    outer->addWidget(divider);

    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("forumTeme"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TemaDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSpacing(0);
    // Rows with and without a class line differ in height, so the view must ask for each size.
    m_list->setUniformItemSizes(false);
    AppTheme::setRole(m_list, "screenBackground");
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &i) {
        if (const ForumTema *t = m_model->at(i.row()))
            _openTemaDetail(*t);
    });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (const ForumTema *t = m_model->at(i.row()))
            _openTemaDetail(*t);
    });
    m_empty = new Label(QStringLiteral("Nu există teme de discuție"));
    m_empty->setObjectName(QStringLiteral("forumGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_empty, "emptyState");
    // The list and the empty text are two pages of one stack inside m_status, so an empty result
    // is kept apart from loading and errors.
    m_pages = new QStackedWidget;
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_empty);
    m_status = new StatusView(m_pages);
    m_status->setObjectName(QStringLiteral("forumStatus"));
    connect(m_status, &StatusView::retryRequested, this, [this] { _load(); });
    outer->addWidget(m_status, 1);

    if (!embedded && !esteElev) {
        // A child of the screen but in no layout, so it floats over the list and placeFab has to
        // position it.
        m_fab = new QPushButton(Icons::icon(QStringLiteral("plus"), Qt::white), QStringLiteral("Temă nouă"), this);
        m_fab->setObjectName(QStringLiteral("forumTemaNoua"));
        AppTheme::setRole(m_fab, "fab");
        m_fab->setStyleSheet(AppTheme::css(QStringLiteral(
            "QPushButton { background: {primary}; color: white; border-radius: 24px; padding: 0 22px; font-weight: bold; }"
            "QPushButton:hover { background: {primaryHover}; } QPushButton:focus { border: 2px solid {primaryLight}; }")));
        m_fab->setFixedHeight(48);
        connect(m_fab, &QPushButton::clicked, this, [this] { _openCreareTema(); });
    }
    if (!embedded) {
        // The embedded tab is refreshed by its home's own F5.
        auto *f5 = new QShortcut(QKeySequence::Refresh, this);
        connect(f5, &QShortcut::activated, this, [this] { _load(); });
    }
    setTabOrder(m_list, m_fab ? static_cast<QWidget *>(m_fab) : m_list);
    // The load uses m_status and later the chips, the pages and the button, so it starts once they
    // have all been set up.
    _load();
}

void ForumScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeFab();
}

// Keeps the button 24 pixels from the right and bottom edges. Its size is settled first because
// the position depends on it: on a screen 360 wide a button of 140 goes to x = 196. Raising it
// keeps it above the list.
void ForumScreen::placeFab()
{
    if (!m_fab)
        return;
    m_fab->adjustSize();
    m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
    m_fab->raise();
}

// No id means every category. The choice is stored before _load, because loadTask copies it as it
// starts.
void ForumScreen::selectCategorie(std::optional<qint64> id)
{
    m_categorie = id;
    rebuildChips();
    _load();
}

// Loads categories and topics as one result: if either fails, neither is applied, and the previous
// chips and topics stay in memory behind the error.
QCoro::Task<void> ForumScreen::loadTask()
{
    m_loading = true;
    m_error.clear();
    m_status->showLoading();
    // A copy, so this request keeps the category it was started with even if another chip is
    // chosen meanwhile.
    const std::optional<qint64> cat = m_categorie;
    auto request =
        LatestRequest::guard(this, &m_loads, Forum::api(m_ctx),
                             [cat](const ForumApiService &s) -> QCoro::Task<std::pair<QList<ForumCategorie>, QList<ForumTema>>> {
                                 // Both asked at once, then both awaited.
                                 auto catTask = s.getCategorii();
                                 auto temeTask = s.getTeme(cat);
                                 QList<ForumCategorie> c = co_await std::move(catTask);
                                 QList<ForumTema> t = co_await std::move(temeTask);
                                 co_return std::make_pair(std::move(c), std::move(t));
                             });
    auto r = co_await std::move(request);
    // Nothing is changed on an empty answer; m_loading in particular stays set.
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_error = r->failure;
        m_status->showError(m_error);
        co_return;
    }
    m_categorii = std::move(r->value->first);
    QList<ForumTema> teme = std::move(r->value->second);
    // Sorted before the model gets the list, so the view is reset once and already in its final
    // order.
    Forum::sortTeme(teme);
    m_model->setTeme(std::move(teme));
    rebuildChips();
    // Comes after setTeme, because showBody picks the page by the model's row count.
    showBody();
}

void ForumScreen::showBody()
{
    m_pages->setCurrentWidget(m_model->rowCount() ? static_cast<QWidget *>(m_list) : m_empty);
    m_status->showContent();
    // Placed again here, so the button ends up above the content that has just been shown.
    placeFab();
}

// Builds the chips anew from m_categorii and m_categorie. Without categories the whole row is
// hidden, including the "Toate" chip.
void ForumScreen::rebuildChips()
{
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_chipArea->setVisible(!m_categorii.isEmpty());
    if (m_categorii.isEmpty())
        return;
    auto addChip = [this](const QString &text, bool selected, std::optional<qint64> id, const QString &name) {
        auto *chip = new ChoiceChip(text, AppTheme::primary, selected);
        chip->setObjectName(name);
        // The id is captured by value, since the chip is clicked long after addChip has returned.
        connect(chip, &QPushButton::clicked, this, [this, id] { selectCategorie(id); });
        m_chips->addWidget(chip);
    };
    addChip(QStringLiteral("Toate"), !m_categorie, std::nullopt, QStringLiteral("forumCategorieToate"));
    // The optional is tested before it is read. With no category chosen, none of these chips is
    // selected and "Toate" is.
    for (const ForumCategorie &c : m_categorii)
        addChip(c.denumire, m_categorie && *m_categorie == c.id, c.id, QStringLiteral("forumCategorie_%1").arg(c.id));
    // Takes up the spare width so the chips stay at the left. It is a layout item too, so the loop
    // above removes it on the next rebuild.
    m_chips->addStretch();
}

// The thread's route reads these extras by the same keys; idTema must be there, and modElev tells
// it which side opened it.
void ForumScreen::_openTemaDetail(const ForumTema &t)
{
    QVariantMap extra;
    extra.insert(QStringLiteral("idTema"), QVariant::fromValue<qint64>(t.id));
    extra.insert(QStringLiteral("modElev"), m_esteElev);
    Router *router = Router::instance();
    // The push comes first, so that currentScreen below is the thread. The connection has this
    // list as its context and ends if the list is destroyed earlier.
    router->pushScreen(Forum::baseRoute(m_esteElev), Forum::keyTema, extra);
    // Back from the thread, whichever way: counts, pins and locks are fresh.
    if (QWidget *thread = router->currentScreen(); thread && thread != this)
        connect(thread, &QObject::destroyed, this, [this] { _load(); });
}

void ForumScreen::_openCreareTema()
{
    Router *router = Router::instance();
    router->pushScreen(Forum::baseRoute(m_esteElev), Forum::keyCreare);
    // The cast gives null when the current screen is not the form, and nothing is connected.
    // Leaving the form without creating a topic emits no signal, so there is no message and no
    // reload.
    if (auto *form = qobject_cast<ForumCreareTemaScreen *>(router->currentScreen())) {
        connect(form, &ForumCreareTemaScreen::temaCreata, this, [this](const QString &mesaj) {
            m_bar->showSuccess(mesaj, 4000);
            _load();
        });
    }
}
