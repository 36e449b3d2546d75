/*
 * Declares a screen that owns the file list of one title and a row widget that owns the access
 * codes of one file. Both keep the last answer as JSON objects, start loads from their own
 * RequestGeneration, and expose small state getters. The screen creates the rows and gives them
 * its message bar, which must outlive them.
 */
#pragma once
// The digital files of one title: the list with sizes, upload, deletion,
// and under each file (loaded when its row first opens) the reader access
// codes, which are issued and revoked here.
#include "core/net/latest_request.h"
#include "modules/biblioteca/biblio_records.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
namespace Biblio {
class FloatingButton;
}

// The row of one file, opening onto its access codes.
class BiblioFisierTile : public QFrame {
    Q_OBJECT
public:
    BiblioFisierTile(AppContext &ctx, const json::object &fisier, MessageBar *message, std::function<void()> onDelete,
                     QWidget *parent = nullptr);
    qint64 idFisier() const { return Biblio::num(m_fisier, "id_fisier"); }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool on);
    bool codesLoaded() const { return m_coduri.has_value(); }
    bool isLoadingCodes() const { return m_loading; }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QCoro::Task<> _loadCoduri();
    QCoro::Task<> _emiteCod();
    QCoro::Task<> _issue(QPointer<QDialog> dialog, QStringList typed);
    QCoro::Task<> _revoca(qint64 idCod);
    void showCodes();
    AppContext &m_ctx;
    json::object m_fisier;
    MessageBar *m_message;
    // No value means the codes were never loaded; an empty list means the server answered that
    // there are none. codesLoaded depends on the difference.
    std::optional<QList<json::object>> m_coduri;
    // Not empty only after a failed load. While set, it blocks the automatic load in setExpanded.
    QString m_codesError;
    bool m_loading = false;
    bool m_expanded = false;
    QWidget *m_body;
    QLabel *m_chevron;
    QProgressBar *m_progress;
    QVBoxLayout *m_codes;
    RequestGeneration m_loads;
};

class BiblioFisiereScreen : public QWidget {
    Q_OBJECT
public:
    BiblioFisiereScreen(AppContext &ctx, qint64 idTitlu, const QString &titlu, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    bool isUploading() const { return m_uploading; }
    QList<BiblioFisierTile *> tiles() const;

private:
    QCoro::Task<> _reload();
    QCoro::Task<> _incarca();
    QCoro::Task<> _sterge(json::object fisier);
    void show();
    AppContext &m_ctx;
    // Fixed at construction: one screen serves one title, and lists and uploads both use this id.
    qint64 m_idTitlu;
    QList<json::object> m_fisiere;
    // Starts true, so the screen counts as loading until its first answer.
    bool m_loading = true;
    bool m_uploading = false;
    MessageBar *m_message;
    QStackedWidget *m_body;
    QVBoxLayout *m_list;
    Biblio::FloatingButton *m_upload;
    RequestGeneration m_loads;
};
