#pragma once
// What the template libraries and the document store draw alike: a
// category's icon and colour, a file-type badge, a small chip, and the
// download that saves a stored file where the user chooses.
#include "core/net/latest_request.h"
#include "core/json/json_read.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <optional>

class MessageBar;
class QDialog;
class QLabel;
class QToolButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace Contracte {

struct CategoryLook {
    QString icon;
    QColor color;
};
// The kinds' icons and colours; any other key a generic document in grey.
CategoryLook categoryLook(const QString &key);
// The global library's file-type colours (pdf, doc, docx, xls, xlsx, txt).
QColor extensionColor(const QString &ext);
// The own library's: pdf, doc, docx; anything else grey.
QColor ownExtensionColor(const QString &ext);
// A round badge of `text` in `color` on that colour at 15 %.
QLabel *roundBadge(const QString &text, const QColor &color, int size = 40);
// A small rounded chip with an optional icon.
QWidget *smallChip(const QString &icon, const QString &text, const QColor &color, const QString &tooltip = QString());

// A flat icon button that takes the focus by Tab.
QToolButton *iconButton(const QString &name, const QString &icon, const QColor &color, const QString &tooltip);
// A list's empty view: a large grey icon, an optional title and the text
// (named `textName`), centred; more widgets go in its layout.
QWidget *emptyView(const QString &icon, const QString &textName, const QString &text, const QString &title = QString());
// The reply's `message` in green on `success` true, else red (a transport
// failure as "Eroare: " and its text); true on success.
bool showReply(MessageBar *bar, const LatestRequest::Outcome<json::object> &r, int ms = 4000);

// Sends one write for `page` and shows its reply on `bar`: true on success,
// false on a refusal or a failure, none when the page went meanwhile.
QCoro::Task<std::optional<bool>> sendAndShow(QWidget *page, MessageBar *bar, std::function<QCoro::Task<json::object>()> call);
// sendAndShow, then `reload` once the write succeeded.
QCoro::Task<void> sendThenReload(QWidget *page, MessageBar *bar, std::function<QCoro::Task<json::object>()> call,
                                 std::function<QCoro::Task<void>()> reload);
// "Confirmă ștergerea" with `text`, "Anulează" and a red "Șterge" (Enter answers no).
bool confirmDelete(QWidget *parent, const QString &text);

// A form that sends a file: its button's text ("Fișier nou: " + the pick,
// else `replacing` for a stored one, else "Alege fișier *") and its two
// checks in order (the required text, then a file for a new record).
QString fileButtonText(const QString &pickedName, const QString &replacing);
QString fileFormCheck(const QString &required, const QString &missingText, bool isNew, bool picked);

// Opens `dialog` without blocking; `accepted` runs once it is accepted
// while `owner` still lives. The dialog goes when it closes.
void openDialog(QDialog *dialog, QObject *owner, std::function<void()> accepted);

// A form dialog's "Anulează" and "Salvează" (named `prefix` + "Anuleaza" /
// "Salveaza"); "Salvează" accepts unless `check` gives a reason, shown red
// on `bar` with the dialog kept open.
void formButtons(QDialog *dialog, QVBoxLayout *outer, const QString &prefix, MessageBar *bar, std::function<QString()> check);

// A scrolling page of cards added to `stack`; gives the layout the cards go in.
QVBoxLayout *cardList(QStackedWidget *stack, int spacing);
// A dialog's scrolling column of fields, added to `outer`; gives its layout.
QVBoxLayout *fieldColumn(QVBoxLayout *outer, QScrollArea **scroll = nullptr);
// A caption over its field.
void addField(QVBoxLayout *column, const QString &caption, QWidget *field);
// F5 anywhere in `page` runs `reload`.
void reloadOnF5(QWidget *page, std::function<void()> reload);

// One download: `fetch` gives the bytes or none (a refused or missing
// file); a thrown failure is a transport failure. `suggested` is offered
// (as its safe base name) in the save dialog titled `prompt`.
struct SavedDownload {
    std::function<QCoro::Task<std::optional<QByteArray>>()> fetch;
    QString suggested;
    QString prompt;
    // "Se descarcă..." first, for a second, when set.
    bool announce = false;
    int savedMs = 4000;
    QString failText = QStringLiteral("Eroare la descărcare");
};
// Runs it for `page`, reporting on `bar`; nothing happens after the page closed.
QCoro::Task<void> downloadAndSave(QWidget *page, MessageBar *bar, SavedDownload d);

} // namespace Contracte
