// See form_dialog.h.
#include "ui/widgets/form_dialog.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>

namespace FormDialog {

QFrame *separator()
{
    auto *sep = new QFrame;
    sep->setFrameShape(QFrame::HLine);
    sep->setFrameShadow(QFrame::Sunken);
    return sep;
}

QScrollArea *scrollArea(QWidget *form)
{
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparentArea");
    // The viewport is a widget of its own with its own fill, so it is cleared separately from the
    // form.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(form);
    // setWidget() turns the fill on; the form lies on the dialog's white.
    form->setAutoFillBackground(false);
    return scroll;
}

// Builds the row and wires only the cancelling button. The caller connects the save click and,
// while saving, shows the spinner and disables what must wait.
SaveButtons saveButtons(QDialog *dialog, QBoxLayout *root, const QString &renuntaName, const QString &salveazaName,
                        const QString &renuntaRole, const QString &salveazaText, int spinnerSize)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *renunta = new QPushButton(QStringLiteral("Renunță"));
    renunta->setObjectName(renuntaName);
    AppTheme::setRole(renunta, renuntaRole.toLatin1());
    // Push buttons in a dialog are auto-default, so this one would take over Enter whenever it had
    // the focus. Turning that off leaves Enter with the save button.
    renunta->setAutoDefault(false);
    QObject::connect(renunta, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(renunta);
    auto *salveaza = new QPushButton(salveazaText);
    salveaza->setObjectName(salveazaName);
    AppTheme::setRole(salveaza, "success");
    salveaza->setIcon(Icons::icon(QStringLiteral("save"), Qt::white, 20));
    salveaza->setDefault(true);
    // The progress ring sits on the button, which keeps its size.
    auto *spinner = new Spinner(spinnerSize, Qt::white, salveaza);
    // As a child of the button the spinner would appear along with it; hiding it explicitly keeps
    // it away until the caller shows it.
    spinner->hide();
    buttons->addWidget(salveaza);
    root->addLayout(buttons);
    // The values follow the field order of SaveButtons; the two buttons share a type, so swapping
    // them would still compile.
    return {renunta, salveaza, spinner};
}

} // namespace FormDialog
