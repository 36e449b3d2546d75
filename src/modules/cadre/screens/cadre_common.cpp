/*
 * Gives the teacher's screens guarded service calls, navigation with typed records, fixed lists
 * and stored switches. The network helpers start from api(ctx), where a null pointer means no
 * session: the two loaders turn that into an exception, while showAllGrades ends without a word.
 * The navigation functions pack records into a QVariantMap under string keys, and the module's
 * route factories read them back by the same key and type, so both ends must change together. The
 * switches live in QSettings, with the table in entries() supplying the value until one is stored.
 */
#include "modules/cadre/screens/cadre_common.h"

#include "core/net/api_errors.h"
#include "core/net/api_reply.h"
#include "core/net/api_service.h"
#include "core/records/record_list.h"
#include "core/services/catalog_transport.h"
#include "core/session/app_context.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QDialog>
#include <QPointer>

#include <QHash>
#include <QSettings>

namespace Cadre {

QCoro::Task<std::optional<WriteOutcome>> write(AppContext &ctx, QObject *owner, WriteOp op)
{
    // The service goes to the guard unchecked, even when null, because a missing session is one of
    // the outcomes the caller gets back.
    return LatestRequest::guard(owner, nullptr, api(ctx), std::move(op));
}

// The title and emptyText are taken by value because the coroutine reads them after it resumes,
// when a caller's temporaries would be gone. The bar gets no check of its own, so it must live as
// long as the screen.
QCoro::Task<void> showAllGrades(AppContext &ctx, QWidget *screen, MessageBar *bar, Student student, QString title, QString emptyText)
{
    const std::shared_ptr<const CadreApiService> s = api(ctx);
    if (!s)
        co_return;
    Dialogs::BusyWait wait(screen, QStringLiteral("Se încarcă notele..."));
    const qint64 id = student.idEleviSiiir;
    auto request = LatestRequest::guard(screen, nullptr, s,
                                        [id](const CadreApiService &c) { return c.getStudentAllGrades(id); });
    const auto r = co_await std::move(request);
    // Ended before the result is examined, so none of the exits below leaves the busy dialog up
    // and the text dialog does not open over it.
    wait.end();
    // An empty result means the screen is gone, so neither screen nor bar may be touched.
    if (!r)
        co_return;
    if (!r->ok()) {
        bar->show(MessageBar::Level::Info, QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // The emptiness test runs on the cleaned text: "<br>&nbsp;" becomes a line break and a space,
    // trims to nothing, and emptyText is shown.
    const QString text = cleanNotare(jr::text(*r->value, "notare"));
    Dialogs::showText(screen, QStringLiteral("allGradesDialog"), QStringLiteral("school"), title, text.isEmpty() ? emptyText : text);
}

// The local shared_ptr sits in the coroutine frame and keeps the service alive during the wait. An
// exception surfaces where the caller awaits the task, so that is the place to catch it.
QCoro::Task<QList<Grade>> loadGrades(AppContext &ctx, qint64 idEleviSiiir)
{
    const std::shared_ptr<const CadreApiService> s = api(ctx);
    if (!s)
        throw ApiException(QStringLiteral("Sesiune expirată."));
    // A refusal is shown as one, not as an empty grade book.
    co_return co_await s->getGrades(idEleviSiiir, CadreApiService::Refusal::Fails);
}

QCoro::Task<AbsenceSummary> loadAbsences(AppContext &ctx, qint64 idEleviSiiir)
{
    const std::shared_ptr<const CadreApiService> s = api(ctx);
    if (!s)
        throw ApiException(QStringLiteral("Sesiune expirată."));
    co_return co_await s->getAbsences(idEleviSiiir, CadreApiService::Refusal::Fails);
}

// A value that is neither kind is dropped in both modes. Positions in the result differ from those
// in the input, so an index is valid only for the list it came from.
QList<GradeValue> filteredGradeValues(const QList<GradeValue> &all, bool qualifiers)
{
    QList<GradeValue> out;
    for (const GradeValue &v : all) {
        if (qualifiers ? v.isQualifier() : v.isNumeric())
            out.append(v);
    }
    return out;
}

// Matching is exact and case-sensitive, so "<br/>" stays as it is. Trimming comes last to remove
// spaces and breaks the replacements left at the ends: "8<br>&nbsp;9<br><br>" gives "8", a line
// break, then " 9".
QString cleanNotare(QString notare)
{
    notare.replace(QStringLiteral("<br><br>"), QStringLiteral("\n\n"));
    notare.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    notare.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return notare.trimmed();
}

const QList<QuickObservation> &observatiiRapide()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<QuickObservation> list = [] {
        struct Row {
            char32_t cp;
            const char *text;
            const char *tip;
        };
        static const Row rows[] = {
            {0x1F634, "Neatent", "negativ"},
            {0x1F621, "Comportament neadecvat", "negativ"},
            {0x23F0, "Intarziere", "negativ"},
            {0x1F4F1, "Telefon", "negativ"},
            {0x1F5E3, "Deranjeaza", "negativ"},
            {0x1F4D5, "Tema nefacuta", "negativ"},
            {0x1F6AB, "Lipsa materiale", "negativ"},
            {0x26A0, "Avertisment", "negativ"},
            {0x2B50, "Foarte activ", "pozitiv"},
            {0x1F440, "Atent", "pozitiv"},
            {0x1F3C6, "Disciplinat", "pozitiv"},
            {0x1F4C8, "Progres", "pozitiv"},
            {0x1F91D, "Ajuta colegii", "pozitiv"},
            {0x1F4AA, "Efort", "pozitiv"},
            {0x1F4A1, "Raspunsuri excelente", "pozitiv"},
            {0x1F44F, "Felicitari", "pozitiv"},
        };
        QList<QuickObservation> l;
        for (const Row &r : rows) {
            // Code points above 0xFFFF need two UTF-16 units, which fromUcs4 produces: 0x1F634
            // becomes D83D DE34, while 0x23F0 stays one unit. The length 1 is passed because the
            // array has no terminating zero.
            const char32_t cp[] = {r.cp};
            l.append({QString::fromUcs4(cp, 1), QString::fromLatin1(r.text), QString::fromLatin1(r.tip)});
        }
        return l;
    }();
    return list;
}

// --- navigation ---

namespace Nav {

void openClass(const ClassRoom &c)
{
    QVariantMap extra;
    extra.insert(QStringLiteral("classRoom"), QVariant::fromValue(c));
    push(QStringLiteral("clasa"), std::move(extra));
}

// The route needs student and classRoom to build its screen; the two lists may be missing there
// and then count as empty.
void openStudent(const Student &s, const ClassRoom &c, const QList<Subject> &subjects, const QList<GradeValue> &gradeValues)
{
    QVariantMap extra;
    extra.insert(QStringLiteral("student"), QVariant::fromValue(s));
    extra.insert(QStringLiteral("classRoom"), QVariant::fromValue(c));
    extra.insert(QStringLiteral("subjects"), QVariant::fromValue(subjects));
    extra.insert(QStringLiteral("gradeValues"), QVariant::fromValue(gradeValues));
    push(QStringLiteral("elev"), std::move(extra));
}

void openStatistici(const ClassRoom &c, const QList<Subject> &subjects)
{
    QVariantMap extra;
    extra.insert(QStringLiteral("classRoom"), QVariant::fromValue(c));
    extra.insert(QStringLiteral("subjects"), QVariant::fromValue(subjects));
    push(QStringLiteral("statistici"), std::move(extra));
}

} // namespace Nav

// --- display preferences ---

const QList<HomePrefs::Entry> &HomePrefs::entries()
{
    static const QList<Entry> e{
        {QStringLiteral("show_forum"), QStringLiteral("Forum"), true},
        {QStringLiteral("show_chestionare"), QStringLiteral("Chestionare"), true},
        {QStringLiteral("show_portofoliu"), QStringLiteral("Portofoliu Cadru Didactic"), true},
        {QStringLiteral("show_discipline"), QStringLiteral("Disciplinele mele"), false},
        {QStringLiteral("show_nota_teza"), QStringLiteral("Notă examen anual"), true},
        {QStringLiteral("show_medie_primar"), QStringLiteral("Medii anuale (primar)"), true},
        {QStringLiteral("show_corigente"), QStringLiteral("Corigențe"), true},
        {QStringLiteral("show_condica_orar"), QStringLiteral("Orar clasă (condică)"), true},
    };
    return e;
}

bool HomePrefs::defaultOf(const QString &key)
{
    // A key outside the table counts as switched on; "show_discipline" is the one entry that
    // starts off.
    for (const Entry &e : entries()) {
        if (e.key == key)
            return e.byDefault;
    }
    return true;
}

bool HomePrefs::get(const QString &key)
{
    QSettings s;
    const QVariant v = s.value(key);
    // Invalid means the key was never stored. A stored false is valid and wins, so changing a
    // default in the table affects only switches the user has not set.
    if (!v.isValid())
        return defaultOf(key);
    return v.toBool();
}

void HomePrefs::set(const QString &key, bool value)
{
    QSettings s;
    s.setValue(key, value);
    // Writes at once instead of waiting for Qt's own delayed save.
    s.sync();
}

} // namespace Cadre
