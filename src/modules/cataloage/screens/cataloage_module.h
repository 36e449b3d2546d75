#pragma once
// The printed class catalogues: route "/cataloage".
class ModuleHost;

namespace Cataloage {
void install(ModuleHost &host);
} // namespace Cataloage
