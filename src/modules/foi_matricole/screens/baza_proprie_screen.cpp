// The own student database screen. The list of a (page, query) key comes
// from the module's loading family, so a refresh, a save, a deletion or an
// import only drops the loaded lists and the key shown loads again. The
// import reads the workbook on the client and sends every valid row in one
// request; the report then lists what the client rejected before what the
// server refused.
#include "modules/foi_matricole/screens/baza_proprie_screen.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/xlsx/xlsx_error.h"
#include "modules/foi_matricole/baza_proprie_import.h"
#include "modules/foi_matricole/foi_matricole_api.h"
#include "modules/foi_matricole/screens/baza_proprie_edit_dialog.h"
#include "modules/foi_matricole/screens/foi_matricole_module.h"
#include "ui/dialogs.h"
#include "ui/help_dialog.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The help button and F1 open the same guide through this one path.
const QString kHelp = QStringLiteral("assets/help/baza_proprie.md");

// Missing and empty text both show as "-", so a table cell never looks as if it failed to load.
QString sauLinie(const std::optional<QString> &s) { return s && !s->isEmpty() ? *s : QStringLiteral("-"); }

// The system's fixed-width font, which keeps the digits of CNPs and register entries aligned from
// row to row. With pt at 0 the system's own size is kept.
QFont mono(int pt = 0)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (pt > 0)
        f.setPointSize(pt);
    return f;
}

// Builds a flat icon button. It has no parent yet: the layout it is added to gives it one. Since
// it shows no text, the tooltip also serves as the accessible name.
QToolButton *butonRand(const QString &icon, const QColor &color, const QString &tip, const QString &name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, color, 20));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace

// --- the model ---

void BazaProprieModel::setElevi(QList<BazaProprieElev> elevi)
{
    // The reset makes both views drop the widgets set on their cells. Whoever sets a list with
    // rows must therefore run _buildResponsiveLista afterwards, as render does, or the rows have
    // no buttons and the cards stay empty.
    beginResetModel();
    m_elevi = std::move(elevi);
    endResetModel();
}

QVariant BazaProprieModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the list, so an index kept from a longer list yields an empty
    // value and does not read past the end.
    if (!index.isValid() || index.row() >= m_elevi.size())
        return {};
    const BazaProprieElev &e = m_elevi[index.row()];
    // The tooltip repeats the cell's text, so a value cut off by a narrow column can still be read
    // in full.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case Cnp:
            return QString::number(e.cnp);
        case Nume:
            return e.nume;
        case Tata:
            return sauLinie(e.initialaTatalui);
        case Prenume: {
            // Blank parts are left out before joining, so "Ana", nothing and "Maria" read "Ana
            // Maria" with a single space between them.
            QStringList p;
            for (const QString &s : {e.prenume1, e.prenume2.value_or(QString()), e.prenume3.value_or(QString())})
                if (!s.trimmed().isEmpty())
                    p << s;
            return p.join(u' ');
        }
        case DataNasterii:
            return BazaProprieScreen::_formatDataAfisare(e.dataNasterii);
        case LocNasterii:
            return sauLinie(e.localitateNasterii);
        case Nationalitate:
            return sauLinie(e.nationalitate);
        case Matricol: {
            const QString m = e.matricolFormatat();
            return m.isEmpty() ? QStringLiteral("-") : m;
        }
        // The actions column ends up here: it has no text, only the buttons placed over it by
        // _buildResponsiveLista.
        default:
            return {};
        }
    }
    if (role == Qt::FontRole) {
        if (index.column() == Cnp || index.column() == Matricol)
            return mono();
        if (index.column() == Nume) {
            QFont f;
            f.setWeight(QFont::Medium);
            return f;
        }
    }
    return {};
}

QVariant BazaProprieModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The section number indexes this array directly, so the titles must stay in the order of the
    // model's columns. The bound below is ColumnCount and not the array's length: a new column
    // needs its title here too.
    static const char *const titluri[] = {"Acțiuni",    "CNP",       "Nume", "Tată",      "Prenume",
                                          "Data nașt.", "Loc nașt.", "Naț.", "Vol/Nr/Pag"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titluri[section]) : QVariant();
}

// --- the screen ---

QString BazaProprieScreen::_formatDataAfisare(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return QStringLiteral("-");
    // "2010-05-03" becomes "03.05.2010". A text that does not split into three parts is shown
    // unchanged, so an odd stored value remains visible.
    const QStringList p = text->split(u'-');
    return p.size() == 3 ? p[2] + u'.' + p[1] + u'.' + p[0] : *text;
}

qint64 BazaProprieScreen::numarPagini(qint64 total)
{
    // Rounds up: a total equal to pePagina gives 1 page and one record more gives 2. The lower
    // limit of 1 means an empty database still has a first page, which render relies on when it
    // picks the page to fall back to.
    return std::clamp<qint64>((total + pePagina - 1) / pePagina, 1, 9999);
}

