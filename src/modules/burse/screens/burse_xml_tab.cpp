/*
 * Shows one month's payment orders and lets the user generate, download or delete that month's XML
 * file, export the list and edit the treasury settings. The data lives in the shared m_state:
 * loadTask() fills it, and refresh(), connected to xmlChanged, redraws the tab from it. The tasks
 * copy the month into a local before they wait, so a month chosen meanwhile does not alter a
 * request under way. After a wait an empty result means the tab went first, and the task ends
 * without touching it. TrezConfigDialog is opened by configTask() and sends its fields by itself.
 */
#include "modules/burse/screens/burse_xml_tab.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/server_document.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_rows_model.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_widgets.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Matched by position with XmlTab::configKeys: TrezConfigDialog loops over the keys and takes the
// label at the same index. A key added, removed or moved needs the same change here, or the fields
// get wrong labels and a missing label is read past the end.
const QStringList configLabels{QStringLiteral("Nume instituție (plătitor)"),
                               QStringLiteral("Adresă instituție"),
                               QStringLiteral("CUI instituție"),
                               QStringLiteral("IBAN plătitor (24 caractere)"),
                               QStringLiteral("Cod program"),
                               QStringLiteral("Cod angajament"),
                               QStringLiteral("Indicator angajament"),
                               QStringLiteral("Explicații XML (ex. „REPREZENTÂND…\")")};

} // namespace

