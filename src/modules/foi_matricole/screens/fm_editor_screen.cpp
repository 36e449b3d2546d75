// The sheet editor screen: frame, sections, footer, saving, the PDF of
// the edited state and the template chain.
#include "modules/foi_matricole/screens/fm_editor_screen.h"

#include "core/clock.h"
#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/foi_matricole/foaie_matricola_pdf_service.h"
#include "modules/foi_matricole/foi_matricole_api.h"
#include "modules/foi_matricole/screens/fm_average_check_dialog.h"
#include "modules/foi_matricole/screens/fm_editor_grid.h"
#include "modules/foi_matricole/screens/foi_matricole_module.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QCoroSignal>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Loads one document through a watched provider, copies it into an editable state and builds a
// form whose fields write each change to that state. onDocument picks the page:
// m_necesitaHidratare means the state still has to be filled from a loaded value, m_umplut that it
// was filled at least once, so a later reload does not wipe edits. Saving sends master, page 1 and
// subjects in that order, then reloads so that stored rows take their server ids. The PDF is made
// from the edited state, saved or not. After a wait the coroutines check that the screen still
// exists before they go on with it.
const QColor kAlbastru = AppTheme::primary;       // master section
const QColor kVerde = AppTheme::success;          // page-1 section
const QColor kPortocaliu = AppTheme::warningDark; // subject section

QLabel *lab(const QString &text)
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 11pt; font-weight: 600;")));
    // A long label wraps rather than widen its line past a small window.
    l->setWordWrap(true);
    return l;
}

// Scrolls a wide content sideways only, as tall as the content (and its
// scroll bar), inside a page that scrolls down.
class LateralScroll : public QScrollArea {
public:
    // The content must be set here and stay set, since sizeHint asks it without a null check. Its
    // object name has to be given before this call, because the area's own name is built from it:
    // "fmPag1Tabel" gives "fmPag1TabelLateral".
    explicit LateralScroll(QWidget *content)
    {
        setObjectName(content->objectName() + QStringLiteral("Lateral"));
        setWidget(content);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::NoFocus);
        AppTheme::setRole(this, "transparentArea");
        content->installEventFilter(this);
    }
    // The bar's height is added even while the bar is hidden, so its appearance neither covers the
    // last row nor changes the height. A content of 748 by 300 with a bar 16 high asks for 748 by
    // 316.
    QSize sizeHint() const override
    {
        const QSize c = widget()->sizeHint();
        return {c.width(), c.height() + horizontalScrollBar()->sizeHint().height()};
    }
    // The zero width lets the window become narrower than the table; the height may not shrink,
    // because vertical scrolling is left to the page.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // When a cell grows with its text, the content gets a layout request. Passing it on as
        // updateGeometry makes the page ask for the new height; without it the taller rows would
        // be cut off, as the vertical bar is off.
        if (o == widget() && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        // QScrollArea filters its content's events for its own purposes too, so the call to the
        // base has to stay.
        return QScrollArea::eventFilter(o, e);
    }
};

QLabel *plain(const QString &text)
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel *notita(const QString &text, const QString &name)
{
    auto *l = plain(QStringLiteral("ⓘ  ") + text);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {amberTint}; border: 1px solid {amberLight}; "
                                                  "border-radius: 6px; padding: 10px 12px; color: {textBody}; }")));
    return l;
}

// The names in braces are not valid style sheet text; the string has to go through AppTheme::css
// before it is set on a widget.
const QString kCampCss = QStringLiteral("QPlainTextEdit, QLineEdit { background: {white}; border: 1px solid {border}; "
                                        "border-radius: 8px; padding: 2px 6px; font-size: 13pt; }"
                                        "QPlainTextEdit:focus, QLineEdit:focus { border: 2px solid {primary}; }");

// A dialog owned by the caller (not deleted when it closes).
QDialog *dialogPropriu(QWidget *parent, const QString &name, const QString &title, int width)
{
    auto *d = new QDialog(parent);
    d->setObjectName(name);
    d->setWindowTitle(title);
    Dialogs::style(d, width);
    return d;
}

// A line of the page-1 table (the head too), its look given by its name.
QFrame *randPag1(const QString &name, int minHeight, const QString &look)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    f->setMinimumHeight(minHeight);
    // The selector by name keeps the look on this frame alone. A bare QFrame rule would also reach
    // the labels inside, since QLabel derives from QFrame. The arguments are put in first, so
    // colour names in braces inside the look are replaced as well.
    f->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#%1 { %2 }").arg(name, look)));
    return f;
}

// A field under its caption, at the top of its share of the line.
QWidget *celula(const QString &eticheta, QWidget *camp)
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 4);
    l->addWidget(lab(eticheta));
    l->addWidget(camp);
    // Keeps caption and field at the top when a neighbour on the same line grows taller.
    l->addStretch();
    return w;
}

// The column of the editor's own questions, under their title.
QVBoxLayout *coloana(QDialog *d, int spacing, const QString &icon, const QColor &color, const QString &titlu)
{
    auto *l = Layouts::vbox(d, {24, 20, 24, 16}, spacing);
    l->addWidget(Dialogs::title(icon, color, titlu));
    return l;
}

// Both buttons go back to the caller, which decides on the default button and on what confirming
// does; only the rejection is wired by butoane.
struct Butoane {
    QPushButton *nu;
    QPushButton *da;
};

// "Renunță", which rejects, and the confirming button, on the right under the column.
Butoane butoane(QDialog *d, QVBoxLayout *l, const QIcon &icon, const QString &text, const QString &name)
{
    auto *b = new QHBoxLayout;
    b->addStretch();
    auto *nu = new QPushButton(QStringLiteral("Renunță"));
    AppTheme::setRole(nu, "text");
    auto *da = new QPushButton(icon, text);
    da->setObjectName(name);
    b->addWidget(nu);
    b->addWidget(da);
    l->addLayout(b);
    QObject::connect(nu, &QPushButton::clicked, d, &QDialog::reject);
    return {nu, da};
}

} // namespace

