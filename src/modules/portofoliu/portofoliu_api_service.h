#pragma once
// Client of the teacher-portfolio endpoint: completeness status and its PDF,
// document types and their schemas, the teacher's documents (upload,
// registration data, deletion), server-side generation of documents, the
// portfolio index (OPIS) and the contact message sent from the portfolio.
// Network failures become one Romanian message per kind of failure. The
// operations are rows (api_actions_portofoliu.cpp) run on this endpoint by
// `run`.
#include "core/net/api_actions_table.h"
#include "core/net/module_client.h"

#include <QCoroTask>
#include <QStringList>
#include <optional>

class ApiService;

// The inputs of a document generation, in the order they travel.
struct DocumentGenerareCerere {
    QString tipDocument;
    std::optional<QString> cnpElev;
    std::optional<qint64> idEleviSiiir;
    QString numeElev;
    QString clasa;
    std::optional<qint64> numarClasa;
    QString anulScolar; // "2024-2025"
    QString judetCodElev;
    qint64 idUnitScElev = 0;
    std::optional<qint64> idDisciplina;
    std::optional<QString> disciplina;
    QString perioada;
    json::object campuriSpecifice;
    std::optional<QString> contextExtra;
};

class PortofoliuApiService {
public:
    static inline const QString endpointPath = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");
    static inline const QStringList tipuriLungi = {QStringLiteral("proiect_lectie"), QStringLiteral("planificare_calendaristica"),
                                                   QStringLiteral("plan_absenteism"), QStringLiteral("plan_consiliere_abandon"),
                                                   QStringLiteral("centralizator_examene")};

    static constexpr int defaultTimeoutMs = 30000;

    PortofoliuApiService(const ApiService &api, const std::optional<UserSession> &session);
    static const Rows::Table &rows();

    const QString &judet() const { return m_id.judet; }
    const std::optional<QString> &token() const { return m_id.token; }
    const std::optional<QString> &cnp() const { return m_id.cnp; }
    HeaderList authHeaders() const;

    // The row's result, read from a reply that succeeded; every failure is
    // an ApiException with this endpoint's own texts. `timeoutMs` (each way)
    // replaces the row's. Not a coroutine: the task holds copies of what it
    // needs.
    QCoro::Task<json::value> run(const Rows::Action &a, Rows::Args args, std::optional<int> timeoutMs = std::nullopt) const;

    QCoro::Task<json::object> portofoliuStadiu() const;
    QCoro::Task<json::object> portofoliuStadiuPdf() const;
    QCoro::Task<json::array> templatesList() const;
    QCoro::Task<json::array> docsList() const;
    QCoro::Task<json::object> templateGet(QString tipDocument) const;
    QCoro::Task<json::object> docUpload(std::optional<QString> dataInregistrare, std::optional<QString> descriere,
                                        QString fisierBase64, QString mime, std::optional<QString> nrInregistrare,
                                        QString tip, QString titlu) const;
    QCoro::Task<json::object> docUpdateMeta(QString dataInregistrare, qint64 idDoc, QString nrInregistrare) const;
    QCoro::Task<void> docDelete(qint64 idDoc) const;
    QCoro::Task<json::object> documentGenereaza(DocumentGenerareCerere cerere) const;
    QCoro::Task<json::object> opisGenereaza() const;
    // The whole envelope: the contact dialog reads success and message.
    QCoro::Task<json::object> trimiteContact(std::optional<QString> atasamentBase64, std::optional<QString> atasamentNume,
                                             QString email, QString mesaj, QString nume, QString prenume, QString scoala) const;

    // 300 s when a "_base64" answer is longer than 1000 characters or the type
    // is a long one; 180 s otherwise.
    static int documentGenereazaTimeoutMs(const QString &tipDocument, const json::object &campuriSpecifice);
    // The message of a failed request (the branch of a failure with a reply
    // that is not a JSON object, or without any reply).
    static QString transportMessage(const TransportError &e);
    static QString kindName(TransportError::Kind kind);

private:
    QNetworkAccessManager *m_nam;
    QUrl m_endpoint;
    ModuleIdentity m_id;
};
