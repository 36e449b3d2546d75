#pragma once
// The competence-certificate module: the register of one certificate
// category (pushed by the certificate hub), its overprint print screen and
// the way to the CAP III grid editor.
class ModuleHost;

namespace CertCompetenteModule {
void install(ModuleHost &host);
}
