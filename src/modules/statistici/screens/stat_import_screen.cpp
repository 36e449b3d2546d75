// See stat_import_screen.h. A reading failure stops before anything is
// sent; the busy flag is cleared on every way out, so the controls never
// stay disabled after a failure or a declined question.
#include "modules/statistici/screens/stat_import_screen.h"

#include "core/async_thread.h"
#include "core/net/api_errors.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/xlsx/xlsx_error.h"
#include "documents/xlsx/xlsx_reader.h"
#include "ui/help_dialog.h"
#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <atomic>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

// The marker is cut wherever it stands in the text, not only at its start, and only its first
// occurrence goes: "Exception: fișier gol" becomes "Eroare: fișier gol", and "A Exception: B"
// becomes "Eroare: A B".
QString statImportError(QString text)
{
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    // 11 is the length of the marker with its colon and space, so the two must change together.
    if (at >= 0)
        text.remove(at, 11);
    return QStringLiteral("Eroare: ") + text;
}

// Builds the frame once and asks the server for nothing; the first load waits for showEvent(). The
// subclass fills the rest through column() and progressRow(). redraw() and _incarcaStatus() are
// pure virtual, so they must not be called from here: the subclass does not exist yet.
StatImportScreen::StatImportScreen(AppContext &ctx, const QString &title, const QString &info, const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(objectName);
    auto *root = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    root->addWidget(new VelatroAppBar(m_ctx, title));
    HelpDialog::setPage(this, QStringLiteral("assets/help/statistici.md"), QStringLiteral("Ghid: Statistici la sfârșit de an"));

    auto *scroll = Layouts::scrollArea();
    auto *page = new QWidget;
    auto *outer = Layouts::hbox(page, {16, 16, 16, 16});
    auto *inner = new QWidget;
    inner->setMaximumWidth(720);
    m_column = Layouts::vbox(inner, {0, 0, 0, 0}, 14);
    // As wide as the window allows up to a readable measure, centred.
    outer->addStretch(0);
    outer->addWidget(inner, 1);
    outer->addStretch(0);
    scroll->setWidget(page);
    root->addWidget(scroll, 1);

    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("statImportInfo"));
    box->setStyleSheet(AppTheme::css(QStringLiteral("#statImportInfo { background: {primaryTint}; border-radius: 8px; }")));
    auto *bl = Layouts::vbox(box, {14, 12, 14, 12}, 6);
    m_year = plainLabel(QString(), QStringLiteral("font-weight: bold; font-size: 12pt;"), QStringLiteral("statImportAn"));
    bl->addWidget(m_year);
    QLabel *help = plainLabel(info, AppTheme::css(QStringLiteral("font-size: 10pt; color: {textBody};")),
                              QStringLiteral("statImportExplicatie"));
    help->setWordWrap(true);
    bl->addWidget(help);
    m_column->addWidget(box);

    // Made without a parent and not added to any layout here: the subclass places it in its
    // column, which also gives it its owner. Until then a show would open it as a window of its
    // own.
    m_progressRow = new QWidget;
    m_progressRow->setObjectName(QStringLiteral("statImportProgres"));
    auto *pl = Layouts::hbox(m_progressRow, {0, 0, 0, 0});
    pl->addWidget(new Spinner(18, AppTheme::primary));
    m_progressLabel = plainLabel(QString(), QString(), QStringLiteral("statImportProgresText"));
    pl->addWidget(m_progressLabel, 1);
    m_progressRow->hide();

    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("statImportMesaj"));
    // Added to the outer layout, under the scroll area, so a message stays in sight however far
    // the column is scrolled.
    root->addWidget(m_bar);

    // A change of year rewrites the label and lets the subclass redraw; this handler does not load
    // the status itself. The virtual call works here because the signal is handled after
    // construction, and the screen as context ends the connection with it.
    connect(&m_ctx.anScolar(), &AnScolarNotifier::stateChanged, this, [this] {
        m_year->setText(QStringLiteral("Anul școlar: ") + anLabel());
        redraw();
    });
    // The signal tells only of later changes, so the year already selected is written by hand.
    m_year->setText(QStringLiteral("Anul școlar: ") + anLabel());
}

