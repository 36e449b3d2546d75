#pragma once
// The secretary's report hub module: the route "/rapoarte-secretar" and the
// screens its catalogue opens.
class ModuleHost;
namespace Rapoarte {
void install(ModuleHost &host);
}
