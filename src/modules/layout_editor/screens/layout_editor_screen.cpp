// See layout_editor_screen.h. Loads go through one request generation, so
// an answer for a side chosen earlier never replaces the one chosen last;
// writes run for the screen only while it is open. The style panel is
// built once and refreshed under signal blockers: showing a stored value
// the slider cannot reach never writes the clamped value back.
#include "modules/layout_editor/screens/layout_editor_screen.h"

#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/prefs.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/overprint/overprint_layout.h"
#include "modules/layout_editor/screens/layout_canvas.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/table_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kHelpLong =
    QStringLiteral("Apasă un câmp ca să-l adaugi pe tipizat. Trage bulina ca să-l poziționezi. × pe bulina selectată = îl ștergi. "
                   "DUBLU-CLIC pe câmp (plasat sau din listă) = îți arată valoarea din înregistrarea curentă.");
const QString kHelpShort = QStringLiteral("Apasă un câmp ca să-l adaugi pe tipizat. Trage bulina ca să-l poziționezi. × pe bulina selectată = îl ștergi. "
                                          "DUBLU-CLIC = îți arată valoarea din înregistrarea curentă.");
const QString kWrapTip = QStringLiteral("Rupe pe mai multe rânduri la lățimea setată");
const QString kResetFata = QStringLiteral("Se șterge așezarea personalizată pentru această față și se revine la pozițiile implicite.");
const QString kResetCert = QStringLiteral("Se șterge așezarea personalizată și se revine la pozițiile implicite.");
const QString kGol = QStringLiteral("— gol în înregistrare (se va tipări o liniuță) —");

// Cuts out the first "Exception: " marker, 11 characters long, wherever it stands, and keeps the
// text on both sides: "Exception: timeout" becomes "timeout". The rest goes through
// ServerText::capped() before it is shown.
QString fara(QString text)
{
    const int i = int(text.indexOf(QLatin1String("Exception: ")));
    if (i >= 0)
        text.remove(i, 11);
    return ServerText::capped(text);
}

// A field chip: a mouse tap waits out the double-click time, so a double
// click previews without placing two fields; Space and Enter place at once.
class FieldChip : public QPushButton {
public:
    // Both callbacks run while the chip's own code is still on the stack, and m_fromMouse is
    // written after a tap. They must therefore not delete the chip at once; rebuildChips() uses
    // deleteLater() for this.
    FieldChip(const QString &text, std::function<void()> tap, std::function<void()> dbl)
        : QPushButton(Icons::icon(QStringLiteral("layPlus"), AppTheme::primary, 16), text)
        , m_tap(std::move(tap))
        , m_dbl(std::move(dbl))
    {
        AppTheme::setRole(this, "chip");
        setStyleSheet(QStringLiteral("font-size: 10.5pt;"));
        m_timer.setSingleShot(true);
        m_timer.setInterval(QApplication::doubleClickInterval());
        // The tap runs only if the double-click interval passes without mouseDoubleClickEvent()
        // stopping the timer.
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { m_tap(); });
        QObject::connect(this, &QPushButton::clicked, this, [this] {
            // QPushButton emits clicked from inside its mouse release handler, so the flag set
            // there is still true here for a mouse click and false for a key.
            if (m_fromMouse)
                m_timer.start();
            else
                m_tap();
            m_fromMouse = false;
        });
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Has to be set before the base call, which emits clicked, and cleared after it, because a
        // release outside the button emits nothing and would leave the flag set for the next key
        // press.
        m_fromMouse = true;
        QPushButton::mouseReleaseEvent(e);
        m_fromMouse = false;
    }
    // The base handler is left out on purpose: the button does not go down again, so the release
    // that follows emits no second click and restarts no timer.
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        m_timer.stop();
        m_dbl();
    }

private:
    std::function<void()> m_tap, m_dbl;
    // As a member the timer ends with the chip, so a tap still waiting when the chip is destroyed
    // is dropped.
    QTimer m_timer;
    bool m_fromMouse = false;
};

// The style passes through AppTheme::css(), which is why callers can write colours as names in
// braces.
QLabel *label(const QString &t, const QString &css, const QString &name = QString())
{
    return plainLabel(t, AppTheme::css(css), name);
}

// The slider counts whole steps from 0; sliderIndex() and sliderValue() translate to and from the
// real quantity. An index beyond `steps` is clamped by QSlider.
QSlider *slider(const QString &name, int steps)
{
    auto *s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    s->setRange(0, steps);
    s->setPageStep(1);
    return s;
}

// Rounds the position to the nearest step. With a range of 4 to 20 in 32 divisions a step is 0.5,
// so position 11 gives (11 - 4) / 0.5 = 14. The range must not be empty, or the division has no
// meaning.
int sliderIndex(const OverprintLayout::Slider &s)
{
    const double step = (s.max - s.min) / s.divisions;
    return int(std::lround((s.position - s.min) / step));
}

