/*
 * Shows scholarship holders' absences as a filtered table and produces the report of pupils at
 * risk of losing the scholarship. The controls write their values into the shared m_state and call
 * refresh(), which works out the visible positions, the summary and the page to show. Rows arrive
 * through loadTask(): the answer is indexed first, then install() puts rows and index in place
 * together. Positions in the index and in m_state.absente must match, because the table, the
 * export and the double-click all reach rows by position. The report runs separately in
 * raportTask(), from the threshold dialog to the saved file.
 */
#include "modules/burse/screens/burse_absente_tab.h"

#include "core/net/api_service.h"
#include "core/prefs.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/server_document.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/screens/burse_acordate_tab.h"
#include "modules/burse/screens/burse_date_personale_tab.h"
#include "modules/burse/screens/burse_rows_model.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_widgets.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "core/text/list_filter_release.h"
#include "ui/widgets/list_model_rows.h"
#include "ui/widgets/search_index_sizes.h"
#include "ui/layouts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

// Two levels of optional: the outer one tells whether an answer is waiting, the inner one whether
// that answer is a cancel. A single level could not tell "ask the user" from "the user cancelled".
std::optional<std::optional<AbsenteTab::RiscAnswer>> &nextRisc()
{
    static std::optional<std::optional<AbsenteTab::RiscAnswer>> a;
    return a;
}