FoaieMatricolaEditorScreen::FoaieMatricolaEditorScreen(AppContext &ctx, qint64 id, NivelFM nivel, bool autoPdf,
                                                       bool cuXIII, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_id(id)
    , m_nivel(nivel)
    , m_autoPdf(autoPdf)
    , m_cuXIII(cuXIII)
    , m_st(nivel)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("fmEditorScreen"));
    QVBoxLayout *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Editor foaie matricolă")));
    outer->addWidget(m_bar);

    // The order of the pages is fixed by the numbers used later: 0 is the progress, 1 the error, 2
    // the editor.
    m_pagini = new QStackedWidget;
    auto *incarcare = spinnerPage(36);
    m_pagini->addWidget(incarcare);
    m_eroare = plain(QString());
    m_eroare->setObjectName(QStringLiteral("fmEditorEroare"));
    m_eroare->setAlignment(Qt::AlignCenter);
    m_eroare->setWordWrap(true);
    m_eroare->setContentsMargins(24, 24, 24, 24);
    AppTheme::setRole(m_eroare, "errorState");
    m_pagini->addWidget(m_eroare);

    auto *editor = new QWidget;
    auto *el = Layouts::vbox(editor, {0, 0, 0, 0}, 0);
    // Stays empty until construiesteContinut puts the form in, which needs a loaded document. The
    // footer lies outside it, so the buttons do not scroll away.
    m_scroll = Layouts::scrollArea();
    m_scroll->setObjectName(QStringLiteral("fmEditorScroll"));
    AppTheme::setRole(m_scroll, "transparentArea");
    el->addWidget(m_scroll, 1);

    // Footer.
    auto *footer = new QFrame;
    footer->setObjectName(QStringLiteral("fmEditorFooter"));
    footer->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#fmEditorFooter { background: {white}; border-top: 1px solid {divider}; }")));
    auto *umbra = new QGraphicsDropShadowEffect(footer);
    umbra->setBlurRadius(4);
    umbra->setOffset(0, -1);
    umbra->setColor(QColor(0, 0, 0, 15));
    footer->setGraphicsEffect(umbra);
    auto *fl = Layouts::hbox(footer, {12, 12, 12, 12}, 8);
    auto *inapoi = new QPushButton(Icons::icon(QStringLiteral("arrowBack"), AppTheme::primary, 18), QStringLiteral("Înapoi la listă"));
    inapoi->setObjectName(QStringLiteral("fmInapoiLista"));
    AppTheme::setRole(inapoi, "secondary");
    connect(inapoi, &QPushButton::clicked, this, [] { Router::instance()->go(QStringLiteral("/foi-matricole")); });
    fl->addWidget(inapoi);
    fl->addStretch();
    m_butoane << inapoi;
    // Captures by reference and so may be called only inside this constructor; the click handler
    // it connects copies cu and outlives it. The button also joins m_butoane, which is what
    // disables it during a save.
    auto pdfButon = [&](const QString &name, const QString &text, const QColor &c, bool cu) {
        auto *b = new QPushButton(Icons::icon(QStringLiteral("pdf"), c, 18), text);
        b->setObjectName(name);
        AppTheme::setRole(b, "secondary");
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border-color: %1; }").arg(c.name()));
        connect(b, &QPushButton::clicked, this, [this, cu] { _generarePdf(cu); });
        fl->addWidget(b);
        m_butoane << b;
    };
    // The upper secondary level offers the document with and without class XIII. The other levels
    // get one button, which passes true.
    if (m_nivel == NivelFM::lic) {
        pdfButon(QStringLiteral("fmPdfCuXIII"), QStringLiteral("PDF (cu cl. XIII)"), AppTheme::warningDark, true);
        pdfButon(QStringLiteral("fmPdfFaraXIII"), QStringLiteral("PDF (fără cl. XIII)"), AppTheme::purple, false);
    } else {
        pdfButon(QStringLiteral("fmGenereazaPdf"), QStringLiteral("Generează PDF"), AppTheme::warningDark, true);
    }
    m_salveaza = new QPushButton(Icons::icon(QStringLiteral("save"), Qt::white, 18), QStringLiteral("Salvează modificările"));
    m_salveaza->setObjectName(QStringLiteral("fmSalveaza"));
    AppTheme::setRole(m_salveaza, "success");
    m_salveaza->setStyleSheet(QStringLiteral("QPushButton { padding: 12px 18px; }"));
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });
    fl->addWidget(m_salveaza);
    m_butoane << m_salveaza;
    el->addWidget(footer);
    m_pagini->addWidget(editor);
    outer->addWidget(m_pagini, 1);

    // The handle is kept in a member, so the screen stays attached to this id and level and
    // reincarca can wait on the same object.
    m_doc = FoiMatricole::providers(m_ctx).documentCompletProvider.watch(DocumentFamilyArgs{m_id, m_nivel});
    connect(m_doc.get(), &LoadingNotifier::changed, this, &FoaieMatricolaEditorScreen::onDocument);
    // Called once by hand: a document that is already loaded would not announce itself with a
    // signal.
    onDocument();
}

FoaieMatricolaEditorScreen::~FoaieMatricolaEditorScreen() = default;

void FoaieMatricolaEditorScreen::snack(const QString &text, int level)
{
    m_bar->show(MessageBar::Level(level), text, 1500);
}

