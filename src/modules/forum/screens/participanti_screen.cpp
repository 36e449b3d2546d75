// The participants of a topic. Each change reloads the list; the switch
// shows the stored state until the reload brings the new one.
#include "modules/forum/screens/participanti_screen.h"

#include "core/session/app_context.h"
#include "modules/forum/forum_thread.h"
#include "modules/forum/screens/forum_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shows a topic's participants as painted cards and lets the user switch them on or off or add
// pupils from the class. The model holds the rows, and the delegate reads the on/off state through
// ActivRole. A change is sent to the forum service by a coroutine and, once accepted, followed by
// a full reload instead of an edit of the model. reloadAwaited fills the model and picks between
// the list, the empty page and the error, so toggling and adding both end there.
enum Role { ActivRole = Qt::UserRole + 1 };

// A card per participant: badge, name (struck through when off), state, switch.
class ParticipantDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The card is inset by 4 pixels above and below, so a 64 pixel row holds a 56 pixel card and
    // neighbours stand 8 pixels apart.
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const override { return {o.rect.width(), 64}; }
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const bool activ = i.data(ActivRole).toBool();
        // The painter is shared by the rows of the view, so pen, brush, font and hints must be
        // restored at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(o.rect).adjusted(12, 4, -12, -4);
        const bool focus = o.state & QStyle::State_HasFocus;
        p->setPen(QPen(focus ? AppTheme::primaryLight : AppTheme::divider, focus ? 2 : 1));
        p->setBrush(activ ? AppTheme::white : AppTheme::surfaceGrey);
        p->drawRoundedRect(card, 10, 10);
        const QRectF badge(card.left() + 12, card.center().y() - 18, 36, 36);
        p->setPen(Qt::NoPen);
        p->setBrush(activ ? AppTheme::successTint : AppTheme::divider);
        p->drawEllipse(badge);
        p->drawPixmap(badge.adjusted(8, 8, -8, -8).toRect(),
                      Icons::pixmap(QStringLiteral("person"), activ ? AppTheme::successDark : AppTheme::textHint, 20));
        // The switch is only painted; it has no hit area of its own, and a click anywhere on the
        // row toggles.
        const QRectF sw(card.right() - 60, card.center().y() - 11, 40, 22);
        const qreal x = badge.right() + 12;
        // Text gets what lies between badge and switch. In a 400 pixel row at left 0 the card
        // spans 12 to 388, the badge ends at 60, x is 72 and the switch starts at 328, so w is 328
        // - 72 - 8 = 248.
        const qreal w = sw.left() - x - 8;
        QFont f = o.font;
        f.setWeight(QFont::Medium);
        f.setStrikeOut(!activ);
        p->setFont(f);
        p->setPen(activ ? AppTheme::text : AppTheme::textHint);
        const QFontMetrics fm(f);
        p->drawText(QRectF(x, card.top() + 10, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    fm.elidedText(i.data(Qt::DisplayRole).toString(), Qt::ElideRight, int(w)));
        QFont small = o.font;
        small.setPointSizeF(o.font.pointSizeF() - 1);
        p->setFont(small);
        p->setPen(activ ? AppTheme::success : AppTheme::textHint);
        p->drawText(QRectF(x, card.top() + 12 + fm.height(), w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    activ ? QStringLiteral("Activ") : QStringLiteral("Dezactivat"));
        p->setPen(Qt::NoPen);
        p->setBrush(activ ? AppTheme::successBright : AppTheme::border);
        p->drawRoundedRect(sw, 11, 11);
        p->setBrush(AppTheme::white);
        // The 18 pixel knob keeps 2 pixels from the track's edge on either side: on, it starts 20
        // before the right end; off, 2 after the left end.
        p->drawEllipse(QRectF(activ ? sw.right() - 20 : sw.left() + 2, sw.top() + 2, 18, 18));
        p->restore();
    }
};
// Room at the end so the floating button never covers the last card.
class PaddedList : public QListView {
public:
    // The 80 pixels cover the button's height of 48 and its 24 pixel distance from the bottom,
    // with 8 to spare.
    PaddedList() { setViewportMargins(0, 0, 0, 80); }
};
} // namespace

// The list is flat: a valid parent is a row, and rows have no children.
int ParticipantiModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_p.size()); }

QVariant ParticipantiModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, so the lower bound catches it too.
    if (index.row() < 0 || index.row() >= m_p.size())
        return {};
    const ForumParticipant &p = m_p[index.row()];
    if (role == Qt::DisplayRole)
        return p.elevNume;
    if (role == ActivRole)
        return p.activ;
    // Screen readers cannot see the strike-through or the painted switch, so the state is added to
    // the name in words.
    if (role == Qt::AccessibleTextRole)
        return p.elevNume + (p.activ ? QStringLiteral(", activ") : QStringLiteral(", dezactivat"));
    return {};
}

