// The workbook reader (see xlsx_reader.h). The package is followed through its
// relationships (root → workbook → sheets, shared strings, styles); no other
// entry of the archive is looked at. Worksheets are parsed while they inflate,
// one chunk at a time, feeding QXmlStreamReader incrementally.
#include "services/xlsx/xlsx_reader.h"

#include "services/zip/zip_archive.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>

namespace xlsx {

namespace {

// Limits of the grid, as counts: the zero-based indexes used in Row and Cell run to 1'048'575 and
// 16'383. parseRef, readRow and readCell check against them, so an index that gets through fits an
// int.
constexpr int kMaxRows = 1'048'576;
constexpr int kMaxCols = 16'384;
// Bytes asked for per read while a part inflates. It bounds how much new worksheet text is handed
// to the parser in one step, whatever the size of the sheet.
constexpr qsizetype kChunk = 256 * 1024;

// The one user-facing sentence for damaged files, shared by broken() and the bad-reference errors;
// the technical cause travels separately in the error's detail.
QString brokenText()
{
    return QStringLiteral("Fișierul Excel este deteriorat și nu poate fi citit.");
}

Error tooLarge(const QString &detail)
{
    return Error(Error::Kind::TooLarge, QStringLiteral("Fișierul Excel depășește dimensiunea permisă."), detail);
}

Error broken(const QString &detail)
{
    return Error(Error::Kind::BrokenXml, brokenText(), detail);
}

Error badReference(const QString &text, const QString &detail)
{
    return Error(Error::Kind::BadReference, text, detail);
}

// Translates an archive error met while reading a part. A size limit stays recognisable as
// TooLarge; any other archive failure is reported as damaged content. The part name is put in
// front of the detail, since the archive's own detail need not say which part was being read.
Error fromZip(const ZipError &e, const QString &part)
{
    if (e.kind() == ZipError::Kind::TooLarge)
        return tooLarge(part + QStringLiteral(": ") + e.detail());
    return broken(part + QStringLiteral(": ") + e.detail());
}

// Part names inside the package: a target relative to `baseDir` (or absolute
// from the package root), with "." and ".." resolved. Empty when it climbs
// above the root.
QString resolve(const QString &baseDir, const QString &target)
{
    // An absolute target loses its slash because the result carries none. With baseDir "xl/", the
    // target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "/xl/styles.xml" gives
    // "xl/styles.xml" whatever the base.
    const QString joined = target.startsWith(u'/') ? target.mid(1) : baseDir + target;
    QStringList out;
    for (const QString &p : joined.split(u'/')) {
        if (p.isEmpty() || p == u'.')
            continue;
        if (p == QStringLiteral("..")) {
            // Nothing is left to go up from, so the target points outside the package. Callers see
            // the empty name and treat the part as not named.
            if (out.isEmpty())
                return {};
            out.removeLast();
        } else {
            out.append(p);
        }
    }
    return out.join(u'/');
}

// The folder of a part with its trailing slash kept, because resolve() glues the target straight
// on: "xl/workbook.xml" gives "xl/", and a part at the root gives an empty string.
QString dirOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// Reads "RRGGBB" or "AARRGGBB" in hexadecimal. Other lengths, bad digits and a missing attribute
// give an invalid QColor, which is also what a colour given by theme or index ends up as here.
// QColor::fromRgb ignores the alpha byte, so "80FF0000" and "FF0000" both come out as opaque red.
QColor argb(QStringView rgb)
{
    bool ok = false;
    const uint v = rgb.toUInt(&ok, 16);
    if (!ok || (rgb.size() != 6 && rgb.size() != 8))
        return {};
    return QColor::fromRgb(QRgb(v | (rgb.size() == 6 ? 0xFF000000u : 0u)));
}

// XML boolean attributes come as "1" or "true". The comparison is case-sensitive, and an absent
// attribute arrives as an empty view and counts as false.
bool truthy(QStringView v)
{
    return v == u"1" || v == u"true";
}

// "AB12" → row 11, column 27. False when malformed or outside the grid.
bool parseRef(QStringView ref, int &row, int &col, bool needRow = true)
{
    qsizetype i = 0;
    int c = 0;
    // At most four letters are taken, which keeps c small before the limit is tested. Four letters
    // already exceed the grid: "AAAA" is 18279.
    while (i < ref.size() && ref[i].isLetter() && i < 4) {
        const char16_t ch = ref[i].toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            return false;
        // Base 26 without a zero digit, A = 1 to Z = 26. "AB" gives 1 * 26 + 2 = 28, stored as
        // column 27; "XFD" gives 16384, the last column allowed.
        c = c * 26 + (ch - u'A' + 1);
        ++i;
    }
    // No leading letter fails too, so an absolute reference such as "$A$1" is refused.
    if (i == 0 || c > kMaxCols)
        return false;
    col = c - 1;
    // Letters alone are accepted only when the caller does not need a row; `row` is then left
    // untouched.
    if (i == ref.size())
        return !needRow;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit())
            return false;
        r = r * 10 + ref[i].digitValue();
        // Tested after every digit, so a long run of digits stops here before r can overflow.
        if (r > kMaxRows)
            return false;
    }
    if (r < 1)
        return false;
    row = int(r - 1);
    return true;
}

// A range such as "A1:C5", or a single cell, which becomes a range of one. The corners are stored
// as written, without being put in order. After a failure the range may be partly filled, so its
// content counts only when the result is true.
bool parseRange(QStringView ref, CellRange &range)
{
    const qsizetype colon = ref.indexOf(u':');
    if (colon < 0)
        return parseRef(ref, range.firstRow, range.firstCol) && parseRef(ref, range.lastRow, range.lastCol);
    return parseRef(ref.left(colon), range.firstRow, range.firstCol)
           && parseRef(ref.mid(colon + 1), range.lastRow, range.lastCol);
}

