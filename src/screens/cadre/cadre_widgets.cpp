/*
 * Draws line icons, lays out wrapping items and builds the window-modal dialogs of the Cadre
 * screens. pixmap() tries the shapes in drawOwn() and hands an unknown name to Icons; icon() and
 * dialogTitle() build on it. confirm() and showText() share styleDialog() and dialogTitle(), open
 * without blocking and return a dialog that deletes itself on closing, so a caller that keeps the
 * pointer must expect it to go away. busy() sets up its own look and stays until code ends it.
 */
#include "screens/cadre/cadre_widgets.h"

#include "core/theme.h"
#include "widgets/icons.h"
#include "widgets/spinner.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Cadre {

namespace {
// Draws on a 24 by 24 grid with the pen and scale that pixmap() has set. A false result means that
// nothing was drawn, so the caller can turn to another source; a new name needs a branch before
// the final else.
bool drawOwn(QPainter &p, const QString &n)
{
    auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); };
    auto poly = [&](std::initializer_list<QPointF> pts) { p.drawPolyline(QPolygonF(QList<QPointF>(pts))); };
    if (n == QLatin1String("chevron")) {
        poly({{9, 5}, {16, 12}, {9, 19}});
    } else if (n == QLatin1String("bin")) {
        line(4, 6, 20, 6);
        poly({{9, 6}, {9, 3.5}, {15, 3.5}, {15, 6}});
        poly({{6, 6}, {7, 21}, {17, 21}, {18, 6}});
        line(10, 10, 10, 17);
        line(14, 10, 14, 17);
    } else if (n == QLatin1String("pencil")) {
        poly({{4, 20}, {5, 15}, {16, 4}, {20, 8}, {9, 19}, {4, 20}});
        line(14, 6, 18, 10);
    } else if (n == QLatin1String("plus")) {
        line(12, 5, 12, 19);
        line(5, 12, 19, 12);
    } else if (n == QLatin1String("lock")) {
        p.drawRoundedRect(QRectF(5, 10, 14, 11), 2, 2);
        QPainterPath q;
        q.moveTo(8, 10);
        q.lineTo(8, 7);
        q.cubicTo(8, 2, 16, 2, 16, 7);
        q.lineTo(16, 10);
        p.drawPath(q);
        line(12, 14, 12, 17);
    } else if (n == QLatin1String("group")) {
        p.drawEllipse(QRectF(6, 4, 6, 6));
        p.drawEllipse(QRectF(14, 6, 5, 5));
        QPainterPath q;
        q.moveTo(2, 20);
        q.cubicTo(2, 12, 16, 12, 16, 20);
        p.drawPath(q);
        QPainterPath r;
        r.moveTo(15, 14);
        r.cubicTo(19, 13, 22, 15, 22, 19);
        p.drawPath(r);
    } else if (n == QLatin1String("more")) {
        // The dots are filled with the pen's colour. save() and restore() keep that brush from
        // reaching later shapes.
        p.save();
        p.setBrush(p.pen().color());
        for (int y : {6, 12, 18})
            p.drawEllipse(QPointF(12, y), 1.3, 1.3);
        p.restore();
    } else if (n == QLatin1String("forum")) {
        p.drawRoundedRect(QRectF(3, 4, 14, 10), 2, 2);
        poly({{6, 14}, {6, 18}, {10, 14}});
        poly({{19, 8}, {21, 8}, {21, 17}, {19, 17}, {19, 20}, {16, 17}, {11, 17}});
    } else if (n == QLatin1String("quiz")) {
        p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
        poly({{7, 9}, {9, 11}, {12, 7}});
        line(14, 9, 17, 9);
        poly({{7, 15}, {9, 17}, {12, 13}});
        line(14, 15, 17, 15);
    } else if (n == QLatin1String("refresh")) {
        QPainterPath q;
        // Angles run counter-clockwise from three o'clock: from 60 the arc sweeps 300 degrees to
        // 360, leaving the upper right open for the arrow head.
        q.arcMoveTo(QRectF(4, 4, 16, 16), 60);
        q.arcTo(QRectF(4, 4, 16, 16), 60, 300);
        p.drawPath(q);
        poly({{17, 3}, {17, 7.5}, {12.5, 7.5}});
    } else {
        return false;
    }
    return true;
}
} // namespace

