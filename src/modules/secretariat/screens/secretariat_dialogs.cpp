// See secretariat_dialogs.h. The date box offers 1 January 2000 to a year
// after today and can be emptied, which prints the document's underscores.
#include "modules/secretariat/screens/secretariat_dialogs.h"

#include "core/clock.h"
#include "modules/secretariat/pdf_secretariat_adeverinta_service.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A field's label: 11 pt semi-bold dark grey, 4 pt above its field.
QLabel *_Lab(const QString &text)
{
    QLabel *l = plainLabel(text, AppTheme::css(QStringLiteral("color: {textBody}; font-size: 11pt; font-weight: 600;")));
    l->setContentsMargins(0, 0, 0, 4);
    return l;
}

// The validator lets in nothing but digits, nine at most, so what is typed stays at or below
// 999999999 and fits a qint64. An empty field also passes, which numarInregistrare() reports as no
// number. The validator is a child of the field and is deleted with it.
QLineEdit *campNumar(const QString &hint, const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
    e->setInputMethodHints(Qt::ImhDigitsOnly);
    e->setAccessibleName(QStringLiteral("Nr. înregistrare"));
    return e;
}

// The field starts on today's date, so a document is dated unless the user clears it. The upper
// bound counts 365 days, not a calendar year: opened on 10 January 2024, it ends on 9 January
// 2025.
DateField *campData(const QString &name)
{
    auto *d = new DateField(QString(), QStringLiteral("dd.MM.yyyy"));
    d->setObjectName(name);
    d->setAccessibleName(QStringLiteral("Data"));
    d->setRange(QDate(2000, 1, 1), Clock::today().addDays(365));
    d->setDate(Clock::today());
    d->setClearable(QStringLiteral("gol"), QStringLiteral("Șterge data"));
    d->setPickerTexts(QStringLiteral("Data"), QStringLiteral("Alege"));
    return d;
}

// Heights are line counts times the font's line spacing, plus 14 pixels. With a spacing of 18, one
// to four lines give 32 to 86 pixels. A maxLines of 0 sets no upper limit, so the box may grow
// with its layout.
QPlainTextEdit *campText(const QString &hint, const QString &name, int minLines, int maxLines)
{
    auto *t = new QPlainTextEdit;
    t->setObjectName(name);
    t->setPlaceholderText(hint);
    // Tab moves on to the next field instead of typing a tab character into the text.
    t->setTabChangesFocus(true);
    const int line = t->fontMetrics().lineSpacing();
    t->setMinimumHeight(line * minLines + 14);
    if (maxLines > 0)
        t->setMaximumHeight(line * maxLines + 14);
    return t;
}

// Stacks a label on its field and returns them as one widget. The layout makes that widget the
// parent of both, so callers can pass them in without a parent.
QWidget *jumatate(QLabel *label, QWidget *field)
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 0);
    l->addWidget(label);
    l->addWidget(field);
    label->setBuddy(field);
    return w;
}

// The frame both dialogs share: title, scrolling content, the two buttons.
QVBoxLayout *cadru(QDialog *d, const QString &icon, const QColor &color, const QString &titlu, const QString &numeElev,
                   const char *rolGenereaza)
{
    Dialogs::style(d, 480);
    d->setWindowTitle(titlu);
    d->setModal(true);
    auto *root = Layouts::vbox(d, {22, 18, 22, 14}, 10);
    root->addWidget(Dialogs::title(icon, color, titlu));
    // This inner column is what the function returns: rows the callers add to it scroll, while the
    // title above and the buttons below stay in place.
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {0, 0, 6, 0}, 12);
    cl->addWidget(plainLabel(QStringLiteral("Pentru: ") + numeElev,
                             AppTheme::css(QStringLiteral("color: {grey}; font-size: 12pt;")), QStringLiteral("secPentru")));
    auto *scroll = Layouts::scrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppTheme::setRole(scroll, "transparentArea");
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // Has to follow setWidget(), which turns the content's background filling on; set earlier, it
    // would be undone and the content would paint over the transparent area.
    content->setAutoFillBackground(false);
    root->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("secRenunta"));
    AppTheme::setRole(no, "text");
    // Without this, the button would become the default one while focused, and Enter would cancel
    // instead of generating.
    no->setAutoDefault(false);
    QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
    auto *yes = new QPushButton(Icons::icon(QStringLiteral("pdf"), Qt::white, 20), QStringLiteral("Generează PDF"));
    yes->setObjectName(QStringLiteral("secGenereaza"));
    // A null role leaves the button's look as it is; the certificate passes none, the school
    // situation passes "success".
    if (rolGenereaza)
        AppTheme::setRole(yes, rolGenereaza);
    yes->setDefault(true);
    // Accepting just closes the dialog. The fields keep their contents, so the caller can still
    // read inputs() afterwards.
    QObject::connect(yes, &QPushButton::clicked, d, &QDialog::accept);
    buttons->addWidget(no);
    buttons->addWidget(yes);
    root->addLayout(buttons);
    d->setMaximumWidth(564);
    return cl;
}

} // namespace

