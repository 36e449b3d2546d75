#pragma once
// The records of the catalogue administration, read leniently from the
// admin_* replies: a class of the picker, a student of a class, an exit
// reason. Each tab keeps its own copies of the student maps and writes back
// only the blocking flag it changed.
#include "core/json/json_read.h"
#include "core/text/format_ro.h"

#include <QString>
#include <optional>

namespace Admin {

// A class of the picker (admin_clase).
struct Clasa {
    json::object map;
    // `id_clasa` as a whole number; none when it does not parse.
    std::optional<qint64> id() const { return jr::intOpt(jr::member(map, "id_clasa")); }
    QString denumire() const { return jr::text(map, "denumire_clasa"); }
    qint64 nrElevi() const { return jr::toInt(map, "nr_elevi"); }
    // The picker's entry: name, two blanks and the count.
    QString eticheta() const
    {
        return denumire() + QStringLiteral("  (")
               + FormatRo::count(nrElevi(), QStringLiteral("elev"), QStringLiteral("elevi")) + u')';
    }
};

// A student of a class (admin_elevi).
struct Elev {
    json::object map;
    qint64 id() const { return jr::toInt(map, "id_elevi_siiir"); }
    QString numeComplet() const { return jr::text(map, "nume_complet"); }
    // 1 when missing or not a number; 0: the student has left the class.
    qint64 statusElev() const { return jr::toInt(map, "status_elev", 1); }
    bool iesit() const { return statusElev() == 0; }
    // Blocked only when the value reads as the whole number 1.
    bool blocat() const { return jr::toInt(map, "blocat") == 1; }
    void setBlocat(bool b) { map["blocat"] = b ? 1 : 0; }
    std::optional<qint64> motivulIesirii() const { return jr::intOpt(jr::member(map, "motivul_iesirii")); }
    QString mentiuni() const { return jr::text(map, "mentiuni"); }
    // "Ieșit", the reason when there is one, the date when it is one.
    QString descriereIesire() const;
};

// An exit reason (admin_motive_iesire).
struct MotivIesire {
    qint64 id = 0;
    QString denumire;
    static MotivIesire from(const json::object &o) { return {jr::toInt(o, "id"), jr::text(o, "denumire")}; }
};

template<typename T>
QList<T> records(const json::array &a)
{
    QList<T> out;
    for (const json::object &o : jr::objects(a))
        out.append(T{o});
    return out;
}

// The account of a student's detail (admin_elev_get): it exists only when
// `exista` is the boolean true.
struct ContElev {
    bool exista = false;
    QString email;
    static ContElev from(const json::object &detaliu);
};

} // namespace Admin
