#pragma once
// The class catalogue's preparation without widgets: the column-25 notice,
// the column and header save bodies, the header's defaults and study levels,
// the suggestion rule of the column form, and the checks and name of the
// downloaded catalogue PDF.
#include "core/json/json_read.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace CatalogOrdine {

// A teacher row's column: its ordine as a number, a number given as text
// read as that number ("25" is column 25); none for anything else. The
// column-25 notice and the column badges read it this one way.
std::optional<double> ordine(const json::object &row);
// Column 25 by that reading.
bool esteColoana25(const json::object &row);

enum class Nota25 { None, Missing, NotPurtare };
// From the first row in column 25.
Nota25 nota25(const json::array *profesori);

// Suggestions from two typed characters: the entries containing the text,
// case ignored.
QStringList sugestii(const QStringList &all, const QString &typed);

struct Coloana {
    QString ordine;               // typed
    std::optional<QString> cadru; // chosen teacher-subject id
    QString numele;               // teacher's name
    QString disciStandard;
    QString cdsOptional;
};
json::object corpColoana(const Coloana &c, const json::object *header, const json::object *row);

// The ten text fields of the header form, in order: key and label.
const QList<QPair<const char *, QString>> &campuriAntet();
// Fourteen study levels, 0..13.
const QStringList &niveluriStudiu();
// A field's start value: the header's own, else its diriginte_info default.
QString valoareAntet(const json::object *header, const json::object &info, const char *key);
struct Antet {
    QList<QString> texte; // the ten fields, as typed
    std::optional<qint64> nivelStudiu;
    std::optional<qint64> filiera, profil, specializare, domeniu;
};
json::object corpAntet(const Antet &a, const json::object *header, const json::object &info);

// The link may be fetched: https, or http to a loopback host.
bool linkPermis(const QUrl &url);
// "Catalog_" and the link's last segment decoded, made a safe base name,
// ".pdf" added when missing.
QString numePdf(const QUrl &url);

} // namespace CatalogOrdine
