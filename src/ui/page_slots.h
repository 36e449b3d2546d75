#pragma once
// The names of the pages that one module's screen embeds and another module
// provides (Router::registerPage / Router::makePage). Both sides name the
// slot from here, so neither includes the other's files.
#include <QString>

namespace PageSlots {

// The student's forum tab on the student's home (provided by the forum).
inline const QString elevForum = QStringLiteral("elev.forum");

// The record-book report of one class, embedded in the class master's
// statistics tab (provided by the report hub). Arguments: `idUnitate`,
// `anScolarId`, `idJudet` (numbers), `idClasaSiiir`, `clasaNume` (texts),
// each left out when unknown.
inline const QString carnetRaport = QStringLiteral("rapoarte.carnet_raport");

// The attendance register's GPS locations, embedded as the fifth tab of the
// catalogue administration (provided by the register's module). Arguments:
// `embedded` (true: no title bar of its own).
inline const QString condicaLocatii = QStringLiteral("condica.locatii");

} // namespace PageSlots
