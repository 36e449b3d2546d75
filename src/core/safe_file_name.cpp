/*
 * Reduces a name received from elsewhere to a single file name without directories.
 * fromContentDisposition finds the name in a header by trying three notations in turn and hands it
 * to baseName, which cuts the path, replaces characters and limits the length. The compiled
 * patterns are the only thing kept between calls.
 */
#include "core/safe_file_name.h"

#include <QRegularExpression>
#include <QUrl>

namespace SafeFileName {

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
        // Invisible characters are dropped rather than replaced; a text direction mark, for one,
        // could make an extension read differently from what it is.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        if (QStringLiteral(":*?\"<>|").contains(c))
            out += u'_';
        else
            out += c;
    }
    out = out.trimmed();
    // No leading dots (hidden files, "..") and no trailing dots or blanks.
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    while (out.endsWith(u'.') || out.endsWith(u' '))
        out.chop(1);
    if (out.size() > 180) {
        const qsizetype dot = out.lastIndexOf(u'.');
        // The dot counts as part of the extension. For 200 characters ending in .pdf, ext has 4,
        // so 176 characters of the stem plus ext make 180; a suffix longer than 10 with its dot is
        // cut like any other text.
        const QString ext = dot > 0 && out.size() - dot <= 10 ? out.mid(dot) : QString();
        out = out.left(180 - ext.size()) + ext;
    }
    return out.isEmpty() ? fallback : out;
}

QString fromContentDisposition(const QByteArray &header)
{
    const QString h = QString::fromUtf8(header);
    static const QRegularExpression star(QStringLiteral("filename\\*\\s*=\\s*([^']*)'[^']*'([^;]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quoted(QStringLiteral("filename\\s*=\\s*\"((?:[^\"\\\\]|\\\\.)*)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bare(QStringLiteral("filename\\s*=\\s*([^;\\s]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString name;
    // The extended form goes first because a header may carry a plain filename beside it for older
    // clients.
    if (auto m = star.match(h); m.hasMatch()) {
        const QByteArray enc = m.captured(2).trimmed().toLatin1();
        const QByteArray raw = QByteArray::fromPercentEncoding(enc);
        name = m.captured(1).compare(QStringLiteral("utf-8"), Qt::CaseInsensitive) == 0 ? QString::fromUtf8(raw)
                                                                                         : QString::fromLatin1(raw);
    } else if (auto q = quoted.match(h); q.hasMatch()) {
        name = q.captured(1);
        name.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        name.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    } else if (auto b = bare.match(h); b.hasMatch()) {
        name = b.captured(1);
    }
    // An empty result means that the header gave no usable name.
    if (name.trimmed().isEmpty())
        return {};
    return baseName(name, QString());
}

} // namespace SafeFileName
