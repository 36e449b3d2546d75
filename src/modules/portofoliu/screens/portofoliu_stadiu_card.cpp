// The portfolio page's completeness card. It is rebuilt from each load's
// status, so it starts folded every time, as do its sections.
#include "modules/portofoliu/screens/portofoliu_stadiu_card.h"

#include "core/json/json_read.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace PortofoliuStadiu;

// Verde leaves the switch and takes the final return, so the function also yields a colour for a
// value outside the three bands. The overall percentage and the section percentages go through
// here, which keeps card, chips and section headers on one colour scale.
QColor culoareBanda(Banda b)
{
    switch (b) {
    case Banda::Rosu:
        return AppTheme::error;
    case Banda::Portocaliu:
        return AppTheme::warning;
    case Banda::Verde:
        break;
    }
    return AppTheme::success;
}

// Registers the icons that the chips and kind rows ask for by name, so it has to run before any of
// them is built. The drawing functions ignore the colour they are handed and use the painter's
// current pen and brush. The shapes stay between 2 and 22 on both axes; a new one should keep to
// the same grid to match in size.
void iconiteStadiu()
{
    // One name stands for the whole set: once stadiuOk is known, nothing below runs again. An icon
    // added to this group belongs after this check and needs no test of its own.
    if (Icons::has(QStringLiteral("stadiuOk")))
        return;
    Icons::add(QStringLiteral("stadiuOk"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawPolyline(QPolygonF({QPointF(8, 12.5), QPointF(11, 15.5), QPointF(16.5, 9)}));
    });
    Icons::add(QStringLiteral("stadiuLipsa"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(9, 9), QPointF(15, 15));
        p.drawLine(QPointF(15, 9), QPointF(9, 15));
    });
    Icons::add(QStringLiteral("stadiuGol"), [](QPainter &p, const QColor &) { p.drawEllipse(QRectF(4, 4, 16, 16)); });
    Icons::add(QStringLiteral("stadiuPlus"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
        p.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
    });
    Icons::add(QStringLiteral("stadiuAtentie"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(22, 20), QPointF(2, 20)}));
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        p.drawPoint(QPointF(12, 17));
    });
}

namespace {

// Alpha runs from 0 to 255, so 30 is about 12% opacity. The style sheets need this form for tints
// because QColor::name() gives #rrggbb and drops the alpha.
QString rgba(const QColor &c, int alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

QProgressBar *bara(qint64 procent, const QColor &c, int inaltime, const QString &name)
{
    auto *b = new QProgressBar;
    b->setObjectName(name);
    b->setRange(0, 100);
    // The clamp runs on the 64-bit value, before the narrowing to int. QProgressBar ignores a
    // value outside its range, so 130 has to become 100 to show a full bar, and -5 becomes 0.
    b->setValue(int(std::clamp<qint64>(procent, 0, 100)));
    b->setTextVisible(false);
    b->setFixedHeight(inaltime);
    // The radius is half the height, which rounds the ends fully: a height of 8 gives 4px. The
    // second arg() fills both places marked %3.
    b->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: %3px; }"
                                    "QProgressBar::chunk { background: %2; border-radius: %3px; }")
                         .arg(AppTheme::surfaceGrey.name(), c.name())
                         .arg(inaltime / 2));
    return b;
}

// A framed, tinted chip, with an icon when one is named.
QWidget *chip(const QString &text, const QColor &c, const QString &name, const QString &icon = {})
{
    auto *w = new QFrame;
    w->setObjectName(name);
    w->setAttribute(Qt::WA_StyledBackground, true);
    // The selector carries the object name because QLabel is itself a QFrame: a bare QFrame rule
    // would also draw the border and tint around the icon and the text inside.
    w->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 11px; }").arg(name, rgba(c, 30), c.name()));
    auto *h = Layouts::hbox(w, {8, 2, 10, 2}, 4);
    if (!icon.isEmpty()) {
        auto *i = Icons::label(icon, c, 14);
        h->addWidget(i);
    }
    // The suffix gives the label a name of its own, so the chip's #name rule does not match it.
    h->addWidget(plainLabel(text, QStringLiteral("color: %1; font-weight: bold; font-size: 9pt;").arg(c.name()),
                            name + QStringLiteral("Text")));
    return w;
}

// The 15px radius is half the fixed 30px side, which makes the button a circle; change the two
// together. The icon is white, so the colour passed in has to be dark enough to contrast with it.
QToolButton *butonRotund(const QString &icon, const QColor &c, const QString &name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, AppTheme::white, 18));
    b->setIconSize(QSize(18, 18));
    b->setFixedSize(30, 30);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 15px; }"
                                    "QToolButton:hover { background: %2; }"
                                    "QToolButton:focus { border: 2px solid %3; }")
                         .arg(c.name(), c.darker(120).name(), AppTheme::primaryLight.name()));
    return b;
}

} // namespace

