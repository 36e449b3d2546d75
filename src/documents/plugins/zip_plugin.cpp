// The velatro_zip plug-in: libzip for the ZIP archive, loaded when a package
// is first read or written, not at start-up.
#include "documents/plugins/zip_plugin_abi.h"

// Exposes the libzip functions as one constant table behind a single C symbol. C linkage keeps the
// symbol unmangled and default visibility keeps it exported, so it can be looked up by the text of
// VELATRO_ZIP_TABLE; the function's name and that text must change together.
extern "C" __attribute__((visibility("default"))) const VelatroZip *velatro_zip_table()
{
    // Initialisers must keep the member order of VelatroZip, and a member left out would silently
    // become a null pointer. Being static, the table outlives the call.
    static const VelatroZip table = {
        .size = sizeof(VelatroZip),
        .errorInit = &zip_error_init,
        .errorFini = &zip_error_fini,
        .errorStrerror = &zip_error_strerror,
        .getError = &zip_get_error,
        .fileGetError = &zip_file_get_error,
        .sourceBufferCreate = &zip_source_buffer_create,
        .sourceBuffer = &zip_source_buffer,
        .sourceZip = &zip_source_zip,
        .sourceKeep = &zip_source_keep,
        .sourceFree = &zip_source_free,
        .sourceStat = &zip_source_stat,
        .sourceOpen = &zip_source_open,
        .sourceRead = &zip_source_read,
        .sourceClose = &zip_source_close,
        .openFromSource = &zip_open_from_source,
        .close = &zip_close,
        .discard = &zip_discard,
        .getNumEntries = &zip_get_num_entries,
        .statInit = &zip_stat_init,
        .statIndex = &zip_stat_index,
        .fileOpen = &zip_fopen_index,
        .fileRead = &zip_fread,
        .fileClose = &zip_fclose,
        .fileAdd = &zip_file_add,
        .dirAdd = &zip_dir_add,
        .setFileCompression = &zip_set_file_compression,
    };
    return &table;
}
