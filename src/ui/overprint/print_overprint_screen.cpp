// See print_overprint_screen.h. Previews may overlap: the request counter
// decides that only the newest answer is shown, and the loading layer stays
// until that one ends. The stored offsets cannot be saved before they were
// read, so a failed read never overwrites the school's calibration with 0s.
// Print files go to the user's private folder and are removed once `lp`
// has taken them.
#include "ui/overprint/print_overprint_screen.h"

#include "core/clock.h"
#include "core/debounce_timer.h"
#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/prefs.h"
#include "core/session/app_context.h"
#include "platform/desktop.h"
#include "platform/printing.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/table_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Pans by dragging, zooms with the wheel.
class PreviewView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    // A wheel step up multiplies the zoom by 1.15 and a step down divides by it, so one of each
    // returns to the same size. The event is accepted even when the limit stops the zoom, so the
    // wheel does not scroll something behind the view.
    void wheelEvent(QWheelEvent *e) override
    {
        const double f = e->angleDelta().y() > 0 ? 1.15 : 1 / 1.15;
        // m11 is the horizontal scale, which stands for both axes because the view is scaled
        // evenly. The test is on the scale that would result: at 7.5 a step up would give 8.625,
        // so the view stays at 7.5.
        const double s = transform().m11() * f;
        if (s > 0.1 && s < 8)
            scale(f, f);
        e->accept();
    }
};

QLabel *titluSectiune(const QString &t)
{
    return plainLabel(t, AppTheme::css(QStringLiteral("font-weight: bold; font-size: 11pt; color: {primaryDark}; margin-top: 8px;")));
}

QLabel *gri(const QString &t, const QString &name = QString())
{
    QLabel *l = plainLabel(t, AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")), name);
    l->setWordWrap(true);
    return l;
}

// One decimal is enough for the half-millimetre steps of the arrows: -1.5 is shown as "-1.5" and 0
// as "0.0".
QString mm(double v) { return QString::number(v, 'f', 1); }

} // namespace

namespace OverprintFamilies {

// The base description: the other two families start from a copy of it and replace what differs,
// so a text or callback changed here reaches them too unless they set their own. The lists go by
// position: captions by side, section titles in the order _panou builds its sections.
OverprintFamilyDesc diplome()
{
    OverprintFamilyDesc d;
    d.familie = Overprint::Familie::diplome;
    d.titluPrefix = QStringLiteral("Tipărire diplomă — ");
    d.sideCaptions = {QStringLiteral("Date personale (diplomă + cotor)"), QStringLiteral("Situația examenului (probe + medii)")};
    d.sectionTitles = {QStringLiteral("1. Alege fața"), QStringLiteral("2. Calibrare poziție (mm)"),
                       QStringLiteral("3. Preview"), QStringLiteral("4. Tipărire")};
    d.hint = QStringLiteral("Verifică: ai urcat diplome_pdf.php + form_fata1/2.jpg pe server?");
    d.upperNote = QStringLiteral("🔠 MAJUSCULE: PORNIT (setat la import). Toate textele se tipăresc cu litere mari.");
    d.printLine = QStringLiteral("Trimite DIRECT la imprimantă, la 100% (A4, fără fit/zoom) — esențial pt suprapunerea pe "
                                 "tipizat. O față pe rând, apoi întorci coala.");
    d.printButton = QStringLiteral("Tipărește direct la imprimantă — FAȚA ");
    d.exportButton = QStringLiteral("Exportă PDF (salvează / arhivă) — FAȚA ");
    d.exportLine = QStringLiteral("Exportul salvează în Descărcări și deschide PDF-ul (pt verificare/arhivă). ATENȚIE: dacă "
                                  "tipărești din vizualizator, alege „Mărime reală / 100%\", NU „Fit\".");
    d.noteBg = QStringLiteral("🧪 „Fundal formular\" e PORNIT → PDF de TEST (cu formular) ca să verifici așezarea. Pentru "
                              "tipărire pe tipizatul real, OPREȘTE fundalul.");
    d.noteFaraBg = QStringLiteral("⚠️ Tipărește la 100% (fără „fit to page\"). Întâi testează cu fundal pornit.");
    d.printFile = QStringLiteral("diploma_print_fata");
    d.exportPrefix = QStringLiteral("diploma_");
    d.fallbackNume = QStringLiteral("diploma");
    d.layoutKey = QStringLiteral("layout");
    d.baseRoute = QStringLiteral("/diplome-bac");
    // A callback rather than a value, so the preference is read when a screen opens (_initPrefs)
    // and not when the description is built.
    d.readUpper = [] { return DiplomePrefs::getMajuscule(); };
    // The callbacks get the service as an argument instead of capturing one, so a description can
    // be made and copied without a session.
    d.pdf = [](ApiService &a, qint64 id, int side, double ox, double oy, bool bg, bool grid, bool upper) {
        return a.diplomaPdfBytes(id, side, ox, oy, bg, grid, upper);
    };
    d.calibrareGet = [](ApiService &a) { return a.diplomeCalibrareGet(); };
    d.calibrareSet = [](ApiService &a, double ox1, double oy1, double ox2, double oy2) {
        return a.diplomeCalibrareSet(ox1, oy1, ox2, oy2);
    };
    return d;
}

// Keeps the diploma's section titles, notes, button texts, layout key and capitals preference.
// What changes is the wording that names the document, the file names and the three server calls.
OverprintFamilyDesc atestat()
{
    OverprintFamilyDesc d = diplome();
    d.familie = Overprint::Familie::atestat;
    d.titluPrefix = QStringLiteral("Tipărire atestat — ");
    d.sideCaptions = {QStringLiteral("Atestatul (față + cotor)"), QStringLiteral("Situația la examen (probe + media)")};
    d.hint = QStringLiteral("Verifică: ai urcat atestat_profesional_pdf.php + form_fata1/2.jpg pe server?");
    d.printFile = QStringLiteral("atestat_print_fata");
    d.exportPrefix = QStringLiteral("atestat_");
    d.fallbackNume = QStringLiteral("atestat");
    d.baseRoute.clear();
    d.pdf = [](ApiService &a, qint64 id, int side, double ox, double oy, bool bg, bool grid, bool upper) {
        return a.atestatPdfBytes(id, side, ox, oy, bg, grid, upper);
    };
    d.calibrareGet = [](ApiService &a) { return a.atestatCalibrareGet(); };
    d.calibrareSet = [](ApiService &a, double ox1, double oy1, double ox2, double oy2) {
        return a.atestatCalibrareSet(ox1, oy1, ox2, oy2);
    };
    return d;
}

// A form with a single side and a single pair of offsets. It has three section titles, one fewer
// than the diploma, because the panel has no choice of side here; a title too many would shift the
// headings after it.
OverprintFamilyDesc certLing(const QString &subtip)
{
    OverprintFamilyDesc d = diplome();
    d.familie = Overprint::Familie::certLing;
    d.subtip = subtip;
    d.titluPrefix = QStringLiteral("Tipărire certificat — ");
    d.sideCaptions.clear();
    d.sectionTitles = {QStringLiteral("1. Calibrare poziție (mm)"), QStringLiteral("2. Preview"), QStringLiteral("3. Tipărire")};
    d.hint = QStringLiteral("Verifică: ai urcat folderul cert_lingvistic/ + form_oral_ro.jpg pe server?");
    d.upperNote = QStringLiteral("🔠 MAJUSCULE: PORNIT. Toate textele se tipăresc cu litere mari.");
    d.printLine = QStringLiteral("Trimite DIRECT la imprimantă, la 100% (A4, fără fit/zoom) — esențial pt suprapunerea pe tipizat.");
    d.printButton = QStringLiteral("Tipărește direct la imprimantă");
    d.exportButton = QStringLiteral("Exportă PDF (salvează / arhivă)");
    d.exportLine.clear();
    d.noteBg = QStringLiteral("🧪 „Fundal formular\" e PORNIT → PDF de TEST (cu formular) ca să verifici așezarea. Pentru "
                              "tipizatul real, OPREȘTE fundalul.");
    d.printFile = QStringLiteral("cert_print");
    d.exportPrefix = QStringLiteral("certificat_");
    d.fallbackNume = QStringLiteral("certificat");
    d.baseRoute.clear();
    // Sends _exportPdf down its other path, exportWithCopy, which opens a private file first and
    // then tries to leave a copy for the user.
    d.exportWithCopy = true;
    d.readUpper = [] { return CertPrefs::getUpperCertificat(); };
    // subtip is captured by value because the callback outlives the argument. The side is left
    // unnamed: the call for this family takes none.
    d.pdf = [subtip](ApiService &a, qint64 id, int, double ox, double oy, bool bg, bool grid, bool upper) {
        return a.certLingPdfBytes(id, subtip, ox, oy, bg, grid, upper);
    };
    d.calibrareGet = [subtip](ApiService &a) { return a.certLingCalibrareGet(subtip); };
    // The second pair of offsets is dropped here, as the server call takes one pair for each
    // subtip.
    d.calibrareSet = [subtip](ApiService &a, double ox1, double oy1, double, double) {
        return a.certLingCalibrareSet(subtip, ox1, oy1);
    };
    return d;
}

} // namespace OverprintFamilies

