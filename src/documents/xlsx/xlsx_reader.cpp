// The workbook reader (see xlsx_reader.h). The package is followed through its
// relationships (root → workbook → sheets, shared strings, styles); no other
// entry of the archive is looked at. Worksheets are parsed while they inflate,
// one chunk at a time: their rows by the scanner below, the rest by libxml2's
// push parser.
#include "documents/xlsx/xlsx_reader.h"

#include "documents/plugin_library.h"
#include "documents/plugins/xml_plugin_abi.h"
#include "documents/zip/zip_archive.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <algorithm>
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

QString brokenText() { return QStringLiteral("Fișierul Excel este deteriorat și nu poate fi citit."); }

Error tooLarge(const QString &detail)
{
    return Error(Error::Kind::TooLarge, QStringLiteral("Fișierul Excel depășește dimensiunea permisă."), detail);
}

Error broken(const QString &detail) { return Error(Error::Kind::BrokenXml, brokenText(), detail); }

Error badReference(const QString &text, const QString &detail)
{
    return Error(Error::Kind::BadReference, text, detail);
}

// libxml2's push parser, from its plug-in on the first sheet read.
const VelatroXmlPushParser &libxml()
{
    static documents::PluginLibrary plugin("velatro_xml");
    const VelatroXmlPushParser *table = nullptr;
    try {
        table = plugin.function<VelatroXmlPushParserTable>(VELATRO_XML_PUSH_PARSER)();
    } catch (const documents::MissingPlugin &e) {
        throw Error(Error::Kind::MissingComponent,
                    QStringLiteral("Fișierul Excel nu a putut fi citit: %1.").arg(QString::fromStdString(e.what())),
                    plugin.fileName());
    }
    if (!table || table->size != sizeof(VelatroXmlPushParser))
        throw Error(Error::Kind::MissingComponent,
                    QStringLiteral("Fișierul Excel nu a putut fi citit: componenta „%1” a aplicației nu este cea "
                                   "potrivită; reinstalați aplicația.")
                        .arg(plugin.fileName()),
                    plugin.fileName());
    static const bool initialised = (table->initParser(), true);
    (void)initialised;
    return *table;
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

bool truthy(QStringView v) { return v == u"1" || v == u"true"; }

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
    auto hex = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); };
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

QString valueText(const Cell *cell) { return cell ? valueText(*cell) : QString(); }

QString valueText(const Cell &cell)
{
    switch (cell.type) {
    case CellType::Text:
    case CellType::Error:
        return cell.text().trimmed();
    case CellType::Integer:
        return QString::number(cell.integer);
    case CellType::Real:
        return shortestReal(cell.number);
    case CellType::Bool:
        return cell.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case CellType::Time:
        return cell.dateTime().time().toString(QStringLiteral("HH:mm:ss"));
    case CellType::Date:
    case CellType::DateTime:
        return cell.dateTime().toString(Qt::ISODateWithMs);
    }
    return {};
}

QString Cell::text() const
{
    if (m_hasShared)
        return m_shared;
    if (!m_ownText)
        return QString();
    QString t = QString::fromUtf8(m_bytes.constData(), m_textEnd);
    return m_escaped ? unescapeText(std::move(t)) : t;
}

void Cell::setText(QString text)
{
    m_shared = std::move(text);
    m_hasShared = true;
    m_sharedIndex = -1;
}

QDateTime Cell::dateTime() const { return m_hasDate ? QDateTime::fromMSecsSinceEpoch(m_msecs, Qt::UTC) : QDateTime(); }

QString Cell::formula() const
{
    if (m_formulaEnd == m_textEnd)
        return QString();
    return QString::fromUtf8(m_bytes.constData() + m_textEnd, m_formulaEnd - m_textEnd);
}

QString Cell::xmlType() const
{
    switch (m_stored) {
    case Stored::N:
        return QStringLiteral("n");
    case Stored::S:
        return QStringLiteral("s");
    case Stored::Str:
        return QStringLiteral("str");
    case Stored::Inline:
        return QStringLiteral("inlineStr");
    case Stored::B:
        return QStringLiteral("b");
    case Stored::E:
        return QStringLiteral("e");
    case Stored::D:
        return QStringLiteral("d");
    case Stored::Other:
        break;
    }
    // read as a number, as Excel does, but reported as written
    return QString::fromUtf8(m_bytes.constData() + m_formulaEnd, m_bytes.size() - m_formulaEnd);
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
    PartXml(const QByteArray &whole, QString part)
        : m_part(std::move(part))
    {
        r.addData(whole);
    }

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
                    QStringLiteral("Fișierul „%1” nu a putut fi citit: %2").arg(QFileInfo(path).fileName(), f.errorString()), path);
    if (f.size() > limits.maxFileSize)
        throw tooLarge(path);
    return std::make_unique<Reader>(f.readAll(), limits);
}

Reader::Reader(QByteArray bytes, ReaderLimits limits)
    : m_limits(limits)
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
        // libzip's plug-in, worded as the XML plug-in's.
        if (e.kind() == ZipError::Kind::MissingComponent)
            throw Error(Error::Kind::MissingComponent,
                        QStringLiteral("Fișierul Excel nu a putut fi citit: %1.").arg(e.detail()), e.detail());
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
    const QString relsPart = ofPart.isEmpty()
                                 ? QStringLiteral("_rels/.rels")
                                 : dirOf(ofPart) + QStringLiteral("_rels/") + ofPart.mid(slash + 1) + QStringLiteral(".rels");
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
        throw Error(Error::Kind::MissingPart, QStringLiteral("Foaia cerută nu există în fișierul Excel."), QString::number(index));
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

