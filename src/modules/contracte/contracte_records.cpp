/*
 * Turns the contracts module's back-end JSON into typed records, turns the editable records back
 * into JSON, and gives their codes Romanian display texts. A fromJson starts from an empty record
 * and reads key by key through the jr helpers, keeping an absent value absent or putting a fixed
 * default in its place. The matching toJson chains the fields onto a jw::Out and takes the
 * finished object. Coded values go both ways through one table per enumeration, so a text that was
 * read is written back unchanged. The functions share no changing state, only constant tables and
 * lists.
 */
#include "modules/contracte/contracte_records.h"

#include "core/json/json_fields.h"
#include "core/json/json_write.h"

#include <array>
#include <utility>

namespace Contracte {

namespace {
// An enumeration's members with their wire texts.
template<typename E, size_t N>
std::optional<E> lookup(const std::array<std::pair<E, const char *>, N> &table, const json::value *v)
{
    // An absent key arrives as a null pointer and a JSON null as a value. Both mean "not given",
    // and the pointer has to be tested first.
    if (!v || v->is_null())
        return std::nullopt;
    // The match is exact, case included. A text the table doesn't know also gives no value, so it
    // can't be told from an absent key later, and a record written back no longer carries it.
    const QString t = jr::text(v);
    for (const auto &[e, s] : table) {
        if (t == QLatin1String(s))
            return e;
    }
    return std::nullopt;
}
// The way back from `lookup`, over the same table. A member without a row gives a null QString, so
// a new enumeration member needs its row here both to be read and to be written.
template<typename E, size_t N>
QString textOf(const std::array<std::pair<E, const char *>, N> &table, E e)
{
    for (const auto &[m, s] : table) {
        if (m == e)
            return QString::fromLatin1(s);
    }
    return {};
}

// The wire texts differ from the member names: gradII travels as "II". The size is written by
// hand: one too small doesn't compile, while one too large pads the table with rows holding a null
// text, which an empty string from the server would match.
constexpr std::array<std::pair<GradDidactic, const char *>, 5> kGradDidactic{{{GradDidactic::debutant, "debutant"},
                                                                              {GradDidactic::definitiv, "definitiv"},
                                                                              {GradDidactic::gradII, "II"},
                                                                              {GradDidactic::gradI, "I"},
                                                                              {GradDidactic::doctor, "doctor"}}};
constexpr std::array<std::pair<TipDurata, const char *>, 2> kTipDurata{
    {{TipDurata::nedeterminata, "nedeterminata"}, {TipDurata::determinata, "determinata"}}};
constexpr std::array<std::pair<TipNorma, const char *>, 2> kTipNorma{
    {{TipNorma::integrala, "integrala"}, {TipNorma::partiala, "partiala"}}};
// The underscores belong to the wire form only; toString shows the same member as "curenta1", so
// its result can't be sent in place of toApi's.
constexpr std::array<std::pair<TipInspectie, const char *>, 4> kTipInspectie{
    {{TipInspectie::curenta1, "curenta_1"},
     {TipInspectie::curenta2, "curenta_2"},
     {TipInspectie::speciala, "speciala"},
     {TipInspectie::specialaGradIDoctor, "speciala_grad_I_doctor"}}};
// Three of the texts of kGradDidactic under a separate type. "debutant" and "definitiv" are valid
// there but read as no value here.
constexpr std::array<std::pair<GradVizat, const char *>, 3> kGradVizat{
    {{GradVizat::gradII, "II"}, {GradVizat::gradI, "I"}, {GradVizat::doctor, "doctor"}}};

// Keeps a missing enumeration value missing on the way out. Calling `toApi` without the test would
// need a member to convert, and there is none.
template<typename E, typename F>
std::optional<QString> optText(const std::optional<E> &e, F toApi)
{
    if (!e)
        return std::nullopt;
    return toApi(*e);
}
} // namespace

// The one enumeration here that has no "unknown" state: whatever isn't PF in any case, an absent
// key or a null included, becomes pj. "pf" gives pf, "PJ" and "altceva" give pj. Such a record is
// then written back with an explicit "PJ".
TipPersoana TipPersoanaX::fromApi(const json::value *v)
{
    if (v && !v->is_null() && jr::text(v).toUpper() == QLatin1String("PF"))
        return TipPersoana::pf;
    return TipPersoana::pj;
}
QString TipPersoanaX::toApi(TipPersoana t)
{
    return t == TipPersoana::pf ? QStringLiteral("PF") : QStringLiteral("PJ");
}
// These pairs only bind an enumeration to its table. Unlike TipPersoana, case counts: "II" reads
// as gradII, "ii" as no value.
std::optional<GradDidactic> GradDidacticX::fromApi(const json::value *v) { return lookup(kGradDidactic, v); }
QString GradDidacticX::toApi(GradDidactic g) { return textOf(kGradDidactic, g); }
std::optional<TipDurata> TipDurataX::fromApi(const json::value *v) { return lookup(kTipDurata, v); }
QString TipDurataX::toApi(TipDurata t) { return textOf(kTipDurata, t); }
std::optional<TipNorma> TipNormaX::fromApi(const json::value *v) { return lookup(kTipNorma, v); }
QString TipNormaX::toApi(TipNorma t) { return textOf(kTipNorma, t); }
std::optional<TipInspectie> TipInspectieX::fromApi(const json::value *v) { return lookup(kTipInspectie, v); }
QString TipInspectieX::toApi(TipInspectie t) { return textOf(kTipInspectie, t); }
std::optional<GradVizat> GradVizatX::fromApi(const json::value *v) { return lookup(kGradVizat, v); }
QString GradVizatX::toApi(GradVizat g) { return textOf(kGradVizat, g); }

namespace {
// Member names in declaration order, for the text forms.
template<typename E, size_t N>
QString nameOf(const char *enumName, const std::array<const char *, N> &names, E e)
{
    // The member's numeric value is the index, so `names` must follow the declaration order and
    // the enumeration must count from 0. A member of value 3 in GradDidactic takes names[3] and
    // gives "GradDidactic.gradI". A value past the end shows as "?", and so does a negative one,
    // which becomes a huge size_t.
    const auto i = size_t(e);
    return QString::fromLatin1(enumName) + u'.' + QString::fromLatin1(i < N ? names[i] : "?");
}
} // namespace

// std::array deduces its element type and length from the literals, so a name added to the list
// needs no count changed.
QString toString(TipPersoana v) { return nameOf("TipPersoana", std::array{"pf", "pj"}, v); }
QString toString(GradDidactic v)
{
    return nameOf("GradDidactic", std::array{"debutant", "definitiv", "gradII", "gradI", "doctor"}, v);
}
QString toString(TipDurata v) { return nameOf("TipDurata", std::array{"nedeterminata", "determinata"}, v); }
QString toString(TipNorma v) { return nameOf("TipNorma", std::array{"integrala", "partiala"}, v); }
QString toString(TipInspectie v)
{
    return nameOf("TipInspectie", std::array{"curenta1", "curenta2", "speciala", "specialaGradIDoctor"}, v);
}
QString toString(GradVizat v) { return nameOf("GradVizat", std::array{"gradII", "gradI", "doctor"}, v); }

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference. "alt_document" has to stay in it: DocumentMeu and TemplateGlobal fall back to that
// key when the server names no kind.
const QList<DocumentKind> &documentKinds()
{
    static const QList<DocumentKind> kinds{
        {"contract", QStringLiteral("Contract")},
        {"adeverinta", QStringLiteral("Adeverință")},
        {"cerere", QStringLiteral("Cerere")},
        {"decizie", QStringLiteral("Decizie")},
        {"proces_verbal", QStringLiteral("Proces-verbal")},
        {"act_aditional", QStringLiteral("Act adițional")},
        {"declaratie", QStringLiteral("Declarație")},
        {"anexa", QStringLiteral("Anexă")},
        {"fisa_post", QStringLiteral("Fișă post")},
        {"conventie", QStringLiteral("Convenție")},
        {"nota_interna", QStringLiteral("Notă internă")},
        {"raport", QStringLiteral("Raport")},
        {"adresa", QStringLiteral("Adresă")},
        {"instiintare", QStringLiteral("Înștiințare")},
        {"borderou", QStringLiteral("Borderou")},
        {"catalog", QStringLiteral("Catalog")},
        {"regulament", QStringLiteral("Regulament")},
        {"alt_document", QStringLiteral("Alt document")},
    };
    return kinds;
}

// Scans in list order, so of two entries with the same key the first one wins. A key not in the
// list comes back unchanged, which lets a kind the server adds later show as its raw key instead
// of a blank.
QString kindLabel(const QList<DocumentKind> &kinds, const QString &key)
{
    for (const DocumentKind &k : kinds) {
        if (key == QLatin1String(k.key))
            return k.label;
    }
    return key;
}

QString documentKindLabel(const QString &key) { return kindLabel(documentKinds(), key); }

// The unit is chosen from the exact byte count and the rounding to one decimal comes after. 1023
// gives "1023 B", 1536 gives "1.5 KB", 1048575 is still below a megabyte and gives "1024.0 KB",
// 1048576 gives "1.0 MB". MB is the largest unit, so 5 GB in binary units reads "5120.0 MB". The
// decimal sign is a point whatever the locale.
QString sizeText(qint64 bytes)
{
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = 1024 * 1024;
    if (bytes < kb)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < mb)
        return QString::number(double(bytes) / double(kb), 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(bytes) / double(mb), 'f', 1) + QStringLiteral(" MB");
}

