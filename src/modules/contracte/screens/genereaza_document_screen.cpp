/*
 * Turns one contract into a filled document through two steps on a single page: choosing a
 * template, then completing its placeholders. Loading fetches templates and clients; choosing a
 * card downloads that template, extracts its placeholders and builds one input per name, prefilled
 * from the contract and its clients. Generating substitutes the typed values, uploads the result
 * as a draft and leaves the screen if it is still on top. The steps share the chosen template, its
 * bytes and its fields, which the download replaces together. The three coroutines outlive their
 * callers, so they check a QPointer to the screen before touching members again after an await.
 */
#include "modules/contracte/screens/genereaza_document_screen.h"

#include "core/clock.h"
#include "core/net/api_errors.h"
#include "core/session/app_context.h"
#include "documents/docx/docx_placeholder_service.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_generare.h"
#include "modules/contracte/contracte_previzualizare.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace Contracte {

using namespace Generare;

namespace {
// Background of the chosen template card; the other cards are white.
const QColor kIndigoTint(0xE8, 0xEA, 0xF6);

// Builds a tinted banner with an icon and wrapping text. The style rule selects on the object
// name, so the frame's background does not spread to the icon or text inside it. The result has no
// parent yet and is owned once the caller adds it to a layout. Passing `label` hands back the text
// label for later updates, as the counter in step 2 does.
QFrame *note(const QString &name, const QColor &bg, const QString &icon, const QColor &fg, const QString &text, QLabel **label = nullptr)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    f->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border-radius:8px;}").arg(name, bg.name()));
    auto *l = new QHBoxLayout(f);
    auto *i = Icons::label(icon, fg, 20);
    l->addWidget(i, 0, Qt::AlignTop);
    auto *t = new Label(text);
    t->setObjectName(name + QStringLiteral("Text"));
    t->setWordWrap(true);
    l->addWidget(t, 1);
    if (label)
        *label = t;
    return f;
}

} // namespace