// Builds every widget first and asks for data last. The stack m_stari holds four pages, for
// loading, error, empty and content, and render shows one of them at a time.
BazaProprieScreen::BazaProprieScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_model(new BazaProprieModel(this))
{
    setObjectName(QStringLiteral("bazaProprieScreen"));
    // A plain QWidget paints the window colour of its palette only when this is on, so both this
    // and the palette change below are needed for the background.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTheme::background);
    setPalette(pal);

    auto *root = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    auto *bar = new VelatroAppBar(m_ctx, QStringLiteral("Baza proprie de elevi"));
    root->addWidget(bar);
    root->addWidget(_buildToolbar());
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("bpBar"));
    root->addWidget(m_bar);

    m_stari = new QStackedWidget;
    m_stari->setObjectName(QStringLiteral("bpStari"));
    m_progres = new QWidget;
    auto *pl = new QHBoxLayout(m_progres);
    pl->addStretch();
    pl->addWidget(new Spinner(36));
    pl->addStretch();
    m_stari->addWidget(m_progres);
    m_eroare = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {darkRed}; font-size: 12pt;")), QStringLiteral("bpEroare"));
    m_eroare->setAlignment(Qt::AlignCenter);
    m_eroare->setWordWrap(true);
    m_stari->addWidget(m_eroare);
    m_gol = _buildEmpty();
    m_stari->addWidget(m_gol);

    m_continut = new QWidget;
    auto *cl = Layouts::vbox(m_continut, {12, 12, 12, 8}, 8);
    m_vederi = new QStackedWidget;
    m_tabel = new QTableView;
    m_tabel->setObjectName(QStringLiteral("bpTabel"));
    m_tabel->setModel(m_model);
    m_tabel->verticalHeader()->hide();
    m_tabel->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabel->verticalHeader()->setDefaultSectionSize(40);
    // The columns follow their contents and the last one takes the space left over, so the table
    // fills its frame without a gap at the right.
    m_tabel->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tabel->horizontalHeader()->setStretchLastSection(true);
    m_tabel->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Single cells are selected, not rows, because the copy shortcut below takes the text of the
    // current cell.
    m_tabel->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_tabel->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabel->setShowGrid(false);
    m_tabel->setAlternatingRowColors(false);
    m_tabel->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tabel->setStyleSheet(
        AppTheme::css(QStringLiteral("QTableView { background: {white}; border: 1px solid {divider}; border-radius: 6px; }"
                                     "QTableView::item { padding: 0 8px; border-bottom: 1px solid {divider}; }"
                                     "QHeaderView::section { background: {primaryTint}; color: {text}; font-weight: bold; font-size: 13px; "
                                     "padding: 6px 8px; border: none; border-bottom: 1px solid {primaryLight}; }")));
    // The CNP (or any cell) is copied with the usual shortcut.
    auto *copy = new QShortcut(QKeySequence::Copy, m_tabel, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut belongs to the table alone, so copying inside the search field keeps its usual
    // meaning. The text comes from the display role, so the clipboard gets what the cell shows,
    // such as "03.05.2010" for a date.
    connect(copy, &QShortcut::activated, this, [this] {
        const QModelIndex i = m_tabel->currentIndex();
        if (i.isValid())
            QApplication::clipboard()->setText(i.data().toString());
    });
    m_vederi->addWidget(m_tabel);

    // The narrow layout is a second view on the same model. Each row is covered by a card widget,
    // so the view itself needs no header, selection or focus; the buttons inside the cards take
    // the focus.
    m_carduri = new QTableView;
    m_carduri->setObjectName(QStringLiteral("bpCarduri"));
    m_carduri->setModel(m_model);
    m_carduri->horizontalHeader()->hide();
    m_carduri->verticalHeader()->hide();
    m_carduri->horizontalHeader()->setStretchLastSection(true);
    m_carduri->setShowGrid(false);
    m_carduri->setSelectionMode(QAbstractItemView::NoSelection);
    m_carduri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_carduri->setFocusPolicy(Qt::NoFocus);
    m_carduri->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_carduri->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_carduri->setStyleSheet(QStringLiteral("QTableView { background: transparent; border: none; }"));
    // Only column 0 stays visible, since that is the cell the card is set on. Starting at 1
    // matters: hiding column 0 as well would hide the cards.
    for (int c = 1; c < BazaProprieModel::ColumnCount; ++c)
        m_carduri->setColumnHidden(c, true);
    m_vederi->addWidget(m_carduri);
    cl->addWidget(m_vederi, 1);
    cl->addWidget(_buildPaginare());
    m_stari->addWidget(m_continut);
    root->addWidget(m_stari, 1);

    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { reincarca(); });
    // F1 (the router) opens the screen's guide.
    HelpDialog::setPage(this, kHelp, QStringLiteral("Ghid: Baza proprie elevi"));

    // Must come last: watchPage calls render straight away, and render uses the stack, the labels,
    // the paging bar and both views built above.
    watchPage();
}

