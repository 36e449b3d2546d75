#include "modules/administrare/admin_records.h"

#include "core/text/format_ro.h"

namespace Admin {

QString Elev::descriereIesire() const
{
    QString s = QStringLiteral("Ieșit");
    const QString motiv = jr::text(map, "motiv_iesire_text");
    if (!motiv.isEmpty())
        s += QStringLiteral(" — ") + motiv;
    const QString data = jr::text(map, "data_iesirii");
    // The server writes a missing date as the text "null"; a day shows as
    // every date on screen does, anything else as it came.
    if (!data.isEmpty() && data != QLatin1String("null")) {
        const std::optional<QDate> zi = FormatRo::parseServerDate(data);
        s += QStringLiteral(" (") + (zi ? FormatRo::displayDate(*zi) : data) + u')';
    }
    return s;
}

ContElev ContElev::from(const json::object &detaliu)
{
    ContElev c;
    if (const json::object *cont = jr::objectAt(detaliu, "cont")) {
        c.exista = jr::isTrue(jr::member(*cont, "exista"));
        c.email = jr::text(*cont, "email");
    }
    return c;
}

} // namespace Admin
