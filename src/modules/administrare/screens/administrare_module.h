#pragma once
// The catalogue administration: the home of the `catalog` mode and the
// secretariat roles' own account screen ("Contul meu").
class ModuleHost;

namespace Administrare {
void install(ModuleHost &host);
} // namespace Administrare
