/*
 * Works out the text for a template's placeholders, and how the result is named and described.
 * mapareClient(), valoriData() and valoriScoalaRezerva() turn records into maps from placeholder
 * name to text; valoriCunoscute() joins date and school values, and imparte() splits a template's
 * placeholders into known ones and ones left to type. Typed values can then pass through rezumat()
 * and observatii() into the remarks. prefillContract() is a separate route that builds one map
 * straight from a contract and its related records. The functions share no state.
 */
#include "modules/contracte/contracte_generare.h"
#include "core/text/safe_file_name.h"

#include "core/net/api_errors.h"
#include "documents/docx/docx_error.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace Contracte::Generare {

namespace {
QString val(const OptText &t) { return t.value_or(QString()); }
bool plin(const OptText &t) { return t && !t->isEmpty(); }
} // namespace

// The kind filter and the text filter must both pass. Optional fields go through val(), so a
// missing one is empty text and cannot match a non-empty query.
QList<Client> clientiListati(const QList<Client> &clienti, const QString &query, std::optional<TipPersoana> tip)
{
    const QString q = query.trimmed().toLower();
    QList<Client> out;
    for (const Client &c : clienti) {
        if (tip && c.tipPersoana != *tip)
            continue;
        if (!q.isEmpty() && !c.denumire.toLower().contains(q) && !val(c.cnp).toLower().contains(q)
            && !val(c.cif).toLower().contains(q) && !val(c.functie).toLower().contains(q))
            continue;
        out.append(c);
    }
    // The sort is stable, so clients of the same kind and name keep the order of the input list.
    // Comparing code units puts uppercase before lowercase, and a name starting with "Ș" after one
    // starting with "Z".
    std::stable_sort(out.begin(), out.end(), [](const Client &a, const Client &b) {
        const bool pfA = a.tipPersoana == TipPersoana::pf, pfB = b.tipPersoana == TipPersoana::pf;
        if (pfA != pfB)
            return pfA;
        return a.denumire < b.denumire; // code units, no collation
    });
    return out;
}

int numarDeTip(const QList<Client> &clienti, TipPersoana tip)
{
    return int(std::count_if(clienti.begin(), clienti.end(), [tip](const Client &c) { return c.tipPersoana == tip; }));
}

QString subtitluClient(const Client &c)
{
    QStringList parts;
    if (c.tipPersoana == TipPersoana::pf && plin(c.cnp))
        parts << QStringLiteral("CNP ") + *c.cnp;
    if (c.tipPersoana == TipPersoana::pj && plin(c.cif))
        parts << QStringLiteral("CIF ") + *c.cif;
    if (plin(c.functie))
        parts << *c.functie;
    if (plin(c.localitate))
        parts << *c.localitate;
    return parts.join(QStringLiteral(" • "));
}

QString textGol(const QString &query)
{
    const QString q = query.trimmed().toLower();
    return q.isEmpty() ? QStringLiteral("Niciun client") : QStringLiteral("Niciun rezultat pentru „%1\"").arg(q);
}

std::optional<QString> dataRo(const QString &stored)
{
    const QString t = stored.trimmed();
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid()) {
        // Tried only when the text does not read as a plain date; the time of day is then dropped.
        // Either way 1 September 2024 comes out as "01.09.2024".
        const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
        if (dt.isValid())
            d = dt.date();
    }
    if (!d.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// 18.0 gives "18" and 18.5 gives "18.50"; 18.004 is not whole and gives "18.00". The size is
// checked before the cast because converting a double outside the range of qint64 is undefined
// behaviour; 1e15 is well inside that range and whole numbers up to it are exact in a double.
QString trimDouble(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'f', 2);
}

