#pragma once
// The class timetable as a printable PDF laid out on the client: one A4
// landscape grid of lesson intervals (rows) by weekdays (columns), the
// subjects of each interval in its cells. Rows that do not fit continue on
// the next page under the repeated header, and the pages are then numbered
// ("Pagina 1 / 2"; a one-page timetable carries no number). A static
// builder without I/O;
// the screen saves and opens the bytes.
#include "modules/condica/condica_orar.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace CondicaOrarPdf {

// One row of the grid: the interval's text ("08:00-08:50") and its two times.
struct Interval {
    QString start;
    QString stop;
    QString text() const { return start + u'-' + stop; }
};

// Every distinct interval of the timetable, by start time, then stop time;
// intervals whose times do not read as hours ("-" of empty times) come
// first, by their text.
QList<Interval> intervale(const CondicaOrar &orar);
// The text of the cell of `interval` on `ziua`: the subject of every slot of
// that day with that interval, in list order, each with its group in
// brackets when it has one, one per line; a repeated line once.
QString disciplinaLa(const CondicaOrar &orar, const QString &interval, const QString &ziua);
// The first calendar year of the school year of `azi` (it begins on 1 September).
int anScolar(const QDate &azi);
// "orar_" + the class name with every character outside A–Z, a–z, 0–9 as
// "_", + ".pdf"; "orar_clasa.pdf" without a class name.
QString numeFisier(const std::optional<QString> &numeClasa);

// The document; `azi` gives the school year it names. Throws
// std::runtime_error when no document font is installed.
QByteArray genereaza(const CondicaOrar &orar, const QDate &azi);

} // namespace CondicaOrarPdf
