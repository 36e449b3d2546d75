#pragma once
// The class forum's module: the teacher's "Forum" card, the student home's
// forum tab and the screens pushed from them.
class ModuleHost;
namespace Forum {
void install(ModuleHost &host);
}
