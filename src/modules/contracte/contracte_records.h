#pragma once
// The records of the contracts back end: clients, contracts, categories,
// text modules, attached documents, the user's own documents and templates,
// letters, minutes and the subscriber. Their JSON keys are the back end's
// wire format; each reads one reply item (fromJson, with the lenient
// readers of core/json/json_read.h: ids as numbers or digit texts, flags as
// 1 or true) and, where it is sent back, writes a request body (toJson,
// strict, through jw::Out, keys in the order the back end documents them, `id` only
// for a stored record, read-only joins never).
#include "core/json/json_read.h"

#include <QList>
#include <QString>
#include <optional>

namespace Contracte {

enum class TipPersoana { pf, pj };
enum class GradDidactic { debutant, definitiv, gradII, gradI, doctor };
enum class TipDurata { nedeterminata, determinata };
enum class TipNorma { integrala, partiala };
enum class TipInspectie { curenta1, curenta2, speciala, specialaGradIDoctor };
enum class GradVizat { gradII, gradI, doctor };

// Wire texts of the enumerations: fromApi compares the value's text exactly
// (case-sensitive; TipPersoana alone reads any case, and anything but "PF"
// as pj); toApi gives the text of the member.
namespace TipPersoanaX {
TipPersoana fromApi(const json::value *v);
QString toApi(TipPersoana t);
} // namespace TipPersoanaX
namespace GradDidacticX {
std::optional<GradDidactic> fromApi(const json::value *v);
QString toApi(GradDidactic g);
} // namespace GradDidacticX
namespace TipDurataX {
std::optional<TipDurata> fromApi(const json::value *v);
QString toApi(TipDurata t);
} // namespace TipDurataX
namespace TipNormaX {
std::optional<TipNorma> fromApi(const json::value *v);
QString toApi(TipNorma t);
} // namespace TipNormaX
namespace TipInspectieX {
std::optional<TipInspectie> fromApi(const json::value *v);
QString toApi(TipInspectie t);
} // namespace TipInspectieX
namespace GradVizatX {
std::optional<GradVizat> fromApi(const json::value *v);
QString toApi(GradVizat g);
} // namespace GradVizatX

// The text form of a value: the enumeration's name, a point and the
// member's name ("TipNorma.partiala").
QString toString(TipPersoana v);
QString toString(GradDidactic v);
QString toString(TipDurata v);
QString toString(TipNorma v);
QString toString(TipInspectie v);
QString toString(GradVizat v);

// The kinds of documents that global templates and stored documents carry:
// one table, from kind key to label, in the order the pickers list them.
struct DocumentKind {
    const char *key;
    QString label;
};
const QList<DocumentKind> &documentKinds();
// The label of a kind key; a key not in the table is shown unchanged.
QString documentKindLabel(const QString &key);
// The label of `key` in `kinds`; the key itself when it is not there.
QString kindLabel(const QList<DocumentKind> &kinds, const QString &key);

using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;
using OptReal = std::optional<double>;

// The record of `list` whose id is `id`; none without an id or a match.
template<typename T>
std::optional<T> firstById(const QList<T> &list, const OptInt &id)
{
    if (!id)
        return std::nullopt;
    for (const T &x : list) {
        if (x.id == id)
            return x;
    }
    return std::nullopt;
}

// A client of the subscribing unit: a natural person (staff) or a legal person.
struct Client {
    OptInt id;
    TipPersoana tipPersoana = TipPersoana::pj;
    OptText cif, codClient, regCom;
    QString denumire;
    OptText adresa, localitate, judet, tara, cnpContact, numeContact, telefon, email, banca, iban, note, cnp,
        dataNastere, ciSeria, ciNumar, ciEmitent, ciDataEliberare, nationalitate, strada, codPostal, functie, cor;
    std::optional<GradDidactic> gradDidactic;
    OptInt vechimeInvatamantAni;
    OptReal oreSaptamana, salariuBrut;

    static Client fromJson(const json::object &o);
    json::object toJson() const;
};

// One contract of the subscribing unit with one client, in one category.
struct Contract {
    OptInt id;
    qint64 clientId = 0;
    OptInt categorieId;
    QString numarContract;
    QString titlu;
    OptText dataInregistrare;
    QString dataInceput;
    OptText dataSfarsit;
    QString tipPeriodicitate = QStringLiteral("anual");
    bool regenerareAutomata = false;
    OptInt lunaRegenerare, anRegenerare;
    OptReal valoareTotala;
    QString moneda = QStringLiteral("RON");
    QString status = QStringLiteral("draft");
    OptText observatii;
    bool aplicaSemnatura = false;
    // Individual employment contract.
    OptText nrRegistruGeneral, dataInregistrareRegistru;
    std::optional<TipDurata> tipDurata;
    std::optional<TipNorma> tipNorma;
    OptReal oreSaptamana, salariuBrut, sporRural, sporSuprasolicitare, indemnizatieDirigentieProc, normaHrana;
    OptText locMuncaSecundar;
    OptInt concediuZile;
    // Inspection services contract.
    OptInt cadruInspectatId;
    std::optional<TipInspectie> tipInspectie;
    std::optional<GradVizat> gradVizat;
    OptText sesiuneExamen;
    OptInt nrOreInspectie;
    OptReal tarifOrar;
    // Joined in by the back end; never written.
    OptText clientDenumire, categorieTip, categorieObiect;

