/*
 * Shows a document as a white sheet that can be edited, saved, printed to PDF or exported to Word,
 * with titles, signatories, layout and callbacks taken from a TipPrevizualizare. The constructor
 * starts two independent loads, the images and the content; the page is first built when the
 * content is in and built again if the images come later. m_items and m_texteSemnatari carry the
 * texts across rebuilds: _buildEditor throws the page away and makes it anew, while _refresh only
 * updates the title bar. Exports and saving read that same state, so they include edits not yet
 * saved. Each coroutine checks after a wait that the screen still exists.
 */
#include "modules/contracte/screens/document_preview_screen.h"
#include "modules/contracte/screens/contract_preview_screen.h"

#include "modules/contracte/contracte_admin_service.h"
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "core/session/app_context.h"
#include "documents/document_output.h"
#include "platform/desktop.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
// The Desktop in the home, as the module's files have always gone.
QString writeDesktopFile(const QString &name, const QByteArray &bytes)
{
    return DocumentOutput::scrieInDosar(StandardFolders::inHome(QStringLiteral("Desktop")), name, bytes);
}

// The stamp at 85 × 85 in the top-left corner and the signature at 100 × 50
// over it, each fitted with its proportions kept; only chosen, loaded images.
class SemnaturaBox : public QWidget {
public:
    // A null image means "do not draw": the page passes one when the option is off or nothing was
    // loaded.
    SemnaturaBox(QImage semnatura, QImage stampila)
        : m_sem(std::move(semnatura))
        , m_stp(std::move(stampila))
    {
        setObjectName(QStringLiteral("previewSemnaturaBox"));
        // Room for both: the stamp reaches 85 on either axis, the signature 130 across and 68
        // down.
        setFixedSize(200, 100);
    }
    bool hasSemnatura() const { return !m_sem.isNull(); }
    bool hasStampila() const { return !m_stp.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        auto draw = [&p](const QImage &i, QRect r) {
            if (i.isNull())
                return;
            // A 400 × 100 signature becomes 100 × 25 in its 100 × 50 frame. The result sits at the
            // frame's top-left corner and is not centred.
            const QSize s = i.size().scaled(r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRect(r.topLeft(), s), i);
        };
        // Drawn first, so the signature lies over the stamp where they overlap.
        draw(m_stp, QRect(0, 0, 85, 85));
        draw(m_sem, QRect(30, 18, 100, 50));
    }

private:
    QImage m_sem, m_stp;
};

// A text field as tall as its wrapped text, so the page scrolls as a whole.
class GrowingText : public QPlainTextEdit {
public:
    explicit GrowingText(const QString &text)
        : QPlainTextEdit(text)
    {
        // The field is always made as tall as its text, so its own scroll bar would have nothing
        // to scroll.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { grow(); });
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        // The base class goes first: it wraps the text to the new width, and grow counts the
        // wrapped lines.
        QPlainTextEdit::resizeEvent(e);
        grow();
    }

private:
    // Adds up the laid-out lines of all paragraphs, counting at least one for each, even when it
    // is empty or has no layout yet. With three lines and a spacing of 16 the height is 3 × 16 +
    // 20 = 68.
    void grow()
    {
        int lines = 0;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            lines += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
        const int h = std::max(1, lines) * fontMetrics().lineSpacing() + 20;
        // Setting the height causes another resizeEvent, which calls grow again; the comparison
        // ends that loop once the height is right.
        if (h != height())
            setFixedHeight(h);
    }
};

// A message that is blank after trimming counts as missing.
QString replyMessage(const json::object &reply, const QString &fallback)
{
    const QString m = jr::text(reply.if_contains("message")).trimmed();
    return m.isEmpty() ? fallback : m;
}

} // namespace