// Chooses the page on each change of the document. While loading or after an error, a filled
// editor stays on screen with its edits; the progress or the error shows only when there is
// nothing usable to keep. A new value is taken over only when a filling is due, so a reload
// started by a save does not overwrite the form from here.
void FoaieMatricolaEditorScreen::onDocument()
{
    if (m_doc->isLoading()) {
        // A reload after a save keeps the editor on screen.
        if (!m_umplut || m_necesitaHidratare)
            m_pagini->setCurrentIndex(0);
        return;
    }
    if (m_doc->hasError()) {
        if (!m_umplut || m_necesitaHidratare) {
            m_eroare->setText(QStringLiteral("Eroare încărcare: ") + m_doc->error());
            m_pagini->setCurrentIndex(1);
        }
        return;
    }
    if (!m_necesitaHidratare)
        return;
    // The progress shows for this frame; the filling follows right after it.
    m_pagini->setCurrentIndex(0);
    QTimer::singleShot(0, this, [this] {
        // Checked again because the state may have been filled, or a new load begun, before the
        // timer ran. The timer is bound to this screen and does not fire after it is gone.
        if (!m_necesitaHidratare || !m_doc->hasValue())
            return;
        hidrateaza();
    });
}

// Copies the loaded value into the state before the form is built, because the fields read their
// first texts from the state. The caller must have checked that a value is there.
void FoaieMatricolaEditorScreen::hidrateaza()
{
    m_st.hidrateaza(m_doc->value());
    m_necesitaHidratare = false;
    m_umplut = true;
    construiesteContinut();
    m_pagini->setCurrentIndex(2);
    // The flag is separate from the filling flags: a later refill must not launch the PDF a second
    // time. The timer lets this call finish first, with the editor as the current page.
    if (m_autoPdf && !m_pdfAutoLansat) {
        m_pdfAutoLansat = true;
        QTimer::singleShot(0, this, [this] { _generarePdf(m_cuXIII); });
    }
}

QWidget *FoaieMatricolaEditorScreen::sectiune(const QString &titlu, const QColor &culoare, QWidget *continut)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("fmSectiune"));
    card->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#fmSectiune { background: {white}; border: 1px solid {surfaceGrey}; "
                                                     "border-radius: 8px; }")));
    auto *l = Layouts::vbox(card, {0, 0, 0, 0}, 0);
    auto *band = new Label(titlu);
    band->setObjectName(QStringLiteral("fmSectiuneTitlu"));
    band->setTextFormat(Qt::PlainText);
    QColor tint = culoare;
    // An alpha of 0.08 becomes 20 on the 0 to 255 scale used in the rgba() below, a pale shade of
    // the colour that the border and the text use in full.
    tint.setAlphaF(0.08);
    band->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1,%2,%3,%4); border-left: 4px solid %5; color: %5; "
                                       "font-size: 14pt; font-weight: bold; padding: 10px 16px; "
                                       "border-top-left-radius: 8px; border-top-right-radius: 8px; }")
                            .arg(tint.red())
                            .arg(tint.green())
                            .arg(tint.blue())
                            .arg(tint.alpha())
                            .arg(culoare.name()));
    l->addWidget(band);
    auto *wrap = new QWidget;
    auto *wl = Layouts::vbox(wrap, {16, 16, 16, 16});
    wl->addWidget(continut);
    l->addWidget(wrap);
    return card;
}

// Reads the loaded document and not the edited state, so a name being typed appears here only
// after a save and a rebuild. It needs m_doc to hold a value.
QWidget *FoaieMatricolaEditorScreen::header()
{
    const DocumentMaster &m = m_doc->value().master;
    auto *band = new QFrame;
    band->setObjectName(QStringLiteral("fmEditorHeader"));
    band->setStyleSheet(QStringLiteral("QFrame#fmEditorHeader { background: rgba(21,101,192,20); border-radius: 8px; }"));
    auto *l = Layouts::hbox(band, {16, 12, 16, 12});
    auto *icon = Icons::label(QStringLiteral("school"), AppTheme::primary, 36);
    l->addWidget(icon);
    auto *col = new QVBoxLayout;
    auto *nume = plain(m.numelePrenumele.value_or(QStringLiteral("-")));
    nume->setObjectName(QStringLiteral("fmHeaderNume"));
    AppTheme::setRole(nume, "title");
    auto *sub = plain(
        QStringLiteral("CNP %1  ·  %2  ·  %3").arg(m.cnp).arg(eticheta(m_nivel), m.adeveMatrico.value_or(QStringLiteral("-"))));
    sub->setObjectName(QStringLiteral("fmHeaderSub"));
    sub->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 12pt;")));
    col->addWidget(nume);
    col->addWidget(sub);
    l->addLayout(col, 1);
    return band;
}

QWidget *FoaieMatricolaEditorScreen::campText(const QString &eticheta, FmEditorState::Camp camp, int minLinii)
{
    auto *t = new GrowingTextEdit(nullptr, minLinii);
    t->setObjectName(QStringLiteral("fmCamp_") + QLatin1String(FmEditorState::cheie(camp)));
    t->setAccessibleName(eticheta);
    t->setStyleSheet(AppTheme::css(kCampCss));
    // Set before the connection below, so building the form does not count as an edit. From then
    // on each change is copied whole into the state, and nothing is read back from the widgets at
    // saving.
    t->setPlainText(m_st.camp(camp));
    connect(t, &QPlainTextEdit::textChanged, this, [this, t, camp] { m_st.setCamp(camp, t->toPlainText()); });
    return celula(eticheta, t);
}

