// The library hub: the cards and where each one leads.
#include "modules/biblioteca/screens/biblioteca_screen.h"

#include "core/session/app_context.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"
#include "ui/widgets/page_column.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Builds the hub from a fixed table: each row becomes a clickable card, and the cards wrap inside
// a centred, scrolling grid. A row's key decides both the object name of its card and where a
// click leads, so a new page needs a row here and a sub-screen registered under the same key. The
// title bar is apart from this and follows the session, showing the unit's name while there is
// one.
struct BibCard {
    const char *key; // the page it pushes ("" for the account screen)
    const char *title;
    const char *subtitle;
    const char *icon;
    QColor color;
};

// Filled once, at the first call, so the colours are copied from the theme at that moment. The
// order of the rows is the order of the cards.
const QList<BibCard> &cards()
{
    static const QList<BibCard> c{
        {"catalog", "Catalog", "Titluri, exemplare, coduri de bare", "bibBook", AppTheme::primary},
        {"circulatie", "Circulație", "Împrumut / retur / seturi / rezervări", "bibArrows", AppTheme::success},
        {"clienti", "Clienți", "Elevi și cadre (cititori)", "bibPeople", AppTheme::indigo},
        {"gestiuni", "Gestiuni", "Fonduri / proveniență", "bibBox", AppTheme::warningDark},
        {"locatii", "Locații", "Cameră / raft / poliță / față", "bibPin", AppTheme::darkRed},
        {"etichete", "Etichete", "Coduri de bare de tipărit", "bibQr", AppTheme::slate},
        {"rapoarte", "Rapoarte", "Fișe catalog A5 + rapoarte PDF/Excel", "bibChart", AppTheme::purple},
        {"setari", "Setări", "Termene, praguri, bibliotecar", "bibGear", AppTheme::grey},
        {"", "Contul meu", "Parolă & email recuperare", "bibAccount", AppTheme::primaryDark},
    };
    return c;
}

QWidget *cardWidget(const BibCard &c)
{
    auto *card = new TapCard;
    // The empty key gets a name of its own: "catalog" gives "bibCard_catalog", the account card
    // "bibCard_cont".
    card->setObjectName(QStringLiteral("bibCard_") + QString::fromLatin1(*c.key ? c.key : "cont"));
    // The width less the side margins of 14 leaves 220 - 28 = 192 for text, the figure the
    // subtitle is cut by below; change them together.
    card->setFixedSize(220, 118);
    card->setAccessibleName(QString::fromUtf8(c.title));
    auto *l = Layouts::vbox(card, {14, 12, 14, 10}, 4);
    auto *icon = Icons::label(QString::fromLatin1(c.icon), c.color, 28);
    l->addWidget(icon);
    auto *title = plainLabel(QString::fromUtf8(c.title),
                             QStringLiteral("font-weight: bold; font-size: 15pt; color: %1;").arg(c.color.name()),
                             QStringLiteral("bibCardTitle"));
    l->addWidget(title);
    const QString sub = QString::fromUtf8(c.subtitle);
    auto *subtitle = plainLabel(QString(), AppTheme::css(QStringLiteral("font-size: 11pt; color: {grey};")),
                                QStringLiteral("bibCardSubtitle"));
    subtitle->setWordWrap(true);
    // Keeps the whole text within reach when the label shows it cut.
    subtitle->setToolTip(sub);
    // At most two lines, cut with an ellipsis.
    const QFontMetrics fm(subtitle->font());
    // The text is measured as one line: two lines of 192 less 16, so 368 pixels, the 16 making up
    // for room lost where words wrap.
    subtitle->setText(fm.elidedText(sub, Qt::ElideRight, 192 * 2 - 16));
    l->addWidget(subtitle);
    l->addStretch();
    // An own copy for the click handler, which runs long after this function has returned.
    const QString key = QString::fromLatin1(c.key);
    QObject::connect(card, &TapCard::clicked, card, [key] {
        // The account page lies outside the library's base route, so it is pushed by its full
        // path.
        if (key.isEmpty())
            Router::instance()->push(QStringLiteral("/parole-acces"));
        else
            Biblio::push(key);
    });
    return card;
}

} // namespace

BibliotecaScreen::BibliotecaScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("bibliotecaScreen"));
    auto *outer = pageColumn(this);
    m_bar = new VelatroAppBar(m_ctx, titleFor(QString()));
    outer->addWidget(m_bar);

    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("bibHubScroll"));
    AppTheme::setRole(scroll, "transparent");
    auto *page = new QWidget;
    auto *pl = Layouts::hbox(page, {16, 24, 16, 24});
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("bibHubCards"));
    // Three cards of 220 and two gaps of 16 fill a row; a narrower window wraps.
    grid->setMaximumWidth(3 * 220 + 2 * 16);
    grid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *flow = new FlowLayout(grid, 16);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const BibCard &c : cards())
        flow->addWidget(cardWidget(c));
    pl->addStretch();
    // The grid takes the width first, up to its maximum of 692; what is left goes to the stretches
    // on both sides and centres it.
    pl->addWidget(grid, 1, Qt::AlignTop);
    pl->addStretch();
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    // The signal reports changes only, so the call after it picks up a session that already
    // exists. Both need the bar, which is why it is created first.
    connect(&ctx.auth(), &AuthNotifier::stateChanged, this, &BibliotecaScreen::refreshTitle);
    refreshTitle();
}

QString BibliotecaScreen::titleFor(const QString &unitateNume)
{
    if (unitateNume.isEmpty())
        return QStringLiteral("Bibliotecă");
    return QStringLiteral("Bibliotecă — ") + unitateNume;
}

void BibliotecaScreen::refreshTitle()
{
    const std::optional<UserSession> s = m_ctx.auth().session();
    // Without a session the name is empty and the title falls back to the plain "Bibliotecă".
    m_bar->setTitle(titleFor(s ? s->unitateNume : QString()));
}