// Takes what follows the last dot, in lower case and without the dot: "Contract.PDF" gives "pdf",
// "arhiva.tar.gz" gives "gz". A name without a dot gives a null text, one that ends in a dot an
// empty text; isEmpty() holds for both.
QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

// --- Client

Client Client::fromJson(const json::object &o)
{
    Client c;
    c.id = jr::wholeOpt(o, "id");
    // Takes the pointer from if_contains, null when the key is absent, because the enumeration
    // readers decide themselves what a missing value means.
    c.tipPersoana = TipPersoanaX::fromApi(o.if_contains("tip_persoana"));
    c.cif = jr::scalarText(o, "cif");
    c.codClient = jr::scalarText(o, "cod_client");
    c.regCom = jr::scalarText(o, "reg_com");
    // The one text of a client with an empty fallback. The others stay optional, so a field the
    // server left out can still be told from one that is empty.
    c.denumire = jr::scalarText(o, "denumire").value_or(QString());
    c.adresa = jr::scalarText(o, "adresa");
    c.localitate = jr::scalarText(o, "localitate");
    c.judet = jr::scalarText(o, "judet");
    c.tara = jr::scalarText(o, "tara");
    c.cnpContact = jr::scalarText(o, "cnp_contact");
    c.numeContact = jr::scalarText(o, "nume_contact");
    c.telefon = jr::scalarText(o, "telefon");
    c.email = jr::scalarText(o, "email");
    c.banca = jr::scalarText(o, "banca");
    c.iban = jr::scalarText(o, "iban");
    c.note = jr::scalarText(o, "note");
    c.cnp = jr::scalarText(o, "cnp");
    c.dataNastere = jr::scalarText(o, "data_nastere");
    c.ciSeria = jr::scalarText(o, "ci_seria");
    c.ciNumar = jr::scalarText(o, "ci_numar");
    c.ciEmitent = jr::scalarText(o, "ci_emitent");
    c.ciDataEliberare = jr::scalarText(o, "ci_data_eliberare");
    c.nationalitate = jr::scalarText(o, "nationalitate");
    c.strada = jr::scalarText(o, "strada");
    c.codPostal = jr::scalarText(o, "cod_postal");
    c.functie = jr::scalarText(o, "functie");
    c.cor = jr::scalarText(o, "cor");
    c.gradDidactic = GradDidacticX::fromApi(o.if_contains("grad_didactic"));
    c.vechimeInvatamantAni = jr::wholeOpt(o, "vechime_invatamant_ani");
    c.oreSaptamana = jr::numberOpt(o, "ore_saptamana");
    c.salariuBrut = jr::numberOpt(o, "salariu_brut");
    return c;
}

