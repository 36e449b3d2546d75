// The topic form. Its checks run before anything is sent, in a fixed order;
// the server's refusal (also one sent with status 200) keeps the form open.
#include "modules/forum/screens/forum_creare_tema_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/forum/screens/forum_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/screen_frame.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds the new-topic form and runs its two asynchronous jobs, loading the choices and creating
// the topic. The constructor lays out the widgets and starts loadTask, which fills the class and
// category boxes and shows the form through m_status. A click on the button starts saveTask, which
// checks the input, asks for confirmation and sends the request. Both jobs touch the screen again
// only after a non-empty answer. The class box and m_clase must stay in the same order, since the
// chosen index is used to look up the class.
QLabel *caption(const QString &icon, const QString &text, QWidget *holder, QVBoxLayout *l)
{
    auto *row = Layouts::hbox(nullptr, 6);
    auto *ic = Icons::label(icon, AppTheme::primary, 18);
    row->addWidget(ic);
    QLabel *t = plainLabel(text);
    AppTheme::setRole(t, "fieldLabel");
    row->addWidget(t, 1);
    l->addLayout(row);
    Q_UNUSED(holder);
    return t;
}
} // namespace

// Only the bar, the messages and m_status go straight into the outer layout; the form is handed to
// m_status, so loading and errors can take its place.
ForumCreareTemaScreen::ForumCreareTemaScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("forumCreareTema"));
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Temă nouă")));
    outer->addWidget(m_bar);

    auto *formHost = new QWidget;
    auto *frame = new ScreenFrame(nullptr, true, 720);
    auto *hl = Layouts::vbox(formHost, {0, 0, 0, 0});
    hl->addWidget(frame);
    QVBoxLayout *l = frame->body();
    l->setSpacing(10);

    auto *note = new QFrame;
    note->setObjectName(QStringLiteral("forumNotaPermanenta"));
    note->setStyleSheet(AppTheme::css(QStringLiteral(
        "QFrame#forumNotaPermanenta { background: {amberTint}; border: 1px solid {amberLight}; border-radius: 8px; }")));
    auto *nl = new QHBoxLayout(note);
    auto *ni = Icons::label(QStringLiteral("info"), AppTheme::warningDark, 20);
    nl->addWidget(ni, 0, Qt::AlignTop);
    QLabel *nt = plainLabel(QStringLiteral("Tema va fi permanentă — nu va putea fi ștearsă sau modificată după ce primește răspunsuri."));
    nt->setWordWrap(true);
    nl->addWidget(nt, 1);
    l->addWidget(note);

    caption(QStringLiteral("school"), QStringLiteral("Clasa *"), this, l);
    m_clasa = new QComboBox;
    m_clasa->setObjectName(QStringLiteral("forumClasa"));
    l->addWidget(m_clasa);
    caption(QStringLiteral("apps"), QStringLiteral("Categorie"), this, l);
    m_categorie = new QComboBox;
    m_categorie->setObjectName(QStringLiteral("forumCategorie"));
    l->addWidget(m_categorie);
    caption(QStringLiteral("document"), QStringLiteral("Titlu *"), this, l);
    m_titlu = new QLineEdit;
    m_titlu->setObjectName(QStringLiteral("forumTitlu"));
    // The limit and the counter both work on the raw text in UTF-16 units, so leading and trailing
    // blanks count here although saveTask trims them off.
    m_titlu->setMaxLength(300);
    l->addWidget(m_titlu);
    m_counter = plainLabel(QStringLiteral("0/300"), AppTheme::css(QStringLiteral("color: {textSecondary};")),
                           QStringLiteral("forumTitluCounter"));
    m_counter->setAlignment(Qt::AlignRight);
    l->addWidget(m_counter);
    connect(m_titlu, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_counter->setText(QStringLiteral("%1/300").arg(t.size())); });
    caption(QStringLiteral("mail"), QStringLiteral("Conținut *"), this, l);
    m_continut = new QPlainTextEdit;
    m_continut->setObjectName(QStringLiteral("forumContinut"));
    const int line = m_continut->fontMetrics().lineSpacing();
    m_continut->setFixedHeight(4 * line + 16);
    // Four lines at first, growing with the text up to eight.
    connect(m_continut, &QPlainTextEdit::textChanged, this, [this, line] {
        // The layout of a QPlainTextEdit reports its document height in lines, not pixels, so the
        // value can be limited to 4..8 directly. With a line spacing of 17, six lines give 6 * 17
        // + 16 = 118 pixels.
        const int lines = std::clamp(int(m_continut->document()->size().height()), 4, 8);
        m_continut->setFixedHeight(lines * line + 16);
    });
    l->addWidget(m_continut);
    m_deschide = new QPushButton(Icons::icon(QStringLiteral("send"), Qt::white), QStringLiteral("Deschide tema"));
    m_deschide->setObjectName(QStringLiteral("forumDeschideTema"));
    AppTheme::setRole(m_deschide, "primary");
    m_deschide->setMinimumHeight(44);
    l->addWidget(m_deschide);
    connect(m_deschide, &QPushButton::clicked, this, [this] { _salveaza(); });
    QLabel *hint = plainLabel(QStringLiteral("Toți elevii clasei vor fi adăugați automat ca participanți.\n"
                                             "Puteți exclude anumiți elevi după creare."),
                              AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                              QStringLiteral("forumNotaParticipanti"));
    hint->setAlignment(Qt::AlignCenter);
    l->addWidget(hint);
    l->addStretch();

    m_status = new StatusView(formHost);
    m_status->setObjectName(QStringLiteral("forumCreareStatus"));
    connect(m_status, &StatusView::retryRequested, this, [this] { _loadData(); });
    outer->addWidget(m_status, 1);
    // Each call links one pair, so the calls must follow the chain from the class box to the
    // button.
    setTabOrder(m_clasa, m_categorie);
    setTabOrder(m_categorie, m_titlu);
    setTabOrder(m_titlu, m_continut);
    setTabOrder(m_continut, m_deschide);
    // Comes last because loadTask runs at once up to its first wait and already uses m_status.
    _loadData();
}

