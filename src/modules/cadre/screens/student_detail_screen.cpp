/*
 * Shows one student's grades, absences, observations and progress in four tabs, and lets the
 * teacher add, edit or delete grades and add or delete absences. loadTask fetches grades and
 * absences into the member lists; _buildBody hands those lists to the models, and refreshTabs
 * takes the counts in the tab titles from them. A view row is used directly as an index into
 * _grades or _absences, so the models must keep the lists' order. Writes share one path: a dialog
 * or a confirmation starts a coroutine, Cadre::write sends the request, and _afterWrite reports
 * the outcome and reloads after a success.
 */
#include "modules/cadre/screens/student_detail_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/cadre/screens/catalog_dialogs.h"
#include "modules/cadre/screens/progres_tab.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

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
// The button at its least height of 48 stands 20 above the bottom edge and so takes 68; 76 leaves
// 8 to spare. Change it together with the numbers in placeAddButton.
constexpr int kFabRoom = 76; // room under the last card for the add button

// Room under the last card, so that the add button hides none.
class RoomyList : public QListView {
public:
    // The margin shortens the viewport itself, so the strip stays free at any scroll position, not
    // just at the end of the list.
    RoomyList() { setViewportMargins(0, 0, 0, kFabRoom); }
};

// The view comes back without a parent; the caller's stacked widget takes it over. The delegate
// belongs to the view, while the model stays with the screen, since setModel takes no ownership.
QListView *entryList(const QString &name, QAbstractItemModel *model, EntryCardDelegate::Kind kind)
{
    auto *v = new RoomyList;
    v->setObjectName(name);
    v->setModel(model);
    v->setItemDelegate(new EntryCardDelegate(kind, v));
    // Without tracking, the viewport would get mouse moves only while a button is held down.
    v->setMouseTracking(true);
    v->setFrameShape(QFrame::NoFrame);
    // Clicks are answered in StudentDetailScreen::eventFilter, so no row needs a selected state.
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lets the view measure one card and use that size for the rest. It holds only while the
    // delegate gives equal heights to all rows.
    v->setUniformItemSizes(true);
    v->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    return v;
}

} // namespace

// A centred grey text for an empty list (shared with the observations tab).
QLabel *studentEmptyText(const QString &text, const QString &name)
{
    auto *l = plainLabel(text, AppTheme::css(QStringLiteral("color: {grey}; font-size: 13pt;")), name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// --- screen ---

StudentDetailScreen::StudentDetailScreen(AppContext &ctx, Student s, ClassRoom c, QList<Subject> subj,
                                         QList<GradeValue> values, QWidget *parent)
    : QWidget(parent)
    , student(std::move(s))
    , classRoom(std::move(c))
    , subjects(std::move(subj))
    , gradeValues(std::move(values))
    , m_ctx(ctx)
    , m_bar(new MessageBar)
    , m_tabs(new QTabBar)
    , m_pages(new QStackedWidget)
    , m_gradeModel(new GradeListModel(this))
    , m_absenceModel(new AbsenceListModel(this))
{
    setObjectName(QStringLiteral("studentDetailScreen"));
    QVBoxLayout *outer = pageColumn(this);
    auto *bar = new VelatroAppBar(m_ctx, student.displayName());
    QToolButton *eye = appBarButton(QStringLiteral("eye"), QStringLiteral("Vizualizare note"), QStringLiteral("studentAllGrades"));
    QToolButton *reload = appBarButton(QStringLiteral("update"), QStringLiteral("Reîncarcă"), QStringLiteral("studentReload"));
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
    // The tabs start blank and get their titles from refreshTabs. The first addTab already emits
    // currentChanged, so the tabs are added before that signal is connected: its handler needs
    // m_add, which does not exist yet.
    for (int i = 0; i < 4; ++i)
        m_tabs->addTab(QString());
    auto *tabRow = new QWidget;
    tabRow->setStyleSheet(AppTheme::css(QStringLiteral("background: {primary};")));
    auto *tr = Layouts::hbox(tabRow, {8, 0, 8, 0});
    tr->addWidget(m_tabs);
    tr->addStretch();
    outer->addWidget(tabRow);

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("studentBody"));
    auto *bl = Layouts::vbox(body, {16, 8, 16, 0}, 8);
    bl->addWidget(m_bar);
    // The pages go in by tab order (grades, absences, observations, progress), because the tab
    // index is used unchanged as the page index.
    m_pages->addWidget(_buildGradesTab());
    m_pages->addWidget(_buildAbsencesTab());
    m_pages->addWidget(_buildObservatiiTab());
    QWidget *progress = new ProgresTab(m_ctx, this);
    progress->setObjectName(QStringLiteral("fisaProgresPage"));
    m_pages->addWidget(progress);
    // The status view wraps the whole page stack, so loading and error states concern all four
    // tabs while the tab row above stays usable.
    m_status = new StatusView(m_pages);
    bl->addWidget(m_status, 1);
    outer->addWidget(body, 1);

    // The button is a child of the screen but in no layout, so that it can float over the lists;
    // placeAddButton sets its size and position.
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("addButton"));
    m_add->setIcon(Icons::icon(QStringLiteral("plus"), Qt::white, 22));
    m_add->setIconSize(QSize(22, 22));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(QStringLiteral("QPushButton#addButton { border-radius: 24px; min-height: 48px; padding: 0 22px; "
                                        "font-size: 12pt; } "));

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
        // A message about one tab's work does not follow to the next tab.
        m_bar->clear();
        m_pages->setCurrentIndex(i);
        refreshTabs();
    });
    connect(eye, &QToolButton::clicked, this, [this] { _showAllGrades(); });
    connect(reload, &QToolButton::clicked, this, [this] { _loadData(); });
    connect(m_status, &StatusView::retryRequested, this, [this] { _loadData(); });
    // One button serves two tabs. On the other two refreshTabs hides it, and no branch here
    // matches them.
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
    // Loading comes last: loadTask draws the loading state before its first co_await, and for that
    // the tabs, the add button and the status view must exist.
    refreshTabs();
    _loadData();
    _loadObservatii();
}

