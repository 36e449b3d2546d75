#pragma once
// How complete the teacher's portfolio is: the server's global figure, its
// sections and their document kinds. A kind that is missing and that the
// platform can make closes the screen handing its code back; the title bar
// saves the server's status PDF where the teacher chooses.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class Spinner;

class PortofoliuStadiuScreen : public QWidget {
    Q_OBJECT
public:
    explicit PortofoliuStadiuScreen(AppContext &ctx, QWidget *parent = nullptr);

    void _load() { loadTask(); }
    void _exportPdf() { exportTask(); }

    // --- for tests ---
    bool isLoading() const { return m_loading; }
    bool isExporting() const { return m_exporting; }
    const std::optional<json::object> &status() const { return m_status; }
    MessageBar *messageBar() const { return m_bar; }
    QToolButton *downloadButton() const { return m_download; }
    // The name the save dialog was offered last.
    const QString &lastSuggestedName() const { return m_suggested; }

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> exportTask();
    void setExporting(bool on);
    void rebuild();
    // The loaded status: the summary card, one card per section, the legend.
    void _buildContent(const json::object &status);
    QWidget *_buildSectiune(const json::object &sectiune);
    QWidget *_buildTipTile(const json::object &tip);
    // Closes the screen handing the kind back to its opener.
    void closeWith(const QString &cod);

    AppContext &m_ctx;
    MessageBar *m_bar;
    QToolButton *m_download;
    Spinner *m_ring;
    QStackedWidget *m_pages;
    QVBoxLayout *m_content;
    bool m_loading = true;
    bool m_exporting = false;
    std::optional<json::object> m_status;
    QString m_suggested;
};
