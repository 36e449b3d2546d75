#include "core/services/cadre_api_service.h"

#include "core/net/api_reply.h"
#include "core/records/shared_list.h"
#include "core/net/api_service.h"

#include <algorithm>

using namespace catalog;
using Reply::Missing;

namespace {
QString s(const char *latin) { return QString::fromUtf8(latin); }

// Teacher-endpoint reads that give an empty result when success is not true.
// The list is moved out of the reply: a copy of a long list costs as much
// again as reading its records.
json::array listOnSuccess(HttpResponse &&r, std::string_view key)
{
    json::object o = Reply::object(std::move(r));
    if (!succeeded(o))
        return {};
    // A row that is not an object is left out; the others still show.
    json::array rows = Reply::listAt(std::move(o), key, Missing::Lenient);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const json::value &v) { return !v.is_object(); }), rows.end());
    return rows;
}

json::object mapOnSuccess(const HttpResponse &r)
{
    const json::object &o = requireObject(r);
    return succeeded(o) ? Reply::dataMap(o) : json::object();
}

// Reads that must succeed: the data map, or the message / fallback.
json::object checkedMap(const HttpResponse &r, const QString &fallback)
{
    const json::object &o = requireObject(r);
    Reply::check(o, fallback);
    return Reply::dataMap(o);
}

// Strict script actions.
json::object strictData(const HttpResponse &r) { return Reply::dataMap(strict(r)); }
json::array strictRows(const HttpResponse &r, std::string_view key)
{
    const json::object data = strictData(r);
    return rowsAt(&data, key);
}
QString strictMessage(const HttpResponse &r, const QString &fallback) { return Reply::messageOr(strict(r), fallback); }

// Message family: the server's message, or the default; a refusal fails.
QString messageResult(const HttpResponse &r, const QString &fallback)
{
    const json::object &o = requireObject(r);
    refuseOnFalse(o, QStringLiteral("Eroare"));
    return messageText(o, fallback);
}

// Lists of the class-master data: data.elevi, else the top-level elevi.
json::array eleviRows(const HttpResponse &r)
{
    const json::object &o = requireObject(r);
    const json::object *data = jr::objectAt(o, "data");
    if (data) {
        const json::value *v = jr::member(*data, "elevi");
        if (v && !v->is_null())
            return rowsAt(data, "elevi");
    }
    return rowsAt(&o, "elevi");
}

bool isNumberOne(const json::value *v) { return jr::isOne(v); }

json::value asSent(const json::object &data, std::string_view key)
{
    const json::value *v = jr::member(data, key);
    return v && !v->is_null() ? *v : json::value(0);
}

json::value textOrNull(const json::object &o, std::string_view key)
{
    const std::optional<QString> t = jr::textOpt(o, key);
    return t ? json::value(jr::toJson(*t)) : json::value(nullptr);
}
} // namespace

CadreApiService::CadreApiService(ApiService &api, const std::optional<UserSession> &session)
    : m_api(&api)
    , m_caller(Caller::from(session))
{}

// Not coroutines: they hand their arguments to the transport and return its
// task, so nothing refers to the service once a request is under way.
QCoro::Task<HttpResponse> CadreApiService::call(Verb verb, const QString &action, QueryItems params,
                                                std::optional<json::object> body) const
{
    QueryItems q;
    q.append({QStringLiteral("action"), action});
    q.append({QStringLiteral("judet"), m_caller.judet});
    q.append(params);
    return endpoint(m_api, verb, std::move(q), std::move(body));
}

QCoro::Task<HttpResponse> CadreApiService::scriptCall(const QString &path, Verb verb, const QString &action,
                                                      QueryItems params, std::optional<json::object> body) const
{
    QueryItems q;
    if (!action.isEmpty())
        q.append({QStringLiteral("action"), action});
    q.append({QStringLiteral("judet"), m_caller.judet});
    q.append(params);
    return script(m_api, m_caller, path, verb, std::move(q), std::move(body));
}

