#include "ui/widgets/message_bar.h"

#include "ui/icons.h"
#include "ui/theme.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

MessageBar::MessageBar(QWidget *parent)
    : QFrame(parent)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
    , m_close(new QToolButton(this))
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
    detach();
    QFrame::show();
    if (m_anchor) {
        place();
        raise();
    }
    // An error is read at the user's pace: it never fades on its own.
    if (timeoutMs > 0 && level != Level::Error)
        m_timer->start(timeoutMs);
    else
        m_timer->stop();
}

void MessageBar::dress(Level level, const QString &text)
{
    m_level = level;
    static const char *names[] = {"error", "success", "warning", "info", "muted"};
    static const char *icons[] = {"error", "check", "error", "info", "folder"};
    const QColor colours[] = {AppTheme::darkRed, AppTheme::success, AppTheme::warning, AppTheme::primaryDark, AppTheme::blueGrey};
    const int i = int(level);
    setProperty("level", QString::fromLatin1(names[i]));
    m_icon->setPixmap(Icons::pixmap(QString::fromLatin1(icons[i]), colours[i], 20));
    m_close->setIcon(Icons::icon(QStringLiteral("close"), colours[i], 16));
    m_text->setText(text.size() > 600 ? text.left(600) + QStringLiteral("…") : text);
    style()->unpolish(this);
    style()->polish(this);
    for (QWidget *w : findChildren<QWidget *>()) {
        style()->unpolish(w);
        style()->polish(w);
    }
}

int MessageBar::heightAt(int width) const
{
    const int h = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    return qMax(h, minimumSizeHint().height());
}

void MessageBar::clear()
{
    m_timer->stop();
    m_text->clear();
    QFrame::hide();
}

QString MessageBar::text() const { return isHidden() ? QString() : m_text->text(); }

namespace {
// The layout of `parent` (or one nested in it) that holds `w`.
QLayout *layoutHolding(QLayout *l, QWidget *w)
{
    if (!l)
        return nullptr;
    if (l->indexOf(w) >= 0)
        return l;
    for (int i = 0; i < l->count(); ++i) {
        if (QLayout *found = layoutHolding(l->itemAt(i)->layout(), w))
            return found;
    }
    return nullptr;
}
} // namespace

void MessageBar::detach()
{
    if (m_detachTried)
        return;
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    if (!m_holdsPlace || qobject_cast<QDialog *>(window())) {
        m_detachTried = true;
        return;
    }
    QLayout *holder = layoutHolding(parent->layout(), this);
    if (!holder)
        return;
    m_detachTried = true;
    // An empty stand-in holds the bar's place in the layout, one line of
    // message high, shown or not; the bar is laid over it.
    const Level level = m_level;
    const QString text = m_text->text();
    dress(Level::Error, QStringLiteral("X"));
    const int line = heightAt(qMax(parent->width(), 400));
    dress(level, text);
    auto *anchor = new QWidget;
    anchor->setObjectName(objectName() + QStringLiteral("Place"));
    anchor->setFixedHeight(line);
    anchor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    anchor->setMinimumWidth(minimumWidth());
    anchor->setMaximumWidth(maximumWidth());
    delete holder->replaceWidget(this, anchor, Qt::FindDirectChildrenOnly);
    anchor->show();
    m_anchor = anchor;
    anchor->installEventFilter(this);
    // Content built after the bar would be stacked over it.
    parent->installEventFilter(this);
}

void MessageBar::place()
{
    if (!m_anchor || !parentWidget())
        return;
    int w = m_anchor->width();
    if (w <= 0)
        w = sizeHint().width();
    const int h = heightAt(w);
    // A longer message widens the held place rather than cover what
    // follows; the place keeps that height, so closing it moves nothing.
    if (h > m_anchor->height()) {
        m_anchor->setFixedHeight(h);
        if (QLayout *l = parentWidget()->layout())
            l->activate();
    }
    const QPoint at = m_anchor->mapTo(parentWidget(), QPoint(0, 0));
    setGeometry(at.x(), at.y(), w, h);
}

bool MessageBar::event(QEvent *e)
{
    // Once placed in a layout, the stand-in takes the place at once, so that
    // the first message moves nothing either.
    if (e->type() == QEvent::ParentChange && !m_detachTried)
        QTimer::singleShot(0, this, &MessageBar::detach);
    return QFrame::event(e);
}

bool MessageBar::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_anchor && (e->type() == QEvent::Move || e->type() == QEvent::Resize) && !isHidden())
        place();
    if (o == parentWidget() && e->type() == QEvent::ChildAdded && !isHidden())
        QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
    return QFrame::eventFilter(o, e);
}