QWidget *BazaProprieScreen::_buildToolbar()
{
    m_toolbar = new QFrame;
    m_toolbar->setObjectName(QStringLiteral("bpToolbar"));
    m_toolbar->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#bpToolbar { background: {white}; border-bottom: 1px solid {divider}; }")));
    auto *outer = Layouts::vbox(m_toolbar, {12, 10, 12, 10});
    auto *inner = new QWidget;
    // The flow layout wraps the controls onto further lines when the window is narrow, instead of
    // forcing a minimum width on the screen.
    auto *flow = new FlowLayout(inner, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(inner);

    m_cautareCtrl = new QLineEdit;
    m_cautareCtrl->setObjectName(QStringLiteral("bpCautare"));
    m_cautareCtrl->setPlaceholderText(QStringLiteral("Caută nume, prenume, CNP…"));
    m_cautareCtrl->setAccessibleName(QStringLiteral("Caută"));
    m_cautareCtrl->addAction(Icons::icon(QStringLiteral("bpSearch"), AppTheme::grey, 20), QLineEdit::LeadingPosition);
    m_cautareCtrl->setClearButtonEnabled(true);
    m_cautareCtrl->setFixedWidth(320);
    m_cautareCtrl->setFixedHeight(38);
    // Each change of the text asks for the list of the new query through onCautare; there is no
    // separate search button.
    connect(m_cautareCtrl, &QLineEdit::textChanged, this, &BazaProprieScreen::onCautare);
    flow->addWidget(m_cautareCtrl);

    m_import = new QPushButton(Icons::icon(QStringLiteral("upload"), Qt::white, 20), QStringLiteral("Importă din Excel"));
    m_import->setObjectName(QStringLiteral("bpImport"));
    m_import->setFixedHeight(38);
    // The task returned by the coroutine is dropped: a QCoro task runs from the call and does not
    // need its handle kept. Failures are shown in the message bar by the method itself.
    connect(m_import, &QPushButton::clicked, this, [this] { _importDinExcel(); });
    flow->addWidget(m_import);

    m_adauga = new QPushButton(Icons::icon(QStringLiteral("bpPersonAdd"), AppTheme::primary, 20), QStringLiteral("Adaugă elev"));
    m_adauga->setObjectName(QStringLiteral("bpAdauga"));
    AppTheme::setRole(m_adauga, "secondary");
    m_adauga->setFixedHeight(38);
    connect(m_adauga, &QPushButton::clicked, this, [this] { _adaugaManual(); });
    flow->addWidget(m_adauga);

    auto *help = butonRand(QStringLiteral("help"), AppTheme::primary,
                           QStringLiteral("Ghid: Baza proprie + format Excel"), QStringLiteral("bpHelp"));
    help->setIconSize(QSize(24, 24));
    help->setFixedSize(38, 38);
    connect(help, &QToolButton::clicked, this,
            [this] { HelpDialog::show(this, kHelp, QStringLiteral("Ghid: Baza proprie elevi")); });
    flow->addWidget(help);
    auto *refresh = butonRand(QStringLiteral("bpRefresh"), AppTheme::primary, QStringLiteral("Reîncarcă"),
                              QStringLiteral("bpReincarca"));
    refresh->setIconSize(QSize(24, 24));
    refresh->setFixedSize(38, 38);
    connect(refresh, &QToolButton::clicked, this, [this] { reincarca(); });
    flow->addWidget(refresh);
    return m_toolbar;
}

// Builds the page for a list with no rows. Its title stays empty here because the wording depends
// on whether a search is active, which render knows.
QWidget *BazaProprieScreen::_buildEmpty()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addStretch();
    auto *icon = Icons::label(QStringLiteral("bpInbox"), AppTheme::textHint, 64);
    icon->setAlignment(Qt::AlignCenter);
    l->addWidget(icon);
    m_golTitlu = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textBody}; font-size: 14pt;")),
                            QStringLiteral("bpGolTitlu"));
    m_golTitlu->setAlignment(Qt::AlignCenter);
    m_golTitlu->setWordWrap(true);
    l->addWidget(m_golTitlu);
    m_golSub = plainLabel(QStringLiteral("Importă din Excel (raport SIIIR 400) sau adaugă manual."),
                          AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 11pt;")), QStringLiteral("bpGolSub"));
    m_golSub->setAlignment(Qt::AlignCenter);
    m_golSub->setWordWrap(true);
    l->addWidget(m_golSub);
    l->addStretch();
    return w;
}

