#pragma once
// The data service of the teacher's screens: one method a row of its table
// (api_actions_cadre.cpp), run on the catalog transports. Operations on the
// teacher endpoint go through the platform client's active client; the
// sibling scripts beside it (observations, exam grade, primary qualifiers,
// re-examinations, class master, catalogue order, remarks, timetable
// register) through a client made for each call.
//
// A service is built from one session and never changes; the holder builds a
// new one when the session changes. Operations copy what they need before
// their first suspension, so a service dropped while a request is under way
// is not touched again.
#include "core/records/cadre_models.h"
#include "core/services/catalog_transport.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QCoroTask>
#include <memory>
#include <optional>

class ApiService;

// The optional parts of an observation.
struct ObservatieExtra {
    QString emoji;
    QString tip = QStringLiteral("neutru"); // "negativ", "pozitiv" or "neutru"
    std::optional<QString> mesaj;           // sent as "" when none
};

class CadreApiService {
public:
    // Script paths on the platform host.
    static constexpr const char observatiiScript[] = "/cataloage/api_cadre/observatii.php";
    static inline const QString observatiiPath = QString::fromUtf8(observatiiScript);
    static constexpr const char notaTezaScript[] = "/cataloage/api_cadre/nota_teza.php";
    static inline const QString notaTezaPath = QString::fromUtf8(notaTezaScript);
    static constexpr const char mediePrimarScript[] = "/cataloage/api_cadre/medie_primar.php";
    static inline const QString mediePrimarPath = QString::fromUtf8(mediePrimarScript);
    static constexpr const char corigenteScript[] = "/cataloage/api_cadre/corigente.php";
    static inline const QString corigentePath = QString::fromUtf8(corigenteScript);
    static constexpr const char diriginteScript[] = "/cataloage/api_cadre/diriginte.php";
    static inline const QString dirigintePath = QString::fromUtf8(diriginteScript);
    static constexpr const char absenteNemotivateScript[] = "/cataloage/api_cadre/absente_nemotivate.php";
    static inline const QString absenteNemotivatePath = QString::fromUtf8(absenteNemotivateScript);
    static constexpr const char motiveazaAbsentaScript[] = "/cataloage/api_cadre/motiveaza_absenta.php";
    static inline const QString motiveazaAbsentaPath = QString::fromUtf8(motiveazaAbsentaScript);
    static constexpr const char carnetElevScript[] = "/cataloage/api_cadre/carnet_elev.php";
    static inline const QString carnetElevPath = QString::fromUtf8(carnetElevScript);
    static constexpr const char eleviClasaScript[] = "/cataloage/api_cadre/elevi_clasa.php";
    static inline const QString eleviClasaPath = QString::fromUtf8(eleviClasaScript);
    static constexpr const char diriginteDateScript[] = "/cataloage/api_cadre/diriginte_date.php";
    static inline const QString diriginteDatePath = QString::fromUtf8(diriginteDateScript);
    static constexpr const char catalogOrdineScript[] = "/cataloage/api_cadre/catalog_ordine.php";
    static inline const QString catalogOrdinePath = QString::fromUtf8(catalogOrdineScript);
    static constexpr const char mentiuniScript[] = "/cataloage/api_cadre/mentiuni_elev.php";
    static inline const QString mentiuniPath = QString::fromUtf8(mentiuniScript);
    static constexpr const char condicaOrarScript[] = "/cataloage/api/velatro3/condica_electronica/condica_orar_api.php";
    static inline const QString condicaOrarPath = QString::fromUtf8(condicaOrarScript);

    CadreApiService(ApiService &api, const std::optional<UserSession> &session);
    // The operations' rows (api_actions_cadre.cpp), by operation name.
    static const Rows::Table &rows();

    const QString &judet() const { return m_client.caller().judet; }
    const std::optional<QString> &token() const { return m_client.caller().token; }
    const std::optional<QString> &cnp() const { return m_client.caller().cnp; }

    // --- teacher endpoint ---
    QCoro::Task<QList<ClassRoom>> getClasses() const;
    QCoro::Task<QList<Subject>> getSubjects() const;
    QCoro::Task<QList<GradeValue>> getGradeValues() const;
    QCoro::Task<QList<Student>> getStudents(qint64 anull, qint64 idUnitSc, qint64 judetId, qint64 numarClasa) const;
    // Rows with id, denumire, valid (1: offered for grading).
    QCoro::Task<json::array> getDiscipline() const;
    QCoro::Task<json::object> addDisciplina(QString denumire) const;
    QCoro::Task<void> updateDisciplina(qint64 id, std::optional<QString> denumire = std::nullopt,
                                       std::optional<qint64> valid = std::nullopt) const;
    QCoro::Task<void> deleteDisciplina(qint64 id) const;
    // What a refused read gives: an empty result (the default), or a failure
    // carrying the server's message, for screens that show refusals.
    enum class Refusal { Empty, Fails };
    QCoro::Task<QList<Grade>> getGrades(qint64 idEleviSiiir, Refusal refusal = Refusal::Empty) const;
    QCoro::Task<json::object> addGrade(QString data, qint64 idDisciplina, qint64 idEleviSiiir, qint64 idNota) const;
    QCoro::Task<void> updateGrade(qint64 idNoteCatalog, QString data, qint64 idNota) const;
    QCoro::Task<void> deleteGrade(qint64 idNoteCatalog) const;
    QCoro::Task<AbsenceSummary> getAbsences(qint64 idEleviSiiir, Refusal refusal = Refusal::Empty) const;
    // Without a date the server records today's.
    QCoro::Task<json::object> addAbsence(std::optional<QString> data, qint64 idDisciplina, qint64 idEleviSiiir) const;
    QCoro::Task<void> deleteAbsence(qint64 idAbsenta) const;
    QCoro::Task<json::object> getStudentAllGrades(qint64 idEleviSiiir) const;
    QCoro::Task<json::object> getStudentProgress(qint64 idEleviSiiir, qint64 idDisciplina) const;
    QCoro::Task<json::object> getStatisticiClasa(qint64 anull, qint64 idDisciplina, qint64 idUnitSc, qint64 judetId,
                                                 qint64 numarClasa) const;
    QCoro::Task<json::object> getProfile() const;
    QCoro::Task<QString> updateEmail(QString email) const;
    QCoro::Task<QString> changePassword(QString parolaVeche, QString parolaNoua) const;

