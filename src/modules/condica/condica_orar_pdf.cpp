/*
 * Builds the timetable PDF in memory: genereaza gathers the distinct intervals, grila turns them
 * into table rows, and the finished bytes are returned. The interval's text, start and stop joined
 * by a hyphen, links the two steps: intervale drops duplicates by it and disciplinaLa finds a
 * cell's slots by it, so both must spell it alike. Nothing is kept between calls, and the date
 * passed in decides only the school year printed under the title.
 */
#include "modules/condica/condica_orar_pdf.h"
#include "core/text/safe_file_name.h"

#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_fit.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace CondicaOrarPdf {

namespace {

const QColor kGrid(0x9E, 0x9E, 0x9E);
const QColor kHeader(0xEE, 0xEE, 0xEE);
const QColor kDarkGrey(0x42, 0x42, 0x42);
const QColor kGrey(0x75, 0x75, 0x75);

// Minutes since midnight of "8:05" or "08:05"; none for anything else.
std::optional<int> minute(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch m = re.match(t.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    // The pattern alone would accept 24:00 or 12:75; these count as unreadable, the same as text
    // without a colon.
    if (h > 23 || min > 59)
        return std::nullopt;
    return h * 60 + min;
}

// The engine's cell: the text centred, 10 pt (8 pt `mic`), bold or regular,
// standing in the middle of its row.
pdf::TableCell celula(const QString &text, bool bold = false, bool mic = false)
{
    pdf::TableCell c;
    c.content = pdf::text(text, pdf::style(mic ? 8 : 10, bold), pdf::Align::Center);
    c.valign = pdf::VAlign::Middle;
    return c;
}

// The header and the rows walk the same CondicaOrarZile::zile() list, which keeps each subject
// under its own day. The first column has a fixed width and the days share the rest equally.
std::shared_ptr<pdf::Table> grila(const CondicaOrar &orar, const QList<Interval> &randuri)
{
    auto t = std::make_shared<pdf::Table>();
    t->columns.push_back(pdf::Column::pt(70));
    pdf::TableRow header;
    header.background = kHeader;
    header.cells.push_back(celula(QStringLiteral("Ora"), true));
    for (const CondicaOrarZile::Eticheta &z : CondicaOrarZile::zile()) {
        t->columns.push_back(pdf::Column::share(1));
        header.cells.push_back(celula(z.label, true));
    }
    t->header.push_back(std::move(header));
    for (const Interval &i : randuri) {
        pdf::TableRow r;
        r.cells.push_back(celula(i.start + u'\n' + i.stop, true, true));
        for (const CondicaOrarZile::Eticheta &z : CondicaOrarZile::zile())
            r.cells.push_back(celula(disciplinaLa(orar, i.text(), z.key)));
        t->rows.push_back(std::move(r));
    }
    t->style.padding = QMarginsF(4, 8, 4, 8);
    t->style.grid(pdf::Stroke::solid(0.6, kGrid));
    t->style.headerBackground = kHeader;
    t->repeatHeader = true;
    // An interval's row stays whole: its start time is never left on one page
    // and its stop time on the next.
    t->splitRows = false;
    return t;
}

} // namespace

QList<Interval> intervale(const CondicaOrar &orar)
{
    QList<Interval> out;
    // Duplicates are judged by text, not by time: "8:00-8:50" and "08:00-08:50" stay two rows.
    // disciplinaLa matches by text too, so merging them only here would lose the subjects of one
    // spelling.
    QSet<QString> seen;
    for (const CondicaOrar::Zi &zi : orar.peZile) {
        for (const CondicaSlot &s : zi.sloturi) {
            const Interval i{s.oraStart, s.oraStop};
            if (!seen.contains(i.text())) {
                seen.insert(i.text());
                out.append(i);
            }
        }
    }
    // Text order put 8:00 after 12:00: compare the times themselves.
    struct Key {
        std::optional<int> start, stop;
        bool ok() const { return start && stop; }
    };
    std::stable_sort(out.begin(), out.end(), [](const Interval &a, const Interval &b) {
        const Key ka{minute(a.start), minute(a.stop)};
        const Key kb{minute(b.start), minute(b.stop)};
        // Unreadable intervals form a block of their own at the front. Without this split,
        // comparisons by time and by text would mix and give no consistent order, which
        // std::stable_sort requires.
        if (ka.ok() != kb.ok())
            return !ka.ok();
        // As minutes, 8:00 is 480 and 12:00 is 720, so the morning comes first; as text "1" would
        // sort before "8".
        if (ka.ok() && (*ka.start != *kb.start || *ka.stop != *kb.stop))
            return *ka.start != *kb.start ? *ka.start < *kb.start : *ka.stop < *kb.stop;
        // Reached by two unreadable intervals, or by equal times spelled differently.
        return a.text() < b.text();
    });
    return out;
}

QString disciplinaLa(const CondicaOrar &orar, const QString &interval, const QString &ziua)
{
    QStringList lines;
    for (const CondicaSlot &s : orar.zi(ziua)) {
        // Must join the times exactly as Interval::text() does, or the cells stay empty.
        if (s.oraStart + u'-' + s.oraStop != interval)
            continue;
        QString line = s.disciplina.value_or(QString()).trimmed();
        const QString grupa = s.grupa.value_or(QString()).trimmed();
        // A group without a subject gives " (A)", trimmed to "(A)"; a slot with neither leaves an
        // empty line, which is skipped below.
        if (!grupa.isEmpty())
            line = (line + QStringLiteral(" (") + grupa + u')').trimmed();
        if (!line.isEmpty() && !lines.contains(line))
            lines << line;
    }
    return lines.join(u'\n');
}

// 31 August 2025 gives 2024, and 1 September 2025 gives 2025.
int anScolar(const QDate &azi) { return azi.month() >= 9 ? azi.year() : azi.year() - 1; }

QString numeFisier(const std::optional<QString> &numeClasa)
{
    if (!numeClasa)
        return QStringLiteral("orar_clasa.pdf");
    const QString curat = SafeFileName::part(*numeClasa, {});
    return QStringLiteral("orar_") + curat + QStringLiteral(".pdf");
}

QByteArray genereaza(const CondicaOrar &orar, const QDate &azi)
{
    // An absent name and an empty one both fall back to the general word, so the dereference
    // happens only on a name that exists.
    const QString clasa = orar.numeClasa.value_or(QString()).isEmpty() ? QStringLiteral("Clasa") : *orar.numeClasa;
    const int y = anScolar(azi);
    const QList<Interval> randuri = intervale(orar);

    pdf::Document doc;
    doc.title = QStringLiteral("Orar — ") + clasa;
    pdf::Section &s = doc.addSection(pdf::PageSetup::a4Landscape(28));
    // The credit stays centred; a timetable that runs over a page numbers
    // its pages at the right of the same line.
    const pdf::BlockPtr credit = pdf::text(QStringLiteral("Document generat cu VELATRO III — platforma de administrare școlară"),
                                           pdf::style(7, false, kGrey), pdf::Align::Center);
    const pdf::PageBlock numar = pdf::pageNumberFooter(pdf::style(7, false, kGrey), pdf::Align::Right, 0, true);
    s.footer = [credit, numar](int page, int count) -> pdf::BlockPtr {
        pdf::BoxStyle subsol;
        subsol.padding = QMarginsF(0, 8, 0, 0);
        // The empty 80 on the left mirrors the 80 reserved for the page number on the right;
        // without it the credit would sit off the page's centre.
        return pdf::box(pdf::row({{pdf::spacer(0), 0, 80}, {credit, 1, 0}, {numar(page, count), 0, 80}}), subsol);
    };
    s.body = {
        pdf::text(QStringLiteral("ORAR — ") + clasa, pdf::style(18, true), pdf::Align::Center),
        pdf::spacer(4),
        pdf::text(QStringLiteral("An școlar %1–%2").arg(y).arg(y + 1), pdf::style(10, false, kDarkGrey), pdf::Align::Center),
        pdf::spacer(14),
    };
    // Without intervals the grid would be a bare header, so a message takes its place.
    if (randuri.isEmpty()) {
        auto gol = pdf::footOfPage(nullptr, pdf::text(QStringLiteral("Orarul nu conține nicio oră."),
                                                      pdf::style(12, false, kGrey), pdf::Align::Center));
        gol->middle = true;
        s.body.push_back(gol);
    } else {
        s.body.push_back(grila(orar, randuri));
    }
    return doc.toPdf();
}

} // namespace CondicaOrarPdf
