// Writes the sample workbooks of the statistics imports, for trying them by
// hand: make-stat-import <report-400 path> <bac path>.
#include "sample_stat_import.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {
bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0) {
        std::fprintf(stderr, "Nu pot scrie %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString r400 = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("raport400_statistici.xlsx");
    const QString bac = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("bac_rezultate_exemplu.xlsx");
    return write(r400, SampleStatImport::raport400()) && write(bac, SampleStatImport::bac()) ? 0 : 1;
}
