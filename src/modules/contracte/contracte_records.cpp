#include "modules/contracte/contracte_records.h"

#include "modules/contracte/contracte_json.h"

#include <array>
#include <utility>

namespace Contracte {

namespace {
// An enumeration's members with their wire texts.
template<typename E, size_t N>
std::optional<E> lookup(const std::array<std::pair<E, const char *>, N> &table, const json::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    const QString t = jr::text(v);
    for (const auto &[e, s] : table) {
        if (t == QLatin1String(s))
            return e;
    }
    return std::nullopt;
}
template<typename E, size_t N>
QString textOf(const std::array<std::pair<E, const char *>, N> &table, E e)
{
    for (const auto &[m, s] : table) {
        if (m == e)
            return QString::fromLatin1(s);
    }
    return {};
}

constexpr std::array<std::pair<GradDidactic, const char *>, 5> kGradDidactic{{{GradDidactic::debutant, "debutant"},
                                                                               {GradDidactic::definitiv, "definitiv"},
                                                                               {GradDidactic::gradII, "II"},
                                                                               {GradDidactic::gradI, "I"},
                                                                               {GradDidactic::doctor, "doctor"}}};
constexpr std::array<std::pair<TipDurata, const char *>, 2> kTipDurata{
    {{TipDurata::nedeterminata, "nedeterminata"}, {TipDurata::determinata, "determinata"}}};
constexpr std::array<std::pair<TipNorma, const char *>, 2> kTipNorma{
    {{TipNorma::integrala, "integrala"}, {TipNorma::partiala, "partiala"}}};
constexpr std::array<std::pair<TipInspectie, const char *>, 4> kTipInspectie{{{TipInspectie::curenta1, "curenta_1"},
                                                                               {TipInspectie::curenta2, "curenta_2"},
                                                                               {TipInspectie::speciala, "speciala"},
                                                                               {TipInspectie::specialaGradIDoctor,
                                                                                "speciala_grad_I_doctor"}}};
constexpr std::array<std::pair<GradVizat, const char *>, 3> kGradVizat{
    {{GradVizat::gradII, "II"}, {GradVizat::gradI, "I"}, {GradVizat::doctor, "doctor"}}};

template<typename E, typename F>
std::optional<QString> optText(const std::optional<E> &e, F toApi)
{
    if (!e)
        return std::nullopt;
    return toApi(*e);
}
} // namespace

TipPersoana TipPersoanaX::fromApi(const json::value *v)
{
    if (v && !v->is_null() && jr::text(v).toUpper() == QLatin1String("PF"))
        return TipPersoana::pf;
    return TipPersoana::pj;
}
QString TipPersoanaX::toApi(TipPersoana t) { return t == TipPersoana::pf ? QStringLiteral("PF") : QStringLiteral("PJ"); }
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
    const auto i = size_t(e);
    return QString::fromLatin1(enumName) + u'.' + QString::fromLatin1(i < N ? names[i] : "?");
}
} // namespace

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

QString kindLabel(const QList<DocumentKind> &kinds, const QString &key)
{
    for (const DocumentKind &k : kinds) {
        if (key == QLatin1String(k.key))
            return k.label;
    }
    return key;
}

QString documentKindLabel(const QString &key) { return kindLabel(documentKinds(), key); }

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

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

// --- Client

Client Client::fromJson(const json::object &o)
{
    const JsonIn in(o);
    Client c;
    c.id = in.whole("id");
    c.tipPersoana = TipPersoanaX::fromApi(in.raw("tip_persoana"));
    c.cif = in.text("cif");
    c.codClient = in.text("cod_client");
    c.regCom = in.text("reg_com");
    c.denumire = in.text("denumire", QString());
    c.adresa = in.text("adresa");
    c.localitate = in.text("localitate");
    c.judet = in.text("judet");
    c.tara = in.text("tara");
    c.cnpContact = in.text("cnp_contact");
    c.numeContact = in.text("nume_contact");
    c.telefon = in.text("telefon");
    c.email = in.text("email");
    c.banca = in.text("banca");
    c.iban = in.text("iban");
    c.note = in.text("note");
    c.cnp = in.text("cnp");
    c.dataNastere = in.text("data_nastere");
    c.ciSeria = in.text("ci_seria");
    c.ciNumar = in.text("ci_numar");
    c.ciEmitent = in.text("ci_emitent");
    c.ciDataEliberare = in.text("ci_data_eliberare");
    c.nationalitate = in.text("nationalitate");
    c.strada = in.text("strada");
    c.codPostal = in.text("cod_postal");
    c.functie = in.text("functie");
    c.cor = in.text("cor");
    c.gradDidactic = GradDidacticX::fromApi(in.raw("grad_didactic"));
    c.vechimeInvatamantAni = in.whole("vechime_invatamant_ani");
    c.oreSaptamana = in.decimal("ore_saptamana");
    c.salariuBrut = in.decimal("salariu_brut");
    return c;
}

