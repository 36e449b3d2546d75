// The absences table. Each "Încarcă" replaces the rows; the filters stay.
// The workbook goes to Downloads or, failing that, to a private folder of
// the user, never to the shared temporary folder.
#include "modules/rapoarte/screens/absente_scoala_screen.h"

#include "core/async_thread.h"
#include "core/clock.h"
#include "core/json/shared_texts.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/rapoarte/rapoarte_api.h"
#include "modules/rapoarte/rapoarte_secretar.h"
#include "platform/desktop.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/labels.h"
#include "core/text/list_filter_release.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/search_index_sizes.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The function-local static is one slot for the whole process. It is returned by reference, so the
// setter writes the same object that exportTask() reads; while it is empty, the standard downloads
// folder is used.
std::optional<QString> &downloadsOverride()
{
    static std::optional<QString> d;
    return d;
}
} // namespace

// Takes effect from the next export of every instance of this screen; passing std::nullopt puts
// the standard folder back.
void AbsenteScoalaScreen::setDownloadsForTests(std::optional<QString> folder)
{
    downloadsOverride() = std::move(folder);
}

// A table row is a position in m_idx, and the value there is a position in the unfiltered rows.
// With m_idx = {4, 9}, table row 1 shows (*m_rows)[9] and is numbered 2.
QVariant AbsenteModel::data(const QModelIndex &index, int role) const
{
    // m_rows is null before the first set() and while the rows are being replaced. An invalid
    // index has row -1, so the same test turns it away.
    if (!m_rows || index.row() < 0 || index.row() >= m_idx.size())
        return {};
    const AbsenteScoala::Rand &r = (*m_rows)[m_idx[index.row()]];
    const int c = index.column();
    if (role == Qt::DisplayRole) {
        switch (c) {
        case 0:
            // The number is the place in the filtered list, so numbering starts again from 1 after
            // each filter change.
            return index.row() + 1;
        case 1:
            return r.clasa;
        case 2:
            return r.nume;
        case 3:
            return r.cnp;
        case 4:
            return r.total;
        case 5:
            return r.motivate;
        case 6:
            return r.nemotivate;
        }
    }
    // Columns 4 to 6 hold the three counts. The flags go out as an int, the form the item views
    // read from this role.
    if (role == Qt::TextAlignmentRole && c >= 4)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Only the unexcused cell is marked, and only from 1 upwards; a 0 keeps the table's ordinary
    // look. The font sets nothing but its weight, so the view supplies family and size.
    if (c == 6 && r.nemotivate >= 1) {
        if (role == Qt::ForegroundRole)
            return AppTheme::darkRed;
        if (role == Qt::FontRole) {
            QFont f;
            f.setWeight(QFont::DemiBold);
            return f;
        }
    }
    return {};
}

QVariant AbsenteModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Built once and kept. Its seven entries must stay in step with columnCount() and with the
    // column switch in data().
    static const QStringList h{
        QStringLiteral("Nr."),       QStringLiteral("Clasa"), QStringLiteral("Numele și prenumele"),
        QStringLiteral("CNP"),       QStringLiteral("Total"), QStringLiteral("Motivate"),
        QStringLiteral("Nemotivate")};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < h.size())
        return h[section];
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole && section >= 4)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// The row list is borrowed, not copied, so it must outlive its use here. data() does not check the
// stored positions against the list, so each value in `idx` must be a valid position in `rows`.
void AbsenteModel::set(const QList<AbsenteScoala::Rand> *rows, QList<qsizetype> idx)
{
    // Both members change inside one reset, so a view never pairs old positions with a new list.
    beginResetModel();
    m_rows = rows;
    m_idx = std::move(idx);
    endResetModel();
}

