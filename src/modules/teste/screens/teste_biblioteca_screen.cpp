/*
 * Loads the questionnaires and their dispatches, indexes them on a worker thread and shows them as
 * painted cards with search, filters and a menu. loadTask fills m_index; _aplicaFiltre turns the
 * search text and the two chip filters into m_shown, a list of positions in that index, and gives
 * both to the model, which the delegate paints from. The model borrows the index, so it must be
 * emptied before the index is replaced. Deletion and import change the list through a reload,
 * never by editing it in place. The screen can be closed while a task waits, so tasks check their
 * result or a QPointer before they touch it again.
 */
#include "modules/teste/screens/teste_biblioteca_screen.h"

#include "core/async_thread.h"
#include "core/async_together.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/teste/exchange_json.h"
#include "modules/teste/screens/teste_common.h"
#include "modules/teste/screens/teste_import_dialog.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "core/text/list_filter_release.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/layouts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// --- model ---

BibliotecaModel::BibliotecaModel(QObject *parent)
    : QAbstractListModel(parent)
{}

// The rows are positions in index->chestionare(), in the order to show them. The index is
// borrowed, not copied: it must stay alive and unchanged until the next setData. A null index with
// no rows detaches the model.
void BibliotecaModel::setData(const TesteBiblioteca::Index *index, QList<int> rows)
{
    beginResetModel();
    m_index = index;
    m_rows = std::move(rows);
    endResetModel();
}

int BibliotecaModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

// Turns a shown row into its questionnaire. With rows {4, 7}, row 1 gives the questionnaire at
// position 7 and row 2 gives null. Only the row is checked against the list; the position stored
// in it is trusted to fit the index. The pointer leads into the index, so it must not be kept
// across a reload.
const Chestionar *BibliotecaModel::at(int row) const
{
    if (!m_index || row < 0 || row >= m_rows.size())
        return nullptr;
    return &m_index->chestionare()[m_rows[row]];
}

QVariant BibliotecaModel::data(const QModelIndex &index, int role) const
{
    // Once this is not null, both m_index and the row are known to be valid, so the cases below
    // use them unchecked.
    const Chestionar *c = at(index.row());
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case TitluRole:
        return c->titlu;
    case LinieRole:
        return c->disciplina + QStringLiteral(" - ") + c->capitol;
    case DescriereRole:
        return c->descriere.value_or(QString());
    case StareRole:
        return m_index->stareOf(m_rows[index.row()]);
    case NrRole:
        return c->nrIntrebari;
    // The position in the whole index, not the row on view: the two differ as soon as a filter
    // hides something.
    case RowRole:
        return m_rows[index.row()];
    // The state is otherwise visible just as a painted badge, so it is joined to the title for
    // screen readers.
    case Qt::AccessibleTextRole:
        return c->titlu + QStringLiteral(", ") + TesteBiblioteca::stare(m_index->stareOf(m_rows[index.row()])).badge;
    default:
        return {};
    }
}

// --- delegate ---

namespace {
// The gap belongs to the row, below the card: a row is 118 + 10 = 128 high. paint and editorEvent
// both cut it off again with the same adjustment, and the two must stay equal.
constexpr int kCardGap = 10;
constexpr int kCardHeight = 118;
} // namespace

// Shared by paint and editorEvent, so the dots and the area that answers to them coincide. For a
// card whose right edge is 397 and top is 0, it spans x 353 to 388 and y 8 to 43. The text, cut 56
// from the right, ends at 341 and stays clear of it.
QRect BibliotecaDelegate::menuRect(const QRect &card) { return QRect(card.right() - 44, card.top() + 8, 36, 36); }

QSize BibliotecaDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // As wide as the view (the view never scrolls sideways).
    return QSize(1, kCardHeight + kCardGap);
}

