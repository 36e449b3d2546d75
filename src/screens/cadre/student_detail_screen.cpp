/*
 * Shows one student's grades, absences, observations and progress sheet on four tabs, and lets the
 * teacher add, change or delete entries. loadTask() fetches grades and then absences into _grades
 * and _absences, and _buildBody() copies them into the two list models that EntryCardDelegate
 * paints. Clicks on a card's button reach the screen through eventFilter(). A grade or absence
 * write ends in _afterWrite(), which reloads instead of editing the lists locally; observations
 * have their own load and rebuild their cards. Tab indexes are plain numbers: 0 grades, 1
 * absences, 2 observations, 3 progress.
 */
#include "screens/cadre/student_detail_screen.h"

#include "core/format_ro.h"
#include "core/theme.h"
#include "screens/cadre/catalog_dialogs.h"
#include "screens/cadre/progres_tab.h"
#include "widgets/dialogs.h"
#include "widgets/flow_layout.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/message_bar.h"
#include "widgets/status_view.h"
#include "widgets/velatro_app_bar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// Card height without its margins; a list row is 68 + 2 * 4 = 76 pixels, which leaves 8 pixels
// between neighbouring cards.
constexpr int kCardH = 68;
constexpr int kMarginV = 4;
constexpr int kFabRoom = 76; // room under the last card for the add button

QRect cardRect(const QRect &item) { return item.adjusted(0, kMarginV, 0, -kMarginV); }

// Plain text keeps server data such as "<b>" literal instead of rendering it as markup. An empty
// name leaves the label without an object name.
QLabel *plain(const QString &text, const QString &style, const QString &name = QString())
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// Room under the last card, so that the add button hides none.
class RoomyList : public QListView {
public:
    // setViewportMargins() is protected, hence the subclass. The strip lies outside the viewport
    // and does not scroll with the cards.
    RoomyList() { setViewportMargins(0, 0, 0, kFabRoom); }
};

// Sets up a list whose rows are not selectable: actions come from the card button through the
// screen's event filter. The delegate is a child of the view, while the model stays with its own
// parent, as setModel() takes no ownership.
QListView *entryList(const QString &name, QAbstractItemModel *model, EntryCardDelegate::Kind kind)
{
    auto *v = new RoomyList;
    v->setObjectName(name);
    v->setModel(model);
    v->setItemDelegate(new EntryCardDelegate(kind, v));
    v->setMouseTracking(true);
    v->setFrameShape(QFrame::NoFrame);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Holds because the delegate's sizeHint() is the same for each row; a height that depends on
    // the entry would need this turned off.
    v->setUniformItemSizes(true);
    v->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    return v;
}

QLabel *emptyText(const QString &text, const QString &name)
{
    auto *l = plain(text, AppTheme::css(QStringLiteral("color: {grey}; font-size: 13pt;")), name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

// --- models ---

void GradeListModel::setGrades(QList<Grade> grades)
{
    // Rows are replaced as a whole, so the reset pair must enclose the assignment; the view drops
    // its old indexes and reads again.
    beginResetModel();
    m_grades = std::move(grades);
    endResetModel();
}

int GradeListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_grades.size()); }

QVariant GradeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_grades.size())
        return {};
    const Grade &g = m_grades[index.row()];
    switch (role) {
    // A grade without a value shows "-" and one without a subject shows "Disciplină", so neither
    // place on the card is left blank.
    case NotaRole: return g.nota.value_or(QStringLiteral("-"));
    case Qt::DisplayRole:
    case SubjectRole: return g.disciplina.value_or(QStringLiteral("Disciplină"));
    case DateRole: return StudentDetailScreen::_formatDate(g.data);
    default: return {};
    }
}

// anyDay changes inside the same reset as the rows, so that no repaint pairs new absences with the
// old right to delete.
void AbsenceListModel::setAbsences(QList<Absence> absences, bool anyDay)
{
    beginResetModel();
    m_absences = std::move(absences);
    m_anyDay = anyDay;
    endResetModel();
}

int AbsenceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_absences.size());
}

QVariant AbsenceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_absences.size())
        return {};
    const Absence &a = m_absences[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case SubjectRole: return a.disciplina.value_or(QStringLiteral("Disciplină"));
    case DateRole: return StudentDetailScreen::_formatDate(a.data);
    case ExcusedRole: return a.motivat;
    // Decides whether the bin is painted. It has to agree with
    // StudentDetailScreen::canDeleteAbsence(), which decides whether a click on it acts. With
    // esteAzi false, m_anyDay alone gives the answer.
    case DeletableRole: return a.esteAzi || m_anyDay;
    default: return {};
    }
}

// --- delegate ---

QRect EntryCardDelegate::buttonRect(const QRect &item)
{
    // The one place that knows where the button is: paint(), helpEvent() and the screen's
    // eventFilter() ask here. For a row at (0, 0) of 400x76 the card runs from y = 4 to 71, and
    // the button is 36x36 at (347, 19).
    const QRect c = cardRect(item);
    return QRect(c.right() - 52, c.center().y() - 18, 36, 36);
}

QSize EntryCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Width 400 is nominal: a top-to-bottom list stretches its rows to the viewport when that is
    // wider. The height is the fixed 76.
    return {400, kCardH + 2 * kMarginV};
}

