#pragma once
// What the teacher's screens share: the teacher service of the current
// session, the failure text they show, moving between the teacher's screens,
// the grade values a student may get, the clean-up of the all-grades text,
// the quick observations and the home's display preferences.
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"
#include "core/services/cadre_api_service.h"
#include "ui/teacher/teacher_nav.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <QCoroTask>

class AppContext;
class MessageBar;
class QWidget;
#include <exception>
#include <functional>
#include <memory>

class QWidget;
struct RouteMatch;

namespace Cadre {

// The teacher service and the home's moves of the UI kit, under the
// module's own names.
using TeacherNav::api;

// Grades and absences of a student. As the service's reads, but an answer
// whose success is false or 0 is a failure with the server's message, so the
// grade book shows the refusal instead of an empty list.
// One write of the teacher service for `owner`: nothing once the owner is
// gone; else done, failed with the text to show, or no session (nothing is
// shown then).
using WriteOutcome = LatestRequest::Outcome<LatestRequest::Done>;
using WriteOp = std::function<QCoro::Task<void>(const CadreApiService &)>;
QCoro::Task<std::optional<WriteOutcome>> write(AppContext &ctx, QObject *owner, WriteOp op);

QCoro::Task<QList<Grade>> loadGrades(AppContext &ctx, qint64 idEleviSiiir);

// The all-grades glance of a student: a busy dialog while it loads, then the
// cleaned `notare` text (or `emptyText`) in a text dialog titled `title`, or
// the failure on `bar`. Nothing happens once `screen` is gone.
QCoro::Task<void> showAllGrades(AppContext &ctx, QWidget *screen, MessageBar *bar, Student student, QString title, QString emptyText);
QCoro::Task<AbsenceSummary> loadAbsences(AppContext &ctx, qint64 idEleviSiiir);

// The values a student may get: qualifiers (ids 12-16) for a student graded
// with qualifiers, numeric grades (ids 2-11) otherwise, in the given order.
QList<GradeValue> filteredGradeValues(const QList<GradeValue> &all, bool qualifiers);

// The all-grades text as shown: "<br><br>" a blank line, "<br>" a line break,
// "&nbsp;" a space, trimmed; no other markup is touched.
QString cleanNotare(QString notare);

// One fixed quick observation.
struct QuickObservation {
    QString emoji;
    QString text;
    QString tip; // "negativ" or "pozitiv"
};
const QList<QuickObservation> &observatiiRapide();

// --- moving between the teacher's screens ---
// Every teacher screen is pushed on top of the home at "/cadre" (a pushed
// screen of the router); the navigation's extra carries its records.
namespace Nav {
using TeacherNav::baseRoute;
using TeacherNav::openModule;
using TeacherNav::push;

void openClass(const ClassRoom &c);
void openStudent(const Student &s, const ClassRoom &c, const QList<Subject> &subjects, const QList<GradeValue> &gradeValues);
void openStatistici(const ClassRoom &c, const QList<Subject> &subjects);
} // namespace Nav

// The eight display switches of the teacher's home, kept on this computer.
class HomePrefs {
public:
    struct Entry {
        QString key;
        QString label; // the switch's label in the about dialog
        bool byDefault;
    };
    // In the order of the about dialog.
    static const QList<Entry> &entries();
    static bool get(const QString &key);
    static void set(const QString &key, bool value);
    static bool defaultOf(const QString &key);
};

} // namespace Cadre
