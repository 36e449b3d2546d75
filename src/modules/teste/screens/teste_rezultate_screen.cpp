// The results page of a launch. Every step that comes back after an await
// looks whether the page still exists before it touches it; the busy flag
// keeps the two satisfaction actions from running twice or together, while
// the grade summary, built in memory, may run at any time on the rows
// present. Server addresses go to the server-link opener only.
#include "modules/teste/screens/teste_rezultate_screen.h"

#include "core/app_constants.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/teste/centralizator_note_pdf_service.h"
#include "modules/teste/satisfactie_excel_service.h"
#include "modules/teste/satisfactie_pdf_service.h"
#include "modules/teste/screens/teste_common.h"
#include "modules/teste/teste_lansare.h"
#include "modules/teste/teste_rezultate.h"
#include "platform/desktop.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/teacher/teacher_nav.h"
#include "ui/theme.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/server_link_dialog.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace TR = TesteRezultate;

namespace {
// This screen's dialogs sit a little tighter than the kit's frame.
constexpr QMargins kMargins(20, 18, 20, 14);

// Gri leaves the switch and shares the return at the bottom, so a value outside the enum ends up
// grey as well. There is no default label, which lets the compiler warn when an enumerator is
// added without a case.
QColor tonColor(TR::Ton t)
{
    switch (t) {
    case TR::Ton::Verde:
        return AppTheme::success;
    case TR::Ton::Portocaliu:
        return AppTheme::warning;
    case TR::Ton::Albastru:
        return AppTheme::blue;
    case TR::Ton::Rosu:
        return AppTheme::error;
    case TR::Ton::Gri:
        break;
    }
    return AppTheme::grey;
}

// A missing member and one that is not a string both give an empty string. The delegate, the
// tooltip and _openPdf all read empty as "no PDF", so this is the one place that decides whether a
// row has a document.
QString pdfLink(const json::object &r)
{
    const json::value *v = jr::member(r, "pdf_download");
    return v && v->is_string() ? jr::text(v) : QString();
}

// The state chip and the PDF mark are painted; the other cells are text.
class RezultateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Cells outside the state and PDF columns go straight to the base class. For these two the
    // style first draws an empty cell, then the chip, icon or dash goes on top. What to draw comes
    // from the model's roles, so the delegate never looks into the JSON rows.
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        if (index.column() != RezultateModel::ColStatus && index.column() != RezultateModel::ColPdf) {
            QStyledItemDelegate::paint(p, opt, index);
            return;
        }
        // The cell's background, selection and focus only; the mark is drawn below.
        QStyleOptionViewItem o(opt);
        // initStyleOption fills in the display text from the model, so the text has to be cleared
        // after this call. Otherwise the style would write the state's label under the chip, which
        // draws the same label again.
        initStyleOption(&o, index);
        o.text.clear();
        o.features &= ~QStyleOptionViewItem::HasDisplay;
        const QWidget *w = opt.widget;
        QStyle *st = w ? w->style() : QApplication::style();
        st->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        // The view uses one painter for many cells. Without this save and the restore at the end,
        // the chip's font and pen would leak into the cells painted next.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (index.column() == RezultateModel::ColStatus) {
            const QColor c = index.data(RezultateModel::ToneColorRole).value<QColor>();
            const QString t = index.data(Qt::DisplayRole).toString();
            QFont f = opt.font;
            f.setPointSizeF(f.pointSizeF() * 0.85);
            f.setBold(true);
            const QFontMetrics fm(f);
            // The chip hugs its text but keeps within the cell: a 60 px label gives 74, and in a
            // 120 px column the cap is 114. This w is a number and hides the widget pointer of the
            // same name above.
            const int w = qMin(opt.rect.width() - 6, fm.horizontalAdvance(t) + 14);
            const QRect chip(opt.rect.center().x() - w / 2, opt.rect.center().y() - fm.height() / 2 - 3, w, fm.height() + 6);
            QColor fill = c;
            // The fill is the text's own colour at 15% opacity, so stripes and selection still
            // show through the chip.
            fill.setAlphaF(0.15);
            QPainterPath path;
            path.addRoundedRect(chip, 8, 8);
            p->fillPath(path, fill);
            p->setFont(f);
            p->setPen(c);
            p->drawText(chip, Qt::AlignCenter, fm.elidedText(t, Qt::ElideRight, chip.width() - 6));
        } else if (!index.data(RezultateModel::PdfLinkRole).toString().isEmpty()) {
            // A 22 by 22 square around the cell's centre, the size the pixmap is asked for, so the
            // icon is not stretched to the cell.
            const QRect r(opt.rect.center().x() - 11, opt.rect.center().y() - 11, 22, 22);
            p->drawPixmap(r, Icons::pixmap(QStringLiteral("pdf"), AppTheme::error, 22));
        } else {
            p->setPen(AppTheme::divider);
            p->drawText(opt.rect, Qt::AlignCenter, QStringLiteral("—"));
        }
        p->restore();
    }
};