// The address line replaces only the street; locality and county are added either way. Street
// "Str. Mare 5", locality "Cluj-Napoca" and county "Cluj" give "Str. Mare 5, Cluj-Napoca, jud.
// Cluj".
QString adresaClient(const Client &c)
{
    QStringList parts;
    if (plin(c.strada))
        parts << *c.strada;
    else if (plin(c.adresa))
        parts << *c.adresa;
    if (plin(c.localitate))
        parts << *c.localitate;
    if (plin(c.judet))
        parts << QStringLiteral("jud. ") + *c.judet;
    return parts.join(QStringLiteral(", "));
}

namespace {
QString cnpOf(const Client &c) { return c.cnp ? *c.cnp : val(c.cnpContact); }

QString gradLabel(const std::optional<GradDidactic> &g)
{
    if (!g)
        return {};
    switch (*g) {
    case GradDidactic::debutant:
        return QStringLiteral("Debutant");
    case GradDidactic::definitiv:
        return QStringLiteral("Definitiv");
    case GradDidactic::gradII:
        return QStringLiteral("Gradul II");
    case GradDidactic::gradI:
        return QStringLiteral("Gradul I");
    case GradDidactic::doctor:
        return QStringLiteral("Doctor");
    }
    return {};
}

QString dataSauText(const OptText &t)
{
    if (!t || t->isEmpty())
        return {};
    return dataRo(*t).value_or(*t);
}
} // namespace

// Puts the same data under several placeholder names, such as "nume_salariat" and "nume_cadru", so
// one map serves templates that name the person differently. Most missing data gives an empty
// value, which imparte() treats like an absent key.
QMap<QString, QString> mapareClient(const Client &c)
{
    QMap<QString, QString> m;
    for (const char *k : {"nume_salariat", "nume_prestator", "nume_cadru", "nume_client", "denumire_client", "nume_destinatar"})
        m.insert(QLatin1String(k), c.denumire);
    for (const char *k : {"cnp", "cnp_salariat", "cnp_cadru", "cnp_declarant"})
        m.insert(QLatin1String(k), cnpOf(c));
    m.insert(QStringLiteral("ci_seria"), val(c.ciSeria));
    m.insert(QStringLiteral("ci_numar"), val(c.ciNumar));
    m.insert(QStringLiteral("ci_emitent"), val(c.ciEmitent));
    m.insert(QStringLiteral("ci_data_eliberare"), dataSauText(c.ciDataEliberare));
    const QString adresa = adresaClient(c);
    for (const char *k : {"adresa_salariat", "adresa_cadru", "adresa_client", "adresa_declarant", "adresa_prestator"})
        m.insert(QLatin1String(k), adresa);
    m.insert(QStringLiteral("localitate_salariat"), val(c.localitate));
    m.insert(QStringLiteral("judet_salariat"), val(c.judet));
    m.insert(QStringLiteral("strada_salariat"), c.strada ? *c.strada : val(c.adresa));
    m.insert(QStringLiteral("cod_postal"), val(c.codPostal));
    m.insert(QStringLiteral("telefon_salariat"), val(c.telefon));
    m.insert(QStringLiteral("email_salariat"), val(c.email));
    m.insert(QStringLiteral("telefon_client"), val(c.telefon));
    m.insert(QStringLiteral("email_client"), val(c.email));
    m.insert(QStringLiteral("functie"), val(c.functie));
    m.insert(QStringLiteral("cor"), val(c.cor));
    m.insert(QStringLiteral("grad_didactic"), gradLabel(c.gradDidactic));
    // An unknown seniority stays empty, never "0" years.
    m.insert(QStringLiteral("vechime_invatamant"), c.vechimeInvatamantAni ? QString::number(*c.vechimeInvatamantAni) : QString());
    // Unknown hours or salary add no key, so they cannot print as zero. Hours drop needless
    // decimals (18 gives "18"), while the salary keeps two (4500 gives "4500.00").
    if (c.oreSaptamana)
        m.insert(QStringLiteral("ore_saptamana"), trimDouble(*c.oreSaptamana));
    if (c.salariuBrut)
        m.insert(QStringLiteral("salariu_brut"), QString::number(*c.salariuBrut, 'f', 2));
    m.insert(QStringLiteral("cif_client"), val(c.cif));
    m.insert(QStringLiteral("reg_com"), val(c.regCom));
    m.insert(QStringLiteral("banca"), val(c.banca));
    m.insert(QStringLiteral("cont_bancar"), val(c.iban));
    return m;
}