// Paints the whole card itself, without the base class, taking its data from the model's roles.
// Lines are stacked from the top with y, while the badge line hangs from the bottom.
void BibliotecaDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(2, 0, -2, -kCardGap);
    const TesteBiblioteca::Stare &st = TesteBiblioteca::stare(index.data(BibliotecaModel::StareRole).toString());
    QPainterPath path;
    // The half pixel inset puts a one pixel border on the pixel grid, so it comes out sharp
    // instead of smeared over two pixels.
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p->fillPath(path, st.tint);
    const bool focused = option.state & QStyle::State_HasFocus;
    const bool hover = option.state & QStyle::State_MouseOver;
    // Focus wins over hover, and its thicker line is what shows the keyboard user where they are.
    p->setPen(QPen(focused ? AppTheme::primary : (hover ? AppTheme::border : AppTheme::divider), focused ? 2 : 1));
    p->drawPath(path);

    const QRect text = card.adjusted(16, 10, -56, -10);
    QFont f = option.font;
    f.setPointSizeF(12.5);
    f.setBold(true);
    p->setFont(f);
    p->setPen(AppTheme::text);
    const QFontMetrics fm(f);
    p->drawText(QRect(text.left(), text.top(), text.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                fm.elidedText(index.data(BibliotecaModel::TitluRole).toString(), Qt::ElideRight, text.width()));
    int y = text.top() + fm.height() + 2;
    QFont g = option.font;
    g.setPointSizeF(10.5);
    p->setFont(g);
    const QFontMetrics gm(g);
    p->setPen(AppTheme::textBody);
    p->drawText(QRect(text.left(), y, text.width(), gm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                gm.elidedText(index.data(BibliotecaModel::LinieRole).toString(), Qt::ElideRight, text.width()));
    y += gm.height() + 2;
    const QString desc = index.data(BibliotecaModel::DescriereRole).toString();
    if (!desc.isEmpty()) {
        p->setPen(AppTheme::textSecondary);
        p->drawText(QRect(text.left(), y, text.width(), gm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    gm.elidedText(desc, Qt::ElideRight, text.width()));
    }
    // The last line: badge, then the number of questions.
    QFont b = option.font;
    b.setPointSizeF(9);
    b.setBold(true);
    const QFontMetrics bm(b);
    const int bw = bm.horizontalAdvance(st.badge) + 16;
    // Placed from the card's bottom and not from y, so the badge stays at the same height whether
    // or not there is a description. With a font height of 14 and a card from 0 to 117, it starts
    // at 117 - 10 - 20 = 87.
    const QRect badge(text.left(), card.bottom() - 10 - (bm.height() + 6), bw, bm.height() + 6);
    QPainterPath bp;
    bp.addRoundedRect(QRectF(badge), badge.height() / 2.0, badge.height() / 2.0);
    p->fillPath(bp, st.color);
    p->setFont(b);
    p->setPen(Qt::white);
    p->drawText(badge, Qt::AlignCenter, st.badge);
    p->setFont(g);
    p->setPen(AppTheme::textSecondary);
    p->drawText(QRect(badge.right() + 10, badge.top(), text.width() - bw - 10, badge.height()), Qt::AlignLeft | Qt::AlignVCenter,
                FormatRo::count(index.data(BibliotecaModel::NrRole).toLongLong(), QStringLiteral("întrebare"),
                                QStringLiteral("întrebări")));
    // The menu mark: three dots.
    const QRect m = menuRect(card);
    p->setPen(Qt::NoPen);
    p->setBrush(AppTheme::grey);
    // Three dots, 6 apart, around the middle of the menu area.
    for (int i = -1; i <= 1; ++i)
        p->drawEllipse(QPointF(m.center().x() + 0.5, m.center().y() + 0.5 + i * 6), 2.2, 2.2);
    p->restore();
}

bool BibliotecaDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        const QRect card = option.rect.adjusted(2, 0, -2, -kCardGap);
        // The area is worked out again from option.rect, as nothing is kept from painting.
        // Releases elsewhere on the card, or of another button, go on to the base class.
        if (me->button() == Qt::LeftButton && menuRect(card).contains(me->position().toPoint())) {
            // Sends the shown row and a screen position, which is what QMenu::popup needs.
            Q_EMIT menuRequested(index.row(), me->globalPosition().toPoint());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// --- screen ---

TesteBibliotecaScreen::TesteBibliotecaScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
    , m_search(new QLineEdit)
    , m_filter(new QToolButton)
    , m_panelBox(new QWidget)
    , m_discRow(new QScrollArea)
    , m_discChips(new QHBoxLayout)
    , m_stareChips(new QHBoxLayout)
    , m_count(new Label)
    , m_list(new QListView)
    , m_empty(new Label(QStringLiteral("Niciun chestionar găsit.")))
    , m_model(new BibliotecaModel(this))
{
    setObjectName(QStringLiteral("testeBiblioteca"));
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {0, 0, 0, 0}, 8);

    auto *top = new QHBoxLayout;
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Caută după titlu, disciplină, capitol..."));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    top->addWidget(m_search, 1);
    const auto tool = [](const QString &icon, const QString &tip, const QString &name) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(Icons::icon(icon, AppTheme::primary, 22));
        b->setIconSize(QSize(22, 22));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    m_filter->setObjectName(QStringLiteral("filterButton"));
    m_filter->setIcon(Icons::icon(QStringLiteral("filter"), AppTheme::primary, 22));
    m_filter->setIconSize(QSize(22, 22));
    m_filter->setToolTip(QStringLiteral("Filtre"));
    m_filter->setAutoRaise(true);
    top->addWidget(m_filter);
    QToolButton *imp = tool(QStringLiteral("gift"), QStringLiteral("Importă chestionar primit (cadou)"),
                            QStringLiteral("importButton"));
    QToolButton *reload = tool(QStringLiteral("refresh"), QStringLiteral("Reîncarcă"), QStringLiteral("reloadButton"));
    top->addWidget(imp);
    top->addWidget(reload);
    cl->addLayout(top);

    m_panelBox->setObjectName(QStringLiteral("filterPanel"));
    auto *pl = Layouts::vbox(m_panelBox, {0, 0, 0, 0}, 6);
    // The cast relies on the initializer list, which creates m_discRow as a QScrollArea.
    auto *discScroll = static_cast<QScrollArea *>(m_discRow);
    discScroll->setObjectName(QStringLiteral("disciplinaChips"));
    discScroll->setFrameShape(QFrame::NoFrame);
    discScroll->setWidgetResizable(true);
    discScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    discScroll->setFixedHeight(58);
    AppTheme::setRole(discScroll, "transparent");
    auto *discInner = new QWidget;
    // The layout is set before the widget goes into the scroll area, which needs it in place to
    // size and show the widget. The chips themselves come later, from rebuildChips.
    discInner->setLayout(m_discChips);
    m_discChips->setContentsMargins(0, 0, 0, 0);
    discScroll->setWidget(discInner);
    pl->addWidget(discScroll);
    auto *stareInner = new QWidget;
    stareInner->setObjectName(QStringLiteral("stareChips"));
    stareInner->setLayout(m_stareChips);
    m_stareChips->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(stareInner);
    m_panelBox->setVisible(false);
    cl->addWidget(m_panelBox);

    m_count->setObjectName(QStringLiteral("countLabel"));
    AppTheme::setRole(m_count, "secondaryText");
    cl->addWidget(m_count);

    m_list->setObjectName(QStringLiteral("bibliotecaList"));
    m_list->setModel(m_model);
    auto *delegate = new BibliotecaDelegate(m_list);
    m_list->setItemDelegate(delegate);
    // Lets the view measure one row and use it for all. This holds because sizeHint ignores the
    // index; a card height that depends on its content would need this turned off.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The delegate marks the current card with its border, so the view's own selection fill is
    // made transparent.
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; } QListView::item:selected { background: transparent; }"));
    cl->addWidget(m_list, 1);
    m_empty->setObjectName(QStringLiteral("emptyLabel"));
    m_empty->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_empty, "emptyStateLarge");
    // Has the same stretch as the list because it takes the list's place: _aplicaFiltre shows
    // exactly one of the two.
    cl->addWidget(m_empty, 1);

    m_status = new StatusView(content);
    auto *outer = Layouts::vbox(this, {16, 8, 16, 8}, 8);
    // The message bar stays outside the status view, so a failed deletion or import can be
    // reported without replacing the list.
    outer->addWidget(m_bar);
    outer->addWidget(m_status, 1);

    // Typing filters the index already in memory and sends no request.
    connect(m_search, &QLineEdit::textChanged, this, [this] { _aplicaFiltre(); });
    connect(m_filter, &QToolButton::clicked, this, &TesteBibliotecaScreen::toggleFilters);
    connect(imp, &QToolButton::clicked, this, [this] { _importChestionar(); });
    connect(reload, &QToolButton::clicked, this, [this] { _load(); });
    connect(m_status, &StatusView::retryRequested, this, [this] { _load(); });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &i) { openCard(i.row()); });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) { openCard(i.row()); });
    connect(delegate, &BibliotecaDelegate::menuRequested, this, [this](int row, QPoint pos) {
        if (QMenu *m = cardMenu(row))
            m->popup(pos);
    });
    connect(m_list, &QListView::customContextMenuRequested, this, [this](QPoint pos) {
        // The position is in viewport coordinates, which suits both indexAt and the mapping to the
        // screen below. Below the last card the index is invalid and no menu opens.
        const QModelIndex i = m_list->indexAt(pos);
        if (QMenu *m = i.isValid() ? cardMenu(i.row()) : nullptr)
            m->popup(m_list->viewport()->mapToGlobal(pos));
    });
    // Comes last because loading uses m_status at once, and that is created above.
    _load();
}