QWidget *FoaieMatricolaEditorScreen::sectiuneMaster()
{
    auto *w = new QWidget;
    auto *g = Layouts::vbox(w, {0, 0, 0, 0}, 12);
    // Gives the fields of one line equal shares of its width: three fields take a third each, a
    // single one the whole line.
    auto linie = [&](std::initializer_list<QWidget *> campuri) {
        auto *r = Layouts::hbox(nullptr, 12);
        for (QWidget *c : campuri)
            r->addWidget(c, 1);
        g->addLayout(r);
    };

    // Line 1: register number, register date, document type.
    auto *nrEdit = new QLineEdit(m_st.camp(FmEditorState::NrRegistru));
    nrEdit->setObjectName(QStringLiteral("fmCamp_nr_registru"));
    nrEdit->setAccessibleName(QStringLiteral("Nr. Registru"));
    // The pattern also matches an empty text, so the number can be removed again.
    nrEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), nrEdit));
    nrEdit->setStyleSheet(AppTheme::css(kCampCss));
    connect(nrEdit, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_st.setCamp(FmEditorState::NrRegistru, t); });
    QWidget *nr = celula(QStringLiteral("Nr. Registru"), nrEdit);

    auto *df = new DateField(QStringLiteral("Data registru"), QStringLiteral("dd.MM.yyyy"));
    df->setObjectName(QStringLiteral("fmDataRegistru"));
    const QDate azi = Clock::today();
    // Allows dates from 1 January 2000 up to 365 days after today.
    df->setRange(QDate(2000, 1, 1), azi.addDays(365));
    df->setClearable(QStringLiteral("necompletat (se scrie cu pixul)"),
                     QStringLiteral("Șterge data — rămâne goală (se va scrie cu pixul pe PDF)"));
    // The stored date, or its absence, is set before dateChanged is connected, so opening the form
    // leaves the state as it was. An empty date is a valid choice and is cleared explicitly.
    if (m_st.dataRegistru())
        df->setDate(*m_st.dataRegistru());
    else
        df->clearDate();
    connect(df, &DateField::dateChanged, this,
            [this](const QDate &d) { m_st.setDataRegistru(d.isValid() ? std::optional<QDate>(d) : std::nullopt); });
    QWidget *data = celula(QStringLiteral("Data registru (apasă × pentru a o lăsa goală)"), df);

    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("fmTipDocument"));
    combo->addItems({FmEditorState::tipFoaie, FmEditorState::tipAdeverinta});
    // The index follows the order of the items added above. A type other than tipAdeverinta shows
    // as the first item, and the state is not touched, since the signal is connected afterwards.
    combo->setCurrentIndex(m_st.tipDocument() == FmEditorState::tipAdeverinta ? 1 : 0);
    connect(combo, &QComboBox::currentTextChanged, this, [this](const QString &t) { m_st.setTipDocument(t); });
    linie({nr, data, celula(QStringLiteral("Tip document"), combo)});

    using C = FmEditorState;
    linie({campText(QStringLiteral("Numele și prenumele"), C::Nume), campText(QStringLiteral("Naționalitatea"), C::Nationalitate)});
    linie({campText(QStringLiteral("Data și locul nașterii"), C::DataLocNasterii)});
    linie({campText(QStringLiteral("Numele și prenumele tatălui"), C::Tata),
           campText(QStringLiteral("Numele și prenumele mamei"), C::Mama)});
    linie({campText(QStringLiteral("Unitatea de învățământ"), C::Unitate)});
    linie({campText(QStringLiteral("Denumire Minister"), C::Minister), campText(QStringLiteral("C.I.F. unitate"), C::Cif)});
    linie({campText(QStringLiteral("Director"), C::Director), campText(QStringLiteral("Secretar"), C::Secretar)});
    linie({campText(QStringLiteral("Antet (sub denumire unitate)"), C::Antet, 2)});
    linie({campText(QStringLiteral("Mențiuni"), C::Mentiuni, 3)});
    return w;
}