// The two thresholds and the format; none when not "Generează".
std::optional<AbsenteTab::RiscAnswer> askRisc(QWidget *parent, int corig, int abs)
{
    // The waiting answer is taken out as it is read, so it serves one call and the next call opens
    // the dialog again. A waiting cancel also returns here, as an empty answer.
    if (auto next = std::exchange(nextRisc(), std::nullopt))
        return *next;
    QDialog d(parent);
    d.setObjectName(QStringLiteral("burseRiscDialog"));
    d.setWindowTitle(QStringLiteral("Elevi care pierd bursa socială"));
    auto *l = Layouts::vbox(&d, {20, 18, 20, 14});
    l->addWidget(Dialogs::title(QStringLiteral("savings"), AppTheme::darkRed, QStringLiteral("Elevi care pierd bursa socială")));
    QLabel *note = plainLabel(QStringLiteral("Doar elevii cu dosar de bursă care îndeplinesc condițiile cumulative (catalogul "
                                             "de sfârșit de an). Valorile se memorează local."),
                              AppTheme::css(QStringLiteral("color: {grey};")));
    note->setWordWrap(true);
    note->setFixedWidth(400);
    l->addWidget(note);
    auto *row = new QHBoxLayout;
    // Builds one column of label, input and hint, adds it to the row and hands back the input,
    // whose text is read after the dialog closes.
    auto field = [&](const QString &label, const QString &hint, int value, const QString &name) {
        auto *col = new QVBoxLayout;
        QLabel *t = plainLabel(label, QStringLiteral("font-weight: bold;"));
        auto *e = new QLineEdit(QString::number(value));
        e->setObjectName(name);
        t->setBuddy(e);
        col->addWidget(t);
        col->addWidget(e);
        col->addWidget(plainLabel(hint, AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;"))));
        row->addLayout(col);
        return e;
    };
    QLineEdit *c = field(QStringLiteral("Corigențe"), QStringLiteral("exact"), corig, QStringLiteral("riscCorig"));
    QLineEdit *a = field(QStringLiteral("Abs. nemotivate"), QStringLiteral("cel puțin"), abs, QStringLiteral("riscAbs"));
    l->addLayout(row);
    auto *fmt = new QHBoxLayout;
    auto *xls = new QRadioButton(QStringLiteral("Excel"));
    xls->setIcon(Icons::icon(QStringLiteral("table"), AppTheme::success, 18));
    auto *pdf = new QRadioButton(QStringLiteral("PDF"));
    pdf->setIcon(Icons::icon(QStringLiteral("pdf"), AppTheme::error, 18));
    // Both radio buttons become children of the dialog once the layout is attached, and Qt makes
    // sibling radio buttons exclusive, so no button group is needed. With Excel checked here, one
    // of the two is always chosen.
    xls->setChecked(true);
    fmt->addWidget(xls);
    fmt->addWidget(pdf);
    fmt->addStretch();
    l->addLayout(fmt);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    AppTheme::setRole(cancel, "secondary");
    // Without this the button could become the default one when it gets focus, and Return would
    // cancel instead of generating.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    auto *go = new QPushButton(QStringLiteral("Generează"));
    go->setDefault(true);
    QObject::connect(go, &QPushButton::clicked, &d, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(go);
    l->addLayout(buttons);
    c->setFocus();
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The texts go back exactly as typed. raportTask() turns them into numbers, with the earlier
    // values at hand, so this dialog refuses no input.
    return AbsenteTab::RiscAnswer{c->text(), a->text(), pdf->isChecked() ? QStringLiteral("pdf") : QStringLiteral("xlsx")};
}

QColor nemotivateColor(const json::object &r)
{
    // One unexcused absence is enough for the error colour; a count of 0 gives the success colour.
    return Burse::count(r, "nemotivate") > 0 ? AppTheme::error : AppTheme::success;
}

} // namespace

// The whole argument becomes the waiting answer, so passing none queues a cancel; it does not
// empty the queue. The slot is static and therefore shared by all the tabs of the process.
void AbsenteTab::setNextRiscAnswer(std::optional<RiscAnswer> a) { nextRisc() = std::move(a); }

AbsenteTab::AbsenteTab(BurseScreen &screen)
    : BurseTab(screen, QStringLiteral("burseTabAbsente"))
{
    // The model receives the address of m_state.absente, not a list of its own. That is why
    // install() replaces the content of that member, and why refresh() must then give the model
    // new positions. The keys are the field names in the server's rows.
    m_model = new RowsTableModel({{QStringLiteral("Nr."), "", RowColumn::Position},
                                  {QStringLiteral("Nume și prenume"), "nume", RowColumn::Text, QStringLiteral("—"), true},
                                  {QStringLiteral("CNP"), "cnp"},
                                  {QStringLiteral("Clasă"), "clasa_eticheta", RowColumn::Text, QStringLiteral("—")},
                                  {QStringLiteral("An studiu"), "an_studiu"},
                                  {QStringLiteral("Total"), "total_absente", RowColumn::Whole},
                                  {QStringLiteral("Motivate"), "motivate", RowColumn::Whole},
                                  {QStringLiteral("Nemotivate"), "nemotivate", RowColumn::Whole, QString(), true,
                                   QColor(), 1, nemotivateColor}},
                                 &m_state.absente, this);

    auto *root = Layouts::vbox(this, {12, 10, 12, 6}, 8);
    auto *band = new QWidget;
    auto *bl = new FlowLayout(band, 8);
    bl->addWidget(plainLabel(QStringLiteral("Interval:"), QStringLiteral("font-weight: bold;")));
    m_start = new DateField(QStringLiteral("De la:"), QStringLiteral("dd.MM.yyyy"));
    m_start->setObjectName(QStringLiteral("absStart"));
    m_stop = new DateField(QStringLiteral("Până la:"), QStringLiteral("dd.MM.yyyy"));
    m_stop->setObjectName(QStringLiteral("absStop"));
    for (DateField *f : {m_start, m_stop}) {
        f->setRange(QDate(2018, 1, 1), QDate(2035, 1, 1));
        bl->addWidget(f);
    }
    // The dates are set before the signals are connected. The handlers call refresh(), which uses
    // the class list, the summary and the page stack, and none of these exists yet at this point.
    m_start->setDate(m_state.dataStart.date());
    m_stop->setDate(m_state.dataStop.date());
    connect(m_start, &DateField::dateChanged, this, [this](const QDate &d) {
        // An invalid date leaves the last valid one in the state. A new date fetches nothing by
        // itself: it counts from the next loadTask(), and until then the summary keeps naming the
        // interval of the loaded rows.
        if (d.isValid())
            m_state.dataStart = QDateTime(d, QTime(0, 0));
        refresh();
    });
    connect(m_stop, &DateField::dateChanged, this, [this](const QDate &d) {
        if (d.isValid())
            m_state.dataStop = QDateTime(d, QTime(0, 0));
        refresh();
    });
    m_incarca = new QPushButton(Icons::icon(QStringLiteral("burseSearch"), AppTheme::white, 18), QStringLiteral("Încarcă raport"));
    m_incarca->setObjectName(QStringLiteral("absIncarca"));
    connect(m_incarca, &QPushButton::clicked, this, [this] { load(); });
    bl->addWidget(m_incarca);
    m_risc = new QPushButton(Icons::icon(QStringLiteral("cancel"), AppTheme::white, 18), QStringLiteral("Elevi care pierd bursa"));
    m_risc->setObjectName(QStringLiteral("absRisc"));
    AppTheme::setRole(m_risc, "danger");
    connect(m_risc, &QPushButton::clicked, this, [this] { _raportPierdereBursa(); });
    bl->addWidget(m_risc);
    root->addWidget(band);

    auto *frow = new QWidget;
    auto *fl = new FlowLayout(frow, 8);
    m_search = BurseUi::searchField(QStringLiteral("Caută elev / CNP..."), 220, QStringLiteral("absSearch"));
    // Each change of the text filters again in memory, over the lower-cased index, with no request
    // to the server.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_state.searchAbsente = t;
        refresh();
    });
    fl->addWidget(m_search);
    m_clasa = BurseUi::combo(QStringLiteral("absClasa"), QStringLiteral("Clasă"));
    // The signal is activated, which Qt sends only for a choice made by the user. refresh() clears
    // and refills this combo, so a handler on currentIndexChanged would call refresh() from inside
    // itself. Index 0 is "Toate clasele" and is stored as no class.
    connect(m_clasa, &QComboBox::activated, this, [this](int i) {
        m_state.clasaAbsente = i > 0 ? std::optional<QString>(m_clasa->itemText(i)) : std::nullopt;
        refresh();
    });
    fl->addWidget(m_clasa);
    QLabel *minLabel = plainLabel(QStringLiteral("Nemotivate ≥ "));
    fl->addWidget(minLabel);
    m_min = BurseUi::combo(QStringLiteral("absMin"), QStringLiteral("Nemotivate ≥"));
    m_min->setMinimumWidth(90);
    m_min->setMinimumContentsLength(5);
    // The item's data holds the number, not its text. "orice" carries 0, which filtered() reads as
    // no minimum, and refresh() finds the item to select by the same data.
    m_min->addItem(QStringLiteral("orice"), 0);
    for (int v : {1, 3, 5, 10, 20, 40})
        m_min->addItem(QString::number(v), v);
    minLabel->setBuddy(m_min);
    connect(m_min, &QComboBox::activated, this, [this](int i) {
        m_state.minNemotivate = m_min->itemData(i).toInt();
        refresh();
    });
    fl->addWidget(m_min);
    m_doar = new QCheckBox(QStringLiteral("Doar nemotivate"));
    m_doar->setObjectName(QStringLiteral("absDoar"));
    connect(m_doar, &QCheckBox::toggled, this, [this](bool on) {
        m_state.doarNemotivate = on;
        refresh();
    });
    fl->addWidget(m_doar);
    root->addWidget(frow);

    m_exportBar = AcordateTab::exportBar(screen, QStringLiteral("absente"));
    auto *er = new QHBoxLayout;
    er->addStretch();
    er->addWidget(m_exportBar);
    root->addLayout(er);
    m_summary = plainLabel(QString(),
                           AppTheme::css(QStringLiteral("font-weight: bold; background: {warningTint}; padding: 6px 10px;"
                                                        " border-radius: 4px;")),
                           QStringLiteral("absSummary"));
    m_summary->setWordWrap(true);
    root->addWidget(m_summary);

    // The order in which pages are added is a contract with refresh(), which selects them by
    // number: 0 loading, 1 table, 2 no pupil for the filters, 3 the opening explanation. A page
    // inserted in between would shift the later ones.
    m_body = new QStackedWidget;
    m_body->addWidget(BurseUi::loadingPage());
    m_table = new MeasuredTable;
    BurseUi::setupTable(m_table, QStringLiteral("absTable"));
    m_table->setModel(m_model);
    // The columns fit the shown rows after every key: each text is measured once.
    m_memo = new SizeHintMemo(m_table);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setStyleSheet(AppTheme::css(QStringLiteral("QHeaderView::section { background: {primaryTint}; color: {text};"
                                                        " font-weight: bold; }")));
    // A table row is a position in shown(), not in the loaded list. With shown() holding 4 and 7,
    // a double-click on row 1 opens the pupil at m_state.absente[7]. The bound check covers an
    // index that no longer fits the filtered list.
    auto open = [this](const QModelIndex &i) {
        if (i.isValid() && i.row() < shown().size())
            m_screen.datePersonale()->openElev(jr::text(m_state.absente.at(shown().at(i.row())), "cnp"), std::nullopt);
    };
    connect(m_table, &QTableView::doubleClicked, this, open);
    // The widget context limits the shortcut to the moments when the table itself has focus, so
    // Return pressed in the search field does not open a pupil.
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this, open] { open(m_table->currentIndex()); });
    m_body->addWidget(m_table);
    m_body->addWidget(BurseScreen::_info(QStringLiteral("Niciun elev pentru filtrele curente."), QStringLiteral("absNiciunul")));
    m_body->addWidget(BurseScreen::_info(
        QStringLiteral("Alege intervalul și apasă „Încarcă raport\".\n\nRaport INFORMATIV: absențele bursierilor din catalogul "
                       "online VELATRO (după CNP), pe intervalul selectat. Decizia de a continua bursa o ia secretarul."),
        QStringLiteral("absInfo")));
    root->addWidget(m_body, 1);

    // The rows are collected when the function is called, not now, so an export follows the
    // filters in force at that moment.
    m_screen.absenteRows = [this] { return Burse::exportRowsAbsente(m_state.absente, shown()); };
    // The rows change only with their index (a load) or all at once (a year reset).
    connect(&m_state, &BurseState::absenteChanged, this, &AbsenteTab::refresh);
    resetWithYear(m_state.loadingAbsente);
    // raportTask() sets the busy flag around its request, and this keeps a second report from
    // being started meanwhile.
    connect(&m_state, &BurseState::busyChanged, this, [this] { m_risc->setEnabled(!m_state.busy); });
    // Must stay after all the widgets are built, since refresh() touches nearly all of them.
    refresh();
}

