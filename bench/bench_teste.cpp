// The teacher's library at scale: 2,000 questionnaires with 5,000 launches.
// A load indexes the launches once (states of every entry); each keystroke
// of the search, with a discipline and a state chip set, filters the whole
// list. Both stay well inside a frame (16 ms). And the answer key of 100
// questions with 4 options and 20 images in memory, laid out and written
// (under a second).
#include "modules/teste/pdf_martor_service.h"
#include "modules/teste/teste_biblioteca.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QString>

namespace {

QList<Chestionar> library(int n)
{
    static const QStringList disc{QStringLiteral("Matematică"), QStringLiteral("Fizică"),
                                  QStringLiteral("Chimie"),     QStringLiteral("Biologie"),
                                  QStringLiteral("Istorie"),    QStringLiteral("Dirigenție")};
    QList<Chestionar> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        Chestionar c;
        c.id = 1000 + i;
        c.titlu = QStringLiteral("Evaluare %1 - Fracții și ecuații, varianta %2").arg(i).arg(i % 17);
        c.disciplina = disc[i % disc.size()];
        c.capitol = QStringLiteral("Capitolul %1").arg(i % 23);
        if (i % 3)
            c.descriere = QStringLiteral("Test de verificare pentru clasa a %1-a, semestrul %2").arg(5 + i % 8).arg(1 + i % 2);
        c.nrIntrebari = i % 30;
        out.append(c);
    }
    return out;
}

QList<Trimitere> launches(int n, int entries)
{
    QList<Trimitere> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        Trimitere t;
        t.id = i;
        t.chestionarId = 1000 + (i * 7) % entries;
        t.esteActiva = i % 5 == 0;
        t.nrLucrariTrimise = i % 3;
        out.append(t);
    }
    return out;
}

void BM_LoadIndex(benchmark::State &state)
{
    const QList<Chestionar> lib = library(2000);
    const QList<Trimitere> tri = launches(5000, 2000);
    for (auto _ : state) {
        TesteBiblioteca::Index idx(lib, tri);
        benchmark::DoNotOptimize(idx.disciplineUnice().size());
    }
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

void BM_FilterPerKeystroke(benchmark::State &state)
{
    const TesteBiblioteca::Index idx(library(2000), launches(5000, 2000));
    const QString typed = QStringLiteral("  FRACȚII ȘI ECUAȚII");
    int k = 1;
    for (auto _ : state) {
        // One more character each pass, as the teacher types.
        const QList<int> rows = idx.filter(typed.left(k), QStringLiteral("Matematică"), QStringLiteral("activ"));
        benchmark::DoNotOptimize(rows.size());
        k = k % typed.size() + 1;
    }
}
BENCHMARK(BM_FilterPerKeystroke)->Unit(benchmark::kMillisecond);

void BM_AnswerKey(benchmark::State &state)
{
    PdfMartorService::Input in;
    in.titlu = in.titluAntet = QStringLiteral("Evaluare finală");
    in.disciplina = QStringLiteral("Matematică");
    in.profesor = QStringLiteral("Georgescu Mihai");
    PdfMartorService::Imagini imgs;
    QImage pic(400, 220, QImage::Format_RGB32);
    pic.fill(QColor(0xE3, 0xF2, 0xFD));
    for (int i = 0; i < 100; ++i) {
        IntrebareDB q;
        q.id = i + 1;
        q.enunt = QStringLiteral("Întrebarea %1: rezolvă x^2 + \\frac{a}{b} = c_{1} pentru valorile date în enunț.").arg(i + 1);
        q.tipIntrebare = i % 3 ? QStringLiteral("radio") : QStringLiteral("checkbox");
        q.punctajIntrebare = 0.5 + (i % 4) * 0.25;
        for (int k = 0; k < 4; ++k) {
            OptiuneDB o;
            o.id = 1000 + i * 4 + k;
            o.eticheta = QStringLiteral("Varianta %1 cu H₂O și 10³").arg(k + 1);
            o.esteCorecta = k == i % 4;
            q.optiuni.append(o);
        }
        if (i % 5 == 0)
            imgs.intrebari.insert(q.id, {pic, false});
        in.intrebari.append(q);
    }
    for (auto _ : state) {
        const QByteArray pdf = PdfMartorService::build(in, imgs, QDateTime::currentDateTime());
        benchmark::DoNotOptimize(pdf.size());
    }
}
BENCHMARK(BM_AnswerKey)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The document writer needs a GUI application for its fonts.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
