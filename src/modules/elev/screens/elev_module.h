#pragma once
// The student and parent area: the home at "/elev" and the screens pushed on it.
class ModuleHost;

namespace Elev {
void install(ModuleHost &host);
}