json::object Client::toJson() const
{
    // Writes the same keys that fromJson reads. A field added to the record needs a line in both,
    // or an edited client goes back without it.
    jw::Out out;
    out.id(id)
        .text("tip_persoana", TipPersoanaX::toApi(tipPersoana))
        .text("cif", cif)
        .text("cod_client", codClient)
        .text("reg_com", regCom)
        .text("denumire", denumire)
        .text("adresa", adresa)
        .text("localitate", localitate)
        .text("judet", judet)
        .text("tara", tara)
        .text("cnp_contact", cnpContact)
        .text("nume_contact", numeContact)
        .text("telefon", telefon)
        .text("email", email)
        .text("banca", banca)
        .text("iban", iban)
        .text("note", note)
        .text("cnp", cnp)
        .text("data_nastere", dataNastere)
        .text("ci_seria", ciSeria)
        .text("ci_numar", ciNumar)
        .text("ci_emitent", ciEmitent)
        .text("ci_data_eliberare", ciDataEliberare)
        .text("nationalitate", nationalitate)
        .text("strada", strada)
        .text("cod_postal", codPostal)
        .text("functie", functie)
        .text("cor", cor)
        .text("grad_didactic", optText(gradDidactic, GradDidacticX::toApi))
        .whole("vechime_invatamant_ani", vechimeInvatamantAni)
        .decimal("ore_saptamana", oreSaptamana)
        .decimal("salariu_brut", salariuBrut);
    return out.take();
}

// --- Contract

