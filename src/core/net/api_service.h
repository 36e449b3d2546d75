#pragma once
// The one client of the platform's web API. It owns the three role clients
// (secretariat, teacher, student), the credentials of the current session and
// one coroutine per server action. The application context holds the single
// instance of the run.
#include "core/json/json_read.h"
#include "core/net/api_actions_table.h"
#include "core/net/api_errors.h"
#include "core/net/api_reply.h"
#include "core/net/http_client.h"
#include "core/session/user_session.h"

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

    // --- request primitives shared by every action ---
    using CallOptions = ::CallOptions;
    // GET with `action` first in the query, then `params`.
    QCoro::Task<HttpResponse> get(const HttpClient &client, QString action, QueryItems params = {}, CallOptions options = {}) const;
    // POST with `action` in the query and `body` as the JSON body.
    QCoro::Task<HttpResponse> post(const HttpClient &client, QString action, json::object body, CallOptions options = {}) const;
    QCoro::Task<HttpResponse> send(const HttpClient &client, HttpRequest request) const;

    // Tolerant secretariat calls (every status accepted, noise skipped).
    QCoro::Task<json::object> tolerantGet(QString action, QueryItems params = {}) const;
    QCoro::Task<json::object> tolerantPost(QString action, json::object body) const;

    // --- the row engine: a module's operations are rows of its table
    //     (core/net/api_actions_table.h), run on the secretariat client with
    //     the credentials held here. The typed forms read the row's result. ---
    QCoro::Task<Rows::Outcome> run(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<void> runVoid(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<json::array> runList(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<json::object> runMap(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<std::optional<json::object>> runOptMap(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<qint64> runInt(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<bool> runBool(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<QString> runText(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<QStringList> runTexts(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<QByteArray> runBytes(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<std::pair<QByteArray, QString>> runFile(const Rows::Action &a, Rows::Args args) const;

    // --- session, account and school structure ---
    QCoro::Task<json::object> loginVelatro3(QString utilizator, QString parola, QString judet, QString mod);
    QCoro::Task<json::object> loginCadre(QString cnp, QString parola, QString judet);
    QCoro::Task<json::object> loginElev(QString cnp, QString parola, QString judet);

    QCoro::Task<void> recoverPasswordCadreElev(UserType type, QString email, QString judet);
    QCoro::Task<void> resetPasswordCadreElev(UserType type, QString email, QString cod, QString parolaNoua, QString judet);
    QCoro::Task<json::object> parolaRecuperare(QString utilizator, QString judet, QString rol);
    QCoro::Task<void> parolaResetToken(QString utilizator, QString judet, QString cod, QString parolaNoua, QString rol);

    QCoro::Task<json::object> parolaEmailGet();
    QCoro::Task<void> parolaEmailSet(QString email);
    QCoro::Task<void> parolaSchimba(QString mod, QString parolaVeche, QString parolaNoua);

    QCoro::Task<json::object> trimiteContact(std::optional<QString> atasamentBase64, std::optional<QString> atasamentNume,
                                             QString email, QString mesaj, QString nume, QString prenume, QString scoala);

    // Never fail: {needs_update: false} / none on any failure.
    QCoro::Task<json::object> checkVersiune(int buildNumber) const;
    QCoro::Task<std::optional<QByteArray>> downloadUpdate() const;

    QCoro::Task<json::array> getAniScolari();
    QCoro::Task<json::array> getClase(qint64 idAnScolar);
    QCoro::Task<json::array> getStructuri();
    QCoro::Task<json::array> getNiveluri();
    QCoro::Task<json::array> getCatalogElevi(qint64 idClasaSiiir, qint64 idAnScolar);
    QCoro::Task<json::object> getSecretariatDateElev(qint64 cnp, qint64 idAnScolar, qint64 idClasaSiiir);

    // --- the unit data printed on the sheets and certificates (the UI kit's
    //     dialog, opened by several modules); the save fails when refused ---
    QCoro::Task<json::object> fmDateSuplimentareGet();
    QCoro::Task<json::object> fmDateSuplimentareSave(QString antet, QString cif, QString director, QString minister, QString secretar);

    // --- the report script, rows shared by modules ---
    // Optional trailing arguments stand for the named options of a call;
    // none (or empty) leaves the parameter out.
    QCoro::Task<QByteArray> getRaportBytes(QString format, qint64 idAnScolar, qint64 idJudet, qint64 idUnitate,
                                           std::optional<qint64> pragAbs, std::optional<qint64> pragCorig,
                                           QString raport, std::optional<QString> idClasaSiiir = {},
                                           std::optional<QStringList> clase = {}, std::optional<QString> cnp = {},
                                           std::optional<QString> momcor = {}, bool doarBursieri = false);

    // --- diplomas, professional and competence certificates ---
    // atestatAdauga raises ApiAdaugaExista when the student is already listed.
    // `subtip` picks the competence-certificate scripts ("strain", "digital", else oral).
    QCoro::Task<json::object> diplomeLista(qint64 idAnScolar, std::optional<QString> sesiunea);
    // As diplomeLista, but a refusal (`success` false or 0) fails with its message.
    QCoro::Task<json::object> diplomeListaVerificata(qint64 idAnScolar, std::optional<QString> sesiunea);
    QCoro::Task<json::object> diplomeImport(QString fisierBase64, qint64 idAnScolar, QString sesiunea);
    QCoro::Task<json::object> diplomeTemplateGet(qint64 idAnScolar);
    QCoro::Task<void> diplomeTemplateSet(qint64 idAnScolar, json::object date);
    QCoro::Task<void> diplomeUpdate(json::object record);
    QCoro::Task<json::array> diplomeCampuriDiploma(qint64 id);
    QCoro::Task<void> diplomeSterge(qint64 id);
    QCoro::Task<json::object> diplomeLayoutGet(int fata);
    // The layout for the editor: a refusal fails instead of giving an empty side.
    QCoro::Task<json::object> diplomeLayoutGetVerificat(int fata);
    QCoro::Task<void> diplomeLayoutSave(int fata, json::array campuri);
    QCoro::Task<void> diplomeLayoutReset(int fata);
    QCoro::Task<json::object> diplomeCalibrareGet();
    QCoro::Task<void> diplomeCalibrareSet(double ox1, double oy1, double ox2, double oy2);
    QCoro::Task<QByteArray> diplomaPdfBytes(qint64 id, int fata, double ox, double oy, bool bg, bool grid, bool upper);
    QCoro::Task<json::object> atestatLista(qint64 idAnScolar, std::optional<QString> sesiunea);
    // As atestatLista, but a refusal (`success` false or 0) fails with its message.
    QCoro::Task<json::object> atestatListaVerificata(qint64 idAnScolar, std::optional<QString> sesiunea);
    QCoro::Task<json::array> atestatCautaElev(QString q);
    QCoro::Task<json::object> atestatAdauga(QString cnp, qint64 idAnScolar, QString sesiunea);
    QCoro::Task<json::object> atestatTemplateGet(qint64 idAnScolar);
    QCoro::Task<void> atestatTemplateSet(qint64 idAnScolar, json::object date);
    QCoro::Task<qint64> atestatTemplateApply(qint64 idAnScolar, std::optional<QString> sesiunea);
    QCoro::Task<void> atestatUpdate(json::object record);
    QCoro::Task<json::array> atestatCampuri(qint64 id);
    QCoro::Task<void> atestatSterge(qint64 id);
    QCoro::Task<json::object> atestatLayoutGet(int fata);
    // The layout for the editor: a refusal fails instead of giving an empty side.
    QCoro::Task<json::object> atestatLayoutGetVerificat(int fata);
    QCoro::Task<void> atestatLayoutSave(int fata, json::array campuri);
    QCoro::Task<void> atestatLayoutReset(int fata);
    QCoro::Task<json::object> atestatCalibrareGet();
    QCoro::Task<void> atestatCalibrareSet(double ox1, double oy1, double ox2, double oy2);
    QCoro::Task<QByteArray> atestatPdfBytes(qint64 id, int fata, double ox, double oy, bool bg, bool grid, bool upper);
    QCoro::Task<json::object> certLingLista(qint64 idAnScolar, QString subtip, std::optional<QString> sesiunea);
    // The register's list: a refusal (`success` false or 0) fails with its message.
    QCoro::Task<json::object> certLingListaVerificata(qint64 idAnScolar, QString subtip, std::optional<QString> sesiunea);
    QCoro::Task<json::object> certLingImport(QString fisierBase64, qint64 idAnScolar, QString sesiunea, QString subtip);
    QCoro::Task<json::array> certLingCautaElev(QString q, QString subtip);
    QCoro::Task<json::object> certLingResolveMatch(qint64 id, QString cnp, QString subtip);
    QCoro::Task<json::object> certLingTemplateGet(qint64 idAnScolar, QString subtip);
    QCoro::Task<void> certLingTemplateSet(qint64 idAnScolar, QString subtip, json::object date);
    QCoro::Task<qint64> certLingTemplateApply(qint64 idAnScolar, QString subtip, std::optional<QString> sesiunea);
    QCoro::Task<void> certLingUpdate(json::object record, QString subtip);
    QCoro::Task<void> certLingSterge(qint64 id, QString subtip);
    QCoro::Task<json::object> certLingSuplimentData(qint64 id, QString subtip);
    QCoro::Task<std::optional<json::object>> certLingCap3Get(QString subtip);
    QCoro::Task<void> certLingCap3Set(QString subtip, json::object grila);
    QCoro::Task<json::object> certLingLayoutGet(QString subtip);
    // The layout for the editor: a refusal fails instead of giving an empty side.
    QCoro::Task<json::object> certLingLayoutGetVerificat(QString subtip);
    QCoro::Task<void> certLingLayoutSave(QString subtip, json::array campuri);
    QCoro::Task<void> certLingLayoutReset(QString subtip);
    QCoro::Task<json::object> certLingCalibrareGet(QString subtip);
    QCoro::Task<void> certLingCalibrareSet(QString subtip, double ox, double oy);
    QCoro::Task<QByteArray> certLingPdfBytes(qint64 id, QString subtip, double ox, double oy, bool bg, bool grid, bool upper);

private:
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
} // namespace Params
