// See register_forms.h. A button's role and default mark are set before it
// joins the dialog, as the dialogs these replace did.
#include "ui/overprint/register_forms.h"

#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace RegisterForms {

// Provides the dialog shell of the register screens, the pieces that fill it and a setter for the
// JSON record built from its fields. scrollingDialog hands out its inner column through `form`,
// labelledField appends to such a column, and choiceRow ends the dialog with a code. Nothing is
// kept between calls: the widgets belong to Qt's parent tree once they join a layout.
QDialog *scrollingDialog(QWidget *parent, const QString &name, int width, int height, QWidget *titleRow, QVBoxLayout *&form)
{
    // It saves before it closes when its caller gives it a save.
    auto *d = new SavingDialog(parent);
    d->setObjectName(name);
    Dialogs::style(d, width);
    auto *l = new QVBoxLayout(d);
    l->addWidget(titleRow);
    auto *scroll = Layouts::scrollArea();
    auto *inner = new QWidget;
    form = Layouts::vbox(inner, {0, 0, 8, 0});
    scroll->setWidget(inner);
    l->addWidget(scroll, 1);
    d->resize(width, height);
    return d;
}

// Caption and field go to the end of the column, so the order of the calls is the order on screen.
QLineEdit *labelledField(QVBoxLayout *form, const QString &label, const QString &value, const QString &name,
                         const QString &labelCss, bool accessible)
{
    form->addWidget(plainLabel(label, labelCss));
    auto *e = new QLineEdit(value);
    e->setObjectName(name);
    if (accessible)
        e->setAccessibleName(label);
    form->addWidget(e);
    return e;
}

QList<QPushButton *> choiceRow(QVBoxLayout *into, QDialog *d, const QString &names, const QList<Choice> &choices)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    QList<QPushButton *> out;
    for (int i = 0; i < choices.size(); ++i) {
        auto *b = new QPushButton(choices[i].label);
        b->setObjectName(names.arg(i));
        if (!choices[i].role.isEmpty())
            AppTheme::setRole(b, choices[i].role.toLatin1());
        if (choices[i].isDefault)
            b->setDefault(true);
        // Codes start at 1 because 0 is QDialog::Rejected, which Esc gives: three choices report
        // 1, 2 and 3.
        QObject::connect(b, &QPushButton::clicked, d, [d, i] { d->done(1 + i); });
        row->addWidget(b);
        out << b;
    }
    into->addLayout(row);
    return out;
}

void put(json::object &o, const QString &key, const QString &value)
{
    // The string_view owns no bytes, so this array has to live until the assignment is done.
    const QByteArray k = key.toUtf8();
    o[json::string_view(k.constData(), size_t(k.size()))] = jr::toJson(value);
}

} // namespace RegisterForms
