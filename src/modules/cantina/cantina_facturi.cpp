// The canteen invoice rules of the list and the editor (see the header).
#include "modules/cantina/cantina_facturi.h"

#include "core/json/json_read.h"
#include "core/text/natural_order.h"
#include "modules/cantina/cantina_valori.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace Cantina {

// The state rules that take a whole invoice read it through here, so an invoice without a state
// acts as a draft: it cannot be reversed, shows no payment text and has no note.
QString stareFactura(const json::object &f)
{
    const QString s = jr::text(f, "stare");
    return s.isEmpty() ? QStringLiteral("ciorna") : s;
}

QString etichetaStare(const QString &stare)
{
    // The keys are the codes without diacritics that the other rules compare with; the values are
    // for display only and must not be passed back to those rules.
    static const QHash<QString, QString> etichete{{QStringLiteral("ciorna"), QStringLiteral("ciornă")},
                                                  {QStringLiteral("emisa"), QStringLiteral("emisă")},
                                                  {QStringLiteral("anulata"), QStringLiteral("anulată")},
                                                  {QStringLiteral("stornata"), QStringLiteral("stornată")}};
    return etichete.value(stare, stare);
}

// Sorts a list of light keys, each remembering the row it came from, and only then rearranges the
// invoices.
void ordoneazaFacturi(QList<json::object> &facturi)
{
    // Each invoice's number and its sort key are worked out once, not at
    // every comparison (a long list is compared some twenty times per row);
    // the invoices are then moved into their places, not copied.
    struct Cheie {
        bool faraNumar;
        NaturalOrder::Key numar;
        // Index in facturi before sorting.
        qsizetype rand;
    };
    std::vector<Cheie> chei;
    chei.reserve(size_t(facturi.size()));
    for (qsizetype i = 0; i < facturi.size(); ++i) {
        const json::object &f = facturi.at(i);
        const QString serie = jr::text(f, "serie");
        const QString nr = jr::text(f, "numar");
        // A series without a number still gives an empty text, so that invoice sorts with the
        // drafts. "CANT" and "99" give "CANT 99"; no series and "7" give "7".
        const QString numar = nr.isEmpty() || serie.isEmpty() ? nr : serie + QLatin1Char(' ') + nr;
        chei.push_back({numar.isEmpty(), NaturalOrder::key(numar), i});
    }
    // The sort must be stable: two invoices without a number compare as equal, and only stability
    // keeps them in the server's order.
    std::stable_sort(chei.begin(), chei.end(), [](const Cheie &a, const Cheie &b) {
        // Once either side has no number the keys are not looked at. The result is true only when
        // a alone lacks one, so two drafts give false both ways, as a strict ordering requires.
        if (a.faraNumar || b.faraNumar)
            return a.faraNumar && !b.faraNumar;
        return NaturalOrder::lessKey(a.numar, b.numar);
    });
    QList<json::object> ordonate;
    ordonate.reserve(facturi.size());
    // Each row index occurs once in chei, so no invoice is moved from twice. Until the assignment
    // below, facturi holds emptied objects.
    for (const Cheie &c : chei)
        ordonate.append(std::move(facturi[c.rand]));
    facturi = std::move(ordonate);
}

// Both series and number are needed here; with either missing the title says "(ciornă)", whatever
// the state. numarFactura is looser and accepts a number alone.
QString titluFactura(const json::object &f)
{
    const QString serie = jr::text(f, "serie");
    const QString numar = jr::text(f, "numar");
    QString t = (!serie.isEmpty() && !numar.isEmpty()) ? serie + QLatin1Char(' ') + numar : QStringLiteral("(ciornă)");
    const QString client = jr::text(f, "client_denumire");
    return t + QStringLiteral(" · ") + (client.isEmpty() ? QStringLiteral("—") : client);
}

QString subtitluFactura(const json::object &f)
{
    QString s = fmtRo(jr::text(f, "data_factura")) + QStringLiteral(" · ") + baniServer(f, "total") + QStringLiteral(" RON");
    // A null id counts the same as a missing key: the invoice reverses nothing.
    if (jr::member(f, "id_factura_stornata") && !jr::member(f, "id_factura_stornata")->is_null())
        s += QStringLiteral(" · STORNO");
    // Payment is shown for issued invoices only, and "achitată" wins over a remainder. The
    // collected sum must pass 0.005, half of the smallest money unit, so a rounding residue such
    // as 0.004 does not count as a part payment. The remainder shown is the server's own field,
    // not total less collected.
    if (stareFactura(f) == QLatin1String("emisa")) {
        if (jr::isOne(jr::member(f, "achitat")))
            s += QStringLiteral(" · achitată");
        else if (sumaServer(f, "incasat").value_or(0) > 0.005)
            s += QStringLiteral(" · rest ") + baniServer(f, "rest");
    }
    return s;
}

// Expects the state code, not the label of etichetaStare. Drafts, reversed invoices and unknown
// states all end in the orange case.
CuloareStare culoareStare(const QString &stare)
{
    if (stare == QLatin1String("emisa"))
        return CuloareStare::Verde;
    if (stare == QLatin1String("anulata"))
        return CuloareStare::Rosu;
    return CuloareStare::Portocaliu;
}