// Builds the whole card in one pass from the status: percentage, bar and chips go in the header,
// section cards and the page button in the body. There is no update path here, so a new status
// needs a new card.
PortofoliuStadiuCard::PortofoliuStadiuCard(const json::object &stadiu, const QList<json::object> &sabloane, QWidget *parent)
    : QWidget(parent)
{
    iconiteStadiu();
    setObjectName(QStringLiteral("stadiuCard"));
    const qint64 procent = procentGlobal(stadiu);
    const QColor c = culoareBanda(banda(procent));
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0});

    m_card = new ExpandableCard(QString(), QStringLiteral("Stadiu portofoliu OMEC 3858/2026"), QString(), c);
    m_card->setObjectName(QStringLiteral("stadiuCardFrame"));
    // These rules also reach the widgets nested in the card, including the section cards in its
    // body. The QLabel rule keeps labels from painting over the tint.
    m_card->setStyleSheet(QStringLiteral("ExpandableCard { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                         "ExpandableCard:focus { border: 2px solid %3; }"
                                         "QLabel { background: transparent; border: none; }")
                              .arg(rgba(c, 14), rgba(c, 90), c.name()));
    m_card->setBadgePixmap(Icons::pixmap(QStringLiteral("chart"), AppTheme::white, 22));
    outer->addWidget(m_card);

    // The last % has no digit after it, so arg() leaves it alone: 45 gives "45%". The number is
    // shown as it came, while the bar below clamps it.
    m_card->addHeaderWidget(plainLabel(QStringLiteral("%1%").arg(procent),
                                       QStringLiteral("color: %1; font-size: 22pt; font-weight: bold;").arg(c.name()),
                                       QStringLiteral("stadiuCardProcent")));
    m_card->addSubtitleWidget(bara(procent, c, 8, QStringLiteral("stadiuCardBara")));

    // A status without this array gives an empty list: no section chips and no section cards, but
    // the percentage, the bar and the page button still appear.
    const json::array *secs = jr::arrayAt(stadiu, "sectiuni");
    const QList<json::object> sectiuni = secs ? jr::objects(*secs) : QList<json::object>();
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("stadiuCardChips"));
    auto *flow = new FlowLayout(chips, 6);
    flow->setContentsMargins(0, 4, 0, 0);
    // The colour follows the section's own percentage, so a red chip can sit in a green card.
    for (const json::object &s : sectiuni)
        flow->addWidget(chip(chipSectiune(s), culoareBanda(banda(jr::toInt(s, "procent"))),
                             QStringLiteral("stadiuChip_") + jr::text(s, "cod")));
    // These two counts cover the whole status rather than one section, and a count of zero adds no
    // chip.
    const qint64 oblig = obligatoriiLipsa(stadiu);
    const qint64 recom = recomandateLipsa(stadiu);
    if (oblig > 0)
        flow->addWidget(chip(chipObligatorii(oblig), AppTheme::error, QStringLiteral("stadiuChipObligatorii"),
                             QStringLiteral("stadiuAtentie")));
    if (recom > 0)
        flow->addWidget(chip(chipRecomandate(recom), AppTheme::warning, QStringLiteral("stadiuChipRecomandate"),
                             QStringLiteral("info")));
    m_card->addSubtitleWidget(chips);

    // Unfolded: the sections that list kinds, each folded at first.
    QVBoxLayout *body = m_card->body();
    body->setContentsMargins(0, 4, 0, 0);
    auto *linie = Layouts::divider();
    body->addWidget(linie);
    for (const json::object &s : sectiuni) {
        // A section with no kinds keeps its chip above but gets no card here, since it would
        // unfold to nothing.
        const json::array *tipuri = jr::arrayAt(s, "tipuri");
        if (!tipuri || tipuri->empty())
            continue;
        const QColor cs = culoareBanda(banda(jr::toInt(s, "procent")));
        // The badge is the first two letters of the code in capitals: "abc" gives "AB", and a
        // one-letter code stays as it is.
        auto *sub = new ExpandableCard(jr::text(s, "cod").toUpper().left(2), jr::text(s, "eticheta"), QString(), cs);
        sub->setObjectName(QStringLiteral("stadiuCardSectiune_") + jr::text(s, "cod"));
        sub->body()->setContentsMargins(0, 0, 0, 0);
        sub->body()->setSpacing(2);
        for (const json::object &t : jr::objects(*tipuri))
            sub->body()->addWidget(tipRow(t, sabloane));
        body->addWidget(sub);
    }
    auto *pagina = new QPushButton(QStringLiteral("Vezi pagina de stadiu"));
    pagina->setObjectName(QStringLiteral("openStadiu"));
    AppTheme::setRole(pagina, "secondary");
    pagina->setIcon(Icons::icon(QStringLiteral("chart"), AppTheme::primary, 18));
    // Signal to signal: the card opens nothing itself and leaves the navigation to whoever
    // listens.
    connect(pagina, &QPushButton::clicked, this, &PortofoliuStadiuCard::paginaCeruta);
    body->addWidget(pagina, 0, Qt::AlignLeft);
}

