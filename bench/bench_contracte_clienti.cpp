// The clients list of a large subscriber: 3,000 clients of both kinds
// filtered by a search text as the list's filter does on every keystroke
// (budget 16 ms, one frame).
#include "modules/contracte/contracte_clienti_logic.h"

#include <benchmark/benchmark.h>

namespace {

// Makes clients whose kind, town and numbers follow from the index. One in three is a pj with a
// cif and a contact name, the others are pf with a cnp and a function, so the two kinds fill
// different fields.
QList<Contracte::Client> makeClients(int n)
{
    using namespace Contracte;
    static const char *orase[] = {"Bacău", "Onești", "Moinești", "Comănești", "Buhuși"};
    QList<Client> out;
    for (int i = 0; i < n; ++i) {
        Client c;
        c.id = i + 1;
        c.tipPersoana = i % 3 ? TipPersoana::pf : TipPersoana::pj;
        c.denumire = QStringLiteral("Client %1 Popescu-Ionescu").arg(i);
        if (c.tipPersoana == TipPersoana::pf) {
            // The constant is too large for 32 bits, so the sum is done in a wider type: index 5
            // gives "2850505040005".
            c.cnp = QStringLiteral("2%1").arg(850505040000 + i);
            c.functie = QStringLiteral("Profesor limba română");
        } else {
            c.cif = QStringLiteral("RO%1").arg(1000000 + i);
            c.numeContact = QStringLiteral("Dinu Carmen");
        }
        c.localitate = QString::fromUtf8(orase[i % 5]);
        c.judet = QStringLiteral("Bacău");
        c.email = QStringLiteral("client%1@exemplu.ro").arg(i);
        c.telefon = QStringLiteral("0745 %1").arg(100000 + i);
        out.append(c);
    }
    return out;
}

void BM_FilterClients(benchmark::State &state)
{
    const QList<Contracte::Client> clients = makeClients(3000);
    // The typed text has outer spaces, capitals and a diacritic. It is prepared once, before the
    // loop, so the figure holds the matching alone. Of the 3,000 clients 600 are in this town, 400
    // of them pf.
    const QString needle = Contracte::textCautare(QStringLiteral("  ONEȘTI "));
    for (auto _ : state) {
        int shown = 0;
        for (const Contracte::Client &c : clients)
            shown += Contracte::clientGasit(c, needle, Contracte::TipPersoana::pf);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_FilterClients)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
