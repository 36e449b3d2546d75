#include "modules/condica/screens/condica_common.h"

#include "ui/router.h"

namespace CondicaUi {

void inapoi()
{
    Router *r = Router::instance();
    if (r->canPop())
        r->pop();
    else
        r->go(Routes::meniu);
}

QString deschidetiManual(const ServerDocument::Saved &saved)
{
    return QStringLiteral("PDF generat (%1 KB). Deschideți manual: %2").arg(ServerDocument::kilobytes(saved.size)).arg(saved.path);
}

} // namespace CondicaUi
