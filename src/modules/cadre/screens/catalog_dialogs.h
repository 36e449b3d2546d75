#pragma once
// The grade book's entry dialogs: a grade (added or changed), an absence,
// and the extra message of a quick observation. The confirming button asks
// for the save (saveRequested); the grade book reads the choices, sends the
// request and closes the dialog only once it succeeded (ui/widgets/dialog_save.h).
#include "core/records/cadre_models.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class DateField;

class GradeDialog : public QDialog {
    Q_OBJECT
public:
    // Add mode: no subject and no value chosen, today's date.
    GradeDialog(bool qualifiers, const QList<Subject> &subjects, const QList<GradeValue> &offered, QWidget *parent = nullptr);
    // Edit mode: the grade's subject as text, its value (or the first
    // offered) and its date (or today when it cannot be read).
    GradeDialog(bool qualifiers, const Grade &grade, const QList<GradeValue> &offered, QWidget *parent = nullptr);

    // The first day offered and the last (today).
    static QDate earliest() { return QDate(2020, 1, 1); }

    std::optional<Subject> subject() const;
    std::optional<GradeValue> value() const;
    QDate date() const;
    DateField *dateField() const { return m_date; }
    bool isEdit() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }

Q_SIGNALS:
    void saveRequested();

private:
    void build(bool qualifiers, const QString &title);
    void updateOk();
    bool m_edit;
    QList<Subject> m_subjects;
    QList<GradeValue> m_offered;
    QComboBox *m_subject = nullptr;
    QComboBox *m_value = nullptr;
    QLabel *m_subjectText = nullptr;
    DateField *m_date = nullptr;
    QPushButton *m_ok = nullptr;
    QString m_gradeSubject;
    int m_preselected = -1;
};

class AbsenceDialog : public QDialog {
    Q_OBJECT
public:
    // `anyDay`: the teacher picks the day, from the school year's start to
    // today; otherwise the server records today's date.
    AbsenceDialog(bool anyDay, const QList<Subject> &subjects, QWidget *parent = nullptr);

    std::optional<Subject> subject() const;
    QDate date() const;
    bool anyDay() const { return m_anyDay; }
    DateField *dateField() const { return m_date; }
    QPushButton *okButton() const { return m_ok; }

Q_SIGNALS:
    void saveRequested();

private:
    bool m_anyDay;
    QList<Subject> m_subjects;
    QComboBox *m_subject;
    DateField *m_date = nullptr;
    QPushButton *m_ok;
};

// The extra message of a quick observation: three lines, may stay empty.
class MesajDialog : public QDialog {
    Q_OBJECT
public:
    MesajDialog(const QString &title, QWidget *parent = nullptr);
    QString text() const;
    QPushButton *sendButton() const { return m_send; }

Q_SIGNALS:
    void saveRequested();

private:
    QPlainTextEdit *m_text;
    QPushButton *m_send;
};
