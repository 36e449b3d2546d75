#pragma once
// Client of the class forum, shared by teachers and students ("X-Tip" tells
// the server which one calls). Plain reads are GETs, writes POSTs with the
// action in the path's query, the file upload a multipart POST. Reads take
// what the reply holds; writes count a reply whose success is false or 0 as
// a refusal with its message. The operations are rows (api_actions_forum.cpp)
// run on the endpoint by `run`; the upload is the one hand-made request.
#include "core/net/api_actions_table.h"
#include "core/net/module_client.h"
#include "modules/forum/forum_records.h"

#include <QCoroTask>
#include <optional>

class ApiService;

struct ForumTemaDetaliu {
    ForumTema tema;
    QList<ForumRaspuns> raspunsuri;
    QList<ForumFisier> fisiereTema;
    QList<ForumFisier> fisiereRaspunsuri;
    bool poateEditaTema = false;
};

struct ForumTemaCreata {
    json::value idTema;         // as the reply gave it (null when absent)
    json::value nrParticipanti; // as the reply gave it
    QString mesaj;
};

struct ForumRaspunsPostat {
    json::value idRaspuns;
    QString mesaj;
};

class ForumApiService {
public:
    static inline const QString endpointPath = QStringLiteral("/cataloage/api/forum.php");

    ForumApiService(const ApiService &api, const std::optional<UserSession> &session);
    static const Rows::Table &rows();

    const QString &judet() const { return m_id.judet; }
    const std::optional<QString> &cnp() const { return m_id.cnp; }
    const std::optional<QString> &token() const { return m_id.token; }
    const QString &tip() const { return m_tip; }

    // "X-Cnp", "X-Judet", "X-Tip", "Authorization" (while a token is held).
    HeaderList authHeaders() const;
    // The headers to send with a request for `url` (an attachment shown from
    // url_download): the identity headers only on the platform's own origin,
    // none anywhere else. A relative address is taken on the platform origin.
    HeaderList headersFor(const QUrl &url) const;
    QUrl resolve(const QString &url) const;
    // The bytes of an attachment (an image to show), credentials per headersFor.
    QCoro::Task<QByteArray> descarca(QString url) const;

    // The row's result, read from a reply that must be a JSON object; for a
    // write (a POST), success false or 0 is a refusal with its message. Not a
    // coroutine: the task holds copies of what it needs.
    QCoro::Task<json::value> run(const Rows::Action &a, Rows::Args args = {}) const;

    QCoro::Task<QList<ForumCategorie>> getCategorii() const;
    QCoro::Task<QList<ForumTema>> getTeme(std::optional<qint64> idCategorie = std::nullopt) const;
    QCoro::Task<ForumTemaDetaliu> getTemaDetaliu(qint64 idTema) const;
    QCoro::Task<QList<ForumParticipant>> getParticipanti(qint64 idTema) const;
    QCoro::Task<json::array> getEleviClasa(qint64 idClasa, qint64 anull) const;

    QCoro::Task<ForumTemaCreata> creareTema(qint64 anull, QString continut, qint64 idCategorie, qint64 idClasa,
                                            qint64 idUnitSc, QString titlu) const;
    QCoro::Task<void> editareTema(qint64 idTema, QString titlu, QString continut) const;
    QCoro::Task<void> temaControl(qint64 idTema, QString actiune) const;
    QCoro::Task<ForumRaspunsPostat> postareRaspuns(QString continut, qint64 idTema) const;
    QCoro::Task<void> editareRaspuns(qint64 idRaspuns, QString continut) const;
    QCoro::Task<json::object> stergeFisier(qint64 idFisier) const;
    QCoro::Task<void> participantControl(qint64 idTema, QString cnpElev, QString actiune) const;
    QCoro::Task<void> adaugaParticipant(qint64 idTema, QString cnpElev, QString numeElev) const;

    QCoro::Task<json::object> uploadFisier(qint64 idTema, QString caleFisier, std::optional<qint64> idRaspuns = std::nullopt) const;
    // The MIME type sent for a file path (by its extension, in lower case).
    static QString mimeForPath(const QString &path);

private:
    QNetworkAccessManager *m_nam;
    QUrl m_server;
    QUrl m_endpoint;
    ModuleIdentity m_id;
    QString m_tip;
};
