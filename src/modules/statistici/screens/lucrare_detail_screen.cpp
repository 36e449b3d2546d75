// See lucrare_detail_screen.h. The view's current cell plays the focused
// cell: moving it opens that cell's editor, and every row change goes
// through _selectRowSafe, which sends the worksheet before the new row is
// taken. Writes never overtake one another: they go through LucrareSalvare.
#include "modules/statistici/screens/lucrare_detail_screen.h"

#include "core/clock.h"
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/statistici/lucrare.h"
#include "modules/statistici/lucrare_salvare.h"
#include "modules/statistici/screens/lucrare_grid.h"
#include "modules/statistici/screens/lucrare_strip.h"
#include "modules/statistici/situatii_statistice.h"
#include "modules/statistici/statistici_api.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/help_dialog.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/table_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QDialog>
#include <QDir>
#include <QEasingCurve>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Lucrare;

// --- the floating note ---

LucrareNota::LucrareNota(QWidget *parent)
    : QFrame(parent)
    , m_text(plainLabel(QString(), QStringLiteral("color: white;"), QStringLiteral("lucrareNotaText")))
    , m_ok(new QPushButton(QStringLiteral("OK")))
    , m_timer(new QTimer(this))
{
    // The style sheet's frame rule finds the note by this name; renaming it here alone would lose
    // the background.
    setObjectName(QStringLiteral("lucrareNota"));
    setStyleSheet(AppTheme::css(QStringLiteral("QFrame#lucrareNota { background: {darkRed}; border-radius: 6px; }"
                                               "QPushButton { color: white; background: transparent; border: 1px solid white;"
                                               " border-radius: 4px; padding: 2px 12px; font-weight: bold; }")));
    auto *h = Layouts::hbox(this, {12, 8, 12, 8});
    auto *icon = Icons::label(QStringLiteral("error"), Qt::white, 18);
    h->addWidget(icon);
    m_text->setWordWrap(true);
    h->addWidget(m_text, 1);
    m_ok->setObjectName(QStringLiteral("lucrareNotaOk"));
    // Without a focus policy, clicking OK does not take the keyboard focus away from the cell
    // being edited.
    m_ok->setFocusPolicy(Qt::NoFocus);
    // The action is copied before the note hides, because ascunde() clears m_action. Hiding first
    // also means that an action which shows a new note is not undone afterwards.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        auto action = m_action;
        ascunde();
        if (action)
            action();
    });
    h->addWidget(m_ok);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &LucrareNota::ascunde);
    // The note follows its parent's size through eventFilter(), so it must be given a parent
    // widget; a null one would crash here.
    parent->installEventFilter(this);
    hide();
}

// A new note replaces the one on show, both text and action, and starts the five seconds again.
// Without an action the OK button is hidden and the note simply times out.
void LucrareNota::arata(const QString &text, std::function<void()> ok)
{
    m_text->setText(text);
    m_action = std::move(ok);
    m_ok->setVisible(m_action != nullptr);
    place();
    show();
    raise();
    m_timer->start(5000);
}

// Used by the OK button, the timer and the closing of the screen. Clearing the action also
// releases whatever it had captured.
void LucrareNota::ascunde()
{
    m_timer->stop();
    m_action = nullptr;
    hide();
}

// A hidden note reads as empty, although its label still holds the last text.
QString LucrareNota::text() const { return isVisible() ? m_text->text() : QString(); }
bool LucrareNota::hasAction() const { return isVisible() && m_ok->isVisible(); }

// Centres the note near the parent's bottom edge. In an 800-pixel parent the width is 620 and x is
// 90; in a 500-pixel one the width is 476 and x is 12.
void LucrareNota::place()
{
    QWidget *p = parentWidget();
    const int w = qMin(620, p->width() - 24);
    // The width is fixed before adjustSize(), because the height of the wrapped text depends on
    // it, and the vertical position below needs that height.
    setFixedWidth(w);
    adjustSize();
    move((p->width() - w) / 2, p->height() - height() - 70);
}

// Only watches the parent: the event is passed on, so the parent still handles its own resize.
bool LucrareNota::eventFilter(QObject *o, QEvent *e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(o, e);
}

// --- the screen ---

namespace {
// A null role leaves the button with the default look.
QPushButton *barButton(const QString &name, const QString &icon, const QString &text, const char *role)
{
    auto *b = new QPushButton(Icons::icon(icon, Qt::white, 18), text);
    b->setObjectName(name);
    b->setMinimumHeight(36);
    if (role)
        AppTheme::setRole(b, role);
    return b;
}
// The one button that closes a dialog, at its right.
void closingButton(QDialog *d, QVBoxLayout *v, const QString &name, const QString &text)
{
    auto *ok = new QPushButton(text);
    ok->setObjectName(name);
    // As the default button it also answers Enter, so the dialog can be closed from the keyboard.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(ok);
    v->addLayout(h);
}
} // namespace

