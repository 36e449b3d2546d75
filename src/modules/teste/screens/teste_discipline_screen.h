#pragma once
// The disciplines and chapters that order the teacher's bank of tests and
// questionnaires: every discipline with its chapters, folded or unfolded,
// and the dialogs that add, rename and delete both. The server refuses to
// delete what still holds questionnaires; the page shows its refusal.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "ui/teacher/teacher_list.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QCoroTask>
#include <functional>

class AppContext;
class QDialog;
class ChestionareApiService;

class TesteDisciplineScreen : public Teacher::TeacherListScreen {
    Q_OBJECT
public:
    explicit TesteDisciplineScreen(AppContext &ctx, QWidget *parent = nullptr);

    const QList<json::object> &discipline() const { return m_discipline; }
    const QHash<qint64, QList<json::object>> &capitole() const { return m_capitole; }
    bool isExpanded(qint64 disciplinaId) const { return m_expanded.value(disciplinaId); }
    void setExpanded(qint64 disciplinaId, bool on);
    bool isLoading() const { return m_loading; }

    void _load() { loadTask(); }
    QDialog *_addDisciplina();
    QDialog *_addCapitol(json::object disciplina);
    QDialog *_editDisciplina(json::object disciplina);
    QDialog *_editCapitol(json::object capitol);
    QDialog *_deleteDisciplina(json::object disciplina);
    QDialog *_deleteCapitol(json::object capitol);

    // " capitol" with "e" unless exactly one.
    static QString capitoleText(int n);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    using Change = std::function<QCoro::Task<void>(const ChestionareApiService &)>;
    // From a name dialog, a failure shows in it and it stays open.
    QCoro::Task<void> change(Change request, QString success, QPointer<QDialog> from = nullptr);
    // `onName` gets the trimmed name and says whether it sent a change; the
    // dialog then waits for the change's answer, else it closes.
    QDialog *nameDialog(const QString &objectName, const QString &title, const QString &hint, const QString &initial,
                        const QString &okText, std::function<bool(QDialog *, QString)> onName);
    void rebuild();
    QWidget *disciplinaCard(const json::object &d, int index);

    QList<json::object> m_discipline;
    QHash<qint64, QList<json::object>> m_capitole;
    QHash<qint64, bool> m_expanded;
    bool m_loading = true;
    RequestGeneration m_loads;
};
