// The in-memory ZIP archive: entries in stored order, raw copies that keep an
// entry byte for byte, and the refusals (not a ZIP, truncated, encrypted,
// unknown method, the caps, a header that lies about its sizes). Archives are
// read back with libzip directly, not through the class under test.
#include "documents/zip/zip_archive.h"

#include <QTest>

#include <zip.h>

#include <functional>

namespace {

// Raw (still compressed) bytes of an entry, read with libzip itself.
QByteArray rawEntry(const QByteArray &archive, const QString &name)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means libzip does not take over the buffer: it reads the bytes of archive in place, so
    // they must stay alive until the handle is discarded below.
    zip_source_t *src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    zip_t *za = zip_open_from_source(src, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!za) {
        // A failed open leaves the source with the caller. After a successful open the archive
        // handle owns it, and zip_discard releases both.
        zip_source_free(src);
        return {};
    }
    QByteArray out;
    zip_stat_t st;
    // A name the archive does not hold gives an empty array, the same result as an archive that
    // cannot be opened.
    if (zip_stat(za, name.toUtf8().constData(), 0, &st) == 0) {
        // ZIP_FL_COMPRESSED hands out the bytes as they lie in the archive, with no inflating, so
        // the length to read is comp_size and not size.
        zip_file_t *f = zip_fopen(za, name.toUtf8().constData(), ZIP_FL_COMPRESSED);
        out.resize(qsizetype(st.comp_size));
        zip_fread(f, out.data(), st.comp_size);
        zip_fclose(f);
    }
    // Closes without writing anything back, which is all a read-only handle needs.
    zip_discard(za);
    return out;
}

// A stored entry written by hand, so that its headers can say anything.
struct HandEntry {
    QByteArray name;
    QByteArray data; // as stored (already compressed when method is 8)
    quint16 method = 0;
    quint16 flags = 0; // bit 0: encrypted
    quint32 crc = 0;
    // The compressed size has no field here: handArchive takes it from data.size(), so of the two
    // sizes only this one can be made to disagree with the content.
    quint32 size = 0; // declared uncompressed size
};

// ZIP numbers are little-endian, so the low byte goes first: 0x0102 is written as 02 01. put32
// builds on this, low half first, and 0x04034b50 comes out as 50 4b 03 04, which begins with "PK".
void put16(QByteArray &b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); }
void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v & 0xffff));
    put16(b, quint16(v >> 16));
}

// Writes the three parts of a ZIP in order: each local header followed by its data, then the
// central directory, then the end record. The directory grows in its own buffer during the same
// loop, so both headers of an entry carry the same values, including wrong ones.
QByteArray handArchive(const QList<HandEntry> &entries)
{
    QByteArray out, central;
    for (const HandEntry &e : entries) {
        // Taken before the local header is written, because the central record must point at the
        // header's first byte. With a 5-byte name and 10 bytes of data the first entry takes 30 +
        // 5 + 10 = 45 bytes, so the second one starts at offset 45.
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, e.flags);
        put16(out, e.method);
        put32(out, 0); // time, date
        put32(out, e.crc);
        put32(out, quint32(e.data.size()));
        put32(out, e.size);
        put16(out, quint16(e.name.size()));
        // Length of the extra field. None is written, so the name must follow directly.
        put16(out, 0);
        out.append(e.name).append(e.data);

        // The central record repeats the local fields and adds some of its own. It has two version
        // fields, made by and needed to extract, where the local header has only the second.
        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 20);
        put16(central, e.flags);
        put16(central, e.method);
        put32(central, 0);
        put32(central, e.crc);
        put32(central, quint32(e.data.size()));
        put32(central, e.size);
        put16(central, quint16(e.name.size()));
        put16(central, 0); // extra
        put16(central, 0); // comment
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        put32(central, 0); // external attributes
        put32(central, offset);
        central.append(e.name);
    }
    // Must be read before the directory is appended, since the end record stores where the
    // directory starts.
    const quint32 centralOffset = quint32(out.size());
    out.append(central);
    // End record, 22 bytes with an empty comment: two disk numbers, the entry count for this disk
    // and in total, the directory's size and offset, then the comment length.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

// Deflated bytes and CRC of `content`, taken from an archive libzip wrote.
HandEntry deflatedEntry(const QByteArray &name, const QByteArray &content)
{
    ZipWriter writer;
    writer.addDeflated(QString::fromUtf8(name), content, 9);
    const QByteArray archive = writer.finish();
    ZipArchive read(archive);
    HandEntry e;
    e.name = name;
    e.data = rawEntry(archive, QString::fromUtf8(name));
    e.method = 8;
    // The writer was given a single entry, so index 0 is the one just added. Flags stay 0, and
    // callers change single fields of the result to build damaged variants.
    e.crc = read.entries().at(0).crc;
    e.size = quint32(content.size());
    return e;
}