void ParticipantiModel::setParticipanti(QList<ForumParticipant> p)
{
    // The assignment must stay between the two reset calls, so that views drop their old indexes
    // before reading the new rows.
    beginResetModel();
    m_p = std::move(p);
    endResetModel();
}

ParticipantiScreen::ParticipantiScreen(AppContext &ctx, qint64 idTema, qint64 idClasa, qint64 anull, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_idTema(idTema)
    , m_idClasa(idClasa)
    , m_anull(anull)
    , m_model(new ParticipantiModel(this))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("forumParticipanti"));
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    m_appBar = new VelatroAppBar(m_ctx, title());
    QToolButton *refresh = appBarButton(QStringLiteral("refresh"), QStringLiteral("Reîncarcă"), QStringLiteral("participantiRefresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    m_appBar->addAction(refresh);
    outer->addWidget(m_appBar);
    outer->addWidget(m_bar);
    m_list = new PaddedList;
    m_list->setObjectName(QStringLiteral("participantiLista"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ParticipantDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    AppTheme::setRole(m_list, "screenBackground");
    // The participant is looked up by row in the model's current list, so the model must keep the
    // order it was given.
    auto toggleAt = [this](const QModelIndex &i) {
        if (i.row() >= 0 && i.row() < m_model->participanti().size())
            _toggleActiv(m_model->participanti()[i.row()]);
    };
    connect(m_list, &QListView::clicked, this, toggleAt);
    connect(m_list, &QListView::activated, this, toggleAt);
    m_empty = plainLabel(QStringLiteral("Nu există participanți"),
                         AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 12pt;")),
                         QStringLiteral("participantiGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_pages = new QStackedWidget;
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_empty);
    m_status = new StatusView(m_pages);
    // The status view's own retry button is hidden; reloading is done with the bar's button or the
    // refresh shortcut.
    if (auto *retry = m_status->findChild<QPushButton *>(QStringLiteral("retryButton")))
        retry->hide();
    outer->addWidget(m_status, 1);
    // The button is a child of the screen but in no layout, so resizeEvent has to size and place
    // it.
    m_fab = new QPushButton(Icons::icon(QStringLiteral("personAdd"), Qt::white), QStringLiteral("Adaugă"), this);
    m_fab->setObjectName(QStringLiteral("participantiAdauga"));
    m_fab->setFixedHeight(48);
    m_fab->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {primary}; color: white; border-radius: 24px; padding: 0 22px; font-weight: bold; }"
                                                      "QPushButton:focus { border: 2px solid {primaryLight}; }")));
    connect(m_fab, &QPushButton::clicked, this, [this] { _adaugaParticipant(); });
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] { _load(); });
    // Loading uses the status view, the app bar and the pages, so it starts after they have been
    // created.
    _load();
}

QString ParticipantiScreen::title() const
{
    // The count comes from the model, so the title must be set again after the model has been
    // refilled.
    return QStringLiteral("Participanți (%1)").arg(m_model->participanti().size());
}

void ParticipantiScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Sized first, because the position is worked out from the button's width and height. Raising
    // it keeps it above the list it overlaps.
    m_fab->adjustSize();
    m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
    m_fab->raise();
}

void ParticipantiScreen::showBody()
{
    m_appBar->setTitle(title());
    m_pages->setCurrentWidget(m_model->rowCount() ? static_cast<QWidget *>(m_list) : m_empty);
    m_status->showContent();
}

QCoro::Task<void> ParticipantiScreen::loadTask()
{
    // The text is not needed here: reloadAwaited has already shown the error in the status view.
    QString failure;
    co_await reloadAwaited(&failure);
}

// Writes to failure only when the service answered with an error, so callers must pass an empty
// string and keep it alive until the await ends. They do so by holding it in their own coroutine
// frame.
QCoro::Task<void> ParticipantiScreen::reloadAwaited(QString *failure)
{
    m_loading = true;
    m_status->showLoading();
    // Copied so that the request's lambda does not depend on the screen.
    const qint64 id = m_idTema;
    auto request = LatestRequest::guard(this, &m_loads, Forum::api(m_ctx),
                                        [id](const ForumApiService &s) { return s.getParticipanti(id); });
    auto r = co_await std::move(request);
    // With no result nothing more is touched: m_loading, failure and the list stay as they are.
    // Passing m_loads ties the request to the count of loads.
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        *failure = r->failure;
        // The model keeps its earlier rows after an error, so the title goes on showing their
        // count.
        m_appBar->setTitle(title());
        m_status->showError(r->failure);
        co_return;
    }
    m_model->setParticipanti(std::move(*r->value));
    showBody();
}

