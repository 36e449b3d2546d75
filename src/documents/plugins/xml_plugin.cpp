// The velatro_xml plug-in: libxml2's push parser for the workbook reader,
// loaded when a sheet is first read, not at start-up.
#include "documents/plugins/xml_plugin_abi.h"

extern "C" __attribute__((visibility("default"))) const VelatroXmlPushParser *velatro_xml_push_parser()
{
    static const VelatroXmlPushParser table = {
        sizeof(VelatroXmlPushParser), &xmlInitParser, &xmlCreatePushParserCtxt, &xmlCtxtUseOptions, &xmlParseChunk, &xmlStopParser, &xmlFreeParserCtxt};
    return &table;
}
