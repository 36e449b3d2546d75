/*
 * Turns the forum's JSON objects into records, member by member. Numbers are read leniently and
 * fall back to 0, while most texts go through the strict helpers, which accept an absent or null
 * member but throw on one of another type. Since nothing here catches that error, one bad text
 * makes the whole record fail.
 */
#include "modules/forum/forum_records.h"

#include "core/net/api_errors.h"

namespace ForumRead {
qint64 _toInt(const json::value *v) { return jr::toInt(v, 0); }
} // namespace ForumRead

namespace {
using ForumRead::_toInt;

const json::value *at(const json::object &o, std::string_view k) { return jr::member(o, k); }

// Strict text: absent (or null) gives none; a present value must be text.
std::optional<QString> strictOpt(const json::object &o, std::string_view k)
{
    const json::value *v = at(o, k);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string())
        throw ReplyShapeError(QStringLiteral("%1 nu este text").arg(QString::fromUtf8(k.data(), qsizetype(k.size()))));
    return jr::fromJson(v->get_string());
}

// The default stands in only for an absent or null member. With "elev" as default, null gives
// "elev" but an empty text stays empty.
QString strict(const json::object &o, std::string_view k, const QString &absent = QString())
{
    return strictOpt(o, k).value_or(absent);
}

// The first key that is present (not absent, not null) wins.
std::optional<QString> strictEither(const json::object &o, std::string_view first, std::string_view second)
{
    // Presence alone decides, not usability: an empty first text still wins, and a first member of
    // the wrong type throws even if the second is good.
    const json::value *v = at(o, first);
    if (v && !v->is_null())
        return strictOpt(o, first);
    return strictOpt(o, second);
}

bool lenientFlag(const json::value *v) { return jr::trueOrOne(v); }
} // namespace

ForumCategorie ForumCategorie::fromJson(const json::object &o)
{
    ForumCategorie c;
    c.id = _toInt(at(o, "id_categorie"));
    c.denumire = strict(o, "denumire");
    return c;
}

ForumTema ForumTema::fromJson(const json::object &o)
{
    ForumTema t;
    t.id = _toInt(at(o, "id_tema"));
    t.anull = _toInt(at(o, "anull"));
    t.idClasa = _toInt(at(o, "id_clasa"));
    // The name may come under either key; with neither, the field stays unset, unlike `autorNume`
    // below, which becomes empty.
    t.categorie = strictEither(o, "categorie_denumire", "categorie");
    t.titlu = strict(o, "titlu");
    t.continut = strictOpt(o, "continut");
    t.autorCnp = jr::text(o, "autor_cnp");
    t.autorNume = strictEither(o, "autor_nume", "profesor").value_or(QString());
    t.creatLa = strict(o, "creat_la");
    t.fixat = lenientFlag(at(o, "fixat"));
    t.blocat = lenientFlag(at(o, "blocat"));
    t.nrRaspunsuri = _toInt(at(o, "nr_raspunsuri"));
    t.numeClasa = strictOpt(o, "nume_clasa");
    return t;
}

ForumRaspuns ForumRaspuns::fromJson(const json::object &o)
{
    ForumRaspuns r;
    r.id = _toInt(at(o, "id_raspuns"));
    // Read with `jr::text` and not the strict helpers, so the strict-text rule does not cover this
    // member.
    r.autorCnp = jr::text(o, "autor_cnp");
    r.autorNume = strict(o, "autor_nume");
    r.autorTip = strict(o, "autor_tip", QStringLiteral("elev"));
    r.continut = strict(o, "continut");
    r.creatLa = strict(o, "creat_la");
    return r;
}

ForumFisier ForumFisier::fromJson(const json::object &o)
{
    ForumFisier f;
    f.id = _toInt(at(o, "id_fisier"));
    f.autorCnp = jr::text(o, "autor_cnp");
    f.autorTip = strict(o, "autor_tip");
    f.numeOriginal = strictEither(o, "nume_original", "nume_fisier").value_or(QString());
    f.urlDownload = strict(o, "url_download");
    f.mimeType = strict(o, "mime_type");
    f.dimensiune = _toInt(at(o, "dimensiune"));
    return f;
}

// Units step at 1024 and 1048576 bytes: 1023 gives "1023 B", 2560 gives "2.5 KB" and 1048576 gives
// "1.0 MB". An unknown size was read as 0 and shows as "0 B".
QString ForumFisier::dimensiuneText() const
{
    if (dimensiune < 1024)
        return QString::number(dimensiune) + QStringLiteral(" B");
    if (dimensiune >= 1048576)
        return QString::number(double(dimensiune) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(dimensiune) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

ForumParticipant ForumParticipant::fromJson(const json::object &o)
{
    ForumParticipant p;
    p.elevCnp = jr::text(o, "elev_cnp");
    p.elevNume = strict(o, "elev_nume");
    p.activ = lenientFlag(at(o, "activ"));
    return p;
}
