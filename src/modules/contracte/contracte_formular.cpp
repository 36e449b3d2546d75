/*
 * Fills the contract form from a stored record, applies the user's choices and turns the form back
 * into a record to save. din() copies the record into texts keyed by field name and into typed
 * fields; alegeCategorie() and alegeClient() change that state, and contract() reads it again.
 * Numbers stay as typed text until contract() parses them, so wrong input shows up there as a
 * message per field and no record comes out. The free functions at the end label clients and match
 * list entries against a search query.
 */
#include "modules/contracte/contracte_formular.h"

#include "modules/contracte/contracte_texte.h"

namespace Contracte {

namespace {
const QString kNumar = QStringLiteral("numar_contract");
const QString kTitlu = QStringLiteral("titlu");
const QString kValoare = QStringLiteral("valoare_totala");
const QString kObservatii = QStringLiteral("observatii");

QString dec(const OptReal &v) { return v ? zecimalText(*v) : QString(); }
QString whole(const OptInt &v) { return v ? QString::number(*v) : QString(); }

// Text that is missing, or is no real date such as "2024-02-30", gives none, so each caller picks
// its own fallback.
std::optional<QDate> iso(const OptText &t)
{
    if (!t)
        return std::nullopt;
    const QDate d = QDate::fromString(t->trimmed(), Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

OptText blankNone(const QString &t)
{
    const QString v = t.trimmed();
    return v.isEmpty() ? OptText() : OptText(v);
}

OptText isoText(const std::optional<QDate> &d) { return d ? OptText(d->toString(Qt::ISODate)) : OptText(); }
} // namespace

const QStringList &ContractFormular::cheiCIM()
{
    // Built once at the first call and kept for the program's life, which is why a reference can
    // be returned. The same literals are spelled out in din() and contract(), so a key renamed
    // here must change there too.
    static const QStringList keys{"nr_registru_general", "ore_saptamana",        "salariu_brut",
                                  "spor_rural",          "spor_suprasolicitare", "indemnizatie_dirigentie_proc",
                                  "norma_hrana",         "concediu_zile",        "loc_munca_secundar"};
    return keys;
}

const QStringList &ContractFormular::cheiInspectie()
{
    static const QStringList keys{"sesiune_examen", "nr_ore_inspectie", "tarif_orar"};
    return keys;
}

ContractFormular ContractFormular::din(const std::optional<Contract> &c, const QList<Client> &clienti,
                                       const QList<CategorieContract> &categorii, const QDate &azi)
{
    ContractFormular f;
    f.inregistrare = azi;
    f.inceput = azi;
    f.editat = c;
    // A new form keeps the struct's defaults and today's dates. No text needs setting, since
    // text() gives an empty string for a key not in the map.
    if (!c)
        return f;
    f.setText(kNumar, c->numarContract);
    f.setText(kTitlu, c->titlu);
    f.setText(kObservatii, c->observatii.value_or(QString()));
    f.setText(kValoare, dec(c->valoareTotala));
    f.periodicitate = c->tipPeriodicitate;
    f.regenerare = c->regenerareAutomata;
    f.moneda = c->moneda;
    f.status = c->status;
    f.inregistrare = iso(c->dataInregistrare).value_or(azi);
    f.inceput = iso(c->dataInceput).value_or(azi);
    f.sfarsit = iso(c->dataSfarsit);
    f.dataRegistru = iso(c->dataInregistrareRegistru);
    // An id found in none of the loaded lists leaves the field unset. For the category, contract()
    // recognises that case by comparing with editat and keeps the stored id.
    f.client = firstById(clienti, OptInt(c->clientId));
    f.categorie = firstById(categorii, c->categorieId);
    f.cadru = firstById(clienti, c->cadruInspectatId);
    f.durata = c->tipDurata;
    f.norma = c->tipNorma;
    f.tipInspectie = c->tipInspectie;
    f.gradVizat = c->gradVizat;
    f.setText(QStringLiteral("nr_registru_general"), c->nrRegistruGeneral.value_or(QString()));
    f.setText(QStringLiteral("ore_saptamana"), dec(c->oreSaptamana));
    f.setText(QStringLiteral("salariu_brut"), dec(c->salariuBrut));
    f.setText(QStringLiteral("spor_rural"), dec(c->sporRural));
    f.setText(QStringLiteral("spor_suprasolicitare"), dec(c->sporSuprasolicitare));
    f.setText(QStringLiteral("indemnizatie_dirigentie_proc"), dec(c->indemnizatieDirigentieProc));
    f.setText(QStringLiteral("norma_hrana"), dec(c->normaHrana));
    f.setText(QStringLiteral("concediu_zile"), whole(c->concediuZile));
    f.setText(QStringLiteral("loc_munca_secundar"), c->locMuncaSecundar.value_or(QString()));
    f.setText(QStringLiteral("sesiune_examen"), c->sesiuneExamen.value_or(QString()));
    f.setText(QStringLiteral("nr_ore_inspectie"), whole(c->nrOreInspectie));
    f.setText(QStringLiteral("tarif_orar"), dec(c->tarifOrar));
    return f;
}

// Takes none as well, for a cleared category. The flag tells that choice apart from a stored
// category missing from the lists; setting categorie to none directly would make contract() keep
// the old one.
void ContractFormular::alegeCategorie(std::optional<CategorieContract> c)
{
    categorie = std::move(c);
    categorieSchimbata = true;
}

// Fills only fields that are empty, so nothing typed or stored is overwritten. Picking a second
// client therefore leaves the values the first one filled in.
void ContractFormular::alegeClient(const Client &c)
{
    client = c;
    if (c.tipPersoana != TipPersoana::pf)
        return;
    if (c.oreSaptamana && text(QStringLiteral("ore_saptamana")).isEmpty())
        setText(QStringLiteral("ore_saptamana"), zecimalText(*c.oreSaptamana));
    if (c.salariuBrut && text(QStringLiteral("salariu_brut")).isEmpty())
        setText(QStringLiteral("salariu_brut"), zecimalText(*c.salariuBrut));
    const QString functie = c.functie.value_or(QString());
    if (text(kTitlu).isEmpty() && !functie.isEmpty())
        setText(kTitlu, functie + QStringLiteral(" – ") + c.denumire);
}

ContractFormular::Salvare ContractFormular::contract() const
{
    Salvare out;
    auto required = [&](const QString &key) {
        if (text(key).trimmed().isEmpty())
            out.erori.insert(key, QStringLiteral("Obligatoriu"));
    };
    required(kNumar);
    required(kTitlu);
    // Has two results: the value, and an entry in out.erori when the text does not parse. Empty
    // text is no error, just an absent value. The calls must come before out.erori is checked near
    // the end.
    auto decimal = [&](const QString &key) -> OptReal {
        const QString t = text(key).trimmed();
        if (t.isEmpty())
            return std::nullopt;
        const auto v = citesteZecimal(t);
        if (!v)
            out.erori.insert(key, QStringLiteral("Număr invalid (ex: 1500.50)"));
        return v;
    };
    auto wholeOf = [&](const QString &key) -> OptInt {
        const QString t = text(key).trimmed();
        if (t.isEmpty())
            return std::nullopt;
        // toLongLong takes the whole text or fails: "21" gives 21, while "21.5" puts an error
        // under the field.
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            out.erori.insert(key, QStringLiteral("Număr întreg invalid"));
        return ok ? OptInt(n) : OptInt();
    };
    Contract c;
    if (editat) {
        // What the form has no control for stays as stored (duplication and the preview wrote it).
        c = *editat;
    } else {
        c.lunaRegenerare.reset();
        c.anRegenerare.reset();
        c.aplicaSemnatura = false;
    }
    c.id = editat ? editat->id : OptInt();
    c.clientId = client && client->id ? *client->id : 0;
    c.numarContract = text(kNumar).trimmed();
    c.titlu = text(kTitlu).trimmed();
    c.dataInregistrare = inregistrare.toString(Qt::ISODate);
    c.dataInceput = inceput.toString(Qt::ISODate);
    c.dataSfarsit = isoText(sfarsit);
    c.tipPeriodicitate = periodicitate;
    c.regenerareAutomata = regenerare;
    c.valoareTotala = decimal(kValoare);
    c.moneda = moneda;
    c.status = status;
    c.observatii = blankNone(text(kObservatii));
    // A stored category the lists do not hold stays, with its sections' values, until the user changes it.
    const bool keepStored = editat && !categorie && !categorieSchimbata && editat->categorieId;
    // With the category unset both section tests are false, so running this block for a kept
    // category would clear its id and wipe the stored section values.
    if (!keepStored) {
        c.categorieId = categorie ? categorie->id : OptInt();
        // A hidden section clears its values in the record, even ones stored earlier, and its text
        // is not parsed: "abc" left in salariu_brut blocks the save only while the CIM section
        // applies.
        const bool cim = sectiuneCIM();
        c.nrRegistruGeneral = cim ? blankNone(text(QStringLiteral("nr_registru_general"))) : OptText();
        c.dataInregistrareRegistru = cim ? isoText(dataRegistru) : OptText();
        c.tipDurata = cim ? durata : std::nullopt;
        c.tipNorma = cim ? norma : std::nullopt;
        c.oreSaptamana = cim ? decimal(QStringLiteral("ore_saptamana")) : OptReal();
        c.salariuBrut = cim ? decimal(QStringLiteral("salariu_brut")) : OptReal();
        c.sporRural = cim ? decimal(QStringLiteral("spor_rural")) : OptReal();
        c.sporSuprasolicitare = cim ? decimal(QStringLiteral("spor_suprasolicitare")) : OptReal();
        c.indemnizatieDirigentieProc = cim ? decimal(QStringLiteral("indemnizatie_dirigentie_proc")) : OptReal();
        c.normaHrana = cim ? decimal(QStringLiteral("norma_hrana")) : OptReal();
        c.locMuncaSecundar = cim ? blankNone(text(QStringLiteral("loc_munca_secundar"))) : OptText();
        c.concediuZile = cim ? wholeOf(QStringLiteral("concediu_zile")) : OptInt();
        const bool insp = sectiuneInspectie();
        c.cadruInspectatId = insp && cadru ? cadru->id : OptInt();
        c.tipInspectie = insp ? tipInspectie : std::nullopt;
        c.gradVizat = insp ? gradVizat : std::nullopt;
        c.sesiuneExamen = insp ? blankNone(text(QStringLiteral("sesiune_examen"))) : OptText();
        c.nrOreInspectie = insp ? wholeOf(QStringLiteral("nr_ore_inspectie")) : OptInt();
        c.tarifOrar = insp ? decimal(QStringLiteral("tarif_orar")) : OptReal();
    }
    // Field errors return first, gathered in one pass; the message about the client comes only
    // when no field has an error.
    if (!out.erori.isEmpty())
        return out;
    if (!client) {
        out.mesaj = QStringLiteral("Selectați un client");
        return out;
    }
    out.contract = c;
    return out;
}

QList<Client> clientiPF(const QList<Client> &clienti)
{
    QList<Client> out;
    for (const Client &c : clienti) {
        if (c.tipPersoana == TipPersoana::pf && c.cnp && !c.cnp->isEmpty())
            out.append(c);
    }
    return out;
}

QString textClient(const Client &c)
{
    const QString cif = c.cif.value_or(QString());
    return cif.isEmpty() ? c.denumire : c.denumire + QStringLiteral(" (") + cif + u')';
}

// Unlike in textClient(), the brackets stay when the number is missing, with a dash in its place:
// "Nume (CNP —)".
QString textCadru(const Client &c)
{
    const QString cnp = c.cnp.value_or(QString());
    return c.denumire + QStringLiteral(" (CNP ") + (cnp.isEmpty() ? QStringLiteral("—") : cnp) + u')';
}

// An empty query matches every client. A missing cif or locality reads as empty text, which no
// other query can match.
bool clientPotrivit(const Client &c, const QString &query)
{
    const QString q = query.toLower();
    return q.isEmpty() || c.denumire.toLower().contains(q) || c.cif.value_or(QString()).toLower().contains(q)
           || c.localitate.value_or(QString()).toLower().contains(q);
}

bool categoriePotrivita(const CategorieContract &c, const QString &query)
{
    const QString q = query.toLower();
    return q.isEmpty() || c.tip.toLower().contains(q) || c.obiect.value_or(QString()).toLower().contains(q);
}

// The CNP is compared with the query as typed, since a CNP is made of digits and has no letter
// case.
bool cadruPotrivit(const Client &c, const QString &query)
{
    const QString q = query.toLower();
    return q.isEmpty() || c.denumire.toLower().contains(q) || c.cnp.value_or(QString()).contains(query);
}

} // namespace Contracte
