#pragma once
// The results of the end-of-year re-examinations of the teacher's failing
// students: a grade with two decimals (classes V–XIII) or a qualifier
// (classes I–IV), one per student and subject. The server says who failed
// and who repeats the year; the screen refuses input for the latter.
#include "core/json/json_read.h"
#include "modules/cadre/screens/class_student_picker.h"

#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class QDialog;
class BottomSheet;
class TapCard;

class CorigenteScreen : public QWidget {
    Q_OBJECT
public:
    explicit CorigenteScreen(AppContext &ctx, QWidget *parent = nullptr);

    ClassStudentPicker *frame() const { return m_frame; }
    const std::optional<ClassRoom> &selectedClass() const { return m_frame->selectedClass(); }
    const QList<json::object> &elevi() const { return m_frame->elevi(); }
    bool isLoading() const { return m_frame->isLoading(); }
    bool subjectsLoading() const { return m_frame->subjectsLoading(); }
    bool eleviLoading() const { return m_frame->eleviLoading(); }
    // The list's answer says whether the class is primary (qualifiers).
    bool estePrimar() const;

    void _loadInit() { loadInitTask(); }
    void _onTapElev(const json::object &e);
    QDialog *_showNotaDialog(const json::object &e);
    BottomSheet *_showCalificativPicker(const json::object &e);
    // From the grade dialog, which stays open until the save succeeded.
    void _save(json::object e, QString valoare, QDialog *from = nullptr);
    void _delete(json::object e);

private:
    QCoro::Task<void> loadInitTask();
    TapCard *_row(const json::object &e);
    QString subjectName() const;

    ClassStudentPicker *m_frame;
};
