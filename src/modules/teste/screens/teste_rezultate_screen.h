#pragma once
// The results of one launch: a summary panel, one table row per student
// (model/view, in the server's order) with the state label and a link to
// the student's PDF, and the documents of the launch's kind — the grade
// summary PDF for a knowledge test; the psycho-pedagogical report and the
// centraliser workbook for a satisfaction questionnaire, both ending in the
// saved-file dialog. The screen computes no score; it only reads.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QDialog;
class QLabel;
class QStackedWidget;
class QTableView;
class QToolButton;
class VelatroAppBar;

// The rows as the server sent them; five columns.
class RezultateModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Col { ColElev, ColClasa, ColPunctaj, ColStatus, ColPdf, ColCount };
    // The status chip's colour and the PDF link of a row.
    static constexpr int ToneColorRole = Qt::UserRole + 1;
    static constexpr int PdfLinkRole = Qt::UserRole + 2;

    void setRows(QList<json::object> rows);
    const QList<json::object> &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<json::object> m_rows;
};

class TesteRezultateScreen : public QWidget {
    Q_OBJECT
public:
    struct Lansare {
        qint64 id = 0;
        QString titluAfisat;
        QString chestionarTitlu;
        QString tipChestionar;
        bool esteActiva = false;
    };
    explicit TesteRezultateScreen(AppContext &ctx, Lansare lansare, QWidget *parent = nullptr);
    ~TesteRezultateScreen() override;

    bool esteSatisfactie() const;
    QString titlu() const;
    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    const std::optional<json::object> &info() const { return m_info; }
    RezultateModel *model() const { return m_model; }
    QTableView *table() const { return m_table; }
    MessageBar *messageBar() const { return m_bar; }
    // The path of the last grade summary written ("" before one).
    const QString &ultimulCentralizator() const { return m_lastSummary; }

    QCoro::Task<void> _load();
    void _openPdf(const QString &url);
    void _genereazaCentralizatorPdf();
    QCoro::Task<void> _genereazaRaportPsihopedagogic();
    QCoro::Task<void> _exportExcelSatisfactie();
    QCoro::Task<void> _afiseazaInfoFisierSalvat(QString icon, QColor color, QString path, QString title);

    // What the report's layout receives; kept for tests.
    struct RaportArgs {
        QString versiune;
        QString clase;
        QString profesor;
    };
    RaportArgs raportArgs() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void rebuild();
    void setBusy(bool busy);
    void fitColumns();
    void endReport(const QString &path);
    QCoro::Task<void> reportSaved(QString path);
    QDialog *busyPanel();

    AppContext &m_ctx;
    Lansare m_lansare;
    bool m_loading = true;
    bool m_busy = false;
    std::optional<json::object> m_info;
    RequestGeneration m_loads;
    QString m_lastSummary;

    VelatroAppBar *m_appBar;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QWidget *m_panel;
    QLabel *m_stare;
    QLabel *m_stareIcon;
    QLabel *m_elevi;
    QLabel *m_lucrari;
    QWidget *m_martor;
    RezultateModel *m_model;
    QTableView *m_table;
    QToolButton *m_excel = nullptr;
    QToolButton *m_raport = nullptr;
    QPointer<QDialog> m_panelDialog;
};
