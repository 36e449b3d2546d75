// Fuzzes the reading of the contracts back end's replies: status x content
// type x body through the client's reply map, every record kind read from
// the map's list and from its single item (contracts with their modules and
// attachments, clients, templates, letters, minutes, the subscriber), the
// bridge reply's token, and a downloaded body's check. Properties: a map the
// client made for a body that is not JSON fails with a showable message, a
// bridge token can travel in a header, a download refusal is showable, a record
// either reads or fails with the readers' own error, and a record that reads
// writes back as JSON again.
#include "core/net/api_errors.h"
#include "core/net/api_reply.h"
#include "core/net/server_text.h"
#include "fuzz_support.h"
#include "modules/contracte/contracte_api.h"
#include "modules/contracte/contracte_records.h"

#include <stdexcept>

using namespace Contracte;

namespace {
constexpr int kStatuses[] = {200, 201, 204, 400, 401, 403, 404, 500, 502, 503};
const char *const kTypes[] = {"application/json",
                              "application/json; charset=utf-8",
                              "application/json; charset=iso-8859-1",
                              "text/html; charset=utf-8",
                              "text/html",
                              "text/plain",
                              "application/octet-stream",
                              ""};

template<typename R>
void readAs(const json::object &item)
{
    try {
        const R r = R::fromJson(item);
        (void)jr::serialize(json::value(r.toJson()));
    } catch (const ApiException &) {
    } catch (const ReplyShapeError &) {
    } catch (const std::invalid_argument &) {}
}

template<typename R>
void readOnly(const json::object &item)
{
    try {
        (void)R::fromJson(item);
    } catch (const ApiException &) {
    } catch (const ReplyShapeError &) {
    } catch (const std::invalid_argument &) {}
}

void readItem(const json::object &item)
{
    readAs<Contract>(item);
    readAs<Client>(item);
    readAs<CategorieContract>(item);
    readAs<Serviciu>(item);
    readAs<ModulContract>(item);
    readAs<DocumentConex>(item);
    readAs<Adresa>(item);
    readAs<ProcesVerbal>(item);
    readAs<Abonat>(item);
    readOnly<TemplatePersonal>(item);
    readOnly<TemplateGlobal>(item);
    readOnly<DocumentMeu>(item);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int status = kStatuses[data[0] % std::size(kStatuses)];
    const QByteArray type = kTypes[data[1] % std::size(kTypes)];
    const QByteArray body = fuzz::bytes(data + 2, size - 2);

    const json::object reply = Reply::envelope(status, type, body);
    // A server's object comes back as it was sent (it may hold any key,
    // "_raw_status" too); a map the client made for a body that is not JSON
    // says it failed, with a short clean message.
    const json::value *raw = reply.if_contains("_raw_status");
    const QByteArray lead = body.trimmed().left(1);
    if (raw && raw->is_int64() && raw->as_int64() == status && lead != "{" && lead != "[") {
        fuzz::require(jr::isFalse(reply.if_contains("success")), "a not-JSON reply reads as success");
        const json::value *m = reply.if_contains("message");
        fuzz::require(m && m->is_string(), "a not-JSON reply has no message");
        fuzz::requireShowable(jr::fromJson(m->get_string()), 300, "a not-JSON message is not showable");
    }
    if (const json::value *d = reply.if_contains("data")) {
        if (d->is_array()) {
            for (const json::value &v : d->get_array()) {
                if (v.is_object())
                    readItem(v.get_object());
            }
        } else if (d->is_object()) {
            const json::object &o = d->get_object();
            readItem(o);
            // The bridge reply: a token and a subscriber.
            if (const std::optional<QString> t = AdminClient::bridgeToken(o.if_contains("token"))) {
                fuzz::require(!t->isEmpty() && t->size() <= AdminClient::maxTokenChars, "a bridge token is unusable");
                for (QChar c : *t)
                    fuzz::require(c.unicode() > 0x20 && c.unicode() < 0x7F, "a bridge token has a character a header cannot carry");
            }
            if (const json::value *a = o.if_contains("abonat"); a && a->is_object())
                readAs<Abonat>(a->get_object());
        }
    }
    if (const std::optional<QString> refusal = AdminClient::downloadRefusal(type, body))
        fuzz::requireShowable(*refusal, 2 * ServerText::maxChars + 20, "a download refusal is not showable");
    return 0;
}
