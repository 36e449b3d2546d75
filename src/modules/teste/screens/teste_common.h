#pragma once
// What the screens of the tests module share: the tests and satisfaction
// services of the signed-in teacher (none without a session, so nothing is
// sent), how a discipline or chapter map of the bank reads, the small
// one-button dialogs of the library, and moving between the module's pages.
#include "core/json/json_read.h"
#include "modules/teste/chestionare_api_service.h"
#include "modules/teste/satisfactie_api_service.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class AppContext;
class QDialog;
class QWidget;

namespace Teste {

// chestionareApiProvider / satisfactieApiProvider: null without a session.
std::shared_ptr<const ChestionareApiService> chestionare(AppContext &ctx);
std::shared_ptr<const SatisfactieApiService> satisfactie(AppContext &ctx);

// A discipline's or chapter's `id`: the integer, or its text read as one; 0 otherwise.
qint64 idOf(const json::object &m);
// Its `denumire`, "" when missing.
QString denumireOf(const json::object &m);

// The pages pushed on top of the teacher's home.
inline const QString keyWorkspace = QStringLiteral("chestionare");
inline const QString keyDiscipline = QStringLiteral("teste_discipline");
inline const QString keyEditor = QStringLiteral("chestionar_detaliu");
// The launch form, its questionnaire picker and a launch's results.
inline const QString keyLansareNoua = QStringLiteral("lansare_noua");
inline const QString keyAlegeChestionar = QStringLiteral("lansare_alege_chestionar");
inline const QString keyRezultate = QStringLiteral("lansare_rezultate");
// A PDF already written to disk (extras `path`, `title`), with "Deschide extern".
inline const QString keyPdfFisier = QStringLiteral("lansare_pdf");
void openDiscipline();
// The editor of one stored questionnaire; `onClosed` runs when it closes.
void openEditor(qint64 chestionarId, std::function<void()> onClosed);

// A dialog titled `title` with `text` (plain, selectable) and one button.
QDialog *notice(QWidget *parent, const QString &objectName, const QString &title, const QString &text,
                const QString &button = QStringLiteral("OK"));

} // namespace Teste