XmlTab::XmlTab(BurseScreen &screen)
    : BurseTab(screen, QStringLiteral("burseTabXml"))
{
    // The model is given the address of m_state.ordine, not a copy. loadTask() assigns new rows
    // into that same list, so the address stays good.
    m_model = new RowsTableModel({{QStringLiteral("Nr OP"), "nr_op"},
                                  {QStringLiteral("Beneficiar"), "den_beneficiar", RowColumn::Text, QStringLiteral("—"), true},
                                  {QStringLiteral("CNP/CUI"), "cui_beneficiar"},
                                  {QStringLiteral("IBAN beneficiar"), "iban_beneficiar"},
                                  {QStringLiteral("Sumă"), "suma_op", RowColumn::Amount, QString(), true, AppTheme::success},
                                  {QStringLiteral("Explicații"), "xml_obs"}},
                                 &m_state.ordine, this);
    // Has to come before the content is added below, since refresh() selects the content as page
    // 2.
    statePages(QStringLiteral("xmlFaraAni"));
    auto *content = new QWidget;
    auto *cl = Layouts::vbox(content, {12, 10, 12, 6}, 8);
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("xmlBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    // The selector names the band by its object name, so the background does not spread to the
    // labels and buttons inside it.
    band->setStyleSheet(AppTheme::css(QStringLiteral("QWidget#xmlBand { background: {slateTint}; border-radius: 6px; }")));
    auto *bl = new FlowLayout(band, 8);
    bl->setContentsMargins(10, 8, 10, 8);
    QLabel *lunaLabel = plainLabel(QStringLiteral("Luna:"), QStringLiteral("font-weight: bold;"));
    bl->addWidget(lunaLabel);
    m_luna = BurseUi::combo(QStringLiteral("xmlLuna"), QStringLiteral("Luna"));
    // Added in calendar order, so the month is always the index plus one; refresh() relies on this
    // when it selects lunaXml - 1.
    for (int m = 1; m <= 12; ++m)
        m_luna->addItem(Burse::numeLuna(m), m);
    lunaLabel->setBuddy(m_luna);
    // `activated` fires only for a choice by the user. The setCurrentIndex() in refresh()
    // therefore does not start another load.
    connect(m_luna, &QComboBox::activated, this, [this](int i) { chooseMonth(m_luna->itemData(i).toInt()); });
    bl->addWidget(m_luna);
    m_chip = plainLabel(QString(),
                        AppTheme::css(QStringLiteral("background: {successTintStrong}; color: {successDark};"
                                                     " padding: 4px 10px; border-radius: 12px;")),
                        QStringLiteral("xmlChip"));
    bl->addWidget(m_chip);
    m_descarca = new QPushButton(Icons::icon(QStringLiteral("download"), AppTheme::white, 18), QStringLiteral("Descarcă XML"));
    m_descarca->setObjectName(QStringLiteral("xmlDescarca"));
    AppTheme::setRole(m_descarca, "success");
    m_sterge = new QPushButton(Icons::icon(QStringLiteral("cancel"), AppTheme::error, 18), QStringLiteral("Șterge fișier"));
    m_sterge->setObjectName(QStringLiteral("xmlSterge"));
    AppTheme::setRole(m_sterge, "secondary");
    m_genereaza = new QPushButton(Icons::icon(QStringLiteral("document"), AppTheme::white, 18),
                                  QStringLiteral("Generează fișier XML"));
    m_genereaza->setObjectName(QStringLiteral("xmlGenereaza"));
    auto *config = new QPushButton(Icons::icon(QStringLiteral("gear"), AppTheme::primary, 18), QStringLiteral("Config. Trezorerie"));
    config->setObjectName(QStringLiteral("xmlConfig"));
    AppTheme::setRole(config, "text");
    for (QPushButton *b : {m_descarca, m_sterge, m_genereaza, config})
        bl->addWidget(b);
    connect(m_descarca, &QPushButton::clicked, this, [this] { _descarcaXml(); });
    connect(m_sterge, &QPushButton::clicked, this, [this] { _stergeXml(); });
    connect(m_genereaza, &QPushButton::clicked, this, [this] { _genereazaXml(); });
    connect(config, &QPushButton::clicked, this, [this] { _configTrezorerie(); });
    cl->addWidget(band);
    auto *srow = new QHBoxLayout;
    m_summary = plainLabel(QString(), QStringLiteral("font-weight: bold;"), QStringLiteral("xmlSummary"));
    srow->addWidget(m_summary, 1);
    m_pdf = new QPushButton(Icons::icon(QStringLiteral("pdf"), AppTheme::error, 18), QStringLiteral("PDF"));
    m_pdf->setObjectName(QStringLiteral("xmlPdf"));
    AppTheme::setRole(m_pdf, "secondary");
    m_xls = new QPushButton(Icons::icon(QStringLiteral("table"), AppTheme::success, 18), QStringLiteral("Excel"));
    m_xls->setObjectName(QStringLiteral("xmlXlsx"));
    AppTheme::setRole(m_xls, "secondary");
    connect(m_pdf, &QPushButton::clicked, this, [this] { _exportXml(QStringLiteral("pdf")); });
    connect(m_xls, &QPushButton::clicked, this, [this] { _exportXml(QStringLiteral("xlsx")); });
    srow->addWidget(m_pdf);
    srow->addWidget(m_xls);
    cl->addLayout(srow);
    m_body = new QStackedWidget;
    m_table = new QTableView;
    BurseUi::setupTable(m_table, QStringLiteral("xmlTable"));
    m_table->setModel(m_model);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The table is page 0 of m_body and the message for an empty month page 1; refresh() picks
    // them by these numbers.
    m_body->addWidget(m_table);
    auto *empty = new QWidget;
    auto *el = new QVBoxLayout(empty);
    m_empty = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {grey};")), QStringLiteral("xmlGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    el->addWidget(m_empty);
    m_body->addWidget(empty);
    cl->addWidget(m_body, 1);
    m_pages->addWidget(content);
    connect(&m_state, &BurseState::xmlChanged, this, &XmlTab::refresh);
    resetWithYear(m_state.loadingXml);
    // The first drawing needs all the widgets above, so it stays at the end.
    refresh();
}

QString XmlTab::summary() const { return m_summary->text(); }
// isVisibleTo() asks whether the chip would show if the tab did, so the text is given even while
// another tab is in front. Without a file the label keeps its former text but is hidden, and the
// result is empty.
QString XmlTab::chip() const { return m_chip->isVisibleTo(this) ? m_chip->text() : QString(); }

// Redraws everything from m_state and keeps nothing of its own, so it can be called at any time
// once the tab is built. While a state page is shown the content is left as it was.
void XmlTab::refresh()
{
    if (showsStatePage(m_state.loadingXml))
        return;
    m_pages->setCurrentIndex(2);
    m_luna->setCurrentIndex(m_state.lunaXml - 1);
    const bool exista = m_state.xmlExista;
    if (exista) {
        // A file may exist without details. The chip then reads "fișier XML • nr -".
        const json::object info = m_state.xmlInfo.value_or(json::object());
        m_chip->setText(jr::text(info, "denumire", QStringLiteral("fișier XML")) + QStringLiteral(" • nr ")
                        + jr::text(info, "xml_nr_document", QStringLiteral("-")));
    }
    // A month offers either download and delete or generate, never both: an existing file has to
    // be deleted before another can be generated from here.
    m_chip->setVisible(exista);
    m_descarca->setVisible(exista);
    m_sterge->setVisible(exista);
    m_genereaza->setVisible(!exista);
    // Generating and exporting need at least one order. Download and delete depend on the file
    // alone and stay usable when the list is empty.
    const bool any = !m_state.ordine.isEmpty();
    m_genereaza->setEnabled(any);
    m_pdf->setEnabled(any);
    m_xls->setEnabled(any);
    m_summary->setText(QStringLiteral("%1  •  Total: %2 lei")
                           .arg(FormatRo::count(m_state.ordine.size(), QStringLiteral("ordin de plată"), QStringLiteral("ordine de plată")))
                           .arg(Burse::lei(Burse::totalOf(m_state.ordine, "suma_op"))));
    // The year is read without a check, so it must be set whenever showsStatePage() lets the
    // drawing go on.
    m_empty->setText(QStringLiteral("Nicio ordine de plată pentru %1 %2.\n\n(Apar doar bursierii cu cont bancar și valoare > 0.)")
                         .arg(Burse::numeLuna(m_state.lunaXml))
                         .arg(*m_state.idAnul));
    // This tab has no filter: with three orders the model is told to show rows 0, 1 and 2.
    QList<int> all;
    for (int i = 0; i < m_state.ordine.size(); ++i)
        all << i;
    m_model->setShown(all);
    m_body->setCurrentIndex(any ? 0 : 1);
    // Done after the rows are set, because the widths are measured from what the model shows. The
    // last column still stretches to the edge.
    m_table->resizeColumnsToContents();
}

void XmlTab::chooseMonth(int luna)
{
    // Keeps the month within the twelve entries of the drop-down: 0 becomes 1 and 13 becomes 12.
    m_state.lunaXml = qBound(1, luna, 12);
    load();
}

// Not a coroutine itself; it passes on the task of loadYear(). The first function fetches, the
// second stores the answer in m_state.
QCoro::Task<void> XmlTab::loadTask()
{
    const qint64 luna = m_state.lunaXml;
    return loadYear(
        m_state.loadingXml, &BurseState::xmlChanged, QStringLiteral("Eroare XML: "), LatestRequest::Texts::Stripped,
        [luna](Burse::Api api, Scope at) -> QCoro::Task<std::pair<json::object, json::object>> {
            // The status and the list are asked for one after the other and handed over as a pair,
            // so the state never gets the file of one month with the orders of another. `luna` is
            // read from the lambda again after the first wait, so the lambda has to outlive the
            // coroutine.
            auto st = api.get(QStringLiteral("xml_status"), at.unit, at.county, at.an, luna);
            json::object status = co_await std::move(st);
            auto li = api.get(QStringLiteral("xml_lista"), at.unit, at.county, at.an, luna);
            json::object lista = co_await std::move(li);
            co_return std::make_pair(std::move(status), std::move(lista));
        },
        [this](const std::pair<json::object, json::object> &v) {
            const auto &[status, lista] = v;
            m_state.xmlExista = jr::isTrue(jr::member(status, "exista"));
            const json::object *info = jr::objectAt(status, "info");
            // Details are kept only for an existing file; if they are missing an empty object
            // stands in, so xmlInfo is set exactly when xmlExista is true.
            m_state.xmlInfo = m_state.xmlExista ? std::optional<json::object>(info ? *info : json::object()) : std::nullopt;
            const std::optional<double> nr = jr::numberOpt(jr::member(status, "urmator_nr"));
            // A next number that is missing or not whole becomes 1. genereazaTask() only suggests
            // it, and the user can type another.
            m_state.nrSugerat = nr ? jr::wholeOf(*nr).value_or(1) : 1;
            m_state.ordine = rowsOf(lista, "ordine");
            m_state.xmlIncarcat = true;
        });
}

QCoro::Task<void> XmlTab::genereazaTask()
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    // Year and month are fixed before the question, so the file posted is the one named in its
    // title.
    const qint64 an = *m_state.idAnul;
    const int luna = m_state.lunaXml;
    const std::optional<QString> typed = Dialogs::askText(
        this, QStringLiteral("burseXmlNr"), QStringLiteral("Generează XML — %1 %2").arg(Burse::numeLuna(luna)).arg(an),
        QStringLiteral("Număr document OPME"), QString::number(m_state.nrSugerat), QStringLiteral("Generează"),
        QStringLiteral("Se scrie în fișierul XML. Sugestie: %1").arg(m_state.nrSugerat));
    if (!typed)
        co_return;
    bool ok = false;
    // " 15 " gives 15. Text such as "12a", or an empty answer, ends the task without a notice,
    // while 0 or -3 is a number and gets the message below.
    const qint64 nr = typed->trimmed().toLongLong(&ok);
    if (!ok)
        co_return;
    if (nr <= 0) {
        m_screen._snack(QStringLiteral("Număr document invalid."));
        co_return;
    }
    json::object body = BurseUi::unitBody(*s);
    body["id_anul"] = an;
    body["id_luna_anul"] = luna;
    body["nr_document"] = nr;
    // Builds the success notice from the server's reply. A total that cannot be read shows as "-"
    // and does not turn the success into an error.
    auto sent = command(QStringLiteral("xml_genereaza"), body, QStringLiteral("Eroare: "), [](const json::object &r) {
        const std::optional<double> total = jr::numberOpt(jr::member(r, "total"));
        return QStringLiteral("XML generat: %1 ordine, total %2 lei.").arg(jr::text(r, "numar"), total ? Burse::lei(*total) : QStringLiteral("-"));
    });
    co_await std::move(sent);
}