// Rebuilds the whole table from the state, at first and after a row is added or deleted. The
// handlers capture row indexes, so after deleting row 1 of three, the old row 2 needs new handlers
// that say 1. Typing does not come through here, which keeps the caret in its field. m_pag1Layout
// must exist before the call.
void FoaieMatricolaEditorScreen::construiestePag1()
{
    while (QLayoutItem *it = m_pag1Layout->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        // The line with the add button is a nested layout. Its widgets belong to m_pag1 and not to
        // the layout, so deleting the layout alone would leave them on screen. One level is
        // enough, as no deeper layout is added directly here.
        if (QLayout *l = it->layout()) {
            while (QLayoutItem *c = l->takeAt(0)) {
                if (QWidget *w = c->widget())
                    w->deleteLater();
                delete c;
            }
        }
        delete it;
    }
    // A reference into the state, so the rows must not be changed while the table is being built;
    // the handlers therefore copy the index and not the row.
    const QList<RandPag1> &randuri = m_st.randuriPag1();
    if (randuri.isEmpty()) {
        m_pag1Layout->addWidget(notita(QStringLiteral("Nu există rânduri auto-completate. Importul automat se face doar "
                                                      "pentru elevii din catalogul online VELATRO Software. Apasă „Adaugă "
                                                      "rând\" pentru a introduce manual."),
                                       QStringLiteral("fmPag1Gol")));
    } else {
        auto *tabel = new QWidget;
        tabel->setObjectName(QStringLiteral("fmPag1Tabel"));
        auto *tl = Layouts::vbox(tabel, {0, 0, 0, 0}, 0);
        // Gives captions and widths for the head and the widths for the fields below. Entry 0 is
        // the order number, which has its own line edit; the five text fields use entries 1 to 5.
        const QList<std::pair<QString, int>> coloane{{QStringLiteral("Ord."), 50},
                                                     {QStringLiteral("Unitatea de învățământ"), 280},
                                                     {QStringLiteral("Nr. matricol"), 140},
                                                     {QStringLiteral("Anul și forma de învățământ"), 180},
                                                     {QStringLiteral("Anul școlar"), 100},
                                                     {m_nivel == NivelFM::lic ? QStringLiteral("Filieră/Profil/Specializare/Calificare profesională")
                                                                              : QStringLiteral("Observații"),
                                                      200}};
        QFrame *antet = randPag1(QStringLiteral("fmPag1Antet"), 44, QStringLiteral("background: {success}; border-radius: 4px;"));
        auto *al = Layouts::hbox(antet, {0, 0, 0, 0}, 0);
        // Leaves the width of the delete button, which is 40 in each row and has no caption.
        al->addSpacing(40);
        for (const auto &[titlu, latime] : coloane) {
            auto *h = plain(titlu);
            h->setObjectName(QStringLiteral("fmPag1Coloana"));
            h->setFixedWidth(latime);
            h->setWordWrap(true);
            h->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 13pt; padding: 0 6px; background: transparent;"));
            al->addWidget(h);
        }
        al->addStretch();
        tl->addWidget(antet);
        for (int i = 0; i < randuri.size(); ++i) {
            const RandPag1 &r = randuri[i];
            QFrame *rand = randPag1(QStringLiteral("fmPag1Rand"), 40, QStringLiteral("border-bottom: 1px solid {divider};"));
            auto *rl = Layouts::hbox(rand, {0, 2, 0, 2}, 0);
            auto *del = new QPushButton;
            del->setObjectName(QStringLiteral("fmPag1Sterge"));
            del->setIcon(Icons::icon(QStringLiteral("fmDeleteOutline"), AppTheme::error, 18));
            del->setToolTip(QStringLiteral("Șterge rând"));
            del->setFlat(true);
            del->setFixedWidth(40);
            // The state drops the row first and the table is then built again from what is left.
            connect(del, &QPushButton::clicked, this, [this, i] {
                m_st.stergeRandPag1(i);
                construiestePag1();
            });
            rl->addWidget(del, 0, Qt::AlignTop);
            // A row without an order number shows an empty field, not a zero.
            auto *ord = new QLineEdit(r.ordine ? QString::number(*r.ordine) : QString());
            ord->setObjectName(QStringLiteral("fmPag1Ord"));
            ord->setFixedWidth(50);
            ord->setFrame(false);
            ord->setStyleSheet(AppTheme::css(QStringLiteral("QLineEdit { border: none; background: transparent; font-size: 13pt; "
                                                            "padding: 2px 4px; } QLineEdit:focus { background: {primaryTint}; "
                                                            "border: none; padding: 2px 4px; }")));
            ord->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), ord));
            connect(ord, &QLineEdit::textChanged, this, [this, i](const QString &t) { m_st.setPag1Ordine(i, t); });
            rl->addWidget(ord, 0, Qt::AlignTop);
            // The order must follow the text columns of coloane, because the position is used for
            // both: c = 0 is the school at width 280, c = 4 the last column at width 200.
            const QList<std::pair<FmEditorState::CampPag1, std::optional<QString>>> texte{
                {FmEditorState::Unitatea, r.unitatea},
                {FmEditorState::Matricol, r.matricol},
                {FmEditorState::AnulForma, r.anulForma},
                {FmEditorState::AnulScolar, r.anulScolar},
                {FmEditorState::Observatii, r.observatii}};
            for (int c = 0; c < texte.size(); ++c) {
                auto *t = new GrowingTextEdit;
                t->setObjectName(QStringLiteral("fmPag1Camp_%1").arg(c));
                t->setFrameShape(QFrame::NoFrame);
                t->setFixedWidth(coloane[c + 1].second);
                t->setPlainText(texte[c].second.value_or(QString()));
                t->setStyleSheet(AppTheme::css(QStringLiteral("QPlainTextEdit { background: transparent; font-size: 13pt; border: none; padding: 2px 4px; }"
                                                              "QPlainTextEdit:focus { background: {primaryTint}; }")));
                // Copied out so that the handler does not hold a reference into texte, which lives
                // only while this row is built.
                const FmEditorState::CampPag1 camp = texte[c].first;
                connect(t, &QPlainTextEdit::textChanged, this,
                        [this, i, camp, t] { m_st.setPag1Camp(i, camp, t->toPlainText()); });
                rl->addWidget(t, 0, Qt::AlignTop);
            }
            rl->addStretch();
            tl->addWidget(rand);
        }
        // The table scrolls sideways on its own: the page keeps the window's width.
        m_pag1Layout->addWidget(new LateralScroll(tabel));
    }
    auto *actiuni = new QHBoxLayout;
    auto *adauga = new QPushButton(Icons::icon(QStringLiteral("fmAdd"), AppTheme::primary, 18), QStringLiteral("Adaugă rând"));
    adauga->setObjectName(QStringLiteral("fmPag1Adauga"));
    AppTheme::setRole(adauga, "secondary");
    connect(adauga, &QPushButton::clicked, this, [this] {
        m_st.adaugaRandPag1();
        construiestePag1();
    });
    actiuni->addWidget(adauga);
    actiuni->addStretch();
    // The list is read after all rows are laid out, and an empty table goes through the same
    // counter.
    auto *numar = plain(FormatRo::count(randuri.size(), QStringLiteral("rând"), QStringLiteral("rânduri")));
    numar->setObjectName(QStringLiteral("fmPag1Numar"));
    AppTheme::setRole(numar, "hintText");
    actiuni->addWidget(numar);
    m_pag1Layout->addLayout(actiuni);
}

