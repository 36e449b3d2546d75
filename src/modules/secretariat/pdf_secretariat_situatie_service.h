#pragma once
// The school situation ("Situație școlară"): for one student and one school
// year, the identity, the parents, every subject with its marks and absences
// (dates as day and Roman month, excused absences in parentheses), the
// mentions and the certification, on as many A4 pages as the subjects need
// (the subjects' header on each, the pages numbered when there are several).
// Built without I/O; genereazaSiPreview writes it into the secretariat's
// folder and opens it.
#include "core/json/json_read.h"
#include "documents/pdf/pdf_blocks.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class PdfSecretariatSituatieService {
public:
    // "05-III" for "2025-03-05" (a time part allowed); "" for ""; a text
    // that is no date unchanged.
    static QString _formatDdMm(const QString &data);
    // "9/05-III, 10/12-XI": the marks with a non-empty mark, in order.
    // Throws ReplyShapeError when `note` is not a list or a mark not an object.
    static QString _formatNote(const json::value *note);
    // "(05-III), 06-III": excused absences in parentheses; empty dates skipped.
    static QString _formatAbsente(const json::value *absente);
    // Excused: true, 1, "1" or "true".
    static bool motivata(const json::value *motivat);

    static pdf::BlockPtr _tabelDiscipline(const json::array &discipline);

    // The document. Throws ReplyShapeError for members of the wrong shape.
    static QByteArray _genereaza(std::optional<QDate> data, const json::object &date, const QString &mentiuni,
                                 std::optional<qint64> nr, int *pagini = nullptr);

    // "SITUATIE_SCOLARA_" + the cleaned student name + "_" + time stamp + ".pdf".
    static QString numeFisier(const json::object &date, const QDateTime &cand = QDateTime::currentDateTime());

    static QCoro::Task<QString> genereazaSiPreview(QPointer<QObject> ecran, std::optional<QDate> data,
                                                   json::object date, QString mentiuni, std::optional<qint64> nr,
                                                   std::function<void(const QString &)> mesaj = {}, QString holder = QString());
};
