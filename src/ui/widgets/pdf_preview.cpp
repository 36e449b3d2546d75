/*
 * Shows a PDF held in memory and offers to save, open or print it. The constructor wires the app
 * bar's button to saving the bytes under a new name and opening that file; fromFile builds the
 * same screen from an existing file and rewires the button to open that file instead. Printing is
 * added on request by enablePrint. Saving and printing are coroutines that report through the
 * message bar, and printing can outlast the screen, so it checks that the screen is still there
 * before touching it.
 */
#include "ui/widgets/pdf_preview.h"
#include "core/text/safe_file_name.h"

#include "core/clock.h"

#include "platform/desktop.h"
#include "platform/private_files.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/system_print.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"
#include "ui/widgets/page_column.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QEvent>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Writes the whole file or nothing: a half-written report is worse than none.
// Reports name students, so the file is the user's alone and no link is followed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QString motiv;
    // The failure becomes an exception so that _saveAndOpen can report folder and file errors in
    // one place.
    if (!PrivateFiles::writeFile(path, bytes, &motiv))
        throw std::runtime_error(QStringLiteral("Fișierul %1 nu a putut fi scris: %2").arg(path, motiv).toStdString());
}
} // namespace

PdfPreviewScreen::PdfPreviewScreen(AppContext &ctx, QByteArray bytes, QString title, QWidget *parent)
    : QWidget(parent)
    , m_bytes(std::move(bytes))
    , m_title(std::move(title))
    , m_buffer(new QBuffer(this))
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("pdfPreviewScreen"));
    auto *outer = pageColumn(this);
    auto *bar = new VelatroAppBar(ctx, m_title);
    m_appBar = bar;
    m_save = appBarButton(QStringLiteral("download"), QStringLiteral("Salvează și deschide"), QStringLiteral("pdfSaveOpen"));
    m_save->setIcon(Icons::icon(QStringLiteral("save"), Qt::white));
    bar->addAction(m_save);
    outer->addWidget(bar);

    auto *body = new QWidget;
    auto *bl = Layouts::vbox(body, {16, 8, 16, 0}, 8);
    bl->addWidget(m_bar);
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setPageSpacing(16);
    m_view->setDocumentMargins(QMargins(24, 16, 24, 16));
    m_view->setFrameShape(QFrame::NoFrame);
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Dark, QColor(0xE4, 0xE7, 0xEB)); // around the pages
    m_view->setPalette(pal);
    bl->addWidget(m_view, 1);
    // The view's resize events are watched from here to recompute its side margins.
    m_view->installEventFilter(this);
    outer->addWidget(body, 1);

    // The document reads from a buffer over the bytes, which live as long as
    // the screen.
    m_buffer->setData(m_bytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_document->load(m_buffer);
    m_view->setDocument(m_document);
    if (m_document->status() == QPdfDocument::Status::Error)
        m_bar->showError(QStringLiteral("Documentul nu poate fi afișat."));

    // fromFile takes this connection away again, so whatever else the screen connects to this
    // button in the constructor would go with it.
    connect(m_save, &QToolButton::clicked, this, [this] { _saveAndOpen(); });
}

// Returns a screen even when the file cannot be read: it is then built over empty bytes and its
// bar names the path.
PdfPreviewScreen *PdfPreviewScreen::fromFile(AppContext &ctx, const QString &path, const QString &title, QWidget *parent)
{
    QFile f(path);
    const bool read = f.open(QIODevice::ReadOnly);
    auto *s = new PdfPreviewScreen(ctx, read ? f.readAll() : QByteArray(), title, parent);
    s->m_path = path;
    // The drawing is registered under its name the first time it is needed; later screens find it
    // there.
    if (!Icons::has(QStringLiteral("openExternal"))) {
        Icons::add(QStringLiteral("openExternal"), [](QPainter &p, const QColor &) {
            p.drawPolyline(QPolygonF({QPointF(11, 4), QPointF(4, 4), QPointF(4, 20), QPointF(20, 20), QPointF(20, 13)}));
            p.drawLine(QPointF(11, 13), QPointF(20, 4));
            p.drawPolyline(QPolygonF({QPointF(14, 4), QPointF(20, 4), QPointF(20, 10)}));
        });
    }
    // Drops the constructor's connection to the screen; otherwise one click would save a copy as
    // well as open the file.
    s->m_save->disconnect(s);
    s->m_save->setObjectName(QStringLiteral("pdfOpenExternal"));
    s->m_save->setIcon(Icons::icon(QStringLiteral("openExternal"), Qt::white));
    s->setSaveTooltip(QStringLiteral("Deschide extern"));
    connect(s->m_save, &QToolButton::clicked, s, [s] { s->_openExternal(); });
    // Set after construction, so it replaces the message the constructor may have shown for the
    // empty document.
    if (!read)
        s->m_bar->showError(QStringLiteral("Fișierul nu poate fi citit: ") + path);
    return s;
}