QCoro::Task<HttpResponse> CadreApiService::observatiiCall(json::object body) const
{
    return script(m_api, m_caller, observatiiPath, Verb::Post, QueryItems(), std::move(body));
}

QueryItems CadreApiService::classQuery(const ClassRoom &c, const QString &classKey)
{
    QueryItems q;
    Params::add(q, QStringLiteral("anull"), c.anull.value_or(0));
    Params::add(q, QStringLiteral("id_unit_sc"), c.idUnitSc.value_or(0));
    Params::add(q, classKey, c.numarClasa.value_or(0));
    return q;
}

json::object CadreApiService::classBody(const ClassRoom &c, qint64 ordine, qint64 idEleviSiiir) const
{
    json::object b;
    b["anull"] = c.anull.value_or(0);
    b["id_unit_sc"] = c.idUnitSc.value_or(0);
    b["id_clasa"] = c.numarClasa.value_or(0);
    b["ordine"] = ordine;
    b["id_elevi_siiir"] = idEleviSiiir;
    return b;
}

json::object CadreApiService::withCaller(json::object map, bool withToken) const
{
    // A form's own county (of residence, or printed in the catalogue) stays
    // as typed; the session's county travels in the query and the header.
    if (!map.contains("judet"))
        map["judet"] = jr::toJson(m_caller.judet);
    if (withToken)
        addToken(map, m_caller);
    return map;
}

// --- teacher endpoint ---

QCoro::Task<QList<ClassRoom>> CadreApiService::getClasses() const
{
    HttpResponse r = co_await call(Verb::Get, QStringLiteral("classes"));
    // success is not looked at, but data must be an object.
    co_return records::fromShared<ClassRoom>(Reply::listAt(Reply::object(std::move(r)), "classes", Missing::Strict));
}

QCoro::Task<QList<Subject>> CadreApiService::getSubjects() const
{
    HttpResponse r = co_await call(Verb::Get, QStringLiteral("subjects"));
    co_return records::fromShared<Subject>(listOnSuccess(std::move(r), "subjects"));
}

QCoro::Task<QList<GradeValue>> CadreApiService::getGradeValues() const
{
    HttpResponse r = co_await call(Verb::Get, QStringLiteral("grade_values"));
    co_return records::fromShared<GradeValue>(listOnSuccess(std::move(r), "grade_values"));
}

QCoro::Task<QList<Student>> CadreApiService::getStudents(qint64 anull, qint64 idUnitSc, qint64 judetId, qint64 numarClasa) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("anull"), anull);
    Params::add(q, QStringLiteral("id_unit_sc"), idUnitSc);
    Params::add(q, QStringLiteral("judet_id"), judetId);
    Params::add(q, QStringLiteral("numar_clasa"), numarClasa);
    HttpResponse r = co_await call(Verb::Get, QStringLiteral("students"), std::move(q));
    co_return records::fromShared<Student>(listOnSuccess(std::move(r), "students"));
}

QCoro::Task<json::array> CadreApiService::getDiscipline() const
{
    HttpResponse r = co_await call(Verb::Get, QStringLiteral("discipline"));
    co_return listOnSuccess(std::move(r), "discipline");
}

QCoro::Task<json::object> CadreApiService::addDisciplina(QString denumire) const
{
    json::object b;
    b["denumire"] = jr::toJson(denumire);
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await call(Verb::Post, QStringLiteral("discipline"), QueryItems(), std::move(b));
    co_return checkedMap(r, s("Eroare adăugare disciplină"));
}

QCoro::Task<void> CadreApiService::updateDisciplina(qint64 id, std::optional<QString> denumire, std::optional<qint64> valid) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id"), id);
    json::object b;
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    if (denumire)
        b["denumire"] = jr::toJson(*denumire);
    if (valid)
        b["valid"] = *valid;
    const HttpResponse r = co_await call(Verb::Put, QStringLiteral("discipline"), std::move(q), std::move(b));
    Reply::check(requireObject(r), s("Eroare actualizare disciplină"));
}

