#pragma once
// The form that adds a student to the school's own database or edits one:
// sixteen fields, the CNP checked as it is typed (and locked when editing),
// the birth date only through a calendar, and the save, whose failure stays
// in the dialog with the fields as they were.
#include "modules/foi_matricole/foaie_matricola.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <optional>

class AppContext;
class DateField;
class MessageBar;
class QLabel;
class QLineEdit;
class QPushButton;
class Spinner;

class EditElevDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditElevDialog(AppContext &ctx, std::optional<BazaProprieElev> elev, QWidget *parent = nullptr);

    bool isEdit() const { return m_elev.has_value(); }
    bool salvare() const { return m_salvare; }
    QString eroareCnp() const { return m_eroareCnp.value_or(QString()); }
    // The message the screen shows once the dialog closed after a save.
    QString mesajSucces() const;
    // The birth date picker (what the calendar button opens).
    QDialog *deschideCalendar();
    DateField *calendar() const { return m_calendar; }

private:
    QWidget *_camp(QLineEdit *ctrl, const QString &label, bool required = false);
    QWidget *_campData();
    QCoro::Task<void> _salveaza();
    bool valideaza();
    void refresh();

    AppContext &m_ctx;
    std::optional<BazaProprieElev> m_elev;
    bool m_salvare = false;
    std::optional<QString> m_eroareCnp;

    QLineEdit *m_cnp, *m_nume, *m_initiala, *m_prenume1, *m_prenume2, *m_prenume3, *m_data, *m_loc, *m_nat, *m_vol,
        *m_nr, *m_pag, *m_filiera, *m_profil, *m_spec, *m_domeniu;
    QLabel *m_cnpEroare = nullptr;
    QList<QPair<QLineEdit *, QLabel *>> m_obligatorii;
    DateField *m_calendar = nullptr;
    MessageBar *m_bar = nullptr;
    QPushButton *m_renunta = nullptr;
    QPushButton *m_salveaza = nullptr;
    Spinner *m_spinner = nullptr;
};
