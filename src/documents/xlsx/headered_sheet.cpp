// See headered_sheet.h.
#include "documents/xlsx/headered_sheet.h"

namespace xlsx {

// Upper-casing comes first, so the switch needs only capitals: " Școală  nr" becomes "SCOALA NR".
QString registryHeaderForm(const QString &text)
{
    QString s = text.toUpper();
    for (QChar &c : s) {
        switch (c.unicode()) {
        case 0x0102: // Ă
        case 0x00C2: // Â
            c = u'A';
            break;
        case 0x00CE: // Î
            c = u'I';
            break;
        case 0x0218: // Ș
        case 0x015E: // Ş
            c = u'S';
            break;
        case 0x021A: // Ț
        case 0x0162: // Ţ
            c = u'T';
            break;
        default:
            break;
        }
    }
    return s.simplified();
}

// A row without cells is blank too.
bool blankRow(const Row &row)
{
    for (const Cell &c : row.cells) {
        if (!valueText(c).trimmed().isEmpty())
            return false;
    }
    return true;
}

HeaderedSheet::Status readHeaderedRows(const QByteArray &bytes, const std::function<QString(const QString &)> &form,
                                       const QStringList &required, const std::function<void(const HeaderedSheet &)> &header,
                                       const std::function<bool(HeaderedSheet::DataRow &&)> &row)
{
    // The reader decodes lazily through `sheet`, so `book` stays in scope until the last row is
    // read.
    Reader book(bytes);
    if (book.sheetCount() == 0)
        return HeaderedSheet::Status::NoSheet;
    auto sheet = book.openSheet(0);
    // The first ten rows by their place (a row the file leaves out is an
    // empty one), where the header is looked for; the rest streams past.
    constexpr qsizetype kHead = 10;
    QList<Row> head;
    std::optional<Row> next;
    Row r;
    // Filler rows keep head[i] equal to sheet row i. With three rows held and the next at index
    // 14, fillers bring head to ten, that row waits in `next`, and the loop ends.
    while (head.size() < kHead && sheet->readRow(r)) {
        while (head.size() < r.index && head.size() < kHead)
            head.append(Row{.index = int(head.size())});
        if (head.size() < kHead)
            head.append(std::move(r));
        else
            next = std::move(r);
    }
    // Fillers count here: a sheet whose only row has index 4 makes head five long and passes.
    if (head.size() < 2 && !next)
        return HeaderedSheet::Status::NoData;

    HeaderedSheet out;
    // Stays 0 when no row matches, which makes the first row the header.
    qsizetype antet = 0;
    for (qsizetype i = 0; i < head.size(); ++i) {
        QList<bool> found(required.size(), false);
        for (const Cell &c : head[i].cells) {
            // `required` must hold texts already in the caller's form, without duplicates: indexOf
            // finds only the first, so a repeated entry would never be marked and no row could
            // match.
            const qsizetype k = required.indexOf(form(valueText(c)));
            if (k >= 0)
                found[k] = true;
        }
        if (!found.contains(false)) {
            antet = i;
            break;
        }
    }
    for (const Cell &c : head[antet].cells) {
        const QString text = valueText(c).trimmed();
        const QString f = form(text);
        if (text.isEmpty() || f.isEmpty())
            continue;
        out.headers.append({c.col, text, f});
        if (!out.columns.contains(f))
            out.columns.insert(f, c.col);
    }
    // Called before any data row, so the caller can settle its columns first.
    header(out);
    // Answers true for a blank row, so that it is skipped without ending the reading.
    const auto give = [&row](Row &&data) {
        if (data.cells.isEmpty() || blankRow(data))
            return true;
        // The index counts from 0: index 4 is given out as row 5.
        const int number = data.index + 1;
        return row(HeaderedSheet::DataRow{number, std::move(data)});
    };
    // The rest of head, then `next`, then the stream: this order keeps the rows as the sheet has
    // them.
    for (qsizetype i = antet + 1; i < head.size(); ++i) {
        if (!give(std::move(head[i])))
            return HeaderedSheet::Status::Ok;
    }
    if (next && !give(std::move(*next)))
        return HeaderedSheet::Status::Ok;
    while (sheet->readRow(r)) {
        if (!give(std::move(r)))
            break;
    }
    return HeaderedSheet::Status::Ok;
}

HeaderedSheet readHeaderedSheet(const QByteArray &bytes, const std::function<QString(const QString &)> &form, const QStringList &required)
{
    HeaderedSheet out;
    QList<HeaderedSheet::DataRow> rows;
    // The header callback replaces `out` whole, so rows gather in their own list and the status is
    // set after the call returns. With NoSheet or NoData the callback never runs and headers stay
    // empty.
    out.status = readHeaderedRows(
        bytes, form, required, [&out](const HeaderedSheet &h) { out = h; },
        [&rows](HeaderedSheet::DataRow &&dr) {
            rows.append(std::move(dr));
            return true;
        });
    out.rows = std::move(rows);
    return out;
}

namespace {
// One part of a typed date: one to four ASCII digits (a newline may end
// them, as a regular expression's "$" allows); -1 for anything else.
int datePart(QStringView p)
{
    if (p.endsWith(u'\n'))
        p.chop(1);
    // Four digits at most also keep the sum below from overflowing.
    if (p.isEmpty() || p.size() > 4)
        return -1;
    int v = 0;
    for (const QChar c : p) {
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}
} // namespace

std::optional<QDate> textDay(const QString &text)
{
    // Read by hand: a county's file has several date texts a row.
    const QStringView t = QStringView(text).trimmed();
    QStringView p[3];
    qsizetype from = 0;
    int parts = 0;
    // Runs one step past the end so that the last part is closed as well: "5.03.2024" gives "5",
    // "03" and "2024".
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != u'-' && t[i] != u'/' && t[i] != u'.')
            continue;
        // A fourth part is refused here, before it could be written past p[2].
        if (parts == 3)
            return std::nullopt;
        p[parts++] = t.mid(from, i - from);
        from = i + 1;
    }
    if (parts != 3)
        return std::nullopt;
    QStringView y, m, d;
    // The four-character part decides the order, the first place winning if both have four.
    // Without one, as in "05.03.24", there is no date.
    if (p[0].size() == 4) {
        y = p[0], m = p[1], d = p[2];
    } else if (p[2].size() == 4) {
        y = p[2], m = p[1], d = p[0];
    } else {
        return std::nullopt;
    }
    const int yv = datePart(y), mv = datePart(m), dv = datePart(d);
    if (yv < 0 || mv < 0 || dv < 0)
        return std::nullopt;
    // Digits alone do not make a day: 31.02.2024 gets this far and is refused by isValid.
    const QDate day(yv, mv, dv);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

std::optional<QDate> cellDay(const Cell *cell)
{
    if (!cell)
        return std::nullopt;
    // The time of a date-time cell is dropped.
    if (cell->type == CellType::Date || cell->type == CellType::DateTime) {
        const QDate d = cell->dateTime().date();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // A plain number is not taken for a date serial; it gives none.
    if (cell->type != CellType::Text)
        return std::nullopt;
    return textDay(cell->text());
}

} // namespace xlsx
