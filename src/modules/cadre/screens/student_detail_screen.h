#pragma once
// The teacher's grade book of one student: grades (or qualifiers), absences,
// observations and the progress sheet, in four tabs; grades and absences are
// added, changed and deleted from here, observations sent and deleted.
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"
#include "modules/cadre/screens/cadre_common.h"
#include "modules/cadre/screens/student_entry_list.h"

#include <QPointer>
#include <QWidget>
#include <QCoroTask>
#include <functional>

class AppContext;
class QDialog;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;
class MessageBar;
class StatusView;

class StudentDetailScreen : public QWidget {
    Q_OBJECT
public:
    StudentDetailScreen(AppContext &ctx, Student student, ClassRoom classRoom, QList<Subject> subjects,
                        QList<GradeValue> gradeValues, QWidget *parent = nullptr);

    const Student student;
    const ClassRoom classRoom;
    const QList<Subject> subjects;
    const QList<GradeValue> gradeValues;

    bool qualifierMode() const { return student.calificativ == 1; }
    const QList<Grade> &grades() const { return _grades; }
    const QList<Absence> &absences() const { return _absences; }
    const QList<Observatie> &observatii() const { return _observatii; }
    bool introAbsentOricand() const { return _introAbsentOricand; }
    bool isLoading() const { return _isLoading; }
    QString tabText(int i) const;
    int currentTab() const;
    void setCurrentTab(int i);
    QPushButton *addButton() const { return m_add; }
    QListView *gradeList() const { return m_gradeList; }
    QListView *absenceList() const { return m_absenceList; }
    MessageBar *messageBar() const { return m_bar; }
    StatusView *statusView() const { return m_status; }

    // The grade values the dialogs offer for this student.
    QList<GradeValue> _filteredGradeValues() const;
    static QString _formatDate(const QString &stored);
    // Whether the absence of row `row` has a delete button.
    bool canDeleteAbsence(int row) const;

    void _loadData() { loadTask(); }
    void _loadObservatii() { loadObservatiiTask(); }
    QCoro::Task<void> _showAllGrades();

    // Grades (row of the grades tab)
    QDialog *_showAddGradeDialog();
    QDialog *_showEditGradeDialog(int row);
    QDialog *_confirmDeleteGrade(int row);
    // Absences
    QDialog *_showAddAbsenceDialog();
    QDialog *_confirmDeleteAbsence(int row);
    // Observations
    void _sendObservatie(int quick);
    QDialog *_sendObservatieCuMesaj(int quick);
    void _sendObservatieText();
    QDialog *_confirmDeleteObservatie(int index);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> loadObservatiiTask();
    QCoro::Task<void> _addGrade(QPointer<QDialog> dialog, Subject subject, GradeValue value, QDate date);
    QCoro::Task<void> _updateGrade(QPointer<QDialog> dialog, qint64 id, qint64 idNota, QDate date);
    QCoro::Task<void> _deleteGrade(qint64 id);
    QCoro::Task<void> _addAbsence(QPointer<QDialog> dialog, Subject subject, std::optional<QDate> date);
    QCoro::Task<void> _deleteAbsence(qint64 id);
    QCoro::Task<void> addObservatie(QString categorie, ObservatieExtra extra, QString success, int timeoutMs,
                                    bool clearField, QPointer<QDialog> dialog = nullptr);
    QCoro::Task<void> _deleteObservatie(qint64 id);
    void showGradeMenu(int row, const QPoint &globalPos);

    QWidget *_buildGradesTab();
    QWidget *_buildAbsencesTab();
    QWidget *_buildObservatiiTab();
    void _buildBody();
    void rebuildObservatii();
    void refreshTabs();
    void placeAddButton();
    // After a grade or absence write: the failure in red (in the dialog the
    // write came from, which stays open), or a reload and the success text.
    void _afterWrite(const Cadre::WriteOutcome &r, const QString &success, QDialog *dialog = nullptr);

    QList<Grade> _grades;
    QList<Absence> _absences;
    bool _introAbsentOricand = false;
    QList<Observatie> _observatii;
    bool _isLoading = true;
    std::optional<QString> _error;

    AppContext &m_ctx;
    RequestGeneration m_loads;
    RequestGeneration m_observatiiLoads;
    MessageBar *m_bar;
    QTabBar *m_tabs;
    StatusView *m_status;
    QStackedWidget *m_pages;
    QStackedWidget *m_gradePages = nullptr;
    QStackedWidget *m_absencePages = nullptr;
    QListView *m_gradeList = nullptr;
    QListView *m_absenceList = nullptr;
    GradeListModel *m_gradeModel;
    AbsenceListModel *m_absenceModel;
    QWidget *m_observatiiList = nullptr;
    QVBoxLayout *m_observatiiLayout = nullptr;
    QLineEdit *m_observatieText = nullptr;
    QPushButton *m_add = nullptr;
};