// The inverse of sliderIndex(): in the same range, index 14 gives 4 + 14 * 16 / 32 = 11.
double sliderValue(const OverprintLayout::Slider &s, int index)
{
    return s.min + index * (s.max - s.min) / s.divisions;
}

QPushButton *styleChip(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setCheckable(true);
    AppTheme::setRole(b, "chip");
    return b;
}

} // namespace

namespace LayoutEditorFamilies {

// A family bundles the texts, the preview rules and the three server calls, so the screen itself
// holds few branches on the kind of form.
LayoutEditorFamily diplome()
{
    LayoutEditorFamily f;
    f.familie = Overprint::Familie::diplome;
    f.titlu = QStringLiteral("Editor așezare diplomă");
    f.help = kHelpLong;
    f.wrapTooltip = kWrapTip;
    f.resetText = kResetFata;
    f.reguli = OverprintPreview::Reguli::diplome;
    f.get = [](ApiService &a, int side) { return a.diplomeLayoutGetVerificat(side); };
    f.save = [](ApiService &a, int side, json::array c) { return a.diplomeLayoutSave(side, std::move(c)); };
    f.reset = [](ApiService &a, int side) { return a.diplomeLayoutReset(side); };
    return f;
}

// Starts from the diploma family and replaces only the family id and the server calls. The title,
// help, reset text and preview rules are shared, so changing them in diplome() changes this editor
// too.
LayoutEditorFamily atestat()
{
    LayoutEditorFamily f = diplome();
    f.familie = Overprint::Familie::atestat;
    f.get = [](ApiService &a, int side) { return a.atestatLayoutGetVerificat(side); };
    f.save = [](ApiService &a, int side, json::array c) { return a.atestatLayoutSave(side, std::move(c)); };
    f.reset = [](ApiService &a, int side) { return a.atestatLayoutReset(side); };
    return f;
}

// One layout per subtype: the calls ignore the side they are given. The subtype is captured by
// value because the functions live on in the screen after the argument is gone. wrapTooltip stays
// empty, so _stil() sets no tooltip.
LayoutEditorFamily certLing(const QString &subtip)
{
    LayoutEditorFamily f;
    f.familie = Overprint::Familie::certLing;
    f.subtip = subtip;
    f.titlu = QStringLiteral("Editor așezare certificat");
    f.help = kHelpShort;
    f.resetText = kResetCert;
    f.reguli = OverprintPreview::Reguli::certificat;
    f.get = [subtip](ApiService &a, int) { return a.certLingLayoutGetVerificat(subtip); };
    f.save = [subtip](ApiService &a, int, json::array c) { return a.certLingLayoutSave(subtip, std::move(c)); };
    f.reset = [subtip](ApiService &a, int) { return a.certLingLayoutReset(subtip); };
    return f;
}

} // namespace LayoutEditorFamilies

