/*
 * Shows one class as a list of painted student cards and turns clicks and keys on them into
 * opening the grade book or the all-grades view. loadTask() fetches students, subjects and grade
 * values as one unit, stores them in the screen and calls _buildBody(), which passes the students
 * to the model that the delegate paints from. A row number links the parts: the event filter takes
 * it from the list view and uses it as an index into _students, so model and _students must hold
 * the same students in the same order. eyeRect() is shared by painting, tooltip and click
 * handling, which keeps the three in agreement.
 */
#include "modules/cadre/screens/class_detail_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/cadre/screens/cadre_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

// --- model ---

void StudentListModel::setStudents(QList<Student> students)
{
    // The reset makes the view drop its indexes, the current row included, so after a reload no
    // row is marked until the list next receives the focus.
    beginResetModel();
    m_students = std::move(students);
    endResetModel();
}

int StudentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_students.size());
}

QVariant StudentListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_students.size())
        return {};
    const Student &s = m_students[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return s.displayName();
    case NumberRole:
        // The number is the position in the list, not a field of the record: row 0 shows 1.
        return index.row() + 1;
    case BlockedRole:
        return s.blocat;
    // The strike-through and the colours say nothing to a screen reader, so the blocked state is
    // added to the spoken name.
    case Qt::AccessibleTextRole:
        return s.blocat ? s.displayName() + QStringLiteral(", Blocat de administrator") : s.displayName();
    default:
        return {};
    }
}

// --- delegate ---

namespace {
constexpr int kCardH = 64;
constexpr int kMarginV = 4;

// The margin is taken above and below the card, so a 72 pixel item holds a 64 pixel card and
// neighbouring cards stand 8 pixels apart.
QRect cardRect(const QRect &item) { return item.adjusted(0, kMarginV, 0, -kMarginV); }
} // namespace

QRect StudentCardDelegate::eyeRect(const QRect &item)
{
    const QRect c = cardRect(item);
    return QRect(c.right() - 84, c.center().y() - 18, 36, 36);
}

QSize StudentCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The height is the same for every row, which setUniformItemSizes(true) on the list relies on;
    // a height that depended on the student would need that setting removed.
    return {400, kCardH + 2 * kMarginV};
}

void StudentCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    const bool blocked = index.data(StudentListModel::BlockedRole).toBool();
    const QRect c = cardRect(opt.rect);
    // The painter is shared by the items of the view, so pen, brush, font and render hint are
    // restored at the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const bool hover = (opt.state & QStyle::State_MouseOver) && !blocked;
    // The keyboard's row carries the focus mark.
    const bool focus = (opt.state & QStyle::State_HasFocus) != 0;
    p->setPen(focus ? QPen(AppTheme::primary, 2) : QPen(AppTheme::divider, 1));
    p->setBrush(hover ? AppTheme::primaryWash : AppTheme::white);
    // The inset of one pixel leaves room for the outer half of the 2 pixel focus pen, which would
    // otherwise be drawn outside the card.
    p->drawRoundedRect(QRectF(c).adjusted(1, 1, -1, -1), 8, 8);

    // The number badge.
    const QRect badge(c.left() + 14, c.center().y() - 18, 36, 36);
    p->setPen(Qt::NoPen);
    p->setBrush(blocked ? AppTheme::errorTintStrong : AppTheme::primaryTint);
    p->drawEllipse(badge);
    QFont f = opt.font;
    f.setPointSizeF(11);
    f.setBold(true);
    p->setFont(f);
    p->setPen(blocked ? AppTheme::error : AppTheme::primary);
    p->drawText(badge, Qt::AlignCenter, index.data(StudentListModel::NumberRole).toString());

    // The name, struck through for a blocked student.
    const QString name = index.data(StudentListModel::NameRole).toString();
    QFont nf = opt.font;
    nf.setPointSizeF(12.5);
    nf.setWeight(QFont::Medium);
    nf.setStrikeOut(blocked);
    p->setFont(nf);
    const int textLeft = badge.right() + 16;
    // A blocked card has no buttons, so its text may run almost to the edge. Otherwise it stops 12
    // pixels before the eye: on a card ending at 399 the text ends at 303 and the eye starts at
    // 315.
    const int textRight = blocked ? c.right() - 16 : c.right() - 96;
    if (blocked) {
        p->setPen(AppTheme::textSecondary);
        // The two lines take 24 and 20 pixels from offset 10 to 54, which centres the pair in the
        // 64 pixel card.
        const QRect nameRect(textLeft, c.top() + 10, textRight - textLeft, 24);
        p->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(nf).elidedText(name, Qt::ElideRight, nameRect.width()));
        QFont sf = opt.font;
        sf.setPointSizeF(10);
        p->setFont(sf);
        p->setPen(AppTheme::error);
        p->drawText(QRect(textLeft, c.top() + 34, textRight - textLeft, 20), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Blocat de administrator"));
    } else {
        p->setPen(AppTheme::text);
        const QRect nameRect(textLeft, c.top(), textRight - textLeft, c.height());
        p->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(nf).elidedText(name, Qt::ElideRight, nameRect.width()));
        const QRect eye = eyeRect(opt.rect);
        p->drawPixmap(eye.adjusted(6, 6, -6, -6), Icons::pixmap(QStringLiteral("eye"), AppTheme::primary, 24));
        const QRect chev(c.right() - 40, c.center().y() - 12, 24, 24);
        p->drawPixmap(chev, Icons::pixmap(QStringLiteral("chevron"), AppTheme::textHint, 24));
    }
    p->restore();
}