// The arguments are moved into the members first, so the body reads m_desc and m_row. The order
// matters: _panou and _previewArea create the widgets that refresh() writes to without testing
// them, and _initPrefs comes last because it calls refresh() and starts the requests.
OverprintPrintScreen::OverprintPrintScreen(AppContext &ctx, OverprintFamilyDesc desc, json::object row, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_desc(std::move(desc))
    , m_row(std::move(row))
    , m_refreshTimer(std::make_unique<DebounceTimer>(450))
{
    QVBoxLayout *root = screenRoot(this, QStringLiteral("overprintPrintScreen"));
    auto *appBar = new VelatroAppBar(m_ctx, m_desc.titluPrefix + jr::text(m_row, "nume") + u' ' + jr::text(m_row, "prenume"));
    auto *editor = new QToolButton;
    editor->setObjectName(QStringLiteral("printEditor"));
    editor->setIcon(Icons::icon(QStringLiteral("dipLayout"), Qt::white));
    editor->setToolTip(QStringLiteral("Editează așezarea câmpurilor"));
    connect(editor, &QToolButton::clicked, this, &OverprintPrintScreen::openLayoutEditor);
    appBar->addAction(editor);
    m_reload = new QToolButton;
    m_reload->setObjectName(QStringLiteral("printReincarca"));
    m_reload->setIcon(Icons::icon(QStringLiteral("dipRefresh"), Qt::white));
    m_reload->setToolTip(QStringLiteral("Reîncarcă preview"));
    // The key acts through the button, so it does nothing while refresh() keeps the button
    // disabled during a preview.
    m_reload->setShortcut(QKeySequence(Qt::Key_F5));
    connect(m_reload, &QToolButton::clicked, this, [this] { _refreshPreview(); });
    appBar->addAction(m_reload);
    root->addWidget(appBar);
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("printBar"));
    root->addWidget(m_bar);
    auto *body = Layouts::hbox(nullptr, {0, 0, 0, 0}, 0);
    body->addWidget(_panou());
    auto *div = new QFrame;
    div->setFrameShape(QFrame::VLine);
    AppTheme::setRole(div, "divider");
    body->addWidget(div);
    body->addWidget(_previewArea(), 1);
    root->addLayout(body, 1);
    refresh();
    _initPrefs();
}

// Drops a preview still waiting in the timer, which has no screen left to draw on.
OverprintPrintScreen::~OverprintPrintScreen() { m_refreshTimer->cancel(); }