void TesteBibliotecaScreen::keyPressEvent(QKeyEvent *e)
{
    // F5 reloads (the desktop's pull-to-refresh); the menu key opens the card's menu.
    if (e->key() == Qt::Key_F5) {
        _load();
        return;
    }
    // With no current card the key goes on to the base class. The menu opens at the middle of the
    // card, as there is no mouse position to use.
    if (e->key() == Qt::Key_Menu && m_list->currentIndex().isValid()) {
        const QRect r = m_list->visualRect(m_list->currentIndex());
        if (QMenu *m = cardMenu(m_list->currentIndex().row()))
            m->popup(m_list->viewport()->mapToGlobal(r.center()));
        return;
    }
    QWidget::keyPressEvent(e);
}

// The row is one on view and is translated through m_shown first. With m_shown {4, 7}, row 1 asks
// for position 7, and row 2, out of range, asks for -1.
QString TesteBibliotecaScreen::stare(int shownRow) const { return m_index.stareOf(m_shown.value(shownRow, -1)); }

namespace {
// Carries both lists as one value, so a single guarded request can return them.
struct Loaded {
    QList<Chestionar> chestionare;
    QList<Trimitere> trimiteri;
};

// Both lists asked at once; the load fails when either does.
QCoro::Task<Loaded> loadBoth(const ChestionareApiService &s)
{
    auto bib = s.getBiblioteca();
    auto tri = s.getTrimiteri();
    auto both = Async::together(std::move(bib), std::move(tri));
    auto got = co_await std::move(both);
    // The results stand in the order the tasks were passed: 0 holds the questionnaires, 1 the
    // dispatches.
    co_return Loaded{std::move(std::get<0>(got)), std::move(std::get<1>(got))};
}
} // namespace

