#pragma once
// The canteen's collections and cash register book on the sample platform:
// collections by bank and in cash (a cash one gets the next receipt of the
// series "CH"), each tied invoice's collected amount and remainder kept up
// to date as collections are saved, edited and deleted, the cash payments
// (numbered "DP"), and the book computed from the cash collections and the
// payments with its running balance. The records are the canteen's own
// (`incasari`, `facturi` and `casa` of the object `cantina` gives).
#include "sample_platform.h"

#include <functional>

namespace sample {
void installCantinaCasa(SamplePlatform &p, std::function<boost::json::object &(SamplePlatform &)> cantina,
                        std::function<SamplePlatform::Handler(SamplePlatform::Handler)> only);
}
