// The timetable screen. A load asks the timetable, then the subject list;
// the tab bar lives as long as the screen, so the chosen day survives every
// reload. Loads are not queued: the reload action is off while one runs.
#include "modules/condica/screens/condica_orar_screen.h"

#include "core/clock.h"
#include "core/session/app_context.h"
#include "documents/document_output.h"
#include "modules/condica/condica_orar_pdf.h"
#include "modules/condica/screens/condica_common.h"
#include "modules/condica/screens/slot_form.h"
#include "platform/desktop.h"
#include "ui/shown_request.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"
#include "ui/widgets/page_column.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Downloads, else the documents folder when Downloads cannot be had.
QString folderOrar()
{
    // mkpath also succeeds when the folder is already there, so the test both creates the folder
    // and proves it can be had. When neither folder works, the throw ends up in exportTask's
    // catch, which shows the text in the message bar.
    const QString down = StandardFolders::downloads();
    if (!down.isEmpty() && QDir().mkpath(down))
        return down;
    const QString docs = StandardFolders::documents();
    if (docs.isEmpty() || !QDir().mkpath(docs))
        throw std::runtime_error("nu există un dosar pentru fișier.");
    return docs;
}
} // namespace

// Builds the widgets once; later loads only replace the day pages, the labels and the visibility.
// The widget pointers have no default in the class, so each must be set before showState runs,
// which is why the first load is the last thing started here.
CondicaOrarScreen::CondicaOrarScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_tabs(new QTabBar)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("condicaOrar"));
    auto *outer = pageColumn(this);

    // The screen's own title bar: the day tabs hang under it.
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("appBar"));
    auto *bl = Layouts::vbox(bar, {0, 0, 0, 0}, 0);
    auto *row = Layouts::hbox(nullptr, {8, 8, 12, 8});
    QToolButton *back = appBarButton(QStringLiteral("back"), QStringLiteral("Înapoi"), QStringLiteral("orarInapoi"));
    connect(back, &QToolButton::clicked, this, &CondicaUi::inapoi);
    row->addWidget(back);
    QLabel *title = plainLabel(QStringLiteral("Orar clasă (condică)"), QString(), QStringLiteral("orarTitlu"));
    title->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    row->addWidget(title, 1);
    m_pdf = appBarButton(QStringLiteral("pdf"), QStringLiteral("Exportă PDF orar"), QStringLiteral("orarPdf"));
    connect(m_pdf, &QToolButton::clicked, this, [this] { _exportaPdf(); });
    row->addWidget(m_pdf);
    m_reload = appBarButton(QStringLiteral("condicaRefresh"), QStringLiteral("Reîncarcă"), QStringLiteral("orarReincarca"));
    connect(m_reload, &QToolButton::clicked, this, [this] { _incarca(); });
    row->addWidget(m_reload);
    bl->addLayout(row);
    m_tabs->setObjectName(QStringLiteral("orarZile"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setUsesScrollButtons(true);
    // Tabs follow the order of zile(), and build() adds the pages in the same order, so one index
    // stands for a day in the tabs, the pages and the list.
    for (const CondicaOrarZile::Eticheta &z : CondicaOrarZile::zile())
        m_tabs->addTab(z.label);
    bl->addWidget(m_tabs);
    outer->addWidget(bar);

    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {0, 0, 0, 0}, 0);
    m_band = plainLabel(QString(), QString(), QStringLiteral("orarClasa"));
    m_band->setStyleSheet(AppTheme::css(QStringLiteral(
        "QLabel#orarClasa { background: {primaryTint}; color: {primaryDark}; font-weight: bold; padding: 8px 16px; }")));
    cl->addWidget(m_band);
    m_days = new QStackedWidget;
    m_days->setObjectName(QStringLiteral("orarPagini"));
    cl->addWidget(m_days, 1);
    m_status = new StatusView(content);
    m_status->setObjectName(QStringLiteral("orarStatus"));
    connect(m_status, &StatusView::retryRequested, this, [this] { _incarca(); });
    outer->addWidget(m_status, 1);
    outer->addWidget(m_bar);
    // The link goes one way: a tab change turns the page, but clearing or refilling the pages
    // leaves the tab alone.
    connect(m_tabs, &QTabBar::currentChanged, m_days, &QStackedWidget::setCurrentIndex);

    m_fab = CondicaUi::butonPlutitor(this, QStringLiteral("condicaPlus"), QStringLiteral("Adaugă oră"), QStringLiteral("orarAdauga"));
    connect(m_fab, &QPushButton::clicked, this, [this] { _deschideFormular(std::nullopt, ziuaCurenta()); });

    // Swiping between days is the tab bar here: Ctrl+Tab and Ctrl+Shift+Tab.
    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this, [this] { moveTab(1); });
    // Qt usually reports Shift+Tab as Key_Backtab, though it can arrive as Key_Tab with Shift
    // held; both are bound so that going back works either way.
    auto *prev = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    prev->setContext(Qt::WidgetWithChildrenShortcut);
    connect(prev, &QShortcut::activated, this, [this] { moveTab(-1); });
    auto *prev2 = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    prev2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(prev2, &QShortcut::activated, this, [this] { moveTab(-1); });

    _incarca();
}

