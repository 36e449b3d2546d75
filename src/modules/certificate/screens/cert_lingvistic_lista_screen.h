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
#include "documents/overprint/overprint.h"
#include "modules/certificate/cert_competente.h"
#include "ui/overprint/register_list_screen.h"

class QProgressBar;
class QPushButton;

class CertLingvisticListaScreen : public RegisterListScreen {
    Q_OBJECT
public:
    static inline const QString route = QStringLiteral("/certificate-competente");
    static inline const QString key = QStringLiteral("cert_lista");
    static inline const QString printKey = QStringLiteral("cert_print");
    static inline const QString cap3Key = QStringLiteral("cap3");

    CertLingvisticListaScreen(AppContext &ctx, Overprint::CertCategorie categorie, QWidget *parent = nullptr);
    ~CertLingvisticListaScreen() override;

    // --- state, for the screen's tests ---
    QString subtip() const { return m_subtip; }
    std::optional<QString> eroare() const { return error(); }
    const Certificate::Competente::Registru &registru() const { return m_reg; }
    const QStringList &campuriPrint() const { return m_campuriPrint; }
    const QStringList &sesiuni() const { return sessions(); }
    std::optional<QString> sesiune() const { return sessionFilter(); }
    std::optional<int> filtruStatus() const { return m_filtruStatus; }
    bool upperCertificat() const { return m_upperCertificat; }
    QList<int> _filtrate() const override { return m_reg.filtrate(m_filtruStatus, searchText()); }

    // The user's operations (row: an index of registru().rows).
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

protected:
    QCoro::Task<json::object> listRequest(ApiService &api, qint64 an, const std::optional<QString> &session) override;
    void listLoaded(const json::object &answer) override;
    void refreshTop() override;
    QWidget *card(int row) override;

private:
    QCoro::Task<void> _leaga(json::object rec, QString cnp);
    // The saves of the edit and common-data dialogs: none once the server
    // took them, else the refusal's text; what follows a closed dialog.
    QCoro::Task<std::optional<QString>> _trimiteEditare(json::object map);
    QCoro::Task<void> _dupaEditare();
    QCoro::Task<std::optional<QString>> _salveazaComune(json::object vals);
    QCoro::Task<void> _aplicaComune(bool aplica, std::optional<QString> sesiune);

    Overprint::CertCategorie m_cat;
    QString m_subtip;
    Certificate::Competente::Registru m_reg;
    QStringList m_campuriPrint;
    std::optional<int> m_filtruStatus;
    bool m_upperCertificat = false;
    bool m_upperSupliment = false;

    QList<QPushButton *> m_subtipChips;
    QPushButton *m_import = nullptr;
    QList<QPushButton *> m_statusChips;
    QPushButton *m_upCert = nullptr;
    QPushButton *m_upSupl = nullptr;
    QProgressBar *m_progress = nullptr;
};
