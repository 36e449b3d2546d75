// The workbook reader (see xlsx_reader.h). The package is followed through its
// relationships (root → workbook → sheets, shared strings, styles); no other
// entry of the archive is looked at. Worksheets are parsed while they inflate,
// one chunk at a time, feeding QXmlStreamReader incrementally.
#include "documents/xlsx/xlsx_reader.h"

#include "documents/zip/zip_archive.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <libxml/parser.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace xlsx {

namespace {

constexpr int kMaxRows = 1'048'576;
constexpr int kMaxCols = 16'384;
constexpr qsizetype kChunk = 256 * 1024;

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
    const QString joined = target.startsWith(u'/') ? target.mid(1) : baseDir + target;
    QStringList out;
    for (const QString &p : joined.split(u'/')) {
        if (p.isEmpty() || p == u'.')
            continue;
        if (p == QStringLiteral("..")) {
            if (out.isEmpty())
                return {};
            out.removeLast();
        } else {
            out.append(p);
        }
    }
    return out.join(u'/');
}

QString dirOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

QColor argb(QStringView rgb)
{
    bool ok = false;
    const uint v = rgb.toUInt(&ok, 16);
    if (!ok || (rgb.size() != 6 && rgb.size() != 8))
        return {};
    return QColor::fromRgb(QRgb(v | (rgb.size() == 6 ? 0xFF000000u : 0u)));
}

bool truthy(QStringView v)
{
    return v == u"1" || v == u"true";
}

// "AB12" → row 11, column 27. False when malformed or outside the grid.
bool parseRef(QStringView ref, int &row, int &col, bool needRow = true)
{
    qsizetype i = 0;
    int c = 0;
    while (i < ref.size() && ref[i].isLetter() && i < 4) {
        const char16_t ch = ref[i].toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            return false;
        c = c * 26 + (ch - u'A' + 1);
        ++i;
    }
    if (i == 0 || c > kMaxCols)
        return false;
    col = c - 1;
    if (i == ref.size())
        return !needRow;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit())
            return false;
        r = r * 10 + ref[i].digitValue();
        if (r > kMaxRows)
            return false;
    }
    if (r < 1)
        return false;
    row = int(r - 1);
    return true;
}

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
    const qint64 ms = std::llround(serial * 86'400'000.0);
    qint64 days = ms / 86'400'000;
    const qint64 rest = ms % 86'400'000;
    QDate date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(days);
    } else if (days >= 61) {
        date = QDate(1899, 12, 30).addDays(days);
    } else if (days == 60) {
        date = QDate(1900, 2, 28); // Excel's fictional 29 February 1900
    } else {
        date = QDate(1899, 12, 31).addDays(days);
    }
    out = QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(rest)), Qt::UTC);
    return true;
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
    return FormatKind::Number;
}

// A text with the workbook format's _xHHHH_ escapes decoded (how control
// characters travel in cell texts).
QString unescapeText(QString t)
{
    if (!t.contains(QStringLiteral("_x")))
        return t;
    QString out;
    out.reserve(t.size());
    auto hex = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'_' && i + 6 < t.size() && t[i + 1] == u'x' && hex(t[i + 2]) && hex(t[i + 3]) && hex(t[i + 4])
            && hex(t[i + 5]) && t[i + 6] == u'_') {
            out += QChar(char16_t(QStringView(t).mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 6;
        } else {
            out += t[i];
        }
    }
    return out;
}

// The shortest digits that read back as `v` (as std::to_chars finds them),
// written out positionally with at least one digit after the point; from
// 10^21 up in exponent form ("1e+21").
QString shortestReal(double v)
{
    if (v == 0)
        return std::signbit(v) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    char buf[64];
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
    mantissa.remove(u'.');
    QString out;
    if (exponent < 0) {
        out = QStringLiteral("0.") + QString(-exponent - 1, u'0') + mantissa;
    } else if (exponent + 1 >= mantissa.size()) {
        out = mantissa + QString(exponent + 1 - mantissa.size(), u'0') + QStringLiteral(".0");
    } else {
        out = mantissa.left(exponent + 1) + u'.' + mantissa.mid(exponent + 1);
    }
    return negative ? u'-' + out : out;
}

} // namespace

