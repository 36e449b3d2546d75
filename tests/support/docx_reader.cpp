// DOCX read-back and package building for tests, over libzip and
// QXmlStreamReader.
#include "docx_reader.h"

#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace DocxReader {

namespace {

// Unpacks DOCX bytes in memory, turns WordprocessingML into paragraphs and runs, and builds or
// alters small packages. Reading goes through this wrapper, which holds a null handle when the
// bytes are no readable archive; entries() then reads each entry twice, compressed and inflated,
// and partText() picks from that list. The XML functions take plain text and know nothing of
// packages. makePackage() writes through libzip, while withDeclaredSize() patches header bytes
// directly, since the aim is a size that disagrees with the data.
struct Archive {
    zip_t *za = nullptr;
    explicit Archive(const QByteArray &bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer. It reads the caller's bytes in place, so they
        // must outlive this object.
        zip_source_t *src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        // On success the archive owns the source and releases it with itself; on failure it still
        // belongs to the caller and is freed here.
        if (src && !(za = zip_open_from_source(src, ZIP_RDONLY, &error)))
            zip_source_free(src);
        zip_error_fini(&error);
    }
    ~Archive()
    {
        if (za)
            zip_discard(za);
    }
};

// The size has to fit the flags: the compressed size with ZIP_FL_COMPRESSED, the inflated size
// with 0. An entry that cannot be opened, such as an encrypted one with no password set, gives
// empty bytes.
QByteArray readEntry(zip_t *za, zip_uint64_t index, zip_uint64_t size, zip_flags_t flags)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    zip_file_t *f = zip_fopen_index(za, index, flags);
    if (!f)
        return {};
    const zip_int64_t n = zip_fread(f, out.data(), size);
    zip_fclose(f);
    // A short read is cut to what arrived, and an error (-1) to nothing.
    out.truncate(n < 0 ? 0 : qsizetype(n));
    return out;
}

// Little-endian: bytes 78 56 34 12 give 0x12345678. The quint8 casts keep a byte above 0x7f from
// spreading its sign over the higher bits. The caller keeps at + 3 inside the array.
quint32 get32(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}
quint16 get16(const QByteArray &b, qsizetype at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }
void set32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

} // namespace

QList<Entry> entries(const QByteArray &zip)
{
    QList<Entry> out;
    Archive a(zip);
    if (!a.za)
        return out;
    const zip_int64_t n = zip_get_num_entries(a.za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(a.za, zip_uint64_t(i), 0, &st) != 0)
            continue;
        Entry e;
        e.name = QString::fromUtf8(st.name);
        // A directory is known by the trailing slash of its name.
        e.isDirectory = e.name.endsWith(QLatin1Char('/'));
        e.method = st.comp_method;
        e.crc = st.crc;
        e.raw = readEntry(a.za, zip_uint64_t(i), st.comp_size, ZIP_FL_COMPRESSED);
        e.bytes = readEntry(a.za, zip_uint64_t(i), st.size, 0);
        out.append(e);
    }
    return out;
}

// Unpacks the whole package on each call; the first entry of that name wins.
QString partText(const QByteArray &zip, const QString &name)
{
    for (const Entry &e : entries(zip)) {
        if (e.name == name)
            return QString::fromUtf8(e.bytes);
    }
    return {};
}

QString xmlError(const QString &xml)
{
    QXmlStreamReader r(xml);
    // atEnd() also turns true on an error, so this stops at the first fault; an unclosed element
    // counts as one.
    while (!r.atEnd())
        r.readNext();
    return r.hasError() ? r.errorString() : QString();
}