QString StudentDetailScreen::tabText(int i) const { return m_tabs->tabText(i); }
int StudentDetailScreen::currentTab() const { return m_tabs->currentIndex(); }
void StudentDetailScreen::setCurrentTab(int i) { m_tabs->setCurrentIndex(i); }

QList<GradeValue> StudentDetailScreen::_filteredGradeValues() const
{
    return Cadre::filteredGradeValues(gradeValues, qualifierMode());
}

QString StudentDetailScreen::_formatDate(const QString &stored) { return FormatRo::serverDateSlashed(stored); }

bool StudentDetailScreen::canDeleteAbsence(int row) const
{
    // The range test comes first, so a row of -1 or one past the end is refused before the list is
    // read. With _introAbsentOricand false, only a row marked esteAzi passes; with it true, each
    // row in range does.
    return row >= 0 && row < _absences.size() && (_absences[row].esteAzi || _introAbsentOricand);
}

// Brings titles and add button in line with the current lists, mode and tab. With five grades the
// first title is "Note (5)", or "Calificative (5)" in qualifier mode.
void StudentDetailScreen::refreshTabs()
{
    m_tabs->setTabText(0, (qualifierMode() ? QStringLiteral("Calificative (") : QStringLiteral("Note ("))
                              + QString::number(_grades.size()) + u')');
    m_tabs->setTabText(1, QStringLiteral("Absențe (") + QString::number(_absences.size()) + u')');
    m_tabs->setTabText(2, QStringLiteral("Observații (") + QString::number(_observatii.size()) + u')');
    m_tabs->setTabText(3, QStringLiteral("Fișa progres"));
    const int tab = currentTab();
    m_add->setVisible(tab == 0 || tab == 1);
    if (tab == 0)
        m_add->setText(qualifierMode() ? QStringLiteral("Adaugă calificativ") : QStringLiteral("Adaugă notă"));
    else if (tab == 1)
        m_add->setText(QStringLiteral("Adaugă absență"));
    // The text may just have changed the width the button needs, so it is measured again and moved
    // back to the right edge.
    m_add->adjustSize();
    placeAddButton();
}

