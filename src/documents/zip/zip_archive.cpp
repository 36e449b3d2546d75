// In-memory ZIP reading and writing over libzip, with the caps that keep a
// hostile package from making the client inflate without bound.
#include "documents/zip/zip_archive.h"

#include "documents/plugin_library.h"
#include "documents/plugins/zip_plugin_abi.h"

#include <QSet>

#include <libdeflate.h>

#include <algorithm>

namespace {

// libzip, from its plug-in on the first archive.
const VelatroZip &libzip()
{
    // The function-local static is constructed once, on the first call, and lives until the
    // program ends, so the table pointer that archives, streams and writers store in m_lib comes
    // from one shared plug-in object.
    static documents::PluginLibrary plugin("velatro_zip");
    try {
        return plugin.table<VelatroZip>(VELATRO_ZIP_TABLE);
    } catch (const documents::MissingPlugin &e) {
        // Translated here so that callers of the reader and the writer have a single exception
        // type to catch; the plug-in's own text survives as detail().
        throw ZipError(ZipError::Kind::MissingComponent, QString::fromStdString(e.what()));
    }
}

// The message text belongs to the error object, so it is copied into a QString here, and callers
// must do this before errorFini.
QString libzipMessage(const VelatroZip &lib, zip_error_t *error) { return QString::fromUtf8(lib.errorStrerror(error)); }

QString archiveMessage(const VelatroZip &lib, zip_t *za)
{
    return QString::fromUtf8(lib.errorStrerror(lib.getError(za)));
}

[[noreturn]] void tooLarge(const QString &what) { throw ZipError(ZipError::Kind::TooLarge, what); }

} // namespace

ZipError::ZipError(Kind kind, const QString &detail)
    : std::runtime_error(detail.toStdString())
    , m_kind(kind)
    , m_detail(detail)
{}

QString ZipError::text() const
{
    // WriteFailed breaks out to the last return, which also gives the function a result for a
    // value outside the enum.
    switch (m_kind) {
    case Kind::Invalid:
        return QStringLiteral("Fișierul nu este o arhivă ZIP validă.");
    case Kind::TooLarge:
        return QStringLiteral("Documentul depășește dimensiunea permisă.");
    case Kind::WriteFailed:
        break;
    case Kind::MissingComponent:
        return QStringLiteral("Arhiva ZIP nu a putut fi prelucrată: %1.").arg(m_detail);
    }
    return QStringLiteral("Arhiva ZIP nu a putut fi scrisă.");
}

// ---------------------------------------------------------------- reading

ZipArchive::ZipArchive(QByteArray bytes, ZipLimits limits)
    : m_lib(&libzip())
    , m_bytes(std::move(bytes))
    , m_limits(limits)
{
    // libzip opens an empty buffer as an empty archive; an empty file is no package.
    if (m_bytes.isEmpty())
        throw ZipError(ZipError::Kind::Invalid, QStringLiteral("empty input"));
    zip_error_t error;
    m_lib->errorInit(&error);
    // The 0 tells libzip not to free the buffer: it reads straight from m_bytes, which therefore
    // must stay unchanged for as long as m_zip is open.
    zip_source_t *source = m_lib->sourceBufferCreate(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (source)
        m_zip = m_lib->openFromSource(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip) {
        const QString message = libzipMessage(*m_lib, &error);
        m_lib->errorFini(&error);
        // A successful open takes over the source; after a failed one it still belongs to this
        // constructor and has to be freed here.
        if (source)
            m_lib->sourceFree(source);
        throw ZipError(ZipError::Kind::Invalid, message);
    }
    m_lib->errorFini(&error);

    // A constructor that throws never gets its destructor run, so the open archive has to be
    // discarded in the catch below.
    try {
        const zip_int64_t count = m_lib->getNumEntries(m_zip, 0);
        // Checked before the reserve and the loop, so the entry count cannot drive the allocation:
        // with the default cap 10,000 entries pass and 10,001 are refused.
        if (count > m_limits.maxEntries)
            tooLarge(QStringLiteral("%1 entries").arg(count));
        m_entries.reserve(qsizetype(count));
        QSet<QString> names;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            m_lib->statInit(&st);
            if (m_lib->statIndex(m_zip, zip_uint64_t(i), 0, &st) != 0)
                throw ZipError(ZipError::Kind::Invalid, archiveMessage(*m_lib, m_zip));
            if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
                throw ZipError(ZipError::Kind::Invalid, QStringLiteral("encrypted entry %1").arg(i));
            if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
                throw ZipError(ZipError::Kind::Invalid, QStringLiteral("compression method %1").arg(st.comp_method));
            ZipEntry entry;
            entry.name = QString::fromUtf8(st.name);
            // Two entries of one name make the package ambiguous (and could not be written back).
            if (names.contains(entry.name))
                throw ZipError(ZipError::Kind::Invalid, QStringLiteral("duplicate entry %1").arg(entry.name));
            names.insert(entry.name);
            entry.isDirectory = entry.name.endsWith(QLatin1Char('/'));
            entry.method = st.comp_method;
            entry.size = qint64(st.size);
            entry.compressedSize = qint64(st.comp_size);
            entry.crc = st.crc;
            // No entry is ever skipped, so a position in m_entries is also libzip's index; open(),
            // inflateWhole() and copyRaw() rely on that.
            m_entries.append(entry);
        }
    } catch (...) {
        m_lib->discard(m_zip);
        throw;
    }
}

