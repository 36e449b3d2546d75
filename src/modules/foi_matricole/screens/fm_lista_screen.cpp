// The sheet list screen: it draws the list holder's state and calls its
// operations; deletion and the combined PDF are its own flows.
#include "modules/foi_matricole/screens/fm_lista_screen.h"

#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/foi_matricole/fm_lista_reguli.h"
#include "modules/foi_matricole/foaie_matricola_pdf_service.h"
#include "modules/foi_matricole/foi_matricole_api.h"
#include "modules/foi_matricole/screens/adauga_document_dialog.h"
#include "modules/foi_matricole/screens/fm_average_check_dialog.h"
#include "modules/foi_matricole/screens/foi_matricole_module.h"
#include "ui/dialogs.h"
#include "ui/help_dialog.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/date_unitate_dialog.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows one page of documents held by a list notifier and turns the user's input into calls on it.
// Tabs, type chips, search and page buttons only call the notifier; its changed signal leads to
// render(), which redraws the screen from the notifier's state. The table model keeps its own copy
// of the rows, while the row buttons and type chips are widgets laid over its cells, so
// buildRowActions() has to follow each setRows(). Editing and the single-document PDF leave
// through the router. Deletion and the combined PDF are coroutines that wait for a server reply
// and can outlive the screen.
const QList<NivelFM> kNiveluri{NivelFM::primar, NivelFM::gim, NivelFM::lic, NivelFM::combinat};

// Missing and empty text are treated alike: both nullopt and "" give "-", so a table cell is not
// left blank.
QString textSau(const std::optional<QString> &t, const QString &gol = QStringLiteral("-"))
{
    return t && !t->isEmpty() ? *t : gol;
}

// No type gives grey, which also colours the "Toate" chip. The match is exact, diacritics
// included, and any other text falls through to the success colour.
QColor culoareTip(const std::optional<QString> &tip)
{
    if (!tip)
        return AppTheme::grey;
    return *tip == QStringLiteral("FOAIE MATRICOLĂ") ? AppTheme::primary : AppTheme::success;
}

// The button is created without a parent; it gets one when its layout belongs to a widget. It
// shows only an icon, so the tooltip is what tells the user its purpose.
QToolButton *iconButton(const QString &name, const QString &icon, const QColor &color, const QString &tip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, color, 20));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// Plain text format matters because labels also show names and error texts: a value such as
// "<b>x</b>" appears as written instead of being taken for markup.
QLabel *plain(const QString &text)
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// --- FmListaModel ---

void FmListaModel::setRows(const QList<DocumentMaster> &rows)
{
    // The reset makes the view drop the widgets set on its cells, not just the old rows. Whoever
    // calls this must build the row widgets again afterwards.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// The table is flat, so a valid parent has no children; Qt expects zero there and the row count
// only for the root.
int FmListaModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int FmListaModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : NumarColoane; }

QVariant FmListaModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or a row past the end gives an empty value, so m_rows is not read out of
    // range.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const DocumentMaster &r = m_rows[index.row()];
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignVCenter | Qt::AlignLeft);
    // Display and tooltip share the switch below, so hovering over a cell shows its text in full
    // even where the column is too narrow for it.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case Nr:
        // A document without a register number shows "-", which keeps it distinct from a number 0.
        return r.nrRegistru ? QString::number(*r.nrRegistru) : QStringLiteral("-");
    case Data:
        return FmListaReguli::dataAfisata(r.dataRegistru);
    case Tip:
        return role == Qt::ToolTipRole ? QVariant(textSau(r.adeveMatrico)) : QVariant(); // a chip widget shows it
    case Nume:
        return textSau(r.numelePrenumele);
    case Cnp:
        return QString::number(r.cnp);
    case Tata:
        return textSau(r.tata);
    case Mama:
        return textSau(r.mama);
    case Mentiuni:
        return textSau(r.mentiuni);
    default:
        return {};
    }
}

QVariant FmListaModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The titles stand in the order of the Coloana enum, and the section number is the index into
    // them. A new column needs its title at the same position here, and its width in the screen's
    // constructor.
    static const QStringList titluri{"Acțiuni", "Nr.",   "Data", "Tip document", "Numele și prenumele",
                                     "CNP",     "Tatăl", "Mama", "Mențiuni"};
    // value() gives an empty string for a section outside the list, where operator[] would fail.
    return titluri.value(section);
}

// --- FoiMatricoleListaScreen ---