// Paints one card by hand: frame, 48 pixel tile, two lines of text, and the button icon where
// there is one. save() and restore() bracket it because the view passes the same painter on to the
// next row.
void EntryCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    const QRect c = cardRect(opt.rect);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
    p->setBrush(Qt::white);
    // The half-pixel inset puts the one pixel border on pixel centres, so that antialiasing does
    // not smear it over two rows of pixels.
    p->drawRoundedRect(QRectF(c).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // With the card spanning x = 0 to 399, the tile covers 12 to 59, the text starts at 75 and
    // stops at 335, and the button begins at 347. Moving buttonRect() means checking the 64 below.
    const QRect tile(c.left() + 12, c.center().y() - 24, 48, 48);
    const int textLeft = tile.right() + 16;
    const int textRight = c.right() - 64;
    QFont title = opt.font;
    title.setPointSizeF(12.5);
    title.setWeight(QFont::DemiBold);
    QFont small = opt.font;
    small.setPointSizeF(10.5);
    if (m_kind == Kind::Grade) {
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0xE3, 0xF2, 0xFD));
        p->drawRoundedRect(tile, 8, 8);
        QFont big = opt.font;
        big.setPointSizeF(17);
        big.setBold(true);
        p->setFont(big);
        p->setPen(AppTheme::primaryDark);
        const QString nota = index.data(GradeListModel::NotaRole).toString();
        p->drawText(tile, Qt::AlignCenter, QFontMetrics(big).elidedText(nota, Qt::ElideRight, tile.width() - 4));
        p->setFont(title);
        p->setPen(QColor(0x21, 0x21, 0x21));
        p->drawText(QRect(textLeft, c.top() + 10, textRight - textLeft, 26), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(title).elidedText(index.data(GradeListModel::SubjectRole).toString(), Qt::ElideRight,
                                                   textRight - textLeft));
        p->setFont(small);
        p->setPen(QColor(0x75, 0x75, 0x75));
        p->drawText(QRect(textLeft, c.top() + 36, textRight - textLeft, 22), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(GradeListModel::DateRole).toString());
        // The icon takes the inner 24x24 of the 36x36 button; the 6 pixel rim still counts as a
        // hit.
        p->drawPixmap(buttonRect(opt.rect).adjusted(6, 6, -6, -6),
                      Icons::pixmap(QStringLiteral("more"), AppTheme::grey, 24));
    } else {
        const bool excused = index.data(AbsenceListModel::ExcusedRole).toBool();
        p->setPen(Qt::NoPen);
        p->setBrush(excused ? QColor(0xE8, 0xF5, 0xE9) : QColor(0xFF, 0xEB, 0xEE));
        p->drawRoundedRect(tile, 8, 8);
        p->drawPixmap(tile.adjusted(10, 10, -10, -10),
                      Icons::pixmap(excused ? QStringLiteral("check") : QStringLiteral("close"),
                                    excused ? AppTheme::success : AppTheme::error, 28));
        p->setFont(title);
        p->setPen(QColor(0x21, 0x21, 0x21));
        p->drawText(QRect(textLeft, c.top() + 10, textRight - textLeft, 26), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(title).elidedText(index.data(AbsenceListModel::SubjectRole).toString(), Qt::ElideRight,
                                                   textRight - textLeft));
        p->setFont(small);
        const QString date = index.data(AbsenceListModel::DateRole).toString();
        QRect line(textLeft, c.top() + 36, textRight - textLeft, 22);
        p->setPen(QColor(0x75, 0x75, 0x75));
        p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, date);
        // The status follows the date: a date 70 pixels wide puts it at 84. Without a date it
        // moves to the left edge instead of leaving the 14 pixel gap.
        const int dx = date.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(date) + 14;
        QFont status = small;
        status.setBold(true);
        p->setFont(status);
        p->setPen(excused ? AppTheme::success : AppTheme::error);
        p->drawText(line.adjusted(dx, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    excused ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"));
        // No icon when the absence cannot be deleted; helpEvent() and eventFilter() test the same
        // right before they react to that spot.
        if (index.data(AbsenceListModel::DeletableRole).toBool())
            p->drawPixmap(buttonRect(opt.rect).adjusted(6, 6, -6, -6),
                          Icons::pixmap(QStringLiteral("bin"), AppTheme::error, 24));
    }
    p->restore();
}