// Builds the whole form anew from the state and puts it in place of the old one. Used after the
// first filling and after a save, when rows may have received server ids. m_pag1, m_pag1Layout and
// m_grid then point to the new widgets.
void FoaieMatricolaEditorScreen::construiesteContinut()
{
    auto *c = new QWidget;
    c->setObjectName(QStringLiteral("fmEditorContinut"));
    auto *l = Layouts::vbox(c, {16, 16, 16, 16}, 16);
    l->addWidget(header());
    l->addWidget(sectiune(QStringLiteral("1. Date generale (master)"), kAlbastru, sectiuneMaster()));
    m_pag1 = new QWidget;
    m_pag1Layout = Layouts::vbox(m_pag1, {0, 0, 0, 0}, 8);
    construiestePag1();
    l->addWidget(sectiune(QStringLiteral("2. Situația școlară generală (a)"), kVerde, m_pag1));
    // The grid works on the same state object as the other sections, by reference. It names itself
    // in its constructor, so the scroll area around it can derive its own name.
    m_grid = new FmDiscGrid(m_st);
    connect(m_grid, &FmDiscGrid::aplicaTemplateCerut, this, [this] { _aplicaTemplate(); });
    l->addWidget(sectiune(QStringLiteral("3. Situația școlară pe discipline (b)"), kPortocaliu, new LateralScroll(m_grid)));
    l->addStretch();
    // setWidget would delete the previous content on the spot. Taken out first, it is released
    // with deleteLater, once control is back in the event loop.
    QWidget *vechi = m_scroll->takeWidget();
    m_scroll->setWidget(c);
    m_continut = c;
    if (vechi)
        vechi->deleteLater();
}

// Has to be called after each change of m_salvare, which by itself changes nothing on screen. The
// way back to the list is disabled along with the other buttons.
void FoaieMatricolaEditorScreen::actualizeazaFooter()
{
    for (QPushButton *b : std::as_const(m_butoane))
        b->setEnabled(!m_salvare);
    // The ring stands in for the save icon while saving.
    m_salveaza->setIcon(Icons::icon(m_salvare ? QStringLiteral("update") : QStringLiteral("save"), Qt::white, 16));
}

// Drops the cached document and waits for the fresh one. An empty result means that the load
// failed or that the screen is gone; the caller tells the two apart with its own guarded pointer.
QCoro::Task<std::optional<DocumentComplet>> FoaieMatricolaEditorScreen::reincarca()
{
    const QPointer<FoaieMatricolaEditorScreen> self(this);
    // An own share of the handle keeps it alive during the wait, even if the screen and its member
    // disappear.
    std::shared_ptr<LoadingValue<DocumentComplet>> h = m_doc;
    FoiMatricole::providers(m_ctx).documentCompletProvider.invalidate(DocumentFamilyArgs{m_id, m_nivel});
    // A loop, because a change can be announced while the load is still running.
    while (h->isLoading()) {
        co_await qCoro(h.get(), &LoadingNotifier::changed);
        if (!self)
            co_return std::nullopt;
    }
    if (!h->hasValue())
        co_return std::nullopt;
    co_return h->value();
}

// Sends the three sections one after another and stops at the first refusal. What was stored
// decides which deletion queues are emptied and which parts of the state are refreshed, so a
// second attempt sends the remaining work without repeating inserts or losing edits. A call during
// a save, or before the first filling, does nothing.
QCoro::Task<void> FoaieMatricolaEditorScreen::_salveaza()
{
    if (m_salvare || !m_umplut)
        co_return;
    const QPointer<FoaieMatricolaEditorScreen> self(this);
    m_salvare = true;
    actualizeazaFooter();
    ApiService &api = m_ctx.api();
    const QString nivel = nivelName(m_nivel);
    const qint64 id = m_id;
    QString esec;
    // Doubles as progress: 0 means the master was refused, 1 that only the master was stored, 2
    // master and page 1, 3 everything. As the order is fixed, the number alone says which sections
    // those are.
    int stocate = 0; // master, page 1, subjects: how many were stored

    {
        // The payload is captured by value when the request is created, so the request does not
        // depend on the state afterwards.
        auto request = LatestRequest::guard(this, nullptr, [&api, m = m_st.masterPayload(), id, nivel]() {
            return FoiMatricole::Api(api).actualizeazaMaster(m, id, nivel);
        });
        const auto r = co_await std::move(request);
        if (!r)
            co_return;
        if (r->ok())
            stocate = 1;
        else
            esec = r->failure;
    }
    // Page 1, then the subjects, each with the ids of the rows removed from
    // it; after a refusal nothing more is sent.
    using Salvare = QCoro::Task<json::object> (FoiMatricole::Api::*)(qint64, QString, json::array, json::array) const;
    // Pairs each send function with the state's rows and deleted ids for that section. The order
    // of the entries matters, since stocate is read as a position in this sequence.
    const struct {
        Salvare salveaza;
        json::array (FmEditorState::*rows)() const;
        const QList<qint64> &(FmEditorState::*ids)() const;
    } sectiuni[] = {{&FoiMatricole::Api::actualizeazaPag1, &FmEditorState::pag1Payload, &FmEditorState::sterseIdsPag1},
                    {&FoiMatricole::Api::actualizeazaDiscipline, &FmEditorState::discPayload, &FmEditorState::sterseIdsDisc}};
    for (const auto &s : sectiuni) {
        if (stocate == 0)
            break; // the master was refused
        auto request = LatestRequest::guard(this, nullptr,
                                            [&api, salveaza = s.salveaza, cnp = m_st.cnp(), nivel,
                                             rows = (m_st.*s.rows)(), ids = (m_st.*s.ids)()]() {
                                                // The rows and the ids are copies made when this
                                                // section's turn comes, so emptying the queues later
                                                // does not affect a request.
                                                json::array sterse;
                                                for (qint64 i : ids)
                                                    sterse.push_back(i);
                                                return (FoiMatricole::Api(api).*salveaza)(cnp, nivel, rows, sterse);
                                            });
        const auto r = co_await std::move(request);
        if (!r)
            co_return;
        if (!r->ok()) {
            esec = r->failure;
            // Leaves stocate at the last stored section; the reload and the error message still
            // follow.
            break;
        }
        ++stocate;
    }

    // A queue is emptied only when its own section was stored. If the subjects are refused,
    // stocate is 2: the deletions of page 1 are done and forgotten, while those of the subjects
    // wait for the next attempt.
    if (stocate >= 2)
        m_st.golesteSterseIdsPag1();
    if (stocate == 3)
        m_st.golesteSterseIdsDisc();
    // A refused master stored nothing, so there is nothing to reload and the form stays untouched.
    if (stocate > 0) {
        auto task = reincarca();
        const std::optional<DocumentComplet> doc = co_await std::move(task);
        if (!self)
            co_return;
        // With everything stored, the server's document replaces the whole state. This is done
        // here because onDocument ignores a new value while no filling is due.
        if (stocate == 3) {
            if (doc) {
                m_st.hidrateaza(*doc);
                m_necesitaHidratare = false;
                construiesteContinut();
                m_pagini->setCurrentIndex(2);
            } else {
                // Everything was stored but could not be read back. The mark makes the next
                // successful load fill the state again.
                m_necesitaHidratare = true;
            }
        } else if (doc) {
            // The stored sections take their server ids (new rows are not
            // inserted twice on a retry); the rest keeps its edits and queued ids.
            m_st.hidrateazaMaster(*doc);
            // With stocate at 2, master and page 1 are refreshed and the subjects keep what was
            // typed; with 1, page 1 keeps its edits as well.
            if (stocate >= 2)
                m_st.hidrateazaPag1(*doc);
            construiesteContinut();
            m_pagini->setCurrentIndex(2);
        }
    }
    // The message depends on what was stored alone: a failed reload after three stored sections
    // still reports success.
    if (stocate == 3)
        snack(QStringLiteral("✓ Salvare reușită"), int(MessageBar::Level::Success));
    else
        snack(QStringLiteral("Eroare salvare: ") + esec, int(MessageBar::Level::Error));
    m_salvare = false;
    actualizeazaFooter();
}

