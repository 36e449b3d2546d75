#pragma once
// The contracts module: route "/contracte", the contracts session holder
// and the home's pages pushed over it by key ("/contracte?ecran=<key>").
#include <QString>

class ModuleHost;

namespace Contracte {
inline const QString keyDateUnitate = QStringLiteral("date_unitate");
inline const QString keyClienti = QStringLiteral("clienti");
inline const QString keyCategorii = QStringLiteral("categorii");
inline const QString keyTemplateAdmin = QStringLiteral("templates_admin");
void install(ModuleHost &host);
} // namespace Contracte
