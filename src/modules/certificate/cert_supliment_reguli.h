#pragma once
// The pure rules behind a competence certificate's supplement: the fiscal
// code padded for its boxes, the digits of a CNP, the student's full name,
// the date of issue split for its line, the levels per competence, which
// page 2 the document gets, which page-2 picture belongs to a subtype and
// the file name. Kept apart from the layout so they are tested headless.
#include "core/json/json_read.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Certificate::Supliment {

// The certificate's value under `key` as text, trimmed; "" when missing or null.
QString camp(const json::object &certificat, std::string_view key);

// The text's digits 0-9 only, padded on the left with "-" to 10 (longer stays whole).
QString _cifPad(const QString &text);
// The text with every non-digit removed.
QString _digits(const QString &text);
// `nume_prenume`, or surname, initial with a full stop and first name; always in capitals.
QString _numeComplet(const json::object &certificat);

// Year (two digits), month and day of a yyyy-mm-dd date; all empty when the text is not one.
struct DataLinie {
    QString an, luna, zi;
};
DataLinie dataEliberarii(const QString &text);

// The level per competence key: an object as it is, a text holding a JSON
// object decoded, anything else (or invalid JSON) empty.
json::object niveluri(const json::value *competenteJson);

// What stands on page 2.
enum class Pagina2 { Grila, Imagine, Nimic };
// A grid with at least one row wins, then the picture, else page 1 stands alone.
Pagina2 alegePagina2(const std::optional<json::object> &grila, bool imagineDisponibila);

// The resource path of the subtype's page-2 picture; none for anything but
// "oral_ro", "strain" and "digital" (a subtype never becomes a path of its own).
std::optional<QString> caleImagine(const QString &subtip);

// "Supliment_lingvistic_" ("Supliment_competente_digitale_" for the subtype
// "digital") + the cleaned name + "_" + yyyyMMdd_HHmmss + ".pdf"; the name is
// `nume_prenume`, else `nume`, else `cnp`, else "elev".
QString numeFisier(const json::object &certificat, const QDateTime &cand);

} // namespace Certificate::Supliment
