#pragma once
// The tests and questionnaires module: the teacher's workspace (creation,
// library, launches) opened from the home's "Chestionare" card, and the
// disciplines and chapters of the bank, both pushed on top of "/cadre".
class ModuleHost;

namespace Teste {
void install(ModuleHost &host);
}
