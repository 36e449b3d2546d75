// The portfolio status screen. The status is fetched once when the screen
// opens. The export writes the PDF the server made under a name reduced to
// a safe one, since the name comes from the server.
#include "modules/portofoliu/screens/portofoliu_stadiu_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/portofoliu/portofoliu_rules.h"
#include "modules/portofoliu/portofoliu_stadiu.h"
#include "modules/portofoliu/screens/portofoliu_common.h"
#include "modules/portofoliu/screens/portofoliu_stadiu_card.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The chip's text takes the full colour and its background the same colour at alpha 38 of 255,
// about 15%, so the two always match. The chained arg calls fill the lowest free marker each time:
// the name goes to %1, then red, green and blue to %2, %3 and %4, so their order must stay.
QString badgeCss(const QColor &c)
{
    return QStringLiteral("color: %1; background: rgba(%2,%3,%4,38); border-radius: 4px; padding: 1px 6px; "
                          "font-size: 9pt; font-weight: bold;")
        .arg(c.name())
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
}

// Each channel keeps 8% of its distance from white, in whole numbers. A channel of 0 becomes 255 -
// 255 * 8 / 100 = 255 - 20 = 235, one of 100 becomes 255 - 12 = 243, and 255 stays 255. The result
// is opaque, unlike that of tint.
QColor lightest(const QColor &c)
{
    // The band colour mixed into white: a background, not a highlight.
    const auto mix = [](int v) { return 255 - (255 - v) * 8 / 100; };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Gives a style sheet colour that lets what lies under it show through. The alpha runs from 0 to
// 255: the 70 used for the summary border is about 27%, the 51 behind a section badge is 20%.
QString tint(const QColor &c, int alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

QProgressBar *bar(qint64 procent, const QColor &c, int height, const QString &name)
{
    auto *b = new QProgressBar;
    b->setObjectName(name);
    b->setRange(0, 100);
    // The clamp comes before the narrowing to int, so a huge 64-bit figure from the server cannot
    // wrap round. QProgressBar also ignores values outside its range, so without the clamp 130
    // would leave the bar unset instead of full.
    b->setValue(int(std::clamp<qint64>(procent, 0, 100)));
    b->setTextVisible(false);
    b->setFixedHeight(height);
    // The two-string arg fills %1 and %2 in one go, and the second arg puts the radius in both %3
    // places. Half the height gives round ends: 8 pixels give a radius of 4, and 4 pixels give 2.
    b->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: %3px; }"
                                    "QProgressBar::chunk { background: %2; border-radius: %3px; }")
                         .arg(AppTheme::surfaceGrey.name(), c.name())
                         .arg(height / 2));
    return b;
}

QWidget *box(const QString &icon, const QString &text, const QColor &bg, const QColor &fg, bool bold, const QString &name)
{
    auto *w = new QFrame;
    w->setObjectName(name);
    w->setAttribute(Qt::WA_StyledBackground, true);
    // The selector carries the object name because QLabel is itself a QFrame: a bare QFrame rule
    // would also paint the icon and the text inside. The name must therefore be one that can stand
    // in a style sheet selector.
    w->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 8px; }").arg(name, bg.name()));
    auto *h = Layouts::hbox(w, {10, 6, 10, 6});
    auto *i = Icons::label(icon, fg, 18);
    h->addWidget(i);
    h->addWidget(plainLabel(text, QStringLiteral("color: %1;%2").arg(fg.name(), bold ? QStringLiteral(" font-weight: bold;") : QString()),
                            name + QStringLiteral("Text")),
                 1);
    return w;
}

} // namespace