Contract Contract::fromJson(const json::object &o)
{
    // The numbers, codes and dates that only some kinds of contract use stay optional, so a
    // contract that has no such term isn't given a zero or an empty text.
    Contract c;
    c.id = jr::wholeOpt(o, "id");
    // A missing client becomes 0 here, and toJson passes that 0 on. DocumentConex and ProcesVerbal
    // read their parent's id strictly instead, with no fallback.
    c.clientId = jr::wholeOpt(o, "client_id").value_or(0);
    c.categorieId = jr::wholeOpt(o, "categorie_id");
    c.numarContract = jr::scalarText(o, "numar_contract").value_or(QString());
    c.titlu = jr::scalarText(o, "titlu").value_or(QString());
    c.dataInregistrare = jr::scalarText(o, "data_inregistrare");
    c.dataInceput = jr::scalarText(o, "data_inceput").value_or(QString());
    c.dataSfarsit = jr::scalarText(o, "data_sfarsit");
    // This default, like "RON" and "draft" below, becomes part of the record: toJson writes it as
    // if the server had sent it.
    c.tipPeriodicitate = jr::scalarText(o, "tip_periodicitate").value_or(QStringLiteral("anual"));
    c.regenerareAutomata = jr::trueOrOne(o.if_contains("regenerare_automata"));
    c.lunaRegenerare = jr::wholeOpt(o, "luna_regenerare");
    c.anRegenerare = jr::wholeOpt(o, "an_regenerare");
    c.valoareTotala = jr::numberOpt(o, "valoare_totala");
    c.moneda = jr::scalarText(o, "moneda").value_or(QStringLiteral("RON"));
    // A contract without a status counts as a draft, so statusLabel shows it as "Ciornă".
    c.status = jr::scalarText(o, "status").value_or(QStringLiteral("draft"));
    c.observatii = jr::scalarText(o, "observatii");
    c.aplicaSemnatura = jr::trueOrOne(o.if_contains("aplica_semnatura"));
    c.nrRegistruGeneral = jr::scalarText(o, "nr_registru_general");
    c.dataInregistrareRegistru = jr::scalarText(o, "data_inregistrare_registru");
    c.tipDurata = TipDurataX::fromApi(o.if_contains("tip_durata"));
    c.tipNorma = TipNormaX::fromApi(o.if_contains("tip_norma"));
    c.oreSaptamana = jr::numberOpt(o, "ore_saptamana");
    c.salariuBrut = jr::numberOpt(o, "salariu_brut");
    c.sporRural = jr::numberOpt(o, "spor_rural");
    c.sporSuprasolicitare = jr::numberOpt(o, "spor_suprasolicitare");
    c.indemnizatieDirigentieProc = jr::numberOpt(o, "indemnizatie_dirigentie_proc");
    c.normaHrana = jr::numberOpt(o, "norma_hrana");
    c.locMuncaSecundar = jr::scalarText(o, "loc_munca_secundar");
    c.concediuZile = jr::wholeOpt(o, "concediu_zile");
    c.cadruInspectatId = jr::wholeOpt(o, "cadru_inspectat_id");
    c.tipInspectie = TipInspectieX::fromApi(o.if_contains("tip_inspectie"));
    c.gradVizat = GradVizatX::fromApi(o.if_contains("grad_vizat"));
    c.sesiuneExamen = jr::scalarText(o, "sesiune_examen");
    c.nrOreInspectie = jr::wholeOpt(o, "nr_ore_inspectie");
    c.tarifOrar = jr::numberOpt(o, "tarif_orar");
    // This name and the two category texts below come with the answer for display. toJson leaves
    // them out and sends only client_id and categorie_id, so they are lost when a contract is
    // taken through toJson and fromJson.
    c.clientDenumire = jr::scalarText(o, "client_denumire");
    c.categorieTip = jr::scalarText(o, "categorie_tip");
    c.categorieObiect = jr::scalarText(o, "categorie_obiect");
    return c;
}

json::object Contract::toJson() const
{
    // An update sends the whole record, so each field that must survive a save needs its line
    // here. An enumeration text that fromJson didn't recognise arrives here as no value.
    jw::Out out;
    out.id(id)
        .whole("client_id", clientId)
        .whole("categorie_id", categorieId)
        .text("numar_contract", numarContract)
        .text("titlu", titlu)
        .text("data_inregistrare", dataInregistrare)
        .text("data_inceput", dataInceput)
        .text("data_sfarsit", dataSfarsit)
        .text("tip_periodicitate", tipPeriodicitate)
        .flag("regenerare_automata", regenerareAutomata)
        .whole("luna_regenerare", lunaRegenerare)
        .whole("an_regenerare", anRegenerare)
        .decimal("valoare_totala", valoareTotala)
        .text("moneda", moneda)
        .text("status", status)
        .text("observatii", observatii)
        .flag("aplica_semnatura", aplicaSemnatura)
        .text("nr_registru_general", nrRegistruGeneral)
        .text("data_inregistrare_registru", dataInregistrareRegistru)
        .text("tip_durata", optText(tipDurata, TipDurataX::toApi))
        .text("tip_norma", optText(tipNorma, TipNormaX::toApi))
        .decimal("ore_saptamana", oreSaptamana)
        .decimal("salariu_brut", salariuBrut)
        .decimal("spor_rural", sporRural)
        .decimal("spor_suprasolicitare", sporSuprasolicitare)
        .decimal("indemnizatie_dirigentie_proc", indemnizatieDirigentieProc)
        .decimal("norma_hrana", normaHrana)
        .text("loc_munca_secundar", locMuncaSecundar)
        .whole("concediu_zile", concediuZile)
        .whole("cadru_inspectat_id", cadruInspectatId)
        .text("tip_inspectie", optText(tipInspectie, TipInspectieX::toApi))
        .text("grad_vizat", optText(gradVizat, GradVizatX::toApi))
        .text("sesiune_examen", sesiuneExamen)
        .whole("nr_ore_inspectie", nrOreInspectie)
        .decimal("tarif_orar", tarifOrar);
    return out.take();
}

