#include "platform/self_update.h"

#include "platform/desktop.h"
#include "platform/process_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

namespace SelfUpdate {

QString defaultKeyringPath()
{
    return StandardFolders::applicationFolder() + QStringLiteral("/share/velatro3/update-keyring.gpg");
}

QString keyringPath()
{
    const QString v = QSettings().value(QLatin1String(keyringSetting)).toString();
    return v.isEmpty() ? defaultKeyringPath() : v;
}

void setKeyringPath(const QString &path) { QSettings().setValue(QLatin1String(keyringSetting), path); }

std::optional<QString> unavailableReason()
{
    if (findSystemExecutable(QStringLiteral("gpgv")).isEmpty())
        return QStringLiteral("Programul de verificare a semnăturii (gpgv) nu este instalat.");
    const QFileInfo k(keyringPath());
    if (!k.isFile() || !k.isReadable())
        return QStringLiteral("Lipsește cheia publică de verificare a actualizărilor (") + k.filePath() +
               QStringLiteral(").");
    return std::nullopt;
}

QString fileName(int versiuneServer)
{
    return QStringLiteral("velatro3_update_v") + QString::number(versiuneServer) + QStringLiteral(".gpg");
}

} // namespace SelfUpdate

SelfUpdater::SelfUpdater()
    : m_dir(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velatro3-update-XXXXXX")))
{
    if (m_dir->isValid())
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

SelfUpdater::~SelfUpdater() = default;

QString SelfUpdater::workDir() const { return m_dir->isValid() ? m_dir->path() : QString(); }
QString SelfUpdater::payloadPath() const { return workDir() + QStringLiteral("/payload.tar.gz"); }
QString SelfUpdater::stagingPath() const { return workDir() + QStringLiteral("/staging"); }

QString SelfUpdater::save(const QByteArray &bytes, int versiuneServer)
{
    if (workDir().isEmpty())
        throw std::runtime_error("Nu s-a putut crea dosarul temporar al actualizării.");
    const QString path = workDir() + u'/' + SelfUpdate::fileName(versiuneServer);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw std::runtime_error(QStringLiteral("Nu s-a putut scrie fișierul %1: %2").arg(path, f.errorString()).toStdString());
    m_verified = false;
    m_unpacked = false;
    return path;
}

QCoro::Task<std::optional<QString>> SelfUpdater::verify(QString signedPath)
{
    m_verified = false;
    if (auto reason = SelfUpdate::unavailableReason())
        co_return reason;
    QFile::remove(payloadPath());
    const QString gpgv = findSystemExecutable(QStringLiteral("gpgv"));
    const QStringList args{QStringLiteral("--keyring"), SelfUpdate::keyringPath(), QStringLiteral("--output"),
                           payloadPath(), QStringLiteral("--"), signedPath};
    const ProcessResult r = co_await ProcessRunner::instance().run(gpgv, args);
    if (!r.started)
        co_return QStringLiteral("Verificarea semnăturii nu a putut porni.");
    if (r.exitCode != 0 || !QFileInfo(payloadPath()).isFile()) {
        QFile::remove(payloadPath());
        const QString detail = QString::fromUtf8(r.err).trimmed();
        co_return QStringLiteral("Semnătura actualizării nu este validă.") +
            (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail.left(400));
    }
    m_verified = true;
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SelfUpdater::unpack()
{
    if (!m_verified)
        co_return QStringLiteral("Actualizarea nu a fost verificată.");
    const QString tar = findSystemExecutable(QStringLiteral("tar"));
    if (tar.isEmpty())
        co_return QStringLiteral("Programul tar nu este instalat.");
    QDir(stagingPath()).removeRecursively();
    if (!QDir().mkpath(stagingPath()))
        co_return QStringLiteral("Nu s-a putut crea dosarul de instalare.");
    const QStringList args{QStringLiteral("-xzf"), payloadPath(), QStringLiteral("--no-same-owner"),
                           QStringLiteral("-C"), stagingPath()};
    const ProcessResult r = co_await ProcessRunner::instance().run(tar, args);
    if (!r.ok())
        co_return QStringLiteral("Arhiva actualizării nu a putut fi despachetată.");
    m_unpacked = true;
    co_return std::nullopt;
}

std::optional<QString> SelfUpdater::startInstaller(const QString &applicationFolder, qint64 pid)
{
    if (!m_verified || !m_unpacked)
        return QStringLiteral("actualizarea nu a fost verificată");
    QFile asset(QStringLiteral(":/assets/scripts/install_update_linux.sh"));
    if (!asset.open(QIODevice::ReadOnly))
        return QStringLiteral("scriptul de instalare lipsește");
    const QString scriptPath = workDir() + QStringLiteral("/install_update.sh");
    QFile script(scriptPath);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) || script.write(asset.readAll()) < 0)
        return QStringLiteral("scriptul de instalare nu a putut fi scris");
    script.close();
    if (!QFile::setPermissions(scriptPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("scriptul de instalare nu a putut fi făcut executabil");
    const QString bash = findSystemExecutable(QStringLiteral("bash"));
    if (bash.isEmpty())
        return QStringLiteral("bash nu este instalat");
    // The script outlives us and removes the folder itself.
    m_dir->setAutoRemove(false);
    if (!ProcessRunner::instance().startDetached(
            bash, {scriptPath, stagingPath(), applicationFolder, QString::number(pid)})) {
        m_dir->setAutoRemove(true);
        return QStringLiteral("scriptul de instalare nu a putut porni");
    }
    return std::nullopt;
}

QCoro::Task<bool> SelfUpdater::openForManualInstall()
{
    if (!m_verified || !m_unpacked)
        co_return false;
    // The folder must stay for the user to copy from.
    m_dir->setAutoRemove(false);
    co_return co_await Desktop::openWithDefault(stagingPath());
}
