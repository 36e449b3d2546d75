/*
 * Shows that a newer build is offered, then downloads, checks and installs it from one button. A
 * single set of members (progress, status, error, whether the download can be verified) describes
 * the state, and render() turns it into visible widgets, so each change is followed by a render()
 * call. _downloadUpdate() fetches the bytes, saves, verifies and unpacks them in that order, and
 * _install() starts the installer and leaves the application through the quit hook. Both are
 * coroutines that can outlive the screen, so they check a QPointer before touching members after a
 * wait.
 */
#include "ui/frame/update_screen.h"

#include "core/app_constants.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "platform/desktop.h"
#include "platform/self_update.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/card.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoroTimer>

namespace {
// One hook for the whole process, made on first use. The default asks the event loop to end with
// code 0; exit() itself returns, so the code after a call to the hook still runs.
std::function<void()> &quitHook()
{
    static std::function<void()> h = [] { QCoreApplication::exit(0); };
    return h;
}

QPixmap badge()
{
    // The update icon on an orange circle.
    QPixmap pm(144, 144);
    // The pixmap has 144 device pixels at ratio 2, so the painter works in 72 logical units. The
    // ratio must be set before the painter is created for the coordinates below to fit.
    pm.setDevicePixelRatio(2);
    // A new pixmap has undefined content; without this the corners outside the circle could show
    // garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::warning);
    p.drawEllipse(QRectF(0, 0, 72, 72));
    // A 40 unit icon at offset 16 is centred: 16 + 40 + 16 = 72.
    p.drawPixmap(QPointF(16, 16), Icons::pixmap(QStringLiteral("update"), Qt::white, 40));
    return pm;
}
} // namespace

// Replaces the way out for every screen, including those already built. The hook is called without
// a check, so it must not be empty.
void UpdateScreen::setQuitHook(std::function<void()> hook) { quitHook() = std::move(hook); }

