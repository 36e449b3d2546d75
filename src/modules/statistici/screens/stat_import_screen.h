#pragma once
// What the two statistics imports share: the app bar, the school-year box
// with its explanation, a scrolling column for the status card and the
// controls, the progress line, the message bar at the bottom, the busy flag
// and the steps every import runs (pick the workbook, read it, ask, send,
// reload the status). Each import gives its texts, its reader and its calls.
#include "core/net/latest_request.h"
#include "modules/statistici/import_raport.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QVBoxLayout;
class Spinner;

class StatImportScreen : public QWidget {
    Q_OBJECT
public:
    bool busy() const { return m_busy; }
    std::optional<QString> progressText() const { return m_progress; }
    MessageBar *messageBar() const { return m_bar; }

protected:
    StatImportScreen(AppContext &ctx, const QString &title, const QString &info, const QString &objectName, QWidget *parent);
    void showEvent(QShowEvent *e) override;

    QVBoxLayout *column() const { return m_column; }
    // The progress line, for the subclass to place in its column.
    QWidget *progressRow() const;
    qint64 _idAn() const;
    QString anLabel() const;
    // Whether a school year is selected; else the message and false.
    bool cereAn();
    void setBusy(bool on, std::optional<QString> progress = std::nullopt);
    void setProgress(std::optional<QString> progress);
    virtual void redraw() = 0;
    virtual QCoro::Task<void> _incarcaStatus() = 0;

    // What a count of imported rows counts, in both numbers ("elev" / "elevi").
    struct Unitate {
        QString singular, plural;
        QString of(qint64 n) const;
    };
    // "1 rând sărit", "3 rânduri sărite": the rows a reading left out.
    static QString sarite(qint64 n);
    struct ImportPlan {
        QString dialogTitle;
        // Run off the user-interface thread.
        std::function<StatImport::Citire(const QByteArray &, const StatImport::Optiuni &)> citeste;
        std::function<QString(const StatImport::Citire &)> confirmare; // the question's text
        QString confirmTitle;
        Unitate unitate;
        std::function<QCoro::Task<json::object>(json::array)> trimite;
    };
    QCoro::Task<void> runImport(ImportPlan plan);
    // Reads the workbook (its bytes, else the file at `path`) on a thread of
    // its own behind a progress dialog that says what it reads and can be
    // cancelled; none when cancelled or when the screen closed, else the
    // reading or the failure's text.
    struct Read {
        std::optional<StatImport::Citire> citire;
        QString failure;
    };
    QCoro::Task<std::optional<Read>>
    readOffThread(QByteArray bytes, QString path, QString name,
                  std::function<StatImport::Citire(const QByteArray &, const StatImport::Optiuni &)> citeste);
    QCoro::Task<void> runDelete(QString title, QString question, Unitate unitate, std::function<QCoro::Task<qint64>()> sterge);

    AppContext &m_ctx;

private:
    void showFailure(const QString &text);
    QLabel *m_year = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_progressRow = nullptr;
    QLabel *m_progressLabel = nullptr;
    MessageBar *m_bar = nullptr;
    bool m_busy = false;
    bool m_started = false;
    std::optional<QString> m_progress;
};

// "Eroare: " and the text without its first "Exception: ".
QString statImportError(QString text);
