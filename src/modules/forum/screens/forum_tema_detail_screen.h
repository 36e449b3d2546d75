#pragma once
// One forum topic: the topic with its author's files, every other
// contribution grouped by author, the reply bar (text and one file), and the
// moderation of Part of the thread: pin, lock, edit, participants, the topic
// upload, editing one's own reply and deleting one's own file.
#include "core/net/latest_request.h"
#include "modules/forum/forum_api_service.h"
#include "modules/forum/forum_thread.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class StatusView;
class VelatroAppBar;
namespace Forum {
class ImageCache;
}

class ForumTemaDetailScreen : public QWidget {
    Q_OBJECT
public:
    ForumTemaDetailScreen(AppContext &ctx, qint64 idTema, bool esteElev, QWidget *parent = nullptr);

    qint64 idTema() const { return m_idTema; }
    bool esteElev() const { return m_esteElev; }
    bool isLoading() const { return m_loading; }
    bool isSending() const { return m_sending; }
    const std::optional<ForumTemaDetaliu> &detaliu() const { return m_detaliu; }
    const std::optional<QString> &pickedFile() const { return m_picked; }
    // The reply whose text went out while its file did not: a retry sends the file to it.
    std::optional<qint64> pendingReply() const { return m_pendingReply; }
    MessageBar *messageBar() const { return m_bar; }
    QMenu *moderationMenu() const { return m_menu; }

    void _load() { loadTask(); }
    void _pickFile();
    void _postRaspuns() { postTask(); }
    void _deschideFisier(const ForumFisier &f) { openTask(f); }
    void _moderare(const QString &value);
    void _editareTema() { editTemaTask(); }
    void _showParticipanti();
    void _uploadFisierLaTema() { uploadTemaTask(); }
    void _editareRaspuns(const ForumRaspuns &r) { editRaspunsTask(r); }
    void _stergeFisier(const ForumFisier &f) { stergeTask(f); }
    // The session's CNP (none without a session).
    std::optional<QString> _myCnp() const;

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> reloadAwaited();
    QCoro::Task<void> postTask();
    QCoro::Task<void> openTask(ForumFisier f);
    QCoro::Task<void> controlTask(QString actiune);
    QCoro::Task<void> editTemaTask();
    QCoro::Task<void> uploadTemaTask();
    QCoro::Task<void> editRaspunsTask(ForumRaspuns r);
    QCoro::Task<void> stergeTask(ForumFisier f);
    void _buildContent();
    QWidget *_buildGrupCard(const Forum::GrupAutor &g, const std::optional<QString> &cnp);
    QWidget *_buildFisierTile(const ForumFisier &f, const std::optional<QString> &cnp);
    void rebuildMenu();
    void setSending(bool sending);
    void refreshReplyBar();
    bool eventFilter(QObject *o, QEvent *e) override;

    AppContext &m_ctx;
    qint64 m_idTema;
    bool m_esteElev;
    bool m_loading = true;
    bool m_sending = false;
    std::optional<ForumTemaDetaliu> m_detaliu;
    std::optional<QString> m_picked;
    std::optional<qint64> m_pendingReply;
    RequestGeneration m_loads;
    Forum::ImageCache *m_images;
    VelatroAppBar *m_appBar;
    QToolButton *m_menuButton;
    QMenu *m_menu;
    MessageBar *m_bar;
    StatusView *m_status;
    QScrollArea *m_scroll;
    QWidget *m_contentHolder = nullptr;
    QWidget *m_replyBar;
    QWidget *m_fileChip;
    QLabel *m_fileChipIcon;
    QLabel *m_fileChipName;
    QToolButton *m_attach;
    QPlainTextEdit *m_reply;
    QToolButton *m_send;
    QPushButton *m_uploadTema = nullptr;
};
