#pragma once
// What the register's screens share: going back, and the note on a
// document that was written but did not open.
#include "documents/server_document_file.h"

#include <QString>

class QLabel;
class QStackedWidget;

namespace CondicaUi {
// Back to the previous screen, or to the main menu when there is none.
void inapoi();
// "PDF generat (12 KB). Deschideți manual: <path>".
QString deschidetiManual(const ServerDocument::Saved &saved);
// The body of a screen that loads: page 0 a centred spinner, page 1 the
// failure text centred in dark red (`*error`, named `errorName`); the
// screen adds its content as page 2.
QStackedWidget *corpCuIncarcare(const QString &errorName, QLabel **error);
} // namespace CondicaUi
