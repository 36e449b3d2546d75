#pragma once
// The student certificate ("ADEVERINȚĂ"): one A4 page stating that the
// student is enrolled in a class this school year, at which level, for what
// purpose the paper is issued and, when asked, that the student attends the
// courses. Blank values print as underscores, to be filled in by hand. The
// page is built without I/O; genereazaSiPreview writes it into the
// secretariat's folder and opens it.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class PdfSecretariatAdeverintaService {
public:
    // The attendance wording the dialog offers.
    static inline const QString frecventaImplicita = QStringLiteral("fără întrerupere și nu repetă anul școlar");

    // "liceal", "gimnazial" or "primar" from the class name's numeral (CP and
    // the preparatory class count as primary); "zi" when none is found.
    static QString _detecteazaNivel(const QString &numeClasa);

    // The page. Throws ReplyShapeError when `elev` or `unitate` is not an object.
    static QByteArray _genereaza(std::optional<QDate> data, const json::object &date, bool includeFrecventa,
                                 const QString &frecventa, std::optional<qint64> nr, const QString &scop);

    // "ADEVERINTA_" + the cleaned student name + "_" + time stamp + ".pdf".
    static QString numeFisier(const json::object &date, const QDateTime &cand = QDateTime::currentDateTime());

    // Trims the texts, builds the page, writes it into the secretariat's
    // folder (under `holder`, the user's Documents when empty) and opens it
    // while `ecran` exists; `mesaj` gets the text of a failed opening. Yields
    // the file's path; building and writing failures reach the caller.
    static QCoro::Task<QString> genereazaSiPreview(QPointer<QObject> ecran, std::optional<QDate> data, json::object date,
                                                   bool includeFrecventa, QString frecventa, std::optional<qint64> nr,
                                                   QString scop, std::function<void(const QString &)> mesaj = {},
                                                   QString holder = QString());
};
