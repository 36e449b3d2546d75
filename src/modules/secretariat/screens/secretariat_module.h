#pragma once
// The secretariat's module: the browsers of the students' and the teaching
// staff's digital portfolios, reached from the main menu's administration
// group, and the screen that issues student certificates and school
// situations.
class ModuleHost;

namespace Secretariat {
void install(ModuleHost &host);
}