// The progress panel of the report: neither Esc, a click outside nor a
// close request ends it; the screen closes it when the report is in.
class ReportPanel : public BottomSheet {
public:
    using BottomSheet::BottomSheet;
    // QDialog sends both Esc and a close request through reject(), so an empty body keeps the
    // panel open. done() does not pass through here, which is how the screen can still end it.
    void reject() override {}
};

// The button is made without a parent; the layout it is added to gives it one. The object name is
// its handle for style sheets and lookups, and an empty role leaves the default look, which some
// callers then override with their own style sheet.
QPushButton *button(const QString &text, const QString &name, const QString &role)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    if (!role.isEmpty())
        AppTheme::setRole(b, role.toLatin1());
    return b;
}
} // namespace

// --- model ---

void RezultateModel::setRows(QList<json::object> rows)
{
    // The rows are replaced as a whole, so the views get a reset instead of row changes. Indexes
    // and selection from before it no longer hold.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A table has no children, so a valid parent must answer zero here and in columnCount.
int RezultateModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int RezultateModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColCount; }

// Turns the raw JSON row into cell text, fonts and colours on each call; nothing is cached, so
// replacing the rows is enough to refresh the cells. The two custom roles feed the delegate and
// the click handlers.
QVariant RezultateModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const json::object &r = m_rows[index.row()];
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    // The tooltip repeats the cell's text, which lets a name cut by the elision be read in full.
    case Qt::ToolTipRole:
        switch (c) {
        case ColElev:
            return TR::valoare(r, "elev_nume_prenume").value_or(QStringLiteral("—"));
        case ColClasa:
            return TR::valoare(r, "clasa").value_or(QStringLiteral("—"));
        case ColPunctaj:
            return TR::valoare(r, "punctaj_total").value_or(QStringLiteral("—"));
        case ColStatus:
            return TR::stare(r).eticheta;
        case ColPdf:
            // The display text stays empty because the delegate paints this cell. The tooltip and
            // the accessible text still get words, since an icon or a dash tells a screen reader
            // nothing.
            return role == Qt::DisplayRole
                       ? QVariant()
                       : QVariant(pdfLink(r).isEmpty() ? QStringLiteral("Fără PDF") : QStringLiteral("PDF"));
        }
        break;
    case Qt::ForegroundRole:
        if (c == ColClasa)
            return AppTheme::textBody;
        if (c == ColPunctaj)
            return TR::valoare(r, "punctaj_total") ? AppTheme::purple : AppTheme::textHint;
        return AppTheme::text;
    case Qt::FontRole:
        // A score that is absent shows a dash, and the dash keeps the table's normal weight; the
        // purple in ForegroundRole follows the same test.
        if (c == ColPunctaj && TR::valoare(r, "punctaj_total")) {
            QFont f;
            f.setWeight(QFont::DemiBold);
            return f;
        }
        if (c == ColClasa) {
            QFont f;
            f.setPointSizeF(f.pointSizeF() * 0.9);
            return f;
        }
        break;
    case Qt::TextAlignmentRole:
        // Relies on the column order: Punctaj, Status and PDF come last and are centred, the text
        // columns before them are aligned left. A column inserted among them takes its alignment
        // from its position. headerData uses the same test so that titles sit over their cells.
        return c >= ColPunctaj ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case ToneColorRole:
        return tonColor(TR::stare(r).ton);
    case PdfLinkRole:
        return pdfLink(r);
    }
    return {};
}

QVariant RezultateModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        // The names are indexed by section and must stay in the order of the Col values, one for
        // each column below ColCount. A new column needs a name here too, or the lookup reads past
        // the array.
        static const char *names[] = {"Elev", "Clasă", "Punctaj", "Status", "PDF"};
        return section >= 0 && section < ColCount ? QString::fromUtf8(names[section]) : QVariant();
    }
    if (role == Qt::TextAlignmentRole)
        return section >= ColPunctaj ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// --- screen ---