// Runs the action and reports which ZipError it threw. Other exception types pass through to the
// caller.
ZipError::Kind failureKind(const std::function<void()> &action, bool *failed)
{
    *failed = false;
    try {
        action();
    } catch (const ZipError &error) {
        *failed = true;
        return error.kind();
    }
    // Filler for the case where nothing was thrown. It looks like a real kind, so callers have to
    // check *failed as well.
    return ZipError::Kind::WriteFailed;
}

} // namespace

// Lets QtTest keep these types in data table columns and hand them back through QFETCH.
Q_DECLARE_METATYPE(ZipError::Kind)
Q_DECLARE_METATYPE(ZipLimits)

class TestZipArchive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesInStoredOrderAndRawCopy()
    {
        const QByteArray picture = QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(300, '\x7f');
        const QByteArray xml = QByteArray("<a>") + QByteArray(5000, 'x') + "</a>";
        const QString utf8Name = QStringLiteral("word/fișier ță.xml");

        HandEntry stored{"media/p.png", picture, 0, 0, 0, quint32(picture.size())};
        {
            ZipWriter w;
            w.addDeflated(QStringLiteral("tmp"), picture);
            // A ZIP CRC covers the uncompressed content, so the value from a throwaway deflated
            // archive also fits the stored copy of the same bytes.
            stored.crc = ZipArchive(w.finish()).entries().at(0).crc;
        }
        // The trailing slash marks a directory. It has no data, so size and CRC are both 0.
        HandEntry dir{"word/", {}, 0, 0, 0, 0};
        // "z.xml" comes first on purpose of order: a reader that sorted by name would fail the
        // index checks below.
        const QByteArray source = handArchive({deflatedEntry("z.xml", xml), stored, dir, deflatedEntry(utf8Name.toUtf8(), xml)});

        ZipArchive in(source);
        QCOMPARE(in.entries().size(), 4);
        QCOMPARE(in.entries()[0].name, QStringLiteral("z.xml"));
        QCOMPARE(in.entries()[0].method, 8);
        QCOMPARE(in.entries()[1].method, 0);
        QVERIFY(in.entries()[2].isDirectory);
        QCOMPARE(in.entries()[3].name, utf8Name);
        QCOMPARE(in.read(0), xml);
        QCOMPARE(in.read(1), picture);

        ZipWriter out;
        for (qsizetype i = 0; i < in.entries().size(); ++i)
            out.copyRaw(in, i);
        // Adds a freshly compressed entry after the copied ones, so one writer must handle both
        // kinds. It lands at index 4.
        out.addDeflated(QStringLiteral("nou/ș.xml"), xml);
        const QByteArray copy = out.finish();

        ZipArchive back(copy);
        QCOMPARE(back.entries().size(), 5);
        for (qsizetype i = 0; i < 4; ++i) {
            const ZipEntry &a = in.entries()[i];
            const ZipEntry &b = back.entries()[i];
            QCOMPARE(b.name, a.name);
            QCOMPARE(b.isDirectory, a.isDirectory);
            QCOMPARE(b.method, a.method);
            QCOMPARE(b.crc, a.crc);
            QCOMPARE(b.compressedSize, a.compressedSize);
            // A directory holds no bytes to compare. For the rest, equal raw bytes show that the
            // copy was not inflated and compressed again.
            if (!a.isDirectory)
                QCOMPARE(rawEntry(copy, b.name), rawEntry(source, a.name));
        }
        QCOMPARE(back.entries()[4].name, QStringLiteral("nou/ș.xml"));
        QCOMPARE(back.entries()[4].method, 8);
        QCOMPARE(back.read(4), xml);
        QCOMPARE(back.indexOf(utf8Name), 3);
        // The lookup is case-sensitive, and a name that is not found gives -1.
        QCOMPARE(back.indexOf(QStringLiteral("Z.xml")), -1);
    }

    void streamedReadMatchesWholeRead()
    {
        QByteArray content;
        for (int i = 0; i < 20000; ++i)
            content.append(QByteArray::number(i * 7919)).append(',');
        ZipWriter w;
        w.addDeflated(QStringLiteral("sheet.xml"), content);
        ZipArchive in(w.finish());
        auto stream = in.open(0);
        QByteArray pieces;
        int chunks = 0;
        while (!stream->atEnd()) {
            const QByteArray piece = stream->read(1000);
            QVERIFY(piece.size() <= 1000);
            pieces.append(piece);
            ++chunks;
        }
        QCOMPARE(pieces, content);
        // The content is 185964 bytes long, so pieces of at most 1000 need at least 186 reads,
        // more than 185964 / 1000 = 185. A stream that gave everything at once would fail here.
        QVERIFY(chunks > content.size() / 1000);
        QCOMPARE(stream->bytesRead(), qint64(content.size()));
    }

    // An entry inflated in one step reads as libzip's stream reads it, in
    // bytes, pieces and refusals, also when its headers are wrong.
    void oneStepReadsAsStreamed_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QByteArray content;
        for (int i = 0; i < 30000; ++i)
            content.append(QByteArray::number(i * 7919)).append(',');
        // The intact entry from which the rows below are copied, each changing one thing.
        const HandEntry good = deflatedEntry("sheet.xml", content);
        QTest::newRow("deflated") << handArchive({good});
        QTest::newRow("two entries") << handArchive({good, deflatedEntry("b.xml", QByteArray(5000, 'b'))});
        HandEntry badCrc = good;
        badCrc.crc ^= 0x80;
        QTest::newRow("wrong crc") << handArchive({badCrc});
        HandEntry longer = good;
        longer.size += 10;
        QTest::newRow("declared longer than it is") << handArchive({longer});
        HandEntry shorter = good;
        shorter.size -= 10;
        QTest::newRow("declared shorter than it is") << handArchive({shorter});
        HandEntry trailing = good;
        // handArchive declares the compressed size from data.size(), so the extra bytes count as
        // part of the entry although the deflate stream ends before them.
        trailing.data.append("trailing bytes");
        QTest::newRow("bytes after the stream") << handArchive({trailing});
        HandEntry cut = good;
        // The declared compressed size shrinks along with the data, so the archive's structure
        // still holds and only the deflate stream ends too early.
        cut.data.chop(40);
        QTest::newRow("stream cut short") << handArchive({cut});
        HandEntry garbled = good;
        garbled.data[garbled.data.size() / 2] = char(garbled.data[garbled.data.size() / 2] ^ 0x5A);
        QTest::newRow("stream garbled") << handArchive({garbled});
    }
    void oneStepReadsAsStreamed()
    {
        QFETCH(QByteArray, archive);
        // What a reading gives: every piece (or the refusal) of every entry.
        auto reading = [&](qint64 maxOneStep, bool views) {
            ZipLimits limits;
            limits.maxOneStep = maxOneStep;
            QStringList out;
            // Built outside the try, so an archive refused at opening would fail the test instead
            // of being recorded as a result.
            ZipArchive in(archive, limits);
            for (qsizetype i = 0; i < in.entries().size(); ++i) {
                // One try per entry: a refusal ends that entry only, pieces read before it stay in
                // the list, and the next entry is still read.
                try {
                    auto stream = in.open(i);
                    while (!stream->atEnd())
                        out << QString::fromLatin1(views ? stream->readView(7000).toByteArray().toHex()
                                                         : stream->read(7000).toHex());
                    out << QStringLiteral("end %1").arg(stream->bytesRead());
                } catch (const ZipError &e) {
                    out << QStringLiteral("refused %1 %2").arg(int(e.kind())).arg(e.detail());
                }
            }
            out << QStringLiteral("total %1").arg(in.totalRead());
            return out;
        };
        const QStringList streamed = reading(0, false);
        // Guards against comparing nothing. Two entries refused at once would give two refusals
        // and the total, three lines, so more than three means that content was really read.
        QVERIFY(streamed.size() > 3);
        QCOMPARE(reading(ZipLimits().maxOneStep, false), streamed);
        QCOMPARE(reading(ZipLimits().maxOneStep, true), streamed);
        QCOMPARE(reading(0, true), streamed);
    }

    void emptyWriterYieldsNothing()
    {
        ZipWriter w;
        QCOMPARE(w.finish(), QByteArray());
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<ZipLimits>("limits");
        QTest::addColumn<ZipError::Kind>("kind");
        // True when the constructor itself must throw, false when the archive opens and only
        // reading entry 0 is refused.
        QTest::addColumn<bool>("atOpen");

        const QByteArray text = QByteArray(4000, 'a');
        const QByteArray good = handArchive({deflatedEntry("a.xml", text)});
        const ZipLimits defaults;

        QTest::newRow("not a zip") << QByteArray("PK nu chiar") << defaults << ZipError::Kind::Invalid << true;
        QTest::newRow("empty") << QByteArray() << defaults << ZipError::Kind::Invalid << true;
        // Cutting 10 bytes leaves 12 of the 22-byte end record, so the directory can no longer be
        // located.
        QTest::newRow("truncated") << good.left(good.size() - 10) << defaults << ZipError::Kind::Invalid << true;

        HandEntry encrypted = deflatedEntry("a.xml", text);
        encrypted.flags = 1;
        QTest::newRow("encrypted") << handArchive({encrypted}) << defaults << ZipError::Kind::Invalid << true;
        HandEntry bzip = deflatedEntry("a.xml", text);
        // Only the method number changes, the data is still deflated, so the refusal has to come
        // from the header.
        bzip.method = 12;
        QTest::newRow("bzip2 method") << handArchive({bzip}) << defaults << ZipError::Kind::Invalid << true;
        HandEntry odd = deflatedEntry("a.xml", text);
        odd.method = 77;
        QTest::newRow("unknown method") << handArchive({odd}) << defaults << ZipError::Kind::Invalid << true;
        HandEntry badCrc = deflatedEntry("a.xml", text);
        badCrc.crc ^= 1;
        QTest::newRow("wrong crc") << handArchive({badCrc}) << defaults << ZipError::Kind::Invalid << false;

        QTest::newRow("duplicate names") << handArchive({deflatedEntry("a.xml", text), deflatedEntry("a.xml", text)})
                                         << defaults << ZipError::Kind::Invalid << true;

        ZipLimits fewEntries;
        fewEntries.maxEntries = 2;
        QTest::newRow("too many entries")
            << handArchive({deflatedEntry("a", "1"), deflatedEntry("b", "2"), deflatedEntry("c", "3")}) << fewEntries
            << ZipError::Kind::TooLarge << true;

        ZipLimits small;
        small.maxEntrySize = 1000;
        QTest::newRow("declared over entry cap") << good << small << ZipError::Kind::TooLarge << false;

        ZipLimits lowRatio;
        lowRatio.ratioGrace = 100;
        // 4000 equal letters are past the grace of 100 and deflate to far fewer than 400 bytes, so
        // the declared sizes alone exceed 10 to 1.
        lowRatio.maxRatio = 10;
        QTest::newRow("declared ratio") << good << lowRatio << ZipError::Kind::TooLarge << false;

        // 32 MiB of zeros declared as 1000 bytes: only counting while
        // inflating can stop it.
        HandEntry liar = deflatedEntry("word/document.xml", QByteArray(32 << 20, '\0'));
        liar.size = 1000;
        ZipLimits capped;
        capped.maxEntrySize = 1 << 20;
        // Deflate reaches roughly 1000 to 1 at best, so this ratio cannot trigger and the 1 MiB
        // entry cap has to stop the read. The row with default limits leaves the ratio in force.
        capped.maxRatio = 1 << 20;
        QTest::newRow("lying size, entry cap") << handArchive({liar}) << capped << ZipError::Kind::TooLarge << false;
        QTest::newRow("lying size, ratio") << handArchive({liar}) << defaults << ZipError::Kind::TooLarge << false;
    }
    void refusals()
    {
        QFETCH(QByteArray, archive);
        QFETCH(ZipLimits, limits);
        QFETCH(ZipError::Kind, kind);
        QFETCH(bool, atOpen);

        bool failed = false;
        std::unique_ptr<ZipArchive> in;
        // The archive is built inside the lambda but must outlive it for the read below, hence the
        // pointer. It stays null when the constructor throws.
        const ZipError::Kind openKind = failureKind([&] { in = std::make_unique<ZipArchive>(archive, limits); }, &failed);
        QCOMPARE(failed, atOpen);
        if (atOpen) {
            QCOMPARE(openKind, kind);
            return;
        }
        QCOMPARE(failureKind([&] { in->read(0); }, &failed), kind);
        QVERIFY(failed);
        // Memory stays bounded: nothing much past the cap was inflated.
        QVERIFY2(in->totalRead() <= std::max<qint64>(limits.maxEntrySize, limits.ratioGrace) + (256 << 10),
                 qPrintable(QString::number(in->totalRead())));
    }

    void totalCapAcrossEntries()
    {
        ZipWriter w;
        w.addDeflated(QStringLiteral("a"), QByteArray(600 << 10, 'a'));
        w.addDeflated(QStringLiteral("b"), QByteArray(600 << 10, 'b'));
        ZipLimits limits;
        limits.maxTotalSize = 1 << 20;
        // A run of one letter compresses extremely well, so the ratio limit is raised to keep it
        // from refusing before the total cap does.
        limits.maxRatio = 1 << 20;
        // Each entry is 614400 bytes and the cap is 1048576: the first fits, both together make
        // 1228800 and do not.
        ZipArchive in(w.finish(), limits);
        QCOMPARE(in.read(0).size(), 600 << 10);
        try {
            in.read(1);
            QFAIL("second entry read past the total cap");
        } catch (const ZipError &error) {
            QCOMPARE(error.kind(), ZipError::Kind::TooLarge);
            QCOMPARE(error.text(), QStringLiteral("Documentul depășește dimensiunea permisă."));
        }
    }
};

QTEST_GUILESS_MAIN(TestZipArchive)
#include "test_zip_archive.moc"