QWidget *BazaProprieScreen::_buildPaginare()
{
    m_paginare = new QFrame;
    m_paginare->setObjectName(QStringLiteral("bpPaginare"));
    auto *l = Layouts::hbox(m_paginare, {4, 0, 4, 0});
    m_paginareText = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textBody}; font-size: 11pt;")),
                                QStringLiteral("bpPaginareText"));
    l->addWidget(m_paginareText, 1);
    m_inapoi = butonRand(QStringLiteral("back"), AppTheme::primary, QStringLiteral("Pagina anterioară"),
                         QStringLiteral("bpPaginaAnterioara"));
    m_inainte = butonRand(QStringLiteral("fmArrow"), AppTheme::primary, QStringLiteral("Pagina următoare"),
                          QStringLiteral("bpPaginaUrmatoare"));
    // The buttons ask for the neighbouring page without checking limits themselves. setPagina
    // refuses anything below 1, and render disables the forward button on the last page.
    connect(m_inapoi, &QToolButton::clicked, this, [this] { setPagina(m_pagina - 1); });
    connect(m_inainte, &QToolButton::clicked, this, [this] { setPagina(m_pagina + 1); });
    l->addWidget(m_inapoi);
    l->addWidget(m_inainte);
    return m_paginare;
}

bool BazaProprieScreen::tabelAfisat() const { return m_vederi->currentWidget() == m_tabel; }

void BazaProprieScreen::watchPage()
{
    // The key is the page together with the query, so each combination has its own list in the
    // family. Replacing m_lista moves the screen to the new key; render reads only m_lista, so a
    // late signal from an earlier list just redraws the current one.
    m_lista = FoiMatricole::providers(m_ctx).bazaProprieListaProvider.watch(BazaProprieListaArgs{m_pagina, m_cautare});
    // The family can hand back the same notifier for a key seen before. The unique connection
    // stops render from being attached to it twice and running twice per change.
    connect(m_lista.get(), &LoadingNotifier::changed, this, &BazaProprieScreen::render, Qt::UniqueConnection);
    // Drawn at once, because a list that is already loaded may have no change left to signal; one
    // still loading shows the progress page.
    render();
}

void BazaProprieScreen::setPagina(qint64 p)
{
    // There is no upper check here, since the page count is known only from a loaded list. A page
    // past the end is put right by render.
    if (p < 1 || p == m_pagina)
        return;
    m_pagina = p;
    watchPage();
}

void BazaProprieScreen::onCautare(const QString &text)
{
    const QString t = text.trimmed();
    // A text of spaces counts as no search, so it shares the key, and the loaded list, of the
    // unfiltered view.
    m_cautare = t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    // Back to the first page, because a page number from the previous query may not exist among
    // the new results. The field is set directly, not through setPagina, so that only one watch is
    // made for the new key.
    m_pagina = 1;
    watchPage();
}

// Drops the lists of all pages and queries, not just the visible one, since one added or deleted
// record can shift the rows of the others. The page and the query shown stay as they are.
void BazaProprieScreen::reincarca() { FoiMatricole::providers(m_ctx).bazaProprieListaProvider.invalidateAll(); }

// Shows the state of m_lista: loading, error, empty or rows, tested in that order. The value is
// read only after the first two have been ruled out, and each branch returns once its page is up.
void BazaProprieScreen::render()
{
    if (!m_lista || m_lista->isLoading()) {
        m_stari->setCurrentWidget(m_progres);
        return;
    }
    if (m_lista->hasError()) {
        m_eroare->setText(QStringLiteral("Eroare încărcare: ") + m_lista->error());
        m_stari->setCurrentWidget(m_eroare);
        return;
    }
    const BazaProprieLista &v = m_lista->value();
    m_total = v.total;
    if (v.elevi.isEmpty()) {
        // A later page that came back empty (its last record deleted) moves to the last page there is.
        const qint64 ultima = numarPagini(v.total);
        // If page 3 comes back empty and the total now fills two pages, the screen moves to page
        // 2. The page number strictly decreases, so this cannot loop. The return is needed:
        // watchPage has replaced m_lista and drawn the new state, so v must not be used after it.
        if (m_pagina > 1 && ultima < m_pagina) {
            m_pagina = ultima;
            watchPage();
            return;
        }
        // Empties the model as well, so that the rows of the previous list are not kept behind the
        // empty page.
        m_model->setElevi({});
        m_golTitlu->setText(m_cautare ? QStringLiteral("Niciun elev găsit pentru „") + *m_cautare + u'"'
                                      : QStringLiteral("Nu există elevi în baza proprie"));
        // The advice to import or add students suits an empty database, not a search without
        // results, so it is hidden while a query is active.
        m_golSub->setVisible(!m_cautare);
        m_stari->setCurrentWidget(m_gol);
        return;
    }
    // The rows go in before the widgets are built, because those are created one per row of the
    // model and the reset would remove them again.
    m_model->setElevi(v.elevi);
    _buildResponsiveLista();
    const qint64 pagini = numarPagini(v.total);
    // With a total that fits on one page the whole bar disappears, the count included.
    m_paginare->setVisible(v.total > pePagina);
    m_paginareText->setText(QStringLiteral("Total: %1  ·  pagina %2 din %3")
                                .arg(FormatRo::count(v.total, QStringLiteral("elev"), QStringLiteral("elevi")))
                                .arg(m_pagina)
                                .arg(pagini));
    // On page 2 of 3 both buttons work; on page 1 the first is off, and on page 3 the second.
    m_inapoi->setEnabled(m_pagina >= 2);
    m_inainte->setEnabled(m_pagina < pagini);
    m_stari->setCurrentWidget(m_continut);
}