// The button is made before the ring, which takes it as parent and so is drawn over it; the member
// order in the header has to keep this. The constructor builds all three pages first and starts
// the load last.
PortofoliuStadiuScreen::PortofoliuStadiuScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
    , m_download(appBarButton(QStringLiteral("download"), QStringLiteral("Descarcă PDF stadiu"), QStringLiteral("stadiuDownload")))
    , m_ring(new Spinner(20, Qt::white, m_download))
    , m_pages(new QStackedWidget)
{
    setObjectName(QStringLiteral("portofoliuStadiuScreen"));
    QVBoxLayout *outer = pageColumn(this);
    auto *appBar = new VelatroAppBar(m_ctx, QStringLiteral("Stadiu portofoliu meu"));
    appBar->addAction(m_download);
    m_ring->move(10, 10);
    m_ring->hide();
    // The flag is set before exportTask first suspends, so a second click during an export finds
    // it true and starts nothing, whatever the state of the button.
    connect(m_download, &QToolButton::clicked, this, [this] {
        if (!m_exporting)
            _exportPdf();
    });
    outer->addWidget(appBar);
    outer->addWidget(m_bar);

    auto *loading = spinnerPage(36);
    // The order of the three addWidget calls fixes the page numbers that rebuild uses: 0 the
    // spinner, 1 the error text, 2 the scrolled content. A page inserted between them would shift
    // those numbers.
    m_pages->addWidget(loading);
    auto *none = plainLabel(QStringLiteral("Eroare date."), QStringLiteral("font-size: 13pt;"), QStringLiteral("stadiuEroare"));
    none->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(none);
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("stadiuScroll"));
    AppTheme::setRole(scroll, "transparent");
    auto *inner = new QWidget;
    m_content = Layouts::vbox(inner, {20, 16, 20, 24}, 12);
    scroll->setWidget(inner);
    m_pages->addWidget(scroll);
    outer->addWidget(m_pages, 1);
    // This must stay last. The coroutine runs at once up to its first wait and calls rebuild on
    // the way, which needs the pages in place, and its continuation fills m_content.
    _load();
}

// Fetches the status and shows the result through rebuild, which runs twice: once to show the
// spinner, once for the outcome. A failure leaves m_status as it was, so a first load that fails
// ends on the error page, while a repeated load that fails would keep showing the earlier figures
// under the error message.
QCoro::Task<void> PortofoliuStadiuScreen::loadTask()
{
    m_loading = true;
    rebuild();
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(m_ctx),
                                        [](const PortofoliuApiService &s) { return s.portofoliuStadiu(); });
    auto r = co_await std::move(request);
    // An empty result means the answer is no longer wanted, as when the screen has closed. No
    // member may be touched before this check.
    if (!r)
        co_return;
    m_loading = false;
    if (r->ok())
        m_status = std::move(*r->value);
    else
        m_bar->showError(QStringLiteral("Eroare încărcare stadiu: ") + r->failure);
    rebuild();
}

// Keeps the flag, the button and the ring in step, so exportTask changes the exporting state only
// through here.
void PortofoliuStadiuScreen::setExporting(bool on)
{
    m_exporting = on;
    m_download->setEnabled(!on);
    // The ring takes the icon's place; the button keeps its size.
    m_download->setIcon(on ? QIcon() : Icons::icon(QStringLiteral("download"), Qt::white, 24));
    m_ring->setVisible(on);
}