QCoro::Task<void> CadreApiService::deleteDisciplina(qint64 id) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id"), id);
    const HttpResponse r = co_await call(Verb::Delete, QStringLiteral("discipline"), std::move(q));
    Reply::check(requireObject(r), s("Eroare ștergere disciplină"));
}

QCoro::Task<QList<Grade>> CadreApiService::getGrades(qint64 idEleviSiiir, Refusal refusal) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    HttpResponse r = co_await call(Verb::Get, QStringLiteral("grades"), std::move(q));
    if (refusal == Refusal::Fails && refused(requireObject(r)))
        throw ApiException(Reply::messageOr(requireObject(r), s("Eroare")));
    co_return records::fromShared<Grade>(listOnSuccess(std::move(r), "grades"));
}

QCoro::Task<json::object> CadreApiService::addGrade(QString data, qint64 idDisciplina, qint64 idEleviSiiir, qint64 idNota) const
{
    json::object b;
    b["id_elevi_siiir"] = idEleviSiiir;
    b["disciplina"] = idDisciplina;
    b["nota"] = idNota;
    b["data"] = jr::toJson(data);
    b["semestrul"] = 1;
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await call(Verb::Post, QStringLiteral("grades"), QueryItems(), std::move(b));
    co_return writeDone(r, s("Eroare adăugare notă"));
}

QCoro::Task<void> CadreApiService::updateGrade(qint64 idNoteCatalog, QString data, qint64 idNota) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id"), idNoteCatalog);
    json::object b;
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    b["nota"] = idNota;
    b["data"] = jr::toJson(data);
    const HttpResponse r = co_await call(Verb::Put, QStringLiteral("grades"), std::move(q), std::move(b));
    writeDone(r, s("Eroare actualizare notă"));
}

QCoro::Task<void> CadreApiService::deleteGrade(qint64 idNoteCatalog) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id"), idNoteCatalog);
    const HttpResponse r = co_await call(Verb::Delete, QStringLiteral("grades"), std::move(q));
    writeDone(r, s("Eroare ștergere notă"));
}

QCoro::Task<AbsenceSummary> CadreApiService::getAbsences(qint64 idEleviSiiir, Refusal refusal) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    const HttpResponse r = co_await call(Verb::Get, QStringLiteral("absences"), std::move(q));
    const json::object &o = requireObject(r);
    if (refusal == Refusal::Fails && refused(o))
        throw ApiException(Reply::messageOr(o, s("Eroare")));
    AbsenceSummary summary;
    if (!succeeded(o))
        co_return summary;
    const json::object data = Reply::dataMap(o);
    summary.absences = records::fromShared<Absence>(Reply::listAt(o, "absences", Missing::Lenient));
    summary.total = asSent(data, "total");
    summary.motivate = asSent(data, "motivate");
    summary.nemotivate = asSent(data, "nemotivate");
    // Only the number 1 opens other dates; true or "1" do not.
    summary.introAbsentOricand = isNumberOne(jr::member(data, "intro_absent_oricand"));
    co_return summary;
}

QCoro::Task<json::object> CadreApiService::addAbsence(std::optional<QString> data, qint64 idDisciplina, qint64 idEleviSiiir) const
{
    json::object b;
    b["id_elevi_siiir"] = idEleviSiiir;
    b["disciplina"] = idDisciplina;
    b["semestrul"] = 1;
    b["judet"] = jr::toJson(m_caller.judet);
    if (data && !data->isEmpty())
        b["data"] = jr::toJson(*data);
    addToken(b, m_caller);
    const HttpResponse r = co_await call(Verb::Post, QStringLiteral("absences"), QueryItems(), std::move(b));
    co_return writeDone(r, s("Eroare adăugare absență"));
}

QCoro::Task<void> CadreApiService::deleteAbsence(qint64 idAbsenta) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id"), idAbsenta);
    const HttpResponse r = co_await call(Verb::Delete, QStringLiteral("absences"), std::move(q));
    writeDone(r, s("Eroare ștergere absență"));
}

QCoro::Task<json::object> CadreApiService::getStudentAllGrades(qint64 idEleviSiiir) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    const HttpResponse r = co_await call(Verb::Get, QStringLiteral("student_all_grades"), std::move(q));
    co_return mapOnSuccess(r);
}

