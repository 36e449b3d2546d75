#pragma once
// The shell: the sign-in screen, the secretariat's main menu and its two
// module groups.
class ModuleHost;

namespace Shell {
void install(ModuleHost &host);
}
