// The schema-driven document wizard. All step pages are made once and kept
// in a stack, so answers survive moving back and forth; the answers live in
// two maps keyed by field key (shared by fields with the same key). Late
// student lists, and any answer after the wizard closed, are dropped.
#include "modules/portofoliu/screens/portofoliu_wizard_schema.h"

#include "core/json/json_read.h"
#include "core/net/server_link.h"
#include "core/session/app_context.h"
#include "modules/portofoliu/screens/portofoliu_common.h"
#include "modules/portofoliu/screens/portofoliu_wizard_schema_fields.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace PortofoliuSchema;

namespace {

QLabel *heading(const QString &t)
{
    auto *l = plainLabel(t,
                         AppTheme::css(QStringLiteral("color: {indigo}; font-weight: bold; font-size: 13pt;"
                                                      " border-left: 4px solid {indigo}; padding-left: 8px;")),
                         QStringLiteral("wizSchemaHeading"));
    l->setWordWrap(true);
    return l;
}

// The colour tokens are put into the rule before AppTheme::css runs, so callers pass names such as
// {warningTint} and not finished colours.
QLabel *box(const QString &name, const QString &bg, const QString &fg)
{
    auto *l = plainLabel(QString(), QString(), name);
    l->setWordWrap(true);
    l->setStyleSheet(AppTheme::css(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; padding: 10px; }").arg(bg, fg)));
    return l;
}

// StrongFocus takes focus by Tab and click but not from the mouse wheel, as the page sits in a
// scroll area.
QComboBox *combo(const QString &name)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    c->setMinimumWidth(320);
    c->setFocusPolicy(Qt::StrongFocus);
    return c;
}

} // namespace

// One function object for the whole process, empty until a test assigns through the reference.
// deschideTask uses it only while it is set.
std::function<bool(const QUrl &)> &PortofoliuWizardSchema::openerForTests()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}

