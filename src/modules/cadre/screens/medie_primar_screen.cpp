// The picker and the rules on late answers are those of the re-examination
// screen; the primary flag comes with the subjects (outside the primary
// cycle none is offered), and a save sends the qualifier's code as a number.
#include "modules/cadre/screens/medie_primar_screen.h"

#include "modules/cadre/screens/end_of_year.h"
#include "ui/theme.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Cadre::EndOfYear;

namespace {
const QString kBanner =
    QStringLiteral("Doar clasele I–IV (la clasa pregătitoare NU se pun calificative). Media anuală la fiecare disciplină se "
                   "încheie prin calificativ (FB/B/S/I). Vedeți toate calificativele elevului de la toți profesorii coloanei.");
} // namespace

// The flow from class to subject to students belongs to ClassStudentPicker. This screen supplies
// its texts and the steps that differ: which requests to send, how to read the subjects, and how
// to draw the header, a row and the sheet. Some steps capture `this`, which holds because the
// frame is created as a child of this widget.
MediePrimarScreen::MediePrimarScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
{
    ClassStudentPicker::Texts texts;
    texts.subjectCaption = QStringLiteral("Disciplina");
    texts.loadFailed = QStringLiteral("Nu s-au putut încărca clasele de primar. Verificați conexiunea.\n");
    texts.noClasses = QStringLiteral("Nu aveți clase I–IV la care predați.\n\n(La clasa pregătitoare nu se pun "
                                     "calificative. Catalogul clasei trebuie configurat de diriginte, cu "
                                     "disciplinele dvs.)");
    texts.chooseClass = QStringLiteral("Alegeți clasa de primar.");
    texts.chooseSubject = QStringLiteral("Alegeți disciplina pentru a vedea elevii.");
    texts.noStudents = QStringLiteral("Nu există elevi în această clasă.");
    ClassStudentPicker::Steps steps;
    steps.subjects = [](const CadreApiService &s, const ClassRoom &c) { return s.getMediePrimarDiscipline(c); };
    // Outside the primary cycle nothing is offered, whatever the answer lists.
    steps.readSubjects = [](const json::object &d) {
        ClassStudentPicker::ClassSubjects out;
        // Three outcomes follow. Not primary: a notice and no subjects. Primary with an empty or
        // missing list: the notice about the catalogue. Primary with subjects: the offers and no
        // notice.
        const bool primar = jr::isTrue(jr::member(d, "is_primar"));
        const json::array *a = jr::arrayAt(d, "discipline");
        const QList<json::object> subjects = a ? jr::objects(*a) : QList<json::object>();
        if (primar) {
            // `ordine` may come as a number or as text, so it is read with looseInt and can be
            // none.
            for (const json::object &s : subjects)
                out.offers.append({looseInt(jr::member(s, "ordine")), jr::text(s, "disciplina"), jr::text(s, "disciplina")});
        }
        // The cycle is tested before the empty list, so a class outside it gets the notice about
        // the cycle even when it also has no subjects.
        if (!primar)
            out.notice = QStringLiteral("Această clasă nu este de ciclu primar (medii prin calificativ doar la clasele "
                                        "pregătitoare–IV).");
        else if (subjects.isEmpty())
            out.notice = QStringLiteral("Nu aveți catedre la această clasă (verificați construirea catalogului de către "
                                        "diriginte).");
        return out;
    };
    steps.students = [](const CadreApiService &s, const ClassRoom &c, qint64 ordine) {
        return ClassStudentPicker::studentsOf(s.getMediePrimarLista(c, ordine));
    };
    steps.header = [this] { return profesoriHeader(); };
    steps.row = [this](const json::object &e) { return _row(e); };
    steps.tap = [this](const json::object &e) { _showMediePicker(e); };
    // The texts and steps are moved into the picker, so all of them must be filled in before this
    // line.
    m_frame = new ClassStudentPicker(ctx, QStringLiteral("mediePrimarScreen"), QStringLiteral("Medii anuale (primar)"),
                                     EndOfYearFrame::teal, kBanner, std::move(texts), std::move(steps), this);
    setObjectName(QStringLiteral("mediePrimarRoot"));
    connect(m_frame, &EndOfYearFrame::retryLoad, this, [this] { _loadInit(); });
    // Comes last because the load works through m_frame, which has to exist and have its retry
    // signal connected by then.
    _loadInit();
}

