#pragma once
// The grade book's "Fișa progres" tab: the teacher's own disciplines and,
// for an active one, the student's progress sheet laid out as a PDF and
// shown in the document preview. The gear opens the discipline management
// screen, whose changes reload this list.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class StudentDetailScreen;

class ProgresTab : public QWidget {
    Q_OBJECT
public:
    explicit ProgresTab(AppContext &ctx, StudentDetailScreen *screen, QWidget *parent = nullptr);

    const QList<json::object> &discipline() const { return m_discipline; }
    bool isLoadingDiscipline() const { return m_isLoadingDiscipline; }
    int disciplineLoads() const { return m_loadsStarted; }

    void _loadDiscipline() { loadTask(); }
    void _showDisciplineManagement();
    QCoro::Task<void> _generateProgressPdf(qint64 id, QString name);

private:
    QCoro::Task<void> loadTask();
    void rebuild();
    QWidget *card(const json::object &d, int index);
    // The first time the grade book shows its loaded tabs, the list loads once.
    void watchFirstLoad();

    AppContext &m_ctx;
    QPointer<StudentDetailScreen> m_screen;
    QList<json::object> m_discipline;
    bool m_isLoadingDiscipline = false;
    bool m_autoLoaded = false;
    int m_loadsStarted = 0;
    RequestGeneration m_loads;
    QStackedWidget *m_pages;
    QVBoxLayout *m_list;
};
