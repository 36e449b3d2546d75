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
// folder and our process id; it waits for us to end (and gives up if we do
// not), checks that the payload states the build that was offered, copies it
// into a folder beside the application folder and swaps the two by rename,
// then starts the new build.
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
    // `versiuneServer` is the build offered: the installer refuses a payload
    // that states another one.
    QString save(const QByteArray &bytes, int versiuneServer);
    // None when the signature holds (the content is then at payloadPath());
    // otherwise the reason.
    QCoro::Task<std::optional<QString>> verify(QString signedPath);
    // Unpacks the verified content into the staging folder; none or the
    // reason. Refused (and nothing kept): absolute or ".." entries, links
    // that lead out of the staging folder, device files, FIFOs, sockets and
    // setuid/setgid bits.
    QCoro::Task<std::optional<QString>> unpack();
    // Writes the installer script and starts it detached; none or the reason.
    std::optional<QString> startInstaller(const QString &applicationFolder, qint64 pid);
    // Shows the verified, unpacked build in the file manager for a manual install.
    QCoro::Task<bool> openForManualInstall();

    QString payloadPath() const;
    QString stagingPath() const;
    bool verified() const { return m_state->verified; }

    // Why the unpacked tree at `staging` may not be installed, or none.
    static std::optional<QString> unsafeEntry(const QString &staging);

private:
    // What the coroutines touch after gpgv or tar end. They hold it
    // themselves, so deleting the updater meanwhile is harmless.
    struct State {
        std::unique_ptr<QTemporaryDir> dir;
        bool verified = false;
        bool unpacked = false;
        int offered = 0;
        QString workDir() const;
        QString payloadPath() const;
        QString stagingPath() const;
    };
    std::shared_ptr<State> m_state;
};