// The eye is painted, not a widget, so its tooltip has to be found by position. Elsewhere on the
// card, and for blocked students, the default handling applies.
bool StudentCardDelegate::helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &opt, const QModelIndex &index)
{
    if (e->type() == QEvent::ToolTip && !index.data(StudentListModel::BlockedRole).toBool()
        && eyeRect(opt.rect).contains(e->pos())) {
        QToolTip::showText(e->globalPos(), QStringLiteral("Vizualizare note"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(e, view, opt, index);
}

// --- screen ---

ClassDetailScreen::ClassDetailScreen(AppContext &ctx, ClassRoom c, QWidget *parent)
    : QWidget(parent)
    , classRoom(std::move(c))
    , m_ctx(ctx)
    , m_bar(new MessageBar)
    , m_pages(new QStackedWidget)
    , m_list(new QListView)
    , m_model(new StudentListModel(this))
{
    setObjectName(QStringLiteral("classDetailScreen"));
    QVBoxLayout *outer = pageColumn(this);
    auto *bar = new VelatroAppBar(m_ctx, FormatRo::withClasa(QStringLiteral("Clasa"), classRoom.numeClasa));
    QToolButton *stats = appBarButton(QStringLiteral("chart"), QStringLiteral("Statistici clasă"), QStringLiteral("classStats"));
    QToolButton *reload = appBarButton(QStringLiteral("update"), QStringLiteral("Reîncarcă"), QStringLiteral("classReload"));
    reload->setIcon(Icons::icon(QStringLiteral("refresh"), Qt::white));
    bar->addAction(stats);
    bar->addAction(reload);
    outer->addWidget(bar);

    auto *body = new QWidget;
    auto *bl = Layouts::vbox(body, {16, 8, 16, 8}, 8);
    bl->addWidget(m_bar);

    auto *empty = new Label(QStringLiteral("Nu sunt elevi în această clasă"));
    empty->setObjectName(QStringLiteral("noStudents"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 13pt;")));
    m_list->setObjectName(QStringLiteral("studentList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new StudentCardDelegate(m_list));
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(true);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // Two filters are needed because a scroll area receives mouse events on its viewport, but keys
    // and focus on the list itself.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    // The order of insertion matters: _buildBody() selects page 0 for the empty text and page 1
    // for the list.
    m_pages->addWidget(empty);
    m_pages->addWidget(m_list);
    m_status = new StatusView(m_pages);
    bl->addWidget(m_status, 1);
    outer->addWidget(body, 1);

    // The subjects are read at the click, so the statistics get those of the last successful load,
    // or an empty list before the first.
    connect(stats, &QToolButton::clicked, this, [this] { Cadre::Nav::openStatistici(classRoom, _subjects); });
    connect(reload, &QToolButton::clicked, this, [this] { _loadData(); });
    connect(m_status, &StatusView::retryRequested, this, [this] { _loadData(); });
    // The desktop's pull-down refresh of the list.
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] { _loadData(); });
    // Must stay last: loadTask() runs at once up to its first wait and already uses m_status
    // through _buildBody().
    _loadData();
}

// Shows the loading state, fetches the three lists together, then either replaces all three or
// records the failure. After a failure the lists of the previous load stay in the members while
// the error is shown.
QCoro::Task<void> ClassDetailScreen::loadTask()
{
    _isLoading = true;
    _error.reset();
    _buildBody();
    struct Lists {
        QList<Student> students;
        QList<Subject> subjects;
        QList<GradeValue> values;
    };
    // The request works on its own copy, so it does not reach into the screen while it is waiting.
    const ClassRoom c = classRoom;
    auto request = LatestRequest::guard(this, &m_loads, Cadre::api(m_ctx), [c](const CadreApiService &api) -> QCoro::Task<Lists> {
        // The three start together and are joined, so the lists come from one
        // load; the first failure (in this order) is the one shown.
        auto students = api.getStudents(c.anull.value_or(0), c.idUnitSc.value_or(0), c.idJudet.value_or(0),
                                        c.numarClasa.value_or(0));
        auto subjects = api.getSubjects();
        auto values = api.getGradeValues();
        Lists out;
        // Each task is awaited even after an earlier one failed. The exception is kept and
        // rethrown after the last wait, because co_await is not allowed inside a catch handler.
        std::exception_ptr first;
        try {
            out.students = co_await std::move(students);
        } catch (...) {
            first = std::current_exception();
        }
        try {
            out.subjects = co_await std::move(subjects);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
        try {
            out.values = co_await std::move(values);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
        if (first)
            std::rethrow_exception(first);
        co_return out;
    });
    auto r = co_await std::move(request);
    // An empty result ends the task before any member is touched, so _isLoading stays as it is.
    if (!r)
        co_return;
    if (!r->ok()) {
        _error = r->failure;
    } else {
        _students = std::move(r->value->students);
        _subjects = std::move(r->value->subjects);
        _gradeValues = std::move(r->value->values);
    }
    _isLoading = false;
    _buildBody();
}

// Picks the view from the state in a fixed order: loading, then error, then content. The model is
// refilled only in the last case, straight after _students was replaced, so their rows agree.
void ClassDetailScreen::_buildBody()
{
    if (_isLoading) {
        m_status->showLoading(QStringLiteral("Se încarcă elevii..."));
        return;
    }
    if (_error) {
        m_status->showError(*_error);
        return;
    }
    m_model->setStudents(_students);
    m_pages->setCurrentIndex(_students.isEmpty() ? 0 : 1);
    m_status->showContent();
}

// Shared by mouse and keyboard, so the range and blocked checks here protect both paths.
void ClassDetailScreen::openStudentAt(int row)
{
    if (row < 0 || row >= _students.size() || _students[row].blocat)
        return;
    Cadre::Nav::openStudent(_students[row], classRoom, _subjects, _gradeValues);
}

bool ClassDetailScreen::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_list->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() != Qt::LeftButton)
            return false;
        // The position is relative to the viewport, as indexAt() and visualRect() expect.
        const QPoint pos = me->position().toPoint();
        const QModelIndex index = m_list->indexAt(pos);
        if (!index.isValid())
            return false;
        const int row = index.row();
        if (row >= _students.size() || _students[row].blocat)
            return true; // a blocked student's card does nothing
        // visualRect() gives the same item rectangle that paint() receives, so the area that
        // reacts is the one where the eye is drawn.
        if (StudentCardDelegate::eyeRect(m_list->visualRect(index)).contains(pos))
            _showStudentAllGrades(_students[row]);
        else
            openStudentAt(row);
        return true;
    }
    if (o == m_list && e->type() == QEvent::KeyPress) {
        // Enter or Space opens the student of the keyboard's row.
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (m_list->currentIndex().isValid())
                openStudentAt(m_list->currentIndex().row());
            // The key is consumed even when no row is current, so the list view does not act on it
            // as well.
            return true;
        }
    }
    // Gives the keyboard a starting row, so Enter works right after tabbing into the list. A row
    // that is already current is kept, and the event goes on to the list.
    if (o == m_list && e->type() == QEvent::FocusIn && !m_list->currentIndex().isValid() && m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
    return QWidget::eventFilter(o, e);
}

// The student is taken by value because a reload may replace _students while this task is waiting.
QCoro::Task<void> ClassDetailScreen::_showStudentAllGrades(Student student)
{
    // Read before the call, since the order in which arguments are evaluated is not fixed and the
    // student is moved from there.
    const QString title = student.displayName();
    co_await Cadre::showAllGrades(m_ctx, this, m_bar, std::move(student), title,
                                  QStringLiteral("Nu există note înregistrate pentru acest elev."));
}
