// The staffing documents. A reply is taken only when it is a PDF (at least
// five bytes beginning "%PDF"): an error page or a refusal in its place is
// reported and nothing is written. The information card follows the session
// and the school year as they change.
#include "modules/condica/screens/incadrare_screen.h"

#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "documents/server_document.h"
#include "documents/server_document_file.h"
#include "modules/condica/condica_api.h"
#include "modules/condica/condica_documente.h"
#include "modules/condica/screens/condica_common.h"
#include "platform/desktop.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/screen_frame.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// Builds the page for one staffing document and drives its generation from click to opened PDF. A
// press of the generate button passes through _genereazaPdf into the coroutine generateTask, which
// checks session and school year, waits for the server, then has the reply saved and opened. The
// flags and texts it changes (m_generating, m_progress, m_lastPdf) reach the widgets through
// refresh, so a change to them needs a refresh after it. The information card has its own path,
// refreshInfo, driven by the session and school year notifiers.
enum Level { Red, Orange, Blue };

// Adds one "label: value" line to the given layout and returns the value label still empty, so the
// caller can keep the pointer and fill it whenever the data changes. The row starts without a
// parent and is taken over by the layout it is added to.
QLabel *infoRow(QVBoxLayout *into, const QString &icon, const QString &label, const QString &name)
{
    auto *row = Layouts::hbox(nullptr, 8);
    auto *i = Icons::label(icon, AppTheme::grey, 18);
    row->addWidget(i);
    row->addWidget(plainLabel(label + QStringLiteral(": "),
                              AppTheme::css(QStringLiteral("font-weight: bold; color: {textSecondary};"))));
    QLabel *value = plainLabel(QString(), QString(), name);
    value->setWordWrap(true);
    // The stretch gives the value all the width left by icon and caption, which is the room its
    // word wrap works in.
    row->addWidget(value, 1);
    into->addLayout(row);
    return value;
}
} // namespace

