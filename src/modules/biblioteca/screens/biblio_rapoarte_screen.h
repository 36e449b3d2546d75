#pragma once
// The librarian's reports: one of nine report types with its sort order and
// filters, a preview of the server's reply, and its documents (the table
// PDF, the workbook, or the catalogue cards for printing from the viewer).
#include "core/net/latest_request.h"
#include "modules/biblioteca/biblio_rapoarte.h"

#include <QCoroTask>
#include <QWidget>

class AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class MessageBar;
class Spinner;

class BiblioRapoarteScreen : public QWidget {
    Q_OBJECT
public:
    explicit BiblioRapoarteScreen(AppContext &ctx, QWidget *parent = nullptr);

    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    BiblioRapoarte::Alegeri alegeri() const;

private:
    QCoro::Task<> _init();
    QCoro::Task<> _incarca();
    QCoro::Task<bool> _incarcaIntern();
    QCoro::Task<bool> _asiguraDate();
    QCoro::Task<> _exportaExcel();
    QCoro::Task<> _exportaPdf();
    void _preview();
    void aplicaTip();
    void umpleListe();
    void schimbat();
    void setBusy(bool on);

    AppContext &m_ctx;
    QComboBox *m_tip;
    QComboBox *m_sort;
    QLabel *m_sortLabel;
    QWidget *m_filtre;
    QWidget *m_grupCzu, *m_grupMaterial, *m_grupGestiune, *m_grupLocatie, *m_grupInventar, *m_grupStare, *m_grupData, *m_grupTipClient;
    QLineEdit *m_czu, *m_dela, *m_panaLa, *m_dataDe, *m_dataLa;
    QComboBox *m_material, *m_gestiune, *m_locatie, *m_stare, *m_tipClient;
    QPushButton *m_btnPreview, *m_btnPdf, *m_btnExcel;
    Spinner *m_spinner;
    QWidget *m_previewBox;
    QLabel *m_previewTitlu;
    QTableWidget *m_tabel;
    MessageBar *m_message;

    QList<json::object> m_gestiuni, m_locatii;
    json::array m_coloane, m_randuri;
    QString m_titluRaport;
    bool m_loaded = false;
    bool m_busy = false;
    RequestGeneration m_loads;
};
