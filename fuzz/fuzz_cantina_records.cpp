// Fuzzes the canteen's readers of server records: invoices and their lines,
// payers and their students, collections, the cash register book, menus,
// components and prices, products, series and the supplier settings, with
// the money and date texts read from them. The input is a JSON value; every
// object in it (at the top, in a list, or one level down) is read as each
// kind of record, and every list as each kind of list.
//
// Properties: no reader crashes or trips a sanitizer; every amount shown
// reads "-?digits.two digits"; every map the client would send back (an
// invoice line, an invoice, a collection, a payment, a menu, a price, a
// product, a series, a payer) holds only finite numbers and serializes to
// JSON that parses again.
//
//     build-fuzz/fuzz/fuzz_cantina_records -dict=fuzz/fuzz_cantina_records.dict fuzz/corpus/fuzz_cantina_records
#include "core/json/json_read.h"
#include "fuzz_support.h"
#include "modules/cantina/cantina_casa.h"
#include "modules/cantina/cantina_clienti_model.h"
#include "modules/cantina/cantina_componente_model.h"
#include "modules/cantina/cantina_factura_linii.h"
#include "modules/cantina/cantina_facturi.h"
#include "modules/cantina/cantina_meniu.h"
#include "modules/cantina/cantina_nomenclatoare.h"
#include "modules/cantina/cantina_valori.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace Cantina;