LucrareDetailScreen::LucrareDetailScreen(AppContext &ctx, RouteArgs::Lucrare args, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_args(std::move(args))
    , m_model(new LucrareModel(m_args.readonly, this))
{
    if (const auto &s = m_ctx.auth().session())
        m_idUnitate = s->idUnitate;
    // refresh() reads the save queue without a null check, so the queue must exist before the
    // first refresh. Each changed() from it redraws the status row and the save button.
    m_salvare = new LucrareSalvare(m_ctx.api(), m_args.id, m_idUnitate, this);
    connect(m_salvare, &LucrareSalvare::changed, this, [this] { refresh(); });

    QVBoxLayout *root = screenRoot(this, QStringLiteral("lucrareDetailScreen"));
    root->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Lucrare — ") + m_args.titlu));
    HelpDialog::setPage(this, QStringLiteral("assets/help/lucrari.md"), QStringLiteral("Ghid: Lucrări"));

    // The pages are addressed by number in refresh(): 0 is the spinner, 1 the error and 2 the
    // worksheet. Keep the order of the addWidget() calls.
    m_stack = new QStackedWidget;
    m_stack->addWidget(spinnerPage());
    m_errorLabel = errorStateLabel(QStringLiteral("lucrareEroareIncarcare"));
    m_stack->addWidget(m_errorLabel);

    auto *page = new QWidget;
    auto *pv = Layouts::vbox(page, {10, 6, 10, 0}, 6);
    if (m_args.readonly) {
        auto *strip = new QFrame;
        QHBoxLayout *sh = LucrareStrip::dress(strip, QStringLiteral("lucrareBlocata"), QStringLiteral("warning"),
                                              QStringLiteral("lock"), QMargins(10, 6, 10, 6));
        sh->addWidget(plainLabel(QStringLiteral("Lucrare blocată — vizualizare doar citire"),
                                 QStringLiteral("color: white; font-weight: bold;")),
                      1);
        pv->addWidget(strip);
    }

    auto *statusRow = new QHBoxLayout;
    m_status = plainLabel(QString(), QString(), QStringLiteral("lucrareStatus"));
    AppTheme::setRole(m_status, "hintText");
    statusRow->addWidget(m_status);
    m_autoSpin = new Spinner(14);
    statusRow->addWidget(m_autoSpin);
    m_autoSave = plainLabel(QStringLiteral("salvare automată..."), QString(), QStringLiteral("lucrareSalvareAuto"));
    AppTheme::setRole(m_autoSave, "hintText");
    statusRow->addWidget(m_autoSave);
    m_nesalvat = plainLabel(QStringLiteral("nesalvat"), QString(), QStringLiteral("lucrareNesalvat"));
    AppTheme::setRole(m_nesalvat, "errorText");
    m_nesalvat->setToolTip(QStringLiteral("Ultima salvare automată a eșuat; datele se trimit din nou la următoarea salvare."));
    statusRow->addWidget(m_nesalvat);
    statusRow->addStretch();
    if (!m_args.readonly) {
        QLabel *hint = plainLabel(QStringLiteral("↑↓ = navigare rânduri  •  Tab / Enter = câmpul următor"), QString(),
                                  QStringLiteral("lucrareIndiciu"));
        AppTheme::setRole(hint, "hintText");
        statusRow->addWidget(hint);
    }
    pv->addLayout(statusRow);

    m_banner = new QFrame;
    m_banner->setObjectName(QStringLiteral("lucrareContext"));
    m_banner->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#lucrareContext { background: {primaryTint}; border-radius: 6px; }")));
    // refreshBanner() casts this layout back to QHBoxLayout to add its stretch, so the type must
    // stay the same.
    new QHBoxLayout(m_banner);
    m_banner->layout()->setContentsMargins(10, 4, 10, 4);
    pv->addWidget(m_banner);

    // Page 0 is the notice for a worksheet without columns, page 1 the grid; refresh() picks
    // between them by these numbers.
    m_gridStack = new QStackedWidget;
    QLabel *none = plainLabel(QStringLiteral("Nicio coloană configurată."), QString(), QStringLiteral("lucrareFaraColoane"));
    AppTheme::setRole(none, "emptyState");
    none->setAlignment(Qt::AlignCenter);
    m_gridStack->addWidget(none);
    m_grid = new LucrareGridView;
    m_grid->setModel(m_model);
    m_delegate = new LucrareDelegate(m_model, m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setStyleSheet(AppTheme::css(QStringLiteral("QHeaderView::section { background: {primary}; color: white; font-weight: bold;"
                                                       " border: none; border-right: 1px solid {primaryDark}; padding: 2px; }")));
    m_delegate->onSubmit = [this](QWidget *editor, const QModelIndex &i) { cellSubmitted(editor, i); };
    m_delegate->onBadLeave = [this](const QModelIndex &i, const QString &m) { badLeave(i, m); };
    // The view and the open cell editor share one handler, so the up and down arrows change rows
    // whether or not a cell is being edited.
    m_grid->onKey = [this](QKeyEvent *e) { return _handleGridKey(e); };
    m_delegate->onArrow = [this](QKeyEvent *e) { return _handleGridKey(e); };
    // The calendar opens only when the open editor is a date editor and belongs to the tapped
    // cell; an editor still open elsewhere is left alone.
    m_grid->onDateTap = [this](const QModelIndex &i) {
        if (auto *d = qobject_cast<LucrareDateEditor *>(m_delegate->current()); d && m_delegate->currentIndex() == i)
            d->pickDate();
    };
    // Runs for keyboard, mouse and program moves alike. A column that cannot be focused does not
    // replace m_col, so a tap on the leading column keeps the column that later arrow moves aim
    // at.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (!i.isValid())
            return;
        // The tap of a cell: its column is remembered, its row taken.
        if (m_model->focusable(LucrareModel::col(i)))
            m_col = LucrareModel::col(i);
        _selectRowSafe(i.row());
    });
    // An edit can come from a row that is not selected yet, so the row is taken as well, and the
    // banner shows the new value.
    connect(m_model, &LucrareModel::edited, this, [this](int row) {
        _selectRowSafe(row);
        refreshBanner();
    });
    m_gridStack->addWidget(m_grid);
    pv->addWidget(m_gridStack, 1);
    m_stack->addWidget(page);
    root->addWidget(m_stack, 1);

    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("lucrareBara"));
    // Five buttons must fit an 800-pixel window.
    bar->setStyleSheet(QStringLiteral("QFrame#lucrareBara QPushButton { min-width: 0; padding: 0 12px; }"));
    auto *bl = Layouts::hbox(bar, {10, 6, 10, 10});
    if (!m_args.readonly) {
        m_add = barButton(QStringLiteral("lucrareAdaug"), QStringLiteral("lucrarePlus"), QStringLiteral("Adaug"), "success");
        connect(m_add, &QPushButton::clicked, this, [this] { _adaugaRand(); });
        bl->addWidget(m_add);
        m_delete = barButton(QStringLiteral("lucrareSterg"), QStringLiteral("lucrareCos"), QStringLiteral("Șterg"), "danger");
        connect(m_delete, &QPushButton::clicked, this, [this] { _stergeRand(); });
        bl->addWidget(m_delete);
    }
    QPushButton *exp = barButton(QStringLiteral("lucrareExport"), QStringLiteral("table"), QStringLiteral("Export XLS"), nullptr);
    exp->setIcon(Icons::icon(QStringLiteral("table"), Qt::white, 18));
    connect(exp, &QPushButton::clicked, this, [this] { _exportXls(); });
    bl->addWidget(exp);
    bl->addStretch();
    if (!m_args.readonly) {
        m_saveStack = new QStackedWidget;
        QPushButton *save = barButton(QStringLiteral("lucrareSalvare"), QStringLiteral("save"),
                                      QStringLiteral("Salvare și Ieșire"), nullptr);
        connect(save, &QPushButton::clicked, this, [this] { _salvareSiIesire(); });
        // Page 0 is the save button and page 1 the waiting notice; refresh() switches them while a
        // write is running.
        m_saveStack->addWidget(save);
        auto *busy = new QWidget;
        auto *bh = Layouts::hbox(busy, {8, 0, 8, 0});
        bh->addWidget(new Spinner(16));
        bh->addWidget(plainLabel(QStringLiteral("Se salvează..."), QString(), QStringLiteral("lucrareSeSalveaza")));
        m_saveStack->addWidget(busy);
        // A fixed size keeps the bar still when the two pages are swapped.
        m_saveStack->setFixedSize(save->sizeHint().expandedTo(QSize(180, 36)));
        bl->addWidget(m_saveStack);
    }
    QPushButton *exit = barButton(QStringLiteral("lucrareIesire"), QStringLiteral("close"),
                                  m_args.readonly ? QStringLiteral("Închide") : QStringLiteral("Ieșire"), "danger");
    connect(exit, &QPushButton::clicked, this, [this] { _iesire(); });
    bl->addWidget(exit);
    root->addWidget(bar);

    m_nota = new LucrareNota(this);
    refresh();
    // Loading starts last because _load() calls refresh() at once and may show an error straight
    // away; both need the widgets made above.
    _load();
}