// Serial day number → UTC date and time, to the millisecond. False when the
// number lies outside the years Excel shows.
bool serialToDateTime(double serial, bool date1904, QDateTime &out)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2'958'466) // 9999-12-31
        return false;
    // Rounding to whole milliseconds comes before the split into day and time. A serial a hair
    // below a whole day, such as 1.9999999999, thus carries into day 2 at 00:00 instead of giving
    // a time just short of midnight or an invalid one.
    const qint64 ms = std::llround(serial * 86'400'000.0);
    qint64 days = ms / 86'400'000;
    const qint64 rest = ms % 86'400'000;
    QDate date;
    // In the 1904 system day 0 is 1 January 1904 and there is no fictional leap day, so one base
    // date serves the whole range.
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(days);
    } else if (days >= 61) {
        // From day 61 on, the base moves back one day to absorb the fictional date: 61 gives 1
        // March 1900 and 45292 gives 1 January 2024. Below 60 the base is 31 December 1899, so 1
        // gives 1 January 1900 and 59 gives 28 February.
        date = QDate(1899, 12, 30).addDays(days);
    } else if (days == 60) {
        date = QDate(1900, 2, 28); // Excel's fictional 29 February 1900
    } else {
        date = QDate(1899, 12, 31).addDays(days);
    }
    // The date is tagged UTC so that no daylight-saving change of the local zone can shift or
    // invalidate a time. A serial below 1, a bare time, lands on 31 December 1899 in the 1900
    // system: 0.5 becomes 12:00 on that day.
    out = QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(rest)), Qt::UTC);
    return true;
}

// A whole number as Excel writes one: digits with an optional minus sign.
bool parseInteger(QStringView v, qint64 &out)
{
    // Nineteen characters hold the longest positive qint64. A number of that length may still
    // overflow; toLongLong then reports failure and readCell falls back to parseReal, at the price
    // of exact digits.
    if (v.isEmpty() || v.size() > 19)
        return false;
    qsizetype i = (v[0] == u'-') ? 1 : 0;
    if (i == v.size())
        return false;
    // The digits are checked by hand because toLongLong alone is more lenient, for instance about
    // a leading plus sign. "1E3" and "5.0" fail here and become reals.
    for (qsizetype j = i; j < v.size(); ++j)
        if (v[j] < u'0' || v[j] > u'9')
            return false;
    bool ok = false;
    out = v.toLongLong(&ok);
    return ok;
}

// std::from_chars takes no notice of the locale, so the decimal point is a dot everywhere. The
// whole text must be consumed: "1.5x" fails, as do a leading plus sign and the values "inf" and
// "nan". `out` may have been written even when the result is false.
bool parseReal(QStringView v, double &out)
{
    const QByteArray latin = v.trimmed().toLatin1();
    if (latin.isEmpty())
        return false;
    const char *end = latin.constData() + latin.size();
    const auto [ptr, ec] = std::from_chars(latin.constData(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Built-in number formats that show dates or times.
FormatKind builtinKind(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return FormatKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
        return FormatKind::Time;
    if (id == 22)
        return FormatKind::DateTime;
    // Ids outside the listed ranges, such as 0 or 49, count as plain numbers, and readCell then
    // leaves the value unconverted.
    return FormatKind::Number;
}

// The shortest digits that read back as `v` (as std::to_chars finds them),
// written out positionally with at least one digit after the point; from
// 10^21 up in exponent form ("1e+21").
QString shortestReal(double v)
{
    // Zero has its own branch because its sign would otherwise have to survive the digit shuffling
    // below; negative zero keeps its minus.
    if (v == 0)
        return std::signbit(v) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    char buf[64];
    // Scientific form without a precision yields the shortest round-trip digits as one leading
    // digit, an optional fraction and an exponent. The branches below only have to move the point.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const QString sci = QString::fromLatin1(buf, res.ptr - buf);
    if (std::fabs(v) >= 1e21)
        return sci;
    const qsizetype e = sci.indexOf(u'e');
    const int exponent = sci.mid(e + 1).toInt();
    QString mantissa = sci.left(e);
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);
    // With sign and point gone, the mantissa is a bare run of digits whose point belongs after
    // position exponent + 1.
    mantissa.remove(u'.');
    QString out;
    if (exponent < 0) {
        // Below 1, zeros fill the gap after the point: 0.05 is "5e-02", so one zero precedes the
        // 5.
        out = QStringLiteral("0.") + QString(-exponent - 1, u'0') + mantissa;
    } else if (exponent + 1 >= mantissa.size()) {
        // All the digits lie before the point: 1500 is "1.5e+03", digits "15", padded with two
        // zeros to "1500.0".
        out = mantissa + QString(exponent + 1 - mantissa.size(), u'0') + QStringLiteral(".0");
    } else {
        // The point falls inside the digits: 12.5 is "1.25e+01", digits "125", split after two.
        out = mantissa.left(exponent + 1) + u'.' + mantissa.mid(exponent + 1);
    }
    return negative ? u'-' + out : out;
}

} // namespace

// Decides whether a number format shows a date, a time, both or neither. The code is first reduced
// to its bare lower-case letters and symbols, without literals and brackets, and then searched for
// y, d, h, s and m. An empty code means the workbook defines none for this id, so the built-in
// table answers.
FormatKind formatKind(int id, const QString &code)
{
    if (code.isEmpty())
        return builtinKind(id);
    // Only the first section decides (the others are for negatives, zero and
    // text, and show the same kind of value).
    QString s;
    // Quoted text must not reach the scan: the letters of a literal such as "zile" or "days" would
    // otherwise be read as codes. The semicolon ending the section also counts only outside
    // quotes.
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            if (c == u'"')
                quoted = false;
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // Skipping the following character too keeps a literal letter out: in "0\d" the d is
            // printed, not a day.
            ++i; // an escaped character, a space the width of one, a fill
        } else if (c == u';') {
            break;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            if (close < 0)
                break;
            const QString inner = code.mid(i + 1, close - i - 1).toLower();
            // Elapsed hours, minutes, seconds; colours, locales and
            // conditions are not codes.
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"));
            // "[h]:mm" keeps its h and so reads as a time, while "[Red]0.00" drops the bracket,
            // whose d would otherwise look like a day.
            if (elapsed.match(inner).hasMatch())
                s += inner;
            i = close;
        } else {
            s += c.toLower();
        }
    }
    s.replace(QStringLiteral("general"), QString());
    // The marker becomes an hour code, since its m would otherwise pass for a month: "h:mm AM/PM"
    // would come out as a date with a time.
    s.replace(QStringLiteral("am/pm"), QStringLiteral("h"));
    s.replace(QStringLiteral("a/p"), QStringLiteral("h"));
    bool date = false;
    bool time = false;
    // Separators do not touch this, so the colon in "hh:mm" still leaves h as the code before the
    // minutes.
    QChar previous; // last date or time code seen
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'y' || c == u'd') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        } else if (c == u'm') {
            // Minutes right after hours or right before seconds, else months.
            qsizetype j = i;
            // The run of m is taken as one unit, and the next code is looked up past any
            // separators. In "mm:ss" the next code is s, so these are minutes; in "dd.mm.yyyy" it
            // is y and the previous one is d, so they are months.
            while (j < s.size() && s[j] == u'm')
                ++j;
            QChar next;
            for (qsizetype k = j; k < s.size(); ++k)
                if (QStringLiteral("ydhs").contains(s[k])) {
                    next = s[k];
                    break;
                }
            if (previous == u'h' || next == u's')
                time = true;
            else
                date = true;
            // Moves to the last m of the run; the loop's own increment then steps past it.
            i = j - 1;
        } else {
            continue;
        }
        previous = c;
    }
    if (date && time)
        return FormatKind::DateTime;
    if (date)
        return FormatKind::Date;
    if (time)
        return FormatKind::Time;
    return FormatKind::Number;
}