// The size is in logical pixels and the bitmap holds twice that each way: 24 gives 48 by 48 pixels
// and a scale of 48 / 24 = 2 per grid unit.
QPixmap pixmap(const QString &name, const QColor &color, int size)
{
    const qreal dpr = 2.0;
    QPixmap pm(int(size * dpr), int(size * dpr));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size * dpr / 24.0, size * dpr / 24.0);
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (!drawOwn(p, name)) {
        p.end();
        return Icons::pixmap(name, color, size);
    }
    p.end();
    // Set after painting: a painter on a pixmap that already has ratio 2 would scale by 2 once
    // more and push the drawing past the edge.
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QIcon icon(const QString &name, const QColor &color, int size) { return QIcon(pixmap(name, color, size)); }

TapCard::TapCard(QWidget *parent)
    : QFrame(parent)
{
    setProperty("role", QStringLiteral("card"));
    setCursor(Qt::PointingHandCursor);
}

void TapCard::mouseReleaseEvent(QMouseEvent *e)
{
    // A release outside the card cancels the click, as on a push button. clicked() goes out before
    // the base handler runs, so a slot that removes the card needs deleteLater(), not delete.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(e);
}

// --- flow layout ---

FlowLayout::FlowLayout(QWidget *parent, int spacing)
    : QLayout(parent)
    , m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items. takeAt(0) returns nullptr once the list is empty, which ends the
    // loop.
    while (QLayoutItem *i = takeAt(0))
        delete i;
}

void FlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *FlowLayout::takeAt(int i) { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }

// Large enough for the widest and the tallest item, not for a whole row: minimum sizes 80x30 and
// 60x40 give 80x40. The height for a real width comes from heightForWidth().
QSize FlowLayout::minimumSize() const
{
    QSize s;
    for (QLayoutItem *i : m_items)
        s = s.expandedTo(i->minimumSize());
    return s;
}

void FlowLayout::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    doLayout(r, false);
}

// Places the items, or with testOnly just measures, so the height promised by heightForWidth()
// matches what setGeometry() does. Width 200, gap 8 and three items of 90x30: the first two start
// at 0 and 98, the third would end at 286, so it moves to y = 38 and the result is 68.
int FlowLayout::doLayout(const QRect &r, bool testOnly) const
{
    int x = r.x();
    int y = r.y();
    int lineHeight = 0;
    for (QLayoutItem *i : m_items) {
        const QSize hint = i->sizeHint();
        // right() + 1 is the first column outside, since QRect::right() is the last one inside.
        // The lineHeight test keeps an item wider than the whole row on a fresh line instead of
        // leaving an empty line above it.
        if (x + hint.width() > r.right() + 1 && lineHeight > 0) {
            x = r.x();
            y += lineHeight + m_gap;
            lineHeight = 0;
        }
        if (!testOnly)
            i->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_gap;
        lineHeight = qMax(lineHeight, hint.height());
    }
    return y + lineHeight - r.y();
}

// --- dialogs ---

QFont emojiFont(const QFont &base, qreal pointSize)
{
    QFont f = base;
    // insert(1, ...) below needs at least one entry, so an empty list first takes the plain family
    // name.
    QStringList families = f.families();
    if (families.isEmpty())
        families << f.family();
    // Right after the text's own family: the later fallbacks draw some emoji
    // in black and white.
    families.insert(1, QStringLiteral("Noto Color Emoji"));
    f.setFamilies(families);
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    return f;
}

void styleDialog(QDialog *d, int minWidth)
{
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setMinimumWidth(minWidth);
    d->setWindowModality(Qt::WindowModal);
}

QWidget *dialogTitle(const QString &iconName, const QColor &iconColor, const QString &title)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(10);
    if (!iconName.isEmpty()) {
        auto *i = new QLabel;
        i->setPixmap(pixmap(iconName, iconColor, 26));
        row->addWidget(i, 0, Qt::AlignVCenter);
    }
    auto *t = new QLabel(title);
    t->setObjectName(QStringLiteral("dialogTitle"));
    t->setTextFormat(Qt::PlainText);
    t->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold; color: #212121;"));
    t->setFont(emojiFont(t->font()));
    row->addWidget(t, 1);
    return w;
}

