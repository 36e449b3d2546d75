// Placeholder filling and listing over the raw XML texts of a DOCX package.
//
// Run joining works in two steps. First the two joining patterns run as they
// always have (at most five passes, each removing at most one run boundary on
// either side of a brace), but on a scratch copy that remembers, for every
// boundary it removed, where that boundary sat and which characters of the
// original text it was. Then only the boundaries that ended up inside a
// complete {{name}} are removed from the original; the others (a lone "{" in
// ordinary text, a "}}" with no opening behind it) keep their runs and the
// formatting of those runs. Last, a placeholder still in pieces within one
// paragraph (its runs kept apart by a proofing mark or a bookmark, or "}"
// and "}" in two runs) is found in the paragraph's text and moved whole into
// the run where it begins.
#include "documents/docx/docx_placeholder_service.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The run properties end at their first "</w:rPr>": a plain lazy ".*?" would
// reach across whole runs to find a later one and delete their text. "."
// stops at CR and LF, so run properties that span a line break are not joined.
// The tags named are exactly a run's and a text's start tags: a looser
// "<w:r[^>]*>" also took <w:rtl> or a second nested run, "<w:t[^>]*>" a
// <w:tab/>, and removing the boundary then left the part unbalanced. (Group 2
// stays, empty, so the groups keep their numbers.)
const QRegularExpression &openingPattern()
{
    static const QRegularExpression re(QStringLiteral(
        R"((*ANYCRLF)(\{\{?[^<{}]{0,40})</w:t></w:r>()<w:r(?:\s[^>]*)?(?<!/)>(<w:rPr>(?:(?!</w:rPr>).)*</w:rPr>|<w:rPr/>)?<w:t(?:\s[^>]*)?(?<!/)>)"));
    return re;
}

const QRegularExpression &closingPattern()
{
    static const QRegularExpression re(QStringLiteral(
        R"((*ANYCRLF)</w:t></w:r>()<w:r(?:\s[^>]*)?(?<!/)>(<w:rPr>(?:(?!</w:rPr>).)*</w:rPr>|<w:rPr/>)?<w:t(?:\s[^>]*)?(?<!/)>([^<{}]{0,40}\}\}))"));
    return re;
}

// Without Unicode properties \w is ASCII: letters, digits and underscore.
const QRegularExpression &placeholderPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(\{\{(\w+)\}\})"));
    return re;
}

const QRegularExpression &tagPattern()
{
    static const QRegularExpression re(QStringLiteral("<[^>]+>"));
    return re;
}

const QRegularExpression &blankPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(\s+)"));
    return re;
}

constexpr int kMaxPasses = 5;
constexpr qsizetype kContextReach = 30;

// One run boundary removed on the scratch copy.
struct Join {
    qsizetype point;                                  // where it sat in the scratch text
    std::vector<std::pair<qsizetype, qsizetype>> cut; // [from, to) in the original text
};

struct Scratch {
    QString text;
    std::vector<int> origin; // original index of each character; empty while nothing was removed
    std::vector<Join> joins;
};

