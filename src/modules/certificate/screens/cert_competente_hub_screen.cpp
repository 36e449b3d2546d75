// See cert_competente_hub_screen.h.
#include "modules/certificate/screens/cert_competente_hub_screen.h"

#include "documents/overprint/overprint.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/table_card.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The card of one category: a round badge with its icon, title and
// description, and a chevron.
QWidget *cardCategorie(const Overprint::CertCategorie &c)
{
    auto *card = new TapCard;
    // The id becomes part of the object name, so the category "profesional" gives
    // "certCard_profesional" and each card can be found by its category.
    card->setObjectName(QStringLiteral("certCard_") + QString::fromLatin1(c.id));
    card->setAccessibleName(QString::fromUtf8(c.titlu));
    AppTheme::setRole(card, "card");
    // The last rule strips border and background from the labels inside, so the card's frame is
    // not repeated around the title and the description.
    card->setStyleSheet(AppTheme::css(QStringLiteral(
        "TapCard { background: {white}; border: 1px solid {divider}; border-radius: 12px; }"
        "TapCard:focus { border: 2px solid {primaryLight}; } TapCard QLabel { border: none; background: transparent; }")));
    auto *row = Layouts::hbox(card, {18, 16, 14, 16}, 16);
    auto *badge = new Label;
    badge->setFixedSize(56, 56);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(Icons::pixmap(QString::fromLatin1(c.icon), Qt::white, 30));
    // A radius of 28 is half of the fixed 56 px side, which turns the square label into a circle.
    // The label's own style sheet wins over the transparent background that the card sets for its
    // labels.
    badge->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 28px; }").arg(QColor::fromRgba(c.culoare).name()));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    auto *texts = Layouts::vbox(nullptr, 4);
    texts->addWidget(plainLabel(QString::fromUtf8(c.titlu),
                                AppTheme::css(QStringLiteral("font-size: 18px; font-weight: bold; color: {text};")),
                                QStringLiteral("certCardTitlu")));
    QLabel *d = plainLabel(QString::fromUtf8(c.descriere), AppTheme::css(QStringLiteral("font-size: 13px; color: {grey};")),
                           QStringLiteral("certCardDescriere"));
    d->setWordWrap(true);
    texts->addWidget(d);
    // The texts take the free width, which pushes the chevron to the right edge and gives the
    // wrapped description room.
    row->addLayout(texts, 1);
    auto *chevron = Icons::label(QStringLiteral("certChevron"), AppTheme::grey, 22);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // The click handler keeps the address of the category, not a copy, so the object passed in
    // must outlive the card.
    const Overprint::CertCategorie *cat = &c;
    QObject::connect(card, &TapCard::clicked, card, [cat] { CertCompetenteHubScreen::deschide(*cat); });
    return card;
}

} // namespace

// The cards follow the order of Overprint::categorii(); a category added there gets its card here
// without further code, but deschide() decides where it leads.
CertCompetenteHubScreen::CertCompetenteHubScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *root = screenRoot(this, QStringLiteral("certHubScreen"));
    root->addWidget(new VelatroAppBar(ctx, QStringLiteral("Certificate de competențe")));
    auto *scroll = Layouts::scrollArea();
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("certHubPage"));
    auto *outer = new QHBoxLayout(page);
    auto *column = new QWidget;
    // The side stretches have factor 0 and the column has 100, so the column takes the whole width
    // up to 880 px and only the surplus goes to the sides. On a row of 1000 px about 120 px
    // remain, some 60 on each side, and the column stays centred.
    column->setMaximumWidth(880);
    auto *l = Layouts::vbox(column, {8, 20, 8, 20}, 12);
    QLabel *intro = plainLabel(QStringLiteral("Absolvenții de liceu primesc trei categorii de certificate de competențe.\n"
                                              "Fiecare are un certificat tipizat (overprint, ca diploma de bacalaureat) și un "
                                              "supliment descriptiv."),
                               AppTheme::css(QStringLiteral("font-size: 14px; color: {textBody};")),
                               QStringLiteral("certHubIntro"));
    intro->setWordWrap(true);
    l->addWidget(intro);
    l->addSpacing(8);
    for (const Overprint::CertCategorie &c : Overprint::categorii())
        l->addWidget(cardCategorie(c));
    // Takes the height left over, so the cards stay together at the top of a tall window.
    l->addStretch();
    outer->addStretch();
    outer->addWidget(column, 100);
    outer->addStretch();
    scroll->setWidget(page);
    root->addWidget(scroll, 1);
}

// Needs no instance, so it works from the id alone. Any id other than "profesional" goes to the
// register with the extra "categorie", the key that installCompetente() reads back; the two names
// must stay the same.
void CertCompetenteHubScreen::deschide(const Overprint::CertCategorie &c)
{
    const QString id = QString::fromLatin1(c.id);
    if (id == QLatin1String("profesional")) {
        Router::instance()->pushScreen(route, atestatKey);
        return;
    }
    Router::instance()->pushScreen(route, listaKey, {{QStringLiteral("categorie"), id}});
}
