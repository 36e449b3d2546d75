#pragma once
// The dialog of one diploma record form ("Manual" or "Din Excel"): the
// diploma's name and CNP, then the form's headings, notes, text boxes and
// issue-date buttons in order. It collects; the register saves what
// saveMap() gives on "Salvează", and the dialog stays open until the server
// took it.
#include "modules/secretariat/diploma_forms.h"
#include "ui/widgets/dialog_save.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QPushButton;
class QToolButton;

class DiplomaFormDialog : public SavingDialog {
    Q_OBJECT
public:
    DiplomaFormDialog(json::object row, const DiplomaForms::Form &form, QWidget *parent = nullptr);

    QLineEdit *input(const QString &key) const { return m_inputs.value(key); }
    QPushButton *dateButton(const QString &key) const;
    // Opens the date picker of this field (what its button does); the
    // picker closes by itself and a choice redraws the button.
    QDialog *openPicker(const QString &key);
    void clearDate(const QString &key);

    json::object saveMap() const;

private:
    struct DateRow {
        DiplomaForms::Item item;
        QPushButton *button = nullptr;
        QToolButton *clear = nullptr;
    };
    void redraw(const QString &key);

    json::object m_row;
    const DiplomaForms::Form &m_form;
    QHash<QString, QLineEdit *> m_inputs;
    QHash<QString, DiplomaForms::DateState> m_dates;
    QHash<QString, DateRow> m_dateRows;
};
