#pragma once
// The local steps of editing a stored contracts file in a word processor:
// a private copy under Documents/contracte_admin_edit (folder 0700, copies
// 0600), opening it, telling whether it changed, reading it back and
// removing it. Separate from the shell's WordEditor, whose LibreOffice
// opener it uses.
#include <QByteArray>
#include <QString>
#include <QCoroTask>
#include <optional>

namespace Contracte {

class WordEditor {
public:
    WordEditor() = delete;

    // PlatformPaths::documentsDir() + "/contracte_admin_edit".
    static QString folder();
    // The extension a copy gets for a record's file name: the part after its
    // last "." in lower case when it is one of doc, docx, odt, rtf, pdf, xls,
    // xlsx, txt; else "docx" (a server name never picks a path or a type).
    static QString copyExtension(const QString &fileName);
    // "contracte_edit_<id>_<ms>.<extension>"
    static QString copyName(qint64 id, const QString &fileName, qint64 ms);
    // Writes a new copy (replacing one of the same name) and gives its path;
    // throws std::runtime_error when the folder or the file cannot be made.
    static QCoro::Task<QString> writeTempFile(qint64 id, QString fileName, QByteArray bytes);
    // No Microsoft Word on this desktop: false, nothing started.
    static bool wordInstalled();
    static QCoro::Task<bool> openInWord(QString path);
    static bool libreOfficeInstalled();
    static QCoro::Task<bool> openInLibreOffice(QString path);
    // There is no store page to open here.
    static QCoro::Task<void> openAppStoreForWord();
    // Modification time in ms since the epoch; 0 when it cannot be read.
    static qint64 lastModified(const QString &path);
    static std::optional<QByteArray> readBytes(const QString &path);
    // Deletes the copy; every error is ignored.
    static void cleanup(const QString &path);
    // Removes the copies of earlier runs (plain files older than this run)
    // from the folder; gives how many went.
    static int cleanupOldCopies();
};

} // namespace Contracte
