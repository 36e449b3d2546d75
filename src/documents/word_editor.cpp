#include "documents/word_editor.h"

#include "platform/desktop.h"
#include "platform/private_files.h"
#include "platform/process_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <stdexcept>

namespace {
const QString kFolder = QStringLiteral("velatro3_scim_temp");
QString g_override;
// Captured when the library is loaded, i.e. at the start of the run.
const QDateTime g_runStart = QDateTime::currentDateTimeUtc();

bool makePrivate(const QString &dir)
{
    return QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool writable(const QString &dir)
{
    QFile probe(dir + QStringLiteral("/.write_test_") + QString::number(QDateTime::currentMSecsSinceEpoch()));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    const bool ok = probe.write("ok") == 2;
    probe.close();
    probe.remove();
    return ok;
}

// Removes the plain files (never links) of `dir` that `ours` claims and
// that are older than this run's start.
template<typename Pred>
int removeOlderThanRun(const QString &dir, Pred ours)
{
    const QDir d(dir);
    if (!d.exists())
        return 0;
    int removed = 0;
    for (const QFileInfo &fi : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        if (fi.isSymLink() || !fi.isFile() || !ours(fi.fileName()))
            continue;
        if (fi.lastModified().toUTC() >= g_runStart)
            continue;
        if (QFile::remove(fi.absoluteFilePath()))
            ++removed;
    }
    return removed;
}
} // namespace

void WordEditor::setTempDirOverride(const QString &dir) { g_override = dir; }

QString WordEditor::getTempDir()
{
    if (!g_override.isEmpty()) {
        QDir().mkpath(g_override);
        return g_override;
    }
    // The user's own cache folder, private to the user: a folder beside the
    // application may be shared by every account of the computer.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty()) {
        const QString dir = cache + u'/' + kFolder;
        if (QDir().mkpath(dir) && makePrivate(dir) && writable(dir))
            return dir;
    }
    const QString inDocs = StandardFolders::inHome(QStringLiteral("Documents")) + u'/' + kFolder;
    if (!QDir().mkpath(inDocs) || !makePrivate(inDocs))
        throw std::runtime_error("Nu se poate crea dosarul temporar pentru documente.");
    return inDocs;
}

QString WordEditor::sanitize(const QString &name)
{
    static const QRegularExpression reserved(QStringLiteral("[\\\\/:*?\"<>|]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString s = name;
    s.replace(reserved, QStringLiteral("_"));
    s.replace(blanks, QStringLiteral("_"));
    return s;
}

QString WordEditor::writeTempFile(qint64 id, const QString &name, const QByteArray &bytes)
{
    const QString dir = getTempDir();
    // The whole server name goes through the character rule, folders and
    // all; what comes out must still be one plain file in the folder.
    const QString fileName = sanitize(name) + QStringLiteral("_t") + QString::number(id) + u'_'
                             + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".docx");
    const QString path = dir + u'/' + fileName;
    const QFileInfo placed(path);
    if (fileName.contains(QChar(0)) || placed.fileName() != fileName
        || QDir(placed.absolutePath()).canonicalPath() != QDir(dir).canonicalPath())
        throw std::runtime_error("Numele documentului primit de la server nu este valid.");
    QFile f(path);
    // Created new and readable by the user alone; never through an existing name.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)
        || f.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("Nu se poate scrie fișierul %1.").arg(path).toStdString());
    return path;
}

// There is no Microsoft Word for this desktop; the order is kept so a
// platform that has it slots in first.
bool WordEditor::wordInstalled() { return false; }

static QString libreOfficeBinary()
{
    return findSystemExecutable(QStringList{QStringLiteral("libreoffice"), QStringLiteral("soffice")});
}

bool WordEditor::libreOfficeInstalled() { return !libreOfficeBinary().isEmpty(); }

QCoro::Task<bool> WordEditor::openInWord(QString) { co_return false; }

QCoro::Task<bool> WordEditor::openInLibreOffice(QString path)
{
    const QString bin = libreOfficeBinary();
    if (bin.isEmpty())
        co_return false;
    // LibreOffice keeps running with the document; started detached, a
    // successful start is the success.
    co_return ProcessRunner::instance().startDetached(bin, QStringList{path});
}

QCoro::Task<bool> WordEditor::openWithDefault(QString path) { co_return co_await Desktop::openWithDefault(path); }

QCoro::Task<std::optional<QString>> WordEditor::openBest(QString path)
{
    // Every co_await is a statement of its own: GCC 12 leaks a coroutine
    // frame for a co_await inside &&, || or ?:.
    if (wordInstalled()) {
        const bool opened = co_await openInWord(path);
        if (opened)
            co_return QStringLiteral("Microsoft Word");
    }
    if (libreOfficeInstalled()) {
        const bool opened = co_await openInLibreOffice(path);
        if (opened)
            co_return QStringLiteral("LibreOffice");
    }
    const bool opened = co_await openWithDefault(path);
    if (opened)
        co_return QStringLiteral("aplicația implicită");
    co_return std::nullopt;
}

int WordEditor::cleanupOldDocxFiles()
{
    QString dir;
    try {
        dir = getTempDir();
    } catch (...) {
        return 0;
    }
    return removeOlderThanRun(dir, [](const QString &name) { return name.toLower().endsWith(QStringLiteral(".docx")); });
}

QString WordEditor::copyExtension(const QString &fileName)
{
    static const QStringList allowed{QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("odt"),
                                     QStringLiteral("rtf"),  QStringLiteral("pdf"),  QStringLiteral("xls"),
                                     QStringLiteral("xlsx"), QStringLiteral("txt")};
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    return allowed.contains(ext) ? ext : QStringLiteral("docx");
}

QString WordEditor::copyName(const Copies &copies, qint64 id, const QString &fileName, qint64 ms)
{
    return QStringLiteral("%1%2_%3.%4").arg(copies.prefix).arg(id).arg(ms).arg(copyExtension(fileName));
}

QString WordEditor::writeCopy(const Copies &copies, qint64 id, const QString &fileName, const QByteArray &bytes)
{
    QString why;
    // The copies hold personal data: a folder of the user's alone.
    if (!PrivateFiles::ownFolder(copies.folder, &why))
        throw std::runtime_error(why.toStdString());
    const QString path = copies.folder + u'/' + copyName(copies, id, fileName, QDateTime::currentMSecsSinceEpoch());
    if (!PrivateFiles::writeFile(path, bytes, &why))
        throw std::runtime_error(QStringLiteral("Nu se poate scrie copia de editare: %1").arg(why).toStdString());
    return path;
}

int WordEditor::cleanupOldCopies(const Copies &copies)
{
    return removeOlderThanRun(copies.folder, [&](const QString &name) { return name.startsWith(copies.prefix); });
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
    return f.readAll();
}

void WordEditor::cleanup(const QString &path) { QFile::remove(path); }