// Makes the PDF from a copy of the edited state, so unsaved changes are included and later typing
// does not alter a document in progress. Nothing happens before the first filling or while the
// document has no value.
QCoro::Task<void> FoaieMatricolaEditorScreen::_generarePdf(bool cuXIII)
{
    if (!m_doc->hasValue() || !m_umplut)
        co_return;
    const QPointer<FoaieMatricolaEditorScreen> self(this);
    ++m_pdfPornite;
    const DocumentComplet doc = m_st.construiesteDocumentEditat(m_doc->value());
    // Only these two levels have their averages compared with the archive; the others go straight
    // to the PDF.
    if (m_nivel == NivelFM::gim || m_nivel == NivelFM::lic) {
        const QList<DiferentaMedie> dif = FoaieMatricolaPdfService::verificaDiferenteMedii(doc);
        if (!dif.isEmpty()) {
            const bool merge = co_await FmVerificareMedii::avertizeazaDiferenteMedii(this, dif);
            // Ends quietly when the user declines, or when the screen closed while the warning was
            // open.
            if (!self || !merge)
                co_return;
        }
    }
    std::exception_ptr failure;
    try {
        // Holds the guarded pointer and not this, because the callback may be called after the
        // screen has gone.
        auto mesaj = [self](const QString &t) {
            if (self)
                self->snack(t, int(MessageBar::Level::Error));
        };
        auto task = FoaieMatricolaPdfService::genereazaSiPreview(QPointer<QObject>(this), doc, cuXIII, mesaj);
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reported after the try block, and only if the screen still exists; a failure for a closed
    // screen is dropped.
    if (self && failure)
        snack(QStringLiteral("Eroare generare PDF: ") + errorMessage(failure), int(MessageBar::Level::Error));
}

// --- templates ---

QDialog *FoaieMatricolaEditorScreen::dialogFaraTemplate(QWidget *parent, NivelFM nivel)
{
    QDialog *d = dialogPropriu(parent, QStringLiteral("fmFaraTemplate"), QStringLiteral("Niciun template disponibil"), 460);
    QVBoxLayout *l = coloana(d, 14, QStringLiteral("fmList"), AppTheme::purple, QStringLiteral("Niciun template disponibil"));
    auto *t = plain(QStringLiteral("Nu ai creat încă niciun template pentru nivel %1.\n\nApasă „Manager templates\" pentru a "
                                   "configura unul.")
                        .arg(eticheta(nivel)));
    t->setObjectName(QStringLiteral("fmFaraTemplateText"));
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    const Butoane b = butoane(d, l, Icons::icon(QStringLiteral("fmSettings"), Qt::white, 18),
                              QStringLiteral("Manager templates"), QStringLiteral("fmFaraTemplateManager"));
    b.da->setDefault(true);
    QObject::connect(b.da, &QPushButton::clicked, d, &QDialog::accept);
    return d;
}

// Ends with the chosen row plus one, because 0 is the result of a rejected dialog: the first
// template gives 1, the third 3. Activating a row and the confirming button give the same result.
QDialog *FoaieMatricolaEditorScreen::dialogAlegeTemplate(QWidget *parent, const QList<TemplateDisciplineSummary> &lista)
{
    QDialog *d = dialogPropriu(parent, QStringLiteral("fmAlegeTemplate"), QStringLiteral("Alege template"), 460);
    QVBoxLayout *l = coloana(d, 12, QStringLiteral("fmList"), AppTheme::purple, QStringLiteral("Alege template"));
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("fmAlegeTemplateLista"));
    list->setMinimumHeight(220);
    for (int i = 0; i < lista.size(); ++i) {
        auto *item = new QListWidgetItem(Icons::icon(QStringLiteral("fmList"), AppTheme::purple, 20),
                                         lista[i].denumire + u'\n'
                                             + FormatRo::count(lista[i].nrDiscipline, QStringLiteral("disciplină"),
                                                               QStringLiteral("discipline")));
        list->addItem(item);
    }
    list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 8px; }"));
    // The first row is selected in advance, so Enter works at once. With an empty list there is no
    // current row, and the button's handler then leaves the dialog open.
    if (!lista.isEmpty())
        list->setCurrentRow(0);
    l->addWidget(list);
    QObject::connect(list, &QListWidget::itemActivated, d, [d, list](QListWidgetItem *it) { d->done(list->row(it) + 1); });
    const Butoane b = butoane(d, l, QIcon(), QStringLiteral("Alege"), QStringLiteral("fmAlegeTemplateOk"));
    b.da->setDefault(true);
    QObject::connect(b.da, &QPushButton::clicked, d, [d, list] {
        if (list->currentRow() >= 0)
            d->done(list->currentRow() + 1);
    });
    list->setFocus();
    return d;
}

