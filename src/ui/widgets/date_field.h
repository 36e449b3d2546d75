#pragma once
// A date row of a form: a calendar icon, a caption and the chosen date in the
// form's display format. A click opens a month calendar with Romanian names
// that offers only the days between the field's bounds, and a line to type
// the date in; closing it without a choice changes nothing.
#include <QDate>
#include <QFrame>

class QLabel;
class QDialog;

class DateField : public QFrame {
    Q_OBJECT
public:
    DateField(const QString &caption, const QString &displayFormat, QWidget *parent = nullptr);

    // The days offered; the chosen date is not moved into them, so a stored
    // date outside the bounds still shows and is sent as it was.
    void setRange(const QDate &min, const QDate &max);
    QDate minimumDate() const { return m_min; }
    QDate maximumDate() const { return m_max; }

    void setDate(const QDate &d);
    QDate date() const { return m_date; }
    QString displayText() const;

    // The day the calendar opens on while the field has no date (today by default).
    void setPickerStart(const QDate &d) { m_pickerStart = d; }
    // Opens the calendar (what a click does); the dialog closes by itself.
    QDialog *openPicker();
    // The picker's title (the caption by default) and its confirming button
    // ("Alege" by default).
    void setPickerTexts(const QString &title, const QString &confirm);

    // An optional date: a clear button (with this tooltip) beside the date
    // empties the field, which then shows `emptyText` in grey italics.
    void setClearable(const QString &emptyText, const QString &clearTooltip);
    // Empties a clearable field (dateChanged with an invalid date).
    void clearDate();
    // A date not chosen yet that, once chosen, can be changed but not
    // cleared: the field starts empty, showing `emptyText` in grey italics.
    void startEmpty(const QString &emptyText);
    bool hasDate() const { return m_date.isValid(); }

Q_SIGNALS:
    void dateChanged(const QDate &d);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_format;
    QString m_pickerTitle;
    QString m_confirmText = QStringLiteral("Alege");
    QDate m_date;
    QDate m_min;
    QDate m_max;
    QDate m_pickerStart;
    QLabel *m_value;

    void showEmptyState();
    // Why a typed date is not taken ("" when it is).
    QString refusal(const QString &typed) const;
    QString m_emptyText;
    class QToolButton *m_clear = nullptr;
    bool m_watchesEmpty = false;
};
