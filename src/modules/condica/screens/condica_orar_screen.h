#pragma once
// The class master's weekly timetable for the staff attendance register,
// pushed from the teacher's home: the five days as tabs, each day's slots as
// cards in the server's order, adding, changing and deleting a slot, and the
// timetable as a PDF. The server works out the class from the signed-in
// teacher, so the screen takes no arguments.
#include "core/net/latest_request.h"
#include "modules/condica/condica_orar.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class AppContext;
class MessageBar;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class SlotForm;
class StatusView;

class CondicaOrarScreen : public QWidget {
    Q_OBJECT
public:
    explicit CondicaOrarScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Loads the timetable, then the subject list (a failure of the latter is silent).
    void _incarca();
    // The slot form: `existing` to change it, else a new slot on `ziuaInitiala`
    // (else the slot's day, else Monday).
    SlotForm *_deschideFormular(const std::optional<CondicaSlot> &existing = std::nullopt,
                                const std::optional<QString> &ziuaInitiala = std::nullopt);
    void _confirmaStergere(const CondicaSlot &slot);
    void _exportaPdf();

    bool loading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<CondicaOrar> &orar() const { return m_orar; }
    const QList<DisciplinaOrar> &discipline() const { return m_discipline; }
    // The day of the chosen tab.
    QString ziuaCurenta() const;
    MessageBar *messageBar() const { return m_bar; }
    // The last PDF written ("" before the first).
    QString lastFile() const { return m_lastFile; }
    bool exporting() const { return m_exporting; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> deleteTask(qint64 id);
    QCoro::Task<void> exportTask();
    void showState();
    void build();
    QWidget *dayPage(const QString &key);
    QWidget *slotCard(const CondicaSlot &s, const QString &ziua);
    void placeFab();
    void moveTab(int step);

    AppContext &m_ctx;
    RequestGeneration m_loads;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<CondicaOrar> m_orar;
    QList<DisciplinaOrar> m_discipline;
    bool m_exporting = false;
    QString m_lastFile;

    QToolButton *m_pdf;
    QToolButton *m_reload;
    QTabBar *m_tabs;
    StatusView *m_status;
    QLabel *m_band;
    QStackedWidget *m_days;
    QPushButton *m_fab;
    MessageBar *m_bar;
    QPointer<SlotForm> m_form;
};