FormatKind formatKind(int id, const QString &code)
{
    if (code.isEmpty())
        return builtinKind(id);
    // Only the first section decides (the others are for negatives, zero and
    // text, and show the same kind of value).
    QString s;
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
            if (elapsed.match(inner).hasMatch())
                s += inner;
            i = close;
        } else {
            s += c.toLower();
        }
    }
    s.replace(QStringLiteral("general"), QString());
    s.replace(QStringLiteral("am/pm"), QStringLiteral("h"));
    s.replace(QStringLiteral("a/p"), QStringLiteral("h"));
    bool date = false;
    bool time = false;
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

QString valueText(const Cell *cell)
{
    return cell ? valueText(*cell) : QString();
}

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
        return cell.dateTime.time().toString(QStringLiteral("HH:mm:ss"));
    case CellType::Date:
    case CellType::DateTime:
        return cell.dateTime.toString(Qt::ISODateWithMs);
    }
    return {};
}

const Cell *Row::cell(int col) const
{
    auto it = std::lower_bound(cells.cbegin(), cells.cend(), col, [](const Cell &c, int v) { return c.col < v; });
    return (it != cells.cend() && it->col == col) ? &*it : nullptr;
}

// A pull parser over one part held whole (workbook, relationships, shared
// strings, styles).
class PartXml {
public:
    PartXml(const QByteArray &whole, QString part) : m_part(std::move(part)) { r.addData(whole); }

    QXmlStreamReader r;

    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = r.readNext();
            if (t == QXmlStreamReader::DTD)
                throw broken(m_part + QStringLiteral(": document type declaration"));
            if (t != QXmlStreamReader::Invalid)
                return t;
            throw broken(QStringLiteral("%1: %2").arg(m_part, r.errorString()));
        }
    }

    // After a start element: everything up to its end.
    void skip()
    {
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
    if (f.size() > limits.maxFileSize)
        throw tooLarge(path);
    return std::make_unique<Reader>(f.readAll(), limits);
}

Reader::Reader(QByteArray bytes, ReaderLimits limits) : m_limits(limits)
{
    // Excel 97-2003 files (and password-protected workbooks) are OLE
    // compound documents.
    static const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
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
        if (e.kind() == ZipError::Kind::TooLarge)
            throw tooLarge(e.detail());
        throw Error(Error::Kind::NotZip, QStringLiteral("Fișierul nu este un document Excel (.xlsx) valid."), e.detail());
    }

    // The package root names the workbook part.
    QString workbookPart;
    const auto rootRels = readRelationships(QString());
    for (auto it = rootRels.cbegin(); it != rootRels.cend(); ++it)
        if (it->first.endsWith(QStringLiteral("/officeDocument"))) {
            workbookPart = resolve(QString(), it->second);
            break;
        }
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
    PartXml xml(workbookXml, workbookPart);
    for (auto t = xml.next(); t != QXmlStreamReader::EndDocument; t = xml.next()) {
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.r.name();
        const QXmlStreamAttributes a = xml.r.attributes();
        if (name == u"workbookPr") {
            m_date1904 = truthy(a.value(QStringLiteral("date1904")));
        } else if (name == u"workbookView") {
            m_active = a.value(QStringLiteral("activeTab")).toInt();
        } else if (name == u"sheet") {
            QString rid;
            for (const QXmlStreamAttribute &attr : a)
                if (attr.name() == u"id" && !attr.namespaceUri().isEmpty())
                    rid = attr.value().toString();
            const auto rel = rels.value(rid);
            if (!rel.first.isEmpty() && !rel.first.endsWith(QStringLiteral("/worksheet")))
                continue; // a chart sheet or a dialog sheet: no cells
            const QString sheetName = a.value(QStringLiteral("name")).toString();
            const QString part = rel.second.isEmpty() ? QString() : resolve(base, rel.second);
            if (entryOf(part) < 0)
                throw Error(Error::Kind::MissingPart,
                            QStringLiteral("Fișierul Excel este incomplet: lipsește foaia „%1”.").arg(sheetName),
                            part.isEmpty() ? rid : part);
            m_sheets.append(SheetEntry{sheetName, part});
        }
    }
    if (m_active < 0 || m_active >= m_sheets.size())
        m_active = 0;
}

Reader::~Reader() = default;