void StudentDetailScreen::placeAddButton()
{
    // On a screen of 1000 by 700 with a hint of 150 by 48, the size becomes 160 by 48 and the
    // corner lands at x = 1000 - 160 - 24 = 816, y = 700 - 48 - 20 = 632. The raise keeps the
    // button above its sibling widgets.
    const QSize s = m_add->sizeHint().expandedTo(QSize(160, 48));
    m_add->resize(s);
    m_add->move(width() - s.width() - 24, height() - s.height() - 20);
    m_add->raise();
}

void StudentDetailScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // No layout moves the button, so each resize has to.
    placeAddButton();
}

QWidget *StudentDetailScreen::_buildGradesTab()
{
    // Page 0 is the empty text and page 1 the list; _buildBody picks between them by these
    // numbers. The absences tab follows the same order.
    m_gradePages = new QStackedWidget;
    m_gradePages->addWidget(studentEmptyText(QStringLiteral("Nu există note"), QStringLiteral("noGrades")));
    m_gradeList = entryList(QStringLiteral("gradeList"), m_gradeModel, EntryCardDelegate::Kind::Grade);
    // Mouse events of a scroll area arrive at its viewport, so a filter on the view itself would
    // miss the clicks.
    m_gradeList->viewport()->installEventFilter(this);
    m_gradePages->addWidget(m_gradeList);
    return m_gradePages;
}

QWidget *StudentDetailScreen::_buildAbsencesTab()
{
    m_absencePages = new QStackedWidget;
    m_absencePages->addWidget(studentEmptyText(QStringLiteral("Nu există absențe"), QStringLiteral("noAbsences")));
    m_absenceList = entryList(QStringLiteral("absenceList"), m_absenceModel, EntryCardDelegate::Kind::Absence);
    m_absenceList->viewport()->installEventFilter(this);
    m_absencePages->addWidget(m_absenceList);
    return m_absencePages;
}