QCoro::Task<void> ParticipantiScreen::toggleTask(ForumParticipant p)
{
    const qint64 id = m_idTema;
    // The action is the opposite of the state in the row: an active participant is sent
    // "dezactiveaza".
    const QString actiune = p.activ ? QStringLiteral("dezactiveaza") : QStringLiteral("activeaza");
    // The participant is captured by value, since a reload may replace the model's rows while the
    // request is under way.
    auto request = LatestRequest::guard(this, nullptr, Forum::api(m_ctx), [id, p, actiune](const ForumApiService &s) {
        return s.participantControl(id, p.elevCnp, actiune);
    });
    auto r = co_await std::move(request);
    // A missing or refused answer ends here without a reload, so the switch keeps its old state.
    if (!r || !DialogSave::answer(nullptr, m_bar, *r))
        co_return;
    QString failure;
    co_await reloadAwaited(&failure);
}

QCoro::Task<void> ParticipantiScreen::addTask()
{
    // Several waits follow, the dialog among them, and the screen may be destroyed during any of
    // them; self is how the code finds out.
    QPointer<ParticipantiScreen> self(this);
    const qint64 idClasa = m_idClasa;
    const qint64 anull = m_anull;
    auto request = LatestRequest::guard(this, nullptr, Forum::api(m_ctx), [idClasa, anull](const ForumApiService &s) {
        return s.getEleviClasa(idClasa, anull);
    });
    auto r = co_await std::move(request);
    if (!r || !self)
        co_return;
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // Compares the class with the rows now in the model, not with a new fetch of the participants.
    const QList<Forum::ElevClasa> ramasi = Forum::eleviDeAdaugat(*r->value, m_model->participanti());
    if (ramasi.isEmpty()) {
        m_bar->show(MessageBar::Level::Info, QStringLiteral("Toți elevii clasei sunt deja adăugați"), 4000);
        co_return;
    }
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(this, QStringLiteral("forumAdaugaParticipant"), QStringLiteral("Adaugă participant"), l,
                                420, -1, QStringLiteral("personAdd"), AppTheme::primary, std::nullopt);
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("forumEleviDeAdaugat"));
    // Row n of the list must stay entry n of ramasi, because the choice is read back by row
    // number. That is why a pupil without a name gets a dash instead of being skipped, and why the
    // list must not be sorted.
    for (const Forum::ElevClasa &e : ramasi)
        list->addItem(e.nume.isEmpty() ? QStringLiteral("—") : e.nume);
    // There is at least one entry here, so accepting the dialog at once adds the first pupil.
    list->setCurrentRow(0);
    l->addWidget(list);
    QPushButton *yes = Dialogs::buttonRow(d, l, QStringLiteral("Adaugă"), QStringLiteral("Anulează"), QString(),
                                          QStringLiteral("forumAdaugaAles"))
                           .ok;
    connect(yes, &QPushButton::clicked, d, &QDialog::accept);
    connect(list, &QListWidget::itemActivated, d, &QDialog::accept);
    const bool chosen = Dialogs::confirmDialog(d);
    // The dialog is the screen's child: read only while the screen is there.
    if (!self)
        co_return;
    // Read before the delete, which destroys the list together with its dialog.
    const int at = list->currentRow();
    delete d;
    // The row is -1 when nothing is selected.
    if (!chosen || at < 0 || at >= ramasi.size())
        co_return;
    // Copied out of the list so that the request carries its own CNP and name.
    const Forum::ElevClasa elev = ramasi[at];
    const qint64 id = m_idTema;
    auto add = LatestRequest::guard(this, nullptr, Forum::api(m_ctx), [id, elev](const ForumApiService &s) {
        return s.adaugaParticipant(id, elev.cnp, elev.nume);
    });
    auto a = co_await std::move(add);
    if (!a)
        co_return;
    if (!a->ok()) {
        m_bar->showError(a->failure);
        co_return;
    }
    QString failure;
    co_await reloadAwaited(&failure);
    if (!self)
        co_return;
    // Success is reported only when the reload brought no error. If the pupil was added but the
    // reload failed, the bar shows that failure. A reload that ended without a result leaves the
    // string empty, and the message still holds because the addition itself was accepted.
    if (failure.isEmpty())
        m_bar->showSuccess(QStringLiteral("Participant adăugat"), 4000);
    else
        m_bar->showError(failure);
}
