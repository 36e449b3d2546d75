// The workbook writer (see xlsx_writer.h). Cells are collected first and
// handed to libxlsxwriter only when the file is written: column widths fitted
// to content need every cell, and a workbook can then be saved more than once.
#include "documents/xlsx/xlsx_writer.h"

#include "documents/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace xlsx {

namespace {

constexpr int kMaxRows = 1'048'576;
constexpr int kMaxCols = 16'384;
constexpr int kMaxTextLength = 32'767; // Excel's limit for one cell
constexpr int kMaxSheetName = 31;

enum Kind : quint8 { KText, KNumber, KBool, KFormula, KBlank, KEmptyText };

Error encodeError(const QString &detail) { return Error(Error::Kind::Encode, Error::generareText(), detail); }

lxw_color_t color(const QColor &c)
{
    const lxw_color_t rgb = c.rgb() & 0xFFFFFF;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb; // 0 means "unset" to libxlsxwriter
}

uint8_t borderStyle(Border b)
{
    switch (b) {
    case Border::None:
        return LXW_BORDER_NONE;
    case Border::Thin:
        return LXW_BORDER_THIN;
    case Border::Medium:
        return LXW_BORDER_MEDIUM;
    case Border::Thick:
        return LXW_BORDER_THICK;
    case Border::Dashed:
        return LXW_BORDER_DASHED;
    case Border::Dotted:
        return LXW_BORDER_DOTTED;
    case Border::Double:
        return LXW_BORDER_DOUBLE;
    case Border::Hair:
        return LXW_BORDER_HAIR;
    }
    return LXW_BORDER_NONE;
}

uint8_t hAlign(HAlign a)
{
    switch (a) {
    case HAlign::General:
        return LXW_ALIGN_NONE;
    case HAlign::Left:
        return LXW_ALIGN_LEFT;
    case HAlign::Center:
        return LXW_ALIGN_CENTER;
    case HAlign::Right:
        return LXW_ALIGN_RIGHT;
    case HAlign::Fill:
        return LXW_ALIGN_FILL;
    case HAlign::Justify:
        return LXW_ALIGN_JUSTIFY;
    case HAlign::CenterAcross:
        return LXW_ALIGN_CENTER_ACROSS;
    }
    return LXW_ALIGN_NONE;
}

uint8_t vAlign(VAlign a)
{
    switch (a) {
    case VAlign::Bottom:
        return LXW_ALIGN_NONE; // Excel's default
    case VAlign::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Center:
        return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Justify:
        return LXW_ALIGN_VERTICAL_JUSTIFY;
    }
    return LXW_ALIGN_NONE;
}

lxw_format *makeFormat(lxw_workbook *wb, const CellStyle &s)
{
    lxw_format *f = workbook_add_format(wb);
    if (!f)
        throw encodeError(QStringLiteral("format allocation"));
    if (s.bold)
        format_set_bold(f);
    if (s.italic)
        format_set_italic(f);
    if (s.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (s.fontSize > 0)
        format_set_font_size(f, s.fontSize);
    if (!s.fontName.isEmpty())
        format_set_font_name(f, s.fontName.toUtf8().constData());
    if (s.fontColor.isValid())
        format_set_font_color(f, color(s.fontColor));
    if (s.fill.isValid()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, color(s.fill));
    }
    if (s.border != Border::None) {
        format_set_border(f, borderStyle(s.border));
        if (s.borderColor.isValid())
            format_set_border_color(f, color(s.borderColor));
    }
    if (s.hAlign != HAlign::General)
        format_set_align(f, hAlign(s.hAlign));
    if (s.vAlign != VAlign::Bottom)
        format_set_align(f, vAlign(s.vAlign));
    if (s.wrap)
        format_set_text_wrap(f);
    if (!s.numberFormat.isEmpty())
        format_set_num_format(f, s.numberFormat.toUtf8().constData());
    return f;
}

void check(lxw_error err, const char *what)
{
    if (err != LXW_NO_ERROR)
        throw encodeError(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(err))));
}