// Asked only when the state already has named subjects. The rejecting button is the default one,
// unlike in the other two template dialogs.
QDialog *FoaieMatricolaEditorScreen::dialogInlocuire(QWidget *parent)
{
    QDialog *d = dialogPropriu(parent, QStringLiteral("fmInlocuire"), QStringLiteral("Înlocuire discipline?"), 480);
    QVBoxLayout *l = coloana(d, 14, QStringLiteral("fmWarning"), AppTheme::warning, QStringLiteral("Înlocuire discipline?"));
    auto *t = plain(QStringLiteral("Tabelul de discipline conține rânduri editate.\n\nAplicarea template-ului va ÎNLOCUI lista "
                                   "curentă cu cea din template (mediile completate se vor pierde — pentru disciplinele "
                                   "care nu mai apar).\n\nPentru a păstra modificările, apasă „Renunță\" și salvează "
                                   "întâi documentul."));
    t->setWordWrap(true);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    const Butoane b = butoane(d, l, Icons::icon(QStringLiteral("fmRefresh"), Qt::white, 18),
                              QStringLiteral("Da, înlocuiește"), QStringLiteral("fmInlocuireDa"));
    b.da->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {warning}; color: white; border: none; "
                                                     "border-radius: 4px; padding: 8px 16px; }")));
    QObject::connect(b.da, &QPushButton::clicked, d, &QDialog::accept);
    // Replacing the edited rows loses them: Enter keeps them.
    Dialogs::safeDefault(b.nu, b.da);
    return d;
}

// Runs from the grid's button through the choice of a template to the replaced rows. The template
// is fetched only after the user has chosen and, where needed, agreed to the replacement, so
// giving up earlier leaves the state unchanged.
QCoro::Task<void> FoaieMatricolaEditorScreen::_aplicaTemplate()
{
    const QPointer<FoaieMatricolaEditorScreen> self(this);
    if (!m_doc->hasValue())
        co_return;
    // The level comes from the loaded document, not from the one the screen was opened with. The
    // combined level is turned away before any list is requested.
    const NivelFM nivel = m_doc->value().nivel;
    if (nivel == NivelFM::combinat) {
        snack(QStringLiteral("Aplica template nu funcționează la combinat I-VIII."), int(MessageBar::Level::Warning));
        co_return;
    }
    FoiMatricoleProviders &p = FoiMatricole::providers(m_ctx);
    auto lista = p.fmTemplateListaProvider.watch(nivel);
    // The local handle keeps the list watched during the wait. A list that fails to load ends the
    // action without a message, unlike a template that fails further down.
    while (lista->isLoading()) {
        co_await qCoro(lista.get(), &LoadingNotifier::changed);
        if (!self)
            co_return;
    }
    if (!lista->hasValue())
        co_return;
    const QList<TemplateDisciplineSummary> sabloane = lista->value();
    if (sabloane.isEmpty()) {
        std::unique_ptr<QDialog> d(dialogFaraTemplate(this, nivel));
        const bool manager = Dialogs::confirmDialog(d.get());
        // The dialog is destroyed before the router opens the next page.
        d.reset();
        if (self && manager)
            Router::instance()->push(QStringLiteral("/foi-matricole/templates"));
        co_return;
    }
    std::optional<int> ales;
    {
        std::unique_ptr<QDialog> d(dialogAlegeTemplate(this, sabloane));
        ales = Dialogs::chooseDialog(d.get());
    }
    // Covers a closed screen, a dismissed dialog and an index outside the list, so the access to
    // sabloane below stays within its bounds.
    if (!self || !ales || *ales < 0 || *ales >= sabloane.size())
        co_return;
    // Rows without a subject name do not count as work to lose, so the template then goes in
    // without a question.
    if (m_st.areDisciplineNumite()) {
        std::unique_ptr<QDialog> d(dialogInlocuire(this));
        const bool da = Dialogs::confirmDialog(d.get());
        d.reset();
        if (!self || !da)
            co_return;
    }
    auto sablon = p.fmTemplateObtineProvider.watch(sabloane[*ales].idTemplate);
    while (sablon->isLoading()) {
        co_await qCoro(sablon.get(), &LoadingNotifier::changed);
        if (!self)
            co_return;
    }
    if (!sablon->hasValue()) {
        snack(QStringLiteral("Eroare aplicare template: ") + sablon->error(), int(MessageBar::Level::Error));
        co_return;
    }
    // Copied, so the name and the count used in the message do not depend on the provider's value.
    const TemplateDiscipline t = sablon->value();
    m_st.aplicaTemplate(t);
    // A full rebuild and not sincronizeaza, which would leave the old texts in a row whose uid is
    // still known. Until the user saves, the new rows exist only in the state.
    m_grid->reconstruieste();
    snack(QStringLiteral("Template „%1\" aplicat (%2). Apasă „Salvează modificările\" pentru a persista.")
              .arg(t.denumire)
              .arg(FormatRo::count(t.discipline.size(), QStringLiteral("disciplină"), QStringLiteral("discipline"))),
          int(MessageBar::Level::Success));
}
