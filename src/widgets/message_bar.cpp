/*
 * Shows a one-line status strip whose look depends on a level and which can hide itself after a
 * while. show() sets the "level" property for the style sheet, the icon and the text, then starts
 * or stops the timer; the timer ends in clear(), the same path a caller uses.
 */
#include "widgets/message_bar.h"

#include "core/theme.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

MessageBar::MessageBar(QWidget *parent)
    : QFrame(parent)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("messageBar"));
    setProperty("role", QStringLiteral("messageBar"));
    m_text->setObjectName(QStringLiteral("messageBarText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(12, 8, 12, 8);
    l->setSpacing(10);
    l->addWidget(m_icon, 0, Qt::AlignTop);
    l->addWidget(m_text, 1);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &MessageBar::clear);
    QFrame::hide();
}

void MessageBar::show(Level level, const QString &text, int timeoutMs)
{
    m_level = level;
    // The three arrays are indexed by the number of the level, so they must keep the same order:
    // index 2 gives "warning" drawn with the "error" icon.
    static const char *names[] = {"error", "success", "warning", "info"};
    static const char *icons[] = {"error", "check", "error", "info"};
    const QColor colours[] = {AppTheme::darkRed, AppTheme::success, AppTheme::warning, AppTheme::primaryDark};
    const int i = int(level);
    setProperty("level", QString::fromLatin1(names[i]));
    m_icon->setPixmap(Icons::pixmap(QString::fromLatin1(icons[i]), colours[i], 20));
    m_text->setText(text.size() > 600 ? text.left(600) + QStringLiteral("…") : text);
    // A style sheet does not look at a changed property by itself; the bar and its children are
    // polished again so that rules on "level" apply.
    style()->unpolish(this);
    style()->polish(this);
    for (QWidget *w : findChildren<QWidget *>()) {
        style()->unpolish(w);
        style()->polish(w);
    }
    QFrame::show();
    // Restarting drops what was left of an earlier message's time, and 0 or less keeps the bar
    // until clear().
    if (timeoutMs > 0)
        m_timer->start(timeoutMs);
    else
        m_timer->stop();
}

void MessageBar::clear()
{
    m_timer->stop();
    m_text->clear();
    QFrame::hide();
}

QString MessageBar::text() const { return isHidden() ? QString() : m_text->text(); }