bool isHex(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool escapeAt(const QString &t, qsizetype i)
{
    return i + 6 < t.size() && t[i + 1] == u'x' && isHex(t[i + 2]) && isHex(t[i + 3]) && isHex(t[i + 4])
           && isHex(t[i + 5]) && t[i + 6] == u'_';
}

bool needsEscape(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF || c.isSurrogate();
}

// Characters XML cannot carry (control characters, non-characters, lone
// surrogates) written as the workbook format's _xHHHH_ escapes, and a text
// that already looks like such an escape protected by escaping its "_".
// libxlsxwriter writes texts as they are, and one control character would
// make the whole workbook unreadable.
QString escapeText(const QString &t)
{
    bool plain = true;
    for (qsizetype i = 0; i < t.size() && plain; ++i)
        plain = !needsEscape(t[i]) && !(t[i] == u'_' && escapeAt(t, i));
    if (plain)
        return t;
    QString out;
    out.reserve(t.size() + 16);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            out += c;
            out += t[++i];
        } else if (needsEscape(c) || (c == u'_' && escapeAt(t, i))) {
            out += QStringLiteral("_x%1_").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
        } else {
            out += c;
        }
    }
    return out;
}

// libxlsxwriter drops an empty text. An empty text cell is written as this
// mark, then the mark's shared string is emptied. escapeText() never gives
// it: an escape of a character that needs none ("_x0020_", a space) is only
// ever written with its "_" escaped.
constexpr const char *kEmptyTextMark = "_x0020_";

// Empties the mark's entry in the shared strings of the workbook `file`.
void emptySharedMark(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw encodeError(QStringLiteral("cannot read back %1").arg(file));
    QByteArray bytes;
    try {
        ZipArchive zip(in.readAll());
        in.close();
        const QString part = QStringLiteral("xl/sharedStrings.xml");
        ZipWriter out;
        for (qsizetype i = 0; i < zip.entries().size(); ++i) {
            if (zip.entries().at(i).name != part) {
                out.copyRaw(zip, i);
                continue;
            }
            QByteArray xml = zip.read(i);
            xml.replace(QByteArray("<t>") + kEmptyTextMark + "</t>", QByteArray("<t/>"));
            out.addDeflated(part, xml);
        }
        bytes = out.finish();
    } catch (const ZipError &e) {
        throw encodeError(e.text());
    }
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw encodeError(QStringLiteral("cannot rewrite %1").arg(file));
}

