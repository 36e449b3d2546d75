#pragma once
// What the printed class catalogues need without a widget: the stored
// catalogue's state as the check script reports it, the date shown, the
// file names of the two formats, the address of the A3 file, the download
// of a stored file and the console lines.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

Q_DECLARE_LOGGING_CATEGORY(lcCataloage)

namespace Cataloage {

// The format sent for the A3 variant ("bis").
inline const QString a3 = QStringLiteral("a3bis");

enum class Exista { Nedeterminat, Da, Nu };

// The check script's answer: only the JSON boolean true counts for
// `pdf_exists` and `needs_update`.
struct StareCatalog {
    Exista exista = Exista::Nedeterminat;
    std::optional<QString> url;
    std::optional<QString> data;
    bool necesitaActualizare = false;
};
StareCatalog stareDin(const json::object &check);

// "dd.MM.yyyy HH:mm" from an ISO date or date-time (time after "T" or a
// blank); any other text unchanged.
QString formatDate(const QString &text);

// "Catalog_" + the class name (or "catalog") with every character other
// than an ASCII letter, a digit, "_" or "-" as "_", "_bis" for A3, ".pdf".
QString numeFisier(const QString &clasa, bool a3);

// The stored address of the format: the A4 address as it is; for A3 its
// final ".pdf" made "_bis.pdf", none when it does not end in ".pdf" (there
// is no A3 file to name then, and the A4 one must not stand in for it).
std::optional<QString> adresa(const QString &url, bool a3);

// A plain GET of an address already accepted for the platform's host,
// without the platform client's headers: the body of a 200 answer that is
// not empty. Throws with the failure's text otherwise.
QCoro::Task<QByteArray> descarca(QNetworkAccessManager *nam, QUrl url);

} // namespace Cataloage
