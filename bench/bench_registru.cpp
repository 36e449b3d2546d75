// The register of matriculation: 300 students of 15 subjects each laid out
// and written as one PDF. Median of repeated runs against 2 s.
//   bench_registru [runs]
#include "modules/foi_matricole/registru_matricol_pdf_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    // Must come before the application object, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Text that isn't a number reads as 0 and is raised to 1, so the list of times is never empty
    // when its median is taken.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QList<RegistruElevPdf> elevi;
    for (int s = 0; s < 300; ++s) {
        json::array disc;
        for (int i = 0; i < 15; ++i) {
            // Each subject gets four averages, under keys from "5_media_numeric" to
            // "8_media_numeric".
            json::object r{{"ordine", i + 1}, {"disciplina", "Disciplina " + std::to_string(i + 1)}};
            for (int c = 5; c <= 8; ++c)
                r[std::to_string(c) + "_media_numeric"] = "9.25";
            disc.push_back(r);
        }
        json::object o{{"nivel", "gim"},
                       {"master", json::object{{"cnp", 5090915040000 + s}, {"numele_prenumele", "Elev " + std::to_string(s)}}},
                       {"discipline", disc}};
        elevi << RegistruElevPdf{DocumentComplet::fromJson(o, NivelFM::gim), false, QStringLiteral("gim")};
    }
    QTemporaryDir dir;
    // From here on, paths taken from HOME lead into the temporary folder, which is removed at
    // exit.
    qputenv("HOME", dir.path().toLocal8Bit());
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        // The time covers both building the PDF and writing it to disk.
        t.start();
        int n = 0;
        QByteArray pdf = RegistruMatricolPdfService::construieste(QStringLiteral("2026/2027"), elevi,
                                                                  QStringLiteral("Școala"), &n);
        QFile f(dir.filePath(QStringLiteral("r.pdf")));
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
            return 2;
        f.close();
        ms.push_back(t.nsecsElapsed() / 1e6);
        // A register with students left out would look fast, so a wrong count ends with status 2,
        // as a failed write does; status 1 means over budget.
        if (n != 300)
            return 2;
    }
    std::sort(ms.begin(), ms.end());
    // For an even number of runs this is the upper of the middle two.
    const double med = ms[ms.size() / 2];
    std::printf("register of 300 students x 15 subjects: median %.0f ms (best %.0f), budget 2000 ms\n", med, ms.front());
    return med < 2000 ? 0 : 1;
}
