#pragma once
// The descriptive supplement ("SUPLIMENT DESCRIPTIV") of a competence
// certificate, laid out on the client: page 1 (A4 portrait) the
// identification data, chapter II and the competences obtained, with the
// note at the foot of the page; page 2 chapter III, either the school's
// descriptor grid as a landscape table scaled down to the page, or the
// subtype's official picture, or nothing when there is neither.
//
// Building is pure (no I/O); genereazaSiPreview also writes the file into
// the user's Downloads folder (the documents folder when Downloads is not
// writable) and opens it. Failures throw std::runtime_error with the
// Romanian text to show.
#include "core/json/json_read.h"
#include "documents/pdf/pdf_blocks.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

class CertLingvisticSuplimentService {
public:
    // Builds, writes and, while `ecran` is open, opens the supplement; a
    // failed opening is told on the screen's message bar with the opener's
    // reason. (Defined with the screens: it needs the message bar.)
    static QCoro::Task<void> genereazaSiPreview(std::optional<json::object> grila, json::object certificat,
                                                json::array competente, QPointer<QWidget> ecran, bool upper);
    // The PDF's bytes; the page-2 picture comes from the application's resources.
    static QCoro::Task<QByteArray> genereaza(std::optional<json::object> grila, json::object certificat,
                                             json::array competente, bool upper);
    // The same without waiting, with the page-2 picture given (null: none).
    static QByteArray randeaza(const std::optional<json::object> &grila, const json::object &certificat,
                               const json::array &competente, bool upper, const QImage &imagine);

    // The subtype's page-2 picture from the resources; null when it has none.
    static QImage imaginePagina2(const QString &subtip);

    // `downloads` when it exists and a probe file can be written and removed
    // there, else `documente`.
    static QString _folderTemporar(const QString &downloads, const QString &documente);
    // Writes the bytes to `folder` under the supplement's name stamped `cand`
    // (PrivateFiles::writeFile: flushed, 0600, an older namesake or a link
    // under the name replaced, never followed) and
    // yields the path; throws when it cannot.
    static QString scrie(const QByteArray &bytes, const json::object &certificat, const QString &folder,
                         const QDateTime &cand = QDateTime::currentDateTime());

    // Building blocks.
    static pdf::BlockPtr _pagina1(const json::object &certificat, const json::array &competente, bool upper);
    static pdf::BlockPtr _pagina3Grid(const json::object &grila);
    static pdf::TableCell _cell(const QString &text, bool bold, bool centrat);
    static pdf::BlockPtr _cnpCasete(const QString &text);
    static pdf::BlockPtr _cifCasete(const QString &text);
};
