// The supplement's last step, beside the screens because it reports on the
// calling screen's message bar: build, write into Downloads (or the
// documents folder), open with the default application and, when the
// opener fails, say why.
#include "modules/certificate/cert_supliment_pdf_service.h"

#include "platform/desktop.h"
#include "ui/widgets/message_bar.h"

#include <QDir>
#include <QWidget>

QCoro::Task<void> CertLingvisticSuplimentService::genereazaSiPreview(std::optional<json::object> grila, json::object certificat,
                                                                     json::array competente, QPointer<QWidget> ecran, bool upper)
{
    auto build = genereaza(std::move(grila), certificat, std::move(competente), upper);
    const QByteArray bytes = co_await std::move(build);
    const QString folder = _folderTemporar(StandardFolders::downloads(), StandardFolders::documents());
    const QString path = scrie(bytes, certificat, folder);
    if (!ecran)
        co_return;
    auto open = Desktop::openWithDefaultOutcome(path);
    const Desktop::OpenOutcome outcome = co_await std::move(open);
    if (outcome.ok || !ecran)
        co_return;
    QString motiv = outcome.error.trimmed();
    if (motiv.isEmpty())
        motiv = QStringLiteral("aplicația implicită s-a încheiat cu codul %1 pentru %2").arg(outcome.exitCode).arg(QDir::toNativeSeparators(path));
    const QString mesaj = QStringLiteral("Nu s-a putut deschide PDF: ") + motiv;
    MessageBar *bar = ecran->findChild<MessageBar *>();
    if (!bar) {
        bar = new MessageBar(ecran);
        bar->setObjectName(QStringLiteral("suplimentBar"));
    }
    bar->show(MessageBar::Level::Info, mesaj, 6000);
}