// A missing cell reads as empty text, so the result of Row::cell can be passed on without a check.
QString valueText(const Cell *cell)
{
    return cell ? valueText(*cell) : QString();
}

// Renders a cell as plain text according to its type. Integers have no decimal point and reals
// always have one or an exponent, so 3 and 3.0 stay distinct. Text is trimmed here, while the cell
// itself keeps its spaces.
QString valueText(const Cell &cell)
{
    switch (cell.type) {
    case CellType::Text:
    case CellType::Error:
        return cell.text.trimmed();
    case CellType::Integer:
        return QString::number(cell.integer);
    case CellType::Real:
        return shortestReal(cell.number);
    case CellType::Bool:
        return cell.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case CellType::Time:
        // The day part of a time cell is only the base date of its serial, so it is left out;
        // milliseconds are dropped as well.
        return cell.dateTime.time().toString(QStringLiteral("HH:mm:ss"));
    case CellType::Date:
    case CellType::DateTime:
        // Both types print in the same full form, so a plain date also carries its midnight time
        // and the UTC mark: "2024-01-01T00:00:00.000Z".
        return cell.dateTime.toString(Qt::ISODateWithMs);
    }
    return {};
}

// Binary search, which relies on the cells being in ascending column order; readRow restores that
// order when the file breaks it. Columns without a value have no entry, so null means an empty
// cell. The pointer lasts only as long as the row's cell list is unchanged.
const Cell *Row::cell(int col) const
{
    auto it = std::lower_bound(cells.cbegin(), cells.cend(), col, [](const Cell &c, int v) { return c.col < v; });
    return (it != cells.cend() && it->col == col) ? &*it : nullptr;
}

// A pull parser over one part, fed whole or from an inflating stream.
class SheetReader::Xml {
public:
    // Nothing is fed at this point: the first next() finds no data and pulls the first chunk. The
    // other constructor has no stream, so for it running out of data is an error.
    Xml(std::unique_ptr<ZipEntryStream> stream, QString part) : m_stream(std::move(stream)), m_part(std::move(part)) {}
    Xml(const QByteArray &whole, QString part) : m_part(std::move(part)) { r.addData(whole); }

    QXmlStreamReader r;

