#pragma once
// The printed class catalogues: route "/cataloage".
class ModuleHost;

namespace CataloageModule {
void install(ModuleHost &host);
} // namespace CataloageModule
