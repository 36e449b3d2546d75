// The teacher's operations: each hands its arguments to its row in the row's
// parameter order; the records are read from the unpacked value.
#include "core/services/cadre_api_service.h"

#include "core/net/api_reply.h"
#include "core/records/shared_list.h"

using Rows::arg;

namespace {
// Keeps the JSON type the server used, so a count sent as text stays text. An absent or null count
// becomes the number 0, the same as the default of AbsenceSummary.
json::value asSent(const json::object &data, std::string_view key)
{
    const json::value *v = jr::member(data, key);
    return v && !v->is_null() ? *v : json::value(0);
}

// A reply that did not succeed (null) is the empty summary.
AbsenceSummary summaryOf(const json::value &reply)
{
    // Starts with an empty list, zero counts and introAbsentOricand false, which is what a caller
    // sees after a reply that did not succeed.
    AbsenceSummary summary;
    if (!reply.is_object())
        return summary;
    const json::object &o = reply.get_object();
    const json::object data = Reply::dataMap(o);
    // The list is looked up from the whole reply, the counts from its data object.
    summary.absences = records::fromShared<Absence>(Reply::listAt(o, "absences", Reply::Missing::Lenient));
    // The counts are not recomputed from the list. If the server sends total 5 and one of its five
    // rows cannot be read, absences holds 4 entries while total stays 5.
    summary.total = asSent(data, "total");
    summary.motivate = asSent(data, "motivate");
    summary.nemotivate = asSent(data, "nemotivate");
    // Only the number 1 opens other dates; true or "1" do not.
    summary.introAbsentOricand = jr::isOne(jr::member(data, "intro_absent_oricand"));
    return summary;
}

// Values for the class fields shared by the annual qualifier and re-examination rows, in their
// order: anull, id_unit_sc, id_clasa. What goes out as id_clasa is numarClasa, the register id,
// and not idClase. A missing value is sent as 0.
Rows::Args classArgs(const ClassRoom &c)
{
    return {arg(c.anull.value_or(0)), arg(c.idUnitSc.value_or(0)), arg(c.numarClasa.value_or(0))};
}
// Adds the operation's own values after the three class values, so `more` must follow the order of
// the row's remaining fields.
Rows::Args classArgs(const ClassRoom &c, std::initializer_list<Rows::Arg> more)
{
    Rows::Args a = classArgs(c);
    a.insert(a.end(), more);
    return a;
}
} // namespace

// The methods below keep nothing between calls: each picks a row and passes it to m_client with
// its arguments.
CadreApiService::CadreApiService(ApiService &api, const std::optional<UserSession> &session)
    : m_client(api, session)
{}

// --- teacher endpoint ---