// The initializers and the body read m_tip, never tip, which has been moved from. The bar starts
// with the loading title if the kind has one; _incarcaContinut puts the final title in its place.
DocumentPreviewScreen::DocumentPreviewScreen(AppContext &ctx, ContracteAdminService &admin, TipPrevizualizare tip,
                                             QList<json::object> module, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_tip(std::move(tip))
    , m_module(std::move(module))
    , m_appBar(new VelatroAppBar(ctx, m_tip.titluIncarcare.isEmpty() ? m_tip.titluEcran : m_tip.titluIncarcare))
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
    , m_chip(new QToolButton)
{
    setObjectName(m_tip.numeObiect);
    // Both options start from the kind's default; a stored signatory entry replaces them later.
    m_semnatura = m_stampila = m_tip.aplicaSemnatura;
    // One text per signatory from the start, so that _incarcaContinut can assign by index.
    for (const CampSemnatar &c : m_tip.semnatari)
        m_texteSemnatari << c.initial;
    auto *l = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    m_chip->setObjectName(QStringLiteral("previewChip"));
    // The chip only shows a state, so Tab passes over it.
    m_chip->setFocusPolicy(Qt::NoFocus);
    m_edit = appBarButton(QStringLiteral("ctrPen"), m_tip.tooltipEditare, QStringLiteral("previewEdit"));
    m_save = appBarButton(QStringLiteral("save"), QStringLiteral("Salvează conținutul"), QStringLiteral("previewSave"));
    m_pdf = new QToolButton;
    m_pdf->setObjectName(QStringLiteral("previewPdf"));
    m_pdf->setText(QStringLiteral("PDF"));
    m_word = new QToolButton;
    m_word->setObjectName(QStringLiteral("previewWord"));
    m_word->setText(QStringLiteral("Word"));
    m_menu = appBarButton(QStringLiteral("ctrSeal"), QStringLiteral("Semnătură & Ștampilă"), QStringLiteral("previewSemnaturaMenu"));
    for (QToolButton *b : {m_pdf, m_word}) {
        b->setAutoRaise(true);
        b->setStyleSheet(QStringLiteral("color: white; font-weight: bold; padding: 0 8px;"));
    }
    auto *menu = new QMenu(m_menu);
    menu->setObjectName(QStringLiteral("previewSemnaturaOptiuni"));
    QAction *aSem = menu->addAction(QStringLiteral("Aplică semnătura"));
    aSem->setData(QStringLiteral("semnatura"));
    QAction *aStp = menu->addAction(QStringLiteral("Aplică ștampila"));
    aStp->setData(QStringLiteral("stampila"));
    for (QAction *a : {aSem, aStp})
        a->setCheckable(true);
    m_menu->setMenu(menu);
    m_menu->setPopupMode(QToolButton::InstantPopup);
    // A checkable action flips its own tick on a click, even when _alege then refuses for want of
    // an image. Setting the ticks from the flags before each opening puts that right.
    connect(menu, &QMenu::aboutToShow, this, [this, aSem, aStp] {
        aSem->setChecked(m_semnatura);
        aStp->setChecked(m_stampila);
    });
    // The triggered signal answers the user only; setChecked above does not emit it, so syncing
    // the ticks never toggles an option.
    connect(aSem, &QAction::triggered, this, [this] { _alege(true); });
    connect(aStp, &QAction::triggered, this, [this] { _alege(false); });
    // Fields get their read-only state and style when they are made, so entering edit mode needs a
    // rebuild and not just a refresh.
    connect(m_edit, &QToolButton::clicked, this, [this] {
        m_editing = true;
        m_saved = false;
        _buildEditor();
        _refresh();
    });
    connect(m_save, &QToolButton::clicked, this, [this] {
        auto t = _salveaza();
        Q_UNUSED(t);
    });
    connect(m_pdf, &QToolButton::clicked, this, [this] {
        auto t = _printeaza();
        Q_UNUSED(t);
    });
    connect(m_word, &QToolButton::clicked, this, [this] {
        auto t = _exportaWord();
        Q_UNUSED(t);
    });
    // With all its actions the bar must still fit 800 wide: the session's
    // subtitle gives up its width first.
    if (auto *sub = m_appBar->findChild<QLabel *>(QStringLiteral("appBarSubtitle"))) {
        sub->setMinimumWidth(0);
        sub->setSizePolicy(QSizePolicy::Ignored, sub->sizePolicy().verticalPolicy());
    }
    m_appBar->addAction(m_chip);
    for (QToolButton *b : {m_edit, m_save, m_pdf, m_word, m_menu})
        m_appBar->addAction(b);
    l->addWidget(m_appBar);
    m_bar->setObjectName(QStringLiteral("previewMesaj"));
    l->addWidget(m_bar);
    auto *busy = new QProgressBar;
    busy->setObjectName(QStringLiteral("previewLoading"));
    // An empty range makes the bar run without showing a percentage.
    busy->setRange(0, 0);
    busy->setMaximumWidth(240);
    auto *busyPage = new QWidget;
    auto *bl = new QVBoxLayout(busyPage);
    bl->addWidget(busy, 0, Qt::AlignCenter);
    // The first page added becomes the current one, so this shows until _buildEditor adds the
    // sheet.
    m_stack->addWidget(busyPage);
    l->addWidget(m_stack, 1);
    _refresh();
    // Tasks run at once up to their first wait, so both start only after the bar, the stack and
    // the buttons exist. They may finish in either order.
    auto img = _incarcaImagini();
    Q_UNUSED(img);
    auto content = _incarcaContinut();
    Q_UNUSED(content);
}

// Fetches the signature and stamp images for the page. They are optional: the document can be
// read, edited and exported without them.
QCoro::Task<void> DocumentPreviewScreen::_incarcaImagini()
{
    auto guarded = incarcaSemnaturaStampila(this, m_admin);
    const auto r = co_await std::move(guarded);
    if (!r)
        co_return;
    // Set after a failed fetch too: it says the attempt is over, not that there are images.
    m_imaginiGata = true;
    // A failed fetch leaves the page without the images.
    if (!r->ok())
        co_return;
    // Bytes that cannot be decoded also give a null QImage, which the rest of the class treats as
    // no image.
    m_imgSemnatura = r->value->semnatura ? QImage::fromData(*r->value->semnatura) : QImage();
    m_imgStampila = r->value->stampila ? QImage::fromData(*r->value->stampila) : QImage();
    // If the content is still on its way there is nothing to rebuild; the build at the end of
    // _incarcaContinut will pick the images up.
    if (!m_loading)
        _buildEditor();
}

// Waits for the unit's values, then for the stored content, and fills the page from one of two
// sources. Stored content opens read-only and marked as saved; without it the modules' text is
// filled in and opens for editing as a draft.
QCoro::Task<void> DocumentPreviewScreen::_incarcaContinut()
{
    // The screen may be deleted during a wait. The pointer lives in the coroutine, so it can still
    // be asked afterwards, while members must not be touched until it has been.
    QPointer<DocumentPreviewScreen> self(this);
    // The unit's keys are filled from its data (and a letter heads with
    // it); a failed request leaves them to the question before printing.
    std::optional<QString> token;
    QString judet;
    if (const std::optional<UserSession> ses = m_ctx.auth().session()) {
        token = ses->token;
        judet = ses->cod;
    }
    auto valori = incarcaValoriUnitate(m_admin, token, judet);
    const QMap<QString, QString> unitate = co_await std::move(valori);
    if (!self)
        co_return;
    *m_tip.unitate = unitate;
    std::optional<ContinutSalvat> salvat;
    // A load that throws is treated like a document with no stored content, so the user still gets
    // the text made from the modules.
    try {
        auto t = m_tip.incarcaContinut();
        const std::optional<json::array> a = co_await std::move(t);
        if (a)
            salvat = citesteContinutSalvat(*a);
    } catch (...) {
        salvat.reset();
    }
    if (!self)
        co_return;
    if (salvat) {
        m_items = salvat->items;
        if (salvat->semnatari) {
            // Only string values replace a signatory's initial text; a missing key or another type
            // leaves it as it was.
            for (int i = 0; i < m_tip.semnatari.size(); ++i) {
                const json::value *v = jr::member(*salvat->semnatari, m_tip.semnatari[i].cheie.toStdString());
                if (v && v->is_string())
                    m_texteSemnatari[i] = jr::text(v);
            }
            m_semnatura = jr::isTrue(jr::member(*salvat->semnatari, "aplica_semnatura"));
            m_stampila = jr::isTrue(jr::member(*salvat->semnatari, "aplica_stampila"));
        }
        m_saved = true;
    } else {
        // A kind with its own filler uses that alone; the others have the values put in first and
        // the remaining placeholders handled after.
        const auto umple = m_tip.umple;
        m_items = continutDinModule(m_module, [&umple, &unitate](const QString &t) {
            return umple ? umple(t, unitate) : placeholdereRamase(umpleValori(t, unitate));
        });
        m_editing = true;
    }
    // Must come before _refresh, which hides the title bar's actions while this is set.
    m_loading = false;
    m_appBar->setTitle(m_tip.titluEcran);
    _buildEditor();
    _refresh();
}

QString DocumentPreviewScreen::_dataText(const QString &format) const { return formatData(m_tip.dataIso, format); }

// Reads the live fields where they exist and the kept texts otherwise. Before the first build
// there are no fields, so all the texts come from m_texteSemnatari.
QStringList DocumentPreviewScreen::texteSemnatari() const
{
    QStringList out;
    for (int i = 0; i < m_tip.semnatari.size(); ++i)
        out << (i < m_semnatari.size() ? m_semnatari[i]->text() : m_texteSemnatari.value(i));
    return out;
}

// Only the first change does any work; later keystrokes return at once until a successful save
// clears the flag.
void DocumentPreviewScreen::_modificat()
{
    if (m_modified)
        return;
    m_modified = true;
    m_saved = false;
    _refresh();
}

// Read-only state, styles and the image box are fixed when the widgets are made, so a change of
// mode, option or images needs the whole page built again. The signatory texts must be read before
// the old page is deleted, because they come from its fields.
void DocumentPreviewScreen::_buildEditor()
{
    // Keep what is typed in the signatory fields across a rebuild.
    m_texteSemnatari = texteSemnatari();
    if (m_page) {
        // Only the title bar and the menu rebuild the page, never its own fields.
        m_stack->removeWidget(m_page);
        delete m_page;
    }
    // These lists point to fields that went with the old page, so they are emptied before the new
    // ones are added.
    m_editors.clear();
    m_semnatari.clear();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("previewPagina"));
    scroll->setWidgetResizable(true);
    auto *holder = new QWidget;
    auto *hl = new QHBoxLayout(holder);
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("previewFoaie"));
    sheet->setMaximumWidth(800);
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("#previewFoaie { background: white; }"));
    hl->addWidget(sheet, 1);
    auto *v = Layouts::vbox(sheet, {32, 24, 32, 24});
    const QString fieldCss = m_editing ? QStringLiteral("background: #f3f3f3; border: 1px solid #c8c8c8; color: black;")
                                       : QStringLiteral("background: transparent; border: none; color: black;");
    const QString lineCss = m_editing ? QStringLiteral("background: transparent; border: none; border-bottom: 1px solid #888; color: black;")
                                      : QStringLiteral("background: transparent; border: none; color: black;");
    // The sheet is white whatever the theme, so its text is set to black outright. The css passed
    // in must be empty or end with a semicolon, as more is appended.
    auto black = [](const QString &css) { return css + QStringLiteral("color: black;"); };
    // Appends each field to m_semnatari, and texteSemnatari matches fields to signatories by
    // position. Calls must therefore go 0, 1, 2 and so on, whatever the place on the page.
    auto field = [&](int i, Qt::Alignment a, bool bold) {
        auto *f = new QLineEdit(m_texteSemnatari.value(i));
        f->setObjectName(QStringLiteral("previewSemnatar_") + m_tip.semnatari.value(i).cheie);
        f->setReadOnly(!m_editing);
        f->setAlignment(a);
        f->setStyleSheet(lineCss + (bold ? QStringLiteral("font-weight: bold;") : QString()));
        // Connected after the text is set, so building the page does not count as a change by the
        // user.
        connect(f, &QLineEdit::textChanged, this, [this] { _modificat(); });
        m_semnatari << f;
        return f;
    };
    auto blackLine = [] {
        auto *b = new QFrame;
        b->setFixedSize(200, 1);
        b->setStyleSheet(QStringLiteral("background: black;"));
        return b;
    };
    // An option that is off and an image that was not loaded look the same from here on: a null
    // QImage.
    const QImage sem = m_semnatura ? m_imgSemnatura : QImage();
    const QImage stp = m_stampila ? m_imgStampila : QImage();
    // Without an image a gap of 40 is left above the line. m_box has to be set in both cases,
    // because the previous box was deleted with the old page.
    auto boxOrSpace = [&](QVBoxLayout *into, Qt::Alignment a) {
        if (!sem.isNull() || !stp.isNull()) {
            m_box = new SemnaturaBox(sem, stp);
            into->addWidget(m_box, 0, a);
        } else {
            m_box = nullptr;
            into->addSpacing(40);
        }
    };
    const bool unSemnatar = m_tip.asezare == AsezarePrevizualizare::UnSemnatar;
    auto *titlu = new Label(m_tip.titluDocument);
    titlu->setObjectName(QStringLiteral("previewTitlu"));
    titlu->setAlignment(Qt::AlignCenter);
    titlu->setWordWrap(true);
    titlu->setStyleSheet(black(QStringLiteral("font-size: 20px; font-weight: bold;")));
    if (unSemnatar) {
        // The recipient at the left, the number and date at the right.
        auto *antet = new QHBoxLayout;
        auto *dest = new Label(QStringLiteral("Destinatar:\n") + m_tip.destinatar);
        dest->setObjectName(QStringLiteral("previewDestinatar"));
        dest->setStyleSheet(black(QStringLiteral("font-size: 12px;")));
        antet->addWidget(dest, 1, Qt::AlignTop);
        auto *nrCol = new QVBoxLayout;
        auto *nr = new Label(QStringLiteral("Nr. ") + m_tip.numar);
        nr->setObjectName(QStringLiteral("previewNumar"));
        nr->setAlignment(Qt::AlignRight);
        nr->setStyleSheet(black(QStringLiteral("font-weight: bold;")));
        auto *din = new Label(QStringLiteral("din ") + _dataText(m_tip.formatDataEcran));
        din->setObjectName(QStringLiteral("previewData"));
        din->setAlignment(Qt::AlignRight);
        din->setStyleSheet(black(QString()));
        nrCol->addWidget(nr);
        nrCol->addWidget(din);
        antet->addLayout(nrCol);
        v->addLayout(antet);
        v->addSpacing(12);
        v->addWidget(titlu);
    } else {
        v->addWidget(titlu);
        auto *nr = new Label(m_tip.prefixNumar + m_tip.numar + QStringLiteral(" din ") + _dataText(m_tip.formatDataEcran));
        nr->setObjectName(QStringLiteral("previewNumar"));
        nr->setAlignment(Qt::AlignCenter);
        nr->setStyleSheet(black(QStringLiteral("font-weight: bold;")));
        v->addWidget(nr);
    }
    for (int i = 0; i < m_items.size(); ++i) {
        auto *t = new Label(jr::text(m_items[i], "titlu"));
        t->setStyleSheet(black(QStringLiteral("font-weight: bold;")));
        v->addWidget(t);
        auto *e = new GrowingText(jr::text(m_items[i], "continut"));
        e->setObjectName(QStringLiteral("previewContinut_%1").arg(i));
        e->setReadOnly(!m_editing);
        e->setTabChangesFocus(true);
        e->setStyleSheet(fieldCss);
        // Each change goes straight into m_items, so exports, saving and rebuilds need not read
        // the editors. The index is captured by value, so m_items must keep its length and order
        // while these editors exist.
        connect(e, &QPlainTextEdit::textChanged, this, [this, i, e] {
            m_items[i]["continut"] = jr::toJson(e->toPlainText());
            _modificat();
        });
        m_editors << e;
        v->addWidget(e);
    }
    if (unSemnatar) {
        // One signer's block, 260 wide, at the right edge; its lines centred.
        v->addSpacing(24);
        auto *bloc = new QWidget;
        bloc->setObjectName(QStringLiteral("previewSemnatarBloc"));
        bloc->setFixedWidth(260);
        auto *bl = Layouts::vbox(bloc, {0, 0, 0, 0});
        // Fields are made in the kind's order (signer, then function) and placed as the page reads.
        QLineEdit *semnatar = field(0, Qt::AlignCenter, false);
        semnatar->setPlaceholderText(m_tip.hintSemnatar);
        QLineEdit *functie = field(1, Qt::AlignCenter, true);
        bl->addWidget(functie);
        boxOrSpace(bl, Qt::AlignHCenter);
        bl->addWidget(blackLine(), 0, Qt::AlignHCenter);
        bl->addWidget(semnatar);
        auto *r = new QHBoxLayout;
        r->addStretch(1);
        r->addWidget(bloc);
        v->addLayout(r);
    } else {
        auto *div = new QFrame;
        div->setFrameShape(QFrame::HLine);
        v->addSpacing(16);
        v->addWidget(div);
        auto *cols = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        auto *right = new QVBoxLayout;
        // The first signatory stands at the left and all others at the right: with three of them,
        // indexes 1 and 2 go under the right-hand title.
        left->addWidget(field(0, Qt::AlignLeft, true));
        boxOrSpace(left, {});
        left->addWidget(blackLine());
        auto *ben = new Label(m_tip.dreaptaTitlu);
        ben->setAlignment(Qt::AlignRight);
        ben->setStyleSheet(black(QStringLiteral("font-weight: bold;")));
        right->addWidget(ben);
        for (int i = 1; i < m_tip.semnatari.size(); ++i)
            right->addWidget(field(i, Qt::AlignRight, false));
        right->addWidget(blackLine(), 0, Qt::AlignRight);
        cols->addLayout(left, 1);
        cols->addLayout(right, 1);
        v->addLayout(cols);
    }
    v->addStretch(1);
    scroll->setWidget(holder);
    m_page = scroll;
    m_stack->addWidget(m_page);
    // The busy page stays in the stack, so the new sheet has to be made current explicitly.
    m_stack->setCurrentWidget(m_page);
}