    // The one place where tokens are read, so refilling and error translation hold for every loop
    // in the reader. It never returns Invalid: a token comes back, or an Error is thrown.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = r.readNext();
            if (t == QXmlStreamReader::DTD)
                throw broken(m_part + QStringLiteral(": document type declaration"));
            if (t != QXmlStreamReader::Invalid)
                return t;
            // Running out of data is a recoverable state of QXmlStreamReader: after addData it
            // carries on where it stopped, even in the middle of a tag. Once the stream is at its
            // end, or there was none, the same error means a truncated part.
            if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError && m_stream && !m_stream->atEnd()) {
                QByteArray chunk;
                try {
                    chunk = m_stream->read(kChunk);
                } catch (const ZipError &e) {
                    throw fromZip(e, m_part);
                }
                if (!chunk.isEmpty())
                    r.addData(chunk);
                // An empty chunk is not an error in itself; the loop asks the parser again and the
                // stream's atEnd() decides whether there is more.
                continue;
            }
            throw broken(QStringLiteral("%1: %2").arg(m_part, r.errorString()));
        }
    }

    // After a start element: everything up to its end.
    void skip()
    {
        // The depth starts at 1 for the element already opened. On return its end tag has been
        // consumed, so the caller's next token follows the element; readRow and readCell depend on
        // this to recognise their own end tags.
        int depth = 1;
        while (depth > 0) {
            const auto t = next();
            if (t == QXmlStreamReader::StartElement)
                ++depth;
            else if (t == QXmlStreamReader::EndElement)
                --depth;
            else if (t == QXmlStreamReader::EndDocument)
                throw broken(m_part + QStringLiteral(": unexpected end"));
        }
    }

    // After a start element: its text, nested elements included.
    QString text()
    {
        QString out;
        int depth = 1;
        while (depth > 0) {
            const auto t = next();
            // Text is appended piece by piece because the parser may report one run as several
            // Characters tokens, for instance where a chunk ends inside it.
            if (t == QXmlStreamReader::Characters)
                out += r.text();
            else if (t == QXmlStreamReader::StartElement)
                ++depth;
            else if (t == QXmlStreamReader::EndElement)
                --depth;
            else if (t == QXmlStreamReader::EndDocument)
                throw broken(m_part + QStringLiteral(": unexpected end"));
        }
        return out;
    }

    // After <si> or <is>: the text of its runs, phonetic guides left out.
    QString richText()
    {
        QString out;
        int depth = 1;
        while (depth > 0) {
            const auto t = next();
            if (t == QXmlStreamReader::StartElement) {
                // skip() and text() consume the end tag of their element, so depth changes only
                // for wrappers such as <r>. The contents of <t> are collected, and whitespace
                // between the other tags is ignored.
                if (r.name() == u"rPh" || r.name() == u"phoneticPr")
                    skip();
                else if (r.name() == u"t")
                    out += text();
                else
                    ++depth;
            } else if (t == QXmlStreamReader::EndElement) {
                --depth;
            } else if (t == QXmlStreamReader::EndDocument) {
                throw broken(m_part + QStringLiteral(": unexpected end"));
            }
        }
        return out;
    }

    const QString &part() const { return m_part; }

private:
    std::unique_ptr<ZipEntryStream> m_stream;
    QString m_part;
};

// ---------------------------------------------------------------- Reader

std::unique_ptr<Reader> Reader::fromFile(const QString &path, ReaderLimits limits)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(Error::Kind::FileRead,
                    QStringLiteral("Fișierul „%1” nu a putut fi citit: %2").arg(QFileInfo(path).fileName(), f.errorString()),
                    path);
    // The size on disk is tested before anything is loaded, against the same limit the archive
    // later applies to its total size.
    if (f.size() > limits.maxTotalSize)
        throw tooLarge(path);
    return std::make_unique<Reader>(f.readAll(), limits);
}

// Loads all that sheets have in common: the archive, styles, shared strings and the sheet list.
// Cells are not parsed here; openSheet does that on demand. An exception leaves no Reader behind,
// so an existing one has its lookup tables filled.
Reader::Reader(QByteArray bytes, ReaderLimits limits) : m_limits(limits)
{
    // Excel 97-2003 files (and password-protected workbooks) are OLE
    // compound documents.
    static const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Tested before the archive is opened, so that the user is told how to convert the file
    // instead of merely that it is not valid.
    if (bytes.startsWith(ole))
        throw Error(Error::Kind::LegacyXls,
                    QStringLiteral("Fișierul este în formatul vechi Excel 97-2003 (.xls) sau este protejat cu parolă. "
                                   "Salvați-l ca .xlsx, fără parolă, și încercați din nou."),
                    QStringLiteral("OLE compound document"));
    ZipLimits zl;
    zl.maxEntries = limits.maxEntries;
    zl.maxEntrySize = limits.maxPartSize;
    zl.maxTotalSize = limits.maxTotalSize;
    zl.maxRatio = limits.maxRatio;
    try {
        m_zip = std::make_unique<ZipArchive>(std::move(bytes), zl);
    } catch (const ZipError &e) {
        // Only a size limit is kept apart here. Any other failure to open the archive means that
        // the file is not a workbook package at all, hence NotZip rather than damaged content.
        if (e.kind() == ZipError::Kind::TooLarge)
            throw tooLarge(e.detail());
        throw Error(Error::Kind::NotZip, QStringLiteral("Fișierul nu este un document Excel (.xlsx) valid."), e.detail());
    }

    // The package root names the workbook part.
    QString workbookPart;
    const auto rootRels = readRelationships(QString());
    // Relationship types are matched by their ending, so that the differing address prefixes of
    // the format's variants are all accepted.
    for (auto it = rootRels.cbegin(); it != rootRels.cend(); ++it)
        if (it->first.endsWith(QStringLiteral("/officeDocument"))) {
            workbookPart = resolve(QString(), it->second);
            break;
        }
    // Without a usable root relationship the customary location is tried; if that is missing too,
    // the file is reported as having no workbook.
    if (workbookPart.isEmpty())
        workbookPart = QStringLiteral("xl/workbook.xml");
    const QByteArray workbookXml = readPart(workbookPart, false);
    if (workbookXml.isNull())
        throw Error(Error::Kind::NoWorkbook, QStringLiteral("Fișierul nu conține un registru Excel."), workbookPart);

    const auto rels = readRelationships(workbookPart);
    const QString base = dirOf(workbookPart);
    QString stringsPart;
    QString stylesPart;
    for (auto it = rels.cbegin(); it != rels.cend(); ++it) {
        if (it->first.endsWith(QStringLiteral("/sharedStrings")))
            stringsPart = resolve(base, it->second);
        else if (it->first.endsWith(QStringLiteral("/styles")))
            stylesPart = resolve(base, it->second);
    }
    // Styles and shared strings are optional: with no such part the tables stay empty. Cells then
    // keep their plain numbers, but a cell pointing to a shared string fails.
    if (!stylesPart.isEmpty()) {
        const QByteArray styles = readPart(stylesPart, false);
        if (!styles.isNull())
            readStyles(styles);
    }
    if (!stringsPart.isEmpty()) {
        const QByteArray strings = readPart(stringsPart, false);
        if (!strings.isNull())
            readSharedStrings(strings);
    }

    // Sheets in workbook order, each resolved to a part that must exist.
    SheetReader::Xml xml(workbookXml, workbookPart);
    for (auto t = xml.next(); t != QXmlStreamReader::EndDocument; t = xml.next()) {
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.r.name();
        const QXmlStreamAttributes a = xml.r.attributes();
        if (name == u"workbookPr") {
            // Chooses the day-zero date that readCell passes on for every serial number in this
            // workbook.
            m_date1904 = truthy(a.value(QStringLiteral("date1904")));
        } else if (name == u"workbookView") {
            m_active = a.value(QStringLiteral("activeTab")).toInt();
        } else if (name == u"sheet") {
            QString rid;
            for (const QXmlStreamAttribute &attr : a)
                if (attr.name() == u"id" && !attr.namespaceUri().isEmpty())
                    rid = attr.value().toString();
            const auto rel = rels.value(rid);
            // An unknown id gives an empty pair and passes this test, so that a sheet with a
            // broken link is reported below instead of silently vanishing from the list.
            if (!rel.first.isEmpty() && !rel.first.endsWith(QStringLiteral("/worksheet")))
                continue; // a chart sheet or a dialog sheet: no cells
            const QString sheetName = a.value(QStringLiteral("name")).toString();
            const QString part = rel.second.isEmpty() ? QString() : resolve(base, rel.second);
            if (part.isEmpty() || m_zip->indexOf(part) < 0)
                throw Error(Error::Kind::MissingPart,
                            QStringLiteral("Fișierul Excel este incomplet: lipsește foaia „%1”.").arg(sheetName),
                            part.isEmpty() ? rid : part);
            m_sheets.append(SheetEntry{sheetName, part});
        }
    }
    // Also leaves 0 when the list is empty, so 0 alone does not prove that there is a sheet to
    // open.
    if (m_active < 0 || m_active >= m_sheets.size())
        m_active = 0;
}

