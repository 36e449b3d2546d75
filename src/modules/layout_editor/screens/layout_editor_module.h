#pragma once
// The form-layout editor module: the editor pushed from the overprint print
// screens, its line icons and the stand-in pictures of the blanks.
class ModuleHost;

namespace LayoutEditor {
void install(ModuleHost &host);
}