// Derives the title bar from the flags alone and leaves the page as it is, so it can be called
// after any change of state. The document counts as saved when it is not being edited or m_saved
// is set.
void DocumentPreviewScreen::_refresh()
{
    const bool salvat = !m_editing || m_saved;
    m_chip->setText(salvat ? QStringLiteral("Salvat") : QStringLiteral("Ciornă"));
    m_chip->setStyleSheet(QStringLiteral("color: white; border-radius: 10px; padding: 2px 10px; font-weight: bold; background: %1;")
                              .arg((salvat ? AppTheme::success : AppTheme::warning).name()));
    for (QWidget *w : std::initializer_list<QWidget *>{m_chip, m_pdf, m_word, m_menu})
        w->setVisible(!m_loading);
    // Edit and Save take turns: at most one of them is visible, and neither while loading.
    m_edit->setVisible(!m_loading && !m_editing);
    m_save->setVisible(!m_loading && m_editing);
    m_save->setEnabled(!m_saving);
    // Green as soon as either option is on, whether or not its image has been loaded.
    m_menu->setIcon(Icons::icon(QStringLiteral("ctrSeal"),
                                (m_semnatura || m_stampila) ? QColor(0x66, 0xbb, 0x6a) : QColor(Qt::white), 24));
}

// Flips one option, the signature for true and the stamp for false. Without the matching image the
// flag keeps its value and the user is told where to upload one.
void DocumentPreviewScreen::_alege(bool semnatura)
{
    if (semnatura && m_imgSemnatura.isNull()) {
        m_bar->showWarning(QStringLiteral("Încărcați semnătura din meniul principal (✏️)"), 4000);
        return;
    }
    if (!semnatura && m_imgStampila.isNull()) {
        m_bar->showWarning(QStringLiteral("Încărcați ștampila din meniul principal (✏️)"), 4000);
        return;
    }
    (semnatura ? m_semnatura : m_stampila) = !(semnatura ? m_semnatura : m_stampila);
    // The image box receives its images when it is made, so the toggle shows only after a rebuild.
    _buildEditor();
    _refresh();
}

