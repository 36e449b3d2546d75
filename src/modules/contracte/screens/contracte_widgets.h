#pragma once
// Pieces the contracts panes share: the search field with its clear
// button, the round "+" that floats over a pane, the loading page and the
// emptying of a list of cards.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"

#include <QList>
#include <QString>
#include <QStringList>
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
// A reply's `message` (trimmed), or `fallback` when it has none.
QString mesajRaspuns(const json::object &reply, const QString &fallback);
// A form page's frame on `screen`: the title bar (with a "Salvează" action
// named `saveName` running `onSave` when `editing`), the message bar named
// `barName`, then `stack` holding the loading page and `form`. Answers the
// title bar's save action (none when not editing).
QToolButton *formShell(QWidget *screen, VelatroAppBar *appBar, MessageBar *bar, const QString &barName, QStackedWidget *stack,
                       QWidget *form, bool editing, const QString &saveName, std::function<void()> onSave);
// A form's save once its checks passed: `controls` disabled while `call`
// runs; a failure ("Eroare: …") or a refusal (its message, else "Eroare")
// shown plainly on `bar` with the form kept; on success `done` shown and
// `screen` closed with true. Nothing after `screen` is gone.
QCoro::Task<void> writeAndClose(QWidget *screen, MessageBar *bar, QList<QWidget *> controls,
                                std::function<QCoro::Task<json::object>()> call, QString done);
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