void PdfPreviewScreen::_openExternal()
{
    // Not awaited and not reported: the default application shows its own
    // errors, and the preview stays as it is.
    Desktop::openWithDefault(m_path);
}

void PdfPreviewScreen::enablePrint()
{
    // A second call would otherwise add a second print button.
    if (m_print)
        return;
    m_print = appBarButton(QStringLiteral("printer"), QStringLiteral("Tipărește"), QStringLiteral("pdfPrint"));
    m_print->setIcon(Icons::icon(QStringLiteral("printer"), Qt::white));
    m_appBar->addAction(m_print);
    connect(m_print, &QToolButton::clicked, this, [this] { _printeaza(); });
}

QCoro::Task<void> PdfPreviewScreen::_printeaza()
{
    // The screen may be closed while the job is awaited. The pointer lives in the coroutine and
    // turns null then, so no member is touched after the wait until it has been checked.
    QPointer<PdfPreviewScreen> self(this);
    // Disabled for the length of the job, so a second click cannot start another one meanwhile.
    m_print->setEnabled(false);
    const QString base = fileNameFor(m_stem.isEmpty() ? m_title : m_stem, Clock::now());
    auto job = SystemPrint::printPdf(this, m_bytes, base, m_title, SystemPrint::Pages::AsDocument);
    const SystemPrint::Outcome o = co_await std::move(job);
    if (!self)
        co_return;
    m_print->setEnabled(true);
    using K = SystemPrint::Outcome::Kind;
    // An outcome of any other kind leaves the bar as it is and only enables the button again.
    if (o.kind == K::Failed)
        m_bar->showError(o.detail);
    else if (o.kind == K::Printed)
        m_bar->showSuccess(QStringLiteral("Trimis la imprimanta %1.").arg(o.detail), 3000);
    else if (o.kind == K::SavedToFile)
        m_bar->showSuccess(QStringLiteral("Salvat: ") + o.detail, 3000);
}

// The tooltip and the name read by assistive tools are set together so that they stay the same.
void PdfPreviewScreen::setSaveTooltip(const QString &tip)
{
    m_save->setToolTip(tip);
    m_save->setAccessibleName(tip);
}

bool PdfPreviewScreen::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_view && e->type() == QEvent::Resize) {
        // Pages as wide as a sheet reads comfortably, centred on wide windows.
        const int side = qMax(24, (m_view->width() - 900) / 2);
        // Narrow views stay at 24 through a resize, and skipping the call spares them a needless
        // change of margins.
        if (m_view->documentMargins().left() != side)
            m_view->setDocumentMargins(QMargins(side, 16, side, 16));
    }
    return QWidget::eventFilter(o, e);
}

// Child objects are destroyed after this body has run, so the view lets go of the document while
// both still exist.
PdfPreviewScreen::~PdfPreviewScreen() { m_view->setDocument(nullptr); }

QString PdfPreviewScreen::reportsFolder() { return StandardFolders::documents() + QStringLiteral("/Rapoarte"); }

QString PdfPreviewScreen::fileNameFor(const QString &title, const QDateTime &moment)
{
    const QString base = SafeFileName::part(title, u"_-", true);
    // The stamp runs from year down to second with fixed widths, so files of one title sort by
    // time when sorted by name.
    return base + u'_' + moment.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".pdf");
}

// Gives the path of the saved file, or nothing when the folder or the file could not be written;
// in that case the bar shows the reason and nothing is opened.
QCoro::Task<std::optional<QString>> PdfPreviewScreen::_saveAndOpen()
{
    QString path;
    try {
        const QString folder = this->folder();
        // The folder has to be there before the file is written into it; a failure skips the write
        // and goes to the handler below.
        if (!PrivateFiles::ownFolder(folder)) // the application's own: 0700
            throw std::runtime_error(QStringLiteral("Dosarul %1 nu a putut fi creat.").arg(folder).toStdString());
        const QDateTime now = Clock::now();
        // A stem, when one is set, takes the place of the title in the file name, as it does for
        // printing.
        path = QDir(folder).filePath(fileNameFor(m_stem.isEmpty() ? m_title : m_stem, now));
        writeFile(path, m_bytes);
    } catch (const std::exception &e) {
        m_bar->showError(QStringLiteral("Eroare: ") + QString::fromStdString(e.what()));
        co_return std::nullopt;
    }
    m_bar->showSuccess(QStringLiteral("Salvat: ") + path, 3000);
    // Whether the desktop found an application is not looked at: the file is
    // saved and the bar says where.
    co_await Desktop::openWithDefault(path);
    // After the wait only the local path is used, not the screen, which may have been closed by
    // then.
    co_return path;
}