FoiMatricoleListaScreen::FoiMatricoleListaScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_lista(FoiMatricole::providers(m_ctx).fmListaProvider())
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("fmListaScreen"));
    QVBoxLayout *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Foi matricole / Adeverințe de studii")));

    auto *body = new QWidget;
    auto *bl = Layouts::vbox(body, {16, 10, 16, 8}, 8);
    outer->addWidget(body, 1);
    // The bar was created in the initialiser list without a parent; adding it here puts it in the
    // body's widget tree, above the tabs.
    bl->addWidget(m_bar);

    m_tabs = new QWidget;
    m_tabsLayout = Layouts::hbox(m_tabs, {0, 0, 0, 0}, 8);
    bl->addWidget(m_tabs);

    m_tipuri = new QWidget;
    m_tipuriLayout = Layouts::hbox(m_tipuri, {0, 0, 0, 0}, 8);
    // Both chip rows are still empty at this point; buildChips() fills them from the state during
    // the first render.
    bl->addWidget(m_tipuri);

    // Toolbar.
    auto *bara = Layouts::hbox(nullptr, 6);
    m_cautare = new QLineEdit;
    m_cautare->setObjectName(QStringLiteral("fmCautare"));
    m_cautare->setPlaceholderText(QStringLiteral("Caută după nume, CNP sau nr. registru..."));
    m_cautare->addAction(Icons::icon(QStringLiteral("fmSearch"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    m_cautare->setClearButtonEnabled(true);
    m_cautare->setMinimumWidth(280);
    // textChanged also fires when code changes the text, not only when the user types. That is why
    // the tab handler in buildChips() blocks the field's signals while clearing it.
    connect(m_cautare, &QLineEdit::textChanged, this, &FoiMatricoleListaScreen::onSearchEdited);
    bara->addWidget(m_cautare, 1);
    m_adauga = new QPushButton(Icons::icon(QStringLiteral("fmAdd"), Qt::white, 18), QStringLiteral("Adaugă document"));
    m_adauga->setObjectName(QStringLiteral("fmAdauga"));
    connect(m_adauga, &QPushButton::clicked, this, [this] {
        // The screen may be destroyed while the dialog is open, so the pointer is tested before
        // m_lista is touched again.
        const QPointer<FoiMatricoleListaScreen> self(this);
        // The level is read at the moment of the click, so the dialog starts with the tab that is
        // open then. The list is loaded again only if a document was created.
        const bool creat = AdaugaDocumentDialog::deschide(m_ctx, this, m_lista->state().nivel);
        if (self && creat)
            m_lista->incarca();
    });
    bara->addWidget(m_adauga);
    auto *dateUnitate = iconButton(QStringLiteral("fmDateUnitate"), QStringLiteral("building"), AppTheme::primary,
                                   QStringLiteral("Date unitate (director, secretar, antet, minister, CIF)"));
    connect(dateUnitate, &QToolButton::clicked, this, [this] { DateUnitateDialog::deschide(m_ctx, this); });
    auto *templates = iconButton(QStringLiteral("fmTemplates"), QStringLiteral("fmList"), AppTheme::purple,
                                 QStringLiteral("Manager templates discipline (pentru școli fără catalog VELATRO)"));
    connect(templates, &QToolButton::clicked, this,
            [] { Router::instance()->push(QStringLiteral("/foi-matricole/templates")); });
    auto *baza = iconButton(QStringLiteral("fmBazaProprie"), QStringLiteral("fmDatabase"), AppTheme::success,
                            QStringLiteral("Baza proprie de elevi (import Excel SIIIR raport 400 — pentru școli fără "
                                           "catalog VELATRO)"));
    connect(baza, &QToolButton::clicked, this,
            [] { Router::instance()->push(QStringLiteral("/foi-matricole/baza-proprie")); });
    auto *ghid = iconButton(QStringLiteral("fmGhid"), QStringLiteral("help"), AppTheme::grey,
                            QStringLiteral("Ghid: cum funcționează templates discipline"));
    connect(ghid, &QToolButton::clicked, this, [this] {
        HelpDialog::show(this, QStringLiteral("assets/help/templates_discipline.md"), QStringLiteral("Ghid: Templates discipline"));
    });
    // F1 (the router) opens the same guide.
    HelpDialog::setPage(this, QStringLiteral("assets/help/templates_discipline.md"), QStringLiteral("Ghid: Templates discipline"));
    auto *refresh = iconButton(QStringLiteral("fmRefresh"), QStringLiteral("fmRefresh"), AppTheme::primary,
                               QStringLiteral("Reîmprospătează"));
    connect(refresh, &QToolButton::clicked, this, [this] { m_lista->incarca(); });
    for (QToolButton *b : {dateUnitate, templates, baza, ghid, refresh})
        bara->addWidget(b);
    // The toolbar layout was made without a parent. Adding it here gives the field and the buttons
    // their parent widget.
    bl->addLayout(bara);

    // The error has its own label above the list area, so it can stand there together with rows
    // loaded earlier.
    m_eroare = plain(QString());
    m_eroare->setObjectName(QStringLiteral("fmEroare"));
    m_eroare->setWordWrap(true);
    m_eroare->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {errorTint}; color: {darkRed}; "
                                                         "border-radius: 6px; padding: 10px 12px; }")));
    bl->addWidget(m_eroare);

    // The list area: progress, empty state or the table.
    m_zona = new QStackedWidget;
    // render() picks the page by number, so the order of the addWidget calls counts: 0 is the
    // spinner, 1 the empty state, 2 the table.
    auto *incarcare = spinnerPage(36);
    m_zona->addWidget(incarcare);

    auto *gol = new QWidget;
    gol->setObjectName(QStringLiteral("fmGol"));
    auto *gl = new QVBoxLayout(gol);
    gl->addStretch();
    auto *icon = Icons::label(QStringLiteral("document"), AppTheme::textHint, 56);
    icon->setAlignment(Qt::AlignCenter);
    gl->addWidget(icon);
    m_golText = plain(QString());
    m_golText->setObjectName(QStringLiteral("fmGolText"));
    m_golText->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_golText, "emptyTitle");
    gl->addWidget(m_golText);
    m_golIndiciu = plain(QString());
    m_golIndiciu->setObjectName(QStringLiteral("fmGolIndiciu"));
    m_golIndiciu->setAlignment(Qt::AlignCenter);
    m_golIndiciu->setWordWrap(true);
    m_golIndiciu->setMaximumWidth(620);
    AppTheme::setRole(m_golIndiciu, "hintText");
    gl->addWidget(m_golIndiciu, 0, Qt::AlignHCenter);
    gl->addStretch();
    m_zona->addWidget(gol);

    m_model = new FmListaModel(this);
    m_tabel = new QTableView;
    m_tabel->setObjectName(QStringLiteral("fmTabel"));
    m_tabel->setModel(m_model);
    m_tabel->setWordWrap(true);
    // Cells can be neither selected nor edited; a row is acted on only through the buttons in its
    // first column.
    m_tabel->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tabel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tabel->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tabel->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tabel->verticalHeader()->hide();
    m_tabel->verticalHeader()->setMinimumSectionSize(40);
    // Row heights follow the wrapped text, so a long note makes its row taller, while the minimum
    // of 40 keeps short rows high enough for the buttons.
    m_tabel->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView *h = m_tabel->horizontalHeader();
    h->setFixedHeight(44);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The last column takes the width left over, so its 260 below is only a starting value. The
    // other columns cannot be dragged by the user, because the resize mode is Fixed.
    h->setStretchLastSection(true);
    h->setSectionResizeMode(QHeaderView::Fixed);
    // One width per column in enum order. The loop runs to NumarColoane, so an enum entry added
    // without a width here would read past the array. The 120 of the actions column is replaced in
    // buildRowActions() once the level is known.
    const int latimi[] = {120, 60, 100, 230, 220, 130, 180, 180, 260};
    for (int c = 0; c < FmListaModel::NumarColoane; ++c)
        m_tabel->setColumnWidth(c, latimi[c]);
    m_tabel->setStyleSheet(AppTheme::css(QStringLiteral("QTableView { background: {white}; border: 1px solid {divider}; border-radius: 6px; gridline-color: {divider}; }"
                                                        "QHeaderView::section { background: {primary}; color: white; font-weight: bold; padding: 0 8px; "
                                                        "border: none; border-right: 1px solid {primaryDark}; }"
                                                        "QTableView::item { padding: 4px 8px; }")));
    m_zona->addWidget(m_tabel);
    bl->addWidget(m_zona, 1);

    // Pagination.
    m_paginare = new QWidget;
    m_paginare->setObjectName(QStringLiteral("fmPaginare"));
    auto *pl = Layouts::hbox(m_paginare, {4, 0, 4, 0});
    m_interval = plain(QString());
    m_interval->setObjectName(QStringLiteral("fmInterval"));
    AppTheme::setRole(m_interval, "secondaryText");
    pl->addWidget(m_interval);
    pl->addStretch();
    m_prima = iconButton(QStringLiteral("fmPrima"), QStringLiteral("back"), AppTheme::primary, QStringLiteral("Prima pagină"));
    m_inapoi = iconButton(QStringLiteral("fmInapoi"), QStringLiteral("arrowBack"), AppTheme::primary,
                          QStringLiteral("Pagina anterioară"));
    m_pagina = plain(QString());
    m_pagina->setObjectName(QStringLiteral("fmPagina"));
    m_inainte = iconButton(QStringLiteral("fmInainte"), QStringLiteral("fmArrow"), AppTheme::primary,
                           QStringLiteral("Pagina următoare"));
    m_ultima = iconButton(QStringLiteral("fmUltima"), QStringLiteral("fmArrow"), AppTheme::primary, QStringLiteral("Ultima pagină"));
    m_ultima->setText(QStringLiteral("»"));
    // Text-only style shows the "»" instead of the icon, which tells this button apart from the
    // next-page button that uses the same icon. The first-page button is treated likewise.
    m_ultima->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_prima->setText(QStringLiteral("«"));
    m_prima->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QWidget *w : std::initializer_list<QWidget *>{m_prima, m_inapoi, m_pagina, m_inainte, m_ultima})
        pl->addWidget(w);
    // Pages count from 1. The handlers below take the page from the state at click time, not from
    // when they were connected, and do no range check themselves: render() disables the buttons
    // according to what paginare() reports.
    connect(m_prima, &QToolButton::clicked, this, [this] { m_lista->setPage(1); });
    connect(m_inapoi, &QToolButton::clicked, this, [this] { m_lista->setPage(m_lista->state().page - 1); });
    connect(m_inainte, &QToolButton::clicked, this, [this] { m_lista->setPage(m_lista->state().page + 1); });
    connect(m_ultima, &QToolButton::clicked, this, [this] { m_lista->setPage(m_lista->state().totalPagini()); });
    bl->addWidget(m_paginare);

    // Connecting comes after all widgets exist, because render() touches nearly all of them.
    connect(m_lista.get(), &LoadingNotifier::changed, this, &FoiMatricoleListaScreen::render);
    // The notifier may already hold rows, a filter or an error, and changed only reports later
    // changes, so the present state is drawn once by hand.
    render();
}

