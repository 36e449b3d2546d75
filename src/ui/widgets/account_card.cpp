// The card builds the dialog up to its account entries; the home adds what
// only it offers (the teacher's module switches) and the close button.
#include "ui/widgets/account_card.h"

#include "core/app_constants.h"
#include "core/session/user_session.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace AccountCard {

// A blank numePrenume counts as missing. The outer trim then removes the joining space when one
// part is empty: nume "" and prenume "X" give "X". With all three blank the result is empty.
QString displayName(const UserSession &s)
{
    if (!s.numePrenume.trimmed().isEmpty())
        return s.numePrenume.trimmed();
    return (s.nume + u' ' + s.prenume).trimmed();
}

// Made without a parent: the layout it is added to gives it one. A plain HLine is drawn in the
// foreground colour, which is why the sheet sets `color`.
QFrame *divider()
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setStyleSheet(AppTheme::css(QStringLiteral("color: {divider};")));
    return f;
}

// Returns the dialog with its layout so that the caller can add below the two entries. The dialog
// deletes itself on closing, so neither pointer may be kept past that. `parent` must not be null,
// as it is the context of both connections, and both callbacks must hold a function, as they are
// called unchecked.
About aboutDialog(QWidget *parent, int minWidth, const QString &space, const QString &judet,
                  std::function<void()> onEmail, std::function<void()> onPassword)
{
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(parent, QStringLiteral("aboutDialog"), QStringLiteral("Despre aplicație"), l, minWidth,
                                8, QStringLiteral("school"), AppTheme::primary);
    d->setAttribute(Qt::WA_DeleteOnClose);
    l->addWidget(plainLabel(space, QStringLiteral("font-size: 13pt; font-weight: bold;")));
    l->addWidget(plainLabel(QStringLiteral("Județ: ") + judet,
                            AppTheme::css(QStringLiteral("font-size: 11pt; color: {textBody};")), QStringLiteral("aboutJudet")));
    l->addWidget(plainLabel(QStringLiteral("Versiune: ") + AppConstants::version(),
                            AppTheme::css(QStringLiteral("font-size: 11pt; color: {textBody};")), QStringLiteral("aboutVersion")));
    l->addWidget(divider());
    l->addWidget(plainLabel(QStringLiteral("Cont"), QStringLiteral("font-size: 12pt; font-weight: bold;")));
    // Entries, never the dialog's default: Enter stays with its close button.
    auto entry = [](const QString &name, const QString &icon, const QColor &color, const QString &text) {
        auto *b = new QPushButton(Icons::icon(icon, color, 22), text);
        b->setObjectName(name);
        AppTheme::setRole(b, "text");
        b->setAutoDefault(false);
        // A widget's own sheet wins over the application's, so this replaces the role's blue, 11pt
        // and padding while its transparent background and hover stay.
        b->setStyleSheet(AppTheme::css(QStringLiteral("text-align: left; color: {text}; font-size: 12pt; padding: 6px;")));
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    QPushButton *email = entry(QStringLiteral("aboutEmail"), QStringLiteral("mail"), AppTheme::primary,
                               QStringLiteral("Email recuperare parolă"));
    QPushButton *password = entry(QStringLiteral("aboutPassword"), QStringLiteral("lock"), AppTheme::warning,
                                  QStringLiteral("Schimbă parola"));
    l->addWidget(email);
    l->addWidget(password);
    // The dialog is accepted before the callback runs, so whatever that opens doesn't stand over
    // this one.
    QObject::connect(email, &QPushButton::clicked, parent, [d, onEmail = std::move(onEmail)] {
        d->accept();
        onEmail();
    });
    QObject::connect(password, &QPushButton::clicked, parent, [d, onPassword = std::move(onPassword)] {
        d->accept();
        onPassword();
    });
    return {d, l};
}

} // namespace AccountCard