namespace {

// Walks the value to its leaves and stops at the first double that is NaN or infinite. Integers,
// strings, booleans and null fall through to the last return and pass, as do an empty object and
// an empty list. JSON has no way to write NaN or infinity, which is why the tree is checked before
// it becomes text.
bool finite(const json::value &v)
{
    if (v.is_double())
        return std::isfinite(v.get_double());
    if (v.is_object()) {
        for (const auto &kv : v.get_object()) {
            if (!finite(kv.value()))
                return false;
        }
    }
    if (v.is_array()) {
        for (const json::value &e : v.get_array()) {
            if (!finite(e))
                return false;
        }
    }
    return true;
}

// What goes back to the server: finite numbers, JSON that reads again.
void requireSendable(const json::value &v, const char *what)
{
    // Both checks carry the same message, so a failure names the map that broke the rule but not
    // whether its numbers or its JSON did.
    fuzz::require(finite(v), what);
    fuzz::require(jr::parse(QByteArray::fromStdString(json::serialize(v))).has_value(), what);
}

void requireMoney(const QString &text, const char *what)
{
    // "0.00" and "-12.50" pass; "12.5", ".50", "1,234.50" and an empty text do not. Static, so the
    // pattern is built once and not for each amount.
    static const QRegularExpression money(QStringLiteral(R"(^-?\d+\.\d\d$)"));
    fuzz::require(money.match(text).hasMatch(), what);
}

QString textOf(const json::object &o, std::string_view key) { return jr::text(o, key); }

// The object need not be an invoice: keys may be missing or hold another type. Results cast to
// void are computed only so that a crash or a sanitizer report can surface.
void readInvoice(const json::object &o)
{
    (void)titluFactura(o);
    (void)subtitluFactura(o);
    (void)culoareStare(stareFactura(o));
    (void)sePoateStorna(o);
    const double cota = cotaImplicita(o);
    (void)mesajSalvata(o);
    (void)numeXmlSugerat(o);
    (void)cuExtensieXml(textOf(o, "fisier"));
    // The keys are asked for whether or not the object has them, so a missing or wrongly typed
    // amount must also come out in the shape requireMoney accepts.
    for (const char *key :
         {"total", "rest", "incasat", "suma", "pret", "pret_unitar", "valoare_fara_tva", "valoare_tva", "sold_start", "sold"})
        requireMoney(baniServer(o, key), "a server amount shows as no amount");
    for (const char *key : {"data", "data_factura", "data_scadenta", "data_aplicare", "ca_data"}) {
        (void)fmtRo(textOf(o, key));
        (void)dataRo(textOf(o, key));
        (void)dataDin(textOf(o, key));
    }

    Linie linie = Linie::dinServer(o, cota);
    (void)linie.text();
    requireSendable(linie.spreServer(), "an invoice line goes out unreadable");
    // The same object now serves as the picked product, laid over a line already filled from it,
    // so the line is checked both as loaded and after the pick.
    linie.alegeProdus(o);
    requireSendable(linie.spreServer(), "a picked product's line goes out unreadable");

    // if_contains gives a null pointer for a missing key, hence the pointer test before the type
    // test.
    if (const json::value *lines = o.if_contains("linii"); lines && lines->is_array()) {
        LiniiFactura linii;
        linii.setCotaImplicita(cota);
        linii.incarca(lines->get_array());
        const Totaluri t = linii.totaluri();
        (void)t.total();
        // Checked alone first and then again inside the whole invoice, so a fault in the lines is
        // reported under their own message and the later one points to the other fields.
        const json::array sent = linii.spreServer();
        requireSendable(sent, "the invoice lines go out unreadable");
        CorpFactura corp;
        corp.idFactura = idDin(o, "id_factura");
        // Without a readable id the payer becomes 0, and the invoice is still built and checked.
        corp.idClient = idDin(o, "id_client").value_or(0);
        corp.stare = stareFactura(o);
        corp.serie = textOf(o, "serie");
        corp.dataFactura = textOf(o, "data_factura");
        corp.dataScadenta = textOf(o, "data_scadenta");
        corp.observatii = textOf(o, "observatii");
        corp.linii = sent;
        requireSendable(corpFactura(corp), "an invoice goes out unreadable");
    }
}

void readCollection(const json::object &o)
{
    (void)esteNumerar(o);
    (void)etichetaCanal(o);
    (void)documentIncasare(o);
    (void)titluIncasare(o);
    (void)subtitluIncasare(o);
    (void)textStergereIncasare(o);
    (void)mesajIncasareSalvata(o);
    (void)titluFacturaDeIncasat(o);
    (void)subtitluFacturaDeIncasat(o);
    (void)restFacturaDeIncasat(o);
    (void)partialIncasata(o);

    // A collection is tried in both ways the form opens: on a saved record, passed by pointer, and
    // below as a new one, with nullptr, that takes the object as its invoice.
    IncasareForm form = incasareInitiala(&o);
    // An empty result means there is no map to send, so only forms that yield one are checked.
    if (const auto saved = incasareDeSalvat(form, &o))
        requireSendable(*saved, "a collection goes out unreadable");
    IncasareForm fresh = incasareInitiala(nullptr);
    alegeFactura(fresh, o);
    if (const auto saved = incasareDeSalvat(fresh, nullptr))
        requireSendable(*saved, "a collection tied to an invoice goes out unreadable");
    // Runs after the map was made from the linked form; what it leaves in the form is not checked.
    dezleagaFactura(fresh);

    (void)sumarRegistru(o);
    (void)esteIncasareMiscare(o);
    (void)titluMiscare(o);
    (void)subtitluMiscare(o);
    (void)soldMiscare(o);
    if (const auto plata = plataDeSalvat(textOf(o, "descriere"), textOf(o, "suma"), textOf(o, "beneficiar"), textOf(o, "data")))
        requireSendable(*plata, "a payment goes out unreadable");
}

void readMenu(const json::object &o)
{
    (void)meniuTitlu(o);
    (void)meniuSubtitlu(o);
    (void)meniuTotal(o);
    (void)textStergere(etichetaStergere(o));
    (void)numeComponenta(o);
    (void)numeAct(o);
    (void)pretRand(o, true);
    (void)pretRand(o, false);
    // The price readers need some id, so 1 stands in when the object has none.
    const qint64 id = idDin(o, "id_componenta").value_or(1);
    const Cerere pret = pretDeSalvat(id, &o, textOf(o, "pret"), textOf(o, "data_aplicare"));
    if (pret.map)
        requireSendable(*pret.map, "a price goes out unreadable");
    const ComponentaNoua noua = componentaNoua(textOf(o, "denumire"), textOf(o, "um"), textOf(o, "pret"));
    if (noua.componenta)
        requireSendable(*noua.componenta, "a component goes out unreadable");
    // The component and its first price are tested apart, since either may be absent from the
    // result.
    if (noua.pret)
        requireSendable(pretInitial(id, *noua.pret, textOf(o, "data_aplicare")), "a first price goes out unreadable");

    MeniuTastat m;
    m.idMeniu = idDin(o, "id_meniu");
    m.data = textOf(o, "data");
    m.titlu = textOf(o, "titlu");
    m.continut = textOf(o, "continut");
    m.caNr = textOf(o, "ca_nr");
    m.caData = textOf(o, "ca_data");
    if (const json::value *c = o.if_contains("componente"); c && c->is_array()) {
        for (const json::value &e : c->get_array()) {
            // idDin looks an id up by key in an object, so a bare list element is wrapped first: 7
            // becomes {"id": 7}. Elements that give no id are left out of the menu.
            json::object holder;
            holder["id"] = e;
            if (const auto id = idDin(holder, "id"))
                m.componente.append(*id);
        }
    }
    requireSendable(meniuDeSalvat(m), "a menu goes out unreadable");
}

void readProductSeriesPayer(const json::object &o)
{
    (void)facturat(o);
    (void)produsSubtitlu(o);
    // The form is filled from the record and saved against that same record, as an edit with
    // nothing changed.
    const ProdusTastat typed = produsInitial(&o);
    const Rezultat product = produsDeSalvat(&o, typed);
    if (product.map)
        requireSendable(*product.map, "a product goes out unreadable");

    (void)serieActiva(o);
    (void)serieSubtitlu(o);
    const SerieRezultat serie = serieDeSalvat(&o, textOf(o, "serie"), textOf(o, "next_nr"), serieActiva(o));
    if (serie.map)
        requireSendable(*serie.map, "a series goes out unreadable");

    QHash<QString, QString> settings;
    for (const char *key : cheiSetari())
        settings.insert(QString::fromLatin1(key), textOf(o, key));
    requireSendable(setariDeSalvat(settings, textOf(o, "furnizor_banca")), "the settings go out unreadable");
    (void)CantinaValidators::iban(textOf(o, "furnizor_iban"));
    (void)CantinaValidators::esteTrezorerie(textOf(o, "furnizor_iban"));

    const QString tip = tipClient(o);
    (void)numeClient(o);
    (void)clientSubtitlu(o);
    (void)numeElev(o);
    requireSendable(elevDinClient(o), "a payer's student goes out unreadable");
    requireSendable(elevDinCautare(o), "a found student goes out unreadable");
    QHash<QString, QString> texte;
    for (const char *key : cheiClient())
        texte.insert(QString::fromLatin1(key), textOf(o, key));
    // A field whose key is not among cheiClient() gets a null QString here, as QHash::value
    // returns a default for a missing key.
    for (const CampClient &camp : campuriClient())
        (void)mesajCamp(camp, texte.value(QString::fromLatin1(camp.key)));
    json::array elevi;
    if (const json::value *e = o.if_contains("elevi"); e && e->is_array()) {
        for (const json::value &elev : e->get_array()) {
            // get_object needs an object, so list elements of other types are skipped.
            if (elev.is_object())
                elevi.push_back(elevDinClient(elev.get_object()));
        }
    }
    requireSendable(clientDeSalvat(tip, &o, texte, elevi), "a payer goes out unreadable");
}

void readObject(const json::object &o)
{
    readInvoice(o);
    readCollection(o);
    readMenu(o);
    readProductSeriesPayer(o);
}

void readList(const json::array &rows)
{
    (void)intrariSerii(rows, QStringLiteral("CANT"));
    (void)primaSerieActiva(rows);
    // Only this filter gets a list cleaned of non-objects; the models below are given the raw
    // rows, whatever they hold.
    QList<json::object> objects;
    for (const json::value &row : rows) {
        if (row.is_object())
            objects.append(row.get_object());
    }
    (void)filtreazaClienti(objects, QStringLiteral("ion"));
    CantinaCasaModel casa;
    casa.setIncasari(rows);
    casa.setMiscari(rows);
    CantinaClientiModel clienti;
    clienti.setRows(rows);
    CantinaComponenteModel componente;
    componente.setComponente(rows);
    // Each row is toggled before the total is taken, and the row count is read again on every
    // turn.
    for (int r = 0; r < componente.rowCount(); ++r)
        componente.comuta(r);
    (void)componente.total();
    for (int r = 0; r < casa.rowCount(); ++r)
        (void)casa.data(casa.index(r), CantinaCasaModel::SubtitleRole);
    LiniiFactura linii;
    // Unlike in readInvoice, no default rate is set first, so the lines load with the one
    // LiniiFactura starts with.
    linii.incarca(rows);
    requireSendable(linii.spreServer(), "the invoice lines go out unreadable");
}

// The depth bounds the walk. In {"a": [{"b": {}}]} the top object is at 0, the list at 1 and its
// object at 2; the object under "b" is not visited, because members are followed only from depth
// 0. Lists are followed from depths 0 and 1, so a list at depth 2 is still read as a list but its
// elements are not walked.
void readValue(const json::value &v, int depth)
{
    if (v.is_object()) {
        readObject(v.get_object());
        if (depth == 0) {
            for (const auto &kv : v.get_object())
                readValue(kv.value(), depth + 1);
        }
    } else if (v.is_array()) {
        readList(v.get_array());
        if (depth < 2) {
            for (const json::value &e : v.get_array())
                readValue(e, depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Static, so one application object outlives every input; libFuzzer calls this function once,
    // before the first of them.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Bytes that do not parse as JSON are passed over without reading any record.
    if (const std::optional<json::value> v = jr::parse(fuzz::bytes(data, size)))
        readValue(*v, 0);
    // Zero lets libFuzzer keep the input in its corpus if it reached new code, even when it did
    // not parse.
    return 0;
}