void StudentDetailScreen::_buildBody()
{
    // Runs ahead of the early returns, so that titles and button are refreshed in the loading and
    // error states too.
    refreshTabs();
    // Loading outranks an error, and either one returns before the models are touched; they keep
    // their earlier rows meanwhile.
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

// Draws the loading state, fetches both lists as one result and then draws the outcome. The lists
// are replaced together or not at all, so the counts and the absence regime come from the same
// load.
QCoro::Task<void> StudentDetailScreen::loadTask()
{
    _isLoading = true;
    _error.reset();
    _buildBody();
    struct Loaded {
        QList<Grade> grades;
        AbsenceSummary absences;
    };
    // The fetch can outlive the screen, so it holds a guarded pointer and its own copy of the
    // student's id instead of reading members through this.
    QPointer<StudentDetailScreen> self(this);
    const qint64 id = student.idEleviSiiir;
    auto request = LatestRequest::guard(this, &m_loads, [self, ctx = &m_ctx, id]() -> QCoro::Task<Loaded> {
        Loaded out;
        // The absences are asked for only once the grades have answered.
        out.grades = co_await Cadre::loadGrades(*ctx, id);
        // The screen may have gone while the grades were awaited. The second request is then
        // skipped and the absences stay at their default.
        if (self)
            out.absences = co_await Cadre::loadAbsences(*ctx, id);
        co_return out;
    });
    auto r = co_await std::move(request);
    // An empty result ends the coroutine with no member touched, not even _isLoading. This test
    // must stay ahead of all access to the screen's state.
    if (!r)
        co_return;
    if (!r->ok()) {
        _error = r->failure; // the lists keep what they held
    } else {
        _grades = std::move(r->value->grades);
        _absences = std::move(r->value->absences.absences);
        _introAbsentOricand = r->value->absences.introAbsentOricand;
    }
    // Must be cleared before _buildBody, which would otherwise draw the loading state again.
    _isLoading = false;
    _buildBody();
}

QCoro::Task<void> StudentDetailScreen::_showAllGrades()
{
    co_await Cadre::showAllGrades(m_ctx, this, m_bar, student, QStringLiteral("Note - ") + student.displayName(),
                                  QStringLiteral("Nu există note înregistrate."));
}

// Common end of all grade and absence writes. A false answer stops here, without reload or success
// text. After a success the lists are fetched again instead of being patched, so ids, order and
// counts come from the server. Deletions pass no dialog, as their confirmation is already
// answered.
void StudentDetailScreen::_afterWrite(const Cadre::WriteOutcome &r, const QString &success, QDialog *dialog)
{
    // Without a session the screen says nothing: the sign-in screen follows.
    if (!DialogSave::answer(dialog, r.noSession ? nullptr : m_bar, r, QStringLiteral("Eroare: ")))
        return;
    _loadData();
    m_bar->showSuccess(success);
}

bool StudentDetailScreen::eventFilter(QObject *o, QEvent *e)
{
    // The null tests matter during construction: the grade list's filter is installed before the
    // absence list is built.
    const bool grades = m_gradeList && o == m_gradeList->viewport();
    const bool absences = m_absenceList && o == m_absenceList->viewport();
    if ((grades || absences) && e->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() != Qt::LeftButton)
            return false;
        QListView *view = grades ? m_gradeList : m_absenceList;
        const QPoint pos = me->position().toPoint();
        const QModelIndex index = view->indexAt(pos);
        // Both the click position and visualRect are in viewport coordinates, so they compare
        // directly, even when the list is scrolled. A release outside the card's button is left to
        // the view.
        if (!index.isValid() || !EntryCardDelegate::buttonRect(view->visualRect(index)).contains(pos))
            return false;
        if (grades)
            showGradeMenu(index.row(), me->globalPosition().toPoint());
        else if (canDeleteAbsence(index.row()))
            _confirmDeleteAbsence(index.row());
        // A release on the button area is consumed even when the absence may not be deleted and
        // nothing opens.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void StudentDetailScreen::showGradeMenu(int row, const QPoint &globalPos)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("gradeMenu"));
    // popup returns at once, so the menu has to live on the heap and delete itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(AppTheme::css(QStringLiteral("QMenu { background: white; border: 1px solid {divider}; padding: 4px; } "
                                                     "QMenu::item { padding: 8px 24px 8px 12px; font-size: 11.5pt; } "
                                                     "QMenu::item:selected { background: {primaryTint}; color: {text}; }")));
    QAction *edit = menu->addAction(Icons::icon(QStringLiteral("pencil"), AppTheme::textBody, 20), QStringLiteral("Editează"));
    edit->setObjectName(QStringLiteral("gradeEdit"));
    QAction *del = menu->addAction(Icons::icon(QStringLiteral("bin"), AppTheme::error, 20), QStringLiteral("Șterge"));
    del->setObjectName(QStringLiteral("gradeDelete"));
    // The actions keep only the row number; the methods they call check its range again and open
    // nothing for a row that no longer exists.
    connect(edit, &QAction::triggered, this, [this, row] { _showEditGradeDialog(row); });
    connect(del, &QAction::triggered, this, [this, row] { _confirmDeleteGrade(row); });
    menu->popup(globalPos);
}

// --- grades ---

QDialog *StudentDetailScreen::_showAddGradeDialog()
{
    auto *d = new GradeDialog(qualifierMode(), subjects, _filteredGradeValues(), this);
    connect(d, &GradeDialog::saveRequested, this, [this, d] {
        // Without both a subject and a value the save is ignored and the dialog stays open.
        if (!d->subject() || !d->value())
            return;
        DialogSave::started(d, d->okButton());
        _addGrade(d, *d->subject(), *d->value(), d->date());
    });
    // open does not block: the dialog is returned while still showing, and the save arrives later
    // through the signal.
    d->open();
    return d;
}

