/*
 * Builds a form that collects a questionnaire's discipline, chapter, title and generated
 * questions, then sends it to one of two services, chosen by the questionnaire kind. Handlers and
 * coroutines change member state and then call refresh, which derives captions, visibility and
 * enabled buttons from that state. The question cards are separate: rebuildPreview redraws them
 * and has to follow any change to m_intrebari. Coroutines that receive no outcome from their
 * guarded request return without touching state. buildForm must run before refresh or a load,
 * because both use the widgets it creates.
 */
#include "modules/teste/screens/teste_creare_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/teste/screens/chestionare_screen.h"
#include "modules/teste/screens/teste_common.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Returns a label with no parent; the layout it is added to gives it one, and with that an owner.
QLabel *fieldLabel(const QString &text)
{
    auto *l = new Label(text);
    AppTheme::setRole(l, "fieldLabel");
    return l;
}

// The object name matters beyond lookup: refresh styles the kind card through the selector
// QFrame#tipCard, which matches only if the card was created under that name.
QFrame *card(const QString &name)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    AppTheme::setRole(f, "card");
    return f;
}

// A chip, mode, number or type button: filled in its colour when selected,
// outlined otherwise.
QPushButton *choice(const QString &name, const QString &text, const QIcon &icon = QIcon())
{
    auto *b = new QPushButton(icon, text);
    b->setObjectName(name);
    // A checkable button flips its own state on a click, even when it was already the selected
    // one. The refresh that follows the click sets the state again from the members, so the
    // selected choice cannot end up unchecked.
    b->setCheckable(true);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Sets the checked state and the matching style together. The filled style has a 2px border in its
// own colour and switches it to the text colour on focus, while the outlined one thickens its
// border from 1px to 2px, so keyboard focus shows in both.
void paintChoice(QPushButton *b, bool selected, const QColor &color, int radius = 16)
{
    // setChecked would emit toggled; blocking it keeps a repaint from looking like a choice made
    // by the user.
    const QSignalBlocker block(b);
    b->setChecked(selected);
    const QString c = color.name(QColor::HexRgb);
    b->setStyleSheet(selected ? QStringLiteral("QPushButton { background: %1; color: white; border: 2px solid %1; "
                                               "border-radius: %2px; padding: 6px 14px; min-width: 0; }"
                                               "QPushButton:focus { border: 2px solid %3; }")
                                    .arg(c)
                                    .arg(radius)
                                    .arg(AppTheme::text.name(QColor::HexRgb))
                              : QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1; "
                                               "border-radius: %2px; padding: 6px 14px; min-width: 0; }"
                                               "QPushButton:focus { border: 2px solid %1; }")
                                    .arg(c)
                                    .arg(radius));
}

} // namespace

// The level combo is not editable, so setCurrentText can only select an entry that exists. The
// default of m_nivel therefore has to match one of these strings exactly. The chosen string is
// also what the generation request carries.
const QStringList &TesteCreareScreen::niveluri()
{
    static const QStringList l{QStringLiteral("Clasa a V-a"),   QStringLiteral("Clasa a VI-a"),
                               QStringLiteral("Clasa a VII-a"), QStringLiteral("Clasa a VIII-a"),
                               QStringLiteral("Clasa a IX-a"),  QStringLiteral("Clasa a X-a"),
                               QStringLiteral("Clasa a XI-a"),  QStringLiteral("Clasa a XII-a")};
    return l;
}

// Index 0 gives "A" and 7 gives "H"; index 8 is past the letters and gives "9". Expects an index
// of 0 or more.
QString TesteCreareScreen::eticheta(int index)
{
    return index < 8 ? QString(QChar(u'A' + index)) : QString::number(index + 1);
}

// The order of the body matters: the pages are filled first, refresh then shows the spinner
// because m_disciplineLoading starts as true, and only then does the load start, since its end
// fills a combo that buildForm has created.
TesteCreareScreen::TesteCreareScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_pages(new QStackedWidget)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("testeCreare"));
    auto *outer = Layouts::vbox(this, {16, 8, 16, 0}, 8);
    outer->addWidget(m_bar);
    outer->addWidget(m_pages, 1);
    auto *loading = spinnerPage(36);
    // The spinner has to be added first: refresh selects page 0 while the disciplines load and
    // page 1, the form, afterwards.
    m_pages->addWidget(loading);
    m_pages->addWidget(buildForm());
    refresh();
    loadDiscipline();
}

