#pragma once
// The preview of a finished PDF document: its pages in a scrolling view, and
// one title-bar action that saves the document under Documents/Rapoarte and
// opens it with the desktop's default application. Holds only the bytes and
// the title; leaving the screen discards the document unless it was saved.
// A document already written to disk opens in the from-file mode instead:
// its one action, "Deschide extern", hands the file to the default
// application without waiting, and the file stays where it is.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QBuffer;
class QPdfDocument;
class QPdfView;
class QToolButton;

class PdfPreviewScreen : public QWidget {
    Q_OBJECT
public:
    PdfPreviewScreen(AppContext &ctx, QByteArray bytes, QString title, QWidget *parent = nullptr);
    ~PdfPreviewScreen() override;
    // The from-file mode: the file's pages and "Deschide extern".
    static PdfPreviewScreen *fromFile(AppContext &ctx, const QString &path, const QString &title, QWidget *parent = nullptr);
    // The file of the from-file mode ("" otherwise).
    const QString &filePath() const { return m_path; }
    // Hands the file to the default application; its outcome is not waited for.
    void _openExternal();

    const QByteArray &bytes() const { return m_bytes; }
    const QString &title() const { return m_title; }
    // The saved file's name begins with this stem instead of the title.
    void setFileStem(const QString &stem) { m_stem = stem; }
    // The save button's tooltip ("Salvează și deschide" unless set).
    void setSaveTooltip(const QString &tip);
    // Saved documents go to this folder instead of reportsFolder().
    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const { return m_folder.isEmpty() ? reportsFolder() : m_folder; }
    // A "Tipărește" action in the title bar: the system's print dialog, then
    // the document as it is (no page size or orientation forced).
    void enablePrint();
    QToolButton *printButton() const { return m_print; }
    QCoro::Task<void> _printeaza();
    QPdfDocument *document() const { return m_document; }
    QPdfView *view() const { return m_view; }
    MessageBar *messageBar() const { return m_bar; }
    QToolButton *saveButton() const { return m_save; }

    // Writes the document to the reports folder and opens it; the path
    // written, or none when writing failed (the bar then says why).
    QCoro::Task<std::optional<QString>> _saveAndOpen();

    // Where saved documents go: the Documents folder followed by "/Rapoarte",
    // the application's own folder (0700; files 0600, PrivateFiles::writeFile).
    static QString reportsFolder();
    // The title with every run of characters other than A-Z, a-z, 0-9, "_"
    // and "-" made one "_", then "_", the moment as yyyyMMdd_HHmmss, ".pdf".
    static QString fileNameFor(const QString &title, const QDateTime &moment);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QByteArray m_bytes;
    QString m_title;
    QString m_stem;
    QString m_path;
    QString m_folder;
    QToolButton *m_print = nullptr;
    class VelatroAppBar *m_appBar = nullptr;
    QBuffer *m_buffer;
    QPdfDocument *m_document;
    QPdfView *m_view;
    MessageBar *m_bar;
    QToolButton *m_save;
};
