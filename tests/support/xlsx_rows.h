#pragma once
// A one-sheet workbook written with the client's own writer from rows of
// values, for the tests of the readers of imported workbooks: a text becomes
// a text cell, a number a number cell, a date or date-time a date cell; any
// other value (an empty QVariant) leaves the cell out.
#include "documents/xlsx/xlsx_writer.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariant>

namespace xlsx_rows {

using Rows = QList<QVariantList>;

inline QByteArray book(const Rows &rows)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Raport"));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant &v = rows[r][c];
            switch (v.typeId()) {
            case QMetaType::QString:
                s.setText(r, c, v.toString());
                break;
            case QMetaType::Double:
            case QMetaType::Int:
                s.setNumber(r, c, v.toDouble());
                break;
            case QMetaType::QDate:
                s.setDate(r, c, v.toDate());
                break;
            case QMetaType::QDateTime:
                s.setDateTime(r, c, v.toDateTime());
                break;
            default:
                break;
            }
        }
    }
    return wb.toBytes();
}

} // namespace xlsx_rows