// Creates the widgets for both modes and both kinds at once and leaves it to refresh to show the
// ones that apply. Switching therefore keeps what was typed, for example a theme entered before a
// visit to manual mode.
QWidget *TesteCreareScreen::buildForm()
{
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("creareScroll"));
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    inner->setMaximumWidth(900);
    auto *col = Layouts::vbox(inner, {0, 4, 8, 16}, 12);
    col->addWidget(buildTipCard());
    col->addWidget(buildModeCard());

    col->addWidget(fieldLabel(QStringLiteral("Disciplina *")));
    m_discCombo = new QComboBox;
    m_discCombo->setObjectName(QStringLiteral("disciplinaCombo"));
    m_discCombo->setPlaceholderText(QStringLiteral("Alege disciplina"));
    col->addWidget(m_discCombo);
    // activated fires for a choice made by the user, not for setCurrentIndex in code, so filling
    // the combo or selecting an entry from code does not start a chapter load. The id comes from
    // the item data, stored there by fillDiscipline.
    connect(m_discCombo, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            _onDisciplinaChanged(m_discCombo->itemData(i).toLongLong());
    });

    col->addWidget(fieldLabel(QStringLiteral("Capitol")));
    auto *capRow = new QHBoxLayout;
    m_capCombo = new QComboBox;
    m_capCombo->setObjectName(QStringLiteral("capitolCombo"));
    m_capCombo->setPlaceholderText(QStringLiteral("Alege capitolul (opțional)"));
    m_capSpinner = new Spinner(20);
    m_capSpinner->setObjectName(QStringLiteral("capitolSpinner"));
    capRow->addWidget(m_capCombo, 1);
    capRow->addWidget(m_capSpinner);
    col->addLayout(capRow);
    connect(m_capCombo, &QComboBox::activated, this, [this](int i) { selectCapitol(i); });

    col->addWidget(fieldLabel(QStringLiteral("Titlu chestionar *")));
    m_titlu = new QLineEdit;
    m_titlu->setObjectName(QStringLiteral("titluField"));
    m_titlu->setPlaceholderText(QStringLiteral("Titlu chestionar *"));
    col->addWidget(m_titlu);
    // Saving needs a title that is not blank, so each edit has to run the check in refresh again.
    connect(m_titlu, &QLineEdit::textChanged, this, [this] { refresh(); });

    auto *info = new QFrame;
    info->setObjectName(QStringLiteral("manualInfo"));
    // The id in the selector confines the style to this frame. QLabel derives from QFrame, so a
    // bare QFrame rule would also give the labels inside the tinted, rounded background.
    info->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#manualInfo { background: {primaryTint}; border-radius: 8px; }")));
    auto *il = Layouts::hbox(info, {12, 10, 12, 10});
    auto *ii = Icons::label(QStringLiteral("info"), AppTheme::primary, 22);
    il->addWidget(ii, 0, Qt::AlignTop);
    QLabel *it = plainLabel(QStringLiteral("Completeaza titlul si salveaza chestionarul. Vei putea adauga intrebari "
                                           "ulterior din ecranul de editare."),
                            AppTheme::css(QStringLiteral("color: {primaryDark};")), QStringLiteral("manualInfoText"));
    it->setWordWrap(true);
    il->addWidget(it, 1);
    m_manualInfo = info;
    col->addWidget(info);
    m_aiPanel = buildAIPanel();
    col->addWidget(m_aiPanel);

    m_preview = new QWidget;
    m_preview->setObjectName(QStringLiteral("preview"));
    auto *pl = Layouts::vbox(m_preview, {0, 0, 0, 0}, 10);
    auto *head = new QHBoxLayout;
    m_previewCount = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {text}; font-size: 12.5pt; font-weight: 600;")),
                                QStringLiteral("previewCount"));
    m_regenereaza = new QPushButton(Icons::icon(QStringLiteral("refresh"), AppTheme::primary, 18), QStringLiteral("Regenereaza"));
    m_regenereaza->setObjectName(QStringLiteral("regenereazaButton"));
    AppTheme::setRole(m_regenereaza, "secondary");
    m_regenereaza->setAutoDefault(false);
    // Starts the same task as the generate button, reading the theme, level and count as they
    // stand now. A successful answer replaces the whole list, including the cards left after
    // pruning.
    connect(m_regenereaza, &QPushButton::clicked, this, [this] { _genereazaCuAI(); });
    head->addWidget(m_previewCount, 1);
    head->addWidget(m_regenereaza);
    pl->addLayout(head);
    // The questions stay on view in "Manual" mode, but such a save creates
    // the entry without them: say so where the teacher looks.
    m_manualNote = plainLabel(QStringLiteral("În modul Manual întrebările generate nu se salvează: chestionarul se "
                                             "creează fără întrebări. Alege „Genereaza cu AI” ca să le păstrezi."),
                              AppTheme::css(QStringLiteral("color: {warningDark};")), QStringLiteral("manualNotSaved"));
    m_manualNote->setWordWrap(true);
    pl->addWidget(m_manualNote);
    // Holds only the question cards, apart from the header and the note, so that rebuildPreview
    // can empty this layout completely without removing them.
    m_previewList = Layouts::vbox(nullptr, 10);
    pl->addLayout(m_previewList);
    col->addWidget(m_preview);

    m_salveaza = new QPushButton(Icons::icon(QStringLiteral("save"), Qt::white, 20), QStringLiteral("Salvează chestionarul"));
    m_salveaza->setObjectName(QStringLiteral("salveazaButton"));
    AppTheme::setRole(m_salveaza, "success");
    m_salveaza->setMinimumHeight(44);
    m_salveaza->setAutoDefault(false);
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });
    col->addWidget(m_salveaza);
    col->addStretch();

    auto *centre = new QWidget;
    auto *cl = Layouts::hbox(centre, {0, 0, 0, 0});
    cl->addWidget(inner, 1, Qt::AlignHCenter);
    // Together with the maximum set above, this keeps the form column between 520 and 900 pixels
    // wide, centred in the scroll area.
    inner->setMinimumWidth(520);
    scroll->setWidget(centre);
    return scroll;
}

