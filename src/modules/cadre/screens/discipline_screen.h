#pragma once
// The teacher's own disciplines: add, rename, switch between shown and not
// shown at grading, delete. The server keeps the list; every successful
// change reloads it and tells the caller (the grade book's progress tab).
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "ui/teacher/teacher_list.h"

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QCoroTask>
#include <functional>

class AppContext;
class QDialog;

// What the teacher's disciplines look like as the server sends them.
namespace TeacherDiscipline {
// A number as it comes; a text read as an integer; 0 otherwise.
qint64 id(const json::object &d);
QString denumire(const json::object &d);
// Only the number 1 means shown at grading.
bool isActive(const json::object &d);
// The teacher's disciplines from the teacher service of `ctx`; fails with
// "Sesiune expirată." when there is no session.
QCoro::Task<QList<json::object>> load(AppContext &ctx);
} // namespace TeacherDiscipline

// The callback handed through the router to the screen.
struct DisciplineChangedCallback {
    std::function<void()> call;
};
Q_DECLARE_METATYPE(DisciplineChangedCallback)

class DisciplineManagementScreen : public Teacher::TeacherListScreen {
    Q_OBJECT
public:
    explicit DisciplineManagementScreen(AppContext &ctx, std::function<void()> onChanged = {}, QWidget *parent = nullptr);

    const QList<json::object> &discipline() const { return m_discipline; }
    bool isLoading() const { return m_isLoading; }

    void _load() { loadTask(); }
    QDialog *_addDisciplina();
    QDialog *_editDisciplina(json::object d);
    QDialog *_deleteDisciplina(json::object d);
    void _toggleValid(json::object d);
    void _msg(const QString &text, bool error = false);

protected:
    void placeAddButton() override;

private:
    QCoro::Task<void> loadTask();
    // Runs a change; on success its message, the reload, then onChanged.
    // From a dialog, a failure shows in it and it stays open.
    QCoro::Task<void> change(std::function<QCoro::Task<void>()> request, QString success, QPointer<QDialog> from = nullptr);
    void rebuild();
    QWidget *card(const json::object &d, int index);

    std::function<void()> m_onChanged;
    QList<json::object> m_discipline;
    bool m_isLoading = true;
    RequestGeneration m_loads;
};
