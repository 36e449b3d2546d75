/*
 * Builds the forms for a grade, an absence and an observation message, and offers what was entered
 * through getters. The confirm buttons only raise saveRequested and do not close the form, so
 * whoever listens reads the getters and decides when to close. Combo box rows are added in the
 * order of the stored lists, and the getters map the current row back to the record by index. The
 * forms delete themselves on closing, so they must be created on the heap and read before that.
 */
#include "modules/cadre/screens/catalog_dialogs.h"

#include "core/clock.h"
#include "core/text/format_ro.h"
#include "modules/cadre/screens/cadre_common.h"
#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel *fieldLabel(const QString &text)
{
    auto *l = new Label(text);
    AppTheme::setRole(l, "fieldLabel");
    return l;
}

// Both buttons arrive without a parent and get one when the row joins the dialog's layout. The
// confirm button is the default, so Enter triggers it.
QHBoxLayout *buttonRow(QPushButton *cancel, QPushButton *ok)
{
    auto *row = Layouts::hbox(nullptr, {0, 8, 0, 0});
    row->addStretch();
    AppTheme::setRole(cancel, "text");
    row->addWidget(cancel);
    row->addWidget(ok);
    ok->setDefault(true);
    return row;
}
} // namespace

// --- grade ---

GradeDialog::GradeDialog(bool qualifiers, const QList<Subject> &subjects, const QList<GradeValue> &offered, QWidget *parent)
    : QDialog(parent)
    , m_edit(false)
    , m_subjects(subjects)
    , m_offered(offered)
{
    // Runs once the members are set, because build() fills the boxes from m_subjects and
    // m_offered.
    build(qualifiers, qualifiers ? QStringLiteral("Adaugă calificativ") : QStringLiteral("Adaugă notă"));
}

GradeDialog::GradeDialog(bool qualifiers, const Grade &grade, const QList<GradeValue> &offered, QWidget *parent)
    : QDialog(parent)
    , m_edit(true)
    , m_offered(offered)
    , m_gradeSubject(grade.disciplina.value_or(QString()))
{
    // Starts at the first value, or at -1 when nothing is offered, and moves to the row with the
    // grade's own id. For offered ids 8, 9, 10 and a grade with id 9 the result is row 1. A grade
    // without an id, or with one not offered, stays on the starting row.
    m_preselected = offered.isEmpty() ? -1 : 0;
    for (int i = 0; i < offered.size(); ++i) {
        if (grade.idNota && offered[i].idNota == *grade.idNota) {
            m_preselected = i;
            break;
        }
    }
    build(qualifiers, qualifiers ? QStringLiteral("Editează calificativ") : QStringLiteral("Editează nota"));
    // Has to follow build(), which creates m_date and sets it to today; a date that cannot be
    // parsed leaves today in place.
    if (const std::optional<QDate> d = FormatRo::parseServerDate(grade.data))
        m_date->setDate(*d);
}

// Shared by both constructors, with m_edit choosing the layout. Only the add form creates
// m_subject, so code outside that branch must test the pointer first.
void GradeDialog::build(bool qualifiers, const QString &title)
{
    setObjectName(QStringLiteral("gradeDialog"));
    setWindowTitle(title);
    // Closing destroys the dialog, so pointers to it and its fields are invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(this, 440);
    auto *l = Layouts::vbox(this, {24, 20, 24, 16}, 8);
    l->addWidget(Dialogs::title(QString(), QColor(), title));
    if (m_edit) {
        m_subjectText = new Label(QStringLiteral("Disciplină: ") + m_gradeSubject);
        m_subjectText->setObjectName(QStringLiteral("gradeSubjectText"));
        // The name comes from the grade record; as plain text, markup characters in it are shown
        // and not interpreted.
        m_subjectText->setTextFormat(Qt::PlainText);
        AppTheme::setRole(m_subjectText, "bodyText");
        l->addWidget(m_subjectText);
    } else {
        l->addWidget(fieldLabel(QStringLiteral("Disciplină")));
        m_subject = new QComboBox;
        m_subject->setObjectName(QStringLiteral("gradeSubject"));
        m_subject->setPlaceholderText(QStringLiteral("Alegeți disciplina"));
        for (const Subject &s : m_subjects)
            m_subject->addItem(s.numeDisciplina);
        // Starts with no row selected, so the placeholder shows and the user has to make a choice
        // before adding.
        m_subject->setCurrentIndex(-1);
        l->addWidget(m_subject);
    }
    l->addWidget(fieldLabel(qualifiers ? QStringLiteral("Calificativ") : QStringLiteral("Nota")));
    m_value = new QComboBox;
    m_value->setObjectName(QStringLiteral("gradeValue"));
    m_value->setPlaceholderText(qualifiers ? QStringLiteral("Alegeți calificativul") : QStringLiteral("Alegeți nota"));
    for (const GradeValue &v : m_offered)
        m_value->addItem(v.nota);
    // The index was computed on the offered list and fits here because the rows were added in that
    // same order.
    m_value->setCurrentIndex(m_preselected);
    l->addWidget(m_value);
    m_date = new DateField(QStringLiteral("Data"), QStringLiteral("dd/MM/yyyy"));
    m_date->setObjectName(QStringLiteral("gradeDate"));
    // The range ends today, so a grade cannot be dated in the future.
    m_date->setRange(earliest(), Clock::today());
    m_date->setDate(Clock::today());
    l->addSpacing(4);
    l->addWidget(m_date);
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("gradeCancel"));
    m_ok = new QPushButton(m_edit ? QStringLiteral("Salvează") : QStringLiteral("Adaugă"));
    m_ok->setObjectName(QStringLiteral("gradeOk"));
    l->addLayout(buttonRow(cancel, m_ok));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &GradeDialog::saveRequested);
    // The edit form has no subject box, and connecting a null sender would only produce a Qt
    // warning.
    if (m_subject)
        connect(m_subject, &QComboBox::currentIndexChanged, this, &GradeDialog::updateOk);
    connect(m_value, &QComboBox::currentIndexChanged, this, &GradeDialog::updateOk);
    // The signals were connected after the boxes were filled, so the button's first state has to
    // be set by hand.
    updateOk();
}