json::object Client::toJson() const
{
    JsonOut out;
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
    const JsonIn in(o);
    Contract c;
    c.id = in.whole("id");
    c.clientId = in.whole("client_id").value_or(0);
    c.categorieId = in.whole("categorie_id");
    c.numarContract = in.text("numar_contract", QString());
    c.titlu = in.text("titlu", QString());
    c.dataInregistrare = in.text("data_inregistrare");
    c.dataInceput = in.text("data_inceput", QString());
    c.dataSfarsit = in.text("data_sfarsit");
    c.tipPeriodicitate = in.text("tip_periodicitate", QStringLiteral("anual"));
    c.regenerareAutomata = in.flag("regenerare_automata");
    c.lunaRegenerare = in.whole("luna_regenerare");
    c.anRegenerare = in.whole("an_regenerare");
    c.valoareTotala = in.decimal("valoare_totala");
    c.moneda = in.text("moneda", QStringLiteral("RON"));
    c.status = in.text("status", QStringLiteral("draft"));
    c.observatii = in.text("observatii");
    c.aplicaSemnatura = in.flag("aplica_semnatura");
    c.nrRegistruGeneral = in.text("nr_registru_general");
    c.dataInregistrareRegistru = in.text("data_inregistrare_registru");
    c.tipDurata = TipDurataX::fromApi(in.raw("tip_durata"));
    c.tipNorma = TipNormaX::fromApi(in.raw("tip_norma"));
    c.oreSaptamana = in.decimal("ore_saptamana");
    c.salariuBrut = in.decimal("salariu_brut");
    c.sporRural = in.decimal("spor_rural");
    c.sporSuprasolicitare = in.decimal("spor_suprasolicitare");
    c.indemnizatieDirigentieProc = in.decimal("indemnizatie_dirigentie_proc");
    c.normaHrana = in.decimal("norma_hrana");
    c.locMuncaSecundar = in.text("loc_munca_secundar");
    c.concediuZile = in.whole("concediu_zile");
    c.cadruInspectatId = in.whole("cadru_inspectat_id");
    c.tipInspectie = TipInspectieX::fromApi(in.raw("tip_inspectie"));
    c.gradVizat = GradVizatX::fromApi(in.raw("grad_vizat"));
    c.sesiuneExamen = in.text("sesiune_examen");
    c.nrOreInspectie = in.whole("nr_ore_inspectie");
    c.tarifOrar = in.decimal("tarif_orar");
    c.clientDenumire = in.text("client_denumire");
    c.categorieTip = in.text("categorie_tip");
    c.categorieObiect = in.text("categorie_obiect");
    return c;
}

json::object Contract::toJson() const
{
    JsonOut out;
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
    static const std::array<std::pair<const char *, const char *>, 5> labels{{{"draft", "Ciornă"},
                                                                               {"activ", "Activ"},
                                                                               {"expirat", "Expirat"},
                                                                               {"reziliat", "Reziliat"},
                                                                               {"suspendat", "Suspendat"}}};
    for (const auto &[s, l] : labels) {
        if (status == QLatin1String(s))
            return QString::fromUtf8(l);
    }
    return status;
}

// --- CategorieContract, ModulContract, DocumentConex

bool CategorieContract::esteCIM() const { return tip.toLower().startsWith(QLatin1String("individual de munca")); }

bool CategorieContract::esteContractServiciiMetodist() const
{
    if (tip.toLower().startsWith(QLatin1String("civil furnizare servicii")))
        return true;
    return obiect && obiect->toLower().contains(QLatin1String("inspec"));
}

QString CategorieContract::toString() const
{
    if (!obiect)
        return tip;
    return tip + QStringLiteral(" — ") + *obiect;
}

