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
    QCoro::Task<HttpResponse> get(const HttpClient &client, QString action, QueryItems params = {},
                                  CallOptions options = {}) const;
    // POST with `action` in the query and `body` as the JSON body.
    QCoro::Task<HttpResponse> post(const HttpClient &client, QString action, json::object body,
                                   CallOptions options = {}) const;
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

    // --- report scripts and secretariat portfolios ---
    // Optional trailing arguments stand for the named options of a call;
    // none (or empty) leaves the parameter out.
    QCoro::Task<QByteArray> getRaportBytes(QString format, qint64 idAnScolar, qint64 idJudet, qint64 idUnitate,
                                           std::optional<qint64> pragAbs, std::optional<qint64> pragCorig,
                                           QString raport, std::optional<QString> idClasaSiiir = {},
                                           std::optional<QStringList> clase = {}, std::optional<QString> cnp = {},
                                           std::optional<QString> momcor = {}, bool doarBursieri = false);
    QCoro::Task<QByteArray> getCatalogPdfBytes(std::optional<QString> format, qint64 idAnScolar, QString idClasaSiiir,
                                               qint64 idJudet, qint64 idUnitate);
    QCoro::Task<json::object> checkCatalogPdf(qint64 idAnScolar, QString idClasaSiiir, qint64 idJudet,
                                              qint64 idUnitate);
    QCoro::Task<json::array> getCorigenteClase(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate);
    QCoro::Task<json::array> getRapoarteCadre(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate);
    QCoro::Task<json::object> getAbsenteScoala(std::optional<QString> dataStart, std::optional<QString> dataStop,
                                               qint64 idAnScolar, qint64 idJudet, qint64 idUnitate);
    QCoro::Task<json::array> getRegistruElevi(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate);
    QCoro::Task<json::object> getCarnetMedii(qint64 idAnScolar, QString idClasaSiiir, qint64 idJudet, qint64 idUnitate);
    QCoro::Task<json::array> getCarnetNote(qint64 idAnScolar, std::optional<QString> idClasaSiiir, qint64 idJudet,
                                           qint64 idUnitate);
    QCoro::Task<json::object> getCadreLista(QString q);
    QCoro::Task<json::object> getDocsCadru(QString cnpCadru);
    QCoro::Task<json::object> getZipPortofoliuCadru(QString cnpCadru);
    QCoro::Task<json::object> searchEleviPortofoliuSec(QString q);
    QCoro::Task<json::object> getDocsPortofoliuElev(QString cnpElev);
    QCoro::Task<json::object> getZipPortofoliuElev(QString cnpElev);

    // --- catalogue administration (admin_*) ---
    QCoro::Task<json::array> adminClase(qint64 idAnScolar);
    QCoro::Task<json::array> adminElevi(qint64 idAnScolar, qint64 idClasa);
    QCoro::Task<json::array> adminMotiveIesire();
    QCoro::Task<qint64> adminGetSetari();
    QCoro::Task<json::object> adminElevGet(qint64 idEleviSiiir);
    QCoro::Task<qint64> adminElevIntrare(QString cnp, QString dataIntrarii, qint64 idAnScolar, qint64 idClasa,
                                         QString initialaTatalui, QString mentiuni, QString nume, QString prenume1,
                                         QString prenume2, QString prenume3);
    QCoro::Task<void> adminElevIesire(qint64 idEleviSiiir, qint64 motivulIesirii, QString dataIesirii,
                                      QString mentiuni);
    QCoro::Task<void> adminElevDateSet(QString cnp, qint64 idEleviSiiir, QString initialaTatalui, QString nume,
                                       QString prenume1, QString prenume2, QString prenume3);
    QCoro::Task<qint64> adminBlocatSet(qint64 idEleviSiiir, bool blocat, qint64 idAnScolar);
    QCoro::Task<qint64> adminBlocatClasa(qint64 idAnScolar, qint64 idClasa, bool blocat);
    QCoro::Task<void> adminContResetParola(qint64 idEleviSiiir);
    QCoro::Task<void> adminContEmailSet(qint64 idEleviSiiir, QString email);
    QCoro::Task<void> adminSetAbsentOricand(bool valoare);

    // --- library (biblio_*), tolerant replies ---
    QCoro::Task<json::array> biblioTitluri(QString q, std::optional<QString> tip = {});
    QCoro::Task<json::object> biblioTitluGet(qint64 idTitlu);
    QCoro::Task<json::array> biblioExemplarCauta(QString q);
    QCoro::Task<qint64> biblioNextInventar();
    QCoro::Task<json::array> biblioCzu(QString q);
    QCoro::Task<json::array> biblioExemplareEtichete(std::optional<qint64> idTitlu = {},
                                                     std::optional<qint64> dela = {},
                                                     std::optional<qint64> panaLa = {});
    QCoro::Task<json::array> biblioClienti(QString q, std::optional<QString> tip = {});
    QCoro::Task<json::array> biblioRosterCauta(QString tip, QString q, qint64 idAnScolar);
    QCoro::Task<json::array> biblioImprumuturi(QString stare, std::optional<qint64> idClient = {},
                                               std::optional<QString> q = {});
    QCoro::Task<json::array> biblioRezervari(QString stare);
    QCoro::Task<json::array> biblioSeturi();
    QCoro::Task<json::object> biblioSetGet(qint64 idSet);
    QCoro::Task<json::array> biblioGestiuni();
    QCoro::Task<json::array> biblioLocatii();
    QCoro::Task<json::object> biblioFisiere(qint64 idTitlu);
    QCoro::Task<json::array> biblioCoduriAcces(qint64 idFisier);
    QCoro::Task<json::object> biblioRaport(json::object params);
    QCoro::Task<json::object> biblioSetari();
    QCoro::Task<json::object> biblioTitluSaveCheck(json::object titlu);
    QCoro::Task<qint64> biblioExemplarSave(json::object exemplar);
    QCoro::Task<void> biblioExemplarDel(qint64 idExemplar);
    QCoro::Task<qint64> biblioClientSave(json::object client);
    QCoro::Task<void> biblioClientInroleaza(QString tip, QString cnp, qint64 idAnScolar);
    QCoro::Task<json::object> biblioImprumutNou(qint64 idClient, qint64 inventar);
    QCoro::Task<json::object> biblioRetur(std::optional<qint64> idImprumut = {}, std::optional<qint64> inventar = {});
    QCoro::Task<void> biblioPrelungire(qint64 idImprumut);
    QCoro::Task<void> biblioImprumutSterge(qint64 idImprumut);
    QCoro::Task<json::object> biblioImprumutSet(qint64 idSet, qint64 idClient);
    QCoro::Task<qint64> biblioSetSave(json::object set);
    QCoro::Task<void> biblioSetDel(qint64 idSet);
    QCoro::Task<qint64> biblioRezervareNou(qint64 idClient, qint64 idTitlu);
    QCoro::Task<json::object> biblioRezervareOnoreaza(qint64 idRezervare);
    QCoro::Task<void> biblioRezervareAnuleaza(qint64 idRezervare);
    QCoro::Task<qint64> biblioGestiuneSave(json::object gestiune);
    QCoro::Task<void> biblioGestiuneDel(qint64 idGestiune);
    QCoro::Task<qint64> biblioLocatieSave(json::object locatie);
    QCoro::Task<void> biblioLocatieDel(qint64 idLocatie);
    QCoro::Task<void> biblioFisierDel(qint64 idFisier);
    QCoro::Task<QString> biblioCodAccesNou(qint64 idFisier, std::optional<qint64> durataMin,
                                           std::optional<qint64> maxAccesari, qint64 zileValabil);
    QCoro::Task<void> biblioCodAccesRevoke(qint64 idCod);
    QCoro::Task<void> biblioSetariSet(json::object setari);
    QCoro::Task<json::object> biblioFisierUpload(QByteArray bytes, QString denumire, QString fileName, qint64 idTitlu);


    // --- scholarships ---
    // Each request carries the held county code as `judet`, none when none is held.
    QCoro::Task<json::object> getBurse(QString action, std::optional<qint64> idUnitate = {},
                                       std::optional<qint64> idJudet = {}, std::optional<qint64> idAnul = {},
                                       std::optional<qint64> idLunaAnul = {}, std::optional<QString> dataStart = {},
                                       std::optional<QString> dataStop = {}, std::optional<QString> cnp = {},
                                       std::optional<qint64> idElevBursier = {});
    QCoro::Task<json::object> bursePost(QString action, json::object params);
    QCoro::Task<void> burseElevUpdate(json::object campuri, qint64 idElevBursier, qint64 idJudet, qint64 idUnitate);
    QCoro::Task<QByteArray> getBurseBytes(QString format, qint64 idAnul, qint64 idJudet, qint64 idUnitate,
                                          QString raport, std::optional<qint64> idLunaAnul = {},
                                          std::optional<QString> dataStart = {}, std::optional<QString> dataStop = {},
                                          std::optional<json::value> elevi = {},
                                          std::optional<json::value> burse = {},
                                          std::optional<json::value> stat = {});
    QCoro::Task<QByteArray> getBurseXmlBytes(qint64 idAnul, qint64 idJudet, qint64 idUnitate, qint64 idLunaAnul);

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
    QCoro::Task<QByteArray> certLingPdfBytes(qint64 id, QString subtip, double ox, double oy, bool bg, bool grid,
                                             bool upper);

    // --- attendance register ---
    // The printed register sends the held county code, "bc" when none.
    QCoro::Task<json::array> condicaSecCadre(qint64 idAnScolar);
    QCoro::Task<json::array> condicaSecCadruOreZi(QString cnp, QString data, qint64 idAnScolar);
    QCoro::Task<json::object> condicaSecSituatie(QString dataStart, QString dataStop, qint64 idAnScolar);
    QCoro::Task<qint64> condicaSecSemnaturaManuala(QString cnpCadru, QString data, qint64 idAnScolar,
                                                   std::optional<qint64> idOrar = {},
                                                   std::optional<QString> motiv = {});
    QCoro::Task<qint64> condicaSecInterventie(QString cnpCadru, QString data, qint64 idAnScolar,
                                              std::optional<qint64> idOrar = {}, std::optional<QString> motiv = {});
    QCoro::Task<qint64> condicaSecMotivariBulk(QStringList cnps, std::optional<QString> dataStart,
                                               std::optional<QString> dataStop, qint64 idAnScolar, QString mod,
                                               QString motivare, QString nrDocument, QString tip,
                                               std::optional<QStringList> zile);
    QCoro::Task<json::array> condicaSecSarbatoriLista(qint64 idAnScolar);
    QCoro::Task<void> condicaSecSarbatoareSalveaza(QString dataStart, QString dataStop, QString denumire,
                                                   qint64 idAnScolar);
    QCoro::Task<void> condicaSecSarbatoareSterge(qint64 id);
    QCoro::Task<QByteArray> condicaSecPdfBytes(QString dataStart, QString dataStop, qint64 idAnScolar);
    QCoro::Task<json::object> condicaLocatiiWhoami();
    QCoro::Task<json::object> condicaSetariGet();
    QCoro::Task<void> condicaSetariSalveaza(bool gpsObligatoriu, qint64 razaDefault);
    QCoro::Task<json::array> condicaLocatiiLista();
    QCoro::Task<json::object> condicaLocatieSalveaza(bool activ, std::optional<QString> adresa, QString coordonate,
                                                     QString denumire, std::optional<qint64> id,
                                                     std::optional<double> gpsLat, std::optional<double> gpsLng,
                                                     qint64 razaMetri);
    QCoro::Task<void> condicaLocatieSterge(qint64 id);
    QCoro::Task<QByteArray> getCondicaPdfBytes(QString dataStart, QString dataStop, QString director,
                                               qint64 idAnScolar, std::optional<qint64> idStructura, qint64 idUnitate,
                                               QString nivel, QString tip);

    // --- statistics, internal-control templates, worksheets, staffing report ---
    // saveLucrareDate fails with the server's message when it refuses the save.
    QCoro::Task<json::object> stat400Status(qint64 idAnScolar);
    QCoro::Task<json::object> stat400Import(qint64 idAnScolar, json::array elevi, QString moment);
    QCoro::Task<qint64> stat400StergeAn(qint64 idAnScolar, QString moment);
    QCoro::Task<json::object> statBacStatus(qint64 idAnScolar);
    QCoro::Task<json::object> statBacImport(qint64 idAnScolar, QString sesiunea, json::array elevi);
    QCoro::Task<qint64> statBacSterge(qint64 idAnScolar, std::optional<QString> sesiunea);
    QCoro::Task<json::object> getStatDim(QString dim, QString formatiune, qint64 idAnScolar, QString moment,
                                         QString nivel);
    QCoro::Task<json::object> getStatVarsteNivel(QString formatiune, qint64 idAnScolar, QString moment, QString nivel);
    QCoro::Task<json::object> getStatBacDim(QString dim, QString formatiune, qint64 idAnScolar);
    QCoro::Task<json::object> getStatBacCap5(qint64 idAnScolar, QString formatiune);
    QCoro::Task<QStringList> getStatStructuri(qint64 idAnScolar);
    QCoro::Task<json::object> getStatCap1(QList<qint64> clase, QString formatiune, qint64 idAnScolar, qint64 idJudet,
                                          qint64 idUnitate, QString moment, QString raport);
    QCoro::Task<json::array> getScimCompartimente();
    QCoro::Task<json::array> getScimCategorii(qint64 compartimentId);
    QCoro::Task<json::array> getScimTemplateLista(qint64 categorieId);
    QCoro::Task<json::array> getScimTemplateSearch(QString q);
    QCoro::Task<json::object> getScimTemplateDetaliu(qint64 templateId);
    QCoro::Task<std::pair<QByteArray, QString>> getScimTemplateDocx(qint64 templateId);
    QCoro::Task<json::array> getLucrari(qint64 idAnScolar);
    QCoro::Task<json::object> getLucrareStructura(qint64 idLucrare);
    QCoro::Task<json::array> getLucrareDate(qint64 idLucrare, qint64 idUnitate);
    QCoro::Task<void> saveLucrareDate(qint64 idLucrare, qint64 idUnitate, json::array rows);
    QCoro::Task<QStringList> getListele(qint64 idBaza0);
    QCoro::Task<QByteArray> getIncadrarePdfBytes(qint64 idAnScolar, qint64 idUnitate, QString tip);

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
// Left out when none or empty.
void addIfNotEmpty(QueryItems &q, const QString &key, const std::optional<QString> &value);
// Left out when none or not above zero.
void addIfPositive(QueryItems &q, const QString &key, std::optional<qint64> value);
} // namespace Params
