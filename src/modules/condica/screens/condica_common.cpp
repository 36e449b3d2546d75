/*
 * Helpers shared by the register's screens: leaving a screen, naming its help page, writing and
 * opening a finished document, and building controls of one look. They are free functions with no
 * state of their own; new widgets are handed back for the screen to place. Several styles select
 * by object name, so the name has to be set before the style is made. The floating button lies
 * outside the layouts and has to be placed again when the screen's size changes.
 */
#include "modules/condica/screens/condica_common.h"

#include "ui/help_dialog.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/router.h"
#include "ui/layouts.h"

namespace CondicaUi {

void inapoi()
{
    Router *r = Router::instance();
    if (r->canPop())
        r->pop();
    else
        r->go(Routes::meniu);
}

void paginaAjutor(QWidget *screen)
{
    HelpDialog::setPage(screen, QStringLiteral("assets/help/condica.md"), QStringLiteral("Ghid: Condica de prezență"));
}

// Both arguments come by value, so the coroutine's frame owns them while it waits. A
// std::exception ends as text in `failure` with `saved` empty, so callers test `saved` instead of
// catching.
QCoro::Task<Salvare> salveazaSiDeschide(QString name, QByteArray bytes)
{
    Salvare out;
    try {
        auto step = ServerDocument::saveAndOpen(std::move(name), std::move(bytes));
        out.saved = co_await std::move(step);
    } catch (const std::exception &e) {
        out.failure = QString::fromStdString(e.what());
    }
    co_return out;
}

QHBoxLayout *cardCuIcon(QFrame *card, const QString &icon, const QColor &color, int rightMargin)
{
    // The selector names the card because QLabel is a QFrame too: without the name, labels inside
    // would get the border as well.
    card->setStyleSheet(AppTheme::css(
        QStringLiteral("QFrame#%1 { background: {white}; border: 1px solid {divider}; border-radius: 10px; }").arg(card->objectName())));
    auto *row = Layouts::hbox(card, {14, 10, rightMargin, 10});
    auto *mark = new Label;
    mark->setPixmap(Icons::icon(icon, color).pixmap(24, 24));
    row->addWidget(mark);
    return row;
}

QString deschidetiManual(const ServerDocument::Saved &saved)
{
    // The path goes in last, so a "%1" within a file name is not taken for a marker.
    return QStringLiteral("PDF generat (%1 KB). Deschideți manual: %2")
        .arg(ServerDocument::kilobytes(saved.size))
        .arg(saved.path);
}

// The order of the two addWidget calls fixes the page numbers. `error` is written through and must
// not be null.
QStackedWidget *corpCuIncarcare(const QString &errorName, QLabel **error)
{
    auto *body = new QStackedWidget;
    auto *loading = spinnerPage(36);
    body->addWidget(loading);
    *error = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {darkRed}; font-size: 12pt;")), errorName);
    (*error)->setAlignment(Qt::AlignCenter);
    (*error)->setWordWrap(true);
    body->addWidget(*error);
    return body;
}

QToolButton *butonIcon(const QString &icon, const QColor &color, const QString &tip, const QString &name)
{
    auto *b = new QToolButton;
    b->setIcon(Icons::icon(icon, color));
    b->setToolTip(tip);
    // With no text on the button, the tip doubles as its name for screen readers.
    b->setAccessibleName(tip);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QPushButton *butonPlutitor(QWidget *screen, const QString &icon, const QString &text, const QString &name)
{
    auto *fab = new QPushButton(Icons::icon(icon, Qt::white), text, screen);
    fab->setObjectName(name);
    fab->setMinimumHeight(48);
    // The 24 px corner is half the minimum height of 48, which gives round ends.
    fab->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton#%1 { background: {primary}; color: white; border-radius: 24px; padding: 0 20px; font-weight: bold; }"
                                                    "QPushButton#%1:focus { border: 2px solid {primaryLight}; }")
                                         .arg(name)));
    fab->raise();
    return fab;
}

void aseazaPlutitor(QPushButton *fab, QWidget *screen, MessageBar *bar)
{
    fab->adjustSize();
    const int barSpace = bar->isVisible() ? bar->height() : 0;
    // On a screen of 800 x 600, a button of 180 x 48 goes to (596, 528), or to (596, 488) while a
    // bar 40 high shows.
    fab->move(screen->width() - fab->width() - 24, screen->height() - fab->height() - 24 - barSpace);
    fab->raise();
}

} // namespace CondicaUi
