#pragma once
// What the portfolio's screens share: the portfolio service of the session
// (none while nobody is signed in, so nothing is asked then), where the
// screens live in the route table, and how the document kinds read.
#include "modules/portofoliu/portofoliu_api_service.h"
#include "ui/widgets/trimite_mesaj_dialog.h"

#include <QString>
#include <memory>

class AppContext;

namespace Portofoliu {

// portofoliuApiProvider: the service of the current session, null without one.
std::shared_ptr<const PortofoliuApiService> api(AppContext &ctx);
// The contact dialog's send from the portfolio: the message goes to the
// portfolio inbox through the service of the session at the time of sending.
TrimiteMesajDialog::Sender contactSender(AppContext &ctx);

inline const QString baseRoute = QStringLiteral("/cadre");
inline const QString keyPortofoliu = QStringLiteral("portofoliu");
inline const QString keyWizard = QStringLiteral("portofoliu_wizard");
inline const QString keyWizardSchema = QStringLiteral("portofoliu_wizard_schema");
inline const QString keySchemaJson = QStringLiteral("schema");
inline const QString routeStadiu = QStringLiteral("/cadre-portofoliu-stadiu");

} // namespace Portofoliu
