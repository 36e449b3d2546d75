#pragma once
// The library report as a landscape A4 table: the title and subtitle at the
// top of the first page, the table over the full width with its heading row
// on every page, and the page number with the row count in every footer.
// A static builder without I/O; the reports screen writes and opens it.
#include <boost/json.hpp>

#include <QByteArray>
#include <QString>

namespace json = boost::json;

namespace BiblioRaportPdfService {

// Throws std::runtime_error when no document font is installed or the
// document cannot be written.
QByteArray genereaza(const json::array &coloane, const json::array &randuri, const QString &subtitlu, const QString &titlu);

} // namespace BiblioRaportPdfService
