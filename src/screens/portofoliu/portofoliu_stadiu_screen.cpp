// The portfolio status screen. The status is fetched once when the screen
// opens. The export writes the PDF the server made under a name reduced to
// a safe one, since the name comes from the server.
#include "screens/portofoliu/portofoliu_stadiu_screen.h"

#include "core/portofoliu_rules.h"
#include "core/router.h"
#include "core/theme.h"
#include "screens/portofoliu/portofoliu_common.h"
#include "widgets/dialogs.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/message_bar.h"
#include "widgets/spinner.h"
#include "widgets/velatro_app_bar.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the style for a small pill label: the text in the full colour, and the same colour at
// alpha 38 of 255, about 15 percent, behind it. For pure red this gives "color: #ff0000;
// background: rgba(255,0,0,38)".
QString badgeCss(const QColor &c)
{
    return QStringLiteral("color: %1; background: rgba(%2,%3,%4,38); border-radius: 4px; padding: 1px 6px; "
                          "font-size: 9pt; font-weight: bold;")
        .arg(c.name())
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
}

} // namespace

// The ring is built as a child of the download button, so m_download has to be initialised before
// m_ring; members are initialised in the order the class declares them, not in the order of this
// list. The bar and the page stack start without a parent and get this screen as one when the
// outer layout takes them.
PortofoliuStadiuScreen::PortofoliuStadiuScreen(QWidget *parent)
    : QWidget(parent)
    , m_bar(new MessageBar)
    , m_download(appBarButton(QStringLiteral("download"), QStringLiteral("Descarcă PDF stadiu"),
                              QStringLiteral("stadiuDownload")))
    , m_ring(new Spinner(20, Qt::white, m_download))
    , m_pages(new QStackedWidget)
{
    setObjectName(QStringLiteral("portofoliuStadiuScreen"));
    // A plain QWidget subclass does not paint a stylesheet background without this attribute. The
    // rule below is tied to the object name so that child widgets do not pick up the same
    // background.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(AppTheme::css(QStringLiteral("QWidget#portofoliuStadiuScreen { background: {background}; }")));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *appBar = new VelatroAppBar(QStringLiteral("Stadiu portofoliu meu"));
    appBar->addAction(m_download);
    m_ring->move(10, 10);
    m_ring->hide();
    connect(m_download, &QToolButton::clicked, this, [this] {
        // Lets one export run at a time, in addition to the button being disabled by setExporting.
        if (!m_exporting)
            _exportPdf();
    });
    outer->addWidget(appBar);
    outer->addWidget(m_bar);

    // The pages are added in a fixed order that rebuild relies on by index: 0 is the loading
    // spinner, 1 the error text and 2 the scrolled content. Inserting a page before any of these
    // means changing the indexes there too.
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addStretch();
    ll->addWidget(new Spinner, 0, Qt::AlignCenter);
    ll->addStretch();
    m_pages->addWidget(loading);
    auto *none = plainLabel(QStringLiteral("Eroare date."), QStringLiteral("font-size: 13pt;"), QStringLiteral("stadiuEroare"));
    none->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(none);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("stadiuScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The selector reaches through the viewport to the inner widget, so the screen's own
    // background shows behind the cards.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *inner = new QWidget;
    // Kept as a member because rebuild empties this layout and fills it again.
    m_content = new QVBoxLayout(inner);
    m_content->setContentsMargins(20, 16, 20, 24);
    m_content->setSpacing(12);
    scroll->setWidget(inner);
    m_pages->addWidget(scroll);
    outer->addWidget(m_pages, 1);
    // Comes last because rebuild needs both the page stack and m_content to exist.
    _load();
}

// Shows the spinner, waits for the status, then lets rebuild choose the page from m_loading and
// m_status. On failure m_status is left as it was, so with no earlier status the error page
// appears together with the message in the bar.
QCoro::Task<void> PortofoliuStadiuScreen::loadTask()
{
    m_loading = true;
    rebuild();
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(),
                                        [](const PortofoliuApiService &s) { return s.portofoliuStadiu(); });
    auto r = co_await std::move(request);
    // An empty result means there is no answer to handle, so the coroutine ends without touching
    // any member. A failed request is different: it arrives as a result whose ok() is false.
    if (!r)
        co_return;
    // Must be cleared before rebuild, which otherwise stays on the spinner page.
    m_loading = false;
    if (r->ok())
        m_status = std::move(*r->value);
    else
        m_bar->showError(QStringLiteral("Eroare încărcare stadiu: ") + r->failure);
    rebuild();
}

// Keeps the flag, the button and the ring in step, so exportTask calls this at both ends instead
// of setting them one by one.
void PortofoliuStadiuScreen::setExporting(bool on)
{
    m_exporting = on;
    m_download->setEnabled(!on);
    // The ring takes the icon's place; the button keeps its size.
    m_download->setIcon(on ? QIcon() : Icons::icon(QStringLiteral("download"), Qt::white, 24));
    m_ring->setVisible(on);
}

