// The canteen hub: the intro card, the eight entries and where each leads.
#include "modules/cantina/screens/cantina_hub_screen.h"

#include "core/session/app_context.h"
#include "modules/cantina/screens/cantina_common.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"
#include "ui/widgets/page_column.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the canteen home: a title bar with sign-out, an introduction and a centred column of
// cards made from one static table. A row's key decides both whether its card can be clicked and
// where the click leads. The title and subtitle follow the session, read at the end of
// construction and again whenever the auth notifier reports a new state. Signing out runs
// asynchronously, and the login route opens when it has ended, provided the hub still exists.
struct _CantinaModul {
    const char *title;
    const char *subtitle;
    const char *icon;
    const char *key; // the pushed screen; "cont" the account route; null: not yet available
};

// The order of the rows is the order of the cards. The table is built on the first call and lives
// until the program ends, and its pointers are to string literals, so a reference to a row stays
// valid.
const QList<_CantinaModul> &module()
{
    static const QList<_CantinaModul> m{
        {"Clienți", "Persoane fizice & juridice (plătitori)", "people", "clienti"},
        {"Facturi & e-Factura", "XML UBL / CIUS-RO, SPV ANAF", "cantinaReceipt", "facturi"},
        {"Încasări & registru casă", "Bancă / numerar, chitanțe, sold", "cantinaPos", "casa"},
        {"Meniu & avizier", "Componente, istoric preț, avizier PDF", "cantinaMenu", "meniu"},
        {"Rapoarte", "Registru de casă (14-4-7A), facturi & încasări", "cantinaChart", "rapoarte"},
        {"Propuneri & observații", "Trimite pe email (bancă lipsă, sugestii)", "cantinaMail", "propuneri"},
        {"Contul meu", "Parolă & email recuperare", "person", "cont"},
        {"Cheltuieli & rețetar", "Materie primă, food cost, stoc — în curând", "cantinaKitchen", nullptr},
    };
    return m;
}

// The card comes back without a parent; adding it to the column's layout gives it its owner.
QWidget *cardFor(const _CantinaModul &m)
{
    const bool available = m.key != nullptr;
    auto *card = new TapCard;
    // The null key is replaced here by a fixed suffix, so a second row without a key would get the
    // same object name as the first.
    card->setObjectName(QStringLiteral("cantinaCard_") + QString::fromLatin1(available ? m.key : "cheltuieli"));
    // Titles and subtitles hold Romanian letters and need fromUtf8; keys and icon names are plain
    // ASCII, for which fromLatin1 is enough.
    card->setAccessibleName(QString::fromUtf8(m.title));
    // A disabled widget gets no mouse clicks, and the branch for such a card below connects none
    // either.
    card->setEnabled(available);
    card->setMinimumHeight(68);
    auto *row = Layouts::hbox(card, {16, 10, 16, 10}, 14);
    auto *icon = new Label;
    icon->setObjectName(QStringLiteral("cantinaCardIcon"));
    icon->setPixmap(Icons::pixmap(QString::fromLatin1(m.icon), available ? AppTheme::primary : AppTheme::textHint, 30));
    row->addWidget(icon);
    auto *texts = Layouts::vbox(nullptr, 2);
    QLabel *title = plainLabel(QString::fromUtf8(m.title), QString(), QStringLiteral("cantinaCardTitle"));
    AppTheme::setRole(title, "itemTitle");
    QLabel *subtitle = plainLabel(QString::fromUtf8(m.subtitle), QString(), QStringLiteral("cantinaCardSubtitle"));
    AppTheme::setRole(subtitle, "secondaryText");
    subtitle->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    // The stretch gives the texts all spare width, which pushes the chevron or the chip to the
    // right edge.
    row->addLayout(texts, 1);
    if (available) {
        auto *chevron = new Label;
        chevron->setObjectName(QStringLiteral("cantinaCardChevron"));
        chevron->setPixmap(Icons::pixmap(QStringLiteral("chevronRight"), AppTheme::textSecondary, 20));
        row->addWidget(chevron);
        // The handler runs long after this call, so it captures its own copy of the key.
        const QString key = QString::fromLatin1(m.key);
        QObject::connect(card, &TapCard::clicked, card, [key] {
            // "cont" leads to a router path; any other key, such as "facturi", is handed to
            // Cantina::push unchanged, so a new row needs a key known there.
            if (key == QLatin1String("cont"))
                Router::instance()->push(QStringLiteral("/parole-acces"));
            else
                Cantina::push(key);
        });
    } else {
        QLabel *chip = plainLabel(QStringLiteral("în curând"), QString(), QStringLiteral("cantinaCardChip"));
        chip->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {surfaceGrey}; color: {textSecondary}; border-radius: 10px; padding: 2px 10px; "
                                                         "font-size: 10pt; }")));
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    return card;
}