bool PortofoliuStadiuCard::isExpanded() const { return m_card->isExpanded(); }

void PortofoliuStadiuCard::setExpanded(bool on) { m_card->setExpanded(on); }

// Two separate choices shape a row: stare() picks the icon and the colour of the status line,
// scurtatura() picks what stands at the right end. The row is created without a parent and gets
// one when the constructor adds it to a section's layout.
QWidget *PortofoliuStadiuCard::tipRow(const json::object &tip, const QList<json::object> &sabloane)
{
    const QString cod = jr::text(tip, "cod");
    const QString denumire = jr::text(tip, "denumire");
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("stadiuCardTip_") + cod);
    auto *h = Layouts::hbox(row, {4, 3, 4, 3}, 8);

    // These starting values are the look of Stare::Lipsa, which is why its case below only breaks.
    QString icon = QStringLiteral("stadiuGol");
    QColor c = AppTheme::warning;
    switch (stare(tip)) {
    case Stare::Exista:
        icon = QStringLiteral("stadiuOk");
        c = AppTheme::success;
        break;
    case Stare::LipsaObligatoriu:
        icon = QStringLiteral("stadiuLipsa");
        c = AppTheme::error;
        break;
    case Stare::Lipsa:
        break;
    }
    auto *i = Icons::label(icon, c, 18);
    h->addWidget(i, 0, Qt::AlignTop);
    auto *texts = Layouts::vbox(nullptr, 0);
    auto *titlu = plainLabel(denumire, QStringLiteral("font-size: 10pt;"), QStringLiteral("stadiuCardTitlu"));
    titlu->setWordWrap(true);
    texts->addWidget(titlu);
    texts->addWidget(plainLabel(liniaCard(tip), QStringLiteral("color: %1; font-size: 9pt;").arg(c.name()),
                                QStringLiteral("stadiuCardLinie")));
    // The stretch of 1 gives the texts the spare width, which pushes the shortcut to the right
    // edge and lets long titles wrap.
    h->addLayout(texts, 1);

    const Alegere a = scurtatura(tip, sabloane);
    switch (a.fel) {
    // The braces are required: this case declares an initialised variable, and a jump to a later
    // case may not cross it.
    case Scurtatura::Incarcare: {
        QToolButton *b = butonRotund(QStringLiteral("attach"), AppTheme::purple, QStringLiteral("stadiuIncarca_") + cod);
        b->setToolTip(QStringLiteral("Scanează și încarcă PDF/JPG/PNG"));
        // The strings are captured by value because the click comes long after this call has
        // returned.
        connect(b, &QToolButton::clicked, this, [this, cod, denumire] { Q_EMIT incarcaCerut(cod, denumire); });
        h->addWidget(b);
        break;
    }
    case Scurtatura::Genereaza: {
        // Red marks an obligatory kind; any other importance, or none, gives a green button, even
        // where the row's icon is in the warning colour.
        const bool oblig = jr::text(tip, "importanta") == u"obligatoriu";
        QToolButton *b = butonRotund(QStringLiteral("stadiuPlus"), oblig ? AppTheme::error : AppTheme::success,
                                     QStringLiteral("stadiuGenereaza_") + cod);
        // The button shows just an icon, so screen readers get their text from here.
        b->setAccessibleName(QStringLiteral("Generează ") + denumire);
        // A copy for the click handler, since the chosen shortcut is local to this call.
        const json::object sablon = a.sablon;
        connect(b, &QToolButton::clicked, this, [this, sablon] { Q_EMIT genereazaCerut(sablon); });
        h->addWidget(b);
        break;
    }
    // A plain label instead of a button: the row offers nothing to click in this state.
    case Scurtatura::InLucru:
        h->addWidget(plainLabel(QStringLiteral("In lucru"),
                                QStringLiteral("color: %1; font-size: 8pt; background: %2; border-radius: 4px; "
                                               "padding: 1px 6px;")
                                    .arg(AppTheme::grey.name(), AppTheme::surfaceGrey.name()),
                                QStringLiteral("stadiuInLucru_") + cod));
        break;
    case Scurtatura::Niciuna:
        break;
    }
    return row;
}