QWidget *StatImportScreen::progressRow() const { return m_progressRow; }

void StatImportScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the screen comes back into view; the flag keeps the
    // automatic status load to the first one.
    if (m_started)
        return;
    m_started = true;
    // The zero timer lets the current show event finish before the load starts. With the screen as
    // context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { _incarcaStatus(); });
}

qint64 StatImportScreen::_idAn() const { return m_ctx.anScolar().state().idSelectat; }

QString StatImportScreen::anLabel() const { return m_ctx.anScolar().state().labelSelectat(); }

bool StatImportScreen::cereAn()
{
    // An id of 0 or less counts as no year selected.
    if (_idAn() > 0)
        return true;
    m_bar->showError(QStringLiteral("Selectați anul școlar."));
    return false;
}

void StatImportScreen::setProgress(std::optional<QString> progress)
{
    // No value hides the row; an empty string still shows it, with the spinner alone.
    m_progress = std::move(progress);
    m_progressLabel->setText(m_progress.value_or(QString()));
    m_progressRow->setVisible(m_progress.has_value());
}

// The progress line is replaced on every call, so setBusy(false) both frees the controls and hides
// the line. The flag is set before redraw() so that a subclass reading busy() there sees the new
// state.
void StatImportScreen::setBusy(bool on, std::optional<QString> progress)
{
    m_busy = on;
    setProgress(std::move(progress));
    redraw();
}

void StatImportScreen::showFailure(const QString &text) { m_bar->showError(statImportError(text)); }

// Runs the steps in a fixed order: pick, read, ask, convert, send, reload. Each early way out
// while the screen lives clears the busy flag itself, so a new return added here must do the same.
// After a co_await no member may be touched until the screen is known to be alive.
QCoro::Task<void> StatImportScreen::runImport(ImportPlan plan)
{
    if (m_busy || !cereAn())
        co_return;
    // Set before the file dialog opens, so a second start made while it is up returns at the check
    // above.
    setBusy(true, QStringLiteral("Se citește fișierul…"));
    // Only the path: the file is read on the reading thread.
    const std::optional<PickedFile> f = Dialogs::pickFileUnread(this, plan.dialogTitle, QStringLiteral("Excel (*.xlsx)"));
    if (!f) {
        setBusy(false);
        co_return;
    }
    setProgress(QStringLiteral("Se parsează…"));
    // The coroutine can outlive the screen; this pointer turns null when the screen is destroyed
    // and is checked after the waits that do not report it themselves.
    QPointer<StatImportScreen> self(this);
    // A pick without its bytes is read from its path by the reading thread.
    auto reading = readOffThread(f->bytes.value_or(QByteArray()), f->bytes ? QString() : f->path, f->name, plan.citeste);
    std::optional<Read> read = co_await std::move(reading);
    if (!self)
        co_return; // closed meanwhile: the reading was stopped
    // Two cases end here: no Read at all is a cancel, and a Read without a citire is a failure
    // whose text is shown.
    if (!read || !read->citire) {
        if (read)
            showFailure(read->failure);
        setBusy(false); // a cancel says nothing
        co_return;
    }
    StatImport::Citire citire = std::move(*read->citire);
    // The question is worded from what was actually read, and the request is made only after a
    // yes.
    if (!Dialogs::confirm(this, plan.confirmTitle, plan.confirmare(citire), QStringLiteral("Importă"), QStringLiteral("Renunță"))) {
        setBusy(false);
        co_return;
    }
    // Taken now because citire is moved into the conversion below and no longer holds its records
    // afterwards.
    const qsizetype n = qsizetype(citire.elevi.size());
    setProgress(QStringLiteral("Se importă ") + plan.unitate.of(n) + QStringLiteral("…"));
    auto trimite = plan.trimite;
    // The request carries every record in one array, made off the window's
    // thread as the reading was (at a county's size it takes the better part
    // of a second); the reading's compact form goes with that work. A screen
    // closed meanwhile sends nothing.
    auto making = Async::onThread([c = std::move(citire)] { return c.elevi.toJson(); });
    json::array elevi = co_await std::move(making);
    if (!self)
        co_return; // closed meanwhile
    // The array is moved into the lambda and on into the call, to avoid copying it; the lambda can
    // therefore send it only once. An empty result from the guard means the screen has gone, so
    // nothing is cleaned up in that case.
    auto request = LatestRequest::guard(this, nullptr, [trimite, elevi = std::move(elevi)]() mutable {
        return trimite(std::move(elevi));
    });
    const auto r = co_await std::move(request);
    if (!r)
        co_return; // the screen has closed
    if (!r->ok()) {
        showFailure(r->failure);
        setBusy(false);
        co_return;
    }
    const json::object &data = *r->value;
    // A missing "imported" counts as 0. With 3 imported, 2 entries in "errors" and the words
    // elev/elevi the message reads "Import reușit: 3 elevi (2 erori)."; with no errors the bracket
    // is left out.
    QString msg = QStringLiteral("Import reușit: ")
                  + plan.unitate.of(qint64(jr::numberOpt(jr::member(data, "imported")).value_or(0)));
    if (const json::array *errs = jr::arrayAt(data, "errors"); errs && !errs->empty())
        msg += QStringLiteral(" (")
               + FormatRo::count(qint64(errs->size()), QStringLiteral("eroare"), QStringLiteral("erori")) + u')';
    m_bar->showSuccess(msg + QStringLiteral("."));
    // Awaited while still busy, so the controls come back only once the reload has ended. The
    // reload may outlast the screen, hence the check before the flag is cleared.
    auto reload = _incarcaStatus();
    co_await std::move(reload);
    if (self)
        setBusy(false);
}

