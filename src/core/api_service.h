#pragma once
// The one client of the platform's web API. It owns the three role clients
// (secretariat, teacher, student), the credentials of the current session and
// one coroutine per server action. The application context holds the single
// instance of the run.
#include "core/api_actions_table.h"
#include "core/api_errors.h"
#include "core/api_reply.h"
#include "core/http_client.h"
#include "core/json_read.h"
#include "core/providers/user_session.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QCoroTask>
#include <memory>
#include <optional>

// Per-call settings of an action.
struct CallOptions {
    QString path;             // "" = the client's endpoint; or a script URL
    int receiveTimeoutMs = 0; // 0 = the client's 30 s
    int sendTimeoutMs = 0;    // 0 = none
    ResponseType responseType = ResponseType::Json;
    StatusRange accept;
};

// The student is already on the school year's list of professional
// certificates (HTTP 409 to "adauga"); callers warn instead of failing.
class ApiAdaugaExista : public ApiException {
public:
    using ApiException::ApiException;
};

class ApiService : public QObject {
    Q_OBJECT
public:
    static inline const QString secretariatPath = QStringLiteral("/cataloage/api/velatro3/api.php");
    static inline const QString cadrePath = QStringLiteral("/cataloage/api_cadre/api.php");
    static inline const QString elevPath = QStringLiteral("/cataloage/api_elev/api.php");

    // `server`: scheme, host and optional port of the platform server.
    explicit ApiService(const QUrl &server, QObject *parent = nullptr);
    ~ApiService() override;

    // --- credentials ---
    const std::optional<QString> &token() const { return m_token; }
    const std::optional<QString> &judet() const { return m_judet; }
    const std::optional<UserType> &userType() const { return m_userType; }
    void setAuth(const QString &token, const QString &judet, UserType type);
    void clearAuth();

    // --- clients ---
    const QUrl &server() const { return m_server; }
    QNetworkAccessManager *network() const { return m_nam.get(); }
    const HttpClient &dio() const { return *m_dio; }
    const HttpClient &dioCadre() const { return *m_dioCadre; }
    const HttpClient &dioElev() const { return *m_dioElev; }
    // The client of the signed-in account kind (secretariat when none).
    const HttpClient &activeDio() const;
    // A client made for one call: no default header and no request hook.
    HttpClient bareClient(const QString &path, int connectMs, int receiveMs) const;
    // URL on the server host, e.g. serverUrl("/cataloage/api/forum.php").
    QString serverUrl(const QString &path) const;

    // --- sibling scripts of the secretariat endpoint ---
    // The secretariat endpoint URL with its last segment ("api.php") replaced.
    QString scriptUrl(const QString &relativePath) const;
    QString _catalogPdfBase() const { return scriptUrl(QStringLiteral("catalog_pdf.php")); }
    QString _catalogRapoarteBase() const { return scriptUrl(QStringLiteral("catalog_pdf.php")); }
    QString _catalogPdfCheckBase() const { return scriptUrl(QStringLiteral("catalog_pdf_check.php")); }
    QString _burseBase() const { return scriptUrl(QStringLiteral("burse/burse_api.php")); }
    QString _burseExportBase() const { return scriptUrl(QStringLiteral("burse/burse_pdf.php")); }
    QString _burseXmlBase() const { return scriptUrl(QStringLiteral("burse/burse_xml.php")); }
    QString _diplomeBase() const { return scriptUrl(QStringLiteral("diplome/diplome_api.php")); }
    QString _diplomePdfBase() const { return scriptUrl(QStringLiteral("diplome/diplome_pdf.php")); }
    QString _atestatBase() const { return scriptUrl(QStringLiteral("atestat_profesional/atestat_profesional_api.php")); }
    QString _atestatPdfBase() const { return scriptUrl(QStringLiteral("atestat_profesional/atestat_profesional_pdf.php")); }
    QString _clBase(const QString &subtip) const;
    QString _clPdfBase(const QString &subtip) const;
    QString _condicaSecretarBase() const { return scriptUrl(QStringLiteral("condica_electronica/condica_secretar_api.php")); }
    QString _condicaSecretarPdfBase() const { return scriptUrl(QStringLiteral("condica_electronica/condica_secretar_pdf.php")); }
    QString _condicaAdminBase() const { return scriptUrl(QStringLiteral("condica_electronica/condica_admin_api.php")); }
    QString _condicaPdfBase() const { return scriptUrl(QStringLiteral("condica_pdf.php")); }
    QString _incadrarePdfBase() const { return scriptUrl(QStringLiteral("incadrare_pdf.php")); }