TesteRezultateScreen::TesteRezultateScreen(AppContext &ctx, Lansare lansare, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_lansare(std::move(lansare))
    , m_appBar(new VelatroAppBar(ctx, TR::titluLansare(m_lansare.titluAfisat, m_lansare.chestionarTitlu)))
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
    , m_panel(new QWidget)
    , m_stare(new Label)
    , m_stareIcon(new Label)
    , m_elevi(new Label)
    , m_lucrari(new Label)
    , m_martor(new QWidget)
    , m_model(new RezultateModel)
    , m_table(new QTableView)
{
    setObjectName(QStringLiteral("testeRezultateScreen"));
    // setModel does not take ownership of a model, so the page has to own it.
    m_model->setParent(this);
    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    outer->addWidget(m_appBar);
    // The launch type picks the actions once, at construction. Only a satisfaction launch creates
    // m_excel and m_raport, which is why setBusy tests both pointers; a test launch gets the grade
    // summary button instead.
    if (esteSatisfactie()) {
        // The satisfaction bar in teal: its own actions stand out from the tests' blue.
        m_appBar->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#appBar { background: {teal}; border-bottom: 1px solid {teal}; }")));
        m_excel = appBarButton(QStringLiteral("table"), QStringLiteral("Export Excel centralizator"),
                               QStringLiteral("rezultateExcel"));
        m_raport = appBarButton(QStringLiteral("resPsychology"), QStringLiteral("Raport psihopedagogic AI"),
                                QStringLiteral("rezultateRaport"));
        m_appBar->addAction(m_excel);
        m_appBar->addAction(m_raport);
        connect(m_excel, &QToolButton::clicked, this, [this] { _exportExcelSatisfactie(); });
        connect(m_raport, &QToolButton::clicked, this, [this] { _genereazaRaportPsihopedagogic(); });
    } else {
        auto *pdfButton = appBarButton(QStringLiteral("pdf"), QStringLiteral("Centralizator note PDF"),
                                       QStringLiteral("rezultateCentralizator"));
        m_appBar->addAction(pdfButton);
        connect(pdfButton, &QToolButton::clicked, this, [this] { _genereazaCentralizatorPdf(); });
    }

    auto *body = new QWidget;
    auto *bl = Layouts::vbox(body, {16, 12, 16, 12}, 10);
    bl->addWidget(m_bar);
    bl->addWidget(m_stack, 1);
    outer->addWidget(body, 1);

    auto *loading = spinnerPage(36);
    // The order of the pages matters: rebuild() selects by number, 0 for the spinner and 1 for the
    // content added further down.
    m_stack->addWidget(loading);

    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {0, 0, 0, 0}, 10);

    // Summary panel.
    m_panel->setObjectName(QStringLiteral("rezultateRezumat"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    auto *pl = Layouts::vbox(m_panel, {14, 10, 14, 10}, 4);
    auto *first = Layouts::hbox(nullptr, 6);
    first->addWidget(m_stareIcon);
    m_stare->setObjectName(QStringLiteral("rezultateStare"));
    first->addWidget(m_stare);
    first->addStretch();
    m_elevi->setObjectName(QStringLiteral("rezultateElevi"));
    first->addWidget(m_elevi);
    pl->addLayout(first);
    m_lucrari->setObjectName(QStringLiteral("rezultateLucrari"));
    pl->addWidget(m_lucrari);
    auto *ml = Layouts::hbox(m_martor, {0, 2, 0, 0}, 6);
    auto *mi = Icons::label(QStringLiteral("pdf"), AppTheme::error, 18);
    ml->addWidget(mi);
    auto *martor = new QPushButton(QStringLiteral("PDF martor lansare"));
    martor->setObjectName(QStringLiteral("rezultateMartor"));
    martor->setFlat(true);
    martor->setCursor(Qt::PointingHandCursor);
    martor->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { color: {error}; text-decoration: underline; border: none; background: transparent; padding: 0; }"
                                                       "QPushButton:focus { border: 1px dotted {error}; }")));
    connect(martor, &QPushButton::clicked, this, [this] {
        // m_info is read at the click, not when the button is built, because the panel exists
        // before the first answer has arrived.
        if (m_info)
            _openPdf(jr::text(*m_info, "pdf_martor_trimitere"));
    });
    ml->addWidget(martor);
    ml->addStretch();
    pl->addWidget(m_martor);
    cl->addWidget(m_panel);

    // The table: the server's order, not sortable, striped.
    m_table->setObjectName(QStringLiteral("rezultateTabel"));
    m_table->setAccessibleName(QStringLiteral("Rezultate"));
    m_table->setModel(m_model);
    // The view does not own its delegate; the parent given here frees it together with the table.
    m_table->setItemDelegate(new RezultateDelegate(m_table));
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(true);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(44);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Fixed sections cannot be dragged by the user. Their widths come from fitColumns(), which
    // splits the viewport again on each resize.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setStyleSheet(AppTheme::css(QStringLiteral("QTableView { background: {white}; alternate-background-color: {surfaceMuted}; border: 1px solid {divider};"
                                                        " border-radius: 8px; selection-background-color: {primaryTint}; selection-color: {text}; }"
                                                        "QTableView::item { border-bottom: 1px solid {divider}; padding: 2px 6px; }"
                                                        "QHeaderView::section { background: {surfaceGrey}; color: {textBody}; font-weight: bold; border: none;"
                                                        " border-bottom: 1px solid {divider}; padding: 6px; }")));
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // A single click opens a document only in the PDF column; elsewhere it just selects the
        // row. A row without a link passes an empty string, which _openPdf ignores.
        if (i.column() == RezultateModel::ColPdf)
            _openPdf(i.data(RezultateModel::PdfLinkRole).toString());
    });
    // Enter on a row opens its PDF, as a click on the mark does.
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex &i) {
        // The PDF column is left out because activation may come from the mouse as well, and the
        // clicked handler has already opened the link there; without the test one action could
        // open it twice.
        if (i.column() != RezultateModel::ColPdf)
            _openPdf(m_model->index(i.row(), RezultateModel::ColPdf).data(RezultateModel::PdfLinkRole).toString());
    });
    cl->addWidget(m_table, 1);
    m_stack->addWidget(content);

    // These two calls stay last. The load runs at once up to its first wait and calls rebuild() on
    // the way, which touches the stack, the panel, the labels and the table, so all of them must
    // be in place.
    rebuild();
    _load();
}

