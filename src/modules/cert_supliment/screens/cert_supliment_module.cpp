// Registers the CAP III editor as the "cap3" screen pushed on the
// competence-certificate route; its extra names the subtype ("subtip").
#include "modules/cert_supliment/screens/cert_supliment_module.h"

#include "modules/cert_supliment/screens/cap3_editor_screen.h"
#include "ui/module_host.h"

namespace CertSuplimentModule {

void install(ModuleHost &host)
{
    host.addSubScreen(QStringLiteral("/certificate-competente"), QString::fromLatin1(keyCap3),
                      QStringLiteral("Editor CAP III"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          const std::optional<QString> subtip = m.extra<QString>(QStringLiteral("subtip"));
                          if (!subtip || subtip->isEmpty())
                              return nullptr;
                          return new CertLingvisticCap3EditorScreen(ctx, *subtip);
                      });
}

} // namespace CertSuplimentModule
