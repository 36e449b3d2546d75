#pragma once
// The secretariat's documents module: the screen that issues student
// certificates and school situations.
class ModuleHost;

namespace Secretariat {
void install(ModuleHost &host);
} // namespace Secretariat