// Runs the export as a chain of checks: server answer, content present, valid Base64, path chosen,
// file written. The first one that fails fills the failure text, and the later steps are skipped.
// All these outcomes meet at one setExporting(false), so the button comes back after an error or a
// cancel too.
QCoro::Task<void> PortofoliuStadiuScreen::exportTask()
{
    setExporting(true);
    auto request = LatestRequest::guard(this, nullptr, Portofoliu::api(m_ctx),
                                        [](const PortofoliuApiService &s) { return s.portofoliuStadiuPdf(); });
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    QString failure;
    // Kept apart from the failure text because closing the save dialog is not an error: it ends
    // the export with no message at all.
    bool cancelled = false;
    if (!r->ok()) {
        failure = r->failure;
    } else {
        const json::object &d = *r->value;
        const QString content = jr::text(d, "base64");
        if (content.isEmpty()) {
            failure = QStringLiteral("Exception: PDF gol");
        } else {
            // The default decoding mode skips characters outside the alphabet and would turn
            // damaged text into a damaged PDF. The abort option makes such input fail here, before
            // the user is asked for a path.
            const auto decoded = QByteArray::fromBase64Encoding(content.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // The second test holds only for plain ASCII text, where both encodings give the same
            // bytes. An é, for example, is one byte in Latin-1 and two in UTF-8, so the comparison
            // differs and the content is refused.
            if (!decoded || content.toLatin1() != content.toUtf8()) {
                failure = QStringLiteral("Conținutul PDF primit nu este Base64 valid.");
            } else {
                // Stored before the dialog opens, so the offered name can be read even when the
                // user cancels. It has to be a bare file name, since QDir::filePath returns an
                // absolute path unchanged and would then leave the documents folder.
                m_suggested = Portofoliu::numeFisierStadiu(jr::textOpt(d, "nume_fisier"));
                const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
                const std::optional<QString> path = Dialogs::saveAs(this, QStringLiteral("Salvează stadiul portofoliului"),
                                                                    QDir(folder).filePath(m_suggested),
                                                                    QStringLiteral("PDF (*.pdf)"));
                if (!path) {
                    cancelled = true;
                } else {
                    // The status names the teacher: the user's alone, no link followed.
                    QString motiv;
                    if (!PrivateFiles::writeFile(*path, decoded.decoded, &motiv))
                        failure = QStringLiteral("Fișierul nu a putut fi scris (%1).").arg(motiv);
                }
            }
        }
    }
    // Reached only after the dialog and the write, so no second export can start while the user is
    // still choosing a path.
    setExporting(false);
    if (cancelled)
        co_return;
    if (!failure.isEmpty())
        m_bar->showError(QStringLiteral("Eroare export: ") + failure);
    else
        m_bar->showSuccess(QStringLiteral("✓ PDF stadiu salvat"), 3000);
}

// Picks the page from the state: loading wins over everything, then a missing status means the
// error page, and only then is the content built. The old status can stay in m_status during a
// reload without being shown.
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
    // Taking index 0 until the layout is empty removes the old cards and the closing stretch. A
    // stretch has no widget, and deleting null does nothing. The widgets go at once, not later, so
    // rebuild must not be called from a signal of a widget inside the content.
    while (QLayoutItem *it = m_content->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    _buildContent(*m_status);
    m_pages->setCurrentIndex(2);
}

void PortofoliuStadiuScreen::_buildContent(const json::object &s)
{
    // Must come before the icons are drawn: the boxes below and the tiles of each section look
    // them up by name.
    iconiteStadiu();
    // Without a stats object an empty one stands in, so the summary is still built and the counts
    // below need no null check.
    const json::object stats = jr::objectAt(s, "stats") ? *jr::objectAt(s, "stats") : json::object();
    const qint64 procent = PortofoliuStadiu::procentGlobal(s);
    const QColor c = culoareBanda(PortofoliuStadiu::banda(procent));

    auto *global = new QFrame;
    global->setObjectName(QStringLiteral("stadiuGlobal"));
    global->setAttribute(Qt::WA_StyledBackground, true);
    // The frame is chosen by name so that only it gets the border. The QLabel rule reaches the
    // labels inside and keeps them transparent over the pale background.
    global->setStyleSheet(QStringLiteral("QFrame#stadiuGlobal { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                         "QLabel { background: transparent; border: none; }")
                              .arg(lightest(c).name(), tint(c, 70)));
    auto *gv = Layouts::vbox(global, {18, 14, 18, 14}, 10);
    auto *gl = Layouts::hbox(nullptr, 16);
    gl->addWidget(plainLabel(QStringLiteral("%1%").arg(procent),
                             QStringLiteral("font-size: 28pt; font-weight: bold; color: %1;").arg(c.darker(140).name()),
                             QStringLiteral("stadiuProcent")));
    auto *texts = Layouts::vbox(nullptr, 2);
    texts->addStretch();
    texts->addWidget(plainLabel(QStringLiteral("Progres global portofoliu"), QStringLiteral("font-weight: bold; font-size: 12pt;")));
    texts->addWidget(plainLabel(QStringLiteral("%1 din %2")
                                    .arg(jr::toInt(stats, "existente"))
                                    .arg(FormatRo::count(jr::toInt(stats, "total"), QStringLiteral("tip de document"),
                                                         QStringLiteral("tipuri de documente"))),
                                QString(), QStringLiteral("stadiuTotal")));
    texts->addStretch();
    gl->addLayout(texts, 1);
    gv->addLayout(gl);
    gv->addWidget(bar(procent, c, 8, QStringLiteral("stadiuBara")));
    const qint64 oblig = PortofoliuStadiu::obligatoriiLipsa(s);
    const qint64 recom = PortofoliuStadiu::recomandateLipsa(s);
    // Each box exists only when its count is above zero, so a portfolio that lacks nothing shows
    // the bar alone. Required documents come first, in bold and in the error colours.
    if (oblig > 0)
        gv->addWidget(box(QStringLiteral("stadiuAtentie"),
                          PortofoliuStadiu::lipsesc(oblig, QStringLiteral("document OBLIGATORIU"), QStringLiteral("documente OBLIGATORII")),
                          AppTheme::errorTint, AppTheme::darkRed, true, QStringLiteral("stadiuLipsaObligatorii")));
    if (recom > 0)
        gv->addWidget(box(QStringLiteral("info"),
                          PortofoliuStadiu::lipsesc(recom, QStringLiteral("document recomandat"), QStringLiteral("documente recomandate")),
                          AppTheme::warningTint, AppTheme::warningDark, false, QStringLiteral("stadiuLipsaRecomandate")));
    m_content->addWidget(global);

    // Sections keep the order of the server's array. When the array is absent, the page holds just
    // the summary and the legend.
    if (const json::array *secs = jr::arrayAt(s, "sectiuni")) {
        for (const json::object &sec : jr::objects(*secs))
            m_content->addWidget(_buildSectiune(sec));
    }

    auto *legend = new QFrame;
    legend->setObjectName(QStringLiteral("stadiuLegenda"));
    legend->setAttribute(Qt::WA_StyledBackground, true);
    legend->setStyleSheet(
        QStringLiteral("QFrame#stadiuLegenda { background: %1; border-radius: 10px; }").arg(AppTheme::surfaceGrey.name()));
    auto *lv = Layouts::vbox(legend, {14, 10, 14, 10}, 2);
    lv->addWidget(plainLabel(QStringLiteral("Importanță:"), QStringLiteral("font-weight: bold;")));
    for (const char16_t *line : {u"  OBLIGATORIU — necesar pentru evaluare/grad/transfer",
                                 u"  RECOMANDAT — necesar pentru rolul tău (diriginte, profesor, CES)", u"  opțional — după caz"})
        lv->addWidget(plainLabel(QString::fromUtf16(line), QStringLiteral("font-size: 10pt;")));
    auto *nota = plainLabel(QStringLiteral("Lista de referință e orientativă conform Anexei 1 OMEC 3858/2026 (art. 6 alin. 2)."),
                            AppTheme::css(QStringLiteral("font-size: 8pt; font-style: italic; color: {textSecondary};")),
                            QStringLiteral("stadiuNota"));
    nota->setWordWrap(true);
    lv->addSpacing(4);
    lv->addWidget(nota);
    m_content->addWidget(legend);
    m_content->addStretch();
}

// The section's own percentage chooses one colour for the badge, the figure and the bar. It is
// read from the server and not worked out from the counts, so 40 with 2 of 5 reads "40% (2/5)".
QWidget *PortofoliuStadiuScreen::_buildSectiune(const json::object &sec)
{
    const qint64 procent = jr::toInt(sec, "procent");
    const QColor c = culoareBanda(PortofoliuStadiu::banda(procent));
    auto *card = new ExpandableCard(jr::text(sec, "cod").toUpper(), jr::text(sec, "eticheta"), QString(), c);
    card->setObjectName(QStringLiteral("stadiuSectiune"));
    // The badge belongs to the card and is found by its object name. If that name changes, the
    // lookup gives null and the badge keeps the card's own style.
    if (auto *badge = card->findChild<QLabel *>(QStringLiteral("cardBadge")))
        badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 20px; font-weight: 700; "
                                            "font-size: 13pt; }")
                                 .arg(tint(c, 51), c.darker(150).name()));
    card->addSubtitleWidget(
        plainLabel(QStringLiteral("%1% (%2/%3)").arg(procent).arg(jr::toInt(sec, "existente")).arg(jr::toInt(sec, "total")),
                   QStringLiteral("font-weight: bold; color: %1;").arg(c.name()), QStringLiteral("stadiuSectiuneProcent")));
    card->addSubtitleWidget(bar(procent, c, 4, QStringLiteral("stadiuSectiuneBara")));
    card->body()->setContentsMargins(0, 4, 0, 0);
    card->body()->setSpacing(0);
    if (const json::array *tipuri = jr::arrayAt(sec, "tipuri")) {
        for (const json::object &t : jr::objects(*tipuri))
            card->body()->addWidget(_buildTipTile(t));
    }
    return card;
}