Reader::~Reader() = default;

// Inflates one part completely into memory. A null array means that the part is missing, which
// callers test with isNull(); a part that exists but is empty comes back non-null and then fails
// in the XML parser.
QByteArray Reader::readPart(const QString &part, bool required)
{
    qsizetype index = m_zip->indexOf(part);
    if (index < 0) {
        // Part names are not case-sensitive in a package.
        for (qsizetype i = 0; i < m_zip->entries().size(); ++i)
            if (m_zip->entries().at(i).name.compare(part, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
    }
    if (index < 0) {
        if (required)
            throw Error(Error::Kind::MissingPart,
                        QStringLiteral("Fișierul Excel este incomplet: lipsește partea %1.").arg(part), part);
        return QByteArray();
    }
    // The size declared in the archive is refused before any inflating. The loop below repeats the
    // test on the bytes really produced, so a wrong declaration cannot get past the limit.
    // Worksheets are streamed by openSheet and are not subject to this limit.
    if (m_zip->entries().at(index).size > m_limits.maxHeldPartSize)
        throw tooLarge(part);
    try {
        auto stream = m_zip->open(index);
        QByteArray out;
        while (!stream->atEnd()) {
            out += stream->read(kChunk);
            if (out.size() > m_limits.maxHeldPartSize)
                throw tooLarge(part);
        }
        // Keeps an empty part distinct from a missing one, as callers rely on isNull().
        if (out.isNull())
            out = QByteArray("");
        return out;
    } catch (const ZipError &e) {
        throw fromZip(e, part);
    }
}

// Maps each relationship id to its type and its target, the target still unresolved. No
// relationships part simply gives an empty map; if an id is repeated, the last entry wins.
QHash<QString, QPair<QString, QString>> Reader::readRelationships(const QString &ofPart)
{
    const qsizetype slash = ofPart.lastIndexOf(u'/');
    // The links of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels"; an empty name asks for
    // those of the package itself.
    const QString relsPart = ofPart.isEmpty() ? QStringLiteral("_rels/.rels")
                                              : dirOf(ofPart) + QStringLiteral("_rels/") + ofPart.mid(slash + 1)
                                                    + QStringLiteral(".rels");
    QHash<QString, QPair<QString, QString>> out;
    const QByteArray bytes = readPart(relsPart, false);
    if (bytes.isNull())
        return out;
    SheetReader::Xml xml(bytes, relsPart);
    for (auto t = xml.next(); t != QXmlStreamReader::EndDocument; t = xml.next()) {
        if (t != QXmlStreamReader::StartElement || xml.r.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = xml.r.attributes();
        // An external target is an address outside the archive and must not be resolved as a part
        // name.
        if (a.value(QStringLiteral("TargetMode")) == u"External")
            continue;
        out.insert(a.value(QStringLiteral("Id")).toString(),
                   {a.value(QStringLiteral("Type")).toString(), a.value(QStringLiteral("Target")).toString()});
    }
    return out;
}

// Cells refer to strings by position, so every <si> adds one entry, an empty one included; leaving
// one out would shift all the texts after it.
void Reader::readSharedStrings(const QByteArray &bytes)
{
    SheetReader::Xml xml(bytes, QStringLiteral("sharedStrings"));
    for (auto t = xml.next(); t != QXmlStreamReader::EndDocument; t = xml.next())
        if (t == QXmlStreamReader::StartElement && xml.r.name() == u"si")
            m_strings.append(xml.richText());
}

// Fills the font, fill, border and cell-format lists. Their positions are the ids that cells and
// formats use, so each entry must be appended in file order, even when it has nothing of interest.
// `section` tells apart child elements that occur under several parents.
void Reader::readStyles(const QByteArray &bytes)
{
    SheetReader::Xml xml(bytes, QStringLiteral("styles"));
    enum { None, Fonts, Fills, Borders, CellXfs } section = None;
    Font *font = nullptr;
    Xf *xf = nullptr;
    for (auto t = xml.next(); t != QXmlStreamReader::EndDocument; t = xml.next()) {
        const auto name = xml.r.name();
        if (t == QXmlStreamReader::EndElement) {
            if (name == u"fonts" || name == u"fills" || name == u"borders" || name == u"cellXfs")
                section = None;
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.r.attributes();
        if (name == u"numFmt") {
            m_numFmts.insert(a.value(QStringLiteral("numFmtId")).toInt(), a.value(QStringLiteral("formatCode")).toString());
        } else if (name == u"fonts") {
            section = Fonts;
        } else if (name == u"fills") {
            section = Fills;
        } else if (name == u"borders") {
            section = Borders;
        } else if (name == u"cellXfs") {
            section = CellXfs;
        } else if (name == u"cellStyleXfs" || name == u"dxfs") {
            // Passed over whole. The conditional styles in dxfs hold numFmt elements of their own,
            // which the first branch would otherwise enter into m_numFmts.
            xml.skip();
        } else if (section == Fonts) {
            if (name == u"font") {
                m_fonts.append(Font());
                // The pointer aims into the list and is good only until the next append; it is set
                // anew straight after each one.
                font = &m_fonts.last();
            } else if (font && name == u"b") {
                // The bare element <b/> means bold, so a missing attribute counts as true, while
                // val="0" switches it off. Italic follows the same rule.
                font->bold = !a.hasAttribute(QStringLiteral("val")) || truthy(a.value(QStringLiteral("val")));
            } else if (font && name == u"i") {
                font->italic = !a.hasAttribute(QStringLiteral("val")) || truthy(a.value(QStringLiteral("val")));
            } else if (font && name == u"sz") {
                font->size = a.value(QStringLiteral("val")).toDouble();
            } else if (font && name == u"name") {
                font->name = a.value(QStringLiteral("val")).toString();
            } else if (font && name == u"color") {
                font->color = argb(a.value(QStringLiteral("rgb")));
            }
        } else if (section == Fills) {
            if (name == u"fill") {
                // An invalid colour holds the place of a fill without a usable foreground colour,
                // so that later fillIds still match.
                m_fills.append(QColor());
            } else if (name == u"fgColor" && !m_fills.isEmpty()) {
                m_fills.last() = argb(a.value(QStringLiteral("rgb")));
            }
        } else if (section == Borders) {
            if (name == u"border")
                m_borders.append(QString());
            else if (name == u"left" && !m_borders.isEmpty())
                m_borders.last() = a.value(QStringLiteral("style")).toString();
        } else if (section == CellXfs) {
            if (name == u"xf") {
                Xf x;
                x.numFmt = a.value(QStringLiteral("numFmtId")).toInt();
                x.font = a.value(QStringLiteral("fontId")).toInt();
                x.fill = a.value(QStringLiteral("fillId")).toInt();
                x.border = a.value(QStringLiteral("borderId")).toInt();
                m_xfs.append(x);
                xf = &m_xfs.last();
            } else if (xf && name == u"alignment") {
                xf->hAlign = a.value(QStringLiteral("horizontal")).toString();
                xf->vAlign = a.value(QStringLiteral("vertical")).toString();
                xf->wrap = truthy(a.value(QStringLiteral("wrapText")));
            }
        }
    }
    // Done after the whole part is read, so the result does not depend on where the number formats
    // stand in it. Working the kind out once per format also spares readCell from parsing the code
    // for every cell.
    for (Xf &x : m_xfs)
        x.kind = formatKind(x.numFmt, m_numFmts.value(x.numFmt));
}

QStringList Reader::sheetNames() const
{
    QStringList out;
    for (const SheetEntry &s : m_sheets)
        out.append(s.name);
    return out;
}

// Sheet names are compared without regard to case. The first match wins, and -1 means none, an
// index that openSheet rejects.
qsizetype Reader::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_sheets.size(); ++i)
        if (m_sheets.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Starts a new stream over the sheet's part, so opening the same sheet again reads it from the
// beginning. Archive errors while opening are translated here; those during later reads are
// translated in Xml::next().
std::unique_ptr<SheetReader> Reader::openSheet(qsizetype index)
{
    if (index < 0 || index >= m_sheets.size())
        throw Error(Error::Kind::MissingPart, QStringLiteral("Foaia cerută nu există în fișierul Excel."),
                    QString::number(index));
    const SheetEntry &s = m_sheets.at(index);
    std::unique_ptr<ZipEntryStream> stream;
    try {
        stream = m_zip->open(m_zip->indexOf(s.part));
    } catch (const ZipError &e) {
        throw fromZip(e, s.part);
    }
    std::unique_ptr<SheetReader> sheet(new SheetReader(*this, s.name, s.part, std::move(stream)));
    // Must come before the first readRow, because it leaves the parser just inside <sheetData>,
    // where the rows begin.
    sheet->readHead();
    return sheet;
}

// Holds the whole sheet in memory; for large sheets openSheet with readRow keeps one row at a
// time. The SheetReader ends with this call, so widths, merged ranges and the filter cannot be had
// this way.
QList<Row> Reader::rows(qsizetype index)
{
    auto sheet = openSheet(index);
    QList<Row> out;
    Row row;
    while (sheet->readRow(row))
        out.append(row);
    return out;
}

// Gathers the full formatting of a style from the separate lists. Every index comes from the file
// and is checked on its own, so one bad id leaves only its part at the default. numberFormat is
// empty for built-in ids; numberFormatId then tells the format.
CellFormat Reader::cellFormat(int styleIndex) const
{
    CellFormat f;
    if (styleIndex < 0 || styleIndex >= m_xfs.size())
        return f;
    const Xf &x = m_xfs.at(styleIndex);
    if (x.font >= 0 && x.font < m_fonts.size()) {
        const Font &font = m_fonts.at(x.font);
        f.bold = font.bold;
        f.italic = font.italic;
        f.fontSize = font.size;
        f.fontName = font.name;
        f.fontColor = font.color;
    }
    if (x.fill >= 0 && x.fill < m_fills.size())
        f.fill = m_fills.at(x.fill);
    if (x.border >= 0 && x.border < m_borders.size())
        f.border = m_borders.at(x.border);
    f.hAlign = x.hAlign;
    f.vAlign = x.vAlign;
    f.wrap = x.wrap;
    f.numberFormatId = x.numFmt;
    f.numberFormat = m_numFmts.value(x.numFmt);
    return f;
}

// ----------------------------------------------------------- SheetReader

SheetReader::SheetReader(const Reader &book, QString name, QString part, std::unique_ptr<ZipEntryStream> stream)
    : m_book(book), m_name(std::move(name)), m_part(part), m_xml(std::make_unique<Xml>(std::move(stream), part))
{
}

SheetReader::~SheetReader() = default;

// Everything before the cells: column widths and frozen panes.
void SheetReader::readHead()
{
    for (;;) {
        const auto t = m_xml->next();
        if (t == QXmlStreamReader::EndDocument) {
            // A sheet without <sheetData> has no rows; with this set, the first readRow returns
            // false at once.
            m_done = true;
            return;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto name = m_xml->r.name();
        const QXmlStreamAttributes a = m_xml->r.attributes();
        if (name == u"sheetData") {
            m_inData = true;
            return;
        }
        if (name == u"col") {
            const int min = a.value(QStringLiteral("min")).toInt();
            const int max = a.value(QStringLiteral("max")).toInt();
            // File columns count from 1 and both ends are included: min 2, max 4 fills keys 1, 2
            // and 3. The bounds are checked first, so the loop cannot run past the grid; an entry
            // that fails the check is ignored.
            if (a.hasAttribute(QStringLiteral("width")) && min >= 1 && max >= min && max <= kMaxCols)
                for (int c = min; c <= max; ++c)
                    m_widths.insert(c - 1, a.value(QStringLiteral("width")).toDouble());
        } else if (name == u"pane" && a.value(QStringLiteral("state")).startsWith(u"frozen")) {
            m_frozenRows = int(a.value(QStringLiteral("ySplit")).toDouble());
            m_frozenCols = int(a.value(QStringLiteral("xSplit")).toDouble());
        }
    }
}

// Everything after the cells: merged ranges and the filter.
void SheetReader::readTail()
{
    for (auto t = m_xml->next(); t != QXmlStreamReader::EndDocument; t = m_xml->next()) {
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto name = m_xml->r.name();
        if (name == u"mergeCell") {
            CellRange r;
            const auto ref = m_xml->r.attributes().value(QStringLiteral("ref"));
            // A merge that cannot be parsed, or has no reference, stops the reading, whereas a bad
            // filter reference below just means no filter.
            if (!parseRange(ref, r))
                throw badReference(brokenText(), m_part + QStringLiteral(": merge ") + ref.toString());
            m_merges.append(r);
        } else if (name == u"autoFilter") {
            const auto ref = m_xml->r.attributes().value(QStringLiteral("ref"));
            m_hasFilter = parseRange(ref, m_filter);
        }
    }
    m_done = true;
}

// Returns the next row present in the file; rows that were left out are not made up, so callers
// must go by row.index. `row` is reused and overwritten. At the end the result is false, `row`
// keeps its old content, and the merges and filter have been read.
bool SheetReader::readRow(Row &row)
{
    while (!m_done) {
        const auto t = m_xml->next();
        if (t == QXmlStreamReader::EndDocument) {
            m_done = true;
            break;
        }
        if (t == QXmlStreamReader::EndElement && m_xml->r.name() == u"sheetData") {
            m_inData = false;
            // The merges and the filter stand after the cells in the part, so they become known
            // only once the last row has been passed.
            readTail();
            break;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (m_xml->r.name() != u"row") {
            m_xml->skip();
            continue;
        }
        const QXmlStreamAttributes a = m_xml->r.attributes();
        // The row number is optional; a row without one follows the row before it.
        int index = m_lastRow + 1;
        if (a.hasAttribute(QStringLiteral("r"))) {
            bool ok = false;
            index = a.value(QStringLiteral("r")).toInt(&ok) - 1;
            if (!ok || index < 0 || index >= kMaxRows)
                throw badReference(brokenText(), m_part + QStringLiteral(": row ") + a.value(QStringLiteral("r")).toString());
        }
        if (index >= kMaxRows)
            throw badReference(brokenText(), m_part + QStringLiteral(": too many rows"));
        m_lastRow = index;
        row.index = index;
        row.height = a.hasAttribute(QStringLiteral("ht")) ? a.value(QStringLiteral("ht")).toDouble() : 0;
        row.cells.clear();
        int lastCol = -1;
        bool sorted = true;
        for (;;) {
            const auto ct = m_xml->next();
            // An end tag seen here can only be </row>, because readCell and skip each consume the
            // end tag of their own element.
            if (ct == QXmlStreamReader::EndElement)
                break; // </row>
            if (ct == QXmlStreamReader::EndDocument)
                throw broken(m_part + QStringLiteral(": unexpected end"));
            if (ct != QXmlStreamReader::StartElement)
                continue;
            if (m_xml->r.name() != u"c") {
                m_xml->skip();
                continue;
            }
            // lastCol must grow with each cell. Comparing it is enough to detect disorder, and the
            // sort below is then skipped for the usual ordered row.
            const int before = lastCol;
            readCell(row, index, lastCol);
            if (lastCol <= before)
                sorted = false;
        }
        if (!sorted) {
            // Out-of-order cells are tolerated; a repeated column keeps the last.
            std::stable_sort(row.cells.begin(), row.cells.end(), [](const Cell &x, const Cell &y) { return x.col < y.col; });
            QList<Cell> unique;
            for (qsizetype i = 0; i < row.cells.size(); ++i)
                if (i + 1 == row.cells.size() || row.cells.at(i + 1).col != row.cells.at(i).col)
                    unique.append(row.cells.at(i));
            row.cells = unique;
        }
        return true;
    }
    return false;
}

// Reads one <c> element through its end tag and appends a cell if it holds a value. A cell with
// only a style or an uncomputed formula is not added, but it still moves lastCol, so that a
// following cell without a reference gets the right column.
void SheetReader::readCell(Row &row, int rowIndex, int &lastCol)
{
    const QXmlStreamAttributes a = m_xml->r.attributes();
    int col = lastCol + 1;
    if (a.hasAttribute(QStringLiteral("r"))) {
        int r = 0;
        const auto ref = a.value(QStringLiteral("r"));
        // Only the column is taken from the reference; the row comes from the enclosing <row>.
        if (!parseRef(ref, r, col))
            throw badReference(brokenText(), m_part + QStringLiteral(": cell ") + ref.toString());
    }
    if (col >= kMaxCols)
        throw badReference(brokenText(), m_part + QStringLiteral(": too many columns"));
    lastCol = col;

    Cell cell;
    cell.row = rowIndex;
    cell.col = col;
    cell.xmlType = a.hasAttribute(QStringLiteral("t")) ? a.value(QStringLiteral("t")).toString() : QStringLiteral("n");
    cell.styleIndex = a.value(QStringLiteral("s")).toInt();
    QString v;
    bool hasValue = false;
    bool inlineText = false;
    for (;;) {
        const auto t = m_xml->next();
        if (t == QXmlStreamReader::EndElement)
            break; // </c>
        if (t == QXmlStreamReader::EndDocument)
            throw broken(m_part + QStringLiteral(": unexpected end"));
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto name = m_xml->r.name();
        if (name == u"v") {
            // The children are collected first and interpreted after </c>, since the meaning of
            // the value depends on the type and a formula may stand beside it.
            v = m_xml->text();
            hasValue = true;
        } else if (name == u"is") {
            v = m_xml->richText();
            hasValue = true;
            inlineText = true;
        } else if (name == u"f") {
            cell.formula = m_xml->text();
        } else {
            m_xml->skip();
        }
    }
    if (!hasValue)
        return;

    const QString &type = cell.xmlType;
    if (type == u"s") {
        bool ok = false;
        const qsizetype i = v.trimmed().toLongLong(&ok);
        // The index comes from the file, and a sheet may also refer to strings when no string part
        // was read; both cases end in this error.
        if (!ok || i < 0 || i >= m_book.m_strings.size())
            throw badReference(QStringLiteral("Fișierul Excel este deteriorat: o celulă trimite la un text inexistent."),
                               QStringLiteral("%1: shared string %2 of %3").arg(m_part, v).arg(m_book.m_strings.size()));
        cell.type = CellType::Text;
        cell.text = m_book.m_strings.at(i);
    } else if (type == u"inlineStr" || type == u"str" || inlineText) {
        // The text is in the cell itself: inline, or the result of a formula. Inline text counts
        // as text even where the type attribute is missing.
        cell.type = CellType::Text;
        cell.text = v;
    } else if (type == u"b") {
        cell.type = CellType::Bool;
        cell.boolean = truthy(QStringView(v).trimmed());
    } else if (type == u"e") {
        cell.type = CellType::Error;
        cell.text = v;
    } else if (type == u"d") {
        // Dates stored as ISO text rather than as serials. One with an offset is converted to UTC
        // by toUTC() below, so 10:00+02:00 becomes 08:00.
        QDateTime dt = QDateTime::fromString(v.trimmed(), Qt::ISODateWithMs);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(v.trimmed(), Qt::ISODate);
            if (!d.isValid())
                throw broken(m_part + QStringLiteral(": date ") + v);
            dt = QDateTime(d, QTime(0, 0), Qt::UTC);
            cell.type = CellType::Date;
        } else {
            // The digits are kept and only relabelled as UTC; converting them would shift the time
            // by the zone of the machine that reads the file.
            if (dt.timeSpec() == Qt::LocalTime)
                dt = QDateTime(dt.date(), dt.time(), Qt::UTC); // a stored wall time, no zone
            cell.type = v.contains(u'T') ? CellType::DateTime : CellType::Date;
        }
        cell.dateTime = dt.toUTC();
    } else {
        const QStringView trimmed = QStringView(v).trimmed();
        if (trimmed.isEmpty())
            return; // a number cell with an empty value holds nothing
        // Whole numbers are tried first, because a double holds them exactly only up to 2^53;
        // longer identifiers would lose digits. The double is filled in as well, since the date
        // conversion below works on it.
        if (parseInteger(trimmed, cell.integer)) {
            cell.type = CellType::Integer;
            cell.number = double(cell.integer);
        } else if (parseReal(trimmed, cell.number)) {
            cell.type = CellType::Real;
        } else {
            throw broken(m_part + QStringLiteral(": number ") + v);
        }
        // A style index outside the table, which is every index when there are no styles, counts
        // as a plain number.
        const FormatKind kind = (cell.styleIndex >= 0 && cell.styleIndex < m_book.m_xfs.size())
                                    ? m_book.m_xfs.at(cell.styleIndex).kind
                                    : FormatKind::Number;
        // A date is stored as a number, and the style alone tells them apart: 45292 with a date
        // format becomes 1 January 2024. A serial out of range, such as a negative one, keeps its
        // Integer or Real type instead of failing.
        if (kind != FormatKind::Number && serialToDateTime(cell.number, m_book.m_date1904, cell.dateTime))
            cell.type = kind == FormatKind::Date ? CellType::Date
                        : kind == FormatKind::Time ? CellType::Time
                                                   : CellType::DateTime;
    }
    row.cells.append(std::move(cell));
}

} // namespace xlsx