QCoro::Task<json::object> CadreApiService::getStudentProgress(qint64 idEleviSiiir, qint64 idDisciplina) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    Params::add(q, QStringLiteral("id_disciplina"), idDisciplina);
    const HttpResponse r = co_await call(Verb::Get, QStringLiteral("student_progress"), std::move(q));
    co_return checkedMap(r, s("Eroare încărcare progres"));
}

QCoro::Task<json::object> CadreApiService::getStatisticiClasa(qint64 anull, qint64 idDisciplina, qint64 idUnitSc,
                                                              qint64 judetId, qint64 numarClasa) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("anull"), anull);
    Params::add(q, QStringLiteral("id_unit_sc"), idUnitSc);
    Params::add(q, QStringLiteral("judet_id"), judetId);
    Params::add(q, QStringLiteral("numar_clasa"), numarClasa);
    Params::add(q, QStringLiteral("id_disciplina"), idDisciplina);
    const HttpResponse r = co_await call(Verb::Get, QStringLiteral("statistici_clasa"), std::move(q));
    co_return Reply::dataMap(requireObject(r));
}

QCoro::Task<json::object> CadreApiService::getProfile() const
{
    const HttpResponse r = co_await call(Verb::Get, QStringLiteral("profile"));
    co_return checkedMap(r, QStringLiteral("Eroare"));
}

QCoro::Task<QString> CadreApiService::updateEmail(QString email) const
{
    json::object b;
    b["email"] = jr::toJson(email);
    b["judet"] = jr::toJson(m_caller.judet);
    const HttpResponse r = co_await call(Verb::Put, QStringLiteral("profile"), QueryItems(), std::move(b));
    const json::object &o = requireObject(r);
    Reply::check(o, QStringLiteral("Eroare"));
    co_return Reply::messageOr(o, QStringLiteral("Email actualizat"));
}

QCoro::Task<QString> CadreApiService::changePassword(QString parolaVeche, QString parolaNoua) const
{
    json::object b;
    b["parola_veche"] = jr::toJson(parolaVeche);
    b["parola_noua"] = jr::toJson(parolaNoua);
    b["judet"] = jr::toJson(m_caller.judet);
    const HttpResponse r = co_await call(Verb::Post, QStringLiteral("change_password"), QueryItems(), std::move(b));
    const json::object &o = requireObject(r);
    Reply::check(o, QStringLiteral("Eroare"));
    co_return Reply::messageOr(o, s("Parola a fost schimbată"));
}

// --- observations ---

QCoro::Task<QList<Observatie>> CadreApiService::getObservatii(QString elevCnp) const
{
    json::object b;
    b["action"] = "get_observatii";
    b["elev_cnp"] = jr::toJson(elevCnp);
    const HttpResponse r = co_await observatiiCall(std::move(b));
    const std::optional<json::object> o = lenient(r);
    if (!o)
        co_return QList<Observatie>();
    const json::value *data = jr::member(*o, "data");
    if (!data || !data->is_array())
        throw ReplyShapeError(QStringLiteral("data nu este o listă"));
    co_return records::fromShared<Observatie>(data->get_array());
}

QCoro::Task<void> CadreApiService::addObservatie(qint64 anull, QString categorie, QString elevCnp, QString elevNume,
                                                 qint64 idClasa, qint64 idUnitSc, ObservatieExtra extra) const
{
    json::object b;
    b["action"] = "add_observatie";
    b["elev_cnp"] = jr::toJson(elevCnp);
    b["elev_nume"] = jr::toJson(elevNume);
    b["id_clasa"] = idClasa;
    b["id_unit_sc"] = idUnitSc;
    b["anull"] = anull;
    b["categorie"] = jr::toJson(categorie);
    b["emoji"] = jr::toJson(extra.emoji);
    b["tip"] = jr::toJson(extra.tip);
    b["mesaj"] = jr::toJson(extra.mesaj.value_or(QString()));
    const HttpResponse r = co_await observatiiCall(std::move(b));
    writeDone(r, QStringLiteral("Eroare server"));
}

