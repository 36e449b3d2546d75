/*
 * Gives the administration screens their platform client, their icons and the common behaviour of
 * their dialogs. The client is looked up anew for each request, so a change of session counts from
 * the next request on. Icons are registered by name and later asked for by that name, for instance
 * through outlinedButton(). EditDialog takes a snapshot of its fields when first shown and
 * compares with it when the user leaves, so a dialog has to be filled before it is opened.
 */
#include "modules/administrare/screens/admin_common.h"

#include "core/session/app_context.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/layouts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QFrame>
#include <QScrollArea>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace Admin {

// Null both when nobody is signed in and when the signed-in user is of another type; the session
// is tested first because userType is read through the optional.
std::shared_ptr<const ApiService> api(AppContext &ctx)
{
    const std::optional<UserSession> &s = ctx.auth().session();
    if (!s || s->userType != UserType::velatro3)
        return nullptr;
    // Not owned: the context keeps the client for the whole run.
    return std::shared_ptr<const ApiService>(std::shared_ptr<void>(), &ctx.api());
}

// Registers line drawings whose coordinates run up to about 22 on both axes. The functions ignore
// the colour they are given and set no pen, so the stroke is the one the painter arrives with. The
// names must match those the screens ask for, such as lockOpen, edit and lockReset.
void addIcons()
{
    using P = QPainter;
    Icons::add(QStringLiteral("lockOpen"), [](P &p, const QColor &) {
        p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
        QPainterPath q;
        q.moveTo(8, 11);
        q.lineTo(8, 7);
        // The shackle ends at y 6, while the body starts at y 11: this gap is what makes the lock
        // look open.
        q.cubicTo(8, 2, 16, 2, 16, 6);
        p.drawPath(q);
    });
    Icons::add(QStringLiteral("swapHoriz"), [](P &p, const QColor &) {
        p.drawLine(QPointF(4, 8), QPointF(19, 8));
        p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(19, 8), QPointF(15, 12)}));
        p.drawLine(QPointF(5, 16), QPointF(20, 16));
        p.drawPolyline(QPolygonF({QPointF(9, 12), QPointF(5, 16), QPointF(9, 20)}));
    });
    Icons::add(QStringLiteral("pin"), [](P &p, const QColor &) {
        QPainterPath q;
        q.moveTo(12, 21);
        q.cubicTo(6, 14, 5, 12, 5, 9);
        q.cubicTo(5, 1, 19, 1, 19, 9);
        q.cubicTo(19, 12, 18, 14, 12, 21);
        p.drawPath(q);
        p.drawEllipse(QRectF(9.5, 6.5, 5, 5));
    });
    Icons::add(QStringLiteral("edit"), [](P &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19)}));
        p.drawLine(QPointF(13, 7), QPointF(17, 11));
    });
    Icons::add(QStringLiteral("personAdd"), [](P &p, const QColor &) {
        p.drawEllipse(QRectF(5, 4, 8, 8));
        QPainterPath q;
        q.moveTo(2, 20);
        q.cubicTo(2, 13, 16, 13, 16, 20);
        p.drawPath(q);
        p.drawLine(QPointF(19, 7), QPointF(19, 13));
        p.drawLine(QPointF(16, 10), QPointF(22, 10));
    });
    Icons::add(QStringLiteral("exitRun"), [](P &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(10, 4), QPointF(4, 4), QPointF(4, 20), QPointF(10, 20)}));
        p.drawLine(QPointF(9, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(16, 8), QPointF(20, 12), QPointF(16, 16)}));
    });
    Icons::add(QStringLiteral("shield"), [](P &p, const QColor &) {
        QPainterPath q;
        q.moveTo(12, 3);
        q.lineTo(20, 6);
        q.cubicTo(20, 13, 17, 18, 12, 21);
        q.cubicTo(7, 18, 4, 13, 4, 6);
        q.closeSubpath();
        p.drawPath(q);
    });
    Icons::add(QStringLiteral("lockReset"), [](P &p, const QColor &) {
        p.drawRoundedRect(QRectF(8, 12, 9, 7), 1.5, 1.5);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock,
        // hence the factor 16. This one is the upper half circle of the shackle.
        p.drawArc(QRectF(10, 7, 5, 8), 0, 180 * 16);
        // Starts at 200 degrees and spans 250, so it ends at 450, which is the top of the circle;
        // the 110 degrees left open are at the upper left.
        p.drawArc(QRectF(3, 3, 18, 18), 200 * 16, 250 * 16);
    });
}

// The button has no parent until the caller puts it in a layout. The object name matters beyond
// styling: some buttons are found again by it with findChild().
QPushButton *outlinedButton(const QString &icon, const QColor &color, const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(Icons::icon(icon, color, 18), text);
    b->setObjectName(objectName);
    AppTheme::setRole(b, "secondary");
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Call it once all the fields are in, because it measures the size hint of the scrolled widget.
// With the default limit a hint of 300 gives a minimum height of 304, and a hint of 600 gives 420.
// A dialog without a filled scroll area is left as it is.
void fitScrollingDialog(QDialog *dialog, int maxHeight)
{
    auto *scroll = dialog->findChild<QScrollArea *>();
    if (!scroll || !scroll->widget())
        return;
    scroll->setMinimumHeight(qMin(scroll->widget()->sizeHint().height() + 4, maxHeight));
}

QWidget *rowDivider()
{
    auto *f = Layouts::divider();
    return f;
}

void EditDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The fields as filled for the user, once.
    if (!m_shown) {
        // Only the first showing sets the baseline; hiding and showing the dialog again keeps it,
        // so earlier edits still count as changes.
        m_opened = fields();
        m_shown = true;
    }
}

// Flattens the state of all the fields, nested ones included, into one list that is compared by
// position. A field added or removed after the first showing therefore counts as a change as well.
QStringList EditDialog::fields() const
{
    QStringList out;
    for (const QLineEdit *l : findChildren<QLineEdit *>())
        out << l->text();
    for (const QPlainTextEdit *p : findChildren<QPlainTextEdit *>())
        out << p->toPlainText();
    // The index is compared, not the text, so two entries with the same text still differ.
    for (const QComboBox *c : findChildren<QComboBox *>())
        out << QString::number(c->currentIndex());
    // Plain push buttons hold no state and are left out.
    for (const QAbstractButton *b : findChildren<QAbstractButton *>())
        if (b->isCheckable())
            out << QString::number(b->isChecked());
    return out;
}

// Leaving through Escape or a button tied to reject() passes here; accept() does not, so a
// successful save closes without the question.
void EditDialog::reject()
{
    if (hasUnsavedChanges() && !UnsavedChanges::askToLeave(this))
        return;
    QDialog::reject();
}

} // namespace Admin
