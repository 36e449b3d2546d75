// Fuzzes the reply forms: status x content type x body, decoded as the HTTP
// client decodes it, then unpacked by every form. Properties: only the
// forms' own failures come out, and every failure text is short and free of
// control characters.
#include "core/net/api_errors.h"
#include "core/net/api_reply.h"
#include "core/net/server_text.h"
#include "fuzz_support.h"

namespace {
constexpr int kStatuses[] = {200, 201, 204, 301, 400, 401, 403, 404, 409, 422, 500, 502, 503};
const char *const kTypes[] = {"application/json",         "application/json; charset=utf-8",
                              "text/html; charset=utf-8", "text/plain",
                              "application/octet-stream", "application/pdf",
                              "application/problem+json", ""};

// Runs one form and swallows just the three failures a form may raise. Any other exception leaves
// the fuzz entry point uncaught and ends the run as a finding. The parameter is a plain function
// pointer, so the lambdas passed in cannot capture anything.
void guarded(void (*form)(const HttpResponse &), const HttpResponse &r)
{
    try {
        form(r);
    } catch (const ApiException &e) {
        fuzz::requireShowable(e.message(), 2 * ServerText::maxChars + 20, "a failure text is not showable");
    } catch (const ReplyShapeError &e) {
        (void)e.message();
    } catch (const TransportError &) {}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two bytes are used up as selectors; an input of exactly two still runs, with an empty body.
    if (size < 2)
        return 0;
    HttpResponse r;
    r.status = kStatuses[data[0] % std::size(kStatuses)];
    r.contentType = kTypes[data[1] % std::size(kTypes)];
    // With eight types the index above is the low three bits, so the top bit picks the decoding
    // independently: 0x05 gives application/pdf read as Json, 0x85 the same type read as Text.
    const ResponseType type = data[1] & 0x80 ? ResponseType::Text : ResponseType::Json;
    r.bytes = fuzz::bytes(data + 2, size - 2);
    // Must follow the three assignments and precede the forms, which all receive this one response
    // as const.
    decodeBody(r, type);

    // The calls share one guard, so the first that throws skips those after it.
    guarded(
        [](const HttpResponse &x) {
            const json::object &o = Reply::object(x);
            (void)Reply::listAt(o, "clase");
            (void)Reply::listAt(o, "clase", Reply::Missing::Lenient);
            (void)Reply::dataList(o);
            (void)Reply::dataMap(o, true);
            (void)Reply::dataInt(o, "id", 7);
            (void)Reply::successFlag(o);
            (void)Reply::messageOr(o, QStringLiteral("Eroare X"));
        },
        r);
    // Separate guards from here on: a refusal by one form does not keep the next from running.
    guarded([](const HttpResponse &x) { (void)Reply::dataMap(Reply::object(x)); }, r);
    guarded([](const HttpResponse &x) { (void)Reply::checkedData(Reply::object(x), QStringLiteral("Eroare X")); }, r);
    guarded([](const HttpResponse &x) { (void)Reply::checkedInt(Reply::object(x), "id", QStringLiteral("Eroare X")); }, r);
    guarded([](const HttpResponse &x) { (void)Reply::tolerant(x); }, r);
    guarded([](const HttpResponse &x) { (void)Reply::checkedPdf(x); }, r);
    guarded([](const HttpResponse &x) { (void)Reply::screenedText(x, QStringLiteral("fișier")); }, r);
    guarded(
        [](const HttpResponse &x) {
            (void)Reply::reportObject(x);
            (void)Reply::reportList(x, "rows");
        },
        r);
    return 0;
}
