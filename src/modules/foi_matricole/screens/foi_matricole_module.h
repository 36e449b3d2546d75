#pragma once
// The matriculation-sheet module: the sheet list, the sheet editor, the
// subject templates and the own student base with their routes, the
// register of matriculation pushed from the secretary's report hub, the
// state holders its screens and dialogs watch (the sheet list, the
// document, the catalogue and own-base searches, the templates) and the
// icons only it draws.
class AppContext;
class ModuleHost;
class FoiMatricoleProviders;

namespace FoiMatricole {
void install(ModuleHost &host);
// The module's holders in `ctx` (made on first use).
FoiMatricoleProviders &providers(AppContext &ctx);
} // namespace FoiMatricole