QCoro::Task<void> XmlTab::descarcaTask()
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    const qint64 an = *m_state.idAnul, unit = s->idUnitate, county = s->idJudet;
    const int luna = m_state.lunaXml;
    const QString suggested = Burse::xmlDownloadName(m_state.xmlInfo, an, luna);
    const std::optional<QString> chosen = Dialogs::saveAs(this, QStringLiteral("Salvează fișierul XML pentru contabilitate"),
                                                          QDir(StandardFolders::downloads()).filePath(suggested),
                                                          QStringLiteral("XML (*.xml)"));
    if (!chosen || chosen->isEmpty())
        co_return;
    const QString path = Burse::withExtension(*chosen, QStringLiteral("xml"));
    // Marked busy only once a path is chosen, so a cancelled dialog leaves the state alone.
    m_state.setBusy(true);
    ApiService *api = &m_screen.ctx().api();
    // The lambda copies only local values and the service pointer, so the request itself does not
    // reach into the tab.
    auto request = LatestRequest::guard(
        this, nullptr, [=] { return Burse::Api(*api).xmlBytes(an, county, unit, luna); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_state.setBusy(false);
    // The order matters: the value may be read only after ok(), an empty file gets its own
    // message, and the content check comes before any write. A reply that fails one of these
    // leaves the chosen path untouched.
    if (!r->ok()) {
        m_screen._snack(QStringLiteral("Eroare descărcare: ") + r->failure);
    } else if (r->value->isEmpty()) {
        m_screen._snack(QStringLiteral("Fișierul a venit gol."));
    } else if (const std::optional<QString> p = ServerDocument::problem(*r->value, ServerDocument::Kind::Xml)) {
        m_screen._snack(QStringLiteral("Eroare descărcare: ") + *p);
    } else {
        // The bytes go to disk exactly as the server sent them, as a file of the user's alone.
        QString motiv;
        if (!PrivateFiles::writeFile(path, *r->value, &motiv))
            m_screen._snack(QStringLiteral("Eroare descărcare: nu pot scrie %1 (%2)").arg(path, motiv));
        else
            m_screen._snack(QStringLiteral("Salvat: ") + path, true);
    }
    // Reached after success and after each failure above, but not when the user cancels or the tab
    // is gone.
    Q_EMIT actionFinished();
}

QCoro::Task<void> XmlTab::stergeTask()
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    const int luna = m_state.lunaXml;
    if (!m_screen._confirm(QStringLiteral("Ștergi fișierul XML pentru %1 %2? Vei putea genera din nou.")
                               .arg(Burse::numeLuna(luna))
                               .arg(*m_state.idAnul)))
        co_return;
    // The file is named by unit, year and month; no document number is sent.
    json::object body = BurseUi::unitBody(*s);
    body["id_anul"] = *m_state.idAnul;
    body["id_luna_anul"] = luna;
    auto sent = command(QStringLiteral("xml_sterge"), body, QStringLiteral("Fișier XML șters."));
    co_await std::move(sent);
}

