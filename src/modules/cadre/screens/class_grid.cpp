/*
 * Lays out the class cards by hand in two or three columns and reports a click with the class it
 * belongs to. setClasses() rebuilds the cards, and place() positions them after each rebuild or
 * resize. heightForWidth() and place() repeat the same arithmetic for columns, gap and card
 * height, so a change to one must be made in the other.
 */
#include "modules/cadre/screens/class_grid.h"

#include "core/text/format_ro.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/tap_card.h"
#include "ui/layouts.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
constexpr int kGap = 8;
} // namespace

ClassGrid::ClassGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("classGrid"));
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

int ClassGrid::columnsFor(int width) { return width > 600 ? 3 : 2; }

// Rounds the row count up and puts gaps only between rows. Seven classes at width 700 give 3
// columns and 3 rows; a card is 228 wide and 142 high, so the result is 3 * 142 + 2 * 8 = 442.
int ClassGrid::heightForWidth(int w) const
{
    const int cols = columnsFor(w);
    const int rows = (int(m_classes.size()) + cols - 1) / cols;
    // Without this an empty grid would get a height of -8 from the gap term.
    if (rows == 0)
        return 0;
    const double cardW = double(w - (cols - 1) * kGap) / cols;
    const int cardH = int(cardW / 1.6);
    return rows * cardH + (rows - 1) * kGap;
}

QSize ClassGrid::sizeHint() const { return {600, heightForWidth(600)}; }

void ClassGrid::setClasses(const QList<ClassRoom> &classes)
{
    qDeleteAll(m_cards);
    m_cards.clear();
    m_classes = classes;
    for (const ClassRoom &c : m_classes) {
        auto *card = new TapCard(this);
        card->setObjectName(QStringLiteral("classCard"));
        card->setAccessibleName(c.numeClasa);
        auto *l = Layouts::vbox(card, {8, 8, 8, 8}, 4);
        l->addStretch();
        auto *name = plainLabel(c.numeClasa,
                                AppTheme::css(QStringLiteral("color: {primary}; font-size: 22pt; font-weight: bold;")),
                                QStringLiteral("classCardName"));
        name->setAlignment(Qt::AlignCenter);
        l->addWidget(name);
        auto *count = plainLabel(FormatRo::count(c.numarElevi, QStringLiteral("elev"), QStringLiteral("elevi")),
                                 AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 10pt;")),
                                 QStringLiteral("classCardCount"));
        count->setAlignment(Qt::AlignCenter);
        l->addWidget(count);
        l->addStretch();
        // The class is captured by value, so the click does not depend on m_classes.
        connect(card, &TapCard::clicked, this, [this, c] { Q_EMIT classChosen(c); });
        // A child added to a parent that is already visible stays hidden until it is shown.
        card->show();
        m_cards.append(card);
    }
    updateGeometry();
    // The width may not have changed, in which case no resize event would place the new cards.
    place();
}

void ClassGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    place();
}

void ClassGrid::place()
{
    const int w = width();
    const int cols = columnsFor(w);
    const double cardW = double(w - (cols - 1) * kGap) / cols;
    const int cardH = int(cardW / 1.6);
    for (int i = 0; i < m_cards.size(); ++i) {
        const int r = i / cols;
        const int col = i % cols;
        // Multiplying the unrounded width keeps the rounding from adding up: at width 651 the
        // third card starts at 439, not 438.
        const int x = int(col * (cardW + kGap));
        m_cards[i]->setGeometry(x, r * (cardH + kGap), int(cardW), cardH);
    }
    const int h = heightForWidth(w);
    // A new minimum height can cause another resize and so another place(); at the same width the
    // height then matches and the cycle ends.
    if (minimumHeight() != h)
        setMinimumHeight(h);
}
