#pragma once
// Installing a new build of the application on Linux.
//
// The update channel delivers one OpenPGP-signed file (a signed message, not
// a detached signature) whose content is a gzip tar of the application
// folder. Nothing of it is unpacked, opened or run unless `gpgv` accepts its
// signature against the update keyring, a setting that defaults to a file
// under the application folder. Everything happens in a fresh private
// temporary folder (mode 0700); commands get argument lists.
//
// Order: save -> verify (gpgv writes the signed content out only when the
// signature holds) -> unpack (tar into a staging folder) -> the installer
// script is started detached with the staging folder, the application
// folder and our process id; it waits for us to end, copies the new files
// over the application folder and starts the new build.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QCoroTask>
#include <memory>
#include <optional>

namespace SelfUpdate {
inline constexpr const char *keyringSetting = "update/keyring";
// The keyring that update signatures must verify against.
QString keyringPath();
QString defaultKeyringPath();
void setKeyringPath(const QString &path);
// Why an update cannot be verified on this computer, or nothing when it can.
std::optional<QString> unavailableReason();
// "velatro3_update_v58.gpg"
QString fileName(int versiuneServer);
} // namespace SelfUpdate

class SelfUpdater {
public:
    SelfUpdater();
    ~SelfUpdater();

    // The private working folder; empty when it could not be made.
    QString workDir() const;
    // Writes the downloaded bytes; the path, or throws std::runtime_error.
    QString save(const QByteArray &bytes, int versiuneServer);
    // None when the signature holds (the content is then at payloadPath());
    // otherwise the reason.
    QCoro::Task<std::optional<QString>> verify(QString signedPath);
    // Unpacks the verified content into the staging folder; none or the reason.
    QCoro::Task<std::optional<QString>> unpack();
    // Writes the installer script and starts it detached; none or the reason.
    std::optional<QString> startInstaller(const QString &applicationFolder, qint64 pid);
    // Shows the verified, unpacked build in the file manager for a manual install.
    QCoro::Task<bool> openForManualInstall();

    QString payloadPath() const;
    QString stagingPath() const;
    bool verified() const { return m_verified; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_verified = false;
    bool m_unpacked = false;
};