QWidget *introCard()
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("cantinaIntro"));
    // The selector names the object because QLabel derives from QFrame: a bare QFrame rule would
    // also paint the labels inside.
    card->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#cantinaIntro { background: {successTint}; border-radius: 10px; }")));
    auto *row = Layouts::hbox(card, {16, 14, 16, 14}, 14);
    auto *icon = Icons::label(QStringLiteral("cantinaRestaurant"), AppTheme::successDark, 32);
    row->addWidget(icon, 0, Qt::AlignTop);
    QLabel *text = plainLabel(QStringLiteral("Administrator cantină — clienți, facturare cu e-Factura, încasări și registru de casă, meniu și "
                                             "prețuri, stoc și rețetar."),
                              QString(), QStringLiteral("cantinaIntroText"));
    text->setWordWrap(true);
    AppTheme::setRole(text, "bodyText");
    row->addWidget(text, 1);
    return card;
}

} // namespace

CantinaHubScreen::CantinaHubScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_title(new Label)
    , m_subtitle(new Label)
{
    setObjectName(QStringLiteral("cantinaHubScreen"));
    Cantina::numesteGhid(this);
    auto *outer = pageColumn(this);
    QToolButton *logout = appBarButton(QStringLiteral("logout"), QStringLiteral("Ieșire"), QStringLiteral("appBarLogout"));
    outer->addWidget(homeAppBar(m_title, m_subtitle, {logout}));
    connect(logout, &QToolButton::clicked, this, &CantinaHubScreen::iesire);

    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("cantinaHubScroll"));
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    auto *centre = Layouts::hbox(page, {16, 16, 16, 24});
    auto *column = new QWidget;
    // With side margins of 16, the column stops growing once the page is 792 wide; beyond that it
    // stays centred.
    column->setMaximumWidth(760);
    auto *list = Layouts::vbox(column, {0, 0, 0, 0}, 8);
    list->addWidget(introCard());
    list->addSpacing(8);
    for (const _CantinaModul &m : module())
        list->addWidget(cardFor(m));
    // Takes up spare height, so the cards are not spread apart in a tall window.
    list->addStretch();
    centre->addWidget(column, 1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    connect(&ctx.auth(), &AuthNotifier::stateChanged, this, &CantinaHubScreen::refreshTitle);
    // The signal reports later changes only; this call shows the session that already exists.
    refreshTitle();
}

QString CantinaHubScreen::titleFor(const QString &unitateNume)
{
    if (unitateNume.isEmpty())
        return QStringLiteral("Administrator cantină");
    return QStringLiteral("Administrator cantină — ") + unitateNume;
}

void CantinaHubScreen::refreshTitle()
{
    // With no session the title falls back to the plain "Administrator cantină" and the subtitle
    // is emptied, so no name lingers after sign-out.
    const std::optional<UserSession> s = m_ctx.auth().session();
    m_title->setText(titleFor(s ? s->unitateNume : QString()));
    m_subtitle->setText(s ? s->numePrenume : QString());
}

void CantinaHubScreen::iesire()
{
    // No question: signing out loses nothing here. Back to the sign-in only
    // while the hub is still there.
    QPointer<CantinaHubScreen> self(this);
    QCoro::connect(m_ctx.auth().logout(), this, [self] {
        if (self)
            Router::instance()->go(Routes::login);
    });
}