// Builds all the widgets first, then calls refresh() and _load(). That order matters: refresh()
// touches the canvas, the panel's buttons and the style controls without testing whether they
// exist.
LayoutEditorScreen::LayoutEditorScreen(AppContext &ctx, LayoutEditorFamily family, json::object record, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_family(std::move(family))
    , m_record(std::move(record))
{
    QVBoxLayout *root = screenRoot(this, QStringLiteral("layoutEditorScreen"));
    auto *appBar = new VelatroAppBar(m_ctx, m_family.titlu);
    m_gridButton = new QToolButton;
    m_gridButton->setObjectName(QStringLiteral("layoutCaroiaj"));
    connect(m_gridButton, &QToolButton::clicked, this, &LayoutEditorScreen::toggleGrid);
    appBar->addAction(m_gridButton);
    if (m_family.twoSided()) {
        // Buttons are appended in side order, and refresh() relies on it: the button at index 0
        // stands for side 1, index 1 for side 2.
        for (int side = 1; side <= 2; ++side) {
            auto *b = new QToolButton;
            b->setObjectName(QStringLiteral("layoutFata%1").arg(side));
            b->setText(Overprint::sideLabel(side));
            b->setCheckable(true);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setStyleSheet(AppTheme::css(QStringLiteral("QToolButton { color: white; padding: 4px 10px; border: 1px solid white; }"
                                                          "QToolButton:checked { background: white; color: {primary}; }")));
            connect(b, &QToolButton::clicked, this, [this, side] { setSide(side); });
            m_sideButtons << b;
            appBar->addAction(b);
        }
    }
    root->addWidget(appBar);
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("layoutBar"));
    root->addWidget(m_bar);

    // The order of the pages is fixed: 0 is the spinner, 1 the error text, 2 the editor. refresh()
    // picks them by these numbers.
    m_body = new QStackedWidget;
    auto *loadingPage = spinnerPage(36);
    m_body->addWidget(loadingPage);
    m_errorText = label(QString(), QStringLiteral("color: {darkRed}; font-size: 11pt;"), QStringLiteral("layoutEroare"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    m_body->addWidget(m_errorText);
    auto *ready = new QWidget;
    auto *row = Layouts::hbox(ready, {0, 0, 0, 0}, 0);
    m_canvas = new LayoutCanvas;
    // The canvas keeps this pointer and writes to the list while dragging. Loads, additions and
    // deletions change the contents of m_campuri, and its address stays the same.
    m_canvas->setCampuri(&m_campuri);
    const QString path = imagePath();
    // A picture absent from the resources gives a null image. Only the certificate family then
    // shows a text in its place.
    const QImage img(QStringLiteral(":/") + path);
    QString replacement;
    if (img.isNull() && m_family.familie == Overprint::Familie::certLing)
        replacement = QStringLiteral("Fundal indisponibil pentru acest subtip\n(form_<subtip>_land.jpg)");
    m_canvas->setBackground(img, replacement);
    connect(m_canvas, &LayoutCanvas::selected, this, &LayoutEditorScreen::_select);
    connect(m_canvas, &LayoutCanvas::removeRequested, this, &LayoutEditorScreen::_sterge);
    connect(m_canvas, &LayoutCanvas::previewRequested, this, [this](int i) {
        // The index comes from the canvas through a signal, so it is tested again before the list
        // is read.
        if (i >= 0 && i < m_campuri.size())
            _arataValoare(m_campuri[i].camp, m_campuri[i].eticheta);
    });
    connect(m_canvas, &LayoutCanvas::nudgeRequested, this, &LayoutEditorScreen::_nudge);
    row->addWidget(m_canvas, 1);
    auto *div = new QFrame;
    div->setFrameShape(QFrame::VLine);
    AppTheme::setRole(div, "divider");
    row->addWidget(div);
    row->addWidget(_panou());
    m_body->addWidget(ready);
    root->addWidget(m_body, 1);

    m_grid = DiplomePrefs::getCaroiaj();
    refresh();
    _load();
}

LayoutEditorScreen::~LayoutEditorScreen() = default;

QString LayoutEditorScreen::imagePath() const
{
    return Overprint::formImage(m_family.familie, m_side, m_family.subtip);
}

// Builds the fixed-width side panel and, through _stil(), the style box. It fills in member
// pointers that refresh(), rebuildChips() and refreshStyle() use, so it has to run once before any
// of them.
QWidget *LayoutEditorScreen::_panou()
{
    auto *scroll = new QScrollArea;
    scroll->setFixedWidth(340);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("layoutPanou"));
    // The panel's chips share its fixed width instead of widening it.
    p->setStyleSheet(QStringLiteral("QPushButton { min-width: 0; }"
                                    "QPushButton[role=\"chip\"] { padding-left: 8px; padding-right: 8px; }"));
    auto *l = Layouts::vbox(p, {12, 10, 12, 12}, 8);
    auto *help = label(m_family.help,
                       QStringLiteral("background: {indigoTint}; color: {indigo}; font-size: 11pt; padding: 8px; "
                                      "border-radius: 6px;"),
                       QStringLiteral("layoutAjutor"));
    help->setWordWrap(true);
    l->addWidget(help);
    l->addWidget(label(QStringLiteral("Adaugă câmp:"), QStringLiteral("font-weight: bold; font-size: 12pt;")));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("layoutCauta"));
    m_search->setPlaceholderText(QStringLiteral("caută câmp…"));
    m_search->setFixedHeight(30);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { padding-top: 0; padding-bottom: 0; }"));
    m_search->addAction(Icons::icon(QStringLiteral("laySearch"), AppTheme::grey, 16), QLineEdit::LeadingPosition);
    // Each change of the text rebuilds the chips from the types already loaded; no request is
    // sent.
    connect(m_search, &QLineEdit::textChanged, this, &LayoutEditorScreen::setFilter);
    l->addWidget(m_search);
    auto *chipScroll = Layouts::scrollArea();
    chipScroll->setObjectName(QStringLiteral("layoutChipuri"));
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setMinimumHeight(120);
    m_chips = new QWidget;
    new FlowLayout(m_chips, 6);
    chipScroll->setWidget(m_chips);
    l->addWidget(chipScroll, 1);
    m_counter = label(QString(), QStringLiteral("color: {grey}; font-size: 9pt;"), QStringLiteral("layoutContor"));
    l->addWidget(m_counter);
    l->addWidget(_stil());
    auto *line = Layouts::divider();
    l->addWidget(line);
    auto *buttons = new QHBoxLayout;
    m_reset = new QPushButton(Icons::icon(QStringLiteral("layRestart"), AppTheme::primary, 18), QStringLiteral("Reset"));
    m_reset->setObjectName(QStringLiteral("layoutReset"));
    AppTheme::setRole(m_reset, "secondary");
    // The lambda drops both the signal's argument and the returned task; the coroutine carries on
    // by itself and reports through the message bar.
    connect(m_reset, &QPushButton::clicked, this, [this] { _reset(); });
    buttons->addWidget(m_reset, 1);
    m_save = new QPushButton(Icons::icon(QStringLiteral("laySave"), AppTheme::white, 18), QStringLiteral("Salvează"));
    m_save->setObjectName(QStringLiteral("layoutSalveaza"));
    AppTheme::setRole(m_save, "success");
    connect(m_save, &QPushButton::clicked, this, [this] { _salveaza(); });
    // The ring is a child of the button and sits in no layout, so it is placed by hand. Its height
    // on the button is set in refresh(), when the button has its real size.
    m_saveRing = new Spinner(14, AppTheme::white, m_save);
    m_saveRing->move(12, 0);
    m_saveRing->hide();
    buttons->addWidget(m_save, 1);
    l->addLayout(buttons);
    scroll->setWidget(p);
    return scroll;
}

