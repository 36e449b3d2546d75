#pragma once
// The secretariat's register of competence certificates of one category
// (linguistic: oral Romanian and a foreign language; digital) for the
// selected school year and optionally one session: the import of the
// results workbook, each record's print status, the search and status
// filters, and per record the link to a student, the edit dialog, the
// overprint print screen, the supplement and deletion; the common data and
// the CAP III grid from the title bar. The list is a view over a model whose
// row widgets are built as they scroll into view; statuses are computed once
// per load.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "documents/overprint/overprint.h"
#include "modules/cert_competente/cert_competente.h"

#include <QCoroTask>
#include <QWidget>
#include <optional>

class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QToolButton;

class CertLingvisticListaScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString route = QStringLiteral("/certificate-competente");
    static inline const QString key = QStringLiteral("cert_lista");
    static inline const QString printKey = QStringLiteral("cert_print");
    static inline const QString cap3Key = QStringLiteral("cap3");

    explicit CertLingvisticListaScreen(Overprint::CertCategorie categorie, QWidget *parent = nullptr);
    ~CertLingvisticListaScreen() override;

    // --- state, for the screen's tests ---
    QString subtip() const { return m_subtip; }
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    std::optional<QString> eroare() const { return m_eroare; }
    const CertCompetente::Registru &registru() const { return m_reg; }
    const QStringList &campuriPrint() const { return m_campuriPrint; }
    const QStringList &sesiuni() const { return m_sesiuni; }
    std::optional<QString> sesiune() const { return m_sesiune; }
    std::optional<int> filtruStatus() const { return m_filtruStatus; }
    bool upperCertificat() const { return m_upperCertificat; }
    bool upperSupliment() const { return m_upperSupliment; }
    QList<int> _filtrate() const { return m_reg.filtrate(m_filtruStatus, m_cautare); }
    MessageBar *bar() const { return m_bar; }

    // The user's operations (row: an index of registru().rows).
    QCoro::Task<void> _load();
    void alegeSubtip(const QString &id);
    void alegeSesiune(const std::optional<QString> &s);
    void setFiltruStatus(std::optional<int> f);
    QCoro::Task<void> _import();
    QCoro::Task<void> _sterge(int row);
    QCoro::Task<void> _supliment(int row);
    void _certificatPrint(int row);
    void deschideCap3();
    QCoro::Task<void> _legaElev(int row);
    QCoro::Task<void> _editeaza(int row);
    QCoro::Task<void> _dateComune();

private:
    QCoro::Task<void> _leaga(json::object rec, QString cnp);
    QCoro::Task<void> _trimiteEditare(json::object map);
    QCoro::Task<void> _salveazaComune(json::object vals, bool aplica, std::optional<QString> sesiune);
    void refresh();
    void refreshList();
    void buildVisibleRows();
    QWidget *rowWidget(int row);
    void setBusy(bool on);
    qint64 idAn() const;

    Overprint::CertCategorie m_cat;
    QString m_subtip;
    bool m_loading = true;
    bool m_busy = false;
    std::optional<QString> m_eroare;
    CertCompetente::Registru m_reg;
    QStringList m_campuriPrint;
    QStringList m_sesiuni;
    std::optional<QString> m_sesiune;
    std::optional<int> m_filtruStatus;
    QString m_cautare;
    bool m_upperCertificat = false;
    bool m_upperSupliment = false;
    QList<int> m_shown;
    RequestGeneration m_loads;

    MessageBar *m_bar = nullptr;
    QList<QToolButton *> m_barActions;
    QList<QPushButton *> m_subtipChips;
    QWidget *m_sesiuniBox = nullptr;
    QComboBox *m_sesiuniCombo = nullptr;
    QLineEdit *m_sesiuneImport = nullptr;
    QPushButton *m_import = nullptr;
    QLineEdit *m_search = nullptr;
    QList<QPushButton *> m_statusChips;
    QPushButton *m_upCert = nullptr;
    QPushButton *m_upSupl = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_body = nullptr;
    QLabel *m_errorLabel = nullptr;
    QLabel *m_empty = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
};
