#pragma once
// The documents of the class record-book report, built from what the report
// holds and nothing else: the workbook of the filtered detail, the PDF of the
// annual averages (named columns only), the PDF of the students' summary and
// one student's subjects for the record book. Static builders with no I/O;
// the screen saves and opens what they return.
#include "modules/rapoarte/carnet_raport.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace CarnetRaportExport {

// Every character other than A-Z, a-z, 0-9, "_" and "-" becomes "_".
QString numeSigur(const QString &text);
// Raport_note_absente_<class>_<year id>_<yyyyMMdd>_<HHmm>.xlsx
QString numeExcel(const QString &clasa, qint64 idAn, const QDateTime &moment);
inline const QString foaie = QString::fromUtf8("Note și absențe");

// The workbook of `rows` at `indices`; throws std::runtime_error carrying
// "Eroare la generarea Excel." when it cannot be encoded.
QByteArray workbook(const QList<CarnetRaport::Rand> &rows, const QList<int> &indices);
// The named columns of the averages PDF, in number order.
QList<int> coloaneNumite(const CarnetRaport::Medii &m);
QByteArray mediiPdf(const QList<CarnetRaport::Sumar> &summary, const CarnetRaport::Medii &m, const QString &clasa,
                    const QString &anLabel);
QByteArray sumarPdf(const QList<CarnetRaport::Sumar> &summary, const CarnetRaport::Medii &m, const QString &clasa,
                    const QString &anLabel, const QString &adresaWeb);
// The web address printed under the summary: the setting "rapoarte/adresa_web",
// else the platform server's address.
QString adresaWeb();
// One student's subjects for the record book, sorted by subject.
QList<json::object> disciplineElev(const QList<CarnetRaport::Rand> &rows, const QString &cnp);

} // namespace CarnetRaportExport
