// The rules of products, settings, series and payers (see the header).
#include "modules/cantina/cantina_nomenclatoare.h"

#include "core/json/json_read.h"
#include "core/text/cnp_validator.h"
#include "core/text/format_ro.h"
#include "modules/cantina/cantina_valori.h"

#include <QRegularExpression>

namespace Cantina {

namespace {

json::string js(const QString &s) { return jr::toJson(s); }

QString blankDash(const QString &s) { return s.isEmpty() ? QStringLiteral("—") : s; }

} // namespace

bool facturat(const json::object &produs) { return jr::trueOrOne(jr::member(produs, "facturat")); }

// With `um` "kg" and a rate of "9" the text ends in " / kg · TVA 9%". Without a unit the slash
// goes too, so nothing dangles after RON.
QString produsSubtitlu(const json::object &produs)
{
    QString s = baniServer(produs, "pret") + QStringLiteral(" RON");
    const QString um = jr::text(produs, "um");
    if (!um.isEmpty())
        s += QStringLiteral(" / ") + um;
    return s + QStringLiteral(" · TVA ") + jr::text(produs, "cota_tva") + u'%';
}

// A null record means a new product. A stored one without `cota_tva` falls back to the same "21",
// so the dialog opens with a rate in both cases. The texts are raw; produsDeSalvat parses them
// again at save.
ProdusTastat produsInitial(const json::object *produs)
{
    if (!produs)
        return {QString(), QString(), QString(), QStringLiteral("21")};
    const json::object &p = *produs;
    return {jr::text(p, "denumire"), jr::text(p, "um"), jr::text(p, "pret"),
            jr::textOpt(p, "cota_tva").value_or(QStringLiteral("21"))};
}

// The checks run in the order name, price, rate, and the first failure ends the call. A refusal
// has no `map` and a filled `refuz`; a success has the reverse, so a caller must test `map` before
// using it.
Rezultat produsDeSalvat(const json::object *produs, const ProdusTastat &t)
{
    const QString denumire = t.denumire.trimmed();
    if (denumire.isEmpty())
        return {std::nullopt, QStringLiteral("Denumirea e obligatorie.")};
    // An unreadable price or rate would reach invoices as 0 or 21: refused,
    // so the user sees what was meant. Only an empty rate means 21.
    const std::optional<Bani> pret = baniTastati(t.pret);
    // One missing result covers two cases, so the trimmed text picks the message: blank means no
    // price was typed, anything else means it could not be read.
    if (!pret)
        return {std::nullopt, t.pret.trimmed().isEmpty() ? QStringLiteral("Prețul e obligatoriu.")
                                                         : QStringLiteral("Prețul nu este un număr valid.")};
    // The default stays only while the field is blank. Typed text replaces it even when
    // unreadable, which leaves `cota` empty and makes the next test refuse it instead of quietly
    // saving 21.
    std::optional<double> cota = 21.0;
    if (!t.cotaTva.trimmed().isEmpty())
        cota = sumaTastata(t.cotaTva);
    if (!cota)
        return {std::nullopt, QStringLiteral("Cota TVA nu este un număr valid.")};
    json::object m;
    if (produs) {
        // A new product, or a record whose id does not read, leaves `id_produs` out of the map
        // altogether; no 0 or null stands in for it.
        if (const std::optional<qint64> id = jr::intOpt(jr::member(*produs, "id_produs")))
            m["id_produs"] = *id;
    }
    // A boost::json object keeps its keys in insertion order, so the order of these assignments is
    // the order of the map.
    m["denumire"] = js(denumire);
    m["um"] = js(t.um.trimmed());
    m["pret"] = spreServer(*pret);
    m["cota_tva"] = *cota;
    return {std::move(m), QString()};
}

const QList<const char *> &cheiSetari()
{
    static const QList<const char *> k{"furnizor_denumire", "furnizor_cui",  "furnizor_adresa", "furnizor_judet",
                                       "furnizor_oras",     "furnizor_iban", "tva_implicit"};
    return k;
}

// The loop walks the key list, not `texte`: a key the form did not supply is sent as an empty
// text, and a key outside the list is ignored.
json::object setariDeSalvat(const QHash<QString, QString> &texte, const QString &banca)
{
    json::object m;
    for (const char *k : cheiSetari()) {
        const QString key = QString::fromLatin1(k);
        QString v = texte.value(key).trimmed();
        // The account goes onto invoices and the e-Factura file as checked.
        if (key == QLatin1String("furnizor_iban"))
            v = CantinaValidators::ibanCurat(v);
        m[k] = js(v);
    }
    // The bank is not in cheiSetari(), so it is added by hand as the eighth key.
    m["furnizor_banca"] = js(banca.trimmed());
    return m;
}

// A lower number is not a refusal: the map comes back complete with `coboara` set, and the
// decision to send it stays with the caller.
SerieRezultat serieDeSalvat(const json::object *serie, const QString &text, const QString &nextNr, bool activ)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {std::nullopt, QStringLiteral("Seria e obligatorie."), false};
    // A number that does not read must not restart the numbering at 1.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString nr = nextNr.trimmed();
    // Text that fails the pattern becomes 0, so the single test below refuses both "abc" and "0".
    // "007" gives 7. The limit of nine digits keeps the value far inside qint64, so toLongLong
    // cannot overflow.
    const qint64 n = digits.match(nr).hasMatch() ? nr.toLongLong() : 0;
    if (n < 1)
        return {std::nullopt, QStringLiteral("Următorul număr trebuie să fie un număr întreg, cel puțin 1."), false};
    json::object m;
    bool coboara = false;
    if (serie) {
        if (const std::optional<qint64> id = jr::intOpt(jr::member(*serie, "id_serie")))
            m["id_serie"] = *id;
        // Only a strictly lower number counts: with 120 stored, 119 sets the flag and 120 does
        // not. A new series, or one without a readable `next_nr`, has nothing to compare with and
        // leaves it false.
        if (const std::optional<qint64> cur = jr::intOpt(jr::member(*serie, "next_nr")))
            coboara = n < *cur;
    }
    m["serie"] = js(s);
    m["next_nr"] = n;
    m["activ"] = activ;
    return {std::move(m), QString(), coboara};
}