// Passes a null image for an option that is off, so the PDF follows the same choices as the page.
PaginaPdf DocumentPreviewScreen::_pagina() const
{
    return paginaPdf(m_tip, m_items, texteSemnatari(), m_semnatura ? m_imgSemnatura : QImage(),
                     m_stampila ? m_imgStampila : QImage());
}

// Asks only when unfilled keys are left in the content; with none the export goes on without a
// question. Answering "Nu" cancels it.
bool DocumentPreviewScreen::_cheiCompletate()
{
    const QStringList chei = cheiRamase(m_items);
    return chei.isEmpty()
           || Dialogs::confirm(this, QStringLiteral("Câmpuri necompletate"), intrebareCheiRamase(chei),
                               QStringLiteral("Continuă"), QStringLiteral("Nu"));
}

// Making and writing the PDF happens in one go; the only wait is for the file to be opened. An
// exception before that is reported in the bar and nothing is opened.
QCoro::Task<void> DocumentPreviewScreen::_printeaza()
{
    if (!_cheiCompletate())
        co_return;
    QPointer<DocumentPreviewScreen> self(this);
    QString path;
    try {
        const QByteArray bytes = genereazaPdf(_pagina());
        path = writeDesktopFile(numeFisier(m_tip.prefixFisier, m_tip.numar, QStringLiteral(".pdf")), bytes);
    } catch (const std::exception &e) {
        if (self)
            m_bar->showError(QStringLiteral("Eroare print: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    const bool opened = co_await Desktop::openWithDefault(path);
    if (!self)
        co_return;
    // An unopened file is said so: the user must find it on the Desktop.
    if (opened)
        m_bar->showSuccess(QStringLiteral("PDF deschis — folosiți Ctrl+P pentru print"), 4000);
    else
        m_bar->showWarning(QStringLiteral("PDF salvat pe Desktop, dar nu a putut fi deschis: ") + path, 4000);
}

QCoro::Task<void> DocumentPreviewScreen::_exportaWord()
{
    if (!_cheiCompletate())
        co_return;
    QPointer<DocumentPreviewScreen> self(this);
    // Kept apart from the path because the success message shows just the file name.
    const QString name = numeFisier(m_tip.prefixFisier, m_tip.numar, QStringLiteral(".docx"));
    QString path;
    try {
        // A kind without a Word format is reported through the catch below, like any other export
        // error.
        if (!m_tip.word)
            throw std::runtime_error("documentul nu are format Word");
        const QByteArray bytes = m_tip.word(m_items, texteSemnatari());
        path = writeDesktopFile(name, bytes);
    } catch (const std::exception &e) {
        if (self)
            m_bar->showError(QStringLiteral("Eroare Word: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    // Opened as the PDF is, so the user sees the file the message names.
    const bool opened = co_await Desktop::openWithDefault(path);
    if (!self)
        co_return;
    if (opened)
        m_bar->showSuccess(QStringLiteral("Word salvat pe Desktop: ") + name, 4000);
    else
        m_bar->showWarning(QStringLiteral("Word salvat pe Desktop, dar nu a putut fi deschis: ") + path, 4000);
}

// Does nothing without a document id, without a save callback or while another save is running.
// Stores the content first and then, if the kind asks for it, updates the document itself; the two
// results are reported separately.
QCoro::Task<void> DocumentPreviewScreen::_salveaza()
{
    if (!m_tip.id || m_saving || !m_tip.salveazaContinut)
        co_return;
    QPointer<DocumentPreviewScreen> self(this);
    m_saving = true;
    // Disables the Save button for as long as m_saving is set.
    _refresh();
    QList<std::pair<QString, QString>> texte;
    const QStringList valori = texteSemnatari();
    for (int i = 0; i < m_tip.semnatari.size(); ++i)
        texte.append({m_tip.semnatari[i].cheie, valori.value(i)});
    // The signatories' texts and the two options travel in the same list as the content;
    // _incarcaContinut gets them back through citesteContinutSalvat.
    const json::array lista = listaDeSalvat(m_items, intrareSemnatari(texte, m_semnatura, m_stampila));
    try {
        auto t = m_tip.salveazaContinut(lista);
        const json::object r = co_await std::move(t);
        if (!self)
            co_return;
        if (jr::isTrue(r.if_contains("success"))) {
            m_modified = false;
            m_saved = true;
            m_editing = false;
            // Turns the fields read-only now that editing has ended.
            _buildEditor();
            // Stays true for kinds that have no second step.
            bool updated = true;
            if (m_tip.actualizeaza) {
                // Has its own catch so that a failed update is not reported as a failed save by
                // the outer one. That catch changes only a local, as the screen may be gone by
                // then.
                try {
                    auto u = m_tip.actualizeaza(m_semnatura);
                    const json::object ur = co_await std::move(u);
                    updated = jr::isTrue(ur.if_contains("success"));
                } catch (...) {
                    updated = false;
                }
            }
            if (!self)
                co_return;
            // The content is stored either way; a refused update is said so.
            if (updated)
                m_bar->showSuccess(QStringLiteral("Conținut salvat"), 4000);
            else
                m_bar->showWarning(m_tip.avertizareActualizare, 4000);
        } else {
            // Editing stays on and the texts are kept, so the user can save again.
            m_bar->showError(replyMessage(r, QStringLiteral("Eroare la salvare")));
        }
    } catch (const std::exception &e) {
        if (self)
            m_bar->showError(QStringLiteral("Eroare: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    // Success, refusal and a caught exception all arrive here, so the button is enabled again in
    // each case.
    m_saving = false;
    _refresh();
}

// Adds no behaviour of its own: descriereContract turns the contract and client into the kind that
// the base class works from.
ContractPreviewScreen::ContractPreviewScreen(AppContext &ctx, ContracteAdminService &admin, PrevizualizareArgs args, QWidget *parent)
    : DocumentPreviewScreen(ctx, admin, descriereContract(admin, args.contract, args.client), args.module, parent)
{}

} // namespace Contracte
