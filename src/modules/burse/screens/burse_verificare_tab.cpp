/*
 * Lists the pupils who hold scholarships in more than one unit and exports that list as PDF or
 * Excel. The server does the comparison; a load puts its rows into the shared state, and refresh
 * shows them through a table model that reads the state's list directly. Two stacks are nested:
 * the outer one picks between no year, loading and content, the inner one between the table and a
 * note that nothing was found. The export asks the server for a finished file and does not use the
 * rows shown.
 */
#include "modules/burse/screens/burse_verificare_tab.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/server_document.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_rows_model.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_widgets.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

VerificareTab::VerificareTab(BurseScreen &screen)
    : BurseTab(screen, QStringLiteral("burseTabVerificare"))
{
    // The model gets the address of the state's list, so the state must outlive it. Column order
    // matters: refresh caps columns 3 and 5, the two unit names, by number, and moving a column
    // means changing those numbers too.
    m_model = new RowsTableModel(
        {{QStringLiteral("Nume și prenume"), "nume_prenume", RowColumn::Text, QStringLiteral("—"), true},
         {QStringLiteral("CNP"), "cnp"},
         {QStringLiteral("Clasă"), "clasa"},
         {QStringLiteral("Unitatea (aici)"), "UNITATEA_PJ", RowColumn::Text, QString(), false, QColor(), 3},
         {QStringLiteral("Val. aici"), "valoare", RowColumn::Amount},
         {QStringLiteral("Altă unitate"), "UNITATEA_PJ_2", RowColumn::Text, QString(), true, AppTheme::error, 3},
         {QStringLiteral("Val. acolo"), "valoare2", RowColumn::Amount}},
        &m_state.verif, this);
    statePages(QStringLiteral("verifFaraAni"));
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {12, 10, 12, 6});
    auto *head = new QHBoxLayout;
    m_header = plainLabel(QString(), QStringLiteral("font-weight: bold;"), QStringLiteral("verifHeader"));
    head->addWidget(m_header, 1);
    m_pdf = new QPushButton(Icons::icon(QStringLiteral("pdf"), AppTheme::error, 18), QStringLiteral("PDF"));
    m_pdf->setObjectName(QStringLiteral("verifPdf"));
    AppTheme::setRole(m_pdf, "secondary");
    m_xls = new QPushButton(Icons::icon(QStringLiteral("table"), AppTheme::success, 18), QStringLiteral("Excel"));
    m_xls->setObjectName(QStringLiteral("verifXlsx"));
    AppTheme::setRole(m_xls, "secondary");
    connect(m_pdf, &QPushButton::clicked, this, [this] { _exportVerif(QStringLiteral("pdf")); });
    connect(m_xls, &QPushButton::clicked, this, [this] { _exportVerif(QStringLiteral("xlsx")); });
    head->addWidget(m_pdf);
    head->addWidget(m_xls);
    cl->addLayout(head);
    // Page 0 is the table and page 1 the note for an empty result, in the order they are added
    // below.
    m_body = new QStackedWidget;
    m_table = new QTableView;
    BurseUi::setupTable(m_table, QStringLiteral("verifTable"));
    m_table->setModel(m_model);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setWordWrap(true);
    m_table->setTextElideMode(Qt::ElideRight);
    // Rows take the height of their wrapped text up to the maximum set next: with a line spacing
    // of 18 that is 18 * 3 + 12 = 66 pixels.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Long texts wrap to at most three lines.
    m_table->verticalHeader()->setMaximumSectionSize(m_table->fontMetrics().lineSpacing() * 3 + 12);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setStyleSheet(AppTheme::css(QStringLiteral("QHeaderView::section { background: {errorTintStrong}; color: {darkRed};"
                                                        " font-weight: bold; }")));
    m_body->addWidget(m_table);
    m_body->addWidget(BurseScreen::_info(QStringLiteral("✓ Niciun elev cu burse în mai multe unități.\n\n(Se compară după CNP "
                                                        "cu celelalte unități din județ.)"),
                                         QStringLiteral("verifNiciunul")));
    cl->addWidget(m_body, 1);
    m_pages->addWidget(content);
    connect(&m_state, &BurseState::verifChanged, this, &VerificareTab::refresh);
    resetWithYear(m_state.loadingVerif);
    // The export buttons depend on the busy flag as well, so a change of it redraws the tab.
    connect(&m_state, &BurseState::busyChanged, this, &VerificareTab::refresh);
    refresh();
}