bool serieActiva(const json::object &serie) { return jr::toInt(serie, "activ", 0) == 1; }

QString serieSubtitlu(const json::object &serie)
{
    QString s = QStringLiteral("Următorul număr: ") + jr::text(serie, "next_nr");
    if (!serieActiva(serie))
        s += QStringLiteral(" · inactivă");
    return s;
}

const QList<CampClient> &campuriClient()
{
    using T = TipCamp;
    using V = Verificare;
    // The rows are filled by position, so a row that sets a late flag must spell out those before
    // it. `cnp` and `cui` carry a star in the label but false for `obligatoriu`, because their own
    // checks already refuse an empty text.
    static const QList<CampClient> c{
        {"nume", QStringLiteral("Nume *"), T::PF, true},
        {"initiala", QStringLiteral("Inițiala tatălui"), T::PF},
        {"prenume", QStringLiteral("Prenume *"), T::PF, true},
        {"cnp", QStringLiteral("CNP *"), T::PF, false, V::Cnp, true},
        {"act_tip", QStringLiteral("Act identitate (CI/BI)"), T::PF, false, V::Niciuna, false, false, true},
        {"act_serie", QStringLiteral("Serie"), T::PF},
        {"act_nr", QStringLiteral("Număr"), T::PF, false, V::Niciuna, false, true},
        {"act_emitent", QStringLiteral("Emis de"), T::PF},
        {"act_data", QStringLiteral("Data emiterii (AAAA-LL-ZZ)"), T::PF},
        {"denumire", QStringLiteral("Denumire (firmă) *"), T::PJ, true},
        {"cui", QStringLiteral("CUI / CIF *"), T::PJ, false, V::Cui},
        {"nr_reg_com", QStringLiteral("Nr. registrul comerțului (J.../.../...)"), T::PJ},
        {"reg_com_data", QStringLiteral("Data înregistrării (AAAA-LL-ZZ)"), T::PJ},
        {"cod_caen", QStringLiteral("Cod CAEN"), T::PJ},
        {"contact_nume", QStringLiteral("Persoană de contact"), T::PJ, false, V::Niciuna, false, false, true},
        {"contact_act_serie", QStringLiteral("Serie act contact"), T::PJ},
        {"contact_act_nr", QStringLiteral("Număr act contact"), T::PJ, false, V::Niciuna, false, true},
        {"adresa", QStringLiteral("Adresă *"), T::Ambele, true, V::Niciuna, false, false, true},
    };
    return c;
}

// A field must stand both here and in campuriClient(). One found only in the table never reaches
// the save map; one found only here has no type, and clientDeSalvat would then treat it as a PF
// field.
const QList<const char *> &cheiClient()
{
    static const QList<const char *> k{
        "denumire",   "adresa",       "cnp",      "nume",         "initiala",          "prenume",
        "act_tip",    "act_serie",    "act_nr",   "act_emitent",  "act_data",          "cui",
        "nr_reg_com", "reg_com_data", "cod_caen", "contact_nume", "contact_act_serie", "contact_act_nr"};
    return k;
}

// Anything but the exact text "PJ", a missing `tip` included, counts as PF.
QString tipClient(const json::object &client)
{
    return jr::text(client, "tip") == QLatin1String("PJ") ? QStringLiteral("PJ") : QStringLiteral("PF");
}

// The result is the message to show, so a value means refused and nullopt means accepted. validCui
// and mesajCamp follow the same sense.
std::optional<QString> validCnp(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("CNP obligatoriu");
    return CnpValidator::valideaza(t);
}

