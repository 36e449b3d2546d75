// Opening the complete diploma form (105 items, 97 inputs) offscreen: the
// dialog built, shown and laid out for a row with values. Median and worst
// of repeated runs, against 150 ms.
//   bench_diploma_forms [runs]
#include "modules/secretariat/screens/diploma_form_dialog.h"
#include "ui/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::light(app);
    // At least 3 runs; an argument that is not a number reads as 0 and also gives 3.
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    json::object row{{"id", 1}, {"nume", "Popescu"}, {"prenume", "Ana"}, {"cnp", "6050312045678"}};
    // Form keys overwrite the values above, so "nume" becomes "valoare nume", which the check in
    // the loop expects.
    for (const QString &k : DiplomaForms::complet().keys())
        row[k.toStdString()] = "valoare " + k.toStdString();

    std::vector<double> open;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        auto d = std::make_unique<DiplomaFormDialog>(row, DiplomaForms::complet());
        d->show();
        // Forces the layout now, and the event pass after it handles what show() queued, so both
        // count in the time.
        d->layout()->activate();
        QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);
        if (!d->input(QStringLiteral("pachetbirotica")) || d->input(QStringLiteral("nume"))->text() != QStringLiteral("valoare nume")) {
            std::fprintf(stderr, "unexpected form\n");
            return 2;
        }
    }
    std::sort(open.begin(), open.end());
    // With 15 runs this is the eighth smallest; an even count takes the upper middle one.
    const double median = open[open.size() / 2];
    std::printf("complete diploma form (105 items): open median %.1f ms (worst %.1f), budget 150 ms\n", median, open.back());
    // The median alone decides the exit code; 2 is kept for a wrong form.
    return median < 150 ? 0 : 1;
}
