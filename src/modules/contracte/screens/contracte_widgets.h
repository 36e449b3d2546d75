#pragma once
// Pieces the contracts panes share: the search field with its clear
// button, the round "+" that floats over a pane, the loading page and the
// emptying of a list of cards.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_services.h"

#include <QList>
#include <QModelIndex>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QCoroTask>
#include <optional>
#include <functional>

class QColor;
class QFrame;
class QHBoxLayout;
class QLabel;
class MessageBar;
class QDialog;
class QDialogButtonBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class VelatroAppBar;

namespace Contracte {
// A search icon in front and, while it holds text, a clear button (named `clearName`) behind.
void dressSearch(QLineEdit *field, const QString &name, const QString &placeholder, const QString &clearName);
// The round add button over `pane` (placed by the pane's resize).
QPushButton *floatingAdd(QWidget *pane, const QString &name, const QString &tooltip);
// Moves the floating button to the pane's lower right corner.
void placeFloating(QWidget *pane, QPushButton *button);
// Room a card list leaves under its last card, so that scrolled to the end
// no card lies under the floating button.
constexpr int kFloatingRoom = 72;
// A card list view's row as its card sees it: the last row is
// kFloatingRoom taller (floatingRoomHint), its card at the top of it. Such a
// view cannot take uniform item sizes.
QRect cardRowRect(const QRect &row, const QModelIndex &index);
QSize floatingRoomHint(QSize card, const QModelIndex &index);
// A progress circle in the middle.
QWidget *loadingPage();
// Takes every widget out of the layout; they go at once from view.
void clearCards(QLayout *layout);

// A page of cards: a progress circle (page 0), the centred empty text
// (page 1) and the scrolling column of cards (page 2), room left at the
// end for the floating button.
struct CardPages {
    QStackedWidget *stack;
    QLabel *empty;
    QVBoxLayout *cards;
};
CardPages cardPages(const QString &emptyName, const QString &emptyText);
// One card: a white frame with its row.
QFrame *cardFrame(const QString &name, QHBoxLayout **row);
// A flat icon button named `name`, its tooltip also its accessible name.
QToolButton *toolButton(const QString &name, const QString &icon, const QColor &color, const QString &tooltip);
// A card's small icon button (pencil, bin).
QToolButton *cardButton(const QString &name, const QString &icon, const QColor &color, const QString &tooltip);
// A write's outcome: true when the back end answered `success` true; else
// the failure ("Eroare: …") or the refusal's message ("Eroare" without one)
// in red on `bar`.
bool writeAccepted(MessageBar *bar, const LatestRequest::Outcome<json::object> &r);
// A dialog's "Anulează" (rejects) and "Salvează" (the default, runs
// `onSave`), named `<prefix>Anuleaza` and `<prefix>Salveaza`.
QDialogButtonBox *saveButtons(QDialog *dialog, const QString &prefix, QPushButton **cancel, QPushButton **save,
                              std::function<void()> onSave);
// A dialog's save once its checks passed: `saving` held and both buttons
// disabled while `call` runs; accepted when `writeAccepted` says so, else
// left open as typed. Nothing after the dialog is gone.
QCoro::Task<void> dialogWrite(QDialog *dialog, bool &saving, MessageBar *bar, QPushButton *save, QPushButton *cancel,
                              std::function<QCoro::Task<json::object>()> call);
// Opens `dialog` (deleted when closed); `reload` runs after it was accepted
// while `screen` is still there.
void openThenReload(QDialog *dialog, QWidget *screen, std::function<void()> reload);
// A list load's outcome: its items into `out` (true), or the failure
// ("Eroare: …") or the refusal's message ("Eroare" without one) in red on
// `bar`, `out` unchanged (false).
bool failureShown(MessageBar *bar, bool ok, const QString &failure, bool refused, const QString &message);
template<typename T>
bool listingTaken(MessageBar *bar, const LatestRequest::Outcome<Listing<T>> &r, QList<T> &out)
{
    if (failureShown(bar, r.ok(), r.failure, r.ok() && r.value->refused, r.ok() ? r.value->message : QString()))
        return false;
    out = r.value->items;
    return true;
}
// A number in a blue circle.
QLabel *numberCircle(const QString &text);
// A grey count at the end of a tab's top row.
QLabel *countLabel(const QString &name);
// A tab's "+" button.
QPushButton *headerButton(const QString &text, const QString &name);
// Centred lines of an empty page, the first one larger.
QWidget *centredLines(const QStringList &lines, const QString &name);
class ContracteAdminService;
// The clients and the categories, asked for together; `erori` holds the
// failures and refusals. None once `guard` is gone.
struct ClientiCategorii {
    QList<Client> clienti;
    QList<CategorieContract> categorii;
    QStringList erori;
};
QCoro::Task<std::optional<ClientiCategorii>> incarcaClientiCategorii(QObject *guard, ContracteAdminService &admin);
// The stored signature and stamp for `guard` (LatestRequest::guard): none
// once it is gone.
QCoro::Task<std::optional<LatestRequest::Outcome<SemnaturaStampila>>> incarcaSemnaturaStampila(QObject *guard,
                                                                                               ContracteAdminService &admin);
// The stored client `potrivit` picks, for a document's preview: none when the
// list failed or holds no such client; std::nullopt once `guard` is gone.
QCoro::Task<std::optional<std::optional<Client>>> clientAles(QObject *guard, ContracteAdminService &admin,
                                                             std::function<bool(const Client &)> potrivit);
// A reply's `message` (trimmed), or `fallback` when it has none.
QString mesajRaspuns(const json::object &reply, const QString &fallback);
// A form page's frame on `screen`: the title bar (with a "Salvează" action
// named `saveName` running `onSave` when `editing`), the message bar named
// `barName`, then `stack` holding the loading page and `form`; `load` is
// started at once. Answers the title bar's save action (none when not
// editing).
QToolButton *formShell(QWidget *screen, VelatroAppBar *appBar, MessageBar *bar, const QString &barName,
                       QStackedWidget *stack, QWidget *form, bool editing, const QString &saveName,
                       std::function<QCoro::Task<void>()> onSave, const std::function<QCoro::Task<void>()> &load);
// Closes `page` with true once it is the current screen again.
void closeWithTrue(QWidget *page);
// Opens the form `key` of "/contracte" with `record` as its `name`; a saved
// edit (closed with true) closes `details` too, so the list reloads behind.
void editThenClose(QWidget *details, const QString &key, const QString &name, const QVariant &record);
// A form's closing save button (`text`, named `name`) running `onSave`, added
// to the end of `column` above its stretch.
QPushButton *formSaveButton(QVBoxLayout *column, QWidget *screen, const QString &text, const QString &name,
                            std::function<QCoro::Task<void>()> onSave);
// A form's save once its checks passed: `controls` disabled while `call`
// runs; a failure ("Eroare: …") or a refusal (its message, else "Eroare")
// shown plainly on `bar` with the form kept; on success `done` shown and
// `screen` closed with true (`saved` told first, so the close asks
// nothing). `saving` (the screen's own flag) is set while the call runs.
// Nothing after `screen` is gone.
QCoro::Task<void> writeAndClose(QWidget *screen, bool &saving, MessageBar *bar, QList<QWidget *> controls,
                                std::function<QCoro::Task<json::object>()> call, QString done, std::function<void()> saved = {});
// What a form showed once loaded, so that leaving it with changes asks
// first: every field's text, choice, date and switch under it, in order.
class FormularRetinut {
public:
    // After a load: what is shown now counts as unchanged.
    void retine(const QWidget *form);
    // A save succeeded: nothing is left to lose.
    void salvat() { m_salvat = true; }
    bool modificat(const QWidget *form) const;

private:
    std::optional<QStringList> m_stare;
    bool m_salvat = false;
};
// Each field's message under it: the text of its key in `errors`, the label
// hidden when there is none.
void showFieldErrors(const QMap<QString, QLabel *> &labels, const QMap<QString, QString> &errors);
// A form's scrolling page: a column at most 820 wide whose layout goes to `column`.
QScrollArea *formColumn(QVBoxLayout **column);
// A details page's frame on `screen`: the title bar with `actions`, then the
// message bar (named `prefix` + "Mesaj") over the tabs (`prefix` + "Tabs").
void detailShell(QWidget *screen, VelatroAppBar *appBar, const QList<QToolButton *> &actions, MessageBar *bar,
                 QTabWidget *tabs, const QString &prefix);
// A "Detalii" tab: a grey label column `labelWidth` wide (bold when asked)
// beside the selectable values, each value named "detaliu_" + its label.
QWidget *detailsPage(const QString &name, const QList<std::pair<QString, QString>> &rows, int labelWidth, bool boldLabels);
} // namespace Contracte