const QList<int> &AbsenteTab::shown() const { return m_model->shown(); }
QString AbsenteTab::summary() const { return m_summary->text(); }

AbsenteTab::Built AbsenteTab::indexed(QList<json::object> rows)
{
    // Works only on its argument and touches nothing of the tab, so it can run away from the UI
    // thread. Entry i of the index describes row i, and no row is skipped, even one without a CNP.
    Built out;
    out.searched.reserve(rows.size());
    for (const json::object &r : rows)
        out.searched.append({jr::text(r, "nume").toLower(), jr::textOpt(r, "cnp"), jr::text(r, "clasa_eticheta"),
                             Burse::count(r, "nemotivate")});
    // Both the index and the class list are read from the rows, so the rows can be moved out only
    // after this.
    out.classes = Burse::classOptions(rows);
    out.rows = std::move(rows);
    return out;
}

void AbsenteTab::install(Built built)
{
    // Rows and index are replaced in the same call because filtered() computes positions from the
    // index and the table uses them on the rows. Nothing is redrawn here: until refresh() runs,
    // the model still holds positions meant for the previous rows.
    ListFilter::releaseElsewhere(std::exchange(m_state.absente, std::move(built.rows)));
    ListFilter::releaseElsewhere(std::exchange(m_searched, std::move(built.searched)));
    m_classes = std::move(built.classes);
}