TesteRezultateScreen::~TesteRezultateScreen() = default;

// An exact, case-sensitive match; any other type is treated as a test with grades.
bool TesteRezultateScreen::esteSatisfactie() const { return m_lansare.tipChestionar == QLatin1String("satisfactie"); }

QString TesteRezultateScreen::titlu() const
{
    return TR::titluLansare(m_lansare.titluAfisat, m_lansare.chestionarTitlu);
}

// Brings the page in line with m_loading, m_lansare, m_info and the model's rows. It keeps no
// state of its own, so it can be called again after any change to them, and a change is not
// visible in the panel until it is.
void TesteRezultateScreen::rebuild()
{
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    const bool activa = m_lansare.esteActiva;
    m_panel->setStyleSheet(AppTheme::css(
        activa ? QStringLiteral("QWidget#rezultateRezumat { background: {successTint}; border-radius: 8px; }")
               : QStringLiteral("QWidget#rezultateRezumat { background: {surfaceGrey}; border-radius: 8px; }")));
    const QColor c = activa ? AppTheme::success : AppTheme::grey;
    m_stareIcon->setPixmap(Icons::pixmap(activa ? QStringLiteral("resPlay") : QStringLiteral("resStop"), c, 18));
    m_stare->setText(activa ? QStringLiteral("ACTIVĂ") : QStringLiteral("EXPIRATĂ"));
    m_stare->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(c.name()));
    const QList<json::object> &rows = m_model->rows();
    m_elevi->setText(FormatRo::count(rows.size(), QStringLiteral("elev"), QStringLiteral("elevi")));
    m_elevi->setStyleSheet(AppTheme::css(QStringLiteral("color: {textBody}; font-weight: bold;")));
    m_lucrari->setText(TR::rezumatLucrari(rows));
    // The witness row shows only once an answer has brought a non-empty link, so the button inside
    // it has an address to open whenever it can be clicked.
    m_martor->setVisible(m_info && !jr::text(*m_info, "pdf_martor_trimitere").isEmpty());
    fitColumns();
}

// m_busy is what the actions test on entry; the disabled buttons make the same state visible. Both
// change here together, so set the flag through this method and not directly.
void TesteRezultateScreen::setBusy(bool busy)
{
    m_busy = busy;
    if (m_excel)
        m_excel->setEnabled(!busy);
    if (m_raport)
        m_raport->setEnabled(!busy);
}

void TesteRezultateScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    fitColumns();
}

void TesteRezultateScreen::fitColumns()
{
    // Name and class share what the fixed columns leave, three to two.
    // The state column is wider than a bare label so "În desfășurare" fits its chip.
    const int punctaj = 70, status = 120, pdf = 48;
    // With a viewport of 700 px the fixed columns take 238 and leave 462: the name gets 277 and
    // the class 185. Below 438 px the floor of 200 holds, giving 120 and 80.
    const int room = qMax(200, m_table->viewport()->width() - punctaj - status - pdf);
    m_table->setColumnWidth(RezultateModel::ColElev, room * 3 / 5);
    // The class takes the remainder instead of its own two fifths, since integer division would
    // lose a pixel: 462 * 2 / 5 is 184, and 277 + 184 falls one short.
    m_table->setColumnWidth(RezultateModel::ColClasa, room - room * 3 / 5);
    m_table->setColumnWidth(RezultateModel::ColPunctaj, punctaj);
    m_table->setColumnWidth(RezultateModel::ColStatus, status);
    m_table->setColumnWidth(RezultateModel::ColPdf, pdf);
}