ZipArchive::~ZipArchive() { m_lib->discard(m_zip); }

qsizetype ZipArchive::indexOf(const QString &name) const
{
    // The comparison is case-sensitive, and the constructor has refused duplicate names, so the
    // first match is the only one.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name == name)
            return i;
    }
    return -1;
}

std::unique_ptr<ZipEntryStream> ZipArchive::open(qsizetype index)
{
    if (index < 0 || index >= m_entries.size())
        throw ZipError(ZipError::Kind::Invalid, QStringLiteral("no entry %1").arg(index));
    const ZipEntry &entry = m_entries[index];
    // What the central directory declares is refused before any inflating.
    if (entry.size > m_limits.maxEntrySize)
        tooLarge(QStringLiteral("%1: %2 bytes declared").arg(entry.name).arg(entry.size));
    // Only bytes already handed out count here; opening reserves nothing. With the default 256 MiB
    // and 200 MiB read, an entry declaring 60 MiB is refused. Two streams open at once may both
    // pass, which is why readView() counts again.
    if (m_totalRead + entry.size > m_limits.maxTotalSize)
        tooLarge(QStringLiteral("total over %1 bytes").arg(m_limits.maxTotalSize));
    // With the defaults, 2 MiB declared from 10 KiB compressed is refused, as 100 * 10,240 =
    // 1,024,000 is below 2,097,152. An entry of exactly 1 MiB passes at any ratio. The max() keeps
    // a compressed size of 0 from making the limit 0.
    if (entry.size > m_limits.ratioGrace && entry.size > m_limits.maxRatio * std::max<qint64>(entry.compressedSize, 1))
        tooLarge(QStringLiteral("%1: ratio declared").arg(entry.name));
    zip_file_t *file = m_lib->fileOpen(m_zip, zip_uint64_t(index), 0);
    if (!file)
        throw ZipError(ZipError::Kind::Invalid, archiveMessage(*m_lib, m_zip));
    // The stream now owns the file handle and closes it in its destructor. Its constructor is
    // private and open only to friends, so std::make_unique cannot be used.
    return std::unique_ptr<ZipEntryStream>(new ZipEntryStream(*this, index, file));
}

QByteArray ZipArchive::read(qsizetype index)
{
    auto stream = open(index);
    QByteArray content;
    content.reserve(qsizetype(std::min(m_entries[index].size, m_limits.maxEntrySize)));
    // The end shows only on a read that yields nothing: 300 KiB inflated in one step arrives as
    // 256 KiB, 44 KiB and then an empty piece that sets atEnd().
    while (!stream->atEnd())
        content.append(stream->read(256 * 1024));
    return content;
}

