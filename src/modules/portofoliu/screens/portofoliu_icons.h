#pragma once
// The portfolio's own line icons, and the icon of the application's set
// that shows a document kind's icon name.
#include <QString>

namespace Portofoliu {
// The application's icon for a kind's icon name ("document" for one not known).
QString iconProiect(const QString &material);
// Registers the portfolio's own drawings (names beginning "port").
void addIcons();
} // namespace Portofoliu
