#pragma once
// The annual qualifiers of primary classes (I–IV): per student and subject
// one annual average as a qualifier, chosen beside every qualifier the
// student got during the year from all teachers of the subject column.
#include "core/json/json_read.h"
#include "modules/cadre/screens/class_student_picker.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

class AppContext;
class BottomSheet;
class TapCard;

class MediePrimarScreen : public QWidget {
    Q_OBJECT
public:
    explicit MediePrimarScreen(AppContext &ctx, QWidget *parent = nullptr);

    ClassStudentPicker *frame() const { return m_frame; }
    bool isLoading() const { return m_frame->isLoading(); }
    bool subjectsLoading() const { return m_frame->subjectsLoading(); }
    bool eleviLoading() const { return m_frame->eleviLoading(); }

    void _loadInit() { loadInitTask(); }
    BottomSheet *_showMediePicker(const json::object &e);
    void _save(json::object e, qint64 code);
    // The teachers of the subject's column, as the list's answer names them.
    QStringList profesori() const;
    // The recorded annual qualifier's code, when it is one of 1-4.
    static std::optional<qint64> validMedie(const json::object &e);
    static QStringList calificativeAn(const json::object &e);
    void _delete(json::object e);

private:
    QCoro::Task<void> loadInitTask();
    QWidget *profesoriHeader() const;
    TapCard *_row(const json::object &e);

    ClassStudentPicker *m_frame;
};