// Applies one joining pattern to the whole scratch text. `keepsPrefix`: the
// opening pattern keeps its group 1 (the boundary follows it), the closing
// one its group 3 (the boundary precedes it). Returns whether it matched.
bool applyJoin(Scratch &s, const QRegularExpression &re, bool keepsPrefix)
{
    std::vector<std::pair<qsizetype, qsizetype>> cuts;
    for (auto it = re.globalMatch(s.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (keepsPrefix)
            cuts.emplace_back(m.capturedEnd(1), m.capturedEnd(0));
        else
            cuts.emplace_back(m.capturedStart(0), m.capturedStart(3));
    }
    if (cuts.empty())
        return false;
    if (s.origin.empty()) {
        s.origin.resize(size_t(s.text.size()));
        std::iota(s.origin.begin(), s.origin.end(), 0);
    }

    // Removed before each cut, to move the boundaries recorded earlier.
    std::vector<qsizetype> before(cuts.size());
    QString next;
    next.reserve(s.text.size());
    std::vector<int> nextOrigin;
    nextOrigin.reserve(s.origin.size());
    std::vector<Join> fresh;
    fresh.reserve(cuts.size());
    qsizetype pos = 0, removed = 0;
    for (size_t k = 0; k < cuts.size(); ++k) {
        const auto [from, to] = cuts[k];
        before[k] = removed;
        next.append(QStringView(s.text).mid(pos, from - pos));
        nextOrigin.insert(nextOrigin.end(), s.origin.begin() + pos, s.origin.begin() + from);
        Join join{from - removed, {}};
        for (qsizetype i = from; i < to; ++i) {
            const qsizetype o = s.origin[size_t(i)];
            if (!join.cut.empty() && join.cut.back().second == o)
                join.cut.back().second = o + 1;
            else
                join.cut.emplace_back(o, o + 1);
        }
        fresh.push_back(std::move(join));
        removed += to - from;
        pos = to;
    }
    next.append(QStringView(s.text).mid(pos));
    nextOrigin.insert(nextOrigin.end(), s.origin.begin() + pos, s.origin.end());

    // A boundary recorded earlier that the cut touches or swallows now sits
    // where the cut was: it is decided together with it.
    for (Join &join : s.joins) {
        const auto j = std::lower_bound(cuts.begin(), cuts.end(), join.point,
                                        [](const auto &cut, qsizetype p) { return cut.second < p; });
        const size_t k = size_t(j - cuts.begin());
        if (j != cuts.end() && j->first <= join.point)
            join.point = j->first - before[k];
        else
            join.point -= (j == cuts.end() ? removed : before[k]);
    }
    s.joins.insert(s.joins.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    s.text = std::move(next);
    s.origin = std::move(nextOrigin);
    return true;
}

QString decodePart(const QByteArray &bytes)
{
    // Malformed sequences become U+FFFD; decoding never fails.
    return QString::fromUtf8(bytes);
}

// A part whose name is absolute or climbs out with ".." would be written as
// it is into the filled document, where another program may unpack it.
void refuseUnsafeName(const QString &name)
{
    const QString n = QString(name).replace(u'\\', u'/');
    const QStringList segments = n.split(u'/');
    if (n.startsWith(u'/') || (n.size() > 1 && n.at(1) == u':') || segments.contains(QStringLiteral("..")))
        throw DocxError(ZipError::Kind::Invalid,
                        QStringLiteral("Șablonul Word conține un fișier cu o cale nepermisă: ") + name.left(200),
                        QStringLiteral("unsafe entry name: ") + name.left(200));
}

// A document type declaration (and the entities it may bring) has no place
// in a Word package; it is never copied into a filled document.
void refuseDoctype(const QString &name, const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);
    if (text.contains(QLatin1String("<!DOCTYPE")))
        throw DocxError(ZipError::Kind::Invalid,
                        QStringLiteral("Șablonul Word conține o declarație de tip de document (DOCTYPE), care nu este permisă: ")
                            + name.left(200),
                        QStringLiteral("document type declaration in ") + name.left(200));
}

bool isXmlPart(const ZipEntry &entry)
{
    return !entry.isDirectory
           && (entry.name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)
               || entry.name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive));
}

// Every name and every XML part checked before anything of the package is
// used: a template that holds either is refused whole.
void refuseUnsafeParts(ZipArchive &in)
{
    for (qsizetype i = 0; i < in.entries().size(); ++i) {
        const ZipEntry &entry = in.entries()[i];
        refuseUnsafeName(entry.name);
        if (isXmlPart(entry))
            refuseDoctype(entry.name, in.read(i));
    }
}

template<typename Fn>
auto guarded(Fn &&fn)
{
    try {
        return fn();
    } catch (const ZipError &error) {
        throw DocxError(error);
    }
}

// The text elements of a part, grouped as a reader sees them: a paragraph's
// runs, up to a tab or a break. Proofing marks, bookmarks and other elements
// between runs do not split a group.
const QRegularExpression &textPiecePattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(<w:t(?:\s[^>]*)?>([^<]*)</w:t>|<w:p(?=[\s>/])[^>]*>|</w:p>|<w:(?:tab|br|cr)(?=[\s>/])[^>]*>)"));
    return re;
}

struct Piece {
    qsizetype from, to; // the element's text in the part
};

