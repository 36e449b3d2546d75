/*
 * Turns the record-book rows of one student into a PDF with a summary box, a table of grades or
 * qualifiers and a table of absences. Layout pieces come from PdfCarnetService, so this code
 * decides mostly what is counted and which columns appear. One pass over the rows gives the totals
 * and a second decides between grades and qualifiers for the whole document; that choice then sets
 * the labels, the headings and whether there is an average column. Absence figures pass through
 * _absente() wherever they are used, which keeps the box and the table in agreement.
 */
#include "modules/elev/pdf_carnet_elev_service.h"
#include "documents/carnet/pdf_carnet_service.h"
#include "documents/pdf/pdf_palette.h"

#include <algorithm>

using namespace pdf;

namespace {
using namespace DocPalette;

// Odd positions are white and even ones shaded, so the first row of a table is white.
QColor stripe(qsizetype position) { return position % 2 == 1 ? QColor(Qt::white) : kStripe; } // from 1

bool isQualifier(const QString &t)
{
    // The match is exact and case-sensitive, which is enough for trimmed tokens; "fb" is not taken
    // as a qualifier.
    return t == QLatin1String("FB") || t == QLatin1String("B") || t == QLatin1String("S") || t == QLatin1String("I")
           || t == QLatin1String("Ins");
}
} // namespace

