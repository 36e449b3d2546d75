#pragma once
// The grade summary of a knowledge test's launch ("CENTRALIZATOR NOTE"): one
// section per class, each starting on a new page under a header that comes
// again on every page, the rows of the class in a table, and page numbers
// that run over the whole document. Scores and states are the server's.
#include "core/json/json_read.h"
#include "documents/pdf/pdf_document.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class CentralizatorNotePdfService {
public:
    // The document for `randuri` (the result rows as the server sent them),
    // titled `titlu`, generated at `generatLa` ("dd.MM.yyyy HH:mm").
    // Throws std::runtime_error when no font is installed or it cannot be written.
    static QByteArray build(const QString &titlu, const QString &generatLa, const QList<json::object> &randuri,
                            pdf::LayoutSummary *summary = nullptr);
    // "centralizator_" + launch id + "_" + yyyyMMdd_HHmmss + ".pdf".
    static QString fileName(qint64 trimitereId, const QDateTime &moment);
    // Writes `bytes` under fileName() in the user's private folder
    // (PrivateFiles: 0600, never the shared temporary folder, no link
    // followed); the full path. Throws std::runtime_error with the reason.
    static QString write(qint64 trimitereId, const QDateTime &moment, const QByteArray &bytes);
    // Noto Sans first, then the fallbacks for glyphs it lacks.
    static QStringList fonts();
};