// Fetches the PDF as Base64 text inside a JSON object, decodes it, asks for a target and writes
// the file. The steps only record their outcome in failure or cancelled; the message is chosen
// once at the end, after the button is usable again.
QCoro::Task<void> PortofoliuStadiuScreen::exportTask()
{
    setExporting(true);
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(),
                                        [](const PortofoliuApiService &s) { return s.portofoliuStadiuPdf(); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    QString failure;
    bool cancelled = false;
    if (!r->ok()) {
        failure = r->failure;
    } else {
        const json::object &d = *r->value;
        const QString content = jr::text(d, "base64");
        if (content.isEmpty()) {
            failure = QStringLiteral("Exception: PDF gol");
        } else {
            // With this option a character outside the Base64 alphabet makes the result false; the
            // default would skip it and could yield a damaged PDF.
            const auto decoded = QByteArray::fromBase64Encoding(content.toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            // The two encodings match only for pure ASCII text. An "é", for example, is one byte
            // in Latin-1 and two in UTF-8, and a character that Latin-1 lacks would have been
            // replaced during the conversion before decoding.
            if (!decoded || content.toLatin1() != content.toUtf8()) {
                failure = QStringLiteral("Conținutul PDF primit nu este Base64 valid.");
            } else {
                m_suggested = Portofoliu::numeFisierStadiu(jr::textOpt(d, "nume_fisier"));
                const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
                const std::optional<QString> path =
                    Dialogs::saveAs(this, QStringLiteral("Salvează stadiul portofoliului"),
                                    QDir(folder).filePath(m_suggested), QStringLiteral("PDF (*.pdf)"));
                if (!path) {
                    cancelled = true;
                } else {
                    // QSaveFile writes to a temporary file and replaces the target only in commit.
                    // If opening, writing or committing fails, a file already at that path keeps
                    // its old content. A short write counts as a failure too, hence the size
                    // comparison.
                    QSaveFile f(*path);
                    if (!f.open(QIODevice::WriteOnly) || f.write(decoded.decoded) != decoded.decoded.size() || !f.commit())
                        failure = QStringLiteral("Fișierul nu a putut fi scris (%1).").arg(f.errorString());
                }
            }
        }
    }
    setExporting(false);
    // Closing the save dialog without a choice is not an error, so neither message is shown.
    if (cancelled)
        co_return;
    if (!failure.isEmpty())
        m_bar->showError(QStringLiteral("Eroare export: ") + failure);
    else
        m_bar->showSuccess(QStringLiteral("✓ PDF stadiu salvat"), 3000);
}

// Picks the page from the current state and, when there is a status, builds all cards anew.
// Loading is tested first, so a reload shows the spinner even if an older status is still held.
void PortofoliuStadiuScreen::rebuild()
{
    if (m_loading) {
        m_pages->setCurrentIndex(0);
        return;
    }
    if (!m_status) {
        m_pages->setCurrentIndex(1);
        return;
    }
    // Deleting a layout item does not delete its widget, so both are deleted here. The trailing
    // stretch has no widget, and deleting the null pointer does nothing.
    while (QLayoutItem *it = m_content->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    const json::object &s = *m_status;
    // Without a "stats" object an empty one is used, so the counters below fall back to "0".
    const json::object stats = jr::objectAt(s, "stats") ? *jr::objectAt(s, "stats") : json::object();

    auto *global = new QFrame;
    global->setObjectName(QStringLiteral("stadiuGlobal"));
    global->setProperty("role", QStringLiteral("card"));
    auto *gl = new QHBoxLayout(global);
    gl->setContentsMargins(18, 14, 18, 14);
    gl->setSpacing(16);
    gl->addWidget(plainLabel(jr::text(jr::member(s, "procent_global"), QStringLiteral("0")) + u'%',
                             AppTheme::css(QStringLiteral("font-size: 28pt; font-weight: bold; color: {primaryDark};")),
                             QStringLiteral("stadiuProcent")));
    auto *gv = new QVBoxLayout;
    gv->addWidget(plainLabel(QStringLiteral("Progres global portofoliu"), QStringLiteral("font-weight: bold; font-size: 12pt;")));
    gv->addWidget(plainLabel(jr::text(stats, "existente", QStringLiteral("0")) + QStringLiteral(" din ")
                                 + jr::text(stats, "total", QStringLiteral("0")) + QStringLiteral(" tipuri de documente"),
                             QString(), QStringLiteral("stadiuTotal")));
    gv->addWidget(plainLabel(QStringLiteral("Obligatorii lipsă: %1 · Recomandate lipsă: %2")
                                 .arg(jr::text(stats, "obligatorii_lipsa", QStringLiteral("0")),
                                      jr::text(stats, "recomandate_lipsa", QStringLiteral("0"))),
                             AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("stadiuLipsa")));
    gl->addLayout(gv, 1);
    m_content->addWidget(global);

    if (const json::array *secs = jr::arrayAt(s, "sectiuni")) {
        for (const json::object &sec : jr::objects(*secs))
            m_content->addWidget(sectionCard(sec));
    }
    // The stretch takes up the spare height and keeps the cards at the top when there are few of
    // them.
    m_content->addStretch();
    m_pages->setCurrentIndex(2);
}

QWidget *PortofoliuStadiuScreen::sectionCard(const json::object &sec)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("stadiuSectiune"));
    card->setProperty("role", QStringLiteral("card"));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(6);
    // The arg call applies only to the literal with the counters, so a percent sign in the code or
    // label is left alone. With 50, 3 and 6 the title ends in "(50%, 3/6)".
    v->addWidget(plainLabel(jr::text(sec, "cod").toUpper() + QStringLiteral(" · ") + jr::text(sec, "eticheta")
                                + QStringLiteral("  (%1%, %2/%3)").arg(jr::text(sec, "procent", QStringLiteral("0")),
                                                                      jr::text(sec, "existente", QStringLiteral("0")),
                                                                      jr::text(sec, "total", QStringLiteral("0"))),
                            AppTheme::css(QStringLiteral("font-weight: bold; font-size: 12pt; color: {primaryDark};"))));
    if (const json::array *tipuri = jr::arrayAt(sec, "tipuri")) {
        for (const json::object &t : jr::objects(*tipuri))
            v->addWidget(tipRow(t));
    }
    return card;
}

// Leaves the screen and hands the code of the chosen type to the router as the result. Nothing
// happens unless this screen is the current one, so a late click cannot pop a different screen.
void PortofoliuStadiuScreen::closeWith(const QString &cod)
{
    if (Router *r = Router::instance(); r && r->currentScreen() == this)
        r->popWith(cod);
}

// Builds one line for a document type: state mark, name, importance badge, document count and,
// where it applies, a button to generate it.
QWidget *PortofoliuStadiuScreen::tipRow(const json::object &t)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("stadiuTip"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(10);
    const bool exista = jr::isTrue(jr::member(t, "exista"));
    const bool implementat = jr::isOne(jr::member(t, "implementat"));
    const QString imp = jr::text(t, "importanta", QStringLiteral("optional"));
    // An existing document gets the tick whatever its importance. A missing one gets the cross
    // only if it is "obligatoriu"; a missing "recomandat" or optional type keeps the circle.
    QString mark = QStringLiteral("○");
    QColor markColor = AppTheme::warning;
    if (exista) {
        mark = QStringLiteral("✓");
        markColor = AppTheme::success;
    } else if (imp == u"obligatoriu") {
        mark = QStringLiteral("✗");
        markColor = AppTheme::error;
    }
    h->addWidget(plainLabel(mark, QStringLiteral("font-size: 14pt; font-weight: bold; color: %1;").arg(markColor.name())));
    auto *name = plainLabel(jr::text(t, "denumire"),
                            implementat ? QString() : AppTheme::css(QStringLiteral("color: {textHint};")));
    name->setWordWrap(true);
    h->addWidget(name, 1);
    // The badge depends on importance alone, not on whether the document exists. A missing or
    // unknown importance ends up as "opt" in grey.
    QString badge = QStringLiteral("opt");
    QColor badgeColor = AppTheme::grey;
    if (imp == u"obligatoriu") {
        badge = QStringLiteral("OBLIG");
        badgeColor = AppTheme::error;
    } else if (imp == u"recomandat") {
        badge = QStringLiteral("RECOM");
        badgeColor = AppTheme::warning;
    }
    h->addWidget(plainLabel(badge, badgeCss(badgeColor)));
    h->addWidget(plainLabel(QStringLiteral("%1 doc.").arg(jr::toInt(jr::member(t, "nr_docs"))),
                            AppTheme::css(QStringLiteral("color: {textSecondary};"))));
    // The button is offered only for a type that is missing and marked as implemented; types not
    // implemented show just a dimmed name.
    if (!exista && implementat) {
        const QString cod = jr::text(t, "cod");
        auto *gen = new QToolButton;
        gen->setObjectName(QStringLiteral("genereaza_") + cod);
        gen->setText(QStringLiteral("Generează acum"));
        gen->setToolTip(QStringLiteral("Generează acum"));
        gen->setIcon(Icons::icon(QStringLiteral("document"), AppTheme::primary, 18));
        gen->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        gen->setCursor(Qt::PointingHandCursor);
        // The code is captured by value because t refers to the caller's data, which may be gone
        // by the time of the click.
        connect(gen, &QToolButton::clicked, this, [this, cod] { closeWith(cod); });
        h->addWidget(gen);
    }
    return row;
}