// `format` is taken by value because the caller's string may be gone by the time it is needed
// after the wait.
QCoro::Task<void> XmlTab::exportTask(QString format)
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s || !m_state.idAnul)
        co_return;
    // The buttons are already off for an empty list; checked here too, so a call that comes
    // another way sends nothing.
    if (m_state.ordine.isEmpty()) {
        m_screen._snack(QStringLiteral("Nicio ordine de plată."));
        co_return;
    }
    m_state.setBusy(true);
    ApiService *api = &m_screen.ctx().api();
    const qint64 unit = s->idUnitate, county = s->idJudet, an = *m_state.idAnul;
    const int luna = m_state.lunaXml;
    // The server is asked for the document by unit, year and month; the rows on screen are not
    // sent.
    auto request = LatestRequest::guard(
        this, nullptr, [=] { return Burse::Api(*api).bytes(format, an, county, unit, QStringLiteral("xml"), luna); },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // The reply is handed on whole, a failure included, so unlike in descarcaTask() nothing is
    // checked here.
    auto save = m_screen.saveExport(*r, format, Burse::exportNameOpme(an, luna, format));
    co_await std::move(save);
}

// The settings are read by unit and county, so unlike the other tasks this one needs no chosen
// year.
QCoro::Task<void> XmlTab::configTask()
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s)
        co_return;
    m_state.setBusy(true);
    ApiService *api = &m_screen.ctx().api();
    const qint64 unit = s->idUnitate, county = s->idJudet;
    auto request = LatestRequest::guard(this, nullptr, [=] {
        return Burse::Api(*api).get(QStringLiteral("trez_config_get"), unit, county);
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_state.setBusy(false);
    if (!r->ok()) {
        // An empty form saved over data that could not be read would wipe
        // them: the failure is shown with a retry instead of the form.
        QPointer<XmlTab> self(this);
        m_screen._snack(QStringLiteral("Eroare: ") + r->failure);
        // The retry goes through a guarded pointer, so it does nothing if the tab has gone;
        // otherwise it starts the whole read again.
        Dialogs::ask(this, QStringLiteral("burseTrezEroare"), QStringLiteral("Configurare Trezorerie"),
                     QStringLiteral("Configurarea nu a putut fi citită:\n") + r->failure, QStringLiteral("Reîncearcă"),
                     false, [self] {
                         if (self)
                             self->_configTrezorerie();
                     });
        Q_EMIT actionFinished();
        co_return;
    }
    // A reply that was read but holds no settings opens the form with empty fields, unlike the
    // failed read above.
    const json::object *c = jr::objectAt(*r->value, "config");
    auto *d = new TrezConfigDialog(m_screen.ctx(), c ? *c : json::object(), this);
    // The task starts at once, so the dialog is already open when actionFinished is emitted; only
    // its closing is waited for afterwards.
    auto shown = BurseUi::runOwnDialog(this, d);
    Q_EMIT actionFinished();
    const std::optional<int> result = co_await std::move(shown);
    // An empty result, given when the tab or the dialog went first, does not equal Accepted, so
    // the screen is not touched then.
    if (result == QDialog::Accepted)
        m_screen._snack(QStringLiteral("Configurare salvată."), true);
}

// Builds one labelled field for each key, filled from `config`. Apart from the explanations line,
// the fields have no limit or check of their own.
TrezConfigDialog::TrezConfigDialog(AppContext &ctx, const json::object &config, QWidget *parent)
    : BurseSaveDialog(ctx, QStringLiteral("burseTrezConfig"), QStringLiteral("Configurare Trezorerie (antet XML)"), parent)
{
    auto *root = Layouts::vbox(this, {18, 18, 18, 14});
    root->addWidget(Dialogs::title(QStringLiteral("gear"), AppTheme::primary, windowTitle()));
    QVBoxLayout *bl = BurseUi::scrollBody(root);
    for (int i = 0; i < XmlTab::configKeys.size(); ++i) {
        // The view passed to jr::text() points into this array, so the array has to be a named
        // variable that outlives the call.
        const QByteArray key = XmlTab::configKeys.at(i).toLatin1();
        QLabel *t = plainLabel(configLabels.at(i), AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
        auto *e = new QLineEdit(jr::text(config, std::string_view(key.constData(), size_t(key.size()))));
        e->setObjectName(QStringLiteral("trez_") + XmlTab::configKeys.at(i));
        e->setAccessibleName(configLabels.at(i));
        t->setBuddy(e);
        bl->addWidget(t);
        bl->addWidget(e);
        // Kept in the order of configKeys; saveTask() finds the key of a field by its position.
        m_fields << e;
        if (key == "xml_obs") {
            // Also cuts text already in the field: a stored line of 50 characters is shown as its
            // first 45 and the counter starts at 45/45.
            e->setMaxLength(45);
            auto *row = new QHBoxLayout;
            QLabel *hint = plainLabel(QStringLiteral("Lasă GOL pentru detaliere automată (tip bursă + luna + zile/ordin)"),
                                      AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
            hint->setWordWrap(true);
            // Room for two lines of text and 4 px more: a line spacing of 15 px gives 34 px.
            hint->setMaximumHeight(hint->fontMetrics().lineSpacing() * 2 + 4);
            QLabel *counter = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")),
                                         QStringLiteral("trezObsCounter"));
            auto count = [e, counter] { counter->setText(QStringLiteral("%1/45").arg(e->text().size())); };
            // The counter is the context object, so the connection ends with it. The call below
            // fills in the first count, as textChanged fires only on later edits.
            connect(e, &QLineEdit::textChanged, counter, count);
            count();
            row->addWidget(hint, 1);
            row->addWidget(counter, 0, Qt::AlignTop);
            bl->addLayout(row);
        }
    }
    // Placed after the last field inside the scrolled part, while the buttons stay outside it and
    // remain in view.
    bl->addWidget(errorLabel(QStringLiteral("trezEroare")));
    bl->addStretch();
    addButtons(root, QStringLiteral("trezSalveaza"));
    setMinimumWidth(480);
    resize(520, 620);
}

QCoro::Task<void> TrezConfigDialog::saveTask()
{
    const std::optional<UserSession> s = m_ctx.auth().session();
    // A save already on its way, or a session that has ended, stops here before anything is sent.
    if (!s || saving())
        co_return;
    json::object body = BurseUi::unitBody(*s);
    // Every field is sent, empty ones as an empty text, so clearing a field reaches the server as
    // a change.
    for (int i = 0; i < m_fields.size(); ++i)
        body[XmlTab::configKeys.at(i).toStdString()] = jr::toJson(m_fields.at(i)->text().trimmed());
    // Takes away the previous refusal before the new attempt.
    setError(QString());
    // On success send() closes the dialog as accepted, which lets the waiting configTask() go on
    // and show its notice.
    auto sending = send(QStringLiteral("trez_config_save"), body);
    co_await std::move(sending);
}
