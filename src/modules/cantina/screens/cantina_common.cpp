// The canteen screens' shared pieces (see the header).
#include "modules/cantina/screens/cantina_common.h"

#include "platform/desktop.h"
#include "ui/dialog_wait.h"
#include "ui/dialogs.h"
#include "ui/help_dialog.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/screen_frame.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QCoroSignal>
#include <QPushButton>
#include <QDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace Cantina {

// Shared helpers for the canteen screens: pushing a screen over the hub, drawing the icons,
// awaiting dialogs and laying out a page. makePage runs first in a screen's constructor and hands
// back the app bar, message bar and body that the screen then fills. The dialog helpers build on
// one another: awaitDialog gives the raw result, accepted turns it into a yes or no and disposes
// of the dialog, and salveazaInDialog puts a check in front of that.
QWidget *push(const QString &key) { return Router::instance()->pushScreen(hubRoute, key); }

// Registers each drawing under a name that Icons::icon can then be asked for. The drawers ignore
// the colour argument and set no pen, so they rely on the one the painter arrives with.
// Coordinates stay between 2 and 22 on both axes.
void addIcons()
{
    using Icons::line;
    using Icons::poly;
    Icons::add(QStringLiteral("cantinaReceipt"), [](QPainter &p, const QColor &) {
        poly(p, {{5, 2}, {5, 22}, {8, 20}, {11, 22}, {14, 20}, {17, 22}, {19, 20}, {19, 2}, {5, 2}});
        line(p, 8, 7, 16, 7);
        line(p, 8, 11, 16, 11);
        line(p, 8, 15, 13, 15);
    });
    Icons::add(QStringLiteral("cantinaPos"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 10, 18, 11));
        p.drawRect(QRectF(6, 3, 12, 7));
        line(p, 7, 14, 9, 14);
        line(p, 11, 14, 13, 14);
        line(p, 15, 14, 17, 14);
        line(p, 7, 17, 17, 17);
    });
    Icons::add(QStringLiteral("cantinaRestaurant"), [](QPainter &p, const QColor &) {
        line(p, 6, 2, 6, 22);
        poly(p, {{3, 2}, {3, 8}, {9, 8}, {9, 2}});
        // The path climbs from (17, 22) to (17, 2), then curves back to (17, 13), so the curve
        // closes on the upright line.
        QPainterPath q;
        q.moveTo(17, 22);
        q.lineTo(17, 2);
        q.cubicTo(13, 4, 13, 12, 17, 13);
        p.drawPath(q);
    });
    Icons::add(QStringLiteral("cantinaMenu"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(4, 3, 16, 18));
        line(p, 8, 8, 16, 8);
        line(p, 8, 12, 16, 12);
        line(p, 8, 16, 16, 16);
    });
    Icons::add(QStringLiteral("cantinaChart"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 3, 18, 18));
        // The y axis grows downwards: from the base at 17 the bars reach 12, 7 and 10, so they are
        // 5, 10 and 7 units high.
        line(p, 8, 17, 8, 12);
        line(p, 12, 17, 12, 7);
        line(p, 16, 17, 16, 10);
    });
    Icons::add(QStringLiteral("cantinaMail"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(2, 6, 16, 13));
        poly(p, {{2, 6}, {10, 13}, {18, 6}});
        p.drawEllipse(QRectF(17, 2, 5, 5));
    });
    Icons::add(QStringLiteral("cantinaKitchen"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(5, 2, 14, 20));
        line(p, 5, 9, 19, 9);
        line(p, 8, 5, 8, 7);
        line(p, 8, 12, 8, 16);
    });
}

QCoro::Task<int> awaitDialog(QDialog *dialog) { return DialogWait::open(dialog); }

QCoro::Task<bool> accepted(QWidget *owner, QDialog *dialog)
{
    // Both pointers are guarded before the wait, since the owner and its dialog can be destroyed
    // while the dialog is open.
    QPointer<QWidget> self(owner);
    QPointer<QDialog> d(dialog);
    const int answer = co_await awaitDialog(dialog);
    if (!self || !d)
        co_return false;
    // Deleted later, not at once, because this code may resume from inside a signal of the dialog
    // itself.
    d->deleteLater();
    co_return answer == QDialog::Accepted;
}

QCoro::Task<bool> salveazaInDialog(QWidget *owner, SavingDialog *dialog, QPushButton *yes,
                                   std::function<std::optional<QString>()> check)
{
    // The dialog is the connection's context, so the handler and the check moved into it last no
    // longer than the dialog.
    QObject::connect(yes, &QPushButton::clicked, dialog, [dialog, check = std::move(check)] {
        if (const std::optional<QString> refuz = check()) {
            if (!refuz->isEmpty())
                DialogSave::bar(dialog)->showWarning(*refuz);
            return;
        }
        dialog->accept();
    });
    return accepted(owner, dialog);
}

// Wraps a ready answer as a task, so a save callback can return the same type whether or not it
// sends a request.
QCoro::Task<std::optional<QString>> raspuns(std::optional<QString> refuz) { co_return refuz; }

void anuntaSalvat(QWidget *screen, MessageBar *bar, const QString &ce, const QString &path)
{
    const QString nume = QFileInfo(path).fileName();
    bar->showSuccess(ce + QStringLiteral(" salvată: ") + nume, 6000);
    Dialogs::ask(
        screen, QStringLiteral("cantinaSalvatDialog"), ce + QStringLiteral(" salvată"),
        QStringLiteral("Fișierul „") + nume + QStringLiteral("” a fost salvat."), QStringLiteral("Deschide folderul"),
        false, [path] { Desktop::reveal(path); }, QStringLiteral("Închide"), QStringLiteral("folder"), AppTheme::primary);
}

void numesteGhid(QWidget *screen)
{
    HelpDialog::setPage(screen, QStringLiteral("assets/help/cantina.md"), QStringLiteral("Ghid: Cantină"));
}

Page makePage(AppContext &ctx, QWidget *screen, const QString &objectName, const QString &title, bool scroll)
{
    screen->setObjectName(objectName);
    numesteGhid(screen);
    auto *outer = Layouts::vbox(screen, {0, 0, 0, 0});
    auto *bar = new VelatroAppBar(ctx, title);
    // A column of 760 at most, scrolling when the window is short.
    auto *frame = new ScreenFrame(bar, scroll, 760);
    outer->addWidget(frame);
    // Created after the bar but added to the body first, so whatever a screen adds later lands
    // below the messages.
    auto *message = new MessageBar;
    message->setObjectName(QStringLiteral("cantinaMessage"));
    QVBoxLayout *body = frame->body();
    body->setSpacing(10);
    body->addWidget(message);
    return {bar, message, body};
}

} // namespace Cantina
