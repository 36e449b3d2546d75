#pragma once
// The scholarships module: route "/burse" and its line icons.
class ModuleHost;

namespace Burse {
void install(ModuleHost &host);
} // namespace Burse