qsizetype Reader::entryOf(const QString &part) const
{
    if (part.isEmpty())
        return -1;
    const qsizetype index = m_zip->indexOf(part);
    if (index >= 0)
        return index;
    // Part names are not case-sensitive in a package.
    for (qsizetype i = 0; i < m_zip->entries().size(); ++i)
        if (m_zip->entries().at(i).name.compare(part, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QByteArray Reader::readPart(const QString &part, bool required)
{
    const qsizetype index = entryOf(part);
    if (index < 0) {
        if (required)
            throw Error(Error::Kind::MissingPart,
                        QStringLiteral("Fișierul Excel este incomplet: lipsește partea %1.").arg(part), part);
        return QByteArray();
    }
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
        if (out.isNull())
            out = QByteArray("");
        return out;
    } catch (const ZipError &e) {
        throw fromZip(e, part);
    }
}

QHash<QString, QPair<QString, QString>> Reader::readRelationships(const QString &ofPart)
{
    const qsizetype slash = ofPart.lastIndexOf(u'/');
    const QString relsPart = ofPart.isEmpty() ? QStringLiteral("_rels/.rels")
                                              : dirOf(ofPart) + QStringLiteral("_rels/") + ofPart.mid(slash + 1)
                                                    + QStringLiteral(".rels");
    QHash<QString, QPair<QString, QString>> out;
    const QByteArray bytes = readPart(relsPart, false);
    if (bytes.isNull())
        return out;
    PartXml xml(bytes, relsPart);
    for (auto t = xml.next(); t != QXmlStreamReader::EndDocument; t = xml.next()) {
        if (t != QXmlStreamReader::StartElement || xml.r.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = xml.r.attributes();
        if (a.value(QStringLiteral("TargetMode")) == u"External")
            continue;
        out.insert(a.value(QStringLiteral("Id")).toString(),
                   {a.value(QStringLiteral("Type")).toString(), a.value(QStringLiteral("Target")).toString()});
    }
    return out;
}

void Reader::readSharedStrings(const QByteArray &bytes)
{
    PartXml xml(bytes, QStringLiteral("sharedStrings"));
    for (auto t = xml.next(); t != QXmlStreamReader::EndDocument; t = xml.next())
        if (t == QXmlStreamReader::StartElement && xml.r.name() == u"si") {
            if (m_strings.size() >= m_limits.maxSharedStrings)
                throw tooLarge(QStringLiteral("sharedStrings: over %1 texts").arg(m_limits.maxSharedStrings));
            m_strings.append(unescapeText(xml.richText()));
        }
}

void Reader::readStyles(const QByteArray &bytes)
{
    PartXml xml(bytes, QStringLiteral("styles"));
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
            xml.skip();
        } else if (section == Fonts) {
            if (name == u"font") {
                m_fonts.append(Font());
                font = &m_fonts.last();
            } else if (font && name == u"b") {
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

qsizetype Reader::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_sheets.size(); ++i)
        if (m_sheets.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::unique_ptr<SheetReader> Reader::openSheet(qsizetype index)
{
    if (index < 0 || index >= m_sheets.size())
        throw Error(Error::Kind::MissingPart, QStringLiteral("Foaia cerută nu există în fișierul Excel."),
                    QString::number(index));
    const SheetEntry &s = m_sheets.at(index);
    std::unique_ptr<ZipEntryStream> stream;
    try {
        stream = m_zip->open(entryOf(s.part));
    } catch (const ZipError &e) {
        throw fromZip(e, s.part);
    }
    std::unique_ptr<SheetReader> sheet(new SheetReader(*this, s.name, s.part, std::move(stream)));
    sheet->readHead();
    return sheet;
}

QList<Row> Reader::rows(qsizetype index)
{
    auto sheet = openSheet(index);
    QList<Row> out;
    Row row;
    while (sheet->readRow(row))
        out.append(row);
    return out;
}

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

namespace {

const QString kTypeS = QStringLiteral("s");
const QString kTypeN = QStringLiteral("n");
const QString kTypeStr = QStringLiteral("str");
const QString kTypeInline = QStringLiteral("inlineStr");
const QString kTypeB = QStringLiteral("b");
const QString kTypeE = QStringLiteral("e");
const QString kTypeD = QStringLiteral("d");

std::string_view trimmed(std::string_view v)
{
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front())))
        v.remove_prefix(1);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back())))
        v.remove_suffix(1);
    return v;
}

