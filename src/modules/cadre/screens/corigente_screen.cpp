// Classes come from the re-examination script, after the teacher's catalogue
// gave the reference class; the picker keeps the class and subject chosen
// and drops answers asked for an earlier choice. Here: what the script's
// answers mean, the rows, the grade dialog and the qualifier sheet.
#include "modules/cadre/screens/corigente_screen.h"

#include "core/text/format_ro.h"
#include "modules/cadre/screens/end_of_year.h"
#include "ui/theme.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Cadre::EndOfYear;

namespace {
// Shown through the picker as the screen's banner. The rule it gives the teacher, a grade for 1–2
// failed subjects and none from 3 up, is not computed here: _row() and _onTapElev() go by the
// "este_repetent" flag of each student.
const QString kBanner = QStringLiteral("Apar doar elevii CORIGENȚI (media anuală insuficientă). 1–2 corigențe = corigent; 3+ = repetent (nu se "
                                       "introduce notă). Notă cu 2 zecimale la V–XIII, calificativ la I–IV.");

// A missing member, a JSON null and a value whose text is empty all count as "no result yet". The
// row's badge, the text the grade dialog starts with, the ticked chip and the presence of a delete
// button all depend on this one test, so they agree about a student.
bool hasResult(const json::object &e)
{
    const json::value *v = jr::member(e, "nota_corigenta");
    return v && !v->is_null() && !looseText(v).isEmpty();
}
} // namespace

// Fills in the texts and steps, hands them to a ClassStudentPicker and starts the opening. The
// picker runs the loads and calls back here for reading the subjects, drawing rows and handling
// taps.
CorigenteScreen::CorigenteScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
{
    ClassStudentPicker::Texts texts;
    texts.subjectCaption = QStringLiteral("Disciplina (cu corigenți)");
    texts.loadFailed = QStringLiteral("Nu s-au putut încărca clasele. Verificați conexiunea.\n");
    texts.noClasses = QStringLiteral("Nu aveți clase eligibile (I–XIII) la care predați.");
    texts.chooseClass = QStringLiteral("Alegeți clasa.");
    texts.chooseSubject = QStringLiteral("Alegeți disciplina pentru a vedea corigenții.");
    texts.noStudents = QStringLiteral("Niciun corigent la această disciplină.");
    ClassStudentPicker::Steps steps;
    steps.subjects = [](const CadreApiService &s, const ClassRoom &c) { return s.getCorigenteDiscipline(c); };
    steps.readSubjects = [](const json::object &d) {
        ClassStudentPicker::ClassSubjects out;
        const bool eligibil = jr::isTrue(jr::member(d, "is_eligibil"));
        const json::array *a = jr::arrayAt(d, "discipline");
        // A missing "discipline" array is read as an empty list, so the class simply has no
        // subjects to offer.
        for (const json::object &s : a ? jr::objects(*a) : QList<json::object>()) {
            const QString name = jr::text(s, "disciplina");
            const qint64 n = looseInt(jr::member(s, "nr_corigenti")).value_or(0);
            // The key is the script's "ordine" and stays empty when that can't be read as a
            // number. The name is kept apart from the label because subjectName() puts it in the
            // dialog and sheet headings, where the count of failing students in brackets doesn't
            // belong.
            out.offers.append({looseInt(jr::member(s, "ordine")), name,
                               name + QStringLiteral("  (")
                                   + FormatRo::count(n, QStringLiteral("corigent"), QStringLiteral("corigenți")) + u')'});
        }
        // Eligibility is tested first: an ineligible class may also have no subjects, and its
        // notice should give the real reason rather than say that nobody failed.
        if (!eligibil)
            out.notice = QStringLiteral("Clasă neeligibilă (corigențele nu se aplică la pregătitoare).");
        else if (out.offers.isEmpty())
            out.notice = QStringLiteral("Nu există corigenți la disciplinele dvs. în această clasă.");
        return out;
    };
    // studentsOf() keeps the whole answer beside the students. estePrimar() reads "este_primar"
    // from it and the qualifier sheet reads "corig_calif", so a list without its answer would
    // leave both with nothing to go on.
    steps.students = [](const CadreApiService &s, const ClassRoom &c, qint64 ordine) {
        return ClassStudentPicker::studentsOf(s.getCorigenteLista(c, ordine));
    };
    // _row() and _onTapElev() go through m_frame, which is assigned only once the picker's
    // constructor has returned, so the picker must not call these steps while it is being built.
    steps.row = [this](const json::object &e) { return _row(e); };
    steps.tap = [this](const json::object &e) { _onTapElev(e); };
    m_frame = new ClassStudentPicker(ctx, QStringLiteral("corigenteScreen"), QStringLiteral("Corigențe"),
                                     EndOfYearFrame::deepOrange, kBanner, std::move(texts), std::move(steps), this);
    setObjectName(QStringLiteral("corigenteRoot"));
    connect(m_frame, &EndOfYearFrame::retryLoad, this, [this] { _loadInit(); });
    // Must stay after m_frame is assigned, since the opening runs through it. The retry signal
    // leads to the same call, so a failed opening can be repeated in full.
    _loadInit();
}