// " 2841 " gives 2841. Empty text, letters or a value too large for a qint64 make the conversion
// fail and give none. A typed "0" is a real number here, distinct from none, so test the optional
// itself and not its value.
std::optional<qint64> numarInregistrare(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// cadru() must run first because it supplies m_column. The number and date row is added here,
// before a subclass constructor body runs, so the subclass's own fields land beneath it.
NrDataDialog::NrDataDialog(const Cadru &c, const QString &numeElev, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(c.objectName);
    m_column = cadru(this, c.icon, c.color, c.titlu, numeElev, c.rolGenereaza);
    m_nr = campNumar(c.nrHint, QStringLiteral("secNr"));
    m_data = campData(QStringLiteral("secData"));
    auto *rand = Layouts::hbox(nullptr, 12);
    rand->addWidget(jumatate(_Lab(QStringLiteral("Nr. înregistrare (opțional)")), m_nr), 1);
    rand->addWidget(jumatate(_Lab(QStringLiteral("Data (× pentru gol)")), m_data), 1);
    m_column->addLayout(rand);
}

void NrDataDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Repeated on every show, so a dialog that is shown again starts at the number whichever field
    // had the focus before.
    m_nr->setFocus();
}

std::optional<qint64> NrDataDialog::nr() const { return numarInregistrare(m_nr->text()); }

std::optional<QDate> NrDataDialog::data() const
{
    return m_data->hasDate() ? std::optional<QDate>(m_data->date()) : std::nullopt;
}

