// The three opening lists are asked together and awaited together; the
// subjects do not depend on the class, the picker keeps the student list to
// the class and subject on show, and a save sends the grade value's id with
// the exam day, never the class.
#include "modules/cadre/screens/nota_teza_screen.h"

#include "core/async_together.h"
#include "core/clock.h"
#include "modules/cadre/screens/end_of_year.h"
#include "ui/theme.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

using namespace Cadre::EndOfYear;

namespace {
// The rule is only told to the user here: with a media of 9 and a teza of 8 it promises 8.5, but
// nothing in this screen computes that average.
const QString kBanner = QStringLiteral("O singură notă de teză per elev, pe an, la fiecare disciplină. Doar clasele "
                                       "V–XII. Nota intră în media finală: (media + teza) / 2.");

// Bundles the three opening lists so that the picker's open step sees one result: loadInitTask
// gets them all or gets nothing.
struct Opening {
    QList<ClassRoom> classes;
    QList<Subject> subjects;
    QList<GradeValue> gradeValues;
};

// The three requests start at once; the first failure is raised after all
// three have ended.
QCoro::Task<Opening> openingLoad(const CadreApiService &s)
{
    // All three calls are made before the first co_await, so the wait lasts as long as the slowest
    // request and not as long as their sum.
    auto classes = s.getClasses();
    auto subjects = s.getSubjects();
    auto values = s.getGradeValues();
    auto all = Async::together(std::move(classes), std::move(subjects), std::move(values));
    auto got = co_await std::move(all);
    co_return Opening{std::move(std::get<0>(got)), std::move(std::get<1>(got)), std::move(std::get<2>(got))};
}
} // namespace

QList<GradeValue> NotaTezaScreen::gradeChoices(const QList<GradeValue> &all)
{
    QList<GradeValue> out;
    for (const GradeValue &g : all) {
        // Both ends are kept: ids 2 and 11 pass, 1 and 12 are dropped, whatever text the value
        // carries.
        if (g.idNota >= 2 && g.idNota <= 11)
            out.append(g);
    }
    // The two kinds of key share one scale: a value with id 10 and ordine 1 comes before id 2
    // without an ordine, since 1 < 2. On equal keys the stable sort keeps the order of the answer.
    std::stable_sort(out.begin(), out.end(), [](const GradeValue &a, const GradeValue &b) {
        return a.ordine.value_or(a.idNota) < b.ordine.value_or(b.idNota);
    });
    return out;
}

QDate NotaTezaScreen::startDate(const json::object &e, const QDate &today)
{
    // A date on a record that is not flagged as having an exam is ignored.
    if (!jr::trueOrOne(jr::member(e, "are_teza")))
        return today;
    const QString t = jr::text(e, "teza_data").trimmed();
    if (t.isEmpty())
        return today;
    // Only the first ten characters are read, so 2024-05-17 10:30:00 gives 17 May 2024. A text
    // that is no real day, such as 2024-02-30, falls back to today.
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : today;
}

NotaTezaScreen::NotaTezaScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
{
    ClassStudentPicker::Texts texts;
    texts.subjectCaption = QStringLiteral("Disciplina");
    texts.loadFailed = QStringLiteral("Nu s-au putut încărca datele. Verificați conexiunea.\n");
    texts.chooseClass = QStringLiteral("Alegeți clasa și disciplina pentru a vedea elevii.");
    texts.chooseSubject = texts.chooseClass;
    texts.noStudents = QStringLiteral("Nu există elevi V–XII în această clasă.");
    ClassStudentPicker::Steps steps;
    steps.students = [](const CadreApiService &s, const ClassRoom &c, qint64 disciplina) {
        return ClassStudentPicker::studentsOf(s.getTezaLista(c, disciplina));
    };
    // The picker runs the list and calls back here for the look of a row and for what a tap on it
    // opens.
    steps.row = [this](const json::object &e) { return _row(e); };
    steps.tap = [this](const json::object &e) { _showGradePicker(e); };
    m_frame = new ClassStudentPicker(ctx, QStringLiteral("notaTezaScreen"), QStringLiteral("Notă examen anual"),
                                     EndOfYearFrame::indigo, kBanner, std::move(texts), std::move(steps), this);
    setObjectName(QStringLiteral("notaTezaRoot"));
    connect(m_frame, &EndOfYearFrame::retryLoad, this, [this] { _loadInit(); });
    _loadInit();
}

QCoro::Task<void> NotaTezaScreen::loadInitTask()
{
    auto request = m_frame->open<Opening>([](const CadreApiService &s) { return openingLoad(s); });
    auto opening = co_await std::move(request);
    if (!opening)
        co_return;
    // The grade values are stored before the classes are handed over, and no co_await comes in
    // between, so a sheet opened from the new lists finds its chips.
    m_gradeValues = gradeChoices(opening->gradeValues);
    QList<ClassStudentPicker::Offer> offers;
    for (const Subject &s : opening->subjects)
        offers.append({s.idDisciplina, s.numeDisciplina, s.numeDisciplina});
    m_frame->offerSubjects(offers);
    m_frame->setClasses(std::move(opening->classes));
}