// Burse::filtered's rule for the absences, over the index.
QList<int> AbsenteTab::filtered() const
{
    // The query is lower-cased like the indexed names, which makes the name search ignore case.
    // The tests below are cumulative: a row must pass all the active filters. The result keeps the
    // order of the loaded rows.
    const QString q = m_state.searchAbsente.toLower();
    QList<int> out;
    out.reserve(m_searched.size());
    for (int i = 0; i < m_searched.size(); ++i) {
        const Searched &s = m_searched.at(i);
        if (m_state.doarNemotivate && s.nemotivate <= 0)
            continue;
        // With a minimum of 3, a pupil with 2 unexcused absences passes the test above but stops
        // here, while one with exactly 3 stays. A minimum of 0 turns the test off.
        if (m_state.minNemotivate > 0 && s.nemotivate < m_state.minNemotivate)
            continue;
        if (m_state.clasaAbsente && s.clasa != *m_state.clasaAbsente)
            continue;
        // The text may match either the name or the CNP, anywhere inside. A row without a CNP can
        // still be found by name.
        if (!q.isEmpty() && !s.name.contains(q) && !(s.cnp && s.cnp->contains(q)))
            continue;
        out << i;
    }
    return out;
}

void AbsenteTab::refresh()
{
    // Catches rows changed without their index, as when a year reset empties them: 240 index
    // entries against 0 rows rebuilds an empty index. Only the sizes are compared, so code that
    // puts in other rows must go through install(), or an equal number of rows would keep the old
    // index.
    if (m_searched.size() != m_state.absente.size())
        install(indexed(m_state.absente));
    m_incarca->setEnabled(!m_state.loadingAbsente);
    const QString clasa = m_state.clasaAbsente.value_or(QString());
    // The classes come from the loaded rows, so the list is rebuilt at each refresh and the choice
    // is set again from the state.
    m_clasa->clear();
    m_clasa->addItem(QStringLiteral("Toate clasele"));
    m_clasa->addItems(m_classes);
    m_clasa->setCurrentIndex(m_state.clasaAbsente ? qMax(0, m_clasa->findText(clasa)) : 0);
    m_min->setCurrentIndex(qMax(0, m_min->findData(m_state.minNemotivate)));
    QList<int> shown = filtered();
    const bool loaded = m_state.absenteIncarcate;
    m_exportBar->setVisible(loaded);
    // In the summary only the number of pupils follows the filters. The three totals are those the
    // server sent for the whole interval, so they stay the same while the user narrows the list.
    m_summary->setVisible(loaded);
    // The interval named is the one the rows were loaded for.
    m_summary->setText(QStringLiteral("%1  •  Total absențe: %2  •  motivate: %3  •  nemotivate: %4   (interval %5 – %6)"
                                      "  •  dublu-clic = date personale")
                           .arg(FormatRo::count(shown.size(), QStringLiteral("elev"), QStringLiteral("elevi")))
                           .arg(m_state.totalAbsente)
                           .arg(m_state.totalMotivate)
                           .arg(m_state.totalNemotivate)
                           .arg(Burse::fmtRo(m_state.absenteStart), Burse::fmtRo(m_state.absenteStop)));
    // Loading is tested first, so a repeated load hides the earlier rows behind the waiting page.
    // An empty list then has two meanings: after a load nothing passes the filters (page 2),
    // before any load there is nothing to filter (page 3).
    if (m_state.loadingAbsente)
        m_body->setCurrentIndex(0);
    else if (loaded)
        m_body->setCurrentIndex(shown.isEmpty() ? 2 : 1);
    else
        m_body->setCurrentIndex(3);
    // Moved into the model only now, because the summary and the page choice above still read the
    // list. The columns are fitted afterwards, since their widths depend on the rows shown.
    m_model->setShown(std::move(shown));
    m_table->resizeColumnsToContents();
    m_memo->measureAhead();
}