// The row holds the id as text: " 42 " gives 42, while an empty, non-numeric or too large value
// gives 0. Callers send that 0 on as it is, without a message of their own.
qint64 OverprintPrintScreen::_id() const
{
    bool ok = false;
    const qint64 n = jr::text(m_row, "id").trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Cuts out the first "Exception: " (11 characters) wherever it stands and keeps the text on both
// sides: "Server: Exception: timeout" becomes "Server: timeout". A text without it comes back
// unchanged.
QString OverprintPrintScreen::_scurt(QString text)
{
    const int i = int(text.indexOf(QLatin1String("Exception: ")));
    if (i >= 0)
        text.remove(i, 11);
    return text;
}

// Four arrows around a centre mark, each moving the current side's text by 0.5 mm through _bump.
// The offsets are the page's, not the screen's, which is why up and down change X while left and
// right change Y.
QWidget *OverprintPrintScreen::_padDirectional()
{
    auto *w = new QWidget;
    auto *g = Layouts::vbox(w, 4);
    auto arrow = [this](const QString &t, const QString &name, double dx, double dy) {
        auto *b = new QPushButton(t);
        b->setObjectName(name);
        b->setFixedSize(48, 38);
        // Picks out these buttons for the QPushButton[pad="true"] rule in _panou's style sheet,
        // which lifts the side padding meant for the wide buttons. It is set before the button is
        // first styled; a later change would need the style applied again.
        b->setProperty("pad", true);
        AppTheme::setRole(b, "secondary");
        connect(b, &QPushButton::clicked, this, [this, dx, dy] { _bump(dx, dy); });
        return b;
    };
    // The preview shows the page turned clockwise: page X runs down the
    // screen and page Y to the left, so each arrow moves the text its way.
    g->addWidget(arrow(QStringLiteral("▲"), QStringLiteral("padSus"), -0.5, 0), 0, Qt::AlignHCenter);
    auto *mid = new QHBoxLayout;
    mid->addStretch();
    mid->addWidget(arrow(QStringLiteral("◀"), QStringLiteral("padStanga"), 0, 0.5));
    mid->addWidget(plainLabel(QStringLiteral("✥"), AppTheme::css(QStringLiteral("color: {grey}; font-size: 16pt;"))));
    mid->addWidget(arrow(QStringLiteral("▶"), QStringLiteral("padDreapta"), 0, -0.5));
    mid->addStretch();
    g->addLayout(mid);
    g->addWidget(arrow(QStringLiteral("▼"), QStringLiteral("padJos"), 0.5, 0), 0, Qt::AlignHCenter);
    return w;
}

// Builds the fixed left column from top to bottom: side, calibration, preview switches, printing.
// Texts that depend on state are left empty here and filled by refresh(), so this runs once and a
// change of state never rebuilds the panel.
QWidget *OverprintPrintScreen::_panou()
{
    auto *scroll = new QScrollArea;
    scroll->setFixedWidth(320);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("printPanou"));
    // The panel's buttons share its fixed width instead of widening it.
    p->setStyleSheet(QStringLiteral("QPushButton { min-width: 0; padding-left: 6px; padding-right: 6px; }"
                                    "QPushButton#printTipareste, QPushButton#printExporta { font-size: 9pt; }"
                                    "QPushButton[pad=\"true\"] { min-width: 44px; min-height: 34px; padding: 0; }"));
    auto *l = Layouts::vbox(p, {14, 8, 14, 14}, 6);
    // The next section title to use. With two sides the calibration takes title 1, after the
    // choice of side; with one side it takes title 0. value() gives an empty heading if a
    // description has too few titles.
    int s = 0;
    // For a form with one side neither the buttons nor the caption are created, so refresh() loops
    // over an empty list and tests m_sideCaption before using it.
    if (m_desc.twoSided()) {
        l->addWidget(titluSectiune(m_desc.sectionTitles.value(s++)));
        auto *seg = Layouts::hbox(nullptr, 0);
        for (int side = 1; side <= 2; ++side) {
            auto *b = new QPushButton(Overprint::sideLabel(side));
            b->setObjectName(QStringLiteral("printFata%1").arg(side));
            // A click toggles the button before its handler runs, so clicking the side already
            // chosen would uncheck it; setSide calls refresh(), which checks it again and unchecks
            // the other.
            b->setCheckable(true);
            AppTheme::setRole(b, "chip");
            connect(b, &QPushButton::clicked, this, [this, side] { setSide(side); });
            m_sideButtons << b;
            seg->addWidget(b);
        }
        l->addLayout(seg);
        m_sideCaption = gri(QString(), QStringLiteral("printFataText"));
        l->addWidget(m_sideCaption);
    }
    l->addWidget(titluSectiune(m_desc.sectionTitles.value(s++)));
    l->addWidget(gri(QStringLiteral("Mută textul să se încadreze pe tipizat. + dreapta/jos.")));
    l->addWidget(_padDirectional());
    m_xy = plainLabel(QString(), QStringLiteral("font-weight: bold;"), QStringLiteral("printXY"));
    m_xy->setAlignment(Qt::AlignCenter);
    l->addWidget(m_xy);
    // This label's text is also state: refresh() shows the label, and the retry button with it, by
    // whether the text is empty. _loadCalibrare sets it on failure and clears it on success.
    m_calibError = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {error}; font-size: 9pt;")),
                              QStringLiteral("printCalibEroare"));
    m_calibError->setWordWrap(true);
    l->addWidget(m_calibError);
    m_calibRetry = new QPushButton(QStringLiteral("Reîncearcă citirea calibrării"));
    m_calibRetry->setObjectName(QStringLiteral("printCalibReincearca"));
    AppTheme::setRole(m_calibRetry, "secondary");
    connect(m_calibRetry, &QPushButton::clicked, this, [this] { _loadCalibrare(); });
    l->addWidget(m_calibRetry);
    auto *rs = new QHBoxLayout;
    auto *reset = new QPushButton(QStringLiteral("Reset"));
    reset->setObjectName(QStringLiteral("printReset"));
    AppTheme::setRole(reset, "secondary");
    connect(reset, &QPushButton::clicked, this, &OverprintPrintScreen::reset);
    rs->addWidget(reset);
    m_save = new QPushButton(QStringLiteral("Salvează"));
    m_save->setObjectName(QStringLiteral("printSalveaza"));
    connect(m_save, &QPushButton::clicked, this, [this] { _salveazaCalibrare(); });
    rs->addWidget(m_save);
    l->addLayout(rs);

    l->addWidget(titluSectiune(m_desc.sectionTitles.value(s++)));
    m_bgSwitch = new QCheckBox(QStringLiteral("Fundal formular"));
    m_bgSwitch->setObjectName(QStringLiteral("printFundal"));
    // clicked comes from the user and not from setChecked, so refresh() can set both switches from
    // the fields without asking for another preview.
    connect(m_bgSwitch, &QCheckBox::clicked, this, &OverprintPrintScreen::setBackground);
    l->addWidget(m_bgSwitch);
    l->addWidget(gri(QStringLiteral("doar verificare — NU se tipărește")));
    m_gridSwitch = new QCheckBox(QStringLiteral("Caroiaj 10mm"));
    m_gridSwitch->setObjectName(QStringLiteral("printCaroiaj"));
    connect(m_gridSwitch, &QCheckBox::clicked, this, &OverprintPrintScreen::setGrid);
    l->addWidget(m_gridSwitch);
    l->addWidget(gri(QStringLiteral("comun cu editorul de așezare")));
    m_upperNote = plainLabel(m_desc.upperNote, AppTheme::css(QStringLiteral("color: {indigo}; font-size: 9pt;")),
                             QStringLiteral("printMajuscule"));
    m_upperNote->setWordWrap(true);
    l->addWidget(m_upperNote);

    l->addWidget(titluSectiune(m_desc.sectionTitles.value(s++)));
    l->addWidget(gri(m_desc.printLine));
    // Made without a text: refresh() writes it, with the side's number or the busy wording. The
    // export button gets its text the same way.
    m_print = new QPushButton(Icons::icon(QStringLiteral("printer"), Qt::white, 18), QString());
    m_print->setObjectName(QStringLiteral("printTipareste"));
    AppTheme::setRole(m_print, "success");
    connect(m_print, &QPushButton::clicked, this, [this] { _printDirect(); });
    l->addWidget(m_print);
    m_export = new QPushButton(Icons::icon(QStringLiteral("pdf"), AppTheme::primary, 18), QString());
    m_export->setObjectName(QStringLiteral("printExporta"));
    AppTheme::setRole(m_export, "secondary");
    connect(m_export, &QPushButton::clicked, this, [this] { _exportPdf(); });
    l->addWidget(m_export);
    if (!m_desc.exportLine.isEmpty())
        l->addWidget(gri(m_desc.exportLine));
    m_reveal = new QPushButton(Icons::icon(QStringLiteral("folder"), AppTheme::primary, 18), QStringLiteral("Arată în dosar"));
    m_reveal->setObjectName(QStringLiteral("printArataInDosar"));
    AppTheme::setRole(m_reveal, "secondary");
    // Stays hidden until exportWithCopy has put a copy in place and stored its path in m_copy.
    m_reveal->hide();
    // Works once for each export: the button and the message that announced the copy go away
    // before the folder is opened.
    connect(m_reveal, &QPushButton::clicked, this, [this] {
        m_reveal->hide();
        m_bar->clear();
        Desktop::reveal(m_copy);
    });
    l->addWidget(m_reveal);
    m_note = plainLabel(QString(),
                        AppTheme::css(QStringLiteral("background: {amberTint}; border: 1px solid {amberLight}; "
                                                     "border-radius: 6px; padding: 8px; font-size: 9pt;")),
                        QStringLiteral("printNota"));
    m_note->setWordWrap(true);
    l->addWidget(m_note);
    l->addStretch();
    // The scroll area takes ownership of the panel, which already has its layout and contents at
    // this point.
    scroll->setWidget(p);
    return scroll;
}

