#pragma once
// The school-wide absences table without its screen: the rows and totals of
// the report script's answer, the client-side filters, the classes offered,
// and the workbook of the filtered rows.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace AbsenteScoala {

struct Rand {
    QString clasa;
    QString nume;
    QString cnp;
    qint64 total = 0;
    qint64 motivate = 0;
    qint64 nemotivate = 0;
    QString cautare; // lower-case "nume cnp", made once
};

struct Totaluri {
    qint64 total = 0;
    qint64 motivate = 0;
    qint64 nemotivate = 0;
};

struct Raspuns {
    QList<Rand> elevi;
    Totaluri totaluri;
};

// The answer's `elevi` and `totaluri`; absent texts are "", absent or
// unreadable numbers 0, reals cut to whole numbers.
Raspuns citeste(const json::object &reply);

// The distinct non-empty classes, by year of study ("a V-a" before "a IX-a").
QStringList clase(const QList<Rand> &rows);

// The indices of the rows that pass: the class exactly (empty: any), at
// least `prag` unexcused, and the trimmed lower-case search in "nume cnp".
QList<qsizetype> filtreaza(const QList<Rand> &rows, const QString &clasa, const QString &cautare, qint64 prag);

// One sheet "Absențe": the header and the rows (numbers as numbers).
QByteArray workbook(const QList<Rand> &rows, const QList<qsizetype> &indices);

// "Absente_toti_elevii_" + year id + "_" + yyyyMMdd + "_" + HHmm + ".xlsx".
QString numeFisier(qint64 idAnScolar, const QDateTime &cand);

} // namespace AbsenteScoala