bool EntryCardDelegate::helpEvent(QHelpEvent *e, QAbstractItemView *view, const QStyleOptionViewItem &opt,
                                  const QModelIndex &index)
{
    // Position and option rectangle are both in viewport coordinates, so they compare directly.
    // Where no bin is painted the event falls through to the base class.
    if (e->type() == QEvent::ToolTip && buttonRect(opt.rect).contains(e->pos())) {
        if (m_kind == Kind::Grade) {
            QToolTip::showText(e->globalPos(), QStringLiteral("Opțiuni"), view);
            return true;
        }
        if (index.data(AbsenceListModel::DeletableRole).toBool()) {
            QToolTip::showText(e->globalPos(), QStringLiteral("Șterge"), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(e, view, opt, index);
}

// --- screen ---


StudentDetailScreen::StudentDetailScreen(Student s, ClassRoom c, QList<Subject> subj, QList<GradeValue> values,
                                         QWidget *parent)
    : QWidget(parent)
    , student(std::move(s))
    , classRoom(std::move(c))
    , subjects(std::move(subj))
    , gradeValues(std::move(values))
    , m_bar(new MessageBar)
    , m_tabs(new QTabBar)
    , m_pages(new QStackedWidget)
    , m_gradeModel(new GradeListModel(this))
    , m_absenceModel(new AbsenceListModel(this))
{
    setObjectName(QStringLiteral("studentDetailScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(AppTheme::css(QStringLiteral("QWidget#studentDetailScreen { background: {background}; }")));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new VelatroAppBar(student.displayName());
    QToolButton *eye =
        appBarButton(QStringLiteral("eye"), QStringLiteral("Vizualizare note"), QStringLiteral("studentAllGrades"));
    QToolButton *reload =
        appBarButton(QStringLiteral("update"), QStringLiteral("Reîncarcă"), QStringLiteral("studentReload"));
    reload->setIcon(Icons::icon(QStringLiteral("refresh"), Qt::white));
    bar->addAction(eye);
    bar->addAction(reload);
    outer->addWidget(bar);

    m_tabs->setObjectName(QStringLiteral("studentTabs"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDrawBase(false);
    m_tabs->setStyleSheet(AppTheme::css(QStringLiteral("QTabBar { background: {primary}; } QTabBar::tab { font-size: 12pt; "
                                         "font-weight: 600; padding: 10px 20px; }")));
    // Empty tabs for now; refreshTabs() writes the texts with their counts. Their order has to
    // match the order of m_pages->addWidget() below, because the tab index selects the page.
    for (int i = 0; i < 4; ++i)
        m_tabs->addTab(QString());
    auto *tabRow = new QWidget;
    tabRow->setStyleSheet(AppTheme::css(QStringLiteral("background: {primary};")));
    auto *tr = new QHBoxLayout(tabRow);
    tr->setContentsMargins(8, 0, 8, 0);
    tr->addWidget(m_tabs);
    tr->addStretch();
    outer->addWidget(tabRow);

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("studentBody"));
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(16, 8, 16, 0);
    bl->setSpacing(8);
    bl->addWidget(m_bar);
    m_pages->addWidget(_buildGradesTab());
    m_pages->addWidget(_buildAbsencesTab());
    m_pages->addWidget(_buildObservatiiTab());
    QWidget *progress = new ProgresTab(this);
    progress->setObjectName(QStringLiteral("fisaProgresPage"));
    m_pages->addWidget(progress);
    // The pages sit inside the status view, while the tab row is outside it and stays usable
    // during a load or an error.
    m_status = new StatusView(m_pages);
    bl->addWidget(m_status, 1);
    outer->addWidget(body, 1);

    // A child of the screen and in no layout, so it floats over the pages; placeAddButton() gives
    // it size and position.
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("addButton"));
    m_add->setIcon(Icons::icon(QStringLiteral("plus"), Qt::white, 22));
    m_add->setIconSize(QSize(22, 22));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(QStringLiteral("QPushButton#addButton { border-radius: 24px; min-height: 48px; padding: 0 22px; "
                                        "font-size: 12pt; } "));

    // Connected after the tabs and m_add exist: the first addTab() already changes the current
    // index, and refreshTabs() uses the button.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
        m_pages->setCurrentIndex(i);
        refreshTabs();
    });
    connect(eye, &QToolButton::clicked, this, [this] { _showAllGrades(); });
    connect(reload, &QToolButton::clicked, this, [this] { _loadData(); });
    connect(m_status, &StatusView::retryRequested, this, [this] { _loadData(); });
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (currentTab() == 0)
            _showAddGradeDialog();
        else if (currentTab() == 1)
            _showAddAbsenceDialog();
    });
    // The desktop's pull-down refresh of the grade and absence lists.
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] {
        if (currentTab() <= 1)
            _loadData();
    });
    // Last in the constructor, since loading and refreshing write to the tabs, pages, status view
    // and button created above. Observations load on their own and do not wait for the grades.
    refreshTabs();
    _loadData();
    _loadObservatii();
}

QString StudentDetailScreen::tabText(int i) const { return m_tabs->tabText(i); }
int StudentDetailScreen::currentTab() const { return m_tabs->currentIndex(); }
void StudentDetailScreen::setCurrentTab(int i) { m_tabs->setCurrentIndex(i); }

QList<GradeValue> StudentDetailScreen::_filteredGradeValues() const
{
    // Qualifier mode decides which values the grade dialogs offer; filtering happens at each call,
    // so gradeValues keeps the full list.
    return Cadre::filteredGradeValues(gradeValues, qualifierMode());
}

QString StudentDetailScreen::_formatDate(const QString &stored) { return FormatRo::serverDateSlashed(stored); }

bool StudentDetailScreen::canDeleteAbsence(int row) const
{
    // The range test comes first and guards the access. An absence with esteAzi can be deleted,
    // others just when _introAbsentOricand came back true with the last successful load.
    return row >= 0 && row < _absences.size() && (_absences[row].esteAzi || _introAbsentOricand);
}