// Creates the action buttons and the cards for every row in the model. Both views are filled,
// whichever is visible, so crossing the width limit only switches the view and builds nothing.
void BazaProprieScreen::_buildResponsiveLista()
{
    // The old buttons went away with the model's reset, so the list starts again and is filled by
    // butoaneRand, once for the table and once for the card of each row.
    m_butoaneRand.clear();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // The view takes ownership of a widget set on an index and deletes it when it is replaced
        // or the model is reset, so nothing here has to be freed by hand.
        m_tabel->setIndexWidget(m_model->index(r, 0), butoaneRand(r, false));
        QWidget *c = card(m_model->elevi()[r], r);
        m_carduri->setIndexWidget(m_model->index(r, 0), c);
        // A first height from the card's size hint plus 8 pixels. When the cards are the visible
        // view, aplicaLatime replaces it with the height that fits the real width.
        m_carduri->setRowHeight(r, c->sizeHint().height() + 8);
    }
    m_tabel->resizeColumnsToContents();
    aplicaLatime();
    // New buttons start out enabled. Applying the current busy state again keeps them off when a
    // list reloads in the middle of an import or a deletion.
    setImportare(m_importare);
}

// Makes the edit and delete buttons of one row, for the table or for a card. The suffix gives the
// two sets different object names, for example "bpSterge" and "bpStergeCard".
QWidget *BazaProprieScreen::butoaneRand(int row, bool card)
{
    auto *w = new QWidget;
    w->setAutoFillBackground(false);
    auto *l = Layouts::hbox(w, {card ? 0 : 4, 0, 4, 0}, 2);
    const QString suf = card ? QStringLiteral("Card") : QString();
    auto *edit = butonRand(QStringLiteral("bpEdit"), AppTheme::primary, QStringLiteral("Editează"),
                           QStringLiteral("bpEditeaza") + suf);
    auto *del = butonRand(QStringLiteral("bpDelete"), AppTheme::error, QStringLiteral("Șterge"), QStringLiteral("bpSterge") + suf);
    // The handlers keep the row number and look the record up at the click, so they act on the
    // list as it is then. The bound check covers a list that has become shorter.
    connect(edit, &QToolButton::clicked, this, [this, row] {
        if (row < m_model->elevi().size())
            _editeazaElev(m_model->elevi()[row]);
    });
    connect(del, &QToolButton::clicked, this, [this, row] {
        if (row < m_model->elevi().size())
            _stergeElev(m_model->elevi()[row]);
    });
    l->addWidget(edit);
    l->addWidget(del);
    // Every button is registered so that setImportare can switch them all off and on together.
    m_butoaneRand << edit << del;
    return w;
}