bool integerOf(std::string_view v, qint64 &out)
{
    if (v.empty() || v.size() > 19)
        return false;
    for (size_t i = (v[0] == '-') ? 1 : 0; i < v.size(); ++i)
        if (v[i] < '0' || v[i] > '9')
            return false;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && ptr == v.data() + v.size();
}

bool realOf(std::string_view v, double &out)
{
    if (v.empty())
        return false;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && ptr == v.data() + v.size() && std::isfinite(out);
}

// "AB12" as bytes → column 27 (the row is the row element's).
bool columnOf(std::string_view ref, int &col)
{
    size_t i = 0;
    int c = 0;
    for (; i < ref.size() && i < 4; ++i) {
        char ch = ref[i];
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z')
            break;
        c = c * 26 + (ch - 'A' + 1);
    }
    if (i == 0 || c > kMaxCols || i == ref.size())
        return false;
    qint64 r = 0;
    for (size_t j = i; j < ref.size(); ++j) {
        if (ref[j] < '0' || ref[j] > '9')
            return false;
        r = r * 10 + (ref[j] - '0');
        if (r > kMaxRows)
            return false;
    }
    if (r < 1)
        return false;
    col = c - 1;
    return true;
}

QStringView latin(std::string_view v, QString &buffer)
{
    buffer = QString::fromLatin1(v.data(), qsizetype(v.size()));
    return buffer;
}

} // namespace

// The worksheet's parse state. libxml2 parses each inflated chunk as it comes
// and calls back here (its push parser is several times faster than a pull
// parser on the hundreds of thousands of small elements of a long sheet);
// finished rows wait in a queue until readRow takes them, so at most one
// chunk's worth of rows is ever held. A fault found in a callback stops the
// parser and is thrown once control is back from the C library.
struct SheetReader::Parser {
    SheetReader *sheet = nullptr;
    const Reader *book = nullptr;
    std::unique_ptr<ZipEntryStream> stream;
    xmlParserCtxtPtr ctxt = nullptr;
    std::deque<Row> ready;
    std::optional<Error> error;
    QString xmlMessage;
    bool finished = false;
    bool sawData = false;
    bool inData = false;

    bool inRow = false;
    Row row;
    int lastRow = -1;
    int lastCol = -1;
    bool sorted = true;

    bool inCell = false;
    Cell cell;
    std::string value;
    std::string formula;
    bool hasValue = false;
    bool inlineText = false;
    bool inIs = false;
    int inPhonetic = 0;
    enum class Capture { None, Value, Formula, Run } capture = Capture::None;
    enum class Type { N, S, Str, Inline, B, E, D, Other } type = Type::N;
    qsizetype lastRowCells = 0;

    ~Parser()
    {
        if (ctxt)
            xmlFreeParserCtxt(ctxt);
    }

    void fail(Error e)
    {
        if (!error)
            error = std::move(e);
        xmlStopParser(ctxt);
    }

    QString part() const { return sheet->m_part; }

    static std::string_view attr(int count, const xmlChar **attrs, const char *name)
    {
        for (int i = 0; i < count; ++i) {
            const xmlChar **a = attrs + i * 5;
            if (!a[1] && std::strcmp(reinterpret_cast<const char *>(a[0]), name) == 0)
                return {reinterpret_cast<const char *>(a[3]), size_t(a[4] - a[3])};
        }
        return {};
    }
    static bool has(int count, const xmlChar **attrs, const char *name)
    {
        for (int i = 0; i < count; ++i)
            if (!attrs[i * 5 + 1] && std::strcmp(reinterpret_cast<const char *>(attrs[i * 5]), name) == 0)
                return true;
        return false;
    }

