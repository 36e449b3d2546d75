/*
 * Shows one message at a time in a bar that is hidden between messages. show dresses the bar for
 * the level, reveals it and then starts or stops the one timer; the timer and the close button
 * both end in clear, but only the button also emits dismissed. A new message replaces the old one
 * together with its countdown.
 */
#include "ui/widgets/message_bar.h"

#include "core/clock.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

MessageBar::MessageBar(QWidget *parent)
    : QFrame(parent)
    , m_icon(new Label(this))
    , m_text(new Label(this))
    , m_close(new QToolButton(this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("messageBar"));
    AppTheme::setRole(this, "messageBar");
    m_text->setObjectName(QStringLiteral("messageBarText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *l = Layouts::hbox(this, {12, 8, 12, 8}, 10);
    l->addWidget(m_icon, 0, Qt::AlignTop);
    l->addWidget(m_text, 1);
    m_close->setObjectName(QStringLiteral("messageBarClose"));
    m_close->setToolTip(QStringLiteral("Închide"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setIconSize(QSize(16, 16));
    l->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QToolButton::clicked, this, [this] {
        clear();
        Q_EMIT dismissed();
    });
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &MessageBar::clear);
    QFrame::hide();
}

void MessageBar::show(Level level, const QString &text, int timeoutMs)
{
    dress(level, text);
    QFrame::show();
    // An error is read at the user's pace: it never fades on its own.
    if (timeoutMs > 0 && level != Level::Error)
        m_timer->start(Clock::shownMs(timeoutMs));
    else
        m_timer->stop();
}

void MessageBar::dress(Level level, const QString &text)
{
    m_level = level;
    // These tables are indexed by the level's number, so they must keep the order of the Level
    // enum and gain an entry with it.
    static const char *names[] = {"error", "success", "warning", "info", "muted"};
    static const char *icons[] = {"error", "check", "error", "info", "folder"};
    const QColor colours[] = {AppTheme::darkRed, AppTheme::success, AppTheme::warning, AppTheme::primaryDark, AppTheme::blueGrey};
    const int i = int(level);
    setProperty("level", QString::fromLatin1(names[i]));
    m_icon->setPixmap(Icons::pixmap(QString::fromLatin1(icons[i]), colours[i], 20));
    m_close->setIcon(Icons::icon(QStringLiteral("close"), colours[i], 16));
    // A text of 601 characters is shown as its first 600 and an ellipsis; one of exactly 600 is
    // shown whole.
    m_text->setText(text.size() > 600 ? text.left(600) + QStringLiteral("…") : text);
    // Style rules that select on the level property are not matched again when it changes, so the
    // bar and its children are polished anew, after the property is set.
    style()->unpolish(this);
    style()->polish(this);
    for (QWidget *w : findChildren<QWidget *>()) {
        style()->unpolish(w);
        style()->polish(w);
    }
}

void MessageBar::clear()
{
    m_timer->stop();
    m_text->clear();
    QFrame::hide();
}

// isHidden tells whether the bar itself was hidden, so a message set before the window is shown is
// still reported.
QString MessageBar::text() const { return isHidden() ? QString() : m_text->text(); }