// Fetches categories and classes together and applies them only when both have arrived, so the
// form never shows one list without the other. Also run again when the status view asks for a
// retry.
QCoro::Task<void> ForumCreareTemaScreen::loadTask()
{
    m_loading = true;
    m_status->showLoading();
    auto forum = Forum::api(m_ctx);
    auto cadre = TeacherNav::api(m_ctx);
    auto request = LatestRequest::guard(
        this, &m_loads, forum, [cadre](const ForumApiService &s) -> QCoro::Task<std::pair<QList<ForumCategorie>, QList<ClassRoom>>> {
            // Checked inside the task because the class request below dereferences cadre.
            if (!cadre)
                throw ApiException(LatestRequest::noSessionText);
            // Both tasks are created before either is awaited, so the requests overlap instead of
            // running one after the other.
            auto catTask = s.getCategorii();
            auto claseTask = cadre->getClasses();
            QList<ForumCategorie> c = co_await std::move(catTask);
            QList<ClassRoom> k = co_await std::move(claseTask);
            co_return std::make_pair(std::move(c), std::move(k));
        });
    auto r = co_await std::move(request);
    // An empty answer leaves m_loading, the lists and the status as they are.
    if (!r)
        co_return;
    m_loading = false;
    if (!r->ok()) {
        m_status->showError(QStringLiteral("Nu s-au putut încărca datele. Verificați conexiunea la internet."));
        co_return;
    }
    m_categorii = std::move(r->value->first);
    m_clase = std::move(r->value->second);
    m_clasa->clear();
    for (const ClassRoom &c : m_clase)
        m_clasa->addItem(c.numeClasa);
    // QComboBox selects the first item added to an empty box. Clearing that makes the teacher pick
    // a class, and saveTask refuses index -1.
    m_clasa->setCurrentIndex(-1);
    m_clasa->setPlaceholderText(QStringLiteral("Alegeți clasa"));
    m_categorie->clear();
    // The id travels as item data, so saveTask can read it without going back to m_categorii.
    for (const ForumCategorie &c : m_categorii)
        m_categorie->addItem(c.denumire, QVariant::fromValue<qint64>(c.id));
    // Unlike the class, the category starts on its first entry; with no categories nothing is
    // selected.
    m_categorie->setCurrentIndex(m_categorii.isEmpty() ? -1 : 0);
    m_status->showContent();
}

