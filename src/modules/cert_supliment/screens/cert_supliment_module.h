#pragma once
// The CAP III descriptor-grid editor, pushed from the competence-certificate
// register, and the opening of the certificate supplement it prints on.
class ModuleHost;

namespace CertSuplimentModule {
// The sub-screen key of the editor on the competence-certificate route.
inline constexpr const char *keyCap3 = "cap3";
void install(ModuleHost &host);
}
