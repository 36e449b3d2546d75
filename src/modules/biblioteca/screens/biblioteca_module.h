#pragma once
// The school library module: the hub at "/biblioteca" and the pages it
// pushes over itself.
class ModuleHost;

namespace Biblioteca {
void install(ModuleHost &host);
}
