// The velatro_zint plug-in: Code 128 with zint, loaded when a barcode is
// first drawn or checked (library labels only), not at start-up.
#include "documents/plugins/document_plugins_abi.h"

#include <zint.h>

#include <cstring>

// Encodes the text into a zint symbol, then passes its vector rectangles one by one to the
// caller's sink. Both exits after creation delete the symbol, on success only after the last bar.
extern "C" __attribute__((visibility("default"))) int velatro_code128(const char *utf8, int size, VelatroBarSink bar,
                                                                      void *context, int *modules, char *error, size_t errorSize)
{
    zint_symbol *sym = ZBarcode_Create();
    if (!sym)
        return 1;
    sym->symbology = BARCODE_CODE128;
    sym->input_mode = UNICODE_MODE;
    sym->show_hrt = 0;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(sym, reinterpret_cast<const unsigned char *>(utf8), size, 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (rc >= ZINT_ERROR || !sym->vector) {
        if (errorSize > 0) {
            std::strncpy(error, sym->errtxt, errorSize - 1);
            error[errorSize - 1] = '\0';
        }
        ZBarcode_Delete(sym);
        return 2;
    }
    *modules = sym->width;
    // With a vector width of 200, a bar at 20 of width 4 becomes 0.1 and 0.02.
    const double w = sym->vector->width > 0 ? sym->vector->width : 1;
    for (zint_vector_rect *r = sym->vector->rectangles; r; r = r->next)
        bar(context, r->x / w, r->width / w);
    ZBarcode_Delete(sym);
    return 0;
}