// Visits each group of text pieces (with at least one piece).
template<typename Fn>
void forEachTextGroup(const QString &xml, Fn &&fn)
{
    std::vector<Piece> group;
    for (auto it = textPiecePattern().globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(1) >= 0) {
            group.push_back({m.capturedStart(1), m.capturedEnd(1)});
            continue;
        }
        if (!group.empty())
            fn(group);
        group.clear();
    }
    if (!group.empty())
        fn(group);
}

// A placeholder whose pieces lie in several text elements of one group (the
// runs apart by a proofing mark or a bookmark, or "}" and "}" in two runs)
// moves whole into the element where it begins; the other elements keep
// their remaining text, and every element between stays where it is.
QString joinAcrossElements(const QString &xml)
{
    if (!xml.contains(u'{'))
        return xml;
    std::vector<std::pair<Piece, QString>> edits;
    forEachTextGroup(xml, [&](const std::vector<Piece> &group) {
        if (group.size() < 2)
            return;
        QString text;
        std::vector<int> owner; // piece of each character of `text`
        for (size_t k = 0; k < group.size(); ++k) {
            text += QStringView(xml).mid(group[k].from, group[k].to - group[k].from);
            owner.resize(size_t(text.size()), int(k));
        }
        bool moved = false;
        for (auto it = placeholderPattern().globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int first = owner[size_t(m.capturedStart(0))];
            if (owner[size_t(m.capturedEnd(0) - 1)] == first)
                continue;
            std::fill(owner.begin() + m.capturedStart(0), owner.begin() + m.capturedEnd(0), first);
            moved = true;
        }
        if (!moved)
            return;
        std::vector<QString> contents(group.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            contents[size_t(owner[size_t(i)])] += text.at(i);
        for (size_t k = 0; k < group.size(); ++k) {
            if (QStringView(contents[k]) != QStringView(xml).mid(group[k].from, group[k].to - group[k].from))
                edits.emplace_back(group[k], std::move(contents[k]));
        }
    });
    if (edits.empty())
        return xml;
    QString out;
    out.reserve(xml.size());
    qsizetype pos = 0;
    for (const auto &[piece, content] : edits) {
        out.append(QStringView(xml).mid(pos, piece.from - pos));
        out.append(content);
        pos = piece.to;
    }
    out.append(QStringView(xml).mid(pos));
    return out;
}

// The five entities a text element may hold, read back for a message.
QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Anything a reader would take for a placeholder: up to 80 characters
// without braces between double braces.
const QRegularExpression &looseNamePattern()
{
    static const QRegularExpression re(QStringLiteral(R"(\{\{([^{}]{1,80})\}\})"));
    return re;
}

} // namespace

ZipLimits DocxPlaceholderService::limits()
{
    ZipLimits limits;
    limits.maxEntries = 5'000;
    limits.maxEntrySize = 32LL << 20;
    limits.maxTotalSize = 96LL << 20;
    limits.maxRatio = 200;
    limits.ratioGrace = 1LL << 20;
    return limits;
}

bool DocxPlaceholderService::_shouldProcessFile(const QString &entryName)
{
    return entryName == QLatin1String("word/document.xml") || entryName.startsWith(QLatin1String("word/header"))
           || entryName.startsWith(QLatin1String("word/footer")) || entryName == QLatin1String("word/footnotes.xml")
           || entryName == QLatin1String("word/endnotes.xml");
}

namespace {

// The two joining patterns, keeping only the joins inside a placeholder.
QString joinRuns(const QString &xml)
{
    Scratch s{xml, {}, {}};
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const bool opened = applyJoin(s, openingPattern(), true);
        const bool closed = applyJoin(s, closingPattern(), false);
        if (!opened && !closed)
            break;
    }
    if (s.joins.empty())
        return xml;