// Builds both steps at once and then starts loading. Page 0 of m_pages is the loading page and
// page 1 the scrollable body; inside the body, m_stepPages holds the steps at the same indexes
// goTo() uses. Changing the order of the addWidget calls would break those indexes.
GenereazaDocumentScreen::GenereazaDocumentScreen(AppContext &ctx, ContracteAdminService &admin, Contract contract, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_contract(std::move(contract))
    , m_bar(new MessageBar)
    , m_pages(new QStackedWidget)
    , m_stepPages(new QStackedWidget)
{
    setObjectName(QStringLiteral("genereazaDocumentScreen"));
    auto *l = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    auto *bar = new VelatroAppBar(ctx, QStringLiteral("Generează document din template"));
    AppTheme::setRole(bar, "indigoBar");
    l->addWidget(bar);
    l->addWidget(m_bar);
    l->addWidget(m_pages, 1);
    m_pages->addWidget(loadingPage());

    auto *scroll = Layouts::scrollArea();
    auto *body = new QWidget;
    auto *bl = Layouts::vbox(body, {24, 16, 24, 16});
    const QString titles[] = {QStringLiteral("Alege template"), QStringLiteral("Completează placeholderele")};
    auto *heads = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_head[i] = new Label;
        m_head[i]->setObjectName(QStringLiteral("genPas%1").arg(i));
        // The plain title is kept as a property because goTo() replaces the label's text with rich
        // text each time and needs the bare title to build it from.
        m_head[i]->setProperty("titlu", titles[i]);
        heads->addWidget(m_head[i]);
        if (i == 0) {
            auto *line = Layouts::divider();
            heads->addWidget(line, 1);
        }
    }
    bl->addLayout(heads);
    auto *s1 = new QWidget;
    m_step1 = Layouts::vbox(s1, {0, 8, 0, 8});
    auto *s2 = new QWidget;
    m_step2 = Layouts::vbox(s2, {0, 8, 0, 8});
    m_stepPages->addWidget(s1);
    m_stepPages->addWidget(s2);
    bl->addWidget(m_stepPages);

    m_spinner = new QProgressBar;
    m_spinner->setObjectName(QStringLiteral("genOcupat"));
    // An equal minimum and maximum puts the bar in its indeterminate mode, since no progress
    // figure is available here.
    m_spinner->setRange(0, 0);
    m_spinner->setMaximumWidth(200);
    m_spinner->hide();
    bl->addWidget(m_spinner);
    m_buttons1 = new QWidget;
    auto *b1 = Layouts::hbox(m_buttons1, {0, 0, 0, 0});
    m_continua = new QPushButton(QStringLiteral("Continuă"));
    m_continua->setObjectName(QStringLiteral("genContinua"));
    AppTheme::setRole(m_continua, "primary");
    b1->addWidget(m_continua);
    b1->addStretch(1);
    m_buttons2 = new QWidget;
    auto *b2 = Layouts::hbox(m_buttons2, {0, 0, 0, 0});
    m_genereazaBtn = new QPushButton(Icons::icon(QStringLiteral("document"), AppTheme::white),
                                     QStringLiteral("Generează și salvează"));
    m_genereazaBtn->setObjectName(QStringLiteral("genGenereaza"));
    AppTheme::setRole(m_genereazaBtn, "primary");
    m_inapoi = new QPushButton(QStringLiteral("Înapoi"));
    m_inapoi->setObjectName(QStringLiteral("genInapoi"));
    AppTheme::setRole(m_inapoi, "secondary");
    b2->addWidget(m_genereazaBtn);
    b2->addWidget(m_inapoi);
    b2->addStretch(1);
    bl->addWidget(m_buttons1);
    bl->addWidget(m_buttons2);
    bl->addStretch(1);
    scroll->setWidget(body);
    m_pages->addWidget(scroll);

    // "Continuă" reuses the downloaded file; "Înapoi" keeps every field.
    connect(m_continua, &QPushButton::clicked, this, [this] {
        // The step opens only after a finished download; a chosen template without its bytes has
        // no fields to show.
        if (m_chosen && m_file)
            goTo(1);
    });
    connect(m_inapoi, &QPushButton::clicked, this, [this] { goTo(0); });
    connect(m_genereazaBtn, &QPushButton::clicked, this, [this] {
        auto t = _genereaza();
        Q_UNUSED(t);
    });
    // Runs before loading so headings and buttons are already in place; the template list drawn
    // now is empty but stays hidden behind the loading page, and _incarca() draws it again.
    goTo(0);
    // Dropping the task object does not cancel the coroutine, which carries on from the event loop
    // once its replies arrive.
    auto t = _incarca();
    Q_UNUSED(t);
}

// Switches the visible step and redraws both headings. For step 1 the first heading reads "(✓)"
// and the second a bold "(2)"; for step 0 they read a bold "(1)" and a grey "(2)". Step 2's inputs
// are not rebuilt here, so moving back and forth loses nothing typed.
void GenereazaDocumentScreen::goTo(int step)
{
    m_step = step;
    for (int i = 0; i < 2; ++i) {
        const bool done = i == 0 && step == 1;
        const bool current = i == step;
        const QString mark = done ? QStringLiteral("✓") : QString::number(i + 1);
        m_head[i]->setText(QStringLiteral("<span style='color:%1;font-weight:bold'>(%2)</span> <span style='%3'>%4</span>")
                               .arg((current || done) ? AppTheme::indigo.name() : AppTheme::textHint.name(), mark,
                                    current ? QStringLiteral("font-weight:bold") : QString(),
                                    m_head[i]->property("titlu").toString()));
    }
    m_stepPages->setCurrentIndex(step);
    if (step == 0)
        _step1AlegeTemplate();
    // The busy state itself does not change; the call is repeated because which button row shows
    // also depends on m_step, which has just been set.
    setBusy(m_busy);
    // Once the step shows: the keyboard goes on in its first field.
    if (step == 1 && !m_fields.isEmpty())
        QTimer::singleShot(0, m_fields.value(m_placeholders.first()),
                           [e = QPointer<QLineEdit>(m_fields.value(m_placeholders.first()))] {
                               // The line edit may be deleted by a rebuild before the timer fires,
                               // hence the guarded pointer.
                               if (e)
                                   e->setFocus();
                           });
}