QString Contract::statusLabel() const
{
    // The keys are plain ASCII and can be compared as Latin-1, but the labels hold letters such as
    // "ă" that take two bytes in UTF-8. fromLatin1 would turn each of those into two wrong
    // characters.
    static const std::array<std::pair<const char *, const char *>, 5> labels{
        {{"draft", "Ciornă"}, {"activ", "Activ"}, {"expirat", "Expirat"}, {"reziliat", "Reziliat"}, {"suspendat", "Suspendat"}}};
    for (const auto &[s, l] : labels) {
        if (status == QLatin1String(s))
            return QString::fromUtf8(l);
    }
    // A status outside the table shows as the server sent it; an empty one shows as nothing.
    return status;
}

// --- CategorieContract, ModulContract, DocumentConex

bool CategorieContract::esteCIM() const { return tip.toLower().startsWith(QLatin1String("individual de munca")); }

// Either the type or the object can decide. The two category tests don't exclude each other: a
// type that begins with "individual de munca" and has an object about an inspection passes both,
// so the order in which a caller asks matters.
bool CategorieContract::esteContractServiciiMetodist() const
{
    if (tip.toLower().startsWith(QLatin1String("civil furnizare servicii")))
        return true;
    // The stem stops before the letter that is written either "t" or "ț", so "Inspectie" and
    // "Inspecție" both match. The first test keeps a missing object from being dereferenced.
    return obiect && obiect->toLower().contains(QLatin1String("inspec"));
}

QString CategorieContract::toString() const
{
    // Only a missing object drops the dash. An object that is present but empty gives the type
    // followed by " — ".
    if (!obiect)
        return tip;
    return tip + QStringLiteral(" — ") + *obiect;
}

CategorieContract CategorieContract::fromJson(const json::object &o)
{
    CategorieContract c;
    c.id = jr::wholeOpt(o, "id");
    c.tip = jr::scalarText(o, "tip").value_or(QString());
    c.obiect = jr::scalarText(o, "obiect");
    c.descriere = jr::scalarText(o, "descriere");
    // A category that goes through toJson keeps this flag, while the owner and source keys read
    // below are checked and then dropped, so they aren't sent back.
    c.partajatUnitatiScolare = jr::trueOrOne(o.if_contains("partajat_unitati_scolare"));
    // Read so that a wrong kind fails as for a kept key; not kept.
    (void)jr::wholeOpt(o, "abonat_id");
    (void)jr::scalarText(o, "sursa");
    (void)jr::scalarText(o, "sursa_denumire");
    return c;
}

json::object CategorieContract::toJson() const
{
    jw::Out out;
    out.id(id).text("tip", tip).text("obiect", obiect).text("descriere", descriere).flag("partajat_unitati_scolare", partajatUnitatiScolare);
    return out.take();
}

ModulContract ModulContract::fromJson(const json::object &o)
{
    ModulContract m;
    m.id = jr::wholeOpt(o, "id");
    m.titlu = jr::scalarText(o, "titlu").value_or(QString());
    m.continut = jr::scalarText(o, "continut").value_or(QString());
    // Modules that come without a position all get 0, so this number doesn't tell them apart.
    m.ordine = jr::wholeOpt(o, "ordine").value_or(0);
    m.categorieId = jr::wholeOpt(o, "categorie_id");
    return m;
}

json::object ModulContract::toJson() const
{
    jw::Out out;
    out.id(id).text("titlu", titlu).text("continut", continut).whole("ordine", ordine).whole("categorie_id", categorieId);
    return out.take();
}