LucrareDetailScreen::~LucrareDetailScreen() = default;

// Loads in three steps, each waiting for the one before: the structure gives the columns, the
// columns tell which value lists to ask for, and then the rows are fetched. The results gather in
// a local Loaded and reach the model together, so a failure halfway leaves the model as it was.
QCoro::Task<void> LucrareDetailScreen::_load()
{
    m_loading = true;
    m_error.clear();
    refresh();
    if (m_args.id < 1) {
        // A worksheet id that is no positive number names no worksheet: nothing is asked or saved.
        m_loading = false;
        m_error = QStringLiteral("Lucrarea cerută nu există (identificator nevalid).");
        refresh();
        _showError(QStringLiteral("Eroare la încărcare"), m_error);
        co_return;
    }
    ApiService *api = &m_ctx.api();
    const qint64 id = m_args.id;
    const qint64 unit = m_idUnitate;
    struct Loaded {
        QList<Coloana> coloane;
        QHash<qint64, QStringList> liste;
        QList<json::object> randuri;
    };
    auto request = LatestRequest::guard(this, &m_loads, [api, id, unit]() -> QCoro::Task<Loaded> {
        Loaded l;
        auto structura = Statistici::Api(*api).lucrareStructura(id);
        json::object s = co_await std::move(structura);
        l.coloane = coloane(s);
        // One list after the other, each id once, in column order.
        for (const qint64 lista : listeDeCerut(l.coloane)) {
            auto valori = Statistici::Api(*api).listele(lista);
            QStringList t = co_await std::move(valori);
            l.liste.insert(lista, std::move(t));
        }
        auto date = Statistici::Api(*api).lucrareDate(id, unit);
        json::array rows = co_await std::move(date);
        l.randuri.reserve(qsizetype(rows.size()));
        // Entries that are not JSON objects are dropped, so the number of rows may be smaller than
        // the number of entries received.
        for (const json::value &v : rows) {
            if (const json::object *o = v.if_object())
                l.randuri.append(copiazaRand(*o));
        }
        co_return l;
    });
    auto r = co_await std::move(request);
    // With an empty result the method stops without touching a member, since the screen may no
    // longer exist.
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_error = r->failure;
        refresh();
        _showError(QStringLiteral("Eroare la încărcare"), m_error);
        co_return;
    }
    // The data goes in first: column widths can be set only for columns the grid already has.
    m_model->setData(std::move(r->value->coloane), std::move(r->value->liste), std::move(r->value->randuri));
    // Grid column 0 comes before the worksheet's own columns, so worksheet column c is grid column
    // c + 1 here and in the focus code below.
    m_grid->setColumnWidth(0, 46);
    for (int c = 0; c < m_model->coloane().size(); ++c)
        m_grid->setColumnWidth(c + 1, m_model->coloane()[c].esteLista() ? 160 : 140);
    // What was received counts as sent: leaving untouched asks nothing.
    m_model->sync();
    m_sentRevision = m_model->revision();
    refresh();
}

