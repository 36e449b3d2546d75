#pragma once
// The teacher portfolio: the portfolio page pushed from the teacher's home,
// the status screen of its route and the document wizard pushed from the page.
class ModuleHost;

namespace Portofoliu {
void install(ModuleHost &host);
}
