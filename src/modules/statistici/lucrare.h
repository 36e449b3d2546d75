#pragma once
// The county authority's worksheets as the client holds them: the columns a
// structure reply defines, the rows of the school (keys renamed to the
// column keys), a new row, the typing rules and checks of each column type,
// the whole-sheet validation that guards the final save, the export
// workbook and its file name. Widget-free, so the rules are tested as tables
// and the grid only calls them.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Lucrare {

// The highest column number a structure may define.
inline constexpr int maxColoane = 150;

enum class TipColoana { text, numeric, cnp, data, lista, contBancar };

// The type of a column's type text, compared in lower case; anything else
// is `text`.
TipColoana fromString(const QString &tipText);

// One used column of a worksheet.
struct Coloana {
    int numar = 0; // the n of "D" + n, 1 to 150
    QString nume;  // as received, untrimmed
    qint64 listaId = 0;
    QString tipText; // as received, "Text" when absent

    // Its cells are chosen from the value list with that id.
    bool esteLista() const { return listaId > 0; }
    // Only this exact type text gets the calendar editor.
    bool esteCalendar() const { return !esteLista() && tipText == QLatin1String("Data_calendaristica"); }
    TipColoana tip() const { return fromString(tipText); }
    // The key of its value in every row.
    std::string cheie() const { return "D" + std::to_string(numar); }
};

// The used columns of a structure reply, in increasing n.
QList<Coloana> coloane(const json::object &structura);
// The list ids to request, each once, in column order.
QList<qint64> listeDeCerut(const QList<Coloana> &coloane);

// A received row copied key by key; "d" + digits becomes "D" + digits. When
// the row also holds that "D" key, the upper-case key's value wins and the
// lower-case one is dropped.
json::object copiazaRand(const json::object &rand);
// A row added in the editor: an empty text per used column.
json::object randNou(const QList<Coloana> &coloane);
// The cell's text: "" for an absent or null value, else its text form.
QString valoare(const json::object &rand, const Coloana &c);

// The checks; none for an acceptable text (an empty one too), else the message.
namespace Validator {
std::optional<QString> numeric(const QString &text);
std::optional<QString> cnp(const QString &text);
std::optional<QString> iban(const QString &text);
} // namespace Validator
// The check of a text cell of this type (none for the types without one).
std::optional<QString> verifica(TipColoana tip, const QString &text);

// The typing rules of a text cell.
struct Regula {
    int maxLungime = 0; // 0: no limit
    bool majuscule = false;
    QString icon; // the small symbol at the cell's end; "" for none
};
Regula regula(TipColoana tip);
// What typing or pasting `typed` leaves in a cell of this type: characters
// outside the type's set dropped, upper-cased where the type asks, cut to
// its maximum length.
QString filtreaza(TipColoana tip, const QString &typed);

// One line per bad cell, in row then column order: "Rândul 2, "CNP": …".
// List columns are not checked.
QStringList validateAll(const QList<Coloana> &coloane, const QList<json::object> &randuri);
// The line a cell editor shows for a bad value: "Rând 4, „CNP": …".
QString mesajCelula(int rand, const QString &coloana, const QString &mesaj);

// _esteBlocat: true, the integer 1, the text "1" or "true" in any case.
bool esteBlocat(const json::value *blocat);

// The save body's rows: every row in its order.
json::array corpRanduri(const QList<json::object> &randuri);

// The export: "Sheet1", the column names in bold, then one text cell per
// used column of every row.
QByteArray workbook(const QList<Coloana> &coloane, const QList<json::object> &randuri);
// The title cut to 50 characters, every character but an ASCII letter, digit
// or "_" turned into "_", then "_yyyyMMdd_HHmm.xlsx".
QString numeFisier(const QString &titlu, const QDateTime &acum);
// Documents, Downloads, then the temporary folder: the first that exists
// or can be made, with the file name; none when none works.
std::optional<QString> fallbackSavePath(const QString &numeFisier);

} // namespace Lucrare