QCoro::Task<void> CorigenteScreen::loadInitTask()
{
    auto opening = m_frame->open<QList<ClassRoom>>([](const CadreApiService &s) {
        return ClassStudentPicker::scriptClasses(s, &CadreApiService::getCorigenteClase);
    });
    auto classes = co_await std::move(opening);
    // Without a value the opening either failed, and open() has already put up the error view, or
    // its answer is no longer wanted. Nothing is set then, so the error view stays and no member
    // is touched after the wait.
    if (classes)
        m_frame->setClasses(std::move(*classes));
}

// Read from the picker's current answer at each call and not cached, so rows and taps follow the
// list on show when the class changes.
bool CorigenteScreen::estePrimar() const { return jr::isTrue(jr::member(m_frame->listAnswer(), "este_primar")); }

QString CorigenteScreen::subjectName() const
{
    return m_frame->selectedSubject() ? m_frame->selectedSubject()->name : QString();
}

// Three kinds of row: a student repeating the year (red, with a padlock), one with a result (badge
// and trailing text in the result's colour) and one still waiting for it (pencil and plus).
TapCard *CorigenteScreen::_row(const json::object &e)
{
    const bool primar = estePrimar();
    // A count that can't be read becomes 1, since a student on this list has failed at least one
    // subject.
    const qint64 n = looseInt(jr::member(e, "total_corigente")).value_or(1);
    const QString name = jr::text(e, "nume");
    TapCard *row = nullptr;
    // The same test as in _onTapElev(); change both together, or a row with a padlock would open
    // an input, or a normal row would be refused.
    if (jr::trueOrOne(jr::member(e, "este_repetent"))) {
        row = EndOfYearFrame::row(EndOfYearFrame::iconBadge(QStringLiteral("close"), AppTheme::errorTint, AppTheme::error), name,
                                  QStringLiteral("REPETENT — ")
                                      + FormatRo::count(n, QStringLiteral("corigență"), QStringLiteral("corigențe")),
                                  AppTheme::error, true, EndOfYearFrame::iconLabel(QStringLiteral("lock"), AppTheme::error));
    } else {
        QStringList parts;
        // The average is left out for primary classes, which get qualifiers. Otherwise it is shown
        // with two decimals: "4.333" becomes "Media: 4.33", and a text that is not a number shows
        // as 0.00.
        if (!primar && jr::member(e, "media") && !jr::member(e, "media")->is_null()) {
            bool ok = false;
            double m = looseText(jr::member(e, "media")).trimmed().toDouble(&ok);
            if (!ok)
                m = 0;
            parts << QStringLiteral("Media: ") + QString::number(m, 'f', 2);
        }
        parts << QStringLiteral("Corigențe: ") + QString::number(n);
        const QString subtitle = parts.join(QStringLiteral("  •  "));
        if (hasResult(e)) {
            const QString text = looseText(jr::member(e, "nota_corigenta"));
            QString label = text;
            QColor colour;
            if (primar) {
                bool ok = false;
                const qint64 code = text.trimmed().toLongLong(&ok);
                // For primary classes the stored result is a numeric code. With "2" the badge
                // shows the label of code 2, or the text "2" itself if that code has no label; a
                // text that is not a number is looked up as code 0.
                label = calificativLabel(ok ? code : 0).value_or(text);
                colour = culoare(ok ? code : 0);
            } else {
                bool ok = false;
                const double v = text.trimmed().toDouble(&ok);
                // The pass mark is 5: "5.00" is green, "4.99" red. A text that doesn't parse
                // counts as 0 and is red too.
                colour = (ok ? v : 0) >= 5 ? AppTheme::success : AppTheme::error;
            }
            row = EndOfYearFrame::row(EndOfYearFrame::badge(label, colour, Qt::white), name, subtitle, AppTheme::grey,
                                      false, EndOfYearFrame::trailingText(QStringLiteral("Corig: ") + label, colour));
        } else {
            QColor light = EndOfYearFrame::deepOrange;
            // A copy of the colour is made translucent, 40 of 255, for the badge's background; the
            // shared deepOrange stays as it is.
            light.setAlpha(40);
            row = EndOfYearFrame::row(EndOfYearFrame::iconBadge(QStringLiteral("pencil"), light, EndOfYearFrame::deepOrange),
                                      name, subtitle, AppTheme::grey, false,
                                      EndOfYearFrame::iconLabel(QStringLiteral("plus"), EndOfYearFrame::deepOrange));
        }
    }
    return row;
}

