/*
 * Shows a date in a framed field and lets the user change it in a calendar dialog, opened by a
 * left click, Space or Enter. The field starts at Clock::today(), and setDate is the one way to
 * another date, for the picker as well as for callers. It updates the stored date, the text and
 * the signal in that order. The range set beforehand is read when a picker opens.
 */
#include "widgets/date_field.h"

#include "core/clock.h"

#include "core/theme.h"
#include "widgets/icons.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

DateField::DateField(const QString &caption, const QString &displayFormat, QWidget *parent)
    : QFrame(parent)
    , m_format(displayFormat)
    , m_date(Clock::today())
    , m_value(new QLabel)
{
    setObjectName(QStringLiteral("dateField"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption);
    // By class, so that a form may rename the field.
    setStyleSheet(QStringLiteral("DateField { background: white; border: 1px solid #9E9E9E; border-radius: 6px; }"
                                 "DateField:focus { border: 2px solid #1565C0; }"
                                 "DateField QLabel { background: transparent; border: none; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    auto *icon = new QLabel;
    icon->setPixmap(Icons::pixmap(QStringLiteral("calendar"), AppTheme::primary, 22));
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *cap = new QLabel(caption);
    cap->setStyleSheet(QStringLiteral("color: #616161; font-size: 10pt;"));
    texts->addWidget(cap);
    m_value->setObjectName(QStringLiteral("dateFieldValue"));
    m_value->setStyleSheet(QStringLiteral("color: #212121; font-size: 12pt; font-weight: 600;"));
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
    m_value->setText(displayText());
}

// Limits the picker only: the current date is left alone and setDate does not check against it. An
// invalid date leaves that end without a limit, and a picker already open keeps its old range.
void DateField::setRange(const QDate &min, const QDate &max)
{
    m_min = min;
    m_max = max;
}

void DateField::setDate(const QDate &d)
{
    // An invalid date never replaces the current one, and setting the same date again emits
    // nothing, so two fields that update each other come to rest.
    if (!d.isValid() || d == m_date)
        return;
    m_date = d;
    m_value->setText(displayText());
    Q_EMIT dateChanged(d);
}

QString DateField::displayText() const { return m_date.toString(m_format); }

// Returns at once with the dialog still open; the answer arrives later through accepted. The
// dialog deletes itself on closing, so the returned pointer must not be kept beyond that.
QDialog *DateField::openPicker()
{
    auto *dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("datePicker"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(accessibleName());
    auto *l = new QVBoxLayout(dlg);
    auto *cal = new QCalendarWidget;
    cal->setObjectName(QStringLiteral("datePickerCalendar"));
    cal->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->setGridVisible(false);
    // Set before the selection, so that it is held within the range. With a minimum of 10 May and
    // a current date of 3 May the calendar opens on 10 May; "Alege" then changes the date without
    // a day being clicked, while "Anulează" keeps 3 May.
    if (m_min.isValid())
        cal->setMinimumDate(m_min);
    if (m_max.isValid())
        cal->setMaximumDate(m_max);
    // The calendar opens on the chosen day, or on the nearest day it offers.
    cal->setSelectedDate(m_date);
    l->addWidget(cal);
    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    cancel->setProperty("role", QStringLiteral("text"));
    QPushButton *ok = buttons->addButton(QStringLiteral("Alege"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("datePickerOk"));
    connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    // Double-clicking a day, or pressing Enter on it, chooses it without the button.
    connect(cal, &QCalendarWidget::activated, dlg, &QDialog::accept);
    l->addWidget(buttons);
    // The calendar can still be read here, because deletion on close waits for the event loop.
    connect(dlg, &QDialog::accepted, this, [this, cal] { setDate(cal->selectedDate()); });
    dlg->open();
    return dlg;
}

void DateField::mouseReleaseEvent(QMouseEvent *e)
{
    // Releasing outside the field opens nothing, so a press can be called off by dragging away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        openPicker();
    QFrame::mouseReleaseEvent(e);
}

void DateField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        openPicker();
        // Not handed to the base class, so Enter does not travel on to a surrounding dialog and
        // press its default button.
        return;
    }
    QFrame::keyPressEvent(e);
}
