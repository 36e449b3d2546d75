/*
 * Shows a PDF held in memory and, on a button, saves it to the reports folder and opens it with
 * the desktop's application. The bytes feed both sides: a buffer over them supplies the viewer,
 * and the save writes them out unchanged, so a document the viewer cannot show can still be saved.
 * Results and failures appear in the message bar above the pages.
 */
#include "widgets/pdf_preview.h"

#include "core/clock.h"

#include "platform/desktop.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/velatro_app_bar.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfView>
#include <QEvent>
#include <QPalette>
#include <QRegularExpression>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Writes the whole file or nothing: a half-written report is worse than none.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and commit() puts it in place of the target. Any step
    // that fails, a short write included, leaves an existing file as it was and ends in an
    // exception that _saveAndOpen() turns into a message.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Fișierul %1 nu a putut fi scris: %2").arg(path, f.errorString()).toStdString());
}
} // namespace

PdfPreviewScreen::PdfPreviewScreen(QByteArray bytes, QString title, QWidget *parent)
    : QWidget(parent)
    , m_bytes(std::move(bytes))
    , m_title(std::move(title))
    , m_buffer(new QBuffer(this))
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("pdfPreviewScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#pdfPreviewScreen { background: #F0F2F5; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new VelatroAppBar(m_title);
    m_save = appBarButton(QStringLiteral("download"), QStringLiteral("Salvează și deschide"),
                          QStringLiteral("pdfSaveOpen"));
    m_save->setIcon(Icons::icon(QStringLiteral("save"), Qt::white));
    bar->addAction(m_save);
    outer->addWidget(bar);

    auto *body = new QWidget;
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(16, 8, 16, 0);
    bl->setSpacing(8);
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
    // Page margins depend on the width of the view, so its resize events are watched in
    // eventFilter().
    m_view->installEventFilter(this);
    outer->addWidget(body, 1);

    // The document reads from a buffer over the bytes, which live as long as
    // the screen.
    m_buffer->setData(m_bytes);
    // The buffer has to be open for reading before the document loads from it.
    m_buffer->open(QIODevice::ReadOnly);
    m_document->load(m_buffer);
    m_view->setDocument(m_document);
    if (m_document->status() == QPdfDocument::Status::Error)
        m_bar->showError(QStringLiteral("Documentul nu poate fi afișat."));

    connect(m_save, &QToolButton::clicked, this, [this] { _saveAndOpen(); });
}

void PdfPreviewScreen::setSaveTooltip(const QString &tip)
{
    m_save->setToolTip(tip);
    m_save->setAccessibleName(tip);
}

// Keeps the pages at most about 900 pixels wide by growing the side margins. A view 1500 wide gets
// (1500 - 900) / 2 = 300 on each side; one 920 wide would get 10 and is held at 24.
bool PdfPreviewScreen::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_view && e->type() == QEvent::Resize) {
        // Pages as wide as a sheet reads comfortably, centred on wide windows.
        const int side = qMax(24, (m_view->width() - 900) / 2);
        // Margins are set just when they change, so a resize that leaves them alone causes no new
        // layout.
        if (m_view->documentMargins().left() != side)
            m_view->setDocumentMargins(QMargins(side, 16, side, 16));
    }
    return QWidget::eventFilter(o, e);
}

PdfPreviewScreen::~PdfPreviewScreen()
{
    // The view lets go of the document while both still exist; the child cleanup that follows
    // would otherwise delete one under the other.
    m_view->setDocument(nullptr);
}

QString PdfPreviewScreen::reportsFolder() { return StandardFolders::documents() + QStringLiteral("/Rapoarte"); }

// Each run of characters outside A-Z, a-z, 0-9, "_" and "-" becomes one underscore, Romanian
// letters included. "Note, IX A" saved on 1 October 2026 at 08:05:09 gives
// "Note_IX_A_20261001_080509.pdf".
QString PdfPreviewScreen::fileNameFor(const QString &title, const QDateTime &moment)
{
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_-]+"));
    QString base = title;
    base.replace(other, QStringLiteral("_"));
    return base + u'_' + moment.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".pdf");
}

// Gives the path of the saved file, or nothing when the folder or the file could not be written.
// No member is read after the wait for the desktop.
QCoro::Task<std::optional<QString>> PdfPreviewScreen::_saveAndOpen()
{
    QString path;
    try {
        const QString folder = reportsFolder();
        // mkpath() also succeeds when the folder is already there.
        if (!QDir().mkpath(folder))
            throw std::runtime_error(QStringLiteral("Dosarul %1 nu a putut fi creat.").arg(folder).toStdString());
        const QDateTime now = Clock::now();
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
    co_return path;
}
