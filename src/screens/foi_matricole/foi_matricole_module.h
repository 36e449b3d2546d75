#pragma once
// The matriculation-sheet module: for now the state holders its dialogs
// watch (the catalogue search, the own-base search), the icons only it draws
// and its route, which keeps the placeholder until the sheet list comes.
class ModuleHost;
class FoiMatricoleProviders;

namespace FoiMatricole {
void install(ModuleHost &host);
// The module's holders in the running context (made on first use).
FoiMatricoleProviders &providers();
} // namespace FoiMatricole
