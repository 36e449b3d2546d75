#pragma once
// The certificate module: the competence-certificate hub, the register of
// professional certificates and its print screen.
class ModuleHost;

namespace Certificate {
void install(ModuleHost &host);
}