// Two pages in a stack, the image at index 0 and the error at index 1, with the loading veil above
// both. refresh() chooses the page by its number, so the order in which they are added must stay.
QWidget *OverprintPrintScreen::_previewArea()
{
    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("printPreview"));
    auto *l = Layouts::vbox(m_area, {0, 0, 0, 0});
    m_areaStack = new QStackedWidget;
    m_scene = new QGraphicsScene(this);
    m_view = new PreviewView(m_scene);
    m_view->setObjectName(QStringLiteral("printView"));
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setRenderHint(QPainter::SmoothPixmapTransform);
    m_view->setBackgroundBrush(AppTheme::surfaceGrey);
    m_view->setFrameShape(QFrame::NoFrame);
    // The scene holds this one item for the screen's whole life; showImage swaps the pixmap inside
    // it, so there is no item to remove or add for a new preview.
    m_pixmap = m_scene->addPixmap(QPixmap());
    m_areaStack->addWidget(m_view);
    auto *err = new QWidget;
    err->setObjectName(QStringLiteral("printEroare"));
    auto *el = new QVBoxLayout(err);
    el->addStretch();
    auto *ic = Icons::label(QStringLiteral("error"), AppTheme::error, 48);
    el->addWidget(ic, 0, Qt::AlignHCenter);
    m_errorText = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {darkRed}; font-size: 11pt;")),
                             QStringLiteral("printEroareText"));
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    el->addWidget(m_errorText);
    QLabel *hint = gri(m_desc.hint, QStringLiteral("printEroareIndiciu"));
    hint->setAlignment(Qt::AlignCenter);
    el->addWidget(hint);
    auto *retry = new QPushButton(Icons::icon(QStringLiteral("dipRefresh"), Qt::white, 18), QStringLiteral("Reîncearcă"));
    retry->setObjectName(QStringLiteral("printReincearca"));
    connect(retry, &QPushButton::clicked, this, [this] { _refreshPreview(); });
    el->addWidget(retry, 0, Qt::AlignHCenter);
    el->addStretch();
    m_areaStack->addWidget(err);
    l->addWidget(m_areaStack);
    // A child of m_area but not in its layout, so it can lie over the stack instead of beside it.
    // That leaves its size to placeVeil.
    m_veil = new QWidget(m_area);
    m_veil->setObjectName(QStringLiteral("printIncarcare"));
    m_veil->setAttribute(Qt::WA_StyledBackground);
    // The rule names the veil itself, so the spinner inside does not get a dark background of its
    // own. An opacity of 90 out of 255, about 35%, leaves the previous image visible underneath.
    m_veil->setStyleSheet(QStringLiteral("QWidget#printIncarcare { background: rgba(0, 0, 0, 90); }"));
    auto *vl = new QVBoxLayout(m_veil);
    vl->addStretch();
    vl->addWidget(new Spinner(40, Qt::white), 0, Qt::AlignHCenter);
    vl->addStretch();
    m_veil->hide();
    return m_area;
}

void OverprintPrintScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeVeil();
}

