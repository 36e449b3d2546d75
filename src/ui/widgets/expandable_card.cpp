// Only the header takes the click, so chips and buttons of the body keep
// their own.
#include "ui/widgets/expandable_card.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

// The card starts closed: the body is built and hidden, and callers fill it through body() whether
// it is open or not.
ExpandableCard::ExpandableCard(const QString &badge, const QString &title, const QString &subtitle, const QColor &accent, QWidget *parent)
    : QFrame(parent)
    , m_header(new QWidget)
    , m_body(new QWidget)
    , m_chevron(new Label)
{
    setObjectName(QStringLiteral("expandableCard"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground, true);
    // css() runs first and leaves %1 in place for arg() to fill with the accent. The thicker
    // border marks the card that Space and Enter would act on.
    setStyleSheet(AppTheme::css(QStringLiteral("ExpandableCard { background: white; border: 1px solid {divider}; border-radius: 10px; }"
                                               "ExpandableCard:focus { border: 2px solid %1; }"
                                               "QLabel { background: transparent; border: none; }"))
                      .arg(accent.name()));
    auto *outer = Layouts::vbox(this, {12, 10, 12, 10}, 8);
    m_header->setCursor(Qt::PointingHandCursor);
    auto *hl = new QHBoxLayout(m_header);
    m_headerLayout = hl;
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(12);
    auto *b = new Label(badge);
    m_badge = b;
    b->setObjectName(QStringLiteral("cardBadge"));
    b->setTextFormat(Qt::PlainText);
    b->setAlignment(Qt::AlignCenter);
    b->setFixedSize(40, 40);
    b->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 20px; font-weight: 700; "
                                    "font-size: 13pt; }")
                         .arg(accent.name()));
    hl->addWidget(b);
    auto *texts = new QVBoxLayout;
    m_texts = texts;
    texts->setSpacing(2);
    auto *t = new Label(title);
    t->setObjectName(QStringLiteral("cardTitle"));
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    AppTheme::setRole(t, "itemTitle");
    texts->addWidget(t);
    auto *s = new Label(subtitle);
    s->setObjectName(QStringLiteral("cardSubtitle"));
    s->setTextFormat(Qt::PlainText);
    s->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 10pt;")));
    s->setVisible(!subtitle.isEmpty());
    texts->addWidget(s);
    hl->addLayout(texts, 1);
    m_chevron->setPixmap(Icons::pixmap(QStringLiteral("chevron"), AppTheme::textSecondary, 20));
    hl->addWidget(m_chevron);
    outer->addWidget(m_header);
    // The left margin of 52 is the badge's 40 plus the header's spacing of 12, so the body lines
    // up under the title.
    m_bodyLayout = Layouts::vbox(m_body, {52, 0, 0, 0}, 6);
    m_body->setObjectName(QStringLiteral("cardBody"));
    m_body->hide();
    outer->addWidget(m_body);
}

// The chevron is the last item, so count() - 1 is the place just before it. With badge, texts and
// chevron the first widget goes to index 2, the next to 3, and they keep the order of the calls.
void ExpandableCard::addHeaderWidget(QWidget *w) { m_headerLayout->insertWidget(m_headerLayout->count() - 1, w); }

void ExpandableCard::addSubtitleWidget(QWidget *w) { m_texts->addWidget(w); }

// The round accent background and the 40-pixel size stay. The pixmap is not scaled, so it should
// fit within them.
void ExpandableCard::setBadgePixmap(const QPixmap &p)
{
    m_badge->setText(QString());
    m_badge->setPixmap(p);
}

// " ana" gives "A"; a name of spaces alone counts as empty.
QString ExpandableCard::initial(const QString &name)
{
    const QString t = name.trimmed();
    return t.isEmpty() ? QStringLiteral("?") : t.left(1).toUpper();
}

void ExpandableCard::setExpanded(bool on)
{
    // Asking for the current state does nothing, so toggled() marks real changes only.
    if (on == m_expanded)
        return;
    m_expanded = on;
    m_body->setVisible(on);
    // The turn is applied to a fresh pixmap, not to the one shown, so the rotations do not add up.
    // The signal comes after this, when state and body already agree.
    m_chevron->setPixmap(
        Icons::pixmap(QStringLiteral("chevron"), AppTheme::textSecondary, 20).transformed(QTransform().rotate(on ? 90 : 0)));
    Q_EMIT toggled(on);
}

void ExpandableCard::mouseReleaseEvent(QMouseEvent *e)
{
    // The header's geometry and the event's position are both in the card's coordinates. Acting on
    // release means that letting go outside the header does not toggle.
    if (e->button() == Qt::LeftButton && m_header->geometry().contains(e->position().toPoint()))
        toggle();
    QFrame::mouseReleaseEvent(e);
}

void ExpandableCard::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        toggle();
        return;
    }
    QFrame::keyPressEvent(e);
}
