#pragma once
// The secretariat's module: the browsers of the students' and the teaching
// staff's digital portfolios, reached from the main menu's administration
// group.
class ModuleHost;

namespace Secretariat {
void install(ModuleHost &host);
}
