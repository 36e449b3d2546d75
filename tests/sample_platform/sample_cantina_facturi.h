#pragma once
// The canteen's invoicing on the sample platform: one invoice with its
// lines, saving and issuing (numbered per series), reversal, deletion (an
// issued invoice only when it is the last of its series), the e-Factura XML
// and the requests for a missing bank; series, products and banks are the
// canteen's own. The invoices themselves are the list the
// canteen's other answers keep (`facturi` of the object `cantina` gives).
#include "sample_platform.h"

#include <functional>

namespace sample {
void installCantinaFacturi(SamplePlatform &p, std::function<boost::json::object &(SamplePlatform &)> cantina,
                           std::function<SamplePlatform::Handler(SamplePlatform::Handler)> only);
}