// The blanks of the C locale, as std::isspace knows them, without its call.
bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimmed(std::string_view v)
{
    while (!v.empty() && blank(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && blank(v.back()))
        v.remove_suffix(1);
    return v;
}

bool integerOf(std::string_view v, qint64 &out)
{
    if (v.empty() || v.size() > 19)
        return false;
    const size_t first = (v[0] == '-') ? 1 : 0;
    if (first < v.size() && v.size() - first <= 18) {
        // Up to 18 digits cannot overflow: summed here, without a library call.
        qint64 n = 0;
        for (size_t i = first; i < v.size(); ++i) {
            if (v[i] < '0' || v[i] > '9')
                return false;
            n = n * 10 + (v[i] - '0');
        }
        out = first ? -n : n;
        return true;
    }
    for (size_t i = first; i < v.size(); ++i)
        if (v[i] < '0' || v[i] > '9')
            return false;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && ptr == v.data() + v.size();
}

// Plain decimals ("4.5", "-0.25", "8.199999999999999") whose digits make a
// whole number up to 2^53, with at most 22 after the point: that number and
// the power of ten are both exact doubles, so one division rounds correctly,
// as from_chars does. False for any other form.
bool plainDecimal(std::string_view v, double &out)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const size_t first = !v.empty() && v[0] == '-' ? 1 : 0;
    size_t i = first;
    quint64 digits = 0;
    int count = 0;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') {
        digits = digits * 10 + quint64(v[i] - '0');
        ++i;
        ++count;
    }
    if (count == 0 || i + 1 >= v.size() || v[i] != '.')
        return false;
    const size_t point = i++;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') {
        digits = digits * 10 + quint64(v[i] - '0');
        ++i;
        ++count;
    }
    const size_t decimals = i - point - 1;
    if (i != v.size() || decimals == 0 || count > 19 || digits > (quint64(1) << 53) || decimals > 22)
        return false;
    const double d = double(digits) / kPowers[decimals];
    out = first ? -d : d;
    return true;
}

bool realOf(std::string_view v, double &out)
{
    if (v.empty())
        return false;
    if (plainDecimal(v, out))
        return true;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && ptr == v.data() + v.size() && std::isfinite(out);
}