    static Contract fromJson(const json::object &o);
    json::object toJson() const;
    // The label of the stored status; an unknown status is its own label.
    QString statusLabel() const;
};

struct CategorieContract {
    OptInt id;
    QString tip;
    OptText obiect, descriere;
    bool partajatUnitatiScolare = false;

    static CategorieContract fromJson(const json::object &o);
    json::object toJson() const;
    // An individual employment contract ("individual de munca…", written
    // without diacritics as the back end's categories are).
    bool esteCIM() const;
    // A methodologist's services contract, which carries the inspection fields.
    bool esteContractServiciiMetodist() const;
    // `tip`, then " — " and `obiect` when it is given (also when empty).
    QString toString() const;
};

// A service of the subscriber's catalogue.
struct Serviciu {
    OptInt id;
    QString denumire;
    OptText descriere, unitateMasura;
    OptReal pretUnitar;
    QString moneda = QStringLiteral("RON");

    static Serviciu fromJson(const json::object &o);
    json::object toJson() const;
};

// A template of the global library (read only).
struct TemplateGlobal {
    qint64 id = 0;
    QString categorie = QStringLiteral("alt_document");
    QString denumire;
    OptText descriere, sursaOficiala;
    QString fisierNume;
    qint64 fisierDimensiune = 0;
    OptText tags;
    qint64 downloads = 0;
    // Only the JSON true: the subscriber already copied it to its own library.
    bool dejaClonat = false;

    static TemplateGlobal fromJson(const json::object &o);
    QString categorieLabel() const { return documentKindLabel(categorie); }
    QString extensie() const;
};

// A reusable text module of contracts, letters or minutes.
struct ModulContract {
    OptInt id;
    QString titlu;
    QString continut;
    qint64 ordine = 0;
    OptInt categorieId;

    static ModulContract fromJson(const json::object &o);
    json::object toJson() const;
};

// A document attached to a contract.
struct DocumentConex {
    OptInt id;
    qint64 contractId = 0;
    QString tipDocument;
    QString titlu;
    OptText numarDocument, dataDocument, continut, fisierUrl, fisierNume;
    QString status = QStringLiteral("draft");

    static DocumentConex fromJson(const json::object &o);
    json::object toJson() const;
    QString tipLabel() const;
};

// A document of the user's own library (read only).
struct DocumentMeu {
    qint64 id = 0;
    OptText templateDenumire;
    QString tip = QStringLiteral("alt_document");
    QString titlu;
    OptText numarDocument, dataDocument;
    QString fisierNume;
    qint64 fisierDimensiune = 0;
    OptText observatii;
    QString status = QStringLiteral("draft");

    static DocumentMeu fromJson(const json::object &o);
    // After the last "." of the file name, in lower case; "" without one.
    QString extensie() const;
    QString tipLabel() const { return documentKindLabel(tip); }
    // "512 B", "1.5 KB", "2.0 MB".
    QString dimensiuneFormatata() const;
};

// A template of the subscriber's own library, or one another unit shares (read only).
struct TemplatePersonal {
    qint64 id = 0;
    OptText templateGlobalDenumire;
    QString tip = QStringLiteral("alt_document");
    QString denumire;
    OptText descriere, fisierNume;
    qint64 fisierDimensiune = 0;
    QString sursa = QStringLiteral("propriu");
    OptText sursaDenumire;
    bool partajatUnitatiScolare = false;

    static TemplatePersonal fromJson(const json::object &o);
    bool estePropriu() const { return sursa == QLatin1String("propriu"); }
    bool estePartajat() const { return sursa == QLatin1String("partajat"); }
    QString extensie() const;
};

// An official letter of the subscriber.
struct Adresa {
    OptInt id, clientId, categorieId;
    QString numarAdresa, subiect, dataAdresa;
    OptText destinatar;
    QString status = QStringLiteral("draft");
    OptText observatii;
    bool aplicaSemnatura = false;
    OptText clientDenumire, categorieTip, categorieObiect;

    static Adresa fromJson(const json::object &o);
    json::object toJson() const;
};

// Minutes of the subscriber, usually of a service rendered in a month.
struct ProcesVerbal {
    OptInt id;
    qint64 clientId = 0;
    OptInt categorieId, contractId;
    QString numarPv, titlu, dataPv;
    OptInt perioadaReferintaLuna, perioadaReferintaAn;
    OptReal valoareTotala;
    QString moneda = QStringLiteral("RON");
    QString status = QStringLiteral("draft");
    OptText observatii;
    bool aplicaSemnatura = false;
    OptText clientDenumire, categorieTip, categorieObiect, contractNumar, contractTitlu;

    static ProcesVerbal fromJson(const json::object &o);
    json::object toJson() const;
};

// The subscriber whose account the contracts session uses.
struct Abonat {
    QString email, cif, denumire;
    OptText adresa, cnpContact, numeContact, telefonContact, emailContact;
    bool isSuperadmin = false;
    bool esteUnitateScolara = false;
    OptText directorTitlu, directorNume, secretarSefTitlu, secretarSefNume;

    static Abonat fromJson(const json::object &o);
    json::object toJson() const;
};

// The part of a file name after its last ".", in lower case; "" without one
// (also for a name that ends in a point).
QString extensionOf(const QString &fileName);
// A size in bytes as the document tiles show it: B below 1024, then KB
// below 1024 × 1024, then MB, with one decimal and a point.
QString sizeText(qint64 bytes);

} // namespace Contracte