TapCard *NotaTezaScreen::_row(const json::object &e)
{
    // The two flags are read apart, since a row can have a grade and be blocked: it then keeps the
    // grade in its badge and subtitle, while the trailing icon turns into the lock.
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
    // The block is tested first here, whereas the grade had precedence in the subtitle, so a
    // blocked row never shows the pencil or the plus as its trailing icon.
    QWidget *trailing = blocat ? EndOfYearFrame::iconLabel(QStringLiteral("lock"), AppTheme::error)
                        : are  ? EndOfYearFrame::iconLabel(QStringLiteral("pencil"), EndOfYearFrame::indigo)
                               : EndOfYearFrame::iconLabel(QStringLiteral("plus"), EndOfYearFrame::indigo);
    trailing->setObjectName(blocat ? QStringLiteral("rowLock") : QStringLiteral("rowTrailing"));
    return EndOfYearFrame::row(badge, jr::text(e, "nume"), subtitle, colour, false, trailing);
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
    ClassStudentPicker::sheetHead(b, jr::text(e, "nume"),
                                  QStringLiteral("Teză — ")
                                      + (m_frame->selectedSubject() ? m_frame->selectedSubject()->name : QString()));
    b->addWidget(new Label(QStringLiteral("Data tezei:")));
    auto *date = new DateField(QStringLiteral("Data tezei"), QStringLiteral("dd.MM.yyyy"));
    date->setObjectName(QStringLiteral("tezaData"));
    date->setRange(QDate(2020, 1, 1), Clock::today());
    date->setPickerTexts(QStringLiteral("Selectează data tezei"), QStringLiteral("OK"));
    // An existing exam opens on its recorded day, so tapping another grade keeps that day unless
    // the user changes it.
    date->setDate(startDate(e, Clock::today()));
    b->addWidget(date, 0, Qt::AlignLeft);
    b->addWidget(new Label(QStringLiteral("Alege nota la examenul anual:")));
    auto *chips = new QWidget;
    chips->setObjectName(QStringLiteral("tezaNote"));
    auto *flow = new FlowLayout(chips);
    // An id that does not read leaves this empty, and an empty optional equals no idNota, so no
    // chip is marked.
    const std::optional<qint64> current = looseInt(jr::member(e, "teza_id_nota"));
    for (const GradeValue &g : m_gradeValues) {
        auto *chip = new ChoiceChip(g.nota, EndOfYearFrame::indigo, are && current == g.idNota);
        chip->setObjectName(QStringLiteral("nota_%1").arg(g.idNota));
        // The student and the grade are captured by value: the loop variable and the parameter are
        // gone when the click comes.
        connect(chip, &QPushButton::clicked, this, [this, sheet, date, e, g] {
            // The date is read before the sheet closes, because the field lives in that sheet.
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
        QPushButton *del = ClassStudentPicker::deleteButton(QStringLiteral("stergeTeza"), QStringLiteral("Șterge nota"));
        connect(del, &QPushButton::clicked, this, [this, sheet, e] {
            sheet->close();
            _deleteTeza(e);
        });
        b->addWidget(del, 0, Qt::AlignLeft);
    }
    // A new date is not stored by itself: the field has no handler here, so the user must tap a
    // grade, even the marked one, to save it.
    auto *note = new Label(are ? QStringLiteral("Alege data și apasă nota pentru a salva. Poți schimba data unei teze "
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

// The exam grade belongs to the student and the subject: the class is not sent.
void NotaTezaScreen::_saveTeza(json::object e, GradeValue v, QDate date)
{
    // The day goes out in the same form that startDate reads back.
    const QString data = date.toString(QStringLiteral("yyyy-MM-dd"));
    const qint64 nota = v.idNota;
    // The picker hands over the student before the subject, while saveTeza takes the subject
    // before the student. The ids are all qint64, so a swap would compile without a warning.
    m_frame->write(
        std::move(e),
        [data, nota](const CadreApiService &s, const ClassRoom &, qint64 elev, qint64 disciplina) {
            return s.saveTeza(data, disciplina, elev, nota);
        },
        MessageBar::Level::Success);
}

void NotaTezaScreen::_deleteTeza(json::object e)
{
    // Subject and student are enough to name the grade, as there is one per year; the argument
    // order is again the reverse of the lambda's.
    m_frame->write(
        std::move(e),
        [](const CadreApiService &s, const ClassRoom &, qint64 elev, qint64 disciplina) {
            return s.deleteTeza(disciplina, elev);
        },
        MessageBar::Level::Info);
}
