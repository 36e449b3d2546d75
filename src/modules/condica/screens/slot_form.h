#pragma once
// Adding one slot to the class timetable or changing one: the day, the two
// times (chosen in a time picker, never typed), the subject with its
// teacher, an optional group and whether every student must attend. A
// modal dialog over the timetable screen (as tall as the window at most);
// a refused save keeps it open with everything as entered, and closing it
// with something changed and not saved asks first.
#include "modules/condica/condica_orar.h"
#include "ui/unsaved_changes.h"

#include <QCoroTask>
#include <QDialog>
#include <functional>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class ToggleSwitch;

class SlotForm : public QDialog, public UnsavedChanges {
    Q_OBJECT
public:
    // `onSaved` runs after a successful save (the screen closes the form and reloads).
    SlotForm(AppContext &ctx, std::optional<CondicaSlot> existing, QString ziuaInitiala,
             QList<DisciplinaOrar> discipline, std::function<void()> onSaved, QWidget *parent = nullptr);

    // Lets the user choose the start (true) or the stop time.
    void _pickTime(bool start);
    void _salveaza();

    const CondicaOrarForm::Stare &stare() const { return m_stare; }
    bool saving() const { return m_saving; }
    bool hasUnsavedChanges() const override { return !m_saved && m_stare != m_deschis; }
    void reject() override;
    MessageBar *messageBar() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> saveTask();
    void setSaving(bool on);
    void grow();

    AppContext &m_ctx;
    std::optional<CondicaSlot> m_existing;
    QList<DisciplinaOrar> m_discipline;
    std::function<void()> m_onSaved;
    CondicaOrarForm::Stare m_stare;
    CondicaOrarForm::Stare m_deschis;
    bool m_saving = false;
    bool m_saved = false;

    QComboBox *m_ziua;
    QLineEdit *m_start;
    QLineEdit *m_stop;
    QComboBox *m_disciplina;
    QLineEdit *m_grupa;
    ToggleSwitch *m_obligatorie;
    QLabel *m_obligatorieText;
    QPushButton *m_anuleaza;
    QPushButton *m_salveaza;
    QScrollArea *m_scroll;
};
