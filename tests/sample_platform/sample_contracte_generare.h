#pragma once
// The templates that documents are generated from: Word files with
// placeholders in the body, in a header (split over runs, as a word
// processor leaves them) and in a footer; and the school's data for them on
// the main platform.
#include <QByteArray>
#include <QString>

namespace sample {
// A template of this name; contract-type templates ask for the contract's
// and the person's values, the others for a letter's.
QByteArray templateDocx(const QString &denumire, const QString &tip);
// While true, "date_unitate_pentru_documente" is refused (the subscriber's
// own letterhead then stands in).
void setRefuzaDateUnitateDocumente(bool refuse);
} // namespace sample
