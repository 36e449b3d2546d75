#pragma once
// The internal-control template library: route "/scim" and its line icons.
class ModuleHost;

namespace ScimModule {
void install(ModuleHost &host);
} // namespace ScimModule