// Arguments are taken by value because the coroutine goes on after its caller has returned. The
// dialog is held by QPointer, which turns null if the dialog is destroyed before the answer comes.
QCoro::Task<void> StudentDetailScreen::_addGrade(QPointer<QDialog> dialog, Subject subject, GradeValue value, QDate date)
{
    Cadre::WriteOp op = [=, this](const CadreApiService &api) -> QCoro::Task<void> {
        co_await api.addGrade(FormatRo::wireDate(date), subject.idDisciplina, student.idEleviSiiir, value.idNota);
    };
    auto request = Cadre::write(m_ctx, this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Notă adăugată cu succes"), dialog);
}

QDialog *StudentDetailScreen::_showEditGradeDialog(int row)
{
    if (row < 0 || row >= _grades.size())
        return nullptr;
    const QList<GradeValue> offered = _filteredGradeValues();
    // With no value to choose from, an edit could not be saved, so no dialog opens.
    if (offered.isEmpty())
        return nullptr;
    // A copy, since a reload may replace _grades while the dialog is open; the save then still
    // goes to the grade that was opened.
    const Grade grade = _grades[row];
    auto *d = new GradeDialog(qualifierMode(), grade, offered, this);
    connect(d, &GradeDialog::saveRequested, this, [this, d, grade] {
        if (!d->value())
            return;
        DialogSave::started(d, d->okButton());
        _updateGrade(d, grade.idNoteCatalog, d->value()->idNota, d->date());
    });
    d->open();
    return d;
}

QCoro::Task<void> StudentDetailScreen::_updateGrade(QPointer<QDialog> dialog, qint64 id, qint64 idNota, QDate date)
{
    Cadre::WriteOp op = [=](const CadreApiService &api) -> QCoro::Task<void> {
        // Only the date and the value travel with the id; an edit does not send a subject.
        co_await api.updateGrade(id, FormatRo::wireDate(date), idNota);
    };
    auto request = Cadre::write(m_ctx, this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Notă actualizată"), dialog);
}

QDialog *StudentDetailScreen::_confirmDeleteGrade(int row)
{
    if (row < 0 || row >= _grades.size())
        return nullptr;
    const Grade g = _grades[row];
    const QString text = QStringLiteral("Ștergeți nota ") + g.nota.value_or(QString()) + QStringLiteral(" de la ")
                         + g.disciplina.value_or(QString()) + u'?';
    // The answer comes later, when the screen may be gone or the rows may have changed. Hence the
    // guarded pointer, and the grade's id instead of its row.
    QPointer<StudentDetailScreen> self(this);
    return Dialogs::ask(this, QStringLiteral("confirmDeleteGrade"), QStringLiteral("Confirmare"), text,
                        QStringLiteral("Șterge"), true, [self, id = g.idNoteCatalog] {
                            if (self)
                                self->_deleteGrade(id);
                        });
}

QCoro::Task<void> StudentDetailScreen::_deleteGrade(qint64 id)
{
    Cadre::WriteOp op = [=](const CadreApiService &api) -> QCoro::Task<void> { co_await api.deleteGrade(id); };
    auto request = Cadre::write(m_ctx, this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Notă ștearsă"));
}

// --- absences ---

QDialog *StudentDetailScreen::_showAddAbsenceDialog()
{
    // The regime of the last successful load; today-only until one ended.
    auto *d = new AbsenceDialog(_introAbsentOricand, subjects, this);
    connect(d, &AbsenceDialog::saveRequested, this, [this, d] {
        if (!d->subject())
            return;
        DialogSave::started(d, d->okButton());
        // The dialog's date counts only in the any-day regime. Otherwise no date is passed on, and
        // _addAbsence sends the request with an empty one instead of filling in today's.
        _addAbsence(d, *d->subject(), d->anyDay() ? std::optional<QDate>(d->date()) : std::nullopt);
    });
    d->open();
    return d;
}

QCoro::Task<void> StudentDetailScreen::_addAbsence(QPointer<QDialog> dialog, Subject subject, std::optional<QDate> date)
{
    std::optional<QString> wire;
    if (date)
        wire = FormatRo::wireDate(*date);
    Cadre::WriteOp op = [=, this](const CadreApiService &api) -> QCoro::Task<void> {
        co_await api.addAbsence(wire, subject.idDisciplina, student.idEleviSiiir);
    };
    auto request = Cadre::write(m_ctx, this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Absență adăugată"), dialog);
}

QDialog *StudentDetailScreen::_confirmDeleteAbsence(int row)
{
    // Repeats the test made in eventFilter, so that a direct call is held to the same rule; it
    // also covers the range for the read below.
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
    Cadre::WriteOp op = [=](const CadreApiService &api) -> QCoro::Task<void> { co_await api.deleteAbsence(id); };
    auto request = Cadre::write(m_ctx, this, std::move(op));
    const auto r = co_await std::move(request);
    if (r)
        _afterWrite(*r, QStringLiteral("Absență ștearsă"));
}