QWidget *BazaProprieScreen::card(const BazaProprieElev &e, int row)
{
    // The outer widget exists for its bottom margin of 8 pixels, which separates one card from the
    // next; the table view has no row spacing of its own.
    auto *wrap = new QWidget;
    auto *wl = Layouts::vbox(wrap, {0, 0, 0, 8});
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("bpCard"));
    AppTheme::setRole(c, "card");
    auto *l = Layouts::vbox(c, {14, 8, 8, 10}, 3);
    auto *top = new QHBoxLayout;
    QLabel *nume = plainLabel(e.numeComplet(), QStringLiteral("font-weight: bold; font-size: 12pt;"), QStringLiteral("bpCardNume"));
    nume->setWordWrap(true);
    top->addWidget(nume, 1);
    // The cards use the same button builder as the table, so both layouts lead to the same edit
    // and delete paths.
    top->addWidget(butoaneRand(row, true));
    l->addLayout(top);
    QLabel *cnp = plainLabel(QStringLiteral("CNP: ") + QString::number(e.cnp),
                             AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")),
                             QStringLiteral("bpCardCnp"));
    cnp->setFont(mono(9));
    // The card view has no selection and the copy shortcut belongs to the table, so here the CNP
    // is copied by selecting its text with the mouse.
    cnp->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(cnp);
    // Adds one line to the card and skips it entirely when there is no value, so a sparse record
    // gives a shorter card. The table shows "-" in the same case, because its cells cannot be left
    // out.
    auto linie = [&](const QString &prefix, const QString &value, const QString &name, const QString &style = QString()) {
        if (value.isEmpty())
            return;
        QLabel *lab = plainLabel(prefix + value, style.isEmpty() ? QStringLiteral("font-size: 10pt;") : style, name);
        lab->setWordWrap(true);
        l->addWidget(lab);
    };
    linie(QStringLiteral("Născut(ă): "), e.dataSiLoculNasterii(), QStringLiteral("bpCardNascut"));
    linie(QStringLiteral("Naționalitate: "), e.nationalitate.value_or(QString()), QStringLiteral("bpCardNat"));
    linie(QStringLiteral("Inițială tată: "), e.initialaTatalui.value_or(QString()), QStringLiteral("bpCardInitiala"));
    const QString matricol = e.matricolFormatat();
    if (!matricol.isEmpty()) {
        QLabel *m = plainLabel(QStringLiteral("Matricol: ") + matricol,
                               AppTheme::css(QStringLiteral("color: {purple}; font-size: 10pt;")),
                               QStringLiteral("bpCardMatricol"));
        m->setFont(mono(10));
        l->addWidget(m);
    }
    wl->addWidget(c);
    return wrap;
}

void BazaProprieScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    aplicaLatime();
}

// Picks the table or the cards from the width of the screen. It runs at each resize and after each
// new list, because fresh cards need their heights worked out too.
void BazaProprieScreen::aplicaLatime()
{
    const bool lat = width() >= latimeTabel;
    // In the narrow layout the field takes the full line: 24 is the toolbar's left and right
    // margins of 12 each, so a width of 400 gives 376. It does not go below 120.
    m_cautareCtrl->setFixedWidth(lat ? 320 : qMax(120, width() - 24));
    m_vederi->setCurrentWidget(lat ? m_tabel : m_carduri);
    // heightForWidth answers -1 when a layout's height does not depend on its width; the size hint
    // is used then. The index widget is tested because a row may not have its card yet.
    if (!lat) {
        // The cards' heights follow the width their texts wrap at.
        for (int r = 0; r < m_model->rowCount(); ++r)
            if (QWidget *c = m_carduri->indexWidget(m_model->index(r, 0)))
                m_carduri->setRowHeight(r, c->heightForWidth(m_carduri->viewport()->width()) > 0
                                               ? c->heightForWidth(m_carduri->viewport()->width())
                                               : c->sizeHint().height());
    }
    m_lat = lat;
}

// The busy state of the screen. Despite its name it covers deletions as well as imports: while it
// is on, the import, add, edit and delete buttons are off, and the methods behind them also test
// the flag. Searching, paging and reloading stay available.
void BazaProprieScreen::setImportare(bool on)
{
    m_importare = on;
    m_import->setEnabled(!on);
    m_adauga->setEnabled(!on);
    // The list holds guarded pointers because the views delete their row widgets on a reset; a
    // button already gone is skipped.
    for (const QPointer<QWidget> &b : std::as_const(m_butoaneRand))
        if (b)
            b->setEnabled(!on);
}

void BazaProprieScreen::_adaugaManual() { deschideDialog(std::nullopt); }

void BazaProprieScreen::_editeazaElev(const BazaProprieElev &e) { deschideDialog(e); }

// Opens the form for adding when given nothing and for editing when given a record. The record is
// moved into the dialog, so a reload of the list behind it does not affect the form.
void BazaProprieScreen::deschideDialog(std::optional<BazaProprieElev> e)
{
    if (m_importare)
        return;
    auto *d = new EditElevDialog(m_ctx, std::move(e), this);
    // The dialog frees itself when closed, so no member points to it and each opening starts from
    // a new form.
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Only a successful save accepts the dialog, so cancelling neither reloads the list nor shows
    // a message. The deletion is deferred, which leaves d usable for its success text inside this
    // handler.
    connect(d, &QDialog::accepted, this, [this, d] {
        reincarca();
        m_bar->showSuccess(d->mesajSucces());
    });
    // open() returns immediately; what follows a save happens in the handler connected above.
    d->open();
}

