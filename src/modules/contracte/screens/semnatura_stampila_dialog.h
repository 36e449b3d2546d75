#pragma once
// "Semnătură & Ștampilă": the subscriber's signature and stamp images on the
// contracts back end, which the previews draw on documents. Both are fetched
// when the dialog opens; each tile adds, replaces or (after a question)
// deletes its image. Outcomes that succeed go to the module home's message
// bar (the dialog stays open); refusals show in the dialog itself.
#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QCoroTask>
#include <optional>

class MessageBar;
class QStackedWidget;
class QVBoxLayout;

namespace Contracte {

class ContracteAdminService;

class SemnaturaStampilaDialog : public QDialog {
    Q_OBJECT
public:
    enum class Imagine { Semnatura, Stampila };
    static inline const QString imageFilter = QStringLiteral("Imagini (*.png *.jpg *.jpeg *.gif *.bmp *.webp)");

    // `homeBar`: where the successes show (may be null).
    SemnaturaStampilaDialog(ContracteAdminService &admin, MessageBar *homeBar, QWidget *parent = nullptr);
    // Opens it without blocking, deleted when it closes.
    static SemnaturaStampilaDialog *arata(ContracteAdminService &admin, MessageBar *homeBar, QWidget *parent);

    bool seIncarca() const { return m_loading; }
    const std::optional<QByteArray> &imagine(Imagine i) const
    {
        return i == Imagine::Semnatura ? m_semnatura : m_stampila;
    }

    QCoro::Task<void> incarca();
    QCoro::Task<void> incarcaImagine(Imagine i);
    QCoro::Task<void> stergeImagine(Imagine i);

private:
    void rebuild();
    // Uploads `bytes` as image `i`, or deletes it when there are none, the
    // tiles waiting meanwhile: a success shows `done` on the home bar, a
    // failure stays in the dialog.
    QCoro::Task<void> trimite(Imagine i, std::optional<QByteArray> bytes, QString done);
    QWidget *tile(Imagine i);
    std::optional<QByteArray> &slot(Imagine i) { return i == Imagine::Semnatura ? m_semnatura : m_stampila; }
    ContracteAdminService &m_admin;
    QPointer<MessageBar> m_homeBar;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QWidget *m_loaded;
    QVBoxLayout *m_tiles;
    bool m_loading = true;
    bool m_busy = false;
    std::optional<QByteArray> m_semnatura, m_stampila;
};

} // namespace Contracte