void GradeDialog::updateOk()
{
    // Saving a change is always possible; adding needs a subject and a value.
    m_ok->setEnabled(m_edit || (subject() && value()));
}

// Goes by row and not by text, so two subjects with the same name are still told apart. Empty in
// the edit form and while nothing is chosen.
std::optional<Subject> GradeDialog::subject() const
{
    if (!m_subject)
        return std::nullopt;
    const int i = m_subject->currentIndex();
    return i >= 0 && i < m_subjects.size() ? std::optional<Subject>(m_subjects[i]) : std::nullopt;
}

// Can be empty even in the edit form, where the button is always enabled: with nothing offered the
// row is -1. Callers must test the result before using it.
std::optional<GradeValue> GradeDialog::value() const
{
    const int i = m_value->currentIndex();
    return i >= 0 && i < m_offered.size() ? std::optional<GradeValue>(m_offered[i]) : std::nullopt;
}

QDate GradeDialog::date() const { return m_date->date(); }

// --- absence ---

AbsenceDialog::AbsenceDialog(bool anyDay, const QList<Subject> &subjects, QWidget *parent)
    : QDialog(parent)
    , m_anyDay(anyDay)
    , m_subjects(subjects)
    , m_subject(new QComboBox)
    , m_ok(new QPushButton(QStringLiteral("Adaugă")))
{
    setObjectName(QStringLiteral("absenceDialog"));
    setWindowTitle(QStringLiteral("Adaugă absență"));
    setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(this, 440);
    auto *l = Layouts::vbox(this, {24, 20, 24, 16}, 8);
    l->addWidget(Dialogs::title(QString(), QColor(), QStringLiteral("Adaugă absență")));
    auto *info = new Label(anyDay ? QStringLiteral("Alege disciplina și data absenței.")
                                  : QStringLiteral("Absența va fi înregistrată cu data de azi."));
    info->setObjectName(QStringLiteral("absenceInfo"));
    info->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 11pt; color: {textBody};")));
    l->addWidget(info);
    l->addWidget(fieldLabel(QStringLiteral("Disciplină")));
    m_subject->setObjectName(QStringLiteral("absenceSubject"));
    m_subject->setPlaceholderText(QStringLiteral("Alegeți disciplina"));
    for (const Subject &s : m_subjects)
        m_subject->addItem(s.numeDisciplina);
    m_subject->setCurrentIndex(-1);
    l->addWidget(m_subject);
    // The date field exists only when any day may be chosen; otherwise m_date stays null and
    // date() answers with today.
    if (anyDay) {
        m_date = new DateField(QStringLiteral("Data absenței"), QStringLiteral("dd.MM.yyyy"));
        m_date->setObjectName(QStringLiteral("absenceDate"));
        const QDate today = Clock::today();
        // Limits the choice to the current school year up to today, both ends worked out from the
        // same reading of the clock.
        m_date->setRange(FormatRo::schoolYearStart(today), today);
        m_date->setDate(today);
        l->addSpacing(4);
        l->addWidget(m_date);
    }
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("absenceCancel"));
    m_ok->setObjectName(QStringLiteral("absenceOk"));
    // Disabled by hand, since the box was set to no selection before the handler below was
    // connected. That handler then follows each change of subject; the date plays no part because
    // it always has a value.
    m_ok->setEnabled(false);
    l->addLayout(buttonRow(cancel, m_ok));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &AbsenceDialog::saveRequested);
    connect(m_subject, &QComboBox::currentIndexChanged, this, [this] { m_ok->setEnabled(subject().has_value()); });
}

std::optional<Subject> AbsenceDialog::subject() const
{
    const int i = m_subject->currentIndex();
    return i >= 0 && i < m_subjects.size() ? std::optional<Subject>(m_subjects[i]) : std::nullopt;
}

// Without a field, today is read at the moment of the call, so a form left open past midnight
// reports the new day.
QDate AbsenceDialog::date() const { return m_date ? m_date->date() : Clock::today(); }

// --- observation message ---

MesajDialog::MesajDialog(const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_text(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("mesajDialog"));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(this, 440);
    auto *l = Layouts::vbox(this, {24, 20, 24, 16}, 10);
    l->addWidget(Dialogs::title(QString(), QColor(), title));
    m_text->setObjectName(QStringLiteral("mesajField"));
    m_text->setPlaceholderText(QStringLiteral("Mesaj suplimentar..."));
    const int line = m_text->fontMetrics().lineSpacing();
    // Room for three lines of the field's font plus 24 pixels: a line spacing of 20 gives a height
    // of 84. The height is fixed, so longer text scrolls instead of stretching the form.
    m_text->setFixedHeight(line * 3 + 24);
    l->addWidget(m_text);
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("mesajCancel"));
    // Stays enabled whatever is typed, so a message may be sent with no extra text.
    m_send = new QPushButton(QStringLiteral("Trimite"));
    m_send->setObjectName(QStringLiteral("mesajSend"));
    l->addLayout(buttonRow(cancel, m_send));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, this, &MesajDialog::saveRequested);
}

// Returned exactly as typed, not trimmed, and possibly empty.
QString MesajDialog::text() const { return m_text->toPlainText(); }
