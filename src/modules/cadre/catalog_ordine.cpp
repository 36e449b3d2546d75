// The catalogue link comes from the server: it is fetched only over HTTPS
// (plain HTTP to this computer for the sample platform and tests) and its
// file name is reduced to a safe base name before anything is written.
#include "modules/cadre/catalog_ordine.h"

#include "core/net/server_config.h"
#include "core/text/safe_file_name.h"

namespace CatalogOrdine {

namespace {
QString u(const char *s) { return QString::fromUtf8(s); }
} // namespace

std::optional<double> ordine(const json::object &row) { return jr::numberOpt(jr::member(row, "ordine")); }

// An empty optional never equals 25.0, so a row without a readable ordine is simply not column 25.
bool esteColoana25(const json::object &row) { return ordine(row) == 25.0; }

// The first column-25 row decides the result and later ones are not looked at. A null or empty
// array gives Missing, as does a list with no such row.
Nota25 nota25(const json::array *profesori)
{
    if (profesori) {
        for (const json::object &r : jr::objects(*profesori)) {
            if (!esteColoana25(r))
                continue;
            // Upper-casing first lets "Purtare" and "purtare" match alike; the word may stand
            // anywhere in the subject text.
            return jr::text(r, "disci_standard").toUpper().contains(QStringLiteral("PURTARE")) ? Nota25::None : Nota25::NotPurtare;
        }
    }
    return Nota25::Missing;
}

QStringList sugestii(const QStringList &all, const QString &typed)
{
    QStringList out;
    // The length is taken from the untrimmed text, so spaces count as typed characters.
    if (typed.size() < 2)
        return out;
    const QString t = typed.toLower();
    for (const QString &s : all) {
        if (s.toLower().contains(t))
            out << s;
    }
    return out;
}

// The header id is written in each body, as null when there is no header yet. The row's id is
// added only when an existing row is passed in and carries one, so a new column goes out without
// "id".
json::object corpColoana(const Coloana &c, const json::object *header, const json::object *row)
{
    json::object b;
    const json::value *idHeader = header ? jr::member(*header, "id_catalog_ordine_discipline_predate") : nullptr;
    b["id_catalog_ordine_discipline_predate"] = idHeader ? *idHeader : json::value(nullptr);
    bool ok = false;
    const qint64 ordine = c.ordine.trimmed().toLongLong(&ok);
    // Text that is not a whole number, such as "" or "2.5", is sent as 0.
    b["ordine"] = ok ? ordine : 0;
    b["cadru_disciplina"] = c.cadru ? json::value(jr::toJson(*c.cadru)) : json::value(nullptr);
    b["numele_prenumele"] = jr::toJson(c.numele.trimmed());
    b["disci_standard"] = jr::toJson(c.disciStandard.trimmed());
    // Unlike the fields above, a blank optional subject leaves its key out of the body.
    if (!c.cdsOptional.trimmed().isEmpty())
        b["cds_optional"] = jr::toJson(c.cdsOptional.trimmed());
    if (row) {
        if (const json::value *id = jr::member(*row, "id_catalog_ordine_profesori_la_catedra"))
            b["id"] = *id;
    }
    return b;
}

// The order is a contract: corpAntet pairs entry i with a.texte[i], so a field moved or inserted
// here must move in the form's texts too, or values are saved under the wrong key.
const QList<QPair<const char *, QString>> &campuriAntet()
{
    static const QList<QPair<const char *, QString>> list{
        {"denumire_minister", QStringLiteral("Denumire Minister")},
        {"unitatea_de_invatamant", u("Unitatea de Învățământ")},
        {"localitatea", QStringLiteral("Localitatea")},
        {"judet", u("Județul")},
        {"denumire_clasa", u("Denumire Clasă")},
        {"nivel_inv", u("Nivel Învățământ")},
        {"anul_scolar", u("Anul Școlar")},
        {"director", QStringLiteral("Director")},
        {"diriginte", QStringLiteral("Diriginte")},
        {"secretar", QStringLiteral("Secretar")},
    };
    return list;
}

// The position is the level's number: 0 is "Clasa pregătitoare" and 13 is "Clasa a XIII-a
// (seral)". Inserting or reordering entries would change the meaning of numbers already in use.
const QStringList &niveluriStudiu()
{
    static const QStringList list{u("Clasa pregătitoare"),          QStringLiteral("Clasa I"),
                                  QStringLiteral("Clasa a II-a"),   QStringLiteral("Clasa a III-a"),
                                  QStringLiteral("Clasa a IV-a"),   QStringLiteral("Clasa a V-a"),
                                  QStringLiteral("Clasa a VI-a"),   QStringLiteral("Clasa a VII-a"),
                                  QStringLiteral("Clasa a VIII-a"), QStringLiteral("Clasa a IX-a"),
                                  QStringLiteral("Clasa a X-a"),    QStringLiteral("Clasa a XI-a"),
                                  QStringLiteral("Clasa a XII-a"),  QStringLiteral("Clasa a XIII-a (seral)")};
    return list;
}

QString valoareAntet(const json::object *header, const json::object &info, const char *key)
{
    if (header) {
        const json::value *v = jr::member(*header, key);
        // A null in the header counts as missing and falls through to the default, while an empty
        // text there is kept as the chosen value.
        if (v && !v->is_null())
            return jr::text(v);
    }
    // Pairs of header key and the info key that supplies its default; the names differ, for
    // example "diriginte" starts from info's "nume". A key not listed here starts empty.
    static const QList<QPair<QString, const char *>> defaults{{QStringLiteral("unitatea_de_invatamant"), "unitate"},
                                                              {QStringLiteral("denumire_clasa"), "denumire_clasa"},
                                                              {QStringLiteral("anul_scolar"), "an_scolar"},
                                                              {QStringLiteral("diriginte"), "nume"}};
    for (const auto &[k, from] : defaults) {
        if (k == QLatin1String(key))
            return jr::text(info, from);
    }
    return QString();
}

json::object corpAntet(const Antet &a, const json::object *header, const json::object &info)
{
    json::object b;
    const QList<QPair<const char *, QString>> &f = campuriAntet();
    // value(i) yields an empty text when texte is shorter than the field list, so the ten keys are
    // present in the body whatever the form passed.
    for (int i = 0; i < f.size(); ++i)
        b[f[i].first] = jr::toJson(a.texte.value(i).trimmed());
    // An unset choice leaves its key out of the body instead of sending null.
    auto put = [&b](const char *key, std::optional<qint64> v) {
        if (v)
            b[key] = *v;
    };
    put("id_filiera", a.filiera);
    put("id_profil", a.profil);
    put("id_specializare_calificare", a.specializare);
    put("id_domeniu", a.domeniu);
    put("nivel_studiu", a.nivelStudiu);
    if (header) {
        const json::value *id = jr::member(*header, "id_catalog_ordine_discipline_predate");
        // Here a missing or null id is left out, whereas corpColoana sends it as null.
        if (id && !id->is_null())
            b["id_catalog_ordine_discipline_predate"] = *id;
    }
    const json::value *siiir = jr::member(info, "siiir_unitate");
    if (siiir && !siiir->is_null())
        b["siiir_unitate"] = *siiir;
    return b;
}

bool linkPermis(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && ServerConfig::isLoopbackHost(url.host());
}

QString numePdf(const QUrl &url)
{
    // The path is decoded before it is split, so an encoded slash also separates: "a%2Fb.pdf"
    // yields "b.pdf".
    const QString segment = url.path(QUrl::FullyDecoded).section(u'/', -1);
    QString name = SafeFileName::baseName(QStringLiteral("Catalog_") + segment, QStringLiteral("Catalog_catalog"));
    // The test is case-sensitive, so a name ending in ".PDF" still gets ".pdf" added. The cap is
    // in UTF-8 bytes, where a letter like "ă" takes two, so the loop measures again after each
    // cut; the 4 is the length of ".pdf".
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseSensitive)) {
        // Room for the extension within the cap.
        while (name.toUtf8().size() + 4 > SafeFileName::maxBytes)
            name.chop(1);
        name += QStringLiteral(".pdf");
    }
    return name;
}

} // namespace CatalogOrdine