// Brings the model's rows up to date before building the request body. Both kinds of save take
// their rows from here, so they send the same form.
json::array LucrareDetailScreen::snapshot()
{
    m_model->sync();
    return corpRanduri(m_model->randuri());
}

// Two signs are needed. _autoSaveRow() moves m_sentRevision when a write is queued, not when the
// server takes it, so a failed write shows only in nesalvat(). An edit made since then shows as a
// different revision: with 7 sent and 8 now, there are changes. While loading, after a load error,
// in a read-only worksheet or once closing, the answer is no.
bool LucrareDetailScreen::hasUnsavedChanges() const
{
    if (m_args.readonly || m_loading || !m_error.isEmpty() || m_closing)
        return false;
    return m_salvare->nesalvat() || m_model->revision() != m_sentRevision;
}

// Takes a row in the next turn of the event loop and checks everything again there, because rows
// may have been deleted meanwhile. If the current cell passes quickly through rows 3 and 4, the
// request for 3 finds the grid already on 4 and gives up, so one write is queued instead of two.
void LucrareDetailScreen::_selectRowSafe(int row)
{
    QPointer<LucrareDetailScreen> self(this);
    // After the current frame: a cell's change never reselects while the grid draws.
    QTimer::singleShot(0, this, [self, row] {
        if (!self || row < 0 || row >= self->m_model->rows() || self->m_model->selected() == row)
            return;
        // A row the keyboard or a later click has left already is no longer asked for.
        if (self->m_grid->currentIndex().isValid() && self->m_grid->currentIndex().row() != row)
            return;
        // The worksheet is queued before the selection moves, so the row being left is sent with
        // its latest values.
        self->_autoSaveRow();
        self->select(row);
    });
}

// Changes the model's selected row and the texts that depend on it. It does not move the grid's
// current cell; callers that need that do it themselves.
void LucrareDetailScreen::select(std::optional<int> row)
{
    m_model->setSelected(row);
    refresh();
}

