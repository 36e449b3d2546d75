// The contract list of a large subscriber: the reply body of 2,000
// contracts (ids and amounts as numbers and as texts, employment and
// inspection fields, joined names) decoded by the contracts client and read
// into records, as the list screen does on every load (budget 40 ms).
#include "core/net/api_reply.h"
#include "modules/contracte/contracte_api.h"
#include "modules/contracte/contracte_services.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the reply as bytes, so that the timed part starts from text as a network reply would. The
// value types vary with the row index, which makes the reader meet numbers, texts and nulls in the
// same field.
QByteArray makeReply(int n)
{
    static const char *statusuri[] = {"activ", "draft", "expirat", "reziliat", "suspendat"};
    static const char *perioade[] = {"unic", "anual", "lunar"};
    json::array rows;
    for (int i = 0; i < n; ++i) {
        json::object o;
        o["id"] = 1000 + i;
        o["abonat_id"] = 1;
        // Odd rows carry the client as a number and even rows as a text: row 301 gives 1, row 302
        // gives "2". The ids repeat after 300 rows.
        o["client_id"] = i % 2 ? json::value(i % 300) : json::value(std::to_string(i % 300));
        o["categorie_id"] = (i % 4) + 1;
        o["numar_contract"] = std::to_string(100 + i);
        o["titlu"] = "Contract de prestări servicii — lotul " + std::to_string(i);
        o["data_inregistrare"] = "2026-09-01";
        o["data_inceput"] = "2026-09-01";
        // Every third row, starting with the first, has a null end date.
        o["data_sfarsit"] = i % 3 ? json::value("2027-08-31") : json::value(nullptr);
        o["tip_periodicitate"] = perioade[i % 3];
        o["regenerare_automata"] = i % 2;
        // The remainder 2 is also the one that picks "lunar" above, so the month and year of
        // regeneration are set on those rows and null on the others.
        o["luna_regenerare"] = i % 3 == 2 ? json::value(9) : json::value(nullptr);
        o["an_regenerare"] = i % 3 == 2 ? json::value(2026) : json::value(nullptr);
        // Row 3 gives the number 1503.5, row 4 the text "2450.75".
        o["valoare_totala"] = i % 2 ? json::value(1500.5 + i) : json::value("2450.75");
        o["moneda"] = "RON";
        o["status"] = statusuri[i % 5];
        o["observatii"] = i % 7 ? json::value(nullptr) : json::value("Plata la 30 de zile de la recepție");
        o["aplica_semnatura"] = 1;
        o["tip_durata"] = "nedeterminata";
        o["tip_norma"] = "integrala";
        o["ore_saptamana"] = 18;
        o["salariu_brut"] = "6850.00";
        o["tip_inspectie"] = "curenta_1";
        o["grad_vizat"] = "II";
        o["nr_ore_inspectie"] = "4";
        o["tarif_orar"] = 75.5;
        o["client_denumire"] = "SC Papetăria Bacău SRL";
        o["categorie_tip"] = "Prestări servicii";
        o["categorie_obiect"] = "Furnizare rechizite";
        rows.push_back(o);
    }
    const std::string s = json::serialize(json::object{{"success", true}, {"data", rows}});
    // The size is passed explicitly and the bytes are copied, so the result stays valid after the
    // local string is gone.
    return QByteArray(s.data(), qsizetype(s.size()));
}

void BM_ContracteListRead(benchmark::State &state)
{
    // The body is made once; each pass then decodes it again from the raw bytes, so parsing the
    // JSON and filling the records are both in the figure.
    const QByteArray body = makeReply(2000);
    for (auto _ : state) {
        const json::object reply = Reply::envelope(200, "application/json; charset=utf-8", body);
        const Contracte::Listing<Contracte::Contract> list = Contracte::listingOf<Contracte::Contract>(reply);
        benchmark::DoNotOptimize(list.items.size());
    }
}
BENCHMARK(BM_ContracteListRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
