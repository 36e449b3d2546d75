#pragma once
// One school year of the signed-in student: the record book ("Carnet", from
// which its PDF is built and previewed), the student's details of that year
// and every grade and absence of the year by subject ("Situație"). Each tab
// loads once and keeps its data while the screen is open.
#include "core/net/latest_request.h"
#include "modules/elev/elev_models.h"

#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QPushButton;
class QTabWidget;
class QShowEvent;
class QVBoxLayout;
class StatusView;

class CarnetTab : public QWidget {
    Q_OBJECT
public:
    CarnetTab(AppContext &ctx, qint64 idAnScolar, MessageBar *bar, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    bool isGenerating() const { return m_generating; }
    StatusView *status() const { return m_status; }
    const QList<CarnetEntry> &rows() const { return m_rows; }
    const std::optional<DetaliiElev> &detalii() const { return m_detalii; }
    QPushButton *pdfButton() const { return m_pdf; }
    void _loadData() { loadTask(); }
    void _generatePdf() { generateTask(); }

protected:
    // A tab loads the first time it is shown.
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    QCoro::Task<void> generateTask();
    void rebuild();
    void showGenerating();
    AppContext &m_ctx;
    qint64 m_id;
    MessageBar *m_bar;
    QVBoxLayout *m_list;
    StatusView *m_status;
    QPushButton *m_pdf = nullptr;
    bool m_loading = true;
    bool m_generating = false;
    QList<CarnetEntry> m_rows;
    std::optional<DetaliiElev> m_detalii;
    bool m_started = false;
    RequestGeneration m_gen;
};

class DetaliiElevTab : public QWidget {
    Q_OBJECT
public:
    explicit DetaliiElevTab(AppContext &ctx, qint64 idAnScolar, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    StatusView *status() const { return m_status; }
    void _loadData() { loadTask(); }

protected:
    // A tab loads the first time it is shown.
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    void rebuild();
    AppContext &m_ctx;
    qint64 m_id;
    QVBoxLayout *m_list;
    StatusView *m_status;
    bool m_loading = true;
    std::optional<DetaliiElev> m_detalii;
    bool m_started = false;
    RequestGeneration m_gen;
};

class SituatieTab : public QWidget {
    Q_OBJECT
public:
    explicit SituatieTab(AppContext &ctx, qint64 idAnScolar, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    StatusView *status() const { return m_status; }
    void _loadData() { loadTask(); }

protected:
    // A tab loads the first time it is shown.
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> loadTask();
    void rebuild();
    AppContext &m_ctx;
    qint64 m_id;
    QVBoxLayout *m_list;
    StatusView *m_status;
    bool m_loading = true;
    QList<NotaCatalog> m_entries;
    bool m_started = false;
    RequestGeneration m_gen;
};

class AnScolarDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit AnScolarDetailScreen(AppContext &ctx, AnScolar an, QWidget *parent = nullptr);
    const AnScolar anScolar;
    QTabWidget *tabs() const { return m_tabs; }
    MessageBar *messageBar() const { return m_bar; }
    CarnetTab *carnet() const { return m_carnet; }
    DetaliiElevTab *detaliiTab() const { return m_detalii; }
    SituatieTab *situatie() const { return m_situatie; }

    // The row values of a record-book card: "Nemotivate" never below 0.
    static qint64 nemotivate(const CarnetEntry &e);

private:
    AppContext &m_ctx;
    MessageBar *m_bar;
    QTabWidget *m_tabs;
    CarnetTab *m_carnet;
    DetaliiElevTab *m_detalii;
    SituatieTab *m_situatie;
};