QWidget *TesteCreareScreen::buildTipCard()
{
    m_tipCard = card(QStringLiteral("tipCard"));
    auto *l = Layouts::hbox(m_tipCard, {14, 10, 14, 10}, 10);
    auto *icon = Icons::label(QStringLiteral("quiz"), AppTheme::grey, 22);
    l->addWidget(icon);
    l->addWidget(plainLabel(QStringLiteral("Tip chestionar"), AppTheme::css(QStringLiteral("font-weight: 600;"))));
    l->addStretch();
    m_evaluare = choice(QStringLiteral("tipEvaluare"), QStringLiteral("Evaluare"));
    m_satisfactie = choice(QStringLiteral("tipSatisfactie"), QStringLiteral("Satisfacție"));
    l->addWidget(m_evaluare);
    l->addWidget(m_satisfactie);
    // esteSatisfactie compares the kind with "satisfactie" exactly, and any other value is treated
    // as a knowledge test. The strings passed here have to stay in step with that comparison.
    connect(m_evaluare, &QPushButton::clicked, this, [this] { setTip(QStringLiteral("test_cunostinte")); });
    connect(m_satisfactie, &QPushButton::clicked, this, [this] { setTip(QStringLiteral("satisfactie")); });
    return m_tipCard;
}

QWidget *TesteCreareScreen::buildModeCard()
{
    QFrame *c = card(QStringLiteral("modeCard"));
    auto *l = Layouts::hbox(c, {14, 10, 14, 10}, 10);
    m_manual = choice(QStringLiteral("modeManual"), QStringLiteral("Manual"));
    m_ai = choice(QStringLiteral("modeAI"), QStringLiteral("Generează cu AI"));
    l->addWidget(m_manual, 1);
    l->addWidget(m_ai, 1);
    connect(m_manual, &QPushButton::clicked, this, [this] { setModGenerat(false); });
    connect(m_ai, &QPushButton::clicked, this, [this] { setModGenerat(true); });
    return c;
}

