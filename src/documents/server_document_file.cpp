/*
 * Chooses a folder, writes the bytes there through PrivateFiles, then passes the path to the
 * desktop's opener. Having no folder or failing to write throws, while a failed opening is only
 * reported in Saved, because the file is already on disk by then.
 */
#include "documents/server_document_file.h"

#include "core/text/safe_file_name.h"
#include "platform/desktop.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>

namespace ServerDocument {

QString folder()
{
    // The user's general folders keep their own rights; only the file is closed.
    for (const QString &f : {StandardFolders::downloads(), StandardFolders::documents()}) {
        if (!f.isEmpty() && QDir().mkpath(f) && QFileInfo(f).isDir() && QFileInfo(f).isWritable())
            return f;
    }
    return PrivateFiles::folder().value_or(QString());
}

QCoro::Task<Saved> saveAndOpen(QString name, QByteArray bytes, QString into)
{
    // A given `into` skips folder()'s writability test, so an unwritable one first fails at
    // writeFile.
    const QString dir = into.isEmpty() ? folder() : into;
    if (dir.isEmpty() || !QDir().mkpath(dir))
        throw std::runtime_error("Documentul nu a putut fi salvat: nu există un dosar pentru el.");
    const QString path = QDir(dir).filePath(SafeFileName::baseName(name));
    QString reason;
    if (!PrivateFiles::writeFile(path, bytes, &reason))
        throw std::runtime_error(
            QStringLiteral("Fișierul %1 nu a putut fi scris: %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
    Saved saved;
    saved.path = path;
    saved.size = bytes.size();
    const Desktop::OpenOutcome opened = co_await Desktop::openWithDefaultOutcome(path);
    saved.opened = opened.ok;
    saved.openError = opened.error;
    co_return saved;
}

// Adding half a kilobyte before the whole division rounds: 1535 gives 1, 1536 gives 2, 511 gives
// 0.
qint64 kilobytes(qint64 bytes) { return (bytes + 512) / 1024; }

} // namespace ServerDocument
