#pragma once
// The certificate module: the competence-certificate hub; the register of
// professional certificates and its print screen; the register of one
// competence-certificate category (linguistic, digital), its print screen
// and the CAP III grid editor of its supplement.
class ModuleHost;

namespace Certificate {
void install(ModuleHost &host);
// The competence-certificate register's part of install
// (cert_competente_install.cpp).
void installCompetente(ModuleHost &host);
} // namespace Certificate
