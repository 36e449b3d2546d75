#pragma once
// The one in-memory ZIP archive of the client, over libzip: Office packages
// (DOCX, XLSX) are read and written through it. Packages come from users and
// from the server, so reading is capped (entry count, inflated size of one
// entry and of all entries read, compression ratio): the caps are checked from
// the central directory and enforced again while inflating, so a header that
// lies about its sizes cannot get past them. Encrypted entries and
// compression methods other than stored and deflate are refused. Nothing is
// ever written to the file system. libzip itself is a plug-in
// (documents/plugins/zip_plugin_abi.h), loaded by the first archive.
//
//     ZipArchive in(bytes);                         // throws ZipError
//     ZipWriter out;
//     for (qsizetype i = 0; i < in.entries().size(); ++i)
//         out.copyRaw(in, i);                       // compressed bytes as they are
//     out.addDeflated(QStringLiteral("new.xml"), xml);
//     QByteArray zipped = out.finish();             // `in` must live until here
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

struct zip;
struct zip_file;
struct zip_source;
struct VelatroZip;

// Limits on what one archive may make the client inflate.
struct ZipLimits {
    qint64 maxEntries = 10'000;
    qint64 maxEntrySize = 64LL << 20;  // inflated bytes of one entry
    qint64 maxTotalSize = 256LL << 20; // inflated bytes of every entry read from one archive
    qint64 maxRatio = 100;             // inflated / compressed bytes of one entry...
    qint64 ratioGrace = 1LL << 20;     // ...once it has inflated past this many bytes
    // Deflated entries up to this many inflated bytes are inflated in one step
    // (libdeflate, about three times zlib's speed, CRC checked) and handed out
    // in pieces from memory; larger ones, and any that step does not read
    // exactly as declared, stream through libzip.
    qint64 maxOneStep = 32LL << 20;
};

// One failure of the archive. The kind lets each document layer choose its own
// wording; text() is a generic Romanian message.
class ZipError : public std::runtime_error {
public:
    enum class Kind {
        Invalid,  // not a ZIP, truncated, inconsistent, encrypted or unknown method
        TooLarge, // over one of the caps
        WriteFailed,
        MissingComponent, // libzip's plug-in is missing or another one; detail() says which, in Romanian
    };
    ZipError(Kind kind, const QString &detail);
    Kind kind() const { return m_kind; }
    // Technical detail (libzip's message, the cap reached) for logs and tests.
    QString detail() const { return m_detail; }
    QString text() const;

private:
    Kind m_kind;
    QString m_detail;
};

// One entry as the central directory describes it.
struct ZipEntry {
    QString name; // UTF-8 (names stored in code page 437 are converted)
    bool isDirectory = false;
    int method = 0; // 0 stored, 8 deflate
    qint64 size = 0;
    qint64 compressedSize = 0;
    quint32 crc = 0;
};

class ZipEntryStream;

// A read-only archive over bytes held in memory.
class ZipArchive {
public:
    // Opens the central directory; throws ZipError (Invalid, or TooLarge for
    // too many entries).
    explicit ZipArchive(QByteArray bytes, ZipLimits limits = {});
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // In stored order.
    const QList<ZipEntry> &entries() const { return m_entries; }
    // Index of the entry with this exact name, or -1.
    qsizetype indexOf(const QString &name) const;

    // The inflated content of one entry; throws ZipError.
    QByteArray read(qsizetype index);
    // The same content in pieces, for entries too large to hold whole. The
    // stream must not outlive the archive.
    std::unique_ptr<ZipEntryStream> open(qsizetype index);

    // Inflated bytes read so far, counted against maxTotalSize.
    qint64 totalRead() const { return m_totalRead; }

private:
    friend class ZipEntryStream;
    friend class ZipWriter;
    const VelatroZip *m_lib;
    QByteArray m_bytes;
    ZipLimits m_limits;
    zip *m_zip = nullptr;
    QList<ZipEntry> m_entries;
    qint64 m_totalRead = 0;
};

// Reads one entry in chunks; every chunk is counted against the caps.
class ZipEntryStream {
public:
    ~ZipEntryStream();
    ZipEntryStream(const ZipEntryStream &) = delete;
    ZipEntryStream &operator=(const ZipEntryStream &) = delete;

    // Up to maxBytes more bytes; empty once the entry is exhausted. Throws
    // ZipError when the data is corrupt or a cap is reached.
    QByteArray read(qsizetype maxBytes = 64 * 1024);
    // The same, as a view that stays valid until the next read or the end of
    // the stream (no copy for an entry inflated in one step, one reused
    // buffer otherwise).
    QByteArrayView readView(qsizetype maxBytes = 64 * 1024);
    bool atEnd() const { return m_atEnd; }
    qint64 bytesRead() const { return m_read; }

private:
    friend class ZipArchive;
    ZipEntryStream(ZipArchive &archive, qsizetype index, zip_file *file);
    bool inflateWhole();
    ZipArchive &m_archive;
    const VelatroZip *m_lib; // the archive's, kept for closing after the archive has gone
    qsizetype m_index;
    zip_file *m_file;
    qint64 m_read = 0;
    bool m_atEnd = false;
    bool m_wholeTried = false;
    bool m_inMemory = false; // inflated in one step into m_whole
    QByteArray m_whole;
    qint64 m_wholeAt = 0;
    QByteArray m_buffer; // the last piece libzip inflated
};

// Builds a new archive in memory.
class ZipWriter {
public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // A file entry compressed with deflate (level 1 to 9).
    void addDeflated(const QString &name, const QByteArray &content, int level = 6);
    void addDirectory(const QString &name);
    // Entry `index` of `source` with its compressed data, method and CRC as
    // they are (a directory entry stays a directory). `source` must live
    // until finish().
    void copyRaw(ZipArchive &source, qsizetype index);

    // The archive's bytes (empty when it holds no entry). Throws ZipError
    // (WriteFailed). The writer cannot be used afterwards.
    QByteArray finish();

private:
    const VelatroZip *m_lib;
    zip_source *m_buffer = nullptr;
    zip *m_zip = nullptr;
    QList<QByteArray> m_contents; // kept alive until the archive is closed
};
