#pragma once
// The dialog that carries a contract over: the copy's number (the next one
// free), its title (moved on to the new month where it names the month), its
// registration, start and (when the source has one) end dates, each a date
// row whose calendar offers 2020 to 2040. "Duplică" hands the choice to the
// list's state, which creates the copy and reloads.
#include "modules/contracte/contracte_duplicare.h"

#include <QDialog>

class DateField;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Contracte {

class ContracteLista;

// What every duplicate dialog opens with: 400 pixels wide, the title
// `titlu` (its label named `titleName` when given), then the copy's number
// `numar` under `eticheta`. Gives the dialog's column.
QVBoxLayout *cadruDuplicare(QDialog *dialog, const QString &titlu, const QString &titleName, const QString &eticheta,
                            QLineEdit *numar);
// And what it ends with: "Anulează" and the default "Duplică", the number
// focused and selected.
void butoaneDuplicare(QDialog *dialog, QVBoxLayout *column, QLineEdit *numar);

class DuplicareDialog : public QDialog {
    Q_OBJECT
public:
    DuplicareDialog(const Duplicare::Propunere &p, QWidget *parent = nullptr);
    Duplicare::Alegere alegere() const;
    DateField *inceput() const { return m_inceput; }

    // Opens the dialog for `sursa` (without blocking); a source whose dates
    // do not read opens none and says so on the list. Gives the dialog, or
    // null.
    static DuplicareDialog *deschide(QWidget *parent, ContracteLista &lista, const Contract &sursa);

private:
    QLineEdit *m_numar;
    QLineEdit *m_titlu;
    DateField *m_inregistrare;
    DateField *m_inceput;
    DateField *m_sfarsit = nullptr;
};

} // namespace Contracte