// Builds the generator inputs and connects them to m_nivel, m_nr and m_tipIntrebare. The theme has
// no member copy: genereazaTask reads it from the field when it starts.
QWidget *TesteCreareScreen::buildAIPanel()
{
    auto *p = new QFrame;
    p->setObjectName(QStringLiteral("aiPanel"));
    p->setStyleSheet(AppTheme::css(QStringLiteral(
        "QFrame#aiPanel { border-radius: 12px; border: 1px solid {divider}; background: qlineargradient(x1:0, y1:0, "
        "x2:1, y2:1, stop:0 {purpleTint}, stop:1 {indigoTint}); } QFrame#aiPanel QLabel { background: transparent; }")));
    auto *l = Layouts::vbox(p, {16, 14, 16, 14}, 8);
    auto *head = new QHBoxLayout;
    auto *spark = Icons::label(QStringLiteral("sparkle"), AppTheme::purple, 22);
    head->addWidget(spark);
    head->addWidget(plainLabel(QStringLiteral("Generator AI"),
                               AppTheme::css(QStringLiteral("color: {purple}; font-size: 13pt; font-weight: 700;"))));
    head->addStretch();
    l->addLayout(head);

    l->addWidget(fieldLabel(QStringLiteral("Tema *")));
    m_tema = new QLineEdit;
    m_tema->setObjectName(QStringLiteral("temaField"));
    m_tema->setPlaceholderText(QStringLiteral("Ex: Ecuatii de gradul II"));
    l->addWidget(m_tema);

    l->addWidget(fieldLabel(QStringLiteral("Nivel")));
    m_nivelCombo = new QComboBox;
    m_nivelCombo->setObjectName(QStringLiteral("nivelCombo"));
    m_nivelCombo->addItems(niveluri());
    // Filling and selecting come before the connect on purpose. Adding items to an empty combo
    // makes the first one current, so an earlier connection would overwrite the default "Clasa a
    // VI-a" in m_nivel with "Clasa a V-a" before it could be selected.
    m_nivelCombo->setCurrentText(m_nivel);
    connect(m_nivelCombo, &QComboBox::currentTextChanged, this, [this](const QString &t) { m_nivel = t; });
    l->addWidget(m_nivelCombo);

    l->addWidget(fieldLabel(QStringLiteral("Număr întrebări")));
    auto *nrRow = new QHBoxLayout;
    // The caption doubles as the value: refresh turns the button text back into a number and
    // compares it with m_nr. With the default of 10, the button named nr_10 starts out selected. A
    // caption with more than digits would break that match.
    for (int n : {5, 10, 15, 20}) {
        QPushButton *b = choice(QStringLiteral("nr_%1").arg(n), QString::number(n));
        b->setFixedSize(48, 48);
        connect(b, &QPushButton::clicked, this, [this, n] {
            m_nr = n;
            refresh();
        });
        m_nrButtons.append(b);
        nrRow->addWidget(b);
    }
    nrRow->addStretch();
    l->addLayout(nrRow);

    // Wraps the caption and the buttons in one widget so that refresh can hide them together for a
    // satisfaction questionnaire, whose generation request carries no question type.
    m_tipRow = new QWidget;
    m_tipRow->setObjectName(QStringLiteral("tipIntrebareRow"));
    auto *tl = Layouts::vbox(m_tipRow, {0, 0, 0, 0});
    tl->addWidget(fieldLabel(QStringLiteral("Tip întrebare")));
    auto *tr = new QHBoxLayout;
    // The first string is the caption, the second the value sent with the request. "radio" is also
    // the value intrebareCard tests on a returned question to show UNIC.
    const std::pair<const char *, const char *> tipuri[] = {{"Mix", "mix"}, {"Unic", "radio"}, {"Multi", "checkbox"}};
    for (const auto &[label, value] : tipuri) {
        const QString v = QString::fromLatin1(value);
        QPushButton *b = choice(QStringLiteral("tip_") + v, QString::fromLatin1(label));
        // The value is kept as a property because refresh selects the button by comparing it with
        // m_tipIntrebare; the caption "Unic" differs from its value "radio".
        b->setProperty("value", v);
        connect(b, &QPushButton::clicked, this, [this, v] {
            m_tipIntrebare = v;
            refresh();
        });
        m_tipButtons.append(b);
        tr->addWidget(b);
    }
    tr->addStretch();
    tl->addLayout(tr);
    l->addWidget(m_tipRow);

    m_genereaza = new QPushButton(Icons::icon(QStringLiteral("sparkle"), Qt::white, 20), QStringLiteral("Generează întrebări"));
    m_genereaza->setObjectName(QStringLiteral("genereazaButton"));
    m_genereaza->setMinimumHeight(42);
    m_genereaza->setAutoDefault(false);
    // The purple rule would apply in the disabled state as well, so that state needs its own rule
    // to look inactive while a generation runs.
    m_genereaza->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton#genereazaButton { background: {purple}; }"
                                                            "QPushButton#genereazaButton:disabled { background: {border}; }")));
    connect(m_genereaza, &QPushButton::clicked, this, [this] { _genereazaCuAI(); });
    l->addWidget(m_genereaza);

    auto *warn = plainLabel(QStringLiteral("Generarea poate dura până la 1-2 minute, mai ales pentru chestionarele cu "
                                           "diagrame sau formule. Vă rugăm să nu închideți ecranul — veți pierde "
                                           "generarea în curs."),
                            AppTheme::css(QStringLiteral("color: {warningDark}; background: {amberTint}; border-radius: 6px; padding: 8px;")),
                            QStringLiteral("aiWarning"));
    warn->setWordWrap(true);
    l->addWidget(warn);
    return p;
}