// The rectangle is in m_area's own coordinates, which suits a child of it. Called on a resize of
// the screen and again when refresh() shows the veil.
void OverprintPrintScreen::placeVeil()
{
    if (m_veil && m_area)
        m_veil->setGeometry(m_area->rect());
}

// Writes the fields into the widgets and nothing the other way. It starts no request and does not
// touch the image, so it can be called after a change of state as often as needed; a method that
// changes a field shown here has to call it.
void OverprintPrintScreen::refresh()
{
    // Buttons count from 0 and sides from 1: with m_side 2 the button at index 1 is checked.
    for (int i = 0; i < m_sideButtons.size(); ++i)
        m_sideButtons[i]->setChecked(m_side == i + 1);
    if (m_sideCaption)
        m_sideCaption->setText(m_desc.sideCaptions.value(m_side - 1));
    m_xy->setText(QStringLiteral("X: ") + mm(ox(m_side)) + QStringLiteral("   Y: ") + mm(oy(m_side)) + QStringLiteral(" mm"));
    m_save->setEnabled(m_calibOk);
    m_save->setToolTip(m_calibOk ? QString() : QStringLiteral("Calibrarea școlii nu a fost citită încă."));
    // Retry appears after a failed read, not while the first one is still running: at that point
    // m_calibOk is false too, but there is no error text yet.
    m_calibRetry->setVisible(!m_calibOk && !m_calibError->text().isEmpty());
    m_calibError->setVisible(!m_calibError->text().isEmpty());
    m_bgSwitch->setChecked(m_bg);
    m_gridSwitch->setChecked(m_grid);
    m_upperNote->setVisible(m_upper);
    // Completes the button texts, which end in "FAȚA " for a form with two sides: side 2 gives
    // "FAȚA 2". With one side nothing is added.
    const QString side = m_desc.twoSided() ? QString::number(m_side) : QString();
    m_print->setText(m_busy ? QStringLiteral("Se trimite…") : m_desc.printButton + side);
    m_export->setText(m_desc.exportButton + side);
    // Printing and exporting share one flag, so either of them blocks both buttons.
    m_print->setEnabled(!m_busy);
    m_export->setEnabled(!m_busy);
    m_note->setText(m_bg ? m_desc.noteBg : m_desc.noteFaraBg);
    m_reload->setEnabled(!m_previewLoading);
    m_areaStack->setCurrentIndex(m_previewError ? 1 : 0);
    if (m_previewError)
        m_errorText->setText(ServerText::capped(*m_previewError));
    // A new request clears the previous error first, so a retry from the error page goes back to
    // the image page under the veil.
    m_veil->setVisible(m_previewLoading && !m_previewError);
    // isVisible() is still false while the screen itself has not been shown, even after
    // setVisible(true); the resize that comes with showing places the veil then.
    if (m_veil->isVisible()) {
        placeVeil();
        m_veil->raise();
    }
}

// Shows m_png fitted to the view. The scene's rectangle follows the new image, so panning stops at
// its edges, and a zoom or position chosen by the user starts over with each new preview.
void OverprintPrintScreen::showImage()
{
    QPixmap pm;
    if (!m_png.isEmpty())
        pm.loadFromData(m_png, "PNG");
    // The new image takes the old one's place in one step: no empty frame.
    m_pixmap->setPixmap(pm);
    m_scene->setSceneRect(m_pixmap->boundingRect());
    m_view->resetTransform();
    // An empty or unreadable image leaves a null pixmap, which has no area to fit.
    if (!pm.isNull())
        m_view->fitInView(m_pixmap, Qt::KeepAspectRatio);
}

// Local preferences come first and show at once, then the stored calibration, then the first
// preview. The preview waits so that it is drawn with the school's offsets; if they could not be
// read it is still requested, with the offsets the screen has.
QCoro::Task<void> OverprintPrintScreen::_initPrefs()
{
    m_upper = m_desc.readUpper ? m_desc.readUpper() : false;
    m_grid = DiplomePrefs::getCaroiaj();
    refresh();
    // The screen may be closed while the read is under way. After the wait no member may be
    // touched until this pointer has been tested.
    QPointer<OverprintPrintScreen> self(this);
    auto load = _loadCalibrare();
    co_await std::move(load);
    if (!self)
        co_return;
    _refreshPreview();
}

// The comparison is exact, which suits the arrows: steps of 0.5 have no rounding error in binary,
// so from a stored 1.5 one press up and one down end at 1.5 again and count as no change. Before
// the first successful read there is nothing to compare with, so the answer is false.
bool OverprintPrintScreen::hasUnsavedChanges() const
{
    return m_calibOk && m_stored != std::array<double, 4>{m_ox1, m_oy1, m_ox2, m_oy2};
}

