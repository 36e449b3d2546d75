/*
 * Supplies the building blocks that the contracts screens share: card lists, form and detail
 * layouts, guarded loads and guarded writes. Requests go through LatestRequest::guard, and an
 * empty result from it ends the coroutine before it uses the reply. A write locks its controls,
 * waits, unlocks them and shows a failure in the message bar. On success a dialog is accepted,
 * which triggers the reload set up by openThenReload, while a full page closes with the value
 * true, which an underlying details page can take as its cue to close as well.
 */
#include "modules/contracte/screens/contracte_widgets.h"

#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/router.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

// The clear action is shown and hidden by textChanged alone and starts hidden, so text should be
// put in the field after this call.
void dressSearch(QLineEdit *field, const QString &name, const QString &placeholder, const QString &clearName)
{
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey), QLineEdit::LeadingPosition);
    QAction *clear = field->addAction(Icons::icon(QStringLiteral("ctrClear"), AppTheme::grey), QLineEdit::TrailingPosition);
    clear->setObjectName(clearName);
    clear->setToolTip(QStringLiteral("Golește căutarea"));
    clear->setText(QStringLiteral("Golește căutarea"));
    clear->setVisible(false);
    QObject::connect(clear, &QAction::triggered, field, &QLineEdit::clear);
    QObject::connect(field, &QLineEdit::textChanged, clear,
                     [clear](const QString &t) { clear->setVisible(!t.isEmpty()); });
}

// The button is a child of the pane but sits in no layout, so placeFloating has to position it.
// The radius of 28 is half the side of 56, which makes it round. It has no text, hence the
// accessible name.
QPushButton *floatingAdd(QWidget *pane, const QString &name, const QString &tooltip)
{
    auto *b = new QPushButton(Icons::icon(QStringLiteral("ctrPlus"), AppTheme::white), QString(), pane);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setFixedSize(56, 56);
    b->setIconSize(QSize(28, 28));
    b->setStyleSheet(AppTheme::css(QStringLiteral(
        "QPushButton { background: {primary}; border-radius: 28px; min-width: 56px; max-width: 56px; min-height: 56px; "
        "max-height: 56px; padding: 0; } QPushButton:focus { border: 3px solid {primaryLight}; }")));
    return b;
}

// Works from the pane's present size, so it must be called again after each resize. In a pane of
// 800 by 600 the 56-pixel button goes to 720, 520. Raising it keeps it above sibling widgets added
// later.
void placeFloating(QWidget *pane, QPushButton *button)
{
    button->move(pane->width() - button->width() - 24, pane->height() - button->height() - 24);
    button->raise();
}

// Counts rows under the index's own parent, so in a tree each branch has its own last row. An
// invalid index gives false.
static bool isLastRow(const QModelIndex &index)
{
    return index.isValid() && index.model() && index.row() == index.model()->rowCount(index.parent()) - 1;
}

// Undoes what floatingRoomHint added, so the last card is drawn at its normal height with blank
// room below it. Both must use the same constant: a 72-pixel card gets a row of 72 plus
// kFloatingRoom, and its rectangle comes back as 72.
QRect cardRowRect(const QRect &row, const QModelIndex &index)
{
    return isLastRow(index) ? row.adjusted(0, 0, 0, -kFloatingRoom) : row;
}

QSize floatingRoomHint(QSize card, const QModelIndex &index)
{
    if (isLastRow(index))
        card.rheight() += kFloatingRoom;
    return card;
}

QWidget *loadingPage()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->addWidget(new Spinner(36), 0, Qt::AlignCenter);
    return page;
}

// Removes the widgets placed directly in the layout; those inside a nested layout are not reached.
// Deleting an item does not delete its widget, so the two are handled apart. The widget is hidden
// at once and destroyed later, because the call may come from a signal of a button on that very
// card.
void clearCards(QLayout *layout)
{
    while (QLayoutItem *it = layout->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
}

// The stack's page order is loading at 0, the empty text at 1 and the card list at 2. Loading
// shows first because a stacked widget starts on the first page it is given. The caller fills the
// cards layout and switches pages.
CardPages cardPages(const QString &emptyName, const QString &emptyText)
{
    CardPages p{new QStackedWidget, plainLabel(emptyText), new QVBoxLayout};
    p.stack->addWidget(loadingPage());
    p.empty->setObjectName(emptyName);
    p.empty->setAlignment(Qt::AlignCenter);
    p.empty->setWordWrap(true);
    AppTheme::setRole(p.empty, "emptyState");
    p.stack->addWidget(p.empty);
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *list = new QWidget;
    // The bottom margin lets the last card scroll clear of a floating button.
    auto *outer = Layouts::vbox(list, {0, 0, 0, kFloatingRoom});
    p.cards->setSpacing(8);
    outer->addLayout(p.cards);
    // Takes the spare height, so a few cards stay at the top instead of spreading out.
    outer->addStretch();
    scroll->setWidget(list);
    p.stack->addWidget(scroll);
    return p;
}

QFrame *cardFrame(const QString &name, QHBoxLayout **row)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    AppTheme::setRole(card, "card");
    *row = new QHBoxLayout(card);
    (*row)->setContentsMargins(12, 10, 8, 10);
    return card;
}