    void start(const char *name, int count, const xmlChar **attrs)
    {
        if (inCell) {
            if (inIs) {
                if (std::strcmp(name, "rPh") == 0)
                    ++inPhonetic;
                else if (std::strcmp(name, "t") == 0 && inPhonetic == 0)
                    capture = Capture::Run;
            } else if (std::strcmp(name, "v") == 0) {
                capture = Capture::Value;
                value.clear();
                hasValue = true;
            } else if (std::strcmp(name, "f") == 0) {
                capture = Capture::Formula;
                formula.clear();
            } else if (std::strcmp(name, "is") == 0) {
                inIs = true;
                value.clear();
                hasValue = true;
                inlineText = true;
            }
            return;
        }
        if (inRow) {
            if (std::strcmp(name, "c") == 0)
                startCell(count, attrs);
            return;
        }
        if (inData) {
            if (std::strcmp(name, "row") == 0)
                startRow(count, attrs);
            return;
        }
        QString buffer;
        if (std::strcmp(name, "sheetData") == 0) {
            inData = sawData = true;
        } else if (std::strcmp(name, "col") == 0) {
            const int min = latin(attr(count, attrs, "min"), buffer).toInt();
            const int max = latin(attr(count, attrs, "max"), buffer).toInt();
            const std::string_view width = attr(count, attrs, "width");
            double w = 0;
            if (!width.empty() && realOf(trimmed(width), w) && min >= 1 && max >= min && max <= kMaxCols)
                for (int c = min; c <= max; ++c)
                    sheet->m_widths.insert(c - 1, w);
        } else if (std::strcmp(name, "pane") == 0) {
            if (attr(count, attrs, "state").starts_with("frozen")) {
                sheet->m_frozenRows = int(latin(attr(count, attrs, "ySplit"), buffer).toDouble());
                sheet->m_frozenCols = int(latin(attr(count, attrs, "xSplit"), buffer).toDouble());
            }
        } else if (std::strcmp(name, "mergeCell") == 0) {
            CellRange r;
            const QStringView ref = latin(attr(count, attrs, "ref"), buffer);
            if (!parseRange(ref, r))
                return fail(badReference(brokenText(), part() + QStringLiteral(": merge ") + ref.toString()));
            sheet->m_merges.append(r);
        } else if (std::strcmp(name, "autoFilter") == 0) {
            sheet->m_hasFilter = parseRange(latin(attr(count, attrs, "ref"), buffer), sheet->m_filter);
        }
    }

    void startRow(int count, const xmlChar **attrs)
    {
        int index = lastRow + 1;
        if (has(count, attrs, "r")) {
            qint64 r = 0;
            if (!integerOf(trimmed(attr(count, attrs, "r")), r) || r < 1 || r > kMaxRows)
                return fail(badReference(brokenText(), part() + QStringLiteral(": row ")
                                                           + QString::fromUtf8(attr(count, attrs, "r"))));
            index = int(r - 1);
        }
        if (index >= kMaxRows)
            return fail(badReference(brokenText(), part() + QStringLiteral(": too many rows")));
        lastRow = index;
        inRow = true;
        row = Row();
        row.index = index;
        row.cells.reserve(lastRowCells);
        const std::string_view ht = attr(count, attrs, "ht");
        if (!ht.empty())
            realOf(trimmed(ht), row.height);
        lastCol = -1;
        sorted = true;
    }

    void startCell(int count, const xmlChar **attrs)
    {
        int col = lastCol + 1;
        const std::string_view ref = attr(count, attrs, "r");
        if (!ref.empty() && !columnOf(ref, col))
            return fail(badReference(brokenText(), part() + QStringLiteral(": cell ") + QString::fromUtf8(ref)));
        if (col >= kMaxCols)
            return fail(badReference(brokenText(), part() + QStringLiteral(": too many columns")));
        if (col <= lastCol)
            sorted = false;
        lastCol = col;
        inCell = true;
        cell = Cell();
        cell.row = row.index;
        cell.col = col;
        const std::string_view t = attr(count, attrs, "t");
        struct Known {
            std::string_view name;
            Type type;
            const QString *text;
        };
        static const Known known[] = {{"n", Type::N, &kTypeN},           {"s", Type::S, &kTypeS},
                                      {"str", Type::Str, &kTypeStr},     {"inlineStr", Type::Inline, &kTypeInline},
                                      {"b", Type::B, &kTypeB},           {"e", Type::E, &kTypeE},
                                      {"d", Type::D, &kTypeD}};
        type = Type::Other;
        if (t.empty()) {
            type = Type::N;
            cell.xmlType = kTypeN;
        } else {
            for (const Known &k : known)
                if (k.name == t) {
                    type = k.type;
                    cell.xmlType = *k.text;
                }
            if (type == Type::Other)
                cell.xmlType = QString::fromUtf8(t); // read as a number, as Excel does
        }
        qint64 style = 0;
        if (integerOf(trimmed(attr(count, attrs, "s")), style) && style >= 0 && style < INT_MAX)
            cell.styleIndex = int(style);
        value.clear();
        formula.clear();
        hasValue = inlineText = inIs = false;
        inPhonetic = 0;
        capture = Capture::None;
    }