// The text as QString::toUtf8 writes it (a lone surrogate as '?'), into
// `out`, which has room for three bytes a UTF-16 unit; returns the end.
char *utf8Into(QStringView t, char *out)
{
    const char16_t *p = t.utf16();
    const char16_t *end = p + t.size();
    while (p < end) {
        const char32_t u = *p++;
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(char16_t(u), *p++);
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

// A text's widest line, in characters.
int widestLine(const QString &text)
{
    int widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        widest = std::max(widest, int(line.size()));
    return widest;
}

// Serial day number of a date in the 1900 date system (Excel counts the
// fictional 29 February 1900, which libxlsxwriter reproduces).
double serialOf(QDate d, QTime t)
{
    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    return lxw_datetime_to_excel_datetime(&dt);
}

bool representable(QDate d) { return d.isValid() && d.year() >= 1900 && d.year() <= 9999; }

} // namespace

Sheet::Sheet(Workbook &workbook, QString name)
    : m_workbook(workbook)
    , m_name(std::move(name))
{}

void Sheet::checkCell(int row, int col) const
{
    if (row < 0 || row >= kMaxRows || col < 0 || col >= kMaxCols)
        throw encodeError(QStringLiteral("cell %1,%2 outside the sheet").arg(row).arg(col));
}

void Sheet::put(int row, int col, quint8 kind, double number, QString text, const CellStyle &style)
{
    checkCell(row, col);
    quint32 index = 0;
    if (kind == KText || kind == KFormula) {
        index = quint32(m_texts.size());
        m_texts.push_back(std::move(text));
    }
    m_cells.push_back(Cell{number, quint32(row), index, quint16(col), m_workbook.styleId(style), kind});
}

void Sheet::setText(int row, int col, const QString &text, const CellStyle &style)
{
    QString t = text;
    if (t.size() > kMaxTextLength) {
        t.truncate(kMaxTextLength);
        if (t.back().isHighSurrogate())
            t.chop(1);
    }
    put(row, col, KText, 0, std::move(t), style);
}

void Sheet::setEmptyText(int row, int col, const CellStyle &style) { put(row, col, KEmptyText, 0, {}, style); }

void Sheet::setNumber(int row, int col, double value, const CellStyle &style)
{
    // Excel has no cell for NaN or infinity; such a value is left blank
    // rather than written as text.
    if (!std::isfinite(value))
        put(row, col, KBlank, 0, {}, style);
    else
        put(row, col, KNumber, value, {}, style);
}

void Sheet::setBool(int row, int col, bool value, const CellStyle &style)
{
    put(row, col, KBool, value ? 1 : 0, {}, style);
}

void Sheet::setDate(int row, int col, QDate value, const CellStyle &style)
{
    CellStyle s = style;
    if (s.numberFormat.isEmpty())
        s.numberFormat = QStringLiteral("dd.mm.yyyy");
    if (!representable(value)) {
        // Before 1900 Excel has no date; the date is kept as text.
        setText(row, col, value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy")) : QString(), style);
        return;
    }
    put(row, col, KNumber, serialOf(value, QTime(0, 0)), {}, s);
}

void Sheet::setDateTime(int row, int col, const QDateTime &value, const CellStyle &style)
{
    CellStyle s = style;
    if (s.numberFormat.isEmpty())
        s.numberFormat = QStringLiteral("dd.mm.yyyy hh:mm");
    if (!representable(value.date())) {
        setText(row, col, value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(), style);
        return;
    }
    put(row, col, KNumber, serialOf(value.date(), value.time()), {}, s);
}

void Sheet::setTime(int row, int col, QTime value, const CellStyle &style)
{
    CellStyle s = style;
    if (s.numberFormat.isEmpty())
        s.numberFormat = QStringLiteral("hh:mm:ss");
    put(row, col, KNumber, value.isValid() ? value.msecsSinceStartOfDay() / 86'400'000.0 : 0, {}, s);
}

void Sheet::setFormula(int row, int col, const QString &formula, double cachedValue, const CellStyle &style)
{
    put(row, col, KFormula, std::isfinite(cachedValue) ? cachedValue : 0, formula, style);
}

void Sheet::merge(const CellRange &range, const CellStyle &style)
{
    checkCell(range.firstRow, range.firstCol);
    checkCell(range.lastRow, range.lastCol);
    if (range.lastRow < range.firstRow || range.lastCol < range.firstCol
        || (range.firstRow == range.lastRow && range.firstCol == range.lastCol))
        throw encodeError(QStringLiteral("merge of fewer than two cells"));
    for (const CellRange &m : std::as_const(m_merges))
        if (m.intersects(range))
            throw encodeError(QStringLiteral("overlapping merged ranges"));
    m_merges.append(range);
    m_mergeStyles.append(style);
    m_workbook.styleId(style);
}

void Sheet::mergeText(const CellRange &range, const QString &text, const CellStyle &style)
{
    merge(range, style);
    setText(range.firstRow, range.firstCol, text, style);
}

void Sheet::setColumnWidth(int firstCol, int lastCol, double width)
{
    checkCell(0, firstCol);
    checkCell(0, lastCol);
    m_widths.append({firstCol, lastCol, std::clamp(width, 0.0, 255.0), false, 0, 0});
}

void Sheet::fitColumns(int firstCol, int lastCol, double minWidth, double maxWidth)
{
    checkCell(0, firstCol);
    checkCell(0, lastCol);
    m_widths.append({firstCol, lastCol, 0, true, minWidth, std::min(maxWidth, 255.0)});
}

void Sheet::setRowHeight(int row, double points)
{
    checkCell(row, 0);
    m_heights.append({row, std::clamp(points, 0.0, 409.0)});
}

void Sheet::freezePanes(int row, int col)
{
    checkCell(row, col);
    m_freezeRow = row;
    m_freezeCol = col;
}

void Sheet::setAutoFilter(const CellRange &range)
{
    checkCell(range.firstRow, range.firstCol);
    checkCell(range.lastRow, range.lastCol);
    m_hasFilter = true;
    m_filter = range;
}

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

QString Workbook::sheetName(const QString &wanted, const QString &fallback)
{
    QString n;
    n.reserve(wanted.size());
    for (const QChar c : wanted) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control)
            continue;
        n.append(c);
    }
    n = n.trimmed();
    while (n.startsWith(u'\''))
        n.remove(0, 1);
    while (n.endsWith(u'\''))
        n.chop(1);
    n = n.trimmed();
    // 31 characters as Excel counts them (code points, not UTF-16 units).
    const QList<uint> points = n.toUcs4();
    if (points.size() > kMaxSheetName)
        n = QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), kMaxSheetName).trimmed();
    return n.isEmpty() ? fallback : n;
}