// Single place that decides what can be pressed. While busy, both button rows are hidden and the
// template cards disabled; otherwise only the current step's row shows. It must be called again
// after m_step, m_chosen or m_file changes.
void GenereazaDocumentScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setVisible(busy);
    m_buttons1->setVisible(!busy && m_step == 0);
    m_buttons2->setVisible(!busy && m_step == 1);
    m_continua->setEnabled(m_chosen.has_value() && m_file.has_value());
    for (QPushButton *card : m_stepPages->widget(0)->findChildren<QPushButton *>(QStringLiteral("genTemplateCard")))
        card->setEnabled(!busy);
}

// Creates both requests before awaiting either, and awaits both before filling any member. If one
// fails, the template list and both clients therefore stay empty, and the page still opens with
// the error in the bar and the notice about having no templates.
QCoro::Task<void> GenereazaDocumentScreen::_incarca()
{
    QPointer<GenereazaDocumentScreen> self = this;
    try {
        auto lt = TemplateUriService(m_admin).list();
        auto lc = ContracteService(m_admin).getClienti();
        const Listing<TemplatePersonal> templates = co_await std::move(lt);
        const Listing<Client> clienti = co_await std::move(lc);
        if (!self)
            co_return;
        // The library may hold other kinds of template; the ones of type "contract" are kept.
        for (const TemplatePersonal &t : templates.items)
            if (t.tip == QLatin1String("contract"))
                m_templates << t;
        // The first match wins for each role. The two tests are independent, so one record can
        // serve as both the client and the inspected person when the contract carries the same id
        // for both.
        for (const Client &c : clienti.items) {
            if (!m_client && c.id && *c.id == m_contract.clientId)
                m_client = c;
            if (!m_cadru && m_contract.cadruInspectatId && c.id && *c.id == *m_contract.cadruInspectatId)
                m_cadru = c;
        }
    } catch (const std::exception &e) {
        if (self)
            m_bar->show(MessageBar::Level::Info, QStringLiteral("Eroare: ") + errorMessage(e), 4000);
    }
    // Checked again because the catch block also falls through to here, possibly after the screen
    // has been destroyed.
    if (!self)
        co_return;
    m_loading = false;
    m_pages->setCurrentIndex(1);
    _step1AlegeTemplate();
    setBusy(false);
}

