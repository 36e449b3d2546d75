#pragma once
// The grade of a student's annual written exam in one of the teacher's
// subjects, with the day it was held: one per student, subject and year,
// classes V–XII only. Classes and subjects come from the teacher's general
// catalogue; a tap on a grade in the student's sheet saves it.
#include "core/json/json_read.h"
#include "core/records/cadre_models.h"
#include "modules/cadre/screens/class_student_picker.h"

#include <QDate>
#include <QList>
#include <QWidget>

class AppContext;
class BottomSheet;
class TapCard;

class NotaTezaScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotaTezaScreen(AppContext &ctx, QWidget *parent = nullptr);

    ClassStudentPicker *frame() const { return m_frame; }
    bool isLoading() const { return m_frame->isLoading(); }
    bool eleviLoading() const { return m_frame->eleviLoading(); }
    const QList<ClassRoom> &classes() const { return m_frame->classes(); }
    const QList<GradeValue> &gradeValues() const { return m_gradeValues; }
    const QList<json::object> &elevi() const { return m_frame->elevi(); }

    // The numeric grades (ids 2-11) by `ordine`, a value without one by its id.
    static QList<GradeValue> gradeChoices(const QList<GradeValue> &all);
    // The sheet's first exam date: the recorded one when it reads, else today.
    static QDate startDate(const json::object &e, const QDate &today);

    void _loadInit() { loadInitTask(); }
    BottomSheet *_showGradePicker(const json::object &e);
    void _saveTeza(json::object e, GradeValue v, QDate date);
    void _deleteTeza(json::object e);

private:
    QCoro::Task<void> loadInitTask();
    TapCard *_row(const json::object &e);

    ClassStudentPicker *m_frame;
    QList<GradeValue> m_gradeValues;
};
