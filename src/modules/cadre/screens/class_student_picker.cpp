// A choice of class or subject invalidates the loads asked for the earlier
// one before anything new is asked, so a late answer never lands on the
// selection that replaced it.
#include "modules/cadre/screens/class_student_picker.h"

#include "core/text/format_ro.h"
#include "modules/cadre/screens/end_of_year.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/tap_card.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Cadre::EndOfYear;

namespace {
const QString kNoId = QStringLiteral("Eroare: Elevul nu are un identificator valid.");
} // namespace

ClassStudentPicker::ClassStudentPicker(AppContext &ctx, const QString &objectName, const QString &title,
                                       const QColor &accent, const QString &banner, Texts texts, Steps steps, QWidget *screen)
    : EndOfYearFrame(ctx, objectName, title, accent, banner, screen)
    , m_texts(std::move(texts))
    , m_steps(std::move(steps))
    , m_ctx(ctx)
{
    auto *l = Layouts::vbox(screen, {0, 0, 0, 0});
    l->addWidget(this);
    subjectCaption()->setText(m_texts.subjectCaption);
    connect(this, &EndOfYearFrame::retryList, this, [this] { loadElevi(); });
    // A refresh during a running load is ignored, while a retry starts a load without this check.
    connect(this, &EndOfYearFrame::refreshList, this, [this] {
        if (!m_eleviLoading)
            loadElevi();
    });
    // activated is emitted for the user's choice only, so refilling the combo or setting its index
    // from code does not start a load.
    connect(classCombo(), &QComboBox::activated, this, [this](int i) {
        classChosenTask(i >= 0 && i < m_classes.size() ? std::optional<ClassRoom>(m_classes[i]) : std::nullopt);
    });
    connect(subjectCombo(), &QComboBox::activated, this, [this](int i) { subjectChosen(i); });
}

// Works in two steps: the teacher's own classes yield a reference class, whose year and unit are
// then used to ask for the entries. Without a reference class the result is empty and the second
// request is not made. Entries that are not JSON objects are skipped.
QCoro::Task<QList<ClassRoom>> ClassStudentPicker::scriptClasses(const CadreApiService &s, ScriptEntries entries)
{
    auto ownTask = s.getClasses();
    const QList<ClassRoom> own = co_await std::move(ownTask);
    const std::optional<ClassRoom> ref = referenceClass(own);
    if (!ref)
        co_return QList<ClassRoom>();
    auto entriesTask = (s.*entries)(ref->anull.value_or(0), ref->idUnitSc.value_or(0));
    const json::array list = co_await std::move(entriesTask);
    QList<ClassRoom> out;
    for (const json::value &v : list) {
        if (v.is_object())
            out.append(classFromEntry(v.as_object(), *ref));
    }
    co_return out;
}

// Keeps the whole answer beside the students, for screens that need more than the list. An answer
// without an "elevi" array counts as an empty list, not as an error.
QCoro::Task<ClassStudentPicker::StudentList> ClassStudentPicker::studentsOf(QCoro::Task<json::object> answer)
{
    StudentList out;
    out.answer = co_await std::move(answer);
    if (const json::array *e = jr::arrayAt(out.answer, "elevi"))
        out.elevi = jr::objects(*e);
    co_return out;
}

// A bare array has nothing beside the students, so the answer part stays empty.
QCoro::Task<ClassStudentPicker::StudentList> ClassStudentPicker::studentsOf(QCoro::Task<json::array> answer)
{
    const json::array list = co_await std::move(answer);
    StudentList out;
    out.elevi = jr::objects(list);
    co_return out;
}

// Fills the subject choice directly, without a class being chosen. It does not redraw the list
// area; setClasses() or the next choice does that.
void ClassStudentPicker::offerSubjects(const QList<Offer> &offers)
{
    m_offers = offers;
    m_subject.reset();
    QComboBox *combo = subjectCombo();
    combo->clear();
    for (const Offer &o : m_offers)
        combo->addItem(o.label);
    // A combo box selects its first item as soon as one is added. Index -1 undoes that, so the box
    // agrees with the subject just reset.
    combo->setCurrentIndex(-1);
    setSubjectSelectorShown(true);
}