// Adds three parts under the shared row: the purpose, the checkbox with its title and subtitle,
// and the block holding the attendance text, which is visible only while the box is ticked.
AdeverintaDialog::AdeverintaDialog(const QString &numeElev, QWidget *parent)
    : NrDataDialog({QStringLiteral("secAdeverintaDialog"), QStringLiteral("document"), AppTheme::primary,
                    QStringLiteral("Adeverință elev"), nullptr, QStringLiteral("ex. 2841")},
                   numeElev, parent)
{
    QVBoxLayout *cl = m_column;
    m_scop = campText(QStringLiteral("ex. la Casa de Cultură pentru participare la concurs"), QStringLiteral("secScop"), 1, 4);
    cl->addWidget(jumatate(_Lab(QStringLiteral("Unde îi servește (opțional — gol = subliniat în PDF)")), m_scop));

    // The box in front, its title beside it wrapping over as many lines as it needs.
    m_include = new QCheckBox;
    m_include->setObjectName(QStringLiteral("secInclude"));
    m_include->setAccessibleName(QStringLiteral("Include propoziția „Menționăm că elevul/a frecventează cursurile…\""));
    m_include->setChecked(true);
    // The title reuses the accessible name, so the visible text and what a screen reader announces
    // stay the same. The name must therefore be set before this line.
    QLabel *t1 = plainLabel(m_include->accessibleName(), QStringLiteral("font-size: 12pt; font-weight: 600;"),
                            QStringLiteral("secIncludeTitlu"));
    t1->setWordWrap(true);
    t1->setBuddy(m_include);
    auto *incRand = Layouts::hbox(nullptr, 8);
    incRand->addWidget(m_include, 0, Qt::AlignTop);
    incRand->addWidget(t1, 1);
    cl->addLayout(incRand);
    m_subtitlu = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 11pt;")),
                            QStringLiteral("secIncludeSubtitlu"));
    m_subtitlu->setWordWrap(true);
    m_subtitlu->setContentsMargins(26, 0, 0, 0);
    cl->addWidget(m_subtitlu);

    m_frecventaBloc = new QWidget;
    auto *fl = Layouts::vbox(m_frecventaBloc, {0, 4, 0, 0}, 0);
    m_frecventa = campText(QStringLiteral("Implicit: „fără întrerupere și nu repetă anul școlar\""),
                           QStringLiteral("secFrecventa"), 1, 2);
    // The default is filled in as real text, so it is returned unless the user edits it. Deleting
    // it brings back the hint, and inputs() then carries an empty string.
    m_frecventa->setPlainText(PdfSecretariatAdeverintaService::frecventaImplicita);
    fl->addWidget(jumatate(_Lab(QStringLiteral("Partea variabilă (după „...frecventează cursurile\")")), m_frecventa));
    QLabel *t4 = plainLabel(QStringLiteral("Gol → apare underscore în PDF (se completează cu pixul). Prefixul „Menționăm că "
                                           "elevul/a frecventează cursurile \" rămâne mereu."),
                            AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 10pt;")), QStringLiteral("secT4"));
    t4->setWordWrap(true);
    fl->addWidget(t4);
    cl->addWidget(m_frecventaBloc);
    cl->addStretch();

    // Uses the subtitle and the attendance block, so both must exist before it first runs. Hiding
    // the block keeps its text: unticking and ticking again brings back what was typed.
    auto update = [this] {
        const bool on = m_include->isChecked();
        m_subtitlu->setText(on ? QStringLiteral("Bifat: propoziția apare în PDF (cu textul de mai jos sau cu underscore dacă e gol).")
                               : QStringLiteral("Debifat: propoziția NU apare deloc în PDF."));
        m_frecventaBloc->setVisible(on);
    };
    connect(m_include, &QCheckBox::toggled, this, update);
    // The box was ticked before the signal was connected, so this direct call is what sets the
    // first subtitle and visibility.
    update();
    resize(560, 640);
    m_nr->setFocus();
}

AdeverintaInputs AdeverintaDialog::inputs() const
{
    // The values follow the field order of AdeverintaInputs; the purpose and the attendance text
    // are both strings, so swapping them would still compile. The attendance text is returned even
    // when the box is unticked, so readers must check includeFrecventa first.
    return {nr(), data(), m_scop->toPlainText(), m_frecventa->toPlainText(), m_include->isChecked()};
}

SituatieDialog::SituatieDialog(const QString &numeElev, QWidget *parent)
    : NrDataDialog({QStringLiteral("secSituatieDialog"), QStringLiteral("school"), AppTheme::success,
                    QStringLiteral("Situație școlară"), "success", QStringLiteral("ex. 2622")},
                   numeElev, parent)
{
    QVBoxLayout *cl = m_column;
    // At least three lines high with no upper limit, unlike the certificate's boxes, which stop at
    // four and two lines.
    m_mentiuni = campText(QStringLiteral("Lasă gol dacă nu ai mențiuni"), QStringLiteral("secMentiuni"), 3, 0);
    cl->addWidget(jumatate(_Lab(QStringLiteral("Mențiuni (opțional — ex: transferat la …, repetă, etc.)")), m_mentiuni));
    cl->addStretch();
    resize(560, 460);
    m_nr->setFocus();
}

// The mentions come back exactly as typed, without trimming, so a box holding only spaces does not
// count as empty.
SituatieInputs SituatieDialog::inputs() const { return {nr(), data(), m_mentiuni->toPlainText()}; }
