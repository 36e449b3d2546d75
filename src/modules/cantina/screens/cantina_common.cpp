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

#include <QCoroSignal>
#include <QPushButton>
#include <QDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>


namespace Cantina {

QWidget *push(const QString &key) { return Router::instance()->pushScreen(hubRoute, key); }

namespace {

void draw(QPainter &p, const QString &n)
{
    auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); };
    auto poly = [&](std::initializer_list<QPointF> pts) { p.drawPolyline(QPolygonF(QList<QPointF>(pts))); };
    if (n == QLatin1String("cantinaReceipt")) {
        poly({{5, 2}, {5, 22}, {8, 20}, {11, 22}, {14, 20}, {17, 22}, {19, 20}, {19, 2}, {5, 2}});
        line(8, 7, 16, 7);
        line(8, 11, 16, 11);
        line(8, 15, 13, 15);
    } else if (n == QLatin1String("cantinaPos")) {
        p.drawRect(QRectF(3, 10, 18, 11));
        p.drawRect(QRectF(6, 3, 12, 7));
        line(7, 14, 9, 14);
        line(11, 14, 13, 14);
        line(15, 14, 17, 14);
        line(7, 17, 17, 17);
    } else if (n == QLatin1String("cantinaRestaurant")) {
        line(6, 2, 6, 22);
        poly({{3, 2}, {3, 8}, {9, 8}, {9, 2}});
        QPainterPath q;
        q.moveTo(17, 22);
        q.lineTo(17, 2);
        q.cubicTo(13, 4, 13, 12, 17, 13);
        p.drawPath(q);
    } else if (n == QLatin1String("cantinaMenu")) {
        p.drawRect(QRectF(4, 3, 16, 18));
        line(8, 8, 16, 8);
        line(8, 12, 16, 12);
        line(8, 16, 16, 16);
    } else if (n == QLatin1String("cantinaChart")) {
        p.drawRect(QRectF(3, 3, 18, 18));
        line(8, 17, 8, 12);
        line(12, 17, 12, 7);
        line(16, 17, 16, 10);
    } else if (n == QLatin1String("cantinaMail")) {
        p.drawRect(QRectF(2, 6, 16, 13));
        poly({{2, 6}, {10, 13}, {18, 6}});
        p.drawEllipse(QRectF(17, 2, 5, 5));
    } else if (n == QLatin1String("cantinaKitchen")) {
        p.drawRect(QRectF(5, 2, 14, 20));
        line(5, 9, 19, 9);
        line(8, 5, 8, 7);
        line(8, 12, 8, 16);
    }
}

} // namespace

void addIcons()
{
    for (const char *n : {"cantinaReceipt", "cantinaPos", "cantinaRestaurant", "cantinaMenu", "cantinaChart", "cantinaMail",
                          "cantinaKitchen"}) {
        const QString name = QString::fromLatin1(n);
        Icons::add(name, [name](QPainter &p, const QColor &) { draw(p, name); });
    }
}

QCoro::Task<int> awaitDialog(QDialog *dialog) { return DialogWait::open(dialog); }

QCoro::Task<bool> accepted(QWidget *owner, QDialog *dialog)
{
    QPointer<QWidget> self(owner);
    QPointer<QDialog> d(dialog);
    const int answer = co_await awaitDialog(dialog);
    if (!self || !d)
        co_return false;
    d->deleteLater();
    co_return answer == QDialog::Accepted;
}

QCoro::Task<bool> salveazaInDialog(QWidget *owner, SavingDialog *dialog, QPushButton *yes,
                                   std::function<std::optional<QString>()> check)
{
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

QCoro::Task<std::optional<QString>> raspuns(std::optional<QString> refuz) { co_return refuz; }

void anuntaSalvat(QWidget *screen, MessageBar *bar, const QString &ce, const QString &path)
{
    const QString nume = QFileInfo(path).fileName();
    bar->showSuccess(ce + QStringLiteral(" salvată: ") + nume, 6000);
    Dialogs::ask(screen, QStringLiteral("cantinaSalvatDialog"), ce + QStringLiteral(" salvată"),
                 QStringLiteral("Fișierul „") + nume + QStringLiteral("” a fost salvat."),
                 QStringLiteral("Deschide folderul"), false, [path] { Desktop::reveal(path); },
                 QStringLiteral("Închide"), QStringLiteral("folder"), AppTheme::primary);
}

void numesteGhid(QWidget *screen)
{
    HelpDialog::setPage(screen, QStringLiteral("assets/help/cantina.md"), QStringLiteral("Ghid: Cantină"));
}

Page makePage(AppContext &ctx, QWidget *screen, const QString &objectName, const QString &title, bool scroll)
{
    screen->setObjectName(objectName);
    numesteGhid(screen);
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *bar = new VelatroAppBar(ctx, title);
    // A column of 760 at most, scrolling when the window is short.
    auto *frame = new ScreenFrame(bar, scroll, 760);
    outer->addWidget(frame);
    auto *message = new MessageBar;
    message->setObjectName(QStringLiteral("cantinaMessage"));
    QVBoxLayout *body = frame->body();
    body->setSpacing(10);
    body->addWidget(message);
    return {bar, message, body};
}

} // namespace Cantina