// Runs when the screen opens and again from the retry button. Success replaces all four offsets
// and allows saving; failure leaves them and m_calibOk alone and puts the reason in the panel.
QCoro::Task<void> OverprintPrintScreen::_loadCalibrare()
{
    ApiService *api = &m_ctx.api();
    // The request's lambda holds a copy of the callback and a pointer to the service, not the
    // screen, so it does not depend on the screen staying open. The other requests here are built
    // the same way.
    auto get = m_desc.calibrareGet;
    auto request = LatestRequest::guard(this, nullptr, [api, get] { return get(*api); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        m_calibError->setText(QStringLiteral("Calibrarea școlii nu a putut fi citită: ") + _scurt(ServerText::capped(r->failure)));
        refresh();
        co_return;
    }
    const json::object &v = *r->value;
    m_ox1 = Overprint::lenientReal(jr::member(v, "ox1"));
    m_oy1 = Overprint::lenientReal(jr::member(v, "oy1"));
    m_ox2 = Overprint::lenientReal(jr::member(v, "ox2"));
    m_oy2 = Overprint::lenientReal(jr::member(v, "oy2"));
    // Taken from the fields just read, so hasUnsavedChanges() is false right after a read.
    m_stored = {m_ox1, m_oy1, m_ox2, m_oy2};
    m_calibOk = true;
    m_calibError->clear();
    refresh();
}

// Asks the server for the page with the current settings and shows it as an image. It may be
// called again before an earlier call has ended. On failure the error page shows and m_png keeps
// the last good image.
QCoro::Task<void> OverprintPrintScreen::_refreshPreview()
{
    // Each call takes its own number. If calls 4 and 5 are both waiting, the answer to 4 finds
    // m_requests at 5 and is dropped, whichever arrives first.
    const quint64 n = ++m_requests;
    m_previewLoading = true;
    m_previewError.reset();
    refresh();
    ApiService *api = &m_ctx.api();
    auto pdf = m_desc.pdf;
    // From here the request works on copies: the user can change side, offsets or switches during
    // the wait, and each such change starts a request of its own.
    const qint64 id = _id();
    const int side = m_side;
    const double x = ox(side), y = oy(side);
    const bool bg = m_bg, grid = m_grid, upper = m_upper;
    auto request = LatestRequest::guard(this, nullptr, [api, pdf, id, side, x, y, bg, grid, upper] {
        return pdf(*api, id, side, x, y, bg, grid, upper);
    });
    const auto r = co_await std::move(request);
    // This has to come before m_previewLoading is cleared, or an outdated answer would lift the
    // veil while the newer request is still running.
    if (!r || n != m_requests)
        co_return; // the screen closed, or a newer preview was asked for
    m_previewLoading = false;
    if (!r->ok()) {
        m_previewError = _scurt(r->failure);
        refresh();
        co_return;
    }
    QString error;
    // A PDF that arrived can still fail to become an image. The error text decides, not the bytes,
    // and it leads to the same error page as a failed request.
    const QByteArray png = Overprint::rasterPagina(*r->value, &error);
    if (!error.isEmpty()) {
        m_previewError = error;
        refresh();
        co_return;
    }
    m_png = png;
    // The image is swapped before refresh() takes the veil away, so the old page is not uncovered
    // in between.
    showImage();
    refresh();
}

// Used by the arrows, where several presses in a row are normal; the switches, the side buttons
// and Reset ask for a preview directly. The timer's callback tests the screen before calling it.
void OverprintPrintScreen::_scheduleRefresh()
{
    QPointer<OverprintPrintScreen> self(this);
    m_refreshTimer->start([self] {
        if (self)
            self->_refreshPreview();
    });
}

void OverprintPrintScreen::_bump(double dx, double dy)
{
    if (m_side == 2) {
        m_ox2 += dx;
        m_oy2 += dy;
    } else {
        m_ox1 += dx;
        m_oy1 += dy;
    }
    refresh();
    _scheduleRefresh();
}

// Zeroes the side in view and leaves the other. The stored calibration is untouched, so nonzero
// stored values then count as an unsaved change until Salvează sends the zeros.
void OverprintPrintScreen::reset()
{
    if (m_side == 2)
        m_ox2 = m_oy2 = 0;
    else
        m_ox1 = m_oy1 = 0;
    refresh();
    _refreshPreview();
}

// Values other than 2 mean side 1, so m_side stays 1 or 2 and can be used as an index after
// subtracting 1. A form with one side ignores the call.
void OverprintPrintScreen::setSide(int side)
{
    if (!m_desc.twoSided())
        return;
    m_side = side == 2 ? 2 : 1;
    refresh();
    _refreshPreview();
}

// The form's image goes into the preview and into exports, but not into print jobs, which ask for
// the page without it.
void OverprintPrintScreen::setBackground(bool on)
{
    m_bg = on;
    refresh();
    _refreshPreview();
}

// Saved at once in a preference common to the three families and the layout editor. The grid is
// for the preview: printing and both exports ask for the page without it.
void OverprintPrintScreen::setGrid(bool on)
{
    m_grid = on;
    DiplomePrefs::setCaroiaj(on);
    refresh();
    _refreshPreview();
}

// Sends the offsets for the whole school and reports the result in the message bar. The test of
// m_calibOk repeats the one behind the disabled button, so the rule holds for another caller too.
QCoro::Task<void> OverprintPrintScreen::_salveazaCalibrare()
{
    if (!m_calibOk)
        co_return;
    ApiService *api = &m_ctx.api();
    auto set = m_desc.calibrareSet;
    const double a = m_ox1, b = m_oy1;
    // A form with one side has no second pair to send, so zeros fill the two arguments.
    const double c = m_desc.twoSided() ? m_ox2 : 0, d = m_desc.twoSided() ? m_oy2 : 0;
    auto request = LatestRequest::guard(this, nullptr, [api, set, a, b, c, d] { return set(*api, a, b, c, d); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok()) {
        // Records what was sent, not what the fields hold now: if 1.5 was sent and an arrow made
        // it 2.0 during the wait, the screen still has an unsaved change. With one side the second
        // pair copies the fields instead, so it cannot count as a change.
        m_stored = {a, b, m_desc.twoSided() ? c : m_ox2, m_desc.twoSided() ? d : m_oy2};
        m_bar->showSuccess(QStringLiteral("Calibrare salvată pentru școală."));
    } else {
        m_bar->showError(_scurt(ServerText::capped(r->failure)));
    }
}

// Passes the row as serialized JSON, together with the family and, where there is one, the
// subtype. Changes made in the editor alter the printed page, so closing it leads to a new preview
// here.
void OverprintPrintScreen::openLayoutEditor()
{
    QVariantMap extra;
    extra.insert(QStringLiteral("row"), jr::serialize(m_row));
    // The editor is one screen for the three families, pushed under the
    // diploma register's route whichever register led here.
    const char *fam[] = {"diplome", "atestat", "certLing"};
    // The enum's value is the index, so the names above must stand in the order of
    // Overprint::Familie, and a new family needs an entry there.
    extra.insert(QStringLiteral("familie"), QString::fromLatin1(fam[int(m_desc.familie)]));
    if (!m_desc.subtip.isEmpty())
        extra.insert(QStringLiteral("subtip"), m_desc.subtip);
    QPointer<OverprintPrintScreen> self(this);
    // The editor can change the grid preference, so it is read again before the preview is
    // redrawn. This screen may be gone by the time the editor closes, hence the pointer.
    extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[self](const QVariant &) {
                     if (!self)
                         return;
                     self->m_grid = DiplomePrefs::getCaroiaj();
                     self->refresh();
                     self->_refreshPreview();
                 }}));
    Router::instance()->pushScreen(QStringLiteral("/diplome-bac"), m_desc.layoutKey, extra);
}

void OverprintPrintScreen::setBusy(bool on)
{
    m_busy = on;
    refresh();
}