DocumentConex DocumentConex::fromJson(const json::object &o)
{
    DocumentConex d;
    d.id = jr::wholeOpt(o, "id");
    // Read strictly, without a fallback, since a related document has meaning only under its
    // contract. Its own id stays optional.
    d.contractId = jr::wholeStrict(o, "contract_id");
    d.tipDocument = jr::scalarText(o, "tip_document").value_or(QString());
    d.titlu = jr::scalarText(o, "titlu").value_or(QString());
    d.numarDocument = jr::scalarText(o, "numar_document");
    d.dataDocument = jr::scalarText(o, "data_document");
    d.continut = jr::scalarText(o, "continut");
    d.fisierUrl = jr::scalarText(o, "fisier_url");
    d.fisierNume = jr::scalarText(o, "fisier_nume");
    d.status = jr::scalarText(o, "status").value_or(QStringLiteral("draft"));
    return d;
}

json::object DocumentConex::toJson() const
{
    jw::Out out;
    out.id(id)
        .whole("contract_id", contractId)
        .text("tip_document", tipDocument)
        .text("titlu", titlu)
        .text("numar_document", numarDocument)
        .text("data_document", dataDocument)
        .text("continut", continut)
        .text("fisier_url", fisierUrl)
        .text("fisier_nume", fisierNume)
        .text("status", status);
    return out.take();
}

QString DocumentConex::tipLabel() const
{
    // A table of its own, apart from documentKinds, with a different spelling: "proces_verbal"
    // reads "Proces verbal" here and "Proces-verbal" there. A key known only to the other list,
    // such as "raport", comes back unchanged from here.
    static const std::array<std::pair<const char *, const char *>, 5> labels{{{"proces_verbal", "Proces verbal"},
                                                                              {"act_aditional", "Act adițional"},
                                                                              {"declaratie", "Declarație"},
                                                                              {"anexa", "Anexă"},
                                                                              {"alt_document", "Alt document"}}};
    for (const auto &[t, l] : labels) {
        if (tipDocument == QLatin1String(t))
            return QString::fromUtf8(l);
    }
    return tipDocument;
}

// --- DocumentMeu, TemplatePersonal

DocumentMeu DocumentMeu::fromJson(const json::object &o)
{
    DocumentMeu d;
    // The id is strict, unlike that of a contract or client, which may be absent. The owner's id
    // is held to the same strictness below, though it isn't kept.
    d.id = jr::wholeStrict(o, "id");
    (void)jr::wholeStrict(o, "abonat_id");
    (void)jr::wholeOpt(o, "template_global_id");
    d.templateDenumire = jr::scalarText(o, "template_denumire");
    d.tip = jr::scalarText(o, "tip").value_or(QStringLiteral("alt_document"));
    d.titlu = jr::scalarText(o, "titlu").value_or(QString());
    d.numarDocument = jr::scalarText(o, "numar_document");
    d.dataDocument = jr::scalarText(o, "data_document");
    // An empty name makes extensie() empty too, and the missing size on the next line shows as "0
    // B".
    d.fisierNume = jr::scalarText(o, "fisier_nume").value_or(QString());
    d.fisierDimensiune = jr::wholeOpt(o, "fisier_dimensiune").value_or(0);
    d.observatii = jr::scalarText(o, "observatii");
    d.status = jr::scalarText(o, "status").value_or(QStringLiteral("draft"));
    (void)jr::scalarText(o, "fisier_mime");
    (void)jr::scalarText(o, "created_at");
    (void)jr::scalarText(o, "updated_at");
    return d;
}

QString DocumentMeu::extensie() const { return extensionOf(fisierNume); }
QString DocumentMeu::dimensiuneFormatata() const { return sizeText(fisierDimensiune); }

// --- Serviciu, TemplateGlobal

Serviciu Serviciu::fromJson(const json::object &o)
{
    Serviciu s;
    s.id = jr::wholeOpt(o, "id");
    s.denumire = jr::scalarText(o, "denumire").value_or(QString());
    s.descriere = jr::scalarText(o, "descriere");
    s.unitateMasura = jr::scalarText(o, "unitate_masura");
    s.pretUnitar = jr::numberOpt(o, "pret_unitar");
    // The same fallback currency as for contracts and minutes.
    s.moneda = jr::scalarText(o, "moneda").value_or(QStringLiteral("RON"));
    return s;
}

json::object Serviciu::toJson() const
{
    // The whole chain runs on a temporary, which lives until the end of the full expression, so
    // take() still finds it alive.
    return jw::Out()
        .id(id)
        .text("denumire", denumire)
        .text("descriere", descriere)
        .text("unitate_masura", unitateMasura)
        .decimal("pret_unitar", pretUnitar)
        .text("moneda", moneda)
        .take();
}