QCoro::Task<QList<ClassRoom>> CadreApiService::getClasses() const
{
    // success is not looked at, but data must be an object.
    auto task = m_client.list(rows()["getClasses"]);
    // fromShared runs only after the reply has arrived, so its table of shared texts exists just
    // for the conversion and is not held while the coroutine waits. Rows that do not fit the
    // record are left out, here and in the other record lists.
    co_return records::fromShared<ClassRoom>(co_await task);
}
QCoro::Task<QList<Subject>> CadreApiService::getSubjects() const
{
    auto task = m_client.list(rows()["getSubjects"]);
    co_return records::fromShared<Subject>(co_await task);
}
QCoro::Task<QList<GradeValue>> CadreApiService::getGradeValues() const
{
    auto task = m_client.list(rows()["getGradeValues"]);
    co_return records::fromShared<GradeValue>(co_await task);
}
// numarClasa is the class's register id, as in ClassRoom, and goes out as numar_clasa. All four
// parameters have the same type, so a swapped pair compiles.
QCoro::Task<QList<Student>> CadreApiService::getStudents(qint64 anull, qint64 idUnitSc, qint64 judetId, qint64 numarClasa) const
{
    auto task = m_client.list(rows()["getStudents"], {arg(anull), arg(idUnitSc), arg(judetId), arg(numarClasa)});
    co_return records::fromShared<Student>(co_await task);
}
// Returns the client's task directly instead of awaiting it, since the rows are passed on as raw
// JSON and there is nothing to convert.
QCoro::Task<json::array> CadreApiService::getDiscipline() const { return m_client.list(rows()["getDiscipline"]); }
QCoro::Task<json::object> CadreApiService::addDisciplina(QString denumire) const
{
    return m_client.map(rows()["addDisciplina"], {arg(denumire)});
}
// The two optionals are handed over as they are, not replaced by defaults, because the row marks
// both fields as Given.
QCoro::Task<void> CadreApiService::updateDisciplina(qint64 id, std::optional<QString> denumire, std::optional<qint64> valid) const
{
    return m_client.none(rows()["updateDisciplina"], {arg(id), arg(denumire), arg(valid)});
}
QCoro::Task<void> CadreApiService::deleteDisciplina(qint64 id) const
{
    return m_client.none(rows()["deleteDisciplina"], {arg(id)});
}
// Both rows send the same request and differ in how a refusal is treated. The plain row turns it
// into an empty list, which looks like a student without grades; Refusal::Fails is for callers
// that must tell the two apart.
QCoro::Task<QList<Grade>> CadreApiService::getGrades(qint64 idEleviSiiir, Refusal refusal) const
{
    // The table is static, so the row can still be used after the coroutine has been suspended.
    const Rows::Action &row = rows()[refusal == Refusal::Fails ? "getGradesRefusing" : "getGrades"];
    auto task = m_client.list(row, {arg(idEleviSiiir)});
    co_return records::fromShared<Grade>(co_await task);
}
// The signature's order is not the row's: the values are rearranged to student, subject, grade,
// date. `nota` carries the id of a GradeValue, for example one from 2 to 11 for a numeric grade,
// not its text. The semester is set by the row.
QCoro::Task<json::object> CadreApiService::addGrade(QString data, qint64 idDisciplina, qint64 idEleviSiiir, qint64 idNota) const
{
    return m_client.map(rows()["addGrade"], {arg(idEleviSiiir), arg(idDisciplina), arg(idNota), arg(data)});
}
// The record's id travels in the query, while the new grade id and date go into the body.
QCoro::Task<void> CadreApiService::updateGrade(qint64 idNoteCatalog, QString data, qint64 idNota) const
{
    return m_client.none(rows()["updateGrade"], {arg(idNoteCatalog), arg(idNota), arg(data)});
}
QCoro::Task<void> CadreApiService::deleteGrade(qint64 idNoteCatalog) const
{
    return m_client.none(rows()["deleteGrade"], {arg(idNoteCatalog)});
}
// Asks for the whole reply instead of a list, because the counts and the date permission stand
// beside the rows. With the plain row a refusal ends as the empty summary.
QCoro::Task<AbsenceSummary> CadreApiService::getAbsences(qint64 idEleviSiiir, Refusal refusal) const
{
    const Rows::Action &row = rows()[refusal == Refusal::Fails ? "getAbsencesRefusing" : "getAbsences"];
    auto task = m_client.value(row, {arg(idEleviSiiir)});
    co_return summaryOf(co_await task);
}
// The row has a fixed semester between subject and date. It takes no argument, so the date is
// still the third value here.
QCoro::Task<json::object> CadreApiService::addAbsence(std::optional<QString> data, qint64 idDisciplina, qint64 idEleviSiiir) const
{
    return m_client.map(rows()["addAbsence"], {arg(idEleviSiiir), arg(idDisciplina), arg(data)});
}
QCoro::Task<void> CadreApiService::deleteAbsence(qint64 idAbsenta) const
{
    return m_client.none(rows()["deleteAbsence"], {arg(idAbsenta)});
}
QCoro::Task<json::object> CadreApiService::getStudentAllGrades(qint64 idEleviSiiir) const
{
    return m_client.map(rows()["getStudentAllGrades"], {arg(idEleviSiiir)});
}
QCoro::Task<json::object> CadreApiService::getStudentProgress(qint64 idEleviSiiir, qint64 idDisciplina) const
{
    return m_client.map(rows()["getStudentProgress"], {arg(idEleviSiiir), arg(idDisciplina)});
}
// idDisciplina is second in the signature but last in the row, after the four values that identify
// the class.
QCoro::Task<json::object> CadreApiService::getStatisticiClasa(qint64 anull, qint64 idDisciplina, qint64 idUnitSc,
                                                              qint64 judetId, qint64 numarClasa) const
{
    return m_client.map(rows()["getStatisticiClasa"], {arg(anull), arg(idUnitSc), arg(judetId), arg(numarClasa), arg(idDisciplina)});
}
QCoro::Task<json::object> CadreApiService::getProfile() const { return m_client.map(rows()["getProfile"]); }
// The text returned is the server's message or, without one, the row's own confirmation.
QCoro::Task<QString> CadreApiService::updateEmail(QString email) const
{
    return m_client.text(rows()["updateEmail"], {arg(email)});
}
QCoro::Task<QString> CadreApiService::changePassword(QString parolaVeche, QString parolaNoua) const
{
    return m_client.text(rows()["changePassword"], {arg(parolaVeche), arg(parolaNoua)});
}