// Brings tab texts, button text and button place in line with the current tab and lists. Call it
// after a change to _grades, _absences or _observatii: with five grades the first tab reads "Note
// (5)", or "Calificative (5)" in qualifier mode.
void StudentDetailScreen::refreshTabs()
{
    m_tabs->setTabText(0, (qualifierMode() ? QStringLiteral("Calificative (") : QStringLiteral("Note (")) +
                              QString::number(_grades.size()) + u')');
    m_tabs->setTabText(1, QStringLiteral("Absențe (") + QString::number(_absences.size()) + u')');
    m_tabs->setTabText(2, QStringLiteral("Observații (") + QString::number(_observatii.size()) + u')');
    m_tabs->setTabText(3, QStringLiteral("Fișa progres"));
    const int tab = currentTab();
    m_add->setVisible(tab == 0 || tab == 1);
    if (tab == 0)
        m_add->setText(qualifierMode() ? QStringLiteral("Adaugă calificativ") : QStringLiteral("Adaugă notă"));
    else if (tab == 1)
        m_add->setText(QStringLiteral("Adaugă absență"));
    m_add->adjustSize();
    // A new text changes the width, so the button has to be placed again to keep its distance from
    // the right edge.
    placeAddButton();
}

void StudentDetailScreen::placeAddButton()
{
    // Lower right corner, 24 and 20 pixels from the edges, at least 160x48: on an 800x600 screen
    // that size lands at (616, 532). raise() keeps it above the pages.
    const QSize s = m_add->sizeHint().expandedTo(QSize(160, 48));
    m_add->resize(s);
    m_add->move(width() - s.width() - 24, height() - s.height() - 20);
    m_add->raise();
}

void StudentDetailScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeAddButton();
}

QWidget *StudentDetailScreen::_buildGradesTab()
{
    // Page 0 is the empty text and page 1 the list; _buildBody() picks one by that number.
    m_gradePages = new QStackedWidget;
    m_gradePages->addWidget(emptyText(QStringLiteral("Nu există note"), QStringLiteral("noGrades")));
    m_gradeList = entryList(QStringLiteral("gradeList"), m_gradeModel, EntryCardDelegate::Kind::Grade);
    // Mouse events of a scroll area arrive at its viewport, so the filter goes there and not on
    // the list.
    m_gradeList->viewport()->installEventFilter(this);
    m_gradePages->addWidget(m_gradeList);
    return m_gradePages;
}

QWidget *StudentDetailScreen::_buildAbsencesTab()
{
    m_absencePages = new QStackedWidget;
    m_absencePages->addWidget(emptyText(QStringLiteral("Nu există absențe"), QStringLiteral("noAbsences")));
    m_absenceList = entryList(QStringLiteral("absenceList"), m_absenceModel, EntryCardDelegate::Kind::Absence);
    m_absenceList->viewport()->installEventFilter(this);
    m_absencePages->addWidget(m_absenceList);
    return m_absencePages;
}