// The widgets are built first and filled last: refreshInfo and refresh dereference labels, buttons
// and the layer, so they can run only once all of these exist.
IncadrareScreen::IncadrareScreen(AppContext &ctx, QString tip, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_tip(std::move(tip))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("incadrareScreen"));
    const Condica::TipIncadrare t = Condica::tipIncadrare(m_tip);
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    auto *frame = new ScreenFrame(new VelatroAppBar(m_ctx, t.titlu), true, 520);
    outer->addWidget(frame, 1);
    outer->addWidget(m_bar);
    QVBoxLayout *body = frame->body();
    body->setSpacing(14);

    auto *icon = Icons::label(QStringLiteral("printer"), AppTheme::primary, 64);
    icon->setAlignment(Qt::AlignCenter);
    body->addWidget(icon);
    QLabel *heading = plainLabel(t.eticheta, QString(), QStringLiteral("incadrareTitlu"));
    AppTheme::setRole(heading, "title");
    heading->setAlignment(Qt::AlignCenter);
    body->addWidget(heading);

    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("incadrareInfo"));
    AppTheme::setRole(card, "card");
    auto *cl = Layouts::vbox(card, {16, 14, 16, 14}, 8);
    // The three values start blank; refreshInfo writes them at the end of the constructor and
    // again on each notifier signal.
    m_user = infoRow(cl, QStringLiteral("person"), QStringLiteral("Utilizator"), QStringLiteral("incadrareUtilizator"));
    m_an = infoRow(cl, QStringLiteral("calendar"), QStringLiteral("An școlar"), QStringLiteral("incadrareAn"));
    m_judet = infoRow(cl, QStringLiteral("building"), QStringLiteral("Județ"), QStringLiteral("incadrareJudet"));
    QLabel *desc = plainLabel(t.descriere, QString(), QStringLiteral("incadrareDescriere"));
    AppTheme::setRole(desc, "secondaryText");
    desc->setWordWrap(true);
    // A kind without a description hides the label, so the card's layout leaves no empty line for
    // it.
    desc->setVisible(!t.descriere.isEmpty());
    cl->addWidget(desc);
    body->addWidget(card);

    m_generate = new QPushButton(Icons::icon(QStringLiteral("pdf"), Qt::white), QStringLiteral("Generare PDF"));
    m_generate->setObjectName(QStringLiteral("incadrareGenereaza"));
    AppTheme::setRole(m_generate, "success");
    m_generate->setMinimumHeight(48);
    connect(m_generate, &QPushButton::clicked, this, [this] { _genereazaPdf(); });
    body->addWidget(m_generate);
    m_open = new QPushButton(Icons::icon(QStringLiteral("eye"), Qt::white), QStringLiteral("Deschide PDF-ul generat"));
    m_open->setObjectName(QStringLiteral("incadrareDeschide"));
    m_open->setMinimumHeight(44);
    connect(m_open, &QPushButton::clicked, this, [this] { _deschidePdf(); });
    body->addWidget(m_open);
    auto *back = new QPushButton(Icons::icon(QStringLiteral("arrowBack"), Qt::white), QStringLiteral("Înapoi"));
    back->setObjectName(QStringLiteral("incadrareInapoi"));
    back->setMinimumHeight(40);
    back->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton#incadrareInapoi { background: {darkRed}; color: white; }")));
    connect(back, &QPushButton::clicked, this, &CondicaUi::inapoi);
    body->addWidget(back);
    body->addStretch();

    // The dimmed layer over the whole screen while the server works.
    m_layer = new QWidget(this);
    // The layer is a child of the screen but is not in its layout, so nothing sizes it
    // automatically: resizeEvent and refresh set its geometry by hand. The object name is also
    // what the style selector below matches, which keeps the dark background off the card inside.
    m_layer->setObjectName(QStringLiteral("incadrareStrat"));
    m_layer->setAttribute(Qt::WA_StyledBackground, true);
    // An alpha of 110 out of 255 is about 43% black, so the page stays visible underneath.
    m_layer->setStyleSheet(QStringLiteral("QWidget#incadrareStrat { background: rgba(0, 0, 0, 110); }"));
    auto *ll = new QVBoxLayout(m_layer);
    auto *lc = new QFrame;
    lc->setObjectName(QStringLiteral("incadrareStratCard"));
    AppTheme::setRole(lc, "card");
    lc->setFixedWidth(320);
    auto *lcl = Layouts::vbox(lc, {20, 20, 20, 20});
    lcl->addWidget(new Spinner(40), 0, Qt::AlignCenter);
    m_layerText = plainLabel(QString(), QString(), QStringLiteral("incadrareStratText"));
    m_layerText->setAlignment(Qt::AlignCenter);
    m_layerText->setWordWrap(true);
    AppTheme::setRole(m_layerText, "strong");
    lcl->addWidget(m_layerText);
    QLabel *note = plainLabel(QStringLiteral("Raportul se generează pe server.\nPoate dura câteva secunde."));
    note->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(note, "hintText");
    lcl->addWidget(note);
    ll->addWidget(lc, 0, Qt::AlignCenter);
    m_layer->hide();

    // Passing this as the context object ends both connections when the screen is destroyed, so a
    // later change of session or year cannot call into a dead widget.
    connect(&m_ctx.auth(), &AuthNotifier::stateChanged, this, [this] { refreshInfo(); });
    connect(&m_ctx.anScolar(), &AnScolarNotifier::stateChanged, this, [this] { refreshInfo(); });
    // The signals report later changes; the state that already exists has to be read once here.
    refreshInfo();
    refresh();
}

// Keeps the layer as large as the screen, also when the window is resized during a generation. It
// uses m_layer unchecked, so the constructor must have created it.
void IncadrareScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_layer->setGeometry(rect());
}

void IncadrareScreen::refreshInfo()
{
    const std::optional<UserSession> s = m_ctx.auth().state().session;
    const AnScolarState &an = m_ctx.anScolar().state();
    m_user->setText(s ? s->numePrenume : QStringLiteral("—"));
    // The bound matches the one in generateTask (below 1 here, 0 or less there), so the card says
    // "neselectat" in just the cases where generation is refused.
    m_an->setText(an.idSelectat < 1 ? QStringLiteral("— neselectat —") : an.labelSelectat());
    // The code is shown in capitals: a county "Bacău" with code "bc" reads "Bacău (BC)". Both
    // values go into one arg call, so a percent sign in the first is not taken for a placeholder.
    m_judet->setText(QStringLiteral("%1 (%2)").arg(s ? s->judetDenumire : QString(), s ? s->cod.toUpper() : QString()));
}

// Derives button, layer and texts from the members and changes no state itself, so it may be
// called at any time after construction.
void IncadrareScreen::refresh()
{
    m_generate->setEnabled(!m_generating);
    m_generate->setText(m_generating ? QStringLiteral("Se generează...") : QStringLiteral("Generare PDF"));
    // Appears after the first saved document and then stays: a later failed run does not clear
    // m_lastPdf, so the previous file can still be opened.
    m_open->setVisible(m_lastPdf.has_value());
    m_layerText->setText(m_progress.isEmpty() ? QStringLiteral("Se generează...") : m_progress);
    m_layer->setVisible(m_generating);
    if (m_generating) {
        m_layer->setGeometry(rect());
        // Raised above its siblings so that it covers them and takes the mouse clicks meant for
        // them.
        m_layer->raise();
    }
}