// Loads the classes through the frame and hands them over only when there is a result. With an
// empty one the coroutine ends without touching a member after the wait.
QCoro::Task<void> MediePrimarScreen::loadInitTask()
{
    auto opening = m_frame->open<QList<ClassRoom>>([](const CadreApiService &s) {
        return ClassStudentPicker::scriptClasses(s, &CadreApiService::getMediePrimarClasePrimar);
    });
    auto classes = co_await std::move(opening);
    if (classes)
        m_frame->setClasses(std::move(*classes));
}

// Reads the names from the student list answer the frame holds, so they belong to the class and
// subject chosen last. A missing array gives an empty list, and an entry sent as a number is shown
// as text.
QStringList MediePrimarScreen::profesori() const
{
    QStringList out;
    if (const json::array *p = jr::arrayAt(m_frame->listAnswer(), "profesori_coloana")) {
        for (const json::value &v : *p)
            out << looseText(&v);
    }
    return out;
}

QWidget *MediePrimarScreen::profesoriHeader() const
{
    const QStringList names = profesori();
    // Null stands for no header, so an answer without teachers leaves no empty strip above the
    // students.
    if (names.isEmpty())
        return nullptr;
    auto *header = new Label(QStringLiteral("Profesori pe coloană: ") + names.join(QStringLiteral(", ")));
    header->setObjectName(QStringLiteral("profesoriColoana"));
    // The names come from the server. As plain text a "<" in one of them is shown as it is and not
    // taken for markup.
    header->setTextFormat(Qt::PlainText);
    header->setWordWrap(true);
    header->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {surfaceMuted}; color: {grey}; font-size: 9.5pt; "
                                                       "font-style: italic; padding: 6px 12px; }")));
    return header;
}

// Accepts only the four codes that have a label: 3 and "3" both give 3, while 0, 5 or a missing
// value give none. _row depends on this range when it reads the label without a test.
std::optional<qint64> MediePrimarScreen::validMedie(const json::object &e)
{
    const std::optional<qint64> id = looseInt(jr::member(e, "medie_id"));
    return id && *id >= 1 && *id <= 4 ? id : std::nullopt;
}

// Keeps the order of the answer. A null entry becomes an empty text and still counts, so the list
// is empty only when the array is empty or missing.
QStringList MediePrimarScreen::calificativeAn(const json::object &e)
{
    QStringList out;
    if (const json::array *a = jr::arrayAt(e, "calificative_an")) {
        for (const json::value &v : *a)
            out << looseText(&v);
    }
    return out;
}

TapCard *MediePrimarScreen::_row(const json::object &e)
{
    const QStringList an = calificativeAn(e);
    const QString subtitle = an.isEmpty() ? QStringLiteral("Fără calificative în timpul anului")
                                          : QStringLiteral("Calificative an: ") + an.join(QStringLiteral(", "));
    const std::optional<qint64> medie = validMedie(e);
    QWidget *badge = nullptr;
    QWidget *trailing = nullptr;
    // A code of 2 gives a blue badge "B" and the text "Media: B". Without a valid code the row
    // shows a pencil and a plus instead, as a sign that a grade can still be entered.
    if (medie) {
        // The optional can be read directly because validMedie lets through 1 to 4 only, and
        // calificativLabel has a text for each of these.
        const QString label = *calificativLabel(*medie);
        badge = EndOfYearFrame::badge(label, culoare(*medie), Qt::white);
        trailing = EndOfYearFrame::trailingText(QStringLiteral("Media: ") + label, culoare(*medie));
    } else {
        badge = EndOfYearFrame::iconBadge(QStringLiteral("pencil"), EndOfYearFrame::lightGrey, AppTheme::grey);
        trailing = EndOfYearFrame::iconLabel(QStringLiteral("plus"), EndOfYearFrame::teal);
    }
    return EndOfYearFrame::row(badge, jr::text(e, "nume"), subtitle, AppTheme::grey, false, trailing);
}

