// The launch form and its questionnaire picker. The form's window starts at
// the moment it opened and lasts seven days; the checks run before anything
// is sent, and a class whose students could not be fetched is unticked, so
// no class ever goes out without its students.
#include "modules/teste/screens/teste_lansare_creare_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/teste/screens/teste_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace TL = TesteLansare;

namespace {
QLabel *heading(const QString &text)
{
    return plainLabel(text, AppTheme::css(QStringLiteral("color: {text}; font-weight: 600; font-size: 11pt;")));
}

// The router carries the picked questionnaire between the two screens as a plain map. fromMap()
// reads the same keys, so a key changed here has to be changed there too, or the field arrives
// empty.
QVariantMap toMap(const Chestionar &c)
{
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("titlu"), c.titlu},
            {QStringLiteral("disciplina"), c.disciplina},
            {QStringLiteral("capitol"), c.capitol},
            {QStringLiteral("nr"), c.nrIntrebari},
            {QStringLiteral("creat_la"), c.creatLa}};
}

// A missing key does not fail: it gives 0 for a number and an empty string for a text.
Chestionar fromMap(const QVariantMap &m)
{
    Chestionar c;
    c.id = m.value(QStringLiteral("id")).toLongLong();
    c.titlu = m.value(QStringLiteral("titlu")).toString();
    c.disciplina = m.value(QStringLiteral("disciplina")).toString();
    c.capitol = m.value(QStringLiteral("capitol")).toString();
    c.nrIntrebari = m.value(QStringLiteral("nr")).toLongLong();
    c.creatLa = m.value(QStringLiteral("creat_la")).toString();
    return c;
}
} // namespace

