// See diploma_form_dialog.h. The issue-date picker is the shared date
// field's calendar, opened at a start moved into the days it offers.
#include "modules/secretariat/screens/diploma_form_dialog.h"

#include "core/clock.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using DiplomaForms::Item;

// Builds the widgets in one pass over the form's items and records the editable ones by key in
// `m_inputs`, `m_dates` and `m_dateRows`, which the other methods work from. The record is owned
// by the dialog, but the form is held by reference and must outlive it.
DiplomaFormDialog::DiplomaFormDialog(json::object row, const DiplomaForms::Form &form, QWidget *parent)
    : SavingDialog(parent)
    , m_row(std::move(row))
    , m_form(form)
{
    setObjectName(QStringLiteral("dipFormDialog"));
    setWindowTitle(form.title);
    Dialogs::style(this, 480);
    const QColor color = QColor::fromRgba(form.color);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("notePencil"), color, form.title));
    auto *scroll = Layouts::scrollArea();
    auto *inner = new QWidget;
    auto *f = Layouts::vbox(inner, {0, 0, 8, 0}, 4);
    f->addWidget(plainLabel(jr::text(m_row, "nume") + u' ' + jr::text(m_row, "prenume") + QStringLiteral(" — CNP ")
                                + jr::text(m_row, "cnp"),
                            QStringLiteral("font-weight: bold;"), QStringLiteral("dipFormElev")));
    // The notes' background is the form's colour at about 8 % opacity, written as CSS rgba():
    // #3F51B5 gives 63, 81, 181 and an alpha near 0.08.
    QColor tint = color;
    tint.setAlphaF(0.08);
    const QString tintCss =
        QStringLiteral("rgba(%1,%2,%3,%4)").arg(tint.red()).arg(tint.green()).arg(tint.blue()).arg(tint.alphaF());
    // Keys have to be unique within a form: a second item with the same key would replace the
    // first in the hashes, and its widget would no longer be read.
    for (const Item &i : form.items) {
        switch (i.kind) {
        case Item::Kind::Heading:
            f->addWidget(plainLabel(i.label, QStringLiteral("font-weight: bold; color: %1; margin-top: 8px;").arg(color.name()),
                                    QStringLiteral("dipFormTitlu")));
            break;
        case Item::Kind::Note: {
            QLabel *n = plainLabel(i.label,
                                   AppTheme::css(QStringLiteral("color: {textBody}; font-size: 9pt; background: %1; "
                                                                "border-radius: 6px; padding: 8px;"))
                                       .arg(tintCss),
                                   QStringLiteral("dipFormNota"));
            n->setWordWrap(true);
            f->addWidget(n);
            break;
        }
        case Item::Kind::Field: {
            f->addWidget(plainLabel(i.caption(), AppTheme::css(QStringLiteral("color: {textBody}; font-size: 10pt;"))));
            auto *e = new QLineEdit(DiplomaForms::initialText(m_row, i.key));
            e->setObjectName(QStringLiteral("dipForm_") + i.key);
            // The caption is a separate label above the box, so a screen reader gets it from here.
            e->setAccessibleName(i.caption());
            f->addWidget(e);
            m_inputs.insert(i.key, e);
            break;
        }
        case Item::Kind::DateField: {
            DateRow r{i, new QPushButton, new QToolButton};
            r.button->setObjectName(QStringLiteral("dipFormData_") + i.key);
            r.button->setIcon(Icons::icon(QStringLiteral("calendar"), color, 18));
            r.button->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 10px;"));
            // The key is captured by copy, as the handler runs long after the loop has ended.
            connect(r.button, &QPushButton::clicked, this, [this, k = i.key] { openPicker(k); });
            r.clear->setObjectName(QStringLiteral("dipFormDataSterge_") + i.key);
            r.clear->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::grey, 16));
            r.clear->setToolTip(QStringLiteral("Șterge data"));
            r.clear->setAccessibleName(QStringLiteral("Șterge data"));
            r.clear->setAutoRaise(true);
            connect(r.clear, &QToolButton::clicked, this, [this, k = i.key] { clearDate(k); });
            auto *row = new QHBoxLayout;
            row->addWidget(r.button, 1);
            row->addWidget(r.clear);
            f->addLayout(row);
            // The flag starts as false, meaning untouched; openPicker() and clearDate() set it to
            // true. Thus saveMap() can pass on whether a date was changed here or merely came with
            // the record.
            m_dates.insert(i.key, {DiplomaForms::initialDate(m_row, i.key), false});
            m_dateRows.insert(i.key, r);
            // Must follow both inserts: redraw() finds the buttons in `m_dateRows` and the date in
            // `m_dates`.
            redraw(i.key);
            break;
        }
        }
    }
    f->addStretch();
    scroll->setWidget(inner);
    l->addWidget(scroll, 1);
    // The buttons go into the outer layout, below the scroll area, so they stay in view however
    // long the form is.
    auto *buttons = new QDialogButtonBox;
    QPushButton *cancel = buttons->addButton(QStringLiteral("Renunță"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("dipFormRenunta"));
    AppTheme::setRole(cancel, "text");
    QPushButton *save = buttons->addButton(QStringLiteral("Salvează"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("dipFormSalveaza"));
    save->setDefault(true);
    save->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; "
                                       "padding: 6px 16px; font-weight: bold; } QPushButton:focus { border: 2px solid %2; }")
                            .arg(color.name(), color.darker(140).name()));
    // accept() is virtual, so an override in a derived class is what runs, even when connected
    // through QDialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(buttons);
    resize(480, 640);
}

