// See sample_raport400.h.
#include "sample_raport400.h"

#include "documents/xlsx/xlsx_writer.h"

#include <QDate>

namespace SampleRaport400 {

// Builds the workbook in memory from top to bottom: titles on rows 0 and 1, the header on row 2,
// data from row 3. The elev lambda writes one student and moves the shared counters on, so the
// order of the calls is the order of the rows. The seven calls give five valid students and two
// that the client rejects. The constants in the header are plain numbers, not computed here, so a
// student added or changed may need them changed as well.
QByteArray bytes()
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(QStringLiteral("Raport 400"));
    const xlsx::CellStyle titlu{.bold = true, .fontSize = 14};
    s.setText(0, 0, QStringLiteral("MINISTERUL EDUCAȚIEI — SIIIR"), titlu);
    s.setText(1, 0, QStringLiteral("Raport 400 — Elevi înscriși, Școala Gimnazială Nr. 1 Bacău"));
    // A heading's place in this list is its column, 0 to 16, while elev writes to fixed column
    // numbers. A heading inserted in the middle would shift the titles and leave the data where it
    // was. Columns 6 and 16 have a heading but get no data.
    const QStringList antet{"Nr. crt.",
                            "CNP",
                            "Nume",
                            "Inițiala tatălui",
                            "Prenume 1",
                            "Prenume 2",
                            "Prenume 3",
                            "Data nașterii",
                            "Localitate naștere",
                            "Naționalitate",
                            "Vol.",
                            "Nr.",
                            "Pag.",
                            "Filiera",
                            "Profil",
                            "Specializare/Calificare",
                            "Domeniu"};
    const xlsx::CellStyle bold{.bold = true, .fill = QColor(0xDD, 0xEB, 0xF7), .border = xlsx::Border::Thin};
    for (int c = 0; c < antet.size(); ++c)
        s.setText(2, c, antet[c], bold);

    int row = 3;
    // Counted apart from row: the blank row moves row but not nr, so the student on sheet row 7 is
    // number 4.
    int nr = 1;
    auto elev = [&](const QVariant &cnp, const QString &nume, const QString &init, const QString &p1, const QString &p2,
                    const QVariant &data, const QString &loc, const QString &vol, const QString &nrm, const QString &pag,
                    const QString &filiera = {}, const QString &profil = {}, const QString &spec = {}) {
        s.setNumber(row, 0, nr++);
        // The variant's type picks the kind of cell. A literal ending in .0 is a double and
        // becomes a number; thirteen digits are far below 2^53, so none is lost. Without the .0 it
        // would be an integer and take the text branch.
        if (cnp.typeId() == QMetaType::Double)
            s.setNumber(row, 1, cnp.toDouble());
        else
            s.setText(row, 1, cnp.toString());
        s.setText(row, 2, nume);
        s.setText(row, 3, init);
        s.setText(row, 4, p1);
        s.setText(row, 5, p2);
        // A QDate becomes a real date cell, other text goes in exactly as typed, and an empty
        // value writes no cell.
        if (data.typeId() == QMetaType::QDate)
            s.setDate(row, 7, data.toDate());
        else if (!data.toString().isEmpty())
            s.setText(row, 7, data.toString());
        s.setText(row, 8, loc);
        s.setText(row, 9, QStringLiteral("Română"));
        s.setText(row, 10, vol);
        s.setText(row, 11, nrm);
        s.setText(row, 12, pag);
        // The filiera argument decides for all three columns, 13 to 15; a profil passed without it
        // would not be written. Of the calls below, the first one fills them.
        if (!filiera.isEmpty()) {
            s.setText(row, 13, filiera);
            s.setText(row, 14, profil);
            s.setText(row, 15, spec);
        }
        ++row;
    };
    // A CNP kept as a number and a birth date cell.
    elev(QVariant(5080315040039.0), QStringLiteral("Vasilescu"), QStringLiteral("D"), QStringLiteral("Tudor"),
         QStringLiteral("Andrei"), QVariant(QDate(2008, 3, 15)), QStringLiteral("Bacău"), QStringLiteral("4"),
         QStringLiteral("15"), QStringLiteral("3"), QStringLiteral("Teoretică"), QStringLiteral("Real"),
         QStringLiteral("Matematică-Informatică"));
    // A birth date typed as text.
    elev(QStringLiteral("6080404040028"), QStringLiteral("Constantin"), QStringLiteral("M"), QStringLiteral("Ioana"),
         QString(), QStringLiteral("04.04.2008"), QStringLiteral("Onești"), QStringLiteral("4"), QStringLiteral("16"),
         QStringLiteral("3"));
    // A CNP of twelve digits.
    elev(QStringLiteral("508031504003"), QStringLiteral("Greșit"), QString(), QStringLiteral("Cnp"), QString(),
         QVariant(QDate(2008, 3, 15)), QStringLiteral("Bacău"), QString(), QString(), QString());
    // A blank row.
    ++row;
    // Already in the own base.
    elev(QStringLiteral("5010203040053"), QStringLiteral("Iordache"), QStringLiteral("C"), QStringLiteral("Bogdan"),
         QStringLiteral("Ștefan"), QVariant(QDate(2001, 2, 3)), QStringLiteral("Bacău"), QStringLiteral("3"),
         QStringLiteral("412"), QStringLiteral("27"));
    // No first name.
    elev(QStringLiteral("6080505040024"), QStringLiteral("Fărăprenume"), QString(), QString(), QString(),
         QVariant(QDate(2008, 5, 5)), QStringLiteral("Bacău"), QString(), QString(), QString());
    // A birth date that is no date: sent as typed, refused by the server.
    elev(QStringLiteral("5080606040029"), QStringLiteral("Ungureanu"), QStringLiteral("P"), QStringLiteral("Matei"),
         QString(), QStringLiteral("iunie 2008"), QStringLiteral("Moinești"), QStringLiteral("4"), QStringLiteral("17"),
         QStringLiteral("3"));
    // A second birth date cell.
    elev(QStringLiteral("6080707040027"), QStringLiteral("Șerban"), QStringLiteral("A"), QStringLiteral("Ana"),
         QStringLiteral("Maria"), QVariant(QDate(2008, 7, 7)), QStringLiteral("Bacău"), QStringLiteral("4"),
         QStringLiteral("18"), QStringLiteral("4"));
    s.fitColumns(0, int(antet.size()) - 1);
    return wb.toBytes();
}

} // namespace SampleRaport400