QCoro::Task<void> CadreApiService::deleteObservatie(qint64 observatieId) const
{
    json::object b;
    b["action"] = "delete_observatie";
    b["observatie_id"] = observatieId;
    const HttpResponse r = co_await observatiiCall(std::move(b));
    writeDone(r, QStringLiteral("Eroare server"));
}

// --- annual exam grade ---

QCoro::Task<json::array> CadreApiService::getTezaLista(ClassRoom clasa, qint64 idDisciplina) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("anull"), clasa.anull.value_or(0));
    Params::add(q, QStringLiteral("id_unit_sc"), clasa.idUnitSc.value_or(0));
    Params::add(q, QStringLiteral("judet_id"), clasa.idJudet.value_or(0));
    Params::add(q, QStringLiteral("numar_clasa"), clasa.numarClasa.value_or(0));
    Params::add(q, QStringLiteral("disciplina"), idDisciplina);
    const HttpResponse r = co_await scriptCall(notaTezaPath, Verb::Get, QStringLiteral("lista"), std::move(q));
    co_return strictRows(r, "elevi");
}

QCoro::Task<QString> CadreApiService::saveTeza(QString data, qint64 idDisciplina, qint64 idEleviSiiir, qint64 idNota) const
{
    json::object b;
    b["id_elevi_siiir"] = idEleviSiiir;
    b["disciplina"] = idDisciplina;
    b["nota"] = idNota;
    if (!data.isEmpty())
        b["data"] = jr::toJson(data);
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await scriptCall(notaTezaPath, Verb::Post, QStringLiteral("save"), QueryItems(), std::move(b));
    co_return strictMessage(r, QStringLiteral("Salvat"));
}

QCoro::Task<QString> CadreApiService::deleteTeza(qint64 idDisciplina, qint64 idEleviSiiir) const
{
    json::object b;
    b["id_elevi_siiir"] = idEleviSiiir;
    b["disciplina"] = idDisciplina;
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await scriptCall(notaTezaPath, Verb::Post, QStringLiteral("delete"), QueryItems(), std::move(b));
    co_return strictMessage(r, s("Șters"));
}

// --- annual qualifiers of primary classes ---

QCoro::Task<json::array> CadreApiService::getMediePrimarClasePrimar(qint64 anull, qint64 idUnitSc) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("anull"), anull);
    Params::add(q, QStringLiteral("id_unit_sc"), idUnitSc);
    const HttpResponse r = co_await scriptCall(mediePrimarPath, Verb::Get, QStringLiteral("clase_primar"), std::move(q));
    co_return strictRows(r, "clase");
}

QCoro::Task<json::object> CadreApiService::getMediePrimarDiscipline(ClassRoom clasa) const
{
    QueryItems q = classQuery(clasa, QStringLiteral("id_clasa"));
    const HttpResponse r = co_await scriptCall(mediePrimarPath, Verb::Get, QStringLiteral("discipline"), std::move(q));
    co_return strictData(r);
}

QCoro::Task<json::object> CadreApiService::getMediePrimarLista(ClassRoom clasa, qint64 ordine) const
{
    QueryItems q = classQuery(clasa, QStringLiteral("id_clasa"));
    Params::add(q, QStringLiteral("ordine"), ordine);
    const HttpResponse r = co_await scriptCall(mediePrimarPath, Verb::Get, QStringLiteral("lista"), std::move(q));
    co_return strictData(r);
}

QCoro::Task<QString> CadreApiService::saveMediePrimar(ClassRoom clasa, qint64 idEleviSiiir, qint64 medieCalificativ, qint64 ordine) const
{
    json::object b = classBody(clasa, ordine, idEleviSiiir);
    b["medie_calificativ"] = medieCalificativ;
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await scriptCall(mediePrimarPath, Verb::Post, QStringLiteral("save"), QueryItems(), std::move(b));
    co_return strictMessage(r, QStringLiteral("Salvat"));
}