QMap<QString, QString> valoriData(const QDate &azi)
{
    return {{QStringLiteral("data_zi"), azi.toString(QStringLiteral("dd"))},
            {QStringLiteral("data_luna"), azi.toString(QStringLiteral("MM"))},
            {QStringLiteral("data_an"), QString::number(azi.year())}};
}

QMap<QString, QString> valoriScoalaRezerva(const Abonat &a)
{
    return {{QStringLiteral("nume_scoala"), a.denumire},
            {QStringLiteral("cif_scoala"), a.cif},
            {QStringLiteral("adresa_scoala"), val(a.adresa)},
            {QStringLiteral("telefon_scoala"), val(a.telefonContact)},
            {QStringLiteral("email_scoala"), val(a.emailContact)},
            {QStringLiteral("director_titlu"), a.directorTitlu.value_or(QStringLiteral("prof."))},
            {QStringLiteral("director_nume"), val(a.directorNume)},
            {QStringLiteral("secretar_sef_titlu"), val(a.secretarSefTitlu)},
            {QStringLiteral("secretar_sef_nume"), val(a.secretarSefNume)},
            {QStringLiteral("minister_uppercase"), QStringLiteral("MINISTERUL EDUCAȚIEI")}};
}

QMap<QString, QString> valoriCunoscute(const QDate &azi, const std::optional<QMap<QString, QString>> &scoala)
{
    QMap<QString, QString> m = valoriData(azi);
    // Inserting a map overwrites equal keys, so the school's map must come second: a data_an in it
    // would replace the one taken from azi. An empty school value overwrites too.
    if (scoala)
        m.insert(*scoala);
    return m;
}

// Each placeholder lands in exactly one of the two lists. value() gives empty text for an absent
// key, so a missing and an empty value both mean the field is left to type; blanks alone count as
// known. With "cnp" known and "cor" not, automate holds the first and deCompletat the second.
Impartire imparte(const QStringList &placeholdere, const QMap<QString, QString> &cunoscute)
{
    Impartire out;
    for (const QString &p : placeholdere) {
        const QString v = cunoscute.value(p);
        if (!v.isEmpty())
            out.automate.append({p, v});
        else
            out.deCompletat.append(p);
    }
    return out;
}

QStringList campuriGoale(const QStringList &names, const QMap<QString, QString> &valori)
{
    QStringList out;
    for (const QString &n : names)
        if (valori.value(n).trimmed().isEmpty())
            out << prettyLabel(n);
    return out;
}