// --- observations ---

QCoro::Task<QList<Observatie>> CadreApiService::getObservatii(QString elevCnp) const
{
    auto task = m_client.list(rows()["getObservatii"], {arg(elevCnp)});
    co_return records::fromShared<Observatie>(co_await task);
}
QCoro::Task<void> CadreApiService::addObservatie(qint64 anull, QString categorie, QString elevCnp, QString elevNume,
                                                 qint64 idClasa, qint64 idUnitSc, ObservatieExtra extra) const
{
    // Nine values for the nine fields that follow the row's fixed action. A missing mesaj is sent
    // as empty text, while emoji and tip are passed on as optionals.
    return m_client.none(rows()["addObservatie"],
                         {arg(elevCnp), arg(elevNume), arg(idClasa), arg(idUnitSc), arg(anull), arg(categorie),
                          arg(extra.emoji), arg(extra.tip), arg(extra.mesaj.value_or(QString()))});
}
QCoro::Task<void> CadreApiService::deleteObservatie(qint64 observatieId) const
{
    return m_client.none(rows()["deleteObservatie"], {arg(observatieId)});
}

// --- annual exam grade ---

QCoro::Task<json::array> CadreApiService::getTezaLista(ClassRoom clasa, qint64 idDisciplina) const
{
    // classArgs does not fit this row, which wants the county id and the register id as judet_id
    // and numar_clasa. Missing values become 0 as they do there.
    return m_client.list(rows()["getTezaLista"],
                         {arg(clasa.anull.value_or(0)), arg(clasa.idUnitSc.value_or(0)), arg(clasa.idJudet.value_or(0)),
                          arg(clasa.numarClasa.value_or(0)), arg(idDisciplina)});
}
QCoro::Task<QString> CadreApiService::saveTeza(QString data, qint64 idDisciplina, qint64 idEleviSiiir, qint64 idNota) const
{
    return m_client.text(rows()["saveTeza"], {arg(idEleviSiiir), arg(idDisciplina), arg(idNota), arg(data)});
}
// There is no record id: the student and the subject together name the grade to delete.
QCoro::Task<QString> CadreApiService::deleteTeza(qint64 idDisciplina, qint64 idEleviSiiir) const
{
    return m_client.text(rows()["deleteTeza"], {arg(idEleviSiiir), arg(idDisciplina)});
}

// --- annual qualifiers of primary classes ---

