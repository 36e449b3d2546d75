#pragma once
// The teacher's module: the home at "/cadre" and the screens pushed on top
// of it (class, student, statistics, own subjects, document preview), plus
// the keys of the home's cards whose screens other modules will bring.
class ModuleHost;

namespace Cadre {
void install(ModuleHost &host);
}