TemplateGlobal TemplateGlobal::fromJson(const json::object &o)
{
    TemplateGlobal t;
    t.id = jr::wholeStrict(o, "id");
    // Falls back to a key that documentKinds lists, so the template still gets a readable label
    // there.
    t.categorie = jr::scalarText(o, "categorie").value_or(QStringLiteral("alt_document"));
    t.denumire = jr::scalarText(o, "denumire").value_or(QString());
    t.descriere = jr::scalarText(o, "descriere");
    t.sursaOficiala = jr::scalarText(o, "sursa_oficiala");
    t.fisierNume = jr::scalarText(o, "fisier_nume").value_or(QString());
    t.fisierDimensiune = jr::wholeOpt(o, "fisier_dimensiune").value_or(0);
    t.tags = jr::scalarText(o, "tags");
    t.downloads = jr::wholeOpt(o, "downloads").value_or(0);
    const json::value *clonat = o.if_contains("deja_clonat");
    // Only a JSON true counts. A 1, a "true", a null or an absent key gives false and doesn't
    // fail. The kind has to be tested before get_bool, which requires a value that holds a bool.
    t.dejaClonat = clonat && clonat->is_bool() && clonat->get_bool();
    // Read so that a wrong kind fails as for a kept key; not kept.
    (void)jr::scalarText(o, "fisier_mime");
    (void)jr::scalarText(o, "created_at");
    return t;
}

QString TemplateGlobal::extensie() const { return extensionOf(fisierNume); }

TemplatePersonal TemplatePersonal::fromJson(const json::object &o)
{
    TemplatePersonal t;
    t.id = jr::wholeStrict(o, "id");
    (void)jr::wholeStrict(o, "abonat_id");
    (void)jr::wholeOpt(o, "template_global_id");
    (void)jr::wholeOpt(o, "partajat_de_abonat_id");
    t.templateGlobalDenumire = jr::scalarText(o, "template_global_denumire");
    t.tip = jr::scalarText(o, "tip").value_or(QStringLiteral("alt_document"));
    t.denumire = jr::scalarText(o, "denumire").value_or(QString());
    t.descriere = jr::scalarText(o, "descriere");
    // Optional here, while DocumentMeu and TemplateGlobal fall back to an empty name, so a
    // personal template can be told to have no file at all.
    t.fisierNume = jr::scalarText(o, "fisier_nume");
    t.fisierDimensiune = jr::wholeOpt(o, "fisier_dimensiune").value_or(0);
    // The value's text form, whatever its kind.
    const json::value *sursa = o.if_contains("sursa");
    // An absent or null source means "propriu". A number is taken as its text, so 3 becomes "3".
    t.sursa = sursa && !sursa->is_null() ? jr::text(sursa) : QStringLiteral("propriu");
    t.sursaDenumire = jr::scalarText(o, "sursa_denumire");
    t.partajatUnitatiScolare = jr::trueOrOne(o.if_contains("partajat_unitati_scolare"));
    (void)jr::scalarText(o, "fisier_mime");
    (void)jr::scalarText(o, "created_at");
    (void)jr::scalarText(o, "updated_at");
    return t;
}

// The name must be tested first, since dereferencing an empty optional is undefined. Without a
// file the result is a null text, as for a name without a dot.
QString TemplatePersonal::extensie() const { return fisierNume ? extensionOf(*fisierNume) : QString(); }

// --- Adresa, ProcesVerbal, Abonat

Adresa Adresa::fromJson(const json::object &o)
{
    Adresa a;
    a.id = jr::wholeOpt(o, "id");
    // A letter may have no client, so there is no fallback to 0 as in a contract. The recipient is
    // then known only from `destinatar`, which is also kept optional.
    a.clientId = jr::wholeOpt(o, "client_id");
    a.categorieId = jr::wholeOpt(o, "categorie_id");
    a.numarAdresa = jr::scalarText(o, "numar_adresa").value_or(QString());
    a.subiect = jr::scalarText(o, "subiect").value_or(QString());
    // A missing date becomes an empty text, and sorteazaAdrese puts undated letters last.
    a.dataAdresa = jr::scalarText(o, "data_adresa").value_or(QString());
    a.destinatar = jr::scalarText(o, "destinatar");
    a.status = jr::scalarText(o, "status").value_or(QStringLiteral("draft"));
    a.observatii = jr::scalarText(o, "observatii");
    a.aplicaSemnatura = jr::trueOrOne(o.if_contains("aplica_semnatura"));
    a.clientDenumire = jr::scalarText(o, "client_denumire");
    a.categorieTip = jr::scalarText(o, "categorie_tip");
    a.categorieObiect = jr::scalarText(o, "categorie_obiect");
    return a;
}

json::object Adresa::toJson() const
{
    // The client's and category's names that fromJson read aren't sent; the two ids stand for
    // them.
    jw::Out out;
    out.id(id)
        .whole("client_id", clientId)
        .whole("categorie_id", categorieId)
        .text("numar_adresa", numarAdresa)
        .text("subiect", subiect)
        .text("data_adresa", dataAdresa)
        .text("destinatar", destinatar)
        .text("status", status)
        .text("observatii", observatii)
        .flag("aplica_semnatura", aplicaSemnatura);
    return out.take();
}