QCoro::Task<void> AbsenteTab::loadTask()
{
    if (!m_state.dataStart.isValid() || !m_state.dataStop.isValid())
        co_return;
    // The interval is copied before the request. The date fields stay usable while the answer is
    // on its way, and the dates stored with the rows must be those that were asked for.
    const QDate start = m_state.dataStart.date(), stop = m_state.dataStop.date();
    const QString a = start.toString(QStringLiteral("yyyy-MM-dd")), b = stop.toString(QStringLiteral("yyyy-MM-dd"));
    auto load = loadYear(
        m_state.loadingAbsente, &BurseState::absenteChanged, QStringLiteral("Eroare absențe: "), LatestRequest::Texts::KeepPrefix,
        [a, b](Burse::Api api, Scope at) {
            return api.get(QStringLiteral("absente_catalog"), at.unit, at.county, at.an, std::nullopt, a, b);
        },
        [](json::object &v) {
            // An answer without "totaluri" is read through an empty object, so the counts below
            // never go through a null pointer. The totals are copied out before the pupils are
            // taken from the same answer.
            const json::object *t = jr::objectAt(v, "totaluri");
            const json::object tot = t ? *t : json::object();
            return std::pair(indexed(ListModelRows::take(v, "elevi")),
                             std::array{Burse::count(tot, "total"), Burse::count(tot, "motivate"), Burse::count(tot, "nemotivate")});
        },
        [this, start, stop](std::pair<Built, std::array<qint64, 3>> built) {
            // Rows, totals, interval and the loaded flag change together, so the summary cannot
            // pair new rows with old totals or dates.
            install(std::move(built.first));
            m_state.totalAbsente = built.second[0];
            m_state.totalMotivate = built.second[1];
            m_state.totalNemotivate = built.second[2];
            m_state.absenteStart = start;
            m_state.absenteStop = stop;
            m_state.absenteIncarcate = true;
        });
    co_await std::move(load);
}