QString CondicaOrarScreen::ziuaCurenta() const
{
    return CondicaOrarZile::zile().value(std::max(0, m_tabs->currentIndex())).key;
}

void CondicaOrarScreen::moveTab(int step)
{
    // showState hides the tabs during a load and after a failure, so the shortcuts do nothing
    // then.
    if (!m_tabs->isVisible())
        return;
    const int n = m_tabs->count();
    // Adding n keeps the sum from going negative before the remainder. With five tabs, one step
    // back from 0 is (0 - 1 + 5) % 5 = 4, and one step on from 4 is 10 % 5 = 0.
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + n) % n);
}

void CondicaOrarScreen::keyPressEvent(QKeyEvent *e)
{
    // F5 is the pull-down of a day's list.
    if (e->key() == Qt::Key_F5) {
        if (!m_loading)
            _incarca();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CondicaOrarScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeFab();
}

void CondicaOrarScreen::placeFab() { CondicaUi::aseazaPlutitor(m_fab, this, m_bar); }

// Turns m_loading, m_error and m_orar into what is seen, so it must follow any change to them.
// During a reload m_orar still holds the old timetable; the PDF button depends on loaded as well,
// and so goes away with the tabs and the floating button.
void CondicaOrarScreen::showState()
{
    const bool loaded = !m_loading && !m_error;
    m_reload->setEnabled(!m_loading);
    m_pdf->setVisible(loaded && m_orar && m_orar->total > 0);
    m_tabs->setVisible(loaded);
    m_fab->setVisible(loaded);
    if (m_loading)
        m_status->showLoading();
    else if (m_error)
        m_status->showError(*m_error);
    else
        m_status->showContent();
    placeFab();
}

// Starts the load and returns without waiting for the answer. A QCoro task runs as soon as it is
// called and goes on after its handle is dropped.
void CondicaOrarScreen::_incarca() { loadTask(); }

// Shows the loading state, asks, and then either keeps the error or replaces timetable and
// subjects together. After a failed reload the former m_orar and m_discipline stay in place behind
// the error.
QCoro::Task<void> CondicaOrarScreen::loadTask()
{
    m_loading = true;
    m_error.reset();
    showState();
    auto request = LatestRequest::guard(this, &m_loads, TeacherNav::api(m_ctx),
                                        [](const CadreApiService &s) -> QCoro::Task<std::pair<CondicaOrar, QList<DisciplinaOrar>>> {
                                            auto lista = s.getCondicaOrar();
                                            const json::object data = co_await std::move(lista);
                                            CondicaOrar orar = CondicaOrar::fromJson(data);
                                            // A failed subject list is silent: the form says the class has none.
                                            QList<DisciplinaOrar> discipline;
                                            // Only this second request has its own catch. An error
                                            // from the timetable request leaves the lambda and
                                            // fails the whole load.
                                            try {
                                                auto d = s.getCondicaOrarDiscipline();
                                                const json::array rows = co_await std::move(d);
                                                for (const json::value &v : rows)
                                                    discipline.append(DisciplinaOrar::fromJson(v.as_object()));
                                            } catch (...) {
                                                // Rows are added one at a time, so a third row that
                                                // is not an object throws with two already in the
                                                // list. Clearing keeps it all or nothing.
                                                discipline.clear();
                                            }
                                            co_return std::pair{std::move(orar), std::move(discipline)};
                                        });
    const auto r = co_await std::move(request);
    // An empty result means the answer is no longer wanted, perhaps because the screen is gone, so
    // no member may be touched.
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_error = r->failure;
        showState();
        co_return;
    }
    m_orar = r->value->first;
    m_discipline = r->value->second;
    // The pages must be filled before showState brings the content back into view.
    build();
    showState();
}