QCoro::Task<json::array> CadreApiService::getMediePrimarClasePrimar(qint64 anull, qint64 idUnitSc) const
{
    return m_client.list(rows()["getMediePrimarClasePrimar"], {arg(anull), arg(idUnitSc)});
}
QCoro::Task<json::object> CadreApiService::getMediePrimarDiscipline(ClassRoom clasa) const
{
    return m_client.map(rows()["getMediePrimarDiscipline"], classArgs(clasa));
}
QCoro::Task<json::object> CadreApiService::getMediePrimarLista(ClassRoom clasa, qint64 ordine) const
{
    // ordine comes fourth, right after the three class values.
    return m_client.map(rows()["getMediePrimarLista"], classArgs(clasa, {arg(ordine)}));
}
QCoro::Task<QString> CadreApiService::saveMediePrimar(ClassRoom clasa, qint64 idEleviSiiir, qint64 medieCalificativ, qint64 ordine) const
{
    // With anull 3, idUnitSc 40, numarClasa 900, ordine 2, student 77 and qualifier 14 the
    // arguments are 3, 40, 900, 2, 77, 14, which the row sends as anull, id_unit_sc, id_clasa,
    // ordine, id_elevi_siiir and medie_calificativ.
    return m_client.text(rows()["saveMediePrimar"], classArgs(clasa, {arg(ordine), arg(idEleviSiiir), arg(medieCalificativ)}));
}
QCoro::Task<QString> CadreApiService::deleteMediePrimar(ClassRoom clasa, qint64 idEleviSiiir, qint64 ordine) const
{
    // The same five leading values as the save, without the qualifier.
    return m_client.text(rows()["deleteMediePrimar"], classArgs(clasa, {arg(ordine), arg(idEleviSiiir)}));
}

// --- re-examinations ---

QCoro::Task<json::array> CadreApiService::getCorigenteClase(qint64 anull, qint64 idUnitSc) const
{
    return m_client.list(rows()["getCorigenteClase"], {arg(anull), arg(idUnitSc)});
}
QCoro::Task<json::object> CadreApiService::getCorigenteDiscipline(ClassRoom clasa) const
{
    return m_client.map(rows()["getCorigenteDiscipline"], classArgs(clasa));
}
QCoro::Task<json::object> CadreApiService::getCorigenteLista(ClassRoom clasa, qint64 ordine) const
{
    return m_client.map(rows()["getCorigenteLista"], classArgs(clasa, {arg(ordine)}));
}
QCoro::Task<QString> CadreApiService::saveCorigenta(ClassRoom clasa, qint64 idEleviSiiir, qint64 ordine, QString valoare) const
{
    // Built like saveMediePrimar, except that the last value is text, not an id.
    return m_client.text(rows()["saveCorigenta"], classArgs(clasa, {arg(ordine), arg(idEleviSiiir), arg(valoare)}));
}
QCoro::Task<QString> CadreApiService::deleteCorigenta(ClassRoom clasa, qint64 idEleviSiiir, qint64 ordine) const
{
    return m_client.text(rows()["deleteCorigenta"], classArgs(clasa, {arg(ordine), arg(idEleviSiiir)}));
}

// --- class master ---

QCoro::Task<json::object> CadreApiService::checkDiriginte() const { return m_client.map(rows()["checkDiriginte"]); }
QCoro::Task<json::object> CadreApiService::getAbsenteNemotivate() const
{
    return m_client.map(rows()["getAbsenteNemotivate"]);
}
// The whole list goes out as one argument under absente, so several absences are excused by a
// single request.
QCoro::Task<json::object> CadreApiService::motiveazaAbsente(QList<qint64> absente) const
{
    return m_client.map(rows()["motiveazaAbsente"], {arg(absente)});
}
QCoro::Task<json::object> CadreApiService::getCarnetElev(qint64 idEleviSiiir) const
{
    return m_client.map(rows()["getCarnetElev"], {arg(idEleviSiiir)});
}
// The row adds a fixed all=1 itself, so nothing is passed here.
QCoro::Task<json::array> CadreApiService::getEleviClasa() const { return m_client.list(rows()["getEleviClasa"]); }

// --- class-master data ---