QCoro::Task<void> TesteBibliotecaScreen::loadTask()
{
    // This number covers the second wait, the indexing, which m_loads does not see as the guarded
    // request is over by then. If load 1 is still indexing when F5 starts load 2, m_incarcari
    // becomes 2; load 1 then finds 1 != 2 and leaves the list and m_loading to load 2.
    const quint64 incarcare = ++m_incarcari;
    m_loading = true;
    m_status->showLoading();
    auto request = LatestRequest::guard(this, &m_loads, Teste::chestionare(m_ctx),
                                        [](const ChestionareApiService &s) { return loadBoth(s); });
    auto r = co_await std::move(request);
    // No result means nothing may be shown, so the task ends without touching the screen.
    if (!r)
        co_return;
    // The previous index and model stay as they were behind the error; retrying starts a whole new
    // load.
    if (!r->ok()) {
        m_loading = false;
        m_status->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // The index (states, searched texts, disciplines) is made off this
    // thread; the tab stays loading until it is in.
    const QPointer<TesteBibliotecaScreen> self(this);
    // The lists are moved into the lambda, so the worker thread shares nothing with the screen. It
    // must be mutable to move the questionnaires on into the index.
    auto indexare = Async::onThread([l = std::move(*r->value)]() mutable {
        return TesteBiblioteca::Index(std::move(l.chestionare), l.trimiteri);
    });
    TesteBiblioteca::Index index = co_await std::move(indexare);
    // self is tested first, since reading m_incarcari needs a living screen.
    if (!self || incarcare != m_incarcari)
        co_return; // closed meanwhile, or a newer load started
    m_loading = false;
    // The model is emptied before the swap because its rows are positions in the old index. A kept
    // position 7 would run past the end of a new index with 3 entries, and at() would not notice.
    m_model->setData(nullptr, {});
    ListFilter::releaseElsewhere(std::exchange(m_index, std::move(index)));
    m_status->showContent();
    // The search text and both chip filters survive a reload and are applied to the new index.
    rebuildChips();
    _aplicaFiltre();
}

// The one place where filters become rows. m_shown and the model's rows are set together and must
// stay the same list, since stare() reads the first and the cards the second.
void TesteBibliotecaScreen::_aplicaFiltre()
{
    m_shown = m_index.filter(m_search->text(), m_disc, m_stare);
    m_model->setData(&m_index, m_shown);
    m_count->setText(FormatRo::count(m_shown.size(), QStringLiteral("chestionar"), QStringLiteral("chestionare")));
    m_list->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

// Works through the field's textChanged signal, so setting the text it already has does not filter
// again.
void TesteBibliotecaScreen::setSearch(const QString &text) { m_search->setText(text); }

// Hides or shows the chips and nothing more: filters already chosen keep working while the panel
// is closed.
void TesteBibliotecaScreen::toggleFilters()
{
    m_panel = !m_panel;
    m_panelBox->setVisible(m_panel);
    m_filter->setIcon(Icons::icon(m_panel ? QStringLiteral("filter_off") : QStringLiteral("filter"), AppTheme::primary, 22));
}

void TesteBibliotecaScreen::tapDisciplina(const std::optional<QString> &d)
{
    // A chip already selected clears its filter.
    m_disc = (!d || m_disc == d) ? std::nullopt : d;
    // The chips are built anew because their selected look is given when they are created.
    rebuildChips();
    _aplicaFiltre();
}

// Same toggle as for the disciplines. With state a chosen, tapping a clears the filter, tapping b
// switches to b, and "Toate starile" passes nullopt. The discipline filter is left as it is.
void TesteBibliotecaScreen::tapStare(const std::optional<QString> &s)
{
    m_stare = (!s || m_stare == s) ? std::nullopt : s;
    rebuildChips();
    _aplicaFiltre();
}

void TesteBibliotecaScreen::rebuildChips()
{
    for (QHBoxLayout *row : {m_discChips, m_stareChips}) {
        // takeAt hands the layout item over, so it is deleted here; the stretch at the end is an
        // item without a widget. The chips need deleteLater because this often runs inside the
        // clicked signal of one of them, and deleting the sender at once would pull it from under
        // its own signal.
        while (QLayoutItem *it = row->takeAt(0)) {
            if (QWidget *w = it->widget())
                w->deleteLater();
            delete it;
        }
    }
    const QStringList discipline = m_index.disciplineUnice();
    m_discRow->setVisible(!discipline.isEmpty());
    auto *all = new ChoiceChip(QStringLiteral("Toate"), AppTheme::primary, !m_disc);
    all->setObjectName(QStringLiteral("discChip_all"));
    connect(all, &QPushButton::clicked, this, [this] { tapDisciplina(std::nullopt); });
    m_discChips->addWidget(all);
    for (int i = 0; i < discipline.size(); ++i) {
        const QString d = discipline[i];
        auto *chip = new ChoiceChip(d, AppTheme::primary, m_disc == d);
        chip->setObjectName(QStringLiteral("discChip_%1").arg(i));
        connect(chip, &QPushButton::clicked, this, [this, d] { tapDisciplina(d); });
        m_discChips->addWidget(chip);
    }
    m_discChips->addStretch();
    auto *allSt = new ChoiceChip(QStringLiteral("Toate starile"), AppTheme::primary, !m_stare);
    allSt->setObjectName(QStringLiteral("stareChip_all"));
    connect(allSt, &QPushButton::clicked, this, [this] { tapStare(std::nullopt); });
    m_stareChips->addWidget(allSt);
    // The states come from a fixed table and not from the loaded data, so this row offers them
    // even when no questionnaire has them.
    for (const TesteBiblioteca::Stare &s : TesteBiblioteca::stari()) {
        const QString code = s.code;
        auto *chip = new ChoiceChip(s.chip, s.color.darker(110), m_stare == code);
        chip->setObjectName(QStringLiteral("stareChip_") + code);
        connect(chip, &QPushButton::clicked, this, [this, code] { tapStare(code); });
        m_stareChips->addWidget(chip);
    }
    m_stareChips->addStretch();
}

QMenu *TesteBibliotecaScreen::cardMenu(int shownRow)
{
    const Chestionar *c = m_model->at(shownRow);
    if (!c)
        return nullptr;
    // A reload while the menu is open would leave c pointing into a replaced index, so the actions
    // hold their own copy.
    const Chestionar copy = *c;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cardMenu"));
    // The menu deletes itself on closing; callers open it with popup and must not keep the
    // pointer.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *exp = menu->addAction(Icons::icon(QStringLiteral("gift"), AppTheme::purple), QStringLiteral("Export (cadou)"));
    exp->setObjectName(QStringLiteral("export"));
    QAction *del = menu->addAction(Icons::icon(QStringLiteral("bin"), AppTheme::error), QStringLiteral("Șterge"));
    del->setObjectName(QStringLiteral("delete"));
    DesktopHabits::markDanger(menu, del);
    connect(exp, &QAction::triggered, this, [this, copy] { _exportChestionar(copy); });
    connect(del, &QAction::triggered, this, [this, copy] { _deleteChestionar(copy); });
    return menu;
}

void TesteBibliotecaScreen::openCard(int shownRow)
{
    const Chestionar *c = m_model->at(shownRow);
    if (!c)
        return;
    QPointer<TesteBibliotecaScreen> self(this);
    // The screen may have been discarded by a tab change before the editor calls back, hence the
    // QPointer.
    Teste::openEditor(c->id, [self] {
        if (self)
            self->_load();
    });
}

void TesteBibliotecaScreen::_deleteChestionar(const Chestionar &c)
{
    QPointer<TesteBibliotecaScreen> self(this);
    // The answer arrives later, when the reference c may no longer be valid, so the id is copied
    // out now.
    const qint64 id = c.id;
    Dialogs::ask(this, QStringLiteral("deleteChestionarDialog"), QStringLiteral("Șterge chestionarul?"),
                 QStringLiteral("Sigur doriți să ștergeți \"") + c.titlu + QStringLiteral("\"?"),
                 QStringLiteral("Șterge"), true, [self, id] {
                     if (self)
                         self->deleteTask(id);
                 });
}

QCoro::Task<void> TesteBibliotecaScreen::deleteTask(qint64 id)
{
    // Passes no generation, unlike loadTask: a deletion is not a request that a newer one makes
    // pointless.
    auto request = LatestRequest::guard(this, nullptr, Teste::chestionare(m_ctx),
                                        [id](const ChestionareApiService &s) { return s.deleteChestionar(id); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        // A failure shows red, like every other failure of these screens.
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // The card leaves the list through the reload, so after a failure it is still there.
    _load();
}

// Takes the questionnaire by value: a reference could dangle after the first wait, and the title
// is needed later for the file name.
QCoro::Task<void> TesteBibliotecaScreen::exportTask(Chestionar c)
{
    Dialogs::BusyWait busy(this, QStringLiteral("Se exportă chestionarul..."));
    const qint64 id = c.id;
    auto request = LatestRequest::guard(
        this, nullptr, Teste::chestionare(m_ctx),
        [id](const ChestionareApiService &s) { return s.exportChestionar(id); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // Ended before the result is looked at, so the wait notice does not stay up beside the failure
    // notice or the folder choice.
    busy.end();
    if (!r)
        co_return;
    if (!r->ok()) {
        Teste::notice(this, QStringLiteral("exportFailedDialog"), QStringLiteral("Export eșuat"), r->failure);
        co_return;
    }
    const QByteArray text = ExchangeJson::indented(json::value(*r->value));
    const QString name = ExchangeJson::fileName(c.titlu, Clock::now());
    const std::optional<QString> folder = Dialogs::chooseFolder(this, QStringLiteral("Alege folderul pentru export"));
    // Cancelling the choice drops the exported data without a message; nothing has been written
    // yet.
    if (!folder || folder->isEmpty())
        co_return;
    const QString path = QDir(*folder).filePath(name);
    // The user's alone until handed on; a link planted under the name is replaced, not followed.
    QString error;
    if (!PrivateFiles::writeFile(path, text, &error)) {
        Teste::notice(this, QStringLiteral("exportWriteFailedDialog"), QStringLiteral("Nu am putut scrie fișierul"), error);
        co_return;
    }
    QDialog *done = Teste::notice(this, QStringLiteral("exportDoneDialog"), QStringLiteral("Chestionar exportat (cadou)"),
                                  QStringLiteral("Trimite acest fișier colegului — el îl importă în biblioteca lui."),
                                  QStringLiteral("Închide"));
    // A path has no spaces to wrap at: one selectable line that scrolls.
    auto *pathLabel = new QLineEdit(QDir::toNativeSeparators(path));
    pathLabel->setObjectName(QStringLiteral("exportPath"));
    pathLabel->setReadOnly(true);
    pathLabel->setFrame(false);
    // Shows a long path from its beginning; the cursor would otherwise sit at the end and scroll
    // the start out of view.
    pathLabel->setCursorPosition(0);
    pathLabel->setMinimumWidth(420);
    pathLabel->setStyleSheet(QStringLiteral("font-weight: 700; background: transparent;"));
    auto *dl = static_cast<QVBoxLayout *>(done->layout());
    // Relies on the notice having a vertical layout with its button row last. With a text and a
    // button row the count is 2, so the path goes in at 1, between them; the row is then found at
    // count - 1 = 2.
    dl->insertWidget(dl->count() - 1, pathLabel);
    auto *openFolder = new QPushButton(Icons::icon(QStringLiteral("folder"), AppTheme::primary, 18),
                                       QStringLiteral("Deschide folderul"));
    openFolder->setObjectName(QStringLiteral("openFolder"));
    AppTheme::setRole(openFolder, "secondary");
    // Buttons in a dialog are auto default, so without this Enter could open the folder instead of
    // closing the notice.
    openFolder->setAutoDefault(false);
    if (auto *row = qobject_cast<QHBoxLayout *>(dl->itemAt(dl->count() - 1)->layout()))
        row->insertWidget(1, openFolder);
    done->adjustSize();
    // Copied for the click, which comes after this task and its locals are gone.
    const QString dir = *folder;
    connect(openFolder, &QPushButton::clicked, done, [done, dir] {
        done->accept();
        Desktop::openWithDefault(dir);
    });
}

QCoro::Task<void> TesteBibliotecaScreen::importTask()
{
    const std::optional<PickedFile> picked = Dialogs::pickFile(this, QStringLiteral("Alege chestionarul primit"),
                                                               QStringLiteral("Chestionar (*.json)"));
    if (!picked || !picked->bytes || picked->bytes->isEmpty())
        co_return;
    // The file is parsed before any request is sent, so one that cannot be read costs no call and
    // shows its own message.
    std::variant<json::object, ExchangeJson::ReadFailure> read = ExchangeJson::read(*picked->bytes);
    if (auto *f = std::get_if<ExchangeJson::ReadFailure>(&read)) {
        m_bar->showError(ExchangeJson::failureText(*f));
        co_return;
    }
    const json::object pachet = std::get<json::object>(std::move(read));
    // The destination dialog opens even when the disciplines cannot be loaded.
    auto discRequest = LatestRequest::guard(this, nullptr, Teste::chestionare(m_ctx),
                                            [](const ChestionareApiService &s) { return s.getDiscipline(); });
    const auto disc = co_await std::move(discRequest);
    if (!disc)
        co_return;
    // A missing session stops the import here, while other failures go on with an empty list of
    // disciplines.
    if (disc->noSession) {
        m_bar->showError(disc->failure);
        co_return;
    }
    const QList<json::object> discipline = disc->ok() ? jr::objects(*disc->value) : QList<json::object>();
    QPointer<TesteImportDialog> dialog = new TesteImportDialog(m_ctx, pachet, discipline, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    QPointer<TesteBibliotecaScreen> self(this);
    // The package is captured by value because this task ends long before the teacher presses
    // import. The two QPointers cover a screen or dialog closed in between.
    connect(dialog, &TesteImportDialog::importRequested, this, [self, dialog, pachet] {
        if (!self || !dialog || !dialog->destinatie())
            return;
        const TesteBiblioteca::Destinatie d = *dialog->destinatie();
        DialogSave::started(dialog, dialog->importButton());
        // The coroutine captures nothing and takes its data as parameters, which are copied into
        // its own frame. Captures would live in the lambda object, which is destroyed at the end
        // of this statement while the coroutine may still be waiting.
        [](QPointer<TesteBibliotecaScreen> self, QPointer<QDialog> dialog, TesteBiblioteca::Destinatie d,
           json::object pachet) -> QCoro::Task<void> {
            if (!self)
                co_return;
            auto request = LatestRequest::guard(
                self.data(), nullptr, Teste::chestionare(self->m_ctx), [d, pachet](const ChestionareApiService &s) {
                    // An empty title is sent as no title at all; "Test 1" is sent as typed.
                    return s.importChestionar(d.capitolId, d.capitolNoua, d.disciplinaId, d.disciplinaNoua, pachet,
                                              d.titlu.isEmpty() ? std::nullopt : std::optional<QString>(d.titlu));
                });
            const auto r = co_await std::move(request);
            // The order matters: r must hold a result and self must be alive before *r and
            // self->m_bar are used.
            if (!r || !self || !DialogSave::answer(dialog, self->m_bar, *r, QStringLiteral("Eroare import: ")))
                co_return;
            const qint64 n = jr::toInt(jr::member(*r->value, "nr_intrebari"));
            // The reload is awaited so that the success message appears once the load has ended.
            // It appears even if that load failed, as the import itself went through.
            auto reload = self->loadTask();
            co_await std::move(reload);
            // Checked again because the screen may have closed during the reload.
            if (!self)
                co_return;
            self->m_bar->showSuccess(QStringLiteral("Importat: ")
                                         + FormatRo::count(n, QStringLiteral("întrebare"), QStringLiteral("întrebări")) + u'.',
                                     4000);
        }(self, dialog.data(), d, pachet);
    });
}