// Builds the third tab: a scrolling part with quick chips and the sent observations, and a text
// field fixed below it. A chip is known by its index in observatiiRapide(), which is what the send
// methods take and check again.
QWidget *StudentDetailScreen::_buildObservatiiTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("observatiiPage"));
    auto *pl = new QVBoxLayout(page);
    pl->setContentsMargins(0, 0, 0, 8);
    pl->setSpacing(8);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("observatiiScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(AppTheme::css(QStringLiteral("QScrollArea#observatiiScroll, QScrollArea#observatiiScroll > QWidget > QWidget "
                                         "{ background: {background}; }")));
    auto *content = new QWidget;
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(0, 8, 8, 8);
    cl->setSpacing(10);
    cl->addWidget(plain(QStringLiteral("Observații rapide:"), QStringLiteral("font-size: 13pt; font-weight: bold;")));
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, 8);
    const QList<Cadre::QuickObservation> &quick = Cadre::observatiiRapide();
    for (int i = 0; i < quick.size(); ++i) {
        const Cadre::QuickObservation &q = quick[i];
        auto *chip = new QToolButton;
        chip->setObjectName(QStringLiteral("chip_%1").arg(i));
        chip->setText(q.emoji + u' ' + q.text);
        chip->setCursor(Qt::PointingHandCursor);
        const bool neg = q.tip == QLatin1String("negativ");
        chip->setStyleSheet(neg ? AppTheme::css(QStringLiteral("QToolButton { background: #FFEBEE; border: 1px solid #E57373; color: {darkRed}; "
                                                 "border-radius: 16px; padding: 6px 12px; font-size: 11pt; }"
                                                 "QToolButton:pressed { background: #FFCDD2; }"))
                                : QStringLiteral("QToolButton { background: #E8F5E9; border: 1px solid #81C784; color: #1B5E20; "
                                                 "border-radius: 16px; padding: 6px 12px; font-size: 11pt; }"
                                                 "QToolButton:pressed { background: #C8E6C9; }"));
        chip->setProperty("tip", q.tip);
        chip->setFont(emojiFont(chip->font()));
        // A long press (or the context menu) adds a message; a click sends at once.
        auto *hold = new QTimer(chip);
        // Tells a click from a long press. Released after 200 ms, the timer stops and clicked
        // sends. Held for 600 ms, the timeout sets longFired and opens the message dialog, and a
        // clicked that still follows is swallowed by that flag.
        hold->setSingleShot(true);
        hold->setInterval(600);
        connect(chip, &QToolButton::pressed, chip, [chip, hold] {
            // Cleared at each press, so a long press that ended without clicked does not block the
            // next one.
            chip->setProperty("longFired", false);
            hold->start();
        });
        connect(chip, &QToolButton::released, hold, &QTimer::stop);
        connect(hold, &QTimer::timeout, this, [this, chip, i] {
            chip->setProperty("longFired", true);
            // Pops the chip up, since the dialog takes over while the mouse button may still be
            // down.
            chip->setDown(false);
            _sendObservatieCuMesaj(i);
        });
        connect(chip, &QToolButton::clicked, this, [this, chip, i] {
            if (!chip->property("longFired").toBool())
                _sendObservatie(i);
            chip->setProperty("longFired", false);
        });
        chip->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(chip, &QToolButton::customContextMenuRequested, this, [this, i] { _sendObservatieCuMesaj(i); });
        flow->addWidget(chip);
    }
    cl->addWidget(chips);
    cl->addWidget(plain(QStringLiteral("Click = trimite instant | Click lung = adaugă mesaj"),
                        QStringLiteral("font-size: 9.5pt; color: #757575;")));
    auto *div = new QFrame;
    div->setFrameShape(QFrame::HLine);
    div->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
    cl->addWidget(div);
    m_observatiiList = new QWidget;
    m_observatiiList->setObjectName(QStringLiteral("observatiiList"));
    m_observatiiLayout = new QVBoxLayout(m_observatiiList);
    m_observatiiLayout->setContentsMargins(0, 0, 0, 0);
    m_observatiiLayout->setSpacing(6);
    cl->addWidget(m_observatiiList);
    cl->addStretch();
    scroll->setWidget(content);
    pl->addWidget(scroll, 1);

    // The free-text field stays at the bottom, outside the scrolling part.
    auto *sendRow = new QHBoxLayout;
    sendRow->setSpacing(8);
    m_observatieText = new QLineEdit;
    m_observatieText->setObjectName(QStringLiteral("observatieText"));
    m_observatieText->setPlaceholderText(QStringLiteral("Scrie o observație text..."));
    m_observatieText->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 20px; padding: 8px 16px; }"));
    auto *send = new QToolButton;
    send->setObjectName(QStringLiteral("observatieSend"));
    send->setIcon(Icons::icon(QStringLiteral("send"), Qt::white, 22));
    send->setIconSize(QSize(22, 22));
    send->setToolTip(QStringLiteral("Trimite"));
    send->setFixedSize(44, 44);
    send->setCursor(Qt::PointingHandCursor);
    send->setStyleSheet(AppTheme::css(QStringLiteral("QToolButton { background: {primary}; border: none; border-radius: 22px; }"
                                       "QToolButton:hover { background: #1E74D2; }")));
    sendRow->addWidget(m_observatieText, 1);
    sendRow->addWidget(send);
    pl->addLayout(sendRow);
    connect(m_observatieText, &QLineEdit::returnPressed, this, &StudentDetailScreen::_sendObservatieText);
    connect(send, &QToolButton::clicked, this, &StudentDetailScreen::_sendObservatieText);
    rebuildObservatii();
    return page;
}

// Throws the cards away and builds them again from _observatii. The bins capture the position in
// the list, so a change to _observatii has to be followed by a rebuild, or a bin would point at
// another entry.
void StudentDetailScreen::rebuildObservatii()
{
    // takeAt() hands the layout item over, so it is deleted here; the widget is separate and goes
    // with deleteLater(), which waits for the event loop and so for a handler of its own still
    // running.
    while (QLayoutItem *item = m_observatiiLayout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (_observatii.isEmpty()) {
        auto *none = emptyText(QStringLiteral("Nicio observație trimisă"), QStringLiteral("noObservatii"));
        none->setContentsMargins(0, 24, 0, 24);
        m_observatiiLayout->addWidget(none);
        return;
    }
    for (int i = 0; i < _observatii.size(); ++i) {
        const Observatie &o = _observatii[i];
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("observatieCard"));
        card->setProperty("role", QStringLiteral("card"));
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 8, 8, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *title = plain(o.titlu, QStringLiteral("font-size: 11.5pt; font-weight: bold; color: #212121;"),
                            QStringLiteral("observatieTitle"));
        title->setWordWrap(true);
        title->setFont(emojiFont(title->font()));
        texts->addWidget(title);
        if (!o.continut.isEmpty()) {
            auto *content = plain(o.continut, QStringLiteral("font-size: 11pt; color: #424242;"),
                                  QStringLiteral("observatieContent"));
            content->setWordWrap(true);
            texts->addWidget(content);
        }
        texts->addWidget(plain(o.creatLa, QStringLiteral("font-size: 9.5pt; color: #9E9E9E;"),
                               QStringLiteral("observatieTime")));
        row->addLayout(texts, 1);
        auto *bin = new QToolButton;
        bin->setObjectName(QStringLiteral("observatieDelete"));
        bin->setIcon(Icons::icon(QStringLiteral("bin"), AppTheme::error, 20));
        bin->setToolTip(QStringLiteral("Șterge"));
        bin->setAutoRaise(true);
        bin->setCursor(Qt::PointingHandCursor);
        row->addWidget(bin, 0, Qt::AlignTop);
        connect(bin, &QToolButton::clicked, this, [this, i] { _confirmDeleteObservatie(i); });
        m_observatiiLayout->addWidget(card);
    }
}