QCoro::Task<json::array> CadreApiService::getDiriginteAdrese() const
{
    // The rows come from eleviRows, which accepts them under data or at the top level, as for the
    // register and the contacts.
    return m_client.list(rows()["getDiriginteAdrese"]);
}
QCoro::Task<QString> CadreApiService::saveDiriginteAdresa(json::object adresa) const
{
    // The object's members become the fields of the body, so their names must be those the script
    // expects. A county inside it is kept as typed.
    return m_client.text(rows()["saveDiriginteAdresa"], {arg(adresa)});
}
QCoro::Task<json::array> CadreApiService::getDiriginteRegistru() const
{
    return m_client.list(rows()["getDiriginteRegistru"]);
}
QCoro::Task<QString> CadreApiService::saveDiriginteRegistru(json::object registru) const
{
    return m_client.text(rows()["saveDiriginteRegistru"], {arg(registru)});
}
QCoro::Task<json::array> CadreApiService::getDiriginteContacte() const
{
    return m_client.list(rows()["getDiriginteContacte"]);
}
QCoro::Task<QString> CadreApiService::saveDiriginteContact(json::object contact) const
{
    return m_client.text(rows()["saveDiriginteContact"], {arg(contact)});
}

// --- catalogue order ---

QCoro::Task<json::object> CadreApiService::getCatalogOrdine() const { return m_client.map(rows()["getCatalogOrdine"]); }
// Sends the same request as getCatalogOrdine, but through the guarded form, for callers that must
// notice a refusal.
QCoro::Task<json::object> CadreApiService::getCatalogOrdineChecked() const
{
    return m_client.map(rows()["getCatalogOrdineChecked"]);
}
// After a refusal the map holds the outer answer instead of the lookups, so a caller should not
// assume that the lookup members are there.
QCoro::Task<json::object> CadreApiService::getCatalogOrdineLookups() const
{
    return m_client.map(rows()["getCatalogOrdineLookups"]);
}
QCoro::Task<json::array> CadreApiService::getCatalogOrdineCadreDiscipline() const
{
    return m_client.list(rows()["getCatalogOrdineCadreDiscipline"]);
}
QCoro::Task<QString> CadreApiService::saveCatalogHeader(json::object header) const
{
    return m_client.text(rows()["saveCatalogHeader"], {arg(header)});
}
QCoro::Task<QString> CadreApiService::saveCatalogProfesor(json::object profesor) const
{
    return m_client.text(rows()["saveCatalogProfesor"], {arg(profesor)});
}
QCoro::Task<QString> CadreApiService::deleteCatalogProfesor(qint64 id) const
{
    return m_client.text(rows()["deleteCatalogProfesor"], {arg(id)});
}
// The map has the five members set by catalogPdf. A refusal is reported in its success member, so
// callers have to check that before using url.
QCoro::Task<json::object> CadreApiService::getCatalogOrdinePdf() const
{
    return m_client.map(rows()["getCatalogOrdinePdf"]);
}

// --- remarks ---

QCoro::Task<json::array> CadreApiService::getMentiuni() const { return m_client.list(rows()["getMentiuni"]); }
QCoro::Task<json::array> CadreApiService::getSpecCalif() const { return m_client.list(rows()["getSpecCalif"]); }
QCoro::Task<QString> CadreApiService::saveMentiune(json::object mentiune) const
{
    return m_client.text(rows()["saveMentiune"], {arg(mentiune)});
}

// --- timetable register ---

QCoro::Task<json::object> CadreApiService::getCondicaOrar() const { return m_client.map(rows()["getCondicaOrar"]); }
QCoro::Task<json::array> CadreApiService::getCondicaOrarDiscipline() const
{
    return m_client.list(rows()["getCondicaOrarDiscipline"]);
}
// Read leniently, whereas getCondicaOrar requires success.
QCoro::Task<json::object> CadreApiService::getCondicaOrarSetari() const
{
    return m_client.map(rows()["getCondicaOrarSetari"]);
}
// The slot's members are spread into the body. The row discards the server's message, so finishing
// without an exception is the only sign of success.
QCoro::Task<void> CadreApiService::salveazaCondicaOrarSlot(json::object slot) const
{
    return m_client.none(rows()["salveazaCondicaOrarSlot"], {arg(slot)});
}
QCoro::Task<void> CadreApiService::stergeCondicaOrarSlot(qint64 id) const
{
    return m_client.none(rows()["stergeCondicaOrarSlot"], {arg(id)});
}