    // --- request primitives shared by every action ---
    using CallOptions = ::CallOptions;
    // GET with `action` first in the query, then `params`.
    QCoro::Task<HttpResponse> get(const HttpClient &client, QString action, QueryItems params = {},
                                  CallOptions options = {}) const;
    // POST with `action` in the query and `body` as the JSON body.
    QCoro::Task<HttpResponse> post(const HttpClient &client, QString action, json::object body,
                                   CallOptions options = {}) const;
    QCoro::Task<HttpResponse> send(const HttpClient &client, HttpRequest request) const;

    // Tolerant secretariat calls (every status accepted, noise skipped).
    QCoro::Task<json::object> _bibGet(QString action, QueryItems params = {}) const;
    QCoro::Task<json::object> _bibPost(QString action, json::object body) const;
    static json::object _bibParse(const HttpResponse &r) { return Reply::tolerant(r); }

    // --- session, account and school structure ---
    QCoro::Task<json::object> loginVelatro3(QString utilizator, QString parola, QString judet, QString mod);
    QCoro::Task<json::object> loginCadre(QString cnp, QString parola, QString judet);
    QCoro::Task<json::object> loginElev(QString cnp, QString parola, QString judet);

    QCoro::Task<void> recoverPasswordCadreElev(UserType type, QString email, QString judet);
    QCoro::Task<void> resetPasswordCadreElev(UserType type, QString email, QString cod, QString parolaNoua,
                                             QString judet);
    QCoro::Task<json::object> parolaRecuperare(QString utilizator, QString judet, QString rol);
    QCoro::Task<void> parolaResetToken(QString utilizator, QString judet, QString cod, QString parolaNoua,
                                       QString rol);

    QCoro::Task<json::object> parolaEmailGet();
    QCoro::Task<void> parolaEmailSet(QString email);
    QCoro::Task<void> parolaSchimba(QString mod, QString parolaVeche, QString parolaNoua);

    QCoro::Task<json::object> trimiteContact(std::optional<QString> atasamentBase64,
                                             std::optional<QString> atasamentNume, QString email, QString mesaj,
                                             QString nume, QString prenume, QString scoala);

    // Never fail: {needs_update: false} / none on any failure.
    QCoro::Task<json::object> checkVersiune(int buildNumber) const;
    QCoro::Task<std::optional<QByteArray>> downloadUpdate() const;

    QCoro::Task<json::array> getAniScolari();
    QCoro::Task<json::array> getClase(qint64 idAnScolar);
    QCoro::Task<json::array> getStructuri();
    QCoro::Task<json::array> getNiveluri();
    QCoro::Task<json::array> getCatalogElevi(qint64 idClasaSiiir, qint64 idAnScolar);
    QCoro::Task<json::object> getSecretariatDateElev(qint64 cnp, qint64 idAnScolar, qint64 idClasaSiiir);

