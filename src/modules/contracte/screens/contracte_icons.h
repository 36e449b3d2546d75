#pragma once
// The icons only the contracts screens draw, added to the shared registry at install.
namespace Contracte {
void addIcons();
} // namespace Contracte