FoiMatricoleListaScreen::~FoiMatricoleListaScreen() = default;

void FoiMatricoleListaScreen::keyPressEvent(QKeyEvent *e)
{
    // F5 does the same as the refresh button. Other keys go to the base class, which lets them
    // travel on to the parent widget.
    if (e->key() == Qt::Key_F5) {
        m_lista->incarca();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Each change of the field is passed on at once; no delay is added here.
void FoiMatricoleListaScreen::onSearchEdited(const QString &text) { m_lista->setQuery(text); }

void FoiMatricoleListaScreen::snack(const QString &text, int level, int ms)
{
    // The level travels as an int so that the header can do with a forward declaration of
    // MessageBar. Callers must pass a value of MessageBar::Level.
    m_bar->show(MessageBar::Level(level), text, ms);
}

void FoiMatricoleListaScreen::buildChips()
{
    const FmListaState &s = m_lista->state();
    if (m_chipsNivel == s.nivel && m_chipsTip == s.tipFiltru)
        return;
    m_chipsNivel = s.nivel;
    m_chipsTip = s.tipFiltru;
    auto golesteLayout = [](QHBoxLayout *l) {
        // takeAt() hands the item over, so it is deleted here. The widget goes through
        // deleteLater() because it can be the very chip whose click led to this rebuild, with its
        // handler still running. Stretches have no widget, and only their item is deleted.
        while (QLayoutItem *it = l->takeAt(0)) {
            if (QWidget *w = it->widget())
                w->deleteLater();
            delete it;
        }
    };
    golesteLayout(m_tabsLayout);
    for (NivelFM n : kNiveluri) {
        auto *chip = new ChoiceChip(eticheta(n), AppTheme::primary, n == s.nivel);
        chip->setObjectName(QStringLiteral("fmTab_") + nivelName(n));
        connect(chip, &QPushButton::clicked, this, [this, n] {
            // A click on the open tab ends here, before the search text is cleared or the level
            // set again.
            if (n == m_lista->state().nivel)
                return;
            // The search belongs to the old level: the field empties without a new search.
            const QSignalBlocker block(m_cautare);
            m_cautare->clear();
            m_lista->setNivel(n);
        });
        m_tabsLayout->addWidget(chip);
        // A widget added to a parent that is already visible is not shown at once by itself; this
        // matters when the chips are rebuilt on an open screen.
        chip->show();
    }
    m_tabsLayout->addStretch();

    golesteLayout(m_tipuriLayout);
    // This local hides the function eticheta() for the rest of the method, so calls to that
    // function have to stay above it.
    auto *eticheta = plain(QStringLiteral("Tip:"));
    AppTheme::setRole(eticheta, "fieldLabel");
    m_tipuriLayout->addWidget(eticheta);
    // The first part only completes the chip's object name, the second is the filter value passed
    // to the notifier; nullopt stands for no filter and gets the caption "Toate". The two texts
    // have to match the stored document types exactly.
    const QList<std::pair<QString, std::optional<QString>>> tipuri{
        {QStringLiteral("toate"), std::nullopt},
        {QStringLiteral("foaie"), QStringLiteral("FOAIE MATRICOLĂ")},
        {QStringLiteral("adeverinta"), QStringLiteral("ADEVERINȚĂ DE STUDII")}};
    for (const auto &[nume, tip] : tipuri) {
        auto *chip = new ChoiceChip(tip.value_or(QStringLiteral("Toate")), culoareTip(tip), tip == s.tipFiltru);
        chip->setObjectName(QStringLiteral("fmTip_") + nume);
        // The filter value is copied into the handler, because the list it comes from is gone when
        // the method returns.
        connect(chip, &QPushButton::clicked, this, [this, tip = tip] { m_lista->setTipFiltru(tip); });
        m_tipuriLayout->addWidget(chip);
        chip->show();
    }
    m_tipuriLayout->addStretch();
}

// Runs for each changed signal and sets every part from the state, never from what the widgets
// show. It asks the notifier for nothing, so drawing does not start a load.
void FoiMatricoleListaScreen::render()
{
    const FmListaState &s = m_lista->state();
    buildChips();
    // The combined tab offers only a PDF for each student and has no document of its own to
    // create, so the add button is hidden.
    m_adauga->setVisible(s.nivel != NivelFM::combinat);
    m_eroare->setVisible(s.error.has_value());
    m_eroare->setText(s.error.value_or(QString()));

    // The spinner appears only when there are no rows to show. If 50 rows are on screen and a
    // reload starts without clearing them, the table stays in view.
    if (s.loading && s.rows.isEmpty()) {
        m_zona->setCurrentIndex(0);
    } else if (s.rows.isEmpty()) {
        m_golText->setText(FmListaReguli::textGol(s.nivel, s.query));
        const QString indiciu = FmListaReguli::indiciuGol(s.nivel, s.query);
        m_golIndiciu->setText(indiciu);
        // An empty hint is hidden so that it leaves no gap under the title.
        m_golIndiciu->setVisible(!indiciu.isEmpty());
        m_zona->setCurrentIndex(1);
    } else {
        m_zona->setCurrentIndex(2);
    }
    // The table is left alone while a load runs and the number of rows is unchanged: 50 shown and
    // 50 in the state keeps cells and buttons in place. Once loading ends, or the count changes,
    // for example from 50 to 0, it is filled again.
    if (m_model->rows().size() != s.rows.size() || !s.loading) {
        m_model->setRows(s.rows);
        // Must come after setRows(): it reads the model's rows, and the reset has removed the
        // earlier cell widgets.
        buildRowActions();
    }

    m_paginare->setVisible(s.total > 0);
    const FmListaReguli::Paginare p = FmListaReguli::paginare(s.page, s.total, s.rows.size());
    m_interval->setText(p.interval);
    m_pagina->setText(p.pagina);
    // First and previous share one flag, next and last the other, so each pair is enabled or
    // disabled together.
    m_prima->setEnabled(p.inapoi);
    m_inapoi->setEnabled(p.inapoi);
    m_inainte->setEnabled(p.inainte);
    m_ultima->setEnabled(p.inainte);
}

void FoiMatricoleListaScreen::buildRowActions()
{
    // The level is copied into the edit and PDF handlers, so such a button keeps the level its row
    // was built with.
    const NivelFM nivel = m_lista->state().nivel;
    const QList<DocumentMaster> &rows = m_model->rows();
    // This count must match the buttons created below, since it sets the column width: one for
    // combined gives 16 + 34 = 50 pixels, four for lic give 152, and three otherwise give 118.
    int butoane = nivel == NivelFM::combinat ? 1 : (nivel == NivelFM::lic ? 4 : 3);
    m_tabel->setColumnWidth(FmListaModel::Actiuni, 16 + butoane * 34);
    for (int i = 0; i < rows.size(); ++i) {
        // A copy, because the delete handler keeps the whole row and the model's list may be
        // replaced before the button is pressed.
        const DocumentMaster row = rows[i];
        auto *cell = new QWidget;
        cell->setObjectName(QStringLiteral("fmRand_%1").arg(i));
        auto *l = Layouts::hbox(cell, {4, 0, 4, 0}, 2);
        if (nivel == NivelFM::combinat) {
            auto *pdf = iconButton(QStringLiteral("fmPdfCombinat"), QStringLiteral("pdf"), AppTheme::warning,
                                   QStringLiteral("PDF combinat I-VIII"));
            // The combined PDF is requested by the student's CNP, not by a document id, because it
            // draws on more than one document.
            connect(pdf, &QToolButton::clicked, this, [this, cnp = row.cnp] { _generarePdfCombinat(cnp); });
            l->addWidget(pdf);
        } else {
            auto *edit = iconButton(QStringLiteral("fmEditeaza"), QStringLiteral("fmEdit"), AppTheme::primary,
                                    QStringLiteral("Editează"));
            connect(edit, &QToolButton::clicked, this, [this, id = row.id, nivel] { _deschideEditor(id, nivel); });
            l->addWidget(edit);
            if (nivel == NivelFM::lic) {
                auto *cu = iconButton(QStringLiteral("fmPdfCuXIII"), QStringLiteral("pdf"), AppTheme::warning,
                                      QStringLiteral("PDF (cu cl. XIII)"));
                // Only this level has two PDF buttons; they differ just in the last argument, with
                // or without class XIII.
                connect(cu, &QToolButton::clicked, this, [this, id = row.id, nivel] { _generarePdf(id, nivel, true); });
                auto *fara = iconButton(QStringLiteral("fmPdfFaraXIII"), QStringLiteral("pdf"), AppTheme::purple,
                                        QStringLiteral("PDF (fără cl. XIII)"));
                connect(fara, &QToolButton::clicked, this, [this, id = row.id, nivel] { _generarePdf(id, nivel, false); });
                l->addWidget(cu);
                l->addWidget(fara);
            } else {
                auto *pdf = iconButton(QStringLiteral("fmPdf"), QStringLiteral("pdf"), AppTheme::warning, QStringLiteral("PDF"));
                // Passing true here adds no class XIII parameter to the route, so the address
                // stays the plain PDF one.
                connect(pdf, &QToolButton::clicked, this, [this, id = row.id, nivel] { _generarePdf(id, nivel, true); });
                l->addWidget(pdf);
            }
            auto *del = iconButton(QStringLiteral("fmSterge"), QStringLiteral("fmDeleteOutline"), AppTheme::error,
                                   QStringLiteral("Șterge"));
            // The task returned by the coroutine is dropped on purpose of the call form: a QCoro
            // task starts at once and runs on without its handle.
            connect(del, &QToolButton::clicked, this, [this, row] { _confirmaStergere(row); });
            l->addWidget(del);
        }
        l->addStretch();
        // The view takes ownership of the cell and places it over the index, which has to come
        // from the model as it is now.
        m_tabel->setIndexWidget(m_model->index(i, FmListaModel::Actiuni), cell);

        // The type as a small rounded chip.
        QWidget *chip;
        // Missing and empty types get the same "-" as in the text columns; the chip is built only
        // when there is text to put in it.
        if (!row.adeveMatrico || row.adeveMatrico->isEmpty()) {
            chip = plain(QStringLiteral("-"));
        } else {
            chip = ChoiceChip::plain(*row.adeveMatrico, culoareTip(row.adeveMatrico), true);
            chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        }
        auto *holder = new QWidget;
        // The holder lies on top of the cell, so it paints its own background to cover what the
        // view draws beneath.
        holder->setAutoFillBackground(true);
        auto *hl = Layouts::hbox(holder, {8, 0, 4, 0});
        hl->addWidget(chip, 0, Qt::AlignVCenter);
        hl->addStretch();
        holder->setObjectName(QStringLiteral("fmTipRand_%1").arg(i));
        m_tabel->setIndexWidget(m_model->index(i, FmListaModel::Tip), holder);
    }
    // Done last so that the row heights also take the new buttons and chips into account.
    m_tabel->resizeRowsToContents();
}

void FoiMatricoleListaScreen::_deschideEditor(qint64 id, NivelFM nivel)
{
    // The level goes along as a query parameter next to the id. For id 12 the path is
    // /foi-matricole/12 followed by ?nivel= and the level's name.
    Router::instance()->push(QStringLiteral("/foi-matricole/%1?nivel=%2").arg(id).arg(nivelName(nivel)));
}

void FoiMatricoleListaScreen::_generarePdf(qint64 id, NivelFM nivel, bool cuXIII)
{
    // Same route as the editor, with pdf=1 added to ask for the PDF. xiii=0 is appended only when
    // class XIII is to be left out, so its absence means included: id 12 without it ends in
    // &pdf=1&xiii=0.
    QString loc = QStringLiteral("/foi-matricole/%1?nivel=%2&pdf=1").arg(id).arg(nivelName(nivel));
    if (!cuXIII)
        loc += QStringLiteral("&xiii=0");
    Router::instance()->push(loc);
}

QDialog *FoiMatricoleListaScreen::dialogStergere(QWidget *parent, const DocumentMaster &row)
{
    // Without a stored type the question and the delete button both say "Document".
    const QString tip = row.adeveMatrico.value_or(QStringLiteral("Document"));
    QVBoxLayout *l = nullptr;
    // l is passed in as null and is the dialog's content layout after this call; all parts below
    // are added to it.
    QDialog *d = Dialogs::frame(parent, QStringLiteral("fmStergereDialog"), QStringLiteral("Atenție — ștergere definitivă!"),
                                l, 520, 12, QStringLiteral("fmWarning"), AppTheme::error);
    auto *intro = plain(QStringLiteral("Sigur vrei să ștergi %1 pentru:").arg(tip));
    intro->setObjectName(QStringLiteral("fmStergereText"));
    intro->setWordWrap(true);
    l->addWidget(intro);
    // Name and CNP are shown together so that students with the same name can be told apart before
    // deleting.
    auto *elev = plain(textSau(row.numelePrenumele) + QStringLiteral("\nCNP ") + QString::number(row.cnp));
    elev->setObjectName(QStringLiteral("fmStergereElev"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    elev->setFont(mono);
    elev->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {surfaceGrey}; border-radius: 6px; padding: 10px; }")));
    l->addWidget(elev);
    auto *cascada = plain(QStringLiteral("Vor fi șterse DEFINITIV (în cascadă):"));
    AppTheme::setRole(cascada, "strong");
    l->addWidget(cascada);
    for (const QString &t : {QStringLiteral("documentul din master (date generale, nume, părinți, mențiuni)"),
                             QStringLiteral("rândurile din situația școlară generală (a)"),
                             QStringLiteral("rândurile din situația școlară pe discipline (b) cu toate mediile")}) {
        auto *rand = new QHBoxLayout;
        auto *ic = Icons::label(QStringLiteral("fmDeleteOutline"), AppTheme::error, 16);
        rand->addWidget(ic, 0, Qt::AlignTop);
        auto *tl = plain(t);
        tl->setWordWrap(true);
        rand->addWidget(tl, 1);
        l->addLayout(rand);
    }
    auto *nota = plain(QStringLiteral("Operația NU poate fi anulată. Se va putea recrea documentul, dar mediile editate "
                                      "manual se pierd."));
    nota->setWordWrap(true);
    nota->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {errorTint}; border: 1px solid {errorSoft}; "
                                                     "border-radius: 6px; padding: 10px; color: {darkRed}; }")));
    l->addWidget(nota);
    auto *butoane = new QHBoxLayout;
    butoane->addStretch();
    auto *nu = new QPushButton(QStringLiteral("Renunță"));
    nu->setObjectName(QStringLiteral("fmStergereRenunta"));
    AppTheme::setRole(nu, "text");
    auto *da = new QPushButton(Icons::icon(QStringLiteral("fmDeleteOutline"), Qt::white, 18), QStringLiteral("Șterge ") + tip);
    da->setObjectName(QStringLiteral("fmStergereDa"));
    AppTheme::setRole(da, "danger");
    // Enter must not delete: the safe answer is the default.
    Dialogs::safeDefault(nu, da);
    butoane->addWidget(nu);
    butoane->addWidget(da);
    l->addLayout(butoane);
    // The buttons only set the dialog's result; the deletion itself is done by _confirmaStergere()
    // after the dialog closes.
    QObject::connect(nu, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(da, &QPushButton::clicked, d, &QDialog::accept);
    return d;
}

// The row is taken by value: it lives in the coroutine's frame and stays valid while the list is
// reloaded during the question or the request.
QCoro::Task<void> FoiMatricoleListaScreen::_confirmaStergere(DocumentMaster row)
{
    const QPointer<FoiMatricoleListaScreen> self(this);
    std::unique_ptr<QDialog> d(dialogStergere(this, row));
    const bool da = Dialogs::confirmDialog(d.get());
    d.reset();
    // Events run while the question is open, so the screen may be gone. self is tested before any
    // member is used, and a refusal ends here too.
    if (!self || !da)
        co_return;
    const NivelFM nivel = m_lista->state().nivel;
    ApiService &api = m_ctx.api();
    // The request captures the id and level by value and the service by reference, but not the
    // screen.
    auto request = LatestRequest::guard(this, nullptr, [&api, id = row.id, nivel]() {
        return FoiMatricole::Api(api).sterge(id, nivelName(nivel));
    });
    const auto r = co_await std::move(request);
    // An empty result ends the flow without a message; the members are used only past this point.
    if (!r)
        co_return;
    // Three outcomes: the call failed and its text is shown, the server answered true, or it
    // answered false. Only true reloads the list, which also brings the total and the pages up to
    // date.
    if (!r->ok()) {
        snack(QStringLiteral("Eroare ștergere: ") + r->failure, int(MessageBar::Level::Error), 4000);
    } else if (*r->value) {
        snack(QStringLiteral("Document șters"), int(MessageBar::Level::Success), 4000);
        m_lista->incarca();
    } else {
        snack(QStringLiteral("Ștergere eșuată"), int(MessageBar::Level::Error), 4000);
    }
}

QCoro::Task<void> FoiMatricoleListaScreen::_generarePdfCombinat(qint64 cnp)
{
    const QPointer<FoiMatricoleListaScreen> self(this);
    snack(QStringLiteral("Se generează PDF combinat I-VIII..."), int(MessageBar::Level::Info), 2000);
    ApiService &api = m_ctx.api();
    // As with deletion, the guarded call yields an empty result when there is nothing left to
    // report to, and the flow then stops silently.
    auto request = LatestRequest::guard(this, nullptr,
                                        [&api, cnp]() { return FoiMatricole::Api(api).obtineCombinat(cnp); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // This helper uses the screen directly, so after a wait it may be called only once the screen
    // is known to exist.
    auto esec = [this](const QString &text) {
        snack(QStringLiteral("Eroare PDF combinat: ") + text, int(MessageBar::Level::Error), 4000);
    };
    if (!r->ok()) {
        esec(r->failure);
        co_return;
    }
    DocumentComplet doc;
    // Merging the documents can throw; the error is shown and the flow ends before anything is
    // compared or generated.
    try {
        doc = FoaieMatricolaPdfService::_construiesteDocumentCombinat(*r->value);
    } catch (const std::exception &e) {
        esec(errorMessage(e));
        co_return;
    }
    const QList<DiferentaMedie> dif = FoaieMatricolaPdfService::verificaDiferenteMedii(doc);
    // With no differing averages the PDF follows at once. Otherwise the user is shown the
    // differences and decides; a refusal ends the flow without a message.
    if (!dif.isEmpty()) {
        const bool merge = co_await FmVerificareMedii::avertizeazaDiferenteMedii(this, dif);
        // The screen can be closed while the warning is open, so self is tested again before this
        // is used.
        if (!self || !merge)
            co_return;
    }
    std::exception_ptr failure;
    try {
        // This callback can be called late in the preview, after the screen has gone, so it holds
        // the guarded pointer instead of this.
        auto mesaj = [self](const QString &t) {
            if (self)
                self->snack(t, int(MessageBar::Level::Error), 4000);
        };
        auto task = FoaieMatricolaPdfService::genereazaSiPreview(QPointer<QObject>(this), doc, true, mesaj);
        co_await std::move(task);
    } catch (...) {
        // The exception is only stored here and reported after the try block, where a single test
        // of self decides whether there is still a screen to show it on.
        failure = std::current_exception();
    }
    if (self && failure)
        esec(errorMessage(failure));
}
