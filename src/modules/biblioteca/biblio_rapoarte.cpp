// Report types, request parameters and names of the library reports.
#include "modules/biblioteca/biblio_rapoarte.h"

#include "core/json/json_read.h"
#include "core/text/format_ro.h"

namespace BiblioRapoarte {

namespace {
// Narrow literals carry the Romanian letters as UTF-8 bytes, so they are decoded explicitly before
// they become QString texts.
QString L(const char *s) { return QString::fromUtf8(s); }
} // namespace

// The first entry doubles as the fallback of tipRaport, so reordering the list changes what an
// unknown key resolves to. The `tip` keys are compared literally in the _show functions below; a
// renamed or added key has to be matched there too. Two types, "top_imprumutate" and
// "fond_gestiune", offer no sort order.
const QList<TipRaport> &tipuri()
{
    static const QList<TipRaport> t = {
        {L("fise_catalog"),
         L("Fișe de catalog (A5, 2/A4)"),
         {{L("inventar"), L("Nr. inventar")}, {L("autor"), L("Autor")}, {L("cota"), L("CZU")}}},
        {L("registru_inventar"),
         L("Registru inventar (RMF)"),
         {{L("inventar"), L("Nr. inventar")}, {L("autor"), L("Autor")}, {L("titlu"), L("Titlu")}, {L("cota"), L("CZU")}, {L("data"), L("Data intrării")}}},
        {L("catalog_autor"), L("Catalog alfabetic pe autor"), {{L("autor"), L("Autor")}, {L("titlu"), L("Titlu")}, {L("cota"), L("CZU")}}},
        {L("catalog_domenii"), L("Catalog pe domenii (CZU)"), {{L("cota"), L("CZU")}, {L("autor"), L("Autor")}, {L("titlu"), L("Titlu")}}},
        {L("imprumuturi"),
         L("Împrumuturi / Restanțieri"),
         {{L("scadenta"), L("Scadență")}, {L("cititor"), L("Cititor")}, {L("data"), L("Data împrumutului")}}},
        {L("top_imprumutate"), L("Top împrumutate"), {}},
        {L("necirculate"),
         L("Cărți necirculate"),
         {{L("inventar"), L("Nr. inventar")}, {L("autor"), L("Autor")}, {L("data"), L("Data intrării")}}},
        {L("cititori"), L("Cititori"), {{L("nume"), L("Nume")}, {L("clasa"), L("Clasă")}}},
        {L("fond_gestiune"), L("Fond pe gestiune (valoare)"), {}},
    };
    return t;
}

// The reference points into the static list, so it stays valid after the call. An unknown or empty
// key yields "fise_catalog"; first() relies on the list never being empty.
const TipRaport &tipRaport(const QString &tip)
{
    for (const TipRaport &t : tipuri())
        if (t.tip == tip)
            return t;
    return tipuri().first();
}

// These types take the filters gestiune, locatie and the dela/pana_la range, and share czu and
// tip_material with the _showTitlu types.
bool _showEx(const QString &tip)
{
    return tip == u"fise_catalog" || tip == u"registru_inventar" || tip == u"necirculate";
}
bool _showTitlu(const QString &tip) { return tip == u"catalog_autor" || tip == u"catalog_domenii"; }
bool _showStare(const QString &tip) { return tip == u"imprumuturi"; }
// The groups may overlap: "imprumuturi" is true here and in _showStare, so it gets both the state
// and the dates, while "top_imprumutate" gets the dates alone.
bool _showData(const QString &tip) { return tip == u"imprumuturi" || tip == u"top_imprumutate"; }
bool _showTipClient(const QString &tip) { return tip == u"cititori"; }
// Among the listed types only "fond_gestiune" belongs to no group and gives false.
bool _areFiltre(const QString &tip)
{
    return _showEx(tip) || _showTitlu(tip) || _showStare(tip) || _showData(tip) || _showTipClient(tip);
}
bool _eFise(const QString &tip) { return tip == u"fise_catalog"; }

const QList<Optiune> &tipuriMaterial()
{
    static const QList<Optiune> t = {
        {L("carte"), L("Carte")}, {L("periodic"), L("Periodic")}, {L("multimedia"), L("Multimedia")},
        {L("pdf"), L("PDF")},     {L("ebook"), L("eBook")},       {L("audio"), L("Audio")},
        {L("video"), L("Video")}};
    return t;
}

const QList<Optiune> &stariImprumut()
{
    static const QList<Optiune> t = {
        {L("activ"), L("Active")}, {L("intarziat"), L("Întârziate (restanțieri)")}, {L("returnat"), L("Returnate")}};
    return t;
}

const QList<Optiune> &tipuriCititor()
{
    static const QList<Optiune> t = {{L("elev"), L("Elevi")}, {L("cadru"), L("Cadre")}, {L("extern"), L("Externi")}};
    return t;
}

// Filters left over from a previously chosen type are dropped here. With tip "top_imprumutate",
// czu "37" and dataDe "2024-09-01", the result holds just tip and data_de.
json::object _params(const Alegeri &a)
{
    json::object p;
    // An empty text leaves its key out of the request altogether instead of sending "".
    auto put = [&p](const char *k, const QString &v) {
        if (!v.isEmpty())
            p[k] = jr::toJson(v);
    };
    p["tip"] = jr::toJson(a.tip);
    put("sort", a.sort);
    if (_showEx(a.tip)) {
        // The test is for presence, not for a nonzero value, so a chosen id of 0 would still be
        // sent.
        if (a.gestiune)
            p["gestiune"] = *a.gestiune;
        if (a.locatie)
            p["locatie"] = *a.locatie;
    }
    if (_showEx(a.tip) || _showTitlu(a.tip)) {
        // Trimming comes before the emptiness test in `put`, so a filter made of blanks counts as
        // not set.
        put("czu", a.czu.trimmed());
        put("tip_material", a.tipMaterial);
    }
    if (_showEx(a.tip)) {
        put("dela", a.dela.trimmed());
        put("pana_la", a.panaLa.trimmed());
    }
    if (_showStare(a.tip))
        put("stare", a.stare);
    if (_showData(a.tip)) {
        put("data_de", a.dataDe.trimmed());
        put("data_la", a.dataLa.trimmed());
    }
    if (_showTipClient(a.tip))
        put("tip_client", a.tipClient);
    return p;
}

QString titluPreview(const QString &titluRaport, qsizetype randuri)
{
    QString t = titluRaport + QStringLiteral(" — ")
                + FormatRo::count(randuri, QStringLiteral("înregistrare"), QStringLiteral("înregistrări"));
    // Exactly 100 rows get no suffix, 101 do. This only words the heading; cutting the rows is up
    // to the caller.
    if (randuri > 100)
        t += QStringLiteral(" (preview: primele 100)");
    return t;
}

QString textFise(qsizetype randuri)
{
    return QString::number(randuri)
           + QStringLiteral(" fișe de catalog pregătite (A5, câte 2 pe o coală A4). Apasă „Tipărește fișele (PDF)\" "
                            "pentru previzualizare și tipărire.");
}

// The ISO date makes files of one type sort by day: "registru_inventar" on 5 March 2024 gives
// "registru_inventar_2024-03-05.xlsx".
QString numeExcel(const QString &tip, QDate azi)
{
    return tip + u'_' + azi.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".xlsx");
}

// "Raport.XLSX" comes back unchanged, while "raport.xls" becomes "raport.xls.xlsx", because
// another extension is kept as part of the name.
QString cuExtensieXlsx(const QString &cale)
{
    if (cale.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return cale;
    return cale + QStringLiteral(".xlsx");
}

QString numePdf(const QString &tip, qint64 ms) { return tip + u'_' + QString::number(ms) + QStringLiteral(".pdf"); }

} // namespace BiblioRapoarte