// Redraws the list from m_templates, m_chosen and m_busy instead of updating cards in place, so
// the highlight always follows the current choice. Safe to call repeatedly, as the previous cards
// are cleared first.
void GenereazaDocumentScreen::_step1AlegeTemplate()
{
    clearCards(m_step1);
    if (m_templates.isEmpty()) {
        m_step1->addWidget(note(QStringLiteral("genFaraTemplate"), AppTheme::warningTint, QStringLiteral("info"), AppTheme::warning,
                                QStringLiteral("Nu ai template-uri de tip „contract\" în bibliotecă. Mergi la „Biblioteca mea\" și "
                                               "încarcă unul .docx cu placeholdere {{...}}.")));
        return;
    }
    for (const TemplatePersonal &t : m_templates) {
        const bool shared = t.estePartajat();
        const bool chosen = m_chosen && m_chosen->id == t.id;
        auto *card = new QPushButton;
        card->setObjectName(QStringLiteral("genTemplateCard"));
        card->setProperty("templateId", t.id);
        card->setCheckable(true);
        card->setChecked(chosen);
        card->setEnabled(!m_busy);
        card->setMinimumHeight(64);
        card->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:8px;border-radius:8px;border:1px solid %1;background:%2;}")
                                .arg(chosen ? AppTheme::indigo.name() : AppTheme::divider.name(),
                                     chosen ? kIndigoTint.name() : AppTheme::white.name()));
        auto *l = new QHBoxLayout(card);
        auto *badge = new Label;
        badge->setPixmap(Icons::pixmap(shared ? QStringLiteral("school") : QStringLiteral("document"),
                                       shared ? AppTheme::amber : AppTheme::indigo, 28));
        l->addWidget(badge);
        auto *texts = new QVBoxLayout;
        auto *title = new Label(t.denumire);
        title->setObjectName(QStringLiteral("genTemplateTitlu"));
        title->setStyleSheet(QStringLiteral("font-weight:bold;background:transparent;border:none;"));
        // The fallbacks apply only when the optional is absent; a description that is present but
        // empty shows as an empty line.
        const QString sub = shared ? QStringLiteral("Partajat de ") + t.sursaDenumire.value_or(QStringLiteral("altă școală"))
                                   : t.descriere.value_or(QStringLiteral("Template propriu"));
        auto *subtitle = new Label(sub);
        subtitle->setStyleSheet(QStringLiteral("background:transparent;border:none;"));
        AppTheme::setRole(subtitle, "secondaryText");
        texts->addWidget(title);
        texts->addWidget(subtitle);
        l->addLayout(texts, 1);
        if (chosen) {
            auto *check = Icons::label(QStringLiteral("check"), AppTheme::indigo, 22);
            l->addWidget(check);
        }
        connect(card, &QPushButton::clicked, this, [this, t] {
            if (m_busy)
                return;
            auto task = _selecteazaTemplate(t);
            Q_UNUSED(task);
        });
        m_step1->addWidget(card);
    }
}

// Downloads the template and prepares step 2. The parameter is taken by value so the coroutine
// owns its copy even after the clicked card, whose lambda held the original, is removed. Choosing
// the same template again also downloads it afresh and discards what was typed.
QCoro::Task<void> GenereazaDocumentScreen::_selecteazaTemplate(TemplatePersonal t)
{
    QPointer<GenereazaDocumentScreen> self = this;
    // A new choice never keeps an earlier template's file or fields.
    m_chosen = t;
    m_file.reset();
    m_placeholders.clear();
    m_hints.clear();
    m_fields.clear();
    setBusy(true);
    _step1AlegeTemplate();
    QString failure;
    try {
        auto dl = TemplateUriService(m_admin).download(t.id);
        const std::optional<QByteArray> bytes = co_await std::move(dl);
        if (!self)
            co_return;
        if (!bytes) {
            failure = QStringLiteral("Nu s-a putut descărca template-ul");
        } else {
            // Both extractions finish before any member is assigned, so a document that cannot be
            // parsed leaves no half-filled state behind.
            const QStringList names = DocxPlaceholderService::extractPlaceholders(*bytes);
            const QList<PlaceholderContexts> contexts = DocxPlaceholderService::extractPlaceholdersWithContext(*bytes);
            m_file = *bytes;
            m_placeholders = names;
            // Only the first context of a placeholder is used as its hint, and names without
            // context get none.
            for (const PlaceholderContexts &c : contexts)
                if (!c.contexts.isEmpty())
                    m_hints.insert(c.name, c.contexts.first());
        }
    } catch (const DocxError &e) {
        failure = QStringLiteral("Eroare la procesare DOCX: ") + e.text();
    } catch (const std::exception &e) {
        failure = QStringLiteral("Nu s-a putut descărca template-ul: ") + errorMessage(e);
    }
    if (!self)
        co_return;
    // Drops the choice as well, so no card stays highlighted and "Continuă" stays disabled until
    // another download succeeds.
    if (!failure.isEmpty()) {
        m_chosen.reset();
        m_file.reset();
        m_placeholders.clear();
        m_bar->show(MessageBar::Level::Error, failure, 4000);
        setBusy(false);
        goTo(0);
        co_return;
    }
    // The fields must exist before goTo(1), which puts the focus in the first of them.
    _step2Placeholdere();
    setBusy(false);
    goTo(1);
}