// Refuses students who repeat the year with a message, then picks the input by the kind of class:
// qualifier sheet for primary, grade dialog for the others.
void CorigenteScreen::_onTapElev(const json::object &e)
{
    if (jr::trueOrOne(jr::member(e, "este_repetent"))) {
        m_frame->messageBar()->showError(QStringLiteral("Elev REPETENT (3+ corigențe) — nu se introduce notă de corigență."));
        return;
    }
    if (estePrimar())
        _showCalificativPicker(e);
    else
        _showNotaDialog(e);
}

// Builds the dialog and returns while it is still open, so the result arrives through the buttons'
// handlers. It deletes itself on closing; a caller must not keep the returned pointer beyond that.
QDialog *CorigenteScreen::_showNotaDialog(const json::object &e)
{
    auto *dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("notaCorigentaDialog"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(jr::text(e, "nume"));
    dlg->setMinimumWidth(420);
    auto *l = new QVBoxLayout(dlg);
    auto *title = new Label(jr::text(e, "nume"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: 700;"));
    l->addWidget(title);
    auto *sub = new Label(QStringLiteral("Corigență — ") + subjectName());
    sub->setTextFormat(Qt::PlainText);
    l->addWidget(sub);
    auto *caption = new Label(QStringLiteral("Nota la corigență (1.00 – 10.00)"));
    l->addWidget(caption);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("notaCorigentaField"));
    field->setAccessibleName(caption->text());
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Limits only which characters can be typed, digits, point and comma. An empty field or "7,,5"
    // still gets through, and readGrade() judges the value on saving.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), field));
    field->setText(hasResult(e) ? looseText(jr::member(e, "nota_corigenta")) : QStringLiteral("5.00"));
    caption->setBuddy(field);
    l->addWidget(field);
    auto *error = new Label;
    error->setObjectName(QStringLiteral("notaCorigentaError"));
    error->setTextFormat(Qt::PlainText);
    error->setStyleSheet(AppTheme::css(QStringLiteral("color: {error}; font-size: 10pt;")));
    error->hide();
    l->addWidget(error);
    // "Șterge", "Renunță", "Salvează", in this order on every desktop.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (hasResult(e)) {
        auto *del = new QPushButton(QStringLiteral("Șterge"));
        del->setObjectName(QStringLiteral("notaSterge"));
        AppTheme::setRole(del, "text");
        // Buttons in a dialog are auto-default, so one that has the focus would take over Enter.
        // Switching it off here and on "Renunță" leaves "Salvează" as the default button.
        del->setAutoDefault(false);
        del->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { color: {error}; }")));
        // The dialog closes before the delete is sent, so _delete() is given no dialog and its
        // outcome shows on the screen. The student is captured by value because the reference
        // passed to this method may be gone by the time of the click.
        connect(del, &QPushButton::clicked, this, [this, dlg, e] {
            dlg->reject();
            _delete(e);
        });
        buttons->addWidget(del);
    }
    auto *cancel = new QPushButton(QStringLiteral("Renunță"));
    cancel->setObjectName(QStringLiteral("notaRenunta"));
    AppTheme::setRole(cancel, "text");
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    auto *save = new QPushButton(QStringLiteral("Salvează"));
    save->setObjectName(QStringLiteral("notaSalveaza"));
    save->setDefault(true);
    buttons->addWidget(save);
    connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this, dlg, save, field, error, e] {
        // An invalid grade stops here: the reason appears under the field, the dialog stays open
        // and nothing is sent. A valid one goes out with the dialog, which the picker needs to
        // show a failed save in it.
        const GradeInput in = readGrade(field->text());
        if (!in.value) {
            error->setText(in.error);
            error->show();
            return;
        }
        error->hide();
        DialogSave::started(dlg, save);
        _save(e, *in.value, dlg);
    });
    l->addLayout(buttons);
    // open() shows the dialog modally without blocking, so the lines after it run at once. The
    // selected text lets the first key typed replace the "5.00" or the earlier grade.
    dlg->open();
    field->setFocus();
    field->selectAll();
    return dlg;
}

