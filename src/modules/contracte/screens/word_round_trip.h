#pragma once
// Editing a stored file in a word processor and sending it back: the file
// is downloaded into a private copy, opened in LibreOffice or the default
// application (there is no Microsoft Word on this desktop, so the choice is
// always asked), and an editing dialog waits for the user to save there and
// press "Salvează în aplicație". The copy goes up only when its modification
// time differs from the one read when the dialog opened (never renewed, so
// a second press sends the same file again). The copy is removed when the
// dialog closes or the choice is cancelled. The texts, the download and the
// upload are the caller's.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <optional>

class MessageBar;
class QLabel;
class QPushButton;

namespace Contracte {

struct RoundTripTexts {
    QString downloading = QStringLiteral("Se descarcă pentru editare...");
    QString downloadFailed = QStringLiteral("Nu s-a putut descărca fișierul");
    QString missingTitle = QStringLiteral("Microsoft Word nu e instalat");
    QString missingText;
    QString subject; // the bold first line, e.g. "Template: " + name
    QStringList instructions;
    QString reopen = QStringLiteral("Redeschide în Word");
    QString unchanged = QStringLiteral("Fișierul nu a fost modificat. Apasă Ctrl+S în Word mai întâi.");
    QString savedNote = QStringLiteral("Modificările au fost salvate în aplicație");
};

struct RoundTrip {
    qint64 id = 0;
    QString fileName; // of the copy's extension and of the upload
    RoundTripTexts texts;
    // The stored file; none when there is none. A throw is a transport failure.
    std::function<QCoro::Task<std::optional<QByteArray>>()> download;
    // The envelope of the back end for the changed bytes.
    std::function<QCoro::Task<json::object>(QByteArray)> upload;
    // After a successful upload, while the page is shown.
    std::function<void()> uploaded;
    // A page closed while its dialog is open leaves the copy in place.
    bool keepCopyWhenPageGone = false;
};

// The choice offered for opening the copy: 0 "Anulează", 1 "Default app",
// 2 "LibreOffice"; none when dismissed.
std::optional<int> askMissingWord(QWidget *parent, const RoundTripTexts &texts);

// The editing dialog. Modal; Esc and the window's close do not end it, only
// its buttons do.
class WordEditDialog : public QDialog {
    Q_OBJECT
public:
    // `app`: the application chosen for opening (1 default, 2 LibreOffice).
    WordEditDialog(QWidget *page, RoundTrip trip, QString path, int app);
    QString path() const { return m_path; }
    qint64 referenceTime() const { return m_reference; }
    bool saved() const { return m_saved; }
    MessageBar *bar() const { return m_bar; }
    bool pageGone() const { return !m_page; }
    // "Salvează în aplicație".
    QCoro::Task<void> salveaza();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    QPointer<QWidget> m_page;
    RoundTrip m_trip;
    QString m_path;
    int m_app;
    qint64 m_reference;
    bool m_saved = false;
    bool m_closing = false;
    MessageBar *m_bar;
    QWidget *m_savedNote;
};

// Opens the copy with the application of the choice (1 default, 2 LibreOffice).
QCoro::Task<void> openCopy(QString path, int app);

// The whole round trip for `page`; messages go to `bar`.
QCoro::Task<void> editInWordProcessor(QWidget *page, MessageBar *bar, RoundTrip trip);

} // namespace Contracte