// Starts over with no class chosen. When the list is empty and there is a text for that case, the
// text replaces the selectors; without such a text the empty selectors are shown.
void ClassStudentPicker::setClasses(QList<ClassRoom> classes)
{
    m_classes = std::move(classes);
    m_class.reset();
    if (m_classes.isEmpty() && !m_texts.noClasses.isEmpty()) {
        showBody(false, m_texts.noClasses);
        return;
    }
    QComboBox *combo = classCombo();
    combo->clear();
    for (const ClassRoom &c : m_classes)
        combo->addItem(FormatRo::withClasa(QStringLiteral("Clasa"), c.numeClasa));
    combo->setCurrentIndex(-1);
    showBody(true);
    if (subjectsPerClass())
        showSelectors();
    showList();
}

// Where subjects do not depend on the class, the chosen subject is kept and only the students are
// reloaded. Otherwise everything that belonged to the old class is cleared and drawn first, so its
// students are gone from view before the new subjects are awaited.
QCoro::Task<void> ClassStudentPicker::classChosenTask(std::optional<ClassRoom> c)
{
    m_class = std::move(c);
    if (!subjectsPerClass()) {
        selectionChanged();
        co_return;
    }
    m_notice.clear();
    m_offers.clear();
    m_subject.reset();
    m_elevi.clear();
    m_listAnswer = {};
    m_eleviError.reset();
    // An invalidated load returns without touching this flag, so it has to be cleared here.
    m_eleviLoading = false;
    m_listLoads.invalidate();
    m_subjectsLoading = m_class.has_value();
    showSelectors();
    showList();
    if (!m_class) {
        // No new request follows on this path, so the running one has to be invalidated
        // explicitly.
        m_subjectLoads.invalidate();
        co_return;
    }
    auto request = LatestRequest::guard(this, &m_subjectLoads, Cadre::api(m_ctx),
                                        [ask = m_steps.subjects, clasa = *m_class](const CadreApiService &s) {
                                            return ask(s, clasa);
                                        });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_subjectsLoading = false;
    if (r->ok()) {
        ClassSubjects read = m_steps.readSubjects(*r->value);
        m_offers = std::move(read.offers);
        m_notice = std::move(read.notice);
    } else {
        // The offers are still empty here, so the subject selector stays hidden and the error
        // stands in the notice.
        m_notice = QStringLiteral("Eroare: ") + r->failure;
    }
    showSelectors();
    showList();
}

void ClassStudentPicker::subjectChosen(int index)
{
    // An entry without a key has no students to ask for.
    if (index < 0 || index >= m_offers.size() || !m_offers[index].key)
        return;
    // The combo's entries follow m_offers one for one, so its index can be used directly.
    m_subject = m_offers[index];
    selectionChanged();
}

// Drops the old students and their pending load before deciding whether there is enough to ask
// for. With a class or a subject still missing, showList() says which.
void ClassStudentPicker::selectionChanged()
{
    m_elevi.clear();
    m_listAnswer = {};
    m_eleviError.reset();
    m_eleviLoading = false;
    m_listLoads.invalidate();
    if (m_class && m_subject)
        loadElevi();
    else
        showList();
}