ZipEntryStream::ZipEntryStream(ZipArchive &archive, qsizetype index, zip_file *file)
    : m_archive(archive)
    , m_lib(archive.m_lib)
    , m_index(index)
    , m_file(file)
{}

ZipEntryStream::~ZipEntryStream() { m_lib->fileClose(m_file); }

// The whole entry through libdeflate, into exactly the declared size (which
// open() has checked against the caps). Anything short of a complete stream
// that fills that size, uses every compressed byte and matches the stored
// CRC leaves the entry to libzip, which then reads or refuses it as always.
bool ZipEntryStream::inflateWhole()
{
    const ZipLimits &limits = m_archive.m_limits;
    const ZipEntry &entry = m_archive.m_entries[m_index];
    // The total is tested again because other streams may have read since open(). Bounding the
    // compressed size by the package's own length keeps a false header from sizing the buffer
    // below.
    if (entry.method != ZIP_CM_DEFLATE || entry.size <= 0 || entry.size > limits.maxOneStep
        || entry.size > limits.maxEntrySize || m_archive.m_totalRead + entry.size > limits.maxTotalSize
        || entry.compressedSize <= 0 || entry.compressedSize > m_archive.m_bytes.size())
        return false;
    // A second handle, giving the raw deflate data. m_file is not touched, so a fallback to libzip
    // still starts at the entry's first byte.
    zip_file_t *raw = m_lib->fileOpen(m_archive.m_zip, zip_uint64_t(m_index), ZIP_FL_COMPRESSED);
    if (!raw)
        return false;
    QByteArray compressed(qsizetype(entry.compressedSize), Qt::Uninitialized);
    const zip_int64_t got = m_lib->fileRead(raw, compressed.data(), zip_uint64_t(compressed.size()));
    m_lib->fileClose(raw);
    if (got != entry.compressedSize)
        return false;
    QByteArray out(qsizetype(entry.size), Qt::Uninitialized);
    libdeflate_decompressor *d = libdeflate_alloc_decompressor();
    if (!d)
        return false;
    size_t usedIn = 0;
    size_t usedOut = 0;
    const libdeflate_result r = libdeflate_deflate_decompress_ex(d, compressed.constData(), size_t(compressed.size()),
                                                                 out.data(), size_t(out.size()), &usedIn, &usedOut);
    // Freed before the result is judged, so that success and failure both release it.
    libdeflate_free_decompressor(d);
    // libdeflate reports success even when input is left over or, since usedOut is passed, when
    // the output falls short, so both counts have to be compared as well.
    if (r != LIBDEFLATE_SUCCESS || usedIn != size_t(compressed.size()) || usedOut != size_t(out.size())
        || libdeflate_crc32(0, out.constData(), size_t(out.size())) != entry.crc)
        return false;
    m_whole = std::move(out);
    m_inMemory = true;
    return true;
}

QByteArray ZipEntryStream::read(qsizetype maxBytes)
{
    const QByteArrayView piece = readView(maxBytes);
    return piece.isEmpty() ? QByteArray() : piece.toByteArray();
}

