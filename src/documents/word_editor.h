#pragma once
// Puts a DOCX received from the server into a temporary file and opens it in
// the best word processor the computer has: Microsoft Word where there is
// one, else LibreOffice, else the default application.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QCoroTask>
#include <optional>

class WordEditor {
public:
    WordEditor() = delete;

    // The user's cache folder (mode 0700) + "velatro3_scim_temp", else the
    // same under ~/Documents.
    static QString getTempDir();
    // Sanitised name + "_t" + id + "_" + epoch ms + ".docx", created new with
    // mode 0600; throws std::runtime_error when it cannot write.
    static QString writeTempFile(qint64 id, const QString &name, const QByteArray &bytes);
    static QString sanitize(const QString &name);

    static QCoro::Task<std::optional<QString>> openBest(QString path);
    static bool wordInstalled();
    static bool libreOfficeInstalled();
    static QCoro::Task<bool> openInWord(QString path);
    static QCoro::Task<bool> openInLibreOffice(QString path);
    static QCoro::Task<bool> openWithDefault(QString path);

    // Removes the .docx copies left by earlier runs: plain files (never links)
    // older than this run's start, in the temporary folder only. Copies written
    // in this run stay, since the user may still have them open.
    static int cleanupOldDocxFiles();

    // When this run started; files written later belong to this run.
    static QDateTime runStart();
    // Tests point the temporary folder elsewhere.
    static void setTempDirOverride(const QString &dir);
};
