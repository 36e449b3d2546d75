#pragma once
// The velatro_xml plug-in's table: the few libxml2 functions the workbook
// reader's push parser calls. libxml2 is needed only when a workbook is read,
// so start-up does not map it; the reader uses libxml2's headers for its
// types and reaches the functions through this table.
#include <libxml/parser.h>

#include <cstddef>

extern "C" {

struct VelatroXmlPushParser {
    size_t size; // sizeof the table, so that a plug-in of another build is refused
    void (*initParser)(void);
    xmlParserCtxtPtr (*createPushParserCtxt)(xmlSAXHandlerPtr sax, void *user, const char *chunk, int size, const char *filename);
    int (*ctxtUseOptions)(xmlParserCtxtPtr ctxt, int options);
    int (*parseChunk)(xmlParserCtxtPtr ctxt, const char *chunk, int size, int terminate);
    void (*stopParser)(xmlParserCtxtPtr ctxt);
    void (*freeParserCtxt)(xmlParserCtxtPtr ctxt);
};

typedef const VelatroXmlPushParser *(*VelatroXmlPushParserTable)(void);
#define VELATRO_XML_PUSH_PARSER "velatro_xml_push_parser"

} // extern "C"