CategorieContract CategorieContract::fromJson(const json::object &o)
{
    const JsonIn in(o);
    CategorieContract c;
    c.id = in.whole("id");
    c.tip = in.text("tip", QString());
    c.obiect = in.text("obiect");
    c.descriere = in.text("descriere");
    c.partajatUnitatiScolare = in.flag("partajat_unitati_scolare");
    // Read so that a wrong kind fails as for a kept key; not kept.
    (void)in.whole("abonat_id");
    (void)in.text("sursa");
    (void)in.text("sursa_denumire");
    return c;
}

json::object CategorieContract::toJson() const
{
    JsonOut out;
    out.id(id).text("tip", tip).text("obiect", obiect).text("descriere", descriere).flag("partajat_unitati_scolare",
                                                                                          partajatUnitatiScolare);
    return out.take();
}

ModulContract ModulContract::fromJson(const json::object &o)
{
    const JsonIn in(o);
    ModulContract m;
    m.id = in.whole("id");
    m.titlu = in.text("titlu", QString());
    m.continut = in.text("continut", QString());
    m.ordine = in.counting("ordine");
    m.categorieId = in.whole("categorie_id");
    return m;
}

json::object ModulContract::toJson() const
{
    JsonOut out;
    out.id(id).text("titlu", titlu).text("continut", continut).whole("ordine", ordine).whole("categorie_id", categorieId);
    return out.take();
}

DocumentConex DocumentConex::fromJson(const json::object &o)
{
    const JsonIn in(o);
    DocumentConex d;
    d.id = in.whole("id");
    d.contractId = in.strictWhole("contract_id");
    d.tipDocument = in.text("tip_document", QString());
    d.titlu = in.text("titlu", QString());
    d.numarDocument = in.text("numar_document");
    d.dataDocument = in.text("data_document");
    d.continut = in.text("continut");
    d.fisierUrl = in.text("fisier_url");
    d.fisierNume = in.text("fisier_nume");
    d.status = in.text("status", QStringLiteral("draft"));
    return d;
}

json::object DocumentConex::toJson() const
{
    JsonOut out;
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
    const JsonIn in(o);
    DocumentMeu d;
    d.id = in.strictWhole("id");
    (void)in.strictWhole("abonat_id");
    (void)in.whole("template_global_id");
    d.templateDenumire = in.text("template_denumire");
    d.tip = in.text("tip", QStringLiteral("alt_document"));
    d.titlu = in.text("titlu", QString());
    d.numarDocument = in.text("numar_document");
    d.dataDocument = in.text("data_document");
    d.fisierNume = in.text("fisier_nume", QString());
    d.fisierDimensiune = in.counting("fisier_dimensiune");
    d.observatii = in.text("observatii");
    d.status = in.text("status", QStringLiteral("draft"));
    (void)in.text("fisier_mime");
    (void)in.text("created_at");
    (void)in.text("updated_at");
    return d;
}

QString DocumentMeu::extensie() const { return extensionOf(fisierNume); }
QString DocumentMeu::dimensiuneFormatata() const { return sizeText(fisierDimensiune); }

// --- Serviciu, TemplateGlobal

Serviciu Serviciu::fromJson(const json::object &o)
{
    const JsonIn in(o);
    Serviciu s;
    s.id = in.whole("id");
    s.denumire = in.text("denumire", QString());
    s.descriere = in.text("descriere");
    s.unitateMasura = in.text("unitate_masura");
    s.pretUnitar = in.decimal("pret_unitar");
    s.moneda = in.text("moneda", QStringLiteral("RON"));
    return s;
}

json::object Serviciu::toJson() const
{
    return JsonOut()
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
    const JsonIn in(o);
    TemplateGlobal t;
    t.id = in.strictWhole("id");
    t.categorie = in.text("categorie", QStringLiteral("alt_document"));
    t.denumire = in.text("denumire", QString());
    t.descriere = in.text("descriere");
    t.sursaOficiala = in.text("sursa_oficiala");
    t.fisierNume = in.text("fisier_nume", QString());
    t.fisierDimensiune = in.counting("fisier_dimensiune");
    t.tags = in.text("tags");
    t.downloads = in.counting("downloads");
    const json::value *clonat = in.raw("deja_clonat");
    t.dejaClonat = clonat && clonat->is_bool() && clonat->get_bool();
    // Read so that a wrong kind fails as for a kept key; not kept.
    (void)in.text("fisier_mime");
    (void)in.text("created_at");
    return t;
}

QString TemplateGlobal::extensie() const { return extensionOf(fisierNume); }

