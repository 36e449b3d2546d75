#pragma once
// The centraliser workbook of one satisfaction questionnaire launch: a
// dashboard of key figures, every student's answers, statistics per question
// and per class, and the free-text comments, five sheets computed here from
// the raw answers the server sends. The results screen calls genereaza() and
// offers the written file to the user.
//
// A question without a type counts as a Likert ("radio") question on every
// sheet, so the dashboard, the statistics and the per-class table always
// agree on which questions are scored.
#include <boost/json.hpp>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace json = boost::json;

class SatisfactieExcelService {
public:
    // Builds the workbook from the centraliser data, writes it under
    // Documents/Rapoarte and returns the file's full path. Throws
    // std::runtime_error: "Eroare la generarea Excel" when the workbook cannot
    // be built or encoded, the folder's or the file's own message when it
    // cannot be written.
    static QString genereaza(const json::object &data, const QString &numeBaza);

    // The workbook's bytes, with `acum` as the time it reports it was made.
    static QByteArray genereazaBytes(const json::object &data, const QDateTime &acum);

    // "<base>_yyyyMMdd_HHmmss.xlsx", every run of characters outside
    // A-Z, a-z, 0-9, "_" and "-" in the base becoming one "_".
    static QString numeFisier(const QString &numeBaza, const QDateTime &acum);

    // Value readers: a whole number (0 when it is none), a real (none when it
    // is none) and the Romanian label of a work's status.
    static qint64 _i(const json::value *v);
    static std::optional<double> _d(const json::value *v);
    static QString _statusRo(const json::value *v);

    // The fill of a score or mean on the 1 to 5 scale, "#RRGGBB".
    static QString _culoareHexPentruScor(double scor);
};
