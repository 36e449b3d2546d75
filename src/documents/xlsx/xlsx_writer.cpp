// The workbook writer (see xlsx_writer.h). Cells are collected first and
// handed to libxlsxwriter only when the file is written: column widths fitted
// to content need every cell, and a workbook can then be saved more than once.
#include "documents/xlsx/xlsx_writer.h"

#include "documents/plugin_library.h"
#include "documents/plugins/xlsxwriter_plugin_abi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xlsx {

namespace {

constexpr int kMaxRows = 1'048'576;
constexpr int kMaxCols = 16'384;
constexpr int kMaxTextLength = 32'767; // Excel's limit for one cell
constexpr int kMaxSheetName = 31;

enum Kind : quint8 { KText, KNumber, KBool, KFormula, KBlank, KEmptyText, KUtf8 };

Error encodeError(const QString &detail) { return Error(Error::Kind::Encode, Error::generareText(), detail); }

// libxlsxwriter, from its plug-in on the first workbook written.
const VelatroXlsxWriter &lxw()
{
    static documents::PluginLibrary plugin("velatro_xlsxwriter");
    try {
        return plugin.table<VelatroXlsxWriter>(VELATRO_XLSXWRITER_TABLE);
    } catch (const documents::MissingPlugin &e) {
        throw Error(Error::Kind::MissingComponent,
                    QStringLiteral("Fișierul Excel nu a putut fi scris: %1.").arg(QString::fromStdString(e.what())),
                    plugin.fileName());
    }
}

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

lxw_format *makeFormat(const VelatroXlsxWriter &x, lxw_workbook *wb, const CellStyle &s)
{
    lxw_format *f = x.workbookAddFormat(wb);
    if (!f)
        throw encodeError(QStringLiteral("format allocation"));
    if (s.bold)
        x.formatSetBold(f);
    if (s.italic)
        x.formatSetItalic(f);
    if (s.underline)
        x.formatSetUnderline(f, LXW_UNDERLINE_SINGLE);
    if (s.fontSize > 0)
        x.formatSetFontSize(f, s.fontSize);
    if (!s.fontName.isEmpty())
        x.formatSetFontName(f, s.fontName.toUtf8().constData());
    if (s.fontColor.isValid())
        x.formatSetFontColor(f, color(s.fontColor));
    if (s.fill.isValid()) {
        x.formatSetPattern(f, LXW_PATTERN_SOLID);
        x.formatSetBgColor(f, color(s.fill));
    }
    if (s.border != Border::None) {
        x.formatSetBorder(f, borderStyle(s.border));
        if (s.borderColor.isValid())
            x.formatSetBorderColor(f, color(s.borderColor));
    }
    if (s.hAlign != HAlign::General)
        x.formatSetAlign(f, hAlign(s.hAlign));
    if (s.vAlign != VAlign::Bottom)
        x.formatSetAlign(f, vAlign(s.vAlign));
    if (s.wrap)
        x.formatSetTextWrap(f);
    if (!s.numberFormat.isEmpty())
        x.formatSetNumFormat(f, s.numberFormat.toUtf8().constData());
    return f;
}

void check(lxw_error err, const char *what)
{
    if (err != LXW_NO_ERROR)
        throw encodeError(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(lxw().errorText(err))));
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

// libxlsxwriter drops an empty text and has no call for an empty shared
// string. An empty text cell is written as this mark; before the file is
// written the mark's shared entry becomes one the library writes as given
// (as it does its rich texts), holding the empty text element, so the file
// comes out as it should with no part rewritten. escapeText() never gives
// the mark: an escape of a character that needs none ("_x0020_", a space) is
// only ever written with its "_" escaped.
constexpr const char *kEmptyTextMark = "_x0020_";
constexpr const char *kEmptyTextEntry = "<t/>";

// Turns the mark's shared entry into the empty one, once every cell is set.
void emptySharedMark(lxw_workbook *wb)
{
    sst_element *e = nullptr;
    STAILQ_FOREACH(e, wb->sst->order_list, sst_order_pointers)
    {
        if (!e->is_rich_string && std::strcmp(e->string, kEmptyTextMark) == 0)
            break;
    }
    if (!e)
        throw encodeError(QStringLiteral("empty text entry missing"));
    // The library frees its entries' texts with free().
    char *entry = strdup(kEmptyTextEntry);
    if (!entry)
        throw encodeError(QStringLiteral("empty text entry allocation"));
    std::free(e->string);
    e->string = entry;
    e->is_rich_string = LXW_TRUE;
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

// The same for UTF-8, in the UTF-16 units a QString of it would hold: one
// per character, two for one beyond U+FFFF.
int widestLine(const char *text, size_t size)
{
    int widest = 0;
    int line = 0;
    for (size_t i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if ((b & 0xC0) != 0x80) {
            line += b >= 0xF0 ? 2 : 1;
        }
    }
    return std::max(widest, line);
}

bool isHexByte(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Whether none of the eight bytes at p is outside ASCII, below the space or
// a "_" (the usual text: such bytes need no closer look).
bool plainWord(const unsigned char *p)
{
    constexpr quint64 ones = 0x0101010101010101;
    constexpr quint64 highs = 0x8080808080808080;
    quint64 w;
    std::memcpy(&w, p, 8);
    const quint64 underscores = w ^ (ones * '_');
    return ((w | ((w - ones * 0x20) & ~w) | ((underscores - ones) & ~underscores)) & highs) == 0;
}

// Whether setText(QString::fromUtf8(s)) writes exactly these bytes: s is
// well-formed UTF-8 (no surrogate, overlong form or code point past
// U+10FFFF, which the conversion would replace), holds no character that
// escapeText() escapes (control characters, U+FFFE, U+FFFF) and nothing that
// reads as an escape. The escape's pattern is ASCII, so it is found in the
// bytes where the QString would show it. A leading byte order mark is not
// plain either: the conversion drops it.
bool plainUtf8(std::string_view s)
{
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    const auto *end = p + s.size();
    // Most texts are plain words all through: checked eight bytes at a
    // time, the last eight overlapping the ones before.
    if (s.size() >= 8) {
        bool plain = plainWord(end - 8);
        for (const unsigned char *w = p; plain && end - w > 8; w += 8)
            plain = plainWord(w);
        if (plain)
            return true;
    }
    if (s.starts_with("\xEF\xBB\xBF"))
        return false;
    while (p < end) {
        if (end - p >= 8 && plainWord(p)) {
            p += 8;
            continue;
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
                return false;
            if (b == '_' && end - p > 6 && p[1] == 'x' && isHexByte(p[2]) && isHexByte(p[3]) && isHexByte(p[4])
                && isHexByte(p[5]) && p[6] == '_')
                return false;
            ++p;
            continue;
        }
        const ptrdiff_t left = end - p;
        if (b >= 0xC2 && b <= 0xDF) {
            if (left < 2 || !isContinuation(p[1]))
                return false;
            p += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (left < 3 || !isContinuation(p[1]) || !isContinuation(p[2]))
                return false;
            if ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] > 0x9F) || (b == 0xEF && p[1] == 0xBF && p[2] >= 0xBE))
                return false;
            p += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (left < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) || !isContinuation(p[3]))
                return false;
            if ((b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] > 0x8F))
                return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

// Within the length limit in bytes is within it in UTF-16 units.
bool keptAsIs(std::string_view utf8) { return utf8.size() <= size_t(kMaxTextLength) && plainUtf8(utf8); }

// Serial day number of a date in the 1900 date system (Excel counts the
// fictional 29 February 1900, which libxlsxwriter reproduces).
double serialOf(QDate d, QTime t)
{
    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    return lxw().datetimeToExcel(&dt);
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
    put(row, col, kind, number, std::move(text), m_workbook.styleId(style));
}

// The cell is checked, the style's id known.
void Sheet::put(int row, int col, quint8 kind, double number, QString text, quint16 style)
{
    quint32 index = 0;
    if (kind == KText || kind == KFormula) {
        index = quint32(m_texts.size());
        m_texts.push_back(std::move(text));
    }
    m_cells.push_back(Cell{{number}, quint32(row), index, quint16(col), style, kind});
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

void Sheet::setTextUtf8(int row, int col, std::string_view utf8, const CellStyle &style)
{
    if (!keptAsIs(utf8)) {
        setText(row, col, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), style);
        return;
    }
    checkCell(row, col);
    putUtf8(row, col, utf8, m_workbook.styleId(style));
}

void Sheet::setTextUtf8(int row, int col, std::string_view utf8)
{
    if (!keptAsIs(utf8)) {
        setText(row, col, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        return;
    }
    checkCell(row, col);
    putUtf8(row, col, utf8, 0);
}

void Sheet::putUtf8(int row, int col, std::string_view utf8, quint16 style)
{
    Cell c{};
    c.utf8 = m_utf8.add(utf8);
    c.row = quint32(row);
    c.text = quint32(utf8.size());
    c.col = quint16(col);
    c.style = style;
    c.kind = KUtf8;
    m_cells.push_back(c);
}

const char *Sheet::Utf8Store::add(std::string_view text)
{
    constexpr size_t kBlock = 256 * 1024;
    const size_t need = text.size() + 1;
    if (need > m_left) {
        const size_t size = std::max(kBlock, need);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_free = m_blocks.back().get();
        m_left = size;
    }
    char *out = m_free;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    m_free += need;
    m_left -= need;
    return out;
}

void Sheet::setEmptyText(int row, int col, const CellStyle &style) { put(row, col, KEmptyText, 0, {}, style); }

void Sheet::setEmptyText(int row, int col)
{
    checkCell(row, col);
    put(row, col, KEmptyText, 0, {}, quint16(0));
}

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
    const VelatroXlsxWriter &x = lxw();
    lxw_workbook *wb = x.workbookNew(QFile::encodeName(file).constData());
    if (!wb)
        throw encodeError(QStringLiteral("cannot create %1").arg(file));
    struct Closer {
        const VelatroXlsxWriter &x;
        lxw_workbook *wb;
        bool closed = false;
        ~Closer()
        {
            if (!closed)
                x.workbookClose(wb); // frees it; the half file is removed by the caller
        }
    } closer{x, wb};

    std::vector<lxw_format *> formats(size_t(m_styles.size()) + 1, nullptr);
    for (qsizetype i = 0; i < m_styles.size(); ++i)
        formats[size_t(i) + 1] = makeFormat(x, wb, m_styles.at(i));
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
        lxw_worksheet *ws = x.workbookAddWorksheet(wb, sheet.m_name.toUtf8().constData());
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
            check(x.mergeRange(ws, lxw_row_t(r.firstRow), lxw_col_t(r.firstCol), lxw_row_t(r.lastRow),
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
                check(x.writeString(ws, r, col, utf8Of(escapeText(sheet.m_texts[c.text])), f), "text");
                break;
            case KNumber:
                check(x.writeNumber(ws, r, col, c.number, f), "number");
                break;
            case KBool:
                check(x.writeBoolean(ws, r, col, c.number != 0, f), "boolean");
                break;
            case KFormula:
                utf8 = sheet.m_texts[c.text].toUtf8();
                check(x.writeFormulaNum(ws, r, col, utf8.constData(), f, c.number), "formula");
                break;
            case KBlank:
                check(x.writeBlank(ws, r, col, f), "blank");
                break;
            case KEmptyText:
                check(x.writeString(ws, r, col, kEmptyTextMark, f), "text");
                emptyTexts = true;
                break;
            case KUtf8:
                check(x.writeString(ws, r, col, c.utf8, f), "text");
                break;
            }
            if (fitting && c.kind != KBlank && !inWideMerge(c)) {
                const CellStyle *s = c.style ? &m_styles.at(c.style - 1) : nullptr;
                int chars = 0;
                if (c.kind == KText)
                    chars = widestLine(sheet.m_texts[c.text]);
                else if (c.kind == KUtf8)
                    chars = widestLine(c.utf8, c.text);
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
                check(x.setColumn(ws, lxw_col_t(col), lxw_col_t(col), width, nullptr), "width");
            }
        }
        for (const auto &[row, height] : sheet.m_heights)
            check(x.setRow(ws, lxw_row_t(row), height, nullptr), "height");
        if (sheet.m_freezeRow > 0 || sheet.m_freezeCol > 0)
            x.freezePanes(ws, lxw_row_t(sheet.m_freezeRow), lxw_col_t(sheet.m_freezeCol));
        if (sheet.m_hasFilter) {
            const CellRange &r = sheet.m_filter;
            check(x.autofilter(ws, lxw_row_t(r.firstRow), lxw_col_t(r.firstCol), lxw_row_t(r.lastRow), lxw_col_t(r.lastCol)),
                  "autofilter");
        }
        if (index == m_active) {
            x.activate(ws);
        }
        ++index;
    }

    if (emptyTexts)
        emptySharedMark(wb);
    closer.closed = true;
    check(x.workbookClose(wb), "close");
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
