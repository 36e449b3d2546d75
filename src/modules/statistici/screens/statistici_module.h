#pragma once
// The year-end statistics module: route "/situatii-statistice".
class ModuleHost;

namespace StatisticiModule {
void install(ModuleHost &host);
} // namespace StatisticiModule