// The level is a plain int holding a value of the Level enum; whatever is neither Red nor Orange
// is shown as information.
void IncadrareScreen::_snack(const QString &text, int level)
{
    switch (level) {
    case Red:
        m_bar->showError(text);
        break;
    case Orange:
        m_bar->showWarning(text);
        break;
    default:
        m_bar->show(MessageBar::Level::Info, text, 4000);
        break;
    }
}

// Ignores a request while one is running. This holds because generateTask sets m_generating before
// its first wait.
void IncadrareScreen::_genereazaPdf()
{
    if (!m_generating)
        generateTask();
}

QCoro::Task<void> IncadrareScreen::generateTask()
{
    const std::optional<UserSession> s = m_ctx.auth().state().session;
    // Both early exits come before m_generating is set, so they have no busy state to undo.
    if (!s) {
        _snack(QStringLiteral("Sesiune expirată. Reconectați-vă."), Red);
        co_return;
    }
    const AnScolarState an = m_ctx.anScolar().state();
    if (an.idSelectat <= 0) {
        _snack(QStringLiteral("Selectați anul școlar din meniu."), Orange);
        co_return;
    }
    m_generating = true;
    m_progress = QStringLiteral("Se generează %1...").arg(Condica::tipIncadrare(m_tip).eticheta);
    refresh();
    ApiService *api = &m_ctx.api();
    const qint64 idAn = an.idSelectat, unit = s->idUnitate;
    const QString tip = m_tip;
    // The file name is fixed before the wait, from the same year and session as the request.
    // Changing the year meanwhile cannot put another year's name on this document.
    const QString name = Condica::numeIncadrare(tip, an.anSelectat, s->cod);
    // The lambda captures local copies and not the screen, so the call depends on no member that
    // may change or vanish.
    auto request = LatestRequest::guard(this, nullptr,
                                        [=] { return Condica::Api(*api).incadrarePdfBytes(idAn, unit, tip); });
    const auto r = co_await std::move(request);
    // With no result at all the task stops before touching a member.
    if (!r)
        co_return;
    // Taken while the screen is known to exist, for the second wait below, during which it may be
    // destroyed.
    QPointer<IncadrareScreen> self(this);
    // The order of the tests matters: the value is dereferenced only after ok() has passed, and an
    // empty reply is caught before the header test so that it gets its own message. A reply
    // starting with "<html>" falls to the third branch and is reported as text.
    if (!r->ok()) {
        _snack(QStringLiteral("Eroare generare PDF: ") + r->failure, Red);
    } else if (r->value->isEmpty()) {
        _snack(QStringLiteral("Serverul a returnat un PDF gol."), Red);
    } else if (!ServerDocument::isPdfHeader(*r->value)) {
        // An error page or a refusal in place of the document: nothing is written.
        _snack(QStringLiteral("Eroare generare PDF: ") + ServerDocument::replyText(*r->value), Red);
    } else {
        auto step = CondicaUi::salveazaSiDeschide(name, *r->value);
        const CondicaUi::Salvare salvare = co_await std::move(step);
        // Saving and opening may outlast the screen; from here on members are used, so a destroyed
        // screen ends the task.
        if (!self)
            co_return;
        if (!salvare.saved) {
            _snack(QStringLiteral("Eroare generare PDF: ") + salvare.failure, Red);
        } else {
            // A file that was saved but could not be opened still counts as generated: its path is
            // kept, and the warning tells the user to open it by hand.
            m_lastPdf = salvare.saved->path;
            if (!salvare.saved->opened)
                _snack(CondicaUi::deschidetiManual(*salvare.saved), Orange);
        }
    }
    // Success and the handled failures meet here. The state is reset first and drawn afterwards;
    // otherwise the layer would stay up.
    m_generating = false;
    m_progress.clear();
    refresh();
}

// openTask dereferences m_lastPdf without a test, so the check belongs here.
void IncadrareScreen::_deschidePdf()
{
    if (m_lastPdf)
        openTask();
}

QCoro::Task<void> IncadrareScreen::openTask()
{
    QPointer<IncadrareScreen> self(this);
    auto open = Desktop::openWithDefaultOutcome(*m_lastPdf);
    const Desktop::OpenOutcome o = co_await std::move(open);
    // A successful opening is silent. The pointer is tested first because the screen may have been
    // closed while the desktop was answering.
    if (self && !o.ok)
        _snack(QStringLiteral("Nu s-a putut deschide: ") + o.error, Red);
}