Sheet &Workbook::addSheet(const QString &name)
{
    const QString base = sheetName(name, QStringLiteral("Foaie%1").arg(m_sheets.size() + 1));
    auto taken = [this](const QString &n) {
        return std::any_of(m_sheets.begin(), m_sheets.end(),
                           [&](const auto &s) { return s->m_name.compare(n, Qt::CaseInsensitive) == 0; });
    };
    QString unique = base;
    for (int i = 2; taken(unique); ++i) {
        const QString suffix = QStringLiteral(" (%1)").arg(i);
        const QList<uint> points = base.toUcs4();
        const qsizetype room = kMaxSheetName - suffix.size();
        unique = (points.size() > room ? QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), room) : base) + suffix;
    }
    m_sheets.push_back(std::unique_ptr<Sheet>(new Sheet(*this, unique)));
    return *m_sheets.back();
}

quint16 Workbook::styleId(const CellStyle &style)
{
    // Callers mostly give runs of cells the same style: one comparison
    // with the last one settles those.
    static const CellStyle plain;
    if (style == (m_lastStyle == 0 ? plain : m_styles.at(m_lastStyle - 1)))
        return m_lastStyle;
    if (style == plain)
        return m_lastStyle = 0;
    qsizetype i = m_styles.indexOf(style);
    if (i < 0) {
        if (m_styles.size() >= 60'000)
            throw encodeError(QStringLiteral("too many cell styles"));
        m_styles.append(style);
        i = m_styles.size() - 1;
    }
    return m_lastStyle = quint16(i + 1);
}

void Workbook::encode(const QString &file) const
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(file).constData());
    if (!wb)
        throw encodeError(QStringLiteral("cannot create %1").arg(file));
    struct Closer {
        lxw_workbook *wb;
        bool closed = false;
        ~Closer()
        {
            if (!closed)
                workbook_close(wb); // frees it; the half file is removed by the caller
        }
    } closer{wb};

    std::vector<lxw_format *> formats(size_t(m_styles.size()) + 1, nullptr);
    for (qsizetype i = 0; i < m_styles.size(); ++i)
        formats[size_t(i) + 1] = makeFormat(wb, m_styles.at(i));
    auto formatOf = [&](const CellStyle &s) -> lxw_format * {
        const qsizetype i = m_styles.indexOf(s);
        return i < 0 ? nullptr : formats[size_t(i) + 1];
    };

    std::vector<std::unique_ptr<Sheet>> fallback;
    const std::vector<std::unique_ptr<Sheet>> *sheets = &m_sheets;
    Workbook *self = const_cast<Workbook *>(this);
    if (m_sheets.empty()) {
        fallback.push_back(std::unique_ptr<Sheet>(new Sheet(*self, QStringLiteral("Foaie1"))));
        sheets = &fallback;
    }

    bool emptyTexts = false;
    qsizetype index = 0;
    for (const auto &sheetPtr : *sheets) {
        const Sheet &sheet = *sheetPtr;
        lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.m_name.toUtf8().constData());
        if (!ws)
            throw encodeError(QStringLiteral("sheet %1 refused").arg(sheet.m_name));

        // The last value set in a cell wins; a stable sort keeps the order of
        // repeated settings so the last one can be picked. Callers mostly
        // write row by row; such a sheet is read in place, unsorted.
        std::vector<const Sheet::Cell *> sorted;
        if (!std::is_sorted(sheet.m_cells.begin(), sheet.m_cells.end(),
                            [](const Sheet::Cell &a, const Sheet::Cell &b) { return a.key() < b.key(); })) {
            sorted.reserve(sheet.m_cells.size());
            for (const Sheet::Cell &c : sheet.m_cells)
                sorted.push_back(&c);
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const Sheet::Cell *a, const Sheet::Cell *b) { return a->key() < b->key(); });
        }
        const size_t cellCount = sheet.m_cells.size();
        auto cellAt = [&](size_t i) -> const Sheet::Cell & { return sorted.empty() ? sheet.m_cells[i] : *sorted[i]; };

        for (qsizetype m = 0; m < sheet.m_merges.size(); ++m) {
            const CellRange &r = sheet.m_merges.at(m);
            check(worksheet_merge_range(ws, lxw_row_t(r.firstRow), lxw_col_t(r.firstCol), lxw_row_t(r.lastRow),
                                        lxw_col_t(r.lastCol), "", formatOf(sheet.m_mergeStyles.at(m))),
                  "merge");
        }

        // Widths fitted to content: the widest text per column, outside
        // merged ranges that span columns.
        QHash<int, double> widest;
        const bool fitting = std::any_of(sheet.m_widths.begin(), sheet.m_widths.end(),
                                         [](const Sheet::ColumnWidth &w) { return w.fit; });
        auto inWideMerge = [&](const Sheet::Cell &c) {
            for (const CellRange &r : sheet.m_merges)
                if (r.firstCol != r.lastCol && int(c.row) >= r.firstRow && int(c.row) <= r.lastRow
                    && int(c.col) >= r.firstCol && int(c.col) <= r.lastCol)
                    return true;
            return false;
        };

        QByteArray utf8;
        // One buffer for every text's UTF-8 (the writer copies what it keeps).
        std::vector<char> text;
        auto utf8Of = [&](const QString &t) {
            text.resize(size_t(t.size()) * 3 + 1);
            text.resize(size_t(utf8Into(t, text.data()) - text.data()));
            text.push_back('\0');
            return text.data();
        };
        for (size_t i = 0; i < cellCount; ++i) {
            const Sheet::Cell &c = cellAt(i);
            if (i + 1 < cellCount && cellAt(i + 1).key() == c.key())
                continue;
            lxw_format *f = formats[c.style];
            const lxw_row_t r = c.row;
            const lxw_col_t col = c.col;
            switch (c.kind) {
            case KText:
                check(worksheet_write_string(ws, r, col, utf8Of(escapeText(sheet.m_texts[c.text])), f), "text");
                break;
            case KNumber:
                check(worksheet_write_number(ws, r, col, c.number, f), "number");
                break;
            case KBool:
                check(worksheet_write_boolean(ws, r, col, c.number != 0, f), "boolean");
                break;
            case KFormula:
                utf8 = sheet.m_texts[c.text].toUtf8();
                check(worksheet_write_formula_num(ws, r, col, utf8.constData(), f, c.number), "formula");
                break;
            case KBlank:
                check(worksheet_write_blank(ws, r, col, f), "blank");
                break;
            case KEmptyText:
                check(worksheet_write_string(ws, r, col, kEmptyTextMark, f), "text");
                emptyTexts = true;
                break;
            }
            if (fitting && c.kind != KBlank && !inWideMerge(c)) {
                const CellStyle *s = c.style ? &m_styles.at(c.style - 1) : nullptr;
                int chars = 0;
                if (c.kind == KText)
                    chars = widestLine(sheet.m_texts[c.text]);
                else if (c.kind == KBool)
                    chars = 5;
                else if (s && !s->numberFormat.isEmpty())
                    chars = std::max(int(s->numberFormat.size()), int(QString::number(c.number, 'f', 0).size()));
                else
                    chars = int(QString::number(c.number, 'g', 11).size());
                double w = chars;
                if (s && s->fontSize > 0)
                    w *= s->fontSize / 11.0;
                if (s && s->bold)
                    w *= 1.1;
                w += 1.5;
                double &best = widest[c.col];
                best = std::max(best, w);
            }
        }

        for (const Sheet::ColumnWidth &w : sheet.m_widths) {
            for (int col = w.first; col <= w.last; ++col) {
                double width = w.width;
                if (w.fit)
                    width = std::clamp(widest.value(col, w.min), w.min, w.max);
                check(worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), width, nullptr), "width");
            }
        }
        for (const auto &[row, height] : sheet.m_heights)
            check(worksheet_set_row(ws, lxw_row_t(row), height, nullptr), "height");
        if (sheet.m_freezeRow > 0 || sheet.m_freezeCol > 0)
            worksheet_freeze_panes(ws, lxw_row_t(sheet.m_freezeRow), lxw_col_t(sheet.m_freezeCol));
        if (sheet.m_hasFilter) {
            const CellRange &r = sheet.m_filter;
            check(worksheet_autofilter(ws, lxw_row_t(r.firstRow), lxw_col_t(r.firstCol), lxw_row_t(r.lastRow), lxw_col_t(r.lastCol)),
                  "autofilter");
        }
        if (index == m_active) {
            worksheet_activate(ws);
        }
        ++index;
    }

    closer.closed = true;
    check(workbook_close(wb), "close");
    if (emptyTexts)
        emptySharedMark(file);
}

