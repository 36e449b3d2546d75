/*
 * Takes an update from downloaded bytes to a detached installer script or an opened folder. The
 * steps pass their results on through one shared State, which holds the temporary folder, the
 * `verified` and `unpacked` flags and the offered build number. unpack() needs the first flag,
 * startInstaller() and openForManualInstall() need both, and save() clears both, so new bytes go
 * through the checks again. save() reports failure by throwing, while verify(), unpack() and
 * startInstaller() answer with a reason and none on success.
 */
#include "platform/self_update.h"

#include "platform/desktop.h"
#include "platform/process_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QSettings>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace SelfUpdate {

QString defaultKeyringPath()
{
    return StandardFolders::applicationFolder() + QStringLiteral("/share/velatro3/update-keyring.gpg");
}

QString keyringPath()
{
    // Read from the settings at each call, so a change counts from the next verification. An empty
    // stored value means the default, so setKeyringPath("") goes back to it.
    const QString v = QSettings().value(QLatin1String(keyringSetting)).toString();
    return v.isEmpty() ? defaultKeyringPath() : v;
}

void setKeyringPath(const QString &path) { QSettings().setValue(QLatin1String(keyringSetting), path); }

// Checks only that gpgv and a readable keyring file are present; whether the keyring's content is
// usable shows when gpgv runs.
std::optional<QString> unavailableReason()
{
    if (findSystemExecutable(QStringLiteral("gpgv")).isEmpty())
        return QStringLiteral("Programul de verificare a semnăturii (gpgv) nu este instalat.");
    const QFileInfo k(keyringPath());
    if (!k.isFile() || !k.isReadable())
        return QStringLiteral("Lipsește cheia publică de verificare a actualizărilor (") + k.filePath() + QStringLiteral(").");
    return std::nullopt;
}

QString fileName(int versiuneServer)
{
    return QStringLiteral("velatro3_update_v") + QString::number(versiuneServer) + QStringLiteral(".gpg");
}

} // namespace SelfUpdate

