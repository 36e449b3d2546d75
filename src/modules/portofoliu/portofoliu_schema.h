#pragma once
// The intake schema that the server attaches to some portfolio document
// kinds, read once into plain structures: which standard inputs the kind
// needs, its extra steps of typed fields, and the rules that turn the
// teacher's answers into the checks, the summary lines and the request's
// `campuri_specifice`. A schema that cannot be read safely is refused as a
// whole, with the reason in Romanian. No widgets here, so it is tested
// headless.
#include "core/records/cadre_models.h"

#include <boost/json.hpp>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace PortofoliuSchema {
namespace json = boost::json;

struct Optiune {
    QString valoare;
    QString eticheta; // as shown
};

struct Camp {
    json::object raw;
    QString key;
    QString tip;   // one of the ten kinds; anything else reads as "text"
    QString label; // `label`, else the key
    bool obligatoriu = false;
    QList<Optiune> optiuni;
};

struct PasAditional {
    std::optional<QString> titlu; // none when the step has no title
    QString descriere;
    QList<Camp> campuri;
};

struct Schema {
    bool needsElev = false;
    bool needsDisciplina = false;
    bool needsPerioada = false;
    bool contextObligatoriu = false;
    QString perioadaDefault = QStringLiteral("anual");
    QString contextLabel = QStringLiteral("Observații suplimentare (opțional)");
    QList<PasAditional> pasi;

    bool hasPasStandard() const { return needsElev || needsDisciplina || needsPerioada; }
    int totalPasi() const { return int(pasi.size()) + (hasPasStandard() ? 1 : 0) + 1; }
    // "standard", "aditional:N" or "final".
    QString tipPas(int index) const;
};

struct Citire {
    std::optional<Schema> schema;
    QString eroare; // why the schema was refused
};
// Reads the schema; refuses non-object parts, non-integer limits, slider
// bounds that are not numbers or do not rise, and fields without a key.
Citire citeste(const json::object &o);

// The answers, keyed by field key and shared by fields with the same key.
struct Raspunsuri {
    QMap<QString, json::value> valori; // kinds that keep a value
    QMap<QString, QString> texte;      // text, textarea, number, date
};
// The initial answers: empty texts, the defaults, then slider minimum,
// false and empty lists where nothing was given.
Raspunsuri initiale(const Schema &s);

bool esteTipText(const QString &tip); // text, textarea, number, date
QString etichetaPerioada(const QString &cod);
const QList<std::pair<QString, QString>> &perioade();
QString labelCu(const QString &label, bool obligatoriu);

// Integer limits of a field (none when absent).
std::optional<qint64> intLimit(const Camp &c, std::string_view key);
double sliderMin(const Camp &c);
double sliderMax(const Camp &c);
qint64 maxMb(const Camp &c);
QStringList extensiiAcceptate(const Camp &c);
QString mimeDupaNume(const QString &nume);
// A held file: a map whose `base64` is a non-empty text.
bool areFisier(const json::value *v);

std::optional<QString> validarePas(const PasAditional &p, const Raspunsuri &r);
std::optional<QString> validareFinal(const Schema &s, const QString &context);
QString marimeSumar(qint64 bytes); // "1.00 MB" / "1024 KB"
QString formatValSumar(const Camp &c, const Raspunsuri &r);
json::object campuriSpecifice(const Schema &s, const Raspunsuri &r);

// The teacher's classes offered: by level or whole-word token, all of them
// (with `faraPotrivire` set) when none matches; with a class master's class,
// only the class of the same normalised name.
QList<ClassRoom> filtrareClase(const QList<ClassRoom> &clase, const QString &claseAplicabile,
                               const std::optional<QString> &restrictie, bool *faraPotrivire);

// A document address of a generation answer joined to the platform's
// address `base`; refused (empty url) unless it is on the platform's host
// over https (http only for a loopback host). `absolut` is the joined text.
struct Adresa {
    QString absolut;
    QUrl url;
};
Adresa construiesteUrlAbsolut(const QString &adresa, const QUrl &base);

} // namespace PortofoliuSchema
