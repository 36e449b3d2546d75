#pragma once
// The contracts module: route "/contracte" and the contracts session holder.
class ModuleHost;

namespace Contracte {
void install(ModuleHost &host);
} // namespace Contracte
