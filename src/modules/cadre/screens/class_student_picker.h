#pragma once
// The class, subject and student pickers of the teacher's end-of-year
// screens, written once: the frame with the selection it shows and the loads
// behind it. The opening gives the classes; where the subjects depend on the
// class, choosing one asks for them; a class and a subject chosen ask for the
// students, whose rows the screen draws. Each choice drops the answers asked
// for an earlier one, so the subjects and the students on show always belong
// to the selection; a write asks for the list again only while it is the one
// written for.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"
#include "modules/cadre/screens/cadre_common.h"
#include "ui/widgets/end_of_year_frame.h"
#include "ui/widgets/message_bar.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <optional>

class AppContext;
class QPushButton;
class QVBoxLayout;
class TapCard;

class ClassStudentPicker : public EndOfYearFrame {
    Q_OBJECT
public:
    // A subject of the selector: the key its students are asked with (the
    // column's `ordine`, or the subject's id), its name and the selector's text.
    struct Offer {
        std::optional<qint64> key;
        QString name;
        QString label;
    };
    // A class's subjects as the screen reads its answer, with the notice
    // shown under the class ("": none).
    struct ClassSubjects {
        QList<Offer> offers;
        QString notice;
    };
    // The students of a list answer, and the answer itself for what else the
    // screen reads from it (empty for an answer that is a bare list).
    struct StudentList {
        QList<json::object> elevi;
        json::object answer;
    };
    // What the frame says besides the rows.
    struct Texts {
        QString subjectCaption; // over the subject selector
        QString loadFailed;     // before the text of a failed opening
        QString noClasses;      // the banner's hint without classes; "": the selectors show all the same
        QString chooseClass;    // no class chosen
        QString chooseSubject;  // no subject chosen
        QString noStudents;     // an empty list
    };
    // The students of an answer's "elevi", the answer kept; of a bare list.
    static QCoro::Task<StudentList> studentsOf(QCoro::Task<json::object> answer);
    static QCoro::Task<StudentList> studentsOf(QCoro::Task<json::array> answer);
    using SubjectsCall = std::function<QCoro::Task<json::object>(const CadreApiService &, const ClassRoom &)>;
    using StudentsCall = std::function<QCoro::Task<StudentList>(const CadreApiService &, const ClassRoom &, qint64 key)>;
    // What the screen asks and draws.
    struct Steps {
        // Where the subjects depend on the class: their request and reading.
        // Without them the subjects are offered once, with the opening.
        SubjectsCall subjects;
        std::function<ClassSubjects(const json::object &)> readSubjects;
        StudentsCall students;
        // Above the rows; none (or null) for nothing.
        std::function<QWidget *()> header;
        std::function<TapCard *(const json::object &)> row;
        std::function<void(const json::object &)> tap;
    };

    // The picker fills `screen`, its parent, edge to edge.
    ClassStudentPicker(AppContext &ctx, const QString &objectName, const QString &title, const QColor &accent,
                       const QString &banner, Texts texts, Steps steps, QWidget *screen);

    // --- the opening ---
    // Shows the progress and asks `call`; a failure shows the error view
    // with "Reîncearcă". The answer, while this picker still wants it.
    template<typename T>
    QCoro::Task<std::optional<T>> open(std::function<QCoro::Task<T>(const CadreApiService &)> call);
    // The classes of an end-of-year script read by `entries(anull, unit)`,
    // named for the reference class of the teacher's catalogue; none when
    // the teacher has no class. Both steps in one task: a failure of either
    // reads the same.
    using ScriptEntries = QCoro::Task<json::array> (CadreApiService::*)(qint64, qint64) const;
    static QCoro::Task<QList<ClassRoom>> scriptClasses(const CadreApiService &s, ScriptEntries entries);
    // Subjects that do not depend on the class: the selector shows them, none chosen.
    void offerSubjects(const QList<Offer> &offers);
    // Ends the opening: the classes in their selector, none chosen.
    void setClasses(QList<ClassRoom> classes);

    bool isLoading() const { return m_loading; }
    const QList<ClassRoom> &classes() const { return m_classes; }
    const std::optional<ClassRoom> &selectedClass() const { return m_class; }
    const std::optional<Offer> &selectedSubject() const { return m_subject; }
    bool subjectsLoading() const { return m_subjectsLoading; }
    const QList<json::object> &elevi() const { return m_elevi; }
    const json::object &listAnswer() const { return m_listAnswer; }
    bool eleviLoading() const { return m_eleviLoading; }

    void loadElevi() { loadEleviTask(); }

    // --- writes ---
    // A save or a delete for the student `e` of the list on show:
    // `call(service, class, student, subject key)`. Its message shows at
    // `level` (a failure in red), then the list is asked again. From a
    // dialog, a failure shows in the dialog, which stays open until a save
    // succeeds (ui/widgets/dialog_save.h).
    using WriteCall = std::function<QCoro::Task<QString>(const CadreApiService &, const ClassRoom &, qint64 elev, qint64 key)>;
    void write(json::object e, WriteCall call, MessageBar::Level level, QDialog *from = nullptr)
    {
        writeTask(std::move(e), std::move(call), level, from);
    }

    // --- a student's sheet ---
    // The student's name large and, under it, what the sheet is for.
    static void sheetHead(QVBoxLayout *body, const QString &name, const QString &subtitle);
    // The red "delete" entry at the foot of a sheet.
    static QPushButton *deleteButton(const QString &objectName, const QString &text);

private:
    QCoro::Task<void> classChosenTask(std::optional<ClassRoom> c);
    void subjectChosen(int index);
    void selectionChanged();
    QCoro::Task<void> loadEleviTask();
    QCoro::Task<void> writeTask(json::object e, WriteCall call, MessageBar::Level level, QPointer<QDialog> from);
    void showSelectors();
    void showList();
    bool subjectsPerClass() const { return bool(m_steps.subjects); }

    Texts m_texts;
    Steps m_steps;
    bool m_loading = true;
    QList<ClassRoom> m_classes;
    std::optional<ClassRoom> m_class;
    bool m_subjectsLoading = false;
    QString m_notice;
    QList<Offer> m_offers;
    std::optional<Offer> m_subject;
    bool m_eleviLoading = false;
    std::optional<QString> m_eleviError;
    QList<json::object> m_elevi;
    json::object m_listAnswer;

    RequestGeneration m_initLoads;
    AppContext &m_ctx;
    RequestGeneration m_subjectLoads;
    RequestGeneration m_listLoads;
};

template<typename T>
QCoro::Task<std::optional<T>> ClassStudentPicker::open(std::function<QCoro::Task<T>(const CadreApiService &)> call)
{
    m_loading = true;
    showLoading();
    auto request = LatestRequest::guard(this, &m_initLoads, Cadre::api(m_ctx), std::move(call));
    auto r = co_await std::move(request);
    if (!r)
        co_return std::nullopt;
    m_loading = false;
    if (!r->ok()) {
        showLoadError(m_texts.loadFailed + r->failure);
        co_return std::nullopt;
    }
    co_return std::move(r->value);
}