std::optional<QString> validCui(const QString &text)
{
    QString t = text.trimmed();
    // The second trim lets "RO 123456" pass as "123456", and "RO" alone ends up empty and is
    // reported as missing. The prefix is cut from this local copy only; clientDeSalvat still sends
    // what was typed.
    if (t.startsWith(QLatin1String("RO"), Qt::CaseInsensitive))
        t = t.mid(2).trimmed();
    if (t.isEmpty())
        return QStringLiteral("CUI / CIF obligatoriu");
    static const QRegularExpression shape(QStringLiteral("^[0-9]{2,10}$"));
    if (!shape.match(t).hasMatch())
        return QStringLiteral("CUI invalid (2–10 cifre, opțional prefix RO)");
    return std::nullopt;
}

// `camp.tip` is not looked at here, so the caller must pass only fields of the shown type;
// otherwise a PF form would be stopped by the empty company name.
std::optional<QString> mesajCamp(const CampClient &camp, const QString &text)
{
    switch (camp.verificare) {
    case Verificare::Cnp:
        return validCnp(text);
    case Verificare::Cui:
        return validCui(text);
    case Verificare::Niciuna:
        break;
    }
    if (camp.obligatoriu && text.trimmed().isEmpty())
        return QStringLiteral("Obligatoriu");
    return std::nullopt;
}

// Gives the same four keys as elevDinCautare, though the source names differ, so students from
// either origin can stand in one `elevi` array.
json::object elevDinClient(const json::object &elev)
{
    return {{"id_elev_siiir", jr::toInt(elev, "id_elev_siiir")},
            {"cnp", js(jr::text(elev, "elev_cnp"))},
            {"nume", js(jr::text(elev, "elev_nume"))},
            {"clasa", js(jr::text(elev, "elev_clasa"))}};
}

// Empty parts are skipped before joining, so a student without an initial gets one space between
// the names, not two.
QString numeElev(const json::object &rezultat)
{
    QStringList parts;
    for (const char *k : {"nume", "initiala", "prenume"}) {
        const QString p = jr::text(rezultat, k);
        if (!p.isEmpty())
            parts << p;
    }
    return parts.join(u' ');
}

json::object elevDinCautare(const json::object &elev)
{
    return {{"id_elev_siiir", jr::toInt(elev, "id_elev_siiir")},
            {"cnp", js(jr::text(elev, "cnp"))},
            {"nume", js(numeElev(elev))},
            {"clasa", js(jr::text(elev, "clasa"))}};
}

json::object clientDeSalvat(const QString &tip, const json::object *client, const QHash<QString, QString> &texte,
                            const json::array &elevi)
{
    // Any `tip` other than "PJ" is handled as PF here, yet `tip` itself goes into the map
    // unchanged. Pass "PF" or "PJ", the two values tipClient returns.
    const TipCamp shown = tip == QLatin1String("PJ") ? TipCamp::PJ : TipCamp::PF;
    QHash<QString, TipCamp> tipOf;
    for (const CampClient &c : campuriClient())
        tipOf.insert(QString::fromLatin1(c.key), c.tip);
    json::object m;
    m["tip"] = js(tip);
    if (client) {
        if (const std::optional<qint64> id = jr::intOpt(jr::member(*client, "id_client")))
            m["id_client"] = *id;
    }
    for (const char *k : cheiClient()) {
        const QString key = QString::fromLatin1(k);
        // `denumire` belongs to PJ in the table, so its PF case must be tested before the general
        // clearing, which would otherwise wipe it. For a PF, a typed `cui` goes out empty while
        // `adresa`, marked Ambele, is kept.
        QString v = texte.value(key).trimmed();
        // A PF has no name field: it keeps the one it was opened with.
        if (key == QLatin1String("denumire") && shown == TipCamp::PF)
            v = client ? jr::text(*client, "denumire") : QString();
        // The other type's fields would land on this record: they go empty.
        else if (tipOf.value(key) != TipCamp::Ambele && tipOf.value(key) != shown)
            v.clear();
        m[k] = js(v);
    }
    m["elevi"] = elevi;
    return m;
}

QString clientSubtitlu(const json::object &client)
{
    QString s;
    if (tipClient(client) == QLatin1String("PJ")) {
        s = QStringLiteral("CUI ") + blankDash(jr::text(client, "cui"));
        if (client.contains("cod_caen") && !client.at("cod_caen").is_null())
            s += QStringLiteral(" · CAEN ") + jr::text(client, "cod_caen");
    } else {
        s = QStringLiteral("CNP ") + blankDash(jr::text(client, "cnp"));
    }
    // A missing or zero count leaves the student part off, so the row never reads as having 0
    // students.
    const qint64 n = jr::toInt(client, "nr_elevi", 0);
    if (n >= 1)
        s += QStringLiteral(" · ") + FormatRo::count(n, QStringLiteral("elev"), QStringLiteral("elevi"));
    return s;
}

} // namespace Cantina