// One forward pass, with flags for the enclosing elements. Elements are matched by local name, so
// w:p arrives as "p", while attributes are looked up with their prefix. On malformed XML the
// result holds what was read before the fault.
QList<Paragraph> paragraphs(const QString &xml)
{
    QList<Paragraph> out;
    QXmlStreamReader r(xml);
    // A depth rather than a flag, so that closing a nested table leaves the outer one open.
    int tableDepth = 0;
    bool inRun = false, inRunProps = false, inParaProps = false;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.name();
        if (r.isStartElement()) {
            const QXmlStreamAttributes at = r.attributes();
            if (name == u"tbl") {
                ++tableDepth;
            } else if (name == u"p") {
                out.append(Paragraph{});
                out.last().inTable = tableDepth > 0;
            } else if (name == u"pPr") {
                inParaProps = true;
            } else if (name == u"r" && !out.isEmpty()) {
                inRun = true;
                out.last().runs.append(Run{});
            } else if (name == u"rPr") {
                // True only inside a run: the rPr within a pPr formats the paragraph mark and must
                // not touch a run.
                inRunProps = inRun;
            } else if (inRunProps && name == u"b") {
                const QStringView v = at.value(QStringLiteral("w:val"));
                // A bare <w:b/> means bold; a value of 0 or false switches it off.
                out.last().runs.last().bold = v.isEmpty() || (v != u"0" && v != u"false");
            } else if (inRunProps && name == u"sz") {
                out.last().runs.last().size = at.value(QStringLiteral("w:val")).toInt();
            } else if (inRunProps && name == u"rFonts") {
                out.last().runs.last().font = at.value(QStringLiteral("w:ascii")).toString();
            } else if (inParaProps && !inRun && name == u"jc" && !out.isEmpty()) {
                out.last().centred = at.value(QStringLiteral("w:val")) == u"center";
            } else if (inParaProps && !inRun && name == u"spacing" && !out.isEmpty()) {
                out.last().spacingBefore = at.value(QStringLiteral("w:before")).toInt();
            } else if (name == u"br" && inRun) {
                out.last().runs.last().text += QChar::LineSeparator;
                out.last().text += QChar::LineSeparator;
            } else if (name == u"t" && inRun) {
                // Consumes the closing tag too, so the end branch below never sees a "t".
                const QString text = r.readElementText();
                out.last().runs.last().text += text;
                out.last().text += text;
            }
        } else if (r.isEndElement()) {
            if (name == u"tbl")
                --tableDepth;
            else if (name == u"pPr")
                inParaProps = false;
            else if (name == u"r")
                inRun = false;
            else if (name == u"rPr")
                inRunProps = false;
        }
    }
    return out;
}

QByteArray makePackage(const QList<PackageEntry> &list)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close drops the archive's own reference to the buffer; this extra one keeps the written
    // bytes readable afterwards.
    zip_source_keep(buffer);
    zip_t *za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    for (const PackageEntry &e : list) {
        const QByteArray name = e.name.toUtf8();
        if (e.form == PackageEntry::Directory) {
            zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // libzip copies the data, so the QByteArray may go.
        void *copy = malloc(size_t(std::max<qsizetype>(e.content.size(), 1)));
        memcpy(copy, e.content.constData(), size_t(e.content.size()));
        // The final 1 hands the block to libzip, which reads it at zip_close and releases it with
        // free, hence malloc. The block is at least one byte, so empty content does not ask for a
        // zero-sized one.
        zip_source_t *src = zip_source_buffer(za, copy, zip_uint64_t(e.content.size()), 1);
        const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
        // Encrypted entries are deflated as well; only Stored ones skip it.
        zip_set_file_compression(za, zip_uint64_t(index), e.form == PackageEntry::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        if (e.form == PackageEntry::Encrypted)
            zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_AES_256, "parola");
    }
    // The package is written into the buffer here, so its size is asked for only after this.
    zip_close(za);
    QByteArray out;
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) == 0 && st.size > 0 && zip_source_open(buffer) == 0) {
        out.resize(qsizetype(st.size));
        zip_source_read(buffer, out.data(), st.size);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

// Finds central headers by signature and follows each match to its local header. With a local
// header at offset 0, the size goes to byte 22 there and to byte 24 of the central header. The
// data and CRC stay as they were, and an unknown name changes nothing.
QByteArray withDeclaredSize(QByteArray zip, const QString &name, quint32 size)
{
    const QByteArray wanted = name.toUtf8();
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        const quint16 nameLength = get16(zip, at + 28);
        if (zip.mid(at + 46, nameLength) != wanted)
            continue;
        set32(zip, at + 24, size);
        set32(zip, get32(zip, at + 42) + 22, size);
    }
    return zip;
}

} // namespace DocxReader
