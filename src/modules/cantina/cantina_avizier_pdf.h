#pragma once
// The canteen's notice board: the day's menus with their components and
// prices under the unit's heading, A4 portrait with 2 cm margins, the
// accountant's and the director's signature places at the foot of the last
// page. A day whose menus do not fit one page goes on over the next pages.
// A static builder without I/O: the menus screen gathers the data.
#include <boost/json.hpp>

#include <QByteArray>
#include <QList>
#include <QString>

namespace json = boost::json;

class CantinaAvizierPdf {
public:
    // The heading record from the `cantina_antet` and `cantina_setari`
    // answers: name, address and fiscal code fall back to the supplier's
    // settings when empty; the director comes from the heading alone.
    static json::object antet(const json::object &antetServer, const json::object &setari);
    // `azi` ISO; `meniuri` the `cantina_meniu_get` answers of the day, in
    // order. Throws std::runtime_error when a menu answer has no `meniu`
    // map, no document font is installed or the document cannot be written.
    static QByteArray genereaza(const QString &azi, const QList<json::object> &meniuri, const json::object &antet);
};