QCoro::Task<QString> CadreApiService::deleteMediePrimar(ClassRoom clasa, qint64 idEleviSiiir, qint64 ordine) const
{
    json::object b = classBody(clasa, ordine, idEleviSiiir);
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await scriptCall(mediePrimarPath, Verb::Post, QStringLiteral("delete"), QueryItems(), std::move(b));
    co_return strictMessage(r, s("Șters"));
}

// --- re-examinations ---

QCoro::Task<json::array> CadreApiService::getCorigenteClase(qint64 anull, qint64 idUnitSc) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("anull"), anull);
    Params::add(q, QStringLiteral("id_unit_sc"), idUnitSc);
    const HttpResponse r = co_await scriptCall(corigentePath, Verb::Get, QStringLiteral("clase"), std::move(q));
    co_return strictRows(r, "clase");
}

QCoro::Task<json::object> CadreApiService::getCorigenteDiscipline(ClassRoom clasa) const
{
    QueryItems q = classQuery(clasa, QStringLiteral("id_clasa"));
    const HttpResponse r = co_await scriptCall(corigentePath, Verb::Get, QStringLiteral("discipline"), std::move(q));
    co_return strictData(r);
}

QCoro::Task<json::object> CadreApiService::getCorigenteLista(ClassRoom clasa, qint64 ordine) const
{
    QueryItems q = classQuery(clasa, QStringLiteral("id_clasa"));
    Params::add(q, QStringLiteral("ordine"), ordine);
    const HttpResponse r = co_await scriptCall(corigentePath, Verb::Get, QStringLiteral("lista"), std::move(q));
    co_return strictData(r);
}

QCoro::Task<QString> CadreApiService::saveCorigenta(ClassRoom clasa, qint64 idEleviSiiir, qint64 ordine, QString valoare) const
{
    json::object b = classBody(clasa, ordine, idEleviSiiir);
    b["valoare"] = jr::toJson(valoare);
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await scriptCall(corigentePath, Verb::Post, QStringLiteral("save"), QueryItems(), std::move(b));
    co_return strictMessage(r, QStringLiteral("Salvat"));
}

QCoro::Task<QString> CadreApiService::deleteCorigenta(ClassRoom clasa, qint64 idEleviSiiir, qint64 ordine) const
{
    json::object b = classBody(clasa, ordine, idEleviSiiir);
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await scriptCall(corigentePath, Verb::Post, QStringLiteral("delete"), QueryItems(), std::move(b));
    co_return strictMessage(r, s("Șters"));
}

// --- class master ---

QCoro::Task<json::object> CadreApiService::checkDiriginte() const
{
    const HttpResponse r = co_await scriptCall(dirigintePath, Verb::Get, QString());
    co_return whole(r);
}

QCoro::Task<json::object> CadreApiService::getAbsenteNemotivate() const
{
    const HttpResponse r = co_await scriptCall(absenteNemotivatePath, Verb::Get, QString());
    co_return whole(r);
}

QCoro::Task<json::object> CadreApiService::motiveazaAbsente(QList<qint64> absente) const
{
    json::array ids;
    for (qint64 id : absente)
        ids.push_back(id);
    json::object b;
    b["absente"] = std::move(ids);
    const HttpResponse r = co_await scriptCall(motiveazaAbsentaPath, Verb::Put, QString(), QueryItems(), std::move(b));
    json::object o = whole(r);
    refuseOnFalse(o, QStringLiteral("Eroare"));
    co_return o;
}

