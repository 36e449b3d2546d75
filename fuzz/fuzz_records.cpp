// Fuzzes the record readers of the models: any object (or list of objects)
// the server sends is read into every record kind. Property: the readers
// never crash nor trip a sanitizer, whatever types the fields have; a
// malformed record is at worst a shape error. A list read with its equal
// texts shared reads as the same records as one read without.
#include "core/json/json_read.h"
#include "core/net/api_errors.h"
#include "core/records/cadre_models.h"
#include "core/records/shared_list.h"
#include "fuzz_support.h"
#include "modules/biblioteca/biblio_records.h"
#include "modules/elev/elev_models.h"
#include "modules/foi_matricole/foaie_matricola.h"
#include "modules/foi_matricole/template_discipline.h"
#include "modules/forum/forum_records.h"
#include "modules/teste/test_records.h"

namespace {
template<typename R>
void read(const json::object &o)
{
    try {
        (void)R::fromJson(o);
    } catch (const ReplyShapeError &) {
    } catch (const ApiException &) {}
}

template<typename R>
void readLevelled(const json::object &o)
{
    for (NivelFM n : {NivelFM::primar, NivelFM::gim, NivelFM::lic, NivelFM::combinat}) {
        try {
            (void)R::fromJson(o, n);
        } catch (const ReplyShapeError &) {}
    }
}

template<typename R>
void sameShared(const json::array &rows)
{
    const QList<R> plain = records::from<R>(rows);
    fuzz::require(records::fromShared<R>(rows) == plain, "a list reads differently with its texts shared");
}

// The rows one by one, without sharing unless the caller holds a scope; a row
// that is not an object or that a reader refuses is left out.
template<typename F>
auto rowsRead(const json::array &rows, F readRow)
{
    QList<decltype(readRow(json::object()))> out;
    for (const json::value &row : rows) {
        if (!row.is_object())
            continue;
        try {
            out.append(readRow(row.get_object()));
        } catch (const ReplyShapeError &) {}
    }
    return out;
}

template<typename F>
void sameSharedRows(const json::array &rows, F readRow)
{
    const auto plain = rowsRead(rows, readRow);
    const jr::SharedTexts shared;
    fuzz::require(rowsRead(rows, readRow) == plain, "a list reads differently with its texts shared");
}

void sameSharedOtherLists(const json::array &rows)
{
    for (NivelFM n : {NivelFM::primar, NivelFM::gim, NivelFM::lic, NivelFM::combinat})
        sameSharedRows(rows, [n](const json::object &o) { return DocumentMaster::fromJson(o, n); });
    sameSharedRows(rows, [](const json::object &o) { return BazaProprieElev::fromJson(o); });
    sameSharedRows(rows, [](const json::object &o) { return ElevSearchResult::fromJson(o); });
    fuzz::require(Biblio::Titlu::list(rows)
                      == rowsRead(rows, [](const json::object &o) { return Biblio::Titlu::from(o); }),
                  "the catalogue reads differently with its texts shared");
}

void readEvery(const json::object &o)
{
    read<ClassRoom>(o);
    read<Student>(o);
    read<Subject>(o);
    read<GradeValue>(o);
    read<Grade>(o);
    read<Absence>(o);
    read<Observatie>(o);
    read<AnScolar>(o);
    read<DetaliiElev>(o);
    read<CarnetEntry>(o);
    read<NotaCatalog>(o);
    readLevelled<DocumentMaster>(o);
    readLevelled<RandPag1>(o);
    readLevelled<RandDisciplina>(o);
    read<MediaReferinta>(o);
    read<DocumentComplet>(o);
    read<ElevSearchResult>(o);
    read<BazaProprieElev>(o);
    read<ForumCategorie>(o);
    read<ForumTema>(o);
    read<ForumRaspuns>(o);
    read<ForumFisier>(o);
    read<ForumParticipant>(o);
    read<TemplateDisciplineSummary>(o);
    read<TemplateDisciplinaItem>(o);
    read<TemplateDiscipline>(o);
    read<Chestionar>(o);
    read<OptiuneDB>(o);
    read<IntrebareDB>(o);
    read<Trimitere>(o);
    read<ClasaLansare>(o);
    read<VariantaAI>(o);
    read<IntrebareAI>(o);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<json::value> v = jr::parse(fuzz::bytes(data, size));
    if (!v)
        return 0;
    if (v->is_object()) {
        readEvery(v->get_object());
    } else if (v->is_array()) {
        for (const json::value &e : v->get_array()) {
            if (e.is_object())
                readEvery(e.get_object());
        }
        const json::array &rows = v->get_array();
        sameShared<ClassRoom>(rows);
        sameShared<Student>(rows);
        sameShared<Subject>(rows);
        sameShared<GradeValue>(rows);
        sameShared<Grade>(rows);
        sameShared<Absence>(rows);
        sameShared<Observatie>(rows);
        sameShared<AnScolar>(rows);
        sameShared<CarnetEntry>(rows);
        sameShared<NotaCatalog>(rows);
        sameSharedOtherLists(rows);
    }
    return 0;
}