// Lists the printers, asks the user and returns the chosen name. An empty result means there is
// nothing to print to: the screen closed, no printer was found or the user gave up. The message
// for no printers is shown here, so the caller can simply stop.
QCoro::Task<std::optional<QString>> OverprintPrintScreen::_alegeImprimanta()
{
    QPointer<OverprintPrintScreen> self(this);
    auto list = Printing::printers();
    const Printing::Printers p = co_await std::move(list);
    if (!self)
        co_return std::nullopt;
    if (p.names.isEmpty()) {
        m_bar->showError(QStringLiteral("Nu am găsit imprimante instalate (lpstat). Adaugă imprimanta în Setări sistem."));
        co_return std::nullopt;
    }
    const QString pre = Printing::preselect(p, DiplomePrefs::getImprimanta().value_or(QString()));
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(this, QStringLiteral("printAlegeImprimanta"), QStringLiteral("Alege imprimanta"), l,
                                420, -1, QStringLiteral("printer"), AppTheme::primary, std::nullopt);
    l->addWidget(gri(QStringLiteral("Se trimite DIRECT la imprimantă, la 100% (A4, fără fit/zoom).")));
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("printImprimante"));
    // The default printer gets a suffix in the list, so the plain name goes in as the item's data;
    // that is what is read back and stored.
    for (const QString &n : p.names)
        combo->addItem(n == p.defaultPrinter ? n + QStringLiteral("  (implicită)") : n, n);
    // indexOf gives -1 for a name not in the list, and qMax turns that into the first printer. The
    // list is not empty here.
    combo->setCurrentIndex(qMax(0, int(p.names.indexOf(pre))));
    l->addWidget(combo);
    auto *bl = new QHBoxLayout;
    bl->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    no->setObjectName(QStringLiteral("printImprimantaRenunta"));
    connect(no, &QPushButton::clicked, d, &QDialog::reject);
    bl->addWidget(no);
    auto *yes = new QPushButton(Icons::icon(QStringLiteral("printer"), Qt::white, 18), QStringLiteral("Tipărește"));
    yes->setObjectName(QStringLiteral("printImprimantaTipareste"));
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, d, &QDialog::accept);
    bl->addWidget(yes);
    l->addLayout(bl);
    const bool ok = Dialogs::confirmDialog(d);
    // The dialog is the screen's child: read only while the screen is there.
    if (!self)
        co_return std::nullopt;
    // Read before the dialog is deleted, because the combo box goes with it.
    const QString chosen = combo->currentData().toString();
    delete d;
    if (!ok || chosen.isEmpty())
        co_return std::nullopt;
    // Remembered only after the user confirmed, as the choice to offer next time.
    DiplomePrefs::setImprimanta(chosen);
    co_return chosen;
}

// Choose a printer, fetch the PDF, write it to a private file, hand it to the print service,
// delete it. The screen becomes busy once a printer is chosen, and each later exit with the screen
// still open has to call setBusy(false), or both buttons stay disabled.
QCoro::Task<void> OverprintPrintScreen::_printDirect()
{
    if (m_busy)
        co_return;
    QPointer<OverprintPrintScreen> self(this);
    auto choose = _alegeImprimanta();
    const std::optional<QString> printer = co_await std::move(choose);
    if (!self || !printer)
        co_return;
    setBusy(true);
    ApiService *api = &m_ctx.api();
    auto pdf = m_desc.pdf;
    // Read after the dialog has closed, so the job uses the side and offsets in force when
    // printing was confirmed.
    const qint64 id = _id();
    const int side = m_side;
    const double x = ox(side), y = oy(side);
    const bool upper = m_upper;
    // The two false values leave out the form's image and the grid whatever the switches say: the
    // paper is already a printed form and should receive just the texts.
    auto request = LatestRequest::guard(this, nullptr, [api, pdf, id, side, x, y, upper] {
        return pdf(*api, id, side, x, y, false, false, upper);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        m_bar->showError(_scurt(ServerText::capped(r->failure)));
        setBusy(false);
        co_return;
    }
    // The side is part of the name where there are two: side 2 of a diploma gives
    // "diploma_print_fata2.pdf", a certificate gives "cert_print.pdf".
    const QString name = m_desc.printFile + (m_desc.twoSided() ? QString::number(side) : QString()) + QStringLiteral(".pdf");
    QString error;
    const std::optional<QString> path = PrivateFiles::write(name, *r->value, &error);
    if (!path) {
        m_bar->showError(error.isEmpty() ? QStringLiteral("Fișierul de tipărit nu a putut fi scris.") : error);
        setBusy(false);
        co_return;
    }
    auto job = Printing::printFile(*printer, Printing::exactA4Options(), *path);
    const Printing::JobResult res = co_await std::move(job);
    // The print service has its own copy by now.
    QFile::remove(*path);
    // Tested after the removal, not before it, so the file is deleted even when the screen was
    // closed during the job.
    if (!self)
        co_return;
    // Two kinds of failure: the command did not start, so there is no output to quote, or it ran
    // and ended with a nonzero code, and then its own error text is shown.
    if (!res.started)
        m_bar->showError(QStringLiteral("Comanda de tipărire (lp) nu a putut fi pornită."));
    else if (res.exitCode != 0)
        m_bar->showError(QStringLiteral("Eroare la tipărire: ") + ServerText::capped(res.error.trimmed()));
    else
        m_bar->showSuccess(QStringLiteral("Trimis la „") + *printer + QStringLiteral("\" — A4, 100%, fără scalare."));
    setBusy(false);
}

// Finds out whether Downloads accepts files by creating a one-byte file there and deleting it,
// which also catches a folder that exists but refuses writing. Otherwise it returns the documents
// folder untested, so the caller still has to handle an empty or unusable path.
QString OverprintPrintScreen::_folderExport()
{
    const QString down = StandardFolders::downloads();
    if (!down.isEmpty() && QFileInfo(down).isDir()) {
        const QString probe = QDir(down).filePath(QStringLiteral(".wt_%1").arg(Clock::now().toMSecsSinceEpoch()));
        QFile f(probe);
        // NewOnly makes the open fail if the name already exists, so the probe cannot overwrite a
        // user's file.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write("x") == 1) {
            f.close();
            f.remove();
            return down;
        }
    }
    return StandardFolders::documents();
}

