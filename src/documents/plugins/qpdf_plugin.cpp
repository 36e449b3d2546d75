// The velatro_qpdf plug-in: sets a PDF's author with qpdf. qpdf needs GnuTLS,
// Nettle, GMP, p11-kit, libjpeg and OpenJPEG, which nothing at start-up does,
// so it is loaded when a document with an author is first written.
#include "documents/plugins/document_plugins_abi.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <string>

extern "C" __attribute__((visibility("default"))) int velatro_pdf_with_author(const char *pdf, size_t size,
                                                                              const char *author, size_t authorSize,
                                                                              VelatroByteSink sink, void *context)
{
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.processMemoryFile("document", pdf, size);
        QPDFObjectHandle trailer = doc.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(std::string(author, authorSize)));
        QPDFWriter w(doc);
        w.setOutputMemory();
        w.setDecodeLevel(qpdf_dl_none); // the page streams stay byte for byte
        w.write();
        const std::shared_ptr<Buffer> out = w.getBufferSharedPointer();
        sink(context, reinterpret_cast<const char *>(out->getBuffer()), out->getSize());
        return 0;
    } catch (...) {
        return 1;
    }
}