    void end(const char *name)
    {
        if (inCell) {
            if (inIs) {
                if (std::strcmp(name, "rPh") == 0)
                    --inPhonetic;
                else if (std::strcmp(name, "t") == 0)
                    capture = Capture::None;
                else if (std::strcmp(name, "is") == 0)
                    inIs = false;
            } else if (std::strcmp(name, "v") == 0 || std::strcmp(name, "f") == 0) {
                capture = Capture::None;
            } else if (std::strcmp(name, "c") == 0) {
                inCell = false;
                finishCell();
            }
            return;
        }
        if (inRow) {
            if (std::strcmp(name, "row") == 0) {
                inRow = false;
                if (!sorted) {
                    // Out-of-order cells are tolerated; a repeated column keeps the last.
                    std::stable_sort(row.cells.begin(), row.cells.end(),
                                     [](const Cell &x, const Cell &y) { return x.col < y.col; });
                    QList<Cell> unique;
                    for (qsizetype i = 0; i < row.cells.size(); ++i)
                        if (i + 1 == row.cells.size() || row.cells.at(i + 1).col != row.cells.at(i).col)
                            unique.append(row.cells.at(i));
                    row.cells = unique;
                }
                lastRowCells = row.cells.size();
                ready.push_back(std::move(row));
            }
            return;
        }
        if (inData && std::strcmp(name, "sheetData") == 0)
            inData = false;
    }

    void characters(const char *ch, int len)
    {
        if (capture == Capture::Value || capture == Capture::Run)
            value.append(ch, size_t(len));
        else if (capture == Capture::Formula)
            formula.append(ch, size_t(len));
    }

    void finishCell()
    {
        if (!formula.empty())
            cell.formula = QString::fromUtf8(formula.data(), qsizetype(formula.size()));
        if (!hasValue)
            return;
        if (type == Type::S) {
            qint64 i = -1;
            if (!integerOf(trimmed(value), i) || i < 0 || i >= book->m_strings.size())
                return fail(badReference(
                    QStringLiteral("Fișierul Excel este deteriorat: o celulă trimite la un text inexistent."),
                    QStringLiteral("%1: shared string %2 of %3")
                        .arg(part(), QString::fromUtf8(value))
                        .arg(book->m_strings.size())));
            cell.type = CellType::Text;
            cell.text = book->m_strings.at(i);
        } else if (type == Type::Inline || type == Type::Str || inlineText) {
            cell.type = CellType::Text;
            cell.text = unescapeText(QString::fromUtf8(value.data(), qsizetype(value.size())));
        } else if (type == Type::B) {
            const std::string_view v = trimmed(value);
            cell.type = CellType::Bool;
            cell.boolean = v == "1" || v == "true";
        } else if (type == Type::E) {
            cell.type = CellType::Error;
            cell.text = QString::fromUtf8(value.data(), qsizetype(value.size()));
        } else if (type == Type::D) {
            const QString v = QString::fromUtf8(trimmed(value));
            QDateTime dt = QDateTime::fromString(v, Qt::ISODateWithMs);
            if (dt.isValid()) {
                if (dt.timeSpec() == Qt::LocalTime)
                    dt = QDateTime(dt.date(), dt.time(), Qt::UTC); // a stored wall time, no zone
                cell.type = v.contains(u'T') ? CellType::DateTime : CellType::Date;
            } else {
                const QDate d = QDate::fromString(v, Qt::ISODate);
                if (!d.isValid())
                    return fail(broken(part() + QStringLiteral(": date ") + v));
                dt = QDateTime(d, QTime(0, 0), Qt::UTC);
                cell.type = CellType::Date;
            }
            cell.dateTime = dt.toUTC();
        } else {
            const std::string_view v = trimmed(value);
            if (v.empty())
                return; // a number cell with an empty value holds nothing
            if (integerOf(v, cell.integer)) {
                cell.type = CellType::Integer;
                cell.number = double(cell.integer);
            } else if (realOf(v, cell.number)) {
                cell.type = CellType::Real;
            } else {
                return fail(broken(part() + QStringLiteral(": number ") + QString::fromUtf8(v)));
            }
            const FormatKind kind = (cell.styleIndex >= 0 && cell.styleIndex < book->m_xfs.size())
                                        ? book->m_xfs.at(cell.styleIndex).kind
                                        : FormatKind::Number;
            if (kind != FormatKind::Number && serialToDateTime(cell.number, book->m_date1904, cell.dateTime))
                cell.type = kind == FormatKind::Date   ? CellType::Date
                            : kind == FormatKind::Time ? CellType::Time
                                                       : CellType::DateTime;
        }
        row.cells.append(std::move(cell));
    }

