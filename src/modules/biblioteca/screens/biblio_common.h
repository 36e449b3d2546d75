#pragma once
// What the library's screens share: the platform client, the failure text
// of their requests (the message alone, without "Exception: "), the line
// icons only the library draws, a floating add button, the page frame and
// the pushing of library pages over the hub.
#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "ui/shown_request.h"
#include "ui/widgets/labels.h"

#include <QCoroTask>
#include <QPushButton>
#include <QString>
#include <QVariantMap>
#include <functional>

class AppContext;
class QLabel;
class QLineEdit;
class QDialog;
class QToolButton;
class QWidget;
class VelatroAppBar;
class MessageBar;
class QVBoxLayout;

namespace Biblio {

inline const QString hubRoute = QStringLiteral("/biblioteca");

// A library request for `owner`, latest wins on `gen` (null for writes);
// failures read as the server's message alone.
template<typename Call>
auto request(QObject *owner, RequestGeneration *gen, Call call)
{
    return LatestRequest::guard(owner, gen, std::move(call), LatestRequest::Texts::Stripped);
}

// The same, its failure shown in `bar`: the value alone, or none.
template<typename Call>
auto requestShown(QObject *owner, RequestGeneration *gen, MessageBar *bar, Call call)
{
    return ShownRequest::value(request(owner, gen, std::move(call)), bar);
}

// Pushes the library page `key` over the current page; gives it.
QWidget *push(const QString &key, QVariantMap extra = {});
// Runs `fn` when `page` ends (closed, or replaced by another page).
void whenEnded(QWidget *page, QObject *receiver, std::function<void()> fn);

void addIcons();

// Opens `dialog` (window-modal, not blocking) and gives its result once it
// finished, or -1 when it went without finishing.
QCoro::Task<int> awaitDialog(QDialog *dialog);
// A dialog with the library's look, its title row and a vertical layout.
QDialog *makeDialog(QWidget *parent, const QString &objectName, const QString &title, int minWidth = 420);
// A red line inside a dialog for what went wrong there (hidden while empty).
QLabel *dialogError(const QString &objectName);

// A round button with an icon and a label that floats at the bottom right
// of its parent, above the content.
class FloatingButton : public QPushButton {
    Q_OBJECT
public:
    FloatingButton(const QString &icon, const QString &text, const QString &objectName, QWidget *parent);
    void setBusy(bool busy);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void place();
    QString m_icon;
    QWidget *m_spinner;
};

// The frame of a library page: the app bar, a message bar and the body.
struct Page {
    VelatroAppBar *bar;
    MessageBar *message;
    QVBoxLayout *body;
};
Page makePage(AppContext &ctx, QWidget *screen, const QString &objectName, const QString &title);

// A centred grey text (empty lists).
inline QLabel *greyText(const QString &text, const QString &objectName) { return emptyStateLabel(text, objectName); }
// A small round tool button with an icon and a tooltip.

QToolButton *iconButton(const QString &icon, const QColor &color, const QString &tooltip, const QString &objectName);
// The search row of a pick-from-a-list dialog, added to `into`: the field
// (`name` + "Search", with its icon and `hint`) and the arrow (`name` +
// "Go") that is the dialog's default button, so Enter in the field searches
// at once. Gives the field; the arrow in `go`.
QLineEdit *searchRow(QVBoxLayout *into, const QString &name, const QString &hint, QPushButton **go);

} // namespace Biblio

// The object a dialog's end is awaited on (see awaitDialog).
class DialogWaiter : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void done(int result);
};