// Offers the qualifiers listed in the list answer's "corig_calif"; without that array the sheet
// has no chips. Tapping a chip saves at once, with no separate confirmation.
BottomSheet *CorigenteScreen::_showCalificativPicker(const json::object &e)
{
    auto *sheet = new BottomSheet(this, QStringLiteral("calificativSheet"));
    QVBoxLayout *b = sheet->body();
    ClassStudentPicker::sheetHead(b, jr::text(e, "nume"), QStringLiteral("Corigență — ") + subjectName());
    b->addWidget(new Label(QStringLiteral("Calificativ obținut la corigență:")));
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips);
    bool ok = false;
    const qint64 current = looseText(jr::member(e, "nota_corigenta")).trimmed().toLongLong(&ok);
    const json::array *options = jr::arrayAt(m_frame->listAnswer(), "corig_calif");
    for (const json::object &o : options ? jr::objects(*options) : QList<json::object>()) {
        const qint64 id = looseInt(jr::member(o, "id")).value_or(0);
        // A result that doesn't parse leaves current at 0, and an option without a readable id
        // also gets 0. Testing ok keeps such a pair from showing as the chosen qualifier.
        auto *chip = new ChoiceChip(jr::text(o, "nume"), culoare(id), ok && hasResult(e) && id == current);
        chip->setObjectName(QStringLiteral("calificativ_%1").arg(id));
        connect(chip, &QPushButton::clicked, this, [this, sheet, e, id] {
            sheet->close();
            // The qualifier is sent as its id in text form, 3 as "3". No dialog is passed, so a
            // failure is reported on the screen.
            _save(e, QString::number(id));
        });
        flow->addWidget(chip);
    }
    b->addWidget(chips);
    if (hasResult(e)) {
        QPushButton *del = ClassStudentPicker::deleteButton(QStringLiteral("stergeCorigenta"), QStringLiteral("Șterge corigența"));
        connect(del, &QPushButton::clicked, this, [this, sheet, e] {
            sheet->close();
            _delete(e);
        });
        b->addWidget(del, 0, Qt::AlignLeft);
    }
    b->addStretch();
    sheet->popUp();
    return sheet;
}

// The picker supplies the class, the student's id and the subject key; only the value comes from
// here. It is captured by copy because the request may run after this method has returned.
void CorigenteScreen::_save(json::object e, QString valoare, QDialog *from)
{
    m_frame->write(
        std::move(e),
        [valoare](const CadreApiService &s, const ClassRoom &c, qint64 elev, qint64 ordine) {
            return s.saveCorigenta(c, elev, ordine, valoare);
        },
        MessageBar::Level::Success, from);
}

void CorigenteScreen::_delete(json::object e)
{
    m_frame->write(
        std::move(e),
        [](const CadreApiService &s, const ClassRoom &c, qint64 elev, qint64 ordine) {
            return s.deleteCorigenta(c, elev, ordine);
        },
        MessageBar::Level::Info);
}