QCoro::Task<std::optional<StatImportScreen::Read>>
StatImportScreen::readOffThread(QByteArray bytes, QString path, QString name,
                                std::function<StatImport::Citire(const QByteArray &, const StatImport::Optiuni &)> citeste)
{
    // What the reading thread and this screen share; the thread keeps it
    // alive when the screen goes first.
    struct Job {
        // Handed over in turns, without a lock: set before the thread starts or filled by it, then
        // used by the thread alone.
        QByteArray bytes;
        // This flag and the row count are atomic because both threads use them during the reading.
        // The result and the failure text are plain: the thread writes them, and the screen's side
        // reads them only after the wait has ended.
        std::atomic<bool> stop{false};
        std::atomic<qint64> rows{0};
        std::optional<StatImport::Citire> citire;
        QString failure;
    };
    auto job = std::make_shared<Job>();
    job->bytes = std::move(bytes);
    // A screen closed mid-reading stops the thread at its next report.
    QObject::connect(this, &QObject::destroyed, [job] { job->stop = true; });
    auto reading = Async::onThread(
        [job, citeste, path, name] {
            // A path is given only when the pick came without its bytes; otherwise job->bytes is
            // already filled.
            if (!path.isEmpty()) {
                // A plain file under the workbook reader's own cap, never a device or a pipe.
                const QFileInfo info(path);
                const qint64 cap = xlsx::ReaderLimits{}.maxFileSize;
                QFile file(path);
                if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
                    job->failure = QStringLiteral("Fișierul nu poate fi citit: ") + name;
                    return;
                }
                // Checked before readAll(), so an oversized file is never loaded into memory. In
                // the message the shift by 20 turns bytes into whole megabytes: 52428800 >> 20 is
                // 50.
                if (info.size() > cap) {
                    job->failure = QStringLiteral("Fișierul are peste %1 MB; un raport se primește până la %1 MB.").arg(cap >> 20);
                    return;
                }
                job->bytes = file.readAll();
            }
            StatImport::Optiuni o;
            // The reader calls this with its row count; a false return asks it to stop. A cancel
            // therefore takes effect at the next report, not at once.
            o.pas = [&job](qint64 n) {
                job->rows = n;
                return !job->stop.load();
            };
            // No exception may leave the thread's work: each becomes a text for the screen, except
            // Anulat, which leaves both result and text empty. std::exception stays last, since it
            // would also catch the bad_alloc handled above it.
            try {
                job->citire = citeste(job->bytes, o);
            } catch (const StatImport::Anulat &) {
            } catch (const xlsx::Error &e) {
                job->failure = e.text();
            } catch (const ApiException &e) {
                job->failure = e.message();
            } catch (const std::bad_alloc &) {
                job->failure = QStringLiteral("Fișierul este prea mare pentru memoria disponibilă.");
            } catch (const std::exception &e) {
                job->failure = errorMessage(e);
            }
            // The connection to destroyed() above holds the Job for as long as the screen lives,
            // so the file's bytes are released here rather than with the Job.
            job->bytes.clear();
        },
        QStringLiteral("statImportCitire"));

    const QString what = QStringLiteral("Se citește fișierul „%1”…").arg(name);
    // A range from 0 to 0 gives a moving bar without a percentage, as the total number of rows is
    // not known.
    auto *dialog = new QProgressDialog(what, QStringLiteral("Anulează"), 0, 0, this);
    dialog->setObjectName(QStringLiteral("statImportCitireDialog"));
    dialog->setWindowTitle(QStringLiteral("Import"));
    Dialogs::style(dialog, 380);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // The dialog is a child of the screen and dies with it, so it is reached through a guarded
    // pointer after the wait.
    QPointer<QProgressDialog> shown(dialog);
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [job] { job->stop = true; });
    auto *tick = new QTimer(dialog);
    // Widgets may be touched only from the interface thread, so the dialog polls the count the
    // reading thread leaves instead of being updated by it. Until the first report the text stays
    // without a number.
    QObject::connect(tick, &QTimer::timeout, dialog, [dialog, job, what] {
        const qint64 n = job->rows.load();
        if (n > 0)
            dialog->setLabelText(what + QStringLiteral("\n") + QLocale(QLocale::Romanian).toString(n)
                                 + QStringLiteral(" rânduri citite"));
    });
    tick->start(150);
    dialog->show();

    // The screen may be gone from here on: the lines below use only job and shown, never a member.
    co_await std::move(reading);
    if (shown)
        shown->deleteLater(); // ends the wait on every way out of the reading
    // A cancel that comes after the reading has completed does not discard it: the result is
    // there, so it is returned. A stop without a result gives none, even if a failure text was
    // set.
    if (job->stop.load() && !job->citire)
        co_return std::nullopt;
    co_return Read{std::move(job->citire), job->failure};
}

