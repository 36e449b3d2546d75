#pragma once
// The year-end statistics module: route "/situatii-statistice".
class ModuleHost;

namespace Statistici {
void install(ModuleHost &host);
} // namespace Statistici