    // --- matriculation sheets (fm_*); `nivel` is the level's name:
    //     "primar", "gim", "lic" or "combinat" ---
    QCoro::Task<json::object> fmLista(QString nivel, qint64 page, std::optional<QString> q = {},
                                      std::optional<QString> tip = {});
    QCoro::Task<json::object> fmListaCombinata(qint64 page, std::optional<QString> q = {},
                                               std::optional<QString> tip = {});
    QCoro::Task<json::object> fmObtine(qint64 id, QString nivel);
    QCoro::Task<json::object> fmObtineCombinat(qint64 cnp);
    QCoro::Task<json::array> fmCautaElev(QString q);
    QCoro::Task<json::object> fmBruteData(qint64 cnp);
    QCoro::Task<json::object> fmDateSuplimentareGet();
    // `nivel` none: no level sent; "" is sent as it is.
    QCoro::Task<json::array> fmTemplateLista(std::optional<QString> nivel = {});
    QCoro::Task<json::object> fmTemplateObtine(qint64 idTemplate);
    QCoro::Task<json::object> fmBazaLista(qint64 page, std::optional<QString> q = {});
    QCoro::Task<json::array> fmBazaCauta(QString q);
    // Writes fail with the server's message when it refuses (success false or 0).
    QCoro::Task<json::object> fmInsertBrut(json::array discipline, json::object master, QString nivel,
                                           json::array pag1);
    QCoro::Task<json::object> fmActualizeazaMaster(json::object master, qint64 id, QString nivel);
    QCoro::Task<json::object> fmActualizeazaPag1(qint64 cnp, QString nivel, json::array randuri,
                                                 json::array stergeIds);
    QCoro::Task<json::object> fmActualizeazaDiscipline(qint64 cnp, QString nivel, json::array randuri,
                                                       json::array stergeIds);
    QCoro::Task<bool> fmSterge(qint64 id, QString nivel);
    QCoro::Task<json::object> fmDateSuplimentareSave(QString antet, QString cif, QString director, QString minister,
                                                     QString secretar);
    QCoro::Task<json::object> fmTemplateSalveaza(json::object templateMap);
    QCoro::Task<bool> fmTemplateSterge(qint64 idTemplate);
    QCoro::Task<json::object> fmBazaCreeaza(json::object elev);
    QCoro::Task<json::object> fmBazaEditeaza(json::object elev);
    QCoro::Task<bool> fmBazaSterge(qint64 idBaza);
    QCoro::Task<json::object> fmBazaImport(json::array elevi);



private:
    // Executor of the action rows (api_actions_table.cpp).
    HttpRequest buildRequest(const Api::Action &a, const Api::Args &args) const;
    QString scriptFor(Api::Script s, const QString &subtip) const;
    QCoro::Task<Api::Outcome> run(const Api::Action &a, Api::Args args) const;
    QCoro::Task<void> runVoid(const Api::Action &a, Api::Args args) const;
    QCoro::Task<json::array> runList(const Api::Action &a, Api::Args args) const;
    QCoro::Task<json::object> runMap(const Api::Action &a, Api::Args args) const;
    QCoro::Task<std::optional<json::object>> runOptMap(const Api::Action &a, Api::Args args) const;
    QCoro::Task<qint64> runInt(const Api::Action &a, Api::Args args) const;
    QCoro::Task<bool> runBool(const Api::Action &a, Api::Args args) const;
    QCoro::Task<QString> runText(const Api::Action &a, Api::Args args) const;
    QCoro::Task<QStringList> runTexts(const Api::Action &a, Api::Args args) const;
    QCoro::Task<QByteArray> runBytes(const Api::Action &a, Api::Args args) const;
    QCoro::Task<std::pair<QByteArray, QString>> runFile(const Api::Action &a, Api::Args args) const;

    const HttpClient &clientFor(UserType type) const;
    void hook(HttpRequest &request) const;

    QUrl m_server;
    std::unique_ptr<QNetworkAccessManager> m_nam;
    std::unique_ptr<HttpClient> m_dio;
    std::unique_ptr<HttpClient> m_dioCadre;
    std::unique_ptr<HttpClient> m_dioElev;
    std::optional<QString> m_token;
    std::optional<QString> m_judet;
    std::optional<UserType> m_userType;
};

// Query helpers for the omission rules of optional parameters.
namespace Params {
void add(QueryItems &q, const QString &key, const QString &value);
void add(QueryItems &q, const QString &key, qint64 value);
// Left out when none or empty.
void addIfNotEmpty(QueryItems &q, const QString &key, const std::optional<QString> &value);
// Left out when none or not above zero.
void addIfPositive(QueryItems &q, const QString &key, std::optional<qint64> value);
} // namespace Params
