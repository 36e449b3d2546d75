#pragma once
// The rules of a new matriculation sheet that do not need a window: which
// warnings a catalogue hit earns for a level, the labels of its class-years,
// the bodies that "fm_insert_brut" receives for a student of the own base, a
// CNP typed by hand or the empty primary sheet that goes with a gim one, and
// the text of a failed save. The add-document dialog calls them; tests call
// them directly too (the school years counted back from a given day).
#include "core/json/json_read.h"
#include "modules/foi_matricole/foaie_matricola.h"

#include <QDate>
#include <QString>
#include <exception>
#include <optional>

namespace FmDocumentNou {

// What every new sheet's master starts with.
struct DateComune {
    qint64 cnp = 0;
    std::optional<qint64> nrRegistru;    // sent as null when none
    std::optional<QString> dataRegistru; // "yyyy-MM-dd", sent as null when none
    QString tipDocument = QStringLiteral("FOAIE MATRICOLĂ");
};

// The label of class-year `clasa` on the level ("CP", "I" ... "XIII"); "?"
// when the level has none for it.
QString etichetaClasa(NivelFM nivel, qint64 clasa);

// "Elev TRANSFERAT — are istoric în catalog doar pentru 2 din 4 clase (V, VI). ..."
QString mesajIstoricPartial(const ElevSearchResult &elev, NivelFM nivel);

// A hit that is partial for the level, or a gim level for a hit without
// primary class-years.
bool trebuieAvertizare(const ElevSearchResult &elev, NivelFM nivel);

// The first calendar year of the school year `ziua` falls in (it begins on
// 1 September).
int anInceputScolar(const QDate &ziua);

// The register reference of an own-base student for page 1: number,
// volume and page, the empty ones left out, joined by "/".
QString matricolPag1(const BazaProprieElev &e);
// Track, profile and specialisation, the empty ones left out, joined by "/ ".
QString observatiiPag1(const BazaProprieElev &e);

// Page 1 of an own-base student's sheet: four rows (IX to XII, the last in
// the school year of `azi`) for lic; one row or none for the other levels.
json::array pag1BazaProprie(const BazaProprieElev &e, NivelFM nivel, const QString &unitate, const QDate &azi);
json::object masterBazaProprie(const BazaProprieElev &e, const DateComune &c);
// A CNP typed by hand: {cnp, nr_registru, data_registru, adeve_matrico}.
json::object masterManual(const DateComune &c);
// The empty primary sheet of a gim student without primary history.
json::object masterPrimarGol(const DateComune &c, const QString &numeComplet);

// The text of a failed save: "HTTP " + status + ": " + message when the
// server answered with a body carrying a message, else the failure's own text.
QString textEroare(std::exception_ptr e);

} // namespace FmDocumentNou
