#pragma once
// What the benchmarks of the two "report 400" readers (the own student base's
// import and the statistics) write alike: the sheet with the registry's two
// title rows above the header, and each student's birth date and CNP, the
// CNP as a number cell the way the registry exports it.
#include "core/text/cnp_validator.h"
#include "documents/xlsx/xlsx_writer.h"

#include <QDate>

namespace raport400 {

// The sheet, its title rows written; the header goes on row 2.
inline xlsx::Sheet &sheet(xlsx::Workbook &wb)
{
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Raport 400"));
    s.setText(0, 0, QStringLiteral("MINISTERUL EDUCAȚIEI — SIIIR"));
    s.setText(1, 0, QStringLiteral("Raport 400"));
    return s;
}

inline QDate nastere(int student) { return QDate(2005, 1, 1).addDays(student % 3000); }

// A valid CNP for the student born on `nastere`, as a number.
inline double cnp(int student, const QDate &nastere)
{
    const QString first12 = QStringLiteral("%1%2%3%4")
                                .arg(student % 2 ? 6 : 5)
                                .arg(nastere.toString(QStringLiteral("yyMMdd")))
                                .arg(QStringLiteral("04"))
                                .arg(student % 999 + 1, 3, 10, QChar(u'0'));
    return (first12 + QString::number(CnpValidator::cifraControl(first12))).toDouble();
}

} // namespace raport400