// Returns true only when the row was changed. With 5 rows and none selected, Down goes to row 0
// and Up to row 4; from row 4, Down gives 5, which is out of range, so the answer is false. Ctrl
// and Alt combinations are left alone.
bool LucrareDetailScreen::_handleGridKey(QKeyEvent *e)
{
    const int n = m_model->rows();
    if (n == 0 || (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down) || e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    const std::optional<int> sel = m_model->selected();
    int target = -1;
    if (e->key() == Qt::Key_Down)
        target = sel ? *sel + 1 : 0;
    else
        target = sel ? *sel - 1 : n - 1;
    if (target < 0 || target >= n)
        return false;
    _autoSaveRow();
    // The row is selected before the focus moves. The currentChanged() that follows then finds it
    // already selected, and _selectRowSafe() queues no second write.
    select(target);
    _moveFocusToRowCol(target, m_col);
    return true;
}

// Looks for an editable column from col to the right, then from the left edge. If only columns 1
// and 3 can be focused, col 2 leads to 3 and col 4 wraps to 1. With no such column the grid stands
// on its leading column.
void LucrareDetailScreen::_moveFocusToRowCol(int row, int col)
{
    if (row < 0 || row >= m_model->rows())
        return;
    const int cols = int(m_model->coloane().size());
    int target = -1;
    for (int c = qMax(col, 0); c < cols && target < 0; ++c)
        target = m_model->focusable(c) ? c : -1;
    for (int c = 0; c < cols && target < 0; ++c)
        target = m_model->focusable(c) ? c : -1;
    if (target < 0) {
        m_grid->setCurrentIndex(m_model->index(row, 0));
        m_grid->setFocus();
        return;
    }
    // The focus goes to the grid before the current cell moves. Moving the cell opens its editor,
    // and focusing the grid afterwards would draw the focus away from it.
    m_grid->setFocus();
    m_grid->setCurrentIndex(m_model->index(row, target + 1));
}

// Goes to the next editable cell of the row, otherwise to the first one of the next row. With
// columns 0 and 2 editable, column 0 leads to 2, and 2 leads to column 0 one row down. Only the
// change of row queues a write.
void LucrareDetailScreen::_moveToNextCell(int row, int col)
{
    const int cols = int(m_model->coloane().size());
    for (int c = col + 1; c < cols; ++c) {
        if (m_model->focusable(c)) {
            // m_col is updated together with the cell, so a following arrow key stays in the
            // column reached here.
            m_col = c;
            m_grid->setCurrentIndex(m_model->index(row, c + 1));
            return;
        }
    }
    if (row + 1 >= m_model->rows()) {
        // The last row's last editable cell: the grid takes the focus, nothing is sent.
        if (QWidget *ed = m_delegate->current())
            Q_EMIT m_delegate->closeEditor(ed, QAbstractItemDelegate::NoHint);
        m_grid->setFocus();
        return;
    }
    _autoSaveRow();
    select(row + 1);
    for (int c = 0; c < cols; ++c) {
        if (m_model->focusable(c)) {
            m_col = c;
            m_grid->setCurrentIndex(m_model->index(row + 1, c + 1));
            return;
        }
    }
    // A worksheet without editable columns still moves down a row, standing on the leading column.
    m_grid->setCurrentIndex(m_model->index(row + 1, 0));
    m_grid->setFocus();
}

// Checks a text cell before its value reaches the model; other kinds of editor are committed
// without this check. On an error the method ends early, so neither the value nor the focus moves.
void LucrareDetailScreen::cellSubmitted(QWidget *editor, const QModelIndex &i)
{
    if (auto *t = qobject_cast<LucrareTextEditor *>(editor)) {
        const std::optional<QString> err = t->verifica();
        // Called with an empty result too, which clears an error left from an earlier try.
        m_model->setEroare(i.row(), LucrareModel::col(i), err);
        if (err) {
            // The focus stays in the cell, with the rule said.
            m_nota->arata(mesajCelula(i.row() + 1, m_model->coloane()[LucrareModel::col(i)].nume, *err), nullptr);
            return;
        }
    }
    // The value is committed before moving on, so a write queued by a change of row already
    // includes it.
    Q_EMIT m_delegate->commitData(editor);
    _moveToNextCell(i.row(), LucrareModel::col(i));
}

// Brings the user back to a cell that was left with a bad value. The return waits for the event
// loop, so the focus change under way can finish first, and m_guard keeps the moves made here from
// starting another return.
void LucrareDetailScreen::badLeave(const QModelIndex &i, const QString &mesaj)
{
    if (m_guard || m_closing)
        return;
    m_guard = true;
    // A persistent index follows its cell when rows are added or removed, where a plain one could
    // point at another row by the time the timer fires.
    const QPersistentModelIndex pi(i);
    const QString text = mesajCelula(i.row() + 1, m_model->coloane()[LucrareModel::col(i)].nume, mesaj);
    QPointer<LucrareDetailScreen> self(this);
    QTimer::singleShot(0, this, [self, pi, text] {
        if (!self)
            return;
        if (pi.isValid()) {
            // The same function returns to the cell now and again when OK is pressed in the note.
            // It tests the screen and the index each time, because the note stays up for seconds
            // and the row may be deleted meanwhile.
            auto back = [self, pi] {
                if (self && pi.isValid()) {
                    self->m_grid->setFocus();
                    self->m_grid->setCurrentIndex(pi);
                    self->m_grid->edit(pi);
                }
            };
            back();
            self->m_nota->arata(text, back);
        }
        // The guard is lifted a little later, after the focus events caused by the return. It
        // stands outside the test above, so it is lifted even when the cell is gone.
        QTimer::singleShot(150, self, [self] {
            if (self)
                self->m_guard = false;
        });
    });
}

// Queues the whole worksheet, not just one row. Nothing is queued in a read-only or empty
// worksheet, nor once the final save has begun, whose snapshot must be the last one.
void LucrareDetailScreen::_autoSaveRow()
{
    if (m_args.readonly || m_salvare->finalRunning() || m_saving || m_model->rows() == 0)
        return;
    m_sentRevision = m_model->revision();
    m_salvare->autoSave(snapshot());
}

void LucrareDetailScreen::_adaugaRand()
{
    if (m_args.readonly)
        return;
    // Pending values are brought into the rows before the list of rows changes.
    m_model->sync();
    const int r = m_model->adaugaRand();
    // Selecting the new row at once means that the later focus move finds it already taken and
    // queues no write.
    select(r);
    QPointer<LucrareDetailScreen> self(this);
    // The scroll bar's maximum grows only after the grid has laid out the new row, so the scroll
    // waits for the next turn of the event loop.
    QTimer::singleShot(0, this, [self, r] {
        if (!self)
            return;
        QScrollBar *sb = self->m_grid->verticalScrollBar();
        // The animation belongs to the scroll bar and deletes itself when it ends, so it cannot
        // outlive the bar it moves.
        auto *anim = new QPropertyAnimation(sb, "value", sb);
        anim->setDuration(220);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setStartValue(sb->value());
        anim->setEndValue(sb->maximum());
        anim->start(QAbstractAnimation::DeleteWhenStopped);
        self->_moveFocusToRowCol(r, 0);
    });
}

// Deletes the selected row and selects the one that takes its place. Nothing is queued here; the
// change leaves with the next save.
void LucrareDetailScreen::_stergeRand()
{
    const std::optional<int> sel = m_model->selected();
    if (m_args.readonly || !sel || *sel < 0 || *sel >= m_model->rows())
        return;
    // The open editor is closed without committing, since its index may be in the row about to go.
    if (QWidget *ed = m_delegate->current())
        Q_EMIT m_delegate->closeEditor(ed, QAbstractItemDelegate::NoHint);
    const int row = *sel;
    // The selection stays put, so no row change (and no auto-save) follows.
    m_model->setSelected(std::nullopt);
    m_grid->selectionModel()->blockSignals(true);
    m_model->stergeRand(row);
    const int n = m_model->rows();
    // The same position is kept where possible. Deleting row 1 of 5 selects the row that moved up
    // to 1; deleting the last, row 4, leaves 4 rows, and min(4, 3) selects row 3. With no rows
    // left there is no selection.
    select(n == 0 ? std::nullopt : std::optional<int>(qMin(row, n - 1)));
    if (n > 0)
        m_grid->setCurrentIndex(m_model->index(qMin(row, n - 1), 0));
    m_grid->selectionModel()->blockSignals(false);
    m_grid->setFocus();
}

// Commits, checks, then sends, and closes the screen only after the server has taken the final
// save. If the check or the save fails, the screen stays open with the data in place.
void LucrareDetailScreen::_salvareSiIesire()
{
    if (m_args.readonly) {
        inchide();
        return;
    }
    if (m_saving || m_loading || !m_error.isEmpty())
        return;
    // The cell still being edited is committed first; otherwise its new value would be missing
    // from both the check and the snapshot.
    if (QWidget *ed = m_delegate->current())
        Q_EMIT m_delegate->commitData(ed);
    m_model->sync();
    const QStringList probleme = validateAll(m_model->coloane(), m_model->randuri());
    if (!probleme.isEmpty()) {
        _showValidationErrors(probleme);
        return;
    }
    // Set before finalSave(), which emits changed() at once and so runs refresh(). It also makes a
    // second press return early and holds back auto-saves.
    m_saving = true;
    const quint64 revision = m_model->revision();
    // The callback runs after the server's answer, so it tests the screen before using it.
    QPointer<LucrareDetailScreen> self(this);
    m_salvare->finalSave(snapshot(), [self, revision](std::optional<QString> failure) {
        if (!self)
            return;
        self->m_saving = false;
        if (failure) {
            // The queue still counts as busy while this callback runs, so the save button comes
            // back with the changed() that pump() emits when it ends.
            self->refresh();
            self->_showError(QStringLiteral("Eroare la salvare"), *failure);
            return;
        }
        self->m_sentRevision = revision;
        self->inchide();
    });
    refresh();
}

// Leaves at once when nothing is waiting to be sent; otherwise it asks. Closing the dialog without
// a choice has the same effect as staying.
void LucrareDetailScreen::_iesire()
{
    if (!hasUnsavedChanges()) {
        inchide();
        return;
    }
    // Changes not sent yet: save them, drop them, or stay.
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("lucrareIesireIntrebare"));
    Dialogs::style(d, 440);
    auto *v = new QVBoxLayout(d);
    v->addWidget(Dialogs::title(QStringLiteral("error"), AppTheme::warning, QStringLiteral("Modificări nesalvate")));
    QLabel *t = plainLabel(QStringLiteral("Unele modificări nu au fost încă trimise serverului. Ce doriți să faceți?"));
    t->setWordWrap(true);
    v->addWidget(t);
    auto *h = new QHBoxLayout;
    h->addStretch();
    const QStringList labels{QStringLiteral("Salvez și ies"), QStringLiteral("Ies fără salvare"), QStringLiteral("Rămân")};
    QList<QPushButton *> buttons;
    for (int k = 0; k < labels.size(); ++k) {
        auto *b = new QPushButton(labels[k]);
        b->setObjectName(QStringLiteral("lucrareIesire%1").arg(k));
        if (k == 1)
            AppTheme::setRole(b, "textDanger");
        // The results start at 1 because QDialog uses 0 for a dialog that was dismissed; the
        // choice read below counts the buttons from 0.
        connect(b, &QPushButton::clicked, d, [d, k] { d->done(1 + k); });
        h->addWidget(b);
        buttons << b;
    }
    // Staying is the default, so pressing Enter by habit loses nothing.
    buttons[2]->setDefault(true);
    v->addLayout(h);
    const std::optional<int> choice = Dialogs::chooseDialog(d);
    // This dialog has no delete-on-close attribute, so it is deleted here once the choice has been
    // read.
    delete d;
    // Choosing to save goes through the same checks as the save button, so the screen can still
    // stay open on invalid data.
    if (choice == 0)
        _salvareSiIesire();
    else if (choice == 1)
        inchide();
}