// Makes one arrow button whose step is fixed at creation. It ends in _nudge(), the same path as
// the canvas's arrow keys.
QWidget *LayoutEditorScreen::_nb(const QString &icon, const QString &name, double sx, double sy)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, AppTheme::text, 18));
    b->setIconSize(QSize(18, 18));
    b->setMinimumSize(26, 24);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, sx, sy] { _nudge(sx, sy); });
    return b;
}

// Builds the style controls once, without values. refreshStyle() fills them for the selected field
// and hides the box when there is none.
QWidget *LayoutEditorScreen::_stil()
{
    m_style = new QFrame;
    m_style->setObjectName(QStringLiteral("layoutStil"));
    m_style->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#layoutStil { background: {surfaceMuted}; border-radius: 8px; }")));
    auto *l = Layouts::vbox(m_style, {10, 8, 10, 8}, 4);
    auto *head = new QHBoxLayout;
    m_styleTitle = label(QString(), QStringLiteral("font-weight: bold; font-size: 12pt;"), QStringLiteral("layoutStilTitlu"));
    m_styleTitle->setWordWrap(true);
    head->addWidget(m_styleTitle, 1);
    auto *del = new QPushButton(Icons::icon(QStringLiteral("layClose"), AppTheme::error, 16), QStringLiteral("Șterge"));
    del->setObjectName(QStringLiteral("layoutStilSterge"));
    AppTheme::setRole(del, "text");
    del->setStyleSheet(AppTheme::css(QStringLiteral("color: {error};")));
    connect(del, &QPushButton::clicked, this, [this] { _sterge(m_sel); });
    head->addWidget(del);
    l->addLayout(head);

    // `text` is a reference to the member pointer, so the row can create the value label and store
    // it for refreshStyle(). The row widget is returned because the width and pitch rows are
    // hidden and shown as a whole.
    auto sliderRow = [&](const QString &caption, QSlider *s, QLabel *&text, const QString &name) {
        auto *w = new QWidget;
        auto *r = Layouts::hbox(w, {0, 0, 0, 0});
        r->addWidget(label(caption, QStringLiteral("font-size: 10pt;")));
        r->addWidget(s, 1);
        text = label(QString(), QStringLiteral("font-size: 10pt; font-weight: bold;"), name);
        text->setMinimumWidth(54);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r->addWidget(text);
        l->addWidget(w);
        return w;
    };
    m_size = slider(QStringLiteral("layoutMarime"), 32);
    sliderRow(QStringLiteral("Mărime"), m_size, m_sizeText, QStringLiteral("layoutMarimeText"));
    // Runs only for changes by the user, since refreshStyle() blocks the signals when it sets the
    // slider itself. The index becomes a value, marimeDin() turns that into the stored size, and
    // the refresh then shows the result in the text beside it.
    connect(m_size, &QSlider::valueChanged, this, [this](int v) {
        if (m_sel < 0 || m_sel >= m_campuri.size())
            return;
        Overprint::InstantaCamp &c = m_campuri[m_sel];
        c.size = OverprintLayout::marimeDin(sliderValue(OverprintLayout::marime(c), v));
        refreshStyle();
        m_canvas->update();
    });
    m_maxw = slider(QStringLiteral("layoutLatime"), 150);
    m_maxwRow = sliderRow(QStringLiteral("Lățime"), m_maxw, m_maxwText, QStringLiteral("layoutLatimeText"));
    // Same path as the size slider, for the width; the guard is needed because the slider still
    // exists when no field is selected.
    connect(m_maxw, &QSlider::valueChanged, this, [this](int v) {
        if (m_sel < 0 || m_sel >= m_campuri.size())
            return;
        Overprint::InstantaCamp &c = m_campuri[m_sel];
        c.maxw = OverprintLayout::latimeDin(sliderValue(OverprintLayout::latime(c), v));
        refreshStyle();
    });
    m_pitch = slider(QStringLiteral("layoutPas"), 90);
    m_pitchRow = sliderRow(QStringLiteral("Pas casete"), m_pitch, m_pitchText, QStringLiteral("layoutPasText"));
    connect(m_pitch, &QSlider::valueChanged, this, [this](int v) {
        if (m_sel < 0 || m_sel >= m_campuri.size())
            return;
        Overprint::InstantaCamp &c = m_campuri[m_sel];
        c.pitch = OverprintLayout::pasDin(sliderValue(OverprintLayout::pasCasete(c), v));
        refreshStyle();
    });

    auto *chips = Layouts::hbox(nullptr, 4);
    m_bold = styleChip(QStringLiteral("Bold"), QStringLiteral("layoutBold"));
    m_italic = styleChip(QStringLiteral("Italic"), QStringLiteral("layoutItalic"));
    m_wrap = styleChip(QStringLiteral("2 rânduri"), QStringLiteral("layoutWrap"));
    if (!m_family.wrapTooltip.isEmpty())
        m_wrap->setToolTip(m_family.wrapTooltip);
    // A pointer to member lets one handler serve all three flags. They are stored as the numbers 1
    // and 0, and refreshStyle() shows a chip as checked for exactly 1.
    auto bind = [this](QPushButton *b, qint64 Overprint::InstantaCamp::*field) {
        connect(b, &QPushButton::toggled, this, [this, field](bool on) {
            if (m_sel >= 0 && m_sel < m_campuri.size())
                m_campuri[m_sel].*field = on ? 1 : 0;
        });
    };
    bind(m_bold, &Overprint::InstantaCamp::bold);
    bind(m_italic, &Overprint::InstantaCamp::italic);
    bind(m_wrap, &Overprint::InstantaCamp::wrap);
    chips->addWidget(m_bold);
    chips->addWidget(m_italic);
    chips->addWidget(m_wrap);
    chips->addStretch();
    // The arrows form a cross: left, then up above down, then right. Each click moves by half a
    // unit, the same step as the canvas's arrow keys.
    chips->addWidget(_nb(QStringLiteral("layLeft"), QStringLiteral("layoutStanga"), -0.5, 0));
    auto *col = Layouts::vbox(nullptr, 0);
    col->addWidget(_nb(QStringLiteral("layUp"), QStringLiteral("layoutSus"), 0, -0.5));
    col->addWidget(_nb(QStringLiteral("layDown"), QStringLiteral("layoutJos"), 0, 0.5));
    chips->addLayout(col);
    chips->addWidget(_nb(QStringLiteral("layRight"), QStringLiteral("layoutDreapta"), 0.5, 0));
    l->addLayout(chips);
    return m_style;
}

