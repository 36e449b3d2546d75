#pragma once
// The searched texts of a list's rows, worked out once per load so that a
// key in the search field scans them and nothing else: every row's fields
// (lower-cased where the search compares them so) held one after another in
// one buffer, with where each field ends. A key is one pass over that
// buffer: it neither lower-cases nor allocates per row, and a match never
// spans two fields.
#include <QList>
#include <QString>
#include <QStringView>

class ListFilterTexts {
public:
    void reserve(qsizetype rows, qsizetype charsPerRow = 64);
    // Starts the next row; its fields follow.
    void beginRow();
    // A field of the current row, as QString::toLower gives it, or as it is.
    void addLower(QStringView field);
    void addAsIs(QStringView field);

    qsizetype rows() const { return m_rowStart.size(); }
    // Per row, whether one of its fields contains `needle` (compared as it
    // is: lower-cased for addLower's fields). An empty needle: every row.
    QList<bool> matching(QStringView needle) const;

private:
    QString m_text;
    QList<qsizetype> m_rowStart; // per row: its first field
    QList<qsizetype> m_fieldEnd; // per field: its end in m_text
    QList<int> m_fieldRow;       // per field: its row
};