// Shows the spinner, asks for the launch's results, then stores them and rebuilds. On failure the
// rows and the info from before stay, and the error appears in the bar above them.
QCoro::Task<void> TesteRezultateScreen::_load()
{
    m_loading = true;
    rebuild();
    // The id is copied so that the request's lambda holds a plain number and does not reach back
    // into the page.
    const qint64 id = m_lansare.id;
    auto request = LatestRequest::guard(this, &m_loads, Teste::chestionare(m_ctx),
                                        [id](const ChestionareApiService &s) { return s.getRezultateTrimmitere(id); });
    const auto r = co_await std::move(request);
    // No result means stop without a trace: no member may be used before this test, not even to
    // clear the spinner.
    if (!r)
        co_return;
    if (r->ok()) {
        const json::object &d = *r->value;
        const json::object *info = jr::objectAt(d, "info");
        // info points into the answer, which ends with this coroutine, so the page keeps its own
        // copy. An answer without the object clears the previous one, and the witness link goes
        // with it.
        m_info = info ? std::optional<json::object>(*info) : std::nullopt;
        const json::array *rows = jr::arrayAt(d, "rezultate");
        // An answer without the list empties the table; rows of an earlier load do not linger
        // beside new info.
        m_model->setRows(rows ? jr::objects(*rows) : QList<json::object>());
    } else {
        m_bar->showError(r->failure);
    }
    // Cleared on success and failure alike, and before rebuild(), which reads it to choose the
    // page. Skipping it on failure would leave the spinner turning beside the error.
    m_loading = false;
    rebuild();
}

void TesteRezultateScreen::_openPdf(const QString &url)
{
    // Clicks on a dash and Enter on a row without a document arrive here with an empty address,
    // which is a normal case and shows no message.
    if (url.isEmpty())
        return;
    // The opener shows "Link PDF" itself for a refused address or one it could not open.
    ServerLink::open(this, m_ctx.api().server(), url);
}

// Builds the file from the rows in the model, writes it and opens the preview. There is no wait
// inside, so the page needs no check for having gone, and the busy flag is neither read nor set.
void TesteRezultateScreen::_genereazaCentralizatorPdf()
{
    // The time is taken once and used both for the text in the document and for write(), so the
    // two cannot differ by a minute.
    const QDateTime now = Clock::now();
    const QString titlu = this->titlu();
    try {
        const QByteArray bytes =
            CentralizatorNotePdfService::build(titlu, now.toString(QStringLiteral("dd.MM.yyyy HH:mm")), m_model->rows());
        // Assigned only after both build and write have succeeded. If either throws, the path of
        // the previous summary is kept and no preview opens.
        m_lastSummary = CentralizatorNotePdfService::write(m_lansare.id, now, bytes);
    } catch (const std::exception &e) {
        m_bar->showError(QStringLiteral("Eroare la generare PDF: ") + QString::fromUtf8(e.what()));
        return;
    }
    QVariantMap extra;
    extra.insert(QStringLiteral("path"), m_lastSummary);
    extra.insert(QStringLiteral("title"), QStringLiteral("Centralizator - ") + titlu);
    Router::instance()->pushScreen(TeacherNav::baseRoute, Teste::keyPdfFisier, extra);
}

// Gathers what the report needs besides the server's data. It is called once that data has
// arrived, so the classes come from the rows present then.
TesteRezultateScreen::RaportArgs TesteRezultateScreen::raportArgs() const
{
    RaportArgs a;
    a.versiune = TR::versiuneRaport(AppConstants::version(), AppConstants::buildNumber());
    a.clase = TR::claseText(m_model->rows());
    const std::shared_ptr<const SatisfactieApiService> s = Teste::satisfactie(m_ctx);
    // Without a service there is no teacher's name to ask for, and the generic word stands in so
    // the report can still be laid out.
    a.profesor = s ? s->numeProfesor() : QStringLiteral("Profesor");
    return a;
}

