// The matriculation sheet at its worst: an upper-secondary sheet whose
// subject table never fits on two pages, so page 2 is laid out at all seven
// scales (1.00 down to 0.62) before the last render is delivered and
// written into the sheets' folder. The goal is under 200 ms a sheet.
#include "bench_gui_main.h"
#include "core/async.h"
#include "documents/document_output.h"
#include "modules/foi_matricole/foaie_matricola_pdf_service.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Builds one upper-secondary sheet in memory, with as many subjects as the caller asks for, and
// times a full render plus the save to disk as a single iteration. The sheet is made once, outside
// the timed loop, and each iteration replaces the previous result, so the check, the counters and
// the optional copy after the loop describe the last render. The main hands over to
// runGuiBenchmarks, which creates the GUI application before the benchmark's body runs.
DocumentComplet longLicSheet(int subjects)
{
    DocumentComplet d;
    d.nivel = NivelFM::lic;
    d.master.cnp = 5090915040039;
    d.master.numelePrenumele = QStringLiteral("Popescu Ștefan-Andrei");
    d.master.adeveMatrico = QStringLiteral("FOAIE MATRICOLĂ");
    d.master.unitate = QStringLiteral("Liceul Teoretic „Ion Creangă” Bacău");
    d.master.cif = QStringLiteral("RO 4353250");
    d.master.nrRegistru = 120;
    d.master.dataRegistru = QStringLiteral("2025-06-20");
    d.master.mentiuni = QStringLiteral("2021-2022 - Premiul I : 2024-2025 - Mențiune la olimpiada de matematică");
    const QStringList chei = coloaneMediiBD(NivelFM::lic);
    // One first-page row per grade column; the school year follows the column's place, so y = 0
    // gives 2020-2021.
    for (int y = 0; y < chei.size(); ++y) {
        RandPag1 r;
        r.ordine = y + 1;
        r.unitatea = d.master.unitate;
        r.anulScolar = QStringLiteral("%1-%2").arg(2020 + y).arg(2021 + y);
        r.anulForma = QStringLiteral("Învățământ de masă, ZI");
        r.matricol = QStringLiteral("123 /vol. 2 /pag. 45");
        r.observatii = QStringLiteral("Filiera Teoretică, Profil Real, Specializare/Calificare Matematică-informatică");
        d.pag1.append(r);
    }
    for (int i = 0; i < subjects; ++i) {
        RandDisciplina r;
        r.ordine = i + 1;
        r.disciplina = QStringLiteral("Disciplina de specialitate nr. %1").arg(i + 1);
        // Grades vary by subject and column: i = 4 and y = 3 give 7 % 6 = 1, hence 6,50.
        for (int y = 0; y < chei.size(); ++y)
            r.medii.append({chei[y], QString::number(5 + (i + y) % 6) + QStringLiteral(",50")});
        d.discipline.append(r);
    }
    return d;
}

void BM_LicSheetSevenRenders(benchmark::State &state)
{
    const DocumentComplet d = longLicSheet(60);
    // Outlives the loop, so its removal is not timed.
    QTemporaryDir holder;
    FoaieMatricolaPdf last;
    for (auto _ : state) {
        last = FoaieMatricolaPdfService::randeaza(d);
        const QString folder = DocumentOutput::_folderTemporar(DocumentOutput::foaieMatricola().folder, holder.path());
        // Waiting here keeps the write inside the timed iteration.
        const QString path = Async::waitFor(DocumentOutput::scrieSiDeschide(
            last.bytes, folder, FoaieMatricolaPdfService::numeFisier(d, QDateTime::currentDateTime()), nullptr, {}));
        benchmark::DoNotOptimize(path.data());
    }
    // With fewer renders the time would not be the worst case, so the run is marked as an error
    // and reports no counters.
    if (last.randari != FoaieMatricolaPdfService::randariMaxime) {
        state.SkipWithError("the sheet fitted before the seventh render");
        return;
    }
    state.counters["renders"] = last.randari;
    state.counters["pages"] = last.pagini;
    state.counters["KB"] = double(last.bytes.size()) / 1024.0;
    const QString out = qEnvironmentVariable("VELATRO_BENCH_PDF_OUT");
    if (!out.isEmpty()) {
        QFile f(out + QStringLiteral("/foaie_matricola_lic.pdf"));
        if (f.open(QIODevice::WriteOnly))
            f.write(last.bytes);
    }
}
BENCHMARK(BM_LicSheetSevenRenders)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
