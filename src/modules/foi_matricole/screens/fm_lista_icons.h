#pragma once
// The line icons of the sheet list and the sheet editor: add, edit, search,
// refresh, the drag handle, a list, a database and a settings cog.
namespace FmListaIcons {
void add();
} // namespace FmListaIcons
