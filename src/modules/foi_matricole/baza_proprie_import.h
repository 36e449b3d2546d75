#pragma once
// Reading the national registry's "report 400" workbook into entries of the
// school's own student database, without a window: the header row is looked
// for among the first ten rows, columns are found by their header texts
// (letter case, Romanian diacritics and blank runs do not matter), every row
// is checked and the valid ones become entries of sixteen keys in a fixed
// order. Birth dates go out as "dd-MM-yyyy", the form the hand-filled dialog
// sends, so the table and the sheets read them the same way; a text that is
// no recognisable date goes unchanged, with a warning line.
//
// The server's answer to the import is read here too (counts and error lines).
#include "core/json/json_read.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace BazaProprieImport {

// Upper case, Ă/Â/Î/Ș/Ş/Ț/Ţ folded to plain letters, blank runs collapsed, trimmed.
QString norm(const QString &text);

// The keys of an entry, in the order they are sent.
const QStringList &chei();
// The header texts accepted for a key, in order of preference.
const QStringList &antete(const QString &cheie);

// A birth date as sent: "dd-MM-yyyy" for a day-month-year text (separated by
// ".", "/" or "-", day and month of one or two digits, a four-digit year)
// that names a real day; none for any other text.
std::optional<QString> dataZiLunaAn(const QString &text);

struct Rezultat {
    json::array elevi;        // the entries to send, in row order
    QStringList eroriClient;  // one line per rejected row
    QStringList avertismente; // birth dates sent as they were typed
};

// The whole reading of a workbook's bytes. Throws xlsx::Error when the bytes
// are no workbook, ApiException with the import's own messages (no sheet, no
// data rows, header without the required columns, nothing valid).
Rezultat citeste(const QByteArray &bytes);

// The server's answer, read leniently.
struct Raport {
    qint64 imported = 0;
    qint64 skipped = 0;
    QStringList eroriServer; // "CNP " + cnp + ": " + eroare
};
Raport raport(const json::object &data);

} // namespace BazaProprieImport