    // Keep the joins that lie strictly inside a placeholder of the joined text.
    std::sort(s.joins.begin(), s.joins.end(), [](const Join &a, const Join &b) { return a.point < b.point; });
    std::vector<std::pair<qsizetype, qsizetype>> cuts;
    auto join = s.joins.begin();
    for (auto it = placeholderPattern().globalMatch(s.text); it.hasNext() && join != s.joins.end();) {
        const QRegularExpressionMatch m = it.next();
        while (join != s.joins.end() && join->point <= m.capturedStart(0))
            ++join;
        for (; join != s.joins.end() && join->point < m.capturedEnd(0); ++join)
            cuts.insert(cuts.end(), join->cut.begin(), join->cut.end());
    }
    if (cuts.empty())
        return xml;
    std::sort(cuts.begin(), cuts.end());
    QString out;
    out.reserve(xml.size());
    qsizetype pos = 0;
    for (const auto &[from, to] : cuts) {
        out.append(QStringView(xml).mid(pos, from - pos));
        pos = to;
    }
    out.append(QStringView(xml).mid(pos));
    return out;
}

} // namespace

QString DocxPlaceholderService::_normalizeRunsForPlaceholders(const QString &xml)
{
    return joinAcrossElements(joinRuns(xml));
}

namespace {

// XML 1.0 allows tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to
// U+FFFD and the planes above (a surrogate pair); anything else makes the
// part unreadable to every word processor.
bool allowedInXml(char16_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD);
}

// `lineBreak`: what a vertical tab (Shift+Enter pasted from Word) becomes.
QString escaped(const QString &text, QLatin1String lineBreak)
{
    // One pass gives what replacing & first, then <, >, " and ' would.
    QString out;
    out.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        case 0xB:
            out += lineBreak;
            break;
        default:
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                out += text.at(i);
                out += text.at(++i);
            } else if (allowedInXml(c)) {
                out += QChar(c);
            }
        }
    }
    return out;
}

const QLatin1String kRunBreak("</w:t><w:br/><w:t xml:space=\"preserve\">");

} // namespace

QString DocxPlaceholderService::_escapeXml(const QString &text) { return escaped(text, QLatin1String()); }

QString DocxPlaceholderService::_escapeRunText(const QString &text) { return escaped(text, kRunBreak); }

namespace {

// Tells, for placeholders met from left to right, whether each sits in the
// text of a <w:t> element (the last tag before it opens one, the next closes
// it). Each tag is read once, however many placeholders a long run holds.
class TextElementTracker {
public:
    explicit TextElementTracker(QStringView xml)
        : m_xml(xml)
    {}

    bool inText(qsizetype from)
    {
        for (;;) {
            if (m_nextTag == kUnknown)
                m_nextTag = m_xml.indexOf(u'<', m_cursor);
            if (m_nextTag < 0 || m_nextTag >= from)
                break;
            const qsizetype close = m_xml.indexOf(u'>', m_nextTag);
            const qsizetype end = close < 0 ? m_xml.size() : close + 1;
            const QStringView tag = m_xml.mid(m_nextTag, end - m_nextTag);
            m_inText = tag.size() > 4 && tag.startsWith(u"<w:t") && (tag[4] == u'>' || tag[4].isSpace()) && !tag.endsWith(u"/>");
            m_cursor = end;
            m_nextTag = kUnknown;
        }
        if (m_cursor > from) // inside a tag, an attribute's value
            return false;
        return m_inText && m_nextTag >= 0 && m_xml.mid(m_nextTag).startsWith(u"</w:t>");
    }

private:
    static constexpr qsizetype kUnknown = -2;
    QStringView m_xml;
    qsizetype m_cursor = 0;
    qsizetype m_nextTag = kUnknown;
    bool m_inText = false;
};

} // namespace

QString DocxPlaceholderService::_replacePlaceholders(const QString &xml, const QMap<QString, QString> &values)
{
    QString out;
    qsizetype pos = 0;
    TextElementTracker tracker(xml);
    // Each value escaped once per form, however often its name appears.
    QHash<QString, std::pair<QString, QString>> escapedValues;
    for (auto it = placeholderPattern().globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        const auto value = values.constFind(name);
        if (value == values.constEnd())
            continue; // left as typed
        if (out.isNull())
            out.reserve(xml.size() + xml.size() / 16);
        out.append(QStringView(xml).mid(pos, m.capturedStart(0) - pos));
        auto cached = escapedValues.find(name);
        if (cached == escapedValues.end())
            cached = escapedValues.insert(name, {_escapeRunText(*value), _escapeXml(*value)});
        out.append(tracker.inText(m.capturedStart(0)) ? cached->first : cached->second);
        pos = m.capturedEnd(0);
    }
    if (out.isNull())
        return xml;
    out.append(QStringView(xml).mid(pos));
    return out;
}

