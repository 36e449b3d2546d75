#pragma once
// What the canteen's screens share: the hub's route and the pushing of its
// screens, the guarded request whose failure reads as the platform client
// says it ("Exception: " kept), the line icons only the canteen draws, the
// page frame and the awaiting of a dialog of the screen's own.
#include "core/net/latest_request.h"
#include "ui/shown_request.h"
#include "ui/widgets/dialog_save.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class AppContext;
class MessageBar;
class QDialog;
class QVBoxLayout;
class QWidget;
class VelatroAppBar;

namespace Cantina {

inline const QString hubRoute = QStringLiteral("/cantina");

// Pushes the canteen screen `key` over the hub; gives it.
QWidget *push(const QString &key);

// A canteen request for `owner`, latest wins on `gen` (null for writes).
template<typename Call>
auto request(QObject *owner, RequestGeneration *gen, Call call)
{
    return LatestRequest::guard(owner, gen, std::move(call), LatestRequest::Texts::KeepPrefix);
}

// The same, its failure shown in `bar`: the value alone, or none.
template<typename Call>
auto requestShown(QObject *owner, RequestGeneration *gen, MessageBar *bar, Call call)
{
    return ShownRequest::value(request(owner, gen, std::move(call)), bar);
}

void addIcons();

// Opens `dialog` (window-modal, not blocking) and gives its result once it
// finished, or -1 when it went without finishing.
QCoro::Task<int> awaitDialog(QDialog *dialog);
// Opens `dialog` of `owner` and gives true when it was accepted; the dialog
// goes afterwards. False too when the answer comes after the owner (and its
// dialog) went: the caller then touches nothing of either.
QCoro::Task<bool> accepted(QWidget *owner, QDialog *dialog);

// The save of a form dialog that keeps what was typed: `yes` (or Enter)
// first runs `check`, whose refusal shows in orange inside the dialog (an
// empty one says nothing: the user stepped back) and sends nothing; then
// the dialog's own save runs with the dialog open and waiting, a refusal
// by the server shown inside it with every field as typed; only a success
// closes it. True once saved; false when the user left, or `owner` went.
QCoro::Task<bool> salveazaInDialog(QWidget *owner, SavingDialog *dialog, QPushButton *yes,
                                   std::function<std::optional<QString>()> check);
// A save's answer that needs no request (a refusal found late).
QCoro::Task<std::optional<QString>> raspuns(std::optional<QString> refuz);
// A write sent from a saving dialog: none once the server took it, else
// the failure's text. `after` sees the reply's value first.
template<typename Call, typename After>
QCoro::Task<std::optional<QString>> trimite(QObject *owner, Call call, After after)
{
    auto task = request(owner, nullptr, std::move(call));
    const auto r = co_await std::move(task);
    if (!r)
        co_return QString();
    if (!r->ok())
        co_return r->failure;
    after(*r->value);
    co_return std::nullopt;
}
template<typename Call>
QCoro::Task<std::optional<QString>> trimite(QObject *owner, Call call)
{
    return trimite(owner, std::move(call), [](const auto &) {});
}

// Tells that the file the user placed at `path` was written: its name (not
// the whole path) in a green bar, and a question that offers to open its
// folder. `ce` names the document ("e-Factura").
void anuntaSalvat(QWidget *screen, MessageBar *bar, const QString &ce, const QString &path);

// Names the canteen's guide as the help of `screen`: F1 opens it.
void numesteGhid(QWidget *screen);

// The frame of a canteen screen (its guide named): the app bar, a floating
// message bar and the body; `scroll` false for a screen that fits its own
// parts to the window.
struct Page {
    VelatroAppBar *bar;
    MessageBar *message;
    QVBoxLayout *body;
};
Page makePage(AppContext &ctx, QWidget *screen, const QString &objectName, const QString &title, bool scroll = true);

} // namespace Cantina
