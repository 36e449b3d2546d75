#pragma once
// What the student certificate and the school situation share: the reading
// of the server's student document data (members of the wrong shape are
// refused, absent ones read empty), the heading block (country, ministry,
// school, C.I.F. boxes, the school's own heading text) and the signature
// block of the director and the secretary.
#include "core/json/json_read.h"
#include "documents/pdf/pdf_blocks.h"

#include <QDate>
#include <QString>
#include <optional>

namespace SecretariatPdf {

inline const QString ministerImplicit = QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII");

struct DateElev {
    QString nume;      // elev.nume_prenume as sent
    QString cnp;       // cnp_formatat, else cnp; empty when none
    QString numeClasa; // trimmed
    QString unitatePj;
    QString dataSiLoculNasterii;
    QString nationalitatea;
    QString tata;
    QString mama;
    QString minister; // the default when absent
    QString cif;
    QString antet;
    QString director;
    QString secretar;
    QString anScolar;
    json::array discipline; // only read when asked for
};

// Throws ReplyShapeError when `elev` or `unitate` is not an object, or, with
// `cuDiscipline`, when `discipline` is not a list.
DateElev citeste(const json::object &data, bool cuDiscipline);

// The member as text ("" when absent or null).
QString text(const json::object &o, std::string_view key);

// Rows 1 to 6 of both documents; `spatiuAntet` follows the heading text's
// row, and stays when there is no heading text.
pdf::BlockPtr antet(const DateElev &d, qreal spatiuAntet);
// "DIRECTOR," and "SECRETAR," over their names, each centred in its half.
pdf::BlockPtr semnaturi(const DateElev &d, qreal spatiuNume);

// The number, or that many underscores.
QString numar(std::optional<qint64> nr, int underscores);
// The date as "dd.MM.yyyy", or that many underscores.
QString data(std::optional<QDate> d, int underscores);

// The space below a row.
pdf::BlockPtr spatiu(qreal pt);

} // namespace SecretariatPdf