// m_closing is set before the route changes: hasUnsavedChanges() then answers no, and badLeave()
// ignores the cell that loses focus as the screen goes away.
void LucrareDetailScreen::inchide()
{
    m_closing = true;
    m_nota->ascunde();
    Router *r = Router::instance();
    // When there is no earlier page to return to, the menu is opened instead.
    if (r->canPop())
        r->pop();
    else
        r->go(QStringLiteral("/meniu"));
}

// Lists the problems without blocking: open() returns at once, and the dialog deletes itself when
// closed.
void LucrareDetailScreen::_showValidationErrors(const QStringList &probleme)
{
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("lucrareProbleme"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(d, 460);
    auto *v = new QVBoxLayout(d);
    v->addWidget(Dialogs::title(QStringLiteral("error"), AppTheme::warning, QStringLiteral("Date invalide — salvarea este blocată")));
    v->addWidget(plainLabel(FormatRo::count(qint64(probleme.size()), QStringLiteral("câmp de corectat"), QStringLiteral("câmpuri de corectat")) + u':',
                            QString(), QStringLiteral("lucrareProblemeNumar")));
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("lucrareProblemeLista"));
    list->setMaximumWidth(500);
    list->setMinimumWidth(440);
    list->setWordWrap(true);
    // Thousands of lines stay quick when they all take the first one's height.
    list->setUniformItemSizes(probleme.size() > 2000);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QIcon icon = Icons::icon(QStringLiteral("error"), AppTheme::error, 14);
    for (const QString &p : probleme)
        new QListWidgetItem(icon, p, list);
    // The lines can be copied: Ctrl+C takes the selected ones.
    auto *copy = new QShortcut(QKeySequence::Copy, list);
    // The shortcut works only while the list has the focus, so copying elsewhere in the window is
    // unaffected.
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, list, [list] {
        QStringList out;
        for (QListWidgetItem *it : list->selectedItems())
            out << it->text();
        QGuiApplication::clipboard()->setText(out.join(u'\n'));
    });
    v->addWidget(list, 1);
    closingButton(d, v, QStringLiteral("lucrareProblemeOk"), QStringLiteral("Înțeles — corectez datele"));
    d->resize(500, 420);
    d->open();
}