QByteArrayView ZipEntryStream::readView(qsizetype maxBytes)
{
    // A maxBytes of 0 or less yields an empty view without setting m_atEnd, so emptiness alone
    // does not prove the end of the entry.
    if (m_atEnd || maxBytes <= 0)
        return {};
    const ZipLimits &limits = m_archive.m_limits;
    const ZipEntry &entry = m_archive.m_entries[m_index];
    // Tried on the first read, so an entry opened but never read is not inflated. The flag is set
    // beforehand to allow one attempt only; the result can be ignored because m_inMemory records
    // it.
    if (!m_wholeTried) {
        m_wholeTried = true;
        inflateWhole();
    }
    // Never ask for more than one byte past a cap, so a lying header is caught
    // with bounded memory.
    const qint64 room = std::min(limits.maxEntrySize - m_read, limits.maxTotalSize - m_archive.m_totalRead) + 1;
    const char *data = nullptr;
    zip_int64_t n = 0;
    // With 63 MiB of a 64 MiB entry cap read and ample total left, a request for 4 MiB shrinks to
    // 1 MiB + 1 byte. If another stream has already pushed the total one byte over, room is 0;
    // asking for at least 1 byte keeps that from looking like a normal end.
    const qint64 want = std::min<qint64>(maxBytes, std::max<qint64>(room, 1));
    if (m_inMemory) {
        n = std::min<qint64>(want, m_whole.size() - m_wholeAt);
        data = m_whole.constData() + m_wholeAt;
        m_wholeAt += n;
    } else {
        // The buffer only grows and is overwritten by the next read, which ends the life of the
        // view returned before. A new array is built because the old content need not be carried
        // over.
        if (m_buffer.size() < want)
            m_buffer = QByteArray(qsizetype(want), Qt::Uninitialized);
        n = m_lib->fileRead(m_file, m_buffer.data(), zip_uint64_t(want));
        data = m_buffer.constData();
    }
    if (n < 0) {
        // Set before throwing, so a later call returns empty instead of reading from the failed
        // handle again.
        m_atEnd = true;
        const zip_error_t *error = m_lib->fileGetError(m_file);
        throw ZipError(ZipError::Kind::Invalid, QString::fromUtf8(m_lib->errorStrerror(const_cast<zip_error_t *>(error))));
    }
    if (n == 0) {
        m_atEnd = true;
        m_whole = QByteArray(); // handed out whole: its memory goes back now
        return {};
    }
    m_read += n;
    // The archive's total outlives this stream and is never lowered: reading the same entry twice
    // counts twice.
    m_archive.m_totalRead += n;
    if (m_read > limits.maxEntrySize || m_archive.m_totalRead > limits.maxTotalSize) {
        m_atEnd = true;
        tooLarge(QStringLiteral("%1: inflated past the cap").arg(entry.name));
    }
    // Tested on the running count, so an entry that declared little is stopped midway: from 20 KiB
    // compressed, the default ratio allows 2,048,000 bytes.
    if (m_read > limits.ratioGrace && m_read > limits.maxRatio * std::max<qint64>(entry.compressedSize, 1)) {
        m_atEnd = true;
        tooLarge(QStringLiteral("%1: inflated past the ratio").arg(entry.name));
    }
    return QByteArrayView(data, qsizetype(n));
}

// ---------------------------------------------------------------- writing

ZipWriter::ZipWriter()
    : m_lib(&libzip())
{
    zip_error_t error;
    m_lib->errorInit(&error);
    m_buffer = m_lib->sourceBufferCreate(nullptr, 0, 0, &error);
    if (m_buffer) {
        // Two references now exist: one passes to the archive when it opens, the other stays with
        // the writer until its destructor.
        m_lib->sourceKeep(m_buffer); // read back after zip_close
        m_zip = m_lib->openFromSource(m_buffer, ZIP_TRUNCATE, &error);
    }
    if (!m_zip) {
        const QString message = libzipMessage(*m_lib, &error);
        m_lib->errorFini(&error);
        if (m_buffer) {
            m_lib->sourceFree(m_buffer); // the kept reference
            m_lib->sourceFree(m_buffer);
            m_buffer = nullptr;
        }
        throw ZipError(ZipError::Kind::WriteFailed, message);
    }
    m_lib->errorFini(&error);
}

ZipWriter::~ZipWriter()
{
    // Still set only when finish() was never reached; discarding drops whatever was added without
    // writing it.
    if (m_zip)
        m_lib->discard(m_zip);
    if (m_buffer)
        m_lib->sourceFree(m_buffer);
}