QToolButton *toolButton(const QString &name, const QString &icon, const QColor &color, const QString &tooltip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, color));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setAutoRaise(true);
    return b;
}

QToolButton *cardButton(const QString &name, const QString &icon, const QColor &color, const QString &tooltip)
{
    QToolButton *b = toolButton(name, icon, color, tooltip);
    b->setIconSize(QSize(20, 20));
    return b;
}

// A write can fail at two levels: the request itself, or a reply whose "success" is not true.
// r.value is read after ok() has been checked. A message made of spaces is trimmed to nothing and
// shown as "Eroare".
bool writeAccepted(MessageBar *bar, const LatestRequest::Outcome<json::object> &r)
{
    if (!r.ok()) {
        bar->showError(QStringLiteral("Eroare: ") + r.failure);
        return false;
    }
    if (!jr::isTrue(r.value->if_contains("success"))) {
        const QString m = jr::text(r.value->if_contains("message")).trimmed();
        bar->showError(m.isEmpty() ? QStringLiteral("Eroare") : m);
        return false;
    }
    return true;
}

// Cancel is wired to reject, but Save runs onSave alone and does not close the dialog; the
// callback has to accept it, as dialogWrite does on success. The two buttons are handed back so
// that they can be locked during the write.
QDialogButtonBox *saveButtons(QDialog *dialog, const QString &prefix, QPushButton **cancel, QPushButton **save,
                              std::function<void()> onSave)
{
    auto *box = new QDialogButtonBox;
    *cancel = box->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    (*cancel)->setObjectName(prefix + QStringLiteral("Anuleaza"));
    *save = box->addButton(QStringLiteral("Salvează"), QDialogButtonBox::AcceptRole);
    (*save)->setObjectName(prefix + QStringLiteral("Salveaza"));
    (*save)->setDefault(true);
    QObject::connect(*cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(*save, &QPushButton::clicked, dialog, std::move(onSave));
    return box;
}

QLabel *numberCircle(const QString &text)
{
    QLabel *l = plainLabel(text);
    l->setFixedSize(30, 30);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {primary}; color: white; border-radius: 15px; font-weight: bold; }")));
    return l;
}