// Compares filled inputs with the number of placeholders: with 5 placeholders and 3 inputs holding
// text, it begins "3 / 5".
QString GenereazaDocumentScreen::counterText() const
{
    int n = 0;
    for (QLineEdit *e : m_fields)
        n += e->text().isEmpty() ? 0 : 1;
    return QStringLiteral("%1 / %2 placeholdere pre-completate din contract + client. Completează manual cele rămase goale dacă e cazul.")
        .arg(n)
        .arg(m_placeholders.size());
}

// The counter label exists only while a template with placeholders is shown, so the call does
// nothing otherwise.
void GenereazaDocumentScreen::updateCounter()
{
    if (m_counter)
        m_counter->setText(counterText());
}

// Rebuilds the inputs for the current placeholders and fills them in. m_counter is cleared along
// with the cards because it points into one of them.
void GenereazaDocumentScreen::_step2Placeholdere()
{
    clearCards(m_step2);
    m_counter = nullptr;
    m_fields.clear();
    if (m_placeholders.isEmpty()) {
        m_step2->addWidget(note(QStringLiteral("genFaraPlaceholdere"), AppTheme::successTint, QStringLiteral("check"), AppTheme::success,
                                QStringLiteral("Template-ul nu conține placeholdere — îl poți genera direct.")));
        return;
    }
    const QMap<QString, QString> prefill = prefillContract(m_contract, m_client, m_cadru, AuthService(m_admin).abonat(),
                                                           Clock::today());
    m_step2->addWidget(note(QStringLiteral("genContor"), AppTheme::primaryTint, QStringLiteral("ctrTemplate"),
                            AppTheme::primary, QString(), &m_counter));
    for (const QString &name : m_placeholders) {
        m_step2->addWidget(_campPlaceholder(name));
        // A name the prefill does not know gives an empty string, leaving the input for the user.
        // The lookup relies on _campPlaceholder() having just registered the input in m_fields.
        m_fields.value(name)->setText(prefill.value(name));
    }
    // Needed even though edits refresh the counter: setting an empty text on an empty input emits
    // no textChanged, so with nothing prefilled the label would stay blank.
    updateCounter();
}

// Makes the caption, input and optional hint for one placeholder and registers the input under its
// exact name, which is later the key for substitution. The icon turns from pen to check as soon as
// the input holds text, whether prefilled or typed.
QWidget *GenereazaDocumentScreen::_campPlaceholder(const QString &name)
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 4, 0, 4}, 2);
    auto *cap = new Label(prettyLabel(name));
    // The name comes from the template, so it is shown literally and not interpreted as markup.
    cap->setTextFormat(Qt::PlainText);
    l->addWidget(cap);
    auto *e = new QLineEdit;
    e->setObjectName(QStringLiteral("gen_") + name);
    cap->setBuddy(e);
    const QString hint = m_hints.value(name);
    e->setPlaceholderText(hint);
    QAction *mark = e->addAction(Icons::icon(QStringLiteral("ctrPen"), AppTheme::grey), QLineEdit::LeadingPosition);
    auto refresh = [this, e, mark] {
        mark->setIcon(e->text().isEmpty() ? Icons::icon(QStringLiteral("ctrPen"), AppTheme::grey)
                                          : Icons::icon(QStringLiteral("check"), AppTheme::success));
        updateCounter();
    };
    connect(e, &QLineEdit::textChanged, this, refresh);
    // Enter moves to the next input and does not submit the form.
    connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    l->addWidget(e);
    if (!hint.isEmpty()) {
        auto *help = new Label(hint);
        help->setObjectName(QStringLiteral("genHint_") + name);
        help->setWordWrap(true);
        // Limits the hint to about two lines; with a line spacing of 16 the maximum is 34 pixels.
        // The full text remains available as the input's placeholder text.
        help->setMaximumHeight(help->fontMetrics().lineSpacing() * 2 + 2);
        AppTheme::setRole(help, "hintText");
        l->addWidget(help);
    }
    m_fields.insert(name, e);
    return w;
}