QString VerificareTab::header() const { return m_header->text(); }

// Unlike a tab that stops at the state pages, this one goes on while loading, so the header,
// buttons and table behind the loading page match the state too. Only a missing year ends it
// early, since the header needs the year.
void VerificareTab::refresh()
{
    if (!m_state.idAnul) {
        m_pages->setCurrentIndex(0);
        return;
    }
    m_pages->setCurrentIndex(m_state.loadingVerif ? 1 : 2);
    m_header->setText(FormatRo::count(m_state.verif.size(), QStringLiteral("elev"), QStringLiteral("elevi"))
                      + QStringLiteral(" cu burse în mai multe unități  •  An %1").arg(*m_state.idAnul));
    const bool any = !m_state.verif.isEmpty();
    // Exporting needs at least one row and no other busy action.
    m_pdf->setEnabled(any && !m_state.busy);
    m_xls->setEnabled(any && !m_state.busy);
    // There is no filter here, so every row index is passed: three rows give 0, 1, 2. The list
    // must be set again after each load, because the indexes refer to the rows now in the state.
    QList<int> all;
    for (int i = 0; i < m_state.verif.size(); ++i)
        all << i;
    m_model->setShown(all);
    m_body->setCurrentIndex(any ? 0 : 1);
    // The order counts: columns are fitted to their contents, the unit names are then capped, and
    // only afterwards are row heights worked out, as wrapping depends on the final widths. A unit
    // column fitted to 340 becomes 220, one of 150 stays.
    m_table->resizeColumnsToContents();
    // Unit names wrap: at most about three lines in a column of moderate width.
    for (int c : {3, 5})
        m_table->setColumnWidth(c, qMin(m_table->columnWidth(c), 220));
    m_table->resizeRowsToContents();
}

QCoro::Task<void> VerificareTab::loadTask()
{
    // The rows are replaced only by a successful answer for the year still chosen; loadYear then
    // emits verifChanged, which brings refresh.
    return loadYear(
        m_state.loadingVerif, &BurseState::verifChanged, QStringLiteral("Eroare verificare: "), LatestRequest::Texts::Stripped,
        [](Burse::Api api, Scope at) { return api.get(QStringLiteral("verificare"), at.unit, at.county, at.an); },
        [this](const json::object &v) {
            m_state.verif = rowsOf(v, "rows");
            m_state.verifIncarcat = true;
        });
}

QCoro::Task<void> VerificareTab::exportTask(QString format)
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    // The buttons are disabled for an empty list, but this method checks again, so a call from
    // elsewhere gets a message and no request.
    if (m_state.verif.isEmpty()) {
        m_screen._snack(QStringLiteral("Nicio înregistrare."));
        co_return;
    }
    m_state.setBusy(true);
    ApiService *api = &m_screen.ctx().api();
    // Copied before the wait, so the file name below carries the year that was asked for even if
    // another is chosen meanwhile.
    const qint64 unit = s->idUnitate, county = s->idJudet, an = *m_state.idAnul;
    // No generation is passed, so reloading the tab does not drop a running export.
    auto request = LatestRequest::guard(
        this, nullptr, [=] { return Burse::Api(*api).bytes(format, an, county, unit, QStringLiteral("verificare")); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    auto save = m_screen.saveExport(*r, format, Burse::exportNameVerificare(an, format));
    co_await std::move(save);
}