TemplatePersonal TemplatePersonal::fromJson(const json::object &o)
{
    const JsonIn in(o);
    TemplatePersonal t;
    t.id = in.strictWhole("id");
    (void)in.strictWhole("abonat_id");
    (void)in.whole("template_global_id");
    (void)in.whole("partajat_de_abonat_id");
    t.templateGlobalDenumire = in.text("template_global_denumire");
    t.tip = in.text("tip", QStringLiteral("alt_document"));
    t.denumire = in.text("denumire", QString());
    t.descriere = in.text("descriere");
    t.fisierNume = in.text("fisier_nume");
    t.fisierDimensiune = in.counting("fisier_dimensiune");
    // The value's text form, whatever its kind.
    const json::value *sursa = in.raw("sursa");
    t.sursa = sursa && !sursa->is_null() ? jr::text(sursa) : QStringLiteral("propriu");
    t.sursaDenumire = in.text("sursa_denumire");
    t.partajatUnitatiScolare = in.flag("partajat_unitati_scolare");
    (void)in.text("fisier_mime");
    (void)in.text("created_at");
    (void)in.text("updated_at");
    return t;
}

QString TemplatePersonal::extensie() const { return fisierNume ? extensionOf(*fisierNume) : QString(); }

// --- Adresa, ProcesVerbal, Abonat

Adresa Adresa::fromJson(const json::object &o)
{
    const JsonIn in(o);
    Adresa a;
    a.id = in.whole("id");
    a.clientId = in.whole("client_id");
    a.categorieId = in.whole("categorie_id");
    a.numarAdresa = in.text("numar_adresa", QString());
    a.subiect = in.text("subiect", QString());
    a.dataAdresa = in.text("data_adresa", QString());
    a.destinatar = in.text("destinatar");
    a.status = in.text("status", QStringLiteral("draft"));
    a.observatii = in.text("observatii");
    a.aplicaSemnatura = in.flag("aplica_semnatura");
    a.clientDenumire = in.text("client_denumire");
    a.categorieTip = in.text("categorie_tip");
    a.categorieObiect = in.text("categorie_obiect");
    return a;
}

json::object Adresa::toJson() const
{
    JsonOut out;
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
    const JsonIn in(o);
    ProcesVerbal p;
    p.id = in.whole("id");
    p.clientId = in.strictWhole("client_id");
    p.categorieId = in.whole("categorie_id");
    p.contractId = in.whole("contract_id");
    p.numarPv = in.text("numar_pv", QString());
    p.titlu = in.text("titlu", QString());
    p.dataPv = in.text("data_pv", QString());
    p.perioadaReferintaLuna = in.whole("perioada_referinta_luna");
    p.perioadaReferintaAn = in.whole("perioada_referinta_an");
    p.valoareTotala = in.decimal("valoare_totala");
    p.moneda = in.text("moneda", QStringLiteral("RON"));
    p.status = in.text("status", QStringLiteral("draft"));
    p.observatii = in.text("observatii");
    p.aplicaSemnatura = in.flag("aplica_semnatura");
    p.clientDenumire = in.text("client_denumire");
    p.categorieTip = in.text("categorie_tip");
    p.categorieObiect = in.text("categorie_obiect");
    p.contractNumar = in.text("contract_numar");
    p.contractTitlu = in.text("contract_titlu");
    (void)in.whole("abonat_id");
    return p;
}

json::object ProcesVerbal::toJson() const
{
    JsonOut out;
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
    const JsonIn in(o);
    (void)in.strictWhole("id");
    Abonat a;
    a.email = in.text("email", QString());
    a.cif = in.text("cif", QString());
    a.denumire = in.text("denumire", QString());
    a.adresa = in.text("adresa");
    a.cnpContact = in.text("cnp_contact");
    a.numeContact = in.text("nume_contact");
    a.telefonContact = in.text("telefon_contact");
    a.emailContact = in.text("email_contact");
    a.isSuperadmin = in.flag("is_superadmin");
    a.esteUnitateScolara = in.flag("este_unitate_scolara");
    a.directorTitlu = in.text("director_titlu");
    a.directorNume = in.text("director_nume");
    a.secretarSefTitlu = in.text("secretar_sef_titlu");
    a.secretarSefNume = in.text("secretar_sef_nume");
    return a;
}

json::object Abonat::toJson() const
{
    JsonOut out;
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