// Returns nullptr for a key that is not a date field of this form.
QPushButton *DiplomaFormDialog::dateButton(const QString &key) const
{
    const auto it = m_dateRows.constFind(key);
    return it == m_dateRows.cend() ? nullptr : it->button;
}

// Brings a date row in line with `m_dates`; whoever changes a date there calls this afterwards.
// The clear button shows only while there is a valid date to remove.
void DiplomaFormDialog::redraw(const QString &key)
{
    const auto it = m_dateRows.constFind(key);
    if (it == m_dateRows.cend())
        return;
    const QDate d = m_dates.value(key).date;
    it->button->setText(DiplomaForms::dateCaption(it->item, d));
    it->clear->setVisible(d.isValid());
}

QDialog *DiplomaFormDialog::openPicker(const QString &key)
{
    const auto it = m_dateRows.constFind(key);
    if (it == m_dateRows.cend())
        return nullptr;
    // A throwaway date field lends its calendar; it goes with the picker.
    auto *field = new DateField(it->item.caption(), QStringLiteral("dd.MM.yyyy"), this);
    // As a child of the dialog the field could otherwise appear over the form; only its calendar
    // is wanted.
    field->hide();
    field->setRange(DiplomaForms::firstPickable(), DiplomaForms::lastPickable());
    field->setDate(DiplomaForms::pickerStart(m_dates.value(key).date, Clock::today()));
    QDialog *picker = field->openPicker();
    // The choice counts as a change even if it equals the old date, because the flag is set
    // without comparing.
    connect(picker, &QDialog::accepted, this, [this, key, field] {
        m_dates[key] = {field->date(), true};
        redraw(key);
    });
    // finished() comes after a choice and after a cancel alike, so the field is freed either way.
    // deleteLater() waits for the event loop, which lets the accepted handler still read the
    // field's date.
    connect(picker, &QDialog::finished, field, &QObject::deleteLater);
    return picker;
}

void DiplomaFormDialog::clearDate(const QString &key)
{
    // Without this check operator[] would create an entry for an unknown key, and saveMap() would
    // pass it on.
    if (!m_dates.contains(key))
        return;
    // An invalid date with the flag set stands for "removed by the user", which differs from a
    // date that was never there.
    m_dates[key] = {QDate(), true};
    redraw(key);
}

// Gathers the present texts and dates without altering the dialog, so it can be called again after
// a refused save. The texts are passed as typed, untrimmed, and DiplomaForms::saveMap() builds the
// result from them and the original record.
json::object DiplomaFormDialog::saveMap() const
{
    QHash<QString, QString> texts;
    for (auto it = m_inputs.cbegin(); it != m_inputs.cend(); ++it)
        texts.insert(it.key(), it.value()->text());
    return DiplomaForms::saveMap(m_row, m_form, texts, m_dates);
}
