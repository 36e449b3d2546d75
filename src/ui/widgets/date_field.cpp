/*
 * Shows one date in a framed field and lets the user change it in a dialog with a calendar and a
 * typing box. A click or a key opens the picker, and accepting it ends in setDate, which stores
 * the date, rewrites the label and emits dateChanged. An invalid m_date stands for "no date";
 * setDate ignores invalid dates, so startEmpty and clearDate set that state themselves. The empty
 * look follows later changes through a dateChanged connection that setClearable or startEmpty
 * makes.
 */
#include "ui/widgets/date_field.h"

#include "core/clock.h"
#include "core/text/format_ro.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

DateField::DateField(const QString &caption, const QString &displayFormat, QWidget *parent)
    : QFrame(parent)
    , m_format(displayFormat)
    , m_date(Clock::today())
    , m_value(new Label)
{
    setObjectName(QStringLiteral("dateField"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption);
    // By class, so that a form may rename the field.
    setStyleSheet(AppTheme::css(QStringLiteral("DateField { background: white; border: 1px solid {textHint}; border-radius: 6px; }"
                                               "DateField:focus { border: 2px solid {primary}; }"
                                               "DateField QLabel { background: transparent; border: none; }")));
    auto *row = Layouts::hbox(this, {12, 8, 12, 8}, 12);
    auto *icon = Icons::label(QStringLiteral("calendar"), AppTheme::primary, 22);
    row->addWidget(icon);
    auto *texts = Layouts::vbox(nullptr, 0);
    auto *cap = new Label(caption);
    cap->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 10pt;")));
    texts->addWidget(cap);
    m_value->setObjectName(QStringLiteral("dateFieldValue"));
    m_value->setStyleSheet(AppTheme::css(QStringLiteral("color: {text}; font-size: 12pt; font-weight: 600;")));
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
    // m_date already holds today, so a new field is not empty. The label is written directly and
    // construction emits no dateChanged.
    m_value->setText(displayText());
}

// Only stores the bounds for the picker and refusal(). The date already held is neither checked
// nor moved, and an invalid bound leaves that side open.
void DateField::setRange(const QDate &min, const QDate &max)
{
    m_min = min;
    m_max = max;
}

void DateField::setDate(const QDate &d)
{
    // Setting the date already held emits nothing, so two fields that update each other come to
    // rest. The range is not tested here: a caller can set a date that the picker would refuse.
    if (!d.isValid() || d == m_date)
        return;
    // Stored before the signal, because showEmptyState, connected to it, reads m_date.
    m_date = d;
    m_value->setText(displayText());
    Q_EMIT dateChanged(d);
}

void DateField::setPickerTexts(const QString &title, const QString &confirm)
{
    m_pickerTitle = title;
    m_confirmText = confirm;
}

// An invalid date gives an empty string, which is why showEmptyState shows m_emptyText in its
// place.
QString DateField::displayText() const { return m_date.toString(m_format); }

namespace {

// A white chevron for the month arrows on the calendar's blue bar.
QIcon monthArrow(bool next)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // x is where the two open ends stand and tip where they meet: 8 to 13 points right for the
    // next month, 12 to 7 points left for the previous one.
    const qreal x = next ? 8 : 12;
    const qreal tip = next ? 13 : 7;
    p.drawPolyline(QList<QPointF>{{x, 5}, {tip, 10}, {x, 15}});
    return QIcon(pm);
}

// Days the field does not accept are greyed on the shown page (the six
// weeks around the month), so they do not look choosable.
void greyOutOfRange(QCalendarWidget *cal, int year, int month)
{
    // A null date clears the formats of all days, so the grey of the page just left does not pile
    // up.
    cal->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat out;
    out.setForeground(AppTheme::border);
    const QDate first(year, month, 1);
    // Covers 56 days, more than the 42 cells shown, so it does not matter on which weekday the
    // month starts. For January 2025 it runs from 25 December to 18 February.
    for (QDate d = first.addDays(-7); d <= first.addDays(48); d = d.addDays(1)) {
        if (d < cal->minimumDate() || d > cal->maximumDate())
            cal->setDateTextFormat(d, out);
    }
}

// Digits and date separators typed on the calendar's days go to the typing
// field, which takes the focus from there on.
class TypedKeys : public QObject {
public:
    TypedKeys(QLineEdit *field, QObject *parent)
        : QObject(parent)
        , m_field(field)
    {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        const auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        // A typed "1" or "." is taken over. Arrow keys carry no text, Enter is not in the set and
        // Ctrl or Alt combinations are left out, so these still work in the calendar. Space counts
        // as a separator and does not reach it.
        if (t.size() != 1 || !(t.front().isDigit() || QStringLiteral("./- ").contains(t.front()))
            || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return QObject::eventFilter(o, e);
        m_field->setFocus();
        // The key that moved the focus is inserted by hand, since the field did not receive it;
        // without this the first digit would be lost.
        m_field->insert(t);
        // Reports the key as handled, so the calendar does not act on it too.
        return true;
    }

private:
    QLineEdit *m_field;
};

} // namespace

// Makes a new dialog on each call and returns it while it is still open; the chosen date arrives
// later through accepted().
QDialog *DateField::openPicker()
{
    auto *dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("datePicker"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // Without a title of its own, the dialog takes the field's accessible name, which the
    // constructor set to the caption.
    dlg->setWindowTitle(m_pickerTitle.isEmpty() ? accessibleName() : m_pickerTitle);
    auto *l = new QVBoxLayout(dlg);
    auto *cal = new QCalendarWidget;
    cal->setObjectName(QStringLiteral("datePickerCalendar"));
    cal->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->setGridVisible(false);
    // An invalid bound is not passed on, so the calendar keeps its own limit on that side.
    if (m_min.isValid())
        cal->setMinimumDate(m_min);
    if (m_max.isValid())
        cal->setMaximumDate(m_max);
    // The calendar opens on the chosen day, or on the nearest day it offers;
    // without a chosen day, on the day the field asks for, else on today.
    cal->setSelectedDate(m_date.isValid() ? m_date : m_pickerStart.isValid() ? m_pickerStart : Clock::today());
    // The application's table style (cell padding, large type) would cut the
    // day names ("du…") and the sixth week; the calendar keeps its own.
    cal->setStyleSheet(AppTheme::css(QStringLiteral(
        "QCalendarWidget QTableView { font-size: 11pt; border: none; selection-background-color: {primary}; "
        "selection-color: white; } QCalendarWidget QTableView::item { padding: 0; }"
        "QCalendarWidget QToolButton { color: white; background: transparent; border: none; font-size: 12pt; "
        "font-weight: bold; padding: 4px 8px; } QCalendarWidget QToolButton:hover { background: rgba(255,255,255,40); "
        "border-radius: 4px; } QCalendarWidget QWidget#qt_calendar_navigationbar { background: {primary}; }")));
    // These are the names Qt gives its own buttons inside the calendar. Should one not be found,
    // its icon simply stays as it was.
    if (auto *prev = cal->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        prev->setIcon(monthArrow(false));
    if (auto *next = cal->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(monthArrow(true));
    // The calendar's own typing box reads the Romanian short format wrongly
    // (a typed 01012025 showed "01.-2147483648.0" and chose another day):
    // what is typed goes into a field of ours, read whole or refused.
    cal->setDateEditEnabled(false);
    auto *typed = new QLineEdit;
    typed->setObjectName(QStringLiteral("datePickerInput"));
    typed->setPlaceholderText(QStringLiteral("Scrieți data (zz.ll.aaaa) sau alegeți o zi"));
    typed->setAccessibleName(QStringLiteral("Data scrisă"));
    // Ten characters are just enough for the full form: 2 + 1 + 2 + 1 + 4.
    typed->setMaxLength(10);
    l->addWidget(typed);
    auto *error = new Label;
    error->setObjectName(QStringLiteral("datePickerError"));
    AppTheme::setRole(error, "errorText");
    error->setWordWrap(true);
    error->hide();
    l->addWidget(error);
    // The filter sits on the inner table because that is the widget receiving the keys; being its
    // child, it is deleted with it.
    if (auto *days = cal->findChild<QTableView *>())
        days->installEventFilter(new TypedKeys(typed, days));
    // currentPageChanged reports only later changes of page, so the first one is greyed by hand,
    // after the bounds are set.
    greyOutOfRange(cal, cal->yearShown(), cal->monthShown());
    connect(cal, &QCalendarWidget::currentPageChanged, cal, [cal](int y, int m) { greyOutOfRange(cal, y, m); });
    cal->setMinimumSize(cal->sizeHint().expandedTo(QSize(360, 300)));
    l->addWidget(cal);
    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    AppTheme::setRole(cancel, "text");
    QPushButton *ok = buttons->addButton(m_confirmText, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("datePickerOk"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    // A typed date wins over the day marked in the calendar; one that does
    // not read as a date, or lies outside the days offered, keeps the
    // picker open with the reason.
    auto confirm = [this, dlg, cal, typed, error] {
        const QString text = typed->text().trimmed();
        // With nothing typed, the day marked in the calendar is what gets accepted.
        if (text.isEmpty()) {
            dlg->accept();
            return;
        }
        const QString why = refusal(text);
        if (!why.isEmpty()) {
            error->setText(why);
            error->show();
            typed->setFocus();
            typed->selectAll();
            return;
        }
        // The dereference relies on refusal() giving a reason for any text that does not parse.
        // The date also lies within the bounds by now, so the calendar takes it as it is.
        cal->setSelectedDate(*FormatRo::parseTypedDate(text));
        dlg->accept();
    };
    // The button box's own accepted signal is left unconnected: the dialog is accepted from
    // `confirm`, so a refused date cannot close it.
    connect(ok, &QPushButton::clicked, dlg, confirm);
    // Enter or a double click on a day takes the same path, so typed text wins there as well.
    connect(cal, &QCalendarWidget::activated, dlg, confirm);
    connect(typed, &QLineEdit::textEdited, error, &QWidget::hide);
    l->addWidget(buttons);
    // Cancelling leaves the field as it was, and accepting the date already held emits nothing,
    // because setDate returns early.
    connect(dlg, &QDialog::accepted, this, [this, cal] { setDate(cal->selectedDate()); });
    dlg->open();
    return dlg;
}

// Gives the message to show, or an empty string when the date can be taken. Both bounds themselves
// are accepted.
QString DateField::refusal(const QString &typed) const
{
    const std::optional<QDate> d = FormatRo::parseTypedDate(typed);
    if (!d)
        return QStringLiteral("„%1” nu este o dată. Scrieți ziua, luna și anul, de exemplu 01.01.2025.").arg(typed);
    const QString shown = FormatRo::displayDate(*d);
    // With both bounds set, the message names both. For 01.09.2024 to 31.08.2025, a typed
    // 01.09.2025 is "not between"; with only the upper bound set it is "after" 31.08.2025.
    if (m_min.isValid() && m_max.isValid() && (*d < m_min || *d > m_max))
        return QStringLiteral("Data %1 nu este între %2 și %3.").arg(shown, FormatRo::displayDate(m_min), FormatRo::displayDate(m_max));
    if (m_min.isValid() && *d < m_min)
        return QStringLiteral("Data %1 este înainte de %2, prima zi permisă.").arg(shown, FormatRo::displayDate(m_min));
    if (m_max.isValid() && *d > m_max)
        return QStringLiteral("Data %1 este după %2, ultima zi permisă.").arg(shown, FormatRo::displayDate(m_max));
    return QString();
}

void DateField::mouseReleaseEvent(QMouseEvent *e)
{
    // Acts on release and only inside the field, so a press can be called off by dragging out.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        openPicker();
    QFrame::mouseReleaseEvent(e);
}

void DateField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        openPicker();
        // Returning without the base class keeps the key event accepted, so Enter does not go on
        // to the default button of a surrounding dialog.
        return;
    }
    QFrame::keyPressEvent(e);
}

void DateField::setClearable(const QString &emptyText, const QString &clearTooltip)
{
    m_emptyText = emptyText;
    // The button and its connections are made once; a repeated call only changes the texts.
    if (!m_clear) {
        m_clear = new QToolButton(this);
        m_clear->setObjectName(QStringLiteral("dateFieldClear"));
        m_clear->setAutoRaise(true);
        m_clear->setFocusPolicy(Qt::StrongFocus);
        m_clear->setCursor(Qt::ArrowCursor);
        m_clear->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::grey, 18));
        connect(m_clear, &QToolButton::clicked, this, &DateField::clearDate);
        // A chosen date brings the button back and the normal look.
        connect(this, &DateField::dateChanged, this, [this] { showEmptyState(); });
        if (auto *row = qobject_cast<QHBoxLayout *>(layout()))
            row->addWidget(m_clear);
    }
    m_clear->setToolTip(clearTooltip);
    m_clear->setAccessibleName(clearTooltip);
    showEmptyState();
}

void DateField::startEmpty(const QString &emptyText)
{
    m_emptyText = emptyText;
    // Keeps dateChanged from being connected twice: a field with a clear button already has this
    // connection, and the flag covers repeated calls.
    if (!m_watchesEmpty && !m_clear) {
        m_watchesEmpty = true;
        // A chosen date takes the normal look.
        connect(this, &DateField::dateChanged, this, [this] { showEmptyState(); });
    }
    // Assigned directly because setDate refuses invalid dates. Unlike clearDate, this emits no
    // signal.
    m_date = QDate();
    showEmptyState();
}

void DateField::clearDate()
{
    if (!m_date.isValid())
        return;
    m_date = QDate();
    showEmptyState();
    // Listeners receive an invalid date here and have to read it as "no date". Clearing an empty
    // field returns above and emits nothing.
    Q_EMIT dateChanged(m_date);
}

void DateField::showEmptyState()
{
    // There is no button when only startEmpty was used.
    if (m_clear)
        m_clear->setVisible(m_date.isValid());
    const bool empty = !m_date.isValid();
    m_value->setText(empty ? m_emptyText : displayText());
    // The filled style repeats the constructor's, so the two must be changed together.
    m_value->setStyleSheet(empty ? AppTheme::css(QStringLiteral("color: {grey}; font-size: 11pt; font-style: italic;"))
                                 : AppTheme::css(QStringLiteral("color: {text}; font-size: 12pt; font-weight: 600;")));
}