// Fills the template and uploads the result. It returns at once without a template or while other
// work runs, and declining the question about empty fields returns before anything changes.
QCoro::Task<void> GenereazaDocumentScreen::_genereaza()
{
    if (!m_file || !m_chosen || m_busy)
        co_return;
    // Values are trimmed here, so an input holding only spaces goes on as an empty string.
    QMap<QString, QString> values;
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        values.insert(it.key(), it.value()->text().trimmed());
    // A field left empty drops its text from the document: said first.
    const QStringList goale = campuriGoale(m_placeholders, values);
    if (!goale.isEmpty()
        && !Dialogs::confirm(this, QStringLiteral("Câmpuri necompletate"), intrebareCheiRamase(goale),
                             QStringLiteral("Continuă"), QStringLiteral("Nu")))
        co_return;
    QPointer<GenereazaDocumentScreen> self = this;
    setBusy(true);
    const TemplatePersonal t = *m_chosen;
    json::object r;
    try {
        const QByteArray filled = DocxPlaceholderService::substitute(*m_file, values);
        DocumenteService::Upload u;
        u.tip = QStringLiteral("contract");
        // With template "Model A" and client "Client B" the title is "Model A — Client B"; when
        // the contract's client was not found it is "Model A — contract".
        u.titlu = t.denumire + QStringLiteral(" — ") + (m_client ? m_client->denumire : QStringLiteral("contract"));
        u.fisierNume = numeFisierContract(t.denumire, m_contract.numarContract);
        u.fisierBytes = filled;
        u.numarDocument = m_contract.numarContract;
        u.dataDocument = m_contract.dataInregistrare;
        // The two-argument arg() replaces both markers in one pass, so a "%2" inside a template
        // name is not expanded.
        u.observatii = QStringLiteral("Generat din template \"%1\" pentru contractul %2").arg(t.denumire, m_contract.numarContract);
        u.status = QStringLiteral("draft");
        auto up = DocumenteService(m_admin).upload(u);
        r = co_await std::move(up);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_bar->show(MessageBar::Level::Error, QStringLiteral("Eroare la procesare DOCX: ") + textEroare(e), 4000);
        setBusy(false);
        co_return;
    }
    if (!self)
        co_return;
    // A reply without "success" gives a null pointer here and is meant to end in the error branch
    // below.
    if (jr::isTrue(r.if_contains("success"))) {
        const QString ok = QStringLiteral("Document generat și salvat în „Documente\"");
        Router *router = Router::instance();
        // The user may have opened another page during the upload. Popping is allowed only when
        // this screen, or the page containing it, is on top; otherwise it would close the wrong
        // page.
        if (router && router->currentScreen() && (router->currentScreen() == this || router->currentScreen()->isAncestorOf(this))) {
            // The pop may dispose of this screen, so what follows uses only locals and the router,
            // no members.
            router->popWith(true);
            // Shown on the contract's page, which is on top again.
            if (QWidget *back = router->currentScreen())
                if (auto *bar = back->findChild<MessageBar *>())
                    bar->show(MessageBar::Level::Success, ok, 4000);
            co_return;
        }
        m_bar->show(MessageBar::Level::Success, ok, 4000);
        setBusy(false);
        co_return;
    }
    // The server's own message is preferred; the general text covers a reply that has none. The
    // screen then stays open with its fields intact for another try.
    const QString m = jr::text(r, "message");
    m_bar->show(MessageBar::Level::Error, m.isEmpty() ? QStringLiteral("Eroare la salvare") : m, 4000);
    setBusy(false);
}

} // namespace Contracte