// m_end is computed from m_start, so m_start has to be declared before it in the class: members
// are initialised in the order of their declaration, not in the order of this list.
TesteLansareCreareScreen::TesteLansareCreareScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_start(TL::wallNow())
    , m_end(m_start.addSecs(TL::kSaptamana))
    , m_stack(new QStackedWidget)
    , m_bar(new MessageBar)
    , m_pick(new QPushButton)
    , m_titlu(new QLineEdit)
    , m_nota(new QPlainTextEdit)
    , m_startButton(new QPushButton)
    , m_endButton(new QPushButton)
    , m_parola(new QLineEdit)
    , m_random(new QCheckBox(QStringLiteral("Randomizare întrebări")))
    , m_progress(new QProgressBar)
    , m_noClasses(new Label(QStringLiteral("Nu s-au găsit clase")))
    , m_warning(new Label)
    , m_tree(new QTreeView)
    , m_model(new QStandardItemModel(this))
    , m_summary(new Label)
    , m_launch(new QPushButton)
{
    setObjectName(QStringLiteral("lansareCreareScreen"));
    QVBoxLayout *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Lansare chestionar")));
    outer->addWidget(m_stack, 1);
    // The spinner is page 0 and the form, added at the end of the constructor, is page 1.
    // loadTask() switches between them by these numbers, so the order of the two addWidget() calls
    // counts.
    m_stack->addWidget(spinnerPage(36));

    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    auto *form = new QWidget;
    auto *l = Layouts::vbox(form, {24, 16, 24, 16}, 8);
    l->addWidget(m_bar);

    l->addWidget(heading(QStringLiteral("Chestionar *")));
    m_pick->setObjectName(QStringLiteral("lansareAlegeChestionar"));
    m_pick->setMinimumHeight(56);
    m_pick->setAutoDefault(false);
    connect(m_pick, &QPushButton::clicked, this, [this] { _selecteazaChestionar(); });
    l->addWidget(m_pick);
    showChestionar();

    l->addWidget(heading(QStringLiteral("Titlu afișat elevului *")));
    m_titlu->setObjectName(QStringLiteral("lansareTitlu"));
    l->addWidget(m_titlu);
    l->addWidget(heading(QStringLiteral("Instrucțiuni profesor (opțional)")));
    m_nota->setObjectName(QStringLiteral("lansareNota"));
    // Tab moves on to the next field; by default a text edit would insert a tab character.
    m_nota->setTabChangesFocus(true);
    // Room for two lines of the current font and 16 more for the margins: a line spacing of 17
    // gives 50.
    m_nota->setFixedHeight(m_nota->fontMetrics().lineSpacing() * 2 + 16);
    l->addWidget(m_nota);

    l->addWidget(heading(QStringLiteral("Fereastră de lucru")));
    auto *win = new QHBoxLayout;
    for (auto [b, isStart] : {std::pair{m_startButton, true}, std::pair{m_endButton, false}}) {
        b->setObjectName(isStart ? QStringLiteral("lansareStart") : QStringLiteral("lansareEnd"));
        AppTheme::setRole(b, "secondary");
        b->setAutoDefault(false);
        b->setMinimumHeight(48);
        // The lambda gets a plain copy because a structured binding such as isStart cannot be
        // captured before C++20.
        const bool s = isStart;
        connect(b, &QPushButton::clicked, this, [this, s] { _pickDateTime(s); });
        win->addWidget(b);
    }
    l->addLayout(win);

    l->addWidget(heading(QStringLiteral("Parolă acces (opțional)")));
    auto *codeRow = new QHBoxLayout;
    m_parola->setObjectName(QStringLiteral("lansareParola"));
    m_parola->setEchoMode(QLineEdit::Password);
    codeRow->addWidget(m_parola, 1);
    auto *reveal = new QToolButton;
    reveal->setObjectName(QStringLiteral("lansareParolaReveal"));
    reveal->setCheckable(true);
    reveal->setIcon(Icons::icon(QStringLiteral("eye"), AppTheme::textSecondary, 18));
    reveal->setToolTip(QStringLiteral("Arată parola"));
    connect(reveal, &QToolButton::toggled, this,
            [this](bool on) { m_parola->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    codeRow->addWidget(reveal);
    l->addLayout(codeRow);

    l->addWidget(plainLabel(QStringLiteral("1  ✓  O singură încercare"),
                            AppTheme::css(QStringLiteral("color: {success};")), QStringLiteral("lansareOSingura")));
    m_random->setObjectName(QStringLiteral("lansareRandom"));
    m_random->setChecked(true);
    l->addWidget(m_random);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    l->addWidget(line);
    l->addWidget(heading(QStringLiteral("Selectează clasele și elevii *")));
    m_progress->setObjectName(QStringLiteral("lansareEleviProgress"));
    m_progress->setRange(0, 0);
    m_progress->setFixedHeight(4);
    m_progress->setTextVisible(false);
    // Hidden until refreshSummary() finds a class whose students are still being fetched.
    m_progress->hide();
    l->addWidget(m_progress);
    m_noClasses->setObjectName(QStringLiteral("lansareFaraClase"));
    AppTheme::setRole(m_noClasses, "secondaryText");
    m_noClasses->hide();
    l->addWidget(m_noClasses);

    // Classes that failed to load say so in red, with a retry.
    m_classError = new QWidget;
    m_classError->setObjectName(QStringLiteral("lansareClaseError"));
    auto *er = Layouts::hbox(m_classError, {0, 0, 0, 0});
    m_classErrorText = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {error};")),
                                  QStringLiteral("lansareClaseErrorText"));
    m_classErrorText->setWordWrap(true);
    er->addWidget(m_classErrorText, 1);
    auto *retry = new QPushButton(QStringLiteral("Reîncearcă"));
    retry->setObjectName(QStringLiteral("lansareClaseRetry"));
    AppTheme::setRole(retry, "secondary");
    retry->setAutoDefault(false);
    connect(retry, &QPushButton::clicked, this, [this] { _loadClase(); });
    er->addWidget(retry);
    m_classError->hide();
    l->addWidget(m_classError);

    m_warning->setObjectName(QStringLiteral("lansareEleviWarning"));
    m_warning->setWordWrap(true);
    // The text holds a class name and a failure message, which must appear as they are and not be
    // read as markup.
    m_warning->setTextFormat(Qt::PlainText);
    m_warning->setStyleSheet(AppTheme::css(QStringLiteral("color: {warningDark};")));
    m_warning->hide();
    l->addWidget(m_warning);

    m_tree->setObjectName(QStringLiteral("lansareClase"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumHeight(240);
    m_tree->setUniformRowHeights(true);
    // The model sends this signal for changes made by code as well as for clicks, and m_syncing
    // tells them apart. An item with a parent is a student, one without is a class; their row
    // numbers are used directly as indexes into the data.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (m_syncing)
            return;
        const bool on = item->checkState() == Qt::Checked;
        if (QStandardItem *parent = item->parent())
            setElevSelectat(parent->row(), item->row(), on);
        else
            _onClasaToggle(item->row(), on);
    });
    l->addWidget(m_tree, 1);

    m_summary->setObjectName(QStringLiteral("lansareSumar"));
    m_summary->setStyleSheet(AppTheme::css(QStringLiteral("color: {success}; font-weight: 600;")));
    m_summary->hide();
    l->addWidget(m_summary);

    m_launch->setObjectName(QStringLiteral("lansareLanseaza"));
    AppTheme::setRole(m_launch, "success");
    m_launch->setMinimumHeight(44);
    m_launch->setDefault(false);
    m_launch->setAutoDefault(false);
    connect(m_launch, &QPushButton::clicked, this, [this] { _lanseaza(); });
    l->addWidget(m_launch);
    scroll->setWidget(form);
    m_stack->addWidget(scroll);

    m_startButton->setText(QStringLiteral("Început:\n") + TL::fmtDt(m_start));
    m_endButton->setText(QStringLiteral("Expiră:\n") + TL::fmtDt(m_end));
    m_launch->setIcon(Icons::icon(QStringLiteral("send"), Qt::white, 18));
    m_launch->setText(QStringLiteral("Lansează chestionarul"));
    // Called last, since loading switches the pages of m_stack and fills widgets that all have to
    // exist by then.
    _loadClase();
}

// Draws the button from m_chestionar alone, so it has to be called after each change of it.
// Without a questionnaire the button asks for one.
void TesteLansareCreareScreen::showChestionar()
{
    if (!m_chestionar) {
        m_pick->setText(QStringLiteral("👆  Apasă pentru a selecta chestionarul  ›"));
        m_pick->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { text-align: left; padding: 8px 14px; border: 1px solid {border}; border-radius: 8px; background: {white}; color: {textSecondary}; }"
                                                           "QPushButton:focus { border: 2px solid {primary}; }")));
        return;
    }
    const Chestionar &c = *m_chestionar;
    // A button neither wraps nor shortens its text, so a long title would widen the whole form. It
    // is cut with an ellipsis at 640 pixels.
    const QString titlu = m_pick->fontMetrics().elidedText(c.titlu, Qt::ElideRight, 640);
    m_pick->setText(titlu + QStringLiteral("\n") + c.disciplina + QStringLiteral(" • ")
                    + FormatRo::count(c.nrIntrebari, QStringLiteral("întrebare"), QStringLiteral("întrebări")));
    m_pick->setIcon(Icons::icon(QStringLiteral("lansQuiz"), AppTheme::purple, 22));
    m_pick->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { text-align: left; padding: 8px 14px; border: 1px solid {purple}; border-radius: 8px; background: {purpleTint}; color: {text}; }"
                                                       "QPushButton:focus { border: 2px solid {purple}; }")));
}

