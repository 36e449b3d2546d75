#pragma once
// The attendance-register module: the printed register ("/condica"), the
// register's GPS locations ("/condica-locatii", and the embedded page of the
// catalogue administration) and the staffing documents ("/incadrare").
class ModuleHost;

namespace Condica {
void install(ModuleHost &host);
} // namespace Condica