void LayoutEditorScreen::rebuildChips()
{
    QLayout *fl = m_chips->layout();
    // takeAt() hands over the layout item but not the widget, so the two are freed separately. The
    // widget is hidden at once and deleted later, because a chip's own handler might still be
    // running.
    while (QLayoutItem *it = fl->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
    // filtrate() yields indices into m_tipuri, not the types themselves.
    for (int i : OverprintLayout::filtrate(m_tipuri, m_filter)) {
        // The type is copied and the lambdas capture the copy, so a chip stays valid when a later
        // load replaces m_tipuri.
        const Overprint::TipCamp t = m_tipuri[i];
        auto *chip = new FieldChip(
            t.eticheta, [this, t] { _adauga(t); }, [this, t] { _arataValoare(t.camp, t.eticheta); });
        chip->setObjectName(QStringLiteral("layoutChip_") + t.camp);
        fl->addWidget(chip);
    }
    m_chips->updateGeometry();
}

// Copies the selected field into the style controls. It is also called from the sliders' own
// handlers, which the blockers below keep from running again.
void LayoutEditorScreen::refreshStyle()
{
    const bool has = m_sel >= 0 && m_sel < m_campuri.size();
    // The box is hidden while loading and on an error too, not only when no field is selected.
    m_style->setVisible(has && !m_loading && !m_loadError);
    if (!has)
        return;
    const Overprint::InstantaCamp &c = m_campuri[m_sel];
    const bool boxes = OverprintLayout::esteCasete(c);
    m_styleTitle->setText(c.eticheta);
    // The blockers last until the method returns, so they cover each setValue() and setChecked()
    // below. Should a stored size work out at index 40, the slider stops at 32, the text still
    // shows the value from OverprintLayout, and the field is left as it was.
    const QSignalBlocker b1(m_size), b2(m_maxw), b3(m_pitch), b4(m_bold), b5(m_italic), b6(m_wrap);
    const OverprintLayout::Slider s = OverprintLayout::marime(c);
    m_size->setValue(sliderIndex(s));
    m_size->setToolTip(s.label);
    m_sizeText->setText(s.value);
    // A field drawn in boxes has a pitch between them; any other has a width and may wrap. Only
    // the controls that apply are shown.
    m_maxwRow->setVisible(!boxes);
    m_pitchRow->setVisible(boxes);
    const OverprintLayout::Slider w = OverprintLayout::latime(c);
    m_maxw->setValue(sliderIndex(w));
    m_maxw->setToolTip(w.label);
    m_maxwText->setText(w.value);
    const OverprintLayout::Slider pz = OverprintLayout::pasCasete(c);
    m_pitch->setValue(sliderIndex(pz));
    m_pitch->setToolTip(pz.label);
    m_pitchText->setText(pz.value);
    m_bold->setChecked(c.bold == 1);
    m_italic->setChecked(c.italic == 1);
    m_wrap->setChecked(c.wrap == 1);
    m_wrap->setVisible(!boxes);
}

// Derives what the widgets show from the members and changes none of that state, so it can be
// called after any change and as often as needed.
void LayoutEditorScreen::refresh()
{
    m_gridButton->setIcon(Icons::icon(m_grid ? QStringLiteral("layGrid") : QStringLiteral("layGridOff"), Qt::white));
    m_gridButton->setToolTip(m_grid ? QStringLiteral("Ascunde caroiajul 10mm") : QStringLiteral("Arată caroiajul 10mm"));
    for (int i = 0; i < m_sideButtons.size(); ++i)
        m_sideButtons[i]->setChecked(m_side == i + 1);
    // Loading wins over an error, and the editor page appears only when neither holds.
    m_body->setCurrentIndex(m_loading ? 0 : m_loadError ? 1 : 2);
    if (m_loadError)
        m_errorText->setText(*m_loadError);
    m_canvas->setGrid(m_grid);
    m_canvas->setSelection(m_sel);
    m_counter->setText(OverprintLayout::contor(int(m_tipuri.size()), int(m_campuri.size())));
    // Save needs a layout that was really read, and stays off while a write is running.
    m_save->setEnabled(!m_saving && m_loaded);
    m_saveRing->setVisible(m_saving);
    m_save->setIcon(m_saving ? QIcon() : Icons::icon(QStringLiteral("laySave"), AppTheme::white, 18));
    // Centres the 14 px ring in the button: at a height of 36 the offset is (36 - 14) / 2 = 11.
    if (m_saving)
        m_saveRing->move(12, (m_save->height() - 14) / 2);
    refreshStyle();
}

// Compares the form that would be sent with the one last loaded or saved, so an edit that was
// undone by hand counts as no change. Before a layout has been read there is nothing to lose, and
// the answer is false.
bool LayoutEditorScreen::hasUnsavedChanges() const
{
    return m_loaded && OverprintLayout::deSalvat(m_campuri) != m_stored;
}

// Reads the layout of the current side and replaces the lists only if the whole answer is usable.
// The part before co_await runs within the call, so the spinner page is already chosen when the
// caller goes on.
QCoro::Task<void> LayoutEditorScreen::_load()
{
    m_loading = true;
    // Turning this off first keeps _salveaza() from sending the previous side's fields under the
    // new side's number while the answer is awaited.
    m_loaded = false;
    m_loadError.reset();
    m_sel = -1;
    refresh();
    // The API pointer, the call and the side are copied, so the request reads no member of the
    // screen that might have changed or gone by the time it runs.
    ApiService *api = &m_ctx.api();
    auto get = m_family.get;
    const int side = m_side;
    auto request = LatestRequest::guard(
        this, &m_loads, [api, get, side] { return get(*api, side); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return; // closed, or a later side was chosen meanwhile
    m_loading = false;
    if (!r->ok()) {
        // The earlier lists stay in memory under the error page, but m_loaded is still false, so
        // they cannot be saved.
        m_loadError = fara(r->failure);
        refresh();
        co_return;
    }
    // Filled apart from the members, so a bad entry halfway through does not leave a mix of old
    // and new fields.
    QList<Overprint::TipCamp> tipuri;
    QList<Overprint::InstantaCamp> campuri;
    bool shape = true;
    // Both lists are read by one loop, told apart by the first letter of the key. An absent list
    // counts as empty and is no error.
    for (const char *key : {"tipuri", "instante"}) {
        const json::array *list = jr::arrayAt(*r->value, key);
        if (!list)
            continue;
        for (const json::value &v : *list) {
            if (!v.is_object()) {
                // The break leaves only the inner loop; the flag is what rejects the whole answer
                // once both lists have been visited.
                shape = false;
                break;
            }
            if (key[0] == 't')
                tipuri << Overprint::TipCamp::fromJson(v.get_object());
            else
                campuri << Overprint::InstantaCamp::fromJson(v.get_object());
        }
    }
    if (!shape) {
        m_loadError = QStringLiteral("Răspuns invalid de la server: așezarea nu poate fi citită.");
        refresh();
        co_return;
    }
    m_tipuri = tipuri;
    m_campuri = campuri;
    // The baseline goes through the same deSalvat() as later comparisons, so differences in how
    // the server writes its answer do not look like edits.
    m_stored = OverprintLayout::deSalvat(m_campuri);
    m_loaded = true;
    // The chips depend on m_tipuri, so they are rebuilt after it is set; the search text typed
    // before the load still applies.
    rebuildChips();
    refresh();
}

// Sends the whole list for the side, with m_saving set so that a second click does nothing until
// the answer has come.
QCoro::Task<void> LayoutEditorScreen::_salveaza()
{
    // Without a read layout the list would replace the stored one wrongly.
    if (m_saving || !m_loaded)
        co_return;
    m_saving = true;
    refresh();
    ApiService *api = &m_ctx.api();
    auto save = m_family.save;
    const int side = m_side;
    // A snapshot is sent and, on success, becomes the baseline. Edits made during the wait are not
    // in it and so still count as unsaved.
    json::array campuri = OverprintLayout::deSalvat(m_campuri);
    const int n = int(campuri.size());
    // No generation is passed, so a later request does not cancel a save; an empty result here
    // means the screen has closed.
    auto request = LatestRequest::guard(
        this, nullptr, [api, save, side, campuri] { return save(*api, side, campuri); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // The screen may be gone at this point, so no member may be touched.
    if (!r)
        co_return;
    if (r->ok()) {
        m_stored = campuri;
        m_bar->showSuccess(QStringLiteral("Așezare salvată (")
                           + FormatRo::count(n, QStringLiteral("câmp"), QStringLiteral("câmpuri")) + QStringLiteral(")."));
    } else
        m_bar->showError(fara(r->failure));
    // Reached after success and failure alike, so a failed save can be tried again.
    m_saving = false;
    refresh();
}

// Asks first, then resets the side on the server and loads it again. m_saving stays set through
// both steps, so Save is off until the reload is over.
QCoro::Task<void> LayoutEditorScreen::_reset()
{
    if (!Dialogs::confirm(this, QStringLiteral("Reset la implicit?"), m_family.resetText, QStringLiteral("Reset"),
                          QStringLiteral("Renunță"), true))
        co_return;
    // Needed for the second wait: _load() finishes in the same way whether the screen is open or
    // closed, so only this pointer tells whether the members may still be used.
    QPointer<LayoutEditorScreen> self(this);
    m_saving = true;
    refresh();
    ApiService *api = &m_ctx.api();
    auto reset = m_family.reset;
    const int side = m_side;
    auto request = LatestRequest::guard(
        this, nullptr, [api, reset, side] { return reset(*api, side); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (r->ok())
        m_bar->showSuccess(QStringLiteral("Resetat la implicit."));
    else
        m_bar->showWarning(QStringLiteral("Reset: ") + fara(r->failure));
    // The reload follows a failed reset as well, so the canvas shows what the server holds;
    // unsaved edits and the selection are dropped either way.
    auto load = _load();
    co_await std::move(load);
    if (!self)
        co_return;
    m_saving = false;
    refresh();
}

void LayoutEditorScreen::_adauga(const Overprint::TipCamp &t)
{
    // A chip's tap is delayed by the double-click time, so it can arrive after a load has started
    // and hidden the chips.
    if (m_loading || m_loadError)
        return;
    // There is no test for duplicates: the same type can be placed several times, each time as a
    // field of its own.
    m_campuri << Overprint::InstantaCamp::nou(t);
    // The new field is the last one, so it is selected and lies on top: with three fields its
    // index is 2.
    m_sel = int(m_campuri.size()) - 1;
    refresh();
}

// Serves the ×, the Delete key and the panel's button, which passes m_sel even when it is -1; the
// range check absorbs that.
void LayoutEditorScreen::_sterge(int i)
{
    if (i < 0 || i >= m_campuri.size())
        return;
    m_campuri.removeAt(i);
    // Indices after the removed field shift down by one, so the old selection could point to
    // another field or past the end.
    m_sel = -1;
    refresh();
}

// The canvas has already marked this field by itself; refresh() brings the panel into line and
// hands the same index back to the canvas.
void LayoutEditorScreen::_select(int i)
{
    m_sel = i;
    refresh();
}

// Without a selection the step is ignored. A canvas repaint is enough, since the style box shows
// no position.
void LayoutEditorScreen::_nudge(double sx, double sy)
{
    if (m_sel < 0 || m_sel >= m_campuri.size())
        return;
    OverprintLayout::impinge(m_campuri[m_sel], sx, sy);
    m_canvas->update();
}

void LayoutEditorScreen::setSide(int side)
{
    // A checkable button flips itself when clicked, so clicking the current side would leave it
    // unchecked; refresh() puts the marks right.
    if (!m_family.twoSided() || side == m_side || (side != 1 && side != 2)) {
        refresh();
        return;
    }
    // Edits not saved on the other side are dropped, as the user chose.
    m_side = side;
    m_canvas->setBackground(QImage(QStringLiteral(":/") + imagePath()), QString());
    _load();
}

void LayoutEditorScreen::toggleGrid()
{
    m_grid = !m_grid;
    // Stored at each switch, so the next editor opened starts with the same grid setting.
    DiplomePrefs::setCaroiaj(m_grid);
    refresh();
}

void LayoutEditorScreen::setFilter(const QString &text)
{
    // Kept in lower case as a member, because rebuildChips() needs it again after each load.
    m_filter = text.toLower();
    rebuildChips();
}

// Looks in the register row given to the constructor, with the rules of the family, so the preview
// sends no request.
QString LayoutEditorScreen::_valoareCurenta(const QString &camp) const
{
    return OverprintPreview::valoareCurenta(m_record, camp, m_family.reguli);
}

// Opens the preview and returns at once. The dialog deletes itself when closed, so the returned
// pointer is good only until then.
QDialog *LayoutEditorScreen::_arataValoare(const QString &camp, const QString &eticheta)
{
    const QString v = _valoareCurenta(camp);
    // A value made only of spaces counts as empty and gets the warning box with the note about the
    // dash.
    const bool gol = v.trimmed().isEmpty();
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("layoutPreview"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    // A field without a label is named by its key instead, here and in the heading below.
    d->setWindowTitle(eticheta.isEmpty() ? camp : eticheta);
    Dialogs::style(d, 420);
    auto *l = new QVBoxLayout(d);
    l->addWidget(label(eticheta.isEmpty() ? camp : eticheta, QStringLiteral("font-size: 15pt; font-weight: bold;"),
                       QStringLiteral("layoutPreviewTitlu")));
    l->addWidget(label(jr::text(m_record, "nume") + u' ' + jr::text(m_record, "prenume") + QStringLiteral(" — CNP ")
                           + jr::text(m_record, "cnp"),
                       QStringLiteral("color: {grey}; font-size: 11pt;"), QStringLiteral("layoutPreviewElev")));
    auto *box = label(gol ? kGol : ServerText::capped(v),
                      gol ? QStringLiteral("background: {warningTint}; border: 1px solid {warning}; border-radius: 6px; "
                                           "padding: 10px; color: {warningDark}; font-style: italic; font-size: 14pt;")
                          : QStringLiteral("background: {successTint}; border: 1px solid {success}; border-radius: 6px; "
                                           "padding: 10px; color: {text}; font-weight: bold; font-size: 14pt;"),
                      QStringLiteral("layoutPreviewValoare"));
    box->setWordWrap(true);
    box->setProperty("gol", gol);
    l->addWidget(box);
    l->addWidget(label(QStringLiteral("câmp: ") + camp, QStringLiteral("color: {grey}; font-size: 10pt;")));
    auto *bl = new QHBoxLayout;
    bl->addStretch();
    auto *close = new QPushButton(QStringLiteral("Închide"));
    close->setObjectName(QStringLiteral("layoutPreviewInchide"));
    close->setDefault(true);
    // accept() closes the dialog, and with WA_DeleteOnClose that also frees it.
    connect(close, &QPushButton::clicked, d, &QDialog::accept);
    bl->addWidget(close);
    l->addLayout(bl);
    // open() makes the dialog modal to its window without a nested event loop, so pending loads
    // and saves go on.
    d->open();
    return d;
}

// The derived screens add no behaviour; each only chooses the family that the base class works
// from.
DiplomeLayoutEditorScreen::DiplomeLayoutEditorScreen(AppContext &ctx, json::object record, QWidget *parent)
    : LayoutEditorScreen(ctx, LayoutEditorFamilies::diplome(), std::move(record), parent)
{}

AtestatLayoutEditorScreen::AtestatLayoutEditorScreen(AppContext &ctx, json::object record, QWidget *parent)
    : LayoutEditorScreen(ctx, LayoutEditorFamilies::atestat(), std::move(record), parent)
{}

// The subtype goes into the family, which uses it for the server calls and for finding the
// picture.
CertLingvisticLayoutEditorScreen::CertLingvisticLayoutEditorScreen(AppContext &ctx, const QString &subtip,
                                                                   json::object record, QWidget *parent)
    : LayoutEditorScreen(ctx, LayoutEditorFamilies::certLing(subtip), std::move(record), parent)
{}