QCoro::Task<json::object> CadreApiService::getCarnetElev(qint64 idEleviSiiir) const
{
    QueryItems q;
    Params::add(q, QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    const HttpResponse r = co_await scriptCall(carnetElevPath, Verb::Get, QString(), std::move(q));
    co_return whole(r);
}

QCoro::Task<json::array> CadreApiService::getEleviClasa() const
{
    QueryItems q;
    Params::add(q, QStringLiteral("all"), QStringLiteral("1"));
    const HttpResponse r = co_await scriptCall(eleviClasaPath, Verb::Get, QString(), std::move(q));
    co_return rowsAt(&requireObject(r), "elevi");
}

// --- class-master data ---

QCoro::Task<json::array> CadreApiService::getDiriginteAdrese() const
{
    const HttpResponse r = co_await scriptCall(diriginteDatePath, Verb::Get, QStringLiteral("adrese"));
    co_return eleviRows(r);
}

QCoro::Task<QString> CadreApiService::saveDiriginteAdresa(json::object adresa) const
{
    json::object b = withCaller(std::move(adresa), true);
    const HttpResponse r = co_await scriptCall(diriginteDatePath, Verb::Post, QStringLiteral("adresa"), QueryItems(),
                                               std::move(b));
    co_return messageResult(r, QStringLiteral("Salvat"));
}

QCoro::Task<json::array> CadreApiService::getDiriginteRegistru() const
{
    const HttpResponse r = co_await scriptCall(diriginteDatePath, Verb::Get, QStringLiteral("registru"));
    co_return eleviRows(r);
}

QCoro::Task<QString> CadreApiService::saveDiriginteRegistru(json::object registru) const
{
    json::object b = withCaller(std::move(registru), true);
    const HttpResponse r = co_await scriptCall(diriginteDatePath, Verb::Post, QStringLiteral("registru_save"),
                                               QueryItems(), std::move(b));
    co_return messageResult(r, QStringLiteral("Salvat"));
}

QCoro::Task<json::array> CadreApiService::getDiriginteContacte() const
{
    const HttpResponse r = co_await scriptCall(diriginteDatePath, Verb::Get, QStringLiteral("contacte"));
    co_return eleviRows(r);
}

QCoro::Task<QString> CadreApiService::saveDiriginteContact(json::object contact) const
{
    json::object b = withCaller(std::move(contact), true);
    const HttpResponse r = co_await scriptCall(diriginteDatePath, Verb::Post, QStringLiteral("contact_save"),
                                               QueryItems(), std::move(b));
    co_return messageResult(r, QStringLiteral("Salvat"));
}

// --- catalogue order ---

QCoro::Task<json::object> CadreApiService::getCatalogOrdine() const
{
    const HttpResponse r = co_await scriptCall(catalogOrdinePath, Verb::Get, QStringLiteral("get_catalog"));
    const std::optional<json::object> o = lenient(r);
    if (!o)
        co_return json::object();
    const json::object *data = jr::objectAt(*o, "data");
    co_return data ? *data : json::object();
}

QCoro::Task<json::object> CadreApiService::getCatalogOrdineChecked() const
{
    const HttpResponse r = co_await scriptCall(catalogOrdinePath, Verb::Get, QStringLiteral("get_catalog"));
    const json::object &o = requireObject(r);
    refuseOnFalse(o, QStringLiteral("Eroare"));
    const json::object *data = jr::objectAt(o, "data");
    co_return data ? *data : json::object();
}

QCoro::Task<json::object> CadreApiService::getCatalogOrdineLookups() const
{
    const HttpResponse r = co_await scriptCall(catalogOrdinePath, Verb::Get, QStringLiteral("lookups"));
    const json::object &o = requireObject(r);
    const json::object *data = jr::objectAt(o, "data");
    co_return succeeded(o) && data ? *data : o;
}

QCoro::Task<json::array> CadreApiService::getCatalogOrdineCadreDiscipline() const
{
    const HttpResponse r = co_await scriptCall(catalogOrdinePath, Verb::Get, QStringLiteral("cadre_discipline"));
    const json::object &o = requireObject(r);
    const json::object *data = jr::objectAt(o, "data");
    co_return rowsAt(succeeded(o) && data ? data : &o, "cadre_discipline");
}

QCoro::Task<QString> CadreApiService::saveCatalogHeader(json::object header) const
{
    json::object b = withCaller(std::move(header), false);
    const HttpResponse r = co_await scriptCall(catalogOrdinePath, Verb::Post, QStringLiteral("save_header"),
                                               QueryItems(), std::move(b));
    co_return messageResult(r, QStringLiteral("Salvat"));
}

QCoro::Task<QString> CadreApiService::saveCatalogProfesor(json::object profesor) const
{
    json::object b = withCaller(std::move(profesor), false);
    const HttpResponse r = co_await scriptCall(catalogOrdinePath, Verb::Post, QStringLiteral("save_profesor"),
                                               QueryItems(), std::move(b));
    co_return messageResult(r, QStringLiteral("Salvat"));
}

QCoro::Task<QString> CadreApiService::deleteCatalogProfesor(qint64 id) const
{
    json::object b;
    b["id"] = id;
    const HttpResponse r = co_await scriptCall(catalogOrdinePath, Verb::Post, QStringLiteral("delete_profesor"),
                                               QueryItems(), std::move(b));
    co_return messageResult(r, s("Șters"));
}

QCoro::Task<json::object> CadreApiService::getCatalogOrdinePdf() const
{
    const HttpResponse r = co_await scriptCall(catalogOrdinePath, Verb::Get, QStringLiteral("get_pdf"));
    const json::object &o = requireObject(r);
    const json::object *dataPtr = jr::objectAt(o, "data");
    const json::object data = dataPtr ? *dataPtr : json::object();
    json::object out;
    out["success"] = succeeded(o);
    out["url"] = textOrNull(data, "url");
    out["exista_fisier"] = jr::isTrue(jr::member(data, "exista_fisier"));
    out["data_generare"] = textOrNull(data, "data_generare");
    out["message"] = jr::toJson(jr::text(o, "message"));
    co_return out;
}

// --- remarks ---

QCoro::Task<json::array> CadreApiService::getMentiuni() const
{
    const HttpResponse r = co_await scriptCall(mentiuniPath, Verb::Get, QStringLiteral("lista"));
    co_return strictRows(r, "elevi");
}

QCoro::Task<json::array> CadreApiService::getSpecCalif() const
{
    const HttpResponse r = co_await scriptCall(mentiuniPath, Verb::Get, QStringLiteral("spec_lista"));
    co_return strictRows(r, "specializari");
}

QCoro::Task<QString> CadreApiService::saveMentiune(json::object mentiune) const
{
    json::object b = withCaller(std::move(mentiune), true);
    const HttpResponse r = co_await scriptCall(mentiuniPath, Verb::Post, QStringLiteral("save"), QueryItems(), std::move(b));
    co_return strictMessage(r, QStringLiteral("Salvat"));
}

// --- timetable register ---

QCoro::Task<json::object> CadreApiService::getCondicaOrar() const
{
    const HttpResponse r = co_await scriptCall(condicaOrarPath, Verb::Get, QStringLiteral("lista"));
    co_return strictData(r);
}

QCoro::Task<json::array> CadreApiService::getCondicaOrarDiscipline() const
{
    const HttpResponse r = co_await scriptCall(condicaOrarPath, Verb::Get, QStringLiteral("discipline"));
    const std::optional<json::object> o = lenient(r);
    if (!o)
        co_return json::array();
    const json::object *data = jr::objectAt(*o, "data");
    co_return rowsAt(data, "discipline");
}

QCoro::Task<json::object> CadreApiService::getCondicaOrarSetari() const
{
    const HttpResponse r = co_await scriptCall(condicaOrarPath, Verb::Get, QStringLiteral("setari"));
    const std::optional<json::object> o = lenient(r);
    if (!o)
        co_return json::object();
    const json::object *data = jr::objectAt(*o, "data");
    co_return data ? *data : json::object();
}

QCoro::Task<void> CadreApiService::salveazaCondicaOrarSlot(json::object slot) const
{
    json::object b = withCaller(std::move(slot), true);
    const HttpResponse r = co_await scriptCall(condicaOrarPath, Verb::Post, QStringLiteral("salveaza"), QueryItems(),
                                               std::move(b));
    strict(r);
}

QCoro::Task<void> CadreApiService::stergeCondicaOrarSlot(qint64 id) const
{
    json::object b;
    b["id"] = id;
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await scriptCall(condicaOrarPath, Verb::Post, QStringLiteral("sterge"), QueryItems(), std::move(b));
    strict(r);
}