QByteArray DocxPlaceholderService::substitute(const QByteArray &docx, const QMap<QString, QString> &values)
{
    return guarded([&] {
        ZipArchive in(docx, limits());
        refuseUnsafeParts(in);
        ZipWriter out;
        for (qsizetype i = 0; i < in.entries().size(); ++i) {
            const ZipEntry &entry = in.entries()[i];
            if (entry.isDirectory || !_shouldProcessFile(entry.name)) {
                out.copyRaw(in, i);
                continue;
            }
            const QString xml = _replacePlaceholders(_normalizeRunsForPlaceholders(decodePart(in.read(i))), values);
            out.addDeflated(entry.name, xml.toUtf8());
        }
        return out.finish();
    });
}

namespace {

// The names `collect` finds in each processed part (its runs joined), once
// each, sorted by character code: QString's operator< compares UTF-16 code
// units, so "Z" comes before "a" and "nr_10" before "nr_2".
template<typename Collect>
QStringList namesInParts(const QByteArray &docx, Collect &&collect)
{
    return guarded([&] {
        ZipArchive in(docx, DocxPlaceholderService::limits());
        refuseUnsafeParts(in);
        QStringList names;
        for (qsizetype i = 0; i < in.entries().size(); ++i) {
            const ZipEntry &entry = in.entries()[i];
            if (entry.isDirectory || !DocxPlaceholderService::_shouldProcessFile(entry.name))
                continue;
            collect(DocxPlaceholderService::_normalizeRunsForPlaceholders(decodePart(in.read(i))), names);
        }
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    });
}

} // namespace

QStringList DocxPlaceholderService::extractPlaceholders(const QByteArray &docx)
{
    return namesInParts(docx, [](const QString &xml, QStringList &names) {
        for (auto it = placeholderPattern().globalMatch(xml); it.hasNext();)
            names.append(it.next().captured(1));
    });
}

QStringList DocxPlaceholderService::unfilledPlaceholders(const QByteArray &docx)
{
    return namesInParts(docx, [](const QString &xml, QStringList &names) {
        forEachTextGroup(xml, [&](const std::vector<Piece> &group) {
            QString text;
            for (const Piece &p : group)
                text += QStringView(xml).mid(p.from, p.to - p.from);
            for (auto it = looseNamePattern().globalMatch(text); it.hasNext();) {
                const QString name = unescaped(it.next().captured(1)).simplified();
                if (!name.isEmpty())
                    names.append(name);
            }
        });
    });
}

QList<PlaceholderContexts> DocxPlaceholderService::extractPlaceholdersWithContext(const QByteArray &docx)
{
    return guarded([&] {
        ZipArchive in(docx, limits());
        refuseUnsafeParts(in);
        QList<PlaceholderContexts> found;
        const qsizetype index = in.indexOf(QStringLiteral("word/document.xml"));
        if (index < 0 || in.entries()[index].isDirectory)
            return found;
        QString text = _normalizeRunsForPlaceholders(decodePart(in.read(index)));
        // Character references ("&amp;") stay as they are.
        text.replace(tagPattern(), QStringLiteral(" "));
        text.replace(blankPattern(), QStringLiteral(" "));
        QHash<QString, qsizetype> slot;
        for (auto it = placeholderPattern().globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype from = std::max<qsizetype>(0, m.capturedStart(0) - kContextReach);
            const qsizetype to = std::min(text.size(), m.capturedEnd(0) + kContextReach);
            const QString context = QChar(0x2026) + text.mid(from, to - from).trimmed() + QChar(0x2026);
            const QString name = m.captured(1);
            auto at = slot.constFind(name);
            if (at == slot.constEnd()) {
                at = slot.insert(name, found.size());
                found.append({name, {}});
            }
            found[*at].contexts.append(context);
        }
        return found;
    });
}
