#pragma once
// The record book a student or parent makes of one school year: the page
// header, footer and summary box of the class record book, a summary of
// grades or qualifiers (with the averages when the grades are numbers) and a
// summary of absences.
#include "modules/elev/elev_models.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class PdfCarnetElevService {
public:
    // The PDF bytes. Fails (std::runtime_error) when no document font is
    // installed or the document cannot be written. `acum` is the generation
    // time (now when invalid).
    static QCoro::Task<QByteArray> genereazaCarnet(QString nume, QString clasa, QList<CarnetEntry> discipline, QDateTime acum = {});
    static QByteArray carnetPdf(const QString &nume, const QString &clasa, const QList<CarnetEntry> &discipline,
                                const QDateTime &acum = {});

    // The grades of one entry: one per line, trimmed, empty lines dropped.
    static QStringList _parseNoteString(const QString &nota);
    // Qualifier mode: decided by the first token that is a qualifier or a number.
    static bool _detectCalificativ(const QList<CarnetEntry> &discipline);

    // An entry's absences as printed: never below zero, excused ones at most all of them.
    struct Absente {
        qint64 total = 0;
        qint64 motivate = 0;
        qint64 nemotivate() const { return total - motivate; }
    };
    static Absente _absente(const CarnetEntry &e);
};