// Asks for thresholds, then for a place to save, and only then calls the server. Giving up at
// either dialog ends the task without a request.
QCoro::Task<void> AbsenteTab::raportTask()
{
    const std::optional<UserSession> s = m_screen.session();
    if (!s)
        co_return;
    const int corig = BursaPrefs::getPragCorig(), abs = BursaPrefs::getPragAbs();
    const std::optional<RiscAnswer> a = askRisc(this, corig, abs);
    if (!a)
        co_return;
    const int pragCorig = Burse::threshold(a->corigente, corig);
    const int pragAbs = Burse::threshold(a->absente, abs);
    // The thresholds are saved before the file dialog, so they are remembered even if the user
    // then cancels the save.
    BursaPrefs::setPragCorig(pragCorig);
    BursaPrefs::setPragAbs(pragAbs);
    const qint64 anScolar = m_screen.ctx().anScolar().state().idSelectat;
    // Anything other than "pdf" becomes "xlsx", so the extension, the file filter, the request and
    // the check of the answer all agree on one of two formats.
    const QString ext = a->format == QStringLiteral("pdf") ? QStringLiteral("pdf") : QStringLiteral("xlsx");
    const std::optional<QString> chosen =
        Dialogs::saveAs(this, QStringLiteral("Salvează raportul"),
                        QDir(StandardFolders::downloads()).filePath(QStringLiteral("elevi_pierdere_bursa.") + ext),
                        ext == QStringLiteral("pdf") ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("Excel (*.xlsx)"));
    if (!chosen || chosen->isEmpty())
        co_return;
    const QString path = Burse::withExtension(*chosen, ext);
    // Set only after the last dialog: the returns above can leave early without having to clear
    // the flag.
    m_state.setBusy(true);
    ApiService *api = &m_screen.ctx().api();
    const qint64 unit = s->idUnitate, county = s->idJudet;
    auto request = LatestRequest::guard(
        this, nullptr,
        [=] {
            // The absence threshold goes before the failed-subjects one, the reverse of their
            // order in RiscAnswer. Both are integers, so the compiler would not notice a swap. The
            // lambda works on copies, not on members of the tab.
            return api->getRaportBytes(ext, anScolar, county, unit, pragAbs, pragCorig, QStringLiteral("bursa_risc"),
                                       std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
        },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // With no result the task stops without touching the tab again, the busy flag included.
    if (!r)
        co_return;
    m_state.setBusy(false);
    // The answer is checked in steps: request failed, no bytes, bytes that do not fit the chosen
    // format. The file is written only after all three, so a refused answer leaves an existing
    // file at that path as it was.
    if (!r->ok()) {
        m_screen._snack(QStringLiteral("Eroare: ") + r->failure);
    } else if (r->value->isEmpty()) {
        m_screen._snack(QStringLiteral("Raportul a venit gol."));
    } else if (const std::optional<QString> p = ServerDocument::problem(*r->value, ServerDocument::kindForFormat(ext))) {
        m_screen._snack(QStringLiteral("Eroare: ") + *p);
    } else {
        QString motiv;
        // On failure the reason comes back through motiv and is shown with the path; nothing is
        // opened then.
        if (!PrivateFiles::writeFile(path, *r->value, &motiv)) {
            m_screen._snack(QStringLiteral("Eroare: nu pot scrie %1 (%2)").arg(path, motiv));
        } else {
            m_screen._snack(QStringLiteral("Salvat: ") + path, true);
            auto opening = Desktop::openWithDefault(path);
            co_await std::move(opening);
        }
    }
    // Sent after a failed report as well as after a saved one. The early returns above, such as a
    // cancelled dialog, end without it.
    Q_EMIT reportFinished();
}