ProcesVerbal ProcesVerbal::fromJson(const json::object &o)
{
    ProcesVerbal p;
    p.id = jr::wholeOpt(o, "id");
    // Minutes need a client, hence the strict read. The contract they refer to is optional, and so
    // are the month and year of the period.
    p.clientId = jr::wholeStrict(o, "client_id");
    p.categorieId = jr::wholeOpt(o, "categorie_id");
    p.contractId = jr::wholeOpt(o, "contract_id");
    p.numarPv = jr::scalarText(o, "numar_pv").value_or(QString());
    p.titlu = jr::scalarText(o, "titlu").value_or(QString());
    p.dataPv = jr::scalarText(o, "data_pv").value_or(QString());
    p.perioadaReferintaLuna = jr::wholeOpt(o, "perioada_referinta_luna");
    p.perioadaReferintaAn = jr::wholeOpt(o, "perioada_referinta_an");
    p.valoareTotala = jr::numberOpt(o, "valoare_totala");
    p.moneda = jr::scalarText(o, "moneda").value_or(QStringLiteral("RON"));
    p.status = jr::scalarText(o, "status").value_or(QStringLiteral("draft"));
    p.observatii = jr::scalarText(o, "observatii");
    p.aplicaSemnatura = jr::trueOrOne(o.if_contains("aplica_semnatura"));
    p.clientDenumire = jr::scalarText(o, "client_denumire");
    p.categorieTip = jr::scalarText(o, "categorie_tip");
    p.categorieObiect = jr::scalarText(o, "categorie_obiect");
    // The contract's number and title, like the client and category names above, serve display
    // only; toJson sends contract_id in their place.
    p.contractNumar = jr::scalarText(o, "contract_numar");
    p.contractTitlu = jr::scalarText(o, "contract_titlu");
    (void)jr::wholeOpt(o, "abonat_id");
    return p;
}

json::object ProcesVerbal::toJson() const
{
    // Sends the full editable state, status and signature choice included, so a caller that wants
    // to change one field should start from the record as it was read.
    jw::Out out;
    out.id(id)
        .whole("client_id", clientId)
        .whole("categorie_id", categorieId)
        .whole("contract_id", contractId)
        .text("numar_pv", numarPv)
        .text("titlu", titlu)
        .text("data_pv", dataPv)
        .whole("perioada_referinta_luna", perioadaReferintaLuna)
        .whole("perioada_referinta_an", perioadaReferintaAn)
        .decimal("valoare_totala", valoareTotala)
        .text("moneda", moneda)
        .text("status", status)
        .text("observatii", observatii)
        .flag("aplica_semnatura", aplicaSemnatura);
    return out.take();
}

Abonat Abonat::fromJson(const json::object &o)
{
    (void)jr::wholeStrict(o, "id");
    // The subscriber's id has been read strictly by now, though the record has no place for it, so
    // an answer without a proper one isn't taken for a subscriber.
    Abonat a;
    a.email = jr::scalarText(o, "email").value_or(QString());
    a.cif = jr::scalarText(o, "cif").value_or(QString());
    a.denumire = jr::scalarText(o, "denumire").value_or(QString());
    a.adresa = jr::scalarText(o, "adresa");
    a.cnpContact = jr::scalarText(o, "cnp_contact");
    a.numeContact = jr::scalarText(o, "nume_contact");
    a.telefonContact = jr::scalarText(o, "telefon_contact");
    a.emailContact = jr::scalarText(o, "email_contact");
    // The two flags and the director and head secretary fields below are only read; toJson leaves
    // them out.
    a.isSuperadmin = jr::trueOrOne(o.if_contains("is_superadmin"));
    a.esteUnitateScolara = jr::trueOrOne(o.if_contains("este_unitate_scolara"));
    a.directorTitlu = jr::scalarText(o, "director_titlu");
    a.directorNume = jr::scalarText(o, "director_nume");
    a.secretarSefTitlu = jr::scalarText(o, "secretar_sef_titlu");
    a.secretarSefNume = jr::scalarText(o, "secretar_sef_nume");
    return a;
}

json::object Abonat::toJson() const
{
    // Covers just the subscriber's identity and contact fields. The result isn't a full copy of
    // the record and lacks the id that fromJson requires, so it can't serve to store a subscriber
    // and read it back.
    jw::Out out;
    out.text("email", email)
        .text("cif", cif)
        .text("denumire", denumire)
        .text("adresa", adresa)
        .text("cnp_contact", cnpContact)
        .text("nume_contact", numeContact)
        .text("telefon_contact", telefonContact)
        .text("email_contact", emailContact);
    return out.take();
}

} // namespace Contracte