// Two conditions, because a reversal is itself an issued invoice: the state alone would let it be
// reversed again.
bool sePoateStorna(const json::object &f)
{
    const json::value *st = jr::member(f, "id_factura_stornata");
    return stareFactura(f) == QLatin1String("emisa") && (!st || st->is_null());
}

// Takes the code from stareFactura. Drafts, cancelled invoices and unknown codes are not blocked.
bool facturaBlocata(const QString &stare)
{
    return stare == QLatin1String("emisa") || stare == QLatin1String("stornata");
}

// The order of the tests matters: "stornata" is answered first, then everything not issued leaves
// with an empty text, so the last two notes only have to tell a reversal from an ordinary issued
// invoice.
QString notaFactura(const json::object &factura)
{
    const QString stare = stareFactura(factura);
    if (stare == QLatin1String("stornata"))
        return QStringLiteral("Factură STORNATĂ — anulată printr-o factură de stornare. Nu se mai modifică.");
    if (stare != QLatin1String("emisa"))
        return {};
    const json::value *st = jr::member(factura, "id_factura_stornata");
    if (st && !st->is_null())
        return QStringLiteral("Factură de STORNARE — emisă și numerotată. Nu se mai modifică.");
    return QStringLiteral("Factură EMISĂ — numerotată. Nu se mai modifică: corecturile se fac prin stornare, din "
                          "lista facturilor.");
}

QString numarFactura(const json::object &factura)
{
    const QString numar = jr::text(factura, "numar");
    if (numar.isEmpty())
        return {};
    // Without a series the joined text starts with a space, which trimmed() removes: " 12" becomes
    // "12".
    return (jr::text(factura, "serie") + QLatin1Char(' ') + numar).trimmed();
}

QString intrebareEmitere(const json::array &serii, const QString &serie)
{
    QString urm;
    // The loop does not stop at a match, so if a series were listed twice the later entry would
    // decide. A series not found, or one without next_nr, gives the general wording instead of a
    // number.
    for (const json::object &s : jr::objects(serii)) {
        if (jr::text(s, "serie") == serie)
            urm = jr::text(s, "next_nr");
    }
    const QString numar = urm.isEmpty() ? QStringLiteral("următorul număr din seria ") + serie
                                        : QStringLiteral("numărul ") + serie + QLatin1Char(' ') + urm;
    return QStringLiteral("Factura primește ") + numar
           + QStringLiteral(", definitiv. După emitere nu se mai modifică: corecturile se fac prin stornare.");
}

// The 21 stands in only when the text gives no value; a rate that reads as 0 is kept.
double cotaImplicita(const json::object &setari) { return sumaTastata(jr::text(setari, "tva_implicit")).value_or(21); }

QList<IntrareSerie> intrariSerii(const json::array &serii, const QString &curenta)
{
    QList<IntrareSerie> out;
    for (const json::object &s : jr::objects(serii)) {
        const QString serie = jr::text(s, "serie");
        // An inactive series passes only as the current one, so an invoice that already uses it
        // can still show it. The test for an empty curenta stops an inactive entry with no name
        // from matching an invoice that has no series yet.
        if (!jr::isOne(jr::member(s, "activ")) && (serie != curenta || curenta.isEmpty()))
            continue;
        out.append({serie, serie + QStringLiteral(" (urm. ") + jr::text(s, "next_nr") + QLatin1Char(')')});
    }
    return out;
}

QString primaSerieActiva(const json::array &serii)
{
    for (const json::object &s : jr::objects(serii)) {
        if (jr::isOne(jr::member(s, "activ")))
            return jr::text(s, "serie");
    }
    return {};
}

// boost::json keeps keys in the order they are inserted, so the order of these assignments is the
// order of the body. id_factura is left out altogether, not sent as null, when there is no stored
// invoice.
json::object corpFactura(const CorpFactura &c)
{
    json::object o;
    if (c.idFactura)
        o["id_factura"] = *c.idFactura;
    o["id_client"] = c.idClient;
    o["stare"] = jr::toJson(c.stare);
    o["serie"] = jr::toJson(c.serie);
    o["data_factura"] = jr::toJson(c.dataFactura.trimmed());
    o["data_scadenta"] = jr::toJson(c.dataScadenta.trimmed());
    o["observatii"] = jr::toJson(c.observatii.trimmed());
    o["linii"] = c.linii;
    return o;
}

QString mesajSalvata(const json::object &raspuns)
{
    QString m = QStringLiteral("Factură salvată");
    const QString serie = jr::text(raspuns, "serie");
    const QString numar = jr::text(raspuns, "numar");
    // The number is added only when the reply has both parts; otherwise the message is just
    // "Factură salvată."
    if (!serie.isEmpty() && !numar.isEmpty())
        m += QLatin1Char(' ') + serie + QLatin1Char(' ') + numar;
    return m + QLatin1Char('.');
}

QString cuExtensieXml(const QString &path)
{
    // Only a lowered copy is tested, so the name keeps its own letters: "F1.XML" stays, "F1"
    // becomes "F1.xml" and "F1.txt" becomes "F1.txt.xml".
    return path.toLower().endsWith(QLatin1String(".xml")) ? path : path + QStringLiteral(".xml");
}

QString numeXmlSugerat(const json::object &raspuns)
{
    const QString f = jr::text(raspuns, "fisier");
    return f.isEmpty() ? QStringLiteral("efactura.xml") : f;
}

} // namespace Cantina
