#pragma once
// The two record forms of a baccalaureate diploma ("Manual" for what the
// ministry's workbook lacks, "Din Excel" for everything it brings) as plain
// lists of items, and the rules of one open form: what each input starts
// with, where the issue-date picker opens, and the map a save sends. No
// widgets, so the forms are checked headless.
#include "core/json/json_read.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>

namespace DiplomaForms {

struct Item {
    enum class Kind { Heading, Note, Field, DateField };
    Kind kind = Kind::Field;
    QString key;   // fields only
    QString label; // the text of a heading or note; a field's label ("" = the key)
    // The caption of the input: the label, or the key when there is none.
    QString caption() const { return label.isEmpty() ? key : label; }
    bool isInput() const { return kind == Kind::Field || kind == Kind::DateField; }
};

struct Form {
    QString title;
    QRgb color;
    QList<Item> items;
    // The keys of its inputs, in form order.
    QStringList keys() const;
};

const Form &manual();
const Form &complet();

// The days the issue-date picker offers.
inline QDate firstPickable() { return QDate(2023, 1, 1); }
inline QDate lastPickable() { return QDate(2030, 1, 1); }

// The row's value under `key` as text ("" when missing or null).
QString initialText(const json::object &row, const QString &key);
// A date field's starting date: the row's value when it is written
// yyyy-MM-dd and is a real day; invalid otherwise.
QDate initialDate(const json::object &row, const QString &key);
// Where the picker opens: the field's date or today, moved into the days it
// offers (a stored 2019 date, or a computer's clock past 2030, still opens).
QDate pickerStart(const QDate &date, const QDate &today);
// The date button's caption: the label (or "Data") while no date is set,
// else the label, ": " and the date as dd.MM.yyyy.
QString dateCaption(const Item &item, const QDate &date);

// What the user did with one date field.
struct DateState {
    QDate date;           // invalid = none
    bool touched = false; // chosen in the picker or cleared
};

// The map a save sends: `id` as received, then every text field's key with
// its text trimmed, then every date field's key as yyyy-MM-dd (or "" once
// cleared). A key the row lacks (absent or null) goes only when something
// was typed or chosen for it, and a stored date the form cannot show (not
// yyyy-MM-dd) is left out while the user has not touched it, so a save
// never blanks what the server holds.
json::object saveMap(const json::object &row, const Form &form, const QHash<QString, QString> &texts,
                     const QHash<QString, DateState> &dates);

} // namespace DiplomaForms
