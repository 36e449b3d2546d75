// The three opening lists are asked together and awaited together; the
// student list belongs to the class and subject on show, and a save sends
// the grade value's id with the exam day, never the class.
#include "modules/cadre/screens/nota_teza_screen.h"

#include "core/clock.h"
#include "core/session/app_context.h"
#include "modules/cadre/screens/cadre_common.h"
#include "modules/cadre/screens/end_of_year.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/end_of_year_frame.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

using namespace Cadre::EndOfYear;

namespace {
const QString kBanner = QStringLiteral("O singură notă de teză per elev, pe an, la fiecare disciplină. Doar clasele "
                                       "V–XII. Nota intră în media finală: (media + teza) / 2.");
const QString kNoId = QStringLiteral("Eroare: Elevul nu are un identificator valid.");

struct Opening {
    QList<ClassRoom> classes;
    QList<Subject> subjects;
    QList<GradeValue> gradeValues;
};

// The three requests start at once (a task runs to its first wait when it
// is made); each is awaited, and the first failure is raised after all
// three have ended, so none is left running unobserved.
QCoro::Task<Opening> openingLoad(const CadreApiService &s)
{
    auto classes = s.getClasses();
    auto subjects = s.getSubjects();
    auto values = s.getGradeValues();
    Opening out;
    std::exception_ptr failure;
    try {
        out.classes = co_await std::move(classes);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        out.subjects = co_await std::move(subjects);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    try {
        out.gradeValues = co_await std::move(values);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return out;
}
} // namespace

QList<GradeValue> NotaTezaScreen::gradeChoices(const QList<GradeValue> &all)
{
    QList<GradeValue> out;
    for (const GradeValue &g : all) {
        if (g.idNota >= 2 && g.idNota <= 11)
            out.append(g);
    }
    std::stable_sort(out.begin(), out.end(), [](const GradeValue &a, const GradeValue &b) {
        return a.ordine.value_or(a.idNota) < b.ordine.value_or(b.idNota);
    });
    return out;
}

QDate NotaTezaScreen::startDate(const json::object &e, const QDate &today)
{
    if (!jr::trueOrOne(jr::member(e, "are_teza")))
        return today;
    const QString t = jr::text(e, "teza_data").trimmed();
    if (t.isEmpty())
        return today;
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : today;
}

NotaTezaScreen::NotaTezaScreen(QWidget *parent)
    : QWidget(parent)
    , m_frame(new EndOfYearFrame(*AppContext::instance(), QStringLiteral("notaTezaScreen"), QStringLiteral("Notă examen anual"),
                                 EndOfYearFrame::indigo, kBanner, this))
{
    setObjectName(QStringLiteral("notaTezaRoot"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_frame);
    m_frame->subjectCaption()->setText(QStringLiteral("Disciplina"));
    connect(m_frame, &EndOfYearFrame::retryLoad, this, [this] { _loadInit(); });
    connect(m_frame, &EndOfYearFrame::retryList, this, [this] { _loadElevi(); });
    connect(m_frame, &EndOfYearFrame::refreshList, this, [this] {
        if (!m_eleviLoading)
            _loadElevi();
    });
    connect(m_frame->classCombo(), &QComboBox::activated, this, [this](int i) {
        _onClassChanged(i >= 0 && i < m_classes.size() ? std::optional<ClassRoom>(m_classes[i]) : std::nullopt);
    });
    connect(m_frame->subjectCombo(), &QComboBox::activated, this, [this](int i) {
        _onSubjectChanged(i >= 0 && i < m_subjects.size() ? std::optional<Subject>(m_subjects[i]) : std::nullopt);
    });
    _loadInit();
}

QCoro::Task<void> NotaTezaScreen::loadInitTask()
{
    m_loading = true;
    m_frame->showLoading();
    auto request = LatestRequest::guard(this, &m_initLoads, Cadre::api(*AppContext::instance()),
                                        [](const CadreApiService &s) { return openingLoad(s); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_frame->showLoadError(QStringLiteral("Nu s-au putut încărca datele. Verificați conexiunea.\n") + r->failure);
        co_return;
    }
    m_classes = std::move(r->value->classes);
    m_subjects = std::move(r->value->subjects);
    m_gradeValues = gradeChoices(r->value->gradeValues);
    m_class.reset();
    m_subject.reset();
    QComboBox *cc = m_frame->classCombo();
    cc->clear();
    for (const ClassRoom &c : m_classes)
        cc->addItem(QStringLiteral("Clasa ") + c.numeClasa);
    cc->setCurrentIndex(-1);
    QComboBox *sc = m_frame->subjectCombo();
    sc->clear();
    for (const Subject &s : m_subjects)
        sc->addItem(s.numeDisciplina);
    sc->setCurrentIndex(-1);
    m_frame->setSubjectSelectorShown(true);
    m_frame->showBody(true);
    showList();
}

void NotaTezaScreen::_onClassChanged(std::optional<ClassRoom> c)
{
    m_class = std::move(c);
    selectionChanged();
}

void NotaTezaScreen::_onSubjectChanged(std::optional<Subject> s)
{
    m_subject = std::move(s);
    selectionChanged();
}

void NotaTezaScreen::selectionChanged()
{
    m_elevi.clear();
    m_eleviError.reset();
    m_eleviLoading = false;
    m_listLoads.invalidate();
    if (m_class && m_subject)
        _loadElevi();
    else
        showList();
}

QCoro::Task<void> NotaTezaScreen::loadEleviTask()
{
    if (!m_class || !m_subject)
        co_return;
    m_eleviLoading = true;
    m_eleviError.reset();
    m_elevi.clear();
    showList();
    const ClassRoom clasa = *m_class;
    const qint64 disciplina = m_subject->idDisciplina;
    auto request = LatestRequest::guard(this, &m_listLoads, Cadre::api(*AppContext::instance()), [clasa, disciplina](const CadreApiService &s) {
        return s.getTezaLista(clasa, disciplina);
    });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_eleviLoading = false;
    if (r->ok())
        m_elevi = jr::objects(*r->value);
    else
        m_eleviError = r->failure;
    showList();
}

void NotaTezaScreen::showList()
{
    if (!m_class || !m_subject)
        return m_frame->showHint(QStringLiteral("Alegeți clasa și disciplina pentru a vedea elevii."));
    if (m_eleviLoading)
        return m_frame->showListLoading();
    if (m_eleviError)
        return m_frame->showListError(QStringLiteral("Eroare: ") + *m_eleviError);
    if (m_elevi.isEmpty())
        return m_frame->showHint(QStringLiteral("Nu există elevi V–XII în această clasă."));
    QVBoxLayout *rows = m_frame->showRows();
    for (int i = 0; i < m_elevi.size(); ++i)
        rows->addWidget(_row(m_elevi[i], i));
    rows->addStretch();
}

QWidget *NotaTezaScreen::_row(const json::object &e, int index)
{
    const bool are = jr::trueOrOne(jr::member(e, "are_teza"));
    const bool blocat = jr::trueOrOne(jr::member(e, "blocat"));
    const QString nota = looseText(jr::member(e, "teza_nota"));
    QWidget *badge = are ? EndOfYearFrame::badge(nota, EndOfYearFrame::indigo, Qt::white)
                         : EndOfYearFrame::iconBadge(QStringLiteral("pencil"), EndOfYearFrame::lightGrey, AppTheme::grey);
    QString subtitle;
    QColor colour;
    if (are) {
        subtitle = QStringLiteral("Teză: ") + nota;
        const QString fmt = jr::text(e, "teza_data_fmt");
        if (!fmt.isEmpty())
            subtitle += QStringLiteral("  •  ") + fmt;
        colour = EndOfYearFrame::indigo.darker(130);
    } else if (blocat) {
        subtitle = QStringLiteral("Blocat administrativ");
        colour = AppTheme::error;
    } else {
        subtitle = QStringLiteral("Fără notă examen");
        colour = AppTheme::grey;
    }
    QWidget *trailing = blocat ? EndOfYearFrame::iconLabel(QStringLiteral("lock"), AppTheme::error)
        : are                  ? EndOfYearFrame::iconLabel(QStringLiteral("pencil"), EndOfYearFrame::indigo)
                               : EndOfYearFrame::iconLabel(QStringLiteral("plus"), EndOfYearFrame::indigo);
    trailing->setObjectName(blocat ? QStringLiteral("rowLock") : QStringLiteral("rowTrailing"));
    TapCard *row = EndOfYearFrame::row(badge, jr::text(e, "nume"), subtitle, colour, false, trailing);
    row->setObjectName(QStringLiteral("elev_%1").arg(index));
    const json::object entry = e;
    connect(row, &TapCard::clicked, this, [this, entry] { _showGradePicker(entry); });
    return row;
}

BottomSheet *NotaTezaScreen::_showGradePicker(const json::object &e)
{
    if (jr::trueOrOne(jr::member(e, "blocat"))) {
        m_frame->messageBar()->show(MessageBar::Level::Info,
                                    QStringLiteral("Catalogul acestui elev este blocat administrativ."), 4000);
        return nullptr;
    }
    const bool are = jr::trueOrOne(jr::member(e, "are_teza"));
    auto *sheet = new BottomSheet(this, QStringLiteral("tezaSheet"));
    QVBoxLayout *b = sheet->body();
    auto *name = new QLabel(jr::text(e, "nume"));
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: 700;"));
    b->addWidget(name);
    auto *sub = new QLabel(QStringLiteral("Teză — ") + (m_subject ? m_subject->numeDisciplina : QString()));
    sub->setTextFormat(Qt::PlainText);
    sub->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary};")));
    b->addWidget(sub);
    b->addWidget(new QLabel(QStringLiteral("Data tezei:")));
    auto *date = new DateField(QStringLiteral("Data tezei"), QStringLiteral("dd.MM.yyyy"));
    date->setObjectName(QStringLiteral("tezaData"));
    date->setRange(QDate(2020, 1, 1), Clock::today());
    date->setPickerTexts(QStringLiteral("Selectează data tezei"), QStringLiteral("OK"));
    date->setDate(startDate(e, Clock::today()));
    b->addWidget(date, 0, Qt::AlignLeft);
    b->addWidget(new QLabel(QStringLiteral("Alege nota la examenul anual:")));
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("tezaNote"));
    auto *flow = new FlowLayout(chips);
    const std::optional<qint64> current = looseInt(jr::member(e, "teza_id_nota"));
    for (const GradeValue &g : m_gradeValues) {
        auto *chip = new ChoiceChip(g.nota, EndOfYearFrame::indigo, are && current == g.idNota);
        chip->setObjectName(QStringLiteral("nota_%1").arg(g.idNota));
        connect(chip, &QPushButton::clicked, this, [this, sheet, date, e, g] {
            const QDate d = date->date();
            sheet->close();
            _saveTeza(e, g, d);
        });
        flow->addWidget(chip);
    }
    b->addWidget(chips);
    if (are) {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(AppTheme::css(QStringLiteral("color: {divider};")));
        b->addWidget(line);
        auto *del = new QPushButton(Icons::icon(QStringLiteral("bin"), AppTheme::error), QStringLiteral("Șterge nota"));
        del->setObjectName(QStringLiteral("stergeTeza"));
        del->setAutoDefault(false);
        del->setProperty("role", QStringLiteral("text"));
        del->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { color: {error}; font-weight: 600; }")));
        connect(del, &QPushButton::clicked, this, [this, sheet, e] {
            sheet->close();
            _deleteTeza(e);
        });
        b->addWidget(del, 0, Qt::AlignLeft);
    }
    auto *note = new QLabel(are ? QStringLiteral("Alege data și apasă nota pentru a salva. Poți schimba data unei teze "
                                                 "puse din telefon — rămâne una singură pe an.")
                                : QStringLiteral("Alege data, apoi apasă nota pentru a salva. Implicit este data de azi."));
    note->setObjectName(QStringLiteral("tezaNota"));
    note->setWordWrap(true);
    note->setStyleSheet(AppTheme::css(QStringLiteral("color: {textHint}; font-size: 9.5pt;")));
    b->addWidget(note);
    b->addStretch();
    sheet->popUp();
    return sheet;
}

QCoro::Task<void> NotaTezaScreen::saveTask(json::object e, GradeValue v, QDate date)
{
    const std::optional<qint64> id = jr::intOpt(jr::member(e, "id_elevi_siiir"));
    if (!id || !m_subject) {
        m_frame->messageBar()->showError(kNoId);
        co_return;
    }
    const QString data = date.toString(QStringLiteral("yyyy-MM-dd"));
    const qint64 disciplina = m_subject->idDisciplina;
    const qint64 elev = *id;
    const qint64 nota = v.idNota;
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(*AppContext::instance()), [=](const CadreApiService &s) {
        return s.saveTeza(data, disciplina, elev, nota);
    });
    auto r = co_await std::move(request);
    if (!r || r->noSession)
        co_return;
    if (!r->ok()) {
        m_frame->messageBar()->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    m_frame->messageBar()->showSuccess(*r->value, 3000);
    if (m_subject && m_subject->idDisciplina == disciplina)
        _loadElevi();
}

QCoro::Task<void> NotaTezaScreen::deleteTask(json::object e)
{
    const std::optional<qint64> id = jr::intOpt(jr::member(e, "id_elevi_siiir"));
    if (!id || !m_subject) {
        m_frame->messageBar()->showError(kNoId);
        co_return;
    }
    const qint64 disciplina = m_subject->idDisciplina;
    const qint64 elev = *id;
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(*AppContext::instance()), [=](const CadreApiService &s) {
        return s.deleteTeza(disciplina, elev);
    });
    auto r = co_await std::move(request);
    if (!r || r->noSession)
        co_return;
    if (!r->ok()) {
        m_frame->messageBar()->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    m_frame->messageBar()->show(MessageBar::Level::Info, *r->value, 3000);
    if (m_subject && m_subject->idDisciplina == disciplina)
        _loadElevi();
}