// The base constructor runs first and supplies m_pages, which the body fills. m_s must stay
// declared before m_r, because initiale reads the schema already moved into m_s; the parameter
// itself is empty by then.
PortofoliuWizardSchema::PortofoliuWizardSchema(AppContext &ctx, WizardParams params, Schema schema, QWidget *parent)
    : PortofoliuWizardBaza(ctx, std::move(params),
                           {.latime = 460, .numarElevi = false, .faraBlocati = true, .tooltipElev = false, .idDisciplina = false}, parent)
    , m_s(std::move(schema))
    , m_r(initiale(m_s))
    , m_steps(new QStackedWidget)
    , m_progress(new QProgressBar)
{
    setObjectName(QStringLiteral("portofoliuWizardSchema"));
    // Set before the pages are built, since buildPasStandard picks the period's entry in the
    // drop-down from m_perioada.
    m_perioada = m_s.perioadaDefault;

    auto *frame = new QWidget;
    auto *fl = Layouts::vbox(frame, {0, 0, 0, 0}, 0);
    m_progress->setObjectName(QStringLiteral("wizSchemaProgress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    // refresh sets the value to m_current + 1, so with four steps the bar starts at a quarter and
    // is full on the last page.
    m_progress->setRange(0, m_s.totalPasi());
    fl->addWidget(m_progress);
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    auto *il = Layouts::vbox(inner, {24, 16, 24, 16});
    il->addWidget(m_steps);
    il->addStretch();
    scroll->setWidget(inner);
    fl->addWidget(scroll, 1);

    auto *bottom = new QFrame;
    bottom->setObjectName(QStringLiteral("wizSchemaBottom"));
    bottom->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#wizSchemaBottom { background: {white}; border-top: 1px solid {divider}; }")));
    auto *bl = Layouts::hbox(bottom, {16, 8, 16, 8});
    m_back = new QPushButton(Icons::icon(QStringLiteral("back"), AppTheme::primary, 18), QStringLiteral("Înapoi"));
    m_back->setObjectName(QStringLiteral("wizSchemaBack"));
    AppTheme::setRole(m_back, "text");
    m_counter = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("wizSchemaCounter"));
    m_forward = new QPushButton(QStringLiteral("Înainte →"));
    m_forward->setObjectName(QStringLiteral("wizSchemaForward"));
    m_generate = new QPushButton(QStringLiteral("Generează document"));
    m_generate->setObjectName(QStringLiteral("wizSchemaGenerate"));
    m_generate->setMinimumWidth(200);
    // The ring is a child of the button, placed by hand over its left end and outside any layout.
    // The leading spaces of the busy text in refresh keep the words clear of it.
    m_ring = new Spinner(16, Qt::white, m_generate);
    m_ring->move(12, 10);
    m_ring->hide();
    bl->addWidget(m_back);
    bl->addStretch();
    bl->addWidget(m_counter);
    bl->addSpacing(12);
    bl->addWidget(m_forward);
    bl->addWidget(m_generate);
    fl->addWidget(bottom);
    // The whole frame, progress bar and buttons included, is one page of m_pages. The steps are
    // pages of the inner stack m_steps, so the result view can replace everything at once.
    m_pages->addWidget(frame);
    connect(m_back, &QPushButton::clicked, this, &PortofoliuWizardSchema::back);
    connect(m_forward, &QPushButton::clicked, this, &PortofoliuWizardSchema::next);
    connect(m_generate, &QPushButton::clicked, this, &PortofoliuWizardSchema::genereaza);

    // Pages are added in step order and none is skipped, so the index in m_steps equals the step
    // number and refresh can pass m_current straight to the stack. For a schema step the type text
    // carries the index into m_s.pasi after its first ten characters: a text ending in 2 there
    // gives pasi[2].
    for (int i = 0; i < m_s.totalPasi(); ++i) {
        const QString t = m_s.tipPas(i);
        if (t == u"standard")
            m_steps->addWidget(buildPasStandard());
        else if (t == u"final")
            m_steps->addWidget(buildPasFinal());
        else
            m_steps->addWidget(buildPasAditional(t.mid(10).toInt()));
    }
    // The loads start only now, when the drop-downs exist and calls to clasePotrivite and refresh
    // reach this class; from the base constructor they would not. The returned tasks are not kept,
    // as a QCoro coroutine goes on running without them.
    if (m_s.hasPasStandard()) {
        loadClaseTask();
        if (m_s.needsDisciplina)
            loadDisciplineTask();
    } else {
        // The flag starts out true in the base, and with no standard step no class list is
        // requested that could end the loading state.
        m_claseLoading = false;
    }
    refresh();
    // Set last, so that a field control reporting a value while the pages are built does not count
    // as an edit in changed.
    m_opened = true;
}

// m_current counts by itself: someone on step 2 who typed nothing still has a wizard in progress,
// while choices made on the first page without moving on do not count. Once m_result is set there
// is nothing left to lose.
bool PortofoliuWizardSchema::hasUnsavedChanges() const
{
    if (m_result)
        return false;
    // m_context is null until the final page is built, and a text of spaces alone counts as empty.
    const bool context = m_context && !m_context->toPlainText().trimmed().isEmpty();
    return m_current > 0 || m_edited || context;
}

QString PortofoliuWizardSchema::counterText() const
{
    return QStringLiteral("Pas %1/%2").arg(m_current + 1).arg(m_s.totalPasi());
}

// Builds every control whatever the schema needs, so the drop-downs exist for the base class to
// fill. refreshStandard then decides which ones show, and nothing else in this class shows or
// hides them.
QWidget *PortofoliuWizardSchema::buildPasStandard()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 12);
    l->addWidget(heading(QStringLiteral("Date de intrare standard")));
    m_claseSpinner = new Spinner(28);
    l->addWidget(m_claseSpinner, 0, Qt::AlignLeft);
    m_faraClase = box(QStringLiteral("wizSchemaFaraClase"), QStringLiteral("{warningTint}"), QStringLiteral("{warning}"));
    QString fara = QStringLiteral("Nu există clase aplicabile pentru acest tip de document");
    // A named class ends the sentence with the restriction in brackets; an absent or empty name
    // ends it with a full stop.
    if (m_p.clasaDiriginte && !m_p.clasaDiriginte->isEmpty())
        fara += QStringLiteral(" (restricționat la „") + *m_p.clasaDiriginte + QStringLiteral("\")");
    else
        fara += QLatin1Char('.');
    m_faraClase->setText(fara);
    l->addWidget(m_faraClase);
    m_avertisment = box(QStringLiteral("wizSchemaAvertisment"), QStringLiteral("{warningTint}"), QStringLiteral("{warning}"));
    m_avertisment->setText(QStringLiteral("⚠ Document recomandat oficial pentru cls ") + m_p.claseAplicabile
                           + QStringLiteral(". Niciuna din clasele tale nu se potrivește strict — afișăm toate clasele "
                                            "tale pentru selectare manuală (responsabilitatea cadrului)."));
    l->addWidget(m_avertisment);
    m_clasaCombo = combo(QStringLiteral("wizSchemaClasa"));
    m_clasaBox = captioned(QStringLiteral("Clasa"), m_clasaCombo, {.spacing = 3, .buddy = false});
    l->addWidget(m_clasaBox);
    // activated fires only for a choice made by the user, so filling or resetting the list from
    // code does not run chooseClass. The other drop-downs here follow the same rule.
    connect(m_clasaCombo, &QComboBox::activated, this, &PortofoliuWizardSchema::chooseClass);
    m_eleviSpinner = new Spinner(24);
    l->addWidget(m_eleviSpinner, 0, Qt::AlignLeft);
    m_elevCombo = combo(QStringLiteral("wizSchemaElev"));
    m_elevBox = captioned(QStringLiteral("Elev"), m_elevCombo, {.spacing = 3, .buddy = false});
    l->addWidget(m_elevBox);
    connect(m_elevCombo, &QComboBox::activated, this, &PortofoliuWizardSchema::chooseElev);
    m_faraElevi = plainLabel(QStringLiteral("Nu sunt elevi în clasa selectată."),
                             AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("wizSchemaFaraElevi"));
    l->addWidget(m_faraElevi);
    m_disciplinaCombo = combo(QStringLiteral("wizSchemaDisciplina"));
    m_disciplinaBox = captioned(QStringLiteral("Disciplina"), m_disciplinaCombo, {.spacing = 3, .buddy = false});
    l->addWidget(m_disciplinaBox);
    connect(m_disciplinaCombo, &QComboBox::activated, this, &PortofoliuWizardSchema::chooseDisciplina);
    m_perioadaCombo = combo(QStringLiteral("wizSchemaPerioada"));
    // The label is what the user reads; the code kept as item data is what m_perioada holds and
    // what etichetaPerioada turns back into a label.
    for (const auto &[cod, label] : perioade())
        m_perioadaCombo->addItem(label, cod);
    // findData gives -1 for a default that is not in the list, which leaves the drop-down without
    // a selection while m_perioada keeps the schema's value.
    m_perioadaCombo->setCurrentIndex(m_perioadaCombo->findData(m_perioada));
    m_perioadaBox = captioned(QStringLiteral("Perioada"), m_perioadaCombo, {.spacing = 3, .buddy = false});
    l->addWidget(m_perioadaBox);
    connect(m_perioadaCombo, &QComboBox::activated, this, [this](int i) {
        const QString cod = m_perioadaCombo->itemData(i).toString();
        // An entry without a code falls back to the yearly period, so a choice here never leaves
        // m_perioada empty.
        m_perioada = cod.isEmpty() ? QStringLiteral("anual") : cod;
        refreshFinal();
    });
    m_nivelClasa = box(QStringLiteral("wizSchemaNivelClasa"), QStringLiteral("{primaryTint}"), QStringLiteral("{primaryDark}"));
    m_nivelClasa->setText(QStringLiteral("ℹ Acest document se generează la nivel de CLASĂ (nu pe elev individual)."));
    l->addWidget(m_nivelClasa);
    return w;
}

