#pragma once
// One school year of the signed-in student: the record book ("Carnet", from
// which its PDF is built and previewed), the student's details of that year
// and every grade and absence of the year by subject ("Situație"). Each tab
// loads once and keeps its data while the screen is open.
#include "core/net/latest_request.h"
#include "modules/elev/elev_models.h"
#include "modules/elev/screens/elev_tab.h"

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

class CarnetTab : public ElevTab {
    Q_OBJECT
public:
    CarnetTab(AppContext &ctx, qint64 idAnScolar, MessageBar *bar, QWidget *parent = nullptr);
    bool isGenerating() const { return m_generating; }
    const QList<CarnetEntry> &rows() const { return m_rows; }
    const std::optional<DetaliiElev> &detalii() const { return m_detalii; }
    QPushButton *pdfButton() const { return m_pdf; }
    void _generatePdf() { generateTask(); }

private:
    QCoro::Task<void> loadTask() override;
    QCoro::Task<void> generateTask();
    void rebuild();
    void showGenerating();
    qint64 m_id;
    MessageBar *m_bar;
    QPushButton *m_pdf = nullptr;
    bool m_generating = false;
    QList<CarnetEntry> m_rows;
    std::optional<DetaliiElev> m_detalii;
};

class DetaliiElevTab : public ElevTab {
    Q_OBJECT
public:
    explicit DetaliiElevTab(AppContext &ctx, qint64 idAnScolar, QWidget *parent = nullptr);

private:
    QCoro::Task<void> loadTask() override;
    void rebuild();
    qint64 m_id;
    std::optional<DetaliiElev> m_detalii;
};

class SituatieTab : public ElevTab {
    Q_OBJECT
public:
    explicit SituatieTab(AppContext &ctx, qint64 idAnScolar, QWidget *parent = nullptr);

private:
    QCoro::Task<void> loadTask() override;
    void rebuild();
    qint64 m_id;
    QList<NotaCatalog> m_entries;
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