// Only the screen on top may close itself. Without the check, a call made after another screen had
// come in front would pop that one and hand the code to the wrong opener.
void PortofoliuStadiuScreen::closeWith(const QString &cod)
{
    if (Router *r = Router::instance(); r && r->currentScreen() == this)
        r->popWith(cod);
}

QWidget *PortofoliuStadiuScreen::_buildTipTile(const json::object &t)
{
    using namespace PortofoliuStadiu;
    const QString cod = jr::text(t, "cod");
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("stadiuTip"));
    row->setProperty("cod", cod);
    auto *h = Layouts::hbox(row, {4, 4, 4, 4}, 10);
    // These starting values are those of the plain missing state, which is why its case below only
    // breaks. The switch has no default, so compilers that check enums can warn when a state is
    // added.
    QString icon = QStringLiteral("stadiuGol");
    QColor iconColor = AppTheme::warning;
    switch (stare(t)) {
    case Stare::Exista:
        icon = QStringLiteral("stadiuOk");
        iconColor = AppTheme::success;
        break;
    case Stare::LipsaObligatoriu:
        icon = QStringLiteral("stadiuLipsa");
        iconColor = AppTheme::error;
        break;
    case Stare::Lipsa:
        break;
    }
    auto *mark = new Label;
    mark->setObjectName(QStringLiteral("stadiuTipIcon"));
    mark->setProperty("icon", icon);
    mark->setPixmap(Icons::pixmap(icon, iconColor, 22));
    h->addWidget(mark);

    const bool facut = implementat(t);
    auto *texts = Layouts::vbox(nullptr, 1);
    auto *name = plainLabel(jr::text(t, "denumire"),
                            QStringLiteral("color: %1;").arg((facut ? AppTheme::text : AppTheme::textHint).name()),
                            QStringLiteral("stadiuTipTitlu"));
    name->setWordWrap(true);
    texts->addWidget(name);
    auto *sub = Layouts::hbox(nullptr, 6);
    const QString badge = insigna(t);
    QColor badgeColor = AppTheme::grey;
    // The colour follows the badge text itself, so these two literals must match what insigna
    // returns. Any other badge stays grey.
    if (badge == u"OBLIG")
        badgeColor = AppTheme::error;
    else if (badge == u"RECOM")
        badgeColor = AppTheme::warning;
    sub->addWidget(plainLabel(badge, badgeCss(badgeColor), QStringLiteral("stadiuTipInsigna")));
    const QString docs = documente(jr::toInt(t, "nr_docs"));
    if (!docs.isEmpty())
        sub->addWidget(plainLabel(docs, AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                                  QStringLiteral("stadiuTipDocs")));
    const QString data = dataFaraOra(t);
    if (!data.isEmpty())
        sub->addWidget(plainLabel(QStringLiteral("· ") + data, AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                                  QStringLiteral("stadiuTipData")));
    // A kind that is not implemented keeps its row, but with its title in the hint colour and this
    // note after the other details.
    if (!facut)
        sub->addWidget(plainLabel(QStringLiteral("· în lucru"),
                                  AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt; font-style: italic;")),
                                  QStringLiteral("stadiuTipInLucru")));
    sub->addStretch();
    texts->addLayout(sub);
    h->addLayout(texts, 1);
    if (genereazaAcum(t)) {
        auto *gen = new QToolButton;
        gen->setObjectName(QStringLiteral("genereaza_") + cod);
        gen->setToolTip(QStringLiteral("Generează acum"));
        gen->setAccessibleName(QStringLiteral("Generează acum"));
        gen->setIcon(Icons::icon(QStringLiteral("stadiuPlus"), AppTheme::primary, 24));
        gen->setIconSize(QSize(24, 24));
        gen->setAutoRaise(true);
        gen->setCursor(Qt::PointingHandCursor);
        // The code is captured by value because the click comes long after this function has
        // returned. The click closes the screen, and generating is left to the opener that
        // receives the code.
        connect(gen, &QToolButton::clicked, this, [this, cod] { closeWith(cod); });
        h->addWidget(gen);
    }
    return row;
}
