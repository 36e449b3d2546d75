#pragma once
// The only screen while the server demands an update: the installed and the
// offered build, the download, the signature check and the installation.
#include <QWidget>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

class AppContext;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class SelfUpdater;

class UpdateScreen : public QWidget {
    Q_OBJECT
public:
    UpdateScreen(AppContext &ctx, int versiuneServer, const QString &mesaj, QWidget *parent = nullptr);
    ~UpdateScreen() override;

    bool downloading() const { return m_downloading; }
    double progress() const { return m_progress; }
    std::optional<QString> error() const { return m_error; }
    QString statusText() const;
    // The path of the downloaded file of the last attempt ("" when none).
    QString downloadedPath() const { return m_downloaded; }

    // How the application ends once the installer runs; tests replace it.
    static void setQuitHook(std::function<void()> hook);

private:
    void render();
    QCoro::Task<void> _downloadUpdate();
    QCoro::Task<void> _install();

    AppContext &m_ctx;
    int m_versiuneServer;
    QString m_mesaj;
    bool m_downloading = false;
    double m_progress = 0;
    std::optional<QString> m_error;
    QString m_status;
    QString m_downloaded;
    std::optional<QString> m_unverifiable;
    std::unique_ptr<SelfUpdater> m_updater;

    QFrame *m_errorBox;
    QLabel *m_errorText;
    QLabel *m_unverifiableText;
    QProgressBar *m_bar;
    QLabel *m_statusLabel;
    QPushButton *m_button;
    QPushButton *m_exit;
    QWidget *m_card;
};