void TesteLansareCreareScreen::setChestionar(const Chestionar &c)
{
    // The title field stays as the teacher typed it.
    m_chestionar = c;
    showChestionar();
}

// Opens the picker and gives it a callback for its closing. The picker returns its choice as a
// map; any other value, or an empty map, means nothing was picked and the present questionnaire
// stays.
void TesteLansareCreareScreen::_selecteazaChestionar()
{
    QVariantMap extra;
    QPointer<TesteLansareCreareScreen> self(this);
    // The form may be gone when the picker closes, hence the guarded pointer.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &v) {
                     if (self && v.canConvert<QVariantMap>() && !v.toMap().isEmpty())
                         self->setChestionar(fromMap(v.toMap()));
                 }}));
    TeacherNav::openModule(Teste::keyAlegeChestionar, extra);
}

// Runs at the start and again from the retry button. It shows the spinner, fetches the classes and
// always returns to the form when its answer is used, so the error and its retry button can be
// seen.
QCoro::Task<void> TesteLansareCreareScreen::loadTask()
{
    m_stack->setCurrentIndex(0);
    m_classError->hide();
    // The requests share m_classLoads, so a new load makes the answer of an earlier one void.
    auto request = LatestRequest::guard(this, &m_classLoads, Teste::chestionare(m_ctx),
                                        [](const ChestionareApiService &s) { return s.getClaseLansare(); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok()) {
        m_clase = *r->value;
        // The new classes bring their own ticks, so students gathered for the old ones are
        // dropped. After a failure both lists stay as they were.
        m_elevi.clear();
    } else {
        m_classErrorText->setText(QStringLiteral("Clasele nu s-au putut încărca: ") + r->failure);
        m_classError->show();
    }
    // Shown only when the server really answered with no classes. After a failure the red line
    // stands alone, as nothing is known about the classes then.
    m_noClasses->setVisible(r->ok() && m_clase.isEmpty());
    rebuildTree();
    m_stack->setCurrentIndex(1);
}

// Fills the tree anew from m_clase and m_elevi. Row n of the tree must remain entry n of m_clase,
// and a student's row the same index in its class's list, because the click handler finds the data
// by row.
void TesteLansareCreareScreen::rebuildTree()
{
    m_syncing = true;
    m_model->clear();
    for (const ClasaLansare &c : m_clase) {
        auto *item = new QStandardItem(c.numeClasa + QStringLiteral("  —  ")
                                       + FormatRo::count(c.nrElevi, QStringLiteral("elev"), QStringLiteral("elevi")));
        item->setCheckable(true);
        item->setEditable(false);
        item->setCheckState(c.selectat ? Qt::Checked : Qt::Unchecked);
        const auto it = m_elevi.constFind(c.idClasa);
        // Students appear only under a ticked class whose list has arrived. A ticked class still
        // waiting for its list stands alone until syncClass() adds them.
        if (c.selectat && it != m_elevi.constEnd()) {
            for (const json::object &e : it->elevi) {
                auto *s = new QStandardItem(jr::text(e.if_contains("nume_prenume")));
                s->setCheckable(true);
                s->setEditable(false);
                s->setCheckState(jr::isTrue(e.if_contains("selectat")) ? Qt::Checked : Qt::Unchecked);
                item->appendRow(s);
            }
        }
        m_model->appendRow(item);
    }
    m_tree->expandAll();
    // Switched off only after the last change to the model; earlier, the remaining changes would
    // be taken for clicks.
    m_syncing = false;
    refreshSummary();
}

// The number comes from TL::eleviSelectati(), which launchTask() also uses for the students it
// sends, so the form announces what would go out. The line is hidden at zero.
void TesteLansareCreareScreen::refreshSummary()
{
    const int n = int(TL::eleviSelectati(m_clase, m_elevi).size());
    m_summary->setVisible(n > 0);
    m_summary->setText(FormatRo::count(n, QStringLiteral("elev selectat"), QStringLiteral("elevi selectați")));
    // Each class being fetched has its id in m_fetching, so the bar stays until the last of them
    // is answered or unticked.
    m_progress->setVisible(!m_fetching.isEmpty());
}

// Ticking a class fetches its students unless they are already here; unticking forgets them.
// Either way the row is drawn at once, without students while they are on their way.
void TesteLansareCreareScreen::_onClasaToggle(int row, bool on)
{
    if (row < 0 || row >= m_clase.size())
        return;
    ClasaLansare &c = m_clase[row];
    c.selectat = on;
    if (!on) {
        // Forgotten: ticking it again fetches and ticks them all anew.
        m_elevi.remove(c.idClasa);
        // Taking the id out tells a running eleviTask() that its answer is no longer wanted.
        m_fetching.remove(c.idClasa);
    } else if (!m_elevi.contains(c.idClasa)) {
        // Must come before the call below, as eleviTask() takes a missing id to mean the class was
        // unticked. If a class is ticked, unticked and ticked again before any answer, two
        // requests run but the id is in the set once: the first answer is used and the second
        // finds it gone.
        m_fetching.insert(c.idClasa);
        eleviTask(c);
    }
    syncClass(row);
}

// Brings one class row in line with the data, which leaves the rest of the tree, with its folding
// and scroll position, alone. An unknown row does nothing.
void TesteLansareCreareScreen::syncClass(int row)
{
    // In place: the class item may be the one whose change is being told.
    QStandardItem *item = m_model->item(row);
    if (!item || row >= m_clase.size())
        return;
    const ClasaLansare &c = m_clase[row];
    m_syncing = true;
    item->setCheckState(c.selectat ? Qt::Checked : Qt::Unchecked);
    // The old student rows always go first, so calling this twice does not list anyone twice.
    if (item->rowCount() > 0)
        item->removeRows(0, item->rowCount());
    const auto it = m_elevi.constFind(c.idClasa);
    if (c.selectat && it != m_elevi.constEnd()) {
        for (const json::object &e : it->elevi) {
            auto *s = new QStandardItem(jr::text(e.if_contains("nume_prenume")));
            s->setCheckable(true);
            s->setEditable(false);
            s->setCheckState(jr::isTrue(e.if_contains("selectat")) ? Qt::Checked : Qt::Unchecked);
            item->appendRow(s);
        }
        m_tree->expand(item->index());
    }
    m_syncing = false;
    refreshSummary();
}

// The class is taken by value: m_clase may be replaced while the request runs, and a reference
// into it would dangle.
QCoro::Task<void> TesteLansareCreareScreen::eleviTask(ClasaLansare c)
{
    refreshSummary();
    // No generation is passed, because several classes may be fetched at the same time and none of
    // them should cancel another. m_fetching decides class by class instead.
    auto request = LatestRequest::guard(this, nullptr, Teste::chestionare(m_ctx), [c](const ChestionareApiService &s) {
        return s.getEleviClasa(c.anull, c.idClasa, c.idJudet, c.idUnitSc);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // An answer for a class unticked meanwhile is of no use.
    if (!m_fetching.remove(c.idClasa)) {
        // The set may have shrunk when the class was unticked, so the progress bar is brought up
        // to date even though the answer is dropped.
        refreshSummary();
        co_return;
    }
    if (r->ok()) {
        TL::EleviClasa e;
        for (const json::value &v : *r->value) {
            if (!v.is_object())
                continue;
            json::object s = v.as_object();
            // Every student starts ticked; the teacher unticks the exceptions. This key is what
            // the tree shows and setElevSelectat() writes.
            s["selectat"] = true;
            e.elevi.push_back(std::move(s));
        }
        m_elevi.insert(c.idClasa, std::move(e));
    } else {
        // A class whose students never arrived is not sent: untick it.
        for (ClasaLansare &k : m_clase) {
            // Matched by id and not by a row remembered from before the wait, since the classes
            // may have been loaded again meanwhile.
            if (k.idClasa == c.idClasa)
                k.selectat = false;
        }
        m_warning->setText(QStringLiteral("Elevii clasei ") + c.numeClasa + QStringLiteral(" nu s-au putut încărca (")
                           + r->failure + QStringLiteral("); clasa a fost debifată. Bifați-o din nou pentru a reîncerca."));
        m_warning->show();
    }
    // Redraws the class in both cases: with its students after a success, unticked after a
    // failure.
    for (int i = 0; i < m_clase.size(); ++i) {
        if (m_clase[i].idClasa == c.idClasa)
            syncClass(i);
    }
}

// Writes the tick into the data first and then into the tree, so it serves a click as well as a
// call from code. The class keeps its own tick even when its last student is unticked. A class
// without a fetched list, or a row outside it, is ignored.
void TesteLansareCreareScreen::setElevSelectat(int classRow, int studentRow, bool on)
{
    if (classRow < 0 || classRow >= m_clase.size())
        return;
    auto it = m_elevi.find(m_clase[classRow].idClasa);
    if (it == m_elevi.end() || studentRow < 0 || studentRow >= it->elevi.size())
        return;
    it->elevi[studentRow]["selectat"] = on;
    // Without the flag, setting the tick from code would come back through itemChanged as a click.
    m_syncing = true;
    if (QStandardItem *ci = m_model->item(classRow))
        if (QStandardItem *si = ci->child(studentRow))
            si->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_syncing = false;
    refreshSummary();
}

// One method for both buttons: value refers to m_start or m_end, and the pick is written through
// it. The dates offered run from TL::kZi seconds before now to TL::kAn seconds after. The two
// moments are not compared here; _lanseaza() passes both to the check.
void TesteLansareCreareScreen::_pickDateTime(bool isStart)
{
    const QDateTime now = TL::wallNow();
    QDateTime &value = isStart ? m_start : m_end;
    const std::optional<QDateTime> picked = Dialogs::pickDateTime(this, value, now.addSecs(-TL::kZi).date(),
                                                                  now.addSecs(TL::kAn).date());
    // A cancelled dialog leaves the moment as it was.
    if (!picked)
        return;
    value = *picked;
    m_startButton->setText(QStringLiteral("Început:\n") + TL::fmtDt(m_start));
    m_endButton->setText(QStringLiteral("Expiră:\n") + TL::fmtDt(m_end));
}

void TesteLansareCreareScreen::_msg(const QString &text, bool error)
{
    const QString t = TL::faraExceptie(text);
    if (error)
        m_bar->showError(t);
    else
        m_bar->showSuccess(t, 4000);
}

// Gathers the form into a TL::Formular and lets TL::verifica() judge it. A returned text is the
// reason for refusing and is shown; without one the launch starts.
void TesteLansareCreareScreen::_lanseaza()
{
    // One launch at a time: m_launching stays set until the answer is here, so a second call
    // cannot send the questionnaire twice.
    if (m_launching)
        return;
    int clase = 0;
    for (const ClasaLansare &c : m_clase)
        clase += c.selectat ? 1 : 0;
    const TL::Formular f{m_chestionar.has_value(),
                         m_titlu->text(),
                         clase,
                         int(TL::eleviSelectati(m_clase, m_elevi).size()),
                         m_start,
                         m_end};
    if (const std::optional<QString> refusal = TL::verifica(f)) {
        _msg(*refusal, true);
        return;
    }
    launchTask();
}

// To be called only from _lanseaza(), after the check: m_chestionar is read here without asking
// whether it is set.
QCoro::Task<void> TesteLansareCreareScreen::launchTask()
{
    m_launching = true;
    m_launch->setEnabled(false);
    m_launch->setText(QStringLiteral("Se lansează..."));
    QList<ClasaLansare> clase;
    for (const ClasaLansare &c : m_clase) {
        // Only classes whose students arrived: the others were unticked.
        if (c.selectat && m_elevi.contains(c.idClasa))
            clase.push_back(c);
    }
    const json::array elevi = TL::eleviSelectati(m_clase, m_elevi);
    // Everything is copied out of the form before the wait, and the request captures these copies.
    // What the teacher edits while it runs does not change what was sent.
    const qint64 id = m_chestionar->id;
    const QString start = TL::wire(m_start), end = TL::wire(m_end);
    const QString nota = m_nota->toPlainText().trimmed(), parola = m_parola->text().trimmed(), titlu = m_titlu->text().trimmed();
    const bool random = m_random->isChecked();
    auto request = LatestRequest::guard(this, nullptr, Teste::chestionare(m_ctx), [=](const ChestionareApiService &s) {
        // The end is passed before the start. Both are strings, so the compiler would not notice
        // if they were swapped.
        return s.lansareChestionar(id, clase, elevi, end, start, nota, parola, random, titlu);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // The button is restored before the outcome is looked at, so after a refusal the form is still
    // filled in and can be sent again.
    m_launching = false;
    m_launch->setEnabled(true);
    m_launch->setText(QStringLiteral("Lansează chestionarul"));
    if (!r->ok()) {
        _msg(r->failure, true);
        co_return;
    }
    // The number of recipients is the one the server reports, not the count shown on the form.
    const QString n = jr::text(r->value->if_contains("nr_destinatari"));
    const QString message = QStringLiteral("Lansat către ") + FormatRo::count(n, QStringLiteral("elev"), QStringLiteral("elevi"));
    // The form closes with true; the list it goes back to shows the green
    // message, since this screen is gone with its own bar.
    Router::instance()->popWith(QVariantMap{{QStringLiteral("lansat"), true}, {QStringLiteral("mesaj"), message}});
}

// --- picker ---

SelecteazaChestionarScreen::SelecteazaChestionarScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_stack(new QStackedWidget)
    , m_search(new QLineEdit)
    , m_chips(new QHBoxLayout)
    , m_count(new Label)
    , m_list(new QListView)
    , m_empty(new Label(QStringLiteral("Niciun chestionar găsit")))
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("selecteazaChestionarScreen"));
    QVBoxLayout *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Selectează chestionar")));
    auto *body = new QWidget;
    auto *l = Layouts::vbox(body, {24, 12, 24, 12});
    m_search->setObjectName(QStringLiteral("alegeSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută după titlu, disciplină, capitol..."));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(Icons::icon(QStringLiteral("search"), AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, [this] { _applyFilters(); });
    l->addWidget(m_search);
    auto *chipScroll = Layouts::scrollArea();
    chipScroll->setFixedHeight(64);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AppTheme::setRole(chipScroll, "transparent");
    auto *chipBox = new QWidget;
    chipBox->setObjectName(QStringLiteral("alegeChips"));
    // The layout was created without a parent; chipBox takes it over here. rebuildChips() later
    // changes only its contents.
    chipBox->setLayout(m_chips);
    m_chips->setContentsMargins(0, 4, 0, 4);
    chipScroll->setWidget(chipBox);
    l->addWidget(chipScroll);
    m_count->setObjectName(QStringLiteral("alegeCount"));
    AppTheme::setRole(m_count, "secondaryText");
    l->addWidget(m_count);
    m_list->setObjectName(QStringLiteral("alegeList"));
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setIconSize(QSize(28, 28));
    m_list->setSpacing(3);
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &i) { choose(i.row()); });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) { choose(i.row()); });
    l->addWidget(m_list, 1);
    m_empty->setObjectName(QStringLiteral("alegeEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_empty, "emptyState");
    l->addWidget(m_empty, 1);
    m_stack->addWidget(spinnerPage(36));
    m_stack->addWidget(body);
    outer->addWidget(m_stack, 1);
    // With no data yet this sets the count to zero and hides the list, so the page is in order
    // before loadTask() fills it behind the spinner.
    _applyFilters();
    loadTask();
}

QCoro::Task<void> SelecteazaChestionarScreen::loadTask()
{
    m_stack->setCurrentIndex(0);
    auto request = LatestRequest::guard(this, &m_loads, Teste::chestionare(m_ctx),
                                        [](const ChestionareApiService &s) { return s.getBiblioteca(); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_all.clear();
    if (r->ok()) {
        for (const Chestionar &c : *r->value) {
            // A questionnaire without questions cannot be launched from here: one with nrIntrebari
            // at 0 is left out and does not add its discipline to the chips either.
            if (c.nrIntrebari > 0)
                m_all.push_back(c);
        }
    }
    // The chips and the list both derive from m_all, so both are renewed before the page is shown.
    rebuildChips();
    _applyFilters();
    m_stack->setCurrentIndex(1);
}

// Taken from all questionnaires and not from those shown, so the other disciplines stay on offer
// while a filter is set.
QStringList SelecteazaChestionarScreen::chips() const { return TL::disciplineUnice(m_all); }

void SelecteazaChestionarScreen::rebuildChips()
{
    // takeAt() hands over the layout item but not the widget in it, so both are deleted. The
    // stretch at the end has no widget, and deleting null does nothing.
    while (QLayoutItem *it = m_chips->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const auto add = [this](const QString &label, const std::optional<QString> &d, bool selected) {
        auto *chip = new ChoiceChip(label, AppTheme::purple, selected);
        chip->setObjectName(d ? QStringLiteral("alegeChip_") + *d : QStringLiteral("alegeChipToate"));
        connect(chip, &QPushButton::clicked, this, [this, d] { tapDisciplina(d); });
        m_chips->addWidget(chip);
    };
    // The first chip stands for no filter: it carries an empty value and is selected while m_disc
    // is unset.
    add(QStringLiteral("Toate"), std::nullopt, !m_disc);
    for (const QString &d : chips())
        add(d, d, m_disc == d);
    m_chips->addStretch();
}

// Goes through the field, whose textChanged signal runs the filters. Setting the text it already
// has sends no signal and changes nothing.
void SelecteazaChestionarScreen::setSearch(const QString &text) { m_search->setText(text); }

// A second tap on the chosen chip clears the filter: with "Fizica" set, tapping "Fizica" or
// "Toate" leaves none, while tapping "Chimie" switches to it. m_disc is set first because both
// calls below read it.
void SelecteazaChestionarScreen::tapDisciplina(const std::optional<QString> &d)
{
    m_disc = (!d || m_disc == d) ? std::nullopt : d;
    rebuildChips();
    _applyFilters();
}

// m_shown holds positions in m_all, not copies. If 1 and 4 pass the filter, row 1 of the list
// stands for m_all[4]. After any change to m_all this must run before choose() does, or the
// positions point at the wrong entries.
void SelecteazaChestionarScreen::_applyFilters()
{
    m_shown = TL::filtreazaChestionare(m_all, m_search->text(), m_disc);
    m_model->clear();
    for (int i : m_shown) {
        const Chestionar &c = m_all[i];
        auto *item = new QStandardItem(Icons::icon(QStringLiteral("lansQuiz"), AppTheme::purple, 28),
                                       c.titlu + QStringLiteral("\n") + c.disciplina + QStringLiteral(" • ")
                                           + FormatRo::count(c.nrIntrebari, QStringLiteral("întrebare"), QStringLiteral("întrebări"))
                                           + QStringLiteral(" • ") + TL::fmtDate(c.creatLa));
        m_model->appendRow(item);
    }
    m_count->setText(FormatRo::count(m_shown.size(), QStringLiteral("chestionar disponibil"),
                                     QStringLiteral("chestionare disponibile")));
    // The list and the empty notice take turns in the same space: exactly one of them is visible.
    m_list->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

// Translates the row through m_shown and closes the picker with the questionnaire as a map, which
// the form's callback turns back with fromMap(). An invalid model index has row -1 and is ignored.
void SelecteazaChestionarScreen::choose(int shownRow)
{
    if (shownRow < 0 || shownRow >= m_shown.size())
        return;
    Router::instance()->popWith(toMap(m_all[m_shown[shownRow]]));
}