void ZipWriter::addDeflated(const QString &name, const QByteArray &content, int level)
{
    if (!m_zip)
        throw ZipError(ZipError::Kind::WriteFailed, QStringLiteral("writer finished"));
    // libzip reads the content only on close, so the list holds a shared copy until then. When the
    // list grows it moves the QByteArray objects, not their bytes, so pointers given out earlier
    // stay valid.
    m_contents.append(content);
    const QByteArray &kept = m_contents.constLast();
    zip_source_t *source = m_lib->sourceBuffer(m_zip, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!source)
        throw ZipError(ZipError::Kind::WriteFailed, archiveMessage(*m_lib, m_zip));
    const zip_int64_t index = m_lib->fileAdd(m_zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    // A name already in the archive fails here too, since ZIP_FL_OVERWRITE is not passed. The
    // source changes owner only on success, hence the free.
    if (index < 0) {
        m_lib->sourceFree(source);
        throw ZipError(ZipError::Kind::WriteFailed, archiveMessage(*m_lib, m_zip));
    }
    if (m_lib->setFileCompression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(level)) != 0)
        throw ZipError(ZipError::Kind::WriteFailed, archiveMessage(*m_lib, m_zip));
}

void ZipWriter::addDirectory(const QString &name)
{
    if (!m_zip)
        throw ZipError(ZipError::Kind::WriteFailed, QStringLiteral("writer finished"));
    if (m_lib->dirAdd(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
        throw ZipError(ZipError::Kind::WriteFailed, archiveMessage(*m_lib, m_zip));
}

void ZipWriter::copyRaw(ZipArchive &source, qsizetype index)
{
    if (!m_zip)
        throw ZipError(ZipError::Kind::WriteFailed, QStringLiteral("writer finished"));
    const ZipEntry &entry = source.entries().at(index);
    if (entry.isDirectory) {
        addDirectory(entry.name);
        return;
    }
    // The whole entry (start 0, length -1) is copied without inflating it.
    zip_source_t *data = m_lib->sourceZip(m_zip, source.m_zip, zip_uint64_t(index), 0, 0, -1);
    if (!data)
        throw ZipError(ZipError::Kind::WriteFailed, archiveMessage(*m_lib, m_zip));
    const zip_int64_t added = m_lib->fileAdd(m_zip, entry.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
        m_lib->sourceFree(data);
        throw ZipError(ZipError::Kind::WriteFailed, archiveMessage(*m_lib, m_zip));
    }
    // Without this libzip would deflate a stored entry; with the source's own
    // method it writes the data as it came.
    if (m_lib->setFileCompression(m_zip, zip_uint64_t(added), entry.method, 0) != 0)
        throw ZipError(ZipError::Kind::WriteFailed, archiveMessage(*m_lib, m_zip));
}

QByteArray ZipWriter::finish()
{
    if (!m_zip)
        throw ZipError(ZipError::Kind::WriteFailed, QStringLiteral("writer finished"));
    // Compression and raw copying happen inside this call, so errors in entries added earlier can
    // surface here. A failed close leaves the archive open, so its message is read first and then
    // it is discarded.
    if (m_lib->close(m_zip) != 0) {
        const QString message = archiveMessage(*m_lib, m_zip);
        m_lib->discard(m_zip);
        m_zip = nullptr;
        throw ZipError(ZipError::Kind::WriteFailed, message);
    }
    // A successful close has freed the handle; clearing the pointer keeps the destructor from
    // discarding it again and makes later calls throw "writer finished".
    m_zip = nullptr;
    m_contents.clear();

    QByteArray bytes;
    zip_stat_t st;
    m_lib->statInit(&st);
    // An archive without entries leaves the buffer empty (or removed).
    if (m_lib->sourceStat(m_buffer, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size == 0)
        return bytes;
    if (m_lib->sourceOpen(m_buffer) != 0)
        throw ZipError(ZipError::Kind::WriteFailed, QStringLiteral("cannot read the written archive"));
    bytes.resize(qsizetype(st.size));
    const zip_int64_t n = m_lib->sourceRead(m_buffer, bytes.data(), st.size);
    m_lib->sourceClose(m_buffer);
    // Also catches a failed read, whose -1 never equals the size.
    if (n != zip_int64_t(st.size))
        throw ZipError(ZipError::Kind::WriteFailed, QStringLiteral("short read of the written archive"));
    return bytes;
}
