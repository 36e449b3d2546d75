#include "documents/server_document_file.h"

#include "core/text/safe_file_name.h"
#include "platform/desktop.h"
#include "platform/private_files.h"

namespace ServerDocument {

QCoro::Task<Saved> saveAndOpen(QString name, QByteArray bytes)
{
    QString error;
    const std::optional<QString> path = PrivateFiles::write(SafeFileName::baseName(name), bytes, &error);
    if (!path)
        throw std::runtime_error(error.toStdString());
    Saved saved;
    saved.path = *path;
    saved.size = bytes.size();
    const Desktop::OpenOutcome opened = co_await Desktop::openWithDefaultOutcome(*path);
    saved.opened = opened.ok;
    saved.openError = opened.error;
    co_return saved;
}

qint64 kilobytes(qint64 bytes)
{
    return (bytes + 512) / 1024;
}

} // namespace ServerDocument
