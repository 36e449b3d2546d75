#pragma once
// The grade of a student's annual written exam in one of the teacher's
// subjects, with the day it was held: one per student, subject and year,
// classes V–XII only. Classes and subjects come from the teacher's general
// catalogue; a tap on a grade in the student's sheet saves it.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class BottomSheet;
class EndOfYearFrame;

class NotaTezaScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotaTezaScreen(QWidget *parent = nullptr);

    EndOfYearFrame *frame() const { return m_frame; }
    bool isLoading() const { return m_loading; }
    bool eleviLoading() const { return m_eleviLoading; }
    const QList<ClassRoom> &classes() const { return m_classes; }
    const QList<Subject> &subjects() const { return m_subjects; }
    const QList<GradeValue> &gradeValues() const { return m_gradeValues; }
    const QList<json::object> &elevi() const { return m_elevi; }

    // The numeric grades (ids 2-11) by `ordine`, a value without one by its id.
    static QList<GradeValue> gradeChoices(const QList<GradeValue> &all);
    // The sheet's first exam date: the recorded one when it reads, else today.
    static QDate startDate(const json::object &e, const QDate &today);

    void _loadInit() { loadInitTask(); }
    void _onClassChanged(std::optional<ClassRoom> c);
    void _onSubjectChanged(std::optional<Subject> s);
    void _loadElevi() { loadEleviTask(); }
    BottomSheet *_showGradePicker(const json::object &e);
    void _saveTeza(json::object e, GradeValue v, QDate date) { saveTask(std::move(e), std::move(v), date); }
    void _deleteTeza(json::object e) { deleteTask(std::move(e)); }

private:
    QCoro::Task<void> loadInitTask();
    QCoro::Task<void> loadEleviTask();
    QCoro::Task<void> saveTask(json::object e, GradeValue v, QDate date);
    QCoro::Task<void> deleteTask(json::object e);
    void selectionChanged();
    void showList();
    QWidget *_row(const json::object &e, int index);

    EndOfYearFrame *m_frame;
    bool m_loading = true;
    QList<ClassRoom> m_classes;
    QList<Subject> m_subjects;
    QList<GradeValue> m_gradeValues;
    std::optional<ClassRoom> m_class;
    std::optional<Subject> m_subject;
    bool m_eleviLoading = false;
    std::optional<QString> m_eleviError;
    QList<json::object> m_elevi;

    RequestGeneration m_initLoads;
    RequestGeneration m_listLoads;
};