QStringList PdfCarnetElevService::_parseNoteString(const QString &nota)
{
    QStringList out;
    if (nota.isEmpty())
        return out;
    // For example "9\n\n 10 " gives "9" and "10". Trimming also removes a carriage return left by
    // "\r\n" line ends.
    for (const QString &piece : nota.split(QLatin1Char('\n'))) {
        const QString t = piece.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

bool PdfCarnetElevService::_detectCalificativ(const QList<CarnetEntry> &discipline)
{
    // Tokens that are neither a qualifier nor a number are passed over. With "abc", "9", "FB" in
    // that order, "9" decides and the answer is false, though a qualifier follows.
    for (const CarnetEntry &e : discipline) {
        for (const QString &t : _parseNoteString(e.nota)) {
            if (isQualifier(t))
                return true;
            bool ok = false;
            t.toDouble(&ok);
            if (ok)
                return false;
        }
    }
    // With no deciding token, an empty list included, the document uses the grades layout.
    return false;
}

PdfCarnetElevService::Absente PdfCarnetElevService::_absente(const CarnetEntry &e)
{
    Absente a;
    // The total is bounded first because it is the upper limit of the next line, and std::clamp
    // needs a limit not below 0. A total of 5 with 7 excused gives 5 and 5, so 0 unexcused; a
    // total of -2 gives zeros throughout.
    a.total = std::max<qint64>(0, e.numarAbsente);
    a.motivate = std::clamp<qint64>(e.numarAbsenteMotivate, 0, a.total);
    return a;
}

QByteArray PdfCarnetElevService::carnetPdf(const QString &nume, const QString &clasa,
                                           const QList<CarnetEntry> &discipline, const QDateTime &acum)
{
    const QString generat = PdfCarnetService::_textGenerare(acum);
    Document doc;
    doc.title = QStringLiteral("Carnet Elev — ") + nume;

    // Counts: the box and the TOTAL row add up the same clamped rows.
    qint64 note = 0, absente = 0, motivate = 0;
    for (const CarnetEntry &e : discipline) {
        // Counts tokens, not subjects: "9\n10" adds 2.
        note += _parseNoteString(e.nota).size();
        const Absente a = _absente(e);
        absente += a.total;
        motivate += a.motivate;
    }
    const bool calificativ = _detectCalificativ(discipline);

    Section &s = doc.addSection(PageSetup::a4Portrait(32));
    s.header = samePage(PdfCarnetService::_header(nume, clasa, generat));
    s.footer = PdfCarnetService::_footer();

    BoxStyle bs;
    bs.fill = kSummaryFill;
    bs.border = Stroke::solid(1, kSummaryBorder);
    bs.radius = 4;
    bs.padding = QMarginsF(10, 10, 10, 10);
    auto sumar =
        box(row({{PdfCarnetService::_sumarItem(QStringLiteral("Discipline"), QString::number(discipline.size()), kBlue)},
                 {PdfCarnetService::_sumarItem(calificativ ? QStringLiteral("Calificative") : QStringLiteral("Note"),
                                               QString::number(note), kBlue)},
                 {PdfCarnetService::_sumarItem(QStringLiteral("Absențe"), QString::number(absente), kRed)},
                 {PdfCarnetService::_sumarItem(QStringLiteral("Motivate"), QString::number(motivate), kExcused)},
                 {PdfCarnetService::_sumarItem(QStringLiteral("Nemotivate"), QString::number(absente - motivate), kUnexcused)}},
                Spread::SpaceAround),
            bs);
    // Keeps the summary box from being split between two pages.
    sumar->keepTogether = true;

    // Grades or qualifiers.
    std::vector<qreal> widths = {25, 130, 90, 140};
    QStringList heads = {QStringLiteral("Nr."), QStringLiteral("Disciplina"), QStringLiteral("Profesor"),
                         calificativ ? QStringLiteral("Calificative") : QStringLiteral("Note")};
    // Widths, headings and the cells of each row must have the same count: four for qualifiers,
    // five with the average. The same condition is tested again where the rows are built.
    if (!calificativ) {
        widths.push_back(45);
        heads << QStringLiteral("Media");
    }
    auto tNote = PdfCarnetService::_tabel(widths, kBlue, heads);
    for (qsizetype i = 0; i < discipline.size(); ++i) {
        const CarnetEntry &e = discipline[i];
        const QColor bg = stripe(i + 1);
        const QStringList tokens = _parseNoteString(e.nota);
        TableRow r{{PdfCarnetService::_cell(QString::number(i + 1), bg),
                    PdfCarnetService::_cell(e.disciplineNotare, bg, true), PdfCarnetService::_cell(e.profesor, bg),
                    PdfCarnetService::_cell(tokens.isEmpty() ? QStringLiteral("-") : tokens.join(QStringLiteral(", ")), bg)},
                   bg};
        if (!calificativ)
            r.cells.push_back(PdfCarnetService::_cell(e.mediaNote.isEmpty() ? QStringLiteral("-") : e.mediaNote, bg, true));
        tNote->rows.push_back(r);
    }

    // Absences: the entries that have some, numbered and shaded in running order.
    auto tAbs = PdfCarnetService::_tabel({25, 160, 45, 55, 65}, kRed,
                                         {QStringLiteral("Nr."), QStringLiteral("Disciplina"), QStringLiteral("Total"),
                                          QStringLiteral("Motivate"), QStringLiteral("Nemotivate")});
    qint64 sumT = 0, sumM = 0, sumN = 0;
    int nr = 0;
    for (const CarnetEntry &e : discipline) {
        const Absente a = _absente(e);
        // Skipping loses nothing from the sums: with a total of 0 the excused count is 0 too.
        if (a.total == 0)
            continue;
        // Counted after the skip, so the numbers have no gaps: totals of 2, 0 and 4 print as rows
        // 1 and 2.
        ++nr;
        const QColor bg = stripe(nr);
        sumT += a.total;
        sumM += a.motivate;
        sumN += a.nemotivate();
        tAbs->rows.push_back(
            {{PdfCarnetService::_cell(QString::number(nr), bg), PdfCarnetService::_cell(e.disciplineNotare, bg, true),
              PdfCarnetService::_cell(QString::number(a.total), bg, true), PdfCarnetService::_cell(QString::number(a.motivate), bg),
              PdfCarnetService::_cell(QString::number(a.nemotivate()), bg, false, a.nemotivate() >= 1 ? kRed : QColor())},
             bg});
    }
    // Added even when no subject has absences; the table then holds this row alone, with zeros.
    tAbs->rows.push_back(
        {{PdfCarnetService::_cell(QString(), kTotal, true), PdfCarnetService::_cell(QStringLiteral("TOTAL"), kTotal, true),
          PdfCarnetService::_cell(QString::number(sumT), kTotal, true), PdfCarnetService::_cell(QString::number(sumM), kTotal, true),
          PdfCarnetService::_cell(QString::number(sumN), kTotal, true, sumN >= 1 ? kRed : QColor())},
         kTotal});

    s.body = {sumar,
              spacer(16),
              PdfCarnetService::_titlu(QStringLiteral("CENTRALIZATOR ")
                                           + (calificativ ? QStringLiteral("CALIFICATIVE") : QStringLiteral("NOTE")),
                                       kDarkBlue, 6),
              tNote,
              spacer(16),
              PdfCarnetService::_titlu(QStringLiteral("CENTRALIZATOR ABSENȚE"), kDarkRed, 6),
              tAbs};
    return doc.toPdf();
}

// The parameters are taken by value, so they live in the coroutine's frame. There is no suspension
// point in the body: the rendering runs in the calling thread, and an exception from it reaches
// the caller at its co_await.
QCoro::Task<QByteArray> PdfCarnetElevService::genereazaCarnet(QString nume, QString clasa, QList<CarnetEntry> discipline, QDateTime acum)
{
    co_return carnetPdf(nume, clasa, discipline, acum);
}
