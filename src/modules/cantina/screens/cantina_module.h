#pragma once
// Plugs the canteen in: the hub at "/cantina" and the screens it pushes.
class ModuleHost;

namespace Cantina {
void install(ModuleHost &host);
}
