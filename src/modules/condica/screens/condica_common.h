#pragma once
// What the register's screens share: going back, and the note on a
// document that was written but did not open.
#include "documents/server_document_file.h"

#include <QString>

namespace CondicaUi {
// Back to the previous screen, or to the main menu when there is none.
void inapoi();
// "PDF generat (12 KB). Deschideți manual: <path>".
QString deschidetiManual(const ServerDocument::Saved &saved);
} // namespace CondicaUi