    // --- observations ---
    QCoro::Task<QList<Observatie>> getObservatii(QString elevCnp) const;
    QCoro::Task<void> addObservatie(qint64 anull, QString categorie, QString elevCnp, QString elevNume, qint64 idClasa,
                                    qint64 idUnitSc, ObservatieExtra extra = {}) const;
    QCoro::Task<void> deleteObservatie(qint64 observatieId) const;

    // --- annual exam grade ---
    QCoro::Task<json::array> getTezaLista(ClassRoom clasa, qint64 idDisciplina) const;
    QCoro::Task<QString> saveTeza(QString data, qint64 idDisciplina, qint64 idEleviSiiir, qint64 idNota) const;
    QCoro::Task<QString> deleteTeza(qint64 idDisciplina, qint64 idEleviSiiir) const;

    // --- annual qualifiers of primary classes ---
    QCoro::Task<json::array> getMediePrimarClasePrimar(qint64 anull, qint64 idUnitSc) const;
    QCoro::Task<json::object> getMediePrimarDiscipline(ClassRoom clasa) const;
    QCoro::Task<json::object> getMediePrimarLista(ClassRoom clasa, qint64 ordine) const;
    QCoro::Task<QString> saveMediePrimar(ClassRoom clasa, qint64 idEleviSiiir, qint64 medieCalificativ, qint64 ordine) const;
    QCoro::Task<QString> deleteMediePrimar(ClassRoom clasa, qint64 idEleviSiiir, qint64 ordine) const;

    // --- re-examinations ---
    QCoro::Task<json::array> getCorigenteClase(qint64 anull, qint64 idUnitSc) const;
    QCoro::Task<json::object> getCorigenteDiscipline(ClassRoom clasa) const;
    QCoro::Task<json::object> getCorigenteLista(ClassRoom clasa, qint64 ordine) const;
    // `valoare`: a grade "7.50", or a qualifier's id as text.
    QCoro::Task<QString> saveCorigenta(ClassRoom clasa, qint64 idEleviSiiir, qint64 ordine, QString valoare) const;
    QCoro::Task<QString> deleteCorigenta(ClassRoom clasa, qint64 idEleviSiiir, qint64 ordine) const;

    // --- class master ---
    QCoro::Task<json::object> checkDiriginte() const;
    QCoro::Task<json::object> getAbsenteNemotivate() const;
    QCoro::Task<json::object> motiveazaAbsente(QList<qint64> absente) const;
    QCoro::Task<json::object> getCarnetElev(qint64 idEleviSiiir) const;
    QCoro::Task<json::array> getEleviClasa() const;

    // --- class-master data: addresses, register numbers, parents' contacts ---
    QCoro::Task<json::array> getDiriginteAdrese() const;
    QCoro::Task<QString> saveDiriginteAdresa(json::object adresa) const;
    QCoro::Task<json::array> getDiriginteRegistru() const;
    QCoro::Task<QString> saveDiriginteRegistru(json::object registru) const;
    QCoro::Task<json::array> getDiriginteContacte() const;
    QCoro::Task<QString> saveDiriginteContact(json::object contact) const;

    // --- catalogue order ---
    QCoro::Task<json::object> getCatalogOrdine() const;
    // The same request; an answer whose success is false or 0 fails with the
    // server's message instead of reading as a catalogue never configured.
    QCoro::Task<json::object> getCatalogOrdineChecked() const;
    QCoro::Task<json::object> getCatalogOrdineLookups() const;
    QCoro::Task<json::array> getCatalogOrdineCadreDiscipline() const;
    QCoro::Task<QString> saveCatalogHeader(json::object header) const;
    QCoro::Task<QString> saveCatalogProfesor(json::object profesor) const;
    QCoro::Task<QString> deleteCatalogProfesor(qint64 id) const;
    // success, url, exista_fisier, data_generare, message
    QCoro::Task<json::object> getCatalogOrdinePdf() const;

    // --- remarks ---
    QCoro::Task<json::array> getMentiuni() const;
    QCoro::Task<json::array> getSpecCalif() const;
    QCoro::Task<QString> saveMentiune(json::object mentiune) const;

    // --- timetable register ---
    QCoro::Task<json::object> getCondicaOrar() const;
    QCoro::Task<json::array> getCondicaOrarDiscipline() const;
    QCoro::Task<json::object> getCondicaOrarSetari() const;
    QCoro::Task<void> salveazaCondicaOrarSlot(json::object slot) const;
    QCoro::Task<void> stergeCondicaOrarSlot(qint64 id) const;

private:
    catalog::Client m_client;
};
