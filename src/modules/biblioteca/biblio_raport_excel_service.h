#pragma once
// The library report as a one-sheet workbook: the headings in row 1 and one
// row per report row under them, each value typed (whole and decimal numbers
// as numbers, codes and identifiers always as text). No I/O: the reports
// screen names, writes and opens the file.
#include <boost/json.hpp>

#include <QByteArray>
#include <QString>

namespace json = boost::json;

namespace BiblioRaportExcelService {

struct Celula {
    enum class Tip { Text, Intreg, Zecimal };
    Tip tip = Tip::Text;
    QString text;
    double numar = 0;
};

// The sheet's name from the report title: the seven characters a sheet name
// cannot hold become blanks, then trimmed, "Raport" when nothing is left,
// at most 31 characters.
QString numeFoaie(const QString &titlu);

// One cell: the value as trimmed text; empty text, the seven text keys and
// anything that is no number stay text; a decimal comma counts as a point.
Celula _cell(const QString &cheie, const json::value *valoare);

// The workbook's bytes; throws xlsx::Error when the engine refuses it.
QByteArray genereaza(const json::array &coloane, const json::array &randuri, const QString &titlu);

} // namespace BiblioRaportExcelService
