// Fuzzes the lenient JSON readers: any body the server sends is parsed and
// every value read through each reader. Properties: nothing crashes, no
// reader yields a non-finite number, and what is written back never holds
// NaN or Infinity.
#include "core/json/json_read.h"
#include "core/net/server_text.h"
#include "fuzz_support.h"

#include <cmath>

namespace {
void readAll(const json::value &v, int depth)
{
    const QString t = jr::text(&v);
    (void)jr::intOpt(&v);
    if (auto d = jr::numberOpt(&v))
        fuzz::require(std::isfinite(*d), "numberOpt gave a non-finite number");
    if (v.is_double())
        fuzz::require(std::isfinite(v.get_double()), "a parsed real is not finite");
    (void)jr::flag(&v, {"1", "true", "da"});
    (void)jr::trueOrOne(&v);
    if (auto m = ServerText::message(&v))
        fuzz::requireShowable(*m, ServerText::maxChars, "a message is not showable");
    if (depth > 40)
        return;
    if (v.is_object()) {
        for (const auto &kv : v.get_object()) {
            (void)jr::member(v.get_object(), std::string_view(kv.key().data(), kv.key().size()));
            readAll(kv.value(), depth + 1);
        }
        (void)jr::objectAt(v.get_object(), "data");
        (void)jr::arrayAt(v.get_object(), "data");
        (void)jr::textOpt(v.get_object(), "message");
    } else if (v.is_array()) {
        for (const json::value &e : v.get_array())
            readAll(e, depth + 1);
    }
    (void)t;
}
bool allFinite(const json::value &v, int depth)
{
    if (v.is_double())
        return std::isfinite(v.get_double());
    if (depth > 64)
        return true;
    if (v.is_object()) {
        for (const auto &kv : v.get_object())
            if (!allFinite(kv.value(), depth + 1))
                return false;
    } else if (v.is_array()) {
        for (const json::value &e : v.get_array())
            if (!allFinite(e, depth + 1))
                return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const std::optional<json::value> v = jr::parse(in);
    if (!v)
        return 0;
    readAll(*v, 0);
    // Read back as written, without the readers' own clean-up.
    const QByteArray out = jr::serialize(*v);
    json::error_code ec;
    const json::value back = json::parse(json::string_view(out.constData(), size_t(out.size())), ec);
    fuzz::require(!ec, "what is written back does not parse");
    fuzz::require(allFinite(back, 0), "a non-finite number is written back");
    return 0;
}
