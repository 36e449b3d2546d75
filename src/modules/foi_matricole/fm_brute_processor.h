#pragma once
// Turns a student's raw catalogue history (the data of "fm_brute_data") into
// the sheet document map {master, pag1, discipline} of one level, as the
// server stores it through "fm_insert_brut". A plain object over read-only
// inputs: built, asked once, dropped; no input or output of its own.
#include "core/json/json_read.h"
#include "core/net/api_errors.h"
#include "modules/foi_matricole/foaie_matricola.h"

#include <QList>
#include <QString>
#include <optional>

// A member of the raw history holds a value of another type than it should
// (a CNP given as text, a list that is not one, a row that is not an object).
class FmBruteTypeError : public ReplyShapeError {
public:
    using ReplyShapeError::ReplyShapeError;
};

class FmBruteProcessor {
public:
    FmBruteProcessor(json::object brut, NivelFM nivel, std::optional<qint64> nrRegistru = std::nullopt,
                     std::optional<QString> dataRegistru = std::nullopt, QString tipDocument = QStringLiteral("FOAIE MATRICOLĂ"));

    // The sheet document map; master, pag1 and discipline, members in the
    // order the server expects. Throws FmBruteTypeError on a mistyped member.
    json::object proceseaza() const;

    // The raw record's members, each its default when absent or null.
    qint64 cnp() const;
    QString unitatePj() const;
    json::object numeAct() const;
    json::object datePers() const;
    json::object dateUnit() const;
    std::optional<json::object> registru() const;
    QList<json::object> istoricClase() const;
    QList<json::object> clasaInfoLookup() const;
    QList<json::object> arhiva() const;
    // The class-years the level covers (0 is the preparatory class).
    QList<int> claseFm() const;

    // The history rows with their class-year and class information.
    QList<json::object> _istoricImbogatit() const;
    json::array _calcPag1() const;
    json::array _calcDiscipline() const;
    QString _calcMentiuni() const;
    QString _calcDataLocNasterii() const;

    // The class-year a class name starts with ("IX A" 9, "V-A" 5, "0A" 0); none for "CP", "10A".
    static std::optional<int> _clasaFmDinNumeClasa(const std::optional<QString> &nume);
    // Romanian letters (both the comma and the cedilla forms) folded to plain upper-case ones.
    static QString _normalizeazaDiacritice(const QString &text);
    // How many letters of the text are Romanian diacritics.
    static int _scorDiacritice(const QString &text);
    // An integer as it is, anything else parsed from its text form; none for null or no number.
    static std::optional<qint64> _toInt(const json::value *v);
    // The average column of class-year `clasa` on the level, when it has one.
    static std::optional<QString> coloanaMedie(NivelFM nivel, int clasa);

    // The document map read as a stored sheet: the averages nested under
    // `medii` move up into their subject rows first.
    static DocumentComplet caDocument(const json::object &harta, NivelFM nivel);

private:
    json::object brut_;
    NivelFM nivel_;
    std::optional<qint64> nrRegistru_;
    std::optional<QString> dataRegistru_;
    QString tipDocument_;
};