// Builds the page of one schema step; index counts within m_s.pasi, not among all the wizard's
// steps, and must be in range. The field controls get the wizard itself and report back through
// changed, message and pickFile.
QWidget *PortofoliuWizardSchema::buildPasAditional(int index)
{
    const PasAditional &p = m_s.pasi[index];
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("wizSchemaPas_%1").arg(index));
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 14);
    // The fallback number counts schema steps only: the first untitled one is headed "Pas 1" even
    // when the standard step comes before it and the counter reads 2. A title that is present but
    // empty stays empty.
    l->addWidget(heading(p.titlu.value_or(QStringLiteral("Pas ") + QString::number(index + 1))));
    if (!p.descriere.isEmpty()) {
        auto *d = plainLabel(p.descriere,
                             AppTheme::css(QStringLiteral("color: {textSecondary}; font-style: italic; font-size: 9pt;")));
        d->setWordWrap(true);
        l->addWidget(d);
    }
    for (const Camp &c : p.campuri) {
        CampUi *f = CampUi::make(this, c);
        // The list gathers the controls of all schema steps, so that changed can reach fields on
        // other pages. It does not own them; the page's layout makes them children of the page.
        m_campuri.append(f);
        l->addWidget(f);
    }
    return w;
}

QWidget *PortofoliuWizardSchema::buildPasFinal()
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 10);
    l->addWidget(heading(QStringLiteral("Recapitulare și finalizare")));
    // Created without a parent, because addLayout on the next line gives it to the page. It stays
    // empty until refreshFinal fills it.
    m_summary = Layouts::vbox(nullptr, 4);
    l->addLayout(m_summary);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    l->addWidget(line);
    m_context = new QPlainTextEdit;
    m_context->setObjectName(QStringLiteral("wizSchemaContext"));
    m_context->setTabChangesFocus(true);
    // The box is held between two and three lines of its own font plus 16 pixels for the frame and
    // margins: a line spacing of 17 gives 50 to 67 pixels.
    const int ls = QFontMetrics(m_context->font()).lineSpacing();
    m_context->setMinimumHeight(ls * 2 + 16);
    m_context->setMaximumHeight(ls * 3 + 16);
    auto *ctx = captioned(labelCu(m_s.contextLabel, m_s.contextObligatoriu), m_context, {.spacing = 3, .buddy = false});
    // Takes the first label found inside the captioned widget as the caption, so this relies on
    // captioned creating one.
    ctx->findChild<QLabel *>()->setObjectName(QStringLiteral("wizSchemaContextLabel"));
    l->addWidget(ctx);
    if (m_p.ai) {
        auto *ai = box(QStringLiteral("wizSchemaAi"), QStringLiteral("{warningTint}"), QStringLiteral("{text}"));
        ai->setText(QStringLiteral("✨ Generarea folosește AI cu directive specifice tipului de document."));
        l->addWidget(ai);
    }
    return w;
}

