#pragma once
// The internal-control template library: route "/scim" and its line icons.
class ModuleHost;

namespace Scim {
void install(ModuleHost &host);
} // namespace Scim