// Needs both a class and a subject and does nothing otherwise. The key can be dereferenced because
// subjectChosen() stores only offers that have one. Class and key are copied into the request, so
// a later choice does not alter it.
QCoro::Task<void> ClassStudentPicker::loadEleviTask()
{
    if (!m_class || !m_subject)
        co_return;
    m_eleviLoading = true;
    m_eleviError.reset();
    m_elevi.clear();
    showList();
    auto request = LatestRequest::guard(this, &m_listLoads, Cadre::api(m_ctx),
                                        [ask = m_steps.students, clasa = *m_class,
                                         key = *m_subject->key](const CadreApiService &s) { return ask(s, clasa, key); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_eleviLoading = false;
    if (r->ok()) {
        m_elevi = std::move(r->value->elevi);
        m_listAnswer = std::move(r->value->answer);
    } else {
        m_eleviError = r->failure;
    }
    showList();
}

// Rebuilds the subject box from the members, so it can be called after any change to them. The
// notice is withheld while subjects are loading or no class is chosen.
void ClassStudentPicker::showSelectors()
{
    setSubjectsLoading(m_subjectsLoading);
    setNotice(!m_subjectsLoading && m_class ? m_notice : QString());
    const bool subjects = !m_subjectsLoading && !m_offers.isEmpty();
    setSubjectSelectorShown(subjects);
    QComboBox *combo = subjectCombo();
    combo->clear();
    if (!subjects)
        return;
    int current = -1;
    for (const Offer &o : m_offers) {
        combo->addItem(o.label, o.key ? QVariant(*o.key) : QVariant());
        // The choice is found again by key, not by position: with keys 4, none and 9 and the
        // chosen key 9, entry 2 is selected.
        if (o.key && m_subject && o.key == m_subject->key)
            current = combo->count() - 1;
    }
    combo->setCurrentIndex(current);
}

// The first case that applies wins, and the order matters: later checks assume that a class and a
// subject are chosen and that no load is running. Rows are built only when there is at least one
// student.
void ClassStudentPicker::showList()
{
    if (!m_class)
        return showHint(m_texts.chooseClass);
    if (m_subjectsLoading)
        return showNothing();
    if (!m_subject) {
        // A class without subjects to offer: the notice says why.
        if (subjectsPerClass() && m_offers.isEmpty())
            return showNothing();
        return showHint(m_texts.chooseSubject);
    }
    if (m_eleviLoading)
        return showListLoading();
    if (m_eleviError)
        return showListError(QStringLiteral("Eroare: ") + *m_eleviError);
    if (m_elevi.isEmpty())
        return showHint(m_texts.noStudents);
    QVBoxLayout *rows = showRows();
    if (m_steps.header) {
        if (QWidget *header = m_steps.header())
            rows->addWidget(header);
    }
    for (int i = 0; i < m_elevi.size(); ++i) {
        TapCard *row = m_steps.row(m_elevi[i]);
        row->setObjectName(QStringLiteral("elev_%1").arg(i));
        // Each row keeps its own copy of the entry, so a tap does not depend on the position in
        // m_elevi.
        const json::object entry = m_elevi[i];
        connect(row, &TapCard::clicked, this, [this, entry] { m_steps.tap(entry); });
        rows->addWidget(row);
    }
    // Takes up the spare height, so a short list stays at the top.
    rows->addStretch();
}

// Sends one change for one student and reloads the list if it is still the one shown. An entry
// without a usable id, or a missing class or subject, is reported in the dialog if it still
// exists, else in the message bar, and nothing is sent.
QCoro::Task<void> ClassStudentPicker::writeTask(json::object e, WriteCall call, MessageBar::Level level, QPointer<QDialog> from)
{
    const std::optional<qint64> id = jr::intOpt(jr::member(e, "id_elevi_siiir"));
    if (!id || !m_class || !m_subject) {
        if (from)
            DialogSave::finished(from, kNoId);
        else
            messageBar()->showError(kNoId);
        co_return;
    }
    // The selection can change while the write is running, so class, key and student are fixed
    // now; class and key are compared with the selection afterwards.
    const ClassRoom clasa = *m_class;
    const qint64 key = *m_subject->key;
    const qint64 elev = *id;
    // No generation is passed, so choosing another class or subject does not invalidate a write as
    // it does a load.
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(m_ctx), [call, clasa, elev, key](const CadreApiService &s) {
        return call(s, clasa, elev, key);
    });
    auto r = co_await std::move(request);
    // Without a session the screen says nothing: the sign-in screen follows.
    if (!r || !DialogSave::answer(from, r->noSession ? nullptr : messageBar(), *r, QStringLiteral("Eroare: ")))
        co_return;
    messageBar()->show(level, *r->value, 3000);
    // Where the subjects do not depend on the class, neither does the entry written.
    const bool sameList = m_subject && m_subject->key == key && (!subjectsPerClass() || m_class == clasa);
    if (sameList)
        loadElevi();
}

void ClassStudentPicker::sheetHead(QVBoxLayout *body, const QString &name, const QString &subtitle)
{
    auto *title = new Label(name);
    // Plain text shows the name literally, even if it contains characters that look like markup.
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: 700;"));
    body->addWidget(title);
    auto *sub = new Label(subtitle);
    sub->setTextFormat(Qt::PlainText);
    sub->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary};")));
    body->addWidget(sub);
}

// The button has no parent yet; the caller has to place it in a layout or otherwise own it.
QPushButton *ClassStudentPicker::deleteButton(const QString &objectName, const QString &text)
{
    auto *del = new QPushButton(Icons::icon(QStringLiteral("bin"), AppTheme::error), text);
    del->setObjectName(objectName);
    // Push buttons in a dialog are auto-default, so Enter could trigger the deletion; this
    // prevents it.
    del->setAutoDefault(false);
    AppTheme::setRole(del, "text");
    del->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { color: {error}; font-weight: 600; }")));
    return del;
}