// Collects what has been chosen and answered so far, in page order. A row with an empty label is a
// step's title, and refreshFinal draws it as a heading; the title row is added even when none of
// the step's fields has an answer.
QList<std::pair<QString, QString>> PortofoliuWizardSchema::summaryRows() const
{
    QList<std::pair<QString, QString>> rows;
    if (m_clasa)
        rows.append({QStringLiteral("Clasa"), m_clasa->numeClasa});
    // The student is listed only if the schema asks for one, the same condition under which
    // genereazaTask puts the student in the request.
    if (m_s.needsElev && m_elev)
        rows.append({QStringLiteral("Elev"), m_elev->displayName()});
    if (m_disciplina)
        rows.append({QStringLiteral("Disciplina"), m_disciplina->numeDisciplina});
    if (m_s.needsPerioada)
        rows.append({QStringLiteral("Perioada"), etichetaPerioada(m_perioada)});
    for (const PasAditional &p : m_s.pasi) {
        rows.append({QString(), p.titlu.value_or(QString())}); // the step's title line
        for (const Camp &c : p.campuri) {
            // Unanswered fields give an empty text and are left out. A field without a label goes
            // by its key, since an empty label would make its row look like a step title.
            const QString v = formatValSumar(c, m_r);
            if (!v.isEmpty())
                rows.append({c.label.isEmpty() ? c.key : c.label, v});
        }
    }
    return rows;
}

