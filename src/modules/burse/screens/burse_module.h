#pragma once
// The scholarships module: route "/burse" and its line icons.
class ModuleHost;

namespace BurseModule {
void install(ModuleHost &host);
} // namespace BurseModule
