// Writes the sample school's "report 400" workbook, for trying the own
// student base's import by hand: make-raport400 [path].
#include "sample_raport400.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("raport400_exemplu.xlsx");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(SampleRaport400::bytes()) < 0) {
        std::fprintf(stderr, "Nu pot scrie %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