BottomSheet *MediePrimarScreen::_showMediePicker(const json::object &e)
{
    auto *sheet = new BottomSheet(this, QStringLiteral("mediePrimarSheet"));
    QVBoxLayout *b = sheet->body();
    // With no subject selected the heading gets an empty name instead of reading an empty
    // optional.
    ClassStudentPicker::sheetHead(b, jr::text(e, "nume"), m_frame->selectedSubject() ? m_frame->selectedSubject()->name : QString());
    b->addWidget(new Label(QStringLiteral("Calificativele din timpul anului (toți profesorii):")));
    const QStringList an = calificativeAn(e);
    if (an.isEmpty()) {
        auto *none = new Label(QStringLiteral("— niciun calificativ înregistrat —"));
        none->setObjectName(QStringLiteral("faraCalificative"));
        none->setStyleSheet(AppTheme::css(QStringLiteral("color: {textSecondary}; font-style: italic;")));
        b->addWidget(none);
    } else {
        auto *year = new QWidget;
        year->setObjectName(QStringLiteral("calificativeAn"));
        auto *flow = new FlowLayout(year);
        for (const QString &c : an)
            flow->addWidget(ChoiceChip::plain(c));
        b->addWidget(year);
    }
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(AppTheme::css(QStringLiteral("color: {divider};")));
    b->addWidget(line);
    b->addWidget(new Label(QStringLiteral("Media anuală (calificativ):")));
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips);
    // Read without the 1 to 4 limit of validMedie. A stored 7 shows as ungraded in the row, yet
    // here it still brings up the delete button.
    const std::optional<qint64> current = looseInt(jr::member(e, "medie_id"));
    const json::array *options = jr::arrayAt(m_frame->listAnswer(), "calificative_lookup");
    // The choices come from the list answer and not from a fixed set, so an answer without a
    // lookup gives a sheet with no chips.
    for (const json::object &o : options ? jr::objects(*options) : QList<json::object>()) {
        const qint64 id = looseInt(jr::member(o, "id")).value_or(0);
        // An optional compared with a number is equal only when it holds that number, so with no
        // grade stored no chip is marked as current.
        auto *chip = new ChoiceChip(jr::text(o, "nume"), culoare(id), current == id);
        chip->setObjectName(QStringLiteral("calificativ_%1").arg(id));
        // The student entry and the code are copied into the handler, since `e` is a reference
        // that need not last until the click. The sheet is closed first, then the write starts.
        connect(chip, &QPushButton::clicked, this, [this, sheet, e, id] {
            sheet->close();
            _save(e, id);
        });
        flow->addWidget(chip);
    }
    b->addWidget(chips);
    // Deleting is offered only when the entry holds a grade to delete.
    if (current) {
        QPushButton *del = ClassStudentPicker::deleteButton(QStringLiteral("stergeMedia"), QStringLiteral("Șterge media"));
        connect(del, &QPushButton::clicked, this, [this, sheet, e] {
            sheet->close();
            _delete(e);
        });
        b->addWidget(del, 0, Qt::AlignLeft);
    }
    auto *note = new Label(QStringLiteral("O singură medie anuală pe elev, la această disciplină. Poate fi modificată oricând."));
    note->setWordWrap(true);
    note->setStyleSheet(AppTheme::css(QStringLiteral("color: {textHint}; font-size: 9.5pt;")));
    b->addWidget(note);
    b->addStretch();
    sheet->popUp();
    return sheet;
}

// The frame supplies the class, the student and the subject's `ordine` to the request; only the
// code is added here, captured by value because the request may run after this function has
// returned. The entry is taken by value so that it can be moved on into the write.
void MediePrimarScreen::_save(json::object e, qint64 code)
{
    m_frame->write(
        std::move(e),
        [code](const CadreApiService &s, const ClassRoom &c, qint64 elev, qint64 ordine) {
            return s.saveMediePrimar(c, elev, code, ordine);
        },
        MessageBar::Level::Success);
}

// Takes the same path as _save, but the request needs no code and the outcome is reported at the
// information level instead of as a success.
void MediePrimarScreen::_delete(json::object e)
{
    m_frame->write(
        std::move(e),
        [](const CadreApiService &s, const ClassRoom &c, qint64 elev, qint64 ordine) {
            return s.deleteMediePrimar(c, elev, ordine);
        },
        MessageBar::Level::Info);
}