// Whether a download can be verified is asked once, here, and kept for the life of the screen:
// with a reason present, render() hides the download button and _downloadUpdate() returns at once.
// The widgets are all created here, whatever the state; only the message box depends on an
// argument.
UpdateScreen::UpdateScreen(AppContext &ctx, int versiuneServer, const QString &mesaj, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_versiuneServer(versiuneServer)
    , m_mesaj(mesaj)
    , m_unverifiable(SelfUpdate::unavailableReason())
{
    if (m_unverifiable)
        qWarning("Actualizarea nu poate fi verificată: %s", qUtf8Printable(*m_unverifiable));
    setObjectName(QStringLiteral("updateScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(this, "screenBackground");
    // The card scrolls on a small window instead of being cut.
    auto *top = Layouts::vbox(this, {0, 0, 0, 0});
    auto *area = Layouts::scrollArea();
    area->setObjectName(QStringLiteral("screenScroll"));
    top->addWidget(area);
    auto *page = new QWidget;
    area->setWidget(page);
    auto *outer = Layouts::vbox(page, {16, 16, 16, 16});
    outer->addStretch();
    auto *card = new Card(nullptr, 32);
    m_card = card;
    // Fixing the width also resizes the card at once, so render() can ask for the height at 520
    // even before the screen is first laid out.
    card->setFixedWidth(520);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();
    QVBoxLayout *b = card->body();
    b->setSpacing(14);

    auto *icon = new Label;
    icon->setPixmap(badge());
    b->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new Label(QStringLiteral("Actualizare disponibilă"));
    title->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 20pt; font-weight: bold; color: {text};")));
    b->addWidget(title, 0, Qt::AlignHCenter);

    auto *versions = new QHBoxLayout;
    versions->addStretch();
    // Versions as a user knows them: the installed one by name and build,
    // the offered one by its build.
    auto *mine = new Label(QStringLiteral("Versiunea dvs: ") + AppConstants::version() + QStringLiteral(" (build ")
                           + QString::number(AppConstants::buildNumber()) + u')');
    mine->setObjectName(QStringLiteral("updateVersiuneDvs"));
    AppTheme::setRole(mine, "bodyText");
    versions->addWidget(mine);
    auto *arrow = new Label(QStringLiteral("→"));
    arrow->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 16pt; color: {textSecondary}; padding: 0 10px;")));
    versions->addWidget(arrow);
    auto *theirs = new Label(QStringLiteral("Versiunea nouă: build ") + QString::number(versiuneServer));
    theirs->setObjectName(QStringLiteral("updateVersiuneNoua"));
    theirs->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 12pt; font-weight: bold; color: {success};")));
    versions->addWidget(theirs);
    versions->addStretch();
    b->addLayout(versions);

    // An empty message gets no label, since the padding and background would still draw an empty
    // coloured strip.
    if (!mesaj.isEmpty()) {
        auto *box = new Label(mesaj);
        box->setObjectName(QStringLiteral("updateMesaj"));
        box->setTextFormat(Qt::PlainText);
        box->setWordWrap(true);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(AppTheme::css(QStringLiteral(
            "background: {primaryTint}; color: {primaryDark}; border-radius: 6px; padding: 10px; font-size: 12pt;")));
        b->addWidget(box);
    }
    auto *platform = new Label(QStringLiteral("Platformă: linux"));
    platform->setObjectName(QStringLiteral("updatePlatform"));
    AppTheme::setRole(platform, "footnote");
    b->addWidget(platform, 0, Qt::AlignHCenter);

    m_unverifiableText = new Label;
    m_unverifiableText->setObjectName(QStringLiteral("updateUnverifiable"));
    m_unverifiableText->setTextFormat(Qt::PlainText);
    m_unverifiableText->setWordWrap(true);
    m_unverifiableText->setStyleSheet(AppTheme::css(QStringLiteral("background: {warningTint}; color: {warningDark}; border: 1px solid {warningSoft};"
                                                                   " border-radius: 6px; padding: 10px; font-size: 11pt;")));
    b->addWidget(m_unverifiableText);

    m_errorBox = new QFrame;
    m_errorBox->setObjectName(QStringLiteral("updateErrorBox"));
    // The selector names this one frame because QLabel is itself a QFrame: a bare type selector
    // would draw the border around the icon and the text inside too.
    m_errorBox->setStyleSheet(AppTheme::css(QStringLiteral(
        "QFrame#updateErrorBox { background: {errorTint}; border: 1px solid {errorSoft}; border-radius: 6px; }")));
    auto *el = new QHBoxLayout(m_errorBox);
    auto *ei = Icons::label(QStringLiteral("error"), AppTheme::darkRed, 22);
    el->addWidget(ei, 0, Qt::AlignTop);
    m_errorText = new Label;
    m_errorText->setObjectName(QStringLiteral("updateErrorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setStyleSheet(AppTheme::css(QStringLiteral("color: {darkRed}; background: transparent; border: none; font-size: 11pt;")));
    el->addWidget(m_errorText, 1);
    b->addWidget(m_errorBox);

    m_bar = new QProgressBar;
    m_bar->setObjectName(QStringLiteral("updateProgress"));
    // Thousandths of m_progress, which runs from 0 to 1: 0.2 becomes 200.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    b->addWidget(m_bar);
    m_statusLabel = new Label;
    m_statusLabel->setObjectName(QStringLiteral("updateStatus"));
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setStyleSheet(AppTheme::css(QStringLiteral("color: {textBody}; font-size: 11pt;")));
    b->addWidget(m_statusLabel);

    m_button = new QPushButton(QStringLiteral("Descarcă actualizarea"));
    m_button->setObjectName(QStringLiteral("updateDownload"));
    AppTheme::setRole(m_button, "success");
    m_button->setIcon(Icons::icon(QStringLiteral("download"), Qt::white, 20));
    m_button->setMinimumHeight(44);
    // The returned task is dropped on purpose: a QCoro task starts at once and carries on without
    // its handle.
    connect(m_button, &QPushButton::clicked, this, [this] { _downloadUpdate(); });
    b->addWidget(m_button);

    m_exit = new QPushButton(QStringLiteral("Ieșire"));
    m_exit->setObjectName(QStringLiteral("updateExit"));
    AppTheme::setRole(m_exit, "secondary");
    m_exit->setIcon(Icons::icon(QStringLiteral("logout"), AppTheme::primary, 20));
    m_exit->setMinimumHeight(44);
    // The hook is looked up at the click, so one set after this screen was built is still used.
    connect(m_exit, &QPushButton::clicked, this, [] { quitHook()(); });
    b->addWidget(m_exit);

    auto *foot = new Label(QStringLiteral("Aplicația nu poate fi utilizată până la actualizare."));
    foot->setStyleSheet(AppTheme::css(QStringLiteral("color: {textHint}; font-size: 10pt; font-style: italic;")));
    b->addWidget(foot, 0, Qt::AlignHCenter);
    // Must come last: it uses the widgets created above, and gives them their first visibility and
    // texts.
    render();
}

// Defined in this file, where SelfUpdater is a complete type, as destroying a smart pointer to it
// can require.
UpdateScreen::~UpdateScreen() = default;

QString UpdateScreen::statusText() const
{
    if (!m_status.isEmpty())
        return m_status;
    if (m_progress < 0.7)
        return QStringLiteral("Se descarcă actualizarea...");
    if (m_progress < 1.0)
        return QStringLiteral("Se salvează fișierul...");
    return QStringLiteral("Descărcare completă!");
}

// Derives the whole display from the members and changes none of them, so it can be called at any
// moment and repeatedly. A new piece of state needs its line here, or the screen will not follow
// it.
void UpdateScreen::render()
{
    m_unverifiableText->setVisible(m_unverifiable.has_value());
    if (m_unverifiable) {
        // The technical reason (a program or key file that is missing) is for
        // the log; the user is told what to ask for.
        m_unverifiableText->setText(QStringLiteral("Actualizarea nu poate fi verificată pe acest calculator, deci nu se instalează automat. "
                                                   "Cereți administratorului calculatorului să instaleze versiunea nouă (build ")
                                    + QString::number(m_versiuneServer) + QStringLiteral("). Până atunci puteți închide aplicația."));
    }
    // The opposite of the download button: when verification is impossible, leaving is the one
    // action offered.
    m_exit->setVisible(m_unverifiable.has_value());
    m_errorBox->setVisible(m_error.has_value());
    m_errorText->setText(m_error.value_or(QString()));
    m_bar->setVisible(m_downloading);
    m_bar->setValue(int(m_progress * 1000));
    m_statusLabel->setVisible(m_downloading);
    // Texts and visibility are set before the height is computed below, because that height
    // depends on which rows show and how their texts wrap.
    m_statusLabel->setText(statusText());
    // Wrapped texts need the height they take at the card's width; the
    // scroll area offers it instead of squeezing them.
    m_card->setMinimumHeight(m_card->heightForWidth(m_card->width()));
    // Without a way to verify the download nothing is offered.
    m_button->setVisible(!m_downloading && !m_unverifiable);
}

// Runs one attempt from click to installer. A failure handled here stores m_error, clears
// m_downloading and renders, which brings the button back for another try.
QCoro::Task<void> UpdateScreen::_downloadUpdate()
{
    // Guards against a second start: m_downloading is set before the first wait, so another call
    // made during an attempt ends here.
    if (m_downloading || m_unverifiable)
        co_return;
    // Lives in the coroutine's own frame, so it can still be tested after the screen has been
    // deleted, when m_ members no longer can.
    QPointer<UpdateScreen> self(this);
    m_downloading = true;
    m_error.reset();
    // Clearing the status lets statusText() go back to the texts chosen by progress.
    m_status.clear();
    m_progress = 0.1;
    render();
    m_progress = 0.2;
    render();
    try {
        // The content arrives as a whole, so the bar stays at 0.2 until this wait ends.
        const std::optional<QByteArray> bytes = co_await m_ctx.api().downloadUpdate();
        if (!self)
            co_return;
        // No answer and an empty answer are the same failure; neither reaches the updater.
        if (!bytes || bytes->isEmpty()) {
            m_error = QStringLiteral("Nu s-a putut descărca actualizarea.\nVerificați conexiunea la internet.");
            m_downloading = false;
            render();
            co_return;
        }
        m_progress = 0.7;
        render();
        // Each attempt gets a new updater, replacing one left by an earlier failure. It stays a
        // member because _install() goes on using it.
        m_updater = std::make_unique<SelfUpdater>();
        m_downloaded = m_updater->save(*bytes, m_versiuneServer);
        m_progress = 1.0;
        render();
        co_await Clock::stepPause();
        if (!self)
            co_return;
        // Holds the reason for a refusal; none means accepted. It is asked about the saved file,
        // so save() has to come first.
        std::optional<QString> rejected = co_await m_updater->verify(m_downloaded);
        if (!self)
            co_return;
        // Unpacking waits for an accepted verification. Its result goes into the same variable, so
        // a refusal by either step ends in the one branch below.
        if (!rejected) {
            rejected = co_await m_updater->unpack();
            if (!self)
                co_return;
        }
        if (rejected) {
            // Fails closed: nothing of the file is unpacked, opened or run.
            m_updater.reset();
            m_error = QStringLiteral("Eroare la descărcare:\n") + *rejected;
            m_downloading = false;
            render();
            co_return;
        }
    } catch (const std::exception &e) {
        // The exception may surface after a wait during which the screen was deleted, so this
        // check comes before any member is written.
        if (!self)
            co_return;
        m_error = QStringLiteral("Eroare la descărcare:\n") + QString::fromUtf8(e.what());
        m_downloading = false;
        render();
        co_return;
    }
    // Reached only when verification and unpacking both gave no refusal. m_downloading is still
    // true, which keeps the download button hidden during the installation.
    co_await _install();
}

// Expects m_updater to hold a verified and unpacked update, as _downloadUpdate() leaves it. Either
// the installer starts and the application quits, or the reason is shown and the manual route is
// opened.
QCoro::Task<void> UpdateScreen::_install()
{
    QPointer<UpdateScreen> self(this);
    m_status = QStringLiteral("Se instalează versiunea nouă...\nApp-ul se va închide automat și se va redeschide după 5-10 secunde.");
    render();
    // The installer is given the folder to work on and the id of this running process. The result
    // is the reason it could not start, or none when it did.
    const std::optional<QString> failed = m_updater->startInstaller(StandardFolders::applicationFolder(),
                                                                    QCoreApplication::applicationPid());
    if (!failed) {
        co_await Clock::stepPause();
        // No check of `self` is needed after the pause: the hook belongs to the process and no
        // member is touched.
        quitHook()();
        co_return;
    }
    // Set and rendered before the manual route is opened, so the reason is already in place while
    // that wait lasts.
    m_error = QStringLiteral("Auto-install eșuat (") + *failed + QStringLiteral("). Fallback la instalare manuală.");
    render();
    co_await m_updater->openForManualInstall();
    if (self)
        render();
}
