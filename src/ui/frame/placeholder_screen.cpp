/*
 * Builds a page that stands in for a module: the app bar with the module's title, and in the
 * middle a card with an icon, the same title and a fixed notice. Everything is laid out once in
 * the constructor, and nothing here reacts to the user.
 */
#include "ui/frame/placeholder_screen.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/screen_frame.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(AppContext &ctx, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("placeholderScreen"));
    auto *frame = new ScreenFrame(new VelatroAppBar(ctx, title), true, 640);
    auto *l = Layouts::vbox(this, {0, 0, 0, 0});
    l->addWidget(frame);

    auto *card = new Card;
    auto *icon = Icons::label(QStringLiteral("apps"), AppTheme::primary, 48);
    card->body()->addWidget(icon, 0, Qt::AlignHCenter);
    auto *t = new Label(title);
    t->setObjectName(QStringLiteral("placeholderTitle"));
    // Plain text, so a title containing "<" or "&" appears as written instead of being read as
    // markup.
    t->setTextFormat(Qt::PlainText);
    t->setAlignment(Qt::AlignCenter);
    t->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 17pt; font-weight: bold; color: {primary};")));
    card->body()->addWidget(t);
    auto *n = new Label(QStringLiteral("Acest modul nu este încă disponibil în această versiune a aplicației."));
    n->setTextFormat(Qt::PlainText);
    n->setWordWrap(true);
    n->setAlignment(Qt::AlignCenter);
    n->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 12pt;")));
    card->body()->addWidget(n);
    // Equal stretches above and below the card keep it vertically centred.
    frame->body()->addStretch();
    frame->body()->addWidget(card);
    frame->body()->addStretch();
}