    // libxml2's callbacks; user data is the parser.
    static void onStart(void *ctx, const xmlChar *local, const xmlChar *, const xmlChar *, int, const xmlChar **,
                        int count, int, const xmlChar **attrs)
    {
        auto *p = static_cast<Parser *>(ctx);
        if (!p->error)
            p->start(reinterpret_cast<const char *>(local), count, attrs);
    }
    static void onEnd(void *ctx, const xmlChar *local, const xmlChar *, const xmlChar *)
    {
        auto *p = static_cast<Parser *>(ctx);
        if (!p->error)
            p->end(reinterpret_cast<const char *>(local));
    }
    static void onCharacters(void *ctx, const xmlChar *ch, int len)
    {
        auto *p = static_cast<Parser *>(ctx);
        if (!p->error)
            p->characters(reinterpret_cast<const char *>(ch), len);
    }
    // Worksheets never declare a document type; one that does is refused
    // before any entity could be declared or expanded.
    static void onDoctype(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *)
    {
        auto *p = static_cast<Parser *>(ctx);
        p->fail(broken(p->part() + QStringLiteral(": document type declaration")));
    }
    static void onError(void *ctx, xmlError *e)
    {
        auto *p = static_cast<Parser *>(ctx);
        if (e && p->xmlMessage.isEmpty())
            p->xmlMessage = QString::fromUtf8(e->message).trimmed();
    }
};

SheetReader::SheetReader(const Reader &book, QString name, QString part, std::unique_ptr<ZipEntryStream> stream)
    : m_book(book), m_name(std::move(name)), m_part(std::move(part)), m_p(std::make_unique<Parser>())
{
    m_p->sheet = this;
    m_p->book = &book;
    m_p->stream = std::move(stream);
    xmlInitParser();
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &Parser::onStart;
    sax.endElementNs = &Parser::onEnd;
    sax.characters = &Parser::onCharacters;
    sax.cdataBlock = &Parser::onCharacters;
    sax.internalSubset = &Parser::onDoctype;
    sax.serror = &Parser::onError;
    m_p->ctxt = xmlCreatePushParserCtxt(&sax, m_p.get(), nullptr, 0, nullptr);
    if (!m_p->ctxt)
        throw broken(m_part + QStringLiteral(": no parser"));
    xmlCtxtUseOptions(m_p->ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

SheetReader::~SheetReader() = default;

// One more inflated chunk through the parser; false once the part is done.
bool SheetReader::feed()
{
    Parser &p = *m_p;
    if (p.finished)
        return false;
    QByteArray chunk;
    try {
        chunk = p.stream->read(kChunk);
    } catch (const ZipError &e) {
        p.finished = true;
        throw fromZip(e, m_part);
    }
    const bool last = p.stream->atEnd();
    const int rc = xmlParseChunk(p.ctxt, chunk.constData(), int(chunk.size()), last ? 1 : 0);
    if (p.error) {
        p.finished = true;
        throw *p.error;
    }
    if (rc != 0) {
        p.finished = true;
        throw broken(QStringLiteral("%1: %2").arg(m_part, p.xmlMessage));
    }
    if (last)
        p.finished = true;
    return true;
}

// Everything before the cells: column widths and frozen panes.
void SheetReader::readHead()
{
    while (!m_p->sawData && feed()) {
    }
}

bool SheetReader::readRow(Row &row)
{
    while (m_p->ready.empty())
        if (!feed())
            return false;
    row = std::move(m_p->ready.front());
    m_p->ready.pop_front();
    return true;
}

} // namespace xlsx