// Takes its own copy of the record. The caller passes a reference into the model, and a reload
// while the question or the request is pending would replace the list it points into.
QCoro::Task<void> BazaProprieScreen::_stergeElev(BazaProprieElev e)
{
    if (m_importare)
        co_return;
    QVBoxLayout *ql = nullptr;
    QDialog *q = Dialogs::frame(this, QStringLiteral("bpConfirmStergere"), QStringLiteral("Confirmare ștergere"), ql,
                                440, 14, QStringLiteral("bpDelete"), AppTheme::error);
    QLabel *t = plainLabel(QStringLiteral("Ștergi elevul „") + e.numeComplet() + QStringLiteral("\" (CNP ")
                               + QString::number(e.cnp) + QStringLiteral(") din baza proprie?\n\n")
                               + QStringLiteral("Acțiunea NU șterge documentele FM/AS deja generate pentru acest elev."),
                           QStringLiteral("font-size: 11pt;"), QStringLiteral("bpConfirmText"));
    t->setWordWrap(true);
    ql->addWidget(t);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Renunță"));
    AppTheme::setRole(no, "text");
    auto *yes = new QPushButton(QStringLiteral("Șterge"));
    yes->setObjectName(QStringLiteral("bpConfirmSterge"));
    AppTheme::setRole(yes, "danger");
    Dialogs::safeDefault(no, yes);
    connect(no, &QPushButton::clicked, q, &QDialog::reject);
    connect(yes, &QPushButton::clicked, q, &QDialog::accept);
    row->addWidget(no);
    row->addWidget(yes);
    ql->addLayout(row);
    // The question waits for the user, and the screen can be destroyed in the meantime. In that
    // case the method leaves without touching any member or the dialog.
    QPointer<BazaProprieScreen> self(this);
    const bool da = Dialogs::confirmDialog(q);
    if (!self)
        co_return;
    q->deleteLater();
    // The busy flag is tested a second time, because its state may have changed while the question
    // was open.
    if (!da || m_importare)
        co_return;

    // From here the screen is locked until the outcome has been reported, so no second deletion,
    // edit or import can start in between.
    setImportare(true);
    ApiService *api = &m_ctx.api();
    std::exception_ptr failure;
    bool ok = false;
    try {
        auto task = FoiMatricole::Api(*api).bazaSterge(e.idBaza);
        ok = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure && ok)
        FoiMatricole::providers(m_ctx).bazaProprieListaProvider.invalidateAll();
    if (!self)
        co_return;
    // Three outcomes are told apart: an exception with its text, a confirmed deletion, and an
    // answer of false, which means the call went through but the deletion was not confirmed.
    if (failure)
        m_bar->showError(QStringLiteral("Eroare ștergere: ") + LatestRequest::failureText(failure, LatestRequest::Texts::Stripped));
    else if (ok)
        m_bar->showSuccess(QStringLiteral("Elev șters: ") + e.numeComplet());
    else
        m_bar->showError(QStringLiteral("Ștergere eșuată"));
    // Unlocks last, after any of the three outcomes, so a failed deletion does not leave the
    // buttons disabled.
    setImportare(false);
}

QCoro::Task<void> BazaProprieScreen::_importDinExcel()
{
    if (m_importare)
        co_return;
    // The lock is set before the file picker, so nothing else can start while it is open. Every
    // way out with the screen still alive has to release it: the cancelled picker, fail, or the
    // closing of the report.
    setImportare(true);
    const std::optional<PickedFile> f = Dialogs::pickFile(this, QStringLiteral("Alege fișierul Excel (SIIIR raport 400)"),
                                                          QStringLiteral("Excel (*.xlsx)"));
    if (!f) {
        setImportare(false);
        co_return;
    }
    // Shared ending for the failures: shows the message and releases the lock. It uses the screen,
    // so after the request it may be called only once self has been checked.
    auto fail = [this](const QString &text) {
        m_bar->showError(QStringLiteral("Eroare import: ") + text);
        setImportare(false);
    };
    QByteArray bytes;
    // The picker returns either the content itself or only a path; the file is opened just in the
    // second case.
    if (f->bytes) {
        bytes = *f->bytes;
    } else {
        QFile file(f->path);
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("Fișierul nu poate fi citit: ") + f->name);
            co_return;
        }
        bytes = file.readAll();
    }
    BazaProprieImport::Rezultat rez;
    // The workbook is read entirely on the client, before any request, so an unreadable file ends
    // here and nothing is sent. The specific exception types come before std::exception, which
    // takes what is left.
    try {
        rez = BazaProprieImport::citeste(bytes);
    } catch (const xlsx::Error &e) {
        fail(e.text());
        co_return;
    } catch (const ApiException &e) {
        fail(e.toString());
        co_return;
    } catch (const std::exception &e) {
        fail(errorMessage(e));
        co_return;
    }

    // Starts as an answer with zero counts. If no row of the workbook is valid, the request is
    // skipped and the report still opens, with these zeros and the errors found on the client.
    json::object rezultat{{"imported", 0}, {"skipped", 0}, {"errors", json::array()}};
    QPointer<BazaProprieScreen> self(this);
    if (!rez.elevi.empty()) {
        ApiService *api = &m_ctx.api();
        std::exception_ptr failure;
        try {
            auto task = FoiMatricole::Api(*api).bazaImport(rez.elevi);
            rezultat = co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        // A failed request ends without a report, since there are no counts to show.
        if (failure) {
            if (self)
                fail(LatestRequest::failureText(failure));
            co_return;
        }
    }
    FoiMatricole::providers(m_ctx).bazaProprieListaProvider.invalidateAll();
    if (!self)
        co_return;
    QDialog *raport = _afiseazaRaportImport(rezultat, rez.eroriClient, rez.avertismente);
    // The lock lasts until the report is closed. finished is sent for the OK button as well as for
    // Escape or the window's close button, so no way of closing leaves the screen locked.
    connect(raport, &QDialog::finished, this, [this] { setImportare(false); });
}

