#pragma once
// The small pieces the register screens of overprint documents build their
// dialogs from: a dialog whose fields scroll under a title row, a labelled
// one-line field, and a row of buttons that each close the dialog with their
// own code. Dialogs::style gives the look (and deletes the dialog on close).
#include "core/json/json_read.h"

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace RegisterForms {

// A dialog of this object name and size: the title row, then a scrolling
// column (returned in `form`) that grows; the caller adds its buttons.
QDialog *scrollingDialog(QWidget *parent, const QString &name, int width, int height, QWidget *titleRow, QVBoxLayout *&form);

// A caption (styled by `labelCss`) over a field holding `value`; with
// `accessible` the caption is the field's accessible name too.
QLineEdit *labelledField(QVBoxLayout *form, const QString &label, const QString &value, const QString &name,
                         const QString &labelCss, bool accessible = false);

// One button of a choice row.
struct Choice {
    QString label;
    QString role; // the style sheet's role, "" for none
    bool isDefault = false;
};
// A right-aligned row added to `into`: the button of entry i is named
// `names`.arg(i) and ends `d` with done(1 + i).
QList<QPushButton *> choiceRow(QVBoxLayout *into, QDialog *d, const QString &names, const QList<Choice> &choices);

// Sets `key` (any text) of `o` to `value`.
void put(json::object &o, const QString &key, const QString &value);

} // namespace RegisterForms