// Builds the bar, the interval line, the filters and the stacked body. The members that
// showState() touches are all created here, so it can be called only at the very end.
AbsenteScoalaScreen::AbsenteScoalaScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_model(new AbsenteModel(this))
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("absenteScoala"));
    QVBoxLayout *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Absențe — toți elevii")));
    outer->addWidget(m_bar);
    auto *body = Layouts::vbox(nullptr, {12, 10, 12, 10}, 8);

    auto *interval = new QHBoxLayout;
    interval->addWidget(plainLabel(QStringLiteral("Interval (gol = tot anul):"), QStringLiteral("font-weight: bold;")));
    m_de = new DateField(QStringLiteral("De la: "), QStringLiteral("dd.MM.yyyy"));
    m_pana = new DateField(QStringLiteral("Până la: "), QStringLiteral("dd.MM.yyyy"));
    for (DateField *d : {m_de, m_pana}) {
        d->setRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
        d->setClearable(QStringLiteral("—"), QStringLiteral("Șterge data"));
        // Cleared before dateChanged is connected below: those handlers end in showState(), which
        // uses buttons and labels not yet created at this point.
        d->clearDate(); // no date: the whole year
        interval->addWidget(d);
    }
    m_de->setObjectName(QStringLiteral("absenteDeLa"));
    m_pana->setObjectName(QStringLiteral("absentePanaLa"));
    // An invalid date is how a cleared field reports itself, and it becomes "no limit". Changing a
    // date loads nothing; the rows on screen stay until "Încarcă" is pressed.
    connect(m_de, &DateField::dateChanged, this, [this](const QDate &d) {
        m_start = d.isValid() ? std::optional<QDate>(d) : std::nullopt;
        showState();
    });
    connect(m_pana, &DateField::dateChanged, this, [this](const QDate &d) {
        m_stop = d.isValid() ? std::optional<QDate>(d) : std::nullopt;
        showState();
    });
    m_totAnul = new QPushButton(QStringLiteral("Tot anul"));
    m_totAnul->setObjectName(QStringLiteral("absenteTotAnul"));
    AppTheme::setRole(m_totAnul, "text");
    connect(m_totAnul, &QPushButton::clicked, this, [this] { setInterval(std::nullopt, std::nullopt); });
    interval->addWidget(m_totAnul);
    m_incarca = new QPushButton(QStringLiteral("Încarcă"));
    m_incarca->setObjectName(QStringLiteral("absenteIncarca"));
    connect(m_incarca, &QPushButton::clicked, this, [this] { _load(); });
    interval->addWidget(m_incarca);
    interval->addStretch();
    body->addLayout(interval);

    m_filters = new QWidget;
    auto *fl = Layouts::hbox(m_filters, {0, 0, 0, 0});
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("absenteCauta"));
    m_search->setPlaceholderText(QStringLiteral("Caută elev / CNP..."));
    m_search->setFixedWidth(220);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) { setCautare(t); });
    fl->addWidget(m_search);
    m_clase = new QComboBox;
    m_clase->setObjectName(QStringLiteral("absenteClasa"));
    m_clase->setPlaceholderText(QStringLiteral("Clasă"));
    // `activated` comes from the user's choice only, so refilling the list after a load does not
    // run this. Entry 0 is "Toate clasele" and is passed on as an empty class, which loadTask()
    // maps back to entry 0.
    connect(m_clase, &QComboBox::activated, this, [this](int i) { setClasa(i <= 0 ? QString() : m_clase->itemText(i)); });
    fl->addWidget(m_clase);
    fl->addWidget(plainLabel(QStringLiteral("Nemotivate ≥ ")));
    m_praguri = new QComboBox;
    m_praguri->setObjectName(QStringLiteral("absentePrag"));
    // Each entry carries its minimum as item data, apart from its text: picking the fourth entry,
    // "20", calls setPrag(20). The first entry carries 0, which is also the starting value of
    // m_prag.
    for (const auto &[t, v] :
         {std::pair{"orice", 0}, std::pair{"1", 1}, std::pair{"10", 10}, std::pair{"20", 20}, std::pair{"40", 40}})
        m_praguri->addItem(QString::fromUtf8(t), v);
    connect(m_praguri, &QComboBox::activated, this, [this](int i) { setPrag(m_praguri->itemData(i).toLongLong()); });
    fl->addWidget(m_praguri);
    fl->addStretch();
    m_export = new QPushButton(QStringLiteral("Export Excel"));
    m_export->setObjectName(QStringLiteral("absenteExport"));
    connect(m_export, &QPushButton::clicked, this, [this] { _exportExcel(); });
    fl->addWidget(m_export);
    body->addWidget(m_filters);
    m_summary = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textBody};")), QStringLiteral("absenteSumar"));
    body->addWidget(m_summary);

    m_body = new QStackedWidget;
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addWidget(new Spinner(36), 0, Qt::AlignCenter);
    m_errorLabel = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {error}; font-size: 12pt;")),
                              QStringLiteral("absenteEroare"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_emptyLabel = plainLabel(QStringLiteral("Niciun elev pentru filtrele alese."), QString(), QStringLiteral("absenteGol"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_initialLabel = plainLabel(QStringLiteral("Apasă „Încarcă\" pentru a vedea absențele."),
                                AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("absenteInitial"));
    m_initialLabel->setAlignment(Qt::AlignCenter);
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("absenteTabel"));
    m_table->setModel(m_model);
    // The columns fit the shown rows after every key: each text is measured once.
    new SizeHintMemo(m_table);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call that sets the mode of all columns, which would otherwise overwrite this
    // one. The name column takes the width that the fitted columns leave.
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->horizontalHeader()->setStyleSheet(AppTheme::css(QStringLiteral(
        "QHeaderView::section { background: {primaryDark}; color: white; font-weight: bold; padding: 4px; border: none; }")));
    // The spinner page must stay first, because showState() selects it as index 0; the other pages
    // are selected by widget.
    m_body->addWidget(loading);
    m_body->addWidget(m_errorLabel);
    m_body->addWidget(m_table);
    m_body->addWidget(m_emptyLabel);
    m_body->addWidget(m_initialLabel);
    body->addWidget(m_body, 1);
    outer->addLayout(body, 1);
    showState();
}

// Sets both ends at once. The members are written directly and the fields' signals are blocked, so
// the handlers do not run once per field and the state is refreshed a single time.
void AbsenteScoalaScreen::setInterval(std::optional<QDate> start, std::optional<QDate> stop)
{
    m_start = start;
    m_stop = stop;
    QSignalBlocker a(m_de), b(m_pana);
    if (start)
        m_de->setDate(*start);
    else
        m_de->clearDate();
    if (stop)
        m_pana->setDate(*stop);
    else
        m_pana->clearDate();
    showState();
}

// Reached both by typing and by a direct call. When typing, the field already holds `t` and is
// left alone, since setText() would move the cursor to the end; in a direct call the blocker keeps
// textChanged from calling back here.
void AbsenteScoalaScreen::setCautare(const QString &t)
{
    m_cautare = t;
    if (m_search->text() != t) {
        QSignalBlocker b(m_search);
        m_search->setText(t);
    }
    _filtrate();
}

void AbsenteScoalaScreen::setClasa(const QString &clasa)
{
    m_clasa = clasa;
    _filtrate();
}

void AbsenteScoalaScreen::setPrag(qint64 prag)
{
    m_prag = prag;
    _filtrate();
}

// The first figure follows the filters, while the three totals come from the last reply and change
// only with a load. Narrowing 300 students to 12 changes the count and leaves the totals as they
// were.
QString AbsenteScoalaScreen::summary() const
{
    return QStringLiteral("%1 • Total: %2 • motivate: %3 • nemotivate: %4")
        .arg(FormatRo::count(m_filtered.size(), QStringLiteral("elev"), QStringLiteral("elevi")))
        .arg(m_totaluri.total)
        .arg(m_totaluri.motivate)
        .arg(m_totaluri.nemotivate);
}

// Starts again from all the rows each time, so loosening one filter brings rows back without a new
// request. The model gets the address of m_rows and its own list of positions.
void AbsenteScoalaScreen::_filtrate()
{
    m_filtered = AbsenteScoala::filtreaza(m_rows, m_clasa, m_cautare, m_prag);
    m_model->set(&m_rows, m_filtered);
    showState();
}

// Derives the whole view from the flags, so it can be called after any change. Loading wins over
// an error, an error over loaded rows, and rows over the first hint; a failed reload therefore
// shows the error page even though earlier rows are still held.
void AbsenteScoalaScreen::showState()
{
    m_totAnul->setVisible(m_start || m_stop);
    m_incarca->setEnabled(!m_loading);
    m_filters->setVisible(m_loaded);
    m_summary->setVisible(m_loaded);
    m_summary->setText(summary());
    m_export->setEnabled(!m_filtered.isEmpty());
    if (m_loading)
        m_body->setCurrentIndex(0);
    else if (!m_error.isEmpty()) {
        m_errorLabel->setText(QStringLiteral("Eroare: ") + m_error);
        m_body->setCurrentWidget(m_errorLabel);
    } else if (m_loaded)
        m_body->setCurrentWidget(m_filtered.isEmpty() ? static_cast<QWidget *>(m_emptyLabel) : m_table);
    else
        m_body->setCurrentWidget(m_initialLabel);
}

// Runs in two waits: the request, then the reading of the reply on another thread. Members are
// written before the first wait and after the checks that follow each one.
QCoro::Task<void> AbsenteScoalaScreen::loadTask()
{
    const std::optional<UserSession> session = m_ctx.auth().state().session;
    if (!session) {
        m_error = LatestRequest::noSessionText;
        showState();
        co_return;
    }
    // Numbers this load. The guard's own generation covers the request only; this number covers
    // the reading that comes after it.
    const quint64 incarcare = ++m_incarcari;
    m_loading = true;
    m_error.clear();
    showState();
    // The dates and ids are copied into locals, so a change made in the fields while the request
    // runs does not alter it.
    const std::optional<QString> de = m_start ? std::optional<QString>(_fmtIso(*m_start)) : std::nullopt;
    const std::optional<QString> pana = m_stop ? std::optional<QString>(_fmtIso(*m_stop)) : std::nullopt;
    const qint64 an = m_ctx.anScolar().state().idSelectat, judet = session->idJudet, unit = session->idUnitate;
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(
        this, &m_loads, [=] { return Rapoarte::Api(*api).absenteScoala(de, pana, an, judet, unit); }, LatestRequest::Texts::Stripped);
    auto r = co_await std::move(request);
    // Without a result no member is touched, not even m_loading.
    if (!r)
        co_return;
    if (r->ok()) {
        // The rows and the classes are made off this thread; the screen
        // stays loading until they are in.
        struct Citit {
            AbsenteScoala::Raspuns raspuns;
            QStringList clase;
        };
        // Taken before the second wait, during which the screen can be closed.
        const QPointer<AbsenteScoalaScreen> self(this);
        // The reply is moved into the lambda and the result comes back by value, so the other
        // thread reads no member of the screen.
        auto citire = Async::onThread([reply = std::move(*r->value)] {
            const jr::SharedTexts shared; // the classes repeat row after row
            Citit c{AbsenteScoala::citeste(reply), {}};
            c.clase = AbsenteScoala::clase(c.raspuns.elevi);
            return c;
        });
        Citit c = co_await std::move(citire);
        // `self` has to be tested first, because m_incarcari belongs to the screen. If load 2
        // starts while load 1 is being read, load 1 resumes with 1 against 2 and leaves; m_loading
        // stays true for load 2.
        if (!self || incarcare != m_incarcari)
            co_return; // closed meanwhile, or a newer load started
        m_loading = false;
        // The model lets go of the rows before they are swapped. It still holds positions in the
        // old list, and position 250 would lie outside a new list of 40.
        m_model->set(nullptr, {});
        // The previous load's rows are freed off this thread.
        ListFilter::releaseElsewhere(std::exchange(m_rows, std::move(c.raspuns.elevi)));
        m_totaluri = c.raspuns.totaluri;
        m_loaded = true;
        // The chosen class is kept by name, since its place in the list can differ from one load
        // to the next.
        const QString keep = m_clasa;
        m_clase->clear();
        m_clase->addItem(QStringLiteral("Toate clasele"));
        m_clase->addItems(c.clase);
        m_clase->setCurrentIndex(keep.isEmpty() ? 0 : std::max(0, m_clase->findText(keep)));
        // Applies the search, class and threshold still in force to the new rows, and through
        // showState() ends the loading view.
        _filtrate();
        co_return;
    }
    // A failure leaves m_loaded, the rows and the totals as they were; m_error alone decides what
    // the body shows until the next load clears it.
    m_loading = false;
    m_error = r->failure;
    showState();
}

// Exports the rows that pass the filters, in the order of m_filtered.
QCoro::Task<void> AbsenteScoalaScreen::exportTask()
{
    if (m_filtered.isEmpty()) {
        m_bar->showWarning(QStringLiteral("Nimic de exportat."));
        co_return;
    }
    QPointer<AbsenteScoalaScreen> self(this);
    const qsizetype n = m_filtered.size();
    try {
        // No wait comes between the test for an empty list and this call, so a load cannot swap
        // the rows under the positions.
        const QByteArray bytes = AbsenteScoala::workbook(m_rows, m_filtered);
        // Empty bytes count as a failure, and nothing is written.
        if (bytes.isEmpty()) {
            m_bar->showError(QStringLiteral("Eroare la generarea Excel."));
            co_return;
        }
        const qint64 an = m_ctx.anScolar().state().idSelectat;
        const QString name = AbsenteScoala::numeFisier(an, Clock::now());
        // Throws when the file cannot be saved, which the catch below turns into a message. The
        // folder really used may be the private one, so the opening step takes s.path rather than
        // building a path from the downloads folder.
        const Rapoarte::Salvat s = Rapoarte::salveaza(bytes, name, downloadsOverride().value_or(StandardFolders::downloads()));
        m_bar->showSuccess(
            QStringLiteral("Excel salvat: %1 (%2)").arg(name, FormatRo::count(n, QStringLiteral("elev"), QStringLiteral("elevi"))));
        // The success message is already up, since the file is saved by now; the result of opening
        // it is not looked at.
        auto opening = Desktop::openWithDefault(s.path);
        co_await std::move(opening);
    } catch (const std::exception &e) {
        // The message bar goes with the screen, which may have closed during the wait. The prefix
        // is cut from the text: "Exception: disc plin" is shown as "Eroare export: disc plin".
        if (self)
            m_bar->showError(QStringLiteral("Eroare export: ") + QString::fromUtf8(e.what()).remove(QStringLiteral("Exception: ")));
    }
}