// Builds and opens the report, then returns it so that the caller can react to its closing. It has
// three counters, which appear even at zero, and up to two boxes with details.
QDialog *BazaProprieScreen::_afiseazaRaportImport(const json::object &rezultat, const QStringList &eroriClient,
                                                  const QStringList &avertismente)
{
    const BazaProprieImport::Raport r = BazaProprieImport::raport(rezultat);
    auto *d = new QDialog(this);
    d->setObjectName(QStringLiteral("bpRaportImport"));
    d->setWindowTitle(QStringLiteral("Raport import Excel"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(d, 460);
    d->setMaximumSize(560, 600);
    auto *l = Layouts::vbox(d, {22, 18, 22, 14}, 10);
    l->addWidget(Dialogs::title(QStringLiteral("upload"), AppTheme::primary, QStringLiteral("Raport import Excel")));
    auto _statRand = [l](const QString &icon, const QColor &color, const QString &text, const QString &name) {
        auto *row = Layouts::hbox(nullptr, 8);
        auto *i = Icons::label(icon, color, 18);
        row->addWidget(i);
        row->addWidget(plainLabel(text, QStringLiteral("font-size: 11pt;"), name), 1);
        l->addLayout(row);
    };
    // The counter and the box use the joined list: 2 rows rejected by the client and 1 by the
    // server show as 3 errors, the client's first.
    const QStringList erori = eroriClient + r.eroriServer;
    _statRand(QStringLiteral("check"), AppTheme::success,
              FormatRo::count(r.imported, QStringLiteral("elev importat"), QStringLiteral("elevi importați"))
                  + QStringLiteral(" cu succes"),
              QStringLiteral("bpRaportImportati"));
    _statRand(QStringLiteral("bpSkip"), AppTheme::warning,
              FormatRo::count(r.skipped, QStringLiteral("duplicat sărit"), QStringLiteral("duplicate sărite"))
                  + QStringLiteral(" (CNP existent în școală)"),
              QStringLiteral("bpRaportSarite"));
    _statRand(QStringLiteral("error"), AppTheme::error,
              FormatRo::count(erori.size(), QStringLiteral("eroare de validare"), QStringLiteral("erori de validare")),
              QStringLiteral("bpRaportErori"));
    // Adds a heading and a read-only box with one message per line. The box scrolls on its own, so
    // a long list of errors does not push the OK button out of the dialog.
    auto cutie = [l](const QString &heading, const QStringList &lines, const QString &name, const QString &bg) {
        l->addWidget(plainLabel(heading, QStringLiteral("font-weight: 600; font-size: 11pt;")));
        auto *box = new QPlainTextEdit(lines.join(u'\n'));
        box->setObjectName(name);
        box->setReadOnly(true);
        // Tab leaves the box for the next control instead of being kept by the text editor, so the
        // OK button can be reached from the keyboard.
        box->setTabChangesFocus(true);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // arg() puts a colour token such as {errorTint} in place of %1 first, and AppTheme::css
        // then resolves it with the others. In the opposite order the token would stay in the
        // style sheet as plain text.
        box->setStyleSheet(AppTheme::css(QStringLiteral("QPlainTextEdit { background: %1; border: 1px solid {divider}; "
                                                        "border-radius: 6px; font-size: 9pt; }")
                                             .arg(bg)));
        box->setMinimumHeight(90);
        l->addWidget(box, 1);
    };
    // The boxes appear only when they have lines to show, so a clean import gives just the three
    // counters.
    if (!erori.isEmpty())
        cutie(QStringLiteral("Detalii erori:"), erori, QStringLiteral("bpRaportDetalii"), QStringLiteral("{errorTint}"));
    if (!avertismente.isEmpty())
        cutie(QStringLiteral("Avertismente:"), avertismente, QStringLiteral("bpRaportAvertismente"), QStringLiteral("{warningTint}"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("bpRaportOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    row->addWidget(ok);
    l->addLayout(row);
    // Opened without blocking. The caller connects to finished right after the return, before the
    // event loop can deliver a click that closes the dialog.
    d->open();
    return d;
}