// Derives the look of the form from the members and changes none of them, so it can be called at
// any time once buildForm has run. It does not touch the combo entries or the question cards;
// fillDiscipline, fillCapitole and rebuildPreview do that.
void TesteCreareScreen::refresh()
{
    m_pages->setCurrentIndex(m_disciplineLoading ? 0 : 1);
    const bool sat = esteSatisfactie();
    paintChoice(m_evaluare, !sat, AppTheme::primary);
    paintChoice(m_satisfactie, sat, AppTheme::teal);
    m_evaluare->setIcon(Icons::icon(QStringLiteral("school"), sat ? AppTheme::primary : Qt::white, 18));
    m_satisfactie->setIcon(Icons::icon(QStringLiteral("heart"), sat ? Qt::white : AppTheme::teal, 18));
    // An empty style sheet removes the teal override, which leaves the card with the look of its
    // role.
    m_tipCard->setStyleSheet(sat ? AppTheme::css(QStringLiteral("QFrame#tipCard { background: {tealTint}; border: 1px solid {teal}; }"))
                                 : QString());
    paintChoice(m_manual, !m_generat, AppTheme::primary, 8);
    paintChoice(m_ai, m_generat, AppTheme::primary, 8);
    m_manual->setIcon(Icons::icon(QStringLiteral("note"), m_generat ? AppTheme::primary : Qt::white, 18));
    m_ai->setIcon(Icons::icon(QStringLiteral("sparkle"), m_generat ? Qt::white : AppTheme::primary, 18));
    m_manualInfo->setVisible(!m_generat);
    m_aiPanel->setVisible(m_generat);
    for (QPushButton *b : std::as_const(m_nrButtons))
        paintChoice(b, b->text().toInt() == m_nr, AppTheme::amber, 8);
    for (QPushButton *b : std::as_const(m_tipButtons))
        paintChoice(b, b->property("value").toString() == m_tipIntrebare, AppTheme::amber, 8);
    m_tipRow->setVisible(!sat);
    m_capSpinner->setVisible(m_capitoleLoading);

    m_genereaza->setEnabled(!m_generating);
    m_genereaza->setText(m_generating ? QStringLiteral("Se generează...") : QStringLiteral("Generează întrebări"));
    // Both buttons start genereazaTask, so both are disabled while one generation runs.
    m_regenereaza->setEnabled(!m_generating);
    m_preview->setVisible(!m_intrebari.isEmpty());
    m_previewCount->setText(FormatRo::count(m_intrebari.size(), QStringLiteral("întrebare generată"),
                                            QStringLiteral("întrebări generate")));
    m_manualNote->setVisible(!m_generat);

    // Manual mode with a discipline and the title "Test" can be saved with no questions. The same
    // form in AI mode stays disabled until at least one question is in the list, so removing the
    // last card disables saving again. A title made only of spaces counts as empty.
    const bool can = m_disciplina && !m_titlu->text().trimmed().isEmpty() && (!m_generat || !m_intrebari.isEmpty()) && !m_saving;
    m_salveaza->setEnabled(can);
    m_salveaza->setText(m_saving ? QStringLiteral("Se salvează...") : QStringLiteral("Salvează chestionarul"));
}

void TesteCreareScreen::showError(const QString &text) { m_bar->showError(text); }

void TesteCreareScreen::setTip(const QString &tip)
{
    m_tip = tip;
    // Questions generated for one kind never join the other: the list goes,
    // and so does the answer of a generation still running.
    m_intrebari.clear();
    // A generation still waiting would otherwise put questions of the old kind into the list just
    // cleared.
    m_generations.invalidate();
    // The dropped task returns before it resets this flag, so it has to be cleared here or the
    // generate buttons would stay disabled.
    m_generating = false;
    rebuildPreview();
    refresh();
}

// Leaves m_intrebari alone, so going to manual and back finds the same questions. The refresh is
// needed because the condition for saving depends on the mode.
void TesteCreareScreen::setModGenerat(bool generat)
{
    m_generat = generat;
    refresh();
}

