// Fuzzes the readers of the county worksheets and of the year-end
// statistical forms. The input is a JSON object read as a worksheet
// structure (the columns D1 to D150 with their types and lists), its rows
// (under "randuri", or the object itself), and as the reply of every
// computed chapter of the four forms.
//
// Properties: no reader crashes or trips a sanitizer; columns come in
// increasing numbers within 1 to 150; the typing rules keep a cell within
// its length; the save body holds as many rows as were read and serializes
// to JSON that reads again; the drawn table and the exported rows of a
// chapter are built whatever the reply holds.
//
//     build-fuzz/fuzz/fuzz_statistici_replies -dict=fuzz/fuzz_statistici_replies.dict fuzz/corpus/fuzz_statistici_replies
#include "core/json/json_read.h"
#include "fuzz_support.h"
#include "modules/statistici/lucrare.h"
#include "modules/statistici/situatii_statistice.h"

#include <cstddef>
#include <cstdint>

namespace {

void readWorksheet(const json::object &o)
{
    const QList<Lucrare::Coloana> coloane = Lucrare::coloane(o);
    int last = 0;
    for (const Lucrare::Coloana &c : coloane) {
        fuzz::require(c.numar > last && c.numar <= Lucrare::maxColoane, "columns out of order or range");
        last = c.numar;
        (void)c.esteCalendar();
    }
    (void)Lucrare::listeDeCerut(coloane);
    (void)Lucrare::esteBlocat(o.if_contains("blocat"));

    QList<json::object> randuri;
    if (const json::value *r = o.if_contains("randuri"); r && r->is_array()) {
        for (const json::value &row : r->get_array()) {
            if (row.is_object())
                randuri.append(Lucrare::copiazaRand(row.get_object()));
        }
    } else {
        randuri.append(Lucrare::copiazaRand(o));
    }
    randuri.append(Lucrare::randNou(coloane));
    for (const json::object &rand : randuri) {
        for (const Lucrare::Coloana &c : coloane) {
            const QString text = Lucrare::valoare(rand, c);
            const Lucrare::Regula regula = Lucrare::regula(c.tip());
            const QString kept = Lucrare::filtreaza(c.tip(), text);
            fuzz::require(regula.maxLungime == 0 || kept.size() <= regula.maxLungime, "a cell past its length");
            (void)Lucrare::verifica(c.tip(), text);
            (void)Lucrare::verifica(c.tip(), kept);
        }
    }
    (void)Lucrare::validateAll(coloane, randuri);
    const json::array corp = Lucrare::corpRanduri(randuri);
    fuzz::require(corp.size() == size_t(randuri.size()), "rows lost from the save body");
    fuzz::require(jr::parse(QByteArray::fromStdString(json::serialize(corp))).has_value(), "a save body that does not read");
    (void)Lucrare::numeFisier(jr::text(o, "titlu"), QDateTime(QDate(2025, 1, 2), QTime(10, 5)));
}

void readStatistics(const json::object &o)
{
    (void)Statistici::refusal(o);
    for (const Statistici::Form &f : Statistici::formulare()) {
        for (const Statistici::Cap &c : f.capitole) {
            const Statistici::Kind kind = Statistici::kindOf(c);
            if (kind == Statistici::Kind::None)
                continue;
            const Statistici::Table t = Statistici::table(kind, o);
            for (const Statistici::Row &row : t.rows)
                (void)row.cells.size();
            (void)Statistici::exportRows(kind, o);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<json::value> v = jr::parse(fuzz::bytes(data, size));
    if (!v || !v->is_object())
        return 0;
    readWorksheet(v->get_object());
    readStatistics(v->get_object());
    // The same replies one level down, as the sample platform keeps them.
    for (const auto &kv : v->get_object()) {
        if (kv.value().is_object()) {
            readWorksheet(kv.value().get_object());
            readStatistics(kv.value().get_object());
        }
    }
    return 0;
}
