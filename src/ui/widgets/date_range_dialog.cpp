/*
 * Asks for a range of days in a modal dialog, or for a single day through the calendar of a hidden
 * field. pick() keeps its dialog on the stack, links the two fields through dateChanged so that
 * choosing one day can move the other, and reads both before the dialog is destroyed. It blocks,
 * while pickDay() returns at once and reports through its callback. An answer prepared with
 * setNextRange() waits in one static slot, so it must be set before pick() is called.
 */
#include "ui/widgets/date_range_dialog.h"

#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace DateRange {

namespace {
// Two states are needed because an empty answer already means "cancelled"; set tells that apart
// from no answer prepared at all.
struct Scripted {
    bool set = false;
    std::optional<Range> answer;
};
Scripted &scripted()
{
    static Scripted s;
    return s;
}
} // namespace

void setNextRange(std::optional<Range> range) { scripted() = {true, std::move(range)}; }
void resetForTests() { scripted() = {}; }

std::optional<Range> pick(QWidget *parent, const QString &title, const QDate &min, const QDate &max, const std::optional<Range> &initial)
{
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("dateRangeDialog"));
    dlg.setWindowTitle(title);
    Dialogs::style(&dlg, 360);
    auto *l = new QVBoxLayout(&dlg);
    l->addWidget(Dialogs::title(QStringLiteral("calendar"), AppTheme::primary, title));
    auto *start = new DateField(QStringLiteral("De la"), QStringLiteral("dd.MM.yyyy"));
    auto *stop = new DateField(QStringLiteral("Până la"), QStringLiteral("dd.MM.yyyy"));
    start->setObjectName(QStringLiteral("dateRangeStart"));
    stop->setObjectName(QStringLiteral("dateRangeStop"));
    for (DateField *f : {start, stop}) {
        f->setRange(min, max);
        f->setFocusPolicy(Qt::StrongFocus);
        f->setPickerTexts(f == start ? QStringLiteral("Prima zi") : QStringLiteral("Ultima zi"), QStringLiteral("Alege"));
        l->addWidget(f);
    }
    for (DateField *f : {start, stop})
        f->setClearable(QStringLiteral("— alegeți ziua —"), QStringLiteral("Golește"));
    if (initial) {
        start->setDate(initial->start);
        stop->setDate(initial->stop);
    }
    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("dateRangeCancel"));
    QPushButton *ok = buttons->addButton(QStringLiteral("Alege"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("dateRangeOk"));
    ok->setDefault(true);
    l->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    auto update = [=] { ok->setEnabled(start->date().isValid() && stop->date().isValid()); };
    // The last day never comes before the first: the range is mended, not refused.
    QObject::connect(start, &DateField::dateChanged, &dlg, [=](const QDate &d) {
        // A last day that is missing or earlier is moved to the new first day. With 10.03 to 12.03
        // chosen, a first day of 15.03 gives 15.03 to 15.03.
        if (d.isValid() && (!stop->date().isValid() || stop->date() < d))
            stop->setDate(d);
        update();
    });
    QObject::connect(stop, &DateField::dateChanged, &dlg, [=](const QDate &d) {
        // The mirror case: with 10.03 to 12.03, a last day of 08.03 pulls the first day back to
        // 08.03. An empty first day is left empty, so the button stays disabled until it is
        // chosen.
        if (d.isValid() && start->date().isValid() && d < start->date())
            start->setDate(d);
        update();
    });
    if (!initial) {
        start->clearDate();
        stop->clearDate();
    }
    update();
    start->setFocus();

    if (scripted().set) {
        const std::optional<Range> answer = scripted().answer;
        // Emptied before the dialog runs, so one prepared answer serves one pick() and the next
        // call waits for the user again.
        scripted() = {};
        QPointer<QDialog> d(&dlg);
        // The zero timer fires only once exec() below runs its event loop, so the buttons are
        // clicked in a dialog that is already open.
        QTimer::singleShot(0, &dlg, [=] {
            if (!d)
                return;
            if (!answer) {
                cancel->click();
                return;
            }
            start->setDate(answer->start);
            stop->setDate(answer->stop);
            ok->click();
        });
    }
    if (dlg.exec() != QDialog::Accepted || !start->date().isValid() || !stop->date().isValid())
        return std::nullopt;
    return Range{start->date(), stop->date()};
}

void pickDay(QWidget *parent, const QString &title, const QDate &min, const QDate &max, const QDate &start,
             std::function<void(const QDate &)> onPicked)
{
    // The field only lends its calendar; it goes with its picker.
    auto *field = new DateField(title, QStringLiteral("dd.MM.yyyy"), parent);
    field->hide();
    field->setRange(min, max);
    field->setDate(start);
    field->setPickerTexts(title, QStringLiteral("Alege"));
    QDialog *dlg = field->openPicker();
    // The picked day is read from the field, which therefore has to outlive the dialog; it is
    // released when the dialog is destroyed.
    QObject::connect(dlg, &QDialog::accepted, field, [field, onPicked] { onPicked(field->date()); });
    QObject::connect(dlg, &QObject::destroyed, field, &QObject::deleteLater);
}

} // namespace DateRange