// Keeps the flag and the button in step: while saving, the button is disabled, changes its text
// and loses its icon.
void ForumCreareTemaScreen::setSaving(bool saving)
{
    m_saving = saving;
    m_deschide->setEnabled(!saving);
    m_deschide->setText(saving ? QStringLiteral("Se creează...") : QStringLiteral("Deschide tema"));
    m_deschide->setIcon(saving ? QIcon() : Icons::icon(QStringLiteral("send"), Qt::white));
}

// Each failed check shows its own warning and returns before m_saving is set, so the form can be
// corrected and sent again.
QCoro::Task<void> ForumCreareTemaScreen::saveTask()
{
    if (m_saving)
        co_return;
    const int ci = m_clasa->currentIndex();
    // The upper bound protects the lookup in m_clase below.
    if (ci < 0 || ci >= m_clase.size()) {
        m_bar->showWarning(QStringLiteral("Selectați clasa"), 4000);
        co_return;
    }
    // Title and content are trimmed before the test, so blanks alone count as empty, and the
    // trimmed text is what gets sent.
    const QString titlu = m_titlu->text().trimmed();
    if (titlu.isEmpty()) {
        m_bar->showWarning(QStringLiteral("Introduceți titlul"), 4000);
        co_return;
    }
    const QString continut = m_continut->toPlainText().trimmed();
    if (continut.isEmpty()) {
        m_bar->showWarning(QStringLiteral("Introduceți conținutul"), 4000);
        co_return;
    }
    // A copy, because the request needs the class later and a new load would replace m_clase.
    const ClassRoom clasa = m_clase[ci];
    const QString text = QStringLiteral("Creați tema \"") + titlu + QStringLiteral("\" pentru ")
                         + FormatRo::withClasa(QStringLiteral("clasa"), clasa.numeClasa)
                         + QStringLiteral("?\n\nTema nu va putea fi ștearsă sau modificată după răspunsuri.");
    if (!Dialogs::confirm(this, QStringLiteral("Confirmare creare temă"), text, QStringLiteral("Creează"), QStringLiteral("Anulează")))
        co_return;
    // 0 stands for no category, as when the server listed none.
    const qint64 idCategorie = m_categorie->currentIndex() >= 0 ? m_categorie->currentData().toLongLong() : 0;
    setSaving(true);
    auto request = LatestRequest::guard(this, nullptr, Forum::api(m_ctx), [clasa, idCategorie, titlu, continut](const ForumApiService &s) {
        // Content comes early in the arguments and the title last; both are text, so swapping them
        // would still compile. A missing anull or idUnitSc is sent as 0.
        return s.creareTema(clasa.anull.value_or(0), continut, idCategorie, clasa.idClase, clasa.idUnitSc.value_or(0), titlu);
    });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    // Done before the outcome is looked at, so after a refusal the button works again and the
    // typed text is still there.
    setSaving(false);
    if (!r->ok()) {
        m_bar->showError(QStringLiteral("Eroare: ") + r->failure);
        co_return;
    }
    // Emitted before the pop, while this screen is still the current one, so the topic list hears
    // of the new topic first.
    Q_EMIT temaCreata(r->value->mesaj);
    // If another screen has come to the front during the request, a pop would close that one
    // instead.
    if (Router *router = Router::instance(); router && router->currentScreen() == this)
        router->pop();
}