QLabel *countLabel(const QString &name)
{
    auto *l = new Label;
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

QWidget *centredLines(const QStringList &lines, const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *l = new QVBoxLayout(w);
    l->addStretch();
    for (const QString &t : lines) {
        QLabel *lab = plainLabel(t);
        lab->setAlignment(Qt::AlignCenter);
        lab->setWordWrap(true);
        // At the first line the layout holds just the stretch, so count() is 1 and the line gets
        // the large style. For the second line it is already 2.
        AppTheme::setRole(lab, l->count() == 1 ? "emptyStateLarge" : "emptyState");
        l->addWidget(lab);
    }
    l->addStretch();
    return w;
}

// The outer optional is empty when the guard gave no result, and the caller should then stop. The
// inner one is empty when the load failed or no client matched; the two cases are not told apart.
// potrivit is taken by value because it is called after the wait. The first match wins.
QCoro::Task<std::optional<std::optional<Client>>> clientAles(QObject *guard, ContracteAdminService &admin,
                                                             std::function<bool(const Client &)> potrivit)
{
    ContracteAdminService *a = &admin;
    auto guarded = LatestRequest::guard(guard, nullptr, [a] { return ContracteService(*a).getClienti(); });
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return std::nullopt;
    std::optional<Client> out;
    if (r->ok()) {
        for (const Client &c : r->value->items) {
            if (potrivit(c)) {
                out = c;
                break;
            }
        }
    }
    co_return out;
}

// Not a coroutine itself: it passes on the guard's task, so the caller awaits that one and gets
// the empty result or the outcome unchanged.
QCoro::Task<std::optional<LatestRequest::Outcome<SemnaturaStampila>>> incarcaSemnaturaStampila(QObject *guard,
                                                                                               ContracteAdminService &admin)
{
    ContracteAdminService *a = &admin;
    return LatestRequest::guard(guard, nullptr, [a] { return ContracteService(*a).getSemnaturaStampila(); });
}

// One failed list does not discard the other. If clients load with 12 items and categories fail,
// the result has 12 clients, no categories and one entry in erori. Both tasks are created before
// the first co_await, since awaiting one before making the other would run them in turn.
QCoro::Task<std::optional<ClientiCategorii>> incarcaClientiCategorii(QObject *guard, ContracteAdminService &admin)
{
    ContracteAdminService *a = &admin;
    // Both lists at once.
    auto clientsCall = LatestRequest::guard(
        guard, nullptr, [a] { return ContracteService(*a).getClienti(); }, LatestRequest::Texts::Stripped);
    auto categoriesCall = LatestRequest::guard(
        guard, nullptr, [a] { return ContracteService(*a).getCategorii(); }, LatestRequest::Texts::Stripped);
    const auto clients = co_await std::move(clientsCall);
    if (!clients)
        co_return std::nullopt;
    const auto categories = co_await std::move(categoriesCall);
    if (!categories)
        co_return std::nullopt;
    ClientiCategorii out;
    if (clients->ok())
        out.clienti = clients->value->items;
    else
        out.erori << clients->failure;
    if (categories->ok())
        out.categorii = categories->value->items;
    else
        out.erori << categories->failure;
    // A refusal is a request that succeeded with a reply marked refused, so each list adds at most
    // one entry to erori. The pointers stay valid because both results live until the coroutine
    // ends.
    for (const auto *refused : {clients->ok() && clients->value->refused ? &clients->value->message : nullptr,
                                categories->ok() && categories->value->refused ? &categories->value->message : nullptr}) {
        if (refused)
            out.erori << (refused->isEmpty() ? QStringLiteral("Eroare") : *refused);
    }
    co_return out;
}

QString mesajRaspuns(const json::object &reply, const QString &fallback)
{
    const QString m = jr::text(reply.if_contains("message")).trimmed();
    return m.isEmpty() ? fallback : m;
}

// Puts the app bar, message bar and stack in the screen, with loading at page 0 and the form at
// page 1; load has to switch to the form. The returned save button is null unless editing is true.
QToolButton *formShell(QWidget *screen, VelatroAppBar *appBar, MessageBar *bar, const QString &barName,
                       QStackedWidget *stack, QWidget *form, bool editing, const QString &saveName,
                       std::function<QCoro::Task<void>()> onSave, const std::function<QCoro::Task<void>()> &load)
{
    auto *l = Layouts::vbox(screen, {0, 0, 0, 0}, 0);
    QToolButton *save = nullptr;
    if (editing) {
        save = appBarButton(QStringLiteral("save"), QStringLiteral("Salvează"), saveName);
        QObject::connect(save, &QToolButton::clicked, screen, [onSave] {
            auto t = onSave();
            Q_UNUSED(t);
        });
        appBar->addAction(save);
    }
    l->addWidget(appBar);
    bar->setObjectName(barName);
    auto *barRow = Layouts::vbox(nullptr, {16, 4, 16, 0});
    barRow->addWidget(bar);
    l->addLayout(barRow);
    stack->addWidget(loadingPage());
    stack->addWidget(form);
    l->addWidget(stack, 1);
    // Starts last, when the widgets it may touch are in place. Its first part runs before this
    // function returns, so it cannot yet count on the caller having stored the returned button.
    auto t = load();
    Q_UNUSED(t);
    return save;
}

// Ends the column with a stretch, so call it after the other fields have been added.
QPushButton *formSaveButton(QVBoxLayout *column, QWidget *screen, const QString &text, const QString &name,
                            std::function<QCoro::Task<void>()> onSave)
{
    auto *b = new QPushButton(Icons::icon(QStringLiteral("save"), AppTheme::white), text);
    b->setObjectName(name);
    QObject::connect(b, &QPushButton::clicked, screen, [onSave] {
        auto t = onSave();
        Q_UNUSED(t);
    });
    column->addWidget(b);
    column->addStretch();
    return b;
}

// Waits for the next turn of the event loop, so the coroutine or callback that asked for the close
// can finish first. The current screen is checked at that later moment, because popWith acts on
// whatever is on top and could otherwise close another page.
void closeWithTrue(QWidget *page)
{
    QPointer<QWidget> self(page);
    QTimer::singleShot(0, page, [self] {
        Router *router = Router::instance();
        if (self && router && router->currentScreen() == self)
            router->popWith(true);
    });
}

// Opens the form over the details page and closes both after a save: the form pops with true, the
// callback receives it and closeWithTrue then removes the details page. Going back without a value
// gives a QVariant that converts to false, so the details stay. Without a router nothing happens.
void editThenClose(QWidget *details, const QString &key, const QString &name, const QVariant &record)
{
    Router *router = Router::instance();
    if (!router)
        return;
    QPointer<QWidget> self(details);
    const ScreenClosed closed{[self](const QVariant &v) {
        if (self && v.toBool() == true)
            closeWithTrue(self);
    }};
    router->pushScreen(QStringLiteral("/contracte"), key, {{name, record}, {Router::keyOnClosed, QVariant::fromValue(closed)}});
}

// saving is a reference, normally to a member of the screen, so it must not be written once the
// screen is gone. Every control passed in is enabled again after the reply, even one that was
// disabled before the call.
QCoro::Task<void> writeAndClose(QWidget *screen, bool &saving, MessageBar *bar, QList<QWidget *> controls,
                                std::function<QCoro::Task<json::object>()> call, QString done, std::function<void()> saved)
{
    QList<QPointer<QWidget>> held;
    // Null entries are allowed, such as the save button of formShell when it is not editing.
    // QPointer covers controls destroyed during the wait.
    for (QWidget *w : controls) {
        if (w) {
            w->setEnabled(false);
            held << QPointer<QWidget>(w);
        }
    }
    const QPointer<QWidget> self(screen);
    saving = true;
    auto guarded = LatestRequest::guard(screen, nullptr, std::move(call), LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    // Has to come before saving is written, as that reference would dangle with the screen
    // destroyed.
    if (!self)
        co_return;
    saving = false;
    if (!r)
        co_return;
    for (const QPointer<QWidget> &w : held)
        if (w)
            w->setEnabled(true);
    if (!r->ok()) {
        bar->show(MessageBar::Level::Info, QStringLiteral("Eroare: ") + r->failure, 4000);
        co_return;
    }
    if (!jr::isTrue(r->value->if_contains("success"))) {
        const QString m = jr::text(r->value->if_contains("message"));
        bar->show(MessageBar::Level::Info, m.isEmpty() ? QStringLiteral("Eroare") : m, 4000);
        co_return;
    }
    bar->show(MessageBar::Level::Info, done, 4000);
    // Runs while the screen is still open, since closeWithTrue just queues the close. An empty
    // callback is skipped.
    if (saved)
        saved();
    closeWithTrue(screen);
}

namespace {
// Takes the form's values as a flat list in child order. A text "Ana", a combo at index 2 and a
// ticked box give "Ana", "2", "1"; unticking the box turns the last into "0". Push buttons that
// cannot be checked add nothing. Lists are compared by position, so an editor added or removed
// later also counts as a change.
QStringList stareFormular(const QWidget *form)
{
    QStringList out;
    if (!form)
        return out;
    for (const QWidget *w : form->findChildren<QWidget *>()) {
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            out << e->text();
        else if (const auto *p = qobject_cast<const QPlainTextEdit *>(w))
            out << p->toPlainText();
        else if (const auto *t = qobject_cast<const QTextEdit *>(w))
            out << t->toPlainText();
        else if (const auto *c = qobject_cast<const QComboBox *>(w))
            out << QString::number(c->currentIndex());
        else if (const auto *d = qobject_cast<const DateField *>(w))
            out << d->date().toString(Qt::ISODate);
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
            out << QString::number(int(b->isChecked()));
    }
    return out;
}
} // namespace

// Call it once the form has been filled, or the loaded values will count as the user's edits.
void FormularRetinut::retine(const QWidget *form)
{
    m_stare = stareFormular(form);
    m_salvat = false;
}

// False before the first retine and while m_salvat is set. It compares values, not events, so
// typing a letter and deleting it again leaves the form unmodified.
bool FormularRetinut::modificat(const QWidget *form) const
{
    return m_stare && !m_salvat && stareFormular(form) != *m_stare;
}

// Walks the labels, not the errors, so a field without an error has its old message cleared and
// its label hidden. An error whose key has no label is not shown.
void showFieldErrors(const QMap<QString, QLabel *> &labels, const QMap<QString, QString> &errors)
{
    for (auto it = labels.begin(); it != labels.end(); ++it) {
        const QString e = errors.value(it.key());
        it.value()->setText(e);
        it.value()->setVisible(!e.isEmpty());
    }
}

// The width limit of 820 keeps fields from stretching across a wide window. The caller adds fields
// to the returned column, while the scroll area owns the page around it.
QScrollArea *formColumn(QVBoxLayout **column)
{
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    auto *outer = new QHBoxLayout(page);
    auto *inner = new QWidget;
    inner->setMaximumWidth(820);
    outer->addWidget(inner, 1);
    auto *l = Layouts::vbox(inner, {16, 8, 16, 24}, 8);
    scroll->setWidget(page);
    *column = l;
    return scroll;
}

// The tabs take all spare height. The prefix builds the object names, so "client" gives
// "clientMesaj" and "clientTabs".
void detailShell(QWidget *screen, VelatroAppBar *appBar, const QList<QToolButton *> &actions, MessageBar *bar,
                 QTabWidget *tabs, const QString &prefix)
{
    auto *l = Layouts::vbox(screen, {0, 0, 0, 0}, 0);
    for (QToolButton *a : actions)
        appBar->addAction(a);
    l->addWidget(appBar);
    auto *body = Layouts::vbox(nullptr, {16, 8, 16, 8});
    bar->setObjectName(prefix + QStringLiteral("Mesaj"));
    body->addWidget(bar);
    tabs->setObjectName(prefix + QStringLiteral("Tabs"));
    tabs->setDocumentMode(true);
    body->addWidget(tabs, 1);
    l->addLayout(body, 1);
}

QWidget *detailsPage(const QString &name, const QList<std::pair<QString, QString>> &rows, int labelWidth, bool boldLabels)
{
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(name);
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    auto *grid = Layouts::grid(page, {8, 16, 8, 16});
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    int row = 0;
    for (const auto &[label, value] : rows) {
        QLabel *k = plainLabel(label);
        k->setFixedWidth(labelWidth);
        k->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (boldLabels)
            k->setStyleSheet(QStringLiteral("font-weight: bold;"));
        AppTheme::setRole(k, "secondaryText");
        QLabel *v = plainLabel(value);
        // The name comes from the label, so labels must differ within a page for a lookup by name
        // to find the right value.
        v->setObjectName(QStringLiteral("detaliu_") + label);
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        AppTheme::setRole(v, "bodyText");
        grid->addWidget(k, row, 0);
        grid->addWidget(v, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // After the loop, row is the first unused one: three entries fill 0 to 2 and row 3 takes the
    // spare height, which keeps the entries at the top.
    grid->setRowStretch(row, 1);
    scroll->setWidget(page);
    return scroll;
}

// An empty result returns before saving or the buttons are touched, as they may have gone with the
// dialog. A failed or refused write leaves the dialog open with its input, ready for another try.
QCoro::Task<void> dialogWrite(QDialog *dialog, bool &saving, MessageBar *bar, QPushButton *save, QPushButton *cancel,
                              std::function<QCoro::Task<json::object>()> call)
{
    saving = true;
    save->setEnabled(false);
    cancel->setEnabled(false);
    auto guarded = LatestRequest::guard(dialog, nullptr, std::move(call), LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    saving = false;
    save->setEnabled(true);
    cancel->setEnabled(true);
    if (writeAccepted(bar, *r))
        dialog->accept();
}

// open() returns at once, so the reload runs later, and just when the dialog is accepted. The
// dialog deletes itself on closing, so it must be created with new and not be used by the caller
// afterwards.
void openThenReload(QDialog *dialog, QWidget *screen, std::function<void()> reload)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> self(screen);
    QObject::connect(dialog, &QDialog::accepted, screen, [self, reload] {
        if (self)
            reload();
    });
    dialog->open();
}

// Returns true when an error was shown, the reverse of writeAccepted, so callers stop on true. A
// failed request takes precedence over a refusal.
bool failureShown(MessageBar *bar, bool ok, const QString &failure, bool refused, const QString &message)
{
    if (!ok)
        bar->showError(QStringLiteral("Eroare: ") + failure);
    else if (refused)
        bar->showError(message.isEmpty() ? QStringLiteral("Eroare") : message);
    return !ok || refused;
}

} // namespace Contracte
