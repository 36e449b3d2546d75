#pragma once
// Reading DOCX packages back in tests, with libzip and QXmlStreamReader and
// never through the client's own archive class: the entries (name, method,
// CRC, raw and inflated bytes), one part's text, and per paragraph its text
// and run formatting. Also builds small packages from XML texts, and can
// make a package's headers lie about an entry's size.
#include <QByteArray>
#include <QList>
#include <QString>

namespace DocxReader {

struct Entry {
    QString name;
    bool isDirectory = false;
    int method = 0;
    quint32 crc = 0;
    QByteArray raw;   // as stored (compressed)
    QByteArray bytes; // inflated
};
// Every entry in stored order; empty when libzip cannot open the bytes.
QList<Entry> entries(const QByteArray &zip);
// One entry's content decoded as UTF-8; a null string when it is absent.
QString partText(const QByteArray &zip, const QString &name);
// Empty when `xml` is well-formed, else the parser's message.
QString xmlError(const QString &xml);

struct Run {
    QString text;
    bool bold = false;
    int size = 0; // half-points, 0 when not set
    QString font; // the ASCII slot
};
struct Paragraph {
    QString text; // a break (<w:br/>) reads as U+2028
    QList<Run> runs;
    bool centred = false;
    int spacingBefore = 0;
    bool inTable = false;
};
// The paragraphs of a WordprocessingML part, in document order.
QList<Paragraph> paragraphs(const QString &xml);

struct PackageEntry {
    QString name;
    QByteArray content;
    enum Form { Deflated, Stored, Directory, Encrypted } form = Deflated;
};
// A package written by libzip, entries in the given order.
QByteArray makePackage(const QList<PackageEntry> &entries);
// The same bytes with the uncompressed size of `name` rewritten in both the
// local and the central header.
QByteArray withDeclaredSize(QByteArray zip, const QString &name, quint32 size);

} // namespace DocxReader
