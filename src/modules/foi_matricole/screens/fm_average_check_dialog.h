#pragma once
// The warning shown before a sheet is printed when its yearly averages
// differ from those archived in the online catalogue: the user stops, or
// acknowledges and the PDF is made with the sheet's own computation. Asked
// through the dialog service, so tests answer it in advance.
#include "modules/foi_matricole/foaie_matricola_pdf_service.h"

#include <QCoroTask>
#include <QList>

class QDialog;
class QWidget;

namespace FmVerificareMedii {
// The dialog itself (not shown): accepted means "go on with the PDF".
QDialog *dialogDiferente(QWidget *parent, const QList<DiferentaMedie> &diferente);
// The line of one difference: "• Clasa VII: calculat = 9,43, arhivă = 9,45 (PROMOVAT 9.45)".
QString linie(const DiferentaMedie &d);
// True at once when there is nothing to report; otherwise when the user
// acknowledges the differences.
QCoro::Task<bool> avertizeazaDiferenteMedii(QWidget *ecran, QList<DiferentaMedie> diferente);
} // namespace FmVerificareMedii
