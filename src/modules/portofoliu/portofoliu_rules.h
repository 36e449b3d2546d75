#pragma once
// The teacher portfolio's rules that need no widgets: the kinds a scan may
// be filed under, the filtering and sorting of the teacher's documents, the
// checks on a scanned file before it is sent, the save name of the status
// PDF, the school year the documents are generated for, the narrowing of the
// teacher's classes for a document kind, and what each kind of generated
// document asks for. Screens, tests and the benchmark share them.
#include "core/records/cadre_models.h"

#include <boost/json.hpp>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Portofoliu {
namespace json = boost::json;

// --- scanned documents ---

struct ScanKind {
    QString code;
    QString label;
};
// The 40 kinds of the upload dialog, in the dialog's order.
const QList<ScanKind> &scanKinds();
// The label of a scan kind, "" when the code is not one.
QString scanKindLabel(const QString &code);
// Kinds that exist only as scans (no browser editing).
bool isScanOnly(const QString &code);

inline constexpr qint64 maxUploadBytes = 2097152; // 2 MiB
// The refusal of a file of `bytes`, none when it may be sent.
std::optional<QString> uploadSizeRefusal(qint64 bytes);
// "application/pdf", "image/png" or "image/jpeg", by the name's extension
// in any letter case.
QString mimeFor(const QString &fileName);

// --- the teacher's documents ---

struct Filtre {
    QString cautare;              // the search field as typed
    std::optional<QString> tip;   // none: all kinds
    std::optional<QString> clasa; // none: all classes
    std::optional<QString> an;    // none: all years
    QString sortare = QStringLiteral("data_desc");
};
// The sort selector's entries: {key, label}, in the selector's order.
const QList<std::pair<QString, QString>> &sortari();

// The documents that pass `f`, sorted by its key (character codes, empty
// first; classes by year of study).
QList<json::object> aplicaFiltreSiSortare(const QList<json::object> &toate, const Filtre &f);
// The distinct non-empty texts of `key` over `docs`, in natural order; the
// classes (`key` "clasa") by year of study.
QStringList valoriDistincte(const QList<json::object> &docs, const char *key);

// --- the status PDF ---

// A server-given file name as a safe save name ending in ".pdf":
// its base name, runs outside A-Z a-z 0-9 _ - made one "_";
// "stadiu_portofoliu.pdf" when none is given or nothing is left.
QString numeFisierStadiu(const std::optional<QString> &numeFisier);

// --- generation ---

// "2025-2026" for a day from 1 September 2025 to 31 August 2026.
QString anulScolar(const QDate &zi);

// The kinds only a class master generates.
const QStringList &tipuriDiriginte();
bool esteTipDiriginte(const QString &tip);

// "IX B" of "a IX-a B", "IXB" of "IX B"; other names keep only A-Z and 0-9.
QString normalizeazaClasa(const QString &nume);
// The Roman levels I to XII of an applicable-classes text as numbers
// (other items dropped); empty for "all".
QList<qint64> niveluriAplicabile(const QString &claseAplicabile);
// The teacher's classes a kind is generated for: those of the applicable
// levels (unless "all") and, with a class master's class, only that class
// (same normalised level and letter).
QList<ClassRoom> filtrareClase(const QList<ClassRoom> &clase, const QString &claseAplicabile,
                               const std::optional<QString> &clasaDiriginte);

// What the fixed wizard asks for, per document kind.
struct RegulaTip {
    bool elev = true;        // a student must be chosen
    bool disciplina = false; // a subject is offered
    bool perioada = true;    // a period is offered
    bool categoriePii = false;
    bool gardner = false; // aptitude profile
    bool ces = false;     // special educational needs
    bool temaActivitate = false;
    bool cadruObservat = false;
    bool dataActivitate = false; // with the participant's role
    bool context = true;         // the situation or context field
    bool contextObligatoriu = false;
};
RegulaTip regulaTip(const QString &tip);

enum class Pas { Clasa, DisciplinaPerioada, Detalii, Confirmare };
// The steps of a kind, in order.
QList<Pas> pasi(const QString &tip);
// Kinds whose generation may take up to five minutes.
bool esteTipLung(const QString &tip);

} // namespace Portofoliu