// Applies the load state to the view. Loading wins over an error, and the models are refilled just
// when neither holds, so after a failed load they still have the old rows. The tab texts are
// refreshed in each of the three cases.
void StudentDetailScreen::_buildBody()
{
    refreshTabs();
    if (_isLoading) {
        m_status->showLoading();
        return;
    }
    if (_error) {
        m_status->showError(*_error);
        return;
    }
    m_gradeModel->setGrades(_grades);
    m_gradePages->setCurrentIndex(_grades.isEmpty() ? 0 : 1);
    m_absenceModel->setAbsences(_absences, _introAbsentOricand);
    m_absencePages->setCurrentIndex(_absences.isEmpty() ? 0 : 1);
    m_status->showContent();
}

// Loads grades and absences as one unit: if either fails, neither list is replaced. m_loads
// belongs to this load alone; the observations use m_observatiiLoads.
QCoro::Task<void> StudentDetailScreen::loadTask()
{
    _isLoading = true;
    _error.reset();
    _buildBody();
    struct Loaded {
        QList<Grade> grades;
        AbsenceSummary absences;
    };
    // The inner task works with a weak pointer and a copied id, since the screen can be closed
    // while the grades are under way; then the absences are not asked for.
    QPointer<StudentDetailScreen> self(this);
    const qint64 id = student.idEleviSiiir;
    auto request = LatestRequest::guard(this, &m_loads, [self, id]() -> QCoro::Task<Loaded> {
        Loaded out;
        // The absences are asked for only once the grades have answered.
        out.grades = co_await Cadre::loadGrades(id);
        if (self)
            out.absences = co_await Cadre::loadAbsences(id);
        co_return out;
    });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        _error = r->failure; // the lists keep what they held
    } else {
        _grades = std::move(r->value->grades);
        _absences = std::move(r->value->absences.absences);
        _introAbsentOricand = r->value->absences.introAbsentOricand;
    }
    // Must be cleared before _buildBody(), which would otherwise go on showing the loading state.
    _isLoading = false;
    _buildBody();
}

// Separate from loadTask() in state and in errors: it does not touch _isLoading or _error, so a
// failure here leaves the grades visible.
QCoro::Task<void> StudentDetailScreen::loadObservatiiTask()
{
    const QString cnp = student.cnp;
    auto request = LatestRequest::guard(this, &m_observatiiLoads, Cadre::api(),
                                        [cnp](const CadreApiService &s) { return s.getObservatii(cnp); });
    auto r = co_await std::move(request);
    if (!r || !r->ok())
        co_return; // silent: the list keeps what it held
    _observatii = std::move(*r->value);
    rebuildObservatii();
    refreshTabs();
}

QCoro::Task<void> StudentDetailScreen::_showAllGrades()
{
    co_await Cadre::showAllGrades(this, m_bar, student, QStringLiteral("Note - ") + student.displayName(),
                                  QStringLiteral("Nu există note înregistrate."));
}

void StudentDetailScreen::failed(const QString &text) { m_bar->showError(QStringLiteral("Eroare: ") + text); }

// Common end of grade and absence writes. Without a session it stays silent, a failure is shown
// with "Eroare: " in front, and a success starts a reload before the message, so lists and counts
// come from the server and not from a local guess.
void StudentDetailScreen::_afterWrite(const Cadre::WriteOutcome &r, const QString &success)
{
    if (r.noSession)
        return;
    if (!r.ok())
        return failed(r.failure);
    _loadData();
    m_bar->showSuccess(success);
}

bool StudentDetailScreen::eventFilter(QObject *o, QEvent *e)
{
    // The null tests matter while the tabs are built: the filter is already on the grade list
    // before the absence list exists.
    const bool grades = m_gradeList && o == m_gradeList->viewport();
    const bool absences = m_absenceList && o == m_absenceList->viewport();
    if ((grades || absences) && e->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() != Qt::LeftButton)
            return false;
        QListView *view = grades ? m_gradeList : m_absenceList;
        const QPoint pos = me->position().toPoint();
        const QModelIndex index = view->indexAt(pos);
        // indexAt(), visualRect() and the event position share viewport coordinates. A release
        // beside the button returns false and goes on to the view; one on the button returns true
        // below, also when the absence cannot be deleted.
        if (!index.isValid() || !EntryCardDelegate::buttonRect(view->visualRect(index)).contains(pos))
            return false;
        if (grades)
            showGradeMenu(index.row(), me->globalPosition().toPoint());
        else if (canDeleteAbsence(index.row()))
            _confirmDeleteAbsence(index.row());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// popup() returns at once, so the menu lives on the heap and deletes itself on closing. The
// actions carry the row, and the methods they call check it against _grades again.
void StudentDetailScreen::showGradeMenu(int row, const QPoint &globalPos)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("gradeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid #E0E0E0; padding: 4px; } "
                                       "QMenu::item { padding: 8px 24px 8px 12px; font-size: 11.5pt; } "
                                       "QMenu::item:selected { background: #E3F2FD; color: #212121; }"));
    QAction *edit = menu->addAction(Icons::icon(QStringLiteral("pencil"), QColor(0x42, 0x42, 0x42), 20),
                                    QStringLiteral("Editează"));
    edit->setObjectName(QStringLiteral("gradeEdit"));
    QAction *del = menu->addAction(Icons::icon(QStringLiteral("bin"), AppTheme::error, 20), QStringLiteral("Șterge"));
    del->setObjectName(QStringLiteral("gradeDelete"));
    connect(edit, &QAction::triggered, this, [this, row] { _showEditGradeDialog(row); });
    connect(del, &QAction::triggered, this, [this, row] { _confirmDeleteGrade(row); });
    menu->popup(globalPos);
}

