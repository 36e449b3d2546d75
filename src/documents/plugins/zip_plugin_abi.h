#pragma once
// The velatro_zip plug-in's table: the libzip functions the ZIP archive
// (documents/zip/) calls. libzip brings OpenSSL's libcrypto and bzip2 with
// it, which no window needs before a package is read or written, so start-up
// does not map them; the archive uses libzip's headers for its types and
// reaches the functions through this table.
#include <zip.h>

#include <cstddef>

extern "C" {

struct VelatroZip {
    size_t size; // sizeof the table, so that a plug-in of another build is refused
    void (*errorInit)(zip_error_t *error);
    void (*errorFini)(zip_error_t *error);
    const char *(*errorStrerror)(zip_error_t *error);
    zip_error_t *(*getError)(zip_t *archive);
    zip_error_t *(*fileGetError)(zip_file_t *file);
    zip_source_t *(*sourceBufferCreate)(const void *data, zip_uint64_t size, int freeWhenDone, zip_error_t *error);
    zip_source_t *(*sourceBuffer)(zip_t *archive, const void *data, zip_uint64_t size, int freeWhenDone);
    zip_source_t *(*sourceZip)(zip_t *archive, zip_t *source, zip_uint64_t index, zip_flags_t flags, zip_uint64_t start,
                               zip_int64_t length);
    void (*sourceKeep)(zip_source_t *source);
    void (*sourceFree)(zip_source_t *source);
    int (*sourceStat)(zip_source_t *source, zip_stat_t *st);
    int (*sourceOpen)(zip_source_t *source);
    zip_int64_t (*sourceRead)(zip_source_t *source, void *data, zip_uint64_t size);
    int (*sourceClose)(zip_source_t *source);
    zip_t *(*openFromSource)(zip_source_t *source, int flags, zip_error_t *error);
    int (*close)(zip_t *archive);
    void (*discard)(zip_t *archive);
    zip_int64_t (*getNumEntries)(zip_t *archive, zip_flags_t flags);
    void (*statInit)(zip_stat_t *st);
    int (*statIndex)(zip_t *archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t *st);
    zip_file_t *(*fileOpen)(zip_t *archive, zip_uint64_t index, zip_flags_t flags);
    zip_int64_t (*fileRead)(zip_file_t *file, void *data, zip_uint64_t size);
    int (*fileClose)(zip_file_t *file);
    zip_int64_t (*fileAdd)(zip_t *archive, const char *name, zip_source_t *source, zip_flags_t flags);
    zip_int64_t (*dirAdd)(zip_t *archive, const char *name, zip_flags_t flags);
    int (*setFileCompression)(zip_t *archive, zip_uint64_t index, zip_int32_t method, zip_uint32_t level);
};

typedef const VelatroZip *(*VelatroZipTable)(void);
#define VELATRO_ZIP_TABLE "velatro_zip_table"

} // extern "C"
