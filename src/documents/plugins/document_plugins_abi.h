#pragma once
// The functions the document plug-ins export, in C so that nothing of a
// library's C++ (exceptions, types) crosses the boundary. The plug-ins hold
// the libraries start-up never needs (qpdf with its TLS and image libraries,
// zint); the engines load them on first use (documents/plugin_library.h).
#include <cstddef>

extern "C" {

// Receives the bytes a plug-in hands back, in one or more pieces.
typedef void (*VelatroByteSink)(void *context, const char *data, size_t size);

// velatro_qpdf: the PDF `pdf` with /Author set to the UTF-8 text `author`
// in its information dictionary, its streams untouched, handed to `sink`.
// 0 when written, nonzero when qpdf could not read or write the document.
typedef int (*VelatroPdfWithAuthor)(const char *pdf, size_t size, const char *author, size_t authorSize,
                                    VelatroByteSink sink, void *context);
#define VELATRO_PDF_WITH_AUTHOR "velatro_pdf_with_author"

// velatro_zint: `utf8` as Code 128. Each bar goes to `bar` as its left edge
// and width in fractions of the symbol's width, the symbol's width in modules
// to `*modules`. 0 when encoded; 1 when zint could not start; 2 when it
// refused the data, with its reason in `error` (NUL-terminated, cut to
// `errorSize`).
typedef void (*VelatroBarSink)(void *context, double x, double width);
typedef int (*VelatroCode128)(const char *utf8, int size, VelatroBarSink bar, void *context, int *modules, char *error,
                              size_t errorSize);
#define VELATRO_CODE128 "velatro_code128"

} // extern "C"