// --- grades ---

QDialog *StudentDetailScreen::_showAddGradeDialog()
{
    auto *d = new GradeDialog(qualifierMode(), subjects, _filteredGradeValues(), this);
    connect(d, &QDialog::accepted, this, [this, d] {
        // The values are read while the accepted signal runs and passed on by value, so the write
        // does not depend on the dialog. Without a subject or a value nothing is sent.
        if (d->subject() && d->value())
            _addGrade(*d->subject(), *d->value(), d->date());
    });
    d->open();
    return d;
}

// Parameters are taken by value because the coroutine outlives its caller: references would dangle
// after the first suspension. The lambda copies them once more and reads the student's id through
// this.
QCoro::Task<void> StudentDetailScreen::_addGrade(Subject subject, GradeValue value, QDate date)
{
    Cadre::WriteOp op = [=, this](const CadreApiService &api) -> QCoro::Task<void> {
        co_await api.addGrade(FormatRo::wireDate(date), subject.idDisciplina, student.idEleviSiiir, value.idNota);
    };
    auto request = Cadre::write(this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Notă adăugată cu succes"));
}

// Returns nullptr when the row is out of range or no value can be offered; a caller has to check
// before using the dialog.
QDialog *StudentDetailScreen::_showEditGradeDialog(int row)
{
    if (row < 0 || row >= _grades.size())
        return nullptr;
    const QList<GradeValue> offered = _filteredGradeValues();
    if (offered.isEmpty())
        return nullptr;
    // A copy, since a reload can replace _grades while the dialog is open. The write uses
    // idNoteCatalog from the copy and not the row, so it still hits the grade the teacher chose.
    const Grade grade = _grades[row];
    auto *d = new GradeDialog(qualifierMode(), grade, offered, this);
    connect(d, &QDialog::accepted, this, [this, d, grade] {
        if (d->value())
            _updateGrade(grade.idNoteCatalog, d->value()->idNota, d->date());
    });
    d->open();
    return d;
}

// id takes the entry's idNoteCatalog and idNota the chosen value's idNota. Both are qint64, so
// swapped arguments would compile.
QCoro::Task<void> StudentDetailScreen::_updateGrade(qint64 id, qint64 idNota, QDate date)
{
    Cadre::WriteOp op = [=, this](const CadreApiService &api) -> QCoro::Task<void> {
        co_await api.updateGrade(id, FormatRo::wireDate(date), idNota);
    };
    auto request = Cadre::write(this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Notă actualizată"));
}

QDialog *StudentDetailScreen::_confirmDeleteGrade(int row)
{
    if (row < 0 || row >= _grades.size())
        return nullptr;
    const Grade g = _grades[row];
    // Reads for example "Ștergeți nota 9 de la Istorie?"; missing parts become empty text.
    const QString text = QStringLiteral("Ștergeți nota ") + g.nota.value_or(QString()) + QStringLiteral(" de la ") +
                         g.disciplina.value_or(QString()) + u'?';
    // The callback holds a weak pointer and the id: it does nothing once the screen is gone, and a
    // reload in between cannot change which grade is deleted.
    QPointer<StudentDetailScreen> self(this);
    return Dialogs::ask(this, QStringLiteral("confirmDeleteGrade"), QStringLiteral("Confirmare"), text,
                          QStringLiteral("Șterge"), true, [self, id = g.idNoteCatalog] {
                              if (self)
                                  self->_deleteGrade(id);
                          });
}

QCoro::Task<void> StudentDetailScreen::_deleteGrade(qint64 id)
{
    Cadre::WriteOp op = [=, this](const CadreApiService &api) -> QCoro::Task<void> {
        co_await api.deleteGrade(id);
    };
    auto request = Cadre::write(this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Notă ștearsă"));
}

// --- absences ---

QDialog *StudentDetailScreen::_showAddAbsenceDialog()
{
    // The regime of the last successful load; today-only until one ended.
    auto *d = new AbsenceDialog(_introAbsentOricand, subjects, this);
    connect(d, &QDialog::accepted, this, [this, d] {
        // A date goes along just when the dialog's anyDay() is true; otherwise nullopt is passed,
        // whatever date the dialog holds.
        if (d->subject())
            _addAbsence(*d->subject(), d->anyDay() ? std::optional<QDate>(d->date()) : std::nullopt);
    });
    d->open();
    return d;
}

QCoro::Task<void> StudentDetailScreen::_addAbsence(Subject subject, std::optional<QDate> date)
{
    // Stays empty without a date, so addAbsence() can tell "no date given" from a chosen one.
    std::optional<QString> wire;
    if (date)
        wire = FormatRo::wireDate(*date);
    Cadre::WriteOp op = [=, this](const CadreApiService &api) -> QCoro::Task<void> {
        co_await api.addAbsence(wire, subject.idDisciplina, student.idEleviSiiir);
    };
    auto request = Cadre::write(this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Absență adăugată"));
}

QDialog *StudentDetailScreen::_confirmDeleteAbsence(int row)
{
    // Covers the range and the right to delete in one test, also for callers other than the event
    // filter.
    if (!canDeleteAbsence(row))
        return nullptr;
    const Absence a = _absences[row];
    QPointer<StudentDetailScreen> self(this);
    return Dialogs::ask(this, QStringLiteral("confirmDeleteAbsence"), QStringLiteral("Confirmare"),
                          QStringLiteral("Ștergeți absența de la ") + a.disciplina.value_or(QString()) + u'?',
                          QStringLiteral("Șterge"), true, [self, id = a.idAbsenta] {
                              if (self)
                                  self->_deleteAbsence(id);
                          });
}

QCoro::Task<void> StudentDetailScreen::_deleteAbsence(qint64 id)
{
    Cadre::WriteOp op = [=, this](const CadreApiService &api) -> QCoro::Task<void> {
        co_await api.deleteAbsence(id);
    };
    auto request = Cadre::write(this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Absență ștearsă"));
}

// --- observations ---

QCoro::Task<void> StudentDetailScreen::addObservatie(QString categorie, ObservatieExtra extra, QString success,
                                                     int timeoutMs, bool clearField)
{
    // Shared by the quick, quick with message and free-text sends. The copies let the request
    // lambda work without the screen's members; a missing anull or idUnitSc goes out as 0.
    const ClassRoom c = classRoom;
    const Student st = student;
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(), [=](const CadreApiService &api) {
        return api.addObservatie(c.anull.value_or(0), categorie, st.cnp, st.displayName(), c.idClase,
                                 c.idUnitSc.value_or(0), extra);
    });
    const auto r = co_await std::move(request);
    if (!r || r->noSession)
        co_return;
    if (!r->ok()) {
        m_bar->showError(r->failure); // the failure alone; the field keeps its text
        co_return;
    }
    if (clearField)
        m_observatieText->clear();
    m_bar->showSuccess(success, timeoutMs);
    // Cards are built from what getObservatii() returns, so a new one appears through a reload.
    _loadObservatii();
}

// The emoji and tip travel in extra and the text as category. The success message reads emoji,
// text, " trimis" and is given 1000 ms.
void StudentDetailScreen::_sendObservatie(int quick)
{
    const QList<Cadre::QuickObservation> &list = Cadre::observatiiRapide();
    if (quick < 0 || quick >= list.size())
        return;
    const Cadre::QuickObservation q = list[quick];
    ObservatieExtra extra;
    extra.emoji = q.emoji;
    extra.tip = q.tip;
    extra.mesaj = QString();
    addObservatie(q.text, extra, q.emoji + u' ' + q.text + QStringLiteral(" trimis"), 1000, false);
}

// Same data as _sendObservatie() plus the dialog's text; nothing is sent unless the dialog is
// accepted. Returns nullptr for an index outside the list.
QDialog *StudentDetailScreen::_sendObservatieCuMesaj(int quick)
{
    const QList<Cadre::QuickObservation> &list = Cadre::observatiiRapide();
    if (quick < 0 || quick >= list.size())
        return nullptr;
    const Cadre::QuickObservation q = list[quick];
    auto *d = new MesajDialog(q.emoji + u' ' + q.text, this);
    // q is captured by value, as this method returns long before the dialog is accepted.
    connect(d, &QDialog::accepted, this, [this, d, q] {
        ObservatieExtra extra;
        extra.emoji = q.emoji;
        extra.tip = q.tip;
        extra.mesaj = d->text();
        addObservatie(q.text, extra, q.emoji + u' ' + q.text + QStringLiteral(" trimis cu mesaj"), 4000, false);
    });
    d->open();
    return d;
}

void StudentDetailScreen::_sendObservatieText()
{
    // Spaces alone count as empty and send nothing, while " Bravo " goes out as "Bravo".
    const QString text = m_observatieText->text().trimmed();
    if (text.isEmpty())
        return;
    ObservatieExtra extra;
    extra.emoji = QString();
    extra.tip = QStringLiteral("neutru");
    extra.mesaj = QString();
    // The typed text takes the place of a quick observation's text, and true asks for the field to
    // be cleared after success.
    addObservatie(text, extra, QStringLiteral("Observație trimisă"), 1000, true);
}

// The observation's title is the question's body text. The index comes from a card; the id is
// copied out before the question opens, so a rebuilt list does not change the target.
QDialog *StudentDetailScreen::_confirmDeleteObservatie(int index)
{
    if (index < 0 || index >= _observatii.size())
        return nullptr;
    const Observatie o = _observatii[index];
    QPointer<StudentDetailScreen> self(this);
    return Dialogs::ask(this, QStringLiteral("confirmDeleteObservatie"), QStringLiteral("Șterge observația?"),
                          o.titlu, QStringLiteral("Șterge"), false, [self, id = o.id] {
                              if (self)
                                  self->_deleteObservatie(id);
                          });
}

// A failure is shown as it is, without the "Eroare: " that failed() adds, and the cards stay.
// Success reloads the list, which also updates the tab count.
QCoro::Task<void> StudentDetailScreen::_deleteObservatie(qint64 id)
{
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(),
                                        [id](const CadreApiService &api) { return api.deleteObservatie(id); });
    const auto r = co_await std::move(request);
    if (!r || r->noSession)
        co_return;
    if (!r->ok()) {
        m_bar->showError(r->failure);
        co_return;
    }
    _loadObservatii();
    m_bar->showSuccess(QStringLiteral("Observație ștearsă"));
}