// Rebuilds the summary from nothing on each call, so it holds no state that could go stale. It may
// be called at any time: before the final page exists it does nothing.
void PortofoliuWizardSchema::refreshFinal()
{
    if (!m_summary)
        return;
    // takeAt hands over the layout item, and the item does not own its widget, so both are
    // deleted. Deleting the item alone would leave the old row visible on the page.
    while (QLayoutItem *it = m_summary->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    for (const auto &[label, value] : summaryRows()) {
        if (label.isEmpty()) {
            m_summary->addWidget(plainLabel(value, AppTheme::css(QStringLiteral("color: {indigo}; font-weight: bold; margin-top: 6px;"))));
            continue;
        }
        auto *row = new QWidget;
        auto *rl = Layouts::hbox(row, {0, 0, 0, 0});
        auto *k = plainLabel(label + QLatin1Char(':'), AppTheme::css(QStringLiteral("color: {grey}; font-weight: 600;")));
        k->setFixedWidth(200);
        k->setWordWrap(true);
        auto *v = plainLabel(value, QString(), QStringLiteral("wizSchemaSumarVal"));
        v->setWordWrap(true);
        rl->addWidget(k, 0, Qt::AlignTop);
        rl->addWidget(v, 1);
        m_summary->addWidget(row);
    }
}

// Derives the visibility of each standard control from the current state. All of them are created
// together with m_clasaCombo, so a null there means the schema has no standard step and the other
// pointers are null as well.
void PortofoliuWizardSchema::refreshStandard()
{
    if (!m_clasaCombo)
        return;
    const bool loaded = !m_claseLoading;
    const bool any = !m_clase.isEmpty();
    m_claseSpinner->setVisible(m_claseLoading);
    // While classes load only their spinner shows in this place; afterwards it is either this
    // notice or the class drop-down, never both.
    m_faraClase->setVisible(loaded && !any);
    m_avertisment->setVisible(loaded && any && m_faraPotrivire);
    m_clasaBox->setVisible(loaded && any);
    // The student area waits for a chosen class. From then on exactly one of three shows: the
    // spinner while loading, the drop-down when there are students, or the notice when the list
    // came back empty.
    const bool elev = m_s.needsElev && loaded && any && m_clasa;
    m_eleviSpinner->setVisible(elev && m_eleviLoading);
    m_elevBox->setVisible(elev && !m_eleviLoading && !m_elevi.isEmpty());
    m_faraElevi->setVisible(elev && !m_eleviLoading && m_elevi.isEmpty());
    m_disciplinaBox->setVisible(m_s.needsDisciplina && loaded && any);
    m_perioadaBox->setVisible(m_s.needsPerioada && loaded && any);
    // Tells the user that the document covers the whole class, once a class is chosen and the
    // schema asks for no student.
    m_nivelClasa->setVisible(!m_s.needsElev && m_clasa.has_value());
}

// Brings the step page and the button bar in line with m_current, m_generating and the loaded
// lists. Code that changes one of these must call it afterwards, as next and back do.
void PortofoliuWizardSchema::refresh()
{
    refreshStandard();
    // With a result the steps have been replaced by the result page, so the buttons and the
    // summary need no more updates.
    if (m_result)
        return;
    const int total = m_s.totalPasi();
    const bool last = m_current == total - 1;
    m_steps->setCurrentIndex(m_current);
    m_progress->setValue(m_current + 1);
    m_back->setVisible(m_current > 0);
    m_counter->setText(counterText());
    m_forward->setVisible(!last);
    m_generate->setVisible(last);
    m_generate->setEnabled(!m_generating);
    m_generate->setText(m_generating ? QStringLiteral("    Generare...") : QStringLiteral("Generează document"));
    m_ring->setVisible(m_generating);
    // The summary is rebuilt on entering the last page, which picks up all answers given on the
    // earlier ones.
    if (last)
        refreshFinal();
}

// Gives the message for the first thing missing on the current page, or nothing when the page may
// be left. It looks at this page alone and changes nothing.
std::optional<QString> PortofoliuWizardSchema::validareCurent() const
{
    const QString t = m_s.tipPas(m_current);
    if (t == u"standard") {
        // The class is asked for before the student, whose list depends on it. Without a student
        // the class is required only if the schema needs a subject or a period; a schema that
        // needs none of the three lets the page pass with no class chosen.
        if (m_s.needsElev) {
            if (!m_clasa)
                return QStringLiteral("Selectează clasa.");
            if (!m_elev)
                return QStringLiteral("Selectează elevul.");
        } else if ((m_s.needsDisciplina || m_s.needsPerioada) && !m_clasa) {
            return QStringLiteral("Selectează clasa.");
        }
        if (m_s.needsDisciplina && !m_disciplina)
            return QStringLiteral("Selectează disciplina.");
        return std::nullopt;
    }
    if (t == u"final")
        return validareFinal(m_s, m_context ? m_context->toPlainText() : QString());
    // Reads the index from the type text the same way the constructor does when it builds the
    // page; the two must change together.
    return validarePas(m_s.pasi[t.mid(10).toInt()], m_r);
}

// Moves on only if the current page validates. On the last step it returns before validating,
// which is why genereazaTask does its own check there.
void PortofoliuWizardSchema::next()
{
    if (m_result || m_current >= m_s.totalPasi() - 1)
        return;
    if (const auto msg = validareCurent()) {
        m_bar->show(MessageBar::Level::Info, *msg);
        return;
    }
    // Removes a message left by an earlier refused attempt, now that the page passes.
    m_bar->clear();
    ++m_current;
    refresh();
}

// Going back needs no validation, and the answers on the page being left are kept.
void PortofoliuWizardSchema::back()
{
    if (m_result || m_current == 0)
        return;
    --m_current;
    refresh();
}

// Keeps fields that share a key in step: if two pages both have the key "an", typing in one
// refreshes the other. The sender is passed over because it already shows the value; a null sender
// refreshes every control with that key.
void PortofoliuWizardSchema::changed(const QString &key, CampUi *from)
{
    // Stays true once set, so typing something and clearing it again still counts as an edit.
    m_edited = m_edited || m_opened;
    for (CampUi *c : std::as_const(m_campuri))
        if (c != from && c->camp().key == key)
            c->sync();
}

void PortofoliuWizardSchema::message(const QString &text, bool error)
{
    if (error)
        m_bar->showError(text);
    else
        m_bar->show(MessageBar::Level::Info, text);
}

void PortofoliuWizardSchema::pickFile(const QString &key, const QStringList &extensii, qint64 maxMb)
{
    QStringList patterns;
    // The extensions come without a dot: pdf and jpg give the filter "Fișiere (*.pdf *.jpg)".
    for (const QString &e : extensii)
        patterns.append(QStringLiteral("*.") + e);
    const QString filter = QStringLiteral("Fișiere (%1)").arg(patterns.join(QLatin1Char(' ')));
    const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Selectează fișier"), filter);
    // Cancelling the dialog leaves an earlier file for this key in place.
    if (!f)
        return;
    // Falls back to the size on disk when the picker returned no bytes, so an oversized file that
    // was not read gets the size message and not the one about reading.
    const qint64 size = f->bytes ? f->bytes->size() : QFileInfo(f->path).size();
    // The limit is inclusive, with a megabyte of 1024 × 1024 bytes: for maxMb 5, a file of 5242880
    // bytes passes and one byte more is refused.
    if (size > maxMb * 1048576) {
        m_bar->showError(QStringLiteral("Fișier prea mare (%1 MB). Maxim %2 MB.")
                             .arg(QString::number(double(size) / 1048576.0, 'f', 2))
                             .arg(maxMb));
        return;
    }
    if (!f->bytes) {
        m_bar->showError(QStringLiteral("Nu am putut citi fișierul"));
        return;
    }
    // The file is held in memory as part of the answers until the request is sent. Base64 makes it
    // a third larger: 3000000 bytes become 4000000 characters, while marime_bytes keeps the
    // original size.
    json::object held;
    held["nume"] = jr::toJson(f->name);
    held["mime"] = jr::toJson(mimeDupaNume(f->name));
    held["marime_bytes"] = qint64(f->bytes->size());
    held["base64"] = jr::toJson(QString::fromLatin1(f->bytes->toBase64()));
    // Replaces any file picked earlier under the same key, so there is one file per key.
    m_r.valori[key] = std::move(held);
    m_bar->clear();
    // No sender is named, because the control that asked for the file does not show it yet and
    // must be refreshed too.
    changed(key, nullptr);
}

// Besides the filtered list this sets m_faraPotrivire, which refreshStandard reads to show the
// warning, so it has to run before the refresh that follows a class load.
QList<ClassRoom> PortofoliuWizardSchema::clasePotrivite(const QList<ClassRoom> &toate)
{
    return filtrareClase(toate, m_p.claseAplicabile, m_p.clasaDiriginte, &m_faraPotrivire);
}

// Checks the final page, builds the request from the standard choices and the schema's answers,
// awaits trimite and swaps in the result page. A refusal leaves the wizard on its last step with
// the answers intact.
QCoro::Task<void> PortofoliuWizardSchema::genereazaTask()
{
    // Lets one request run at a time and none after a result, also when genereaza is called
    // directly and not through the button.
    if (m_generating || m_result)
        co_return;
    const QString context = m_context ? m_context->toPlainText().trimmed() : QString();
    // The final page is never left through next, so this is where its rules are applied before
    // sending.
    if (const auto msg = validareFinal(m_s, context)) {
        m_bar->show(MessageBar::Level::Info, *msg);
        co_return;
    }
    DocumentGenerareCerere c = cerereStandard(context);
    // A student held in m_elev is ignored when the schema does not ask for one, so no personal
    // data of a student goes into a request for a whole class.
    const std::optional<Student> elev = m_s.needsElev ? m_elev : std::nullopt;
    if (elev) {
        // An empty CNP is not copied, which leaves the field as cerereStandard set it.
        if (!elev->cnp.isEmpty())
            c.cnpElev = elev->cnp;
        c.idEleviSiiir = elev->idEleviSiiir;
        c.numeElev = elev->displayName();
        // The student's own unit goes before the class's when it is known.
        if (const qint64 unitElev = elev->idUnitSc.value_or(0); unitElev != 0)
            c.idUnitScElev = unitElev;
    }
    c.campuriSpecifice = campuriSpecifice(m_s, m_r);

    auto request = trimite(std::move(c), QStringLiteral("Eroare generare: "));
    const bool generat = co_await std::move(request);
    if (!generat)
        co_return; // refused, or the wizard closed meanwhile
    m_bar->clear();
    showRezultat(buildRezultat());
}

// Needs m_result to be set, which a true answer from trimite guarantees. The page is built once
// from the reply and keeps its own copies of the addresses.
QWidget *PortofoliuWizardSchema::buildRezultat()
{
    const json::object &res = *m_result;
    // The address in cale_pdf is preferred, and url is used when the reply has no cale_pdf.
    const QString pdf = jr::textOpt(res, "cale_pdf").value_or(jr::text(res, "url"));
    const QString html = jr::text(res, "cale_html");
    // Either a document id or a PDF address counts as success. A reply with neither still gets a
    // result page, but with the warning icon and the neutral title.
    const bool generat = jr::member(res, "id_doc") || !pdf.isEmpty();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("wizSchemaRezultat"));
    auto *l = Layouts::vbox(w, {32, 16, 32, 16}, 10);
    l->addStretch();
    auto *icon = new Label;
    icon->setPixmap(generat ? Icons::pixmap(QStringLiteral("verified"), AppTheme::success, 96)
                            : Icons::pixmap(QStringLiteral("error"), AppTheme::warning, 96));
    icon->setAlignment(Qt::AlignCenter);
    l->addWidget(icon);
    auto *head = plainLabel(generat ? QStringLiteral("Document generat cu succes!") : QStringLiteral("Generare terminată"),
                            AppTheme::css(QStringLiteral("font-size: 16pt; font-weight: bold;")),
                            QStringLiteral("wizSchemaRezultatTitlu"));
    head->setAlignment(Qt::AlignCenter);
    l->addWidget(head);
    if (jr::member(res, "titlu")) {
        auto *t = plainLabel(jr::text(res, "titlu"), AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                             QStringLiteral("wizSchemaRezultatDoc"));
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        l->addWidget(t);
    }
    if (!pdf.isEmpty()) {
        auto *g = box(QStringLiteral("wizSchemaSalvat"), QStringLiteral("{successTint}"), QStringLiteral("{successDark}"));
        g->setText(QStringLiteral("Documentul este salvat în portofoliul tău.\nÎl găsești în lista „Documentele mele\" din ecranul Portofoliu."));
        l->addWidget(g);
        if (!html.isEmpty()) {
            auto *o = box(QStringLiteral("wizSchemaEditabil"), QStringLiteral("{warningTint}"), QStringLiteral("{text}"));
            // The text mixes markup with plain words: toHtmlEscaped binds to the second literal
            // only, so the bold heading keeps its tags.
            o->setTextFormat(Qt::RichText);
            o->setText(QStringLiteral("<b>Versiune editabilă disponibilă</b><br>")
                       + QStringLiteral("Apasă „Editează în browser\" → poți clic-edita orice text direct în pagină. La final apasă "
                                        "„Salvează ca PDF (Print)\" în browser → alegi destinația „Save as PDF\" pentru fișier "
                                        "final personalizat.")
                             .toHtmlEscaped());
            l->addWidget(o);
        }
    }
    auto *row = new QWidget;
    auto *flow = Layouts::hbox(row, 12);
    flow->addStretch();
    auto *done = new QPushButton(Icons::icon(QStringLiteral("back"), AppTheme::primary, 18), QStringLiteral("Înapoi la portofoliu"));
    done->setObjectName(QStringLiteral("wizSchemaInapoiPortofoliu"));
    AppTheme::setRole(done, "outlined");
    connect(done, &QPushButton::clicked, this, &PortofoliuWizardSchema::inapoiLaPortofoliu);
    flow->addWidget(done);
    if (!pdf.isEmpty()) {
        auto *b = new QPushButton(Icons::icon(QStringLiteral("pdf"), Qt::white, 18), QStringLiteral("Deschide PDF"));
        b->setObjectName(QStringLiteral("wizSchemaDeschidePdf"));
        // The address is captured by copy, because the local variable is gone long before the
        // button is clicked.
        connect(b, &QPushButton::clicked, this, [this, pdf] { deschideTask(pdf); });
        flow->addWidget(b);
    }
    // Depends on the HTML address alone, so the button can appear without a PDF, whereas the note
    // about the editable version needs both.
    if (!html.isEmpty()) {
        auto *b = new QPushButton(Icons::icon(QStringLiteral("document"), Qt::white, 18), QStringLiteral("Editează în browser"));
        b->setObjectName(QStringLiteral("wizSchemaEditeaza"));
        b->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {warning}; color: {white}; }")));
        connect(b, &QPushButton::clicked, this, [this, html] { deschideTask(html); });
        flow->addWidget(b);
    }
    flow->addStretch();
    l->addWidget(row);
    l->addStretch();
    done->setFocus();
    return w;
}

// The address is taken by value so that the coroutine holds its own copy across the await,
// whatever becomes of the caller's string.
QCoro::Task<void> PortofoliuWizardSchema::deschideTask(QString adresa)
{
    const Adresa a = construiesteUrlAbsolut(adresa, m_ctx.api().server());
    bool ok = false;
    // An address that yields no URL skips the opening and ends in the same error message as a
    // failed launch.
    if (!a.url.isEmpty()) {
        if (openerForTests()) {
            ok = openerForTests()(a.url);
        } else {
            // The wizard may be destroyed while the launch is awaited. The guarded pointer is then
            // null, and the coroutine must end without touching m_bar or any other member.
            QPointer<PortofoliuWizardSchema> self(this);
            ok = co_await ServerLink::launch(a.url);
            if (!self)
                co_return;
        }
    }
    if (!ok)
        m_bar->showError(QStringLiteral("Nu pot deschide: ") + a.absolut);
}