SelfUpdater::SelfUpdater()
    : m_state(std::make_shared<State>())
{
    // QTemporaryDir replaces the XXXXXX with random characters. The folder is deleted with the
    // last owner of the State, which may be a coroutine still running after the updater is gone,
    // unless auto-removal was switched off.
    m_state->dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velatro3-update-XXXXXX"));
    if (m_state->dir->isValid())
        QFile::setPermissions(m_state->dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

SelfUpdater::~SelfUpdater() = default;

QString SelfUpdater::State::workDir() const { return dir->isValid() ? dir->path() : QString(); }
QString SelfUpdater::State::payloadPath() const { return workDir() + QStringLiteral("/payload.tar.gz"); }
QString SelfUpdater::State::stagingPath() const { return workDir() + QStringLiteral("/staging"); }

QString SelfUpdater::workDir() const { return m_state->workDir(); }
QString SelfUpdater::payloadPath() const { return m_state->payloadPath(); }
QString SelfUpdater::stagingPath() const { return m_state->stagingPath(); }

QString SelfUpdater::save(const QByteArray &bytes, int versiuneServer)
{
    if (workDir().isEmpty())
        throw std::runtime_error("Nu s-a putut crea dosarul temporar al actualizării.");
    const QString path = workDir() + u'/' + SelfUpdate::fileName(versiuneServer);
    QFile f(path);
    // The flush is part of the test because write() may only fill a buffer, and a full disk can
    // then show up only here.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw std::runtime_error(QStringLiteral("Nu s-a putut scrie fișierul %1: %2").arg(path, f.errorString()).toStdString());
    // Results for an earlier download must not carry over to these bytes. The build number is kept
    // for startInstaller(), which writes it out for the script.
    m_state->verified = false;
    m_state->unpacked = false;
    m_state->offered = versiuneServer;
    return path;
}

QCoro::Task<std::optional<QString>> SelfUpdater::verify(QString signedPath)
{
    // Only `st` is used past the co_await: the updater may be gone by then.
    const std::shared_ptr<State> st = m_state;
    // Cleared before the first early return, so a failed second attempt cannot leave an earlier
    // success standing.
    st->verified = false;
    if (auto reason = SelfUpdate::unavailableReason())
        co_return reason;
    // With the old output gone, a payload found after gpgv ends comes from this run.
    QFile::remove(st->payloadPath());
    const QString gpgv = findSystemExecutable(QStringLiteral("gpgv"));
    // The "--" ends the options, so signedPath is read as a file name even if it starts with a
    // dash.
    const QStringList args{QStringLiteral("--keyring"), SelfUpdate::keyringPath(), QStringLiteral("--output"),
                           st->payloadPath(),           QStringLiteral("--"),      signedPath};
    const ProcessResult r = co_await ProcessRunner::instance().run(gpgv, args);
    if (!r.started)
        co_return QStringLiteral("Verificarea semnăturii nu a putut porni.");
    // Exit code 0 is not enough by itself: unpack() reads the payload file, so it must exist as
    // well.
    if (r.exitCode != 0 || !QFileInfo(st->payloadPath()).isFile()) {
        QFile::remove(st->payloadPath());
        const QString detail = QString::fromUtf8(r.err).trimmed();
        co_return QStringLiteral("Semnătura actualizării nu este validă.")
            + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail.left(400));
    }
    st->verified = true;
    co_return std::nullopt;
}

// Walks the whole tree and answers with the first entry that breaks a rule. Links are judged by
// where they lead, everything else by its type and mode bits.
std::optional<QString> SelfUpdater::unsafeEntry(const QString &staging)
{
    if (!QFileInfo(staging).isDir())
        return QStringLiteral("dosarul de instalare lipsește");
    // Hidden and System make the iterator report dot files, broken links, FIFOs and sockets, which
    // it would otherwise pass over in silence. Linked folders are not entered, as FollowSymlinks
    // is not set.
    QDirIterator it(staging, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        // lstat describes the link itself; stat would describe its target and the link test below
        // would never match.
        if (lstat(native.constData(), &st) != 0)
            return QStringLiteral("intrare ilizibilă: ") + path;
        const QString rel = QDir(staging).relativeFilePath(path);
        if (S_ISLNK(st.st_mode)) {
            char buf[4096];
            const ssize_t n = readlink(native.constData(), buf, sizeof buf - 1);
            // readlink adds no terminating zero, so the length must come from n. A failed read
            // gives an empty string, which is refused below.
            const QString written = n >= 0 ? QFile::decodeName(QByteArray(buf, n)) : QString();
            // Resolved lexically from the link's folder: it must stay inside.
            const QString resolved = QDir::cleanPath(QFileInfo(path).absolutePath() + u'/' + written);
            const QString inside = QDir::cleanPath(QFileInfo(staging).absoluteFilePath());
            // For a link at staging/a/b, the target "../c" resolves to staging/c and passes, while
            // "../../c" lands beside staging and is refused. The added slashes keep a sibling such
            // as "staging-old" from matching the prefix "staging", and still let a link to staging
            // itself through.
            if (written.isEmpty() || written.startsWith(u'/') || !(resolved + u'/').startsWith(inside + u'/'))
                return QStringLiteral("legătură care iese din pachet: ") + rel;
            // Read as text, a chain of links can still lead out ("x -> .",
            // "y -> x/../.."): followed link by link, it must end inside, on
            // something that exists.
            const QString followed = QFileInfo(path).canonicalFilePath();
            // The root is resolved too: if the temporary folder's own path runs through a link,
            // comparing with the unresolved path would refuse good links.
            const QString root = QFileInfo(staging).canonicalFilePath();
            if (followed.isEmpty() || root.isEmpty() || !(followed + u'/').startsWith(root + u'/'))
                return QStringLiteral("legătură care iese din pachet: ") + rel;
            // A link's own mode bits say nothing about its target, and a target inside the tree is
            // visited as an entry of its own.
            continue;
        }
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            return QStringLiteral("fișier special: ") + rel;
        if (st.st_mode & (S_ISUID | S_ISGID))
            return QStringLiteral("drepturi setuid/setgid: ") + rel;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> SelfUpdater::unpack()
{
    const std::shared_ptr<State> st = m_state;
    if (!st->verified)
        co_return QStringLiteral("Actualizarea nu a fost verificată.");
    const QString tar = findSystemExecutable(QStringLiteral("tar"));
    if (tar.isEmpty())
        co_return QStringLiteral("Programul tar nu este instalat.");
    // Leftovers of an earlier attempt would otherwise mix with the new files.
    QDir(st->stagingPath()).removeRecursively();
    if (!QDir().mkpath(st->stagingPath()))
        co_return QStringLiteral("Nu s-a putut crea dosarul de instalare.");
    // The entries first: none may be absolute or climb out with "..".
    const QStringList listArgs{QStringLiteral("-tzf"), st->payloadPath()};
    const ProcessResult list = co_await ProcessRunner::instance().run(tar, listArgs);
    if (!list.ok())
        co_return QStringLiteral("Arhiva actualizării nu a putut fi citită.");
    // Only a whole ".." component counts: "a/../b" is refused even though it stays inside, while
    // "..a/b" passes. The empty piece after the last newline matches none of the tests.
    for (const QByteArray &line : list.out.split('\n')) {
        const QString entry = QFile::decodeName(line);
        if (entry.startsWith(u'/') || entry == QStringLiteral("..") || entry.startsWith(QStringLiteral("../"))
            || entry.contains(QStringLiteral("/../")) || entry.endsWith(QStringLiteral("/..")))
            co_return QStringLiteral("Arhiva actualizării conține o cale nepermisă: ") + entry.left(200);
    }
    // The extracted files belong to the user running tar, and the umask applies to their modes,
    // instead of the archive's owners and exact rights.
    const QStringList args{QStringLiteral("-xzf"),
                           st->payloadPath(),
                           QStringLiteral("--no-same-owner"),
                           QStringLiteral("--no-same-permissions"),
                           QStringLiteral("-C"),
                           st->stagingPath()};
    const ProcessResult r = co_await ProcessRunner::instance().run(tar, args);
    if (!r.ok()) {
        QDir(st->stagingPath()).removeRecursively();
        co_return QStringLiteral("Arhiva actualizării nu a putut fi despachetată.");
    }
    // The listing gave names only, so link targets, file types and setuid bits can be checked only
    // once the tree is on disk.
    if (auto unsafe = unsafeEntry(st->stagingPath())) {
        QDir(st->stagingPath()).removeRecursively();
        co_return QStringLiteral("Arhiva actualizării conține o intrare nepermisă (") + *unsafe + QStringLiteral(").");
    }
    st->unpacked = true;
    co_return std::nullopt;
}

std::optional<QString> SelfUpdater::startInstaller(const QString &applicationFolder, qint64 pid)
{
    if (!m_state->verified || !m_state->unpacked)
        return QStringLiteral("actualizarea nu a fost verificată");
    // The script comes from the application's own resources, not from the payload.
    QFile asset(QStringLiteral(":/assets/scripts/install_update_linux.sh"));
    if (!asset.open(QIODevice::ReadOnly))
        return QStringLiteral("scriptul de instalare lipsește");
    const QString scriptPath = workDir() + QStringLiteral("/install_update.sh");
    QFile script(scriptPath);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) || script.write(asset.readAll()) < 0)
        return QStringLiteral("scriptul de instalare nu a putut fi scris");
    // Closing writes out what is still buffered, so bash finds the complete script.
    script.close();
    if (!QFile::setPermissions(scriptPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("scriptul de instalare nu a putut fi făcut executabil");
    // The build the payload must state, beside the staging folder.
    QFile expected(workDir() + QStringLiteral("/expected_build"));
    // One line holding the number given to save(): for build 58 the file contains "58" and a
    // newline.
    if (!expected.open(QIODevice::WriteOnly | QIODevice::Truncate) || expected.write(QByteArray::number(m_state->offered) + '\n') < 0)
        return QStringLiteral("versiunea așteptată nu a putut fi scrisă");
    expected.close();
    const QString bash = findSystemExecutable(QStringLiteral("bash"));
    if (bash.isEmpty())
        return QStringLiteral("bash nu este instalat");
    // The script outlives us and removes the folder itself.
    m_state->dir->setAutoRemove(false);
    if (!ProcessRunner::instance().startDetached(bash, {scriptPath, stagingPath(), applicationFolder, QString::number(pid)})) {
        // No script will remove the folder now, so it goes back to being deleted with the State.
        m_state->dir->setAutoRemove(true);
        return QStringLiteral("scriptul de instalare nu a putut porni");
    }
    return std::nullopt;
}

QCoro::Task<bool> SelfUpdater::openForManualInstall()
{
    const std::shared_ptr<State> st = m_state;
    // Refused without a reason, unlike startInstaller(): the caller sees the same false as when
    // opening fails.
    if (!st->verified || !st->unpacked)
        co_return false;
    // The folder must stay for the user to copy from.
    st->dir->setAutoRemove(false);
    co_return co_await Desktop::openWithDefault(st->stagingPath());
}