// Needs m_orar to be set. Rebuilds the pages of all days from it, while the tabs stay and only
// change their text.
void CondicaOrarScreen::build()
{
    const QString clasa = m_orar->numeClasa.value_or(QString());
    m_band->setText(QStringLiteral("Clasa: ") + clasa);
    m_band->setVisible(!clasa.isEmpty());
    const int keep = std::max(0, m_tabs->currentIndex());
    // Each removal moves the others down, so the first page is taken until none is left.
    // removeWidget does not delete; deleteLater waits for the event loop, so a page is not
    // destroyed under a button handler of its own that is still running.
    while (m_days->count() > 0) {
        QWidget *w = m_days->widget(0);
        m_days->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    const QList<CondicaOrarZile::Eticheta> &zile = CondicaOrarZile::zile();
    for (int i = 0; i < zile.size(); ++i) {
        m_tabs->setTabText(i, QStringLiteral("%1 (%2)").arg(zile.at(i).label).arg(m_orar->zi(zile.at(i).key).size()));
        m_days->addWidget(dayPage(zile.at(i).key));
    }
    m_tabs->setCurrentIndex(keep);
    // The tab usually has this index already and then sends no signal, so the page must be set
    // directly. With tab 2 chosen, the refilled stack would otherwise stay on its first page.
    m_days->setCurrentIndex(keep);
}

// Gives either a notice with a button for the first slot or a scrolling list of cards. The page is
// handed over without a parent; build() puts it in the stack, which takes it over.
QWidget *CondicaOrarScreen::dayPage(const QString &key)
{
    const QList<CondicaSlot> sloturi = m_orar->zi(key);
    if (sloturi.isEmpty()) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("orarZiGoala"));
        auto *l = new QVBoxLayout(page);
        l->addStretch();
        auto *icon = Icons::label(QStringLiteral("calendar"), AppTheme::textHint, 56);
        l->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel *t = plainLabel(QStringLiteral("Nicio oră adăugată pentru ") + CondicaOrarZile::eticheta(key) + u'.',
                               QString(), QStringLiteral("orarGolText"));
        AppTheme::setRole(t, "emptyStateLarge");
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        l->addWidget(t);
        auto *first = new QPushButton(Icons::icon(QStringLiteral("condicaPlus"), AppTheme::primary),
                                      QStringLiteral("Adaugă prima oră"));
        first->setObjectName(QStringLiteral("orarPrimaOra"));
        AppTheme::setRole(first, "text");
        connect(first, &QPushButton::clicked, this, [this, key] { _deschideFormular(std::nullopt, key); });
        l->addWidget(first, 0, Qt::AlignHCenter);
        l->addStretch();
        return page;
    }
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("orarZi"));
    AppTheme::setRole(scroll, "transparent");
    auto *list = new QWidget;
    auto *l = new QVBoxLayout(list);
    l->setContentsMargins(16, 12, 16, 84); // room for the floating button under the last card
    l->setSpacing(8);
    for (const CondicaSlot &s : sloturi)
        l->addWidget(slotCard(s, key));
    l->addStretch();
    scroll->setWidget(list);
    return scroll;
}

QWidget *CondicaOrarScreen::slotCard(const CondicaSlot &s, const QString &ziua)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("orarCard"));
    AppTheme::setRole(card, "card");
    auto *l = Layouts::hbox(card, {14, 10, 8, 10}, 12);
    QLabel *badge = plainLabel(CondicaOrarForm::badge(s), QString(), QStringLiteral("orarOra"));
    // The radius of 20 in the style below is half of this size, which makes the badge a circle;
    // change them together.
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(AppTheme::css(QStringLiteral(
        "QLabel#orarOra { background: {primary}; color: white; border-radius: 20px; font-weight: bold; font-size: 12pt; }")));
    l->addWidget(badge, 0, Qt::AlignTop);
    auto *text = Layouts::vbox(nullptr, 2);
    QLabel *titlu = plainLabel(s.disciplina.value_or(QStringLiteral("(disciplină necunoscută)")), QString(),
                               QStringLiteral("orarDisciplina"));
    AppTheme::setRole(titlu, "itemTitle");
    titlu->setWordWrap(true);
    text->addWidget(titlu);
    text->addWidget(plainLabel(s.oraStart + QStringLiteral(" – ") + s.oraStop, QString(), QStringLiteral("orarInterval")));
    // A missing name and an empty one are treated alike: neither gets a line. Only past this test
    // is the optional read directly.
    if (!s.numeProfesor.value_or(QString()).isEmpty()) {
        QLabel *prof = plainLabel(*s.numeProfesor, QString(), QStringLiteral("orarProfesor"));
        AppTheme::setRole(prof, "secondaryText");
        text->addWidget(prof);
    }
    if (!s.grupa.value_or(QString()).isEmpty()) {
        QLabel *g = plainLabel(QStringLiteral("Grupa: ") + *s.grupa,
                               AppTheme::css(QStringLiteral("font-style: italic; color: {textSecondary};")),
                               QStringLiteral("orarGrupa"));
        text->addWidget(g);
    }
    if (!s.participareObligatorie) {
        QLabel *tag = plainLabel(QStringLiteral("participare opțională"), QString(), QStringLiteral("orarOptional"));
        tag->setStyleSheet(AppTheme::css(QStringLiteral("QLabel#orarOptional { background: {warningTint}; color: {warningDark}; border: 1px solid {warningSoft}; "
                                                        "border-radius: 4px; padding: 1px 6px; font-size: 9pt; }")));
        text->addWidget(tag, 0, Qt::AlignLeft);
    }
    l->addLayout(text, 1);
    QToolButton *edit = CondicaUi::butonIcon(QStringLiteral("condicaEdit"), AppTheme::primary,
                                             QStringLiteral("Editează"), QStringLiteral("orarEditeaza"));
    // The slot is copied into the handler: s refers to an item of dayPage's local list, which is
    // gone by the time of a click.
    connect(edit, &QToolButton::clicked, this, [this, s, ziua] { _deschideFormular(s, ziua); });
    QToolButton *del = CondicaUi::butonIcon(QStringLiteral("close"), AppTheme::error, QStringLiteral("Șterge"),
                                            QStringLiteral("orarSterge"));
    connect(del, &QToolButton::clicked, this, [this, s] { _confirmaStergere(s); });
    l->addWidget(edit, 0, Qt::AlignVCenter);
    l->addWidget(del, 0, Qt::AlignVCenter);
    return card;
}

