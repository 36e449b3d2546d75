#pragma once
// The register's GPS locations and settings as the locations screen and the
// location form read and send them: the pasted-coordinates parser, the
// lenient reading of the settings, the lines of a location card and the
// values the form starts with and saves. Widget-free, so it is tested
// headless.
#include "core/json/json_read.h"

#include <QList>
#include <QString>
#include <optional>

namespace Condica {

struct Coordonate {
    double lat = 0;
    double lng = 0;
};

// What the parser made of the coordinates field: a pair, or the message to
// show (empty for an empty field).
struct Parsare {
    std::optional<Coordonate> coord;
    QString mesaj;
};

inline const QString mesajNegasit = QStringLiteral("Nu am găsit coordonate. Lipiți „46.5670, 26.9145\".");
inline const QString mesajInterval = QStringLiteral("Coordonate în afara intervalului valid.");
inline const QString mesajInvalid = QStringLiteral("Introduceți coordonate valide din Google Maps.");

// A map address's point (after "@", or "!3d…!4d…"), else the first two
// decimal numbers of the text; a number counts only when no digit or point
// stands before it, so a mistyped "1146.5" is no latitude at all.
Parsare parseazaCoordonate(const QString &text);
// Six decimals, a point.
QString sase(double v);
// "Recunoscut:  Lat 46.567000 · Lng 26.914500".
QString recunoscut(const Coordonate &c);

// The GPS switch: 1 or "1" is on and so is an absent value; anything else
// (0, "0", true, other texts) is off.
bool gpsObligatoriu(const json::value *v);
// The radius field of the settings: the typed digits as a whole number, else
// (empty, too long for 64 bits) the value the field was built with.
qint64 razaDinText(const QString &text, qint64 built);

// One load of the locations screen: the three replies, checked for shape.
struct Setari {
    std::optional<qint64> idUnit;
    std::optional<QString> numeUnit;
    bool gps = true;
    qint64 razaDefault = 300;
    QList<json::object> locatii;
};
// Throws ReplyShapeError when a value has another type than expected.
Setari citesteSetari(const json::object &whoami, const json::object &setari, const json::array &locatii);
QString titluBanner(const Setari &s);

// A location card.
QString titluLocatie(const json::object &l);
QString liniaCoordonate(const json::object &l);
bool esteActiva(const json::object &l);
QString liniaRaza(const json::object &l, qint64 razaDefault);
// The address when present and not blank.
std::optional<QString> adresa(const json::object &l);
// The location's id when it is a whole number.
std::optional<qint64> idLocatie(const json::object &l);

// The location form's starting values.
struct FormLocatie {
    QString denumire;
    QString adresa;
    QString raza;
    QString coordonate;
    bool activ = true;
    std::optional<Coordonate> coord;
};
FormLocatie formInitial(const std::optional<json::object> &existing, qint64 razaDefault);
// The typed values as sent: the trimmed name or "Locație școală", the
// trimmed address or none, the radius or the default.
QString denumireTrimisa(const QString &typed);
std::optional<QString> adresaTrimisa(const QString &typed);
qint64 razaTrimisa(const QString &typed, qint64 razaDefault);

} // namespace Condica