QDialog *confirm(QWidget *parent, const QString &objectName, const QString &title, const QString &text,
                 const QString &yes, bool danger, std::function<void()> onYes)
{
    auto *d = new QDialog(parent);
    d->setObjectName(objectName);
    d->setWindowTitle(title);
    styleDialog(d);
    auto *l = new QVBoxLayout(d);
    l->setContentsMargins(24, 20, 24, 16);
    l->setSpacing(14);
    l->addWidget(dialogTitle(QString(), QColor(), title));
    auto *msg = new QLabel(text);
    msg->setObjectName(QStringLiteral("confirmText"));
    msg->setTextFormat(Qt::PlainText);
    msg->setWordWrap(true);
    msg->setStyleSheet(QStringLiteral("font-size: 12pt; color: #424242;"));
    l->addWidget(msg);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Anulează"));
    no->setObjectName(QStringLiteral("confirmNo"));
    no->setProperty("role", QStringLiteral("text"));
    auto *ok = new QPushButton(yes);
    ok->setObjectName(QStringLiteral("confirmYes"));
    if (danger) {
        ok->setProperty("role", QStringLiteral("danger"));
    } else {
        ok->setProperty("role", QStringLiteral("text"));
        ok->setStyleSheet(QStringLiteral("color: #C62828; font-weight: bold;"));
    }
    row->addWidget(no);
    row->addWidget(ok);
    l->addLayout(row);
    QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
    // Closes first, then calls back, so that the callback can open a dialog of its own. An empty
    // function is skipped, since calling it would throw.
    QObject::connect(ok, &QPushButton::clicked, d, [d, onYes = std::move(onYes)] {
        d->accept();
        if (onYes)
            onYes();
    });
    d->open();
    return d;
}

QDialog *showText(QWidget *parent, const QString &objectName, const QString &iconName, const QString &title,
                  const QString &text)
{
    auto *d = new QDialog(parent);
    d->setObjectName(objectName);
    d->setWindowTitle(title);
    styleDialog(d, 520);
    auto *l = new QVBoxLayout(d);
    l->setContentsMargins(24, 20, 24, 16);
    l->setSpacing(12);
    QWidget *head = dialogTitle(iconName, AppTheme::primary, title);
    // One line, cut with an ellipsis when too long.
    if (auto *t = head->findChild<QLabel *>(QStringLiteral("dialogTitle"))) {
        t->setToolTip(title);
        // 20 pixels more than the 440 the text is cut to. The uncut title stays in the tooltip and
        // in "fullTitle".
        t->setMaximumWidth(460);
        t->setText(t->fontMetrics().elidedText(title, Qt::ElideRight, 440));
        t->setProperty("fullTitle", title);
    }
    l->addWidget(head);
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *body = new QLabel(text);
    body->setObjectName(QStringLiteral("textDialogBody"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->setStyleSheet(QStringLiteral("font-size: 12pt; color: #212121; background: white;"));
    area->setWidget(body);
    // The text's height plus 20, held between 80 and 420: 200 gives 220, 30 gives 80, 900 gives
    // 420 and the rest scrolls.
    area->setMinimumHeight(qMin(420, qMax(80, body->sizeHint().height() + 20)));
    l->addWidget(area, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *close = new QPushButton(QStringLiteral("Închide"));
    close->setObjectName(QStringLiteral("textDialogClose"));
    close->setProperty("role", QStringLiteral("text"));
    row->addWidget(close);
    l->addLayout(row);
    QObject::connect(close, &QPushButton::clicked, d, &QDialog::accept);
    d->open();
    return d;
}

namespace {
// Escape does not dismiss it: only the code that opened it closes it.
class BusyDialog : public QDialog {
public:
    using QDialog::QDialog;
    // QDialog sends both Escape and close() through reject(), so neither ends it; done() does.
    void reject() override {}
    void finish() { QDialog::done(0); }
};
} // namespace

// Returned as a plain QDialog: end it with done() or accept(), because reject() is a no-op here.
QDialog *busy(QWidget *parent)
{
    auto *d = new BusyDialog(parent, Qt::Dialog | Qt::FramelessWindowHint);
    d->setObjectName(QStringLiteral("busyDialog"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowModality(Qt::WindowModal);
    auto *l = new QVBoxLayout(d);
    l->setContentsMargins(28, 28, 28, 28);
    l->addWidget(new Spinner(40), 0, Qt::AlignCenter);
    d->open();
    return d;
}

} // namespace Cadre
