/*
 * Carries a stored file through one round of editing on the local disk. writeTempFile makes the
 * copy and gives its path, which ties the other steps together: opening, comparing lastModified,
 * readBytes and cleanup. The class keeps no state of its own between calls. cleanupOldCopies
 * sweeps up what earlier runs left behind, knowing the copies by the prefix that copyName gives
 * them.
 */
#include "modules/contracte/contracte_word_editor.h"

#include "documents/word_editor.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/platform_paths.h"
#include "platform/private_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace Contracte {

QString WordEditor::folder() { return PlatformPaths::documentsDir() + QStringLiteral("/contracte_admin_edit"); }

QString WordEditor::copyExtension(const QString &fileName)
{
    static const QStringList allowed{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("odt"),
                                     QStringLiteral("rtf"), QStringLiteral("pdf"),  QStringLiteral("xls"),
                                     QStringLiteral("xlsx"), QStringLiteral("txt")};
    const QString ext = extensionOf(fileName);
    return allowed.contains(ext) ? ext : QStringLiteral("docx");
}

QString WordEditor::copyName(qint64 id, const QString &fileName, qint64 ms)
{
    // Id 7 with "Act.PDF" at 1000 ms gives "contracte_edit_7_1000.pdf". The prefix must stay the
    // same as the one cleanupOldCopies looks for, or old copies are no longer found.
    return QStringLiteral("contracte_edit_%1_%2.%3").arg(id).arg(ms).arg(copyExtension(fileName));
}

QCoro::Task<QString> WordEditor::writeTempFile(qint64 id, QString fileName, QByteArray bytes)
{
    const QString dir = folder();
    QString why;
    // The copies hold personal data: a folder of the user's alone.
    if (!PrivateFiles::ownFolder(dir, &why))
        throw std::runtime_error(why.toStdString());
    const QString path = dir + u'/' + copyName(id, fileName, QDateTime::currentMSecsSinceEpoch());
    if (!PrivateFiles::writeFile(path, bytes, &why))
        throw std::runtime_error(QStringLiteral("Nu se poate scrie copia de editare: %1").arg(why).toStdString());
    co_return path;
}

bool WordEditor::wordInstalled() { return false; }

QCoro::Task<bool> WordEditor::openInWord(QString)
{
    co_return false;
}

bool WordEditor::libreOfficeInstalled() { return ::WordEditor::libreOfficeInstalled(); }

QCoro::Task<bool> WordEditor::openInLibreOffice(QString path)
{
    auto task = ::WordEditor::openInLibreOffice(path);
    co_return co_await std::move(task);
}

QCoro::Task<void> WordEditor::openAppStoreForWord()
{
    co_return;
}

qint64 WordEditor::lastModified(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return 0;
    return fi.lastModified().toMSecsSinceEpoch();
}

std::optional<QByteArray> WordEditor::readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty array, not none; none means the file could not be opened.
    return f.readAll();
}

void WordEditor::cleanup(const QString &path) { QFile::remove(path); }

int WordEditor::cleanupOldCopies()
{
    const QDir d(folder());
    if (!d.exists())
        return 0;
    int removed = 0;
    const QDateTime start = ::WordEditor::runStart();
    for (const QFileInfo &fi : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        if (fi.isSymLink() || !fi.isFile() || !fi.fileName().startsWith(QLatin1String("contracte_edit_")))
            continue;
        // A copy changed since this run began may still be open for editing, so it is kept; both
        // times are compared in UTC.
        if (fi.lastModified().toUTC() >= start)
            continue;
        // A file that cannot be removed is not counted and does not stop the sweep.
        if (QFile::remove(fi.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace Contracte