QString StatImportScreen::sarite(qint64 n)
{
    return FormatRo::count(n, QStringLiteral("rând sărit"), QStringLiteral("rânduri sărite"));
}

QString StatImportScreen::Unitate::of(qint64 n) const { return FormatRo::count(n, singular, plural); }

// Asks first and turns busy only after the yes, so a declined question has nothing to undo. The
// number in the success message is the one sterge() returned.
QCoro::Task<void> StatImportScreen::runDelete(QString title, QString question, Unitate unitate,
                                              std::function<QCoro::Task<qint64>()> sterge)
{
    if (m_busy || !cereAn())
        co_return;
    if (!Dialogs::confirm(this, title, question, QStringLiteral("Șterge"), QStringLiteral("Renunță"), true))
        co_return;
    setBusy(true);
    auto request = LatestRequest::guard(this, nullptr, [sterge] { return sterge(); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    if (!r->ok()) {
        showFailure(r->failure);
        setBusy(false);
        co_return;
    }
    m_bar->showSuccess(QStringLiteral("Șters: ") + unitate.of(*r->value) + u'.');
    // The guard has just shown the screen to be alive; this pointer covers the reload, during
    // which it may close.
    QPointer<StatImportScreen> self(this);
    auto reload = _incarcaStatus();
    co_await std::move(reload);
    if (self)
        setBusy(false);
}