// The export for families with exportWithCopy set. The PDF goes to a private file, which is
// opened, and then a copy is tried in the user's folder. _exportPdf has already tested m_busy
// before calling this.
QCoro::Task<void> OverprintPrintScreen::exportWithCopy()
{
    QPointer<OverprintPrintScreen> self(this);
    // Clears what the previous export left, so its message and folder button cannot be taken for
    // this one's.
    m_bar->clear();
    m_reveal->hide();
    m_bar->show(MessageBar::Level::Info, QStringLiteral("Generez PDF… aștept serverul (câteva secunde)"), 6000);
    setBusy(true);
    ApiService *api = &m_ctx.api();
    auto pdf = m_desc.pdf;
    const qint64 id = _id();
    const double x = m_ox1, y = m_oy1;
    const bool bg = m_bg, upper = m_upper;
    // Side 1 and the first pair of offsets are fixed, as this path serves forms with one side. The
    // background follows its switch and the grid is left out.
    auto request = LatestRequest::guard(
        this, nullptr, [api, pdf, id, x, y, bg, upper] { return pdf(*api, id, 1, x, y, bg, false, upper); },
        LatestRequest::Texts::KeepPrefix);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    QString error;
    std::optional<QString> temp;
    // The time makes repeated exports differ: at 14:05:09 it adds "140509". The same name serves
    // the private file and is the starting point for the copy's.
    const QString name = Overprint::numeExport(m_desc.exportPrefix, m_desc.fallbackNume, jr::text(m_row, "nume"),
                                               std::nullopt, bg, Clock::now().toString(QStringLiteral("HHmmss")));
    if (r->ok())
        temp = PrivateFiles::write(name, *r->value, &error);
    // A failed request and a failed write end in the same dialog; r->ok() decides which of the two
    // texts is shown.
    if (!r->ok() || !temp) {
        m_bar->clear();
        Dialogs::warning(this, QStringLiteral("Nu am putut genera PDF-ul"),
                         QStringLiteral("Detaliu de la server:\n\n") + (r->ok() ? error : r->failure));
        setBusy(false);
        co_return;
    }
    // Opens the private file and not the copy, so viewing the PDF does not depend on the user's
    // folder being writable.
    auto open = Desktop::openWithDefault(*temp);
    const bool opened = co_await std::move(open);
    if (!self)
        co_return;
    // The copy is best effort: without it the temporary file remains.
    QString copy;
    const QString folder = _folderExport();
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        const QString path = QDir(folder).filePath(Overprint::numeLiber(folder, name));
        if (PrivateFiles::writeFile(path, *r->value)) // the user's alone, no link followed
            copy = path;
    }
    // Set even when empty, so m_copy does not keep the path of an earlier export. The button that
    // reads it is shown only when there is a copy.
    m_copy = copy;
    m_bar->clear();
    // Opened without a copy, opened with one, or not opened. In the last case the dialog gives a
    // full path, the copy's if there is one and the private file's otherwise, so the user can
    // still find the document.
    if (opened && copy.isEmpty()) {
        m_bar->showSuccess(QStringLiteral("PDF deschis."), 10000);
    } else if (opened) {
        m_bar->showSuccess(QStringLiteral("PDF deschis. Copie salvată în Descărcări:\n") + QFileInfo(copy).fileName());
        m_reveal->show();
    } else {
        Dialogs::information(this, QStringLiteral("PDF generat"),
                             QStringLiteral("Fișierul a fost creat dar nu s-a putut deschide automat.\n\nÎl găsești aici:\n")
                                 + (copy.isEmpty() ? *temp : copy));
    }
    setBusy(false);
}

// Saves the current side's PDF in the user's folder and opens it, or hands over to exportWithCopy
// where the family asks for that.
QCoro::Task<void> OverprintPrintScreen::_exportPdf()
{
    if (m_busy)
        co_return;
    // Before setBusy(true) below, because exportWithCopy sets and clears the flag itself.
    if (m_desc.exportWithCopy) {
        auto t = exportWithCopy();
        co_await std::move(t);
        co_return;
    }
    QPointer<OverprintPrintScreen> self(this);
    setBusy(true);
    ApiService *api = &m_ctx.api();
    auto pdf = m_desc.pdf;
    const qint64 id = _id();
    const int side = m_side;
    const double x = ox(side), y = oy(side);
    const bool bg = m_bg, upper = m_upper;
    auto request = LatestRequest::guard(this, nullptr, [api, pdf, id, side, x, y, bg, upper] {
        return pdf(*api, id, side, x, y, bg, false, upper);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        m_bar->showError(_scurt(ServerText::capped(r->failure)));
        setBusy(false);
        co_return;
    }
    // mkpath also succeeds for a folder that already exists, so Downloads is given up only if it
    // is unknown or cannot be created.
    QString folder = StandardFolders::downloads();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = StandardFolders::documents();
    // Needed for the documents folder, which may not exist yet; for Downloads it changes nothing.
    // The result is not tested, as a missing folder shows up as a failed write below.
    QDir().mkpath(folder);
    // With two sides the side goes into the name, so the exports of one diploma can be told apart.
    const QString name =
        Overprint::numeLiber(folder, Overprint::numeExport(m_desc.exportPrefix, m_desc.fallbackNume, jr::text(m_row, "nume"),
                                                           m_desc.twoSided() ? std::optional<int>(side) : std::nullopt,
                                                           bg, Clock::now().toString(QStringLiteral("HHmmss"))));
    const QString path = QDir(folder).filePath(name);
    // The document names its holder: the user's alone, no link followed.
    QString motiv;
    if (!PrivateFiles::writeFile(path, *r->value, &motiv)) {
        m_bar->showError(QStringLiteral("Nu am putut salva ") + path + QStringLiteral(": ") + motiv);
        setBusy(false);
        co_return;
    }
    m_bar->showSuccess(QStringLiteral("Salvat: ") + path);
    // Cleared before the viewer is started, so a slow start does not hold the buttons. Nothing
    // after the last wait touches the screen, so it may be closed meanwhile.
    setBusy(false);
    auto open = Desktop::openWithDefault(path);
    co_await std::move(open);
}