// Builds the panel without showing it; the caller pops it up and ends it. It deletes itself on
// closing, so a plain pointer to it must not be used after that.
QDialog *TesteRezultateScreen::busyPanel()
{
    auto *sheet = new ReportPanel(this, QStringLiteral("raportProgresPanel"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto *row = Layouts::hbox(nullptr, 16);
    auto *spin = new Spinner(36, AppTheme::deepPurple);
    spin->setObjectName(QStringLiteral("raportProgresSpinner"));
    row->addWidget(spin, 0, Qt::AlignVCenter);
    auto *texts = Layouts::vbox(nullptr, 2);
    texts->addWidget(plainLabel(QStringLiteral("Analizez răspunsurile cu AI..."),
                                AppTheme::css(QStringLiteral("font-size: 14pt; color: {deepPurple};"))));
    texts->addWidget(plainLabel(QStringLiteral("Poate dura până la un minut"),
                                AppTheme::css(QStringLiteral("font-size: 11pt; color: {textSecondary};"))));
    row->addLayout(texts, 1);
    sheet->body()->addLayout(row);
    return sheet;
}

// Confirm, fetch the analysis, lay out the PDF, preview it, then tell where it was saved. The busy
// flag outlives this coroutine on success: it is released by reportSaved, after the preview has
// closed and the last dialog has been answered.
QCoro::Task<void> TesteRezultateScreen::_genereazaRaportPsihopedagogic()
{
    if (m_busy)
        co_return;
    // Kept in the coroutine's own frame, so it can still be asked after the page is destroyed,
    // when reading a member no longer could.
    QPointer<TesteRezultateScreen> self(this);
    {
        QVBoxLayout *l = nullptr;
        QDialog *d = Dialogs::frame(this, QStringLiteral("raportConfirmDialog"), QStringLiteral("Raport psihopedagogic AI"),
                                    l, 460, 12, QStringLiteral("resPsychology"), AppTheme::deepPurple, kMargins);
        QLabel *t = plainLabel(QStringLiteral("Se va genera un raport profesionist (PDF color cu grafice, analiză psihopedagogică, "
                                              "citate reprezentative și recomandări acționale)."));
        t->setWordWrap(true);
        l->addWidget(t);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        QPushButton *no = button(QStringLiteral("Anulează"), QStringLiteral("raportConfirmNu"), QStringLiteral("secondary"));
        QPushButton *yes = button(QStringLiteral("Generează"), QStringLiteral("raportConfirmDa"), QString());
        yes->setIcon(Icons::icon(QStringLiteral("sparkle"), Qt::white, 18));
        yes->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {deepPurple}; color: white; }")));
        yes->setDefault(true);
        buttons->addWidget(no);
        buttons->addWidget(yes);
        l->addLayout(buttons);
        connect(no, &QPushButton::clicked, d, &QDialog::reject);
        connect(yes, &QPushButton::clicked, d, &QDialog::accept);
        // The page may be destroyed while the dialog is open and take the dialog with it. The
        // guard is then null and deleting it does nothing; a raw pointer would be deleted twice.
        // The page is checked only after this cleanup.
        QPointer<QDialog> guard(d);
        const bool da = Dialogs::confirmDialog(d);
        delete guard.data();
        if (!self || !da)
            co_return;
    }
    // Set only after the confirmation, so cancelling has nothing to undo.
    setBusy(true);
    QDialog *panel = busyPanel();
    m_panelDialog = panel;
    // The cast holds because busyPanel() always creates a ReportPanel, which derives from
    // BottomSheet.
    static_cast<BottomSheet *>(panel)->popUp();
    // The panel ignores Esc and close: it goes when this wait ends, by any way.
    const auto endPanel = qScopeGuard([self] {
        if (self && self->m_panelDialog)
            self->m_panelDialog->done(QDialog::Accepted);
    });

    const qint64 id = m_lansare.id;
    auto request = LatestRequest::guard(this, nullptr, Teste::satisfactie(m_ctx),
                                        [id](const SatisfactieApiService &s) { return s.genereazaRaport(id); });
    const auto r = co_await std::move(request);
    if (!r || !self)
        co_return; // the panel went with the page
    // Stays empty unless the layout finishes, so one test further down covers both a failed
    // request and a failed layout.
    std::optional<QString> path;
    QString failure;
    if (r->ok()) {
        // The arguments are a named local, which keeps them alive in the frame while the layout is
        // awaited. They are also read before that wait, while the page is known to exist.
        const RaportArgs a = raportArgs();
        try {
            auto layout = SatisfactiePdfService::genereaza(a.versiune, a.clase, *r->value, a.profesor);
            path = co_await std::move(layout);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
    } else {
        failure = r->failure;
    }
    // The layout was a second wait, so the page has to be checked again; the result of the first
    // check no longer counts.
    if (!self)
        co_return;
    // Ended here so that the error bar or the preview does not appear behind the panel. The scope
    // guard would get to it only when the coroutine finishes, after the preview has been pushed.
    if (m_panelDialog)
        m_panelDialog->done(QDialog::Accepted);
    if (!path) {
        m_bar->showError(QStringLiteral("Eroare: ") + TesteLansare::faraExceptie(failure));
        setBusy(false);
        co_return;
    }
    const QString file = *path;
    QVariantMap extra;
    extra.insert(QStringLiteral("path"), file);
    extra.insert(QStringLiteral("title"), QStringLiteral("Raport psihopedagogic — ") + m_lansare.chestionarTitlu);
    QWidget *preview = Router::instance()->pushScreen(TeacherNav::baseRoute, Teste::keyPdfFisier, extra);
    // No new screen means there is no closing to wait for, so the last step runs at once. Without
    // this branch the busy flag would have nothing to release it.
    if (!preview || preview == this) {
        endReport(file);
        co_return;
    }
    // The report waits for the preview to close, then says where the file is.
    Router::instance()->whenEnded(preview, this, [this, file] { endReport(file); });
}

// A plain function for the preview's callback. It starts the coroutine and does not wait for it;
// the busy flag is released inside when the dialog is done.
void TesteRezultateScreen::endReport(const QString &path) { reportSaved(path); }

// The path is taken by value because the coroutine goes on after its caller has returned, when a
// reference could point to a string already gone.
QCoro::Task<void> TesteRezultateScreen::reportSaved(QString path)
{
    QPointer<TesteRezultateScreen> self(this);
    auto shown = _afiseazaInfoFisierSalvat(QStringLiteral("resPsychology"), AppTheme::deepPurple, path,
                                           QStringLiteral("Raport PDF salvat"));
    co_await std::move(shown);
    if (self)
        setBusy(false);
}

// Runs without a confirmation: fetch the data, write the workbook, show where it is. Unlike the
// report it opens no preview, so the busy flag is set and released within this one coroutine.
QCoro::Task<void> TesteRezultateScreen::_exportExcelSatisfactie()
{
    if (m_busy)
        co_return;
    setBusy(true);
    QPointer<TesteRezultateScreen> self(this);
    const qint64 id = m_lansare.id;
    auto request = LatestRequest::guard(this, nullptr, Teste::satisfactie(m_ctx),
                                        [id](const SatisfactieApiService &s) { return s.getDateCentralizator(id); });
    const auto r = co_await std::move(request);
    if (!r || !self)
        co_return;
    QString path;
    QString failure;
    if (r->ok()) {
        try {
            // The workbook is written without a wait, so the check made after the request still
            // covers the lines that follow.
            path = SatisfactieExcelService::genereaza(*r->value, QStringLiteral("satisfactie_") + m_lansare.chestionarTitlu);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
    } else {
        failure = r->failure;
    }
    // An empty path is the sign of failure for both the request and the writing. The flag must be
    // released here, since the code below that normally does it is not reached.
    if (path.isEmpty()) {
        m_bar->showError(QStringLiteral("Eroare: ") + TesteLansare::faraExceptie(failure));
        setBusy(false);
        co_return;
    }
    auto shown = _afiseazaInfoFisierSalvat(QStringLiteral("table"), AppTheme::teal, path, QStringLiteral("Excel salvat"));
    co_await std::move(shown);
    if (self)
        setBusy(false);
}

// Tells where a file was saved and offers to open or delete it. Both exports end here and await
// it, so their buttons stay disabled until it returns, whichever way the dialog ends. The
// parameters are values because they must last across the wait inside.
QCoro::Task<void> TesteRezultateScreen::_afiseazaInfoFisierSalvat(QString icon, QColor color, QString path, QString title)
{
    QPointer<TesteRezultateScreen> self(this);
    const QFileInfo fi(path);
    // A file that is no longer there is shown with size zero instead of stopping the dialog.
    const QString size = TR::marimeText(fi.exists() ? fi.size() : 0);
    // The part after the last slash: "/a/b/raport.pdf" has it at index 4, so the text from 5 on is
    // kept. With no slash the search gives -1 and the whole path is the name.
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);

    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(this, QStringLiteral("fisierSalvatDialog"), title, l, 480, 12, icon, color, kMargins);
    auto *boxW = new QWidget;
    boxW->setObjectName(QStringLiteral("fisierSalvatBox"));
    boxW->setAttribute(Qt::WA_StyledBackground, true);
    boxW->setStyleSheet(AppTheme::css(QStringLiteral("QWidget#fisierSalvatBox { background: {tealTint}; border-radius: 8px; }")));
    auto *bh = Layouts::hbox(boxW, {12, 10, 12, 10}, 10);
    auto *check = Icons::label(QStringLiteral("check"), AppTheme::teal, 26);
    bh->addWidget(check, 0, Qt::AlignTop);
    auto *bv = Layouts::vbox(nullptr, 2);
    QLabel *nameLabel = plainLabel(name, AppTheme::css(QStringLiteral("font-size: 13pt; font-weight: 600; color: {text};")),
                                   QStringLiteral("fisierSalvatNume"));
    nameLabel->setWordWrap(true);
    // Room for two wrapped lines and a small margin: a line spacing of 20 gives 48. A very long
    // file name cannot push the buttons away.
    nameLabel->setMaximumHeight(nameLabel->fontMetrics().lineSpacing() * 2 + 8);
    bv->addWidget(nameLabel);
    bv->addWidget(plainLabel(size, AppTheme::css(QStringLiteral("font-size: 11pt; color: {textSecondary};")),
                             QStringLiteral("fisierSalvatMarime")));
    bh->addLayout(bv, 1);
    l->addWidget(boxW);
    auto *where = Layouts::hbox(nullptr, 8);
    auto *folder = Icons::label(QStringLiteral("folder"), AppTheme::textSecondary, 18);
    where->addWidget(folder, 0, Qt::AlignTop);
    QLabel *whereText =
        plainLabel(QStringLiteral("Fișierul este salvat în folderul \"Documents / Rapoarte\" al aplicației:\n") + path,
                   AppTheme::css(QStringLiteral("color: {textBody};")), QStringLiteral("fisierSalvatCale"));
    whereText->setWordWrap(true);
    // Lets the path be marked with the mouse and copied.
    whereText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    where->addWidget(whereText, 1);
    l->addLayout(where);
    auto *buttons = new QHBoxLayout;
    QPushButton *del = button(QStringLiteral("Șterge"), QStringLiteral("fisierSalvatSterge"), QStringLiteral("danger"));
    del->setIcon(Icons::icon(QStringLiteral("lansDelete"), Qt::white, 18));
    QPushButton *close = button(QStringLiteral("Închide"), QStringLiteral("fisierSalvatInchide"), QStringLiteral("secondary"));
    QPushButton *open = button(QStringLiteral("Deschide"), QStringLiteral("fisierSalvatDeschide"), QString());
    open->setIcon(Icons::icon(QStringLiteral("openExternal"), Qt::white, 18));
    open->setDefault(true);
    buttons->addWidget(del);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(open);
    l->addLayout(buttons);
    // The codes start at 1 because 0 is QDialog::Rejected, which also stands for leaving the
    // dialog without pressing a button.
    connect(del, &QPushButton::clicked, d, [d] { d->done(1); });
    connect(close, &QPushButton::clicked, d, [d] { d->done(2); });
    connect(open, &QPushButton::clicked, d, [d] { d->done(3); });
    QPointer<QDialog> guard(d);
    const std::optional<int> choice = Dialogs::chooseDialog(d);
    delete guard.data();
    // Leaving without a choice keeps the file and ends the coroutine; the caller then frees the
    // buttons.
    if (!self || !choice)
        co_return;
    if (*choice == 2) {
        auto opened = Desktop::openWithDefaultOutcome(path);
        const Desktop::OpenOutcome o = co_await std::move(opened);
        // Opening was awaited, so the page is checked before its bar is used. When the system gave
        // no error text, the exit code is shown instead, so the message is never left without a
        // cause.
        if (self && !o.ok)
            m_bar->showError(QStringLiteral("Nu s-a putut deschide: ")
                             + (o.error.isEmpty() ? QStringLiteral("codul de ieșire ") + QString::number(o.exitCode) : o.error));
        co_return;
    }
    // From here on the code handles deletion only; closing the dialog stops here and leaves the
    // file alone.
    if (*choice != 0)
        co_return;
    QVBoxLayout *ql = nullptr;
    QDialog *q = Dialogs::frame(this, QStringLiteral("stergereFisierDialog"), QStringLiteral("Ștergere fișier"), ql,
                                420, 12, QStringLiteral("lansDelete"), AppTheme::error, kMargins);
    QLabel *qt = plainLabel(QStringLiteral("Sigur ștergi „") + name + QStringLiteral("\"?\n\nAceastă acțiune este ireversibilă."));
    qt->setWordWrap(true);
    ql->addWidget(qt);
    auto *qb = new QHBoxLayout;
    qb->addStretch();
    QPushButton *qn = button(QStringLiteral("Anulează"), QStringLiteral("stergereFisierNu"), QStringLiteral("secondary"));
    QPushButton *qy = button(QStringLiteral("Șterge"), QStringLiteral("stergereFisierDa"), QString());
    qy->setStyleSheet(AppTheme::css(QStringLiteral("QPushButton { background: {error}; color: white; }")));
    Dialogs::safeDefault(qn, qy);
    qb->addWidget(qn);
    qb->addWidget(qy);
    ql->addLayout(qb);
    connect(qn, &QPushButton::clicked, q, &QDialog::reject);
    connect(qy, &QPushButton::clicked, q, &QDialog::accept);
    // Same pattern as the first dialog: the guard becomes null if the page takes the question with
    // it, and the page is checked before anything is removed.
    QPointer<QDialog> qguard(q);
    const bool yes = Dialogs::confirmDialog(q);
    delete qguard.data();
    if (!self || !yes)
        co_return;
    QFile f(path);
    // A file already gone counts as deleted: exists() is false, remove() is not tried and the
    // success message follows. Only a file that is present and cannot be removed is reported as an
    // error.
    if (f.exists() && !f.remove()) {
        m_bar->showError(QStringLiteral("Eroare ștergere: ") + f.errorString());
        co_return;
    }
    m_bar->showSuccess(QStringLiteral("Fișier șters"), 4000);
}