void Workbook::save(const QString &path) const
{
    const QFileInfo target(path);
    const QDir dir = target.absoluteDir();
    auto writeError = [&](const QString &reason) {
        return Error(Error::Kind::FileWrite,
                     QStringLiteral("Fișierul „%1” nu a putut fi scris: %2").arg(target.fileName(), reason), path);
    };
    if (target.fileName().isEmpty() || !dir.exists())
        throw writeError(QStringLiteral("folderul nu există."));

    // A hidden name in the same folder, so the rename stays on one file
    // system. Creating it first tells a folder that cannot be written apart
    // from a workbook that cannot be encoded.
    QString temp;
    QFile probe;
    for (int attempt = 0;; ++attempt) {
        temp = dir.filePath(
            QStringLiteral(".%1.%2.tmp").arg(target.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        probe.setFileName(temp);
        if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (probe.error() != QFileDevice::OpenError || attempt > 20 || !QFileInfo::exists(temp))
            throw writeError(probe.errorString());
    }
    probe.close();

    try {
        encode(temp);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        throw writeError(reason);
    }
}

QByteArray Workbook::toBytes() const
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw encodeError(QStringLiteral("no temporary folder"));
    const QString file = dir.filePath(QStringLiteral("registru.xlsx"));
    encode(file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw encodeError(QStringLiteral("cannot read back %1").arg(file));
    return f.readAll();
}

} // namespace xlsx
