/*
 * Filters the client and category lists, fills in data from a CNP, words the staff synchronisation
 * result and converts clients to form texts and back. Searches compare a trimmed, lower-case
 * needle with lower-cased fields, either client by client or over texts that IndexClienti prepares
 * once. ClientForm::of and clientDinFormular are the two directions of the form and share its text
 * keys, so a key changed in one must change in the other. Saving builds a new Client and yields
 * either that client or an error text.
 */
#include "modules/contracte/contracte_clienti_logic.h"

#include "modules/contracte/contracte_texte.h"

#include "core/text/cnp_validator.h"

#include <QDate>
#include <QStringList>
#include <cmath>

namespace Contracte {

namespace {
QString lower(const OptText &t) { return t ? t->toLower() : QString(); }

// The form has only texts, so an empty one stands for a value that is not set.
OptText orNone(const QString &t)
{
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// Shared by loading and saving, so the numeric fields are found under the same keys both ways.
const QString kVechime = QStringLiteral("vechime_invatamant_ani");
const QString kOre = QStringLiteral("ore_saptamana");
const QString kSalariu = QStringLiteral("salariu_brut");
} // namespace

QString textCautare(const QString &typed) { return typed.trimmed().toLower(); }

// Expects a needle already passed through textCautare; an upper-case letter in it would never
// match.
bool categorieGasita(const CategorieContract &c, const QString &needle)
{
    if (needle.isEmpty())
        return true;
    return c.tip.toLower().contains(needle) || lower(c.obiect).contains(needle) || lower(c.descriere).contains(needle);
}

// The type filter applies even with an empty needle. The needle must come from textCautare. The
// fields searched here are the same as in IndexClienti, so a field added to one belongs in the
// other.
bool clientGasit(const Client &c, const QString &needle, std::optional<TipPersoana> tip)
{
    if (tip && c.tipPersoana != *tip)
        return false;
    if (needle.isEmpty())
        return true;
    // The CNP is digits: compared as it is.
    if (c.cnp && c.cnp->contains(needle))
        return true;
    for (const OptText *f : {&c.cif, &c.localitate, &c.judet, &c.email, &c.numeContact, &c.telefon, &c.functie}) {
        if (lower(*f).contains(needle))
            return true;
    }
    return c.denumire.toLower().contains(needle);
}

// Adds one row of texts per client in list order, so row i of m_texte and entry i of m_tip
// describe the same client. A missing field is added as empty text.
IndexClienti::IndexClienti(const QList<Client> &clienti)
{
    m_tip.reserve(clienti.size());
    m_texte.reserve(clienti.size(), 96);
    for (const Client &c : clienti) {
        m_tip.append(c.tipPersoana);
        m_texte.beginRow();
        m_texte.addAsIs(c.cnp ? QStringView(*c.cnp) : QStringView());
        for (const OptText *f : {&c.cif, &c.localitate, &c.judet, &c.email, &c.numeContact, &c.telefon, &c.functie})
            m_texte.addLower(*f ? QStringView(**f) : QStringView());
        m_texte.addLower(c.denumire);
    }
}

// Returns positions in the list the index was built from, in ascending order, so they hold only
// while that list is unchanged. Unlike clientGasit, it takes the text as typed and normalises it
// itself.
QList<int> IndexClienti::filtreaza(const QString &typed, std::optional<TipPersoana> tip) const
{
    const QString needle = textCautare(typed);
    const QList<bool> found = m_texte.matching(needle);
    QList<int> out;
    out.reserve(m_tip.size());
    for (int i = 0; i < m_tip.size(); ++i) {
        if ((!tip || m_tip.at(i) == *tip) && found.at(i))
            out.append(i);
    }
    return out;
}

// None means the text is not 13 digits. Otherwise a result comes back, possibly without a birth
// date. The control digit is not checked here.
std::optional<CnpAutofill> autocompleteCnp(const QString &cnp)
{
    if (cnp.size() != 13)
        return std::nullopt;
    for (const QChar ch : cnp) {
        // Compared with '0' to '9' because QChar::isDigit would also accept the digits of other
        // scripts.
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    }
    CnpAutofill out;
    // Stays 0 for first digits other than 1, 2, 5 and 6: the century is then not assumed and no
    // date is filled, but the county is still read.
    int century = 0;
    switch (cnp.at(0).unicode()) {
    case u'1':
    case u'2':
        century = 1900;
        break;
    case u'5':
    case u'6':
        century = 2000;
        break;
    default:
        break;
    }
    if (century) {
        // After the first digit come year, month and day, two digits each: 1850214 gives
        // 1985-02-14, while 6050230 would be 30 February 2005 and gives no date.
        const QDate d(century + cnp.mid(1, 2).toInt(), cnp.mid(3, 2).toInt(), cnp.mid(5, 2).toInt());
        // An impossible date (month 13, 30 February) fills nothing.
        if (d.isValid())
            out.dataNastere = d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    // The eighth and ninth digits are the county code, and 04 is Bacău. This does not depend on
    // the date being valid.
    out.judetBacau = cnp.mid(7, 2) == QLatin1String("04");
    return out;
}

qint64 numarSincronizare(const json::object &d, const char *key)
{
    const json::value *v = d.if_contains(key);
    if (!v || v->is_null())
        return 0;
    // Read through its text, so a count sent as digits in a string works too; text that is not a
    // whole number gives 0.
    return jr::text(v).toLongLong();
}

QString mesajSincronizare(const json::object &data, int cadre)
{
    QStringList lines{QStringLiteral("• Cadre noi adăugate: %1").arg(numarSincronizare(data, "inserate")),
                      QStringLiteral("• Existau deja: %1").arg(numarSincronizare(data, "existau")),
                      QStringLiteral("• Cadre din VELATRO3: %1").arg(cadre)};
    const json::value *erori = data.if_contains("erori");
    // Only a list is counted; anything else is 0 and the error line is left out.
    const qsizetype n = erori && erori->is_array() ? qsizetype(erori->get_array().size()) : 0;
    if (n > 0)
        lines << QStringLiteral("• Erori: %1").arg(n);
    return lines.join(u'\n');
}

// The shortest text that reads back as the same number (15 digits could lose the last ones).
QString zecimal(double v) { return zecimalText(v); }

ClientForm ClientForm::of(const std::optional<Client> &c)
{
    ClientForm f;
    // A missing value is stored as empty text, so the key is present either way.
    auto put = [&f](const char *key, const OptText &v) {
        f.texte.insert(QString::fromLatin1(key), v.value_or(QString()));
    };
    // Set before the early return, so a new client starts with these defaults; for an existing one
    // they are replaced further down by the stored values, where there are any.
    f.texte.insert(QStringLiteral("tara"), QStringLiteral("România"));
    f.texte.insert(QStringLiteral("nationalitate"), QStringLiteral("Română"));
    if (!c)
        return f;
    f.tip = c->tipPersoana;
    f.texte.insert(QStringLiteral("denumire"), c->denumire);
    put("cif", c->cif);
    put("cod_client", c->codClient);
    put("reg_com", c->regCom);
    put("adresa", c->adresa);
    put("localitate", c->localitate);
    put("judet", c->judet);
    f.texte.insert(QStringLiteral("tara"), c->tara.value_or(QStringLiteral("România")));
    put("nume_contact", c->numeContact);
    put("telefon", c->telefon);
    put("email", c->email);
    put("banca", c->banca);
    put("iban", c->iban);
    put("note", c->note);
    // Falls back to the contact's CNP when the client has none of its own; saving a natural person
    // writes both alike.
    put("cnp", c->cnp ? c->cnp : c->cnpContact);
    put("ci_seria", c->ciSeria);
    put("ci_numar", c->ciNumar);
    put("ci_emitent", c->ciEmitent);
    f.texte.insert(QStringLiteral("nationalitate"), c->nationalitate.value_or(QStringLiteral("Română")));
    put("strada", c->strada);
    put("cod_postal", c->codPostal);
    put("functie", c->functie);
    put("cor", c->cor);
    // The three numbers get a text only when they are set; otherwise their keys stay out of the
    // map.
    if (c->vechimeInvatamantAni)
        f.texte.insert(kVechime, QString::number(*c->vechimeInvatamantAni));
    if (c->oreSaptamana)
        f.texte.insert(kOre, zecimal(*c->oreSaptamana));
    if (c->salariuBrut)
        f.texte.insert(kSalariu, zecimal(*c->salariuBrut));
    f.dataNastere = c->dataNastere;
    f.ciDataEliberare = c->ciDataEliberare;
    f.grad = c->gradDidactic;
    return f;
}

// Stops at the first problem with only `eroare` filled; `client` is set just before the two
// successful returns.
ClientSave clientDinFormular(const ClientForm &f, const std::optional<Client> &editat)
{
    ClientSave out;
    const QString nume = f.text(QStringLiteral("denumire"));
    if (nume.isEmpty()) {
        out.eroare = QStringLiteral("Denumirea este obligatorie");
        return out;
    }
    const bool pf = f.tip == TipPersoana::pf;
    const QString cnp = f.text(QStringLiteral("cnp"));
    // The CNP is optional and concerns natural persons only. The length is tested first, so a
    // short number gets the message about 13 digits rather than the validator's.
    if (pf && !cnp.isEmpty()) {
        if (cnp.size() != 13) {
            out.eroare = QStringLiteral("CNP-ul trebuie să aibă exact 13 cifre");
            return out;
        }
        if (const std::optional<QString> why = CnpValidator::valideaza(cnp)) {
            out.eroare = *why;
            return out;
        }
    }
    // Starts empty: from the edited client come only the id and, for a natural person, the
    // address. A field not copied from the form below is therefore saved as unset.
    Client c;
    if (editat)
        c.id = editat->id;
    c.tipPersoana = f.tip;
    c.denumire = nume;
    auto opt = [&f](const char *key) { return orNone(f.text(QString::fromLatin1(key))); };
    c.codClient = opt("cod_client");
    // For a natural person the form's address is not read; the stored one is carried over so that
    // saving does not erase it.
    c.adresa = pf ? (editat ? editat->adresa : std::nullopt) : opt("adresa");
    c.localitate = opt("localitate");
    c.judet = opt("judet");
    c.tara = opt("tara");
    c.telefon = opt("telefon");
    c.email = opt("email");
    c.banca = opt("banca");
    c.iban = opt("iban");
    c.note = opt("note");
    // A legal entity ends here, so anything left in the natural person's fields is not saved. Its
    // cif and reg_com are kept as empty text when blank, unlike the other fields, which become
    // unset.
    if (!pf) {
        c.cif = f.text(QStringLiteral("cif"));
        c.regCom = f.text(QStringLiteral("reg_com"));
        c.numeContact = opt("nume_contact");
        out.client = c;
        return out;
    }
    // A natural person is their own contact, so name and CNP are written to the contact fields as
    // well.
    c.numeContact = nume;
    c.cnp = orNone(cnp);
    c.cnpContact = c.cnp;
    c.dataNastere = f.dataNastere;
    c.ciDataEliberare = f.ciDataEliberare;
    c.ciSeria = opt("ci_seria");
    c.ciNumar = opt("ci_numar");
    c.ciEmitent = opt("ci_emitent");
    c.nationalitate = opt("nationalitate");
    c.strada = opt("strada");
    c.codPostal = opt("cod_postal");
    c.functie = opt("functie");
    c.cor = opt("cor");
    c.gradDidactic = f.grad;
    // A number that does not read is refused, so a stored value is not erased.
    if (const QString t = f.text(kVechime); !t.isEmpty()) {
        // Whole numbers only: "12" is stored, "2.5" is refused. An empty field leaves the value
        // unset.
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (!ok) {
            out.eroare = QStringLiteral("„Vechime învățământ (ani)” trebuie să fie un număr întreg");
            return out;
        }
        c.vechimeInvatamantAni = v;
    }
    // The assignment ending the loop tells only kOre from the rest, so a third key added here
    // would be written to salariuBrut.
    const std::pair<QString, QString> reals[] = {{kOre, QStringLiteral("Ore/săpt")},
                                                 {kSalariu, QStringLiteral("Salariu brut (lei)")}};
    for (const auto &[key, label] : reals) {
        const QString t = f.text(key);
        if (t.isEmpty())
            continue;
        bool ok = false;
        // A decimal comma is accepted: "1234,5" reads as 1234.5. "1.234,5" becomes "1.234.5" and
        // is refused.
        const double v = QString(t).replace(u',', u'.').toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            out.eroare = QStringLiteral("„%1” trebuie să fie un număr").arg(label);
            return out;
        }
        (key == kOre ? c.oreSaptamana : c.salariuBrut) = v;
    }
    out.client = c;
    return out;
}

} // namespace Contracte
