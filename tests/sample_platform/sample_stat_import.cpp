// See sample_stat_import.h.
#include "sample_stat_import.h"

#include "documents/xlsx/xlsx_writer.h"

#include <QDate>
#include <QVariant>

namespace SampleStatImport {

namespace {
// Writes a value as the kind of cell its variant type asks for, so the row tables below choose
// between number, date and text by how a literal is written. An empty string or an empty variant
// writes no cell, but 0.0 is a double and is written as a number.
void cell(xlsx::Sheet &s, int r, int c, const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        s.setNumber(r, c, v.toDouble());
    else if (v.typeId() == QMetaType::QDate)
        s.setDate(r, c, v.toDate());
    else if (!v.toString().isEmpty())
        s.setText(r, c, v.toString());
}
} // namespace

// Lays out two title rows, the header on row 2 and the data from row 3. The rows mix the forms an
// importer has to cope with: number and text CNPs, date cells, and text dates with dots, slashes
// or dashes.
QByteArray raport400()
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Raport 400"));
    const xlsx::CellStyle titlu{.bold = true, .fontSize = 14};
    s.setText(0, 0, QStringLiteral("MINISTERUL EDUCAȚIEI — SIIIR"), titlu);
    s.setText(1, 0, QStringLiteral("Raport 400 — elevi, Liceul Teoretic „Vasile Alecsandri” Bacău"));
    // Headings 7 and 12 differ only in letter case and a doubled space, so a reader that evens
    // these out sees one name twice. The third data row has different values in the two columns
    // and shows which one was taken.
    const QStringList antet{"CNP",
                            "Nume",
                            "Inițiala tatălui",
                            "Prenume1",
                            "Sex",
                            "data  nastere",
                            "Nationalitate",
                            "limba materna",
                            "Nivel invatamant",
                            "Nume clasa",
                            "Limba moderna 1",
                            "Limba predare",
                            "Limba  materna",
                            "Data inceput asoc.unitate"};
    const xlsx::CellStyle bold{.bold = true, .fill = QColor(0xDD, 0xEB, 0xF7), .border = xlsx::Border::Thin};
    for (int c = 0; c < antet.size(); ++c)
        s.setText(2, c, antet[c], bold);
    // A value's place in its row is its column. The third row's birth date, 31 February, does not
    // exist, and the row with the bad CNP stops after ten values, leaving columns 10 to 13 without
    // cells.
    const QList<QVariantList> rows{
        {5090915040039.0, "Popescu", "I", "Andrei", "M", QDate(2009, 9, 15), "română", "română", "Liceal", "a IX-a A",
         "engleză", "română", "română", "15.09.2024"},
        {"6100312040017", "Ionescu", "M", "Maria", "F", "12.03.2010", "maghiară", "maghiară", "Liceal", "a IX-a A",
         "franceză", "maghiară", "maghiară", "2024-09-15"},
        {"5080101040027", "Kovács", "T", "Levente", "M", "31.02.2008", "maghiară", "maghiară", "Liceal", "a X-a B",
         "germană", "maghiară", "română", "15.09.2023"},
        {},
        {"1234567890123", "Greșit", "X", "Cnp", "M", "01.01.2009", "română", "română", "Liceal", "a X-a B"},
        {"6120607040039", "Rusu", "V", "Elena", "F", QDate(2012, 6, 7), "rromă", "romani", "Gimnazial", "a VI-a A",
         "engleză", "română", "română", QDate(2019, 9, 10)},
        {"5110815040044", "Stan", "A", "Mihai", "M", "15/08/2011", "ucraineană", "ucraineană", "Gimnazial", "a VI-a A",
         "engleză", "română", "ucraineană", ""},
        {"6090203040050", "Dobre", "C", "Ioana", "F", "2009-2-3", "română", "română", "Liceal", "a X-a B", "franceză",
         "română", "", "15.09.2023"},
    };
    // The empty list at index 3 has no values to write, so sheet row 6 stays blank and the next
    // student lands on row 7.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            cell(s, 3 + r, c, rows[r][c]);
    return wb.toBytes();
}

// Uses the same layout as raport400, with the exam average in column 7 as a number.
QByteArray bac()
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Rezultate"));
    s.setText(0, 0, QStringLiteral("Bacalaureat — rezultate după contestații"), xlsx::CellStyle{.bold = true});
    s.setText(1, 0, QStringLiteral("Centrul de examen nr. 1 Bacău"));
    // "Rezultat" stands at columns 8 and 10, so looking a column up by name is ambiguous here.
    const QStringList antet{"CNP",           "Nume",          "Prenume",  "Sex",        "Specializare", "Forma",
                            "Data_nasterii", "Medie  finală", "Rezultat", "Observații", "Rezultat"};
    for (int c = 0; c < antet.size(); ++c)
        s.setText(2, c, antet[c], xlsx::CellStyle{.bold = true});
    // The fifth entry holds "Promovat" in column 8 and "Respins" in column 10, which makes the
    // choice between them visible. Its birth date, 31 November, is no real day, though its CNP
    // carries 30 November. The last entry has an average of 0.0, which reaches the sheet as a zero
    // and not as a blank.
    const QList<QVariantList> rows{
        {5060915040034.0, "Popescu", "Andrei", "M", "Matematică-Informatică", "zi", QDate(2006, 9, 15), 8.75, "Promovat", "", "Promovat"},
        {"6060312040011", "Ionescu", "Maria", "F", "Științe ale naturii", "zi", "12.03.2006", 9.4, "Promovat",
         "după contestație", "Promovat"},
        {},
        {"999", "Greșit", "Cnp", "M", "Filologie", "zi", "01.01.2006", 5.0, "Respins", "", "Respins"},
        {"6051130040029", "Rusu", "Elena", "F", "Filologie", "seral", "31.11.2005", 5.2, "Promovat", "", "Respins"},
        {"5050707040039", "Stan", "Mihai", "M", "Matematică-Informatică", "zi", "07.07.2005", 0.0, "Neprezentat", "absent", "Neprezentat"},
    };
    // The blank entry is at index 2 here, so sheet row 5 is the empty one.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            cell(s, 3 + r, c, rows[r][c]);
    return wb.toBytes();
}

} // namespace SampleStatImport
