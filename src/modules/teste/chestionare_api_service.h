#pragma once
// Client of the tests-and-questionnaires endpoint: the teacher's bank of
// subjects and chapters, questionnaires with their questions, options and
// images, server-side generation, the exchange package, launches to classes
// and their results. Built from the session; every operation is a row
// (api_actions_chestionare.cpp), one POST of a JSON body on a client made for
// that call.
#include "core/net/api_actions_table.h"
#include "core/net/module_client.h"
#include "modules/teste/test_records.h"

#include <QCoroTask>
#include <optional>

class ApiService;

class ChestionareApiService {
public:
    static inline const QString endpointPath = QStringLiteral("/cataloage/api_cadre/ai_chestionar_v3.php");
    static inline const QString imaginePath = QStringLiteral("/cataloage/api_cadre");
    static constexpr int longTimeoutMs = 120000;

    ChestionareApiService(const ApiService &api, const std::optional<UserSession> &session);
    static const Rows::Table &rows();

    const QString &judet() const { return m_id.judet; }
    const std::optional<QString> &token() const { return m_id.token; }
    const std::optional<QString> &cnp() const { return m_id.cnp; }
    const std::optional<UserSession> &session() const { return m_id.session; }

    // Also the headers of the image requests to imagineIntrebareUrl/imagineOptiuneUrl.
    HeaderList authHeaders() const;
    // The teacher's name on the documents the test screens lay out.
    QString numeProfesor() const;
    // The bytes of a question's or option's image; the identity headers go
    // only to the platform's own origin.
    QCoro::Task<QByteArray> descarcaImagine(QString url) const;

    // The row's result, read from a reply whose success is true; a blank
    // body counts as {}. Not a coroutine: the task holds copies of what it
    // needs.
    QCoro::Task<json::value> run(const Rows::Action &a, Rows::Args args) const;

    // --- bank of subjects and chapters ---
    QCoro::Task<json::array> getDiscipline() const;
    QCoro::Task<json::array> getCapitole(qint64 disciplinaId) const;
    QCoro::Task<qint64> addDisciplina(QString denumire) const;
    QCoro::Task<void> updateDisciplina(qint64 disciplinaId, QString denumire) const;
    QCoro::Task<void> deleteDisciplina(qint64 disciplinaId) const;
    QCoro::Task<qint64> addCapitol(qint64 disciplinaId, QString denumire) const;
    QCoro::Task<void> updateCapitol(qint64 capitolId, QString denumire) const;
    QCoro::Task<void> deleteCapitol(qint64 capitolId) const;

    // --- questionnaires and the exchange package ---
    QCoro::Task<QList<Chestionar>> getBiblioteca() const;
    QCoro::Task<json::object> getChestionarDetaliu(qint64 chestionarId) const;
    QCoro::Task<void> updateChestionar(qint64 chestionarId, QString titlu, QString descriere) const;
    QCoro::Task<void> deleteChestionar(qint64 chestionarId) const;
    QCoro::Task<json::object> exportChestionar(qint64 chestionarId) const;
    QCoro::Task<json::object> importChestionar(std::optional<qint64> capitolId, std::optional<QString> capitolNoua,
                                               std::optional<qint64> disciplinaId, std::optional<QString> disciplinaNoua,
                                               json::object pachet, std::optional<QString> titlu) const;

    // --- questions, options and images ---
    QCoro::Task<qint64> addIntrebare(qint64 chestionarId, QString enunt, QString tipIntrebare, double punctaj) const;
    QCoro::Task<void> updateIntrebare(qint64 intrebareId, QString enunt, QString tipIntrebare, double punctaj) const;
    QCoro::Task<void> deleteIntrebare(qint64 intrebareId) const;
    QCoro::Task<void> uploadImagineIntrebare(qint64 intrebareId, QString imagineBase64, QString mime, QString nume) const;
    QCoro::Task<void> deleteImagineIntrebare(qint64 intrebareId) const;
    QCoro::Task<qint64> addOptiune(qint64 intrebareId, QString eticheta, bool esteCorecta, bool necesitaText,
                                   std::optional<double> punctajSatisfactie = std::nullopt,
                                   std::optional<QString> valoare = std::nullopt) const;
    QCoro::Task<void> updateOptiune(qint64 optiuneId, QString eticheta, bool esteCorecta, bool necesitaText,
                                    std::optional<double> punctajSatisfactie = std::nullopt,
                                    std::optional<QString> valoare = std::nullopt) const;
    QCoro::Task<void> deleteOptiune(qint64 optiuneId) const;
    QCoro::Task<void> uploadImagineOptiune(qint64 optiuneId, QString imagineBase64, QString mime, QString nume) const;
    QCoro::Task<void> deleteImagineOptiune(qint64 optiuneId) const;
    // The MIME type the detail screen sends for an image file name.
    static QString mimeForImage(const QString &fileName);

    // --- generation by the server ---
    QCoro::Task<QList<IntrebareAI>> genereaza(QString disciplina, QString nivel, int nrIntrebari, QString tema,
                                              QString tipIntrebare) const;
    QCoro::Task<qint64> salveaza(QString capitol, QString disciplina, QList<IntrebareAI> intrebari, QString titlu) const;

    // --- launches ("trimiteri") and results ---
    QCoro::Task<QList<Trimitere>> getTrimiteri() const;
    QCoro::Task<QList<ClasaLansare>> getClaseLansare() const;
    QCoro::Task<json::array> getEleviClasa(qint64 anull, qint64 idClasa, qint64 idJudet, qint64 idUnitSc) const;
    QCoro::Task<json::object> lansareChestionar(qint64 chestionarId, QList<ClasaLansare> clase, json::array eleviSelectati,
                                                QString expiraLa, QString incepeLa, QString notaProfesor,
                                                QString parola, bool randomizat, QString titluAfisat) const;
    QCoro::Task<void> editTriimitere(qint64 trimitereId, json::object modificari) const;
    QCoro::Task<void> prelungesteTriimitere(qint64 trimitereId, QString expiraLa) const;
    QCoro::Task<void> deleteTriimitere(qint64 trimitereId) const;
    // data when it is an object, else {info: null, rezultate: []}.
    QCoro::Task<json::object> getRezultateTrimmitere(qint64 trimitereId) const;

    // --- image addresses (no request) ---
    QString imagineIntrebareUrl(qint64 intrebareId) const;
    QString imagineOptiuneUrl(qint64 optiuneId) const;

private:
    QCoro::Task<json::object> map(const char *op, Rows::Args args) const;
    QCoro::Task<json::array> list(const char *op, Rows::Args args) const;
    QCoro::Task<qint64> id(const char *op, Rows::Args args) const;
    QCoro::Task<void> none(const char *op, Rows::Args args) const;
    QNetworkAccessManager *m_nam;
    QUrl m_server;
    QUrl m_endpoint;
    QString m_origin;
    ModuleIdentity m_id;
};