// On failure the form still opens, with an empty combo and the error in the bar, because the
// loading flag is cleared before the outcome is checked.
QCoro::Task<void> TesteCreareScreen::loadDiscipline()
{
    auto request = LatestRequest::guard(this, &m_discLoads, Teste::chestionare(m_ctx),
                                        [](const ChestionareApiService &s) { return s.getDiscipline(); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_disciplineLoading = false;
    if (r->ok())
        m_discipline = jr::objects(*r->value);
    else
        showError(QStringLiteral("Eroare la incarcarea disciplinelor: ") + r->failure);
    fillDiscipline();
    refresh();
}

// Adds the entries in the order of m_discipline, so a row number is also an index into that list.
// _onDisciplinaChanged relies on this when it selects row i.
void TesteCreareScreen::fillDiscipline()
{
    const QSignalBlocker block(m_discCombo);
    m_discCombo->clear();
    for (const json::object &d : std::as_const(m_discipline))
        m_discCombo->addItem(Teste::denumireOf(d), QVariant::fromValue(Teste::idOf(d)));
    // The first item added becomes current by itself. Going back to -1 shows the placeholder, so
    // the combo does not display a discipline while m_disciplina is still empty.
    m_discCombo->setCurrentIndex(-1);
}

// Keeps rows and m_capitole in the same order, which lets selectCapitol use one index for both.
// With an empty list it simply clears the combo.
void TesteCreareScreen::fillCapitole()
{
    const QSignalBlocker block(m_capCombo);
    m_capCombo->clear();
    for (const json::object &c : std::as_const(m_capitole))
        m_capCombo->addItem(Teste::denumireOf(c), QVariant::fromValue(Teste::idOf(c)));
    m_capCombo->setCurrentIndex(-1);
}

// The first discipline with the id wins. If none matches, the current discipline, its chapters and
// the combo stay as they were.
void TesteCreareScreen::_onDisciplinaChanged(qint64 id)
{
    for (int i = 0; i < m_discipline.size(); ++i) {
        if (Teste::idOf(m_discipline[i]) != id)
            continue;
        m_disciplina = m_discipline[i];
        {
            const QSignalBlocker block(m_discCombo);
            m_discCombo->setCurrentIndex(i);
        }
        // The chosen chapter belongs to the previous discipline. Clearing it and the list before
        // the load keeps a save made during the wait from sending that chapter under the new
        // discipline.
        m_capitol.reset();
        m_capitole.clear();
        fillCapitole();
        loadCapitole(m_discipline[i]);
        return;
    }
}

// Runs until the request is awaited, so the spinner shows before _onDisciplinaChanged returns. A
// failed load leaves the chapter list empty, as the caller cleared it, and saving still works
// because the chapter is optional.
QCoro::Task<void> TesteCreareScreen::loadCapitole(json::object disciplina)
{
    m_capitoleLoading = true;
    refresh();
    const qint64 id = Teste::idOf(disciplina);
    // The generation drops the chapters of a discipline picked before.
    auto request = LatestRequest::guard(this, &m_capLoads, Teste::chestionare(m_ctx),
                                        [id](const ChestionareApiService &s) { return s.getCapitole(id); });
    const auto r = co_await std::move(request);
    // When discipline A is picked and then B, the answer for A is dropped here. The loading flag
    // stays set, so the spinner remains until the request for B ends.
    if (!r)
        co_return;
    m_capitoleLoading = false;
    if (r->ok())
        m_capitole = jr::objects(*r->value);
    else
        showError(QStringLiteral("Eroare la incarcarea capitolelor: ") + r->failure);
    fillCapitole();
    refresh();
}

// Takes a row of the chapter combo; an index outside the list changes nothing, so -1 does not
// clear a chapter already chosen.
void TesteCreareScreen::selectCapitol(int index)
{
    if (index < 0 || index >= m_capitole.size())
        return;
    m_capitol = m_capitole[index];
    const QSignalBlocker block(m_capCombo);
    m_capCombo->setCurrentIndex(index);
}

// Checks the theme first and the discipline second; a failed check shows its message and leaves
// the state unchanged. After a failed request the previous questions stay in the list, since only
// a successful answer replaces them.
QCoro::Task<void> TesteCreareScreen::genereazaTask()
{
    const QString tema = m_tema->text().trimmed();
    if (tema.isEmpty()) {
        showError(QStringLiteral("Introdu o tema pentru generare"));
        co_return;
    }
    if (!m_disciplina) {
        showError(QStringLiteral("Selectează o disciplină"));
        co_return;
    }
    m_generating = true;
    refresh();
    // The inputs are copied before the wait, so changes made in the form meanwhile do not alter
    // the request, which captures these copies by value.
    const QString disc = Teste::denumireOf(*m_disciplina);
    const QString nivel = m_nivel;
    const int nr = m_nr;
    const QString tip = m_tipIntrebare;
    std::optional<LatestRequest::Outcome<QList<IntrebareAI>>> r;
    if (esteSatisfactie()) {
        // Both branches use m_generations, so the single invalidate in setTip covers a running
        // generation of either kind.
        auto request = LatestRequest::guard(this, &m_generations, Teste::satisfactie(m_ctx), [=](const SatisfactieApiService &s) {
            return s.genereaza(disc, nivel, nr, tema);
        });
        r = co_await std::move(request);
    } else {
        auto request = LatestRequest::guard(this, &m_generations, Teste::chestionare(m_ctx), [=](const ChestionareApiService &s) {
            return s.genereaza(disc, nivel, nr, tema, tip);
        });
        r = co_await std::move(request);
    }
    // No outcome means this generation was given up. m_generating is left alone because setTip has
    // already cleared it and a newer task may since have set it again.
    if (!r)
        co_return;
    m_generating = false;
    if (r->ok()) {
        m_intrebari = std::move(*r->value);
        rebuildPreview();
    } else {
        showError(QStringLiteral("Eroare generare AI: ") + r->failure);
    }
    refresh();
}

// Saves under the service that matches the kind. A failure shows the reason and enables the button
// again; a success ends by closing the workspace.
QCoro::Task<void> TesteCreareScreen::salveazaTask()
{
    const QString titlu = m_titlu->text().trimmed();
    if (!m_disciplina) {
        showError(QStringLiteral("Selectează o disciplină"));
        co_return;
    }
    if (titlu.isEmpty()) {
        showError(QStringLiteral("Introdu un titlu"));
        co_return;
    }
    m_saving = true;
    refresh();
    const QString disc = Teste::denumireOf(*m_disciplina);
    // The chapter is optional: with none picked, an empty name is sent.
    const QString cap = m_capitol ? Teste::denumireOf(*m_capitol) : QString();
    // In manual mode an empty list is sent even when generated questions are still on view. The
    // copy also fixes what is saved, so removing a card during the wait does not change it.
    const QList<IntrebareAI> intrebari = m_generat ? m_intrebari : QList<IntrebareAI>();
    std::optional<LatestRequest::Outcome<qint64>> r;
    if (esteSatisfactie()) {
        // Passes nullptr where the loads and generations pass a counter, so setTip, which
        // invalidates m_generations, does not cancel a save already sent.
        auto request = LatestRequest::guard(this, nullptr, Teste::satisfactie(m_ctx), [=](const SatisfactieApiService &s) {
            return s.salveaza(cap, disc, intrebari, titlu);
        });
        r = co_await std::move(request);
    } else {
        auto request = LatestRequest::guard(this, nullptr, Teste::chestionare(m_ctx), [=](const ChestionareApiService &s) {
            return s.salveaza(cap, disc, intrebari, titlu);
        });
        r = co_await std::move(request);
    }
    if (!r)
        co_return;
    if (!r->ok()) {
        // Only this path clears m_saving. After a success it stays set, which keeps the save
        // button disabled so the same questionnaire is not created twice from it.
        m_saving = false;
        showError(QStringLiteral("Eroare la salvare: ") + r->failure);
        refresh();
        co_return;
    }
    // From here on hasUnsavedChanges returns false, although the title and questions are still in
    // the form. It is set before the router pops the workspace.
    m_saved = true;
    const QString id = QString::number(*r->value);
    // With id 42, saved questions give "Chestionar salvat (ID: 42)"; without questions the text
    // reads "Chestionar creat (ID: 42)" and adds that questions are to be added by hand.
    const QString done = m_generat && !intrebari.isEmpty()
                             ? QStringLiteral("Chestionar salvat (ID: ") + id + u')'
                             : QStringLiteral("Chestionar creat (ID: ") + id + QStringLiteral("). Adaugă întrebări manual.");
    m_bar->showSuccess(done, 4000);
    // The workspace closes; its opener shows the outcome.
    Router *router = Router::instance();
    // This widget is only a part of the workspace, while the router deals in whole screens, so the
    // search climbs the parents to the enclosing ChestionareScreen.
    QWidget *workspace = parentWidget();
    while (workspace && !qobject_cast<ChestionareScreen *>(workspace))
        workspace = workspace->parentWidget();
    // Pops only when that workspace is on top. If the teacher has moved to another screen during
    // the save, popping would close that one instead.
    if (router && workspace && router->currentScreen() == workspace) {
        router->popWith(true);
        // After the pop, the current screen is the one that was beneath. The message is shown
        // there as well, since the bar of this form goes out of view with the workspace.
        if (QWidget *opener = router->currentScreen()) {
            if (auto *bar = opener->findChild<MessageBar *>())
                bar->showSuccess(done, 4000);
        }
    }
}

// Spaces alone do not count as typed text, and neither does picking a discipline, chapter or
// level. The null checks cover a call made before buildForm has created the fields.
bool TesteCreareScreen::hasUnsavedChanges() const
{
    if (m_saved)
        return false;
    const bool typed = (m_titlu && !m_titlu->text().trimmed().isEmpty()) || (m_tema && !m_tema->text().trimmed().isEmpty());
    return typed || !m_intrebari.isEmpty();
}

// Cards carry the index they were built with, so a rebuild has to follow: after removing index 1
// of three, the question at index 2 moves to 1, and its old button would point past the end.
void TesteCreareScreen::removeIntrebare(int index)
{
    if (index < 0 || index >= m_intrebari.size())
        return;
    m_intrebari.removeAt(index);
    rebuildPreview();
    refresh();
}

void TesteCreareScreen::rebuildPreview()
{
    while (QLayoutItem *it = m_previewList->takeAt(0)) {
        // takeAt hands over the layout item, but deleting the item does not delete its widget.
        // deleteLater is needed because removeIntrebare runs inside the click of a button on one
        // of these cards, which must outlive its own signal.
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    for (int i = 0; i < m_intrebari.size(); ++i)
        m_previewList->addWidget(intrebareCard(i, m_intrebari[i]));
}

// Builds one card from the question's values and keeps no reference to it. The index sets the
// object name, the number shown, which is index + 1, and the target of the delete button.
QWidget *TesteCreareScreen::intrebareCard(int index, const IntrebareAI &q)
{
    QFrame *c = card(QStringLiteral("intrebare_%1").arg(index));
    auto *l = Layouts::vbox(c, {14, 10, 10, 12}, 8);
    auto *head = new QHBoxLayout;
    auto *nr = new Label(QString::number(index + 1));
    nr->setObjectName(QStringLiteral("numar"));
    nr->setAlignment(Qt::AlignCenter);
    nr->setFixedSize(28, 28);
    AppTheme::setRole(nr, "numberBadge");
    head->addWidget(nr);
    // Any type other than "radio" is shown as MULTI.
    const bool unic = q.tipIntrebare == QLatin1String("radio");
    auto *tip = new Label(unic ? QStringLiteral("UNIC") : QStringLiteral("MULTI"));
    tip->setObjectName(QStringLiteral("tip"));
    tip->setStyleSheet(AppTheme::css(
        unic ? QStringLiteral("background: {primary}; color: white; border-radius: 8px; padding: 2px 8px; font-size: 9pt; font-weight: 700;")
             : QStringLiteral("background: {warning}; color: white; border-radius: 8px; padding: 2px 8px; font-size: 9pt; font-weight: 700;")));
    head->addWidget(tip);
    head->addStretch();
    auto *del = new QPushButton(Icons::icon(QStringLiteral("bin"), AppTheme::error, 20), QString());
    del->setObjectName(QStringLiteral("stergeIntrebare"));
    del->setToolTip(QStringLiteral("Șterge întrebarea"));
    AppTheme::setRole(del, "text");
    del->setAutoDefault(false);
    connect(del, &QPushButton::clicked, this, [this, index] { removeIntrebare(index); });
    head->addWidget(del);
    l->addLayout(head);

    QLabel *enunt = plainLabel(q.enunt, AppTheme::css(QStringLiteral("color: {text}; font-size: 11.5pt;")), QStringLiteral("enunt"));
    enunt->setWordWrap(true);
    l->addWidget(enunt);
    const auto mono = [](const QString &text, const QString &name) {
        QLabel *f = plainLabel(text, AppTheme::css(QStringLiteral("background: {surfaceGrey}; color: {text}; border-radius: 6px; padding: 6px 8px;")),
                               name);
        f->setFont(QFont(QStringLiteral("monospace")));
        f->setWordWrap(true);
        return f;
    };
    // Needs both the flag and some text, so a question marked as having a formula but carrying
    // none does not get an empty box. The diagram and the formulas of the variants follow the same
    // rule.
    if (q.areFormula && !q.formulaLatex.isEmpty())
        l->addWidget(mono(q.formulaLatex, QStringLiteral("formula")));
    if (q.necesitaDiagrama && !q.descriereDiagrama.isEmpty()) {
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("diagrama"));
        box->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#diagrama { background: {primaryTint}; border-radius: 6px; }")));
        auto *bl = Layouts::hbox(box, {8, 6, 8, 6});
        auto *img = Icons::label(QStringLiteral("image"), AppTheme::primary, 20);
        bl->addWidget(img, 0, Qt::AlignTop);
        QLabel *d = plainLabel(q.descriereDiagrama, AppTheme::css(QStringLiteral("color: {primaryDark}; font-style: italic;")),
                               QStringLiteral("diagramaText"));
        d->setWordWrap(true);
        bl->addWidget(d, 1);
        l->addWidget(box);
    }
    for (int i = 0; i < q.variante.size(); ++i) {
        const VariantaAI &v = q.variante[i];
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("varianta_%1").arg(i));
        auto *rl = Layouts::hbox(row, {0, 0, 0, 0});
        auto *e = new Label(eticheta(i));
        e->setObjectName(QStringLiteral("eticheta"));
        e->setAlignment(Qt::AlignCenter);
        // A fixed square of 26 pixels with a radius of 13 draws a circle; the size and the radius
        // in both styles below have to change together.
        e->setFixedSize(26, 26);
        e->setStyleSheet(AppTheme::css(
            v.esteCorecta ? QStringLiteral("background: {success}; color: white; border-radius: 13px; font-weight: 700;")
                          : QStringLiteral("background: {surfaceGrey}; color: {textBody}; border-radius: 13px; font-weight: 700;")));
        rl->addWidget(e, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        QLabel *t = plainLabel(v.text,
                               AppTheme::css(v.esteCorecta ? QStringLiteral("color: {success}; font-weight: 600;")
                                                           : QStringLiteral("color: {textBody};")),
                               QStringLiteral("text"));
        t->setWordWrap(true);
        texts->addWidget(t);
        if (v.areFormula && !v.formulaLatex.isEmpty())
            texts->addWidget(mono(v.formulaLatex, QStringLiteral("formula")));
        rl->addLayout(texts, 1);
        // Each variant is marked on its own flag, so a question with several correct answers shows
        // a tick on each of them.
        if (v.esteCorecta) {
            auto *ok = new Label;
            ok->setObjectName(QStringLiteral("corecta"));
            ok->setPixmap(Icons::pixmap(QStringLiteral("check"), AppTheme::success, 20));
            rl->addWidget(ok, 0, Qt::AlignTop);
        }
        l->addWidget(row);
    }
    return c;
}