SlotForm *CondicaOrarScreen::_deschideFormular(const std::optional<CondicaSlot> &existing, const std::optional<QString> &ziuaInitiala)
{
    // A slot is edited from its day's page: that day stands in for a day of
    // its own that is none of the five.
    const QString ziua = ziuaInitiala ? *ziuaInitiala : (existing ? existing->ziua : QStringLiteral("luni"));
    // The save callback has to be passed before the form exists, so it holds this shared slot,
    // filled just after construction. The QPointer turns null if the form is deleted, and the
    // callback then skips the close.
    auto made = std::make_shared<QPointer<SlotForm>>();
    auto *form = new SlotForm(
        m_ctx, existing, ziua, m_discipline,
        [this, made] {
            m_bar->showSuccess(QStringLiteral("Oră salvată"), 4000);
            if (*made)
                (*made)->close();
            _incarca();
        },
        this);
    *made = form;
    // Closing deletes the form, and open() returns without waiting for an answer. The returned
    // pointer is therefore good only until the close, while m_form, a QPointer, becomes null once
    // the form is gone.
    form->setAttribute(Qt::WA_DeleteOnClose);
    m_form = form;
    form->open();
    return form;
}

void CondicaOrarScreen::_confirmaStergere(const CondicaSlot &slot)
{
    // Only the id is kept: the slot reference may not last until the dialog is answered. The
    // screen may not either, hence the QPointer in the handler.
    const qint64 id = slot.id;
    Dialogs::ask(this, QStringLiteral("stergeOra"), QStringLiteral("Ștergeți ora?"), CondicaOrarForm::liniaStergere(slot),
                 QStringLiteral("Șterge"), true, [self = QPointer<CondicaOrarScreen>(this), id] {
                     if (self)
                         self->deleteTask(id);
                 });
}

// The guard gets no generation counter here, so a reload started meanwhile does not discard the
// answer.
QCoro::Task<void> CondicaOrarScreen::deleteTask(qint64 id)
{
    auto request =
        ShownRequest::value(LatestRequest::guard(this, nullptr, TeacherNav::api(m_ctx),
                                                 [id](const CadreApiService &s) { return s.stergeCondicaOrarSlot(id); }),
                            m_bar);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_bar->showSuccess(QStringLiteral("Oră ștearsă"), 4000);
    // The card is not taken out by hand: a fresh load brings the list, the tab counts and the
    // total into line with the server.
    _incarca();
}

void CondicaOrarScreen::_exportaPdf()
{
    // These tests let exportTask read m_orar without checking it. exportTask raises m_exporting
    // before it first waits, so a second click is turned away here.
    if (!m_orar || m_orar->total <= 0 || m_exporting)
        return;
    exportTask();
}

QCoro::Task<void> CondicaOrarScreen::exportTask()
{
    m_exporting = true;
    m_pdf->setEnabled(false);
    const CondicaOrar orar = *m_orar;
    // The wait below may outlast the screen. From there on members are reached only after testing
    // self: in the callback, in the catch and at the end.
    const QPointer<CondicaOrarScreen> self(this);
    try {
        const QByteArray bytes = CondicaOrarPdf::genereaza(orar, Clock::today());
        const QString folder = folderOrar();
        const QString name = CondicaOrarPdf::numeFisier(orar.numeClasa);
        // What opening reports is not shown: the green line already says where the file is.
        auto task = DocumentOutput::scrieSiDeschide(bytes, folder, name, this, {}, [self](const QString &path) {
            if (self) {
                self->m_lastFile = path;
                self->m_bar->showSuccess(QStringLiteral("Salvat: ") + path);
            }
        });
        co_await std::move(task);
    } catch (const std::exception &e) {
        if (self)
            m_bar->showError(QStringLiteral("Eroare la generarea PDF: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    m_exporting = false;
    m_pdf->setEnabled(true);
}