void LucrareDetailScreen::_showError(const QString &title, const QString &details)
{
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("lucrareEroare"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(d, 440);
    auto *v = new QVBoxLayout(d);
    QWidget *t = Dialogs::title(QStringLiteral("error"), AppTheme::error, title);
    t->setObjectName(QStringLiteral("lucrareEroareTitlu"));
    t->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { color: {error}; }")));
    v->addWidget(t);
    // A read-only plain text field shows the details literally, without reading them as markup,
    // and lets the user select and copy them. Long text scrolls inside the limited height.
    auto *text = new QPlainTextEdit(details);
    text->setObjectName(QStringLiteral("lucrareEroareText"));
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setMaximumHeight(180);
    v->addWidget(text);
    closingButton(d, v, QStringLiteral("lucrareEroareOk"), QStringLiteral("OK"));
    d->setWindowTitle(title);
    d->open();
}

// Writes the worksheet as an Excel file and opens it. Unlike the final save, it does not validate
// the cells, so a worksheet with errors can still be exported.
QCoro::Task<void> LucrareDetailScreen::_exportXls()
{
    QPointer<LucrareDetailScreen> self(this);
    // The open cell's value is committed and the rows synchronised, so the file holds what the
    // user sees.
    if (QWidget *ed = m_delegate->current())
        Q_EMIT m_delegate->commitData(ed);
    m_model->sync();
    // The path is declared outside the try block because the opening step after it needs it.
    QString path;
    try {
        const QByteArray bytes = workbook(m_model->coloane(), m_model->randuri());
        if (bytes.isEmpty())
            co_return;
        const QString name = numeFisier(m_args.titlu, Clock::now());
        const QString docs = StandardFolders::documents();
        // The dialog starts in the documents folder only if that folder exists; otherwise it is
        // given the bare file name.
        const QString start = !docs.isEmpty() && QFileInfo(docs).isDir() ? QDir(docs).filePath(name) : name;
        std::optional<QString> chosen;
        // No screen to show the dialog on: the file goes to the first usable folder.
        if (QGuiApplication::screens().isEmpty())
            chosen = fallbackSavePath(name);
        else
            chosen = Dialogs::saveAs(this, QStringLiteral("Salvează fișierul Excel"), start, QStringLiteral("Excel (*.xlsx)"));
        // The save dialog lets other events run, so the screen may have closed meanwhile; a
        // cancelled dialog ends the export quietly.
        if (!self || !chosen)
            co_return;
        path = Statistici::xlsxPath(*chosen);
        // Students' CNPs and IBANs: the user's alone, wherever it is saved.
        QString reason;
        // A failed write is thrown as an exception, so it reaches the user through the same
        // handler as a failure to build the workbook.
        if (!PrivateFiles::writeFile(path, bytes, &reason))
            throw std::runtime_error(
                QStringLiteral("Fișierul „%1” nu a putut fi scris: %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
    } catch (const std::exception &e) {
        if (self)
            _showError(QStringLiteral("Eroare export XLS"), QString::fromUtf8(e.what()));
        co_return;
    }
    auto opened = Desktop::openWithDefaultOutcome(path);
    const Desktop::OpenOutcome o = co_await std::move(opened);
    // A failure to open the file is reported separately and names the path, because the file has
    // been saved by then. When no error text is given, the exit code stands in for it.
    if (self && !o.ok)
        _showError(QStringLiteral("Eroare export XLS"),
                   QStringLiteral("Fișierul a fost salvat în „%1”, dar nu a putut fi deschis: %2")
                       .arg(QDir::toNativeSeparators(path),
                            o.error.isEmpty() ? QStringLiteral("codul de ieșire ") + QString::number(o.exitCode) : o.error));
}

// Sets the pages, labels and buttons from the current state alone, so it may be called after any
// change and in any order. The save queue calls it through changed().
void LucrareDetailScreen::refresh()
{
    // Loading comes before an error, and an error before the worksheet, so a retry would show the
    // spinner even if an old error were still stored.
    m_stack->setCurrentIndex(m_loading ? 0 : !m_error.isEmpty() ? 1 : 2);
    m_errorLabel->setText(m_error);
    m_gridStack->setCurrentIndex(m_model->coloane().isEmpty() ? 0 : 1);
    const int n = m_model->rows();
    QString s = FormatRo::count(n, QStringLiteral("înregistrare"), QStringLiteral("înregistrări"));
    if (const std::optional<int> sel = m_model->selected())
        s += QStringLiteral(" • Rândul %1 din %2 selectat").arg(*sel + 1).arg(n);
    m_status->setText(s);
    const bool autoSaving = m_salvare->autoSaving();
    m_autoSpin->setVisible(autoSaving);
    m_autoSave->setVisible(autoSaving);
    m_nesalvat->setVisible(m_salvare->nesalvat());
    // A read-only worksheet has neither a delete button nor a save stack, so both pointers are
    // tested.
    if (m_delete)
        m_delete->setEnabled(m_model->selected().has_value());
    // Any write in the queue, an auto-save included, replaces the save button with the waiting
    // notice.
    if (m_saveStack)
        m_saveStack->setCurrentIndex(m_saving || m_salvare->busy() ? 1 : 0);
    refreshBanner();
}

// Builds the banner anew for the selected row: its number, counted from 1, and up to the first
// four columns. With no selection, no columns or no rows it is emptied and hidden.
void LucrareDetailScreen::refreshBanner()
{
    QLayout *l = m_banner->layout();
    // Deleting a layout item does not delete its widget, so the widget goes first; the stretch has
    // no widget, and deleting null does nothing.
    while (QLayoutItem *it = l->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const std::optional<int> sel = m_model->selected();
    // All three conditions are checked before the row is read below, where an empty selection
    // would be dereferenced.
    const bool show = sel && !m_model->coloane().isEmpty() && m_model->rows() > 0;
    m_banner->setVisible(show);
    if (!show)
        return;
    QLabel *rand = plainLabel(QStringLiteral("Rând %1").arg(*sel + 1), QString(), QStringLiteral("lucrareContextRand"));
    rand->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {primary}; color: white; font-weight: bold;"
                                                     " border-radius: 4px; padding: 2px 8px; }")));
    l->addWidget(rand);
    const json::object &row = m_model->randuri().at(*sel);
    for (int c = 0; c < qMin<qsizetype>(4, m_model->coloane().size()); ++c) {
        const Coloana &co = m_model->coloane()[c];
        // A list column's text is looked up through valoare(); the other columns show the text the
        // model gives for the cell.
        const QString v = co.esteLista() ? valoare(row, co) : m_model->text(*sel, c);
        auto *w = new QWidget;
        auto *wv = Layouts::vbox(w, {8, 0, 8, 0}, 0);
        QLabel *name = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {primary}; font-weight: bold; font-size: 9pt;")));
        name->setObjectName(QStringLiteral("lucrareContextNume%1").arg(c));
        QLabel *val = plainLabel(QString(), v.isEmpty() ? AppTheme::css(QStringLiteral("color: {textHint};")) : QString());
        val->setObjectName(QStringLiteral("lucrareContextValoare%1").arg(c));
        const QFontMetrics fm(val->font());
        // Names and values are cut to 180 pixels with an ellipsis so four columns fit side by
        // side; the tooltips keep the full text.
        name->setText(QFontMetrics(name->font()).elidedText(co.nume, Qt::ElideRight, 180));
        val->setText(v.isEmpty() ? QStringLiteral("—") : fm.elidedText(v, Qt::ElideRight, 180));
        name->setToolTip(co.nume);
        val->setToolTip(v);
        wv->addWidget(name);
        wv->addWidget(val);
        l->addWidget(w);
    }
    static_cast<QHBoxLayout *>(l)->addStretch();
}