QString prettyLabel(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    // The check is needed because s[0] is out of range on an empty string. Only the first letter
    // changes: "cnp_salariat" gives "Cnp salariat".
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

QString scurt60(const QString &value) { return value.size() > 60 ? value.left(60) + QStringLiteral("...") : value; }

QString rezumat(const QStringList &deCompletat, const QMap<QString, QString> &tastate)
{
    QStringList items;
    for (const QString &p : deCompletat) {
        // The prefix "cnp" covers names such as cnp_salariat, and "ci_" covers ci_seria and
        // ci_numar; its underscore lets cif_client through. A new placeholder for an identity
        // number must match one of these tests, or its value is written to the remarks.
        const QString v = tastate.value(p).trimmed();
        // Identity numbers would become searchable in the remarks.
        if (v.isEmpty() || p == QLatin1String("nr_inregistrare") || p.startsWith(QLatin1String("cnp"))
            || p.startsWith(QLatin1String("ci_")))
            continue;
        items << prettyLabel(p) + QStringLiteral(": ") + v;
    }
    return items.join(QStringLiteral(" • "));
}

// Typed "urgent" with the summary "Functie: profesor" gives "urgent — [Date: Functie: profesor]";
// both empty give empty text. Inside this function the parameter rezumat hides the function of
// that name.
QString observatii(const QString &tastate, const QString &rezumat)
{
    QStringList parts;
    if (!tastate.trimmed().isEmpty())
        parts << tastate.trimmed();
    if (!rezumat.isEmpty())
        parts << QStringLiteral("[Date: ") + rezumat + QLatin1Char(']');
    return parts.join(QStringLiteral(" — "));
}

QString curatNume(const QString &text) { return SafeFileName::part(text, u"_- "); }

QString numeFisier(const QString &denumire) { return curatNume(denumire) + QStringLiteral(".docx"); }

QString numeFisierContract(const QString &denumire, const QString &numarContract)
{
    // The number is cleaned too: "12/2024" must not read as a folder.
    return curatNume(denumire) + QLatin1Char('_') + curatNume(numarContract) + QStringLiteral(".docx");
}

QMap<QString, QString> prefillContract(const Contract &c, const std::optional<Client> &client,
                                       const std::optional<Client> &cadru, const std::optional<Abonat> &scoala, const QDate &azi)
{
    QMap<QString, QString> m;
    // put() never replaces a key, so where two sources offer the same name the earlier call wins.
    // An empty value takes the key too and shuts out later ones.
    auto put = [&m](const QString &k, const QString &v) {
        if (!m.contains(k))
            m.insert(k, v);
    };
    put(QStringLiteral("nr_contract"), c.numarContract);
    const QString dataC = c.dataInregistrare ? *c.dataInregistrare : c.dataInceput;
    // Uses the registration date when there is one, else the start date. Text that does not read
    // as a date becomes today, whereas data_inceput keeps unreadable text as stored and stays
    // empty when there is none.
    put(QStringLiteral("data_contract"), dataRo(dataC).value_or(azi.toString(QStringLiteral("dd.MM.yyyy"))));
    put(QStringLiteral("data_inceput"), c.dataInceput.isEmpty() ? QString() : dataRo(c.dataInceput).value_or(c.dataInceput));
    if (client) {
        const Client &k = *client;
        const bool pf = k.tipPersoana == TipPersoana::pf;
        put(QStringLiteral("nume_salariat"), pf ? QStringLiteral("domnul/doamna ") + k.denumire : k.denumire);
        put(QStringLiteral("nume_prestator"), QStringLiteral("Domnul/Doamna ") + k.denumire);
        put(QStringLiteral("cnp"), plin(k.cnp) ? *k.cnp : val(k.cnpContact));
        put(QStringLiteral("ci_seria"), val(k.ciSeria));
        put(QStringLiteral("ci_numar"), val(k.ciNumar));
        put(QStringLiteral("ci_emitent"), val(k.ciEmitent));
        put(QStringLiteral("ci_data_eliberare"), dataSauText(k.ciDataEliberare));
        put(QStringLiteral("localitate_salariat"), val(k.localitate));
        put(QStringLiteral("judet_salariat"), val(k.judet));
        const QString strada = plin(k.strada) ? *k.strada : val(k.adresa);
        put(QStringLiteral("strada_salariat"), strada);
        // Only the parts that exist: no leading ", " nor a bare "jud. ".
        QStringList adr;
        if (!strada.isEmpty())
            adr << strada;
        if (plin(k.localitate))
            adr << *k.localitate;
        if (plin(k.judet))
            adr << QStringLiteral("jud. ") + *k.judet;
        put(QStringLiteral("adresa_prestator"), adr.join(QStringLiteral(", ")));
        put(QStringLiteral("functie"), val(k.functie));
        put(QStringLiteral("cor"), val(k.cor));
        put(QStringLiteral("banca"), val(k.banca));
        put(QStringLiteral("cont_bancar"), val(k.iban));
    }
    // From here on an unset contract field adds no key, unlike the client's fields, which add an
    // empty value. Some names differ from the form's keys: nr_registru_general goes in as
    // nr_registru, and indemnizatie_dirigentie_proc as indemnizatie_dirigentie.
    if (c.nrRegistruGeneral)
        put(QStringLiteral("nr_registru"), *c.nrRegistruGeneral);
    if (c.dataInregistrareRegistru)
        put(QStringLiteral("data_inregistrare_registru"), dataSauText(c.dataInregistrareRegistru));
    if (c.oreSaptamana)
        put(QStringLiteral("ore_saptamana"), trimDouble(*c.oreSaptamana));
    if (c.salariuBrut)
        put(QStringLiteral("salariu_brut"), trimDouble(*c.salariuBrut));
    if (c.sporSuprasolicitare)
        put(QStringLiteral("spor_suprasolicitare"), trimDouble(*c.sporSuprasolicitare));
    if (c.indemnizatieDirigentieProc)
        put(QStringLiteral("indemnizatie_dirigentie"), trimDouble(*c.indemnizatieDirigentieProc));
    if (c.normaHrana)
        put(QStringLiteral("norma_hrana"), trimDouble(*c.normaHrana));
    if (c.tipNorma)
        put(QStringLiteral("fractiune_norma"), *c.tipNorma == TipNorma::integrala ? QStringLiteral("1") : QStringLiteral("0.5"));
    // A month is taken as four weeks: 18 hours a week give "72", and 18.25 give "73".
    if (c.oreSaptamana)
        put(QStringLiteral("ore_luna"), trimDouble(*c.oreSaptamana * 4));
    if (c.tipInspectie) {
        QString t;
        switch (*c.tipInspectie) {
        case TipInspectie::curenta1:
            t = QStringLiteral("curentă 1");
            break;
        case TipInspectie::curenta2:
            t = QStringLiteral("curentă 2");
            break;
        case TipInspectie::speciala:
            t = QStringLiteral("specială");
            break;
        case TipInspectie::specialaGradIDoctor:
            t = QStringLiteral("specială gradul I (doctor)");
            break;
        }
        put(QStringLiteral("tip_inspectie_text"), t);
    }
    if (c.gradVizat)
        put(QStringLiteral("grad_vizat"), GradVizatX::toApi(*c.gradVizat));
    if (c.sesiuneExamen)
        put(QStringLiteral("sesiune"), *c.sesiuneExamen);
    if (!c.dataInceput.isEmpty())
        put(QStringLiteral("data_inspectie"), dataRo(c.dataInceput).value_or(c.dataInceput));
    if (cadru)
        put(QStringLiteral("cadru_inspectat_nume"), cadru->denumire);
    if (scoala) {
        // Only the keys listed below are copied, so a key added to valoriScoalaRezerva() reaches
        // the contract's map only when it is added here too.
        const QMap<QString, QString> s = valoriScoalaRezerva(*scoala);
        for (const char *k : {"nume_scoala", "cif_scoala", "adresa_scoala", "telefon_scoala", "email_scoala",
                              "director_titlu", "director_nume", "secretar_sef_titlu", "secretar_sef_nume"})
            put(QLatin1String(k), s.value(QLatin1String(k)));
    }
    // Held in a variable because begin() and end() must belong to the same map; two calls to
    // valoriData() would return two separate ones.
    const QMap<QString, QString> d = valoriData(azi);
    for (auto it = d.begin(); it != d.end(); ++it)
        put(it.key(), it.value());
    return m;
}

// The pointer form of dynamic_cast gives null instead of throwing when e is another kind of
// exception. Callers must catch by reference: a std::exception caught by value is a sliced copy
// and no longer a DocxError.
QString textEroare(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const DocxError *>(&e))
        return d->text();
    return errorMessage(e);
}

// Iterating a QMap this way visits its values, not its keys, so the lambda receives the field
// text. Blanks alone count as text.
int completate(const QMap<QString, QString> &campuri)
{
    return int(std::count_if(campuri.begin(), campuri.end(), [](const QString &v) { return !v.isEmpty(); }));
}

} // namespace Contracte::Generare
