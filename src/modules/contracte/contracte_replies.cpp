// What the contracts client reads of a reply besides its envelope: the
// bridge's token and a download that is not the file. Apart from the
// exchange, so the fuzz target of the replies builds them without it.
#include "modules/contracte/contracte_api.h"

#include "core/net/api_reply.h"
#include "core/net/server_text.h"

namespace Contracte {

std::optional<QString> AdminClient::bridgeToken(const json::value *token)
{
    if (!token || !token->is_string() || token->get_string().size() > size_t(maxTokenChars))
        return std::nullopt;
    const QString t = jr::fromJson(token->get_string());
    const bool visible = std::all_of(t.cbegin(), t.cend(),
                                     [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
    if (t.isEmpty() || !visible)
        return std::nullopt;
    return t;
}

std::optional<QString> AdminClient::downloadRefusal(const QByteArray &contentType, const QByteArray &body)
{
    // A stored file is a document, never a page or an envelope: a login
    // page, an error page or a JSON refusal in its place is no file to keep.
    const QByteArray mime = contentType.split(';').value(0).trimmed().toLower();
    qsizetype i = 0;
    while (i < body.size() && i < 4096 && QChar::isSpace(uchar(body.at(i))))
        ++i;
    const QByteArray head = body.mid(i, 512);
    const bool json = isJsonContentType(contentType) || head.startsWith('{') || head.startsWith('[');
    const bool html = mime == "text/html" || mime == "application/xhtml+xml" || head.startsWith("<!")
                      || head.toLower().startsWith("<html") || ServerText::isMarkup(head.left(64));
    if (json) {
        const json::object reply = Reply::envelope(200, contentType, body);
        if (std::optional<QString> m = ServerText::message(reply.if_contains("message"));
            m && !jr::isTrue(reply.if_contains("success")))
            return *m;
        return downloadRefused;
    }
    if (html)
        return downloadRefused;
    return std::nullopt;
}

} // namespace Contracte
