/*
 * Turns free text, server-sent names and Content-Disposition headers into file names. Header
 * functions first extract the raw name with one shared parser, then either clean it through
 * baseName or, for display, only drop control and format characters. baseName does the main work
 * in a fixed order: cut the folders, replace reserved characters, trim the ends, limit the length
 * in bytes, and last check for device names. The variants that keep folders turn the separators
 * into "_" before they call it.
 */
#include "core/text/safe_file_name.h"

#include <QRegularExpression>
#include <QUrl>

namespace SafeFileName {

namespace {
void chopDotsAndBlanks(QString &s)
{
    // One loop tests both kinds, so a mixed tail such as "a. ." shrinks to "a". The empty check
    // guards back(), which needs at least one character.
    while (s.endsWith(u'.') || (!s.isEmpty() && s.back().isSpace()))
        s.chop(1);
}

// The longest start of `s` whose UTF-8 form fits `bytes`, whole code points only.
QString utf8Prefix(const QString &s, qsizetype bytes)
{
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        // A surrogate pair is measured and taken as one code point of 4 bytes, so the cut never
        // leaves half of it behind.
        const bool pair = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
        const char32_t cp = pair ? QChar::surrogateToUcs4(s.at(i), s.at(i + 1)) : s.at(i).unicode();
        const qsizetype n = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        if (used + n > bytes)
            break;
        used += n;
        i += pair ? 2 : 1;
    }
    return s.left(i);
}
} // namespace

QString part(const QString &text, QStringView keep, bool joinRuns)
{
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
        const char32_t cp = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const QChar::Category cat = QChar::category(cp);
        if (cat == QChar::Other_Control || cat == QChar::Other_Format) {
            // Skips the second half of a pair; the loop's own ++i steps over the first.
            i += pair;
            continue;
        }
        if (QChar::isLetterOrNumber(cp) || (!pair && keep.contains(text.at(i)))) {
            out += text.at(i);
            if (pair)
                out += text.at(i + 1);
            // Only a kept character ends a run; a dropped control character does not. With
            // joinRuns "a: b" gives "a_b", without it "a__b". A "_" that is itself in keep also
            // ends the run, so "a_ b" still gives "a__b".
            inRun = false;
        } else if (!joinRuns || !inRun) {
            out += u'_';
            inRun = true;
        }
        i += pair;
    }
    return out;
}

namespace {
// Names Windows keeps for devices, whatever the extension: a file copied
// there under one of them cannot be opened.
bool reservedName(const QString &name)
{
    static const QStringList reserved{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
    // Only the text before the first dot counts: "con.txt" and "Nul .tar.gz" are both caught.
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    if (reserved.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))
           && stem.at(3) >= u'1' && stem.at(3) <= u'9';
}
} // namespace

QString baseName(const QString &name, const QString &fallback)
{
    QString n = name;
    // Keep only what follows the last separator of either kind.
    const qsizetype cut = std::max(n.lastIndexOf(u'/'), n.lastIndexOf(u'\\'));
    if (cut >= 0)
        n = n.mid(cut + 1);
    QString out;
    out.reserve(n.size());
    for (QChar c : n) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        if (QStringLiteral(":*?\"<>|").contains(c))
            out += u'_';
        else
            out += c;
    }
    out = out.trimmed();
    // No leading dots (hidden files, "..") or blanks, even mixed (". .x"),
    // and no trailing dots or blanks.
    while (out.startsWith(u'.') || (!out.isEmpty() && out.front().isSpace()))
        out.remove(0, 1);
    chopDotsAndBlanks(out);
    if (out.toUtf8().size() > maxBytes) {
        // A Linux name holds 255 bytes: cut the stem by UTF-8 bytes at a
        // code-point boundary, keep the extension, and tidy the new end.
        const qsizetype dot = out.lastIndexOf(u'.');
        // An extension counts only with something before its dot and at most 10 characters, dot
        // included. With ".docx" the stem may take 200 - 5 = 195 bytes; a longer tail is cut as
        // part of the stem.
        const QString ext = dot > 0 && out.size() - dot <= 10 ? out.mid(dot) : QString();
        QString stem = out.left(out.size() - ext.size());
        stem = utf8Prefix(stem, maxBytes - ext.toUtf8().size());
        chopDotsAndBlanks(stem);
        out = stem + ext;
        chopDotsAndBlanks(out);
    }
    // Checked after the trimming, which can uncover a device name: ".con" becomes "con" and then
    // "_con".
    if (reservedName(out))
        out.prepend(u'_');
    return out.isEmpty() ? fallback : out;
}

namespace {
QString nameInContentDisposition(const QByteArray &header)
{
    const QString h = QString::fromUtf8(header);
    static const QRegularExpression star(QStringLiteral("filename\\*\\s*=\\s*([^']*)'[^']*'([^;]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quoted(QStringLiteral("filename\\s*=\\s*\"((?:[^\"\\\\]|\\\\.)*)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bare(QStringLiteral("filename\\s*=\\s*([^;\\s]+)"), QRegularExpression::CaseInsensitiveOption);
    QString name;
    // The order matters: the bare pattern also matches a quoted value, and would take only "a from
    // "a b.pdf", quote included. The two plain patterns cannot match filename*=, because of its
    // asterisk.
    if (auto m = star.match(h); m.hasMatch()) {
        const QByteArray enc = m.captured(2).trimmed().toLatin1();
        const QByteArray raw = QByteArray::fromPercentEncoding(enc);
        // Any charset label other than utf-8, an empty one included, is read as Latin-1.
        name = m.captured(1).compare(QStringLiteral("utf-8"), Qt::CaseInsensitive) == 0 ? QString::fromUtf8(raw)
                                                                                        : QString::fromLatin1(raw);
    } else if (auto q = quoted.match(h); q.hasMatch()) {
        name = q.captured(1);
        name.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        name.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    } else if (auto b = bare.match(h); b.hasMatch()) {
        name = b.captured(1);
    }
    return name.trimmed().isEmpty() ? QString() : name;
}
} // namespace

QString fromContentDisposition(const QByteArray &header)
{
    const QString name = nameInContentDisposition(header);
    // The empty fallback keeps "no usable name" visible to the caller, where the default would
    // give "document".
    return name.isEmpty() ? QString() : baseName(name, QString());
}

QString whole(const QString &name)
{
    if (name.isEmpty())
        return {};
    QString n = name;
    // Done first so that baseName finds no separator to cut at. "../../Plan: 2025/26.docx" becomes
    // ".._.._Plan: 2025_26.docx" here, and baseName makes it "_.._Plan_ 2025_26.docx".
    n.replace(u'/', u'_').replace(u'\\', u'_');
    return baseName(n, QString());
}

QString wholeFromContentDisposition(const QByteArray &header) { return whole(nameInContentDisposition(header)); }

QString shownFromContentDisposition(const QByteArray &header)
{
    const QString name = nameInContentDisposition(header);
    QString out;
    for (QChar c : name) {
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            out += c;
    }
    return out.trimmed().left(255);
}

} // namespace SafeFileName