// A number cell's value: a whole number (as integerOf reads it) or else a
// real (as realOf does), the usual forms in one pass over the bytes.
enum class NumberKind { Integer, Real, None };
NumberKind numberOf(std::string_view v, qint64 &integer, double &real)
{
    const size_t first = v[0] == '-' ? 1 : 0;
    size_t i = first;
    qint64 n = 0;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9' && i - first < 18)
        n = n * 10 + (v[i++] - '0');
    if (i == v.size() && i > first) {
        integer = first ? -n : n;
        return NumberKind::Integer;
    }
    if (i < v.size() && v[i] == '.' && plainDecimal(v, real))
        return NumberKind::Real;
    if (integerOf(v, integer))
        return NumberKind::Integer;
    return realOf(v, real) ? NumberKind::Real : NumberKind::None;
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

// One attribute as the sheet handlers see it: its local name, whether it came
// with a prefix, and its value.
struct XmlAttr {
    std::string_view name;
    std::string_view value;
    bool prefixed = false;
};

struct XmlAttrs {
    const XmlAttr *items = nullptr;
    int count = 0;

    // Cell attributes are one letter; those compare without a library call.
    static bool same(std::string_view a, std::string_view b)
    {
        return a.size() == b.size() && (a.size() == 1 ? a[0] == b[0] : a == b);
    }
    std::string_view get(std::string_view name) const
    {
        for (int i = 0; i < count; ++i)
            if (!items[i].prefixed && same(items[i].name, name))
                return items[i].value;
        return {};
    }
    bool has(std::string_view name) const
    {
        for (int i = 0; i < count; ++i)
            if (!items[i].prefixed && same(items[i].name, name))
                return true;
        return false;
    }
};

// The elements a row may hold that the worksheet scanner reads itself; any
// other element sends the row to libxml2.
bool knownRowElement(std::string_view n)
{
    if (n.size() == 1)
        return n[0] == 'c' || n[0] == 'v' || n[0] == 'f' || n[0] == 't' || n[0] == 'r' || n[0] == 'b' || n[0] == 'i'
               || n[0] == 'u';
    static constexpr std::string_view known[] = {"row",       "is",      "rPr",    "rPh",      "phoneticPr", "strike",
                                                 "sz",        "color",   "rFont",  "family",   "charset",    "scheme",
                                                 "vertAlign", "outline", "shadow", "condense", "extend"};
    for (std::string_view k : known)
        if (k == n)
            return true;
    return false;
}

// Name characters of the plain form: ASCII letters, digits, '_', '-', '.'.
struct NameTable {
    bool start[256] = {};
    bool rest[256] = {};
    constexpr NameTable()
    {
        for (int c = 0; c < 256; ++c) {
            start[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            rest[c] = start[c] || (c >= '0' && c <= '9') || c == '-' || c == '.';
        }
    }
};
constexpr NameTable kNames;

// Bytes the one-step cell path reads inside an attribute value (up to the
// closing double quote) and inside <v> (up to '<'): printable ASCII without
// the characters that need the element-by-element path.
struct PlainBytes {
    bool attribute[256] = {};
    bool value[256] = {};
    constexpr PlainBytes()
    {
        for (int c = 0x20; c < 0x7F; ++c) {
            attribute[c] = c != '"' && c != '<' && c != '&';
            value[c] = c != '<' && c != '&' && c != '>';
        }
    }
};
constexpr PlainBytes kPlainBytes;

bool nameStart(unsigned char c) { return kNames.start[c]; }

bool nameChar(unsigned char c) { return kNames.rest[c]; }

bool xmlSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length of the well-formed UTF-8 sequence of an XML character at p
// (p[0] >= 0x80), or 0.
int utf8Length(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = p[0];
    auto cont = [&](int i) { return p + i < end && (p[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        if (c == 0xE0 && p[1] < 0xA0)
            return 0; // overlong
        if (c == 0xED && p[1] >= 0xA0)
            return 0; // surrogates
        if (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE)
            return 0; // U+FFFE, U+FFFF
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        if (c == 0xF0 && p[1] < 0x90)
            return 0;
        if (c == 0xF4 && p[1] >= 0x90)
            return 0;
        return 4;
    }
    return 0;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Whether a worksheet part is UTF-8 by its first bytes: an optional byte
// order mark, then either no declaration or one naming UTF-8 (or none).
bool utf8Document(std::string_view head)
{
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    if (!head.starts_with("<"))
        return false;
    if (!head.starts_with("<?xml"))
        return true;
    const size_t close = head.find("?>");
    if (close == std::string_view::npos)
        return false;
    const std::string_view decl = head.substr(0, close);
    const size_t enc = decl.find("encoding");
    if (enc == std::string_view::npos)
        return true;
    std::string_view rest = decl.substr(enc + 8);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '='))
        rest.remove_prefix(1);
    if (rest.size() < 7 || (rest[0] != '"' && rest[0] != '\''))
        return false;
    std::string value(rest.substr(1, 5));
    for (char &c : value)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return value == "utf-8" && rest[6] == rest[0];
}

// A name against a literal, compared without a library call.
template<size_t N>
bool is(std::string_view name, const char (&literal)[N])
{
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

// Line ends in a run of bytes (rare in worksheets, so memchr skips far).
qint64 lineEnds(const char *p, const char *end)
{
    qint64 n = 0;
    while ((p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))) != nullptr) {
        ++n;
        ++p;
    }
    return n;
}

} // namespace

// The worksheet's parse state. The cells of the sheet are read by a scanner
// for the narrow XML that spreadsheet programs write (rows, cells, values,
// formulas, inline and rich texts, the five named entities and character
// references, namespace prefixes declared on the sheet): a row at a time,
// once the whole row has inflated. libxml2's push parser reads everything
// else: the head and the tail of the sheet (widths, panes, merges, filter, the
// document type refusal) and, from the row on where the scanner meets anything
// outside that form, the rest of the part. The scanner never decides a fault
// itself: a row it cannot read, or one that the row handlers refuse, is handed
// to libxml2 from its first byte, so every refusal and every value comes from
// the same handlers either way. Finished rows wait in a queue until readRow
// takes them, so at most one chunk's worth of rows is ever held. A fault found
// in a callback stops the parser and is thrown once control is back from the
// C library.
struct SheetReader::Parser {
    SheetReader *sheet = nullptr;
    const Reader *book = nullptr;
    std::unique_ptr<ZipEntryStream> stream;
    const VelatroXmlPushParser *xml = nullptr; // libxml2, as loaded for this sheet
    xmlParserCtxtPtr ctxt = nullptr;
    std::deque<Row> ready;
    // Emptied lists of rows already handed out, kept for their room: rows are
    // made a chunk at a time, so about a chunk's worth is kept.
    std::vector<QList<Cell>> spareCells;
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
    using Type = Cell::Stored;
    Type type = Type::N;
    std::string otherType; // a t outside the known ones, as written
    qsizetype lastRowCells = 0;

    // Which reader has the bytes: libxml2, or the scanner inside sheetData.
    enum class Mode { Xml, Scan } mode = Mode::Xml;
    bool scannerAllowed = true;
    bool firstChunk = true;
    bool scanFault = false; // a handler refused while the scanner was reading
    int xmlDepth = 0;
    std::vector<std::string> prefixes; // declared on the worksheet and sheetData elements
    std::string pending;               // bytes the scanner (or the sheetData search) has not used yet
    std::string text;                  // character data with entities decoded
    std::vector<XmlAttr> xmlAttrs;
    qint64 scannedRows = 0;
    qint64 scannedLines = 0;

    static constexpr size_t kMaxUnit = 4u << 20; // a longer row goes to libxml2, which streams it
    static constexpr int kMaxAttrs = 32;
    static constexpr int kMaxDepth = 8;
    // The scanner's working space for one row, made once.
    std::string_view rowStack[kMaxDepth];
    XmlAttr rowAttrs[kMaxAttrs];
    std::string_view rowQualifiedNames[kMaxAttrs];

    ~Parser()
    {
        if (ctxt)
            xml->freeParserCtxt(ctxt);
    }

    void fail(Error e)
    {
        if (mode == Mode::Scan) {
            scanFault = true;
            return;
        }
        if (!error)
            error = std::move(e);
        xml->stopParser(ctxt);
    }

    QString part() const { return sheet->m_part; }

    void start(std::string_view name, const XmlAttrs &attrs)
    {
        if (inCell) {
            if (inIs) {
                if (is(name, "rPh"))
                    ++inPhonetic;
                else if (is(name, "t") && inPhonetic == 0)
                    capture = Capture::Run;
            } else if (is(name, "v")) {
                capture = Capture::Value;
                value.clear();
                hasValue = true;
            } else if (is(name, "f")) {
                capture = Capture::Formula;
                formula.clear();
            } else if (is(name, "is")) {
                inIs = true;
                value.clear();
                hasValue = true;
                inlineText = true;
            }
            return;
        }
        if (inRow) {
            if (is(name, "c"))
                startCell(attrs);
            return;
        }
        if (inData) {
            if (is(name, "row"))
                startRow(attrs);
            return;
        }
        QString buffer;
        if (is(name, "sheetData")) {
            inData = sawData = true;
        } else if (is(name, "col")) {
            const int min = latin(attrs.get("min"), buffer).toInt();
            const int max = latin(attrs.get("max"), buffer).toInt();
            const std::string_view width = attrs.get("width");
            double w = 0;
            if (!width.empty() && realOf(trimmed(width), w) && min >= 1 && max >= min && max <= kMaxCols)
                for (int c = min; c <= max; ++c)
                    sheet->m_widths.insert(c - 1, w);
        } else if (is(name, "pane")) {
            if (attrs.get("state").starts_with("frozen")) {
                // A split outside the grid (or no number) freezes nothing.
                auto split = [&](std::string_view v, int limit) {
                    const double d = latin(v, buffer).toDouble();
                    return d >= 0 && d <= limit ? int(d) : 0;
                };
                sheet->m_frozenRows = split(attrs.get("ySplit"), kMaxRows);
                sheet->m_frozenCols = split(attrs.get("xSplit"), kMaxCols);
            }
        } else if (is(name, "mergeCell")) {
            CellRange r;
            const QStringView ref = latin(attrs.get("ref"), buffer);
            if (!parseRange(ref, r))
                return fail(badReference(brokenText(), part() + QStringLiteral(": merge ") + ref.toString()));
            sheet->m_merges.append(r);
        } else if (is(name, "autoFilter")) {
            sheet->m_hasFilter = parseRange(latin(attrs.get("ref"), buffer), sheet->m_filter);
        }
    }

    void startRow(const XmlAttrs &attrs)
    {
        int index = lastRow + 1;
        if (attrs.has("r")) {
            qint64 r = 0;
            if (!integerOf(trimmed(attrs.get("r")), r) || r < 1 || r > kMaxRows)
                return fail(badReference(brokenText(), part() + QStringLiteral(": row ") + QString::fromUtf8(attrs.get("r"))));
            index = int(r - 1);
        }
        if (index >= kMaxRows)
            return fail(badReference(brokenText(), part() + QStringLiteral(": too many rows")));
        lastRow = index;
        inRow = true;
        row = Row();
        row.index = index;
        if (!spareCells.empty()) {
            row.cells = std::move(spareCells.back());
            spareCells.pop_back();
        }
        row.cells.reserve(lastRowCells);
        const std::string_view ht = attrs.get("ht");
        if (!ht.empty())
            realOf(trimmed(ht), row.height);
        lastCol = -1;
        sorted = true;
    }

    void startCell(const XmlAttrs &attrs) { startCell(attrs.get("r"), attrs.get("s"), attrs.get("t")); }

    // `knownCol`: the column of `ref` when the caller has read it already.
    void startCell(std::string_view ref, std::string_view s, std::string_view t, int knownCol = -1)
    {
        int col = lastCol + 1;
        if (knownCol >= 0)
            col = knownCol;
        else if (!ref.empty() && !columnOf(ref, col))
            return fail(badReference(brokenText(), part() + QStringLiteral(": cell ") + QString::fromUtf8(ref)));
        if (col >= kMaxCols)
            return fail(badReference(brokenText(), part() + QStringLiteral(": too many columns")));
        if (col <= lastCol)
            sorted = false;
        lastCol = col;
        inCell = true;
        // Field by field: a fresh Cell() costs a block clear on every cell.
        cell.type = CellType::Text;
        cell.number = 0;
        cell.integer = 0;
        cell.boolean = false;
        cell.styleIndex = 0;
        cell.row = row.index;
        cell.col = col;
        if (t.empty()) {
            type = Type::N;
        } else if (t.size() == 1) {
            switch (t[0]) {
            case 's':
                type = Type::S;
                break;
            case 'n':
                type = Type::N;
                break;
            case 'b':
                type = Type::B;
                break;
            case 'e':
                type = Type::E;
                break;
            case 'd':
                type = Type::D;
                break;
            default:
                type = Type::Other;
            }
        } else if (is(t, "str")) {
            type = Type::Str;
        } else if (is(t, "inlineStr")) {
            type = Type::Inline;
        } else {
            type = Type::Other;
        }
        if (type == Type::Other)
            otherType.assign(t);
        qint64 style = 0;
        if (s.size() == 1 && s[0] >= '0' && s[0] <= '9')
            cell.styleIndex = s[0] - '0';
        else if (!s.empty() && integerOf(trimmed(s), style) && style >= 0 && style < INT_MAX)
            cell.styleIndex = int(style);
        value.clear();
        formula.clear();
        hasValue = inlineText = inIs = false;
        inPhonetic = 0;
        capture = Capture::None;
    }

    void end(std::string_view name)
    {
        if (inCell) {
            if (inIs) {
                if (is(name, "rPh"))
                    --inPhonetic;
                else if (is(name, "t"))
                    capture = Capture::None;
                else if (is(name, "is"))
                    inIs = false;
            } else if (is(name, "v") || is(name, "f")) {
                capture = Capture::None;
            } else if (is(name, "c")) {
                inCell = false;
                finishCell();
            }
            return;
        }
        if (inRow) {
            if (is(name, "row")) {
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
        if (inData && is(name, "sheetData"))
            inData = false;
    }

    void characters(const char *ch, size_t len)
    {
        if (capture == Capture::Value || capture == Capture::Run)
            value.append(ch, len);
        else if (capture == Capture::Formula)
            formula.append(ch, len);
    }

    void finishCell() { finishCell(value); }

    void finishCell(std::string_view value)
    {
        if (!hasValue)
            return;
        std::string_view own;
        bool ownText = false;
        bool escaped = false;
        bool hasDate = false;
        qint64 msecs = 0;
        int sharedIndex = -1;
        if (type == Type::S) {
            qint64 i = -1;
            if (!integerOf(trimmed(value), i) || i < 0 || i >= book->m_strings.size())
                return fail(badReference(QStringLiteral("Fișierul Excel este deteriorat: o celulă trimite la un text inexistent."),
                                         QStringLiteral("%1: shared string %2 of %3")
                                             .arg(part(), QString::fromUtf8(value))
                                             .arg(book->m_strings.size())));
            cell.type = CellType::Text;
            cell.m_shared = book->m_strings.at(i);
            sharedIndex = int(i);
        } else if (type == Type::Inline || type == Type::Str || inlineText) {
            cell.type = CellType::Text;
            own = value;
            ownText = escaped = true;
        } else if (type == Type::B) {
            const std::string_view v = trimmed(value);
            cell.type = CellType::Bool;
            cell.boolean = v == "1" || v == "true";
        } else if (type == Type::E) {
            cell.type = CellType::Error;
            own = value;
            ownText = true;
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
            msecs = dt.toMSecsSinceEpoch();
            hasDate = true;
        } else {
            const std::string_view v = trimmed(value);
            if (v.empty())
                return; // a number cell with an empty value holds nothing
            switch (numberOf(v, cell.integer, cell.number)) {
            case NumberKind::Integer:
                cell.type = CellType::Integer;
                cell.number = double(cell.integer);
                break;
            case NumberKind::Real:
                cell.type = CellType::Real;
                break;
            case NumberKind::None:
                return fail(broken(part() + QStringLiteral(": number ") + QString::fromUtf8(v)));
            }
            const FormatKind kind = (cell.styleIndex >= 0 && cell.styleIndex < book->m_xfs.size())
                                        ? book->m_xfs.at(cell.styleIndex).kind
                                        : FormatKind::Number;
            QDateTime dt;
            if (kind != FormatKind::Number && serialToDateTime(cell.number, book->m_date1904, dt)) {
                cell.type = kind == FormatKind::Date   ? CellType::Date
                            : kind == FormatKind::Time ? CellType::Time
                                                       : CellType::DateTime;
                msecs = dt.toMSecsSinceEpoch();
                hasDate = true;
            }
        }
        cell.m_stored = type;
        cell.m_hasShared = type == Type::S;
        cell.m_sharedIndex = sharedIndex;
        cell.m_ownText = ownText;
        cell.m_escaped = escaped;
        cell.m_hasDate = hasDate;
        cell.m_msecs = msecs;
        // The few cells with bytes of their own (inline texts, formulas,
        // errors, unknown types) keep them in one array.
        if (ownText || !formula.empty() || type == Type::Other) {
            const size_t size = own.size() + formula.size() + (type == Type::Other ? otherType.size() : 0);
            cell.m_bytes.resize(qsizetype(size));
            char *out = cell.m_bytes.data();
            if (!own.empty())
                std::memcpy(out, own.data(), own.size());
            if (!formula.empty())
                std::memcpy(out + own.size(), formula.data(), formula.size());
            if (type == Type::Other && !otherType.empty())
                std::memcpy(out + own.size() + formula.size(), otherType.data(), otherType.size());
        }
        cell.m_textEnd = int(own.size());
        cell.m_formulaEnd = int(own.size() + formula.size());
        row.cells.append(std::move(cell));
        // A moved-from cell may still hold its texts; the next one starts bare.
        cell.m_shared = QString();
        cell.m_bytes = QByteArray();
    }

    // ------------------------------------------------------------ libxml2

    static std::string_view view(const xmlChar *s)
    {
        return s ? std::string_view(reinterpret_cast<const char *>(s)) : std::string_view();
    }

    // libxml2's callbacks; user data is the parser.
    static void onStart(void *ctx, const xmlChar *local, const xmlChar *, const xmlChar *, int nbNamespaces,
                        const xmlChar **namespaces, int count, int, const xmlChar **attrs)
    {
        auto *p = static_cast<Parser *>(ctx);
        const std::string_view name = view(local);
        // The prefixes the scanner may meet: those in scope at the cells.
        if (p->xmlDepth == 0 || (is(name, "sheetData") && !p->sawData))
            for (int i = 0; i < nbNamespaces; ++i)
                if (namespaces[2 * i])
                    p->prefixes.emplace_back(view(namespaces[2 * i]));
        ++p->xmlDepth;
        if (p->error)
            return;
        p->xmlAttrs.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            const xmlChar **a = attrs + i * 5;
            p->xmlAttrs[size_t(i)] = {view(a[0]), {reinterpret_cast<const char *>(a[3]), size_t(a[4] - a[3])}, a[1] != nullptr};
        }
        p->start(name, XmlAttrs{p->xmlAttrs.data(), count});
    }
    static void onEnd(void *ctx, const xmlChar *local, const xmlChar *, const xmlChar *)
    {
        auto *p = static_cast<Parser *>(ctx);
        --p->xmlDepth;
        if (!p->error)
            p->end(view(local));
    }
    static void onCharacters(void *ctx, const xmlChar *ch, int len)
    {
        auto *p = static_cast<Parser *>(ctx);
        if (!p->error)
            p->characters(reinterpret_cast<const char *>(ch), size_t(len));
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

    // Bytes through libxml2; its faults and the handlers' are thrown here.
    void pushXml(const char *bytes, size_t size, bool last)
    {
        const int rc = xml->parseChunk(ctxt, bytes, int(size), last ? 1 : 0);
        if (error) {
            finished = true;
            throw *error;
        }
        if (rc != 0) {
            finished = true;
            throw broken(QStringLiteral("%1: %2").arg(part(), xmlMessage));
        }
    }

    // Before the cells: libxml2 reads up to the end of the sheetData start tag
    // (written bare, as every program writes it) and the scanner takes over
    // right after it.
    void pushHead(std::string_view chunk, bool last)
    {
        pending.append(chunk);
        const std::string_view buf = pending;
        size_t fed = 0;
        size_t from = 0;
        for (;;) {
            const size_t hit = buf.find("sheetData>", from);
            if (hit == std::string_view::npos)
                break;
            from = hit + 10;
            size_t lt = hit;
            if (lt > 0 && buf[lt - 1] == ':') {
                --lt;
                while (lt > 0 && nameChar(static_cast<unsigned char>(buf[lt - 1])) && hit - lt < 64)
                    --lt;
            }
            if (lt == 0 || buf[lt - 1] != '<')
                continue;
            pushXml(buf.data() + fed, from - fed, false);
            fed = from;
            // The scanner starts only where libxml2 has used every byte and
            // stands between two elements inside sheetData.
            if (inData && !inRow && ctxt->input && ctxt->input->cur == ctxt->input->end && ctxt->instate == XML_PARSER_CONTENT) {
                mode = Mode::Scan;
                pending.erase(0, fed);
                scan(last);
                return;
            }
            if (sawData)
                break;
        }
        // A start tag cut at the end of the chunk waits for the next one.
        size_t keep = buf.size();
        const size_t lt = buf.rfind('<');
        if (!last && !sawData && lt != std::string_view::npos && lt >= fed && buf.size() - lt < 128
            && buf.find('>', lt) == std::string_view::npos)
            keep = lt;
        pushXml(buf.data() + fed, keep - fed, last);
        // The bytes held back for a cut start tag go on at once when the
        // sheet data began meanwhile: the head is not fed again, and they
        // were lost (a sheet of only "<sheetData/>" hid what followed it).
        if (sawData && keep < buf.size()) {
            pushXml(buf.data() + keep, buf.size() - keep, last);
            keep = buf.size();
        }
        pending.erase(0, keep);
    }

    // The rest of the part from `at` goes to libxml2, told of the lines the
    // scanner read so that its messages name the same line.
    void handOver(size_t at, bool last)
    {
        scannedLines += lineEnds(pending.data(), pending.data() + at);
        if (ctxt->input)
            ctxt->input->line += int(scannedLines);
        mode = Mode::Xml;
        std::string rest = pending.substr(at);
        pending.clear();
        pushXml(rest.data(), rest.size(), last);
    }

    // ------------------------------------------------------------ scanner

    enum class Unit { Done, More, Fault };

    // Character data from p up to the next '<' (at *lt); entities decoded
    // into `text` when there are any. Fault on anything outside the form.
    Unit charData(const char *p, const char *end, const char *&lt, std::string_view &out)
    {
        // Values are short: a few bytes are looked at before calling memchr.
        const char *stop = p;
        while (stop < end && stop - p < 16 && *stop != '<')
            ++stop;
        if (stop == end || *stop != '<')
            stop = static_cast<const char *>(std::memchr(stop, '<', size_t(end - stop)));
        if (!stop)
            return Unit::More;
        lt = stop;
        bool entities = false;
        const auto *u = reinterpret_cast<const unsigned char *>(p);
        const auto *ue = reinterpret_cast<const unsigned char *>(stop);
        while (u < ue) {
            const unsigned char c = *u;
            if (c >= 0x20 && c < 0x80 && c != '&' && c != '>') {
                ++u;
            } else if (c == '\t' || c == '\n') {
                ++u;
            } else if (c == '&') {
                entities = true;
                ++u;
            } else if (c == '>') {
                if (u - reinterpret_cast<const unsigned char *>(p) >= 2 && u[-1] == ']' && u[-2] == ']')
                    return Unit::Fault;
                ++u;
            } else if (c >= 0x80) {
                const int n = utf8Length(u, ue);
                if (n == 0)
                    return Unit::Fault;
                u += n;
            } else {
                return Unit::Fault; // other controls, and CR (libxml2 folds line ends)
            }
        }
        if (!entities) {
            out = std::string_view(p, size_t(stop - p));
            return Unit::Done;
        }
        text.clear();
        for (const char *q = p; q < stop;) {
            if (*q != '&') {
                const char *amp = static_cast<const char *>(std::memchr(q, '&', size_t(stop - q)));
                const char *to = amp ? amp : stop;
                text.append(q, size_t(to - q));
                q = to;
                continue;
            }
            const char *semi = static_cast<const char *>(std::memchr(q, ';', size_t(std::min<ptrdiff_t>(stop - q, 12))));
            if (!semi)
                return Unit::Fault;
            const std::string_view ref(q + 1, size_t(semi - q - 1));
            if (ref == "lt")
                text += '<';
            else if (ref == "gt")
                text += '>';
            else if (ref == "amp")
                text += '&';
            else if (ref == "apos")
                text += '\'';
            else if (ref == "quot")
                text += '"';
            else if (ref.size() >= 2 && ref[0] == '#') {
                const bool hex = ref[1] == 'x';
                const std::string_view digits = ref.substr(hex ? 2 : 1);
                if (digits.empty() || digits.size() > 7)
                    return Unit::Fault;
                uint32_t v = 0;
                const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
                if (ec != std::errc() || ptr != digits.data() + digits.size())
                    return Unit::Fault;
                const bool valid = v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF)
                                   || (v >= 0xE000 && v <= 0xFFFD) || (v >= 0x10000 && v <= 0x10FFFF);
                if (!valid)
                    return Unit::Fault;
                appendUtf8(text, char32_t(v));
            } else {
                return Unit::Fault;
            }
            q = semi + 1;
        }
        out = text;
        return Unit::Done;
    }

    // A qualified name at p: its local part; Fault for a prefix not in scope.
    Unit qname(const char *&p, const char *end, std::string_view &qualified, std::string_view &local, bool &prefixed, bool attribute)
    {
        const char *s = p;
        if (p == end)
            return Unit::More;
        if (!nameStart(static_cast<unsigned char>(*p)))
            return Unit::Fault;
        const char *colon = nullptr;
        for (;;) {
            while (p < end && nameChar(static_cast<unsigned char>(*p)))
                ++p;
            if (p == end || *p != ':')
                break;
            if (colon)
                return Unit::Fault;
            colon = p++;
        }
        if (p == end)
            return Unit::More;
        if (p - s > 256 || static_cast<unsigned char>(*p) >= 0x80)
            return Unit::Fault;
        qualified = std::string_view(s, size_t(p - s));
        prefixed = colon != nullptr;
        if (!colon) {
            local = qualified;
            return Unit::Done;
        }
        const std::string_view prefix(s, size_t(colon - s));
        local = std::string_view(colon + 1, size_t(p - colon - 1));
        if (local.empty() || !nameStart(static_cast<unsigned char>(local[0])))
            return Unit::Fault;
        if (attribute && prefix == "xml")
            return Unit::Done;
        if (prefix.starts_with("xml"))
            return Unit::Fault;
        for (const std::string &known : prefixes)
            if (known == prefix)
                return Unit::Done;
        return Unit::Fault;
    }

    // The cell as nearly every program writes it, taken in one step:
    // <c r="A1" s="1" t="s"><v>0</v></c> or <c .../>, each attribute after one
    // blank and in double quotes, the value in printable ASCII. It goes through
    // the same cell handlers as the element-by-element path, so it reads the
    // same; false (p unmoved) for any other form, which that path then reads.
    bool plainCell(const char *&p, const char *end)
    {
        if (end - p < 3 || p[1] != 'c')
            return false;
        const char *q = p + 2;
        std::string_view ref, style, kind;
        int col = -1;
        bool selfClosing = false;
        for (;;) {
            if (q == end)
                return false;
            if (*q == '>') {
                ++q;
                break;
            }
            if (*q == '/') {
                if (end - q < 2 || q[1] != '>')
                    return false;
                q += 2;
                selfClosing = true;
                break;
            }
            if (*q != ' ' || end - q < 4 || q[2] != '=' || q[3] != '"')
                return false;
            const char name = q[1];
            q += 4;
            const char *from = q;
            if (name == 'r' && !ref.data() && plainReference(q, end, col)) {
                // read in the same pass: up to three capitals and a row number in the grid
            } else if (end - q >= 2 && q[1] == '"' && kPlainBytes.attribute[static_cast<unsigned char>(*q)]) {
                ++q; // one character, as s="1" and t="s" mostly are: no loop to leave
            } else {
                while (q < end && kPlainBytes.attribute[static_cast<unsigned char>(*q)])
                    ++q;
                if (q == end || *q != '"')
                    return false;
            }
            // A seen attribute's view points into the tag even when empty; a
            // repeat is left to the element-by-element path.
            std::string_view *slot = name == 'r' ? &ref : name == 's' ? &style : name == 't' ? &kind : nullptr;
            if (!slot || slot->data())
                return false;
            *slot = std::string_view(from, size_t(q - from));
            ++q;
        }
        std::string_view v;
        if (!selfClosing) {
            if (end - q < 3 || q[0] != '<' || q[1] != 'v' || q[2] != '>')
                return false;
            q += 3;
            const char *from = q;
            while (q < end && kPlainBytes.value[static_cast<unsigned char>(*q)])
                ++q;
            if (end - q < 8 || std::memcmp(q, "</v></c>", 8) != 0)
                return false;
            v = std::string_view(from, size_t(q - from));
            q += 8;
        }
        p = q;
        startCell(ref, style, kind, col);
        if (scanFault)
            return true;
        inCell = false;
        if (selfClosing)
            return true; // no value: nothing to report, as finishCell would decide
        hasValue = true;
        finishCell(v);
        return true;
    }

    // A reference such as "AB12" from q up to its closing quote: the column,
    // as columnOf gives it, and q at the quote; false (q unmoved) for any
    // other form, which columnOf then reads.
    static bool plainReference(const char *&q, const char *end, int &col)
    {
        const char *x = q;
        int c = 0;
        while (x < end && x - q < 3 && *x >= 'A' && *x <= 'Z')
            c = c * 26 + (*x++ - 'A' + 1);
        const char *digits = x;
        int r = 0;
        while (x < end && *x >= '0' && *x <= '9' && r <= kMaxRows)
            r = r * 10 + (*x++ - '0');
        if (digits == q || x == digits || x == end || *x != '"' || c > kMaxCols || r < 1 || r > kMaxRows)
            return false;
        col = c - 1;
        q = x;
        return true;
    }

    // ASCII letters from p (at most 32): a name that qname would read the same
    // when a blank, '>', '/' or '=' follows it.
    static size_t letters(const char *p, const char *end)
    {
        const char *q = p;
        while (q < end && q - p < 32 && ((*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z')))
            ++q;
        return size_t(q - p);
    }

    // One child of sheetData from `at`: a whole <row>, through the same
    // handlers libxml2 drives. `end` is where it stops on Done.
    Unit scanRow(const char *buf, size_t size, size_t at, size_t &next)
    {
        const char *p = buf + at;
        const char *end = buf + size;
        std::string_view *stack = rowStack;
        int depth = 0;
        XmlAttr *attrs = rowAttrs;
        std::string_view *qualifiedNames = rowQualifiedNames;
        for (;;) {
            // p is at '<'
            if (end - p < 2)
                return Unit::More;
            if (p[1] == '/') {
                p += 2;
                if (depth == 0)
                    return Unit::Fault;
                // Most end tags are written right after their names: "</c>".
                const std::string_view open = stack[depth - 1];
                std::string_view local;
                if (size_t(end - p) > open.size() && p[open.size()] == '>' && std::memcmp(p, open.data(), open.size()) == 0) {
                    p += open.size() + 1;
                    const size_t colon = open.size() == 1 ? std::string_view::npos : open.find(':');
                    local = colon == std::string_view::npos ? open : open.substr(colon + 1);
                } else {
                    std::string_view qualified;
                    bool prefixed = false;
                    if (const Unit u = qname(p, end, qualified, local, prefixed, false); u != Unit::Done)
                        return u;
                    while (p < end && xmlSpace(static_cast<unsigned char>(*p)))
                        ++p;
                    if (p == end)
                        return Unit::More;
                    if (*p != '>' || open != qualified)
                        return Unit::Fault;
                    ++p;
                }
                --depth;
                this->end(local);
                if (scanFault)
                    return Unit::Fault;
            } else if (depth > 0 && depth < kMaxDepth && end - p >= 3 && p[1] == 'v' && p[2] == '>') {
                // The value of nearly every cell: "<v>" as it is.
                const std::string_view v(p + 1, 1);
                p += 3;
                start(v, XmlAttrs{});
                if (scanFault)
                    return Unit::Fault;
                stack[depth++] = v;
            } else if (depth == 1 && inRow && !inCell && plainCell(p, end)) {
                if (scanFault)
                    return Unit::Fault;
                if (p < end && *p == '<')
                    continue; // the next tag right after it, as cells are written
            } else {
                ++p;
                std::string_view qualified, local;
                bool prefixed = false;
                if (const size_t n = letters(p, end); n > 0 && size_t(end - p) > n && (p[n] == ' ' || p[n] == '>' || p[n] == '/')) {
                    // A name of letters alone ("c", "row") has no prefix: taken as it is.
                    qualified = local = std::string_view(p, n);
                    p += n;
                } else if (const Unit u = qname(p, end, qualified, local, prefixed, false); u != Unit::Done) {
                    return u;
                }
                if ((depth == 0 && !is(local, "row")) || !knownRowElement(local) || depth == kMaxDepth)
                    return Unit::Fault;
                int count = 0;
                bool selfClosing = false;
                for (;;) {
                    const char *before = p;
                    while (p < end && xmlSpace(static_cast<unsigned char>(*p)))
                        ++p;
                    if (p == end)
                        return Unit::More;
                    if (*p == '>') {
                        ++p;
                        break;
                    }
                    if (*p == '/') {
                        if (end - p < 2)
                            return Unit::More;
                        if (p[1] != '>')
                            return Unit::Fault;
                        p += 2;
                        selfClosing = true;
                        break;
                    }
                    if (p == before || count == kMaxAttrs)
                        return Unit::Fault; // attributes are parted by blanks
                    XmlAttr &a = attrs[count];
                    if (const size_t n = letters(p, end); n > 0 && size_t(end - p) > n && p[n] == '=') {
                        // The names of cells and rows (r, s, t, spans) written right before "=".
                        qualifiedNames[count] = a.name = std::string_view(p, n);
                        a.prefixed = false;
                        p += n;
                    } else if (const Unit u = qname(p, end, qualifiedNames[count], a.name, a.prefixed, true); u != Unit::Done) {
                        return u;
                    }
                    if (qualifiedNames[count].starts_with("xmlns"))
                        return Unit::Fault;
                    for (int i = 0; i < count; ++i)
                        if (XmlAttrs::same(attrs[i].name, a.name))
                            return Unit::Fault; // a repeat, or the same name under two prefixes
                    while (p < end && xmlSpace(static_cast<unsigned char>(*p)))
                        ++p;
                    if (p == end)
                        return Unit::More;
                    if (*p != '=')
                        return Unit::Fault;
                    ++p;
                    while (p < end && xmlSpace(static_cast<unsigned char>(*p)))
                        ++p;
                    if (p == end)
                        return Unit::More;
                    const char quote = *p;
                    if (quote != '"' && quote != '\'')
                        return Unit::Fault;
                    ++p;
                    // One pass finds the closing quote and checks the bytes.
                    const auto *u = reinterpret_cast<const unsigned char *>(p);
                    const auto *uend = reinterpret_cast<const unsigned char *>(end);
                    for (;;) {
                        if (u == uend)
                            return Unit::More;
                        const unsigned char c = *u;
                        if (c == static_cast<unsigned char>(quote))
                            break;
                        if (c >= 0x80) {
                            const int n = utf8Length(u, uend);
                            if (n == 0)
                                return uend - u < 4 ? Unit::More : Unit::Fault;
                            u += n;
                        } else if (c < 0x20 || c == '<' || c == '&') {
                            return Unit::Fault; // blanks libxml2 would fold, entities, controls
                        } else {
                            ++u;
                        }
                    }
                    const char *close = reinterpret_cast<const char *>(u);
                    a.value = std::string_view(p, size_t(close - p));
                    p = close + 1;
                    ++count;
                }
                start(local, XmlAttrs{attrs, count});
                if (scanFault)
                    return Unit::Fault;
                if (selfClosing) {
                    this->end(local);
                    if (scanFault)
                        return Unit::Fault;
                } else {
                    stack[depth++] = qualified;
                }
            }
            if (depth == 0) {
                next = size_t(p - buf);
                return Unit::Done;
            }
            // Character data up to the next tag.
            const char *lt = nullptr;
            std::string_view chars;
            if (const Unit u = charData(p, end, lt, chars); u != Unit::Done)
                return u;
            if (!chars.empty())
                characters(chars.data(), chars.size());
            p = lt;
        }
    }

    // Rows from `pending` while they are whole; the rest waits for more bytes,
    // or goes to libxml2 from the first row the scanner does not read.
    void scan(bool last)
    {
        const char *buf = pending.data();
        const size_t size = pending.size();
        size_t pos = 0;
        for (;;) {
            while (pos < size && xmlSpace(static_cast<unsigned char>(buf[pos])))
                ++pos;
            if (pos == size || (pos + 1 == size && buf[pos] == '<'))
                break;
            if (buf[pos] != '<' || buf[pos + 1] == '/')
                return handOver(pos, last); // the end of sheetData, or anything else
            const int savedLastRow = lastRow;
            const qsizetype savedLastCells = lastRowCells;
            const size_t savedReady = ready.size();
            size_t next = 0;
            const Unit u = scanRow(buf, size, pos, next);
            if (u == Unit::Done) {
                ++scannedRows;
                pos = next;
                continue;
            }
            // Back to the row's start, as if it had not been seen.
            lastRow = savedLastRow;
            lastRowCells = savedLastCells;
            while (ready.size() > savedReady)
                ready.pop_back();
            inRow = inCell = inIs = false;
            inPhonetic = 0;
            capture = Capture::None;
            scanFault = false;
            if (u == Unit::Fault || last || size - pos > kMaxUnit)
                return handOver(pos, last);
            break;
        }
        if (last)
            return handOver(pos, true);
        scannedLines += lineEnds(pending.data(), pending.data() + pos);
        pending.erase(0, pos);
    }
};

SheetReader::SheetReader(const Reader &book, QString name, QString part, std::unique_ptr<ZipEntryStream> stream)
    : m_book(book)
    , m_name(std::move(name))
    , m_part(std::move(part))
    , m_p(std::make_unique<Parser>())
{
    m_p->sheet = this;
    m_p->book = &book;
    m_p->stream = std::move(stream);
    m_p->scannerAllowed = book.m_scanner;
    const VelatroXmlPushParser &xml = libxml();
    m_p->xml = &xml;
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &Parser::onStart;
    sax.endElementNs = &Parser::onEnd;
    sax.characters = &Parser::onCharacters;
    sax.cdataBlock = &Parser::onCharacters;
    sax.internalSubset = &Parser::onDoctype;
    sax.serror = &Parser::onError;
    m_p->ctxt = xml.createPushParserCtxt(&sax, m_p.get(), nullptr, 0, nullptr);
    if (!m_p->ctxt)
        throw broken(m_part + QStringLiteral(": no parser"));
    xml.ctxtUseOptions(m_p->ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

SheetReader::~SheetReader() = default;

qint64 SheetReader::scannedRows() const { return m_p->scannedRows; }

// One more inflated chunk through the parser; false once the part is done.
bool SheetReader::feed()
{
    Parser &p = *m_p;
    if (p.finished)
        return false;
    QByteArrayView chunk;
    try {
        chunk = p.stream->readView(kChunk);
    } catch (const ZipError &e) {
        p.finished = true;
        throw fromZip(e, m_part);
    }
    const bool last = p.stream->atEnd();
    const std::string_view bytes(chunk.constData(), size_t(chunk.size()));
    if (p.firstChunk) {
        p.firstChunk = false;
        p.scannerAllowed = p.scannerAllowed && utf8Document(bytes);
    }
    if (p.mode == Parser::Mode::Scan) {
        p.pending.append(bytes);
        p.scan(last);
    } else if (!p.sawData && p.scannerAllowed) {
        p.pushHead(bytes, last);
    } else {
        p.pushXml(bytes.data(), bytes.size(), last);
    }
    if (last)
        p.finished = true;
    return true;
}

// Everything before the cells: column widths and frozen panes.
void SheetReader::readHead()
{
    while (!m_p->sawData && feed()) {}
}

bool SheetReader::readRow(Row &row)
{
    while (m_p->ready.empty())
        if (!feed())
            return false;
    // The caller's previous row gives its room back for the rows to come
    // (unless the caller still shares it).
    QList<Cell> previous = std::move(row.cells);
    row = std::move(m_p->ready.front());
    m_p->ready.pop_front();
    if (previous.capacity() > 0 && previous.isDetached() && m_p->spareCells.size() < 1024) {
        previous.clear();
        m_p->spareCells.push_back(std::move(previous));
    }
    return true;
}

} // namespace xlsx
