#pragma once
// Puts a DOCX received from the server into a temporary file and opens it in
// the best word processor the computer has: Microsoft Word where there is
// one, else LibreOffice, else the default application. A caller that edits
// a stored file and reads it back keeps its copies in a place of its own
// (`Copies`).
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

    // A caller's own copies for an edit that is read back: a folder of the
    // user's alone (0700), each copy "<prefix><id>_<ms>.<extension>" (0600).
    struct Copies {
        QString folder;
        QString prefix;
    };
    // The part after the file name's last "." in lower case when it is one of
    // doc, docx, odt, rtf, pdf, xls, xlsx, txt; else "docx" (a server name
    // never picks a path or a type).
    static QString copyExtension(const QString &fileName);
    static QString copyName(const Copies &copies, qint64 id, const QString &fileName, qint64 ms);
    // Writes a new copy (replacing one of the same name) and gives its path;
    // throws std::runtime_error when the folder or the file cannot be made.
    static QString writeCopy(const Copies &copies, qint64 id, const QString &fileName, const QByteArray &bytes);
    // Removes the copies of earlier runs (plain files older than this run);
    // gives how many went.
    static int cleanupOldCopies(const Copies &copies);
    // Modification time in ms since the epoch; 0 when it cannot be read.
    static qint64 lastModified(const QString &path);
    static std::optional<QByteArray> readBytes(const QString &path);
    // Deletes the copy; every error is ignored.
    static void cleanup(const QString &path);

    // Tests point the temporary folder elsewhere.
    static void setTempDirOverride(const QString &dir);
};
